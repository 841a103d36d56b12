#pragma once
// The readers' surroundings while fuzzing: a template of ten categories, the
// password "pw" typed for every prompt but the verifier mode (whose PBKDF2
// run would only slow the fuzzer down). No window, no widgets.

#include "model/dokument.h"
#include "platform/modalresult.h"
#include "storage/dokumentzustand.h"

#include <memory>

// A new document from the template, as New makes it.
inline void FuzzVorlage(Dokument& z)
{
    z.ArtikelFreigebenAlle();
    z.Kategorien.clear();
    for (int i = 1; i <= 10; ++i) {
        z.Kategorien.push_back(std::make_unique<TKategorie>());
        z.Kategorien.back()->Nummer = i;
    }
    z.Dateiversion = 250;
}

inline Leseumgebung FuzzUmgebung(Dokument& z)
{
    Leseumgebung u;
    u.Vorlage = [&z] { FuzzVorlage(z); };
    u.Passwort = [](std::uint16_t modus) -> Passworteingabe {
        if (modus == 0x0001)
            return {mrCancel, {}};
        return {mrOk, "pw"};
    };
    return u;
}

// A document as every input starts from: empty, in the current format.
inline void FuzzDokumentLeeren(Dokument& z)
{
    z.ArtikelFreigebenAlle();
    z.Kategorien.clear();
    z.Passwortmodus = 0;
    z.Dateipasswort = AnsiString();
    z.Schluessel = 0;
    z.Dateiversion = 250;
}
