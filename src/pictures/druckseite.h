#pragma once
// One printed page set up the way every printout of the program draws: units
// of 0.1 mm, y growing downward, (0, 0) 15 mm right of and below the
// printable area's top-left corner, W and H leaving 15 mm on every side.
// Fonts are sized in the same units. No widgets here: the print dialog and
// the progress display belong to the windows that print.

#include "platform/ansistring.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

class QPrinter;

// Rounds to the nearest whole number, halves to the even neighbour (the
// platform's rounding of the printouts).
int RundeGerade(double v);

// The typeface of a printout: "Arial", or the screen font the settings box
// `Bildschrift` asks for (its size is replaced when printing).
QFont Druckschrift(bool bildschrift, const QFont& bildschirmschrift);

// How a print run ended, and how many pages it began. A printout to a file
// that did not end as Gedruckt left no file behind, and an earlier file of
// that name as it was.
enum class Druckergebnis { Gedruckt, Abgebrochen, DruckerFehlt, Fehler };
struct Druckbericht {
    Druckergebnis Ergebnis = Druckergebnis::Gedruckt;
    int Seiten = 0;
    QString Grund;  // the cause, when the printer or the file failed
};

class TDruckseite {
public:
    explicit TDruckseite(QPrinter& drucker);
    ~TDruckseite();
    TDruckseite(const TDruckseite&) = delete;
    TDruckseite& operator=(const TDruckseite&) = delete;

    // Starts the print job with this title and sets up page 1; false, with
    // Grund() telling why, when the printer or the file could not be opened.
    // A printout to a file is written beside it under a passing name.
    bool Beginnen(const QString& titel);
    // Starts the next page and sets it up as the first; throws Druckfehler
    // when the printer refuses, naming the disk's error when a printout to
    // a file could not be written.
    void NeueSeite();
    // Ends the job; a printout to a file then takes the file's place. False,
    // with Grund() telling why, when that fails: the earlier file stays.
    bool Beenden();
    // Stops the job: the printer is told to drop it, and a printout to a file
    // is removed. A job still open at destruction is stopped so too.
    void Abbrechen();
    bool Offen() const { return offen_; }
    const QString& Grund() const { return grund_; }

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
    void Raster(const std::vector<int>& regeln, const std::vector<std::pair<int, int>>& spalten, int oben, int unten);
    // The closing line "<program> <version>: <file>", right-aligned at rechts,
    // in half the line height of a printout of this font size, below y.
    // Returns the line's y.
    int Fusszeile(const QFont& basis, int schriftgroesse, int rechts, int y, const AnsiString& dateiname);

private:
    // Mapping and W, H of the current page.
    void Einrichten();
    // Drops the passing file and gives the printer its file name back.
    void Verwerfen();

    QPrinter& drucker_;
    QPainter maler_;
    bool offen_ = false;
    int w_ = 0, h_ = 0;
    int seite_ = 0;
    QString name_;             // the printer's file name, given back at the end
    QString ziel_, zwischen_;  // the file it names, and the one written meanwhile
    QString grund_;
};

// Test seam: called with the name of the file a printout to a file is
// written to meanwhile, once it is made and before the printer opens it
// (a test puts a failing device there). Empty: nothing is called.
void SetzeZwischendateiHaken(std::function<void(const QString& datei)> f);

// A printer that fails in the middle of a run.
class Druckfehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs a printout; a failure inside it (the printer, the file, memory) ends
// as Druckergebnis::Fehler with its cause. The printout's page is gone by
// then, and with it any part of a file.
template <class Bericht = Druckbericht, class F>
Bericht DruckSicher(F&& drucken)
{
    Bericht b;
    try {
        return drucken();
    } catch (const std::bad_alloc&) {
        b.Grund = QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        b.Grund = QString::fromUtf8(e.what());
    }
    b.Ergebnis = Druckergebnis::Fehler;
    return b;
}

// What a table printout (list, statistics) keeps while it runs: its page,
// the line height, the y of the current line, and the rules and columns
// (left, right) of the grid drawn under the rows at the end of each page.
class TTabellendruck {
protected:
    explicit TTabellendruck(QPrinter& drucker) : seite_(drucker) {}
    // Starts the job with this title and takes the line height from the font
    // size; false, with the report saying so, when there is no printer.
    bool Beginnen(const AnsiString& titel, int schriftgroesse, Druckbericht& bericht);
    // Ends the job and fills in the report.
    void Abschliessen(Druckbericht& bericht);
    void RasterZeichnen() { seite_.Raster(regeln_, spalten_, trennerOben_, trennerUnten_); }

    TDruckseite seite_;
    int L_ = 32;
    int y_ = 0;
    int trennerOben_ = 0, trennerUnten_ = 0;
    std::vector<std::pair<int, int>> spalten_;
    std::vector<int> regeln_;
};
