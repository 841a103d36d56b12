/*
 * Builds a document from category names and category numbers, and reads both back as plain vectors
 * that a test can compare after an edit.
 */
#pragma once
// A small document for the category editor's tests: named categories and a
// chain of items with given category numbers.

#include "model/dokument.h"
#include "support/dokumentbau.h"

#include <initializer_list>
#include <string>
#include <vector>

struct Kategoriedokument {
    Dokument dok;
    std::vector<ArtikelHandle> artikel;

    Kategoriedokument(std::initializer_list<const char*> namen, std::initializer_list<int> nummern)
    {
        for (const char* name : namen)
            KategorieAnhaengen(dok, name);
        for (int nummer : nummern) {
            TDaten* a = ArtikelAnhaengen(dok, nummer);
            // The number is the item's index before it is appended: numbers {2, 1} give items "0"
            // and "1".
            a->Inventarnummer = AnsiString(std::to_string(artikel.size()));
            artikel.push_back(a);
        }
    }

    // Follows the order of creation held in artikel, not the chain in the document.
    std::vector<int> Nummern() const
    {
        std::vector<int> v;
        for (ArtikelHandle a : artikel)
            v.push_back(a->Kategorienummer);
        return v;
    }
    std::vector<std::string> Namen() const
    {
        std::vector<std::string> v;
        for (const auto& k : dok.Kategorien)
            v.push_back(k->Name.toStdString());
        return v;
    }
};
