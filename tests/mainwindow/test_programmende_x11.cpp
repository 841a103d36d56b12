// The program itself ended by the system with a changed collection of
// 100,000 items: a real termination signal, and the display going away. Run
// under an X server of the test's own with a window manager (Xvfb and
// openbox); the change is made with keys as a user makes it (copy and paste
// of an item), and what is left on disk is read back with the program's reader.

#include "hauptfensterfixture.h"

#include "settings/settingsstore.h"
#include "storage/datei.h"
#include "subsidiary/hilfsdbdatei.h"
#include "support/dokumentbau.h"
#include "support/testutil.h"
#include "support/xsitzung.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int Artikelzahl = 100000;

enum class Ende { Sigterm, Sighup, AnzeigeWeg };

struct Fall {
    Ende ende;
    bool speichernBeiEnde;
};

class ProgrammendeX11 : public Programmordner, public ::testing::WithParamInterface<Fall> {
protected:
    void SetUp() override
    {
        Programmordner::SetUp();
        programm_ = QString::fromLocal8Bit(qgetenv("RAZU_BIN_DIR")) + QStringLiteral("/Razu");
        ASSERT_TRUE(QFileInfo(programm_).isExecutable()) << programm_.toStdString();
        const QString warum = x_.Starten(ordner_ + QStringLiteral("heim"), QSize(1024, 768));
        if (!warum.isEmpty())
            RAZU_OHNE_XSITZUNG(warum);

        Einstellungsspeicher::SetzeDatei(x_.Heim("XDG_CONFIG_HOME") + QStringLiteral("/Razu/settings.ini"));
        Einstellungsform().Hilfsdatenbanken->setText(HilfsDBStandarddatei());
        Einstellungsform().AnfrageProgrammEnde->setChecked(false);
        Einstellungsform().AutoSave->setChecked(false);
        Einstellungsform().AutoSaveEnd->setChecked(GetParam().speichernBeiEnde);
        Einstellungsform().EinstellungenSchreiben();

        // The collection as the program's writer makes it.
        Dokument dok;
        DreiKategorienAnlegen(dok);
        ArtikelHandle letzter = nullptr;
        for (int i = 1; i <= Artikelzahl; ++i)
            ArtikelAnhaengen(dok, letzter, 1 + i % 3, "MAE", std::to_string(i).c_str(), "Lok", 1)
                ->Inventarnummer = AnsiString(std::to_string(i));
        datei_ = DokumentSchreiben(dok, QStringLiteral("sammlung.swd"));
        vorher_ = ReadFileBytes(datei_);
    }

    void TearDown() override
    {
        Abwuergen(razu_);
        Programmordner::TearDown();
    }

    // Starts the program with the collection and changes it with keys.
    void StartenUndAendern()
    {
        MitDemTestBeenden(razu_);
        razu_.setProcessEnvironment(x_.Umgebung());
        razu_.setProcessChannelMode(QProcess::ForwardedChannels);
        razu_.start(programm_, {datei_});
        QString fenster;
        ASSERT_TRUE(Warten([&] {
            for (quint64 w : x_.Fenster(razu_.processId()))
                if (x_.Titel(w).contains(QStringLiteral("sammlung"))) {
                    fenster = QString::number(w);
                    return true;
                }
            return false;
        })) << "no main window";
        ASSERT_TRUE(QFileInfo::exists(Sperrdatei())) << "the running program holds its lock";
        // The keys wait while the file is still being read. They are handled
        // in order: the item's sheet (F8), once shown, says the paste is done;
        // it is closed again before the program is ended.
        x_.Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), fenster});
        x_.Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"), QStringLiteral("Home"),
                    QStringLiteral("ctrl+c"), QStringLiteral("ctrl+v"), QStringLiteral("F8")});
        QString blatt;
        ASSERT_TRUE(Warten([&] {
            for (quint64 w : x_.Fenster(razu_.processId()))
                if (QString::number(w) != fenster && x_.Titel(w).contains(QStringLiteral("Lok")))
                    blatt = QString::number(w);
            return !blatt.isEmpty();
        })) << "no item sheet after the paste";
        x_.Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), blatt});
        x_.Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        ASSERT_TRUE(Warten([&] { return x_.Fenster(razu_.processId()).size() == 1; })) << "the item sheet stays";
        ASSERT_EQ(razu_.state(), QProcess::Running);
    }

    QString Sperrdatei() const { return x_.Heim("XDG_RUNTIME_DIR") + QStringLiteral("/QX-Zugbuch.lock"); }
    QString Kopie() const { return ordner_ + QStringLiteral("sammlung (recovered).swd"); }
    static int Artikel(const QString& datei)
    {
        Dokument d;
        const Leseergebnis e = DateiEinlesen(d, datei, {});
        return e.Ausgang == Leseausgang::Gelesen ? d.Artikelanzahl : -1;
    }

    XSitzung x_;
    QProcess razu_;
    QString programm_, datei_;
    QByteArray vorher_;
};

TEST_P(ProgrammendeX11, AChangedCollectionSurvives)
{
    StartenUndAendern();
    switch (GetParam().ende) {
    case Ende::Sigterm: ::kill(pid_t(razu_.processId()), SIGTERM); break;
    case Ende::Sighup: ::kill(pid_t(razu_.processId()), SIGHUP); break;
    case Ende::AnzeigeWeg: x_.AnzeigeWegnehmen(); break;
    }
    ASSERT_TRUE(razu_.waitForFinished(120000)) << "the program does not end";
    EXPECT_EQ(razu_.exitStatus(), QProcess::NormalExit) << "ended by its own hand, not by the signal";

    if (GetParam().speichernBeiEnde) {
        EXPECT_EQ(Artikel(datei_), Artikelzahl + 1) << "saved";
        EXPECT_EQ(ReadFileBytes(ordner_ + QStringLiteral("sammlung.~wd")), vorher_) << "the previous version";
        EXPECT_FALSE(QFileInfo::exists(Kopie()));
    } else {
        EXPECT_EQ(ReadFileBytes(datei_), vorher_) << "the file is as it was";
        EXPECT_FALSE(QFileInfo::exists(ordner_ + QStringLiteral("sammlung.~wd")));
        EXPECT_EQ(Artikel(Kopie()), Artikelzahl + 1) << "the changes are in the copy";
        Einstellungsspeicher s(QStringLiteral("Wiederherstellung"), false);
        EXPECT_EQ(s.text(QStringLiteral("Kopie")).value_or(QString()), Kopie()) << "the next start will offer it";
    }
    EXPECT_FALSE(QFileInfo::exists(Sperrdatei())) << "no stale lock";
}

const Fall Faelle[] = {{Ende::Sigterm, false},
                       {Ende::Sigterm, true},
                       {Ende::Sighup, false},
                       {Ende::AnzeigeWeg, false},
                       {Ende::AnzeigeWeg, true}};

std::string FallName(const ::testing::TestParamInfo<Fall>& i)
{
    const char* n[] = {"Sigterm", "Sighup", "DisplayGone"};
    return std::string(n[int(i.param.ende)]) + (i.param.speichernBeiEnde ? "Save" : "Copy");
}

INSTANTIATE_TEST_SUITE_P(Enden, ProgrammendeX11, ::testing::ValuesIn(Faelle), FallName);

}  // namespace
