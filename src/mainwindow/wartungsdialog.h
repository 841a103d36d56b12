#pragma once
// The dialog that chooses which items count as due for maintenance.

#include "platform/datetime.h"

#include <QDialog>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TWartungForm : public QDialog {
    Q_OBJECT
public:
    // heute: today, asked once by the command.
    explicit TWartungForm(TDateTime heute, QWidget* owner = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr;
    QLineEdit* AnzahlTage = nullptr;
    QCalendarWidget* GrenzDatum = nullptr;
    QCheckBox* NurFahrzeuge = nullptr;
    QPushButton *BitBtn2 = nullptr, *BitBtn1 = nullptr;

public slots:
    void AnzahlTageChange();
    void GrenzDatumChange(const QDate& datum);

private:
    void DatumZeigen(std::int64_t tage);
    TDateTime heute_;
};

struct Wartungswahl {
    QString tage;  // the text of the day count, as the settings keep it
    bool nurFahrzeuge;
};
// The dialog part of the maintenance command; nothing on Cancel.
std::optional<Wartungswahl> WartungsdialogAusfuehren(QWidget* owner, const QString& intervall, bool nurFahrzeuge,
                                                     TDateTime heute);
