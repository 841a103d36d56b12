/*
 * Describes the controls of the item's entry window as constant tables and answers questions about
 * them: which are visible, how wide the number field is and which value list a field offers. Small
 * constexpr builders combine the field table's data with a position, help number and caption to
 * form the rows of kFelder. Companion controls in kBei are tied to those rows by control name.
 * Some rows hold a condition or a placeholder for a list, which Sichtbarkeit and
 * OverlayListenindex resolve later against the category and the current settings. The tables never
 * change, so spans, pointers and names handed out stay valid for the whole run.
 */
#include "itemwindows/core/eingabefelder.h"

#include "model/feldtabelle.h"
#include "subsidiary/hilfsdb.h"

#include <algorithm>

namespace {
using F = Feldart;
using S = Steuerart;
using B = Bedingung;

// Shorthands for the table rows. A data control is named by the field it
// edits: the field table gives its component name, its category switch and
// its member; the rows here add where the window puts it.
constexpr Eingabefeld steuerelement(const char* name, int seite, int spalte, int zeile, int hilfe, int schalter,
                                    const char* label, const char* caption, int liste, Feldart art, Bedingung b)
{
    // Basis of every row. Page, column and row are narrowed to 8 bits, help number, switch and
    // list to 16, so larger numbers would be cut without notice. The control type and the member
    // pointers keep their defaults unless a builder sets them afterwards.
    Eingabefeld e{name};
    e.art = art;
    e.seite = std::int8_t(seite);
    e.spalte = std::int8_t(spalte);
    e.zeile = std::int8_t(zeile);
    e.hilfe = std::int16_t(hilfe);
    e.schalter = std::int16_t(schalter);
    e.bedingung = b;
    e.liste = std::int16_t(liste);
    e.beschriftung = label;
    e.text = caption;
    return e;
}
constexpr Eingabefeld text(int code, int seite, int spalte, int zeile, int hilfe, const char* label,
                           const char* caption, int liste = KeineListe, Feldart art = F::Text, Bedingung b = B::Keine)
{
    // The code must exist in the field table, since the row found is dereferenced at once.
    const FeldInfo& f = *feldtabelle::Zu(code);
    Eingabefeld e = steuerelement(f.eingabe, seite, spalte, zeile, hilfe, f.schalter, label, caption, liste, art, b);
    // All four member pointers are copied as they stand in the field table, whichever of them the
    // field uses, so this builder serves text, numbers and flags alike.
    e.textfeld = f.text;
    e.ganzzahl = f.ganzzahl;
    e.zahl = f.zahl;
    e.flag = f.flag;
    return e;
}
// A second control of a field (the manufacturer's and the railway's long
// names): shown with it, edits nothing.
constexpr Eingabefeld partner(const char* name, int code, int seite, int spalte, int zeile, int hilfe)
{
    // Takes only the switch from the field, so it appears and disappears with it. Without member
    // pointers and with F::Keins there is nothing to write back, and the null label avoids naming
    // the field's label a second time in Sichtbarkeit.
    return steuerelement(name, seite, spalte, zeile, hilfe, feldtabelle::Zu(code)->schalter, nullptr, nullptr,
                         KeineListe, F::Keins, B::Keine);
}
// Wraps a finished row and changes only its control type, so it works on the result of text as
// well as of partner.
constexpr Eingabefeld combo(Eingabefeld e)
{
    e.steuer = S::Combo;
    return e;
}
constexpr Eingabefeld zahl(int code, Feldart art, int seite, int spalte, int zeile, int hilfe, const char* label,
                           const char* caption)
{
    return text(code, seite, spalte, zeile, hilfe, label, caption, KeineListe, art);
}
// Builds the same row as zahl; the two names only tell the reader of the table what kind of number
// is meant. The member that is edited follows from the code, the treatment of the input from art.
constexpr Eingabefeld ganz(int code, Feldart art, int seite, int spalte, int zeile, int hilfe, const char* label,
                           const char* caption)
{
    return text(code, seite, spalte, zeile, hilfe, label, caption, KeineListe, art);
}
constexpr Eingabefeld flag(int code, int seite, int spalte, int zeile, int hilfe, const char* caption)
{
    // The caption belongs to the check box itself, so there is no separate label, and Sichtbarkeit
    // adds no entry for one.
    Eingabefeld e = text(code, seite, spalte, zeile, hilfe, nullptr, caption, KeineListe, F::Flag);
    e.steuer = S::Check;
    return e;
}
constexpr Eingabefeld zusatz(int n, const char* label, const char* caption)
{
    // n runs from 1 to 11: zusatz(3, ...) is field code 103 in row 2 of the group. The special
    // column is how Sichtbarkeit recognises the group on page 2, and one help number serves all of
    // them.
    return text(100 + n, 2, SpalteZusatzgruppe, n - 1, 1219, label, caption);
}
constexpr Eingabefeld teil(int n, int code, const char* label, const char* caption, int liste = KeineListe,
                           Bedingung b = B::Keine)
{
    // n counts down the first column and on into the second: 12 is column 0, row 12, and 13 is
    // column 1, row 0. The help number follows n, so teil(13, ...) has 1314; moving a part to
    // another n moves its help number too.
    return text(code, 3, n / 13, n % 13, 1301 + n, label, caption, liste, F::Text, b);
}

constexpr Eingabefeld kategoriewahl()
{
    // Has no code in the field table, so it is built directly. The switch -1 means that no
    // category can hide it, and Sichtbarkeit skips it.
    Eingabefeld e = steuerelement("Kategoriewahl", 1, 0, 0, 1101, -1, "KategorieWahlText", "Kategorie:", KeineListe,
                                  F::Kategorie, B::Keine);
    e.steuer = S::Kategoriewahl;
    return e;
}
constexpr Eingabefeld zustand()
{
    // The group of rating buttons edits one whole number, so it is an ordinary number row with
    // another control type and no label.
    Eingabefeld e = ganz(44, F::Zustand, 2, 1, 0, 1211, nullptr, "&Zustand des Modells");
    e.steuer = S::Zustandsgruppe;
    return e;
}

// Sichtbarkeit reports in the order of these rows, and EingabefeldZu returns the first match, so
// control names must be unique. Several rows may share a cell: codes 2, 3 and 4 are the prefix,
// number and suffix in one line, and only the middle one carries the label. Codes 5 and 22 also
// share a cell. The expressions ListeSpur - int(sl...) pack a gauge-dependent list into one
// number, which OverlayListenindex unpacks.
const Eingabefeld kFelder[] = {
    // General page, left column first in the design's tab order.
    kategoriewahl(),
    text(84, 1, 0, 1, 1102, "EingabeInventarnummerT", "Inventarnummer:"),
    combo(text(1, 1, 0, 2, 1103, "EingabeFirmaText", "Hersteller:", KeineListe, F::Getrimmt)),
    combo(partner("EingabeFirmaLang", 1, 1, 0, 2, 1104)),
    text(2, 1, 0, 3, 1105, nullptr, nullptr, KeineListe, F::Getrimmt, B::MitNummer),
    text(3, 1, 0, 3, 1106, "EingabeNummerText", "Artikelnummer:", KeineListe, F::Getrimmt),
    text(4, 1, 0, 3, 1107, nullptr, nullptr, KeineListe, F::Getrimmt, B::MitNummer),
    flag(5, 1, 1, 6, 1108, "Kinematik"),
    text(6, 1, 0, 4, 1109, "EingabeKollText", "Katalognummer:", KeineListe, F::Text, B::Sammlerkatalog),
    ganz(7, F::Stueck, 1, 0, 5, 1110, "EingabeStueckText", "Stückzahl:"),
    combo(text(8, 1, 0, 6, 1111, "EingabeHaendlerText", "Händler:")),
    combo(text(9, 1, 0, 7, 1112, "EingabeBahngesellText", "Bahngesellschaft:")),
    combo(partner("EingabeRazuGesellLang", 9, 1, 0, 7, 1112)),
    text(10, 1, 0, 8, 1113, "EingabeBaureiheText", "Baureihe:"),
    text(11, 1, 0, 9, 1114, "EingabeBetriebsnrText", "Betriebsnummer:"),
    text(12, 1, 0, 10, 1115, "EingabeBeschreibungText", "Kurzbeschreibung:"),
    text(13, 1, 0, 11, 1116, "EingabeTypeText", "Art:", ListeTyp),
    text(14, 1, 0, 12, 1117, "EingabeTendertypText", "Tender:", ListeTender, F::Tender, B::Tender),
    text(16, 1, 0, 13, 1118, "EingabeFarbeText", "Farbgebung:", liFarben),
    zahl(17, F::Geld, 1, 1, 0, 1119, "EingabePreisText", "Katalogpreis:"),
    zahl(45, F::Geld, 1, 1, 1, 1120, "EingabeSchaetzwertText", "Schätzwert:"),
    zahl(19, F::Geld, 1, 1, 2, 1121, "EingabeKaufpreisText", "Kaufpreis:"),
    zahl(20, F::Datum, 1, 1, 3, 1122, "EingabeDatumText", "Kaufdatum:"),
    zahl(21, F::Datum, 1, 1, 4, 1123, "EingabeWartungText", "Letzte Wartung:"),
    text(25, 1, 1, 5, 1124, "EingabeModellartT", "Modellart:", liModellarten),
    flag(22, 1, 1, 6, 1125, "Lieferbar"),
    text(23, 1, 1, 7, 1126, "EingabeLieferbarabText", "Lieferbar seit:", KeineListe, F::Text, B::LieferbarAb),
    text(24, 1, 1, 8, 1127, "EingabeLieferbarBisText", "Lieferbar bis:", KeineListe, F::Text, B::LieferbarBis),
    text(85, 1, 1, 9, 1128, "EingabeKatalogjahrT", "Katalogjahr:"),
    text(86, 1, 1, 10, 1129, "EingabeKatalogseiteT", "Katalogseite:"),
    text(27, 1, 1, 11, 1130, "EingabeAchsfolgeText", "Achsfolge:", liAchsfolgen),
    text(77, 1, 1, 12, 1131, "EingabeAchsfolgeTenderT", "Achsfolge Tender:", liAchsfolgenTender),
    zahl(28, F::Laenge, 1, 1, 13, 1132, "EingabeLaengeText", "Länge über Puffer:"),
    zahl(79, F::Laenge, 1, 1, 14, 1133, "EingabeBreiteT", "Breite:"),
    zahl(80, F::Laenge, 1, 1, 15, 1134, "EingabeHoeheT", "Höhe:"),
    zahl(29, F::Gewicht, 1, 1, 16, 1135, "EingabeGewichtText", "Gewicht:"),
    text(30, 1, 0, 14, 1136, "EingabeEpocheText", "Epoche:", liEpochen),
    text(31, 1, 0, 15, 1137, "EingabezugnummerText", "Zugnummer:"),
    text(32, 1, 0, 16, 1138, "EingabeAufbewahrungsortText", "Aufbewahrungsort:", liAufbewahrungsorte),
    text(35, 1, 1, 17, 1139, "EingabeDigitaladresseText", "Digitaladresse:", KeineListe, F::Getrimmt),
    text(33, 1, 1, 18, 1140, "EingabeDigitalschnittstelleText", "Schnittstelle:", liSchnittstellen),
    text(36, 1, 0, 17, 1141, "EingabeBild1Text", "Bild 1:"),
    text(37, 1, 0, 18, 1143, "EingabeBild2Text", "Bild 2:"),

    // Further page.
    flag(38, 2, 0, 0, 1201, "Originalverpackung"),
    flag(39, 2, 0, 1, 1202, "Gealtert (patiniert)"),
    flag(40, 2, 0, 2, 1203, "Rauchgenerator"),
    flag(41, 2, 0, 3, 1204, "Innenbeleuchtung"),
    flag(42, 2, 0, 4, 1205, "Schlussbeleuchtung"),
    ganz(91, F::Haftreifen, 2, 0, 5, 1206, "EingabeAnzHaftreifenT", "Anzahl Haftreifen:"),
    text(92, 2, 0, 6, 1207, "EingabeKupplungsartT", "Kupplungsart:", liKupplungsarten),
    text(48, 2, 0, 7, 1208, "EingabeSeriennummerText", "Seriennummer:"),
    ganz(78, F::Auflage, 2, 0, 8, 1209, "EingabeAuflageT", "Auflage:"),
    text(83, 2, 0, 9, 1210, "EingabeVerbesserungT", "Verbesserungen:", liVerbesserungen),
    zustand(),
    text(46, 2, 0, 10, 1212, "EingabeWappenText", "Wappen:"),
    text(47, 2, 0, 11, 1213, "EingabeNameText", "Name:"),
    text(89, 2, 0, 12, 1214, "EingabeBahngesellschaft_UrT", "Ursprüngliche Bahn:", ListeBahnen),
    text(90, 2, 0, 13, 1215, "EingabeBetriebsnummer_UrT", "Urspr. Betriebsnummer:"),
    text(43, 2, 0, 14, 1216, "EingabeLichtwechselText", "Lichtwechsel:", liLichtwechsel),
    text(87, 2, 0, 15, 1217, "EingabeSignalbegriffeT", "Signalbegriffe:", liSignalbegriffe),
    text(88, 2, 0, 16, 1218, "EingabeVorsignalbegriffeT", "Vorsignalbegriffe:", liVorsignalbegriffe),
    zusatz(1, "EingabeZusatz1Text", "Zusatzfeld 1:"),
    zusatz(2, "EingabeZusatz2Text", "Zusatzfeld 2:"),
    zusatz(3, "EingabeZusatz3Text", "Zusatzfeld 3:"),
    zusatz(4, "EingabeZusatz4Text", "Zusatzfeld 4:"),
    zusatz(5, "EingabeZusatz5Text", "Zusatzfeld 5:"),
    zusatz(6, "EingabeZusatz6Text", "Zusatzfeld 6:"),
    zusatz(7, "EingabeZusatz7Text", "Zusatzfeld 7:"),
    zusatz(8, "EingabeZusatz8Text", "Zusatzfeld 8:"),
    zusatz(9, "EingabeZusatz9Text", "Zusatzfeld 9:"),
    zusatz(10, "EingabeZusatz10Text", "Zusatzfeld 10:"),
    zusatz(11, "EingabeZusatz11Text", "Zusatzfeld 11:"),

    // Spare-part page: two columns of thirteen.
    teil(0, 49, "EingabeIBText", "Innenbeleuchtung:", ListeSpur - int(slInnenbeleuchtung)),
    teil(1, 50, "EingabeIBErsText", "Ersatzbirne Innenbel.:", ListeSpur - int(slBirnen)),
    teil(2, 51, "EingabeSBText", "Schlussbeleuchtung:", ListeSpur - int(slSchlussbeleuchtung)),
    teil(3, 52, "EingabeSBErsText", "Ersatzbirne Schlussbel.:", ListeSpur - int(slBirnen)),
    teil(4, 53, "EingabeMittelschleiferText", "Mittelschleifer:", ListeSpur - int(slMittelschleifer), B::Mittelleiter),
    teil(5, 54, "EingabeMotorText", "Motor:"),
    teil(6, 55, "EingabeHaftreifenText", "Haftreifen:"),
    teil(7, 56, "EingabeKohleText", "Kohlebürsten:"),
    teil(8, 57, "EingabeKupplungText", "Kupplung:", ListeSpur - int(slKupplungen)),
    teil(9, 34, "EingabeDecoder2Text", "Decoder:", liDecoder),
    teil(10, 58, "EingabePlatineText", "Platine:"),
    teil(11, 59, "EingabeGehaeuseText", "Gehäuse:"),
    teil(12, 60, "EingabeFahrgestellText", "Fahrgestell:"),
    teil(13, 61, "EingabeBodenplatteText", "Bodenplatte:"),
    teil(14, 62, "EingabeGewichteText", "Gewichte:"),
    teil(15, 63, "EingabeFenstereinsatzText", "Fenstereinsatz:"),
    teil(16, 64, "EingabeKardanwelleText", "Kardanwelle:"),
    teil(17, 65, "EingabeGetriebeText", "Getriebe:"),
    teil(18, 66, "EingabeSchneckensatzText", "Schneckensatz:"),
    teil(19, 67, "EingabeRadsatzText", "Radsatz:"),
    teil(20, 68, "EingabeRadsatzHaftreifenText", "Radsatz mit Haftreifen:"),
    teil(21, 69, "EingabeDrehgestellText", "Drehgestell:"),
    teil(22, 70, "EingabeKupplungskammerText", "Kupplungskammer:"),
    teil(23, 71, "EingabePantographenText", "Stromabnehmer:"),
    teil(24, 72, "EingabeRauchgeneratorText", "Rauchgenerator:"),
    teil(25, 73, "EingabeReedkontaktText", "Reedkontakt:"),
};

// The second text must be exactly the control name of a row in kFelder. Sichtbarkeit finds the
// companions through it, and one whose owner does not match would never be reported. Several
// companions may belong to the same control, as with the two buttons of each picture.
const Beisteuerelement kBei[] = {
    {"EingabeStueckUpDown", "EingabeStueck", Beiart::UpDown, nullptr, nullptr, 1110},
    {"Currency2Text", "EingabePreis", Beiart::Label, "EUR", nullptr},
    {"EingabeSchaetzwertCurrency", "EingabeSchaetzwert", Beiart::Label, "EUR", nullptr},
    {"Currency1Text", "EingabeKaufpreis", Beiart::Label, "EUR", nullptr},
    {"SelectKaufdatum", "EingabeDatum", Beiart::Knopf, "...", "Kaufdatum wählen", 1122},
    {"SelectWartung", "EingabeWartung", Beiart::Knopf, "...", "Wartungstag wählen", 1123},
    {"EingabeLaengeAngabe", "EingabeLaenge", Beiart::Label, "mm", nullptr},
    {"EingabeBreiteAngabe", "EingabeBreite", Beiart::Label, "mm", nullptr},
    {"EingabeHoeheAngabe", "EingabeHoehe", Beiart::Label, "mm", nullptr},
    {"Gewichtangabe", "EingabeGewicht", Beiart::Label, "g", nullptr},
    {"BildOeffnen1", "EingabeBild1", Beiart::Knopf, "...", "Bild 1 auswählen", 1142},
    {"BildSuchen1", "EingabeBild1", Beiart::Knopf, "@", "Bild 1 im Internet suchen (Internet-Verbindung erforderlich)",
     1142},
    {"BildOeffnen2", "EingabeBild2", Beiart::Knopf, "...", "Bild 2 auswählen", 1144},
    {"BildSuchen2", "EingabeBild2", Beiart::Knopf, "@", "Bild 2 im Internet suchen (Internet-Verbindung erforderlich)",
     1142},
};

// Sorted from the best rating to the worst. Both 0 and -1 lie outside the ratings 1 to 10 but are
// different choices: 0 is an explicit "no rating", -1 is "ignore".
const Zustandsknopf kZustand[] = {
    {"Zust_Neuwertig", "Neuwertig", 10},
    {"Zust_Ausgezeichnet", "Ausgezeichnet", 9},
    {"Zust_SehrGut", "Sehr gut", 8},
    {"Zust_Gut", "Gut", 7},
    {"Zust_Befriedigend", "Befriedigend", 6},
    {"Zust_Ausreichend", "Ausreichend", 5},
    {"Zust_MangelLeicht", "Leichte Mängel", 4},
    {"Zust_MangelSchwer", "Schwere Mängel", 3},
    {"Zust_Abgestellt", "Abgestellt", 2},
    {"Zust_Ausgemustert", "Ausgemustert", 1},
    {"Zust_KeineBewertung", "Keine Bewertung", 0},
    {"Zust_Ignorieren", "Ignorieren", -1},
};

// Pairs one bit of a category's kind with the list of types offered for it.
struct Typwahl {
    std::int32_t bit;
    int liste;
};
// The order counts: TypListeZu takes the first row whose bit is set, so for a kind with several
// bits the upper row wins.
constexpr Typwahl kTyplisten[] = {
    {KatArtLok, liArtenLoks},
    {KatArtTriebwagen, liArtenTriebwagen},
    {KatArtPersonenwagen, liArtenPersonenwagen},
    {KatArtGueterwagen, liArtenGueterwagen},
    {KatArtGleis, liArtenGleise},
    {KatArtOberleitung, liArtenOberleitung},
    {KatArtElektronik, liArtenElektronik},
    {KatArtSonderfzg, liArtenSonderfzg},
    {KatArtAutos, liArtenAutos},
    {KatLaternen, liArtenLaternen},
    {KatSignale, liArtenSignale},
};
}

std::span<const Eingabefeld> Eingabefelder()
{
    // The span refers to the static table itself; nothing is copied and the caller has nothing to
    // free.
    return kFelder;
}
std::span<const Beisteuerelement> Beisteuerelemente()
{
    return kBei;
}
std::span<const Zustandsknopf> Zustandsknoepfe()
{
    return kZustand;
}

const Eingabefeld* EingabefeldZu(std::string_view name)
{
    // Compares the characters, not the pointers, because name is a string_view. Rows without a
    // switch, such as the category choice, are found as well; an unknown name gives null, which
    // the caller has to check.
    for (const Eingabefeld& e : kFelder)
        if (name == e.name)
            return &e;
    return nullptr;
}

bool ZeigtPantograph(const TKategorie* kategorie)
{
    // No category counts as no pantograph, so callers may pass null.
    return kategorie && kategorie->Feldschalter[fsPantographentyp] != 0;
}

// Works out for each control with a switch whether it is shown, and lists its name, its label and
// its companions with the same answer. The name pointers lead to constant text and need no copy.
std::vector<std::pair<const char*, bool>> Sichtbarkeit(const TKategorie& k, const Layoutumfeld& u)
{
    auto an = [&](int schalter) { return k.Feldschalter[std::size_t(schalter)] != 0; };
    std::vector<std::pair<const char*, bool>> ergebnis;
    bool zusatz = false;
    for (const Eingabefeld& e : kFelder) {
        // Such a control does not depend on the category, so the result says nothing about it
        // instead of calling it visible. The check must come before an(), which would turn -1 into
        // a huge index.
        if (e.schalter < 0)
            continue;
        bool sichtbar = an(e.schalter);
        // The conditions narrow what the field's own switch allows, except for Tender, which
        // widens it.
        switch (e.bedingung) {
        case B::Keine: break;
        // Prefix and suffix mean nothing alone, so they also need the switch of the number between
        // them.
        case B::MitNummer: sichtbar = sichtbar && an(fsNummer); break;
        case B::Sammlerkatalog: sichtbar = sichtbar && u.sammlerkatalog; break;
        case B::Mittelleiter: sichtbar = sichtbar && u.mittelleiter; break;
        case B::LieferbarAb: sichtbar = sichtbar && an(fsLieferbarkeit); break;
        // An item still ticked as available has no end date, so this field goes away while the box
        // is ticked. The start date does not depend on the tick.
        case B::LieferbarBis: sichtbar = sichtbar && an(fsLieferbarkeit) && !u.lieferbarAngehakt; break;
        // The same field takes the pantograph type, so either of the two switches shows it.
        // OverlayListenindex swaps the list to suit.
        case B::Tender: sichtbar = sichtbar || an(fsPantographentyp); break;
        }
        // The frame around the extra fields is needed as soon as one of them is visible, so the
        // answers are collected with "or" over all rows of the group.
        if (e.spalte == SpalteZusatzgruppe && e.seite == 2)
            zusatz = zusatz || sichtbar;
        ergebnis.emplace_back(e.name, sichtbar);
        if (e.beschriftung)
            ergebnis.emplace_back(e.beschriftung, sichtbar);
        // Companions follow their control, conditions included: with the purchase date hidden, its
        // "..." button goes too.
        for (const Beisteuerelement& b : kBei)
            if (std::string_view(b.zu) == e.name)
                ergebnis.emplace_back(b.name, sichtbar);
    }
    // Comes after the loop because the answer is known only when every extra field has been seen.
    // The box has no row of its own in kFelder.
    ergebnis.emplace_back("EingabeZusatzBox", zusatz);
    return ergebnis;
}

int Nummernbreite(bool mitPraefix, bool mitSuffix)
{
    // Prefix and suffix each take 32 from the number field: 153 with neither, 121 with one of them
    // and 89 with both. The three parts therefore fill the same line in every case.
    return (mitPraefix ? 89 : 121) + (mitSuffix ? 0 : 32);
}

int TypListeZu(std::int32_t art)
{
    // Tests single bits, so art may carry others besides. A kind that matches no row, 0 included,
    // gets the accessories list.
    for (const Typwahl& t : kTyplisten)
        if (art & t.bit)
            return t.liste;
    return liArtenZubehoer;
}

int OverlayListenindex(const Eingabefeld& e, const Listenumfeld& u)
{
    // The placeholders are compared first, since they stand for a choice that depends on the
    // settings and are not list numbers themselves. The result -1 means that the field offers no
    // list.
    switch (e.liste) {
    case KeineListe: return -1;
    case ListeTyp: return u.typListe;
    case ListeTender: return u.pantograph ? liStromabnehmer : liTenderarten;
    case ListeBahnen: return u.bahnenEuropa ? liBahnenEuropa : liBahnenAmerika;
    default: break;
    }
    // Undoes the packing in kFelder: a row with ListeSpur - int(slBirnen) gives slBirnen back
    // here, and the current gauge then selects the actual list. The comparison includes equality
    // so that a list numbered 0 works too. It relies on real list numbers being greater than
    // ListeSpur.
    if (e.liste <= ListeSpur)
        return SpurweitenListenindex(u.spurweitenindex, ListeSpur - e.liste);
    // What is left is a fixed list such as liFarben, whose number is already the index.
    return e.liste;
}
