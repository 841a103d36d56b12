#pragma once
// Tests reach the window's menu items and buttons by their object names, as
// the language file does.

#include <QAction>
#include <QObject>

inline QAction* Aktion(const QObject& fenster, const char* name)
{
    return fenster.findChild<QAction*>(QLatin1String(name));
}
