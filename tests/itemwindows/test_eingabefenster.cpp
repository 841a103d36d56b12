// The entry window driven through its real controls in each mode.
#include "eingabefixture.h"

#include "itemwindows/ansicht.h"
#include "itemwindows/bildsuche.h"
#include "itemwindows/core/eingabewerte.h"
#include "pictures/ui/bildfenster.h"
#include "pictures/bildladen.h"
#include "platform/ui/fensterrahmen.h"
#include "platform/inifile.h"
#include "settings/ui/locale.h"
#include "settings/einstellungswerte.h"
#include "settings/ui/optionen.h"
#include "subsidiary/ui/adressformular.h"
#include "subsidiary/ui/hilfsdbformular.h"
#include "settings/programm.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QSet>
#include <QTabBar>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <map>

namespace {
// Moves the focus as the user does; the window is made active first (a box
// that closed does not hand the activation back on the offscreen platform).
void fokus(QWidget* w)
{
    // A caller may come from another top-level window, for example right after a form was closed
    // with OK, so the target's own window is activated before the focus moves. Without an active
    // window, setFocus would not send a focus-in event, and handlers that react to entering or
    // leaving a field would stay silent.
    QApplication::setActiveWindow(w->window());
    // The Tab reason makes the move look like keyboard use, on which a QLineEdit selects its whole
    // text. The control that loses the focus gets its focus-out here too, so many tests call fokus
    // just to make the previous field process what was typed.
    w->setFocus(Qt::TabFocusReason);
    // Work queued by the focus change runs before the caller looks at the result.
    QApplication::processEvents();
}
// Enters the control, then types over its text.
void tippe(QWidget* w, const QString& text)
{
    fokus(w);
    // Both branches select the old text, so that the Delete below removes all of it. The combo
    // branch needs an editable combo box, because lineEdit() is null for any other. A widget of
    // another kind passes through unselected.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->lineEdit()->selectAll();
    // Delete comes as a key of its own, so an empty text argument also clears the control. The
    // characters follow as single key events, which means length limits and handlers for edited
    // text act as they do for a user; setText would go round the length handling of typed keys.
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
}
// Reads a field by name whether it is an edit or a combo box. The fallback is an unchecked cast,
// so the name has to belong to a combo box whenever Edit gives null. Captions are therefore read
// through property("text") in the tests and not through this helper.
QString text(TFensterEingabeFenster& f, const char* name)
{
    if (auto* e = f.Edit(name))
        return e->text();
    return static_cast<QComboBox*>(f.Feld(name))->currentText();
}
// Types into an edit with a value list: entering it brings up the overlay combo.
void tippeInListe(TFensterEingabeFenster& f, const char* name, const QString& t)
{
    // Focusing the edit lets the window put Combo over it. From then on the keys have to go to
    // Combo, and Comboziel names the edit that will receive the text. The edit itself takes it
    // over once the focus moves on or the page or window is left.
    fokus(f.Edit(name));
    // A fatal assertion in a helper returns from the helper alone. The calling test goes on, with
    // nothing typed.
    ASSERT_TRUE(f.Combo->isVisible()) << name;
    ASSERT_EQ(f.Comboziel, f.Edit(name));
    tippe(f.Combo, t);
}
void klicke(QAbstractButton* b)
{
    // A real mouse event is used in place of click(), aimed at the middle of the button. A
    // disabled button ignores it, so a test that closes its window this way also depends on the
    // button being enabled.
    QTest::mouseClick(b, Qt::LeftButton);
}
}

// The tests take dok, adressen, listen, einstellungen and Waehrend from EingabeFixture. GoogleTest
// creates a new fixture object for each test. State outside it, such as Programmeinstellungen,
// Hilfeaufruf and the lookup factory, is put back by the tests that change it.
class Eingabefenster : public EingabeFixture {};

TEST_F(Eingabefenster, NeuerArtikelMitGetipptenWertenUndNeuemHersteller)
{
    // Collects the message boxes while it lives. The last check of the test reads it to make sure
    // that none of the typed values raised a warning.
    ScriptedDialogs boxen;
    TDaten artikel;
    artikel.Kategorienummer = 1;
    // The starting quantity matters below: the typed "+3" is relative, so 1 + 3 gives the expected
    // 4.
    artikel.Stueck = 1;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    f.ArtikelLaden(artikel);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("New article - Lokomotiven"));
    // indexOf gives -1 for a page that is not in the tab control, so this says that the search
    // options are absent when a new item is entered.
    EXPECT_FALSE(f.PageControl1->indexOf(f.TabSuchoptionen) >= 0);

    // The function is handed over before Zeigen, because Zeigen does not return until the window
    // closes. Everything that plays the user therefore runs inside it, and it has to end with
    // something that closes the window, or the test would hang.
    Waehrend([&] {
        // Defaults of the settings: key "abc" of "Abcdef", its name, epoch, railway.
        EXPECT_EQ(text(f, "EingabeFirma"), QStringLiteral("abc"));
        EXPECT_EQ(text(f, "EingabeFirmaLang"), QStringLiteral("Abc Modell"));
        EXPECT_EQ(text(f, "EingabeEpoche"), QStringLiteral("III"));
        EXPECT_EQ(text(f, "EingabeBahngesell"), QStringLiteral("DB"));
        EXPECT_EQ(text(f, "EingabeRazuGesellLang"), QStringLiteral("Deutsche Bahn"));
        EXPECT_EQ(f.Feld("EingabeZusatz2Text")->property("text").toString(), QStringLiteral("Hersteller-Nr:"));
        // isHidden asks for the control's own hide flag. isVisible would also be false for a
        // control that is merely on a page not in front, and so could not tell a switched-off
        // field from one on another page.
        EXPECT_TRUE(f.Feld("EingabeZusatz1")->isHidden());
        EXPECT_FALSE(f.EingabeZusatzBox->isHidden());
        EXPECT_EQ(f.Feld("EingabeTendertypText")->property("text").toString(), QStringLiteral("Tender:"));

        // Each tippe focuses its own field first and thereby leaves the one before, which is the
        // moment a field is reformatted or evaluated. That is why the checks follow the whole
        // block: the date, for instance, turns from "2.3.2005" into "02.03.2005" when the length
        // is entered.
        tippe(f.Edit("EingabeNummer"), QStringLiteral("12345"));
        tippe(f.Edit("EingabeStueck"), QStringLiteral("+3"));
        // Leaving the price in this mode also fills the purchase price and the estimated value,
        // which is why both are checked below although nothing is typed into them.
        tippe(f.Edit("EingabePreis"), QStringLiteral("1,234.50"));
        tippeInListe(f, "EingabeFarbe", QStringLiteral("Rot"));
        tippe(f.Edit("EingabeDatum"), QStringLiteral("2.3.2005"));
        // The comma has two roles in these inputs. In "1,234.50" it groups thousands, as a point
        // follows; in "1'234,50" it is the decimal sign. Both end up as 1234.5 in the item. The
        // length is still being edited during the next checks, so its value is looked at in the
        // item after OK.
        tippe(f.Edit("EingabeLaenge"), QStringLiteral("1'234,50"));
        EXPECT_EQ(text(f, "EingabeDatum"), QStringLiteral("02.03.2005"));
        EXPECT_EQ(text(f, "EingabeStueck"), QStringLiteral("4"));
        EXPECT_EQ(text(f, "EingabeKaufpreis"), QStringLiteral("1,234.50"));
        EXPECT_EQ(text(f, "EingabeSchaetzwert"), QStringLiteral("1,234.50"));
        EXPECT_EQ(text(f, "EingabeFarbe"), QStringLiteral("Rot"));

        // A new manufacturer: key first, then the new name; leaving the name
        // opens the address form, where the user types and clicks OK.
        tippe(f.EingabeFirma, QStringLiteral("XY"));
        // Going from the key to the name leaves the key, which puts "XY" into lower case. The
        // address form does not open yet; that happens when the name is left.
        tippe(f.EingabeFirmaLang, QStringLiteral("Xyz Bahnen"));
        // The nested function has to be registered before the focus moves on below. That call
        // opens the form modally and comes back after the form has closed, so a later registration
        // would find nobody to press its OK button.
        Waehrend([&] {
            // The form lies on top of the entry window and is the active modal widget now. The
            // cast also checks that it is the address form and not some message box.
            auto* form = qobject_cast<TAddressformular*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->Kuerzel->text(), QStringLiteral("xy"));
            EXPECT_EQ(form->Anzeigename->text(), QStringLiteral("Xyz Bahnen"));
            // One character is below the minimum, so OK goes off; three characters and a name
            // bring it back. The key typed here replaces the "xy" that came from the entry window.
            tippe(form->Kuerzel, QStringLiteral("x"));
            EXPECT_FALSE(form->ButtonOK->isEnabled());  // two characters at least
            tippe(form->Kuerzel, QStringLiteral("XYZ"));
            EXPECT_EQ(form->Kuerzel->text(), QStringLiteral("xyz"));
            tippe(form->Name, QStringLiteral("Xyz Modellbahnen GmbH"));
            EXPECT_TRUE(form->ButtonOK->isEnabled());
            klicke(form->ButtonOK);
        });
        // Leaving the name runs the whole form dialog inside this call. Afterwards the entry
        // window shows the key as changed in the form, "xyz", while the display name is still the
        // one typed first.
        fokus(f.Edit("EingabeBaureihe"));
        EXPECT_EQ(text(f, "EingabeFirma"), QStringLiteral("xyz"));
        EXPECT_EQ(text(f, "EingabeFirmaLang"), QStringLiteral("Xyz Bahnen"));
        tippe(f.Edit("EingabeBaureihe"), QStringLiteral("BR 01"));
        klicke(f.EingabeOk);
    });
    f.Zeigen();

    ASSERT_TRUE(f.Bestaetigt);
    EXPECT_FALSE(f.Weiterer);
    // The values are read from the window's own item. The reference points into it, so it is used
    // while f still exists and the item has not been released.
    const TDaten& a = *f.HoleArtikel();
    EXPECT_EQ(a.Nummer, "12345");
    EXPECT_EQ(a.Stueck, 4);
    EXPECT_DOUBLE_EQ(a.Katalogwert, 1234.5);
    EXPECT_DOUBLE_EQ(a.Kaufpreis, 1234.5);
    EXPECT_DOUBLE_EQ(a.Schaetzwert, 1234.5);
    EXPECT_DOUBLE_EQ(a.Laenge, 1234.5);
    // The item stores dates as day numbers, so the expected date goes through the same conversion.
    EXPECT_EQ(a.Kaufdatum, DateToDays(QDate(2005, 3, 2)));
    EXPECT_EQ(a.Farbgebung, "Rot");
    EXPECT_EQ(a.Firma, "xyz");
    EXPECT_EQ(a.Baureihe, "BR 01");
    EXPECT_EQ(a.Epoche, "III");
    EXPECT_EQ(a.Bahngesell, "DB");
    EXPECT_EQ(a.Kategorienummer, 1);
    // Typed values reached the shared lists.
    EXPECT_TRUE(listen.Liste(liFarben).Vorhanden("Rot"));
    const TAddressList& hersteller = adressen.Liste(AdresslisteHersteller);
    // The list starts with one manufacturer, and the form added one. The intermediate keys "xy"
    // and "x" left no entries of their own.
    ASSERT_EQ(hersteller.Anzahl(), 2);
    const TAddress& xyz = hersteller.SucheKuerzel("xyz");
    EXPECT_EQ(xyz.Anzeigename, "Xyz Bahnen");
    EXPECT_EQ(xyz.Name, "Xyz Modellbahnen GmbH");
    EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Eingabefenster, NeuerHerstellerAbgebrochenLaesstDieListeWieSieWar)
{
    TDaten artikel;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    f.ArtikelLaden(artikel);
    Waehrend([&] {
        // The key field is not touched. The unknown name alone is enough to open the address form
        // once the field is left.
        tippe(f.EingabeFirmaLang, QStringLiteral("Unbekannt"));
        Waehrend([&] {
            auto* form = qobject_cast<TAddressformular*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            klicke(form->ButtonAbbrechen);
        });
        fokus(f.Edit("EingabeBaureihe"));
        // Cancelling the form empties both fields. The key is cleared together with the rejected
        // name, so the item cannot pair one manufacturer's key with another's name.
        EXPECT_EQ(text(f, "EingabeFirma"), QString());
        EXPECT_EQ(text(f, "EingabeFirmaLang"), QString());
        klicke(f.EingabeAbbruch);
    });
    f.Zeigen();
    EXPECT_FALSE(f.Bestaetigt);
    EXPECT_EQ(adressen.Liste(AdresslisteHersteller).Anzahl(), 1);
}

TEST_F(Eingabefenster, NeueBahnOhneAbbruchUndNeuerHaendler)
{
    TDaten artikel;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    f.ArtikelLaden(artikel);
    Waehrend([&] {
        tippe(f.EingabeBahngesell, QStringLiteral("SBB"));
        tippe(f.EingabeRazuGesellLang, QStringLiteral("Schweizerische Bundesbahnen"));
        // This function serves the railway form, which opens when the tippe for the dealer below
        // takes the focus away from the railway's name. A form has to be expected immediately
        // before the action that leaves its field; the two nested calls in this test follow that
        // order.
        Waehrend([&] {
            auto* form = qobject_cast<THilfsDBformular*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            // Unlike the address form, this one offers no way to refuse the new entry. Both ways
            // out are tried: the button is disabled, and Escape leaves the form open.
            EXPECT_FALSE(form->ButtonAbbrechen->isEnabled());
            QTest::keyClick(form, Qt::Key_Escape);  // no way out but OK
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->Kuerzel->text(), QStringLiteral("SBB"));
            klicke(form->ButtonOk);
        });
        tippe(f.EingabeHaendler, QStringLiteral("Bahnladen"));
        // The dealer's form opens with the fokus call below. Only the town is typed here, so OK
        // has to accept the form with the name it brought along.
        Waehrend([&] {
            auto* form = qobject_cast<TAddressformular*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            tippe(form->Ort, QStringLiteral("Bern"));
            klicke(form->ButtonOK);
        });
        fokus(f.Edit("EingabeBaureihe"));
        klicke(f.EingabeOk);
    });
    f.Zeigen();
    ASSERT_TRUE(f.Bestaetigt);
    // The item refers to the two new entries in different ways: by the key "SBB" for the railway,
    // and by the display name "Bahnladen" for the dealer.
    EXPECT_EQ(f.HoleArtikel()->Bahngesell, "SBB");
    EXPECT_EQ(f.HoleArtikel()->Haendler, "Bahnladen");
    const THilfsDB& sbb = listen.Liste(liBahnenEuropa).SucheName("Schweizerische Bundesbahnen");
    EXPECT_EQ(sbb.Kuerzel, "SBB");
    EXPECT_EQ(adressen.Liste(AdresslisteHaendler).SucheAnzeigename("Bahnladen").Ort, "Bern");
}

TEST_F(Eingabefenster, AendernZeigtUndSpeichertDieWerteDesArtikels)
{
    TDaten artikel;
    // Category 2 shows the current collector in the field EingabeTendertyp, category 1 the tender.
    // Both members are filled, so the test can tell which one the single field reads and writes.
    artikel.Kategorienummer = 2;
    artikel.Firma = "abc";
    artikel.Nummer = "4711";
    artikel.Stueck = 2;
    artikel.Katalogwert = 99.9;
    // A missing date is a value of its own and appears as "?" in the field, not as an empty text.
    // It has to come back unchanged after OK.
    artikel.Kaufdatum = FehlendesDatum;
    artikel.Wartung = DateToDays(QDate(2020, 1, 31));
    // Two zeros with different display: the number of traction tyres appears as "0" in change
    // mode, the edition stays empty.
    artikel.AnzahlHaftreifen = 0;
    artikel.Auflage = 0;
    artikel.Pantographentyp = "Einholm";
    artikel.Tendertyp = "2'2'T30";
    // Condition 7 belongs to the button Zust_Gut. Checking Zust_SehrGut later has to give 8.
    artikel.Modellzustand = 7;
    artikel.NotizAnlegen()->Text = "alte Notiz";
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Aendern, 2);
    f.ArtikelLaden(artikel);
    Waehrend([&] {
        EXPECT_EQ(text(f, "EingabeFirmaLang"), QStringLiteral("Abc Modell"));
        EXPECT_EQ(text(f, "EingabePreis"), QStringLiteral("99.90"));
        EXPECT_EQ(text(f, "EingabeDatum"), QStringLiteral("?"));
        EXPECT_EQ(text(f, "EingabeWartung"), QStringLiteral("31.01.2020"));
        EXPECT_EQ(text(f, "EingabeAnzHaftreifen"), QStringLiteral("0"));  // change mode shows 0
        EXPECT_EQ(text(f, "EingabeAuflage"), QString());
        EXPECT_EQ(text(f, "EingabeTendertyp"), QStringLiteral("Einholm"));
        EXPECT_EQ(f.Feld("EingabeTendertypText")->property("text").toString(), QStringLiteral("Collector:"));
        EXPECT_TRUE(static_cast<QRadioButton*>(f.Feld("Zust_Gut"))->isChecked());
        // Leaving the price in change mode copies nothing.
        tippe(f.Edit("EingabePreis"), QStringLiteral("-12,50"));
        fokus(f.Edit("EingabeBaureihe"));
        // The minus sign is not dropped but becomes a zero in its place: "-12,50" turns into
        // "012,50", which is then stored as 12.5.
        EXPECT_EQ(text(f, "EingabePreis"), QStringLiteral("012,50"));
        EXPECT_EQ(text(f, "EingabeKaufpreis"), QString());
        static_cast<QRadioButton*>(f.Feld("Zust_SehrGut"))->setChecked(true);
        tippeInListe(f, "EingabeTendertyp", QStringLiteral("Schere"));
        // Enter is OK, also in the overlay combo, which hands over its text.
        QTest::keyClick(f.Combo, Qt::Key_Return);
    });
    f.Zeigen();
    ASSERT_TRUE(f.Bestaetigt);
    const TDaten& a = *f.HoleArtikel();
    // The one field wrote to the collector, because category 2 was shown. The tender keeps the
    // value it was loaded with, and the new word also reached the list of collectors.
    EXPECT_EQ(a.Pantographentyp, "Schere");
    EXPECT_EQ(a.Tendertyp, "2'2'T30");  // neither shown nor changed
    EXPECT_TRUE(listen.Liste(liStromabnehmer).Vorhanden("Schere"));
    EXPECT_DOUBLE_EQ(a.Katalogwert, 12.5);
    EXPECT_EQ(a.Kaufdatum, FehlendesDatum);
    EXPECT_EQ(a.Wartung, DateToDays(QDate(2020, 1, 31)));
    EXPECT_EQ(a.Modellzustand, 8);
    ASSERT_NE(a.Notiz(), nullptr);
    EXPECT_EQ(a.Notiz()->Text, "alte Notiz");
    // The window works on a copy. Until a caller takes over the result of HoleArtikel, the item
    // passed to ArtikelLaden keeps its old values.
    EXPECT_EQ(artikel.Pantographentyp, "Einholm");  // the caller's item is only read

    // A condition without a radio button leaves the one checked before.
    TDaten elf;
    // Loading condition 11 finds no matching button and changes none, so Zust_SehrGut stays
    // checked from the first item in the same window.
    elf.Modellzustand = 11;
    f.ArtikelLaden(elf);
    EXPECT_TRUE(static_cast<QRadioButton*>(f.Feld("Zust_SehrGut"))->isChecked());
    // Takes the controls' contents into Eingabeartikel without showing the window or pressing OK.
    // The condition comes from the checked button, hence 8.
    f.EingabenUebernehmen();
    EXPECT_EQ(f.Eingabeartikel->Modellzustand, 8);
}

// Enter presses the button with the focus: the delete window opens with the
// focus on Cancel, so Enter keeps the item; in a field Enter is OK.
TEST_F(Eingabefenster, EnterDruecktDenKnopfMitDemFokus)
{
    // The expected result depends on where the focus is and not on the mode alone. The two rows
    // for a new item differ just in the focus, and their results are opposite.
    const struct {
        Eingabemodus modus;
        bool aufAbbruch;  // Tab moved to Cancel before Enter
        bool bestaetigt;
    } faelle[] = {
        {Eingabemodus::Loeschen, false, false},
        {Eingabemodus::Ausschneiden, false, false},
        {Eingabemodus::Neu, false, true},
        {Eingabemodus::Neu, true, false},
    };
    for (const auto& fall : faelle) {
        // Mode and focus are folded into one number for the failure message. The last digit is 1
        // when Cancel was focused and 0 otherwise.
        SCOPED_TRACE(int(fall.modus) * 10 + fall.aufAbbruch);
        TDaten artikel;
        artikel.Kategorienummer = 1;
        artikel.Nummer = "1";
        TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
        f.ModusSetzen(fall.modus, 1);
        f.ArtikelLaden(artikel);
        Waehrend([&] {
            // The window's own choice of the first focus has to be settled before it is read,
            // since the rows without aufAbbruch test exactly that choice.
            QApplication::processEvents();
            if (fall.aufAbbruch)
                fokus(f.EingabeAbbruch);
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, Qt::Key_Return);
            // A window still open here would keep Zeigen from returning. Cancel ends it, and the
            // comparison of Bestaetigt after Zeigen then decides the case.
            if (f.isVisible())
                klicke(f.EingabeAbbruch);  // Enter did nothing: leave all the same
        });
        f.Zeigen();
        EXPECT_EQ(f.Bestaetigt, fall.bestaetigt);
    }
}

TEST_F(Eingabefenster, LoeschenUndAusschneiden)
{
    for (Eingabemodus m : {Eingabemodus::Loeschen, Eingabemodus::Ausschneiden}) {
        TDaten artikel;
        artikel.Nummer = "1";
        TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
        f.ModusSetzen(m, 1);
        f.ArtikelLaden(artikel);
        Waehrend([&] {
            EXPECT_EQ(f.EingabeOk->text(), QString::fromLatin1(m == Eingabemodus::Loeschen ? "Delete" : "Cut"));
            // In both modes the item is shown for confirmation, so the controls that would change
            // the category, the notes or go on to another item are off.
            EXPECT_FALSE(f.Kategoriewahl->isEnabled());
            EXPECT_FALSE(f.EingabeNaechster->isEnabled());
            EXPECT_FALSE(f.EingabeTextButton->isEnabled());
            QApplication::processEvents();
            // The window puts the focus on Cancel by itself. Confirming takes a deliberate click
            // on the OK button, which carries the name of the action here.
            EXPECT_EQ(QApplication::focusWidget(), f.EingabeAbbruch);
            klicke(f.EingabeOk);
        });
        f.Zeigen();
        EXPECT_TRUE(f.Bestaetigt);
        EXPECT_FALSE(f.Loeschmodus);  // closing clears it
        // The title is still that of the mode after closing, although Loeschmodus has been
        // cleared.
        EXPECT_EQ(f.windowTitle(),
                  QString::fromLatin1(m == Eingabemodus::Loeschen ? "Delete article - Lokomotiven"
                                                                  : "Cut and copy of an article - Lokomotiven"));
    }
}

TEST_F(Eingabefenster, SuchvorlageLaesstLeereFelderLeerUndKopiertDenPreisNicht)
{
    TDaten vorlage;
    Suchoptionen optionen;
    // Shows that the function really ran. An assertion that fails inside it ends the function but
    // not the test, so the count is checked outside.
    int gezeigt = 0;
    Waehrend([&] {
        // ArtikelEingeben creates and shows the window itself, so the test has no object to hold
        // and gets at it as the active modal widget.
        auto* f = qobject_cast<TFensterEingabeFenster*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        ++gezeigt;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Search article"));
        EXPECT_FALSE(f->Kategoriewahl->isVisible());
        EXPECT_TRUE(f->HinweisGrau->isVisible());
        EXPECT_FALSE(f->Feld("Zust_Ignorieren")->isHidden());
        EXPECT_TRUE(f->Feld("EingabeKoll")->isVisibleTo(f));
        EXPECT_EQ(f->Feld("EingabeTendertypText")->property("text").toString(), QStringLiteral("Tender/Collector:"));
        // The options page comes fourth, after the three data pages, and its index is 3.
        EXPECT_EQ(f->PageControl1->indexOf(f->TabSuchoptionen), 3);
        // In a search a yes/no box has three states. Partly checked is the starting state and is
        // handed back as such for a box nobody touched, as jaNein[1] shows at the end.
        EXPECT_EQ(f->Box("EingabeKinematik")->checkState(), Qt::PartiallyChecked);
        tippe(f->Edit("EingabePreis"), QStringLiteral("100"));
        // Leaving the price would copy it to the other two values for a new item. A search must
        // not do that, or the extra values would become criteria nobody typed.
        fokus(f->Edit("EingabeBaureihe"));
        EXPECT_EQ(f->Edit("EingabeKaufpreis")->text(), QString());
        EXPECT_EQ(f->Edit("EingabeSchaetzwert")->text(), QString());
        // Set before the Type is typed, so that the check two steps later proves that entering and
        // filling the list field does not reset the box.
        f->Box("EingabeKinematik")->setCheckState(Qt::Checked);
        // A new Type is not added to a list in the search form; a new colour is.
        tippeInListe(*f, "EingabeType", QStringLiteral("Zahnradlok"));
        EXPECT_EQ(f->Box("EingabeKinematik")->checkState(), Qt::Checked);
        tippeInListe(*f, "EingabeFarbe", QStringLiteral("Gelb"));
        fokus(f->Edit("EingabeBaureihe"));
        f->IstGross->setChecked(true);
        klicke(f->EingabeOk);
    });
    // Here vorlage is both input and output: after OK the typed criteria are in it. The options
    // page goes into the structure passed by pointer.
    const Eingabeergebnis r = ArtikelEingeben(dok, nullptr, Eingabemodus::Suchen, vorlage, adressen, listen, &optionen);
    EXPECT_EQ(gezeigt, 1);
    ASSERT_TRUE(r.bestaetigt);
    EXPECT_EQ(vorlage.Kategorienummer, 0);
    // In a search template empty number fields are stored as 0, an empty date as FehlendesDatum
    // and an unchosen condition as -1. The filter template in the next test uses other marks for
    // the same empty fields.
    EXPECT_EQ(vorlage.Stueck, 0);
    EXPECT_DOUBLE_EQ(vorlage.Katalogwert, 100.0);
    EXPECT_DOUBLE_EQ(vorlage.Kaufpreis, 0.0);
    EXPECT_DOUBLE_EQ(vorlage.Laenge, 0.0);
    EXPECT_EQ(vorlage.Kaufdatum, FehlendesDatum);
    EXPECT_EQ(vorlage.AnzahlHaftreifen, 0);
    EXPECT_EQ(vorlage.Modellzustand, -1);
    EXPECT_EQ(vorlage.Art, "Zahnradlok");
    EXPECT_EQ(vorlage.Notiz(), nullptr);
    // "Zahnradlok" was stored in the template as Art, yet the list of types did not grow. "Gelb"
    // was typed the same way and did reach the colour list.
    EXPECT_FALSE(listen.Liste(liArtenLoks).Vorhanden("Zahnradlok"));
    EXPECT_TRUE(listen.Liste(liFarben).Vorhanden("Gelb"));
    EXPECT_TRUE(optionen.istGross);
    EXPECT_TRUE(optionen.kategoriefrei);
    // The box for the kinematics was checked above and comes back at index 0.
    EXPECT_EQ(optionen.jaNein[0], Qt::Checked);
    EXPECT_EQ(optionen.jaNein[1], Qt::PartiallyChecked);
}

TEST_F(Eingabefenster, FiltervorlageSpeichertLeereFelderAlsKeinKriterium)
{
    TDaten vorlage;
    Suchoptionen optionen;
    Waehrend([&] {
        auto* f = qobject_cast<TFensterEingabeFenster*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Define filter"));
        EXPECT_EQ(f->PageControl1->tabText(3), QStringLiteral("Filter Options"));
        EXPECT_FALSE(f->Kategoriefrei->isVisibleTo(f));
        // "?" and "0" look like nothing entered, but both are criteria in a filter. They are typed
        // here so that the checks below can set them apart from fields that stayed empty.
        tippe(f->Edit("EingabeWartung"), QStringLiteral("?"));
        tippe(f->Edit("EingabeGewicht"), QStringLiteral("0"));
        klicke(f->EingabeOk);
    });
    ASSERT_TRUE(ArtikelEingeben(dok, nullptr, Eingabemodus::Filtern, vorlage, adressen, listen, &optionen).bestaetigt);
    // A filter marks an empty number with -1 and an empty date with FilterLeeresDatum. That leaves
    // 0 and FehlendesDatum free as real conditions: the typed weight "0" is stored as 0.0, while
    // the empty length becomes -1.0.
    EXPECT_EQ(vorlage.Stueck, -1);
    EXPECT_DOUBLE_EQ(vorlage.Katalogwert, -1.0);
    EXPECT_DOUBLE_EQ(vorlage.Kaufpreis, -1.0);
    EXPECT_DOUBLE_EQ(vorlage.Schaetzwert, -1.0);
    EXPECT_DOUBLE_EQ(vorlage.Laenge, -1.0);
    EXPECT_DOUBLE_EQ(vorlage.Breite, -1.0);
    EXPECT_DOUBLE_EQ(vorlage.Hoehe, -1.0);
    EXPECT_DOUBLE_EQ(vorlage.Gewicht, 0.0);  // 0 is a real criterion
    EXPECT_EQ(vorlage.Kaufdatum, FilterLeeresDatum);
    EXPECT_EQ(vorlage.Wartung, FehlendesDatum);  // "?" is a criterion
    EXPECT_EQ(vorlage.AnzahlHaftreifen, -1);
    EXPECT_EQ(vorlage.Auflage, -1);
    EXPECT_EQ(vorlage.Kategorienummer, 0);
}

TEST_F(Eingabefenster, KategoriewechselSpeichertDenTenderUnterDerGezeigtenKategorie)
{
    TDaten artikel;
    artikel.Kategorienummer = 2;  // pantograph switch on
    artikel.Tendertyp = "alt";
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 2);
    f.ArtikelLaden(artikel);
    Waehrend([&] {
        tippeInListe(f, "EingabeTendertyp", QStringLiteral("Schere"));
        tippe(f.Edit("EingabeNummer"), QStringLiteral("99"));
        tippe(f.EingabeFirma, QStringLiteral("zz"));
        f.Kategoriewahl->setCurrentIndex(0);
        // Setting the index from code does not send activated, which Qt reserves for a choice by
        // the user. The signal is sent by hand, so the window acts as if the first entry had been
        // picked. Index 0 stands for category 1.
        emit f.Kategoriewahl->activated(0);
    });
    f.Zeigen();
    // A change of category ends Zeigen without confirming anything. The caller reads
    // GewaehlteKategorie, sets the mode again with it and shows the same window once more.
    ASSERT_TRUE(f.KategorieGewechselt);
    EXPECT_FALSE(f.Bestaetigt);
    EXPECT_EQ(f.GewaehlteKategorie, 1);
    EXPECT_EQ(f.Eingabeartikel->Kategorienummer, 1);
    // The field keeps what was typed and goes, on OK, to the member the new
    // category shows; the member of the old one takes no copy of it.
    EXPECT_EQ(f.Eingabeartikel->Pantographentyp, "");
    // The stored tender is still "alt" although the field now shows "Schere" under the caption
    // "Tender:". The text moves into the member when the window is confirmed.
    EXPECT_EQ(f.Eingabeartikel->Tendertyp, "alt");
    EXPECT_EQ(f.Feld("EingabeTendertypText")->property("text").toString(), QStringLiteral("Tender:"));

    // Shown again without loading: the input stays, no defaults come back.
    f.ModusSetzen(Eingabemodus::Neu, f.GewaehlteKategorie);
    Waehrend([&] {
        // The flag of the previous round is cleared before the window appears again; otherwise the
        // caller could not tell a second change from the first.
        EXPECT_FALSE(f.KategorieGewechselt);
        EXPECT_EQ(text(f, "EingabeNummer"), QStringLiteral("99"));
        EXPECT_EQ(text(f, "EingabeFirma"), QStringLiteral("zz"));
        // Next counts as OK and sets Weiterer in addition, so both flags are expected afterwards.
        klicke(f.EingabeNaechster);
    });
    f.Zeigen();
    EXPECT_TRUE(f.Bestaetigt);
    EXPECT_TRUE(f.Weiterer);
    EXPECT_EQ(f.HoleArtikel()->Nummer, "99");
    EXPECT_EQ(f.HoleArtikel()->Firma, "zz");
    // Between typing and confirming, the category went from 2 to 1. The text typed as a collector
    // is therefore stored as a tender, in place of "alt", and the collector stays empty.
    EXPECT_EQ(f.HoleArtikel()->Tendertyp, "Schere");
    EXPECT_EQ(f.HoleArtikel()->Pantographentyp, "");
}

TEST_F(Eingabefenster, RelativeMengeUnterNullWarntUndBehaeltDieAlte)
{
    ScriptedDialogs boxen;
    TDaten artikel;
    artikel.Stueck = 5;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Aendern, 1);
    f.ArtikelLaden(artikel);
    Waehrend([&] {
        // The sign makes the input relative: 5 - 10 would be -5. The window warns once and puts
        // the old 5 back.
        tippe(f.Edit("EingabeStueck"), QStringLiteral("-10"));
        fokus(f.Edit("EingabeBaureihe"));
        EXPECT_EQ(text(f, "EingabeStueck"), QStringLiteral("5"));
        ASSERT_EQ(boxen.shown().size(), 1u);
        EXPECT_EQ(boxen.shown()[0].text, QStringLiteral("The number of pieces must be a positive value"));
        // The digital address shares the quantity's handlers; OK applies a
        // relative quantity typed just before.
        tippe(f.Edit("EingabeDigitaladresse"), QStringLiteral(" 12 "));
        // The base is the restored 5 and not the rejected result, so "+2" leads to 7.
        tippe(f.Edit("EingabeStueck"), QStringLiteral("+2"));
        // Enter is pressed while the quantity still has the focus. No other field was entered in
        // between, so OK itself has to see to it that "+2" is worked out.
        QTest::keyClick(f.Edit("EingabeStueck"), Qt::Key_Return);
    });
    f.Zeigen();
    EXPECT_EQ(f.HoleArtikel()->Stueck, 7);
    // The spaces around " 12 " are gone, and the address is not calculated although it shares
    // handlers with the quantity.
    EXPECT_EQ(f.HoleArtikel()->Digitaladresse, "12");
}

// A manufacturer key longer than three characters (an import brings them) is
// shown and stored back whole; typing takes three characters at most.
TEST_F(Eingabefenster, LangerHerstellerschluesselBleibtGanzNurTippenIstBegrenzt)
{
    // NeueAdresse hands out a reference into the list. Both members are filled before the list is
    // sorted, and the reference is not used afterwards.
    TAddress& lang = adressen.Liste(AdresslisteHersteller).NeueAdresse();
    lang.Kuerzel = "M\xe4rklin";
    lang.Anzeigename = "M\xe4rklin GmbH";
    adressen.Liste(AdresslisteHersteller).Sortieren();
    // The first round confirms without touching the key, the second enters and leaves it. Loading,
    // showing and storing must not shorten the key in either case.
    for (bool durchDasFeld : {false, true}) {
        TDaten artikel;
        artikel.Kategorienummer = 1;
        artikel.Firma = "M\xe4rklin";
        TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
        f.ModusSetzen(Eingabemodus::Aendern, 1);
        f.ArtikelLaden(artikel);
        Waehrend([&] {
            EXPECT_EQ(text(f, "EingabeFirma"), QString::fromUtf8("M\u00e4rklin"));
            EXPECT_EQ(text(f, "EingabeFirmaLang"), QString::fromUtf8("M\u00e4rklin GmbH"));
            if (durchDasFeld) {
                // Entering and leaving the key keeps it whole (in lower case).
                fokus(f.EingabeFirma);
                QTest::keyClick(f.EingabeFirma, Qt::Key_End);
                // The key is already longer than three characters, so the limit for typing lets no
                // further one in and the "x" has no effect. Had the limit been applied to the
                // existing text, the rest of the key would be lost at this point.
                QTest::keyClicks(f.EingabeFirma, QStringLiteral("x"));
                fokus(f.Edit("EingabeBaureihe"));
            }
            klicke(f.EingabeOk);
        });
        f.Zeigen();
        ASSERT_TRUE(f.Bestaetigt);
        // Leaving the key turns it into lower case; all of it stays.
        EXPECT_TRUE(equalsAsciiNoCase(f.HoleArtikel()->Firma, "M\xe4rklin")) << f.HoleArtikel()->Firma.view();
    }
    TDaten artikel;
    artikel.Kategorienummer = 1;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Aendern, 1);
    f.ArtikelLaden(artikel);
    Waehrend([&] {
        tippe(f.EingabeFirma, QStringLiteral("abcd"));
        // The fourth character is refused and "abc" remains. The focus is still in the key at this
        // moment, so the matching display name appears while typing and not first on leaving the
        // field.
        EXPECT_EQ(text(f, "EingabeFirma"), QStringLiteral("abc"));
        EXPECT_EQ(text(f, "EingabeFirmaLang"), QStringLiteral("Abc Modell"));
        klicke(f.EingabeOk);
    });
    f.Zeigen();
    EXPECT_EQ(f.HoleArtikel()->Firma, "abc");
}

TEST_F(Eingabefenster, UngueltigesDatumWirdZuFragezeichen)
{
    ScriptedDialogs boxen;
    TDaten artikel;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    f.ArtikelLaden(artikel);
    Waehrend([&] {
        // The date has the right form, but February has no 30th; the second input is no date at
        // all. Each is judged when its field is left, the first by the tippe for the second, the
        // second by the fokus that follows.
        tippe(f.Edit("EingabeDatum"), QStringLiteral("30.02.2005"));
        tippe(f.Edit("EingabeWartung"), QStringLiteral("abc"));
        fokus(f.Edit("EingabeBaureihe"));
        EXPECT_EQ(text(f, "EingabeDatum"), QStringLiteral("?"));
        EXPECT_EQ(text(f, "EingabeWartung"), QStringLiteral("?"));
        // The whole list is compared: the two invalid entries together led to one message.
        EXPECT_EQ(boxen.texts(),
                  QStringList{QStringLiteral("You've typed in an invalid date, so it will be changed to '?'.")});
        klicke(f.EingabeAbbruch);
    });
    f.Zeigen();
    EXPECT_FALSE(f.Bestaetigt);
}

namespace {
// A lookup the test finishes by hand.
class TestBildsuche : public TBildsuche {
public:
    using TBildsuche::TBildsuche;
    // Notes what was asked for and returns without sending a signal. The window therefore regards
    // the lookup as running until the test emits Fertig on the object, which lets the tests look
    // at the states in between.
    void Starten(const AnsiString& h, const AnsiString& n) override
    {
        hersteller = h;
        nummer = n;
        laufend.push_back(this);
    }
    AnsiString hersteller, nummer;
    // Holds the lookups in the order they were started, and finished ones stay in it. Its size is
    // thus the number started so far, and an index stays valid for a whole test. The pointers are
    // not owned: the factory gives the objects a Qt parent. Tests clear the list at their start,
    // so that no pointer from an earlier window remains.
    static inline std::vector<TestBildsuche*> laufend;
};
}

TEST_F(Eingabefenster, OnlineSuchenSperrenOkUndSchliessenBisZurLetzten)
{
    ScriptedDialogs boxen;
    TestBildsuche::laufend.clear();
    // The factory is shared by the whole program and not tied to this window. It is set back to
    // the default after Zeigen, so that later tests do not get the hand-driven lookup.
    SetzeBildsuchefabrik([](QObject* p) { return new TestBildsuche(p); });
    einstellungen.bildsucheNeu = true;
    einstellungen.verbindungNichtPruefen = true;
    TDaten artikel;
    artikel.NummerPraefix = " A";
    artikel.Nummer = "123";
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    f.ArtikelLaden(artikel);
    Waehrend([&] {
        // Entering the quantity starts an automatic lookup; its picture goes
        // into the first empty field.
        fokus(f.Edit("EingabeStueck"));
        ASSERT_EQ(TestBildsuche::laufend.size(), 1u);
        EXPECT_EQ(TestBildsuche::laufend[0]->hersteller, "Abc Modell");
        // Prefix and number are joined and the leading space goes: " A" and "123" are looked up as
        // "A123".
        EXPECT_EQ(TestBildsuche::laufend[0]->nummer, "A123");
        EXPECT_EQ(f.windowTitle(), QStringLiteral("New article - Lokomotiven - Online"));
        // Emitting Fertig plays the end of the lookup. The file name goes into the picture field,
        // and the title loses its "Online" part because nothing else is running.
        emit TestBildsuche::laufend[0]->Fertig(QStringLiteral("inet_Abc Modell_1.jpg"));
        EXPECT_EQ(text(f, "EingabeBild1"), QStringLiteral("inet_Abc Modell_1.jpg"));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("New article - Lokomotiven"));
        // Entering the quantity again starts nothing: picture 1 came from the service.
        fokus(f.Edit("EingabeBaureihe"));
        fokus(f.Edit("EingabeStueck"));
        EXPECT_EQ(TestBildsuche::laufend.size(), 1u);

        // Two lookups at once: OK, Next, Cancel and closing wait for both.
        klicke(static_cast<QToolButton*>(f.Feld("BildSuchen2")));
        klicke(static_cast<QToolButton*>(f.Feld("BildSuchen2")));
        // Three have been started in total: the finished automatic one and the two clicks.
        // LaufendeSuchen counts the unfinished ones and gives 2.
        ASSERT_EQ(TestBildsuche::laufend.size(), 3u);
        EXPECT_EQ(f.LaufendeSuchen(), 2);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("New article - Lokomotiven - Online"));
        EXPECT_FALSE(f.EingabeOk->isEnabled());
        EXPECT_FALSE(f.EingabeAbbruch->isEnabled());
        EXPECT_FALSE(f.EingabeNaechster->isEnabled());
        tippe(f.Edit("EingabeNummer"), QStringLiteral("1234"));  // KannichOk keeps Next off
        EXPECT_FALSE(f.EingabeNaechster->isEnabled());
        // Three ways past the disabled buttons are tried: closing the window, Escape, and the OK
        // handler called directly. A click on the disabled OK would not reach the handler, so the
        // direct call shows that the handler itself refuses while a lookup runs.
        f.close();
        QTest::keyClick(&f, Qt::Key_Escape);
        f.EingabeOkClick();
        EXPECT_TRUE(f.isVisible());
        emit TestBildsuche::laufend[1]->Status(QStringLiteral("ERR <b>busy</b>"));
        // The first of the two is done and its picture is taken over at once, but the buttons stay
        // off until the second has finished as well. The window thus has to count lookups; a
        // simple flag would release it here.
        emit TestBildsuche::laufend[1]->Fertig(QStringLiteral("inet_Abc Modell_2.jpg"));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("New article - Lokomotiven - Online"));
        EXPECT_FALSE(f.EingabeOk->isEnabled());
        EXPECT_EQ(text(f, "EingabeBild2"), QStringLiteral("inet_Abc Modell_2.jpg"));
        // NichtGefunden shows the hint but does not end the lookup. The buttons come back with the
        // Fertig that follows.
        emit TestBildsuche::laufend[2]->NichtGefunden();
        EXPECT_TRUE(f.TxtNoPicFound->isVisible());
        emit TestBildsuche::laufend[2]->Fertig(QString());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("New article - Lokomotiven"));
        EXPECT_TRUE(f.EingabeOk->isEnabled());
        EXPECT_TRUE(f.EingabeNaechster->isEnabled());
        // The empty name from the last lookup overwrote nothing; the picture of the first one is
        // still there.
        EXPECT_EQ(text(f, "EingabeBild2"), QStringLiteral("inet_Abc Modell_2.jpg"));
        klicke(f.EingabeOk);
    });
    f.Zeigen();
    SetzeBildsuchefabrik({});
    EXPECT_TRUE(f.Bestaetigt);
    EXPECT_EQ(boxen.texts(), QStringList{QStringLiteral("ERR <b>busy</b>")});
    EXPECT_EQ(f.HoleArtikel()->Bild1, "inet_Abc Modell_1.jpg");
}

TEST_F(Eingabefenster, StatusAusDemNetzIstReinerText)
{
    TestBildsuche::laufend.clear();
    SetzeBildsuchefabrik([](QObject* p) { return new TestBildsuche(p); });
    TDaten artikel;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    f.ArtikelLaden(artikel);
    QString gezeigt;
    // Starts with a value other than the expected one, so a box that never appears is noticed too.
    // With AutoText a QMessageBox would turn the tags in the message into a link instead of
    // showing them as they are.
    Qt::TextFormat format = Qt::AutoText;
    Waehrend([&] {
        klicke(static_cast<QToolButton*>(f.Feld("BildSuchen1")));
        ASSERT_EQ(TestBildsuche::laufend.size(), 1u);
        // The box runs modally inside the emit below, so the function that reads and closes it has
        // to be waiting beforehand.
        Waehrend([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            gezeigt = box->text();
            format = box->textFormat();
            box->accept();
        });
        emit TestBildsuche::laufend[0]->Status(QStringLiteral("ERR <a href=\"x\">klick</a>"));
        emit TestBildsuche::laufend[0]->Status(QStringLiteral("OK"));  // no box
        // Without this end signal Cancel would still be disabled, the next click would do nothing
        // and the window would stay open.
        emit TestBildsuche::laufend[0]->Fertig(QString());
        klicke(f.EingabeAbbruch);
    });
    f.Zeigen();
    SetzeBildsuchefabrik({});
    EXPECT_EQ(gezeigt, QStringLiteral("ERR <a href=\"x\">klick</a>"));
    EXPECT_EQ(format, Qt::PlainText);
}

TEST_F(Eingabefenster, OnlineBibliothekMeldetSichZurueck)
{
    // The online library's own lookup, without a service address: it ends
    // at once without a picture, and the window is free again.
    SetzeBildsuchefabrik({});
    TDaten artikel;
    artikel.Bild1 = "alt.jpg";
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    f.ArtikelLaden(artikel);
    Waehrend([&] {
        klicke(static_cast<QToolButton*>(f.Feld("BildSuchen1")));
        // Even though there is nothing to fetch, the lookup is still counted directly after the
        // click. Its end arrives through the event loop, which qWaitFor keeps running for at most
        // ten seconds.
        EXPECT_EQ(f.LaufendeSuchen(), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.LaufendeSuchen() == 0; }, 10000));
        EXPECT_TRUE(f.EingabeOk->isEnabled());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("New article - Lokomotiven"));
        // The field held a name before the lookup. Ending without a picture must not clear it.
        EXPECT_EQ(text(f, "EingabeBild1"), QStringLiteral("alt.jpg"));
        klicke(f.EingabeAbbruch);
    });
    f.Zeigen();
}

// Notes are written in the item sheet, which shows the values typed so far.
// The sheet's OK takes the notes into the working copy, its Cancel does not;
// they reach the item only with the entry window's OK.
TEST_F(Eingabefenster, NotizenImArtikelblattNurMitOkUndNurMitDemFenster)
{
    // Pictures shown with the sheet, in picture windows of the main window's pair.
    QTemporaryDir dir;
    // This setting belongs to the whole program, so the old value is kept and put back at the end
    // of the test.
    const auto alteBildanzeige = Programmeinstellungen.Bildanzeigemodus;
    // The folder is given with a closing slash, which QTemporaryDir does not supply.
    dok.Bilderverzeichnis = dir.path() + QLatin1Char('/');
    Programmeinstellungen.Bildanzeigemodus = Einstellungswerte::Bildanzeige::Automatisch;
    for (const char* name : {"eins.bmp", "zwei.bmp"}) {
        QImage b(40, 30, QImage::Format_RGB32);
        b.fill(Qt::green);
        ASSERT_TRUE(b.save(dir.filePath(QLatin1String(name))));
    }
    // The picture windows have to exist before a sheet is opened, since the sheet shows its
    // pictures in this pair. They are released after the last round.
    BildfensterpaarErzeugen(nullptr);
    for (const bool fensterOk : {true, false}) {
        SCOPED_TRACE(fensterOk ? "entry window OK" : "entry window cancelled");
        TDaten artikel;
        artikel.Kategorienummer = 1;
        artikel.Kurztext = "Alt";
        artikel.Bild2 = "zwei.bmp";
        // The item keeps its notes with "\r\n" line ends, the text box uses "\n". The checks below
        // use one or the other form, depending on which side they look at.
        artikel.NotizAnlegen()->Text = "vorher\r\nzweite";
        Waehrend([&] {
            auto* f = qobject_cast<TFensterEingabeFenster*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            tippe(f->Edit("EingabeBeschreibung"), QStringLiteral("Neu getippt"));
            // Set directly rather than typed. The sheet still has to receive it, which shows that
            // the controls are read when the notes button is pressed.
            f->Edit("EingabeBild1")->setText(QStringLiteral("eins.bmp"));
            // Fetches the open sheet. A lambda that returns a value cannot use ASSERT_NE, as that
            // macro returns without one, so it merely records the failure and each caller asserts
            // the pointer again before using it.
            auto blatt = [] {
                auto* s = qobject_cast<TAnsicht*>(QApplication::activeModalWidget());
                EXPECT_NE(s, nullptr);
                return s;
            };
            // The sheet cancelled: the notes stay as they were.
            Waehrend([&] {
                TAnsicht* s = blatt();
                ASSERT_NE(s, nullptr);
                EXPECT_FALSE(s->NurAnsicht);
                EXPECT_EQ(s->windowTitle(), QStringLiteral("Neu getippt"));  // the working copy, not the item
                EXPECT_EQ(s->Bildpfad1, AnsiString("eins.bmp"));
                EXPECT_EQ(s->Bildpfad2, AnsiString("zwei.bmp"));
                // The pictures come once the sheet is on the screen.
                EXPECT_TRUE(QTest::qWaitFor([] { return Bildfenster1->isVisible() && Bildfenster2->isVisible(); }));
                EXPECT_EQ(s->Kategorienummer, 1);
                EXPECT_TRUE(s->Abbruch->isVisible());
                EXPECT_FALSE(s->Next->isVisible());
                EXPECT_FALSE(s->ButtonDruckenMitBild->isVisible());
                EXPECT_EQ(s->AnsichtText->toPlainText(), QStringLiteral("vorher\nzweite"));
                s->AnsichtText->setFocus();
                // The typed word makes the box differ from the stored notes. Otherwise Cancel
                // would have nothing to discard, and the check after it would prove nothing.
                QTest::keyClicks(s->AnsichtText, QStringLiteral("weg"));
                klicke(s->Abbruch);
            });
            // The click opens the sheet modally and returns once the function above has closed it.
            // The lines that follow therefore see the state after the sheet.
            klicke(f->EingabeTextButton);
            EXPECT_FALSE(Bildfenster1->isVisible());  // the sheet's pictures went with it
            EXPECT_FALSE(Bildfenster2->isVisible());
            EXPECT_EQ(f->Eingabeartikel->Notiz()->Text, "vorher\r\nzweite");
            // Typed into the sheet's notes box: Enter and Tab are text there.
            Waehrend([&] {
                TAnsicht* s = blatt();
                ASSERT_NE(s, nullptr);
                ASSERT_FALSE(s->AnsichtText->isReadOnly());
                s->AnsichtText->setFocus();
                // The cursor has to go to the end first; the new line would otherwise land in
                // front of or inside the existing notes.
                s->AnsichtText->moveCursor(QTextCursor::End);
                QTest::keyClick(s->AnsichtText, Qt::Key_Return);
                QTest::keyClicks(s->AnsichtText, QStringLiteral("dritte"));
                QTest::keyClick(s->AnsichtText, Qt::Key_Tab);
                // a letter beyond ASCII, as a keyboard sends it
                QKeyEvent ae(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("\u00e4"));
                QApplication::sendEvent(s->AnsichtText, &ae);
                QTest::keyClicks(s->AnsichtText, QStringLiteral("x"));
                EXPECT_TRUE(s->isVisible());
                klicke(s->Ok);
            });
            klicke(f->EingabeTextButton);
            // On the way back each "\n" becomes "\r\n" and the umlaut a single byte. The result is
            // the two old lines, then "dritte", a tab, the umlaut and "x". It is in the working
            // copy, although the entry window has not been confirmed yet.
            EXPECT_EQ(f->Eingabeartikel->Notiz()->Text, AnsiString("vorher\r\nzweite\r\ndritte\t\xe4x"));
            klicke(fensterOk ? f->EingabeOk : f->EingabeAbbruch);
        });
        // The call blocks while the function above operates both windows. After it returns,
        // artikel shows what the entry window passed on: notes and short text together after OK,
        // neither of them after Cancel.
        const Eingabeergebnis r = ArtikelEingeben(dok, nullptr, Eingabemodus::Aendern, artikel, adressen, listen);
        EXPECT_EQ(r.bestaetigt, fensterOk);
        ASSERT_NE(artikel.Notiz(), nullptr);
        EXPECT_EQ(artikel.Notiz()->Text,
                  fensterOk ? AnsiString("vorher\r\nzweite\r\ndritte\t\xe4x") : AnsiString("vorher\r\nzweite"));
        EXPECT_EQ(artikel.Kurztext, fensterOk ? AnsiString("Neu getippt") : AnsiString("Alt"));
    }
    BildfensterpaarFreigeben();
    Programmeinstellungen.Bildanzeigemodus = alteBildanzeige;
}

// The notes sheet opens where it was left and remembers, by its frame, where
// the user leaves it, whether its notes are taken or cancelled.
TEST_F(Eingabefenster, NotizblattOeffnetAmGemerktenOrtUndMerktSichDenNeuen)
{
    TFensterpositionen& p = Programmeinstellungen.Fensterpositionen;
    // A full copy of the program-wide positions, written back at the end, so the places used here
    // do not reach other tests.
    const TFensterpositionen vorher = p;
    p.WdLinksAnzeige = 20;
    p.WdObenAnzeige = 10;
    TDaten artikel;
    artikel.Kategorienummer = 1;
    artikel.Kurztext = "Lok";
    QList<QRect> gesehen;
    Waehrend([&] {
        auto* f = qobject_cast<TFensterEingabeFenster*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        // Two openings from the same entry window, one left with OK and one with Cancel. Each has
        // to store the position.
        for (const bool ok : {true, false}) {
            Waehrend([&] {
                auto* s = qobject_cast<TAnsicht*>(QApplication::activeModalWidget());
                ASSERT_NE(s, nullptr);
                EXPECT_FALSE(s->BildschirmAngepasst);  // fits the test screen: placed, not spread
                // The frame with its title bar is recorded and not the inner area, since the
                // remembered position refers to the frame.
                gesehen << RahmenVon(s);
                s->move(s->pos() + QPoint(10, 8));  // the user moves it
                klicke(ok ? s->Ok : s->Abbruch);
            });
            klicke(f->EingabeTextButton);
        }
        klicke(f->EingabeAbbruch);
    });
    ArtikelEingeben(dok, nullptr, Eingabemodus::Aendern, artikel, adressen, listen);
    ASSERT_EQ(gesehen.size(), 2);
    // The path can be followed in numbers: the sheet opens at (20, 10) and is moved by (10, 8).
    // The second opening finds it at (30, 18), and another move leaves (40, 26) in the settings.
    EXPECT_EQ(gesehen[0].topLeft(), QPoint(20, 10));
    EXPECT_EQ(gesehen[1].topLeft(), QPoint(30, 18));
    EXPECT_EQ(QPoint(p.WdLinksAnzeige, p.WdObenAnzeige), QPoint(40, 26));
    p = vorher;
}

TEST_F(Eingabefenster, BildAusDemBilderordnerMitBlossemNamen)
{
    QTemporaryDir dir;
    dok.Bilderverzeichnis = dir.path() + QLatin1Char('/');
    TDaten artikel;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    f.ArtikelLaden(artikel);
    // With DateiBenannt at 1 a picture chosen from the picture folder is stored by its bare name,
    // with 0 by its full path. The order matters for the end of the test, which expects the full
    // path from the second round.
    for (int benannt : {1, 0}) {
        dok.DateiBenannt = std::uint8_t(benannt);
        // Created anew in each round, so that the one request counted below belongs to this click.
        ScriptedDialogs boxen;
        FileDialogResult r;
        r.accepted = true;
        r.fileName = dir.filePath(QStringLiteral("lok.jpg"));
        // The answer is placed before the click, because the dialog is asked for and answered
        // while the click is being handled.
        boxen.file(r);
        // Gives the field some content, to see that the dialog starts with the name already
        // entered and with the picture folder.
        f.Edit("EingabeBild1")->setText(QStringLiteral("x"));
        klicke(static_cast<QToolButton*>(f.Feld("BildOeffnen1")));
        ASSERT_EQ(boxen.fileRequests().size(), 1u);
        EXPECT_EQ(boxen.fileRequests()[0].fileName, QStringLiteral("x"));
        EXPECT_EQ(boxen.fileRequests()[0].folder, dok.Bilderverzeichnis);
        EXPECT_EQ(f.Edit("EingabeBild1")->text(),
                  benannt ? QStringLiteral("lok.jpg") : QDir::toNativeSeparators(r.fileName));
    }
    // A cancelled dialog changes nothing.
    ScriptedDialogs boxen;
    boxen.fileCancelled();
    klicke(static_cast<QToolButton*>(f.Feld("BildOeffnen1")));
    EXPECT_EQ(f.Edit("EingabeBild1")->text(), QDir::toNativeSeparators(dir.filePath(QStringLiteral("lok.jpg"))));
}

// The picture dialog offers, in English, every format the program reads and
// all files; each suffix it offers is one the program can show.
TEST_F(Eingabefenster, BilddialogBietetJedesLesbareFormatUndAlleDateien)
{
    QTemporaryDir dir;
    dok.Bilderverzeichnis = dir.path() + QLatin1Char('/');
    NViewLibSetzen(QtBildleserBibliothek());  // as the start-up binds it without an outside library
    TDaten artikel;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    f.ArtikelLaden(artikel);
    ScriptedDialogs boxen;
    boxen.fileCancelled();
    klicke(static_cast<QToolButton*>(f.Feld("BildOeffnen2")));
    ASSERT_EQ(boxen.fileRequests().size(), 1u);
    const QString filter = boxen.fileRequests()[0].filter;
    // Qt separates the entries of a file filter with two semicolons. There must be at least three:
    // the collected one, some single format, and the one for all files.
    const QStringList teile = filter.split(QStringLiteral(";;"));
    ASSERT_GE(teile.size(), 3) << filter.toStdString();
    EXPECT_TRUE(teile.first().startsWith(QStringLiteral("All pictures ("))) << filter.toStdString();
    EXPECT_EQ(teile.last(), QStringLiteral("All files (*)"));
    EXPECT_FALSE(filter.contains(QStringLiteral("Alle")));
    for (const char* format : {"BMP (*.bmp)", "GIF (*.gif)", "JPEG (*.jpeg *.jpg)", "PCX (*.pcx)", "PNG (*.png)",
                               "TIFF (*.tif *.tiff)", "WEBP (*.webp)"})
        EXPECT_TRUE(teile.contains(QString::fromLatin1(format))) << format << " in " << filter.toStdString();

    const QString alle = teile.first();
    // Takes the patterns out of the brackets of the first entry. From "All pictures (*.bmp *.gif)"
    // the text after the bracket is "*.bmp *.gif)"; chopped removes the closing bracket, and the
    // split gives "*.bmp" and "*.gif".
    const QStringList muster =
        alle.mid(alle.indexOf(QLatin1Char('(')) + 1).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_TRUE(QDir::match(muster, QStringLiteral("Lok.png")));
    int gezeigt = 0;
    for (const QString& m : muster) {
        // "*.png" without its star gives "bild.png". QImageWriter picks the format from that
        // ending, so each pattern is tested with a file of its own kind.
        const QString name = QStringLiteral("bild") + m.mid(1);
        QImage probe(3, 2, QImage::Format_RGB32);
        probe.fill(qRgb(200, 40, 40));
        QImageWriter schreiber(dir.filePath(name));
        if (!schreiber.write(probe))
            continue;  // a format Qt reads but does not write
        QImage b;
        EXPECT_NO_THROW(BildLaden(b, name, dok.Bilderverzeichnis)) << name.toStdString();
        EXPECT_FALSE(b.isNull()) << name.toStdString();  // an icon format may store another size
        ++gezeigt;
    }
    // Formats without a writer are skipped above, so this lower limit makes sure that the loop
    // really read a fair number of pictures.
    EXPECT_GE(gezeigt, 6);
    NViewLibFreigeben();
}

TEST_F(Eingabefenster, LayoutFolgtDenSchalternDerKategorie)
{
    // The switches are read when the window lays out its fields, so they are changed before it is
    // built. With prefix and suffix off, the number field between them is wider.
    dok.Kategorien[0]->Feldschalter[fsNummerPraefix] = 0;
    dok.Kategorien[0]->Feldschalter[fsNummerSuffix] = 0;
    TDaten artikel;
    artikel.Lieferbarkeit = 1;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Aendern, 1);
    f.ArtikelLaden(artikel);
    EXPECT_EQ(f.Edit("EingabeNummer")->width(), 121 + 32);
    // This window is not shown in the test, so isVisible would be false for every control.
    // isVisibleTo tells whether the field would appear if the window were shown.
    EXPECT_FALSE(f.Feld("EingabeLieferbarBis")->isVisibleTo(&f));
    f.Box("EingabeLieferbar")->setChecked(false);
    EXPECT_TRUE(f.Feld("EingabeLieferbarBis")->isVisibleTo(&f));
    EXPECT_TRUE(f.Feld("EingabeLieferbarBisText")->isVisibleTo(&f));
    // The field for the end of availability follows the box at once in both directions, without
    // loading the item again.
    f.Box("EingabeLieferbar")->setChecked(true);
    EXPECT_FALSE(f.Feld("EingabeLieferbarBis")->isVisibleTo(&f));
    dok.Mittelleiterunterstuetzung = 0;
    // Loading the item again makes the window read the document's setting anew; the same window
    // then hides the field.
    f.ArtikelLaden(artikel);
    EXPECT_FALSE(f.Feld("EingabeMittelschleifer")->isVisibleTo(&f));
}

// Every switch on: on each page no two controls overlap, and each extra
// field sits in the extra-field box beside its caption; the window is as
// tall as the fields shown need.
TEST_F(Eingabefenster, KeineSteuerelementeUeberlappen)
{
    for (auto& k : dok.Kategorien) {
        k->Feldschalter.fill(1);
        // The captions of the extra fields come from the category. Index 0 to 10 gives "Zusatz 1"
        // to "Zusatz 11", matching the numbers in the control names used further down.
        for (int i = 0; i < 11; ++i)
            k->Zusatznamen[std::size_t(i)] = FormatAnsi("Zusatz %d", {i + 1});
    }
    TDaten artikel;
    artikel.Kategorienummer = 1;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Aendern, 1);
    f.ArtikelLaden(artikel);
    // Shown without being modal. No input is played here, so the test can measure directly after
    // processing the events.
    f.show();
    for (int seite = 0; seite < 3; ++seite) {
        f.PageControl1->setCurrentIndex(seite);
        QApplication::processEvents();
        QWidget* page = f.PageControl1->widget(seite);
        std::vector<QWidget*> teile;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            const bool teil = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w);
            // the edit inside a combo box is part of it
            if (teil && w->isVisible() && !qobject_cast<QComboBox*>(w->parentWidget()))
                teile.push_back(w);
        }
        // Guards the comparison below: with too few controls found it would pass without having
        // compared much.
        ASSERT_GT(teile.size(), 20u) << seite;
        for (std::size_t i = 0; i < teile.size(); ++i)
            for (std::size_t j = i + 1; j < teile.size(); ++j) {
                // The controls can sit in different containers, for example in the extra-field
                // box, so their positions are brought into the coordinates of the window before
                // they are compared.
                const QRect a(teile[i]->mapTo(&f, QPoint(0, 0)), teile[i]->size());
                const QRect b(teile[j]->mapTo(&f, QPoint(0, 0)), teile[j]->size());
                // A control always overlaps the one that contains it. Such pairs are no layout
                // conflict and are left out.
                if (teile[i]->isAncestorOf(teile[j]) || teile[j]->isAncestorOf(teile[i]))
                    continue;
                EXPECT_FALSE(a.intersects(b)) << "page " << seite << ": " << teile[i]->objectName().toStdString()
                                              << " and " << teile[j]->objectName().toStdString();
            }
    }
    for (int i = 1; i <= 11; ++i) {
        QWidget* feld = f.Feld(QByteArray("EingabeZusatz" + QByteArray::number(i)).constData());
        QWidget* text = f.Feld(QByteArray("EingabeZusatz" + QByteArray::number(i) + "Text").constData());
        ASSERT_TRUE(feld && text) << i;
        EXPECT_TRUE(f.EingabeZusatzBox->isAncestorOf(feld)) << i;
        // Compares the vertical middles in steps of four pixels, as field and caption differ in
        // height. Middles at 100 and 103 both give 25 and count as one line.
        EXPECT_EQ(feld->mapTo(&f, QPoint(0, feld->height() / 2)).y() / 4,
                  text->mapTo(&f, QPoint(0, text->height() / 2)).y() / 4)
            << i;
    }
    // With one extra field the window opens no taller than its fields need.
    for (int i = 1; i < 11; ++i)
        dok.Kategorien[0]->Feldschalter[std::size_t(fsZusatz1 + i)] = 0;
    // A second window is built after ten of the eleven extra fields of the first category were
    // switched off. Its height must equal what its layout asks for, with no room kept for the
    // hidden fields.
    TFensterEingabeFenster g(dok, nullptr, adressen, listen, einstellungen);
    g.ModusSetzen(Eingabemodus::Aendern, 1);
    g.ArtikelLaden(artikel);
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.height(), g.sizeHint().height());
}

// In every mode each column of a page lines up: the labels shown start at
// one left edge, and the first control shown in each row at another (a
// narrow field, with or without the up-down beside it, sits at the left of
// its cell).
TEST_F(Eingabefenster, SpaltenStehenBuendig)
{
    for (auto& k : dok.Kategorien)
        k->Feldschalter.fill(1);
    const struct {
        const char* name;
        Eingabemodus modus;
    } faelle[] = {
        {"search", Eingabemodus::Suchen}, {"filter", Eingabemodus::Filtern}, {"change", Eingabemodus::Aendern}};
    for (const auto& fall : faelle) {
        TDaten artikel;
        // Search and filter belong to no category and use 0; change needs a real one.
        artikel.Kategorienummer = fall.modus == Eingabemodus::Aendern ? 1 : 0;
        TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
        f.ModusSetzen(fall.modus, artikel.Kategorienummer);
        f.ArtikelLaden(artikel);
        f.show();
        // The field table numbers the pages from 1 and the tab control from 0, hence the
        // subtraction where the page is set.
        for (int seite = 1; seite <= 3; ++seite) {
            f.PageControl1->setCurrentIndex(seite - 1);
            QApplication::processEvents();
            QWidget* page = f.PageControl1->widget(seite - 1);
            // Edges are measured relative to the page, so a field inside a box can be compared
            // with one placed directly on the page.
            auto links = [page](QWidget* w) { return w->mapTo(page, QPoint(0, 0)).x(); };
            // Per column: the left edge of each label and of each row's first control.
            std::map<int, std::map<int, std::pair<int, std::string>>> ersteInZeile;
            std::map<int, std::vector<std::pair<int, std::string>>> beschriftungen;
            for (const Eingabefeld& e : Eingabefelder()) {
                // Fields of the extra group and the condition group are arranged in boxes of their
                // own and do not follow the page's columns.
                if (e.seite != seite || e.spalte == SpalteZusatzgruppe || e.steuer == Steuerart::Zustandsgruppe)
                    continue;
                QWidget* w = f.Feld(e.name);
                if (!w || !w->isVisible())
                    continue;
                auto& erste = ersteInZeile[e.spalte];
                // Several fields can share a row. The leftmost visible one is kept, whatever their
                // order in the table: with edges 200 and 120 in one row, 120 remains.
                if (!erste.count(e.zeile) || links(w) < erste[e.zeile].first)
                    erste[e.zeile] = {links(w), e.name};
                // Not every field has a caption of its own. The null check keeps Feld from being
                // called without a name.
                if (QWidget* l = e.beschriftung ? f.Feld(e.beschriftung) : nullptr; l && l->isVisible())
                    beschriftungen[e.spalte].push_back({links(l), e.beschriftung});
            }
            for (const auto& [spalte, zeilen] : ersteInZeile) {
                // The topmost row serves as the reference, and every row of the column has to
                // start at exactly the same pixel.
                const auto& [x0, name0] = zeilen.begin()->second;
                for (const auto& [zeile, feld] : zeilen)
                    EXPECT_EQ(feld.first, x0)
                        << fall.name << " page " << seite << ": " << feld.second << " against " << name0;
            }
            for (const auto& [spalte, labels] : beschriftungen)
                for (const auto& l : labels)
                    EXPECT_EQ(l.first, labels.front().first)
                        << fall.name << " page " << seite << ": " << l.second << " against " << labels.front().second;
        }
    }
}

TEST_F(Eingabefenster, TabVerlaesstDieSeiteUndSpeichertSie)
{
    TDaten artikel;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Aendern, 1);
    f.ArtikelLaden(artikel);
    Waehrend([&] {
        tippe(f.Edit("EingabeBaureihe"), QStringLiteral("V 200"));
        fokus(f.NextTab);  // where tabbing out of the page lands
        QApplication::processEvents();
        EXPECT_EQ(f.PageControl1->currentWidget(), f.TabWeitereDaten);
        // Turning the page already stores the fields of the page left. The value is in the working
        // copy before OK, even though this window is cancelled later.
        EXPECT_EQ(f.Eingabeartikel->Baureihe, "V 200");
        EXPECT_TRUE(f.TabWeitereDaten->isAncestorOf(QApplication::focusWidget()));
        // Changing the page while the focus is in it shows that page alone,
        // also when the focus passes NextTab while the old page hides.
        f.PageControl1->setCurrentWidget(f.TabErsatzteile);
        // The focus was inside the page that disappears. Qt then passes it on, possibly to
        // NextTab, and an unguarded reaction there would turn one page too far.
        QApplication::processEvents();
        EXPECT_TRUE(f.TabErsatzteile->isVisible());
        EXPECT_FALSE(f.TabDaten->isVisible());
        EXPECT_FALSE(f.TabWeitereDaten->isVisible());
        // The page's first control has the focus; being an edit with a list,
        // the overlay combo covers it.
        EXPECT_EQ(f.Comboziel, f.Edit("EingabeIB"));
        EXPECT_TRUE(f.Combo->isVisible());
        EXPECT_FALSE(f.Edit("EingabeIB")->isVisible());
        EXPECT_EQ(f.Combo->geometry(), f.Edit("EingabeIB")->geometry());
        EXPECT_EQ(QApplication::focusWidget(), f.Combo);
        klicke(f.EingabeAbbruch);
    });
    f.Zeigen();
}

TEST_F(Eingabefenster, HilfeNachFeldUndModus)
{
    std::vector<int> kontexte;
    // The function holds a reference to the local vector, so it is removed again before the test
    // ends.
    Hilfeaufruf = [&](int k) { kontexte.push_back(k); };
    TDaten artikel;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    // A search has no category, so the second argument is left to its default.
    f.ModusSetzen(Eingabemodus::Suchen);
    artikel.Kategorienummer = 0;
    f.ArtikelLaden(artikel);
    Waehrend([&] {
        fokus(f.Edit("EingabePreis"));
        QTest::keyClick(f.Edit("EingabePreis"), Qt::Key_F1);
        fokus(f.Feld("EingabeNummerSuffix"));
        QTest::keyClick(f.Feld("EingabeNummerSuffix"), Qt::Key_F1);
        klicke(f.EingabeHilfe);
        klicke(f.EingabeAbbruch);
    });
    f.Zeigen();
    Hilfeaufruf = nullptr;
    // The order matches the three actions: F1 in the price, F1 in the number suffix, then the help
    // button. The first two depend on the field, the last one on the mode.
    EXPECT_EQ(kontexte, (std::vector<int>{1119, 1107, 1003}));
}

TEST_F(Eingabefenster, JedeBeschriftungHatIhrenEnglischenText)
{
    const std::optional<IniFile> ini = IniFile::load(SourceDir() + QStringLiteral("/resources/english.lng"));
    ASSERT_TRUE(ini.has_value());
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    // The comparison is with an empty list, so a failure prints the texts that lack an entry.
    // NextTab is excepted; it serves the focus and is not a caption.
    EXPECT_EQ(FehlendeUebersetzungen(&f, *ini, {QStringLiteral("NextTab")}), QStringList());
    TAddressformular a;
    EXPECT_EQ(FehlendeUebersetzungen(&a, *ini), QStringList());
    THilfsDBformular h;
    EXPECT_EQ(FehlendeUebersetzungen(&h, *ini), QStringList());
    // Imperial lengths read "lines" after the translation too; weight is g.
    einstellungen.laengenAmerika = true;
    TFensterEingabeFenster zoll(dok, nullptr, adressen, listen, einstellungen);
    for (const char* n : {"EingabeLaengeAngabe", "EingabeBreiteAngabe", "EingabeHoeheAngabe"})
        EXPECT_EQ(zoll.Feld(n)->property("text").toString(), QStringLiteral("lines")) << n;
    EXPECT_EQ(zoll.Feld("Gewichtangabe")->property("text").toString(), QStringLiteral("g"));
    // This window was built before the switch to imperial lengths and still says "mm". The unit is
    // therefore fixed when a window is created.
    EXPECT_EQ(f.Feld("EingabeLaengeAngabe")->property("text").toString(), QStringLiteral("mm"));
    // Translated when created: the design's German texts are gone.
    EXPECT_EQ(f.Feld("EingabeBaureiheText")->property("text").toString(), QStringLiteral("Class:"));
    EXPECT_EQ(h.ButtonAbbrechen->text(), QStringLiteral("Cancel"));
}

namespace {
// Every switch on, so that every field of the table is shown.
void AlleSchalterAn(Dokument& dok)
{
    for (auto& k : dok.Kategorien)
        k->Feldschalter.fill(1);
}
}

// The overlay list box hands what was typed to its field on every way the
// page or the focus can change, and adds the unknown value to its list.
TEST_F(Eingabefenster, ListenfeldGibtSeinenTextBeiJedemWechselAb)
{
    enum class Weg { TabKlick, StrgTab, StrgUmschaltTab, Ok, Weiter, Escape, Schliessen };
    struct Fall {
        Weg weg;
        const char* name;
        bool bestaetigt;
    };
    const Fall faelle[] = {
        {Weg::TabKlick, "click on a tab", true},        {Weg::StrgTab, "Ctrl+Tab", true},
        {Weg::StrgUmschaltTab, "Ctrl+Shift+Tab", true}, {Weg::Ok, "Enter (OK)", true},
        {Weg::Weiter, "Further article", true},         {Weg::Escape, "Escape (Cancel)", false},
        {Weg::Schliessen, "window closed", false},
    };
    AlleSchalterAn(dok);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each way out gets lists of its own. With shared ones "Purpur" would already be known
        // from the first round, and the later rounds could not show that they add it.
        THilfsDBLists eigeneListen;
        StandardWertelisten(eigeneListen);
        TDaten artikel;
        artikel.Kategorienummer = 1;
        artikel.Farbgebung = "Blau";
        TFensterEingabeFenster f(dok, nullptr, adressen, eigeneListen, einstellungen);
        f.ModusSetzen(Eingabemodus::Aendern, 1);
        f.ArtikelLaden(artikel);
        // The edit is remembered because Combo covers it while the colour is typed, and its state
        // is examined after the window has closed.
        QLineEdit* farbe = f.Edit("EingabeFarbe");
        Waehrend([&] {
            tippeInListe(f, "EingabeFarbe", QStringLiteral("Purpur"));
            QApplication::processEvents();
            switch (fall.weg) {
            case Weg::TabKlick: {
                QTabBar* leiste = f.PageControl1->tabBar();
                // Clicks the middle of the second tab. The tab bar need not take the focus for
                // this, so the list field has to give up its text because the page changes.
                QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(1).center());
                break;
            }
            case Weg::StrgTab: QTest::keyClick(f.Combo, Qt::Key_Tab, Qt::ControlModifier); break;
            case Weg::StrgUmschaltTab:
                // Qt reports Tab with Shift held as a key of its own, Backtab.
                QTest::keyClick(f.Combo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case Weg::Ok: QTest::keyClick(f.Combo, Qt::Key_Return); break;
            case Weg::Weiter: klicke(f.EingabeNaechster); break;
            case Weg::Escape: QTest::keyClick(f.Combo, Qt::Key_Escape); break;
            case Weg::Schliessen: f.close(); break;
            }
            QApplication::processEvents();
            // The first three ways turn the page and leave the window open, so it is confirmed
            // here. The other four have closed it, and a click would come too late.
            if (f.isVisible()) {
                // The page changed: the page left is in the copy, its field back in place.
                EXPECT_NE(f.PageControl1->currentWidget(), f.TabDaten);
                EXPECT_EQ(f.Eingabeartikel->Farbgebung, "Purpur");
                EXPECT_FALSE(farbe->isHidden());
                klicke(f.EingabeOk);
            }
        });
        f.Zeigen();
        EXPECT_EQ(f.Bestaetigt, fall.bestaetigt);
        EXPECT_FALSE(f.Combo->isVisible());
        EXPECT_FALSE(farbe->isHidden());
        // Also after Escape and after closing the window, the edit has the typed text and the list
        // knows the new colour. Cancelling concerns the item alone.
        EXPECT_EQ(farbe->text(), QStringLiteral("Purpur"));
        EXPECT_TRUE(eigeneListen.Liste(liFarben).Vorhanden("Purpur"));
        if (fall.bestaetigt) {
            EXPECT_EQ(f.HoleArtikel()->Farbgebung, "Purpur");
        }
    }
}

// After "Further article" the next item gets nothing of what was typed
// into the previous one, also when the page was turned while the list box
// was open.
TEST_F(Eingabefenster, WeitererArtikelErbtKeinenListentext)
{
    AlleSchalterAn(dok);
    TDaten erster;
    erster.Kategorienummer = 1;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    f.ArtikelLaden(erster);
    Waehrend([&] {
        tippeInListe(f, "EingabeFarbe", QStringLiteral("Purpur"));
        QTabBar* leiste = f.PageControl1->tabBar();
        // The page is turned while Combo still covers the colour field, and the window is left
        // from the second page. An overlay not properly put away here would carry its text into
        // the next item.
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(1).center());
        klicke(f.EingabeNaechster);
    });
    f.Zeigen();
    ASSERT_TRUE(f.Weiterer);
    EXPECT_EQ(f.HoleArtikel()->Farbgebung, "Purpur");
    // The first item is released after its values were checked. From here on nothing may be read
    // through HoleArtikel until the next item has been loaded.
    f.ArtikelFreigeben();

    TDaten zweiter;
    zweiter.Kategorienummer = 1;
    zweiter.Farbgebung = "Blau";
    // The window is used again for a fresh item, so the mark that its defaults are already set is
    // taken back before loading.
    f.VorgabenGesetzt = false;
    f.ArtikelLaden(zweiter);
    Waehrend([&] {
        // The colour comes from the second item; "Purpur" would be the remainder of the first.
        EXPECT_EQ(f.Edit("EingabeFarbe")->text(), QStringLiteral("Blau"));
        tippe(f.Edit("EingabeNummer"), QStringLiteral("4711"));
        klicke(f.EingabeOk);
    });
    f.Zeigen();
    ASSERT_TRUE(f.Bestaetigt);
    EXPECT_EQ(f.HoleArtikel()->Farbgebung, "Blau");
    EXPECT_EQ(f.HoleArtikel()->Nummer, "4711");
}

// A new item's window takes typing at once in the first field of the first
// page, the second time (after Further article) as well.
TEST_F(Eingabefenster, NeuerArtikelNimmtGetipptesImErstenFeld)
{
    // One window for both rounds, since the second round is about what its first use leaves
    // behind.
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Neu, 1);
    for (const char* getippt : {"4711", "4712"}) {
        SCOPED_TRACE(getippt);
        TDaten artikel;
        artikel.Kategorienummer = 1;
        f.VorgabenGesetzt = false;
        f.ArtikelLaden(artikel);
        QString feld;
        Waehrend([&] {
            // No fokus call comes before this. The test is about where the window itself puts the
            // focus, and moving it by hand would hide a wrong start.
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(f.TabDaten->isAncestorOf(w)) << w->objectName().toStdString();
            auto* edit = qobject_cast<QLineEdit*>(w);
            ASSERT_NE(edit, nullptr) << w->objectName().toStdString();
            // The name is copied out, so the field can be compared after the window has closed;
            // the keys themselves go to whichever field has the focus.
            feld = edit->objectName();
            QTest::keyClicks(w, QString::fromLatin1(getippt));
            EXPECT_EQ(edit->text(), QString::fromLatin1(getippt));
            klicke(f.EingabeNaechster);
        });
        f.Zeigen();
        ASSERT_TRUE(f.Weiterer);
        EXPECT_EQ(feld, QStringLiteral("EingabeInventarnummer"));
        f.ArtikelFreigeben();
    }
}

namespace {
// Walks Tab from the page's first control until the focus leaves the page;
// each step must go down the same column, right along the same row, or on
// to the right column.
void TabfolgePruefen(TFensterEingabeFenster& f, int seite)
{
    SCOPED_TRACE(seite);
    QWidget* page = f.PageControl1->widget(seite);
    f.PageControl1->setCurrentIndex(seite);  // the page's first control takes the focus
    // If the first page is already in front, setting its index changes nothing and moves no focus.
    // The walk therefore starts explicitly at the category choice.
    if (seite == 0)
        fokus(f.Kategoriewahl);
    QApplication::processEvents();
    auto* raster = qobject_cast<QGridLayout*>(page->layout());
    ASSERT_NE(raster, nullptr);
    // The left edge of grid column 2 divides the page. A control that begins there or further
    // right belongs to the right column.
    const int rechts = raster->cellRect(0, 2).left();  // where the right column begins
    struct Ort {
        QString name;
        int spalte, y, x;
    };
    std::vector<Ort> orte;
    QWidget* w = QApplication::focusWidget();
    // The walk ends when Tab leads off the page. The limit of 200 steps stops it if the focus
    // should run in a circle inside the page.
    for (int schritt = 0; schritt < 200 && w && page->isAncestorOf(w); ++schritt) {
        const QPoint p = w->mapTo(page, QPoint(0, 0));
        orte.push_back(
            {w == f.Combo ? f.Comboziel->objectName() : w->objectName(), p.x() >= rechts ? 1 : 0, p.y(), p.x()});
        QTest::keyClick(w, Qt::Key_Tab);
        QApplication::processEvents();
        // Read again after each step, because entering a list field hands the focus from the edit
        // to Combo while the events are processed.
        w = QApplication::focusWidget();
    }
    EXPECT_GE(orte.size(), 2u);
    for (std::size_t i = 1; i < orte.size(); ++i) {
        const Ort& a = orte[i - 1];
        const Ort& b = orte[i];
        const bool gleicheZeile = std::abs(a.y - b.y) < 6;
        // Going from the foot of the left column to the top of the right one is allowed, as the
        // column number grows. Within a column, tops less than 6 pixels apart count as one row:
        // from y 100, x 20 to y 103, x 90 is a step to the right, while y 130 would be a step
        // down.
        const bool weiter = a.spalte < b.spalte || (a.spalte == b.spalte && (gleicheZeile ? b.x > a.x : b.y > a.y));
        EXPECT_TRUE(weiter) << a.name.toStdString() << " -> " << b.name.toStdString();
    }
}
}

// Tab walks down the left column, then down the right column, on every page
// and in the layouts of a few categories; within a row it goes left to right.
TEST_F(Eingabefenster, TabFolgtDenSpaltenDerSeite)
{
    struct Fall {
        const char* name;
        std::function<void(TKategorie&)> schalter;
    };
    const Fall faelle[] = {
        {"every switch on", [](TKategorie& k) { k.Feldschalter.fill(1); }},
        {"a locomotive's fields",
         [](TKategorie& k) {
             for (int s : {fsInventarnummer,
                           fsFirma,
                           fsNummer,
                           fsStueck,
                           fsBaureihe,
                           fsKurztext,
                           fsArt,
                           fsTendertyp,
                           fsFarbgebung,
                           fsEpoche,
                           fsKatalogwert,
                           fsKaufpreis,
                           fsKaufdatum,
                           fsLieferbarkeit,
                           fsLaenge,
                           fsDigitaladresse,
                           fsOriginalverpackung,
                           fsAnzahlHaftreifen,
                           fsModellzustand,
                           fsZusatz1,
                           fsZusatz3,
                           fsInnenbeleuchtung,
                           fsErsatzmotor,
                           fsKupplung,
                           fsDrehgestell})
                 k.Feldschalter[std::size_t(s)] = 1;
         }},
        {"left column only",
         [](TKategorie& k) {
             for (int s : {fsFirma, fsNummer, fsFarbgebung, fsEpoche, fsBild1, fsHaendler, fsWappen, fsModellname,
                           fsInnenbeleuchtung, fsErsatzIB})
                 k.Feldschalter[std::size_t(s)] = 1;
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The cases work on the same category, so its switches are cleared first; fields of the
        // case before would otherwise remain on.
        dok.Kategorien[0]->Feldschalter.fill(0);
        fall.schalter(*dok.Kategorien[0]);
        TDaten artikel;
        artikel.Kategorienummer = 1;
        TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
        f.ModusSetzen(Eingabemodus::Aendern, 1);
        f.ArtikelLaden(artikel);
        Waehrend([&] {
            for (int seite = 0; seite < 3; ++seite)
                TabfolgePruefen(f, seite);
            // Runs even if a check in TabfolgePruefen ended early, as a fatal assertion leaves
            // that helper alone. The window is thus closed in every case.
            klicke(f.EingabeAbbruch);
        });
        f.Zeigen();
    }
}

// Choosing the category already shown leaves the window as it is.
TEST_F(Eingabefenster, GleicheKategorieWaehlenAendertNichts)
{
    AlleSchalterAn(dok);
    TDaten artikel;
    artikel.Kategorienummer = 1;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Aendern, 1);
    f.ArtikelLaden(artikel);
    // Records inside the function whether the window was still open after the choice. After Zeigen
    // it is closed in any case, and the difference could no longer be seen.
    bool offen = false;
    Waehrend([&] {
        tippe(f.Edit("EingabeBaureihe"), QStringLiteral("BR 50"));
        fokus(f.Kategoriewahl);
        // the drop-down list opened and its current entry taken with Enter
        f.Kategoriewahl->showPopup();
        QApplication::processEvents();
        QWidget* liste = f.Kategoriewahl->view();
        // Enter goes to the list of the opened drop-down and not to the combo box. Its current
        // entry is the category already shown, so the choice is reported although nothing differs.
        QTest::keyClick(liste, Qt::Key_Return);
        QApplication::processEvents();
        offen = f.isVisible();
        EXPECT_FALSE(f.KategorieGewechselt);
        EXPECT_EQ(f.Edit("EingabeBaureihe")->text(), QStringLiteral("BR 50"));
        // A window that closed itself on the choice must not be clicked again; the checks after
        // Zeigen then report the failure.
        if (f.isVisible())
            klicke(f.EingabeOk);
    });
    f.Zeigen();
    EXPECT_TRUE(offen);
    EXPECT_FALSE(f.KategorieGewechselt);
    EXPECT_TRUE(f.Bestaetigt);
    EXPECT_EQ(f.HoleArtikel()->Baureihe, "BR 50");
    EXPECT_EQ(f.HoleArtikel()->Kategorienummer, 1);
}

// Fields that turn into lists keep no blinking text cursor once the focus
// has left them: frames of each field taken over a few blink periods agree.
TEST_F(Eingabefenster, ListenfeldBlinktNachDemVerlassenNicht)
{
    AlleSchalterAn(dok);
    const int blinkzeit = QApplication::cursorFlashTime();
    // A short blink period keeps the test quick. It applies to the whole application, so the
    // former value is put back at the end.
    QApplication::setCursorFlashTime(100);
    TDaten artikel;
    artikel.Kategorienummer = 1;
    TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
    f.ModusSetzen(Eingabemodus::Aendern, 1);
    f.ArtikelLaden(artikel);
    const char* felder[] = {"EingabeType", "EingabeFarbe", "EingabeEpoche", "EingabeModellart"};
    Waehrend([&] {
        for (const char* n : felder) {
            // Entering the next list field leaves the one before, so each of the four has been
            // covered by Combo and uncovered again before the pictures are taken.
            tippeInListe(f, n, QStringLiteral("x"));
            QApplication::processEvents();
        }
        fokus(f.Edit("EingabeBaureihe"));
        for (const char* n : felder) {
            QLineEdit* e = f.Edit(n);
            ASSERT_TRUE(e->isVisible()) << n;
            QSet<QByteArray> bilder;
            // Eight pictures with 30 ms between them span more than 200 ms, at least two periods
            // of the 100 ms set above. A cursor still blinking would be caught both on and off.
            for (int i = 0; i < 8; ++i) {
                const QImage bild = e->grab().toImage();
                // The pixels are copied into the set, so they outlast the picture. Equal frames
                // fall together into one entry, and a size of 1 means that nothing changed.
                bilder.insert(QByteArray(reinterpret_cast<const char*>(bild.constBits()), int(bild.sizeInBytes())));
                QTest::qWait(30);
            }
            EXPECT_EQ(bilder.size(), 1) << n;
        }
        klicke(f.EingabeAbbruch);
    });
    f.Zeigen();
    QApplication::setCursorFlashTime(blinkzeit);
}
