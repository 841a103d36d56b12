/*
 * Answers lookups of field codes and switch names from the field table; an out-of-range switch
 * gives "".
 */
#include "model/feldcodes.h"

#include "model/feldtabelle.h"

std::span<const FeldInfo> Feldcodes()
{
    return feldtabelle::Zeilen;
}

const FeldInfo* FeldInfoZu(std::int32_t code)
{
    return feldtabelle::Zu(code);
}

const char* FeldschalterName(int schalter)
{
    return (schalter >= 0 && schalter < AnzahlFeldschalter) ? feldtabelle::Schalternamen[std::size_t(schalter)] : "";
}
