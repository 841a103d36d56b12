/*
 * Places text on a painter relative to a left, right or middle anchor and shortens it to a width.
 * The placing routines shift x by the measured width and end in TextAus, the clipped ones by way
 * of clipped(); TextKuerzen cuts at the length KuerzungMessen finds.
 */
#include "pictures/canvastext.h"

#include <QFontMetrics>
#include <QPainter>

int TextBreite(QPainter& canvas, const AnsiString& text)
{
    return canvas.fontMetrics().horizontalAdvance(text.toQString());
}

void TextAus(int x, int y, QPainter& canvas, const AnsiString& text)
{
    if (text.empty())
        return;
    // drawText expects the baseline, so the ascent is added to the cell's top: y 10 with ascent 12
    // draws at 22.
    canvas.drawText(QPoint(x, y + canvas.fontMetrics().ascent()), text.toQString());
}

void TextRechts(int x, int y, QPainter& canvas, const AnsiString& text)
{
    TextAus(x - TextBreite(canvas, text), y, canvas, text);
}

void TextMitte(int x, int y, QPainter& canvas, const AnsiString& text)
{
    TextAus(x - TextBreite(canvas, text) / 2, y, canvas, text);
}

namespace {
void clipped(const QRect& rect, int x, int y, QPainter& canvas, const AnsiString& text)
{
    canvas.save();
    // A clip already set by the caller stays in force and is only narrowed; restore() brings it
    // back.
    canvas.setClipRect(rect, canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    TextAus(x, y, canvas, text);
    canvas.restore();
}
}

void TextRechtsImRechteck(QRect rect, int x, int y, QPainter& canvas, const AnsiString& text)
{
    clipped(rect, x - TextBreite(canvas, text), y, canvas, text);
}

void TextMitteImRechteck(QRect rect, int x, int y, QPainter& canvas, const AnsiString& text)
{
    clipped(rect, x - TextBreite(canvas, text) / 2, y, canvas, text);
}

Kuerzung KuerzungMessen(const QString& text, const QFontMetrics& metrik, int maxWidth)
{
    const auto n = std::size_t(text.size());
    const int ganz = metrik.horizontalAdvance(text);
    if (maxWidth <= 0 || ganz <= maxWidth)
        return {n, ganz};
    // The first `passt` characters fit (0 for none known), the first `zuviel` do not.
    std::size_t passt = 0, zuviel = n;
    int passtBreite = 0, zuvielBreite = ganz;
    // With ten characters of width 10 and maxWidth 35, the lengths 5, 2, 3 and 4 are measured; 3
    // fits, 4 does not, and {3, 30} is returned.
    while (zuviel - passt > 1) {
        const std::size_t mitte = passt + (zuviel - passt) / 2;
        const int b = metrik.horizontalAdvance(text.left(qsizetype(mitte)));
        if (b <= maxWidth) {
            passt = mitte;
            passtBreite = b;
        } else {
            zuviel = mitte;
            zuvielBreite = b;
        }
    }
    if (passt == 0)
        return {1, zuvielBreite};  // zuviel is 1 here: one character stays
    return {passt, passtBreite};
}

AnsiString TextKuerzen(const AnsiString& text, QPainter& canvas, int maxWidth)
{
    if (maxWidth <= 0 || text.empty())
        return text;
    // The length is counted in QString characters but cuts the AnsiString, which relies on one
    // byte per character.
    return text.left(KuerzungMessen(text.toQString(), canvas.fontMetrics(), maxWidth).Laenge);
}
