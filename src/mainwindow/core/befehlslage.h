#pragma once
// When a main-window command is offered, checked and shown: each row of the
// action table names its conditions, its check mark and its visibility, and
// these functions weigh them against the window's present state.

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
    BrauchtEinzelansicht = 128,      // not the view of all items (nor of a pseudo-category)
    BrauchtListenpflege = 256,       // the lookup lists may be edited (not at the start, before any document)
};

// Where an entry's check mark comes from.
enum class Haken : unsigned char {
    Keiner,       // not checkable
    AlleArtikel,  // all items are shown, no pseudo-category
    Pseudo1,      // the pseudo-categories, in the order of their entries
    Pseudo2,
    Pseudo3,
    Pseudo4,
    Filter,   // a filter from the filter form is on
    Wartung,  // the maintenance filter is on
};

// When an entry is shown.
enum class Sichtbarkeit : unsigned char {
    Immer,
    Nie,             // kept for its shortcut or its name only
    VorlagenFehlen,  // the template has categories the document lacks
};

struct Befehlslage {
    bool dokument = false;
    bool zeile = false;
    bool schreibrecht = true;
    bool kategorie = false;    // a category of the document is shown
    bool alleArtikel = false;  // all items or a pseudo-category are shown
    int pseudo = -1;           // the pseudo-category (0 to 3), -1 none, another value a mask of none of them
    bool kopiert = false;
    bool weitersuchen = false;
    bool geaendert = false;
    bool listenpflege = false;
    bool filter = false;
    bool wartung = false;
    bool vorlagenFehlen = false;
};

bool Freigegeben(unsigned bedingungen, const Befehlslage& lage);
bool Abgehakt(Haken haken, const Befehlslage& lage);
bool Sichtbar(Sichtbarkeit sichtbarkeit, const Befehlslage& lage);
