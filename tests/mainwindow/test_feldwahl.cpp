// The field chooser's boxes and the layout built from them.

#include "mainwindow/core/feldwahl.h"

#include "model/feldcodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Checks the table of boxes and the column layout made from a set of ticks. Ticks are held by box
// position, not by field code: Angehakt looks up each code's position in the table and silently
// passes over a code that has no box. FeldwahlLayout then combines the old columns with the ticks,
// and Codes reduces its result to the field codes in column order for comparison.
std::array<bool, 100> Angehakt(std::initializer_list<std::int32_t> codes)
{
    std::array<bool, 100> a{};
    const auto& boxen = Feldwahlboxen();
    for (std::int32_t c : codes)
        for (std::size_t i = 0; i < boxen.size(); ++i)
            if (boxen[i].feldcode == c)
                a[i] = true;
    return a;
}

std::vector<std::int32_t> Codes(const TZellen& z)
{
    std::vector<std::int32_t> c;
    for (const TZelle& s : z)
        c.push_back(s.Feldcode);
    return c;
}

// The sets swallow duplicates, so a size of 100 shows that there are a hundred different codes and
// a hundred different names.
TEST(Feldwahl, OneBoxPerFieldButThePictures)
{
    std::set<std::int32_t> codes;
    std::set<std::string> namen;
    for (const Feldwahlbox& b : Feldwahlboxen()) {
        EXPECT_TRUE(FeldcodeGueltig(b.feldcode)) << b.feldcode;
        codes.insert(b.feldcode);
        namen.insert(b.name);
    }
    EXPECT_EQ(codes.size(), 100u);
    EXPECT_EQ(namen.size(), 100u);
    for (std::int32_t ohne : {26, 36, 37})
        EXPECT_EQ(codes.count(ohne), 0u);
}

TEST(Feldwahl, KeptColumnsKeepOrderAndWidthNewOnesFollowInBoxOrder)
{
    struct Fall {
        const char* name;
        TZellen alt;
        std::initializer_list<std::int32_t> angehakt;
        std::vector<std::int32_t> codes;
    };
    // In the first row 3 is unticked and goes, 12 and 7 stay in their old order, and 1 is added at
    // the end. In the second the ticks are given as 45, 17 but come out as 17, 45, because the
    // order of ticking is not kept.
    const Fall faelle[] = {
        {"keep 12 and 7, add 1", {{12, 210, 0}, {3, 60, 1}, {7, 33, 1}}, {12, 7, 1}, {12, 7, 1}},
        {"17 before 45", {}, {45, 17}, {17, 45}},
        {"1 before 84", {}, {84, 1}, {1, 84}},
        {"a code twice comes back once", {{1, 50, 2}, {1, 70, 2}}, {1}, {1}},
        {"columns without a box are dropped", {{36, 50, 0}, {12, 70, 0}}, {12}, {12}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Codes(FeldwahlLayout(f.alt, Angehakt(f.angehakt))), f.codes) << f.name;

    // Kept columns bring their widths of 210 and 33 along, while the new one gets 100. The old
    // alignment is not kept: it is set afresh from the field code.
    const TZellen neu = FeldwahlLayout({{12, 210, 1}, {3, 60, 1}, {7, 33, 0}}, Angehakt({12, 7, 1}));
    EXPECT_EQ(neu[0].Breite, 210);
    EXPECT_EQ(neu[1].Breite, 33);
    EXPECT_EQ(neu[2].Breite, 100);
    for (const TZelle& z : neu)
        EXPECT_EQ(z.Ausrichtung, SpaltenAusrichtung(z.Feldcode));
    // Of two old columns with the same code the first one wins, so the width is 50 and not 70.
    const TZellen zweimal = FeldwahlLayout({{1, 50, 2}, {1, 70, 2}}, Angehakt({1}));
    ASSERT_EQ(zweimal.size(), 1u);
    EXPECT_EQ(zweimal[0].Breite, 50);
}

}  // namespace
