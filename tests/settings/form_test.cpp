// The settings form driven by component names, as a user would.
#include "settingsfixture.h"
#include "model/texte.h"
#include "settings/ui/updown.h"
#include "settings/programm.h"
#include "wertezeilen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QHelpEvent>
#include <QTest>
#include <QToolButton>

namespace {
// Puts copies of the language file and the currency list into prog below dir, so a test can remove
// or replace them without touching the resources in the source tree. The helpers reach components
// by object name, which makes those names part of what is tested.
class FormTest : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        // The folder has to exist before the copies, since QFile::copy creates none.
        QDir().mkpath(dir.filePath("prog"));
        QFile::copy(SourceDir() + "/resources/english.lng", dir.filePath("prog/english.lng"));
        QFile::copy(SourceDir() + "/resources/waehrung.umr", dir.filePath("prog/waehrung.umr"));
    }
    // Finds a component by type and object name. A missing name, or one that belongs to another
    // widget type, gives null and a failure that states the name.
    template <class T>
    T* teil(TOptionen& o, const char* name)
    {
        T* t = o.findChild<T*>(name);
        EXPECT_NE(t, nullptr) << name;
        return t;
    }
    // Sends real press and release events, so the button's own handling runs, including any dialog
    // it opens, before the call returns. QAbstractButton covers push buttons and tool buttons
    // alike.
    void klick(TOptionen& o, const char* name) { QTest::mouseClick(teil<QAbstractButton>(o, name), Qt::LeftButton); }
};
}

TEST_F(FormTest, OpensTranslatedWithEveryTab)
{
    TOptionen o;
    // The byte 0x80 is the euro sign in Windows-1252. It is set before show because opening the
    // form compares the currency box with it.
    o.Dokumentwaehrung = "\x80";                  // the open document's
    EXPECT_FALSE(Programmeinstellungen.Geladen);  // a new form changes no setting
    // The form shows a tenth of this value: 450 appears as 45 in GrafikMaxHoehe.
    o.MaxBildhoehe = 450;
    o.show();
    EXPECT_EQ(o.windowTitle(), "Settings");
    auto* tabs = teil<QTabWidget>(o, "Seitenregister");
    ASSERT_EQ(tabs->count(), 7);
    EXPECT_EQ(tabs->tabText(5), "Currency of this file");
    EXPECT_EQ(teil<QAbstractButton>(o, "CancelBtn")->text(), "Cancel");
    EXPECT_EQ(teil<QLineEdit>(o, "GrafikMaxHoehe")->text(), "45");
    // isVisibleTo asks whether the widget would show if its parents did, so a control is not taken
    // for hidden merely because its tab is not in front.
    EXPECT_FALSE(teil<QWidget>(o, "GruppeArtikelEingabe")->isVisibleTo(&o));
    EXPECT_FALSE(teil<QWidget>(o, "Bildschrift")->isVisibleTo(&o));
    EXPECT_EQ(teil<QComboBox>(o, "Standardhersteller")->count(), 1);
    // The list of this box is empty, so the text III comes from the edit field and not from an
    // item.
    EXPECT_EQ(teil<QComboBox>(o, "StandardEpoche")->currentText(), "III");
    EXPECT_EQ(teil<QComboBox>(o, "StandardEpoche")->count(), 0);
    o.close();
}

TEST_F(FormTest, CurrencyListAndConversionValues)
{
    TOptionen o;
    o.Dokumentwaehrung = "\x80";  // the open document's
    o.show();
    auto* neu = teil<QComboBox>(o, "WaehrungBox");
    auto* gruppe = teil<QGroupBox>(o, "UmrechnungsGroup");
    // A lower bound, so that currencies can be added to the list without changing the test.
    ASSERT_GE(neu->count(), 5);
    EXPECT_EQ(neu->itemText(0), "$");  // sorted without regard to case
    EXPECT_EQ(neu->currentText(), QString::fromUtf8("€"));
    // While the chosen currency is the document's own there is nothing to convert: both values
    // stand at 100 and the group is off.
    EXPECT_EQ(teil<QLineEdit>(o, "UmrAltBox")->text(), "100");
    EXPECT_FALSE(gruppe->isEnabled());

    neu->setCurrentText("chf");  // names compare without regard to case
    EXPECT_TRUE(gruppe->isEnabled());
    // The rates come from the list entry: 1 of the old currency against 0.95 of the new one. The
    // label takes the name as typed, not as the list spells it.
    EXPECT_EQ(teil<QLineEdit>(o, "UmrAltBox")->text(), "1");
    EXPECT_EQ(teil<QLineEdit>(o, "UmrNeuBox")->text(), "0.95");
    EXPECT_EQ(teil<QLabel>(o, "UmrNeuWaehrung")->text(), "chf");
    neu->setCurrentText("XYZ");
    // A currency the list lacks empties the new value, so no rate of the previous choice is left
    // standing.
    EXPECT_EQ(teil<QLineEdit>(o, "UmrNeuBox")->text(), "");
    neu->setCurrentText(QString::fromUtf8("€"));
    EXPECT_EQ(teil<QLineEdit>(o, "UmrNeuBox")->text(), "100");
    EXPECT_FALSE(gruppe->isEnabled());
    o.close();

    // Without the list the boxes stay usable and the values must be typed.
    QFile::remove(dir.filePath("prog/waehrung.umr"));
    // A second form, opened once the file is gone. The document's currency must appear although no
    // list offers it.
    TOptionen p;
    p.Dokumentwaehrung = "\x80";  // the open document's
    p.show();
    EXPECT_EQ(teil<QComboBox>(p, "WaehrungBox")->currentText(), QString::fromUtf8("€"));
    p.close();
}

TEST(Waehrungsliste, ParsesSortsAndLooksUp)
{
    // Lines are trimmed at both ends, empty ones go, and the whole line is sorted without regard
    // to case. That places usd=1.08 before USD=9, as 1 comes before 9. Duplicates and lines
    // without an equals sign stay in the list.
    const QStringList l = WaehrungslisteAus("usd=1.08\r\n\r\n  \x80 = 1 \nCHF=0.95\nkaputt\n$=1.1\nUSD=9\n=5");
    EXPECT_EQ(l.join("|"), QString::fromUtf8("$=1.1|=5|CHF=0.95|kaputt|usd=1.08|USD=9|€ = 1"));
    struct Fall {
        const char* name;
        const char* wert;
    };
    // The first matching line wins, so USD gives 1.08 and not 9. Trimming does not reach the
    // blanks around the equals sign: the euro entry is found under its name with a blank behind
    // it, and its value keeps the blank in front.
    for (const Fall& c : {Fall{"USD", "1.08"}, Fall{"chf", "0.95"}, Fall{"kaputt", ""}, Fall{"", "5"}, Fall{"XYZ", ""},
                          Fall{"\xe2\x82\xac ", " 1"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WaehrungswertIn(l, QString::fromUtf8(c.name)), QString::fromUtf8(c.wert));
    }
    EXPECT_TRUE(WaehrungslisteAus(QByteArray()).isEmpty());
}

TEST_F(FormTest, ConfirmedCurrencyChange)
{
    // antwort is the reply to the warning, wechsel tells whether the change takes effect. The two
    // rates are compared only where it does.
    struct Fall {
        const char* name;
        const char* alt;
        const char* neu;
        int antwort;
        bool wechsel;
        double kursAlt, kursNeu;
    };
    // Both rates must be numbers above zero. The comma is taken as decimal mark and the point
    // before it as grouping, so 1.000,50 is read as 1000.5.
    const std::vector<Fall> faelle = {
        {"plain", "1", "0.95", mrYes, true, 1, 0.95},
        {"comma", "2,5", "1.000,50", mrYes, true, 2.5, 1000.5},
        {"no", "1", "2", mrNo, false, 0, 0},
        {"empty (currency not listed)", "1", "", mrYes, false, 0, 0},
        {"not a number", "1", "abc", mrYes, false, 0, 0},
        {"zero old rate", "0", "2", mrYes, false, 0, 0},
        {"negative new rate", "1", "-2", mrYes, false, 0, 0},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        // A new script for each row, so shown() counts the boxes of this row alone and index 0 is
        // its warning.
        ScriptedDialogs d;
        TOptionen o;
        o.Dokumentwaehrung = "\x80";  // the open document's
        o.show();
        // Choosing the currency fills both rate boxes, so the rates of the row must be typed
        // afterwards or they would be overwritten.
        teil<QComboBox>(o, "WaehrungBox")->setCurrentText("CHF");
        teil<QLineEdit>(o, "UmrAltBox")->setText(c.alt);
        teil<QLineEdit>(o, "UmrNeuBox")->setText(c.neu);
        // The reply has to be waiting before the click, as the question is asked while OK is being
        // handled.
        d.answer(c.antwort);
        klick(o, "OkBtn");
        // OK closes the form as accepted in every row, even when the rates are refused; just the
        // change of currency is dropped.
        EXPECT_FALSE(o.isVisible());
        EXPECT_EQ(o.result(), QDialog::Accepted);
        EXPECT_EQ(o.WaehrungWechsel, c.wechsel);
        ASSERT_GE(d.shown().size(), 1u);
        EXPECT_EQ(d.shown()[0].text, TxtWaehrungWarnung);
        // A second box follows only on Yes with unusable rates. No ends the matter after the
        // warning.
        const bool fehler = c.antwort == mrYes && !c.wechsel;
        ASSERT_EQ(d.shown().size(), fehler ? 2u : 1u);
        if (fehler) {
            EXPECT_EQ(d.shown()[1].text, TxtWaehrungNichtNumerisch);
        }
        if (c.wechsel) {
            EXPECT_DOUBLE_EQ(o.KursAlt, c.kursAlt);
            EXPECT_DOUBLE_EQ(o.KursNeu, c.kursNeu);
            EXPECT_EQ(o.NeueWaehrung(), "CHF");
            // Showing again, then leaving by the close box: no change.
            o.show();
            EXPECT_FALSE(o.WaehrungWechsel);
            o.close();
            EXPECT_FALSE(o.WaehrungWechsel);
        }
    }
    // Same currency: no question, no change.
    ScriptedDialogs d;
    TOptionen o;
    o.Dokumentwaehrung = "\x80";  // the open document's
    o.show();
    klick(o, "OkBtn");
    EXPECT_TRUE(d.shown().empty());
    EXPECT_FALSE(o.WaehrungWechsel);
}

TEST_F(FormTest, PictureHeightIsValidatedBeforeAnythingIsWritten)
{
    // The field takes whole numbers only: 1.5 is refused like a text, and so are a negative number
    // and an empty field.
    for (const char* falsch : {"abc", "-5", "1.5", ""}) {
        SCOPED_TRACE(falsch);
        ScriptedDialogs d;
        TOptionen o;
        o.Dokumentwaehrung = "\x80";  // the open document's
        o.show();
        teil<QLineEdit>(o, "GrafikMaxHoehe")->setText(falsch);
        klick(o, "OkBtn");
        EXPECT_TRUE(o.isVisible());  // stays open on the wrong value
        // The height from before the click is kept, so a refused text does not reach the value in
        // use either.
        EXPECT_EQ(o.MaxBildhoehe, 700);
        ASSERT_EQ(d.shown().size(), 1u);
        EXPECT_EQ(d.shown()[0].type, MsgDlgType::Error);
        // The form turns to the tab that holds the wrong field, so the user sees what the message
        // is about.
        EXPECT_EQ(o.Seitenregister->currentWidget(), o.Grafik);
        EXPECT_TRUE(storeBytes().isEmpty());  // nothing written
        o.close();
    }
    TOptionen o;
    o.Dokumentwaehrung = "\x80";  // the open document's
    o.show();
    teil<QLineEdit>(o, "GrafikMaxHoehe")->setText("120");
    // The length limit also holds for text set in code: QLineEdit cuts 12345 down to 1234.
    teil<QLineEdit>(o, "GrafikMaxHoehe")->setText("12345");  // at most 4 characters
    EXPECT_EQ(teil<QLineEdit>(o, "GrafikMaxHoehe")->text(), "1234");
    teil<QLineEdit>(o, "GrafikMaxHoehe")->setText("120");
    klick(o, "OkBtn");
    EXPECT_FALSE(o.isVisible());
    // The same height in two units: the form and the stored setting hold 120, MaxBildhoehe holds
    // ten times as much.
    EXPECT_EQ(o.MaxBildhoehe, 1200);
    EXPECT_EQ(Einstellungsspeicher().zahl("Opt_MaxGrafikHoehe"), 120);
}

TEST_F(FormTest, OkTrimsProxyTextsButNotThePassword)
{
    TOptionen o;
    o.Dokumentwaehrung = "\x80";  // the open document's
    o.show();
    teil<QLineEdit>(o, "OnlineProxyServer")->setText("  proxy.example.org ");
    teil<QLineEdit>(o, "OnlineProxyPort")->setText(" 8080");
    teil<QLineEdit>(o, "OnlineProxyUser")->setText("anna  ");
    // Blanks can be part of a password, so cutting them would change it; around a server, port or
    // user name they are dropped.
    teil<QLineEdit>(o, "OnlineProxyPasswort")->setText("  pass word ");
    EXPECT_EQ(teil<QLineEdit>(o, "OnlineProxyPasswort")->echoMode(), QLineEdit::Password);
    klick(o, "OkBtn");
    EXPECT_EQ(o.Proxy().Server, "proxy.example.org");
    EXPECT_EQ(o.Proxy().Port, "8080");
    EXPECT_EQ(o.Proxy().Benutzer, "anna");
    EXPECT_EQ(o.Proxy().Passwort, "  pass word ");
    // A second form has none of the first one's edits in its boxes, so equal texts show that OK
    // really handed the values over.
    TOptionen b;
    b.Dokumentwaehrung = "\x80";  // the open document's
    b.EinstellungenLesen();
    EXPECT_EQ(b.OnlineProxyUser->text(), "anna");
    EXPECT_EQ(b.OnlineProxyPasswort->text(), "  pass word ");
}

TEST_F(FormTest, PrinterFontSize)
{
    // The text typed and the size it gives. The number at the start counts, so 12pt is 12;
    // anything below 3 or without a number becomes 3. There is no upper limit for typed sizes.
    const std::vector<std::pair<const char*, int>> faelle = {{"1", 3},   {"abc", 3},   {"", 3},       {"12pt", 12},
                                                             {"72", 72}, {"200", 200}, {"1000", 1000}};
    TOptionen o;
    o.Dokumentwaehrung = "\x80";  // the open document's
    o.show();
    auto* e = teil<QLineEdit>(o, "DruckerSchrift");
    for (auto [text, groesse] : faelle) {
        SCOPED_TRACE(text);
        e->setText(text);
        // Called directly because setText does not move the focus, so nothing would tell the form
        // that the field was left.
        o.DruckerSchriftExit();
        EXPECT_EQ(Programmeinstellungen.Druckschriftgroesse, groesse);
        EXPECT_EQ(e->text(), QString::number(groesse));
        EXPECT_EQ(o.DruckerSchriftUD->Position(), std::min(groesse, 72));  // the up-down stops at 72
    }
    // The up-down stops at its ends; the auto-save one wraps.
    e->setText("71");
    // The first step goes from 71 to 72, the second must change nothing.
    o.DruckerSchriftUD->stepUp();
    o.DruckerSchriftUD->stepUp();
    EXPECT_EQ(e->text(), "72");
    // The range is 3 to 100 minutes: one step up from 100 lands on 3, one step down from there
    // returns to 100.
    o.AutoSaveTime->setText("100");
    o.AutoSaveTimeUpdown->stepUp();
    EXPECT_EQ(o.AutoSaveTime->text(), "3");
    o.AutoSaveTimeUpdown->stepDown();
    EXPECT_EQ(o.AutoSaveTime->text(), "100");
    EXPECT_EQ(o.AutoSpeichernMinuten(), 100);
    o.close();
}

TEST_F(FormTest, ControlsSetInCodeRunTheirHandling)
{
    TOptionen o;
    o.Dokumentwaehrung = "\x80";  // the open document's
    o.show();
    auto* box = teil<QComboBox>(o, "DatumFormatBox");
    EXPECT_FALSE(box->isEnabled());
    // setChecked emits toggled only on a real change. The box must therefore start checked, which
    // the disabled pattern box above reflects, for the handling to run.
    teil<QCheckBox>(o, "DatumAusSystemsteuerung")->setChecked(false);
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(teil<QWidget>(o, "Dateiname")->isEnabled());
    teil<QCheckBox>(o, "DateiAutoLaden")->setChecked(true);
    EXPECT_TRUE(teil<QWidget>(o, "Dateiname")->isEnabled());
    EXPECT_TRUE(teil<QWidget>(o, "DateiNameWahl")->isEnabled());

    // Typing into the pattern box leaves it empty; a pick from the list stays.
    box->setFocus();
    // An editable combo box takes its typing in the inner line edit, so the keys are sent there.
    QTest::keyClicks(box->lineEdit(), "dd");
    EXPECT_EQ(box->currentText(), "");
    // findText gives -1 for a pattern the list lacks, which would leave the box without that text
    // and fail the next check.
    box->setCurrentIndex(box->findText("yyyy-mm-dd"));
    EXPECT_EQ(box->currentText(), "yyyy-mm-dd");
    EXPECT_EQ(o.Datumsmuster(), "yyyy-mm-dd");
    o.close();
}

TEST_F(FormTest, FileChoosersAddTheirExtension)
{
    // The button to press, the field it fills, the name picked in the dialog and the text expected
    // in the field.
    struct Fall {
        const char* knopf;
        const char* edit;
        const char* gewaehlt;
        const char* ergebnis;
    };
    // The extension is added only to a name without one: /data/alt.swv keeps its own although the
    // chooser's default is swd.
    const std::vector<Fall> faelle = {
        {"DateiNameWahl", "Dateiname", "/data/sammlung", "/data/sammlung.swd"},
        {"DateiNameWahl", "Dateiname", "/data/alt.swv", "/data/alt.swv"},
        {"HilfsdatenbankenWahl", "Hilfsdatenbanken", "/data/hilfs", "/data/hilfs.mbh"},
    };
    TOptionen o;
    o.Dokumentwaehrung = "\x80";  // the open document's
    o.show();
    // The button for Dateiname is off until this is checked, and a disabled button ignores the
    // click.
    o.DateiAutoLaden->setChecked(true);
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.gewaehlt);
        // The choice must be queued before the click, because the dialog is asked for while the
        // click is handled.
        dialogs.file({true, c.gewaehlt, 0});
        klick(o, c.knopf);
        EXPECT_EQ(teil<QLineEdit>(o, c.edit)->text(), c.ergebnis);
    }
    o.Hilfsdatenbanken->setText("vorher.mbh");
    dialogs.fileCancelled();
    klick(o, "HilfsdatenbankenWahl");
    EXPECT_EQ(o.Hilfsdatenbanken->text(), "vorher.mbh");
    // Three picks and one cancelled dialog. The cancelled one is recorded too, and its request
    // shows that the field's present text is proposed as the file name.
    ASSERT_EQ(dialogs.fileRequests().size(), 4u);
    EXPECT_EQ(dialogs.fileRequests()[0].filter, "Schienwerk 98 (*.swd)");
    EXPECT_EQ(dialogs.fileRequests()[3].fileName, "vorher.mbh");
    o.close();
}

TEST_F(FormTest, CancelReadsTheStoredSettingsBack)
{
    TOptionen o;
    o.Dokumentwaehrung = "\x80";  // the open document's
    o.EinstellungenLesen();
    // Reading and writing once puts a full set into the store, so Cancel has something to read
    // back.
    o.EinstellungenSchreiben();
    o.show();
    teil<QCheckBox>(o, "AutoSave")->setChecked(true);
    teil<QComboBox>(o, "Sammlerkatalog")->setEditText("Ebel");
    // A value without a control being edited must return as well: 100 goes back to 700.
    o.MaxBildhoehe = 100;
    klick(o, "CancelBtn");
    EXPECT_FALSE(o.isVisible());
    EXPECT_EQ(o.result(), QDialog::Rejected);
    EXPECT_FALSE(o.AutoSave->isChecked());
    EXPECT_EQ(o.Sammlerkatalog->currentText(), "");
    EXPECT_EQ(o.MaxBildhoehe, 700);
    EXPECT_FALSE(o.WaehrungWechsel);

    // The close box keeps the edits for the run.
    o.show();
    o.AutoSave->setChecked(true);
    o.move(120, 80);
    o.close();
    EXPECT_TRUE(o.AutoSpeichernEin());
    // Compared with the position the window really has, not with 120 and 80, since a window system
    // may place it elsewhere.
    EXPECT_EQ(o.Fensterpositionen.WdLinksOptionen, o.pos().x());
    EXPECT_EQ(o.Fensterpositionen.WdObenOptionen, o.pos().y());
}

// The rest of the program sees the settings only as values: edits reach them
// on OK and through the close box, Cancel gives the stored ones back.
TEST_F(FormTest, ClosingHandsTheShownSettingsToTheProgram)
{
    TOptionen o;
    o.Dokumentwaehrung = "\x80";  // the open document's
    // Stores the starting values first; Cancel below returns to these.
    o.EinstellungenLesen();
    o.EinstellungenSchreiben();
    EXPECT_FALSE(Programmeinstellungen.AutoSpeichern);
    EXPECT_EQ(Programmeinstellungen.Sammlerkatalog.view(), "");

    o.show();
    teil<QCheckBox>(o, "AutoSave")->setChecked(true);
    teil<QComboBox>(o, "Sammlerkatalog")->setEditText("Ebel");
    QTest::mouseClick(teil<QRadioButton>(o, "GraphikKopierenNie"), Qt::LeftButton);
    EXPECT_FALSE(Programmeinstellungen.AutoSpeichern);  // not while the form is open
    klick(o, "CancelBtn");
    EXPECT_FALSE(Programmeinstellungen.AutoSpeichern);
    // The copy mode was changed by a click as well, so Cancel must undo radio buttons and not just
    // check boxes and texts.
    EXPECT_EQ(Programmeinstellungen.Bilder, Einstellungswerte::Bildkopieren::Nachfragen);

    o.show();
    // The same edits once more, because Cancel has put the controls back to the stored values.
    teil<QCheckBox>(o, "AutoSave")->setChecked(true);
    teil<QComboBox>(o, "Sammlerkatalog")->setEditText("Ebel");
    QTest::mouseClick(teil<QRadioButton>(o, "GraphikKopierenNie"), Qt::LeftButton);
    klick(o, "OkBtn");
    EXPECT_TRUE(Programmeinstellungen.AutoSpeichern);
    EXPECT_EQ(Programmeinstellungen.Sammlerkatalog.view(), "Ebel");
    EXPECT_EQ(Programmeinstellungen.Bilder, Einstellungswerte::Bildkopieren::Nie);

    o.show();
    teil<QCheckBox>(o, "AnfrageProgrammEnde")->setChecked(true);
    // Closing without OK still hands the edit over, unlike Cancel.
    o.close();
    EXPECT_TRUE(Programmeinstellungen.RueckfrageBeiEnde);
}

// The settings command shows the values, OK takes them back: a setting the
// form leaves out or mixes up changes here. Every control starts away from
// the value it is to show.
TEST_F(FormTest, OkGivesBackTheValuesTheFormWasOpenedWith)
{
    // Both files must be in place before EinstellungenLaden runs. They supply one set of values
    // that differs from the presets, so a control that merely shows its preset does not pass.
    const QString daten = SourceDir() + "/tests/settings/data/";
    ASSERT_TRUE(QFile::copy(daten + "vorher.ini", dir.filePath("settings.ini")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("keys")));
    ASSERT_TRUE(QFile::copy(daten + "proxy.key", Schluesseldatei()));
    // QFile::copy takes the permissions of its source along, so they are narrowed to the owner
    // here.
    QFile(Schluesseldatei()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Einstellungswerte geaendert;
    // The presets come first, so that a setting the file does not mention still has a defined
    // value.
    EinstellungsvorgabenSetzen(geaendert);
    ASSERT_TRUE(EinstellungenLaden(geaendert));
    Einstellungswerte vorgaben;
    EinstellungsvorgabenSetzen(vorgaben);

    for (const Einstellungswerte* w : {&geaendert, &vorgaben}) {
        Programmeinstellungen = *w;
        // Must follow the assignment, which has just overwritten the flag with that of the copied
        // set.
        Programmeinstellungen.Geladen = true;
        // Taken before the form exists, so a change made by opening it would be noticed as well.
        const QStringList vorher = Wertezeilen(Programmeinstellungen);
        TOptionen o;
        o.Dokumentwaehrung = "\x80";  // the open document's
        std::vector<QRadioButton*> aus;
        // Collected first and checked afterwards, since checking one button unchecks its
        // neighbour. With two buttons and the second one on, a single pass would check the first,
        // then find the second off and check it again, ending where it began.
        for (auto* r : o.findChildren<QRadioButton*>())
            if (!r->isChecked())
                aus.push_back(r);
        for (auto* r : aus)
            r->setChecked(true);
        for (auto* c : o.findChildren<QCheckBox*>())
            c->setChecked(!c->isChecked());
        // 77 also passes as a number, so the same text serves the numeric fields and the plain
        // ones.
        for (auto* e : {o.AutoSaveTime, o.GrafikMaxHoehe, o.Dateiname, o.Hilfsdatenbanken, o.DruckerSchrift,
                        o.OnlineProxyServer, o.OnlineProxyPort, o.OnlineProxyUser, o.OnlineProxyPasswort})
            e->setText("77");
        for (auto* c :
             {o.Standardhersteller, o.Standardbahngesellschaft, o.StandardEpoche, o.Sammlerkatalog, o.DatumFormatBox})
            c->setEditText("zz");
        // Has to come after the controls were changed. One that WerteZeigen leaves out keeps its
        // wrong state, and OK then carries that into the values compared below.
        o.WerteZeigen();
        o.show();
        klick(o, "OkBtn");
        ASSERT_FALSE(o.isVisible());
        ZeilenGleich(Wertezeilen(Programmeinstellungen), vorher);
    }
}

TEST_F(FormTest, HelpOpensContext30000)
{
    int kontext = 0;
    // Hilfeaufruf outlives this test while the function refers to a local variable, so it is reset
    // at the end.
    Hilfeaufruf = [&](int k) { kontext = k; };
    TOptionen o;
    o.Dokumentwaehrung = "\x80";  // the open document's
    o.show();
    klick(o, "HelpBtn");
    EXPECT_EQ(kontext, 30000);

    // The caption's help button, then a click on a control: its own context.
    struct Fall {
        const char* name;
        int kontext;
    };
    // Label1 expects 30000, the same context as the form itself; the other controls expect their
    // own numbers.
    for (const Fall& c : {Fall{"AutoSave", 30102}, Fall{"WaehrungBox", 30602}, Fall{"GraphikAnzFrei", 30336},
                          Fall{"DruckerSchrift", 30431}, Fall{"Label1", 30000}}) {
        SCOPED_TRACE(c.name);
        QWidget* w = teil<QWidget>(o, c.name);
        // Walks from the control up through its parents and brings the tab page that contains it
        // to the front. indexOf gives -1 for any widget that is not a page, so a control outside
        // the tabs changes nothing.
        for (QWidget* p = w; p; p = p->parentWidget())
            if (o.Seitenregister->indexOf(p) >= 0)
                o.Seitenregister->setCurrentWidget(p);
        // Cleared for every row, so a missing call shows as 0 and not as the context of the row
        // before.
        kontext = 0;
        // The event carries the same point twice, once relative to the control and once on the
        // screen.
        QHelpEvent e(QEvent::WhatsThis, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &e);
        EXPECT_EQ(kontext, c.kontext);
    }
    Hilfeaufruf = nullptr;
    o.close();
}

// Each tab drawn; RAZU_SCREENSHOT_DIR keeps the pictures for a look.
TEST_F(FormTest, EveryTabDraws)
{
    TOptionen o;
    o.Dokumentwaehrung = "\x80";  // the open document's
    o.show();
    // Empty when the variable is not set, and then no picture is written.
    const QString ziel = qEnvironmentVariable("RAZU_SCREENSHOT_DIR");
    for (int i = 0; i < o.Seitenregister->count(); ++i) {
        o.Seitenregister->setCurrentIndex(i);
        // grab renders the form into a pixmap, so this needs no picture of the actual screen. It
        // follows the tab change because it draws the page in front.
        const QImage bild = o.grab().toImage();
        ASSERT_FALSE(bild.isNull());
        EXPECT_GE(bild.width(), 300);
        if (!ziel.isEmpty())
            bild.save(QStringLiteral("%1/optionen-%2.png").arg(ziel).arg(i));
    }
    o.close();
}
