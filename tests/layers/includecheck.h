#pragma once
// Checks the include and link direction of the sources against the layer
// table (layers.txt). Plain C++: it runs before anything of Qt is involved.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Layer {
    std::string name;
    bool widgets = false;
    std::set<std::string> uses;  // its own name included
};

struct Table {
    std::map<std::string, Layer> layers;
    std::map<std::string, std::string> places;   // path under src/ -> layer
    std::map<std::string, std::string> targets;  // library -> layer
    std::set<std::string> widgetHeaders;
    std::set<std::string> widgetFreeLinks;  // outside libraries not followed to QtWidgets
    // Known faults still to mend: (file, include as written) or (library,
    // what it links or builds). Those the check met are marked.
    std::set<std::pair<std::string, std::string>> allowed;
    mutable std::set<std::pair<std::string, std::string>> allowanceMet;
    std::vector<std::string> errors;  // faults in the table itself

    // Layer of a path under src/ ("storage/datei.cpp"); empty when no place matches.
    std::string layerOf(const std::string& path) const;
};

Table readTable(const std::filesystem::path& file);
Table parseTable(const std::string& text, const std::string& fileName = "layers.txt");

// What the build links: written by the build system at configure time.
//   target NAME          a library or program defined under src/
//   program NAME         a program outside src/ (a benchmark)
//   source NAME PATH     a file it builds, PATH under src/
//   link NAME DEP        a direct link (DEP may be an outside library)
struct Links {
    std::set<std::string> targets;
    std::set<std::string> programs;  // outside src/: checked when the table names them
    std::map<std::string, std::vector<std::string>> sources;
    std::map<std::string, std::vector<std::string>> links;
};
Links readLinks(const std::filesystem::path& file);
Links parseLinks(const std::string& text);

struct Options {
    std::filesystem::path widgetsDir;  // Qt's QtWidgets include folder; empty: the table's list only
    std::string widgetsLibrary = "Qt6::Widgets";
};

// One line per violation, "file:line: what"; empty when all is well.
std::vector<std::string> checkSources(const Table& table, const std::filesystem::path& srcRoot, const Options& options);
std::vector<std::string> checkLinks(const Table& table, const Links& links, const Options& options);
// Allowances no check has met since the table was read: the fault is mended.
std::vector<std::string> unmetAllowances(const Table& table);

}  // namespace layers
