// The frames of the small dialogs: no minimise or maximise, a close button
// only where closing cancels, and a size fixed to at least what their
// (translated) contents need, so no window manager offers to maximise them.

#include "itemwindows/datumswahl.h"
#include "itemwindows/gesamtfenster.h"
#include "mainwindow/dialoge/dialogueber.h"
#include "mainwindow/dialoge/katzuf.h"
#include "mainwindow/dialoge/passwortdialog.h"
#include "mainwindow/dialoge/preisfenster.h"
#include "mainwindow/dialoge/spurwahl.h"
#include "mainwindow/dialoge/tippform.h"
#include "mainwindow/feldwahldialog.h"
#include "mainwindow/sortierdialog.h"
#include "mainwindow/wartungsdialog.h"
#include "model/dokument.h"
#include "subsidiary/adressformular.h"
#include "subsidiary/hilfsdbformular.h"
#include "subsidiary/hilfsdbpflege.h"

#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(Dialograhmen, SmallDialogsHaveNoMinMaxAndAFixedSize)
{
    QWidget haupt;
    haupt.resize(800, 600);
    Dokument dok;
    std::int32_t tipp = 0;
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
        std::unique_ptr<QDialog> d(f.bauen());
        const Qt::WindowFlags fl = d->windowFlags();
        EXPECT_TRUE(fl.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(fl.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(fl.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(fl.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(fl.testFlag(Qt::WindowCloseButtonHint), f.schliessbar);
        EXPECT_TRUE(d->windowType() == Qt::Dialog || d->windowType() == Qt::Tool);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        EXPECT_EQ(d->size(), d->maximumSize());
        const QSize bedarf = d->minimumSizeHint();
        EXPECT_GE(d->width(), bedarf.width());
        EXPECT_GE(d->height(), bedarf.height());
        d->hide();
    }
}
