// Prints how long the item list takes to show a category, to refill and to
// repaint while scrolling, for 100,000 items.

#include "mainwindow/hauptfenster.h"

#include "model/dokument.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>

namespace {

constexpr int Artikelzahl = 100000;
constexpr int Kategorienzahl = 14;

void DokumentAufbauen()
{
    for (int i = 0; i < Kategorienzahl; ++i) {
        auto k = std::make_unique<TKategorie>();
        k->Name = AnsiString(("Category " + std::to_string(i + 1)).c_str());
        k->Kategorieart = 1 << (i % 13);
        k->Feldschalter.fill(1);
        k->Spalten = {{1, 40, 2}, {3, 80, 1}, {12, 260, 0}, {7, 40, 1}, {17, 80, 1}, {18, 90, 1}, {74, 80, 1}, {20, 80, 2}};
        Kategorien.push_back(std::move(k));
    }
    TDaten* vorher = nullptr;
    for (int i = 0; i < Artikelzahl; ++i) {
        auto* a = new TDaten;
        a->Kategorienummer = i % Kategorienzahl + 1;
        a->Firma = i % 3 ? "Alba" : "Pela";
        a->Nummer = AnsiString(std::to_string(10000 + i).c_str());
        a->NummerSuffix = "A";
        a->Kurztext = "Item with a description of usual length";
        a->Bahngesell = "DB";
        a->Stueck = 1 + i % 4;
        a->Katalogwert = 10.5 + i % 100;
        a->Kaufpreis = 9.5 + i % 90;
        a->Kaufdatum = 40000 + i % 3000;
        if (vorher)
            ArtikelVerketten(vorher, a);
        else
            Artikelliste = a;
        vorher = a;
    }
    Artikelanzahl = Artikelzahl;
}

template <class F>
double Millisekunden(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ScriptedDialogs dialoge;  // no box may wait for a click here
    DokumentAufbauen();

    THauptfenster w;
    w.Gestartet = true;  // no start-up: the document is built above
    w.Dok.Anzeigeliste = Artikelliste;
    w.DokumentFreigeben();  // as New and Open do: the list takes input
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();

    const double alle = Millisekunden([&] { w.ZeigeKategorie(KategorieAlle); });
    const int zeilenAlle = w.Modell->rowCount();
    const double kategorie = Millisekunden([&] { w.ZeigeKategorie(3); });
    const int zeilenKategorie = w.Modell->rowCount();
    w.ZeigeKategorie(KategorieAlle);
    const double refill = Millisekunden([&] { w.DatenAnzeigen(); });
    const double pseudo = Millisekunden([&] { w.PseudokategorieKlick(2); });  // rolling stock
    const int zeilenPseudo = w.Modell->rowCount();
    w.MenuKategorieAlleartikelClick();
    w.ZeigeKategorie(KategorieAlle);

    // Repaints of the visible rows at ten places of the list.
    QScrollBar* leiste = w.Datenbereich->verticalScrollBar();
    double malen = 0;
    constexpr int Schritte = 10;
    for (int i = 0; i < Schritte; ++i) {
        leiste->setValue(leiste->maximum() / (Schritte - 1) * i);
        malen += Millisekunden([&] { w.Datenbereich->viewport()->grab(); });
    }

    std::printf("items: %d\n", Artikelzahl);
    std::printf("show all items (%d rows):        %8.2f ms\n", zeilenAlle, alle);
    std::printf("show one category (%d rows):      %8.2f ms\n", zeilenKategorie, kategorie);
    std::printf("refill the all-items list:          %8.2f ms\n", refill);
    std::printf("show a pseudo-category (%d rows): %8.2f ms\n", zeilenPseudo, pseudo);
    std::printf("repaint the visible rows (mean):    %8.2f ms\n", malen / Schritte);

    w.Modell->Neufuellen({});
    ArtikelFreigeben(Artikelliste);
    Artikelliste = nullptr;
    Kategorien.clear();
    return 0;
}
