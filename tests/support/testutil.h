#pragma once
// Helpers shared by the tests.

#include "platform/format.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Fixed separators for tests: "." decimal, "," grouping, "$" in front.
FormatLocale TestLocale();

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
