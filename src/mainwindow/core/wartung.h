#pragma once
// The day count of the maintenance dialog and filter. No widgets here.

#include "platform/datetime.h"

#include <QString>
#include <cstdint>

// Earliest limit date the dialog offers: a huge day count stops here.
QDate Wartungsmindestdatum();

// The integer at the start of the text as the platform's conversion reads it
// (blanks, a sign, digits; 0 without digits); saturates instead of overflowing.
std::int64_t LeitendeZahl(const QString& text);

// Days back from today for the text of the day-count edit: the leading
// integer without its sign, at most back to Wartungsmindestdatum.
std::int64_t Wartungstage(const QString& text, TDateTime heute);

// The count the edit shows after a click in the calendar: digits only, so
// that reading it back gives the same number.
QString Wartungstagetext(std::int64_t tage);
