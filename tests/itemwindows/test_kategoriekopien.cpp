// The category editor's working copies and the apply step, without widgets.
#include "itemwindows/core/kategoriekopien.h"
#include "kategoriedokument.h"

#include <gtest/gtest.h>

namespace {
// Lists the names in their current order, so one comparison shows both which copies exist and
// where they stand. It dereferences the category of each entry, so an entry without one must not
// be passed.
std::vector<std::string> KopieNamen(const TKategorieCacheArray& kopien)
{
    std::vector<std::string> v;
    for (const auto& k : kopien)
        v.push_back(k.Kategorie->Name.toStdString());
    return v;
}
}  // namespace

// The copies must own separate category objects, nested column list included, because the editor
// changes them before anything is applied. The remembered position counts from 1, like the
// category numbers in the items: index 0 gets AlteNummer 1.
TEST(KategorieKopien, CopiesAreIndependentAndRememberTheirPosition)
{
    Kategoriedokument d({"Lok", "Wagen", "Gleis"}, {});
    d.dok.Kategorien[1]->Kurzname = "Wag";
    d.dok.Kategorien[1]->Spalten = {{3, 80, 1}};
    TKategorieCacheArray kopien = KopienAnlegen(d.dok.Kategorien);
    ASSERT_EQ(kopien.size(), 3u);
    EXPECT_EQ(KopieNamen(kopien), (std::vector<std::string>{"Lok", "Wagen", "Gleis"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kopien[std::size_t(i)].AlteNummer, i + 1);
        // The mark starts at 0 even though categories exist; ArtikelMarkieren has to run before it
        // says anything about items.
        EXPECT_EQ(kopien[std::size_t(i)].HatArtikel, 0);
        EXPECT_NE(kopien[std::size_t(i)].Kategorie.get(), d.dok.Kategorien[std::size_t(i)].get());
    }
    EXPECT_EQ(kopien[1].Kategorie->Kurzname, "Wag");
    // Changes a plain field and a nested one through the copy, then rereads the document. If the
    // two shared the category or its columns, the document would show Xyz and 5 instead of Wag and
    // 80.
    kopien[1].Kategorie->Kurzname = "Xyz";
    kopien[1].Kategorie->Spalten[0].Breite = 5;
    EXPECT_EQ(d.dok.Kategorien[1]->Kurzname, "Wag");
    EXPECT_EQ(d.dok.Kategorien[1]->Spalten[0].Breite, 80);
}

// An empty category list still yields one copy, so there is something to edit. Its AlteNummer 0
// says that it had no earlier position; real positions start at 1.
TEST(KategorieKopien, NoCategoriesGiveOneNewStandardCategory)
{
    const TKategorieCacheArray kopien = KopienAnlegen({});
    ASSERT_EQ(kopien.size(), 1u);
    EXPECT_EQ(kopien[0].Kategorie->Name, "Standard");
    EXPECT_EQ(kopien[0].AlteNummer, 0);
    EXPECT_EQ(kopien[0].Kategorie->Buttonerz, 1);
    EXPECT_EQ(kopien[0].Kategorie->Feldschalter[fsPantographentyp], 0);
}

TEST(KategorieKopien, ItemsMarkTheirCopyOnlyWhenTheNumberIsInRange)
{
    // With four categories the valid numbers are 1 to 4. Numbers 1 and 3 mark index 0 and index 2,
    // and repeats change nothing more. Numbers 0, 5 and -2 mark no copy, yet their items still
    // count as progress steps, hence seven calls for seven items.
    Kategoriedokument d({"A", "B", "C", "D"}, {1, 3, 3, 0, 5, -2, 1});
    TKategorieCacheArray kopien = KopienAnlegen(d.dok.Kategorien);
    int schritte = 0;
    ArtikelMarkieren(kopien, d.dok.Artikelliste, [&] { ++schritte; });
    EXPECT_EQ(schritte, 7);
    EXPECT_EQ(kopien[0].HatArtikel, 1);
    EXPECT_EQ(kopien[1].HatArtikel, 0);
    EXPECT_EQ(kopien[2].HatArtikel, 1);
    EXPECT_EQ(kopien[3].HatArtikel, 0);
}

// The return value is the index to select afterwards: the new place after an exchange, or the
// given index unchanged when nothing moved.
TEST(KategorieKopien, MovingExchangesNeighboursAndStopsAtTheEnds)
{
    struct Fall {
        int index, richtung, erwartet;
        std::vector<std::string> namen;
    };
    // The case -1 with direction +1 matters because its target, 0, would be a valid place. Testing
    // the target alone would not be enough; the start index must be in range too.
    const Fall faelle[] = {
        {2, -1, 1, {"A", "C", "B", "D"}}, {2, +1, 3, {"A", "B", "D", "C"}},   {0, -1, 0, {"A", "B", "C", "D"}},
        {3, +1, 3, {"A", "B", "C", "D"}}, {-1, +1, -1, {"A", "B", "C", "D"}}, {7, -1, 7, {"A", "B", "C", "D"}},
    };
    for (const Fall& f : faelle) {
        Kategoriedokument d({"A", "B", "C", "D"}, {2});
        TKategorieCacheArray kopien = KopienAnlegen(d.dok.Kategorien);
        ArtikelMarkieren(kopien, d.dok.Artikelliste);
        EXPECT_EQ(KopieVerschieben(kopien, f.index, f.richtung), f.erwartet) << f.index << " " << f.richtung;
        EXPECT_EQ(KopieNamen(kopien), f.namen) << f.index << " " << f.richtung;
        // Each copy keeps its previous number and items mark as it moves.
        for (const auto& k : kopien) {
            // Derives the original number from the letter, A giving 1 and B giving 2. The single
            // item has number 2, so the mark must travel with B wherever B ends up.
            const int alt = k.Kategorie->Name.at(0) - 'A' + 1;
            EXPECT_EQ(k.AlteNummer, alt);
            EXPECT_EQ(k.HatArtikel, alt == 2 ? 1 : 0);
        }
    }
}

// A copy can be deleted when its index is valid, no item marked it and another copy remains.
// ArtikelMarkieren must run first, since the refusal for B rests on its mark. KopieEntfernen
// answers a refusal with -1 and otherwise with the index to select next.
TEST(KategorieKopien, DeleteRefusesCopiesWithItemsAndTheLastOne)
{
    Kategoriedokument d({"A", "B", "C"}, {2});
    TKategorieCacheArray kopien = KopienAnlegen(d.dok.Kategorien);
    ArtikelMarkieren(kopien, d.dok.Artikelliste);
    EXPECT_TRUE(KopieLoeschbar(kopien, 0));
    EXPECT_FALSE(KopieLoeschbar(kopien, 1));
    EXPECT_FALSE(KopieLoeschbar(kopien, 3));
    EXPECT_EQ(KopieEntfernen(kopien, 1), -1);
    EXPECT_EQ(KopieEntfernen(kopien, 2), 1);  // the last one: the new last is selected
    EXPECT_EQ(KopieNamen(kopien), (std::vector<std::string>{"A", "B"}));
    // Removing the first of two selects index 0 again, because B moves down into the gap.
    EXPECT_EQ(KopieEntfernen(kopien, 0), 0);
    EXPECT_EQ(KopieNamen(kopien), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(KopieLoeschbar(kopien, 0));

    // Appending returns the index of the new copy. That copy has no items and is no longer alone,
    // so it can be deleted at once, while AlteNummer 0 marks it as new.
    const int neu = KopieAnhaengen(kopien);
    EXPECT_EQ(neu, 1);
    EXPECT_EQ(kopien[1].Kategorie->Name, "Neue Kategorie");
    EXPECT_EQ(kopien[1].AlteNummer, 0);
    EXPECT_TRUE(KopieLoeschbar(kopien, 1));
}

TEST(KategorieKopien, ApplyReplacesCategoriesAndRenumbersEveryItem)
{
    // Third of five moved up: 2 and 3 exchange, every other item keeps its number.
    Kategoriedokument d({"A", "B", "C", "D", "E"}, {1, 2, 3, 4, 5, 3, 2, 0, 9});
    const TKategorie* vorher = d.dok.Kategorien[0].get();
    TKategorieCacheArray kopien = KopienAnlegen(d.dok.Kategorien);
    KopieVerschieben(kopien, 2, -1);
    kopien[0].Kategorie->Kurzname = "Aaa";
    int schritte = 0;
    // Five progress calls match the five categories, not the nine items. Umnummeriert counts items
    // whose number really changed: two go from 2 to 3 and two from 3 to 2. Items 0 and 9 name no
    // category, keep their numbers and are counted in Unbekannt.
    const Uebernahmeergebnis e = KategorienUebernehmen(kopien, d.dok.Kategorien, d.dok.Artikelliste,
                                                       [&] { ++schritte; });
    EXPECT_EQ(schritte, 5);
    EXPECT_EQ(e.Kategorien, 5);
    EXPECT_EQ(e.Umnummeriert, 4);
    EXPECT_EQ(e.Unbekannt, 2);
    EXPECT_EQ(d.Namen(), (std::vector<std::string>{"A", "C", "B", "D", "E"}));
    EXPECT_EQ(d.Nummern(), (std::vector<int>{1, 3, 2, 4, 5, 2, 3, 0, 9}));
    for (std::size_t i = 0; i < d.dok.Kategorien.size(); ++i) {
        // The stored number is rewritten from the new position, so C, now second, carries 2.
        EXPECT_EQ(d.dok.Kategorien[i]->Nummer, int(i) + 1);
        EXPECT_NE(d.dok.Kategorien[i].get(), kopien[i].Kategorie.get());  // nothing of the copies stays
    }
    EXPECT_NE(d.dok.Kategorien[0].get(), vorher);
    EXPECT_EQ(d.dok.Kategorien[0]->Kurzname, "Aaa");
}

TEST(KategorieKopien, ApplyFollowsPositionsWhateverNumbersTheFileStored)
{
    // A file whose categories all carry the stored number 0 (or duplicates):
    // items name categories by position, so each item stays with its category.
    Kategoriedokument d({"A", "B", "C"}, {1, 2, 3, 3});
    // The stored numbers become 0, 0 and 1. Matching by them would send item 1 to C and give it 3;
    // matching by position follows A to second place and gives 2.
    for (auto& k : d.dok.Kategorien)
        k->Nummer = 0;
    d.dok.Kategorien[2]->Nummer = 1;
    TKategorieCacheArray kopien = KopienAnlegen(d.dok.Kategorien);
    KopieVerschieben(kopien, 0, +1);  // B A C
    KategorienUebernehmen(kopien, d.dok.Kategorien, d.dok.Artikelliste);
    EXPECT_EQ(d.Namen(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(d.Nummern(), (std::vector<int>{2, 1, 3, 3}));
}

// The new category and the second item both carry 0, but this must not count as a match. Otherwise
// the item would be renumbered to 1 when the new category moves to the front. It keeps 0 and is
// reported as unknown.
TEST(KategorieKopien, ApplyGivesNoItemsToANewCategory)
{
    Kategoriedokument d({"A"}, {1, 0});
    TKategorieCacheArray kopien = KopienAnlegen(d.dok.Kategorien);
    KopieAnhaengen(kopien);
    KopieVerschieben(kopien, 1, -1);
    const Uebernahmeergebnis e = KategorienUebernehmen(kopien, d.dok.Kategorien, d.dok.Artikelliste);
    EXPECT_EQ(d.Namen(), (std::vector<std::string>{"Neue Kategorie", "A"}));
    EXPECT_EQ(d.Nummern(), (std::vector<int>{2, 0}));
    EXPECT_EQ(e.Unbekannt, 1);
}

// Field numbers count from 1 while the captions are indexed from 0, so field 2 is Zusatznamen[1]
// and fsZusatz2. ZusatznameAnderswo leaves out the given copy and looks for a caption in the
// others.
TEST(KategorieKopien, ExtraFieldForAllCopiesTheStoredCaption)
{
    struct Fall {
        const char* eigener;
        bool aktivieren;
    };
    for (const Fall f : {Fall{"Decoder", false}, Fall{"Decoder", true}, Fall{"", true}}) {
        Kategoriedokument d({"A", "B", "C"}, {});
        d.dok.Kategorien[2]->Zusatznamen[1] = "Alt";
        TKategorieCacheArray kopien = KopienAnlegen(d.dok.Kategorien);
        kopien[0].Kategorie->Zusatznamen[1] = f.eigener;
        EXPECT_TRUE(ZusatznameAnderswo(kopien, 0, 2));
        // Seen from the third copy, its own "Alt" does not count, so the answer depends on whether
        // the first copy has a caption.
        EXPECT_EQ(ZusatznameAnderswo(kopien, 2, 2), *f.eigener != 0);
        EXPECT_FALSE(ZusatznameAnderswo(kopien, 0, 3));
        // Overwrites "Alt" even when the source caption is empty, and sets the switch to the given
        // value in either case: an empty caption with true still leaves the switch at 1.
        ZusatznameFuerAlle(kopien, 0, 2, f.aktivieren);
        for (std::size_t i = 1; i < 3; ++i) {
            EXPECT_EQ(kopien[i].Kategorie->Zusatznamen[1], f.eigener);
            EXPECT_EQ(kopien[i].Kategorie->Feldschalter[fsZusatz2], f.aktivieren ? 1 : 0);
            EXPECT_EQ(kopien[i].Kategorie->Feldschalter[fsZusatz3], 0);
        }
        EXPECT_EQ(kopien[0].Kategorie->Feldschalter[fsZusatz2], 0);  // the current copy stays
    }
    TKategorieCacheArray leer = KopienAnlegen({});
    leer[0].Kategorie->Zusatznamen[0] = "  ";
    TKategorieCacheArray zwei = KopienAnlegen({});
    zwei.push_back(leer[0]);
    EXPECT_FALSE(ZusatznameAnderswo(zwei, 0, 1));  // blanks only count as no caption
}

TEST(KategorieKopien, DocumentValuesAreSetTogether)
{
    Dokument dok;
    DokumentvorgabenSetzen(dok, {5, "N", 0, 1});
    EXPECT_EQ(dok.Spurweitenindex, 5);
    EXPECT_EQ(dok.Spurweitenname, "N");
    EXPECT_EQ(dok.Mittelleiterunterstuetzung, 0);
    EXPECT_EQ(dok.Sammlerkatalogunterstuetzung, 1);
}

// ProgrammpfadEntfernen turns a path below the folder into a relative one with backslashes. Paths
// elsewhere come back unchanged, slashes included.
TEST(KategorieKopien, IconPathsRelativeOnlyUnderTheProgramFolder)
{
    struct Fall {
        const char* pfad;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"/opt/razu/ICO/lok.bmp", "ICO\\lok.bmp"},
        {"/opt/razu/lok.bmp", "lok.bmp"},
        {"/home/anna/bilder/lok.bmp", "/home/anna/bilder/lok.bmp"},
        // The folder's text inside another path is no prefix.
        {"/backup/opt/razu/ICO/lok.bmp", "/backup/opt/razu/ICO/lok.bmp"},
        {"/opt/razu2/ICO/lok.bmp", "/opt/razu2/ICO/lok.bmp"},
#ifndef Q_OS_WIN
        // Another case is another folder where the file system tells case.
        {"/OPT/RAZU/ICO/lok.bmp", "/OPT/RAZU/ICO/lok.bmp"},
#endif
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ProgrammpfadEntfernen(QString::fromLatin1(f.pfad), QStringLiteral("/opt/razu/")), f.erwartet)
            << f.pfad;
    // A folder given without its closing slash must give the same result, with no separator left
    // at the front.
    EXPECT_EQ(ProgrammpfadEntfernen(QStringLiteral("/opt/razu/ICO/a.bmp"), QStringLiteral("/opt/razu")), "ICO\\a.bmp");

    // Symbolpfad goes the other way and joins a relative path to the folder with forward slashes.
    // An absolute path stays as it is, and an empty one stays empty instead of becoming the folder
    // itself.
    EXPECT_EQ(Symbolpfad("ICO\\lok.bmp", QStringLiteral("/opt/razu/")), "/opt/razu/ICO/lok.bmp");
    EXPECT_EQ(Symbolpfad("/srv/lok.bmp", QStringLiteral("/opt/razu/")), "/srv/lok.bmp");
    EXPECT_EQ(Symbolpfad("", QStringLiteral("/opt/razu/")), "");
}
