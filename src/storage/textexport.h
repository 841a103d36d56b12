#pragma once
// Separated text export: a header line of the 105 column names, then one line
// per item in storage order; TAB, "," or ";" between the values, CR LF after
// each line, no quoting. Widget-free: the window asks the password question
// and shows the outcome (mainwindow/dateimeldungen.h).

#include "model/feldcodes.h"
#include "storage/dokumentzustand.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

// The import columns (Importspalte): position = column number. The export
// writes the same names but for "Category" before "Category As Number" and
// the extra fields under their captions. Both follow the field table
// (model/feldtabelle.h).
extern const std::array<const char*, AnzahlTextspalten> Importspalten;
// The spare-part texts of columns 64 to 88 (field codes 49 to 73), in order.
extern const std::array<AnsiString TDaten::*, 25> Ersatzteilfelder;
// Header name of an export column; empty for the extra fields 91 to 101,
// whose captions the caller gives.
std::string_view ExportspaltenName(int spalte);

inline constexpr const char* TxtExportUnverschluesselt =
    "If you save the data into a text file, they can be read without the password. Do you want to continue?";
inline constexpr const char* TxtExportFehler = "Error while writing target file!";

// A value as the file holds it: with TAB every tab becomes a blank, with ";"
// every ";" a ",", with "," every "," a "."; CR and LF become blanks with
// every separator, so a line never breaks.
void WertBereinigen(AnsiString& wert, char trenner);

struct Textexportformat {
    char Trenner = '\t';
    // Header names of the extra fields 1 to 11 (the view's captions).
    std::array<AnsiString, 11> Zusatzfeldnamen;
};

// The file's bytes, or nothing when an item names a category that does not
// exist or holds a condition outside 0 to 10. schritt runs once per item,
// while no building thread reads items.
std::optional<QByteArray> TextexportDaten(const Dokument& z, const Textexportformat& format,
                                          const std::function<void()>& schritt = {});

enum class Exportergebnis {
    Geschrieben,
    Abgelehnt,  // the password question was answered No
    Fehler,     // nothing written; a previous file is untouched
};

// The export command: for a password-protected document the question
// whether it may leave unscrambled (no answer: declined), the bytes with the
// status-bar progress, then the safe save (temporary file beside the target,
// then rename). The document is not touched. fehler: the system's reason
// for a failure (empty when it gave none or the document could not be
// exported).
Exportergebnis TextExportieren(Dokument& z, Statusanzeige& d, const QString& datei, const Textexportformat& format,
                               const std::function<bool()>& unverschluesselt = {}, QString* fehler = nullptr);
