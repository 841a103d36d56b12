#include "mainwindow/core/suche.h"

void TSuche::Setzen(std::unique_ptr<TDaten> vorlage, const Vergleichsoptionen& o, bool alleKategorien,
                    std::int32_t kategorie)
{
    vorlage_ = std::move(vorlage);
    // The two time stamps never take part.
    vorlage_->Anlagedatum = FehlendesDatum;
    vorlage_->Aenderungsdatum = FehlendesDatum;
    vorlage_->Kategorienummer = kategorie;
    optionen_ = o;
    optionen_.Wartungsdatum = false;
    // Limited to "the shown category" with no single one shown: no item
    // carries the all-items marker, so every category is searched instead.
    alleKategorien_ = alleKategorien || kategorie <= 0;
    pruefung_ = Vorlagenpruefung(*vorlage_, optionen_, Vorlagenart::Suche);
}

ArtikelHandle TSuche::Suchen(ArtikelHandle start, const Sichtbarkeit& sichtbar) const
{
    if (!vorlage_)
        return nullptr;
    const std::int32_t kategorie = vorlage_->Kategorienummer;
    for (ArtikelHandle a = start; a; a = a->Nachfolger()) {
        if (!alleKategorien_ && a->Kategorienummer != kategorie)
            continue;
        if (pruefung_.Passt(*a) && (!sichtbar || sichtbar(*a)))
            return a;
    }
    return nullptr;
}

ArtikelHandle TSuche::ArtikelSuchen(ArtikelHandle start, const Sichtbarkeit& sichtbar)
{
    ArtikelHandle treffer = Suchen(start, sichtbar);
    if (treffer)
        WeitersuchenSetzen(treffer->Nachfolger());
    else
        WeitersuchenSchalten(false);
    return treffer;
}

void TSuche::WeitersuchenSetzen(ArtikelHandle start)
{
    weitersuchenStart_ = start;
    WeitersuchenSchalten(start != nullptr);
}
