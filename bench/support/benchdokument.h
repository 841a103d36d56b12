#pragma once
// Set-ups shared by the benchmarks: documents written to a data file and read
// back, so the figures are taken on items as a user's opened file holds them,
// and the min / median / max of repeated runs.

#include "model/dokument.h"
#include "platform/modalresult.h"
#include "storage/datei.h"
#include "storage/dokumentzustand.h"
#include "storage/leeredienste.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;
inline double ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Spanne {
    double min, median, max;
};
inline Spanne Auswerten(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// The time one call of f takes, in ms.
inline double Millisekunden(const std::function<void()>& f)
{
    const auto t0 = Clock::now();
    f();
    return ms(t0, Clock::now());
}

// A step's times over the runs beside its floor's, in ms.
struct Reihe {
    std::vector<double> zeit, boden;
};

// The times of one step over the runs, in ms.
struct Zahlen {
    std::vector<double> ms;
    void messen(Clock::time_point a) { ms.push_back(bench::ms(a, Clock::now())); }
    double median() const { return Auswerten(ms).median; }
    // One line: min / median / max, and the median against the floor's median.
    void drucken(const char* was, double boden, int breite = 40) const
    {
        const Spanne s = Auswerten(ms);
        std::printf("  %-*s min %7.2f  median %7.2f  max %7.2f ms", breite, was, s.min, s.median, s.max);
        if (boden > 0)
            std::printf("   %.1fx floor", s.median / boden);
        std::printf("\n");
    }
};

// The same with the step handed in as a function.
struct Zeiten {
    std::vector<double> werte;
    template <class F>
    void Messen(F&& f)
    {
        const auto t0 = Clock::now();
        f();
        werte.push_back(ms(t0, Clock::now()));
    }
    void Drucken(const char* name, int breite = 44) const
    {
        const Spanne s = Auswerten(werte);
        std::printf("  %-*s min %8.2f  median %8.2f  max %8.2f ms\n", breite, name, s.min, s.median, s.max);
    }
};

// The storage's questions answered without a window: the given password.
class Dienste : public LeereHauptfensterdienste {
public:
    explicit Dienste(const char* passwort = "") : passwort_(passwort) {}
    void Neu() override {}
    Passworteingabe PasswortAbfragen(std::uint16_t) override { return {mrOk, passwort_}; }

private:
    AnsiString passwort_;
};

// The readers' surroundings over a stand-in: its password, no template, no
// progress.
inline Leseumgebung Umgebung(Hauptfensterdienste& d)
{
    Leseumgebung u;
    u.Passwort = [&d](std::uint16_t modus) { return d.PasswortAbfragen(modus); };
    return u;
}

// Categories numbered 1..anzahl behind the present ones; named
// "<vorsilbe> i" when a prefix is given.
inline void KategorienAnlegen(Dokument& z, int anzahl, const char* vorsilbe = nullptr)
{
    for (int i = 1; i <= anzahl; ++i) {
        auto k = std::make_unique<TKategorie>();
        k->Nummer = i;
        if (vorsilbe)
            k->Name = AnsiString(std::string(vorsilbe) + " " + std::to_string(i));
        z.Kategorien.push_back(std::move(k));
    }
}

// Appends anzahl new items to the document, item i filled by fuellen(item, i).
template <class Fuellen>
void ArtikelErzeugen(Dokument& z, int anzahl, Fuellen&& fuellen)
{
    ArtikelHandle letzter = z.Artikelliste;
    while (letzter && letzter->Nachfolger())
        letzter = letzter->Nachfolger();
    for (int i = 0; i < anzahl; ++i)
        fuellen(*z.ArtikelAnhaengen(letzter), i);
}

// A typical item of a large collection: about 20 filled texts, notes on
// every fourth.
inline void TypischerArtikel(TDaten& d, int i)
{
    const std::string n = std::to_string(i);
    d.Kategorienummer = 1 + i % 12;
    d.Inventarnummer = AnsiString(n);
    d.Firma = "Maehler";
    d.Nummer = AnsiString(std::to_string(30000 + i % 9000));
    d.Kurztext = AnsiString("Dampflok BR " + std::to_string(i % 100));
    d.Haendler = "Modellbahn Schmidt";
    d.Bahngesell = "DB";
    d.Baureihe = AnsiString(std::to_string(i % 300));
    d.Betriebsnr = AnsiString("01 " + n);
    d.Art = "Dampflok";
    d.Farbgebung = "schwarz/rot";
    d.Epoche = "III";
    d.Achsfolge = "2'C1'h2";
    d.Aufbewahrungsort = AnsiString("Regal " + std::to_string(i % 40));
    d.Digitalschnittstelle = "21MTC";
    d.Digitaldecoder = "mfx";
    d.Digitaladresse = AnsiString(std::to_string(i % 255));
    d.Bild1 = AnsiString("lok" + n + ".jpg");
    d.Kupplung = "Kurzkupplung";
    d.Modellname = "Baureihe 01";
    d.Zusatz1 = "Sammlerstueck";
    d.Katalogwert = 199.95 + i % 50;
    d.Kaufpreis = 149.5;
    d.Laenge = 280.0;
    d.NotizAnlegen()->Text = (i % 4 == 0) ? AnsiString("Vom Flohmarkt, Originalkarton leicht beschaedigt.")
                                          : AnsiString();
}

// Releases the items (the categories stay).
inline void ArtikelLeeren(Dokument& z)
{
    z.ArtikelFreigebenAlle();
}

// Releases items and categories.
inline void DokumentFreigeben(Dokument& z)
{
    ArtikelLeeren(z);
    z.Kategorien.clear();
}

// Saves the document under name in the given format; false,
// with a line on stderr, when saving fails.
inline bool Speichern(Dokument& z, Hauptfensterdienste& d, const QString& name, int format)
{
    SetzeDateiname(z, d, name);
    z.Dateiversion = format;
    if (!DateiAblegen(z)) {
        std::fprintf(stderr, "save failed\n");
        return false;
    }
    return true;
}

// Saves the document, releases it and reads the file back: the items then
// lie in memory as after Open. False, with a line on stderr, when saving
// fails or not every item comes back.
inline bool SpeichernUndLesen(Dokument& z, Hauptfensterdienste& d, const QString& name, int format)
{
    const int anzahl = z.Artikelanzahl;
    if (!Speichern(z, d, name, format))
        return false;
    DokumentFreigeben(z);
    DateiEinlesen(z, name, Umgebung(d));
    SetzeDateiname(z, d, name);
    if (z.Artikelanzahl != anzahl) {
        std::fprintf(stderr, "read back %d items of %d\n", z.Artikelanzahl, anzahl);
        return false;
    }
    return true;
}

// 14 categories of every kind; 60 manufacturers and 25 dealers.
inline bool DokumentLaden(Dokument& z, int anzahl, QTemporaryDir& dir)
{
    Dienste d;
    z.Kategorien.clear();
    const char* namen[] = {"Locomotives",   "Railcars", "Coaches",       "Freight cars", "Special vehicles",
                           "Narrow gauge",  "Track",    "Overhead line", "Accessories",  "Electronics",
                           "Road vehicles", "Signals",  "Lamps",         "Buildings"};
    KategorienAnlegen(z, 14);
    for (int i = 0; i < 14; ++i) {
        TKategorie& k = *z.Kategorien[std::size_t(i)];
        k.Name = namen[i];
        k.Kategorieart = 1 << i;
        k.Feldschalter.fill(1);
        k.Spalten = {{1, 60, 0},  {3, 70, 0},  {12, 260, 0}, {7, 35, 1},
                     {17, 80, 1}, {18, 90, 1}, {19, 80, 1},  {20, 80, 2}};
    }
    StandardSpalten(z.Spaltenliste);
    ArtikelErzeugen(z, anzahl, [](TDaten& a, int i) {
        a.Kategorienummer = 1 + i % 14;
        a.Firma = AnsiString("Maker " + std::to_string(i % 60));
        a.Haendler = AnsiString("Dealer " + std::to_string(i % 25));
        a.Nummer = AnsiString(std::to_string(30000 + i % 9000));
        a.Kurztext = AnsiString("Steam locomotive BR " + std::to_string(i % 100));
        a.Bahngesell = "DB";
        a.Stueck = 1 + i % 3;
        a.Katalogwert = 199.95 + i % 50;
        a.Kaufpreis = 149.5 + i % 70;
        a.Schaetzwert = 180.0;
        a.Laenge = 120.0 + i % 200;
        a.Kaufdatum = 40000 + i % 3000;
    });
    return SpeichernUndLesen(z, d, dir.filePath(QStringLiteral("bench.swd")), AktuellesFormat);
}

// The command line of a window benchmark, "[items [runs]]", with at least
// five runs; without a platform named the windows draw offscreen.
struct Lauf {
    int anzahl, runden;
};
inline Lauf Argumente(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return {argc > 1 ? std::atoi(argv[1]) : 100000, std::max(5, argc > 2 ? std::atoi(argv[2]) : 7)};
}

// The main window over the document read back from its saved file, shown at
// 1000 x 700 with the list taking input, as after Open. A template so that
// the benchmarks without windows need not link them. False, with a line on
// stderr, when the file did not read back.
template <class Hauptfenster>
bool FensterLaden(Hauptfenster& w, int anzahl, QTemporaryDir& dir)
{
    w.Gestartet = true;  // no start-up: the document is read here
    if (!DokumentLaden(w.Dok, anzahl, dir)) {
        std::fprintf(stderr, "the saved document did not read back\n");
        return false;
    }
    w.Dok.Anzeigeliste = w.Dok.Artikelliste;
    w.DokumentFreigeben();  // as New and Open do: the list takes input
    w.KategorieMenueAufbauen();
    w.resize(1000, 700);
    w.show();
    QCoreApplication::processEvents();
    return true;
}

}  // namespace bench
