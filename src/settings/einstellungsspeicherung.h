#pragma once
// The settings values to and from the settings store, without widgets. One
// table row per stored value (store key, value member, default) serves the
// start of the run, the settings form and the end of the run.

#include "settings/einstellungswerte.h"

// Sets every stored setting to what a store without the value gives.
void EinstellungsvorgabenSetzen(Einstellungswerte& w);

// Reads the store over w in read groups: a value missing or of another kind
// ends its group, which then falls back to its defaults (some groups keep what
// w held); the first failure among the last values ends the reading. The
// tools are read from their sub-key. False when the store cannot be opened:
// w then keeps its values apart from the tools.
bool EinstellungenLaden(Einstellungswerte& w);

struct Einstellungsspeicherergebnis {
    bool geschrieben = false;
    // The proxy password could not be protected, so it was not stored (an
    // older stored one is removed too).
    bool passwortVerworfen = false;
};
// Writes every stored setting of w with its key, kind and format; the tools
// and read-only values are left as the store has them.
Einstellungsspeicherergebnis EinstellungenSpeichern(const Einstellungswerte& w);

// The remembered window places: all of them or, when one is missing, the
// fixed defaults (sizes keep what was read); false when the store cannot be
// opened (f keeps its values).
bool FensterpositionenLaden(TFensterpositionen& f);
bool FensterpositionenSpeichern(const TFensterpositionen& f);

// Message when the proxy password cannot be stored protected.
inline constexpr const char* TxtProxyPasswortUngeschuetzt =
    "The proxy password could not be stored protected on this computer, so it was not stored. Please type it in again "
    "at the next start.";
