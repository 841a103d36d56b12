// The item commands without widgets: New, Change with "Further article",
// Delete, Cut and Paste over a document, the window's dialogs answered from
// a script.

#include "mainwindow/core/artikelbefehle.h"
#include "mainwindow/core/sortierung.h"
#include "support/dokumentbau.h"

#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The window's side as a script: each shown entry window takes the next
// answer and may type into the item first.
class Skript final : public Artikeldialoge {
public:
    explicit Skript(Dokument& dok) : dok_(&dok) {}

    struct Schritt {
        Antwort antwort;
        std::function<void(TDaten&)> tippen;  // on OK, the values typed
        std::int32_t kategorie = 0;           // a category switch in the window (0: none)
    };
    std::deque<Schritt> schritte;
    std::vector<std::string> gezeigt;          // short texts of the items shown
    std::vector<bool> weiterAngeboten;         // "Further article" offered, per window
    std::vector<std::size_t> zeilen;           // items in the display order, per window shown
    std::vector<std::string> aufgefrischtMit;  // the current item of each refresh
    int sortiert = 0, aufgefrischt = 0, geaendert = 0, zurueck = 0;
    bool kategorieFragen = false;
    std::int32_t ansicht = KategorieAlle;

    Antwort Neu(TDaten& neu) override { return Zeigen(neu, nullptr); }
    Antwort Aendern(ArtikelHandle a, const std::function<bool()>& weiterMoeglich) override
    {
        return Zeigen(*a, &weiterMoeglich);
    }
    void KategorieZurueck(std::int32_t) override { ++zurueck; }
    bool Loeschen(ArtikelHandle a, bool ausschneiden) override
    {
        gezeigt.push_back(std::string(a->Kurztext.view()) + (ausschneiden ? " (cut)" : ""));
        return Naechster().antwort.bestaetigt;
    }
    void Loslassen(ArtikelHandle) override {}
    bool GezeigteKategorieNehmen() override { return kategorieFragen; }
    bool ImBlick(const TDaten& a) const override { return ansicht == KategorieAlle || a.Kategorienummer == ansicht; }
    void Sortieren() override
    {
        ++sortiert;
        Sortierung::Sortieren(dok_->Sortierfelder, dok_->Artikelliste, dok_->Anzeigeliste);
    }
    void ListeAuffrischen(ArtikelHandle a) override
    {
        ++aufgefrischt;
        aufgefrischtMit.emplace_back(a->Kurztext.view());
    }
    void Geaendert() override { ++geaendert; }
    double Jetzt() const override { return 46000.5; }

private:
    Schritt Naechster()
    {
        EXPECT_FALSE(schritte.empty()) << "an entry window more than scripted";
        if (schritte.empty())
            return {};
        Schritt s = schritte.front();
        schritte.pop_front();
        return s;
    }
    Antwort Zeigen(TDaten& a, const std::function<bool()>* weiterMoeglich)
    {
        gezeigt.emplace_back(a.Kurztext.view());
        std::size_t n = 0;
        for (ArtikelHandle x = dok_->Anzeigeliste; x; x = x->AnzeigeNachfolger())
            ++n;
        zeilen.push_back(n);
        Schritt s = Naechster();
        if (s.kategorie) {
            a.Kategorienummer = s.kategorie;
            s.antwort.kategorieGewechselt = true;
            if (ansicht != KategorieAlle)
                ansicht = s.kategorie;
        }
        if (weiterMoeglich)
            weiterAngeboten.push_back((*weiterMoeglich)());
        if (s.antwort.bestaetigt && s.tippen)
            s.tippen(a);
        return s.antwort;
    }
    Dokument* dok_;
};

using Schritt = Skript::Schritt;
const Artikeldialoge::Antwort OK{true, false, false};
const Artikeldialoge::Antwort Weiter{true, true, false};
const Artikeldialoge::Antwort Abbruch{false, false, false};
const Artikeldialoge::Antwort AbbruchWeiter{false, true, false};

class Artikelablauf : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* n : {"Locos", "Wagons", "Track"})
            KategorieAnhaengen(dok, n);
        // Every item sorts equal: no manufacturer, no article number.
        Neu(1, "10", "BR 01");
        Neu(2, "41", "Gbs");
        Neu(1, "7", "V 100");
        Neu(3, "3", "Gleis");
        Neu(1, "12", "E 10");
        dok.Anzeigeliste = dok.Artikelliste;
        befehle.HoechsteNummerErmitteln();
    }
    TDaten* Neu(std::int32_t kategorie, const char* nummer, const char* text)
    {
        TDaten* a = ArtikelAnhaengen(dok, kategorie);
        a->Inventarnummer = nummer;
        a->Kurztext = text;
        return a;
    }
    TDaten* Suchen(const char* text) const
    {
        for (ArtikelHandle a = dok.Artikelliste; a; a = a->Nachfolger())
            if (a->Kurztext.view() == text)
                return a;
        return nullptr;
    }
    std::vector<std::string> Speicherfolge() const
    {
        std::vector<std::string> t;
        for (ArtikelHandle a = dok.Artikelliste; a; a = a->Nachfolger())
            t.emplace_back(a->Kurztext.view());
        return t;
    }
    std::vector<std::string> Anzeigefolge() const
    {
        std::vector<std::string> t;
        for (ArtikelHandle a = dok.Anzeigeliste; a; a = a->AnzeigeNachfolger())
            t.emplace_back(a->Kurztext.view());
        return t;
    }

    Dokument dok;
    TArtikelbefehle befehle{dok};
    Skript skript{dok};
};

using Texte = std::vector<std::string>;

// The Change loop walks the items of the view in display order; each changed
// item goes in front of its equals at once, so the list of the next round
// shows it; "Further article" is offered only while an item follows.
TEST_F(Artikelablauf, ChangeWithFurtherArticleWalksTheViewAndMovesEachChangedItemInFront)
{
    skript.ansicht = 1;
    const double ungeaendert = Suchen("V 100")->Aenderungsdatum;
    skript.schritte = {Schritt{Weiter, [](TDaten& a) { a.Inventarnummer = "77"; }},
                       Schritt{AbbruchWeiter, [](TDaten& a) { a.Kurztext = "never stored"; }}, Schritt{Weiter, {}}};
    const TArtikelbefehle::Ausgang aus = befehle.Aendern(Suchen("BR 01"), skript);
    EXPECT_EQ(skript.gezeigt, (Texte{"BR 01", "V 100", "E 10"}));
    EXPECT_EQ(skript.weiterAngeboten, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(aus.aktuell, Suchen("E 10"));
    EXPECT_TRUE(aus.geaendert);
    EXPECT_FALSE(aus.ansichtBewegt);
    EXPECT_EQ(Speicherfolge(), (Texte{"E 10", "BR 01", "Gbs", "V 100", "Gleis"}));
    EXPECT_EQ(Anzeigefolge(), Speicherfolge());
    EXPECT_EQ(skript.sortiert, 2);
    // Refreshed before each round that followed a change; "Further
    // article" on the last item ends the command, and the window says why.
    EXPECT_EQ(skript.aufgefrischt, 2);
    EXPECT_EQ(skript.aufgefrischtMit, (Texte{"BR 01", "E 10"}));
    EXPECT_TRUE(aus.keinWeiterer);
    EXPECT_EQ(skript.geaendert, 2);
    EXPECT_EQ(dok.HoechsteArtikelnummer, 77);
    EXPECT_EQ(Suchen("BR 01")->Aenderungsdatum, 46000.5);
    EXPECT_EQ(Suchen("V 100")->Aenderungsdatum, ungeaendert);  // cancelled
    EXPECT_TRUE(skript.schritte.empty());
}

// "Further article" after the last item of the view ends the command with
// the window's "not found"; anywhere else it goes on, and OK or Cancel end
// without it.
TEST_F(Artikelablauf, FurtherArticleAfterTheLastItemOfTheViewEndsAsNotFound)
{
    // Every round moves the changed item in front: each case starts from the
    // list as the cases before have left it.
    const auto letzter = [this](std::int32_t kategorie) {
        ArtikelHandle l = nullptr, vorletzter = nullptr;
        for (ArtikelHandle a = dok.Anzeigeliste; a; a = a->AnzeigeNachfolger())
            if (kategorie == KategorieAlle || a->Kategorienummer == kategorie) {
                vorletzter = l;
                l = a;
            }
        return kategorie == KategorieAlle ? vorletzter : l;
    };
    struct Fall {
        const char* name;
        std::int32_t ansicht;  // the start is its last item (all items: the last but one)
        std::vector<Schritt> schritte;
        std::size_t runden;
        bool keinWeiterer;
    };
    const std::vector<Fall> faelle = {
        {"followed only by items of other categories", 2, {Schritt{Weiter, {}}}, 1, true},
        {"the last item of its category", 1, {Schritt{Weiter, {}}}, 1, true},
        {"one before the last of all items", KategorieAlle, {Schritt{Weiter, {}}, Schritt{OK, {}}}, 2, false},
        {"OK on the last item", 1, {Schritt{OK, {}}}, 1, false},
        {"Cancel on the last item", 1, {Schritt{Abbruch, {}}}, 1, false},
    };
    ASSERT_NE(Suchen("Gbs")->AnzeigeNachfolger(), nullptr);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        skript = Skript(dok);
        skript.ansicht = f.ansicht;
        skript.schritte.assign(f.schritte.begin(), f.schritte.end());
        const TArtikelbefehle::Ausgang aus = befehle.Aendern(letzter(f.ansicht), skript);
        ASSERT_EQ(skript.gezeigt.size(), f.runden);
        EXPECT_EQ(aus.keinWeiterer, f.keinWeiterer);
        EXPECT_EQ(aus.aktuell, Suchen(skript.gezeigt.back().c_str()));
        EXPECT_TRUE(skript.schritte.empty());
    }
}

// Cancel without a change: nothing sorted, nothing marked, the list left alone.
TEST_F(Artikelablauf, ChangeCancelledChangesNothing)
{
    struct Fall {
        const char* name;
        std::int32_t ansicht;
        std::int32_t wechsel;  // category switch in the window
        bool bewegt;
        int zurueck;
    };
    const Fall faelle[] = {
        {"plain cancel", KategorieAlle, 0, false, 0},
        {"cancel after a category switch", 1, 2, true, 1},
        {"cancel after a switch in all items", KategorieAlle, 3, true, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        skript = Skript(dok);
        skript.ansicht = f.ansicht;
        skript.schritte = {Schritt{Abbruch, {}, f.wechsel}};
        const Texte vorher = Speicherfolge();
        const TArtikelbefehle::Ausgang aus = befehle.Aendern(Suchen("V 100"), skript);
        EXPECT_EQ(aus.aktuell, Suchen("V 100"));
        EXPECT_FALSE(aus.geaendert);
        EXPECT_EQ(aus.ansichtBewegt, f.bewegt);
        EXPECT_EQ(Suchen("V 100")->Kategorienummer, 1);
        EXPECT_EQ(skript.zurueck, f.zurueck);
        EXPECT_EQ(skript.sortiert + skript.aufgefrischt + skript.geaendert, 0);
        EXPECT_EQ(Speicherfolge(), vorher);
    }
}

// New numbers one above the highest, follows a typed number, and a Cancel
// adds nothing.
TEST_F(Artikelablauf, NewNumbersItemsInARowAndCancelAddsNothing)
{
    ASSERT_EQ(dok.HoechsteArtikelnummer, 41);
    std::vector<std::string> nummern;
    auto merken = [&](TDaten& a) { nummern.emplace_back(a.Inventarnummer.view()); };
    skript.schritte = {Schritt{Weiter, merken},
                       Schritt{Weiter,
                               [&](TDaten& a) {
                                   merken(a);
                                   a.Inventarnummer = "100";
                               }},
                       Schritt{Abbruch, {}}};
    const TArtikelbefehle::Ausgang aus = befehle.Neu(2, skript);
    EXPECT_EQ(nummern, (Texte{"42", "43"}));
    EXPECT_EQ(aus.aktuell, nullptr);  // the last round was cancelled
    EXPECT_TRUE(aus.geaendert);
    EXPECT_EQ(dok.Artikelanzahl, 7);
    EXPECT_EQ(dok.HoechsteArtikelnummer, 100);
    EXPECT_EQ(dok.Artikelliste->Inventarnummer.view(), "100");
    EXPECT_EQ(dok.Artikelliste->Kategorienummer, 2);
    EXPECT_EQ(dok.Artikelliste->Anlagedatum, 46000.5);

    skript.schritte = {Schritt{Abbruch, {}}};
    const TArtikelbefehle::Ausgang nichts = befehle.Neu(2, skript);
    EXPECT_FALSE(nichts.geaendert);
    EXPECT_EQ(dok.Artikelanzahl, 7);
    EXPECT_EQ(skript.geaendert, 2);
}

// Each new item that "Further article" stores is in the list, in its place,
// before the next round; the last round's item is left to the window's
// closing sort.
TEST_F(Artikelablauf, NewWithFurtherArticleShowsEachNewItemBeforeTheNextRound)
{
    const auto text = [](const char* t) { return [t](TDaten& a) { a.Kurztext = t; }; };
    skript.schritte = {Schritt{Weiter, text("N1")}, Schritt{Weiter, text("N2")}, Schritt{Weiter, text("N3")},
                       Schritt{Abbruch, {}}};
    befehle.Neu(1, skript);
    EXPECT_EQ(skript.zeilen, (std::vector<std::size_t>{5, 6, 7, 8}));
    EXPECT_EQ(skript.aufgefrischtMit, (Texte{"N1", "N2", "N3"}));
    EXPECT_EQ(skript.sortiert, 3);
    EXPECT_EQ(Anzeigefolge().size(), 8u);

    skript = Skript(dok);
    skript.schritte = {Schritt{Weiter, text("N4")}, Schritt{OK, text("N5")}};
    befehle.Neu(1, skript);
    EXPECT_EQ(skript.aufgefrischtMit, (Texte{"N4"}));
    EXPECT_EQ(dok.Artikelanzahl, 10);
}

// Delete counts the highest number again every time; Cut confirms as Cut
// and leaves the cut state clear whatever the answer.
TEST_F(Artikelablauf, DeleteCountsTheHighestNumberAgainAndCutClearsItsState)
{
    Suchen("Gbs")->Inventarnummer = "5";  // changed down since the count
    ASSERT_EQ(dok.HoechsteArtikelnummer, 41);
    skript.schritte = {Schritt{OK, {}}};
    EXPECT_TRUE(befehle.Loeschen(Suchen("Gleis"), skript));
    EXPECT_EQ(dok.HoechsteArtikelnummer, 12);
    EXPECT_EQ(befehle.NaechsteNummer().view(), "13");
    EXPECT_EQ(dok.Artikelanzahl, 4);

    skript.schritte = {Schritt{Abbruch, {}}, Schritt{OK, {}}};
    EXPECT_FALSE(befehle.Herausnehmen(Suchen("E 10"), skript));
    EXPECT_FALSE(befehle.Ausschneiden);
    EXPECT_TRUE(befehle.Herausnehmen(Suchen("E 10"), skript));
    EXPECT_FALSE(befehle.Ausschneiden);
    EXPECT_EQ(skript.gezeigt, (Texte{"Gleis", "E 10 (cut)", "E 10 (cut)"}));
    EXPECT_EQ(Suchen("E 10"), nullptr);
    EXPECT_EQ(dok.HoechsteArtikelnummer, 10);
    EXPECT_EQ(Speicherfolge(), (Texte{"BR 01", "Gbs", "V 100"}));
}

// Paste: the next number, the category by the paste rules, sorted in front
// of its equals.
TEST_F(Artikelablauf, PasteNumbersAndPlacesTheItem)
{
    struct Fall {
        std::int32_t eigene, angezeigt;
        bool frage;
        std::int32_t kategorie;
    };
    const Fall faelle[] = {
        {2, 2, false, 2}, {2, 0, false, 2}, {9, 0, false, 1}, {2, 3, true, 3}, {2, 3, false, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.eigene << " into " << f.angezeigt);
        auto neu = std::make_unique<TDaten>();
        neu->NotizAnlegen()->Artikel = neu.get();
        neu->Kurztext = "pasted";
        neu->Inventarnummer = "5";
        neu->Kategorienummer = f.eigene;
        skript.kategorieFragen = f.frage;
        const std::int32_t hoechste = dok.HoechsteArtikelnummer;
        ArtikelHandle a = befehle.Einfuegen(std::move(neu), f.angezeigt, skript);
        EXPECT_EQ(a->Kategorienummer, f.kategorie);
        EXPECT_EQ(a->Inventarnummer.view(), std::to_string(hoechste + 1));
        EXPECT_EQ(dok.HoechsteArtikelnummer, hoechste + 1);
        EXPECT_EQ(dok.Artikelliste, a);
        EXPECT_EQ(dok.Anzeigeliste, a);
    }
    EXPECT_EQ(dok.Artikelanzahl, 10);
}

// ---------------------------------------------------------------- quick price change

// The price dialog as a script: each show takes the next button and text.
class Preisskript final : public Preisdialoge {
public:
    std::deque<Antwort> antworten;
    std::vector<std::string> gezeigt;  // short text, "+" when Next was offered
    std::vector<std::string> weiter;   // the items Next went on to
    int ungueltig = 0, geaendert = 0;

    Antwort Zeigen(const TDaten& a, bool naechste) override
    {
        gezeigt.push_back(std::string(a.Kurztext.view()) + (naechste ? "+" : ""));
        EXPECT_FALSE(antworten.empty()) << "a price dialog more than scripted";
        if (antworten.empty())
            return {};
        Antwort r = antworten.front();
        antworten.pop_front();
        return r;
    }
    void Ungueltig() override { ++ungueltig; }
    void Geaendert() override { ++geaendert; }
    void Weiter(ArtikelHandle a) override { weiter.emplace_back(a->Kurztext.view()); }
};

// Next walks the storage successors to the next item of the shown category
// (any item when all are shown); a text that is no number keeps the price
// and is told; Next is offered only where a storage successor follows.
TEST_F(Artikelablauf, QuickPriceChangeWalksTheShownCategoryAndKeepsPricesThatAreNoNumber)
{
    using Knopf = Preisdialoge::Knopf;
    const auto preis = [](Knopf k, const char* t) { return Preisdialoge::Antwort{k, AnsiString(t)}; };
    struct Fall {
        const char* name;
        std::int32_t ansicht;
        const char* start;
        std::vector<Preisdialoge::Antwort> antworten;
        Texte gezeigt, weiter;
        std::vector<double> preise;  // BR 01, Gbs, V 100, Gleis, E 10 afterwards
        int ungueltig, geaendert;
        const char* letzter;
    };
    const std::vector<Fall> faelle = {
        {"all items",
         KategorieAlle,
         "BR 01",
         {preis(Knopf::Naechste, "1'234.50"), preis(Knopf::Naechste, "12,5"), preis(Knopf::Naechste, "abc"),
          preis(Knopf::Ok, "3")},
         {"BR 01+", "Gbs+", "V 100+", "Gleis+"},
         {"Gbs", "V 100", "Gleis"},
         {1234.5, 12.5, 1.0, 3.0, 1.0},
         1,
         3,
         "Gleis"},
        {"one category, to its last item",
         1,
         "BR 01",
         {preis(Knopf::Naechste, "5"), preis(Knopf::Naechste, "6"), preis(Knopf::Naechste, "7")},
         {"BR 01+", "V 100+", "E 10"},
         {"V 100", "E 10"},
         {5.0, 1.0, 6.0, 1.0, 7.0},
         0,
         3,
         "E 10"},
        {"the last item of a category that has more in storage order",
         2,
         "Gbs",
         {preis(Knopf::Naechste, "8")},
         {"Gbs+"},
         {},
         {1.0, 8.0, 1.0, 1.0, 1.0},
         0,
         1,
         "Gbs"},
        {"Cancel",
         KategorieAlle,
         "V 100",
         {preis(Knopf::Abbruch, "9")},
         {"V 100+"},
         {},
         {1.0, 1.0, 1.0, 1.0, 1.0},
         0,
         0,
         "V 100"},
    };
    const char* const namen[] = {"BR 01", "Gbs", "V 100", "Gleis", "E 10"};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char* n : namen)
            Suchen(n)->Katalogwert = 1.0;
        Preisskript d;
        d.antworten.assign(f.antworten.begin(), f.antworten.end());
        EXPECT_EQ(befehle.Preisaendern(Suchen(f.start), f.ansicht, d), Suchen(f.letzter));
        EXPECT_EQ(d.gezeigt, f.gezeigt);
        EXPECT_EQ(d.weiter, f.weiter);
        for (std::size_t i = 0; i < std::size(namen); ++i)
            EXPECT_DOUBLE_EQ(Suchen(namen[i])->Katalogwert, f.preise[i]) << namen[i];
        EXPECT_EQ(d.ungueltig, f.ungueltig);
        EXPECT_EQ(d.geaendert, f.geaendert);
        EXPECT_TRUE(d.antworten.empty());
    }
    Preisskript keiner;
    EXPECT_EQ(befehle.Preisaendern(nullptr, KategorieAlle, keiner), nullptr);
    EXPECT_TRUE(keiner.gezeigt.empty());
}

// ---------------------------------------------------------------- online picture

// A picture that a lookup stored goes into the first empty picture field;
// with both filled nothing is stored, yet the document counts as changed; a
// name without its file, or no name, changes nothing.
TEST_F(Artikelablauf, OnlinePictureGoesIntoTheFirstEmptyPictureField)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    dok.Bilderverzeichnis = ordner.path() + QLatin1Char('/');
    QFile datei(dok.Bilderverzeichnis + QStringLiteral("r1.jpg"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    struct Fall {
        const char* name;
        const char *bild1, *bild2, *datei;
        bool geaendert;
        const char *bild1Danach, *bild2Danach;
    };
    const Fall faelle[] = {
        {"both empty", "", "", "r1.jpg", true, "r1.jpg", ""},
        {"picture 1 filled", "a.jpg", "", "r1.jpg", true, "a.jpg", "r1.jpg"},
        {"only picture 2 filled", "", "b.jpg", "r1.jpg", true, "r1.jpg", "b.jpg"},
        {"both filled", "a.jpg", "b.jpg", "r1.jpg", true, "a.jpg", "b.jpg"},
        {"no such file", "", "", "r2.jpg", false, "", ""},
        {"no name", "", "", "", false, "", ""},
    };
    TDaten* a = Suchen("Gbs");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        a->Bild1 = f.bild1;
        a->Bild2 = f.bild2;
        EXPECT_EQ(befehle.OnlineBildUebernehmen(a, QString::fromLatin1(f.datei)), f.geaendert);
        EXPECT_EQ(a->Bild1.view(), f.bild1Danach);
        EXPECT_EQ(a->Bild2.view(), f.bild2Danach);
    }
    EXPECT_FALSE(befehle.OnlineBildUebernehmen(nullptr, QStringLiteral("r1.jpg")));
}

}  // namespace
