// F1 in the entry window opens the help page of the entry window, from any
// field of any page, and the search page from the search options.
#include "itemwindows/eingabefixture.h"

#include "mainwindow/dialoge/hilfe.h"
#include "settings/ui/optionen.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Checks that the help page follows the control that has the focus, and not only the window's
// mode. One test runs a table of mode, field and expected page; for each row it builds a new entry
// window, replaces the global help hook with a recorder and shows the window. The key press is
// prepared before the window is shown and happens while it is open, ending with a click on cancel
// so that showing returns.
class Eingabehilfe : public EingabeFixture {};

TEST_F(Eingabehilfe, F1ImFeldOeffnetDieSeiteDesFensters)
{
    struct Fall {
        Eingabemodus modus;
        const char* feld;
        const char* seite;
    };
    // The two Suchen rows belong together: the cancel button leads to suchen.html, but
    // EingabeFarbe in the same mode leads to eingabe.html.
    const Fall faelle[] = {
        {Eingabemodus::Neu, "EingabePreis", "eingabe.html"},
        {Eingabemodus::Neu, "EingabeNummer", "eingabe.html"},
        {Eingabemodus::Aendern, "EingabeSeriennummer", "eingabe.html"},
        {Eingabemodus::Aendern, "EingabeMotor", "eingabe.html"},
        {Eingabemodus::Aendern, "EingabeZusatz2", "eingabe.html"},
        {Eingabemodus::Aendern, "EingabeOk", "eingabe.html"},
        {Eingabemodus::Suchen, "EingabeAbbruch", "suchen.html"},
        {Eingabemodus::Suchen, "EingabeFarbe", "eingabe.html"},
        {Eingabemodus::Filtern, "SuchBegleittext", "suchen.html"},
    };
    for (auto& k : dok.Kategorien)
        k->Feldschalter.fill(1);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        std::vector<QString> seiten;
        // The hook holds a reference to this round's list, so it must be cleared before the list
        // goes out of scope.
        Hilfeaufruf = [&](int kontext) { seiten.push_back(QFileInfo(Hilfeseite(kontext)).fileName()); };
        TDaten artikel;
        artikel.Kategorienummer = 1;
        TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
        f.ModusSetzen(fall.modus, fall.modus == Eingabemodus::Suchen || fall.modus == Eingabemodus::Filtern ? 0 : 1);
        if (fall.modus == Eingabemodus::Suchen || fall.modus == Eingabemodus::Filtern)
            artikel.Kategorienummer = 0;
        f.ArtikelLaden(artikel);
        Waehrend([&] {
            QWidget* w = f.Feld(fall.feld);
            // A field on a hidden tab page cannot take the focus, so its page is brought to the
            // front first.
            for (int i = 0; i < f.PageControl1->count(); ++i)
                if (f.PageControl1->widget(i)->isAncestorOf(w))
                    f.PageControl1->setCurrentIndex(i);
            QApplication::processEvents();
            w->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            // The key goes to whatever really has the focus, not to w directly, so a field that
            // refused the focus is not helped along.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            QTest::mouseClick(f.EingabeAbbruch, Qt::LeftButton);
        });
        f.Zeigen();
        Hilfeaufruf = nullptr;
        // Comparing the whole list means that a missing call fails as well as a second one.
        EXPECT_EQ(seiten, std::vector<QString>{QString::fromLatin1(fall.seite)});
    }
}
