/*
 * Generates a document in the shared Kategorien, Artikelliste and Artikelanzahl, saves it, drops
 * the generated items and reads them back from the file. DokumentLaden runs that whole path and
 * DokumentFreigeben empties the shared state again. As a load puts its first new item straight
 * into Artikelliste, release a loaded document before loading the next. The timing helpers stand
 * apart from this and keep no state.
 */
#pragma once
// A document of typical items written to a data file and read back, so the
// benchmarks walk items as a user's opened file holds them.

#include "model/dokument.h"
#include "platform/dialogs.h"
#include "storage/datei.h"
#include "storage/leeredienste.h"

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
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
// Sorts its own copy, so the caller's runs keep their order. It needs at least one value. With an
// even count the median is the upper of the middle two: of 4 values, the third.
inline Spanne Auswerten(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

class Dienste : public LeereHauptfensterdienste {
public:
    void Neu() override {}
    // Answers at once with mrOk, so a run does not wait for input.
    Passworteingabe PasswortAbfragen(std::uint16_t) override { return {mrOk, ""}; }
};

// 14 categories of every kind; 60 manufacturers and 25 dealers.
inline bool DokumentLaden(int anzahl, QTemporaryDir& dir)
{
    ScriptedDialogs dialoge;
    Dienste d;
    Dokumentzustand z;
    Kategorien.clear();
    const char* namen[] = {"Locomotives", "Railcars", "Coaches", "Freight cars", "Special vehicles", "Narrow gauge",
                           "Track", "Overhead line", "Accessories", "Electronics", "Road vehicles", "Signals",
                           "Lamps", "Buildings"};
    for (int i = 0; i < 14; ++i) {
        auto k = std::make_unique<TKategorie>();
        k->Nummer = i + 1;
        k->Name = namen[i];
        k->Kategorieart = 1 << i;
        k->Feldschalter.fill(1);
        k->Spalten = {{1, 60, 0}, {3, 70, 0}, {12, 260, 0}, {7, 35, 1}, {17, 80, 1}, {18, 90, 1}, {19, 80, 1}, {20, 80, 2}};
        Kategorien.push_back(std::move(k));
    }
    StandardSpalten(z.Spaltenliste);
    // The tail is kept so that each item is appended without walking the list; the first one
    // becomes the head instead.
    ArtikelHandle letzter = nullptr;
    for (int i = 0; i < anzahl; ++i) {
        auto* a = new TDaten();
        a->Kategorienummer = 1 + i % 14;
        a->Firma = AnsiString("Maker " + std::to_string(i % 60));
        a->Haendler = AnsiString("Dealer " + std::to_string(i % 25));
        a->Nummer = AnsiString(std::to_string(30000 + i % 9000));
        a->Kurztext = AnsiString("Steam locomotive BR " + std::to_string(i % 100));
        a->Bahngesell = "DB";
        a->Stueck = 1 + i % 3;
        a->Katalogwert = 199.95 + i % 50;
        a->Kaufpreis = 149.5 + i % 70;
        a->Schaetzwert = 180.0;
        a->Laenge = 120.0 + i % 200;
        a->Kaufdatum = 40000 + i % 3000;
        if (letzter)
            ArtikelVerketten(letzter, a);
        else
            Artikelliste = a;
        letzter = a;
    }
    Artikelanzahl = anzahl;
    const QString name = dir.filePath(QStringLiteral("bench.swd"));
    SetzeDateiname(z, d, name);
    Dateiversion = AktuellesFormat;
    if (DateiSchreiben(z, d) != 0)
        return false;
    // The generated items go before the read, and the count returns to 0, so the comparison at the
    // end cannot pass on the count set before saving.
    ArtikelFreigeben(Artikelliste);
    Artikelliste = nullptr;
    Artikelanzahl = 0;
    DateiLesen(z, d, name);
    return Artikelanzahl == anzahl;
}

inline void DokumentFreigeben()
{
    ArtikelFreigeben(Artikelliste);
    Artikelliste = nullptr;
    Artikelanzahl = 0;
    Kategorien.clear();
}

}  // namespace bench
