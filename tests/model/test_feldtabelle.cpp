// The field table and the lists the program derives from it. The expected
// lists below are copies of the tables each part of the program kept of its
// own before they came from the one table: deriving them changed nothing.

#include "model/feldtabelle.h"

#include "platform/ansistring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

using feldtabelle::Textspalten;
using feldtabelle::Zeilen;

// Wraps a C string so that a null pointer can be compared and printed. Building std::string from
// null is undefined, and the heading check below may meet a field whose titel is null.
std::string Text(const char* s)
{
    return s ? std::string(s) : std::string("<none>");
}

// Checks the table from both sides. First the rows are walked for their codes, then the export
// columns are walked and matched back to the rows. The other tests look rows up by code and
// dereference the result at once, so they depend on the lookup that is proved here.
TEST(Feldtabelle, EveryCodeOnceInOrderAndEveryExportColumnOnce)
{
    // The set alone would swallow a code that occurs twice. The strictly rising order checked in
    // the loop is what rules duplicates out; the set serves only for the comparison with the
    // expected codes.
    std::set<int> codes;
    // Starting at 0 makes the first row obey the same rule as the others: its code must be at
    // least 1.
    int vorher = 0;
    // f has to stay a reference. The loop compares &f with the pointer from FeldInfoZu, and a
    // copied row would have an address of its own and fail for every code.
    for (const FeldInfo& f : Zeilen) {
        // Strictly greater, so both a repeated code and a row out of order fail. After code 25 the
        // next row may be 27, since gaps are allowed here and are judged by the set comparison
        // further down.
        EXPECT_GT(f.code, vorher) << f.code;
        vorher = f.code;
        codes.insert(f.code);
        // Compares addresses, not contents: the lookup must return the row of Zeilen itself. The
        // second test round below relies on such identity too, because it counts fields by their
        // pointers.
        EXPECT_EQ(FeldInfoZu(f.code), &f) << f.code;
    }
    std::set<int> soll;
    // Code 26 is left out on purpose, so this range gives 91 codes. A new field with a code
    // outside the two ranges, or one that takes 26, needs a change here as well.
    for (int c = 1; c <= 92; ++c)
        if (c != 26)
            soll.insert(c);
    // The extra fields, eleven codes. Together with the 91 above the table must hold 102 rows.
    for (int c = 101; c <= 111; ++c)
        soll.insert(c);
    // Equality works in both directions: a code that has no row fails, and so does a row whose
    // code is not expected.
    EXPECT_EQ(codes, soll);

    // The export's 105 columns: each field's column, then the three that
    // name no field (the category's name and number, the notes).
    std::set<const FeldInfo*> felder;
    // The index s is the column number in the export, counted from 0. It is compared with the
    // number each field keeps for itself, so the order of Textspalten is part of what is tested.
    for (std::size_t s = 0; s < Textspalten.size(); ++s) {
        const feldtabelle::Textspalte& t = Textspalten[s];
        if (t.feld) {
            // The link must close: column s points to a field, and that field names s as its
            // column. For example, column 0 holds the field with code 84, whose textspalte must
            // therefore be 0.
            EXPECT_EQ(t.feld->textspalte, int(s));
            // The column repeats the kind of its field. For columns without a field there is
            // nothing to compare with, which is why their three kinds are checked separately after
            // the loop.
            EXPECT_EQ(t.art, t.feld->textart) << s;
            // insert reports false in second if the pointer is already in the set, so a field that
            // is exported in two columns fails at the later one.
            EXPECT_TRUE(felder.insert(t.feld).second) << s;
        } else {
            // Only these three positions may lack a field. This branch does not notice a field
            // that sits in one of them by mistake; the count after the loop does, because there
            // would then be 103 fields instead of 102.
            EXPECT_TRUE(s == 1 || s == 2 || s == 104) << s;
        }
    }
    // Closes the argument: 105 columns less the three without a field leave 102, and since no
    // field was inserted twice, an equal count means that no row of the table is left out of the
    // export.
    EXPECT_EQ(felder.size(), std::size(Zeilen));
    EXPECT_EQ(Textspalten[1].art, Textart::Kategorie);
    EXPECT_EQ(Textspalten[2].art, Textart::Kategorienummer);
    EXPECT_EQ(Textspalten[104].art, Textart::Notiz);
}

// Fixes the order, header, field and kind of each export column. The import reads the headers
// back, so a changed spelling is a change of the file format and not just of a caption. Several
// headers differ from the heading of the same field in the list: code 25 is "Special model" here
// and "Kind of model" there, code 36 is "Image 1" here and "Image (model)" there.
TEST(Feldtabelle, ExportColumnsAsTheExportWroteThem)
{
    // Column, header (which the import reads back), field code (0: no
    // field) and how the value is written.
    struct Spalte {
        const char* kopf;
        int code;
        Textart art;
    };
    // The array has the size of the real column count. A surplus row does not compile; a forgotten
    // one leaves a zeroed row at the end, whose null header then fails against the real text. The
    // position in the array is the column number, so a row inserted in the middle shifts all that
    // follow.
    const Spalte spalten[AnzahlTextspalten] = {
        {"Item No.", 84, Textart::Text},
        {"Category", 0, Textart::Kategorie},
        {"Category As Number", 0, Textart::Kategorienummer},
        {"Mf.", 1, Textart::Text},
        {"Pre-No.", 2, Textart::Text},
        {"Art-Number", 3, Textart::Text},
        {"Suffix", 4, Textart::Text},
        {"K", 5, Textart::Flag},
        {"Coll. Number", 6, Textart::Text},
        {"Quantity", 7, Textart::Ganzzahl},
        {"Dealer", 8, Textart::Text},
        {"Railroad", 9, Textart::Text},
        {"Type", 10, Textart::Text},
        {"Operat. no.", 11, Textart::Text},
        {"Description", 12, Textart::Text},
        {"Kind", 13, Textart::Text},
        {"Tender type", 14, Textart::Text},
        {"Collector type", 15, Textart::Text},
        {"Color", 16, Textart::Text},
        {"Price", 17, Textart::Betrag},
        {"Total price", 18, Textart::Gesamt},
        {"Estimate price", 45, Textart::Betrag},
        {"Total est. price", 76, Textart::Gesamt},
        {"Purch. price", 19, Textart::Betrag},
        {"Total purch. price", 75, Textart::Gesamt},
        {"Increase in value", 74, Textart::Wertsteigerung},
        {"Purch. date", 20, Textart::Datum},
        {"Last maintenance", 21, Textart::Datum},
        {"Available", 22, Textart::Flag},
        {"Available since", 23, Textart::Text},
        {"Available til", 24, Textart::Text},
        {"Special model", 25, Textart::Text},
        {"Axis order", 27, Textart::Text},
        {"Axis Order Engine Tender", 77, Textart::Text},
        {"Length", 28, Textart::Betrag},
        {"Width", 79, Textart::Betrag},
        {"Height", 80, Textart::Betrag},
        {"Weight", 29, Textart::Betrag},
        {"Epoch", 30, Textart::Text},
        {"Train number", 31, Textart::Text},
        {"Storage place", 32, Textart::Text},
        {"Interface", 33, Textart::Text},
        {"Decoder", 34, Textart::Text},
        {"Address", 35, Textart::Text},
        {"Original packing", 38, Textart::Flag},
        {"Grown old", 39, Textart::Flag},
        {"Steam generator?", 40, Textart::Flag},
        {"Internal lighting?", 41, Textart::Flag},
        {"Rear lighting?", 42, Textart::Flag},
        {"Headlight change", 43, Textart::Text},
        {"Condition", 44, Textart::Zustand},
        {"Coat of arms", 46, Textart::Text},
        {"Name", 47, Textart::Text},
        {"Circulation", 78, Textart::Auflage},
        {"S/N", 48, Textart::Text},
        {"Revised", 83, Textart::Text},
        {"Catalogue", 85, Textart::Text},
        {"Page", 86, Textart::Text},
        {"Signal Concepts", 87, Textart::Text},
        {"Distant Signal Concepts", 88, Textart::Text},
        {"First railroad", 89, Textart::Text},
        {"First Operat. No.", 90, Textart::Text},
        {"Cnt. Outer Cover", 91, Textart::Ganzzahl},
        {"Type Of Coupling", 92, Textart::Text},
        {"Interiour light", 49, Textart::Text},
        {"Substitute bulb", 50, Textart::Text},
        {"Taillight", 51, Textart::Text},
        {"Subst. bulb for tl", 52, Textart::Text},
        {"Middle wiper", 53, Textart::Text},
        {"Motor", 54, Textart::Text},
        {"Outer cover", 55, Textart::Text},
        {"Carbon brush", 56, Textart::Text},
        {"Coupling", 57, Textart::Text},
        {"Board", 58, Textart::Text},
        {"Cabinet", 59, Textart::Text},
        {"Chassis", 60, Textart::Text},
        {"Base-plate", 61, Textart::Text},
        {"Weights", 62, Textart::Text},
        {"Window-inset", 63, Textart::Text},
        {"Cardan shaft", 64, Textart::Text},
        {"Gearing", 65, Textart::Text},
        {"Screws", 66, Textart::Text},
        {"Wheel set", 67, Textart::Text},
        {"Covered wheel set", 68, Textart::Text},
        {"Bogie", 69, Textart::Text},
        {"Coupling chamber", 70, Textart::Text},
        {"Collector", 71, Textart::Text},
        {"Steam generator", 72, Textart::Text},
        {"Reed contact", 73, Textart::Text},
        {"Created", 81, Textart::Tag},
        {"Changed", 82, Textart::Tag},
        {"Extra 1", 101, Textart::Text},
        {"Extra 2", 102, Textart::Text},
        {"Extra 3", 103, Textart::Text},
        {"Extra 4", 104, Textart::Text},
        {"Extra 5", 105, Textart::Text},
        {"Extra 6", 106, Textart::Text},
        {"Extra 7", 107, Textart::Text},
        {"Extra 8", 108, Textart::Text},
        {"Extra 9", 109, Textart::Text},
        {"Extra 10", 110, Textart::Text},
        {"Extra 11", 111, Textart::Text},
        {"Image 1", 36, Textart::Bild},
        {"Image 2", 37, Textart::Bild},
        {"Text", 0, Textart::Notiz},
    };
    // The checks are EXPECT and not ASSERT, so the loop runs on after a mismatch and one run shows
    // every column that differs. The streamed s tells which one it was.
    for (std::size_t s = 0; s < std::size(spalten); ++s) {
        const feldtabelle::Textspalte& t = Textspalten[s];
        // EXPECT_STREQ compares the characters, whereas EXPECT_EQ on two const char* would compare
        // addresses and could fail for equal texts.
        EXPECT_STREQ(t.kopf, spalten[s].kopf) << s;
        // A column without a field is mapped to 0, which is no valid code because the table starts
        // at 1. This also keeps the null pointer from being dereferenced.
        EXPECT_EQ(t.feld ? t.feld->code : 0, spalten[s].code) << s;
        EXPECT_EQ(t.art, spalten[s].art) << s;
    }
    // The totals multiply the value per piece by the quantity.
    EXPECT_EQ(FeldInfoZu(18)->einzelwert, &TDaten::Katalogwert);
    // einzelwert is a pointer to a member of TDaten, so this compares which member is meant and
    // needs no record. Total 75 must take the purchase price, not the catalogue value of 18 or the
    // estimate of 76; mixing them up would still compile.
    EXPECT_EQ(FeldInfoZu(75)->einzelwert, &TDaten::Kaufpreis);
    EXPECT_EQ(FeldInfoZu(76)->einzelwert, &TDaten::Schaetzwert);
}

// Each yes/no field carries three sets of words: one for the list cell, two for the export and a
// rule for reading them back. The export texts and the rule belong together, so whoever changes
// flagJa or flagNein must check that flaglesen still fits.
TEST(Feldtabelle, FlagTextsOfTheListTheExportAndTheImport)
{
    // One expected row per yes/no field. The list word and the export word are separate members
    // because they may differ: code 38 shows "OVP" in the list but writes "Original box existing".
    struct Flag {
        int code;
        const char* liste;  // the list cell's word
        const char* ja;     // the export's texts
        const char* nein;
        Flaglesen lesen;  // how the import reads them
    };
    // Code 5 is the only one read with Gross and code 22 the only one read with NichtNein; the
    // other five share Gleich.
    const Flag flags[] = {
        {5, "K", "K", "", Flaglesen::Gross},
        {22, "Lieferbar", "Lieferbar", "-", Flaglesen::NichtNein},
        {38, "OVP", "Original box existing", "", Flaglesen::Gleich},
        {39, "Gealtert", "Grown old", "", Flaglesen::Gleich},
        {40, "Rauchgenerator", "Steam generator existing", "", Flaglesen::Gleich},
        {41, "Beleuchtet", "Interiour lights existing", "", Flaglesen::Gleich},
        {42, "Schlussbeleuchtet", "Tail-lights existing", "", Flaglesen::Gleich},
    };
    // Collects the codes listed above so that the last loop can test the opposite direction.
    std::set<int> mitFlag;
    for (const Flag& f : flags) {
        // Dereferenced without a check, so each code in the list must have a row in the table. The
        // first test establishes that.
        const FeldInfo& i = *FeldInfoZu(f.code);
        EXPECT_EQ(i.typ, FeldTyp::Flag) << f.code;
        EXPECT_STREQ(i.listenflag, f.liste) << f.code;
        EXPECT_STREQ(i.flagJa, f.ja) << f.code;
        // EXPECT_STREQ does not accept a null pointer in place of a text, not even of an empty
        // one, so flagNein has to be set for each of these fields.
        EXPECT_STREQ(i.flagNein, f.nein) << f.code;
        EXPECT_EQ(i.flaglesen, f.lesen) << f.code;
        mitFlag.insert(f.code);
    }
    // Compares two truth values, so it fails both for a listed code whose type is not Flag and for
    // a Flag field that is not in the list. A new yes/no field therefore has to be added to the
    // list with its texts.
    for (const FeldInfo& f : Zeilen)
        EXPECT_EQ(f.typ == FeldTyp::Flag, mitFlag.count(f.code) == 1) << f.code;
}

// Covers properties that have no order of their own to test: the name of each switch, then by
// field code the list heading, the default alignment and the way of sorting.
TEST(Feldtabelle, SwitchNamesHeadingsAlignmentAndSortKinds)
{
    // The position is the switch number, so "Inventarnummer" is the name of switch 0 and "Firma"
    // of switch 1. The names are in a different order from the field codes, and a switch inserted
    // in the middle moves all later numbers. Of the 96 names the last eleven belong to the extra
    // fields.
    const char* const schalter[AnzahlFeldschalter] = {
        "Inventarnummer",
        "Firma",
        "NummerPraefix",
        "Nummer",
        "NummerSuffix",
        "Kinematik",
        "Kollnummer",
        "Stueck",
        "Haendler",
        "Bahngesell",
        "Baureihe",
        "Betriebsnr",
        "Bahngesell_Ur",
        "Betriebsnr_Ur",
        "Kurztext",
        "Art",
        "Tendertyp",
        "Pantographentyp",
        "Farbgebung",
        "Katalogwert",
        "Kaufpreis",
        "Kaufdatum",
        "Wartung",
        "Katalogjahr",
        "Katalogseite",
        "Lieferbarkeit",
        "LieferbarAb",
        "LieferbarBis",
        "Modellart",
        "Auflage",
        "AchsfolgeTender",
        "Achsfolge",
        "Laenge",
        "Breite",
        "Hoehe",
        "Gewicht",
        "Epoche",
        "Zugnummer",
        "Aufbewahrungsort",
        "Digitalschnittstelle",
        "Digitaldecoder",
        "Digitaladresse",
        "Signalbegriffe",
        "Vorsignalbegriffe",
        "Bild1",
        "Bild2",
        "Originalverpackung",
        "Gealtert",
        "IstRauchgenerator",
        "IstIB",
        "IstSB",
        "Lichtwechsel",
        "Modellzustand",
        "Schaetzwert",
        "Wappen",
        "Modellname",
        "Seriennummer",
        "Innenbeleuchtung",
        "ErsatzIB",
        "Schlussbeleuchtung",
        "ErsatzSB",
        "Mittelschleifer",
        "Ersatzmotor",
        "Haftreifen",
        "AnzahlHaftreifen",
        "Kohle",
        "Kupplung",
        "Kupplungsart",
        "Platine",
        "Gehaeuse",
        "Fahrgestell",
        "Bodenplatte",
        "Gewichte",
        "Fenstereinsatz",
        "Kardanwelle",
        "Getriebe",
        "Schneckensatz",
        "Radsatz",
        "RadsatzHaftreifen",
        "Drehgestell",
        "Kupplungskammer",
        "Stromabnehmer",
        "Rauchgenerator",
        "Reedkontakt",
        "Verbesserungen",
        "Zusatz1",
        "Zusatz2",
        "Zusatz3",
        "Zusatz4",
        "Zusatz5",
        "Zusatz6",
        "Zusatz7",
        "Zusatz8",
        "Zusatz9",
        "Zusatz10",
        "Zusatz11",
    };
    // Names and numbers are checked as pairs. If the count grows without a new name above, the
    // unfilled tail of the array is null and the comparison fails there.
    for (int s = 0; s < AnzahlFeldschalter; ++s)
        EXPECT_STREQ(FeldschalterName(s), schalter[s]) << s;

    // Headings of the list columns; 6 and the extra fields come from the
    // settings, every other code has none.
    struct Titel {
        int code;
        const char* text;
    };
    // Holds 90 headings. With code 6 and the eleven extra fields, which are treated separately,
    // that accounts for all 102 rows.
    const Titel titel[] = {
        {1, "Mf."},
        {2, "Pre-No."},
        {3, "Art-Number"},
        {4, "Suffix"},
        {5, "K"},
        {7, "Quantity"},
        {8, "Dealer"},
        {9, "Railroad"},
        {10, "Type"},
        {11, "Operat. no."},
        {12, "Description"},
        {13, "Kind"},
        {14, "Tender type"},
        {15, "Collector type"},
        {16, "Color"},
        {17, "Price"},
        {18, "Total price"},
        {19, "Purch. price"},
        {20, "Purch. date"},
        {21, "Last maintenance"},
        {22, "Available"},
        {23, "Available since"},
        {24, "Available til"},
        {25, "Kind of model"},
        {27, "Axis order"},
        {28, "Length"},
        {29, "Weight"},
        {30, "Epoch"},
        {31, "Train number"},
        {32, "Storage place"},
        {33, "Interface"},
        {34, "Decoder"},
        {35, "Address"},
        {36, "Image (model)"},
        {37, "Image (original)"},
        {38, "Original packing"},
        {39, "Grown old"},
        {40, "Steam generator?"},
        {41, "Internal lighting?"},
        {42, "Rear lighting?"},
        {43, "Headlight change"},
        {44, "Condition"},
        {45, "Estimate price"},
        {46, "Coat of arms"},
        {47, "Name"},
        {48, "S/N"},
        {49, "Interiour light"},
        {50, "Substitute bulb"},
        {51, "Taillight"},
        {52, "Subst. bulb for tl"},
        {53, "Middle wiper"},
        {54, "Motor"},
        {55, "Outer cover"},
        {56, "Carbon brush"},
        {57, "Coupling"},
        {58, "Board"},
        {59, "Cabinet"},
        {60, "Chassis"},
        {61, "Base-plate"},
        {62, "Weights"},
        {63, "Window-inset"},
        {64, "Cardan shaft"},
        {65, "Gearing"},
        {66, "Screws"},
        {67, "Wheel set"},
        {68, "Covered wheel set"},
        {69, "Bogie"},
        {70, "Coupling chamber"},
        {71, "Collector"},
        {72, "Steam generator"},
        {73, "Reed contact"},
        {74, "Increase in value"},
        {75, "Total purch. price"},
        {76, "Total est. price"},
        {77, "Axis Order Engine Tender"},
        {78, "Circulation"},
        {79, "Width"},
        {80, "Height"},
        {81, "Created"},
        {82, "Changed"},
        {83, "Revised"},
        {84, "Item No."},
        {85, "Catalogue"},
        {86, "Page"},
        {87, "Signal Concepts"},
        {88, "Distant Signal Concepts"},
        {89, "First railroad"},
        {90, "First Operat. No."},
        {91, "Cnt. Outer Cover"},
        {92, "Type Of Coupling"},
    };
    // Remembers which codes have an expected heading; the loop after it examines the rest.
    std::set<int> mitTitel;
    for (const Titel& t : titel) {
        EXPECT_EQ(Text(FeldInfoZu(t.code)->titel), t.text) << t.code;
        mitTitel.insert(t.code);
    }
    for (const FeldInfo& f : Zeilen)
        if (!mitTitel.count(f.code)) {
            // The opposite direction: a field that is not in the list above must be one of those
            // whose heading comes from the settings. A new field without an entry in the list
            // fails here instead of going unnoticed.
            EXPECT_TRUE(f.code == 6 || IstZusatzfeld(f.code)) << f.code;
            // Null marks that the table itself has no heading to offer. An empty string would not
            // do, as the pointer is compared.
            EXPECT_EQ(f.titel, nullptr) << f.code;
        }

    // Default alignment: centred, right, else left.
    const std::set<int> zentriert = {1, 5, 20, 21, 22, 25, 38, 39, 40, 41, 42, 44};
    const std::set<int> rechts = {2, 3, 6, 7, 17, 18, 19, 28, 29, 35, 45, 48, 74, 75, 76};
    // Reads from left to right: code 1 is in the first set and gives 2, code 2 is only in the
    // second and gives 1, code 4 is in neither and gives 0. A new field counts as left-aligned
    // until it is entered in a set.
    for (const FeldInfo& f : Zeilen)
        EXPECT_EQ(f.ausrichtung, zentriert.count(f.code) ? 2 : rechts.count(f.code) ? 1 : 0) << f.code;

    // Number-like texts sort shorter first.
    const std::set<int> nummern = {2, 3, 4, 84, 86};
    // Tested for every row, so a field that has the mark without being in the set fails too.
    for (const FeldInfo& f : Zeilen)
        EXPECT_EQ(f.nummernartig, nummern.count(f.code) == 1) << f.code;
}

// Both lists are checked by position, because their order is what the user sees and it follows
// neither the codes nor the export columns. In both, the two image fields 36 and 37 do not occur.
TEST(Feldtabelle, SortListAndFieldChooserInTheDialogsOrder)
{
    // The sort dialog's fixed entries; the extra fields follow at 90 to 100.
    struct Eintrag {
        const char* text;
        int code;
    };
    // The texts are compared with the export headers and not with the list headings. So code 25
    // appears as "Special model", and code 6 has a text although its titel is null. The 89 entries
    // are the 91 codes up to 92 without the two images.
    const Eintrag sortliste[89] = {
        {"Mf.", 1},
        {"Pre-No.", 2},
        {"Art-Number", 3},
        {"Suffix", 4},
        {"K", 5},
        {"Coll. Number", 6},
        {"Quantity", 7},
        {"Dealer", 8},
        {"Railroad", 9},
        {"Type", 10},
        {"Operat. no.", 11},
        {"First railroad", 89},
        {"First Operat. No.", 90},
        {"Description", 12},
        {"Kind", 13},
        {"Tender type", 14},
        {"Collector type", 15},
        {"Color", 16},
        {"Price", 17},
        {"Total price", 18},
        {"Estimate price", 45},
        {"Total est. price", 76},
        {"Purch. price", 19},
        {"Total purch. price", 75},
        {"Increase in value", 74},
        {"Purch. date", 20},
        {"Last maintenance", 21},
        {"Catalogue", 85},
        {"Page", 86},
        {"Available", 22},
        {"Available since", 23},
        {"Available til", 24},
        {"Special model", 25},
        {"Circulation", 78},
        {"S/N", 48},
        {"Axis order", 27},
        {"Axis Order Engine Tender", 77},
        {"Length", 28},
        {"Width", 79},
        {"Height", 80},
        {"Weight", 29},
        {"Epoch", 30},
        {"Train number", 31},
        {"Storage place", 32},
        {"Interface", 33},
        {"Decoder", 34},
        {"Address", 35},
        {"Original packing", 38},
        {"Grown old", 39},
        {"Cnt. Outer Cover", 91},
        {"Revised", 83},
        {"Steam generator?", 40},
        {"Internal lighting?", 41},
        {"Rear lighting?", 42},
        {"Headlight change", 43},
        {"Signal Concepts", 87},
        {"Distant Signal Concepts", 88},
        {"Condition", 44},
        {"Type Of Coupling", 92},
        {"Coat of arms", 46},
        {"Name", 47},
        {"Interiour light", 49},
        {"Substitute bulb", 50},
        {"Taillight", 51},
        {"Subst. bulb for tl", 52},
        {"Middle wiper", 53},
        {"Motor", 54},
        {"Outer cover", 55},
        {"Carbon brush", 56},
        {"Coupling", 57},
        {"Board", 58},
        {"Cabinet", 59},
        {"Chassis", 60},
        {"Base-plate", 61},
        {"Weights", 62},
        {"Window-inset", 63},
        {"Cardan shaft", 64},
        {"Gearing", 65},
        {"Screws", 66},
        {"Wheel set", 67},
        {"Covered wheel set", 68},
        {"Bogie", 69},
        {"Coupling chamber", 70},
        {"Collector", 71},
        {"Steam generator", 72},
        {"Reed contact", 73},
        {"Created", 81},
        {"Changed", 82},
        {"Item No.", 84},
    };
    // Text and code are checked separately: two swapped entries fail on both, a renamed header
    // only on the text.
    for (std::size_t i = 0; i < std::size(sortliste); ++i) {
        EXPECT_STREQ(feldtabelle::Sortierliste[i]->kopf, sortliste[i].text) << i;
        EXPECT_EQ(feldtabelle::Sortierliste[i]->code, sortliste[i].code) << i;
    }
    // Indices count from 0, so the fixed entries take 0 to 88 and the extra fields 89 to 99, which
    // are positions 90 to 100 when counted from 1. For n = 1 this reads index 89 and expects code
    // 101; for n = 11 it reads index 99 and expects 111.
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(feldtabelle::Sortierliste[std::size_t(88 + n)]->code, 100 + n);

    // The field chooser's boxes: code, caption (Windows-1252), component name.
    struct Box {
        int code;
        const char* text;
        const char* name;
    };
    // The component names do not run in step with the boxes: "CheckBox19" comes after
    // "CheckBox32", and code 83 and the extra fields have names of another form. They must not be
    // renumbered to look tidy. "St\xFC" is a literal of its own because a hex escape takes in all
    // hex digits that follow, and the c of "ckzahl" is one. The other escapes are followed by
    // letters that are no hex digits.
    const Box boxen[100] = {
        {1, "Firma", "CheckBox1"},
        {2, "Vor-Nummer", "CheckBox2"},
        {3, "Nummer", "CheckBox3"},
        {5, "Kinematik", "CheckBox4"},
        {7,
         "St\xFC"
         "ckzahl",
         "CheckBox5"},
        {8, "H\xE4ndler", "CheckBox6"},
        {9, "Bahngesellschaft", "CheckBox7"},
        {10, "Baureihe", "CheckBox8"},
        {11, "Betriebsnummer", "CheckBox9"},
        {12, "Kurzbeschreibung", "CheckBox10"},
        {18, "Gesamtpreis", "CheckBox11"},
        {19, "Kaufpreis", "CheckBox12"},
        {20, "Kaufdatum", "CheckBox13"},
        {21, "Letzte Wartung", "CheckBox14"},
        {22, "Lieferbarkeit", "CheckBox15"},
        {23, "Lieferbar seit", "CheckBox16"},
        {24, "Lieferbar bis", "CheckBox17"},
        {25, "Modellart", "CheckBox18"},
        {13, "Art", "CheckBox21"},
        {14, "Tendertyp", "CheckBox22"},
        {15, "Stromabnehmertyp", "CheckBox23"},
        {16, "Farbgebung", "CheckBox24"},
        {78, "Auflage", "CheckBox25"},
        {27, "Achsfolge", "CheckBox26"},
        {28, "L\xE4nge", "CheckBox27"},
        {29, "Gewicht", "CheckBox28"},
        {30, "Epoche", "CheckBox29"},
        {17, "Katalogwert (Einzelpreis)", "CheckBox30"},
        {4, "Nach-Nummer", "CheckBox31"},
        {6, "Kollnummer", "CheckBox32"},
        {31, "Zugnummer", "CheckBox19"},
        {32, "Aufbewahrungsort", "CheckBox20"},
        {33, "Digitalschnittstelle", "CheckBox33"},
        {34, "Digitaldecoder", "CheckBox34"},
        {35, "Digitaladresse", "CheckBox35"},
        {38, "Originalverpackung", "CheckBox36"},
        {39, "Gealtert", "CheckBox37"},
        {40, "Rauchgenerator vorh.", "CheckBox38"},
        {41, "Innenbeleuchtung vorh.", "CheckBox39"},
        {42, "Schlusslicht vorh.", "CheckBox40"},
        {43, "Lichtwechsel", "CheckBox41"},
        {44, "Modellzustand", "CheckBox42"},
        {45, "Sch\xE4tzwert", "CheckBox43"},
        {46, "Wappen", "CheckBox44"},
        {47, "Name", "CheckBox45"},
        {48, "Seriennummer", "CheckBox46"},
        {49, "Innenbeleuchtung", "CheckBox47"},
        {50, "Ersatzbirne", "CheckBox48"},
        {51, "Schlussbeleuchtung", "CheckBox49"},
        {52, "Ersatzbirne f\xFCr Schlussb.", "CheckBox50"},
        {53, "Mittelschleifer", "CheckBox51"},
        {54, "Ersatzmotor", "CheckBox52"},
        {55, "Haftreifen", "CheckBox53"},
        {56, "Kohleb\xFCrsten", "CheckBox54"},
        {57, "Kupplung", "CheckBox55"},
        {58, "Platine", "CheckBox56"},
        {59, "Geh\xE4use", "CheckBox57"},
        {60, "Fahrgestell", "CheckBox58"},
        {61, "Bodenplatte", "CheckBox59"},
        {62, "Gewichte", "CheckBox60"},
        {63, "Fenstereinsatz", "CheckBox61"},
        {64, "Kardanwelle", "CheckBox62"},
        {65, "Getriebe", "CheckBox63"},
        {66, "Schnecken", "CheckBox64"},
        {67, "Radsatz", "CheckBox65"},
        {68, "Radsatz mit Haftreifen", "CheckBox66"},
        {69, "Drehgestell", "CheckBox67"},
        {70, "Kupplungskammer", "CheckBox68"},
        {71, "Stromabnehmer", "CheckBox69"},
        {72, "Rauchgenerator", "CheckBox70"},
        {73, "Reedkontakt", "CheckBox71"},
        {101, "Zusatzfeld 1", "Z1"},
        {102, "Zusatzfeld 2", "Z2"},
        {103, "Zusatzfeld 3", "Z3"},
        {104, "Zusatzfeld 4", "Z4"},
        {105, "Zusatzfeld 5", "Z5"},
        {106, "Zusatzfeld 6", "Z6"},
        {107, "Zusatzfeld 7", "Z7"},
        {108, "Zusatzfeld 8", "Z8"},
        {109, "Zusatzfeld 9", "Z9"},
        {110, "Zusatzfeld 10", "Z10"},
        {111, "Zusatzfeld 11", "Z11"},
        {75, "Kaufpreis gesamt", "CheckBox79"},
        {76, "Sch\xE4tzwert gesamt", "CheckBox80"},
        {74, "Wertsteigerung", "CheckBox81"},
        {77, "Achsfolge Tender", "CheckBox82"},
        {79, "Breite", "CheckBox83"},
        {80, "H\xF6he", "CheckBox84"},
        {83, "Modellverbesserungen", "Modellverbesserung"},
        {85, "Katalogjahr", "CheckBox85"},
        {86, "Katalogseite", "CheckBox86"},
        {89, "Ursprgl. Bahngesellsch.", "CheckBox87"},
        {90, "Ursprgl. Betriebsnummer", "CheckBox88"},
        {91, "Anzahl Haftreifen", "CheckBox89"},
        {92, "Kupplungsart", "CheckBox90"},
        {87, "Signalbegriffe", "CheckBox91"},
        {88, "Vorsignalbegriffe", "CheckBox92"},
        {81, "Anlagedatum", "CheckBox93"},
        {82, "\xC4nderungsdatum", "CheckBox94"},
        {84, "Inventarnummer", "CheckBox95"},
    };
    // Only the 100 expected positions are visited. The box at position i has to match in code,
    // caption and component name together.
    for (std::size_t i = 0; i < std::size(boxen); ++i) {
        const FeldInfo& f = *feldtabelle::Wahlboxen[i];
        EXPECT_EQ(f.code, boxen[i].code) << i;
        // A comparison byte by byte, which works because the expected captions are written with
        // the same Windows-1252 escapes as the table uses. The editor's captions in the next test
        // are written differently and have to be converted first.
        EXPECT_STREQ(f.wahltext, boxen[i].text) << i;
        EXPECT_STREQ(f.wahlname, boxen[i].name) << i;
    }
}

// The boxes are grouped by page: 41 on the first, 18 on the second and 26 on the third, 85 in all.
// That is one for each of the 96 switches except those of the eleven extra fields.
TEST(Feldtabelle, CategoryEditorBoxesInTheOrderOfTheirPages)
{
    // Switch, caption as the design writes it, page.
    struct Box {
        // Given through the fs constants rather than as numbers, so a switch inserted later does
        // not shift the expectations here, unlike in the list of switch names, which goes by
        // position.
        int schalter;
        const char* text;
        Editorseite seite;
    };
    // Captions must match to the character, including the asterisk of "Tendertyp*" and the two
    // spaces in "Radsatz mit  Haftreifen". They often differ from the field chooser's wording for
    // the same field: the storage place is "Lagerort" here and "Aufbewahrungsort" there.
    const Box boxen[85] = {
        {fsFirma, "Firma", Editorseite::Allgemein},
        {fsNummer, "Nummer", Editorseite::Allgemein},
        {fsNummerSuffix, "Nummer Suffix", Editorseite::Allgemein},
        {fsNummerPraefix, "Nummer Praefix", Editorseite::Allgemein},
        {fsKinematik, "Kinematik", Editorseite::Allgemein},
        {fsKollnummer, "Sammlerkatalognummer", Editorseite::Allgemein},
        {fsStueck, "Stückzahl", Editorseite::Allgemein},
        {fsHaendler, "Händler", Editorseite::Allgemein},
        {fsBahngesell, "Bahngesellschaft", Editorseite::Allgemein},
        {fsBaureihe, "Baureihe", Editorseite::Allgemein},
        {fsBetriebsnr, "Betriebsnummer", Editorseite::Allgemein},
        {fsKurztext, "Kurzbeschreibung", Editorseite::Allgemein},
        {fsArt, "Art", Editorseite::Allgemein},
        {fsFarbgebung, "Farbgebung", Editorseite::Allgemein},
        {fsKatalogwert, "Preis", Editorseite::Allgemein},
        {fsKaufpreis, "Kaufpreis", Editorseite::Allgemein},
        {fsKaufdatum, "Kaufdatum", Editorseite::Allgemein},
        {fsWartung, "Letzte Wartung", Editorseite::Allgemein},
        {fsLieferbarkeit, "Lieferbarkeit", Editorseite::Allgemein},
        {fsLieferbarAb, "Lieferbar seit", Editorseite::Allgemein},
        {fsLieferbarBis, "Lieferbar bis", Editorseite::Allgemein},
        {fsModellart, "Modellart", Editorseite::Allgemein},
        {fsAchsfolge, "Achsfolge", Editorseite::Allgemein},
        {fsLaenge, "Länge", Editorseite::Allgemein},
        {fsGewicht, "Gewicht", Editorseite::Allgemein},
        {fsEpoche, "Epoche", Editorseite::Allgemein},
        {fsZugnummer, "Zugnummer", Editorseite::Allgemein},
        {fsAufbewahrungsort, "Lagerort", Editorseite::Allgemein},
        {fsDigitalschnittstelle, "Digitalschnittstelle", Editorseite::Allgemein},
        {fsDigitaladresse, "Digitaladresse", Editorseite::Allgemein},
        {fsBild1, "Bild 1", Editorseite::Allgemein},
        {fsBild2, "Bild 2", Editorseite::Allgemein},
        {fsTendertyp, "Tendertyp*", Editorseite::Allgemein},
        {fsPantographentyp, "Pantographentyp*", Editorseite::Allgemein},
        {fsSchaetzwert, "Schätzwert", Editorseite::Allgemein},
        {fsKatalogjahr, "Katalogjahr", Editorseite::Allgemein},
        {fsKatalogseite, "Katalogseite", Editorseite::Allgemein},
        {fsAchsfolgeTender, "Achsfolge Tender", Editorseite::Allgemein},
        {fsBreite, "Breite", Editorseite::Allgemein},
        {fsHoehe, "Höhe", Editorseite::Allgemein},
        {fsInventarnummer, "Inventarnummer", Editorseite::Allgemein},
        {fsOriginalverpackung, "Originalverpackung vorhanden", Editorseite::Weitere},
        {fsGealtert, "Gealtert / Betriebsverschmutzt", Editorseite::Weitere},
        {fsIstRauchgenerator, "Rauchgenerator vorhanden", Editorseite::Weitere},
        {fsIstIB, "Innenbeleuchtung vorhanden", Editorseite::Weitere},
        {fsIstSB, "Schlussbeleuchtung vorhanden", Editorseite::Weitere},
        {fsLichtwechsel, "Lichtwechsel", Editorseite::Weitere},
        {fsModellzustand, "Modellzustand", Editorseite::Weitere},
        {fsWappen, "Wappen", Editorseite::Weitere},
        {fsModellname, "Modellname", Editorseite::Weitere},
        {fsSeriennummer, "Seriennummer", Editorseite::Weitere},
        {fsAnzahlHaftreifen, "Anzahl Haftreifen", Editorseite::Weitere},
        {fsKupplungsart, "Kupplungsart", Editorseite::Weitere},
        {fsAuflage, "Auflage", Editorseite::Weitere},
        {fsVerbesserungen, "Verbesserungen", Editorseite::Weitere},
        {fsBahngesell_Ur, "Ursprgl. Bahngesellschaft", Editorseite::Weitere},
        {fsBetriebsnr_Ur, "Ursprgl. Betriebsnummer", Editorseite::Weitere},
        {fsSignalbegriffe, "Signalbegriffe", Editorseite::Weitere},
        {fsVorsignalbegriffe, "Vorsignalbegriffe", Editorseite::Weitere},
        {fsInnenbeleuchtung, "Innenbeleuchtung", Editorseite::Ersatzteile},
        {fsErsatzIB, "Ersatzbirne", Editorseite::Ersatzteile},
        {fsSchlussbeleuchtung, "Schlussbeleuchtung", Editorseite::Ersatzteile},
        {fsErsatzSB, "Ersatzbirne für Schlussbeleuchtung", Editorseite::Ersatzteile},
        {fsMittelschleifer, "Mittelschleifer", Editorseite::Ersatzteile},
        {fsErsatzmotor, "Ersatzmotor", Editorseite::Ersatzteile},
        {fsHaftreifen, "Haftreifen", Editorseite::Ersatzteile},
        {fsKohle, "Kohlebürsten", Editorseite::Ersatzteile},
        {fsKupplung, "Kupplung", Editorseite::Ersatzteile},
        {fsPlatine, "Platine", Editorseite::Ersatzteile},
        {fsGehaeuse, "Gehäuse", Editorseite::Ersatzteile},
        {fsFahrgestell, "Fahrgestell", Editorseite::Ersatzteile},
        {fsBodenplatte, "Bodenplatte", Editorseite::Ersatzteile},
        {fsGewichte, "Gewichte", Editorseite::Ersatzteile},
        {fsFenstereinsatz, "Fenstereinsatz", Editorseite::Ersatzteile},
        {fsKardanwelle, "Kardanwelle", Editorseite::Ersatzteile},
        {fsGetriebe, "Getriebe", Editorseite::Ersatzteile},
        {fsSchneckensatz, "Schneckensatz", Editorseite::Ersatzteile},
        {fsRadsatz, "Radsatz", Editorseite::Ersatzteile},
        {fsRadsatzHaftreifen, "Radsatz mit  Haftreifen", Editorseite::Ersatzteile},
        {fsDrehgestell, "Drehgestell", Editorseite::Ersatzteile},
        {fsKupplungskammer, "Kupplungskammer", Editorseite::Ersatzteile},
        {fsStromabnehmer, "Stromabnehmer", Editorseite::Ersatzteile},
        {fsRauchgenerator, "Rauchgenerator", Editorseite::Ersatzteile},
        {fsReedkontakt, "Reedkontakt", Editorseite::Ersatzteile},
        {fsDigitaldecoder, "Digitaldecoder", Editorseite::Ersatzteile},
    };
    for (std::size_t i = 0; i < std::size(boxen); ++i) {
        const FeldInfo& f = *feldtabelle::Editorboxen[i];
        EXPECT_EQ(f.schalter, boxen[i].schalter) << i;
        // The two sides are encoded differently, so their bytes cannot be compared. The expected
        // caption is read as UTF-8, the table's goes through AnsiString, and both meet as QString.
        // The literals above must therefore reach the program as UTF-8.
        EXPECT_EQ(AnsiString(f.editortext).toQString(), QString::fromUtf8(boxen[i].text)) << i;
        EXPECT_EQ(f.editorseite, boxen[i].seite) << i;
        // None of the boxes may stand for a field of the type Berechnet. The totals 18, 75 and 76,
        // for instance, have no entry in the list above.
        EXPECT_NE(f.typ, FeldTyp::Berechnet) << i;
    }
}

}  // namespace
