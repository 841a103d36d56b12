/*
 * Turns a picture name into a QImage by trying several readers in turn. BildLaden resolves the
 * name against the picture folder, forces the BMP or JPEG reader by extension, then tries the PCX
 * reader and last the bound TBildbibliothek. That library is one shared object held by gebunden():
 * NViewLibBinden fills it with the real library or with Qt's readers, and NViewLibFreigeben
 * empties it. The forced readers report failure by exception, a TBildbibliothek by a null image,
 * and BildLaden joins the two ways.
 */
#include "pictures/bildladen.h"

#include "pictures/pcx.h"
#include "platform/exceptions.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLibrary>

#include <cstdlib>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The single owner of the bound library, created at first use; assigning to it destroys the
// library bound before.
std::unique_ptr<TBildbibliothek>& gebunden()
{
    static std::unique_ptr<TBildbibliothek> b;
    return b;
}

// Extension with its dot, ASCII lower case; empty when the name has none.
QString endung(const QString& name)
{
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype trenner = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    // A dot before the last separator belongs to a folder: "alt.1/bild" has no extension, while
    // "alt.1/bild.JPG" gives ".jpg".
    if (punkt < 0 || punkt < trenner)
        return QString();
    QString e = name.mid(punkt);
    for (QChar& c : e)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return e;
}

// One format only: no guessing from the content.
QImage lesenAls(const QString& path, const char* format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open picture file \"%1\"").arg(path));
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    QImage bild = reader.read();
    if (bild.isNull())
        throw EReadError(QStringLiteral("\"%1\": %2").arg(path, reader.errorString()));
    return bild;
}

class QtBildleser : public TBildbibliothek {
public:
    QImage NViewLibLoad(const QString& fullName) override
    {
        QFile file(fullName);
        if (!file.open(QIODevice::ReadOnly))
            return QImage();
        // No format is named, so Qt may recognise it from the content, unlike in lesenAls.
        QImageReader reader(&file);
        return reader.read();
    }
};

#ifndef Q_OS_WIN
// Outside Windows a library hands back a packed bitmap (40-byte info header,
// colour table, rows) allocated with malloc; we own it afterwards.
QImage gepacktesBitmap(const uint8_t* dib)
{
    // Put together byte by byte, lowest first, so the block needs no particular alignment.
    auto u32 = [&](int at) {
        return uint32_t(dib[at]) | uint32_t(dib[at + 1]) << 8 | uint32_t(dib[at + 2]) << 16
            | uint32_t(dib[at + 3]) << 24;
    };
    auto u16 = [&](int at) { return uint32_t(dib[at]) | uint32_t(dib[at + 1]) << 8; };
    const uint32_t kopf = u32(0);
    const int32_t breite = int32_t(u32(4));
    const int32_t hoehe = int32_t(u32(8));
    const uint32_t bits = u16(14);
    const uint32_t kompression = u32(16);
    uint32_t farben = u32(32);
    // Checked before any size is computed from these fields, since the number of bytes copied
    // below follows from them. A negative height means rows stored from the top down and is
    // allowed within the same limit.
    if (kopf != 40 || kompression != 0 || breite < 1 || breite > PCXMaxKante || hoehe == 0 || hoehe < -PCXMaxKante
        || hoehe > PCXMaxKante)
        return QImage();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return QImage();
    // A count of 0 stands for the full table: 256 entries at 8 bits per pixel.
    if (bits <= 8 && (farben == 0 || farben > (1u << bits)))
        farben = 1u << bits;
    if (bits > 8)
        farben = 0;
    // Rows are padded to whole groups of 4 bytes: 10 pixels at 24 bits are 30 bytes and take 32.
    const qint64 zeile = (qint64(breite) * bits + 31) / 32 * 4;
    const qint64 groesse = 40 + qint64(farben) * 4 + zeile * std::abs(hoehe);
    // Qt's BMP reader expects a whole file, so the 14-byte file header missing from a packed
    // bitmap is put in front. With 256 colours the pixels start at 14 + 40 + 1024 = 1078.
    QByteArray bmp(14, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    const uint32_t gesamt = uint32_t(groesse + 14), beginn = uint32_t(14 + 40 + farben * 4);
    std::memcpy(bmp.data() + 2, &gesamt, 4);
    std::memcpy(bmp.data() + 10, &beginn, 4);
    bmp.append(reinterpret_cast<const char*>(dib), qsizetype(groesse));
    QBuffer puffer(&bmp);
    puffer.open(QIODevice::ReadOnly);
    QImageReader reader(&puffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
#endif

// Keeps the library together with the function taken from it, because load_ may be called only
// while lib_ stays loaded.
class AeussereBibliothek : public TBildbibliothek {
public:
    using LoadFn = void* (*)(const char*, int);
    AeussereBibliothek(std::unique_ptr<QLibrary> lib, LoadFn load) : lib_(std::move(lib)), load_(load) {}
    ~AeussereBibliothek() override { lib_->unload(); }  // a failure here is of no interest

    QImage NViewLibLoad(const QString& fullName) override
    {
        const QByteArray name = QFile::encodeName(QDir::toNativeSeparators(fullName));
        void* handle = load_(name.constData(), 0);
        if (!handle)
            return QImage();
#ifdef Q_OS_WIN
        // fromHBITMAP copies the pixels, so the handle is ours to delete straight afterwards.
        QImage bild = QImage::fromHBITMAP(static_cast<HBITMAP>(handle));
        DeleteObject(static_cast<HBITMAP>(handle));
        return bild;
#else
        QImage bild = gepacktesBitmap(static_cast<const uint8_t*>(handle));
        std::free(handle);
        return bild;
#endif
    }

private:
    std::unique_ptr<QLibrary> lib_;
    LoadFn load_;
};

}  // namespace

QString NViewLibDateiname()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("NViewLib.dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("libNViewLib.dylib");
#else
    return QStringLiteral("libNViewLib.so");
#endif
}

std::unique_ptr<TBildbibliothek> QtBildleserBibliothek()
{
    return std::make_unique<QtBildleser>();
}

std::unique_ptr<TBildbibliothek> NViewLibLaden(const QString& absolutePath)
{
    // Only an existing file at an absolute path: a bare name would send the
    // loader through the library search path.
    const QFileInfo info(absolutePath);
    if (!info.isAbsolute() || !info.isFile())
        return nullptr;
    auto lib = std::make_unique<QLibrary>(info.absoluteFilePath());
    if (!lib->load())
        return nullptr;
    auto load = reinterpret_cast<AeussereBibliothek::LoadFn>(lib->resolve("NViewLibLoad"));
    if (!load) {
        // Destroying a QLibrary does not unload it, so this has to be done by hand.
        lib->unload();
        return nullptr;
    }
    using SpracheFn = void (*)(const char*);
    // The language entry is optional; a library without it is still bound.
    if (auto sprache = reinterpret_cast<SpracheFn>(lib->resolve("NViewLibSetLanguage")))
        sprache("English");
    return std::make_unique<AeussereBibliothek>(std::move(lib), load);
}

TBildbibliothek* Bildbibliothek()
{
    return gebunden().get();
}

void NViewLibSetzen(std::unique_ptr<TBildbibliothek> bibliothek)
{
    // The library bound before is destroyed here, so a pointer obtained earlier from
    // Bildbibliothek() must not be used any more.
    gebunden() = std::move(bibliothek);
}

// Something is bound in either case; the result only tells which of the two it is.
bool NViewLibBinden()
{
    if (auto echt = NViewLibLaden(ProgramFolder() + NViewLibDateiname())) {
        NViewLibSetzen(std::move(echt));
        return true;
    }
    NViewLibSetzen(QtBildleserBibliothek());
    return false;
}

void NViewLibFreigeben()
{
    NViewLibSetzen(nullptr);
}

void BildLaden(QImage& picture, const AnsiString& name, const QString& bilderverzeichnis)
{
    BildLaden(picture, name.toQString(), bilderverzeichnis);
}

bool IstBilddatei(const QString& datei)
{
    const QFileInfo info(datei);
    // Tested before the file is opened, as opening or reading a special file may already block.
    if (!info.isFile() || info.size() <= 0)
        return false;
    QImage bild;
    try {
        BildLaden(bild, datei, QString());
    } catch (const std::exception&) {
        return false;
    }
    return !bild.isNull();
}

void BildLaden(QImage& picture, const QString& name, const QString& bilderverzeichnis)
{
    if (name.isEmpty() || name == QLatin1String("."))
        return;
    const QString pfad = NativePath(name);
    // A name with a drive part stands for itself, any other is appended to the picture folder.
    const QString voll = HasDrivePart(pfad) ? pfad : NativePath(bilderverzeichnis) + pfad;
    const QString ext = endung(name);
    // A stored name must not lead out of the picture folder.
    if (name.size() > 2 && !HasDrivePart(pfad) && !StaysInsideFolder(pfad))
        throw EReadError(QStringLiteral("Picture name leads outside the picture folder: %1").arg(name));

    // lesenAls throws before the assignment takes place, so a failed attempt leaves picture as it
    // was for the next reader.
    try {
        if (name.size() <= 2) {
            picture = lesenAls(pfad, "bmp");
        } else if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg")) {
            picture = lesenAls(voll, "jpeg").convertToFormat(QImage::Format_RGB888);
        } else {
            picture = lesenAls(voll, "bmp");
        }
        return;
    } catch (const Exception&) {
        // next: the PCX reader
    }

    try {
        // Loaded into a local object, so a PCX failure does not touch picture either.
        TPCXBitmap pcx;
        pcx.LoadFromFile(voll);
        picture = pcx.Bild();
    } catch (const Exception&) {
        static const char* const nie[] = {".bmp", ".pcx", ".wmf", ".ico"};
        // "foto.png" fails as BMP and as PCX, is not in the list and goes to the library. A name
        // without an extension is let through too.
        const bool erlaubt = std::none_of(std::begin(nie), std::end(nie),
                                          [&](const char* e) { return ext == QLatin1String(e); });
        if (TBildbibliothek* bib = Bildbibliothek(); bib && erlaubt) {
            QImage bild = bib->NViewLibLoad(voll);
            if (!bild.isNull()) {
                picture = std::move(bild);
                return;
            }
        }
        // Throws the PCX reader's exception on, which is why the library is tried inside this
        // handler: a null image or no library ends here.
        throw;
    }
}
