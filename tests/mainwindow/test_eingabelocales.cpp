// Every number and date the entry window shows with the system's locale reads
// back to the same value on OK, in locales whose separators are ASCII and in
// those whose grouping character has no Windows-1252 byte.
#include "itemwindows/eingabefixture.h"

#include "itemwindows/core/eingabewerte.h"
#include "mainwindow/zelltexte.h"
#include "model/kategorie.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace {
// The program's short date pattern for a locale, as the start-up takes it.
void DatumsmusterVon(const QLocale& q)
{
    // The separator is taken from the finished pattern, not from the locale, so the two cannot
    // disagree. Both are global settings, so this has to run before a window formats or reads a
    // date.
    const QString muster = DatumsformatAusSystem(q.dateFormat(QLocale::ShortFormat), q.language() == QLocale::C);
    Datumseinstellung().kurzesDatumsformat = muster;
    Datumseinstellung().datumstrenner = DatumstrennerVon(muster);
}

// The amounts and measures are at least 1000, so a locale that groups thousands puts its separator
// into them, and some have decimals, as 98765.43 does. In the purchase date, 2 March 2005, day and
// month can be swapped and still give a valid date, 3 February, so a mix-up shows as a wrong value
// and not as a refused one.
void Beispielartikel(TDaten& a)
{
    a.Kategorienummer = 1;
    a.Firma = "abc";
    a.Katalogwert = 1234.5;
    a.Schaetzwert = 98765.43;
    a.Kaufpreis = 1000.0;
    a.Laenge = 1234.5;
    a.Breite = 2500.0;
    a.Hoehe = 1000.25;
    a.Gewicht = 12345.67;
    a.Stueck = 1234;
    a.AnzahlHaftreifen = 1200;
    a.Auflage = 5000;
    a.Kaufdatum = DateToDays(QDate(2005, 3, 2));
    a.Wartung = DateToDays(QDate(2021, 12, 31));
}
}  // namespace

class Eingabelocales : public EingabeFixture {};

// Each locale is run twice, because a field can be read back at two moments: when it loses the
// focus and when OK is pressed. The first run presses OK straight away, the second goes through
// the fields first. The loaded item stays at hand as the yardstick for the one the window returns.
TEST_F(Eingabelocales, ChangeOkKeepsEveryNumberAndDateInEveryLocale)
{
    // Every field shown, so the user can pass through each of them.
    dok.Kategorien[0]->Feldschalter.fill(1);
    // These fields have their text recorded for the failure messages and are the ones visited in
    // the second run.
    const char* const seite1[] = {"EingabeStueck", "EingabePreis",   "EingabeSchaetzwert", "EingabeKaufpreis",
                                  "EingabeDatum",  "EingabeWartung", "EingabeLaenge",      "EingabeBreite",
                                  "EingabeHoehe",  "EingabeGewicht"};
    for (const char* name : GruppierendeLocales) {
        SCOPED_TRACE(name);
        const QLocale q{QString::fromLatin1(name)};
        ScopedFormatLocale l(FormatLocaleVon(name));
        DatumsmusterVon(q);
        for (bool durchJedesFeld : {false, true}) {
            SCOPED_TRACE(durchJedesFeld ? "focus passed through every field" : "OK at once");
            ScriptedDialogs boxen;
            TDaten artikel;
            Beispielartikel(artikel);
            TFensterEingabeFenster f(dok, nullptr, adressen, listen, einstellungen);
            f.ModusSetzen(Eingabemodus::Aendern, 1);
            f.ArtikelLaden(artikel);
            QStringList gezeigt;
            // The steps are handed over before the window is shown and run while it is open; they
            // use local variables by reference, which live until showing has returned.
            Waehrend([&] {
                for (const char* feld : seite1) {
                    QLineEdit* e = f.Edit(feld);
                    // The text is taken before the field gets the focus, so a failure message
                    // shows what the window first displayed.
                    gezeigt << e->text();
                    if (durchJedesFeld) {
                        // Qt reports a focus widget only for the active window, so without this
                        // the check below could find none.
                        QApplication::setActiveWindow(&f);
                        e->setFocus(Qt::TabFocusReason);
                        QApplication::processEvents();
                        EXPECT_EQ(QApplication::focusWidget(), e) << feld;
                    }
                }
                // The last field in the list, EingabeGewicht, has to lose the focus too, like
                // those before it.
                if (durchJedesFeld)
                    f.Edit("EingabeBaureihe")->setFocus(Qt::TabFocusReason);
                QTest::mouseClick(f.EingabeOk, Qt::LeftButton);
            });
            f.Zeigen();
            // A message box would mean that the window objected to a text it had written itself.
            EXPECT_TRUE(boxen.shown().empty()) << boxen.texts().join(QLatin1Char('|')).toStdString();
            // Stops here if OK was not accepted, since the next line dereferences the returned
            // item.
            ASSERT_TRUE(f.Bestaetigt);
            const TDaten& a = *f.HoleArtikel();
            const std::string was = gezeigt.join(QStringLiteral(" | ")).toStdString();
            EXPECT_DOUBLE_EQ(a.Katalogwert, artikel.Katalogwert) << was;
            EXPECT_DOUBLE_EQ(a.Schaetzwert, artikel.Schaetzwert) << was;
            EXPECT_DOUBLE_EQ(a.Kaufpreis, artikel.Kaufpreis) << was;
            EXPECT_DOUBLE_EQ(a.Laenge, artikel.Laenge) << was;
            EXPECT_DOUBLE_EQ(a.Breite, artikel.Breite) << was;
            EXPECT_DOUBLE_EQ(a.Hoehe, artikel.Hoehe) << was;
            EXPECT_DOUBLE_EQ(a.Gewicht, artikel.Gewicht) << was;
            EXPECT_EQ(a.Stueck, artikel.Stueck) << was;
            // This value and the next have no field in the list above, so the recorded texts would
            // not help to explain a failure.
            EXPECT_EQ(a.AnzahlHaftreifen, artikel.AnzahlHaftreifen);
            EXPECT_EQ(a.Auflage, artikel.Auflage);
            EXPECT_EQ(a.Kaufdatum, artikel.Kaufdatum) << was;
            EXPECT_EQ(a.Wartung, artikel.Wartung) << was;
        }
    }
}
