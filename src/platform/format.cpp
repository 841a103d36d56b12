/*
 * Builds text from the program's format strings and numbers, and reads a leading whole number out
 * of text. Format walks the pattern once, takes one argument per specifier in order and pads each
 * piece before appending it. Number output starts from Qt's plain notation with a point, and
 * separators from a FormatLocale are put in last. Overloads without a locale use the shared one,
 * which starts with the system's settings and can be replaced through setFormatLocale.
 */
#include "platform/format.h"
#include "platform/exceptions.h"

#include <QLocale>
#include <algorithm>
#include <climits>
#include <cmath>

FormatLocale FormatLocale::system()
{
    const QLocale sys = QLocale::system();
    FormatLocale l;
    l.dezimaltrenner = sys.decimalPoint().isEmpty() ? QLatin1Char('.') : sys.decimalPoint().at(0);
    l.tausendertrenner = sys.groupSeparator().isEmpty() ? QChar() : sys.groupSeparator().at(0);
    l.waehrungssymbol = sys.currencySymbol(QLocale::CurrencySymbol);
    // Position from where the system puts the symbol in a formatted amount.
    const QString probe = sys.toCurrencyString(1.0);
    // "$1.00" has the symbol at 0 with a digit after it, giving position 0; "1,00 €" has a blank
    // before the symbol, giving 3. If the symbol does not occur in the sample, the default
    // position stays.
    const qsizetype at = probe.indexOf(l.waehrungssymbol);
    if (at >= 0 && !l.waehrungssymbol.isEmpty()) {
        const bool before = at == 0;
        const bool space = before ? probe.mid(l.waehrungssymbol.size(), 1).trimmed().isEmpty()
                                  : at > 0 && probe.mid(at - 1, 1).trimmed().isEmpty();
        l.waehrungsposition = before ? (space ? 2 : 0) : (space ? 3 : 1);
    }
    return l;
}

FormatLocale& formatLocale()
{
    // The system is asked on first use only; later changes come through the returned reference.
    static FormatLocale l = FormatLocale::system();
    return l;
}

void setFormatLocale(const FormatLocale& l)
{
    formatLocale() = l;
}

namespace {
// Expects text that still has "." as decimal point, so it must run before the locale's separator
// is put in.
bool nurNullen(const QString& zahl)
{
    for (QChar c : zahl)
        if (c != QLatin1Char('0') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    return true;
}
}

// The sign is set aside while grouping, so it never counts as a digit. -1234.5 with 2 decimals
// becomes "1234.50", then "1,234" and finally "-1,234.50".
QString FormatZahl(double v, int decimals, const FormatLocale& locale)
{
    // Infinity and NaN have no fraction; further down they would get a dangling decimal separator.
    if (!std::isfinite(v))
        return QString::number(v);
    QString digits = QString::number(std::fabs(v), 'f', decimals);
    QString intPart = digits, frac;
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        intPart = digits.left(dot);
        frac = digits.mid(dot + 1);
    }
    QString grouped;
    const qsizetype n = intPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        grouped += intPart[i];
        // Digits still to come: a separator follows when that is a multiple of three but not zero.
        // A null separator turns grouping off.
        const qsizetype left = n - 1 - i;
        if (left > 0 && left % 3 == 0 && !locale.tausendertrenner.isNull())
            grouped += locale.tausendertrenner;
    }
    // "-0.00" reads as a fault; the platform drops the sign when all digits are 0.
    const bool negative = v < 0 && !nurNullen(digits);
    QString out = negative ? QStringLiteral("-") + grouped : grouped;
    if (decimals > 0)
        out += locale.dezimaltrenner + frac;
    return out;
}

namespace {
// Like FormatZahl without grouping: -0.004 with 2 decimals gives "0.00".
QString fixed(double v, int decimals, const FormatLocale& locale)
{
    QString s = QString::number(v, 'f', decimals);
    if (s.startsWith(QLatin1Char('-')) && nurNullen(s))
        s.remove(0, 1);
    s.replace(QLatin1Char('.'), locale.dezimaltrenner);
    return s;
}
}

// Arguments beyond the last specifier are ignored; a missing one or a wrong kind throws.
QString Format(std::string_view fmt, std::initializer_list<FormatArg> args, const FormatLocale& locale)
{
    auto bad = [&] {
        return EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument")
                                 .arg(QString::fromLatin1(fmt.data(), qsizetype(fmt.size()))));
    };
    QString out;
    const FormatArg* next = args.begin();
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        const char c = fmt[i];
        if (c != '%') {
            // Bytes map one to one to characters. Without the unsigned cast, a byte from 0x80 up
            // could turn negative and widen to a wrong character.
            out += QChar(char16_t(static_cast<unsigned char>(c)));
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool leftAlign = false;
        if (j < fmt.size() && fmt[j] == '-') {
            leftAlign = true;
            ++j;
        }
        // -1 means not given, which differs from a precision of 0: "%.0n" shows no decimals, "%n"
        // shows two.
        int width = -1, prec = -1;
        while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9')
            width = (width < 0 ? 0 : width * 10) + (fmt[j++] - '0');
        if (j < fmt.size() && fmt[j] == '.') {
            ++j;
            prec = 0;
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9')
                prec = prec * 10 + (fmt[j++] - '0');
        }
        if (j >= fmt.size())
            throw bad();
        // Setting this bit folds upper case to lower, so "%D" works like "%d".
        const char type = char(fmt[j] | 0x20);
        if (next == args.end())
            throw bad();
        const FormatArg& a = *next++;
        QString piece;
        switch (type) {
        case 's':
            if (a.kind() != FormatArg::Kind::Text)
                throw bad();
            // For text the precision is a maximum length: "%.3s" cuts "Format" to "For".
            piece = prec >= 0 ? a.asText().left(prec) : a.asText();
            break;
        case 'd':
        case 'u':
            if (a.kind() != FormatArg::Kind::Int)
                throw bad();
            piece = QString::number(a.asInt());
            if (prec > 0) {
                // Zeros go between sign and digits: -5 under "%.3d" gives "-005".
                const bool neg = piece.startsWith(QLatin1Char('-'));
                QString digits = neg ? piece.mid(1) : piece;
                digits = digits.rightJustified(prec, QLatin1Char('0'));
                piece = neg ? QStringLiteral("-") + digits : digits;
            }
            break;
        case 'x':
            if (a.kind() != FormatArg::Kind::Int)
                throw bad();
            // A negative value shows as its 64-bit pattern, so -1 gives sixteen F.
            piece = QString::number(static_cast<unsigned long long>(a.asInt()), 16).toUpper();
            if (prec > 0)
                piece = piece.rightJustified(prec, QLatin1Char('0'));
            break;
        case 'n':
        case 'f':
            // Whole numbers are accepted here too, whereas "%d" refuses a floating-point argument.
            if (a.kind() == FormatArg::Kind::Text)
                throw bad();
            piece = type == 'n' ? FormatZahl(a.asFloat(), prec < 0 ? 2 : prec, locale)
                                : fixed(a.asFloat(), prec < 0 ? 2 : prec, locale);
            break;
        default: throw bad();
        }
        // The width only pads; a longer piece is not cut.
        if (width > 0 && piece.size() < width)
            piece = leftAlign ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
        // j stands on the type letter, and the loop's increment steps past it.
        i = j;
    }
    return out;
}

QString Format(std::string_view fmt, std::initializer_list<FormatArg> args)
{
    return Format(fmt, args, formatLocale());
}

AnsiString FormatAnsi(std::string_view fmt, std::initializer_list<FormatArg> args)
{
    return AnsiString::fromQString(Format(fmt, args));
}

// "-12 mm" gives -12 and "3000000000" gives 2147483647.
std::int32_t GanzzahlAmAnfang(std::string_view t, bool hex)
{
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    bool negativ = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negativ = t[i++] == '-';
    int basis = 10;
    // The prefix counts only when hex is set; otherwise "0x1F" stops at the x and gives 0.
    if (hex && i < t.size() && (t[i] == '$' || (t[i] == '0' && i + 1 < t.size() && (t[i + 1] | 0x20) == 'x'))) {
        i += t[i] == '$' ? 1 : 2;
        basis = 16;
    }
    // Past 2^40 every further digit only confirms the overflow.
    std::int64_t v = 0;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        int ziffer;
        if (c >= '0' && c <= '9')
            ziffer = c - '0';
        else if (basis == 16 && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            ziffer = (c | 0x20) - 'a' + 10;
        else
            break;
        // v stays below 2^44 even in base 16, so it cannot overflow; later digits are consumed
        // without effect.
        if (v < (std::int64_t(1) << 40))
            v = v * basis + ziffer;
    }
    if (negativ)
        v = -v;
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
