#pragma once
// The picture service's request body, its reply and the local names of
// downloaded pictures: plain functions over byte strings.

#include "platform/ansistring.h"

#include <QByteArray>
#include <string_view>
#include <vector>

// One form value: "*-.@_" and the letters A-Z, a-z pass, a blank becomes "+",
// every other byte (digits too) "%XX" with upper-case hex digits.
AnsiString FeldKodieren(std::string_view wert);

// "id=..&item=..&version=..&program=..&", each value encoded.
AnsiString AnfrageKoerper(std::string_view herstellername, std::string_view artikelnummer);

// The reply in lines, split at CR LF, CR or LF; a line end at the very end
// adds no empty line.
std::vector<AnsiString> AntwortZeilen(const QByteArray& antwort);

// What follows the address's last "/", "\" or ":" (the whole text when none).
AnsiString Dateiteil(std::string_view adresse);

// "inet_" + manufacturer + "_" + file part, made safe to stand as one name in
// the picture folder: separators, drive colons, characters file systems
// refuse, control bytes and ".." become "_".
AnsiString Bilddateiname(std::string_view herstellername, std::string_view dateiteil);
