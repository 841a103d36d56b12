// The item commands and the private clipboard through the real main window:
// the entry window and the price dialog are answered through their widgets.

#include "aktionsuche.h"
#include "itemwindows/ansicht.h"
#include "itemwindows/bildsuche.h"
#include "pictures/ui/bildfenster.h"
#include "itemwindows/eingabefenster.h"
#include "mainwindow/core/artikelbefehle.h"
#include "mainwindow/dialoge/preisfenster.h"
#include "mainwindow/hauptfenster.h"
#include "hauptfensterfixture.h"
#include "mainwindow/core/zwischenablage.h"

#include "model/dokument.h"
#include "model/kategorie.h"
#include "model/records.h"
#include "model/texte.h"
#include "platform/ui/dialogs.h"
#include "platform/binstream.h"
#include "platform/inifile.h"
#include "platform/ui/fensterrahmen.h"
#include "settings/einstellungswerte.h"
#include "platform/ui/modaldialog.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <deque>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& n)
{
    QFile f(n);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using Schritt = std::function<void(QDialog&)>;

class Artikelbefehle : public ::testing::Test {
protected:
    // The fixture's four items, in the order read from a file.
    void VierArtikel()
    {
        Neu(1, "10", "Lok BR 01", 120.0);
        Neu(2, "41", "Wagen Gbs", 35.5);
        Neu(1, "7", "Lok V 100", 99.95);
        Neu(3, "3", "Gleis", 2.0);
    }
    // The fixture's document again, after a test changed it.
    void VierArtikelNeu()
    {
        w->ArtikelLeeren();
        VierArtikel();
        w->Dok.Anzeigeliste = w->Dok.Artikelliste;
        w->HoechsteNummerErmitteln();
    }

    void SetUp() override
    {
        QApplication::clipboard()->clear();
        w = FensterOhneStart();
        DreiKategorienAnlegen(w->Dok);
        w->Dok.Kategorien[0]->Name = "Locos";
        w->Dok.Kategorien[1]->Name = "Wagons";
        w->Dok.Kategorien[2]->Name = "Track";
        VierArtikel();

        DokumentZeigen(*w);
        StandardWertelisten(w->HilfsDBListen);
        StandardAdresslisten(w->Adresslisten);
        TAddress& pela = w->Adresslisten.Liste(AdresslisteHersteller).NeueAdresse();
        pela.Kuerzel = "pel";
        pela.Anzeigename = "Pela Modell";
        w->HoechsteNummerErmitteln();
        w->ZeigeKategorie(1);
        w->SetzeGeaendert(false);
        seam_ = std::make_unique<ScopedDialogausfuehrung>([this](QDialog& d) {
            EXPECT_FALSE(schritte.empty()) << "unexpected dialog " << d.metaObject()->className();
            if (schritte.empty())
                return int(QDialog::Rejected);
            Schritt s = std::move(schritte.front());
            schritte.pop_front();
            ++gezeigt;
            // Shown as the user sees it (the forms prepare themselves on show).
            d.setResult(0);
            d.show();
            s(d);
            d.hide();
            return d.result();
        });
    }
    void TearDown() override
    {
        seam_.reset();
        w.reset();
    }
    TDaten* Neu(std::int32_t kategorie, const char* nummer, const char* text, double preis)
    {
        TDaten* a = ArtikelAnhaengen(w->Dok, kategorie);
        a->Inventarnummer = nummer;
        a->Kurztext = text;
        a->Katalogwert = preis;
        a->NotizAnlegen()->Artikel = a;
        return a;
    }
    TDaten* Suchen(const char* text) const
    {
        for (ArtikelHandle a = w->Dok.Artikelliste; a; a = a->Nachfolger())
            if (a->Kurztext == std::string_view(text))
                return a;
        return nullptr;
    }
    void Waehlen(const char* text)
    {
        w->ZeigeArtikel(Suchen(text));
        ASSERT_EQ(w->AktuellerArtikel(), Suchen(text));
    }
    // Entry-window steps.
    static Schritt Eingabe(std::function<void(TFensterEingabeFenster&)> f)
    {
        return [f](QDialog& d) {
            auto* e = qobject_cast<TFensterEingabeFenster*>(&d);
            ASSERT_NE(e, nullptr) << d.metaObject()->className();
            f(*e);
        };
    }
    static void Tippen(TFensterEingabeFenster& f, const char* feld, const char* text)
    {
        QLineEdit* e = f.Edit(feld);
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(text));
    }
    // The user picks a category in the window's combo box.
    static void Kategoriewaehlen(TFensterEingabeFenster& f, int index)
    {
        f.Kategoriewahl->setCurrentIndex(index);
        emit f.Kategoriewahl->activated(index);
    }
    static Schritt Ok()
    {
        return Eingabe([](TFensterEingabeFenster& f) { f.EingabeOk->click(); });
    }
    static Schritt Weiter()
    {
        return Eingabe([](TFensterEingabeFenster& f) { f.EingabeNaechster->click(); });
    }
    static Schritt Abbruch()
    {
        return Eingabe([](TFensterEingabeFenster& f) { f.EingabeAbbruch->click(); });
    }
    static Schritt Preis(const char* text, int knopf)  // 0 OK, 1 Next, 2 Cancel
    {
        return [text, knopf](QDialog& d) {
            auto* p = qobject_cast<TPreisfenster*>(&d);
            ASSERT_NE(p, nullptr);
            p->Preis->clear();
            QTest::keyClicks(p->Preis, QString::fromLatin1(text));
            QPushButton* b = knopf == 0 ? p->OK : knopf == 1 ? p->Naechste : p->Abbruch;
            b->click();
        };
    }
    int Anzahl() const
    {
        int n = 0;
        for (ArtikelHandle a = w->Dok.Artikelliste; a; a = a->Nachfolger())
            ++n;
        return n;
    }

    ScriptedDialogs dialoge;
    std::deque<Schritt> schritte;
    int gezeigt = 0;
    std::unique_ptr<THauptfenster> w;
    std::unique_ptr<ScopedDialogausfuehrung> seam_;
};

TEST_F(Artikelbefehle, NewNumbersOneAboveTheHighestAndFollowsATypedNumber)
{
    ASSERT_EQ(w->Dok.HoechsteArtikelnummer, 41);
    schritte = {Eingabe([](TFensterEingabeFenster& f) {
                    EXPECT_EQ(f.Edit("EingabeInventarnummer")->text(), "42");
                    Tippen(f, "EingabeBeschreibung", "Erster");
                    f.EingabeNaechster->click();
                }),
                Eingabe([](TFensterEingabeFenster& f) {
                    EXPECT_EQ(f.Edit("EingabeInventarnummer")->text(), "43");
                    Tippen(f, "EingabeInventarnummer", "100");
                    Tippen(f, "EingabeBeschreibung", "Zweiter");
                    f.EingabeNaechster->click();
                }),
                Eingabe([](TFensterEingabeFenster& f) {
                    EXPECT_EQ(f.Edit("EingabeInventarnummer")->text(), "101");
                    f.EingabeAbbruch->click();
                })};
    w->Aktionen.MenuBearbeitenNeu->trigger();
    EXPECT_EQ(gezeigt, 3);
    EXPECT_EQ(w->Dok.Artikelanzahl, 6);
    EXPECT_EQ(Anzahl(), 6);
    ASSERT_NE(Suchen("Erster"), nullptr);
    EXPECT_EQ(Suchen("Erster")->Inventarnummer, std::string_view("42"));
    EXPECT_EQ(Suchen("Zweiter")->Inventarnummer, std::string_view("100"));
    EXPECT_EQ(Suchen("Zweiter")->Kategorienummer, 1);
    EXPECT_GT(Suchen("Zweiter")->Anlagedatum, 0.0);
    EXPECT_EQ(Suchen("Zweiter")->Anlagedatum, Suchen("Zweiter")->Aenderungsdatum);
    EXPECT_EQ(w->Dok.HoechsteArtikelnummer, 100);
    EXPECT_TRUE(w->Dok.Geaendert);
    // The list shows both new items (sorted in).
    EXPECT_GE(w->Modell->ZeileVon(Suchen("Erster")), 0);
    EXPECT_GE(w->Modell->ZeileVon(Suchen("Zweiter")), 0);
}

TEST_F(Artikelbefehle, NewThenCancelChangesNothing)
{
    schritte = {Abbruch()};
    w->Aktionen.MenuBearbeitenNeu->trigger();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(w->Dok.Artikelanzahl, 4);
    EXPECT_EQ(Anzahl(), 4);
    EXPECT_FALSE(w->Dok.Geaendert);
    EXPECT_EQ(w->Dok.HoechsteArtikelnummer, 41);
}

TEST_F(Artikelbefehle, InventoryNumbersSaturate)
{
    EXPECT_EQ(NaechsteInventarnummer(41), 42);
    EXPECT_EQ(NaechsteInventarnummer(INT32_MAX), INT32_MAX);
    Suchen("Gleis")->Inventarnummer = "99999999999999";
    w->HoechsteNummerErmitteln();
    EXPECT_EQ(w->Dok.HoechsteArtikelnummer, INT32_MAX);
    schritte = {Eingabe([](TFensterEingabeFenster& f) {
        EXPECT_EQ(f.Edit("EingabeInventarnummer")->text(), "2147483647");
        f.EingabeAbbruch->click();
    })};
    w->Aktionen.MenuBearbeitenNeu->trigger();
}

TEST_F(Artikelbefehle, DeleteOfTheHighestNumberRecomputesIt)
{
    w->ZeigeKategorie(KategorieAlle);
    Waehlen("Wagen Gbs");
    schritte = {Ok()};
    w->Aktionen.MenuBearbeitenLoeschen->trigger();
    EXPECT_EQ(Suchen("Wagen Gbs"), nullptr);
    EXPECT_EQ(w->Dok.Artikelanzahl, 3);
    EXPECT_EQ(w->Modell->rowCount(), 3);
    EXPECT_EQ(w->Dok.HoechsteArtikelnummer, 10);
    EXPECT_TRUE(w->Dok.Geaendert);
    // Delete cancelled: nothing goes.
    Waehlen("Gleis");
    schritte = {Abbruch()};
    w->Aktionen.MenuBearbeitenLoeschen->trigger();
    EXPECT_EQ(w->Dok.Artikelanzahl, 3);
}

// Delete and Cut refill the list from its copy of the items; rows, totals
// and the highest number must be those of a refill that walks the items,
// also after a later switch to all items, wherever the item stood.
TEST_F(Artikelbefehle, DeleteAndCutLeaveTheListAsAFullRefillDoes)
{
    struct Fall {
        std::int32_t ansicht;
        const char* artikel;
        bool ausschneiden;
    };
    const Fall faelle[] = {
        {KategorieAlle, "Lok BR 01", false},  // the head of the list
        {KategorieAlle, "Gleis", true},       // its end
        {KategorieAlle, "Wagen Gbs", false},  // the highest number
        {1, "Lok V 100", false},
        {1, "Lok BR 01", true},
    };
    struct Stand {
        std::vector<ArtikelHandle> zeilen;
        double katalogwert;
        std::int32_t stueck, positionen, hoechste;
    };
    const auto stand = [this] {
        return Stand{w->Modell->Zeilen(), w->SummeKatalogwert, w->SummeStueck, w->SummePositionen,
                     w->Dok.HoechsteArtikelnummer};
    };
    const auto gleich = [](const Stand& a, const Stand& b) {
        EXPECT_EQ(a.zeilen, b.zeilen);
        EXPECT_DOUBLE_EQ(a.katalogwert, b.katalogwert);
        EXPECT_EQ(a.stueck, b.stueck);
        EXPECT_EQ(a.positionen, b.positionen);
        EXPECT_EQ(a.hoechste, b.hoechste);
    };
    // The same list taken by walking the items, and their highest number.
    const auto neuGezaehlt = [&] {
        w->ListenstandVerwerfen();
        w->DatenAnzeigen();
        w->HoechsteNummerErmitteln();
        return stand();
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.artikel);
        TearDown();
        SetUp();
        w->ZeigeKategorie(KategorieAlle);  // the copy is taken here
        w->ZeigeKategorie(f.ansicht);
        Waehlen(f.artikel);
        schritte = {Ok()};
        (f.ausschneiden ? w->Aktionen.MenuBearbeitenAusschneiden : w->Aktionen.MenuBearbeitenLoeschen)->trigger();
        ASSERT_EQ(Suchen(f.artikel), nullptr);
        const Stand danach = stand();
        gleich(danach, neuGezaehlt());
        Knopf(*w, "SpeedAlles")->click();
        const Stand alle = stand();
        EXPECT_EQ(alle.zeilen.size(), 3u);
        gleich(alle, neuGezaehlt());
    }
}

TEST_F(Artikelbefehle, ChangeWithNextWalksTheViewToItsEnd)
{
    // The box's text comes from the language file in the program folder.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    ASSERT_TRUE(WriteFileBytes(ordner.path() + QStringLiteral("/english.lng"),
                               "[Hauptfenster]\r\nTxtArtikelNichtGefunden=No item follows\r\n"));
    struct Zurueck {
        QString alt = Programmverzeichnis;
        ~Zurueck() { Programmverzeichnis = alt; }
    } zurueck;
    Programmverzeichnis = ordner.path() + QLatin1Char('/');

    // Category 1 shows "Lok BR 01" and "Lok V 100".
    w->ZeigeArtikel(w->Modell->Artikel(0));
    const QString erster = w->AktuellerArtikel()->Kurztext.toQString();
    QStringList gesehen;
    auto merken = [&](TFensterEingabeFenster& f) {
        gesehen << f.Edit("EingabeBeschreibung")->text();
        Tippen(f, "EingabeStueck", "3");
        f.EingabeNaechster->click();
    };
    schritte = {Eingabe(merken), Eingabe(merken)};
    w->Aktionen.MenuBearbeitenAendern->trigger();
    EXPECT_EQ(gezeigt, 2);
    ASSERT_EQ(gesehen.size(), 2);
    EXPECT_EQ(gesehen[0], erster);
    EXPECT_NE(gesehen[1], erster);
    // "Further article" on the last item stores it, says that no item
    // follows, and the command ends there.
    ASSERT_EQ(dialoge.shown().size(), 1u) << dialoge.texts().join('\n').toStdString();
    EXPECT_EQ(dialoge.shown()[0].text, QStringLiteral("No item follows"));
    EXPECT_EQ(dialoge.shown()[0].type, MsgDlgType::Warning);
    EXPECT_EQ(dialoge.shown()[0].buttons, mbOK);
    EXPECT_EQ(Suchen("Lok BR 01")->Stueck, 3);
    EXPECT_EQ(Suchen("Lok V 100")->Stueck, 3);
    EXPECT_EQ(w->AktuellerArtikel()->Kurztext.toQString(), gesehen[1]);
    // The shipped language file says it in English.
    const auto ini = IniFile::load(SourceDir() + QStringLiteral("/resources/english.lng"));
    ASSERT_TRUE(ini.has_value());
    const IniFile::Section* abschnitt = ini->section("Hauptfenster");
    ASSERT_NE(abschnitt, nullptr);
    const IniFile::Entry* text = abschnitt->find("TxtArtikelNichtGefunden");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->value.view(), "Item not found");
}

// Each item that "Further article" stores is in the list, counted in the
// status bar and current, while the entry window is open for the next one.
TEST_F(Artikelbefehle, NewWithFurtherArticleShowsEachNewItemBeforeTheNextRound)
{
    // Category 1 shows "Lok BR 01" and "Lok V 100", one piece each.
    ASSERT_EQ(w->Modell->rowCount(), 2);
    QStringList runden;
    auto runde = [&](const char* text) {
        return Eingabe([&runden, this, text](TFensterEingabeFenster& f) {
            const ArtikelHandle a = w->AktuellerArtikel();
            runden << QStringLiteral("%1 rows, %2, current %3")
                          .arg(w->Modell->rowCount())
                          .arg(w->Panel(1), a ? a->Kurztext.toQString() : QString());
            if (!*text) {
                f.EingabeAbbruch->click();
                return;
            }
            Tippen(f, "EingabeBeschreibung", text);
            Tippen(f, "EingabeStueck", "2");
            f.EingabeNaechster->click();
        });
    };
    Waehlen("Lok BR 01");
    schritte = {runde("Neu 1"), runde("Neu 2"), runde("Neu 3"), runde("")};
    w->Aktionen.MenuBearbeitenNeu->trigger();
    EXPECT_EQ(runden,
              (QStringList{"2 rows, 2 pcs., current Lok BR 01", "3 rows, 4 pcs., current Neu 1",
                           "4 rows, 6 pcs., current Neu 2", "5 rows, 8 pcs., current Neu 3"}));
    EXPECT_EQ(w->Modell->rowCount(), 5);
    EXPECT_EQ(w->Panel(1), QStringLiteral("8 pcs."));
}

// A changed item goes in front of the items it sorts equal with, in the list
// at once (also between "Further article" rounds) and in the saved order.
TEST_F(Artikelbefehle, AChangedItemBecomesTheFirstOfItsEquals)
{
    Neu(1, "12", "Lok E 10", 80.0);
    w->ZeigeKategorie(1);
    auto zeilen = [this] {
        QStringList t;
        for (int r = 0; r < w->Modell->rowCount(); ++r)
            t << w->Modell->Artikel(r)->Kurztext.toQString();
        return t;
    };
    auto speicherfolge = [this] {
        QStringList t;
        for (ArtikelHandle a = w->Dok.Artikelliste; a; a = a->Nachfolger())
            t << a->Kurztext.toQString();
        return t;
    };
    // Every item sorts equal: no manufacturer, no article number.
    ASSERT_EQ(zeilen(), (QStringList{"Lok BR 01", "Lok V 100", "Lok E 10"}));
    Waehlen("Lok V 100");
    QStringList zweiteRunde;
    schritte = {Weiter(), Eingabe([&](TFensterEingabeFenster& f) {
                    zweiteRunde = zeilen();
                    EXPECT_EQ(f.Edit("EingabeBeschreibung")->text(), QStringLiteral("Lok E 10"));
                    f.EingabeOk->click();
                })};
    w->Aktionen.MenuBearbeitenAendern->trigger();
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(zweiteRunde, (QStringList{"Lok V 100", "Lok BR 01", "Lok E 10"}));
    EXPECT_EQ(zeilen(), (QStringList{"Lok E 10", "Lok V 100", "Lok BR 01"}));
    EXPECT_EQ(speicherfolge(), (QStringList{"Lok E 10", "Lok V 100", "Lok BR 01", "Wagen Gbs", "Gleis"}));
    EXPECT_EQ(w->AktuellerArtikel(), Suchen("Lok E 10"));
    EXPECT_TRUE(w->Dok.Geaendert);
}

// Cancel in the entry window with nothing changed leaves the list alone: no
// sort, no refill, the same row current.
TEST_F(Artikelbefehle, CancelThatChangedNothingNeitherSortsNorRefills)
{
    w->ZeigeKategorie(KategorieAlle);
    Waehlen("Lok V 100");
    int neuGefuellt = 0;
    QObject::connect(w->Modell, &QAbstractItemModel::modelReset, [&] { ++neuGefuellt; });
    const ArtikelHandle kopf = w->Dok.Artikelliste;
    for (QAction* befehl :
         {w->Aktionen.MenuBearbeitenAendern, w->Aktionen.MenuBearbeitenNeu, w->Aktionen.MenuBearbeitenLoeschen}) {
        SCOPED_TRACE(befehl->objectName().toStdString());
        w->ZeigeKategorie(befehl == w->Aktionen.MenuBearbeitenNeu ? 1 : KategorieAlle);
        Waehlen("Lok V 100");
        neuGefuellt = 0;
        schritte = {Abbruch()};
        befehl->trigger();
        EXPECT_GT(gezeigt, 0);
        EXPECT_EQ(neuGefuellt, 0);
        EXPECT_FALSE(w->NeuSortieren);
        EXPECT_EQ(w->AktuellerArtikel(), Suchen("Lok V 100"));
        EXPECT_EQ(w->Dok.Artikelliste, kopf);
        EXPECT_FALSE(w->Dok.Geaendert);
    }
}

// The highest number is counted again on every delete, so a number changed
// down is not followed by a New far above the items.
TEST_F(Artikelbefehle, DeleteCountsTheHighestNumberAgainEveryTime)
{
    w->ZeigeKategorie(KategorieAlle);
    Waehlen("Wagen Gbs");
    schritte = {Eingabe([](TFensterEingabeFenster& f) {
        Tippen(f, "EingabeInventarnummer", "5");
        f.EingabeOk->click();
    })};
    w->Aktionen.MenuBearbeitenAendern->trigger();
    ASSERT_EQ(Suchen("Wagen Gbs")->Inventarnummer, std::string_view("5"));
    Waehlen("Gleis");
    schritte = {Ok()};
    w->Aktionen.MenuBearbeitenLoeschen->trigger();
    ASSERT_EQ(Suchen("Gleis"), nullptr);
    EXPECT_EQ(w->Dok.HoechsteArtikelnummer, 10);
    w->ZeigeKategorie(1);
    schritte = {Eingabe([](TFensterEingabeFenster& f) {
        EXPECT_EQ(f.Edit("EingabeInventarnummer")->text(), "11");
        f.EingabeAbbruch->click();
    })};
    w->Aktionen.MenuBearbeitenNeu->trigger();
    EXPECT_EQ(gezeigt, 3);
}

// A category switch in the window between a category that shows the tender
// type and one that shows the pantograph type in the same field: New stores
// the text left in the field only in the member of the category chosen last;
// Change loads the field again for the new category, so what was typed
// stays in the member it was typed for.
TEST_F(Artikelbefehle, CategorySwitchStoresTheTenderFieldInOneMemberOnly)
{
    TKategorie& wagen = *w->Dok.Kategorien[1];  // shows the pantograph type
    wagen.Feldschalter[fsPantographentyp] = 1;
    wagen.Feldschalter[fsTendertyp] = 0;
    TKategorie& loks = *w->Dok.Kategorien[0];  // shows the tender type
    loks.Feldschalter[fsTendertyp] = 1;
    loks.Feldschalter[fsPantographentyp] = 0;
    struct Fall {
        const char* was;
        bool neu;
        std::int32_t von, nach;
        const char* getippt;
        const char* danach;  // the field once the window is back
        const char *tender, *pantograph;
    };
    const Fall faelle[] = {
        {"New, tender to pantograph", true, 1, 2, "T1", "T1", "", "T1"},
        {"New, pantograph to tender", true, 2, 1, "P1", "P1", "P1", ""},
        {"Change, tender to pantograph", false, 1, 2, "T2", "P0", "T2", "P0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TDaten* alt = nullptr;
        if (f.neu) {
            w->ZeigeKategorie(f.von);
        } else {
            alt = Neu(f.von, "50", f.was, 1.0);
            alt->Tendertyp = "T0";
            alt->Pantographentyp = "P0";
            w->ZeigeKategorie(f.von);
            Waehlen(f.was);
        }
        schritte = {Eingabe([&](TFensterEingabeFenster& e) {
                        if (f.neu)
                            Tippen(e, "EingabeBeschreibung", f.was);
                        Tippen(e, "EingabeTendertyp", f.getippt);
                        // the next or the previous category, chosen with the keys
                        e.Kategoriewahl->setFocus();
                        QTest::keyClick(e.Kategoriewahl, f.nach > f.von ? Qt::Key_Down : Qt::Key_Up);
                    }),
                    Eingabe([&](TFensterEingabeFenster& e) {
                        EXPECT_EQ(e.Kategoriewahl->currentIndex(), f.nach - 1);
                        EXPECT_EQ(e.Edit("EingabeTendertyp")->text(), QString::fromLatin1(f.danach));
                        e.EingabeOk->click();
                    })};
        (f.neu ? w->Aktionen.MenuBearbeitenNeu : w->Aktionen.MenuBearbeitenAendern)->trigger();
        EXPECT_TRUE(schritte.empty());
        TDaten* a = Suchen(f.was);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Kategorienummer, f.nach);
        EXPECT_EQ(a->Tendertyp, std::string_view(f.tender));
        EXPECT_EQ(a->Pantographentyp, std::string_view(f.pantograph));
    }
}

TEST_F(Artikelbefehle, ChangeStoresTheTypedValues)
{
    Waehlen("Lok V 100");
    schritte = {Eingabe([](TFensterEingabeFenster& f) {
        Tippen(f, "EingabeBeschreibung", "Lok V 100 rot");
        f.EingabeOk->click();
    })};
    w->Aktionen.MenuBearbeitenAendern->trigger();
    EXPECT_NE(Suchen("Lok V 100 rot"), nullptr);
    EXPECT_TRUE(w->Dok.Geaendert);
}

TEST_F(Artikelbefehle, QuickPriceChangeNextOkAndInvalidInput)
{
    w->ZeigeKategorie(KategorieAlle);
    w->ZeigeArtikel(w->Dok.Artikelliste);  // "Lok BR 01", storage order from here
    schritte = {Preis("1'234.50", 1), Preis("12,5", 1), Preis("abc", 1), Preis("3", 0)};
    w->Aktionen.MenuBearbeitenPreisaendern->trigger();
    EXPECT_EQ(gezeigt, 4);
    EXPECT_DOUBLE_EQ(Suchen("Lok BR 01")->Katalogwert, 1234.5);
    EXPECT_DOUBLE_EQ(Suchen("Wagen Gbs")->Katalogwert, 12.5);
    EXPECT_DOUBLE_EQ(Suchen("Lok V 100")->Katalogwert, 99.95);  // invalid: kept
    EXPECT_DOUBLE_EQ(Suchen("Gleis")->Katalogwert, 3.0);
    EXPECT_EQ(dialoge.texts().size(), 1);  // the message for "abc"
    EXPECT_TRUE(w->Dok.Geaendert);
}

// The price the dialog shows with the locale's grouping is read back as it
// was when the user only presses OK, whatever character the locale groups with.
TEST_F(Artikelbefehle, QuickPriceChangeReadsBackTheShownPriceInEveryLocale)
{
    w->ZeigeKategorie(KategorieAlle);
    for (const char* name : GruppierendeLocales) {
        SCOPED_TRACE(name);
        ScopedFormatLocale l(FormatLocaleVon(name));
        Suchen("Lok BR 01")->Katalogwert = 1234567.5;
        w->ZeigeArtikel(Suchen("Lok BR 01"));
        QString gezeigt;
        schritte = {[&](QDialog& d) {
            auto& p = static_cast<TPreisfenster&>(d);
            gezeigt = p.Preis->text();
            p.OK->click();
        }};
        w->Aktionen.MenuBearbeitenPreisaendern->trigger();
        EXPECT_DOUBLE_EQ(Suchen("Lok BR 01")->Katalogwert, 1234567.5) << gezeigt.toStdString();
        EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join('|').toStdString();
    }
}

TEST_F(Artikelbefehle, PriceDialogDisablesNextOnTheLastItem)
{
    w->ZeigeKategorie(KategorieAlle);
    w->ZeigeArtikel(Suchen("Gleis"));
    bool naechste = true;
    schritte = {[&](QDialog& d) {
        naechste = static_cast<TPreisfenster&>(d).Naechste->isEnabled();
        static_cast<TPreisfenster&>(d).Abbruch->click();
    }};
    w->Aktionen.MenuBearbeitenPreisaendern->trigger();
    EXPECT_FALSE(naechste);
    EXPECT_FALSE(w->Dok.Geaendert);
}

TEST_F(Artikelbefehle, PriceTexts)
{
    struct Fall {
        const char* text;
        bool gueltig;
        double wert;
    };
    const Fall faelle[] = {
        {"12.50", true, 12.5},
        {"12,50", true, 12.5},
        {"1.234,50", true, 1234.5},
        {"1'234.50", true, 1234.5},
        {"12'50", true, 12.5},
        {" 7 ", true, 7.0},
        {"", false, 0},
        {"abc", false, 0},
        {"1e400", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"0x10", false, 0},
        {"12.5x", false, 0},
    };
    for (const Fall& f : faelle) {
        double w = -1;
        EXPECT_EQ(PreistextLesen(f.text, w), f.gueltig) << f.text;
        EXPECT_DOUBLE_EQ(w, f.gueltig ? f.wert : -1) << f.text;
    }
}

TEST_F(Artikelbefehle, CurrencyConversionRoundsAndRefusesBadRates)
{
    Suchen("Lok BR 01")->Katalogwert = 100.0;
    Suchen("Lok BR 01")->Kaufpreis = 0.005;
    EXPECT_TRUE(w->WaehrungUmrechnen(1, 1.95583));
    EXPECT_DOUBLE_EQ(Suchen("Lok BR 01")->Katalogwert, 51.13);
    EXPECT_DOUBLE_EQ(Suchen("Lok V 100")->Katalogwert, 51.1);  // 99.95 / 1.95583 = 51.103
    EXPECT_DOUBLE_EQ(Suchen("Lok BR 01")->Kaufpreis, 0.0);
    EXPECT_TRUE(w->Dok.Geaendert);
    EXPECT_DOUBLE_EQ(PreisUmrechnen(0.125, 1, 1), 0.12);  // halves to even
    w->SetzeGeaendert(false);
    for (auto [neu, alt] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {-1.0, 1.0}, {NAN, 1.0}, {1.0, INFINITY}}) {
        EXPECT_FALSE(w->WaehrungUmrechnen(neu, alt));
        EXPECT_DOUBLE_EQ(Suchen("Lok BR 01")->Katalogwert, 51.13);
    }
    EXPECT_FALSE(w->Dok.Geaendert);
}

// The conversion's progress counts its own items from 0, whatever an earlier
// piece of work (a file read) left in the count.
TEST_F(Artikelbefehle, CurrencyConversionProgressEndsAtAHundredPercent)
{
    w->Dok.FortschrittGesamt = 9;
    w->Dok.FortschrittPosition = 9;
    w->Dok.LetzterFortschritt = 100;
    ASSERT_TRUE(w->WaehrungUmrechnen(1, 2));
    EXPECT_EQ(w->Dok.FortschrittPosition, 4);
    EXPECT_EQ(w->Dok.LetzterFortschritt, 100);
}

// A document opened read-only: every command that would change items or
// categories is disabled, and refused where it was enabled by another rule.
TEST_F(Artikelbefehle, ReadOnlyDocumentRefusesEveryCommandThatChangesItems)
{
    w->ZeigeKategorie(KategorieAlle);
    Waehlen("Lok BR 01");
    w->Aktionen.MenuBearbeitenKopieren->trigger();
    w->Dok.Bearbeitbar = false;
    w->ZeigeKategorie(1);
    Waehlen("Lok BR 01");
    const char* const befehle[] = {
        "MenuBearbeitenPreisaendern", "MenuBearbeitenEinfuegen", "DatenPopupEinfuegen", "SpeedEinfuegen",
        "MenuExtrasKategorien",       "MenuExtrasDatenstruktur", "MenuBearbeitenNeu",   "MenuBearbeitenAendern",
        "MenuBearbeitenLoeschen",     "SpeedAusschneiden"};
    for (const char* n : befehle) {
        QAction* a = Aktion(*w, n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_FALSE(a->isEnabled()) << n;
    }
    // Enabled by another rule (Copy enables Paste), each is still refused.
    for (const char* n : befehle) {
        QAction* a = Aktion(*w, n);
        a->setEnabled(true);
        a->trigger();
    }
    EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join('\n').toStdString();
    // F11 (the quick price change's key) changes nothing.
    QAction* preis = w->Aktionen.MenuBearbeitenPreisaendern;
    EXPECT_EQ(preis->shortcut(), QKeySequence(Qt::Key_F11));
    w->ZeigeKategorie(1);
    Waehlen("Lok BR 01");
    EXPECT_FALSE(preis->isEnabled());
    preis->trigger();
    EXPECT_EQ(gezeigt, 0);
    EXPECT_DOUBLE_EQ(Suchen("Lok BR 01")->Katalogwert, 120.0);
    EXPECT_EQ(w->Dok.Artikelanzahl, 4);
    EXPECT_EQ(Anzahl(), 4);
    EXPECT_FALSE(w->WaehrungUmrechnen(1, 2));
    EXPECT_DOUBLE_EQ(Suchen("Lok BR 01")->Katalogwert, 120.0);
    EXPECT_FALSE(w->Dok.Geaendert);

    // The same key on a writable document opens the price dialog.
    w->Dok.Bearbeitbar = true;
    w->ZeigeKategorie(1);
    Waehlen("Lok BR 01");
    schritte = {Preis("130", 0)};
    ASSERT_TRUE(preis->isEnabled());
    preis->trigger();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_DOUBLE_EQ(Suchen("Lok BR 01")->Katalogwert, 130.0);
}

// ---------------------------------------------------------------- clipboard

// Paste from the Edit menu and from the list's popup goes into the category
// shown: in the view of all items or of a pseudo-category it is off, also
// after a Copy. The Paste button pastes in every view.
TEST_F(Artikelbefehle, PasteFromTheMenuOnlyIntoACategoryView)
{
    Waehlen("Lok BR 01");
    w->Aktionen.MenuBearbeitenKopieren->trigger();
    QAction* menue = w->Aktionen.MenuBearbeitenEinfuegen;
    ASSERT_EQ(Aktion(*w, "DatenPopupEinfuegen"), menue);
    QToolButton* knopf = Knopf(*w, "SpeedEinfuegen");
    const struct {
        const char* ansicht;
        bool menue;
    } faelle[] = {{"SpeedAlles", false},     {"SpeedLoks", false},
                  {"SpeedKategorie2", true}, {"MenuKategorieAllesZubehoer", false},
                  {"SpeedKategorie1", true}, {"MenuKategorieAlleartikel", false}};
    for (const auto& f : faelle) {
        Aktion(*w, f.ansicht)->trigger();
        EXPECT_EQ(menue->isEnabled(), f.menue) << f.ansicht;
        EXPECT_TRUE(knopf->isEnabled()) << f.ansicht;
    }
    // Copied in the view of all items: the menu stays off there, the button pastes.
    Waehlen("Gleis");
    w->Aktionen.MenuBearbeitenKopieren->trigger();
    EXPECT_FALSE(menue->isEnabled());
    knopf->click();
    EXPECT_EQ(w->Dok.Artikelanzahl, 5);
}

TEST_F(Artikelbefehle, CopyAndPasteBetweenDocumentsWithAndWithoutPasswords)
{
    struct Fall {
        std::int32_t schluesselA, schluesselB;
    };
    for (const Fall& fall : {Fall{0, 0}, Fall{0x37, 0}, Fall{0, 0x44}, Fall{0x37, 0x44}}) {
        w->Dok.Schluessel = fall.schluesselA;
        w->ZeigeKategorie(KategorieAlle);
        Waehlen("Lok BR 01");
        Suchen("Lok BR 01")->Notiz()->Text = "Notiz mit Umlaut \xe4";
        w->Aktionen.MenuBearbeitenKopieren->trigger();
        ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(Zwischenablageformat));
        // Document B: a new one with another key.
        w->ArtikelLeeren();
        w->Dok.Schluessel = fall.schluesselB;
        Neu(1, "5", "Anderes", 1.0);
        w->Dok.Anzeigeliste = w->Dok.Artikelliste;
        w->HoechsteNummerErmitteln();
        w->ZeigeKategorie(1);
        w->Aktionen.MenuBearbeitenEinfuegen->trigger();
        w->Aktionen.MenuBearbeitenEinfuegen->trigger();
        ASSERT_EQ(w->Dok.Artikelanzahl, 3);
        int gefunden = 0;
        for (ArtikelHandle a = w->Dok.Artikelliste; a; a = a->Nachfolger())
            if (a->Kurztext == std::string_view("Lok BR 01")) {
                ++gefunden;
                EXPECT_EQ(a->Notiz()->Text, std::string_view("Notiz mit Umlaut \xe4"));
                EXPECT_EQ(a->Notiz()->Artikel, a);
                EXPECT_DOUBLE_EQ(a->Katalogwert, 120.0);
            }
        EXPECT_EQ(gefunden, 2);
        EXPECT_EQ(w->Dok.HoechsteArtikelnummer, 7);  // 6 and 7
        EXPECT_GE(w->Modell->ZeileVon(w->Dok.Artikelliste), 0);
        VierArtikelNeu();
    }
}

TEST_F(Artikelbefehle, CutDeletesAfterConfirmationAndCancelKeepsTheCopy)
{
    w->ZeigeKategorie(KategorieAlle);
    Waehlen("Gleis");
    QString titel;
    schritte = {Eingabe([&](TFensterEingabeFenster& f) {
        titel = f.windowTitle();
        f.EingabeAbbruch->click();
    })};
    w->Aktionen.MenuBearbeitenAusschneiden->trigger();
    EXPECT_TRUE(titel.startsWith(QString::fromLatin1(TxtArtikelAusschneiden))) << titel.toStdString();
    EXPECT_FALSE(w->ArtikelBefehle.Ausschneiden);
    EXPECT_EQ(w->Dok.Artikelanzahl, 4);
    Waehlen("Gleis");
    schritte = {Ok()};
    w->Aktionen.MenuBearbeitenAusschneiden->trigger();
    EXPECT_EQ(Suchen("Gleis"), nullptr);
    EXPECT_EQ(w->Dok.Artikelanzahl, 3);
    w->ZeigeKategorie(3);
    w->Aktionen.MenuBearbeitenEinfuegen->trigger();
    ASSERT_NE(Suchen("Gleis"), nullptr);
    EXPECT_EQ(Suchen("Gleis")->Kategorienummer, 3);
    EXPECT_EQ(Suchen("Gleis")->Inventarnummer, std::string_view("42"));
}

// A pasted item takes the place a sort of the whole document gives it, in
// front of its equals, whether the list was sorted before or is still in the
// order read from the file.
TEST_F(Artikelbefehle, PasteSortsTheItemInAsASortOfTheWholeDocumentDoes)
{
    for (const bool vorherSortiert : {true, false}) {
        w->Dok.Sortierfelder = {17, KeinSortierfeld, KeinSortierfeld};  // price
        if (vorherSortiert)
            w->DatenSortieren();
        w->ZeigeKategorie(KategorieAlle);
        Waehlen("Wagen Gbs");
        w->Aktionen.MenuBearbeitenKopieren->trigger();
        // A hint left in the status bar goes as the sort's mark took it away.
        w->Panels[0]->setText(QStringLiteral("hint"));
        Knopf(*w, "SpeedEinfuegen")->click();  // the view of all items pastes by the button
        EXPECT_EQ(w->Panels[0]->text(), QString()) << vorherSortiert;
        QStringList zeilen, speicherfolge;
        for (int r = 0; r < w->Modell->rowCount(); ++r)
            zeilen << w->Modell->Artikel(r)->Inventarnummer.toQString();
        for (ArtikelHandle a = w->Dok.Artikelliste; a; a = a->Nachfolger())
            speicherfolge << a->Inventarnummer.toQString();
        EXPECT_EQ(speicherfolge, (QStringList{"3", "42", "41", "7", "10"})) << vorherSortiert;
        // The view follows the item into its category.
        EXPECT_EQ(zeilen, (QStringList{"42", "41"})) << vorherSortiert;
        EXPECT_EQ(w->AktuellerArtikel()->Inventarnummer, std::string_view("42"));
        VierArtikelNeu();
    }
}

TEST_F(Artikelbefehle, PasteCategoryRules)
{
    struct Fall {
        std::int32_t artikel, gezeigt;
        int antwort;
        std::int32_t ergebnis;
        bool frage;
    };
    // Three categories in the fixture; gezeigt 0 = all items.
    const Fall faelle[] = {
        {7, 2, 0, 2, false},                          // too large for the document: the shown one, no question
        {9, 0, 0, 1, false},                          // all items shown, too large: category 1
        {3, 0, 0, 3, false},                          // all items shown, valid: kept
        {3, 2, mrYes, 2, true},                       // other category: Yes moves it
        {3, 2, mrNo, 3, true},                        // No keeps it
        {2, 2, 0, 2, false},    {0, 0, 0, 1, false},  // a number that is no category is never kept
        {-5, 1, 0, 1, false},
    };
    for (const Fall& f : faelle) {
        TDaten quelle;
        quelle.Kategorienummer = f.artikel;
        quelle.Kurztext = "Eingefuegt";
        auto* m = new QMimeData;
        m->setData(Zwischenablageformat, ZwischenablageSchreiben(quelle, w->Dok.Bilderverzeichnis));
        QApplication::clipboard()->setMimeData(m);
        w->ZeigeKategorie(f.gezeigt ? f.gezeigt : KategorieAlle);
        if (f.frage)
            dialoge.answer(f.antwort);
        const std::size_t vorher = dialoge.shown().size();
        w->MenuBearbeitenEinfuegenClick();
        EXPECT_EQ(dialoge.shown().size() - vorher, f.frage ? 1u : 0u) << f.artikel << " " << f.gezeigt;
        ASSERT_EQ(w->Dok.Artikelliste->Kurztext, std::string_view("Eingefuegt"));
        EXPECT_EQ(w->Dok.Artikelliste->Kategorienummer, f.ergebnis) << f.artikel << " " << f.gezeigt;
    }
    EXPECT_FALSE(dialoge.unusedAnswers());
}

TEST_F(Artikelbefehle, ClipboardWithTextOrAHostileRecordAddsNothing)
{
    QApplication::clipboard()->setText(QStringLiteral("Lok BR 01"));
    w->MenuBearbeitenEinfuegenClick();
    EXPECT_EQ(w->Dok.Artikelanzahl, 4);

    TDaten quelle;
    quelle.Kurztext = "Text";
    const QByteArray gut = ZwischenablageSchreiben(quelle, w->Dok.Bilderverzeichnis);
    QByteArray riesig = gut;
    // the first text's length (Firma, after the category) made huge
    const std::int32_t gross = 0x7FFFFFF0;
    std::memcpy(riesig.data() + 4, &gross, 4);
    const QByteArray boese[] = {QByteArray(),          gut.left(3), gut.left(gut.size() / 2), gut.left(gut.size() - 1),
                                gut + QByteArray("x"), riesig,      QByteArray(4096, '\xff')};
    for (const QByteArray& b : boese) {
        EXPECT_EQ(ZwischenablageLesen(b), nullptr) << b.size();
        auto* m = new QMimeData;
        m->setData(Zwischenablageformat, b);
        QApplication::clipboard()->setMimeData(m);
        w->MenuBearbeitenEinfuegenClick();
        EXPECT_EQ(w->Dok.Artikelanzahl, 4);
    }
    EXPECT_FALSE(w->Dok.Geaendert);
    EXPECT_NE(ZwischenablageLesen(gut), nullptr);
}

TEST_F(Artikelbefehle, ClipboardTextsArePlainWhateverTheDocumentsKey)
{
    w->Dok.Schluessel = 0x51;
    TDaten a;
    a.Kurztext = "Klartext";
    const QByteArray b = ZwischenablageSchreiben(a, w->Dok.Bilderverzeichnis);
    EXPECT_TRUE(b.contains("Klartext"));
    EXPECT_EQ(w->Dok.Schluessel, 0x51);  // the document's key is back
    w->Dok.Schluessel = 0x13;
    auto c = ZwischenablageLesen(b);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Kurztext, std::string_view("Klartext"));
    EXPECT_EQ(w->Dok.Schluessel, 0x13);
}

// ---------------------------------------------------------------- online lookup

// A lookup that reports only when the test says so.
class Haltesuche : public TBildsuche {
public:
    using TBildsuche::TBildsuche;
    void Starten(const AnsiString& h, const AnsiString& n) override
    {
        hersteller = h;
        nummer = n;
    }
    AnsiString hersteller, nummer;
};

TEST_F(Artikelbefehle, LookupResultForAnItemThatWentIsDropped)
{
    QTemporaryDir ordner;
    w->Dok.Bilderverzeichnis = ordner.path() + QLatin1Char('/');
    QFile bild(w->Dok.Bilderverzeichnis + "x.jpg");
    ASSERT_TRUE(bild.open(QIODevice::WriteOnly));
    bild.write("jpg");
    bild.close();
    std::vector<QPointer<Haltesuche>> suchen;
    SetzeBildsuchefabrik([&](QObject* p) {
        auto* s = new Haltesuche(p);
        suchen.push_back(s);
        return s;
    });
    w->ZeigeKategorie(KategorieAlle);
    // 1: deleted while the lookup runs
    Waehlen("Gleis");
    Suchen("Gleis")->Nummer = " 55 ";
    Suchen("Gleis")->Firma = "pel";
    w->Aktionen.MenuOnlineBildsuche->trigger();
    ASSERT_EQ(suchen.size(), 1u);
    EXPECT_EQ(suchen[0]->nummer, std::string_view("55"));
    EXPECT_EQ(suchen[0]->hersteller, std::string_view("Pela Modell"));
    EXPECT_EQ(w->Panel(3), QStringLiteral("Online - loading image"));
    schritte = {Ok()};
    w->Aktionen.MenuBearbeitenLoeschen->trigger();
    w->SetzeGeaendert(false);
    emit suchen[0]->Fertig("x.jpg");
    EXPECT_FALSE(w->Dok.Geaendert);
    EXPECT_EQ(w->Panel(3), QStringLiteral("Offline"));
    // 2: the document replaced while the lookup runs
    Waehlen("Lok V 100");
    w->Aktionen.MenuOnlineBildsuche->trigger();
    ASSERT_EQ(suchen.size(), 2u);
    w->ArtikelLeeren();
    w->SetzeGeaendert(false);
    emit suchen[1]->Fertig("x.jpg");
    EXPECT_FALSE(w->Dok.Geaendert);
    // 3: an item that stays gets the picture, a full one only marks modified
    Neu(1, "1", "Neu", 1.0);
    w->Dok.Anzeigeliste = w->Dok.Artikelliste;
    w->ZeigeKategorie(KategorieAlle);
    Waehlen("Neu");
    w->Aktionen.MenuOnlineBildsuche->trigger();
    w->Aktionen.MenuOnlineBildsuche->trigger();
    w->Aktionen.MenuOnlineBildsuche->trigger();
    ASSERT_EQ(suchen.size(), 5u);
    for (int i = 2; i < 5; ++i)
        emit suchen[std::size_t(i)]->Fertig("x.jpg");
    EXPECT_EQ(Suchen("Neu")->Bild1, std::string_view("x.jpg"));
    EXPECT_EQ(Suchen("Neu")->Bild2, std::string_view("x.jpg"));
    EXPECT_TRUE(w->Dok.Geaendert);
    EXPECT_EQ(w->LaufendeOnlinesuchen(), 0);
    // 4: the window closing with a lookup running: the lookup goes with it
    w->Aktionen.MenuOnlineBildsuche->trigger();
    w.reset();
    EXPECT_TRUE(suchen.back().isNull());
    SetzeBildsuchefabrik({});
}

// The lookup asks for the manufacturer by its name, found by the item's key
// as every list lookup finds it: letters a-z without regard to case.
TEST_F(Artikelbefehle, LookupNamesTheManufacturerWhateverTheCaseOfTheKey)
{
    std::vector<QPointer<Haltesuche>> suchen;
    SetzeBildsuchefabrik([&](QObject* p) {
        auto* s = new Haltesuche(p);
        suchen.push_back(s);
        return s;
    });
    const struct {
        const char* firma;
        const char* gesendet;
    } faelle[] = {{"pel", "Pela Modell"}, {"PEL", "Pela Modell"}, {"Pel", "Pela Modell"},
                  {"pe", "pe"},           {"xyz", "xyz"},         {"", ""}};
    w->ZeigeKategorie(KategorieAlle);
    Waehlen("Gleis");
    for (const auto& f : faelle) {
        Suchen("Gleis")->Firma = f.firma;
        w->Aktionen.MenuOnlineBildsuche->trigger();
        ASSERT_FALSE(suchen.empty());
        EXPECT_EQ(suchen.back()->hersteller, std::string_view(f.gesendet)) << f.firma;
    }
    EXPECT_EQ(suchen.size(), std::size(faelle));
    w.reset();
    SetzeBildsuchefabrik({});
}

}  // namespace

namespace {
TEST(Bildkopie, ADifferentPictureOfTheSameNameIsNeverReplaced)
{
    QTemporaryDir quelleOrdner, zielOrdner;
    const QString quelle = quelleOrdner.path() + "/lok.jpg";
    const QString ziel = zielOrdner.path() + "/";
    auto schreiben = [](const QString& n, const QByteArray& b) {
        QFile f(n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    schreiben(quelle, "neues Bild");
    schreiben(ziel + "lok.jpg", "anderes Bild");
    int kopiert = 0, gefragt = 0;
    Bildkopie k;
    k.Bilderverzeichnis = ziel;
    k.Nachfragen = true;
    k.Fragen = [&] {
        ++gefragt;
        return true;
    };
    k.Kopieren = [&](const QString& q, const QString& z) {
        ++kopiert;
        return QFile::copy(q, z);
    };
    const AnsiString pfad = AnsiString::fromQString(quelle);
    EXPECT_EQ(BildUebernehmen(pfad, k, true), std::string_view("lok_2.jpg"));
    EXPECT_EQ(ReadFile(ziel + "lok.jpg"), "anderes Bild");
    EXPECT_EQ(ReadFile(ziel + "lok_2.jpg"), "neues Bild");
    // The same picture again: its copy is found, nothing is copied twice.
    EXPECT_EQ(BildUebernehmen(pfad, k, true), std::string_view("lok_2.jpg"));
    EXPECT_EQ(kopiert, 1);
    // Answered No, a bare name, a path in the picture folder (Paste): left alone.
    k.Fragen = [&] {
        ++gefragt;
        return false;
    };
    EXPECT_EQ(BildUebernehmen(pfad, k, true), pfad);
    EXPECT_EQ(BildUebernehmen("lok.jpg", k, false), std::string_view("lok.jpg"));
    const AnsiString drinnen = AnsiString::fromQString(ziel + "lok.jpg");
    EXPECT_EQ(BildUebernehmen(drinnen, k, true), drinnen);
    EXPECT_EQ(gefragt, 3);
    // A copy that fails keeps the full path.
    k.Immer = true;
    k.Kopieren = [](const QString&, const QString&) { return false; };
    schreiben(quelle, "drittes Bild");
    EXPECT_EQ(BildUebernehmen(pfad, k, true), pfad);
}
}  // namespace

namespace {
TEST_F(Artikelbefehle, ChangeIntoAnotherCategoryMovesTheViewAlongAndCancelMovesItBack)
{
    Waehlen("Lok V 100");
    schritte = {Eingabe([](TFensterEingabeFenster& f) { Kategoriewaehlen(f, 2); }),
                Eingabe([](TFensterEingabeFenster& f) {
                    EXPECT_EQ(f.GewaehlteKategorie, 3);
                    f.EingabeOk->click();
                })};
    w->Aktionen.MenuBearbeitenAendern->trigger();
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(Suchen("Lok V 100")->Kategorienummer, 3);
    EXPECT_EQ(w->Dok.AktuelleKategorie, 3);
    EXPECT_EQ(w->AktuellerArtikel(), Suchen("Lok V 100"));
    EXPECT_TRUE(w->Dok.Geaendert);
    // Changed again, then cancelled: the old category and view come back.
    w->SetzeGeaendert(false);
    schritte = {Eingabe([](TFensterEingabeFenster& f) { Kategoriewaehlen(f, 1); }), Abbruch()};
    w->Aktionen.MenuBearbeitenAendern->trigger();
    EXPECT_EQ(Suchen("Lok V 100")->Kategorienummer, 3);
    EXPECT_EQ(w->Dok.AktuelleKategorie, 3);
    EXPECT_FALSE(w->Dok.Geaendert);
}
}  // namespace

namespace {
TEST_F(Artikelbefehle, ViewerWalksTheShownItemsAndEndsAfterTheLast)
{
    // Category 1: "Lok BR 01" and "Lok V 100"; the others are not shown.
    w->ZeigeArtikel(w->Modell->Artikel(0));
    const ArtikelHandle erster = w->AktuellerArtikel();
    QStringList gesehen;
    auto weiter = [&](bool vor) {
        return [&, vor](QDialog& d) {
            auto* s = qobject_cast<TAnsicht*>(&d);
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(s->NurAnsicht);
            EXPECT_FALSE(s->Abbruch->isVisible());
            EXPECT_TRUE(s->SlideshowTimer->isActive());  // the slideshow setting
            gesehen << s->windowTitle();
            (vor ? s->Next : s->Prev)->click();
        };
    };
    schritte = {weiter(true), weiter(false), weiter(true), weiter(true)};
    const bool alteSlideshow = Programmeinstellungen.Slideshow;
    Programmeinstellungen.Slideshow = true;
    w->Aktionen.MenuAnsichtArtikelOeffnen->trigger();
    Programmeinstellungen.Slideshow = alteSlideshow;
    EXPECT_EQ(gezeigt, 4);
    ASSERT_EQ(gesehen.size(), 4);
    EXPECT_TRUE(gesehen[0].contains(erster->Kurztext.toQString())) << gesehen[0].toStdString();
    EXPECT_NE(gesehen[1], gesehen[0]);
    EXPECT_EQ(gesehen[2], gesehen[0]);
    EXPECT_EQ(gesehen[3], gesehen[1]);
    for (const QString& t : gesehen)
        EXPECT_FALSE(t.contains("Wagen Gbs"));
    // The picture windows belong to the main window again.
    ASSERT_NE(Bildfenster1, nullptr);
    EXPECT_EQ(Bildfenster1->parent(), w.get());
}
}  // namespace

namespace {
// With pictures shown always, the picture windows show the pictures of the
// current row however it moves: keys, a click, a command that selects an
// item.
TEST_F(Artikelbefehle, PictureWindowsFollowTheCurrentRow)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    w->Dok.Bilderverzeichnis = ordner.path() + QLatin1Char('/');
    // Each item a picture of a size of its own; two of them a second one.
    struct Bilder {
        const char* artikel;
        QSize eins, zwei;
    };
    const Bilder bilder[] = {{"Lok BR 01", {31, 21}, {}},
                             {"Wagen Gbs", {32, 22}, {42, 12}},
                             {"Lok V 100", {33, 23}, {}},
                             {"Gleis", {34, 24}, {44, 14}}};
    const auto speichern = [&](QSize g, const QString& name) {
        QImage b(g, QImage::Format_RGB32);
        b.fill(Qt::darkGreen);
        EXPECT_TRUE(b.save(w->Dok.Bilderverzeichnis + name, "BMP"));
        return AnsiString::fromQString(name);
    };
    for (const Bilder& b : bilder) {
        TDaten* a = Suchen(b.artikel);
        a->Bild1 = speichern(b.eins, QString::fromLatin1(b.artikel) + QStringLiteral(" 1.bmp"));
        if (b.zwei.isValid())
            a->Bild2 = speichern(b.zwei, QString::fromLatin1(b.artikel) + QStringLiteral(" 2.bmp"));
    }
    struct Zurueck {
        Einstellungswerte::Bildanzeige alt = Programmeinstellungen.Bildanzeigemodus;
        ~Zurueck() { Programmeinstellungen.Bildanzeigemodus = alt; }
    } zurueck;
    Programmeinstellungen.Bildanzeigemodus = Einstellungswerte::Bildanzeige::Immer;
    BildfensterpaarErzeugen(w.get());
    w->show();
    w->ZeigeKategorie(KategorieAlle);
    w->ZeigeArtikel(w->Modell->Artikel(0));
    w->Datenbereich->setFocus();
    ASSERT_EQ(w->Modell->rowCount(), 4);

    QTableView* liste = w->Datenbereich;
    const auto taste = [liste](Qt::Key k, Qt::KeyboardModifiers m = {}) {
        return [liste, k, m] { QTest::keyClick(liste, k, m); };
    };
    const auto klick = [liste](int zeile) {
        return [liste, zeile] {
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              liste->visualRect(liste->model()->index(zeile, 1)).center());
        };
    };
    struct Schritt {
        const char* name;
        std::function<void()> tun;
        int zeile;
    };
    const Schritt folge[] = {
        {"Down", taste(Qt::Key_Down), 1},
        {"Down again", taste(Qt::Key_Down), 2},
        {"Up", taste(Qt::Key_Up), 1},
        {"Ctrl+End", taste(Qt::Key_End, Qt::ControlModifier), 3},
        {"Ctrl+Home", taste(Qt::Key_Home, Qt::ControlModifier), 0},
        {"PageDown", taste(Qt::Key_PageDown), 3},
        {"PageUp", taste(Qt::Key_PageUp), 0},
        {"a click on another row", klick(2), 2},
        {"a click on the current row after the windows were closed",
         [&] {
             Bildfenster1->hide();
             Bildfenster2->hide();
             klick(2)();
         },
         2},
        {"a command that selects an item", [&] { w->ZeigeArtikel(w->Modell->Artikel(1)); }, 1},
    };
    for (const Schritt& s : folge) {
        SCOPED_TRACE(s.name);
        s.tun();
        ASSERT_EQ(liste->currentIndex().row(), s.zeile);
        const ArtikelHandle a = w->Modell->Artikel(s.zeile);
        const Bilder& b = *std::find_if(std::begin(bilder), std::end(bilder),
                                        [a](const Bilder& x) { return a->Kurztext == std::string_view(x.artikel); });
        ASSERT_NE(Bildfenster1, nullptr);
        EXPECT_TRUE(Bildfenster1->isVisible());
        EXPECT_TRUE(Bildfenster1->windowTitle().endsWith(QString::fromLatin1(b.artikel)))
            << Bildfenster1->windowTitle().toStdString();
        EXPECT_EQ(Bildfenster1->Bildkopie.size(), b.eins);
        EXPECT_EQ(Bildfenster2->isVisible(), b.zwei.isValid());
        if (b.zwei.isValid())
            EXPECT_EQ(Bildfenster2->Bildkopie.size(), b.zwei);
    }
}

// The viewer's sheet, from the menu and from the popup menu: spread over the
// 800 x 600 test screen at its first show (its button row alone is wider than
// that screen); after the user has moved and narrowed it, the next item's show
// puts its frame at the remembered place, and every close remembers where the
// user left it.
TEST_F(Artikelbefehle, ViewerSheetOpensAtItsRememberedPlaceAndRemembersWhereTheUserLeftIt)
{
    TFensterpositionen& p = Programmeinstellungen.Fensterpositionen;
    const TFensterpositionen vorher = p;
    for (QAction* befehl : {w->Aktionen.MenuAnsichtArtikelOeffnen, w->Aktionen.DatenPopUpOeffnen}) {
        SCOPED_TRACE(befehl->objectName().toStdString());
        w->ZeigeArtikel(w->Modell->Artikel(0));
        p.WdLinksAnzeige = 300;
        p.WdObenAnzeige = 200;
        QRect verlassen;
        schritte = {[&](QDialog& d) {
                        auto* s = qobject_cast<TAnsicht*>(&d);
                        ASSERT_NE(s, nullptr);
                        EXPECT_TRUE(s->BildschirmAngepasst);
                        EXPECT_EQ(RahmenVon(s).top(), 1);
                        s->setGeometry(40, 30, 600, 420);  // the user narrows and moves it
                        verlassen = RahmenVon(s);
                        s->Next->click();
                        s->move(200, 100);  // not where it was left: the next show must place it
                    },
                    [&](QDialog& d) {
                        auto* s = qobject_cast<TAnsicht*>(&d);
                        ASSERT_NE(s, nullptr);
                        EXPECT_EQ(QPoint(p.WdLinksAnzeige, p.WdObenAnzeige), verlassen.topLeft());
                        EXPECT_EQ(RahmenVon(s), verlassen);
                        s->move(s->pos() + QPoint(25, 15));
                        verlassen = RahmenVon(s);
                        s->Ok->click();
                    }};
        befehl->trigger();
        EXPECT_EQ(gezeigt, 2);
        gezeigt = 0;
        EXPECT_EQ(QPoint(p.WdLinksAnzeige, p.WdObenAnzeige), verlassen.topLeft());
        EXPECT_NE(verlassen.topLeft(), QPoint(1, 1));
    }
    p = vorher;
}
}  // namespace
