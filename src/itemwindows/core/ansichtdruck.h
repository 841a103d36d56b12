#pragma once
// The printed item sheet: a header with caption, category, page and date,
// optionally the item's two pictures, the visible label/value pairs in two
// columns and the notes, breaking onto continuation pages. No widgets: the
// sheet's print command shows the print dialog and calls it.

#include "itemwindows/core/ansichttexte.h"
#include "pictures/druckseite.h"

#include <QFont>
#include <QRect>
#include <QStringList>
#include <functional>
#include <optional>

class QImage;
class QPrinter;

struct Ansichtdruckoptionen {
    bool MitBild = false;             // print the pictures
    bool GraphikOben = true;          // pictures above the pairs, else after the notes
    std::int32_t MaxBildhoehe = 700;  // 0.1 mm
    QFont Schrift;                    // "Arial" or the sheet's screen font
    std::int32_t Schriftgroesse = 8;
    AnsiString Datum;  // today in the program's date pattern
    AnsiString Jobtitel;
    // Loads a picture; throws when it cannot (BildLaden by default).
    std::function<void(QImage&, const AnsiString&)> Bildladen;
    QString Bilderverzeichnis;  // where a picture name without a folder lies
    // Asked before each notes line: true ends the notes, and the job is
    // dropped when the rest is drawn.
    std::function<bool()> Abgebrochen;
};

struct Ansichtdruckbericht : Druckbericht {
    QStringList NichtGeladen;  // pictures that could not be loaded (skipped)
};

Ansichtdruckbericht AnsichtDrucken(QPrinter& drucker, const Ansichtblatt& blatt, const Ansichtdruckoptionen& o);

// Where a picture of pixelBreite x pixelHoehe goes in a column at x of the
// given width, with the height budget and the room left below y; nothing
// for a picture without width or height. Never taller than maxHoehe nor than
// the room left.
std::optional<QRect> BildRechteck(int x, int y, int spaltenbreite, int budget, int pixelBreite, int pixelHoehe,
                                  int maxHoehe, int platz);

// A notes line as printed: cut before a blank (or, without one, anywhere
// once the first part is shorter than 20 characters) until every part fits.
// passt tells whether a text fits the width.
QStringList NotizzeileTeilen(const AnsiString& zeile, const std::function<bool(const AnsiString&)>& passt);

inline constexpr const char* TxtFortsetzungAufSeite = "Fortsetzung auf Seite %d";
