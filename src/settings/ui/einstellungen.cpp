// The settings form and the store: the form's controls and the values, and
// the store moved for the program with what the user is told about it.
#include "platform/ui/dialogs.h"
#include "platform/ui/fensterrahmen.h"
#include "settings/einstellungsspeicherung.h"
#include "settings/ui/optionen.h"
#include "settings/programm.h"
#include "settings/ui/updown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <utility>
#include <vector>

// A failed load is only signalled with a beep and not returned, so the caller goes on with
// whatever w holds afterwards. TOptionen::EinstellungenLesen fills the values from the form
// beforehand, so w is not handed over unset.
void EinstellungenEinlesen(Einstellungswerte& w)
{
    if (!EinstellungenLaden(w))
        QApplication::beep();
}

// Saves the values and reports two independent outcomes: a beep when the write failed, and a
// warning when the password was dropped. One call can cause both. Nothing is returned, so callers
// such as OKBtnClick close the form either way.
void EinstellungenSichern(const Einstellungswerte& w)
{
    const Einstellungsspeicherergebnis e = EinstellungenSpeichern(w);
    if (!e.geschrieben)
        QApplication::beep();
    // Static, so the warning appears at most once per program run however often the settings are
    // saved.
    static bool hinweisGezeigt = false;
    if (e.passwortVerworfen && !hinweisGezeigt) {
        // Set before the box opens: MessageDlg waits for the user, and a save made meanwhile must
        // not open a second box.
        hinweisGezeigt = true;
        MessageDlg(QString::fromLatin1(TxtProxyPasswortUngeschuetzt), MsgDlgType::Warning, mbOK);
    }
}

// Goes back to the stored settings. The order matters: the form's values go into
// Programmeinstellungen first, the load then writes over them, and only then is the result shown.
// CancelBtnClick relies on this to undo edits.
void TOptionen::EinstellungenLesen()
{
    // What the store lacks keeps what the form shows.
    WerteUebernehmen();
    EinstellungenEinlesen(Programmeinstellungen);
    WerteZeigen();
}

// Takes the form's values and stores them. The picture height and the print size have no taking
// function in the table, so OKBtnClick deals with both before it calls this.
void TOptionen::EinstellungenSchreiben()
{
    WerteUebernehmen();
    EinstellungenSichern(Programmeinstellungen);
}

// Loads the window positions and moves this form to its own. After a failed load the form stays
// where it is. FormShow applies the position again whenever the program shows the form.
void TOptionen::FensterpositionenLesen()
{
    if (!FensterpositionenLaden(Fensterpositionen)) {
        QApplication::beep();
        return;
    }
    FensterpositionAnwenden(this, Fensterpositionen.WdObenOptionen, Fensterpositionen.WdLinksOptionen);
}

// Stores the positions as last recorded. FormClose records this form's place, so a move made while
// the form is open gets stored only if this runs after closing.
void TOptionen::FensterpositionenSchreiben()
{
    if (!FensterpositionenSpeichern(Fensterpositionen))
        QApplication::beep();
}

namespace {
using O = TOptionen;
using E = Einstellungswerte;

// One setting between a control (or a group of radio buttons) and its value
// member: shown when the settings command opens the form, taken on OK.
struct Bindung {
    // Must be set in every row: WerteZeigen calls it without a check, and calling an empty
    // std::function throws.
    std::function<void(O&, const E&)> zeigen;
    std::function<void(const O&, E&)> nehmen;  // empty: OK takes it on its own way
};

// Binds a check box to a bool. The lambdas capture only pointers to members, no form and no values
// object, so one static table serves whichever form and values are passed in.
Bindung schalter(QCheckBox* O::*box, bool E::*m)
{
    return {[=](O& o, const E& w) { (o.*box)->setChecked(w.*m); },
            [=](const O& o, E& w) { w.*m = (o.*box)->isChecked(); }};
}

// Binds a check box to one part of the short description. The index goes unchecked into
// Kurzbeschreibung; the table uses 0 to 5, and a new part needs a place there first.
Bindung teil(QCheckBox* O::*box, std::size_t i)
{
    return {[=](O& o, const E& w) { (o.*box)->setChecked(w.Kurzbeschreibung[i]); },
            [=](const O& o, E& w) { w.Kurzbeschreibung[i] = (o.*box)->isChecked(); }};
}

Bindung text(QLineEdit* O::*edit, QString E::*m)
{
    return {[=](O& o, const E& w) { (o.*edit)->setText(w.*m); }, [=](const O& o, E& w) { w.*m = (o.*edit)->text(); }};
}

// Sets the edit text and not the selection, so a value that is not in the list is shown as well.
// setEditText has an effect only on an editable combo box.
Bindung text(QComboBox* O::*box, QString E::*m)
{
    return {[=](O& o, const E& w) { (o.*box)->setEditText(w.*m); },
            [=](const O& o, E& w) { w.*m = (o.*box)->currentText(); }};
}

// Same as above for values kept as AnsiString; the type of the value member picks the overload,
// and the text is converted on the way in and out.
Bindung text(QComboBox* O::*box, AnsiString E::*m)
{
    return {[=](O& o, const E& w) { (o.*box)->setEditText((w.*m).toQString()); },
            [=](const O& o, E& w) { w.*m = AnsiString::fromQString((o.*box)->currentText()); }};
}

// The proxy texts; on OK they are taken without leading and trailing blanks,
// the password as typed.
Bindung proxy(QLineEdit* O::*edit, QString TProxyEinstellung::*feld, bool trimmen)
{
    return {[=](O& o, const E& w) { (o.*edit)->setText(w.Proxy.*feld); },
            [=](const O& o, E& w) {
                const QString t = (o.*edit)->text();
                // OKBtnClick trims the edits too, but the close box reaches this point through
                // done() without passing there, so the blanks must be cut here as well. " proxy "
                // is taken as "proxy".
                w.Proxy.*feld = trimmen ? t.trimmed() : t;
            }};
}

// The edit beside an up-down and the up-down's place.
void zeigeZahl(QLineEdit* edit, TUpDown* updown, const QString& text)
{
    // The edit gets the text exactly as stored, even when it is no number. "15" also moves the
    // up-down to 15, while "abc" is shown and leaves the up-down alone.
    edit->setText(text);
    // Needed because toInt returns 0 on failure, which would otherwise be set as the position.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok)
        updown->setPosition(n);
}

// A value shown by one of several radio buttons; none checked takes the last.
template <class T>
Bindung wahl(T E::*m, std::vector<std::pair<QRadioButton * O::*, T>> knoepfe)
{
    // Checking one button releases the others of its group, so only the match is touched. A value
    // without a button leaves the group as it was. The button list is copied into both lambdas.
    return {[=](O& o, const E& w) {
                for (const auto& [knopf, wert] : knoepfe)
                    if (wert == w.*m)
                        (o.*knopf)->setChecked(true);
            },
            [=](const O& o, E& w) {
                // The last row is the fallback, so the list must not be empty and the order of its
                // rows matters: with no button checked, Bildanzeigemodus becomes Manuell and
                // Bilder becomes Nachfragen.
                w.*m = knoepfe.back().second;
                for (const auto& [knopf, wert] : knoepfe)
                    if ((o.*knopf)->isChecked()) {
                        w.*m = wert;
                        break;
                    }
            }};
}

using B = E::Bildanzeige;
using K = E::Bildkopieren;
using P = Bildplatzierung;

// The form's controls and the value each shows, page by page.
const std::vector<Bindung>& Bindungen()
{
    // Built once, on the first call, and shared afterwards. A control without a row here is
    // neither shown from the settings nor taken back into them.
    static const std::vector<Bindung> t = {
        schalter(&O::AutoSaveEnd, &E::AutoSpeichernBeiEnde),
        schalter(&O::AutoSave, &E::AutoSpeichern),
        {[](O& o, const E& w) { zeigeZahl(o.AutoSaveTime, o.AutoSaveTimeUpdown, w.AutoSpeicherzeit); },
         [](const O& o, E& w) { w.AutoSpeicherzeit = o.AutoSaveTime->text(); }},
        schalter(&O::AnfrageProgrammEnde, &E::RueckfrageBeiEnde),
        schalter(&O::KategorienGleich, &E::KategorienGleich),
        schalter(&O::KategorienGleichFrage, &E::KategorienGleichFrage),
        schalter(&O::StueckAlsKannFeld, &E::Stueckpflicht),
        schalter(&O::PreisAlsKannFeld, &E::Preispflicht),

        text(&O::Standardhersteller, &E::Standardhersteller),
        text(&O::Standardbahngesellschaft, &E::Standardbahngesellschaft),
        text(&O::StandardEpoche, &E::StandardEpoche),
        text(&O::Sammlerkatalog, &E::Sammlerkatalog),
        wahl<bool>(&E::BahnenAmerikanisch, {{&O::Bahnen_Amerika, true}, {&O::Bahnen_Europa, false}}),
        wahl<bool>(&E::LaengenMetrisch, {{&O::Laengen_Metrisch, true}, {&O::Laengen_Amerika, false}}),

        wahl<B>(&E::Bildanzeigemodus,
                {{&O::GraphikZeigeAutomatisch, B::Automatisch},
                 {&O::GraphikZeigeImmer, B::Immer},
                 {&O::GraphikZeigeManuell, B::Manuell}}),
        wahl<P>(&E::Bildort,
                {{&O::GraphikObenLinks, P::ObenLinks},
                 {&O::GraphikAnzFrei, P::Frei},
                 {&O::GraphikAnzRechts, P::Rechts},
                 {&O::GraphikAnzLinks, P::Links},
                 {&O::GraphikAnzOben, P::Oben},
                 {&O::GraphikAnzUnten, P::Unten}}),
        schalter(&O::GraphikAnzAutoGroesse, &E::BildAutoGroesse),
        schalter(&O::GraphikFocusInAnzeige, &E::BildFokus),
        schalter(&O::GraphikSlideshow, &E::Slideshow),
        wahl<K>(&E::Bilder,
                {{&O::GraphikKopierenImmer, K::Immer},
                 {&O::GraphikKopierenNie, K::Nie},
                 {&O::GraphikKopierenAufforderung, K::Nachfragen}}),
        // OK checks and takes the height itself.
        {[](O& o, const E& w) { o.GrafikMaxHoehe->setText(QString::number(w.MaxBildhoehe / 10)); }, {}},

        schalter(&O::DateiAutoLaden, &E::DateiAutoLaden),
        text(&O::Dateiname, &E::Startdatei),
        text(&O::Hilfsdatenbanken, &E::Hilfsdatenbanken),
        schalter(&O::DatumAusSystemsteuerung, &E::DatumAusSystem),
        text(&O::DatumFormatBox, &E::Datumsmuster),
        schalter(&O::Bildschrift, &E::BildschriftFuerDruck),
        schalter(&O::DruckGraphikOben, &E::DruckGraphikOben),
        // OK takes the size as the edit is left.
        {[](O& o, const E& w) {
             // The number becomes text first, so 9 fills the edit with "9" and moves the up-down
             // to 9.
             zeigeZahl(o.DruckerSchrift, o.DruckerSchriftUD, QString::number(w.Druckschriftgroesse));
         },
         {}},
        schalter(&O::TippdesTages, &E::TippdesTages),

        teil(&O::RazuInText, 0),
        teil(&O::BRInText, 1),
        teil(&O::TypeInText, 2),
        teil(&O::FarbeInText, 3),
        teil(&O::WappenInText, 4),
        teil(&O::NameInText, 5),

        schalter(&O::OnlineBildsucheNeu, &E::BildsucheBeiNeu),
        schalter(&O::OnlineBildsucheAendern, &E::BildsucheBeiAendern),
        schalter(&O::OnlineVerbindungNichtPruefen, &E::VerbindungNichtPruefen),
        proxy(&O::OnlineProxyServer, &TProxyEinstellung::Server, true),
        proxy(&O::OnlineProxyPort, &TProxyEinstellung::Port, true),
        proxy(&O::OnlineProxyUser, &TProxyEinstellung::Benutzer, true),
        proxy(&O::OnlineProxyPasswort, &TProxyEinstellung::Passwort, false),
    };
    return t;
}
}  // namespace

// Setting a check box or radio button that changes state emits toggled, so the connected handlers
// run as well. That is how showing DateiAutoLaden also enables or disables the file name beside
// it.
void TOptionen::WerteZeigen()
{
    for (const Bindung& b : Bindungen())
        b.zeigen(*this, Programmeinstellungen);
}

void TOptionen::WerteUebernehmen()
{
    // Rows with an empty taking function are skipped, since calling one would throw. Their values
    // in Programmeinstellungen stay as they are.
    for (const Bindung& b : Bindungen())
        if (b.nehmen)
            b.nehmen(*this, Programmeinstellungen);
    // Set after every takeover, whether or not a load from the store succeeded: from here on the
    // values are those of the form.
    Programmeinstellungen.Geladen = true;
}
