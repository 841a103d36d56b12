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

AnsiString TextKuerzen(const AnsiString& text, QPainter& canvas, int maxWidth)
{
    AnsiString kopie = text;
    if (maxWidth <= 0 || TextBreite(canvas, kopie) <= maxWidth)
        return kopie;
    while (kopie.size() > 1 && TextBreite(canvas, kopie) > maxWidth)
        kopie = kopie.left(kopie.size() - 1);
    return kopie;
}
