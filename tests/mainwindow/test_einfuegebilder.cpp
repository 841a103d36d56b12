// Paste, and OK of the entry window in New and Change, copy the pictures an
// item names into the picture folder. The names come from outside (the
// clipboard, what the user typed): only files that load as pictures are
// copied (or offered for copying); the others are named in one message and
// the item keeps their names.

#include "hauptfensterfixture.h"
#include "itemwindows/eingabefenster.h"
#include "mainwindow/hauptfenster.h"
#include "mainwindow/core/zwischenablage.h"

#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "settings/einstellungswerte.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"
#include "support/testutil.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Joins the list into one string so that a failed comparison prints every name: {"a", "b"} gives
// "a|b", an empty list gives "".
std::string Text(const QStringList& l)
{
    return l.join(QLatin1Char('|')).toStdString();
}

class Einfuegebilder : public ::testing::Test {
protected:
    // Runs before each test, with fresh folders each time. The window comes first because the
    // categories, the display and the picture folder all work on its document.
    void SetUp() override
    {
        ASSERT_TRUE(quelle_.isValid());
        ASSERT_TRUE(ziel_.isValid());
        w = FensterOhneStart();
        DreiKategorienAnlegen(w->Dok);
        DokumentZeigen(*w);
        w->ZeigeKategorie(1);
        // The path ends in a slash, unlike what QTemporaryDir::path() returns.
        w->Dok.Bilderverzeichnis = ziel_.path() + QLatin1Char('/');
        // Programmeinstellungen outlives the fixture and the tests overwrite Bilder, so the value
        // is kept here for TearDown.
        bilderVorher_ = Programmeinstellungen.Bilder;

        // A real picture, a text, and a text that calls itself a picture.
        QImage bild(8, 6, QImage::Format_RGB32);
        // A QImage made from a size has undefined pixels until it is filled.
        bild.fill(Qt::darkGreen);
        ASSERT_TRUE(bild.save(Quelle("lok.bmp"), "BMP"));
        ASSERT_TRUE(WriteFileBytes(Quelle("passwd"), "root:x:0:0:root:/root:/bin/bash\n"));
        // The extension says picture but the bytes are text, so a check that went by the file name
        // alone would let this one through and fail the tests.
        ASSERT_TRUE(WriteFileBytes(Quelle("falsch.jpg"), "hostname\n"));
    }
    void TearDown() override
    {
        Programmeinstellungen.Bilder = bilderVorher_;
        w.reset();
    }
    QString Quelle(const char* name) const { return quelle_.path() + QLatin1Char('/') + QLatin1String(name); }

    // Pastes an item of category 1 whose pictures are the given names.
    TDaten* Einfuegen(const QString& bild1, const QString& bild2)
    {
        TDaten a;
        a.Kategorienummer = 1;
        a.Kurztext = "Eingefuegt";
        a.Bild1 = AnsiString::fromQString(bild1);
        a.Bild2 = AnsiString::fromQString(bild2);
        // The clipboard takes ownership of the mime data, so nothing here deletes it.
        auto* m = new QMimeData;
        // The folder passed along differs from the Bilderverzeichnis of the open document, as if
        // the item came from a document elsewhere.
        m->setData(Zwischenablageformat, ZwischenablageSchreiben(a, QStringLiteral("/anderswo/")));
        QApplication::clipboard()->setMimeData(m);
        const std::int32_t vorher = w->Dok.Artikelanzahl;
        w->Aktionen.MenuBearbeitenEinfuegen->trigger();
        EXPECT_EQ(w->Dok.Artikelanzahl, vorher + 1);
        // The head of the list is taken to be the pasted item, so the helper relies on a paste
        // putting the new item in front. The count above only proves that one was added.
        return w->Dok.Artikelliste;
    }
    // Bare file names without the folder. Hidden files are included so that a copy whose name
    // starts with a dot would be noticed too.
    QStringList ImBilderordner() const { return QDir(ziel_.path()).entryList(QDir::Files | QDir::Hidden); }

    // Both folders are deleted with the fixture object, after TearDown has already released the
    // window.
    QTemporaryDir quelle_, ziel_;
    std::unique_ptr<THauptfenster> w;
    Einstellungswerte::Bildkopieren bilderVorher_{};
};

TEST_F(Einfuegebilder, OnlyPicturesAreCopiedAndTheOthersAreNamedOnce)
{
    // A name that climbs out of the working folder to a file that is no picture.
    const QString hinauf = QDir::current().relativeFilePath(Quelle("passwd"));
    // The traversal cases mean something only if the relative path really climbs, so the test
    // stops here if it does not.
    ASSERT_TRUE(hinauf.startsWith(QLatin1String("../")));
    // toNativeSeparators changes slashes only on Windows; the replace gives the backslash form
    // everywhere, so ../../x becomes ..\..\x.
    const QString hinaufWindows = QDir::toNativeSeparators(hinauf).replace(QLatin1Char('/'), QLatin1Char('\\'));
    struct Fall {
        const char* was;
        QString bild1, bild2;
        QStringList kopiert;       // in the picture folder afterwards
        QStringList genannt;       // named in the message
        // A copied picture shrinks to its bare file name, "lok.bmp"; a name that was not copied
        // stays exactly as it was pasted.
        QString bleibt1, bleibt2;  // what the item keeps
    };
    // In the last case Bild2 is empty and only the folder is expected in the message: an empty
    // name counts as no picture, not as a failed one.
    const Fall faelle[] = {
        {"passwd and a traversal", Quelle("passwd"), hinauf, {}, {Quelle("passwd"), hinauf}, Quelle("passwd"), hinauf},
        {"picture beside a fake",
         Quelle("lok.bmp"),
         Quelle("falsch.jpg"),
         {"lok.bmp"},
         {Quelle("falsch.jpg")},
         "lok.bmp",
         Quelle("falsch.jpg")},
        {"traversal with backslashes, a missing file",
         hinaufWindows,
         Quelle("fehlt.bmp"),
         {},
         {hinaufWindows, Quelle("fehlt.bmp")},
         hinaufWindows,
         Quelle("fehlt.bmp")},
        {"a folder's parent",
         quelle_.path() + QStringLiteral("/.."),
         {},
         {},
         {quelle_.path() + QStringLiteral("/..")},
         quelle_.path() + QStringLiteral("/.."),
         {}},
    };
    // With Immer no question comes up, so the warning is the only dialog the cases have to expect.
    Programmeinstellungen.Bilder = Einstellungswerte::Bildkopieren::Immer;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The cases share one target folder. Without this, lok.bmp from the second case would
        // still lie there in the third, which expects an empty folder.
        for (const QString& n : ImBilderordner())
            QFile::remove(ziel_.path() + QLatin1Char('/') + n);
        ScriptedDialogs dialoge;
        TDaten* a = Einfuegen(f.bild1, f.bild2);
        EXPECT_EQ(Text(ImBilderordner()), Text(f.kopiert));
        EXPECT_EQ(a->Bild1.toQString().toStdString(), f.bleibt1.toStdString());
        EXPECT_EQ(a->Bild2.toQString().toStdString(), f.bleibt2.toStdString());
        // Two bad names must still give one dialog. This has to be an ASSERT because shown()[0] is
        // read below.
        ASSERT_EQ(dialoge.shown().size(), f.genannt.isEmpty() ? 0u : 1u);
        if (f.genannt.isEmpty())
            continue;
        // The first line of the message is the headline and each further line is one name, in the
        // order Bild1, Bild2. Two refused names therefore make three lines, and mid(1) drops the
        // headline.
        const QStringList zeilen = dialoge.shown()[0].text.split(QLatin1Char('\n'));
        EXPECT_EQ(Text(zeilen.mid(1)), Text(f.genannt));
        EXPECT_TRUE(zeilen[0].contains(QLatin1String("not copied"))) << zeilen[0].toStdString();
        EXPECT_EQ(dialoge.shown()[0].type, MsgDlgType::Warning);
    }
}

TEST_F(Einfuegebilder, AskingOffersOnlyPicturesAndNeverCopiesNothingAtAll)
{
    // Asked: the question comes for the picture only; answered No it stays.
    Programmeinstellungen.Bilder = Einstellungswerte::Bildkopieren::Nachfragen;
    {
        ScriptedDialogs dialoge;
        // Has to be set before the paste, which raises the question while it runs.
        dialoge.answer(mrNo);
        TDaten* a = Einfuegen(Quelle("passwd"), Quelle("lok.bmp"));
        // The question about lok.bmp comes first, the warning about passwd second; the indexes
        // below depend on that order.
        ASSERT_EQ(dialoge.shown().size(), 2u);
        EXPECT_EQ(dialoge.shown()[0].type, MsgDlgType::Confirmation);
        // Only passwd is named: a picture the user declined to copy is not reported as refused.
        EXPECT_EQ(Text(dialoge.shown()[1].text.split(QLatin1Char('\n')).mid(1)), Quelle("passwd").toStdString());
        EXPECT_EQ(a->Bild2.toQString().toStdString(), Quelle("lok.bmp").toStdString());
        EXPECT_TRUE(ImBilderordner().isEmpty());
    }
    // Never: nothing is checked, nothing copied, nothing said.
    Programmeinstellungen.Bilder = Einstellungswerte::Bildkopieren::Nie;
    {
        ScriptedDialogs dialoge;
        TDaten* a = Einfuegen(Quelle("passwd"), Quelle("lok.bmp"));
        EXPECT_TRUE(dialoge.shown().empty());
        EXPECT_EQ(a->Bild1.toQString().toStdString(), Quelle("passwd").toStdString());
        EXPECT_TRUE(ImBilderordner().isEmpty());
    }
}

// Answers the real windows as they come up, as a user does: the entry
// window is filled in once, a question is answered Yes, any other box is
// read and closed with OK.
class Hand {
public:
    // Starts polling at once, so the object must exist before the action that opens a window. That
    // action blocks in the window's own event loop, which still delivers the timer's ticks.
    explicit Hand(std::function<void(TFensterEingabeFenster&)> eingeben) : eingeben_(std::move(eingeben))
    {
        uhr_.setInterval(20);
        QObject::connect(&uhr_, &QTimer::timeout, [this] { Schritt(); });
        uhr_.start();
    }
    QStringList fragen, meldungen;

private:
    // Handles at most one window per tick; a box that follows is met by a later tick. With no
    // modal window both casts give null and the tick does nothing.
    void Schritt()
    {
        QWidget* oben = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(oben)) {
            // a long line is shortened on the screen and shown whole in the tooltip
            const QString text = box->toolTip().isEmpty() ? box->text() : box->toolTip();
            // A Yes button is what tells a question from a message. Any box without one must have
            // an OK button.
            if (QAbstractButton* ja = box->button(QMessageBox::Yes)) {
                fragen << text;
                ja->click();
            } else {
                meldungen << text;
                box->button(QMessageBox::Ok)->click();
            }
        } else if (auto* f = qobject_cast<TFensterEingabeFenster*>(oben); f && eingeben_) {
            // The function is emptied before it is called. It ends by clicking OK, which can bring
            // up boxes whose event loops tick this timer again, and the entry window must not be
            // filled in a second time.
            std::exchange(eingeben_, nullptr)(*f);
        }
    }
    std::function<void(TFensterEingabeFenster&)> eingeben_;
    // Declared last and so destroyed first: no tick can arrive once eingeben_ is gone.
    QTimer uhr_;
};

TEST_F(Einfuegebilder, EntryWindowOkCopiesOnlyPicturesAndNamesTheOthersOnce)
{
    StandardWertelisten(w->HilfsDBListen);
    StandardAdresslisten(w->Adresslisten);
    w->Dok.DateiBenannt = 1;
    TDaten* vorhanden = ArtikelAnhaengen(w->Dok, 1, "Alba", "7", "Vorhanden");
    // The item already holds a fake picture before it is changed, so the Change case can show that
    // a name nobody retyped is checked as well.
    vorhanden->Bild1 = AnsiString::fromQString(Quelle("falsch.jpg"));
    w->Dok.Anzeigeliste = w->Dok.Artikelliste;
    w->HoechsteNummerErmitteln();
    DokumentZeigen(*w);
    w->ZeigeKategorie(1);
    struct Fall {
        const char* was;
        bool neu;
        Einstellungswerte::Bildkopieren einstellung;
        // An empty name means the field is not touched, so it keeps what the window put there.
        QString bild1, bild2;      // typed into the window
        int fragen;                // copy questions, each answered Yes
        QStringList kopiert;       // in the picture folder afterwards
        QString bleibt1, bleibt2;  // what the item keeps
        QStringList genannt;       // named in the one message
    };
    // In New, passwd is refused without a question and lok.bmp brings the single one, hence 1. In
    // Change, Bild1 stays falsch.jpg from the existing item and Bild2 is typed, so both are named,
    // without questions.
    const Fall faelle[] = {
        {"New, asked and answered Yes",
         true,
         Einstellungswerte::Bildkopieren::Nachfragen,
         Quelle("passwd"),
         Quelle("lok.bmp"),
         1,
         {"lok.bmp"},
         Quelle("passwd"),
         "lok.bmp",
         {Quelle("passwd")}},
        {"Change, copied always",
         false,
         Einstellungswerte::Bildkopieren::Immer,
         {},
         Quelle("passwd"),
         0,
         {},
         Quelle("falsch.jpg"),
         Quelle("passwd"),
         {Quelle("falsch.jpg"), Quelle("passwd")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        for (const QString& n : ImBilderordner())
            QFile::remove(ziel_.path() + QLatin1Char('/') + n);
        Programmeinstellungen.Bilder = f.einstellung;
        // Made anew for each case, so the lists start empty. It stays alive to the end of the loop
        // body because the checks below read them.
        Hand hand([&](TFensterEingabeFenster& e) {
            const auto tippe = [&](const char* feld, const QString& text) {
                QLineEdit* edit = e.Edit(feld);
                edit->setFocus();
                // The typed text replaces the selection; without it, it would be added to a name
                // already in the field.
                edit->selectAll();
                QTest::keyClicks(edit, text);
            };
            // Change leaves the description at "Vorhanden", which the search below relies on.
            if (f.neu)
                tippe("EingabeBeschreibung", QStringLiteral("Neu"));
            if (!f.bild1.isEmpty())
                tippe("EingabeBild1", f.bild1);
            if (!f.bild2.isEmpty())
                tippe("EingabeBild2", f.bild2);
            QTest::mouseClick(e.EingabeOk, Qt::LeftButton);
        });
        if (f.neu) {
            w->Aktionen.MenuBearbeitenNeu->trigger();
        } else {
            w->ZeigeArtikel(vorhanden);
            // Change works on the current item, so the selection has to have taken effect before
            // the action is triggered.
            ASSERT_EQ(w->AktuellerArtikel(), vorhanden);
            w->Aktionen.MenuBearbeitenAendern->trigger();
        }
        TDaten* a = nullptr;
        // Finds the item by its description, wherever New has put it in the list.
        for (ArtikelHandle h = w->Dok.Artikelliste; h; h = h->Nachfolger())
            if (h->Kurztext == std::string_view(f.neu ? "Neu" : "Vorhanden"))
                a = h;
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(Text(ImBilderordner()), Text(f.kopiert));
        EXPECT_EQ(a->Bild1.toQString().toStdString(), f.bleibt1.toStdString());
        EXPECT_EQ(a->Bild2.toQString().toStdString(), f.bleibt2.toStdString());
        EXPECT_EQ(hand.fragen.size(), f.fragen) << Text(hand.fragen);
        // One message even when both names are refused; the ASSERT also guards the access to the
        // first entry.
        ASSERT_EQ(hand.meldungen.size(), 1) << Text(hand.meldungen);
        const QStringList zeilen = hand.meldungen[0].split(QLatin1Char('\n'));
        EXPECT_TRUE(zeilen[0].contains(QLatin1String("not copied"))) << zeilen[0].toStdString();
        EXPECT_EQ(Text(zeilen.mid(1)), Text(f.genannt));
    }
}

}  // namespace
