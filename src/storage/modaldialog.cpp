/*
 * Runs a dialog through the installed replacement function, or through its own exec() when none is
 * set.
 */
#include "storage/modaldialog.h"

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
    if (seam())
        return seam()(dialog);
    return dialog.exec();
}

void SetzeDialogausfuehrung(Dialogausfuehrung f) { seam() = std::move(f); }
