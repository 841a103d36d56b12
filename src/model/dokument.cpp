#include "model/dokument.h"

#include "platform/format.h"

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

AnsiString Geldtext(double betrag)
{
    const AnsiString& muster = Waehrungsformat;
    // The pattern holds the symbol either before or after the amount; one
    // that does not take the amount first gets the symbol first.
    if (!muster.view().starts_with("%s")) {
        try {
            return FormatAnsi(muster.view(), {betrag, Dateiwaehrung.wert()});
        } catch (const std::exception&) {
        }
    }
    return FormatAnsi(muster.view(), {Dateiwaehrung.wert(), betrag});
}
