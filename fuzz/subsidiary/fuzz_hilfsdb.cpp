// Reader of the subsidiary-database file on arbitrary bytes: it must either
// read the whole file or throw, and leave the sets untouched when it throws.
#include "subsidiary/hilfsdbdatei.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TAddressLists adressen;
    THilfsDBLists werte;
    adressen.NeueListe("vorher");
    try {
        HilfsDBDateiinhaltLesen(bytes, adressen, werte);
    } catch (const Exception&) {
        if (adressen.Anzahl() != 1 || werte.Anzahl() != 0)
            std::abort();  // a failed read replaced something
        return 0;
    }
    if (adressen.Anzahl() < 2 || werte.Anzahl() < StandardListenanzahl)
        std::abort();
    // What was read writes back and reads again to the same bytes.
    const QByteArray geschrieben = HilfsDBDateiinhalt(adressen, werte);
    TAddressLists a2;
    THilfsDBLists w2;
    HilfsDBDateiinhaltLesen(geschrieben, a2, w2);
    if (HilfsDBDateiinhalt(a2, w2) != geschrieben)
        std::abort();
    for (int l = 0; l < adressen.Anzahl(); ++l)
        for (int i = 0; i < adressen.Liste(l).Anzahl(); ++i)
            SichereWebadresse(adressen.Liste(l).Eintrag(i).Webseite());
    return 0;
}
