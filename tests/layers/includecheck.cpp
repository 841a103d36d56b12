/*
 * Turns a text table of layers into lookups, then tests the #include lines of a source tree and
 * the link graph of the build against it. Both checks map a file or library to its layer and ask
 * whether that layer's uses set holds the layer on the other side. Forbidden includes, links and
 * built files pass through report, which withholds the allowed ones and marks them in the table's
 * mutable allowanceMet. unmetAllowances reads those marks, so it must come after both checks, on
 * the same Table object.
 */
#include "includecheck.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace layers {

namespace {

// A file that cannot be opened reads as empty text, so a caller that must tell missing from empty
// asks for existence first, as readTable does.
std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Everything from the first # is dropped, so "layer a uses b # note" gives four words and no name
// can contain a #. Without one, find returns npos and substr keeps the whole line.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream s(line.substr(0, line.find('#')));
    std::vector<std::string> w;
    for (std::string t; s >> t;)
        w.push_back(t);
    return w;
}

std::string joined(const std::set<std::string>& names)
{
    std::string s;
    for (const auto& n : names)
        s += (s.empty() ? "" : ", ") + n;
    return s;
}

bool isSource(const fs::path& p)
{
    // The match is case-sensitive and sees only the last suffix, dot included.
    static const std::set<std::string> suffixes{".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl"};
    return suffixes.count(p.extension().string()) > 0;
}

}  // namespace

std::string Table::layerOf(const std::string& path) const
{
    // The file itself without its suffix first, then its folders inward out.
    std::string p = path;
    const auto slash = p.rfind('/');
    // A dot counts as a suffix only behind the last slash, so a folder such as "a.b" keeps its
    // name.
    const auto dot = p.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        p.erase(dot);
    for (;;) {
        // The longest place wins: "platform/ui/dialogs.h" tries platform/ui/dialogs, then
        // platform/ui, then platform. As the suffix is gone, a header and its source of the same
        // name share one entry.
        if (auto it = places.find(p); it != places.end())
            return it->second;
        const auto cut = p.rfind('/');
        if (cut == std::string::npos)
            return {};
        p.erase(cut);
    }
}

// Faults are collected and reading goes on, so one run shows them together; the table comes back
// even when it has errors.
Table parseTable(const std::string& text, const std::string& fileName)
{
    Table t;
    std::istringstream in(text);
    int lineNo = 0;
    std::vector<std::pair<int, std::string>> namedLayers;  // to check once all layers are read
    auto fault = [&](int n, const std::string& what) {
        t.errors.push_back(fileName + ":" + std::to_string(n) + ": " + what);
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        const auto w = words(line);
        if (w.empty())
            continue;
        if (w[0] == "layer" && w.size() >= 2) {
            Layer l;
            l.name = w[1];
            // With its own name in the set, includes within a layer pass the same test as those
            // downwards.
            l.uses.insert(l.name);
            bool afterUses = false;
            for (size_t i = 2; i < w.size(); ++i) {
                // Past "uses" each word is taken as a layer name, so "widgets" has to stand before
                // it.
                if (afterUses) {
                    l.uses.insert(w[i]);
                    namedLayers.emplace_back(lineNo, w[i]);
                } else if (w[i] == "widgets") {
                    l.widgets = true;
                } else if (w[i] == "uses") {
                    afterUses = true;
                } else {
                    fault(lineNo, "unknown word \"" + w[i] + "\"");
                }
            }
            // emplace keeps the first definition; a second one is reported and otherwise ignored.
            if (!t.layers.emplace(l.name, l).second)
                fault(lineNo, "layer " + l.name + " given twice");
        } else if (w[0] == "widgetheader") {
            t.widgetHeaders.insert(w.begin() + 1, w.end());
        } else if (w[0] == "allow" && w.size() == 3) {
            if (!t.allowed.emplace(w[1], w[2]).second)
                fault(lineNo, "allow " + w[1] + " " + w[2] + " given twice");
        } else if (w[0] == "widgetfreelink") {
            t.widgetFreeLinks.insert(w.begin() + 1, w.end());
        } else if ((w[0] == "place" || w[0] == "target") && w.size() == 3) {
            auto& map = w[0] == "place" ? t.places : t.targets;
            if (!map.emplace(w[1], w[2]).second)
                fault(lineNo, w[0] + " " + w[1] + " given twice");
            // Noted even for a duplicate entry, so a wrong layer name in it is still reported.
            namedLayers.emplace_back(lineNo, w[2]);
        } else {
            fault(lineNo, "cannot read \"" + line + "\"");
        }
    }
    // Waiting until here lets a line name a layer declared further down. These faults therefore
    // follow those of the loop, whatever their line numbers.
    for (const auto& [n, name] : namedLayers)
        if (!t.layers.count(name))
            fault(n, "no layer named " + name);
    if (t.layers.empty())
        fault(0, "no layers");
    return t;
}

Table readTable(const fs::path& file)
{
    if (!fs::exists(file)) {
        Table t;
        t.errors.push_back(file.string() + ": missing");
        return t;
    }
    return parseTable(readFile(file), file.filename().string());
}

// Unlike parseTable, this skips lines it does not recognise without a word. Sources and links keep
// their order in the text, which sets the order of the faults found for a target.
Links parseLinks(const std::string& text)
{
    Links l;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto w = words(line);
        if (w.size() == 2 && w[0] == "target")
            l.targets.insert(w[1]);
        else if (w.size() == 2 && w[0] == "program")
            l.programs.insert(w[1]);
        else if (w.size() == 3 && w[0] == "source")
            l.sources[w[1]].push_back(w[2]);
        else if (w.size() == 3 && w[0] == "link")
            l.links[w[1]].push_back(w[2]);
    }
    return l;
}

Links readLinks(const fs::path& file)
{
    return parseLinks(readFile(file));
}

namespace {

struct Include {
    int line;
    bool quoted;
    std::string name;
};

// The #include lines of a file, those in comments left out.
std::vector<Include> includesOf(const std::string& text)
{
    std::vector<Include> result;
    std::istringstream in(text);
    // Lives outside the line loop because a block comment may span lines.
    bool inComment = false;
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        // The line with its comments cut out. Conditional blocks are not evaluated, so an include
        // counts in whichever branch it stands.
        std::string code;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (inComment) {
                if (raw.compare(i, 2, "*/") == 0) {
                    inComment = false;
                    ++i;
                }
            } else if (raw.compare(i, 2, "/*") == 0) {
                inComment = true;
                ++i;
            } else if (raw.compare(i, 2, "//") == 0) {
                break;
            } else {
                code += raw[i];
            }
        }
        // Blanks may stand before and after the #: in "  #  include <QMessageBox>" the three
        // searches stop at 2, 5 and 13.
        size_t i = code.find_first_not_of(" \t");
        if (i == std::string::npos || code[i] != '#')
            continue;
        i = code.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || code.compare(i, 7, "include") != 0)
            continue;
        i = code.find_first_not_of(" \t", i + 7);
        // Includes through a macro, and longer words such as include_next, end here because no
        // quote or bracket follows.
        if (i == std::string::npos || (code[i] != '"' && code[i] != '<'))
            continue;
        const char close = code[i] == '"' ? '"' : '>';
        const auto end = code.find(close, i + 1);
        if (end == std::string::npos)
            continue;
        result.push_back({lineNo, close == '"', code.substr(i + 1, end - i - 1)});
    }
    return result;
}

bool isWidgetHeader(const Table& table, const Options& options, const std::string& name)
{
    // rfind with position 0 tests for a prefix only.
    if (name == "QtWidgets" || name.rfind("QtWidgets/", 0) == 0)
        return true;
    // The table lists bare header names, so the folder part is dropped before the lookup.
    const std::string base = fs::path(name).filename().string();
    if (table.widgetHeaders.count(base))
        return true;
    // The empty test matters: an empty folder joined with the name would be looked up in the
    // working directory.
    return !options.widgetsDir.empty() && name.find('/') == std::string::npos
        && fs::is_regular_file(options.widgetsDir / name);
}

// The path under the root that a quoted include names: beside the including
// file first, as the compiler looks, then from the root.
std::string includedPath(const fs::path& root, const std::string& fromRel, const std::string& name)
{
    // Normalising resolves "../" steps: "ui/adressformular.h" in subsidiary/adressen.cpp becomes
    // subsidiary/ui/adressformular.h.
    const fs::path beside = (fs::path(fromRel).parent_path() / name).lexically_normal();
    if (fs::exists(root / beside))
        return beside.generic_string();
    // No existence test here, so an include is judged by its path even when the file is absent
    // from the tree.
    return fs::path(name).lexically_normal().generic_string();
}

// Adds the fault unless the table allows it as known.
void report(const Table& table, std::vector<std::string>& out, const std::string& subject, const std::string& object,
            const std::string& text)
{
    // The key holds the include as written, not the resolved path, so an allowance has to use the
    // same spelling as the source.
    const std::pair<std::string, std::string> key{subject, object};
    if (table.allowed.count(key)) {
        table.allowanceMet.insert(key);
        return;
    }
    out.push_back(text);
}

}  // namespace

std::vector<std::string> checkSources(const Table& table, const fs::path& srcRoot, const Options& options)
{
    // Table errors enter the result here alone; checkLinks does not repeat them.
    std::vector<std::string> out = table.errors;
    // Iterating over a missing folder would throw, hence the early return.
    if (!fs::is_directory(srcRoot)) {
        out.push_back(srcRoot.string() + ": no such folder");
        return out;
    }
    if (!options.widgetsDir.empty() && !fs::is_directory(options.widgetsDir))
        out.push_back(options.widgetsDir.string() + ": no such folder of widget headers");

    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(srcRoot))
        if (e.is_regular_file() && isSource(e.path()))
            files.push_back(e.path().lexically_relative(srcRoot).generic_string());
    // Directory order is unspecified; sorting keeps the messages in the same order from run to
    // run.
    std::sort(files.begin(), files.end());

    for (const auto& rel : files) {
        const std::string layerName = table.layerOf(rel);
        // An unplaced file gives one fault, and its includes are not judged, as there is no layer
        // to judge them by.
        if (layerName.empty()) {
            out.push_back(rel + ": has no layer in the table");
            continue;
        }
        const Layer& layer = table.layers.at(layerName);
        for (const auto& inc : includesOf(readFile(srcRoot / rel))) {
            const std::string at = rel + ":" + std::to_string(inc.line) + ": ";
            // Bracketed includes are tested only as widget headers, quoted ones only by layer.
            if (!inc.quoted) {
                if (!layer.widgets && isWidgetHeader(table, options, inc.name))
                    report(table, out, rel, inc.name,
                           at + layerName + " file includes the widget header <" + inc.name + ">");
                continue;
            }
            const std::string target = includedPath(srcRoot, rel, inc.name);
            // After normalising, a leading "../" means the path leaves the root.
            if (target.rfind("../", 0) == 0)
                continue;  // outside the tree
            const std::string targetLayer = table.layerOf(target);
            // A bare name such as "pcxplugin.moc" passes, while an unplaced path with a folder is
            // reported.
            if (targetLayer.empty()) {
                // Generated files beside the source (moc output) are no one's layer.
                if (target.find('/') != std::string::npos)
                    out.push_back(at + "includes \"" + inc.name + "\", which has no layer in the table");
                continue;
            }
            if (!layer.uses.count(targetLayer))
                report(table, out, rel, inc.name,
                       at + layerName + " file includes \"" + inc.name + "\" of layer " + targetLayer + "; " + layerName
                           + " may include " + joined(layer.uses));
        }
    }
    return out;
}

std::vector<std::string> checkLinks(const Table& table, const Links& links, const Options& options)
{
    std::vector<std::string> out;
    // Each library must be placed, but a program joins only if the table names it, so the
    // missing-layer fault below can hit targets alone.
    std::set<std::string> checked = links.targets;
    for (const auto& p : links.programs)
        if (table.targets.count(p))
            checked.insert(p);
    for (const auto& target : checked) {
        const auto it = table.targets.find(target);
        if (it == table.targets.end()) {
            out.push_back("library " + target + " has no layer in the table");
            continue;
        }
        const std::string& layerName = it->second;
        const Layer& layer = table.layers.at(layerName);

        // Only direct links to placed libraries are judged here; outside ones matter just for the
        // walk below.
        if (const auto l = links.links.find(target); l != links.links.end())
            for (const auto& dep : l->second)
                if (const auto d = table.targets.find(dep); d != table.targets.end() && !layer.uses.count(d->second))
                    report(table, out, target, dep,
                           target + " (" + layerName + ") links " + dep + " of layer " + d->second);

        // Follows links to any depth, as widgets may arrive through another library. cameFrom
        // holds each library's predecessor and also serves as the visited set.
        if (!layer.widgets) {
            // Breadth first, so the chain shown is a shortest one.
            std::map<std::string, std::string> cameFrom{{target, ""}};
            std::deque<std::string> todo{target};
            while (!todo.empty()) {
                const std::string n = todo.front();
                todo.pop_front();
                if (n == options.widgetsLibrary) {
                    std::string chain = n;
                    // Walks back to the target, whose predecessor is empty: Qt6::Widgets, then
                    // razu_locale, then razu_storage gives "razu_storage -> razu_locale ->
                    // Qt6::Widgets".
                    for (std::string p = cameFrom[n]; !p.empty(); p = cameFrom[p])
                        chain = p + " -> " + chain;
                    // The key names only the two ends, so one allowance covers every route between
                    // them.
                    report(table, out, target, options.widgetsLibrary,
                           target + " (" + layerName + ") links " + options.widgetsLibrary + ": " + chain);
                    break;
                }
                // emplace fails for a library already seen, which ends cycles. Widget-free links
                // are never queued, so nothing behind them is reached through them.
                if (const auto l = links.links.find(n); l != links.links.end())
                    for (const auto& dep : l->second)
                        if (!table.widgetFreeLinks.count(dep) && cameFrom.emplace(dep, n).second)
                            todo.push_back(dep);
            }
        }

        if (const auto s = links.sources.find(target); s != links.sources.end())
            for (const auto& file : s->second) {
                // A file without a layer is passed over here.
                const std::string fileLayer = table.layerOf(file);
                if (!fileLayer.empty() && !layer.uses.count(fileLayer))
                    report(table, out, target, file,
                           target + " (" + layerName + ") builds " + file + " of layer " + fileLayer);
            }
    }
    return out;
}

// An allowance for a link stays unmet until checkLinks has run, however clean the sources are.
std::vector<std::string> unmetAllowances(const Table& table)
{
    std::vector<std::string> out;
    for (const auto& a : table.allowed)
        if (!table.allowanceMet.count(a))
            out.push_back("allow " + a.first + " " + a.second + " is no longer needed");
    return out;
}

}  // namespace layers
