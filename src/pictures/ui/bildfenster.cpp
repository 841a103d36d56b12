#include "pictures/ui/bildfenster.h"

#include "pictures/bildladen.h"
#include "platform/ui/fensterrahmen.h"
#include "settings/programm.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QWindow>

#include <algorithm>

QRect BildEinpassenRechteck(QSize bild, QSize bereich)
{
    // No area to draw into (a remembered size of 0): nothing, not a division by zero.
    if (bereich.width() <= 0 || bereich.height() <= 0 || bild.isEmpty())
        return QRect();
    const double fx = bild.width() > bereich.width() ? double(bild.width()) / bereich.width() : 1.0;
    const double fy = bild.height() > bereich.height() ? double(bild.height()) / bereich.height() : 1.0;
    const double faktor = std::max(fx, fy);
    const int w = int(bild.width() / faktor);
    const int h = int(bild.height() / faktor);
    return QRect((bereich.width() - w) / 2, (bereich.height() - h) / 2, w, h);
}

QPoint BildfensterPosition(const Einstellungswerte& e, bool istBild1, const QRect& ref, const QRect* other, QSize eigen)
{
    const int refTop = ref.y(), refLeft = ref.x(), refHeight = ref.height(), refWidth = ref.width();
    const TFensterpositionen& f = e.Fensterpositionen;
    if (e.Bildort == Bildplatzierung::Frei)
        return istBild1 ? QPoint(f.Graphik_Links, f.Graphik_Oben) : QPoint(f.Graphik2_Links, f.Graphik2_Oben);
    const bool zweites = !istBild1 && other;
    switch (e.Bildort) {
    case Bildplatzierung::Rechts:
        return zweites ? QPoint(other->x(), other->y() + other->height()) : QPoint(refLeft + refWidth, refTop);
    case Bildplatzierung::Unten:
        return zweites ? QPoint(other->x() + other->width(), other->y()) : QPoint(refLeft, refTop + refHeight);
    case Bildplatzierung::ObenLinks: return zweites ? QPoint(1, other->height() + 1) : QPoint(1, 1);
    case Bildplatzierung::Oben:
        return zweites ? QPoint(other->x() + other->width(), refTop - eigen.height())
                       : QPoint(refLeft, refTop - eigen.height());
    case Bildplatzierung::Links:
        return zweites ? QPoint(refLeft - eigen.width(), other->y() + other->height())
                       : QPoint(refLeft - eigen.width(), refTop);
    case Bildplatzierung::Frei: break;
    }
    return QPoint(f.Graphik_Links, f.Graphik_Oben);
}

TBildfenster::TBildfenster(QWidget* owner)
    : QWidget(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    // FormCreate. A dialog to the window system: marked as its owner's
    // (transient for it), so the window manager keeps it over the owner.
    setObjectName(QStringLiteral("Bildfenster"));
    setWindowTitle(QStringLiteral("Bildfenster"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
    Bild = new QLabel(this);
    Bild->setObjectName(QStringLiteral("Bild"));
    Bild->setAlignment(Qt::AlignCenter);
    Bild->setGeometry(rect());
    setAttribute(Qt::WA_QuitOnClose, false);  // a picture window never ends the program
    // Shown beside the window the user works in, which keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    move(605, 46);
    resize(413, 396);
    IstBild1 = true;
}

TBildfenster::~TBildfenster()
{
    if (Bildfenster1 == this)
        Bildfenster1 = nullptr;
    if (Bildfenster2 == this)
        Bildfenster2 = nullptr;
}

void BildfensterpaarFreigeben()
{
    delete Bildfenster1;
    delete Bildfenster2;
}

void BildfensterpaarErzeugen(QWidget* owner)
{
    BildfensterpaarFreigeben();
    Bildfenster1 = new TBildfenster(owner);
    auto* zweites = new TBildfenster(owner);
    zweites->IstBild1 = false;
    Bildfenster2 = zweites;
}

QRect TBildfenster::Rahmen() const
{
    return RahmenVon(this);
}

void TBildfenster::SetzeRahmengroesse(int width, int height)
{
    const QRect r = Rahmen();
    RahmenSetzen(this, r.x(), r.y(), width, height);
}

bool TBildfenster::BildZeigen(const AnsiString& name, const AnsiString& caption, int refTop, int refLeft, int refHeight,
                              int refWidth, TBildfenster* other)
{
    return BildZeigen(name.toQString(), caption.toQString(), refTop, refLeft, refHeight, refWidth, other);
}

bool TBildfenster::BildZeigen(const QString& name, const QString& caption, int refTop, int refLeft, int refHeight,
                              int refWidth, TBildfenster* other)
{
    if (name.isEmpty()) {
        close();
        return false;
    }
    QImage bild;
    BildLaden(bild, name, Bilderverzeichnis);  // a failure leaves here, the window unchanged

    Bildkopie = bild;
    setWindowTitle(caption);
    if (Programmeinstellungen.BildAutoGroesse)
        Bild->setPixmap(QPixmap::fromImage(bild));
    const QRect ref(refLeft, refTop, refWidth, refHeight);
    GroesseUndOrt(ref, other);
    const QMargins vorher = RahmenRaender(this);
    show();
    // The frame may be known only once the window is shown: size and place again.
    if (RahmenRaender(this) != vorher)
        GroesseUndOrt(ref, other);
    // A remembered size brought onto the screen is the size from now on.
    GroesseMerken();
    Heben();
    return true;
}

void TBildfenster::Heben()
{
    // Over the window that asked for it (its owner), also when shown
    // already. A window manager stacks a window it has not put on the screen
    // yet by its own rules (one shown without the focus goes below the active
    // window, and an owner shown after it goes over it), so the raise waits
    // until both are on the screen.
    hebenWartet_ = true;
    for (QWidget* w : {static_cast<QWidget*>(this), Besitzer()})
        if (QWindow* h = w ? w->windowHandle() : nullptr; h && !beobachtet_.contains(h)) {
            h->installEventFilter(this);
            beobachtet_.append(h);
        }
    HebenWennSichtbar();
}

QWidget* TBildfenster::Besitzer() const
{
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void TBildfenster::HebenWennSichtbar()
{
    const QWindow* eigen = windowHandle();
    if (!hebenWartet_ || !isVisible() || !eigen || !eigen->isExposed())
        return;
    if (const QWidget* b = Besitzer(); b && b->isVisible() && !(b->windowHandle() && b->windowHandle()->isExposed()))
        return;
    hebenWartet_ = false;
    raise();
}

bool TBildfenster::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Expose && beobachtet_.contains(o))
        HebenWennSichtbar();
    return QWidget::eventFilter(o, e);
}

void TBildfenster::GroesseUndOrt(const QRect& ref, TBildfenster* other)
{
    const Einstellungswerte& e = Programmeinstellungen;
    const TFensterpositionen& f = e.Fensterpositionen;
    const QMargins m = RahmenRaender(this);
    const QSize rand(m.left() + m.right(), m.top() + m.bottom());
    QSize rahmen = size() + rand;
    if (e.BildAutoGroesse) {
        // The client area takes the picture's size, whatever the frame
        // turns out to be; the window is put without a size of its own.
        resize(Bildkopie.size().expandedTo(QSize(100, 100) - rand));
        rahmen = size() + rand;
    } else {
        const int w = IstBild1 ? f.Graphik_Breite : f.Graphik2_Breite;
        const int h = IstBild1 ? f.Graphik_Hoehe : f.Graphik2_Hoehe;
        // Nothing remembered yet (0 at first start): keep the window's size
        // rather than shrink it to nothing.
        if (w > 0 && h > 0)
            rahmen = QSize(w, h);
    }
    QRect anderer;
    if (other)
        anderer = other->Rahmen();
    // Wherever the placement or a remembered place puts it, the frame stays
    // on a screen (no larger than it) with its title bar reachable.
    const QPoint ort = BildfensterPosition(e, IstBild1, ref, other ? &anderer : nullptr, rahmen);
    if (e.BildAutoGroesse)
        RahmenSetzen(this, ort.x(), ort.y());
    else
        RahmenSetzen(this, ort.x(), ort.y(), rahmen.width(), rahmen.height());
    if (!e.BildAutoGroesse)
        BildEinpassen(&Bildkopie);
}

void TBildfenster::BildEinpassen(const QImage* picture)
{
    if (!picture)
        return;
    const QSize bereich = size();
    QPixmap leinwand(bereich.expandedTo(QSize(1, 1)));
    leinwand.fill(palette().color(QPalette::Button));
    const QRect ziel = BildEinpassenRechteck(picture->size(), bereich);
    if (!ziel.isEmpty()) {
        QPainter p(&leinwand);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(ziel, *picture);
    }
    Bild->clear();
    Bild->setPixmap(leinwand);
}

void TBildfenster::GroesseMerken()
{
    const QRect r = Rahmen();
    TFensterpositionen& f = Programmeinstellungen.Fensterpositionen;
    (IstBild1 ? f.Graphik_Breite : f.Graphik2_Breite) = r.width();
    (IstBild1 ? f.Graphik_Hoehe : f.Graphik2_Hoehe) = r.height();
}

void TBildfenster::FormResize()
{
    if (isVisible())
        GroesseMerken();
    if (!Programmeinstellungen.BildAutoGroesse)
        BildEinpassen(&Bildkopie);
}

void TBildfenster::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Bild->setGeometry(rect());  // the image fills the client area
    FormResize();
}
