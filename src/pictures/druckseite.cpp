#include "pictures/druckseite.h"

#include "model/texte.h"
#include "pictures/canvastext.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <cmath>
#include <filesystem>
#include <system_error>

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
        Abbrechen();
    Verwerfen();
}

namespace {

// Whether a PDF file was written to its end: its last bytes hold the end
// marker, which a full disk or a broken write leaves out.
bool PdfVollstaendig(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 8)
        return false;
    f.seek(std::max<qint64>(0, f.size() - 64));
    return f.readAll().contains("%%EOF");
}

std::filesystem::path Pfad(const QString& name)
{
    return std::filesystem::path(name.toStdU16String());
}

// Why a printout to a file could not be written: the printer's writes say
// nothing of failing, but a few more bytes written to the same file meet
// the same error of the disk (full, failing). Empty when they are written.
QString Schreibfehler(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return f.errorString();
    const QByteArray probe(4096, '\n');
    if (f.write(probe) != probe.size() || !f.flush())
        return f.errorString();
    return QString();
}

std::function<void(const QString&)>& ZwischendateiHaken()
{
    static std::function<void(const QString&)> f;
    return f;
}

}  // namespace

void SetzeZwischendateiHaken(std::function<void(const QString& datei)> f)
{
    ZwischendateiHaken() = std::move(f);
}

bool TDruckseite::Beginnen(const QString& titel)
{
    grund_.clear();
    drucker_.setDocName(titel);
    const QString datei = drucker_.outputFileName();
    if (!datei.isEmpty()) {
        // Written beside the file and moved into its place only when complete:
        // a cancel or a failure leaves an earlier file of that name as it was.
        name_ = datei;
        const QFileInfo info(datei);
        ziel_ = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
        const QFileInfo zielInfo(ziel_);
        QTemporaryFile zwischen(zielInfo.absolutePath() + QStringLiteral("/.") + zielInfo.fileName()
                                + QStringLiteral(".XXXXXX"));
        zwischen.setAutoRemove(false);
        if (!zwischen.open()) {
            grund_ = QStringLiteral("%1 could not be written: %2").arg(datei, zwischen.errorString());
            ziel_.clear();
            name_.clear();
            return false;
        }
        zwischen_ = zwischen.fileName();
        zwischen.close();
        if (ZwischendateiHaken())
            ZwischendateiHaken()(zwischen_);
        drucker_.setOutputFileName(zwischen_);
    }
    if (!maler_.begin(&drucker_)) {
        if (!name_.isEmpty())
            grund_ = QStringLiteral("%1 could not be written").arg(name_);
        Verwerfen();
        return false;
    }
    offen_ = true;
    seite_ = 1;
    Einrichten();
    return true;
}

void TDruckseite::NeueSeite()
{
    if (offen_ && drucker_.newPage()) {
        ++seite_;
        Einrichten();
        return;
    }
    if (offen_ && !zwischen_.isEmpty())
        if (const QString fehler = Schreibfehler(zwischen_); !fehler.isEmpty())
            throw Druckfehler(QStringLiteral("%1 could not be written: %2").arg(name_, fehler).toStdString());
    throw Druckfehler("The printer did not start a new page");
}

bool TDruckseite::Beenden()
{
    if (!offen_)
        return false;
    maler_.end();
    offen_ = false;
    if (zwischen_.isEmpty())
        return true;
    const QString zwischen = zwischen_, ziel = ziel_;
    if (!PdfVollstaendig(zwischen)) {
        grund_ = QStringLiteral("%1 was not written to its end").arg(name_);
        if (const QString fehler = Schreibfehler(zwischen); !fehler.isEmpty())
            grund_ += QStringLiteral(": ") + fehler;
        else if (QStorageInfo(QFileInfo(zwischen).absolutePath()).bytesAvailable() == 0)
            grund_ += QStringLiteral(": the disk is full");
        Verwerfen();
        return false;
    }
    // The file takes the rights the earlier one had; a new one those a
    // program's new files usually get.
    const QFileInfo frueher(ziel);
    QFile::setPermissions(zwischen,
                          frueher.exists()
                              ? frueher.permissions()
                              : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    std::error_code fehler;
    std::filesystem::rename(Pfad(zwischen), Pfad(ziel), fehler);
    if (fehler) {
        grund_ = QStringLiteral("%1 could not be replaced: %2").arg(name_, QString::fromLocal8Bit(fehler.message()));
        Verwerfen();
        return false;
    }
    zwischen_.clear();
    Verwerfen();
    return true;
}

void TDruckseite::Abbrechen()
{
    if (offen_) {
        drucker_.abort();
        maler_.end();
        offen_ = false;
    }
    Verwerfen();
}

void TDruckseite::Verwerfen()
{
    if (!zwischen_.isEmpty()) {
        QFile::remove(zwischen_);
        zwischen_.clear();
    }
    if (!name_.isEmpty()) {
        drucker_.setOutputFileName(name_);
        name_.clear();
    }
    ziel_.clear();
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
        bericht.Grund = seite_.Grund();
        return false;
    }
    L_ = schriftgroesse * 4;
    return true;
}

void TTabellendruck::Abschliessen(Druckbericht& bericht)
{
    bericht.Seiten = seite_.Seitennummer();
    if (!seite_.Beenden()) {
        bericht.Ergebnis = Druckergebnis::Fehler;
        bericht.Grund = seite_.Grund();
    }
}
