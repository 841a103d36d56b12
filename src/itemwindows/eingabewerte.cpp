/*
 * Turns typed text into numbers, dates and quantities, and values back into display text.
 * Unreadable input gives a fixed value instead of an error: 0 for numbers, FehlendesDatum for
 * dates. The readers for money, length and weight first settle their separators, then go through
 * ZahlNormieren to DezimalWert, which takes the longest usable start of the text. RelativeMenge
 * builds on GanzzahlWert to apply a signed step to an earlier quantity. DatumNormieren repairs a
 * typed date in four steps and relies on DatumZeigen for the final form.
 */
#include "itemwindows/eingabewerte.h"

#include "model/texte.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {
bool istZiffer(char c) { return c >= '0' && c <= '9'; }
bool istHex(char c) { return istZiffer(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexWert(char c) { return istZiffer(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

std::int32_t begrenzt(long long v)
{
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(v);
}

// The locale's separator as the byte a typed text holds for it, or 0.
char trennerByte(QChar c)
{
    const AnsiString a = AnsiString::fromQString(QString(c));
    return a.size() == 1 && c.unicode() != '?' ? a[0] : '\0';
}
}

// Reads the longest whole number at the start, decimal or hex after $ or 0x, and ignores what
// follows: "12abc" gives 12, "-$10" gives -16, an empty text gives 0.
std::int32_t GanzzahlWert(std::string_view t)
{
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    bool negativ = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negativ = t[i++] == '-';
    long long v = 0;
    const bool hex = i < t.size() && (t[i] == '$' || (t[i] == '0' && i + 1 < t.size() && (t[i + 1] | 0x20) == 'x'));
    if (hex) {
        i += t[i] == '$' ? 1 : 2;
        // Once v has reached 2^40, further digits are skipped over but not added, so a long run
        // can't overflow it. By then v is far beyond 32 bits and begrenzt returns the limit.
        for (; i < t.size() && istHex(t[i]); ++i)
            if (v < (1LL << 40))
                v = v * 16 + hexWert(t[i]);
    } else {
        for (; i < t.size() && istZiffer(t[i]); ++i)
            if (v < (1LL << 40))
                v = v * 10 + (t[i] - '0');
    }
    return begrenzt(negativ ? -v : v);
}

double DezimalWert(std::string_view t)
{
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    std::string zahl;
    std::size_t start = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    // A second point ends the number, so "1.2.3" reads as 1.2.
    bool ziffern = false, punkt = false;
    for (; i < t.size(); ++i) {
        if (istZiffer(t[i]))
            ziffern = true;
        else if (t[i] == '.' && !punkt)
            punkt = true;
        else
            break;
    }
    if (!ziffern)
        return 0.0;
    std::size_t ende = i;
    // An exponent counts only when digits follow it.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        if (j < t.size() && istZiffer(t[j])) {
            while (j < t.size() && istZiffer(t[j]))
                ++j;
            ende = j;
        }
    }
    // The copy gives strtod the closing null that a string_view lacks. A value too large for a
    // double, such as 1e999, comes back infinite and counts as 0.
    zahl.assign(t.substr(start, ende - start));
    const double v = std::strtod(zahl.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0;
}

double GeldLesen(const AnsiString& text, const FormatLocale& locale)
{
    AnsiString s = text;
    ZeichenErsetzen(s, '\'', '.');
    if (const char d = trennerByte(locale.dezimaltrenner))
        ZeichenErsetzen(s, d, '.');
    if (const char t = trennerByte(locale.tausendertrenner))
        ZeichenErsetzen(s, t, '.');
    ZahlNormieren(s);
    return DezimalWert(s.view());
}

double LaengeLesen(const AnsiString& text)
{
    // Trimming comes first because the remaining spaces turn into points: "12 5" becomes "12.5",
    // while a leading space would become a leading point.
    AnsiString s = text.trimmed();
    ZeichenErsetzen(s, '\'', '.');
    ZeichenErsetzen(s, ' ', '.');
    ZahlNormieren(s);
    return DezimalWert(s.view());
}

double GewichtLesen(const AnsiString& text, const FormatLocale& locale)
{
    AnsiString s = text.trimmed();
    const char t = trennerByte(locale.tausendertrenner);
    // A point or comma may just as well be the decimal mark, so it is left to ZahlNormieren.
    // Another separator is dropped, as in 1'250 to 1250.
    if (t && t != '.' && t != ',') {
        std::string ohne;
        for (char c : s.view())
            if (c != t)
                ohne.push_back(c);
        s = AnsiString(ohne);
    }
    ZahlNormieren(s);
    return DezimalWert(s.view());
}

QString BetragZeigen(double wert, const FormatLocale& locale)
{
    return wert > 0 ? FormatZahl(wert, 2, locale) : QString();
}

QString DatumZeigen(TDateTime wert)
{
    if (IstFehlendesDatum(wert))
        return QString::fromLatin1(TxtFehlendesDatum);
    // muster must outlive the call, as the string_view points into its bytes.
    const QByteArray muster = Datumseinstellung().kurzesDatumsformat.toLatin1();
    return FormatDateTime(std::string_view(muster.constData(), std::size_t(muster.size())), wert);
}

TDateTime DatumLesen(const QString& text)
{
    TDateTime d = FehlendesDatum;
    return TryStrToDate(text, d) ? d : FehlendesDatum;
}

// With vorher 5, "+3" gives 8, while "-7" would give -2 and so keeps 5 with warnung set. Text that
// doesn't begin with a sign, even after a space, keeps vorher.
Mengenschritt RelativeMenge(const AnsiString& text, std::int32_t vorher)
{
    Mengenschritt m;
    m.wert = vorher;
    if (text.empty() || (text[0] != '+' && text[0] != '-'))
        return m;
    m.relativ = true;
    const long long q = (long long)vorher + GanzzahlWert(text.view());
    if (q < 0) {
        m.warnung = true;
        m.wert = vorher;
    } else {
        m.wert = begrenzt(q);
    }
    return m;
}

AnsiString PreisBereinigen(const AnsiString& text)
{
    AnsiString s = text;
    // Covers prices written with a dash for the cents: "12,-" becomes "12,0".
    ZeichenErsetzen(s, '-', '0');
    return s;
}

Datumsreparatur DatumNormieren(const QString& text, const QString& datumsformat)
{
    const QString f = datumsformat.toLower();
    QString s = text;
    auto ziffer = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // 1. A single-digit run before a separator gets a leading 0, unless the
    //    pattern has a year there (positions count from 1 as the pattern's).
    int lauf = 0;
    for (int pos = 1; pos <= s.size(); ++pos) {
        const QChar c = s.at(pos - 1);
        if (ziffer(c)) {
            ++lauf;
            continue;
        }
        if (pos != 1) {
            const QChar vorher = pos - 2 < f.size() ? f.at(pos - 2) : QChar();
            if (vorher != QLatin1Char('y') && vorher != QLatin1Char('j') && lauf == 1) {
                // The 0 lands before the separator ahead of the digit, which does no harm as step
                // 2 drops separators: 1.2.2024 becomes 010.2.2024 and then 01022024.
                s.insert(pos <= 2 ? 0 : pos - 3, QLatin1Char('0'));
                ++pos;  // the current character moved one place on
            }
        }
        lauf = 0;
    }
    // 2. Only the digits stay.
    QString z;
    for (QChar c : s)
        if (ziffer(c))
            z += c;
    s = z;
    // 3. The pattern's separators go back in.
    if (s.size() <= datumsformat.size()) {
        // With dd.mm.yyyy, 01022024 gets a point at places 3 and 6 and becomes 01.02.2024. s grows
        // during the loop, so its size is read anew each round.
        for (int pos = 1; pos <= s.size() && pos <= f.size(); ++pos) {
            const QChar fc = f.at(pos - 1);
            if (fc == QLatin1Char('d') || fc == QLatin1Char('m') || fc == QLatin1Char('y') || fc == QLatin1Char('j'))
                continue;
            if (s.at(pos - 1) == fc)
                continue;
            if (ziffer(s.at(pos - 1)))
                s.insert(pos - 1, fc);
            else
                s[pos - 1] = fc;
        }
    }
    // 4. Written in the pattern when it is a date, else "?".
    Datumsreparatur r;
    TDateTime d = 0;
    if (TryStrToDate(s, d)) {
        r.text = DatumZeigen(d);
        return r;
    }
    // Input without any digit is empty by now, so it gets the missing-date text without a warning.
    r.warnung = !s.isEmpty() && s != QLatin1String(TxtFehlendesDatum);
    r.text = QString::fromLatin1(TxtFehlendesDatum);
    return r;
}
