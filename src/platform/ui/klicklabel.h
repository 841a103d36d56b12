#pragma once
// A label that reports a click, for texts that switch a view.

#include <QLabel>

class TKlickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void geklickt();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};
