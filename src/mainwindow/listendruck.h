#pragma once
// The printed item list: the rows of the current view as a table whose
// columns keep their screen proportions, with page header, column headings,
// carried and brought-forward totals at every page break, final totals and a
// footer. Laid out in one pass, page by page; nothing of a finished page is
// kept. No widgets: the caller shows the dialogs and the progress.

#include "model/daten.h"
#include "pictures/druckseite.h"
#include "platform/ansistring.h"

#include <QFont>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QPrinter;

struct Druckspalte {
    AnsiString Titel;
    std::int32_t Breite = 0;       // on screen, in pixels
    std::int32_t Ausrichtung = 0;  // 0 left, 1 right, 2 centred
    std::int32_t Feldcode = 0;
};

struct Listendruckauftrag {
    std::vector<Druckspalte> Spalten;
    AnsiString Ansichtstitel;  // category or group title
    bool Gefiltert = false;
    AnsiString Dateiname;  // full name; empty for an untitled document
    AnsiString Datum;      // today in the program's date pattern
    AnsiString Jobtitel;   // the main window's caption
    AnsiString Waehrung;   // the document's currency symbol, after the totals
    QFont Schrift;         // typeface of the printout
    std::int32_t Schriftgroesse = 8;
    std::size_t Zeilenzahl = 0;
    // Item and cell text of a printed row (0-based).
    std::function<const TDaten&(std::size_t zeile)> Artikel;
    std::function<AnsiString(std::size_t zeile, int spalte)> Zelltext;
    // Called now and then; false cancels the run.
    std::function<bool(std::size_t fertig, std::size_t gesamt)> Fortschritt;
};

// Prints the rows. A cancel through Fortschritt stops the job (a printout
// to a file leaves no file); a failure ends as Druckergebnis::Fehler.
Druckbericht ListeDrucken(QPrinter& drucker, const Listendruckauftrag& auftrag);

// Left and right edge of every column in 0.1 mm for the width w: each column
// takes its share of the screen widths, 2 mm apart. Widths summing to 0 or
// less share the width equally. With mindest (the printed width of each
// column's heading), a column whose share is too narrow for it gets that
// width and the others share the rest by their screen widths; when the
// headings together are wider than w, the shares stay as they are.
std::vector<std::pair<int, int>> Spaltengeometrie(int w, const std::vector<std::int32_t>& breiten,
                                                  const std::vector<int>& mindest = {});

// Whether the orientation question is due: more than 8 columns on a printer
// that is not set to landscape.
bool QuerformatFrage(const QPrinter& drucker, std::size_t spalten);
inline constexpr const char* TxtAusrichtungFrage =
    "The paper orientation is not the same as in document. Should I align it?";
inline constexpr const char* TxtGefiltert = " - [filtered]";
