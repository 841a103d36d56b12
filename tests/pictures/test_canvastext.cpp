#include "pictures/canvastext.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// A white canvas with a fixed font; measures with the painter's metrics.
struct Canvas {
    QImage image{400, 60, QImage::Format_RGB32};
    QPainter painter;
    Canvas()
    {
        image.fill(Qt::white);
        painter.begin(&image);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(16);
        painter.setFont(f);
    }
    // Leftmost and rightmost painted columns; -1 when nothing was painted.
    std::pair<int, int> inkColumns()
    {
        int lo = -1, hi = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    if (lo < 0)
                        lo = x;
                    hi = x;
                    break;
                }
        return {lo, hi};
    }
};
}

TEST(CanvasText, KuerzenCutsAtTheEndWithoutEllipsis)
{
    Canvas c;
    const AnsiString text("Dampflokomotive BR 01");
    const int full = TextBreite(c.painter, text);
    EXPECT_EQ(TextKuerzen(text, c.painter, 0), text);
    EXPECT_EQ(TextKuerzen(text, c.painter, -5), text);
    EXPECT_EQ(TextKuerzen(text, c.painter, full), text);  // exactly equal fits
    EXPECT_EQ(TextKuerzen(AnsiString(), c.painter, 10), "");
    const AnsiString kurz = TextKuerzen(text, c.painter, full / 2);
    EXPECT_LT(kurz.size(), text.size());
    EXPECT_EQ(text.left(kurz.size()), kurz);
    EXPECT_LE(TextBreite(c.painter, kurz), full / 2);
    // One character more would not fit: it stops at the first length that does.
    EXPECT_GT(TextBreite(c.painter, text.left(kurz.size() + 1)), full / 2);
    EXPECT_EQ(TextKuerzen("WWW", c.painter, 1), "W");  // never less than one character
}

TEST(CanvasText, AnchorsRightAndCentre)
{
    const AnsiString text("1,234.50");
    Canvas right;
    TextRechts(300, 10, right.painter, text);
    right.painter.end();
    const auto [rlo, rhi] = right.inkColumns();
    EXPECT_LE(rhi, 300);
    EXPECT_GE(rhi, 300 - 4);  // ends at X, give or take the glyph's side bearing
    Canvas mid;
    const int w = TextBreite(mid.painter, text);
    TextMitte(200, 10, mid.painter, text);
    mid.painter.end();
    const auto [mlo, mhi] = mid.inkColumns();
    EXPECT_NEAR((mlo + mhi) / 2.0, 200.0, 4.0);
    EXPECT_GE(mlo, 200 - w / 2 - 1);
    Canvas empty;
    TextRechts(100, 10, empty.painter, AnsiString());
    empty.painter.end();
    EXPECT_EQ(empty.inkColumns().first, -1);
    (void)rlo;
}

TEST(CanvasText, RectangleRoutinesPaintNothingOutside)
{
    Canvas c;
    const QRect cell(100, 0, 50, 40);
    // Far wider than the cell: right-aligned, it is cut on its left side.
    TextRechtsImRechteck(cell, 148, 10, c.painter, AnsiString("A very long description of a wagon"));
    TextMitteImRechteck(QRect(250, 0, 30, 40), 265, 10, c.painter, AnsiString("centred and far too wide"));
    const QFont before = c.painter.font();
    c.painter.end();
    for (int x = 0; x < c.image.width(); ++x) {
        const bool inside = (x >= 100 && x < 150) || (x >= 250 && x < 280);
        if (inside)
            continue;
        for (int y = 0; y < c.image.height(); ++y)
            ASSERT_EQ(c.image.pixel(x, y), qRgb(255, 255, 255)) << "ink outside the cell at x=" << x;
    }
    EXPECT_EQ(before.pixelSize(), 16);
}
