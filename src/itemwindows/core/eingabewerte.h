#pragma once
// Typed values of the entry window: the conversions between an item's numbers
// and dates and the texts of its edits. No widgets: the window calls these
// and shows the warnings they report.

#include "platform/ansistring.h"
#include "platform/datetime.h"
#include "platform/format.h"

#include <QString>
#include <cstdint>
#include <string_view>

// Whole number as the platform's conversion reads it: leading blanks, an
// optional sign, decimal digits or hex digits after "$" or "0x". A text that
// is no number gives the value of its leading digits, 0 when it has none.
std::int32_t GanzzahlWert(std::string_view text);
// Decimal number with "." as the point and an optional exponent; leading
// blanks skipped. A text that is no number gives the value of its longest
// leading number (so "12 mm" gives 12), 0 when it has none.
double DezimalWert(std::string_view text);

// The readers below take the edit's own text: a locale may group digits with
// a character that has no Windows-1252 byte (U+202F in French). Where the
// locale groups with a blank or an apostrophe, every blank (U+0020, U+00A0,
// U+2009, U+202F) or apostrophe (U+0027, U+2019) counts as its separator,
// whichever of them the user typed.

// Money typed in an edit: apostrophes and the locale's two separators become
// ".", then only the last "." stays. 1.234,56 / 1,234.56 / 1'234.56 all give 1234.56.
double GeldLesen(const QString& text, const FormatLocale& locale);
// Length, width, height: trimmed; apostrophes, blanks and the locale's
// thousands separator become "."; only the last "." or "," stays as the point.
double LaengeLesen(const QString& text, const FormatLocale& locale);
// Weight: trimmed; only the last "." or "," stays as the point. A thousands
// separator of the locale that is neither (a blank, an apostrophe) is dropped
// first, so a weight the window showed reads back to the same value.
double GewichtLesen(const QString& text, const FormatLocale& locale);

// The locale's grouping characters (as above) turned into apostrophes, which
// the quick price change reads as grouping: its edit shows the price with
// the locale's grouping.
QString GruppierungAlsApostroph(const QString& text, const FormatLocale& locale);

// Money, lengths and weight are shown with two decimals and the locale's
// separators when above 0; otherwise the edit stays empty.
QString BetragZeigen(double wert, const FormatLocale& locale);
// A date in the short date pattern; the missing date shows "?".
QString DatumZeigen(TDateTime wert);
// A typed date: a text the platform's conversion reads, else the missing date.
TDateTime DatumLesen(const QString& text);

// The picture dialog's filter in Qt's notation: "All pictures" with every
// suffix the program reads (its own PCX, bitmap and JPEG readers and Qt's
// image readers), then each format on its own, then "All files". The two
// captions come from the entry window's section of the language file.
QString Bilddateifilter(const QString& alleBilder, const QString& alleDateien);
QString BilddateifilterAusSprachdatei();

// Leaving the quantity field: a text that begins with "+" or "-" is added to
// the quantity the field held when it was entered.
struct Mengenschritt {
    bool relativ = false;   // the text began with a sign
    std::int32_t wert = 0;  // the quantity the field shows afterwards
    bool warnung = false;   // the sum was below 0: the old quantity stays
};
Mengenschritt RelativeMenge(const AnsiString& text, std::int32_t vorher);

// Leaving a price field: every "-" becomes "0". On the edit's own text, so
// a grouping character without a Windows-1252 byte stays as it is.
QString PreisBereinigen(const QString& text);

// Repair of a typed date (see DatumNormieren in the window): a text that is a
// date in the pattern is only written in it; otherwise single-digit day and
// month get a leading 0, separators are put in where the pattern (with day
// and month of two digits) has them, and the result is written in the
// pattern. A text that still is no date gives "?", with a warning unless the
// text held no digit at all.
struct Datumsreparatur {
    QString text;
    bool warnung = false;
};
Datumsreparatur DatumNormieren(const QString& text, const QString& datumsformat);

inline constexpr const char* TxtFehlendesDatum = "?";
// Empty date in a filter: no criterion (the missing date itself is one).
inline constexpr TDateTime FilterLeeresDatum = -999999998.0;
