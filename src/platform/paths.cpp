#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString& overrideFolder()
{
    static QString f;
    return f;
}
QString withSlash(QString s)
{
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}
}

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return withSlash(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString& folder) { overrideFolder() = folder.isEmpty() ? QString() : withSlash(NativePath(folder)); }

QString UserDataFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return withSlash(base + QStringLiteral("/Razu"));
}

QString NativePath(const QString& stored)
{
    QString p = stored;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

bool HasDrivePart(const QString& path)
{
    const QString p = NativePath(path);
    if (p.startsWith(QLatin1Char('/')))
        return true;
    return p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter();
}

bool SamePathText(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return QString::compare(NativePath(a), NativePath(b), Qt::CaseInsensitive) == 0;
#else
    return NativePath(a) == NativePath(b);
#endif
}

QString BareFileName(const QString& stored)
{
    const QString p = NativePath(stored);
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

bool StaysInsideFolder(const QString& relative)
{
    const QString p = NativePath(relative);
    if (p.isEmpty() || HasDrivePart(p))
        return false;
    const QStringList teile = p.split(QLatin1Char('/'));
    for (const QString& t : teile)
        if (t == QLatin1String(".."))
            return false;
    return true;
}
