#pragma once
// Choosing which categories of the template are added to the document.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class TKatZuf : public QDialog {
    Q_OBJECT
public:
    explicit TKatZuf(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* Liste = nullptr;  // one checkable row per category
    QPushButton* BitBtn1 = nullptr;

    bool Angehakt(int zeile) const;
};
