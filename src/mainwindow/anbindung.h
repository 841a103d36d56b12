#pragma once
// What the main window takes from the neighbouring areas (document state,
// settings form, lookup lists, picture windows) in one place.

#include "mainwindow/zelltexte.h"
#include "storage/dokumentzustand.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"

#include <QString>
#include <QByteArray>
#include <QStringList>
#include <optional>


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



class QWidget;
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
