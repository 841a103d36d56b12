#pragma once
// The document state that reading and writing a data file need beyond the
// model's globals, and the few main-window operations they call. The main
// window owns a Dokumentzustand and implements Hauptfensterdienste.

#include "model/daten.h"
#include "model/kategorie.h"
#include "platform/ansistring.h"

#include <QString>
#include <array>
#include <cstdint>

inline constexpr std::int32_t KategorieAlle = 0x7FFFFFFF;
// ZeigeKategorie with either value keeps the current view and refreshes it.
inline constexpr std::int32_t KategorieBehalten = 0x7FFFFFFE;
inline constexpr std::int32_t KategorieBehalten2 = 0x7FFFFFFD;
inline constexpr std::int32_t StandardSortierung = 0xFFFF;

struct Dokumentzustand {
    QString AktuelleDatei;                 // empty = untitled
    TZellen Spaltenliste;                  // all-items layout
    std::int32_t AktuelleKategorie = 0;    // 1..n, KategorieAlle, 0 none
    std::uint8_t LayoutsGleich = 0;
    std::array<std::int32_t, 3> Sortierfelder{StandardSortierung, StandardSortierung, StandardSortierung};
    bool StandardsortierungAktiv = true;
    std::int32_t HoechsteArtikelnummer = 0;
    ArtikelHandle Anzeigeliste = nullptr;  // head of the display order
    QString VorigesBilderverzeichnis;
    bool StartErledigt = true;
    bool Geaendert = false;
    bool Bearbeitbar = true;

    // status-bar progress display
    QString Fortschrittstext;
    std::int32_t FortschrittGesamt = 0;
    std::int32_t FortschrittPosition = 0;
    std::int32_t LetzterFortschritt = 0;
};

// Our own: shown while the text import or export is not part of the program.
inline constexpr const char* TxtTextNichtVerfuegbar =
    "Text files cannot be imported or exported in this version. Nothing has been read or written.";

// What the password prompt returns: the dialog's result and the typed text.
struct Passworteingabe {
    int Ergebnis = 2;  // mrOk, mrCancel, or PasswortSchreibschutz
    AnsiString Text;
};
// Result of the prompt's read-only button (mode 0x00FF files).
inline constexpr int PasswortSchreibschutz = 5;

class Hauptfensterdienste {
public:
    virtual ~Hauptfensterdienste() = default;

    // Status bar: single-text mode on/off, and the text it shows.
    virtual void StatuszeileEinzeltext(bool /*ein*/) {}
    virtual void Statustext(const QString& /*text*/) {}
    virtual void GeaendertAnzeigen(bool /*geaendert*/) {}
    virtual void PasswortAnzeigen(bool /*geschuetzt*/) {}
    virtual void TitelAnzeigen() {}

    virtual void KategorieMenueLeeren() {}
    virtual void KategorieMenueAufbauen() {}
    virtual void ZeigeKategorie(std::int32_t /*kategorie*/) {}
    virtual void AktionenFreigeben() {}
    virtual void AktionenSperren() {}
    virtual void KatMarkenSetzen() {}
    virtual void NeueKategorienPruefen() {}
    virtual void DatenstrukturAngleichen() {}
    virtual void ZusatzfeldnamenPruefen() {}
    virtual void WeitersuchenLoeschen() {}

    // Items were released: views must drop their pointers.
    virtual void ArtikelVerworfen() {}

    // Used by the document commands (dokumentbefehle.h).
    virtual void PseudokategorieAus() {}
    virtual void BildfensterSchliessen() {}
    // Enables Save As, printing, the category menu and the item list.
    virtual void DokumentFreigeben() {}
    virtual void Neuzeichnen() {}
    // The auto-save timer: handler detached/attached (Save), stopped (close
    // question), and the settings applied again (start it when switched on).
    virtual void AutoSpeichernAbhaengen() {}
    virtual void AutoSpeichernAnhaengen() {}
    virtual void AutoSpeichernStoppen() {}
    virtual void AutoSpeichernAnwenden() {}
    // Text import and export; false: not done (the default says why).
    virtual bool TextImportieren(const QString& dateiname);
    virtual bool TextExportieren(const QString& dateiname, char trenner);

    // New document from the template (the New command).
    virtual void Neu() = 0;
    // Reading form of the password dialog; mode is the stored password mode
    // (the read-only button is offered for 0x00FF only).
    virtual Passworteingabe PasswortAbfragen(std::uint16_t modus) = 0;
};

// Document operations shared by the readers, the writer and the main window.
void SetzeDateiname(Dokumentzustand& z, Hauptfensterdienste& d, const QString& name);
void SetzePasswort(Hauptfensterdienste& d, const AnsiString& text);
void SetzeGeaendert(Dokumentzustand& z, Hauptfensterdienste& d, bool geaendert);
// Releases every item with its notes.
void ArtikelLeeren(Dokumentzustand& z, Hauptfensterdienste& d);
void HoechsteNummerMerken(Dokumentzustand& z, const AnsiString& text);
// A new item behind `letzter` (or the list head when there is none) in both
// orders; counts it and makes it the new `letzter`.
ArtikelHandle ArtikelAnhaengen(ArtikelHandle& letzter);

void FortschrittStarten(Dokumentzustand& z, Hauptfensterdienste& d, const QString& text);  // empty: end
void FortschrittGesamtSetzen(Dokumentzustand& z, std::int32_t gesamt);
void FortschrittZeigen(Dokumentzustand& z, Hauptfensterdienste& d, std::int32_t position);
void FortschrittSchritt(Dokumentzustand& z, Hauptfensterdienste& d);
