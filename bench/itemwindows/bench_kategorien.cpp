// Applies a changed category order to a document of 100,000 items read from a
// saved file (every item renumbered): the widget-free step alone and the
// editor's OK with its wait window, beside the floor of one walk over the
// items that reads and writes each category number.
#include "itemwindows/kategorieeditor.h"
#include "itemwindows/core/kategoriekopien.h"
#include "support/benchdokument.h"
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "storage/datei.h"
#include "storage/leeredienste.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {
using bench::Clock;

constexpr int Kategorienzahl = 14;

void Fuellen(TDaten& d, int i)
{
    d.Kategorienummer = 1 + i % Kategorienzahl;
    d.Inventarnummer = AnsiString(std::to_string(i));
    d.Firma = "Maehler";
    d.Nummer = AnsiString(std::to_string(30000 + i % 9000));
    d.Kurztext = AnsiString("Dampflok BR " + std::to_string(i % 100));
    d.Haendler = "Modellbahn Schmidt";
    d.Bahngesell = "DB";
    d.Epoche = "III";
    d.Katalogwert = 199.95 + i % 50;
}

// Reverses the order of the copies: every category but none moves.
void Umkehren(TKategorieCacheArray& kopien)
{
    std::reverse(kopien.begin(), kopien.end());
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = 7;
    ScriptedDialogs dialoge;
    bench::Dienste d;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.swd"));

    // Write the document, then work on what the reader gives back.
    Dokument z;
    {
        bench::KategorienAnlegen(z, Kategorienzahl, "Kategorie");
        StandardSpalten(z.Spaltenliste);
        bench::ArtikelErzeugen(z, anzahl, Fuellen);
        if (!bench::SpeichernUndLesen(z, d, name, 250) || z.Kategorien.size() != std::size_t(Kategorienzahl)) {
            std::fprintf(stderr, "read back %d items, %zu categories\n", z.Artikelanzahl, z.Kategorien.size());
            return 1;
        }
    }

    bench::Zahlen boden, kern, editorOK, editorNeu;
    long long pruef = 0;
    for (int r = 0; r < runden; ++r) {
        // Floor: one walk that reads and writes every item's category number.
        auto t = Clock::now();
        for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger()) {
            a->Kategorienummer = Kategorienzahl + 1 - a->Kategorienummer;
            pruef += a->Kategorienummer;
        }
        boden.messen(t);

        TKategorieCacheArray kopien = KopienAnlegen(z.Kategorien);
        Umkehren(kopien);
        t = Clock::now();
        const Uebernahmeergebnis e = KategorienUebernehmen(kopien, z.Kategorien, z.Artikelliste);
        kern.messen(t);
        if (e.Umnummeriert < anzahl * 12 / 14) {
            std::fprintf(stderr, "only %d items renumbered\n", e.Umnummeriert);
            return 1;
        }

        t = Clock::now();
        auto* editor = new TDefKat(z, nullptr, {});
        editorNeu.messen(t);
        Umkehren(editor->Kopien);
        t = Clock::now();
        editor->ButtonOKClick();  // shows the wait window, applies, closes it
        editorOK.messen(t);
        delete editor;
    }
    std::printf("%d items read from a saved file, %d categories, reversed order (median of %d runs)\n", anzahl,
                Kategorienzahl, runden);
    boden.drucken("floor: walk + renumber in place", 0, 38);
    kern.drucken("apply (copies -> document)", boden.median(), 38);
    editorOK.drucken("editor OK with wait window", boden.median(), 38);
    editorNeu.drucken("editor creation (marks, wait window)", boden.median(), 38);
    if (pruef == 42)
        std::puts("");
    return 0;
}
