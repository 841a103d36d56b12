#pragma once
// What the item list says: column headings, cell texts and the status-bar
// totals. Plain functions over the model so they can be checked without a
// window.

#include "model/daten.h"
#include "model/dokument.h"
#include "model/kategorie.h"
#include "platform/ansistring.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

// The settings the cell texts depend on, taken from the settings form.
struct Listenoptionen {
    bool metrisch = true;       // Laengen_Metrisch
    bool RazuInText = false;    // railway company in the description
    bool BRInText = false;      // series
    bool TypeInText = false;    // kind
    bool FarbeInText = false;   // livery
    bool WappenInText = false;  // coat of arms
    bool NameInText = false;    // model name
    AnsiString Sammlerkatalog;  // collector-catalogue name
    // Headings of the eleven extra fields (index 0 = extra field 1).
    std::array<AnsiString, 11> Zusatzfeldnamen;
};

inline constexpr std::int32_t KeinePseudokategorie = 0x7FFFFFFF;

// Heading of a field code; nothing for codes without a heading (the column
// then keeps the heading it had).
std::optional<AnsiString> Spaltentitel(std::int32_t feldcode, const Listenoptionen& o);

// Text of one item in one column of the shown layout. The item's own
// category decides whether the field is shown; "marke" belongs to the shown
// layout.
AnsiString ZellText(const Dokument& dok, const TZelle& spalte, const TDaten& artikel, const TKatMarke& marke,
                    const Listenoptionen& o);

bool SpalteVorhanden(const TZellen& spalten, std::int32_t feldcode);
// Marks of one layout: which composed parts have columns of their own.
void MarkeSetzen(TKatMarke& marke, const TZellen& spalten);

// Totals of the shown rows.
struct Listensummen {
    double Katalogwert = 0, Kaufpreis = 0, Schaetzwert = 0;
    std::int32_t Stueck = 0, Positionen = 0;
    void Hinzu(const TDaten& a) { Hinzu(a.Stueck, a.Katalogwert, a.Kaufpreis, a.Schaetzwert); }
    void Hinzu(std::int32_t stueck, double katalogwert, double kaufpreis, double schaetzwert);
};

// Status panel 2 for money modes 1..7; nothing for another mode.
std::optional<QString> StatusPreisText(const Dokument& dok, int modus, const Listensummen& s);
// Status panel 1 for quantity modes 1 and 2; nothing for another mode.
std::optional<QString> StatusMengenText(int modus, const Listensummen& s);

// Rounds to the nearest integer, halves to the even neighbour.
int RundenGerade(double v);

// The date pattern from the system's short date format: the first "yy" that
// is not already "yyyy" is widened to four digits. A format that names the
// month or the day by name gives the numeric pattern of its fields in its
// order, with its separator (or "-"); the C/POSIX locale, whose format names
// the month, gives "yyyy-mm-dd".
QString DatumsformatAusSystem(const QString& kurzformat, bool cLocale = false);

// The data file named on the command line: arguments joined by blanks,
// ".swd" unless it already ends in ".swd" or ".swv", and the program folder
// in front of a bare name of more than two characters.
QString KommandozeilenDatei(const QStringList& argumente, const QString& programmverzeichnis);

// The four pseudo-categories, in the order of their menu entries and buttons.
struct Pseudoansicht {
    std::int32_t maske;
    const char* titel;
};
inline constexpr std::array<Pseudoansicht, 4> Pseudokategorien = {{
    {3, "Locomotions and railcars"},
    {12, "Coaches and freight cars"},
    {31, "Rolling stock"},
    {8128, "All accessory material"},
}};

// Date separator of a pattern: the last character that is no d, m or y, or
// better the last non-digit of day 1 formatted with it.
QChar DatumstrennerVon(const QString& muster);
