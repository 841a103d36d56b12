// The text export and the import into an empty document as the user runs
// them in the window (progress, messages, the sort, the menus and the list
// refill included), on items read back from a saved data file. Each figure
// stands beside its floor measured in the same run (the document in the
// order of its sort keys, as a user's file is):
//   export: the same bytes written through the same safe save (temporary
//           file, flush, rename);
//   import: the file read and split into its lines and fields, in a buffer
//           and a line vector kept warm from run to run (see Leseboden);
//           the file as exported (in the document's order), with LF line
//           ends, and with its rows shuffled (the sort has all to do).
//
//   bench_textdateien [items [runs [export|import]]]
//   (default 100000 items, 5 runs, both; one half alone for a profile)

#include "mainwindow/hauptfenster.h"
#include "mainwindow/core/sortierung.h"

#include "support/benchdokument.h"

#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "platform/modalresult.h"
#include "storage/datei.h"
#include "storage/textexport.h"
#include "storage/textimport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <ctime>
#include <string_view>

namespace {

// The import's floor: the file read in the import's 8 MB pieces into a
// buffer, its lines split into a vector, and each line's fields split; the
// buffer and the vector are kept from run to run and were touched before the
// first, so the floor pays no fresh memory and does not depend on malloc.
struct Leseboden {
    std::vector<char> puffer;
    std::vector<std::string_view> zeilen;

    std::size_t operator()(const QString& datei)
    {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        constexpr qint64 Stueck = qint64(8) << 20;
        const std::size_t groesse = std::size_t(f.size());
        if (puffer.size() < groesse)
            puffer.resize(groesse, 1);
        std::size_t gelesen = 0;
        for (qint64 n = 1; n > 0 && gelesen < groesse; gelesen += std::size_t(std::max<qint64>(n, 0)))
            n = f.read(puffer.data() + gelesen, std::min<qint64>(Stueck, qint64(groesse - gelesen)));
        TextzeilenZerlegen(std::string_view(puffer.data(), gelesen), zeilen);
        if (zeilen.empty())
            return 0;
        const char t = TrennzeichenErkennen(zeilen[0]);
        std::array<std::string_view, AnzahlTextspalten> felder;
        std::size_t n = 0;
        for (std::string_view z : zeilen)
            n += std::size_t(FelderZerlegen(z, t, felder.data(), AnzahlTextspalten));
        return n;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = std::max(3, argc > 2 ? std::atoi(argv[2]) : 5);
    const std::string_view nur = argc > 3 ? argv[3] : "";
    const bool mitExport = nur != "import", mitImport = nur != "export";
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ScriptedDialogs dialoge;  // the import's question is answered Yes below
    QTemporaryDir dir;
    THauptfenster w;
    w.Gestartet = true;
    // A user's file stands in the order of its sort keys (every change sorts
    // the document, and Save keeps that order), so this one is sorted, saved
    // and read back before its export.
    bench::Dienste dienste;
    if (!bench::DokumentLaden(w.Dok, anzahl, dir)) {
        std::fprintf(stderr, "the saved document did not read back\n");
        return 1;
    }
    Sortierung::Sortieren(w.Dok.Sortierfelder, w.Dok.Artikelliste, w.Dok.Anzeigeliste);
    if (!bench::SpeichernUndLesen(w.Dok, dienste, dir.filePath(QStringLiteral("sortiert.swd")), AktuellesFormat))
        return 1;
    w.Dok.Anzeigeliste = w.Dok.Artikelliste;
    w.DokumentFreigeben();
    w.resize(1000, 700);
    w.show();
    w.ZeigeKategorie(KategorieAlle);
    QApplication::processEvents();

    const QString text = dir.filePath(QStringLiteral("export.txt"));
    bench::Zahlen exportZeit, exportCpu, schreibBoden, importZeit, leseBoden;
    std::size_t felder = 0;
    for (int r = 0; r < (mitExport ? runden : 1); ++r) {
        const std::clock_t c0 = std::clock();
        auto t0 = bench::Clock::now();
        if (!w.TextExportieren(text, '\t')) {
            std::fprintf(stderr, "export failed\n");
            return 1;
        }
        exportZeit.messen(t0);
        // all threads' processor time: the export builds on several
        exportCpu.ms.push_back(double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC);
        QByteArray bytes;
        {
            QFile f(text);
            f.open(QIODevice::ReadOnly);
            bytes = f.readAll();
        }
        t0 = bench::Clock::now();
        SicherSpeichern(text + QStringLiteral(".floor"), bytes, false);
        schreibBoden.messen(t0);
    }

    // the same file with the line ends of other systems (LF alone)
    const QString textLf = dir.filePath(QStringLiteral("export-lf.txt"));
    {
        QFile f(text), g(textLf);
        f.open(QIODevice::ReadOnly);
        g.open(QIODevice::WriteOnly);
        g.write(f.readAll().replace("\r\n", "\n"));
    }
    bench::Zahlen importLf, leseBodenLf;

    // the same rows in a random order: no order for the sort to find
    const QString textGemischt = dir.filePath(QStringLiteral("export-gemischt.txt"));
    {
        QFile f(text), g(textGemischt);
        f.open(QIODevice::ReadOnly);
        g.open(QIODevice::WriteOnly);
        QList<QByteArray> zeilen = f.readAll().split('\n');
        if (!zeilen.isEmpty() && zeilen.back().isEmpty())
            zeilen.pop_back();
        std::mt19937 zufall(20261218);
        if (zeilen.size() > 2)
            std::shuffle(zeilen.begin() + 1, zeilen.end(), zufall);
        g.write(zeilen.join('\n') + '\n');
    }
    bench::Zahlen importGemischt, leseBodenGemischt;

    // into an empty document that has the file's categories
    bench::ArtikelLeeren(w.Dok);
    w.DatenAnzeigen();
    Leseboden LesenUndZerlegen;
    for (const QString& datei : {text, textLf, textGemischt})
        felder += LesenUndZerlegen(datei);  // touches the buffer and the vector once
    for (int r = 0; mitImport && r < runden; ++r) {
        for (const QString& datei : {text, textLf, textGemischt}) {
            const bool lf = datei == textLf, gemischt = datei == textGemischt;
            auto t0 = bench::Clock::now();
            felder += LesenUndZerlegen(datei);
            (gemischt ? leseBodenGemischt : lf ? leseBodenLf : leseBoden).messen(t0);

            dialoge.answer(mrYes);
            t0 = bench::Clock::now();
            if (!w.TextImportieren(datei) || w.Dok.Artikelanzahl != anzahl) {
                std::fprintf(stderr, "import failed: %d items\n", w.Dok.Artikelanzahl);
                return 1;
            }
            (gemischt ? importGemischt : lf ? importLf : importZeit).messen(t0);
            QApplication::processEvents();
            bench::ArtikelLeeren(w.Dok);
            w.DatenAnzeigen();
        }
    }
    if (felder == 42)
        std::puts("");

    std::printf("%d items read from a saved data file, text file %.1f MB, %d runs (min / median / max)\n", anzahl,
                double(QFileInfo(text).size()) / 1e6, runden);
    schreibBoden.drucken("floor: the same bytes, safe write", 0);
    exportZeit.drucken("text export (tab) in the window", schreibBoden.median());
    exportCpu.drucken("  its processor time", 0);
    if (!mitImport)
        return 0;
    leseBoden.drucken("floor: read + split lines and fields", 0);
    importZeit.drucken("import into an empty document", leseBoden.median());
    leseBodenLf.drucken("floor: the same, LF line ends", 0);
    importLf.drucken("import, LF line ends", leseBodenLf.median());
    leseBodenGemischt.drucken("floor: the rows shuffled", 0);
    importGemischt.drucken("import, rows shuffled", leseBodenGemischt.median());
    return 0;
}
