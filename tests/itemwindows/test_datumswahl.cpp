// The date picker and the two lookup-list forms, typed into and clicked.
#include "eingabefixture.h"

#include "itemwindows/datumswahl.h"
#include "itemwindows/core/eingabewerte.h"
#include "subsidiary/ui/adressformular.h"
#include "subsidiary/ui/hilfsdbformular.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Drives modal forms through mouse and keyboard events and checks what they hand back. A blocking
// call such as exec() or Zeigen() would keep the test from going on, so the input and the checks
// are given to Waehrend beforehand and act on the form while it is up. The last click or key in
// such a block closes the form and lets the blocking call return. After that the test reads the
// outcome from a fresh target object, the form's edits or the object that was passed in for
// editing.
class Datumswahl : public EingabeFixture {};

TEST_F(Datumswahl, StartdatumIstHeuteBeiFragezeichenOderZukunft)
{
    // A fixed day stands in for today, which keeps 01.01.2030 in the future whenever the test
    // runs. Text that is no date and dates after this day fall back to it; 02.03.2005 is read day
    // first, as 2 March.
    const QDate heute(2026, 12, 17);
    EXPECT_EQ(Startdatum(QStringLiteral("?"), heute), heute);
    EXPECT_EQ(Startdatum(QString(), heute), heute);
    EXPECT_EQ(Startdatum(QStringLiteral("abc"), heute), heute);
    EXPECT_EQ(Startdatum(QStringLiteral("01.01.2030"), heute), heute);
    EXPECT_EQ(Startdatum(QStringLiteral("02.03.2005"), heute), QDate(2005, 3, 2));
}

TEST_F(Datumswahl, KalenderSchreibtInsFeldUndKeineZukunft)
{
    TDaten artikel;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    f.ArtikelLaden(artikel);
    const QDate heute = QDate::currentDate();
    // The blocks are nested because two modal windows are open at once: the outer one works in the
    // entry window, the inner one in the date form that a click there opens. Each inner block has
    // to be handed over before its click, since the click returns only when the date form has
    // closed.
    Waehrend([&] {
        f.Edit("EingabeDatum")->setText(QStringLiteral("?"));
        Waehrend([&] {
            auto* d = qobject_cast<TDateform*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->MonthCalendar1->selectedDate(), heute);
            EXPECT_EQ(d->MonthCalendar1->maximumDate(), heute);
            d->MonthCalendar1->setSelectedDate(heute.addDays(5));  // refused by the calendar
            EXPECT_EQ(d->MonthCalendar1->selectedDate(), heute);
            QTest::mouseClick(d->ButtonOK, Qt::LeftButton);
        });
        QTest::mouseClick(static_cast<QToolButton*>(f.Feld("SelectKaufdatum")), Qt::LeftButton);
        // OK replaces the question mark with the chosen day, written the way DatumZeigen shows a
        // day number.
        EXPECT_EQ(f.Edit("EingabeDatum")->text(), DatumZeigen(DateToDays(heute)));

        f.Edit("EingabeWartung")->setText(QStringLiteral("?"));
        Waehrend([&] {
            auto* d = qobject_cast<TDateform*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // The date is valid and really selected, so the question mark still standing
            // afterwards shows that Cancel discards the selection.
            d->MonthCalendar1->setSelectedDate(QDate(2001, 5, 6));
            QTest::mouseClick(d->ButtonCancel, Qt::LeftButton);
        });
        QTest::mouseClick(static_cast<QToolButton*>(f.Feld("SelectWartung")), Qt::LeftButton);
        EXPECT_EQ(f.Edit("EingabeWartung")->text(), QStringLiteral("?"));
        // Closes the entry window, which ends the Zeigen call below.
        QTest::mouseClick(f.EingabeAbbruch, Qt::LeftButton);
    });
    f.Zeigen();
}

TEST_F(Datumswahl, AdressformularKuerzellaengeUndEmail)
{
    ScriptedDialogs boxen;
    TAddressformular form;
    // The length is capped at 3: asking for 5 gives 3.
    form.SetzeKuerzellaenge(5);
    EXPECT_EQ(form.Kuerzellaenge(), 3);
    // With a length of 2 a single character is too short for OK, yet the edit still takes three.
    // Typing A and then bCd gives abc: letters are turned to lower case and the d is refused.
    form.SetzeKuerzellaenge(2);
    TAddress a;
    a.Anzeigename = "Neu";
    form.AdresseAnzeigen(a);
    Waehrend([&] {
        form.Kuerzel->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form.Kuerzel, QStringLiteral("A"));
        EXPECT_FALSE(form.ButtonOK->isEnabled());
        QTest::keyClicks(form.Kuerzel, QStringLiteral("bCd"));  // the fourth cannot be typed
        EXPECT_EQ(form.Kuerzel->text(), QStringLiteral("abc"));
        EXPECT_TRUE(form.ButtonOK->isEnabled());
        // An invalid e-mail: one message, the focus back in the edit, the
        // copy keeps its old address, and OK does not close.
        form.Email->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form.Email, QStringLiteral("kein-at"));
        form.Webseite->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), form.Email);
        QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Arbeitsadresse().Email(), "");
        // setText alone does not move the focus. Going on to the Webseite edit makes the form
        // check the address again, and this time it is accepted.
        form.Email->setText(QStringLiteral("info@example.org"));
        form.Webseite->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form.Webseite, QStringLiteral("example.org"));
        QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    TAddress ziel;
    form.AdresseUebernehmen(ziel);
    EXPECT_EQ(ziel.Kuerzel, "abc");
    EXPECT_EQ(ziel.Email(), "info@example.org");
    EXPECT_EQ(ziel.Webseite(), "http://example.org");
    EXPECT_EQ(form.Webseite->text(), QStringLiteral("example.org"));
    // Exactly one message over the whole run: clicking OK while the bad e-mail was still there did
    // not bring up a second one.
    EXPECT_EQ(boxen.texts(), QStringList{QString::fromUtf8(TxtKeineGueltigeEmail)});
}

TEST_F(Datumswahl, AdressformularNurLesen)
{
    TAddressformular form;
    TAddress a;
    a.Anzeigename = "Abc Modell";
    a.Ort = "Musterstadt";
    form.AdresseAnzeigen(a);
    // Mode 0 only shows the address: the second argument becomes the title, Cancel and Help are
    // hidden, and an edit that is given the focus passes it on to OK. The typed X therefore never
    // reaches Ort.
    form.SetzeModus(0, QStringLiteral("Abc Modell"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Abc Modell"));
    Waehrend([&] {
        EXPECT_FALSE(form.ButtonAbbrechen->isVisible());
        EXPECT_FALSE(form.ButtonHilfe->isVisible());
        form.Ort->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), form.ButtonOK);
        QTest::keyClicks(form.Ort, QStringLiteral("X"));
        form.close();
    });
    form.exec();
    TAddress ziel;
    form.AdresseUebernehmen(ziel);
    EXPECT_EQ(ziel.Ort, "Musterstadt");
}

TEST_F(Datumswahl, AdressformularMitUngueltigerGespeicherterEmail)
{
    TAddress a;
    a.SetzeEmail("x@example.org");
    TAddressLists l;
    // Only a file can bring an invalid address: read it through the stream.
    TAddress kaputt;
    *kaputt.Member(15) = "kein-at";
    TAddressformular form;
    // Writing through Member(15) raises nothing; the bad address is noticed when the form is asked
    // to show it, and the caller gets the exception.
    EXPECT_THROW(form.AdresseAnzeigen(kaputt), EAddressException);
    EXPECT_EQ(form.Anzeigename->text(), QString());
}

TEST_F(Datumswahl, EintragseditorMitUndOhneKuerzel)
{
    THilfsDBformular form;
    THilfsDB e("Rot", "");
    form.EintragAnzeigen(&e, false);
    // The form has not been shown yet, so isVisible() would be false for every child. isVisibleTo
    // tells whether the edit would appear together with the form.
    EXPECT_FALSE(form.Kuerzel->isVisibleTo(&form));
    EXPECT_TRUE(form.ButtonOk->isEnabled());
    form.Name->clear();
    EXPECT_FALSE(form.ButtonOk->isEnabled());
    THilfsDBformular neu;  // a new entry: a form of its own, as the callers do
    neu.EintragAnzeigen(nullptr, true);
    Waehrend([&] {
        neu.Name->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(neu.Name, QStringLiteral("Deutsche Bahn"));
        // With the second argument true the Kuerzel edit counts as well: a name alone does not
        // enable OK.
        EXPECT_FALSE(neu.ButtonOk->isEnabled());
        neu.Kuerzel->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(neu.Kuerzel, QStringLiteral("DB"));
        EXPECT_TRUE(neu.ButtonOk->isEnabled());
        QTest::keyClick(neu.Kuerzel, Qt::Key_Return);
    });
    ASSERT_EQ(neu.exec(), QDialog::Accepted);
    THilfsDB ziel;
    neu.EintragUebernehmen(ziel);
    EXPECT_EQ(ziel.Name, "Deutsche Bahn");
    EXPECT_EQ(ziel.Kuerzel, "DB");

    // Cancel and Escape leave with Cancel while cancelling is allowed.
    THilfsDBformular zwei;
    zwei.EintragAnzeigen(&e, false);
    Waehrend([&] { QTest::keyClick(&zwei, Qt::Key_Escape); });
    EXPECT_EQ(zwei.exec(), QDialog::Rejected);
}

TEST_F(Datumswahl, PflegeeditorenAendernAnOrtUndNurMitOk)
{
    TAddress a;
    a.Anzeigename = "Alt";
    // The editing function creates its form itself, so the block has to find it as the active
    // modal widget.
    Waehrend([] {
        auto* form = qobject_cast<TAddressformular*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Anzeigename->text(), QStringLiteral("Alt"));
        form->Anzeigename->setFocus(Qt::TabFocusReason);
        form->Anzeigename->setText(QStringLiteral("Neu"));
        QTest::mouseClick(form->ButtonOK, Qt::LeftButton);
    });
    EXPECT_TRUE(AdresseImFormularBearbeiten(nullptr, a, false));
    EXPECT_EQ(a.Anzeigename, "Neu");

    THilfsDB e("Rot", "");
    Waehrend([] {
        auto* form = qobject_cast<THilfsDBformular*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(form->Kuerzel->isVisible());
        form->Name->setText(QStringLiteral("Blau"));
        QTest::mouseClick(form->ButtonAbbrechen, Qt::LeftButton);
    });
    // Cancel returns false and leaves the entry untouched, although Blau was already in the edit.
    EXPECT_FALSE(EintragImFormularBearbeiten(nullptr, e, false, 0));
    EXPECT_EQ(e.Name, "Rot");
}
