/*
 * Emits geklickt for a left button released inside the label's own rectangle.
 */
#include "platform/ui/klicklabel.h"

#include <QMouseEvent>

void TKlickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit geklickt();
}
