// Filter and search by example: criteria, options, the maintenance filter,
// the pseudo-category mask and the continued search.

#include "mainwindow/core/filter.h"
#include "mainwindow/core/suche.h"
#include "mainwindow/core/wartung.h"

#include "model/dokument.h"
#include "support/dokumentbau.h"
#include "model/feldcodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Fuellen = std::function<void(TDaten&)>;

// Filter and Suche are aliases of this class, so both groups of tests start from the same three
// categories. Category numbers count from 1 while Kategorien is indexed from 0, so Kategorien[1]
// is category 2. GoogleTest builds a new object for each test, and no items carry over from one
// test to the next.
class Kategorienfixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 1 locomotives, 2 track (no maintenance field), 3 without kind bits.
        for (std::int32_t art : {std::int32_t(KatArtLok), std::int32_t(KatArtGleis), 0})
            KategorieAnhaengen(dok, {}, art).Feldschalter.fill(1);
        // The maintenance filter test relies on this switch: items of category 2 must fail there
        // however old their service date is.
        dok.Kategorien[1]->Feldschalter[fsWartung] = 0;
    }
    // Appends one item and lets the caller set its fields. The reference is to the item inside the
    // document, so tests can compare its address with a search result. The order of the calls is
    // the list order, which the search tests depend on.
    TDaten& Neu(const Fuellen& f = {})
    {
        TDaten* a = ArtikelAnhaengen(dok, 1);
        // The default argument is an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (f)
            f(*a);
        return *a;
    }
    Dokument dok;
};

using Filter = Kategorienfixture;
using Suche = Kategorienfixture;

TEST(Kriterien, NinetySixInTheirOrderWithoutThreeSpareParts)
{
    const auto& f = Kriterienfolge();
    EXPECT_EQ(f.size(), 96u);
    EXPECT_EQ(f.front(), 1);
    EXPECT_EQ(f[1], 3);
    EXPECT_EQ(f.back(), 0);
    // Codes that must not occur anywhere in the order.
    for (std::int32_t ohne : {26, 63, 64, 65, 18, 74, 75, 76})
        EXPECT_EQ(std::count(f.begin(), f.end(), ohne), 0) << ohne;
    // The size alone would not notice a code listed twice in place of a missing one; uniqueness
    // makes it 96 different codes.
    for (std::int32_t c : f)
        EXPECT_EQ(std::count(f.begin(), f.end(), c), 1) << c;
}

// One row of the table: vorlage changes a neutral template, artikel changes a new item, and passt
// is the expected verdict under the given options.
struct Kriteriumsfall {
    const char* name;
    Fuellen vorlage;  // on an empty filter template
    Vergleichsoptionen optionen;
    Fuellen artikel;
    bool passt;
};

// Takes every flag out of the comparison, so that only the fields a test sets can decide. With und
// true all criteria must pass and an ignored one counts as passed; with und false one hit is
// needed and an ignored one is no hit.
Vergleichsoptionen AlleSchalterIgnoriert(bool und)
{
    Vergleichsoptionen o;
    o.Und = und;
    o.Ignoriert.fill(1);
    return o;
}

TEST_F(Filter, CriteriaOfTheFilterTemplate)
{
    const Fuellen nichts = [](TDaten&) {};
    // stueck and text write to the template, hat and kurz to the item, so a row reads as wanted
    // value, options, actual value.
    auto stueck = [](std::int32_t t) { return Fuellen([t](TDaten& v) { v.Stueck = t; }); };
    auto hat = [](std::int32_t s) { return Fuellen([s](TDaten& a) { a.Stueck = s; }); };
    // The strings hold single-byte characters written as hex escapes. An escape swallows every hex
    // digit after it, so a letter from a to f directly behind one would change the character.
    auto text = [](const char* t) { return Fuellen([t](TDaten& v) { v.Kurztext = t; }); };
    auto kurz = [](const char* t) { return Fuellen([t](TDaten& a) { a.Kurztext = t; }); };
    const Vergleichsoptionen und = AlleSchalterIgnoriert(true);
    const Vergleichsoptionen oder = AlleSchalterIgnoriert(false);
    // Takes the options by value, so und and oder stay unchanged for the other rows.
    auto mit = [](Vergleichsoptionen o, const std::function<void(Vergleichsoptionen&)>& f) {
        f(o);
        return o;
    };
    // Gleich asks for the whole text instead of a part of it, but a-z still match A-Z.
    const Vergleichsoptionen genau = mit(und, [](Vergleichsoptionen& o) { o.Gleich = true; });
    // Gross turns the folding off and still accepts a part of the text.
    const Vergleichsoptionen gross = mit(und, [](Vergleichsoptionen& o) { o.Gross = true; });

    // Template quantities from 0 up are compared exactly, -1 ignores the field and -2 accepts
    // anything but 0, even -3. Below that, t means at least -(t + 1): -4 gives 3, and INT32_MIN
    // gives 2147483647, which is INT32_MAX. Negating INT32_MIN first would overflow. Price and
    // condition also treat 0 as a value to find and -1 as ignored.
    const std::vector<Kriteriumsfall> faelle = {
        {"AND, every field empty", nichts, und, nichts, true},
        {"OR, every field empty", nichts, oder, nichts, false},
        {"quantity 0 finds 0", stueck(0), und, hat(0), true},
        {"quantity 0 misses 1", stueck(0), und, hat(1), false},
        {"quantity -1 ignores", stueck(-1), und, hat(7), true},
        {"quantity -2: any but 0", stueck(-2), und, hat(-3), true},
        {"quantity -2 misses 0", stueck(-2), und, hat(0), false},
        {"quantity -4: 3 or more", stueck(-4), und, hat(3), true},
        {"quantity -4 misses 2", stueck(-4), und, hat(2), false},
        {"quantity INT32_MIN: no overflow", stueck(INT32_MIN), und, hat(INT32_MAX), true},
        {"quantity INT32_MIN misses 5", stueck(INT32_MIN), und, hat(5), false},
        {"price 0.0 finds no price", [](TDaten& v) { v.Kaufpreis = 0.0; }, und, [](TDaten& a) { a.Kaufpreis = 0; },
         true},
        {"price 0.0 misses a price", [](TDaten& v) { v.Kaufpreis = 0.0; }, und, [](TDaten& a) { a.Kaufpreis = 2; },
         false},
        {"price -1.0 ignores", [](TDaten& v) { v.Kaufpreis = -1.0; }, und, [](TDaten& a) { a.Kaufpreis = 2; }, true},
        {"condition 0 finds unrated", [](TDaten& v) { v.Modellzustand = 0; }, und,
         [](TDaten& a) { a.Modellzustand = 0; }, true},
        {"condition 0 misses rated", [](TDaten& v) { v.Modellzustand = 0; }, und,
         [](TDaten& a) { a.Modellzustand = 4; }, false},
        {"condition -1 ignores", nichts, und, [](TDaten& a) { a.Modellzustand = 4; }, true},
        {"'br' in 'Umbrella'", text("br"), und, kurz("Umbrella"), true},
        {"'br' in 'BR 01'", text("br"), und, kurz("BR 01"), true},
        {"'br' not in 'Bahn'", text("br"), und, kurz("Bahn"), false},
        {"exact 'br' equals 'BR'", text("br"), genau, kurz("BR"), true},
        {"exact 'br' misses 'BR 01'", text("br"), genau, kurz("BR 01"), false},
        {"case 'br' in 'Umbrella'", text("br"), gross, kurz("Umbrella"), true},
        {"case 'br' misses 'BR 01'", text("br"), gross, kurz("BR 01"), false},
        {"umlauts keep their case", text("\xE4"), und, kurz("\xC4pfel"), false},
        {"a-z fold only", text("gr\xFCn"), und, kurz("Gr\xFCn"), true},
        {"picture path is a text", [](TDaten& v) { v.Bild2 = "lok"; }, und, [](TDaten& a) { a.Bild2 = "c:\\LOK1.jpg"; },
         true},
        {"extra field 11", [](TDaten& v) { v.Zusatz11 = "x"; }, und, [](TDaten& a) { a.Zusatz11 = "y"; }, false},
        {"window insert takes no part (AND)", [](TDaten& v) { v.Fenstereinsatz = "x"; }, und, nichts, true},
        {"cardan shaft takes no part (OR)", [](TDaten& v) { v.Kardanwelle = "x"; }, oder,
         [](TDaten& a) { a.Kardanwelle = "x"; }, false},
        {"gearing takes no part (OR)", [](TDaten& v) { v.Getriebe = "x"; }, oder, [](TDaten& a) { a.Getriebe = "x"; },
         false},
        {"missing date finds undated", [](TDaten& v) { v.Kaufdatum = FehlendesDatum; }, und,
         [](TDaten& a) { a.Kaufdatum = FehlendesDatum; }, true},
        {"date equal", [](TDaten& v) { v.Wartung = 40000; }, und, [](TDaten& a) { a.Wartung = 40000; }, true},
        {"date earlier is no hit", [](TDaten& v) { v.Wartung = 40000; }, und, [](TDaten& a) { a.Wartung = 39999; },
         false},
        {"flag ignored (AND)", [](TDaten& v) { v.Gealtert = 1; }, und, [](TDaten& a) { a.Gealtert = 0; }, true},
        {"flag ignored is no hit (OR)", [](TDaten& v) { v.Gealtert = 0; }, oder, [](TDaten& a) { a.Gealtert = 0; },
         false},
        {"flag taking part", [](TDaten& v) { v.Gealtert = 1; },
         mit(und, [](Vergleichsoptionen& o) { o.Ignoriert[3] = 0; }), [](TDaten& a) { a.Gealtert = 0; }, false},
        {"flag hit (OR)", [](TDaten& v) { v.IstSB = 1; }, mit(oder, [](Vergleichsoptionen& o) { o.Ignoriert[6] = 0; }),
         [](TDaten& a) { a.IstSB = 1; }, true},
        {"OR: one hit is enough",
         [](TDaten& v) {
             // The new item has no "zz" in Firma, so this criterion misses and only Kurztext can
             // bring the hit.
             v.Firma = "zz";
             v.Kurztext = "lok";
         },
         oder, kurz("Lokomotive"), true},
        {"AND: one miss is enough",
         [](TDaten& v) {
             // The same two criteria as in the row before; under AND the miss on Firma outweighs
             // the hit on Kurztext.
             v.Firma = "zz";
             v.Kurztext = "lok";
         },
         und, kurz("Lokomotive"), false},
        {"notes", nichts, mit(und, [](Vergleichsoptionen& o) { o.Begleittext = "karton"; }),
         [](TDaten& a) { a.NotizAnlegen()->Text = "Im Originalkarton"; }, true},
        {"notes: item without notes", nichts, mit(und, [](Vergleichsoptionen& o) { o.Begleittext = "karton"; }), nichts,
         false},
    };
    for (const Kriteriumsfall& f : faelle) {
        TFilter filter;
        // The template starts with the filter's own neutral values, and the row then overwrites
        // single fields. This must happen before the move below, which hands the template to the
        // filter and leaves v empty.
        auto v = LeereVorlage(Vorlagenart::Filter);
        f.vorlage(*v);
        filter.FormularfilterSetzen(std::move(v), f.optionen);
        TDaten& a = Neu(f.artikel);
        // With false for the all-items view and 0x7FFFFFFF as the mask, the item's category has no
        // say and the template alone decides.
        EXPECT_EQ(filter.Passt(dok, a, false, 0x7FFFFFFF), f.passt) << f.name;
        EXPECT_EQ(filter.Filtertext(), "[filtered]");
    }
}

// The mask counts only while no filter is active and the all-items view is shown. An item then
// passes if its category's kind shares a bit with the mask.
TEST_F(Filter, WithoutFilterTheAllItemsViewAppliesTheKindMask)
{
    TFilter kein;
    TDaten& lok = Neu([](TDaten& a) { a.Kategorienummer = 1; });
    TDaten& gleis = Neu([](TDaten& a) { a.Kategorienummer = 2; });
    TDaten& ohne = Neu([](TDaten& a) { a.Kategorienummer = 3; });
    // This value switches the mask check off rather than acting as a mask: an item of kind 0
    // passes with it, although 0 shares no bit with anything.
    constexpr std::int32_t KeinePseudo = 0x7FFFFFFF;
    EXPECT_TRUE(kein.Passt(dok, ohne, false, KeinePseudo));  // a single category is shown
    EXPECT_TRUE(kein.Passt(dok, lok, true, KeinePseudo));
    EXPECT_TRUE(kein.Passt(dok, ohne, true, KeinePseudo));  // no kind bit, still in "all items"
    // Kind 0 and mask 3 have no bit in common.
    EXPECT_FALSE(kein.Passt(dok, ohne, true, 3));
    EXPECT_TRUE(kein.Passt(dok, lok, true, 3));
    EXPECT_FALSE(kein.Passt(dok, gleis, true, 3));
    EXPECT_FALSE(kein.Passt(dok, lok, true, 0));
    // Masked with -1, which has all bits set, this kind leaves 0x80000000. That is negative as a
    // signed number and must not count as a match.
    dok.Kategorien[2]->Kategorieart = std::int32_t(0x80000000u);  // shares only the sign bit
    EXPECT_FALSE(kein.Passt(dok, ohne, true, -1));

    // With a filter the pseudo-category takes no part.
    TFilter f;
    f.FormularfilterSetzen(LeereVorlage(Vorlagenart::Filter), AlleSchalterIgnoriert(true));
    // The same item and mask as in the failing check above; only the active filter makes the
    // difference.
    EXPECT_TRUE(f.Passt(dok, gleis, true, 3));
    EXPECT_TRUE(f.Passt(dok, ohne, true, KeinePseudo));
    f.Aus();
    EXPECT_FALSE(f.Aktiv());
    // Once the filter is off, the mask applies again.
    EXPECT_FALSE(f.Passt(dok, gleis, true, 3));
}

TEST_F(Filter, MaintenanceFilter)
{
    // A fixed day instead of the clock keeps the limits below exact.
    const TDateTime heute = 46000;
    TFilter f;
    // The arguments are the days since the last service, whether the all-items view is limited to
    // vehicles, and today. The limit is stored as a date in the template: 46000 - 180 = 45820.
    f.WartungsfilterSetzen(180, true, heute);
    EXPECT_TRUE(f.Wartungsmodus());
    EXPECT_EQ(f.Filtertext(), "[to be serviced]");
    EXPECT_EQ(f.Vorlage()->Wartung, heute - 180);
    struct Fall {
        const char* name;
        std::int32_t kategorie;
        TDateTime wartung;
        bool alle;
        bool passt;
    };
    // Only dates before the limit pass: 45820 fails and 45819 passes, and a missing date counts as
    // due. A category without the maintenance field never passes. The vehicle restriction works
    // only in the all-items view, so category 3 fails there but passes when shown by itself.
    const Fall faelle[] = {
        {"serviced on the limit", 1, heute - 180, false, false},
        {"serviced a day earlier", 1, heute - 181, false, true},
        {"never serviced", 1, FehlendesDatum, false, true},
        {"category without maintenance field", 2, heute - 400, false, false},
        {"no vehicle, all items", 3, heute - 400, true, false},
        {"vehicles only, track in all items", 2, heute - 400, true, false},
        {"no vehicle, its own category", 3, heute - 400, false, true},
        {"vehicle, all items", 1, heute - 400, true, true},
    };
    for (const Fall& c : faelle) {
        TDaten& a = Neu([&](TDaten& x) {
            x.Kategorienummer = c.kategorie;
            x.Wartung = c.wartung;
            x.Kaufdatum = 1;  // other dates take no part
            x.Stueck = 0;
        });
        EXPECT_EQ(f.Passt(dok, a, c.alle, 0x7FFFFFFF), c.passt) << c.name;
    }

    // Negative counts count back as well; vehicles-only can be off.
    f.WartungsfilterSetzen(-30, false, heute);
    // The sign is dropped: -30 gives 45970, just as 30 would, not a date in the future.
    EXPECT_EQ(f.Vorlage()->Wartung, heute - 30);
    TDaten& ohne = Neu([&](TDaten& x) {
        x.Kategorienummer = 3;
        // One day before the new limit, in a category without kind bits, so it passes only because
        // the vehicle restriction is off.
        x.Wartung = heute - 31;
    });
    EXPECT_TRUE(f.Passt(dok, ohne, true, 0x7FFFFFFF));

    // A plain filter afterwards compares dates for equality and does not
    // restrict the all-items view to vehicles.
    auto v = LeereVorlage(Vorlagenart::Filter);
    // Exactly the date of the item above, so equality finds it.
    v->Wartung = heute - 31;
    f.FormularfilterSetzen(std::move(v), AlleSchalterIgnoriert(true));
    EXPECT_FALSE(f.Wartungsmodus());
    EXPECT_TRUE(f.Passt(dok, ohne, true, 0x7FFFFFFF));
    // At 45600 this item would be due under the maintenance filter; failing here shows that the
    // earlier-than comparison has gone.
    TDaten& frueher = Neu([&](TDaten& x) { x.Wartung = heute - 400; });
    EXPECT_FALSE(f.Passt(dok, frueher, true, 0x7FFFFFFF));
    // The form's time stamps never filter.
    EXPECT_EQ(f.Vorlage()->Anlagedatum, LeeresFilterdatum);
}

TEST(Wartung, DayCountOfTheEdit)
{
    struct Fall {
        const char* text;
        std::int64_t zahl;
    };
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit, so "1,000" gives 1. Without digits the result is 0. Values too large stop at
    // INT64_MAX or -INT64_MAX; leaving out INT64_MIN means the result can always be negated
    // without overflow.
    const Fall faelle[] = {{"180", 180},
                           {"-30", -30},
                           {"  42x", 42},
                           {"abc", 0},
                           {"", 0},
                           {"1,000", 1},
                           {"+7", 7},
                           {"99999999999999999999999", INT64_MAX},
                           {"-99999999999999999999999", -INT64_MAX}};
    for (const Fall& f : faelle)
        EXPECT_EQ(LeitendeZahl(QString::fromLatin1(f.text)), f.zahl) << f.text;

    const TDateTime heute = 46000;
    EXPECT_EQ(Wartungstage(QStringLiteral("-30"), heute), 30);
    EXPECT_EQ(Wartungstage(QStringLiteral("letters"), heute), 0);
    // A huge count stops at the earliest date the calendar offers.
    const std::int64_t grenze = std::int64_t(heute - DateToDays(Wartungsmindestdatum()));
    EXPECT_EQ(Wartungstage(QStringLiteral("99999999999999"), heute), grenze);
    // The count written after a calendar click reads back as the same number.
    EXPECT_EQ(Wartungstagetext(1000), QStringLiteral("1000"));
    EXPECT_EQ(Wartungstage(Wartungstagetext(12345), heute), 12345);
}

// ---- search

std::unique_ptr<TDaten> Suchvorlage(const Fuellen& f = {})
{
    // The search has neutral values of its own: quantity 0 is ignored here, whereas in a filter it
    // finds items with quantity 0.
    auto v = LeereVorlage(Vorlagenart::Suche);
    if (f)
        f(*v);
    return v;
}

TEST_F(Suche, EmptyTemplateAndItsOptions)
{
    TDaten& a = Neu([](TDaten& x) { x.Kategorienummer = 2; });
    TDaten& b = Neu([](TDaten& x) { x.Kategorienummer = 1; });
    TSuche s;
    EXPECT_EQ(s.Suchen(dok.Artikelliste), nullptr);  // no template yet
    // The last two arguments are whether to search all categories and the number of the shown one.
    // Under AND an empty template accepts every item, so the first in the list is the hit.
    s.Setzen(Suchvorlage(), AlleSchalterIgnoriert(true), true, 1);
    EXPECT_EQ(s.Suchen(dok.Artikelliste), &a);
    // Item a comes first but belongs to category 2, so it is skipped.
    s.Setzen(Suchvorlage(), AlleSchalterIgnoriert(true), false, 1);
    EXPECT_EQ(s.Suchen(dok.Artikelliste), &b);  // the shown category only
    s.Setzen(Suchvorlage(), AlleSchalterIgnoriert(false), true, 1);
    EXPECT_EQ(s.Suchen(dok.Artikelliste), nullptr);  // OR without criteria finds nothing
    EXPECT_EQ(s.Suchen(nullptr), nullptr);
}

// zwei stands first in the list. A row that expects zwei for an ignored value shows that the field
// rejected nothing, and a row that expects eins shows that zwei was rejected.
TEST_F(Suche, CriteriaUseTheSearchEmptyValues)
{
    TDaten& zwei = Neu([](TDaten& x) {
        x.Stueck = 2;
        x.Kaufpreis = 0;
        x.Kurztext = "GR\xDCN";
    });
    TDaten& eins = Neu([](TDaten& x) {
        x.Stueck = 1;
        x.Kaufpreis = 5;
        x.Kurztext = "Gr\xFCn";
        x.Modellzustand = 0;
    });
    struct Fall {
        const char* name;
        Fuellen vorlage;
        ArtikelHandle treffer;
    };
    // In the umlaut row G, R and N fold to lower case but \xDC and \xFC stay different, so zwei
    // misses and eins is found.
    const std::vector<Fall> faelle = {
        {"quantity 0 ignores", [](TDaten& v) { v.Stueck = 0; }, &zwei},
        {"quantity 2 exactly", [](TDaten& v) { v.Stueck = 2; }, &zwei},
        {"quantity 1 exactly", [](TDaten& v) { v.Stueck = 1; }, &eins},
        {"price 0.0 ignores", [](TDaten& v) { v.Kaufpreis = 0.0; }, &zwei},
        {"price 5", [](TDaten& v) { v.Kaufpreis = 5.0; }, &eins},
        {"condition 0 ignores", [](TDaten& v) { v.Modellzustand = 0; }, &zwei},
        {"'gr\xFCn' misses 'GR\xDCN'", [](TDaten& v) { v.Kurztext = "gr\xFCn"; }, &eins},
        {"missing date ignores", [](TDaten& v) { v.Kaufdatum = FehlendesDatum; }, &zwei},
        {"time stamps never take part", [](TDaten& v) { v.Anlagedatum = 1; }, &zwei},
    };
    for (const Fall& f : faelle) {
        TSuche s;
        s.Setzen(Suchvorlage(f.vorlage), AlleSchalterIgnoriert(true), true, 0);
        EXPECT_EQ(s.Suchen(dok.Artikelliste), f.treffer) << f.name;
    }
}

// ArtikelSuchen returns the first hit from a given item onwards and remembers the item after it.
// The next call starts there, since starting at the hit itself would find it again.
TEST_F(Suche, ContinuedSearchAndViews)
{
    TDaten& a = Neu([](TDaten& x) {
        x.Kurztext = "Lok 1";
        x.Kategorienummer = 2;
    });
    TDaten& b = Neu([](TDaten& x) { x.Kurztext = "Wagen"; });
    TDaten& c = Neu([](TDaten& x) {
        x.Kurztext = "Lok 2";
        x.Gealtert = 1;
    });
    TDaten& d = Neu([](TDaten& x) { x.Kurztext = "Lok 3"; });
    (void)b;
    TSuche s;
    // Searching all categories lets a be found, although it is in category 2 and category 1 is
    // shown.
    s.Setzen(Suchvorlage([](TDaten& v) { v.Kurztext = "lok"; }), AlleSchalterIgnoriert(true), true, 1);
    EXPECT_EQ(s.ArtikelSuchen(dok.Artikelliste), &a);
    EXPECT_TRUE(s.WeitersuchenAktiv());
    EXPECT_EQ(s.WeitersuchenStart(), &b);
    EXPECT_EQ(s.ArtikelSuchen(s.WeitersuchenStart()), &c);
    EXPECT_EQ(s.ArtikelSuchen(s.WeitersuchenStart()), &d);
    // A hit on the last item leaves nothing to continue from.
    EXPECT_FALSE(s.WeitersuchenAktiv());
    EXPECT_EQ(s.WeitersuchenStart(), nullptr);

    // The end reached without a hit switches the continued search off.
    s.WeitersuchenSetzen(&d);
    s.Setzen(Suchvorlage([](TDaten& v) { v.Kurztext = "Lok 1"; }), AlleSchalterIgnoriert(true), true, 1);
    // Only a contains "Lok 1", and it lies before the start. The search does not wrap round to the
    // beginning.
    EXPECT_EQ(s.ArtikelSuchen(&b), nullptr);
    EXPECT_FALSE(s.WeitersuchenAktiv());

    // Limited to "the shown category" from the all-items view: every category.
    s.Setzen(Suchvorlage([](TDaten& v) { v.Kurztext = "lok"; }), AlleSchalterIgnoriert(true), false, 0);
    EXPECT_TRUE(s.AlleKategorien());
    EXPECT_EQ(s.Suchen(dok.Artikelliste), &a);

    // A hit the view would hide (here the active filter) is passed over.
    TFilter filter;
    auto fv = LeereVorlage(Vorlagenart::Filter);
    fv->Gealtert = 1;
    Vergleichsoptionen fo;
    fo.Ignoriert.fill(1);
    // Index 3 is the switch for Gealtert. With this flag as the only criterion, AND and OR give
    // the same verdict, so Und can keep its default.
    fo.Ignoriert[3] = 0;
    filter.FormularfilterSetzen(std::move(fv), fo);
    // The callback holds references to filter and dok, so both must outlive its use.
    const TSuche::Sichtbarkeit sichtbar = [&](const TDaten& x) { return filter.Passt(dok, x, false, 0x7FFFFFFF); };
    // a matches the text but the filter hides it, so the search moves on to c, which has the flag
    // set.
    EXPECT_EQ(s.ArtikelSuchen(dok.Artikelliste, sichtbar), &c);
    // The search goes on at d, which matches the text but lacks the flag, and the list ends there.
    EXPECT_EQ(s.ArtikelSuchen(s.WeitersuchenStart(), sichtbar), nullptr);
}

}  // namespace
