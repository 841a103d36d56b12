/*
 * Exercises the category model through small in-memory objects, without any file. TKategorie holds
 * columns, switches, names and marks, and Zuweisen copies one into another, while TKategorieCache
 * entries refer to a category they can share. Two free functions supply the default column layout
 * and the alignment for a field code, and TKatMarke turns field codes into marks. The last test
 * goes through Dokument, which finds an item's category by the number stored in the item, so the
 * number has to be set before the lookup.
 */
#include "model/dokument.h"
#include "model/kategorie.h"
#include "support/dokumentbau.h"

#include <gtest/gtest.h>

TEST(Kategorie, NewCategory)
{
    TKategorie k;
    ASSERT_EQ(k.Spalten.size(), 1u);
    EXPECT_EQ(k.Spalten[0], (TZelle{0, 100, 0}));
    EXPECT_EQ(k.Name, "Standard");
    EXPECT_EQ(k.Buttonerz, 1);
    EXPECT_EQ(k.Menueaufnahme, 1);
    EXPECT_EQ(k.Reserve1, 1);
    EXPECT_EQ(k.Reserve2, 1);
    for (int i = 0; i < AnzahlFeldschalter; ++i) {
        // Off in a new category are fsPantographentyp and the range fsZusatz1 to fsZusatz11, both
        // ends included; every other switch starts at 1.
        const bool aus = i == fsPantographentyp || (i >= fsZusatz1 && i <= fsZusatz11);
        EXPECT_EQ(k.Feldschalter[std::size_t(i)], aus ? 0 : 1) << FeldschalterName(i);
    }
    for (std::uint8_t m : k.Marke.Marken)
        EXPECT_EQ(m, 0);
}

TEST(Kategorie, ZuweisenGivesOwnColumnsAndKeepsMarks)
{
    TKategorie q;
    q.Name = "Dampfloks";
    q.Kurzname = "Dampf";
    q.Symboldatei = "ICO\\dampf.bmp";
    q.Kategorieart = KatArtLok;
    q.Nummer = 4;
    StandardSpalten(q.Spalten);
    q.Feldschalter[fsTendertyp] = 0;
    q.Zusatznamen[10] = "Kessel";
    // A new category has 1 in these four fields, so 0 in the source shows that each is really
    // copied; a skipped field would still read 1 in z.
    q.Reserve2 = 0;
    q.Reserve1 = 0;
    q.Buttonerz = 0;
    q.Menueaufnahme = 0;
    TKategorie z;
    // The mark is set on the target alone. q has none, so a Zuweisen that copied marks too would
    // clear it.
    z.Marke.Setze(47, true);
    z.Zuweisen(q);
    EXPECT_EQ(z.Name, "Dampfloks");
    EXPECT_EQ(z.Spalten, q.Spalten);
    EXPECT_EQ(z.Feldschalter, q.Feldschalter);
    EXPECT_EQ(z.Zusatznamen[10], "Kessel");
    EXPECT_EQ(z.Reserve2, 0);
    EXPECT_EQ(z.Nummer, 4);
    EXPECT_EQ(z.Kurzname, "Dampf");
    EXPECT_EQ(z.Symboldatei, "ICO\\dampf.bmp");
    EXPECT_EQ(z.Kategorieart, KatArtLok);
    EXPECT_EQ(z.Reserve1, 0);
    EXPECT_EQ(z.Buttonerz, 0);
    EXPECT_EQ(z.Menueaufnahme, 0);
    EXPECT_TRUE(z.Marke.Hat(47));  // marks are recomputed elsewhere
    // Writing 999 into the copy must leave the source at 30, the width in the first default column
    // {1, 30, 2}. A column list shared by both would change along with it.
    z.Spalten[0].Breite = 999;
    EXPECT_EQ(q.Spalten[0].Breite, 30);
    TKategorie leer;
    // A new category already has one column, so it must be emptied by hand. Assigning it then
    // shows that the old columns are replaced and not merged.
    leer.Spalten.clear();
    z.Zuweisen(leer);
    EXPECT_TRUE(z.Spalten.empty());
}

TEST(Kategorie, CacheEntriesShareTheCategory)
{
    TKategorieCache a, b;
    a.AlteNummer = 2;
    b.Zuweisen(a);
    b.Kategorie->Name = "Wagen";
    EXPECT_EQ(a.Kategorie->Name, "Wagen");
    EXPECT_EQ(b.AlteNummer, 2);
}

TEST(Kategorie, DefaultLayoutAndAlignment)
{
    // The junk column must be gone afterwards: StandardSpalten replaces the list instead of adding
    // to it.
    TZellen s{{9, 9, 9}};
    StandardSpalten(s);
    const TZellen erwartet = {{1, 30, 2}, {3, 63, 1}, {5, 15, 0}, {7, 34, 1}, {12, 272, 0}, {17, 80, 1}, {18, 100, 1}};
    EXPECT_EQ(s, erwartet);
    struct {
        int code;
        int ausrichtung;
    } cases[] = {
        {1, 2},  {5, 2},  {20, 2}, {44, 2}, {42, 2},  {2, 1},  {3, 1},  {18, 1},
        {48, 1}, {76, 1}, {26, 0}, {0, 0},  {111, 0}, {12, 0}, {81, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpaltenAusrichtung(c.code), c.ausrichtung) << c.code;
}

TEST(Kategorie, MarksByFieldCode)
{
    TKatMarke m;
    // These eight codes together reach every entry of Marken, since the loop below expects no 0 to
    // be left.
    for (int code : {2, 4, 10, 16, 9, 13, 46, 47})
        m.Setze(code, true);
    m.Setze(12, true);  // no mark for the description itself
    for (std::uint8_t x : m.Marken)
        EXPECT_EQ(x, 1);
    EXPECT_FALSE(m.Hat(12));
    m.Zuruecksetzen();
    for (std::uint8_t x : m.Marken)
        EXPECT_EQ(x, 0);
}

TEST(Kategorie, ItemsOutsideTheCategoriesSeeAnAllOffCategory)
{
    Dokument dok;
    KategorieAnhaengen(dok);
    TDaten& d = *ArtikelAnhaengen(dok, 1);
    EXPECT_TRUE(dok.KategorieVon(d).ZeigtFeld(3));
    // With one category, only number 1 is valid. 0 and 2 lie directly on either side of it, and
    // the others are far off.
    for (int bad : {0, 2, -5, 1000000}) {
        d.Kategorienummer = bad;
        const TKategorie& k = dok.KategorieVon(d);
        EXPECT_FALSE(k.ZeigtFeld(3)) << bad;
        EXPECT_EQ(k.Kategorieart, 0);
        EXPECT_TRUE(k.ZeigtFeld(81));  // time stamps are always shown
    }
}
