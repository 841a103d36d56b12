#pragma once
// Field codes name item attributes everywhere: list columns, sort keys, the
// field chooser and, through the category switches, visibility.

#include "model/daten.h"

#include <cstddef>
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

// How a column of the separated text export is written and read back.
enum class Textart : std::uint8_t {
    Text,            // as stored
    Bild,            // picture name: the picture folder before a bare name; read as written
    Ganzzahl,        // "%d"
    Auflage,         // decimal, empty below 1
    Betrag,          // "%.2n"
    Datum,           // short date, "?" for the missing date
    Tag,             // the date part of a time stamp
    Flag,            // the field's flag texts
    Zustand,         // the condition text
    Gesamt,          // quantity times the value per piece; not read back
    Wertsteigerung,  // increase in percent, "---" without a purchase price; not read back
    // The three columns that name no field:
    Kategorie,        // the category's name
    Kategorienummer,  // its number
    Notiz,            // the notes, line breaks as blanks
};

// How an imported flag column sets its flag.
enum class Flaglesen : std::uint8_t {
    Gleich,     // the text equals the set text, letter case counts
    Gross,      // equal after upper-casing a to z
    NichtNein,  // neither empty nor the unset text
};

// Page of the category editor that holds a field's box.
enum class Editorseite : std::uint8_t { Allgemein, Weitere, Ersatzteile };

// How many of a field's parts the table holds: the columns of the text
// export (the notes last), the field chooser's boxes, the sort list's fixed
// entries (the extra fields follow them) and the category editor's field
// boxes (the extra fields have rows of their own).
inline constexpr int AnzahlTextspalten = 105;
inline constexpr std::size_t AnzahlWahlboxen = 100;
inline constexpr std::size_t AnzahlSortierfelder = 89;
inline constexpr std::size_t AnzahlEditorboxen = 85;

// What a field is: one row per field code (model/feldtabelle.h holds the
// rows). The item list, the sort dialog, the text export and import, the
// field chooser, the category editor and the entry window take what they
// show of a field from its row.
struct FeldInfo {
    std::int32_t code = 0;
    const char* name = "";  // member name, or a name of the computed value
    FeldTyp typ = FeldTyp::Text;
    std::int16_t schalter = -1;  // Feldschalter index, or -1: always shown (81, 82)
    AnsiString TDaten::*text = nullptr;
    std::int32_t TDaten::*ganzzahl = nullptr;
    double TDaten::*zahl = nullptr;
    std::uint8_t TDaten::*flag = nullptr;
    double TDaten::*einzelwert = nullptr;  // totals (18, 75, 76): the value per piece
    bool nummernartig = false;             // sorts as a number-like text (shorter first)

    // Text export and import: the column and its header, which is also the
    // import's name of the column and the field's entry in the sort list.
    std::int8_t textspalte = -1;
    const char* kopf = "";
    Textart textart = Textart::Text;
    const char* flagJa = "";  // flag texts of the export and import
    const char* flagNein = "";
    Flaglesen flaglesen = Flaglesen::Gleich;

    // Item list: the heading (nullptr: from the settings, codes 6 and
    // 101..111), the default alignment (0 left, 1 right, 2 centred) and the
    // word a set flag shows.
    const char* titel = nullptr;
    std::int8_t ausrichtung = 0;
    const char* listenflag = nullptr;

    std::int8_t sortplatz = 0;  // position in the sort dialog's lists, 0: not offered

    // Field chooser: position in the dialog's order (0: no box), caption
    // (Windows-1252) and component name.
    std::int8_t wahlplatz = 0;
    const char* wahltext = nullptr;
    const char* wahlname = nullptr;

    // Category editor: the box of the field's switch, by position (0: none;
    // the extra fields have rows of their own), page and caption
    // (Windows-1252); the box is named like the switch.
    std::int8_t editorplatz = 0;
    Editorseite editorseite = Editorseite::Allgemein;
    const char* editortext = nullptr;

    const char* eingabe = nullptr;  // the entry window's control that edits the field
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
// The extra fields 1 to 11 are the codes 101 to 111.
inline constexpr bool IstZusatzfeld(std::int32_t code)
{
    return code >= 101 && code <= 111;
}
