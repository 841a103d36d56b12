#include "platform/ansistring.h"
#include "platform/codepage.h"
#include "platform/speicherwaechter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

TEST(AnsiString, SharesOnCopyAndDetachesOnWrite)
{
    AnsiString a("Lokomotive");
    AnsiString b = a;
    EXPECT_EQ(a.data(), b.data());
    b.mutableData()[0] = 'X';
    EXPECT_EQ(a, "Lokomotive");
    EXPECT_EQ(b, "Xokomotive");
}

namespace {
void Sammeln(AnsiString::Textblock& b, AnsiString& ziel, std::string_view text)
{
    std::memcpy(b.Platz(ziel, text.size()), text.data(), text.size());
}
}

// Texts gathered together share one block: each must still behave as a text
// of its own (values, copies, writes, appends), whatever its neighbours do.
TEST(AnsiString, TextsGatheredTogetherBehaveAsTextsOfTheirOwn)
{
    const std::vector<std::string> quellen = {"a",
                                              "sechs6",
                                              "sieben7",
                                              "Modellbahn Schmidt",
                                              std::string("mit\0NUL\xE4", 8),
                                              std::string(AnsiString::GemeinsamMax, 'L'),
                                              "Regal 12"};
    std::vector<AnsiString> t(quellen.size(), AnsiString("alter Wert"));
    {
        AnsiString::Textblock b;
        for (std::size_t i = 0; i < t.size(); ++i)
            Sammeln(b, t[i], quellen[i]);
        EXPECT_EQ(t[1], "sechs6");      // short texts at once
        EXPECT_EQ(t[3], "alter Wert");  // longer ones at Abgeben
        b.Abgeben();
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].view(), quellen[i]) << i;
        EXPECT_EQ(t[i].data()[t[i].size()], '\0') << i;
    }

    AnsiString kopie = t[3];
    EXPECT_EQ(kopie.data(), t[3].data());  // a copy shares
    kopie.mutableData()[0] = 'X';          // a write detaches from the block
    EXPECT_EQ(t[3], "Modellbahn Schmidt");
    EXPECT_EQ(kopie, "Xodellbahn Schmidt");
    t[2] += std::string(50, '+');  // an append never grows into a neighbour
    EXPECT_EQ(t[2], "sieben7" + std::string(50, '+'));
    EXPECT_EQ(t[3], "Modellbahn Schmidt");
    EXPECT_EQ(t[4].view(), quellen[4]);

    // the block lives while any of its texts does
    AnsiString letzter = t[6];
    t.clear();
    EXPECT_EQ(letzter, "Regal 12");
    letzter += "3";
    EXPECT_EQ(letzter, "Regal 123");
}

TEST(AnsiString, GatheringsHandOutWhateverHappens)
{
    // more texts than one block takes, and a gathering inside another
    std::vector<AnsiString> t(3 * AnsiString::Textblock::Platzzahl + 5);
    AnsiString innen;
    {
        AnsiString::Textblock aussen;
        for (std::size_t i = 0; i < t.size(); ++i) {
            Sammeln(aussen, t[i], "Wagen Nummer " + std::to_string(i));
            if (i == 10) {
                AnsiString::Textblock b;
                Sammeln(b, innen, "innen gesammelt");
                b.Abgeben();
                EXPECT_EQ(innen, "innen gesammelt");
            }
        }
        // no Abgeben: a reader that failed halfway still hands out what it read
    }
    for (std::size_t i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].view(), "Wagen Nummer " + std::to_string(i)) << i;
    EXPECT_EQ(innen, "innen gesammelt");
    // and the thread's buffer is free again for the next gathering
    AnsiString danach, leer("war gefuellt"), zulang("bleibt");
    {
        AnsiString::Textblock b;
        Sammeln(b, danach, "danach gesammelt");
        Sammeln(b, leer, "");
        EXPECT_THROW(b.Platz(zulang, AnsiString::GemeinsamMax + 1), std::length_error);
    }
    EXPECT_EQ(danach, "danach gesammelt");
    EXPECT_TRUE(leer.empty());
    EXPECT_EQ(zulang, "bleibt");
}

// A record of many long texts spreads over several blocks: each text
// finds its block's head again when copied and released.
TEST(AnsiString, LongGatheringsSpreadOverBlocks)
{
    std::vector<AnsiString> t(40);
    {
        AnsiString::Textblock b;
        for (std::size_t i = 0; i < t.size(); ++i)
            Sammeln(b, t[i], std::string(AnsiString::GemeinsamMax - i, char('A' + i % 26)));
        b.Abgeben();
    }
    std::vector<AnsiString> kopien = t;
    for (std::size_t i = 0; i < t.size(); i += 2)
        t[i].clear();
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(kopien[i].view(), std::string(AnsiString::GemeinsamMax - i, char('A' + i % 26))) << i;
        EXPECT_EQ(kopien[i].data()[kopien[i].size()], '\0') << i;
    }
    kopien.clear();
    for (std::size_t i = 1; i < t.size(); i += 2)
        EXPECT_EQ(t[i].size(), AnsiString::GemeinsamMax - i) << i;
}

// The gatherings of a whole reading fill the store's shared blocks one
// after another: each text keeps its value and finds its block's head again,
// whether the store, the records around it or its copies go first.
TEST(AnsiString, GatheringsOfAReadingShareBlocksAndOutliveTheStore)
{
    constexpr std::size_t kSaetze = 700;
    // lengths just over inline, long ones, and every 97th record more than a block
    auto text = [](std::size_t s, std::size_t k) {
        if (s % 97 == 0)
            return std::string(AnsiString::GemeinsamMax - k, char('a' + k));
        if (k == 4 && s % 50 == 0)
            return std::string(AnsiString::GemeinsamMax, 'L');
        return "Satz " + std::to_string(s) + std::string(k * 3, char('A' + k)) + "\xE4";
    };
    auto anzahl = [](std::size_t s) { return s % 97 == 0 ? std::size_t(9) : std::size_t(5); };
    std::vector<std::vector<AnsiString>> t(kSaetze);
    {
        AnsiString::Blockvorrat vorrat;
        for (std::size_t s = 0; s < kSaetze; ++s) {
            t[s].assign(anzahl(s), AnsiString("alter Wert"));
            AnsiString::Textblock b(&vorrat);
            for (std::size_t k = 0; k < t[s].size(); ++k)
                Sammeln(b, t[s][k], text(s, k));
            if (s % 7 != 0)
                b.Abgeben();  // otherwise handed out as the gathering ends
        }
        // records next to each other share a block
        const std::ptrdiff_t abstand = t[2][1].data() - t[1][1].data();
        EXPECT_TRUE(abstand > 0 && abstand < std::ptrdiff_t(AnsiString::Blockvorrat::Blockgroesse));
    }
    auto pruefen = [&](std::size_t s) {
        for (std::size_t k = 0; k < t[s].size(); ++k) {
            EXPECT_EQ(t[s][k].view(), text(s, k)) << s << ' ' << k;
            EXPECT_EQ(t[s][k].data()[t[s][k].size()], '\0') << s << ' ' << k;
        }
    };
    for (std::size_t s = 0; s < kSaetze; ++s)
        pruefen(s);

    std::vector<AnsiString> kopien;
    for (std::size_t s = 0; s < kSaetze; s += 5)
        kopien.push_back(t[s][1]);
    for (std::size_t s = 0; s < kSaetze; s += 3)
        t[s].clear();
    for (std::size_t s = 1; s < kSaetze; s += 3) {
        t[s][2].mutableData()[0] = 'X';  // detaches; the neighbours stay
        EXPECT_EQ(t[s][2].view(), "X" + text(s, 2).substr(1)) << s;
        t[s][2] = AnsiString(text(s, 2));
    }
    for (std::size_t s = 0; s < kSaetze; ++s)
        if (!t[s].empty())
            pruefen(s);
    t.clear();
    for (std::size_t i = 0; i < kopien.size(); ++i)
        EXPECT_EQ(kopien[i].view(), text(i * 5, 1)) << i;
}

namespace {
// The text alone in a store's block.
void ImVorrat(AnsiString& ziel, std::string_view text)
{
    AnsiString::Blockvorrat vorrat;
    AnsiString::Textblock b(&vorrat);
    Sammeln(b, ziel, text);
    b.Abgeben();
}
}  // namespace

// A store's block that all its texts have left is the next one handed out:
// the new texts are whole, and nothing of the old ones stays readable.
TEST(AnsiString, AStoresBlockServesTheNextReadingWhole)
{
    AnsiString alt;
    ImVorrat(alt, std::string(300, 'a'));
    const char* stelle = alt.data();
    alt.clear();
    AnsiString neu;
    ImVorrat(neu, "Modellbahn Schmidt");
    EXPECT_EQ(neu.data(), stelle);
    EXPECT_EQ(std::string(neu.data(), neu.size() + 1), std::string("Modellbahn Schmidt", 19));
#ifdef RAZU_ASAN
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            AnsiString a;
            ImVorrat(a, std::string(300, 'a'));
            a.clear();
            AnsiString b;
            ImVorrat(b, "Modellbahn Schmidt");
            static_cast<void>(static_cast<const volatile char*>(b.data())[b.size() + 1]);
        },
        "AddressSanitizer: use-after-poison");
#endif
}

// Under AddressSanitizer a store's blocks are checked as malloc's heap is:
// the bytes past the last text laid down and a block whose texts are all
// gone are out of bounds.
TEST(AnsiString, ReadsPastTheTextsOfAStoreAreReported)
{
#ifndef RAZU_ASAN
    GTEST_SKIP() << "needs AddressSanitizer";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto lesen = [](const char* p) { static_cast<void>(*static_cast<const volatile char*>(p)); };
    EXPECT_DEATH(
        {
            AnsiString s;
            ImVorrat(s, "ein langer Text");
            lesen(s.data() + s.size());  // its NUL
            lesen(s.data() + s.size() + 1);
        },
        "AddressSanitizer: use-after-poison");
    EXPECT_DEATH(
        {
            AnsiString s;
            ImVorrat(s, "ein langer Text");
            const char* p = s.data();
            s.clear();
            lesen(p);
        },
        "AddressSanitizer: use-after-poison");
#endif
}

TEST(AnsiString, KeepsEmbeddedNulAndHighBytes)
{
    const char raw[] = {'a', '\0', 'b', char(0xE4), char(0x80)};
    AnsiString s(raw, sizeof raw);
    EXPECT_EQ(s.size(), 5u);
    EXPECT_EQ(s.at(3), 0xE4);
    EXPECT_EQ(AnsiString(s.toByteArray()), s);
}

TEST(AnsiString, EmptyHasNoStorage)
{
    AnsiString e;
    EXPECT_TRUE(e.empty());
    EXPECT_STREQ(e.c_str(), "");
    EXPECT_TRUE(AnsiString("").empty());
    EXPECT_EQ(AnsiString("x").mid(5), "");
    EXPECT_EQ(sizeof(AnsiString), sizeof(void*));
}

TEST(AnsiString, ComparesAsUnsignedBytes)
{
    // 0xE4 ('ä') sorts after 'z' when bytes are unsigned.
    EXPECT_LT(AnsiString("z"), AnsiString("\xE4"));
    EXPECT_LT(AnsiString("ab"), AnsiString("abc"));
}

TEST(AnsiString, CaseRulesTouchAsciiOnly)
{
    EXPECT_EQ(AnsiString("Ab\xC4z").toLowerAscii(), "ab\xC4z");
    EXPECT_EQ(AnsiString("ab\xE4z").toUpperAscii(), "AB\xE4Z");
    EXPECT_TRUE(equalsAsciiNoCase("KATALOGmodell", "Katalogmodell"));
    EXPECT_FALSE(equalsAsciiNoCase("\xC4", "\xE4"));
    struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"abc", "ABD", -1}, {"ab", "abc", -1}, {"B", "a", 1}, {"x", "X", 0}, {"\x7F", "\x80", -1}, {"", "", 0},
    };
    for (const auto& c : cases) {
        const int r = compareTextAsciiNoCase(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(AnsiString, TrimDropsControlAndBlank)
{
    EXPECT_EQ(AnsiString(" \t x y \r\n").trimmed(), "x y");
    EXPECT_EQ(AnsiString("   ").trimmed(), "");
}

TEST(Codepage, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(char(b));
    const QString u = cp1252ToQString(all);
    EXPECT_EQ(qStringToCp1252(u), std::string_view(all));
}

TEST(Codepage, MapsTheSpecialRangeAndReplacesTheRest)
{
    EXPECT_EQ(cp1252ToQString("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(cp1252ToQString("\x9F"), QString(QChar(0x0178)));
    EXPECT_EQ(cp1252ToQString("\xE9"), QStringLiteral("\u00E9"));
    EXPECT_EQ(qStringToCp1252(QStringLiteral("\u20AC 5")), "\x80 5");
    // Cyrillic, CJK and a character outside the basic plane have no byte.
    EXPECT_EQ(qStringToCp1252(QStringLiteral("\u0416\u4E2D") + QString::fromUcs4(U"\U0001F682")), "???");
    EXPECT_EQ(qStringToCp1252(QString(QChar(0x0081))), "\x81");
}

TEST(AnsiString, ShortAndLongTextsBehaveAlike)
{
    // Lengths around the inline limit, with NUL and high bytes inside.
    for (std::size_t n = 0; n <= 10; ++n) {
        std::string raw;
        for (std::size_t i = 0; i < n; ++i)
            raw.push_back(char(i == 2 ? 0 : 0xE0 + i));
        AnsiString s(raw);
        ASSERT_EQ(s.size(), n);
        EXPECT_EQ(s.view(), raw);
        EXPECT_EQ(s.c_str()[n], '\0');
        AnsiString copy = s;
        AnsiString moved = std::move(copy);
        EXPECT_EQ(moved, raw);
        EXPECT_TRUE(copy.empty());
        if (n) {
            moved.mutableData()[0] = 'x';
            EXPECT_EQ(s.view(), raw) << "write through a copy changed the original, n=" << n;
            EXPECT_EQ(moved.at(0), 'x');
        }
        EXPECT_EQ((s + s).size(), 2 * n);
        EXPECT_EQ((s + "!").view(), raw + "!");
        AnsiString grown = s;
        grown += "abc";
        EXPECT_EQ(grown.view(), raw + "abc");
        EXPECT_EQ(s.view(), raw);
    }
}

// Appends grow a block in place: copies taken between appends, appending the
// text to itself and crossing from inline to heap must all read right.
TEST(AnsiString, AppendingKeepsCopiesAndSelfAppendsIntact)
{
    AnsiString built;
    std::string expected;
    std::vector<std::pair<AnsiString, std::string>> snapshots;
    for (int i = 0; i < 400; ++i) {
        const std::string piece = "Zeile " + std::to_string(i) + (i % 7 ? "" : std::string(1, char(0xE4)));
        built += piece;
        expected += piece;
        if (i % 50 == 0)
            snapshots.emplace_back(built, expected);
        if (i % 97 == 3) {
            built += built.view().substr(built.size() / 3);  // reads from the block being grown
            expected += expected.substr(expected.size() / 3);
        }
        ASSERT_EQ(built.view(), expected) << "after append " << i;
        ASSERT_EQ(built.c_str()[built.size()], '\0');
    }
    for (const auto& [copy, text] : snapshots)
        EXPECT_EQ(copy.view(), text) << "a copy changed when the original grew";

    AnsiString shared = built;
    shared += "!";
    EXPECT_EQ(built.view(), expected);
    EXPECT_EQ(shared.view(), expected + "!");

    AnsiString self("abcdefghij");
    self += self;
    EXPECT_EQ(self, "abcdefghijabcdefghij");
    self += self.view();
    EXPECT_EQ(self.size(), 40u);
}
