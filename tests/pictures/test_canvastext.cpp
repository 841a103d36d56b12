#include "pictures/canvastext.h"
#include "pictures/druckseite.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <vector>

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

namespace {

// The cut as it was first written: drop the last character and measure the
// whole rest again until it fits. Widths of the beginnings are measured once
// each here, so every width can be tried.
AnsiString KuerzenWieFrueher(const AnsiString& text, std::vector<int>& anfaenge, QPainter& c, int maxWidth)
{
    auto breite = [&](std::size_t n) {
        if (anfaenge.empty())
            for (std::size_t i = 0; i <= text.size(); ++i)
                anfaenge.push_back(TextBreite(c, text.left(i)));
        return anfaenge[n];
    };
    std::size_t n = text.size();
    if (maxWidth <= 0 || breite(n) <= maxWidth)
        return text;
    while (n > 1 && breite(n) > maxWidth)
        --n;
    return text.left(n);
}

}  // namespace

TEST(CanvasText, KuerzenKeepsTheSameTextAsDroppingOneCharacterAtATime)
{
    // Windows-1252 bytes: UTF-8 read as such ("Ã¤", "â€ž"), the bytes
    // 0x80..0x9F with the five unassigned ones, ligature and kerning
    // neighbours, blanks, tabs, NUL, very narrow and very wide letters.
    const AnsiString texte[] = {
        AnsiString(),
        AnsiString("W"),
        AnsiString("Dampflokomotive BR 01"),
        AnsiString("M\xC3\xA4rklin \xC3\x96"
                   "BB Schnellzugwagen \xC3\xBC"
                   "ber 20 m"),
        AnsiString("\xE2\x80\x9E"
                   "Rheingold\xE2\x80\x9C \xE2\x80\x93 Aussichtswagen"),
        AnsiString("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F\x90\x91\x92\x93\x94\x95\x96\x97"
                   "\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F"),
        AnsiString("\xC4\xD6\xDC\xE4\xF6\xFC\xDF \xC9\xE8\xEA \xC6\xE6 \xD8\xF8 \xA9\xAE \xBD\xBC"),
        AnsiString("office affluent flow fjord AVAVA To Ty Wa LT"),
        AnsiString("   blanks before and after   "),
        AnsiString("tab\there\tand\tthere"),
        AnsiString(std::string("nul\0inside", 10)),
        AnsiString("iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii"),
        AnsiString("WWWWWWWWWWWWWWWWWWWW"),
        AnsiString("Electric locomotive E 10 in blue/beige livery, DB, epoch IV, with digital decoder mfx and "
                   "sound, smoke generator, interior lighting and close coupling 12345"),
    };
    // The screen's font, and the printed list's fonts on a PDF page in
    // 0.1 mm as the printouts set them.
    Canvas bild;
    QPrinter drucker(QPrinter::HighResolution);
    QTemporaryDir dir;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(dir.filePath(QStringLiteral("k.pdf")));
    TDruckseite seite(drucker);
    ASSERT_TRUE(seite.Beginnen(QStringLiteral("cut")));
    struct Schrift {
        const char* name;
        QPainter* c;
        bool fett, kursiv;
    };
    const Schrift schriften[] = {{"screen", &bild.painter, false, false},
                                 {"print", &seite.Canvas(), false, false},
                                 {"print bold", &seite.Canvas(), true, false},
                                 {"print bold italic", &seite.Canvas(), true, true}};
    for (const Schrift& s : schriften) {
        if (s.c == &seite.Canvas())
            seite.SchriftSetzen(QFont(QStringLiteral("Arial")), 32, s.fett, s.kursiv);
        for (const AnsiString& text : texte) {
            std::vector<int> anfaenge;
            KuerzenWieFrueher(text, anfaenge, *s.c, 1);
            // The cut can only change where a beginning's width is passed:
            // each of them exactly, one less and one more.
            std::set<int> breiten{-1, 0, 1};
            for (int b : anfaenge)
                breiten.insert({b - 1, b, b + 1});
            for (int m : breiten) {
                const AnsiString erwartet = KuerzenWieFrueher(text, anfaenge, *s.c, m);
                const AnsiString k = TextKuerzen(text, *s.c, m);
                ASSERT_EQ(k, erwartet) << s.name << " width " << m << ": " << text.toQString().toStdString();
                const Kuerzung g = KuerzungMessen(text.toQString(), s.c->fontMetrics(), m);
                ASSERT_EQ(g.Laenge, erwartet.size()) << s.name << " width " << m;
                ASSERT_EQ(g.Breite, TextBreite(*s.c, erwartet)) << s.name << " width " << m;
            }
        }
    }
    seite.Abbrechen();
}
