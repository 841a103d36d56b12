/*
 * Asks the user to confirm a printout, shows how far it has got and reports one that failed.
 * DruckdialogAusfuehren calls the function kept in Ersatz if one is set, otherwise a QPrintDialog.
 * TDruckfortschritt turns counts into a bar position and answers whether to go on;
 * DruckberichtZeigen turns the result into at most one message box.
 */
#include "pictures/ui/druckdialog.h"

#include "model/texte.h"
#include "pictures/druckseite.h"
#include "platform/ui/dialogs.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace {
Druckdialogfunktion& Ersatz()
{
    // Built on first use, so setting a replacement does not depend on the order of static
    // initialisation.
    static Druckdialogfunktion f;
    return f;
}
}

bool DruckdialogAusfuehren(QPrinter& drucker, QWidget* parent)
{
    if (Ersatz())
        return Ersatz()(drucker, parent);
    QPrintDialog dialog(&drucker, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SetzeDruckdialog(Druckdialogfunktion f)
{
    Ersatz() = std::move(f);
}

void DruckberichtZeigen(const Druckbericht& bericht, const QPrinter& drucker)
{
    QString text;
    if (bericht.Ergebnis == Druckergebnis::DruckerFehlt) {
        text = QString::fromLatin1(TxtDruckerFehlt);
        if (!bericht.Grund.isEmpty())
            text += QLatin1Char('\n') + bericht.Grund;
    } else if (bericht.Ergebnis == Druckergebnis::Fehler) {
        text = QString::fromLatin1(TxtDruckFehler).arg(bericht.Grund);
        const QString datei = drucker.outputFileName();
        if (!datei.isEmpty())
            text += QLatin1Char('\n')
                + (QFileInfo::exists(datei) ? QString::fromLatin1(TxtDateiUnveraendert).arg(datei)
                                            : QString::fromLatin1(TxtKeinDruckDatei));
    } else {
        return;
    }
    MessageDlg(text, MsgDlgType::Error, mbOK);
}

TDruckfortschritt::TDruckfortschritt(QWidget* parent, const QString& text)
    : dialog_(std::make_unique<QProgressDialog>(text, QObject::tr("Cancel"), 0, 1000, parent))
{
    dialog_->setObjectName(QStringLiteral("Druckfortschritt"));
    dialog_->setWindowTitle(QString::fromLatin1(Produktname));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(500);
    // With these two on, reaching 1000 would reset and hide the dialog; now it stays until this
    // object goes.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

TDruckfortschritt::~TDruckfortschritt() = default;

bool TDruckfortschritt::operator()(std::size_t fertig, std::size_t gesamt)
{
    // Thousandths: 3 of 8 gives 375, and a count above the total stops at 1000. A total of 0 must
    // not be divided by. The dialog is modal, so setValue also processes events and a click on
    // Cancel gets through.
    if (gesamt > 0)
        dialog_->setValue(int(std::min<std::size_t>(fertig, gesamt) * 1000 / gesamt));
    return !dialog_->wasCanceled();
}
