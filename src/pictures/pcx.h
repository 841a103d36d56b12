#pragma once
// PCX reader: the two variants item pictures come in (256 colours in one
// 8-bit plane, 16 colours in four 1-bit planes) are turned into an in-memory
// Windows bitmap ("BM" stream) that Qt's bitmap reader then loads.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QIODevice;

// Limits for an untrusted header: larger pictures are refused before anything
// is allocated.
constexpr int PCXMaxKante = 16384;                         // pixels per side
constexpr qint64 PCXMaxBitmapBytes = 256LL * 1024 * 1024;  // BMP stream

constexpr int PCXKopfgroesse = 70;   // header bytes kept (up to bytes per line)
constexpr int PCXDatenbeginn = 128;  // first byte of the run-length data

// Run-length decoder and BMP writer shared by both variants.
class TDecoder {
public:
    TDecoder();
    virtual ~TDecoder() = default;

    int32_t Hoehe = 0;
    int32_t Breite = 0;
    int32_t Zeilenbreite = -1;  // bytes per BMP row, -1 until computed
    std::array<uint8_t, 1024> Puffer{};
    int32_t Pufferposition = 0;  // 0: buffer not filled yet
    uint16_t Infoblockgroesse = 0;
    int32_t Bilddatenbeginn = 0;

    // Info header and colour table (the 16-colour palette lies in the header).
    QByteArray InfoblockErzeugen(QIODevice& input, const QByteArray& kopf);
    virtual QByteArray InfokopfFuellen() = 0;
    virtual QByteArray PaletteLesen(QIODevice& input, const QByteArray& kopf) = 0;
    virtual int PalettenGroesse() const = 0;
    // Converts the whole picture; false when the header is refused or the
    // data end early (output then undefined).
    virtual bool Umwandeln(QIODevice& input, const QByteArray& kopf, QByteArray& output) = 0;

    // Writes count bytes to output (extra bytes of a run that overshoots are
    // dropped; the next call starts with the next input byte). False when the
    // input ends first.
    bool Entpacken(QIODevice& input, int count, uint8_t* output);
    QByteArray DateikopfFuellen() const;
    qint64 Bildgroesse() const { return qint64(Zeilenbreite) * Hoehe; }

protected:
    // Header fields and the checks both variants share; sets Breite, Hoehe.
    bool KopfPruefen(QIODevice& input, const QByteArray& kopf, int bitsProPixel, int ebenen);
    QByteArray Infokopf(int bitsProPixel, int farbenBenutzt) const;
    int BytesProZeile(const QByteArray& kopf) const;
    // Checks the header, writes the BMP file and info headers into a zeroed
    // output of the full size and puts the input at the picture data; gives
    // the PCX bytes per line, or 0 when the file is refused.
    int BitmapAnlegen(QIODevice& input, const QByteArray& kopf, int bitsProPixel, int ebenen, QByteArray& output);

private:
    bool Nachfuellen(QIODevice& input);
    int Pufferfuellung = 0;  // valid bytes in Puffer
};

class TDecoder256 : public TDecoder {
public:
    QByteArray InfokopfFuellen() override;
    QByteArray PaletteLesen(QIODevice& input, const QByteArray& kopf) override;
    int PalettenGroesse() const override { return 1024; }
    bool Umwandeln(QIODevice& input, const QByteArray& kopf, QByteArray& output) override;
};

class TDecoder16 : public TDecoder {
public:
    QByteArray InfokopfFuellen() override;
    QByteArray PaletteLesen(QIODevice& input, const QByteArray& kopf) override;
    int PalettenGroesse() const override { return 64; }
    bool Umwandeln(QIODevice& input, const QByteArray& kopf, QByteArray& output) override;
};

// Bytes per BMP row, (n + 3) div 4 * 4.
constexpr int ZeilenbreiteRunden(int n)
{
    return (n + 3) / 4 * 4;
}

// Four planes of one scan line (bytesProZeile bytes each, one after another)
// merged into 4-bit pixels, two per byte, high nibble first.
void EbenenZusammenfuehren(const uint8_t* ebenen, int bytesProZeile, uint8_t* ziel);

// A picture read from PCX data.
class TPCXBitmap {
public:
    QByteArray Kopf;      // the 70 header bytes
    bool Ist256 = false;  // 256-colour variant

    // BMP stream of a supported PCX, or nothing (not a PCX, another variant,
    // a refused header, data ending early).
    std::optional<QByteArray> PCXUmwandeln(QIODevice& stream);
    // Throws EReadError when the data are no PCX this reader knows.
    void LoadFromStream(QIODevice& stream);
    void LoadFromFile(const QString& fileName);

    const QImage& Bild() const { return bild_; }

private:
    QImage bild_;
};

// Makes PCX readable through Qt's image readers (QImageReader, QImage::load,
// QPixmap::load) under the format "pcx" and the extension ".pcx". Idempotent.
void PCXAnmelden();
