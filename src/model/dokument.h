#pragma once
// Document and program state shared across the program. Only the user
// interface thread touches it.

#include "model/daten.h"
#include "model/kategorie.h"
#include "platform/ansistring.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

// Currency symbol of the document: every assignment keeps the first four bytes.
class Waehrungssymbol {
public:
    Waehrungssymbol() = default;
    Waehrungssymbol(const AnsiString& s) : wert_(s.left(4)) {}
    Waehrungssymbol(const char* s) : Waehrungssymbol(AnsiString(s)) {}
    Waehrungssymbol& operator=(const AnsiString& s) { wert_ = s.left(4); return *this; }
    Waehrungssymbol& operator=(const char* s) { return *this = AnsiString(s); }
    const AnsiString& wert() const { return wert_; }
    operator const AnsiString&() const { return wert_; }
    QString toQString() const { return wert_.toQString(); }
    friend bool operator==(const Waehrungssymbol& a, std::string_view b) { return a.wert_ == b; }

private:
    AnsiString wert_;
};

// Format number: 250 current, 170 previous, 150/121/120/110 legacy; 100 until a file is read.
inline std::uint16_t Dateiversion = 100;
inline constexpr std::uint16_t AktuellesFormat = 250;
inline constexpr std::uint16_t VorigesFormat = 170;

inline Waehrungssymbol Dateiwaehrung;
inline AnsiString Waehrungsformat = "%s %.2n";
// Money in the document currency and the money pattern.
AnsiString Geldtext(double betrag);
inline AnsiString Spurweitenname;
inline std::int32_t Spurweitenindex = 0;
inline std::uint8_t Mittelleiterunterstuetzung = 1;
inline std::uint8_t Sammlerkatalogunterstuetzung = 1;
inline std::int16_t Passwortmodus = 0;   // 0 none, -1 set; while reading also the stored mode
inline AnsiString Dateipasswort;         // memory only
inline std::int32_t Schluessel = 0;      // current scrambler key
inline std::uint8_t DateiBenannt = 0;
// Paths of the real file system: they never enter a file as they are.
inline QString Bilderverzeichnis;        // picture folder, with a trailing separator
inline QString Dateibasisname;
inline QString Dateiverzeichnis;
inline QString Programmverzeichnis;      // with a trailing separator
// Kept for the places that used an upper-cased folder for comparisons; paths
// keep their case here, so it equals Programmverzeichnis.
inline QString ProgrammverzeichnisGross;
inline AnsiString Titelpraefix;

// Items: head of the storage order and their count.
inline ArtikelHandle Artikelliste = nullptr;
inline std::int32_t Artikelanzahl = 0;
TDaten& Uebergabeartikel();

inline TKategorieArray Kategorien;
inline TKategorieArray Vorlagekategorien;
inline TKategorieArray FehlendeVorlagekategorien;

// Category of an item: the array entry, or the all-off stand-in when the
// number points outside the categories.
const TKategorie& KategorieVon(const TDaten& artikel);
bool KategorienummerGueltig(std::int32_t nummer);

// Gauges by index; any other name has index 8.
inline constexpr std::array<const char*, 8> Spurweitennamen = {"2m (LGB)", "1", "0", "H0/00", "TT", "N", "Z", "S"};
std::int32_t SpurweitenindexZu(std::string_view name);
