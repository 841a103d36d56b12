#include "vorlage.h"

#include "mainwindow/dateimeldungen.h"
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "storage/datei.h"
#include "storage/leeredienste.h"
#include "support/testutil.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Dienste : LeereHauptfensterdienste {
    void Neu() override {}
    Passworteingabe PasswortAbfragen(std::uint16_t) override { return {}; }
};
}

// The shipped template must be what the table says: regenerate it with
// tools/template/make_template when this fails after a table change.
TEST(Template, ShippedFileMatchesItsTable)
{
    const QByteArray erzeugt = VorlageErzeugen(SourceDir() + QStringLiteral("/tools/template/template.ini"));
    const QByteArray geliefert = ReadFileBytes(SourceDir() + QStringLiteral("/resources/normally.swv"));
    ASSERT_FALSE(geliefert.isEmpty());
    EXPECT_EQ(erzeugt, geliefert);
}

TEST(Template, ReadsAsAnUntitledDocumentWithOneCategoryPerKind)
{
    ScriptedDialogs boxes;
    Dienste d;
    Dokument z;
    z.AktuelleDatei = QStringLiteral("/somewhere/normally.swv");
    DateiLesen(z, d, SourceDir() + QStringLiteral("/resources/normally.swv"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(z.AktuelleDatei.isEmpty());
    EXPECT_EQ(z.DateiBenannt, 0);
    EXPECT_EQ(z.Dateiversion, 250);
    ASSERT_EQ(z.Kategorien.size(), 14u);
    std::int32_t arten = 0;
    for (const auto& k : z.Kategorien) {
        arten |= k->Kategorieart;
        EXPECT_FALSE(k->Name.empty());
        EXPECT_GE(k->Spalten.size(), 5u) << k->Name.toStdString();
        const QString icon = SourceDir() + QStringLiteral("/resources/") + NativePath(k->Symboldatei.toQString());
        EXPECT_TRUE(QFileInfo::exists(icon)) << icon.toStdString();
        EXPECT_TRUE(k->ZeigtFeld(1) && k->ZeigtFeld(3) && k->ZeigtFeld(12)) << k->Name.toStdString();
    }
    EXPECT_EQ(arten, 0x1FFF);  // every kind bit has a category
    EXPECT_EQ(z.Kategorien[0]->Name, "Locomotives");
    EXPECT_TRUE(z.Kategorien[0]->ZeigtFeld(14));   // tender type for locomotives
    EXPECT_FALSE(z.Kategorien[6]->ZeigtFeld(14));  // ... not for track
}

TEST(Template, ShippedLookupFileHoldsTheEmptyStandardLists)
{
    const QByteArray geliefert = ReadFileBytes(SourceDir() + QStringLiteral("/resources/shared/subsidiarydata.mbh"));
    EXPECT_EQ(geliefert.size(), 1970);
    EXPECT_EQ(geliefert, LeereHilfsdatenbank());
}

// A faulty table stops with a message that names the fault.
TEST(Template, FaultyTableIsRefusedCleanly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const char* koepfe = "[Category1]\nName=Track\nArt=KatArtGleis\nFields=Firma Nummer\nColumns=";
    const struct {
        const char* spalten;
        const char* grund;
    } faelle[] = {{"1:45 x:40", "bad column"},
                  {"1:45 3:abc", "bad column"},
                  {"1:45 3", "without width"},
                  {"1:45 26:40", "bad column"},
                  {"1:45 99999999999:40", "bad column"}};
    for (const auto& f : faelle) {
        const QString tabelle = dir.path() + QStringLiteral("/t.ini");
        ASSERT_TRUE(WriteFileBytes(tabelle, QByteArray(koepfe) + f.spalten + "\n"));
        try {
            VorlageErzeugen(tabelle);
            ADD_FAILURE() << f.spalten;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(f.grund))) << e.message().toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << f.spalten << ": " << e.what();
        }
    }
}
