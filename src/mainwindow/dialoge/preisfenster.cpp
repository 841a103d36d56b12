/*
 * Shows one item with an input for its new price and ends with mrCancel, mrRetry or mrOk,
 * depending on the button. The three item labels, PreisC and Preis start empty and are public, to
 * be filled before the dialog runs. The typed price is neither checked nor converted here.
 */
#include "mainwindow/dialoge/preisfenster.h"

#include "platform/ui/dialograhmen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/knoepfe.h"
#include "settings/ui/locale.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPreisfenster::TPreisfenster(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Preisfenster"));
    setWindowTitle(QStringLiteral("Preis ändern"));
    setModal(true);
    Dialograhmen(this, Schliessen::Abbrechen);
    resize(319, 128);
    auto* haupt = new QVBoxLayout(this);
    // Plain text, because QLabel would otherwise guess the format and could render an item text
    // that looks like HTML as markup.
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    Kurzbeschreibung = label("Kurzbeschreibung");
    QFont fett = Kurzbeschreibung->font();
    fett.setBold(true);
    Kurzbeschreibung->setFont(fett);
    Art = label("Art");
    Hersteller = label("Hersteller");
    haupt->addWidget(Kurzbeschreibung);
    haupt->addWidget(Art);
    haupt->addWidget(Hersteller);

    auto* zeile = new QHBoxLayout;
    PreisT = label("PreisT");
    PreisT->setText(QStringLiteral("Neuer Preis:"));
    Preis = new QLineEdit(this);
    Preis->setObjectName(QStringLiteral("Preis"));
    PreisT->setBuddy(Preis);
    PreisC = label("PreisC");
    zeile->addWidget(PreisT);
    zeile->addWidget(Preis, 1);
    zeile->addWidget(PreisC);
    haupt->addLayout(zeile);

    Abbruch = Knopf(this, "Abbruch", QStringLiteral("Abbruch"));
    Naechste = Knopf(this, "Naechste", QStringLiteral("&Nächste"));
    Naechste->setDefault(true);
    OK = Knopf(this, "OK", QStringLiteral("&OK"));
    haupt->addLayout(Knopfzeile({Abbruch, Naechste, OK}));

    connect(Abbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(Naechste, &QPushButton::clicked, this, [this] { done(mrRetry); });
    connect(OK, &QPushButton::clicked, this, [this] { done(mrOk); });
    FormularLokalisieren(this);
}

// Selects the whole price at each showing, so that typing replaces it without deleting first.
void TPreisfenster::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Preis->setFocus();
    Preis->selectAll();
}

// QDialog::reject would end with QDialog::Rejected; this gives the same code as the Abbruch
// button. A close by the frame also arrives here, through QDialog's closeEvent.
void TPreisfenster::reject()
{
    done(mrCancel);
}
