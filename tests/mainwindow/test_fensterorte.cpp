// Remembered window places are the frame's, title bar included: the main
// window and the settings form are put by their frame and remember it, and
// absurd remembered values come back on screen and are saved back sane.

#include "hauptfensterfixture.h"

#include "settings/settingsstore.h"
#include "settings/programm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <climits>

// Readable rectangles in failure messages.
static std::ostream& operator<<(std::ostream& os, const QRect& r)
{
    return os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

// Each test goes through the same round: store a place, start the window, look at its frame, end
// it and read the store again. Starting and ending go through a real window each time, so what is
// compared has been through both reading and saving.
class Fensterorte : public Programmordner {
protected:
    void SetUp() override
    {
        Programmordner::SetUp();
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
        // The available area leaves out panels and task bars, so a frame inside it is not hidden
        // behind them.
        schirm_ = QGuiApplication::primaryScreen()->availableGeometry();
    }

    // Has to be called before the start, as the window reads its place when it is first activated.
    // It overwrites all four numbers, so nothing remains from an earlier case.
    void Speichern(std::int32_t links, std::int32_t oben, std::int32_t breite, std::int32_t hoehe)
    {
        Einstellungsspeicher s;
        s.schreibeZahl(QStringLiteral("WdLinks"), links);
        s.schreibeZahl(QStringLiteral("WdOben"), oben);
        s.schreibeZahl(QStringLiteral("WdBreite"), breite);
        s.schreibeZahl(QStringLiteral("WdHoehe"), hoehe);
        s.schreibeText(QStringLiteral("WdStatus"), QStringLiteral("001"));
        s.sichern();
    }
    // Opens the store anew to read what was really saved. A missing number becomes -1, which
    // matches none of the places expected here, so a value that was not saved makes the comparison
    // fail.
    QRect Gespeichert()
    {
        Einstellungsspeicher s;
        return QRect(s.zahl(QStringLiteral("WdLinks")).value_or(-1), s.zahl(QStringLiteral("WdOben")).value_or(-1),
                     s.zahl(QStringLiteral("WdBreite")).value_or(-1), s.zahl(QStringLiteral("WdHoehe")).value_or(-1));
    }

    // Started as the program starts: shown first, the stored place read on
    // the first activation.
    THauptfenster& StartenUndZeigen()
    {
        fenster_ = std::make_unique<THauptfenster>(QStringList{});
        fenster_->HilfsDBWartezeit = [](int) {};
        fenster_->show();
        // Showing alone is not enough: the stored place is applied during the start, so the frame
        // is only worth looking at after it.
        EXPECT_TRUE(QTest::qWaitFor([this] { return fenster_->Gestartet; }));
        // Under a window manager the frame is known a moment after showing.
        (void)QTest::qWaitFor([this] { return !fenster_->windowHandle()->frameMargins().isNull(); }, 1000);
        QApplication::processEvents();
        return *fenster_;
    }
    // Closing comes first, as the tests read the saved place right after this; destroying the
    // window then lets the next start build a new one.
    void Beenden()
    {
        fenster_->close();
        fenster_.reset();
    }

    QRect schirm_;
};

}  // namespace

// Nothing is stored beforehand, so the place comes from the program's defaults.
TEST_F(Fensterorte, FirstStartPutsTheFrameAtTheDefaultPlace)
{
    THauptfenster& w = StartenUndZeigen();
    EXPECT_EQ(w.frameGeometry(), QRect(1, 1, 640, 491));
    EXPECT_GT(w.geometry().top(), w.frameGeometry().top());  // the title bar is above the client area
    Beenden();
    EXPECT_EQ(Gespeichert(), QRect(1, 1, 640, 491));
}

// The move changes only the position, so the stored size must still be 700 by 500. If the client
// area were stored in place of the frame, the title bar and borders would be missing from these
// numbers.
TEST_F(Fensterorte, StoredFrameComesBackAndTheFrameIsStored)
{
    Speichern(20, 30, 700, 500);
    THauptfenster& w = StartenUndZeigen();
    EXPECT_EQ(w.frameGeometry(), QRect(20, 30, 700, 500));
    w.move(60, 70);  // a move puts the frame
    QApplication::processEvents();
    Beenden();
    EXPECT_EQ(Gespeichert(), QRect(60, 70, 700, 500));
}

TEST_F(Fensterorte, AbsurdStoredValuesComeOnScreenAndAreSavedBackSane)
{
    // The extremes also test the arithmetic: INT_MAX as both left edge and width overflows a
    // 32-bit sum. The last case has an ordinary size, but with its top at 5000 it has to be moved
    // up.
    const struct {
        const char* name;
        std::int32_t links, oben, breite, hoehe;
    } faelle[] = {{"INT_MAX", INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                  {"negative", -5, -5, -5, -5},
                  {"no size", 1, 1, 0, 0},
                  {"far left, huge", INT_MIN, 10, 100000, 100000},
                  {"below the screen", 10, 5000, 640, 491}};
    for (const auto& f : faelle) {
        Speichern(f.links, f.oben, f.breite, f.hoehe);
        THauptfenster& w = StartenUndZeigen();
        const QRect r = w.frameGeometry();
        // No exact place is asked for, only that the whole frame is on the screen and not smaller
        // than the window's minimum size.
        EXPECT_TRUE(schirm_.contains(r)) << f.name;
        EXPECT_GE(r.width(), w.minimumWidth()) << f.name;
        EXPECT_GE(r.height(), w.minimumHeight()) << f.name;
        Beenden();
        // What is saved must be the corrected frame that was seen, not the absurd values it was
        // started with.
        EXPECT_EQ(Gespeichert(), r) << f.name;
    }
}

// The place is set directly in the program's settings in memory, not through the store, and read
// back from there after the form is dismissed. Only the first case must land exactly; for 10, -5,
// for example, it is enough that the frame comes onto the screen and that its real corner is
// remembered.
TEST_F(Fensterorte, SettingsFormIsPutAndRememberedByItsFrame)
{
    const struct {
        const char* name;
        std::int32_t links, oben;
        bool genau;  // the frame lands exactly there
    } faelle[] = {{"stored place", 30, 40, true},
                  {"INT_MAX", INT_MAX, INT_MAX, false},
                  {"above the screen", 10, -5, false},
                  {"INT_MIN", INT_MIN, INT_MIN, false}};
    for (const auto& f : faelle) {
        Programmeinstellungen.Fensterpositionen.WdLinksOptionen = f.links;
        Programmeinstellungen.Fensterpositionen.WdObenOptionen = f.oben;
        Einstellungsform().show();
        QApplication::processEvents();
        // Taken while the form is still open, so that the remembered corner can be compared with
        // where the frame really stood.
        const QRect r = Einstellungsform().frameGeometry();
        if (f.genau) {
            EXPECT_EQ(r.topLeft(), QPoint(f.links, f.oben)) << f.name;
        }
        EXPECT_TRUE(schirm_.contains(r)) << f.name;
        // Cancelling must remember the place too, although it does not confirm the settings.
        Einstellungsform().reject();
        EXPECT_EQ(Programmeinstellungen.Fensterpositionen.WdLinksOptionen, r.left()) << f.name;
        EXPECT_EQ(Programmeinstellungen.Fensterpositionen.WdObenOptionen, r.top()) << f.name;
    }
}
