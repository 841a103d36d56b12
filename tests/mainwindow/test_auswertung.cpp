// The main window's print command and statistics launcher, driven through
// their menu items and buttons on a collection read from a data file.

#include "mainwindow/hauptfenster.h"
#include "aktionsuche.h"
#include "hauptfensterfixture.h"

#include "itemwindows/gesamtfenster.h"
#include "model/dokument.h"
#include "model/texte.h"
#include "pictures/druckseite.h"
#include "pictures/ui/druckdialog.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modaldialog.h"
#include "platform/paths.h"
#include "settings/ui/optionen.h"
#include "settings/settingsstore.h"
#include "storage/datei.h"
#include "subsidiary/hilfsdbdatei.h"
#include "support/druckziel.h"
#include "support/pdftext.h"
#include "support/testutil.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture that writes s.swd first and then starts the window on it, so the tests see data that
// went through the file format. Tests that print swap the print dialog for a function; TearDown
// takes that function out again.
class Auswertung : public Programmordner {
protected:
    void SetUp() override
    {
        // The order counts: Starten gets the path of s.swd as its start argument, so the file has
        // to be written before the call.
        Programmordner::SetUp();
        SammlungSchreiben();
        Starten({ordner_ + QStringLiteral("s.swd")});
    }
    void TearDown() override
    {
        // The replaced print dialog is set through a free function and outlives the test body,
        // while it may hold pointers or references to the body's locals, such as gefragt. It is
        // cleared here so that no later print calls it with those gone.
        SetzeDruckdialog({});
        Programmordner::TearDown();
    }
    // Two categories, four items, written by the data-file writer.
    void SammlungSchreiben()
    {
        Dokument dok;
        // These five columns are few enough for printing without the orientation question;
        // NineColumnsAskForLandscape swaps them for nine to bring it up.
        KategorieAnhaengen(dok, "Locomotives", "Loco", KatArtLok,
                           {{1, 40, 2}, {3, 70, 1}, {12, 200, 0}, {7, 40, 1}, {17, 80, 1}});
        KategorieAnhaengen(dok, "Track", "Trac", KatArtGleis, {{1, 40, 2}, {3, 70, 1}, {12, 200, 0}});
        // k is the category's number in the order of appending, counted from 1: 1 is Locomotives,
        // 2 is Track. The purchase price is half the catalogue value, so 300 gives 150.
        auto artikel = [&dok](std::int32_t k, const char* firma, const char* nummer, const char* text, int q,
                              double preis) {
            TDaten* a = ArtikelAnhaengen(dok, k, firma, nummer, text, q);
            a->Katalogwert = preis;
            a->Kaufpreis = preis / 2;
            a->Laenge = 100;
        };
        // The tests count on these rows. The locomotives' quantities 1, 2 and 1 make the printed
        // total 4, the makers stand out of alphabetical order, and the last locomotive follows the
        // track, so a category is not one unbroken run in the file.
        artikel(1, "Alba", "43001", "Steam loco BR 01", 1, 300);
        artikel(1, "Falke", "4120", "Diesel loco V 100", 2, 120);
        artikel(2, "Alba", "42510", "Straight track", 10, 2.5);
        artikel(1, "Bremo", "40001", "Electric loco E 10", 1, 280);
        dok.Dateiwaehrung = "EUR";
        DokumentSchreiben(dok, QStringLiteral("s.swd"));
    }
    // Replaces the print dialog by one that sends the printout to the file pdf and reports OK.
    // gefragt, when given, becomes true once the dialog is asked for, so a test can tell a print
    // with the dialog from one without; the pointer must stay valid until the dialog is replaced
    // or cleared.
    void PdfDrucker(const QString& pdf, bool* gefragt = nullptr)
    {
        SetzeDruckdialog([pdf, gefragt](QPrinter& p, QWidget*) {
            if (gefragt)
                *gefragt = true;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            // A fixed page keeps the printout independent of the machine's default printer.
            // Portrait is also what the orientation question needs to find when a list wants
            // landscape.
            p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            return true;
        });
    }

    // As a member it is set before SetUp and released after TearDown, so writing the file, showing
    // the list and printing all run under the same number format.
    ScopedFormatLocale locale_{TestLocale()};
};

// A collection long enough for the printout's progress to show: 100,000
// locomotives and three pieces of track.
class LangeListe : public Programmordner {
protected:
    void SetUp() override
    {
        Programmordner::SetUp();
        Dokument dok;
        KategorieAnhaengen(dok, "Locomotives", "Loco", KatArtLok, {{1, 40, 2}, {3, 70, 1}, {12, 200, 0}, {7, 40, 1}});
        KategorieAnhaengen(dok, "Track", "Trac", KatArtGleis, {{1, 40, 2}, {3, 70, 1}, {12, 200, 0}});
        ArtikelHandle letzter = nullptr;
        // Three items in category 2 give a list short enough for a printout of one page, which the
        // complete print at the end of the test expects.
        for (const char* nummer : {"42510", "42520", "42530"})
            ArtikelAnhaengen(dok, letzter, 2, "Alba", nummer, "Straight track", 10);
        // Item numbers run from 40000 to 139999. The amount gives the progress time to appear and
        // the test's timer time to press Cancel.
        for (int i = 0; i < 100000; ++i)
            ArtikelAnhaengen(dok, letzter, 1, "Falke", std::to_string(40000 + i).c_str(), "Steam locomotive");
        dok.Dateiwaehrung = "EUR";
        DokumentSchreiben(dok, QStringLiteral("lang.swd"));
        Starten({ordner_ + QStringLiteral("lang.swd")});
    }
    void TearDown() override
    {
        // The test's print dialog holds a reference to its local ziel, which no longer exists at
        // this point.
        SetzeDruckdialog({});
        Programmordner::TearDown();
    }
    ScopedFormatLocale locale_{TestLocale()};
};

}  // namespace

// Prints three times onto the same target: cancelled, failing, complete. The first two must leave
// the target's content alone and nothing beside it; the third must replace it. One ScriptedDialogs
// collects the messages of all three, so the expected count goes from 0 to 1 and stays there.
TEST_F(LangeListe, PrintToAFileCancelledOrFailingKeepsTheEarlierFile)
{
    THauptfenster& w = *fenster_;
    // 100,000 and not 100,003: the window starts in the first category, so the first two printouts
    // are the long ones.
    ASSERT_EQ(w.Modell->rowCount(), 100000);
    Druckziel ziel;
    SetzeDruckdialog([&](QPrinter& p, QWidget*) {
        ziel.einrichten(p);
        return true;
    });
    ScriptedDialogs dialoge;

    // Cancelled as the user does: Cancel in the progress once it shows.
    bool abgebrochen = false;
    QTimer knopf;
    // The print command below does not return before the printout ends, so Cancel has to be
    // pressed from a timer that runs while the progress handles events. It polls because the
    // progress window does not exist yet when the timer starts.
    QObject::connect(&knopf, &QTimer::timeout, [&] {
        auto* fortschritt = w.findChild<QProgressDialog*>(QStringLiteral("Druckfortschritt"));
        // Skips ticks after the click, before the progress window is made, and while it is still
        // hidden: QProgressDialog shows itself only when the work takes long enough.
        if (abgebrochen || !fortschritt || !fortschritt->isVisible())
            return;
        EXPECT_EQ(fortschritt->windowTitle(), QString::fromLatin1(Produktname));
        if (auto* cancel = fortschritt->findChild<QPushButton*>()) {
            QTest::mouseClick(cancel, Qt::LeftButton);
            abgebrochen = true;
        }
    });
    knopf.start(20);
    Aktion(w, "MenuDateiDrucken")->trigger();
    knopf.stop();
    // Without a click the printout would have run to its end, and the checks below would say
    // nothing about cancelling.
    ASSERT_TRUE(abgebrochen);
    EXPECT_TRUE(ziel.unveraendert());
    EXPECT_TRUE(ziel.daneben().isEmpty()) << ziel.daneben().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(dialoge.texts().isEmpty());  // a cancel asks for no word
    EXPECT_EQ(w.Modell->rowCount(), 100000);

    // A printer failing on its third page.
    w.Drucker = std::make_unique<Streikdrucker>(3);
    // Two pages are already out when this printer fails, so the check covers a printout broken off
    // in the middle and not one that never began.
    Aktion(w, "MenuDateiDrucken")->trigger();
    EXPECT_TRUE(ziel.unveraendert());
    EXPECT_TRUE(ziel.daneben().isEmpty()) << ziel.daneben().join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_EQ(dialoge.texts()[0],
              QStringLiteral("The printout could not be finished: The printer did not start a new "
                             "page.\n%1 was left as it was.")
                  .arg(ziel.datei()));

    // A complete printout takes the file's place.
    w.Drucker.reset();
    // With the failing printer gone the command has to set up a new one, and the dialog function
    // points that one at the same target again.
    w.ZeigeKategorie(2);
    Aktion(w, "MenuDateiDrucken")->trigger();
    const QStringList seiten = PdfSeiten(ziel.datei());
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Overall view: Track")));
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("QX Trenvora 3.8.6: ") + ordner_ + QStringLiteral("lang.swd")));
    EXPECT_TRUE(ziel.daneben().isEmpty()) << ziel.daneben().join(QLatin1Char(' ')).toStdString();
    // Still the one message from the failing printer: a complete printout reports nothing.
    EXPECT_EQ(dialoge.texts().size(), 1);
}

// File > Print to a file on a disk that fails: the box names the disk's
// error and says that the earlier file stays, and it does.
TEST_F(Auswertung, PrintToAFailingDiskNamesTheDisksErrorAndKeepsTheEarlierFile)
{
    // On Linux this device can be opened, but writing to it fails with "No space left on device",
    // which gives a full disk without filling one. Systems without it skip the test.
    const QString voll = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(voll))
        GTEST_SKIP() << "no /dev/full here";
    THauptfenster& w = *fenster_;
    Druckziel ziel;
    SetzeDruckdialog([&](QPrinter& p, QWidget*) {
        ziel.einrichten(p);
        return true;
    });
    // The hook refers to the local voll. This object is declared after voll and so destroyed
    // before it, which removes the hook in time even when an assertion leaves the test early.
    struct HakenWeg {
        ~HakenWeg() { SetzeZwischendateiHaken({}); }
    } hakenWeg;
    // Receives the name of the file the printout is first written to and puts a link to the full
    // device in its place. The writing then fails while the target itself has not been touched.
    SetzeZwischendateiHaken([&](const QString& datei) {
        QFile::remove(datei);
        QFile::link(voll, datei);
    });
    ScriptedDialogs dialoge;
    Aktion(w, "MenuDateiDrucken")->trigger();
    EXPECT_EQ(dialoge.texts(),
              QStringList{QStringLiteral("The printout could not be finished: %1 was not written to its end: No space "
                                         "left on device.\n%1 was left as it was.")
                              .arg(ziel.datei())});
    EXPECT_TRUE(ziel.unveraendert());
    EXPECT_TRUE(ziel.daneben().isEmpty()) << ziel.daneben().join(QLatin1Char(' ')).toStdString();
}

// Three prints share one window and one file name. The file is removed before the second and
// third, so its presence or absence afterwards shows what that command did.
TEST_F(Auswertung, PrintCommandPrintsTheShownCategory)
{
    THauptfenster& w = *fenster_;
    ASSERT_EQ(w.Dok.AktuelleKategorie, 1);
    const QString pdf = ordner_ + QStringLiteral("liste.pdf");
    bool gefragt = false;
    PdfDrucker(pdf, &gefragt);
    ScriptedDialogs dialoge;
    Aktion(w, "MenuDateiDrucken")->trigger();
    EXPECT_TRUE(gefragt);
    EXPECT_TRUE(dialoge.texts().isEmpty());  // 5 columns: no orientation question
    const QStringList seiten = PdfSeiten(pdf);
    ASSERT_EQ(seiten.size(), 1);
    const QString& s = seiten[0];
    EXPECT_TRUE(s.contains(QStringLiteral("Overall view: Locomotives"))) << s.toStdString();
    for (const char* text : {"Steam loco BR 01", "Diesel loco V 100", "Electric loco E 10"})
        EXPECT_TRUE(s.contains(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(s.contains(QStringLiteral("Straight track")));
    EXPECT_TRUE(s.contains(QStringLiteral("QX Trenvora 3.8.6: ") + ordner_ + QStringLiteral("s.swd")));
    // The total of the quantity column: 1 + 2 + 1.
    const QRegularExpression summe(QStringLiteral(R"re(\n\s+4\s*\n)re"));
    // The pattern wants a 4 alone on its line, so the digits in 43001 or 4120 cannot pass for the
    // total.
    EXPECT_TRUE(s.contains(summe)) << s.toStdString();
    EXPECT_EQ(w.Modell->rowCount(), 3);  // the list is shown again

    // The toolbar button prints at once on the printer chosen before.
    QFile::remove(pdf);
    // The first print left this true; without the reset the check could not show that the button
    // skips the dialog.
    gefragt = false;
    Aktion(w, "SpeedDruck")->trigger();
    EXPECT_FALSE(gefragt);
    EXPECT_TRUE(QFile::exists(pdf));

    // Cancelling the print dialog prints nothing.
    QFile::remove(pdf);
    // false stands for Cancel. The window still holds the printer set to this PDF file, so a
    // command that ignored the answer would create the file again.
    SetzeDruckdialog([](QPrinter&, QWidget*) { return false; });
    Aktion(w, "MenuDateiDrucken")->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(Auswertung, NineColumnsAskForLandscape)
{
    THauptfenster& w = *fenster_;
    fenster_->Dok.Kategorien[0]->Spalten = {{1, 40, 2},  {3, 70, 1},  {12, 200, 0}, {7, 40, 1}, {17, 80, 1},
                                            {19, 80, 1}, {75, 80, 1}, {76, 80, 1},  {18, 80, 1}};
    // The columns were changed in the document behind the window's back; showing the category
    // again makes the view take up all nine.
    w.ZeigeKategorie(1);
    const QString pdf = ordner_ + QStringLiteral("quer.pdf");
    PdfDrucker(pdf);
    // The dialog function sets portrait anew in each round, so the question comes up both times
    // whatever the previous answer did. No leaves the printer in portrait, Yes turns it to
    // landscape.
    for (int antwort : {mrNo, mrYes}) {
        ScriptedDialogs dialoge;
        dialoge.answer(antwort);
        Aktion(w, "MenuDateiDrucken")->trigger();
        ASSERT_EQ(dialoge.texts().size(), 1);
        EXPECT_EQ(dialoge.texts()[0], "The paper orientation is not the same as in document. Should I align it?");
        EXPECT_EQ(w.Drucker->pageLayout().orientation(),
                  antwort == mrYes ? QPageLayout::Landscape : QPageLayout::Portrait);
        ASSERT_EQ(PdfSeiten(pdf).size(), 1);
    }
}

TEST_F(Auswertung, StatisticsFromTheMenuAndForTheShownCategory)
{
    THauptfenster& w = *fenster_;
    // One way to open the statistics: the action, the selection the window must start with, and
    // the first column of its table from top to bottom.
    struct Fall {
        const char* aktion;
        std::int32_t auswahl;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"MenuAnsichtGesamt", UebersichtAuswahl, {"Locomotives", "Track"}},
        {"SpeedGesamt", UebersichtAuswahl, {"Locomotives", "Track"}},
        {"MenuAnsichtInformationen", 0, {"Alba", "Bremo", "Falke"}},
        {"SpeedInformation", 0, {"Alba", "Bremo", "Falke"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.aktion);
        int gezeigt = 0;
        // Runs in place of the dialog's own modal loop and stands in for the user; what it returns
        // is the dialog's result for the command.
        ScopedDialogausfuehrung s([&](QDialog& d) {
            // The cast to a reference throws when a command opens some other dialog, so the wrong
            // window cannot slip through.
            auto& g = dynamic_cast<TGesamtfenster&>(d);
            ++gezeigt;
            g.show();
            EXPECT_EQ(g.Auswahl, f.auswahl);
            // Counts items, not pieces: the quantities 1, 2, 10 and 1 would give 14. The count
            // covers the whole file even though a single category is shown.
            EXPECT_EQ(g.Anzahl, 4);
            EXPECT_EQ(g.Dateiname, "s");
            QStringList namen;
            for (int r = 0; r < g.GesamtGrid->rowCount(); ++r)
                namen << g.GesamtGrid->item(r, 0)->text();
            EXPECT_EQ(namen, f.zeilen);
            EXPECT_EQ(g.LabelPositionen->text(), "The file contains 4 items.");
            QTest::mouseClick(g.ButtonOk, Qt::LeftButton);
            return g.result();
        });
        Aktion(w, f.aktion)->trigger();
        // The checks above sit inside the dialog function; if no window opened, none of them would
        // run, and this count catches that.
        EXPECT_EQ(gezeigt, 1);
    }
    // All items shown: the category information is the overview.
    w.MenuKategorieAlleartikelClick();
    // The same command opened the window with selection 0 while a category was shown; now that all
    // items are shown it must be the overview.
    ScopedDialogausfuehrung s([&](QDialog& d) {
        EXPECT_EQ(dynamic_cast<TGesamtfenster&>(d).Auswahl, UebersichtAuswahl);
        return int(QDialog::Accepted);
    });
    Aktion(w, "MenuAnsichtInformationen")->trigger();
}
