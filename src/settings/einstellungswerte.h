#pragma once
// The settings as plain values: every area reads them here, none reads the
// settings form's controls. Start-up fills them straight from the store
// (settings/einstellungsspeicherung.h, which also holds the defaults a store
// without a value gives); the settings form shows them and takes its
// controls back on OK. Before start-up has read them (tools, tests without a
// main window) the initial values below apply.

#include "platform/ansistring.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

// Where a picture window goes (the settings' placement radio buttons).
enum class Bildplatzierung {
    Rechts,     // GraphikAnzRechts: right of the reference window
    Unten,      // GraphikAnzUnten: below it
    ObenLinks,  // GraphikObenLinks: top left corner of the screen
    Oben,       // GraphikAnzOben: above it
    Links,      // GraphikAnzLinks: left of it
    Frei,       // GraphikAnzFrei: where it was last time
};

// Remembered window positions and sizes, one field per stored value. The
// picture windows keep their frames (outer positions and sizes) here.
struct TFensterpositionen {
    std::int32_t Graphik_Oben = 22, Graphik_Links = 1, Graphik_Hoehe = 0, Graphik_Breite = 0;
    std::int32_t Graphik2_Oben = 22, Graphik2_Links = 300, Graphik2_Hoehe = 0, Graphik2_Breite = 0;
    std::int32_t WdObenAnzeige = 0, WdLinksAnzeige = 0;
    std::int32_t WdObenEingabe = 0, WdLinksEingabe = 0;
    std::int32_t WdObenUeber = 0, WdLinksUeber = 0;
    std::int32_t WdObenOptionen = 0, WdLinksOptionen = 0;
    std::int32_t WdGesamtOben = 0, WdGesamtLinks = 0, WdGesamtHoehe = 0;
    std::int32_t WdGesamtBreite = 0;  // stored beside the others; 0: the window's own
};
// The statistics window's height a store gets before the window was ever
// closed: with no width kept beside it, no height the user chose.
constexpr std::int32_t WdGesamtHoeheVorgabe = 480;

struct TProxyEinstellung {
    QString Server, Port, Benutzer, Passwort;
    bool verwendet() const { return !Server.isEmpty(); }
};

struct Einstellungswerte {
    // Read from the store at start-up (or taken from the settings form).
    // Until then a window opened alone (a tool, a test) keeps its own
    // defaults and remembers no place.
    bool Geladen = false;

    // ---- General
    bool AutoSpeichernBeiEnde = false;                // AutoSaveEnd
    bool AutoSpeichern = false;                       // AutoSave
    QString AutoSpeicherzeit = QStringLiteral("10");  // AutoSaveTime as typed (minutes)
    bool RueckfrageBeiEnde = false;                   // AnfrageProgrammEnde
    bool KategorienGleich = true;                     // KategorienGleich
    bool KategorienGleichFrage = true;                // KategorienGleichFrage
    // The entry switches of the hidden "item entry" group: stored, never read.
    bool Stueckpflicht = true;  // StueckAlsKannFeld
    bool Preispflicht = true;   // PreisAlsKannFeld

    // ---- Records
    AnsiString Standardhersteller;
    AnsiString Standardbahngesellschaft;
    AnsiString StandardEpoche;
    AnsiString Sammlerkatalog;  // empty: none
    bool BahnenAmerikanisch = false;
    bool LaengenMetrisch = true;  // Laengen_Metrisch; else lines of 1/12 inch

    // ---- Pictures
    enum class Bildanzeige { Manuell, Automatisch, Immer };
    Bildanzeige Bildanzeigemodus = Bildanzeige::Manuell;
    Bildplatzierung Bildort = Bildplatzierung::ObenLinks;
    bool BildAutoGroesse = true;  // GraphikAnzAutoGroesse: window takes the picture's size
    bool BildFokus = false;       // GraphikFocusInAnzeige
    bool Slideshow = false;
    enum class Bildkopieren { Immer, Nachfragen, Nie };
    Bildkopieren Bilder = Bildkopieren::Nachfragen;
    std::int32_t MaxBildhoehe = 700;  // 0.1 mm

    // ---- Extras
    bool DateiAutoLaden = false;
    QString Startdatei;                                   // Dateiname as typed
    QString Hilfsdatenbanken;                             // as typed; relative names lie in the program folder
    bool DatumAusSystem = false;                          // DatumAusSystemsteuerung
    QString Datumsmuster = QStringLiteral("mm/dd/yyyy");  // DatumFormatBox as typed
    bool BildschriftFuerDruck = false;                    // Bildschrift
    bool DruckGraphikOben = true;
    std::int32_t Druckschriftgroesse = 8;  // DruckerSchrift
    bool TippdesTages = false;
    std::int32_t LetzterTipp = 0;  // the tip shown last
    QStringList Werkzeuge;         // "name=command", sorted
    AnsiString Webadresse;         // base address of the web pages

    // ---- Combinations: parts of the composed short description (company,
    // class, type, colour, coat of arms, name)
    std::array<bool, 6> Kurzbeschreibung{};

    // ---- Online
    bool BildsucheBeiNeu = false;
    bool BildsucheBeiAendern = false;
    bool VerbindungNichtPruefen = false;
    TProxyEinstellung Proxy;
    QString Bilddienstadresse;  // scheme and host of the picture service

    // ---- kept by other windows, stored with the settings
    // Opt_Stueck, Opt_Preis, Opt_Schaetzwert, Opt_Kaufpreis, Opt_Wertsteig,
    // Opt_Laenge, Opt_Zustand, Opt_AUK.
    std::array<bool, 8> Statistikoptionen{true, true, false, true, true, true, false, false};
    QString Wartungsintervall = QStringLiteral("180");
    bool WartungNurFahrzeuge = false;
    std::int32_t StatusPreisModus = 1;
    std::int32_t StatusMengenModus = 1;
    TFensterpositionen Fensterpositionen;
};

// The settings of the run: Programmeinstellungen (settings/programm.h).

// The printer font size: at least this, and at most this one, far above any
// real size, that keeps the printouts' line height (4 x the size) in range.
inline constexpr int DruckschriftMindestwert = 3;
inline constexpr int DruckschriftHoechstwert = 1000000;

// A stored auto-save interval held to the range the settings form offers (3
// to 100 minutes); 0 and below stay 0, which never fires.
inline int AutoSpeicherMinutenBegrenzt(long long minuten)
{
    if (minuten <= 0)
        return 0;
    return int(std::clamp<long long>(minuten, 3, 100));
}

// The auto-save timer's interval in ms for the typed minutes; none when they
// are no whole number. Computed in 64 bits, so no text can overflow it.
inline std::optional<int> AutoSpeicherIntervall(const QString& minuten)
{
    bool ok = false;
    const long long n = minuten.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const long long ms = std::max(0LL, std::min<long long>(n, 1000000)) * 60000;
    return int(std::min<long long>(ms, std::numeric_limits<int>::max()));
}
