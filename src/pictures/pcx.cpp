/*
 * Turns PCX data into a Windows bitmap in memory and lets Qt load that. TPCXBitmap reads the
 * header, picks the decoder by bits and planes, and hands it the stream; the decoder checks the
 * header, lays out the BMP headers and colour table, then unpacks line by line into the pixel
 * area. The order matters: the header check sets Breite, Hoehe and Zeilenbreite, from which all
 * later sizes follow, and the info block's size must be known before the file header is written.
 * Refusals travel up as false, 0 or an empty optional and become an EReadError in LoadFromStream.
 */
#include "pictures/pcx.h"

#include "platform/exceptions.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Low byte first, signed: FF FF gives -1. The casts to uint8_t keep a char of 0x80 or more from
// spreading its sign into the high byte.
int16_t kopfInt16(const QByteArray& kopf, int offset)
{
    const auto lo = static_cast<uint8_t>(kopf[offset]);
    const auto hi = static_cast<uint8_t>(kopf[offset + 1]);
    return static_cast<int16_t>(uint16_t(lo | (hi << 8)));
}

void put16(QByteArray& b, int at, uint32_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

void put32(QByteArray& b, int at, uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// Reads the whole BMP stream with Qt's bitmap reader only (no format guessing).
QImage bmpLesen(const QByteArray& bmp)
{
    QBuffer buffer;
    // The data must be set before the buffer is opened; QBuffer ignores setData on an open one.
    buffer.setData(bmp);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

TDecoder::TDecoder() = default;

// Overwrites the whole buffer, so it may be called only when every valid byte has been used. On
// failure position and fill stay equal, and the next call tries to read again.
bool TDecoder::Nachfuellen(QIODevice& input)
{
    const qint64 got = input.read(reinterpret_cast<char*>(Puffer.data()), qint64(Puffer.size()));
    if (got <= 0)
        return false;
    Pufferfuellung = int(got);
    Pufferposition = 0;
    return true;
}

// Position and fill outlast the call, so successive lines continue in the same buffer.
bool TDecoder::Entpacken(QIODevice& input, int count, uint8_t* output)
{
    int geschrieben = 0;
    while (geschrieben < count) {
        // A short last block is used only as far as it was filled: never
        // decode old buffer contents again.
        if (Pufferposition >= Pufferfuellung && !Nachfuellen(input))
            return false;
        const uint8_t b = Puffer[size_t(Pufferposition++)];
        // Bytes below 0xC0 stand for themselves; a pixel byte of 0xC0 or more must come as a run,
        // C8 as C1 C8.
        if (b < 0xC0) {
            output[geschrieben++] = b;
            continue;
        }
        // The low six bits are the run length, 0 to 63: C5 07 writes five bytes of 7. C0 uses up
        // its value byte and writes nothing.
        const int n = b - 0xC0;
        // A run's length and value may lie in different buffer fillings, hence the second check.
        if (Pufferposition >= Pufferfuellung && !Nachfuellen(input))
            return false;
        const uint8_t v = Puffer[size_t(Pufferposition++)];
        // The part of a run beyond the line is dropped, not written past it.
        const int k = std::min(n, count - geschrieben);
        std::memset(output + geschrieben, v, size_t(k));
        geschrieben += k;
    }
    return true;
}

QByteArray TDecoder::InfoblockErzeugen(QIODevice& input, const QByteArray& kopf)
{
    // 1064 for 256 colours, 104 for 16.
    Infoblockgroesse = uint16_t(PalettenGroesse() + 40);
    return InfokopfFuellen() + PaletteLesen(input, kopf);
}

QByteArray TDecoder::DateikopfFuellen() const
{
    QByteArray k(14, '\0');
    k[0] = 'B';
    k[1] = 'M';
    put32(k, 2, uint32_t(Bildgroesse() + Infoblockgroesse + 14));
    put32(k, 10, uint32_t(Infoblockgroesse + 14));
    return k;
}

QByteArray TDecoder::Infokopf(int bitsProPixel, int farbenBenutzt) const
{
    QByteArray k(40, '\0');
    put32(k, 0, 40);
    put32(k, 4, uint32_t(Breite));
    put32(k, 8, uint32_t(Hoehe));  // positive: rows bottom-up
    put16(k, 12, 1);
    put16(k, 14, uint32_t(bitsProPixel));
    put32(k, 20, uint32_t(Bildgroesse()));
    // 0 means the full table for the bit depth, 16 entries at 4 bits. The fields not written stay
    // 0, among them the compression: plain rows.
    put32(k, 32, uint32_t(farbenBenutzt));
    return k;
}

int TDecoder::BytesProZeile(const QByteArray& kopf) const
{
    // Read as signed, so a field of 0x8000 or more turns negative and fails the length check in
    // KopfPruefen.
    return kopfInt16(kopf, 66);
}

bool TDecoder::KopfPruefen(QIODevice& input, const QByteArray& kopf, int bitsProPixel, int ebenen)
{
    if (kopf.size() < PCXKopfgroesse)
        return false;
    // Both corners belong to the picture: 0 to 319 is 320 wide. Swapped corners give less than 1
    // and are refused.
    const int breite = int(kopfInt16(kopf, 8)) - kopfInt16(kopf, 4) + 1;
    const int hoehe = int(kopfInt16(kopf, 10)) - kopfInt16(kopf, 6) + 1;
    if (breite < 1 || hoehe < 1 || breite > PCXMaxKante || hoehe > PCXMaxKante)
        return false;
    const int bpl = BytesProZeile(kopf);
    // Bytes one plane needs per line: 10 pixels take 10 bytes at 8 bits, 2 bytes at 1 bit.
    const int noetig = bitsProPixel == 8 ? breite : (breite + 7) / 8;
    if (bpl < noetig)
        return false;
    Breite = breite;
    Hoehe = hoehe;
    // The bitmap's own stride: rows spaced by the PCX line length would shear
    // pictures whose padding differs from the bitmap's.
    Zeilenbreite = ZeilenbreiteRunden(bitsProPixel == 8 ? breite : (breite + 1) / 2);
    // Both sides at their limit still fail here with 256 colours: 16384 * 16384 is already 256
    // MiB, and headers and palette come on top.
    const qint64 gesamt = Bildgroesse() + PalettenGroesse() + 40 + 14;
    if (gesamt > PCXMaxBitmapBytes)
        return false;
    // Two input bytes give at most 63 pixels' bytes: a file too short for its
    // claimed size ends early and is refused before anything is allocated.
    const qint64 vorhanden = input.size() - PCXDatenbeginn;
    if (vorhanden <= 0)
        return false;
    // An odd last byte can only stand for itself: 5 bytes give at most 2 * 63 + 1 = 127.
    const qint64 hoechstens = vorhanden / 2 * 63 + vorhanden % 2;
    return qint64(bpl) * ebenen * hoehe <= hoechstens;
}

// --- 256 colours -----------------------------------------------------------

QByteArray TDecoder256::InfokopfFuellen()
{
    return Infokopf(8, 256);
}

QByteArray TDecoder256::PaletteLesen(QIODevice& input, const QByteArray&)
{
    QByteArray tabelle(1024, '\0');
    // Without a palette the colour table stays a grey ramp.
    for (int i = 0; i < 256; ++i)
        tabelle[i * 4] = tabelle[i * 4 + 1] = tabelle[i * 4 + 2] = char(i);
    const qint64 groesse = input.size();
    // The palette is the file's last 769 bytes, a marker of 12 and 256 RGB triples; it must not
    // reach into the header.
    if (groesse < PCXDatenbeginn + 769 || !input.seek(groesse - 769))
        return tabelle;
    char marke = 0;
    if (!input.getChar(&marke) || marke != 12)
        return tabelle;
    const QByteArray rgb = input.read(768);
    if (rgb.size() != 768)
        return tabelle;
    for (int i = 0; i < 256; ++i) {
        // PCX stores red, green, blue; the bitmap wants blue, green, red and a zero byte.
        tabelle[i * 4] = rgb[i * 3 + 2];
        tabelle[i * 4 + 1] = rgb[i * 3 + 1];
        tabelle[i * 4 + 2] = rgb[i * 3];
        tabelle[i * 4 + 3] = 0;
    }
    return tabelle;
}

int TDecoder::BitmapAnlegen(QIODevice& input, const QByteArray& kopf, int bitsProPixel, int ebenen, QByteArray& output)
{
    if (!KopfPruefen(input, kopf, bitsProPixel, ebenen))
        return 0;
    const int bpl = BytesProZeile(kopf);
    const QByteArray info = InfoblockErzeugen(input, kopf);
    // 1078 or 118, the same offset the file header names.
    Bilddatenbeginn = Infoblockgroesse + 14;
    output = QByteArray(qsizetype(Bildgroesse() + Bilddatenbeginn), '\0');
    const QByteArray datei = DateikopfFuellen();
    std::memcpy(output.data(), datei.constData(), 14);
    std::memcpy(output.data() + 14, info.constData(), size_t(info.size()));
    // Reading the palette may have left the input at its end, so the seek comes last.
    return input.seek(PCXDatenbeginn) ? bpl : 0;
}

bool TDecoder256::Umwandeln(QIODevice& input, const QByteArray& kopf, QByteArray& output)
{
    const int bpl = BitmapAnlegen(input, kopf, 8, 1, output);
    if (bpl <= 0)
        return false;
    std::vector<uint8_t> zeile(static_cast<size_t>(bpl));
    // Either side may be longer. With a stride of 8, a PCX line of 6 leaves two zero bytes of
    // padding; one of 10 loses its last two.
    const int kopieren = std::min(bpl, Zeilenbreite);
    // PCX runs from the top line down, the bitmap from the bottom up, so the first line unpacked
    // goes into the last row.
    for (int row = Hoehe - 1; row >= 0; --row) {
        if (!Entpacken(input, bpl, zeile.data()))
            return false;
        std::memcpy(output.data() + Bilddatenbeginn + qint64(row) * Zeilenbreite, zeile.data(), size_t(kopieren));
    }
    return true;
}

// --- 16 colours ------------------------------------------------------------

QByteArray TDecoder16::InfokopfFuellen()
{
    return Infokopf(4, 0);
}

QByteArray TDecoder16::PaletteLesen(QIODevice&, const QByteArray& kopf)
{
    QByteArray tabelle(64, '\0');
    for (int i = 0; i < 16; ++i) {
        // The 48 palette bytes lie at 16 to 63 of the header, inside the 70 that were read.
        tabelle[i * 4] = kopf[16 + i * 3 + 2];
        tabelle[i * 4 + 1] = kopf[16 + i * 3 + 1];
        tabelle[i * 4 + 2] = kopf[16 + i * 3];
    }
    return tabelle;
}

// ziel takes 4 * bytesProZeile bytes and must not overlap ebenen, whose later bytes are still to
// be read.
void EbenenZusammenfuehren(const uint8_t* ebenen, int bytesProZeile, uint8_t* ziel)
{
    for (int k = 0; k < bytesProZeile; ++k) {
        const uint8_t p0 = ebenen[k];
        const uint8_t p1 = ebenen[bytesProZeile + k];
        const uint8_t p2 = ebenen[2 * bytesProZeile + k];
        const uint8_t p3 = ebenen[3 * bytesProZeile + k];
        for (int paar = 0; paar < 4; ++paar) {
            // The leftmost pixel is bit 7; pair 0 takes bits 7 and 6, pair 3 bits 1 and 0. Plane 0
            // gives the lowest bit of the colour: with p0 and p2 at 0x80 and the others 0, the
            // first pixel is 5 and the first byte 0x50.
            const int hoch = 7 - 2 * paar;
            auto pixel = [&](int bit) {
                return uint8_t(((p0 >> bit) & 1) | (((p1 >> bit) & 1) << 1) | (((p2 >> bit) & 1) << 2)
                               | (((p3 >> bit) & 1) << 3));
            };
            ziel[k * 4 + paar] = uint8_t((pixel(hoch) << 4) | pixel(hoch - 1));
        }
    }
}

bool TDecoder16::Umwandeln(QIODevice& input, const QByteArray& kopf, QByteArray& output)
{
    const int bpl = BitmapAnlegen(input, kopf, 1, 4, output);
    if (bpl <= 0)
        return false;
    const size_t zeilenbytes = size_t(bpl) * 4;
    std::vector<uint8_t> ebenen(zeilenbytes);
    std::vector<uint8_t> zeile(zeilenbytes);
    // bpl >= (width + 7) / 8, so the merged line always covers the bitmap row.
    const int kopieren = std::min(int(zeilenbytes), Zeilenbreite);
    for (int row = Hoehe - 1; row >= 0; --row) {
        // All four planes in one call, so that a run may cross from one plane into the next; only
        // what passes the end of the line is dropped.
        if (!Entpacken(input, int(zeilenbytes), ebenen.data()))
            return false;
        EbenenZusammenfuehren(ebenen.data(), bpl, zeile.data());
        std::memcpy(output.data() + Bilddatenbeginn + qint64(row) * Zeilenbreite, zeile.data(), size_t(kopieren));
    }
    return true;
}

// --- TPCXBitmap ------------------------------------------------------------

std::optional<QByteArray> TPCXBitmap::PCXUmwandeln(QIODevice& stream)
{
    if (!stream.seek(0))
        return std::nullopt;
    Kopf = stream.read(PCXKopfgroesse);
    if (Kopf.size() < PCXKopfgroesse || static_cast<uint8_t>(Kopf[0]) != 10)
        return std::nullopt;
    const int bits = static_cast<uint8_t>(Kopf[3]);
    const int ebenen = static_cast<uint8_t>(Kopf[65]);
    std::unique_ptr<TDecoder> decoder;
    if (bits == 8 && ebenen == 1) {
        // Set before the conversion, so Ist256 and Kopf describe the last attempt even when it
        // fails.
        Ist256 = true;
        decoder = std::make_unique<TDecoder256>();
    } else if (bits == 1 && ebenen == 4) {
        Ist256 = false;
        decoder = std::make_unique<TDecoder16>();
    } else {
        return std::nullopt;
    }
    QByteArray bmp;
    if (!decoder->Umwandeln(stream, Kopf, bmp))
        return std::nullopt;
    return bmp;
}

void TPCXBitmap::LoadFromStream(QIODevice& stream)
{
    const std::optional<QByteArray> bmp = PCXUmwandeln(stream);
    if (!bmp)
        throw EReadError(QStringLiteral("Not a readable PCX picture"));
    QImage bild = bmpLesen(*bmp);
    if (bild.isNull())
        throw EReadError(QStringLiteral("Not a readable PCX picture"));
    // Replaced only after both steps succeed; a failed load keeps the earlier picture.
    bild_ = std::move(bild);
}

void TPCXBitmap::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open picture file \"%1\"").arg(fileName));
    LoadFromStream(file);
}
