#include "model/daten.h"
#include "model/feldcodes.h"
#include "model/kategorie.h"
#include "platform/speicherwaechter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

TEST(Daten, NewItemHasTheConstructorValues)
{
    TDaten d;
    const double heute = Heute();
    EXPECT_EQ(d.Kategorienummer, 1);
    EXPECT_EQ(d.Stueck, 1);
    EXPECT_EQ(d.Originalverpackung, 1);
    EXPECT_EQ(d.Lieferbarkeit, 1);
    EXPECT_EQ(d.Kinematik, 0);
    EXPECT_EQ(d.Modellzustand, 0);
    for (double v : {d.Kaufdatum, d.Wartung, d.Anlagedatum, d.Aenderungsdatum})
        EXPECT_EQ(v, heute);
    // Every other number is 0 and every text empty, checked through the field table.
    for (const FeldInfo& f : Feldcodes()) {
        if (f.text) {
            EXPECT_TRUE((d.*f.text).empty()) << f.name;
        }
        if (f.zahl && f.typ == FeldTyp::Zahl) {
            EXPECT_EQ(d.*f.zahl, 0.0) << f.name;
        }
        if (f.ganzzahl && f.code != 7) {
            EXPECT_EQ(d.*f.ganzzahl, 0) << f.name;
        }
    }
    EXPECT_EQ(d.Notiz(), nullptr);
    EXPECT_EQ(d.Nachfolger(), nullptr);
    EXPECT_EQ(d.AnzeigeVorgaenger(), nullptr);
}

// Fills every member through the field table with a value derived from its code.
static void fillAll(TDaten& d, int salt)
{
    d.Kategorienummer = 3 + salt;
    for (const FeldInfo& f : Feldcodes()) {
        if (f.text)
            d.*f.text = AnsiString(std::string("v") + std::to_string(f.code * 10 + salt));
        else if (f.ganzzahl)
            d.*f.ganzzahl = f.code + salt;
        else if (f.zahl)
            d.*f.zahl = f.code + salt + 0.25;
        else if (f.flag)
            d.*f.flag = std::uint8_t((f.code + salt) % 2);
    }
}

TEST(Daten, ZuweisenCopiesEveryDataMemberButNoLinks)
{
    TDaten quelle, ziel, a, b;
    fillAll(quelle, 1);
    ziel.SetzeNachfolger(&a);
    ziel.SetzeAnzeigeVorgaenger(&b);
    ziel.Zuweisen(quelle);
    EXPECT_EQ(ziel.Kategorienummer, quelle.Kategorienummer);
    for (const FeldInfo& f : Feldcodes()) {
        if (f.text) {
            EXPECT_EQ(ziel.*f.text, quelle.*f.text) << f.name;
        }
        if (f.ganzzahl) {
            EXPECT_EQ(ziel.*f.ganzzahl, quelle.*f.ganzzahl) << f.name;
        }
        if (f.zahl) {
            EXPECT_EQ(ziel.*f.zahl, quelle.*f.zahl) << f.name;
        }
        if (f.flag) {
            EXPECT_EQ(ziel.*f.flag, quelle.*f.flag) << f.name;
        }
    }
    EXPECT_EQ(ziel.Nachfolger(), &a);
    EXPECT_EQ(ziel.AnzeigeVorgaenger(), &b);
    // Members without a field code go along too, and nothing else differs.
    quelle.Anlagedatum = 1000.5;
    quelle.Aenderungsdatum = 2000.75;
    ziel.Zuweisen(quelle);
    EXPECT_EQ(ziel.Anlagedatum, 1000.5);
    EXPECT_EQ(ziel.Aenderungsdatum, 2000.75);
    EXPECT_TRUE(static_cast<const Artikeldaten&>(ziel) == quelle);
    EXPECT_FALSE(static_cast<const Artikeldaten&>(TDaten()) == quelle);
}

TEST(Daten, ZuweisenCopiesNotesOnlyWhenBothHaveThem)
{
    TDaten quelle, ohne, mit;
    quelle.NotizAnlegen()->Text = "Motor getauscht";
    ohne.Zuweisen(quelle);
    EXPECT_EQ(ohne.Notiz(), nullptr);
    mit.NotizAnlegen()->Text = "alt";
    mit.Zuweisen(quelle);
    EXPECT_EQ(mit.Notiz()->Text, "Motor getauscht");
    EXPECT_EQ(mit.Notiz()->Artikel, &mit);
    TDaten leer;
    mit.Zuweisen(leer);  // source without notes leaves the target's notes
    EXPECT_EQ(mit.Notiz()->Text, "Motor getauscht");
}

// Notes are given, taken and replaced without leaving the item pointing at
// notes it no longer has.
TEST(Daten, NotesComeAndGo)
{
    TDaten d;
    EXPECT_EQ(d.Notiz(), nullptr);
    EXPECT_EQ(d.NotizAbgeben(), nullptr);
    TText* n = d.NotizAnlegen();
    EXPECT_EQ(n->Artikel, &d);
    EXPECT_TRUE(n->Text.empty());
    n->Text = "Vom Flohmarkt, Originalkarton leicht beschaedigt.";
    EXPECT_EQ(d.NotizAnlegen(), n);  // a second call keeps the text
    EXPECT_EQ(n->Text, "Vom Flohmarkt, Originalkarton leicht beschaedigt.");

    std::unique_ptr<TText> weg = d.NotizAbgeben();
    ASSERT_NE(weg, nullptr);
    EXPECT_EQ(weg->Text, "Vom Flohmarkt, Originalkarton leicht beschaedigt.");
    EXPECT_EQ(d.Notiz(), nullptr);
    EXPECT_TRUE(d.NotizAnlegen()->Text.empty());  // new notes start empty

    weg->Artikel = nullptr;
    d.SetzeNotiz(std::move(weg));
    ASSERT_NE(d.Notiz(), nullptr);
    EXPECT_EQ(d.Notiz()->Text, "Vom Flohmarkt, Originalkarton leicht beschaedigt.");
    EXPECT_EQ(d.Notiz()->Artikel, &d);
    d.SetzeNotiz(nullptr);
    EXPECT_EQ(d.Notiz(), nullptr);
}

TEST(Daten, VerkettenBuildsBothOrders)
{
    TDaten* a = new TDaten;
    TDaten* b = new TDaten;
    TDaten* c = new TDaten;
    ArtikelVerketten(a, b);
    ArtikelVerketten(b, c);
    EXPECT_EQ(a->Nachfolger(), b);
    EXPECT_EQ(a->AnzeigeNachfolger(), b);
    EXPECT_EQ(c->Vorgaenger(), b);
    EXPECT_EQ(c->AnzeigeVorgaenger(), b);
    EXPECT_EQ(a->Vorgaenger(), nullptr);
    // Linking behind an item that already had a successor leaves that one pointing back.
    TDaten* d = new TDaten;
    ArtikelVerketten(a, d);
    EXPECT_EQ(a->Nachfolger(), d);
    EXPECT_EQ(b->Vorgaenger(), a);
    EXPECT_EQ(d->Nachfolger(), nullptr);
    ArtikelVerketten(d, b);  // chain a-d-b-c again so all four are released
    ArtikelFreigeben(a);
    ArtikelFreigeben(nullptr);  // an empty document visits nothing
}

// Items come and go one at a time (delete, cut) and all at once (close),
// over several of the allocator's slabs: every item must keep its own data
// and memory while others are freed and made around it.
TEST(Daten, ItemsFreedAndMadeAroundOthersKeepTheirData)
{
    constexpr int kAnzahl = 4000;  // a few slabs' worth
    auto pruefen = [](const TDaten* a, int i) {
        return a->Inventarnummer == AnsiString(std::to_string(i)) && a->Stueck == i && a->Notiz()
            && a->Notiz()->Text == AnsiString("Notiz " + std::to_string(i));
    };
    auto machen = [](int i) {
        auto a = std::make_unique<TDaten>();
        a->Inventarnummer = AnsiString(std::to_string(i));
        a->Stueck = i;
        a->NotizAnlegen()->Text = AnsiString("Notiz " + std::to_string(i));
        return a;
    };
    std::vector<std::unique_ptr<TDaten>> artikel;
    for (int i = 0; i < kAnzahl; ++i)
        artikel.push_back(machen(i));
    // every third freed, then every slab but one emptied from its middle
    for (int i = 0; i < kAnzahl; i += 3)
        artikel[std::size_t(i)].reset();
    for (int i = 1000; i < 3000; ++i)
        artikel[std::size_t(i)].reset();
    for (int i = 0; i < kAnzahl; ++i)
        if (!artikel[std::size_t(i)])
            artikel[std::size_t(i)] = machen(i + kAnzahl);
    std::set<const TDaten*> adressen;
    for (int i = 0; i < kAnzahl; ++i) {
        const TDaten* a = artikel[std::size_t(i)].get();
        const bool neu = i % 3 == 0 || (i >= 1000 && i < 3000);
        EXPECT_TRUE(pruefen(a, neu ? i + kAnzahl : i)) << i;
        EXPECT_TRUE(adressen.insert(a).second) << i;
    }

    // all at once along the storage order, as a document closes
    ArtikelHandle kopf = nullptr, letzter = nullptr;
    for (auto& a : artikel) {
        ArtikelHandle h = a.release();
        if (letzter)
            ArtikelVerketten(letzter, h);
        else
            kopf = h;
        letzter = h;
    }
    ArtikelFreigeben(kopf);
    // and the memory serves the next document
    std::vector<std::unique_ptr<TDaten>> danach;
    for (int i = 0; i < kAnzahl; ++i)
        danach.push_back(machen(i));
    for (int i = 0; i < kAnzahl; ++i)
        EXPECT_TRUE(pruefen(danach[std::size_t(i)].get(), i)) << i;
}

// Every build takes items from the allocator's slabs: a freed item's slot is
// the next one handed out, whole. Under AddressSanitizer the slabs are
// checked as malloc's heap is: a freed item and a slot never handed out are
// out of bounds.
TEST(Daten, SlotsOfFreedItemsServeAgainAndAreCheckedMeanwhile)
{
    TDaten* a = new TDaten;
    a->Inventarnummer = AnsiString("ein langer Text");
    const auto stelle = reinterpret_cast<std::uintptr_t>(a);
    delete a;
    auto b = std::make_unique<TDaten>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.get()), stelle);
    EXPECT_TRUE(b->Inventarnummer.empty());
    TDaten kopie;
    kopie.Zuweisen(*b);  // reads every data member
#ifdef RAZU_ASAN
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto lesen = [](std::uintptr_t d, std::size_t stelle) {
        static_cast<void>(reinterpret_cast<const volatile char*>(d)[stelle]);
    };
    EXPECT_DEATH(
        {
            TDaten* d = new TDaten;
            const auto frei = reinterpret_cast<std::uintptr_t>(d);
            delete d;
            lesen(frei, sizeof(TDaten) / 2);
        },
        "AddressSanitizer: use-after-poison");
    EXPECT_DEATH(
        {
            const auto d = reinterpret_cast<std::uintptr_t>(new TDaten);
            lesen(d, sizeof(TDaten) - 1);
            lesen(d, sizeof(TDaten));  // the next slot
        },
        "AddressSanitizer: use-after-poison");
#endif
}

TEST(Daten, FlagWordByFormat)
{
    struct {
        const char* modellart;
        int format;
        std::uint16_t bits;
    } cases[] = {
        {"", 170, 0},
        {"Katalogmodell", 170, 0},
        {"KATALOGMODELL", 170, 0},
        {"Special model", 170, afSondermodell},
        {"limited SPECIAL model", 170, afSondermodell | afLimitiertesModell},
        {"Limited special model", 250, 0},
    };
    for (const auto& c : cases) {
        TDaten d;
        d.Modellart = c.modellart;
        EXPECT_EQ(d.Artikelflags(c.format) & (afSondermodell | afLimitiertesModell), c.bits) << c.modellart;
    }
    TDaten d;
    d.SetzeArtikelflags(afSondermodell | afLimitiertesModell | afKinematik, 170);
    EXPECT_EQ(d.Modellart, "Limited special model");
    EXPECT_EQ(d.Kinematik, 1);
    EXPECT_EQ(d.Originalverpackung, 0);
    TDaten e;
    e.Modellart = "Museum";
    e.SetzeArtikelflags(afSondermodell, 250);  // ignored in the current format
    EXPECT_EQ(e.Modellart, "Museum");
    EXPECT_EQ(e.Artikelflags(250), 0);
    EXPECT_EQ(TDaten().Artikelflags(250), afLieferbarkeit | afOriginalverpackung);
}

TEST(Feldcodes, TableCoversEveryAssignedCodeOnce)
{
    std::set<int> codes;
    for (const FeldInfo& f : Feldcodes())
        EXPECT_TRUE(codes.insert(f.code).second) << f.code;
    EXPECT_EQ(codes.size(), 91u + 11u);
    for (int unassigned : {0, 26, 93, 100, 112, -1, 0xFFFF})
        EXPECT_EQ(FeldInfoZu(unassigned), nullptr) << unassigned;
    // Each switch governs at least one code; computed codes follow their base switch.
    std::set<int> switches;
    for (const FeldInfo& f : Feldcodes())
        if (f.schalter >= 0)
            switches.insert(f.schalter);
    EXPECT_EQ(switches.size(), std::size_t(AnzahlFeldschalter));
    struct {
        int code;
        int schalter;
        FeldTyp typ;
    } cases[] = {
        {18, fsKatalogwert, FeldTyp::Berechnet}, {74, fsKaufpreis, FeldTyp::Berechnet},
        {75, fsKaufpreis, FeldTyp::Berechnet},   {76, fsSchaetzwert, FeldTyp::Berechnet},
        {81, -1, FeldTyp::Zeitstempel},          {82, -1, FeldTyp::Zeitstempel},
        {77, fsAchsfolgeTender, FeldTyp::Text},  {91, fsAnzahlHaftreifen, FeldTyp::Ganzzahl},
        {20, fsKaufdatum, FeldTyp::Datum},       {111, fsZusatz11, FeldTyp::Text},
        {58, fsPlatine, FeldTyp::Text},          {73, fsReedkontakt, FeldTyp::Text},
        {49, fsInnenbeleuchtung, FeldTyp::Text}, {55, fsHaftreifen, FeldTyp::Text},
    };
    for (const auto& c : cases) {
        const FeldInfo* f = FeldInfoZu(c.code);
        ASSERT_NE(f, nullptr) << c.code;
        EXPECT_EQ(f->schalter, c.schalter) << c.code;
        EXPECT_EQ(f->typ, c.typ) << c.code;
    }
    EXPECT_STREQ(FeldschalterName(fsZusatz11), "Zusatz11");
    EXPECT_STREQ(FeldschalterName(fsInventarnummer), "Inventarnummer");
}
