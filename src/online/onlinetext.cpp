/*
 * Builds the request body for the picture service, splits its reply into lines and derives local
 * file names from the addresses in it. Each form value is encoded on its own, so that an "&" or
 * "=" inside a value cannot be taken for a separator. All functions work byte by byte and keep no
 * state.
 */
#include "online/onlinetext.h"

#include "model/texte.h"

#include <string>

namespace {
constexpr std::string_view Programmkennung = "TQ";
constexpr std::string_view Dateipraefix = "inet_";

bool unveraendert(unsigned char c)
{
    return c == '*' || c == '-' || c == '.' || c == '@' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Bytes that cannot stand in a file name on one of the systems we run on, or
// that the code page leaves unassigned (they would become control characters).
bool unzulaessig(unsigned char c)
{
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
    case 0x7F:
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D: return true;
    default: return c < 0x20;
    }
}
}

AnsiString FeldKodieren(std::string_view wert)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string r;
    r.reserve(wert.size() * 3);
    for (const char ch : wert) {
        // A byte such as 0xE4 would be negative as a signed char, and the shift below would then
        // index before hex. Unsigned, it gives "E" and "4", so "%E4".
        const auto c = static_cast<unsigned char>(ch);
        if (unveraendert(c)) {
            r += ch;
        } else if (c == ' ') {
            r += '+';
        } else {
            r += '%';
            r += hex[c >> 4];
            r += hex[c & 0x0F];
        }
    }
    return AnsiString(r);
}

AnsiString AnfrageKoerper(std::string_view herstellername, std::string_view artikelnummer)
{
    std::string r;
    r.reserve(64 + 3 * (herstellername.size() + artikelnummer.size()));
    r += "id=";
    r += FeldKodieren(herstellername).view();
    r += "&item=";
    r += FeldKodieren(artikelnummer).view();
    r += "&version=";
    r += FeldKodieren(std::to_string(Versionsnummer)).view();
    r += "&program=";
    r += FeldKodieren(Programmkennung).view();
    r += '&';
    return AnsiString(r);
}

std::vector<AnsiString> AntwortZeilen(const QByteArray& antwort)
{
    std::vector<AnsiString> zeilen;
    const std::string_view t(antwort.constData(), std::size_t(antwort.size()));
    std::size_t i = 0;
    while (i < t.size()) {
        std::size_t j = t.find_first_of("\r\n", i);
        if (j == std::string_view::npos)
            j = t.size();
        // Empty lines between two line ends are kept: "a", CR LF, CR LF, "b" gives three entries,
        // the middle one empty.
        zeilen.emplace_back(t.substr(i, j - i));
        // Testing CR before LF makes the pair count as one line end; LF followed by CR counts as
        // two.
        if (j < t.size() && t[j] == '\r')
            ++j;
        if (j < t.size() && t[j] == '\n')
            ++j;
        i = j;
    }
    return zeilen;
}

AnsiString Dateiteil(std::string_view adresse)
{
    // An address that ends in a separator gives an empty name, and a query behind the file name
    // stays part of it.
    const std::size_t p = adresse.find_last_of("/\\:");
    return AnsiString(p == std::string_view::npos ? adresse : adresse.substr(p + 1));
}

AnsiString Bilddateiname(std::string_view herstellername, std::string_view dateiteil)
{
    std::string n;
    n.reserve(Dateipraefix.size() + herstellername.size() + 1 + dateiteil.size());
    n += Dateipraefix;
    n += herstellername;
    n += '_';
    n += dateiteil;
    // With manufacturer "AB" and file part "x?1.jpg" the result is "inet_AB_x_1.jpg".
    for (char& c : n)
        if (unzulaessig(static_cast<unsigned char>(c)))
            c = '_';
    // With the separators gone ".." cannot climb, but a name must not hold it.
    for (std::size_t p = n.find(".."); p != std::string::npos; p = n.find("..", p))
        n[p] = n[p + 1] = '_';
    return AnsiString(n);
}
