#pragma once
// The document: its items, categories, format, currency, password and folders,
// and the state of its view that reading and writing share. The main window
// owns one; every core takes it (or the parts it needs) as an argument, so a
// test builds its own. Only the user interface thread touches it.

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
    Waehrungssymbol& operator=(const AnsiString& s)
    {
        wert_ = s.left(4);
        return *this;
    }
    Waehrungssymbol& operator=(const char* s) { return *this = AnsiString(s); }
    const AnsiString& wert() const { return wert_; }
    operator const AnsiString&() const { return wert_; }
    QString toQString() const { return wert_.toQString(); }
    friend bool operator==(const Waehrungssymbol& a, std::string_view b) { return a.wert_ == b; }
    // Exact for an AnsiString, which would otherwise tie with the above.
    template <class T>
    requires std::same_as<T, AnsiString>
    friend bool operator==(const Waehrungssymbol& a, const T& b) { return a.wert_ == b; }

private:
    AnsiString wert_;
};

inline constexpr std::uint16_t AktuellesFormat = 250;
inline constexpr std::uint16_t VorigesFormat = 170;

inline constexpr std::int32_t KategorieAlle = 0x7FFFFFFF;
// ZeigeKategorie with either value keeps the current view and refreshes it.
inline constexpr std::int32_t KategorieBehalten = 0x7FFFFFFE;
inline constexpr std::int32_t KategorieBehalten2 = 0x7FFFFFFD;
inline constexpr std::int32_t StandardSortierung = 0xFFFF;

class Dokument {
public:
    Dokument() = default;
    // Releases the items with their notes.
    ~Dokument();
    Dokument(const Dokument&) = delete;
    Dokument& operator=(const Dokument&) = delete;

    // ---- what the file holds
    // Format number: 250 current, 170 previous, 150/121/120/110 legacy; 100 until a file is read.
    std::uint16_t Dateiversion = 100;
    Waehrungssymbol Dateiwaehrung;
    AnsiString Waehrungsformat = "%s %.2n";
    AnsiString Spurweitenname;
    std::int32_t Spurweitenindex = 0;
    std::uint8_t Mittelleiterunterstuetzung = 1;
    std::uint8_t Sammlerkatalogunterstuetzung = 1;
    std::int16_t Passwortmodus = 0;  // 0 none, -1 set; while reading also the stored mode
    AnsiString Dateipasswort;        // memory only
    std::int32_t Schluessel = 0;     // current scrambler key
    std::uint8_t DateiBenannt = 0;
    // Paths of the real file system: they never enter a file as they are.
    QString Bilderverzeichnis;  // picture folder, with a trailing separator
    QString Dateibasisname;
    QString Dateiverzeichnis;
    AnsiString Titelpraefix;

    // Items: head of the storage order and their count.
    ArtikelHandle Artikelliste = nullptr;
    std::int32_t Artikelanzahl = 0;

    TKategorieArray Kategorien;
    TKategorieArray Vorlagekategorien;
    TKategorieArray FehlendeVorlagekategorien;

    // ---- the view and the work on it
    QString AktuelleDatei;               // empty = untitled
    TZellen Spaltenliste;                // all-items layout
    std::int32_t AktuelleKategorie = 0;  // 1..n, KategorieAlle, 0 none
    std::uint8_t LayoutsGleich = 0;
    std::array<std::int32_t, 3> Sortierfelder{StandardSortierung, StandardSortierung, StandardSortierung};
    bool StandardsortierungAktiv = true;
    std::int32_t HoechsteArtikelnummer = 0;
    ArtikelHandle Anzeigeliste = nullptr;  // head of the display order
    QString VorigesBilderverzeichnis;
    bool StartErledigt = true;
    bool Geaendert = false;
    bool Bearbeitbar = true;

    // status-bar progress display
    QString Fortschrittstext;
    std::int32_t FortschrittGesamt = 0;
    std::int32_t FortschrittPosition = 0;
    std::int32_t LetzterFortschritt = 0;

    // Category of an item: the array entry, or the all-off stand-in when the
    // number points outside the categories.
    const TKategorie& KategorieVon(const TDaten& artikel) const;
    bool KategorienummerGueltig(std::int32_t nummer) const;
    // Money in the document currency and the money pattern.
    AnsiString Geldtext(double betrag) const;

    // The name and the password, without showing them.
    void DateinameUebernehmen(const QString& name);
    void PasswortUebernehmen(const AnsiString& text);
    // Raises HoechsteArtikelnummer to the leading whole number of the text.
    void HoechsteNummerMerken(const AnsiString& text);
    // A new item behind `letzter` (or the list head when there is none) in
    // both orders; counts it and makes it the new `letzter`.
    ArtikelHandle ArtikelAnhaengen(ArtikelHandle& letzter);
    // Releases every item with its notes and empties both orders.
    void ArtikelFreigebenAlle();
};

// Gauges by index; any other name has index 8.
inline constexpr std::array<const char*, 8> Spurweitennamen = {"2m (LGB)", "1", "0", "H0/00", "TT", "N", "Z", "S"};
std::int32_t SpurweitenindexZu(std::string_view name);
