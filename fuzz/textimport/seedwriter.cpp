// Seed corpus for fuzz_textimport: exports of the program's own writer with
// every separator, and a few files as a spreadsheet program writes them.

#include "model/dokument.h"
#include "storage/textexport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <memory>

namespace {
// Exports one document of three articles in two categories with tab, comma and semicolon as
// separator, then adds two tables typed in as literals. The exports share their content, so they
// differ only in the separator.
void Schreibe(const QString& ordner, const QString& name, const QByteArray& b)
{
    QFile f(QDir(ordner).filePath(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(b);
}
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    Dokument z;
    for (const char* n : {"Loks", "Wagen"}) {
        z.Kategorien.push_back(std::make_unique<TKategorie>());
        z.Kategorien.back()->Name = n;
    }
    ArtikelHandle letzter = nullptr;
    for (int i = 0; i < 3; ++i) {
        TDaten* a = z.ArtikelAnhaengen(letzter);
        a->Kategorienummer = 1 + i % 2;
        a->Inventarnummer = AnsiString(std::to_string(i + 1));
        a->Kurztext = "Lok";
        a->Katalogwert = 1234.5 * i;
        // The first article has no purchase date and a value of 0; the others get days 36001 and
        // 36002.
        a->Kaufdatum = i ? 36000.0 + i : FehlendesDatum;
        a->NotizAnlegen()->Text = "Notiz";
    }
    int k = 0;
    for (char t : {'\t', ',', ';'}) {
        Textexportformat f;
        f.Trenner = t;
        f.Zusatzfeldnamen[0] = "Farbe";
        // Fills the other ten names, "Extra 2" to "Extra 11", so no extra field is nameless.
        for (int i = 1; i < 11; ++i)
            f.Zusatzfeldnamen[std::size_t(i)] = AnsiString("Extra " + std::to_string(i + 1));
        // The number advances only when an export succeeds, which keeps the file names without
        // gaps.
        if (const auto d = TextexportDaten(z, f))
            Schreibe(ordner, QStringLiteral("export%1.txt").arg(k++), *d);
    }
    // Mixes all three line ends and adds an unknown column, a new category, a decimal comma and a
    // date that is none.
    Schreibe(ordner, "tabelle.txt", "Mf.;Category;Price;Purch. date;Unbekannt\r\nM;Loks;1,5;01/02/2003;x\nN;Neu;;?;\r");
    // Starts with the UTF-8 byte order mark and ends its row with an empty field.
    Schreibe(ordner, "utf8.txt", "\xEF\xBB\xBFMf.,Description,Category\r\nM\xC3\xA4hler,x,\r\n");
    return 0;
}
