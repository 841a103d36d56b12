/*
 * Turns the text of a day-count edit into a number of days back from today, with the sign dropped
 * and the count capped at the distance to the earliest date, and turns such a count back into
 * text.
 */
#include "mainwindow/core/wartung.h"

#include <algorithm>
#include <limits>

QDate Wartungsmindestdatum()
{
    return QDate(1900, 1, 1);
}

std::int64_t LeitendeZahl(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negativ = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negativ = text[i] == QLatin1Char('-');
        ++i;
    }
    constexpr std::int64_t hoechstens = std::numeric_limits<std::int64_t>::max();
    std::int64_t wert = 0;
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        const int ziffer = text[i].unicode() - u'0';
        // Compares before multiplying, as signed overflow is undefined; once at the limit, the
        // value stays there for further digits.
        wert = wert > (hoechstens - ziffer) / 10 ? hoechstens : wert * 10 + ziffer;
    }
    // The magnitude never exceeds the int64 maximum, so negating it here or in Wartungstage cannot
    // overflow.
    return negativ ? -wert : wert;
}

std::int64_t Wartungstage(const QString& text, TDateTime heute)
{
    std::int64_t tage = LeitendeZahl(text);
    if (tage < 0)
        tage = -tage;
    const auto hoechstens = std::int64_t(heute - DateToDays(Wartungsmindestdatum()));
    // With heute before 1900 the distance is negative; the inner max makes it 0.
    return std::min(tage, std::max<std::int64_t>(0, hoechstens));
}

QString Wartungstagetext(std::int64_t tage)
{
    return QString::number(tage);
}
