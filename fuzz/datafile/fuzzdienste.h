#pragma once
// Stand-in for the main window while fuzzing: a template of ten categories,
// the password "pw" typed for every prompt but the verifier mode (whose
// PBKDF2 run would only slow the fuzzer down).

#include "model/dokument.h"
#include "platform/dialogs.h"
#include "storage/leeredienste.h"

#include <memory>
#include <string>

class FuzzDienste : public LeereHauptfensterdienste {
public:
    void Neu() override
    {
        ArtikelFreigeben(Artikelliste);
        Artikelliste = nullptr;
        Artikelanzahl = 0;
        Kategorien.clear();
        for (int i = 1; i <= 10; ++i) {
            Kategorien.push_back(std::make_unique<TKategorie>());
            Kategorien.back()->Nummer = i;
        }
        Dateiversion = 250;
    }
    Passworteingabe PasswortAbfragen(std::uint16_t modus) override
    {
        if (modus == 0x0001)
            return {mrCancel, {}};
        return {mrOk, "pw"};
    }
};

inline void FuzzDokumentLeeren()
{
    ArtikelFreigeben(Artikelliste);
    Artikelliste = nullptr;
    Artikelanzahl = 0;
    Kategorien.clear();
    Passwortmodus = 0;
    Dateipasswort = AnsiString();
    Schluessel = 0;
    Dateiversion = 250;
}
