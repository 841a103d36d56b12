#pragma once
// One printed page set up the way every printout of the program draws: units
// of 0.1 mm, y growing downward, (0, 0) 15 mm right of and below the
// printable area's top-left corner, W and H leaving 15 mm on every side.
// Fonts are sized in the same units. No widgets here: the print dialog and
// the progress display belong to the windows that print.

#include "platform/ansistring.h"

#include <QFont>
#include <QPainter>
#include <utility>
#include <vector>

class QPrinter;

// Rounds to the nearest whole number, halves to the even neighbour (the
// platform's rounding of the printouts).
int RundeGerade(double v);

// The typeface of a printout: "Arial", or the screen font the settings box
// `Bildschrift` asks for (its size is replaced when printing).
QFont Druckschrift(bool bildschrift, const QFont& bildschirmschrift);

// How a print run ended, and how many pages it began.
enum class Druckergebnis { Gedruckt, Abgebrochen, DruckerFehlt };
struct Druckbericht {
    Druckergebnis Ergebnis = Druckergebnis::Gedruckt;
    int Seiten = 0;
};

class TDruckseite {
public:
    explicit TDruckseite(QPrinter& drucker);
    ~TDruckseite();
    TDruckseite(const TDruckseite&) = delete;
    TDruckseite& operator=(const TDruckseite&) = delete;

    // Starts the print job with this title and sets up page 1; false when
    // the printer could not be opened.
    bool Beginnen(const QString& titel);
    // Starts the next page and sets it up as the first.
    bool NeueSeite();
    // Ends the job (a job still open at destruction is ended too).
    void Beenden();
    // Stops the job; what the printer already has may be dropped.
    void Abbrechen();
    bool Offen() const { return offen_; }

    QPainter& Canvas() { return maler_; }
    int W() const { return w_; }
    int H() const { return h_; }
    int Seitennummer() const { return seite_; }

    // Font of the given cell height (ascent + descent, in 0.1 mm) and style.
    void SchriftSetzen(const QFont& basis, int hoehe, bool fett, bool kursiv);
    // Pen of the given width (0.1 mm) in black.
    void StiftSetzen(int breite);
    void Linie(int x1, int y1, int x2, int y2);

    // The grid of a table printout: a full-width rule at each y of regeln and,
    // between neighbouring columns (left, right), a separator from oben to unten.
    void Raster(const std::vector<int>& regeln, const std::vector<std::pair<int, int>>& spalten, int oben,
                int unten);
    // The closing line "<program> <version>: <file>", right-aligned at rechts,
    // in half the line height of a printout of this font size, below y.
    // Returns the line's y.
    int Fusszeile(const QFont& basis, int schriftgroesse, int rechts, int y, const AnsiString& dateiname);

private:
    // Mapping and W, H of the current page.
    void Einrichten();

    QPrinter& drucker_;
    QPainter maler_;
    bool offen_ = false;
    int w_ = 0, h_ = 0;
    int seite_ = 0;
};

// What a table printout (list, statistics) keeps while it runs: its page,
// the line height, the y of the current line, and the rules and columns
// (left, right) of the grid drawn under the rows at the end of each page.
class TTabellendruck {
protected:
    explicit TTabellendruck(QPrinter& drucker) : seite_(drucker) {}
    // Starts the job with this title and takes the line height from the font
    // size; false, with the report saying so, when there is no printer.
    bool Beginnen(const AnsiString& titel, int schriftgroesse, Druckbericht& bericht);
    void RasterZeichnen() { seite_.Raster(regeln_, spalten_, trennerOben_, trennerUnten_); }

    TDruckseite seite_;
    int L_ = 32;
    int y_ = 0;
    int trennerOben_ = 0, trennerUnten_ = 0;
    std::vector<std::pair<int, int>> spalten_;
    std::vector<int> regeln_;
};
