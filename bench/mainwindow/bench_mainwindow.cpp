// How long the item list takes from a click on a category, on "All" or on a
// pseudo-category until its visible rows are painted, on items read back from
// a saved data file (the memory layout of a user's opened file), with the
// window shown at a user's size. The clock runs from the command through the
// events it leaves (the repaint of the list, its heading and the status bar).
// Each figure stands beside floors measured in the same run:
//   paint floor   the same visible rows of a fixed list painted into an image:
//                 background, row line and the cell texts taken beforehand
//   walk floor    one walk of the display order that reads each item's
//                 category and keeps the matching ones
//
//   bench_mainwindow [items [runs]]   (default 100000 items, 7 runs;
//                                      1000000 is worth a run by hand)

#include "mainwindow/hauptfenster.h"

#include "support/benchdokument.h"

#include "model/dokument.h"
#include "platform/ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <cstdio>
#include <functional>

namespace {

using bench::Millisekunden;

// A click's times beside its two floors, and the rows it left in the list.
struct Reihe {
    std::vector<double> zeit, malen, gehen;
    int zeilen = 0;
};

// The walk floor: the display order walked once, the category compared, the
// matching items kept.
double Gehen(ArtikelHandle start, std::int32_t kategorie)
{
    std::vector<ArtikelHandle> zeilen;
    return Millisekunden([&] {
        for (ArtikelHandle a = start; a; a = a->AnzeigeNachfolger())
            if (kategorie == KategorieAlle || a->Kategorienummer == kategorie)
                zeilen.push_back(a);
    });
}

// The paint floor: the visible cells' texts, taken from the list before the
// clock starts, painted as the list paints them (background, row line, text)
// into an image of the list's size.
class Malboden {
public:
    explicit Malboden(QTableView& v)
        : bild_(v.viewport()->size(), QImage::Format_ARGB32_Premultiplied), schrift_(v.font())
    {
        bild_.fill(Qt::white);  // its pages touched before the clock runs
        const QAbstractItemModel& m = *v.model();
        const int hoehe = v.verticalHeader()->defaultSectionSize();
        for (int z = 0; z * hoehe < bild_.height() && z < m.rowCount(); ++z)
            for (int s = 0; s < m.columnCount(); ++s) {
                const int x = v.columnViewportPosition(s), b = v.columnWidth(s);
                if (x >= bild_.width() || x + b <= 0)
                    continue;
                zellen_.push_back({QRect(x, z * hoehe, b, hoehe), m.index(z, s).data().toString()});
            }
    }
    double Messen()
    {
        return Millisekunden([&] {
            QPainter p(&bild_);
            p.setFont(schrift_);
            const int oben = p.fontMetrics().ascent() + 3;
            for (const Zelle& c : zellen_) {
                p.fillRect(c.r, Qt::white);
                p.setPen(Qt::lightGray);
                p.drawLine(c.r.left(), c.r.bottom(), c.r.right(), c.r.bottom());
                p.setPen(Qt::black);
                p.setClipRect(c.r);
                p.drawText(c.r.left() + 2, c.r.top() + oben, c.text);
                p.setClipping(false);
            }
        });
    }
    std::size_t Zellen() const { return zellen_.size(); }

private:
    struct Zelle {
        QRect r;
        QString text;
    };
    QImage bild_;
    QFont schrift_;
    std::vector<Zelle> zellen_;
};

// Counts the list's paints, so a run that painted nothing shows.
class Malzaehler : public QObject {
public:
    int anzahl = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++anzahl;
        return false;
    }
};

void Drucken(const char* name, const Reihe& r)
{
    const bench::Spanne t = bench::Auswerten(r.zeit), m = bench::Auswerten(r.malen), g = bench::Auswerten(r.gehen);
    std::printf("  %-22s %7d rows  min %7.2f  median %7.2f  max %7.2f ms   paint floor %5.2f / %5.2f / %5.2f  "
                "walk floor %5.2f / %5.2f / %5.2f ms\n",
                name, r.zeilen, t.min, t.median, t.max, m.min, m.median, m.max, g.min, g.median, g.max);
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
    w.AktionenFreigeben();  // the view buttons of a document
    w.resize(1280, 800);
    w.ZeigeKategorie(KategorieAlle);
    QApplication::processEvents();
    Malzaehler zaehler;
    w.Datenbereich->viewport()->installEventFilter(&zaehler);

    QAction* kategorieDrei = nullptr;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->property("Tag").toInt() == 3)
            kategorieDrei = a;
    if (!kategorieDrei) {
        std::fprintf(stderr, "no command shows category 3\n");
        return 1;
    }

    // From the click until the events it left are done and the list painted.
    const auto klick = [&](Reihe& r, ArtikelHandle start, std::int32_t kategorie, const std::function<void()>& f) {
        r.gehen.push_back(Gehen(start, kategorie));
        const int vorher = zaehler.anzahl;
        r.zeit.push_back(Millisekunden([&] {
            f();
            QApplication::processEvents();
        }));
        if (zaehler.anzahl == vorher)
            std::fprintf(stderr, "the list was not painted\n");
        r.zeilen = w.Modell->rowCount();
        Malboden boden(*w.Datenbereich);
        r.malen.push_back(boden.Messen());
    };

    Reihe alle, kategorie, pseudo, neu;
    for (int r = 0; r < runden; ++r) {
        klick(kategorie, w.Dok.Anzeigeliste, 3, [&] { kategorieDrei->trigger(); });
        klick(alle, w.Dok.Anzeigeliste, KategorieAlle, [&] { w.Aktionen.MenuKategorieAlleartikel->trigger(); });
        klick(pseudo, w.Dok.Anzeigeliste, KategorieAlle,
              [&] { w.Aktionen.MenuKategorieAlleWagen->trigger(); });  // coaches and freight cars
        klick(alle, w.Dok.Anzeigeliste, KategorieAlle, [&] { w.Aktionen.MenuKategorieAlleartikel->trigger(); });
        klick(neu, w.Dok.Anzeigeliste, KategorieAlle, [&] { w.DatenAnzeigen(); });
    }

    std::printf("%d items read from a saved file, %d runs, window %dx%d, %zu cells visible\n"
                "  click until painted (min / median / max; floors beside)\n",
                anzahl, runden, w.width(), w.height(), Malboden(*w.Datenbereich).Zellen());
    Drucken("show one category", kategorie);
    Drucken("show all items", alle);
    Drucken("show a pseudo-category", pseudo);
    Drucken("refill the list", neu);

    w.Modell->Neufuellen({});
    return 0;
}
