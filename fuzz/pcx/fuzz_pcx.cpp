// PCX reader on arbitrary bytes: it must refuse or convert, never read or
// write out of bounds, and never allocate beyond its caps.
#include "pictures/pcx.h"

#include "platform/exceptions.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer.open(QIODevice::ReadOnly);
    TPCXBitmap bitmap;
    try {
        bitmap.LoadFromStream(buffer);
        const QImage& bild = bitmap.Bild();
        // What loads has the header's size.
        if (bild.isNull() || bild.width() < 1 || bild.height() < 1)
            std::abort();
    } catch (const EReadError&) {
    }
    return 0;
}
