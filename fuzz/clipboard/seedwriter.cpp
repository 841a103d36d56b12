// Seed corpus for fuzz_zwischenablage: records written by the clipboard's own
// writer, empty and filled, with and without notes and pictures.
#include "mainwindow/core/zwischenablage.h"

#include "model/kategorie.h"

#include <QDir>
#include <QFile>

#include <cstdio>

// Makes two clipboard records, one from an untouched TDaten and one with both pictures and a note,
// and stores them as record-0 and record-1 in the folder given as the first argument. Both are
// turned into bytes before the first file is opened. Without an argument it returns 2, and the
// first file that cannot be opened or written ends it with 1.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(ordner);
    TDaten leer;
    TDaten voll;
    voll.Kategorienummer = 3;
    voll.Inventarnummer = "42";
    voll.Firma = "pel";
    voll.Nummer = "3005";
    voll.Kurztext = "Dampflok BR 01";
    voll.Katalogwert = 149.5;
    voll.Bild1 = "lok.jpg";
    voll.Bild2 = "C:\\Bilder\\lok2.jpg";
    voll.NotizAnlegen()->Text = "Vom Flohmarkt\r\nOriginalkarton";
    const QByteArray saetze[] = {ZwischenablageSchreiben(leer, QString()), ZwischenablageSchreiben(voll, QString())};
    int n = 0;
    for (const QByteArray& s : saetze) {
        QFile datei(ordner + "/record-" + QString::number(n++));
        if (!datei.open(QIODevice::WriteOnly) || datei.write(s) < 0)
            return 1;
    }
    return 0;
}
