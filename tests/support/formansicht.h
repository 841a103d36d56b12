#pragma once
// What a user sees of a form: its texts in English, where Tab takes the
// focus and where a control sits in its window.

#include "settings/programm.h"
#include "support/testutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The shipped language file in the program folder while it lives: forms
// made meanwhile show their English texts.
struct EnglischeSprachdatei {
    QTemporaryDir ordner;
    QString vorher = Programmverzeichnis;
    EnglischeSprachdatei()
    {
        QFile::copy(SourceDir() + QStringLiteral("/resources/english.lng"),
                    ordner.filePath(QStringLiteral("english.lng")));
        Programmverzeichnis = ordner.path() + QLatin1Char('/');
    }
    ~EnglischeSprachdatei() { Programmverzeichnis = vorher; }
};

// Presses Tab from the widget that has the focus until the focus comes back
// to it (at most `hoechstens` presses): the names of the widgets it visits,
// in order, the first included; a run of presses inside one widget (a grid
// walks its cells) counts once. Needs an active window.
inline QStringList TabFolge(int hoechstens = 300)
{
    QWidget* start = QApplication::focusWidget();
    QStringList folge;
    if (!start)
        return folge;
    folge << start->objectName();
    QWidget* w = start;
    for (int i = 0; i < hoechstens; ++i) {
        QTest::keyClick(w, Qt::Key_Tab);
        QWidget* neu = QApplication::focusWidget();
        if (!neu || (neu == start && w != start))
            break;
        if (neu != w)
            folge << neu->objectName();
        w = neu;
    }
    return folge;
}

// The control's rectangle in its window's coordinates.
inline QRect Lage(const QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// The caption a user reads on the control: a button's or label's text, a
// group's title; empty for other controls.
inline QString Beschriftung(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return {};
}
