#pragma once
// Reader for the program's ini files (language file, tips, old lookup lists).
// Bytes stay as they are (Windows-1252). Lines are trimmed; lines starting with
// ';' are comments; a line opens a section only when it begins with '[' and
// ends with ']'; section and key names compare without regard to ASCII case;
// of two sections with one name only the first counts, and within a section
// the first occurrence of a key wins; values are trimmed. Entries keep their
// file order.

#include "platform/ansistring.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <unordered_map>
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
        // lower-cased key -> index of its first entry (only for long sections)
        std::unordered_map<std::string, std::size_t> keyIndex;
        const Entry* find(std::string_view key) const;
    };

    static IniFile parse(const QByteArray& bytes);
    // nullopt when the file cannot be read.
    static std::optional<IniFile> load(const QString& path);

    // The first section of this name.
    const Section* section(std::string_view name) const;
    bool hasSection(std::string_view name) const { return section(name) != nullptr; }
    // nullptr when the section or key is missing.
    const AnsiString* find(std::string_view section, std::string_view key) const;
    AnsiString value(std::string_view section, std::string_view key, const AnsiString& fallback = {}) const;
    // Every section in file order, a repeated name included.
    const std::vector<Section>& sections() const { return sections_; }

private:
    std::vector<Section> sections_;
    // lower-cased name -> index of the first section of that name
    std::unordered_map<std::string, std::size_t> index_;
};
