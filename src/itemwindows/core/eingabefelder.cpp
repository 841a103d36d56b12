#include "itemwindows/core/eingabefelder.h"

#include "model/feldcodes.h"
#include "subsidiary/hilfsdb.h"

#include <algorithm>

namespace {
using F = Feldart;
using S = Steuerart;
using B = Bedingung;

// Shorthands for the table rows.
constexpr Eingabefeld text(const char* name, int seite, int spalte, int zeile, int hilfe, int schalter,
                           AnsiString TDaten::*m, const char* label, const char* caption, int liste = KeineListe,
                           Feldart art = F::Text, Bedingung b = B::Keine)
{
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
    e.textfeld = m;
    return e;
}
constexpr Eingabefeld combo(Eingabefeld e)
{
    e.steuer = S::Combo;
    return e;
}
constexpr Eingabefeld zahl(const char* name, Feldart art, int seite, int spalte, int zeile, int hilfe, int schalter,
                           double TDaten::*m, const char* label, const char* caption)
{
    Eingabefeld e = text(name, seite, spalte, zeile, hilfe, schalter, nullptr, label, caption, KeineListe, art);
    e.zahl = m;
    return e;
}
constexpr Eingabefeld ganz(const char* name, Feldart art, int seite, int spalte, int zeile, int hilfe, int schalter,
                           std::int32_t TDaten::*m, const char* label, const char* caption)
{
    Eingabefeld e = text(name, seite, spalte, zeile, hilfe, schalter, nullptr, label, caption, KeineListe, art);
    e.ganzzahl = m;
    return e;
}
constexpr Eingabefeld flag(const char* name, int seite, int spalte, int zeile, int hilfe, int schalter,
                           std::uint8_t TDaten::*m, const char* caption)
{
    Eingabefeld e = text(name, seite, spalte, zeile, hilfe, schalter, nullptr, nullptr, caption, KeineListe, F::Flag);
    e.steuer = S::Check;
    e.flag = m;
    return e;
}
constexpr Eingabefeld zusatz(int n, AnsiString TDaten::*m, const char* name, const char* label, const char* caption)
{
    return text(name, 2, SpalteZusatzgruppe, n - 1, 1219, fsZusatz1 + n - 1, m, label, caption);
}
constexpr Eingabefeld teil(int n, int schalter, AnsiString TDaten::*m, const char* name, const char* label,
                           const char* caption, int liste = KeineListe, Bedingung b = B::Keine)
{
    return text(name, 3, n / 13, n % 13, 1301 + n, schalter, m, label, caption, liste, F::Text, b);
}

constexpr Eingabefeld kategoriewahl()
{
    Eingabefeld e = text("Kategoriewahl", 1, 0, 0, 1101, -1, nullptr, "KategorieWahlText", "Kategorie:", KeineListe,
                         F::Kategorie);
    e.steuer = S::Kategoriewahl;
    return e;
}
constexpr Eingabefeld zustand()
{
    Eingabefeld e = ganz("EingabeZustandbox", F::Zustand, 2, 1, 0, 1211, fsModellzustand, &TDaten::Modellzustand,
                         nullptr, "&Zustand des Modells");
    e.steuer = S::Zustandsgruppe;
    return e;
}

const Eingabefeld kFelder[] = {
    // General page, left column first in the design's tab order.
    kategoriewahl(),
    text("EingabeInventarnummer", 1, 0, 1, 1102, fsInventarnummer, &TDaten::Inventarnummer, "EingabeInventarnummerT",
         "Inventarnummer:"),
    combo(text("EingabeFirma", 1, 0, 2, 1103, fsFirma, &TDaten::Firma, "EingabeFirmaText", "Hersteller:", KeineListe,
               F::Getrimmt)),
    combo(text("EingabeFirmaLang", 1, 0, 2, 1104, fsFirma, nullptr, nullptr, nullptr, KeineListe, F::Keins)),
    text("EingabeNummerPraefix", 1, 0, 3, 1105, fsNummerPraefix, &TDaten::NummerPraefix, nullptr, nullptr, KeineListe,
         F::Getrimmt, B::MitNummer),
    text("EingabeNummer", 1, 0, 3, 1106, fsNummer, &TDaten::Nummer, "EingabeNummerText", "Artikelnummer:", KeineListe,
         F::Getrimmt),
    text("EingabeNummerSuffix", 1, 0, 3, 1107, fsNummerSuffix, &TDaten::NummerSuffix, nullptr, nullptr, KeineListe,
         F::Getrimmt, B::MitNummer),
    flag("EingabeKinematik", 1, 1, 6, 1108, fsKinematik, &TDaten::Kinematik, "Kinematik"),
    text("EingabeKoll", 1, 0, 4, 1109, fsKollnummer, &TDaten::Kollnummer, "EingabeKollText",
         "Katalognummer:", KeineListe, F::Text, B::Sammlerkatalog),
    ganz("EingabeStueck", F::Stueck, 1, 0, 5, 1110, fsStueck, &TDaten::Stueck, "EingabeStueckText", "Stückzahl:"),
    combo(text("EingabeHaendler", 1, 0, 6, 1111, fsHaendler, &TDaten::Haendler, "EingabeHaendlerText", "Händler:")),
    combo(text("EingabeBahngesell", 1, 0, 7, 1112, fsBahngesell, &TDaten::Bahngesell, "EingabeBahngesellText",
               "Bahngesellschaft:")),
    combo(text("EingabeRazuGesellLang", 1, 0, 7, 1112, fsBahngesell, nullptr, nullptr, nullptr, KeineListe, F::Keins)),
    text("EingabeBaureihe", 1, 0, 8, 1113, fsBaureihe, &TDaten::Baureihe, "EingabeBaureiheText", "Baureihe:"),
    text("EingabeBetriebsnr", 1, 0, 9, 1114, fsBetriebsnr, &TDaten::Betriebsnr, "EingabeBetriebsnrText",
         "Betriebsnummer:"),
    text("EingabeBeschreibung", 1, 0, 10, 1115, fsKurztext, &TDaten::Kurztext, "EingabeBeschreibungText",
         "Kurzbeschreibung:"),
    text("EingabeType", 1, 0, 11, 1116, fsArt, &TDaten::Art, "EingabeTypeText", "Art:", ListeTyp),
    text("EingabeTendertyp", 1, 0, 12, 1117, fsTendertyp, &TDaten::Tendertyp, "EingabeTendertypText",
         "Tender:", ListeTender, F::Tender, B::Tender),
    text("EingabeFarbe", 1, 0, 13, 1118, fsFarbgebung, &TDaten::Farbgebung, "EingabeFarbeText",
         "Farbgebung:", liFarben),
    zahl("EingabePreis", F::Geld, 1, 1, 0, 1119, fsKatalogwert, &TDaten::Katalogwert, "EingabePreisText",
         "Katalogpreis:"),
    zahl("EingabeSchaetzwert", F::Geld, 1, 1, 1, 1120, fsSchaetzwert, &TDaten::Schaetzwert, "EingabeSchaetzwertText",
         "Schätzwert:"),
    zahl("EingabeKaufpreis", F::Geld, 1, 1, 2, 1121, fsKaufpreis, &TDaten::Kaufpreis, "EingabeKaufpreisText",
         "Kaufpreis:"),
    zahl("EingabeDatum", F::Datum, 1, 1, 3, 1122, fsKaufdatum, &TDaten::Kaufdatum, "EingabeDatumText", "Kaufdatum:"),
    zahl("EingabeWartung", F::Datum, 1, 1, 4, 1123, fsWartung, &TDaten::Wartung, "EingabeWartungText",
         "Letzte Wartung:"),
    text("EingabeModellart", 1, 1, 5, 1124, fsModellart, &TDaten::Modellart, "EingabeModellartT",
         "Modellart:", liModellarten),
    flag("EingabeLieferbar", 1, 1, 6, 1125, fsLieferbarkeit, &TDaten::Lieferbarkeit, "Lieferbar"),
    text("EingabeLieferbarAb", 1, 1, 7, 1126, fsLieferbarAb, &TDaten::LieferbarAb, "EingabeLieferbarabText",
         "Lieferbar seit:", KeineListe, F::Text, B::LieferbarAb),
    text("EingabeLieferbarBis", 1, 1, 8, 1127, fsLieferbarBis, &TDaten::LieferbarBis, "EingabeLieferbarBisText",
         "Lieferbar bis:", KeineListe, F::Text, B::LieferbarBis),
    text("EingabeKatalogJahr", 1, 1, 9, 1128, fsKatalogjahr, &TDaten::Katalogjahr, "EingabeKatalogjahrT",
         "Katalogjahr:"),
    text("EingabeKatalogseite", 1, 1, 10, 1129, fsKatalogseite, &TDaten::Katalogseite, "EingabeKatalogseiteT",
         "Katalogseite:"),
    text("EingabeAchsfolge", 1, 1, 11, 1130, fsAchsfolge, &TDaten::Achsfolge, "EingabeAchsfolgeText",
         "Achsfolge:", liAchsfolgen),
    text("EingabeAchsfolgeTender", 1, 1, 12, 1131, fsAchsfolgeTender, &TDaten::AchsfolgeTender,
         "EingabeAchsfolgeTenderT", "Achsfolge Tender:", liAchsfolgenTender),
    zahl("EingabeLaenge", F::Laenge, 1, 1, 13, 1132, fsLaenge, &TDaten::Laenge, "EingabeLaengeText",
         "Länge über Puffer:"),
    zahl("EingabeBreite", F::Laenge, 1, 1, 14, 1133, fsBreite, &TDaten::Breite, "EingabeBreiteT", "Breite:"),
    zahl("EingabeHoehe", F::Laenge, 1, 1, 15, 1134, fsHoehe, &TDaten::Hoehe, "EingabeHoeheT", "Höhe:"),
    zahl("EingabeGewicht", F::Gewicht, 1, 1, 16, 1135, fsGewicht, &TDaten::Gewicht, "EingabeGewichtText", "Gewicht:"),
    text("EingabeEpoche", 1, 0, 14, 1136, fsEpoche, &TDaten::Epoche, "EingabeEpocheText", "Epoche:", liEpochen),
    text("EingabeZugnummer", 1, 0, 15, 1137, fsZugnummer, &TDaten::Zugnummer, "EingabezugnummerText", "Zugnummer:"),
    text("EingabeAufbewahrungsort", 1, 0, 16, 1138, fsAufbewahrungsort, &TDaten::Aufbewahrungsort,
         "EingabeAufbewahrungsortText", "Aufbewahrungsort:", liAufbewahrungsorte),
    text("EingabeDigitaladresse", 1, 1, 17, 1139, fsDigitaladresse, &TDaten::Digitaladresse,
         "EingabeDigitaladresseText", "Digitaladresse:", KeineListe, F::Getrimmt),
    text("EingabeDigitalschnittstelle", 1, 1, 18, 1140, fsDigitalschnittstelle, &TDaten::Digitalschnittstelle,
         "EingabeDigitalschnittstelleText", "Schnittstelle:", liSchnittstellen),
    text("EingabeBild1", 1, 0, 17, 1141, fsBild1, &TDaten::Bild1, "EingabeBild1Text", "Bild 1:"),
    text("EingabeBild2", 1, 0, 18, 1143, fsBild2, &TDaten::Bild2, "EingabeBild2Text", "Bild 2:"),

    // Further page.
    flag("EingabeOriginalverpackung", 2, 0, 0, 1201, fsOriginalverpackung, &TDaten::Originalverpackung,
         "Originalverpackung"),
    flag("EingabeAlterung", 2, 0, 1, 1202, fsGealtert, &TDaten::Gealtert, "Gealtert (patiniert)"),
    flag("EingabeIstRauchgenerator", 2, 0, 2, 1203, fsIstRauchgenerator, &TDaten::IstRauchgenerator, "Rauchgenerator"),
    flag("EingabeIBVorhanden", 2, 0, 3, 1204, fsIstIB, &TDaten::IstIB, "Innenbeleuchtung"),
    flag("EingabeSBVorhanden", 2, 0, 4, 1205, fsIstSB, &TDaten::IstSB, "Schlussbeleuchtung"),
    ganz("EingabeAnzHaftreifen", F::Haftreifen, 2, 0, 5, 1206, fsAnzahlHaftreifen, &TDaten::AnzahlHaftreifen,
         "EingabeAnzHaftreifenT", "Anzahl Haftreifen:"),
    text("EingabeKupplungsart", 2, 0, 6, 1207, fsKupplungsart, &TDaten::Kupplungsart, "EingabeKupplungsartT",
         "Kupplungsart:", liKupplungsarten),
    text("EingabeSeriennummer", 2, 0, 7, 1208, fsSeriennummer, &TDaten::Seriennummer, "EingabeSeriennummerText",
         "Seriennummer:"),
    ganz("EingabeAuflage", F::Auflage, 2, 0, 8, 1209, fsAuflage, &TDaten::Auflage, "EingabeAuflageT", "Auflage:"),
    text("EingabeVerbesserung", 2, 0, 9, 1210, fsVerbesserungen, &TDaten::Verbesserungen, "EingabeVerbesserungT",
         "Verbesserungen:", liVerbesserungen),
    zustand(),
    text("EingabeWappen", 2, 0, 10, 1212, fsWappen, &TDaten::Wappen, "EingabeWappenText", "Wappen:"),
    text("EingabeName", 2, 0, 11, 1213, fsModellname, &TDaten::Modellname, "EingabeNameText", "Name:"),
    text("EingabeBahngesellschaft_Ur", 2, 0, 12, 1214, fsBahngesell_Ur, &TDaten::Bahngesell_Ur,
         "EingabeBahngesellschaft_UrT", "Ursprüngliche Bahn:", ListeBahnen),
    text("EingabeBetriebsnummer_Ur", 2, 0, 13, 1215, fsBetriebsnr_Ur, &TDaten::Betriebsnr_Ur,
         "EingabeBetriebsnummer_UrT", "Urspr. Betriebsnummer:"),
    text("EingabeLichtwechsel", 2, 0, 14, 1216, fsLichtwechsel, &TDaten::Lichtwechsel, "EingabeLichtwechselText",
         "Lichtwechsel:", liLichtwechsel),
    text("EingabeSignalbegriffe", 2, 0, 15, 1217, fsSignalbegriffe, &TDaten::Signalbegriffe, "EingabeSignalbegriffeT",
         "Signalbegriffe:", liSignalbegriffe),
    text("EingabeVorsignalbegriffe", 2, 0, 16, 1218, fsVorsignalbegriffe, &TDaten::Vorsignalbegriffe,
         "EingabeVorsignalbegriffeT", "Vorsignalbegriffe:", liVorsignalbegriffe),
    zusatz(1, &TDaten::Zusatz1, "EingabeZusatz1", "EingabeZusatz1Text", "Zusatzfeld 1:"),
    zusatz(2, &TDaten::Zusatz2, "EingabeZusatz2", "EingabeZusatz2Text", "Zusatzfeld 2:"),
    zusatz(3, &TDaten::Zusatz3, "EingabeZusatz3", "EingabeZusatz3Text", "Zusatzfeld 3:"),
    zusatz(4, &TDaten::Zusatz4, "EingabeZusatz4", "EingabeZusatz4Text", "Zusatzfeld 4:"),
    zusatz(5, &TDaten::Zusatz5, "EingabeZusatz5", "EingabeZusatz5Text", "Zusatzfeld 5:"),
    zusatz(6, &TDaten::Zusatz6, "EingabeZusatz6", "EingabeZusatz6Text", "Zusatzfeld 6:"),
    zusatz(7, &TDaten::Zusatz7, "EingabeZusatz7", "EingabeZusatz7Text", "Zusatzfeld 7:"),
    zusatz(8, &TDaten::Zusatz8, "EingabeZusatz8", "EingabeZusatz8Text", "Zusatzfeld 8:"),
    zusatz(9, &TDaten::Zusatz9, "EingabeZusatz9", "EingabeZusatz9Text", "Zusatzfeld 9:"),
    zusatz(10, &TDaten::Zusatz10, "EingabeZusatz10", "EingabeZusatz10Text", "Zusatzfeld 10:"),
    zusatz(11, &TDaten::Zusatz11, "EingabeZusatz11", "EingabeZusatz11Text", "Zusatzfeld 11:"),

    // Spare-part page: two columns of thirteen.
    teil(0, fsInnenbeleuchtung, &TDaten::Innenbeleuchtung, "EingabeIB", "EingabeIBText",
         "Innenbeleuchtung:", ListeSpur - int(slInnenbeleuchtung)),
    teil(1, fsErsatzIB, &TDaten::ErsatzIB, "EingabeIBErs", "EingabeIBErsText",
         "Ersatzbirne Innenbel.:", ListeSpur - int(slBirnen)),
    teil(2, fsSchlussbeleuchtung, &TDaten::Schlussbeleuchtung, "EingabeSB", "EingabeSBText",
         "Schlussbeleuchtung:", ListeSpur - int(slSchlussbeleuchtung)),
    teil(3, fsErsatzSB, &TDaten::ErsatzSB, "EingabeSBErs", "EingabeSBErsText",
         "Ersatzbirne Schlussbel.:", ListeSpur - int(slBirnen)),
    teil(4, fsMittelschleifer, &TDaten::Mittelschleifer, "EingabeMittelschleifer", "EingabeMittelschleiferText",
         "Mittelschleifer:", ListeSpur - int(slMittelschleifer), B::Mittelleiter),
    teil(5, fsErsatzmotor, &TDaten::Ersatzmotor, "EingabeMotor", "EingabeMotorText", "Motor:"),
    teil(6, fsHaftreifen, &TDaten::Haftreifen, "EingabeHaftreifen", "EingabeHaftreifenText", "Haftreifen:"),
    teil(7, fsKohle, &TDaten::Kohle, "EingabeKohle", "EingabeKohleText", "Kohlebürsten:"),
    teil(8, fsKupplung, &TDaten::Kupplung, "EingabeKupplung", "EingabeKupplungText",
         "Kupplung:", ListeSpur - int(slKupplungen)),
    teil(9, fsDigitaldecoder, &TDaten::Digitaldecoder, "EingabeDecoder", "EingabeDecoder2Text", "Decoder:", liDecoder),
    teil(10, fsPlatine, &TDaten::Platine, "EingabePlatine", "EingabePlatineText", "Platine:"),
    teil(11, fsGehaeuse, &TDaten::Gehaeuse, "EingabeGehaeuse", "EingabeGehaeuseText", "Gehäuse:"),
    teil(12, fsFahrgestell, &TDaten::Fahrgestell, "EingabeFahrgestell", "EingabeFahrgestellText", "Fahrgestell:"),
    teil(13, fsBodenplatte, &TDaten::Bodenplatte, "EingabeBodenplatte", "EingabeBodenplatteText", "Bodenplatte:"),
    teil(14, fsGewichte, &TDaten::Gewichte, "EingabeGewichte", "EingabeGewichteText", "Gewichte:"),
    teil(15, fsFenstereinsatz, &TDaten::Fenstereinsatz, "EingabeFenstereinsatz", "EingabeFenstereinsatzText",
         "Fenstereinsatz:"),
    teil(16, fsKardanwelle, &TDaten::Kardanwelle, "EingabeKardanwelle", "EingabeKardanwelleText", "Kardanwelle:"),
    teil(17, fsGetriebe, &TDaten::Getriebe, "EingabeGetriebe", "EingabeGetriebeText", "Getriebe:"),
    teil(18, fsSchneckensatz, &TDaten::Schneckensatz, "EingabeSchneckensatz", "EingabeSchneckensatzText",
         "Schneckensatz:"),
    teil(19, fsRadsatz, &TDaten::Radsatz, "EingabeRadsatz", "EingabeRadsatzText", "Radsatz:"),
    teil(20, fsRadsatzHaftreifen, &TDaten::RadsatzHaftreifen, "EingabeRadsatzHaftreifen",
         "EingabeRadsatzHaftreifenText", "Radsatz mit Haftreifen:"),
    teil(21, fsDrehgestell, &TDaten::Drehgestell, "EingabeDrehgestell", "EingabeDrehgestellText", "Drehgestell:"),
    teil(22, fsKupplungskammer, &TDaten::Kupplungskammer, "EingabeKupplungskammer", "EingabeKupplungskammerText",
         "Kupplungskammer:"),
    teil(23, fsStromabnehmer, &TDaten::Stromabnehmer, "EingabePantographen", "EingabePantographenText",
         "Stromabnehmer:"),
    teil(24, fsRauchgenerator, &TDaten::Rauchgenerator, "EingabeRauchgenerator", "EingabeRauchgeneratorText",
         "Rauchgenerator:"),
    teil(25, fsReedkontakt, &TDaten::Reedkontakt, "EingabeReedkontakt", "EingabeReedkontaktText", "Reedkontakt:"),
};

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

struct Typwahl {
    std::int32_t bit;
    int liste;
};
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
    for (const Eingabefeld& e : kFelder)
        if (name == e.name)
            return &e;
    return nullptr;
}

bool ZeigtPantograph(const TKategorie* kategorie)
{
    return kategorie && kategorie->Feldschalter[fsPantographentyp] != 0;
}

std::vector<std::pair<const char*, bool>> Sichtbarkeit(const TKategorie& k, const Layoutumfeld& u)
{
    auto an = [&](int schalter) { return k.Feldschalter[std::size_t(schalter)] != 0; };
    std::vector<std::pair<const char*, bool>> ergebnis;
    bool zusatz = false;
    for (const Eingabefeld& e : kFelder) {
        if (e.schalter < 0)
            continue;
        bool sichtbar = an(e.schalter);
        switch (e.bedingung) {
        case B::Keine: break;
        case B::MitNummer: sichtbar = sichtbar && an(fsNummer); break;
        case B::Sammlerkatalog: sichtbar = sichtbar && u.sammlerkatalog; break;
        case B::Mittelleiter: sichtbar = sichtbar && u.mittelleiter; break;
        case B::LieferbarAb: sichtbar = sichtbar && an(fsLieferbarkeit); break;
        case B::LieferbarBis: sichtbar = sichtbar && an(fsLieferbarkeit) && !u.lieferbarAngehakt; break;
        case B::Tender: sichtbar = sichtbar || an(fsPantographentyp); break;
        }
        if (e.spalte == SpalteZusatzgruppe && e.seite == 2)
            zusatz = zusatz || sichtbar;
        ergebnis.emplace_back(e.name, sichtbar);
        if (e.beschriftung)
            ergebnis.emplace_back(e.beschriftung, sichtbar);
        for (const Beisteuerelement& b : kBei)
            if (std::string_view(b.zu) == e.name)
                ergebnis.emplace_back(b.name, sichtbar);
    }
    ergebnis.emplace_back("EingabeZusatzBox", zusatz);
    return ergebnis;
}

int Nummernbreite(bool mitPraefix, bool mitSuffix)
{
    return (mitPraefix ? 89 : 121) + (mitSuffix ? 0 : 32);
}

int TypListeZu(std::int32_t art)
{
    for (const Typwahl& t : kTyplisten)
        if (art & t.bit)
            return t.liste;
    return liArtenZubehoer;
}

int OverlayListenindex(const Eingabefeld& e, const Listenumfeld& u)
{
    switch (e.liste) {
    case KeineListe: return -1;
    case ListeTyp: return u.typListe;
    case ListeTender: return u.pantograph ? liStromabnehmer : liTenderarten;
    case ListeBahnen: return u.bahnenEuropa ? liBahnenEuropa : liBahnenAmerika;
    default: break;
    }
    if (e.liste <= ListeSpur)
        return SpurweitenListenindex(u.spurweitenindex, ListeSpur - e.liste);
    return e.liste;
}
