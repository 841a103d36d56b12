/*
 * Writes a recovery copy by trying folders in order until one save succeeds. NotkopieSchreiben
 * puts the document's own folder first, and NotkopieName finds an unused name in each. The
 * attempts share one random salt.
 */
#include "storage/notkopie.h"

#include "storage/datei.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

QString NotkopieName(const QString& ordner, const QString& dokument)
{
    const QFileInfo info(dokument);
    // Only the last suffix is split off: "a.b.swd" gives "a.b" and "swd", so the second try is
    // "a.b (recovered 2).swd".
    const QString basis = dokument.isEmpty() ? QStringLiteral("Untitled") : info.completeBaseName();
    const QString endung = dokument.isEmpty() || info.suffix().isEmpty() ? QStringLiteral("swd") : info.suffix();
    const QString vorne = QDir(ordner).filePath(basis + QStringLiteral(" (recovered"));
    for (int n = 1;; ++n) {
        const QString name = vorne + (n == 1 ? QString() : QStringLiteral(" %1").arg(n)) + QStringLiteral(").")
            + endung;
        // a dangling link names something too
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
}

Notkopie NotkopieSchreiben(Dokument& z, const QStringList& ersatzordner)
{
    QStringList ordner;
    if (!z.AktuelleDatei.isEmpty())
        ordner << QFileInfo(z.AktuelleDatei).absolutePath();
    for (const QString& o : ersatzordner)
        if (!o.isEmpty())
            ordner << o;
    QByteArray salz(Salzlaenge, Qt::Uninitialized);
    // The generator fills whole 32-bit words, so Salzlaenge must be a multiple of four.
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(salz.data()),
                                         reinterpret_cast<quint32*>(salz.data() + Salzlaenge));
    Notkopie k;
    for (const QString& o : ordner) {
        QDir().mkpath(o);
        const QString name = NotkopieName(o, z.AktuelleDatei);
        QString grund;
        if (SicherSpeichern(
                name, [&](const Datenziel& ziel) { return DateiDatenSchreiben(z, {}, AktuellesFormat, salz, ziel); },
                false, &grund)) {
            k.datei = name;
            k.grund.clear();
            return k;
        }
        // The first reason given is kept, usually from the preferred folder; with no folders,
        // datei and grund both stay empty.
        if (k.grund.isEmpty())
            k.grund = grund;
    }
    return k;
}
