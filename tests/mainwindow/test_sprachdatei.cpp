// The shipped language file against every form: no key of it may fill an
// edit that holds a secret, whatever the key's name.

#include "mainwindow/hauptfenster.h"

#include "mainwindow/dialoge/passwortdialog.h"
#include "mainwindow/dialoge/spurwahl.h"
#include "model/dokument.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "settings/ui/locale.h"
#include "settings/ui/optionen.h"
#include "settings/settingsstore.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the shipped english.lng against forms to show that translating them leaves secret edits
// empty, and checks its text for known misspellings. Every test gets its own temporary folder
// holding a copy of the language file, which serves as program folder and as the place for the
// settings file. The folder and settings paths are process-wide, so they are set before any form
// is built and reset afterwards.
class Sprachdatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The trailing slash matters: file names are appended to this string directly.
        ordner_ = dir_.path() + QLatin1Char('/');
        SetProgramFolder(ordner_);
        Programmverzeichnis = ordner_;  // an earlier window may have set it
        ASSERT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/resources/english.lng"), ordner_ + "english.lng"));
        const auto ini = IniFile::load(ordner_ + "english.lng");
        ASSERT_TRUE(ini.has_value());
        ini_ = *ini;
        Einstellungsspeicher::SetzeDatei(ordner_ + QStringLiteral("settings.ini"));
        optionen_ = std::make_unique<TOptionen>();
    }
    void TearDown() override
    {
        // The form goes first, while the paths it was built under are still set.
        optionen_.reset();
        // This flag is global too and would otherwise stay set for the next test.
        Programmeinstellungen.Geladen = false;
        Einstellungsspeicher::SetzeDatei(QString());
        Programmverzeichnis.clear();
        SetProgramFolder(QString());
    }

    QTemporaryDir dir_;
    QString ordner_;
    IniFile ini_;
    // Held by pointer because a plain member would be constructed before SetUp has redirected the
    // paths.
    std::unique_ptr<TOptionen> optionen_;
};

TEST_F(Sprachdatei, NoKeyOfAnySectionFillsASecretEdit)
{
    // Every section as a form whose every key (and the form's own name) also
    // names a password edit.
    ASSERT_FALSE(ini_.sections().empty());
    for (const IniFile::Section& s : ini_.sections()) {
        SCOPED_TRACE(s.name.view());
        QWidget form;
        form.setObjectName(s.name.toQString());
        std::vector<QLineEdit*> edits;
        // A section with n keys yields n + 1 edits, the extra one named like the form itself.
        QStringList namen{s.name.toQString()};
        for (const IniFile::Entry& e : s.entries)
            namen << e.key.toQString();
        for (const QString& n : namen) {
            auto* e = new QLineEdit(&form);
            e->setObjectName(n);
            // Set before the translation, since the names are arbitrary and only the echo mode
            // marks these edits as secret.
            e->setEchoMode(QLineEdit::Password);
            edits.push_back(e);
        }
        // Without this check, a form that was not translated would pass with its edits still
        // empty.
        ASSERT_TRUE(FormularLokalisieren(&form));
        for (QLineEdit* e : edits)
            EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    }
}

TEST_F(Sprachdatei, EveryFormsSecretEditsStartEmpty)
{
    TPasswort passwort;
    passwort.Befehlsform();
    Dokument dok;
    TSpurwahl spurwahl(dok, nullptr, AnsiString("Katalog X"));
    THauptfenster hauptfenster;
    ASSERT_TRUE(FormularLokalisieren(optionen_.get()));  // the settings form translates when shown

    // the edits that hold a password are known as such
    for (QLineEdit* e : {passwort.Passwort, passwort.Bestaetigung, optionen_->OnlineProxyPasswort})
        EXPECT_TRUE(MussLeerBeginnen(e)) << e->objectName().toStdString();
    int geprueft = 0;
    for (QWidget* form : {static_cast<QWidget*>(&passwort), static_cast<QWidget*>(&spurwahl),
                          static_cast<QWidget*>(&hauptfenster), static_cast<QWidget*>(optionen_.get())}) {
        SCOPED_TRACE(form->objectName().toStdString());
        // A form without a section would leave its edits empty and prove nothing.
        ASSERT_TRUE(ini_.hasSection(AnsiString::fromQString(form->objectName()).view()));
        for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
            if (!MussLeerBeginnen(e))
                continue;
            ++geprueft;
            EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
        }
    }
    // Two edits of the password dialog plus the proxy password; the exact count also catches a
    // loop that skipped everything.
    EXPECT_EQ(geprueft, 3);
    EXPECT_EQ(passwort.windowTitle(), "Password");  // the key still gives the caption
}

TEST_F(Sprachdatei, NoKnownMisspelling)
{
    const QString text = QString::fromLatin1(ReadFileBytes(ordner_ + "english.lng"));
    // The blanks around "ist" keep words such as "list" or "exist" from matching.
    for (const char* falsch : {"seperat", "Interiour", " ist ", "Activating support"})
        EXPECT_FALSE(text.contains(QLatin1String(falsch), Qt::CaseInsensitive)) << falsch;
}

}  // namespace
