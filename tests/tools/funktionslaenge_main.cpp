// funktionslaenge --src DIR --limit N [--allow FILE]
// Prints every function under DIR longer than N lines (data tables left out)
// that the allowance file does not name (exit 1 if any), and notes every
// allowance no longer needed, so that it can leave the list.
#include "funktionslaenge.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    std::filesystem::path src, erlaubnis;
    int grenze = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--src"))
            src = argv[i + 1];
        else if (!std::strcmp(argv[i], "--limit"))
            grenze = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--allow"))
            erlaubnis = argv[i + 1];
        else {
            std::cerr << "unknown option " << argv[i] << "\n";
            return 2;
        }
    }
    if (src.empty() || grenze <= 0 || argc % 2 == 0) {
        std::cerr << "usage: funktionslaenge --src DIR --limit N [--allow FILE]\n";
        return 2;
    }
    using namespace funktionslaenge;
    const auto funde = zuLang(src, grenze);
    const Ergebnis r = pruefen(funde, erlaubnis.empty() ? std::vector<Erlaubnis>{} : erlaubnisseLesen(erlaubnis));
    for (const Fund& f : r.verstoesse)
        std::cout << f.datei << ":" << f.funktion.zeile << ": " << f.funktion.name << " has " << f.funktion.zeilen
                  << " lines (at most " << grenze << ")\n";
    for (const Erlaubnis& e : r.ueberfluessig)
        std::cout << "note: " << erlaubnis.string() << ": " << e.datei << " " << e.name
                  << " is no longer too long: take it off the list\n";
    for (const Fund& f : funde)
        if (std::none_of(r.verstoesse.begin(), r.verstoesse.end(),
                         [&](const Fund& v) { return v.datei == f.datei && v.funktion.zeile == f.funktion.zeile; }))
            std::cout << "note: allowed for now: " << f.datei << ":" << f.funktion.zeile << ": " << f.funktion.name
                      << " has " << f.funktion.zeilen << " lines\n";
    if (!r.verstoesse.empty())
        return 1;
    std::cout << "no function under " << src.string() << " is longer than " << grenze << " lines\n";
    return 0;
}
