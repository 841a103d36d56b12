// Opens the entry window for one item of a 100,000-item document read from a
// saved file, with full lookup lists, and presses OK: the time from the click
// to the filled window, and of OK until the values are back in the item,
// beside the floor of showing and closing a dialog with one edit.
//
// bench_eingabefenster [items] [--bild file.png]: with --bild it saves a
// picture of the window for a locomotive category instead (run it under a
// real display, e.g. xvfb-run, with QT_QPA_PLATFORM=xcb).
#include "itemwindows/eingabefenster.h"
#include "support/benchdokument.h"
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "storage/datei.h"
#include "storage/leeredienste.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"
#include "settings/programm.h"

#include <QApplication>
#include <QTabWidget>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
using bench::Clock;
using bench::Zahlen;

constexpr int Kategorienzahl = 14;

void Fuellen(TDaten& d, int i)
{
    d.Kategorienummer = 1 + i % Kategorienzahl;
    d.Inventarnummer = AnsiString(std::to_string(i));
    d.Firma = AnsiString("h" + std::to_string(i % 400 + 10));
    d.Nummer = AnsiString(std::to_string(30000 + i % 9000));
    d.Kurztext = AnsiString("Dampflok BR " + std::to_string(i % 100));
    d.Haendler = AnsiString("Haendler " + std::to_string(i % 400));
    d.Bahngesell = "DB";
    d.Epoche = "III";
    d.Farbgebung = "schwarz/rot";
    d.Katalogwert = 199.95 + i % 50;
    d.Kaufpreis = 149.5;
    d.Kaufdatum = 40000 + i % 3000;
    d.Laenge = 245.5;
    d.Stueck = 1 + i % 3;
}

// Every list full: 400 manufacturers and dealers, 300 entries in each value list.
void ListenFuellen(TAddressLists& adressen, THilfsDBLists& listen)
{
    StandardAdresslisten(adressen);
    for (int l = 0; l < 2; ++l)
        for (int i = 0; i < 400; ++i) {
            TAddress& a = adressen.Liste(l).NeueAdresse();
            a.Kuerzel = AnsiString("h" + std::to_string(i + 10));
            a.Anzeigename = AnsiString((l ? "Haendler " : "Hersteller ") + std::to_string(i));
            a.Ort = "Musterstadt";
        }
    StandardWertelisten(listen);
    for (int l = 0; l < listen.Anzahl(); ++l) {
        for (int i = 0; i < 300; ++i) {
            THilfsDB& e = listen.Liste(l).NeuerEintrag();
            e.Name = AnsiString(std::string(listen.Liste(l).Listenname.view()) + " " + std::to_string(i));
            e.Kuerzel = AnsiString(std::to_string(i));
        }
        listen.Liste(l).Sortieren();
    }
    listen.Liste(liBahnenEuropa).NeuerEintrag() = THilfsDB("Deutsche Bundesbahn", "DB");
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    int anzahl = 100000;
    QString bild;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--bild") && i + 1 < argc)
            bild = QString::fromLocal8Bit(argv[++i]);
        else
            anzahl = std::max(1, std::atoi(argv[i]));
    }
    const int runden = 21;
    // The language file beside the program, so translating counts too.
    Programmverzeichnis = QCoreApplication::applicationDirPath() + QStringLiteral("/../../bin/");
    ScriptedDialogs dialoge;
    bench::Dienste d;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bench.swd"));

    // Write the document, then work on what the reader gives back.
    Dokument z;
    {
        bench::KategorienAnlegen(z, Kategorienzahl, "Kategorie");
        for (int i = 1; i <= Kategorienzahl; ++i)
            z.Kategorien[std::size_t(i - 1)]->Kategorieart = 1 << ((i - 1) % 13);
        z.Kategorien[0]->Name = "Dampflokomotiven";
        z.Kategorien[0]->Feldschalter[fsZusatz1] = 1;
        z.Kategorien[0]->Zusatznamen[0] = "Vorbildfoto";
        StandardSpalten(z.Spaltenliste);
        bench::ArtikelErzeugen(z, anzahl, Fuellen);
        if (!bench::SpeichernUndLesen(z, d, name, 250))
            return 1;
    }
    z.Dateiwaehrung = "EUR";
    TAddressLists adressen;
    THilfsDBLists listen;
    ListenFuellen(adressen, listen);

    // The item in the middle of the list, of the first category (locomotives).
    ArtikelHandle artikel = z.Artikelliste;
    for (int i = 0; artikel && i < anzahl / 2; ++i)
        artikel = artikel->Nachfolger();
    while (artikel && artikel->Kategorienummer != 1)
        artikel = artikel->Nachfolger();
    if (!artikel)
        artikel = z.Artikelliste;

    if (!bild.isEmpty()) {
        TFensterEingabeFenster f(z, nullptr, adressen, listen);
        f.ModusSetzen(Eingabemodus::Aendern, artikel->Kategorienummer);
        f.ArtikelLaden(*artikel);
        f.show();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        // One picture per page: name.png, name-2.png, name-3.png.
        bool ok = true;
        for (int seite = 0; seite < f.PageControl1->count(); ++seite) {
            f.PageControl1->setCurrentIndex(seite);
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
            QString datei = bild;
            if (seite > 0)
                datei.insert(datei.lastIndexOf(QLatin1Char('.')), QStringLiteral("-%1").arg(seite + 1));
            const bool gespeichert = f.grab().save(datei);
            std::printf("%s %s\n", gespeichert ? "saved" : "could not save", qPrintable(datei));
            ok = ok && gespeichert;
        }
        return ok ? 0 : 1;
    }

    Zahlen boden, oeffnen, ok;
    for (int r = 0; r < runden; ++r) {
        // Floor: any dialog at all, shown and closed.
        auto t = Clock::now();
        {
            QDialog leer;
            auto* l = new QVBoxLayout(&leer);
            l->addWidget(new QLineEdit(&leer));
            leer.show();
            QApplication::processEvents();
            leer.accept();
        }
        boden.messen(t);

        t = Clock::now();
        auto* f = new TFensterEingabeFenster(z, nullptr, adressen, listen);
        f->ModusSetzen(Eingabemodus::Aendern, artikel->Kategorienummer);
        f->ArtikelLaden(*artikel);
        f->show();
        QApplication::processEvents();
        oeffnen.messen(t);

        t = Clock::now();
        f->EingabeOkClick();
        if (f->Bestaetigt)
            artikel->Zuweisen(*f->HoleArtikel());
        f->ArtikelFreigeben();
        delete f;
        QApplication::processEvents();
        ok.messen(t);
    }
    std::printf("Entry window, %d items read from a saved file, %d runs:\n", anzahl, runden);
    boden.drucken("floor: a dialog with one edit", 0);
    oeffnen.drucken("open for an item (click to filled window)", boden.median());
    ok.drucken("OK: values back into the item", boden.median());
    return 0;
}
