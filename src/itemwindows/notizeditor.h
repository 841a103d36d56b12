#pragma once
// Editor of an item's notes for the entry window: shows the notes text, and
// after OK the caller takes the edited text. The item is not changed here.

#include "model/daten.h"
#include "platform/ansistring.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TNotizeditor : public QDialog {
    Q_OBJECT
public:
    explicit TNotizeditor(QWidget* owner = nullptr);

    void NotizAnzeigen(const TDaten& artikel);
    AnsiString Notiz() const;

    QPlainTextEdit* AnsichtText;
    QPushButton *NotizOk, *NotizAbbruch;
};
