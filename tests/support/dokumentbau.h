#pragma once
// Builds the document of a test: categories numbered by their place, items
// appended to both orders. One way for every fixture, none touching shared
// state.

#include "model/dokument.h"

#include <memory>

// A new category at the end of a list (a document's, its template's),
// numbered by its place (1-based).
inline TKategorie& KategorieAnhaengen(TKategorieArray& liste, const AnsiString& name = {}, std::int32_t art = 0)
{
    auto k = std::make_unique<TKategorie>();
    k->Name = name;
    k->Nummer = std::int32_t(liste.size()) + 1;
    k->Kategorieart = art;
    liste.push_back(std::move(k));
    return *liste.back();
}
// The same in the document.
inline TKategorie& KategorieAnhaengen(Dokument& dok, const AnsiString& name = {}, std::int32_t art = 0)
{
    return KategorieAnhaengen(dok.Kategorien, name, art);
}
// A category that shows every field, with the given list layout.
inline TKategorie& KategorieAnhaengen(Dokument& dok, const AnsiString& name, const AnsiString& kurzname,
                                      std::int32_t art, TZellen spalten)
{
    TKategorie& k = KategorieAnhaengen(dok, name, art);
    k.Kurzname = kurzname;
    k.Feldschalter.fill(1);
    k.Spalten = std::move(spalten);
    return k;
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
// Fills the fields every list shows.
inline TDaten* Listenfelder(TDaten* a, std::int32_t kategorie, const char* firma, const char* nummer, const char* text,
                            int stueck = 1)
{
    a->Kategorienummer = kategorie;
    a->Firma = firma;
    a->Nummer = nummer;
    a->Kurztext = text;
    a->Stueck = stueck;
    return a;
}
// A new item with the fields every list shows.
inline TDaten* ArtikelAnhaengen(Dokument& dok, std::int32_t kategorie, const char* firma, const char* nummer,
                                const char* text, int stueck = 1)
{
    return Listenfelder(ArtikelAnhaengen(dok), kategorie, firma, nummer, text, stueck);
}
// The same behind letzter, the document's last item (null while it has
// none), which then moves on: long lists are built without a walk per item.
inline TDaten* ArtikelAnhaengen(Dokument& dok, ArtikelHandle& letzter, std::int32_t kategorie, const char* firma,
                                const char* nummer, const char* text, int stueck = 1)
{
    return Listenfelder(dok.ArtikelAnhaengen(letzter), kategorie, firma, nummer, text, stueck);
}
