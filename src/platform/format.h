#pragma once
// The program's own format strings ("%s %.2n", "%.2n mm", "%d of %d" ...).
// Never hand them to printf: there %n writes to memory. Supported:
//   %[-][width][.prec]type  with type s (text), d (integer), n (number with
//   thousands separators, 2 decimals unless prec), f (fixed, 2 decimals unless
//   prec), x (hex), and %% for a percent sign.
// Separators come from the injectable format locale (the system's by default).

#include "platform/ansistring.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <string_view>

struct FormatLocale {
    QChar dezimaltrenner = QLatin1Char('.');
    QChar tausendertrenner = QLatin1Char(',');
    QString waehrungssymbol = QStringLiteral("$");
    int waehrungsposition = 0;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    static FormatLocale system();
};

FormatLocale& formatLocale();
void setFormatLocale(const FormatLocale& l);

class FormatArg {
public:
    enum class Kind { Int, Float, Text };
    FormatArg(int v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Int), i_(v) {}
    FormatArg(double v) : kind_(Kind::Float), f_(v) {}
    FormatArg(const QString& s) : kind_(Kind::Text), s_(s) {}
    FormatArg(const AnsiString& s) : kind_(Kind::Text), s_(s.toQString()) {}
    FormatArg(const char* s) : kind_(Kind::Text), s_(AnsiString(s).toQString()) {}
    Kind kind() const { return kind_; }
    long long asInt() const { return kind_ == Kind::Float ? (long long)f_ : i_; }
    double asFloat() const { return kind_ == Kind::Int ? double(i_) : f_; }
    const QString& asText() const { return s_; }

private:
    Kind kind_;
    long long i_ = 0;
    double f_ = 0;
    QString s_;
};

// Throws EConvertError when an argument is missing or of the wrong kind,
// as the platform's Format does.
QString Format(std::string_view fmt, std::initializer_list<FormatArg> args);
QString Format(std::string_view fmt, std::initializer_list<FormatArg> args, const FormatLocale& locale);
AnsiString FormatAnsi(std::string_view fmt, std::initializer_list<FormatArg> args);

// Number with grouping and the given decimals, e.g. 1,234.50.
QString FormatZahl(double v, int decimals, const FormatLocale& locale);

// The whole number a text starts with: blanks, an optional sign, then decimal
// digits (with hex also "$1F" or "0x1F"); whatever follows is ignored. 0 when
// no digit follows; a value beyond the 32-bit range gives the nearer end.
std::int32_t GanzzahlAmAnfang(std::string_view text, bool hex = false);
