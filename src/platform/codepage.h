#pragma once
// Windows-1252 <-> Unicode with our own table (Qt cannot decode it by name).
// Decoding is lossless: the five unassigned bytes map to the C1 controls of the
// same value, as the platform's own conversion does, so they round-trip.

#include <QString>
#include <string_view>

class AnsiString;

QString cp1252ToQString(std::string_view bytes);
// A character that Windows-1252 cannot hold becomes '?'.
AnsiString qStringToCp1252(const QString& text);
// One character; returns '?' when it has no byte.
char unicodeToCp1252(char32_t c) noexcept;
char32_t cp1252ToUnicode(unsigned char b) noexcept;
