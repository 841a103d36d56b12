#pragma once
// Item pictures: one routine turns a stored picture name into a bitmap.

#include "platform/ansistring.h"

#include <QImage>
#include <QString>

#include <memory>

// Fills picture from the file name, or throws (EReadError) the failure of the
// last attempt and leaves picture unchanged. A name without a folder lies in
// the document's picture folder, bilderverzeichnis. Order: a name of one or
// two characters as a Windows bitmap (no folder added); ".jpg"/".jpeg" through
// the JPEG reader into a 24-bit bitmap; anything else as a Windows bitmap
// (format forced); then the PCX reader; then the optional outside picture
// library, never for ".bmp", ".pcx", ".wmf" or ".ico". An empty name and "."
// change nothing.
void BildLaden(QImage& picture, const QString& name, const QString& bilderverzeichnis);
void BildLaden(QImage& picture, const AnsiString& name, const QString& bilderverzeichnis);
// Whether the file (a full name) loads as a picture the way BildLaden loads
// it. Only a regular file with content is read: a pipe, a device or a file
// of the system's process folder (size 0) could block the reading for good.
bool IstBilddatei(const QString& datei);

// The optional outside picture library: reads picture formats the program
// cannot read itself.
class TBildbibliothek {
public:
    virtual ~TBildbibliothek() = default;
    // A null image when it cannot read the file.
    virtual QImage NViewLibLoad(const QString& fullName) = 0;
};

// The bound library, or nullptr (the program works without one).
TBildbibliothek* Bildbibliothek();

// Start-up: binds a real library with the two entry points when its file lies
// beside the program (loaded by that absolute path only, never through the
// library search path), else the stand-in over Qt's image readers. Returns
// true when the real library was bound.
bool NViewLibBinden();
// Close: releases whatever is bound.
void NViewLibFreigeben();
// Binds the given library (nullptr: none); for tests and special start-ups.
void NViewLibSetzen(std::unique_ptr<TBildbibliothek> bibliothek);

// File name of the real library beside the program.
QString NViewLibDateiname();
// The stand-in: Qt's image readers (PNG, GIF, TIFF, WebP ... as the
// installed plugins provide).
std::unique_ptr<TBildbibliothek> QtBildleserBibliothek();
// A real library at an absolute path; nullptr when it cannot be loaded or
// lacks "NViewLibLoad". Calls "NViewLibSetLanguage" with "English" once.
std::unique_ptr<TBildbibliothek> NViewLibLaden(const QString& absolutePath);
