#pragma once
// Text placed on any canvas (screen cell, printer page) relative to an anchor.
// Y is where the text cell's top goes; widths are in the painter's logical
// units (pixels on screen, 0.1 mm on a printer page set up that way). None of
// the routines leaves the painter's font, pen or brush changed.

#include "platform/ansistring.h"

#include <QRect>
#include <cstddef>

class QFontMetrics;
class QPainter;
class QString;

void TextRechts(int x, int y, QPainter& canvas, const AnsiString& text);
void TextMitte(int x, int y, QPainter& canvas, const AnsiString& text);
// As above, clipped to rect: nothing is painted outside it.
void TextRechtsImRechteck(QRect rect, int x, int y, QPainter& canvas, const AnsiString& text);
void TextMitteImRechteck(QRect rect, int x, int y, QPainter& canvas, const AnsiString& text);
// Text cut at its end until it fits maxWidth (no ellipsis); at least one
// character of a non-empty text stays. maxWidth <= 0 returns the whole text.
AnsiString TextKuerzen(const AnsiString& text, QPainter& canvas, int maxWidth);

// How many characters of a text TextKuerzen keeps, and the width of that part.
struct Kuerzung {
    std::size_t Laenge = 0;
    int Breite = 0;
};
// The longest part that fits is found by halving, a few measurements in all
// rather than one per character dropped: the width of a text's beginning
// never shrinks as it grows.
Kuerzung KuerzungMessen(const QString& text, const QFontMetrics& metrik, int maxWidth);

// Width of a text with the painter's current font.
int TextBreite(QPainter& canvas, const AnsiString& text);
// Plain text output with the top of the text cell at y.
void TextAus(int x, int y, QPainter& canvas, const AnsiString& text);
