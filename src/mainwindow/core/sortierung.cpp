#include "mainwindow/core/sortierung.h"

#include "model/feldcodes.h"
#include "model/feldtabelle.h"
#include "platform/ansistring.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <system_error>
#include <thread>

namespace {

// Byte maps of the two text comparisons.
struct Bytetabellen {
    unsigned char text[256];    // a-z upper, capital umlauts Ö Ä Ü as O A U
    unsigned char nummer[256];  // a-z upper only
    constexpr Bytetabellen() : text(), nummer()
    {
        for (int i = 0; i < 256; ++i) {
            const unsigned char c = (i >= 'a' && i <= 'z') ? static_cast<unsigned char>(i - 32)
                                                           : static_cast<unsigned char>(i);
            nummer[i] = c;
            text[i] = c;
        }
        text[0xD6] = 'O';
        text[0xC4] = 'A';
        text[0xDC] = 'U';
    }
};
constexpr Bytetabellen kTabellen;

int VergleichGemappt(std::string_view a, std::string_view b, const unsigned char* tabelle)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = tabelle[static_cast<unsigned char>(a[i])];
        const unsigned char y = tabelle[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Order-keeping image of a double in an unsigned word (-0 equals 0).
std::uint64_t DoubleOrdnung(double d)
{
    if (d == 0.0)
        d = 0.0;
    const auto u = std::bit_cast<std::uint64_t>(d);
    constexpr std::uint64_t vorzeichen = std::uint64_t(1) << 63;
    return (u & vorzeichen) ? ~u : (u | vorzeichen);
}

double Wertsteigerung(const TDaten& a)
{
    return a.Kaufpreis > 0.0 ? (a.Katalogwert - a.Kaufpreis) / a.Kaufpreis : 0.0;
}

double Betragswert(const TDaten& a, std::int32_t feldcode, const FeldInfo& info)
{
    if (info.einzelwert)  // a total: quantity times the value per piece
        return a.*info.einzelwert * a.Stueck;
    if (feldcode == FeldWertsteigerung)
        return Wertsteigerung(a);
    return a.*info.zahl;
}

// One item's key for the entry being applied, computed once per item.
struct Schluessel {
    std::uint64_t vorn = 0;               // numbers: their order; texts: first bytes or length
    std::uint64_t mitte = 0;              // texts: the first eight mapped bytes
    const unsigned char* text = nullptr;  // mapped text bytes (texts only)
    std::uint32_t laenge = 0;
    bool sperre = false;  // not a number: it stays and nothing passes it
    bool umlaut = false;  // a capital umlaut was folded into its vowel
};

// An item's key as a run sorts it: small, so that the sort moves little
// memory; the text bytes past the eighth are read from its Schluessel.
struct Laufeintrag {
    std::uint64_t vorn, mitte;
    std::uint32_t artikel;
    std::uint32_t laenge : 30;
    std::uint32_t umlaut : 1;
    std::uint32_t sperre : 1;
};
static_assert(sizeof(Laufeintrag) == 24);

// Three-way compare of the values (not the places).
int Laufvergleich(const Laufeintrag& a, const Laufeintrag& b, const std::vector<Schluessel>& schluessel)
{
    if (a.vorn != b.vorn)
        return a.vorn < b.vorn ? -1 : 1;
    if (a.mitte != b.mitte)
        return a.mitte < b.mitte ? -1 : 1;
    // The first eight bytes are equal (a shorter text padded with zeros).
    const std::uint32_t n = std::min(a.laenge, b.laenge);
    if (n > 8) {
        if (const int c = std::memcmp(schluessel[a.artikel].text + 8, schluessel[b.artikel].text + 8, n - 8))
            return c < 0 ? -1 : 1;
    }
    return a.laenge < b.laenge ? -1 : a.laenge > b.laenge ? 1 : 0;
}

// One sort run. The order is a list of item indices until the items are
// relinked at the end.
class Sortierlauf {
public:
    // folge: the items in storage order. They are numbered by their place
    // in memory, so that reading keys and writing links walk the memory
    // forward whatever order the list is in.
    explicit Sortierlauf(const std::vector<ArtikelHandle>& folge)
        : artikel_(folge.size()), folge_(folge.size()), grenze_(folge.size() + 1, 0), offen_(folge.size(), 0),
          proArtikel_(folge.size())
    {
        // The addresses sorted as values beside their places: no item is
        // looked up during the sort.
        std::vector<std::pair<std::uintptr_t, std::uint32_t>> nachAdresse(folge.size());
        for (std::uint32_t p = 0; p < folge.size(); ++p)
            nachAdresse[p] = {reinterpret_cast<std::uintptr_t>(folge[p]), p};
        if (!std::is_sorted(nachAdresse.begin(), nachAdresse.end()))
            std::sort(nachAdresse.begin(), nachAdresse.end());
        for (std::uint32_t i = 0; i < nachAdresse.size(); ++i) {
            artikel_[i] = folge[nachAdresse[i].second];
            folge_[nachAdresse[i].second] = i;
        }
    }

    // Sorts each run of neighbours that are equal in every earlier entry by
    // this entry; only items that still share a run are looked at.
    void Anwenden(const Sortiereintrag& e)
    {
        const Sortierart art = SortierartVon(e.feldcode);
        if (art == Sortierart::Keine)
            return;
        const FeldInfo& info = *FeldInfoZu(e.feldcode);
        const std::size_t n = folge_.size();
        bool offen = false;
        std::size_t anfang = 0;
        for (std::size_t i = 1; i <= n; ++i) {
            if (i < n && !grenze_[i])
                continue;
            const bool lauf = i - anfang > 1;
            offen |= lauf;
            for (std::size_t k = anfang; k < i; ++k)
                offen_[folge_[k]] = lauf;
            anfang = i;
        }
        if (!offen)
            return;
        SchluesselBilden(art, e.feldcode, info);
        anfang = 0;
        for (std::size_t i = 1; i <= n; ++i) {
            if (i < n && !grenze_[i])
                continue;
            if (i - anfang > 1)
                LaufOrdnen(anfang, i, e.absteigend, info);
            anfang = i;
        }
    }

    // Both orders follow the result; the items are written in memory order.
    void Verketten(ArtikelHandle& artikelliste, ArtikelHandle& anzeigeliste, std::vector<ArtikelHandle>* ergebnis)
    {
        const std::size_t n = folge_.size();
        std::vector<std::uint32_t> platz(n);
        for (std::uint32_t k = 0; k < n; ++k)
            platz[folge_[k]] = k;
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t k = platz[i];
            ArtikelHandle vor = k ? artikel_[folge_[k - 1]] : nullptr;
            ArtikelHandle nach = k + 1 < n ? artikel_[folge_[k + 1]] : nullptr;
            ArtikelHandle a = artikel_[i];
            a->SetzeVorgaenger(vor);
            a->SetzeNachfolger(nach);
            a->SetzeAnzeigeVorgaenger(vor);
            a->SetzeAnzeigeNachfolger(nach);
        }
        artikelliste = anzeigeliste = artikel_[folge_.front()];
        if (ergebnis) {
            ergebnis->resize(n);
            for (std::size_t k = 0; k < n; ++k)
                (*ergebnis)[k] = artikel_[folge_[k]];
        }
    }

private:
    void LaufOrdnen(std::size_t von, std::size_t bis, bool absteigend, const FeldInfo& info)
    {
        lauf_.clear();
        sperren_.clear();
        for (std::size_t k = von; k < bis; ++k) {
            const std::uint32_t i = folge_[k];
            const Schluessel& s = proArtikel_[i];
            if (s.sperre)
                sperren_.push_back(std::uint32_t(k - von));
            lauf_.push_back({s.vorn, s.mitte, i, s.laenge, s.umlaut, s.sperre});
        }
        const auto& schluessel = proArtikel_;
        // Stable: equal keys keep their place from before this entry.
        const auto kleiner = [absteigend, &schluessel](const Laufeintrag& a, const Laufeintrag& b) {
            return (absteigend ? Laufvergleich(b, a, schluessel) : Laufvergleich(a, b, schluessel)) < 0;
        };
        // An item without a comparable value keeps its place and splits the run.
        const std::size_t n = lauf_.size();
        sperren_.push_back(std::uint32_t(n));
        std::size_t anfang = 0;
        for (const std::uint32_t i : sperren_) {
            if (i - anfang > 1)
                std::stable_sort(lauf_.begin() + std::ptrdiff_t(anfang), lauf_.begin() + std::ptrdiff_t(i), kleiner);
            anfang = i + 1;
        }
        for (std::size_t k = 0; k < n; ++k)
            folge_[von + k] = lauf_[k].artikel;
        // Neighbours that differ here never meet in a later entry. The tie
        // test folds a-z only: 'Öl' and 'Ol' sort together but are no tie.
        for (std::size_t k = 1; k < n; ++k) {
            const Laufeintrag& a = lauf_[k - 1];
            const Laufeintrag& b = lauf_[k];
            bool gleich = !a.sperre && !b.sperre && Laufvergleich(a, b, schluessel) == 0;
            if (gleich && (a.umlaut || b.umlaut))
                gleich = equalsAsciiNoCase((artikel_[a.artikel]->*info.text).view(),
                                           (artikel_[b.artikel]->*info.text).view());
            if (!gleich)
                grenze_[von + k] = 1;
        }
    }

    // Keys of the items that still share a run, read in memory order.
    void SchluesselBilden(Sortierart art, std::int32_t feldcode, const FeldInfo& info)
    {
        const bool texte = art == Sortierart::Text || art == Sortierart::Nummer;
        const unsigned char* tabelle = art == Sortierart::Text ? kTabellen.text : kTabellen.nummer;
        bytes_.clear();
        for (std::uint32_t i = 0; i < artikel_.size(); ++i) {
            if (!offen_[i])
                continue;
            const TDaten& a = *artikel_[i];
            Schluessel& s = proArtikel_[i];
            s = Schluessel{};
            if (texte) {
                const std::string_view t = (a.*info.text).view();
                s.laenge = static_cast<std::uint32_t>(t.size());
                s.vorn = bytes_.size();  // offset until the bytes stop moving
                for (char c : t) {
                    const auto b = static_cast<unsigned char>(c);
                    bytes_.push_back(tabelle[b]);
                    s.umlaut |= tabelle[b] != kTabellen.nummer[b];
                }
                continue;
            }
            switch (art) {
            case Sortierart::Ganzzahl: s.vorn = std::uint32_t(a.*info.ganzzahl) ^ 0x80000000u; break;
            case Sortierart::Schalter: s.vorn = a.*info.flag; break;
            case Sortierart::Betrag: {
                const double d = Betragswert(a, feldcode, info);
                s.sperre = std::isnan(d);
                s.vorn = DoubleOrdnung(d);
                break;
            }
            case Sortierart::Datum: {
                const double d = a.*info.zahl;
                s.sperre = std::isnan(d);
                s.vorn = IstFehlendesDatum(d) ? std::numeric_limits<std::uint64_t>::max() : DoubleOrdnung(d);
                break;
            }
            default: break;
            }
        }
        if (!texte)
            return;
        for (std::uint32_t i = 0; i < artikel_.size(); ++i) {
            if (!offen_[i])
                continue;
            Schluessel& s = proArtikel_[i];
            s.text = bytes_.data() + s.vorn;
            std::uint64_t v = 0;
            for (std::uint32_t k = 0; k < 8; ++k)
                v = (v << 8) | (k < s.laenge ? s.text[k] : 0u);
            s.mitte = v;
            s.vorn = art == Sortierart::Nummer ? s.laenge : v;
        }
    }

    std::vector<ArtikelHandle> artikel_;  // by index = place in memory
    std::vector<std::uint32_t> folge_;    // the order being built
    std::vector<std::uint8_t> grenze_;    // by place: a new run starts here
    std::vector<std::uint8_t> offen_;     // by index: the item shares a run
    std::vector<Schluessel> proArtikel_;  // by index
    std::vector<Laufeintrag> lauf_;
    std::vector<std::uint32_t> sperren_;  // places in the run without a comparable value
    std::vector<unsigned char> bytes_;
};

}  // namespace

Sortierart SortierartVon(std::int32_t feldcode)
{
    const FeldInfo* info = FeldInfoZu(feldcode);
    if (!info)
        return Sortierart::Keine;
    switch (info->typ) {
    case FeldTyp::Text: return info->nummernartig ? Sortierart::Nummer : Sortierart::Text;
    case FeldTyp::Ganzzahl: return Sortierart::Ganzzahl;
    case FeldTyp::Zahl: return Sortierart::Betrag;
    case FeldTyp::Datum:
    case FeldTyp::Zeitstempel: return Sortierart::Datum;
    case FeldTyp::Flag: return Sortierart::Schalter;
    case FeldTyp::Berechnet: return Sortierart::Betrag;  // totals and the increase in value
    }
    return Sortierart::Keine;
}

Sortiereintrag SortRichtung(std::int32_t eintrag)
{
    // Widened first: the negation of INT32_MIN has no int32.
    const std::int64_t wert = eintrag;
    Sortiereintrag e;
    e.absteigend = wert < 0;
    const std::int64_t betrag = wert < 0 ? -wert : wert;
    e.feldcode = (betrag <= 111 && SortierartVon(std::int32_t(betrag)) != Sortierart::Keine) ? std::int32_t(betrag) : 0;
    return e;
}

bool SortfeldGesetzt(std::int32_t eintrag)
{
    return FeldcodeZuIndex(eintrag) != 0;
}

std::vector<std::int32_t> Schluesselliste(const std::array<std::int32_t, 3>& schluessel)
{
    if (!SortfeldGesetzt(schluessel[0]))
        return {1, 3, 2, 4};
    std::vector<std::int32_t> liste;
    liste.reserve(12);
    for (std::int32_t k : schluessel) {
        liste.push_back(k);
        if (k == 3)
            liste.insert(liste.end(), {2, 4, 5});
    }
    return liste;
}

int TextVergleich(std::string_view a, std::string_view b)
{
    return VergleichGemappt(a, b, kTabellen.text);
}

int NummernVergleich(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return VergleichGemappt(a, b, kTabellen.nummer);
}

void Sortierung::Sortieren(const std::array<std::int32_t, 3>& schluessel, ArtikelHandle& artikelliste,
                           ArtikelHandle& anzeigeliste, const Fortschritt& fortschritt,
                           std::vector<ArtikelHandle>* ergebnis, bool vorgeordnet)
{
    if (ergebnis)
        ergebnis->clear();
    if (!artikelliste) {
        anzeigeliste = nullptr;
        return;
    }
    std::vector<ArtikelHandle> folge;
    for (ArtikelHandle a = artikelliste; a; a = a->Nachfolger())
        folge.push_back(a);

    if (vorgeordnet && Sortierung::Vorgeordnet(schluessel, folge)) {
        // the status bar turns as a full run would turn it
        for (std::size_t k = Schluesselliste(schluessel).size(); fortschritt && k > 0; --k)
            fortschritt();
        const std::size_t n = folge.size();
        for (std::size_t k = 0; k < n; ++k) {
            ArtikelHandle vor = k ? folge[k - 1] : nullptr;
            ArtikelHandle nach = k + 1 < n ? folge[k + 1] : nullptr;
            folge[k]->SetzeVorgaenger(vor);
            folge[k]->SetzeNachfolger(nach);
            folge[k]->SetzeAnzeigeVorgaenger(vor);
            folge[k]->SetzeAnzeigeNachfolger(nach);
        }
        artikelliste = anzeigeliste = folge.front();
        if (ergebnis)
            *ergebnis = std::move(folge);
        return;
    }

    Sortierlauf lauf(folge);
    for (std::int32_t eintrag : Schluesselliste(schluessel)) {
        if (fortschritt)
            fortschritt();
        lauf.Anwenden(SortRichtung(eintrag));
    }
    lauf.Verketten(artikelliste, anzeigeliste, ergebnis);
}

namespace {

// Whether a and b go in the order of their values by one entry, as a run
// compares them: -1, 0 (they tie) or 1. klar turns false where a run keeps
// the pair in its order from before instead: a value that is not a number,
// or texts equal once capital umlauts are folded that are no tie.
int Eintragsvergleich(const Sortiereintrag& e, Sortierart art, const FeldInfo& info, const TDaten& a, const TDaten& b,
                      bool& klar)
{
    int c = 0;
    switch (art) {
    case Sortierart::Text: {
        const std::string_view x = (a.*info.text).view(), y = (b.*info.text).view();
        c = VergleichGemappt(x, y, kTabellen.text);
        if (c == 0 && !equalsAsciiNoCase(x, y))
            klar = false;
        break;
    }
    case Sortierart::Nummer: c = NummernVergleich((a.*info.text).view(), (b.*info.text).view()); break;
    case Sortierart::Ganzzahl: {
        const std::int32_t x = a.*info.ganzzahl, y = b.*info.ganzzahl;
        c = x < y ? -1 : x > y ? 1 : 0;
        break;
    }
    case Sortierart::Schalter: {
        const std::uint8_t x = a.*info.flag, y = b.*info.flag;
        c = x < y ? -1 : x > y ? 1 : 0;
        break;
    }
    case Sortierart::Betrag:
    case Sortierart::Datum: {
        const bool datum = art == Sortierart::Datum;
        const double dx = datum ? a.*info.zahl : Betragswert(a, e.feldcode, info);
        const double dy = datum ? b.*info.zahl : Betragswert(b, e.feldcode, info);
        if (std::isnan(dx) || std::isnan(dy)) {
            klar = false;
            return 0;
        }
        constexpr std::uint64_t fehlt = std::numeric_limits<std::uint64_t>::max();
        const std::uint64_t x = datum && IstFehlendesDatum(dx) ? fehlt : DoubleOrdnung(dx);
        const std::uint64_t y = datum && IstFehlendesDatum(dy) ? fehlt : DoubleOrdnung(dy);
        c = x < y ? -1 : x > y ? 1 : 0;
        break;
    }
    case Sortierart::Keine: break;
    }
    return e.absteigend ? -c : c;
}

struct Vergleichseintrag {
    Sortiereintrag e;
    Sortierart art;
    const FeldInfo* info;
};

// By every entry in turn, as the runs refine each other.
int Gesamtvergleich(const std::vector<Vergleichseintrag>& eintraege, const TDaten& a, const TDaten& b, bool& klar)
{
    for (const Vergleichseintrag& v : eintraege) {
        const int c = Eintragsvergleich(v.e, v.art, *v.info, a, b, klar);
        if (c != 0 || !klar)
            return c;
    }
    return 0;
}

// The sort keys that compare anything, ready for Gesamtvergleich.
std::vector<Vergleichseintrag> Vergleichseintraege(const std::array<std::int32_t, 3>& schluessel)
{
    std::vector<Vergleichseintrag> eintraege;
    for (std::int32_t eintrag : Schluesselliste(schluessel)) {
        const Sortiereintrag e = SortRichtung(eintrag);
        const Sortierart art = SortierartVon(e.feldcode);
        if (art != Sortierart::Keine)
            eintraege.push_back({e, art, FeldInfoZu(e.feldcode)});
    }
    return eintraege;
}

}  // namespace

namespace {
// One stretch of neighbour pairs as Vorgeordnet sees it.
struct Strecke {
    bool klar = true;
    bool auf = false, ab = false;
    std::vector<std::size_t> grenzen;  // places where a tie ends
};
}  // namespace

bool Sortierung::Vorgeordnet(const std::array<std::int32_t, 3>& schluessel, std::vector<ArtikelHandle>& folge,
                             std::size_t stueck)
{
    const std::vector<Vergleichseintrag> eintraege = Vergleichseintraege(schluessel);
    const std::size_t n = folge.size();
    if (n < 2)
        return true;
    // The pairs (k - 1, k) for k from 1 are told apart in stretches on a few
    // threads: a freshly imported million items wait on memory, not on the
    // comparisons. A stretch that finds a "no" stops the others.
    stueck = std::max<std::size_t>(stueck, 1);
    const std::size_t anzahl = (n - 1 + stueck - 1) / stueck;
    std::vector<Strecke> strecken(anzahl);
    std::atomic<std::size_t> naechste{0};
    std::atomic<bool> nein{false};
    const auto pruefen = [&] {
        try {
            for (std::size_t s; !nein.load(std::memory_order_relaxed) && (s = naechste++) < anzahl;) {
                Strecke& st = strecken[s];
                const std::size_t von = 1 + s * stueck, bis = std::min(n, von + stueck);
                for (std::size_t k = von; k < bis; ++k) {
                    const int c = Gesamtvergleich(eintraege, *folge[k - 1], *folge[k], st.klar);
                    st.auf = st.auf || c < 0;
                    st.ab = st.ab || c > 0;
                    if (!st.klar || (st.auf && st.ab) || nein.load(std::memory_order_relaxed)) {
                        nein = true;
                        break;
                    }
                    if (c != 0)
                        st.grenzen.push_back(k);
                }
            }
        } catch (...) {
            nein = true;  // out of memory: the full run decides
        }
    };
    {
        std::vector<std::jthread> faeden;
        const std::size_t mehr = std::min<std::size_t>(anzahl, std::max(1u, std::thread::hardware_concurrency())) - 1;
        try {
            for (std::size_t i = 0; i < mehr; ++i)
                faeden.emplace_back(pruefen);
        } catch (const std::system_error&) {
            // fewer threads: this one takes the rest
        }
        pruefen();
    }
    if (nein)
        return false;
    bool auf = false, ab = false;
    for (const Strecke& st : strecken) {
        auf = auf || st.auf;
        ab = ab || st.ab;
    }
    if (auf && ab)
        return false;
    if (!ab)
        return true;
    // descending: the ties' blocks in reverse, each block as it stands
    std::vector<std::size_t> grenzen{0};
    for (const Strecke& st : strecken)
        grenzen.insert(grenzen.end(), st.grenzen.begin(), st.grenzen.end());
    std::vector<ArtikelHandle> umgekehrt;
    umgekehrt.reserve(n);
    std::size_t ende = n;
    for (std::size_t g = grenzen.size(); g-- > 0;) {
        umgekehrt.insert(umgekehrt.end(), folge.begin() + std::ptrdiff_t(grenzen[g]),
                         folge.begin() + std::ptrdiff_t(ende));
        ende = grenzen[g];
    }
    folge = std::move(umgekehrt);
    return true;
}

bool Sortierung::Einordnen(const std::array<std::int32_t, 3>& schluessel, ArtikelHandle& artikelliste,
                           ArtikelHandle& anzeigeliste, ArtikelHandle neu, const std::vector<ArtikelHandle>& folge)
{
    if (!neu || artikelliste != neu)
        return false;
    const std::vector<Vergleichseintrag> eintraege = Vergleichseintraege(schluessel);
    const ArtikelHandle rest = neu->Nachfolger();
    if (rest && anzeigeliste != rest)
        return false;
    // One walk: the others must be in order with nothing left to the order
    // before, and neu goes in front of the first that is not below it (a
    // stable run keeps neu, the first, ahead of its ties).
    bool klar = true;
    ArtikelHandle vor = nullptr, platz = nullptr;
    // Items lie scattered in memory: a walk along the links waits for each
    // in turn, so the ones a few places ahead are fetched meanwhile.
    constexpr std::size_t Vorlauf = 8;
    bool vorab = !folge.empty() && folge.front() == rest;
    std::size_t i = 0;
    for (ArtikelHandle a = rest; a; a = a->Nachfolger(), ++i) {
        if (vorab) {
            vorab = i < folge.size() && folge[i] == a;
            if (vorab && i + Vorlauf < folge.size()) {
                __builtin_prefetch(folge[i + Vorlauf]);
                __builtin_prefetch(folge[i + Vorlauf / 2]->Firma.data());
            }
        }
        if (a->AnzeigeNachfolger() != a->Nachfolger() || a->AnzeigeVorgaenger() != a->Vorgaenger())
            return false;
        if (vor && Gesamtvergleich(eintraege, *vor, *a, klar) > 0)
            return false;
        if (!platz && Gesamtvergleich(eintraege, *a, *neu, klar) >= 0)
            platz = a;
        if (!klar)
            return false;
        vor = a;
    }
    ArtikelHandle davor = platz ? platz->Vorgaenger() : vor;
    if (davor == neu)
        davor = nullptr;
    if (rest) {
        rest->SetzeVorgaenger(nullptr);
        rest->SetzeAnzeigeVorgaenger(nullptr);
    }
    neu->SetzeVorgaenger(davor);
    neu->SetzeAnzeigeVorgaenger(davor);
    neu->SetzeNachfolger(platz);
    neu->SetzeAnzeigeNachfolger(platz);
    if (davor) {
        davor->SetzeNachfolger(neu);
        davor->SetzeAnzeigeNachfolger(neu);
    }
    if (platz) {
        platz->SetzeVorgaenger(neu);
        platz->SetzeAnzeigeVorgaenger(neu);
    }
    artikelliste = anzeigeliste = davor ? rest : neu;
    return true;
}

void Sortierung::AnzeigefolgeUebernehmen(ArtikelHandle artikelliste, ArtikelHandle& anzeigeliste)
{
    anzeigeliste = artikelliste;
    for (ArtikelHandle a = artikelliste; a; a = a->Nachfolger()) {
        a->SetzeAnzeigeNachfolger(a->Nachfolger());
        a->SetzeAnzeigeVorgaenger(a->Vorgaenger());
    }
}

void Sortierung::ArtikelTauschen(ArtikelHandle a, ArtikelHandle& artikelliste, ArtikelHandle& anzeigeliste)
{
    if (!a || !a->Nachfolger())
        return;
    ArtikelHandle b = a->Nachfolger();
    ArtikelHandle vor = a->Vorgaenger();
    ArtikelHandle nach = b->Nachfolger();
    b->SetzeVorgaenger(vor);
    a->SetzeNachfolger(nach);
    b->SetzeNachfolger(a);
    a->SetzeVorgaenger(b);
    if (vor)
        vor->SetzeNachfolger(b);
    if (nach)
        nach->SetzeVorgaenger(a);
    if (artikelliste == a) {
        artikelliste = b;
        anzeigeliste = b;
    }
}

namespace {
constexpr std::array<Sortierlisteneintrag, AnzahlSortierfelder> kSortierfelder = [] {
    std::array<Sortierlisteneintrag, AnzahlSortierfelder> liste{};
    for (std::size_t i = 0; i < liste.size(); ++i)
        liste[i] = {feldtabelle::Sortierliste[i]->kopf, feldtabelle::Sortierliste[i]->code};
    return liste;
}();
}  // namespace

const std::array<Sortierlisteneintrag, AnzahlSortierfelder>& Sortierfeldliste()
{
    return kSortierfelder;
}

int FeldcodeZuIndex(std::int32_t feldcode)
{
    const std::int64_t code = feldcode < 0 ? -std::int64_t(feldcode) : std::int64_t(feldcode);
    if (code > 111)
        return 0;
    const FeldInfo* f = FeldInfoZu(std::int32_t(code));
    return f ? f->sortplatz : 0;
}

std::int32_t IndexZuFeldcode(int index)
{
    if (index >= 1 && index <= int(feldtabelle::Sortierliste.size()))
        return feldtabelle::Sortierliste[std::size_t(index - 1)]->code;
    return 0;
}

bool Sortiermarke::Schritt()
{
    if (zaehler_ == 50) {
        zaehler_ = 0;
        return true;
    }
    ++zaehler_;
    return false;
}

QString Sortiermarke::Naechste(const QString& bisher, const QString& stamm)
{
    const QString folge[4] = {stamm + QLatin1Char('\\'), stamm + QLatin1Char('|'), stamm + QLatin1Char('/'),
                              stamm + QStringLiteral("--")};
    for (int i = 0; i < 3; ++i)
        if (bisher == folge[i])
            return folge[i + 1];
    if (bisher == folge[3])
        return folge[0];
    return folge[3];
}
