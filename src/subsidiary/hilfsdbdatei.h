#pragma once
// The subsidiary-database file: block A (address lists) followed by block B
// (value lists). Read at start, written at close and after the maintenance
// window's OK; backups (*.mbh) have the same form. Also the import of the old
// ini file "db.swb". No widgets: each step returns an outcome, and the
// window layer (hilfsdbdialoge.h) shows the messages and file dialogs.

#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"

#include <QByteArray>
#include <QString>
#include <functional>

inline constexpr const char* HilfsDBStandardname = "shared\\subsidiarydata.mbh";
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

// --- outcomes of the steps ---
enum class HilfsDBStatus {
    Ok,
    Fehlt,          // the file could not be opened or read
    Beschaedigt,    // no complete subsidiary-database file: nothing of it was taken
    Schreibfehler,  // not written; a previous file is as it was
};
struct HilfsDBErgebnis {
    HilfsDBStatus status = HilfsDBStatus::Ok;
    QString meldung;  // the reader's or writer's own text
    bool ok() const { return status == HilfsDBStatus::Ok; }
};
// One attempt: HilfsDBDateiLesen as an outcome (Ok, Fehlt, Beschaedigt).
HilfsDBErgebnis HilfsDBLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte);
// HilfsDBDateiSchreiben as an outcome (Ok, Schreibfehler).
HilfsDBErgebnis HilfsDBSchreiben(const QString& datei, const TAddressLists& adressen, const THilfsDBLists& werte,
                                 bool unlesbareBehalten = false);
// An old ini file into the sets (Ok, Fehlt when it cannot be opened). A set
// shorter than the standard set raises the list index error after the lists
// before it were imported.
HilfsDBErgebnis AlteHilfsDBLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte);

// --- start ---
using HilfsDBWarten = std::function<void(int ms)>;
// Up to `versuche` attempts, `pauseMs` apart (warten sleeps unless given);
// the outcome of the last one.
HilfsDBErgebnis HilfsDBMitWiederholungLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte,
                                            int versuche = HilfsDBLeseversuche, int pauseMs = HilfsDBLesepauseMs,
                                            const HilfsDBWarten& warten = {});
struct HilfsDBStartergebnis {
    bool gelesen = false;
    QString datei;  // the file that was read (the user may have picked another)
};
// After all attempts on a file failed: the file to try next, or an empty text to give up.
using HilfsDBAndereDatei = std::function<QString(const HilfsDBErgebnis& fehlschlag)>;
// Start-up: the attempts on the file, then on each file andereDatei names;
// when it gives up, the sets get the standard lists (sets that hold lists keep them).
HilfsDBStartergebnis HilfsDBStartLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte,
                                       const HilfsDBAndereDatei& andereDatei, const HilfsDBWarten& warten = {});

// The sections of an old ini file into the sets, in the old import's order.
void IniImportieren(const IniFile& ini, TAddressLists& adressen, THilfsDBLists& werte);
