#pragma once
// A small collection for the statistics tests: four categories of different
// kinds and a handful of items with known sums.

#include "itemwindows/core/statistik.h"
#include "model/dokument.h"
#include "support/dokumentbau.h"
#include "subsidiary/adressen.h"
#include "support/testutil.h"

#include <vector>

struct StatistikDokument {
    Dokument dok;
    ScopedFormatLocale locale{TestLocale()};
    TAddressLists adressen;
    std::vector<TDaten*> artikel;

    // Category kinds: 1 Locomotives (1, length on), 2 Track (64, length off),
    // 3 Overhead line (128), 4 Accessories (256), 5 Track with engines (65),
    // 6 Empty (1, no items).
    StatistikDokument()
    {
        dok.Dateiwaehrung = "EUR";
        auto kat = [this](const char* name, std::int32_t art, bool laenge) {
            TKategorie& k = KategorieAnhaengen(dok, name, art);
            k.Feldschalter.fill(1);
            k.Feldschalter[fsLaenge] = laenge ? 1 : 0;
        };
        kat("Locomotives", KatArtLok, true);
        kat("Track", KatArtGleis, false);
        kat("Overhead line", KatArtOberleitung, true);
        kat("Accessories", KatArtZubehoer, true);
        kat("Track with engines", KatArtGleis | KatArtLok, true);
        kat("Empty", KatArtLok, true);

        //    cat firma   haendler  q  katalog kauf  schaetz laenge
        add(1, "Alba", "Schmidt", 2, 100.0, 80.0, 90.0, 250.0);
        add(1, "ALBA", "schmidt", 1, 50.0, 60.0, 55.0, 300.0);
        add(1, "Pela", "Meyer", 1, 200.0, 0.0, 0.0, 0.0);
        add(2, "Pela", "Meyer", 10, 5.0, 4.0, 0.0, 1000.0);
        add(3, "Kato", "", 4, 20.0, 25.0, 10.0, 500.0);
        add(4, "Zeta", "Meyer", 3, 10.0, 0.0, 0.0, 100.0);
        add(5, "Alba", "Schmidt", 1, 30.0, 10.0, 0.0, 200.0);

        auto& hersteller = adressen.NeueListe("Manufacturers");
        auto& a = hersteller.NeueAdresse();
        a.Kuerzel = "Alba";
        a.Anzeigename = "Alba Modellbau";
        adressen.NeueListe("Dealers");
    }
    // The default options with the document's currency.
    Statistikeinstellung Einstellung() const
    {
        Statistikeinstellung e;
        e.Waehrung = dok.Dateiwaehrung;
        return e;
    }
    TDaten* add(std::int32_t kat, const char* firma, const char* haendler, std::int32_t q, double katalog, double kauf,
                double schaetz, double laenge)
    {
        TDaten* d = ArtikelAnhaengen(dok, kat);
        d->Firma = firma;
        d->Haendler = haendler;
        d->Stueck = q;
        d->Katalogwert = katalog;
        d->Kaufpreis = kauf;
        d->Schaetzwert = schaetz;
        d->Laenge = laenge;
        artikel.push_back(d);
        return d;
    }
};
