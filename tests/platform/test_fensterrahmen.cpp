// Remembered frames are brought onto a screen; windows are put by their frame.

#include "platform/ui/fensterrahmen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <climits>

// Readable rectangles in failure messages.
static std::ostream& operator<<(std::ostream& os, const QRect& r)
{
    return os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

struct Fall {
    const char* name;
    std::int64_t links, oben, breite, hoehe;
    QRect erwartet;
};

void Pruefen(const QList<QRect>& bereiche, std::initializer_list<Fall> faelle, QSize mindest = QSize(200, 100))
{
    for (const Fall& f : faelle)
        EXPECT_EQ(RahmenEinpassen(f.links, f.oben, f.breite, f.hoehe, bereiche, mindest), f.erwartet) << f.name;
}

}  // namespace

TEST(RahmenEinpassen, OneScreen)
{
    const QList<QRect> schirm{QRect(0, 0, 1280, 994)};
    Pruefen(schirm,
            {
                {"valid", 1, 1, 640, 491, QRect(1, 1, 640, 491)},
                {"whole screen", 0, 0, 1280, 994, QRect(0, 0, 1280, 994)},
                {"off to the right", 1000, 100, 640, 491, QRect(640, 100, 640, 491)},
                {"off the bottom", 10, 800, 640, 491, QRect(10, 503, 640, 491)},
                {"title bar above the screen", 10, -5, 640, 491, QRect(10, 0, 640, 491)},
                {"left of the screen", -5, 10, 640, 491, QRect(0, 10, 640, 491)},
                {"far away negative", -3000000, -3000000, 640, 491, QRect(0, 0, 640, 491)},
                {"INT_MAX place", INT_MAX, INT_MAX, 640, 491, QRect(640, 503, 640, 491)},
                {"INT_MIN place", INT_MIN, INT_MIN, 640, 491, QRect(0, 0, 640, 491)},
                {"huge size", 1, 1, INT_MAX, INT_MAX, QRect(0, 0, 1280, 994)},
                {"everything INT_MAX", INT_MAX, INT_MAX, INT_MAX, INT_MAX, QRect(0, 0, 1280, 994)},
                {"zero size", 100, 100, 0, 0, QRect(100, 100, 200, 100)},
                {"negative size", 100, 100, -5, -5, QRect(100, 100, 200, 100)},
                {"tiny size", 100, 100, 3, 3, QRect(100, 100, 200, 100)},
                {"zero size in the corner", 1270, 990, 0, 0, QRect(1080, 894, 200, 100)},
            });
}

// A second screen right of the first, less tall; a third left of the origin.
TEST(RahmenEinpassen, SeveralScreens)
{
    const QRect a(0, 0, 1280, 994), b(1280, 0, 1024, 768), links(-1920, 0, 1920, 1050);
    Pruefen({a, b, links},
            {
                {"on the second screen", 1500, 100, 640, 491, QRect(1500, 100, 640, 491)},
                {"on the screen left of the origin", -1000, 100, 640, 491, QRect(-1000, 100, 640, 491)},
                {"spanning two screens", 1000, 100, 600, 400, QRect(1000, 100, 600, 400)},
                {"right of the second screen", 5000, 100, 640, 491, QRect(1664, 100, 640, 491)},
                // Below the second screen: the first is nearer by its edge.
                {"below the shorter screen", 1400, 900, 640, 491, QRect(640, 503, 640, 491)},
                // Partly where no screen is: onto the screen holding most of it.
                {"partly below the shorter screen", 1000, 600, 600, 300, QRect(680, 600, 600, 300)},
                {"larger than the second screen", 1300, 10, 2000, 2000, QRect(1280, 0, 1024, 768)},
                {"INT_MAX place", INT_MAX, INT_MAX, 640, 491, QRect(1664, 277, 640, 491)},
            });
}

TEST(RahmenEinpassen, SmallAreasAndNoScreen)
{
    // The minimum never makes a frame larger than its screen.
    Pruefen({QRect(0, 0, 300, 200)}, {{"minimum above the area", 50, 50, 10, 10, QRect(0, 0, 300, 200)}},
            QSize(400, 300));
    // Empty areas are no screens.
    Pruefen({QRect(0, 0, 0, 0), QRect(100, 100, 800, 600)},
            {{"empty area left out", 0, 0, 300, 200, QRect(100, 100, 300, 200)}});
    // Nothing known about screens: sane numbers at least.
    Pruefen({},
            {{"no screen", 5, 5, 0, INT_MAX, QRect(5, 5, 200, 1 << 24)},
             {"no screen, INT_MIN", INT_MIN, 5, 300, 200, QRect(-(1 << 24), 5, 300, 200)}});
}

// On the offscreen platform a window's frame is known once it is created.
class Fensterrahmen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
        schirm_ = QGuiApplication::primaryScreen()->availableGeometry();
        ASSERT_GE(schirm_.width(), 400);
        ASSERT_GE(schirm_.height(), 300);
    }
    static void Zeigen(QWidget& w)
    {
        w.show();
        QApplication::processEvents();
    }
    QRect schirm_;
};

TEST_F(Fensterrahmen, FrameGoesWhereItWasRememberedAndIsRememberedBack)
{
    QWidget w;
    RahmenSetzen(&w, 30, 40, 300, 200);
    Zeigen(w);
    EXPECT_EQ(w.frameGeometry(), QRect(30, 40, 300, 200));
    EXPECT_NE(w.geometry(), w.frameGeometry());  // the platform draws a frame
    EXPECT_EQ(RahmenVon(&w), QRect(30, 40, 300, 200));

    // Shown already: same rule; without a size the window keeps its own.
    const QSize innen = w.size();
    RahmenSetzen(&w, 50, 60);
    EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(50, 60));
    EXPECT_EQ(w.size(), innen);

    // A maximised window is remembered by the frame it goes back to.
    w.showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(RahmenVon(&w), QRect(50, 60, 300, 200));
}

TEST_F(Fensterrahmen, AbsurdValuesComeOntoTheScreen)
{
    const struct {
        const char* name;
        std::int32_t links, oben, breite, hoehe;
    } faelle[] = {{"INT_MAX", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                  {"above and left", -5, -5, 300, 200},
                  {"far right, no size", INT_MAX, 10, 0, 0},
                  {"INT_MIN", INT_MIN, INT_MIN, -5, -5}};
    for (const auto& f : faelle) {
        QWidget w;
        RahmenSetzen(&w, f.links, f.oben, f.breite, f.hoehe);
        Zeigen(w);
        const QRect r = RahmenVon(&w);
        EXPECT_TRUE(schirm_.contains(r)) << f.name << ": " << r;
        EXPECT_EQ(r, w.frameGeometry()) << f.name;
        EXPECT_GE(r.width(), 100) << f.name;
        EXPECT_GE(r.height(), 50) << f.name;
    }
}

// A window placed by its own code after the remembered place was set, but
// before it is shown, stays where its code put it.
TEST_F(Fensterrahmen, LaterPlacingBeforeShowWins)
{
    QWidget w;
    RahmenSetzen(&w, 30, 40, 300, 200);
    w.resize(250, 150);
    Zeigen(w);
    EXPECT_EQ(w.size(), QSize(250, 150));
}
