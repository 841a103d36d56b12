// The main window driven as a user would: start-up with a data file on the
// command line, category switches, cells, headings and status totals.

#include "mainwindow/dialoge/katzuf.h"
#include "mainwindow/hauptfenster.h"
#include "aktionsuche.h"
#include "hauptfensterfixture.h"
#include "itemwindows/ansicht.h"
#include "itemwindows/kategorieeditor.h"
#include "mainwindow/dialoge/vorlagekategorien.h"

#include "mainwindow/dateimeldungen.h"
#include "mainwindow/feldwahldialog.h"
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "platform/exceptions.h"
#include "platform/ui/modaldialog.h"
#include "platform/paths.h"
#include "platform/ui/shell.h"
#include "settings/ui/optionen.h"
#include "settings/passwortschutz.h"
#include "settings/settingsstore.h"
#include "../settings/wertezeilen.h"
#include "storage/datei.h"
#include "subsidiary/hilfsdbdatei.h"
#include "support/testutil.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLockFile>
#include <QMenuBar>
#include <QMenu>
#include <QTableView>
#include <QStatusBar>
#include <QTest>
#include <QAbstractButton>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The three values are per piece, so a total multiplies them by stueck: the Falke entry with 2
// pieces at 120 adds 240 to a price total. The returned pointer is the item ArtikelAnhaengen put
// into dok, so changes made through it reach the document.
TDaten* Artikel(Dokument& dok, std::int32_t kategorie, const char* firma, const char* nummer, const char* text,
                int stueck, double katalog, double kauf, double schaetz)
{
    TDaten* a = ArtikelAnhaengen(dok, kategorie, firma, nummer, text, stueck);
    a->Katalogwert = katalog;
    a->Kaufpreis = kauf;
    a->Schaetzwert = schaetz;
    return a;
}

// Tests write their files and settings first and then call Starten, because start-up reads them.
// The window is held by fenster_, so a test that starts a second one in the same folder ends the
// scope of the first reference and resets fenster_ before it.
class Hauptfenster : public Programmordner {
protected:
    // Puts values into the settings store before start-up reads it.
    void Einstellung(const QString& name, const QVariant& wert)
    {
        Einstellungsspeicher s;
        // Numbers and switches are stored as numbers, with true as 1, and the rest as text. A test
        // can therefore store a minute count as text, including text that is no number, by passing
        // a QString.
        if (wert.typeId() == QMetaType::Int || wert.typeId() == QMetaType::Bool)
            s.schreibeZahl(name, wert.toInt());
        else
            s.schreibeText(name, wert.toString());
        s.sichern();
    }

    // A collection of three categories and six items, written by the data-file writer.
    QString SammlungSchreiben(const QString& name, int format = 250)
    {
        Dokument dok;
        // A cell begins with the field code and the column width. The order of the cells is the
        // order of the columns: codes 1, 3, 12, 7, 17 and 74 give the headings maker, article
        // number, description, quantity, price and increase in value that the start-up test
        // expects.
        const TZellen lokSpalten = {{1, 40, 2}, {3, 70, 1}, {12, 200, 0}, {7, 40, 1}, {17, 80, 1}, {74, 80, 1}};
        KategorieAnhaengen(dok, "Locomotives", "Loco", KatArtLok, lokSpalten);
        KategorieAnhaengen(dok, "Freight wagons", "Frgt", KatArtGueterwagen, {{1, 40, 2}, {3, 70, 1}, {12, 200, 0}});
        // Track differs from the other two layouts and has its purchase price field switched off.
        // The switch does not take track out of the money totals: its 10 x 2 is part of the
        // purchase total of 925 in the status test.
        KategorieAnhaengen(dok, "Track", "Trck", KatArtGleis, {{1, 40, 2}, {3, 70, 1}, {19, 80, 1}})
            .Feldschalter[fsKaufpreis] = 0;
        // The third locomotive is added last, behind wagons and track. A view of category 1 must
        // then pick its rows out of the whole chain and keep their order (Alba, Falke, Bremo), and
        // cannot get by with one unbroken run. Changing a number here changes the expected totals
        // in many tests.
        Artikel(dok, 1, "Alba", "43001", "Steam loco BR 01", 1, 300, 250, 320);
        Artikel(dok, 1, "Falke", "4120", "Diesel loco V 100", 2, 120, 150, 100);
        Artikel(dok, 2, "Alba", "46001", "Box car Gbs", 4, 25.5, 20, 30);
        Artikel(dok, 2, "Pela", "54321", "Tank wagon", 1, 19.99, 15, 18);
        Artikel(dok, 3, "Alba", "42510", "Straight track", 10, 2.5, 2, 2);
        Artikel(dok, 1, "Bremo", "40001", "Electric loco E 10", 1, 280, 260, 300);
        dok.Dateiwaehrung = "EUR";
        // The format goes to the writer unchanged. 250 is the format most callers use, while the
        // standardising test passes 170 to get a file that start-up takes for an older one.
        return DokumentSchreiben(dok, name, format);
    }

    // Takes the displayed text of one column, top to bottom. spalte is the position in the layout
    // now shown, not a field code, so the same number means another field after a view switch or a
    // column move.
    QStringList Spalte(THauptfenster& w, int spalte)
    {
        QStringList texte;
        for (int r = 0; r < w.Modell->rowCount(); ++r)
            texte << w.Modell->index(r, spalte).data().toString();
        return texte;
    }
    // Takes the headings from the model, in layout order, so a test can compare the whole set of
    // columns at once and notice one too many as well as one missing.
    QStringList Titel(THauptfenster& w)
    {
        QStringList texte;
        for (int c = 0; c < w.Modell->columnCount(); ++c)
            texte << w.Modell->headerData(c, Qt::Horizontal).toString();
        return texte;
    }

    // Holds the number format for the length of a test. Expected texts such as "EUR 966.99" and
    // "-20.00 %" rely on it and would otherwise follow the locale of the machine.
    ScopedFormatLocale locale_{TestLocale()};
};

TEST_F(Hauptfenster, StartsWithTheFileFromTheCommandLineAndShowsItsCategory)
{
    SammlungSchreiben(QStringLiteral("meine sammlung.swd"));
    ScriptedDialogs dialoge;
    // One file name with a blank arrives as two arguments, as it does from an unquoted command
    // line. Start-up has to join them with a space, add the ending and look in the program folder,
    // which the full path expected below confirms.
    THauptfenster& w = Starten({QStringLiteral("meine"), QStringLiteral("sammlung")});
    EXPECT_TRUE(dialoge.shown().empty()) << dialoge.texts().join('\n').toStdString();

    EXPECT_EQ(w.Dok.AktuelleDatei, ordner_ + QStringLiteral("meine sammlung.swd"));
    EXPECT_TRUE(w.Dok.DateiBenannt);
    ASSERT_EQ(w.Dok.Kategorien.size(), 3u);
    EXPECT_EQ(w.Dok.AktuelleKategorie, 1);
    EXPECT_EQ(w.windowTitle().toStdString(), "QX Trenvora - Overall view: Locomotives - meine sammlung");

    EXPECT_EQ(Titel(w), (QStringList{"Mf.", "Art-Number", "Description", "Quantity", "Price", "Increase in value"}));
    EXPECT_EQ(Spalte(w, 0), (QStringList{"Alba", "Falke", "Bremo"}));
    EXPECT_EQ(Spalte(w, 4), (QStringList{"EUR300.00", "EUR120.00", "EUR280.00"}));
    // The increase is the gain over the purchase price, divided by the purchase price: (300 - 250)
    // / 250 is 20 %, (120 - 150) / 150 is -20 %, and (280 - 260) / 260 is 7.69 %. Quantity plays
    // no part in it.
    EXPECT_EQ(Spalte(w, 5), (QStringList{"20.00 %", "-20.00 %", "7.69 %"}));
    EXPECT_EQ(w.Datenbereich->horizontalHeader()->sectionSize(2), 200);

    // Totals: quantity x value over the three locomotives.
    EXPECT_EQ(w.Panel(1), QStringLiteral("4 pcs."));
    // 1 x 300 + 2 x 120 + 1 x 280 = 820. The panel sets a blank between currency and amount,
    // unlike the cells above.
    EXPECT_EQ(w.Panel(2), QStringLiteral("EUR 820.00"));

    // Menu: five views, a separator, three categories with digit shortcuts.
    const QList<QAction*> menue = w.Aktionen.MenuKategorie->actions();
    // Five view entries and the separator take the indices 0 to 5, so category n stands at index 5
    // + n. Other tests rely on the same offset.
    ASSERT_EQ(menue.size(), 9);
    EXPECT_EQ(menue[6]->text(), QStringLiteral("Locomotives"));
    EXPECT_EQ(menue[8]->shortcut(), QKeySequence(Qt::Key_3));
    EXPECT_TRUE(menue[6]->isChecked());
    EXPECT_TRUE(w.Aktionen.MenuKategorie->isEnabled());
    EXPECT_TRUE(Aktion(w, "SpeedNeu")->isEnabled());
}

TEST_F(Hauptfenster, SwitchesCategoriesAndPseudoCategories)
{
    SammlungSchreiben(QStringLiteral("sammlung.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("sammlung.swd")});
    // The tester follows the model's signals and aborts on the first inconsistency, so each switch
    // below also checks that the model announces its changed rows and columns properly. It must be
    // created before the first switch to see them.
    QAbstractItemModelTester pruefer(w.Modell, QAbstractItemModelTester::FailureReportingMode::Fatal);

    struct Ansicht {
        const char* aktion;      // menu item or button to trigger
        std::int32_t kategorie;  // AktuelleKategorie afterwards
        QStringList firmen;      // column 0, the manufacturers
        const char* menge;       // quantity panel
        const char* titelteil;   // end of the caption
    };
    // The pseudo views leave AktuelleKategorie at KategorieAlle, so that number alone cannot tell
    // them apart; rows, quantity and caption do. The pieces follow from the collection:
    // locomotives 1 + 2 + 1 = 4, wagons 4 + 1 = 5, rolling stock 9, track 10, together 19. The
    // order matters too: the last row returns to a real category straight after a pseudo view,
    // which the checks after the loop need.
    const Ansicht ansichten[] = {
        {"SpeedKategorie2", 2, {"Alba", "Pela"}, "5 pcs.", "Overall view: Freight wagons - sammlung"},
        {"SpeedKategorie3", 3, {"Alba"}, "10 pcs.", "Overall view: Track - sammlung"},
        {"MenuKategorieAlleartikel",
         KategorieAlle,
         {"Alba", "Falke", "Alba", "Pela", "Alba", "Bremo"},
         "19 pcs.",
         "Overall view: all articles - sammlung"},
        {"SpeedLoks",
         KategorieAlle,
         {"Alba", "Falke", "Bremo"},
         "4 pcs.",
         "Overall view: Locomotions and railcars - sammlung"},
        {"MenuKategorieAlleWagen",
         KategorieAlle,
         {"Alba", "Pela"},
         "5 pcs.",
         "Overall view: Coaches and freight cars - sammlung"},
        {"SpeedFahrzeuge",
         KategorieAlle,
         {"Alba", "Falke", "Alba", "Pela", "Bremo"},
         "9 pcs.",
         "Overall view: Rolling stock - sammlung"},
        {"SpeedZubehoer", KategorieAlle, {"Alba"}, "10 pcs.", "Overall view: All accessory material - sammlung"},
        {"SpeedKategorie1", 1, {"Alba", "Falke", "Bremo"}, "4 pcs.", "Overall view: Locomotives - sammlung"},
    };
    for (const Ansicht& a : ansichten) {
        QAction* aktion = Aktion(w, a.aktion);
        ASSERT_NE(aktion, nullptr) << a.aktion;
        aktion->trigger();
        EXPECT_EQ(w.Dok.AktuelleKategorie, a.kategorie) << a.aktion;
        EXPECT_EQ(Spalte(w, 0), a.firmen) << a.aktion;
        EXPECT_EQ(w.Panel(1), QLatin1String(a.menge)) << a.aktion;
        EXPECT_TRUE(w.windowTitle().endsWith(QLatin1String(a.titelteil))) << w.windowTitle().toStdString();
        EXPECT_TRUE(aktion->isChecked()) << a.aktion;
        // One entry of the category menu and one button of the two view
        // toolbars are checked: the view's, none left from an earlier one.
        int menueHaken = 0, knopfHaken = 0;
        // isChecked gives a bool that counts as 0 or 1, so the sum is the number of ticks. A sum
        // of 2 would mean that the earlier view's entry was not released, which checking the
        // triggered action alone would not show.
        for (const QAction* x : w.Aktionen.MenuKategorie->actions())
            menueHaken += x->isChecked();
        // The real categories and the pseudo views have separate toolbars, so releasing a button
        // across the two cannot be left to one bar. The count therefore runs over both.
        for (const char* leiste : {"Kategorie", "Pseudokategorien"})
            for (const QToolButton* b : w.findChild<QToolBar*>(QLatin1String(leiste))->findChildren<QToolButton*>())
                knopfHaken += b->isChecked();
        EXPECT_EQ(menueHaken, 1) << a.aktion;
        EXPECT_EQ(knopfHaken, 1) << a.aktion;
    }
    // A real category ends the pseudo-category: its button goes up.
    EXPECT_FALSE(Aktion(w, "SpeedZubehoer")->isChecked());
    // Real categories and pseudo views exclude each other: showing category 1 must also clear the
    // stored pseudo view, or the next refill could still choose its rows by it.
    EXPECT_EQ(w.Pseudokategorie, KeinePseudokategorie);

    // The all-items layout in the all-items and pseudo views.
    Aktion(w, "SpeedLoks")->trigger();
    EXPECT_EQ(Titel(w), (QStringList{"Mf.", "Art-Number", "K", "Quantity", "Description", "Price", "Total price"}));
    // Total price is quantity x price per row, so the Falke entry shows 2 x 120 = 240 while its
    // price column still holds 120.
    EXPECT_EQ(Spalte(w, 6), (QStringList{"EUR300.00", "EUR240.00", "EUR280.00"}));
    // The view joins categories, so there is no single one to put a new or pasted item into. Both
    // commands stay off although the document can be edited.
    EXPECT_FALSE(Aktion(w, "MenuBearbeitenNeu")->isEnabled());
    EXPECT_FALSE(Aktion(w, "MenuBearbeitenEinfuegen")->isEnabled());
}

TEST_F(Hauptfenster, DigitKeysShowExistingCategoriesOnly)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    QTest::keyClick(w.Datenbereich, Qt::Key_2);
    EXPECT_EQ(w.Dok.AktuelleKategorie, 2);
    // There are three categories, so the digit 5 has no target. The key must be ignored and leave
    // category 2 on screen, not index past the end of the categories.
    QTest::keyClick(w.Datenbereich, Qt::Key_5);
    EXPECT_EQ(w.Dok.AktuelleKategorie, 2);
    // A category kept out of the menu is still reached by its digit.
    w.Aktionen.MenuKategorie->actions()[8]->setVisible(false);
    QTest::keyClick(w.Datenbereich, Qt::Key_3);
    EXPECT_EQ(w.Dok.AktuelleKategorie, 3);
}

TEST_F(Hauptfenster, StatusModesFromThePopupMenu)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    // With all six items shown, the totals in the table below cover wagons and track as well as
    // locomotives.
    Aktion(w, "MenuKategorieAlleartikel")->trigger();
    // The sums behind the table are price 300 + 240 + 102 + 19.99 + 25 + 280 = 966.99, purchase
    // 250 + 300 + 80 + 15 + 20 + 260 = 925 and estimate 320 + 200 + 120 + 18 + 20 + 300 = 978. The
    // D modes subtract the purchase total (41.99 and 53), and the W modes divide that difference
    // by it (41.99 / 925 = 4.54 %, 53 / 925 = 5.73 %).
    const struct {
        const char* aktion;
        int panel;
        const char* text;
    } faelle[] = {
        {"MenuStatusPositionen", 1, "6 items"},
        {"MenuStatusStueckzahl", 1, "19 pcs."},
        {"MenuStatusKatalogpreis", 2, "EUR 966.99"},
        {"MenuStatusKaufpreis", 2, "PP: EUR 925.00"},
        {"MenuStatusSchaetzpreis", 2, "EV: EUR 978.00"},
        {"MenuStatusWertsteigerung3", 2, "D(PP): EUR 41.99"},
        {"MenuStatusWertsteigerung4", 2, "D(EV): EUR 53.00"},
        {"MenuStatusWertsteigerung1", 2, "W(K): 4.54 %"},
        {"MenuStatusWertsteigerung2", 2, "W(S): 5.73 %"},
    };
    // The cases run in one window and build on each other: panel 1 ends in the mode of its last
    // case, the piece count, and panel 2 in the last percentage. The checks after the loop rely on
    // exactly that.
    for (const auto& f : faelle) {
        Aktion(w, f.aktion)->trigger();
        EXPECT_EQ(w.Panel(f.panel), QLatin1String(f.text)) << f.aktion;
        EXPECT_TRUE(Aktion(w, f.aktion)->isChecked()) << f.aktion;
    }
    // The mode stays for the next refill.
    Aktion(w, "SpeedKategorie3")->trigger();
    // Track has an estimate of 2 and a purchase price of 2 per piece, so the difference is 0 and
    // so is the percentage. The prefix shows that the mode outlived the switch.
    EXPECT_EQ(w.Panel(2), QStringLiteral("W(S): 0.00 %"));
    EXPECT_EQ(w.Panel(1), QStringLiteral("10 pcs."));
}

// The field chooser changes the view only: a document opened read-only
// offers it, and choosing other columns leaves the document unchanged.
TEST_F(Hauptfenster, FieldChooserChangesTheViewOfAReadOnlyDocument)
{
    const QString datei = SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({});
    ScriptedDialogs dialoge;
    FileDialogResult r{true, datei, 0};
    // The flag stands for the read-only box of the open dialog. It is what makes Bearbeitbar
    // false; the file itself is an ordinary one.
    r.readOnly = true;
    dialoge.file(r);
    Aktion(w, "MenuDateiOeffnen")->trigger();
    ASSERT_FALSE(w.Dok.Bearbeitbar);
    ASSERT_EQ(w.Dok.AktuelleKategorie, 1);
    QAction* felder = w.Aktionen.MenuAnsichtFelder;
    EXPECT_TRUE(felder->isEnabled());
    dialoge.answer(mrYes);  // equalise the layouts, if asked
    {
        // The handler runs in place of the dialog's own event loop, so it must click OK itself and
        // hand back the result. The cast is unchecked: the field chooser has to be the one dialog
        // opened while s exists, which the inner block ensures by ending right after the trigger.
        ScopedDialogausfuehrung s([](QDialog& d) {
            auto& dlg = static_cast<TDatAnz&>(d);
            dlg.findChild<QCheckBox*>(QStringLiteral("CheckBox10"))->click();  // description off
            dlg.OK->click();
            return dlg.result();
        });
        felder->trigger();
    }
    EXPECT_EQ(Titel(w), (QStringList{"Mf.", "Art-Number", "Quantity", "Price", "Increase in value"}));
    // Columns belong to the saved layout, and elsewhere changing them marks the document. Here the
    // document is read-only, so neither the flag nor the "Changed" text in panel 4 may appear.
    EXPECT_FALSE(w.Dok.Geaendert);
    EXPECT_EQ(w.Panel(4), QString());
    EXPECT_TRUE(w.windowTitle().endsWith(QLatin1String(TxtSchreibgeschuetzt))) << w.windowTitle().toStdString();
}

TEST_F(Hauptfenster, ItemWithACategoryOutsideTheArrayIsNoIndex)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    // An item whose category number points past the array.
    Artikel(w.Dok, 42, "Lima", "999", "Stray item", 2, 10, 5, 7);
    // The values read in the loop are not compared. The point is that each cell, in views that
    // look up the item's category in different ways, can be asked for without category 42 being
    // used as an index into three categories.
    for (const char* aktion : {"MenuKategorieAlleartikel", "SpeedLoks", "SpeedZubehoer"}) {
        Aktion(w, aktion)->trigger();
        for (int r = 0; r < w.Modell->rowCount(); ++r)
            for (int c = 0; c < w.Modell->columnCount(); ++c)
                w.Modell->index(r, c).data();
    }
    Aktion(w, "MenuKategorieAlleartikel")->trigger();
    // The stray item is still listed with all items: six from the file and this one.
    ASSERT_EQ(w.Modell->rowCount(), 7);
    EXPECT_EQ(w.Modell->index(6, 0).data().toString(), QString());  // no manufacturer shown
    // 19 pieces from the collection plus the 2 of the stray item.
    EXPECT_EQ(w.Panel(1), QStringLiteral("21 pcs."));               // but counted
    Aktion(w, "SpeedFahrzeuge")->trigger();                         // no kind bits
    // The five vehicles of the collection. The stray item has no category from which a kind could
    // be taken, so it falls out of the views that select by kind.
    EXPECT_EQ(w.Modell->rowCount(), 5);
}

// A view switch may take the rows and totals from the list's own copy of the
// items' categories and values; after every kind of change, each view shows
// what a walk over the items themselves shows.
TEST_F(Hauptfenster, ViewSwitchesShowTheItemsAsTheyAreAfterEachChange)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    // Counts i steps along the chain, so 0 is the first item, and i must be below the number of
    // chained items. Positions are taken from the chain as it is at the call, which is why the
    // changes using them come before the list is sorted.
    const auto artikel = [&w](int i) {
        ArtikelHandle a = w.Dok.Artikelliste;
        while (i-- > 0)
            a = a->Nachfolger();
        return a;
    };
    // A picture of the view for comparing: the rows as handles, so equal texts from two different
    // items do not pass for the same row, and the two totals as shown.
    struct Stand {
        std::vector<ArtikelHandle> zeilen;
        QString menge, preis;
        bool operator==(const Stand&) const = default;
    };
    const auto stand = [&w] { return Stand{w.Modell->Zeilen(), w.Panel(1), w.Panel(2)}; };

    struct Aenderung {
        const char* was;
        std::function<void()> tun;
    };
    // The changes run in this order on one document and add up: the filter, for example, already
    // sees the new quantity, the moved item and the added ones. Inserting or moving a step changes
    // the start of those after it.
    const Aenderung aenderungen[] = {
        {"nothing", [] {}},
        {"quantity changed, document marked",
         [&] {
             // The field is written directly on the item, past the window. The list can learn of
             // it through the SetzeGeaendert call that follows.
             artikel(0)->Stueck = 7;
             w.SetzeGeaendert(true);
         }},
        {"category changed, that category shown",
         [&] {
             // Falke moves from locomotives to track, so it must vanish from category 1 and from
             // the locomotive view and turn up in category 3 and among the accessories.
             artikel(1)->Kategorienummer = 3;
             w.ZeigeKategorie(3);
         }},
        {"prices changed, list refilled",
         [&] {
             // Prices alone change here, not the rows. A view that kept old values would show the
             // right items with a wrong total, which is why Stand holds the money panel as well.
             artikel(2)->Katalogwert = 99;
             artikel(2)->Kaufpreis = 1;
             w.DatenAnzeigen();
         }},
        {"sorted by maker descending",
         [&] {
             // A negative field number sorts downwards: field 1 is the maker. The two other keys
             // stay at the standard order.
             w.Dok.Sortierfelder = {-1, StandardSortierung, StandardSortierung};
             w.DatenSortieren();
         }},
        {"item added at the end and counted",
         [&] {
             Artikel(w.Dok, 2, "Roko", "7700", "Flat wagon", 3, 40, 30, 35);
             w.SetzeGeaendert(true);
         }},
        {"item chained at the end, uncounted",
         [&] {
             Artikel(w.Dok, 1, "Trixa", "22000", "Shunter", 1, 90, 80, 85);
             // ArtikelAnhaengen has counted the item, so taking one off leaves eight items in the
             // chain and a count of seven. A view filled by the count would stop before the last
             // one, while one that follows the chain shows it.
             --w.Dok.Artikelanzahl;  // chained, but left out of the count
         }},
        {"filter on the maker",
         [&] {
             w.VorlageEingeben = [](THauptfenster::Formularart, TDaten& v, THauptfenster::Formularoptionen& o) {
                 // Assigning through the Artikeldaten part replaces the item data of the template
                 // alone and leaves what TDaten adds untouched.
                 static_cast<Artikeldaten&>(v) = *LeereVorlage(Vorlagenart::Filter);
                 v.Firma = "alba";
                 o.vergleich.Ignoriert.fill(1);
                 return true;
             };
             // The same command switches the filter on and off. This call opens the scripted form
             // above, and the next entry of the list triggers it again to remove the filter.
             Aktion(w, "SpeedFilter")->trigger();
         }},
        {"filter off", [&] { Aktion(w, "SpeedFilter")->trigger(); }},
    };
    // Category 1 stands at both ends, so it is entered once right after the change and once from a
    // pseudo view. The list mixes real categories, all items and pseudo views because they choose
    // their rows differently.
    const char* ansichten[] = {"SpeedKategorie1", "SpeedKategorie2", "SpeedKategorie3", "MenuKategorieAlleartikel",
                               "SpeedLoks",       "SpeedFahrzeuge",  "SpeedZubehoer",   "SpeedKategorie1"};
    for (const Aenderung& a : aenderungen) {
        a.tun();
        for (const char* ansicht : ansichten) {
            Aktion(w, ansicht)->trigger();
            // Must be taken before DatenAnzeigen, which refills the same model and panels. After
            // that call the result of the click is gone and the comparison would set the refill
            // against itself.
            const Stand geklickt = stand();
            w.DatenAnzeigen();  // walks the items themselves
            EXPECT_TRUE(geklickt == stand()) << a.was << " / " << ansicht << ": " << geklickt.zeilen.size() << " rows, "
                                             << geklickt.menge.toStdString() << " against " << w.Modell->rowCount()
                                             << " rows, " << w.Panel(1).toStdString();
        }
    }
    // The last change, seen by hand: the uncounted shunter is listed too.
    Aktion(w, "MenuKategorieAlleartikel")->trigger();
    // Six items from the file, the counted flat wagon and the uncounted shunter, with the filter
    // off again.
    EXPECT_EQ(w.Modell->rowCount(), 8);
}

TEST_F(Hauptfenster, ColumnMovesAndDraggedWidthsReachTheLayout)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    ASSERT_FALSE(w.Dok.Geaendert);
    QHeaderView* kopf = w.Datenbereich->horizontalHeader();
    w.Datenbereich->setCurrentIndex(w.Modell->index(1, 0));
    // Dragging the first heading behind the third turns the field codes 1, 3, 12 into 3, 12, 1.
    // The maker is then in column 2 of the model as well, so the same row reads "Falke" there.
    kopf->moveSection(0, 2);
    // The current row stays; only the columns change places.
    EXPECT_EQ(w.Datenbereich->currentIndex().row(), 1);
    EXPECT_EQ(w.Modell->index(1, 2).data().toString(), QStringLiteral("Falke"));
    // A reference, not a copy: the later checks on widths and on equal layouts look at the live
    // layout of the first category.
    const TZellen& l = w.Dok.Kategorien[0]->Spalten;
    EXPECT_EQ(l[0].Feldcode, 3);
    EXPECT_EQ(l[1].Feldcode, 12);
    EXPECT_EQ(l[2].Feldcode, 1);
    EXPECT_EQ(Titel(w).mid(0, 3), (QStringList{"Art-Number", "Description", "Mf."}));
    // The move is carried out in the layout, so the header's own order must be back to normal. If
    // it kept its shift as well, the columns would be moved twice on screen.
    EXPECT_EQ(kopf->visualIndex(0), 0);
    EXPECT_TRUE(w.Dok.Geaendert);

    // A dragged width alone does not mark the document; the equalise
    // question comes because the layouts differ.
    w.SetzeGeaendert(false);
    // resizeSection changes the width as a drag does, but without a mouse. The layout takes the
    // new width at once, while the decision about marking waits for the release of the button.
    kopf->resizeSection(1, 123);
    EXPECT_EQ(l[1].Breite, 123);
    EXPECT_FALSE(w.Dok.Geaendert);
    {
        ScriptedDialogs dialoge;
        dialoge.answer(mrNo);
        // Since no mouse was used, the flag that a width was dragged is set by hand and the
        // release handler is called directly. The next block repeats this with the other answer.
        w.SpaltenbreitenGezogen = true;
        w.DatenbereichMouseUp();
        ASSERT_EQ(dialoge.shown().size(), 1u);
        EXPECT_TRUE(dialoge.shown()[0].text.startsWith(QLatin1String("The categories have a different appearance.")));
        // After No the layouts stay different and the document stays unmarked, so the width alone
        // would not cause a save question.
        EXPECT_EQ(w.Dok.LayoutsGleich, 0);
        EXPECT_FALSE(w.Dok.Geaendert);
    }
    {
        ScriptedDialogs dialoge;
        dialoge.answer(mrYes);
        w.SpaltenbreitenGezogen = true;
        w.DatenbereichMouseUp();
        EXPECT_EQ(dialoge.shown().size(), 1u);
        EXPECT_EQ(w.Dok.LayoutsGleich, 1);
        EXPECT_TRUE(w.Dok.Geaendert);
        // After Yes the layout on screen is copied into the other categories and into the
        // all-items layout, replacing their own columns. That alters stored data, so the document
        // is marked this time.
        for (const auto& k : w.Dok.Kategorien)
            EXPECT_EQ(k->Spalten, l);
        EXPECT_EQ(w.Dok.Spaltenliste, l);
    }
}

TEST_F(Hauptfenster, StartsEmptyWithoutAFileAndKeepsTheTemplateCategories)
{
    // Start-up looks for the template in the program folder. It must lie there before Starten, and
    // the test ends here if the copy fails, as the later counts would mean nothing.
    ASSERT_TRUE(
        QFile::copy(SourceDir() + QStringLiteral("/resources/normally.swv"), ordner_ + QStringLiteral("normally.swv")));
    ScriptedDialogs dialoge;
    THauptfenster& w = Starten({});
    EXPECT_TRUE(dialoge.shown().empty()) << dialoge.texts().join('\n').toStdString();
    EXPECT_GE(w.Dok.Vorlagekategorien.size(), 14u);
    // The template's categories are kept apart from the document's. Reading the template makes
    // them available for a new document but does not open one.
    EXPECT_TRUE(w.Dok.Kategorien.empty());
    EXPECT_EQ(w.Dok.Artikelliste, nullptr);
    EXPECT_EQ(w.Dok.AktuelleKategorie, 0);
    EXPECT_FALSE(w.Dok.DateiBenannt);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QX Trenvora 3.8.6"));
    EXPECT_FALSE(w.Aktionen.MenuKategorie->isEnabled());
    // The five view entries and the separator; no category follows them because the document has
    // none.
    EXPECT_EQ(w.Aktionen.MenuKategorie->actions().size(), 6);
    EXPECT_FALSE(Aktion(w, "SpeedAlles")->isEnabled());
    EXPECT_FALSE(Aktion(w, "MenuExtrasHilfsDB")->isEnabled());
    EXPECT_EQ(w.Modell->rowCount(), 0);
    EXPECT_EQ(w.Panel(1), QStringLiteral("0 pcs."));
    Aktion(w, "MenuStatusKatalogpreis")->trigger();
    // Without a document the currency depends on the settings, so the check covers the amount
    // alone.
    EXPECT_TRUE(w.Panel(2).endsWith(QLatin1String(" 0.00"))) << w.Panel(2).toStdString();
}

TEST_F(Hauptfenster, MissingTemplateGivesAnEmptyDocument)
{
    ScriptedDialogs dialoge;
    THauptfenster& w = Starten({});
    EXPECT_TRUE(dialoge.shown().empty());
    // No template was put into the folder this time. Start-up must treat that as normal: no
    // message appears and there are no template categories.
    EXPECT_TRUE(w.Dok.Vorlagekategorien.empty());
    EXPECT_EQ(w.Dok.AktuelleKategorie, 0);
}

TEST_F(Hauptfenster, UnreadableSubsidiaryFileAsksAndFallsBackToStandardLists)
{
    WriteFileBytes(HilfsDBStandarddatei(), QByteArray("HDB broken"));
    ScriptedDialogs dialoge;
    // After the error message the program asks for another file. Cancelling that request leads to
    // the built-in lists, and the answer has to be queued before Starten because the dialog
    // appears during start-up.
    dialoge.fileCancelled();
    THauptfenster& w = Starten({});
    ASSERT_EQ(dialoge.shown().size(), 1u);
    // The text is checked in two halves because what lies between them is not of interest here.
    // The version at the end belongs to the message.
    EXPECT_TRUE(dialoge.shown()[0].text.startsWith(
        QLatin1String("Error while reading subsidiary database. Creating an empty one.")));
    EXPECT_TRUE(dialoge.shown()[0].text.endsWith(QLatin1String(" 3.8.6")));
    EXPECT_EQ(dialoge.fileRequests().size(), 1u);
    EXPECT_EQ(w.Adresslisten.Anzahl(), 2);
    EXPECT_GT(w.HilfsDBListen.Anzahl(), 0);

    // Closing writes the lists; the unreadable file is kept aside, not lost.
    w.close();
    EXPECT_TRUE(QFile::exists(HilfsDBStandarddatei() + QStringLiteral(".bak")));
    TAddressLists a;
    THilfsDBLists b;
    // Reading the file again shows that the close wrote valid lists in place of the broken bytes;
    // the reader would throw on a damaged file.
    EXPECT_NO_THROW(HilfsDBDateiLesen(HilfsDBStandarddatei(), a, b));
}

// The file was away at start (a share offline), the standard lists stood in;
// by the close it is back. Its lists must not be lost to the empty ones.
TEST_F(Hauptfenster, LookupFileAwayAtStartIsKeptAsideAtClose)
{
    const QString datei = HilfsDBStandarddatei();
    // The program folder already holds a lookup file before start-up. The check for content guards
    // the test: with an empty start there would be nothing to take away.
    const QByteArray gut = ReadFileBytes(datei);
    ASSERT_FALSE(gut.isEmpty());
    QFile::remove(datei);
    ScriptedDialogs dialoge;
    dialoge.fileCancelled();
    THauptfenster& w = Starten({});
    EXPECT_EQ(dialoge.fileRequests().size(), 1u);
    TAddressLists a;
    THilfsDBLists b;
    StandardAdresslisten(a);
    StandardWertelisten(b);
    // The extra entry makes the returning file differ from the standard lists held in memory.
    // Without it the final comparison could not tell a rewritten file from an untouched one.
    b.Liste(0).NeuerEintrag().Name = "kept";
    WriteFileBytes(datei, HilfsDBDateiinhalt(a, b));
    // Read back from the disk so that the later comparison uses the bytes as they lay there just
    // before the close.
    const QByteArray zurueck = ReadFileBytes(datei);
    w.close();
    EXPECT_EQ(ReadFileBytes(datei + QStringLiteral(".bak")), zurueck);
    EXPECT_NE(ReadFileBytes(datei), zurueck);  // the lists in memory were written
}

// Lists read from the file are written back over it without a copy aside.
TEST_F(Hauptfenster, LookupFileReadAtStartIsSimplyRewritten)
{
    THauptfenster& w = Starten({});
    w.close();
    EXPECT_FALSE(QFile::exists(HilfsDBStandarddatei() + QStringLiteral(".bak")));
}

TEST_F(Hauptfenster, WindowPositionDefaultsAndComesBack)
{
    {
        THauptfenster& w = Starten({});
        EXPECT_EQ(w.geometry().size(), QSize(640, 491));
        w.setGeometry(40, 50, 700, 500);
        w.FensterpositionSchreiben();
    }
    Einstellungsspeicher s;
    // value_or(-1) turns a missing entry into a number that no expected position has, so the check
    // fails with a readable value instead of reading an empty optional.
    EXPECT_EQ(s.zahl(QStringLiteral("WdLinks")).value_or(-1), 40);
    EXPECT_EQ(s.zahl(QStringLiteral("WdOben")).value_or(-1), 50);
    EXPECT_EQ(s.zahl(QStringLiteral("WdBreite")).value_or(-1), 700);
    EXPECT_EQ(s.zahl(QStringLiteral("WdHoehe")).value_or(-1), 500);
    EXPECT_EQ(s.text(QStringLiteral("WdStatus")).value_or(QString()), QStringLiteral("001"));
    THauptfenster& w = Starten({});
    EXPECT_EQ(w.geometry(), QRect(40, 50, 700, 500));  // not shown: no frame yet
}

TEST_F(Hauptfenster, AutoSaveTimerFollowsTheSettings)
{
    // Minutes become milliseconds, so 5 gives 5 x 60000 = 300000. The limits are 3 and 100: 2 is
    // raised to 3 (180000) and large values fall to 100 (6000000), but 0 and negative numbers mean
    // off and give 0. Unlimited, 71583 x 60000 would pass 2^32 and wrap to about 12.7 seconds, and
    // 35792 x 60000 would pass 2^31 - 1 and turn negative. "abc" leaves the interval at 600000
    // with the timer stopped, and the text stays as it is.
    const struct {
        const char* minuten;
        bool autoSave;
        int intervall;
        bool aktiv;
        const char* gezeigt;  // the settings edit after reading
    } faelle[] = {{"5", true, 300000, true, "5"},
                  {"5", false, 300000, false, "5"},
                  {"abc", true, 600000, false, "abc"},
                  {"0", true, 0, false, "0"},
                  // stored numbers are held to the form's range: no overflow
                  // into a short or a negative interval
                  {"71583", true, 6000000, true, "100"},
                  {"35792", true, 6000000, true, "100"},
                  {"99999999999", true, 6000000, true, "100"},
                  {"2", true, 180000, true, "3"},
                  {"-7", true, 0, false, "0"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.minuten);
        // Stored as text so that values such as "abc" and "99999999999", which fit no int, can be
        // tried too.
        Einstellung(QStringLiteral("AutoSaveTime"), QString::fromLatin1(f.minuten));
        Einstellung(QStringLiteral("AutoSave"), f.autoSave);
        THauptfenster& w = Starten({});
        EXPECT_EQ(Einstellungsform().AutoSaveTime->text(), QLatin1String(f.gezeigt));
        EXPECT_EQ(w.SpeicherIntervall->interval(), f.intervall) << f.minuten;
        EXPECT_EQ(w.SpeicherIntervall->isActive(), f.aktiv) << f.minuten << " " << f.autoSave;
        // The settings are read at start-up, so each case needs a window of its own. The old one
        // goes before the next case writes its values.
        fenster_.reset();
    }
}

TEST_F(Hauptfenster, LoadsTheStartFileOnlyWithoutACommandLineFile)
{
    const QString start = SammlungSchreiben(QStringLiteral("start.swd"));
    Einstellung(QStringLiteral("AutoDatei"), true);
    Einstellung(QStringLiteral("AutoDatei_Name"), start);
    {
        THauptfenster& w = Starten({});
        EXPECT_EQ(w.Dok.AktuelleDatei, start);
        EXPECT_TRUE(w.Dok.DateiBenannt);
        EXPECT_EQ(w.Modell->rowCount(), 3);
    }
    fenster_.reset();
    // The second file has the same content as the first, so the path is what tells which of the
    // two was loaded.
    const QString andere = SammlungSchreiben(QStringLiteral("andere.swd"));
    {
        THauptfenster& w = Starten({andere});
        EXPECT_EQ(w.Dok.AktuelleDatei, andere);
    }
    fenster_.reset();
    // The switch for loading a start file is still on from above. An empty name must then count as
    // no file, and not lead to an error or to an untitled attempt at reading.
    Einstellung(QStringLiteral("AutoDatei_Name"), QString());
    THauptfenster& w = Starten({});
    EXPECT_FALSE(w.Dok.DateiBenannt);
    EXPECT_TRUE(w.Dok.AktuelleDatei.isEmpty());
}

// A template or a damaged file read at start leaves the document untitled:
// Save must then ask for a name instead of writing to none.
// An older file: Yes to the question standardises the categories that the
// template also has; their extra fields and numbers stay, items are untouched.
TEST_F(Hauptfenster, OlderFileIsStandardisedAgainstTheTemplate)
{
    ASSERT_TRUE(
        QFile::copy(SourceDir() + QStringLiteral("/resources/normally.swv"), ordner_ + QStringLiteral("normally.swv")));
    // Format 170 makes the file an older one, which is what brings up the question answered with
    // Yes below.
    const QString datei = SammlungSchreiben(QStringLiteral("alt.swd"), 170);
    ScriptedDialogs dialoge;
    dialoge.answer(mrYes);
    // The document has fewer categories than the template: the missing ones
    // are offered; closing the dialog adds none.
    int angeboten = -1;
    // The dialog with the missing categories opens inside Starten and blocks it until it is
    // closed. A timer started beforehand keeps firing within the dialog's event loop, looks for
    // the window every 5 ms and closes it; until it exists the search gives null and nothing
    // happens.
    QTimer warten;
    QObject::connect(&warten, &QTimer::timeout, [&] {
        if (auto* zuf = OffenesFenster<TKatZuf>("KatZuf")) {
            // The number of offered categories has to be read before the dialog is closed. If it
            // never appeared, angeboten keeps its -1 and the comparison below fails.
            angeboten = zuf->Liste->count();
            zuf->close();
        }
    });
    warten.start(5);
    THauptfenster& w = Starten({datei});
    warten.stop();
    // The three categories of the file are also in the template by name, so the offer holds the
    // others: the size of the template less 3.
    EXPECT_EQ(angeboten, int(w.Dok.Vorlagekategorien.size()) - 3);
    EXPECT_EQ(dialoge.texts(), (QStringList{TxtAlteVersionFrage, TxtAngleichenFertig}));

    // Finds a template category by name, since the numbers differ between file and template. A
    // missing name records a failure and returns an empty category, because the function returns a
    // reference and the remaining checks still need something to look at.
    auto vorlageVon = [&w](std::string_view name) -> const TKategorie& {
        for (const auto& k : w.Dok.Vorlagekategorien)
            if (k->Name.view() == name)
                return *k;
        ADD_FAILURE() << name;
        return LeereKategorie();
    };
    ASSERT_EQ(w.Dok.Kategorien.size(), 3u);
    // the template numbers wagons and track otherwise than the file does
    EXPECT_NE(vorlageVon("Freight wagons").Nummer, 2);
    // These two checks secure the premise of the loop below: only if the numbers differ does a
    // kept number show that matching goes by name and does not copy the template's number.
    EXPECT_NE(vorlageVon("Track").Nummer, 3);
    for (std::size_t i = 0; i < 3; ++i) {
        const TKategorie& k = *w.Dok.Kategorien[i];
        const TKategorie& t = vorlageVon(k.Name.view());
        SCOPED_TRACE(k.Name.view());
        EXPECT_EQ(k.Nummer, std::int32_t(i + 1));  // as stored, not the template's
        EXPECT_NE(t.Nummer, 0);
        // Short name, icon, columns and the purchase price switch come from the template. The file
        // had its own values for these, such as three columns for track, so equality with the
        // template shows the replacement.
        EXPECT_EQ(k.Kurzname.view(), t.Kurzname.view());
        EXPECT_EQ(k.Symboldatei.view(), t.Symboldatei.view());
        EXPECT_EQ(k.Spalten, t.Spalten);
        EXPECT_EQ(k.Feldschalter[fsKaufpreis], t.Feldschalter[fsKaufpreis]);
        // the document's extra fields: all on, no captions
        for (int f = fsZusatz1; f <= fsZusatz11; ++f)
            EXPECT_EQ(k.Feldschalter[std::size_t(f)], 1) << f;
        EXPECT_TRUE(k.Zusatznamen[0].empty());
    }
    EXPECT_EQ(w.Dok.Artikelanzahl, 6);
    EXPECT_EQ(w.Dok.AktuelleKategorie, 1);
    EXPECT_EQ(w.Aktionen.MenuKategorie->actions().size(), 6 + 3);
    EXPECT_EQ(Aktion(w, "SpeedKategorie1")->toolTip(), QStringLiteral("Locomotives"));
    // The list on screen must already use the new layout. A model left on the old columns would
    // still have the six of the file.
    EXPECT_EQ(w.Modell->columnCount(), int(vorlageVon("Locomotives").Spalten.size()));
    EXPECT_TRUE(w.Dok.StandardsortierungAktiv);
    EXPECT_EQ(w.Dok.Sortierfelder,
              (std::array<std::int32_t, 3>{StandardSortierung, StandardSortierung, StandardSortierung}));
    EXPECT_TRUE(w.Panel(0).isEmpty());
    // Standardising while opening does not mark the document, unlike the menu command, after which
    // the change has to be saved.
    EXPECT_FALSE(w.Dok.Geaendert);
}

// The menu command asks first; No changes nothing.
TEST_F(Hauptfenster, StandardiseCommandAsksFirst)
{
    ASSERT_TRUE(
        QFile::copy(SourceDir() + QStringLiteral("/resources/normally.swv"), ordner_ + QStringLiteral("normally.swv")));
    THauptfenster& w = Starten({SammlungSchreiben(QStringLiteral("s.swd"))});
    ASSERT_TRUE(Aktion(w, "MenuExtrasDatenstruktur")->isEnabled());
    // A copy, because the command replaces the layout in place; a reference would show the new
    // state on both sides of the comparisons.
    const TZellen vorher = w.Dok.Kategorien[0]->Spalten;
    {
        ScriptedDialogs dialoge;
        dialoge.answer(mrNo);
        Aktion(w, "MenuExtrasDatenstruktur")->trigger();
        ASSERT_EQ(dialoge.shown().size(), 1u);
        EXPECT_EQ(dialoge.texts()[0],
                  QStringLiteral(
                      "If you do this, the fields of questions will be standardised. The extra fields will not be "
                      "affected.\n\r"
                      "NOTE: This routine will run a few seconds or minutes.\n\r\n\rDo you want to run this routine?"));
        // Yes and No are the buttons, so No is the way out and Cancel is not offered.
        EXPECT_EQ(dialoge.shown()[0].buttons, int(mbYesNo));
        EXPECT_EQ(w.Dok.Kategorien[0]->Spalten, vorher);
    }
    ScriptedDialogs dialoge;
    dialoge.answer(mrYes);
    // the template's missing categories are offered; closing adds none
    QTimer::singleShot(0, [] {
        // The timer fires inside the event loop of the dialog that the trigger opens. A failed
        // check in here leaves the lambda alone, not the test.
        auto* zuf = OffenesFenster<TKatZuf>("KatZuf");
        ASSERT_NE(zuf, nullptr);
        zuf->close();
    });
    Aktion(w, "MenuExtrasDatenstruktur")->trigger();
    EXPECT_EQ(w.Dok.Kategorien.size(), 3u);
    // The second text is the closing message, the first being the question. value(1) gives an
    // empty string if that message is missing, so the check fails cleanly instead of reading past
    // the end.
    EXPECT_EQ(dialoge.texts().value(1), QString::fromLatin1(TxtAngleichenFertig));
    EXPECT_NE(w.Dok.Kategorien[0]->Spalten, vorher);
    // The change must reach the file: closing asks to save it.
    EXPECT_TRUE(w.Dok.Geaendert);
    EXPECT_TRUE(Aktion(w, "MenuDateiSpeichern")->isEnabled());
}

TEST_F(Hauptfenster, FileReadAtStartAsUntitledStaysUntitled)
{
    const QString sammlung = SammlungSchreiben(QStringLiteral("ganz.swd"));
    QByteArray kaputt = ReadFileBytes(sammlung);
    // Cuts off the last third of the bytes. The beginning stays intact, so the file is recognised
    // but ends too early.
    kaputt.chop(kaputt.size() / 3);
    const QString beschaedigt = ordner_ + QStringLiteral("kaputt.swd");
    ASSERT_TRUE(WriteFileBytes(beschaedigt, kaputt));
    const QString vorlage = ordner_ + QStringLiteral("vorlage.swv");
    ASSERT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/resources/normally.swv"), vorlage));

    // The ways to come to an untitled document at start: a template, which must not be overwritten
    // by the collection made from it, and a damaged file, once from the command line and once as
    // the start file from the settings.
    const struct {
        const char* fall;
        QString datei;
        bool beimStart;  // the file loaded at start instead of the command line
    } faelle[] = {
        {"template", vorlage, false}, {"damaged", beschaedigt, false}, {"damaged at start", beschaedigt, true}};
    for (const auto& f : faelle) {
        // A command-line file keeps the file loaded at start away, untitled or not.
        Einstellung(QStringLiteral("AutoDatei"), true);
        // For the command-line cases the intact collection is entered as the start file. If
        // start-up loaded it because the document is still untitled, the path would no longer be
        // empty and the checks below would fail.
        Einstellung(QStringLiteral("AutoDatei_Name"), f.beimStart ? f.datei : sammlung);
        ScriptedDialogs dialoge;
        THauptfenster& w = Starten(f.beimStart ? QStringList{} : QStringList{f.datei});
        EXPECT_TRUE(w.Dok.AktuelleDatei.isEmpty()) << f.fall;
        EXPECT_FALSE(w.Dok.DateiBenannt) << f.fall;
        w.SetzeGeaendert(true);
        dialoge.fileCancelled();
        Aktion(w, "MenuDateiSpeichern")->trigger();
        // Save must turn into Save as, shown by one request of the kind Save. The request is
        // cancelled, so the change mark has to stay and the damaged file must keep its bytes.
        ASSERT_EQ(dialoge.fileRequests().size(), 1u) << f.fall;
        EXPECT_EQ(dialoge.fileRequests()[0].kind, FileDialogRequest::Save) << f.fall;
        EXPECT_TRUE(w.Dok.Geaendert) << f.fall;
        EXPECT_EQ(ReadFileBytes(beschaedigt), kaputt) << f.fall;
        w.SetzeGeaendert(false);
        fenster_.reset();
    }
}

TEST_F(Hauptfenster, DescriptionAndHeadingsFollowTheSettings)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    // The head of the chain is the first item of the collection, the steam locomotive, and so row
    // 0 of the view.
    w.Dok.Artikelliste->Bahngesell = "DB";
    w.Dok.Artikelliste->Farbgebung = "black";
    Einstellungsform().RazuInText->setChecked(true);
    Einstellungsform().FarbeInText->setChecked(true);
    // Setting a box changes the form alone. This call hands its values on to the program, and the
    // next two lines rebuild headings and rows with them.
    Einstellungsform().WerteUebernehmen();
    w.SpaltentitelSetzen();
    w.DatenAnzeigen();
    // The railway company goes before the description and the colour behind it in brackets; both
    // are left out by default, as other tests see the bare text.
    EXPECT_EQ(Spalte(w, 2).value(0), QStringLiteral("DB Steam loco BR 01 (black)"));
    // Added to the layout directly, so the column first appears with the ZeigeKategorie call
    // below. Its heading joins the catalogue name from the settings with "number".
    w.Dok.Kategorien[0]->Spalten.push_back({6, 60, 1});
    Einstellungsform().Sammlerkatalog->setEditText(QStringLiteral("MIBA"));
    Einstellungsform().WerteUebernehmen();
    w.ZeigeKategorie(1);
    EXPECT_EQ(Titel(w).last(), QStringLiteral("MIBAnumber"));
}

TEST_F(Hauptfenster, StatusModeIsKeptInTheSettings)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    {
        THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
        // One mode for each panel: the first choice belongs to the money panel and the second to
        // the quantity panel. They must be kept separately, so neither may push out the other.
        Aktion(w, "MenuStatusWertsteigerung4")->trigger();
        Aktion(w, "MenuStatusPositionen")->trigger();
        w.close();
    }
    fenster_.reset();
    // The settings form outlives the window. A fresh one makes sure that the modes come from the
    // stored settings and not from values still held in memory.
    optionen_ = std::make_unique<TOptionen>();
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    EXPECT_TRUE(w.Panel(2).startsWith(QLatin1String("D(EV): "))) << w.Panel(2).toStdString();
    EXPECT_EQ(w.Panel(1), QStringLiteral("3 items"));
}

// A close query that fails on the way keeps the window and the unsaved
// document: the failure is shown, nothing is closed.
TEST_F(Hauptfenster, FailingCloseQueryKeepsTheWindowOpen)
{
    // Puts a failure into the middle of the close query. THauptfenster calls the virtual method on
    // the way, so the exception comes up after the user has already agreed to save.
    struct Fehlschlag : THauptfenster {
        using THauptfenster::THauptfenster;
        void AutoSpeichernStoppen() override { throw Exception(QStringLiteral("disk gone")); }
    };
    SammlungSchreiben(QStringLiteral("s.swd"));
    // Starten makes its own THauptfenster, so the derived window is built by hand and activated
    // here. It is put into fenster_ so that the fixture still owns it.
    fenster_ = std::make_unique<Fehlschlag>(QStringList{ordner_ + QStringLiteral("s.swd")});
    fenster_->HilfsDBWartezeit = [](int) {};
    fenster_->FormActivate();
    THauptfenster& w = *fenster_;
    w.show();
    w.SetzeGeaendert(true);
    ScriptedDialogs dialoge;
    dialoge.answer(mrYes);  // save the changes
    // The exception must be caught inside the window and shown. close() then reports false, and
    // window and change mark stay as they were, so nothing unsaved is lost.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Dok.Geaendert);
    EXPECT_TRUE(dialoge.texts().join(QLatin1Char('\n')).contains(QLatin1String("disk gone")))
        << dialoge.texts().join(QLatin1Char('\n')).toStdString();
    w.SetzeGeaendert(false);
}

TEST_F(Hauptfenster, HoldsItsLockWhileItExists)
{
    // Naming the lock file does not take it. The object belongs to the test and probes from
    // outside whether the program holds the lock.
    QLockFile andere(Sperrdatei());
    Starten({});
    // A waiting time of 0 gives the answer at once instead of waiting for the lock to be freed.
    EXPECT_FALSE(andere.tryLock(0));
    // A second window starts all the same.
    THauptfenster zweites;
    // Ends the first window while the second is still there. That the lock is free afterwards
    // shows that the second window started without holding it.
    fenster_.reset();
    EXPECT_TRUE(andere.tryLock(0));
}

TEST_F(Hauptfenster, EmptyDocumentDisablesTheDocumentCommands)
{
    THauptfenster& w = Starten({});
    // The list mixes menu items, toolbar buttons and popup entries on purpose. Some of them lead
    // to the same command, and each name has to give a disabled one.
    for (const char* n :
         {"SpeedAlles", "SpeedSuchen", "SpeedGesamt", "SpeedEinfuegen", "SpeedDruck", "SpeedNeu", "SpeedAendern",
          "SpeedLoeschen", "MenuAnsichtGesamt", "MenuExtrasSuchen", "MenuDateiImportieren", "MenuDateiExportieren",
          "MenuDateiSpeichern", "MenuDateiDrucken", "MenuBearbeitenLoeschen", "DatenPopUpOeffnen", "MenuExtrasHilfsDB"})
        EXPECT_FALSE(Aktion(w, n)->isEnabled()) << n;
    EXPECT_FALSE(w.Aktionen.MenuKategorie->isEnabled());
    // No list to click: a click in its heading must not make the empty
    // document "changed" (the equalise rule would copy the layout).
    EXPECT_FALSE(w.Datenbereich->isEnabled());
    // A table receives the mouse on the viewport of its header, not on the header itself. The
    // click must have no effect while the list is disabled.
    QWidget* kopf = w.Datenbereich->horizontalHeader()->viewport();
    QTest::mousePress(kopf, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(kopf, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();  // the click's queued reaction
    EXPECT_FALSE(w.Dok.Geaendert);
    EXPECT_TRUE(Aktion(w, "MenuDateiNeu")->isEnabled());
    EXPECT_TRUE(Aktion(w, "MenuDateiOeffnen")->isEnabled());
    EXPECT_FALSE(Aktion(w, "SpeedSpeichern")->isEnabled());
    // Save depends on the change mark, not on an open document: setting the mark switches it on
    // and clearing it switches it off again, together with the text in panel 4.
    w.SetzeGeaendert(true);
    EXPECT_TRUE(Aktion(w, "SpeedSpeichern")->isEnabled());
    EXPECT_TRUE(Aktion(w, "MenuDateiSpeichern")->isEnabled());
    EXPECT_EQ(w.Panel(4), QStringLiteral("Changed"));
    w.SetzeGeaendert(false);
    EXPECT_FALSE(Aktion(w, "SpeedSpeichern")->isEnabled());
    EXPECT_EQ(w.Panel(4), QString());
    EXPECT_NE(w.Druckdialog, nullptr);
    // Toolbar check items follow the toolbars.
    EXPECT_TRUE(Aktion(w, "MenuDockExtras")->isChecked());
    Aktion(w, "DockMenuExtras")->trigger();
    // isHidden tells whether the toolbar itself was switched off. The window is not shown in this
    // test, so isVisible would be false for a toolbar that is switched on, too.
    EXPECT_TRUE(w.findChild<QToolBar*>(QStringLiteral("Extras"))->isHidden());
}

TEST_F(Hauptfenster, ToolsMenuFromTheSettings)
{
    {
        // In this group the name of an entry is the caption in the menu and its value is what gets
        // opened.
        Einstellungsspeicher tools(QStringLiteral("Tools"));
        tools.schreibeText(QStringLiteral("Web & Co"), QStringLiteral("https://example.org/shop"));
        tools.schreibeText(QStringLiteral("Calculator"), QStringLiteral("/no/such/calc"));
        tools.sichern();
    }
    THauptfenster& w = Starten({});
    QMenu* menue = w.findChild<QMenu*>(QStringLiteral("MenuTools"));
    ASSERT_TRUE(menue->menuAction()->isVisible());
    ASSERT_EQ(menue->actions().size(), 2);
    // The entries were stored in the other order, so the menu shows them sorted by caption.
    EXPECT_EQ(menue->actions()[0]->text(), QStringLiteral("Calculator"));
    // The ampersand of the stored name is doubled for the menu. A single one would be swallowed
    // and make the next character the access key.
    EXPECT_EQ(menue->actions()[1]->text(), QStringLiteral("Web && Co"));
    QStringList geoeffnet;
    // Catches the call that would open a browser or start a program and notes the target.
    // Returning true reports success, so no error message follows.
    ScopedShellOpener opener([&](const QString& ziel) {
        geoeffnet << ziel;
        return true;
    });
    menue->actions()[1]->trigger();
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("https://example.org/shop")});
}

TEST_F(Hauptfenster, NoToolsNoToolsMenu)
{
    THauptfenster& w = Starten({});
    EXPECT_FALSE(w.findChild<QMenu*>(QStringLiteral("MenuTools"))->menuAction()->isVisible());
}

TEST_F(Hauptfenster, CategoryMenuAndButtonsForManyCategories)
{
    THauptfenster& w = Starten({});
    // A strip of three 16 x 16 glyphs, and a missing icon file.
    QImage streifen(48, 16, QImage::Format_RGB32);
    streifen.fill(Qt::darkGreen);
    ASSERT_TRUE(streifen.save(ordner_ + QStringLiteral("streifen.bmp"), "BMP"));
    // 31 is one more than the shortcuts can serve: ten digits alone, ten with Ctrl and ten with
    // Alt. The last category must therefore come out without a key.
    for (int i = 0; i < 31; ++i) {
        TKategorie& k = KategorieAnhaengen(w.Dok, AnsiString("Cat " + std::to_string(i + 1)),
                                           AnsiString("C" + std::to_string(i + 1)), KatArtLok, {{1, 40, 0}});
        // One category gets the strip and the rest name a file that does not exist, so both kinds
        // of button can be checked in one document.
        k.Symboldatei = i == 0 ? "streifen.bmp" : "missing.bmp";
    }
    // The two switches are tried on different categories: number 2 is kept out of the menu but has
    // a button, and number 3 has no button but is in the menu. Neither may affect the other.
    w.Dok.Kategorien[1]->Menueaufnahme = 0;
    w.Dok.Kategorien[2]->Buttonerz = 0;
    // Clearing comes before building, as the build adds its entries to what is there. The
    // categories were put straight into the document, so the window learns of them through these
    // calls.
    w.KategorieMenueLeeren();
    w.KategorieMenueAufbauen();
    w.AktionenFreigeben();
    w.Aktionen.MenuKategorie->setEnabled(true);

    const QList<QAction*> menue = w.Aktionen.MenuKategorie->actions();
    ASSERT_EQ(menue.size(), 6 + 31);
    const struct {
        int kategorie;  // 1-based
        QKeySequence taste;
    } tasten[] = {{1, QKeySequence(Qt::Key_1)},
                  {9, QKeySequence(Qt::Key_9)},
                  {10, QKeySequence(Qt::Key_0)},
                  {11, QKeySequence(Qt::CTRL | Qt::Key_1)},
                  {20, QKeySequence(Qt::CTRL | Qt::Key_0)},
                  {21, QKeySequence(Qt::ALT | Qt::Key_1)},
                  {30, QKeySequence(Qt::ALT | Qt::Key_0)},
                  {31, QKeySequence()}};
    // Within a group of ten, the digit 0 stands for the tenth: 10 is 0, 20 is Ctrl+0 and 30 is
    // Alt+0. The index 5 + number skips the fixed entries.
    for (const auto& t : tasten)
        EXPECT_EQ(menue[5 + t.kategorie]->shortcut(), t.taste) << t.kategorie;

    // Menu bitmap cut to a square, the button shows the first of three glyphs.
    EXPECT_EQ(menue[6]->icon().availableSizes().value(0), QSize(16, 16));
    QAction* b1 = Aktion(w, "SpeedKategorie1");
    // The strip is 48 wide and 16 high, so it holds 48 / 16 = 3 square glyphs. The icon is cut to
    // one of them.
    EXPECT_EQ(b1->property("Glyphen").toInt(), 3);
    EXPECT_EQ(b1->icon().availableSizes().value(0), QSize(16, 16));
    // Without an icon the button shows the short name.
    EXPECT_TRUE(Aktion(w, "SpeedKategorie2")->icon().isNull());
    EXPECT_EQ(Aktion(w, "SpeedKategorie2")->text(), QStringLiteral("C2"));
    // Menu switch off: no menu item, but its button and digit work.
    EXPECT_FALSE(menue[7]->isVisible());
    EXPECT_TRUE(Aktion(w, "SpeedKategorie2")->isVisible());
    QTest::keyClick(w.Datenbereich, Qt::Key_2);
    EXPECT_EQ(w.Dok.AktuelleKategorie, 2);
    EXPECT_TRUE(Aktion(w, "SpeedKategorie2")->isChecked());
    EXPECT_FALSE(Aktion(w, "SpeedKategorie3")->isVisible());
    EXPECT_TRUE(menue[8]->isVisible());
    // A run-time menu item shows its category.
    menue[6 + 24]->trigger();
    // Index 6 + 24 is the entry of category 25. It is triggered in place of a shortcut to show
    // that entries made at run time carry their category number with them.
    EXPECT_EQ(w.Dok.AktuelleKategorie, 25);
    EXPECT_TRUE(menue[6 + 24]->isChecked());
    EXPECT_FALSE(menue[7]->isChecked());

    // Rebuilding leaves the six fixed entries and no stale buttons.
    w.Dok.Kategorien.resize(2);
    w.KategorieMenueLeeren();
    w.KategorieMenueAufbauen();
    // The six fixed entries and the two remaining categories. The button of the third must be gone
    // as an object, so that a search by name finds nothing.
    EXPECT_EQ(w.Aktionen.MenuKategorie->actions().size(), 8);
    EXPECT_EQ(Aktion(w, "SpeedKategorie3"), nullptr);
}

TEST_F(Hauptfenster, CaptionWithFilterAndWriteProtection)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    w.Filtertitel = "Filter: Alba";
    Aktion(w, "MenuKategorieAlleartikel")->trigger();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QX Trenvora - Overall view: all articles - s - Filter: Alba"));
    // Cleared so that the following captions come without the filter part, and the write
    // protection can be seen by itself.
    w.Filtertitel.clear();

    // The flag is set directly, so the caption and the commands follow with the ZeigeKategorie
    // call in the next line.
    w.Dok.Bearbeitbar = false;
    w.ZeigeKategorie(2);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QX Trenvora - Overall view: Freight wagons - s [write protected]"));
    for (const char* n :
         {"MenuBearbeitenNeu", "SpeedNeu", "DatenPopUpNeu", "MenuBearbeitenAendern", "MenuBearbeitenLoeschen",
          "MenuBearbeitenKopieren", "MenuBearbeitenAusschneiden", "SpeedLoeschen", "SpeedAendern"})
        EXPECT_FALSE(Aktion(w, n)->isEnabled()) << n;
    // Opening an item to look at it changes nothing, so it stays available although changing,
    // deleting and copying are off.
    EXPECT_TRUE(Aktion(w, "DatenPopUpOeffnen")->isEnabled());

    // The entry window's caption for another category leaves the view alone.
    w.Dok.Bearbeitbar = true;
    w.ZeigeKategorie(KategorieAlle);
    // Asks for the title of a category that is not shown. The two checks below make sure that this
    // had no side effect, since New would be enabled if the view had moved to category 3.
    EXPECT_EQ(w.KategorieTitelVon(3).toQString(), QStringLiteral("Track"));
    EXPECT_EQ(w.Dok.AktuelleKategorie, KategorieAlle);
    EXPECT_FALSE(Aktion(w, "MenuBearbeitenNeu")->isEnabled());
}

TEST_F(Hauptfenster, ExtraFieldNamesInHeadings)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    for (auto& k : w.Dok.Kategorien) {
        // The blanks around the name are cut off in the heading, which reads "Box".
        k->Zusatznamen[0] = "  Box  ";
        // Field code 100 + n is the extra field n, so 101 and 102 stand for the first and the
        // second one.
        k->Spalten.push_back({101, 50, 0});
        k->Spalten.push_back({102, 50, 0});
    }
    // The all-items view has a layout of its own, so it needs the two columns as well.
    w.Dok.Spaltenliste.push_back({101, 50, 0});
    w.Dok.Spaltenliste.push_back({102, 50, 0});
    // The name of the second extra field is given in one category alone, which makes the
    // categories disagree about it.
    w.Dok.Kategorien[1]->Zusatznamen[1] = "Era";
    // Compares the names across the categories and notes which fields differ. It has to run after
    // the names were changed and before the headings are built.
    w.ZusatzfeldnamenPruefen();
    w.ZeigeKategorie(1);
    EXPECT_EQ(Titel(w).mid(Titel(w).size() - 2), (QStringList{"Box", "Extra 2"}));
    w.ZeigeKategorie(2);
    EXPECT_EQ(Titel(w).mid(Titel(w).size() - 2), (QStringList{"Box", "Era"}));
    w.ZeigeKategorie(KategorieAlle);
    // "Box" is the same everywhere and can be shown. The second field is "Era" in one category and
    // unnamed in the others, so the joint view falls back to the neutral "Extra 2".
    EXPECT_EQ(Titel(w).mid(Titel(w).size() - 2), (QStringList{"Box", "Extra 2"}));
    EXPECT_FALSE(w.ZusatzfeldUnterschiedlich[1]);
    // This array is indexed by the number of the field, starting at 1, while Zusatznamen starts at
    // 0: the name at index 1 belongs to the flag at index 2.
    EXPECT_TRUE(w.ZusatzfeldUnterschiedlich[2]);
}

// Start-up reads a settings file written before the values left the settings
// form to the same values (the start file and the lookup-list file it names
// are not here: none and the program's own stand in).
TEST_F(Hauptfenster, StartUpReadsAStoreFromBeforeToTheSameValues)
{
    const QString daten = SourceDir() + "/tests/settings/data/";
    QByteArray ini = ReadFileBytes(daten + "vorher.ini");
    // replace does nothing if the text is not there. The check beforehand stops the test when the
    // sample file has changed, instead of letting it run with the old values.
    ASSERT_TRUE(ini.contains("AutoDatei=dword:1\n"));
    ini.replace("AutoDatei=dword:1\n", "AutoDatei=dword:0\n");
    ASSERT_TRUE(ini.contains("Hilfsdatenbanken=sz:/data/hilfs.mbh\n"));
    // The file holds two backslashes, its way of writing one. The value expected below has a
    // single one, so the unescaping is checked along with it.
    ini.replace("Hilfsdatenbanken=sz:/data/hilfs.mbh\n", "Hilfsdatenbanken=sz:shared\\\\subsidiarydata.mbh\n");
    ASSERT_TRUE(WriteFileBytes(ordner_ + "settings.ini", ini));
    const QString schluessel = ordner_ + "keys/proxy.key";
    ASSERT_TRUE(QDir().mkpath(ordner_ + "keys"));
    ASSERT_TRUE(QFile::copy(daten + "proxy.key", schluessel));
    QFile(schluessel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SetzeSchluesseldatei(schluessel);
    // Resets the key file path when the test is left, also by a failed check that returns early.
    // Later tests would otherwise go on using a path in this test's folder.
    struct Zurueck {
        ~Zurueck() { SetzeSchluesseldatei({}); }
    } zurueck;

    Starten({});
    QStringList erwartet = QString::fromUtf8(ReadFileBytes(daten + "vorher-werte.txt")).split('\n', Qt::SkipEmptyParts);
    // The expected values get the same two changes as the settings file. indexOf has to find the
    // line, as replace needs a valid index.
    erwartet.replace(erwartet.indexOf("DateiAutoLaden=1"), "DateiAutoLaden=0");
    erwartet.replace(erwartet.indexOf("Hilfsdatenbanken=/data/hilfs.mbh"),
                     "Hilfsdatenbanken=shared\\subsidiarydata.mbh");
    ZeilenGleich(Wertezeilen(Programmeinstellungen), erwartet);
}

TEST_F(Hauptfenster, DatePatternFromTheSettingsOnce)
{
    // The date settings are shared by the whole process, not held by the window. The old state is
    // kept and put back at the end, so that later tests do not inherit this pattern.
    const DatumsEinstellung vorher = Datumseinstellung();
    Einstellung(QStringLiteral("DatumAuto"), false);
    // The blanks around the pattern must be removed. The separator is not set anywhere here and
    // has to be taken from the pattern itself.
    Einstellung(QStringLiteral("DatumFormat"), QStringLiteral(" dd.mm.yyyy "));
    Starten({});
    EXPECT_EQ(Datumseinstellung().kurzesDatumsformat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(Datumseinstellung().datumstrenner, QLatin1Char('.'));
    Datumseinstellung() = vorher;
}

TEST_F(Hauptfenster, DatePatternFromTheSystemIsNumeric)
{
    // A fresh machine's C/POSIX locale names the month in its short format;
    // dates must still read as numbers with separators.
    const DatumsEinstellung vorher = Datumseinstellung();
    Einstellung(QStringLiteral("DatumAuto"), true);
    Starten({});
    // The number counts days from 30 December 1899: 44197 is 1 January 2021, and 126 days later is
    // 7 May.
    const QString datum = FormatDateTime(Datumseinstellung().kurzesDatumsformat.toStdString(), 44323.0);
    // The exact text is known for the C locale alone. With another system locale the loop below
    // still requires digits and punctuation, so a month name or a blank fails.
    if (QLocale::system().language() == QLocale::C) {
        EXPECT_EQ(Datumseinstellung().kurzesDatumsformat, QStringLiteral("yyyy-mm-dd"));
        EXPECT_EQ(datum, QStringLiteral("2021-05-07"));
    }
    for (QChar c : datum)
        EXPECT_TRUE(c.isDigit() || (c.isPunct() && c != QLatin1Char(' '))) << datum.toStdString();
    Datumseinstellung() = vorher;
}

TEST_F(Hauptfenster, ABrokenAlignmentShowsFehlerInTheHeadingToo)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    ASSERT_GE(w.Modell->columnCount(), 3);
    const QString zweite = Titel(w)[1];
    // Written into the live layout of the view. Nothing has been checked or redrawn until the
    // following two calls rebuild headings and rows.
    w.AngezeigtesLayout()[1].Ausrichtung = 7;  // as a damaged layout may hold
    w.SpaltentitelSetzen();
    w.DatenAnzeigen();
    EXPECT_EQ(Titel(w)[1], QStringLiteral("FEHLER"));
    // The same heading is asked for through the table, so the view is known to show this model's
    // text. The column before it must stay as it was, which the next check covers.
    EXPECT_EQ(w.Datenbereich->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("FEHLER"));
    EXPECT_NE(Titel(w)[0], QStringLiteral("FEHLER"));
    w.AngezeigtesLayout()[1].Ausrichtung = 1;
    w.SpaltentitelSetzen();
    // With a valid alignment the old heading returns, so the error text replaced the display and
    // not the stored layout.
    EXPECT_EQ(Titel(w)[1], zweite);
}

TEST_F(Hauptfenster, ShortcutsOfTheViewCommands)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    w.show();
    w.activateWindow();
    // Key shortcuts go to the active window. Without waiting for it the keys below could be sent
    // too early and do nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Datenbereich->setFocus();
    QTest::keyClick(w.Datenbereich, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.Dok.AktuelleKategorie, KategorieAlle);
    EXPECT_EQ(w.Modell->rowCount(), 6);
    QTest::keyClick(w.Datenbereich, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    // This view shares AktuelleKategorie with the all-items view, so the pseudo view number is
    // checked to see that the second shortcut worked.
    EXPECT_EQ(w.Pseudokategorie, 3);
    QTest::keyClick(w.Datenbereich, Qt::Key_3);
    EXPECT_EQ(w.Dok.AktuelleKategorie, 3);
    EXPECT_EQ(w.Pseudokategorie, KeinePseudokategorie);
}

TEST_F(Hauptfenster, StatusPanelWidthsFollowTheWindow)
{
    THauptfenster& w = Starten({});
    w.resize(630, 300);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Called directly so that the check does not depend on when the resize reaches the status bar.
    w.StatusBreitenSetzen();
    // 630 x 10 / 63 = 100 for the money and password panels, three quarters for the quantity.
    EXPECT_EQ(w.Panels[2]->width(), 100);
    EXPECT_EQ(w.Panels[3]->width(), 100);
    // Three quarters of 100.
    EXPECT_EQ(w.Panels[1]->width(), 75);
    // A text that needs more room widens its panel.
    w.Panels[1]->setText(QStringLiteral("123,456,789 pcs. and a long tail"));
    w.StatusBreitenSetzen();
    EXPECT_GT(w.Panels[1]->width(), 75);
}

TEST_F(Hauptfenster, ToolbarLayoutIsKeptInTheStore)
{
    {
        THauptfenster& w = Starten({});
        Aktion(w, "MenuDockPseudokategorien")->trigger();
        EXPECT_TRUE(w.findChild<QToolBar*>(QStringLiteral("Pseudokategorien"))->isHidden());
        // Closing stores the toolbars. The window must then go before the next Starten, which
        // reads the layout back.
        w.close();
    }
    fenster_.reset();
    EXPECT_TRUE(Einstellungsspeicher(QStringLiteral("Bars"), false).bytes(QStringLiteral("Layout")).has_value());
    THauptfenster& w = Starten({});
    EXPECT_TRUE(w.findChild<QToolBar*>(QStringLiteral("Pseudokategorien"))->isHidden());
    // The layout restores the bar itself; the ticks in the two menus have to be brought in line
    // with it. The last check makes sure that a bar which was not switched off keeps its tick.
    EXPECT_FALSE(Aktion(w, "MenuDockPseudokategorien")->isChecked());
    EXPECT_FALSE(Aktion(w, "DockMenuPseudokategorien")->isChecked());
    EXPECT_TRUE(Aktion(w, "MenuDockKategorie")->isChecked());
}

TEST_F(Hauptfenster, ClickInTheHeadingAsksToEqualiseDifferentLayouts)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    // The three categories were written with different columns, so the question has a reason to
    // come up.
    ASSERT_EQ(w.Dok.LayoutsGleich, 0);
    QWidget* kopf = w.Datenbereich->horizontalHeader()->viewport();
    {
        ScriptedDialogs dialoge;
        dialoge.answer(mrNo);
        QTest::mousePress(kopf, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(kopf, Qt::LeftButton, {}, QPoint(5, 5));
        // The reaction to the click is queued and comes after the release, so the test lets events
        // run until the question appears, for 5 seconds at the longest.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialoge.shown().empty(); }, 5000));
        EXPECT_EQ(dialoge.shown().size(), 1u);
        EXPECT_FALSE(w.SpaltenbreitenGezogen);
    }
    // Without the question the layouts are equalised at once.
    Einstellungsform().KategorienGleichFrage->setChecked(false);
    Einstellungsform().WerteUebernehmen();
    // No answer is scripted this time. The list of shown dialogs has to stay empty while
    // LayoutsGleich changes to 1.
    ScriptedDialogs dialoge;
    QTest::mousePress(kopf, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(kopf, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Dok.LayoutsGleich == 1; }, 5000));
    EXPECT_TRUE(dialoge.shown().empty());
    EXPECT_EQ(w.Dok.Kategorien[1]->Spalten, w.Dok.Kategorien[0]->Spalten);
    // With equal layouts switched off nothing is copied.
    Einstellungsform().KategorienGleich->setChecked(false);
    Einstellungsform().WerteUebernehmen();
    // Taking a column away makes the first category differ again after the copy above. With the
    // rule switched off the click must notice the difference but leave the other categories alone.
    w.Dok.Kategorien[0]->Spalten.pop_back();
    QTest::mousePress(kopf, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(kopf, Qt::LeftButton, {}, QPoint(5, 5));
    // Waiting for the flag to fall from 1 to 0 shows that the click has been handled. Without it
    // the comparison below could run before a copy had a chance to happen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Dok.LayoutsGleich == 0; }, 5000));
    EXPECT_NE(w.Dok.Kategorien[1]->Spalten, w.Dok.Kategorien[0]->Spalten);
}

TEST_F(Hauptfenster, ListNeverKeepsAReplacedLayout)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    w.resize(700, 300);
    w.show();
    w.ZeigeKategorie(2);
    ASSERT_EQ(w.Modell->columnCount(), 3);
    // A reader or the category editor replaces the categories while a box
    // is up: the list then paints with the layout that is there now.
    w.Dok.Kategorien.clear();
    // grab paints at once, so list and heading ask for widths and alignment while the categories
    // are already gone and the model has not been told.
    w.Datenbereich->viewport()->grab();
    w.Datenbereich->horizontalHeader()->grab();
    for (int c = 0; c < w.Modell->columnCount(); ++c)
        w.Modell->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
    w.DatenAnzeigen();
    // With no category left to take a layout from, the refill uses the all-items layout of the
    // document.
    EXPECT_EQ(w.Modell->columnCount(), int(w.Dok.Spaltenliste.size()));
}

TEST_F(Hauptfenster, OpenReadsTheChosenFile)
{
    const QString datei = SammlungSchreiben(QStringLiteral("offen.swd"));
    THauptfenster& w = Starten({});
    ScriptedDialogs dialoge;
    // Queued before the trigger, since the file dialog is answered while the command runs.
    dialoge.file({true, datei, 0});
    Aktion(w, "SpeedLaden")->trigger();
    ASSERT_EQ(dialoge.fileRequests().size(), 1u);
    EXPECT_TRUE(dialoge.shown().empty()) << dialoge.texts().join('\n').toStdString();
    EXPECT_EQ(w.Dok.AktuelleDatei, datei);
    EXPECT_EQ(w.Dok.AktuelleKategorie, 1);
    EXPECT_EQ(Spalte(w, 0), (QStringList{"Alba", "Falke", "Bremo"}));
    EXPECT_TRUE(w.Aktionen.MenuKategorie->isEnabled());
    EXPECT_TRUE(Aktion(w, "SpeedAlles")->isEnabled());
    EXPECT_TRUE(w.windowTitle().endsWith(QLatin1String("Locomotives - offen")));
}

namespace {

// The mnemonic letter of a caption ("&&" is a plain ampersand), upper-cased;
// a null character when there is none.
QChar Mnemonik(const QString& text)
{
    // The last character is not examined as an ampersand, because no letter could follow it. A
    // doubled one is skipped as a pair by the extra step: "Web && Co" gives no letter, and
    // "C&ut..." gives U.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toUpper();
        ++i;
    }
    return QChar();
}

// Letters used twice among the given captions, as "letter: caption, caption".
QStringList DoppelteMnemoniks(const QStringList& texte)
{
    // Groups the captions by letter; the upper-casing in Mnemonik puts "&new" and "&New" together.
    // Captions without a letter are left out, as they cannot clash.
    QMap<QChar, QStringList> nach;
    for (const QString& t : texte)
        if (const QChar c = Mnemonik(t); !c.isNull())
            nach[c] << t;
    QStringList doppelt;
    for (auto it = nach.cbegin(); it != nach.cend(); ++it)
        if (it.value().size() > 1)
            doppelt << QString(it.key()) + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return doppelt;
}

// The captions a menu shows; a popup with captions of its own shows those.
QStringList Eintragstexte(const QList<QAction*>& aktionen, const QMenu* menue = nullptr)
{
    // The cast gives null for an ordinary menu and for no menu at all, and the captions of the
    // actions are then used. A shared command can have another text in the popup, so checking the
    // action's own text would test the wrong letters.
    const auto* eigen = qobject_cast<const TKontextmenue*>(menue);
    QStringList t;
    for (QAction* a : aktionen)
        if (!a->isSeparator())
            t << (eigen ? eigen->Text(a) : a->text());
    return t;
}

}  // namespace

// In the English window every menu, the menu bar and the item sheet give each
// letter to one entry only, so a letter key always reaches its command.
TEST_F(Hauptfenster, EveryMenuGivesEachAcceleratorToOneEntry)
{
    ASSERT_TRUE(
        QFile::copy(SourceDir() + QStringLiteral("/resources/english.lng"), ordner_ + QStringLiteral("english.lng")));
    THauptfenster& w = Starten({SammlungSchreiben(QStringLiteral("s.swd"))});
    // Makes sure that the language file was loaded. Otherwise the checks would run over the
    // built-in captions and prove nothing about the English ones.
    ASSERT_EQ(w.Aktionen.MenuExtras->title(), QStringLiteral("E&xtras"));
    EXPECT_TRUE(DoppelteMnemoniks(Eintragstexte(w.menuBar()->actions())).isEmpty())
        << DoppelteMnemoniks(Eintragstexte(w.menuBar()->actions())).join('\n').toStdString();
    const QList<QMenu*> menues = w.findChildren<QMenu*>();
    // Guards the loop: a search that found few menus or none would let the test pass without
    // checking much.
    ASSERT_GE(menues.size(), 10);
    for (QMenu* m : menues) {
        const QStringList doppelt = DoppelteMnemoniks(Eintragstexte(m->actions(), m));
        EXPECT_TRUE(doppelt.isEmpty()) << m->objectName().toStdString() << ": " << doppelt.join('\n').toStdString();
    }

    // The item sheet: its menus, and its menu bar with its buttons (one window).
    TAnsicht blatt(w.Dok, &w, Ansichteinstellungen{});
    QStringList fenster;
    // The menu bar and the buttons are collected in one list because both react to Alt with a
    // letter in the same window, so a letter must not occur once in each.
    if (QMenuBar* leiste = blatt.findChild<QMenuBar*>())
        fenster << Eintragstexte(leiste->actions());
    for (QAbstractButton* b : blatt.findChildren<QAbstractButton*>())
        fenster << b->text();
    EXPECT_TRUE(DoppelteMnemoniks(fenster).isEmpty()) << DoppelteMnemoniks(fenster).join('\n').toStdString();
    for (QMenu* m : blatt.findChildren<QMenu*>())
        EXPECT_TRUE(DoppelteMnemoniks(Eintragstexte(m->actions())).isEmpty()) << m->objectName().toStdString();

    // Alt+X opens Extras; T there opens the settings, not the tip of the day.
    EXPECT_EQ(QKeySequence::mnemonic(w.Aktionen.MenuExtras->title()), QKeySequence(Qt::ALT | Qt::Key_X));
    QStringList gezeigt;
    {
        // Any dialog that opens is refused at once and its class name noted. The name shows which
        // command the letter reached.
        ScopedDialogausfuehrung s([&](QDialog& d) {
            gezeigt << QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        w.Aktionen.MenuExtras->popup(QPoint(0, 0));
        QTest::keyClick(w.Aktionen.MenuExtras, Qt::Key_T);
        // Lets what the key has queued run while the handler is still in place; after the block a
        // dialog would no longer be caught.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("TOptionen")});
}

TEST_F(Hauptfenster, TranslatesItselfFromTheLanguageFile)
{
    ASSERT_TRUE(
        QFile::copy(SourceDir() + QStringLiteral("/resources/english.lng"), ordner_ + QStringLiteral("english.lng")));
    THauptfenster& w = Starten({});
    EXPECT_EQ(w.findChild<QMenu*>(QStringLiteral("MenuDatei"))->title(), QStringLiteral("&File"));
    EXPECT_EQ(Aktion(w, "MenuKategorieAlleLoks")->text(), QStringLiteral("All &locomotives and railcars"));
    EXPECT_EQ(w.Aktionen.StatuszeilenPopUp->title(), QStringLiteral("Status &line"));
    EXPECT_EQ(Aktion(w, "MenuStatusKaufpreis")->text(), QStringLiteral("Total of purchase prices"));
    // Hints: the short part as tool tip, the long one in status panel 0.
    QToolButton* neu = Knopf(w, "SpeedNeu");
    EXPECT_EQ(neu->toolTip(), QStringLiteral("New article"));
    EXPECT_EQ(neu->statusTip(), QStringLiteral("Enters a new article in the shown category"));
    // Sent by hand in place of moving the mouse, which is what normally brings the hint into the
    // status bar.
    QEvent betreten(QEvent::Enter);
    QCoreApplication::sendEvent(neu, &betreten);
    EXPECT_EQ(w.Panel(0), QStringLiteral("Enters a new article in the shown category"));
    // Menu item, button and popup entry of one command, each with its own text.
    QAction* befehl = w.Aktionen.MenuBearbeitenNeu;
    // Button, menu item and popup entry share one action, so enabling or disabling it reaches the
    // three together. Their differing texts must therefore be held by the button and the popup,
    // not by the action.
    EXPECT_EQ(neu->defaultAction(), befehl);
    EXPECT_EQ(befehl->text(), QStringLiteral("&New article..."));
    EXPECT_EQ(neu->text(), QStringLiteral("New article"));
    EXPECT_EQ(Aktion(w, "DatenPopUpNeu"), befehl);
    EXPECT_EQ(w.Aktionen.DatenPopUpMenu->Text(befehl), QStringLiteral("&New..."));
    EXPECT_EQ(w.Aktionen.DatenPopUpMenu->Text(w.Aktionen.MenuBearbeitenAusschneiden), QStringLiteral("C&ut..."));
    EXPECT_EQ(Knopf(w, "SpeedAusschneiden")->text(), QStringLiteral("Cut"));
    EXPECT_EQ(Knopf(w, "SpeedAusschneiden")->toolTip(), QStringLiteral("Cut"));
    EXPECT_EQ(w.Aktionen.DockMenu->Text(Aktion(w, "MenuDockPseudokategorien")), QStringLiteral("Groups of categories"));
    // Menu items carry no hint: the menu shows none for the shared command.
    w.Aktionen.MenuBearbeiten->popup(QPoint(0, 0));
    // Asks for the hint while the menu is open. The button's hint is still in the panel from above
    // and has to be replaced by nothing.
    befehl->showStatusText(&w);
    EXPECT_EQ(w.Panel(0), QString());
    w.Aktionen.MenuBearbeiten->hide();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QX Trenvora 3.8.6"));
}

// The list's popup shares its commands with the Edit menu but keeps its own
// captions, and a letter chooses by them: "C&ut..." there, "Cu&t..." in the menu.
TEST_F(Hauptfenster, PopupLettersFollowItsOwnCaptions)
{
    ASSERT_TRUE(
        QFile::copy(SourceDir() + QStringLiteral("/resources/english.lng"), ordner_ + QStringLiteral("english.lng")));
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    ASSERT_GT(w.Modell->rowCount(), 0);
    TKontextmenue* popup = w.Aktionen.DatenPopUpMenu;
    QStringList gezeigt;
    ScopedDialogausfuehrung s([&](QDialog& d) {
        gezeigt << QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    // Opens the popup, presses one letter and lets queued work run. Hiding it at the end matters
    // for a letter without an entry, which leaves the popup open.
    const auto taste = [&](Qt::Key k) {
        popup->popup(QPoint(0, 0));
        QTest::keyClick(popup, k);
        QCoreApplication::processEvents();
        popup->hide();
    };
    // T is the letter of Cut in the Edit menu. In the popup it must find nothing, although the
    // command is the same.
    taste(Qt::Key_T);
    EXPECT_TRUE(gezeigt.isEmpty()) << gezeigt.join(' ').toStdString();
    taste(Qt::Key_U);
    // U opens the item window of the cut. The handler refuses it, so the item stays in the
    // document.
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("TFensterEingabeFenster")});
    EXPECT_EQ(w.Dok.Artikelanzahl, 6);  // the cut was cancelled
}

// A document over the shipped template, with its icons and language file;
// the picture lands in RAZU_SCREENSHOT_DIR when that is set.
TEST_F(Hauptfenster, ScreenshotOfAFilledDocument)
{
    const QString quelle = SourceDir() + QStringLiteral("/resources/");
    QDir(ordner_).mkpath(QStringLiteral("ICO"));
    for (const QString& datei : QDir(quelle + QStringLiteral("ICO")).entryList(QDir::Files))
        QFile::copy(quelle + QStringLiteral("ICO/") + datei, ordner_ + QStringLiteral("ICO/") + datei);
    QFile::copy(quelle + QStringLiteral("english.lng"), ordner_ + QStringLiteral("english.lng"));
    QFile::copy(quelle + QStringLiteral("normally.swv"), ordner_ + QStringLiteral("normally.swv"));
    {
        // Opening the template makes its categories those of the document, so the items below can
        // use numbers up to 14. The check after it ends the test if the template has fewer.
        THauptfenster& vorlage = Starten({ordner_ + QStringLiteral("normally.swv")});
        ASSERT_GE(vorlage.Dok.Kategorien.size(), 14u);
        struct Zeile {
            int kategorie;
            const char* firma;
            const char* nummer;
            const char* text;
            int stueck;
            double preis, kauf, schaetz;
        };
        const Zeile zeilen[] = {
            {1, "Alba", "43001", "Steam locomotive BR 01", 1, 329.00, 279.00, 350.00},
            {1, "Falkenstein", "4120", "Diesel locomotive V 100", 1, 189.90, 150.00, 170.00},
            {1, "Bremo", "40001", "Electric locomotive E 10", 1, 279.00, 299.00, 260.00},
            {2, "Pela", "59210", "Diesel railcar VT 98", 1, 149.99, 120.00, 160.00},
            {3, "Alba", "45001", "Express coach 1st class", 3, 54.90, 45.00, 60.00},
            {3, "Alba", "45002", "Express coach 2nd class", 4, 54.90, 45.00, 60.00},
            {4, "Falkenstein", "5204", "Box car Gbs 254", 6, 29.90, 22.50, 30.00},
            {4, "Pela", "54321", "Tank wagon", 2, 24.99, 19.99, 25.00},
            {7, "Alba", "42510", "Straight track 230 mm", 24, 3.20, 2.80, 3.00},
            {7, "Alba", "42532", "Turnout left 15 degrees", 4, 24.50, 21.00, 24.00},
            {9, "Hafner", "180381", "Level crossing", 1, 39.99, 35.00, 38.00},
            {12, "Sigtec", "4011", "Home signal with two lights", 2, 44.90, 40.00, 44.00},
            {14, "Baulux", "39360", "Station building", 1, 89.00, 70.00, 95.00},
        };
        for (const Zeile& z : zeilen) {
            TDaten* a = Artikel(vorlage.Dok, z.kategorie, z.firma, z.nummer, z.text, z.stueck, z.preis, z.kauf,
                                z.schaetz);
            a->Bahngesell = "DB";
            // Gives the items different dates that follow from the quantity: 1 piece gives 2 March
            // and 24 pieces give 25 March, so the day stays within the month.
            a->Kaufdatum = DateToDays(QDate(2021, 3, 1 + z.stueck));
        }
        // The items were put straight into the chain, so the fields that the writer stores along
        // with them are set by hand before the data is made.
        vorlage.Dok.Anzeigeliste = vorlage.Dok.Artikelliste;
        vorlage.Dok.AktuelleKategorie = KategorieAlle;
        vorlage.Dok.Dateiwaehrung = "EUR";
        const QByteArray sammlung = DateiDaten(vorlage.Dok, nullptr, 250, {});
        ASSERT_TRUE(WriteFileBytes(ordner_ + QStringLiteral("Collection.swd"), sammlung));
        // Kept for a look at the real program when asked for.
        if (qEnvironmentVariableIsSet("RAZU_SAMPLE_DIR")) {
            WriteFileBytes(qEnvironmentVariable("RAZU_SAMPLE_DIR") + QStringLiteral("/Collection.swd"), sammlung);
            QFile::copy(HilfsDBStandarddatei(),
                        qEnvironmentVariable("RAZU_SAMPLE_DIR") + QStringLiteral("/subsidiarydata.mbh"));
        }
        // The window that built the file goes before a new one opens it, so the picture shows what
        // was read from the disk.
        fenster_.reset();
    }
    THauptfenster& w = Starten({ordner_ + QStringLiteral("Collection.swd")});
    EXPECT_EQ(w.Modell->rowCount(), 13);
    // Template icons on the category buttons and menu items.
    EXPECT_FALSE(Aktion(w, "SpeedKategorie1")->icon().isNull());
    EXPECT_FALSE(w.Aktionen.MenuKategorie->actions()[6]->icon().isNull());
    w.resize(1000, 460);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Datenbereich->setCurrentIndex(w.Modell->index(2, 0));
    Aktion(w, "MenuStatusKaufpreis")->trigger();
    QCoreApplication::processEvents();  // the status bar repainted
    // A picture to look at only when asked for, into the asker's folder.
    const QString ordner = qEnvironmentVariable("RAZU_SCREENSHOT_DIR");
    if (!ordner.isEmpty()) {
        EXPECT_TRUE(w.grab().save(ordner + QStringLiteral("/razu-mainwindow.png")));
    }
}

}  // namespace

TEST_F(Hauptfenster, CategoryEditorOKRebuildsTheViewAndMarksTheDocument)
{
    SammlungSchreiben(QStringLiteral("s.swd"));
    THauptfenster& w = Starten({ordner_ + QStringLiteral("s.swd")});
    ASSERT_FALSE(w.IstGeaendert());
    int gezeigt = 0;
    // Captured by reference, so the one handler below serves both passes: it cancels first and
    // confirms after the value has been changed.
    int antwort = mrCancel;
    ScopedDialogausfuehrung editor([&](QDialog& d) {
        // The cast to a reference throws if another dialog comes up, so a wrong one is noticed and
        // not driven as if it were the editor.
        auto& e = dynamic_cast<TDefKat&>(d);
        ++gezeigt;
        // The list needs to be laid out before the position of a row can be asked for and clicked.
        e.show();
        // Track moves above the freight wagons.
        QListWidget* l = e.KategorieListe;
        // Selects the third row, Track, and the next click moves it up by one. The order becomes
        // locomotives, track, freight wagons.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(2)).center());
        QTest::mouseClick(e.KatAuf, Qt::LeftButton);
        if (antwort == mrOk)
            QTest::mouseClick(e.ButtonOK, Qt::LeftButton);
        else
            e.reject();
        return e.result();
    });

    // Cancel: nothing of the moves reaches the document or the view.
    Aktion(w, "MenuExtrasKategorien")->trigger();
    EXPECT_EQ(gezeigt, 1);
    // The editor has carried out the move on screen, so an unchanged document shows that it works
    // on a copy until OK.
    EXPECT_EQ(w.Dok.Kategorien[1]->Name, "Freight wagons");
    EXPECT_EQ(Aktion(w, "SpeedKategorie2")->text(), QStringLiteral("Frgt"));
    EXPECT_FALSE(w.IstGeaendert());
    EXPECT_EQ(w.Dok.AktuelleKategorie, 1);

    antwort = mrOk;
    Aktion(w, "MenuExtrasKategorien")->trigger();
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(w.Dok.Kategorien[1]->Name, "Track");
    EXPECT_EQ(Aktion(w, "SpeedKategorie2")->text(), QStringLiteral("Trck"));
    EXPECT_EQ(Aktion(w, "SpeedKategorie3")->text(), QStringLiteral("Frgt"));
    EXPECT_EQ(w.Dok.Kategorien[1]->Kurzname, "Trck");  // shown in the editor, yet kept whole
    EXPECT_TRUE(w.IstGeaendert());
    // The old category number may now mean another category, so the view goes to all items instead
    // of keeping it.
    EXPECT_EQ(w.Dok.AktuelleKategorie, KategorieAlle);
    EXPECT_EQ(w.Modell->rowCount(), 6);
    // The straight track now has number 2, the wagons 3.
    std::vector<int> nummern;
    for (ArtikelHandle a = w.Dok.Artikelliste; a; a = a->Nachfolger())
        nummern.push_back(a->Kategorienummer);
    std::sort(nummern.begin(), nummern.end());
    // The items follow their category: three locomotives keep 1, the track item goes from 3 to 2
    // and the two wagons go from 2 to 3. Sorting makes the check independent of the order in the
    // chain.
    EXPECT_EQ(nummern, (std::vector<int>{1, 1, 1, 2, 3, 3}));
    QTest::keyClick(w.Datenbereich, Qt::Key_2);
    // The digit uses the new numbering as well: 2 now brings up the one track item.
    EXPECT_EQ(w.Modell->rowCount(), 1);
}

namespace {
// Counts the events it gets and runs an action on each.
class Empfaenger : public QObject {
public:
    int n = 0;
    std::function<void()> beim;
    bool event(QEvent* e) override
    {
        // Events of other types go on to QObject, which needs them for its own work, and are not
        // counted.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++n;
        // An empty function must not be called, so the receiver can also be used for counting
        // alone.
        if (beim)
            beim();
        return true;
    }
};
}

// Progress reports of long work let the window repaint (waiting events run),
// at most every tenth of a second, and a close request among them is refused
// rather than closing the window under the running open or save.
TEST_F(Hauptfenster, ProgressReportsPumpEventsInBoundedStepsAndRefuseClosing)
{
    ScriptedDialogs dialoge;
    THauptfenster& w = Starten();
    QApplication::processEvents();
    Empfaenger e;
    // This first event is used up while waiting; the counter is reset afterwards so that the
    // checks start from zero.
    QCoreApplication::postEvent(&e, new QEvent(QEvent::User));
    QTest::qWait(120);  // the last pump of start-up is old enough
    e.n = 0;
    QCoreApplication::postEvent(&e, new QEvent(QEvent::User));
    w.Statustext(QStringLiteral("Loading data... 5%"));
    // The event was posted but not run by the test itself. A count of 1 right after Statustext
    // shows that the report let waiting events through.
    EXPECT_EQ(e.n, 1);
    EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Loading data... 5%"));
    // the next report follows at once: no pumping every step
    QCoreApplication::postEvent(&e, new QEvent(QEvent::User));
    w.Statustext(QStringLiteral("Loading data... 10%"));
    // The second report comes within a tenth of a second, so its event has to wait. The text is
    // set all the same, and the event runs with the processEvents call that follows.
    EXPECT_EQ(e.n, 1);
    QApplication::processEvents();
    EXPECT_EQ(e.n, 2);

    bool geschlossen = true;
    const bool sichtbar = w.isVisible();
    // The close request now arrives inside the pumped events, in the middle of the report, as it
    // does when a user closes the window during a long save.
    e.beim = [&] { geschlossen = w.close(); };
    QTest::qWait(120);
    QCoreApplication::postEvent(&e, new QEvent(QEvent::User));
    w.Statustext(QStringLiteral("Saving data... 50%"));
    EXPECT_EQ(e.n, 3);
    // The variable starts as true, so false also shows that the request was really made and then
    // refused.
    EXPECT_FALSE(geschlossen);
    // Compared with the state before, because the test does not rely on the window being shown.
    EXPECT_EQ(w.isVisible(), sichtbar);
}
