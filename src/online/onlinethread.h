#pragma once
// Online picture lookup: asks the picture service for the picture addresses
// of one article (manufacturer name and article number), downloads the first
// address that gives a readable picture into the picture folder and reports
// the bare name of the new file. One object per lookup, on a thread of its own.
//
// Use (on the user-interface thread):
//
//     OnlineEinstellungen e;                 // plain values from the settings
//     e.Bilddienstadresse = ...;             // the settings' picture-service address
//     e.Proxy = {server, port, user, password};  // as the settings hold them
//     e.Bilderverzeichnis = Bilderverzeichnis;
//     auto* t = new TOnlineThread(e, artikel);  // artikel may be nullptr;
//                                               // EConvertError for a bad proxy port
//     t->Herstellername = ...;               // Windows-1252 bytes
//     t->Artikelnummer = ...;                // prefix + number + suffix, trimmed
//     connect(t, &TOnlineThread::OnFertig, fenster, &Fenster::OnlineBildGeladen);
//     connect(t, &TOnlineThread::OnNichtGefunden, fenster, ...);   // as wanted
//     t->Resume();
//
// Before an automatic lookup ask InternetVerbunden() (online/verbindung.h)
// unless the settings say not to.
//
// The events arrive on the user-interface thread, in their order, one at a
// time: while a handler runs (even one that shows a message box) no further
// event of the same lookup is delivered. OnFertig comes last and always (file
// name empty when nothing was downloaded). With FreeOnTerminate (the default)
// the object deletes itself right after OnFertig: do not touch the pointer
// after Resume() except in the handlers, and never delete it there. Connect
// with a receiver object, so a window that goes away first simply no longer
// hears of the lookup. Every lookup ends within OnlineEinstellungen's time
// limits.

#include "model/daten.h"
#include "platform/ansistring.h"
#include "platform/exceptions.h"

#include <QString>
#include <QThread>
#include <cstdint>
#include <deque>
#include <functional>

// Ends a lookup that downloaded nothing.
class EOnlineError : public Exception {
    using Exception::Exception;
};

struct OnlineProxy {
    QString Server, Port, Benutzer, Passwort;  // no proxy when Server is empty
};

struct OnlineEinstellungen {
    QString Bilddienstadresse;  // scheme and host of the picture service
    OnlineProxy Proxy;
    QString Bilderverzeichnis;  // the document's picture folder
    // Limits; tests shorten them.
    int AnfrageZeitMs = 30000;
    int DownloadZeitMs = 60000;
    int GesamtZeitMs = 180000;  // the whole lookup, however many addresses come
    qint64 MaxAntwortBytes = 256 * 1024;
    qint64 MaxBildBytes = 20 * 1024 * 1024;
};

class TOnlineThread : public QThread {
    Q_OBJECT
public:
    // Throws EConvertError when a proxy is set and its port is not a whole
    // number from 0 to 65535; no thread exists then.
    TOnlineThread(const OnlineEinstellungen& einstellungen, ArtikelHandle artikel, QObject* parent = nullptr);
    // Waits for a running lookup, which stops at its next step.
    ~TOnlineThread() override;

    // Set before Resume(), only read afterwards.
    AnsiString Herstellername;
    AnsiString Artikelnummer;
    bool FreeOnTerminate = true;

    void Resume() { start(); }

    // Valid once OnFertig has come (FreeOnTerminate off).
    const AnsiString& Status() const { return status_; }
    const AnsiString& Bilddatei() const { return bilddatei_; }
    ArtikelHandle ArtikelZeiger() const { return artikel_; }
    // Why the run ended without a picture ("404 - Not found" when nothing
    // could be downloaded); empty after a download.
    const QString& Fehler() const { return fehler_; }

    // Ports are whole numbers from 0 to 65535.
    static quint16 ProxyPort(const QString& text);

signals:
    void OnStart(TOnlineThread* sender);
    void OnLaden(TOnlineThread* sender);
    void OnNichtGefunden(TOnlineThread* sender);
    void OnStatus(TOnlineThread* sender, const AnsiString& status);
    void OnFertig(TOnlineThread* sender, const AnsiString& datei, ArtikelHandle artikel);

protected:
    void run() override;

private:
    class Lauf;
    void FertigMelden();
    // Runs f(this) on the thread this object belongs to (the user
    // interface's), after the events sent before it.
    template <typename F>
    void melde(F f)
    {
        QMetaObject::invokeMethod(
            this, [this, f] { zustellen([this, f] { f(this); }); }, Qt::QueuedConnection);
    }
    // One event at a time: an event that arrives while a handler of this
    // lookup still runs (a message box of its own) waits until it returns.
    void zustellen(std::function<void()> ereignis);

    OnlineEinstellungen e_;
    quint16 proxyPort_ = 0;
    ArtikelHandle artikel_ = nullptr;
    AnsiString status_;
    AnsiString bilddatei_;
    QString fehler_;
    std::deque<std::function<void()>> wartend_;
    bool imHandler_ = false;
};
