#pragma once
// Builds the new-document template from its readable source table.

#include <QByteArray>
#include <QString>

// The template's bytes ("QX-Razu_300V" signature, no items); throws
// Exception with the reason when the table is faulty.
QByteArray VorlageErzeugen(const QString& tabelle);

// The lookup-list file shipped beside the program: the standard lists, empty.
QByteArray LeereHilfsdatenbank();
