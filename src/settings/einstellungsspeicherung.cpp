/*
 * Moves the settings between an Einstellungswerte and the settings store through one table,
 * Werte(), whose rows carry a key, a read function, a write function and a default. Reading walks
 * the rows in order: werteLesen applies the rules for failed groups, while gruppeZuruecksetzen
 * supplies the defaults. Saving walks the same table but stops at the first failed write and calls
 * sichern once at the end. The tools come from their own sub-key, and the window places have a
 * second, simpler table, Positionen. Row order and group numbers are therefore behaviour: moving a
 * row changes what a missing value affects.
 */
#include "settings/einstellungsspeicherung.h"

#include "model/texte.h"
#include "settings/passwortschutz.h"
#include "settings/settingsstore.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {
using E = Einstellungswerte;
using Ergebnis = Einstellungsspeicherergebnis;
using Lesen = std::function<bool(E&, const Einstellungsspeicher&, const QString&)>;
using Schreiben = std::function<bool(const E&, Einstellungsspeicher&, const QString&, Ergebnis&)>;
using Vorgabe = std::function<void(E&)>;

// Group 0 is the tail: its first failure ends the reading.
constexpr int Schwanz = 0;

// One table row. name must point to text that outlives the table, which the string literals used
// here do. vorgabe has no empty form: gruppeZuruecksetzen and EinstellungsvorgabenSetzen call it
// unchecked, and calling an empty std::function throws.
struct Wert {
    int gruppe;
    const char* name;
    Lesen lesen;          // empty: never read
    Schreiben schreiben;  // empty: never written
    Vorgabe vorgabe;
};

// Used in two cases: as the row's default and in place of a stored empty text. Werte() copies it
// on its first call, so that call must not come from another source file's static initialisation,
// where this string may not exist yet.
const QString StandardHilfsdatenbanken = QStringLiteral("shared\\subsidiarydata.mbh");

// A failure in one of these groups sets the whole group to its defaults;
// other groups keep what was read before the failure and what w held.
const std::set<int> Ruecksetzgruppen = {2, 3, 4, 5, 6, 7, 8, 12, 14, 15, 16};
// Set to their defaults before the reading, so only the store turns them on.
constexpr int VorherZuruecksetzen = 1;

// Builds the default setter for a plain member. The value is captured by copy, so it may come from
// a temporary. M is deduced from both arguments, so their types must agree exactly; that is why
// callers wrap literals in AnsiString or QStringLiteral.
template <class M>
Vorgabe vorgabe(M E::*m, M standard)
{
    return [m, standard](E& w) { w.*m = standard; };
}

// Row for a bool member. The lambdas capture the member pointer rather than an object, so one
// static table serves whichever Einstellungswerte is passed in.
Wert schalter(int gruppe, const char* name, bool E::*m, bool standard)
{
    return {
        gruppe, name,
        [m](E& w, const Einstellungsspeicher& s, const QString& n) {
            const auto v = s.schalter(n);
            if (v)
                w.*m = *v;
            // Reports whether a value was found, not what it is: a stored false is a successful
            // read and does not end the group.
            return v.has_value();
        },
        [m](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) { return s.schreibeSchalter(n, w.*m); },
        vorgabe(m, standard)};
}

// Written only: the entry switches of the hidden group.
Wert nurSchreiben(const char* name, bool E::*m)
{
    return {
        Schwanz,
        name,
        {},
        [m](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) { return s.schreibeSchalter(n, w.*m); },
        vorgabe(m, true)};
}

// Row for a QString member. A stored empty text counts as read and overwrites the member; the
// default applies only when the row is reset.
Wert text(int gruppe, const char* name, QString E::*m, const QString& standard)
{
    return {gruppe, name,
            [m](E& w, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.text(n);
                if (v)
                    w.*m = *v;
                return v.has_value();
            },
            [m](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) { return s.schreibeText(n, w.*m); },
            vorgabe(m, standard)};
}

// Like text, but for an AnsiString member: the store holds a QString, and the conversion happens
// in both directions here.
Wert ansi(int gruppe, const char* name, AnsiString E::*m, const char* standard)
{
    return {gruppe, name,
            [m](E& w, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.text(n);
                if (v)
                    w.*m = AnsiString::fromQString(*v);
                return v.has_value();
            },
            [m](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) {
                return s.schreibeText(n, (w.*m).toQString());
            },
            vorgabe(m, AnsiString(standard))};
}

// Row for a number taken over without a range check. Values that need bounds, such as
// Opt_MaxGrafikHoehe and Printer_Font_Size, have hand-written rows with a clamp instead.
Wert zahl(int gruppe, const char* name, std::int32_t E::*m, std::int32_t standard)
{
    return {gruppe, name,
            [m](E& w, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.zahl(n);
                if (v)
                    w.*m = *v;
                return v.has_value();
            },
            [m](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) { return s.schreibeZahl(n, w.*m); },
            vorgabe(m, standard)};
}

// Row for one element of a bool array. i must be below N, since operator[] does not check it, and
// it fixes which key belongs to which position: in Statistikoptionen, index 2 is Opt_Schaetzwert.
template <std::size_t N>
Wert feldSchalter(int gruppe, const char* name, std::array<bool, N> E::*m, std::size_t i, bool standard)
{
    return {gruppe, name,
            [m, i](E& w, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.schalter(n);
                if (v)
                    (w.*m)[i] = *v;
                return v.has_value();
            },
            [m, i](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) {
                return s.schreibeSchalter(n, (w.*m)[i]);
            },
            [m, i, standard](E& w) { (w.*m)[i] = standard; }};
}

// A number choosing one of two: 1 stands for eins, anything else for its opposite.
Wert paar(int gruppe, const char* name, bool E::*m, bool eins, bool standard)
{
    return {gruppe, name,
            [m, eins](E& w, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.zahl(n);
                // With eins = false, as for Measure, a stored 1 gives LaengenMetrisch = false, and
                // 0 or 7 gives true. Writing normalises this: true goes back as 0, so a stored 7
                // becomes 0 at the next save.
                if (v)
                    w.*m = *v == 1 ? eins : !eins;
                return v.has_value();
            },
            [m, eins](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) {
                return s.schreibeZahl(n, w.*m == eins ? 1 : 0);
            },
            vorgabe(m, standard)};
}

// A number choosing one of several by its code; an unknown code changes
// nothing, a value without a code is written as the fallback.
template <class T>
Wert codiert(const char* name, T E::*m, std::vector<std::pair<int, T>> codes, int sonst, T standard)
{
    return {Schwanz, name,
            [m, codes](E& w, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.zahl(n);
                if (!v)
                    return false;
                // No match leaves the member alone yet still returns true, so an unknown code does
                // not end the tail. For example, Graphik_Pos = 3 keeps the Bildort that w already
                // held and reading goes on with Graphik_Copy.
                for (const auto& [code, wert] : codes)
                    if (code == *v)
                        w.*m = wert;
                return true;
            },
            [m, codes, sonst](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) {
                // The first matching pair wins when writing. A new enumerator needs its own pair
                // in the table, otherwise it is stored as sonst and comes back as a different
                // value.
                int c = sonst;
                for (const auto& [code, wert] : codes)
                    if (wert == w.*m) {
                        c = code;
                        break;
                    }
                return s.schreibeZahl(n, c);
            },
            vorgabe(m, standard)};
}

// Row for one text of w.Proxy. It needs its own factory because a pointer to a member of E cannot
// reach into the nested struct. The group is fixed at 5, so a missing server, port or user name
// resets that whole group.
Wert proxy(const char* name, QString TProxyEinstellung::*feld)
{
    return {5, name,
            [feld](E& w, const Einstellungsspeicher& s, const QString& n) {
                const auto v = s.text(n);
                if (v)
                    w.Proxy.*feld = *v;
                return v.has_value();
            },
            [feld](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) {
                return s.schreibeText(n, w.Proxy.*feld);
            },
            [feld](E& w) { (w.Proxy.*feld).clear(); }};
}

// Chooses by the stored kind, because the password may be absent, protected bytes or plain text.
// Only a number counts as a failure; it resets group 5, which clears the other proxy fields as
// well and sets MaxBildhoehe back to 700.
bool proxyPasswortLesen(E& w, const Einstellungsspeicher& s, const QString& name)
{
    switch (s.art(name)) {
    // Absence is a normal state, since proxyPasswortSchreiben removes the key for an empty
    // password. Returning false here would discard the proxy server, port and user name of anyone
    // who has no password.
    case Einstellungsspeicher::Art::Fehlt: w.Proxy.Passwort.clear(); return true;
    case Einstellungsspeicher::Art::Bytes:
        // Another user's or a damaged value gives the empty password.
        w.Proxy.Passwort = PasswortEntschuetzen(s.bytes(name).value_or(QByteArray())).value_or(QString());
        return true;
    case Einstellungsspeicher::Art::Text:
        // Stored in clear by an earlier version; the next writing replaces it.
        w.Proxy.Passwort = s.text(name).value_or(QString());
        return true;
    case Einstellungsspeicher::Art::Zahl: break;
    }
    return false;
}

// Stores the protected form or removes the key. It returns false only when writing the bytes
// fails, and that makes EinstellungenSpeichern stop.
bool proxyPasswortSchreiben(const E& w, Einstellungsspeicher& s, const QString& name, Ergebnis& e)
{
    if (w.Proxy.Passwort.isEmpty()) {
        s.entferne(name);
        return true;
    }
    if (const auto geschuetzt = PasswortSchuetzen(w.Proxy.Passwort))
        return s.schreibeBytes(name, *geschuetzt);
    // Never in clear: without protection nothing is kept, not even an old value.
    s.entferne(name);
    // Passed on through Ergebnis instead of being returned as a failure, so the remaining settings
    // are still written and the caller can show a message.
    e.passwortVerworfen = true;
    return true;
}

using B = E::Bildanzeige;
using K = E::Bildkopieren;
using P = Bildplatzierung;

// Every stored value in reading order: its read group, key, member and the
// value a store without it gives.
const std::vector<Wert>& Werte()
{
    // Built on the first call and shared afterwards. Rows of a group from 1 to 15 must stand
    // together: werteLesen handles a run of equal numbers as one group, while a reset covers every
    // row with that number, so a split group could lose values read earlier. Groups 1 to 15 must
    // also come before the first tail row, which ends the group loop.
    static const std::vector<Wert> t = {
        schalter(1, "Online_Bild_Neu", &E::BildsucheBeiNeu, false),
        schalter(1, "Online_Bild_Aendern", &E::BildsucheBeiAendern, false),
        zahl(2, "Status_Price", &E::StatusPreisModus, 1),
        zahl(2, "Status_Count", &E::StatusMengenModus, 1),
        {3, "Hilfsdatenbanken",
         [](E& w, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v)
                 w.Hilfsdatenbanken = v->isEmpty() ? StandardHilfsdatenbanken : *v;
             return v.has_value();
         },
         [](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) {
             return s.schreibeText(n, w.Hilfsdatenbanken);
         },
         vorgabe(&E::Hilfsdatenbanken, StandardHilfsdatenbanken)},
        feldSchalter(4, "Opt_Stueck", &E::Statistikoptionen, 0, true),
        feldSchalter(4, "Opt_Preis", &E::Statistikoptionen, 1, true),
        feldSchalter(4, "Opt_Schaetzwert", &E::Statistikoptionen, 2, false),
        feldSchalter(4, "Opt_Kaufpreis", &E::Statistikoptionen, 3, true),
        feldSchalter(4, "Opt_Wertsteig", &E::Statistikoptionen, 4, true),
        feldSchalter(4, "Opt_Laenge", &E::Statistikoptionen, 5, true),
        feldSchalter(4, "Opt_Zustand", &E::Statistikoptionen, 6, false),
        feldSchalter(4, "Opt_AUK", &E::Statistikoptionen, 7, false),
        // Stored in millimetres, kept in 0.1 mm.
        {5, "Opt_MaxGrafikHoehe",
         [](E& w, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.zahl(n);
             if (v)
                 w.MaxBildhoehe = std::clamp(*v, 0, 9999) * 10;
             return v.has_value();
         },
         [](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) {
             return s.schreibeZahl(n, w.MaxBildhoehe / 10);
         },
         vorgabe(&E::MaxBildhoehe, 700)},
        schalter(5, "Opt_CheckIfOnline", &E::VerbindungNichtPruefen, false),
        proxy("Online_Proxy", &TProxyEinstellung::Server),
        proxy("Online_Proxy_Port", &TProxyEinstellung::Port),
        proxy("Online_Proxy_Username", &TProxyEinstellung::Benutzer),
        {5, "Online_Proxy_Password", proxyPasswortLesen, proxyPasswortSchreiben,
         [](E& w) { w.Proxy.Passwort.clear(); }},
        paar(6, "Kontinent", &E::BahnenAmerikanisch, true, false),
        paar(7, "Measure", &E::LaengenMetrisch, false, true),
        text(8, "Intervall", &E::Wartungsintervall, QStringLiteral("180")),
        schalter(8, "ChkFzg", &E::WartungNurFahrzeuge, false),
        // Read only: built-in addresses that the store may override.
        {9,
         "URL",
         [](E& w, const Einstellungsspeicher& s, const QString& n) {
             // The empty write function below makes EinstellungenSpeichern skip this key, so a
             // value set in the store survives saving. If URL is missing, Bilddienstadresse is not
             // read either, as both are in group 9.
             const auto v = s.text(n);
             if (v)
                 w.Webadresse = AnsiString::fromQString(*v);
             return v.has_value();
         },
         {},
         vorgabe(&E::Webadresse, AnsiString(StandardWebadresse))},
        {9,
         "Bilddienstadresse",
         [](E& w, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v)
                 w.Bilddienstadresse = v->trimmed();
             return v.has_value();
         },
         {},
         vorgabe(&E::Bilddienstadresse, QString::fromLatin1(StandardBilddienstadresse))},
        schalter(10, "KatGl", &E::KategorienGleich, true),
        schalter(10, "KatGlFrage", &E::KategorienGleichFrage, true),
        schalter(11, "AutoSaveEnd", &E::AutoSpeichernBeiEnde, false),
        {11, "AutoSaveTime",
         [](E& w, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v) {
                 // a number is held to the form's range, so its interval
                 // stays sane; other text stays as it is (10 minutes, off)
                 bool istZahl = false;
                 // "250" becomes "100", "1" becomes "3", "-5" becomes "0" and " 15 " becomes "15".
                 // Digits too long for 64 bits fail the conversion and stay as text, like "10
                 // minutes".
                 const long long p = v->trimmed().toLongLong(&istZahl);
                 w.AutoSpeicherzeit = istZahl ? QString::number(AutoSpeicherMinutenBegrenzt(p)) : *v;
             }
             return v.has_value();
         },
         [](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) {
             return s.schreibeText(n, w.AutoSpeicherzeit);
         },
         vorgabe(&E::AutoSpeicherzeit, QStringLiteral("10"))},
        schalter(11, "AutoSave", &E::AutoSpeichern, false),
        schalter(11, "Anfrage", &E::RueckfrageBeiEnde, false),
        schalter(12, "Printer_Font", &E::BildschriftFuerDruck, false),
        schalter(13, "AutoDatei", &E::DateiAutoLaden, false),
        text(13, "AutoDatei_Name", &E::Startdatei, QString()),
        text(13, "DatumFormat", &E::Datumsmuster, QString()),
        schalter(13, "DatumAuto", &E::DatumAusSystem, true),
        schalter(14, "Printer_Pic_Top", &E::DruckGraphikOben, true),
        // At least the smallest size; above the form's up-down as stored
        // (bounded only where the line height would overflow).
        {15, "Printer_Font_Size",
         [](E& w, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.zahl(n);
             if (v)
                 w.Druckschriftgroesse = std::clamp(*v, DruckschriftMindestwert, DruckschriftHoechstwert);
             return v.has_value();
         },
         [](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) {
             return s.schreibeZahl(n, w.Druckschriftgroesse);
         },
         vorgabe(&E::Druckschriftgroesse, 8)},
        ansi(Schwanz, "Manufacturer", &E::Standardhersteller, ""),
        ansi(Schwanz, "Razu_1", &E::Standardbahngesellschaft, "DB"),
        ansi(Schwanz, "Epoche", &E::StandardEpoche, "III"),
        ansi(Schwanz, "Sammelkatalog", &E::Sammlerkatalog, ""),
        feldSchalter(Schwanz, "BahninText", &E::Kurzbeschreibung, 0, true),
        feldSchalter(Schwanz, "BRinText", &E::Kurzbeschreibung, 1, true),
        feldSchalter(Schwanz, "TypeInText", &E::Kurzbeschreibung, 2, true),
        feldSchalter(Schwanz, "FarbeinText", &E::Kurzbeschreibung, 3, false),
        feldSchalter(Schwanz, "WappenInText", &E::Kurzbeschreibung, 4, false),
        feldSchalter(Schwanz, "NameInText", &E::Kurzbeschreibung, 5, false),
        zahl(Schwanz, "Tipps_Letzter", &E::LetzterTipp, 0),
        schalter(Schwanz, "Tipps", &E::TippdesTages, true),
        schalter(16, "Graphik_Slideshow", &E::Slideshow, false),
        {Schwanz, "Graphik_Autoformat",
         [](E& w, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v)
                 w.BildAutoGroesse = *v != QLatin1String("000");
             return v.has_value();
         },
         [](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) {
             return s.schreibeText(n, w.BildAutoGroesse ? QStringLiteral("001") : QStringLiteral("000"));
         },
         vorgabe(&E::BildAutoGroesse, true)},
        schalter(Schwanz, "Graphik_Focus", &E::BildFokus, false),
        {Schwanz, "Graphik_Auto",
         [](E& w, const Einstellungsspeicher& s, const QString& n) {
             const auto v = s.text(n);
             if (v)
                 w.Bildanzeigemodus = *v == QLatin1String("000") ? B::Manuell
                     : *v == QLatin1String("001")                ? B::Automatisch
                                                                 : B::Immer;
             return v.has_value();
         },
         [](const E& w, Einstellungsspeicher& s, const QString& n, Ergebnis&) {
             const char* c = w.Bildanzeigemodus == B::Manuell ? "000"
                 : w.Bildanzeigemodus == B::Automatisch       ? "001"
                                                              : "002";
             return s.schreibeText(n, QString::fromLatin1(c));
         },
         vorgabe(&E::Bildanzeigemodus, B::Manuell)},
        codiert<P>("Graphik_Pos", &E::Bildort,
                   {{1, P::ObenLinks}, {2, P::Frei}, {4, P::Rechts}, {8, P::Links}, {16, P::Oben}, {32, P::Unten}}, 32,
                   P::ObenLinks),
        codiert<K>("Graphik_Copy", &E::Bilder, {{1, K::Immer}, {2, K::Nie}, {4, K::Nachfragen}}, 4, K::Nachfragen),
        nurSchreiben("Preispflicht", &E::Preispflicht),
        nurSchreiben("Stueckpflicht", &E::Stueckpflicht),
    };
    return t;
}

// Resets the group's rows wherever they stand in the table, including values read successfully
// just before the failure.
void gruppeZuruecksetzen(E& w, int gruppe)
{
    for (const Wert& x : Werte())
        if (x.gruppe == gruppe)
            x.vorgabe(w);
}

// Reads one value; a value that is never read counts as read.
bool lies(const Wert& x, E& w, const Einstellungsspeicher& s)
{
    // Counting an empty read function as success lets the write-only rows at the end of the table
    // pass without triggering the failure branch of the tail.
    return !x.lesen || x.lesen(w, s, QString::fromLatin1(x.name));
}

// Fills w in two passes over one index: first the groups 1 to 15, then the tail with group 16 in
// its midst. Not every member gets a value: after a failure in groups 10, 11 or 13, or in the
// tail, the unread ones keep what w held. A caller that wants the table's defaults there must run
// EinstellungsvorgabenSetzen first.
void werteLesen(E& w, const Einstellungsspeicher& s)
{
    // Must come before the loop: group 1 is not in Ruecksetzgruppen, so this is what keeps an old
    // true in w from surviving a missing key.
    gruppeZuruecksetzen(w, VorherZuruecksetzen);
    const auto& werte = Werte();
    std::size_t i = 0;
    // Groups: a failure skips the rest of the group.
    while (i < werte.size() && werte[i].gruppe >= 1 && werte[i].gruppe <= 15) {
        const int g = werte[i].gruppe;
        bool ok = true;
        // The loop still advances over the rows after a failure, so i lands on the next group. If
        // Intervall is missing, ChkFzg is not read even when stored, and the reset gives "180" and
        // false. If AutoSaveTime is missing, AutoSaveEnd keeps what was read, while AutoSave and
        // Anfrage keep what w held.
        for (; i < werte.size() && werte[i].gruppe == g; ++i)
            if (ok)
                ok = lies(werte[i], w, s);
        if (!ok && Ruecksetzgruppen.count(g))
            gruppeZuruecksetzen(w, g);
        // Runs after the group whether or not it failed. It catches a stored empty text as well as
        // a missing key with nothing in w; a non-empty address already in w stays.
        if (g == 9 && w.Webadresse.empty())
            w.Webadresse = StandardWebadresse;
        if (g == 9 && w.Bilddienstadresse.isEmpty())
            w.Bilddienstadresse = QString::fromLatin1(StandardBilddienstadresse);
    }
    // Tail: the first failure ends the reading.
    for (; i < werte.size(); ++i) {
        const Wert& x = werte[i];
        if (lies(x, w, s))
            continue;
        // Applies to group 16, Graphik_Slideshow: it stands among the tail rows but fails alone,
        // giving false, and the reading continues with Graphik_Autoformat.
        if (x.gruppe != Schwanz && Ruecksetzgruppen.count(x.gruppe)) {
            gruppeZuruecksetzen(w, x.gruppe);
            continue;
        }
        // Replaces even a Tipps_Letzter that was read successfully: with 5 stored there and
        // Graphik_Focus missing, LetzterTipp ends as 9999. The rows after the failed one are not
        // read and are not set to their defaults.
        w.LetzterTipp = 9999;
        break;
    }
}

// External tools: read only; a missing sub-key gives no tools.
QStringList werkzeugeLesen()
{
    QStringList liste;
    Einstellungsspeicher tools(QStringLiteral("Tools"), false);
    if (!tools.offen())
        return liste;
    for (const QString& name : tools.namen()) {
        // A value that is not text is left out; the other tools stay.
        if (tools.art(name) != Einstellungsspeicher::Art::Text)
            continue;
        liste << name + QLatin1Char('=') + tools.text(name).value_or(QString());
    }
    // Compares whole entries, so the '=' takes part: "Zoom 2=..." comes before "Zoom=..." because
    // a blank sorts below '='. Entries that differ only in case keep the order namen() gave,
    // thanks to the stable sort.
    std::stable_sort(liste.begin(), liste.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return liste;
}

// One row for a window place: a plain number with no group and no range check. An empty standard
// marks a size that has no fixed default.
struct Position {
    const char* name;
    std::int32_t TFensterpositionen::*feld;
    std::optional<std::int32_t> standard;  // none: the field keeps its value
};
using F = TFensterpositionen;
// Order matters when a value is missing, because reading stops there: sizes in earlier rows are
// already taken from the store, while later ones keep what f held. A key added here also counts as
// missing in a store written without it and sends the positions to their defaults.
const Position Positionen[] = {
    {"Graphik_Oben", &F::Graphik_Oben, 22},
    {"Graphik_Links", &F::Graphik_Links, 1},
    {"Graphik_Hoehe", &F::Graphik_Hoehe, {}},
    {"Graphik_Breite", &F::Graphik_Breite, {}},
    {"Graphik2_Oben", &F::Graphik2_Oben, 22},
    {"Graphik2_Links", &F::Graphik2_Links, 300},
    {"Graphik2_Hoehe", &F::Graphik2_Hoehe, {}},
    {"Graphik2_Breite", &F::Graphik2_Breite, {}},
    {"WdObenAnzeige", &F::WdObenAnzeige, 22},
    {"WdLinksAnzeige", &F::WdLinksAnzeige, 1},
    {"WdObenEingabe", &F::WdObenEingabe, 22},
    {"WdLinksEingabe", &F::WdLinksEingabe, 1},
    {"WdObenUeber", &F::WdObenUeber, 70},
    {"WdLinksUeber", &F::WdLinksUeber, 200},
    {"WdObenOptionen", &F::WdObenOptionen, 22},
    {"WdLinksOptionen", &F::WdLinksOptionen, 1},
    {"WdGesamtOben", &F::WdGesamtOben, 1},
    {"WdGesamtLinks", &F::WdGesamtLinks, 35},
    {"WdGesamtHoehe", &F::WdGesamtHoehe, WdGesamtHoeheVorgabe},
};
}  // namespace

// Touches only members that have a table row; Werkzeuge, Geladen and Fensterpositionen stay as
// they are. Some results differ from the struct's own initial values: Datumsmuster becomes empty,
// and DatumAusSystem and TippdesTages become true.
void EinstellungsvorgabenSetzen(Einstellungswerte& w)
{
    for (const Wert& x : Werte())
        x.vorgabe(w);
}

bool EinstellungenLaden(Einstellungswerte& w)
{
    bool offen = false;
    {
        // The inner block destroys this store object before werkzeugeLesen opens the sub-key with
        // its own.
        Einstellungsspeicher s;
        offen = s.offen();
        if (offen)
            werteLesen(w, s);
    }
    // Assigned even when the main store did not open, so an earlier tool list is replaced,
    // possibly by an empty one. Geladen is not set here.
    w.Werkzeuge = werkzeugeLesen();
    return offen;
}

// Check geschrieben and passwortVerworfen separately: the password row comes early, so a later
// failed write can return with passwortVerworfen set and geschrieben still false.
Einstellungsspeicherergebnis EinstellungenSpeichern(const Einstellungswerte& w)
{
    Ergebnis e;
    Einstellungsspeicher s;
    if (!s.offen())
        return e;
    // Rows without a write function are passed over. The first failed write returns before sichern
    // is called, with the rows ahead of it already handed to the store object.
    for (const Wert& x : Werte())
        if (x.schreiben && !x.schreiben(w, s, QString::fromLatin1(x.name), e))
            return e;
    e.geschrieben = s.sichern();
    return e;
}

// Returns true even when places are missing and defaults were used; false means only that the
// store did not open.
bool FensterpositionenLaden(TFensterpositionen& f)
{
    Einstellungsspeicher s;
    if (!s.offen())
        return false;
    bool ok = true;
    for (const Position& p : Positionen) {
        const auto v = s.zahl(QString::fromLatin1(p.name));
        if (!v) {
            ok = false;
            break;
        }
        f.*p.feld = *v;
    }
    // Undoes a partial read so that stored and default positions are not mixed. If WdObenUeber is
    // missing, a Graphik_Oben read as 50 goes back to 22, but a Graphik_Hoehe read as 400 stays.
    if (!ok)
        for (const Position& p : Positionen)
            if (p.standard)
                f.*p.feld = *p.standard;
    // The statistics window's width, kept apart from the group: a store
    // written before it was kept keeps its other places.
    f.WdGesamtBreite = s.zahl(QStringLiteral("WdGesamtBreite")).value_or(0);
    return true;
}

// Writes the Positionen rows and then the width, which has no row there and needs its own call
// both here and in FensterpositionenLaden. As in EinstellungenSpeichern, a failed write returns
// before sichern.
bool FensterpositionenSpeichern(const TFensterpositionen& f)
{
    Einstellungsspeicher s;
    if (!s.offen())
        return false;
    for (const Position& p : Positionen)
        if (!s.schreibeZahl(QString::fromLatin1(p.name), f.*p.feld))
            return false;
    if (!s.schreibeZahl(QStringLiteral("WdGesamtBreite"), f.WdGesamtBreite))
        return false;
    return s.sichern();
}
