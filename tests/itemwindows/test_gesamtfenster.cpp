// The statistics window driven through its widgets, and its printout.

#include "itemwindows/gesamtfenster.h"
#include "itemwindows/core/statistikdruck.h"
#include "itemwindows/ansichtdruckbefehl.h"

#include "pictures/ui/druckdialog.h"
#include "platform/ui/dialogs.h"
#include "platform/inifile.h"
#include "settings/einstellungsspeicherung.h"
#include "settings/ui/locale.h"
#include "settings/settingsstore.h"
#include "settings/ui/optionen.h"
#include "platform/ui/modaldialog.h"
#include "statistikfixture.h"
#include "support/druckziel.h"
#include "support/formansicht.h"
#include "support/sprachpruefung.h"
#include "support/pdftext.h"
#include "settings/programm.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>
#include <numeric>

namespace {

// Drives the statistics window through clicks, keys and replaced dialogs, and reads the outcome
// from its grids, labels, messages, PDF files and remembered settings. A test first prepares the
// document and options held by the fixture, then calls fenster(), because the first show fills the
// window. Print tests put a function in place of the printer dialog that directs the printer to a
// file, whose text is then examined. Window positions live in global settings, so tests that
// change them save a copy first and put it back at the end. The options dialog, the printout and
// the column widths are also tested without the window.
class GesamtfensterTest : public ::testing::Test {
protected:
    // Windows receive pointers into this document, so it has to outlive them. A window held by a
    // local unique_ptr in the test body is destroyed before the fixture's members.
    StatistikDokument d;
    // Collects the texts of messages the window raises; an empty texts() means that none came up.
    ScriptedDialogs dialoge;
    // Not handed over in fenster(), yet it decides which columns the window shows, so changes
    // belong before the window is created.
    TOptionen optionen;
    QTemporaryDir dir;

    void SetUp() override
    {
        // Five values are on, which with the name column makes six columns. Off are the third, the
        // estimated value, and the last two, of which the final one, OptAUK, hides unused
        // categories.
        optionen.Statistikoptionen = {true, true, false, true, true, true, false, false};
        optionen.Laengen_Metrisch->setChecked(true);
        // Takes over the radio button set just before; a test that checks another length unit has
        // to call it again.
        optionen.WerteUebernehmen();
    }
    void TearDown() override
    {
        Programmeinstellungen.Geladen = false;  // later windows as without settings
        // The functions installed by tests capture locals by reference, so one left in place would
        // point to variables that are gone.
        SetzeDruckdialog({});
    }
    // Returns a window that is already shown. Auswahl is either one of the two special selections
    // or a category index, so fenster(5) opens directly on the sixth category.
    std::unique_ptr<TGesamtfenster> fenster(std::int32_t auswahl = UebersichtAuswahl)
    {
        auto w = std::make_unique<TGesamtfenster>(d.dok);
        w->Adresslisten = &d.adressen;
        w->ErsterArtikel = d.dok.Artikelliste;
        w->Anzahl = d.dok.Artikelanzahl;
        w->Dateiname = "Collection";
        w->Auswahl = auswahl;
        // Comes last because showing the window the first time computes its contents from the
        // members set above.
        w->show();
        return w;
    }
    // A cell without an item counts as empty text, so the list is as long as the grid has rows.
    // Hidden rows are included, so tests for hiding ask isRowHidden instead.
    static QStringList spalte(QTableWidget* g, int c)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << (g->item(i, c) ? g->item(i, c)->text() : QString());
        return r;
    }
    static QStringList zeile(QTableWidget* g, int r)
    {
        QStringList z;
        for (int c = 0; c < g->columnCount(); ++c)
            z << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return z;
    }
    // A check box reacts to clicks on its box and caption, at its left.
    static void klickBox(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2)); }
    static void klickZeile(QTableWidget* g, int r)
    {
        // visualRect is in viewport coordinates, which is why the click goes to the viewport and
        // not to the grid. The row has to be shown and scrolled into view, or the centre misses
        // it.
        const QRect rect = g->visualRect(g->model()->index(r, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

}  // namespace

TEST_F(GesamtfensterTest, FirstActivationFillsOverviewSumsAndLabels)
{
    auto w = fenster();
    EXPECT_TRUE(w->Aktiviert);
    EXPECT_EQ(w->windowTitle(), "QX Trenvora - Statistics");
    EXPECT_FALSE(w->AllesLabel->isVisible());
    EXPECT_EQ(w->GesamtGrid->columnCount(), 6);
    EXPECT_EQ(w->GesamtGrid->horizontalHeaderItem(1)->text(), "pcs.");
    EXPECT_EQ(spalte(w->GesamtGrid, 0),
              (QStringList{"Locomotives", "Track", "Overhead line", "Accessories", "Track with engines", "Empty"}));
    // The percentage is the gain over the purchase price: (450 - 220) / 220 = 104.55 %.
    EXPECT_EQ(zeile(w->GesamtGrid, 0),
              (QStringList{"Locomotives", "4 ", "EUR 450.00", "EUR 220.00", "104.55 %", "0.800 m"}));
    // Worked the same way: (640 - 370) / 370 = 72.97 %. The length cell stays blank in this row;
    // the rolling stock row below has one.
    EXPECT_EQ(zeile(w->SummeGrid, 0),
              (QStringList{"Entire collection", "22 ", "EUR 640.00", "EUR 370.00", "72.97 %", ""}));
    EXPECT_EQ(zeile(w->SummeGrid, 1),
              (QStringList{"Rolling stock only", "5 ", "EUR 480.00", "EUR 230.00", "108.70 %", "1.000 m"}));
    EXPECT_EQ(w->SummeGrid->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(w->FirmenLabel->text(), "Articles by 4 manufacturers existing");
    // Items are entries, not pieces: 7 entries make up the 22 pieces in the sums.
    EXPECT_EQ(w->LabelPositionen->text(), "The file contains 7 items.");
    // The difference of the two totals, 640 - 370.
    EXPECT_EQ(w->LabelWertstWaehrung->text(), "The total increase in value equals EUR 270.00");
    // 1.000 m of rolling stock at 9.80 % corresponds to about 10.2 m of track.
    EXPECT_EQ(w->LabelFahrzeugeinnahme->text(), "The rolling stock covers 9.80 % of the tracks.");
    EXPECT_EQ(w->LabelElektrifizierung->text(), "The tracks are electrified to 19.61 %.");
    EXPECT_TRUE(dialoge.texts().isEmpty());
    // Saves a picture of the window when the variable names a folder; it has no influence on the
    // checks.
    if (!qEnvironmentVariable("RAZU_PDF_AUFHEBEN").isEmpty())
        w->grab().save(qEnvironmentVariable("RAZU_PDF_AUFHEBEN") + QStringLiteral("/gesamtfenster.png"));
    // A second show computes nothing again.
    w->hide();
    w->show();
    EXPECT_TRUE(dialoge.texts().isEmpty());
}

TEST_F(GesamtfensterTest, NavigationByClicks)
{
    auto w = fenster();
    klickZeile(w->GesamtGrid, 0);  // Locomotives: its manufacturers
    EXPECT_EQ(w->Auswahl, 0);
    EXPECT_EQ(w->windowTitle(), "QX Trenvora - Statistics - Locomotives");
    EXPECT_TRUE(w->AllesLabel->isVisible());
    EXPECT_EQ(spalte(w->GesamtGrid, 0), (QStringList{"Alba Modellbau", "Pela"}));
    EXPECT_EQ(w->SummeGrid->item(1, 0)->text(), "Thereof Locomotives");

    QTest::mouseClick(w->Label1, Qt::LeftButton);  // the same category's dealers
    // Auswahl stays 0 because it holds the category alone. Whether the rows are manufacturers or
    // dealers shows only in the grid's contents.
    EXPECT_EQ(w->Auswahl, 0);
    EXPECT_EQ(spalte(w->GesamtGrid, 0), (QStringList{"Meyer", "Schmidt"}));

    klickZeile(w->GesamtGrid, 1);  // any row of a group view: back to the overview
    EXPECT_EQ(w->Auswahl, UebersichtAuswahl);
    EXPECT_EQ(w->GesamtGrid->rowCount(), 6);

    QTest::mouseClick(w->FirmenLabel, Qt::LeftButton);
    // The whole collection by manufacturer and, further down, by dealer share this one value; the
    // caption of the second sum row tells them apart.
    EXPECT_EQ(w->Auswahl, GesamtAuswahl);
    EXPECT_EQ(spalte(w->GesamtGrid, 0), (QStringList{"Alba Modellbau", "Kato", "Pela", "Zeta"}));
    EXPECT_EQ(w->SummeGrid->item(1, 0)->text(), "Thereof all manufacturers");

    QTest::mouseClick(w->AllesLabel, Qt::LeftButton);
    EXPECT_EQ(w->Auswahl, UebersichtAuswahl);
    QTest::mouseClick(w->Label1, Qt::LeftButton);  // from the overview: dealers of everything
    EXPECT_EQ(w->Auswahl, GesamtAuswahl);
    // Items without a dealer form a group of their own with an empty name, which sorts to the
    // front.
    EXPECT_EQ(spalte(w->GesamtGrid, 0), (QStringList{"", "Meyer", "Schmidt"}));
    EXPECT_EQ(w->SummeGrid->item(1, 0)->text(), "Thereof all dealers");

    // Esc closes the window.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    // The window is hidden, not deleted, so the pointer may still be used here.
    EXPECT_FALSE(w->isVisible());

    // Started on a category by the main window.
    auto v = fenster(5);
    // Category 5 is "Empty". A group view without items shows one placeholder row instead of no
    // rows.
    EXPECT_EQ(zeile(v->GesamtGrid, 0), (QStringList{"No data", "", "", "", "", ""}));
}

TEST_F(GesamtfensterTest, OptionsDialogChangesTheColumns)
{
    // Set before the window is created, so that the first fill already hides the unused category.
    optionen.Statistikoptionen[OptAUK] = true;
    auto w = fenster();
    // The row is hidden, not removed, so the row numbers still match the category numbers.
    EXPECT_TRUE(w->GesamtGrid->isRowHidden(5));  // "Empty" has no items
    QTest::mouseClick(w->FirmenLabel, Qt::LeftButton);
    EXPECT_FALSE(w->GesamtGrid->isRowHidden(3));

    // Declared outside the function so that it can be checked after the click. It stays false if
    // the dialog was not opened at all.
    bool okGesperrt = false;
    // While this object lives, a modal dialog is passed to this function instead of waiting for a
    // user; the return value stands for the dialog's result.
    ScopedDialogausfuehrung s([&](QDialog& dlg) {
        auto* o = qobject_cast<TGesamtoption*>(&dlg);
        EXPECT_NE(o, nullptr);
        // The clicks need visible widgets, and isVisible() would be false for any child of a
        // dialog that is not shown.
        dlg.show();
        EXPECT_TRUE(o->Stueck->isChecked());
        EXPECT_FALSE(o->Schaetzwert->isChecked());
        EXPECT_FALSE(o->Modellzustand->isVisible());
        // Every visible box off: OK is disabled.
        for (QCheckBox* c : {o->Stueck, o->Preis, o->Kaufpreis, o->Wertsteigerung, o->Laenge})
            klickBox(c);
        // OptAUK is still on at this point, so hiding unused categories does not count as a chosen
        // value.
        okGesperrt = !o->OK->isEnabled();
        klickBox(o->Schaetzwert);
        klickBox(o->Laenge);
        EXPECT_TRUE(o->OK->isEnabled());
        QTest::mouseClick(o->OK, Qt::LeftButton);
        return dlg.result();
    });
    // The click returns once the function above has finished, so the checks below see the applied
    // options.
    QTest::mouseClick(w->ButtonOption, Qt::LeftButton);
    EXPECT_TRUE(okGesperrt);
    // Estimated value and length are on. The final flag is still set: its box is hidden in the
    // dialog, and OK carried it through unchanged.
    EXPECT_EQ(optionen.Statistikoptionen, (std::array<bool, 8>{false, false, true, false, false, true, false, true}));
    // The manufacturers were on display before; accepting new options leads back to the overview.
    EXPECT_EQ(w->Auswahl, UebersichtAuswahl);
    // The name column plus the two chosen values.
    EXPECT_EQ(w->GesamtGrid->columnCount(), 3);
    EXPECT_EQ(zeile(w->GesamtGrid, 0), (QStringList{"Locomotives", "EUR 235.00", "0.800 m"}));
    EXPECT_EQ(zeile(w->SummeGrid, 0), (QStringList{"Entire collection", "EUR 275.00", ""}));
    EXPECT_TRUE(w->GesamtGrid->isRowHidden(5));

    // Cancel changes nothing.
    ScopedDialogausfuehrung abbruch([](QDialog& dlg) {
        auto* o = qobject_cast<TGesamtoption*>(&dlg);
        dlg.show();
        // The quantity is off by now, so this click ticks it; cancelling has to keep that out of
        // the options.
        klickBox(o->Stueck);
        QTest::mouseClick(o->BitBtn2, Qt::LeftButton);
        return dlg.result();
    });
    QTest::mouseClick(w->ButtonOption, Qt::LeftButton);
    EXPECT_EQ(w->GesamtGrid->columnCount(), 3);
    EXPECT_FALSE(optionen.Statistikoptionen[OptStueck]);
}

TEST_F(GesamtfensterTest, ItemOfAMissingCategoryIsReported)
{
    // Category 42 is not among the existing ones. The item has to be in the document before the
    // first show, which does the counting.
    d.add(42, "Pela", "Meyer", 1, 1.0, 1.0, 0.0, 0.0);
    auto w = fenster();
    // The whole list is compared, so the message must come exactly once.
    EXPECT_EQ(dialoge.texts(),
              QStringList{"1 item(s) name a category that does not exist. They are counted in the "
                          "entire collection only."});
    // The one extra piece raises the total from 22 to 23.
    EXPECT_EQ(w->SummeGrid->item(0, 1)->text(), "23 ");
}

TEST_F(GesamtfensterTest, PrintsTheShownView)
{
    optionen.Statistikoptionen[OptAUK] = true;
    d.dok.Titelpraefix = "QX Trenvora - ";
    auto w = fenster();
    const QString pdf = dir.filePath("statistik.pdf");
    // Shows that the replaced dialog was really reached, since the checks inside it prove nothing
    // if it is not called.
    bool gefragt = false;
    SetzeDruckdialog([&](QPrinter& p, QWidget*) {
        gefragt = true;
        // The orientation is already chosen when the dialog opens; what the function sets
        // afterwards stands for the user's changes.
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Portrait);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        // Fixes the paper and removes the margins, so the page does not depend on the default
        // printer of the machine.
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        return true;
    });
    QTest::mouseClick(w->ButtonDrucken, Qt::LeftButton);
    EXPECT_TRUE(gefragt);
    PdfAufheben(pdf, QStringLiteral("statistik.pdf"));
    const QStringList seiten = PdfSeiten(pdf);
    // Stops here on a wrong page count, because the next line takes the first page by index.
    ASSERT_EQ(seiten.size(), 1);
    const QString& s = seiten[0];
    // Extracted text has a varying number of blanks between columns, so the patterns accept one or
    // more.
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("QX Trenvora 3.8.6 Statistics +- +Page: 1"))))
        << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("As of:")));
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("pcs. +Price +Purchase price +Incr. +Length"))));
    EXPECT_TRUE(
        s.contains(QRegularExpression(QStringLiteral("Locomotives +4 +EUR 450.00 +EUR 220.00 +104.55 % +0.800 m"))));
    EXPECT_FALSE(s.contains(QStringLiteral("Empty")));  // hidden on screen, skipped in print
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("Entire collection +22 +EUR 640.00"))));
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("Rolling stock only +5 +EUR 480.00"))));
    for (const char* label :
         {"The rolling stock covers 9.80 % of the tracks.", "The tracks are electrified to 19.61 %.",
          "The file contains 7 items.", "The total increase in value equals EUR 270.00"})
        EXPECT_TRUE(s.contains(QString::fromLatin1(label))) << label;
    EXPECT_TRUE(s.contains(QStringLiteral("QX Trenvora 3.8.6: Collection")));

    // Cancelling the print dialog prints nothing.
    QFile::remove(pdf);
    // Returning false stands for Cancel. The earlier file was removed just before, so a file found
    // afterwards could only be a new printout.
    SetzeDruckdialog([](QPrinter&, QWidget*) { return false; });
    QTest::mouseClick(w->ButtonDrucken, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(pdf));
    d.dok.Titelpraefix = "";
}

TEST_F(GesamtfensterTest, TranslatedFromTheLanguageFile)
{
    const auto ini = IniFile::load(SourceDir() + "/resources/english.lng");
    // Has to stop the test on failure, since the loop below dereferences the loaded file.
    ASSERT_TRUE(ini.has_value());
    // Created directly and not shown, unlike the windows from fenster(), so the labels are not
    // filled with figures from the document.
    TGesamtfenster w(d.dok);
    TGesamtoption o;
    // The statement labels get their texts from the numbers.
    const QStringList ausgenommen{"LabelFahrzeugeinnahme", "LabelElektrifizierung", "FirmenLabel", "LabelPositionen",
                                  "LabelWertstWaehrung"};
    for (QWidget* form : {static_cast<QWidget*>(&w), static_cast<QWidget*>(&o)})
        ErwarteSprachabschnittPasst(form, *ini, ausgenommen);
}

// What the user sees of the window in English: each control under its name
// with its caption, Tab through the buttons to the grid, and the layout: the
// grid over the sums over the statements, both grids and the panel the
// window's width, the statements sharing the width 2:2:1, the buttons
// right-aligned at the foot; a taller window gives its height to the grid.
TEST_F(GesamtfensterTest, ControlsCaptionsTabOrderAndLayout)
{
    // Created before the window so that the language file is in force while the captions are set.
    EnglischeSprachdatei englisch;
    auto w = fenster();
    w->activateWindow();
    // Without an active window the application has no focus widget, and the Tab checks further
    // down could not work.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(w->windowTitle(), "QX Trenvora - Statistics");
    const struct {
        const char* name;
        const char* klasse;
        const char* text;
        // Visibility as the overview has it: the link back to the overview is hidden while the
        // overview itself is shown.
        bool sichtbar;
    } teile[] = {
        {"GesamtGrid", "QTableWidget", "", true},
        {"SummeGrid", "QTableWidget", "", true},
        {"Panel1", "QFrame", "", true},
        {"LabelFahrzeugeinnahme", "QLabel", "The rolling stock covers 9.80 % of the tracks.", true},
        {"LabelElektrifizierung", "QLabel", "The tracks are electrified to 19.61 %.", true},
        {"LabelWertstWaehrung", "QLabel", "The total increase in value equals EUR 270.00", true},
        {"AllesLabel", "TKlickLabel", "Overview", false},
        {"LabelPositionen", "QLabel", "The file contains 7 items.", true},
        {"FirmenLabel", "TKlickLabel", "Articles by 4 manufacturers existing", true},
        {"Label1", "TKlickLabel", "Dealers", true},
        {"ButtonOption", "QPushButton", "O&ptions", true},
        {"ButtonDrucken", "QPushButton", "&Print", true},
        {"ButtonOk", "QPushButton", "&Ok", true},
    };
    for (const auto& t : teile) {
        const QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(t.name));
        ASSERT_NE(c, nullptr) << t.name;
        // Compares the exact class, not a base. A QLabel subclass without its own meta-object
        // would report "QLabel" here, so the click labels need theirs.
        EXPECT_STREQ(c->metaObject()->className(), t.klasse) << t.name;
        EXPECT_EQ(Beschriftung(c), QString::fromUtf8(t.text)) << t.name;
        // Asks for visibility relative to the window, so the answer concerns the control itself
        // and not its window.
        EXPECT_EQ(c->isVisibleTo(w.get()), t.sichtbar) << t.name;
    }
    // The click labels look clickable; the statements sit as the panel says.
    for (const QLabel* l :
         {static_cast<QLabel*>(w->FirmenLabel), static_cast<QLabel*>(w->AllesLabel), static_cast<QLabel*>(w->Label1)}) {
        EXPECT_TRUE(l->font().underline()) << l->objectName().toStdString();
        EXPECT_EQ(l->cursor().shape(), Qt::PointingHandCursor) << l->objectName().toStdString();
    }
    for (const QLabel* l : {w->LabelFahrzeugeinnahme, w->LabelElektrifizierung, static_cast<QLabel*>(w->FirmenLabel)})
        EXPECT_EQ(l->alignment(), Qt::AlignCenter) << l->objectName().toStdString();
    for (const QLabel* l : {static_cast<QLabel*>(w->AllesLabel), static_cast<QLabel*>(w->Label1)})
        EXPECT_EQ(l->alignment(), Qt::AlignRight | Qt::AlignVCenter) << l->objectName().toStdString();
    EXPECT_TRUE(w->ButtonOk->isDefault());

    // Tab: the buttons in their order, then the grid (the sums take no focus).
    w->ButtonOption->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TabFolge(), (QStringList{"ButtonOption", "ButtonDrucken", "ButtonOk", "GesamtGrid"}));
    // The keyboard leaves the grid both ways, as from every other control.
    w->GesamtGrid->setFocus(Qt::TabFocusReason);
    // A table view by default uses Tab to walk from cell to cell. The focus leaves the grid only
    // if that is switched off.
    QTest::keyClick(w->GesamtGrid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->ButtonOption);
    w->GesamtGrid->setFocus(Qt::TabFocusReason);
    // Qt reports Shift+Tab as its own key, so both the key and the modifier are sent.
    QTest::keyClick(w->GesamtGrid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->ButtonOk);

    // Grids and panel: the window's width within a margin of 4, one below the other.
    const QRect grid = Lage(w->GesamtGrid), summe = Lage(w->SummeGrid), panel = Lage(w->Panel1);
    for (const QRect& r : {grid, summe, panel}) {
        EXPECT_EQ(r.left(), 4);
        // 4 pixels of margin on either side make 8.
        EXPECT_EQ(r.width(), w->width() - 8);
    }
    EXPECT_EQ(grid.top(), 4);
    EXPECT_LT(grid.bottom(), summe.top());
    EXPECT_LT(summe.bottom(), panel.top());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. A margin of 4
    // therefore ends at height - 5.
    EXPECT_EQ(panel.bottom(), w->height() - 5);
    // The statements: two full lines, then two rows of the columns 2:2:1.
    const QRect voll1 = Lage(w->LabelFahrzeugeinnahme), voll2 = Lage(w->LabelElektrifizierung);
    const QRect wert = Lage(w->LabelWertstWaehrung), alles = Lage(w->AllesLabel);
    const QRect positionen = Lage(w->LabelPositionen), firmen = Lage(w->FirmenLabel), haendler = Lage(w->Label1);
    EXPECT_EQ(voll1.left(), voll2.left());
    EXPECT_EQ(voll1.width(), voll2.width());
    EXPECT_LT(voll1.bottom(), voll2.top());
    EXPECT_LT(voll2.bottom(), wert.top());
    EXPECT_EQ(wert.top(), alles.top());
    EXPECT_LT(wert.bottom(), positionen.top());
    EXPECT_EQ(positionen.top(), firmen.top());
    EXPECT_EQ(positionen.top(), haendler.top());
    EXPECT_EQ(wert.left(), voll1.left());
    EXPECT_EQ(positionen.left(), voll1.left());
    EXPECT_EQ(alles.right(), voll1.right());
    EXPECT_EQ(haendler.right(), voll1.right());
    EXPECT_EQ(alles.left(), haendler.left());
    // The increase in value spans the first two columns and so ends where the manufacturers' label
    // ends in the row below.
    EXPECT_EQ(wert.right(), firmen.right());
    EXPECT_LT(positionen.right(), firmen.left());
    EXPECT_LT(firmen.right(), haendler.left());
    EXPECT_NEAR(positionen.width(), firmen.width(), 1);
    // The tolerance leaves room for the spacing between the columns and for rounding, which keep
    // the ratio from being exact.
    EXPECT_NEAR(firmen.width(), 2 * haendler.width(), 8);
    // The buttons: one row below the statements, right-aligned, in this order.
    const QRect option = Lage(w->ButtonOption), drucken = Lage(w->ButtonDrucken), ok = Lage(w->ButtonOk);
    EXPECT_LT(haendler.bottom(), option.top());
    EXPECT_EQ(option.top(), drucken.top());
    EXPECT_EQ(option.top(), ok.top());
    EXPECT_LT(option.right(), drucken.left());
    EXPECT_LT(drucken.right(), ok.left());
    EXPECT_EQ(ok.right(), voll1.right());

    // Taller: the grid takes the height, the rest keeps its size and stays at the foot.
    w->resize(w->width(), w->height() + 100);
    // Lets the layout react to the new size; the geometry read below could otherwise be the old
    // one.
    QApplication::processEvents();
    EXPECT_EQ(Lage(w->GesamtGrid).height(), grid.height() + 100);
    // Comparing whole rectangles covers the size as well as the shift.
    EXPECT_EQ(Lage(w->SummeGrid), summe.translated(0, 100));
    EXPECT_EQ(Lage(w->Panel1), panel.translated(0, 100));
}

// The options dialog in English: its boxes in order under the question, the
// two kept values hidden, OK and Cancel right-aligned at its foot.
TEST(Gesamtoption, ControlsCaptionsTabOrderAndLayout)
{
    EnglischeSprachdatei englisch;
    // Stands alone, without document or options, because only the arrangement of the controls is
    // checked.
    TGesamtoption o;
    o.show();
    o.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
    EXPECT_EQ(o.windowTitle(), "Statistics settings");
    const struct {
        const char* name;
        const char* klasse;
        const char* text;
        bool sichtbar;
    } teile[] = {
        {"Label1", "QLabel", "Please choose the values the statistics show:", true},
        {"Stueck", "QCheckBox", "Quantity", true},
        {"Preis", "QCheckBox", "Catalogue value", true},
        {"Schaetzwert", "QCheckBox", "Estimated value", true},
        {"Kaufpreis", "QCheckBox", "Purchase price", true},
        {"Wertsteigerung", "QCheckBox", "Increase in value", true},
        {"Laenge", "QCheckBox", "Length (rolling stock, track and overhead line only)", true},
        {"Modellzustand", "QCheckBox", "Condition", false},
        {"Ausblenden_Kategorien_Unbenutzt", "QCheckBox", "Hide unused categories", false},
        {"OK", "QPushButton", "&OK", true},
        {"BitBtn2", "QPushButton", "&Cancel", true},
    };
    // The last visible control that is not a button, against which the next one is measured.
    const QWidget* vorher = nullptr;
    for (const auto& t : teile) {
        const QWidget* c = o.findChild<QWidget*>(QString::fromLatin1(t.name));
        ASSERT_NE(c, nullptr) << t.name;
        EXPECT_STREQ(c->metaObject()->className(), t.klasse) << t.name;
        EXPECT_EQ(Beschriftung(c), QString::fromUtf8(t.text)) << t.name;
        EXPECT_EQ(c->isVisibleTo(&o), t.sichtbar) << t.name;
        // Hidden boxes take no part in the layout, so their position says nothing. The buttons sit
        // side by side and are checked after the loop.
        if (!t.sichtbar || qobject_cast<const QPushButton*>(c))
            continue;
        // One below the other, at the question's left.
        if (vorher) {
            EXPECT_LT(Lage(vorher).bottom(), Lage(c).top()) << t.name;
            EXPECT_EQ(Lage(vorher).left(), Lage(c).left()) << t.name;
        }
        vorher = c;
    }
    EXPECT_TRUE(o.OK->isDefault());
    EXPECT_LT(Lage(o.Laenge).bottom(), Lage(o.OK).top());
    EXPECT_EQ(Lage(o.OK).top(), Lage(o.BitBtn2).top());
    EXPECT_LT(Lage(o.OK).right(), Lage(o.BitBtn2).left());
    // The question's label reaches to the right edge of the contents, which makes it the measure
    // for the right alignment.
    EXPECT_EQ(Lage(o.BitBtn2).right(), Lage(o.Label1).right());

    // Tab passes over hidden widgets, so the two hidden boxes are missing from the expected order.
    o.Stueck->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(
        TabFolge(),
        (QStringList{"Stueck", "Preis", "Schaetzwert", "Kaufpreis", "Wertsteigerung", "Laenge", "OK", "BitBtn2"}));
}

namespace {
// A statistics printout of two pages: 120 rows, one with a long name.
Statistikdruckauftrag LangerAuftrag()
{
    Statistikdruckauftrag a;
    a.Kopf = {"", "pcs.", "Price"};
    for (int i = 1; i <= 120; ++i)
        a.Zeilen.push_back({AnsiString("Category " + std::to_string(i)
                                       + (i == 7 ? " with a name far too long for the first column of the page, which "
                                                   "holds about half of its width"
                                                 : "")),
                            AnsiString(std::to_string(i) + " "), "EUR 1.00"});
    // One flag for each row, hence after the loop that adds the rows.
    a.Verborgen.assign(a.Zeilen.size(), false);
    // Written out to match the rows: 1 + 2 + ... + 120 = 120 * 121 / 2 = 7260 pieces, and 120 rows
    // at 1.00.
    a.Summen = {std::vector<AnsiString>{"Entire collection", "7260 ", "EUR 120.00"},
                std::vector<AnsiString>{"Rolling stock only", "0 ", "EUR 0.00"}};
    a.Labels = {"---", "---", "The file contains 120 items.", "The total increase in value equals EUR 120.00"};
    a.Dateiname = "Big";
    // A fixed text, so the printout does not change with the day of the run.
    a.Datum = "12/17/2026";
    a.Schrift = QFont(QStringLiteral("Arial"));
    return a;
}
}  // namespace

TEST(Statistikdruck, LongListsBreakPagesAndCutNames)
{
    ScopedFormatLocale loc(TestLocale());
    QTemporaryDir dir;
    const Statistikdruckauftrag a = LangerAuftrag();
    const QString pdf = dir.filePath("s.pdf");
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    const Druckbericht b = StatistikDrucken(p, a);
    PdfAufheben(pdf, QStringLiteral("statistik_lang.pdf"));
    EXPECT_EQ(b.Seiten, 2);
    const QStringList seiten = PdfSeiten(pdf);
    ASSERT_EQ(seiten.size(), 2);
    // Rows while y <= H - 6 L: page 1 holds rows up to (H - 6 L) / L.
    const int h = int(p.pageRect(QPrinter::Millimeter).height()) * 10 - 300;
    // With a row height of 32 this is (2670 - 192) / 32 = 77 after rounding down, so row 77 is
    // expected on page 1 and row 78 on page 2.
    const int erste = (h - 6 * 32) / 32;
    auto seite = [&](int i) {
        // The word boundary keeps "Category 7" from matching "Category 77". A row found on neither
        // page gives 0 and fails both expectations.
        const QRegularExpression re(QStringLiteral("Category %1\\b").arg(i));
        return seiten[0].contains(re) ? 1 : seiten[1].contains(re) ? 2 : 0;
    };
    EXPECT_EQ(seite(erste), 1);
    EXPECT_EQ(seite(erste + 1), 2);
    EXPECT_EQ(seite(120), 2);
    EXPECT_TRUE(seiten[1].contains(QRegularExpression(QStringLiteral("Statistics +- +Page: 2"))));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("pcs.")));
    // The name is cut to the first column, the values never.
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Category 7 with a name")));
    // The end of the name is missing altogether: it is not wrapped onto a further line of the
    // page.
    EXPECT_FALSE(seiten[0].contains(QStringLiteral("half of its width")));
    // The sums follow the last row, so they stand on the second page.
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("7260")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("QX Trenvora 3.8.6: Big")));
}

TEST(Statistikdruck, ToAFileOnlyWhenComplete)
{
    ScopedFormatLocale loc(TestLocale());
    const Statistikdruckauftrag a = LangerAuftrag();
    // 2 lets the printer fail at the second page, when the first has already been produced; 0
    // stands for a printer that works.
    for (const int streikAb : {2, 0}) {
        SCOPED_TRACE(streikAb);
        Druckziel ziel;
        // The printout has two pages, so a limit of 1000 is not reached.
        Streikdrucker p(streikAb > 0 ? streikAb : 1000);
        ziel.einrichten(p);
        const Druckbericht b = StatistikDrucken(p, a);
        // Holds after success and failure alike: no partial or temporary file stays next to the
        // target.
        EXPECT_TRUE(ziel.daneben().isEmpty()) << ziel.daneben().join(QLatin1Char(' ')).toStdString();
        // Whatever name was used while printing, the printer has the requested one again
        // afterwards.
        EXPECT_EQ(p.outputFileName(), ziel.datei());
        if (streikAb > 0) {
            EXPECT_EQ(b.Ergebnis, Druckergebnis::Fehler);
            EXPECT_EQ(b.Grund, QStringLiteral("The printer did not start a new page"));
            // The file that was there before the failed printout still has its old content.
            EXPECT_TRUE(ziel.unveraendert());
        } else {
            EXPECT_EQ(b.Ergebnis, Druckergebnis::Gedruckt);
            const QStringList seiten = PdfSeiten(ziel.datei());
            ASSERT_EQ(seiten.size(), 2);
            EXPECT_TRUE(seiten[1].contains(QStringLiteral("QX Trenvora 3.8.6: Big")));
        }
    }
}

TEST_F(GesamtfensterTest, PrintReplacesTheEarlierFileOrSaysWhyNot)
{
    auto w = fenster();
    Druckziel ziel;
    // Captured by reference below, so assigning another path later redirects the same function.
    QString datei = ziel.datei();
    SetzeDruckdialog([&](QPrinter& p, QWidget*) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(datei);
        return true;
    });
    QTest::mouseClick(w->ButtonDrucken, Qt::LeftButton);
    EXPECT_TRUE(dialoge.texts().isEmpty());
    // value(0) gives an empty text if there is no page, so a missing printout fails the check
    // instead of reading out of range.
    EXPECT_TRUE(PdfSeiten(ziel.datei()).value(0).contains(QStringLiteral("QX Trenvora 3.8.6: Collection")));
    EXPECT_TRUE(ziel.daneben().isEmpty()) << ziel.daneben().join(QLatin1Char(' ')).toStdString();

    // A folder that is not there: the message names the cause, no file.
    datei = ziel.dir.filePath(QStringLiteral("weg/statistik.pdf"));
    QTest::mouseClick(w->ButtonDrucken, Qt::LeftButton);
    // The first printout raised no message, so this one belongs to the failed attempt; the count
    // also guards the index below.
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_EQ(dialoge.texts()[0],
              QStringLiteral("The printer could not be opened.\n%1 could not be written: No such "
                             "file or directory")
                  .arg(datei));
    EXPECT_EQ(ziel.daneben(), QStringList());
}

// ---------------------------------------------------------------- item sheet print command

TEST_F(GesamtfensterTest, SheetPrintCommandUsesTheSettings)
{
    // A reference to the item inside the document, so the changes below reach what is printed.
    TDaten& a = *d.artikel[0];
    a.Kurztext = "Express locomotive";
    // No such file is created in the temporary folder, so loading the picture has to fail.
    a.Bild1 = AnsiString::fromQString(dir.filePath("fehlt.png"));
    const QString pdf = dir.filePath("blatt.pdf");
    optionen.Laengen_Amerika->setChecked(true);
    optionen.DruckGraphikOben->setChecked(false);
    // Without this call the printout would go by the options taken over in SetUp.
    optionen.WerteUebernehmen();
    d.dok.Titelpraefix = "QX Trenvora - ";
    QString titel;
    SetzeDruckdialog([&](QPrinter& p, QWidget*) {
        // The printer below is set to landscape on purpose: the command itself has to turn it to
        // portrait before the dialog appears.
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Portrait);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageOrientation(QPageLayout::Landscape);
    EXPECT_TRUE(
        AnsichtBlattDrucken(d.dok, nullptr, drucker, a, *d.dok.Kategorien[0], true, QFont(), &d.adressen, nullptr));
    // The document name is the title prefix, the item's short text and a closing full stop.
    EXPECT_EQ(drucker.docName(), "QX Trenvora - Express locomotive.");
    const QString s = PdfSeiten(pdf).value(0);
    EXPECT_TRUE(s.contains(QStringLiteral("Alba Modellbau"))) << s.toStdString();
    EXPECT_TRUE(s.contains(QStringLiteral("500.00 lines")));  // imperial lengths: 2 x 250
    // The picture that is not there is named once the printout is done.
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_TRUE(dialoge.texts()[0].startsWith(QStringLiteral("These pictures could not be loaded")));
    EXPECT_TRUE(dialoge.texts()[0].contains(QStringLiteral("fehlt.png")));

    // Cancelled: nothing printed.
    QFile::remove(pdf);
    SetzeDruckdialog([](QPrinter&, QWidget*) { return false; });
    EXPECT_FALSE(
        AnsichtBlattDrucken(d.dok, nullptr, drucker, a, *d.dok.Kategorien[0], false, QFont(), &d.adressen, nullptr));
    EXPECT_FALSE(QFile::exists(pdf));

    // A printer failing on the second page of long notes: the earlier file
    // stays, and the message says why and what became of it.
    AnsiString notizen;
    // Enough lines to need a second page, which is where the printer below gives up.
    for (int i = 1; i <= 150; ++i)
        notizen += AnsiString("Note " + std::to_string(i) + "\r\n");
    a.NotizAnlegen()->Text = notizen;
    Druckziel ziel;
    SetzeDruckdialog([&](QPrinter& p, QWidget*) {
        ziel.einrichten(p);
        return true;
    });
    Streikdrucker streik(2);
    // Earlier messages stay in the list, so the failure is measured by how many are added, exactly
    // one.
    const int vorher = int(dialoge.texts().size());
    EXPECT_FALSE(
        AnsichtBlattDrucken(d.dok, nullptr, streik, a, *d.dok.Kategorien[0], false, QFont(), &d.adressen, nullptr));
    EXPECT_TRUE(ziel.unveraendert());
    EXPECT_TRUE(ziel.daneben().isEmpty()) << ziel.daneben().join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(int(dialoge.texts().size()), vorher + 1);
    EXPECT_EQ(dialoge.texts().last(),
              QStringLiteral("The printout could not be finished: The printer did not start a "
                             "new page.\n%1 was left as it was.")
                  .arg(ziel.datei()));
    d.dok.Titelpraefix = "";
}

// The remembered place and height are the frame's; absurd ones come onto the
// screen, and the window remembers the frame it had.
TEST_F(GesamtfensterTest, PlacedAndRememberedByItsFrame)
{
    // The area without task bars and similar panels, which is where the whole frame has to fit.
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    // A copy of the global positions, written back at the end because later windows read them.
    const TFensterpositionen vorher = Programmeinstellungen.Fensterpositionen;
    // INT_MAX leaves no room for adding a width or height without overflow, and -5 puts the frame
    // just outside the screen. Only the row marked genau must come back unchanged.
    const struct {
        const char* name;
        std::int32_t links, oben, hoehe;
        bool genau;
    } faelle[] = {{"stored", 30, 40, 500, true},
                  {"INT_MAX", INT_MAX, INT_MAX, INT_MAX, false},
                  {"above and left", -5, -5, 480, false}};
    for (const auto& f : faelle) {
        // A reference into the global settings, so after the block it shows what the window has
        // written there.
        TFensterpositionen& p = Programmeinstellungen.Fensterpositionen;
        p.WdGesamtLinks = f.links;
        p.WdGesamtOben = f.oben;
        p.WdGesamtHoehe = f.hoehe;
        QRect r;
        {
            // The window is destroyed at the end of this block, and the remembered values are
            // compared after that. Its frame is therefore copied to r while it still exists.
            auto w = fenster();
            // Gives the window system the chance to place the window and report its frame.
            QApplication::processEvents();
            r = w->frameGeometry();
            if (f.genau) {
                EXPECT_EQ(r.topLeft(), QPoint(f.links, f.oben)) << f.name;
                EXPECT_EQ(r.height(), f.hoehe) << f.name;
            }
            EXPECT_TRUE(schirm.contains(r)) << f.name;
        }
        // The width on both sides comes from r, so this compares place and height only.
        EXPECT_EQ(QRect(p.WdGesamtLinks, p.WdGesamtOben, r.width(), p.WdGesamtHoehe), r) << f.name;
    }
    Programmeinstellungen.Fensterpositionen = vorher;
}

// Opened first from a fresh store (its height the default, no width kept
// beside it), the window is as high as its rows, as far as its screen lets
// it: no row is cut at the grid's foot. A height the user left is kept, even
// the default's.
TEST_F(GesamtfensterTest, FirstOpenShowsEveryRow)
{
    // A file that does not exist yet in the temporary folder, so loading yields the defaults.
    Einstellungsspeicher::SetzeDatei(dir.filePath("settings.ini"));
    const TFensterpositionen vorher = Programmeinstellungen.Fensterpositionen;
    ASSERT_TRUE(FensterpositionenLaden(Programmeinstellungen.Fensterpositionen));
    const TFensterpositionen frisch = Programmeinstellungen.Fensterpositionen;
    // These two are preconditions: a default height with a width of 0 is how a window that was
    // never left before is recognised.
    ASSERT_EQ(frisch.WdGesamtHoehe, WdGesamtHoeheVorgabe);
    ASSERT_EQ(frisch.WdGesamtBreite, 0);
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    // Fills the document up to bis categories, counting on from those it has. The first call adds
    // 7 to 16, the later one 17 to 80.
    auto kategorien = [this](int bis) {
        for (int k = int(d.dok.Kategorien.size()) + 1; k <= bis; ++k)
            KategorieAnhaengen(d.dok, AnsiString::fromQString(QStringLiteral("Category %1").arg(k)), KatArtZubehoer);
    };
    // Counts rows that lie completely inside the viewport; a row cut at the foot is not contained
    // and adds 0.
    auto sichtbar = [](TGesamtfenster& w) {
        const QRect rahmen = w.GesamtGrid->viewport()->rect();
        int ganz = 0;
        for (int r = 0; r < w.GesamtGrid->rowCount(); ++r)
            ganz += rahmen.contains(w.GesamtGrid->visualRect(w.GesamtGrid->model()->index(r, 0)));
        return ganz;
    };
    // Rows enough that the default height cuts one, and rows beyond a screen.
    kategorien(16);
    {
        auto w = fenster();
        QApplication::processEvents();
        EXPECT_EQ(sichtbar(*w), w->GesamtGrid->rowCount());
        // A scroll range of 0 means that nothing is left to scroll to.
        EXPECT_FALSE(w->GesamtGrid->verticalScrollBar()->maximum() > 0);
        EXPECT_TRUE(schirm.contains(w->frameGeometry()));
    }
    const std::int32_t gewaehlt = Programmeinstellungen.Fensterpositionen.WdGesamtHoehe;
    EXPECT_GT(gewaehlt, WdGesamtHoeheVorgabe);
    {
        // Only the height goes back to the default. The width stored by the first window stays,
        // and this marks the height as the user's choice, so the window does not grow and some
        // rows remain cut.
        Programmeinstellungen.Fensterpositionen.WdGesamtHoehe = WdGesamtHoeheVorgabe;  // the user's own 480
        auto w = fenster();
        QApplication::processEvents();
        EXPECT_EQ(w->frameGeometry().height(), WdGesamtHoeheVorgabe);
        EXPECT_LT(sichtbar(*w), w->GesamtGrid->rowCount());
    }
    kategorien(80);
    {
        // Resets the width to 0 as well, so the window again picks its own height, now with far
        // more rows than fit.
        Programmeinstellungen.Fensterpositionen = frisch;
        auto w = fenster();
        QApplication::processEvents();
        EXPECT_TRUE(schirm.contains(w->frameGeometry()));
        // Shows that the window grew towards the screen's limit; the remaining rows are reached by
        // scrolling.
        EXPECT_GT(w->frameGeometry().height(), schirm.height() * 3 / 4);
        EXPECT_GT(w->GesamtGrid->verticalScrollBar()->maximum(), 0);
    }
    Programmeinstellungen.Fensterpositionen = vorher;
    // The temporary folder disappears with the fixture, so the store must not keep pointing into
    // it.
    Einstellungsspeicher::SetzeDatei({});
}

// A collector's totals run to five and six digits: with every column shown
// each text fits its column (headings bold, values and names with their
// margins) at the window's own width, the values end four pixels before
// their cell's right edge and the names start four pixels after its left;
// the width the window then has is remembered. Held narrower by its screen,
// the grid scrolls, and the sums with it.
TEST_F(GesamtfensterTest, EveryTextFitsItsColumn)
{
    d.add(1, "Alba", "Schmidt", 1, 12345.67, 98765.43, 123456.78, 1234.0);
    d.add(2, "Pela", "Meyer", 1, 99999.99, 45678.9, 88888.88, 50000.0);
    const TFensterpositionen vorher = Programmeinstellungen.Fensterpositionen;
    // No remembered width, so the window works out its own from the texts.
    Programmeinstellungen.Fensterpositionen.WdGesamtBreite = 0;
    optionen.Statistikoptionen = {true, true, true, true, true, true, false, false};
    optionen.WerteUebernehmen();
    // The 8 added to a text's width is the margin of 4 pixels on both sides. Names in column 0 are
    // measured in bold, which is wider than the normal font used for the values.
    auto pruefen = [](TGesamtfenster& w) {
        const QHeaderView* kopf = w.GesamtGrid->horizontalHeader();
        EXPECT_TRUE(kopf->font().bold());
        EXPECT_EQ(kopf->defaultAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        for (int c = 0; c < w.GesamtGrid->columnCount(); ++c) {
            const QString t = w.GesamtGrid->horizontalHeaderItem(c)->text();
            EXPECT_GE(kopf->sectionSize(c), QFontMetrics(kopf->font()).horizontalAdvance(t) + 8) << t.toStdString();
            EXPECT_GE(kopf->sectionSize(c), kopf->sectionSizeHint(c)) << t.toStdString();
        }
        for (QTableWidget* g : {w.GesamtGrid, w.SummeGrid}) {
            QFont fett = g->font();
            fett.setBold(true);
            for (int r = 0; r < g->rowCount(); ++r)
                for (int c = 0; c < g->columnCount(); ++c) {
                    const QTableWidgetItem* i = g->item(r, c);
                    const QString t = i ? i->text() : QString();
                    EXPECT_GE(g->columnWidth(c), QFontMetrics(c == 0 ? fett : g->font()).horizontalAdvance(t) + 8)
                        << t.toStdString();
                }
        }
    };
    // True when the columns together fit the viewport and no horizontal scroll bar is shown.
    auto passt = [](TGesamtfenster& w) {
        int summe = 0;
        for (int c = 0; c < w.GesamtGrid->columnCount(); ++c)
            summe += w.GesamtGrid->columnWidth(c);
        return summe <= w.GesamtGrid->viewport()->width() && !w.GesamtGrid->horizontalScrollBar()->isVisible();
    };
    int breite = 0;
    {
        auto w = fenster();
        QApplication::processEvents();
        EXPECT_EQ(w->GesamtGrid->columnCount(), 7);
        // The 275.00 of the fixture's own items plus 123,456.78 and 88,888.88 from the two added
        // here.
        EXPECT_EQ(w->SummeGrid->item(0, 3)->text(), "EUR 212,620.66");
        EXPECT_EQ(w->GesamtGrid->horizontalHeaderItem(3)->text(), "Estimated value");
        pruefen(*w);
        EXPECT_TRUE(passt(*w));

        // Drawn where the margins say: a value ends 4 pixels before its
        // right edge, a name starts 4 pixels after its left.
        const QImage bild = w->SummeGrid->viewport()->grab().toImage();
        // Looks for text in one pixel column, from y0 up to but not including y1. Grey values
        // below 128 count as text on the light background.
        auto dunkel = [&bild](int x, int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                if (qGray(bild.pixel(x, y)) < 128)
                    return true;
            return false;
        };
        const QRect wert = w->SummeGrid->visualRect(w->SummeGrid->model()->index(0, 3));
        const QRect name = w->SummeGrid->visualRect(w->SummeGrid->model()->index(0, 0));
        // Walks left from the cell's right edge to the first column with text. The top and bottom
        // pixel rows are left out, so that a grid line is not taken for text.
        int rechts = wert.right();
        while (rechts > wert.left() && !dunkel(rechts, wert.top() + 1, wert.bottom()))
            --rechts;
        EXPECT_LE(rechts, wert.right() - 4);
        // A glyph may have a little empty space at its side, so the text may end up to three
        // pixels further in than the margin says.
        EXPECT_GE(rechts, wert.right() - 7);
        int links = name.left();
        while (links < name.right() && !dunkel(links, name.top() + 1, name.bottom()))
            ++links;
        EXPECT_GE(links, name.left() + 4);
        EXPECT_LE(links, name.left() + 6);
        // Taken while the window exists, then compared with the setting once it is destroyed.
        breite = w->frameGeometry().width();
    }
    EXPECT_EQ(Programmeinstellungen.Fensterpositionen.WdGesamtBreite, breite);
    {
        Programmeinstellungen.Fensterpositionen.WdGesamtBreite = breite + 30;
        auto w = fenster();
        QApplication::processEvents();
        EXPECT_EQ(w->frameGeometry().width(), breite + 30);  // wider than it needs: as it was left
        EXPECT_TRUE(passt(*w));

        // A manufacturer's long name: the window grows, as far as the screen
        // lets it, and the grid scrolls the rest.
        TAddress& a = d.adressen.Liste(0).NeueAdresse();
        a.Kuerzel = "Pela";
        a.Anzeigename = "Pela Modellbahnzubehoer, Feinmechanische Werkstaetten und Versand";
        QTest::mouseClick(w->FirmenLabel, Qt::LeftButton);
        QApplication::processEvents();
        // The columns still hold their texts in full: lack of room leads to scrolling, not to cut
        // texts.
        pruefen(*w);
        EXPECT_EQ(w->frameGeometry().width(), QGuiApplication::primaryScreen()->availableGeometry().width());
        QScrollBar* rollen = w->GesamtGrid->horizontalScrollBar();
        EXPECT_TRUE(rollen->isVisible());
        rollen->setValue(rollen->maximum());
        EXPECT_GT(rollen->value(), 0);
        // The sums have to move along, or their figures would stand under the wrong headings.
        EXPECT_EQ(w->SummeGrid->horizontalScrollBar()->value(), rollen->value());
    }
    Programmeinstellungen.Fensterpositionen = vorher;
}

// The widths of the columns: their shares of the grid, or what their texts
// take where that is more; too narrow for that, the columns give up what
// they have beyond their texts alike.
TEST(Gesamtspalten, SharesOrTexts)
{
    const struct {
        // rand is taken off the grid's width before it is shared out. The name column gets two
        // shares and the others one: 900 / 4 - 2 = 223 and twice that, 446.
        int grid, rand;
        // When the widths exceed the room, what lies beyond the texts is scaled and rounded down:
        // 50 + 296 * 410 / 429 = 332 and 40 + 133 * 410 / 429 = 167, together with 200 just 699 of
        // 700. With no room at all the widths stop at 0 and do not turn negative.
        std::vector<int> bedarf, erwartet;
    } faelle[] = {
        {720, 20, {50, 40, 40}, {346, 173, 173}},  // shares: round(700 / 4) - 2 = 173
        {720, 20, {50, 30, 40}, {346, 173, 173}},
        {920, 20, {50, 200, 40}, {446, 223, 223}},  // wide: shares only
        {720, 20, {50, 200, 40}, {332, 200, 167}},  // 719 > 700: 410 of 429 beyond the texts stay
        {220, 20, {300, 10, 10}, {300, 10, 10}},    // not even the texts: they alone, the grid scrolls
        {20, 20, {0, 0}, {0, 0}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Spaltenbreiten(f.grid, f.rand, f.bedarf), f.erwartet) << f.grid;
    // Whatever fits: every text, within the grid.
    for (int grid : {300, 500, 640, 700, 1000})
        for (const std::vector<int>& bedarf :
             {std::vector<int>{50, 40, 40}, std::vector<int>{100, 90, 90, 90, 90}, std::vector<int>{200, 10, 10}}) {
            const std::vector<int> b = Spaltenbreiten(grid, 20, bedarf);
            // The sum starts at 20, the margin, so it can be compared with the full grid width.
            // Five columns needing 460 do not fit 300 but do fit 500.
            if (std::accumulate(bedarf.begin(), bedarf.end(), 20) <= grid) {
                EXPECT_LE(std::accumulate(b.begin(), b.end(), 20), grid) << grid;
            }
            // Holds for a grid that is too narrow as well: a column does not get less than its
            // text needs.
            for (std::size_t c = 0; c < b.size(); ++c)
                EXPECT_GE(b[c], bedarf[c]) << grid;
        }
}
