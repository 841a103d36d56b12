#include "platform/ui/aussentext.h"

#include <QApplication>
#include <algorithm>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace {
constexpr QChar Auslassung(0x2026);
// Lines of a tooltip; a text longer than the tooltip's limit ends with "…".
constexpr qsizetype Tooltipzeile = 120;
constexpr qsizetype Tooltiplaenge = 20000;

QString ZeileKuerzen(const QString& zeile, const QFontMetrics& fm, int breite)
{
    // No character is narrower than a pixel, so more than breite characters
    // never fit; cutting first keeps a megabyte-long line from being measured.
    const qsizetype hoechstens = qsizetype(std::max(breite, 1)) + 1;
    const bool vorgekuerzt = zeile.size() > hoechstens;
    const QString teil = vorgekuerzt ? zeile.left(hoechstens) : zeile;
    QString r = fm.elidedText(teil, Qt::ElideRight, breite);
    if (vorgekuerzt && !r.endsWith(Auslassung))
        r = fm.elidedText(teil.left(teil.size() - 1) + Auslassung, Qt::ElideRight, breite);
    return r;
}
}

int AussentextBreite(const QWidget* w)
{
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const int bildschirm = s ? s->availableGeometry().width() : 800;
    // room for the frame, the margins and an icon beside the text
    return std::max(100, bildschirm - 160);
}

QString AussentextKuerzen(const QString& text, const QFontMetrics& fm, int breite)
{
    QStringList zeilen = text.split(QLatin1Char('\n'));
    for (QString& z : zeilen)
        if (z.size() > 0 && (z.size() > breite || fm.horizontalAdvance(z) > breite))
            z = ZeileKuerzen(z, fm, breite);
    return zeilen.join(QLatin1Char('\n'));
}

QString AussentextTooltip(const QString& text)
{
    const bool zuLang = text.size() > Tooltiplaenge;
    const QString t = zuLang ? text.left(Tooltiplaenge) : text;
    QString r;
    r.reserve(t.size() + t.size() / Tooltipzeile + 2);
    qsizetype spalte = 0;
    for (QChar c : t) {
        if (c == QLatin1Char('\n')) {
            spalte = 0;
        } else if (spalte == Tooltipzeile) {
            r += QLatin1Char('\n');
            spalte = 0;
        }
        r += c;
        ++spalte;
    }
    if (zuLang)
        r += Auslassung;
    return r;
}

void AussentextSetzen(QLabel* label, const QString& text)
{
    const QString kurz = AussentextKuerzen(text, label->fontMetrics(), AussentextBreite(label->window()));
    label->setText(kurz);
    label->setToolTip(kurz == text ? QString() : AussentextTooltip(text));
}
