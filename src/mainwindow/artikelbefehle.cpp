/*
 * Changes the item chains and prices of a document without any window. Each item stands in two
 * doubly linked orders, storage and display, whose heads the document holds; hanging in and taking
 * out must keep links and heads in step. The search for a next item follows the display order, the
 * currency conversion the storage order, so the latter also reaches items that are not on view.
 * Price texts and rates are checked completely before anything is written.
 */
#include "mainwindow/artikelbefehle.h"

#include "model/dokument.h"
#include "model/texte.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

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
    // All four neighbours are read before the first link changes. Each is tested for itself, since
    // an item can be first or last in one order and not in the other.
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
    if (dok.Artikelliste == a)
        dok.Artikelliste = n;
    if (dok.Anzeigeliste == a)
        dok.Anzeigeliste = an;
    a->SetzeNachfolger(nullptr);
    a->SetzeVorgaenger(nullptr);
    a->SetzeAnzeigeNachfolger(nullptr);
    a->SetzeAnzeigeVorgaenger(nullptr);
}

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
    // strtod stops at the first sign it cannot use: "1-2" passes the loop above but ends after the
    // 1, so the end must be compared.
    if (ende != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v))
        return false;
    wert = v;
    return true;
}

double PreisUmrechnen(double wert, double kursNeu, double kursAlt)
{
    // Counted in hundredths: 0.25 at rates 1 and 2 gives 12.5, rounded to 12, so 0.12; 0.75 gives
    // 37.5, rounded to 38, so 0.38.
    const long double x = static_cast<long double>(wert) * 100.0L * kursNeu / kursAlt;
    return static_cast<double>(std::nearbyint(x) / 100.0L);
}

bool KurseGueltig(double kursNeu, double kursAlt)
{
    return std::isfinite(kursNeu) && std::isfinite(kursAlt) && kursNeu > 0 && kursAlt > 0;
}

bool PreiseUmrechnen(ArtikelHandle kopf, double kursNeu, double kursAlt, const std::function<void()>& schritt)
{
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
