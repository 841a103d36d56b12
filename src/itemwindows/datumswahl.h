#pragma once
// The date picker behind the entry window's two date buttons: a month
// calendar on which no date after today can be chosen.

#include "platform/datetime.h"

#include <QDialog>

class QCalendarWidget;
class QPushButton;

class TDateform : public QDialog {
    Q_OBJECT
public:
    explicit TDateform(QWidget* owner = nullptr);

    // The calendar starts at the date of a field's text, or at today when the
    // text is no date or lies after today.
    void DatumSetzen(const QString& feldtext);
    TDateTime Datum() const;

    QCalendarWidget* MonthCalendar1;
    QPushButton *ButtonOK, *ButtonCancel;
};

// The date the calendar starts at for a field's text (widget-free).
QDate Startdatum(const QString& feldtext, const QDate& heute);
