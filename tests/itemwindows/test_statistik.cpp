/*
 * Checks the collection statistics from raw totals to finished text. SummenBerechnen turns the
 * item list and the categories into a TStatistik, which has one row per category plus rows for
 * overhead line, track, the entire collection and rolling stock. It must run first, because
 * UebersichtZeigen, GruppenZeigen and LabelsBerechnen format its result. Items name their category
 * from 1 while rows count from 0. The expected texts also depend on the active format locale,
 * which some tests set themselves.
 */
#include "itemwindows/core/statistik.h"

#include "statistikfixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace {
// Converts the cells to std::string so that a whole row can be compared with a plain list, and a
// mismatch prints the full row.
std::vector<std::string> Texte(const std::vector<AnsiString>& z)
{
    std::vector<std::string> r;
    for (const auto& t : z)
        r.push_back(t.toStdString());
    return r;
}
using V = std::vector<std::string>;
}

// Sums are weighted by quantity: a row adds the piece count times the value of each item.
// Stueckzahlen counts pieces and Positionen counts list entries, so the first row has 4 pieces in
// 3 entries.
TEST(Statistik, SumsOfEveryRow)
{
    StatistikDokument d;
    const TStatistik s = SummenBerechnen(d.dok.Artikelliste, d.dok.Kategorien);
    ASSERT_EQ(s.N, 6);
    struct Fall {
        int zeile;
        std::int32_t stueck, positionen;
        double katalog, kauf, schaetz, laenge;
    };
    // The rows can be checked against each other. Pieces 4 + 10 + 4 + 3 + 1 give 22, and lengths
    // 800 + 2000 + 300 + 200 give 3300. Rolling stock is rows 0 and 4, so 450 + 30 gives 480.
    // Track length is 10 x 1000 plus the 200 of row 4. Positionen is filled for category rows and
    // stays 0 in the combined ones.
    const Fall faelle[] = {
        {0, 4, 3, 450.0, 220.0, 235.0, 800.0},
        // Track: its length switch is off, so its own row has no length.
        {1, 10, 1, 50.0, 40.0, 0.0, 0.0},
        {2, 4, 1, 80.0, 100.0, 40.0, 2000.0},
        {3, 3, 1, 30.0, 0.0, 0.0, 300.0},
        {4, 1, 1, 30.0, 10.0, 0.0, 200.0},
        {5, 0, 0, 0.0, 0.0, 0.0, 0.0},
        // Overhead line and track rows hold lengths only; kind 65 counts in both
        // track and rolling stock; the track category's length counts here
        // whatever its switch says.
        {s.Oberleitung(), 0, 0, 0.0, 0.0, 0.0, 2000.0},
        {s.Gleis(), 0, 0, 0.0, 0.0, 0.0, 10200.0},
        // Entire collection: lengths only where the category's switch is on.
        {s.Gesamt(), 22, 0, 640.0, 370.0, 275.0, 3300.0},
        {s.Fahrzeuge(), 5, 0, 480.0, 230.0, 235.0, 1000.0},
    };
    for (const auto& f : faelle) {
        const auto i = std::size_t(f.zeile);
        SCOPED_TRACE(f.zeile);
        EXPECT_EQ(s.Stueckzahlen[i], f.stueck);
        EXPECT_EQ(s.Positionen[i], f.positionen);
        EXPECT_DOUBLE_EQ(s.Katalogsummen[i], f.katalog);
        EXPECT_DOUBLE_EQ(s.Kaufsummen[i], f.kauf);
        EXPECT_DOUBLE_EQ(s.Schaetzsummen[i], f.schaetz);
        EXPECT_DOUBLE_EQ(s.Laengensummen[i], f.laenge);
    }
    EXPECT_EQ(s.FremdeKategorien, 0);
}

// Groups stand in the order in which their names first appear in the list, and the parallel arrays
// share that index: entry 1 is Pela in Namen and in Laenge alike.
TEST(Statistik, GroupsIgnoreCaseAndKeepTheFirstSpelling)
{
    StatistikDokument d;
    const TStatistik s = SummenBerechnen(d.dok.Artikelliste, d.dok.Kategorien);
    const THersteller& h = s.Hersteller[std::size_t(s.Gesamt())];
    EXPECT_EQ(Texte(h.Namen), (V{"Alba", "Pela", "Kato", "Zeta"}));
    EXPECT_EQ(h.Stueck[0], 4);
    EXPECT_DOUBLE_EQ(h.Katalogwert[0], 280.0);
    // Group lengths ignore the switches: track's 10 x 1000 counts under Pela.
    EXPECT_DOUBLE_EQ(h.Laenge[1], 10000.0);
    // Each row keeps its own groups, so the first category lists two dealers although the entire
    // collection has three.
    const THersteller& haendler = s.Haendler[0];
    EXPECT_EQ(Texte(haendler.Namen), (V{"Schmidt", "Meyer"}));
    // An empty dealer is a group of its own.
    EXPECT_EQ(Texte(s.Haendler[std::size_t(s.Gesamt())].Namen), (V{"Schmidt", "Meyer", ""}));
}

// Many names, each met in several spellings across the categories: every
// row keeps the spelling it met first and sums all spellings under it, as a
// plain count by lower-cased name says.
TEST(Statistik, ManyNamesGroupedPerRowWhateverTheirCase)
{
    StatistikDokument d;
    d.dok.ArtikelFreigebenAlle();
    // The low three bits of art choose which letter positions, taken modulo 3, become upper case.
    // For name 7, art 0 leaves "Maker 7x", art 1 gives "MakEr 7x" and art 2 gives "MAkeR 7X". The
    // cast is needed because toupper is undefined for negative char values.
    const auto schreibweise = [](int name, int art) {
        std::string t = "Maker " + std::to_string(name) + "x";
        for (std::size_t i = 0; i < t.size(); ++i)
            if ((art >> (i % 3)) & 1)
                t[i] = char(std::toupper(static_cast<unsigned char>(t[i])));
        return t;
    };
    // The expression i * 7 % 700 gives 100 different makers, the multiples of 7, with 30 items
    // each; there are 90 dealers. The divisors 11 and 5 change the spelling between repeats: maker
    // 0 is "Maker 0x" at i = 0 and "MakEr 0x" at i = 100.
    for (int i = 0; i < 3000; ++i)
        d.add(1 + i % 5, schreibweise(i * 7 % 700, i / 11).c_str(), schreibweise(i % 90, i / 5).c_str(), 1 + i % 3,
              1.0 + i % 17, 2.0, 0.5, 10.0);
    const TStatistik s = SummenBerechnen(d.dok.Artikelliste, d.dok.Kategorien);

    struct Erwartet {
        std::vector<std::string> namen;
        std::vector<std::int32_t> stueck;
        std::vector<double> katalog;
    };
    const auto klein = [](std::string t) {
        for (char& c : t)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    // Recomputes the groups independently from the same item list. A map from lower-cased name to
    // index finds the group, while the vectors keep the order of first appearance, which the map's
    // own sorting would lose.
    const auto erwartet = [&](int zeile, bool haendler) {
        Erwartet e;
        std::map<std::string, std::size_t> platz;
        for (ArtikelHandle a = d.dok.Artikelliste; a; a = a->Nachfolger()) {
            // The entire collection takes each item; another row takes those whose number minus 1
            // equals the row.
            if (zeile != s.Gesamt() && a->Kategorienummer - 1 != zeile)
                continue;
            const std::string name = (haendler ? a->Haendler : a->Firma).toStdString();
            // The current size is the index a new group is about to get, so it must be read before
            // push_back. For a known name try_emplace leaves the stored index alone.
            const auto [it, neu] = platz.try_emplace(klein(name), e.namen.size());
            if (neu) {
                e.namen.push_back(name);
                e.stueck.push_back(0);
                e.katalog.push_back(0);
            }
            e.stueck[it->second] += a->Stueck;
            e.katalog[it->second] += a->Stueck * a->Katalogwert;
        }
        return e;
    };
    for (int zeile : {0, 3, s.Gesamt()})
        for (bool haendler : {false, true}) {
            SCOPED_TRACE(testing::Message() << "row " << zeile << (haendler ? " dealers" : " makers"));
            const THersteller& g = (haendler ? s.Haendler : s.Hersteller)[std::size_t(zeile)];
            const Erwartet e = erwartet(zeile, haendler);
            // Names must match completely before the values are compared, since the loop below
            // uses the same index in both results.
            ASSERT_EQ(Texte(g.Namen), e.namen);
            EXPECT_EQ(g.Stueck, e.stueck);
            for (std::size_t k = 0; k < e.katalog.size(); ++k)
                EXPECT_DOUBLE_EQ(g.Katalogwert[k], e.katalog[k]) << e.namen[k];
        }
}

TEST(Statistik, ValueTexts)
{
    ScopedFormatLocale l(TestLocale());
    EXPECT_EQ(StatistikMenge(3), "3 ");
    EXPECT_EQ(StatistikLaenge(1500, true), "1.500 m");
    EXPECT_EQ(StatistikLaenge(432, false), "1.000 yards");
    EXPECT_EQ(StatistikLaenge(0, true), "0.000 m");
    EXPECT_EQ(StatistikGeld(1234.5, "EUR"), "EUR 1,234.50");
    // The increase is measured against the second value: (150 - 100) / 100 is 50 %. A second value
    // of 0 has no percentage and gives dashes. Negative results are kept here; suppressing them is
    // left to the overview.
    EXPECT_EQ(StatistikSteigerung(150, 100), "50.00 %");
    EXPECT_EQ(StatistikSteigerung(50, 100), "-50.00 %");
    EXPECT_EQ(StatistikSteigerung(50, 0), "---");
    // The inner locale applies to one pass each, so the currency position is tried without
    // changing the other format settings.
    for (int pos : {0, 1, 2, 3}) {
        FormatLocale f = TestLocale();
        f.waehrungsposition = pos;
        ScopedFormatLocale p(f);
        // Symbol after the amount for positions 1 and 3, always with a blank.
        EXPECT_EQ(StatistikGeld(2.5, "EUR"), (pos % 2) ? "2.50 EUR" : "EUR 2.50") << pos;
    }
}

// Category rows and sum rows follow different rules, so both are compared cell by cell. The
// increase of the first row is (450 - 220) / 220, or 104.55 %.
TEST(Statistik, OverviewTexts)
{
    StatistikDokument d;
    const TStatistik s = SummenBerechnen(d.dok.Artikelliste, d.dok.Kategorien);
    Statistikeinstellung e = d.Einstellung();  // quantity, price, purchase, increase, length
    // Five switched-on values plus the name column.
    EXPECT_EQ(Spaltenzahl(e), 6);
    const Statistiktabelle t = UebersichtZeigen(s, d.dok.Kategorien, e);
    EXPECT_EQ(t.Titel, "QX Trenvora - Statistics");
    EXPECT_FALSE(t.AllesLabelSichtbar);
    EXPECT_EQ(Texte(t.Kopf), (V{"", "pcs.", "Price", "Purchase price", "Incr.", "Length "}));
    ASSERT_EQ(t.Zeilen.size(), 6u);
    EXPECT_EQ(Texte(t.Zeilen[0]), (V{"Locomotives", "4 ", "EUR 450.00", "EUR 220.00", "104.55 %", "0.800 m"}));
    EXPECT_EQ(Texte(t.Zeilen[1]), (V{"Track", "10 ", "EUR 50.00", "EUR 40.00", "25.00 %", "0.000 m"}));
    // A negative increase shows "---" in the overview.
    EXPECT_EQ(Texte(t.Zeilen[2]), (V{"Overhead line", "4 ", "EUR 80.00", "EUR 100.00", "---", "2.000 m"}));
    // Accessories have no length cell; nothing paid: "---".
    EXPECT_EQ(Texte(t.Zeilen[3]), (V{"Accessories", "3 ", "EUR 30.00", "EUR 0.00", "---", ""}));
    EXPECT_EQ(Texte(t.Zeilen[5]), (V{"Empty", "0 ", "EUR 0.00", "EUR 0.00", "---", "0.000 m"}));
    // The sum for the entire collection leaves its length cell empty in the overview although the
    // total is 3300; the group view does show it.
    EXPECT_EQ(Texte(t.Summen[0]), (V{"Entire collection", "22 ", "EUR 640.00", "EUR 370.00", "72.97 %", ""}));
    EXPECT_EQ(Texte(t.Summen[1]), (V{"Rolling stock only", "5 ", "EUR 480.00", "EUR 230.00", "108.70 %", "1.000 m"}));
    EXPECT_EQ(t.Verborgen, std::vector<bool>(6, false));
    EXPECT_TRUE(t.Fehler.empty());

    // Unused categories hidden; the estimate column on, the increase off.
    e.Optionen[OptAUK] = true;
    e.Optionen[OptSchaetzwert] = true;
    e.Optionen[OptWertsteig] = false;
    e.Metrisch = false;
    const Statistiktabelle u = UebersichtZeigen(s, d.dok.Kategorien, e);
    EXPECT_EQ(Texte(u.Kopf), (V{"", "pcs.", "Price", "Estimated value", "Purchase price", "Length "}));
    EXPECT_EQ(u.Verborgen, (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_EQ(Texte(u.Zeilen[2]), (V{"Overhead line", "4 ", "EUR 80.00", "EUR 40.00", "EUR 100.00", "4.630 yards"}));
}

// The added item has catalogue value 0 and purchase price 1000 in the sixth category, which
// belongs to rolling stock. The same loss appears as dashes in the category row but as a number in
// the sum row.
TEST(Statistik, RollingStockRowShowsANegativeIncrease)
{
    StatistikDokument d;
    d.add(6, "Pela", "Meyer", 1, 0.0, 1000.0, 0.0, 0.0);
    const TStatistik s = SummenBerechnen(d.dok.Artikelliste, d.dok.Kategorien);
    const Statistiktabelle t = UebersichtZeigen(s, d.dok.Kategorien, d.Einstellung());
    EXPECT_EQ(t.Zeilen[5][4], "---");
    EXPECT_EQ(t.Summen[1][4], "-60.98 %");  // (480 - 1230) / 1230
    // Its own group view shows the negative value in the sum row.
    const Statistiktabelle g = GruppenZeigen(s, d.dok.Kategorien, &d.adressen, d.Einstellung(), 5, 0);
    EXPECT_EQ(g.Summen[1][4], "-100.00 %");
}

// The selection is GesamtAuswahl or a category index from 0; art 0 groups by manufacturer and 1 by
// dealer. Rows come out sorted by name, unlike the stored groups: Kato stands before Pela here.
// Passing the addresses lets Alba appear as "Alba Modellbau".
TEST(Statistik, GroupViews)
{
    StatistikDokument d;
    const TStatistik s = SummenBerechnen(d.dok.Artikelliste, d.dok.Kategorien);
    const Statistikeinstellung e = d.Einstellung();
    struct Fall {
        std::int32_t auswahl;
        int art;
        const char* titel;
        std::vector<V> zeilen;
        V summe;
    };
    // Group lengths and the sum row need not agree. The four manufacturers add up to 13.300 m
    // because groups ignore the length switches, while the sum row shows the 3.300 m of the entire
    // collection. An empty category gets one "No data" row, padded to the full column count, and
    // blank sums.
    const Fall faelle[] = {
        {GesamtAuswahl,
         0,
         "QX Trenvora - Statistics",
         {{"Alba Modellbau", "4 ", "EUR 280.00", "EUR 230.00", "21.74 %", "1.000 m"},
          {"Kato", "4 ", "EUR 80.00", "EUR 100.00", "-20.00 %", "2.000 m"},
          {"Pela", "11 ", "EUR 250.00", "EUR 40.00", "525.00 %", "10.000 m"},
          {"Zeta", "3 ", "EUR 30.00", "EUR 0.00", "---", "0.300 m"}},
         {"Thereof all manufacturers", "22 ", "EUR 640.00", "EUR 370.00", "72.97 %", "3.300 m"}},
        // Dealers of the entire collection are summed as dealers.
        {GesamtAuswahl,
         1,
         "QX Trenvora - Statistics",
         {{"", "4 ", "EUR 80.00", "EUR 100.00", "-20.00 %", "2.000 m"},
          {"Meyer", "14 ", "EUR 280.00", "EUR 40.00", "600.00 %", "10.300 m"},
          {"Schmidt", "4 ", "EUR 280.00", "EUR 230.00", "21.74 %", "1.000 m"}},
         {"Thereof all dealers", "22 ", "EUR 640.00", "EUR 370.00", "72.97 %", "3.300 m"}},
        // A group without length shows an empty length cell.
        {0,
         0,
         "QX Trenvora - Statistics - Locomotives",
         {{"Alba Modellbau", "3 ", "EUR 250.00", "EUR 220.00", "13.64 %", "0.800 m"},
          {"Pela", "1 ", "EUR 200.00", "EUR 0.00", "---", ""}},
         {"Thereof Locomotives", "4 ", "EUR 450.00", "EUR 220.00", "104.55 %", "0.800 m"}},
        {5,
         1,
         "QX Trenvora - Statistics - Empty",
         {{"No data", "", "", "", "", ""}},
         {"Thereof Empty", "", "", "", "", ""}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel);
        const Statistiktabelle t = GruppenZeigen(s, d.dok.Kategorien, &d.adressen, e, f.auswahl, f.art);
        EXPECT_EQ(t.Titel, f.titel);
        EXPECT_TRUE(t.AllesLabelSichtbar);
        // A wrong row count must end the test here, because the loop indexes the table by the
        // expected count.
        ASSERT_EQ(t.Zeilen.size(), f.zeilen.size());
        for (std::size_t i = 0; i < f.zeilen.size(); ++i)
            EXPECT_EQ(Texte(t.Zeilen[i]), f.zeilen[i]);
        EXPECT_EQ(Texte(t.Summen[1]), f.summe);
    }
}

// The increase is 640 - 370. Both percentages divide by the combined track length of 10200, not by
// the track category's own row, which is 0 here: 1000 / 10200 gives 9.80 % and 2000 / 10200 gives
// 19.61 %.
TEST(Statistik, Labels)
{
    StatistikDokument d;
    const Statistiklabels l = LabelsBerechnen(SummenBerechnen(d.dok.Artikelliste, d.dok.Kategorien),
                                              d.dok.Artikelanzahl, d.dok.Dateiwaehrung);
    EXPECT_EQ(l.Wertsteigerung, "The total increase in value equals EUR 270.00");
    EXPECT_EQ(l.Firmen, "Articles by 4 manufacturers existing");
    EXPECT_EQ(l.Positionen, "The file contains 7 items.");
    EXPECT_EQ(l.Fahrzeugeinnahme, "The rolling stock covers 9.80 % of the tracks.");
    EXPECT_EQ(l.Elektrifizierung, "The tracks are electrified to 19.61 %.");
}

// The singular applies to exactly one, so 0 takes the plural. "Pela" and "pela" form one
// manufacturer but remain two items, which shows that the two labels count different things.
TEST(Statistik, ManufacturerAndItemLabelsCountInTheRightNumber)
{
    ScopedFormatLocale loc(TestLocale());
    const struct {
        std::vector<const char*> firmen;
        const char* text;
        const char* positionen;
    } faelle[] = {
        {{}, "Articles by 0 manufacturers existing", "The file contains 0 items."},
        {{"Pela"}, "Articles by 1 manufacturer existing", "The file contains 1 item."},
        {{"Pela", "pela"}, "Articles by 1 manufacturer existing", "The file contains 2 items."},
        {{"Pela", "Kato"}, "Articles by 2 manufacturers existing", "The file contains 2 items."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        Dokument dok;
        // The items below carry number 1, so this one category has to exist for them to belong to
        // a row.
        KategorieAnhaengen(dok);
        for (const char* firma : f.firmen)
            ArtikelAnhaengen(dok, 1, firma, "", "");
        const TStatistik s = SummenBerechnen(dok.Artikelliste, dok.Kategorien);
        EXPECT_EQ(LabelsBerechnen(s, dok.Artikelanzahl, "EUR").Firmen, f.text);
        EXPECT_EQ(LabelsBerechnen(s, dok.Artikelanzahl, "EUR").Positionen, f.positionen);
    }
}

// Covers the divisions that have no divisor: without track length both percentages become dashes,
// and without purchase prices so does the increase. The increase as an amount still works, 2 x
// 12.5 - 0 giving 25.
TEST(Statistik, NoTrackNoPurchaseNoCategories)
{
    ScopedFormatLocale loc(TestLocale());
    Dokument dok;
    KategorieAnhaengen(dok, {}, KatArtZubehoer);
    TDaten* a = ArtikelAnhaengen(dok, 1);
    a->Katalogwert = 12.5;
    a->Kaufpreis = 0;
    a->Stueck = 2;
    const TStatistik s = SummenBerechnen(dok.Artikelliste, dok.Kategorien);
    const Statistiklabels l = LabelsBerechnen(s, dok.Artikelanzahl, "EUR");
    EXPECT_EQ(l.Fahrzeugeinnahme, "---");
    EXPECT_EQ(l.Elektrifizierung, "---");
    // All purchase prices 0: the total increase is the catalogue sum.
    EXPECT_EQ(l.Wertsteigerung, "The total increase in value equals EUR 25.00");
    EXPECT_EQ(UebersichtZeigen(s, dok.Kategorien, {}).Summen[0][4], "---");

    // A null list and no categories are accepted. The table then reports its errors and has no
    // category rows, but the sum rows are still built and labelled.
    const TStatistik leer = SummenBerechnen(nullptr, TKategorieArray{});
    const Statistiktabelle t = UebersichtZeigen(leer, TKategorieArray{}, {});
    EXPECT_EQ(Texte(t.Fehler), (V{"Error 1", "Error 7"}));
    EXPECT_TRUE(t.Zeilen.empty());
    EXPECT_EQ(t.Summen[1][0], "Rolling stock only");
}

// Taking the number minus 1 as an index would give -1, 98 and -4 for these items. They are left
// out of the category rows and counted in FremdeKategorien, but still enter the entire collection:
// 22 + 1 + 2 + 1 pieces and 640 + 7 + 2 + 1 in value.
TEST(Statistik, ACategoryNumberOutsideTheCategoriesIsNoIndex)
{
    StatistikDokument d;
    d.add(0, "Pela", "Meyer", 1, 7.0, 1.0, 0.0, 5.0);
    d.add(99, "Neu", "Meyer", 2, 1.0, 1.0, 0.0, 5.0);
    d.add(-3, "Pela", "Meyer", 1, 1.0, 1.0, 0.0, 5.0);
    const TStatistik s = SummenBerechnen(d.dok.Artikelliste, d.dok.Kategorien);
    EXPECT_EQ(s.FremdeKategorien, 3);
    EXPECT_EQ(s.Stueckzahlen[std::size_t(s.Gesamt())], 26);
    EXPECT_DOUBLE_EQ(s.Katalogsummen[std::size_t(s.Gesamt())], 650.0);
    EXPECT_DOUBLE_EQ(s.Laengensummen[std::size_t(s.Gesamt())], 3300.0);  // no category, no length switch
    // "Neu" adds a fifth manufacturer to the four known ones, while both "Pela" items join the
    // existing group.
    EXPECT_EQ(s.Hersteller[std::size_t(s.Gesamt())].Anzahl(), 5u);
    EXPECT_EQ(s.Stueckzahlen[std::size_t(s.Fahrzeuge())], 5);
}
