#pragma once
// Up-down buttons bound to an edit that shows the position as text: a
// stand-in for the platform's up-down control. Stepping past one end goes on
// at the other when wrap is set, else it stops.

#include <QWidget>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    TUpDown(int min, int max, bool wrap, QWidget* parent = nullptr);

    void setAssociate(QLineEdit* edit) { associate_ = edit; }
    int Position() const { return position_; }
    // Sets the position (kept in range) without touching the edit.
    void setPosition(int p);
    int Min() const { return min_; }
    int Max() const { return max_; }

public slots:
    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

signals:
    void positionChanged(int position);

private:
    void step(int delta);
    int min_, max_, position_;
    bool wrap_;
    QLineEdit* associate_ = nullptr;
};
