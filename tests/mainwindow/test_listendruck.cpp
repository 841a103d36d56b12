// The printed item list, printed to PDF and read back.

#include "mainwindow/listendruck.h"

#include "model/dokument.h"
#include "support/pdftext.h"
#include "support/testutil.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Liste {
    ScopedFormatLocale locale{TestLocale()};
    QTemporaryDir dir;
    std::vector<std::unique_ptr<TDaten>> artikel;
    Listendruckauftrag a;

    explicit Liste(int zeilen)
    {
        Dateiwaehrung = "EUR";
        for (int i = 0; i < zeilen; ++i) {
            auto d = std::make_unique<TDaten>();
            d->Nummer = AnsiString("Row " + std::to_string(i + 1));
            d->Stueck = 1 + i % 3;
            d->Katalogwert = 10.0;
            d->Kaufpreis = 2.5;
            artikel.push_back(std::move(d));
        }
        a.Spalten = {{"Number", 100, 0, 3}, {"Description", 200, 0, 12}, {"pcs.", 40, 1, 7}, {"Price", 80, 1, 18}};
        a.Ansichtstitel = "Locomotives";
        a.Dateiname = "/home/user/Collection.swd";
        a.Datum = "12/17/2026";
        a.Jobtitel = "QX Trenvora - Collection";
        a.Schrift = QFont(QStringLiteral("Arial"));
        a.Zeilenzahl = artikel.size();
        a.Artikel = [this](std::size_t k) -> const TDaten& { return *artikel[k]; };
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
    ~Liste() { Dateiwaehrung = ""; }

    QString pdf() const { return dir.filePath(QStringLiteral("liste.pdf")); }
    void drucker(QPrinter& p, QPageLayout::Orientation o = QPageLayout::Portrait) const
    {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf());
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
    static int ZeilenFolgeseite(int h, int l) { return (h - 4 * l) / l - 1; }
    int hoehe() const
    {
        QPrinter p(QPrinter::HighResolution);
        drucker(p);
        return int(p.pageRect(QPrinter::Millimeter).height()) * 10 - 300;
    }
};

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
    const int h = Liste(0).hoehe();
    const int erste = Liste::ZeilenErsteSeite(h, 32), folge = Liste::ZeilenFolgeseite(h, 32);
    ASSERT_GT(erste, 50);
    struct Fall {
        int zeilen, seiten;
    };
    const Fall faelle[] = {{0, 1}, {erste, 1}, {erste + 1, 2}, {erste + folge, 2}, {erste + folge + 1, 3}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        Liste l(f.zeilen);
        EXPECT_EQ(l.drucken().Seiten, f.seiten);
        const QStringList seiten = PdfSeiten(l.pdf());
        ASSERT_EQ(seiten.size(), f.seiten);
        for (int z = 1; z <= f.zeilen; ++z) {
            const int erwartet = z <= erste ? 1 : 2 + (z - erste - 1) / folge;
            ASSERT_EQ(ZeileAufSeite(seiten, z), erwartet) << z;
        }
        for (int s = 1; s <= f.seiten; ++s) {
            const QString& text = seiten[s - 1];
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page: %1 +- +As of:").arg(s))));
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
    const QString summe = QStringLiteral("%1 +%2 EUR").arg(stueck).arg(Format("%.2n", {stueck * 10.0}));
    EXPECT_TRUE(seiten[0].contains(QRegularExpression(summe))) << summe.toStdString();
    EXPECT_TRUE(seiten[1].contains(QRegularExpression(summe)));
    EXPECT_FALSE(seiten[1].contains(QStringLiteral("[filtered]")));
}

TEST(Listendruck, CellsAreCutAndAlignedInTheirColumns)
{
    Liste l(3);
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
    ASSERT_EQ(enden.size(), 3u);
    EXPECT_NEAR(enden[0], 210 - 15, 0.4);
    EXPECT_NEAR(enden[1], enden[0], 0.2);
    // Centred on the middle of its column.
    const auto g = Spaltengeometrie(1800, {40, 300, 60});
    EXPECT_NEAR(mitteCentred, 15 + (g[1].first + g[1].second) / 20.0, 0.5);
}

TEST(Listendruck, NoColumnsAndZeroWidths)
{
    for (const auto& spalten : {std::vector<Druckspalte>{}, std::vector<Druckspalte>{{"A", 0, 0, 3}, {"B", 0, 1, 7}},
                                std::vector<Druckspalte>{{"A", 0, 0, 3}, {"Hidden", 0, 0, 12}, {"B", 100, 1, 7}}}) {
        Liste l(3);
        l.a.Spalten = spalten;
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
    l.a.Fortschritt = [&](std::size_t, std::size_t) { return ++aufrufe < 3; };
    const Druckbericht b = l.drucken();
    EXPECT_EQ(b.Ergebnis, Druckergebnis::Abgebrochen);
    EXPECT_EQ(aufrufe, 3);
}
