/*
 * Turns the checked boxes into a column layout. The box table is filled at compile time from the
 * field table, and a box's index there is also its index in angehakt.
 */
#include "mainwindow/core/feldwahl.h"

#include "model/feldtabelle.h"

namespace {
constexpr std::array<Feldwahlbox, AnzahlWahlboxen> kBoxen = [] {
    std::array<Feldwahlbox, AnzahlWahlboxen> boxen{};
    for (std::size_t i = 0; i < boxen.size(); ++i) {
        const FeldInfo& f = *feldtabelle::Wahlboxen[i];
        boxen[i] = {f.code, f.wahltext, f.wahlname};
    }
    return boxen;
}();
}  // namespace

const std::array<Feldwahlbox, AnzahlWahlboxen>& Feldwahlboxen()
{
    return kBoxen;
}

TZellen FeldwahlLayout(const TZellen& alt, const std::array<bool, AnzahlWahlboxen>& angehakt)
{
    // A box is struck off once its column is placed: a code that stands twice in alt keeps its
    // first place only, and the last loop appends just what is left.
    std::array<bool, AnzahlWahlboxen> offen = angehakt;
    TZellen neu;
    for (const TZelle& z : alt) {
        for (std::size_t i = 0; i < kBoxen.size(); ++i) {
            if (offen[i] && kBoxen[i].feldcode == z.Feldcode) {
                // Only the width is carried over; the alignment is derived again from the code.
                neu.push_back({z.Feldcode, z.Breite, SpaltenAusrichtung(z.Feldcode)});
                offen[i] = false;
            }
        }
    }
    for (std::size_t i = 0; i < kBoxen.size(); ++i)
        if (offen[i])
            neu.push_back({kBoxen[i].feldcode, 100, SpaltenAusrichtung(kBoxen[i].feldcode)});
    return neu;
}
