// The ways the program ends: closing the window, the end of the session, a
// termination signal; what each keeps of a changed document, and what the
// next start offers.

#include "hauptfensterfixture.h"
#include "mainwindow/hauptfenster.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/beendigung.h"
#include "platform/ui/dialogs.h"
#include "settings/settingsstore.h"
#include "storage/datei.h"
#include "storage/notkopie.h"
#include "support/testutil.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class Programmende : public Programmordner {
protected:
    void SetUp() override
    {
        Programmordner::SetUp();
        ASSERT_TRUE(QFile::copy(SourceDir() + QStringLiteral("/resources/english.lng"), ordner_ + "english.lng"));
    }
    void TearDown() override
    {
        SetzeUnbeaufsichtigt(false);
        Programmordner::TearDown();
    }
    void Optionenvorgabe(TOptionen& o) override
    {
        o.AnfrageProgrammEnde->setChecked(false);
        o.AutoSave->setChecked(false);
        o.AutoSaveEnd->setChecked(speichernBeiEnde_);
    }

    // The program started with a saved collection of three items, one more
    // entered since: the document is changed.
    THauptfenster& GeaendertesDokument()
    {
        Dokument dok;
        DreiKategorienAnlegen(dok);
        for (const char* n : {"1", "2", "3"})
            ArtikelAnhaengen(dok, 1, "MAE", n, "Lok");
        datei_ = DokumentSchreiben(dok, QStringLiteral("sammlung.swd"));
        vorher_ = ReadFileBytes(datei_);
        THauptfenster& w = Starten({datei_});
        EXPECT_EQ(w.Dok.Artikelanzahl, 3);
        ArtikelAnhaengen(w.Dok, 1, "MAE", "4", "Neu");
        w.SetzeGeaendert(true);
        return w;
    }
    static int Artikel(const QString& datei)
    {
        Dokument d;
        const Leseergebnis e = DateiEinlesen(d, datei, {});
        return e.Ausgang == Leseausgang::Gelesen ? d.Artikelanzahl : -1;
    }
    QString Kopie() const { return ordner_ + "sammlung (recovered).swd"; }
    QStringList Dateien() const { return QDir(ordner_).entryList({"*.swd", "*.~wd"}, QDir::Files, QDir::Name); }

    bool speichernBeiEnde_ = false;
    QString datei_;
    QByteArray vorher_;
};

class ProgrammendeSpeichern : public Programmende {
protected:
    ProgrammendeSpeichern() { speichernBeiEnde_ = true; }
};

// The status bar speaks the language file's English while the lookup lists
// are written at close.
TEST_F(Programmende, ClosingSaysInEnglishThatTheLookupListsAreSaved)
{
    THauptfenster& w = Starten();
    QStringList meldungen;
    QObject::connect(w.statusBar(), &QStatusBar::messageChanged, [&](const QString& m) {
        if (!m.isEmpty())
            meldungen << m;
    });
    ScriptedDialogs dialoge;
    ASSERT_TRUE(w.close());
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Saving the subsidiary databases, please wait...")))
        << meldungen.join(QLatin1Char('|')).toStdString();
    for (const QString& m : meldungen)
        EXPECT_FALSE(m.contains(QLatin1String("Speichere"))) << m.toStdString();
}

// A termination signal ends the event loop from wherever it runs; the end
// then runs without a user. Without "save at end" the changes go to a
// recovery copy beside the file, which stays as it was; the lock goes.
TEST_F(Programmende, ASignalWritesARecoveryCopyAndLeavesTheFileAlone)
{
    THauptfenster& w = GeaendertesDokument();
    const Beendigungssignale signale([&w](int) { w.Beendigungssignal(); });
    ASSERT_TRUE(signale.aktiv());
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    ScriptedDialogs dialoge;
    EXPECT_EQ(QCoreApplication::exec(), 0);
    w.Ausklang();
    EXPECT_EQ(ReadFileBytes(datei_), vorher_);
    EXPECT_EQ(Dateien(), (QStringList{"sammlung (recovered).swd", "sammlung.swd"}));
    EXPECT_EQ(Artikel(Kopie()), 4);
}

// With "save at end" the document is saved as at a close (the previous
// version becomes the backup) and no copy is made.
TEST_F(ProgrammendeSpeichern, ASignalSavesTheDocument)
{
    THauptfenster& w = GeaendertesDokument();
    const Beendigungssignale signale([&w](int) { w.Beendigungssignal(); });
    QTimer::singleShot(0, [] { std::raise(SIGHUP); });
    ScriptedDialogs dialoge;
    QCoreApplication::exec();
    w.Ausklang();
    EXPECT_EQ(Artikel(datei_), 4);
    EXPECT_EQ(ReadFileBytes(ordner_ + "sammlung.~wd"), vorher_);
    EXPECT_EQ(Dateien(), (QStringList{"sammlung.swd", "sammlung.~wd"}));
    EXPECT_FALSE(w.Dok.Geaendert);
}

// The session's end asks the close question as a close of the window does;
// when it may not ask, the document is kept safe at once as at a signal.
TEST_F(Programmende, TheSessionsEndAsksAsACloseDoes)
{
    struct Fall {
        const char* name;
        bool fragenErlaubt;
        int antwort;       // to the save question
        bool endeErlaubt;  // the session may end
        int imFile;        // items in the file afterwards
        bool kopie;
    };
    for (const Fall& f :
         {Fall{"Yes saves", true, mrYes, true, 4, false}, Fall{"No discards", true, mrNo, true, 3, false},
          Fall{"Cancel keeps the session", true, mrCancel, false, 3, false},
          Fall{"no user: a copy", false, mrNone, true, 3, true}}) {
        SCOPED_TRACE(f.name);
        THauptfenster& w = GeaendertesDokument();
        ScriptedDialogs dialoge;
        if (f.antwort != mrNone)
            dialoge.answer(f.antwort);
        EXPECT_EQ(w.Sitzungsende([&] { return f.fragenErlaubt; }), f.endeErlaubt);
        EXPECT_EQ(dialoge.texts(), f.fragenErlaubt ? QStringList{TxtSpeichernFrage} : QStringList{});
        if (f.endeErlaubt) {
            // the session ends the program: nothing is asked or written twice
            w.Ausklang();
            EXPECT_EQ(dialoge.shown().size(), f.fragenErlaubt ? 1u : 0u);
        } else {
            EXPECT_TRUE(w.Dok.Geaendert);
        }
        EXPECT_EQ(Artikel(datei_), f.imFile);
        EXPECT_EQ(QFileInfo::exists(Kopie()), f.kopie);
        if (f.kopie) {
            EXPECT_EQ(Artikel(Kopie()), 4);
        }
        EXPECT_FALSE(QFileInfo::exists(ordner_ + "sammlung (recovered 2).swd")) << "one copy only";
        fenster_.reset();
        for (const QString& n : Dateien())
            QFile::remove(ordner_ + n);
        Einstellungsspeicher(QStringLiteral("Wiederherstellung")).entferne(QStringLiteral("Kopie"));
        SetzeUnbeaufsichtigt(false);
    }
}

// A change after the session's question asks again at the next end.
TEST_F(Programmende, AChangeAfterTheSessionsQuestionIsNotLost)
{
    THauptfenster& w = GeaendertesDokument();
    ScriptedDialogs dialoge;
    dialoge.answer(mrNo);
    ASSERT_TRUE(w.Sitzungsende([] { return true; }));
    // the session's end was cancelled by another program; the user goes on
    ArtikelAnhaengen(w.Dok, 1, "MAE", "5", "Noch");
    w.SetzeGeaendert(true);
    w.Ausklang();
    EXPECT_EQ(Artikel(Kopie()), 5);
    EXPECT_EQ(ReadFileBytes(datei_), vorher_);
}

// The next start names the recovery copy and offers it: Yes opens it under
// the document's own name, changed; No leaves it where it is and the start
// after that asks no more.
TEST_F(Programmende, TheNextStartOffersTheRecoveryCopy)
{
    for (const int antwort : {mrYes, mrNo}) {
        SCOPED_TRACE(antwort);
        {
            THauptfenster& w = GeaendertesDokument();
            w.Ausklang();
            fenster_.reset();
            SetzeUnbeaufsichtigt(false);
        }
        ASSERT_TRUE(QFileInfo::exists(Kopie()));
        ScriptedDialogs dialoge;
        dialoge.answer(antwort);
        THauptfenster& w = Starten();
        ASSERT_EQ(dialoge.texts().size(), 1);
        EXPECT_EQ(dialoge.texts()[0], QString::fromLatin1(TxtWiederherstellung).arg(Kopie(), datei_));
        EXPECT_EQ(dialoge.shown()[0].type, MsgDlgType::Confirmation);
        if (antwort == mrYes) {
            EXPECT_EQ(w.Dok.Artikelanzahl, 4);
            EXPECT_EQ(w.Dok.AktuelleDatei, datei_);
            EXPECT_TRUE(w.Dok.DateiBenannt);
            EXPECT_TRUE(w.Dok.Geaendert);
            EXPECT_EQ(w.Dok.Bilderverzeichnis, ordner_ + "sammlung/");
            EXPECT_TRUE(w.windowTitle().contains("sammlung")) << w.windowTitle().toStdString();
            EXPECT_FALSE(w.windowTitle().contains("recovered"));
            // Save writes the document's own file
            w.SetzeGeaendert(true);
            dialoge.answer(mrYes);
            ASSERT_TRUE(w.close());
            EXPECT_EQ(Artikel(datei_), 4);
        } else {
            EXPECT_EQ(w.Dok.Artikelanzahl, 0);
            EXPECT_FALSE(w.Dok.Geaendert);
            fenster_.reset();
            ScriptedDialogs danach;
            Starten();
            EXPECT_TRUE(danach.shown().empty()) << "asked once";
        }
        EXPECT_TRUE(QFileInfo::exists(Kopie())) << "the copy stays";
        fenster_.reset();
        QFile::remove(Kopie());
    }
}

// An untitled changed document goes into the program's folder, and the
// next start opens it untitled and changed.
TEST_F(Programmende, AnUntitledDocumentGoesToTheProgramsFolder)
{
    {
        THauptfenster& w = Starten();
        DreiKategorienAnlegen(w.Dok);
        ArtikelAnhaengen(w.Dok, 1, "MAE", "9", "Lok");
        w.Dok.Bearbeitbar = true;
        w.SetzeGeaendert(true);
        ASSERT_FALSE(w.Dok.DateiBenannt);
        w.Ausklang();
        fenster_.reset();
        SetzeUnbeaufsichtigt(false);
    }
    const QString kopie = ordner_ + "Untitled (recovered).swd";
    ASSERT_TRUE(QFileInfo(kopie).isFile());
    ScriptedDialogs dialoge;
    dialoge.answer(mrYes);
    THauptfenster& w = Starten();
    EXPECT_EQ(dialoge.texts(), QStringList{QString::fromLatin1(TxtWiederherstellungUnbenannt).arg(kopie)});
    EXPECT_EQ(w.Dok.Artikelanzahl, 1);
    EXPECT_FALSE(w.Dok.DateiBenannt);
    EXPECT_TRUE(w.Dok.AktuelleDatei.isEmpty());
    EXPECT_TRUE(w.Dok.Geaendert);
}

// The copy never takes a name that is taken: not the file, not its backup,
// not an earlier copy.
TEST(Notkopie, NamesNothingThatExists)
{
    QTemporaryDir dir;
    const QString o = dir.path() + '/';
    for (const char* n : {"a.swd", "a.~wd", "a (recovered).swd", "a (recovered 2).swd"})
        ASSERT_TRUE(WriteFileBytes(o + n, "x"));
    EXPECT_EQ(NotkopieName(dir.path(), o + "a.swd"), o + "a (recovered 3).swd");
    EXPECT_EQ(NotkopieName(dir.path(), o + "b"), o + "b (recovered).swd");
    EXPECT_EQ(NotkopieName(dir.path(), QString()), o + "Untitled (recovered).swd");
}

}  // namespace
