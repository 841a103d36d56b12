// The picture service's reply on arbitrary bytes: lines never hold a line
// end, every local name is one plain name, and the encoder sends only the
// characters of a form body.
#include "online/onlinetext.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
void pruefeName(const AnsiString& n)
{
    if (n.view().substr(0, 5) != "inet_" || n.find("..") != std::string_view::npos)
        std::abort();
    for (const char ch : n.view()) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':')
            std::abort();
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray antwort(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<AnsiString> zeilen = AntwortZeilen(antwort);
    for (const AnsiString& z : zeilen) {
        if (z.find('\r') != std::string_view::npos || z.find('\n') != std::string_view::npos)
            std::abort();
        // The first line stands in for a manufacturer name too.
        pruefeName(Bilddateiname(zeilen.front(), Dateiteil(z)));
    }
    const AnsiString kodiert = FeldKodieren(antwort.toStdString());
    for (const char ch : kodiert.view())
        if (!(ch == '%' || ch == '+' || ch == '*' || ch == '-' || ch == '.' || ch == '@' || ch == '_'
              || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')))
            std::abort();
    return 0;
}
