// The main window's commands for sorting, the shown fields, the filter, the
// maintenance filter and the search. The work is done by the sort, filter
// and search objects; these handlers show the dialogs and refresh the view.

#include "mainwindow/hauptfenster.h"

#include "itemwindows/eingabefenster.h"
#include "mainwindow/feldwahldialog.h"
#include "mainwindow/sortierdialog.h"
#include "mainwindow/core/sortierung.h"
#include "settings/sprachdatei.h"
#include "mainwindow/core/wartung.h"
#include "mainwindow/wartungsdialog.h"
#include "model/dokument.h"
#include "platform/exceptions.h"
#include "settings/programm.h"

#include <QAction>
#include <QLabel>

namespace {
constexpr const char* TxtNichtGefunden = "Item not found";

// The entry window's yes/no boxes in the order of the ignore switches.
constexpr std::array<const char*, 7> Schalterboxen = {
    "EingabeKinematik",         "EingabeLieferbar",   "EingabeOriginalverpackung", "EingabeAlterung",
    "EingabeIstRauchgenerator", "EingabeIBVorhanden", "EingabeSBVorhanden",
};
}  // namespace

// The entry window as search and filter form.
THauptfenster::Vorlagenformular EingabefensterAlsFormular(THauptfenster& w)
{
    return [&w](THauptfenster::Formularart art, TDaten& vorlage, THauptfenster::Formularoptionen& optionen) {
        Suchoptionen o;
        const std::array<AnsiString, 11> namen = [&w] {
            std::array<AnsiString, 11> n;
            for (int k = 1; k <= 11; ++k)
                n[std::size_t(k - 1)] = w.ZusatzfeldName(k);
            return n;
        }();
        const Eingabemodus modus = art == THauptfenster::Formularart::Suchen ? Eingabemodus::Suchen
                                                                             : Eingabemodus::Filtern;
        const Eingabeergebnis r = ArtikelEingeben(w.Dok, &w, modus, vorlage, w.Adresslisten, w.HilfsDBListen, &o,
                                                  &namen);
        if (!r.bestaetigt)
            return false;
        optionen.alleKategorien = o.kategoriefrei;
        optionen.vergleich.Und = o.istUND;
        optionen.vergleich.Gleich = o.istGleich;
        optionen.vergleich.Gross = o.istGross;
        optionen.vergleich.Begleittext = o.begleittext;
        for (std::size_t i = 0; i < Schalterboxen.size(); ++i)
            for (std::size_t j = 0; j < JaNeinFelder.size(); ++j)
                if (std::string_view(Schalterboxen[i]) == JaNeinFelder[j])
                    optionen.vergleich.Ignoriert[i] = o.jaNein[j] == Qt::PartiallyChecked;
        return true;
    };
}

bool THauptfenster::EinzelneKategorie() const
{
    return Dok.AktuelleKategorie != KategorieAlle && Dok.KategorienummerGueltig(Dok.AktuelleKategorie);
}

std::array<AnsiString, 11> THauptfenster::Zusatzfeldnamen() const
{
    std::array<AnsiString, 11> n;
    for (int k = 1; k <= 11; ++k)
        n[std::size_t(k - 1)] = ZusatzfeldName(k);
    return n;
}

// ---- sorting

QString THauptfenster::Sortiertext()
{
    return Sprachdateitext("Hauptfenster", "TxtSortieren", QStringLiteral("Sorting the data, please wait.   "));
}

void THauptfenster::DatenSortieren(bool vorgeordnet)
{
    ListenstandVerwerfen();
    Sortiermarke marke;
    std::vector<ArtikelHandle> folge;
    Sortierung::Sortieren(
        Dok.Sortierfelder, Dok.Artikelliste, Dok.Anzeigeliste,
        [&] {
            if (!marke.Schritt())
                return;
            Panels[0]->setText(Sortiermarke::Naechste(Panels[0]->text(), Sortiertext()));
            repaint();
        },
        &folge, vorgeordnet);
    // The list's copy in the new order, taken from the order the sort hands
    // back: the items' values are read without walking their links.
    if (folge.size() != std::size_t(Dok.Artikelanzahl))
        return;
    listenstand_.reserve(folge.size());
    for (ArtikelHandle a : folge)
        listenstand_.push_back({a, a->Kategorienummer, a->Stueck, a->Katalogwert, a->Kaufpreis, a->Schaetzwert});
}

void THauptfenster::DatenEinordnen(ArtikelHandle neu)
{
    // The list's copy names the others in order (live items while it holds):
    // the walk reads ahead from it.
    std::vector<ArtikelHandle> folge;
    if (ListenstandGilt(listenstand_)) {
        folge.reserve(listenstand_.size());
        for (const Listeneintrag& e : listenstand_)
            folge.push_back(e.artikel);
    }
    ListenstandVerwerfen();
    if (!Sortierung::Einordnen(Dok.Sortierfelder, Dok.Artikelliste, Dok.Anzeigeliste, neu, folge)) {
        DatenSortieren();
        return;
    }
    // As the sort's busy mark would have left the panel after the refill.
    if (Panels[0])
        Panels[0]->clear();
}

void THauptfenster::MenuAnsichtSortierungClick()
{
    std::array<std::int32_t, 3> schluessel = Dok.Sortierfelder;
    bool standard = Dok.StandardsortierungAktiv;
    if (!SortierdialogAusfuehren(this, schluessel, standard, Zusatzfeldnamen()))
        return;
    Dok.Sortierfelder = schluessel;
    Dok.StandardsortierungAktiv = standard;
    DatenSortieren();
    // Only the order changed: the view is switched on the sort's copy.
    AnsichtWechseln(KategorieBehalten);
    SetzeGeaendert(true);
}

// ---- shown fields

void THauptfenster::MenuAnsichtFelderClick()
{
    TZellen& layout = AngezeigtesLayout();
    const TZellen vorher = layout;
    if (!FeldwahlAusfuehren(this, layout, Zusatzfeldnamen(), Programmeinstellungen.Sammlerkatalog))
        return;
    ZeigeKategorie(KategorieBehalten);
    const bool geaendert = layout != vorher;
    if (AngleichenErlaubt())
        SpaltenAngleichen(Dok.AktuelleKategorie);
    else if (geaendert)
        Dok.LayoutsGleich = 0;
    KatMarkenSetzen();
    DatenAnzeigen();
    // The layout is saved with the document.
    if (geaendert)
        SetzeGeaendert(true);
}

// ---- filter

void THauptfenster::FilterzustandZeigen()
{
    Filtertitel = Filter.Aktiv() ? Filter.Filtertext() : AnsiString();
    BefehleFreigeben();
}

bool THauptfenster::FilterPasst(const TDaten& a) const
{
    return Filter.Passt(Dok, a, !EinzelneKategorie(), Pseudokategorie);
}

void THauptfenster::SpeedFilterClick()
{
    if (Filter.Aktiv() && !Filter.Wartungsmodus()) {
        Filter.Aus();
    } else {
        // The previous filter, also a maintenance filter, ends here.
        Filter.Aus();
        FilterzustandZeigen();
        auto vorlage = std::make_unique<TDaten>();
        Formularoptionen optionen;
        if (VorlageEingeben && VorlageEingeben(Formularart::Filtern, *vorlage, optionen))
            Filter.FormularfilterSetzen(std::move(vorlage), optionen.vergleich);
    }
    FilterzustandZeigen();
    AnsichtWechseln(KategorieBehalten);
}

void THauptfenster::MenuExtrasWartungClick()
{
    if (Filter.Aktiv() && Filter.Wartungsmodus()) {
        Filter.Aus();
    } else {
        const TDateTime heute = Heute();
        Einstellungswerte& e = Programmeinstellungen;
        if (const auto wahl = WartungsdialogAusfuehren(this, e.Wartungsintervall, e.WartungNurFahrzeuge, heute)) {
            e.Wartungsintervall = wahl->tage;
            e.WartungNurFahrzeuge = wahl->nurFahrzeuge;
            Filter.WartungsfilterSetzen(Wartungstage(wahl->tage, heute), wahl->nurFahrzeuge, heute);
        }
    }
    FilterzustandZeigen();
    AnsichtWechseln(KategorieBehalten);
}

// ---- search

void THauptfenster::WeitersuchenSchalten(bool an)
{
    Suche.WeitersuchenSchalten(an);
    BefehleFreigeben();
}

void THauptfenster::WeitersuchenSetzen(ArtikelHandle start)
{
    Suche.WeitersuchenSetzen(start);
    WeitersuchenSchalten(Suche.WeitersuchenAktiv());
}

void THauptfenster::MenuExtrasSuchenClick()
{
    auto vorlage = std::make_unique<TDaten>();
    Formularoptionen optionen;
    // A cancelled form keeps the previous template, so F3 goes on with it.
    if (!VorlageEingeben || !VorlageEingeben(Formularart::Suchen, *vorlage, optionen))
        return;
    Suche.Setzen(std::move(vorlage), optionen.vergleich, optionen.alleKategorien,
                 EinzelneKategorie() ? Dok.AktuelleKategorie : 0);
    ArtikelSuchen(Dok.Artikelliste);
}

void THauptfenster::MenuExtrasWeitersuchenClick()
{
    if (Suche.WeitersuchenAktiv())
        ArtikelSuchen(Suche.WeitersuchenStart());
}

void THauptfenster::ArtikelSuchen(ArtikelHandle start)
{
    // A hit goes to its own category when a single one is shown; one that
    // view would not list (the filter, the pseudo-category) is passed over.
    const bool einzeln = EinzelneKategorie();
    const ArtikelHandle treffer = Suche.ArtikelSuchen(
        start, [this, einzeln](const TDaten& a) { return Filter.Passt(Dok, a, !einzeln, Pseudokategorie); });
    WeitersuchenSchalten(Suche.WeitersuchenAktiv());
    if (!treffer)
        throw Exception(QString::fromLatin1(TxtNichtGefunden));
    if (einzeln)
        ZeigeKategorie(treffer->Kategorienummer);
    ZeigeArtikel(treffer);
}
