#pragma once
// A block of the subsidiary-database file: magic, version, count, then the
// lists. Block A holds the address lists, block B the value lists.

#include "platform/besitzliste.h"
#include "platform/binstream.h"
#include "platform/exceptions.h"

#include <cstdint>
#include <string_view>
#include <utility>

inline constexpr const char* TxtKeineHilfsDBDatei = "Error while reading: No subsidiary database file";

// Both blocks of the file start with this magic and version.
inline constexpr std::string_view HilfsDBKennung = "HDB";
inline constexpr std::int32_t HilfsDBVersion = 320;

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

// The lists of one block. L: a list class with Kopie(), Schreiben() and
// CreateAusStrom(); Fehler: the error class of a wrong index or magic;
// minBytesJeListe: what the smallest stored list takes.
template <class L, class Fehler, std::size_t minBytesJeListe>
class THilfsDBBlock : private TBesitzliste<L, Fehler> {
    using Basis = TBesitzliste<L, Fehler>;

public:
    using Basis::Anzahl;
    using Basis::Hinzufuegen;
    using Basis::Leeren;
    L& Liste(int index) const { return Basis::Eintrag(index); }
    template <class... Args>
    L& NeueListe(Args&&... args)
    {
        return Basis::Neu(std::forward<Args>(args)...);
    }
    // Builds the whole copy before it replaces the lists.
    void Zuweisen(const THilfsDBBlock& other)
    {
        Basis::KopieUebernehmen(other, [](const L& l) { return l.Kopie(); });
    }
    void Tauschen(THilfsDBBlock& other) noexcept { Basis::Austauschen(other); }

    void Schreiben(BinWriter& out) const
    {
        out.bytes(HilfsDBKennung);
        out.i32(HilfsDBVersion);
        out.i32(Anzahl());
        Basis::AlleSchreiben(out);
    }
    // Replaces the lists only when the whole block was read; else throws and
    // leaves them as they were.
    void Lesen(BinReader& in)
    {
        if (in.bytes(HilfsDBKennung.size()) != HilfsDBKennung)  // a shorter stream is a read error
            throw Fehler(QString::fromLatin1(TxtKeineHilfsDBDatei));
        in.i32();  // version: read, not acted upon
        Basis::AusStromErsetzen(in, GespeicherteAnzahl(in, minBytesJeListe));
    }
};
