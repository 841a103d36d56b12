#pragma once
// Counts of the subsidiary-database file: 0 or less means none; a count the
// rest of the stream cannot hold is damage, refused before anything is allocated.

#include "platform/binstream.h"

#include <cstdint>

inline std::int32_t GespeicherteAnzahl(BinReader& in, std::size_t minBytesJeSatz)
{
    const std::int32_t n = in.i32();
    if (n <= 0)
        return 0;
    if (std::size_t(n) > in.remaining() / minBytesJeSatz)
        throw EReadError(QStringLiteral("Invalid record count"));
    return n;
}
