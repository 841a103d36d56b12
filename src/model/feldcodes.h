#pragma once
// Field codes name item attributes everywhere: list columns, sort keys, the
// field chooser and, through the category switches, visibility.

#include "model/daten.h"

#include <cstdint>
#include <span>

// Field switches of a category, in declaration order (index into
// TKategorie::Feldschalter).
enum Feldschalter : int {
    fsInventarnummer,
    fsFirma,
    fsNummerPraefix,
    fsNummer,
    fsNummerSuffix,
    fsKinematik,
    fsKollnummer,
    fsStueck,
    fsHaendler,
    fsBahngesell,
    fsBaureihe,
    fsBetriebsnr,
    fsBahngesell_Ur,
    fsBetriebsnr_Ur,
    fsKurztext,
    fsArt,
    fsTendertyp,
    fsPantographentyp,
    fsFarbgebung,
    fsKatalogwert,
    fsKaufpreis,
    fsKaufdatum,
    fsWartung,
    fsKatalogjahr,
    fsKatalogseite,
    fsLieferbarkeit,
    fsLieferbarAb,
    fsLieferbarBis,
    fsModellart,
    fsAuflage,
    fsAchsfolgeTender,
    fsAchsfolge,
    fsLaenge,
    fsBreite,
    fsHoehe,
    fsGewicht,
    fsEpoche,
    fsZugnummer,
    fsAufbewahrungsort,
    fsDigitalschnittstelle,
    fsDigitaldecoder,
    fsDigitaladresse,
    fsSignalbegriffe,
    fsVorsignalbegriffe,
    fsBild1,
    fsBild2,
    fsOriginalverpackung,
    fsGealtert,
    fsIstRauchgenerator,
    fsIstIB,
    fsIstSB,
    fsLichtwechsel,
    fsModellzustand,
    fsSchaetzwert,
    fsWappen,
    fsModellname,
    fsSeriennummer,
    fsInnenbeleuchtung,
    fsErsatzIB,
    fsSchlussbeleuchtung,
    fsErsatzSB,
    fsMittelschleifer,
    fsErsatzmotor,
    fsHaftreifen,
    fsAnzahlHaftreifen,
    fsKohle,
    fsKupplung,
    fsKupplungsart,
    fsPlatine,
    fsGehaeuse,
    fsFahrgestell,
    fsBodenplatte,
    fsGewichte,
    fsFenstereinsatz,
    fsKardanwelle,
    fsGetriebe,
    fsSchneckensatz,
    fsRadsatz,
    fsRadsatzHaftreifen,
    fsDrehgestell,
    fsKupplungskammer,
    fsStromabnehmer,
    fsRauchgenerator,
    fsReedkontakt,
    fsVerbesserungen,
    fsZusatz1,
    fsZusatz2,
    fsZusatz3,
    fsZusatz4,
    fsZusatz5,
    fsZusatz6,
    fsZusatz7,
    fsZusatz8,
    fsZusatz9,
    fsZusatz10,
    fsZusatz11,
    AnzahlFeldschalter
};
static_assert(AnzahlFeldschalter == 96);

// Switch names, as the members they govern ("Inventarnummer" ...).
const char* FeldschalterName(int schalter);

enum class FeldTyp : std::uint8_t {
    Text,         // AnsiString member
    Ganzzahl,     // int32 member
    Zahl,         // double member (money, lengths, weights)
    Datum,        // double date
    Zeitstempel,  // double date and time
    Flag,         // byte 0/1
    Berechnet,    // computed by the list from other members (18, 74, 75, 76)
};

struct FeldInfo {
    std::int32_t code;
    const char* name;  // member name, or a name of the computed value
    FeldTyp typ;
    std::int16_t schalter;  // Feldschalter index, or -1: always shown (81, 82)
    AnsiString TDaten::*text = nullptr;
    std::int32_t TDaten::*ganzzahl = nullptr;
    double TDaten::*zahl = nullptr;
    std::uint8_t TDaten::*flag = nullptr;
};

// Every assigned code, ascending: 1..92 without 26, then 101..111.
std::span<const FeldInfo> Feldcodes();
// nullptr for an unassigned code.
const FeldInfo* FeldInfoZu(std::int32_t code);
inline bool FeldcodeGueltig(std::int32_t code)
{
    return FeldInfoZu(code) != nullptr;
}

inline constexpr std::int32_t FeldGesamtKatalogwert = 18;
inline constexpr std::int32_t FeldWertsteigerung = 74;
inline constexpr std::int32_t FeldGesamtKaufpreis = 75;
inline constexpr std::int32_t FeldGesamtSchaetzwert = 76;
inline constexpr std::int32_t FeldAnlagedatum = 81;
inline constexpr std::int32_t FeldAenderungsdatum = 82;
inline constexpr std::int32_t FeldBild1 = 36;
inline constexpr std::int32_t FeldBild2 = 37;
inline constexpr std::int32_t KeinSortierfeld = 0xFFFF;
