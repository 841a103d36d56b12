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
