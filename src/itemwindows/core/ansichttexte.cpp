/*
 * Turns one item into the finished strings of its sheet. AnsichtBlattFuellen creates the sheet,
 * hands it by reference to a Blattfueller together with the item, its category, the document and
 * the options, and runs the four filling methods and then the Textpaare table over it. Values are
 * stored in the map even when their switch is off; only the visibility flag differs. Lookups in
 * the value lists and the language file are optional, and where they yield nothing the item's own
 * text or the design caption stands.
 */
#include "itemwindows/core/ansichttexte.h"

#include "model/dokument.h"
#include "model/feldcodes.h"
#include "model/texte.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/inifile.h"
#include "settings/sprachdatei.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"

#include <memory>

const Blattpaar& Ansichtblatt::Paar(std::string_view name) const
{
    // Static because the function returns a reference: a local empty pair would be gone when the
    // caller reads it. A reference to a found pair points into Paare and lives only as long as
    // this sheet and its entry.
    static const Blattpaar leer;
    const auto it = Paare.find(std::string(name));
    return it == Paare.end() ? leer : it->second;
}

std::function<AnsiString(std::string_view, const AnsiString&)> AnsichtBeschriftungAusSprachdatei()
{
    // Without the file or its section the result is an empty function, which Blattfueller::titel
    // tests for before calling.
    auto ini = IniFile::load(Sprachdateipfad());
    if (!ini || !ini->hasSection("Ansicht"))
        return {};
    // std::function copies its callable, so the loaded file sits behind a shared_ptr: copies of
    // the returned function share one file, which lives until the last of them is gone.
    auto datei = std::make_shared<IniFile>(std::move(*ini));
    return [datei](std::string_view name, const AnsiString& design) {
        const AnsiString* t = Sprachtext(datei->section("Ansicht"), name);
        return t ? *t : design;
    };
}

namespace {

// Reads the bytes as UTF-8, so the umlauts in design captions such as "Händler:" come out right
// only while this source file is saved as UTF-8.
AnsiString U(const char* utf8)
{
    return AnsiString::fromQString(QString::fromUtf8(utf8));
}

AnsiString Datum(TDateTime d)
{
    if (IstFehlendesDatum(d))
        return "?";
    return AnsiString::fromQString(FormatDateTime(Datumseinstellung().kurzesDatumsformat.toStdString(), d));
}

// The date in the program's format, as every other date the sheet shows.
AnsiString Zeitstempel(TDateTime d)
{
    // Minutes are "nn" in this Delphi-style pattern, where "mm" would be the month.
    const std::string muster = Datumseinstellung().kurzesDatumsformat.toStdString() + " hh:nn";
    return AnsiString::fromQString(FormatDateTime(muster, d)) + TxtStunden;
}

// Only the unit and the number of decimals are chosen here. The value is not converted, so it must
// already be in the unit that is asked for.
AnsiString Laenge(double v, bool metrisch)
{
    return FormatAnsi(metrisch ? "%.2n mm" : "%.2n lines", {v});
}

// Text made only of blanks counts as empty too, which is why the callers use this instead of
// empty() for fields the user may have filled with spaces.
bool Leer(const AnsiString& s)
{
    return s.trimmed().empty();
}

}  // namespace

namespace {

// The pairs that show one text member of the item as it is, with the design
// caption and the switch that makes them visible.
struct Textpaar {
    // Key of the pair in Ansichtblatt::Paare; with a "T" added it is also the name under which the
    // caption is looked up.
    const char* name;
    const char* design;
    // Pointer to member, so one table serves every item: AnsichtBlattFuellen applies it to the
    // item at hand with a.*.
    AnsiString TDaten::*wert;
    int schalter;
};
// Each name may occur once in the table and must not be one the Blattfueller methods use, because
// paar assigns to the map and a later entry would replace the earlier one. The inventory number
// has two rows since two labels show the same member. Texts that need a lookup, a unit or a second
// condition are not listed here but built in the methods.
const Textpaar Textpaare[] = {
    {"AnzBetriebsnr", "Betriebsnummer:", &TDaten::Betriebsnr, fsBetriebsnr},
    {"AnzArt", "Art des Modells:", &TDaten::Art, fsArt},
    {"AnzAchsfolge", "Achsfolge:", &TDaten::Achsfolge, fsAchsfolge},
    {"AAchsfolgeTender", "Achsfolge Tender:", &TDaten::AchsfolgeTender, fsAchsfolgeTender},
    {"AnzFarbgebung", "Farbgebung:", &TDaten::Farbgebung, fsFarbgebung},
    {"AModellart", "Modellart:", &TDaten::Modellart, fsModellart},
    {"AnzEpoche", "Epoche:", &TDaten::Epoche, fsEpoche},
    {"AnzZugnummer", "Zugnummer:", &TDaten::Zugnummer, fsZugnummer},
    {"AnzDigi_Adresse", "Digitaladresse:", &TDaten::Digitaladresse, fsDigitaladresse},
    {"AnzDigi_NEM", "Digi-Schnittstelle:", &TDaten::Digitalschnittstelle, fsDigitalschnittstelle},
    {"AnzHaendler", "Händler:", &TDaten::Haendler, fsHaendler},
    {"AnzLagerort", "Lagerort:", &TDaten::Aufbewahrungsort, fsAufbewahrungsort},
    {"AInventarnummer", "Inventarnummer:", &TDaten::Inventarnummer, fsInventarnummer},
    {"AInventarnummer2", "Inventarnummer:", &TDaten::Inventarnummer, fsInventarnummer},
    {"AKupplungsart", "Kupplungsart:", &TDaten::Kupplungsart, fsKupplungsart},
    {"AnzSeriennummer", "Seriennummer:", &TDaten::Seriennummer, fsSeriennummer},
    {"AVerbesserungen", "Verbesserungen:", &TDaten::Verbesserungen, fsVerbesserungen},
    {"AnzWappen", "Wappen:", &TDaten::Wappen, fsWappen},
    {"AnzName", "Name:", &TDaten::Modellname, fsModellname},
    {"ABahngesell_Ur", "Ursprgl. Razu:", &TDaten::Bahngesell_Ur, fsBahngesell_Ur},
    {"ABetriebsnummer_Ur", "Ursprgl. Betriebsnr.:", &TDaten::Betriebsnr_Ur, fsBetriebsnr_Ur},
    {"AnzLichtwechsel", "Lichtwechsel:", &TDaten::Lichtwechsel, fsLichtwechsel},
    {"ASignalbegriffe", "Signalbegriffe:", &TDaten::Signalbegriffe, fsSignalbegriffe},
    {"AVorsignalbegriffe", "Vorsignalbegriffe:", &TDaten::Vorsignalbegriffe, fsVorsignalbegriffe},
    // spare parts
    {"AnzInnenbeleuchtung", "Innenbeleuchtung:", &TDaten::Innenbeleuchtung, fsInnenbeleuchtung},
    {"AnzErsatzbirne", "Ersatzbirne:", &TDaten::ErsatzIB, fsErsatzIB},
    {"AnzSchlussbeleuchtung", "Schlussbeleuchtung:", &TDaten::Schlussbeleuchtung, fsSchlussbeleuchtung},
    {"AnzErsatzbirneSchluss", "Ersatzbirne SB:", &TDaten::ErsatzSB, fsErsatzSB},
    {"AnzErsatzmotor", "Ersatzmotor:", &TDaten::Ersatzmotor, fsErsatzmotor},
    {"AnzHaftreifen", "Haftreifen:", &TDaten::Haftreifen, fsHaftreifen},
    {"AnzKohle", "Kohlebürsten:", &TDaten::Kohle, fsKohle},
    {"AnzKupplung", "Kupplung:", &TDaten::Kupplung, fsKupplung},
    {"AnzDigitaldecoder", "Digitaldecoder:", &TDaten::Digitaldecoder, fsDigitaldecoder},
    {"AnzPlatine", "Platine:", &TDaten::Platine, fsPlatine},
    {"AnzGehaeuse", "Gehäuse:", &TDaten::Gehaeuse, fsGehaeuse},
    {"AnzFahrgestell", "Fahrgestell:", &TDaten::Fahrgestell, fsFahrgestell},
    {"AnzBodenplatte", "Bodenplatte:", &TDaten::Bodenplatte, fsBodenplatte},
    {"AnzGewichte", "Gewichte:", &TDaten::Gewichte, fsGewichte},
    {"AnzFenstereinsatz", "Fenstereinsatz:", &TDaten::Fenstereinsatz, fsFenstereinsatz},
    {"AnzKardanwelle", "Kardanwelle:", &TDaten::Kardanwelle, fsKardanwelle},
    {"AnzGetriebe", "Getriebe (komplett):", &TDaten::Getriebe, fsGetriebe},
    {"AnzSchneckensatz", "Schneckensatz:", &TDaten::Schneckensatz, fsSchneckensatz},
    {"AnzRadsatz", "Radsatz:", &TDaten::Radsatz, fsRadsatz},
    {"AnzRadsatzHaftreifen", "Radsatz (m. Haftr.):", &TDaten::RadsatzHaftreifen, fsRadsatzHaftreifen},
    {"AnzDrehgestell", "Drehgestell:", &TDaten::Drehgestell, fsDrehgestell},
    {"AnzKupplungskammer", "Kupplungskammer:", &TDaten::Kupplungskammer, fsKupplungskammer},
    {"AnzStromabnehmer", "Stromabnehmer:", &TDaten::Stromabnehmer, fsStromabnehmer},
    {"AnzRauchgenerator", "Rauchgenerator:", &TDaten::Rauchgenerator, fsRauchgenerator},
    {"AnzReedkontakt", "Reedkontakt:", &TDaten::Reedkontakt, fsReedkontakt},
};

// Fills one sheet: the category's switches decide what is visible, the
// language file (through the options) what the captions say.
struct Blattfueller {
    // The struct holds references only, so everything passed in must outlive it.
    // AnsichtBlattFuellen initialises it by position, so the order of these members must match the
    // braces there.
    Ansichtblatt& b;
    const Dokument& dok;
    const TDaten& a;
    const TKategorie& k;
    const Ansichtoptionen& o;

    // The switch is used directly as an index, so it has to be one of the fs constants within
    // Feldschalter; a negative number would wrap to a huge index.
    bool an(int schalter) const { return k.Feldschalter[std::size_t(schalter)] != 0; }
    AnsiString titel(const char* name, const AnsiString& design) const
    {
        // An empty answer from the function counts as no translation, so a blank entry in the
        // language file cannot blank out a caption.
        if (o.Beschriftung) {
            AnsiString t = o.Beschriftung(name, design);
            if (!t.empty())
                return t;
        }
        return design;
    }
    // A pair: caption label name + "T" unless given.
    void paar(const char* name, const char* design, AnsiString wert, bool sichtbar, const char* titelname = nullptr)
    {
        // "AnzFirma" asks for the caption "AnzFirmaT". The explicit name is for labels that break
        // this pattern, such as "AnzGesamtPreis" with "AnzGesamtpreisT", which differ in case.
        const std::string tn = titelname ? titelname : std::string(name) + "T";
        b.Paare[name] = Blattpaar{titel(tn.c_str(), U(design)), std::move(wert), sichtbar};
    }
    void text(const char* name, const char* design, const AnsiString& wert, int schalter)
    {
        paar(name, design, wert, an(schalter));
    }

    void kopf();
    void grunddaten();
    void preise();
    void weitere();
};

void Blattfueller::kopf()
{
    // Each part brings its own trailing space, so hidden or empty parts leave no gap: company "A",
    // series "B" and short text "C" give "A B C", and with the series switched off "A C". If only
    // blanks remain, the item's Art becomes the title.
    AnsiString caption;
    if (!a.Bahngesell.empty() && an(fsBahngesell))
        caption += a.Bahngesell + " ";
    if (!a.Baureihe.empty() && an(fsBaureihe))
        caption += a.Baureihe + " ";
    caption += a.Kurztext;
    b.Titel = Leer(caption) ? a.Art : caption;
    b.Kategoriename = k.Name;
    b.Bildpfad1 = a.Bild1;
    b.Bildpfad2 = a.Bild2;
    if (const TText* n = a.Notiz())
        b.Notizen = n->Text;

    // Railway line from the value list, by "company;epoch", then by company.
    AnsiString bahn;
    if (o.Hilfslisten) {
        const int index = o.BahnenEuropa ? 1 : 2;
        if (index < o.Hilfslisten->Anzahl()) {
            const THilfsDBList& liste = o.Hilfslisten->Liste(index);
            // The more specific key goes first: company "A" and epoch "III" try "A;III" and then
            // "A". An exception from the lookup counts as a miss and moves on to the next key; the
            // first hit ends the loop.
            for (const AnsiString& schluessel : {a.Bahngesell + ";" + a.Epoche, a.Bahngesell}) {
                try {
                    bahn = liste.SucheKuerzel(schluessel).Name;
                    break;
                } catch (const std::exception&) {
                }
            }
        }
    }
    // Covers missing lists, two misses and a hit without a name alike: the company as stored in
    // the item is shown.
    b.Bahngesellschaft = bahn.empty() ? a.Bahngesell : bahn;
    b.BahngesellschaftSichtbar = an(fsBahngesell);
}

void Blattfueller::grunddaten()
{
    // Starts with the stored text and is overwritten only when the lookup returns, so an exception
    // leaves it as it was.
    AnsiString firma = a.Firma;
    if (o.Adresslisten && o.Adresslisten->Anzahl() > 0) {
        try {
            firma = o.Adresslisten->Liste(AdresslisteHersteller).SucheKuerzel(a.Firma).Anzeigename;
        } catch (const std::exception&) {
        }
    }
    text("AnzFirma", "Hersteller:", firma, fsFirma);

    // Prefix "12", number "345", suffix "A" and the Kinematik flag give "12 345 A K". Empty parts
    // add no space.
    AnsiString nummer;
    if (!a.NummerPraefix.empty())
        nummer += a.NummerPraefix + " ";
    nummer += a.Nummer;
    if (!a.NummerSuffix.empty())
        nummer += AnsiString(" ") + a.NummerSuffix;
    if (a.Kinematik)
        nummer += " K";
    text("AnzNummer", "Nummer:", nummer, fsNummer);

    // Written to the map directly and not through paar, so the language file has no say in this
    // caption: it carries the name of the chosen catalogue. The pair also needs the document's
    // catalogue support besides the switch.
    const AnsiString kollTitel = o.Sammlerkatalog.empty() ? AnsiString(TxtKatalogNr) + ":"
                                                          : o.Sammlerkatalog + TxtNummer + ":";
    b.Paare["AnzKollnummer"] = {kollTitel, a.Kollnummer, an(fsKollnummer) && dok.Sammlerkatalogunterstuetzung != 0};
    // Both kinds of item share one label pair. The pantograph switch wins, so with both switches
    // on the tender type is not shown.
    if (an(fsPantographentyp))
        b.Paare["AnzTendertyp"] = {"Collector type:", a.Pantographentyp, true};
    else
        b.Paare["AnzTendertyp"] = {"Tender type:", a.Tendertyp, an(fsTendertyp)};
}

void Blattfueller::preise()
{
    const bool stueck = an(fsStueck);
    text("AnzStueck", "Anzahl:", FormatAnsi("%d", {a.Stueck}), fsStueck);
    text("AnzPreis", "Katalogwert:", dok.Geldtext(a.Katalogwert), fsKatalogwert);
    // A total makes sense only beside the quantity, so the totals here need the switch of the
    // price and that of the quantity.
    paar("AnzGesamtPreis", "Gesamtpreis:", dok.Geldtext(a.Stueck * a.Katalogwert), an(fsKatalogwert) && stueck,
         "AnzGesamtpreisT");
    text("AnzSchaetzwert", "Schätzwert:", dok.Geldtext(a.Schaetzwert), fsSchaetzwert);
    paar("AnzSchaetzwertGes", "Schätzwert ges.:", dok.Geldtext(a.Stueck * a.Schaetzwert), an(fsSchaetzwert) && stueck);
    text("AnzKaufpreis", "Kaufpreis:", dok.Geldtext(a.Kaufpreis), fsKaufpreis);
    paar("AnzKaufpreisGes", "Kaufpreis gesamt:", dok.Geldtext(a.Stueck * a.Kaufpreis), an(fsKaufpreis) && stueck);
    // The dashes stay for a purchase price of zero or less, which also keeps the division away
    // from zero. A catalogue value of 150 against a purchase price of 120 gives 30 / 120 * 100 =
    // 25 percent.
    AnsiString steigerung = "---";
    if (a.Kaufpreis > 0)
        steigerung = FormatAnsi("%.2n %%", {(a.Katalogwert - a.Kaufpreis) / a.Kaufpreis * 100.0});
    paar("AnzWertsteigerung", "Wertsteigerung:", steigerung, an(fsKaufpreis) && an(fsKatalogwert));
}

void Blattfueller::weitere()
{
    text("AnzKaufdatum", "Kaufdatum:", Datum(a.Kaufdatum), fsKaufdatum);
    text("AnzWartung", "Letzte Wartung:", Datum(a.Wartung), fsWartung);
    AnsiString lieferbar;
    if (!Leer(a.LieferbarAb) && an(fsLieferbarAb))
        lieferbar += AnsiString("since ") + a.LieferbarAb + " ";
    if (an(fsLieferbarBis) && !a.Lieferbarkeit)
        lieferbar += AnsiString("until ") + (Leer(a.LieferbarBis) ? AnsiString("????") : a.LieferbarBis);
    paar("ALieferbar", "Lieferbar:", lieferbar, an(fsLieferbarkeit) && (an(fsLieferbarAb) || an(fsLieferbarBis)));
    AnsiString katalog;
    if (!Leer(a.Katalogjahr) || !Leer(a.Katalogseite))
        katalog = (Leer(a.Katalogjahr) ? AnsiString("????") : a.Katalogjahr.trimmed()) + ", page "
            + (Leer(a.Katalogseite) ? AnsiString("???") : a.Katalogseite);
    paar("AKatalog", "Katalog:", katalog, an(fsKatalogjahr) || an(fsKatalogseite));
    text("AnzLaenge", "Länge:", Laenge(a.Laenge, o.Metrisch), fsLaenge);
    // Unlike the price totals, the total length depends on the length switch alone.
    text("AnzGLaenge", "Gesamtlänge:", Laenge(a.Stueck * a.Laenge, o.Metrisch), fsLaenge);
    text("ABreite", "Breite:", Laenge(a.Breite, o.Metrisch), fsBreite);
    text("AHoehe", "Höhe:", Laenge(a.Hoehe, o.Metrisch), fsHoehe);
    text("AnzGewicht", "Gewicht:", FormatAnsi("%.2n g", {a.Gewicht}), fsGewicht);
    paar("AAngelegt", "Artikel angelegt:", Zeitstempel(a.Anlagedatum), true);
    paar("AGeaendert", "Letzte Änderung:", Zeitstempel(a.Aenderungsdatum), true);

    auto janein = [](std::uint8_t v) { return AnsiString(v ? TxtJa : TxtNein); };
    text("AnzOVP", "Originalverpackung:", janein(a.Originalverpackung), fsOriginalverpackung);
    text("AnzGealtert", "Gealtert/Verschmutzt:", janein(a.Gealtert), fsGealtert);
    text("AnzIstRauchgenerator", "Rauchgenerator:", janein(a.IstRauchgenerator), fsIstRauchgenerator);
    // What the item has comes before what the switches say: the flags pick the text first, and
    // only an item with neither flag gets a "none" text, chosen by the switch that is on, with
    // fsIstIB taking precedence.
    AnsiString licht;
    if (a.IstIB && a.IstSB)
        licht = TxtMitIBundSB;
    else if (a.IstIB)
        licht = TxtMitIB;
    else if (a.IstSB)
        licht = TxtMitSB;
    else if (an(fsIstIB))
        licht = TxtKeineIB;
    else if (an(fsIstSB))
        licht = TxtKeineSB;
    paar("AnzIstBeleuchtung", "Beleuchtung:", licht, an(fsIstIB) || an(fsIstSB));
    // Counts below 1 mean no entry: the value is empty, while the switch still decides whether the
    // pair is visible.
    text("AAnzHaftreifen",
         "Anzahl Haftreifen:", a.AnzahlHaftreifen >= 1 ? FormatAnsi("%d", {a.AnzahlHaftreifen}) : AnsiString(),
         fsAnzahlHaftreifen);
    text("AAuflage", "Auflage:", a.Auflage >= 1 ? FormatAnsi("%d", {a.Auflage}) : AnsiString(), fsAuflage);
    text("AModellzustand", "Modellzustand:", Zustandstext(a.Modellzustand), fsModellzustand);
    // Zusatz counts from 1, the category's names from 0, and the switches must follow each other
    // without gaps: i = 3 fills "AnzZusatz3" from Zusatznamen[2], Zusatz(3) and switch fsZusatz1 +
    // 2. The captions come from the category, so the language file is not asked.
    for (int i = 1; i <= 11; ++i) {
        const std::string name = "AnzZusatz" + std::to_string(i);
        b.Paare[name] = {k.Zusatznamen[std::size_t(i - 1)], a.Zusatz(i), an(fsZusatz1 + i - 1)};
    }
    // Kept out of Textpaare because the document must support it as well.
    paar("AnzMittelschleifer", "Mittelschleifer:", a.Mittelschleifer,
         an(fsMittelschleifer) && dok.Mittelleiterunterstuetzung != 0);
}

}  // namespace

Ansichtblatt AnsichtBlattFuellen(const Dokument& dok, const TDaten& a, const TKategorie& k, const Ansichtoptionen& o)
{
    Ansichtblatt b;
    Blattfueller f{b, dok, a, k, o};
    f.kopf();
    f.grunddaten();
    f.preise();
    f.weitere();
    for (const Textpaar& t : Textpaare)
        f.text(t.name, t.design, a.*(t.wert), t.schalter);
    return b;
}
