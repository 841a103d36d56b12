#pragma once
// Helpers shared by the tests.

#include "platform/format.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

// Fixed separators for tests: "." decimal, "," grouping, "$" in front.
FormatLocale TestLocale();

// The separators Qt gives for a locale by name ("de_CH"), as the program
// takes them from the system's locale.
FormatLocale FormatLocaleVon(const char* name);
// The locales whose grouping the entry window must read back: ASCII and
// non-ASCII separators (U+2019 de_CH/it_CH, U+202F fr_FR/fr_CH, U+00A0 sv_SE).
inline constexpr const char* GruppierendeLocales[] = {"C",     "en_US", "de_DE", "de_CH",
                                                      "it_CH", "fr_FR", "fr_CH", "sv_SE"};

// Sets the format locale for the scope and restores it after.
class ScopedFormatLocale {
public:
    explicit ScopedFormatLocale(const FormatLocale& l);
    ~ScopedFormatLocale();

private:
    FormatLocale previous_;
};

QByteArray ReadFileBytes(const QString& path);
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
// Folder of the checkout (RAZU_SOURCE_DIR, set by CTest).
QString SourceDir();

// Runs f once the modal window about to run is up, made active first (a box
// that closed does not hand the activation back on the offscreen
// platform); f closes it.
void Waehrend(std::function<void()> f);

// The shown window of that object name and class (a dialog while it runs),
// else nullptr: a test reaches a window as the user does, not through a
// pointer the program would keep for it.
template <class T>
T* OffenesFenster(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            if (auto* t = dynamic_cast<T*>(w))
                return t;
    return nullptr;
}
