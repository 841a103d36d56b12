#pragma once
// Separated text import: the first line names the columns, every further
// line is one item added to the open document. Known names are matched to
// the import columns (Importspalten); unknown names and categories are
// answered through Importzuordnung, so the core needs no widgets.

#include "storage/dokumentzustand.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QIODevice;

inline constexpr const char* TxtImportFrage = "NOTE: Data will be included to opened file. Continue?";
inline constexpr const char* TxtQuelleNichtLesbar2 =
    "Error while reading source file! (Err 2) - Please check whether this file is opened for writing by another "
    "software (e. g. Excel).";
inline constexpr const char* TxtQuelleNichtLesbar1 = "Error while reading source file! (Err 1)";
inline constexpr const char* TxtDatenNichtLesbar = "Could not read all purchasing dates and maintenance dates.";
// Our own: a file without a single line has no header to match.
inline constexpr const char* TxtImportLeer =
    "The file is empty: it has no first line naming the columns. Nothing has been imported.";
inline constexpr const char* TxtOhneKategorie = "Without category";
inline constexpr const char* TxtUnbekannteKategorie = "Unknown: ";

// The user's answers in the two matching dialogs. Both dialogs keep their
// state (selection, check box) from one question to the next of an import.
class Importzuordnung {
public:
    virtual ~Importzuordnung() = default;
    // The import column an unknown header name stands for; anything outside
    // 0 to 104 sends the column to the notes.
    virtual int SpalteWaehlen(const AnsiString& unbekannt) = 0;

    struct Kategoriewahl {
        int Position = -1;        // list position, -1 none
        bool Ignorieren = false;  // every unknown name into one new category
    };
    // The category of an item whose category text is unknown or empty.
    // namen: the list to choose from (category names in array order).
    virtual Kategoriewahl KategorieWaehlen(const AnsiString& text, const TDaten& artikel,
                                           const std::vector<AnsiString>& namen) = 0;
};

// ---- steps, open for tests and the benchmark

// Lines of the file: CR LF, LF and CR each end a line; the last line needs no
// end.
std::vector<std::string_view> TextzeilenZerlegen(std::string_view daten);
// The same into a vector whose room is kept (cleared first).
void TextzeilenZerlegen(std::string_view daten, std::vector<std::string_view>& zeilen);
// The lines that are whole in one piece of a longer text: without `ende`,
// the last line and a CR at the very end (a CR LF may go on in the next
// piece) are left; returns where the bytes left begin.
std::size_t GanzeZeilenZerlegen(std::string_view daten, bool ende, std::vector<std::string_view>& zeilen);

// Reads a device's lines piece by piece into two buffers taken in turn, so
// that a large file needs no room of its own size: each piece holds the
// whole lines read so far, the unfinished one goes on in the next.
class Zeilenleser {
public:
    struct Lesefehler {
        QString grund;  // the device's, may be empty
    };

    explicit Zeilenleser(QIODevice& quelle, std::size_t stueck = std::size_t(8) << 20);
    Zeilenleser(const Zeilenleser&) = delete;
    Zeilenleser& operator=(const Zeilenleser&) = delete;

    // The lines of the next piece, as TextzeilenZerlegen gives them over
    // the whole; empty at the end. They stay valid until the call after the
    // next. A line longer than `laengste` ends the reading with ZuLang().
    // Throws Lesefehler when the device fails.
    const std::vector<std::string_view>& Naechste(std::size_t laengste = SIZE_MAX);
    bool ZuLang() const { return zuLang_; }
    std::uint64_t Gelesen() const { return gelesen_; }

private:
    struct Puffer {
        std::unique_ptr<char[]> daten;
        std::size_t groesse = 0, laenge = 0;
        std::size_t restAb = 0;  // the unfinished line
        std::vector<std::string_view> zeilen;
    };
    static void Platz(Puffer& p, std::size_t groesse, std::size_t behalten);

    QIODevice& quelle_;
    std::size_t stueck_;
    Puffer puffer_[2];
    std::size_t k_ = 0;
    std::uint64_t gelesen_ = 0;
    bool ende_ = false;
    bool zuLang_ = false;
};

// TAB when the header holds more than one, else ";" when it holds more than
// one, else ",".
char TrennzeichenErkennen(std::string_view kopfzeile);
// Splits at every separator into at most `anzahl` fields; missing fields at
// the end stay empty. Returns the number of fields the line gave (capped).
int FelderZerlegen(std::string_view zeile, char trenner, std::string_view* felder, int anzahl);
// The import column of a header name (a-z upper-cased on both sides), or -1.
int ImportspalteZu(std::string_view name);
// A number typed in any of the usual ways ("1.234,50", "1,234.50", "1234.50"):
// the value of its leading numeric part, 0 when there is none.
double ZahlLesen(std::string_view text);
// The leading integer, 0 when there is none.
std::int32_t GanzzahlLesen(std::string_view text);

// Reads dates in the order of the short date format; today's year (for dates
// without one and two-digit years) is fixed when it is made.
class Datumsleser {
public:
    Datumsleser();
    Datumsleser(std::string_view muster, char trenner, int jahr);
    // "?", "", "-" and "00.00.0000" are the missing date (true); a text that
    // is no date gives the missing date and false.
    bool Lesen(std::string_view text, TDateTime& datum) const;

private:
    char reihenfolge_[3] = {'m', 'd', 'y'};
    char trenner_ = '/';
    int jahr_ = 2000;
};

// ---- the command

// A first line longer than this names no columns a user could answer for.
inline constexpr std::size_t GroessteKopfzeile = std::size_t(1) << 20;

// Our own: why an import added nothing.
inline constexpr const char* TxtKopfzeileZuLang =
    "The first line of the file is longer than 1 MB, so it cannot be a line of column names. "
    "Nothing has been imported.";
inline constexpr const char* TxtKeinText =
    "The first line of the file holds NUL bytes: the file is no text file. Nothing has been imported.";
inline constexpr const char* TxtNulZeile =
    "Line %1 of the file holds NUL bytes: the file is no text file. Nothing has been imported.";
inline constexpr const char* TxtDateiGeaendert =
    "The file changed while it was read: it held %1 bytes when the import began and %2 bytes at its end. "
    "Nothing has been imported.";
inline constexpr const char* TxtImportAbgebrochen = "The import was cancelled. Nothing has been imported.";
inline constexpr const char* TxtImportFehler =
    "The import failed: %1. Nothing has been imported; the document is as it was.";
inline constexpr const char* TxtZuVieleArtikel = "the file holds more items than a document can take";
inline constexpr const char* TxtSpeicherVoll = "Out of memory";
inline constexpr const char* TxtDateiLesen = "Read file. Done:";
inline constexpr const char* TxtImportLaeuft = "Importing the text file...";

struct Importergebnis {
    enum Status {
        Importiert,
        NichtGeoeffnet,   // (Err 2)
        NichtGelesen,     // (Err 1)
        Leer,             // no line at all
        KopfzeileZuLang,  // first line over GroessteKopfzeile
        KeinText,         // NUL bytes in line Zeile
        Geaendert,        // the file grew or shrank while it was read
        Abgebrochen,      // the user cancelled
        Fehlgeschlagen,   // Ursache says why
    } Status = Importiert;
    std::int32_t Artikel = 0;               // items added
    bool DatumNichtLesbar = false;          // some dates became missing dates
    QString Ursache;                        // of Fehlgeschlagen; of NichtGelesen when the system gave one
    std::uint64_t Zeile = 0;                // of KeinText, from 1
    std::uint64_t Vorher = 0, Nachher = 0;  // of Geaendert: the file's bytes at the start and at the end
};

// Asked now and then while the file is read and while its items are built,
// with the work done and the whole of that stage; false cancels the import.
using Importabfrage = std::function<bool(std::uint64_t fertig, std::uint64_t gesamt)>;

// Test seam: stueck > 0 reads a file in pieces of that many bytes instead
// of 8 MB, and nachStueck is called after each piece with the file's name
// and the bytes read so far (a test changes the file there). Empty: the
// plain reading.
struct Importlesehaken {
    std::size_t stueck = 0;
    std::function<void(const QString& datei, std::uint64_t gelesen)> nachStueck;
};
void SetzeImportlesehaken(Importlesehaken h);

// Reads the file and adds its items to the document (a file that starts
// with a UTF-8 or UTF-16 byte order mark is converted to the code page first): header matching,
// values, categories (a new "Without category" when the user asks for it),
// the highest item number; the display order follows the storage order.
// A NUL byte anywhere, a read error and a file that grows or shrinks while
// it is read refuse the whole file. All or nothing: the items are built
// apart and joined to the document only when the whole file has been taken;
// a failure or a cancel leaves the document as it was. Shows the status-bar progress and ends it on every way
// out. Leaves sorting and the view to the caller.
Importergebnis TextImportieren(Dokument& z, Statusanzeige& d, const QString& datei, Importzuordnung& zuordnung,
                               const Importabfrage& weiter = {});
// The same over bytes in memory.
Importergebnis TextImportierenDaten(Dokument& z, Statusanzeige& d, const QByteArray& daten, Importzuordnung& zuordnung,
                                    const Importabfrage& weiter = {});
// The bytes as the document holds them: a UTF-8 or UTF-16 file (by its byte
// order mark) in the code page, any other as it is.
QByteArray TextInCodepage(const QByteArray& daten);
