#pragma once
// The entry window's side of an online picture lookup: by default a lookup
// of the online library; tests bind a scripted one.

#include "platform/ansistring.h"

#include <QObject>
#include <QString>
#include <functional>

class TBildsuche : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Starts the lookup. Reports arrive on the user-interface thread; Fertig
    // is always the last of them.
    virtual void Starten(const AnsiString& herstellername, const AnsiString& artikelnummer) = 0;

signals:
    void NichtGefunden();
    void Status(const QString& status);
    // Bare name of the downloaded file in the picture folder, or empty.
    void Fertig(const QString& bilddatei);
};

// Creates one lookup owned by parent, or throws when it cannot be set up
// (a proxy port in the settings that is no number). An empty factory means
// the online library's lookup, which downloads into bilderverzeichnis (the
// document's picture folder).
using Bildsuchefabrik = std::function<TBildsuche*(QObject* parent)>;
void SetzeBildsuchefabrik(Bildsuchefabrik fabrik);
TBildsuche* BildsucheErzeugen(QObject* parent, const QString& bilderverzeichnis);

// Whether an automatic lookup may try the network: the online library's
// answer unless a check is bound.
using Verbindungspruefung = std::function<bool()>;
void SetzeVerbindungspruefung(Verbindungspruefung pruefung);
bool VerbindungFuerBildsuche();
