/*
 * Creates, changes, deletes, pastes and reprices the items of a document, which hang in two doubly
 * linked chains, one for storage and one for display. The commands fix the order of the steps and
 * leave questions and display to the window behind Artikeldialoge or Preisdialoge. New, changed
 * and pasted items go to the storage head first and get their display place afterwards. Once
 * linked, an item belongs to the document, and Loeschen frees it. New numbers derive from
 * dok_.HoechsteArtikelnummer, so each number taken must be reported there before the next is
 * drawn.
 */
#include "mainwindow/core/artikelbefehle.h"

#include "mainwindow/core/zwischenablage.h"

#include "model/dokument.h"
#include "model/texte.h"

#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

// Expects an item with clear links, either new or just taken out by ArtikelAushaengen. In an empty
// document it becomes the head and its links are not touched.
void ArtikelVoranstellen(Dokument& dok, ArtikelHandle a)
{
    const ArtikelHandle alt = dok.Artikelliste;
    dok.Artikelliste = a;
    if (alt)
        ArtikelVerketten(a, alt);
}

void ArtikelAushaengen(Dokument& dok, ArtikelHandle a)
{
    if (!a)
        return;
    // All four neighbours are read before any link changes. From v, a, n remains v, n; at an end
    // of the chain the missing neighbour is nullptr, which the other side then takes over as its
    // link.
    const ArtikelHandle n = a->Nachfolger(), v = a->Vorgaenger();
    const ArtikelHandle an = a->AnzeigeNachfolger(), av = a->AnzeigeVorgaenger();
    if (v)
        v->SetzeNachfolger(n);
    if (n)
        n->SetzeVorgaenger(v);
    if (av)
        av->SetzeAnzeigeNachfolger(an);
    if (an)
        an->SetzeAnzeigeVorgaenger(av);
    // The heads are tested separately, since an item can lead one order and stand in the middle of
    // the other.
    if (dok.Artikelliste == a)
        dok.Artikelliste = n;
    if (dok.Anzeigeliste == a)
        dok.Anzeigeliste = an;
    // Cleared links let Aendern put the same item straight back in front.
    a->SetzeNachfolger(nullptr);
    a->SetzeVorgaenger(nullptr);
    a->SetzeAnzeigeNachfolger(nullptr);
    a->SetzeAnzeigeVorgaenger(nullptr);
}

// 41 gives 42. At the largest value the addition would overflow, which is undefined for signed
// integers, so the same number is returned again.
std::int32_t NaechsteInventarnummer(std::int32_t hoechste)
{
    return hoechste < std::numeric_limits<std::int32_t>::max() ? hoechste + 1 : hoechste;
}

ArtikelHandle NaechsterPassender(ArtikelHandle start, bool vorwaerts, const std::function<bool(const TDaten&)>& passt)
{
    for (ArtikelHandle a = start; a; a = vorwaerts ? a->AnzeigeNachfolger() : a->AnzeigeVorgaenger())
        if (passt(*a))
            return a;
    return nullptr;
}

bool PreistextLesen(const AnsiString& text, double& wert)
{
    AnsiString t = text;
    // Without this an apostrophe would fail the character check below; 12'50 goes on as 12.50.
    ZeichenErsetzen(t, '\'', '.');
    ZahlNormieren(t);
    std::string s(t.view());
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    s.erase(0, i);
    if (s.empty())
        return false;
    // digits, one point, a sign: nothing else (no exponent, no hex, no "inf")
    for (char c : s)
        if (!(c >= '0' && c <= '9') && c != '.' && c != '-' && c != '+')
            return false;
    char* ende = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &ende);
    // Catches what the character check lets through: in 1-2 the conversion stops at the minus, and
    // a lone sign gives no number at all. Values out of range are refused as well.
    if (ende != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v))
        return false;
    wert = v;
    return true;
}

// Scales to hundredths before rounding: 10 at rates 3 and 8 gives 375, so 3.75. A price of 1 at
// rates 1 and 8 gives 12.5, which rounds to the even 12, so 0.12. The division relies on
// KurseGueltig having refused a zero rate.
double PreisUmrechnen(double wert, double kursNeu, double kursAlt)
{
    const long double x = static_cast<long double>(wert) * 100.0L * kursNeu / kursAlt;
    return static_cast<double>(std::nearbyint(x) / 100.0L);
}

bool KurseGueltig(double kursNeu, double kursAlt)
{
    // The finite test is needed beside the comparison, because infinity is also greater than 0.
    return std::isfinite(kursNeu) && std::isfinite(kursAlt) && kursNeu > 0 && kursAlt > 0;
}

bool PreiseUmrechnen(ArtikelHandle kopf, double kursNeu, double kursAlt, const std::function<void()>& schritt)
{
    // Tested before the first item, so a bad rate cannot leave some prices converted and others
    // not.
    if (!KurseGueltig(kursNeu, kursAlt))
        return false;
    for (ArtikelHandle a = kopf; a; a = a->Nachfolger()) {
        if (schritt)
            schritt();
        a->Katalogwert = PreisUmrechnen(a->Katalogwert, kursNeu, kursAlt);
        a->Kaufpreis = PreisUmrechnen(a->Kaufpreis, kursNeu, kursAlt);
        a->Schaetzwert = PreisUmrechnen(a->Schaetzwert, kursNeu, kursAlt);
    }
    return true;
}

// ---------------------------------------------------------------- commands

void TArtikelbefehle::HoechsteNummerErmitteln()
{
    // Starts from 0 so that the old highest number has no influence. Without items it stays 0, and
    // the next new item gets number 1.
    dok_.HoechsteArtikelnummer = 0;
    for (ArtikelHandle a = dok_.Artikelliste; a; a = a->Nachfolger())
        dok_.HoechsteNummerMerken(a->Inventarnummer);
}

AnsiString TArtikelbefehle::NaechsteNummer() const
{
    return AnsiString(std::to_string(NaechsteInventarnummer(dok_.HoechsteArtikelnummer)));
}

// Each round builds a fresh item and ends with a cancel or a plain OK. A cancel after earlier
// confirmed rounds returns no current item, but geaendert stays true for the items already added.
TArtikelbefehle::Ausgang TArtikelbefehle::Neu(std::int32_t kategorie, Artikeldialoge& d)
{
    Ausgang aus;
    for (;;) {
        // Held by the unique_ptr until confirmed, so a cancel frees the item. The note's pointer
        // back to it stays valid after release, since the object does not move.
        auto neu = std::make_unique<TDaten>();
        neu->Inventarnummer = NaechsteNummer();
        neu->NotizAnlegen()->Artikel = neu.get();
        neu->Kategorienummer = kategorie;
        const Artikeldialoge::Antwort r = d.Neu(*neu);
        if (!r.bestaetigt) {
            aus.aktuell = nullptr;
            break;
        }
        ArtikelHandle a = neu.release();
        // Read once, so both dates of a new item are exactly equal.
        const double jetzt = d.Jetzt();
        a->Anlagedatum = jetzt;
        a->Aenderungsdatum = jetzt;
        ArtikelVoranstellen(dok_, a);
        ++dok_.Artikelanzahl;
        d.Geaendert();
        // The user may have typed another number.
        dok_.HoechsteNummerMerken(a->Inventarnummer);
        aus.aktuell = a;
        aus.geaendert = true;
        if (!r.weiterer)
            break;
        // The list shows the new item in its place before the next round.
        d.Einordnen(a);
        d.ListeAuffrischen(a);
    }
    return aus;
}

// A null item skips the loop and comes back as the current one, with no change reported.
TArtikelbefehle::Ausgang TArtikelbefehle::Aendern(ArtikelHandle a, Artikeldialoge& d)
{
    Ausgang aus;
    aus.aktuell = a;
    const auto imBlick = [&d](const TDaten& x) { return d.ImBlick(x); };
    while (a) {
        if (!a->Notiz())
            a->NotizAnlegen()->Artikel = a;
        // Kept because the category can already be switched in the item while the entry window is
        // open; a cancel has to undo that.
        const std::int32_t alteKategorie = a->Kategorienummer;
        // Taken before the item moves: the next round goes on from here.
        const ArtikelHandle nachfolger = a->AnzeigeNachfolger();
        // Whether an item of the view follows, for the window to offer
        // "Further article".
        const Artikeldialoge::Antwort r = d.Aendern(
            a, [&] { return NaechsterPassender(nachfolger, true, imBlick) != nullptr; });
        // Collected over all rounds, so one switch in an early round is still reported at the end.
        aus.ansichtBewegt = aus.ansichtBewegt || r.kategorieGewechselt;
        if (r.bestaetigt) {
            a->Aenderungsdatum = d.Jetzt();
            dok_.HoechsteNummerMerken(a->Inventarnummer);
            // The changed item becomes the first of its equals, in the list
            // and in the saved order.
            ArtikelAushaengen(dok_, a);
            // Taking out and putting in front belong together: inserting an item that is still
            // linked would corrupt the chain.
            ArtikelVoranstellen(dok_, a);
            d.Einordnen(a);
            d.Geaendert();
            aus.geaendert = true;
            // The list shows the change before the next round.
            if (r.weiterer)
                d.ListeAuffrischen(a);
        } else if (a->Kategorienummer != alteKategorie) {
            a->Kategorienummer = alteKategorie;
            d.KategorieZurueck(alteKategorie);
        }
        if (!r.weiterer)
            break;
        // None left: the command ends, and the window tells the user why.
        const ArtikelHandle naechster = NaechsterPassender(nachfolger, true, imBlick);
        if (!naechster) {
            aus.keinWeiterer = true;
            break;
        }
        // Goes on from the old place. With A, B, C shown and A changed so that it sorts behind C,
        // the next item is still B.
        a = naechster;
        aus.aktuell = a;
    }
    return aus;
}

// Views let go first, then the links are closed, and only then is the item freed, because
// unlinking still reads its neighbours. Without an item or a confirmation nothing changes.
bool TArtikelbefehle::Loeschen(ArtikelHandle a, Artikeldialoge& d)
{
    if (!a || !d.Loeschen(a, Ausschneiden))
        return false;
    d.Loslassen(a);
    ArtikelAushaengen(dok_, a);
    delete a;
    --dok_.Artikelanzahl;
    d.Geaendert();
    // Counted again on every delete: a number changed down since the last
    // count must not leave the next New far above the items. Read through
    // the window's array of the items where it has one: a walk along the
    // links waits for each item in turn.
    dok_.HoechsteArtikelnummer = 0;
    if (!d.AlleArtikel([this](const TDaten& x) { dok_.HoechsteNummerMerken(x.Inventarnummer); }))
        HoechsteNummerErmitteln();
    return true;
}

bool TArtikelbefehle::Herausnehmen(ArtikelHandle a, Artikeldialoge& d)
{
    Ausschneiden = true;
    // The destructor resets the flag on every way out, a refusal or an exception included, so a
    // later plain Delete is not taken for a Cut.
    struct Zurueck {
        bool& b;
        ~Zurueck() { b = false; }
    } zurueck{Ausschneiden};
    return Loeschen(a, d);
}

// Settles the category before sorting, as the place may depend on it. The record is released only
// just before linking, so an exception in the earlier steps still frees it.
ArtikelHandle TArtikelbefehle::Einfuegen(std::unique_ptr<TDaten> neu, std::int32_t angezeigt, Artikeldialoge& d)
{
    switch (EinfuegekategorieWaehlen(neu->Kategorienummer, angezeigt, dok_.Kategorien.size())) {
    case Einfuegekategorie::Eigene: break;
    case Einfuegekategorie::Gezeigte: neu->Kategorienummer = angezeigt; break;
    case Einfuegekategorie::Erste: neu->Kategorienummer = 1; break;
    case Einfuegekategorie::Fragen:
        if (d.GezeigteKategorieNehmen())
            neu->Kategorienummer = angezeigt;
        break;
    }
    // The number the record brought along is replaced and the new one noted at once: after 41 the
    // first paste gets 42 and the next 43.
    neu->Inventarnummer = NaechsteNummer();
    dok_.HoechsteNummerMerken(neu->Inventarnummer);
    d.Einfuegebilder(*neu);
    ArtikelHandle a = neu.release();
    ArtikelVoranstellen(dok_, a);
    d.Einordnen(a);
    ++dok_.Artikelanzahl;
    d.Geaendert();
    return a;
}

// Each accepted price is written immediately, so a cancel ends the run but keeps the earlier ones.
// An unreadable price is reported and left unchanged, and Next still moves on.
ArtikelHandle TArtikelbefehle::Preisaendern(ArtikelHandle a, std::int32_t ansicht, Preisdialoge& d)
{
    const auto inAnsicht = [ansicht](const TDaten& x) {
        return ansicht == KategorieAlle || x.Kategorienummer == ansicht;
    };
    while (a) {
        const Preisdialoge::Antwort r = d.Zeigen(*a, a->Nachfolger() != nullptr);
        if (r.knopf == Preisdialoge::Knopf::Abbruch)
            break;
        double preis = a->Katalogwert;
        if (PreistextLesen(r.preis, preis)) {
            a->Katalogwert = preis;
            d.Geaendert();
        } else {
            d.Ungueltig();
        }
        if (r.knopf != Preisdialoge::Knopf::Naechste)
            break;
        const ArtikelHandle n = NaechsterPassender(a->Nachfolger(), true, inAnsicht);
        if (!n)
            break;
        // Moves only when a further item exists, so the returned handle is the item shown last.
        a = n;
        d.Weiter(a);
    }
    return a;
}

bool TArtikelbefehle::OnlineBildUebernehmen(ArtikelHandle a, const QString& datei)
{
    // Folder and name are joined without a separator, so the folder has to end with one.
    if (!a || datei.isEmpty() || !QFileInfo::exists(dok_.Bilderverzeichnis + datei))
        return false;
    const AnsiString name = AnsiString::fromQString(datei);
    if (a->Bild1.empty())
        a->Bild1 = name;
    else if (a->Bild2.empty())
        a->Bild2 = name;
    return true;
}
