#pragma once
// Value lists ("subsidiary databases"): named lists of texts the entry window
// offers for attributes that repeat across items. One set serves every
// document; other code addresses a list by its index in the standard set.

#include "platform/ansistring.h"
#include "platform/besitzliste.h"
#include "platform/binstream.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"
#include "subsidiary/listenblock.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class EHilfsDBListError : public Exception {
    using Exception::Exception;
};
class EHilfsDBListsError : public Exception {
    using Exception::Exception;
};

// Text rule of these lists: a-z/A-Z only change case, unsigned bytes, prefix first.
inline int HilfsDBVergleich(std::string_view a, std::string_view b) noexcept
{
    return compareTextAsciiNoCase(a, b);
}

class THilfsDB {
public:
    THilfsDB() = default;
    THilfsDB(AnsiString name, AnsiString kuerzel) : Name(std::move(name)), Kuerzel(std::move(kuerzel)) {}
    static std::unique_ptr<THilfsDB> CreateAusStrom(BinReader& in);

    AnsiString Name;
    AnsiString Kuerzel;  // railway lists: "short;suffix"

    void Schreiben(BinWriter& out) const;
    void Lesen(BinReader& in);
    void Zuweisen(const THilfsDB& other);
    bool Groesser(const THilfsDB& other) const { return HilfsDBVergleich(Name, other.Name) > 0; }
    // Short name up to its first ";".
    AnsiString Grundkuerzel() const;
};

class THilfsDBList : private TBesitzliste<THilfsDB, EHilfsDBListError> {
    using Basis = TBesitzliste<THilfsDB, EHilfsDBListError>;

public:
    explicit THilfsDBList(std::uint8_t mitKuerzel = 0) : MitKuerzel(mitKuerzel) {}
    THilfsDBList(AnsiString name, std::uint8_t mitKuerzel) : Listenname(std::move(name)), MitKuerzel(mitKuerzel) {}
    static std::unique_ptr<THilfsDBList> CreateAusStrom(BinReader& in);

    AnsiString Listenname;
    std::uint8_t MitKuerzel = 0;

    using Basis::Anzahl;
    using Basis::Eintrag;
    using Basis::Hinzufuegen;
    using Basis::Leeren;
    using Basis::Loeschen;
    using Basis::Position;
    using Basis::SetzeEintrag;
    using Basis::Tauschen;
    THilfsDB& NeuerEintrag() { return Neu(); }
    // Stable: repeated passes swapping neighbours, until a pass without swap.
    void Sortieren();
    // Name and entries of the other list; MitKuerzel stays.
    void Zuweisen(const THilfsDBList& other);
    std::unique_ptr<THilfsDBList> Kopie() const;

    void Schreiben(BinWriter& out) const;
    // Appends the stored entries to the list (name and MitKuerzel replaced).
    void Lesen(BinReader& in);

    // Adds the section's entries of an old ini file (value of the first line
    // with the key; short name = key when mitKuerzel), skips names already
    // there, then sorts.
    void IniImportieren(const IniFile& ini, std::string_view section, bool mitKuerzel);

    bool Vorhanden(std::string_view text) const;
    THilfsDB& SucheName(std::string_view text) const;
    THilfsDB& SucheKuerzel(std::string_view text) const;
};

// Block B of the subsidiary-database file.
class THilfsDBLists : public THilfsDBBlock<THilfsDBList, EHilfsDBListsError, 9> {};  // empty name, byte, count

// Indexes of the standard set (Listenindex).
enum Listenindex : int {
    liEpochen = 0,
    liBahnenEuropa = 1,
    liBahnenAmerika = 2,
    liModellarten = 3,
    liArtenLoks = 4,
    liArtenTriebwagen = 5,
    liArtenPersonenwagen = 6,
    liArtenGueterwagen = 7,
    liArtenSonderfzg = 8,
    liArtenGleise = 9,
    liArtenOberleitung = 10,
    liArtenZubehoer = 11,
    liArtenElektronik = 12,
    liArtenLaternen = 13,
    liArtenSignale = 14,
    liArtenAutos = 15,
    liSignalbegriffe = 16,
    liVorsignalbegriffe = 17,
    liAchsfolgen = 18,
    liAchsfolgenTender = 19,
    liTenderarten = 20,
    liStromabnehmer = 21,
    liFarben = 22,
    liAufbewahrungsorte = 23,
    liKupplungsarten = 24,
    liVerbesserungen = 25,
    liSchnittstellen = 26,
    liDecoder = 27,
    liLichtwechsel = 28,
    liSpurweitenlisten = 29,
};
enum Spurweitenliste : int {
    slInnenbeleuchtung = 0,
    slSchlussbeleuchtung = 1,
    slBirnen = 2,
    slMittelschleifer = 3,
    slKupplungen = 4
};
inline constexpr int SpurweitenlistenJeSpur = 5;
inline constexpr int HilfsDBSpurweiten = 9;
inline constexpr int StandardListenanzahl = liSpurweitenlisten + SpurweitenlistenJeSpur * HilfsDBSpurweiten;  // 74
// List of a gauge (0..8) and kind (0..4).
constexpr int SpurweitenListenindex(int spur, int art)
{
    return liSpurweitenlisten + SpurweitenlistenJeSpur * spur + art;
}

inline constexpr std::array<const char*, liSpurweitenlisten> AllgemeineListennamen = {
    "Epochs",
    "European Railroads",
    "American Railroads",
    "Model kinds",
    "Kinds of locos",
    "Kinds of railcars",
    "Kinds of coaches",
    "Kinds of freight cars",
    "Kinds of special cars",
    "Kinds of tracks",
    "Kinds of overhead contact lines",
    "Kinds of accessories",
    "Kinds of electronics",
    "Kinds of lanterns",
    "Kinds of signals",
    "Kinds of cars",
    "Signal lights",
    "Pre-Signal lights",
    "Axial successions",
    "Axial succ. of tender",
    "Kinds of tender",
    "Kinds of pantographs",
    "Colors",
    "Storage places",
    "Kinds of couplings",
    "Fittings",
    "Digital interfaces",
    "Digital decoders",
    "Light rotation",
};
inline constexpr std::array<const char*, SpurweitenlistenJeSpur> Spurweitenlistenarten = {
    "Interiour lights", "Tail-lights", "Substitute bulbs", "Middle wipers", "Couplings",
};
// Gauge names as the list names carry them.
inline constexpr std::array<const char*, HilfsDBSpurweiten> HilfsDBSpurweitennamen = {
    "2m (LGB)", "1", "0", "H0", "TT", "N", "Z", "S", "Other gauges",
};

// Name and MitKuerzel byte of a list of the standard set.
AnsiString StandardListenname(int listenindex);
std::uint8_t StandardMitKuerzel(int listenindex);
// Appends the 74 empty standard lists.
void StandardWertelisten(THilfsDBLists& lists);
// Appends the standard lists from index Anzahl() on, so a short set has every index.
void WertelistenAuffuellen(THilfsDBLists& lists);
