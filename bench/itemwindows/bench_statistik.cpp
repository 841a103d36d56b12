// The statistics of n items read from a saved file: the single pass with
// its groups, and the overview and group views built from it, against a
// floor of one walk over the same items summing their quantities and values.
// (The window as the main window opens it: bench_befehle.)
//
//     bench_statistik [n [runs]]     (100,000 items, 15 runs)

#include "support/benchdokument.h"
#include "itemwindows/core/statistik.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    QTemporaryDir dir;
    Dokument z;
    if (!bench::DokumentLaden(z, anzahl, dir)) {
        std::fprintf(stderr, "the document could not be saved and read\n");
        return 1;
    }
    std::vector<double> boden, summen, ansichten;
    double pruef = 0;
    for (int r = 0; r < runden; ++r) {
        auto t0 = bench::Clock::now();
        double s = 0;
        std::int64_t q = 0;
        for (ArtikelHandle h = z.Artikelliste; h; h = h->Nachfolger()) {
            q += h->Stueck;
            s += h->Stueck * (h->Katalogwert + h->Kaufpreis + h->Schaetzwert + h->Laenge);
        }
        auto t1 = bench::Clock::now();
        boden.push_back(bench::ms(t0, t1));
        pruef += s + double(q);

        t0 = bench::Clock::now();
        const TStatistik st = SummenBerechnen(z.Artikelliste, z.Kategorien);
        t1 = bench::Clock::now();
        summen.push_back(bench::ms(t0, t1));

        t0 = bench::Clock::now();
        Statistikeinstellung e;
        e.Waehrung = z.Dateiwaehrung;
        const auto u = UebersichtZeigen(st, z.Kategorien, e);
        const auto g = GruppenZeigen(st, z.Kategorien, nullptr, e, GesamtAuswahl, 0);
        const auto l = LabelsBerechnen(st, z.Artikelanzahl, z.Dateiwaehrung);
        t1 = bench::Clock::now();
        ansichten.push_back(bench::ms(t0, t1));
        pruef += double(u.Zeilen.size() + g.Zeilen.size() + l.Firmen.size());
    }
    const auto b = bench::Auswerten(boden), s = bench::Auswerten(summen), v = bench::Auswerten(ansichten);
    std::printf("statistics of %d items read from a saved file, %d runs (min / median / max ms)\n", anzahl, runden);
    std::printf("  floor: one walk summing the values   %7.2f / %7.2f / %7.2f\n", b.min, b.median, b.max);
    std::printf("  SummenBerechnen (rows and groups)    %7.2f / %7.2f / %7.2f   %.1fx floor\n", s.min, s.median, s.max,
                s.median / b.median);
    std::printf("  overview, group view and labels      %7.2f / %7.2f / %7.2f\n", v.min, v.median, v.max);
    if (pruef == 42)
        std::puts("");
    return 0;
}
