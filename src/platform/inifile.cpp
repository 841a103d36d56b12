#include "platform/inifile.h"

#include <QFile>

IniFile IniFile::parse(const QByteArray& bytes)
{
    IniFile ini;
    Section* current = nullptr;
    std::string_view all(bytes.constData(), std::size_t(bytes.size()));
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t eol = all.find_first_of("\r\n", pos);
        if (eol == std::string_view::npos)
            eol = all.size();
        const AnsiString line = AnsiString(all.substr(pos, eol - pos)).trimmed();
        pos = eol + 1;
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            const AnsiString name = line.mid(1, close == std::string_view::npos ? line.size() - 1 : close - 1).trimmed();
            current = const_cast<Section*>(ini.section(name));
            if (!current) {
                ini.sections_.push_back(Section{name, {}});
                current = &ini.sections_.back();
            }
            continue;
        }
        if (!current)
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        current->entries.push_back(Entry{line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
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
    for (const Section& s : sections_)
        if (equalsAsciiNoCase(s.name, name))
            return &s;
    return nullptr;
}

const AnsiString* IniFile::find(std::string_view sec, std::string_view key) const
{
    const Section* s = section(sec);
    if (!s)
        return nullptr;
    for (const Entry& e : s->entries)
        if (equalsAsciiNoCase(e.key, key))
            return &e.value;
    return nullptr;
}

AnsiString IniFile::value(std::string_view sec, std::string_view key, const AnsiString& fallback) const
{
    const AnsiString* v = find(sec, key);
    return v ? *v : fallback;
}
