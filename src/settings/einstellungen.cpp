// The settings form and the store: the form's controls and the values, and
// the store moved for the program with what the user is told about it.
#include "platform/dialogs.h"
#include "platform/fensterrahmen.h"
#include "settings/einstellungsspeicherung.h"
#include "settings/optionen.h"
#include "settings/programm.h"
#include "settings/updown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

// A failed load costs a beep and no more; the caller carries on with w as EinstellungenLaden left
// it.
void EinstellungenEinlesen(Einstellungswerte& w)
{
    if (!EinstellungenLaden(w))
        QApplication::beep();
}

void EinstellungenSichern(const Einstellungswerte& w)
{
    const Einstellungsspeicherergebnis e = EinstellungenSpeichern(w);
    // A failed write and a discarded password are checked separately, so one save can both beep
    // and warn.
    if (!e.geschrieben)
        QApplication::beep();
    // Shared by all callers, so the warning appears at most once per program run. The flag is set
    // before the box opens, so that a save started while the box is up cannot bring a second one.
    static bool hinweisGezeigt = false;
    if (e.passwortVerworfen && !hinweisGezeigt) {
        hinweisGezeigt = true;
        MessageDlg(QString::fromLatin1(TxtProxyPasswortUngeschuetzt), MsgDlgType::Warning, mbOK);
    }
}

void TOptionen::EinstellungenLesen()
{
    // What the store lacks keeps what the form shows.
    WerteUebernehmen();
    // Values found in the store replace those just taken from the form, so the form has to be read
    // first. WerteZeigen then runs even after a failed load.
    EinstellungenEinlesen(Programmeinstellungen);
    WerteZeigen();
}

void TOptionen::EinstellungenSchreiben()
{
    // Without this step the store would get the values last taken over, not what the form shows
    // now.
    WerteUebernehmen();
    EinstellungenSichern(Programmeinstellungen);
}

void TOptionen::FensterpositionenLesen()
{
    // On failure the window is left where it is, as the places in Fensterpositionen may not have
    // been filled.
    if (!FensterpositionenLaden(Fensterpositionen)) {
        QApplication::beep();
        return;
    }
    // No size is passed, so the defaults of 0 keep the form's own size. The order here is top
    // before left, the reverse of RahmenSetzen.
    FensterpositionAnwenden(this, Fensterpositionen.WdObenOptionen, Fensterpositionen.WdLinksOptionen);
}

void TOptionen::FensterpositionenSchreiben()
{
    // Writes the remembered places as they stand; the form's current frame is not read here.
    if (!FensterpositionenSpeichern(Fensterpositionen))
        QApplication::beep();
}

namespace {
// Shows text that is not among the entries too, but needs an editable box: without a line edit
// setEditText has no effect.
void zeige(QComboBox* box, const AnsiString& text) { box->setEditText(text.toQString()); }

// The edit beside an up-down and the up-down's place, from a number text.
void zeige(QLineEdit* edit, TUpDown* updown, const QString& text)
{
    // The text is shown unchanged even when it is no number. " 15 " moves the up-down to 15, while
    // "abc" or an empty text leaves its position alone; the ok flag is needed because toInt also
    // gives 0 on failure.
    edit->setText(text);
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok)
        updown->setPosition(n);
}
}  // namespace

void TOptionen::WerteZeigen()
{
    // A reference, not a copy: if a control's signal changed Programmeinstellungen while this
    // runs, the lines after it would show the new value.
    const Einstellungswerte& w = Programmeinstellungen;
    AutoSaveEnd->setChecked(w.AutoSpeichernBeiEnde);
    AutoSave->setChecked(w.AutoSpeichern);
    zeige(AutoSaveTime, AutoSaveTimeUpdown, w.AutoSpeicherzeit);
    AnfrageProgrammEnde->setChecked(w.RueckfrageBeiEnde);
    KategorienGleich->setChecked(w.KategorienGleich);
    KategorienGleichFrage->setChecked(w.KategorienGleichFrage);
    StueckAlsKannFeld->setChecked(w.Stueckpflicht);
    PreisAlsKannFeld->setChecked(w.Preispflicht);

    zeige(Standardhersteller, w.Standardhersteller);
    zeige(Standardbahngesellschaft, w.Standardbahngesellschaft);
    zeige(StandardEpoche, w.StandardEpoche);
    zeige(Sammlerkatalog, w.Sammlerkatalog);
    (w.BahnenAmerikanisch ? Bahnen_Amerika : Bahnen_Europa)->setChecked(true);
    (w.LaengenMetrisch ? Laengen_Metrisch : Laengen_Amerika)->setChecked(true);

    using B = Einstellungswerte::Bildanzeige;
    (w.Bildanzeigemodus == B::Automatisch ? GraphikZeigeAutomatisch
     : w.Bildanzeigemodus == B::Immer     ? GraphikZeigeImmer
                                          : GraphikZeigeManuell)
        ->setChecked(true);
    // ObenLinks is the starting choice, so its case only breaks, and a value outside the
    // enumeration ends up there as well.
    QRadioButton* ort = GraphikObenLinks;
    switch (w.Bildort) {
    case Bildplatzierung::Rechts: ort = GraphikAnzRechts; break;
    case Bildplatzierung::Unten: ort = GraphikAnzUnten; break;
    case Bildplatzierung::Oben: ort = GraphikAnzOben; break;
    case Bildplatzierung::Links: ort = GraphikAnzLinks; break;
    case Bildplatzierung::Frei: ort = GraphikAnzFrei; break;
    case Bildplatzierung::ObenLinks: break;
    }
    ort->setChecked(true);
    GraphikAnzAutoGroesse->setChecked(w.BildAutoGroesse);
    GraphikFocusInAnzeige->setChecked(w.BildFokus);
    GraphikSlideshow->setChecked(w.Slideshow);
    using K = Einstellungswerte::Bildkopieren;
    (w.Bilder == K::Immer ? GraphikKopierenImmer : w.Bilder == K::Nie ? GraphikKopierenNie : GraphikKopierenAufforderung)
        ->setChecked(true);
    // The form shows a tenth of the stored value: 1200 appears as 120.
    GrafikMaxHoehe->setText(QString::number(w.MaxBildhoehe / 10));

    DateiAutoLaden->setChecked(w.DateiAutoLaden);
    Dateiname->setText(w.Startdatei);
    Hilfsdatenbanken->setText(w.Hilfsdatenbanken);
    DatumAusSystemsteuerung->setChecked(w.DatumAusSystem);
    DatumFormatBox->setEditText(w.Datumsmuster);
    Bildschrift->setChecked(w.BildschriftFuerDruck);
    DruckGraphikOben->setChecked(w.DruckGraphikOben);
    // Turned into text first, so that the shared helper sets both the edit and the up-down: 12
    // gives "12" and position 12.
    zeige(DruckerSchrift, DruckerSchriftUD, QString::number(w.Druckschriftgroesse));
    TippdesTages->setChecked(w.TippdesTages);

    // The order is the index order of Kurzbeschreibung: entry 0 belongs to RazuInText, entry 5 to
    // NameInText. The loop runs to the size of Kurzbeschreibung, so a new entry there needs a box
    // here, or teile is read past its end.
    QCheckBox* const teile[] = {RazuInText, BRInText, TypeInText, FarbeInText, WappenInText, NameInText};
    for (std::size_t i = 0; i < w.Kurzbeschreibung.size(); ++i)
        teile[i]->setChecked(w.Kurzbeschreibung[i]);

    OnlineBildsucheNeu->setChecked(w.BildsucheBeiNeu);
    OnlineBildsucheAendern->setChecked(w.BildsucheBeiAendern);
    OnlineVerbindungNichtPruefen->setChecked(w.VerbindungNichtPruefen);
    OnlineProxyServer->setText(w.Proxy.Server);
    OnlineProxyPort->setText(w.Proxy.Port);
    OnlineProxyUser->setText(w.Proxy.Benutzer);
    OnlineProxyPasswort->setText(w.Proxy.Passwort);
}
