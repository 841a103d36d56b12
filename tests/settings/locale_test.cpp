// Translation of forms from the language file.
#include "settings/ui/locale.h"
#include "settings/ui/optionen.h"
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "platform/paths.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A small form with one component of each kind the translation knows.
struct Formular {
    // Held by value; the widgets below end up as its children through the layout and the tab
    // widget, so they are deleted with it and need no delete of their own.
    QDialog form;
    QTabWidget* tabs;
    QWidget* seite;
    QPushButton* knopf;
    QCheckBox* box;
    QRadioButton* radio;
    QLabel* label;
    QLineEdit* edit;
    QGroupBox* gruppe;
    QComboBox* combo;
    QToolButton* werkzeug;

    Formular()
    {
        // The object name picks the section of the language file and is also the key for the
        // window title.
        form.setObjectName("DefKat");
        form.setWindowTitle("Kategorie");
        auto* l = new QVBoxLayout(&form);
        tabs = new QTabWidget(&form);
        // Has no parent until addTab takes it over. Its object name, not the tab's text, is the
        // key for the tab.
        seite = new QWidget;
        seite->setObjectName("Seite1");
        tabs->addTab(seite, "Seite");
        l->addWidget(tabs);
        // Sets the name used as key in the language file, adds the widget to the layout and
        // returns it with its own type, so the result fits the member.
        auto add = [&](auto* w, const char* name) {
            w->setObjectName(name);
            l->addWidget(w);
            return w;
        };
        knopf = add(new QPushButton("Knopf"), "KatAuf");
        box = add(new QCheckBox("Kasten"), "Kasten");
        radio = add(new QRadioButton("Radio"), "Radio");
        label = add(new QLabel("Beschriftung"), "Beschriftung");
        edit = add(new QLineEdit("Inhalt"), "Zusatz1B");
        gruppe = add(new QGroupBox("Gruppe"), "Gruppe");
        combo = add(new QComboBox, "Auswahl");
        // An editable box has a text that could be overwritten; the translation must leave it
        // alone.
        combo->setEditable(true);
        combo->addItem("Eintrag");
        werkzeug = add(new QToolButton, "Werkzeug");
        werkzeug->setText("W");
    }
};

class LocaleTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Writes to the same name on each call, so a test has one language file at a time. It is also
    // the name looked for in the program folder, which the tests without a LocaleFile rely on.
    QString schreibe(const QByteArray& inhalt)
    {
        const QString p = dir.filePath("english.lng");
        EXPECT_TRUE(WriteFileBytes(p, inhalt));
        return p;
    }
};
}

TEST_F(LocaleTest, TranslatesEachKindAndKeepsWhatTheFileLacks)
{
    TLocale l;
    // Holds the awkward cases together: a line before any section, blanks around keys and values,
    // a key repeated in other case, an empty value, a line without an equals sign and a commented
    // one. None of them may disturb the entries around it.
    l.LocaleFile = schreibe("; comment\r\n"
                            "ignored=before any section\r\n"
                            "[defkat]\r\n"
                            "  DefKat = Category  \r\n"
                            "   KatAuf   =   Open up   \r\n"
                            "KATAUF=second occurrence loses\r\n"
                            "KatAuf_HINTENTRY=Opens it\r\n"
                            "Kasten=\r\n"
                            "Kasten_HINTENTRY=Box hint\r\n"
                            "Radio=Radio EN\r\n"
                            "Beschriftung=<b>bold</b> \x80 5\r\n"
                            "Zusatz1B=Content EN\r\n"
                            "Gruppe=Group EN\r\n"
                            "Auswahl=Never\r\n"
                            "Seite1=Page EN\r\n"
                            "Werkzeug=Tool EN\r\n"
                            "no equals sign\r\n"
                            ";Radio=commented out\r\n");
    Formular f;
    l.SprachdateiLaden();
    // The name is given as the file spells it, yet the form named DefKat finds it, as case does
    // not count.
    EXPECT_EQ(l.LocaleSections(), QStringList{"defkat"});
    l.FormularUebersetzen(&f.form);

    EXPECT_EQ(f.form.windowTitle(), "Category");
    EXPECT_EQ(f.knopf->text(), "Open up");
    EXPECT_EQ(f.knopf->toolTip(), "Opens it");
    EXPECT_EQ(f.box->text(), "Kasten");  // empty value keeps the design text
    // Text and hint are looked up separately, so an empty text does not keep the hint from being
    // set.
    EXPECT_EQ(f.box->toolTip(), "Box hint");
    EXPECT_EQ(f.radio->text(), "Radio EN");
    // Bytes are Windows-1252; labels stay plain text.
    EXPECT_EQ(f.label->text(), QString::fromUtf8("<b>bold</b> € 5"));
    // With plain text the tags are shown as they stand; the label's automatic detection would take
    // them for markup.
    EXPECT_EQ(f.label->textFormat(), Qt::PlainText);
    EXPECT_EQ(f.edit->text(), "Content EN");
    EXPECT_EQ(f.gruppe->title(), "Group EN");
    // The file has a key for this box, but its text is data and stays.
    EXPECT_EQ(f.combo->currentText(), "Eintrag");
    EXPECT_EQ(f.tabs->tabText(0), "Page EN");
    EXPECT_EQ(f.werkzeug->text(), "Tool EN");

    EXPECT_EQ(l.Wert("katauf", "x"), "Open up");
    EXPECT_EQ(l.Wert("Fehlt", "Standard"), "Standard");
    // An empty value counts like a missing key here: both give the default passed in.
    EXPECT_EQ(l.Wert("Kasten", "Standard"), "Standard");
}

TEST_F(LocaleTest, FailuresRaiseTheirMessages)
{
    Formular f;
    // tun runs on a new TLocale and has to throw; beginn is how the message must start.
    struct Fall {
        const char* name;
        std::function<void(TLocale&)> tun;
        const char* beginn;
    };
    // A valid file whose only section belongs to something else, so the last row loads it and
    // fails at the translation, not before.
    const QString vorhanden = schreibe("[Anderes]\nx=y\n");
    const std::vector<Fall> faelle = {
        {"no file stated",
         [](TLocale& l) {
             // A path of blanks counts as none, which gives a different message from a file that
             // is not found.
             l.LocaleFile = "  ";
             l.SprachdateiLaden();
         },
         "No language file stated."},
        {"file missing",
         [&](TLocale& l) {
             l.LocaleFile = dir.filePath("nope.lng");
             l.SprachdateiLaden();
         },
         "Language file not found."},
        {"translate before loading", [&](TLocale& l) { l.FormularUebersetzen(&f.form); },
         "Error: Please load language file first"},
        {"no section",
         [&](TLocale& l) {
             l.LocaleFile = vorhanden;
             l.SprachdateiLaden();
             l.FormularUebersetzen(&f.form);
         },
         "Error: Formular not localized"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        TLocale l;
        // Caught by hand because the message is checked too. Without an exception the line after
        // the call reports it, as the catch block would simply be passed over.
        try {
            c.tun(l);
            ADD_FAILURE() << "no exception";
        } catch (const ELocaleException& e) {
            EXPECT_TRUE(e.message().startsWith(c.beginn)) << e.what();
        }
    }
    // The form was handed to two of the failing steps and must not have been changed by either.
    EXPECT_EQ(f.knopf->text(), "Knopf");
}

TEST(FehlendeUebersetzungen, NamesEveryTextComponentWithoutAKey)
{
    Formular f;
    const IniFile ini = IniFile::parse("[DefKat]\nKatAuf=x\nKasten=\nGruppe=y\n");
    // An empty value still counts as present; edits and combo boxes hold data.
    QStringList fehlend = FehlendeUebersetzungen(&f.form, ini, {"Werkzeug"});
    // Sorted, so the check does not depend on the order in which the components are visited.
    fehlend.sort();
    // DefKat stands for the window title: the section of that name exists, but the key within it
    // does not. Seite1 stands for the tab.
    EXPECT_EQ(fehlend.join(","), "Beschriftung,DefKat,Radio,Seite1");
}

TEST_F(LocaleTest, TranslationStepIgnoresAMissingFileAndTranslatesFromTheProgramFolder)
{
    SetProgramFolder(dir.path());
    // With Programmverzeichnis empty, the language file is found through the program folder set
    // above.
    Programmverzeichnis.clear();
    {
        Formular f;
        // A missing file is reported by the return value and not by an exception, and the form
        // keeps its design texts.
        EXPECT_FALSE(FormularLokalisieren(&f.form));
        EXPECT_EQ(f.knopf->text(), "Knopf");
    }
    schreibe("[DefKat]\nKatAuf=Open\n");
    Formular f;
    EXPECT_TRUE(FormularLokalisieren(&f.form));
    EXPECT_EQ(f.knopf->text(), "Open");
    // The folder is a setting of the whole process and would otherwise point later tests to a
    // directory that is gone.
    SetProgramFolder({});
}

// A real box takes its title from the language file; a key the file lacks,
// or no file at all, keeps the English title.
TEST_F(LocaleTest, BoxTitlesFromTheLanguageFile)
{
    // Opens a box of the given kind and returns the title it had. MessageDlg does not return until
    // the box is closed, so the timer is started first and fires inside the box's own event loop,
    // reads the title and presses OK. The references stay valid because all this ends before the
    // function does.
    const auto titel = [](MsgDlgType art) {
        QString gesehen;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                gesehen = box->windowTitle();
                box->button(QMessageBox::Ok)->click();
            }
        });
        MessageDlg(QStringLiteral("Text"), art, mbOK);
        return gesehen;
    };
    Programmverzeichnis = dir.path() + QLatin1Char('/');
    schreibe("[MessageDlg]\nWarning=Achtung\nError=Fehler\nConfirm=Frage\n");
    BoxtitelLokalisieren();
    EXPECT_EQ(titel(MsgDlgType::Warning), "Achtung");
    EXPECT_EQ(titel(MsgDlgType::Error), "Fehler");
    EXPECT_EQ(titel(MsgDlgType::Confirmation), "Frage");
    // The file has no key for this kind, so the English title remains beside the three translated
    // ones.
    EXPECT_EQ(titel(MsgDlgType::Information), "Information");
    QFile::remove(dir.filePath("english.lng"));
    // Called again with the file gone: the titles set by the first call must not linger, so
    // Warning comes back.
    BoxtitelLokalisieren();
    EXPECT_EQ(titel(MsgDlgType::Warning), "Warning");
    // Cleared because the variable is shared with other tests, which expect to start without a
    // folder.
    Programmverzeichnis.clear();
}

// Every component of the settings form that shows a text has an English
// entry, so a new control without one is caught here.
TEST(EnglishLng, CoversTheSettingsForm)
{
    const auto ini = IniFile::load(SourceDir() + "/resources/english.lng");
    ASSERT_TRUE(ini.has_value());
    const IniFile::Section* s = ini->section("Optionen");
    ASSERT_NE(s, nullptr);
    TOptionen form;
    // Set by the program while the form is open, never translated.
    const QStringList fehlend = FehlendeUebersetzungen(&form, *ini, {"UmrAltWaehrung", "UmrNeuWaehrung"});
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(", ").toStdString();
    // And every key names a component of the form (catches typos).
    QStringList unbekannt;
    for (const IniFile::Entry& e : s->entries) {
        QString key = e.key.toQString();
        // A hint's key is the component's name with this ending, so without it both kinds of key
        // can be checked the same way.
        key.remove("_HINTENTRY");
        // findChild searches below the form only, so the form's own name, the key for its title,
        // is compared separately.
        if (key != form.objectName() && !form.findChild<QObject*>(key))
            unbekannt << key;
    }
    EXPECT_TRUE(unbekannt.isEmpty()) << unbekannt.join(", ").toStdString();
}
