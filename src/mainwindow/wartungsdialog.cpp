/*
 * Builds and runs the modal dialog in which the user says how long an item may go without
 * maintenance, either as a day count or as a calendar date. The edit AnzahlTage is the master: its
 * text goes through Wartungstage to DatumZeigen, which moves the calendar and writes the date into
 * Label6. A click in the calendar takes the way back, writing the day count into the edit. On OK
 * the edit's text is handed out unparsed; the maintenance command keeps it in the settings and
 * converts it with Wartungstage itself.
 */
#include "mainwindow/wartungsdialog.h"

#include "platform/ui/dialograhmen.h"
#include "mainwindow/core/wartung.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/knoepfe.h"
#include "platform/ui/modaldialog.h"
#include "settings/ui/locale.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* Beschriftung(QWidget* eltern, const char* name, const QString& text)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}
}  // namespace

TWartungForm::TWartungForm(TDateTime heute, QWidget* owner) : QDialog(owner), heute_(heute)
{
    setObjectName(QStringLiteral("WartungForm"));
    setWindowTitle(QStringLiteral("Zu wartende Artikel anzeigen"));
    setModal(true);
    Dialograhmen(this, Schliessen::Abbrechen);

    auto* haupt = new QVBoxLayout(this);
    Label1 = Beschriftung(
        this, "Label1",
        QStringLiteral("Bitte wählen Sie aus, welche Artikel als \"zu wartend\" angezeigt werden sollen:"));
    Label1->setWordWrap(true);
    haupt->addWidget(Label1);
    auto* zeile = new QHBoxLayout;
    Label2 = Beschriftung(this, "Label2", QStringLiteral("Alle Artikel, die in den letzten"));
    AnzahlTage = new QLineEdit(QStringLiteral("180"), this);
    AnzahlTage->setObjectName(QStringLiteral("AnzahlTage"));
    AnzahlTage->setMaximumWidth(80);
    Label3 = Beschriftung(this, "Label3", QStringLiteral("Tagen nicht gewartet wurden"));
    zeile->addWidget(Label2);
    zeile->addWidget(AnzahlTage);
    zeile->addWidget(Label3);
    zeile->addStretch();
    haupt->addLayout(zeile);
    auto* zeile2 = new QHBoxLayout;
    Label4 = Beschriftung(this, "Label4", QStringLiteral("dieses entspricht den Artikeln, die nicht oder vor dem"));
    Label6 = Beschriftung(this, "Label6", QString());
    zeile2->addWidget(Label4);
    zeile2->addWidget(Label6);
    zeile2->addStretch();
    haupt->addLayout(zeile2);
    GrenzDatum = new QCalendarWidget(this);
    GrenzDatum->setObjectName(QStringLiteral("GrenzDatum"));
    GrenzDatum->setMinimumDate(Wartungsmindestdatum());
    // No date after today can be clicked, so GrenzDatumChange does not arrive at a day count below
    // zero.
    GrenzDatum->setMaximumDate(DaysToDate(heute_));
    haupt->addWidget(GrenzDatum);
    Label5 = Beschriftung(this, "Label5", QStringLiteral("gewartet wurden."));
    haupt->addWidget(Label5);
    NurFahrzeuge = new QCheckBox(QStringLiteral("In \"Alle Artikel\" nur Fahrzeuge (Loks und Wagen) anzeigen"), this);
    NurFahrzeuge->setObjectName(QStringLiteral("NurFahrzeuge"));
    haupt->addWidget(NurFahrzeuge);
    BitBtn2 = Knopf(this, "BitBtn2", QStringLiteral("OK"));
    BitBtn2->setDefault(true);
    BitBtn1 = Knopf(this, "BitBtn1", QStringLiteral("Abbrechen"));
    haupt->addLayout(Knopfzeile({BitBtn2, BitBtn1}));

    // textChanged also fires when the program sets the text, which the handlers rely on;
    // textEdited would react to the user's typing alone.
    connect(AnzahlTage, &QLineEdit::textChanged, this, &TWartungForm::AnzahlTageChange);
    // Only a click: moving the calendar from the edit must not write the edit.
    connect(GrenzDatum, &QCalendarWidget::clicked, this, &TWartungForm::GrenzDatumChange);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrCancel); });

    FormularLokalisieren(this);
    // The edit got its starting 180 before the signal was connected, so the calendar and Label6
    // are filled by hand here.
    AnzahlTageChange();
}

void TWartungForm::DatumZeigen(std::int64_t tage)
{
    // Dates are counted in days, so with 180 the limit lies 180 days before heute_.
    const TDateTime grenze = heute_ - double(tage);
    GrenzDatum->setSelectedDate(DaysToDate(grenze));
    Label6->setText(FormatDateTime(Datumseinstellung().kurzesDatumsformat.toStdString(), grenze));
}

void TWartungForm::AnzahlTageChange()
{
    DatumZeigen(Wartungstage(AnzahlTage->text(), heute_));
}

void TWartungForm::GrenzDatumChange(const QDate& datum)
{
    // The reverse of DatumZeigen: a click ten days before today gives 10, and the cast drops a
    // fraction of a day.
    const auto tage = std::int64_t(heute_ - DateToDays(datum));
    AnzahlTage->setText(Wartungstagetext(tage));
    // setText emits nothing when the text stays the same, so the display is refreshed explicitly,
    // from what the edit now holds.
    DatumZeigen(Wartungstage(AnzahlTage->text(), heute_));
}

std::optional<Wartungswahl> WartungsdialogAusfuehren(QWidget* owner, const QString& intervall, bool nurFahrzeuge,
                                                     TDateTime heute)
{
    TWartungForm dlg(heute, owner);
    dlg.AnzahlTage->setText(intervall);
    dlg.NurFahrzeuge->setChecked(nurFahrzeuge);
    dlg.AnzahlTageChange();
    const int ergebnis = DialogAusfuehren(dlg);
    // Closing the dialog in another way than OK counts as a cancel, and the caller's settings stay
    // untouched.
    if (ergebnis != mrOk)
        return std::nullopt;
    return Wartungswahl{dlg.AnzahlTage->text(), dlg.NurFahrzeuge->isChecked()};
}
