#pragma once
// A small document for the category editor's tests: named categories and a
// chain of items with given category numbers. Leaves the globals empty again.

#include "model/dokument.h"

#include <initializer_list>
#include <string>
#include <vector>

struct Kategoriedokument {
    std::vector<ArtikelHandle> artikel;

    Kategoriedokument(std::initializer_list<const char*> namen, std::initializer_list<int> nummern)
    {
        Leeren();
        int n = 0;
        for (const char* name : namen) {
            auto k = std::make_unique<TKategorie>();
            k->Name = name;
            k->Nummer = ++n;
            Kategorien.push_back(std::move(k));
        }
        ArtikelHandle letzter = nullptr;
        for (int nummer : nummern) {
            auto* a = new TDaten;
            a->Kategorienummer = nummer;
            a->Inventarnummer = AnsiString(std::to_string(artikel.size()));
            if (letzter)
                ArtikelVerketten(letzter, a);
            else
                Artikelliste = a;
            letzter = a;
            artikel.push_back(a);
        }
        Artikelanzahl = int(artikel.size());
    }
    ~Kategoriedokument() { Leeren(); }
    Kategoriedokument(const Kategoriedokument&) = delete;
    Kategoriedokument& operator=(const Kategoriedokument&) = delete;

    std::vector<int> Nummern() const
    {
        std::vector<int> v;
        for (ArtikelHandle a : artikel)
            v.push_back(a->Kategorienummer);
        return v;
    }
    static std::vector<std::string> Namen()
    {
        std::vector<std::string> v;
        for (const auto& k : Kategorien)
            v.push_back(k->Name.toStdString());
        return v;
    }

private:
    static void Leeren()
    {
        ArtikelFreigeben(Artikelliste);
        Artikelliste = nullptr;
        Artikelanzahl = 0;
        Kategorien.clear();
    }
};
