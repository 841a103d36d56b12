/*
 * Answers which fields a category shows and supplies default columns, marks and the empty
 * category. ZeigtFeld maps a field code to a switch index through FeldInfoZu and looks that up in
 * Feldschalter, which the constructor presets.
 */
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
    const FeldInfo* f = FeldInfoZu(code);
    return f ? f->ausrichtung : 0;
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
    // Saved around the whole-object copy, which would otherwise overwrite the marks.
    const TKatMarke marke = Marke;
    *this = q;
    Marke = marke;
}

bool TKategorie::ZeigtFeld(std::int32_t code) const
{
    const FeldInfo* f = FeldInfoZu(code);
    if (!f)
        return false;
    // A negative schalter means the field has no switch, so it shows even in LeereKategorie, where
    // all switches are 0.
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
