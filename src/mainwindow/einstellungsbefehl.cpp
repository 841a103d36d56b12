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
void Lesen()
{
    if (Optionen)
        Optionen->EinstellungenLesen();
}
void Schreiben()
{
    if (Optionen)
        Optionen->EinstellungenSchreiben();
}
void FensterpositionenLesen()
{
    if (Optionen)
        Optionen->FensterpositionenLesen();
}
void FensterpositionenSchreiben()
{
    if (Optionen)
        Optionen->FensterpositionenSchreiben();
}
void TippZeigen(bool an)
{
    if (Optionen)
        Optionen->TippdesTages->setChecked(an);
}
}  // namespace Einstellungsform

void THauptfenster::MenuExtrasOptionenClick()
{
    if (!Optionen)
        return;
    Optionen->WaehrungWechsel = false;
    Optionen->Dokumentwaehrung = Dok.Dateiwaehrung;
    DialogAusfuehren(*Optionen);
    // The form's OK took its controls into the settings values.
    AutoSpeichernAnwenden();
    if (Optionen->WaehrungWechsel) {
        // A read-only document keeps its currency and its prices.
        if (Dok.Bearbeitbar) {
            Dok.Dateiwaehrung = AnsiString::fromQString(Optionen->WaehrungBox->currentText()).left(4);
            WaehrungUmrechnen(Optionen->KursNeu, Optionen->KursAlt);
        } else {
            MessageDlg(Sprachdateitext("Hauptfenster", "TxtWaehrungSchreibgeschuetzt", QString::fromLatin1(TxtWaehrungSchreibgeschuetzt)),
                       MsgDlgType::Warning, mbOK);
        }
        Optionen->WaehrungWechsel = false;
    }
    StatusBreitenSetzen();
    SpaltentitelSetzen();
    DatenAnzeigen();
}
