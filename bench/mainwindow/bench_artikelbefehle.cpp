// Delete, cut and paste of one item through the main window in a document
// read from a saved file, pasting 1,000 items in a row, and Change and New
// left at once with Cancel (nothing changed). Each figure
// stands beside floors measured in the same run: one walk over the items and
// one refill of the list.

#include "itemwindows/eingabefenster.h"
#include "mainwindow/hauptfenster.h"
#include "support/benchdokument.h"
#include "mainwindow/core/zwischenablage.h"

#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "storage/datei.h"
#include "storage/leeredienste.h"
#include "platform/ui/modaldialog.h"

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

using bench::Zeiten;

void Schreiben(int anzahl, const QString& name)
{
    LeereHauptfensterdienste d;
    Dokument z;
    bench::KategorienAnlegen(z, 12, "Category");
    for (auto& k : z.Kategorien) {
        k->Kategorieart = KatArtLok;
        k->Feldschalter.fill(1);
    }
    StandardSpalten(z.Spaltenliste);
    bench::ArtikelErzeugen(z, anzahl, [](TDaten& a, int i) {
        a.Kategorienummer = i % 12 + 1;
        a.Inventarnummer = AnsiString(std::to_string(i + 1).c_str());
        a.Firma = i % 3 ? "Alba" : "Pela";
        a.Nummer = AnsiString(std::to_string(10000 + i * 7 % 90000).c_str());
        a.Kurztext = "Item with a description of usual length";
        a.Katalogwert = 10.5 + i % 100;
        a.NotizAnlegen()->Text = i % 4 == 0 ? AnsiString("Vom Flohmarkt, Originalkarton.") : AnsiString();
    });
    bench::Speichern(z, d, name, 250);
    bench::DokumentFreigeben(z);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QApplication app(argc, argv);
    ScriptedDialogs dialoge;
    QTemporaryDir ordner;
    const QString name = ordner.filePath(QStringLiteral("bench.swd"));
    Schreiben(anzahl, name);

    // The entry window answers OK at once (delete and cut confirm), or
    // Cancel while abbrechen is set.
    bool abbrechen = false;
    ScopedDialogausfuehrung seam([&abbrechen](QDialog& d) {
        if (auto* f = qobject_cast<TFensterEingabeFenster*>(&d))
            f->Bestaetigt = !abbrechen;
        return int(abbrechen ? QDialog::Rejected : QDialog::Accepted);
    });
    THauptfenster w;
    w.Gestartet = true;
    w.DateiLesen(name);
    if (w.Dok.Artikelanzahl != anzahl) {
        std::fprintf(stderr, "read %d items of %d\n", w.Dok.Artikelanzahl, anzahl);
        return 1;
    }
    w.ZeigeKategorie(1);
    std::printf("%d items read from a saved file, %d runs each\n", anzahl, runden);

    Zeiten boden, refill;
    std::size_t summe = 0;
    for (int r = 0; r < runden; ++r) {
        boden.Messen([&] {
            for (ArtikelHandle a = w.Dok.Artikelliste; a; a = a->Nachfolger())
                summe += a->Firma.size();
        });
        refill.Messen([&] { w.DatenAnzeigen(); });
    }
    boden.Drucken("floor: walk the items once", 46);
    refill.Drucken("floor: one refill of the list", 46);

    // Change and New, each left with Cancel: the list stays as it is. The
    // item is one of the middle of the shown category.
    Zeiten aendernAbbruch, neuAbbruch;
    abbrechen = true;
    for (int r = 0; r < runden; ++r) {
        w.Datenbereich->setCurrentIndex(w.Modell->index(w.Modell->rowCount() / 2 + r, 0));
        aendernAbbruch.Messen([&] { w.MenuBearbeitenAendernClick(); });
        neuAbbruch.Messen([&] { w.MenuBearbeitenNeuClick(); });
    }
    abbrechen = false;
    aendernAbbruch.Drucken("Change, then Cancel", 46);
    neuAbbruch.Drucken("New, then Cancel", 46);

    Zeiten loeschen, ausschneiden, einfuegen;
    for (int r = 0; r < runden; ++r) {
        w.Datenbereich->setCurrentIndex(w.Modell->index(r + 1, 0));
        loeschen.Messen([&] { w.MenuBearbeitenLoeschenClick(); });
        w.Datenbereich->setCurrentIndex(w.Modell->index(r + 1, 0));
        ausschneiden.Messen([&] { w.MenuBearbeitenAusschneidenClick(); });
        einfuegen.Messen([&] { w.MenuBearbeitenEinfuegenClick(); });
    }
    loeschen.Drucken("delete one item", 46);
    ausschneiden.Drucken("cut one item", 46);
    einfuegen.Drucken("paste one item", 46);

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
    tausend.Drucken("paste 1,000 items (document of 1,000 items)", 46);
    std::printf("(%zu, %d items at the end)\n", summe % 7, w.Dok.Artikelanzahl);
    return 0;
}
