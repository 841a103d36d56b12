/*
 * Checks how BildLaden turns a picture name into a QImage: which folder the name is looked up in,
 * which reader gets the file, and when the outside library is asked. The fixture writes sound and
 * damaged files into a temporary folder and installs a recording library, so a test sees both the
 * result and the request. Two later tests bind a library through NViewLibBinden instead. Library,
 * working folder and program folder are process-wide, so they have to be put back before the next
 * test runs.
 */
#include "pcxschreiber.h"

#include "model/dokument.h"
#include "pictures/bildladen.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "support/testutil.h"

#include <QDir>
#include <QLibrary>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Records what the outside library is asked; reads names ending in "ok".
class Protokollbibliothek : public TBildbibliothek {
public:
    QStringList gefragt;
    QImage NViewLibLoad(const QString& fullName) override
    {
        gefragt.append(fullName);
        // The name alone decides here; the file is not opened. So x.gif with damaged content still
        // comes back as 3x3, while x.png gets the null image that stands for a failed read.
        if (fullName.endsWith(QLatin1String(".gif")) || fullName.endsWith(QLatin1String(".tga")))
            return QImage(3, 3, QImage::Format_RGB32);
        return QImage();
    }
};

class BildLadenTest : public ::testing::Test {
protected:
    QTemporaryDir ordner;
    QString Bilderverzeichnis;  // the document's picture folder
    QString alterArbeitsordner;
    // Borrowed: NViewLibSetzen takes the ownership, so this pointer must not be used after
    // NViewLibFreigeben.
    Protokollbibliothek* bibliothek = nullptr;

    void SetUp() override
    {
        alterArbeitsordner = QDir::currentPath();
        Bilderverzeichnis = ordner.path() + "/bilder/";
        QDir().mkpath(Bilderverzeichnis + "sub");
        QDir().mkpath(ordner.path() + "/arbeit");
        QDir::setCurrent(ordner.path() + "/arbeit");
        auto b = std::make_unique<Protokollbibliothek>();
        bibliothek = b.get();
        NViewLibSetzen(std::move(b));
    }
    void TearDown() override
    {
        // Also runs after tests that have released the library themselves, so a second release
        // must do no harm.
        NViewLibFreigeben();
        QDir::setCurrent(alterArbeitsordner);
    }

    static QImage bild(int w, int h, QRgb farbe)
    {
        QImage b(w, h, QImage::Format_RGB32);
        b.fill(farbe);
        return b;
    }
    void speichern(const QString& pfad, const QImage& b, const char* format)
    {
        ASSERT_TRUE(b.save(pfad, format)) << pfad.toStdString();
    }
};

}  // namespace

// The readable files differ in width, so the width of the result tells which file and which reader
// answered. bmp.gif must come back 10 wide although the library would offer 3 for a .gif: bitmap
// content goes first. echt.tga holds a PNG 14 wide but must give the library's 3. Damaged .bmp,
// .pcx, .wmf and .ico files fail without the library being asked.
TEST_F(BildLadenTest, LoadOrder)
{
    const QString bv = Bilderverzeichnis;
    speichern(bv + "p.bmp", bild(5, 4, qRgb(255, 0, 0)), "BMP");
    speichern(bv + "sub/q.bmp", bild(6, 4, qRgb(0, 255, 0)), "BMP");
    speichern(bv + "F.JPG", bild(7, 4, qRgb(0, 0, 255)), "JPEG");
    speichern(ordner.path() + "/voll.jpeg", bild(8, 4, qRgb(0, 0, 255)), "JPEG");
    speichern(bv + "png.bmp", bild(9, 4, qRgb(1, 2, 3)), "PNG");                // content is no bitmap
    speichern(bv + "bmp.gif", bild(10, 4, qRgb(1, 2, 3)), "BMP");               // a bitmap under another name
    speichern(QDir::currentPath() + "/ab", bild(11, 4, qRgb(1, 2, 3)), "BMP");  // short name: working folder
    ASSERT_TRUE(WriteFileBytes(bv + "pcx.bmp", PcxSchreiben(Testvorlage(12, 4, false))));
    ASSERT_TRUE(WriteFileBytes(bv + "p.pcx", PcxSchreiben(Testvorlage(13, 4, true))));
    for (const char* kaputt : {"x.bmp", "x.pcx", "x.wmf", "x.ico", "x.gif", "x.png", "x.jpg"})
        ASSERT_TRUE(WriteFileBytes(bv + kaputt, QByteArray("damaged picture data")));
    speichern(bv + "echt.tga", bild(14, 4, qRgb(1, 2, 3)), "PNG");

    struct Fall {
        QString name;
        int breite;  // 0: must fail
        bool bibliothekGefragt;
        QImage::Format format = QImage::Format_Invalid;  // checked when set
    };
    // The name with a backslash was saved with a slash, so the loader has to accept both
    // separators. Damaged .jpg and .png files do reach the library; its null image then ends in
    // EReadError.
    const Fall faelle[] = {
        {"p.bmp", 5, false},
        {"sub\\q.bmp", 6, false},
        {"F.JPG", 7, false, QImage::Format_RGB888},
        {ordner.path() + "/voll.jpeg", 8, false, QImage::Format_RGB888},
        {"bmp.gif", 10, false},
        {"ab", 11, false},
        {"pcx.bmp", 12, false},
        {"p.pcx", 13, false},
        {"png.bmp", 0, false},
        {"x.bmp", 0, false},
        {"x.pcx", 0, false},
        {"x.wmf", 0, false},
        {"x.ico", 0, false},
        {"x.jpg", 0, true},
        {"x.png", 0, true},
        {"x.gif", 3, true},  // the library reads it
        {"echt.tga", 3, true},
        {"missing.bmp", 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        bibliothek->gefragt.clear();
        // No case expects a width of 1, so this picture shows whether a failed load has touched
        // the caller's image.
        QImage b = bild(1, 1, qRgb(9, 9, 9));
        if (f.breite == 0) {
            EXPECT_THROW(BildLaden(b, f.name, Bilderverzeichnis), EReadError);
            EXPECT_EQ(b.size(), QSize(1, 1));  // unchanged
        } else {
            EXPECT_NO_THROW(BildLaden(b, f.name, Bilderverzeichnis));
            EXPECT_EQ(b.width(), f.breite);
            if (f.format != QImage::Format_Invalid) {
                EXPECT_EQ(b.format(), f.format);
            }
        }
        EXPECT_EQ(!bibliothek->gefragt.isEmpty(), f.bibliothekGefragt);
        if (f.bibliothekGefragt) {
            EXPECT_EQ(bibliothek->gefragt.value(0), bv + f.name);  // the full name
        }
    }
}

TEST_F(BildLadenTest, EmptyNameAndDotChangeNothing)
{
    for (const QString& name : {QString(), QStringLiteral(".")}) {
        QImage b = bild(2, 2, qRgb(1, 1, 1));
        EXPECT_NO_THROW(BildLaden(b, name, Bilderverzeichnis));
        EXPECT_EQ(b.size(), QSize(2, 2));
    }
    QImage b;
    EXPECT_NO_THROW(BildLaden(b, AnsiString(), Bilderverzeichnis));
    EXPECT_TRUE(bibliothek->gefragt.isEmpty());
}

TEST_F(BildLadenTest, WithoutLibraryTheFailureOfThePcxAttemptReachesTheCaller)
{
    NViewLibFreigeben();
    EXPECT_EQ(Bildbibliothek(), nullptr);
    // The content is a valid PNG that Qt could decode, so the error also shows that Qt's readers
    // do not step in by themselves when no library is set.
    speichern(Bilderverzeichnis + "g.gif", bild(4, 4, qRgb(1, 2, 3)), "PNG");
    QImage b;
    EXPECT_THROW(BildLaden(b, QStringLiteral("g.gif"), Bilderverzeichnis), EReadError);
}

TEST_F(BildLadenTest, QtReadersStandInForTheOutsideLibrary)
{
    SetProgramFolder(ordner.path());  // no library beside the program
    // False means that no real library was bound, yet a replacement is installed: a non-null
    // Bildbibliothek() does not tell the two apart.
    EXPECT_FALSE(NViewLibBinden());
    ASSERT_NE(Bildbibliothek(), nullptr);
    speichern(Bilderverzeichnis + "g.tif", bild(4, 3, qRgb(1, 2, 3)), "TIFF");
    speichern(Bilderverzeichnis + "p.png", bild(5, 3, qRgb(1, 2, 3)), "PNG");
    speichern(Bilderverzeichnis + "png.bmp", bild(6, 3, qRgb(1, 2, 3)), "PNG");
    QImage b;
    BildLaden(b, QStringLiteral("g.tif"), Bilderverzeichnis);
    EXPECT_EQ(b.size(), QSize(4, 3));
    BildLaden(b, QStringLiteral("p.png"), Bilderverzeichnis);
    EXPECT_EQ(b.size(), QSize(5, 3));
    EXPECT_THROW(BildLaden(b, QStringLiteral("png.bmp"), Bilderverzeichnis), EReadError);  // never asked for ".bmp"
    NViewLibFreigeben();
    EXPECT_EQ(Bildbibliothek(), nullptr);
    EXPECT_THROW(BildLaden(b, QStringLiteral("g.tif"), Bilderverzeichnis), EReadError);
    SetProgramFolder(QString());
}

TEST_F(BildLadenTest, RealLibraryBesideTheProgram)
{
    SetProgramFolder(QStringLiteral(NVIEWLIB_DIR));
    ASSERT_TRUE(NViewLibBinden());
    // Opening the same file again yields the module already loaded in the process, so the function
    // resolved from it sees the state of the bound library and not that of a fresh copy.
    QLibrary selbe(QStringLiteral(NVIEWLIB_DIR) + NViewLibDateiname());
    ASSERT_TRUE(selbe.load());
    auto sprache = reinterpret_cast<const char* (*)()>(selbe.resolve("NViewLibTestSprache"));
    ASSERT_NE(sprache, nullptr);
    EXPECT_STREQ(sprache(), "English");

    ASSERT_TRUE(WriteFileBytes(Bilderverzeichnis + "a.xyz", QByteArray("anything")));
    QImage b;
    BildLaden(b, QStringLiteral("a.xyz"), Bilderverzeichnis);
    ASSERT_EQ(b.size(), QSize(2, 2));
    // Four different colours expose a wrong row order and swapped channels. Either mistake would
    // exchange red and blue in column 0; in column 1 a flip also exchanges green and white, while
    // a channel swap leaves them alone. The OR sets alpha, which is not compared.
    EXPECT_EQ(b.pixel(0, 1) | 0xFF000000, qRgb(255, 0, 0));
    EXPECT_EQ(b.pixel(1, 1) | 0xFF000000, qRgb(0, 255, 0));
    EXPECT_EQ(b.pixel(0, 0) | 0xFF000000, qRgb(0, 0, 255));
    EXPECT_EQ(b.pixel(1, 0) | 0xFF000000, qRgb(255, 255, 255));
    // A handle of 0: the PCX attempt's failure.
    ASSERT_TRUE(WriteFileBytes(Bilderverzeichnis + "a.abc", QByteArray("anything")));
    EXPECT_THROW(BildLaden(b, QStringLiteral("a.abc"), Bilderverzeichnis), EReadError);
    NViewLibFreigeben();
    selbe.unload();

    // Without the load entry point, or named without its folder: no library.
    EXPECT_EQ(NViewLibLaden(QStringLiteral(NVIEWLIB_LEER_DIR) + NViewLibDateiname()), nullptr);
    EXPECT_EQ(NViewLibLaden(NViewLibDateiname()), nullptr);
    SetProgramFolder(QStringLiteral(NVIEWLIB_LEER_DIR));
    EXPECT_FALSE(NViewLibBinden());  // the stand-in instead
    NViewLibFreigeben();
    SetProgramFolder(QString());
}
