#include "model/kategorie.h"

#include <algorithm>

void StandardSpalten(TZellen& spalten)
{
    spalten = {
        {1, 30, 2}, {3, 63, 1}, {5, 15, 0}, {7, 34, 1}, {12, 272, 0}, {17, 80, 1}, {18, 100, 1},
    };
}

std::int32_t SpaltenAusrichtung(std::int32_t code)
{
    static constexpr std::int32_t zentriert[] = {1, 5, 20, 21, 22, 25, 38, 39, 40, 41, 42, 44};
    static constexpr std::int32_t rechts[] = {2, 3, 6, 7, 17, 18, 19, 28, 29, 35, 45, 48, 74, 75, 76};
    if (std::find(std::begin(zentriert), std::end(zentriert), code) != std::end(zentriert))
        return 2;
    if (std::find(std::begin(rechts), std::end(rechts), code) != std::end(rechts))
        return 1;
    return 0;
}

bool TKatMarke::Hat(std::int32_t code) const
{
    for (std::size_t i = 0; i < Feldcodes.size(); ++i)
        if (Feldcodes[i] == code)
            return Marken[i] != 0;
    return false;
}

void TKatMarke::Setze(std::int32_t code, bool wert)
{
    for (std::size_t i = 0; i < Feldcodes.size(); ++i)
        if (Feldcodes[i] == code)
            Marken[i] = wert ? 1 : 0;
}

TKategorie::TKategorie() : Spalten(1)
{
    Feldschalter.fill(1);
    Feldschalter[fsPantographentyp] = 0;
    for (int i = fsZusatz1; i <= fsZusatz11; ++i)
        Feldschalter[std::size_t(i)] = 0;
}

void TKategorie::Zuweisen(const TKategorie& q)
{
    if (&q == this)
        return;
    const TKatMarke marke = Marke;
    *this = q;
    Marke = marke;
}

bool TKategorie::ZeigtFeld(std::int32_t code) const
{
    const FeldInfo* f = FeldInfoZu(code);
    if (!f)
        return false;
    return f->schalter < 0 || Feldschalter[std::size_t(f->schalter)] != 0;
}

const TKategorie& LeereKategorie()
{
    static const TKategorie leer = [] {
        TKategorie k;
        k.Feldschalter.fill(0);
        k.Kategorieart = 0;
        k.Name = "";
        return k;
    }();
    return leer;
}
