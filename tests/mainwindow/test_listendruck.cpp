// The printed item list, printed to PDF and read back.

#include "mainwindow/listendruck.h"

#include "model/dokument.h"
#include "model/kategorie.h"
#include "support/druckziel.h"
#include "support/pdftext.h"
#include "support/testutil.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <new>
#include <numeric>

namespace {

// Prints a made-up item list to a PDF and reads text, word positions and pixels back to check
// layout, totals, page breaks, cancelling and failures. The struct holds the items, the print job
// and the folder for the PDF. Its constructor fills the job with callbacks that fetch items and
// cell texts by index; a test may change the job before printing and then opens the file at pdf().
// Those callbacks hold the address of the struct, so it must stay in place and alive while its job
// is printed. Column positions and page heights are reckoned in tenths of a millimetre inside 15
// mm margins.
struct Liste {
    ScopedFormatLocale locale{TestLocale()};
    // The folder and the PDF in it go when the struct is destroyed, so a printout has to be read
    // back while its Liste still exists.
    QTemporaryDir dir;
    std::vector<std::unique_ptr<TDaten>> artikel;
    Listendruckauftrag a;

    explicit Liste(int zeilen)
    {
        a.Waehrung = "EUR";
        for (int i = 0; i < zeilen; ++i) {
            auto d = std::make_unique<TDaten>();
            d->Nummer = AnsiString("Row " + std::to_string(i + 1));
            // Quantities run 1, 2, 3, 1, 2, 3 and so on, which lets a test work out the total of
            // the first n rows without asking the printing code.
            d->Stueck = 1 + i % 3;
            // The two prices differ on purpose of the totals check: five rows hold 9 pieces, which
            // gives 90.00 with this value but 22.50 with Kaufpreis.
            d->Katalogwert = 10.0;
            d->Kaufpreis = 2.5;
            artikel.push_back(std::move(d));
        }
        // The entries are heading, width, alignment and field code, in the order in which the
        // headings test fills them from the standard columns. The widths are relative shares of
        // the page, not lengths.
        a.Spalten = {{"Number", 100, 0, 3}, {"Description", 200, 0, 12}, {"pcs.", 40, 1, 7}, {"Price", 80, 1, 18}};
        a.Ansichtstitel = "Locomotives";
        a.Dateiname = "/home/user/Collection.swd";
        a.Datum = "12/17/2026";
        a.Jobtitel = "QX Trenvora - Collection";
        a.Schrift = QFont(QStringLiteral("Arial"));
        a.Zeilenzahl = artikel.size();
        a.Artikel = [this](std::size_t k) -> const TDaten& { return *artikel[k]; };
        // Here t is the position of the column in Spalten, not its field code, so a test that
        // changes the columns usually has to replace this callback as well.
        a.Zelltext = [this](std::size_t k, int t) -> AnsiString {
            const TDaten& d = *artikel[k];
            switch (t) {
            case 0: return d.Nummer;
            case 1: return "A description";
            case 2: return FormatAnsi("%d", {d.Stueck});
            default: return FormatAnsi("EUR %.2n", {d.Katalogwert});
            }
        };
    }

    QString pdf() const { return dir.filePath(QStringLiteral("liste.pdf")); }
    void drucker(QPrinter& p, QPageLayout::Orientation o = QPageLayout::Portrait) const
    {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf());
        // With zero margins the page rectangle is the full sheet. hoehe() depends on that when it
        // takes off the margins itself.
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), o, QMarginsF(0, 0, 0, 0)));
    }
    Druckbericht drucken()
    {
        QPrinter p(QPrinter::HighResolution);
        drucker(p);
        return ListeDrucken(p, a);
    }
    // Rows that fit: page 1 starts its rows one line below the headings,
    // later pages one line lower (brought-forward totals).
    static int ZeilenErsteSeite(int h, int l) { return (h - 4 * l) / l; }
    // With the height 2670 and the row height 32, the first page holds (2670 - 128) / 32 = 79 rows
    // and a later page 78. The division drops the part row that no longer fits.
    static int ZeilenFolgeseite(int h, int l) { return (h - 4 * l) / l - 1; }
    // Gives the usable height in tenths of a millimetre: the sheet height is cut to whole
    // millimetres, multiplied by 10 and reduced by 15 mm at the top and at the bottom. A sheet of
    // 297 mm gives 2970 - 300 = 2670.
    int hoehe() const
    {
        QPrinter p(QPrinter::HighResolution);
        drucker(p);
        return int(p.pageRect(QPrinter::Millimeter).height()) * 10 - 300;
    }
};

// Returns the first page, counted from 1, that holds the row, or 0 if none does. The word
// boundaries in the pattern keep "Row 1" from matching "Row 10".
int ZeileAufSeite(const QStringList& seiten, int zeile)
{
    const QRegularExpression re(QStringLiteral("\\bRow %1\\b").arg(zeile));
    for (int s = 0; s < seiten.size(); ++s)
        if (seiten[s].contains(re))
            return s + 1;
    return 0;
}

}  // namespace

TEST(Listendruck, ColumnGeometry)
{
    using G = std::vector<std::pair<int, int>>;
    struct Fall {
        const char* name;
        std::vector<std::int32_t> breiten;
        G erwartet;
    };
    // A boundary lies at the running share of the width, and the columns beside it stay 10 units
    // away from it, while the outer edges keep 0 and 1800. Widths 100 and 200 put the boundary at
    // 600, hence 590 and 610. A zero column has both boundaries at 900, so its left edge 910 lies
    // beyond its right edge 890, which marks it as having no room.
    const Fall faelle[] = {
        {"twice as wide, twice the share", {100, 200}, {{0, 590}, {610, 1800}}},
        {"three equal", {50, 50, 50}, {{0, 590}, {610, 1190}, {1210, 1800}}},
        {"a zero column takes no room", {100, 0, 100}, {{0, 890}, {910, 890}, {910, 1800}}},
        {"widths summing to zero share equally", {0, 0}, {{0, 890}, {910, 1800}}},
        {"negative widths count as zero", {-5, -5}, {{0, 890}, {910, 1800}}},
        {"no columns", {}, {}},
        {"one column", {30}, {{0, 1800}}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Spaltengeometrie(1800, f.breiten), f.erwartet) << f.name;
}

TEST(Listendruck, ColumnsWideEnoughForTheirHeadings)
{
    using G = std::vector<std::pair<int, int>>;
    struct Fall {
        const char* name;
        std::vector<std::int32_t> breiten;
        std::vector<int> mindest;
        G erwartet;
    };
    const Fall faelle[] = {
        {"headings that fit change nothing", {100, 200}, {100, 100}, {{0, 590}, {610, 1800}}},
        // 1800 x 50 / 600 = 150 is too narrow for 200: the first column takes
        // 200, its gap of 10, 1 and half a unit per column of rounding
        // (212.5); the others share the rest 1:1 (793.75 each).
        {"a narrow first column", {50, 275, 275}, {200, 0, 0}, {{0, 202}, {222, 996}, {1016, 1800}}},
        // 200 + 2 x 10 + 1; the others 789.5, rounded to 790.
        {"a narrow middle column", {275, 50, 275}, {0, 200, 0}, {{0, 779}, {799, 1000}, {1020, 1800}}},
        // 200 + 10 + 1; the others 794.5, rounded to 794.
        {"a narrow last column", {275, 275, 50}, {0, 0, 200}, {{0, 785}, {805, 1579}, {1599, 1800}}},
        {"headings wider than the page keep the shares", {100, 100}, {1000, 1000}, {{0, 890}, {910, 1800}}},
        {"a zero column stays without room", {100, 0, 100}, {0, 500, 0}, {{0, 890}, {910, 890}, {910, 1800}}},
        {"one column", {30}, {2000}, {{0, 1800}}},
    };
    for (const auto& f : faelle) {
        const G g = Spaltengeometrie(1800, f.breiten, f.mindest);
        EXPECT_EQ(g, f.erwartet) << f.name;
        // Minimum widths that add up to the page width or more cannot all be met, as with 1000 +
        // 1000 on 1800, so just the exact result above is checked for them.
        if (std::accumulate(f.mindest.begin(), f.mindest.end(), 0) >= 1800)
            continue;
        for (std::size_t i = 0; i < g.size() && i < f.mindest.size(); ++i) {
            // A column of width zero is left out of the check, since it ends up with 890 - 910 =
            // -20 units whatever its heading needs.
            if (f.breiten[i] > 0) {
                EXPECT_GE(g[i].second - g[i].first, f.mindest[i]) << f.name << " column " << i;
            }
        }
    }
}

// The question comes up for portrait pages from the ninth column on. Landscape pages never raise
// it in these cases, not even with 20 columns.
TEST(Listendruck, OrientationQuestion)
{
    struct Fall {
        QPageLayout::Orientation o;
        std::size_t spalten;
        bool frage;
    };
    for (const Fall& f : {Fall{QPageLayout::Portrait, 8, false}, Fall{QPageLayout::Portrait, 9, true},
                          Fall{QPageLayout::Landscape, 9, false}, Fall{QPageLayout::Landscape, 20, false}}) {
        QPrinter p;
        p.setPageOrientation(f.o);
        EXPECT_EQ(QuerformatFrage(p, f.spalten), f.frage) << f.spalten;
    }
}

TEST(Listendruck, OnePageWithHeaderTotalsAndFooter)
{
    Liste l(5);
    l.a.Gefiltert = true;
    const Druckbericht b = l.drucken();
    EXPECT_EQ(b.Ergebnis, Druckergebnis::Gedruckt);
    EXPECT_EQ(b.Seiten, 1);
    const QStringList seiten = PdfSeiten(l.pdf());
    ASSERT_EQ(seiten.size(), 1);
    const QString& s = seiten[0];
    EXPECT_TRUE(s.contains(QStringLiteral("Overall view: Locomotives - [filtered]"))) << s.toStdString();
    // pdftotext closes up the two blanks on each side of the dash.
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("Page: 1 +- +As of: 12/17/2026")))) << s.toStdString();
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("Number +Description +pcs. +Price"))));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(ZeileAufSeite(seiten, i), 1);
    // Totals: quantity 1+2+3+1+2 and 9 x 10.00 in the money column.
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("\\b9 +90.00 EUR")))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("QX Trenvora 3.8.6: /home/user/Collection.swd")));
    EXPECT_FALSE(s.contains(QStringLiteral("Continued")));
}

TEST(Listendruck, PageBreaksCarryTheTotals)
{
    // The height is measured on a printer set up like the one that prints, so the expected breaks
    // follow the page. The row height 32 passed below is in the same tenths of a millimetre.
    const int h = Liste(0).hoehe();
    const int erste = Liste::ZeilenErsteSeite(h, 32), folge = Liste::ZeilenFolgeseite(h, 32);
    // Besides guarding the sense of the cases, this keeps folge, which is one less, above zero for
    // the division further down.
    ASSERT_GT(erste, 50);
    struct Fall {
        int zeilen, seiten;
    };
    // The cases sit on both sides of each break. With 79 and 78 rows to a page they are 0, 79, 80,
    // 157 and 158 rows, and even the empty list prints one page.
    const Fall faelle[] = {{0, 1}, {erste, 1}, {erste + 1, 2}, {erste + folge, 2}, {erste + folge + 1, 3}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        Liste l(f.zeilen);
        EXPECT_EQ(l.drucken().Seiten, f.seiten);
        const QStringList seiten = PdfSeiten(l.pdf());
        ASSERT_EQ(seiten.size(), f.seiten);
        for (int z = 1; z <= f.zeilen; ++z) {
            // Rows after the first page are counted from zero and divided by the rows of a later
            // page. With 79 and 78, row 157 gives 2 + 77 / 78 = 2 and row 158 gives 2 + 78 / 78 =
            // 3.
            const int erwartet = z <= erste ? 1 : 2 + (z - erste - 1) / folge;
            ASSERT_EQ(ZeileAufSeite(seiten, z), erwartet) << z;
        }
        for (int s = 1; s <= f.seiten; ++s) {
            const QString& text = seiten[s - 1];
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page: %1 +- +As of:").arg(s))));
            // Comparing the two truth values checks both directions: the continuation note has to
            // stand on the pages before the last and be absent from the last, and the program line
            // below is the reverse.
            EXPECT_EQ(text.contains(QStringLiteral("Continued on page %1").arg(s + 1)), s < f.seiten);
            EXPECT_EQ(text.contains(QStringLiteral("QX Trenvora 3.8.6:")), s == f.seiten);
        }
    }
    // The carried quantity at the foot of page 1 is brought forward on page 2.
    Liste l(erste + 1);
    l.drucken();
    PdfAufheben(l.pdf(), QStringLiteral("liste.pdf"));
    const QStringList seiten = PdfSeiten(l.pdf());
    int stueck = 0;
    for (int i = 0; i < erste; ++i)
        stueck += 1 + i % 3;
    // For 79 rows the sum is 26 full runs of 1 + 2 + 3 plus 1, so 157 pieces, and the amount is
    // 157 x 10 = 1570. The same pattern must match at the foot of page 1 and on page 2.
    const QString summe = QStringLiteral("%1 +%2 EUR").arg(stueck).arg(Format("%.2n", {stueck * 10.0}));
    EXPECT_TRUE(seiten[0].contains(QRegularExpression(summe))) << summe.toStdString();
    EXPECT_TRUE(seiten[1].contains(QRegularExpression(summe)));
    EXPECT_FALSE(seiten[1].contains(QStringLiteral("[filtered]")));
}

TEST(Listendruck, CellsAreCutAndAlignedInTheirColumns)
{
    Liste l(3);
    // The shares 40, 300 and 60 of 1800 put the boundaries at 180 and 1530. That leaves the first
    // column 17 mm, too little for the long word, and the middle one the span from 190 to 1520.
    l.a.Spalten = {{"Number", 40, 0, 3}, {"Description", 300, 2, 12}, {"Price", 60, 1, 18}};
    l.a.Zelltext = [&](std::size_t k, int t) -> AnsiString {
        if (t == 0)
            return "Extraordinarilylongnumber";
        if (t == 1)
            return "Centred";
        return k == 0 ? "EUR 1.00" : "EUR 12,345.00";
    };
    l.a.Dateiname = "";
    l.drucken();
    const QString s = PdfSeiten(l.pdf()).value(0);
    EXPECT_FALSE(s.contains(QStringLiteral("Extraordinarilylongnumber")));
    EXPECT_TRUE(s.contains(QStringLiteral("Extraordi")));
    // An untitled document: nothing after the colon.
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("QX Trenvora 3.8.6:\\s*$"))));

    // The money column ends at its right edge: 15 mm margin + the page width.
    const auto woerter = PdfWoerter(l.pdf());
    std::vector<double> enden;
    double mitteCentred = 0;
    for (const auto& w : woerter) {
        if (w.text.startsWith(QLatin1String("1.00")) || w.text.startsWith(QLatin1String("12,345.00")))
            enden.push_back(w.x1);
        if (w.text == QLatin1String("Centred"))
            mitteCentred = (w.x0 + w.x1) / 2;
    }
    // One cell ends in 1.00 and two in 12,345.00. The total of 6 x 10.00 starts with neither text,
    // so it adds no fourth entry.
    ASSERT_EQ(enden.size(), 3u);
    EXPECT_NEAR(enden[0], 210 - 15, 0.4);
    EXPECT_NEAR(enden[1], enden[0], 0.2);
    // Centred on the middle of its column.
    const auto g = Spaltengeometrie(1800, {40, 300, 60});
    // Halving the sum of the edges and turning tenths into millimetres makes the divisor 20: (190
    // + 1520) / 20 = 85.5, plus the margin of 15, gives 100.5 mm from the left edge of the sheet.
    EXPECT_NEAR(mitteCentred, 15 + (g[1].first + g[1].second) / 20.0, 0.5);
}

TEST(Listendruck, NoColumnsAndZeroWidths)
{
    for (const auto& spalten : {std::vector<Druckspalte>{}, std::vector<Druckspalte>{{"A", 0, 0, 3}, {"B", 0, 1, 7}},
                                std::vector<Druckspalte>{{"A", 0, 0, 3}, {"Hidden", 0, 0, 12}, {"B", 100, 1, 7}}}) {
        Liste l(3);
        l.a.Spalten = spalten;
        // The second column carries the marked text. In the list of two, both widths are zero and
        // share the page equally, so the text may appear there; its absence is checked just for
        // the list of three, where another column has a width.
        l.a.Zelltext = [](std::size_t, int t) -> AnsiString { return t == 1 ? "zzzhidden" : "v"; };
        EXPECT_EQ(l.drucken().Ergebnis, Druckergebnis::Gedruckt);
        const QString s = PdfSeiten(l.pdf()).value(0);
        EXPECT_TRUE(s.contains(QStringLiteral("QX Trenvora 3.8.6:")));
        // A column without room prints nothing, not its whole text.
        if (spalten.size() == 3) {
            EXPECT_FALSE(s.contains(QStringLiteral("zzzhidden")));
        }
    }
}

TEST(Listendruck, ProgressAndCancel)
{
    Liste l(2000);
    std::vector<std::size_t> stand;
    // The callback gets the rows done and the total, and returning true lets the printing go on.
    // The calls must not run backwards, and the last one has to report all 2000 rows.
    l.a.Fortschritt = [&](std::size_t fertig, std::size_t gesamt) {
        EXPECT_EQ(gesamt, 2000u);
        stand.push_back(fertig);
        return true;
    };
    EXPECT_EQ(l.drucken().Ergebnis, Druckergebnis::Gedruckt);
    ASSERT_GE(stand.size(), 3u);
    EXPECT_TRUE(std::is_sorted(stand.begin(), stand.end()));
    EXPECT_EQ(stand.back(), 2000u);

    int aufrufe = 0;
    // The first two calls return true and the third false. The count staying at 3 shows that the
    // progress is not called again after the cancel.
    l.a.Fortschritt = [&](std::size_t, std::size_t) { return ++aufrufe < 3; };
    const Druckbericht b = l.drucken();
    EXPECT_EQ(b.Ergebnis, Druckergebnis::Abgebrochen);
    EXPECT_EQ(aufrufe, 3);
}

TEST(Listendruck, HeadingsWholeAndTheGridEndsAtTheTotals)
{
    // The all-items columns of a new document, as the screen shows them.
    Liste l(5);
    TZellen standard;
    StandardSpalten(standard);
    l.a.Spalten.clear();
    // The loop below indexes this array by the standard columns, so it needs a heading for each of
    // them, in their order.
    const char* titel[] = {"Mf.", "Art-Number", "K", "Quantity", "Description", "Price", "Total price"};
    for (std::size_t t = 0; t < standard.size(); ++t)
        l.a.Spalten.push_back({titel[t], standard[t].Breite, standard[t].Ausrichtung, standard[t].Feldcode});
    l.a.Zelltext = [&](std::size_t k, int t) -> AnsiString { return t == 1 ? l.artikel[k]->Nummer : "x"; };
    ASSERT_EQ(l.drucken().Ergebnis, Druckergebnis::Gedruckt);
    PdfAufheben(l.pdf(), QStringLiteral("liste_kopf.pdf"));
    const QString s = PdfSeiten(l.pdf()).value(0);
    EXPECT_TRUE(s.contains(
        QRegularExpression(QStringLiteral("Mf\\. +Art-Number +K +Quantity +Description +Price +Total price"))))
        << s.toStdString();

    // The grid's separators end at the final totals: nothing of them below
    // the first line of the double rule beneath.
    const QImage bild = PdfBild(l.pdf(), 1, 300);
    ASSERT_FALSE(bild.isNull());
    const double px = 300 / 25.4;  // pixels per mm
    // The table runs from 15 mm to 195 mm. At 300 dpi that is pixel 177 to 2303, and going 2
    // pixels inward gives 179 and 2301, clear of the outer edges.
    const int links = int(15 * px) + 2, rechts = int(195 * px) - 2;
    auto tinte = [&](int x, int y) { return qGray(bild.pixel(x, y)) < 128; };
    // Rules: rows inked across the table.
    std::vector<int> regeln;
    // Every fourth pixel of a row is sampled, and the row counts as part of a rule when more than
    // 477 of the 531 samples are dark, which a line of text does not reach. Adjoining rows are
    // merged into one entry that holds the lowest of them, so a thick rule counts once.
    for (int y = 0; y < bild.height(); ++y) {
        int n = 0;
        for (int x = links; x < rechts; x += 4)
            n += tinte(x, y);
        if (n > (rechts - links) / 4 * 9 / 10 && (regeln.empty() || regeln.back() != y - 1))
            regeln.push_back(y);
        else if (n > (rechts - links) / 4 * 9 / 10)
            regeln.back() = y;  // the rule's last row
    }
    // Four rules are needed below: the two around the headings, read as the first two entries, and
    // the two lines of the double rule, read as the last two.
    ASSERT_GE(regeln.size(), 4u);
    const int summenRegel = regeln[regeln.size() - 2];  // the double rule's first line
    // Separators: columns inked all the way between the headings' rules.
    std::vector<int> trenner;
    // A pixel column must be dark all the way between the heading rules, which the strokes of
    // letters do not manage. Leaving out 2 pixels at each end keeps the rules themselves out of
    // it. A separator several pixels wide gives several entries, so the count below is a minimum
    // for the six gaps between seven columns.
    for (int x = links; x < rechts; ++x) {
        bool durch = true;
        for (int y = regeln[0] + 2; y < regeln[1] - 2 && durch; ++y)
            durch = tinte(x, y);
        if (durch)
            trenner.push_back(x);
    }
    ASSERT_GE(trenner.size(), 6u);
    // The search for leftovers stops at the top of the footer text, whose letters would otherwise
    // count as ink under a separator.
    int fuss = bild.height();
    for (const auto& w : PdfWoerter(l.pdf()))
        if (w.text == QLatin1String("Trenvora"))
            fuss = int(w.y0 * px);
    int stummel = 0;
    for (int x : trenner)
        for (int y = summenRegel + 1; y < fuss; ++y)
            stummel += tinte(x, y) && !tinte(x - 6, y);
    EXPECT_EQ(stummel, 0) << "separators run below the totals";
}

TEST(Listendruck, ToAFileOnlyWhenComplete)
{
    struct Fall {
        const char* name;
        int streikAb;          // the page the printer refuses; 0: never
        int abbruchBeiAufruf;  // progress call that cancels; 0: never
        int fehlerBeiZeile;    // the cell text that runs out of memory; -1: none
        Druckergebnis ergebnis;
    };
    const Fall faelle[] = {
        {"complete", 0, 0, -1, Druckergebnis::Gedruckt},
        {"cancelled through the progress", 0, 3, -1, Druckergebnis::Abgebrochen},
        {"out of memory", 0, 0, 700, Druckergebnis::Fehler},
        {"the printer refuses a page", 3, 0, -1, Druckergebnis::Fehler},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case runs once with an earlier file under the target name, which a failed print
        // must leave unchanged, and once without, where a failed print must not leave a file
        // there.
        for (const bool frueher : {true, false}) {
            Liste l(2000);
            Druckziel ziel;
            if (!frueher)
                QFile::remove(ziel.datei());
            int aufrufe = 0;
            // The counter is raised before the comparison and so starts at 1, which means that 0
            // never cancels.
            l.a.Fortschritt = [&](std::size_t, std::size_t) { return ++aufrufe != f.abbruchBeiAufruf; };
            // The original callback is copied before it is replaced. The new one passes calls on
            // to the copy; going through the job instead, it would call itself without end.
            const auto zelltext = l.a.Zelltext;
            l.a.Zelltext = [&](std::size_t k, int t) {
                // Index 700 is row 701, which falls on page 9 by the arithmetic of the page break
                // test, so the exception strikes when part of the list has already been printed.
                if (int(k) == f.fehlerBeiZeile)
                    throw std::bad_alloc();
                return zelltext(k, t);
            };
            // A list of 2000 rows comes to about 26 pages, so a limit of a million stands for a
            // printer that never refuses.
            Streikdrucker p(f.streikAb > 0 ? f.streikAb : 1000000);
            ziel.einrichten(p);
            const Druckbericht b = ListeDrucken(p, l.a);
            EXPECT_EQ(b.Ergebnis, f.ergebnis);
            EXPECT_EQ(p.outputFileName(), ziel.datei());  // the next print goes there again
            EXPECT_TRUE(ziel.daneben().isEmpty()) << ziel.daneben().join(QLatin1Char(' ')).toStdString();
            if (f.ergebnis == Druckergebnis::Gedruckt) {
                const QStringList seiten = PdfSeiten(ziel.datei());
                ASSERT_EQ(int(seiten.size()), b.Seiten);
                EXPECT_TRUE(seiten.last().contains(QStringLiteral("QX Trenvora 3.8.6:")));
                continue;
            }
            if (frueher) {
                EXPECT_TRUE(ziel.unveraendert());
            } else {
                EXPECT_FALSE(QFile::exists(ziel.datei()));
            }
        }
    }
    // The causes as the report names them.
    Liste l(2000);
    Druckziel ziel;
    l.a.Zelltext = [](std::size_t k, int) -> AnsiString {
        if (k == 700)
            throw std::bad_alloc();
        return "x";
    };
    QPrinter p(QPrinter::HighResolution);
    ziel.einrichten(p);
    EXPECT_EQ(ListeDrucken(p, l.a).Grund, QStringLiteral("Out of memory"));
    Streikdrucker streik(2);
    ziel.einrichten(streik);
    // The temporary Liste lives until the end of the whole expression, so the callbacks in its job
    // still find their items during the print.
    EXPECT_EQ(ListeDrucken(streik, Liste(2000).a).Grund, QStringLiteral("The printer did not start a new page"));

    // A name that is a folder: the finished printout cannot take its place.
    QFile::remove(ziel.datei());
    // The folder has to bear the very name that ziel.datei() ends in, otherwise it would not stand
    // in the way of the printout.
    ASSERT_TRUE(QDir(ziel.dir.path()).mkdir(QStringLiteral("druck.pdf")));
    QPrinter ordner(QPrinter::HighResolution);
    ziel.einrichten(ordner);
    const Druckbericht b = ListeDrucken(ordner, Liste(3).a);
    EXPECT_EQ(b.Ergebnis, Druckergebnis::Fehler);
    EXPECT_TRUE(b.Grund.startsWith(ziel.datei() + QStringLiteral(" could not be replaced: "))) << b.Grund.toStdString();
    EXPECT_TRUE(QFileInfo(ziel.datei()).isDir());
    EXPECT_TRUE(ziel.daneben().isEmpty()) << ziel.daneben().join(QLatin1Char(' ')).toStdString();
}

// A printout to a file on a disk that fails (the file written meanwhile is a
// device that refuses every write, as a full disk does): the report names
// the disk's error, whether it shows at a new page or at the end, and an
// earlier file of the name stays as it was.
TEST(Listendruck, ToAFailingDiskNamesTheDisksError)
{
    const QString voll = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(voll))
        GTEST_SKIP() << "no /dev/full here";
    // The destructor clears the hook however the test is left, a failed assertion included. The
    // hook refers to the local variable voll, so it must not outlast this test.
    struct HakenWeg {
        ~HakenWeg() { SetzeZwischendateiHaken({}); }
    } hakenWeg;
    SetzeZwischendateiHaken([&](const QString& datei) {
        // The file has to go first, because a link cannot be created under a name that exists.
        // From then on, writes to that name reach the device, which reports that no space is left.
        QFile::remove(datei);
        QFile::link(voll, datei);
    });
    struct Fall {
        int zeilen;
        const char* grund;  // after the file's name
    };
    // Three rows fit on one page, so no further page is begun and the error comes out at the end.
    // With 2000 rows a new page follows while printing, and the other message is expected.
    for (const Fall& f : {Fall{3, " was not written to its end: "}, Fall{2000, " could not be written: "}}) {
        SCOPED_TRACE(f.zeilen);
        Liste l(f.zeilen);
        Druckziel ziel;
        QPrinter p(QPrinter::HighResolution);
        ziel.einrichten(p);
        const Druckbericht b = ListeDrucken(p, l.a);
        EXPECT_EQ(b.Ergebnis, Druckergebnis::Fehler);
        EXPECT_EQ(b.Grund, ziel.datei() + QLatin1String(f.grund) + QStringLiteral("No space left on device"));
        EXPECT_TRUE(ziel.unveraendert());
        EXPECT_TRUE(ziel.daneben().isEmpty()) << ziel.daneben().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(p.outputFileName(), ziel.datei());
    }
}
