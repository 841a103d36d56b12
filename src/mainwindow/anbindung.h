#pragma once
// The settings form and store as the main window uses them, in one place.

#include "mainwindow/zelltexte.h"
#include "settings/einstellungswerte.h"
#include "storage/dokumentzustand.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

class TOptionen;

// The settings store as the main window moves it, straight to and from
// Programmeinstellungen (no form is built for it).
namespace Einstellungsform {
void Lesen();                   // start-up: the defaults, the store over them
void Schreiben();               // end of the run
void FensterpositionenLesen();  // secondary windows
void FensterpositionenSchreiben();
// The tip window's own box changed the setting; a form already made shows it too.
void TippZeigen(TOptionen* form, bool an);
}

// The cell-text switches and catalogue name of the settings.
Listenoptionen ListenoptionenAusEinstellungen();

// Translates a form from the language file; failures keep the design texts.
void SprachdateiAnwenden(QWidget* form);

// The main window's own position and the toolbar layout in the settings store.
struct Fensterposition {
    int links = 1, oben = 1, breite = 640, hoehe = 491;
    QString status;
};
std::optional<Fensterposition> FensterpositionAusSpeicher();
void FensterpositionInSpeicher(const Fensterposition& p);
QByteArray SymbolleistenAusSpeicher();
void SymbolleistenInSpeicher(const QByteArray& zustand);
