#include "pictures/druckseite.h"

#include "model/texte.h"
#include "pictures/canvastext.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <cmath>

int RundeGerade(double v)
{
    return int(std::nearbyint(v));  // the default rounding mode ties to even
}

QFont Druckschrift(bool bildschrift, const QFont& bildschirmschrift)
{
    if (bildschrift)
        return bildschirmschrift;
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    return f;
}

TDruckseite::TDruckseite(QPrinter& drucker) : drucker_(drucker) {}

TDruckseite::~TDruckseite()
{
    if (offen_)
        Beenden();
}

bool TDruckseite::Beginnen(const QString& titel)
{
    drucker_.setDocName(titel);
    if (!maler_.begin(&drucker_))
        return false;
    offen_ = true;
    seite_ = 1;
    Einrichten();
    return true;
}

bool TDruckseite::NeueSeite()
{
    if (!offen_ || !drucker_.newPage())
        return false;
    ++seite_;
    Einrichten();
    return true;
}

void TDruckseite::Beenden()
{
    if (!offen_)
        return;
    maler_.end();
    offen_ = false;
}

void TDruckseite::Abbrechen()
{
    if (!offen_)
        return;
    drucker_.abort();
    maler_.end();
    offen_ = false;
}

void TDruckseite::Einrichten()
{
    // Device (0, 0) is the printable area's top-left corner.
    const double sx = drucker_.logicalDpiX() / 254.0;
    const double sy = drucker_.logicalDpiY() / 254.0;
    QTransform t;
    t.scale(sx, sy);
    t.translate(150, 150);
    maler_.setWorldTransform(t);
    const QRectF mm = drucker_.pageRect(QPrinter::Millimeter);
    // The device reports whole millimetres.
    w_ = int(mm.width()) * 10 - 300;
    h_ = int(mm.height()) * 10 - 300;
    maler_.setPen(QPen(Qt::black, 1));
    maler_.setBrush(Qt::NoBrush);
}

void TDruckseite::SchriftSetzen(const QFont& basis, int hoehe, bool fett, bool kursiv)
{
    QFont f(basis);
    f.setBold(fett);
    f.setItalic(kursiv);
    f.setKerning(false);  // widths then add up as they are measured
    hoehe = std::max(hoehe, 1);
    // The height names the whole text cell, as the platform's positive font
    // heights do; Qt's pixel size is the em, somewhat smaller.
    f.setPixelSize(hoehe);
    const double zelle = QFontMetricsF(f).height();
    if (zelle > 0)
        f.setPixelSize(std::max(1, RundeGerade(hoehe * double(hoehe) / zelle)));
    maler_.setFont(f);
}

void TDruckseite::StiftSetzen(int breite)
{
    maler_.setPen(QPen(Qt::black, breite));
}

void TDruckseite::Linie(int x1, int y1, int x2, int y2)
{
    maler_.drawLine(x1, y1, x2, y2);
}

void TDruckseite::Raster(const std::vector<int>& regeln, const std::vector<std::pair<int, int>>& spalten, int oben,
                         int unten)
{
    for (int y : regeln)
        Linie(0, y, w_, y);
    for (std::size_t t = 1; t < spalten.size(); ++t) {
        const int x = spalten[t].first - (spalten[t].first - spalten[t - 1].second) / 2;
        Linie(x, oben, x, unten);
    }
}

int TDruckseite::Fusszeile(const QFont& basis, int schriftgroesse, int rechts, int y, const AnsiString& dateiname)
{
    const int hoehe = schriftgroesse * 2;
    SchriftSetzen(basis, hoehe, false, false);
    y += RundeGerade(hoehe * 1.25);
    TextRechts(rechts, y, maler_, AnsiString(Produktname) + " " + Versionstext + ": " + dateiname);
    return y;
}

bool TTabellendruck::Beginnen(const AnsiString& titel, int schriftgroesse, Druckbericht& bericht)
{
    if (!seite_.Beginnen(titel.toQString())) {
        bericht.Ergebnis = Druckergebnis::DruckerFehlt;
        return false;
    }
    L_ = schriftgroesse * 4;
    return true;
}
