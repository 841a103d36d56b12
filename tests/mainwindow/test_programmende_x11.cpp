// The program itself ended by the system with a changed collection of
// 100,000 items: a real termination signal, and the display going away. Run
// under an X server of the test's own with a window manager (Xvfb and
// openbox); the change is made with keys as a user makes it (copy and paste
// of an item), and what is left on disk is read back with the program's reader.

#include "hauptfensterfixture.h"

#include "settings/settingsstore.h"
#include "storage/datei.h"
#include "subsidiary/hilfsdbdatei.h"
#include "support/testutil.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int Artikelzahl = 100000;

void MitDemTestBeenden(QProcess& p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void Beenden(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.kill();
    p.waitForFinished(5000);
}

bool Warten(const std::function<bool()>& bedingung, int ms = 60000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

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
        for (const char* w : {"Xvfb", "openbox", "xdotool", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(w)).isEmpty())
                GTEST_SKIP() << w << " is not installed";
        programm_ = QString::fromLocal8Bit(qgetenv("RAZU_BIN_DIR")) + QStringLiteral("/Razu");
        ASSERT_TRUE(QFileInfo(programm_).isExecutable()) << programm_.toStdString();
        const QString warum = XStarten();
        if (!warum.isEmpty())
            GTEST_SKIP() << warum.toStdString();

        Einstellungsspeicher::SetzeDatei(heim_ + QStringLiteral("/XDG_CONFIG_HOME/Razu/settings.ini"));
        Einstellungsform().Hilfsdatenbanken->setText(HilfsDBStandarddatei());
        Einstellungsform().AnfrageProgrammEnde->setChecked(false);
        Einstellungsform().AutoSave->setChecked(false);
        Einstellungsform().AutoSaveEnd->setChecked(GetParam().speichernBeiEnde);
        Einstellungsform().EinstellungenSchreiben();

        // The collection as the program's writer makes it.
        Dokument dok;
        DreiKategorienAnlegen(dok);
        for (int i = 1; i <= Artikelzahl; ++i)
            ArtikelAnsEnde(dok, Testartikel(1 + i % 3, "MAE", std::to_string(i).c_str(), "Lok", 1))->Inventarnummer =
                AnsiString(std::to_string(i));
        datei_ = DokumentSchreiben(dok, QStringLiteral("sammlung.swd"));
        vorher_ = ReadFileBytes(datei_);
    }

    void TearDown() override
    {
        Beenden(razu_);
        Beenden(wm_);
        Beenden(x_);
        Programmordner::TearDown();
    }

    QString XStarten()
    {
        int rohr[2];
        if (::pipe(rohr) != 0)
            return QStringLiteral("no pipe");
        ::fcntl(rohr[0], F_SETFD, FD_CLOEXEC);
        const int schreiben = rohr[1];
        x_.setChildProcessModifier([schreiben] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        x_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QString::number(schreiben),
                                          QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp")});
        ::close(schreiben);
        QByteArray nummer;
        pollfd p{rohr[0], POLLIN, 0};
        while (!nummer.endsWith('\n') && ::poll(&p, 1, 10000) > 0) {
            char c;
            if (::read(rohr[0], &c, 1) != 1)
                break;
            nummer += c;
        }
        ::close(rohr[0]);
        if (nummer.trimmed().isEmpty())
            return QStringLiteral("Xvfb did not start");
        heim_ = ordner_ + QStringLiteral("heim");
        umgebung_ = QProcessEnvironment::systemEnvironment();
        umgebung_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(nummer.trimmed()));
        umgebung_.insert(QStringLiteral("HOME"), heim_);
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
            const QString ordner = heim_ + QLatin1Char('/') + QLatin1String(v);
            QDir().mkpath(ordner);
            QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            umgebung_.insert(QLatin1String(v), ordner);
        }
        umgebung_.remove(QStringLiteral("QT_QPA_PLATFORM"));
        umgebung_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        umgebung_.remove(QStringLiteral("SESSION_MANAGER"));
        MitDemTestBeenden(wm_);
        wm_.setProcessEnvironment(umgebung_);
        wm_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!Warten([this] { return Aufruf("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); },
                    15000))
            return QStringLiteral("openbox did not start");
        return {};
    }

    QString Aufruf(const char* programm, const QStringList& argumente) const
    {
        QProcess p;
        p.setProcessEnvironment(umgebung_);
        p.start(QString::fromLatin1(programm), argumente);
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    // Starts the program with the collection and changes it with keys.
    void StartenUndAendern()
    {
        MitDemTestBeenden(razu_);
        razu_.setProcessEnvironment(umgebung_);
        razu_.setProcessChannelMode(QProcess::ForwardedChannels);
        razu_.start(programm_, {datei_});
        QString fenster;
        ASSERT_TRUE(Warten([&] {
            for (const QString& w : Aufruf("xdotool", {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                       QStringLiteral("--pid"), QString::number(razu_.processId())})
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                if (Aufruf("xdotool", {QStringLiteral("getwindowname"), w}).contains(QStringLiteral("sammlung"))) {
                    fenster = w.trimmed();
                    return true;
                }
            return false;
        })) << "no main window";
        ASSERT_TRUE(QFileInfo::exists(Sperrdatei())) << "the running program holds its lock";
        // The keys wait while the file is still being read.
        Aufruf("xdotool", {QStringLiteral("windowactivate"), QStringLiteral("--sync"), fenster});
        Aufruf("xdotool", {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"),
                           QStringLiteral("Home"), QStringLiteral("ctrl+c"), QStringLiteral("ctrl+v")});
        QTest::qWait(3000);
        ASSERT_EQ(razu_.state(), QProcess::Running);
    }

    QString Sperrdatei() const { return heim_ + QStringLiteral("/XDG_RUNTIME_DIR/QX-Zugbuch.lock"); }
    QString Kopie() const { return ordner_ + QStringLiteral("sammlung (recovered).swd"); }
    static int Artikel(const QString& datei)
    {
        Dokument d;
        const Leseergebnis e = DateiEinlesen(d, datei, {});
        return e.Ausgang == Leseausgang::Gelesen ? d.Artikelanzahl : -1;
    }

    QProcess x_, wm_, razu_;
    QProcessEnvironment umgebung_;
    QString heim_, programm_, datei_;
    QByteArray vorher_;
};

TEST_P(ProgrammendeX11, AChangedCollectionSurvives)
{
    StartenUndAendern();
    switch (GetParam().ende) {
    case Ende::Sigterm: ::kill(pid_t(razu_.processId()), SIGTERM); break;
    case Ende::Sighup: ::kill(pid_t(razu_.processId()), SIGHUP); break;
    case Ende::AnzeigeWeg: Beenden(x_); break;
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

const Fall Faelle[] = {{Ende::Sigterm, false}, {Ende::Sigterm, true}, {Ende::Sighup, false},
                       {Ende::AnzeigeWeg, false}, {Ende::AnzeigeWeg, true}};

std::string FallName(const ::testing::TestParamInfo<Fall>& i)
{
    const char* n[] = {"Sigterm", "Sighup", "DisplayGone"};
    return std::string(n[int(i.param.ende)]) + (i.param.speichernBeiEnde ? "Save" : "Copy");
}

INSTANTIATE_TEST_SUITE_P(Enden, ProgrammendeX11, ::testing::ValuesIn(Faelle), FallName);

}  // namespace
