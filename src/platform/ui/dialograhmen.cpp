#include "platform/ui/dialograhmen.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>

namespace {
// Fixes the size when the dialog is shown (its texts translated by then) and
// lets it grow when its contents need more while it is open.
class Festgroesse : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show && e->type() != QEvent::LayoutRequest)
            return false;
        auto* d = static_cast<QDialog*>(o);
        if (e->type() == QEvent::Show && !d->testAttribute(Qt::WA_Resized))
            d->adjustSize();
        if (e->type() == QEvent::Show || d->isVisible()) {
            const QSize groesse = d->size().expandedTo(d->minimumSizeHint());
            if (d->minimumSize() != groesse || d->maximumSize() != groesse)
                d->setFixedSize(groesse);
        }
        return false;
    }
};
}  // namespace

void Dialograhmen(QDialog* dialog, Schliessen schliessen, bool fest)
{
    const Qt::WindowFlags alt = dialog->windowFlags();
    Qt::WindowFlags f = (dialog->windowType() == Qt::Tool ? Qt::Tool : Qt::Dialog) | Qt::CustomizeWindowHint
        | Qt::WindowTitleHint | (alt & Qt::WindowStaysOnTopHint);
    if (schliessen == Schliessen::Abbrechen)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog->setWindowFlags(f);
    if (fest)
        dialog->installEventFilter(new Festgroesse(dialog));
}
