// The entry window's control table: visibility by category, lists, widths.
#include "itemwindows/core/eingabefelder.h"
#include "model/feldcodes.h"
#include "subsidiary/hilfsdb.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>

namespace {
// Checks the tables that describe the entry window's controls, and the functions that work out
// from them what is visible, how wide the number edit is and which list lies over a control. No
// window is opened: the tests pass in a category's switches, a Layoutumfeld or a Listenumfeld and
// compare plain results. The visibility tests start from a category with its switches all on or
// all off, change a few, and look names up in the map built here from the pairs of Sichtbarkeit. A
// name missing from those pairs reads as false, so a check for true also proves that the name is
// listed.
std::map<std::string, bool> sichtbar(const TKategorie& k, Layoutumfeld u = {})
{
    std::map<std::string, bool> m;
    for (const auto& [name, an] : Sichtbarkeit(k, u))
        m[name] = an;
    return m;
}
// Starting point for the tests that turn single switches off: whatever is hidden then is hidden by
// that one switch or by the Layoutumfeld, not by another switch that happened to be off.
TKategorie alleAn()
{
    TKategorie k;
    k.Feldschalter.fill(1);
    return k;
}
}

// Rules that hold for every row of the table. Controls and their labels share one set of names, so
// a label may not carry the name of a control either.
TEST(Eingabefelder, TabelleIstStimmig)
{
    std::set<std::string> namen;
    int overlays = 0;
    for (const Eingabefeld& e : Eingabefelder()) {
        EXPECT_TRUE(namen.insert(e.name).second) << "twice: " << e.name;
        // Counts the member pointers that are set. A row edits exactly one member, whatever its
        // type; only the kinds Keins and Kategorie have none. A new row with two pointers, or with
        // none and another kind, fails here.
        const int member = (e.textfeld != nullptr) + (e.ganzzahl != nullptr) + (e.zahl != nullptr)
            + (e.flag != nullptr);
        const bool ohne = e.art == Feldart::Keins || e.art == Feldart::Kategorie;
        EXPECT_EQ(member, ohne ? 0 : 1) << e.name;
        EXPECT_GE(e.seite, 1);
        EXPECT_LE(e.seite, 3);
        // A lookup list can only lie over a plain edit, so a row that names a list must have
        // Steuerart::Edit.
        if (e.liste != KeineListe) {
            ++overlays;
            EXPECT_EQ(e.steuer, Steuerart::Edit) << e.name;
        }
        if (e.beschriftung) {
            EXPECT_TRUE(namen.insert(e.beschriftung).second) << "label twice: " << e.beschriftung;
        }
    }
    // The same 22 controls appear with their list numbers in OverlaylistenNachSpurUndEinstellung
    // below. Giving another control a list means changing this number and adding a case there.
    EXPECT_EQ(overlays, 22);
    // The extra elements and the yes/no fields refer to controls by name. A control renamed in the
    // table but not in these lists would no longer be found.
    for (const Beisteuerelement& b : Beisteuerelemente())
        EXPECT_NE(EingabefeldZu(b.zu), nullptr) << b.name;
    for (const char* n : JaNeinFelder)
        ASSERT_NE(EingabefeldZu(n), nullptr) << n;
    // The help contexts the design gives some of them.
    EXPECT_EQ(EingabefeldZu("EingabeStueck")->hilfe, 1110);
    EXPECT_EQ(EingabefeldZu("EingabeReedkontakt")->hilfe, 1326);
    EXPECT_EQ(EingabefeldZu("EingabeZusatz7")->hilfe, 1219);
    EXPECT_EQ(EingabefeldZu("EingabeAuflage")->hilfe, 1209);
}

TEST(Eingabefelder, ControlsEditTheMembersAndFollowTheSwitchesTheyAlwaysDid)
{
    // Each control, in tab order, with the switch that shows it and the
    // member it edits, as the window's own table named them before the
    // field table gave them.
    struct Soll {
        const char* name;
        // One of the fs codes, or -1 for a control that hangs on no switch, as Kategoriewahl does.
        // Two controls may share a switch: EingabeFirma and EingabeFirmaLang both follow fsFirma.
        int schalter;
        const char* mitglied;  // nullptr: edits no member
    };
    // The order counts, because the rows are compared by position: a control moved in the window's
    // table has to move here too. Control and member names often differ, so do not derive one from
    // the other: EingabePreis edits Katalogwert, EingabeMotor edits Ersatzmotor, and EingabeIB
    // edits Innenbeleuchtung while EingabeIBVorhanden edits IstIB.
    const Soll soll[] = {
        {"Kategoriewahl", -1, nullptr},
        {"EingabeInventarnummer", fsInventarnummer, "Inventarnummer"},
        {"EingabeFirma", fsFirma, "Firma"},
        {"EingabeFirmaLang", fsFirma, nullptr},
        {"EingabeNummerPraefix", fsNummerPraefix, "NummerPraefix"},
        {"EingabeNummer", fsNummer, "Nummer"},
        {"EingabeNummerSuffix", fsNummerSuffix, "NummerSuffix"},
        {"EingabeKinematik", fsKinematik, "Kinematik"},
        {"EingabeKoll", fsKollnummer, "Kollnummer"},
        {"EingabeStueck", fsStueck, "Stueck"},
        {"EingabeHaendler", fsHaendler, "Haendler"},
        {"EingabeBahngesell", fsBahngesell, "Bahngesell"},
        {"EingabeRazuGesellLang", fsBahngesell, nullptr},
        {"EingabeBaureihe", fsBaureihe, "Baureihe"},
        {"EingabeBetriebsnr", fsBetriebsnr, "Betriebsnr"},
        {"EingabeBeschreibung", fsKurztext, "Kurztext"},
        {"EingabeType", fsArt, "Art"},
        {"EingabeTendertyp", fsTendertyp, "Tendertyp"},
        {"EingabeFarbe", fsFarbgebung, "Farbgebung"},
        {"EingabePreis", fsKatalogwert, "Katalogwert"},
        {"EingabeSchaetzwert", fsSchaetzwert, "Schaetzwert"},
        {"EingabeKaufpreis", fsKaufpreis, "Kaufpreis"},
        {"EingabeDatum", fsKaufdatum, "Kaufdatum"},
        {"EingabeWartung", fsWartung, "Wartung"},
        {"EingabeModellart", fsModellart, "Modellart"},
        {"EingabeLieferbar", fsLieferbarkeit, "Lieferbarkeit"},
        {"EingabeLieferbarAb", fsLieferbarAb, "LieferbarAb"},
        {"EingabeLieferbarBis", fsLieferbarBis, "LieferbarBis"},
        {"EingabeKatalogJahr", fsKatalogjahr, "Katalogjahr"},
        {"EingabeKatalogseite", fsKatalogseite, "Katalogseite"},
        {"EingabeAchsfolge", fsAchsfolge, "Achsfolge"},
        {"EingabeAchsfolgeTender", fsAchsfolgeTender, "AchsfolgeTender"},
        {"EingabeLaenge", fsLaenge, "Laenge"},
        {"EingabeBreite", fsBreite, "Breite"},
        {"EingabeHoehe", fsHoehe, "Hoehe"},
        {"EingabeGewicht", fsGewicht, "Gewicht"},
        {"EingabeEpoche", fsEpoche, "Epoche"},
        {"EingabeZugnummer", fsZugnummer, "Zugnummer"},
        {"EingabeAufbewahrungsort", fsAufbewahrungsort, "Aufbewahrungsort"},
        {"EingabeDigitaladresse", fsDigitaladresse, "Digitaladresse"},
        {"EingabeDigitalschnittstelle", fsDigitalschnittstelle, "Digitalschnittstelle"},
        {"EingabeBild1", fsBild1, "Bild1"},
        {"EingabeBild2", fsBild2, "Bild2"},
        {"EingabeOriginalverpackung", fsOriginalverpackung, "Originalverpackung"},
        {"EingabeAlterung", fsGealtert, "Gealtert"},
        {"EingabeIstRauchgenerator", fsIstRauchgenerator, "IstRauchgenerator"},
        {"EingabeIBVorhanden", fsIstIB, "IstIB"},
        {"EingabeSBVorhanden", fsIstSB, "IstSB"},
        {"EingabeAnzHaftreifen", fsAnzahlHaftreifen, "AnzahlHaftreifen"},
        {"EingabeKupplungsart", fsKupplungsart, "Kupplungsart"},
        {"EingabeSeriennummer", fsSeriennummer, "Seriennummer"},
        {"EingabeAuflage", fsAuflage, "Auflage"},
        {"EingabeVerbesserung", fsVerbesserungen, "Verbesserungen"},
        {"EingabeZustandbox", fsModellzustand, "Modellzustand"},
        {"EingabeWappen", fsWappen, "Wappen"},
        {"EingabeName", fsModellname, "Modellname"},
        {"EingabeBahngesellschaft_Ur", fsBahngesell_Ur, "Bahngesell_Ur"},
        {"EingabeBetriebsnummer_Ur", fsBetriebsnr_Ur, "Betriebsnr_Ur"},
        {"EingabeLichtwechsel", fsLichtwechsel, "Lichtwechsel"},
        {"EingabeSignalbegriffe", fsSignalbegriffe, "Signalbegriffe"},
        {"EingabeVorsignalbegriffe", fsVorsignalbegriffe, "Vorsignalbegriffe"},
        {"EingabeZusatz1", fsZusatz1, "Zusatz1"},
        {"EingabeZusatz2", fsZusatz2, "Zusatz2"},
        {"EingabeZusatz3", fsZusatz3, "Zusatz3"},
        {"EingabeZusatz4", fsZusatz4, "Zusatz4"},
        {"EingabeZusatz5", fsZusatz5, "Zusatz5"},
        {"EingabeZusatz6", fsZusatz6, "Zusatz6"},
        {"EingabeZusatz7", fsZusatz7, "Zusatz7"},
        {"EingabeZusatz8", fsZusatz8, "Zusatz8"},
        {"EingabeZusatz9", fsZusatz9, "Zusatz9"},
        {"EingabeZusatz10", fsZusatz10, "Zusatz10"},
        {"EingabeZusatz11", fsZusatz11, "Zusatz11"},
        {"EingabeIB", fsInnenbeleuchtung, "Innenbeleuchtung"},
        {"EingabeIBErs", fsErsatzIB, "ErsatzIB"},
        {"EingabeSB", fsSchlussbeleuchtung, "Schlussbeleuchtung"},
        {"EingabeSBErs", fsErsatzSB, "ErsatzSB"},
        {"EingabeMittelschleifer", fsMittelschleifer, "Mittelschleifer"},
        {"EingabeMotor", fsErsatzmotor, "Ersatzmotor"},
        {"EingabeHaftreifen", fsHaftreifen, "Haftreifen"},
        {"EingabeKohle", fsKohle, "Kohle"},
        {"EingabeKupplung", fsKupplung, "Kupplung"},
        {"EingabeDecoder", fsDigitaldecoder, "Digitaldecoder"},
        {"EingabePlatine", fsPlatine, "Platine"},
        {"EingabeGehaeuse", fsGehaeuse, "Gehaeuse"},
        {"EingabeFahrgestell", fsFahrgestell, "Fahrgestell"},
        {"EingabeBodenplatte", fsBodenplatte, "Bodenplatte"},
        {"EingabeGewichte", fsGewichte, "Gewichte"},
        {"EingabeFenstereinsatz", fsFenstereinsatz, "Fenstereinsatz"},
        {"EingabeKardanwelle", fsKardanwelle, "Kardanwelle"},
        {"EingabeGetriebe", fsGetriebe, "Getriebe"},
        {"EingabeSchneckensatz", fsSchneckensatz, "Schneckensatz"},
        {"EingabeRadsatz", fsRadsatz, "Radsatz"},
        {"EingabeRadsatzHaftreifen", fsRadsatzHaftreifen, "RadsatzHaftreifen"},
        {"EingabeDrehgestell", fsDrehgestell, "Drehgestell"},
        {"EingabeKupplungskammer", fsKupplungskammer, "Kupplungskammer"},
        {"EingabePantographen", fsStromabnehmer, "Stromabnehmer"},
        {"EingabeRauchgenerator", fsRauchgenerator, "Rauchgenerator"},
        {"EingabeReedkontakt", fsReedkontakt, "Reedkontakt"},
    };
    const std::span<const Eingabefeld> felder = Eingabefelder();
    // Must stop the test when the sizes differ, since the loop uses the same index for both tables
    // and would read past the end of soll.
    ASSERT_EQ(felder.size(), std::size(soll));
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const Eingabefeld& e = felder[i];
        EXPECT_STREQ(e.name, soll[i].name) << i;
        EXPECT_EQ(e.schalter, soll[i].schalter) << e.name;
        // The member, found by the field that has it.
        const FeldInfo* feld = nullptr;
        // Searches backwards from the member pointer to the field that owns it. The test for a set
        // pointer before each comparison is needed: a null pointer in the row would equal the null
        // pointer of any field of another type, and the wrong field would be found.
        for (const FeldInfo& f : Feldcodes())
            if ((e.textfeld && f.text == e.textfeld) || (e.ganzzahl && f.ganzzahl == e.ganzzahl)
                || (e.zahl && f.zahl == e.zahl) || (e.flag && f.flag == e.flag))
                feld = &f;
        // A dash stands for no member on both sides, because a std::string must not be built from
        // a null pointer and the two sides have to compare equal when both have none.
        EXPECT_EQ(feld ? std::string(feld->name) : std::string("-"),
                  soll[i].mitglied ? std::string(soll[i].mitglied) : std::string("-"))
            << e.name;
    }
}

TEST(Eingabefelder, JedesMitgliedGenauEinmal)
{
    // Every text, number and flag of an item that the window edits: no two
    // controls write the same member (the tender field picks its member).
    std::set<const void*> gesehen;
    TDaten d;
    for (const Eingabefeld& e : Eingabefelder()) {
        // Member pointers of different types cannot go into one set. Applied to the same object d
        // they become plain addresses, and two rows that edit the same member give the same
        // address. All rows must use this one object, or equal members would look different.
        const void* p = e.textfeld ? static_cast<const void*>(&(d.*e.textfeld))
            : e.ganzzahl           ? static_cast<const void*>(&(d.*e.ganzzahl))
            : e.zahl               ? static_cast<const void*>(&(d.*e.zahl))
            : e.flag               ? static_cast<const void*>(&(d.*e.flag))
                                   : nullptr;
        // Rows without a member are left out; otherwise the second null pointer would be reported
        // as a duplicate.
        if (p) {
            EXPECT_TRUE(gesehen.insert(p).second) << e.name;
        }
    }
    // This agrees with the table in the test above: 98 rows, of which Kategoriewahl,
    // EingabeFirmaLang and EingabeRazuGesellLang edit nothing, leaves 95.
    EXPECT_EQ(gesehen.size(), 95u);  // 96 switches less the pantograph type
}

TEST(Eingabefelder, NummerMitPraefixUndSuffix)
{
    TKategorie k = alleAn();
    // The number's switch rules over its neighbours: prefix and suffix disappear with it although
    // their own switches are still on. Once the number is back, each follows its own switch again.
    k.Feldschalter[fsNummer] = 0;
    auto m = sichtbar(k);
    EXPECT_FALSE(m["EingabeNummer"]);
    EXPECT_FALSE(m["EingabeNummerText"]);
    EXPECT_FALSE(m["EingabeNummerPraefix"]);
    EXPECT_FALSE(m["EingabeNummerSuffix"]);
    k.Feldschalter[fsNummer] = 1;
    k.Feldschalter[fsNummerSuffix] = 0;
    m = sichtbar(k);
    EXPECT_TRUE(m["EingabeNummerPraefix"]);
    EXPECT_FALSE(m["EingabeNummerSuffix"]);

    // The arguments tell whether prefix and suffix are shown. Alone the number edit is 153 wide,
    // and each neighbour takes 32 from it: 153 - 32 = 121 with one of them, 121 - 32 = 89 with
    // both.
    EXPECT_EQ(Nummernbreite(true, true), 89);
    EXPECT_EQ(Nummernbreite(false, true), 121);
    EXPECT_EQ(Nummernbreite(true, false), 121);
    EXPECT_EQ(Nummernbreite(false, false), 153);
}

TEST(Eingabefelder, DokumentschalterUndLieferbarkeit)
{
    const TKategorie k = alleAn();
    struct Fall {
        Layoutumfeld u;
        // The expected visibility of three controls, each checked together with its label. The
        // category has every switch on, so the differences come from the Layoutumfeld alone. The
        // second flag decides about EingabeKoll. The first and third are set together in these
        // cases; they show EingabeMittelschleifer and hide EingabeLieferbarBis.
        bool koll, mittelschleifer, bis;
    } faelle[] = {
        {{true, true, true}, true, true, false},
        {{false, true, false}, true, false, true},
        {{true, false, true}, false, true, false},
    };
    for (const Fall& f : faelle) {
        auto m = sichtbar(k, f.u);
        EXPECT_EQ(m["EingabeKoll"], f.koll);
        EXPECT_EQ(m["EingabeKollText"], f.koll);
        EXPECT_EQ(m["EingabeMittelschleifer"], f.mittelschleifer);
        EXPECT_EQ(m["EingabeMittelschleiferText"], f.mittelschleifer);
        EXPECT_EQ(m["EingabeLieferbarBis"], f.bis);
        EXPECT_EQ(m["EingabeLieferbarBisText"], f.bis);
        // The start of the availability stays visible in all three cases; only its end depends on
        // the surroundings.
        EXPECT_TRUE(m["EingabeLieferbarAb"]);
    }
    TKategorie ohne = alleAn();
    // Turning off fsLieferbarkeit hides both the start and the end, although fsLieferbarAb and
    // fsLieferbarBis are still on.
    ohne.Feldschalter[fsLieferbarkeit] = 0;
    auto m = sichtbar(ohne, {true, true, false});
    EXPECT_FALSE(m["EingabeLieferbarAb"]);
    EXPECT_FALSE(m["EingabeLieferbarBis"]);
}

TEST(Eingabefelder, ZusatzgruppeUndBeisteuerelemente)
{
    TKategorie k;
    k.Feldschalter.fill(0);
    // With every switch off the dependent elements vanish as well: the group box around the extra
    // fields, the date button and the picture search button.
    auto m = sichtbar(k);
    EXPECT_FALSE(m["EingabeZusatzBox"]);
    EXPECT_FALSE(m["SelectKaufdatum"]);
    EXPECT_FALSE(m["BildSuchen2"]);
    EXPECT_FALSE(m["EingabeTendertyp"]);
    // One extra field is enough to bring up the group box, but the others inside it stay hidden,
    // as EingabeZusatz2 shows.
    k.Feldschalter[fsZusatz3] = 1;
    k.Feldschalter[fsKaufdatum] = 1;
    // fsTendertyp stays 0 here. The tender control serves two switches, and either the tender or
    // the pantograph one can show it.
    k.Feldschalter[fsPantographentyp] = 1;
    m = sichtbar(k);
    EXPECT_TRUE(m["EingabeZusatzBox"]);
    EXPECT_TRUE(m["EingabeZusatz3"]);
    EXPECT_TRUE(m["EingabeZusatz3Text"]);
    EXPECT_FALSE(m["EingabeZusatz2"]);
    EXPECT_TRUE(m["SelectKaufdatum"]);
    EXPECT_TRUE(m["EingabeDatumText"]);
    EXPECT_TRUE(m["EingabeTendertyp"]);  // shown for the pantograph switch alone
    EXPECT_TRUE(ZeigtPantograph(&k));
    // Without a category there is no pantograph type; a null pointer is a permitted argument and
    // gives false.
    EXPECT_FALSE(ZeigtPantograph(nullptr));
}

// A category can have several kind bits set, but the type edit has only one list, so the bits are
// tried in a fixed order. Lok with Gleis gives 4, the list for Lok, not 9; Personenwagen comes
// before Gueterwagen, Elektronik before Sonderfzg, Sonderfzg before Autos, Laternen before
// Signale. Narrow gauge, accessories and no bit at all end at list 11. Changing the order of the
// checks changes the result for mixed categories.
TEST(Eingabefelder, TyplisteNachArtbits)
{
    struct Fall {
        std::int32_t art;
        int liste;
    } faelle[] = {
        {KatArtLok | KatArtGleis, 4},
        {KatArtTriebwagen, 5},
        {KatArtPersonenwagen | KatArtGueterwagen, 6},
        {KatArtGueterwagen, 7},
        {KatArtGleis, 9},
        {KatArtOberleitung, 10},
        {KatArtElektronik | KatArtSonderfzg, 12},
        {KatArtSonderfzg | KatArtAutos, 8},
        {KatArtAutos, 15},
        {KatLaternen | KatSignale, 13},
        {KatSignale, 14},
        {KatArtSchmalspur, 11},
        {KatArtZubehoer, 11},
        {0, 11},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TypListeZu(f.art), f.liste) << f.art;
}

TEST(Eingabefelder, OverlaylistenNachSpurUndEinstellung)
{
    struct Fall {
        const char* feld;
        // The values in turn: the type list, which EingabeType takes over unchanged (7 gives 7)
        // and the other controls ignore; the pantograph flag, which moves EingabeTendertyp from
        // list 20 to 21; a flag choosing list 1 or 2 for EingabeBahngesellschaft_Ur; and a number
        // that selects a block of spare part lists.
        Listenumfeld u;
        // The spare part lists repeat in blocks of five, beginning at 29 to 33. The index is the
        // base plus five times the last value of the Listenumfeld: 29 + 3 * 5 = 44 for EingabeIB,
        // 33 + 8 * 5 = 73 for EingabeKupplung. EingabeIBErs and EingabeSBErs share base 31. A
        // control without a list gives -1, as EingabeNummer does.
        int liste;
    } faelle[] = {
        {"EingabeIB", {11, false, true, 3}, 29 + 15},
        {"EingabeIBErs", {11, false, true, 3}, 31 + 15},
        {"EingabeSB", {11, false, true, 3}, 30 + 15},
        {"EingabeSBErs", {11, false, true, 3}, 31 + 15},
        {"EingabeMittelschleifer", {11, false, true, 0}, 32},
        {"EingabeKupplung", {11, false, true, 8}, 33 + 40},
        {"EingabeBahngesellschaft_Ur", {11, false, true, 0}, 1},
        {"EingabeBahngesellschaft_Ur", {11, false, false, 0}, 2},
        {"EingabeTendertyp", {11, true, true, 0}, 21},
        {"EingabeTendertyp", {11, false, true, 0}, 20},
        {"EingabeType", {7, false, true, 0}, 7},
        {"EingabeFarbe", {}, 22},
        {"EingabeModellart", {}, 3},
        {"EingabeAchsfolge", {}, 18},
        {"EingabeAchsfolgeTender", {}, 19},
        {"EingabeEpoche", {}, 0},
        {"EingabeAufbewahrungsort", {}, 23},
        {"EingabeDigitalschnittstelle", {}, 26},
        {"EingabeKupplungsart", {}, 24},
        {"EingabeVerbesserung", {}, 25},
        {"EingabeLichtwechsel", {}, 28},
        {"EingabeSignalbegriffe", {}, 16},
        {"EingabeVorsignalbegriffe", {}, 17},
        {"EingabeDecoder", {}, 27},
        {"EingabeNummer", {}, -1},
    };
    for (const Fall& f : faelle) {
        const Eingabefeld* e = EingabefeldZu(f.feld);
        // Has to end the test on a misspelt name, because the pointer is dereferenced in the next
        // statement.
        ASSERT_NE(e, nullptr) << f.feld;
        EXPECT_EQ(OverlayListenindex(*e, f.u), f.liste) << f.feld;
    }
}
