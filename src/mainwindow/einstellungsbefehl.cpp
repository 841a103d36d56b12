// The settings command: the one place of the main window that knows the
// settings form. Start-up and close move the store through it.

#include "mainwindow/anbindung.h"
#include "mainwindow/hauptfenster.h"
#include "model/texte.h"
#include "platform/dialogs.h"
#include "platform/modaldialog.h"
#include "settings/sprachdatei.h"
#include "settings/optionen.h"
#include "settings/programm.h"

#include <QCheckBox>
#include <QComboBox>

namespace {
inline constexpr const char* TxtWaehrungSchreibgeschuetzt =
    "The document is write-protected: its currency and its prices are kept.";
}  // namespace

namespace Einstellungsform {
TOptionen* Anlegen() { return new TOptionen; }
void Lesen(TOptionen* form)
{
    if (form)
        form->EinstellungenLesen();
}
void Schreiben(TOptionen* form)
{
    if (form)
        form->EinstellungenSchreiben();
}
void FensterpositionenLesen(TOptionen* form)
{
    if (form)
        form->FensterpositionenLesen();
}
void FensterpositionenSchreiben(TOptionen* form)
{
    if (form)
        form->FensterpositionenSchreiben();
}
void TippZeigen(TOptionen* form, bool an)
{
    if (form)
        form->TippdesTages->setChecked(an);
}
}  // namespace Einstellungsform

void THauptfenster::FormFreigabe::operator()(TOptionen* form) const { delete form; }

void THauptfenster::MenuExtrasOptionenClick()
{
    TOptionen* optionen = einstellungsform_.get();
    if (!optionen)
        return;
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
            MessageDlg(Sprachdateitext("Hauptfenster", "TxtWaehrungSchreibgeschuetzt", QString::fromLatin1(TxtWaehrungSchreibgeschuetzt)),
                       MsgDlgType::Warning, mbOK);
        }
        optionen->WaehrungWechsel = false;
    }
    StatusBreitenSetzen();
    SpaltentitelSetzen();
    DatenAnzeigen();
}
