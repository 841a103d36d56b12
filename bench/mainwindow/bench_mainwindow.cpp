// How long the item list takes to show a category, all items, a refill and a
// pseudo-category (the first, second and fourth through the commands a click
// runs), on items read back from a saved data file (the memory
// layout of a user's opened file). Each figure stands beside a floor measured
// in the same run: one walk of the display order that reads each item's
// category and keeps the matching ones.
//
//   bench_mainwindow [items [runs]]   (default 100000 items, 7 runs;
//                                      1000000 is worth a run by hand)

#include "mainwindow/hauptfenster.h"

#include "support/benchdokument.h"

#include "model/dokument.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>

namespace {

using bench::Millisekunden;

// A step's times and floors, and the rows it left in the list.
struct Reihe : bench::Reihe {
    int zeilen = 0;
};

// The floor: the display order walked once, the category compared, the
// matching items kept.
double Boden(ArtikelHandle start, std::int32_t kategorie)
{
    std::vector<ArtikelHandle> zeilen;
    return Millisekunden([&] {
        for (ArtikelHandle a = start; a; a = a->AnzeigeNachfolger())
            if (kategorie == KategorieAlle || a->Kategorienummer == kategorie)
                zeilen.push_back(a);
    });
}

void Drucken(const char* name, const Reihe& r)
{
    const bench::Spanne t = bench::Auswerten(r.zeit), b = bench::Auswerten(r.boden);
    std::printf("  %-34s %7d rows  min %7.2f  median %7.2f  max %7.2f ms   floor %5.2f / %5.2f / %5.2f ms   %.1fx\n",
                name, r.zeilen, t.min, t.median, t.max, b.min, b.median, b.max, t.median / b.median);
}

}  // namespace

int main(int argc, char** argv)
{
    const auto [anzahl, runden] = bench::Argumente(argc, argv);
    QApplication app(argc, argv);
    ScriptedDialogs dialoge;  // no box may wait for a click here
    QTemporaryDir dir;
    THauptfenster w;
    if (!bench::FensterLaden(w, anzahl, dir))
        return 1;

    QAction* kategorieDrei = nullptr;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->property("Tag").toInt() == 3)
            kategorieDrei = a;
    if (!kategorieDrei) {
        std::fprintf(stderr, "no command shows category 3\n");
        return 1;
    }

    Reihe alle, kategorie, refill, pseudo;
    double malen = 0;
    constexpr int Schritte = 10;
    for (int r = 0; r < runden; ++r) {
        // as a click on the category's button and on "All" does
        kategorieDrei->trigger();
        alle.boden.push_back(Boden(w.Dok.Anzeigeliste, KategorieAlle));
        alle.zeit.push_back(Millisekunden([&] { w.MenuKategorieAlleartikelClick(); }));
        alle.zeilen = w.Modell->rowCount();

        kategorie.boden.push_back(Boden(w.Dok.Anzeigeliste, 3));
        kategorie.zeit.push_back(Millisekunden([&] { kategorieDrei->trigger(); }));
        kategorie.zeilen = w.Modell->rowCount();

        w.ZeigeKategorie(KategorieAlle);
        refill.boden.push_back(Boden(w.Dok.Anzeigeliste, KategorieAlle));
        refill.zeit.push_back(Millisekunden([&] { w.DatenAnzeigen(); }));
        refill.zeilen = w.Modell->rowCount();

        pseudo.boden.push_back(Boden(w.Dok.Anzeigeliste, KategorieAlle));
        pseudo.zeit.push_back(Millisekunden([&] { w.PseudokategorieKlick(2); }));  // rolling stock
        pseudo.zeilen = w.Modell->rowCount();
        w.MenuKategorieAlleartikelClick();
        w.ZeigeKategorie(KategorieAlle);
    }

    // Repaints of the visible rows at ten places of the list.
    QScrollBar* leiste = w.Datenbereich->verticalScrollBar();
    for (int i = 0; i < Schritte; ++i) {
        leiste->setValue(leiste->maximum() / (Schritte - 1) * i);
        malen += Millisekunden([&] { w.Datenbereich->viewport()->grab(); });
    }

    std::printf("%d items read from a saved file, %d runs (min / median / max; floor beside)\n", anzahl, runden);
    Drucken("show all items", alle);
    Drucken("show one category", kategorie);
    Drucken("refill the all-items list", refill);
    Drucken("show a pseudo-category", pseudo);
    std::printf("  repaint the visible rows (mean):   %7.2f ms\n", malen / Schritte);

    w.Modell->Neufuellen({});
    return 0;
}
