// Conversions of the entry window's typed values.
#include "itemwindows/core/eingabewerte.h"
#include "platform/datetime.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

namespace {
// Checks how text typed into entry fields becomes amounts, integers, quantity steps, cleaned
// prices and dates, and how values are shown as text. Tables pair an input with its expected
// result, and the amount tests pass their locale explicitly. Round trip tests feed the text from
// BetragZeigen back into the readers, so display and parsing have to agree on separators. The date
// tests also depend on a shared setting, which ScopedDatumsformat replaces while it is alive.
FormatLocale Deutsch()
{
    FormatLocale l;
    l.dezimaltrenner = QLatin1Char(',');
    l.tausendertrenner = QLatin1Char('.');
    return l;
}
FormatLocale Englisch()
{
    return TestLocale();
}
// Decimal comma with a plain blank for grouping. A weight reader that stopped at the first blank
// would turn a shown 1234.5 into 1.
FormatLocale MitLeerzeichen()
{
    FormatLocale l;
    l.dezimaltrenner = QLatin1Char(',');
    l.tausendertrenner = QLatin1Char(' ');
    return l;
}

// The short date setting for one test, restored after.
class ScopedDatumsformat {
public:
    // The old setting is copied in the initializer list, before the body writes through the
    // reference that Datumseinstellung() returns.
    ScopedDatumsformat(const char* muster, char trenner) : alt_(Datumseinstellung())
    {
        Datumseinstellung().kurzesDatumsformat = QString::fromLatin1(muster);
        Datumseinstellung().datumstrenner = QLatin1Char(trenner);
    }
    ~ScopedDatumsformat() { Datumseinstellung() = alt_; }

private:
    // Held by value: a reference would show the test's own format and leave nothing to restore.
    DatumsEinstellung alt_;
};
}

TEST(Eingabewerte, GeldMitBeidenTrennernUndApostroph)
{
    // An apostrophe is dropped in both locales, and a point after it is then the decimal sign even
    // in German: "1'234.56" gives 1234.56. Unreadable or empty text gives 0, and an exponent
    // counts, so "1e3" is 1000.
    struct Fall {
        const char* text;
        bool deutsch;
        double wert;
    } faelle[] = {
        {"1.234,56", true, 1234.56},
        {"1,234.56", false, 1234.56},
        {"1'234.56", true, 1234.56},
        {"1'234.56", false, 1234.56},
        {"12,50", true, 12.5},
        {"012,50", true, 12.5},
        {"12.50", false, 12.5},
        {"", true, 0.0},
        {"abc", false, 0.0},
        {"12.50 ", false, 12.5},
        {"1.000.000,00", true, 1000000.0},
        {"1e3", false, 1000.0},
        {"-5,25", true, -5.25},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(GeldLesen(f.text, f.deutsch ? Deutsch() : Englisch()), f.wert)
            << f.text << (f.deutsch ? " (de)" : " (en)");
}

TEST(Eingabewerte, LaengeUndGewicht)
{
    // The two readers part at blanks and apostrophes. For "12 5" the length takes the blank as a
    // decimal sign and gives 12.5, while the weight stops there with 12; "1'234,50" leaves a
    // weight of 1. Trailing text such as " mm" is ignored by both.
    struct Fall {
        const char* text;
        double laenge;
        double gewicht;
    } faelle[] = {
        {"1'234,50", 1234.5, 1.0},
        {" 87,5 ", 87.5, 87.5},
        {"12 5", 12.5, 12.0},
        {"1.234,5", 1234.5, 1234.5},
        {"", 0.0, 0.0},
        {"220 mm", 220.0, 220.0},
        {"x", 0.0, 0.0},
    };
    for (const Fall& f : faelle) {
        EXPECT_DOUBLE_EQ(LaengeLesen(f.text, Deutsch()), f.laenge) << f.text;
        EXPECT_DOUBLE_EQ(GewichtLesen(f.text, Deutsch()), f.gewicht) << f.text;
    }
}

TEST(Eingabewerte, GewichtLiestZurueckWasDasFensterZeigt)
{
    // A locale whose grouping is a blank: the shown weight must read back.
    for (const FormatLocale& l : {Deutsch(), Englisch(), MitLeerzeichen()}) {
        // These values have at most two decimals, as many as BetragZeigen writes, so the round
        // trip loses nothing to rounding.
        for (double w : {0.5, 12.25, 1234.5, 1234567.75}) {
            const QString gezeigt = BetragZeigen(w, l);
            EXPECT_DOUBLE_EQ(GewichtLesen(gezeigt, l), w) << gezeigt.toStdString();
        }
    }
}

// What the window shows with the locale's grouping reads back to the same
// value in every field kind, also where the separator is no ASCII character.
TEST(Eingabewerte, GezeigteBetraegeLesenZurueckInJederLocale)
{
    using Leser = double (*)(const QString&, const FormatLocale&);
    // The readers share one signature, so a function pointer lets the same loop cover them; art
    // names the failing one.
    const struct {
        const char* art;
        Leser lesen;
    } arten[] = {{"money", GeldLesen}, {"length", LaengeLesen}, {"weight", GewichtLesen}};
    for (const char* name : GruppierendeLocales) {
        const FormatLocale l = FormatLocaleVon(name);
        for (const auto& art : arten)
            for (double w : {0.5, 12.25, 999.99, 1000.0, 1234.5, 98765.43, 1234567.75}) {
                const QString gezeigt = BetragZeigen(w, l);
                EXPECT_DOUBLE_EQ(art.lesen(gezeigt, l), w) << name << " " << art.art << " " << gezeigt.toStdString();
            }
    }
}

// Where a locale groups with a blank or an apostrophe, the user types the
// plain one while Qt shows another.
TEST(Eingabewerte, GetippteGruppierungMitAnderemLeerzeichenOderApostroph)
{
    // The char16_t literals carry the no-break space, narrow no-break space and curly apostrophe
    // exactly, whatever encoding the source file is read in.
    const struct Fall {
        const char* locale;
        const char16_t* text;
        double geld, laenge, gewicht;
    } faelle[] = {
        {"fr_FR", u"1 234,50", 1234.5, 1234.5, 1234.5},         {"fr_FR", u"1\u00a0234,50", 1234.5, 1234.5, 1234.5},
        {"sv_SE", u"1\u202f234,50", 1234.5, 1234.5, 1234.5},    {"de_CH", u"1'234.50", 1234.5, 1234.5, 1234.5},
        {"it_CH", u"12\u2019345.5", 12345.5, 12345.5, 12345.5}, {"de_DE", u"1.234,50", 1234.5, 1234.5, 1234.5},
        {"en_US", u"1,234.50", 1234.5, 1234.5, 1234.5},
    };
    for (const Fall& f : faelle) {
        const FormatLocale l = FormatLocaleVon(f.locale);
        const QString t = QString::fromUtf16(f.text);
        EXPECT_DOUBLE_EQ(GeldLesen(t, l), f.geld) << f.locale << " " << t.toStdString();
        EXPECT_DOUBLE_EQ(LaengeLesen(t, l), f.laenge) << f.locale << " " << t.toStdString();
        EXPECT_DOUBLE_EQ(GewichtLesen(t, l), f.gewicht) << f.locale << " " << t.toStdString();
    }
}

TEST(Eingabewerte, BetragNurUeberNull)
{
    // Zero and negative amounts show as empty text. Reading that text gives 0 again, so a negative
    // amount does not survive the round trip, though GeldLesen itself accepts "-5,25".
    EXPECT_EQ(BetragZeigen(0.0, Englisch()), QString());
    EXPECT_EQ(BetragZeigen(-3.0, Englisch()), QString());
    EXPECT_EQ(BetragZeigen(1234.5, Englisch()), QStringLiteral("1,234.50"));
    EXPECT_EQ(BetragZeigen(1234.5, Deutsch()), QStringLiteral("1.234,50"));
}

TEST(Eingabewerte, Ganzzahl)
{
    // Leading blanks and a sign are accepted, "$" and "0x" start hexadecimal ($1F is 16 + 15 =
    // 31), and reading stops at the first foreign character. Values beyond 32 bits are clamped to
    // the nearest limit.
    struct Fall {
        const char* text;
        std::int32_t wert;
    } faelle[] = {
        {"", 0},
        {"12", 12},
        {"  -7", -7},
        {"+3", 3},
        {"$1F", 31},
        {"0x10", 16},
        {"12abc", 12},
        {"abc", 0},
        {"+x", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(GanzzahlWert(f.text), f.wert) << f.text;
}

TEST(Eingabewerte, RelativeMenge)
{
    // A leading sign makes the text a step from vorher: "+3" on 5 gives 8. A step below zero is
    // refused with a warning, so "-10" on 8 keeps 8, while "-8" may reach 0. Without a sign wert
    // is just vorher, so relativ has to be looked at first. Overflow clamps.
    struct Fall {
        const char* text;
        std::int32_t vorher;
        bool relativ;
        std::int32_t wert;
        bool warnung;
    } faelle[] = {
        {"+3", 5, true, 8, false},
        {"-10", 8, true, 8, true},
        {"+x", 8, true, 8, false},
        {"-8", 8, true, 0, false},
        {"7", 8, false, 8, false},
        {"", 8, false, 8, false},
        {"+2147483647", 5, true, 2147483647, false},
    };
    for (const Fall& f : faelle) {
        const Mengenschritt m = RelativeMenge(f.text, f.vorher);
        EXPECT_EQ(m.relativ, f.relativ) << f.text;
        EXPECT_EQ(m.wert, f.wert) << f.text;
        EXPECT_EQ(m.warnung, f.warnung) << f.text;
    }
}

TEST(Eingabewerte, PreisOhneMinus)
{
    // A minus becomes a 0 instead of vanishing, so the text keeps its length; GeldLesen reads the
    // resulting "012,50" as 12.5.
    EXPECT_EQ(PreisBereinigen(QStringLiteral("-12,50")), QStringLiteral("012,50"));
    EXPECT_EQ(PreisBereinigen(QStringLiteral("1-2-3")), QStringLiteral("10203"));
    EXPECT_EQ(PreisBereinigen(QString::fromUtf16(u"-1\u202f234,50")), QString::fromUtf16(u"01\u202f234,50"));
}

TEST(Eingabewerte, DatumNormierenDeutsch)
{
    ScopedDatumsformat s("dd.mm.yyyy", '.');
    // Bare digits are split by the pattern and short parts are filled up, so "2.3.5" becomes
    // 02.03.2005. Text that is no date at all turns into "?" silently, but an impossible date such
    // as 30.02.2005 also warns.
    struct Fall {
        const char* text;
        const char* ergebnis;
        bool warnung;
    } faelle[] = {
        {"2.3.2005", "02.03.2005", false},
        {"02032005", "02.03.2005", false},
        {"02.03.2005", "02.03.2005", false},
        {"2.3.5", "02.03.2005", false},
        {"?", "?", false},
        {"", "?", false},
        {"abc", "?", false},
        {"32.13.2005", "?", true},
        {"30.02.2005", "?", true},
        {"2-3-2005", "02.03.2005", false},
        {"12.11.1999", "12.11.1999", false},
    };
    for (const Fall& f : faelle) {
        const Datumsreparatur r = DatumNormieren(QString::fromLatin1(f.text), QStringLiteral("dd.mm.yyyy"));
        EXPECT_EQ(r.text.toStdString(), f.ergebnis) << f.text;
        EXPECT_EQ(r.warnung, f.warnung) << f.text;
    }
}

TEST(Eingabewerte, DatumNormierenAmerikanisch)
{
    ScopedDatumsformat s("mm/dd/yyyy", '/');
    EXPECT_EQ(DatumNormieren(QStringLiteral("3/7/2021"), QStringLiteral("mm/dd/yyyy")).text,
              QStringLiteral("03/07/2021"));
    EXPECT_EQ(DatumNormieren(QStringLiteral("03072021"), QStringLiteral("mm/dd/yyyy")).text,
              QStringLiteral("03/07/2021"));
    // 13 cannot be a month, and day and month are not swapped to rescue the input.
    EXPECT_TRUE(DatumNormieren(QStringLiteral("13/07/2021"), QStringLiteral("mm/dd/yyyy")).warnung);
}

// Patterns a locale gives with single-letter day and month, or the year first:
// a shown date stays as it is when the user only passes through the field.
TEST(Eingabewerte, DatumNormierenMitEinstelligenUndJahrVorn)
{
    // Single-letter patterns drop leading zeros from the result, yet bare digits are still cut in
    // twos: "03022005" is 03, 02, 2005 and comes out as 3/2/2005. With the year first, the cut is
    // four, two, two.
    const struct Fall {
        const char* muster;
        char trenner;
        const char* text;
        const char* ergebnis;
        bool warnung;
    } faelle[] = {
        {"m/d/yyyy", '/', "3/2/2005", "3/2/2005", false},     {"m/d/yyyy", '/', "12/31/2021", "12/31/2021", false},
        {"m/d/yyyy", '/', "03/02/2005", "3/2/2005", false},   {"m/d/yyyy", '/', "03022005", "3/2/2005", false},
        {"m/d/yyyy", '/', "3-2-2005", "3/2/2005", false},     {"m/d/yyyy", '/', "13/31/2021", "?", true},
        {"d.m.yyyy", '.', "2.3.2005", "2.3.2005", false},     {"yyyy-mm-dd", '-', "2005-03-02", "2005-03-02", false},
        {"yyyy-mm-dd", '-', "20050302", "2005-03-02", false},
    };
    for (const Fall& f : faelle) {
        // Built inside the loop, so the setting is restored before the next row saves it again.
        ScopedDatumsformat s(f.muster, f.trenner);
        const Datumsreparatur r = DatumNormieren(QString::fromLatin1(f.text), QString::fromLatin1(f.muster));
        EXPECT_EQ(r.text.toStdString(), f.ergebnis) << f.muster << " " << f.text;
        EXPECT_EQ(r.warnung, f.warnung) << f.muster << " " << f.text;
    }
}

TEST(Eingabewerte, DatumZeigenUndLesen)
{
    ScopedDatumsformat s("dd.mm.yyyy", '.');
    EXPECT_EQ(DatumZeigen(FehlendesDatum), QStringLiteral("?"));
    const TDateTime d = DateToDays(QDate(2005, 3, 2));
    EXPECT_EQ(DatumZeigen(d), QStringLiteral("02.03.2005"));
    EXPECT_EQ(DatumLesen(QStringLiteral("02.03.2005")), d);
    // "?" and empty text both read as the missing date, which in turn is shown as "?".
    EXPECT_EQ(DatumLesen(QStringLiteral("?")), FehlendesDatum);
    EXPECT_EQ(DatumLesen(QString()), FehlendesDatum);
}
