// includecheck --table layers.txt --src DIR [--links links.txt] [--widgets-dir DIR]
// Prints every include or link that runs against the layer table; exits 1 if any.
#include "includecheck.h"

#include <cstring>
#include <iostream>

// Returns 0 when nothing is found, 1 for faults and 2 for a wrong command line.
int main(int argc, char** argv)
{
    std::filesystem::path table, src, links;
    layers::Options options;
    // Options come in pairs of name and value; a last name without a value is left to the argc
    // test below.
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* v = argv[i + 1];
        if (!std::strcmp(argv[i], "--table"))
            table = v;
        else if (!std::strcmp(argv[i], "--src"))
            src = v;
        else if (!std::strcmp(argv[i], "--links"))
            links = v;
        else if (!std::strcmp(argv[i], "--widgets-dir"))
            options.widgetsDir = v;
        else {
            std::cerr << "unknown option " << argv[i] << "\n";
            return 2;
        }
    }
    // argc counts the program name, so it is odd when each option has its value.
    if (table.empty() || src.empty() || argc % 2 == 0) {
        std::cerr << "usage: includecheck --table FILE --src DIR [--links FILE] [--widgets-dir DIR]\n";
        return 2;
    }
    // One table serves both checks, so their allowance marks add up for the notes.
    const layers::Table t = layers::readTable(table);
    auto faults = layers::checkSources(t, src, options);
    if (!links.empty()) {
        // A missing file then reads as empty links, so checkLinks adds nothing further.
        if (!std::filesystem::exists(links))
            faults.push_back(links.string() + ": missing");
        for (auto& f : layers::checkLinks(t, layers::readLinks(links), options))
            faults.push_back(std::move(f));
    }
    for (const auto& f : faults)
        std::cout << f << "\n";
    // Without links, allowances for them would wrongly show as unneeded. Notes do not change the
    // exit code.
    if (!links.empty())
        for (const auto& n : layers::unmetAllowances(t))
            std::cout << "note: " << n << "\n";
    if (!faults.empty()) {
        std::cout << faults.size() << " against the layer table " << table.string() << "\n";
        return 1;
    }
    std::cout << "includes and links follow the layer table\n";
    return 0;
}
