// The maintenance window of the lookup lists: working copies, add, change,
// delete, backups and the old ini import, driven through its real widgets.
#include "subsidiary/hilfsdbdatei.h"
#include "subsidiary/ui/hilfsdbpflege.h"
#include "subsidiary/ui/adressformular.h"
#include "subsidiary/ui/hilfsdbformular.h"
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "settings/ui/locale.h"
#include "support/formansicht.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Scripted one-record editors: each call takes the next answer (OK with the
// texts, or Cancel); no answer left cancels.
struct Antwort {
    // A default-made answer is a Cancel. abbruch() queues one like this, and naechste() returns
    // one once the queue is empty.
    bool ok = false;
    QString name, kurz;  // name or display name, short name
};
// Replaces the two shared editor hooks for as long as it lives. The hooks capture this, so the
// object must stay where it was made and outlive the clicks that open an editor. The tests declare
// it before the form, so the form is destroyed first.
struct Editorskript {
    std::deque<Antwort> antworten;
    // As a member initialiser this runs before the constructor body, so it copies the earlier
    // editors before they are replaced.
    Pflegeeditoren vorher = PflegeeditorenStandard();
    int aufrufe = 0;
    QStringList gezeigt;  // the record each editor was opened with
    Editorskript()
    {
        // Stands in for the address editor: it writes the scripted texts into the record it was
        // given and returns whether that counts as OK. On Cancel the record keeps its values.
        PflegeeditorenStandard().adresse = [this](QWidget*, TAddress& a, bool) {
            // Noted before the answer is applied, so the list holds the name the editor was opened
            // with, not the new one. A cancelled call is noted too.
            gezeigt << a.Anzeigename.toQString();
            const Antwort antwort = naechste();
            if (antwort.ok) {
                a.Anzeigename = AnsiString::fromQString(antwort.name);
                a.Kuerzel = AnsiString::fromQString(antwort.kurz);
            }
            return antwort.ok;
        };
        // The same for entries of the value lists, which carry Name where an address carries
        // Anzeigename. Both hooks draw on one queue, so answers must be queued in the order of the
        // clicks, whichever list is shown.
        PflegeeditorenStandard().eintrag = [this](QWidget*, THilfsDB& e, bool, std::uint8_t) {
            gezeigt << e.Name.toQString();
            const Antwort antwort = naechste();
            if (antwort.ok) {
                e.Name = AnsiString::fromQString(antwort.name);
                e.Kuerzel = AnsiString::fromQString(antwort.kurz);
            }
            return antwort.ok;
        };
    }
    // Puts the saved editors back, so a later test does not call into a destroyed script.
    ~Editorskript() { PflegeeditorenStandard() = vorher; }
    // Counts the call even when no answer is left; an unplanned editor call then acts as Cancel
    // and changes nothing.
    Antwort naechste()
    {
        ++aufrufe;
        if (antworten.empty())
            return {};
        // Copied rather than referenced, because pop_front() destroys the element that front()
        // refers to.
        const Antwort a = antworten.front();
        antworten.pop_front();
        return a;
    }
    // Left out, kurz is empty, and the hooks write that empty text over the record's Kuerzel as
    // well.
    void ok(const QString& name, const QString& kurz = {}) { antworten.push_back({true, name, kurz}); }
    void abbruch() { antworten.push_back({}); }
};

// Gives address list 0 and the value list liEpochen the same five names. The standard lists are
// made first, because Liste(0) and Liste(liEpochen) are filled straight afterwards.
void Fuellen(TAddressLists& a, THilfsDBLists& w)
{
    StandardAdresslisten(a);
    StandardWertelisten(w);
    for (const char* n : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}) {
        auto ad = std::make_unique<TAddress>();
        ad->Anzeigename = n;
        // The short name is the first two letters in lower case: "Gamma" gives "ga". The value
        // entries below get an empty second text instead.
        ad->Kuerzel = AnsiString(n).left(2).toLowerAscii();
        a.Liste(0).Hinzufuegen(std::move(ad));
        w.Liste(liEpochen).Hinzufuegen(std::make_unique<THilfsDB>(AnsiString(n), AnsiString()));
    }
    // Gamma was added ahead of Delta and Epsilon, so sorting changes the order to Alpha, Beta,
    // Delta, Epsilon, Gamma. The row numbers in the tests count on this order: row 3 is Epsilon.
    a.Liste(0).Sortieren();
    w.Liste(liEpochen).Sortieren();
}

QStringList Zeilen(const QListWidget* box)
{
    QStringList z;
    for (int i = 0; i < box->count(); ++i)
        z << box->item(i)->text();
    return z;
}

// Picks a list as a user would. Qt emits activated for a user's choice but not for
// setCurrentIndex(), so the signal is sent by hand after the index is set.
void Waehlen(THilfsDBPflegeformular& f, int position)
{
    f.Auswahlbox->setCurrentIndex(position);
    emit f.Auswahlbox->activated(position);
}

}  // namespace

TEST(Pflege, ChooserHoldsEveryListAndMapsPositions)
{
    TAddressLists a;
    THilfsDBLists w;
    THilfsDBPflegeformular f;
    f.ListenUebernehmen(a, w);  // empty sets get the standard lists
    // With 76 positions the last is 75. Positions 0 and 1 are the two address lists, and the value
    // lists follow from position 2, which is why Epochs stands there.
    ASSERT_EQ(f.Auswahlbox->count(), 76);
    EXPECT_EQ(f.Auswahlbox->itemText(0), "Manufacturers");
    EXPECT_EQ(f.Auswahlbox->itemText(1), "Dealers");
    EXPECT_EQ(f.Auswahlbox->itemText(2), "Epochs");
    EXPECT_EQ(f.Auswahlbox->itemText(75), "Couplings Other gauges");
    EXPECT_EQ(f.AnzahlAdresslisten, 2);
    EXPECT_EQ(a.Anzahl(), 0);  // the caller's sets stay as they were until handed back
}

// One long session in which each step starts from the rows the step before left behind, so moving
// or removing a step shifts the expected rows and counts after it.
TEST(Pflege, AddChangeDeleteSelectTheRightLine)
{
    TAddressLists a;
    THilfsDBLists w;
    Fuellen(a, w);
    Editorskript skript;
    ScriptedDialogs boxen;
    THilfsDBPflegeformular f;
    f.ListenUebernehmen(a, w);
    EXPECT_EQ(f.Datenbox->currentRow(), 0);  // manufacturers, first line selected

    // a new manufacturer sorts in and is selected
    skript.ok("Charlie", "ch");
    // The click runs the editor hook before it returns, so the answer must already be queued.
    // Charlie sorts between Beta and Delta, which makes it row 2.
    QTest::mouseClick(f.ButtonNeu, Qt::LeftButton);
    EXPECT_EQ(Zeilen(f.Datenbox), (QStringList{"Alpha", "Beta", "Charlie", "Delta", "Epsilon", "Gamma"}));
    EXPECT_EQ(f.Datenbox->currentRow(), 2);

    // cancelled new entry: nothing changes, no message
    skript.abbruch();
    QTest::mouseClick(f.ButtonNeu, Qt::LeftButton);
    EXPECT_EQ(f.Datenbox->count(), 6);
    EXPECT_TRUE(boxen.shown().empty());

    // a renamed entry is selected at its new place
    f.Datenbox->setCurrentRow(0);
    skript.ok("Zulu", "zu");
    // Row 0 is Alpha. Renamed to Zulu it sorts behind the other five, so the selection has to
    // follow it from row 0 to row 5.
    QTest::mouseClick(f.ButtonAendern, Qt::LeftButton);
    EXPECT_EQ(Zeilen(f.Datenbox), (QStringList{"Beta", "Charlie", "Delta", "Epsilon", "Gamma", "Zulu"}));
    EXPECT_EQ(f.Datenbox->currentRow(), 5);

    // delete index 3 selects index 2; the first selects nothing
    f.Datenbox->setCurrentRow(3);
    // Answers the question the delete click asks. Row 3 is Epsilon at this point.
    boxen.answer(mrYes);
    QTest::mouseClick(f.ButtonLoeschen, Qt::LeftButton);
    EXPECT_EQ(Zeilen(f.Datenbox), (QStringList{"Beta", "Charlie", "Delta", "Gamma", "Zulu"}));
    EXPECT_EQ(f.Datenbox->currentRow(), 2);
    f.Datenbox->setCurrentRow(0);
    // With No, Beta stays in row 0 and the count stays at 5; the next delete click acts on that
    // same row.
    boxen.answer(mrNo);
    QTest::mouseClick(f.ButtonLoeschen, Qt::LeftButton);
    EXPECT_EQ(f.Datenbox->count(), 5);
    // trigger() flips the check mark, which is set in a new window, so this turns the question
    // off. The next delete therefore needs no queued answer.
    f.MenuEinstellungenSicherungvorloeschen->trigger();  // no question any more
    QTest::mouseClick(f.ButtonLoeschen, Qt::LeftButton);
    EXPECT_EQ(Zeilen(f.Datenbox).first(), "Charlie");
    // Checks the selected items rather than currentRow(), because in Qt a row can be current
    // without being selected.
    EXPECT_EQ(f.Datenbox->selectedItems().size(), 0);
    // The two boxes are the questions answered Yes and No. The cancelled entry and the delete
    // after the switch showed none.
    EXPECT_EQ(boxen.shown().size(), 2u);

    // change and delete without a selection say so and change nothing
    boxen.answer(mrOk);
    boxen.answer(mrOk);
    QTest::mouseClick(f.ButtonAendern, Qt::LeftButton);
    QTest::mouseClick(f.ButtonLoeschen, Qt::LeftButton);
    // Stops the test if a message is absent, since the next lines read boxes 2 and 3 by index.
    ASSERT_EQ(boxen.shown().size(), 4u);
    EXPECT_EQ(boxen.shown()[2].text, "No item selected!");
    EXPECT_EQ(boxen.shown()[3].text, "No item selected!");
    EXPECT_EQ(f.Datenbox->count(), 4);

    // a value list: picking it shows its entries with no line selected
    Waehlen(f, 2);
    EXPECT_EQ(Zeilen(f.Datenbox), (QStringList{"Alpha", "Beta", "Delta", "Epsilon", "Gamma"}));
    EXPECT_EQ(f.Datenbox->selectedItems().size(), 0);
    skript.ok("Epoch III");
    // A value list is showing, so this goes through the eintrag hook, not the address one.
    QTest::mouseClick(f.ButtonNeu, Qt::LeftButton);
    EXPECT_EQ(f.Datenbox->currentItem()->text(), "Epoch III");

    // the caller's lists are untouched until handed back
    EXPECT_EQ(a.Liste(0).Anzahl(), 5);
    EXPECT_EQ(w.Liste(liEpochen).Anzahl(), 5);
    // Copies the session's result out. Manufacturers: 5, plus Charlie, minus Epsilon and Beta,
    // gives 4, as renaming does not change the count. Epochs: 5 plus Epoch III gives 6.
    f.ListenZurueckgeben(a, w);
    EXPECT_EQ(a.Liste(0).Anzahl(), 4);
    EXPECT_EQ(w.Liste(liEpochen).Anzahl(), 6);
}

// Runs the same edits twice through the modal call and closes with Cancel, then with OK, so that
// the closing button alone decides what the caller's list holds.
TEST(Pflege, CancelKeepsTheDocumentsListsAndOkHandsThemBack)
{
    for (const bool ok : {false, true}) {
        TAddressLists a;
        THilfsDBLists w;
        Fuellen(a, w);
        Editorskript skript;
        ScriptedDialogs boxen;
        skript.ok("Neu");
        // HilfsDBPflegen() returns only when its window closes, so the clicks are queued
        // beforehand and run from the window's own event loop. The captured references stay valid
        // because the enclosing scope is still waiting in that call.
        QTimer::singleShot(0, [&] {
            auto* pflege = OffenesFenster<THilfsDBPflegeformular>("HilfsDBPflegeformular");
            ASSERT_NE(pflege, nullptr);
            THilfsDBPflegeformular& f = *pflege;
            QTest::mouseClick(f.ButtonNeu, Qt::LeftButton);
            // Neu sorts behind Gamma, so row 0 is still Alpha, and that is the entry deleted. With
            // OK the list ends as Beta, Delta, Epsilon, Gamma, Neu.
            f.Datenbox->setCurrentRow(0);
            boxen.answer(mrYes);
            QTest::mouseClick(f.ButtonLoeschen, Qt::LeftButton);
            QTest::mouseClick(ok ? f.ButtonOK : f.ButtonAbbruch, Qt::LeftButton);
        });
        EXPECT_EQ(HilfsDBPflegen(nullptr, a, w), ok);
        // Neither way of closing may leave a window of this name open.
        EXPECT_EQ(OffenesFenster<THilfsDBPflegeformular>("HilfsDBPflegeformular"), nullptr);
        QStringList namen;
        for (int i = 0; i < a.Liste(0).Anzahl(); ++i)
            namen << a.Liste(0).Eintrag(i).Anzeigename.toQString();
        EXPECT_EQ(namen,
                  ok ? QStringList({"Beta", "Delta", "Epsilon", "Gamma", "Neu"})
                     : QStringList({"Alpha", "Beta", "Delta", "Epsilon", "Gamma"}));
    }
}

TEST(Pflege, BackupSaveAndLoadAndOldIniImportWorkOnTheCopies)
{
    QTemporaryDir dir;
    TAddressLists a;
    THilfsDBLists w;
    Fuellen(a, w);
    ScriptedDialogs boxen;
    THilfsDBPflegeformular f;
    f.ListenUebernehmen(a, w);

    const QString sicherung = dir.filePath("sicher.mbh");
    // The file dialog's result is queued before the menu item is triggered, as with the editor
    // answers.
    boxen.file(FileDialogResult{true, sicherung, 0, false});
    f.MenuDateiSicherungSpeichern->trigger();
    ASSERT_TRUE(QFile::exists(sicherung));

    // delete everything from the copy, then load the backup back
    f.MenuEinstellungenSicherungvorloeschen->setChecked(false);
    // The row is set again on every pass, because deleting the first row leaves nothing selected
    // and Delete would then show a message instead of removing an entry.
    while (f.Datenbox->count() > 0) {
        f.Datenbox->setCurrentRow(0);
        QTest::mouseClick(f.ButtonLoeschen, Qt::LeftButton);
    }
    boxen.file(FileDialogResult{true, sicherung, 0, false});
    f.MenuDateiSicherungLaden->trigger();
    EXPECT_EQ(Zeilen(f.Datenbox), (QStringList{"Alpha", "Beta", "Delta", "Epsilon", "Gamma"}));
    EXPECT_EQ(f.Datenbox->currentRow(), 1);

    // the old ini file adds its entries
    const QString ini = dir.filePath("db.swb");
    // The section matches the manufacturers list, which is still the one chosen, so the imported
    // entry can be read from the visible rows.
    WriteFileBytes(ini, "[Hersteller]\r\nzz=Zeta Modellbau\r\n");
    boxen.file(FileDialogResult{true, ini, 0, false});
    for (int i = 0; i < 4; ++i)
        boxen.answer(mrOk);
    f.AlteHilfsdatenbankenbernehmen1->trigger();
    EXPECT_TRUE(Zeilen(f.Datenbox).contains("Zeta Modellbau")) << Zeilen(f.Datenbox).join(",").toStdString();

    // a backup that cannot be read says so and leaves the copies as they were
    const QString kaputt = dir.filePath("kaputt.mbh");
    WriteFileBytes(kaputt, "HDB");
    // Taken after the import, so the comparison below covers the imported entry as well as the
    // five from the backup.
    const int vorher = f.Datenbox->count();
    boxen.file(FileDialogResult{true, kaputt, 0, false});
    boxen.answer(mrOk);
    f.MenuDateiSicherungLaden->trigger();
    EXPECT_EQ(f.Datenbox->count(), vorher);
    EXPECT_FALSE(boxen.shown().empty());
    // the document's own lists never changed
    EXPECT_EQ(a.Liste(0).Anzahl(), 5);
}

// After a backup load or an old ini import the second entry is selected, read
// or not, and Change and Delete act on the entry the user sees selected.
TEST(Pflege, LoadAndImportSelectTheSecondEntryAndChangeActsOnIt)
{
    QTemporaryDir dir;
    TAddressLists a;
    THilfsDBLists w;
    Fuellen(a, w);
    const QString sicherung = dir.filePath("sicher.mbh");
    // Written straight from the lists, so these cases do not depend on the window's own save
    // command.
    WriteFileBytes(sicherung, HilfsDBDateiinhalt(a, w));
    const QString kaputt = dir.filePath("kaputt.mbh");
    // The first 60 bytes of a good backup: the file begins correctly and breaks off.
    WriteFileBytes(kaputt, HilfsDBDateiinhalt(a, w).left(60));
    const QString ini = dir.filePath("db.swb");
    // One entry for each list under test. Aachen Modell sorts ahead of Alpha, so Alpha becomes the
    // second manufacturer; Ur-Epoche sorts to the end, so Beta stays second among the epochs.
    WriteFileBytes(ini, "[Hersteller]\r\naa=Aachen Modell\r\n[Epochen]\r\n1=Ur-Epoche\r\n");

    enum Weg { Sicherung, Ini };
    const struct Fall {
        const char* was;
        Weg weg;
        QString datei;
        int position;     // the list chosen in the chooser
        QString zweiter;  // the second entry afterwards
        int meldungen;    // error boxes the step shows
    } faelle[] = {
        {"backup, manufacturers", Sicherung, sicherung, 0, "Beta", 0},
        {"backup, a value list", Sicherung, sicherung, 2, "Beta", 0},
        {"damaged backup", Sicherung, kaputt, 0, "Beta", 1},
        {"old ini file, manufacturers", Ini, ini, 0, "Alpha", 0},
        {"old ini file, a value list", Ini, ini, 2, "Beta", 0},
        {"missing ini file", Ini, dir.filePath("fehlt.swb"), 2, "Beta", 1},
    };
    // Each case gets a new window filled from the same a and w. Nothing is handed back, so no case
    // sees another's changes.
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        ScriptedDialogs boxen;
        Editorskript skript;
        THilfsDBPflegeformular f;
        f.ListenUebernehmen(a, w);
        Waehlen(f, fall.position);
        // Starts on Epsilon in row 3, so finding row 1 afterwards shows that the step itself moved
        // the selection.
        f.Datenbox->setCurrentRow(3);
        boxen.file(FileDialogResult{true, fall.datei, 0, false});
        for (int i = 0; i < fall.meldungen; ++i)
            boxen.answer(mrOk);
        (fall.weg == Sicherung ? f.MenuDateiSicherungLaden : f.AlteHilfsdatenbankenbernehmen1)->trigger();
        // An exact count: a good file must load without a message, and a damaged or missing one
        // must bring up a single box.
        EXPECT_EQ(int(boxen.shown().size()), fall.meldungen);
        ASSERT_EQ(f.Datenbox->currentRow(), 1);
        // Current row and selection are separate in Qt. Both are checked, so the highlighted entry
        // and the one the buttons use cannot differ unnoticed.
        ASSERT_EQ(f.Datenbox->selectedItems().size(), 1);
        EXPECT_EQ(f.Datenbox->selectedItems()[0]->text(), fall.zweiter);
        // Change opens the entry shown selected; Delete removes that one.
        skript.abbruch();
        QTest::mouseClick(f.ButtonAendern, Qt::LeftButton);
        // Comparing the whole list also proves that Change opened exactly one editor.
        EXPECT_EQ(skript.gezeigt, QStringList{fall.zweiter});
        f.MenuEinstellungenSicherungvorloeschen->setChecked(false);
        QTest::mouseClick(f.ButtonLoeschen, Qt::LeftButton);
        // The names in a list are all different here, so the name's absence shows that the
        // selected entry was the one removed.
        EXPECT_FALSE(Zeilen(f.Datenbox).contains(fall.zweiter));
    }

    // A cancelled dialog leaves the selection as it was.
    ScriptedDialogs boxen;
    THilfsDBPflegeformular f;
    f.ListenUebernehmen(a, w);
    f.Datenbox->setCurrentRow(3);
    boxen.fileCancelled();
    f.MenuDateiSicherungLaden->trigger();
    EXPECT_EQ(f.Datenbox->currentRow(), 3);
    EXPECT_EQ(boxen.fileRequests().back().fileName, "Sicherungskopie Hilfsdatenbanken.mbh");
    boxen.fileCancelled();
    f.AlteHilfsdatenbankenbernehmen1->trigger();
    EXPECT_EQ(f.Datenbox->currentRow(), 3);
    // Once an old ini import ran, the backup dialog offers no file name.
    boxen.fileCancelled();
    // The import dialog just before was cancelled as well, so asking for an ini file is enough to
    // drop the suggested name; no file has to be read.
    f.MenuDateiSicherungLaden->trigger();
    EXPECT_EQ(boxen.fileRequests().back().fileName, QString());
}

TEST(Pflege, EnglishLngCoversTheWindowAndShowTranslatesIt)
{
    const auto ini = IniFile::load(SourceDir() + "/resources/english.lng");
    ASSERT_TRUE(ini.has_value());
    THilfsDBPflegeformular f;
    // First direction: what the window needs translated but the language file lacks. The names are
    // joined into the failure text.
    const QStringList fehlend = FehlendeUebersetzungen(&f, *ini);
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(", ").toStdString();
    const IniFile::Section* s = ini->section("HilfsDBPflegeformular");
    ASSERT_NE(s, nullptr);
    // Opposite direction: every key of the section must name the window, one of its child objects
    // or a Txt message, so an entry left behind after a control is renamed shows up here.
    for (const IniFile::Entry& e : s->entries)
        EXPECT_TRUE(e.key.toQString() == f.objectName() || f.findChild<QObject*>(e.key.toQString())
                    || e.key.toQString().startsWith("Txt"))  // a message the window shows
            << e.key.toQString().toStdString();

    QTemporaryDir dir;
    const QString vorher = Programmverzeichnis;
    // The window was made before the folder changed, so the English texts checked below can only
    // come from show(). The slash is added because the path is used as a prefix for file names.
    Programmverzeichnis = dir.path() + "/";
    ASSERT_TRUE(QFile::copy(SourceDir() + "/resources/english.lng", dir.filePath("english.lng")));
    f.show();
    EXPECT_EQ(f.windowTitle(), "Edit lookup lists");
    EXPECT_EQ(f.MenuDateiSicherungLaden->text(), "&Open backup...");
    f.hide();
    // Programmverzeichnis is shared by the whole program, so the earlier folder is put back for
    // the tests that follow.
    Programmverzeichnis = vorher;
}

// Each help button shows the language file's English text of its own form.
TEST(Pflege, HelpButtonsShowTheLanguageFilesText)
{
    const auto ini = IniFile::load(SourceDir() + "/resources/english.lng");
    ASSERT_TRUE(ini.has_value());
    QTemporaryDir dir;
    const QString vorher = Programmverzeichnis;
    Programmverzeichnis = dir.path() + "/";
    ASSERT_TRUE(QFile::copy(SourceDir() + "/resources/english.lng", dir.filePath("english.lng")));

    THilfsDBPflegeformular pflege;
    TAddressformular adresse;
    THilfsDBformular eintrag;
    const struct {
        QWidget* form;
        QPushButton* hilfe;
    } faelle[] = {{&pflege, pflege.ButtonHelp}, {&adresse, adresse.ButtonHilfe}, {&eintrag, eintrag.ButtonHilfe}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.form->objectName().toStdString());
        // The section is found by the form's object name, so renaming a form in code means
        // renaming its section too.
        const IniFile::Section* s = ini->section(AnsiString::fromQString(f.form->objectName()));
        ASSERT_NE(s, nullptr);
        const AnsiString* erwartet = Sprachtext(s, "TxtHilfe");
        ASSERT_NE(erwartet, nullptr);
        // Made anew for each form, so the count of one below covers this click alone.
        ScriptedDialogs boxen;
        f.form->show();
        QTest::mouseClick(f.hilfe, Qt::LeftButton);
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text, erwartet->toQString());
        EXPECT_EQ(boxen.shown()[0].type, MsgDlgType::Information);
        f.form->hide();
    }
    Programmverzeichnis = vorher;
}

// What the user sees of the window in English: each control under its name
// with its caption, the menus, Tab through the controls, and the layout: the
// chooser's group over the list's group, the list beside its buttons (at its
// top), OK, Cancel and Help right-aligned at the foot.
TEST(Pflege, ControlsCaptionsMenusTabOrderAndLayout)
{
    // Must come before the form and outlive it: it puts the English file in the program folder and
    // restores the earlier folder when destroyed.
    EnglischeSprachdatei englisch;
    TAddressLists a;
    THilfsDBLists w;
    THilfsDBPflegeformular f;
    f.ListenUebernehmen(a, w);
    f.show();
    f.activateWindow();
    // Keyboard focus needs an active window; without it the Tab walk further down would have no
    // widget to start from.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), "Edit lookup lists");
    // Object name, exact Qt class and caption of each control. The combo box and the list have
    // empty captions because Beschriftung() returns none for such widgets.
    const struct {
        const char* name;
        const char* klasse;
        const char* text;
    } teile[] = {
        {"Auswahlgruppe", "QGroupBox", "Lookup list to edit"},
        {"Auswahltext", "QLabel", "Please choose the lookup list you want to edit"},
        {"Auswahlbox", "QComboBox", ""},
        {"Datengruppe", "QGroupBox", "Entries of the chosen list"},
        {"Datenbox", "QListWidget", ""},
        {"ButtonNeu", "QPushButton", "New"},
        {"ButtonAendern", "QPushButton", "Change"},
        {"ButtonLoeschen", "QPushButton", "Delete"},
        {"ButtonOK", "QPushButton", "OK"},
        {"ButtonAbbruch", "QPushButton", "Cancel"},
        {"ButtonHelp", "QPushButton", "Help"},
    };
    for (const auto& t : teile) {
        const QWidget* c = f.findChild<QWidget*>(QString::fromLatin1(t.name));
        ASSERT_NE(c, nullptr) << t.name;
        // Compares the class name itself, so a subclass in place of the plain Qt widget would fail
        // as well.
        EXPECT_STREQ(c->metaObject()->className(), t.klasse) << t.name;
        EXPECT_EQ(Beschriftung(c), QString::fromUtf8(t.text)) << t.name;
        EXPECT_TRUE(c->isVisible()) << t.name;
    }
    EXPECT_FALSE(f.Auswahlbox->isEditable());
    EXPECT_EQ(f.Auswahlbox->count(), 76);
    EXPECT_TRUE(f.ButtonOK->isDefault());

    // The menus: name, caption; an item with its check mark; "-" a separator.
    auto haken = [](const QAction* p) { return !p->isCheckable() ? "" : p->isChecked() ? "[x]" : "[ ]"; };
    QStringList menues;
    // Flattens the menu bar into one list: a menu is "name=caption" and its items follow with a
    // leading space, so one comparison covers names, captions, order, separators and check marks.
    for (QAction* m : f.Menue->actions()) {
        ASSERT_NE(m->menu(), nullptr);
        menues << m->menu()->objectName() + '=' + m->text();
        for (QAction* p : m->menu()->actions())
            menues << (p->isSeparator() ? QStringLiteral(" -")
                                        : QStringLiteral(" %1=%2%3").arg(p->objectName(), p->text(), haken(p)));
    }
    EXPECT_EQ(menues,
              (QStringList{"Datei1=&File", " MenuDateiSicherungLaden=&Open backup...",
                           " MenuDateiSicherungSpeichern=&Save backup...", " -",
                           " AlteHilfsdatenbankenbernehmen1=Import lookup lists of versions before 3.2...",
                           "Einstellungen1=&Settings",
                           " MenuEinstellungenSicherungvorloeschen=&Confirm before deleting[x]"}));

    // TabFolge() starts from whatever has the focus, so the chooser gets it first and heads the
    // expected order.
    f.Auswahlbox->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TabFolge(),
              (QStringList{"Auswahlbox", "Datenbox", "ButtonNeu", "ButtonAendern", "ButtonLoeschen", "ButtonOK",
                           "ButtonAbbruch", "ButtonHelp"}));

    EXPECT_EQ(f.size(), QSize(420, 460));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_EQ(Lage(f.Menue).topLeft(), QPoint(0, 0));
    EXPECT_EQ(f.Menue->width(), f.width());
    // Lage() converts to window coordinates. Controls inside different groups could not be
    // compared by their own geometry, which is relative to the parent.
    const QRect auswahl = Lage(f.Auswahlgruppe), daten = Lage(f.Datengruppe);
    EXPECT_LT(f.Menue->geometry().bottom(), auswahl.top());
    EXPECT_LT(auswahl.bottom(), daten.top());
    EXPECT_EQ(auswahl.left(), daten.left());
    EXPECT_EQ(auswahl.right(), daten.right());
    EXPECT_LT(Lage(f.Auswahltext).bottom(), Lage(f.Auswahlbox).top());
    EXPECT_EQ(Lage(f.Auswahltext).left(), Lage(f.Auswahlbox).left());
    EXPECT_EQ(Lage(f.Auswahltext).width(), Lage(f.Auswahlbox).width());
    // The list takes the group's height and all its width but its buttons'.
    const QRect liste = Lage(f.Datenbox);
    const QRect neu = Lage(f.ButtonNeu), aendern = Lage(f.ButtonAendern), loeschen = Lage(f.ButtonLoeschen);
    EXPECT_EQ(neu.top(), liste.top());
    // QRect's bottom() and right() are the last pixel inside the rectangle, so a strict less-than
    // already rules out an overlap of a single pixel.
    EXPECT_LT(neu.bottom(), aendern.top());
    EXPECT_LT(aendern.bottom(), loeschen.top());
    for (const QRect& k : {neu, aendern, loeschen}) {
        EXPECT_LT(liste.right(), k.left());
        EXPECT_EQ(k.left(), neu.left());
        EXPECT_EQ(k.width(), neu.width());
    }
    // Bounds rather than exact pixels, since the group's title and margins take some of the space:
    // over three quarters of the height and over half the width.
    EXPECT_GT(liste.height(), daten.height() * 3 / 4);
    EXPECT_GT(liste.width(), daten.width() / 2);
    // The foot: one row below the groups, the last button at their right edge.
    const QRect ok = Lage(f.ButtonOK), abbruch = Lage(f.ButtonAbbruch), hilfe = Lage(f.ButtonHelp);
    EXPECT_LT(daten.bottom(), ok.top());
    EXPECT_EQ(ok.top(), abbruch.top());
    EXPECT_EQ(ok.top(), hilfe.top());
    EXPECT_LT(ok.right(), abbruch.left());
    EXPECT_LT(abbruch.right(), hilfe.left());
    EXPECT_EQ(hilfe.right(), daten.right());
    // Tells a right-aligned row from one spread over the full width: OK must start beyond the
    // first quarter of the group.
    EXPECT_GT(ok.left(), daten.left() + daten.width() / 4);
    f.hide();
}
