#include "platform/ui/fensterrahmen.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// No screen lies this far out; beyond it a value is noise. Keeps the
// arithmetic below (products of two coordinates) far from overflow.
constexpr std::int64_t Grenze = std::int64_t(1) << 24;

std::int64_t ueberlappung(std::int64_t l, std::int64_t o, std::int64_t b, std::int64_t h, const QRect& a)
{
    const std::int64_t x = std::min(l + b, std::int64_t(a.x()) + a.width()) - std::max(l, std::int64_t(a.x()));
    const std::int64_t y = std::min(o + h, std::int64_t(a.y()) + a.height()) - std::max(o, std::int64_t(a.y()));
    return x > 0 && y > 0 ? x * y : 0;
}

std::int64_t abstandQuadrat(std::int64_t l, std::int64_t o, std::int64_t b, std::int64_t h, const QRect& a)
{
    const std::int64_t al = a.x(), ao = a.y(), ar = al + a.width(), au = ao + a.height();
    const std::int64_t dx = std::max({std::int64_t(0), al - (l + b), l - ar});
    const std::int64_t dy = std::max({std::int64_t(0), ao - (o + h), o - au});
    return dx * dx + dy * dy;
}

// The last frame margins a window manager gave any window in the normal
// state: a good guess for a window it has not framed yet, as all windows of a
// program wear the same decoration.
QMargins letzteRaender;

QMargins raender(const QWidget* fenster)
{
    const QWindow* w = fenster->windowHandle();
    return w ? w->frameMargins() : QMargins();
}

bool ohneNormalzustand(const QWidget* fenster)
{
    return fenster->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

// The margins of the frame the window wears now, when they can be believed:
// the window is shown in the normal state (a maximised frame has other
// margins) and the window manager has framed it. Until it has, X11 reports
// nothing or noise; nothing is believed only where no window ever had a frame.
std::optional<QMargins> wahreRaender(const QWidget* fenster)
{
    if (!fenster->isVisible() || ohneNormalzustand(fenster))
        return std::nullopt;
    const QMargins m = raender(fenster);
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return std::nullopt;
    // Half-way through framing the client sits at the frame's corner.
    if (m.left() == 0 && m.top() == 0 && (m.right() > 0 || m.bottom() > 0))
        return std::nullopt;
    if (m.isNull() && !letzteRaender.isNull())
        return std::nullopt;
    return m;
}

// Puts a window's frame where it was wished and keeps its normal frame (where
// it goes back to from maximised, and where it was when hidden) for
// RahmenVon: once hidden or maximised, a window's own geometry and margins no
// longer tell where its frame was.
class Rahmenhalter : public QObject {
public:
    explicit Rahmenhalter(QWidget* fenster) : QObject(fenster), fenster_(fenster)
    {
        fenster->installEventFilter(this);
        takt_.setInterval(40);
        QObject::connect(&takt_, &QTimer::timeout, this, [this] { pruefen(); });
    }

    static Rahmenhalter* von(const QWidget* fenster)
    {
        for (QObject* k : fenster->children())
            if (auto* h = dynamic_cast<Rahmenhalter*>(k))
                return h;
        return nullptr;
    }

    void setzen(std::int32_t links, std::int32_t oben, std::int32_t breite, std::int32_t hoehe)
    {
        links_ = links;
        oben_ = oben;
        breite_ = breite;
        hoehe_ = hoehe;
        gesehen_ = false;
        aktiv_ = true;
        // The clock first: the move below comes back here through its events.
        if (fenster_->isVisible())
            beginnen();
        else
            takt_.stop();
        anwenden();
    }

    // The frame the window has in its normal state: the frame it wears now
    // when that can be told, else the one last seen or put.
    QRect rahmen()
    {
        beobachten();
        if (const auto m = wahreRaender(fenster_))
            return fenster_->geometry().marginsAdded(*m);
        // Moved or sized by the program while hidden: that placing wins.
        if (!fenster_->isVisible()
            && (fenster_->testAttribute(Qt::WA_PendingMoveEvent) || fenster_->testAttribute(Qt::WA_PendingResizeEvent)))
            return fenster_->geometry().marginsAdded(geschaetzteRaender());
        if (gesehen_ || mitGroesse())
            return zuletzt_;
        // Put without a size: the window's own size in a frame.
        const QMargins m = geschaetzteRaender();
        const QSize innen = ohneNormalzustand(fenster_) && fenster_->normalGeometry().isValid()
            ? fenster_->normalGeometry().size()
            : fenster_->size();
        return QRect(zuletzt_.topLeft(), innen.grownBy(m));
    }

    QMargins geschaetzteRaender() const
    {
        if (const auto m = wahreRaender(fenster_))
            return *m;
        return raender_ ? *raender_ : letzteRaender;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != fenster_)
            return false;
        switch (e->type()) {
        case QEvent::Show:
            if (!aktiv_)
                break;
            // Placed otherwise since: that placing wins; sized otherwise:
            // that size wins, and the frame is put at its place.
            if (fenster_->pos() != gesetztOrt_) {
                aktiv_ = false;
                break;
            }
            if (mitGroesse() && fenster_->size() != gesetztGroesse_)
                breite_ = hoehe_ = 0;
            // The window has its final size now, and on some platforms its frame.
            beginnen();
            anwenden();
            break;
        case QEvent::Hide:
            aktiv_ = false;
            takt_.stop();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            antwort_ = antwort_ || e->spontaneous();
            // The window manager's answer to a restore: the frame it wears
            // in the normal state is known now.
            if (nachWiederherstellen_ && e->spontaneous() && !ohneNormalzustand(fenster_)) {
                nachWiederherstellen_ = false;
                aktiv_ = true;
                beginnen();
                anwenden();
                break;
            }
            // Moved or sized by the program itself: that placing wins.
            if (!e->spontaneous() && !eigene_ && aktiv_ && fenster_->isVisible()) {
                aktiv_ = false;
                takt_.stop();
            }
            beobachten();
            pruefen();
            break;
        case QEvent::WindowStateChange:
            // Back from maximised to a frame never seen in the normal state
            // (the window was maximised from the start): the window manager
            // knows no place to restore to but what it was first given.
            // Its margins are those of the maximised frame until the window
            // manager has answered, so the window is put after that.
            nachWiederherstellen_ = !gesehen_ && fenster_->isVisible() && !ohneNormalzustand(fenster_)
                && (static_cast<QWindowStateChangeEvent*>(e)->oldState()
                    & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
            break;
        default: break;
        }
        return false;
    }

private:
    void beginnen()
    {
        uhr_.start();
        takt_.start();
    }

    void beenden()
    {
        aktiv_ = false;
        takt_.stop();
        beobachten();
    }

    void beobachten()
    {
        const auto m = wahreRaender(fenster_);
        // While the window is being put, no frame may only be one to come.
        if (!m || (aktiv_ && m->isNull()))
            return;
        zuletzt_ = fenster_->geometry().marginsAdded(*m);
        gesehen_ = true;
        raender_ = *m;
        if (!m->isNull())
            letzteRaender = *m;
    }

    void pruefen()
    {
        if (!aktiv_ || !uhr_.isValid())
            return;
        // Long enough for any window manager; after that the user owns the window.
        if (uhr_.elapsed() > 2000) {
            beenden();
            return;
        }
        const auto m = wahreRaender(fenster_);
        if (!m)
            return;
        // Only a new frame puts the window again: the window manager's
        // answers to earlier requests arrive late and say nothing.
        if (*m != benutzt_) {
            anwenden();
            return;
        }
        // The window manager has put the frame where it was wished: what
        // moves it from now on is the user's. (No frame at all may yet be
        // one to come.)
        if (antwort_ && !m->isNull() && fenster_->geometry().marginsAdded(*m) == zuletzt_)
            beenden();
    }

    bool mitGroesse() const { return breite_ > 0 && hoehe_ > 0; }

    void anwenden()
    {
        const QMargins m = geschaetzteRaender();
        benutzt_ = m;  // first: the move below comes back here through its events
        antwort_ = false;
        eigene_ = true;
        platzieren(m);
        eigene_ = false;
        gesetztOrt_ = fenster_->pos();
        gesetztGroesse_ = fenster_->size();
    }

    void platzieren(const QMargins& m)
    {
        const QSize rand(m.left() + m.right(), m.top() + m.bottom());
        const bool mitMass = mitGroesse();
        const QSize eigen = ((ohneNormalzustand(fenster_) && fenster_->normalGeometry().isValid())
                                 ? fenster_->normalGeometry().size()
                                 : fenster_->size())
            + rand;
        const QSize mindest = mitMass ? (fenster_->minimumSize() + rand).expandedTo(QSize(100, 50)) : QSize(1, 1);
        const QRect r = RahmenEinpassen(links_, oben_, mitMass ? breite_ : eigen.width(),
                                        mitMass ? hoehe_ : eigen.height(), VerfuegbareBereiche(), mindest);
        zuletzt_ = r;
        // Maximised: the frame is where the window goes back to.
        if (ohneNormalzustand(fenster_))
            return;
        const QSize innen = (r.size() - rand).expandedTo(QSize(1, 1));
        if (!fenster_->testAttribute(Qt::WA_WState_Created)) {
            // Not created yet: a move places the frame, whatever it will be.
            // Without a wished size the window keeps its own (a dialog takes
            // it when shown).
            fenster_->move(r.topLeft());
            if (mitMass)
                fenster_->resize(innen);
            return;
        }
        // Created: the client area is put inside the frame it will wear.
        const QRect ziel(r.topLeft() + QPoint(m.left(), m.top()),
                         mitMass || r.size() != eigen ? innen : fenster_->size());
        if (fenster_->geometry() != ziel)
            fenster_->setGeometry(ziel);
    }

    QWidget* fenster_;
    std::int32_t links_ = 0, oben_ = 0, breite_ = 0, hoehe_ = 0;
    bool aktiv_ = false;
    bool eigene_ = false;                // the window is being moved from here
    bool antwort_ = false;               // the window manager answered since
    bool nachWiederherstellen_ = false;  // restored, never seen in the normal state
    QRect zuletzt_;                      // the normal frame, as put or seen
    bool gesehen_ = false;               // zuletzt_ was seen, not only put
    std::optional<QMargins> raender_;    // the last true margins of this window
    QMargins benutzt_;
    QPoint gesetztOrt_;
    QSize gesetztGroesse_;
    QElapsedTimer uhr_;
    QTimer takt_;
};

}  // namespace

QRect RahmenEinpassen(std::int64_t links, std::int64_t oben, std::int64_t breite, std::int64_t hoehe,
                      const QList<QRect>& bereiche, QSize mindest)
{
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
    Rahmenhalter* halter = Rahmenhalter::von(fenster);
    if (!halter)
        halter = new Rahmenhalter(fenster);
    halter->setzen(links, oben, breite, hoehe);
}

QRect RahmenVon(const QWidget* fenster)
{
    if (Rahmenhalter* halter = Rahmenhalter::von(fenster))
        return halter->rahmen();
    QRect innen = ohneNormalzustand(fenster) ? fenster->normalGeometry() : fenster->geometry();
    if (!innen.isValid())
        innen = fenster->geometry();
    return innen.marginsAdded(RahmenRaender(fenster));
}

QMargins RahmenRaender(const QWidget* fenster)
{
    if (Rahmenhalter* halter = Rahmenhalter::von(fenster))
        return halter->geschaetzteRaender();
    if (const auto m = wahreRaender(fenster))
        return *m;
    return letzteRaender;
}

void FensterpositionAnwenden(QWidget* fenster, std::int32_t oben, std::int32_t links, std::int32_t hoehe,
                             std::int32_t breite)
{
    RahmenSetzen(fenster, links, oben, breite, hoehe);
}

void FensterpositionMerken(const QWidget* fenster, std::int32_t& oben, std::int32_t& links)
{
    const QRect r = RahmenVon(fenster);
    oben = r.y();
    links = r.x();
}

void FenstergroesseMerken(const QWidget* fenster, std::int32_t& hoehe, std::int32_t& breite)
{
    const QRect r = RahmenVon(fenster);
    hoehe = r.height();
    breite = r.width();
}
