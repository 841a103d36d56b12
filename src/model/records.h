#pragma once
// Record streams of the data file and the private clipboard: columns,
// categories, items and notes, with the string scrambler that hides the texts
// of a password-protected file.

#include "model/daten.h"
#include "model/kategorie.h"
#include "platform/ansistring.h"
#include "platform/binstream.h"

#include <QString>
#include <cstdint>
#include <string_view>

// Key used when a non-empty password sums to 0. Part of the file format:
// never change it.
inline constexpr std::int32_t StandardSchluessel = 0x5A;

// The key of a password (0 for none).
std::int32_t SchluesselBilden(std::string_view passwort);
// Scrambler core: from the last byte to the first, alternating directions.
AnsiString Verschieben(const AnsiString& text, std::int32_t schluessel, bool hoch);
AnsiString Verschluesseln(const AnsiString& text, std::int32_t schluessel);
AnsiString Entschluesseln(const AnsiString& text, std::int32_t schluessel);

// Texts are scrambled with the key the stream carries (BinWriter and
// BinReader::Schluessel).
// Scrambled string: int32 length + scrambled bytes.
void SchreibeText(BinWriter& w, const AnsiString& text);
// A negative length reads as empty and consumes nothing more; a length past
// the end throws EReadError.
AnsiString LiesText(BinReader& r);
// Plain (unscrambled) string of the legacy files, same length rules.
AnsiString LiesKlartext(BinReader& r);

// Every writer and reader takes the format number the record was written
// with (250, 170; the clipboard writes -250 and reads 250).
void Schreiben(const TZelle& zelle, BinWriter& w, int format);
void Lesen(TZelle& zelle, BinReader& r, int format);  // throws EReadError

void Schreiben(const TKategorie& kat, BinWriter& w, int format);
int Lesen(TKategorie& kat, BinReader& r, int format);  // 1; throws EReadError

// bilderverzeichnis: the document's picture folder, which a bare picture name
// of the clipboard variant travels with.
void Schreiben(const TDaten& artikel, BinWriter& w, int format, const QString& bilderverzeichnis = QString());
// Stops at the first failure; members read so far keep their new values.
// Returns false when the record was not read completely.
// With a store, the item's texts go to the reading's shared blocks.
bool Lesen(TDaten& artikel, BinReader& r, int format, AnsiString::Blockvorrat* vorrat = nullptr);
// As LiesText into ziel, a text of up to AnsiString::GemeinsamMax bytes
// placed in the reading's shared blocks.
void LiesTextIn(BinReader& r, AnsiString& ziel, AnsiString::Blockvorrat& vorrat);

void Schreiben(const TText& text, BinWriter& w);
// False (text unchanged) when the record is damaged.
bool Lesen(TText& text, BinReader& r);

// Legacy records (formats 110 to 150): plain strings, 6-byte reals.
bool LesenAlt(TDaten& artikel, BinReader& r, int format);
// Reads as far as it gets; false when the record was cut short.
bool LesenAlt(TText& text, BinReader& r);

// The platform's 6-byte real as a double.
double Real48ZuDouble(const unsigned char bytes[6]);

// Switch words of the category record: for word w (0..6) and bit b (0..15)
// the field switch index, or one of the markers below.
inline constexpr int SchalterFrei = -1;
inline constexpr int SchalterReserve1 = -2;
inline constexpr int SchalterReserve2 = -3;
int KategorieflagSchalter(int wort, int bit);
