#pragma once
// An X server of the test's own (Xvfb on a free display) with openbox on it,
// and a home of the test's own, for tests that start the program itself and
// drive it as a user does.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <initializer_list>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

// A process that ends with the test, however the test ends.
inline void MitDemTestBeenden(QProcess& p)
{
    p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Asked to end first; killed if it does not.
inline void Beenden(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

inline void Abwuergen(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.kill();
    p.waitForFinished(5000);
}

// Polls the condition while events go on; false when it did not come in time.
inline bool Warten(const std::function<bool()>& bedingung, int ms = 60000)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        QTest::qWait(25);
    }
    return true;
}

// Set by scripts/test.sh where Xvfb, openbox and the X tools are installed:
// a window test that cannot have its session there fails, as a skip would
// pass unseen.
inline bool FenstertestsPflicht()
{
    return qEnvironmentVariableIntValue("RAZU_FENSTERTESTS_PFLICHT") != 0;
}

// Ends a fixture's SetUp whose session did not start (warum: why not).
#define RAZU_OHNE_XSITZUNG(warum)                                                                                      \
    do {                                                                                                               \
        if (FenstertestsPflicht())                                                                                     \
            GTEST_FAIL() << "no X session, though required: " << (warum).toStdString();                                \
        GTEST_SKIP() << (warum).toStdString();                                                                         \
    } while (false)

class XSitzung {
public:
    ~XSitzung()
    {
        Beenden(wm_);
        Beenden(x_);
    }

    // Empty when it runs; else why not. The home gets XDG folders of its own.
    QString Starten(const QString& heim, QSize bildschirm)
    {
        for (const char* w : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(w)).isEmpty())
                return QStringLiteral("%1 is not installed").arg(QLatin1String(w));
        // Xvfb picks a free display itself and names it on a pipe.
        int rohr[2];
        if (::pipe(rohr) != 0)
            return QStringLiteral("no pipe");
        ::fcntl(rohr[0], F_SETFD, FD_CLOEXEC);
        const int schreiben = rohr[1];
        x_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        x_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        x_.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QString::number(schreiben), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(bildschirm.width()).arg(bildschirm.height()),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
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

        QDir().mkpath(heim);
        umgebung_ = QProcessEnvironment::systemEnvironment();
        umgebung_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(nummer.trimmed()));
        umgebung_.insert(QStringLiteral("HOME"), heim);
        for (const char* v : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
            const QString ordner = heim + QLatin1Char('/') + QLatin1String(v);
            QDir().mkpath(ordner);
            QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            umgebung_.insert(QLatin1String(v), ordner);
        }
        umgebung_.remove(QStringLiteral("QT_QPA_PLATFORM"));
        umgebung_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        umgebung_.remove(QStringLiteral("SESSION_MANAGER"));
        MitDemTestBeenden(wm_);
        wm_.setProcessEnvironment(umgebung_);
        wm_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        wm_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // openbox names its check window on the root once it manages the
        // screen; one that ends or never does so is reported as it is.
        QString antwort;
        const bool bereit = Warten([&] {
            antwort = Aufruf("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
            return antwort.contains(QStringLiteral("window id")) || wm_.state() == QProcess::NotRunning
                || x_.state() == QProcess::NotRunning;
        });
        if (x_.state() == QProcess::NotRunning)
            return QStringLiteral("Xvfb ended (exit code %1)").arg(x_.exitCode());
        if (wm_.state() == QProcess::NotRunning)
            return QStringLiteral("openbox ended at its start (exit code %1)").arg(wm_.exitCode());
        if (!bereit)
            return QStringLiteral("openbox did not take the screen in 60 s; xprop said: %1").arg(antwort.trimmed());
        return {};
    }

    // The display goes away under the programs on it, as when a session dies.
    void AnzeigeWegnehmen() { Abwuergen(x_); }

    QProcessEnvironment Umgebung() const { return umgebung_; }
    QString Heim(const char* v) const { return umgebung_.value(QLatin1String(v)); }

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
    QString Aufruf(const char* programm, std::initializer_list<const char*> argumente) const
    {
        QStringList a;
        for (const char* s : argumente)
            a << QString::fromLatin1(s);
        return Aufruf(programm, a);
    }
    void Xdotool(const QStringList& argumente) const { Aufruf("xdotool", argumente); }

    // The program's visible windows.
    QList<quint64> Fenster(qint64 pid) const
    {
        QList<quint64> ids;
        const QStringList zeilen = Aufruf("xdotool",
                                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--pid"), QString::number(pid)})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& z : zeilen)
            ids << z.trimmed().toULongLong();
        return ids;
    }
    QString Titel(quint64 fenster) const
    {
        return Aufruf("xdotool", {QStringLiteral("getwindowname"), QString::number(fenster)}).trimmed();
    }

private:
    QProcess x_, wm_;
    QProcessEnvironment umgebung_;
};
