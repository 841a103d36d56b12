#pragma once
// The buttons at a form's foot, built alike by every form.

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

// A push button named as the language file knows it.
QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text);
// The dialog's buttons in one row at its foot, right-aligned, in this order.
QHBoxLayout* Knopfzeile(std::initializer_list<QPushButton*> knoepfe);
