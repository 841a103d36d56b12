#pragma once
// The File commands over the document: New, Open, Save, Save As, auto-save,
// the close question, the password command, and the picture copying of
// Save As. They follow Programmeinstellungen (settings/einstellungswerte.h).
// The main window's handlers call these with its document state, its
// services and itself as the owner of the dialogs.

#include "storage/dokumentzustand.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

inline constexpr const char* TxtAllgemeinerKopierfehler = "Allgemeiner Fehler beim Kopieren einer Datei.";
// Our own: pictures that Save As could not find are named once at the end.
inline constexpr const char* TxtBilderFehlen =
    "These pictures could not be found and were not copied; the items keep their previous picture names:";
inline constexpr const char* Vorlagedateiname = "normally.swv";
// Our own: a template in a legacy or unknown format would start New again
// from inside New.
inline constexpr const char* TxtVorlageUnbrauchbar =
    "The template \"%1\" is no data file of this version and cannot be used. The new document starts empty.";

// Our own: Save As refuses a folder's name and asks before it replaces a
// file whose name got the extension after the dialog.
inline constexpr const char* TxtOrdnerstattDatei =
    "\"%1\" is a folder. A file cannot take the name of a folder; please save again under another name.";
inline constexpr const char* TxtDateiErsetzen = "\"%1\" already exists. Do you want to replace it?";

// The name as Save As stores it: a name typed without an extension gets
// endung ("swd", "txt").
QString NameMitEndung(const QString& name, const QString& endung);

// The filters of the two file dialogs (";;"-separated, in the dialog's order).
QString OeffnenFilter();
QString SpeichernFilter();

void DateiNeu(Dokument& z, Hauptfensterdienste& d, QWidget* fenster);
void SpurweiteWaehlen(Dokument& z, Hauptfensterdienste& d, QWidget* fenster);
// False when nothing was opened (close refused, dialog cancelled, text file).
// filter: the file type the dialog offers first (0-based).
bool DateiOeffnen(Dokument& z, Hauptfensterdienste& d, QWidget* fenster, int filter = 0);
void DateiSpeichern(Dokument& z, Hauptfensterdienste& d, QWidget* fenster);
void DateiSpeichernUnter(Dokument& z, Hauptfensterdienste& d, QWidget* fenster, int filter = 0);
// The timer's handler: saves a modified document, but never while another
// file command (New, Open, Save As, the close question, picture copying) is
// under way or a box or dialog is open: it would save a state the user has
// not settled yet, or changes the user has just chosen to discard.
void AutoSpeichern(Dokument& z, Hauptfensterdienste& d, QWidget* fenster);
// The close question; beimBeenden: the program is closing.
bool DarfSchliessen(Dokument& z, Hauptfensterdienste& d, QWidget* fenster, bool beimBeenden);
void PasswortBefehl(Dokument& z, Hauptfensterdienste& d, QWidget* fenster);

// True while one of the file commands above runs.
bool DateibefehlLaeuft();

bool AltesFormatBestaetigen();
bool BilderKopierenFragen();
void KategorienLeeren(Dokument& z);

// Our own: files that Save As did not copy because they are no pictures.
inline constexpr const char* TxtKeineBilderKopiert =
    "These files could not be read as pictures and were not copied; the items keep their picture names:";

// Copies the pictures of every item from the previous picture folder into
// the new one and stores each copy's name in its item. False when the user
// aborted: then every item keeps the name it had. Missing pictures, and
// files istBild refuses (when given), are skipped and named in one note at
// the end; two different pictures of the same file name get distinct names.
bool BilderKopieren(Dokument& z, Statusanzeige& d, const QString& vorher, const QString& neu,
                    const std::function<bool(const QString&)>& istBild = {});
// Bare picture names become full names in the previous picture folder.
void BildpfadeAbsolut(Dokument& z, Statusanzeige& d, const QString& vorher);

// Copies source to target through a temporary file beside the target.
// True when copied, when both name the same file, or when the user chose
// Ignore; false when the source cannot be opened or the user aborted.
bool DateiKopieren(const QString& quelle, const QString& ziel);
// True when both names lead to the same existing file.
bool GleicheDatei(const QString& a, const QString& b);
