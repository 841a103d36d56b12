#pragma once
// What the item sheet says about one item: its caption, the railway line and
// every label/value pair with its visibility, as the item's category decides.
// No widgets: the on-screen sheet fills its labels from it and the sheet
// printout prints it.

#include "model/daten.h"
#include "model/dokument.h"
#include "model/kategorie.h"
#include "platform/ansistring.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class TAddressLists;
class THilfsDBLists;

struct Blattpaar {
    AnsiString Titel;  // the caption label's text
    AnsiString Wert;   // the value label's text
    bool Sichtbar = false;
};

struct Ansichtblatt {
    AnsiString Titel;          // the sheet's caption
    AnsiString Kategoriename;  // of the item's category
    AnsiString Bahngesellschaft;
    bool BahngesellschaftSichtbar = false;
    // By the value label's name ("AnzFirma", "AnzZusatz3" ...).
    std::unordered_map<std::string, Blattpaar> Paare;
    AnsiString Notizen;
    AnsiString Bildpfad1, Bildpfad2;

    // The pair of a value label; an invisible empty pair for unknown names.
    const Blattpaar& Paar(std::string_view name) const;
};

// What the sheet's texts depend on beyond the item and its category.
struct Ansichtoptionen {
    bool Metrisch = true;       // lengths in mm, else lines
    AnsiString Sammlerkatalog;  // name of the collector's catalogue, or empty
    bool BahnenEuropa = true;   // railway list 1, else 2
    const THilfsDBLists* Hilfslisten = nullptr;
    const TAddressLists* Adresslisten = nullptr;
    // The caption of a caption label: its name ("AnzFirmaT") and its design
    // text; empty: the design text.
    std::function<AnsiString(std::string_view name, const AnsiString& design)> Beschriftung;
};

// Captions from the sheet's section "Ansicht" of the language file in the
// program folder; the design text where the file or the key is missing.
std::function<AnsiString(std::string_view, const AnsiString&)> AnsichtBeschriftungAusSprachdatei();

Ansichtblatt AnsichtBlattFuellen(const Dokument& dok, const TDaten& artikel, const TKategorie& kategorie,
                                 const Ansichtoptionen& o);
