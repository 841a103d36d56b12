#pragma once
// Collections of the older products: read only. The data file starts with a
// 10-byte signature; the notes lie in a second file with the extension "swt".

#include "platform/exceptions.h"
#include "storage/dokumentzustand.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>

// The notes file does not belong to its data file.
class EFileFormatError : public Exception { using Exception::Exception; };

// The whole file; throws Exception with the system's reason when it cannot
// be opened or read (both readers use it).
QByteArray DateiInhalt(const QString& name);

// Format number of a legacy signature (first 10 bytes), 0 for none.
std::uint16_t AltformatZu(std::string_view kopf);

// 0 when items were read, 1 when none. Starts a new document from the template first.
int AltdateiLesen(Dokumentzustand& z, Hauptfensterdienste& d, const QString& dateiname);
int AltdateiLesenDaten(Dokumentzustand& z, Hauptfensterdienste& d, const QString& dateiname, const QByteArray& daten);
// Reads the notes file of z.AktuelleDatei; 0. Throws EFileFormatError on a
// count mismatch and Exception when the notes file cannot be opened.
int AltTextdateiLesen(Dokumentzustand& z, Hauptfensterdienste& d);
int AltTextdateiLesenDaten(Dokumentzustand& z, Hauptfensterdienste& d, const QByteArray& daten);
// The notes file beside a legacy data file; on a case-sensitive file system
// the other letter case of the extension is tried too.
QString AltTextdateiName(const QString& dateiname);

// After a data file that ended early: hangs the notes on the items read when
// the notes file counts either the items the data file announced or those
// read. Otherwise, and when the notes file cannot be read, the items stay
// without notes. Never throws; the caller reports the damage.
void AltNotizenNachSchaden(Dokumentzustand& z, Hauptfensterdienste& d);

// Set by the legacy readers when the data or notes file ended inside a record.
struct Altleseergebnis {
    bool beschaedigt = false;
    std::int64_t angekuendigt = -1;  // the data file's item count, -1 unread
};
Altleseergebnis& LetztesAltleseergebnis();
