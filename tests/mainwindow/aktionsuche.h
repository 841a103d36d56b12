#pragma once
// Tests reach the window's commands by the names of their places, as the
// language file does: a menu item's name is its action's, a toolbar button
// and a popup entry lead to the action they show.

#include "mainwindow/aktionen.h"

#include <QAction>
#include <QObject>
#include <QToolButton>

// The toolbar button of that name.
inline QToolButton* Knopf(const QObject& fenster, const char* name)
{
    return fenster.findChild<QToolButton*>(QLatin1String(name));
}

// The command a menu item, a toolbar button or a popup entry of that name runs.
inline QAction* Aktion(const QObject& fenster, const char* name)
{
    if (QAction* a = fenster.findChild<QAction*>(QLatin1String(name)))
        return a;
    if (QToolButton* b = Knopf(fenster, name))
        return b->defaultAction();
    for (const TKontextmenue* m : fenster.findChildren<TKontextmenue*>())
        for (const TKontextmenue::Eintrag& e : m->Eintraege())
            if (e.name == QLatin1String(name))
                return e.aktion;
    return nullptr;
}
