#pragma once
// Walks an old ini section from its last line to its first, as the old import
// did: each line gives (short name = its key, display text = value of the
// first line with that key, compared without regard to ASCII case).

#include "platform/inifile.h"

#include <functional>

inline void IniAbschnittRueckwaerts(const IniFile& ini, std::string_view section,
                                    const std::function<void(const AnsiString& key, const AnsiString& anzeige)>& f)
{
    const IniFile::Section* s = ini.section(section);
    if (!s)
        return;
    for (auto it = s->entries.rbegin(); it != s->entries.rend(); ++it) {
        const AnsiString* wert = ini.find(section, it->key);
        f(it->key, wert ? *wert : AnsiString());
    }
}
