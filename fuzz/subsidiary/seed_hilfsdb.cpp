// Writes the seed corpus of fuzz_hilfsdb with the program's own writer.
#include "subsidiary/hilfsdbdatei.h"

#include <QFile>
#include <QString>
#include <cstdio>

namespace {
// Writes three database files: the standard lists alone, the same lists with some entries added,
// and a pair of sets with just one list each. The first is written before the entries go in, as
// both files come from the same two sets.
void schreiben(const QString& ordner, const char* name, const QByteArray& bytes)
{
    QFile f(ordner + QLatin1Char('/') + QLatin1String(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);

    TAddressLists a;
    THilfsDBLists w;
    StandardAdresslisten(a);
    StandardWertelisten(w);
    schreiben(ordner, "standard-empty.mbh", HilfsDBDateiinhalt(a, w));

    TAddress& m = a.Liste(0).NeueAdresse();
    m.Name = "Modellbahn GmbH";
    // The escape ends at the h, which is no hex digit; a letter from a to f there would be read
    // into it.
    m.Anzeigename = "M\xE4hler";
    m.Kuerzel = "MA";
    m.SetzeEmail("info@example.de");
    m.SetzeWebseite("www.example.org");
    a.Liste(1).NeueAdresse().Anzeigename = "Shop";
    w.Liste(liBahnenEuropa).Hinzufuegen(std::make_unique<THilfsDB>("Deutsche Bundesbahn", "DB;III"));
    w.Liste(liEpochen).Hinzufuegen(std::make_unique<THilfsDB>("IV", ""));
    schreiben(ordner, "filled.mbh", HilfsDBDateiinhalt(a, w));

    TAddressLists ka;
    THilfsDBLists kw;
    // Fresh sets without the standard lists, so the reader meets a file with fewer value lists
    // than StandardListenanzahl.
    ka.NeueListe("Manufacturers").NeueAdresse().Anzeigename = "x";
    kw.NeueListe("Epochs", 0).NeuerEintrag().Name = "I";
    schreiben(ordner, "short.mbh", HilfsDBDateiinhalt(ka, kw));
    return 0;
}
