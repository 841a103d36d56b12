// Reads arbitrary bytes as a data file; a legacy signature goes on to the
// legacy reader (its notes file does not exist, which must fail cleanly).

#include "fuzzdienste.h"
#include "platform/exceptions.h"
#include "storage/datei.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Dokument z;
    FuzzDokumentLeeren(z);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        DateiEinlesenDaten(z, QStringLiteral("/nonexistent-razu-fuzz/x.swd"), bytes, FuzzUmgebung(z));
    } catch (const Exception&) {
    }
    return 0;
}
