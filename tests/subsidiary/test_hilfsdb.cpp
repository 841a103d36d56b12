/*
 * Checks the text comparison used for names, the value list built on it, and the set of value
 * lists. The comparison comes first because sorting and lookup follow the same rule: ASCII case is
 * ignored, other bytes are compared as they are. The list tests then cover stable order, index
 * errors that leave the list alone, and who owns an entry after a swap. The last tests look at
 * deep copies and at the fixed positions of the standard lists.
 */
#include "hilfsdbfixtures.h"
#include "subsidiary/hilfsdb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Entries keep the order of the names and have no short names; tests that need one set it
// afterwards by index.
THilfsDBList listeMit(std::initializer_list<const char*> namen, std::uint8_t mitKuerzel = 0)
{
    THilfsDBList l(mitKuerzel);
    for (const char* n : namen)
        l.NeuerEintrag().Name = n;
    return l;
}

using Namen = std::vector<std::string>;
// Copies the names out in list order, so one comparison checks count, order and spelling together.
Namen namenVon(const THilfsDBList& l)
{
    Namen out;
    for (int i = 0; i < l.Anzahl(); ++i)
        out.push_back(l.Eintrag(i).Name.toStdString());
    return out;
}

using hilfsdbtest::meldungVon;
}

TEST(HilfsDBVergleich, OrderTable)
{
    // a < b in every row: ASCII letters fold, bytes above 0x7F do not and sort
    // above every ASCII letter, a prefix sorts first.
    const struct {
        // Held as views so that the comparison gets the bytes with their length.
        std::string_view a, b;
    } kleiner[] = {
        {"Razu", "Razubahn"},
        {"Bahnhof", "razu"},
        {"zug", "\xC4hre"},      // Ähre after zug
        {"\xC4hre", "\xE4hre"},  // Ähre before ähre: different names
        {"Z", "\x80"},           // unsigned: 0x80 is not negative
        {"", "a"},
        {"abc", "ABD"},
        {"a b", "ab"},  // blank 0x20 below letters
        {"[", "A"},     // "A" folds to 0x61, above "[" (0x5B)
    };
    for (const auto& c : kleiner) {
        // Each pair is tried both ways round, which also catches a comparison that answers "less"
        // regardless of order. For "abc" and "ABD" the first difference after folding is c (0x63)
        // against d (0x64).
        EXPECT_LT(HilfsDBVergleich(c.a, c.b), 0) << c.a << " / " << c.b;
        EXPECT_GT(HilfsDBVergleich(c.b, c.a), 0) << c.a << " / " << c.b;
    }
    // Zero for a mere difference in case is what lets a lookup for "ZUG" find "zug", and it leaves
    // the order of such entries to the stable sort.
    EXPECT_EQ(HilfsDBVergleich("Zug", "zug"), 0);
    EXPECT_EQ(HilfsDBVergleich("", ""), 0);
}

TEST(THilfsDBList, SortIsStableAndOrdersByTheTextRule)
{
    THilfsDBList l = listeMit({"\xC4hre", "zug", "Bahnhof", "Zug", "Razu", "\xE4hre", "a"});
    // The marks tell the two equal names apart: they sit at 1 and 3 before the sort and must
    // arrive at 3 and 4 in the same order.
    l.Eintrag(1).Kuerzel = "first";
    l.Eintrag(3).Kuerzel = "second";
    l.Sortieren();
    EXPECT_EQ(namenVon(l), (Namen{"a", "Bahnhof", "Razu", "zug", "Zug", "\xC4hre", "\xE4hre"}));
    // equal names keep their order
    EXPECT_EQ(l.Eintrag(3).Kuerzel, "first");
    EXPECT_EQ(l.Eintrag(4).Kuerzel, "second");

    // No entry and one entry are the cases where a sort has nothing to compare.
    THilfsDBList leer;
    leer.Sortieren();
    EXPECT_EQ(leer.Anzahl(), 0);
    THilfsDBList eins = listeMit({"x"});
    eins.Sortieren();
    EXPECT_EQ(namenVon(eins), Namen{"x"});
}

TEST(THilfsDBList, LookupsFindTheLowestIndexRegardlessOfAsciiCase)
{
    THilfsDBList l = listeMit({"Zug", "zug", "\xC4hre"}, 1);
    l.Eintrag(0).Kuerzel = "DB;III";
    l.Eintrag(1).Kuerzel = "db";
    EXPECT_TRUE(l.Vorhanden("ZUG"));
    EXPECT_TRUE(l.Vorhanden("zug"));
    EXPECT_FALSE(l.Vorhanden("\xE4hre"));  // umlauts keep their case
    EXPECT_FALSE(l.Vorhanden("Zu"));
    // Addresses are compared, not names, because "zug" at index 1 would match the text as well.
    EXPECT_EQ(&l.SucheName("zUg"), &l.Eintrag(0));
    // The whole short name has to match; the part before the semicolon is not enough.
    EXPECT_EQ(&l.SucheKuerzel("DB"), &l.Eintrag(1));  // "DB;III" is not "DB"
    EXPECT_EQ(&l.SucheKuerzel("db;iii"), &l.Eintrag(0));
    EXPECT_EQ(l.Position(&l.Eintrag(2)), 2);

    // Never added to the list, so Position has no index for it.
    THilfsDB fremd;
    EXPECT_EQ(meldungVon<EHilfsDBListError>([&] { l.SucheName("Bahn"); }), "Datensatz nicht gefunden");
    EXPECT_EQ(meldungVon<EHilfsDBListError>([&] { l.SucheKuerzel("DB;IV"); }), "Datensatz nicht gefunden");
    EXPECT_EQ(meldungVon<EHilfsDBListError>([&] { l.Position(&fremd); }), "Datensatz nicht gefunden");
}

TEST(THilfsDB, Grundkuerzel)
{
    const struct {
        const char* kuerzel;
        const char* grund;
    } faelle[] = {
        {"DB;III", "DB"}, {"DB", "DB"}, {";III", ""}, {"", ""}, {"A;B;C", "A"},
    };
    // The cut is at the first semicolon: "A;B;C" gives "A", and a text that starts with one gives
    // nothing.
    for (const auto& f : faelle) {
        THilfsDB e("x", f.kuerzel);
        EXPECT_EQ(e.Grundkuerzel(), f.grund) << f.kuerzel;
    }
}

TEST(THilfsDBList, BadIndexesRaiseAndChangeNothing)
{
    THilfsDBList l = listeMit({"a", "b", "c"});
    // With three entries the valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(meldungVon<EHilfsDBListError>([&] { l.Eintrag(3); }), "List index out of bounds (3)");
    EXPECT_EQ(meldungVon<EHilfsDBListError>([&] { l.Eintrag(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(meldungVon<EHilfsDBListError>([&] { l.Loeschen(5); }), "List index out of bounds (5)");
    EXPECT_EQ(meldungVon<EHilfsDBListError>([&] { l.SetzeEintrag(3, std::make_unique<THilfsDB>()); }),
              "List index out of bounds (3)");
    // the first index is checked first
    EXPECT_EQ(meldungVon<EHilfsDBListError>([&] { l.Tauschen(7, 9); }), "List index out of bounds (7)");
    EXPECT_EQ(meldungVon<EHilfsDBListError>([&] { l.Tauschen(0, 9); }), "List index out of bounds (9)");
    // Six calls were refused; names and order are still those from the start.
    EXPECT_EQ(namenVon(l), (Namen{"a", "b", "c"}));

    l.Loeschen(2);
    EXPECT_EQ(namenVon(l), (Namen{"a", "b"}));
    l.Tauschen(0, 1);
    EXPECT_EQ(namenVon(l), (Namen{"b", "a"}));
    // Only an address to compare with. The entry itself belongs to the list until SetzeEintrag
    // hands it back.
    THilfsDB* alt = &l.Eintrag(0);
    std::unique_ptr<THilfsDB> zurueck = l.SetzeEintrag(0, std::make_unique<THilfsDB>("n", ""));
    EXPECT_EQ(zurueck.get(), alt);  // handed back, not freed
    // Hinzufuegen takes the ownership back and returns the new index, which is 2 in a list of two.
    EXPECT_EQ(l.Hinzufuegen(std::move(zurueck)), 2);
    EXPECT_EQ(namenVon(l), (Namen{"n", "a", "b"}));
}

TEST(THilfsDBLists, CopiesKeepTheirOwnMitKuerzelAndAreDeep)
{
    THilfsDBList mit = listeMit({"x", "y"}, 1);
    mit.Listenname = "Quelle";
    mit.Eintrag(0).Kuerzel = "K";
    THilfsDBList ohne(0);
    // Name and entries are taken over, but the target keeps its own flag, so its entries can hold
    // short names while MitKuerzel is 0.
    ohne.Zuweisen(mit);
    EXPECT_EQ(ohne.MitKuerzel, 0);
    EXPECT_EQ(ohne.Listenname, "Quelle");
    EXPECT_EQ(ohne.Eintrag(0).Kuerzel, "K");
    // Changing the source after the copy shows whether the two lists share entries.
    mit.Eintrag(0).Name = "changed";
    EXPECT_EQ(ohne.Eintrag(0).Name, "x");

    THilfsDBLists a, b;
    StandardWertelisten(a);
    a.Liste(1).NeuerEintrag().Name = "DB";
    // This list has to disappear in the copy: 75 lists would mean it was kept, and its flag 0 at
    // index 0 must not influence the new ones.
    b.NeueListe("alt", 0);
    b.Zuweisen(a);
    ASSERT_EQ(b.Anzahl(), 74);
    // Assigning a whole set brings the flags along, unlike assigning a single list.
    EXPECT_EQ(b.Liste(1).MitKuerzel, 1);
    EXPECT_EQ(b.Liste(1).Eintrag(0).Name, "DB");
    EXPECT_NE(&b.Liste(1).Eintrag(0), &a.Liste(1).Eintrag(0));
    EXPECT_EQ(meldungVon<EHilfsDBListsError>([&] { b.Liste(74); }), "List index out of bounds (74)");
}

TEST(THilfsDBLists, StandardSet)
{
    THilfsDBLists s;
    StandardWertelisten(s);
    ASSERT_EQ(s.Anzahl(), 74);
    // Indexes 0 to 28 are the general lists. From 29 on there are five kinds for each gauge, so 64
    // is 29 + 5 * 7 + 0, the first kind for gauge S, and 73 is the last kind of the last gauge.
    const struct {
        int index;
        const char* name;
        int mitKuerzel;
    } stichproben[] = {
        {0, "Epochs", 0},
        {1, "European Railroads", 1},
        {2, "American Railroads", 1},
        {28, "Light rotation", 0},
        {29, "Interiour lights 2m (LGB)", 0},
        {30, "Tail-lights 2m (LGB)", 0},
        {46, "Substitute bulbs H0", 0},
        {48, "Couplings H0", 0},
        {64, "Interiour lights S", 0},
        {73, "Couplings Other gauges", 0},
    };
    for (const auto& p : stichproben) {
        EXPECT_EQ(s.Liste(p.index).Listenname, p.name) << p.index;
        EXPECT_EQ(s.Liste(p.index).MitKuerzel, p.mitKuerzel) << p.index;
        EXPECT_EQ(s.Liste(p.index).Anzahl(), 0);
    }
    // Gauge 3 is H0 and slBirnen the third kind: 29 + 15 + 2.
    EXPECT_EQ(SpurweitenListenindex(3, slBirnen), 46);
}
