#pragma once
// Filtering by example: a template item whose fields hold the criteria, and
// the options that go with it. The search uses the same per-field test with
// its own empty values. No widgets here.

#include "model/dokument.h"
#include "platform/ansistring.h"
#include "platform/datetime.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// A filter template leaves a count empty with -1, a number with -1.0 or less
// and a date with LeeresFilterdatum; a search template with 0, 0.0 and the
// missing date.
enum class Vorlagenart : std::uint8_t { Filter, Suche };

inline constexpr TDateTime LeeresFilterdatum = -999999998.0;
// The kind mask of the all-items view when no pseudo-category is chosen.
inline constexpr std::int32_t KeinePseudomaske = 0x7FFFFFFF;

// Flags with an ignore switch each, in the order of the switches.
inline constexpr std::array<std::int32_t, 7> Schalterfelder = {5, 22, 38, 39, 40, 41, 42};

struct Vergleichsoptionen {
    bool Und = true;                          // every criterion (else: one is enough)
    bool Gross = false;                       // texts compare case-sensitively
    bool Gleich = false;                      // a text must equal the whole field, not only occur in it
    bool Wartungsdatum = false;               // dates pass when earlier or missing (filter only)
    std::array<std::uint8_t, 7> Ignoriert{};  // per flag of Schalterfelder: takes no part
    AnsiString Begleittext;                   // criterion on the notes
};

// The field codes tested, in their order; 0 stands for the notes. The
// spare parts 63, 64 and 65 take no part.
const std::vector<std::int32_t>& Kriterienfolge();

// A template prepared once for testing many items: only the criteria that
// take part, with their texts folded ahead.
class Vorlagenpruefung {
public:
    Vorlagenpruefung() = default;
    Vorlagenpruefung(const TDaten& vorlage, const Vergleichsoptionen& o, Vorlagenart art);

    bool Passt(const TDaten& a) const;
    std::size_t AnzahlKriterien() const { return kriterien_.size(); }

private:
    enum class Art : std::uint8_t { Text, Notiz, Ganzzahl, Betrag, Datum, Schalter };
    struct Kriterium {
        Art art;
        AnsiString TDaten::*text = nullptr;
        std::int32_t TDaten::*ganzzahl = nullptr;
        double TDaten::*zahl = nullptr;
        std::uint8_t TDaten::*flag = nullptr;
        AnsiString muster;  // texts: upper-cased a-z unless case counts
        std::int64_t ganz = 0;
        double wert = 0.0;
        std::uint8_t schalter = 0;
    };
    bool Treffer(const Kriterium& k, const TDaten& a) const;
    bool TextTreffer(std::string_view wert, std::string_view muster) const;

    std::vector<Kriterium> kriterien_;
    Vergleichsoptionen o_;
    Vorlagenart art_ = Vorlagenart::Filter;
};

class TFilter {
public:
    static constexpr const char* TextGefiltert = "[filtered]";
    static constexpr const char* TextWartung = "[to be serviced]";

    bool Aktiv() const { return vorlage_ != nullptr; }
    const TDaten* Vorlage() const { return vorlage_.get(); }
    const Vergleichsoptionen& Optionen() const { return optionen_; }
    bool Wartungsmodus() const { return wartungsmodus_; }
    bool NurFahrzeuge() const { return nurFahrzeuge_; }
    const AnsiString& Filtertext() const { return filtertext_; }

    // The filter of the filter form. Its two time stamps never filter.
    void FormularfilterSetzen(std::unique_ptr<TDaten> vorlage, const Vergleichsoptionen& o);
    // The maintenance filter: items serviced before today - tage, or never,
    // of categories that show the maintenance field; in the all-items view
    // optionally vehicles only.
    void WartungsfilterSetzen(std::int64_t tage, bool nurFahrzeuge, TDateTime heute);
    void Aus();

    // Whether the item is listed. The caller has checked its category when a
    // single category is shown. alleArtikel: the all-items view (with or
    // without a pseudo-category) is shown; pseudokategorie is its kind mask.
    bool Passt(const Dokument& dok, const TDaten& a, bool alleArtikel, std::int32_t pseudokategorie) const;

private:
    std::unique_ptr<TDaten> vorlage_;
    Vergleichsoptionen optionen_;
    Vorlagenpruefung pruefung_;
    AnsiString filtertext_;
    bool wartungsmodus_ = false;
    bool nurFahrzeuge_ = false;
};

// An empty filter or search template: every count, number and date empty.
std::unique_ptr<TDaten> LeereVorlage(Vorlagenart art);
