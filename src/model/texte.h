/*
 * Supplies the fixed texts, version values and file marks as inline constants, so that every
 * source including it shares one definition of each. Some texts are complete, others are patterns
 * whose placeholders fix the number, order and type of the arguments. The legacy table links the
 * signature of an old data file to the format number that selects its record layout. The declared
 * functions look up a condition text and prepare typed numbers; they keep no state.
 */
#pragma once
// Constants and message texts that several windows share. None of them passes
// the language file.

#include "platform/ansistring.h"

#include <array>
#include <cstdint>

// The lookup in online/onlinethread.cpp puts this name into the agent text of its service request.
// The title prefix and some messages below spell the name out again, so a new name has to be
// entered there as well.
inline constexpr const char* Produktname = "QX Trenvora";
inline constexpr const char* Versionstext = "3.8.6";
// The digits of Versionstext without the dots: "3.8.6" gives 386. The lookup sends this number in
// the request body and the text in the agent header, so both have to be raised together.
inline constexpr int Versionsnummer = 386;
inline constexpr const char* ProgrammTitelpraefix = "QX Trenvora - ";
// Built-in default of the maker's web address (a reserved example domain).
inline constexpr const char* StandardWebadresse = "https://www.example.org/razu";
// Built-in base address of the picture service (a reserved example domain).
inline constexpr const char* StandardBilddienstadresse = "https://pictures.example.org";

// The last entry of the gauge lists, after the named gauges.
inline constexpr const char* TxtAndereSpurweiten = "Other gauges";

inline constexpr std::int16_t Fortsetzungsmarke = 0x0000;
// The cast turns the bit pattern FFFF into -1. Compare it with a signed 16-bit value: an unsigned
// one would be promoted to 65535 and would not match.
inline constexpr std::int16_t Endmarke = std::int16_t(0xFFFF);

// One signature of an old data file with the format number its records are read by.
struct Altkennung {
    // The ten bytes do not count the closing zero of the literal, so a comparison with file data
    // has to stop after ten.
    const char* text;  // 10 bytes
    // Lies in the range 110 to 150 that the LesenAlt readers of model/records.h take.
    std::uint16_t format;
};
// The number has to come from this table and not from the digits of the signature: "SW98-V1.21"
// gives 121, but "SWPRO-V100" gives 110. As two signatures share 110, the format alone does not
// tell which one a file carried. A new entry needs the array size raised too.
inline constexpr std::array<Altkennung, 5> Altkennungen = {{
    {"SWZB-V1.50", 150},
    {"SW98-V1.21", 121},
    {"SW98-V1.20", 120},
    {"SW98-V1.10", 110},
    {"SWPRO-V100", 110},
}};

inline constexpr const char* Laengeneinheit = "mm";
inline constexpr const char* Gewichtseinheit = "g";

// Condition texts by TDaten::Modellzustand.
inline constexpr std::array<const char*, 11> Zustandstexte = {
    "---",          "Discarded", "Stopped",   "Heavy defects", "Light defects",   "Sufficient",
    "Satisfactory", "Good",      "Very good", "Perfect",       "Practically new",
};
// Text of a condition rating; out-of-range values read as "---".
const char* Zustandstext(std::int32_t zustand);

inline constexpr const char* TxtKeineDatei = "This file is no QX Trenvora file or was saved by a newer version!";
inline constexpr const char* TxtDatenLaden = "Load data. Done:";
inline constexpr const char* TxtDatenSpeichern = "Save data. Done:";
inline constexpr const char* TxtAltesFormatFrage = "The data are saved in an old file format. Should them be saved in "
                                                   "the current QX Trenvora file format (recommended)?";
inline constexpr const char* TxtSpeicherfehler =
    "An error appears while saving. Possibly the disk is full. Please insert a new disk and save again.";
inline constexpr const char* TxtTextdateiInkompatibel = "The text file is incompatible to the data file";
inline constexpr const char* TxtUnbekannt = "[unknown]";
inline constexpr const char* TxtGeaendert = "Changed";
inline constexpr const char* TxtSpeichernFrage = "The data has changed. Do you want to save?";
inline constexpr const char* TxtBeendenFrage = "Do you really want to quit?";
inline constexpr const char* TxtAltesFormatWarnung =
    "CAUTION! If you save in an older file format, some data can be losed. Save although?";
inline constexpr const char* TxtBilderKopierenFrage =
    "The file possibly contains references to pictures of the items. Should I copy these pictures to a separate "
    "directory, which contains all of the used pictures?";
// The current item comes first and the total second; both are integers.
inline constexpr const char* TxtBilderSuchen = "Searching pictures. Item %d of %d. Please wait";
// Takes one integer and then three strings, while the next text takes one integer and only two
// strings, so their argument lists cannot be exchanged.
inline constexpr const char* TxtBildKopieren = "Copy picture of item %d (%s %s %s)";
inline constexpr const char* TxtVerweisAktualisieren = "Making topical the link in item %d (%s %s)";
inline constexpr const char* TxtQuelleNichtGeoeffnet =
    "The source file could not be opened. Probably it is in use by another program or it cannot be found. Please check "
    "path- and filename.";
// The wording names the buttons Retry, Ignore and Cancel, so the dialog that shows it has to offer
// exactly these.
inline constexpr const char* TxtDiskVoll =
    "The file could not be written (Error: Disk full)! Please insert a new disk Select \"Retry\" to write again, "
    "\"Ignore\" if you don't want to write again or \"Cancel\" to abandon!";
inline constexpr const char* TxtBildKopierenFrage =
    "Should I copy this picture to the sepearate directory, which contains all of the used pictures?";
inline constexpr const char* TxtWaehrungWarnung =
    "CAUTION! You cannot redo changing the currency. Do you want to change?";
inline constexpr const char* TxtWaehrungNichtNumerisch =
    "The currency could not be changed. The typed-in conversion values are not numeral!";
inline constexpr const char* TxtWaehrungFortschritt = "Change the currency, please wait! Done: ";
inline constexpr const char* TxtWaehrungFertig = "Change the currency, please wait! Done: 100% - Ready";
// The ampersand is not shown in a menu; it makes the "t" after it the access key.
inline constexpr const char* TxtStatuszeile = "S&tatus line";
inline constexpr const char* TxtSprache = "English";
// Qt's date formats read lower-case mm as minutes and want MM for the month, so this pattern
// cannot be handed to them unchanged.
inline constexpr const char* TxtDatumsformat = "mm/dd/yyyy";
inline constexpr const char* TxtSchreibgeschuetzt = "[write protected]";
inline constexpr const char* TxtGesamtansicht = "Overall view:";
inline constexpr const char* TxtAlleArtikel = "all articles";
inline constexpr const char* TxtAlt = "Alt";
inline constexpr const char* TxtNeuerArtikel = "New article";
inline constexpr const char* TxtArtikelAendern = "Change article";
inline constexpr const char* TxtArtikelLoeschen = "Delete article";
inline constexpr const char* TxtArtikelAusschneiden = "Cut and copy of an article";
inline constexpr const char* TxtArtikelNichtGefunden = "Item not found";
inline constexpr const char* TxtBildNichtGefunden = "Picture not found!";
// The text explains what 'No' does, so it has to change together with the handling of that answer.
inline constexpr const char* TxtFalscheKategorie =
    "The article is not of the displayed category. Should the article be inserted? If you choose 'No', the article "
    "will be inserted in the original category.";
// Takes a string and then a number with two decimals. This must not go to C's printf, where %n
// stores a count through a pointer instead of printing a number.
inline constexpr const char* TxtGeldsumme = "%s %.2n";
inline constexpr const char* TxtStueck = "pcs.";
inline constexpr const char* TxtPositionen = "items";
inline constexpr const char* TxtNummer = "number";
inline constexpr const char* TxtKatalogNr = "Catalogue no.";
inline constexpr const char* TxtSeite = "Page: ";
inline constexpr const char* TxtFortsetzung = "Continued on page";
inline constexpr const char* TxtStand = "As of:";
inline constexpr const char* TxtFilterDefinieren = "Define filter";
inline constexpr const char* TxtArtikelSuchen = "Search article";
inline constexpr const char* TxtUngueltigesDatum = "You've typed in an invalid date, so it will be changed to '?'.";
inline constexpr const char* TxtStueckPositiv = "The number of pieces must be a positive value";
inline constexpr const char* TxtTenderSammler = "Tender/Collector:";
inline constexpr const char* TxtSammler = "Collector:";
inline constexpr const char* TxtTender = "Tender:";
inline constexpr const char* TxtKategorienDefinieren = "Define categories: %s";
inline constexpr const char* TxtPreis = "Price";
inline constexpr const char* TxtSchaetzwert = "Estimated value";
inline constexpr const char* TxtKaufpreis = "Purchase price";
inline constexpr const char* TxtLaenge = "Length ";
inline constexpr const char* TxtSteigerung = "Incr.";
inline constexpr const char* TxtStatistik = "Statistics";
inline constexpr const char* TxtWertsteigerungGesamt = "The total increase in value equals";
// The doubled percent sign prints as one: a value of 45.5 reads "45.50 %".
inline constexpr const char* TxtGleisabdeckung = "The rolling stock covers %.2n %% of the tracks.";
inline constexpr const char* TxtElektrifiziert = "The tracks are electrified to %.2n %%.";
inline constexpr const char* TxtArtikelAnzahl = "The file contains %d items.";
// The singular has no placeholder and takes no argument; the caller picks it for a count of 1. The
// manufacturer texts below form the same kind of pair.
inline constexpr const char* TxtArtikelAnzahlEins = "The file contains 1 item.";
inline constexpr const char* TxtHerstellerAnzahl = "Articles by %d manufacturers existing";
inline constexpr const char* TxtHerstellerAnzahlEins = "Articles by 1 manufacturer existing";
// The leading blank is part of the text, so it can be put directly behind a number: "12" becomes
// "12 h".
inline constexpr const char* TxtStunden = " h";
// One text covers both lights together, but there is no joint text for the lack of both; each
// missing light has its own.
inline constexpr const char* TxtMitIBundSB = "With interiour- and taillight";
inline constexpr const char* TxtMitIB = "With interiour lighting";
inline constexpr const char* TxtMitSB = "With taillight";
inline constexpr const char* TxtKeineIB = "No interiour lighting";
inline constexpr const char* TxtKeineSB = "No taillight";
inline constexpr const char* TxtJa = "Yes";
inline constexpr const char* TxtNein = "No";

// A typed decimal number made ready for conversion with "." as the decimal
// point: every "," becomes "." and of several dots only the last stays.
void ZahlNormieren(AnsiString& text);
// Replaces every byte a by b; the length never changes.
void ZeichenErsetzen(AnsiString& text, char a, char b);
