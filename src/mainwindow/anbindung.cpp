// The settings store and values as the main window uses them.

#include "mainwindow/anbindung.h"

#include "model/dokument.h"
#include "settings/ui/locale.h"
#include "settings/settingsstore.h"
#include "settings/programm.h"

Listenoptionen ListenoptionenAusEinstellungen()
{
    const Einstellungswerte& e = Programmeinstellungen;
    Listenoptionen o;
    o.metrisch = e.LaengenMetrisch;
    // Kurzbeschreibung is read by position: slots 0 to 5 belong to the six InText switches in
    // exactly this order, so a reordering there has to be matched here.
    o.RazuInText = e.Kurzbeschreibung[0];
    o.BRInText = e.Kurzbeschreibung[1];
    o.TypeInText = e.Kurzbeschreibung[2];
    o.FarbeInText = e.Kurzbeschreibung[3];
    o.WappenInText = e.Kurzbeschreibung[4];
    o.NameInText = e.Kurzbeschreibung[5];
    o.Sammlerkatalog = e.Sammlerkatalog;
    return o;
}

void SprachdateiAnwenden(QWidget* form)
{
    FormularLokalisieren(form);
}

std::optional<Fensterposition> FensterpositionAusSpeicher()
{
    // A missing store and an incomplete position give the same nullopt.
    Einstellungsspeicher s;
    if (!s.offen())
        return std::nullopt;
    const auto links = s.zahl(QStringLiteral("WdLinks")), oben = s.zahl(QStringLiteral("WdOben")),
               breite = s.zahl(QStringLiteral("WdBreite")), hoehe = s.zahl(QStringLiteral("WdHoehe"));
    // All or nothing: with WdLinks, WdOben and WdHoehe present but WdBreite missing, the three
    // numbers found are dropped too, so no stored value is mixed with a default one. WdStatus is
    // not needed for success; without it the status is empty.
    if (!links || !oben || !breite || !hoehe)
        return std::nullopt;
    Fensterposition p;
    p.links = *links;
    p.oben = *oben;
    p.breite = *breite;
    p.hoehe = *hoehe;
    p.status = s.text(QStringLiteral("WdStatus")).value_or(QString());
    return p;
}

void FensterpositionInSpeicher(const Fensterposition& p)
{
    // Store failures are passed over: the next start uses the defaults.
    Einstellungsspeicher s;
    if (!s.offen())
        return;
    // The && chain serves as a statement: the first write that fails skips the ones after it.
    s.schreibeZahl(QStringLiteral("WdLinks"), p.links) && s.schreibeZahl(QStringLiteral("WdOben"), p.oben)
        && s.schreibeZahl(QStringLiteral("WdBreite"), p.breite) && s.schreibeZahl(QStringLiteral("WdHoehe"), p.hoehe)
        && s.schreibeText(QStringLiteral("WdStatus"), p.status);
    s.sichern();
}

QByteArray SymbolleistenAusSpeicher()
{
    Einstellungsspeicher s(QStringLiteral("Bars"), false);
    if (!s.offen())
        return {};
    // No store and no entry both give an empty array, so the caller cannot tell them apart.
    return s.bytes(QStringLiteral("Layout")).value_or(QByteArray());
}

void SymbolleistenInSpeicher(const QByteArray& zustand)
{
    Einstellungsspeicher s(QStringLiteral("Bars"));
    if (!s.offen())
        return;
    s.schreibeBytes(QStringLiteral("Layout"), zustand);
    // The name "Bars" and the key "Layout" must stay the same as in SymbolleistenAusSpeicher.
    s.sichern();
}
