/*
 * Compares template categories with those of a document, adds the missing ones and overwrites
 * like-named ones. The list from FehlendeKategorienErmitteln runs backwards, and both
 * ZufuegenZeilen and KategorienZufuegen turn it round again, so a row number means the same
 * category only while all three keep this order.
 */
#include "mainwindow/dialoge/vorlagekategorien.h"

#include <array>

TKategorieArray FehlendeKategorienErmitteln(const TKategorieArray& vorlage, const TKategorieArray& dokument)
{
    TKategorieArray fehlende;
    for (auto t = vorlage.rbegin(); t != vorlage.rend(); ++t) {
        const AnsiString name = (*t)->Name.toUpperAscii();
        bool vorhanden = false;
        for (const auto& k : dokument)
            vorhanden = vorhanden || k->Name.toUpperAscii() == name;
        if (!vorhanden) {
            auto kopie = std::make_unique<TKategorie>();
            kopie->Zuweisen(**t);
            fehlende.push_back(std::move(kopie));
        }
    }
    return fehlende;
}

std::vector<AnsiString> ZufuegenZeilen(const TKategorieArray& fehlende)
{
    std::vector<AnsiString> zeilen;
    for (auto f = fehlende.rbegin(); f != fehlende.rend(); ++f)
        zeilen.push_back((*f)->Name);
    return zeilen;
}

int KategorienZufuegen(const TKategorieArray& fehlende, const std::vector<bool>& angehakt, TKategorieArray& dokument)
{
    int neu = 0;
    const int n = int(fehlende.size());
    // With A, B, C in the template and B in the document, fehlende holds C, A and the rows show A,
    // C. Here i = 1 is row 0, so A is appended before C.
    for (int i = n - 1; i >= 0; --i) {
        const std::size_t zeile = std::size_t(n - 1 - i);
        // A row beyond the end of angehakt counts as not ticked.
        if (zeile >= angehakt.size() || !angehakt[zeile])
            continue;
        auto kopie = std::make_unique<TKategorie>();
        kopie->Zuweisen(*fehlende[std::size_t(i)]);
        dokument.push_back(std::move(kopie));
        ++neu;
    }
    for (std::size_t i = 0; i < dokument.size(); ++i)
        dokument[i]->Nummer = std::int32_t(i + 1);
    return neu;
}

int KategorienAngleichen(TKategorieArray& kategorien, const TKategorieArray& vorlage)
{
    int angeglichen = 0;
    for (const auto& t : vorlage) {
        for (auto& c : kategorien) {
            if (c->Name.view() != t->Name.view())
                continue;
            // Zuweisen takes over the template's definition, so the number, the eleven switches
            // from fsZusatz1 on and the captions are set aside first and put back afterwards.
            std::array<std::uint8_t, 11> schalter{};
            for (std::size_t k = 0; k < schalter.size(); ++k)
                schalter[k] = c->Feldschalter[std::size_t(fsZusatz1) + k];
            const std::array<AnsiString, 11> namen = c->Zusatznamen;
            const std::int32_t nummer = c->Nummer;
            c->Zuweisen(*t);
            c->Nummer = nummer;
            for (std::size_t k = 0; k < schalter.size(); ++k)
                c->Feldschalter[std::size_t(fsZusatz1) + k] = schalter[k];
            c->Zusatznamen = namen;
            ++angeglichen;
        }
    }
    return angeglichen;
}
