/*
 * Turns a set of settings values into text lines and compares two such lists. Wertezeilen writes
 * the members in a fixed order through four small helpers, one per kind of value, then adds the
 * window positions from a table. The order is part of the contract: ZeilenGleich and the lists of
 * expected values match lines by position, so a member added or moved here has to be added or
 * moved there too.
 */
#pragma once
// Every member of the settings values as "name=value", to compare two sets
// of values line by line (a failure names the setting).
#include "settings/einstellungswerte.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <utility>

inline QStringList Wertezeilen(const Einstellungswerte& w)
{
    QStringList z;
    // The brackets around the choice are needed, since + binds tighter than ?: in C++. A true
    // Geladen becomes "Geladen=1".
    auto b = [&](const char* n, bool v) { z << QString::fromLatin1(n) + (v ? "=1" : "=0"); };
    auto t = [&](const char* n, const QString& v) { z << QString::fromLatin1(n) + "=" + v; };
    // AnsiString and numbers both go through t, so the name=value form is built alike for them.
    auto a = [&](const char* n, const AnsiString& v) { t(n, v.toQString()); };
    auto i = [&](const char* n, long long v) { t(n, QString::number(v)); };
    b("Geladen", w.Geladen);
    b("AutoSpeichernBeiEnde", w.AutoSpeichernBeiEnde);
    b("AutoSpeichern", w.AutoSpeichern);
    // This setting is held as text, not as a number, so "10" and "010" would count as different.
    t("AutoSpeicherzeit", w.AutoSpeicherzeit);
    b("RueckfrageBeiEnde", w.RueckfrageBeiEnde);
    b("KategorienGleich", w.KategorienGleich);
    b("KategorienGleichFrage", w.KategorienGleichFrage);
    a("Standardhersteller", w.Standardhersteller);
    a("Standardbahngesellschaft", w.Standardbahngesellschaft);
    a("StandardEpoche", w.StandardEpoche);
    a("Sammlerkatalog", w.Sammlerkatalog);
    b("BahnenAmerikanisch", w.BahnenAmerikanisch);
    b("LaengenMetrisch", w.LaengenMetrisch);
    // The cast writes the number behind the value; the expected lists therefore hold 2 for
    // Bildort, and renumbering the values would change them.
    i("Bildanzeigemodus", int(w.Bildanzeigemodus));
    i("Bildort", int(w.Bildort));
    b("BildAutoGroesse", w.BildAutoGroesse);
    b("BildFokus", w.BildFokus);
    b("Slideshow", w.Slideshow);
    i("Bilder", int(w.Bilder));
    i("MaxBildhoehe", w.MaxBildhoehe);
    b("DateiAutoLaden", w.DateiAutoLaden);
    t("Startdatei", w.Startdatei);
    t("Hilfsdatenbanken", w.Hilfsdatenbanken);
    b("DatumAusSystem", w.DatumAusSystem);
    t("Datumsmuster", w.Datumsmuster);
    b("BildschriftFuerDruck", w.BildschriftFuerDruck);
    b("DruckGraphikOben", w.DruckGraphikOben);
    i("Druckschriftgroesse", w.Druckschriftgroesse);
    b("TippdesTages", w.TippdesTages);
    i("LetzterTipp", w.LetzterTipp);
    // The list becomes a single line with its entries parted by a bar; an empty list leaves
    // nothing after the equals sign.
    t("Werkzeuge", w.Werkzeuge.join("|"));
    a("Webadresse", w.Webadresse);
    // The count comes from the array itself and the names are numbered from 0, so a longer array
    // gives more lines. The pointer from c_str() is valid just until the call ends, which is
    // enough because b copies the name at once.
    for (std::size_t k = 0; k < w.Kurzbeschreibung.size(); ++k)
        b(("Kurzbeschreibung" + std::to_string(k)).c_str(), w.Kurzbeschreibung[k]);
    b("BildsucheBeiNeu", w.BildsucheBeiNeu);
    b("BildsucheBeiAendern", w.BildsucheBeiAendern);
    b("VerbindungNichtPruefen", w.VerbindungNichtPruefen);
    t("Proxy.Server", w.Proxy.Server);
    t("Proxy.Port", w.Proxy.Port);
    t("Proxy.Benutzer", w.Proxy.Benutzer);
    t("Proxy.Passwort", w.Proxy.Passwort);
    t("Bilddienstadresse", w.Bilddienstadresse);
    for (std::size_t k = 0; k < w.Statistikoptionen.size(); ++k)
        b(("Statistikoptionen" + std::to_string(k)).c_str(), w.Statistikoptionen[k]);
    t("Wartungsintervall", w.Wartungsintervall);
    b("WartungNurFahrzeuge", w.WartungNurFahrzeuge);
    i("StatusPreisModus", w.StatusPreisModus);
    i("StatusMengenModus", w.StatusMengenModus);
    b("Stueckpflicht", w.Stueckpflicht);
    b("Preispflicht", w.Preispflicht);
    const TFensterpositionen& f = w.Fensterpositionen;
    // Names are paired with members by hand; a position left out here goes unnoticed by the
    // comparisons.
    const std::pair<const char*, std::int32_t> orte[] = {
        {"Graphik_Oben", f.Graphik_Oben},     {"Graphik_Links", f.Graphik_Links},
        {"Graphik_Hoehe", f.Graphik_Hoehe},   {"Graphik_Breite", f.Graphik_Breite},
        {"Graphik2_Oben", f.Graphik2_Oben},   {"Graphik2_Links", f.Graphik2_Links},
        {"Graphik2_Hoehe", f.Graphik2_Hoehe}, {"Graphik2_Breite", f.Graphik2_Breite},
        {"WdObenAnzeige", f.WdObenAnzeige},   {"WdLinksAnzeige", f.WdLinksAnzeige},
        {"WdObenEingabe", f.WdObenEingabe},   {"WdLinksEingabe", f.WdLinksEingabe},
        {"WdObenUeber", f.WdObenUeber},       {"WdLinksUeber", f.WdLinksUeber},
        {"WdObenOptionen", f.WdObenOptionen}, {"WdLinksOptionen", f.WdLinksOptionen},
        {"WdGesamtOben", f.WdGesamtOben},     {"WdGesamtLinks", f.WdGesamtLinks},
        {"WdGesamtHoehe", f.WdGesamtHoehe},   {"WdGesamtBreite", f.WdGesamtBreite},
    };
    for (const auto& [name, v] : orte)
        i(name, v);
    return z;
}

// Two sets of lines compared line by line, so a failure names the setting.
inline void ZeilenGleich(const QStringList& ist, const QStringList& soll)
{
    // A fatal failure leaves this function but not the calling test. It also keeps the loop from
    // indexing past the shorter list.
    ASSERT_EQ(ist.size(), soll.size());
    for (int i = 0; i < ist.size(); ++i)
        EXPECT_EQ(ist[i].toStdString(), soll[i].toStdString());
}
