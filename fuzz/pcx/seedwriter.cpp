// Seed corpus for fuzz_pcx: PCX files of both variants written by the test
// fixture writer, with odd widths, padded lines and a missing palette.
#include "pcxschreiber.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(ordner);
    struct Fall {
        const char* name;
        int breite, hoehe;
        bool sechzehn;
        int bpl;
        bool palette;
    };
    const Fall faelle[] = {
        {"256-small", 8, 6, false, -1, true},  {"256-odd", 13, 5, false, 16, true},
        {"256-nopal", 9, 4, false, -1, false}, {"16-small", 16, 4, true, -1, true},
        {"16-odd", 21, 3, true, 4, true},      {"16-one", 1, 1, true, 2, true},
    };
    for (const Fall& f : faelle) {
        PcxVorlage v = Testvorlage(f.breite, f.hoehe, f.sechzehn);
        v.bytesProZeile = f.bpl;
        v.mitPalette = f.palette;
        QFile datei(ordner + "/" + f.name + ".pcx");
        if (!datei.open(QIODevice::WriteOnly) || datei.write(PcxSchreiben(v)) < 0)
            return 1;
    }
    return 0;
}
