// Seed corpus for fuzz_datafile: files written by the program's own writer.

#include "fuzzdienste.h"
#include "model/records.h"
#include "storage/datei.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {
// Fills a small document in memory, has DateiDaten turn it into bytes and stores each result as a
// seed file. Formats 250 and 170 are each written with 0, 1 and 3 articles; the remaining seeds
// are cut and rejoined from such output to get older layouts. DokumentFuellen must come first for
// every document, because it resets everything before it fills.
void Schreibe(const QString& ordner, const QString& name, const QByteArray& b)
{
    QFile f(QDir(ordner).filePath(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(b);
}

// Articles form a chain: the first becomes Artikelliste, each later one is linked behind letzter.
// With artikel 0 the list stays as the reset left it.
void DokumentFuellen(Dokument& z, int artikel)
{
    FuzzDokumentLeeren(z);
    z.Dateiwaehrung = "EUR";
    z.Spurweitenname = "H0";
    z.Spaltenliste = {{1, 80, 0}, {3, 100, 0}, {81, 90, 2}};
    for (int i = 1; i <= 3; ++i) {
        z.Kategorien.push_back(std::make_unique<TKategorie>());
        z.Kategorien.back()->Nummer = i;
        z.Kategorien.back()->Name = i == 2 ? AnsiString("H\xE4user") : AnsiString("Kat");
    }
    z.AktuelleKategorie = 2;
    ArtikelHandle letzter = nullptr;
    for (int i = 0; i < artikel; ++i) {
        auto* a = new TDaten();
        a->Kategorienummer = 1 + i % 3;
        a->Nummer = "4711";
        a->Kurztext = "Lok";
        a->Inventarnummer = "12";
        // Every article gets a note, but for even i its text is empty: of three articles only the
        // second has text.
        a->NotizAnlegen()->Text = i % 2 ? AnsiString("Notiz") : AnsiString();
        if (letzter)
            ArtikelVerketten(letzter, a);
        else
            z.Artikelliste = a;
        letzter = a;
        ++z.Artikelanzahl;
    }
}
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(ordner);
    for (int format : {250, 170}) {
        for (int artikel : {0, 1, 3}) {
            Dokument z;
            DokumentFuellen(z, artikel);
            Schreibe(ordner, QStringLiteral("seed-%1-%2.swd").arg(format).arg(artikel),
                     DateiDaten(z, nullptr, format, QByteArray(16, 'S')));
        }
    }
    // the earliest 170 variant: one switch byte
    {
        Dokument z;
        DokumentFuellen(z, 2);
        QByteArray b = DateiDaten(z, nullptr, 170, QByteArray(16, 'S'));
        // Both signatures are 12 bytes long, so the offset used next still holds.
        b.replace(0, 12, "QXRazu98_170");
        // At offset 27 four bytes become one, which moves the rest up by three.
        b.replace(12 + 2 + 7 + 6, 4, QByteArray(1, '\1'));
        Schreibe(ordner, QStringLiteral("seed-frueh.swd"), b);
    }
    // password "pw": the verifier block, and the older 0xFFFF / 0x00FF blocks
    {
        Dokument z;
        DokumentFuellen(z, 2);
        // Set after filling, since the reset puts the mode to 0 and clears the password.
        z.Passwortmodus = -1;
        z.Dateipasswort = "pw";
        const QByteArray neu = DateiDaten(z, nullptr, 250, QByteArray(16, 'S'));
        Schreibe(ordner, QStringLiteral("seed-pw.swd"), neu);
        // Drops the first 66 bytes, so both older seeds carry the same body behind their own
        // headers.
        const QByteArray koerper = neu.mid(12 + 2 + 16 + 4 + 32);
        const std::int32_t k = SchluesselBilden("pw");
        const QByteArray verschoben = Verschieben("pw", k, true).toByteArray();
        QByteArray alt("QX-Razu__300\xFF\xFF", 14);
        Schreibe(ordner, QStringLiteral("seed-ffff.swd"), alt + verschoben + koerper);
        // The explicit length keeps the final zero byte, which would otherwise end the string at
        // 13.
        QByteArray ff("QX-Razu__300\xFF\x00", 14);
        BinWriter w(ff);
        // Here length and key precede the shifted password; in the 0xFFFF seed it follows the mode
        // bytes directly.
        w.i32(verschoben.size());
        w.i32(k);
        Schreibe(ordner, QStringLiteral("seed-00ff.swd"), ff + verschoben + koerper);
    }
    return 0;
}
