// Imports arbitrary bytes as a separated text file into a document of three
// categories. The matching dialogs answer from the input's own bytes, so
// every column and category path is reached, the new "Without category" too.

#include "model/dokument.h"
#include "storage/leeredienste.h"
#include "storage/textimport.h"

#include <QByteArray>
#include <cstdint>
#include <memory>

namespace {
class Antworten : public Importzuordnung {
public:
    Antworten(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
    int SpalteWaehlen(const AnsiString&) override { return int(naechstes()) - 20; }
    Kategoriewahl KategorieWaehlen(const AnsiString&, const TDaten&, const std::vector<AnsiString>& namen) override
    {
        const std::uint8_t b = naechstes();
        return {int(b % (namen.size() + 2)) - 1, (b & 0x80) != 0};
    }

private:
    std::uint8_t naechstes() { return n_ ? d_[i_++ % n_] : 0; }
    const std::uint8_t* d_;
    std::size_t n_, i_ = 0;
};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Dokument z;
    for (const char* n : {"Loks", "Wagen", "Gleise"}) {
        z.Kategorien.push_back(std::make_unique<TKategorie>());
        z.Kategorien.back()->Name = n;
    }
    LeereHauptfensterdienste d;
    Antworten a(data, size);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TextImportierenDaten(z, d, bytes, a);
    return 0;
}
