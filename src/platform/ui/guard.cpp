/*
 * Wraps each event delivery in Guarded, which passes whatever a handler throws to ShowException
 * for an error box.
 */
#include "platform/ui/guard.h"
#include "platform/ui/dialogs.h"
#include "platform/exceptions.h"

#include <stdexcept>

void ShowException(const std::exception& e)
{
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        MessageDlg(ex->message(), MsgDlgType::Error, mbOK);
    else if (dynamic_cast<const std::bad_alloc*>(&e))
        MessageDlg(QStringLiteral("Out of memory"), MsgDlgType::Error, mbOK);
    else
        MessageDlg(QString::fromUtf8(e.what()), MsgDlgType::Error, mbOK);
}

bool RazuApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the handler throws, so Qt is told the event was not handled.
    bool result = false;
    Guarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}
