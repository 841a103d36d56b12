#include "mainwindow/anbindung.h"
#include "pictures/bildfenster.h"
#include "settings/optionen.h"
#include "settings/settingsstore.h"

#include <QRadioButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The picture windows take placement and remembered frames from the settings
// form, and hand the frames back when the positions are written.
TEST(Bildfensteroptionen, FollowTheSettingsAndGoBackIntoTheStore)
{
    QTemporaryDir dir;
    Einstellungsspeicher::SetzeDatei(dir.filePath(QStringLiteral("settings.ini")));
    {
        TOptionen form;
        Optionen = &form;
        form.GraphikAnzRechts->setChecked(true);
        form.GraphikAnzAutoGroesse->setChecked(false);
        form.Fensterpositionen.Graphik2_Breite = 321;
        form.EinstellungenSchreiben();
        form.FensterpositionenSchreiben();
        Optionen = nullptr;
    }
    {
        TOptionen form;
        Optionen = &form;
        Einstellungen::FensterpositionenLesen();
        Einstellungen::Lesen();
        EXPECT_EQ(Bildfensteroptionen.Platzierung, Bildplatzierung::Rechts);
        EXPECT_FALSE(Bildfensteroptionen.AutoGroesse);
        EXPECT_EQ(Bildfensteroptionen.Graphik2_Breite, 321);
        Bildfensteroptionen.Graphik_Hoehe = 222;  // the window was resized
        Einstellungen::FensterpositionenSchreiben();
        Optionen = nullptr;
    }
    {
        TOptionen form;
        form.FensterpositionenLesen();
        EXPECT_EQ(form.Fensterpositionen.Graphik_Hoehe, 222);
    }
    Bildfensteroptionen = Bildfenstereinstellungen{};
    Einstellungsspeicher::SetzeDatei(QString());
}
