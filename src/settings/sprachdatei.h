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

// A message of the program: the key's text in the section of the shipped
// language file, or standard when the file, the section or the key is
// missing or empty.
QString Sprachdateitext(std::string_view abschnitt, std::string_view key, const QString& standard);
