/*
 * Splits ini bytes into sections and entries, then answers lookups by name. parse makes one pass
 * over the lines and afterwards indexes the long sections; load merely feeds it a file. Lookups go
 * from section to entry, and the returned pointers lead into the IniFile's own vectors, so they
 * hold only while it lives unchanged.
 */
#include "platform/inifile.h"

#include <QFile>

namespace {
// Sections with more entries than this get a key index.
constexpr std::size_t KleinerAbschnitt = 16;

std::string kleinAscii(std::string_view s)
{
    std::string k(s);
    for (char& c : k)
        c = asciiLower(c);
    return k;
}
}  // namespace

// Both ways yield the first entry of a repeated key: the walk stops there, and the index keeps the
// first position. An index, once built, must cover all entries, because there is no walk after a
// miss.
const IniFile::Entry* IniFile::Section::find(std::string_view key) const
{
    if (keyIndex.empty()) {
        for (const Entry& e : entries)
            if (equalsAsciiNoCase(e.key, key))
                return &e;
        return nullptr;
    }
    const auto it = keyIndex.find(kleinAscii(key));
    return it == keyIndex.end() ? nullptr : &entries[it->second];
}

IniFile IniFile::parse(const QByteArray& bytes)
{
    IniFile ini;
    // Index of the section lines go to; none before the first section.
    std::optional<std::size_t> current;
    std::string_view all(bytes.constData(), std::size_t(bytes.size()));
    std::size_t pos = 0;
    while (pos < all.size()) {
        // A CR LF pair yields an extra empty line, which is skipped below.
        std::size_t eol = all.find_first_of("\r\n", pos);
        if (eol == std::string_view::npos)
            eol = all.size();
        const AnsiString line = AnsiString(all.substr(pos, eol - pos)).trimmed();
        pos = eol + 1;
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[' && line[line.size() - 1] == ']') {
            const AnsiString name = line.mid(1, line.size() - 2).trimmed();
            ini.sections_.push_back(Section{name, {}, {}});
            // Positions are kept, not pointers, since push_back may move the sections.
            const std::size_t neu = ini.sections_.size() - 1;
            // A repeated name keeps the first section; the later one is
            // listed but never found.
            ini.index_.try_emplace(kleinAscii(name.view()), neu);
            current = neu;
            continue;
        }
        if (!current)
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        // Only the first "=" separates: "a=b=c" has key "a" and value "b=c".
        ini.sections_[*current].entries.push_back(Entry{line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    // A few keys are found faster by walking them.
    for (Section& s : ini.sections_)
        if (s.entries.size() > KleinerAbschnitt)
            for (std::size_t i = 0; i < s.entries.size(); ++i)
                s.keyIndex.try_emplace(kleinAscii(s.entries[i].key.view()), i);
    return ini;
}

std::optional<IniFile> IniFile::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(f.readAll());
}

const IniFile::Section* IniFile::section(std::string_view name) const
{
    const auto it = index_.find(kleinAscii(name));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

const AnsiString* IniFile::find(std::string_view sec, std::string_view key) const
{
    const Section* s = section(sec);
    if (!s)
        return nullptr;
    const Entry* e = s->find(key);
    return e ? &e->value : nullptr;
}

// An existing key with an empty value returns that empty value, not the fallback.
AnsiString IniFile::value(std::string_view sec, std::string_view key, const AnsiString& fallback) const
{
    const AnsiString* v = find(sec, key);
    return v ? *v : fallback;
}
