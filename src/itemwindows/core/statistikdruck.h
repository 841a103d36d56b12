#pragma once
// The printed statistics: the shown view's grid with its headings, the two
// sum rows, the four statement lines and a footer, in 0.1 mm. No widgets.

#include "pictures/druckseite.h"
#include "platform/ansistring.h"

#include <QFont>
#include <array>
#include <vector>

class QPrinter;

struct Statistikdruckauftrag {
    std::vector<AnsiString> Kopf;                   // headings; column 0 first
    std::vector<std::vector<AnsiString>> Zeilen;    // the grid's rows
    std::vector<bool> Verborgen;                    // rows hidden on screen are skipped
    std::array<std::vector<AnsiString>, 2> Summen;  // the sum grid's two rows
    std::array<AnsiString, 4> Labels;               // rolling stock, electrification, items, increase
    AnsiString Dateiname;                           // base name of the data file
    AnsiString Datum;                               // today in the program's date pattern
    AnsiString Jobtitel;
    QFont Schrift;
    std::int32_t Schriftgroesse = 8;
};

Druckbericht StatistikDrucken(QPrinter& drucker, const Statistikdruckauftrag& auftrag);

// Left and right edges of n columns over the width w: every value column an
// n + 1-th of it, column 0 the rest.
std::vector<std::pair<int, int>> StatistikSpalten(int w, int n);
