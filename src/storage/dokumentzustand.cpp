/*
 * Changes the document's state and shows the change through the display interfaces. The progress
 * functions share the text, total, position and last shown percentage kept in the Dokument. A run
 * starts with the text, then the total, then position 0, and StatusFortschritt wraps that order in
 * callbacks.
 */
#include "storage/dokumentzustand.h"

#include <cmath>

void SetzeDateiname(Dokument& z, Statusanzeige& d, const QString& name)
{
    z.DateinameUebernehmen(name);
    d.TitelAnzeigen();
}

void SetzePasswort(Dokument& z, Statusanzeige& d, const AnsiString& text)
{
    z.PasswortUebernehmen(text);
    d.PasswortAnzeigen(!text.empty());
}

void SetzeGeaendert(Dokument& z, Statusanzeige& d, bool geaendert)
{
    // A document that is not editable keeps its flag and display, even when the call would clear
    // them.
    if (!z.Bearbeitbar)
        return;
    z.Geaendert = geaendert;
    d.GeaendertAnzeigen(geaendert);
}

void ArtikelLeeren(Dokument& z, Hauptfensterdienste& d)
{
    z.DateiBenannt = 0;
    d.ZeigeKategorie(KategorieBehalten);
    // The continued search is dropped while the items still exist; ArtikelVerworfen follows once
    // they are gone.
    d.WeitersuchenLoeschen();
    z.ArtikelFreigebenAlle();
    d.ArtikelVerworfen();
}

void FortschrittStarten(Dokument& z, Statusanzeige& d, const QString& text)
{
    if (!text.isEmpty()) {
        z.Fortschrittstext = text;
        d.StatuszeileEinzeltext(true);
    } else {
        d.StatuszeileEinzeltext(false);
    }
}

void FortschrittGesamtSetzen(Dokument& z, std::int32_t gesamt)
{
    z.FortschrittGesamt = gesamt;
}

void FortschrittZeigen(Dokument& z, Statusanzeige& d, std::int32_t position)
{
    // Position 0 starts a new run; without the reset, the last run's 100 would suppress every
    // later percentage.
    if (position == 0)
        z.LetzterFortschritt = 0;
    z.FortschrittPosition = position;
    std::int32_t prozent = 0;
    if (z.FortschrittGesamt > 0)
        prozent = std::int32_t(std::nearbyint(double(position) * 100.0 / double(z.FortschrittGesamt)));
    // 100 % shows once: the last half percent of a long count would repaint
    // the status bar at every step.
    if (prozent < z.LetzterFortschritt + 5 && !(prozent >= 100 && z.LetzterFortschritt < 100))
        return;
    // Of 200 items, position 9 gives 4.5, rounded to 4 and not shown; position 10 shows 5.
    z.LetzterFortschritt = prozent;
    d.Statustext(z.Fortschrittstext + QString::number(prozent) + QLatin1Char('%'));
}

void FortschrittSchritt(Dokument& z, Statusanzeige& d)
{
    FortschrittZeigen(z, d, z.FortschrittPosition + 1);
}

Fortschritt StatusFortschritt(Dokument& z, Statusanzeige& d)
{
    Fortschritt f;
    // The callbacks hold references, so z and d must outlive the returned Fortschritt.
    f.Beginnen = [&z, &d](const QString& text, std::int32_t gesamt, std::int32_t position) {
        FortschrittStarten(z, d, text);
        FortschrittGesamtSetzen(z, gesamt);
        FortschrittZeigen(z, d, position);
    };
    f.Schritt = [&z, &d] { FortschrittSchritt(z, d); };
    f.Vollenden = [&z, &d] { FortschrittZeigen(z, d, z.FortschrittGesamt); };
    f.Beenden = [&z, &d] { FortschrittStarten(z, d, QString()); };
    return f;
}
