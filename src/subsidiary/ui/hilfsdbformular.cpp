/*
 * Builds the modal dialog that edits one value-list entry on a private working copy and gives it
 * back only after OK. EintragAnzeigen fills the copy and the fields, each text change runs TestOk
 * to switch the OK button, and leaving a field or pressing OK writes its text into the copy.
 * EintragUebernehmen then hands the copy out, so it belongs after an accepted exec, as in
 * EintragImFormularBearbeiten. The enabled state of the cancel button doubles as the flag that
 * decides whether the dialog may be closed without OK.
 */
#include "subsidiary/ui/hilfsdbformular.h"

#include "platform/ui/dialograhmen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fokus.h"
#include "platform/ui/knoepfe.h"
#include "settings/ui/locale.h"
#include "settings/sprachdatei.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Wide enough for the whole caption: the title bar draws it in a bold font
// beside the window's icon and its buttons.
void CaptionPlatzGeben(QWidget* form)
{
    QFont fett = form->font();
    fett.setBold(true);
    // Five title-bar heights stand in for the icon, the buttons and spare room: a 200 pixel
    // caption with a 30 pixel bar needs 200 + 5 * 30 = 350. A larger minimum width already set is
    // kept.
    const int knopf = form->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, form);
    const int noetig = QFontMetrics(fett).horizontalAdvance(form->windowTitle()) + 5 * knopf;
    form->setMinimumWidth(std::max(form->minimumWidth(), noetig));
}
}

THilfsDBformular::THilfsDBformular(QWidget* owner) : QDialog(owner), arbeitseintrag_(std::make_unique<THilfsDB>())
{
    setObjectName(QStringLiteral("HilfsDBformular"));
    setWindowTitle(QStringLiteral("Eintrag Hilfsdatenbank editieren"));
    // No buttons in the title bar.
    Dialograhmen(this, Schliessen::Abbrechen);
    setModal(true);

    auto* haupt = new QVBoxLayout(this);
    NameText = new QLabel(QStringLiteral("Name / Eintrag"), this);
    NameText->setObjectName(QStringLiteral("NameText"));
    Name = new QLineEdit(this);
    Name->setObjectName(QStringLiteral("Name"));
    NameText->setBuddy(Name);
    KuerzelText = new QLabel(QStringLiteral("Kurzbezeichnung"), this);
    KuerzelText->setObjectName(QStringLiteral("KuerzelText"));
    Kuerzel = new QLineEdit(this);
    Kuerzel->setObjectName(QStringLiteral("Kuerzel"));
    KuerzelText->setBuddy(Kuerzel);
    for (QWidget* w : {static_cast<QWidget*>(NameText), static_cast<QWidget*>(Name), static_cast<QWidget*>(KuerzelText),
                       static_cast<QWidget*>(Kuerzel)})
        haupt->addWidget(w);

    ButtonOk = Knopf(this, "ButtonOk", QStringLiteral("OK"));
    ButtonOk->setDefault(true);
    ButtonOk->setEnabled(false);
    ButtonAbbrechen = Knopf(this, "ButtonAbbrechen", QStringLiteral("Abbrechen"));
    ButtonHilfe = Knopf(this, "ButtonHilfe", QStringLiteral("Hilfe"));
    haupt->addLayout(Knopfzeile({ButtonOk, ButtonAbbrechen, ButtonHilfe}));

    connect(Name, &QLineEdit::textChanged, this, &THilfsDBformular::TestOk);
    connect(Kuerzel, &QLineEdit::textChanged, this, &THilfsDBformular::TestOk);
    BeimVerlassen(Name, [this] { arbeitseintrag_->Name = AnsiString::fromQString(Name->text()); });
    BeimVerlassen(Kuerzel, [this] { arbeitseintrag_->Kuerzel = AnsiString::fromQString(Kuerzel->text()); });
    connect(ButtonOk, &QPushButton::clicked, this, &THilfsDBformular::ButtonOkClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &THilfsDBformular::reject);
    connect(ButtonHilfe, &QPushButton::clicked, this, &THilfsDBformular::ButtonHilfeClick);

    // Comes before the measuring, so that a title changed here is the one whose width counts.
    FormularLokalisieren(this);
    CaptionPlatzGeben(this);
}

THilfsDBformular::~THilfsDBformular()
{
    // Runs while the working copy and the fields still exist; they are destroyed only after this
    // body.
    FormhandlerLoesen(this);
}

void THilfsDBformular::EintragAnzeigen(const THilfsDB* eintrag, bool mitKuerzel)
{
    // Without an entry the copy stays as it is, which is empty on a freshly built form.
    if (eintrag)
        arbeitseintrag_->Zuweisen(*eintrag);
    Name->setText(arbeitseintrag_->Name.toQString());
    Kuerzel->setText(arbeitseintrag_->Kuerzel.toQString());
    Kuerzel->setVisible(mitKuerzel);
    KuerzelText->setVisible(mitKuerzel);
    // Needed although setText can trigger it: an unchanged text emits no signal, and neither does
    // showing or hiding the short name.
    TestOk();
}

void THilfsDBformular::EintragUebernehmen(THilfsDB& eintrag) const
{
    eintrag.Zuweisen(*arbeitseintrag_);
}

void THilfsDBformular::OhneAbbruch()
{
    ButtonAbbrechen->setEnabled(false);
}

void THilfsDBformular::TestOk()
{
    // isVisibleTo: the form itself may not be shown yet.
    ButtonOk->setEnabled(!Name->text().isEmpty() && (!Kuerzel->isVisibleTo(this) || !Kuerzel->text().isEmpty()));
}

void THilfsDBformular::ButtonOkClick()
{
    // The slot is public, so a direct call can arrive while the button is disabled.
    if (!ButtonOk->isEnabled())
        return;
    ButtonOk->setFocus(Qt::OtherFocusReason);
    arbeitseintrag_->Name = AnsiString::fromQString(Name->text());
    // A hidden short name is left alone: an entry with "DB" edited with mitKuerzel false keeps
    // "DB".
    if (Kuerzel->isVisibleTo(this))
        arbeitseintrag_->Kuerzel = AnsiString::fromQString(Kuerzel->text());
    accept();
}

void THilfsDBformular::ButtonHilfeClick()
{
    MessageDlg(Sprachdateitext("HilfsDBformular", "TxtHilfe", QString::fromLatin1(TxtHilfsDBformularHilfe)),
               MsgDlgType::Information, mbOK);
}

void THilfsDBformular::reject()
{
    // Escape and any close request count as Cancel only while Cancel is there.
    if (ButtonAbbrechen->isEnabled())
        QDialog::reject();
}

void THilfsDBformular::closeEvent(QCloseEvent* e)
{
    if (ButtonAbbrechen->isEnabled())
        QDialog::closeEvent(e);
    else
        e->ignore();
}

bool EintragImFormularBearbeiten(QWidget* owner, THilfsDB& eintrag, bool neu, std::uint8_t mitKuerzel)
{
    THilfsDBformular form(owner);
    // A new entry is not shown, whatever eintrag holds; cancel leaves eintrag untouched, OK
    // overwrites it.
    form.EintragAnzeigen(neu ? nullptr : &eintrag, mitKuerzel != 0);
    if (form.exec() != QDialog::Accepted)
        return false;
    form.EintragUebernehmen(eintrag);
    return true;
}
