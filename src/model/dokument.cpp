#include "model/dokument.h"

TDaten& Uebergabeartikel()
{
    static TDaten artikel;
    return artikel;
}

bool KategorienummerGueltig(std::int32_t nummer)
{
    return nummer >= 1 && std::size_t(nummer) <= Kategorien.size();
}

const TKategorie& KategorieVon(const TDaten& artikel)
{
    if (!KategorienummerGueltig(artikel.Kategorienummer))
        return LeereKategorie();
    return *Kategorien[std::size_t(artikel.Kategorienummer - 1)];
}

std::int32_t SpurweitenindexZu(std::string_view name)
{
    for (std::size_t i = 0; i < Spurweitennamen.size(); ++i)
        if (name == Spurweitennamen[i])
            return std::int32_t(i);
    return 8;
}
