#pragma once
// Small text helpers shared by the entry window's source files.
#include "platform/ansistring.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace eingabeintern {
inline QString qs(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
inline QString qs(const AnsiString& a)
{
    return a.toQString();
}
inline AnsiString an(const QString& s)
{
    return AnsiString::fromQString(s);
}

inline QString textVon(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    return {};
}

// Sets a control's text so that its change handler runs, as typing would.
inline void textSetzen(QWidget* w, const QString& t)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(t);
}

// Sorted as the lists sort: ASCII letters without regard to case, bytes unsigned.
inline void listeSortieren(QStringList& l)
{
    std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
        return compareTextAsciiNoCase(an(a).view(), an(b).view()) < 0;
    });
}
}  // namespace eingabeintern
