// Regenerates the data files shipped beside the program:
//   make_template <template.ini> <normally.swv>   the new-document template
//   make_template --lookups <subsidiarydata.mbh>  the empty lookup-list file
#include "vorlage.h"

#include "platform/exceptions.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: make_template <template.ini> <normally.swv>\n"
                     "       make_template --lookups <subsidiarydata.mbh>\n");
        return 2;
    }
    try {
        const QString erstes = QString::fromLocal8Bit(argv[1]);
        const QByteArray daten = erstes == QLatin1String("--lookups") ? LeereHilfsdatenbank() : VorlageErzeugen(erstes);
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
