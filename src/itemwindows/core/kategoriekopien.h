#pragma once
// The category editor's working copies and the step that hands them back to
// the document. No widgets: the editor window wires its controls to these.

#include "model/dokument.h"
#include "model/kategorie.h"
#include "platform/ansistring.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// One working entry per row of the editor's category list, in list order.
using TKategorieCacheArray = std::vector<TKategorieCache>;

// Called once per step of a long walk (the wait window advances).
using Fortschrittsschritt = std::function<void()>;

// Name of a category that the editor makes itself.
inline constexpr const char* TxtNeueKategorie = "Neue Kategorie";

// A copy of every category with its own category object, remembering the
// position the category had (1-based); no categories: one default category
// "Standard" that nothing refers to yet (previous number 0).
TKategorieCacheArray KopienAnlegen(const TKategorieArray& kategorien);

// Marks the copies that items of the document belong to; one step per item.
// An item whose number lies outside the copies marks nothing.
void ArtikelMarkieren(TKategorieCacheArray& kopien, ArtikelHandle erster, const Fortschrittsschritt& schritt = {});

// Exchanges the copy at index with its neighbour above (richtung -1) or below
// (+1); each keeps its category, previous number and items mark. Returns the
// copy's new index, or index itself when it cannot move.
int KopieVerschieben(TKategorieCacheArray& kopien, int index, int richtung);

// A copy may go when no item belongs to it and it is not the only one.
bool KopieLoeschbar(const TKategorieCacheArray& kopien, int index);

// Appends a default category named "Neue Kategorie"; returns its index.
int KopieAnhaengen(TKategorieCacheArray& kopien);

// Removes a deletable copy; returns the index to select afterwards (the same,
// or the last when it was the last), or -1 when the copy may not go.
int KopieEntfernen(TKategorieCacheArray& kopien, int index);

// Extra field k (1..11): whether another copy than the current one has a
// caption that is not blank.
bool ZusatznameAnderswo(const TKategorieCacheArray& kopien, int aktuell, int k);
// Gives every other copy the current copy's caption k and, when asked,
// switches field k on in them. The current copy stays as it is.
void ZusatznameFuerAlle(TKategorieCacheArray& kopien, int aktuell, int k, bool aktivieren);

// The document-wide values the editor sets on OK.
struct Dokumentvorgaben {
    std::int32_t Spurweitenindex = 0;
    AnsiString Spurweitenname;
    std::uint8_t Mittelleiter = 0;
    std::uint8_t Sammlerkatalog = 0;
};
void DokumentvorgabenSetzen(Dokument& dok, const Dokumentvorgaben& v);

struct Uebernahmeergebnis {
    int Kategorien = 0;    // categories the document has now
    int Umnummeriert = 0;  // items whose category number changed
    int Unbekannt = 0;     // items whose number matched no copy (kept)
};

// Replaces the document's categories by new objects copied from the copies
// (numbered by position) and gives every item the new number of its
// category. One step per category; the item walk reports no steps.
Uebernahmeergebnis KategorienUebernehmen(const TKategorieCacheArray& kopien, TKategorieArray& kategorien,
                                         ArtikelHandle erster, const Fortschrittsschritt& schritt = {});

// Icon file of a category as a path to load: a name without a drive part lies
// in the program folder. Empty when the category has no icon.
QString Symbolpfad(const AnsiString& symboldatei, const QString& programmordner);

// Stored form of a chosen icon file: a file under the program folder is kept
// relative to it (with "\" separators, as data files carry them); any other
// path stays as chosen. Paths compare as the file system does.
AnsiString ProgrammpfadEntfernen(const QString& pfad, const QString& programmordner);
