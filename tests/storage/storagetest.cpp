/*
 * Supplies what the storage tests share: setting a document back, filling an item with
 * recognisable values and comparing two items. The filling and the comparing both walk the table
 * from Feldcodes(), so a field added there is covered by both without a change here. Members
 * handled outside the table are set and compared by name. FakeDienste::Neu stands in for the New
 * command and leaves a document with known contents.
 */
#include "storagetest.h"

#include <QStringList>

void FakeDienste::Neu()
{
    ++neuAufrufe;
    aufrufe << "Neu";
    Dokument& dok = *this->dok;
    dok.ArtikelFreigebenAlle();
    dok.Kategorien.clear();
    for (int i = 1; i <= 10; ++i)
        KategorieAnhaengen(dok, AnsiString("Vorlage " + std::to_string(i)));
    dok.Dateiversion = 250;
    // A currency of its own makes it visible whether a reader replaced it: the legacy tests expect
    // "DM" or the symbol of the locale, never this one.
    dok.Dateiwaehrung = "TPL";
    dok.Passwortmodus = 0;
    dok.Dateipasswort = AnsiString();
    dok.Schluessel = 0;
}

// Works member by member, so a new member of Dokument has to be added here or in
// AnsichtZuruecksetzen; otherwise it carries over between the passes of tests that reuse one
// document.
void DokumentZuruecksetzen(Dokument& z)
{
    z.ArtikelFreigebenAlle();
    z.Kategorien.clear();
    z.Vorlagekategorien.clear();
    z.FehlendeVorlagekategorien.clear();
    const Dokument neu;
    z.Dateiversion = 250;
    z.Dateiwaehrung = neu.Dateiwaehrung;
    z.Waehrungsformat = neu.Waehrungsformat;
    z.Spurweitenname = neu.Spurweitenname;
    z.Spurweitenindex = neu.Spurweitenindex;
    z.Mittelleiterunterstuetzung = neu.Mittelleiterunterstuetzung;
    z.Sammlerkatalogunterstuetzung = neu.Sammlerkatalogunterstuetzung;
    z.Passwortmodus = neu.Passwortmodus;
    z.Dateipasswort = neu.Dateipasswort;
    z.Schluessel = neu.Schluessel;
    z.DateiBenannt = neu.DateiBenannt;
    z.Bilderverzeichnis = neu.Bilderverzeichnis;
    z.Dateibasisname = neu.Dateibasisname;
    z.Dateiverzeichnis = neu.Dateiverzeichnis;
    z.Titelpraefix = neu.Titelpraefix;
    AnsichtZuruecksetzen(z);
}

void AnsichtZuruecksetzen(Dokument& z)
{
    const Dokument neu;
    z.AktuelleDatei = neu.AktuelleDatei;
    z.Spaltenliste = neu.Spaltenliste;
    z.AktuelleKategorie = neu.AktuelleKategorie;
    z.LayoutsGleich = neu.LayoutsGleich;
    z.Sortierfelder = neu.Sortierfelder;
    z.StandardsortierungAktiv = neu.StandardsortierungAktiv;
    z.HoechsteArtikelnummer = neu.HoechsteArtikelnummer;
    // After a load this points into the item list. Callers free the items just before, so it must
    // not keep the old address.
    z.Anzeigeliste = nullptr;
    z.VorigesBilderverzeichnis = neu.VorigesBilderverzeichnis;
    z.StartErledigt = neu.StartErledigt;
    z.Geaendert = neu.Geaendert;
    z.Bearbeitbar = neu.Bearbeitbar;
    z.Fortschrittstext = neu.Fortschrittstext;
    z.FortschrittGesamt = neu.FortschrittGesamt;
    z.FortschrittPosition = neu.FortschrittPosition;
    z.LetzterFortschritt = neu.LetzterFortschritt;
}

void ArtikelFuellen(TDaten& a, int n)
{
    const std::string p = "v" + std::to_string(n) + "-";
    // A table row names its member through whichever of the four member pointers is set. For n = 2
    // and a code of 8, a whole number becomes 2008 and a floating one 2.5 + 1 = 3.5.
    for (const FeldInfo& f : Feldcodes()) {
        const std::string wert = p + f.name + " \xE4\x01";
        if (f.text)
            a.*(f.text) = AnsiString(wert);
        if (f.ganzzahl)
            a.*(f.ganzzahl) = 1000 * n + f.code;
        // Quarters and eighths are exact in binary, so the value can be compared for equality
        // after being written and read.
        if (f.zahl)
            a.*(f.zahl) = n * 1.25 + f.code / 8.0;
        if (f.flag)
            a.*(f.flag) = std::uint8_t((n + f.code) & 1);
    }
    // These come after the loop so that they replace anything it put into the same members. Odd n
    // gives category 2, even n category 1.
    a.Kategorienummer = 1 + n % 2;
    a.Inventarnummer = AnsiString(std::to_string(100 + n));
    a.Modellart = "Limited special model";
    a.Kaufdatum = 36000.0 + n;
    a.Wartung = 36100.5 + n;
    a.Anlagedatum = 40000.25 + n;
    a.Aenderungsdatum = 40001.75 + n;
    a.Kinematik = std::uint8_t(n & 1);
    a.Lieferbarkeit = std::uint8_t((n + 1) & 1);
    for (int i = 1; i <= 11; ++i)
        a.Zusatz(i) = AnsiString(p + "Zusatz" + std::to_string(i));
    a.NotizAnlegen()->Text = AnsiString(p + "Notiz\r\nzweite Zeile \xFE\x02x");
}

void ErwarteGleicheFelder(const TDaten& a, const TDaten& b, const std::function<bool(const FeldInfo&)>& auslassen)
{
    for (const FeldInfo& f : Feldcodes()) {
        // An empty function tests as false, so without the last argument no field is left out.
        if (auslassen && auslassen(f))
            continue;
        SCOPED_TRACE(f.name);
        if (f.text) {
            EXPECT_EQ(a.*(f.text), b.*(f.text));
        }
        if (f.ganzzahl) {
            EXPECT_EQ(a.*(f.ganzzahl), b.*(f.ganzzahl));
        }
        if (f.zahl) {
            EXPECT_EQ(a.*(f.zahl), b.*(f.zahl));
        }
        if (f.flag) {
            EXPECT_EQ(a.*(f.flag), b.*(f.flag));
        }
    }
    EXPECT_EQ(a.Kategorienummer, b.Kategorienummer);
}

void ErwarteGleicheArtikel(const TDaten& a, const TDaten& b, int format)
{
    // Fields compared from format 250 on. For a lower format such as 170 they are skipped by name,
    // since its record does not carry them.
    static const char* const nur250[] = {"AchsfolgeTender", "Auflage",           "Breite",           "Hoehe",
                                         "Kupplungsart",    "Verbesserungen",    "Katalogjahr",      "Katalogseite",
                                         "Signalbegriffe",  "Vorsignalbegriffe", "AnzahlHaftreifen", "Bahngesell_Ur",
                                         "Betriebsnr_Ur",   "Inventarnummer",    "Anlagedatum",      "Aenderungsdatum",
                                         "Modellart"};
    ErwarteGleicheFelder(a, b, [format](const FeldInfo& f) {
        if (format >= 250)
            return false;
        for (const char* n : nur250)
            if (std::string_view(n) == f.name)
                return true;
        return false;
    });
    EXPECT_EQ(a.Kaufdatum, b.Kaufdatum);
    EXPECT_EQ(a.Wartung, b.Wartung);
    if (format >= 250) {
        EXPECT_EQ(a.Inventarnummer, b.Inventarnummer);
        EXPECT_EQ(a.Anlagedatum, b.Anlagedatum);
        EXPECT_EQ(a.Aenderungsdatum, b.Aenderungsdatum);
        EXPECT_EQ(a.Modellart, b.Modellart);
    }
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(a.Zusatz(i), b.Zusatz(i)) << i;
    // Either both items have a note or neither has; checked first because the text is read through
    // both pointers.
    ASSERT_EQ(a.Notiz() != nullptr, b.Notiz() != nullptr);
    if (a.Notiz()) {
        EXPECT_EQ(a.Notiz()->Text, b.Notiz()->Text);
    }
}

std::vector<const TDaten*> ArtikelDesDokuments(const Dokument& z)
{
    // The pointers still belong to the document and are invalid once ArtikelFreigebenAlle has run.
    // An empty document gives an empty vector.
    std::vector<const TDaten*> v;
    for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger())
        v.push_back(a);
    return v;
}
