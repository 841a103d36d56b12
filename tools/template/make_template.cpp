// Regenerates resources/normally.swv from tools/template/template.ini:
//   make_template <template.ini> <normally.swv>
#include "vorlage.h"

#include "platform/exceptions.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_template <template.ini> <normally.swv>\n");
        return 2;
    }
    try {
        const QByteArray daten = VorlageErzeugen(QString::fromLocal8Bit(argv[1]));
        QSaveFile f(QString::fromLocal8Bit(argv[2]));
        if (!f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size() || !f.commit()) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
