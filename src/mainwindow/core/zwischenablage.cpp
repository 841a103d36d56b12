/*
 * Packs an item with its note into bytes for the clipboard and unpacks it again, then settles
 * which category and which picture files a pasted item gets. Reading mirrors writing: item first,
 * then note. For pictures, each path runs through Kopierquelle, which decides whether there is
 * anything to copy, then through the settings or a question, then through FreierBildname for the
 * target name. Whenever a step declines or fails, the item keeps its old path.
 */
#include "mainwindow/core/zwischenablage.h"

#include "model/dokument.h"
#include "model/kategorie.h"
#include "model/records.h"
#include "platform/binstream.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
bool GleicherInhalt(const QString& a, const QString& b)
{
    QFile x(a), y(b);
    if (x.size() != y.size() || !x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly))
        return false;
    while (!x.atEnd()) {
        const QByteArray p = x.read(64 * 1024), q = y.read(64 * 1024);
        if (p != q)
            return false;
        // An empty read before the end means reading failed; without this exit the loop would not
        // end.
        if (p.isEmpty())
            break;
    }
    return y.atEnd();
}

QString Ordnerteil(const QString& pfad)
{
    const qsizetype i = pfad.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : pfad.left(i + 1);
}
}  // namespace

QByteArray ZwischenablageSchreiben(const TDaten& artikel, const QString& bilderverzeichnis)
{
    QByteArray b;
    BinWriter w(b);
    Schreiben(artikel, w, -int(AktuellesFormat), bilderverzeichnis);
    // The note is written even when the item has none, because ZwischenablageLesen expects one
    // behind every item.
    TText leer;
    Schreiben(artikel.Notiz() ? *artikel.Notiz() : leer, w);
    return b;
}

std::unique_ptr<TDaten> ZwischenablageLesen(const QByteArray& daten)
{
    auto a = std::make_unique<TDaten>();
    TText* notiz = a->NotizAnlegen();
    notiz->Artikel = a.get();
    BinReader r(daten);
    try {
        // Bytes left over after the note also reject the data, so a result always stands for the
        // whole buffer.
        if (!Lesen(*a, r, AktuellesFormat) || !Lesen(*notiz, r) || !r.atEnd())
            return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return a;
}

// With 4 categories and 2 shown, an item of category 3 leads to Fragen and one of category 9 to
// Gezeigte; with 0 shown they give Eigene and Erste.
Einfuegekategorie EinfuegekategorieWaehlen(std::int32_t artikelkategorie, std::int32_t angezeigt, std::size_t anzahl)
{
    const bool gueltig = artikelkategorie >= 1 && std::size_t(artikelkategorie) <= anzahl;
    if (angezeigt >= 1) {
        if (artikelkategorie == angezeigt)
            return Einfuegekategorie::Eigene;
        return gueltig ? Einfuegekategorie::Fragen : Einfuegekategorie::Gezeigte;
    }
    return gueltig ? Einfuegekategorie::Eigene : Einfuegekategorie::Erste;
}

// Tries n = 1, 2, 3 and so on until a name is free or its file already equals the source, so
// pasting the same picture twice makes no second copy. ordner is joined without a separator and
// must end with one.
QString FreierBildname(const QString& ordner, const QString& name, const QString& quelle)
{
    for (int n = 1;; ++n) {
        const QString kandidat = NterDateiname(name, n);
        const QString ziel = ordner + kandidat;
        if (!QFileInfo::exists(ziel) || GleicherInhalt(ziel, quelle))
            return kandidat;
    }
}

namespace {
// The file a picture name would be copied from, or empty when it is left
// alone whatever the settings say (a bare name, a path in the picture folder
// for Paste, no file-name part).
QString Kopierquelle(const AnsiString& pfad, const Bildkopie& k, bool nurFremderOrdner)
{
    const QString quelle = NativePath(pfad.toQString());
    const QString ordner = Ordnerteil(quelle);
    // A colon without a slash, as in "C:a.jpg", still names a drive and counts as a foreign path.
    if (ordner.isEmpty() && !quelle.contains(QLatin1Char(':')))
        return {};  // a bare name: already in the picture folder
    // cleanPath drops the trailing slash that Ordnerteil keeps, so both spellings of the folder
    // compare equal.
    if (nurFremderOrdner
        && SamePathText(QDir::cleanPath(ordner.trimmed()), QDir::cleanPath(NativePath(k.Bilderverzeichnis).trimmed())))
        return {};
    if (BareFileName(quelle).trimmed().isEmpty())
        return {};
    return quelle;
}
}  // namespace

AnsiString BildUebernehmen(const AnsiString& pfad, const Bildkopie& k, bool nurFremderOrdner)
{
    const QString quelle = Kopierquelle(pfad, k, nurFremderOrdner);
    if (quelle.isEmpty())
        return pfad;
    if (!(k.Immer || (k.Nachfragen && k.Fragen && k.Fragen())))
        return pfad;
    const QString ziel = FreierBildname(k.Bilderverzeichnis, BareFileName(quelle), quelle);
    // An existing target can only be the equal file FreierBildname found, so copying is left out
    // and just the name is taken over.
    if (!QFileInfo::exists(k.Bilderverzeichnis + ziel)
        && !(k.Kopieren && k.Kopieren(quelle, k.Bilderverzeichnis + ziel)))
        return pfad;
    return AnsiString::fromQString(ziel);
}

QStringList BilderUebernehmen(TDaten& a, const Bildkopie& k, bool nurFremderOrdner)
{
    QStringList uebersprungen;
    for (AnsiString* bild : {&a.Bild1, &a.Bild2}) {
        if (bild->empty())
            continue;
        // A rejected picture keeps its path and is reported to the caller; without an IstBild
        // function nothing is rejected.
        const QString quelle = Kopierquelle(*bild, k, nurFremderOrdner);
        // Checked before the question: nothing is offered that is no picture.
        if (!quelle.isEmpty() && (k.Immer || k.Nachfragen) && k.IstBild && !k.IstBild(quelle))
            uebersprungen << bild->toQString();
        else
            *bild = BildUebernehmen(*bild, k, nurFremderOrdner);
    }
    return uebersprungen;
}

QStringList EinfuegebilderUebernehmen(TDaten& a, const Bildkopie& k)
{
    const QStringList uebersprungen = BilderUebernehmen(a, k, true);
    // Kopierquelle leaves paths without a file name alone, so they are still here and are emptied
    // now, without being reported as skipped.
    for (AnsiString* bild : {&a.Bild1, &a.Bild2})
        if (!bild->empty() && BareFileName(bild->toQString()).trimmed().isEmpty())
            *bild = AnsiString();
    return uebersprungen;
}
