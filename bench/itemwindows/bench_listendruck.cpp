// Prints a list of 100,000 rows of items read from a saved file to PDF: time
// per page and memory while printing, against a floor that draws the same
// pages with the same number of texts, made beforehand (no cell texts,
// cutting, alignment, rules or totals).

#include "support/benchdokument.h"
#include "mainwindow/listendruck.h"
#include "mainwindow/zelltexte.h"
#include "pictures/canvastext.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>

namespace {

// Resident memory in MB (Linux; 0 elsewhere).
double RssMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> teile = f.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toDouble() * 4096.0 / 1e6 : 0;
}

void Einrichten(QPrinter& p, const QString& datei)
{
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(datei);
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir dir;
    if (!bench::DokumentLaden(anzahl, dir)) {
        std::fprintf(stderr, "the document could not be saved and read\n");
        return 1;
    }
    std::vector<ArtikelHandle> zeilen;
    for (ArtikelHandle h = Artikelliste; h; h = h->Nachfolger())
        zeilen.push_back(h);
    const TZellen& layout = Kategorien[0]->Spalten;
    TKatMarke marke;
    MarkeSetzen(marke, layout);
    Listenoptionen lo;
    Listendruckauftrag a;
    for (const TZelle& z : layout)
        a.Spalten.push_back({Spaltentitel(z.Feldcode, lo).value_or(""), z.Breite, z.Ausrichtung, z.Feldcode});
    a.Ansichtstitel = "all articles";
    a.Dateiname = "bench.swd";
    a.Datum = "12/17/2026";
    a.Jobtitel = "bench";
    a.Schrift = QFont(QStringLiteral("Arial"));
    a.Zeilenzahl = zeilen.size();
    a.Artikel = [&](std::size_t k) -> const TDaten& { return *zeilen[k]; };
    a.Zelltext = [&](std::size_t k, int t) { return ZellText(layout[std::size_t(t)], *zeilen[k], marke, lo); };
    double rssAnfang = 0, rssMitte = 0, rssEnde = 0;
    a.Fortschritt = [&](std::size_t fertig, std::size_t gesamt) {
        if (fertig == 0)
            rssAnfang = RssMb();
        else if (fertig / 256 == gesamt / 512)
            rssMitte = RssMb();
        else if (fertig == gesamt)
            rssEnde = RssMb();
        return true;
    };

    // The floor's texts: the first row's cells, finished once.
    std::vector<AnsiString> zellen;
    for (std::size_t t = 0; t < a.Spalten.size(); ++t)
        zellen.push_back(a.Zelltext(0, int(t)));
    std::vector<double> proSeite, bodenProSeite;
    int seiten = 0;
    for (int r = 0; r < runden; ++r) {
        {
            QPrinter p(QPrinter::HighResolution);
            Einrichten(p, dir.filePath(QStringLiteral("liste.pdf")));
            const auto t0 = bench::Clock::now();
            const Druckbericht b = ListeDrucken(p, a);
            const auto t1 = bench::Clock::now();
            seiten = b.Seiten;
            proSeite.push_back(bench::ms(t0, t1) / b.Seiten);
        }
        {
            // Floor: the same pages with the same number of texts, each
            // finished beforehand and put at a fixed place.
            QPrinter p(QPrinter::HighResolution);
            Einrichten(p, dir.filePath(QStringLiteral("boden.pdf")));
            const auto t0 = bench::Clock::now();
            TDruckseite seite(p);
            seite.Beginnen(QStringLiteral("floor"));
            seite.SchriftSetzen(a.Schrift, 32, false, false);
            const int jeSeite = std::max<std::size_t>(1, zeilen.size() / std::size_t(seiten));
            const std::size_t n = a.Spalten.size();
            const int breite = seite.W() / int(n);
            for (std::size_t k = 0; k < zeilen.size(); ++k) {
                if (k > 0 && k % std::size_t(jeSeite) == 0) {
                    seite.NeueSeite();
                    seite.SchriftSetzen(a.Schrift, 32, false, false);
                }
                for (std::size_t t = 0; t < n; ++t)
                    TextAus(int(t) * breite, 64 + int(k % std::size_t(jeSeite)) * 32, seite.Canvas(), zellen[t]);
            }
            seite.Beenden();
            const auto t1 = bench::Clock::now();
            bodenProSeite.push_back(bench::ms(t0, t1) / seiten);
        }
    }
    const auto s = bench::Auswerten(proSeite), b = bench::Auswerten(bodenProSeite);
    std::printf("list printing of %d rows (%zu columns) to PDF, %d pages, %d runs (min / median / max ms per page)\n",
                anzahl, a.Spalten.size(), seiten, runden);
    std::printf("  floor: the same texts, made before %6.3f / %6.3f / %6.3f\n", b.min, b.median, b.max);
    std::printf("  ListeDrucken                       %6.3f / %6.3f / %6.3f   %.1fx floor, %.2f s in all\n", s.min,
                s.median, s.max, s.median / b.median, s.median * seiten / 1000.0);
    std::printf("  resident memory (last run): start %.1f MB, half-way %.1f MB, end %.1f MB\n", rssAnfang, rssMitte,
                rssEnde);
    bench::DokumentFreigeben();
    return 0;
}
