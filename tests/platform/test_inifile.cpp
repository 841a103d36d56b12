#include "platform/inifile.h"

#include <gtest/gtest.h>

TEST(IniFile, SectionsKeysAndComments)
{
    const QByteArray text =
        "; comment\r\n"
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
    ASSERT_NE(ini.find("Hauptfenster", "Leer"), nullptr);
    EXPECT_TRUE(ini.find("Hauptfenster", "Leer")->empty());
    EXPECT_EQ(ini.value("Hauptfenster", "Extra"), "\xE4nderung");  // bytes kept
    EXPECT_EQ(ini.find("Hauptfenster", "missing"), nullptr);
    EXPECT_EQ(ini.find("Missing", "Datei"), nullptr);
    const IniFile::Section* tips = ini.section("tips");
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(tips->entries.size(), 2u);
    EXPECT_EQ(tips->entries[1].value, "Second=with equals");
    EXPECT_EQ(ini.sections().size(), 2u);
}

TEST(IniFile, MissingFileIsNoIni)
{
    EXPECT_FALSE(IniFile::load(QStringLiteral("/nonexistent/razu.lng")).has_value());
}
