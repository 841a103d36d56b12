// The two matching dialogs of the text import, clicked as a user does.

#include "textiotest.h"

#include "platform/inifile.h"
#include "platform/ui/modaldialog.h"
#include "settings/ui/locale.h"
#include "settings/programm.h"
#include "mainwindow/dialoge/importzuordnung.h"
#include "support/sprachpruefung.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Clicks a row with a real mouse event. Item rectangles are in viewport coordinates, so the click
// goes to the viewport, and the list scrolls first because a row such as 104 may lie outside the
// visible part.
void KlickeEintrag(QListWidget* liste, int zeile)
{
    QListWidgetItem* i = liste->item(zeile);
    liste->scrollToItem(i);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(i).center());
}

// Esc, the window manager's close and Alt+F4 must not end the dialog.
void VersucheZuSchliessen(QDialog& d)
{
    // In a plain QDialog Escape calls reject(), while close() sends a close event, so each way is
    // tried by itself. The dialog must already be shown when this is called, or the checks fail at
    // once.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible()) << "Esc";
    d.close();
    EXPECT_TRUE(d.isVisible()) << "close";
    QTest::keyClick(&d, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(d.isVisible()) << "Alt+F4";
}

// The base fixture supplies z and d. The tests here count on its three categories in the order
// Loks, Wagen, Gleise.
class Dialoge : public TextTest {};

TEST_F(Dialoge, ColumnDialogOnlyEndsThroughOkAfterAChoice)
{
    Importdialoge dialoge(nullptr, z.Kategorien);
    TErsatzfenster& f = dialoge.Ersatz();
    // Qt adds the usual title bar buttons by itself unless CustomizeWindowHint is set, so both
    // flags are needed to prove that the close button is gone.
    EXPECT_TRUE(f.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    // Stops the test if the count is off: with 105 entries the last row is 104, and item() returns
    // null beyond the end.
    ASSERT_EQ(f.ListBox1->count(), 105);
    EXPECT_EQ(f.ListBox1->item(1)->text(), "Category As Number");
    EXPECT_EQ(f.ListBox1->item(104)->text(), "Text");
    // names from the file are shown as they are, never as markup
    EXPECT_EQ(f.Unbekannt->textFormat(), Qt::PlainText);
    for (QLabel* l :
         {dialoge.Kategorie().Kat, dialoge.Kategorie().Bahngesellschaft, dialoge.Kategorie().Kurzbeschreibung})
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();

    int gezeigt = 0;
    bool okAmAnfang = true;
    // The real modal loop: the user acts while the dialog is open.
    auto handeln = [&](int zeile) {
        // A zero timer fires only when an event loop runs, here the one that SpalteWaehlen opens.
        // So the action is queued before the call that it answers. zeile is captured by value
        // because handeln has returned by then.
        QTimer::singleShot(0, [&, zeile] {
            ++gezeigt;
            okAmAnfang = f.Ok->isEnabled();
            VersucheZuSchliessen(f);
            // This first click must have no effect, as nothing is selected yet. The second click,
            // after the choice, ends the dialog.
            QTest::mouseClick(f.Ok, Qt::LeftButton);
            EXPECT_TRUE(f.isVisible()) << "OK waits for a choice";
            if (zeile >= 0)
                KlickeEintrag(f.ListBox1, zeile);
            QTest::mouseClick(f.Ok, Qt::LeftButton);
        });
    };
    handeln(14);
    // Blocks until the queued clicks press OK, then returns the zero-based row that was clicked.
    EXPECT_EQ(dialoge.SpalteWaehlen("Kurzbeschreibung"), 14);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_FALSE(okAmAnfang);
    EXPECT_EQ(f.Unbekannt->text(), "Kurzbeschreibung");
    EXPECT_FALSE(f.isVisible());

    // the next question starts without a choice: Enter gives the name no
    // column the user has not seen
    QTimer::singleShot(0, [&] {
        // The same dialog object is used again, so the choice of row 14 must have been cleared.
        okAmAnfang = f.Ok->isEnabled();
        EXPECT_TRUE(f.ListBox1->selectedItems().isEmpty());
        EXPECT_EQ(f.Unbekannt->text(), QString::fromLatin1("Hersteller \xE4"));
        // One key goes to the dialog and the other to the list, because either could have the
        // focus and pass Enter on to OK.
        QTest::keyClick(&f, Qt::Key_Return);
        QTest::keyClick(f.ListBox1, Qt::Key_Enter);
        EXPECT_TRUE(f.isVisible()) << "Enter without a choice";
        // typing a name's first letters selects it where the user sees it
        f.ListBox1->setFocus();
        // The list's keyboard search moves the current row to 4, and that also counts as a choice:
        // the Return that follows closes the dialog and 4 is the result.
        QTest::keyClicks(f.ListBox1, "Pre");
        EXPECT_EQ(f.ListBox1->currentRow(), 4);
        QTest::keyClick(f.ListBox1, Qt::Key_Return);
    });
    EXPECT_EQ(dialoge.SpalteWaehlen("Hersteller \xE4"), 4);
    EXPECT_FALSE(okAmAnfang);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Dialoge, CategoryDialogChoiceIgnoreBoxAndNewEntry)
{
    Importdialoge dialoge(nullptr, z.Kategorien);
    TKategoriefenster& f = dialoge.Kategorie();
    ASSERT_EQ(f.ListBox1->count(), 3);
    EXPECT_EQ(f.ListBox1->item(0)->text(), "Loks");

    TDaten a;
    a.Bahngesell = "DB";
    // The item holds its text as single bytes, \xFC being the u with umlaut. The label must show
    // the Unicode character, which the check below writes in UTF-8.
    a.Kurztext = "Dampflok \xFC";
    const std::vector<AnsiString> namen = {"Loks", "Wagen", "Gleise"};
    // Starts as true so that the later EXPECT_FALSE also fails if the queued action never ran.
    bool okAmAnfang = true;
    QTimer::singleShot(0, [&] {
        okAmAnfang = f.Ok->isEnabled();
        EXPECT_EQ(f.Kat->text(), "Unknown: Lokomotiven");
        EXPECT_EQ(f.Bahngesellschaft->text(), "DB");
        EXPECT_EQ(f.Kurzbeschreibung->text(), QString::fromUtf8("Dampflok ü"));
        VersucheZuSchliessen(f);
        // the box alone enables OK; unticking it disables OK again
        QTest::mouseClick(f.Ignoriere_Kategorien, Qt::LeftButton);
        EXPECT_TRUE(f.Ok->isEnabled());
        QTest::mouseClick(f.Ignoriere_Kategorien, Qt::LeftButton);
        EXPECT_FALSE(f.Ok->isEnabled());
        KlickeEintrag(f.ListBox1, 1);
        EXPECT_TRUE(f.Ok->isEnabled());
        // Ticking and unticking again with row 1 selected leaves OK disabled. The selection no
        // longer counts, which is why the same row has to be clicked once more before OK works.
        QTest::mouseClick(f.Ignoriere_Kategorien, Qt::LeftButton);
        QTest::mouseClick(f.Ignoriere_Kategorien, Qt::LeftButton);
        EXPECT_FALSE(f.Ok->isEnabled()) << "even with an entry selected";
        KlickeEintrag(f.ListBox1, 1);
        QTest::mouseClick(f.Ok, Qt::LeftButton);
    });
    Importzuordnung::Kategoriewahl w = dialoge.KategorieWaehlen("Lokomotiven", a, namen);
    EXPECT_FALSE(okAmAnfang);
    // Position is the zero-based index into the names passed in: row 1 is "Wagen".
    EXPECT_EQ(w.Position, 1);
    EXPECT_FALSE(w.Ignorieren);

    // the list grows with "Without category"; the box is ticked this time
    const std::vector<AnsiString> mehr = {"Loks", "Wagen", "Gleise", TxtOhneKategorie};
    // Second question to the same dialog. The list must now have four rows, without a selection
    // left over from the first question.
    QTimer::singleShot(0, [&] {
        okAmAnfang = f.Ok->isEnabled();
        EXPECT_EQ(f.ListBox1->count(), 4);
        EXPECT_EQ(f.ListBox1->item(3)->text(), TxtOhneKategorie);
        EXPECT_TRUE(f.ListBox1->selectedItems().isEmpty());
        QTest::keyClick(&f, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "Enter without a choice";
        QTest::mouseClick(f.Ignoriere_Kategorien, Qt::LeftButton);
        QTest::mouseClick(f.Ok, Qt::LeftButton);
    });
    // With an empty category name only the prefix appears. Position is not checked, since the
    // ticked box is the answer here.
    w = dialoge.KategorieWaehlen("", a, mehr);
    EXPECT_FALSE(okAmAnfang) << "the previous choice is not offered again";
    EXPECT_EQ(f.Kat->text(), "Unknown: ");
    EXPECT_TRUE(w.Ignorieren);
}

// The prefix before an unknown category is the language file's.
TEST_F(Dialoge, UnknownCategoryPrefixFromTheLanguageFile)
{
    QTemporaryDir prog;
    // The entry is written without a space after the colon, but the label is expected as "Fremd:
    // Lokomotiven", so the space does not come from the file.
    ASSERT_TRUE(WriteFileBytes(prog.filePath("english.lng"), "[Kategoriefenster]\nTxtUnbekannteKategorie=Fremd:\n"));
    // QTemporaryDir::path() has no slash at its end, so one is added. The directory is set before
    // the dialogs are built, so that they can find the language file.
    Programmverzeichnis = prog.path() + QLatin1Char('/');
    Importdialoge dialoge(nullptr, z.Kategorien);
    TKategoriefenster& f = dialoge.Kategorie();
    TDaten a;
    QString gezeigt;
    QTimer::singleShot(0, [&] {
        gezeigt = f.Kat->text();
        KlickeEintrag(f.ListBox1, 0);
        QTest::mouseClick(f.Ok, Qt::LeftButton);
    });
    dialoge.KategorieWaehlen("Lokomotiven", a, {"Loks", "Wagen", "Gleise"});
    // The program directory is global and would otherwise point later tests at a folder that is
    // deleted with this test.
    Programmverzeichnis.clear();
    EXPECT_EQ(gezeigt, "Fremd: Lokomotiven");
}

TEST_F(Dialoge, ImportThroughTheRealDialogs)
{
    // The import asks the column dialog, then the category dialog, and the
    // user's clicks decide where the values go.
    Importdialoge dialoge(nullptr, z.Kategorien);
    QStringList gezeigt;
    // Takes the place of the modal loop for as long as seam lives: the import hands each dialog to
    // this function and goes on with the result it returns. The dialog must be shown here, because
    // the clicks need a visible window. Which question is being asked is told by the dialog's
    // address.
    ScopedDialogausfuehrung seam([&](QDialog& d) {
        d.show();
        gezeigt << d.objectName();
        if (&d == &dialoge.Ersatz()) {
            KlickeEintrag(dialoge.Ersatz().ListBox1, 3);
            QTest::mouseClick(dialoge.Ersatz().Ok, Qt::LeftButton);
        } else {
            KlickeEintrag(dialoge.Kategorie().ListBox1, 2);
            QTest::mouseClick(dialoge.Kategorie().Ok, Qt::LeftButton);
        }
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    // "Hersteller" is no known column and "Schienen" no known category, so each brings up one
    // dialog. "Category" and "Description" are recognised without a question.
    TextImportierenDaten(z, d, "Hersteller;Category;Description\r\nMaehler;Schienen;Gerade\r\n", dialoge);
    EXPECT_EQ(gezeigt, (QStringList{"Ersatzfenster", "Kategoriefenster"}));
    ASSERT_EQ(z.Artikelanzahl, 1);
    EXPECT_EQ(z.Artikelliste->Firma, "Maehler");
    // Row 2 was clicked, and category numbers start at 1, so the item gets 3, which is "Gleise".
    EXPECT_EQ(z.Artikelliste->Kategorienummer, 3);
    EXPECT_EQ(dialoge.Kategorie().ListBox1->item(2)->text(), "Gleise") << "the entry keeps its name";
}

// Texts from the file and the item, however long, leave the dialog on the
// screen with its button in reach; the whole text is in the tooltip.
TEST_F(Dialoge, LongOutsideTextsAreShortenedToTheScreen)
{
    Importdialoge dialoge(nullptr, z.Kategorien);
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    std::string woerter;
    // Each round adds 14 characters, so the loop stops after 358 rounds with 5012. This text can
    // wrap at its spaces; einWort has no place to break and tests the other case.
    while (woerter.size() < 5000)
        woerter += "Personenwagen ";
    const std::string einWort(5000, 'W');
    // The button's corner is mapped to global coordinates because the screen rectangle is in
    // those. The whole button must lie inside the area left free by panels and taskbars.
    const auto imBild = [&](QDialog& f, QPushButton* ok, const char* was) {
        EXPECT_LE(f.frameGeometry().width(), bildschirm.width()) << was;
        EXPECT_TRUE(bildschirm.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) << was;
    };
    // The tooltip is broken into lines, so the breaks are taken out before it is compared with the
    // full text. toolTip() returns a copy; the label itself is not changed.
    const auto ganz = [](const QLabel* l) { return l->toolTip().remove(QLatin1Char('\n')); };

    for (const std::string& text : {woerter, einWort}) {
        TDaten a;
        a.Bahngesell = AnsiString(text);
        a.Kurztext = AnsiString(text);
        TKategoriefenster& k = dialoge.Kategorie();
        // Capturing by reference is fine here because KategorieWaehlen returns only after this
        // action has run, while text and k still exist.
        QTimer::singleShot(0, [&] {
            imBild(k, k.Ok, "category question");
            EXPECT_EQ(ganz(k.Kurzbeschreibung), QString::fromStdString(text));
            EXPECT_EQ(ganz(k.Kat), QString::fromLatin1(TxtUnbekannteKategorie) + QString::fromStdString(text));
            // The label shows a shortened text of fewer than 1000 characters, while the tooltip
            // checked above holds all of it.
            EXPECT_LT(k.Kurzbeschreibung->text().size(), 1000);
            KlickeEintrag(k.ListBox1, 0);
            QTest::mouseClick(k.Ok, Qt::LeftButton);
        });
        EXPECT_EQ(dialoge.KategorieWaehlen(AnsiString(text), a, {"Loks", "Wagen", "Gleise"}).Position, 0);

        TErsatzfenster& e = dialoge.Ersatz();
        QTimer::singleShot(0, [&] {
            imBild(e, e.Ok, "column question");
            EXPECT_EQ(ganz(e.Unbekannt), QString::fromStdString(text));
            EXPECT_GT(e.Unbekannt->height(), 0);
            // Picks the last row, so the list must still scroll and take clicks beside the long
            // text.
            KlickeEintrag(e.ListBox1, 104);
            QTest::mouseClick(e.Ok, Qt::LeftButton);
        });
        EXPECT_EQ(dialoge.SpalteWaehlen(AnsiString(text)), 104);
    }
    // a short text is shown whole, without a tooltip
    TDaten a;
    // The dialog has just shown long texts, so this also proves that their tooltip does not stay
    // behind.
    a.Kurztext = "Personenwagen";
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialoge.Kategorie().Kurzbeschreibung->text(), "Personenwagen");
        EXPECT_TRUE(dialoge.Kategorie().Kurzbeschreibung->toolTip().isEmpty());
        KlickeEintrag(dialoge.Kategorie().ListBox1, 1);
        QTest::mouseClick(dialoge.Kategorie().Ok, Qt::LeftButton);
    });
    dialoge.KategorieWaehlen("Wagen2", a, {"Loks", "Wagen", "Gleise"});
}

// A message box quoting a line of a file stays on the screen as well.
TEST_F(Dialoge, MessageBoxWithALongLineFitsTheScreen)
{
    const QRect bildschirm = QGuiApplication::primaryScreen()->availableGeometry();
    const QString zeile(200000, QLatin1Char('x'));
    // Set only once the box has been found. If the timer's action never ran or found no box, the
    // final check fails.
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        // MessageDlg builds its box internally, so the test gets hold of it as the active modal
        // widget.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        gesehen = true;
        EXPECT_LE(box->frameGeometry().width(), bildschirm.width());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(bildschirm.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
        // Only the first 1000 characters of the quoted line are compared, so the tooltip may end
        // before the line's 200000.
        EXPECT_TRUE(box->toolTip().remove(QLatin1Char('\n')).startsWith("Bad line: " + zeile.left(1000)));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // Returns only after the queued click on OK, so the timer has to be set before this call.
    EXPECT_EQ(MessageDlg("Bad line: " + zeile + "\nNothing has been imported.", MsgDlgType::Error, mbOK), mrOk);
    EXPECT_TRUE(gesehen);
}

TEST_F(Dialoge, TranslateFromTheLanguageFile)
{
    // Reads the language file from the source tree and holds both dialogs against it. The ASSERT
    // is needed because ini is dereferenced below and may be empty if loading failed.
    const auto ini = IniFile::load(SourceDir() + "/resources/english.lng");
    ASSERT_TRUE(ini.has_value());
    Importdialoge dialoge(nullptr, z.Kategorien);
    // set by the import, never translated
    for (QWidget* form : {static_cast<QWidget*>(&dialoge.Ersatz()), static_cast<QWidget*>(&dialoge.Kategorie())})
        ErwarteSprachabschnittPasst(form, *ini, {"Unbekannt", "Kat", "Bahngesellschaft", "Kurzbeschreibung"});
}

}  // namespace
