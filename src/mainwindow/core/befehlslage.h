#pragma once
// When a main-window command is offered: each entry of the action table
// names the conditions it needs, and one function weighs them against the
// window's present state.

#include <cstddef>
#include <cstdint>

enum Bedingung : unsigned {
    KeineBedingung = 0,
    BrauchtDokument = 1,             // a document is shown
    BrauchtZeile = 2,                // the list shows an item, so one is current
    BrauchtSchreibrecht = 4,         // the document was not opened read-only
    BrauchtKategorie = 8,            // one category is shown, not all items
    BrauchtKategorieOderKopie = 16,  // a category is shown, or an item was copied
    BrauchtWeitersuchen = 32,        // a search can go on
    BrauchtAenderung = 64,           // there are unsaved changes
};

struct Befehlslage {
    bool dokument = false;
    bool zeile = false;
    bool schreibrecht = true;
    bool kategorie = false;
    bool kopiert = false;
    bool weitersuchen = false;
    bool geaendert = false;
};

bool Freigegeben(unsigned bedingungen, const Befehlslage& lage);
