// Text export and import of 100,000 typical items read from a saved data
// file, beside the floors measured in the same run: writing the same bytes
// through the same save sequence, and reading the file's bytes and finding
// every line and field in them (into a buffer kept from run to run).
#include "model/dokument.h"
#include "storage/datei.h"
#include "storage/leeredienste.h"
#include "storage/textexport.h"
#include "storage/textimport.h"
#include "support/benchdokument.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {
using bench::Clock;
using bench::ms;

class KeineFragen : public Importzuordnung {
public:
    int fragen = 0;
    int SpalteWaehlen(const AnsiString&) override
    {
        ++fragen;
        return 104;
    }
    Kategoriewahl KategorieWaehlen(const AnsiString&, const TDaten&, const std::vector<AnsiString>&) override
    {
        ++fragen;
        return {0, false};
    }
};

// A typical item with every date set, so the export writes them all.
void Fuellen(TDaten& d, int i)
{
    bench::TypischerArtikel(d, i);
    d.Kaufdatum = 36000 + i % 5000;
    d.Wartung = 40000 + i % 3000;
    d.Anlagedatum = 41000.3 + i % 4000;
    d.Aenderungsdatum = 42000.7 + i % 4000;
}

struct Reihe {
    std::vector<double> v;
    void add(double x) { v.push_back(x); }
    double min() const { return *std::min_element(v.begin(), v.end()); }
    double max() const { return *std::max_element(v.begin(), v.end()); }
    double median() const
    {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

void Zeile(const char* name, const Reihe& r, const Reihe* boden)
{
    std::printf("  %-34s min %8.1f  median %8.1f  max %8.1f ms", name, r.min(), r.median(), r.max());
    if (boden)
        std::printf("   %.2fx floor", r.median() / boden->median());
    std::printf("\n");
}

void Leeren(Dokument& z)
{
    z.ArtikelFreigebenAlle();
}
}

int main(int argc, char** argv)
{
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("bench.swd"));
    const QString text = dir.filePath(QStringLiteral("bench.txt"));
    LeereHauptfensterdienste d;
    Dokument z;

    z.Kategorien.clear();
    bench::KategorienAnlegen(z, 12, "Kategorie");
    StandardSpalten(z.Spaltenliste);
    bench::ArtikelErzeugen(z, anzahl, Fuellen);
    // the items the user has: read back from the saved file
    if (!bench::SpeichernUndLesen(z, d, datei, 250))
        return 1;

    Textexportformat format;
    format.Trenner = ';';
    for (int i = 0; i < 11; ++i)
        format.Zusatzfeldnamen[std::size_t(i)] = AnsiString("Extra " + std::to_string(i + 1));

    Reihe exportZeit, exportCpu, schreibBoden, importZeit, importCpu, leseBoden;
    QByteArray bytes, lesepuffer;
    for (int r = 0; r < runden; ++r) {
        std::clock_t c0 = std::clock();
        auto t0 = Clock::now();
        if (TextExportieren(z, d, text, format) != Exportergebnis::Geschrieben)
            return 1;
        auto t1 = Clock::now();
        exportZeit.add(ms(t0, t1));
        exportCpu.add(double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC);

        {
            QFile f(text);
            f.open(QIODevice::ReadOnly);
            bytes = f.readAll();
        }
        t0 = Clock::now();
        SicherSpeichern(text + QStringLiteral(".floor"), bytes, false);
        t1 = Clock::now();
        schreibBoden.add(ms(t0, t1));

        // read floor: the bytes read into a buffer kept from run to run (a
        // fresh one would measure malloc's state and page faults, not the
        // reading) and every line end and separator found
        t0 = Clock::now();
        std::size_t zeilen = 0, felder = 0;
        {
            QFile f(text);
            f.open(QIODevice::ReadOnly);
            lesepuffer.resize(qsizetype(f.size()));
            lesepuffer.resize(qsizetype(std::max<qint64>(f.read(lesepuffer.data(), lesepuffer.size()), 0)));
            const QByteArray& b = lesepuffer;
            for (char c : b) {
                zeilen += c == '\n';
                felder += c == ';';
            }
        }
        t1 = Clock::now();
        leseBoden.add(ms(t0, t1));
        if (zeilen == 42 && felder == 42)
            std::puts("");
    }

    // import into an empty document
    Leeren(z);
    for (int r = 0; r < runden; ++r) {
        KeineFragen fragen;
        const std::clock_t c0 = std::clock();
        auto t0 = Clock::now();
        const Importergebnis e = TextImportieren(z, d, text, fragen);
        auto t1 = Clock::now();
        importZeit.add(ms(t0, t1));
        importCpu.add(double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC);
        if (e.Artikel != anzahl || fragen.fragen != 0) {
            std::fprintf(stderr, "import: %d items, %d questions\n", e.Artikel, fragen.fragen);
            return 1;
        }
        Leeren(z);
    }

    std::printf("%d items read from a saved data file, file %.1f MB of text, %d runs\n", anzahl,
                double(QFileInfo(text).size()) / 1e6, runden);
    Zeile("write floor (temp+fsync+rename)", schreibBoden, nullptr);
    Zeile("export (build + safe write)", exportZeit, &schreibBoden);
    Zeile("  its processor time", exportCpu, nullptr);
    Zeile("read floor (read + scan)", leseBoden, nullptr);
    Zeile("import (read + parse + items)", importZeit, &leseBoden);
    Zeile("  its processor time", importCpu, nullptr);
    return 0;
}
