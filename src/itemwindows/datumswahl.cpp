/*
 * Lets the user pick a date from a modal calendar and hands it back as a TDateTime. The caller
 * sets the start with DatumSetzen, runs the dialog and then reads Datum. Datum returns the current
 * selection even after a cancel, so the dialog's result must be checked first.
 */
#include "itemwindows/datumswahl.h"

#include "platform/ui/dialograhmen.h"
#include "itemwindows/core/eingabewerte.h"
#include "platform/ui/knoepfe.h"
#include "settings/ui/locale.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QVBoxLayout>

// A missing date becomes an invalid QDate, so unreadable, impossible and future dates all end in
// the same fallback to heute.
QDate Startdatum(const QString& feldtext, const QDate& heute)
{
    const TDateTime d = DatumLesen(feldtext);
    const QDate datum = IstFehlendesDatum(d) ? QDate() : DaysToDate(d);
    return datum.isValid() && datum <= heute ? datum : heute;
}

TDateform::TDateform(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Dateform"));
    setWindowTitle(QStringLiteral("Datum wählen"));
    setWindowFlags(Qt::Tool);
    Dialograhmen(this, Schliessen::Abbrechen);
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setMaximumDate(QDate::currentDate());
    haupt->addWidget(MonthCalendar1);
    ButtonOK = Knopf(this, "ButtonOK", QStringLiteral("Ok"));
    ButtonOK->setDefault(true);
    ButtonCancel = Knopf(this, "ButtonCancel", QStringLiteral("Abbrechen"));
    haupt->addLayout(Knopfzeile({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(MonthCalendar1, &QCalendarWidget::activated, this, &QDialog::accept);
    FormularLokalisieren(this);
}

void TDateform::DatumSetzen(const QString& feldtext)
{
    const QDate heute = QDate::currentDate();
    // The limit is renewed before the selection because the dialog may have been built on an
    // earlier day, whose maximum would keep today from being selected.
    MonthCalendar1->setMaximumDate(heute);
    MonthCalendar1->setSelectedDate(Startdatum(feldtext, heute));
}

TDateTime TDateform::Datum() const
{
    return DateToDays(MonthCalendar1->selectedDate());
}
