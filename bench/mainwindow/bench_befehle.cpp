// The main window's commands a user waits for, end to end through the
// window (list refill, status bar and current row included), on items read
// back from a saved data file. Each stands beside a floor measured in the
// same run:
//   sort by three keys   a stable sort of keys computed before the clock starts
//                        (the command timed from OK in its dialog)
//   filter, 3 criteria   one walk of the display order reading the three fields
//   F3 across the list   one walk of the storage order reading the searched field
//   Save (Ctrl+S)        the file's bytes through the bare temp + flush + rename
//   statistics window    one walk of the items summing their quantities and
//                        values (timed from the command until the window
//                        is painted)
//
//   bench_befehle [items [runs]]   (default 100000 items, 7 runs;
//                                   1000000 is worth a run by hand)

#include "mainwindow/hauptfenster.h"
#include "mainwindow/sortierdialog.h"
#include "mainwindow/core/sortierung.h"

#include "support/benchdokument.h"

#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modaldialog.h"
#include "storage/datei.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QFile>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

using bench::Millisekunden;
using bench::Reihe;

void Drucken(const char* name, const Reihe& r, const char* bodenname)
{
    const bench::Spanne t = bench::Auswerten(r.zeit), b = bench::Auswerten(r.boden);
    std::printf("  %-26s min %8.2f  median %8.2f  max %8.2f ms   %-22s %7.2f / %7.2f / %7.2f ms   %.2fx\n", name, t.min,
                t.median, t.max, bodenname, b.min, b.median, b.max, t.median / b.median);
}

// The keys of the three-key sort, taken from the items before the clock
// starts: what a sort needs at the least.
struct Sortkey {
    std::string_view firma, nummer;
    double datum;
    ArtikelHandle a;
};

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
    const QString datei = w.Dok.AktuelleDatei;
    w.Dok.DateiBenannt = 1;
    w.AktionenFreigeben();  // the commands of a document (Sort among them)
    w.ZeigeKategorie(KategorieAlle);
    QApplication::processEvents();

    std::vector<ArtikelHandle> gelesen;
    for (ArtikelHandle a = w.Dok.Artikelliste; a; a = a->Nachfolger())
        gelesen.push_back(a);
    const auto zurueck = [&] {
        // the order as read, as after Open
        for (std::size_t i = 0; i < gelesen.size(); ++i) {
            ArtikelHandle vor = i ? gelesen[i - 1] : nullptr, nach = i + 1 < gelesen.size() ? gelesen[i + 1] : nullptr;
            gelesen[i]->SetzeVorgaenger(vor);
            gelesen[i]->SetzeNachfolger(nach);
            gelesen[i]->SetzeAnzeigeVorgaenger(vor);
            gelesen[i]->SetzeAnzeigeNachfolger(nach);
        }
        w.Dok.Artikelliste = w.Dok.Anzeigeliste = gelesen.front();
        w.Dok.Sortierfelder = {StandardSortierung, StandardSortierung, StandardSortierung};
        w.ZeigeKategorie(KategorieAlle);
    };
    std::size_t summe = 0;

    // ---- sort by maker, article number (with prefix, suffix, kinematics),
    // purchase date descending: what OK in the sort dialog runs.
    Reihe sortieren;
    for (int r = 0; r < runden; ++r) {
        zurueck();
        std::vector<Sortkey> keys;
        keys.reserve(gelesen.size());
        for (ArtikelHandle a : gelesen)
            keys.push_back({a->Firma.view(), a->Nummer.view(), a->Kaufdatum, a});
        sortieren.boden.push_back(Millisekunden([&] {
            std::stable_sort(keys.begin(), keys.end(), [](const Sortkey& x, const Sortkey& y) {
                if (const int c = TextVergleich(x.firma, y.firma))
                    return c < 0;
                if (const int c = NummernVergleich(x.nummer, y.nummer))
                    return c < 0;
                return x.datum > y.datum;
            });
        }));
        summe += std::size_t(keys.front().datum);
        // The dialog filled as a user does; the clock runs from OK on.
        bench::Clock::time_point ok;
        ScopedDialogausfuehrung dialog([&](QDialog& d) {
            auto& s = static_cast<TSortFenster&>(d);
            s.FreieSort->click();
            s.Sortierung[0]->setCurrentIndex(FeldcodeZuIndex(1));
            s.Sortierung[1]->setCurrentIndex(FeldcodeZuIndex(3));
            s.Sortierung[2]->setCurrentIndex(FeldcodeZuIndex(20));
            s.Ab[2]->click();
            ok = bench::Clock::now();
            s.OK->click();
            return s.result();
        });
        w.Aktionen.MenuAnsichtSortierung->trigger();
        sortieren.zeit.push_back(bench::ms(ok, bench::Clock::now()));
        if (w.Dok.Sortierfelder != std::array<std::int32_t, 3>{1, 3, -20})
            std::fprintf(stderr, "the sort dialog did not take the keys\n");
    }
    zurueck();

    // ---- filter by example: maker, dealer and description, all three to hit.
    w.VorlageEingeben = [](THauptfenster::Formularart art, TDaten& v, THauptfenster::Formularoptionen& o) {
        static_cast<Artikeldaten&>(v) = *LeereVorlage(art == THauptfenster::Formularart::Filtern ? Vorlagenart::Filter
                                                                                                 : Vorlagenart::Suche);
        if (art == THauptfenster::Formularart::Filtern) {
            v.Firma = "maker 1";
            v.Haendler = "dealer 1";
            v.Kurztext = "br 1";
            o.vergleich.Und = true;
        } else {
            v.Zusatz1 = "Ziel";
            o.vergleich.Gleich = true;
            o.alleKategorien = true;
        }
        o.vergleich.Ignoriert.fill(1);
        return true;
    };
    Reihe filtern;
    int gefiltert = 0;
    for (int r = 0; r < runden; ++r) {
        filtern.boden.push_back(Millisekunden([&] {
            for (ArtikelHandle a = w.Dok.Anzeigeliste; a; a = a->AnzeigeNachfolger())
                summe += a->Firma.view().find('1') + a->Haendler.view().find('1') + a->Kurztext.view().find('1');
        }));
        filtern.zeit.push_back(Millisekunden([&] { w.SpeedFilterClick(); }));
        gefiltert = w.Modell->rowCount();
        w.SpeedFilterClick();  // off again
    }

    // ---- F3 from the first item across the list to the last, the only
    // other one that holds the searched text.
    gelesen.front()->Zusatz1 = "Ziel";
    gelesen.back()->Zusatz1 = "Ziel";
    Reihe suchen;
    for (int r = 0; r < runden; ++r) {
        w.Datenbereich->setCurrentIndex(w.Modell->index(0, 0));
        w.MenuExtrasSuchenClick();  // finds the first item
        suchen.boden.push_back(Millisekunden([&] {
            for (ArtikelHandle a = w.Dok.Artikelliste; a; a = a->Nachfolger())
                summe += a->Zusatz1.size();
        }));
        suchen.zeit.push_back(Millisekunden([&] { w.MenuExtrasWeitersuchenClick(); }));
        if (w.AktuellerArtikel() != gelesen.back())
            std::fprintf(stderr, "F3 did not reach the last item\n");
    }
    gelesen.front()->Zusatz1 = "";
    gelesen.back()->Zusatz1 = "";

    // ---- Save (Ctrl+S) of the changed document.
    Reihe speichern;
    for (int r = 0; r < runden; ++r) {
        w.SetzeGeaendert(true);
        speichern.zeit.push_back(Millisekunden([&] { w.MenuDateiSpeichernClick(); }));
        if (w.Dok.Geaendert)
            std::fprintf(stderr, "save failed\n");
        QFile f(datei);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        speichern.boden.push_back(Millisekunden([&] { SicherSpeichern(datei + QStringLiteral(".floor"), bytes); }));
    }

    // ---- the statistics window, from the command until it is painted.
    Reihe statistik;
    for (int r = 0; r < runden; ++r) {
        double s = 0;
        statistik.boden.push_back(Millisekunden([&] {
            for (ArtikelHandle a = w.Dok.Artikelliste; a; a = a->Nachfolger())
                s += a->Stueck * (a->Katalogwert + a->Kaufpreis + a->Schaetzwert + a->Laenge);
        }));
        summe += std::size_t(s) % 7;
        bench::Clock::time_point gemalt;
        ScopedDialogausfuehrung fenster([&](QDialog& d) {
            d.show();
            d.repaint();
            gemalt = bench::Clock::now();
            d.hide();
            return int(QDialog::Accepted);
        });
        const auto t0 = bench::Clock::now();
        w.Aktionen.MenuAnsichtGesamt->trigger();
        statistik.zeit.push_back(bench::ms(t0, gemalt));
    }

    std::printf("%d items read from a saved file, %d runs (min / median / max; floor beside)\n", anzahl, runden);
    Drucken("sort by 1, 3, -20 (dialog)", sortieren, "stable sort, keys");
    Drucken("filter, 3 criteria", filtern, "walk reading 3 fields");
    std::printf("    (%d rows shown by the filter)\n", gefiltert);
    Drucken("F3 across the list", suchen, "walk reading 1 field");
    Drucken("Save (Ctrl+S)", speichern, "bare safe write");
    Drucken("statistics window", statistik, "walk summing values");
    if (summe == 42)
        std::puts("");
    w.Modell->Neufuellen({});
    return 0;
}
