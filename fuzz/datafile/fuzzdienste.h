#pragma once
// The readers' surroundings while fuzzing: a template of ten categories, the
// password "pw" typed for every prompt but the verifier mode (whose PBKDF2
// run would only slow the fuzzer down). No window, no widgets.

#include "model/dokument.h"
#include "platform/modalresult.h"
#include "storage/dokumentzustand.h"

#include <memory>

inline void FuzzVorlage()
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

inline Leseumgebung FuzzUmgebung()
{
    Leseumgebung u;
    u.Vorlage = FuzzVorlage;
    u.Passwort = [](std::uint16_t modus) -> Passworteingabe {
        if (modus == 0x0001)
            return {mrCancel, {}};
        return {mrOk, "pw"};
    };
    return u;
}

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
