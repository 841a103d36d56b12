#pragma once
// The language file without widgets: where it is and how a text is looked
// up in it. The forms' translator and the widget-free sheets share this.

#include "platform/ansistring.h"
#include "platform/inifile.h"

#include <QString>
#include <string_view>

// Folder of the shipped files (language file, currency list): the program
// folder global when it is set, otherwise the executable's folder.
QString Programmordner();

// The shipped language file in the program folder.
QString Sprachdateipfad();

// Text of the key in the section; nullptr when the section or key is missing
// or the value is empty, so the caller keeps its design text.
const AnsiString* Sprachtext(const IniFile::Section* abschnitt, std::string_view key);
