#pragma once
// The settings form and store as the main window uses them, in one place.
// Without a settings form (tools, the start of a test) the defaults apply.

#include "mainwindow/zelltexte.h"
#include "storage/dokumentzustand.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The settings form's values the main window reads and writes.
namespace Einstellungen {
void Lesen();                      // TOptionen.EinstellungenLesen
void Schreiben();                  // TOptionen.EinstellungenSchreiben
void FensterpositionenLesen();     // secondary windows
void FensterpositionenSchreiben();
Listenoptionen Listen();           // cell-text switches and catalogue name
int StatusPreisModus();
void SetzeStatusPreisModus(int modus);
int StatusMengenModus();
void SetzeStatusMengenModus(int modus);
bool KategorienGleich();
bool KategorienGleichFrage();
QString Hilfsdatenbanken();
bool AutoSave();
QString AutoSaveTime();
bool DatumAusSystemsteuerung();
QString DatumFormatBox();
bool TippdesTages();
bool DateiAutoLaden();
QString Dateiname();
QStringList Werkzeuge();           // "name=command" lines
}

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
