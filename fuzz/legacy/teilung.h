#pragma once
// How fuzz_legacy splits its input: the first byte says where, within the
// rest, the data file ends and the notes file begins. The seed writer uses
// the same rule, so its seeds split where they were joined.

#include <cstddef>
#include <cstdint>

inline std::size_t LegacyTeilung(std::size_t rest, std::uint8_t erstesByte)
{
    return rest * erstesByte / 255;
}
