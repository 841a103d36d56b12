// Standardising a document's categories against the template.

#include "mainwindow/dialoge/vorlagekategorien.h"

#include "support/dokumentbau.h"

#include <gtest/gtest.h>

namespace {

// A category at the end of the list, numbered by its place.
void Kat(TKategorieArray& liste, const char* name, const char* kurz, std::uint8_t schalter)
{
    // The one number goes into every switch and into the column's second value, so a template
    // built with 1 gives 41 and a document built with 0 gives 40, which tells a copied value from
    // a kept one.
    TKategorie& k = KategorieAnhaengen(liste, name, schalter);
    k.Kurzname = kurz;
    k.Symboldatei = AnsiString(std::string("ICO\\") + kurz + ".bmp");
    k.Feldschalter.fill(schalter);
    k.Spalten = {{1, 40 + schalter, 0}};
}

}  // namespace

TEST(Vorlagekategorien, SameNameTakesTheTemplateButKeepsNumberAndExtraFields)
{
    TKategorieArray vorlage;
    Kat(vorlage, "Locomotives", "Loco", 1);
    Kat(vorlage, "Track", "Trck", 1);

    TKategorieArray dokument;
    Kat(dokument, "Own wagons", "Own", 0);
    Kat(dokument, "Locomotives", "L", 0);
    Kat(dokument, "track", "t", 0);         // another case: not the same name
    Kat(dokument, "Locomotives", "L2", 0);  // every category of that name
    // Kat left these switches at 0, so only the second and fourth extra fields are on here. The
    // template has all eleven on, so copying them would show.
    for (std::size_t k : {1u, 2u, 3u})
        for (std::size_t i : {1u, 3u}) {
            dokument[k]->Zusatznamen[0] = "Decoder";
            dokument[k]->Feldschalter[std::size_t(fsZusatz1) + i] = 1;
        }
    dokument[1]->Zusatznamen[10] = "Box";

    // The result counts document categories changed, not template entries used: one Locomotives
    // entry serves places 1 and 3, and Track finds no partner.
    EXPECT_EQ(KategorienAngleichen(dokument, vorlage), 2);

    for (std::size_t i : {1u, 3u}) {
        const TKategorie& k = *dokument[i];
        SCOPED_TRACE(i);
        // Numbers start at 1, so places 1 and 3 must keep 2 and 4, although the template's
        // Locomotives has number 1.
        EXPECT_EQ(k.Nummer, std::int32_t(i + 1));
        EXPECT_EQ(k.Kurzname.view(), "Loco");
        EXPECT_EQ(k.Symboldatei.view(), "ICO\\Loco.bmp");
        EXPECT_EQ(k.Kategorieart, 1);
        EXPECT_EQ(k.Spalten, vorlage[0]->Spalten);
        for (int f = 0; f < AnzahlFeldschalter; ++f) {
            const bool zusatz = f >= fsZusatz1 && f <= fsZusatz11;
            if (!zusatz) {
                EXPECT_EQ(k.Feldschalter[std::size_t(f)], 1) << f;
            }
        }
        // the extra fields stay the document's own
        EXPECT_EQ(k.Zusatznamen[0].view(), "Decoder");
        // A 0 here proves the switch was kept, since the template holds 1.
        EXPECT_EQ(k.Feldschalter[std::size_t(fsZusatz1)], 0);
        EXPECT_EQ(k.Feldschalter[std::size_t(fsZusatz1) + 1], 1);
        EXPECT_EQ(k.Feldschalter[std::size_t(fsZusatz1) + 3], 1);
        EXPECT_EQ(k.Feldschalter[std::size_t(fsZusatz11)], 0);
    }
    EXPECT_EQ(dokument[1]->Zusatznamen[10].view(), "Box");
    // the others are left alone
    EXPECT_EQ(dokument[0]->Kurzname.view(), "Own");
    EXPECT_EQ(dokument[2]->Kurzname.view(), "t");
    EXPECT_EQ(dokument[2]->Feldschalter[0], 0);
}

TEST(Vorlagekategorien, NothingToStandardiseWithoutATemplate)
{
    TKategorieArray vorlage, dokument;
    Kat(dokument, "Locomotives", "L", 0);
    // With no entry to match, the count is 0 and the category keeps its short name.
    EXPECT_EQ(KategorienAngleichen(dokument, vorlage), 0);
    EXPECT_EQ(dokument[0]->Kurzname.view(), "L");
}
