/*
 * Turns condition ratings into display texts and reduces typed decimal numbers to a form with one
 * dot at most.
 */
#include "model/texte.h"

const char* Zustandstext(std::int32_t zustand)
{
    if (zustand < 0 || zustand >= std::int32_t(Zustandstexte.size()))
        return Zustandstexte[0];
    return Zustandstexte[std::size_t(zustand)];
}

void ZahlNormieren(AnsiString& text)
{
    if (text.empty())
        return;
    ZeichenErsetzen(text, ',', '.');
    const std::string_view v = text.view();
    const std::size_t last = v.rfind('.');
    if (last == std::string_view::npos)
        return;
    // "1.234,56" has become "1.234.56" by now; only the dot at last survives, which gives
    // "1234.56".
    std::string keep;
    keep.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] != '.' || i == last)
            keep.push_back(v[i]);
    if (keep.size() != v.size())
        text = AnsiString(keep);
}

void ZeichenErsetzen(AnsiString& text, char a, char b)
{
    // Leaves early when nothing would change, so mutableData is asked for only when a byte is
    // really replaced.
    if (text.empty() || a == b || text.find(a) == std::string_view::npos)
        return;
    char* p = text.mutableData();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (p[i] == a)
            p[i] = b;
}
