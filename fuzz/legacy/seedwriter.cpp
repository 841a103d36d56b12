// Seed corpus for fuzz_legacy: one data file with its notes file per legacy
// signature, written record by record with our stream writer.

#include "model/texte.h"
#include "platform/binstream.h"
#include "teilung.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <string_view>

namespace {
// Builds a data file with two articles and a notes file with two texts for each entry of
// Altkennungen, joins them behind one split byte and stores the result as a seed. Artikel writes
// the fields in a fixed order, using Real48 for the six-byte numbers. Before writing, the joined
// bytes are split again with LegacyTeilung and compared with both parts. A failure is counted and
// the loop goes on, so one bad signature does not stop the others; the exit code is then 1.
void Real48(BinWriter& w, unsigned char exponent, unsigned char oben)
{
    w.u8(exponent);
    for (int i = 0; i < 4; ++i)
        w.u8(0);
    w.u8(oben);
}

// Nothing written here names a field, so the order and the format tests alone fix the layout.
// Format 150 takes every optional block.
void Artikel(BinWriter& w, int format, std::int32_t kat)
{
    w.i32(kat);
    w.bytes("Mk");
    w.str("4711");
    if (format == 150) {
        w.str("A");
        w.str("b");
        w.u8(0);
    }
    w.u8(0);
    w.str("E 94");
    w.u8(1);
    w.i32(2);
    w.str("DB");
    w.str("Lok");
    // The exponent is biased by 129 and the top byte holds the leading fraction bits: 0x84, 0x48
    // is 8 * (1 + 72/128) = 12.5. The next is 1.0, and 0x88, 0x39 below is 185.
    Real48(w, 0x84, 0x48);
    Real48(w, 0x81, 0x00);
    // Both branches store the same day, as a day count or as text.
    if (format > 121)
        w.f64(36518.0);
    else
        w.str("12/24/1999");
    Real48(w, 0x88, 0x39);
    for (int i = 0; i < 10; ++i)
        w.str(i % 2 ? "x" : "");
    if (format >= 120)
        w.str("bild.bmp");
    if (format >= 121) {
        w.str("Dec");
        w.str("03");
    }
    if (format == 150) {
        w.u8(1);
        w.str("1990");
        w.str("1995");
        w.f64(36000.0);
        w.str("");
        w.str("Z1");
        w.f64(750.0);
        w.str("E 94");
        w.str("T");
        w.str("Zug");
    }
}
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(ordner);
    int fehler = 0;
    for (const Altkennung& k : Altkennungen) {
        QByteArray datei;
        BinWriter w(datei);
        w.bytes(k.text);
        // SWPRO-V100 goes straight from the signature to the article count; the others have four
        // bytes between.
        if (std::string_view(k.text) != "SWPRO-V100") {
            w.u8(2);
            w.bytes("DMx");
        }
        w.i32(2);
        Artikel(w, k.format, 8);
        Artikel(w, k.format, 3);
        QByteArray notizen;
        BinWriter n(notizen);
        n.bytes(k.text);
        n.i32(2);
        n.str("Notiz");
        n.str("");
        // First byte: where the data file ends within the rest. Not every
        // length is a split point; bytes behind the notes (which the reader
        // leaves alone) make it one.
        int teiler = -1;
        // Above 255 bytes the split points have gaps. With rest 300, byte 84 gives 98 and 85 gives
        // 100, so a data file of 99 bytes cannot be hit; one byte more makes 301 * 84 / 255 = 99.
        for (int anhang = 0; teiler < 0 && anhang < 256; ++anhang) {
            const std::size_t rest = std::size_t(datei.size() + notizen.size() + anhang);
            for (int t = 0; t < 256; ++t) {
                if (LegacyTeilung(rest, std::uint8_t(t)) == std::size_t(datei.size())) {
                    teiler = t;
                    notizen.append(QByteArray(anhang, '\0'));
                    break;
                }
            }
        }
        QByteArray seed(1, char(teiler));
        seed += datei;
        seed += notizen;
        // the target's split gives back both files
        const std::size_t teil = LegacyTeilung(std::size_t(seed.size() - 1), std::uint8_t(seed[0]));
        // Without a split point the stored byte would be 255, so teiler is tested as well.
        if (teiler < 0 || seed.mid(1, qsizetype(teil)) != datei || seed.mid(1 + qsizetype(teil)) != notizen) {
            std::fprintf(stderr, "seed for %s does not split where it was joined\n", k.text);
            ++fehler;
        }
        QFile f(QDir(ordner).filePath(QStringLiteral("seed-%1.bin").arg(QString::fromLatin1(k.text))));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(seed) != seed.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            ++fehler;
        }
    }
    return fehler == 0 ? 0 : 1;
}
