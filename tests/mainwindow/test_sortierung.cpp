// The sort: key lists, the six comparisons, ties, and the relinked orders.
// A literal neighbour-exchange sort serves as the reference for random
// documents full of ties.

#include "mainwindow/core/sortierung.h"

#include "model/dokument.h"
#include "model/feldcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// A document of items linked in both orders; a label per item names it in
// the expectations.
class Sortierdokument {
public:
    // Appends an item behind letzter_ and names it. Nothing here moves letzter_ on, so
    // ArtikelAnhaengen has to do that through its argument. Add items before sorting: relinking
    // does not update letzter_, which may then no longer be the last item.
    TDaten& Neu(const std::string& label, const std::function<void(TDaten&)>& fuellen = {})
    {
        TDaten* a = dok_.ArtikelAnhaengen(letzter_);
        a->Kaufdatum = 40000;
        if (fuellen)
            fuellen(*a);
        // Relinking changes the pointers between items but does not move an item in memory, so its
        // address stays a valid key.
        label_[a] = label;
        return *a;
    }

    // A new item in front of the others, as Paste and Change put it.
    TDaten& Voran(const std::string& label, const std::function<void(TDaten&)>& fuellen = {})
    {
        auto* a = new TDaten;
        a->Kaufdatum = 40000;
        if (fuellen)
            fuellen(*a);
        if (kopf)
            ArtikelVerketten(a, kopf);
        // The storage order gets the new item, while anzeige is not changed here and still names
        // the old display head or nothing. Einordnen and Sortieren have to cope with that state.
        kopf = a;
        label_[a] = label;
        return *a;
    }

    // Display order: only the items the test lets through, as a filter does.
    void Anzeigen(const std::function<bool(const TDaten&)>& passt)
    {
        // With storage a, b, c and b rejected, anzeige becomes a, the display successor of a is c,
        // and b has no display link in either direction.
        ArtikelHandle letzter = nullptr;
        anzeige = nullptr;
        for (ArtikelHandle a = kopf; a; a = a->Nachfolger()) {
            // Both links are cleared before the test, so a rejected item does not keep neighbours
            // from an earlier display order.
            a->SetzeAnzeigeNachfolger(nullptr);
            a->SetzeAnzeigeVorgaenger(nullptr);
            if (!passt(*a))
                continue;
            a->SetzeAnzeigeVorgaenger(letzter);
            (letzter ? letzter->SetzeAnzeigeNachfolger(a) : void(anzeige = a));
            letzter = a;
        }
    }

    void Sortieren(std::array<std::int32_t, 3> schluessel, int* schritte = nullptr)
    {
        Sortierung::Sortieren(schluessel, kopf, anzeige, [schritte] {
            if (schritte)
                ++*schritte;
        });
    }

    // Labels along the storage order; checks that the display order and the
    // back links agree with it.
    std::vector<std::string> Folge() const
    {
        // Labels instead of pointers let two separately built documents be compared. A document
        // whose display order is still filtered fails here even when its storage order is right.
        std::vector<std::string> f;
        ArtikelHandle vorher = nullptr;
        ArtikelHandle b = anzeige;
        EXPECT_EQ(anzeige, kopf);
        for (ArtikelHandle a = kopf; a; a = a->Nachfolger()) {
            EXPECT_EQ(a->Vorgaenger(), vorher);
            EXPECT_EQ(a->AnzeigeVorgaenger(), vorher);
            EXPECT_EQ(b, a);
            // A display order that is too short leaves b null; the remaining items then report a
            // mismatch instead of a crash.
            b = b ? b->AnzeigeNachfolger() : nullptr;
            f.push_back(label_.at(a));
            vorher = a;
        }
        return f;
    }

private:
    Dokument dok_;  // releases the items

public:
    // These refer to the heads inside dok_, so dok_ has to be declared before them, and assigning
    // to kopf changes the document itself.
    ArtikelHandle& kopf = dok_.Artikelliste;
    ArtikelHandle& anzeige = dok_.Anzeigeliste;

private:
    ArtikelHandle letzter_ = nullptr;
    std::map<ArtikelHandle, std::string> label_;
};

using Folge = std::vector<std::string>;
constexpr std::int32_t Keiner = KeinSortierfeld;

TEST(Sortierung, KeyListFollowsTheStandardOrderAndExpandsArticleNumbers)
{
    struct Fall {
        std::array<std::int32_t, 3> schluessel;
        std::vector<std::int32_t> liste;
    };
    // Key 3 ascending grows into 3, 2, 4, 5, so {1, 3, 4} becomes 1, then 3, 2, 4, 5, then 4: six
    // entries, with the duplicate 4 kept. The descending -3 stays one entry. An unset first key
    // discards the other two and gives 1, 3, 2, 4, while unset later keys stay in the list as
    // entries.
    const Fall faelle[] = {
        {{Keiner, 10, 20}, {1, 3, 2, 4}},
        {{1, 3, 4}, {1, 3, 2, 4, 5, 4}},
        {{3, 3, 3}, {3, 2, 4, 5, 3, 2, 4, 5, 3, 2, 4, 5}},
        {{-3, 10, Keiner}, {-3, 10, Keiner}},
        {{1, Keiner, Keiner}, {1, Keiner, Keiner}},
        // a first key outside the field codes is no key at all
        {{INT32_MIN, 10, 20}, {1, 3, 2, 4}},
        {{0, 10, 20}, {1, 3, 2, 4}},
        {{9999, 10, 20}, {1, 3, 2, 4}},
        {{-112, 10, 20}, {1, 3, 2, 4}},
        {{-101, 10, Keiner}, {-101, 10, Keiner}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Schluesselliste(f.schluessel), f.liste);
}

TEST(Sortierung, KeysOutsideTheFieldCodesCompareNothingAndNeverOverflow)
{
    // A feldcode of 0 marks an entry that compares nothing; the sign still sets absteigend, so -26
    // gives 0 and true.
    struct Fall {
        std::int32_t eintrag;
        std::int32_t feldcode;
        bool absteigend;
    };
    // INT32_MIN cannot be negated in 32 bits, so the range has to be tested without doing so. 111
    // is the last code and 112 is already outside; 26 lies between valid codes and is still turned
    // down.
    const Fall faelle[] = {
        {1, 1, false},         {-20, 20, true},   {Keiner, 0, false}, {0, 0, false},     {26, 0, false},
        {-26, 0, true},        {93, 0, false},    {112, 0, false},    {111, 111, false}, {INT32_MIN, 0, true},
        {INT32_MAX, 0, false}, {-65535, 0, true}, {74, 74, false},    {-18, 18, true},
    };
    for (const Fall& f : faelle) {
        const Sortiereintrag e = SortRichtung(f.eintrag);
        EXPECT_EQ(e.feldcode, f.feldcode) << f.eintrag;
        EXPECT_EQ(e.absteigend, f.absteigend) << f.eintrag;
    }

    // Keys read from a damaged file: a first one is no key at all (the
    // standard order, manufacturer first); later ones compare nothing.
    Sortierdokument d;
    d.Neu("b", [](TDaten& a) { a.Firma = "B"; });
    d.Neu("a", [](TDaten& a) { a.Firma = "A"; });
    // Neither item sets a Kurztext, so key 12 ties and the other two entries compare nothing: b, a
    // stays. With the first key invalid as well, the next run uses the standard list, whose entry
    // 1 compares Firma, and a comes first.
    d.Sortieren({12, INT32_MIN + 1, -26});
    EXPECT_EQ(d.Folge(), (Folge{"b", "a"}));
    d.Sortieren({INT32_MIN, INT32_MIN + 1, -26});
    EXPECT_EQ(d.Folge(), (Folge{"a", "b"}));
}

TEST(Sortierung, ComparisonsFollowTheByteRules)
{
    // Text: a-z folded, capital umlauts as their vowel, lower-case umlauts
    // keep their bytes (above every ASCII letter), a prefix first.
    EXPECT_EQ(TextVergleich("apfel", "APFEL"), 0);
    // \xC4 is folded to A before the comparison and so equals the a of the other text; the
    // lower-case \xE4 below stays at 228, above B at 66.
    EXPECT_EQ(TextVergleich("\xC4pfel", "apfel"), 0);
    EXPECT_GT(TextVergleich("\xE4pfel", "Birne"), 0);
    EXPECT_LT(TextVergleich("Ab", "Abc"), 0);
    EXPECT_EQ(TextVergleich("\xD6l", "Ol"), 0);
    EXPECT_GT(TextVergleich("\xDF", "Z"), 0);
    // The length is given because a plain literal would end at the zero byte, which counts here
    // and is less than 1.
    EXPECT_LT(TextVergleich(std::string_view("A\0", 2), "A\x01"), 0);
    // Number-like: shorter first, then folded bytes.
    EXPECT_LT(NummernVergleich("9", "10"), 0);
    EXPECT_LT(NummernVergleich("B2", "A10"), 0);
    EXPECT_EQ(NummernVergleich("a1", "A1"), 0);
    EXPECT_LT(NummernVergleich(" 9", "10"), 0);
    // The literals are split because \xE41 would be read as one longer hex escape. The two umlauts
    // stay different bytes, as the case folding covers a to z only.
    EXPECT_NE(NummernVergleich("\xE4"
                               "1",
                               "\xC4"
                               "1"),
              0);
}

// One row of the order table: artikel lists label and filler in the order the items are appended,
// which decides between ties; erwartet lists the labels after the sort.
struct Ordnungsfall {
    const char* name;
    std::array<std::int32_t, 3> schluessel;
    std::vector<std::pair<std::string, std::function<void(TDaten&)>>> artikel;
    Folge erwartet;
};

std::function<void(TDaten&)> Nummer(const char* n)
{
    return [n](TDaten& a) { a.Nummer = n; };
}

TEST(Sortierung, OrdersOfTheDesign)
{
    const double fehlt = FehlendesDatum;
    // In the first two rows length rules: "9" has one character, "10" and "A1" have two, "100" has
    // three, and 1 comes before A. Undated items count as later than any date, so they are last
    // ascending and first descending.
    const std::vector<Ordnungsfall> faelle = {
        {"numbers as text ascending",
         {3, Keiner, Keiner},
         {{"10", Nummer("10")}, {"9", Nummer("9")}, {"100", Nummer("100")}, {"A1", Nummer("A1")}},
         {"9", "10", "A1", "100"}},
        {"numbers as text descending",
         {-3, Keiner, Keiner},
         {{"10", Nummer("10")}, {"9", Nummer("9")}, {"100", Nummer("100")}, {"A1", Nummer("A1")}},
         {"100", "A1", "10", "9"}},
        {"umlauts and case",
         {12, Keiner, Keiner},
         {{"Birne", [](TDaten& a) { a.Kurztext = "Birne"; }},
          {"\xC4pfel", [](TDaten& a) { a.Kurztext = "\xC4pfel"; }},
          {"\xE4pfel", [](TDaten& a) { a.Kurztext = "\xE4pfel"; }},
          {"apfel", [](TDaten& a) { a.Kurztext = "apfel"; }}},
         {"\xC4pfel", "apfel", "Birne", "\xE4pfel"}},
        {"purchase date ascending: undated last",
         {20, Keiner, Keiner},
         {{"x", [=](TDaten& a) { a.Kaufdatum = fehlt; }},
          {"late", [](TDaten& a) { a.Kaufdatum = 45000; }},
          {"early", [](TDaten& a) { a.Kaufdatum = 30000; }},
          {"y", [=](TDaten& a) { a.Kaufdatum = fehlt; }}},
         {"early", "late", "x", "y"}},
        {"purchase date descending: undated first",
         {-20, Keiner, Keiner},
         {{"early", [](TDaten& a) { a.Kaufdatum = 30000; }},
          {"x", [=](TDaten& a) { a.Kaufdatum = fehlt; }},
          {"late", [](TDaten& a) { a.Kaufdatum = 45000; }}},
         {"x", "late", "early"}},
        {"manufacturer descending, then purchase date",
         {-1, 20, Keiner},
         {{"A-late",
           [](TDaten& a) {
               a.Firma = "Alba";
               a.Kaufdatum = 45000;
           }},
          {"P-none",
           [=](TDaten& a) {
               a.Firma = "Pela";
               a.Kaufdatum = fehlt;
           }},
          {"A-early",
           [](TDaten& a) {
               a.Firma = "alba";
               a.Kaufdatum = 30000;
           }},
          {"P-early",
           [](TDaten& a) {
               a.Firma = "Pela";
               a.Kaufdatum = 30000;
           }}},
         {"P-early", "P-none", "A-early", "A-late"}},
        {"first key unset: the standard order, second key ignored",
         {Keiner, -12, Keiner},
         {{"B-1",
           [](TDaten& a) {
               a.Firma = "B";
               a.Nummer = "1";
               a.Kurztext = "a";
           }},
          {"A-2-x",
           [](TDaten& a) {
               a.Firma = "A";
               a.Nummer = "2";
               // The prefix is compared before the suffix, and items without a prefix come first,
               // so this one follows the item that has only the suffix s.
               a.NummerPraefix = "x";
           }},
          {"A-10",
           [](TDaten& a) {
               a.Firma = "A";
               a.Nummer = "10";
               a.Kurztext = "z";
           }},
          {"A-2",
           [](TDaten& a) {
               a.Firma = "A";
               a.Nummer = "2";
               a.NummerSuffix = "s";
           }},
          {"A-2-",
           [](TDaten& a) {
               a.Firma = "A";
               a.Nummer = "2";
           }}},
         {"A-2-", "A-2", "A-2-x", "A-10", "B-1"}},
        {"article number brings prefix, suffix and kinematics before the class",
         {3, 10, Keiner},
         {{"k1-z",
           [](TDaten& a) {
               a.Nummer = "5";
               a.Kinematik = 1;
               // Class A would put this item before k0-z with its Z, but Kinematik 1 has already
               // decided.
               a.Baureihe = "A";
           }},
          {"k0-z",
           [](TDaten& a) {
               a.Nummer = "5";
               a.Baureihe = "Z";
           }},
          {"k0-a",
           [](TDaten& a) {
               a.Nummer = "5";
               a.Baureihe = "A";
           }},
          {"s-a",
           [](TDaten& a) {
               a.Nummer = "5";
               // The suffix is compared before the kinematics, so this item follows k1-z although
               // its own Kinematik is not set.
               a.NummerSuffix = "s";
               a.Baureihe = "A";
           }}},
         {"k0-a", "k0-z", "k1-z", "s-a"}},
        {"value increase: no purchase price counts as 0",
         {74, Keiner, Keiner},
         {{"gain",
           [](TDaten& a) {
               a.Katalogwert = 20;
               a.Kaufpreis = 10;
           }},
          {"none",
           [](TDaten& a) {
               a.Katalogwert = 50;
               // Without a purchase price there is no ratio and the value is 0. The others give
               // (20 - 10) / 10 = 1 and (5 - 10) / 10 = -0.5, so this item lands between them.
               a.Kaufpreis = 0;
           }},
          {"loss",
           [](TDaten& a) {
               a.Katalogwert = 5;
               a.Kaufpreis = 10;
           }}},
         {"loss", "none", "gain"}},
        {"totals multiply by quantity",
         {-75, Keiner, Keiner},
         {{"1x30",
           [](TDaten& a) {
               a.Kaufpreis = 30;
               a.Stueck = 1;
           }},
          {"4x10",
           [](TDaten& a) {
               // 10 * 4 = 40 beats 30 * 1 = 30 and 10 * 2 = 20, so the order differs from that of
               // the unit prices.
               a.Kaufpreis = 10;
               a.Stueck = 4;
           }},
          {"2x10",
           [](TDaten& a) {
               a.Kaufpreis = 10;
               a.Stueck = 2;
           }}},
         {"4x10", "1x30", "2x10"}},
        {"height alone",
         {80, Keiner, Keiner},
         {{"3",
           [](TDaten& a) {
               a.Hoehe = 3;
               a.Firma = "A";
           }},
          {"1",
           [](TDaten& a) {
               a.Hoehe = 1;
               a.Firma = "Z";
           }},
          {"2", [](TDaten& a) { a.Hoehe = 2; }}},
         {"1", "2", "3"}},
        {"flags and counts",
         {-39, 7, Keiner},
         {{"0-2",
           [](TDaten& a) {
               a.Gealtert = 0;
               a.Stueck = 2;
           }},
          {"1-5",
           [](TDaten& a) {
               a.Gealtert = 1;
               a.Stueck = 5;
           }},
          {"0--1",
           [](TDaten& a) {
               a.Gealtert = 0;
               a.Stueck = -1;
           }},
          {"1-1",
           [](TDaten& a) {
               a.Gealtert = 1;
               a.Stueck = 1;
           }}},
         {"1-1", "1-5", "0--1", "0-2"}},
        {"'\xD6l' and 'Ol' sort together but are no tie for the next key",
         {1, 12, Keiner},
         {{"Ol-b",
           [](TDaten& a) {
               a.Firma = "Ol";
               a.Kurztext = "b";
           }},
          {"\xD6l-a",
           [](TDaten& a) {
               a.Firma = "\xD6l";
               a.Kurztext = "a";
           }},
          {"Ol-a",
           [](TDaten& a) {
               // All three are equal for the first key, but the tie test keeps \xD6 and O apart.
               // On the second key Ol-b and this item would trade places, yet \xD6l-a stands
               // between them and ties with neither, so nothing moves.
               a.Firma = "ol";
               a.Kurztext = "a";
           }}},
         {"Ol-b", "\xD6l-a", "Ol-a"}},
    };
    for (const Ordnungsfall& f : faelle) {
        Sortierdokument d;
        for (const auto& [label, fuellen] : f.artikel)
            d.Neu(label, fuellen);
        d.Sortieren(f.schluessel);
        EXPECT_EQ(d.Folge(), f.erwartet) << f.name;
    }
}

TEST(Sortierung, EqualItemsKeepTheirOrderAcrossRuns)
{
    Sortierdokument d;
    for (const char* l : {"a1", "b1", "a2", "b2", "a3"})
        d.Neu(l, [l](TDaten& a) { a.Firma = l[0] == 'a' ? "Alba" : "Bremo"; });
    d.Sortieren({1, Keiner, Keiner});
    EXPECT_EQ(d.Folge(), (Folge{"a1", "a2", "a3", "b1", "b2"}));
    // Descending order is not the ascending one read backwards: b1 still comes before b2.
    d.Sortieren({-1, Keiner, Keiner});
    EXPECT_EQ(d.Folge(), (Folge{"b1", "b2", "a1", "a2", "a3"}));
    d.Sortieren({12, Keiner, Keiner});  // all equal: nothing moves
    EXPECT_EQ(d.Folge(), (Folge{"b1", "b2", "a1", "a2", "a3"}));
}

TEST(Sortierung, EmptyDocumentAndProgress)
{
    Sortierdokument leer;
    // Not null but no item either, so the sort must overwrite it without following it.
    leer.anzeige = reinterpret_cast<ArtikelHandle>(&leer);  // must be cleared
    int schritte = 0;
    leer.Sortieren({1, 3, 4}, &schritte);
    EXPECT_EQ(leer.kopf, nullptr);
    EXPECT_EQ(leer.anzeige, nullptr);
    EXPECT_EQ(schritte, 0);

    Sortierdokument d;
    d.Neu("x");
    d.Sortieren({1, 3, 4}, &schritte);
    EXPECT_EQ(schritte, 6);  // one per entry of 1, 3, 2, 4, 5, 4

    // The first call gives true, the next 50 give false and the one after that true again: one
    // call in 51.
    Sortiermarke m;
    EXPECT_TRUE(m.Schritt());
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(m.Schritt());
    EXPECT_TRUE(m.Schritt());
    const QString s = QStringLiteral("Sorting the data, please wait.   ");
    // "Ready" does not begin with s, so the mark starts at "--"; from there it runs through \, |
    // and / back to "--", each mark replacing the one before.
    EXPECT_EQ(Sortiermarke::Naechste(QStringLiteral("Ready"), s), s + QStringLiteral("--"));
    EXPECT_EQ(Sortiermarke::Naechste(s + QStringLiteral("--"), s), s + QStringLiteral("\\"));
    EXPECT_EQ(Sortiermarke::Naechste(s + QStringLiteral("\\"), s), s + QStringLiteral("|"));
    EXPECT_EQ(Sortiermarke::Naechste(s + QStringLiteral("|"), s), s + QStringLiteral("/"));
    EXPECT_EQ(Sortiermarke::Naechste(s + QStringLiteral("/"), s), s + QStringLiteral("--"));
}

TEST(Sortierung, ExchangeMovesTheHeads)
{
    Sortierdokument d;
    TDaten& a = d.Neu("a");
    TDaten& b = d.Neu("b");
    d.Neu("c");
    // Set by hand so that both heads name the same item; the exchange then has to move both.
    d.anzeige = d.kopf;
    // a changes places with its successor b, giving b, a, c; the second exchange gives b, c, a
    // with b still at the head.
    Sortierung::ArtikelTauschen(&a, d.kopf, d.anzeige);
    EXPECT_EQ(d.kopf, &b);
    EXPECT_EQ(d.anzeige, &b);
    Sortierung::ArtikelTauschen(&a, d.kopf, d.anzeige);
    Sortierung::AnzeigefolgeUebernehmen(d.kopf, d.anzeige);
    EXPECT_EQ(d.Folge(), (Folge{"b", "c", "a"}));
    Sortierung::ArtikelTauschen(&a, d.kopf, d.anzeige);  // the last: nothing
    // Neither a last item nor null has a successor to change with, so both calls must leave the
    // links alone.
    Sortierung::ArtikelTauschen(nullptr, d.kopf, d.anzeige);
    EXPECT_EQ(d.Folge(), (Folge{"b", "c", "a"}));
}

// ---- reference: the neighbour-exchange sort exactly as designed

int RefText(const AnsiString& x, const AnsiString& y)
{
    // Brings a text to the form that is compared: a to z lose 32, so a (97) becomes A (65), and
    // three capital umlauts become O, A and U. Lower-case umlauts fall outside these tests and
    // keep their bytes.
    auto norm = [](const AnsiString& s) {
        std::string r(s.view());
        for (char& c : r) {
            if (c >= 'a' && c <= 'z')
                c = char(c - 32);
            if (c == '\xD6')
                c = 'O';
            if (c == '\xC4')
                c = 'A';
            if (c == '\xDC')
                c = 'U';
        }
        return r;
    };
    const std::string a = norm(x), b = norm(y);
    return a < b ? -1 : a > b ? 1 : 0;  // std::string compares unsigned bytes
}

int RefNummer(const AnsiString& x, const AnsiString& y)
{
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    // Unlike RefText this folds a to z only, so an umlaut keeps its own byte.
    const std::string a(x.toUpperAscii().view()), b(y.toUpperAscii().view());
    return a < b ? -1 : a > b ? 1 : 0;
}

template <class T>
int Drei(T a, T b)
{
    // Uses < alone, so a NaN on either side makes both tests false and gives 0.
    return a < b ? -1 : b < a ? 1 : 0;
}

// Compares by one field: -1, 0, 1; `gleich` is the tie test.
int RefVergleich(std::int32_t code, const TDaten& a, const TDaten& b, bool& gleich)
{
    // The return value and gleich are two separate answers. "\xD6l" against "Ol" returns 0, so the
    // pair is not exchanged, while gleich is false, so later keys may not exchange it either. A
    // NaN amount does the same. f holds pointers to members of TDaten, and each branch reads the
    // one that fits its kind.
    const FeldInfo* f = FeldInfoZu(code);
    const Sortierart art = SortierartVon(code);
    switch (art) {
    case Sortierart::Text:
        // toUpperAscii leaves umlauts alone, so this test is stricter than the folding in RefText.
        gleich = (a.*f->text).toUpperAscii() == (b.*f->text).toUpperAscii().view();
        return RefText(a.*f->text, b.*f->text);
    case Sortierart::Nummer:
        gleich = (a.*f->text).toUpperAscii() == (b.*f->text).toUpperAscii().view();
        return RefNummer(a.*f->text, b.*f->text);
    case Sortierart::Ganzzahl: gleich = a.*f->ganzzahl == b.*f->ganzzahl; return Drei(a.*f->ganzzahl, b.*f->ganzzahl);
    case Sortierart::Schalter: gleich = a.*f->flag == b.*f->flag; return Drei(a.*f->flag, b.*f->flag);
    case Sortierart::Datum: {
        const double x = a.*f->zahl, y = b.*f->zahl;
        gleich = x == y;
        // A missing date is greater than any present one and equal to another missing one. The
        // caller applies the direction afterwards, which is why descending order puts undated
        // items first.
        const bool fx = IstFehlendesDatum(x), fy = IstFehlendesDatum(y);
        if (fx || fy)
            return fx && fy ? 0 : fx ? 1 : -1;
        return Drei(x, y);
    }
    case Sortierart::Betrag: {
        // Codes 18, 75, 76 and 74 are computed from several members; the rest read one through f.
        // Testing the purchase price first avoids a division by zero: a value of 20 at a price of
        // 10 gives 1.0, a price of 0 gives 0.0.
        auto wert = [code, f](const TDaten& d) {
            switch (code) {
            case 18: return d.Katalogwert * d.Stueck;
            case 75: return d.Kaufpreis * d.Stueck;
            case 76: return d.Schaetzwert * d.Stueck;
            case 74: return d.Kaufpreis > 0 ? (d.Katalogwert - d.Kaufpreis) / d.Kaufpreis : 0.0;
            default: return d.*f->zahl;
            }
        };
        gleich = wert(a) == wert(b);
        return Drei(wert(a), wert(b));
    }
    // A key that compares nothing counts as a tie, so it does not keep later keys from deciding.
    case Sortierart::Keine: gleich = true; return 0;
    }
    return 0;
}

void Referenzsortierung(std::array<std::int32_t, 3> schluessel, ArtikelHandle& kopf, ArtikelHandle& anzeige)
{
    // Runs one exchange sort for each entry of the expanded list, first key first. A later entry
    // may move items only within the ties of the earlier ones, which preserves what those have
    // arranged.
    const std::vector<std::int32_t> liste = Schluesselliste(schluessel);
    for (std::size_t p = 0; p < liste.size(); ++p) {
        const Sortiereintrag e = SortRichtung(liste[p]);
        if (e.feldcode == 0)
            continue;
        bool getauscht = true;
        while (getauscht) {
            getauscht = false;
            ArtikelHandle a = kopf;
            while (a && a->Nachfolger()) {
                ArtikelHandle b = a->Nachfolger();
                bool vorigeGleich = true;
                for (std::size_t q = 0; q < p && vorigeGleich; ++q) {
                    // Stops at the first earlier key that is no tie; for p = 0 there is none to
                    // test and the pair is free to move.
                    bool g = true;
                    RefVergleich(SortRichtung(liste[q]).feldcode, *a, *b, g);
                    vorigeGleich = g;
                }
                bool unbenutzt = false;
                const int c = RefVergleich(e.feldcode, *a, *b, unbenutzt);
                // A result of 0 exchanges nothing in either direction, which keeps equal items in
                // their order.
                if (vorigeGleich && (e.absteigend ? c < 0 : c > 0)) {
                    // a stays the current item: it has moved one place towards the end and meets
                    // its new successor next. With 3, 1, 2 ascending, the 3 passes 1 and then 2 in
                    // a single pass.
                    Sortierung::ArtikelTauschen(a, kopf, anzeige);
                    getauscht = true;
                } else {
                    a = b;
                }
            }
        }
    }
    Sortierung::AnzeigefolgeUebernehmen(kopf, anzeige);
}

// An item of few values, so that random documents are full of ties
// (capital umlauts beside their vowels among them).
std::function<void(TDaten&)> Zufallsartikel(unsigned saat, int wertarten = 6)
{
    // The generator is seeded inside the filler, so one filler applied to two items gives both the
    // same values; the tests build their matching documents on that. Each call of w draws a
    // number, so adding or moving a line changes what a seed produces.
    return [saat, wertarten](TDaten& a) {
        static const char* texte[] = {"",   "a", "A",  "ab", "\xC4", "\xE4", "\xD6l", "Ol",
                                      "ol", "B", "b ", "10", "9",    "A1",   "100"};
        // NaN stands last in this table and the next, and wertarten decides whether it can come
        // up. With 6, w(5) reaches index 4 here and w(6) index 5 of betraege; with 7 both reach
        // their NaN, and 7 is the most the tables allow. Repeated values make ties more frequent.
        static const double daten[] = {FehlendesDatum, 30000, 30000, 45000, 40000.5, std::nan("")};
        static const double betraege[] = {0, 0, 10, 10, 25.5, -1, std::nan("")};
        std::mt19937 z(saat);
        auto w = [&](int n) { return int(z() % unsigned(n)); };
        a.Firma = texte[w(6) + 3];
        a.NummerPraefix = texte[w(4)];
        a.Nummer = texte[11 + w(4)];
        a.NummerSuffix = texte[w(3)];
        a.Kinematik = std::uint8_t(w(2));
        a.Stueck = w(3);
        a.Baureihe = texte[w(15)];
        a.Kurztext = texte[w(15)];
        a.Katalogwert = betraege[w(wertarten)];
        a.Kaufpreis = betraege[w(wertarten)];
        a.Kaufdatum = daten[w(wertarten - 1)];
        a.Wartung = daten[w(wertarten - 1)];
        // Limited to index 4, so this date is not NaN whatever wertarten is.
        a.Anlagedatum = daten[w(5)];
        a.Modellzustand = w(3) - 1;
        a.Inventarnummer = texte[w(15)];
        a.Katalogseite = texte[11 + w(4)];
        a.Zusatz11 = texte[w(15)];
    };
}

// Keiner and 26 are among the keys, so entries that compare nothing can turn up in each of the
// three places.
const std::vector<std::int32_t> Zufallsfelder = {1,  -1,  2,  3,  -3, 4,   5,  -5, 7,  10, 12, -12,    17, 18,
                                                 19, -20, 20, 21, 74, -74, 75, 84, 86, 44, 81, Keiner, 26, 111};

TEST(Sortierung, MatchesTheNeighbourExchangeSortOnRandomDocuments)
{
    // A fixed seed with plain modulo gives the same documents on each run and platform, as the
    // output of mt19937 is laid down by the standard.
    std::mt19937 zufall(20261217);
    const std::vector<std::int32_t>& felder = Zufallsfelder;
    auto zahl = [&](int n) { return int(zufall() % unsigned(n)); };
    for (int runde = 0; runde < 300; ++runde) {
        Sortierdokument ist, soll;
        const int anzahl = 1 + zahl(25);
        for (int i = 0; i < anzahl; ++i) {
            // The seed is drawn once per item and the filler shared, so both documents get equal
            // items under equal labels.
            const auto fuellen = Zufallsartikel(zufall());
            ist.Neu(std::to_string(i), fuellen);
            soll.Neu(std::to_string(i), fuellen);
        }
        // A braced list is evaluated from left to right, so the three draws have a fixed order.
        // The same key may come up twice.
        const std::array<std::int32_t, 3> schluessel = {felder[std::size_t(zahl(int(felder.size())))],
                                                        felder[std::size_t(zahl(int(felder.size())))],
                                                        felder[std::size_t(zahl(int(felder.size())))]};
        ist.Sortieren(schluessel);
        Referenzsortierung(schluessel, soll.kopf, soll.anzeige);
        ASSERT_EQ(ist.Folge(), soll.Folge()) << schluessel[0] << " " << schluessel[1] << " " << schluessel[2];
        // A second run over the sorted order changes nothing.
        ist.Sortieren(schluessel);
        ASSERT_EQ(ist.Folge(), soll.Folge());
    }
}

// A new item in front of the others (Paste, or a changed item taken out
// and put back in front) must end where a full sort of the whole document
// puts it, whatever shape the rest is in.
TEST(Sortierung, PlacingOneNewItemGivesTheOrderOfAFullSort)
{
    std::mt19937 zufall(20261218);
    auto zahl = [&](int n) { return int(zufall() % unsigned(n)); };
    // Counts the rounds settled by Einordnen alone. Without the bound at the end, an Einordnen
    // that refuses each time would pass, since the fallback gives the right order anyway.
    int eingeordnet = 0;
    for (int runde = 0; runde < 2000; ++runde) {
        Sortierdokument ist, soll;
        const std::array<std::int32_t, 3> schluessel = {Zufallsfelder[std::size_t(zahl(int(Zufallsfelder.size())))],
                                                        Zufallsfelder[std::size_t(zahl(int(Zufallsfelder.size())))],
                                                        Zufallsfelder[std::size_t(zahl(int(Zufallsfelder.size())))]};
        // Mostly without values that are no number, so that the walk is
        // taken often; now and then with them.
        const int wertarten = runde % 5 ? 6 : 7;
        const int anzahl = zahl(20);
        for (int i = 0; i < anzahl; ++i) {
            const auto fuellen = Zufallsartikel(zufall(), wertarten);
            ist.Neu(std::to_string(i), fuellen);
            soll.Neu(std::to_string(i), fuellen);
        }
        // The rest sorted as after any command, left in the order read now
        // and then, or shown through a filter.
        const int lage = zahl(6);
        // Case 0 leaves the rest as appended, case 1 sorts and then filters it, and cases 2 to 5
        // only sort it.
        if (lage != 0) {
            ist.Sortieren(schluessel);
            soll.Sortieren(schluessel);
        }
        if (lage == 1) {
            // Items with Stueck 1 drop out of the display order only, so the two orders differ
            // when the new item arrives; afterwards Folge wants all of them displayed again.
            const auto passt = [](const TDaten& a) { return a.Stueck != 1; };
            ist.Anzeigen(passt);
            soll.Anzeigen(passt);
        }
        const auto fuellen = Zufallsartikel(zufall(), wertarten);
        ist.Voran("neu", fuellen);
        soll.Voran("neu", fuellen);
        soll.Sortieren(schluessel);
        // On true both orders must be complete, because Folge checks them with no sort in between.
        // On false the document must still be whole, since the full sort starts from it.
        if (Sortierung::Einordnen(schluessel, ist.kopf, ist.anzeige, ist.kopf))
            ++eingeordnet;
        else
            ist.Sortieren(schluessel);
        ASSERT_EQ(ist.Folge(), soll.Folge())
            << "round " << runde << ": " << schluessel[0] << " " << schluessel[1] << " " << schluessel[2];
    }
    // The walk, not the fallback, did most of the work.
    EXPECT_GT(eingeordnet, 800);
}

// Items already in order, or in reverse (a text file's rows taken last
// first), skip the run only where it would give the very same order.
TEST(Sortierung, OrderOrReverseSkipsTheRunOnlyWhereItGivesTheSameOrder)
{
    std::mt19937 zufall(20261219);
    auto zahl = [&](int n) { return int(zufall() % unsigned(n)); };
    // Counts the rounds in which Vorgeordnet recognised the order; one that gives up each time
    // would pass all the other checks.
    int erkannt = 0;
    for (int runde = 0; runde < 2000; ++runde) {
        Sortierdokument ist, soll, probe;
        const std::array<std::int32_t, 3> schluessel = {Zufallsfelder[std::size_t(zahl(int(Zufallsfelder.size())))],
                                                        Zufallsfelder[std::size_t(zahl(int(Zufallsfelder.size())))],
                                                        Zufallsfelder[std::size_t(zahl(int(Zufallsfelder.size())))]};
        const int wertarten = runde % 5 ? 6 : 7;  // now and then values that are no number
        // An item's label is its index in this vector, so std::stoi finds its values again after
        // the labels have been rearranged.
        std::vector<std::function<void(TDaten&)>> werte;
        for (int i = 0, anzahl = zahl(20); i < anzahl; ++i)
            werte.push_back(Zufallsartikel(zufall(), wertarten));
        // in order, in reverse, in reverse with two swapped, or as made
        const int lage = zahl(4);
        {
            // Only the sequence of labels leaves this block; the three documents are built anew in
            // that sequence, so none of them has been sorted yet.
            Sortierdokument vorlage;
            for (std::size_t i = 0; i < werte.size(); ++i)
                vorlage.Neu(std::to_string(i), werte[i]);
            if (lage != 3)
                vorlage.Sortieren(schluessel);
            else
                Sortierung::AnzeigefolgeUebernehmen(vorlage.kopf, vorlage.anzeige);
            std::vector<std::string> folge = vorlage.Folge();
            if (lage == 1 || lage == 2)
                std::reverse(folge.begin(), folge.end());
            // The size is tested first because zahl(0) would divide by zero. The two positions may
            // coincide, which leaves a plain reversal, and a swap does not depend on which of them
            // is drawn first.
            if (lage == 2 && folge.size() >= 2)
                std::swap(folge[std::size_t(zahl(int(folge.size())))], folge[std::size_t(zahl(int(folge.size())))]);
            for (const std::string& l : folge)
                for (Sortierdokument* d : {&ist, &soll, &probe})
                    d->Neu(l, werte[std::size_t(std::stoi(l))]);
        }
        int schritteIst = 0, schritteSoll = 0;
        soll.Sortieren(schluessel, &schritteSoll);
        Sortierung::Sortieren(
            schluessel, ist.kopf, ist.anzeige, [&] { ++schritteIst; }, nullptr, true);
        const std::string fall = "round " + std::to_string(runde) + ", lage " + std::to_string(lage) + ": "
            + std::to_string(schluessel[0]) + " " + std::to_string(schluessel[1]) + " " + std::to_string(schluessel[2]);
        ASSERT_EQ(ist.Folge(), soll.Folge()) << fall;
        // The progress must not depend on whether the run was skipped, so both calls report
        // equally many steps.
        EXPECT_EQ(schritteIst, schritteSoll) << fall;
        std::vector<ArtikelHandle> folge;
        for (ArtikelHandle a = probe.kopf; a; a = a->Nachfolger())
            folge.push_back(a);
        const std::vector<ArtikelHandle> vorher = folge;
        // the same walk in stretches of one to three pairs, as a large
        // document's is split over threads
        std::vector<ArtikelHandle> gestueckelt = folge;
        // Neither the answer nor the resulting sequence may depend on where the walk is cut. In
        // round 4 a stretch is 1 + 4 % 3 = 2 pairs.
        const bool stueckweise = Sortierung::Vorgeordnet(schluessel, gestueckelt, 1 + std::size_t(runde % 3));
        const bool ganz = Sortierung::Vorgeordnet(schluessel, folge);
        if (ganz) {
            ++erkannt;
        } else {
            // A partly reversed sequence would give the full sort a different starting order, and
            // with it a different order of ties.
            EXPECT_EQ(folge, vorher) << fall << ": left as it was";
        }
        EXPECT_EQ(stueckweise, ganz) << fall;
        EXPECT_EQ(gestueckelt, folge) << fall;
    }
    // the walk, not the run, decided in most of the ordered and reversed cases
    EXPECT_GT(erkannt, 900);
}

TEST(Sortierung, PlacingOneNewItemLeavesToTheFullSortWhatOnlyItCanTell)
{
    const auto preis = [](double p) { return [p](TDaten& a) { a.Katalogwert = p; }; };
    const auto firma = [](const char* f, double p) {
        return [f, p](TDaten& a) {
            a.Firma = f;
            a.Katalogwert = p;
        };
    };
    struct Fall {
        const char* name;
        std::array<std::int32_t, 3> schluessel;
        std::vector<std::function<void(TDaten&)>> rest;  // labelled 0, 1, ...
        bool sortiert;                                   // the rest sorted before
        std::function<void(TDaten&)> neu;
        // What Einordnen must answer: true when it placed the item, false when it leaves the case
        // to the full sort. The final folge is expected either way.
        bool eingeordnet;
        Folge folge;
    };
    const double nan = std::nan("");
    // A new 5 stood in front of the old ones and stays there. A NaN compares as 0 with each price,
    // so a new one does not leave the front. In the last row all three are equal for key 1, but
    // "Ol" is no tie with "\xD6l": the new item cannot pass item 0 and so stays ahead of item 1 in
    // spite of 3 > 2.
    const std::vector<Fall> faelle = {
        {"into an empty document", {17, Keiner, Keiner}, {}, true, preis(5), true, {"neu"}},
        {"in front of its ties",
         {17, Keiner, Keiner},
         {preis(1), preis(5), preis(5)},
         true,
         preis(5),
         true,
         {"0", "neu", "1", "2"}},
        {"at the end", {17, Keiner, Keiner}, {preis(1), preis(5)}, true, preis(9), true, {"0", "1", "neu"}},
        {"descending", {-17, Keiner, Keiner}, {preis(1), preis(5)}, true, preis(3), true, {"1", "neu", "0"}},
        {"rest in the order read",
         {17, Keiner, Keiner},
         {preis(5), preis(1)},
         false,
         preis(3),
         false,
         {"1", "neu", "0"}},
        {"a price that is no number in the rest",
         {17, Keiner, Keiner},
         {preis(1), preis(nan), preis(5)},
         false,
         preis(3),
         false,
         {"0", "neu", "1", "2"}},
        {"a new price that is no number",
         {17, Keiner, Keiner},
         {preis(1), preis(5)},
         true,
         preis(nan),
         false,
         {"neu", "0", "1"}},
        {"a capital umlaut beside its vowel",
         {1, 17, Keiner},
         {firma("\xD6l", 1), firma("Ol", 2)},
         true,
         firma("Ol", 3),
         false,
         {"neu", "0", "1"}},
    };
    for (const Fall& f : faelle) {
        Sortierdokument ist, soll;
        for (std::size_t i = 0; i < f.rest.size(); ++i) {
            ist.Neu(std::to_string(i), f.rest[i]);
            soll.Neu(std::to_string(i), f.rest[i]);
        }
        if (f.sortiert) {
            ist.Sortieren(f.schluessel);
            soll.Sortieren(f.schluessel);
        }
        ist.Voran("neu", f.neu);
        soll.Voran("neu", f.neu);
        soll.Sortieren(f.schluessel);
        const bool eingeordnet = Sortierung::Einordnen(f.schluessel, ist.kopf, ist.anzeige, ist.kopf);
        EXPECT_EQ(eingeordnet, f.eingeordnet) << f.name;
        if (!eingeordnet)
            ist.Sortieren(f.schluessel);
        // Checked against the table as well, so the two documents cannot merely agree on a wrong
        // order.
        EXPECT_EQ(soll.Folge(), f.folge) << f.name;
        EXPECT_EQ(ist.Folge(), f.folge) << f.name;
    }
}

}  // namespace

namespace {

TEST(Sortierliste, PositionsAndCodesBothWays)
{
    struct Fall {
        std::int32_t code;
        int index;
    };
    // The sign is ignored, so 20 and -20 share position 26. Positions do not follow the codes: 89
    // is at 12 and 84 at 89. A code without an entry, such as 36, 112 or INT32_MIN, gives 0, the
    // position of the empty entry.
    const Fall faelle[] = {{1, 1},  {-1, 1}, {20, 26}, {-20, 26}, {89, 12},    {84, 89},       {101, 90}, {111, 100},
                           {36, 0}, {26, 0}, {37, 0},  {0, 0},    {Keiner, 0}, {INT32_MIN, 0}, {112, 0}};
    for (const Fall& f : faelle)
        EXPECT_EQ(FeldcodeZuIndex(f.code), f.index) << f.code;
    // The round trip over all 100 positions shows that no two of them share a code.
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(FeldcodeZuIndex(IndexZuFeldcode(i)), i) << i;
    EXPECT_EQ(IndexZuFeldcode(0), 0);
    EXPECT_EQ(IndexZuFeldcode(101), 0);
    EXPECT_EQ(IndexZuFeldcode(-1), 0);
}

}  // namespace
