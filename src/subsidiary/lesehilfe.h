#pragma once
// Reading and writing helpers of the subsidiary-database file.

#include "subsidiary/hilfsdb.h"

#include "platform/binstream.h"

#include <cstdint>

// Counts: 0 or less means none; a count the rest of the stream cannot hold is
// damage, refused before anything is allocated.
inline std::int32_t GespeicherteAnzahl(BinReader& in, std::size_t minBytesJeSatz)
{
    const std::int32_t n = in.i32();
    if (n <= 0)
        return 0;
    if (std::size_t(n) > in.remaining() / minBytesJeSatz)
        throw EReadError(QStringLiteral("Invalid record count"));
    return n;
}

// Head of both blocks: magic, version, count of lists.
inline void HilfsDBBlockkopfSchreiben(BinWriter& out, int anzahl)
{
    out.bytes(HilfsDBKennung);
    out.i32(HilfsDBVersion);
    out.i32(anzahl);
}

// The count of lists; another magic raises Fehler, a stream too short for it a read error.
template <class Fehler>
std::int32_t HilfsDBBlockkopfLesen(BinReader& in, std::size_t minBytesJeListe)
{
    if (in.bytes(HilfsDBKennung.size()) != HilfsDBKennung)  // a shorter stream is a read error
        throw Fehler(QString::fromLatin1(TxtKeineHilfsDBDatei));
    in.i32();  // version: read, not acted upon
    return GespeicherteAnzahl(in, minBytesJeListe);
}
