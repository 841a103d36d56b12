#include "itemwindows/bildsuche.h"

#include "online/onlinethread.h"
#include "online/verbindung.h"
#include "settings/programm.h"

namespace {
Bildsuchefabrik& fabrik()
{
    static Bildsuchefabrik f;
    return f;
}
Verbindungspruefung& pruefung()
{
    static Verbindungspruefung p;
    return p;
}

// One lookup of the online library. The thread frees itself after its last
// report; the connections end with this object, so a window that goes first
// hears nothing more.
class TOnlineBildsuche : public TBildsuche {
public:
    TOnlineBildsuche(QObject* parent, const QString& bilderverzeichnis) : TBildsuche(parent)
    {
        OnlineEinstellungen e;
        if (Programmeinstellungen.Geladen) {
            e.Bilddienstadresse = Programmeinstellungen.Bilddienstadresse;
            const TProxyEinstellung& p = Programmeinstellungen.Proxy;
            e.Proxy = {p.Server, p.Port, p.Benutzer, p.Passwort};
        }
        e.Bilderverzeichnis = bilderverzeichnis;
        thread_ = new TOnlineThread(e, nullptr);  // EConvertError for a proxy port that is no number
        connect(thread_, &TOnlineThread::OnNichtGefunden, this, [this](TOnlineThread*) { emit NichtGefunden(); });
        connect(thread_, &TOnlineThread::OnStatus, this,
                [this](TOnlineThread*, const AnsiString& s) { emit Status(s.toQString()); });
        connect(thread_, &TOnlineThread::OnFertig, this,
                [this](TOnlineThread*, const AnsiString& datei, ArtikelHandle) {
                    thread_ = nullptr;
                    emit Fertig(datei.toQString());
                    deleteLater();
                });
    }
    ~TOnlineBildsuche() override
    {
        // A thread never started would never free itself.
        if (thread_ && !gestartet_)
            delete thread_;
    }
    void Starten(const AnsiString& herstellername, const AnsiString& artikelnummer) override
    {
        thread_->Herstellername = herstellername;
        thread_->Artikelnummer = artikelnummer;
        gestartet_ = true;
        thread_->Resume();
    }

private:
    TOnlineThread* thread_ = nullptr;
    bool gestartet_ = false;
};
}

void SetzeBildsuchefabrik(Bildsuchefabrik f)
{
    fabrik() = std::move(f);
}

TBildsuche* BildsucheErzeugen(QObject* parent, const QString& bilderverzeichnis)
{
    if (fabrik())
        return fabrik()(parent);
    return new TOnlineBildsuche(parent, bilderverzeichnis);
}

void SetzeVerbindungspruefung(Verbindungspruefung p)
{
    pruefung() = std::move(p);
}
bool VerbindungFuerBildsuche()
{
    return pruefung() ? pruefung()() : InternetVerbunden();
}
