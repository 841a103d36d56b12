#pragma once
// The two picture windows that show an item's pictures full size.

#include "platform/ansistring.h"
#include "settings/einstellungswerte.h"
#include "settings/programm.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QLabel;

// Rectangle a picture is drawn into inside an image area: shrunk (never
// enlarged) with its aspect kept, centred. Empty for an empty area.
QRect BildEinpassenRechteck(QSize bild, QSize bereich);

// Top-left corner (x = left, y = top) of a picture window of outer size
// eigen, placed by the settings' picture placement and remembered frames.
// ref is the reference window's frame; other the frame of picture 1's
// window for picture 2 (nullptr when there is none: then picture 2 is placed
// as picture 1 would be, except "as last time", which keeps its own values).
QPoint BildfensterPosition(const Einstellungswerte& e, bool istBild1, const QRect& ref, const QRect* other,
                           QSize eigen);

class TBildfenster : public QWidget {
    Q_OBJECT

public:
    explicit TBildfenster(QWidget* owner = nullptr);
    ~TBildfenster() override;

    // The document's picture folder, where a name without a folder lies.
    QString Bilderverzeichnis;

    bool IstBild1 = true;  // false: the window of picture 2
    QImage Bildkopie;      // the picture last shown
    QLabel* Bild = nullptr;

    // Shows the picture in this window, sized and placed by the settings;
    // false (window closed) for an empty name. A picture that cannot be loaded
    // throws BildLaden's failure and leaves the window as it was.
    bool BildZeigen(const QString& name, const QString& caption, int refTop, int refLeft, int refHeight, int refWidth,
                    TBildfenster* other);
    bool BildZeigen(const AnsiString& name, const AnsiString& caption, int refTop, int refLeft, int refHeight,
                    int refWidth, TBildfenster* other);
    // Draws picture shrunk to fit the image area on the button-face colour.
    void BildEinpassen(const QImage* picture);

    // Outer frame (title bar and border included), where the platform lets a
    // program place windows.
    QRect Rahmen() const;
    void SetzeRahmengroesse(int width, int height);
    // Raises the window over its owner without taking the focus, once both
    // are on the screen.
    void Heben();

public slots:
    void FormResize();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void GroesseUndOrt(const QRect& ref, TBildfenster* other);
    void HebenWennSichtbar();
    void GroesseMerken();
    QWidget* Besitzer() const;
    bool hebenWartet_ = false;
    QList<QPointer<QObject>> beobachtet_;  // the windows whose appearance the raise waits for
};

// Replaces the current pair (Bildfenster1/2, settings/programm.h) by a new
// one owned by owner: Bildfenster1 for
// picture 1, Bildfenster2 for picture 2.
void BildfensterpaarErzeugen(QWidget* owner);
// Destroys the current pair.
void BildfensterpaarFreigeben();
