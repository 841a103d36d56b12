/*
 * Builds the bytes of old data and notes files in memory for each known signature. AltDatei writes
 * the header and two item records through AltArtikel, whose format number decides which fields are
 * present; AltNotizen writes the matching notes.
 */
#pragma once
// Hand-made legacy data and notes files, spelled out from the format
// description (the window-level and the core tests share them).

#include "storagetest.h"

#include <QByteArray>
#include <initializer_list>
#include <string_view>

inline Bytes& Real(Bytes& b, std::initializer_list<unsigned> sechs)
{
    for (unsigned v : sechs)
        b.u8(v);
    return b;
}

// One legacy item record, spelled out from the format description.
inline void AltArtikel(Bytes& b, int format, std::int32_t kat, const char* kaufdatumText, double kaufdatum)
{
    b.i32(kat).raw("Mk").s("4711");
    if (format == 150)
        b.s("A").s("b").u8(0x55);
    b.u8(0x66).s("E 94").u8(1).i32(3).s("DB").s("Krokodil");
    // Exponent first, fraction last: 0x84 - 0x81 gives 2^3, and 1 + 0x48/128 is 1.5625, together
    // 12.5.
    Real(b, {0x84, 0, 0, 0, 0, 0x48});  // 12.5
    Real(b, {0x81, 0, 0, 0, 0, 0x00});  // 1.0
    if (format > 121)
        b.f64(kaufdatum);
    else
        b.s(kaufdatumText);
    Real(b, {0x88, 0, 0, 0, 0, 0x39});  // 185.0
    b.s("IB").s("ErsIB").s("SB").s("ErsSB").s("Schleifer").s("Kupplung").s("Kohle").s("Haft");
    b.s("Vierzehn").s("III");
    if (format >= 120)
        b.s("bild.bmp");
    if (format >= 121)
        b.s("Decoder").s("03");
    if (format == 150)
        b.u8(0).s("1990").s("1995").f64(36000.0).s("weg").s("Z1").f64(750.0).s("E 94").s("T").s("Zug 1");
}

struct Signatur {
    const char* kennung;
    int format;
};
inline const Signatur kSignaturen[] = {
    {"SWZB-V1.50", 150}, {"SW98-V1.21", 121}, {"SW98-V1.20", 120}, {"SW98-V1.10", 110}, {"SWPRO-V100", 110},
};

// Two records are written whatever anzahlImKopf says, so a test can announce a false count.
inline QByteArray AltDatei(const Signatur& s, int anzahlImKopf = 2)
{
    Bytes b;
    b.raw(s.kennung);
    // Both 110 signatures share a format number, so the text decides whether a currency follows.
    if (std::string_view(s.kennung) != "SWPRO-V100")
        b.u8(2).raw("DMx");
    b.i32(anzahlImKopf);
    AltArtikel(b, s.format, 8, "12/24/1999", 36518.0);
    AltArtikel(b, s.format, 3, "??", 36519.0);
    return b.b;
}

inline QByteArray AltNotizen(const char* kennung, std::int32_t anzahl)
{
    Bytes b;
    // The first note is written even for a count of 0, so anzahl should be at least 1.
    b.raw(kennung).i32(anzahl).s("Notiz 1\r\nmehr");
    for (int i = 1; i < anzahl; ++i)
        b.s("");
    return b.b;
}
