#pragma once
// The subsidiary-database file: block A (address lists) followed by block B
// (value lists). Read at start, written at close and after the maintenance
// window's OK; backups (*.mbh) have the same form. Also the import of the old
// ini file "db.swb".

#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

inline constexpr const char* HilfsDBStandardname = "shared\\subsidiarydata.mbh";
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
inline constexpr int HilfsDBLeseversuche = 10;
inline constexpr int HilfsDBLesepauseMs = 200;

// --- paths ---
// Where the file is written for the setting Hilfsdatenbanken: an empty text
// means the default; "\" is a separator; a relative name lies in the program
// folder, or in the user's data folder when the program folder cannot be written.
QString HilfsDBDateiname(const QString& einstellung);
// The default file, HilfsDBDateiname("").
QString HilfsDBStandarddatei();
// Where to read at start: HilfsDBDateiname, except that a file shipped beside
// the program is read while the user's data folder holds no copy yet.
QString HilfsDBLesedatei(const QString& einstellung);

// --- whole file ---
QByteArray HilfsDBDateiinhalt(const TAddressLists& adressen, const THilfsDBLists& werte);
// Reads both blocks into temporary sets and replaces the given sets only when
// both were read completely; a short set is filled up with the standard lists.
// Throws (EReadError, EAddressListsError, EHilfsDBListsError) and then leaves
// the sets as they were.
void HilfsDBDateiinhaltLesen(const QByteArray& bytes, TAddressLists& adressen, THilfsDBLists& werte);
void HilfsDBDateiLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte);
// Writes through a temporary file renamed into place; a failure (EWriteError)
// leaves the previous file as it was. With unlesbareBehalten, a previous file
// that cannot be read completely is first copied to "<datei>.bak".
void HilfsDBDateiSchreiben(const QString& datei, const TAddressLists& adressen, const THilfsDBLists& werte,
                           bool unlesbareBehalten = false);

// --- start and close ---
using HilfsDBWarten = std::function<void(int ms)>;
struct HilfsDBLeseergebnis {
    bool gelesen = false;
    QString meldung;  // of the last failed attempt
};
// Up to `versuche` attempts, `pauseMs` apart (warten sleeps unless given).
HilfsDBLeseergebnis HilfsDBMitWiederholungLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte,
                                                int versuche = HilfsDBLeseversuche, int pauseMs = HilfsDBLesepauseMs,
                                                const HilfsDBWarten& warten = {});
struct HilfsDBStartergebnis {
    bool gelesen = false;
    QString datei;  // the file that was read (the user may have picked another)
};
// Start-up: the attempts; after ten failures the error box and the file dialog
// "Hilfsdatenbankdatei auswählen" (another ten attempts per picked file); when
// the user cancels, the sets get the standard lists. The dialogs go through
// MessageDlg/RunFileDialog.
HilfsDBStartergebnis HilfsDBBeimStartLesen(QWidget* parent, const QString& datei, TAddressLists& adressen,
                                           THilfsDBLists& werte, const HilfsDBWarten& warten = {});
// Close and maintenance OK: writes the file; a failure shows the error box and
// gives false. An unreadable previous file is kept as "<datei>.bak".
bool HilfsDBSpeichern(const QString& datei, const TAddressLists& adressen, const THilfsDBLists& werte);

// --- the maintenance window's File menu ---
// Each returns false when the dialog was cancelled and throws on a failure
// (the window's guard shows the message); a failed load leaves the sets as they were.
bool SicherungSpeichern(QWidget* parent, const TAddressLists& adressen, const THilfsDBLists& werte);
bool SicherungLaden(QWidget* parent, TAddressLists& adressen, THilfsDBLists& werte, bool nachIniImport = false);
bool AlteHilfsdatenbankenImportieren(QWidget* parent, TAddressLists& adressen, THilfsDBLists& werte);
// The sections of an old ini file into the sets, in the old import's order.
void IniImportieren(const IniFile& ini, TAddressLists& adressen, THilfsDBLists& werte);

// "Text (*.a)|*.a|..." as a Qt name filter "Text (*.a);;...".
QString QtDateifilter(const QString& filter);
