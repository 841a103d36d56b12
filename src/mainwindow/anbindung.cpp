// The settings form and store as the main window reads them. Before the
// settings form exists (start of the run, tools without a form) the design
// defaults apply.

#include "mainwindow/anbindung.h"
#include "pictures/bildfenster.h"

#include "model/dokument.h"
#include "settings/locale.h"
#include "settings/optionen.h"
#include "settings/settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {
bool an(const QCheckBox* c, bool standard) { return Optionen && c ? c->isChecked() : standard; }
QString text(const QLineEdit* e, const QString& standard) { return Optionen && e ? e->text() : standard; }
}  // namespace

namespace Einstellungen {
namespace {
// The picture windows read their placement and remembered frames from a
// struct of their own; the settings form is where those values live.
void BildfensterVonOptionen()
{
    Bildfenstereinstellungen& b = Bildfensteroptionen;
    b.AutoGroesse = Optionen->BildFenstergroesseAnpassen();
    switch (Optionen->BildortCode()) {
    case 2: b.Platzierung = Bildplatzierung::Frei; break;
    case 4: b.Platzierung = Bildplatzierung::Rechts; break;
    case 8: b.Platzierung = Bildplatzierung::Links; break;
    case 16: b.Platzierung = Bildplatzierung::Oben; break;
    case 32: b.Platzierung = Bildplatzierung::Unten; break;
    default: b.Platzierung = Bildplatzierung::ObenLinks; break;
    }
    const TFensterpositionen& f = Optionen->Fensterpositionen;
    b.Graphik_Oben = f.Graphik_Oben;
    b.Graphik_Links = f.Graphik_Links;
    b.Graphik_Hoehe = f.Graphik_Hoehe;
    b.Graphik_Breite = f.Graphik_Breite;
    b.Graphik2_Oben = f.Graphik2_Oben;
    b.Graphik2_Links = f.Graphik2_Links;
    b.Graphik2_Hoehe = f.Graphik2_Hoehe;
    b.Graphik2_Breite = f.Graphik2_Breite;
}

void BildfensterInOptionen()
{
    const Bildfenstereinstellungen& b = Bildfensteroptionen;
    TFensterpositionen& f = Optionen->Fensterpositionen;
    f.Graphik_Oben = b.Graphik_Oben;
    f.Graphik_Links = b.Graphik_Links;
    f.Graphik_Hoehe = b.Graphik_Hoehe;
    f.Graphik_Breite = b.Graphik_Breite;
    f.Graphik2_Oben = b.Graphik2_Oben;
    f.Graphik2_Links = b.Graphik2_Links;
    f.Graphik2_Hoehe = b.Graphik2_Hoehe;
    f.Graphik2_Breite = b.Graphik2_Breite;
}
}

void Lesen()
{
    if (Optionen) {
        Optionen->EinstellungenLesen();
        BildfensterVonOptionen();
    }
}
void Schreiben()
{
    if (Optionen)
        Optionen->EinstellungenSchreiben();
}
void FensterpositionenLesen()
{
    if (Optionen) {
        Optionen->FensterpositionenLesen();
        BildfensterVonOptionen();
    }
}
void FensterpositionenSchreiben()
{
    if (Optionen) {
        BildfensterInOptionen();
        Optionen->FensterpositionenSchreiben();
    }
}
Listenoptionen Listen()
{
    Listenoptionen o;
    if (!Optionen)
        return o;
    o.metrisch = Optionen->Laengen_Metrisch->isChecked();
    const std::array<bool, 6> k = Optionen->Kurzbeschreibung();
    o.RazuInText = k[0];
    o.BRInText = k[1];
    o.TypeInText = k[2];
    o.FarbeInText = k[3];
    o.WappenInText = k[4];
    o.NameInText = k[5];
    o.Sammlerkatalog = Optionen->SammlerkatalogName();
    return o;
}
namespace {
int preisModusOhneForm = 1;
int mengenModusOhneForm = 1;
}
int StatusPreisModus() { return Optionen ? Optionen->StatusPreisModus : preisModusOhneForm; }
void SetzeStatusPreisModus(int modus) { (Optionen ? Optionen->StatusPreisModus : preisModusOhneForm) = modus; }
int StatusMengenModus() { return Optionen ? Optionen->StatusMengenModus : mengenModusOhneForm; }
void SetzeStatusMengenModus(int modus) { (Optionen ? Optionen->StatusMengenModus : mengenModusOhneForm) = modus; }
bool KategorienGleich() { return Optionen ? Optionen->KategorienGleichEin() : true; }
bool KategorienGleichFrage() { return Optionen ? Optionen->KategorienGleichRueckfrage() : true; }
QString Hilfsdatenbanken() { return text(Optionen ? Optionen->Hilfsdatenbanken : nullptr, QString()); }
bool AutoSave() { return an(Optionen ? Optionen->AutoSave : nullptr, false); }
QString AutoSaveTime() { return text(Optionen ? Optionen->AutoSaveTime : nullptr, QStringLiteral("10")); }
bool DatumAusSystemsteuerung() { return an(Optionen ? Optionen->DatumAusSystemsteuerung : nullptr, false); }
QString DatumFormatBox()
{
    return Optionen && Optionen->DatumFormatBox ? Optionen->DatumFormatBox->currentText() : QStringLiteral("mm/dd/yyyy");
}
bool TippdesTages() { return an(Optionen ? Optionen->TippdesTages : nullptr, false); }
bool DateiAutoLaden() { return an(Optionen ? Optionen->DateiAutoLaden : nullptr, false); }
QString Dateiname() { return text(Optionen ? Optionen->Dateiname : nullptr, QString()); }
QStringList Werkzeuge() { return Optionen ? Optionen->Werkzeugliste : QStringList(); }
}  // namespace Einstellungen

void SprachdateiAnwenden(QWidget* form)
{
    FormularLokalisieren(form);
}

std::optional<Fensterposition> FensterpositionAusSpeicher()
{
    Einstellungsspeicher s;
    if (!s.offen())
        return std::nullopt;
    const auto links = s.zahl(QStringLiteral("WdLinks")), oben = s.zahl(QStringLiteral("WdOben")),
               breite = s.zahl(QStringLiteral("WdBreite")), hoehe = s.zahl(QStringLiteral("WdHoehe"));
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
    s.schreibeZahl(QStringLiteral("WdLinks"), p.links) && s.schreibeZahl(QStringLiteral("WdOben"), p.oben) &&
        s.schreibeZahl(QStringLiteral("WdBreite"), p.breite) && s.schreibeZahl(QStringLiteral("WdHoehe"), p.hoehe) &&
        s.schreibeText(QStringLiteral("WdStatus"), p.status);
    s.sichern();
}

QByteArray SymbolleistenAusSpeicher()
{
    Einstellungsspeicher s(QStringLiteral("Bars"), false);
    if (!s.offen())
        return {};
    return s.bytes(QStringLiteral("Layout")).value_or(QByteArray());
}

void SymbolleistenInSpeicher(const QByteArray& zustand)
{
    Einstellungsspeicher s(QStringLiteral("Bars"));
    if (!s.offen())
        return;
    s.schreibeBytes(QStringLiteral("Layout"), zustand);
    s.sichern();
}
