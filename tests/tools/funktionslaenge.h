#pragma once
// Finds the functions of C++ sources that run longer than a limit. Braces are
// matched after comments, string and character literals are blanked out; a
// brace block after "=" (an initializer, a data table) is no function and its
// lines do not count inside one. Plain C++, no Qt.

#include <filesystem>
#include <string>
#include <vector>

namespace funktionslaenge {

struct Funktion {
    std::string name;  // the head's last name before its parameters, e.g. "TOptionen::aufbauen"
    int zeile = 0;     // 1-based line of the opening brace
    int zeilen = 0;    // lines from the opening to the closing brace, data tables left out
};

// Every function body at namespace or class level of one source text (lambdas
// and local classes count with the function around them).
std::vector<Funktion> funktionen(const std::string& text);

struct Fund {
    std::string datei;  // relative to the scanned folder, with "/"
    Funktion funktion;
};

// Functions longer than grenze in the .cpp and .h files under ordner.
std::vector<Fund> zuLang(const std::filesystem::path& ordner, int grenze);

// An allowance: "file name" lines, '#' starts a comment.
struct Erlaubnis {
    std::string datei, name;
};
std::vector<Erlaubnis> erlaubnisseLesen(const std::filesystem::path& datei);

// The findings no allowance covers, and the allowances no finding needs any
// more (a split function must leave the list).
struct Ergebnis {
    std::vector<Fund> verstoesse;
    std::vector<Erlaubnis> ueberfluessig;
};
Ergebnis pruefen(const std::vector<Fund>& funde, const std::vector<Erlaubnis>& erlaubt);

}  // namespace funktionslaenge
