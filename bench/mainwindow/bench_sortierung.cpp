// Sort by three keys, a filter with a text criterion in every text field and
// a continued search from the first to the last item, on items read back
// from a saved data file. Each figure stands beside a floor measured in the
// same run: one walk over the same items that touches each of them.
//
//   bench_sortierung [items [runs]]   (default 100000 items, 7 runs)

#include "mainwindow/core/filter.h"
#include "mainwindow/core/sortierung.h"
#include "mainwindow/core/suche.h"
#include "support/benchdokument.h"

#include "model/dokument.h"
#include "model/feldcodes.h"
#include "storage/datei.h"
#include "storage/leeredienste.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {
using bench::Zeiten;

const char* const kFirmen[] = {"Maehler", "Alba",  "Pela", "Bremo", "Falke",  "Roko",   "Trixa",      "Fleisch",
                               "Liliput", "Brawo", "Pico", "Jouet", "Rivaro", "Hornbo", "G\xFCtzold", "Arno"};

// The typical item with sort keys and prices drawn at random.
void Fuellen(TDaten& d, int i, std::mt19937& z)
{
    bench::TypischerArtikel(d, i);
    d.Inventarnummer = AnsiString(std::to_string(i + 1));
    d.Firma = kFirmen[z() % std::size(kFirmen)];
    d.Nummer = AnsiString(std::to_string(z() % 90000));
    if (z() % 4 == 0)
        d.NummerSuffix = "A";
    d.Kurztext = AnsiString("Dampflok BR " + std::to_string(z() % 100));
    d.Baureihe = AnsiString(std::to_string(z() % 300));
    d.Katalogwert = 199.95 + double(z() % 50);
    d.Kaufdatum = z() % 10 == 0 ? FehlendesDatum : 38000.0 + double(z() % 8000);
}

// Puts the items back into the order they were read in.
void Verketten(Dokument& z, const std::vector<ArtikelHandle>& folge)
{
    for (std::size_t i = 0; i < folge.size(); ++i) {
        folge[i]->SetzeVorgaenger(i ? folge[i - 1] : nullptr);
        folge[i]->SetzeNachfolger(i + 1 < folge.size() ? folge[i + 1] : nullptr);
    }
    z.Artikelliste = folge.empty() ? nullptr : folge.front();
}

}  // namespace

int main(int argc, char** argv)
{
    const int anzahl = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runden = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    LeereHauptfensterdienste d;
    QTemporaryDir ordner;
    const QString name = ordner.filePath(QStringLiteral("bench.swd"));

    // Write the document, then read it back: the items lie in memory as they
    // do after Open.
    Dokument z;
    bench::KategorienAnlegen(z, 12);
    for (auto& k : z.Kategorien)
        k->Kategorieart = KatArtLok;
    StandardSpalten(z.Spaltenliste);
    std::mt19937 zufall(4711);
    bench::ArtikelErzeugen(z, anzahl, [&](TDaten& a, int i) { Fuellen(a, i, zufall); });
    if (!bench::SpeichernUndLesen(z, d, name, 250))
        return 1;
    std::vector<ArtikelHandle> gelesen;
    for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger())
        gelesen.push_back(a);

    std::printf("%d items read from a saved file, %d runs each\n", anzahl, runden);

    // Floor: one walk that reads a text of every item.
    Zeiten boden;
    std::size_t summe = 0;
    for (int r = 0; r < runden; ++r)
        boden.Messen([&] {
            for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger())
                summe += a->Firma.size();
        });
    boden.Drucken("floor: walk the items once");

    // Sort by manufacturer, article number (with prefix, suffix, kinematics)
    // and purchase date descending, always from the order as read.
    Zeiten sortieren;
    ArtikelHandle anzeige = nullptr;
    for (int r = 0; r < runden; ++r) {
        Verketten(z, gelesen);
        sortieren.Messen([&] { Sortierung::Sortieren({1, 3, -20}, z.Artikelliste, anzeige); });
    }
    sortieren.Drucken("sort by 1, 3, -20 (six entries)");
    Zeiten nachsortieren;
    for (int r = 0; r < runden; ++r)
        nachsortieren.Messen([&] { Sortierung::Sortieren({1, 3, -20}, z.Artikelliste, anzeige); });
    nachsortieren.Drucken("the same sort over the sorted order");
    // A sorted order walks the memory out of sequence: its own floor.
    Zeiten bodenSortiert;
    for (int r = 0; r < runden; ++r)
        bodenSortiert.Messen([&] {
            for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger())
                summe += a->Firma.size();
        });
    bodenSortiert.Drucken("floor: walk the items in sorted order");
    // The rest runs on the order as read, as after Open.
    Verketten(z, gelesen);

    // Filter: a text that no item holds, in every text field and the notes,
    // combined with OR: every field of every item is tested.
    TFilter filter;
    {
        auto v = LeereVorlage(Vorlagenart::Filter);
        for (const FeldInfo& f : Feldcodes())
            if (f.typ == FeldTyp::Text)
                (*v).*f.text = "xyz";
        Vergleichsoptionen o;
        o.Und = false;
        o.Ignoriert.fill(1);
        o.Begleittext = "xyz";
        filter.FormularfilterSetzen(std::move(v), o);
    }
    // Floor of that: every text field of every item read once.
    std::vector<AnsiString TDaten::*> textfelder;
    for (const FeldInfo& f : Feldcodes())
        if (f.typ == FeldTyp::Text)
            textfelder.push_back(f.text);
    Zeiten alleTexte;
    for (int r = 0; r < runden; ++r)
        alleTexte.Messen([&] {
            for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger()) {
                for (auto feld : textfelder)
                    summe += ((*a).*feld).view().find('x');
                summe += a->Notiz() ? a->Notiz()->Text.size() : 0;
            }
        });
    alleTexte.Drucken("floor: every text of every item read once");

    // The usual case: one text criterion (contained, any case); the others
    // are empty and take no part.
    TFilter einText;
    {
        auto v = LeereVorlage(Vorlagenart::Filter);
        v->Kurztext = "br 4";
        Vergleichsoptionen o;
        o.Ignoriert.fill(1);
        einText.FormularfilterSetzen(std::move(v), o);
    }
    Zeiten einFilter;
    int einGezeigt = 0;
    for (int r = 0; r < runden; ++r)
        einFilter.Messen([&] {
            einGezeigt = 0;
            for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger())
                einGezeigt += einText.Passt(z, *a, true, 0x7FFFFFFF);
        });
    einFilter.Drucken("filter, one text criterion");

    Zeiten filtern;
    int gezeigt = 0;
    for (int r = 0; r < runden; ++r)
        filtern.Messen([&] {
            gezeigt = 0;
            for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger())
                gezeigt += filter.Passt(z, *a, true, 0x7FFFFFFF);
        });
    filtern.Drucken("filter, OR: the text in every text field");

    // Continued search from the first item to the last one, which alone
    // holds the inventory number searched for.
    ArtikelHandle letzter = z.Artikelliste;
    while (letzter->Nachfolger())
        letzter = letzter->Nachfolger();
    TSuche suche;
    {
        auto v = LeereVorlage(Vorlagenart::Suche);
        v->Inventarnummer = letzter->Inventarnummer;
        Vergleichsoptionen o;
        o.Ignoriert.fill(1);
        o.Gleich = true;
        suche.Setzen(std::move(v), o, true, 0);
    }
    // Every hit is checked against the view as the window does (no filter).
    TFilter keinFilter;
    const TSuche::Sichtbarkeit sichtbar = [&](const TDaten& a) { return keinFilter.Passt(z, a, true, 0x7FFFFFFF); };
    Zeiten suchen;
    ArtikelHandle treffer = nullptr;
    for (int r = 0; r < runden; ++r)
        suchen.Messen([&] { treffer = suche.ArtikelSuchen(z.Artikelliste, sichtbar); });
    suchen.Drucken("F3 from the first to the last item");

    if (treffer != letzter || gezeigt != 0 || einGezeigt == 0 || summe == 0)
        std::fprintf(stderr, "unexpected result\n");
    ArtikelFreigeben(z.Artikelliste);
    z.Artikelliste = nullptr;
    z.Kategorien.clear();
    return 0;
}
