// The settings command: the one place of the main window that knows the
// settings form, made when it is first needed. Start-up and close move the
// store straight to and from the settings values.

#include "mainwindow/anbindung.h"
#include "mainwindow/hauptfenster.h"
#include "model/texte.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modaldialog.h"
#include "settings/einstellungsspeicherung.h"
#include "settings/sprachdatei.h"
#include "settings/ui/optionen.h"
#include "settings/programm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

namespace {
inline constexpr const char* TxtWaehrungSchreibgeschuetzt =
    "The document is write-protected: its currency and its prices are kept.";
}  // namespace

namespace Einstellungsform {
void Lesen()
{
    Einstellungswerte w = Programmeinstellungen;  // keeps the window places read before
    EinstellungsvorgabenSetzen(w);
    EinstellungenEinlesen(w);
    w.Geladen = true;
    Programmeinstellungen = w;
}
void Schreiben()
{
    EinstellungenSichern(Programmeinstellungen);
}
void FensterpositionenLesen()
{
    if (!FensterpositionenLaden(Programmeinstellungen.Fensterpositionen))
        QApplication::beep();
}
void FensterpositionenSchreiben()
{
    if (!FensterpositionenSpeichern(Programmeinstellungen.Fensterpositionen))
        QApplication::beep();
}
void TippZeigen(TOptionen* form, bool an)
{
    if (form)
        form->TippdesTages->setChecked(an);
}
}  // namespace Einstellungsform

void THauptfenster::FormFreigabe::operator()(TOptionen* form) const
{
    delete form;
}

TOptionen* THauptfenster::Einstellungsformular()
{
    if (!einstellungsform_) {
        einstellungsform_.reset(new TOptionen);
        einstellungsform_->WerteZeigen();
    }
    return einstellungsform_.get();
}

void THauptfenster::MenuExtrasOptionenClick()
{
    TOptionen* optionen = Einstellungsformular();
    optionen->WerteZeigen();
    optionen->WaehrungWechsel = false;
    optionen->Dokumentwaehrung = Dok.Dateiwaehrung;
    DialogAusfuehren(*optionen);
    // The form's OK took its controls into the settings values.
    AutoSpeichernAnwenden();
    if (optionen->WaehrungWechsel) {
        // A read-only document keeps its currency and its prices.
        if (Dok.Bearbeitbar) {
            Dok.Dateiwaehrung = AnsiString::fromQString(optionen->WaehrungBox->currentText()).left(4);
            WaehrungUmrechnen(optionen->KursNeu, optionen->KursAlt);
        } else {
            MessageDlg(Sprachdateitext("Hauptfenster", "TxtWaehrungSchreibgeschuetzt",
                                       QString::fromLatin1(TxtWaehrungSchreibgeschuetzt)),
                       MsgDlgType::Warning, mbOK);
        }
        optionen->WaehrungWechsel = false;
    }
    StatusBreitenSetzen();
    SpaltentitelSetzen();
    DatenAnzeigen();
}
