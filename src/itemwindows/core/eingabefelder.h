#pragma once
// The controls of the entry window as one table: each data control with its
// page, place, help context, the item member it edits, the category switch
// that shows it and the value list behind its overlay combo. The window
// builds its controls, tab order and layout from this table; the functions
// here decide visibility and lists without any widget.

#include "model/daten.h"
#include "model/kategorie.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// What a data control edits and how its text is converted.
enum class Feldart : std::uint8_t {
    Text,        // stored as typed
    Getrimmt,    // trimmed before it is stored
    Stueck,      // quantity: whole number, relative input
    Haftreifen,  // whole number; shown when above 0 or in change mode
    Auflage,     // whole number; empty when below 1
    Geld,        // money
    Laenge,      // length, width, height
    Gewicht,     // weight
    Datum,       // date
    Flag,        // check box
    Tender,      // tender or pantograph type, by the category's switch
    Keins,       // shown for a partner control, stores nothing
    Zustand,     // the condition radio group
    Kategorie,   // the category choice
};

enum class Steuerart : std::uint8_t { Edit, Combo, Check, Zustandsgruppe, Kategoriewahl };

// Further condition besides the category switch.
enum class Bedingung : std::uint8_t {
    Keine,
    MitNummer,
    Sammlerkatalog,
    Mittelleiter,
    LieferbarAb,
    LieferbarBis,
    Tender
};

// Value list behind an overlay edit: a Listenindex, or one of these.
enum Overlayliste : std::int16_t {
    KeineListe = -1,
    ListeTyp = -2,     // the Type list of the category's kind
    ListeTender = -3,  // pantograph kinds or tender kinds
    ListeBahnen = -4,  // European or American railways
    ListeSpur = -10,   // ListeSpur - n: the gauge's spare-part list n
};

// Column of the extra-field group on the further page.
inline constexpr std::int8_t SpalteZusatzgruppe = 9;

struct Eingabefeld {
    const char* name;
    Steuerart steuer = Steuerart::Edit;
    Feldart art = Feldart::Text;
    std::int8_t seite = 1;  // 1 general, 2 further, 3 spare parts
    std::int8_t spalte = 0;
    std::int8_t zeile = 0;  // entries sharing page, column and row sit side by side
    std::int16_t hilfe = 0;
    std::int16_t schalter = -1;  // Feldschalter, -1 none
    Bedingung bedingung = Bedingung::Keine;
    std::int16_t liste = KeineListe;
    const char* beschriftung = nullptr;  // label objectName
    const char* text = nullptr;          // design caption of the label or box
    AnsiString TDaten::*textfeld = nullptr;
    std::int32_t TDaten::*ganzzahl = nullptr;
    double TDaten::*zahl = nullptr;
    std::uint8_t TDaten::*flag = nullptr;
};

// A small control beside a data control (unit label, button, up-down),
// shown and hidden with it.
enum class Beiart : std::uint8_t { Label, Knopf, UpDown };
struct Beisteuerelement {
    const char* name;
    const char* zu;  // the data control it stands beside
    Beiart art;
    const char* text;     // design caption
    const char* hinweis;  // design hint
    std::int16_t hilfe = 0;
};

// Every data control, in tab order.
std::span<const Eingabefeld> Eingabefelder();
std::span<const Beisteuerelement> Beisteuerelemente();
const Eingabefeld* EingabefeldZu(std::string_view name);

// The twelve condition radio buttons: name, caption, value.
struct Zustandsknopf {
    const char* name;
    const char* text;
    std::int32_t wert;
};
std::span<const Zustandsknopf> Zustandsknoepfe();

// The seven yes/no boxes that a search or filter may leave grey.
inline constexpr std::array<const char*, 7> JaNeinFelder = {
    "EingabeKinematik",   "EingabeLieferbar",         "EingabeOriginalverpackung", "EingabeIBVorhanden",
    "EingabeSBVorhanden", "EingabeIstRauchgenerator", "EingabeAlterung",
};

// Document and setting values the layout reads.
struct Layoutumfeld {
    bool mittelleiter = true;       // Mittelleiterunterstuetzung
    bool sammlerkatalog = true;     // Sammlerkatalogunterstuetzung
    bool lieferbarAngehakt = true;  // EingabeLieferbar is checked
};

// Every control the category decides on (data control, its label and the
// controls beside it, the extra-field group), with whether it is shown.
std::vector<std::pair<const char*, bool>> Sichtbarkeit(const TKategorie& kategorie, const Layoutumfeld& umfeld);

// The pantograph switch decides whether the tender field edits the
// pantograph type; a template (no category) edits the tender type.
bool ZeigtPantograph(const TKategorie* kategorie);

// Width of the article number edit: 89 beside a prefix, else 121; 32 more
// without a suffix.
int Nummernbreite(bool mitPraefix, bool mitSuffix);

// Type list of a category's kind bits (first match), 11 when none matches.
int TypListeZu(std::int32_t kategorieart);
// The lists a search or filter form offers for the Type, in insertion order.
inline constexpr std::array<int, 12> SuchTyplisten = {4, 5, 6, 7, 9, 10, 12, 8, 15, 13, 14, 11};

struct Listenumfeld {
    int typListe = 11;
    bool pantograph = false;  // the copy's category has the pantograph switch on
    bool bahnenEuropa = true;
    int spurweitenindex = 0;
};
// Listenindex behind an overlay edit, or -1 for an edit without one.
int OverlayListenindex(const Eingabefeld& feld, const Listenumfeld& umfeld);
