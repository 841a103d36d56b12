#pragma once
// Reader for the program's ini files (language file, tips, old lookup lists).
// Bytes stay as they are (Windows-1252). Lines are trimmed; lines starting with
// ';' are comments; section and key names compare without regard to ASCII case;
// the first occurrence of a key wins; values are trimmed. Entries keep their
// file order.

#include "platform/ansistring.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class IniFile {
public:
    struct Entry {
        AnsiString key;
        AnsiString value;
    };
    struct Section {
        AnsiString name;
        std::vector<Entry> entries;
    };

    static IniFile parse(const QByteArray& bytes);
    // nullopt when the file cannot be read.
    static std::optional<IniFile> load(const QString& path);

    const Section* section(std::string_view name) const;
    bool hasSection(std::string_view name) const { return section(name) != nullptr; }
    // nullptr when the section or key is missing.
    const AnsiString* find(std::string_view section, std::string_view key) const;
    AnsiString value(std::string_view section, std::string_view key, const AnsiString& fallback = {}) const;
    const std::vector<Section>& sections() const { return sections_; }

private:
    std::vector<Section> sections_;
};
