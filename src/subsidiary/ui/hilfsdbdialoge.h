#pragma once
// The dialogs and messages around the subsidiary-database file: the start-up
// read, the save at close, and the maintenance window's File menu. The file
// work itself is in hilfsdbdatei.h; this shows what its outcomes mean.

#include "subsidiary/hilfsdbdatei.h"

#include <QString>

class QWidget;

inline constexpr const char* TxtHilfsDBLesefehler = "Error while reading subsidiary database. Creating an empty one.";
inline constexpr const char* TxtHilfsDBSchreibfehler =
    "Error while writing subsidiary database file. Please check your writing priveleges and free disc space.";
inline constexpr const char* TxtHDBLadenTitel = "Hilfsdatenbankdatei auswählen";  // UTF-8
inline constexpr const char* HDBLadenFilter = "Hilfsdatenbanken (*.mbh)|*.mbh";
inline constexpr const char* TxtSicherungSpeichernTitel = "Save backup";
inline constexpr const char* TxtSicherungLadenTitel = "Open backup";
inline constexpr const char* SicherungDateiname = "Sicherungskopie Hilfsdatenbanken.mbh";
inline constexpr const char* SicherungFilter = "Hilfsdatenbanken (*.mbh)|*.mbh|Alle Dateien (*.*)|*.*";
inline constexpr const char* AlteHilfsDBDateiname = "db.swb";
inline constexpr const char* AlteHilfsDBFilter = "Alte Hilfsdatenbankendateien(*.swb)|*.swb";
inline constexpr const char* TxtAlteHilfsDBTitel = "Import of old subsidiary database";

// Start-up: HilfsDBStartLesen; after the attempts on a file fail, the error
// box and the file dialog "Hilfsdatenbankdatei auswählen" (cancel gives up).
// The dialogs go through MessageDlg/RunFileDialog.
HilfsDBStartergebnis HilfsDBBeimStartLesen(QWidget* parent, const QString& datei, TAddressLists& adressen,
                                           THilfsDBLists& werte, const HilfsDBWarten& warten = {});
// Close and maintenance OK: writes the file; a failure shows the error box and
// gives false. An unreadable previous file is kept as "<datei>.bak".
bool HilfsDBSpeichern(const QString& datei, const TAddressLists& adressen, const THilfsDBLists& werte);

// --- the maintenance window's File menu ---
// A failed step shows its message as an error box.
enum class Dateischritt { Abgebrochen, Erledigt, Fehlgeschlagen };
// True when the file was written.
bool SicherungSpeichern(QWidget* parent, const TAddressLists& adressen, const THilfsDBLists& werte);
// A failed load leaves the sets as they were.
Dateischritt SicherungLaden(QWidget* parent, TAddressLists& adressen, THilfsDBLists& werte, bool nachIniImport = false);
Dateischritt AlteHilfsdatenbankenImportieren(QWidget* parent, TAddressLists& adressen, THilfsDBLists& werte);

// "Text (*.a)|*.a|..." as a Qt name filter "Text (*.a);;...".
QString QtDateifilter(const QString& filter);
