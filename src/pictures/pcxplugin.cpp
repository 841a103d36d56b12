// The PCX reader as an in-process image format of Qt, so every picture read
// through Qt's format registry (category icons, picture dialogs) reads PCX.
#define QT_STATICPLUGIN

#include "pictures/pcx.h"

#include "platform/exceptions.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QtPlugin>

#include <mutex>

namespace {

bool siehtNachPCXAus(QIODevice* device)
{
    if (!device)
        return false;
    const QByteArray k = device->peek(PCXKopfgroesse);
    if (k.size() < PCXKopfgroesse || static_cast<uint8_t>(k[0]) != 10)
        return false;
    const int bits = static_cast<uint8_t>(k[3]);
    const int ebenen = static_cast<uint8_t>(k[65]);
    return (bits == 8 && ebenen == 1) || (bits == 1 && ebenen == 4);
}

class PCXHandler : public QImageIOHandler {
public:
    bool canRead() const override
    {
        if (!siehtNachPCXAus(device()))
            return false;
        setFormat("pcx");
        return true;
    }

    bool read(QImage* image) override
    {
        // Read in pieces (read(n) would reserve n bytes at once); never more
        // than a bitmap may take: a larger file is no picture of ours.
        QByteArray daten;
        for (;;) {
            const QByteArray stueck = device()->read(64 * 1024);
            if (stueck.isEmpty())
                break;
            daten += stueck;
            if (daten.size() > PCXMaxBitmapBytes)
                return false;
        }
        QBuffer puffer;
        puffer.setData(daten);
        puffer.open(QIODevice::ReadOnly);
        try {
            TPCXBitmap bitmap;
            bitmap.LoadFromStream(puffer);
            *image = bitmap.Bild();
            return true;
        } catch (const Exception&) {
            return false;
        }
    }
};

}  // namespace

class RazuPCXPlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "pcx.json")

public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override
    {
        if (format.compare("pcx", Qt::CaseInsensitive) == 0)
            return CanRead;
        if (!format.isEmpty())
            return {};
        return siehtNachPCXAus(device) ? CanRead : Capabilities{};
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override
    {
        auto* handler = new PCXHandler;
        handler->setDevice(device);
        handler->setFormat(format.isEmpty() ? QByteArray("pcx") : format);
        return handler;
    }
};

// Defined by moc below (a static plugin: no plugin file to look for).
extern const QStaticPlugin qt_static_plugin_RazuPCXPlugin();

void PCXAnmelden()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] { qRegisterStaticPluginFunction(qt_static_plugin_RazuPCXPlugin()); });
}

#include "pcxplugin.moc"
