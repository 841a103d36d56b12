/*
 * Keeps one document's item list, file name, password and money format consistent. Items are
 * appended through a tail handle the caller holds, so no walk along the list is needed. The
 * destructor and an explicit emptying share one release routine. Category lookups and money texts
 * only read this state.
 */
#include "model/dokument.h"

#include "model/records.h"
#include "platform/format.h"

#include <QFileInfo>
#include <algorithm>

Dokument::~Dokument()
{
    ArtikelFreigebenAlle();
}

void Dokument::ArtikelFreigebenAlle()
{
    // The head is detached first, so the document never points at freed items and a repeated call
    // finds null.
    ArtikelHandle kopf = Artikelliste;
    Artikelliste = nullptr;
    Anzeigeliste = nullptr;
    Artikelanzahl = 0;
    ArtikelFreigeben(kopf);
}

bool Dokument::KategorienummerGueltig(std::int32_t nummer) const
{
    return nummer >= 1 && std::size_t(nummer) <= Kategorien.size();
}

const TKategorie& Dokument::KategorieVon(const TDaten& artikel) const
{
    if (!KategorienummerGueltig(artikel.Kategorienummer))
        return LeereKategorie();
    // Numbers count from 1: category 1 is entry 0.
    return *Kategorien[std::size_t(artikel.Kategorienummer - 1)];
}

std::int32_t SpurweitenindexZu(std::string_view name)
{
    for (std::size_t i = 0; i < Spurweitennamen.size(); ++i)
        if (name == Spurweitennamen[i])
            return std::int32_t(i);
    return 8;
}

AnsiString Dokument::Geldtext(double betrag) const
{
    const AnsiString& muster = Waehrungsformat;
    // The pattern holds the symbol either before or after the amount; one
    // that does not take the amount first gets the symbol first.
    if (!muster.view().starts_with("%s")) {
        try {
            return FormatAnsi(muster.view(), {betrag, Dateiwaehrung.wert()});
        } catch (const std::exception&) {
        }
    }
    return FormatAnsi(muster.view(), {Dateiwaehrung.wert(), betrag});
}

void Dokument::DateinameUebernehmen(const QString& name)
{
    AktuelleDatei = name;
    const QFileInfo info(name);
    // Only the last suffix is dropped: "a.b.swd" gives "a.b".
    Dateibasisname = name.isEmpty() ? QString() : info.completeBaseName();
    Dateiverzeichnis = name.isEmpty() ? QString() : info.path();
}

void Dokument::PasswortUebernehmen(const AnsiString& text)
{
    Dateipasswort = text;
    Schluessel = SchluesselBilden(text.view());
    Passwortmodus = text.empty() ? 0 : -1;
}

// Pass a null tail only while the list is empty, else the old head is overwritten and its items
// are lost. Anzeigeliste is left for the caller to set.
ArtikelHandle Dokument::ArtikelAnhaengen(ArtikelHandle& letzter)
{
    ArtikelHandle a = new TDaten();
    if (letzter)
        ArtikelVerketten(letzter, a);
    else
        Artikelliste = a;
    letzter = a;
    ++Artikelanzahl;
    return a;
}

void Dokument::HoechsteNummerMerken(const AnsiString& text)
{
    HoechsteArtikelnummer = std::max(HoechsteArtikelnummer, GanzzahlAmAnfang(text.view()));
}
