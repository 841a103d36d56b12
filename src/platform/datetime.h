#pragma once
// Dates are doubles counting days from 30 December 1899; the fraction is the
// time of day. FehlendesDatum marks a missing date in the files.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <string_view>

using TDateTime = double;
inline constexpr TDateTime FehlendesDatum = -999999999.0;

TDateTime DateToDays(const QDate& d);
TDateTime DateTimeToDays(const QDateTime& dt);
QDate DaysToDate(TDateTime v);          // invalid QDate for values out of range
QTime DaysToTime(TDateTime v);          // the time of day of the fraction
QDateTime DaysToDateTime(TDateTime v);  // in local time: invalid where the zone skips it
TDateTime Heute();                      // today at 0:00
TDateTime Jetzt();                      // now
inline bool IstFehlendesDatum(TDateTime v)
{
    return v == FehlendesDatum;
}

// The program's date patterns: d dd m mm yyyy yy h hh n nn s ss; "m"/"mm"
// right after an hour means minutes, letters in either case; "/" writes the
// current date separator and ":" the time separator; text in quotes is literal.
struct DatumsEinstellung {
    QString kurzesDatumsformat = QStringLiteral("mm/dd/yyyy");
    QChar datumstrenner = QLatin1Char('/');
    QChar zeittrenner = QLatin1Char(':');
};
DatumsEinstellung& Datumseinstellung();

QString FormatDateTime(std::string_view pattern, TDateTime value);
// The same for a day and a time of day.
QString FormatDateTime(std::string_view pattern, const QDate& d, const QTime& t);
// Reads a date typed in the order of the short date pattern; two-digit years
// fall in the 50 years around the current one. False when it is no date.
bool TryStrToDate(const QString& text, TDateTime& out);
bool TryStrToDate(const QString& text, std::string_view pattern, QChar separator, TDateTime& out);
