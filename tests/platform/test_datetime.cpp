/*
 * Checks dates kept as a double, whole days counted from 30 December 1899 with the time of day as
 * fraction, and their formatting and parsing by pattern. Two of the tests change state shared by
 * the whole process, the date settings and the TZ variable, and put it back at the end so that
 * later tests do not depend on them.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(DateTime, DayCountFromTheEpoch)
{
    EXPECT_EQ(DateToDays(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(DateToDays(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(DateToDays(QDate(2000, 1, 1)), 36526.0);
    // The fraction is dropped for the date and gives the time: 0.75 of 24 hours is 18:00.
    EXPECT_EQ(DaysToDate(36526.75), QDate(2000, 1, 1));
    EXPECT_EQ(DaysToDateTime(36526.75).time(), QTime(18, 0));
    EXPECT_FALSE(DaysToDate(FehlendesDatum).isValid());
    // A count far beyond the calendar must give an invalid date, as the missing date does.
    EXPECT_FALSE(DaysToDate(1e300).isValid());
    EXPECT_EQ(Heute(), DateToDays(QDate::currentDate()));
}

TEST(DateTime, PatternsOfTheProgram)
{
    // A copy, not a reference: the loop below writes through the accessor into the shared
    // settings.
    DatumsEinstellung saved = Datumseinstellung();
    const double v = DateTimeToDays(QDateTime(QDate(2024, 3, 7), QTime(9, 5)));
    struct {
        const char* pattern;
        QChar sep;
        const char* expected;
    } cases[] = {
        {"mm/dd/yyyy", QLatin1Char('/'), "03/07/2024"}, {"dd.mm.yyyy", QLatin1Char('.'), "07.03.2024"},
        {"yyyy-mm-dd", QLatin1Char('-'), "2024-03-07"}, {"mm/dd/yyyy hh:MM", QLatin1Char('/'), "03/07/2024 09:05"},
        {"dd/mm/yyyy", QLatin1Char('-'), "07-03-2024"},  // "/" writes the separator in force
        {"d.m.yy", QLatin1Char('.'), "7.3.24"},         {"hh:nn", QLatin1Char('/'), "09:05"},
    };
    // Letters depend on their place: in "mm/dd/yyyy hh:MM" the first pair is the month, 03, and
    // the pair after the hours is the minutes, 05. Single letters drop the leading zero.
    for (const auto& c : cases) {
        Datumseinstellung().datumstrenner = c.sep;
        EXPECT_EQ(FormatDateTime(c.pattern, v), QString::fromLatin1(c.expected)) << c.pattern;
    }
    Datumseinstellung() = saved;
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy", FehlendesDatum), QString());
}

// Zones that moved their clocks at midnight skip 0:00 of that day; the day
// and its times are still shown as stored, not lost.
TEST(DateTime, ADayWhoseMidnightTheZoneSkipsIsShown)
{
    const QByteArray vorher = qgetenv("TZ");
    // qgetenv returns an empty array for an unset variable as well as an empty one, so this flag
    // decides between restoring and removing it.
    const bool hatte = qEnvironmentVariableIsSet("TZ");
    struct {
        const char* zone;
        QDate tag;
    } faelle[] = {
        {"America/Sao_Paulo", QDate(2018, 11, 4)},
        {"Pacific/Apia", QDate(2011, 12, 30)},  // a whole day left out
        {"Europe/Berlin", QDate(2019, 3, 31)},
    };
    for (const auto& f : faelle) {
        qputenv("TZ", f.zone);
        // Makes the C library take up the changed TZ.
        tzset();
        const TDateTime tag = DateToDays(f.tag);
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd", tag), f.tag.toString(Qt::ISODate)) << f.zone;
        // A quarter day is 06:00 by the count alone, even on a day the zone left out.
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", tag + 0.25),
                  f.tag.toString(Qt::ISODate) + QStringLiteral(" 06:00"))
            << f.zone;
    }
    if (hatte)
        qputenv("TZ", vorher);
    else
        qunsetenv("TZ");
    tzset();
}

TEST(DateTime, ReadsDatesInThePatternsOrder)
{
    struct {
        const char* text;
        const char* pattern;
        char sep;
        bool ok;
        // Compared only where ok is true.
        QDate expected;
    } cases[] = {
        {"03/07/2024", "mm/dd/yyyy", '/', true, QDate(2024, 3, 7)},
        {"07.03.2024", "dd.mm.yyyy", '.', true, QDate(2024, 3, 7)},
        {"2024-03-07", "yyyy-mm-dd", '-', true, QDate(2024, 3, 7)},
        {"7.3.24", "dd.mm.yyyy", '.', true, QDate(2024, 3, 7)},
        {"31.02.2024", "dd.mm.yyyy", '.', false, {}},
        {"abc", "dd.mm.yyyy", '.', false, {}},
        {"", "dd.mm.yyyy", '.', false, {}},
        {"1.2.3.4", "dd.mm.yyyy", '.', false, {}},
    };
    // A two-digit year 24 is read as 2024; 31 February is refused rather than carried into March,
    // and so is a fourth field.
    for (const auto& c : cases) {
        double v = -1;
        EXPECT_EQ(TryStrToDate(QString::fromLatin1(c.text), c.pattern, QLatin1Char(c.sep), v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(DaysToDate(v), c.expected) << c.text;
        }
    }
}
