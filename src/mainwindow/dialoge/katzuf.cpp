/*
 * Builds a modal list dialog with one OK button, leaving the list itself empty. The rows are
 * filled in from outside through the public Liste, and Angehakt then answers for each row number
 * whether it was ticked.
 */
#include "mainwindow/dialoge/katzuf.h"

#include "platform/ui/dialograhmen.h"
#include "settings/ui/locale.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TKatZuf::TKatZuf(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("KatZuf"));
    setWindowTitle(QStringLiteral("Kategorien zufügen"));
    setModal(true);
    Dialograhmen(this, Schliessen::Abbrechen);
    resize(281, 233);
    auto* haupt = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Bitte wählen Sie die hinzuzufügenden Kategorien aus:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    haupt->addWidget(Label1);
    haupt->addWidget(Liste, 1);
    haupt->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    // No Cancel button: the title bar's close box cancels.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    FormularLokalisieren(this);
}

// QListWidget::item gives null for a row outside the list, so such a number counts as not ticked.
// A partially checked row is not ticked either, as only Qt::Checked passes.
bool TKatZuf::Angehakt(int zeile) const
{
    const QListWidgetItem* z = Liste->item(zeile);
    return z && z->checkState() == Qt::Checked;
}
