#pragma once
// The data file (".swd"): writing with a backup of the previous version,
// reading with the password check, and the hand-over to the legacy readers.
// Widget-free: reading returns an outcome that the window reports
// (mainwindow/dateimeldungen.h); the password comes through a callback.

#include "storage/dokumentzustand.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

class QFile;

struct Datenkennung {
    const char* text;  // 12 bytes
    std::uint16_t format;
    bool vorlage;  // template: the document stays untitled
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

// What reading a file came to.
enum class Leseausgang {
    Gelesen,           // complete
    Beschaedigt,       // ended early or broken: what was read stays, every item has notes
    FalschesPasswort,  // wrong or no password typed: nothing read
    KeineDatei,        // neither a data file nor a legacy one: nothing read
    // Legacy files, whose notes lie in a second file:
    NotizenKeineDatei,   // the notes file has another signature; the items read stay until the caller empties the
                         // document
    NotizenUnpassend,    // the notes file counts other items; the items stay without notes
    NotizenNichtLesbar,  // the notes file cannot be read; the items stay without notes
};
struct Leseergebnis {
    Leseausgang Ausgang = Leseausgang::Gelesen;
    bool Vorlage = false;         // a template's signature
    bool Alt = false;             // a legacy data file: the template came first, the name is set
    std::int32_t AltGelesen = 0;  // legacy: items taken from the data file
    bool AltesFormat = false;     // from an older format: standardising may be offered
    QString Meldung;              // NotizenUnpassend / NotizenNichtLesbar: the reason
};

// Reads the file into the emptied document: the globals, z and the items.
// Every outcome but Gelesen leaves the document untitled, so the next Save
// cannot overwrite the file with what was read (a template stays untitled
// too). Throws Exception when the file itself cannot be read.
Leseergebnis DateiEinlesen(Dokument& z, const QString& dateiname, const Leseumgebung& u);
// The same over bytes already in memory (the fuzz target uses it).
Leseergebnis DateiEinlesenDaten(Dokument& z, const QString& dateiname, const QByteArray& daten, const Leseumgebung& u);

// Writes z.AktuelleDatei safely in the format Dateiversion asks for (the
// current or the previous one); false when nothing was replaced, with the
// system's reason in fehler (empty when it gave none).
bool DateiAblegen(Dokument& z, const std::function<void()>& schritt = {}, QString* fehler = nullptr);

// The file's bytes for the format (250 or 170), with the given salt when the
// document has a password. The document's key becomes the one written with. Gives items without notes
// an empty notes object.
// schritt runs once per item and category block.
QByteArray DateiDaten(Dokument& z, const std::function<void()>& schritt, int format, const QByteArray& salz);
// PBKDF2-HMAC-SHA-256, 32 bytes.
QByteArray Pruefwert(std::string_view passwort, const QByteArray& salz, int iterationen);
bool GleichInKonstanterZeit(std::string_view a, std::string_view b);

// Writes the bytes beside the target, flushes them, then moves the previous
// file to its backup name and the new one into place. A symbolic link is
// written through to the file it leads to. False: the target and its backup
// are as they were. Without sicherung the previous file is simply replaced
// (the text export keeps no backup). fehler: the system's reason for a
// failure (empty when the source gave up or the system gave none).
bool SicherSpeichern(const QString& ziel, const QByteArray& daten, bool sicherung = true, QString* fehler = nullptr);
// The same with the bytes made while they are written: the source hands each
// piece to the writer it is given and returns false to give up (so does the
// writer when the disk fails); then nothing is replaced.
using Datenziel = std::function<bool(const char* daten, qint64 laenge)>;
using Datenquelle = std::function<bool(const Datenziel& schreiben)>;
bool SicherSpeichern(const QString& ziel, const Datenquelle& quelle, bool sicherung = true, QString* fehler = nullptr);
// The file's bytes (as DateiDaten makes them) handed to the target a block at
// a time, so saving holds no copy of the whole file; false when the target
// gave up (the rest is not made).
bool DateiDatenSchreiben(Dokument& z, const std::function<void()>& schritt, int format, const QByteArray& salz,
                         const Datenziel& ziel);

// Test seam: the call that writes a chunk of the temporary file.
using Schreibfunktion = std::function<qint64(QFile& datei, const char* daten, qint64 laenge)>;
void SetzeSchreibfunktion(Schreibfunktion f);  // empty restores QFile::write
// Writes one chunk through the seam (the picture copy uses it too).
qint64 BlockSchreiben(QFile& datei, const char* daten, qint64 laenge);
