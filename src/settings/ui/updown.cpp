/*
 * Steps a bounded number with two arrow buttons and mirrors it as text in the associated edit,
 * starting from the edit's number when that parses and lies in range, else from the stored
 * position.
 */
#include "settings/ui/updown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TUpDown::TUpDown(int min, int max, bool wrap, QWidget* parent)
    : QWidget(parent), min_(min), max_(max), position_(min), wrap_(wrap)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        // Without focus on the buttons, the keyboard stays with the edit while the arrows are
        // clicked.
        b->setFocusPolicy(Qt::NoFocus);
        l->addWidget(b);
    }
    connect(up, &QToolButton::clicked, this, &TUpDown::stepUp);
    connect(down, &QToolButton::clicked, this, &TUpDown::stepDown);
}

void TUpDown::setPosition(int p)
{
    position_ = std::clamp(p, min_, max_);
}

void TUpDown::step(int delta)
{
    // The edit may have been typed into; step from what it shows.
    if (associate_) {
        bool ok = false;
        const int shown = associate_->text().trimmed().toInt(&ok);
        if (ok && shown >= min_ && shown <= max_)
            position_ = shown;
    }
    int p = position_ + delta;
    if (p > max_)
        p = wrap_ ? min_ : max_;
    else if (p < min_)
        p = wrap_ ? max_ : min_;
    // The edit is written before the signal goes out, so a slot reading it finds the new number.
    position_ = p;
    if (associate_)
        associate_->setText(QString::number(p));
    emit positionChanged(p);
}
