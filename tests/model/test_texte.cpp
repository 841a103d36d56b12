/*
 * Checks the text helpers with fixed inputs and expected outputs. ZahlNormieren and
 * ZeichenErsetzen change the string they are given, so their loops make a new one for each case,
 * while the lookup functions turn a number into a text or a text into an index. The rest covers
 * the four-byte currency field and the constant texts.
 */
#include "model/dokument.h"
#include "model/texte.h"

#include <gtest/gtest.h>

TEST(Texte, ZahlNormieren)
{
    // In these cases the last separator survives, as a dot, and earlier ones are dropped: "1,2,3"
    // becomes "12.3". Thousands groups are not recognised, so "1.000.000" keeps its last dot and
    // becomes "1000.000".
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1.234,56", "1234.56"},
        {"1,5", "1.5"},
        {"12,", "12."},
        {"1.000.000", "1000.000"},
        {",5", ".5"},
        {"42", "42"},
        {"", ""},
        {"1,2,3", "12.3"},
        {"abc", "abc"},
    };
    for (const auto& c : cases) {
        AnsiString s(c.in);
        ZahlNormieren(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(Texte, ZeichenErsetzen)
{
    struct {
        const char* in;
        char a;
        char b;
        const char* out;
    } cases[] = {
        {"a;b;c", ';', ',', "a,b,c"}, {"abc", 'x', 'y', "abc"},        {"aaa", 'a', 'a', "aaa"},
        {"", 'a', 'b', ""},           {"\xE4\xE4", '\xE4', 'a', "aa"},
    };
    for (const auto& c : cases) {
        AnsiString s(c.in);
        const AnsiString shared = s;
        ZeichenErsetzen(s, c.a, c.b);
        EXPECT_EQ(s, c.out) << c.in;
        EXPECT_EQ(shared, c.in);  // a shared copy is not changed behind its back
    }
}

TEST(Texte, ConditionTextsAndGauges)
{
    EXPECT_STREQ(Zustandstext(0), "---");
    EXPECT_STREQ(Zustandstext(10), "Practically new");
    // Numbers on either side of the table give the same dashes as 0 instead of reading past its
    // ends.
    EXPECT_STREQ(Zustandstext(11), "---");
    EXPECT_STREQ(Zustandstext(-1), "---");
    EXPECT_EQ(SpurweitenindexZu("H0/00"), 3);
    EXPECT_EQ(SpurweitenindexZu("2m (LGB)"), 0);
    EXPECT_EQ(SpurweitenindexZu("S"), 7);
    // The comparison is case-sensitive: "h0/00" misses entry 3 and gets 8, the same index as the
    // unknown "Spur 0e".
    EXPECT_EQ(SpurweitenindexZu("h0/00"), 8);
    EXPECT_EQ(SpurweitenindexZu("Spur 0e"), 8);
}

TEST(Texte, CurrencyKeepsFourBytes)
{
    Waehrungssymbol w;
    w = "EURO-Dollar";
    EXPECT_EQ(w, "EURO");
    // A one-byte value after a four-byte one shows that nothing of "EURO" remains behind it.
    w = "\x80";
    EXPECT_EQ(w, "\x80");
}

TEST(Texte, SharedMessagesStandAsWritten)
{
    EXPECT_STREQ(TxtDiskVoll,
                 "The file could not be written (Error: Disk full)! Please insert a new disk Select \"Retry\" to write "
                 "again, \"Ignore\" if you don't want to write again or \"Cancel\" to abandon!");
    EXPECT_EQ(std::string(Altkennungen[0].text).size(), 10u);
    for (const Altkennung& k : Altkennungen)
        EXPECT_EQ(std::string(k.text).size(), 10u) << k.text;
}
