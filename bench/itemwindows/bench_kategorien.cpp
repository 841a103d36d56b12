// Applies a changed category order to a document of 100,000 items read from a
// saved file (every item renumbered): the widget-free step alone and the
// editor's OK with its wait window, beside the floor of one walk over the
// items that reads and writes each category number.
#include "itemwindows/kategorieeditor.h"
#include "itemwindows/kategoriekopien.h"
#include "model/dokument.h"
#include "platform/dialogs.h"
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
using Clock = std::chrono::steady_clock;

class BenchDienste : public LeereHauptfensterdienste {
public:
    void Neu() override {}
    Passworteingabe PasswortAbfragen(std::uint16_t) override { return {}; }
};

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

struct Zahlen {
    std::vector<double> ms;
    void messen(Clock::time_point a) { ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count()); }
    void drucken(const char* was, double boden) const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        const double median = v[v.size() / 2];
        std::printf("  %-38s min %7.2f  median %7.2f  max %7.2f ms", was, v.front(), median, v.back());
        if (boden > 0)
            std::printf("   %.1fx floor", median / boden);
        std::printf("\n");
    }
    double median() const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

// Reverses the order of the copies: every category but none moves.
void Umkehren(TKategorieCacheArray& kopien) { std::reverse(kopien.begin(), kopien.end()); }
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = 7;
    ScriptedDialogs dialoge;
    BenchDienste d;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.swd"));

    // Write the document, then work on what the reader gives back.
    {
        Dokumentzustand z;
        for (int i = 1; i <= Kategorienzahl; ++i) {
            Kategorien.push_back(std::make_unique<TKategorie>());
            Kategorien.back()->Name = AnsiString("Kategorie " + std::to_string(i));
            Kategorien.back()->Nummer = i;
        }
        StandardSpalten(z.Spaltenliste);
        ArtikelHandle letzter = nullptr;
        for (int i = 0; i < anzahl; ++i) {
            auto* a = new TDaten();
            Fuellen(*a, i);
            if (letzter) ArtikelVerketten(letzter, a); else Artikelliste = a;
            letzter = a;
        }
        Artikelanzahl = anzahl;
        SetzeDateiname(z, d, name);
        Dateiversion = 250;
        if (DateiSchreiben(z, d) != 0) {
            std::fprintf(stderr, "save failed\n");
            return 1;
        }
        ArtikelFreigeben(Artikelliste);
        Artikelliste = nullptr;
        Artikelanzahl = 0;
        Kategorien.clear();
        DateiLesen(z, d, name);
        if (Artikelanzahl != anzahl || Kategorien.size() != std::size_t(Kategorienzahl)) {
            std::fprintf(stderr, "read back %d items, %zu categories\n", Artikelanzahl, Kategorien.size());
            return 1;
        }
    }

    Zahlen boden, kern, editorOK, editorNeu;
    long long pruef = 0;
    for (int r = 0; r < runden; ++r) {
        // Floor: one walk that reads and writes every item's category number.
        auto t = Clock::now();
        for (ArtikelHandle a = Artikelliste; a; a = a->Nachfolger()) {
            a->Kategorienummer = Kategorienzahl + 1 - a->Kategorienummer;
            pruef += a->Kategorienummer;
        }
        boden.messen(t);

        TKategorieCacheArray kopien = KopienAnlegen(Kategorien);
        Umkehren(kopien);
        t = Clock::now();
        const Uebernahmeergebnis e = KategorienUebernehmen(kopien, Kategorien, Artikelliste);
        kern.messen(t);
        if (e.Umnummeriert < anzahl * 12 / 14) {
            std::fprintf(stderr, "only %d items renumbered\n", e.Umnummeriert);
            return 1;
        }

        t = Clock::now();
        auto* editor = new TDefKat(nullptr, {});
        editorNeu.messen(t);
        Umkehren(editor->Kopien);
        t = Clock::now();
        editor->ButtonOKClick();  // shows the wait window, applies, closes it
        editorOK.messen(t);
        delete editor;
    }
    std::printf("%d items read from a saved file, %d categories, reversed order (median of %d runs)\n", anzahl,
                Kategorienzahl, runden);
    boden.drucken("floor: walk + renumber in place", 0);
    kern.drucken("apply (copies -> document)", boden.median());
    editorOK.drucken("editor OK with wait window", boden.median());
    editorNeu.drucken("editor creation (marks, wait window)", boden.median());
    if (pruef == 42)
        std::puts("");
    ArtikelFreigeben(Artikelliste);
    Artikelliste = nullptr;
    Kategorien.clear();
    return 0;
}
