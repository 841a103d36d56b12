#pragma once
// The quick price dialog: one item's new price; Next (the default button)
// closes with Retry, so the command goes on with the next item.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TPreisfenster : public QDialog {
    Q_OBJECT
public:
    explicit TPreisfenster(QWidget* owner = nullptr);

    QLabel* Kurzbeschreibung = nullptr;
    QLabel* Art = nullptr;
    QLabel* Hersteller = nullptr;
    QLabel* PreisT = nullptr;
    QLineEdit* Preis = nullptr;
    QLabel* PreisC = nullptr;
    QPushButton* Abbruch = nullptr;
    QPushButton* Naechste = nullptr;
    QPushButton* OK = nullptr;

protected:
    void showEvent(QShowEvent* e) override;  // FormShow
    void reject() override;                  // Esc answers as Cancel
};
