#pragma once
// Widget-free parts of the item commands: the two item orders, numbering,
// finding the next item of a view, price texts and the currency conversion.

#include "model/dokument.h"
#include "platform/ansistring.h"

#include <cstdint>
#include <functional>

// The item becomes the head of the storage order; the old head follows it in
// both orders. The display head stays: the next sort places the item.
void ArtikelVoranstellen(Dokument& dok, ArtikelHandle a);

// Takes the item out of both orders and clears its four links. When it was a
// head, its successor becomes that head, so no head ever names an item that
// is about to be freed.
void ArtikelAushaengen(Dokument& dok, ArtikelHandle a);

// The number of a new item: one above the highest, held at the largest
// number instead of overflowing.
std::int32_t NaechsteInventarnummer(std::int32_t hoechste);

// From start on (start included), the first item along the display order
// (or backwards) that passt accepts; nullptr when there is none.
ArtikelHandle NaechsterPassender(ArtikelHandle start, bool vorwaerts, const std::function<bool(const TDaten&)>& passt);

// A typed price: apostrophes are separators like points and commas, then
// the last separator is the decimal point. False (wert unchanged) when the
// text is no finite decimal number.
bool PreistextLesen(const AnsiString& text, double& wert);

// A price in the new currency: value x new rate / old rate, kept to two
// decimals (halves to even).
double PreisUmrechnen(double wert, double kursNeu, double kursAlt);
// Only finite positive rates convert.
bool KurseGueltig(double kursNeu, double kursAlt);
// Converts the three prices of every item in storage order; schritt runs once
// per item. False, and nothing changed, when the rates are not valid.
bool PreiseUmrechnen(ArtikelHandle kopf, double kursNeu, double kursAlt, const std::function<void()>& schritt = {});
