/*
 * Shows pictures in a pair of top-level windows and keeps their size and place in step with the
 * program settings. BildZeigen loads into Bildkopie, lets GroesseUndOrt size and then place the
 * window, and shows it. With BildAutoGroesse the window follows the picture; otherwise
 * BildEinpassen scales the picture into the window, at showing and again on each resize. The
 * resize path also writes the frame size back to Fensterpositionen, where the next GroesseUndOrt
 * reads it. The destructor clears the global pointers to the pair.
 */
#include "pictures/bildfenster.h"

#include "pictures/bildladen.h"
#include "platform/fensterrahmen.h"
#include "settings/programm.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

QRect BildEinpassenRechteck(QSize bild, QSize bereich)
{
    // No area to draw into (a remembered size of 0): nothing, not a division by zero.
    if (bereich.width() <= 0 || bereich.height() <= 0 || bild.isEmpty())
        return QRect();
    // Each factor is at least 1, so a small picture keeps its size and is merely centred. The
    // larger factor serves both sides, which keeps the proportions: 800x600 in 400x400 gives 2 and
    // 1.5, hence 400x300 at (0, 50).
    const double fx = bild.width() > bereich.width() ? double(bild.width()) / bereich.width() : 1.0;
    const double fy = bild.height() > bereich.height() ? double(bild.height()) / bereich.height() : 1.0;
    const double faktor = std::max(fx, fy);
    const int w = int(bild.width() / faktor);
    const int h = int(bild.height() / faktor);
    return QRect((bereich.width() - w) / 2, (bereich.height() - h) / 2, w, h);
}

QPoint BildfensterPosition(const Einstellungswerte& e, bool istBild1, const QRect& ref, const QRect* other,
                           QSize eigen)
{
    const int refTop = ref.y(), refLeft = ref.x(), refHeight = ref.height(), refWidth = ref.width();
    const TFensterpositionen& f = e.Fensterpositionen;
    if (e.Bildort == Bildplatzierung::Frei)
        return istBild1 ? QPoint(f.Graphik_Links, f.Graphik_Oben) : QPoint(f.Graphik2_Links, f.Graphik2_Oben);
    // A second window without a neighbour is placed like the first one.
    const bool zweites = !istBild1 && other;
    switch (e.Bildort) {
    case Bildplatzierung::Rechts:
        // With ref at (100, 50), 300 wide, the first window goes to (400, 50); if its frame is 150
        // high, the second goes below it to (400, 200).
        return zweites ? QPoint(other->x(), other->y() + other->height()) : QPoint(refLeft + refWidth, refTop);
    case Bildplatzierung::Unten:
        return zweites ? QPoint(other->x() + other->width(), other->y()) : QPoint(refLeft, refTop + refHeight);
    case Bildplatzierung::ObenLinks:
        return zweites ? QPoint(1, other->height() + 1) : QPoint(1, 1);
    case Bildplatzierung::Oben:
        // The window's own height is subtracted so that its lower edge meets the top of ref; eigen
        // must therefore be the frame's final size, not the client area's.
        return zweites ? QPoint(other->x() + other->width(), refTop - eigen.height())
                       : QPoint(refLeft, refTop - eigen.height());
    case Bildplatzierung::Links:
        return zweites ? QPoint(refLeft - eigen.width(), other->y() + other->height())
                       : QPoint(refLeft - eigen.width(), refTop);
    case Bildplatzierung::Frei:
        break;
    }
    return QPoint(f.Graphik_Links, f.Graphik_Oben);
}

TBildfenster::TBildfenster(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    // FormCreate
    setObjectName(QStringLiteral("Bildfenster"));
    setWindowTitle(QStringLiteral("Bildfenster"));
    QPalette pal = palette();
    // The background takes the Button colour, the same one BildEinpassen fills its canvas with, so
    // no border shows between the two.
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
    Bild = new QLabel(this);
    Bild->setObjectName(QStringLiteral("Bild"));
    Bild->setAlignment(Qt::AlignCenter);
    Bild->setGeometry(rect());
    setAttribute(Qt::WA_QuitOnClose, false);  // a picture window never ends the program
    move(605, 46);
    resize(413, 396);
    IstBild1 = true;
}

// The owner may delete a window before BildfensterpaarFreigeben does. Clearing the global here
// keeps that later delete harmless, as deleting nullptr does nothing.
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
    // Without this the previous pair would live on under its owner with no global pointing to it.
    BildfensterpaarFreigeben();
    Bildfenster1 = new TBildfenster(owner);
    auto* zweites = new TBildfenster(owner);
    // The constructor marks a window as the first; the flag must change before the window is
    // shown, because it selects which remembered size and place are used.
    zweites->IstBild1 = false;
    Bildfenster2 = zweites;
}

QMargins TBildfenster::rahmenraender() const
{
    // Asked of the platform window itself: QWidget's cached frame lags behind
    // during a resize. Unknown (0) until the window has been shown.
    const QWindow* w = windowHandle();
    return w ? w->frameMargins() : QMargins();
}

QRect TBildfenster::Rahmen() const
{
    const QMargins m = rahmenraender();
    // pos() of a window includes the frame but width() and height() do not, so just the size is
    // enlarged: a 400x300 client area with margins 8, 31, 8, 8 gives 416x339.
    return QRect(pos(), QSize(width() + m.left() + m.right(), height() + m.top() + m.bottom()));
}

void TBildfenster::SetzeRahmengroesse(int width, int height)
{
    // The picture is painted on a canvas of the window's size: an absurd
    // remembered size must not ask for gigabytes before the frame is fitted.
    if (const QScreen* s = screen()) {
        const QSize desktop = s->availableVirtualGeometry().size();
        width = std::min(width, desktop.width());
        height = std::min(height, desktop.height());
    }
    const QMargins m = rahmenraender();
    // The reverse of Rahmen(): the margins come off the wanted outer size, and a frame larger than
    // that size leaves 0 rather than a negative extent.
    resize(std::max(width - m.left() - m.right(), 0), std::max(height - m.top() - m.bottom(), 0));
}

bool TBildfenster::BildZeigen(const AnsiString& name, const AnsiString& caption, int refTop, int refLeft,
                              int refHeight, int refWidth, TBildfenster* other)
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

    // The unscaled picture is kept so that each later resize scales from the original and not from
    // an already reduced copy.
    Bildkopie = bild;
    setWindowTitle(caption);
    if (Programmeinstellungen.BildAutoGroesse)
        Bild->setPixmap(QPixmap::fromImage(bild));
    const QRect ref(refLeft, refTop, refWidth, refHeight);
    GroesseUndOrt(ref, other);
    // Kept for comparison: a window that was already visible normally has the same margins after
    // show(), and the second pass is then skipped.
    const QMargins vorher = rahmenraender();
    show();
    // The frame is known only once the window is shown: size and place again.
    if (rahmenraender() != vorher)
        GroesseUndOrt(ref, other);
    return true;
}

// Size comes before place: BildfensterPosition needs the finished frame size for the placements
// above and to the left of ref.
void TBildfenster::GroesseUndOrt(const QRect& ref, TBildfenster* other)
{
    const Einstellungswerte& e = Programmeinstellungen;
    const TFensterpositionen& f = e.Fensterpositionen;
    if (e.BildAutoGroesse) {
        const QMargins m = rahmenraender();
        resize(Bildkopie.size());
        // The frame is at least 100 in each direction: a 50x40 picture with no margins known yet
        // gets a 100x100 window.
        const int w = std::max(Bildkopie.width() + m.left() + m.right(), 100);
        const int h = std::max(Bildkopie.height() + m.top() + m.bottom(), 100);
        SetzeRahmengroesse(w, h);
    } else {
        const int w = IstBild1 ? f.Graphik_Breite : f.Graphik2_Breite;
        const int h = IstBild1 ? f.Graphik_Hoehe : f.Graphik2_Hoehe;
        // Nothing remembered yet (0 at first start): keep the window's size
        // rather than shrink it to nothing.
        if (w > 0 && h > 0)
            SetzeRahmengroesse(w, h);
        // Painted here explicitly, because setting an unchanged size brings no resize event and
        // the previous picture would stay visible.
        BildEinpassen(&Bildkopie);
    }
    QRect anderer;
    if (other)
        anderer = other->Rahmen();
    // Wherever the placement or a remembered place puts it, the window stays
    // on a screen with its title bar reachable.
    const QPoint ort = BildfensterPosition(e, IstBild1, ref, other ? &anderer : nullptr, Rahmen().size());
    RahmenSetzen(this, ort.x(), ort.y());
}

void TBildfenster::BildEinpassen(const QImage* picture)
{
    if (!picture)
        return;
    const QSize bereich = size();
    // A pixmap of size 0 is null and cannot be painted on, hence at least 1x1.
    QPixmap leinwand(bereich.expandedTo(QSize(1, 1)));
    leinwand.fill(palette().color(QPalette::Button));
    // Without a loaded picture the target is empty and the plain canvas replaces whatever the
    // label showed.
    const QRect ziel = BildEinpassenRechteck(picture->size(), bereich);
    if (!ziel.isEmpty()) {
        QPainter p(&leinwand);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(ziel, *picture);
    }
    Bild->clear();
    Bild->setPixmap(leinwand);
}

void TBildfenster::FormResize()
{
    // Sizes given to a hidden window are not remembered, or they would overwrite the stored ones.
    // What is stored is the outer size, the measure SetzeRahmengroesse takes.
    if (isVisible()) {
        const QRect r = Rahmen();
        TFensterpositionen& f = Programmeinstellungen.Fensterpositionen;
        (IstBild1 ? f.Graphik_Breite : f.Graphik2_Breite) = r.width();
        (IstBild1 ? f.Graphik_Hoehe : f.Graphik2_Hoehe) = r.height();
    }
    if (!Programmeinstellungen.BildAutoGroesse)
        BildEinpassen(&Bildkopie);
}

void TBildfenster::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Bild->setGeometry(rect());  // the image fills the client area
    FormResize();
}
