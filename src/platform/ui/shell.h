#pragma once
// Hands a document, web page or mail link to the desktop. Tests replace the
// opener to see what would have been opened.

#include <QString>
#include <QStringList>
#include <functional>

// Returns false when the desktop could not open it.
bool ShellOpen(const QString& target);
// Starts a program detached with its arguments (never through a shell string).
bool StartProgram(const QString& program, const QStringList& arguments);

class ScopedShellOpener {
public:
    using Opener = std::function<bool(const QString&)>;
    explicit ScopedShellOpener(Opener o);
    ~ScopedShellOpener();
    ScopedShellOpener(const ScopedShellOpener&) = delete;
    ScopedShellOpener& operator=(const ScopedShellOpener&) = delete;

private:
    Opener previous_;
};
