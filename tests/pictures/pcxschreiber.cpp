#include "pcxschreiber.h"

namespace {
void put16(QByteArray& b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
}  // namespace

QByteArray RleKodieren(const uint8_t* daten, int count)
{
    QByteArray out;
    int i = 0;
    while (i < count) {
        int n = 1;
        while (i + n < count && n < 63 && daten[i + n] == daten[i])
            ++n;
        if (n > 1 || daten[i] >= 0xC0) {
            out.append(char(0xC0 + n));
        }
        out.append(char(daten[i]));
        i += n;
    }
    return out;
}

QByteArray PcxSchreiben(const PcxVorlage& v)
{
    const int ebenen = v.sechzehn ? 4 : 1;
    int bpl = v.bytesProZeile;
    if (bpl < 0) {
        bpl = v.sechzehn ? (v.breite + 7) / 8 : v.breite;
        bpl += bpl % 2;
    }
    QByteArray kopf(128, '\0');
    kopf[0] = 10;
    kopf[1] = 5;
    kopf[2] = 1;
    kopf[3] = char(v.sechzehn ? 1 : 8);
    put16(kopf, 4, v.xmin);
    put16(kopf, 6, v.ymin);
    put16(kopf, 8, v.xmin + v.breite - 1);
    put16(kopf, 10, v.ymin + v.hoehe - 1);
    put16(kopf, 12, 72);
    put16(kopf, 14, 72);
    for (int i = 0; i < 16; ++i) {
        kopf[16 + i * 3] = char(qRed(v.palette[size_t(i)]));
        kopf[17 + i * 3] = char(qGreen(v.palette[size_t(i)]));
        kopf[18 + i * 3] = char(qBlue(v.palette[size_t(i)]));
    }
    kopf[65] = char(ebenen);
    put16(kopf, 66, bpl);
    put16(kopf, 68, 1);

    QByteArray datei = kopf;
    std::vector<uint8_t> zeile(size_t(bpl) * ebenen);
    for (int y = 0; y < v.hoehe; ++y) {
        std::fill(zeile.begin(), zeile.end(), 0);
        for (int x = 0; x < v.breite; ++x) {
            const uint8_t p = v.pixel[size_t(y) * v.breite + x];
            if (!v.sechzehn) {
                zeile[size_t(x)] = p;
            } else {
                for (int e = 0; e < 4; ++e)
                    if (p >> e & 1)
                        zeile[size_t(e) * bpl + x / 8] |= uint8_t(0x80 >> (x % 8));
            }
        }
        datei += RleKodieren(zeile.data(), int(zeile.size()));
    }
    if (!v.sechzehn && v.mitPalette) {
        datei.append(char(12));
        for (QRgb c : v.palette) {
            datei.append(char(qRed(c)));
            datei.append(char(qGreen(c)));
            datei.append(char(qBlue(c)));
        }
    }
    return datei;
}

PcxVorlage Testvorlage(int breite, int hoehe, bool sechzehn)
{
    PcxVorlage v;
    v.breite = breite;
    v.hoehe = hoehe;
    v.sechzehn = sechzehn;
    const int farben = sechzehn ? 16 : 256;
    for (int i = 0; i < 256; ++i)
        v.palette[size_t(i)] = qRgb((i * 37) & 0xFF, (i * 91 + 17) & 0xFF, 255 - i);
    v.pixel.resize(size_t(breite) * hoehe);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) {
            // Long runs on the left, changing pixels on the right, a diagonal throughout.
            int c = x < breite / 3 ? (y / 3) % farben : (x * 7 + y * 3) % farben;
            if (x == y % breite)
                c = farben - 1;
            v.pixel[size_t(y) * breite + x] = uint8_t(c);
        }
    return v;
}

QImage Erwartet(const PcxVorlage& v)
{
    QImage bild(v.breite, v.hoehe, QImage::Format_RGB32);
    for (int y = 0; y < v.hoehe; ++y)
        for (int x = 0; x < v.breite; ++x)
            bild.setPixel(x, y, v.palette[v.pixel[size_t(y) * v.breite + x]]);
    return bild;
}
