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
class EFileFormatError : public Exception {
    using Exception::Exception;
};

class BinReader;

// What a reader raises when the disk fails under it: the file's name and the
// system's reason (both readers, data and notes files).
Exception Lesefehler(const QString& datei, const QString& grund);

// Format number of a legacy signature (first 10 bytes), 0 for none.
std::uint16_t AltformatZu(std::string_view kopf);

// What the legacy data file gave.
struct Altdatenergebnis {
    std::int32_t Gelesen = 0;        // items read
    std::int64_t Angekuendigt = -1;  // the file's item count, -1 unread
    bool Beschaedigt = false;        // ended early or inside a record
};
// Starts a new document from the template (u.Vorlage), takes the file's name
// and appends its items, read from r (from the file's first byte). A failing
// device throws EStreamDeviceError; the items read so far stay.
Altdatenergebnis AltdateiLesen(Dokument& z, const QString& dateiname, BinReader& r, const Leseumgebung& u);
// The same over bytes in memory (the fuzz target uses it).
Altdatenergebnis AltdateiEinlesenDaten(Dokument& z, const QString& dateiname, const QByteArray& daten,
                                       const Leseumgebung& u);

enum class Altnotizausgang {
    Gelesen,
    Beschaedigt,  // ended inside a record: the notes read stay
    KeineDatei,   // no legacy signature: nothing taken
    Unpassend,    // counts other items than the document holds: nothing taken
    NichtLesbar,  // the file cannot be read (only AltTextdateiEinlesen)
};
struct Altnotizergebnis {
    Altnotizausgang Ausgang = Altnotizausgang::Gelesen;
    QString Meldung;  // Unpassend, NichtLesbar: the text of the failure
};
// Reads the notes file of z.AktuelleDatei onto the items, streamed through a
// buffer of bounded size. Throws Exception when the notes file cannot be
// opened or read (the notes read before a failing read stay).
Altnotizergebnis AltTextdateiEinlesen(Dokument& z, const Leseumgebung& u);
Altnotizergebnis AltTextdateiEinlesenDaten(Dokument& z, const QByteArray& daten, const Leseumgebung& u);
// The notes file beside a legacy data file; on a case-sensitive file system
// the other letter case of the extension is tried too.
QString AltTextdateiName(const QString& dateiname);

// After a data file that ended early: hangs the notes on the items read when
// the notes file counts either the items the data file announced or those
// read. Otherwise, and when the notes file cannot be read, the items stay
// without notes. Never throws; the caller reports the damage.
void AltNotizenNachSchaden(Dokument& z, const Leseumgebung& u, std::int64_t angekuendigt);
