/*
 * Feeds small ini texts to IniFile::parse and checks what can be found in the result. Names of
 * sections and keys compare without regard to case, and the first occurrence wins for both. value
 * gives the text directly, find tells a missing key from an empty one, and sections shows the
 * parsed list in file order. The last test covers load, which returns an optional.
 */
#include "platform/inifile.h"

#include <gtest/gtest.h>

TEST(IniFile, SectionsKeysAndComments)
{
    // Blanks around section lines, keys and values are dropped, and a line without an equals sign
    // is skipped. Datei and DATEI are the same key, so the second value is ignored.
    const QByteArray text = "; comment\r\n"
                            "  [Hauptfenster]  \r\n"
                            "Datei = &File \r\n"
                            "DATEI=second wins not\n"
                            "Leer=\n"
                            "no equals sign\n"
                            "[hauptfenster]\n"
                            "Extra=\xE4nderung\n"
                            "[Tips]\n"
                            "1=First\n"
                            "2=Second=with equals\n";
    const IniFile ini = IniFile::parse(text);
    EXPECT_EQ(ini.value("HAUPTFENSTER", "datei"), "&File");
    // An existing key without a value gives a pointer to an empty text, a missing key gives null.
    ASSERT_NE(ini.find("Hauptfenster", "Leer"), nullptr);
    EXPECT_TRUE(ini.find("Hauptfenster", "Leer")->empty());
    // a second section of the same name is never found, not merged
    EXPECT_EQ(ini.find("Hauptfenster", "Extra"), nullptr);
    EXPECT_EQ(ini.find("Hauptfenster", "missing"), nullptr);
    EXPECT_EQ(ini.find("Missing", "Datei"), nullptr);
    const IniFile::Section* tips = ini.section("tips");
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(tips->entries.size(), 2u);
    // The line is split at its first equals sign; later ones belong to the value.
    EXPECT_EQ(tips->entries[1].value, "Second=with equals");
    // The repeated section still has its place in the list, although a lookup by name stops at the
    // first one.
    ASSERT_EQ(ini.sections().size(), 3u);
    EXPECT_EQ(ini.sections()[1].name, "hauptfenster");
    EXPECT_EQ(ini.sections()[1].entries[0].value, "\xE4nderung");  // bytes kept
}

TEST(IniFile, OnlyABracketedLineOpensASection)
{
    // The closing bracket must be the last character once blanks are cut. [OkBtn= therefore
    // becomes a key named [OkBtn, and the [Tips] line with text behind it is dropped for want of
    // an equals sign, so Nach still lands in Optionen.
    const QByteArray text = "[Optionen]\n"
                            "[OkBtn=not a section\n"
                            "[Tips] ; a comment behind it\n"
                            "Nach=still Optionen\n"
                            " [ Spurwahl ] \n"
                            "Ok=Ok\n";
    const IniFile ini = IniFile::parse(text);
    EXPECT_EQ(ini.value("Optionen", "[OkBtn"), "not a section");
    EXPECT_EQ(ini.value("Optionen", "Nach"), "still Optionen");
    EXPECT_FALSE(ini.hasSection("Tips"));
    EXPECT_FALSE(ini.hasSection("OkBtn=not a section"));
    EXPECT_EQ(ini.value("spurwahl", "OK"), "Ok");
    EXPECT_EQ(ini.sections().size(), 2u);
}

TEST(IniFile, ManySectionsAndKeysAreFoundByName)
{
    // 20,000 sections (one repeated at the end) of three keys, one repeated
    QByteArray text;
    // The last line of each section repeats A in lower case; looking up a must still give the
    // number, not later.
    for (int i = 0; i < 20000; ++i)
        text += "[S" + QByteArray::number(i) + "]\nA=" + QByteArray::number(i) + "\nb=x\na=later\n";
    // Differs from S17 only in case, so its entries must stay out of reach while the section count
    // rises to 20001.
    text += "[s17]\nA=repeated\nNeu=1\n";
    const IniFile ini = IniFile::parse(text);
    ASSERT_EQ(ini.sections().size(), 20001u);
    for (int i : {0, 1, 17, 9999, 19999}) {
        const std::string n = "s" + std::to_string(i);
        EXPECT_EQ(ini.value(n, "a"), AnsiString(std::to_string(i))) << n;
        EXPECT_EQ(ini.value(n, "B"), "x") << n;
    }
    EXPECT_EQ(ini.find("S17", "Neu"), nullptr);
    EXPECT_FALSE(ini.hasSection("S20000"));

    // one long section: first occurrence of a key, any case
    QByteArray lang = "[Hersteller]\n";
    // The names run through twice: K2499 gets 2499 first and 4999 later, and the first value has
    // to stay.
    for (int i = 0; i < 5000; ++i)
        lang += "K" + QByteArray::number(i % 2500) + "=" + QByteArray::number(i) + "\n";
    const IniFile l = IniFile::parse(lang);
    EXPECT_EQ(l.value("hersteller", "k2499"), "2499");
    EXPECT_EQ(l.value("HERSTELLER", "K0"), "0");
    EXPECT_EQ(l.find("Hersteller", "K2500"), nullptr);
}

TEST(IniFile, MissingFileIsNoIni)
{
    // A file that is not there gives an empty optional, which a caller can tell from a file
    // without sections.
    EXPECT_FALSE(IniFile::load(QStringLiteral("/nonexistent/razu.lng")).has_value());
}
