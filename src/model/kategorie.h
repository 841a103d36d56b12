#pragma once
// Categories with their field switches and kind bits, and list layouts (columns).

#include "model/daten.h"
#include "model/feldcodes.h"
#include "platform/ansistring.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// One list column.
struct TZelle {
    std::int32_t Feldcode = 0;
    std::int32_t Breite = 100;
    std::int32_t Ausrichtung = 0;  // 0 left, 1 right, 2 centred
    void Zuweisen(const TZelle& q) { *this = q; }
    friend bool operator==(const TZelle&, const TZelle&) = default;
};

// A list layout, leftmost column first; the vector owns its columns.
using TZellen = std::vector<TZelle>;

// Replaces the layout by the seven default columns.
void StandardSpalten(TZellen& spalten);
// Alignment a newly added column of this field gets.
std::int32_t SpaltenAusrichtung(std::int32_t feldcode);

// Which composed parts of the short description have columns of their own.
struct TKatMarke {
    // Field codes of the eight marks, in order.
    static constexpr std::array<std::int32_t, 8> Feldcodes = {2, 4, 10, 16, 9, 13, 46, 47};
    std::array<std::uint8_t, 8> Marken{};
    void Zuruecksetzen() { Marken.fill(0); }
    // Mark of a field code; false for codes without a mark.
    bool Hat(std::int32_t feldcode) const;
    void Setze(std::int32_t feldcode, bool wert);
};

// Category kind bits.
enum Kategorieart : std::int32_t {
    KatArtLok = 1,
    KatArtTriebwagen = 2,
    KatArtPersonenwagen = 4,
    KatArtGueterwagen = 8,
    KatArtSonderfzg = 16,
    KatArtSchmalspur = 32,
    KatArtGleis = 64,
    KatArtOberleitung = 128,
    KatArtZubehoer = 256,
    KatArtElektronik = 512,
    KatArtAutos = 1024,
    KatSignale = 2048,
    KatLaternen = 4096,
};

class TKategorie {
public:
    TKategorie();
    // Copies everything but the marks (those are recomputed from the layout).
    void Zuweisen(const TKategorie& q);

    // Whether the category shows the field with this code; 81/82 always.
    bool ZeigtFeld(std::int32_t feldcode) const;

    TZellen Spalten;
    std::int32_t Nummer = 0;
    AnsiString Name = "Standard";
    AnsiString Kurzname;
    AnsiString Symboldatei;
    std::uint8_t Buttonerz = 1;
    std::uint8_t Menueaufnahme = 1;
    std::int32_t Kategorieart = 0;
    std::array<std::uint8_t, AnzahlFeldschalter> Feldschalter{};
    std::array<AnsiString, 11> Zusatznamen;
    std::uint8_t Reserve1 = 1;
    std::uint8_t Reserve2 = 1;
    TKatMarke Marke;
};

// The document's categories in menu order; the array owns them.
using TKategorieArray = std::vector<std::unique_ptr<TKategorie>>;

// The category editor's working entry; copies share one category object.
struct TKategorieCache {
    std::shared_ptr<TKategorie> Kategorie = std::make_shared<TKategorie>();
    std::int32_t AlteNummer = 0;
    std::uint8_t HatArtikel = 0;
    void Zuweisen(const TKategorieCache& q) { *this = q; }
};

// A category with every switch off and no kind bits: stands in for an item
// whose category number points outside the array.
const TKategorie& LeereKategorie();
