// The window's side of the document: name, modified state, emptying, the
// File commands, and the services the readers and commands call back into.

#include "mainwindow/hauptfenster.h"
#include "mainwindow/fensterdienste.h"

#include "mainwindow/dateimeldungen.h"
#include "mainwindow/dialoge/passwortdialog.h"
#include "mainwindow/dokumentbefehle.h"
#include "model/dokument.h"
#include "model/texte.h"
#include "pictures/ui/bildfenster.h"
#include "platform/ui/dialogs.h"
#include "platform/paths.h"
#include "storage/datei.h"
#include "settings/programm.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTableView>
#include <QTimer>

Hauptfensterdienste& THauptfenster::Dienste()
{
    return *dienste_;
}

void THauptfenster::SetzeGeaendert(bool flag)
{
    ::SetzeGeaendert(Dok, Dienste(), flag);
}

void THauptfenster::SetzeDateiname(const QString& name)
{
    ::SetzeDateiname(Dok, Dienste(), name);
}

void THauptfenster::ArtikelLeeren()
{
    ::ArtikelLeeren(Dok, Dienste());
}

void THauptfenster::ArtikelVerworfen()
{
    // The list must not point at items that are gone.
    Modell->Neufuellen({});
    ListenstandVerwerfen();
    ZeilenArtikel = nullptr;
    // Running lookups drop their results: their items are gone.
    ++Dokumentgeneration;
    for (auto& [suche, eintrag] : onlineSuchen_)
        eintrag.artikel = nullptr;
}

void THauptfenster::KategorienLeeren()
{
    Dok.Kategorien.clear();
}

void THauptfenster::DateiLesen(const QString& name)
{
    Modell->Neufuellen({});
    ::DateiLesen(Dok, Dienste(), name, false);  // Einrichten fills the list once
}

void THauptfenster::MenuDateiNeuClick()
{
    ::DateiNeu(Dok, Dienste(), this);
}

void THauptfenster::MenuDateiOeffnenClick()
{
    ::DateiOeffnen(Dok, Dienste(), this);
}

void THauptfenster::MenuDateiSpeichernClick()
{
    ::DateiSpeichern(Dok, Dienste(), this);
}

void THauptfenster::MenuDateiSpeichernunterClick()
{
    ::DateiSpeichernUnter(Dok, Dienste(), this);
}

void THauptfenster::SpeicherIntervallTimer()
{
    // Save detaches the handler while it runs (a box may spin the event loop);
    // any modal window of another command holds it off too, and so does long
    // work whose progress reports let the window repaint (pumpt_).
    if (autoSpeichernAngehaengt_ && pumpt_ == 0 && !QApplication::activeModalWidget())
        ::AutoSpeichern(Dok, Dienste(), this);
}

void THauptfenster::SpeedKeyClick()
{
    ::PasswortBefehl(Dok, Dienste(), this);
}

bool THauptfenster::DarfSchliessen()
{
    return ::DarfSchliessen(Dok, Dienste(), this, BeimBeenden);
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
    gesperrt_ = false;
    dokumentGezeigt_ = true;
    BefehleFreigeben();
    Datenbereich->setFocus();
}

void THauptfenster::AutoSpeichernStoppen()
{
    SpeicherIntervall->stop();
}

void THauptfenster::AutoSpeichernAnwenden()
{
    // As at start-up: an interval of 0 or a broken number never fires.
    const std::optional<int> ms = AutoSpeicherIntervall(Programmeinstellungen.AutoSpeicherzeit);
    if (ms && Programmeinstellungen.AutoSpeichern && *ms > 0) {
        SpeicherIntervall->setInterval(*ms);
        SpeicherIntervall->start();
    } else {
        SpeicherIntervall->stop();
    }
}
