// The frames of the small dialogs: no minimise or maximise, a close button
// only where closing cancels, and a size fixed to at least what their
// (translated) contents need, so no window manager offers to maximise them.

#include "itemwindows/ansicht.h"
#include "itemwindows/datumswahl.h"
#include "itemwindows/gesamtfenster.h"
#include "itemwindows/kategorieeditor.h"
#include "mainwindow/dialoge/dialogueber.h"
#include "mainwindow/dialoge/importzuordnung.h"
#include "mainwindow/dialoge/katzuf.h"
#include "mainwindow/dialoge/passwortdialog.h"
#include "mainwindow/dialoge/preisfenster.h"
#include "mainwindow/dialoge/spurwahl.h"
#include "mainwindow/dialoge/tippform.h"
#include "mainwindow/feldwahldialog.h"
#include "mainwindow/sortierdialog.h"
#include "mainwindow/wartungsdialog.h"
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "settings/ui/optionen.h"
#include "subsidiary/ui/adressformular.h"
#include "subsidiary/ui/hilfsdbformular.h"
#include "subsidiary/ui/hilfsdbpflege.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Builds the dialogs of a table one after another and checks the window flags before showing, then
// the size once the window is on screen. The order matters because the size becomes final when the
// dialog is shown and laid out, while the flags are already set by the constructor. The parent
// window, the document and the tip number live outside the table, since the builders use them by
// reference.
TEST(Dialograhmen, SmallDialogsHaveNoMinMaxAndAFixedSize)
{
    QWidget haupt;
    haupt.resize(800, 600);
    Dokument dok;
    std::int32_t tipp = 0;
    // The flag schliessbar is the expected state of the close button: false for the first six
    // dialogs, true for the other eight. A new dialog needs just one more row here.
    const struct {
        const char* name;
        bool schliessbar;
        std::function<QDialog*()> bauen;
    } faelle[] = {
        {"Tippform", false, [&] { return new TTippform(&haupt, tipp); }},
        {"Spurwahl", false, [&] { return new TSpurwahl(dok, &haupt); }},
        {"Passwort", false, [&] { return new TPasswort(&haupt); }},
        {"DialogUeber", false, [&] { return new TDialogUeber(&haupt, AnsiString("https://example.org")); }},
        {"DatAnz", false, [&] { return new TDatAnz(&haupt); }},
        {"Gesamtoption", false, [&] { return new TGesamtoption(&haupt); }},
        {"KatZuf", true, [&] { return new TKatZuf(&haupt); }},
        {"Preisfenster", true, [&] { return new TPreisfenster(&haupt); }},
        {"SortFenster", true, [&] { return new TSortFenster(&haupt); }},
        {"WartungForm", true, [&] { return new TWartungForm(TDateTime(45000), &haupt); }},
        {"HilfsDBformular", true, [&] { return new THilfsDBformular(&haupt); }},
        {"HilfsDBPflegeformular", true, [&] { return new THilfsDBPflegeformular(&haupt); }},
        {"Addressformular", true, [&] { return new TAddressformular(&haupt); }},
        {"Dateform", true, [&] { return new TDateform(&haupt); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The dialog also has haupt as its parent. It is deleted at the end of the round, before
        // haupt, and a deleted child leaves its parent's list, so nothing is deleted twice.
        std::unique_ptr<QDialog> d(f.bauen());
        const Qt::WindowFlags fl = d->windowFlags();
        // This hint switches off the title bar buttons Qt would add by default, so the flags
        // checked below are the ones the dialog asked for.
        EXPECT_TRUE(fl.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(fl.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(fl.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(fl.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(fl.testFlag(Qt::WindowCloseButtonHint), f.schliessbar);
        // Qt::Tool contains the bits of Qt::Dialog, so the masked window type is compared as a
        // whole instead of testing single bits.
        EXPECT_TRUE(d->windowType() == Qt::Dialog || d->windowType() == Qt::Tool);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        // Equal minimum and maximum is what makes a size fixed; the next check makes sure the
        // dialog really has that size.
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        EXPECT_EQ(d->size(), d->maximumSize());
        // The hint follows from the texts and controls inside. A fixed size below it would cut off
        // a longer translation, and the user could not enlarge the window.
        const QSize bedarf = d->minimumSizeHint();
        EXPECT_GE(d->width(), bedarf.width());
        EXPECT_GE(d->height(), bedarf.height());
        d->hide();
    }
}

// Enter presses the button that has the focus (Tab to Cancel, Enter cancels);
// in any other control it presses the dialog's default button.
TEST(Dialograhmen, EnterPressesTheFocusedButtonElseTheDefault)
{
    ScriptedDialogs boxen;  // a dialog may report on its empty document
    QWidget haupt;
    haupt.resize(800, 600);
    Dokument dok;
    TKategorieArray kategorien;
    kategorien.push_back(std::make_unique<TKategorie>());
    kategorien.back()->Name = "Loks";
    std::int32_t tipp = 0;
    // The same fourteen dialogs as above plus six larger ones, here without the close button flag
    // because just the keys are tested.
    const struct {
        const char* name;
        std::function<QDialog*()> bauen;
    } faelle[] = {
        {"Tippform", [&] { return new TTippform(&haupt, tipp); }},
        {"Spurwahl", [&] { return new TSpurwahl(dok, &haupt); }},
        {"Passwort", [&] { return new TPasswort(&haupt); }},
        {"DialogUeber", [&] { return new TDialogUeber(&haupt, AnsiString("https://example.org")); }},
        {"DatAnz", [&] { return new TDatAnz(&haupt); }},
        {"Gesamtoption", [&] { return new TGesamtoption(&haupt); }},
        {"Gesamtfenster", [&] { return new TGesamtfenster(dok, &haupt); }},
        {"KatZuf", [&] { return new TKatZuf(&haupt); }},
        {"Preisfenster", [&] { return new TPreisfenster(&haupt); }},
        {"SortFenster", [&] { return new TSortFenster(&haupt); }},
        {"WartungForm", [&] { return new TWartungForm(TDateTime(45000), &haupt); }},
        {"HilfsDBformular", [&] { return new THilfsDBformular(&haupt); }},
        {"HilfsDBPflegeformular", [&] { return new THilfsDBPflegeformular(&haupt); }},
        {"Addressformular", [&] { return new TAddressformular(&haupt); }},
        {"Dateform", [&] { return new TDateform(&haupt); }},
        {"Ersatzfenster", [&] { return new TErsatzfenster(&haupt); }},
        {"Kategoriefenster", [&] { return new TKategoriefenster(&haupt, kategorien); }},
        {"Optionen", [&] { return new TOptionen(&haupt); }},
        {"DefKat", [&] { return new TDefKat(dok, &haupt); }},
        {"Ansicht", [&] { return new TAnsicht(dok, &haupt, Ansichteinstellungen{}); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<QDialog> d(f.bauen());
        // Only which button a key presses counts here, not what it does.
        QList<QPushButton*> knoepfe;
        QPushButton* vorgabe = nullptr;
        for (QPushButton* k : d->findChildren<QPushButton*>()) {
            // Taking off the dialog's own handlers keeps a click from closing the dialog or
            // opening another, so one instance lasts through all the key presses. This has to come
            // before the test connects its own handler below, which it would remove as well.
            QObject::disconnect(k, &QAbstractButton::clicked, nullptr, nullptr);
            // Read before the window is shown, because Qt moves the default to an auto-default
            // button when that gets the focus.
            if (k->isDefault())
                vorgabe = k;
            knoepfe << k;
        }
        d->show();
        d->activateWindow();
        // Without an active window no control gets the keyboard focus, and the focus checks below
        // would fail.
        QApplication::setActiveWindow(d.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        QPushButton* gedrueckt = nullptr;
        for (QPushButton* k : knoepfe)
            QObject::connect(k, &QAbstractButton::clicked, d.get(), [&gedrueckt, k] { gedrueckt = k; });
        for (QPushButton* k : knoepfe) {
            // Buttons the user cannot reach with Tab are passed over, and so are those less than 4
            // pixels wide.
            if (!k->isVisible() || !k->isEnabled() || k->focusPolicy() == Qt::NoFocus || k->width() < 4)
                continue;
            // Return is the main key and Enter the one on the number pad; Qt reports them as two
            // keys, so a handler for one of them alone would fail here. Space presses a focused
            // button in Qt anyway.
            for (Qt::Key taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
                SCOPED_TRACE(k->objectName().toStdString() + " " + std::to_string(taste));
                k->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(k->hasFocus());
                // Cleared before the key, so a click left from the previous key cannot pass for
                // this one.
                gedrueckt = nullptr;
                QTest::keyClick(QApplication::focusWidget(), taste);
                EXPECT_EQ(gedrueckt, k);
            }
        }
        ASSERT_NE(vorgabe, nullptr);
        for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
            // Combo boxes and spin boxes hold a line edit of their own, which findChildren returns
            // too. Those belong to their control and are left out.
            if (!e->isVisible() || !e->isEnabled() || qobject_cast<QComboBox*>(e->parentWidget())
                || qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
                continue;
            SCOPED_TRACE(e->objectName().toStdString());
            e->setFocus(Qt::TabFocusReason);
            gedrueckt = nullptr;
            QTest::keyClick(e, Qt::Key_Return);
            // With a disabled default button, Enter in a field must press nothing at all, and no
            // other button may step in.
            EXPECT_EQ(gedrueckt, vorgabe->isEnabled() ? vorgabe : nullptr);
        }
        d->hide();
    }
}
