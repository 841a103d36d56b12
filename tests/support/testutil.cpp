#include "support/testutil.h"

#include <QFile>

FormatLocale TestLocale()
{
    FormatLocale l;
    l.dezimaltrenner = QLatin1Char('.');
    l.tausendertrenner = QLatin1Char(',');
    l.waehrungssymbol = QStringLiteral("$");
    l.waehrungsposition = 0;
    return l;
}

ScopedFormatLocale::ScopedFormatLocale(const FormatLocale& l) : previous_(formatLocale()) { setFormatLocale(l); }
ScopedFormatLocale::~ScopedFormatLocale() { setFormatLocale(previous_); }

QByteArray ReadFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QString SourceDir()
{
    const QByteArray d = qgetenv("RAZU_SOURCE_DIR");
    return d.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(d);
}
