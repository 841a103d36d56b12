/*
 * Points the settings store, the key file and the program folder into a temporary directory before
 * a test and resets the global settings; afterwards the three paths are set to empty values and
 * the globals reset again. Tests derive from it, so state in the globals does not pass from one
 * test to the next.
 */
#pragma once
// A settings form over a temporary store and key file, never the user's.
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "platform/paths.h"
#include "settings/ui/optionen.h"
#include "settings/passwortschutz.h"
#include "settings/settingsstore.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QDir>
#include <QFile>

#include <QTemporaryDir>
#include <gtest/gtest.h>

class SettingsFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Einstellungsspeicher::SetzeDatei(dir.filePath("settings.ini"));
        SetzeSchluesseldatei(dir.filePath("keys/proxy.key"));
        SetProgramFolder(dir.filePath("prog"));
        Programmverzeichnis.clear();
        Programmeinstellungen = Einstellungswerte{};
        // LetzterTipp starts at 0, so the 9999 that a cut-short reading leaves can be told apart.
        Programmeinstellungen.LetzterTipp = 0;
        Programmeinstellungen.Druckschriftgroesse = 8;
        Programmeinstellungen.Webadresse.clear();
    }
    void TearDown() override
    {
        Einstellungsspeicher::SetzeDatei({});
        SetzeSchluesseldatei({});
        SetProgramFolder({});
        Programmeinstellungen = Einstellungswerte{};
    }
    QByteArray storeBytes() const
    {
        QFile f(dir.filePath("settings.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
