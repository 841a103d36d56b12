/*
 * Tests the PCX decoder by writing PCX files in memory, decoding them and comparing the pixels
 * with the picture they were made from. The data take one of two paths: umwandeln yields the bytes
 * of a BMP file or nothing, laden yields a QImage or throws EReadError. Besides sound pictures
 * with 256 and 16 colours, the tests feed hand-made run-length data and damaged headers, read PCX
 * through Qt after PCXAnmelden, and load files from outside converters where these are installed.
 */
#include "pcxschreiber.h"

#include "pictures/pcx.h"
#include "platform/exceptions.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Reads four bytes, lowest first; at + 3 must lie inside the array. The file size 310198 is stored
// as B6 BB 04 00. Without the step through uint8_t, a byte such as B6 would be sign-extended where
// char is signed and spoil the upper bits.
uint32_t le32(const QByteArray& b, int at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16
        | uint32_t(uint8_t(b[at + 3])) << 24;
}

// Pass a bitmap to look at its state after the conversion, such as Ist256; without one a temporary
// object does the work and is dropped.
std::optional<QByteArray> umwandeln(const QByteArray& pcx, TPCXBitmap* bitmap = nullptr)
{
    QBuffer b;
    b.setData(pcx);
    b.open(QIODevice::ReadOnly);
    TPCXBitmap eigenes;
    return (bitmap ? bitmap : &eigenes)->PCXUmwandeln(b);
}

QImage laden(const QByteArray& pcx)
{
    QBuffer b;
    b.setData(pcx);
    b.open(QIODevice::ReadOnly);
    TPCXBitmap bitmap;
    bitmap.LoadFromStream(b);
    return bitmap.Bild();
}

// Every pixel equal; reports the first that differs.
::testing::AssertionResult gleichePixel(const QImage& ist, const QImage& soll)
{
    if (ist.size() != soll.size())
        return ::testing::AssertionFailure()
            << "size " << ist.width() << "x" << ist.height() << " instead of " << soll.width() << "x" << soll.height();
    // pixel() resolves palette entries, and alpha is forced to opaque on both sides, so pictures
    // of different formats compare by colour alone.
    for (int y = 0; y < soll.height(); ++y)
        for (int x = 0; x < soll.width(); ++x)
            if ((ist.pixel(x, y) | 0xFF000000) != (soll.pixel(x, y) | 0xFF000000))
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << std::hex
                                                     << ist.pixel(x, y) << " instead of " << soll.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// Works on its own copy, so one good file can serve many damaged variants. The value is stored low
// byte first in two's complement: -5 becomes FB FF.
QByteArray mitKopf(QByteArray pcx, int at, int wert16)
{
    pcx[at] = char(wert16 & 0xFF);
    pcx[at + 1] = char((wert16 >> 8) & 0xFF);
    return pcx;
}

}  // namespace

// Both variants, odd widths and padded lines: pixel-exact, no shearing.
TEST(PCX, LoadsBothVariantsPixelExact)
{
    struct Fall {
        const char* name;
        int breite, hoehe;
        bool sechzehn;
        int bpl;
        int xmin;
    };
    // The line lengths differ on purpose between file and bitmap, whose rows are padded to 4
    // bytes. 641 pixels take 642 bytes in the file but 644 in the bitmap. With 16 colours the
    // length counts one plane: 13 pixels need 2 bytes, times four planes makes 8. The negative
    // xmin of -20 with width 33 puts xmax at 12, so the coordinates must be read as signed.
    const Fall faelle[] = {
        {"256 even", 64, 40, false, -1, 0},
        {"256 odd width", 641, 7, false, 642, 0},
        {"256 line longer than the bitmap row", 5, 9, false, 12, 0},  // stride 8, lines of 12
        {"256 one pixel", 1, 1, false, 2, 0},
        {"256 negative xmin", 33, 5, false, -1, -20},
        {"16 even", 640, 6, true, 80, 0},
        {"16 630 wide", 630, 9, true, 80, 0},  // bitmap stride 316, 320 in the file
        {"16 odd width", 13, 11, true, 2, 0},
        {"16 long lines", 9, 4, true, 8, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        PcxVorlage v = Testvorlage(f.breite, f.hoehe, f.sechzehn);
        v.bytesProZeile = f.bpl;
        v.xmin = f.xmin;
        const QImage bild = laden(PcxSchreiben(v));
        EXPECT_TRUE(gleichePixel(bild, Erwartet(v)));
    }
}

TEST(PCX, BitmapStreamLayout)
{
    struct Fall {
        int breite, hoehe;
        bool sechzehn;
        int bpl;
        uint32_t zeile, beginn, bits, farben;
    };
    // The pixels begin after 14 bytes of file header, 40 of info header and 4 per palette entry:
    // 54 + 256 * 4 = 1078, and 54 + 16 * 4 = 118. A colour count of 0 stands for the full number
    // the bit depth allows, here 16.
    const Fall faelle[] = {
        {641, 480, false, 642, 644, 1078, 8, 256},
        {640, 480, true, 80, 320, 118, 4, 0},
    };
    for (const Fall& f : faelle) {
        PcxVorlage v = Testvorlage(f.breite, f.hoehe, f.sechzehn);
        v.bytesProZeile = f.bpl;
        TPCXBitmap bitmap;
        const auto bmp = umwandeln(PcxSchreiben(v), &bitmap);
        ASSERT_TRUE(bmp.has_value());
        EXPECT_EQ(bitmap.Ist256, !f.sechzehn);
        EXPECT_EQ(bmp->left(2), QByteArray("BM"));
        EXPECT_EQ(le32(*bmp, 2), f.zeile * f.hoehe + f.beginn);
        EXPECT_EQ(uint32_t(bmp->size()), f.zeile * f.hoehe + f.beginn);
        EXPECT_EQ(le32(*bmp, 10), f.beginn);
        EXPECT_EQ(le32(*bmp, 14), 40u);
        EXPECT_EQ(le32(*bmp, 18), uint32_t(f.breite));
        EXPECT_EQ(le32(*bmp, 22), uint32_t(f.hoehe));  // positive: bottom-up
        // The bit depth is a 16-bit field; the mask removes the start of the compression field
        // behind it.
        EXPECT_EQ(le32(*bmp, 28) & 0xFFFF, f.bits);
        EXPECT_EQ(le32(*bmp, 34), f.zeile * f.hoehe);
        EXPECT_EQ(le32(*bmp, 46), f.farben);
        // The file's first scan line is the bitmap's last row.
        const int letzteZeile = int(f.beginn + f.zeile * (f.hoehe - 1));
        // For the 641x480 case the top line starts at 1078 + 644 * 479 = 309554. The loop stops at
        // the width, so padding bytes are not compared.
        if (!f.sechzehn) {
            for (int x = 0; x < f.breite; ++x)
                ASSERT_EQ(uint8_t((*bmp)[letzteZeile + x]), v.pixel[size_t(x)]) << x;
        } else {
            // Two pixels share a byte, the left one in the high half. The decoder has to gather
            // these four bits from the four planes.
            const uint8_t b0 = uint8_t((*bmp)[letzteZeile]);
            EXPECT_EQ(b0 >> 4, v.pixel[0]);
            EXPECT_EQ(b0 & 0xF, v.pixel[1]);
        }
    }
}

// Hand-made run-length data for the decoder's corner cases.
TEST(PCX, RunLengthCornerCases)
{
    PcxVorlage v = Testvorlage(4, 2, false);
    for (int i = 0; i < 256; ++i)
        v.palette[size_t(i)] = qRgb(i, i, i);
    // Takes the writer's 128-byte header but not its data, sets 4 bytes per line, and adds the
    // given bytes, the palette marker 12 and 768 palette bytes. Entry i is the grey i, so zeile
    // can read the index back from the red channel.
    auto datei = [&](const QByteArray& daten) {
        QByteArray d = PcxSchreiben(v).left(128);
        d = mitKopf(d, 66, 4);
        d += daten;
        d.append(char(12));
        for (int i = 0; i < 256; ++i)
            d.append(QByteArray(3, char(i)));
        return d;
    };
    auto zeile = [](const QImage& b, int y) {
        QList<int> z;
        for (int x = 0; x < b.width(); ++x)
            z.append(qRed(b.pixel(x, y)));
        return z;
    };
    // A run that overshoots its line is cut; the next line starts with the next byte.
    QImage b = laden(datei(QByteArray::fromHex("c807"
                                               "01020304")));
    EXPECT_EQ(zeile(b, 0), (QList<int>{7, 7, 7, 7}));
    EXPECT_EQ(zeile(b, 1), (QList<int>{1, 2, 3, 4}));
    // A run of length 0 writes nothing and consumes its value.
    b = laden(datei(QByteArray::fromHex("c055"
                                        "0102c203"
                                        "c209c205")));
    EXPECT_EQ(zeile(b, 0), (QList<int>{1, 2, 3, 3}));
    EXPECT_EQ(zeile(b, 1), (QList<int>{9, 9, 5, 5}));
}

TEST(PCX, RunSplitAcrossInputBlocks)
{
    // The count byte is the last byte of the first 1024-byte block of data.
    PcxVorlage v = Testvorlage(1000, 2, false);
    // Values below C0 without equal neighbours need one byte each, so the first line fills data
    // offsets 0 to 999. The 23 single bytes of the second line reach 1022, which puts the run's
    // count at 1023 and its value at 1024.
    for (int i = 0; i < 1000; ++i) {
        v.pixel[size_t(i)] = uint8_t(i % 0xC0);
        v.pixel[size_t(1000 + i)] = uint8_t(i % 0xC0);
    }
    for (int i = 23; i < 28; ++i)
        v.pixel[size_t(1000 + i)] = 0x33;
    // Second line: 23 single bytes, then C5 33 at data offsets 1023/1024.
    for (int i = 0; i < 23; ++i)
        v.pixel[size_t(1000 + i)] = uint8_t(100 + i);
    for (int i = 28; i < 1000; ++i)
        v.pixel[size_t(1000 + i)] = uint8_t((i % 2) ? 1 : 2);
    const QByteArray pcx = PcxSchreiben(v);
    // Makes sure the writer really placed the run across the block boundary; otherwise the test
    // could pass without reaching that case.
    ASSERT_EQ(uint8_t(pcx[128 + 1023]), 0xC5);
    ASSERT_EQ(uint8_t(pcx[128 + 1024]), 0x33);
    EXPECT_TRUE(gleichePixel(laden(pcx), Erwartet(v)));
}

TEST(PCX, PaletteMarkerMissingStillConverts)
{
    PcxVorlage v = Testvorlage(20, 3, false);
    v.mitPalette = false;
    const QImage bild = laden(PcxSchreiben(v));
    ASSERT_EQ(bild.size(), QSize(20, 3));
    // Without a palette the indices show as grey levels.
    EXPECT_EQ(bild.pixel(5, 0) | 0xFF000000, qRgb(v.pixel[5], v.pixel[5], v.pixel[5]));
}

// Untrusted headers and short files fail cleanly, before any large allocation.
TEST(PCX, RefusesDamagedAndHostileFiles)
{
    const QByteArray gut = PcxSchreiben(Testvorlage(40, 30, false));
    const QByteArray gut16 = PcxSchreiben(Testvorlage(40, 30, true));
    // The undamaged files must convert, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(umwandeln(gut).has_value());
    ASSERT_TRUE(umwandeln(gut16).has_value());
    QByteArray andererHersteller = gut;
    andererHersteller[0] = 11;
    QByteArray vierBit = gut;
    vierBit[3] = 4;
    QByteArray dreiEbenen = gut;
    dreiEbenen[65] = 3;
    struct Fall {
        const char* name;
        QByteArray daten;
    };
    // Offsets 4, 8 and 10 hold xmin, xmax and ymax, and the width is xmax - xmin + 1, so xmax = -1
    // gives 0. For 16 colours, 4 bytes per line cover 32 pixels, too few for 40. The huge picture
    // claims 16001 x 16001 pixels; as a run packs at most 63 into two bytes, it would need over 8
    // MB of data.
    const Fall faelle[] = {
        {"empty", QByteArray()},
        {"header cut short", gut.left(69)},
        {"header only", gut.left(128)},
        {"data end early (256)", gut.left(300)},
        {"data end early (16)", gut16.left(200)},
        {"not a PCX", andererHersteller},
        {"unknown variant 4 bits", vierBit},
        {"unknown variant 3 planes", dreiEbenen},
        {"width 0", mitKopf(gut, 8, -1)},
        {"height negative", mitKopf(gut, 10, -5)},
        {"xmin above xmax", mitKopf(gut, 4, 100)},
        {"width over the cap", mitKopf(gut, 8, 30000)},
        {"bytes per line 0", mitKopf(gut, 66, 0)},
        {"bytes per line negative", mitKopf(gut, 66, -2)},
        {"bytes per line below the width", mitKopf(gut, 66, 39)},
        {"16: bytes per line below the width", mitKopf(gut16, 66, 4)},
        {"huge picture in a small file", mitKopf(mitKopf(gut, 8, 16000), 10, 16000)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(umwandeln(f.daten).has_value());
        EXPECT_THROW(laden(f.daten), EReadError);
    }
}

// Registered with Qt, every reader of the format registry reads PCX.
TEST(PCX, ReadableThroughQtAfterRegistration)
{
    PCXAnmelden();
    PCXAnmelden();
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("pcx"));
    QTemporaryDir dir;
    const PcxVorlage v = Testvorlage(31, 17, true);
    const QString pfad = dir.filePath("icon.pcx");
    ASSERT_TRUE(WriteFileBytes(pfad, PcxSchreiben(v)));
    QImage bild;
    ASSERT_TRUE(bild.load(pfad));
    EXPECT_TRUE(gleichePixel(bild, Erwartet(v)));
    // By content too, whatever the name says.
    const QString anders = dir.filePath("icon.dat");
    ASSERT_TRUE(WriteFileBytes(anders, PcxSchreiben(Testvorlage(8, 8, false))));
    // The suffix .dat names no picture format, so the reader has to recognise PCX from the first
    // bytes.
    QImageReader reader(anders);
    EXPECT_EQ(reader.format(), QByteArray("pcx"));
    EXPECT_EQ(reader.read().size(), QSize(8, 8));
    // Damaged data fail there as well.
    ASSERT_TRUE(WriteFileBytes(pfad, PcxSchreiben(v).left(150)));
    EXPECT_FALSE(QImage().load(pfad));
}

// Files written by outside tools load with the pixels of their source picture.
namespace {

// Expects 1 to 256 colours. The red values i * 53 mod 256 do not repeat in that range, so a wrong
// index shows as a wrong colour. x / 4 makes short runs for the encoder, and y * 3 shifts the
// pattern from row to row, so a sheared picture does not match.
QImage quellbild(int breite, int hoehe, int farben)
{
    QImage bild(breite, hoehe, QImage::Format_Indexed8);
    bild.setColorCount(farben);
    for (int i = 0; i < farben; ++i)
        bild.setColor(i, qRgb((i * 53) & 0xFF, (i * 29 + 80) & 0xFF, (i * 97 + 5) & 0xFF));
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            bild.setPixel(x, y, uint((x / 4 + y * 3 + (x == y ? 7 : 0)) % farben));
    return bild;
}

// True if the program started, ended normally within 60 seconds and returned 0. The redirection
// must be set before start(); it serves tools that write their result to standard output.
bool ausfuehren(const QString& programm, const QStringList& args, const QString& ausgabedatei = QString())
{
    QProcess p;
    if (!ausgabedatei.isEmpty())
        p.setStandardOutputFile(ausgabedatei);
    p.start(programm, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

TEST(PCX, ImageMagick256Colours)
{
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    QTemporaryDir dir;
    for (QSize groesse : {QSize(631, 40), QSize(64, 64), QSize(3, 2)}) {
        SCOPED_TRACE(groesse.width());
        const QImage quelle = quellbild(groesse.width(), groesse.height(), 200);
        const QString png = dir.filePath("in.png"), pcx = dir.filePath("out.pcx");
        ASSERT_TRUE(quelle.save(png));
        ASSERT_TRUE(ausfuehren(convert, {png, "pcx:" + pcx}));
        const QByteArray daten = ReadFileBytes(pcx);
        ASSERT_GT(daten.size(), 128);
        // Confirms that the converter chose the layout this test is about before the pixels are
        // compared.
        ASSERT_EQ(int(daten[3]), 8);   // 8 bits
        ASSERT_EQ(int(daten[65]), 1);  // one plane
        EXPECT_TRUE(gleichePixel(laden(daten), quelle.convertToFormat(QImage::Format_RGB32)));
    }
}

// ImageMagick writes no planar 16-colour PCX; netpbm's writer does.
TEST(PCX, Netpbm16ColoursInFourPlanes)
{
    const QString convert = QStandardPaths::findExecutable("convert");
    const QString ppmtopcx = QStandardPaths::findExecutable("ppmtopcx");
    if (convert.isEmpty() || ppmtopcx.isEmpty())
        GTEST_SKIP() << "convert or ppmtopcx (netpbm) is not installed";
    QTemporaryDir dir;
    // 64 pixels fill whole bytes in a plane, while 630 and 13 leave 6 and 5 pixels in the last
    // byte, whose unused bits must not appear in the picture.
    for (QSize groesse : {QSize(630, 21), QSize(13, 5), QSize(64, 8)}) {
        SCOPED_TRACE(groesse.width());
        const QImage quelle = quellbild(groesse.width(), groesse.height(), 16);
        const QString png = dir.filePath("in.png"), ppm = dir.filePath("in.ppm"), pcx = dir.filePath("out.pcx");
        ASSERT_TRUE(quelle.save(png));
        ASSERT_TRUE(ausfuehren(convert, {png, "ppm:" + ppm}));
        ASSERT_TRUE(ausfuehren(ppmtopcx, {"-planes", "4", ppm}, pcx));
        const QByteArray daten = ReadFileBytes(pcx);
        ASSERT_GT(daten.size(), 128);
        ASSERT_EQ(int(daten[3]), 1);   // 1 bit
        ASSERT_EQ(int(daten[65]), 4);  // four planes
        EXPECT_TRUE(gleichePixel(laden(daten), quelle.convertToFormat(QImage::Format_RGB32)));
    }
}
