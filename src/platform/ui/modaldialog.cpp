#include "platform/ui/modaldialog.h"

#include "platform/ui/dialogs.h"

#include <QDialog>

namespace {
Dialogausfuehrung& seam()
{
    static Dialogausfuehrung f;
    return f;
}
}  // namespace

int DialogAusfuehren(QDialog& dialog)
{
    if (Unbeaufsichtigt())
        return 0;  // no user to fill it in: as if cancelled
    const OffeneBox offen;
    if (seam())
        return seam()(dialog);
    return dialog.exec();
}

void SetzeDialogausfuehrung(Dialogausfuehrung f)
{
    seam() = std::move(f);
}
