/*
 * Fills an item with values derived from one number, compares it with the item read back from a
 * text file, and splits raw file bytes into lines and fields. The values are repeatable, so a test
 * can rebuild the expected item from n alone.
 */
#include "textiotest.h"

void TextArtikelFuellen(TDaten& a, int n)
{
    const std::string p = "v" + std::to_string(n) + "-";
    for (const FeldInfo& f : Feldcodes()) {
        if (f.text)
            a.*(f.text) = AnsiString(p + f.name + " \xE4x");
        if (f.typ == FeldTyp::Zahl)
            a.*(f.zahl) = n * 1.25 + f.code * 1000.5;  // thousands separators appear
        if (f.flag)
            a.*(f.flag) = std::uint8_t((n + f.code) & 1);
    }
    // Stays within 1 to 3, and TextTest::SetUp appends three categories.
    a.Kategorienummer = 1 + n % 3;
    a.Inventarnummer = AnsiString(std::to_string(100 + n));
    a.Stueck = 1 + n % 4;
    a.Modellzustand = n % 11;
    a.Auflage = 500 + n;
    a.AnzahlHaftreifen = n % 3;
    a.Kaufdatum = 36000.0 + n;
    a.Wartung = (n % 2) ? FehlendesDatum : 36500.0 + n;
    a.Anlagedatum = 40000.0 + n;
    a.Aenderungsdatum = 40100.0 + n;
    a.Bild1 = AnsiString("C:\\Bilder\\lok" + std::to_string(n) + ".jpg");
    a.Bild2 = AnsiString();
    a.NotizAnlegen()->Text = AnsiString(p + "Notiz mit \xFC und Text");
}

void ErwarteGleichNachText(const TDaten& a, const TDaten& b)
{
    ErwarteGleicheFelder(a, b);
    // ASSERT_TRUE leaves only this helper: it guards the two dereferences below, but the calling
    // test goes on.
    ASSERT_TRUE(a.Notiz() && b.Notiz());
    EXPECT_EQ(a.Notiz()->Text + "\r\n", b.Notiz()->Text);
}

QList<QByteArray> Felder(const QByteArray& zeile, char trenner)
{
    return zeile.split(trenner);
}

QList<QByteArray> Zeilen(const QByteArray& datei)
{
    QList<QByteArray> z;
    qsizetype anfang = 0;
    for (;;) {
        const qsizetype e = datei.indexOf("\r\n", anfang);
        if (e < 0)
            break;
        z << datei.mid(anfang, e - anfang);
        anfang = e + 2;
    }
    // Bytes after the last CR LF are not in z; they show here as a start short of the size.
    EXPECT_EQ(anfang, datei.size()) << "every line ends with CR LF";
    return z;
}
