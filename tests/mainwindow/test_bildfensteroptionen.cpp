/*
 * Passes settings through a temporary file in three blocks, each with a new form, so that what one
 * form wrote has to be read back by the next.
 */
#include "pictures/ui/bildfenster.h"
#include "settings/ui/optionen.h"
#include "settings/settingsstore.h"
#include "settings/programm.h"

#include <QRadioButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The picture windows take placement and remembered frames from the settings
// values, which the settings form fills and writes back into the store.
TEST(Bildfensteroptionen, FollowTheSettingsAndGoBackIntoTheStore)
{
    QTemporaryDir dir;
    Einstellungsspeicher::SetzeDatei(dir.filePath(QStringLiteral("settings.ini")));
    {
        TOptionen form;
        form.GraphikAnzRechts->setChecked(true);
        form.GraphikAnzAutoGroesse->setChecked(false);
        form.Fensterpositionen.Graphik2_Breite = 321;
        form.EinstellungenSchreiben();
        form.FensterpositionenSchreiben();
    }
    {
        TOptionen form;
        form.FensterpositionenLesen();
        form.EinstellungenLesen();
        EXPECT_EQ(Programmeinstellungen.Bildort, Bildplatzierung::Rechts);
        EXPECT_FALSE(Programmeinstellungen.BildAutoGroesse);
        EXPECT_EQ(Programmeinstellungen.Fensterpositionen.Graphik2_Breite, 321);
        // Changed in the shared values, not in the form; the third form reads 222, so writing the
        // positions takes them from there.
        Programmeinstellungen.Fensterpositionen.Graphik_Hoehe = 222;  // the window was resized
        form.FensterpositionenSchreiben();
    }
    {
        TOptionen form;
        form.FensterpositionenLesen();
        EXPECT_EQ(form.Fensterpositionen.Graphik_Hoehe, 222);
    }
    // The values and the store's file name are global and would otherwise carry this test's
    // settings into later ones, with a path into a deleted folder.
    Programmeinstellungen = Einstellungswerte{};
    Einstellungsspeicher::SetzeDatei(QString());
}
