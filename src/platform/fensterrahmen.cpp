/*
 * Places a window by its outer frame, title bar and borders included, and keeps it within the
 * usable screen areas. RahmenSetzen hands the wish to one Rahmenhalter per window, which has
 * RahmenEinpassen fit it to the screens and then converts frame to inner geometry. Because the
 * frame margins may be known only after showing, the holder repeats the placing when they change,
 * for about two seconds after the show. RahmenVon reads the frame back in the same outer measure.
 */
#include "platform/fensterrahmen.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace {

// No screen lies this far out; beyond it a value is noise. Keeps the
// arithmetic below (products of two coordinates) far from overflow.
constexpr std::int64_t Grenze = std::int64_t(1) << 24;

// Area shared by the frame and a, or 0 when they merely touch. Both axes are tested before
// multiplying, since two negative extents would give a positive product.
std::int64_t ueberlappung(std::int64_t l, std::int64_t o, std::int64_t b, std::int64_t h, const QRect& a)
{
    const std::int64_t x = std::min(l + b, std::int64_t(a.x()) + a.width()) - std::max(l, std::int64_t(a.x()));
    const std::int64_t y = std::min(o + h, std::int64_t(a.y()) + a.height()) - std::max(o, std::int64_t(a.y()));
    return x > 0 && y > 0 ? x * y : 0;
}

// Squared gap between the frame and a, 0 on an axis where they meet. A frame at x -300, 100 wide,
// ends at -200, so a screen starting at 0 gives dx = 200. The square is enough for comparing and
// needs no root.
std::int64_t abstandQuadrat(std::int64_t l, std::int64_t o, std::int64_t b, std::int64_t h, const QRect& a)
{
    const std::int64_t al = a.x(), ao = a.y(), ar = al + a.width(), au = ao + a.height();
    const std::int64_t dx = std::max({std::int64_t(0), al - (l + b), l - ar});
    const std::int64_t dy = std::max({std::int64_t(0), ao - (o + h), o - au});
    return dx * dx + dy * dy;
}

// A widget has no window handle before its native window exists; the margins then count as zero.
QMargins raender(const QWidget* fenster)
{
    const QWindow* w = fenster->windowHandle();
    return w ? w->frameMargins() : QMargins();
}

bool ohneNormalzustand(const QWidget* fenster)
{
    return fenster->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

// Holds a window's wished frame until the frame's margins are known: on X11
// they arrive from the window manager a moment after the window is shown.
class Rahmenhalter : public QObject {
public:
    explicit Rahmenhalter(QWidget* fenster)
        : QObject(fenster), fenster_(fenster)
    {
        fenster->installEventFilter(this);
        takt_.setInterval(40);
        QObject::connect(&takt_, &QTimer::timeout, this, [this] { pruefen(); });
    }

    // A new wish replaces the old one and is applied at once. For a hidden window the timer stays
    // off; the Show event starts it.
    void setzen(std::int32_t links, std::int32_t oben, std::int32_t breite, std::int32_t hoehe)
    {
        links_ = links;
        oben_ = oben;
        breite_ = breite;
        hoehe_ = hoehe;
        aktiv_ = true;
        anwenden();
        if (fenster_->isVisible())
            beginnen();
        else
            takt_.stop();
    }

protected:
    // Returns false throughout, so the window still receives its events.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != fenster_ || !aktiv_)
            return false;
        switch (e->type()) {
        // The comparison is with what anwenden read back last. Size counts only when one was
        // wished, because a window without one may take its own size on showing.
        case QEvent::Show:
            // Placed or sized otherwise since: that placing wins.
            if (fenster_->pos() != gesetztOrt_ || (mitGroesse() && fenster_->size() != gesetztGroesse_)) {
                aktiv_ = false;
                break;
            }
            // The window has its final size now, and on some platforms its frame.
            anwenden();
            beginnen();
            break;
        case QEvent::Hide:
            aktiv_ = false;
            takt_.stop();
            break;
        // New margins can show themselves as a move or resize, so this checks without waiting for
        // the next tick.
        case QEvent::Move:
        case QEvent::Resize:
            pruefen();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void beginnen()
    {
        uhr_.start();
        takt_.start();
    }

    // Runs from the timer and from move and resize events; does nothing until beginnen has started
    // the clock.
    void pruefen()
    {
        if (!aktiv_ || !uhr_.isValid())
            return;
        // Long enough for any window manager; after that the user owns the window.
        if (uhr_.elapsed() > 2000) {
            aktiv_ = false;
            takt_.stop();
            return;
        }
        // Only a new frame puts the window again: the window manager's
        // answers to earlier requests arrive late and say nothing.
        if (raender(fenster_) != benutzt_)
            anwenden();
    }

    bool mitGroesse() const { return breite_ > 0 && hoehe_ > 0; }

    void anwenden()
    {
        const QMargins m = raender(fenster_);
        benutzt_ = m;  // first: the move below comes back here through its events
        // A maximized, minimized or full-screen window keeps its geometry; only the margins are
        // noted.
        if (!ohneNormalzustand(fenster_))
            platzieren(m);
        // Read back instead of taken from the computed rectangle, since the widget may bound the
        // size by its own limits.
        gesetztOrt_ = fenster_->pos();
        gesetztGroesse_ = fenster_->size();
    }

    void platzieren(const QMargins& m)
    {
        // With margins 8 left, 8 right, 30 top and 8 bottom, rand is 16 x 38: a wished frame of
        // 800 x 600 leaves 784 x 562 inside, and a frame at (100, 100) puts the inner area at
        // (108, 130).
        const QSize rand(m.left() + m.right(), m.top() + m.bottom());
        const bool mitMass = mitGroesse();
        const QSize eigen = fenster_->size() + rand;
        // Without a wished size the minimum is 1 x 1, so the window's own size is not enlarged.
        const QSize mindest = mitMass ? (fenster_->minimumSize() + rand).expandedTo(QSize(100, 50)) : QSize(1, 1);
        const QRect r = RahmenEinpassen(links_, oben_, mitMass ? breite_ : eigen.width(),
                                        mitMass ? hoehe_ : eigen.height(), VerfuegbareBereiche(), mindest);
        const QSize innen = (r.size() - rand).expandedTo(QSize(1, 1));
        if (!fenster_->testAttribute(Qt::WA_WState_Created)) {
            // Not created yet: a move places the frame. Without a wished size
            // the window keeps its own (a dialog takes it when shown).
            fenster_->move(r.topLeft());
            if (mitMass)
                fenster_->resize(innen);
            return;
        }
        // setGeometry takes the inner area, hence the shift by the left and top margins. The
        // window's own size is kept unless fitting had to change it.
        const QRect ziel(r.topLeft() + QPoint(m.left(), m.top()), mitMass || r.size() != eigen ? innen
                                                                                                  : fenster_->size());
        if (fenster_->geometry() != ziel)
            fenster_->setGeometry(ziel);
    }

    QWidget* fenster_;
    std::int32_t links_ = 0, oben_ = 0, breite_ = 0, hoehe_ = 0;
    // True while the wish still governs the window; hiding, a foreign placing before the show or
    // the end of the two seconds clears it.
    bool aktiv_ = false;
    // Margins of the last placing; pruefen acts only when the current ones differ.
    QMargins benutzt_;
    QPoint gesetztOrt_;
    QSize gesetztGroesse_;
    QElapsedTimer uhr_;
    QTimer takt_;
};

}  // namespace

// A frame wholly covered by the areas together stays where it is, even across two screens.
// Otherwise it moves into one area: on a single 1920 x 1080 screen, a 400 wide frame at x 1800
// goes to x 1520.
QRect RahmenEinpassen(std::int64_t links, std::int64_t oben, std::int64_t breite, std::int64_t hoehe,
                      const QList<QRect>& bereiche, QSize mindest)
{
    // mindest must not exceed Grenze, as std::clamp needs ordered bounds.
    const std::int64_t minB = std::max(mindest.width(), 1), minH = std::max(mindest.height(), 1);
    std::int64_t b = std::clamp(breite, minB, Grenze);
    std::int64_t h = std::clamp(hoehe, minH, Grenze);
    std::int64_t x = std::clamp(links, -Grenze, Grenze);
    std::int64_t y = std::clamp(oben, -Grenze, Grenze);

    QRegion frei;
    const QRect* naechster = nullptr;
    std::int64_t besteUeberlappung = 0, besterAbstand = std::numeric_limits<std::int64_t>::max();
    for (const QRect& a : bereiche) {
        if (a.isEmpty())
            continue;
        frei += a;
        const std::int64_t u = ueberlappung(x, y, b, h, a);
        const std::int64_t d = u > 0 ? 0 : abstandQuadrat(x, y, b, h, a);
        // The largest overlap wins. Distance decides only while no area overlaps, and on a tie the
        // earlier area stays.
        if (u > besteUeberlappung || (besteUeberlappung == 0 && u == 0 && d < besterAbstand)) {
            naechster = &a;
            besteUeberlappung = u;
            besterAbstand = d;
        }
    }
    const QRect wunsch{int(x), int(y), int(b), int(h)};
    if (!naechster || QRegion(wunsch).subtracted(frei).isEmpty())
        return wunsch;

    const QRect& a = *naechster;
    // The size shrinks first, even below mindest on a small screen; otherwise the upper bounds of
    // the next two clamps could fall below the lower ones.
    b = std::min<std::int64_t>(b, a.width());
    h = std::min<std::int64_t>(h, a.height());
    x = std::clamp<std::int64_t>(x, a.x(), std::int64_t(a.x()) + a.width() - b);
    y = std::clamp<std::int64_t>(y, a.y(), std::int64_t(a.y()) + a.height() - h);
    return QRect(int(x), int(y), int(b), int(h));
}

QList<QRect> VerfuegbareBereiche()
{
    QList<QRect> bereiche;
    for (const QScreen* s : QGuiApplication::screens())
        bereiche << s->availableGeometry();
    return bereiche;
}

void RahmenSetzen(QWidget* fenster, std::int32_t links, std::int32_t oben, std::int32_t breite, std::int32_t hoehe)
{
    if (!fenster)
        return;
    // A second wish reuses the holder, so two timers never pull at one window. The holder is a
    // child of the window and is deleted with it.
    Rahmenhalter* halter = nullptr;
    for (QObject* k : fenster->children())
        if ((halter = dynamic_cast<Rahmenhalter*>(k)))
            break;
    if (!halter)
        halter = new Rahmenhalter(fenster);
    halter->setzen(links, oben, breite, hoehe);
}

// While the window is maximized, minimized or full screen, this gives the frame it would return
// to, if that is known. fenster must not be null.
QRect RahmenVon(const QWidget* fenster)
{
    QRect innen = ohneNormalzustand(fenster) ? fenster->normalGeometry() : fenster->geometry();
    if (!innen.isValid())
        innen = fenster->geometry();
    return innen.marginsAdded(raender(fenster));
}
