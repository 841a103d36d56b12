// The private clipboard record on arbitrary bytes: any program can offer the
// format. The reader takes a complete record or nothing, never reads out of
// bounds, and what it takes writes back into a record it takes again.
#include "mainwindow/core/zwischenablage.h"

#include "model/kategorie.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::unique_ptr<TDaten> a = ZwischenablageLesen(bytes);
    if (!a)
        return 0;
    if (!a->Notiz() || a->Notiz()->Artikel != a.get())
        std::abort();
    if (!ZwischenablageLesen(ZwischenablageSchreiben(*a, QString())))
        std::abort();
    return 0;
}
