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

// The settings store as the main window moves it, through its settings form
// (nothing happens without one). The values themselves are read from
// Programmeinstellungen.
namespace Einstellungsform {
TOptionen* Anlegen();
void Lesen(TOptionen* form);                      // TOptionen.EinstellungenLesen
void Schreiben(TOptionen* form);                  // TOptionen.EinstellungenSchreiben
void FensterpositionenLesen(TOptionen* form);     // secondary windows
void FensterpositionenSchreiben(TOptionen* form);
// The tip window's own box changed the setting; the form shows it too.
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
