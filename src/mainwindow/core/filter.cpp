/*
 * Decides whether an item is listed by testing it against a template item. The template is first
 * reduced to a list of criteria, leaving out fields that hold the empty value of its kind; each
 * item is then run through that list until the outcome is settled. TFilter owns the template, its
 * options and the prepared check and replaces all three when a filter is set, so they stay in
 * step. Rules on the item's category come after the field test.
 */
#include "mainwindow/core/filter.h"

#include "model/dokument.h"
#include "model/feldcodes.h"
#include "model/kategorie.h"

#include <algorithm>

namespace {

// Within Passt the order affects only how soon a test ends, not its answer. Each code except 0
// needs an entry in the field table, because the constructor dereferences what FeldInfoZu returns.
std::vector<std::int32_t> FolgeBilden()
{
    std::vector<std::int32_t> f = {1,  3,  2,  4,  6,  5,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                   17, 19, 20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34,
                                   35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48};
    for (std::int32_t c = 49; c <= 62; ++c)
        f.push_back(c);
    for (std::int32_t c = 66; c <= 73; ++c)
        f.push_back(c);
    for (std::int32_t c = 101; c <= 111; ++c)
        f.push_back(c);
    for (std::int32_t c : {77, 78, 79, 80, 81, 82, 92, 83, 84, 85, 86, 87, 88, 89, 90, 91})
        f.push_back(c);
    f.push_back(0);  // the notes
    return f;
}

// Gives the place of a flag's ignore switch, such as 1 for code 22, or -1. The constructor uses
// the result as an index unchecked, so a flag in Kriterienfolge must also stand in Schalterfelder.
int Schalterindex(std::int32_t feldcode)
{
    const auto it = std::find(Schalterfelder.begin(), Schalterfelder.end(), feldcode);
    return it == Schalterfelder.end() ? -1 : int(it - Schalterfelder.begin());
}

// Has to fold as toUpperAscii does, which prepares the patterns. The result is unsigned because a
// plain char above 127 may be negative and would then not equal its counterpart.
inline unsigned char Gross(char c)
{
    return static_cast<unsigned char>(asciiUpper(c));
}

constexpr std::int32_t Fahrzeugarten = KatArtLok | KatArtTriebwagen | KatArtPersonenwagen | KatArtGueterwagen
    | KatArtSonderfzg;

}  // namespace

const std::vector<std::int32_t>& Kriterienfolge()
{
    static const std::vector<std::int32_t> folge = FolgeBilden();
    return folge;
}

// Criteria hold values and pointers to members, not references into the template, so the check
// does not depend on the template's lifetime.
Vorlagenpruefung::Vorlagenpruefung(const TDaten& vorlage, const Vergleichsoptionen& o, Vorlagenart art)
    : o_(o), art_(art)
{
    const bool filter = art == Vorlagenart::Filter;
    for (std::int32_t code : Kriterienfolge()) {
        Kriterium k{};
        if (code == 0) {
            if (o.Begleittext.empty())
                continue;
            k.art = Art::Notiz;
            k.muster = o.Gross ? o.Begleittext : o.Begleittext.toUpperAscii();
            kriterien_.push_back(std::move(k));
            continue;
        }
        const FeldInfo& info = *FeldInfoZu(code);
        switch (info.typ) {
        case FeldTyp::Text: {
            const AnsiString& t = vorlage.*info.text;
            if (t.empty())
                continue;
            k.art = Art::Text;
            k.text = info.text;
            k.muster = o.Gross ? t : t.toUpperAscii();
            break;
        }
        case FeldTyp::Ganzzahl: {
            const std::int64_t t = vorlage.*info.ganzzahl;
            // In a filter 0 is a real criterion and values below -1 carry a meaning that Treffer
            // decodes; in a search 0 and anything negative mean empty.
            if (filter ? t == -1 : t <= 0)
                continue;
            k.art = Art::Ganzzahl;
            k.ganzzahl = info.ganzzahl;
            k.ganz = t;
            break;
        }
        case FeldTyp::Zahl: {
            const double t = vorlage.*info.zahl;
            // Written as a negation so that a NaN is dropped as empty too.
            if (!(filter ? t > -1.0 : t > 0.0))
                continue;
            k.art = Art::Betrag;
            k.zahl = info.zahl;
            k.wert = t;
            break;
        }
        case FeldTyp::Datum:
        case FeldTyp::Zeitstempel: {
            const double t = vorlage.*info.zahl;
            if (t == (filter ? LeeresFilterdatum : FehlendesDatum))
                continue;
            k.art = Art::Datum;
            k.zahl = info.zahl;
            k.wert = t;
            break;
        }
        case FeldTyp::Flag: {
            // A flag has no empty value, since 0 demands a cleared flag; its ignore switch alone
            // can take it out.
            if (o.Ignoriert[std::size_t(Schalterindex(code))])
                continue;
            k.art = Art::Schalter;
            k.flag = info.flag;
            k.schalter = vorlage.*info.flag;
            break;
        }
        case FeldTyp::Berechnet: continue;
        }
        kriterien_.push_back(std::move(k));
    }
}

// Unless case counts, only wert is folded here: muster must arrive in upper case, or its small
// letters would match nothing.
bool Vorlagenpruefung::TextTreffer(std::string_view wert, std::string_view muster) const
{
    if (o_.Gross) {
        if (o_.Gleich)
            return wert == muster;
        return wert.find(muster) != std::string_view::npos;
    }
    // The sizes are compared first because std::equal reads as many bytes of muster as wert has.
    if (o_.Gleich)
        return wert.size() == muster.size() && std::equal(wert.begin(), wert.end(), muster.begin(), [](char w, char m) {
                   return Gross(w) == static_cast<unsigned char>(m);
               });
    if (wert.size() < muster.size())
        return false;
    return std::search(wert.begin(), wert.end(), muster.begin(), muster.end(),
                       [](char w, char m) { return Gross(w) == static_cast<unsigned char>(m); })
        != wert.end();
}

bool Vorlagenpruefung::Treffer(const Kriterium& k, const TDaten& a) const
{
    switch (k.art) {
    case Art::Text: return TextTreffer((a.*k.text).view(), k.muster.view());
    // An item without notes is tested as an empty text, which never hits because an empty pattern
    // is not kept as a criterion.
    case Art::Notiz: return TextTreffer(a.Notiz() ? a.Notiz()->Text.view() : std::string_view(), k.muster.view());
    case Art::Ganzzahl: {
        const std::int64_t v = a.*k.ganzzahl;
        if (art_ == Vorlagenart::Suche || k.ganz >= 0)
            return v == k.ganz;
        // Negative filter counts are conditions: -2 means any value but 0, and lower ones a
        // minimum of -ganz - 1, so -6 accepts 5 and more.
        if (k.ganz == -2)
            return v != 0;
        return v >= -k.ganz - 1;
    }
    case Art::Betrag: return a.*k.zahl == k.wert;
    case Art::Datum: {
        const double v = a.*k.zahl;
        if (o_.Wartungsdatum && art_ == Vorlagenart::Filter)
            return v < k.wert || IstFehlendesDatum(v);
        return v == k.wert;
    }
    case Art::Schalter: return a.*k.flag == k.schalter;
    }
    return false;
}

// With no criteria at all, AND passes each item and OR passes none.
bool Vorlagenpruefung::Passt(const TDaten& a) const
{
    // Only criteria that take part are kept: AND needs each to hit, OR one.
    if (o_.Und) {
        for (const Kriterium& k : kriterien_)
            if (!Treffer(k, a))
                return false;
        return true;
    }
    for (const Kriterium& k : kriterien_)
        if (Treffer(k, a))
            return true;
    return false;
}

std::unique_ptr<TDaten> LeereVorlage(Vorlagenart art)
{
    auto v = std::make_unique<TDaten>();
    const bool filter = art == Vorlagenart::Filter;
    v->Kategorienummer = 0;
    for (const FeldInfo& f : Feldcodes()) {
        switch (f.typ) {
        case FeldTyp::Ganzzahl: (*v).*f.ganzzahl = filter ? -1 : 0; break;
        case FeldTyp::Zahl: (*v).*f.zahl = filter ? -1.0 : 0.0; break;
        case FeldTyp::Datum:
        case FeldTyp::Zeitstempel: (*v).*f.zahl = filter ? LeeresFilterdatum : FehlendesDatum; break;
        // This 0 is not an empty value: the flag takes part unless the options ignore it.
        case FeldTyp::Flag: (*v).*f.flag = 0; break;
        default: break;
        }
    }
    // Set after the loop so that a search template also ends up with -1 here, not the 0 given to
    // its counts.
    v->Modellzustand = -1;
    return v;
}

// The template must not be null, as it is written to at once. The check is built last because it
// reads the template and options just stored.
void TFilter::FormularfilterSetzen(std::unique_ptr<TDaten> vorlage, const Vergleichsoptionen& o)
{
    vorlage_ = std::move(vorlage);
    vorlage_->Anlagedatum = LeeresFilterdatum;
    vorlage_->Aenderungsdatum = LeeresFilterdatum;
    optionen_ = o;
    optionen_.Wartungsdatum = false;
    nurFahrzeuge_ = false;
    wartungsmodus_ = false;
    filtertext_ = TextGefiltert;
    pruefung_ = Vorlagenpruefung(*vorlage_, optionen_, Vorlagenart::Filter);
}

void TFilter::WartungsfilterSetzen(std::int64_t tage, bool nurFahrzeuge, TDateTime heute)
{
    vorlage_ = LeereVorlage(Vorlagenart::Filter);
    // The sign of tage does not matter: with heute 45000, both 30 and -30 give 44970, and an item
    // dated 44969 passes while 44970 does not.
    vorlage_->Wartung = heute - double(tage < 0 ? -tage : tage);
    optionen_ = Vergleichsoptionen{};
    // Without this the template's zero flags would each demand a cleared flag.
    optionen_.Ignoriert.fill(1);
    optionen_.Und = true;
    optionen_.Wartungsdatum = true;
    nurFahrzeuge_ = nurFahrzeuge;
    wartungsmodus_ = true;
    filtertext_ = TextWartung;
    pruefung_ = Vorlagenpruefung(*vorlage_, optionen_, Vorlagenart::Filter);
}

// The null template is what marks the filter as off; options, text and nurFahrzeuge_ keep their
// last values.
void TFilter::Aus()
{
    vorlage_.reset();
    pruefung_ = Vorlagenpruefung();
    wartungsmodus_ = false;
}

// The pseudo-category's mask counts only while no template is set; with one, the tests below can
// each only reject.
bool TFilter::Passt(const Dokument& dok, const TDaten& a, bool alleArtikel, std::int32_t pseudokategorie) const
{
    if (!vorlage_) {
        // "All items" without a pseudo-category lists every item, also one
        // of a category without kind bits.
        if (!alleArtikel || pseudokategorie == KeinePseudomaske)
            return true;
        // Taken as signed: a mask with the top bit shares no "positive" kind.
        return std::int32_t(dok.KategorieVon(a).Kategorieart & pseudokategorie) > 0;
    }
    if (!pruefung_.Passt(a))
        return false;
    if (wartungsmodus_ && !dok.KategorieVon(a).Feldschalter[fsWartung])
        return false;
    if (alleArtikel && nurFahrzeuge_ && (dok.KategorieVon(a).Kategorieart & Fahrzeugarten) == 0)
        return false;
    return true;
}
