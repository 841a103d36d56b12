// The File commands driven from the main window's menus and toolbar with
// scripted answers: New with the gauge dialog, edit, password, Save, close,
// Open with and without the password, read-only, auto-save, failures.

#include "mainwindow/hauptfenster.h"
#include "aktionsuche.h"
#include "hauptfensterfixture.h"

#include "mainwindow/dateimeldungen.h"
#include "mainwindow/dialoge/passwortdialog.h"
#include "mainwindow/dialoge/spurwahl.h"
#include "mainwindow/dokumentbefehle.h"
#include "model/dokument.h"
#include "model/texte.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modaldialog.h"
#include "platform/paths.h"
#include "settings/ui/optionen.h"
#include "settings/settingsstore.h"
#include "storage/datei.h"
#include "mainwindow/dialoge/importzuordnung.h"
#include "storage/textexport.h"
#include "storage/textimport.h"
#include "subsidiary/hilfsdbdatei.h"
#include "support/testutil.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QProgressDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <thread>

namespace {

// Answers the gauge dialog with its defaults and the password dialog with
// the given text (typed twice in the command form).
Dialogausfuehrung Antworten(const QString& passwort)
{
    return [passwort](QDialog& dlg) {
        if (auto* w = qobject_cast<TSpurwahl*>(&dlg)) {
            w->Ok->click();
        } else if (auto* p = qobject_cast<TPasswort*>(&dlg)) {
            p->Passwort->setText(passwort);
            if (!p->Bestaetigung->isHidden())
                p->Bestaetigung->setText(passwort);
            p->OK->click();
        }
        return dlg.result();
    };
}

// Types into the real password dialog as a user does: the text into the edit
// that has the focus, Tab to the confirmation when it is shown and the text
// again, then a click on OK. The edits must be empty when the dialog opens.
int PasswortTippen(TPasswort& p, const QString& text)
{
    p.show();
    QApplication::setActiveWindow(&p);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
    EXPECT_EQ(p.Passwort->text(), QString()) << "the password edit starts empty";
    EXPECT_EQ(p.Bestaetigung->text(), QString()) << "the confirmation starts empty";
    EXPECT_EQ(QApplication::focusWidget(), p.Passwort);
    QTest::keyClicks(QApplication::focusWidget(), text);
    if (!p.Bestaetigung->isHidden()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), p.Bestaetigung);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    QTest::mouseClick(p.OK, Qt::LeftButton);
    p.hide();
    return p.result();
}

class Dateibefehle : public Programmordner {
protected:
    void Optionenvorgabe(TOptionen& o) override
    {
        o.AnfrageProgrammEnde->setChecked(false);
        o.AutoSaveEnd->setChecked(false);
        o.AutoSave->setChecked(false);
        o.GraphikKopierenAufforderung->setChecked(true);
    }
    void SetUp() override
    {
        Programmordner::SetUp();
        ASSERT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/resources/normally.swv"), ordner_ + "normally.swv"));
    }
    void TearDown() override
    {
        SetzeSchreibfunktion({});
        if (fenster_) {
            ScriptedDialogs dialoge;
            dialoge.answer(mrNo);  // a leftover save question
            fenster_->close();
        }
        Programmordner::TearDown();
    }
    void Schliessen()
    {
        fenster_->close();
        fenster_.reset();
    }
    // An item entered through the model, as the entry window hands it back.
    static void ArtikelEintragen(THauptfenster& w, const char* nummer)
    {
        ArtikelAnhaengen(w.Dok, 1, "Alba", nummer, "Steam loco");
        w.Dok.Anzeigeliste = w.Dok.Artikelliste;
        w.SetzeGeaendert(true);
    }
    // A new document with one item, saved under the name.
    THauptfenster& GespeichertesDokument(const QString& name)
    {
        THauptfenster& w = Starten();
        ScopedDialogausfuehrung s(Antworten({}));
        ScriptedDialogs dialoge;
        Aktion(w, "MenuDateiNeu")->trigger();
        ArtikelEintragen(w, "43001");
        dialoge.file({true, ordner_ + name, 0});
        Aktion(w, "MenuDateiSpeichern")->trigger();
        EXPECT_TRUE(QFileInfo::exists(ordner_ + name));
        return w;
    }

    ScopedFormatLocale locale_{TestLocale()};
};

TEST_F(Dateibefehle, NewEditPasswordSaveCloseAndOpenWithAndWithoutPassword)
{
    THauptfenster& w = Starten();
    {
        ScopedDialogausfuehrung s([](QDialog& dlg) {
            if (auto* g = qobject_cast<TSpurwahl*>(&dlg)) {
                g->Spurweite->setCurrentIndex(5);  // N
                g->Wae_Euro_ISO->setChecked(true);
                g->Ok->click();
            }
            return dlg.result();
        });
        ScriptedDialogs dialoge;
        Aktion(w, "SpeedNeueDatei")->trigger();
        EXPECT_TRUE(dialoge.shown().empty()) << dialoge.texts().join('\n').toStdString();
    }
    EXPECT_FALSE(fenster_->Dok.Kategorien.empty());
    EXPECT_EQ(fenster_->Dok.Dateiwaehrung.wert(), std::string_view("EUR"));
    EXPECT_EQ(fenster_->Dok.Spurweitenname, std::string_view("N"));
    EXPECT_TRUE(Aktion(w, "MenuDateiSpeichernunter")->isEnabled());
    EXPECT_FALSE(Aktion(w, "MenuDateiSpeichern")->isEnabled());

    ArtikelEintragen(w, "43001");
    ArtikelEintragen(w, "4120");
    EXPECT_EQ(w.Panel(4), "Changed");
    {
        ScopedDialogausfuehrung s(Antworten(QStringLiteral("Gleis")));
        Aktion(w, "MenuDateiPasswort")->trigger();
    }
    EXPECT_EQ(w.Panel(3), "protected by password");
    {
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "sammlung.swd", 0});
        Aktion(w, "SpeedSpeichern")->trigger();
        EXPECT_TRUE(dialoge.texts().isEmpty()) << "no pictures: nothing to ask about";
    }
    EXPECT_TRUE(QFileInfo::exists(ordner_ + "sammlung.swd"));
    EXPECT_EQ(w.Panel(4), QString());
    EXPECT_FALSE(Aktion(w, "MenuDateiSpeichern")->isEnabled());
    {
        ScriptedDialogs dialoge;
        Schliessen();
        EXPECT_TRUE(dialoge.shown().empty());
    }

    // wrong password first, then the right one
    THauptfenster& v = Starten();
    for (const char* passwort : {"gleis", "Gleis"}) {
        SCOPED_TRACE(passwort);
        ScopedDialogausfuehrung s(Antworten(QString::fromLatin1(passwort)));
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "sammlung.swd", 0});
        Aktion(v, "SpeedLaden")->trigger();
        if (std::string_view(passwort) == "gleis") {
            EXPECT_EQ(dialoge.texts(), QStringList{TxtFalschesPasswort});
            EXPECT_EQ(fenster_->Dok.Artikelanzahl, 0);
            EXPECT_FALSE(fenster_->Dok.DateiBenannt);
            continue;
        }
        EXPECT_TRUE(dialoge.shown().empty()) << dialoge.texts().join('\n').toStdString();
    }
    ASSERT_EQ(fenster_->Dok.Artikelanzahl, 2);
    EXPECT_EQ(fenster_->Dok.Artikelliste->Nummer, std::string_view("43001"));
    EXPECT_EQ(fenster_->Dok.Artikelliste->Nachfolger()->Nummer, std::string_view("4120"));
    EXPECT_EQ(fenster_->Dok.Spurweitenname, std::string_view("N"));
    EXPECT_EQ(v.Dok.AktuelleDatei, ordner_ + "sammlung.swd");
    EXPECT_EQ(v.Panel(3), "protected by password");

    // the password removed from the toolbar, saved, opened without a question
    {
        ScopedDialogausfuehrung s([](QDialog& dlg) {
            static_cast<TPasswort&>(dlg).Loeschen->click();
            return dlg.result();
        });
        Aktion(v, "SpeedKey")->trigger();
    }
    EXPECT_EQ(v.Panel(3), QString());
    EXPECT_EQ(v.Panel(4), "Changed");
    Aktion(v, "MenuDateiSpeichern")->trigger();
    Schliessen();
    THauptfenster& u = Starten();
    int gefragt = 0;
    ScopedDialogausfuehrung s([&](QDialog& dlg) {
        ++gefragt;
        return dlg.result();
    });
    ScriptedDialogs dialoge;
    dialoge.file({true, ordner_ + "sammlung.swd", 0});
    Aktion(u, "MenuDateiOeffnen")->trigger();
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(fenster_->Dok.Artikelanzahl, 2);
}

TEST_F(Dateibefehle, PasswordTypedIntoTheTranslatedDialog)
{
    // With the shipped language file its key "Passwort" names both the form
    // (its caption) and the edit: the edit must still start empty.
    ASSERT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/resources/english.lng"), ordner_ + "english.lng"));
    int gefragt = 0;
    auto tippen = [&](const QString& text) {
        return [&gefragt, text](QDialog& dlg) {
            if (auto* g = qobject_cast<TSpurwahl*>(&dlg)) {
                g->Ok->click();
                return dlg.result();
            }
            ++gefragt;
            auto& p = static_cast<TPasswort&>(dlg);
            EXPECT_EQ(p.windowTitle(), "Password");
            return PasswortTippen(p, text);
        };
    };
    THauptfenster& w = Starten();
    {
        ScopedDialogausfuehrung s(tippen(QStringLiteral("Gleis 3")));
        ScriptedDialogs dialoge;
        w.Aktionen.MenuDateiNeu->trigger();
        ArtikelEintragen(w, "43001");
        // the menu item and its button stay hidden; Ctrl+P opens the dialog
        EXPECT_FALSE(w.Aktionen.MenuDateiPasswort->isVisible());
        EXPECT_TRUE(Knopf(w, "SpeedKey")->isHidden());
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(w.Datenbereich, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(dialoge.shown().empty()) << dialoge.texts().join('\n').toStdString();
    }
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(fenster_->Dok.Dateipasswort, std::string_view("Gleis 3"));
    EXPECT_EQ(w.Panel(3), "protected by password");
    {
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "geheim.swd", 0});
        w.Aktionen.MenuDateiSpeichern->trigger();
    }
    Schliessen();

    THauptfenster& v = Starten();
    {
        ScopedDialogausfuehrung s(tippen(QStringLiteral("Gleis 3")));
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "geheim.swd", 0});
        v.Aktionen.MenuDateiOeffnen->trigger();
        EXPECT_TRUE(dialoge.shown().empty()) << dialoge.texts().join('\n').toStdString();
    }
    EXPECT_EQ(gefragt, 2);
    ASSERT_EQ(fenster_->Dok.Artikelanzahl, 1);
    EXPECT_EQ(fenster_->Dok.Artikelliste->Nummer, std::string_view("43001"));
    EXPECT_EQ(v.Dok.AktuelleDatei, ordner_ + "geheim.swd");
}

TEST_F(Dateibefehle, ALegacyTemplateStartsWithAMessageAndAnEmptyDocument)
{
    // an old-format template would make New read itself again without end
    QFile::remove(ordner_ + "normally.swv");
    QByteArray alt("SW98-V1.10\x02"
                   "DMx",
                   14);
    alt.append(QByteArray(4, '\0'));
    WriteFileBytes(ordner_ + "normally.swv", alt);
    const QString meldung = QString::fromLatin1(TxtVorlageUnbrauchbar)
                                .arg(QDir::toNativeSeparators(ordner_ + "normally.swv"));
    ScriptedDialogs dialoge;
    THauptfenster& w = Starten();
    EXPECT_EQ(dialoge.texts(), QStringList{meldung});
    EXPECT_TRUE(fenster_->Dok.Vorlagekategorien.empty());
    EXPECT_EQ(fenster_->Dok.Artikelanzahl, 0);
    ScopedDialogausfuehrung s(Antworten({}));
    w.Aktionen.MenuDateiNeu->trigger();
    EXPECT_EQ(dialoge.texts(), (QStringList{meldung, meldung}));
    EXPECT_TRUE(fenster_->Dok.Kategorien.empty());
    EXPECT_FALSE(fenster_->Dok.DateiBenannt);
    EXPECT_TRUE(w.Aktionen.MenuDateiSpeichernunter->isEnabled());
}

TEST_F(Dateibefehle, CloseQuestionFromTheWindow)
{
    THauptfenster& w = GespeichertesDokument("a.swd");
    ArtikelEintragen(w, "3");
    {
        // Cancel keeps the window and the document
        ScriptedDialogs dialoge;
        dialoge.answer(mrCancel);
        EXPECT_FALSE(w.close());
        EXPECT_EQ(dialoge.texts(), QStringList{TxtSpeichernFrage});
        EXPECT_TRUE(w.Dok.Geaendert);
    }
    {
        // New with No: the changes are dropped, nothing is written
        ScopedDialogausfuehrung s(Antworten({}));
        ScriptedDialogs dialoge;
        dialoge.answer(mrNo);
        const QByteArray vorher = ReadFileBytes(ordner_ + "a.swd");
        Aktion(w, "MenuDateiNeu")->trigger();
        EXPECT_EQ(fenster_->Dok.Artikelanzahl, 0);
        EXPECT_EQ(ReadFileBytes(ordner_ + "a.swd"), vorher);
    }
    // Open asks too; Yes on an untitled document and a cancelled Save As keep it open
    ArtikelEintragen(w, "4");
    {
        ScriptedDialogs dialoge;
        dialoge.answer(mrYes);
        dialoge.fileCancelled();  // the Save As of the untitled document
        Aktion(w, "MenuDateiOeffnen")->trigger();
        EXPECT_EQ(dialoge.fileRequests().size(), 1u);  // Open's own dialog never came
        EXPECT_EQ(fenster_->Dok.Artikelanzahl, 1);
        EXPECT_TRUE(w.Dok.Geaendert);
    }
    // With the quit question on and Yes to saving, the window closes after the save.
    Einstellungsform().AnfrageProgrammEnde->setChecked(true);
    Einstellungsform().WerteUebernehmen();
    ScriptedDialogs dialoge;
    dialoge.answer(mrYes);
    dialoge.file({true, ordner_ + "b.swd", 0});
    EXPECT_TRUE(w.close());
    EXPECT_EQ(dialoge.texts(), QStringList{TxtSpeichernFrage});
    EXPECT_TRUE(QFileInfo::exists(ordner_ + "b.swd"));
    fenster_.reset();
}

TEST_F(Dateibefehle, AutoSaveRunsOnTheTimerAndResumesAfterTheCloseQuestion)
{
    Einstellungsform().AutoSave->setChecked(true);
    Einstellungsform().AutoSaveTime->setText(QStringLiteral("5"));
    Einstellungsform().EinstellungenSchreiben();  // start-up reads the store
    THauptfenster& w = GespeichertesDokument("auto.swd");
    ASSERT_TRUE(w.SpeicherIntervall->isActive());
    EXPECT_EQ(w.SpeicherIntervall->interval(), 5 * 60000);

    // the timer saves a modified document
    ArtikelEintragen(w, "7");
    w.SpeicherIntervall->setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Dok.Geaendert; }, 5000));
    {
        // read back into the window: both items are in the file
        ScriptedDialogs dialoge;
        w.ArtikelLeeren();
        DateiLesen(w.Dok, w.Dienste(), ordner_ + "auto.swd");
        EXPECT_EQ(fenster_->Dok.Artikelanzahl, 2);
    }

    // a save from the close question (New, Yes) leaves auto-save running
    ArtikelEintragen(w, "8");
    ScopedDialogausfuehrung s(Antworten({}));
    ScriptedDialogs dialoge;
    dialoge.answer(mrYes);
    Aktion(w, "MenuDateiNeu")->trigger();
    EXPECT_EQ(dialoge.texts(), QStringList{TxtSpeichernFrage});
    EXPECT_TRUE(w.SpeicherIntervall->isActive());
    EXPECT_EQ(w.SpeicherIntervall->interval(), 5 * 60000);

    // with auto-save off the stopped timer stays stopped
    Einstellungsform().AutoSave->setChecked(false);
    Einstellungsform().WerteUebernehmen();
    ArtikelEintragen(w, "9");
    dialoge.answer(mrYes);
    dialoge.file({true, ordner_ + "c.swd", 0});
    dialoge.answer(mrNo);
    Aktion(w, "MenuDateiNeu")->trigger();
    EXPECT_FALSE(w.SpeicherIntervall->isActive());
}

TEST_F(Dateibefehle, AutoSaveWaitsWhileABoxIsOpenOrAFileCommandRuns)
{
    THauptfenster& w = GespeichertesDokument("a.swd");
    const QByteArray a = ReadFileBytes(ordner_ + "a.swd");
    // a short interval: the timer fires many times while each box is open
    w.SpeicherIntervall->setInterval(5);
    w.SpeicherIntervall->start();
    int ticks = 0;
    QObject::connect(w.SpeicherIntervall, &QTimer::timeout, [&ticks] { ++ticks; });
    // each box stays up until the timer has fired a few times under it
    const auto tickenLassen = [&ticks] {
        const int vorher = ticks;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= vorher + 5; }, 5000));
    };

    // Save As: the picture question is open
    ArtikelEintragen(w, "2");
    w.Dok.Artikelliste->Bild1 = "lok.jpg";  // something to ask about
    {
        ScriptedDialogs dialoge;
        dialoge.whileOpen(tickenLassen);
        dialoge.file({true, ordner_ + "b.swd", 0});
        dialoge.answer(mrNo);  // pictures not copied
        Aktion(w, "MenuDateiSpeichernunter")->trigger();
        EXPECT_EQ(dialoge.texts(), QStringList{TxtBilderKopierenFrage});
    }
    EXPECT_EQ(ReadFileBytes(ordner_ + "a.swd"), a) << "the old file is not saved under the new names";
    EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + "b.swd");
    EXPECT_FALSE(w.Dok.Geaendert);

    // Open: "No" to the save question, then the Open dialog is up
    ArtikelEintragen(w, "3");
    const QByteArray b = ReadFileBytes(ordner_ + "b.swd");
    {
        ScriptedDialogs dialoge;
        dialoge.whileOpen(tickenLassen);
        dialoge.answer(mrNo);
        dialoge.file({true, ordner_ + "a.swd", 0});
        Aktion(w, "MenuDateiOeffnen")->trigger();
        EXPECT_EQ(dialoge.texts(), QStringList{TxtSpeichernFrage});
    }
    EXPECT_EQ(ReadFileBytes(ordner_ + "b.swd"), b) << "the changes answered No are discarded";
    EXPECT_EQ(fenster_->Dok.Artikelanzahl, 1);
    EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + "a.swd");

    // with nothing open the timer saves as before
    ArtikelEintragen(w, "4");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Dok.Geaendert; }, 5000));
    w.SpeicherIntervall->stop();
}

TEST_F(Dateibefehle, AutoSaveNeverRunsFromInsideLongWorkNorAfterNoAtClose)
{
    THauptfenster& w = GespeichertesDokument("a.swd");
    const QByteArray a = ReadFileBytes(ordner_ + "a.swd");
    w.SpeicherIntervall->setInterval(5);
    w.SpeicherIntervall->start();
    ArtikelEintragen(w, "2");

    // Long work (a currency conversion, the lookup lists saved at close)
    // lets the window repaint through its progress reports: the due tick
    // must not save a document that is half way through the work.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    w.Statustext(QStringLiteral("Converting... 50%"));
    EXPECT_EQ(ReadFileBytes(ordner_ + "a.swd"), a);
    EXPECT_TRUE(w.Dok.Geaendert);

    // "No" to the close question discards: closing writes nothing after it.
    ScriptedDialogs dialoge;
    dialoge.answer(mrNo);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(dialoge.texts(), QStringList{TxtSpeichernFrage});
    QTest::qWait(50);
    EXPECT_EQ(ReadFileBytes(ordner_ + "a.swd"), a) << "the changes answered No are discarded";
    fenster_.reset();
}

TEST_F(Dateibefehle, SaveFailureKeepsTheDocumentModified)
{
    THauptfenster& w = GespeichertesDokument("f.swd");
    const QByteArray vorher = ReadFileBytes(ordner_ + "f.swd");
    ArtikelEintragen(w, "2");
    SetzeSchreibfunktion([](QFile&, const char*, qint64) -> qint64 { return -1; });
    ScriptedDialogs dialoge;
    Aktion(w, "MenuDateiSpeichern")->trigger();
    EXPECT_EQ(dialoge.texts(), QStringList{Speicherfehlertext(ordner_ + "f.swd", QString())});
    EXPECT_EQ(w.Panel(4), "Changed");
    EXPECT_TRUE(Aktion(w, "MenuDateiSpeichern")->isEnabled());
    EXPECT_EQ(ReadFileBytes(ordner_ + "f.swd"), vorher);

    // and the close question does not let the window go
    dialoge.answer(mrYes);
    EXPECT_FALSE(w.close());
    SetzeSchreibfunktion({});
}

TEST_F(Dateibefehle, SaveAsFiltersFromTheMenu)
{
    THauptfenster& w = GespeichertesDokument("s.swd");
    {
        // previous format, No to the warning: nothing written, name kept
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "alt.swd", 1});
        dialoge.answer(mrNo);
        Aktion(w, "MenuDateiSpeichernunter")->trigger();
        EXPECT_FALSE(QFileInfo::exists(ordner_ + "alt.swd"));
        EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + "s.swd");
        ASSERT_EQ(dialoge.fileRequests().size(), 1u);
        EXPECT_EQ(dialoge.fileRequests()[0].filter, SpeichernFilter());
    }
    {
        // a text filter: the export writes the text file and leaves the
        // document's name and state alone
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "liste.txt", 3});
        Aktion(w, "MenuDateiSpeichernunter")->trigger();
        EXPECT_TRUE(dialoge.texts().isEmpty());
        const QByteArray text = ReadFileBytes(ordner_ + "liste.txt");
        EXPECT_TRUE(text.startsWith("Item No.,Category,Category As Number,Mf.,"));
        EXPECT_EQ(text.count("\r\n"), 2);
        EXPECT_EQ(text.count(','), 2 * 104);
        EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + "s.swd");
        EXPECT_FALSE(w.Dok.Geaendert);
    }
    // previous format, Yes
    ScriptedDialogs dialoge;
    dialoge.file({true, ordner_ + "alt.swd", 1});
    dialoge.answer(mrYes);
    dialoge.answer(mrNo);  // the writer's question: keep the old format
    Aktion(w, "MenuDateiSpeichernunter")->trigger();
    EXPECT_EQ(ReadFileBytes(ordner_ + "alt.swd").left(12), QByteArray(Kennung170));
    EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + "alt.swd");
}

TEST_F(Dateibefehle, OpenReadOnlyAndTextFiles)
{
    GespeichertesDokument("r.swd");
    Schliessen();
    THauptfenster& w = Starten();
    ScriptedDialogs dialoge;
    dialoge.fileCancelled();
    Aktion(w, "MenuDateiOeffnen")->trigger();
    ASSERT_EQ(dialoge.fileRequests().size(), 1u);
    EXPECT_TRUE(dialoge.fileRequests()[0].readOnlyOption);
    EXPECT_EQ(dialoge.fileRequests()[0].filter, OeffnenFilter());
    EXPECT_FALSE(fenster_->Dok.DateiBenannt);

    // a text file that is not there: the import says so and adds nothing
    dialoge.file({true, ordner_ + "liste.txt", 1});
    Aktion(w, "MenuDateiOeffnen")->trigger();
    EXPECT_EQ(dialoge.texts(), (QStringList{TxtImportFrage, TxtQuelleNichtLesbar2}));
    EXPECT_EQ(fenster_->Dok.Artikelanzahl, 0);

    FileDialogResult r{true, ordner_ + "r.swd", 0};
    r.readOnly = true;
    dialoge.file(r);
    Aktion(w, "SpeedLaden")->trigger();
    EXPECT_EQ(fenster_->Dok.Artikelanzahl, 1);
    EXPECT_FALSE(w.Dok.Bearbeitbar);
    w.SetzeGeaendert(true);
    EXPECT_FALSE(w.Dok.Geaendert);
    EXPECT_FALSE(Aktion(w, "MenuDateiSpeichern")->isEnabled());
}

}  // namespace

namespace {

// An import stopped halfway (out of memory in the middle of the file) and a
// file that is no text leave the document, its modified mark, the list and
// the saved file exactly as they were; the box says nothing was imported.
TEST_F(Dateibefehle, ImportThatFailsOrIsNoTextLeavesTheDocumentAsItWas)
{
    THauptfenster& w = GespeichertesDokument("t.swd");
    {
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "export.txt", 2});
        Aktion(w, "MenuDateiExportieren")->trigger();
    }
    const QByteArray gespeichert = ReadFileBytes(ordner_ + "t.swd");
    const QList<QByteArray> zeilen = ReadFileBytes(ordner_ + "export.txt").split('\n');
    QList<QByteArray> unbekannt = zeilen[1].split('\t');
    unbekannt[1] = "Unbekannt";
    QByteArray text = zeilen[0] + "\n";
    for (int i = 0; i < 40; ++i)
        text += (i == 20 ? unbekannt.join('\t') : zeilen[1]) + "\n";
    ASSERT_TRUE(WriteFileBytes(ordner_ + "halb.txt", text));
    ASSERT_TRUE(WriteFileBytes(ordner_ + "programm.txt", QByteArray("MZ\x90\0\x03\0\0\0\r\n\x04\0", 12)));
    const auto vorher = [&] { return DateiDaten(w.Dok, {}, AktuellesFormat, QByteArray()); };
    const QByteArray dokument = vorher();
    ASSERT_FALSE(w.Dok.Geaendert);
    const int zeilenImBild = w.Modell->rowCount();

    struct Fall {
        const char* datei;
        QString meldung;
        QStringList gezeigt;
    };
    const Fall faelle[] = {
        {"halb.txt", QString::fromLatin1(TxtImportFehler).arg(TxtSpeicherVoll), {"Kategoriefenster"}},
        {"programm.txt", TxtKeinText, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        QStringList gezeigt;
        ScopedDialogausfuehrung s([&](QDialog& dlg) -> int {
            gezeigt << dlg.objectName();
            throw std::bad_alloc();
        });
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + f.datei, 1});
        dialoge.answer(mrYes);
        dialoge.answer(mrOk);
        Aktion(w, "MenuDateiOeffnen")->trigger();
        EXPECT_EQ(gezeigt, f.gezeigt);
        EXPECT_EQ(dialoge.texts(), (QStringList{TxtImportFrage, f.meldung}));
        EXPECT_EQ(w.Dok.Artikelanzahl, 1);
        EXPECT_FALSE(w.Dok.Geaendert);
        EXPECT_EQ(w.Modell->rowCount(), zeilenImBild);
        EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + "t.swd");
        EXPECT_TRUE(vorher() == dokument) << "the document would save differently";
        EXPECT_TRUE(ReadFileBytes(ordner_ + "t.swd") == gespeichert);
    }
}

// Import through File > Open of files that are no text or change while they
// are read: a PNG renamed .txt, a NUL line late in a text, a file cut and a
// file that grows while it is read (through the reader's seam). Nothing is
// imported, the document and its saved file stay as they were, and the box
// names the cause.
TEST_F(Dateibefehle, ImportOfAFileThatChangesOrHoldsNulAddsNothing)
{
    THauptfenster& w = GespeichertesDokument("t.swd");
    {
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "export.txt", 2});
        Aktion(w, "MenuDateiExportieren")->trigger();
    }
    const QByteArray gespeichert = ReadFileBytes(ordner_ + "t.swd");
    const QList<QByteArray> zeilen = ReadFileBytes(ordner_ + "export.txt").split('\n');
    QByteArray text = zeilen[0] + "\n";
    for (int i = 0; i < 200; ++i)
        text += zeilen[1] + "\n";
    QByteArray nul = text;
    nul += '\0';
    nul += '\n';
    nul += zeilen[1] + "\n";
    QByteArray png;
    {
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        QImage bild(16, 16, QImage::Format_RGB32);
        bild.fill(Qt::red);
        ASSERT_TRUE(bild.save(&puffer, "PNG"));
    }
    const auto kuerzen = [](const QString& pfad, std::uint64_t) { QFile(pfad).resize(5000); };
    const auto wachsen = [&](const QString& pfad, std::uint64_t gelesen) {
        QFile f(pfad);
        if (gelesen <= 4096 && f.open(QIODevice::Append))
            f.write(zeilen[1] + "\n");
    };
    const auto groesse = [](qsizetype n) { return Format("%.0n", {double(n)}); };
    struct Fall {
        const char* datei;
        QByteArray inhalt;
        Importlesehaken haken;
        QString meldung;
    };
    const Fall faelle[] = {
        {"bild.txt", png, {}, QString::fromLatin1(TxtNulZeile).arg(3)},
        {"nul.txt", nul, {4096, {}}, QString::fromLatin1(TxtNulZeile).arg(202)},
        {"gekuerzt.txt",
         text,
         {4096, kuerzen},
         QString::fromLatin1(TxtDateiGeaendert).arg(groesse(text.size()), groesse(5000))},
        {"gewachsen.txt",
         text,
         {4096, wachsen},
         QString::fromLatin1(TxtDateiGeaendert).arg(groesse(text.size()), groesse(text.size() + zeilen[1].size() + 1))},
    };
    struct HakenWeg {
        ~HakenWeg() { SetzeImportlesehaken({}); }
    } hakenWeg;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        ASSERT_TRUE(WriteFileBytes(ordner_ + f.datei, f.inhalt));
        SetzeImportlesehaken(f.haken);
        // no matching question comes up: the file is refused before
        QStringList gezeigt;
        ScopedDialogausfuehrung s([&](QDialog& dlg) {
            gezeigt << dlg.objectName();
            return int(QDialog::Rejected);
        });
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + f.datei, 1});
        dialoge.answer(mrYes);
        Aktion(w, "MenuDateiOeffnen")->trigger();
        EXPECT_EQ(gezeigt.join('|').toStdString(), "");
        EXPECT_EQ(dialoge.texts().join('|').toStdString(),
                  (QString::fromLatin1(TxtImportFrage) + '|' + f.meldung).toStdString());
        EXPECT_EQ(w.Dok.Artikelanzahl, 1);
        EXPECT_FALSE(w.Dok.Geaendert);
        EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + "t.swd");
        EXPECT_TRUE(ReadFileBytes(ordner_ + "t.swd") == gespeichert);
    }
}

// The imported items are shown in the document's order: a file written in
// that order, one in reverse and one in neither come out as a full sort of
// all of them puts them, items that tie keeping the order of the import.
TEST_F(Dateibefehle, ImportedItemsStandInTheOrderAFullSortGives)
{
    THauptfenster& w = Starten();
    struct Fall {
        const char* name;
        std::vector<const char*> firmen;  // rows 1, 2, ... of the file
        QStringList folge;                // item numbers as shown
    };
    const Fall faelle[] = {
        {"in order, with a tie", {"A", "B", "B", "C"}, {"1", "3", "2", "4"}},
        {"in reverse, with a tie", {"C", "B", "B", "A"}, {"4", "3", "2", "1"}},
        {"neither", {"B", "A", "C", "B"}, {"2", "4", "1", "3"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        {
            ScopedDialogausfuehrung s(Antworten({}));
            ScriptedDialogs dialoge;
            dialoge.answer(mrNo);  // the last case's items are not saved
            Aktion(w, "MenuDateiNeu")->trigger();
        }
        ASSERT_EQ(w.Dok.Artikelanzahl, 0);
        ASSERT_FALSE(w.Dok.Kategorien.empty());
        const QByteArray kategorie(w.Dok.Kategorien[0]->Name.c_str());
        QByteArray text = "Item No.\tCategory\tMf.\tQuantity\tPrice\r\n";
        for (std::size_t i = 0; i < f.firmen.size(); ++i)
            text += QByteArray::number(qsizetype(i + 1)) + "\t" + kategorie + "\t" + f.firmen[i] + "\t"
                + QByteArray::number(qsizetype(i + 2)) + "\t" + QByteArray::number(qsizetype(i + 1) * 10) + ".50\r\n";
        ASSERT_TRUE(WriteFileBytes(ordner_ + "reihe.txt", text));
        QStringList gezeigt;
        ScopedDialogausfuehrung s([&](QDialog& dlg) {
            gezeigt << dlg.objectName();
            return int(QDialog::Rejected);
        });
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "reihe.txt", 1});
        dialoge.answer(mrYes);
        Aktion(w, "MenuDateiOeffnen")->trigger();
        EXPECT_TRUE(gezeigt.isEmpty()) << gezeigt.join(' ').toStdString();
        QStringList folge;
        for (ArtikelHandle a = w.Dok.Anzeigeliste; a; a = a->AnzeigeNachfolger())
            folge << a->Inventarnummer.toQString();
        EXPECT_EQ(folge, f.folge);
        EXPECT_EQ(w.Modell->rowCount(), int(f.folge.size()));
        // The list was filled from the sort's copy: rows and totals as a
        // refill that walks the items gives them.
        const auto stand = [&w] {
            QStringList zeilen;
            for (int r = 0; r < w.Modell->rowCount(); ++r)
                zeilen << w.Modell->Artikel(r)->Inventarnummer.toQString();
            zeilen << QString::number(w.SummePositionen) << QString::number(w.SummeStueck)
                   << QString::number(w.SummeKatalogwert) << QString::number(w.SummeKaufpreis)
                   << QString::number(w.SummeSchaetzwert);
            return zeilen;
        };
        const QStringList ausKopie = stand();
        w.DatenAnzeigen();
        EXPECT_EQ(ausKopie, stand());
        std::vector<ArtikelHandle> gespeichert;
        for (ArtikelHandle a = w.Dok.Artikelliste; a; a = a->Nachfolger())
            gespeichert.push_back(a);
        EXPECT_EQ(gespeichert.size(), f.folge.size()) << "storage order follows the view";
    }
}

// A question waits as long as the user takes: the import's progress does
// not show itself over it meanwhile, and bears the program's name.
TEST_F(Dateibefehle, ImportProgressStaysOutOfTheWayOfAQuestion)
{
    THauptfenster& w = Starten();
    {
        ScopedDialogausfuehrung s(Antworten({}));
        ScriptedDialogs dialoge;
        dialoge.answer(mrNo);
        Aktion(w, "MenuDateiNeu")->trigger();
    }
    // one row of an unknown category among many of a known one
    const QByteArray kategorie(w.Dok.Kategorien[0]->Name.c_str());
    QByteArray text = "Item No.\tCategory\tMf.\r\n";
    for (int i = 0; i < 5000; ++i)
        text += QByteArray::number(i + 1) + "\t" + (i == 2500 ? QByteArray("Unbekannt") : kategorie) + "\tA\r\n";
    ASSERT_TRUE(WriteFileBytes(ordner_ + "frage.txt", text));
    QStringList gezeigt;
    bool fortschrittGezeigt = false;
    QString titel;
    ScopedDialogausfuehrung s([&](QDialog& dlg) {
        gezeigt << dlg.objectName();
        // the user thinks it over
        QTest::qWait(800);
        auto* f = w.findChild<QProgressDialog*>(QStringLiteral("Importfortschritt"));
        fortschrittGezeigt = fortschrittGezeigt || (f && f->isVisible());
        titel = f ? f->windowTitle() : QString();
        return int(QDialog::Rejected);
    });
    ScriptedDialogs dialoge;
    dialoge.file({true, ordner_ + "frage.txt", 1});
    dialoge.answer(mrYes);
    Aktion(w, "MenuDateiOeffnen")->trigger();
    EXPECT_EQ(gezeigt, QStringList{"Kategoriefenster"});
    EXPECT_FALSE(fortschrittGezeigt);
    EXPECT_EQ(titel, QString::fromLatin1(Produktname));
    EXPECT_EQ(w.Dok.Artikelanzahl, 5000);
}

TEST_F(Dateibefehle, ExportAndImportFromTheFileMenu)
{
    THauptfenster& w = GespeichertesDokument("t.swd");
    const QString kategorie = fenster_->Dok.Kategorien[0]->Name.toQString();
    {
        // Export offers the tab-separated text first
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "export.txt", 2});
        Aktion(w, "MenuDateiExportieren")->trigger();
        ASSERT_EQ(dialoge.fileRequests().size(), 1u);
        EXPECT_EQ(dialoge.fileRequests()[0].kind, FileDialogRequest::Save);
        EXPECT_EQ(dialoge.fileRequests()[0].filterIndex, 2);
        const QList<QByteArray> zeilen = ReadFileBytes(ordner_ + "export.txt").split('\n');
        ASSERT_EQ(zeilen.size(), 3);
        EXPECT_EQ(zeilen[1].split('\t').value(5), "43001") << "the item's article number";
    }
    {
        // No to the question: nothing is read
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "export.txt", 1});
        dialoge.answer(mrNo);
        Aktion(w, "MenuDateiImportieren")->trigger();
        ASSERT_EQ(dialoge.fileRequests().size(), 1u);
        EXPECT_EQ(dialoge.fileRequests()[0].filterIndex, 1);
        EXPECT_EQ(fenster_->Dok.Artikelanzahl, 1);
    }
    // Import of the export plus a line of an unknown category, answered in
    // the real category dialog: the items join the document, which shows
    // all items and counts as modified.
    QByteArray text = ReadFileBytes(ordner_ + "export.txt");
    QList<QByteArray> felder = text.split('\n')[1].split('\t');
    felder[1] = "Unbekannt";
    felder[5] = "77";
    text += felder.join('\t') + "\n";
    ASSERT_TRUE(WriteFileBytes(ordner_ + "import.txt", text));
    QStringList gezeigt;
    ScopedDialogausfuehrung s([&](QDialog& dlg) {
        gezeigt << dlg.objectName();
        if (auto* k = qobject_cast<TKategoriefenster*>(&dlg)) {
            EXPECT_EQ(k->parent(), &w);
            EXPECT_EQ(k->Kat->text(), "Unknown: Unbekannt");
            k->ListBox1->setCurrentRow(0);
            k->Ok->click();
        }
        return dlg.result();
    });
    ScriptedDialogs dialoge;
    dialoge.file({true, ordner_ + "import.txt", 1});
    dialoge.answer(mrYes);
    Aktion(w, "MenuDateiOeffnen")->trigger();
    EXPECT_EQ(dialoge.texts(), QStringList{TxtImportFrage});
    EXPECT_EQ(gezeigt, QStringList{"Kategoriefenster"});
    EXPECT_EQ(fenster_->Dok.Artikelanzahl, 3);
    EXPECT_EQ(w.Dok.AktuelleKategorie, KategorieAlle);
    EXPECT_TRUE(w.Dok.Geaendert);
    EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + "t.swd");
    EXPECT_EQ(w.Modell->rowCount(), 3);
    EXPECT_EQ(fenster_->Dok.Kategorien[0]->Name.toQString(), kategorie);
    int neu = 0;
    for (ArtikelHandle a = fenster_->Dok.Artikelliste; a; a = a->Nachfolger())
        neu += a->Nummer == "77" && a->Kategorienummer == 1;
    EXPECT_EQ(neu, 1);
}

// The export builds its lines on several threads while the status bar shows
// its progress: no event may run meanwhile (a timed save touches items).
TEST_F(Dateibefehle, ExportShowsItsProgressWithoutRunningEvents)
{
    THauptfenster& w = GespeichertesDokument("t.swd");
    TDaten* letzter = w.Dok.Artikelliste;
    for (int i = 0; i < 5000; ++i) {
        TDaten* a = w.Dok.ArtikelAnhaengen(letzter);
        a->Kategorienummer = letzter->Kategorienummer;
        a->Nummer = AnsiString::fromQString(QString::number(i));
        letzter = a;
    }
    // long enough since the last events for the window to handle them again
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    QObject mitschrift;  // ends the connections with this test, before the window closes
    bool lief = false;
    QTimer::singleShot(0, &mitschrift, [&] { lief = true; });
    QStringList texte;
    QObject::connect(w.statusBar(), &QStatusBar::messageChanged, &mitschrift, [&](const QString& t) { texte << t; });
    ScriptedDialogs dialoge;
    dialoge.file({true, ordner_ + "export.txt", 2});
    Aktion(w, "MenuDateiExportieren")->trigger();
    EXPECT_FALSE(lief);
    EXPECT_TRUE(texte.contains(QString::fromLatin1(TxtDatenSpeichern) + "100%")) << texte.join(", ").toStdString();
    EXPECT_EQ(ReadFileBytes(ordner_ + "export.txt").count('\n'), 5002);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lief);
}

}  // namespace

namespace {

// Save As and Export store a name typed without an extension under the
// extension of the chosen type, so Open and Import find the file again; the
// picture folder of a data file never takes the data file's own name.
TEST_F(Dateibefehle, SaveAsGivesABareNameTheExtensionOfTheChosenType)
{
    THauptfenster& w = GespeichertesDokument("start.swd");
    QImage lok(8, 6, QImage::Format_RGB32);
    lok.fill(Qt::darkGreen);
    ASSERT_TRUE(lok.save(ordner_ + "lok.png", "PNG"));  // only pictures are copied
    w.Dok.Artikelliste->Bild1 = AnsiString::fromQString(ordner_ + "lok.png");
    struct Fall {
        const char* getippt;
        int filter;
        const char* gespeichert;
        std::vector<int> antworten;  // after the dialog
    };
    const std::vector<Fall> faelle = {
        {"Sammlung", 0, "Sammlung.swd", {mrYes}},  // pictures copied into "Sammlung/"
        {"Zugbuch", 1, "Zugbuch.swd", {mrYes, mrNo, mrNo}},
        {"export_tab", 2, "export_tab.txt", {}},
        {"export_komma", 3, "export_komma.txt", {}},
        {"export_semi", 4, "export_semi.txt", {}},
        {"mit.swd", 0, "mit.swd", {mrNo}},
        {"punkt.", 0, "punkt.swd", {mrNo}},
        {"fremd.dat", 0, "fremd.dat", {mrNo}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        w.SetzeGeaendert(true);
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + f.getippt, f.filter});
        for (int a : f.antworten)
            dialoge.answer(a);
        Aktion(w, "MenuDateiSpeichernunter")->trigger();
        EXPECT_FALSE(dialoge.unusedAnswers());
        const QFileInfo datei(ordner_ + f.gespeichert);
        EXPECT_TRUE(datei.isFile());
        if (QString(f.gespeichert) != f.getippt) {
            EXPECT_FALSE(QFileInfo(ordner_ + f.getippt).isFile());
        }
        if (f.filter < 2) {
            EXPECT_EQ(w.Dok.AktuelleDatei, datei.filePath());
            EXPECT_FALSE(w.Dok.Geaendert);
            Dokument gelesen;
            EXPECT_EQ(DateiEinlesen(gelesen, datei.filePath(), {}).Ausgang, Leseausgang::Gelesen);
            EXPECT_EQ(gelesen.Artikelanzahl, 1);
        } else {
            EXPECT_TRUE(ReadFileBytes(datei.filePath()).startsWith("Item No."));
        }
    }
    EXPECT_TRUE(QFileInfo(ordner_ + "Sammlung/lok.png").isFile()) << "the picture folder beside Sammlung.swd";
}

// A file never takes the name of a folder: Save As says so and changes
// nothing; a name that got its extension after the dialog is replaced only
// when the user says so.
TEST_F(Dateibefehle, SaveAsRefusesAFoldersNameAndAsksBeforeReplacing)
{
    THauptfenster& w = GespeichertesDokument("start.swd");
    ASSERT_TRUE(QDir(ordner_).mkpath("Ordner.swd/drin"));
    ASSERT_TRUE(QDir(ordner_).mkpath("Liste.txt"));
    w.SetzeGeaendert(true);
    struct Fall {
        const char* getippt;
        int filter;
        const char* ordner;
    };
    for (const Fall& f :
         {Fall{"Ordner", 0, "Ordner.swd"}, Fall{"Ordner.swd", 1, "Ordner.swd"}, Fall{"Liste", 2, "Liste.txt"}}) {
        SCOPED_TRACE(f.getippt);
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + f.getippt, f.filter});
        Aktion(w, "MenuDateiSpeichernunter")->trigger();
        EXPECT_EQ(dialoge.texts(), QStringList{QString::fromLatin1(TxtOrdnerstattDatei).arg(ordner_ + f.ordner)});
        ASSERT_FALSE(dialoge.shown().empty());
        EXPECT_EQ(dialoge.shown()[0].type, MsgDlgType::Error);
        EXPECT_TRUE(QFileInfo(ordner_ + f.ordner).isDir());
        EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + "start.swd");
        EXPECT_TRUE(w.Dok.Geaendert);
    }
    EXPECT_TRUE(QDir(ordner_ + "Ordner.swd/drin").exists());

    // "da" becomes "da.swd", which exists: No keeps it byte for byte
    ASSERT_TRUE(WriteFileBytes(ordner_ + "da.swd", "vorher"));
    {
        ScriptedDialogs dialoge;
        dialoge.file({true, ordner_ + "da", 0});
        dialoge.answer(mrNo);
        Aktion(w, "MenuDateiSpeichernunter")->trigger();
        EXPECT_EQ(dialoge.texts(), QStringList{QString::fromLatin1(TxtDateiErsetzen).arg(ordner_ + "da.swd")});
        EXPECT_EQ(ReadFileBytes(ordner_ + "da.swd"), "vorher");
        EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + "start.swd");
    }
    ScriptedDialogs dialoge;
    dialoge.file({true, ordner_ + "da", 0});
    dialoge.answer(mrYes);
    Aktion(w, "MenuDateiSpeichernunter")->trigger();
    EXPECT_TRUE(ReadFileBytes(ordner_ + "da.swd").startsWith(Kennung250));
    EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + "da.swd");
}

// A save or an export that fails names the system's reason, not a full disk.
TEST_F(Dateibefehle, FailedSaveAndExportNameTheRealCause)
{
    THauptfenster& w = GespeichertesDokument("weg.swd");
    // the file became a folder behind the program's back
    ASSERT_TRUE(QFile::remove(ordner_ + "weg.swd"));
    ASSERT_TRUE(QDir(ordner_).mkpath("weg.swd/drin"));
    ArtikelEintragen(w, "2");
    {
        ScriptedDialogs dialoge;
        Aktion(w, "MenuDateiSpeichern")->trigger();
        ASSERT_EQ(dialoge.texts().size(), 1);
        EXPECT_EQ(dialoge.texts()[0], Speicherfehlertext(ordner_ + "weg.swd", "Is a directory"));
        EXPECT_FALSE(dialoge.texts()[0].contains("full"));
        EXPECT_TRUE(w.Dok.Geaendert);
        EXPECT_TRUE(QDir(ordner_ + "weg.swd/drin").exists());
    }
    // an export into a folder that is gone
    ScriptedDialogs dialoge;
    dialoge.file({true, ordner_ + "fehlt/liste", 2});
    Aktion(w, "MenuDateiExportieren")->trigger();
    EXPECT_EQ(dialoge.texts(),
              QStringList{QString::fromLatin1(TxtExportFehler) + ' '
                          + QString::fromLatin1(TxtExportFehlerUrsache)
                                .arg(ordner_ + "fehlt/liste.txt", "No such file or directory")});
}

// The real file dialog: a bare name typed with a text type chosen is saved
// with ".txt", and with the data type with ".swd".
TEST_F(Dateibefehle, TheRealSaveDialogAddsTheChosenTypesExtension)
{
    THauptfenster& w = GespeichertesDokument("start.swd");
    struct Fall {
        int filter;
        const char* getippt;
        const char* gespeichert;
    };
    for (const Fall& f : {Fall{2, "getippt", "getippt.txt"}, Fall{0, "daten", "daten.swd"}}) {
        SCOPED_TRACE(f.getippt);
        bool gesehen = false;
        QTimer hand;
        hand.setInterval(50);
        QObject::connect(&hand, &QTimer::timeout, [&] {
            QWidget* oben = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(oben)) {
                box->button(QMessageBox::No)->click();  // the picture question
                return;
            }
            auto* dlg = qobject_cast<QFileDialog*>(oben);
            if (!dlg || gesehen)
                return;
            gesehen = true;
            auto* typen = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!typen || !name) {
                ADD_FAILURE() << "not the dialog expected";
                dlg->reject();
                return;
            }
            // chosen with the keys, as a user does
            typen->setFocus();
            for (int i = typen->currentIndex(); i < f.filter; ++i)
                QTest::keyClick(typen, Qt::Key_Down);
            EXPECT_EQ(typen->currentIndex(), f.filter);
            name->setFocus();
            QTest::keyClicks(name, f.getippt);
            QTest::keyClick(name, Qt::Key_Return);
            if (dlg->isVisible()) {
                ADD_FAILURE() << "the dialog did not take the name";
                dlg->reject();
            }
        });
        hand.start();
        Aktion(w, "MenuDateiSpeichernunter")->trigger();
        EXPECT_TRUE(gesehen);
        EXPECT_TRUE(QFileInfo(ordner_ + f.gespeichert).isFile()) << QDir(ordner_).entryList().join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(ordner_ + f.getippt));
    }
}

// Save As copying the pictures, through the real file dialog and boxes: only
// files that load as pictures go into the new picture folder; a text that
// calls itself a picture, a notes file and a system file are not copied,
// keep their names and are named in one note.
TEST_F(Dateibefehle, SaveAsCopiesOnlyPicturesAndNamesTheOthersOnce)
{
    THauptfenster& w = GespeichertesDokument("alt.swd");
    const QString alt = ordner_ + "alt/";
    ASSERT_TRUE(QDir().mkpath(alt));
    QImage bild(8, 6, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    ASSERT_TRUE(bild.save(alt + "lok.bmp", "BMP"));
    ASSERT_TRUE(WriteFileBytes(alt + "fake.jpg", "hostname\n"));
    ASSERT_TRUE(WriteFileBytes(alt + "notes.txt", "Wagen 3\n"));
    QTemporaryDir draussen;
    const QString passwd = draussen.filePath("passwd");
    ASSERT_TRUE(WriteFileBytes(passwd, "root:x:0:0:root:/root:/bin/bash\n"));
    TDaten* lok = w.Dok.Artikelliste;
    lok->Bild1 = "lok.bmp";
    lok->Bild2 = "fake.jpg";
    TDaten* wagen = ArtikelAnhaengen(w.Dok, 1, "Alba", "43002", "Coach");
    wagen->Bild1 = "notes.txt";
    wagen->Bild2 = AnsiString::fromQString(passwd);
    w.Dok.Anzeigeliste = w.Dok.Artikelliste;

    QStringList fragen, meldungen;
    bool benannt = false;
    QTimer hand;
    hand.setInterval(20);
    QObject::connect(&hand, &QTimer::timeout, [&] {
        QWidget* oben = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(oben)) {
            const QString text = box->toolTip().isEmpty() ? box->text() : box->toolTip();
            if (QAbstractButton* ja = box->button(QMessageBox::Yes)) {
                fragen << text;  // copy the pictures: Yes
                ja->click();
            } else {
                meldungen << text;
                box->button(QMessageBox::Ok)->click();
            }
            return;
        }
        auto* dlg = qobject_cast<QFileDialog*>(oben);
        if (!dlg || std::exchange(benannt, true))
            return;
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, "neu");
        QTest::keyClick(name, Qt::Key_Return);
    });
    hand.start();
    Aktion(w, "MenuDateiSpeichernunter")->trigger();
    hand.stop();

    EXPECT_TRUE(benannt);
    EXPECT_EQ(fragen.size(), 1) << fragen.join('|').toStdString();
    EXPECT_EQ(QDir(ordner_ + "neu").entryList(QDir::Files | QDir::Hidden), QStringList{"lok.bmp"});
    EXPECT_EQ(lok->Bild1, std::string_view("lok.bmp"));
    EXPECT_EQ(lok->Bild2, std::string_view("fake.jpg"));
    EXPECT_EQ(wagen->Bild1, std::string_view("notes.txt"));
    EXPECT_EQ(wagen->Bild2.toQString(), passwd);
    ASSERT_EQ(meldungen.size(), 1) << meldungen.join('|').toStdString();
    EXPECT_EQ(meldungen[0].split('\n'), (QStringList{TxtKeineBilderKopiert, "fake.jpg", "notes.txt", passwd}));
    EXPECT_TRUE(QFileInfo(ordner_ + "neu.swd").isFile());
    EXPECT_EQ(ReadFileBytes(passwd), "root:x:0:0:root:/root:/bin/bash\n");
}

}  // namespace
