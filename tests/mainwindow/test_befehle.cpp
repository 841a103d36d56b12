// The main window's commands that open the small dialogs, the lookup-list
// maintenance, the template categories, help, web pages and mail, driven
// through the window's own menu items.
#include "mainwindow/dialoge/katzuf.h"
#include "mainwindow/dialoge/tippform.h"
#include "mainwindow/dialoge/dialogueber.h"
#include "mainwindow/hauptfenster.h"
#include "hauptfensterfixture.h"
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "platform/paths.h"
#include "platform/ui/shell.h"
#include "settings/einstellungswerte.h"
#include "settings/ui/optionen.h"
#include "settings/settingsstore.h"
#include "storage/datei.h"
#include "platform/ui/modaldialog.h"
#include "subsidiary/hilfsdbdatei.h"
#include "subsidiary/ui/hilfsdbpflege.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture with a window on a collection of one category and one item. Commands that open a modal
// dialog do not return until it closes, so the tests queue their clicks with a zero timer before
// triggering: the dialog's own event loop then runs them.
class Fensterbefehle : public Programmordner {
protected:
    void Optionenvorgabe(TOptionen& o) override
    {
        // With the quit question off, closing the window in TearDown does not wait for an answer.
        o.AnfrageProgrammEnde->setChecked(false);
        o.AutoSaveEnd->setChecked(false);
    }
    void SetUp() override
    {
        // A global, saved before the base set-up and put back after the base tear-down, so that a
        // change between the two does not reach the next test.
        vorher_ = Programmverzeichnis;
        Programmordner::SetUp();
        // A small collection on disk, opened from the command line.
        Dokument dok;
        KategorieAnhaengen(dok, "Locomotives").Kurzname = "Loco";
        ArtikelAnhaengen(dok)->Nummer = "43001";
        Starten({DokumentSchreiben(dok, "s.swd")});
    }
    void TearDown() override
    {
        // A test may already have destroyed the window. Otherwise the changed mark goes first,
        // because closing a changed document asks whether to save it.
        if (fenster_) {
            fenster_->SetzeGeaendert(false);
            fenster_->close();
        }
        Programmordner::TearDown();
        Programmverzeichnis = vorher_;
    }
    // Looks the action up by its object name. The name must exist: findChild gives nullptr for an
    // unknown one, and the callers use the result straight away.
    QAction* Aktion(const char* name) { return fenster_->findChild<QAction*>(QLatin1String(name)); }

    QString vorher_;
};

}  // namespace

TEST_F(Fensterbefehle, TipOfTheDayKeepsItsSwitchAndPlace)
{
    WriteFileBytes(ordner_ + "tips.swb", "[Tips]\n1=eins\n2=zwei\n");
    Programmeinstellungen.LetzterTipp = 0;
    QTimer::singleShot(0, [&] {
        auto* tipp = OffenesFenster<TTippform>("Tippform");
        ASSERT_NE(tipp, nullptr);
        // The box means the opposite of the setting: checked is tips off. The click clears it, so
        // TippdesTages has to be true afterwards, both in the values and in the settings form.
        EXPECT_TRUE(tipp->NoMoreTipps->isChecked());  // switched off in the settings
        QTest::mouseClick(tipp->NoMoreTipps, Qt::LeftButton);
        QTest::mouseClick(tipp->Ok, Qt::LeftButton);
    });
    Aktion("MenuExtrasTipp")->trigger();
    EXPECT_TRUE(Programmeinstellungen.TippdesTages);
    EXPECT_TRUE(Einstellungsform().TippdesTages->isChecked());
    // Counted up from 0 by the one tip shown, so the next start goes on with the second.
    EXPECT_EQ(Programmeinstellungen.LetzterTipp, 1);
}

TEST_F(Fensterbefehle, MissingTemplateCategoriesAreOfferedAndAdded)
{
    fenster_->Dok.Vorlagekategorien.clear();
    for (const char* n : {"A", "B", "C", "D"})
        KategorieAnhaengen(fenster_->Dok.Vorlagekategorien, n);
    fenster_->Dok.Kategorien.clear();
    KategorieAnhaengen(fenster_->Dok, "A");
    KategorieAnhaengen(fenster_->Dok, "C");
    // The lists were changed directly in the document, so the comparison that shows or hides the
    // menu item has to be run by hand. Of the templates A to D the document has A and C, which
    // leaves B and D to offer.
    fenster_->NeueKategorienPruefen();
    EXPECT_TRUE(Aktion("MenuExtrasKategorienUebernahme")->isVisible());
    QStringList zeilen;
    QTimer::singleShot(0, [&] {
        auto* zuf = OffenesFenster<TKatZuf>("KatZuf");
        ASSERT_NE(zuf, nullptr);
        for (int i = 0; i < zuf->Liste->count(); ++i)
            zeilen << zuf->Liste->item(i)->text();
        zuf->Liste->setFocus();
        // Rows count within the missing categories, so 0 and 1 are B and D; the space key ticks
        // the current row.
        for (int i : {0, 1}) {
            zuf->Liste->setCurrentRow(i);
            QTest::keyClick(zuf->Liste, Qt::Key_Space);
        }
        QTest::mouseClick(zuf->BitBtn1, Qt::LeftButton);
    });
    Aktion("MenuExtrasKategorienUebernahme")->trigger();
    EXPECT_EQ(zeilen, (QStringList{"B", "D"}));
    ASSERT_EQ(fenster_->Dok.Kategorien.size(), 4u);
    EXPECT_EQ(fenster_->Dok.Kategorien[2]->Name, AnsiString("B"));
    EXPECT_EQ(fenster_->Dok.Kategorien[3]->Name, AnsiString("D"));
    // New categories go to the end in template order, giving A, C, B, D, and each number is the
    // position counted from 1.
    EXPECT_EQ(fenster_->Dok.Kategorien[3]->Nummer, 4);
    EXPECT_TRUE(fenster_->IstGeaendert());
    EXPECT_FALSE(Aktion("MenuExtrasKategorienUebernahme")->isVisible());

    // closing the dialog adds nothing
    fenster_->Dok.Kategorien.pop_back();
    // D was just taken out of the document, so there is something to offer again, and the count
    // must stay at 3 when the dialog is closed without OK.
    QTimer::singleShot(0, [&] { OffenesFenster<TKatZuf>("KatZuf")->close(); });
    Aktion("MenuExtrasKategorienUebernahme")->trigger();
    EXPECT_EQ(fenster_->Dok.Kategorien.size(), 3u);
}

TEST_F(Fensterbefehle, LookupListMaintenanceWritesTheFileOnlyOnOk)
{
    const QByteArray vorher = ReadFileBytes(HilfsDBStandarddatei());
    // The editors are shared by the whole program; the copy is put back at the end of the test.
    Pflegeeditoren alt = PflegeeditorenStandard();
    // Takes the place of the address editor: fills in the new entry and returns true, as if the
    // user had typed it and pressed OK.
    PflegeeditorenStandard().adresse = [](QWidget*, TAddress& a, bool) {
        a.Anzeigename = "Neuer Hersteller";
        a.Kuerzel = "neu";
        return true;
    };
    // Cancel comes first, while vorher still describes the file on disk. The entry made in that
    // round must not turn up later: after OK the list holds 1 address, not 2.
    for (const bool ok : {false, true}) {
        QTimer::singleShot(0, [&] {
            auto* pflege = OffenesFenster<THilfsDBPflegeformular>("HilfsDBPflegeformular");
            ASSERT_NE(pflege, nullptr);
            QTest::mouseClick(pflege->ButtonNeu, Qt::LeftButton);
            QTest::mouseClick(ok ? pflege->ButtonOK : pflege->ButtonAbbruch, Qt::LeftButton);
        });
        Aktion("MenuExtrasHilfsDB")->trigger();
        EXPECT_EQ(fenster_->Adresslisten.Liste(0).Anzahl(), ok ? 1 : 0);
        EXPECT_EQ(ReadFileBytes(HilfsDBStandarddatei()) == vorher, !ok);
    }
    PflegeeditorenStandard() = alt;
}

TEST_F(Fensterbefehle, HelpWebAndMailGoToTheDesktopOnlyAsPagesAndMailLinks)
{
    QStringList geoeffnet;
    // Catches what would go to the browser or mail program and reports success, so the test opens
    // nothing on the desktop.
    ScopedShellOpener opener([&](const QString& z) {
        geoeffnet << z;
        return true;
    });
    ScriptedDialogs boxen;
    Programmeinstellungen.Webadresse = "https://www.example.org/razu";
    Aktion("MenuHilfeFaqOnline")->trigger();
    Aktion("MenuOnlineFAQ")->trigger();
    Aktion("MenuExtrasNewsletter")->trigger();
    Aktion("MenuHilfeInternet")->trigger();
    Aktion("MenuHilfeEmailFeedback")->trigger();
    // The page names are added to the stored address with a slash between. The two FAQ commands
    // lead to the same page, and the blanks in the mail's subject are written as %20.
    EXPECT_EQ(
        geoeffnet,
        (QStringList{"https://www.example.org/razu/faq-hilfemenu.htm", "https://www.example.org/razu/faq-hilfemenu.htm",
                     "https://www.example.org/razu/newsletter.php?version=386", "https://www.example.org/razu",
                     "mailto:feedback@example.org?subject=Feedback%20to%20QX%20Trenvora%203.8.6"}));
    // a stored address that is no web page is refused with a message
    geoeffnet.clear();
    Programmeinstellungen.Webadresse = "file:///etc";
    Aktion("MenuHilfeInternet")->trigger();
    EXPECT_TRUE(geoeffnet.isEmpty());
    ASSERT_EQ(boxen.shown().size(), 1u);

    // F1: the help pages beside the program; without them, a message
    Aktion("MenuHilfeHilfethemen")->trigger();
    ASSERT_EQ(boxen.shown().size(), 2u);
    EXPECT_TRUE(boxen.shown()[1].text.startsWith("The help could not be opened"));
    // The same command failed a moment ago; the pages are looked up at each call, so they can
    // appear while the program runs.
    QDir().mkpath(ordner_ + "help");
    WriteFileBytes(ordner_ + "help/index.html", "<html></html>");
    WriteFileBytes(ordner_ + "help/einstellungen.html", "<html></html>");
    Aktion("MenuHilfeHilfethemen")->trigger();
    // The list was emptied before the refused address, so this one entry also shows that neither
    // refused command reached the desktop.
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet[0].endsWith("/help/index.html"));
    // the settings form's help button reaches the same pages
    ASSERT_TRUE(Hilfeaufruf);
    // 30000 leads to the page about the settings, where the menu command opened the index.
    Hilfeaufruf(30000);
    EXPECT_TRUE(geoeffnet.last().endsWith("/help/einstellungen.html"));
}

TEST_F(Fensterbefehle, AboutBoxOpensAndRemembersItsPlace)
{
    // -1 serves as a mark: any other value afterwards shows that closing the box stored its
    // position.
    Programmeinstellungen.Fensterpositionen.WdObenUeber = -1;
    QTimer::singleShot(0, [&] {
        auto* ueber = OffenesFenster<TDialogUeber>("DialogUeber");
        ASSERT_NE(ueber, nullptr);
        QTest::mouseClick(ueber->UeberOk, Qt::LeftButton);
    });
    Aktion("MenuHilfeUeber")->trigger();
    EXPECT_NE(Programmeinstellungen.Fensterpositionen.WdObenUeber, -1);
}

TEST_F(Fensterbefehle, DoubleClickOnTheStatusBarsRightEndSaves)
{
    const QString datei = ordner_ + "s.swd";
    // With the file gone, its existence after a double click proves that the click saved.
    QFile::remove(datei);
    // The click position is worked out from the status bar's size, so the window has to be shown
    // and laid out first.
    fenster_->show();
    fenster_->resize(800, 500);
    QStatusBar* s = fenster_->statusBar();
    // the left part does nothing
    fenster_->SetzeGeaendert(true);
    QTest::mouseDClick(static_cast<QWidget*>(fenster_->Panels[0]), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(datei));
    QTest::mouseDClick(s, Qt::LeftButton, {}, QPoint(s->width() - 5, s->height() / 2));
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_FALSE(fenster_->IstGeaendert());
}

TEST_F(Fensterbefehle, SettingsCommandAppliesAutoSaveAndConvertsPrices)
{
    fenster_->Dok.Artikelliste->Katalogwert = 100.0;
    fenster_->Dok.Artikelliste->Kaufpreis = 19.99;
    QString symbol;
    ScopedDialogausfuehrung s([&](QDialog& d) {
        auto& o = static_cast<TOptionen&>(d);
        o.AutoSave->setChecked(true);
        o.AutoSaveTime->setText("15");
        QMetaObject::invokeMethod(o.OkBtn, "click");
        // as the form's check of a changed currency reports it
        o.WaehrungWechsel = true;
        // Set after the click on OK, so nothing the click does can overwrite them. Prices are
        // converted by new rate over old rate and rounded to cents: 100.00 / 1.95583 = 51.129
        // becomes 51.13, and 19.99 / 1.95583 = 10.221 becomes 10.22.
        o.KursNeu = 1.0;
        o.KursAlt = 1.95583;
        symbol = o.WaehrungBox->currentText();
        return int(mrOk);
    });
    Aktion("MenuExtrasOptionen")->trigger();
    EXPECT_TRUE(fenster_->SpeicherIntervall->isActive());
    // The setting is in minutes, the timer in milliseconds: 15 gives 900,000.
    EXPECT_EQ(fenster_->SpeicherIntervall->interval(), 15 * 60000);
    EXPECT_DOUBLE_EQ(fenster_->Dok.Artikelliste->Katalogwert, 51.13);
    EXPECT_DOUBLE_EQ(fenster_->Dok.Artikelliste->Kaufpreis, 10.22);
    // The document keeps no more than the first four characters of the currency's name.
    EXPECT_EQ(fenster_->Dok.Dateiwaehrung.toQString(), symbol.left(4));
    EXPECT_TRUE(fenster_->IstGeaendert());
}

TEST_F(Fensterbefehle, TheWindowKeepsItsSettingsFormAndOnlyTheSettingsCommandShowsIt)
{
    // Start-up read the store straight into the values: no settings form
    // was built for it (the fixture's own is the only one).
    int formen = 0;
    // topLevelWidgets lists hidden windows too, so a form that was built but never shown would be
    // counted.
    for (QWidget* w : QApplication::topLevelWidgets())
        formen += qobject_cast<TOptionen*>(w) != nullptr;
    EXPECT_EQ(formen, 1);
    // The window makes its form when first asked, and keeps that one.
    TOptionen* form = fenster_->Einstellungsformular();
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form, optionen_.get());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(Programmeinstellungen.Geladen);
    QDialog* geoeffnet = nullptr;
    // Notes which dialog the command runs and answers Cancel, so no setting is applied.
    ScopedDialogausfuehrung s([&](QDialog& d) {
        geoeffnet = &d;
        return int(mrCancel);
    });
    Aktion("MenuExtrasOptionen")->trigger();
    EXPECT_EQ(geoeffnet, form);
    // The form goes with its window.
    const QPointer<TOptionen> rest(form);
    // A QPointer turns null when its object is destroyed, which shows that the window took its
    // form along. TearDown allows for the missing window.
    fenster_.reset();
    EXPECT_TRUE(rest.isNull());
}
