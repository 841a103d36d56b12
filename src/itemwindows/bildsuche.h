#pragma once
// The entry window's side of an online picture lookup. The lookup itself
// lives in the online library; the program binds it here at start-up, so the
// window neither knows nor links it, and tests bind a scripted one.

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
// (the message is shown); nullptr when no lookup library is bound.
using Bildsuchefabrik = std::function<TBildsuche*(QObject* parent)>;
void SetzeBildsuchefabrik(Bildsuchefabrik fabrik);
TBildsuche* BildsucheErzeugen(QObject* parent);

// Whether the computer reports a network connection; the program may bind a
// better check. Without one the answer is yes.
using Verbindungspruefung = std::function<bool()>;
void SetzeVerbindungspruefung(Verbindungspruefung pruefung);
bool VerbindungFuerBildsuche();
