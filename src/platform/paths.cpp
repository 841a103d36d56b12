/*
 * Works out the program's folders and handles stored paths as text, with backslashes turned into
 * slashes before anything is compared or split. Folder functions return a trailing slash, so a
 * file name can be appended directly. Two helpers at the end go beyond text: one derives the
 * permissions for new files from the process mask, the other follows symbolic links on disk.
 */
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
// Empty means no override, so ProgramFolder falls back to the executable's directory.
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

// An empty folder removes the override.
void SetProgramFolder(const QString& folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : withSlash(NativePath(folder));
}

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

// True for anything not relative: a leading slash or backslash, and also a drive letter without
// one, as in "C:list.txt".
bool HasDrivePart(const QString& path)
{
    const QString p = NativePath(path);
    if (p.startsWith(QLatin1Char('/')))
        return true;
    return p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter();
}

// Compares text only; ".." parts and links are not resolved.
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
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and returns the whole name.
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

bool StaysInsideFolder(const QString& relative)
{
    const QString p = NativePath(relative);
    if (p.isEmpty() || HasDrivePart(p))
        return false;
    const QStringList teile = p.split(QLatin1Char('/'));
    // Only a whole part counts: "a/../b" is refused, "a..b" passes.
    for (const QString& t : teile)
        if (t == QLatin1String(".."))
            return false;
    return true;
}

QFileDevice::Permissions NewFilePermissions()
{
#ifdef Q_OS_UNIX
    // /proc tells the mask without changing it; umask() can only be read by
    // setting it, which another thread could catch in between.
    unsigned maske = 022;
    // Stays false when the file, its line or a valid octal number is missing; then umask() is
    // asked.
    bool gelesen = false;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& zeile : status.readAll().split('\n')) {
            if (zeile.startsWith("Umask:")) {
                maske = zeile.mid(6).trimmed().toUInt(&gelesen, 8);
                break;
            }
        }
    }
    if (!gelesen) {
        // umask returns the previous mask and leaves 0 in force, so the next call must put it
        // back.
        const mode_t m = ::umask(0);
        ::umask(m);
        maske = unsigned(m);
    }
    // A mask of 022 leaves 0644: the owner reads and writes, others only read. Execute bits are
    // never given.
    const unsigned modus = 0666u & ~maske;
    QFileDevice::Permissions p;
    if (modus & 0400)
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (modus & 0200)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (modus & 0040)
        p |= QFileDevice::ReadGroup;
    if (modus & 0020)
        p |= QFileDevice::WriteGroup;
    if (modus & 0004)
        p |= QFileDevice::ReadOther;
    if (modus & 0002)
        p |= QFileDevice::WriteOther;
    return p;
#else
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
        | QFileDevice::ReadGroup | QFileDevice::ReadOther;
#endif
}

// "bild.png" with 2 becomes "bild_2.png", "liste" with 3 becomes "liste_3". name should be a bare
// file name, because the last dot is sought in the whole text.
QString NterDateiname(const QString& name, int n)
{
    if (n <= 1)
        return name;
    const int punkt = name.lastIndexOf(QLatin1Char('.'));
    const QString zusatz = QLatin1Char('_') + QString::number(n);
    return punkt < 0 ? name + zusatz : name.left(punkt) + zusatz + name.mid(punkt);
}

// A path that is no link comes back unchanged, whether or not it exists. Empty means that the
// chain is circular, has 40 or more links or has an unreadable target.
QString FinalLinkTarget(const QString& path)
{
    QString p = path;
    // the limit the system itself puts on a chain of links
    for (int i = 0; i < 40; ++i) {
        const QFileInfo info(p);
        if (!info.isSymLink())
            return p;
        p = info.symLinkTarget();
        if (p.isEmpty())
            return QString();
    }
    return QString();
}
