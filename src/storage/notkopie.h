#pragma once
// The recovery copy: where a changed document goes when the program is ended
// with no user to answer the close question (a termination signal, the
// session's end, the display going away). It lies beside the document's
// file under a name of its own, never over the file or its backup; an
// untitled document, or one whose folder refuses it, goes to the first of
// the other folders that takes it. Widget-free.

#include "model/dokument.h"

#include <QString>
#include <QStringList>

// "Sammlung.swd" -> "Sammlung (recovered).swd", then " (recovered 2)" ...:
// the first name in the folder that names nothing yet.
QString NotkopieName(const QString& ordner, const QString& dokument);

struct Notkopie {
    QString datei;  // where it was written; empty: nowhere
    QString grund;  // why not, when nowhere
};
// Writes the document in the current format to the first folder that takes
// it: the document's own folder when it has a name, then ersatzordner.
Notkopie NotkopieSchreiben(Dokument& z, const QStringList& ersatzordner);
