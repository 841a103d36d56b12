#pragma once
// The data file (".swd"): writing with a backup of the previous version,
// reading with the password check, and the hand-over to the legacy readers.

#include "storage/dokumentzustand.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

class QFile;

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

struct Datenkennung {
    const char* text;  // 12 bytes
    std::uint16_t format;
    bool vorlage;      // template: the document stays untitled
};
inline constexpr std::array<Datenkennung, 5> Datenkennungen = {{
    {"QX-Razu__300", 250, false},
    {"QX-Razu_300V", 250, true},
    {"QXRazu98D170", 170, false},
    {"QXRazu98V170", 170, true},
    {"QXRazu98_170", 170, false},  // earliest variant: one switch byte
}};
inline constexpr const char* Kennung250 = "QX-Razu__300";
inline constexpr const char* Kennung170 = "QXRazu98D170";
inline constexpr const char* KennungFrueh170 = "QXRazu98_170";

inline constexpr std::uint16_t Pruefwertmodus = 0x0001;
inline constexpr std::int32_t Pruefwertiterationen = 100000;
// Iteration counts above this are refused when read: a hostile file must not
// keep the program busy for hours.
inline constexpr std::int32_t HoechstePruefwertiterationen = 5000000;
inline constexpr int Salzlaenge = 16;
inline constexpr int Pruefwertlaenge = 32;

// True when the file starts with the signature of a data file of the
// current or the previous format (a template included).
bool DatendateiKennung(const QString& datei);

// Backup name: ".swd" -> ".~wd"; no extension: "~2" appended.
QString SicherungsName(const QString& datei);

// 0 written, 1 failed (message shown). Writes z.AktuelleDatei in Dateiversion.
int DateiSchreiben(Dokumentzustand& z, Statusanzeige& d);
// 0; every outcome is reported inside. The caller has emptied the items.
int DateiLesen(Dokumentzustand& z, Hauptfensterdienste& d, const QString& dateiname);
// The same over bytes already in memory (the fuzz target uses it).
int DateiLesenDaten(Dokumentzustand& z, Hauptfensterdienste& d, const QString& dateiname, const QByteArray& daten);

// The file's bytes for the format (250 or 170), with the given salt when the
// document has a password. The document's key becomes the one written with. Gives items without notes
// an empty notes object.
QByteArray DateiDaten(Dokumentzustand& z, Statusanzeige* d, int format, const QByteArray& salz);
// PBKDF2-HMAC-SHA-256, 32 bytes.
QByteArray Pruefwert(std::string_view passwort, const QByteArray& salz, int iterationen);
bool GleichInKonstanterZeit(std::string_view a, std::string_view b);

// Writes the bytes beside the target, flushes them, then moves the previous
// file to its backup name and the new one into place. A symbolic link is
// written through to the file it leads to. False: the target and its backup
// are as they were. Without sicherung the previous file is simply replaced
// (the text export keeps no backup).
bool SicherSpeichern(const QString& ziel, const QByteArray& daten, bool sicherung = true);
// The same with the bytes made while they are written: the source hands each
// piece to the writer it is given and returns false to give up (so does the
// writer when the disk fails); then nothing is replaced.
using Datenziel = std::function<bool(const char* daten, qint64 laenge)>;
using Datenquelle = std::function<bool(const Datenziel& schreiben)>;
bool SicherSpeichern(const QString& ziel, const Datenquelle& quelle, bool sicherung = true);
// The file's bytes (as DateiDaten makes them) handed to the target a block at
// a time, so saving holds no copy of the whole file; false when the target
// gave up (the rest is not made).
bool DateiDatenSchreiben(Dokumentzustand& z, Statusanzeige* d, int format, const QByteArray& salz,
                         const Datenziel& ziel);

// Test seam: the call that writes a chunk of the temporary file.
using Schreibfunktion = std::function<qint64(QFile& datei, const char* daten, qint64 laenge)>;
void SetzeSchreibfunktion(Schreibfunktion f);  // empty restores QFile::write
// Writes one chunk through the seam (the picture copy uses it too).
qint64 BlockSchreiben(QFile& datei, const char* daten, qint64 laenge);
