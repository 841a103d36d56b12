/*
 * Gives tests fixed or locale-derived number formats, whole-file reads and writes, the source
 * folder, and a way to act on a modal window from inside its own event loop.
 */
#include "support/testutil.h"

#include <QFile>
#include <QLocale>
#include <QTimer>

FormatLocale TestLocale()
{
    FormatLocale l;
    l.dezimaltrenner = QLatin1Char('.');
    l.tausendertrenner = QLatin1Char(',');
    l.waehrungssymbol = QStringLiteral("$");
    l.waehrungsposition = 0;
    return l;
}

FormatLocale FormatLocaleVon(const char* name)
{
    const QLocale q(QString::fromLatin1(name));
    FormatLocale l;
    // Qt gives the separators as strings, of which the first character is taken; a locale without
    // grouping gets a null QChar.
    l.dezimaltrenner = q.decimalPoint().isEmpty() ? QLatin1Char('.') : q.decimalPoint().at(0);
    l.tausendertrenner = q.groupSeparator().isEmpty() ? QChar() : q.groupSeparator().at(0);
    l.waehrungssymbol = q.currencySymbol(QLocale::CurrencySymbol);
    return l;
}

// previous_ is filled before the body installs l, so nested scopes unwind in order.
ScopedFormatLocale::ScopedFormatLocale(const FormatLocale& l) : previous_(formatLocale())
{
    setFormatLocale(l);
}
ScopedFormatLocale::~ScopedFormatLocale()
{
    setFormatLocale(previous_);
}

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

void Waehrend(std::function<void()> f)
{
    // f is moved into the lambda because it runs after this function has returned, once an event
    // loop turns.
    QTimer::singleShot(0, [f = std::move(f)] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            w->activateWindow();
            QApplication::setActiveWindow(w);
        }
        f();
    });
}
