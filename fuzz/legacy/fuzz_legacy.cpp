// Reads arbitrary bytes as a legacy data file and its notes file: the first
// byte says where the data file ends and the notes file begins.

#include "fuzzdienste.h"
#include "teilung.h"
#include "storage/altdatei.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t rest = size - 1;
    const std::size_t teil = LegacyTeilung(rest, data[0]);
    const QByteArray datei(reinterpret_cast<const char*>(data + 1), qsizetype(teil));
    const QByteArray notizen(reinterpret_cast<const char*>(data + 1 + teil), qsizetype(rest - teil));
    Dokument z;
    FuzzDokumentLeeren(z);
    const Leseumgebung u = FuzzUmgebung(z);
    try {
        AltdateiEinlesenDaten(z, QStringLiteral("/nonexistent-razu-fuzz/x.swd"), datei, u);
        AltTextdateiEinlesenDaten(z, notizen, u);
    } catch (const Exception&) {
    }
    return 0;
}
