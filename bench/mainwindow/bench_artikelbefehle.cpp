// Delete, cut and paste of one item through the main window in a document
// read from a saved file, and pasting 1,000 items in a row. Each figure
// stands beside floors measured in the same run: one walk over the items and
// one refill of the list.

#include "itemwindows/eingabefenster.h"
#include "mainwindow/hauptfenster.h"
#include "mainwindow/zwischenablage.h"

#include "model/dokument.h"
#include "platform/dialogs.h"
#include "storage/datei.h"
#include "storage/leeredienste.h"
#include "storage/modaldialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Zeiten {
    std::vector<double> werte;
    void Messen(const std::function<void()>& f)
    {
        const auto t0 = Clock::now();
        f();
        werte.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    void Drucken(const char* name) const
    {
        std::vector<double> v = werte;
        std::sort(v.begin(), v.end());
        std::printf("  %-46s min %9.2f  median %9.2f  max %9.2f ms\n", name, v.front(), v[v.size() / 2], v.back());
    }
};

void Schreiben(int anzahl, const QString& name)
{
    LeereHauptfensterdienste d;
    Dokumentzustand z;
    for (int i = 1; i <= 12; ++i) {
        Kategorien.push_back(std::make_unique<TKategorie>());
        Kategorien.back()->Nummer = i;
        Kategorien.back()->Name = AnsiString(("Category " + std::to_string(i)).c_str());
        Kategorien.back()->Kategorieart = KatArtLok;
        Kategorien.back()->Feldschalter.fill(1);
    }
    StandardSpalten(z.Spaltenliste);
    ArtikelHandle letzter = nullptr;
    for (int i = 0; i < anzahl; ++i) {
        auto* a = new TDaten();
        a->Kategorienummer = i % 12 + 1;
        a->Inventarnummer = AnsiString(std::to_string(i + 1).c_str());
        a->Firma = i % 3 ? "Alba" : "Pela";
        a->Nummer = AnsiString(std::to_string(10000 + i * 7 % 90000).c_str());
        a->Kurztext = "Item with a description of usual length";
        a->Katalogwert = 10.5 + i % 100;
        a->NotizAnlegen()->Text = i % 4 == 0 ? AnsiString("Vom Flohmarkt, Originalkarton.") : AnsiString();
        if (letzter) ArtikelVerketten(letzter, a); else Artikelliste = a;
        letzter = a;
    }
    Artikelanzahl = anzahl;
    SetzeDateiname(z, d, name);
    Dateiversion = 250;
    DateiSchreiben(z, d);
    ArtikelFreigeben(Artikelliste);
    Artikelliste = nullptr;
    Artikelanzahl = 0;
    Kategorien.clear();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QApplication app(argc, argv);
    ScriptedDialogs dialoge;
    Zwischenablageformat = QStringLiteral("application/x-qx-trenvora");
    QTemporaryDir ordner;
    const QString name = ordner.filePath(QStringLiteral("bench.swd"));
    Schreiben(anzahl, name);

    // The entry window answers OK at once (delete and cut confirm).
    ScopedDialogausfuehrung seam([](QDialog& d) {
        if (auto* f = qobject_cast<TFensterEingabeFenster*>(&d))
            f->Bestaetigt = true;
        return int(QDialog::Accepted);
    });
    THauptfenster w;
    w.Gestartet = true;
    w.DateiLesen(name);
    if (Artikelanzahl != anzahl) {
        std::fprintf(stderr, "read %d items of %d\n", Artikelanzahl, anzahl);
        return 1;
    }
    w.ZeigeKategorie(1);
    std::printf("%d items read from a saved file, %d runs each\n", anzahl, runden);

    Zeiten boden, refill;
    std::size_t summe = 0;
    for (int r = 0; r < runden; ++r) {
        boden.Messen([&] {
            for (ArtikelHandle a = Artikelliste; a; a = a->Nachfolger())
                summe += a->Firma.size();
        });
        refill.Messen([&] { w.DatenAnzeigen(); });
    }
    boden.Drucken("floor: walk the items once");
    refill.Drucken("floor: one refill of the list");

    Zeiten loeschen, ausschneiden, einfuegen;
    for (int r = 0; r < runden; ++r) {
        w.Datenbereich->setCurrentIndex(w.Modell->index(r + 1, 0));
        loeschen.Messen([&] { w.MenuBearbeitenLoeschenClick(); });
        w.Datenbereich->setCurrentIndex(w.Modell->index(r + 1, 0));
        ausschneiden.Messen([&] { w.MenuBearbeitenAusschneidenClick(); });
        einfuegen.Messen([&] { w.MenuBearbeitenEinfuegenClick(); });
    }
    loeschen.Drucken("delete one item");
    ausschneiden.Drucken("cut one item");
    einfuegen.Drucken("paste one item");

    // 1,000 pastes in a row into a document of 1,000 items.
    Zeiten tausend;
    {
        // a small document: write one of 1,000 items
        const QString klein = ordner.filePath(QStringLiteral("klein.swd"));
        w.ArtikelLeeren();
        Schreiben(1000, klein);
        for (int r = 0; r < runden; ++r) {
            // each run from the document as saved
            w.ArtikelLeeren();
            w.DateiLesen(klein);
            w.ZeigeKategorie(1);
            tausend.Messen([&] {
                for (int i = 0; i < 1000; ++i)
                    w.MenuBearbeitenEinfuegenClick();
            });
        }
    }
    tausend.Drucken("paste 1,000 items (document of 1,000 items)");
    std::printf("(%zu, %d items at the end)\n", summe % 7, Artikelanzahl);
    return 0;
}
