// The small dialogs of the main window, the help and web links, and adding
// template categories.
#include "mainwindow/dialoge/dialogueber.h"
#include "mainwindow/dialoge/hilfe.h"
#include "mainwindow/dialoge/katzuf.h"
#include "mainwindow/dialoge/preisfenster.h"
#include "mainwindow/dialoge/spurwahl.h"
#include "mainwindow/dialoge/tippform.h"
#include "mainwindow/dialoge/vorlagekategorien.h"
#include "model/dokument.h"
#include "support/dokumentbau.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"
#include "settings/ui/locale.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The program folder points at a temporary folder for the test's lifetime.
struct Programmordnerwechsel {
    // The destructor body runs before the members are destroyed, so the old program folder is back
    // in force before this temporary one is deleted.
    QTemporaryDir dir;
    QString vorher = Programmverzeichnis;
    Programmordnerwechsel() { Programmverzeichnis = dir.path() + "/"; }
    ~Programmordnerwechsel() { Programmverzeichnis = vorher; }
    QString pfad(const QString& name) const { return dir.filePath(name); }
};

// Takes raw bytes, not a QString, so a test decides which encoding and line ends reach the file.
// Write it before building the form, which picks its tip while being constructed.
QString Tippdatei(const Programmordnerwechsel& o, const QByteArray& inhalt)
{
    const QString p = o.pfad("tips.swb");
    WriteFileBytes(p, inhalt);
    return p;
}

// Runs `schritt` once the next modal dialog is up.
void WennOffen(std::function<void()> schritt)
{
    // A timer of 0 ms fires on the next run of the event loop, and that is the one inside the
    // dialog's exec(). So the step is queued before the blocking call, and it has to close the
    // dialog itself, or that call does not return.
    QTimer::singleShot(0, std::move(schritt));
}

}  // namespace

// ---------------------------------------------------------------- tip of the day

TEST(Tipp, IndexWrapsForAnyStoredValue)
{
    struct Fall {
        std::int32_t letzter;
        int anzahl;
        std::int32_t erwartet;
    };
    // The next index is the stored one plus one, or 0 where that leaves the range 0 to count - 1:
    // 1 of 3 gives 2, 2 of 3 gives 0. With the largest int32 the addition must not overflow, and
    // with a count of 0 nothing may be divided by it.
    for (const Fall& f : {Fall{0, 3, 1}, Fall{1, 3, 2}, Fall{2, 3, 0}, Fall{9999, 3, 0}, Fall{-5, 3, 0},
                          Fall{std::numeric_limits<std::int32_t>::max(), 3, 0}, Fall{0, 0, 0}, Fall{0, 1, 0}}) {
        EXPECT_EQ(NaechsterTipp(f.letzter, f.anzahl), f.erwartet) << f.letzter << " of " << f.anzahl;
    }
}

TEST(Tipp, OpensAfterTheLastTipAndNextCyclesThroughAll)
{
    Programmordnerwechsel o;
    // The byte \xe4 is "ä" in Windows-1252, which the form has to decode. The lines end in CRLF
    // here, in the other tests' files in a plain LF.
    Tippdatei(o, "[Tips]\r\n1=Erster Tipp\r\n2=Zweiter Tipp\r\n3=Dritter \xe4 Tipp\r\n");
    // Index 2 is the last of three tips, so the form opens on index 0 and writes that back through
    // the reference at once. The label counts from 1, hence "No. 1".
    std::int32_t letzter = 2;
    TTippform form(nullptr, letzter);
    EXPECT_EQ(form.Tippnummer->text(), "Tip No. 1 (of 3)");
    EXPECT_EQ(form.Tipp->toPlainText(), "Erster Tipp");
    EXPECT_EQ(letzter, 0);
    QTest::mouseClick(form.Naechster, Qt::LeftButton);
    EXPECT_EQ(form.Tipp->toPlainText(), "Zweiter Tipp");
    QTest::mouseClick(form.Naechster, Qt::LeftButton);
    EXPECT_EQ(form.Tippnummer->text(), "Tip No. 3 (of 3)");
    EXPECT_EQ(form.Tipp->toPlainText(), QString::fromUtf8("Dritter ä Tipp"));
    QTest::mouseClick(form.Naechster, Qt::LeftButton);
    EXPECT_EQ(form.Tippnummer->text(), "Tip No. 1 (of 3)");
    EXPECT_EQ(letzter, 0);
}

TEST(Tipp, TwoEqualKeysShowTheFirstOnesText)
{
    Programmordnerwechsel o;
    Tippdatei(o, "[Tips]\nA=eins\nA=zwei\n");
    // After index 0 comes index 1, so the label counts the second entry, yet the text is that of
    // the first entry with the key A.
    std::int32_t letzter = 0;
    TTippform form(nullptr, letzter);
    EXPECT_EQ(form.Tippnummer->text(), "Tip No. 2 (of 2)");
    EXPECT_EQ(form.Tipp->toPlainText(), "eins");
}

TEST(Tipp, MissingFileShowsAnEmptyTip)
{
    Programmordnerwechsel o;
    // With no tips file the count is 0, so the stored 7 falls back to 0 and the label reads "1 (of
    // 0)". A click on Next must leave the index at 0 as well.
    std::int32_t letzter = 7;
    TTippform form(nullptr, letzter);
    EXPECT_EQ(form.Tippnummer->text(), "Tip No. 1 (of 0)");
    EXPECT_TRUE(form.Tipp->toPlainText().isEmpty());
    QTest::mouseClick(form.Naechster, Qt::LeftButton);
    EXPECT_EQ(letzter, 0);
}

TEST(Tipp, CommandTakesTheNoMoreTipsBoxBackIntoTheStartSwitch)
{
    Programmordnerwechsel o;
    Tippdatei(o, "[Tips]\n1=a\n2=b\n");
    std::int32_t letzter = 0;
    // Starts as the opposite of what the step should find, so the check after the call also proves
    // that the step ran. The second round uses the false left by the first in the same way.
    bool vorbelegt = true;
    WennOffen([&] {
        auto* tipp = OffenesFenster<TTippform>("Tippform");
        ASSERT_NE(tipp, nullptr);
        vorbelegt = tipp->NoMoreTipps->isChecked();
        EXPECT_EQ(tipp->focusWidget(), tipp->Ok);
        QTest::mouseClick(tipp->NoMoreTipps, Qt::LeftButton);
        QTest::mouseClick(tipp->Ok, Qt::LeftButton);
    });
    // The last argument is the start switch as it was, the result the switch as it is to be:
    // ticking the box turns true into false.
    EXPECT_FALSE(TippDesTagesZeigen(nullptr, letzter, true));
    EXPECT_FALSE(vorbelegt);
    EXPECT_EQ(OffenesFenster<TTippform>("Tippform"), nullptr);
    EXPECT_EQ(letzter, 1);

    // switched off before: the box starts ticked; OK as it is keeps it off
    WennOffen([&] {
        auto* tipp = OffenesFenster<TTippform>("Tippform");
        ASSERT_NE(tipp, nullptr);
        vorbelegt = tipp->NoMoreTipps->isChecked();
        QTest::keyClick(tipp, Qt::Key_Return);
    });
    EXPECT_FALSE(TippDesTagesZeigen(nullptr, letzter, false));
    EXPECT_TRUE(vorbelegt);
}

TEST(Tipp, ShippedTipsFileHasTips)
{
    const auto ini = IniFile::load(SourceDir() + "/resources/tips.swb");
    ASSERT_TRUE(ini.has_value());
    const IniFile::Section* s = ini->section("Tips");
    ASSERT_NE(s, nullptr);
    // Lower bounds, so further tips can be added without touching the test; a value of 20
    // characters or fewer fails.
    EXPECT_GE(s->entries.size(), 12u);
    for (const IniFile::Entry& e : s->entries)
        EXPECT_GT(e.value.size(), 20u) << e.key.toQString().toStdString();
}

// ---------------------------------------------------------------- about box

TEST(Ueber, ShowsVersionAndOpensOnlyWebAddresses)
{
    // -1 marks "not written": the dialog's position has to arrive through both pointers by the
    // time the call returns.
    std::int32_t oben = -1, links = -1;
    QStringList geoeffnet;
    // Takes the place of the system's opener as long as this object lives, and true reports
    // success. The lambda holds the list by reference, so the list is declared first and outlives
    // it.
    ScopedShellOpener opener([&](const QString& z) {
        geoeffnet << z;
        return true;
    });
    WennOffen([&] {
        auto* ueber = OffenesFenster<TDialogUeber>("DialogUeber");
        ASSERT_NE(ueber, nullptr);
        EXPECT_EQ(ueber->UeberText1->text(), "QX Trenvora 3.8.6");
        EXPECT_EQ(ueber->Internetadressenanzeige->text(), "https://www.example.org/razu");
        QTest::mouseClick(ueber->Internetadressenanzeige, Qt::LeftButton);
        QTest::mouseClick(ueber->UeberOk, Qt::LeftButton);
    });
    UeberDialogZeigen(nullptr, AnsiString("https://www.example.org/razu"), &oben, &links);
    EXPECT_EQ(geoeffnet, QStringList{"https://www.example.org/razu"});
    EXPECT_NE(oben, -1);
    EXPECT_NE(links, -1);
    EXPECT_EQ(OffenesFenster<TDialogUeber>("DialogUeber"), nullptr);

    // a stored address that is not a web page is refused with a message
    ScriptedDialogs boxen;
    // This dialog is not run with exec(), so the click is handled at once, and the message lands
    // in boxen instead of blocking the test.
    TDialogUeber dlg(nullptr, AnsiString("file:///etc/passwd"));
    QTest::mouseClick(dlg.Internetadressenanzeige, Qt::LeftButton);
    EXPECT_EQ(geoeffnet.size(), 1);
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.contains("file:///etc/passwd"));
}

TEST(Web, OnlyHttpAndHttpsWithAHostLeaveTheProgram)
{
    struct Fall {
        const char* adresse;
        const char* erwartet;
    };
    for (const Fall& f :
         {Fall{"https://www.example.org/razu", "https://www.example.org/razu"},
          Fall{"  http://example.org/faq-hilfemenu.htm ", "http://example.org/faq-hilfemenu.htm"},
          Fall{"HTTPS://Example.org/newsletter.php?version=386", "https://example.org/newsletter.php?version=386"},
          Fall{"file:///etc/passwd", ""}, Fall{"ftp://example.org/", ""}, Fall{"javascript:alert(1)", ""},
          Fall{"www.example.org", ""}, Fall{"https://", ""}, Fall{"http://exa\nmple.org", ""},
          Fall{"/usr/bin/xterm", ""}, Fall{"", ""}}) {
        EXPECT_EQ(SichereSeite(AnsiString(f.adresse)), QString(f.erwartet)) << f.adresse;
    }
}

TEST(Web, MailLinksCarryOnlyTheAddressAndAnEscapedSubject)
{
    QStringList geoeffnet;
    ScopedShellOpener opener([&](const QString& z) {
        geoeffnet << z;
        return true;
    });
    MailOeffnen(TxtBetreffFeedback);
    MailOeffnen(TxtBetreffVerbesserung);
    EXPECT_EQ(
        geoeffnet,
        (QStringList{"mailto:feedback@example.org?subject=Feedback%20to%20QX%20Trenvora%203.8.6",
                     "mailto:feedback@example.org?subject=Improvement%20recommendation%20to%20QX%20Trenvora%203.8.6"}));
}

// ---------------------------------------------------------------- help

TEST(Hilfe, ContextsOpenTheirPageAndAMissingPageIsReported)
{
    struct Fall {
        int kontext;
        const char* seite;
    };
    Programmordnerwechsel o;
    // Numbers without a named context are mapped as well: 30102, 30602 and 39999 lead to the
    // settings page, while 12345 and 40001 fall back to the contents page. The temporary folder is
    // empty, so the path is built whether or not the page exists.
    for (const Fall& f :
         {Fall{0, "index.html"}, Fall{HilfeNeuerArtikel, "eingabe.html"}, Fall{HilfeAendern, "eingabe.html"},
          Fall{HilfeSuchen, "suchen.html"}, Fall{HilfeFilter, "suchen.html"},
          Fall{HilfeEinstellungen, "einstellungen.html"}, Fall{HilfeKategorien, "kategorien.html"},
          Fall{12345, "index.html"}, Fall{30102, "einstellungen.html"}, Fall{30602, "einstellungen.html"},
          Fall{39999, "einstellungen.html"}, Fall{40001, "index.html"}}) {
        EXPECT_EQ(Hilfeseite(f.kontext), o.pfad(QString("help/") + f.seite)) << f.kontext;
    }

    QStringList geoeffnet;
    ScopedShellOpener opener([&](const QString& z) {
        geoeffnet << z;
        return true;
    });
    ScriptedDialogs boxen;
    EXPECT_FALSE(HilfeOeffnen(HilfeSuchen));
    EXPECT_TRUE(geoeffnet.isEmpty());
    ASSERT_EQ(boxen.shown().size(), 1u);
    EXPECT_TRUE(boxen.shown()[0].text.startsWith("The help could not be opened"));

    // the shipped pages, one per main task, all reachable from the contents
    Programmverzeichnis = SourceDir() + "/resources/";
    EXPECT_TRUE(HilfeOeffnen(HilfeSuchen));
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet[0].startsWith("file://")) << geoeffnet[0].toStdString();
    EXPECT_TRUE(geoeffnet[0].endsWith("/help/suchen.html"));
    const QString inhalt = QString::fromUtf8(ReadFileBytes(SourceDir() + "/resources/help/index.html"));
    for (const char* seite : {"eingabe.html", "suchen.html", "sortieren.html", "drucken.html", "importieren.html",
                              "listen.html", "kategorien.html", "einstellungen.html"}) {
        EXPECT_TRUE(inhalt.contains(seite)) << seite;
        EXPECT_TRUE(QFile::exists(SourceDir() + "/resources/help/" + seite)) << seite;
    }
}

// ---------------------------------------------------------------- template categories

namespace {
TKategorieArray Kategorien_(std::initializer_list<const char*> namen)
{
    TKategorieArray a;
    for (const char* name : namen)
        KategorieAnhaengen(a, name).Kurzname = AnsiString(name) + "k";
    return a;
}
std::vector<AnsiString> Namen(const TKategorieArray& a)
{
    std::vector<AnsiString> n;
    for (const auto& k : a)
        n.push_back(k->Name);
    return n;
}
}  // namespace

TEST(Vorlagekategorien, MissingOnesAreOfferedAndAddedInTemplateOrder)
{
    const TKategorieArray vorlage = Kategorien_({"A", "B", "C", "D"});
    struct Fall {
        // One flag for each missing category, in the order of ZufuegenZeilen, not for each
        // template category. Rows without a flag count as not ticked, as the empty vector shows.
        std::vector<bool> haken;
        std::vector<AnsiString> ergebnis;
    };
    // The template's A and C are already there, so B and D are missing. {false, true} skips B and
    // puts D behind the existing two: A, c, D.
    for (const Fall& f : {Fall{{true, true}, {"A", "c", "B", "D"}}, Fall{{false, true}, {"A", "c", "D"}},
                          Fall{{false, false}, {"A", "c"}}, Fall{{}, {"A", "c"}}}) {
        TKategorieArray dokument = Kategorien_({"A", "c"});  // "c" matches "C" in upper case
        const TKategorieArray fehlende = FehlendeKategorienErmitteln(vorlage, dokument);
        EXPECT_EQ(ZufuegenZeilen(fehlende), (std::vector<AnsiString>{"B", "D"}));
        KategorienZufuegen(fehlende, f.haken, dokument);
        EXPECT_EQ(Namen(dokument), f.ergebnis);
        // Numbers follow the place in the document, not the one in the template: with B left out,
        // D gets 3 although it is the template's fourth.
        for (std::size_t i = 0; i < dokument.size(); ++i)
            EXPECT_EQ(dokument[i]->Nummer, std::int32_t(i + 1));
    }
    // copies, not shared: the template keeps its own
    TKategorieArray dokument;
    const TKategorieArray fehlende = FehlendeKategorienErmitteln(vorlage, dokument);
    KategorienZufuegen(fehlende, {true, true, true, true}, dokument);
    ASSERT_EQ(dokument.size(), 4u);
    dokument[0]->Kurzname = "geaendert";
    EXPECT_EQ(vorlage[0]->Kurzname, AnsiString("Ak"));
    EXPECT_EQ(dokument[3]->Kurzname, AnsiString("Dk"));
}

TEST(KatZufDialog, TicksTakenFromTheRealListAndCloseCancels)
{
    TKatZuf dlg;
    // The list owns the items that are given it as parent. Without the checkable flag and a state
    // to start from, the Space key would have nothing to toggle.
    for (const char* n : {"B", "D"}) {
        auto* z = new QListWidgetItem(QString::fromLatin1(n), dlg.Liste);
        z->setFlags(z->flags() | Qt::ItemIsUserCheckable);
        z->setCheckState(Qt::Unchecked);
    }
    WennOffen([&] {
        dlg.Liste->setFocus();
        // Space toggles the current row, so row 1, the "D", is made current first.
        dlg.Liste->setCurrentRow(1);
        QTest::keyClick(dlg.Liste, Qt::Key_Space);
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_FALSE(dlg.Angehakt(0));
    EXPECT_TRUE(dlg.Angehakt(1));
    // The list has rows 0 and 1; a row past the end counts as not ticked.
    EXPECT_FALSE(dlg.Angehakt(5));

    WennOffen([&] { dlg.close(); });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
}

// ---------------------------------------------------------------- price dialog

TEST(PreisDialog, EnterMeansNextOkAndEscapeCancel)
{
    struct Fall {
        std::function<void(TPreisfenster&)> aktion;
        int ergebnis;
    };
    const Fall faelle[] = {
        {[](TPreisfenster& d) { QTest::keyClick(d.Preis, Qt::Key_Return); }, mrRetry},
        {[](TPreisfenster& d) { QTest::mouseClick(d.OK, Qt::LeftButton); }, mrOk},
        {[](TPreisfenster& d) { QTest::keyClick(d.Preis, Qt::Key_Escape); }, mrCancel},
        {[](TPreisfenster& d) { QTest::mouseClick(d.Abbruch, Qt::LeftButton); }, mrCancel},
    };
    for (const Fall& f : faelle) {
        TPreisfenster dlg;
        dlg.Preis->setText("12.50");
        QString getippt;
        WennOffen([&] {
            // the whole old price is selected: typing replaces it
            QTest::keyClicks(dlg.Preis, "99,90");
            getippt = dlg.Preis->text();
            f.aktion(dlg);
        });
        EXPECT_EQ(dlg.exec(), f.ergebnis);
        EXPECT_EQ(getippt, "99,90");
    }
}

// ---------------------------------------------------------------- gauge dialog

// The currency choices of a new document never offer one text twice, and the
// document's own currency, where it is a choice of its own, can be kept.
TEST(Spurwahl, CurrencyChoicesAreDistinctAndTheOwnOneCanBeKept)
{
    // "\x80" is the euro sign in Windows-1252. EUR, the sign itself and an empty currency all end
    // as that sign and get no choice of their own; "$" and CHF do.
    const struct {
        const char* waehrung;
        bool eigene;  // offered as a choice of its own
    } faelle[] = {{"EUR", false}, {"\x80", false}, {"$", true}, {"CHF", true}, {"", false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.waehrung);
        Dokument dok;
        dok.Dateiwaehrung = f.waehrung;
        WennOffen([&] {
            // SpurweiteWaehlenDialog builds the dialog itself and returns after it has closed, so
            // the step finds it as the active modal window.
            auto* dlg = qobject_cast<TSpurwahl*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            QStringList texte;
            // findChildren also returns hidden buttons, so the count is taken from the visible
            // ones: two, or three with the document's own currency.
            for (QRadioButton* r : dlg->findChildren<QRadioButton*>())
                if (r->isVisible()) {
                    EXPECT_FALSE(r->text().isEmpty());
                    EXPECT_FALSE(texte.contains(r->text())) << r->text().toStdString();
                    texte << r->text();
                }
            EXPECT_EQ(texte.size(), f.eigene ? 3 : 2);
            // A radio button takes clicks on its indicator and label, and the middle of a wide one
            // may lie beside both. Six pixels from the left edge aims at the indicator.
            if (f.eigene)
                QTest::mouseClick(dlg->Wae_Windows, Qt::LeftButton, {}, QPoint(6, dlg->Wae_Windows->height() / 2));
            QTest::mouseClick(dlg->Ok, Qt::LeftButton);
        });
        SpurweiteWaehlenDialog(dok, nullptr, AnsiString());
        EXPECT_EQ(dok.Dateiwaehrung, f.eigene ? AnsiString(f.waehrung) : AnsiString("\x80"));
    }
}

// Escape (or the frame's close) in the gauge dialog takes the gauge shown, as
// OK does: the document never gets the name of one gauge and the index of another.
TEST(Spurwahl, EscapeTakesTheGaugeShown)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        Dokument dok;
        dok.Spurweitenindex = 0;
        int gezeigt = -1;
        WennOffen([&] {
            auto* dlg = qobject_cast<TSpurwahl*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->Spurweite->setFocus();
            QTest::keyClick(dlg->Spurweite, Qt::Key_Down);
            QTest::keyClick(dlg->Spurweite, Qt::Key_Down);
            gezeigt = dlg->Spurweite->currentIndex();
            if (escape)
                QTest::keyClick(dlg, Qt::Key_Escape);
            else
                QTest::mouseClick(dlg->Ok, Qt::LeftButton);
        });
        SpurweiteWaehlenDialog(dok, nullptr, AnsiString());
        // Without this check the test would pass even if the Down keys had done nothing, since the
        // document starts at index 0.
        EXPECT_GT(gezeigt, 0);
        EXPECT_EQ(dok.Spurweitenindex, gezeigt);
    }
}

// ---------------------------------------------------------------- language file

TEST(EnglishLng, CoversTheSmallDialogs)
{
    const auto ini = IniFile::load(SourceDir() + "/resources/english.lng");
    ASSERT_TRUE(ini.has_value());
    Programmordnerwechsel o;
    std::int32_t letzter = 0;
    TTippform tipp(nullptr, letzter);
    TDialogUeber ueber(nullptr, AnsiString("https://www.example.org"));
    TKatZuf katzuf;
    TPreisfenster preis;
    // A form's object name is its section in the language file. The check goes both ways: first
    // that no text of the form lacks an entry, then that no entry lacks its control.
    for (QWidget* form : std::initializer_list<QWidget*>{&tipp, &ueber, &katzuf, &preis}) {
        SCOPED_TRACE(form->objectName().toStdString());
        // Set by the program while the form is open, never translated.
        const QStringList fehlend = FehlendeUebersetzungen(form, *ini,
                                                           {"Tippnummer", "UeberText1", "UeberText2",
                                                            "Internetadressenanzeige", "Kurzbeschreibung", "Art",
                                                            "Hersteller", "PreisC", "Image1"});
        EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(", ").toStdString();
        const IniFile::Section* s = ini->section(AnsiString::fromQString(form->objectName()));
        ASSERT_NE(s, nullptr);
        for (const IniFile::Entry& e : s->entries) {
            QString key = e.key.toQString();
            // A hint's key is the control's name with this suffix, so the suffix goes before the
            // search. An entry for a control that the form does not have fails the test.
            key.remove("_HINTENTRY");
            EXPECT_TRUE(key == form->objectName() || form->findChild<QObject*>(key)) << key.toStdString();
        }
    }
    // translated when the language file lies in the program folder
    ASSERT_TRUE(QFile::copy(SourceDir() + "/resources/english.lng", o.pfad("english.lng")));
    // Built after the copy, because a form takes its texts while it is constructed and the file
    // has to be there by then.
    TPreisfenster uebersetzt;
    EXPECT_EQ(uebersetzt.windowTitle(), "Change price");
    EXPECT_EQ(uebersetzt.Naechste->text(), "&Next");
}
