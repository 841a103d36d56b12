/*
 * Sends targets and program starts either to a replaceable opener or to Qt. A ScopedShellOpener
 * swaps its opener in and later puts the previous one back, so nested scopes must end in reverse
 * order.
 */
#include "platform/ui/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
ScopedShellOpener::Opener& opener()
{
    static ScopedShellOpener::Opener o;
    return o;
}
}

ScopedShellOpener::ScopedShellOpener(Opener o) : previous_(std::move(opener()))
{
    opener() = std::move(o);
}
ScopedShellOpener::~ScopedShellOpener()
{
    opener() = std::move(previous_);
}

bool ShellOpen(const QString& target)
{
    if (opener())
        return opener()(target);
    QUrl url(target);
    if (url.scheme().size() <= 1)  // a plain path, or one with a drive letter
        url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

bool StartProgram(const QString& program, const QStringList& arguments)
{
    // The opener gets one joined line, such as "prog a b"; the real start keeps the arguments
    // separate.
    if (opener())
        return opener()(program
                        + (arguments.isEmpty() ? QString() : QLatin1Char(' ') + arguments.join(QLatin1Char(' '))));
    return QProcess::startDetached(program, arguments);
}
