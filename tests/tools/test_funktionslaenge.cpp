// The function-length scanner on small sources: what counts as a function,
// what its length is, and what the allowance list does.
#include "funktionslaenge.h"

#include <gtest/gtest.h>

#include <string>

using namespace funktionslaenge;

namespace {

// Filler of n lines, so a case's expected length is n plus the lines it writes out itself.
std::string zeilen(int n, const std::string& zeile = "    x();\n")
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += zeile;
    return s;
}

std::string beschreibung(const std::vector<Funktion>& f)
{
    std::string s;
    for (const Funktion& x : f)
        s += x.name + "@" + std::to_string(x.zeile) + ":" + std::to_string(x.zeilen) + " ";
    return s;
}

}  // namespace

TEST(Funktionslaenge, FindsBodiesAndMeasuresThem)
{
    const struct {
        const char* fall;
        std::string text;
        std::string erwartet;
    } faelle[] = {
        {"plain function", "void f()\n{\n" + zeilen(3) + "}\n", "f@2:5 "},
        {"member with qualifiers and a template",
         "template <class T> T* X::g(T* w) const noexcept {\n" + zeilen(2) + "}\n", "X::g@1:4 "},
        {"inline members inside a class inside a namespace",
         "namespace a {\nclass K : public B {\npublic:\n    int f() const { return 1; }\n    int x{3};\n"
         "    void g() override\n    {\n"
             + zeilen(2) + "    }\n};\n}\n",
         "f@4:1 g@7:4 "},
        {"constructor with brace-initialised members",
         "K::K(int a) : B(a), m_{a}, n_(std::vector<int>{1, 2})\n{\n" + zeilen(2) + "}\n", "K::K@2:4 "},
        {"braces in comments, strings, characters and raw strings",
         "void f()\n{\n    // }\n    /* { */\n    s = \"}\";\n    c = '{';\n    r = R\"x(})x\";\n}\n", "f@2:7 "},
        {"preprocessor lines", "#define AUF {\n#define ZU \\\n    }\nvoid f()\n{\n}\n", "f@5:2 "},
        {"a data table at namespace level is no function", "constexpr int T[] = {\n" + zeilen(200, "    1,\n") + "};\n",
         ""},
        {"a data table inside a function does not count",
         "void f()\n{\n    const int t[] = {\n" + zeilen(200, "        1,\n") + "    };\n    x();\n}\n", "f@2:4 "},
        {"a lambda counts with its function", "void f()\n{\n    auto l = [&] {\n" + zeilen(5) + "    };\n}\n",
         "f@2:9 "},
        {"declarations and default members are no functions",
         "struct S {\n    void f();\n    int a = 1;\n    std::array<int, 2> b{1, 2};\n};\nenum class E : int { A, B "
         "};\n",
         ""},
        {"digit separators are no character literals", "int f()\n{\n    return 1'000'000;\n}\nvoid g() {}\n",
         "f@2:3 g@5:1 "},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // One string for the whole result also catches extra, missing or reordered functions.
        EXPECT_EQ(beschreibung(funktionen(f.text)), f.erwartet);
    }
}

TEST(Funktionslaenge, AllowancesCoverFindingsAndGoStale)
{
    // Each finding is a file, then name, line and length; only the file and the name can match an
    // allowance.
    const std::vector<Fund> funde{{"a/x.cpp", {"lang", 3, 200}}, {"b/y.cpp", {"K::aufbauen", 9, 150}}};
    // The entry for a/y.cpp matches neither finding, so both stay violations and the entry itself
    // is unused: 2 and 1. In the last case both findings are covered and only c/z.cpp is left
    // over: 0 and 1.
    const struct {
        const char* fall;
        std::vector<Erlaubnis> erlaubt;
        std::size_t verstoesse, ueberfluessig;
    } faelle[] = {
        {"none allowed", {}, 2, 0},
        {"one allowed", {{"b/y.cpp", "K::aufbauen"}}, 1, 0},
        {"same name in another file is not allowed", {{"a/y.cpp", "K::aufbauen"}}, 2, 1},
        {"an allowance for a split function is stale",
         {{"a/x.cpp", "lang"}, {"b/y.cpp", "K::aufbauen"}, {"c/z.cpp", "f"}},
         0,
         1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const Ergebnis r = pruefen(funde, f.erlaubt);
        EXPECT_EQ(r.verstoesse.size(), f.verstoesse);
        EXPECT_EQ(r.ueberfluessig.size(), f.ueberfluessig);
    }
}
