// The window's side of the document: name, modified state, emptying, and the
// File commands as far as start-up needs them.

#include "mainwindow/hauptfenster.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "pictures/bildfenster.h"
#include "storage/datei.h"
#include "storage/dokumentbefehle.h"
#include "storage/passwortdialog.h"

#include <QAction>
#include <QApplication>
#include "platform/guard.h"
#include "platform/format.h"
#include <QFileInfo>
#include <QMenu>
#include <QTableView>
#include <QTimer>

void THauptfenster::SetzeGeaendert(bool flag)
{
    ::SetzeGeaendert(*this, *this, flag);
}

void THauptfenster::SetzeDateiname(const QString& name)
{
    ::SetzeDateiname(*this, *this, name);
}

void THauptfenster::ArtikelLeeren()
{
    ::ArtikelLeeren(*this, *this);
}

void THauptfenster::ArtikelVerworfen()
{
    // The list must not point at items that are gone.
    Modell->Neufuellen({});
    ZeilenArtikel = nullptr;
}

void THauptfenster::KategorienLeeren()
{
    Kategorien.clear();
}

void THauptfenster::DateiLesen(const QString& name)
{
    Modell->Neufuellen({});
    ::DateiLesen(*this, *this, name);
}

void THauptfenster::MenuDateiNeuClick()
{
    ::DateiNeu(*this, *this, this);
}

void THauptfenster::MenuDateiOeffnenClick()
{
    ::DateiOeffnen(*this, *this, this);
}

void THauptfenster::MenuDateiSpeichernClick()
{
    ::DateiSpeichern(*this, *this, this);
}

void THauptfenster::MenuDateiSpeichernunterClick()
{
    ::DateiSpeichernUnter(*this, *this, this);
}

void THauptfenster::SpeicherIntervallTimer()
{
    // Save detaches the handler while it runs (a box may spin the event loop).
    if (autoSpeichernAngehaengt_)
        ::AutoSpeichern(*this, *this, this);
}

void THauptfenster::SpeedKeyClick()
{
    ::PasswortBefehl(*this, *this, this);
}

bool THauptfenster::DarfSchliessen()
{
    return ::DarfSchliessen(*this, *this, this, BeimBeenden);
}

Passworteingabe THauptfenster::PasswortAbfragen(std::uint16_t modus)
{
    return ::PasswortLesen(this, modus);
}

void THauptfenster::BildfensterSchliessen()
{
    for (TBildfenster* b : {Bildfenster1, Bildfenster2})
        if (b)
            b->close();
}

void THauptfenster::DokumentFreigeben()
{
    for (const char* n : {"MenuDateiSpeichernunter", "MenuDateiDrucken", "SpeedDruck"})
        Aktion(n)->setEnabled(true);
    MenuKategorie->setEnabled(true);
    Datenbereich->setEnabled(true);
    Datenbereich->setFocus();
}

void THauptfenster::AutoSpeichernStoppen()
{
    SpeicherIntervall->stop();
}

void THauptfenster::AutoSpeichernAnwenden()
{
    // As at start-up: an interval of 0 or a broken number never fires.
    bool zahlOk = false;
    const int minuten = Einstellungen::AutoSaveTime().trimmed().toInt(&zahlOk);
    if (zahlOk && Einstellungen::AutoSave() && minuten > 0) {
        SpeicherIntervall->setInterval(minuten * 60000);
        SpeicherIntervall->start();
    } else {
        SpeicherIntervall->stop();
    }
}
