#pragma once
// The collection's statistics without widgets: one pass over the items fills
// a row per category plus overhead line, track, entire collection and rolling
// stock, each with a breakdown by manufacturer and by dealer; the views turn
// them into the texts the statistics window and its printout show.

#include "model/daten.h"
#include "model/kategorie.h"
#include "platform/ansistring.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class TAddressLists;

inline constexpr std::int32_t UebersichtAuswahl = 0x7fffffff;
inline constexpr std::int32_t GesamtAuswahl = 0x7ffffffe;

// Sums per name (manufacturer short name or dealer), names in the order they
// first appear; names equal but for letter case share one entry.
struct THersteller {
    std::vector<AnsiString> Namen;
    std::vector<std::int32_t> Stueck;
    std::vector<double> Katalogwert, Schaetzwert, Kaufpreis, Laenge;
    std::size_t Anzahl() const { return Namen.size(); }
};

struct TStatistik {
    int N = 0;  // categories; rows 0..N-1, then the four below
    int Oberleitung() const { return N; }
    int Gleis() const { return N + 1; }
    int Gesamt() const { return N + 2; }
    int Fahrzeuge() const { return N + 3; }

    std::vector<std::int32_t> Stueckzahlen, Positionen;
    std::vector<double> Katalogsummen, Schaetzsummen, Kaufsummen, Laengensummen;
    std::vector<THersteller> Hersteller, Haendler;
    // Items whose category number names no category: they count in the
    // entire collection only.
    std::int32_t FremdeKategorien = 0;
};

// The single pass over the storage order from erster.
TStatistik SummenBerechnen(ArtikelHandle erster, const TKategorieArray& kategorien);

// Message for items whose category does not exist (%d = their number).
inline constexpr const char* TxtFremdeKategorie =
    "%d item(s) name a category that does not exist. They are counted in the entire collection only.";

// Option bytes in column order: quantity, catalogue value, estimated value,
// purchase price, increase in value, length; then condition and "hide unused
// categories", which add no column.
enum Statistikoption { OptStueck, OptPreis, OptSchaetzwert, OptKaufpreis, OptWertsteig, OptLaenge, OptZustand, OptAUK };
struct Statistikeinstellung {
    std::array<bool, 8> Optionen{true, true, false, true, true, true, false, false};
    bool Metrisch = true;  // lengths in mm (else lines of 1/12 inch)
    AnsiString Waehrung;   // the document's currency symbol
};
// 1 + the number of the first six options that are on.
int Spaltenzahl(const Statistikeinstellung& e);

// Value texts. Money follows the system's currency position with the
// document's currency symbol.
AnsiString StatistikGeld(double betrag, const AnsiString& waehrung);
AnsiString StatistikMenge(std::int32_t stueck);
AnsiString StatistikLaenge(double summe, bool metrisch);
// (catalogue - purchase) / purchase in percent with "%.2n %%"; "---" when
// nothing was paid.
AnsiString StatistikSteigerung(double katalog, double kauf);

// What the two grids show for one view.
struct Statistiktabelle {
    AnsiString Titel;                               // window caption
    std::vector<AnsiString> Kopf;                   // headings; column 0 empty
    std::vector<std::vector<AnsiString>> Zeilen;    // the rows below the headings
    std::vector<bool> Verborgen;                    // per row: hidden (unused category)
    std::array<std::vector<AnsiString>, 2> Summen;  // entire collection, the view's sum
    bool AllesLabelSichtbar = false;
    std::vector<AnsiString> Fehler;  // messages to show, in order
};

// Headings and the entire-collection row only (the same in every view).
Statistiktabelle SummenZeile(const TStatistik& s, const Statistikeinstellung& e);
Statistiktabelle UebersichtZeigen(const TStatistik& s, const TKategorieArray& kategorien,
                                  const Statistikeinstellung& e);
// art 1: dealers, anything else: manufacturers. auswahl: GesamtAuswahl or a
// 0-based category index.
Statistiktabelle GruppenZeigen(const TStatistik& s, const TKategorieArray& kategorien, const TAddressLists* adressen,
                               const Statistikeinstellung& e, std::int32_t auswahl, int art);

// The four labels below the grids and the clickable manufacturers label.
struct Statistiklabels {
    AnsiString Wertsteigerung, Firmen, Positionen, Fahrzeugeinnahme, Elektrifizierung;
};
Statistiklabels LabelsBerechnen(const TStatistik& s, std::int32_t anzahl, const AnsiString& waehrung);

inline constexpr const char* TxtStatistikTitel = "QX Trenvora - Statistics";
inline constexpr const char* TxtGanzeSammlung = "Entire collection";
inline constexpr const char* TxtNurFahrzeuge = "Rolling stock only";
inline constexpr const char* TxtAlleHersteller = "Thereof all manufacturers";
inline constexpr const char* TxtAlleHaendler = "Thereof all dealers";
inline constexpr const char* TxtDavon = "Thereof ";
inline constexpr const char* TxtKeineDaten = "No data";
