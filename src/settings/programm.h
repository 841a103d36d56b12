#pragma once
// What there is exactly one of in a run of the program, and so is global.
// Everything else (the document, the forms, the lookup lists) is owned by the
// main window or by whoever opens it, and is passed along.

#include "settings/einstellungswerte.h"

#include <QString>

#include <functional>

// The folder of the program's own files (language file, template, currency
// list), with a trailing separator. One per installation: set once at
// start-up; tests point it at the build's folder. Empty: the executable's.
inline QString Programmverzeichnis;

// The user's settings: one store per user, read at start-up and taken on OK
// of the settings form; every area reads them here, none reads the form.
inline Einstellungswerte Programmeinstellungen;

// Opens the help viewer at a help context; the main window sets it at
// start-up, windows opened alone (tools, tests) have none.
inline std::function<void(int)> Hilfeaufruf;

class TBildfenster;
// The pair of picture windows. There is one pair at a time, owned by the
// window the user works in (the main window, or the item sheet while it is
// open, which makes its own), and the main window, the item sheet and the
// entry window all show an item's pictures in it. A picture window that is
// destroyed clears its pointer.
inline TBildfenster* Bildfenster1 = nullptr;
inline TBildfenster* Bildfenster2 = nullptr;
