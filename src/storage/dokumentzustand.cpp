#include "storage/dokumentzustand.h"

#include "model/dokument.h"
#include "model/records.h"

#include <QFileInfo>
#include <cmath>

void DateinameUebernehmen(Dokumentzustand& z, const QString& name)
{
    z.AktuelleDatei = name;
    const QFileInfo info(name);
    Dateibasisname = name.isEmpty() ? QString() : info.completeBaseName();
    Dateiverzeichnis = name.isEmpty() ? QString() : info.path();
}

void PasswortUebernehmen(const AnsiString& text)
{
    Dateipasswort = text;
    Schluessel = SchluesselBilden(text.view());
    Passwortmodus = text.empty() ? 0 : -1;
}

void SetzeDateiname(Dokumentzustand& z, Statusanzeige& d, const QString& name)
{
    DateinameUebernehmen(z, name);
    d.TitelAnzeigen();
}

void SetzePasswort(Statusanzeige& d, const AnsiString& text)
{
    PasswortUebernehmen(text);
    d.PasswortAnzeigen(!text.empty());
}

void SetzeGeaendert(Dokumentzustand& z, Statusanzeige& d, bool geaendert)
{
    if (!z.Bearbeitbar)
        return;
    z.Geaendert = geaendert;
    d.GeaendertAnzeigen(geaendert);
}

void ArtikelLeeren(Dokumentzustand& z, Hauptfensterdienste& d)
{
    DateiBenannt = 0;
    d.ZeigeKategorie(KategorieBehalten);
    d.WeitersuchenLoeschen();
    ArtikelHandle kopf = Artikelliste;
    Artikelliste = nullptr;
    z.Anzeigeliste = nullptr;
    Artikelanzahl = 0;
    ArtikelFreigeben(kopf);
    d.ArtikelVerworfen();
}

ArtikelHandle ArtikelAnhaengen(ArtikelHandle& letzter)
{
    ArtikelHandle a = new TDaten();
    if (letzter)
        ArtikelVerketten(letzter, a);
    else
        Artikelliste = a;
    letzter = a;
    ++Artikelanzahl;
    return a;
}

void HoechsteNummerMerken(Dokumentzustand& z, const AnsiString& text)
{
    // leading blanks, an optional sign, the leading digits
    const std::string_view t = text.view();
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    bool negativ = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negativ = t[i++] == '-';
    std::int64_t n = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        n = n * 10 + (t[i] - '0');
        if (n > INT32_MAX) {
            n = INT32_MAX;
            break;
        }
    }
    if (negativ)
        n = -n;
    if (n > z.HoechsteArtikelnummer)
        z.HoechsteArtikelnummer = std::int32_t(n);
}

void FortschrittStarten(Dokumentzustand& z, Statusanzeige& d, const QString& text)
{
    if (!text.isEmpty()) {
        z.Fortschrittstext = text;
        d.StatuszeileEinzeltext(true);
    } else {
        d.StatuszeileEinzeltext(false);
    }
}

void FortschrittGesamtSetzen(Dokumentzustand& z, std::int32_t gesamt) { z.FortschrittGesamt = gesamt; }

void FortschrittZeigen(Dokumentzustand& z, Statusanzeige& d, std::int32_t position)
{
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
    z.LetzterFortschritt = prozent;
    d.Statustext(z.Fortschrittstext + QString::number(prozent) + QLatin1Char('%'));
}

void FortschrittSchritt(Dokumentzustand& z, Statusanzeige& d)
{
    FortschrittZeigen(z, d, z.FortschrittPosition + 1);
}

Fortschritt StatusFortschritt(Dokumentzustand& z, Statusanzeige& d)
{
    Fortschritt f;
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
