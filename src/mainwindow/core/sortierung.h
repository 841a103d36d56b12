#pragma once
// Sorting of the whole document by up to three keys. The sort rearranges the
// storage order itself (a saved file keeps its order) and makes the display
// order equal to it. No widgets here.

#include "model/daten.h"
#include "model/feldcodes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// How a field's values are compared.
enum class Sortierart : std::uint8_t {
    Keine,   // compares nothing: the entry leaves the order alone
    Text,    // a-z folded, capital umlauts as their vowel, bytes unsigned, prefix first
    Nummer,  // shorter first, then a-z folded bytes
    Ganzzahl,
    Betrag,    // doubles, also the composed money values and the increase in value
    Datum,     // doubles; a missing date is later than every date
    Schalter,  // byte flags
};
Sortierart SortierartVon(std::int32_t feldcode);

// One entry of a sort run: a field and its direction.
struct Sortiereintrag {
    std::int32_t feldcode = 0;  // 0: compares nothing
    bool absteigend = false;
};
// Splits a stored key: negative is descending. A key that names no field
// with a comparison (0xFFFF, 26, anything outside the field codes, also
// INT32_MIN) gives field 0.
Sortiereintrag SortRichtung(std::int32_t eintrag);

// Whether a stored key names a field the sort dialog offers. Any other
// value (0xFFFF, INT32_MIN, a code read from a damaged file) means "no key",
// in the sort as in the dialog.
bool SortfeldGesetzt(std::int32_t eintrag);

// The keys of one run: the standard order (1, 3, 2, 4) when the first key
// is not set, otherwise the three keys as they stand, each +3 followed by
// +2, +4 and +5. At most twelve entries.
std::vector<std::int32_t> Schluesselliste(const std::array<std::int32_t, 3>& schluessel);

// Text keys as the sort compares them (a-z upper-cased, then the capitals
// of O, A, U with umlaut turned into the plain vowel).
int TextVergleich(std::string_view a, std::string_view b);
// Number-like texts: shorter first, then bytes with a-z upper-cased.
int NummernVergleich(std::string_view a, std::string_view b);

class Sortierung {
public:
    // Called once before each key entry is applied, so the window can turn
    // its progress mark; not called for an empty document.
    using Fortschritt = std::function<void()>;

    // Sorts every item reachable from `artikelliste` along the storage order
    // and relinks both orders: `anzeigeliste` and the display links become
    // equal to the new storage order. Stable: items equal in every entry
    // keep their order from before the run. Each key is computed once per
    // item; nothing is allocated per comparison. folge, when given, receives
    // the items in their new order.
    // vorgeordnet: the storage order is likely in order already, or in its
    // reverse (a text file's rows taken last first): one walk then tells
    // whether the run would give that order, or its reverse with ties kept,
    // and the run is left out; anything else gets the full run.
    static void Sortieren(const std::array<std::int32_t, 3>& schluessel, ArtikelHandle& artikelliste,
                          ArtikelHandle& anzeigeliste, const Fortschritt& fortschritt = {},
                          std::vector<ArtikelHandle>* folge = nullptr, bool vorgeordnet = false);

    // Whether a run would give the order `folge` as it stands, or its
    // reverse with the items of each tie in the order they have: true, with
    // folge turned into that order, when every neighbour pair is told apart
    // clearly and all go one way; false, with folge left, when only a full
    // run can tell (a value that is no number, a capital umlaut beside its
    // vowel, neighbours out of order both ways).
    // stueck: the pairs one thread takes at a time.
    static bool Vorgeordnet(const std::array<std::int32_t, 3>& schluessel, std::vector<ArtikelHandle>& folge,
                            std::size_t stueck = std::size_t(1) << 16);

    // `neu` stands at the head of the storage order, put there in front of
    // the others: it is moved to the place a full run would give it, when
    // the others are in the order of these keys with display order equal to
    // storage order, and no value on the way leaves the result to the order
    // before the run (a number that is none, a capital umlaut beside its
    // plain vowel). Both orders then follow the storage order. False, with
    // nothing changed, when only a full run can tell. folge, where the
    // caller has the others in storage order at hand (live items), lets the
    // walk load the items ahead; the links alone decide.
    static bool Einordnen(const std::array<std::int32_t, 3>& schluessel, ArtikelHandle& artikelliste,
                          ArtikelHandle& anzeigeliste, ArtikelHandle neu, const std::vector<ArtikelHandle>& folge = {});

    // Display order := storage order.
    static void AnzeigefolgeUebernehmen(ArtikelHandle artikelliste, ArtikelHandle& anzeigeliste);

    // Exchanges the item with its successor in the storage order; the heads
    // move along when it was the first. Display links are not touched.
    static void ArtikelTauschen(ArtikelHandle a, ArtikelHandle& artikelliste, ArtikelHandle& anzeigeliste);
};

// The sort dialog's field list: position 0 is the empty entry, 1 to 89 the
// fixed fields, 90 to 100 the extra fields 1 to 11 (codes 101 to 111).
struct Sortierlisteneintrag {
    const char* text;
    std::int32_t feldcode;
};
const std::array<Sortierlisteneintrag, AnzahlSortierfelder>& Sortierfeldliste();
inline constexpr int SortierlisteExtrafelder = int(AnzahlSortierfelder) + 1;
// List position of a field code (its sign is ignored); 0 for a code without
// an entry, 0xFFFF and anything read from a damaged file included.
int FeldcodeZuIndex(std::int32_t feldcode);
// Field code of a list position; 0 for position 0 and positions outside.
std::int32_t IndexZuFeldcode(int index);

// The busy mark of the status bar while the document is sorted.
class Sortiermarke {
public:
    // True when the mark turns at this step: the first and then every 51st.
    bool Schritt();
    // The text after the panel's current one in the cycle \ | / --, each
    // after stamm (the language file's text); any other text is followed by
    // the "--" form.
    static QString Naechste(const QString& bisher, const QString& stamm);

private:
    int zaehler_ = 50;
};
