#pragma once
// The window's side of reading and writing data files and text files: the
// storage core returns what happened, these show it as boxes, rebuild the
// category view and run the status-bar progress.

#include "storage/datei.h"
#include "storage/dokumentzustand.h"
#include "storage/textexport.h"
#include "storage/textimport.h"

#include <QByteArray>
#include <QString>

inline constexpr const char* TxtFalschesPasswort =
    "The file is protected by a password. You've typed in a wrong or no password, please try again. "
    "Please note the case-sensitivity of the password!";
inline constexpr const char* TxtAlteVersionFrage =
    "You've opened a file from an older QX Trenvora version. It is recommended, that the structure of the data "
    "will be standardized.\n\r"
    "If you do this, the fields of questions will be standardised. The extra fields will not be affected.\n\r"
    "NOTE: This routine will run a few seconds or minutes.\n\r\n\r"
    "Do you want to run this routine?";
// Our own: a file that ends early or holds broken records.
inline constexpr const char* TxtDateiBeschaedigt =
    "The file is damaged and could only be read in part. What could be read is shown as an untitled "
    "document; the file itself has not been changed.";

// Our own: a failed save names the system's reason, not a guess.
inline constexpr const char* TxtSpeicherfehlerUrsache =
    "The file \"%1\" could not be saved: %2. The file on disk and its backup are as they were, and the "
    "document keeps its changes.";
inline constexpr const char* TxtKeinGrund = "the system gave no reason";
inline constexpr const char* TxtExportFehlerUrsache = "The file \"%1\" could not be written: %2.";

// The message of a failed save of the file, with the system's reason.
QString Speicherfehlertext(const QString& datei, const QString& grund);

// The readers' surroundings in the window: the password prompt, New from the
// template, the status-bar progress.
Leseumgebung FensterLeseumgebung(Dokument& z, Hauptfensterdienste& d);

// Reads the file (the caller has emptied the items) and reports the outcome:
// the category view, the boxes, the standardising question. 0.
// Without listeFuellen the caller fills the list itself right after.
int DateiLesen(Dokument& z, Hauptfensterdienste& d, const QString& dateiname, bool listeFuellen = true);
int DateiLesenDaten(Dokument& z, Hauptfensterdienste& d, const QString& dateiname, const QByteArray& daten);
// The report alone, for an outcome of DateiEinlesen.
void LeseergebnisMelden(Dokument& z, Hauptfensterdienste& d, const Leseergebnis& e, bool listeFuellen = true);

// Writes z.AktuelleDatei in Dateiversion, first asking whether an older
// format should become the current one; 0 written, 1 failed (message shown).
int DateiSchreiben(Dokument& z, Statusanzeige& d);

// The question before a password-protected document leaves the scrambled
// file: true to go on (always true without a password).
bool ExportBestaetigen(const Dokument& z);
// The message of an export outcome (none for written or declined); grund:
// the system's reason for the failure to write datei.
void ExportergebnisMelden(Exportergebnis e, const QString& datei = {}, const QString& grund = {});
// The question before an import: true for Yes.
bool ImportBestaetigen();
// The message of an import outcome (none when everything was read).
void ImportergebnisMelden(const Importergebnis& e);
