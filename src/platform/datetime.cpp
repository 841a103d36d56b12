/*
 * Converts between Qt dates and day numbers, which count days from 1899-12-30 with the time of day
 * as fraction, and formats and parses them by a pattern. Before that day the fraction is
 * subtracted, so the way back truncates toward zero and takes the fraction's absolute value; both
 * directions must keep to this. Formatting and the short parsing call share the settings of
 * Datumseinstellung(), and parsing takes the current year from the day that Heute() caches per
 * thread.
 */
#include "platform/datetime.h"

#include <QTime>
#include <cmath>
#include <ctime>

namespace {
const QDate kEpoch(1899, 12, 30);
// Far outside any real date; keeps QDate arithmetic sane on garbage input.
constexpr double kMaxDays = 2958465.0;  // 9999-12-31
constexpr double kMinDays = -693593.0;  // 0001-01-01
}

TDateTime DateToDays(const QDate& d)
{
    return double(kEpoch.daysTo(d));
}

TDateTime DateTimeToDays(const QDateTime& dt)
{
    const double days = DateToDays(dt.date());
    // 1899-12-29 06:00 is day -1 with fraction 0.25 and becomes -1.25.
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction still counts forward within the day.
    return days >= 0 ? days + frac : days - frac;
}

QDate DaysToDate(TDateTime v)
{
    // Checked before the cast below, because converting NaN or a value too large for qint64 is
    // undefined.
    if (!std::isfinite(v) || v > kMaxDays || v < kMinDays)
        return {};
    // Truncation, not floor: -1.25 belongs to day -1, where floor would give -2.
    return kEpoch.addDays(qint64(std::trunc(v)));
}

QTime DaysToTime(TDateTime v)
{
    if (!std::isfinite(v))
        return {};
    const double frac = std::fabs(v - std::trunc(v));
    int ms = int(std::lround(frac * 86400000.0));
    // Rounding can reach a full day, as with a fraction of 0.999999999999; QTime would be invalid
    // there, so it becomes 23:59:59.999.
    if (ms >= 86400000)
        ms = 86400000 - 1;
    return QTime::fromMSecsSinceStartOfDay(ms);
}

QDateTime DaysToDateTime(TDateTime v)
{
    const QDate d = DaysToDate(v);
    if (!d.isValid())
        return {};
    return QDateTime(d, DaysToTime(v));
}

TDateTime Heute()
{
    // Every new item asks for today's date; asking the time zone each time
    // costs more than building the item. Cache the day until the clock leaves it.
    thread_local std::time_t gueltigAb = 0, gueltigBis = 0;
    thread_local TDateTime heute = 0;
    const std::time_t jetzt = std::time(nullptr);
    if (jetzt < gueltigAb || jetzt >= gueltigBis) {
        // The limits come from the starts of two days rather than from adding 24 hours, since a
        // day with a clock change is shorter or longer.
        const QDate d = QDate::currentDate();
        heute = DateToDays(d);
        gueltigAb = std::time_t(d.startOfDay().toSecsSinceEpoch());
        gueltigBis = std::time_t(d.addDays(1).startOfDay().toSecsSinceEpoch());
        if (jetzt < gueltigAb || jetzt >= gueltigBis)  // clock and zone disagree: don't cache
            gueltigBis = gueltigAb;
    }
    return heute;
}
TDateTime Jetzt()
{
    return DateTimeToDays(QDateTime::currentDateTime());
}

// One object for the whole process, created on first use. A change made through the reference
// affects later formatting and parsing.
DatumsEinstellung& Datumseinstellung()
{
    static DatumsEinstellung e;
    return e;
}

namespace {
char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

// Length of the run of one letter from i on, ignoring case, so "Mm" counts as 2. i must lie inside
// the pattern.
std::size_t runLength(std::string_view p, std::size_t i)
{
    const char c = lower(p[i]);
    std::size_t n = 1;
    while (i + n < p.size() && lower(p[i + n]) == c)
        ++n;
    return n;
}

// Fills up with zeros but never cuts: 7 at width 2 gives "07", 123 stays "123".
QString pad(int v, int width)
{
    return QString::number(v).rightJustified(width, QLatin1Char('0'));
}
}

// A stored day and time are shown as they are: going through the local time
// would lose a day whose midnight the time zone skips (a DST change at 0:00).
QString FormatDateTime(std::string_view p, TDateTime value)
{
    const QDate d = DaysToDate(value);
    if (!d.isValid())
        return {};
    return FormatDateTime(p, d, DaysToTime(value));
}

QString FormatDateTime(std::string_view p, const QDate& d, const QTime& t)
{
    const DatumsEinstellung& e = Datumseinstellung();
    QString out;
    // Decides what 'm' means: in "dd.mm.yyyy hh:mm" the first run is the month, the second follows
    // the hour and is the minute.
    bool afterHour = false;
    for (std::size_t i = 0; i < p.size();) {
        const char c = lower(p[i]);
        if (c == '"' || c == '\'') {
            // Looks for the same kind of quote, so the other kind can stand inside the text.
            // Without a closing quote the rest of the pattern is literal.
            const std::size_t end = p.find(p[i], i + 1);
            const std::size_t stop = end == std::string_view::npos ? p.size() : end;
            out += QString::fromLatin1(p.data() + i + 1, qsizetype(stop - i - 1));
            i = stop == p.size() ? stop : stop + 1;
            continue;
        }
        std::size_t n = (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's') ? runLength(p, i) : 1;
        switch (c) {
        case 'd': out += n >= 2 ? pad(d.day(), 2) : QString::number(d.day()); break;
        case 'y': out += n >= 3 ? pad(d.year(), 4) : pad(d.year() % 100, 2); break;
        case 'm':
            if (afterHour)
                out += n >= 2 ? pad(t.minute(), 2) : QString::number(t.minute());
            else
                out += n >= 2 ? pad(d.month(), 2) : QString::number(d.month());
            break;
        case 'n': out += n >= 2 ? pad(t.minute(), 2) : QString::number(t.minute()); break;
        case 'h': out += n >= 2 ? pad(t.hour(), 2) : QString::number(t.hour()); break;
        case 's': out += n >= 2 ? pad(t.second(), 2) : QString::number(t.second()); break;
        case '/': out += e.datumstrenner; break;
        case ':': out += e.zeittrenner; break;
        default: out += QChar(char16_t(static_cast<unsigned char>(p[i]))); break;
        }
        // Separators and quoted text leave the flag alone, which lets the ':' in "hh:mm" stand
        // between hour and minute.
        if (c == 'h')
            afterHour = true;
        else if (c == 'm' || c == 'd' || c == 'y' || c == 'n' || c == 's')
            afterHour = false;
        i += n;
    }
    return out;
}

bool TryStrToDate(const QString& text, std::string_view pattern, QChar separator, TDateTime& out)
{
    // Order of day, month and year as the pattern gives them.
    char order[3] = {0, 0, 0};
    int k = 0;
    for (std::size_t i = 0; i < pattern.size() && k < 3; ++i) {
        const char c = lower(pattern[i]);
        // A letter counts once, at its first appearance: "dd.mm.yyyy" gives d, m, y.
        if ((c == 'd' || c == 'm' || c == 'y') && (k == 0 || order[k - 1] != c)) {
            bool seen = false;
            for (int j = 0; j < k; ++j)
                seen |= order[j] == c;
            if (!seen)
                order[k++] = c;
        }
    }
    // A pattern that lacks one of the three letters is read as month, day, year.
    if (k != 3) {
        order[0] = 'm';
        order[1] = 'd';
        order[2] = 'y';
    }
    const QStringList parts = text.trimmed().split(separator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int vals[3] = {0, 0, 0};
    bool hasYear = parts.size() == 3;
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const QString s = parts[i].trimmed();
        // Four characters at most, which also keeps the number far from overflow.
        if (s.isEmpty() || s.size() > 4)
            return false;
        vals[i] = s.toInt(&ok);
        if (!ok || vals[i] < 0)
            return false;
    }
    // today's year from the cached day, not a clock and zone query per date
    const int now = DaysToDate(Heute()).year();
    int day = 0, month = 0, year = now;
    int idx = 0;
    for (int i = 0; i < 3; ++i) {
        // Skipped without advancing idx, so the two values still meet day and month in the
        // pattern's order: "24.12" with d, m, y gives day 24 and month 12 of the current year.
        if (order[i] == 'y' && !hasYear)
            continue;
        const int v = vals[idx++];
        if (order[i] == 'd')
            day = v;
        else if (order[i] == 'm')
            month = v;
        else {
            year = v;
            // The length typed decides, not the value: "0030" stays year 30, while "30" gets a
            // century.
            if (parts[idx - 1].trimmed().size() <= 2) {
                // Two digits fall into the hundred years from 50 years ago on. With 2024 the pivot
                // is 1974: 80 becomes 1980, while 30 first gives 1930, lies below the pivot and
                // becomes 2030.
                const int pivot = now - 50;
                year += (pivot / 100) * 100;
                if (year < pivot)
                    year += 100;
            }
        }
    }
    const QDate d(year, month, day);
    // Refuses days such as 31 February; out keeps its old value on each failure.
    if (!d.isValid())
        return false;
    out = DateToDays(d);
    return true;
}

bool TryStrToDate(const QString& text, TDateTime& out)
{
    const DatumsEinstellung& e = Datumseinstellung();
    // Held in a variable because the view passed on points into its bytes.
    const QByteArray p = e.kurzesDatumsformat.toLatin1();
    return TryStrToDate(text, std::string_view(p.constData(), std::size_t(p.size())), e.datumstrenner, out);
}
