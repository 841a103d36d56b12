#pragma once
// Builds the document of a test: categories numbered by their place, items
// appended to both orders. One way for every fixture, none touching shared
// state.

#include "model/dokument.h"

#include <memory>

// A new category at the end, numbered by its place (1-based).
inline TKategorie& KategorieAnhaengen(Dokument& dok, const AnsiString& name = {}, std::int32_t art = 0)
{
    auto k = std::make_unique<TKategorie>();
    k->Name = name;
    k->Nummer = std::int32_t(dok.Kategorien.size()) + 1;
    k->Kategorieart = art;
    dok.Kategorien.push_back(std::move(k));
    return *dok.Kategorien.back();
}

// A new item at the end of both orders, counted. The display order's head
// is left to the test.
inline TDaten* ArtikelAnhaengen(Dokument& dok)
{
    ArtikelHandle letzter = dok.Artikelliste;
    while (letzter && letzter->Nachfolger())
        letzter = letzter->Nachfolger();
    return dok.ArtikelAnhaengen(letzter);
}
// The same in the given category.
inline TDaten* ArtikelAnhaengen(Dokument& dok, std::int32_t kategorie)
{
    TDaten* a = ArtikelAnhaengen(dok);
    a->Kategorienummer = kategorie;
    return a;
}
