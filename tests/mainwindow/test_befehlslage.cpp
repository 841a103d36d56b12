// When a command is offered and checked, weighed without any window: each
// condition holds a command back on its own, and nothing else does.

#include "mainwindow/core/befehlslage.h"
#include "model/dokument.h"
#include "support/dokumentbau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Everything a command can ask for holds.
Befehlslage Alles()
{
    // The starting point from which the tests switch single conditions off. The members not named
    // here, those for the view and the filters, keep their defaults.
    return {.dokument = true,
            .zeile = true,
            .schreibrecht = true,
            .kategorie = true,
            .kopiert = true,
            .weitersuchen = true,
            .geaendert = true};
}

struct Fall {
    const char* was;
    unsigned bedingungen;
    // A pointer to a member lets each row name the condition that is missing, so one loop can
    // clear a different flag per row.
    bool Befehlslage::*fehlt;  // nullptr: nothing missing
    bool frei;
};

TEST(Befehlslage, EachConditionHoldsBackOnItsOwn)
{
    // Rows that expect false show that a required condition counts; rows that expect true although
    // something is missing show that a condition the command did not ask for is ignored, such as
    // New without a current item.
    const Fall faelle[] = {
        {"always offered, even without a document", KeineBedingung, &Befehlslage::dokument, true},
        {"needs a document", BrauchtDokument, &Befehlslage::dokument, false},
        {"Change without a current item", BrauchtDokument | BrauchtZeile | BrauchtSchreibrecht, &Befehlslage::zeile,
         false},
        {"Change read-only", BrauchtDokument | BrauchtZeile | BrauchtSchreibrecht, &Befehlslage::schreibrecht, false},
        {"Change with all it needs", BrauchtDokument | BrauchtZeile | BrauchtSchreibrecht, nullptr, true},
        {"New in the view of all items", BrauchtDokument | BrauchtKategorie | BrauchtSchreibrecht,
         &Befehlslage::kategorie, false},
        {"New needs no current item", BrauchtDokument | BrauchtKategorie | BrauchtSchreibrecht, &Befehlslage::zeile,
         true},
        {"Continue without a search", BrauchtDokument | BrauchtWeitersuchen, &Befehlslage::weitersuchen, false},
        {"Save without changes", BrauchtDokument | BrauchtAenderung, &Befehlslage::geaendert, false},
        {"Save read-only with changes", BrauchtDokument | BrauchtAenderung, &Befehlslage::schreibrecht, true},
        {"Search needs no writable document", BrauchtDokument, &Befehlslage::schreibrecht, true},
    };
    for (const Fall& f : faelle) {
        // Built anew for each row, so a condition cleared for one row is not still missing in the
        // next.
        Befehlslage l = Alles();
        // The row with nullptr tests the complete state; following a null member pointer would be
        // undefined.
        if (f.fehlt)
            l.*f.fehlt = false;
        EXPECT_EQ(Freigegeben(f.bedingungen, l), f.frei) << f.was;
    }
}

// The Edit menu's Paste: into a category view, or with a copied item into a
// view that is no category (a document without one), never into the view of
// all items.
TEST(Befehlslage, PasteWantsACategoryViewOrACopiedItem)
{
    // The bits add up: document, write access and single view must each hold, while
    // BrauchtKategorieOderKopie is met by either a category or a copied item. In the row false,
    // true, true the copied item meets it, yet the view of all items still refuses.
    const unsigned einfuegen = BrauchtDokument | BrauchtSchreibrecht | BrauchtKategorieOderKopie | BrauchtEinzelansicht;
    struct {
        bool kategorie, kopiert, alleArtikel, frei;
    } const faelle[] = {{true, false, false, true}, {false, true, false, true}, {false, false, false, false},
                        {true, true, false, true},  {false, true, true, false}, {false, false, true, false}};
    for (const auto& f : faelle) {
        Befehlslage l = Alles();
        l.kategorie = f.kategorie;
        l.kopiert = f.kopiert;
        l.alleArtikel = f.alleArtikel;
        EXPECT_EQ(Freigegeben(einfuegen, l), f.frei) << f.kategorie << f.kopiert << f.alleArtikel;
        // The write access is taken away on top of each row, so even the combinations that were
        // allowed must now be refused.
        l.schreibrecht = false;
        EXPECT_FALSE(Freigegeben(einfuegen, l)) << "read-only";
    }
}

// Each view marks one of its commands; filters mark theirs beside it.
TEST(Befehlslage, CheckMarksFollowTheViewAndTheFilter)
{
    // Each row is checked against these eight marks, so a mark that is wrongly set fails just as
    // one that is missing. Keiner stands in no row's list and must stay unset throughout.
    const Haken alle[] = {Haken::Keiner,  Haken::AlleArtikel, Haken::Pseudo1, Haken::Pseudo2,
                          Haken::Pseudo3, Haken::Pseudo4,     Haken::Filter,  Haken::Wartung};
    // pseudo counts from 0, so 0 sets Pseudo1 and 3 sets Pseudo4; -1 is none, and 4 lies past the
    // last and sets nothing. It counts only while all items are shown, and then takes the place of
    // the AlleArtikel mark. The filter marks come on top of the view's.
    const struct {
        const char* was;
        bool alleArtikel;
        int pseudo;
        bool filter, wartung;
        std::vector<Haken> an;
    } faelle[] = {
        {"a category", false, -1, false, false, {}},
        {"all items", true, -1, false, false, {Haken::AlleArtikel}},
        {"first pseudo-category", true, 0, false, false, {Haken::Pseudo1}},
        {"last pseudo-category", true, 3, false, false, {Haken::Pseudo4}},
        {"a mask of none of them", true, 4, false, false, {}},
        {"a pseudo-category left in a category view", false, 1, false, false, {}},
        {"filter form in a category", false, -1, true, false, {Haken::Filter}},
        {"maintenance filter over all items", true, -1, false, true, {Haken::AlleArtikel, Haken::Wartung}},
    };
    for (const auto& f : faelle) {
        Befehlslage l;
        l.alleArtikel = f.alleArtikel;
        l.pseudo = f.pseudo;
        l.filter = f.filter;
        l.wartung = f.wartung;
        for (Haken h : alle)
            EXPECT_EQ(Abgehakt(h, l), std::find(f.an.begin(), f.an.end(), h) != f.an.end()) << f.was << " " << int(h);
    }
}

// New and Paste into the view want a category the document has.
TEST(Befehlslage, OnlyACategoryOfTheDocumentCountsAsShown)
{
    // Category numbers start at 1, so with three categories 1 to 3 are valid and 0 and 4 are not;
    // with none, even 1 is refused.
    const struct {
        const char* was;
        std::int32_t aktuell;
        std::size_t kategorien;
        bool gezeigt;
    } faelle[] = {
        {"all items (pseudo categories too)", KategorieAlle, 3, false},
        {"nothing shown yet", 0, 3, false},
        {"first category", 1, 3, true},
        {"last category", 3, 3, true},
        {"a number past the last category", 4, 3, false},
        {"a document without categories", 1, 0, false},
        {"a negative number", -1, 3, false},
    };
    for (const auto& f : faelle) {
        Dokument dok;
        for (std::size_t k = 0; k < f.kategorien; ++k)
            KategorieAnhaengen(dok);
        EXPECT_EQ(dok.KategorienummerGueltig(f.aktuell), f.gezeigt) << f.was;
    }
}

}  // namespace
