// The sort dialog, the field chooser and the maintenance dialog, driven
// through their real widgets as a user would.

#include "mainwindow/feldwahldialog.h"
#include "mainwindow/sortierdialog.h"
#include "mainwindow/core/sortierung.h"
#include "mainwindow/core/wartung.h"
#include "mainwindow/wartungsdialog.h"

#include "model/dokument.h"
#include "model/feldcodes.h"
#include "platform/datetime.h"
#include "platform/ui/dialogs.h"
#include "platform/inifile.h"
#include "platform/ui/modaldialog.h"
#include "settings/ui/locale.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each dialog test first gives a lambda to a ScopedDialogausfuehrung and then calls the function
// that opens the dialog; the lambda works the widgets and returns the dialog's result. Inside it,
// Zeigen comes before the first Klicken. What was done is then checked through the values the
// opening function writes back or returns, so a test can feed the result of one dialog into a
// second. The last test opens no dialog: it builds the three forms and compares them with the
// language file, for which it points the global Programmverzeichnis at a temporary directory.
constexpr std::int32_t Keiner = KeinSortierfeld;

// Names for the extra fields by position: entry 0 belongs to field code 101 and entry 10 to code
// 111, giving "Lackierung", "Extra 2" and so on up to "Extra 11".
std::array<AnsiString, 11> Zusatznamen()
{
    std::array<AnsiString, 11> n;
    for (int i = 0; i < 11; ++i)
        n[std::size_t(i)] = AnsiString(("Extra " + std::to_string(i + 1)).c_str());
    n[0] = "Lackierung";
    return n;
}

// Shows the dialog, so clicks land on laid-out widgets.
void Zeigen(QDialog& dlg)
{
    dlg.show();
    // ASSERT_ returns from the function it stands in, which is why this helper is void; a failure
    // is recorded here and the calling lambda carries on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
}

// Check and radio boxes are hit on their indicator at the left: a laid-out
// box may be wider than its text.
void Klicken(QWidget* w)
{
    // findChild gives null for an unknown name, so a misspelt widget name fails here instead of
    // crashing below.
    ASSERT_NE(w, nullptr);
    const bool kasten = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    // A box 100 wide is hit at x = 8 and one only 10 wide at x = 5, so the point stays inside a
    // narrow box; a button is hit at its centre.
    const QPoint punkt = kasten ? QPoint(std::min(8, w->width() / 2), w->height() / 2) : w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, {}, punkt);
}

// ---- sort dialog

TEST(SortFenster, StandardOrderOpensEmptyAndOkKeepsIt)
{
    std::array<std::int32_t, 3> keys = {Keiner, 12, Keiner};
    bool standard = true;
    ScopedDialogausfuehrung s([](QDialog& d) {
        auto& dlg = static_cast<TSortFenster&>(d);
        EXPECT_TRUE(dlg.Standardsort->isChecked());
        for (int k = 0; k < 3; ++k) {
            EXPECT_FALSE(dlg.GroupBox[std::size_t(k)]->isEnabled());
            EXPECT_FALSE(dlg.Sortierung[std::size_t(k)]->isEnabled());
            EXPECT_EQ(dlg.Sortierung[std::size_t(k)]->count(), 101);
        }
        EXPECT_EQ(dlg.Sortierung[0]->currentIndex(), 0);
        Zeigen(dlg);
        Klicken(dlg.OK);
        return dlg.result();
    });
    ASSERT_TRUE(SortierdialogAusfuehren(nullptr, keys, standard, Zusatznamen()));
    EXPECT_TRUE(standard);
    EXPECT_EQ(keys[0], Keiner);
}

TEST(SortFenster, FreeKeysShowAndComeBackUnchanged)
{
    // The sign carries the direction: 1 opens as "Mf." ascending, -20 as "Purch. date" descending,
    // and the unset third key as the empty entry. OK without a change must give the same three
    // numbers, so the way to a list position and back loses neither code nor sign.
    std::array<std::int32_t, 3> keys = {1, -20, Keiner};
    bool standard = false;
    ScopedDialogausfuehrung s([](QDialog& d) {
        auto& dlg = static_cast<TSortFenster&>(d);
        EXPECT_TRUE(dlg.FreieSort->isChecked());
        EXPECT_TRUE(dlg.GroupBox[0]->isEnabled());
        EXPECT_EQ(dlg.Sortierung[0]->currentText(), QStringLiteral("Mf."));
        EXPECT_TRUE(dlg.Auf[0]->isChecked());
        EXPECT_EQ(dlg.Sortierung[1]->currentText(), QStringLiteral("Purch. date"));
        EXPECT_TRUE(dlg.Ab[1]->isChecked());
        EXPECT_EQ(dlg.Sortierung[2]->currentIndex(), 0);
        // The extra fields carry the shown category's names.
        EXPECT_EQ(dlg.Sortierung[2]->itemText(90), QStringLiteral("Lackierung"));
        EXPECT_EQ(dlg.Sortierung[2]->itemText(100), QStringLiteral("Extra 11"));
        Zeigen(dlg);
        Klicken(dlg.OK);
        return dlg.result();
    });
    ASSERT_TRUE(SortierdialogAusfuehren(nullptr, keys, standard, Zusatznamen()));
    EXPECT_EQ(keys, (std::array<std::int32_t, 3>{1, -20, Keiner}));
    EXPECT_FALSE(standard);
}

TEST(SortFenster, UserChoosesKeysWithMouseAndKeyboard)
{
    std::array<std::int32_t, 3> keys = {Keiner, Keiner, Keiner};
    bool standard = true;
    ScopedDialogausfuehrung s([](QDialog& d) {
        auto& dlg = static_cast<TSortFenster&>(d);
        Zeigen(dlg);
        Klicken(dlg.FreieSort);
        EXPECT_TRUE(dlg.Sortierung[0]->isEnabled());
        // Three steps down from the empty entry: "Art-Number".
        dlg.Sortierung[0]->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(dlg.Sortierung[0], Qt::Key_Down);
        EXPECT_EQ(dlg.Sortierung[0]->currentText(), QStringLiteral("Art-Number"));
        Klicken(dlg.Ab[0]);
        dlg.Sortierung[1]->setFocus();
        // Position 100 is code 111. No direction is clicked for this key, so the positive 111
        // expected below shows that ascending is preset.
        QTest::keyClick(dlg.Sortierung[1], Qt::Key_End);  // the last extra field
        Klicken(dlg.OK);
        return dlg.result();
    });
    ASSERT_TRUE(SortierdialogAusfuehren(nullptr, keys, standard, Zusatznamen()));
    EXPECT_EQ(keys, (std::array<std::int32_t, 3>{-3, 111, Keiner}));
    EXPECT_FALSE(standard);

    // Back to the standard order: the lists empty, three unset keys.
    ScopedDialogausfuehrung s2([](QDialog& d) {
        auto& dlg = static_cast<TSortFenster&>(d);
        Zeigen(dlg);
        EXPECT_TRUE(dlg.FreieSort->isChecked());
        Klicken(dlg.Standardsort);
        EXPECT_FALSE(dlg.Sortierung[1]->isEnabled());
        EXPECT_EQ(dlg.Sortierung[1]->currentIndex(), 0);
        Klicken(dlg.OK);
        return dlg.result();
    });
    ASSERT_TRUE(SortierdialogAusfuehren(nullptr, keys, standard, Zusatznamen()));
    EXPECT_EQ(keys, (std::array<std::int32_t, 3>{Keiner, Keiner, Keiner}));
    EXPECT_TRUE(standard);
}

TEST(SortFenster, KeysWithoutEntryAndCancel)
{
    // A stored picture key and a damaged one show empty and come back unset.
    std::array<std::int32_t, 3> keys = {36, INT32_MIN, 7};
    bool standard = false;
    ScopedDialogausfuehrung s([](QDialog& d) {
        auto& dlg = static_cast<TSortFenster&>(d);
        // INT32_MIN has no positive counterpart in 32 bits, so finding its position must not rely
        // on negating it.
        EXPECT_EQ(dlg.Sortierung[0]->currentIndex(), 0);
        EXPECT_EQ(dlg.Sortierung[1]->currentIndex(), 0);
        EXPECT_EQ(dlg.Sortierung[2]->currentText(), QStringLiteral("Quantity"));
        Zeigen(dlg);
        Klicken(dlg.OK);
        return dlg.result();
    });
    ASSERT_TRUE(SortierdialogAusfuehren(nullptr, keys, standard, Zusatznamen()));
    EXPECT_EQ(keys, (std::array<std::int32_t, 3>{Keiner, Keiner, 7}));

    // The first handler is still in scope, so the one created last has to be the one that runs.
    ScopedDialogausfuehrung s2([](QDialog& d) {
        auto& dlg = static_cast<TSortFenster&>(d);
        Zeigen(dlg);
        Klicken(dlg.Standardsort);
        // The switch to the standard order was made in the widgets only; after Cancel neither keys
        // nor standard may show it.
        Klicken(dlg.Abbruch);
        return dlg.result();
    });
    EXPECT_FALSE(SortierdialogAusfuehren(nullptr, keys, standard, Zusatznamen()));
    EXPECT_EQ(keys, (std::array<std::int32_t, 3>{Keiner, Keiner, 7}));
    EXPECT_FALSE(standard);
}

// ---- field chooser

TEST(DatAnz, ShownLayoutCheckedAndOkNeedsOneBox)
{
    TZellen layout = {{12, 210, 0}, {3, 60, 1}, {7, 33, 1}};
    ScopedDialogausfuehrung s([](QDialog& d) {
        auto& dlg = static_cast<TDatAnz&>(d);
        int angehakt = 0;
        for (QCheckBox* b : dlg.Boxen)
            angehakt += b->isChecked();
        // Counting over all boxes also catches one that is ticked without being in the layout.
        EXPECT_EQ(angehakt, 3);
        // Box names do not follow the field codes: boxes 10 and 5 cover fields 12 and 7.
        EXPECT_TRUE(dlg.findChild<QCheckBox*>(QStringLiteral("CheckBox10"))->isChecked());
        EXPECT_EQ(dlg.findChild<QCheckBox*>(QStringLiteral("Z1"))->text(), QStringLiteral("Lackierung"));
        EXPECT_EQ(dlg.findChild<QCheckBox*>(QStringLiteral("CheckBox32"))->text(), QStringLiteral("Catalogue no."));
        Zeigen(dlg);
        for (const char* n : {"CheckBox10", "CheckBox3", "CheckBox5"})
            Klicken(dlg.findChild<QCheckBox*>(QString::fromLatin1(n)));
        EXPECT_FALSE(dlg.OK->isEnabled());
        // Keep 12 and 7, add 1.
        for (const char* n : {"CheckBox10", "CheckBox5", "CheckBox1"})
            Klicken(dlg.findChild<QCheckBox*>(QString::fromLatin1(n)));
        EXPECT_TRUE(dlg.OK->isEnabled());
        Klicken(dlg.OK);
        return dlg.result();
    });
    ASSERT_TRUE(FeldwahlAusfuehren(nullptr, layout, Zusatznamen(), {}));
    ASSERT_EQ(layout.size(), 3u);
    // Fields 12 and 7 keep their order and their 210 and 33 although both boxes were cleared in
    // between; field 1 is new, so it comes last with 100. The third value is expected from
    // SpaltenAusrichtung of the code, not from the number passed in.
    EXPECT_EQ(layout[0], (TZelle{12, 210, SpaltenAusrichtung(12)}));
    EXPECT_EQ(layout[1], (TZelle{7, 33, SpaltenAusrichtung(7)}));
    EXPECT_EQ(layout[2], (TZelle{1, 100, SpaltenAusrichtung(1)}));
}

TEST(DatAnz, CancelLeavesTheLayout)
{
    const TZellen vorher = {{12, 210, 0}, {1, 40, 2}};
    TZellen layout = vorher;
    ScopedDialogausfuehrung s([](QDialog& d) {
        auto& dlg = static_cast<TDatAnz&>(d);
        EXPECT_EQ(dlg.findChild<QCheckBox*>(QStringLiteral("CheckBox32"))->text(), QStringLiteral("Alnumber"));
        Zeigen(dlg);
        Klicken(dlg.findChild<QCheckBox*>(QStringLiteral("CheckBox95")));
        Klicken(dlg.Abbruch);
        return dlg.result();
    });
    EXPECT_FALSE(FeldwahlAusfuehren(nullptr, layout, Zusatznamen(), "Al"));
    EXPECT_EQ(layout, vorher);
}

// ---- maintenance dialog

TEST(WartungForm, TypingMovesTheCalendarAndClickingWritesTheCount)
{
    // One day value serves both the dialog and the expectations, so a run across midnight cannot
    // make them differ.
    const TDateTime heute = Heute();
    const QDate tag = DaysToDate(heute);
    ScopedDialogausfuehrung s([&](QDialog& d) {
        auto& dlg = static_cast<TWartungForm&>(d);
        EXPECT_EQ(dlg.AnzahlTage->text(), QStringLiteral("90"));
        EXPECT_EQ(dlg.GrenzDatum->selectedDate(), tag.addDays(-90));
        EXPECT_TRUE(dlg.NurFahrzeuge->isChecked());
        EXPECT_EQ(dlg.GrenzDatum->maximumDate(), tag);
        Zeigen(dlg);
        struct Fall {
            const char* getippt;
            int tage;
        };
        // A minus sign does not turn the count round, and text without digits counts as 0, which
        // selects today.
        for (const Fall& f : {Fall{"30", 30}, Fall{"-30", 30}, Fall{"abc", 0}}) {
            dlg.AnzahlTage->selectAll();
            QTest::keyClicks(dlg.AnzahlTage, QString::fromLatin1(f.getippt));
            EXPECT_EQ(dlg.GrenzDatum->selectedDate(), tag.addDays(-f.tage)) << f.getippt;
            EXPECT_EQ(dlg.Label6->text(),
                      FormatDateTime(Datumseinstellung().kurzesDatumsformat.toStdString(), heute - f.tage));
        }
        // A click 1200 days back: the edit reads back the same count.
        dlg.GrenzDatum->setSelectedDate(tag.addDays(-1200));
        // The click needs the table inside the calendar; setting the date first has brought its
        // month into view and made its cell the current one.
        auto* ansicht = dlg.GrenzDatum->findChild<QTableView*>();
        EXPECT_NE(ansicht, nullptr);
        // The lambda returns a value, so ASSERT_ cannot be used in it and the null case is stepped
        // over by hand.
        if (ansicht) {
            // visualRect is in viewport coordinates, so the click goes to the viewport and not to
            // the view itself.
            const QRect zelle = ansicht->visualRect(ansicht->currentIndex());
            QTest::mouseClick(ansicht->viewport(), Qt::LeftButton, {}, zelle.center());
        }
        EXPECT_EQ(dlg.AnzahlTage->text(), QStringLiteral("1200"));
        EXPECT_EQ(dlg.GrenzDatum->selectedDate(), tag.addDays(-1200));
        Klicken(dlg.NurFahrzeuge);
        Klicken(dlg.BitBtn2);
        return dlg.result();
    });
    const auto wahl = WartungsdialogAusfuehren(nullptr, QStringLiteral("90"), true, heute);
    ASSERT_TRUE(wahl.has_value());
    EXPECT_EQ(wahl->tage, QStringLiteral("1200"));
    EXPECT_FALSE(wahl->nurFahrzeuge);

    ScopedDialogausfuehrung s2([](QDialog& d) {
        auto& dlg = static_cast<TWartungForm&>(d);
        // A huge count stops at the calendar's first date.
        EXPECT_EQ(dlg.GrenzDatum->selectedDate(), Wartungsmindestdatum());
        Zeigen(dlg);
        Klicken(dlg.BitBtn1);
        return dlg.result();
    });
    // 99999999999 is beyond a 32-bit int, which ends at 2147483647, so the count has to be limited
    // rather than wrapped.
    EXPECT_FALSE(WartungsdialogAusfuehren(nullptr, QStringLiteral("99999999999"), false, heute).has_value());
}

// ---- translation

TEST(Sortierdialoge, TranslatedFromTheLanguageFile)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/resources/english.lng"),
                            ordner.filePath(QStringLiteral("english.lng"))));
    const QString vorher = Programmverzeichnis;
    // This has to be set before the forms are built, because they are checked straight after
    // construction and must have their texts by then; the trailing slash is part of the value.
    Programmverzeichnis = ordner.path() + QLatin1Char('/');
    const auto ini = IniFile::load(SourceDir() + QStringLiteral("/resources/english.lng"));
    ASSERT_TRUE(ini.has_value());
    TSortFenster sort;
    TDatAnz felder(nullptr, {});
    TWartungForm wartung(Heute());
    for (QWidget* form :
         {static_cast<QWidget*>(&sort), static_cast<QWidget*>(&felder), static_cast<QWidget*>(&wartung)}) {
        // Label6 is exempt because its text is a date worked out at run time.
        const QStringList fehlend = FehlendeUebersetzungen(form, *ini, {"Label6"});
        EXPECT_TRUE(fehlend.isEmpty()) << form->objectName().toStdString() << ": " << fehlend.join(", ").toStdString();
        const IniFile::Section* abschnitt = ini->section(form->objectName().toStdString());
        ASSERT_NE(abschnitt, nullptr);
        // The opposite direction: a key that names neither the form nor one of its children would
        // be a translation without a widget.
        for (const IniFile::Entry& e : abschnitt->entries) {
            const QString key = e.key.toQString();
            EXPECT_TRUE(key == form->objectName() || form->findChild<QObject*>(key)) << key.toStdString();
        }
    }
    EXPECT_EQ(sort.windowTitle(), QStringLiteral("Sort order of the articles"));
    EXPECT_EQ(sort.Auf[2]->text(), QStringLiteral("Ascending"));
    EXPECT_EQ(felder.findChild<QCheckBox*>(QStringLiteral("CheckBox30"))->text(), QStringLiteral("Price"));
    // Set after the translation: the catalogue's name.
    EXPECT_EQ(felder.findChild<QCheckBox*>(QStringLiteral("CheckBox32"))->text(), QStringLiteral("Catalogue no."));
    EXPECT_EQ(wartung.BitBtn1->text(), QStringLiteral("Cancel"));
    Programmverzeichnis = vorher;
}

}  // namespace
