// The category editor driven through its real controls, as a user would.
#include "itemwindows/kategorieeditor.h"
#include "itemwindows/wartefenster.h"
#include "kategoriedokument.h"

#include "pictures/pcxschreiber.h"
#include "platform/ui/dialogs.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "settings/ui/locale.h"
#include "settings/ui/optionen.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Records every wait window as it is shown, with its range.
class Wartebeobachter : public QObject {
public:
    // One entry per Show event of a wait window, in order. The constructor and OK both add to it,
    // so a test that wants the range from OK alone clears it just before the click.
    std::vector<int> maxima;
    bool editorSichtbar = false;
    // Runs in step with maxima. An entry is also false when the wait window has no parent at all.
    std::vector<bool> editorSichtbarBeiWarten;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The filter sits on qApp and so sees the events of every object in the process; the cast
        // narrows them down to wait windows.
        if (e->type() == QEvent::Show)
            if (auto* w = qobject_cast<TWaitwindow*>(o)) {
                maxima.push_back(w->Maximum());
                editorSichtbarBeiWarten.push_back(w->parentWidget() && w->parentWidget()->isVisible());
            }
        // False passes the event on, so watching does not keep the window from being shown.
        return false;
    }
};

class EditorTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Answers are queued here before the click that needs them, because the click does not return
    // until the handler behind it has finished.
    ScriptedDialogs dialoge;
    Wartebeobachter warten;
    QString prog;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash matters: paths are built below by plain joining, as in prog + "ICO".
        prog = dir.filePath("prog/");
        // mkpath also creates prog itself, which the copy on the next line needs as its target
        // folder.
        QDir().mkpath(prog + "ICO");
        QFile::copy(SourceDir() + "/resources/english.lng", prog + "english.lng");
        // This picture is 32 x 16 and the PCX one below is 20 x 10, so the size of a loaded
        // picture tells which file it came from.
        QImage lok(32, 16, QImage::Format_RGB32);
        lok.fill(Qt::red);
        ASSERT_TRUE(lok.save(prog + "ICO/lok.bmp", "BMP"));
        // A sibling of prog, so the PCX file lies outside the program folder and cannot be stored
        // relative to it.
        QDir().mkpath(dir.filePath("anders"));
        ASSERT_TRUE(WriteFileBytes(dir.filePath("anders/signal.pcx"), PcxSchreiben(Testvorlage(20, 10, false))));
        // A global: it has to be set before a test builds an editor, and TearDown empties it again
        // for the next test.
        Programmverzeichnis = prog;
        qApp->installEventFilter(&warten);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&warten);
        Programmverzeichnis.clear();
        // The help test installs a lambda that captures a local by reference, so it must not
        // outlive that test.
        Hilfeaufruf = nullptr;
    }

    // The gauge and switches every test's document starts with.
    static void Vorgaben(Dokument& dok)
    {
        // Name and index belong together: entry 3 of the gauge list is "H0/00". Tests that change
        // the gauge count from there, for instance two steps down to entry 5.
        dok.Spurweitenname = "H0/00";
        dok.Spurweitenindex = 3;
        dok.Mittelleiterunterstuetzung = 1;
        dok.Sammlerkatalogunterstuetzung = 0;
    }

    // Looks a control up by its object name. A miss is reported with that name but does not end
    // the test, because the ASSERT macros need a function that returns void.
    template <class T = QWidget>
    static T* teil(TDefKat& e, const QString& name)
    {
        T* t = e.findChild<T*>(name);
        EXPECT_NE(t, nullptr) << name.toStdString();
        return t;
    }
    static void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // A check box is clicked on its indicator, at its left end.
    static void ankreuzen(TDefKat& e, const QString& name)
    {
        auto* b = teil<QCheckBox>(e, name);
        // The box's page has to be in front first, because a widget on a hidden page cannot be
        // clicked as a user would.
        seiteZeigen(e, b);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Brings the page holding w to the front by clicking its tab. isAncestorOf finds w at any
    // depth within the page; for a widget outside all pages nothing is clicked.
    static void seiteZeigen(TDefKat& e, QWidget* w)
    {
        for (int i = 0; i < e.PageControl1->count(); ++i)
            if (e.PageControl1->widget(i)->isAncestorOf(w)) {
                QTabBar* reiter = e.PageControl1->tabBar();
                QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(i).center());
            }
    }
    // Selects a row by mouse, so the editor's own handlers run. It leaves the list's page in
    // front, which is why a helper that needs another page switches to it itself.
    static void zeileWaehlen(TDefKat& e, int zeile)
    {
        seiteZeigen(e, e.KategorieListe);
        QListWidget* l = e.KategorieListe;
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list widget.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(zeile)).center());
        // A failing ASSERT leaves this helper alone; the calling test runs on.
        ASSERT_EQ(l->currentRow(), zeile);
    }
    // Replaces the whole text through key events, so length limits and change handlers act on
    // every character. Select all comes first, and the first key typed then overwrites the
    // selection.
    static void tippen(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // keyClicks sends nothing for an empty text, so the selection has to be deleted by a key
        // of its own.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
    // Reads the rows as displayed, not the copies behind them, so a test can check the visible
    // order on its own.
    static QStringList Listeneintraege(const TDefKat& e)
    {
        QStringList l;
        for (int i = 0; i < e.KategorieListe->count(); ++i)
            l << e.KategorieListe->item(i)->text();
        return l;
    }
    static void zeigen(TDefKat& e)
    {
        e.show();
        // Handles the pending show and layout events, so that the positions used for later clicks
        // are final.
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(EditorTest, OpensOnCopiesTranslatedAfterTheWaitWindow)
{
    // The second list gives the category number of each item: two items in "Lok", one in "Gleis",
    // and one with number 7, which none of the three categories has.
    Kategoriedokument d({"Lok", "Wagen", "Gleis"}, {1, 1, 3, 7});
    Vorgaben(d.dok);
    TDefKat e(d.dok);
    // Four items plus two further steps. The comparison also proves that exactly one wait window
    // was shown.
    EXPECT_EQ(warten.maxima, (std::vector<int>{4 + 2}));
    // The wait window appears inside the constructor, before show() is called, so the editor
    // cannot be visible yet.
    EXPECT_EQ(warten.editorSichtbarBeiWarten, (std::vector<bool>{false}));
    EXPECT_EQ(OffenesFenster<TWaitwindow>("Waitwindow"), nullptr);
    zeigen(e);
    EXPECT_EQ(Listeneintraege(e), (QStringList{"Lok", "Wagen", "Gleis"}));
    EXPECT_EQ(e.Kopien.size(), 3u);
    // A flag and not a count: two items carry number 1, yet the value is 1.
    EXPECT_EQ(e.Kopien[0].HatArtikel, 1);
    EXPECT_EQ(e.Kopien[1].HatArtikel, 0);
    EXPECT_EQ(e.windowTitle(), "Define categories");
    EXPECT_EQ(e.PageControl1->tabText(3), "Spare parts list");
    EXPECT_EQ(teil<QCheckBox>(e, "Firma")->text(), "Manufacturer");
    EXPECT_FALSE(e.KatAuf->isEnabled());
    EXPECT_TRUE(e.KatAb->isEnabled());
    // isVisibleTo asks whether the control would show if the editor did. Plain isVisible would
    // also be false for a control that merely sits on a page behind.
    EXPECT_FALSE(e.KatNeu->isVisibleTo(&e));
    EXPECT_FALSE(e.KatLoesch->isVisibleTo(&e));
    EXPECT_FALSE(e.Panel1->isVisibleTo(&e));
    EXPECT_FALSE(e.KatName->isEnabled());
    EXPECT_EQ(e.KatName->text(), "Lok");
    // The first category has items and so cannot be deleted. The constant is converted as Latin-1
    // because QString would otherwise read a char array as UTF-8.
    EXPECT_EQ(e.Nichtloeschtext->text(), QString::fromLatin1(TxtNichtLoeschbar));
    ASSERT_EQ(e.SpurweitenWahl->count(), 9);
    EXPECT_EQ(e.SpurweitenWahl->itemText(8), "Other gauges");
    EXPECT_EQ(e.SpurweitenWahl->currentText(), "H0/00");
    EXPECT_TRUE(e.windowFlags() & Qt::WindowCloseButtonHint);

    // 85 field boxes and 11 extra-field boxes, each named like its switch.
    for (int s = 0; s < AnzahlFeldschalter; ++s) {
        ASSERT_NE(e.Feldbox(s), nullptr);
        EXPECT_EQ(e.Feldbox(s)->objectName(), FeldschalterName(s));
    }
    // Every text of the form has an English key.
    IniFile ini = IniFile::parse(ReadFileBytes(prog + "english.lng"));
    // Nichtloeschtext is exempt because its text is set while running: it changes with the
    // category shown and is empty for one that can be deleted.
    EXPECT_EQ(FehlendeUebersetzungen(&e, ini, {"Nichtloeschtext"}), QStringList());
}

TEST_F(EditorTest, ReorderByClicksAndOKRenumbersEveryItem)
{
    // Seven items over five categories; numbers 2 and 3 occur twice, so a swap of B and C must
    // reach every item and not just the first match.
    Kategoriedokument d({"A", "B", "C", "D", "E"}, {1, 2, 3, 4, 5, 3, 2});
    Vorgaben(d.dok);
    TDefKat e(d.dok);
    zeigen(e);
    zeileWaehlen(e, 2);
    EXPECT_EQ(e.windowTitle(), "Define categories: C");
    klick(e.KatAuf);
    EXPECT_EQ(Listeneintraege(e), (QStringList{"A", "C", "B", "D", "E"}));
    // The selection travels with the moved category, from row 2 to row 1, so a further click would
    // move C again.
    EXPECT_EQ(e.KategorieListe->currentRow(), 1);
    EXPECT_EQ(e.KatName->text(), "C");
    zeileWaehlen(e, 0);
    EXPECT_FALSE(e.KatAuf->isEnabled());
    zeileWaehlen(e, 4);
    EXPECT_TRUE(e.KatAuf->isEnabled());
    EXPECT_FALSE(e.KatAb->isEnabled());
    klick(e.KatAb);  // disabled: nothing moves
    EXPECT_EQ(Listeneintraege(e), (QStringList{"A", "C", "B", "D", "E"}));

    // Drops the range recorded by the constructor, leaving just the one from OK.
    warten.maxima.clear();
    klick(e.ButtonOK);
    EXPECT_EQ(e.result(), int(mrOk));
    // Five categories, seven items and one more step.
    EXPECT_EQ(warten.maxima, (std::vector<int>{5 + 7 + 1}));
    EXPECT_EQ(d.Namen(), (std::vector<std::string>{"A", "C", "B", "D", "E"}));
    // C is now second and B third, so old number 3 becomes 2 and old 2 becomes 3: 1,2,3,4,5,3,2
    // turns into 1,3,2,4,5,2,3. Replacing one number after the other in place would merge the two
    // groups.
    EXPECT_EQ(d.Nummern(), (std::vector<int>{1, 3, 2, 4, 5, 2, 3}));
    // A category's number is its position in the list counted from 1, not from 0.
    for (std::size_t i = 0; i < d.dok.Kategorien.size(); ++i)
        EXPECT_EQ(d.dok.Kategorien[i]->Nummer, int(i) + 1);
}

TEST_F(EditorTest, FieldBoxClicksStoreIntoTheCurrentCopy)
{
    Kategoriedokument d({"A", "B"}, {});
    Vorgaben(d.dok);
    TDefKat e(d.dok);
    zeigen(e);
    // Field switches start at 1 unless a test sets them, so this first click turns the field off.
    // The copy changes at once, while the document waits for OK.
    ankreuzen(e, "Firma");
    EXPECT_EQ(e.Kopien[0].Kategorie->Feldschalter[fsFirma], 0);
    ankreuzen(e, "Nummer");
    EXPECT_EQ(e.Kopien[0].Kategorie->Feldschalter[fsNummer], 0);
    // Turning the number off greys its prefix and suffix boxes but leaves their stored switches
    // alone, as the check after OK shows.
    EXPECT_FALSE(e.Feldbox(fsNummerPraefix)->isEnabled());
    EXPECT_FALSE(e.Feldbox(fsNummerSuffix)->isEnabled());
    ankreuzen(e, "Lieferbarkeit");
    EXPECT_FALSE(e.Feldbox(fsLieferbarAb)->isEnabled());
    EXPECT_FALSE(e.Feldbox(fsLieferbarBis)->isEnabled());
    ankreuzen(e, "Pantographentyp");  // tender and pantograph exclude each other
    EXPECT_FALSE(e.Feldbox(fsTendertyp)->isChecked());
    EXPECT_EQ(e.Kopien[0].Kategorie->Feldschalter[fsTendertyp], 0);
    EXPECT_EQ(e.Kopien[0].Kategorie->Feldschalter[fsPantographentyp], 1);
    ankreuzen(e, "Zusatz4");
    // ZusatzB counts from 0, so the edit for Zusatz4 is entry 3. It can be typed in while its
    // switch is on.
    EXPECT_TRUE(e.ZusatzB[3]->isEnabled());
    EXPECT_EQ(e.Kopien[0].Kategorie->Feldschalter[fsZusatz4], 1);
    ankreuzen(e, "Menueaufnahme");
    EXPECT_EQ(e.Kopien[0].Kategorie->Menueaufnahme, 0);
    ankreuzen(e, "Mittelleiter_Aktiv");
    EXPECT_FALSE(e.Feldbox(fsMittelschleifer)->isEnabled());

    // Another category shows its own switches; the first keeps what was clicked.
    zeileWaehlen(e, 1);
    EXPECT_TRUE(e.Feldbox(fsFirma)->isChecked());
    EXPECT_TRUE(e.Feldbox(fsNummerPraefix)->isEnabled());
    EXPECT_TRUE(e.Feldbox(fsTendertyp)->isChecked());
    EXPECT_FALSE(e.ZusatzB[3]->isEnabled());
    EXPECT_TRUE(e.Menueaufnahme->isChecked());
    EXPECT_TRUE(e.Mittelleiter_Aktiv->isChecked());  // back to the document's value
    // Compared with a fresh TKategorie: loading B into the controls must not write anything back,
    // such as the box states left over from A.
    EXPECT_EQ(e.Kopien[1].Kategorie->Feldschalter, TKategorie().Feldschalter);
    zeileWaehlen(e, 0);
    EXPECT_FALSE(e.Feldbox(fsFirma)->isChecked());
    EXPECT_FALSE(e.Feldbox(fsNummerPraefix)->isEnabled());
    EXPECT_FALSE(e.Feldbox(fsLieferbarBis)->isEnabled());
    EXPECT_TRUE(e.Feldbox(fsPantographentyp)->isChecked());

    klick(e.ButtonOK);
    const TKategorie& a = *d.dok.Kategorien[0];
    EXPECT_EQ(a.Feldschalter[fsFirma], 0);
    EXPECT_EQ(a.Feldschalter[fsNummer], 0);
    // Still 1, although its box was disabled by switching the number off.
    EXPECT_EQ(a.Feldschalter[fsNummerPraefix], 1);
    EXPECT_EQ(a.Feldschalter[fsTendertyp], 0);
    EXPECT_EQ(a.Feldschalter[fsPantographentyp], 1);
    EXPECT_EQ(a.Feldschalter[fsZusatz4], 1);
    EXPECT_EQ(a.Menueaufnahme, 0);
    EXPECT_EQ(d.dok.Kategorien[1]->Feldschalter, TKategorie().Feldschalter);
}

TEST_F(EditorTest, FirstCategoryShownFollowsItsSwitchesIncludingBothTenderAndPantograph)
{
    Kategoriedokument d({"A", "B"}, {});
    Vorgaben(d.dok);
    TKategorie& a = *d.dok.Kategorien[0];
    a.Feldschalter[fsNummer] = 0;
    a.Feldschalter[fsLieferbarkeit] = 0;
    a.Feldschalter[fsTendertyp] = 1;
    a.Feldschalter[fsPantographentyp] = 1;  // as a file may hold it
    TDefKat e(d.dok);
    zeigen(e);
    EXPECT_FALSE(e.Feldbox(fsNummerPraefix)->isEnabled());
    EXPECT_FALSE(e.Feldbox(fsLieferbarAb)->isEnabled());
    const auto& schalter = e.Kopien[0].Kategorie->Feldschalter;
    // Exactly one of the two survives being shown. Which one is left open on purpose; the two
    // lines below just require the boxes to agree with the copy.
    EXPECT_EQ(schalter[fsTendertyp] + schalter[fsPantographentyp], 1);
    EXPECT_EQ(e.Feldbox(fsTendertyp)->isChecked(), schalter[fsTendertyp] == 1);
    EXPECT_EQ(e.Feldbox(fsPantographentyp)->isChecked(), schalter[fsPantographentyp] == 1);
}

TEST_F(EditorTest, DocumentWithoutCategoriesIsLeftOnlyByOKWithOneStandardCategory)
{
    Kategoriedokument d({}, {});
    Vorgaben(d.dok);
    TDefKat e(d.dok);
    zeigen(e);
    // The counterpart of the first test: with no categories to fall back on, the close button is
    // missing too.
    EXPECT_FALSE(e.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(Listeneintraege(e), QStringList{"Standard"});
    EXPECT_FALSE(e.KatAuf->isEnabled());
    EXPECT_FALSE(e.KatAb->isEnabled());
    EXPECT_FALSE(e.Buttonerz->isEnabled());  // no icon, no short name yet
    // Escape and close() are two separate ways out, and both must be refused.
    QTest::keyClick(&e, Qt::Key_Escape);
    e.close();
    // Lets any delayed closing happen before the window is checked.
    QApplication::processEvents();
    EXPECT_TRUE(e.isVisible());
    klick(e.ButtonOK);
    EXPECT_EQ(e.result(), int(mrOk));
    ASSERT_EQ(d.dok.Kategorien.size(), 1u);
    EXPECT_EQ(d.dok.Kategorien[0]->Name, "Standard");
    // The first three characters of "Standard". With a short name present the toolbar button is
    // allowed, so Buttonerz becomes 1 though its box was disabled before OK.
    EXPECT_EQ(d.dok.Kategorien[0]->Kurzname, "Sta");
    EXPECT_EQ(d.dok.Kategorien[0]->Buttonerz, 1);
    EXPECT_EQ(d.dok.Kategorien[0]->Nummer, 1);
}

TEST_F(EditorTest, ExtraFieldForAllWithoutOtherCaptionsAndYes)
{
    Kategoriedokument d({"A", "B", "C"}, {});
    Vorgaben(d.dok);
    TDefKat e(d.dok);
    zeigen(e);
    // The field has to be switched on first, because its caption edit is disabled until then.
    ankreuzen(e, "Zusatz2");
    EXPECT_EQ(e.ZusatzB[1]->text(), " ");  // an empty caption shows as one blank
    tippen(e.ZusatzB[1], "Decoder");
    EXPECT_EQ(e.Kopien[0].Kategorie->Zusatznamen[1], "Decoder");
    // One answer, for the question whether to activate the field as well. No overwrite question
    // comes up because B and C have no caption of their own.
    dialoge.answer(mrYes);
    klick(e.Alle[1]);
    EXPECT_EQ(dialoge.texts(), (QStringList{TxtZusatzAktivieren, TxtZusatzAktiviert}));
    // Starts at 1 because copy 0 is the source of the caption.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(e.Kopien[i].Kategorie->Zusatznamen[1], "Decoder");
        EXPECT_EQ(e.Kopien[i].Kategorie->Feldschalter[fsZusatz2], 1);
    }
    klick(e.ButtonOK);
    EXPECT_EQ(d.dok.Kategorien[2]->Zusatznamen[1], "Decoder");
    EXPECT_EQ(d.dok.Kategorien[2]->Feldschalter[fsZusatz2], 1);
}

TEST_F(EditorTest, ExtraFieldForAllAsksBeforeOverwritingAndTakesBothAnswers)
{
    Kategoriedokument d({"A", "B", "C"}, {});
    Vorgaben(d.dok);
    d.dok.Kategorien[0]->Zusatznamen[4] = "Decoder";
    // C's differing caption is what triggers the overwrite question.
    d.dok.Kategorien[2]->Zusatznamen[4] = "Alt";
    {
        TDefKat e(d.dok);
        zeigen(e);
        seiteZeigen(e, e.Alle[4]);
        // No to overwriting ends the whole action: B, whose caption is empty and would lose
        // nothing, is left alone too.
        dialoge.answer(mrNo);
        klick(e.Alle[4]);
        EXPECT_EQ(dialoge.texts(), QStringList{TxtZusatzUeberschreiben});
        EXPECT_EQ(e.Kopien[2].Kategorie->Zusatznamen[4], "Alt");
        EXPECT_EQ(e.Kopien[1].Kategorie->Zusatznamen[4], "");

        // Answers are used in the order queued: yes to overwriting, then no to activating.
        dialoge.answer(mrYes);
        dialoge.answer(mrNo);
        klick(e.Alle[4]);
        // texts() keeps growing, so mid(1) skips the question from the first attempt. After the
        // no, the closing message is the one for a defined field, not for an activated one.
        EXPECT_EQ(dialoge.texts().mid(1),
                  (QStringList{TxtZusatzUeberschreiben, TxtZusatzAktivieren, TxtZusatzDefiniert}));
        for (std::size_t i = 1; i < 3; ++i) {
            EXPECT_EQ(e.Kopien[i].Kategorie->Zusatznamen[4], "Decoder");
            EXPECT_EQ(e.Kopien[i].Kategorie->Feldschalter[fsZusatz5], 0);
        }
    }
    {
        // An empty caption, shown as one blank, is handed on empty.
        d.dok.Kategorien[0]->Zusatznamen[4] = "";
        // The first editor went away without OK, so the document still holds "Alt" in C. The empty
        // caption differs from it, and the same two questions come up again.
        TDefKat e(d.dok);
        zeigen(e);
        EXPECT_EQ(e.ZusatzB[4]->text(), " ");
        dialoge.answer(mrYes);
        dialoge.answer(mrNo);
        klick(e.Alle[4]);
        EXPECT_EQ(e.Kopien[2].Kategorie->Zusatznamen[4], "");
        EXPECT_EQ(e.Kopien[1].Kategorie->Zusatznamen[4], "");
    }
}

TEST_F(EditorTest, EmptiedCaptionIsStoredEmptyAndShownAsOneBlank)
{
    Kategoriedokument d({"A"}, {});
    Vorgaben(d.dok);
    d.dok.Kategorien[0]->Zusatznamen[2] = "Farbe";
    d.dok.Kategorien[0]->Feldschalter[fsZusatz3] = 1;
    TDefKat e(d.dok);
    zeigen(e);
    EXPECT_EQ(e.ZusatzB[2]->text(), "Farbe");
    EXPECT_TRUE(e.ZusatzB[2]->isEnabled());
    seiteZeigen(e, e.ZusatzB[2]);
    tippen(e.ZusatzB[2], QString());
    EXPECT_EQ(e.Kopien[0].Kategorie->Zusatznamen[2], "");
    EXPECT_EQ(e.ZusatzB[2]->text(), " ");
    // The blank is selected while the user is in the edit, so the next character typed replaces it
    // instead of being added after it.
    EXPECT_EQ(e.ZusatzB[2]->selectedText(), " ");
}

TEST_F(EditorTest, ExtraFieldEditsNotTypedInShowNoSelection)
{
    // Empty captions show as one blank; in a disabled edit, or one the user
    // is not in, that blank must not be drawn selected (a dark bar).
    Kategoriedokument d({"A", "B"}, {});
    Vorgaben(d.dok);
    // Gives row 1 an enabled edit beside disabled ones; in row 0 all of them are disabled.
    d.dok.Kategorien[1]->Feldschalter[fsZusatz2] = 1;
    TDefKat e(d.dok);
    zeigen(e);
    seiteZeigen(e, e.ZusatzB[0]);
    for (int zeile : {0, 1}) {
        zeileWaehlen(e, zeile);
        for (QLineEdit* z : e.ZusatzB) {
            SCOPED_TRACE(z->objectName().toStdString() + " in row " + std::to_string(zeile));
            EXPECT_EQ(z->text(), " ");
            EXPECT_FALSE(z->hasSelectedText());
            // Checks what is painted as well, since hasSelectedText alone does not prove that no
            // bar is drawn.
            const QImage bild = z->grab().toImage();
            // The highlight colour depends on the palette group, so each edit is compared with the
            // colour of its own state.
            const QColor markiert = z->palette().color(z->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                       QPalette::Highlight);
            int markiertePunkte = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    markiertePunkte += bild.pixelColor(x, y) == markiert;
            EXPECT_EQ(markiertePunkte, 0);
        }
    }
    // The loop ended on row 1, where just the second extra field is switched on.
    EXPECT_FALSE(e.ZusatzB[0]->isEnabled());
    EXPECT_TRUE(e.ZusatzB[1]->isEnabled());
}

TEST_F(EditorTest, IconInsideTheProgramFolderIsStoredRelativeOutsideAbsolute)
{
    Kategoriedokument d({"A", "B"}, {});
    Vorgaben(d.dok);
    TDefKat e(d.dok);
    zeigen(e);
    EXPECT_FALSE(e.SpeedButton2->isEnabled());
    // Queued before the click, as the result the file dialog will hand back.
    dialoge.file({true, prog + "ICO/lok.bmp", 0, false});
    klick(e.SpeedButton1);
    ASSERT_EQ(dialoge.fileRequests().size(), 1u);
    // With no icon set yet, the dialog starts in the ICO folder.
    EXPECT_EQ(dialoge.fileRequests()[0].folder, prog + "ICO");
    EXPECT_TRUE(dialoge.fileRequests()[0].filter.contains("*.bmp"));
    // The program folder is cut off and the rest is stored with a backslash, as in "ICO\lok.bmp",
    // whatever separator the dialog delivered.
    EXPECT_EQ(e.Kopien[0].Kategorie->Symboldatei, "ICO\\lok.bmp");
    EXPECT_TRUE(e.HatSymbol());
    EXPECT_FALSE(e.Piktogramm->pixmap().isNull());
    EXPECT_TRUE(e.Buttonerz->isEnabled());  // a picture is shown, though no short name
    EXPECT_TRUE(e.SpeedButton2->isEnabled());

    // The label "Icon:" opens the same dialog; a PCX file outside the folder.
    zeileWaehlen(e, 1);
    dialoge.file({true, dir.filePath("anders/signal.pcx"), 0, false});
    QTest::mouseClick(e.Label4, Qt::LeftButton);
    ASSERT_EQ(dialoge.fileRequests().size(), 2u);
    EXPECT_EQ(e.Kopien[1].Kategorie->Symboldatei.toQString(), dir.filePath("anders/signal.pcx"));
    // The size of the PCX picture, which proves that the file was read and not just its path
    // stored.
    EXPECT_EQ(e.symbolBild().size(), QSize(20, 10));

    // Cancelled: nothing changes.
    dialoge.fileCancelled();
    klick(e.SpeedButton1);
    EXPECT_EQ(e.Kopien[1].Kategorie->Symboldatei.toQString(), dir.filePath("anders/signal.pcx"));

    // Clearing clears the picture shown, the file stays with the category.
    klick(e.SpeedButton2);
    EXPECT_FALSE(e.HatSymbol());
    EXPECT_FALSE(e.SpeedButton2->isEnabled());

    klick(e.ButtonOK);
    EXPECT_EQ(d.dok.Kategorien[0]->Symboldatei, "ICO\\lok.bmp");
    EXPECT_EQ(d.dok.Kategorien[1]->Symboldatei.toQString(), dir.filePath("anders/signal.pcx"));
}

TEST_F(EditorTest, ToolbarRuleFollowsEveryShownCategory)
{
    // Both short names empty: the short name's text does not change between
    // them, yet only the one with an icon may have a toolbar button.
    Kategoriedokument d({"MitSymbol", "Ohne"}, {});
    Vorgaben(d.dok);
    d.dok.Kategorien[0]->Symboldatei = "ICO\\lok.bmp";
    TDefKat e(d.dok);
    zeigen(e);
    EXPECT_TRUE(e.Buttonerz->isEnabled());
    EXPECT_TRUE(e.Buttonerz->isChecked());
    zeileWaehlen(e, 1);
    EXPECT_FALSE(e.Buttonerz->isEnabled());
    EXPECT_FALSE(e.Buttonerz->isChecked());
    // Merely showing the category clears the switch in its copy, because it has neither icon nor
    // short name.
    EXPECT_EQ(e.Kopien[1].Kategorie->Buttonerz, 0);
    // Going back checks that A kept its own value and did not take over the 0 written for B.
    zeileWaehlen(e, 0);
    EXPECT_TRUE(e.Buttonerz->isEnabled());
    EXPECT_TRUE(e.Buttonerz->isChecked());

    // A short name allows the button; removing it takes the button away.
    // Typing stops at three characters.
    zeileWaehlen(e, 1);
    tippen(e.KatKurz, "Ohne");
    EXPECT_EQ(e.Kopien[1].Kategorie->Kurzname, "Ohn");
    EXPECT_TRUE(e.Buttonerz->isEnabled());
    // The short name only permits the button; it does not switch it on, so a click is still needed
    // to get from 0 to 1.
    ankreuzen(e, "Buttonerz");
    EXPECT_EQ(e.Kopien[1].Kategorie->Buttonerz, 1);
    tippen(e.KatKurz, QString());
    EXPECT_FALSE(e.Buttonerz->isEnabled());
    EXPECT_EQ(e.Kopien[1].Kategorie->Buttonerz, 0);
}

TEST_F(EditorTest, LongerShortNameFromAFileIsShownAndKept)
{
    Kategoriedokument d({"Track"}, {});
    Vorgaben(d.dok);
    d.dok.Kategorien[0]->Kurzname = "Trck";
    TDefKat e(d.dok);
    zeigen(e);
    // Four characters, though typing stops at three: the limit must not cut a text that is loaded,
    // or OK would store "Trc".
    EXPECT_EQ(e.KatKurz->text(), "Trck");
    klick(e.ButtonOK);
    EXPECT_EQ(d.dok.Kategorien[0]->Kurzname, "Trck");
}

TEST_F(EditorTest, CancelAppliesNothingButTheCatalogueSwitch)
{
    Kategoriedokument d({"A", "B", "C"}, {1, 2, 3});
    Vorgaben(d.dok);
    // The object's address, kept to show that cancelling leaves the very same category in place
    // and not an equal one.
    const TKategorie* erste = d.dok.Kategorien[0].get();
    TDefKat e(d.dok);
    zeigen(e);
    EXPECT_FALSE(e.Feldbox(fsKollnummer)->isEnabled());
    ankreuzen(e, "Kollnummer_Aktiv");
    EXPECT_EQ(d.dok.Sammlerkatalogunterstuetzung, 1);  // at once
    EXPECT_TRUE(e.Feldbox(fsKollnummer)->isEnabled());
    e.SpurweitenWahl->setCurrentIndex(5);
    ankreuzen(e, "Mittelleiter_Aktiv");
    zeileWaehlen(e, 1);
    // Selecting a row reloads gauge and centre rail from the document, which undoes both changes.
    // The catalogue switch stays on because the document already holds it.
    EXPECT_EQ(e.SpurweitenWahl->currentText(), "H0/00");
    EXPECT_TRUE(e.Mittelleiter_Aktiv->isChecked());
    EXPECT_TRUE(e.Kollnummer_Aktiv->isChecked());
    // B is moved and changed before cancelling, so both the order and the contents of the copies
    // differ from the document.
    klick(e.KatAb);
    ankreuzen(e, "Firma");
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_EQ(e.result(), int(QDialog::Rejected));
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(d.dok.Kategorien[0].get(), erste);
    EXPECT_EQ(d.Namen(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(d.Nummern(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(d.dok.Kategorien[1]->Feldschalter[fsFirma], 1);
    EXPECT_EQ(d.dok.Spurweitenname, "H0/00");
    EXPECT_EQ(d.dok.Mittelleiterunterstuetzung, 1);
    EXPECT_EQ(d.dok.Sammlerkatalogunterstuetzung, 1);
}

TEST_F(EditorTest, OKSetsGaugeAndSwitchesOfTheDocument)
{
    Kategoriedokument d({"A"}, {});
    Vorgaben(d.dok);
    d.dok.Spurweitenname = "H0";  // an older file's name: shown by its index
    TDefKat e(d.dok);
    zeigen(e);
    EXPECT_EQ(e.SpurweitenWahl->currentText(), "H0/00");
    seiteZeigen(e, e.SpurweitenWahl);
    e.SpurweitenWahl->setFocus();
    // Each key moves one entry, from 3 to 5.
    QTest::keyClick(e.SpurweitenWahl, Qt::Key_Down);
    QTest::keyClick(e.SpurweitenWahl, Qt::Key_Down);
    EXPECT_EQ(e.SpurweitenWahl->currentText(), "N");
    ankreuzen(e, "Mittelleiter_Aktiv");
    klick(e.ButtonOK);
    EXPECT_EQ(d.dok.Spurweitenindex, 5);
    EXPECT_EQ(d.dok.Spurweitenname, "N");
    EXPECT_EQ(d.dok.Mittelleiterunterstuetzung, 0);
    EXPECT_EQ(d.dok.Sammlerkatalogunterstuetzung, 0);
}

TEST_F(EditorTest, CollectorsCatalogueNameAndHelp)
{
    // The translation runs last: the language file's captions win over the
    // catalogue's name, which shows only where the file has no text.
    const QByteArray ganz = ReadFileBytes(prog + "english.lng");
    QByteArray ohne = ganz;
    // Renames the two keys so that they are not found. The leading line break ties each match to
    // the start of a line, and the "=" keeps the shorter key from matching the longer one.
    ohne.replace("\nKollnummer_Aktiv=", "\nX_Kollnummer_Aktiv=").replace("\nKollnummer=", "\nX_Kollnummer=");
    const struct {
        const char* fall;
        QByteArray datei;
        const char* schalter;
        const char* feld;
    } faelle[] = {
        {"shipped file", ganz, "Activate support of collector's catalogues", "Collector's catalogue number"},
        {"file without both keys", ohne, "Activating support of the collector's catalogue Koll", "Kollnummer"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Must be written before the editor is built, because the constructor already translates
        // the form.
        ASSERT_TRUE(WriteFileBytes(prog + "english.lng", f.datei));
        Kategoriedokument d({"A"}, {});
        Vorgaben(d.dok);
        TDefKat e(d.dok, nullptr, "Koll");
        zeigen(e);
        EXPECT_EQ(e.Kollnummer_Aktiv->text(), f.schalter);
        EXPECT_EQ(e.Feldbox(fsKollnummer)->text(), f.feld);
        EXPECT_EQ(e.windowTitle().left(6), "Define");  // the rest of the form is translated either way
    }

    Kategoriedokument d({"A"}, {});
    Vorgaben(d.dok);
    TDefKat e(d.dok, nullptr, "Koll");
    int kontext = 0;
    Hilfeaufruf = [&](int k) { kontext = k; };
    klick(e.ButtonHilfe);
    EXPECT_EQ(kontext, 40000);
}

TEST_F(EditorTest, HiddenNewAndDeleteCommands)
{
    // The single item has number 2, so A can be deleted and B cannot.
    Kategoriedokument d({"A", "B"}, {2});
    Vorgaben(d.dok);
    TDefKat e(d.dok);
    zeigen(e);
    EXPECT_TRUE(e.KatLoesch->isEnabled());
    // Called directly because the buttons are hidden and cannot be clicked.
    e.KatNeuClick();
    EXPECT_EQ(Listeneintraege(e), (QStringList{"A", "B", "Neue Kategorie"}));
    EXPECT_EQ(e.KategorieListe->currentRow(), 2);
    EXPECT_EQ(e.KatName->text(), "Neue Kategorie");
    EXPECT_TRUE(e.KatAuf->isEnabled());
    EXPECT_FALSE(e.KatAb->isEnabled());
    EXPECT_TRUE(e.NeuUnbenannt);
    EXPECT_EQ(e.ZusatzB[0]->text(), " ");
    zeileWaehlen(e, 1);  // items belong to B
    EXPECT_FALSE(e.KatLoesch->isEnabled());
    EXPECT_EQ(e.Nichtloeschtext->text(), QString::fromLatin1(TxtNichtLoeschbar));
    zeileWaehlen(e, 0);
    EXPECT_TRUE(e.KatLoesch->isEnabled());
    EXPECT_EQ(e.Nichtloeschtext->text(), "");
    e.KatLoeschClick();
    EXPECT_EQ(Listeneintraege(e), (QStringList{"B", "Neue Kategorie"}));
    // With A gone, B moves up into row 0 and is the current category.
    EXPECT_EQ(e.KategorieListe->currentRow(), 0);
    zeileWaehlen(e, 1);
    klick(e.ButtonOK);
    EXPECT_EQ(d.Namen(), (std::vector<std::string>{"B", "Neue Kategorie"}));
    EXPECT_EQ(d.dok.Kategorien[1]->Kurzname, "Neu");  // the name step completed the new category
    EXPECT_EQ(d.dok.Kategorien[1]->Buttonerz, 1);
    // B existed before, so it gets no short name made up for it, unlike the new category.
    EXPECT_EQ(d.dok.Kategorien[0]->Kurzname, "");
    // The item stays with B, whose number drops from 2 to 1 once A is deleted.
    EXPECT_EQ(d.Nummern(), std::vector<int>{1});
}

TEST_F(EditorTest, Screenshot)
{
    const QByteArray ziel = qgetenv("RAZU_SCREENSHOT_DIR");
    // Without a target folder the test is skipped and not failed, so ordinary runs write no
    // pictures.
    if (ziel.isEmpty())
        GTEST_SKIP() << "RAZU_SCREENSHOT_DIR not set";
    Kategoriedokument d({"Locomotives", "Coaches", "Freight cars", "Track"}, {1, 2});
    Vorgaben(d.dok);
    d.dok.Kategorien[0]->Symboldatei = "ICO\\lok.bmp";
    d.dok.Kategorien[0]->Kurzname = "Lok";
    TDefKat e(d.dok);
    e.show();
    // Grabbing waits until the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    for (int i = 0; i < 4; ++i) {
        e.PageControl1->setCurrentIndex(i);
        QCoreApplication::processEvents();  // the page's layout
        // Saves one picture per page, defkat0.png to defkat3.png. The folder name comes from the
        // environment as bytes in the local encoding and is converted accordingly.
        e.grab().save(QString::fromLocal8Bit(ziel) + QStringLiteral("/defkat%1.png").arg(i));
    }
}
