// Reads an ini file of many sections (100,000 by default, three keys each),
// written to disk and read back, and looks every section up once; the floor
// is reading the same bytes and splitting them into lines.
#include "platform/inifile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Spanne {
    double min, median, max;
};
// v is a copy, so sorting leaves the caller's runs in their order. It must hold at least one
// value; with five runs the median is v[2], and an even count takes the upper of the two middle
// values.
Spanne Auswerten(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}
}  // namespace

int main(int argc, char** argv)
{
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = 5;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.ini"));
    {
        QByteArray text;
        for (int i = 0; i < anzahl; ++i)
            text += "[Abschnitt " + QByteArray::number(i) + "]\r\nName=Wert " + QByteArray::number(i)
                + "\r\nKurz=K\r\nLeer=\r\n";
        // f closes at the end of this block, which flushes its buffer, so the timed reads find the
        // complete file.
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    std::vector<double> lesen, boden;
    for (int r = 0; r < runden; ++r) {
        auto t0 = Clock::now();
        QFile f(name);
        f.open(QIODevice::ReadOnly);
        const QByteArray b = f.readAll();
        f.close();
        std::size_t zeilen = 0;
        for (char c : b)
            zeilen += c == '\n';
        auto t1 = Clock::now();
        boden.push_back(ms(t0, t1));
        // Using the count keeps the compiler from dropping the scan. Each section has four line
        // ends, so the count is a multiple of four and nothing is printed.
        if (zeilen == 1)
            std::puts("");

        t0 = Clock::now();
        const std::optional<IniFile> ini = IniFile::load(name);
        std::size_t gefunden = 0;
        // The names differ in case from the written "Abschnitt" and "Name", so a hit relies on
        // find ignoring case. If load returned nothing, the loop ends at once and gefunden stays
        // 0.
        for (int i = 0; ini && i < anzahl; ++i)
            gefunden += ini->find("abschnitt " + std::to_string(i), "NAME") != nullptr;
        t1 = Clock::now();
        lesen.push_back(ms(t0, t1));
        // A single missed section ends the program with an error, so no times are printed for an
        // incomplete read.
        if (gefunden != std::size_t(anzahl)) {
            std::fprintf(stderr, "found %zu of %d sections\n", gefunden, anzahl);
            return 1;
        }
    }
    const Spanne l = Auswerten(lesen), b = Auswerten(boden);
    std::printf("%d sections, %d runs (min / median / max)\n", anzahl, runden);
    std::printf("  floor (read + split lines) %8.1f / %8.1f / %8.1f ms\n", b.min, b.median, b.max);
    std::printf("  read + look up each        %8.1f / %8.1f / %8.1f ms   %.1fx floor\n", l.min, l.median, l.max,
                l.median / b.median);
    return 0;
}
