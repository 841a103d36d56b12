#pragma once
// The readers' surroundings as plain callbacks, and the main-window
// operations the window layer's reports and commands call. The main window
// owns the Dokument and implements Hauptfensterdienste.

#include "model/dokument.h"
#include "platform/ansistring.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

// What the password prompt returns: the dialog's result and the typed text.
struct Passworteingabe {
    int Ergebnis = 2;  // mrOk, mrCancel, or PasswortSchreibschutz
    AnsiString Text;
};
// Result of the prompt's read-only button (mode 0x00FF files).
inline constexpr int PasswortSchreibschutz = 5;

// Progress of long reading and writing, as plain callbacks; any may be
// empty. The window turns them into its status-bar percentages.
struct Fortschritt {
    std::function<void(const QString& text, std::int32_t gesamt, std::int32_t position)> Beginnen;
    std::function<void()> Schritt;
    std::function<void()> Vollenden;  // the whole count reached
    std::function<void()> Beenden;    // the status bar returns to its panels

    void beginnen(const QString& text, std::int32_t gesamt, std::int32_t position) const
    {
        if (Beginnen)
            Beginnen(text, gesamt, position);
    }
    void schritt() const
    {
        if (Schritt)
            Schritt();
    }
    void vollenden() const
    {
        if (Vollenden)
            Vollenden();
    }
    void beenden() const
    {
        if (Beenden)
            Beenden();
    }
};

// What the readers ask of their surroundings.
struct Leseumgebung {
    // The password of a protected file; empty: none typed (as cancelled).
    std::function<Passworteingabe(std::uint16_t modus)> Passwort;
    // A new document from the template: the legacy files start from it.
    std::function<void()> Vorlage;
    Fortschritt Anzeige;
};

// What the window does for the readers and the document commands, split by
// role. The main window implements all of them through one member object;
// tests and fuzzers start from LeereHauptfensterdienste (leeredienste.h).

// The status bar and the title.
class Statusanzeige {
public:
    virtual ~Statusanzeige() = default;
    // Single-text mode on/off, and the text it shows.
    virtual void StatuszeileEinzeltext(bool ein) = 0;
    virtual void Statustext(const QString& text) = 0;
    // The same while other threads read the document: shown without handling
    // any event (one might change items). False when that cannot be promised
    // and nothing was shown.
    virtual bool StatustextOhneEreignisse(const QString&) { return false; }
    virtual void GeaendertAnzeigen(bool geaendert) = 0;
    virtual void PasswortAnzeigen(bool geschuetzt) = 0;
    virtual void TitelAnzeigen() = 0;
};

// The category view, rebuilt after a file is read or emptied.
class Kategorieanzeige {
public:
    virtual ~Kategorieanzeige() = default;
    virtual void KategorieMenueLeeren() = 0;
    virtual void KategorieMenueAufbauen() = 0;
    virtual void ZeigeKategorie(std::int32_t kategorie) = 0;
    virtual void AktionenFreigeben() = 0;
    virtual void AktionenSperren() = 0;
    virtual void KatMarkenSetzen() = 0;
    virtual void NeueKategorienPruefen() = 0;
    virtual void ZusatzfeldnamenPruefen() = 0;
    virtual void PseudokategorieAus() = 0;
};

// Views that point at items: told before and after items are released.
class Artikelansichten {
public:
    virtual ~Artikelansichten() = default;
    virtual void WeitersuchenLoeschen() = 0;
    virtual void ArtikelVerworfen() = 0;
};

// The window around the document: the picture windows, enabling the
// document's commands, repainting and the auto-save timer.
class Dokumentfenster {
public:
    virtual ~Dokumentfenster() = default;
    virtual void BildfensterSchliessen() = 0;
    // Enables Save As, printing, the category menu and the item list.
    virtual void DokumentFreigeben() = 0;
    virtual void Neuzeichnen() = 0;
    // The auto-save timer: handler detached/attached (Save), stopped (close
    // question), and the settings applied again (start it when switched on).
    virtual void AutoSpeichernAbhaengen() = 0;
    virtual void AutoSpeichernAnhaengen() = 0;
    virtual void AutoSpeichernStoppen() = 0;
    virtual void AutoSpeichernAnwenden() = 0;
};

// Commands of the window that reading and writing hand over to.
class Dokumentauftraege {
public:
    virtual ~Dokumentauftraege() = default;
    // New document from the template (the New command).
    virtual void Neu() = 0;
    // Reading form of the password dialog; mode is the stored password mode
    // (the read-only button is offered for 0x00FF only).
    virtual Passworteingabe PasswortAbfragen(std::uint16_t modus) = 0;
    // Standardising an older document against the template.
    virtual void DatenstrukturAngleichen() = 0;
    // Text import and export; false: not done.
    virtual bool TextImportieren(const QString& dateiname) = 0;
    virtual bool TextExportieren(const QString& dateiname, char trenner) = 0;
};

class Hauptfensterdienste : public Statusanzeige,
                            public Kategorieanzeige,
                            public Artikelansichten,
                            public Dokumentfenster,
                            public Dokumentauftraege {};

// Document operations shared by the readers, the writer and the main window,
// shown in the title and the status bar.
void SetzeDateiname(Dokument& z, Statusanzeige& d, const QString& name);
void SetzePasswort(Dokument& z, Statusanzeige& d, const AnsiString& text);
void SetzeGeaendert(Dokument& z, Statusanzeige& d, bool geaendert);
// Releases every item with its notes.
void ArtikelLeeren(Dokument& z, Hauptfensterdienste& d);

void FortschrittStarten(Dokument& z, Statusanzeige& d, const QString& text);  // empty: end
void FortschrittGesamtSetzen(Dokument& z, std::int32_t gesamt);
void FortschrittZeigen(Dokument& z, Statusanzeige& d, std::int32_t position);
void FortschrittSchritt(Dokument& z, Statusanzeige& d);
// The callbacks above as a Fortschritt over the document's progress state.
Fortschritt StatusFortschritt(Dokument& z, Statusanzeige& d);
