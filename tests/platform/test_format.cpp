/*
 * Checks Format against expected texts and GanzzahlAmAnfang against expected numbers. Each Format
 * call gets its locale as an argument, so the tests need no shared setup and can run in any order.
 * The first test varies separators and rounding, the second argument kinds and widths, the third
 * holds the calls that must throw, and the last covers reading a whole number from the front of a
 * text.
 */
#include "platform/exceptions.h"
#include "platform/format.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

TEST(Format, NumbersWithLocaleSeparators)
{
    FormatLocale de;
    // Only the two separators change, so 1234567.891 becomes 1.234.567,89 here and 1,234,567.89
    // with the other locale.
    de.dezimaltrenner = QLatin1Char(',');
    de.tausendertrenner = QLatin1Char('.');
    const FormatLocale us = TestLocale();
    // %n groups thousands and shows two decimals when no precision is given; %f does not group.
    // The minus goes when the rounded value is zero: -0.04 with one decimal gives 0,0, but -0.06
    // rounds to -0,1.
    struct {
        const char* fmt;
        double v;
        const FormatLocale* l;
        const char* expected;
    } cases[] = {
        {"%.2n", 1234567.891, &us, "1,234,567.89"},
        {"%.2n", 1234567.891, &de, "1.234.567,89"},
        {"%.2n mm", 12.5, &de, "12,50 mm"},
        {"%.3n m", 0.0125, &us, "0.013 m"},
        {"%.0n", 999.5, &us, "1,000"},
        {"%.2n", -1234.5, &us, "-1,234.50"},
        {"%.2n", -0.001, &us, "0.00"},
        {"%.0n", -0.3, &us, "0"},
        {"%.0f", -0.3, &us, "0"},
        {"%.1f", -0.04, &de, "0,0"},
        {"%.1f", -0.06, &de, "-0,1"},
        {"%n", 5.0, &us, "5.00"},
        {"%.2f", 1234.5, &de, "1234,50"},
        {"%.2n %%", 50.0, &us, "50.00 %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.fmt, {c.v}, *c.l), QString::fromUtf8(c.expected)) << c.fmt;
}

TEST(Format, TextsIntegersAndWidths)
{
    const FormatLocale us = TestLocale();
    EXPECT_EQ(Format("%s %.2n", {AnsiString("\x80"), 3.0}, us), QStringLiteral("\u20AC 3.00"));
    EXPECT_EQ(Format("Item %d of %d", {3, 10}, us), QStringLiteral("Item 3 of 10"));
    // A width pads on the left, a minus moves the padding to the right, and a precision on %d
    // fills with zeros: 7 becomes 007.
    EXPECT_EQ(Format("[%5d|%-4s|%.3d]", {42, "ab", 7}, us), QStringLiteral("[   42|ab  |007]"));
    EXPECT_EQ(Format("100%%", {}, us), QStringLiteral("100%"));
}

TEST(Format, PercentNNeverWritesMemoryAndBadArgumentsThrow)
{
    const FormatLocale us = TestLocale();
    EXPECT_THROW(Format("%d", {}, us), EConvertError);
    EXPECT_THROW(Format("%d", {"text"}, us), EConvertError);
    // Arguments are not converted to suit the specifier: a number for %s throws just like a text
    // for %d.
    EXPECT_THROW(Format("%s", {1.5}, us), EConvertError);
    // In C's printf %n stores a count through a pointer; here it formats a number, so a text has
    // to be refused.
    EXPECT_THROW(Format("%n", {"x"}, us), EConvertError);
    EXPECT_THROW(Format("%q", {1}, us), EConvertError);
    EXPECT_THROW(Format("50 %", {1}, us), EConvertError);
}

TEST(Format, WholeNumberAtTheStartOfAText)
{
    // Leading blanks are skipped but a tab is not, and a sign counts only directly before a digit.
    // Values out of range stop at the limit: 2147483648 gives 2147483647. The lowest value is
    // written as -2147483647 - 1 because 2147483648 does not fit an int.
    struct {
        const char* text;
        bool hex;
        std::int32_t wert;
    } faelle[] = {
        {"", false, 0},
        {"   ", false, 0},
        {"x1", false, 0},
        {"12", false, 12},
        {"  -7", false, -7},
        {"+3", false, 3},
        {"-", false, 0},
        {"+x", false, 0},
        {"- 4", false, 0},
        {"3 pcs.", false, 3},
        {"2.5", false, 2},
        {"12abc", false, 12},
        {"\t5", false, 0},
        {"007", false, 7},
        {"-0", false, 0},
        {"2147483647", false, 2147483647},
        {"2147483648", false, 2147483647},
        {"-2147483648", false, -2147483647 - 1},
        {"-2147483649", false, -2147483647 - 1},
        {"99999999999999999999999", false, 2147483647},
        {"-99999999999999999999999", false, -2147483647 - 1},
        // hex only where the caller asks for it
        {"$1F", false, 0},
        {"0x10", false, 0},
        {"$1F", true, 31},
        {"0x10", true, 16},
        {"0X1a", true, 26},
        {"-$10", true, -16},
        {"0x", true, 0},
        {"$", true, 0},
        {"10", true, 10},
        {"0xFFFFFFFFFFFF", true, 2147483647},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(GanzzahlAmAnfang(f.text, f.hex), f.wert) << f.text << " hex " << f.hex;
}
