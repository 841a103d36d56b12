/*
 * Finds texts by section and key in the language file. Sprachdateitext calls IniFile::load on each
 * call, while Sprachtext searches a section its caller already holds.
 */
#include "settings/sprachdatei.h"

#include "model/dokument.h"
#include "platform/paths.h"
#include "settings/programm.h"

QString Programmordner()
{
    return Programmverzeichnis.isEmpty() ? ProgramFolder() : Programmverzeichnis;
}

QString Sprachdateipfad()
{
    return Programmordner() + QStringLiteral("english.lng");
}

const AnsiString* Sprachtext(const IniFile::Section* abschnitt, std::string_view key)
{
    if (!abschnitt)
        return nullptr;
    const IniFile::Entry* e = abschnitt->find(key);
    return (!e || e->value.empty()) ? nullptr : &e->value;
}

QString Sprachdateitext(std::string_view abschnitt, std::string_view key, const QString& standard)
{
    const std::optional<IniFile> ini = IniFile::load(Sprachdateipfad());
    if (!ini)
        return standard;
    // t points into ini's data, so the text is converted before ini is destroyed on return.
    const AnsiString* t = Sprachtext(ini->section(abschnitt), key);
    return t ? t->toQString() : standard;
}
