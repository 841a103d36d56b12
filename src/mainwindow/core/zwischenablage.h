#pragma once
// The private clipboard record and what Paste decides, without widgets: the
// item record (clipboard variant) followed by its notes record. Any program
// may offer data under the format, so the reader checks everything and
// takes a record only when it is complete.

#include "model/daten.h"
#include "platform/ansistring.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

// MIME type of the private clipboard format.
inline const QString Zwischenablageformat = QStringLiteral("application/x-qx-trenvora");

// The item and its notes as clipboard bytes. The texts travel plain (key 0),
// so a document with any password reads them right. A bare picture name
// travels with the document's picture folder.
QByteArray ZwischenablageSchreiben(const TDaten& artikel, const QString& bilderverzeichnis);
// A new item with notes, or nullptr when the bytes are no complete record
// (cut short, damaged lengths, bytes left over).
std::unique_ptr<TDaten> ZwischenablageLesen(const QByteArray& daten);

// The category of a pasted item.
enum class Einfuegekategorie {
    Eigene,    // keeps its number
    Gezeigte,  // the shown category
    Erste,     // category 1
    Fragen,    // ask: Yes the shown one, No its own
};
// angezeigt: the shown category, or 0 when all items or a pseudo-category
// are shown; anzahl: the document's categories. A number outside 1..anzahl
// is never kept.
Einfuegekategorie EinfuegekategorieWaehlen(std::int32_t artikelkategorie, std::int32_t angezeigt, std::size_t anzahl);

// Copying an item's picture into the picture folder.
struct Bildkopie {
    QString Bilderverzeichnis;     // with a trailing separator
    bool Immer = false;            // copy without asking
    bool Nachfragen = false;       // ask first
    std::function<bool()> Fragen;  // Yes?
    std::function<bool(const QString& quelle, const QString& ziel)> Kopieren;
    // Whether a file loads as a picture; empty: every file counts as one.
    std::function<bool(const QString& datei)> IstBild;
};
// The path the item keeps for one picture. nurFremderOrdner: only a folder
// other than the picture folder is copied (Paste); otherwise any path with a
// folder part (New, Change). A different file of the same name in the picture
// folder is never replaced: the copy gets a free name, which is returned.
AnsiString BildUebernehmen(const AnsiString& pfad, const Bildkopie& k, bool nurFremderOrdner);
// Both pictures of an item, as BildUebernehmen takes each: a file is copied
// (or offered for copying) only when it loads as a picture. Returns the
// picture names skipped for that; the item keeps them as they were.
QStringList BilderUebernehmen(TDaten& a, const Bildkopie& k, bool nurFremderOrdner);
// The pictures of a pasted item (the clipboard is outside input), as
// BilderUebernehmen with nurFremderOrdner; a name without a file-name part
// is cleared.
QStringList EinfuegebilderUebernehmen(TDaten& a, const Bildkopie& k);
// A name in ordner for the file quelle: the bare name itself when it is free
// or already holds the same bytes, else name_2, name_3 ...
QString FreierBildname(const QString& ordner, const QString& name, const QString& quelle);
