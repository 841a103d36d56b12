// The text import: lines, separators, header matching, value parsing,
// categories, the order of rows and columns, and the round trip through the
// export.

#include "textiotest.h"

#include "model/texte.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <map>
#include <new>
#include <random>
#include <stdexcept>

namespace {

// Fixture of the import tests. The expectations count on a document that starts with the
// categories Loks, Wagen and Gleise, numbered 1 to 3. A scripted category answer holds a position
// counted from 0, so answer 1 gives category number 2. Rows are read from the file's last line up
// and new items are appended, so the first row of a file stands last in the document.
class Import : public TextTest {
protected:
    // All calls within one test share antworten. Its question log grows from import to import
    // unless the test clears it, and the scripted answers are set before the call that needs them.
    Importergebnis Importieren(const QByteArray& daten) { return TextImportierenDaten(z, d, daten, antworten); }
    // An import of "header\r\nrow" of two columns.
    const TDaten& EinWert(const char* spalte, const char* wert)
    {
        // The row names the known category Loks, so no category question gets in the way of the
        // value under test. A column name the import knows raises no question either.
        const QByteArray datei = QByteArray("Category\tDescription\t") + spalte + "\r\nLoks\tx\t" + wert + "\r\n";
        Importieren(datei);
        // New items go behind those already there, so after a file of one row the last item is the
        // one just made. The reference points into the document and holds until its items are
        // freed.
        return *ArtikelDesDokuments(z).back();
    }
    // Scripts the replies to column and category questions and lists in fragen what was asked, in
    // the order of asking.
    Antworten antworten;
};

TEST(TextzeilenZerlegen, EveryLineEndAndNoExtraLineAtTheEnd)
{
    using V = std::vector<std::string_view>;
    // No text gives no line at all, while a lone line end gives one empty line, as the last case
    // here shows.
    EXPECT_EQ(TextzeilenZerlegen(""), V{});
    EXPECT_EQ(TextzeilenZerlegen("a"), V{"a"});
    EXPECT_EQ(TextzeilenZerlegen("a\r\n"), V{"a"});
    EXPECT_EQ(TextzeilenZerlegen("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(TextzeilenZerlegen("a\n\nb\r\n\r\n"), (V{"a", "", "b", ""}));
    // CR LF counts as one end but LF CR as two: the LF closes "a" and the CR closes an empty line.
    EXPECT_EQ(TextzeilenZerlegen("a\n\r"), (V{"a", ""}));
    EXPECT_EQ(TextzeilenZerlegen("\r\n"), (V{""}));
}

// A device that fails after its first bytes.
class Bruchstelle : public QIODevice {
public:
    // Opens itself, so a reader can take it at once. heil is the number of good bytes before
    // reading fails.
    explicit Bruchstelle(qint64 heil) : heil_(heil) { open(QIODevice::ReadOnly); }

protected:
    // Hands out line feeds until heil_ is used up. Every good byte is thus one empty line, which
    // lets a test count bytes by counting lines.
    qint64 readData(char* daten, qint64 n) override
    {
        // A result of -1 tells QIODevice of an error. Returning 0 would not be reported as a
        // failure, and the reader could take the break for the end of the data.
        if (heil_ <= 0)
            return -1;
        n = std::min(n, heil_);
        std::fill_n(daten, n, '\n');
        heil_ -= n;
        return n;
    }
    // QIODevice declares this pure virtual, so the class needs it though the device is opened for
    // reading alone.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 heil_;
};

// Read in pieces of any size, the lines are those of the whole text, and
// each piece's lines still hold while the next piece is read.
TEST(Zeilenleser, PiecesGiveTheLinesOfTheWhole)
{
    // The fixed seed gives the same 2000 texts on every run, so a failing round can be repeated.
    std::mt19937 zufall(20261218);
    // Two of the five characters are line ends, so in short texts CR LF pairs, lone ends and empty
    // lines often fall across the border of two pieces.
    const char zeichen[] = {'a', 'b', '\r', '\n', '\t'};
    for (int runde = 0; runde < 2000; ++runde) {
        std::string text(zufall() % 40, ' ');
        for (char& c : text)
            c = zeichen[zufall() % sizeof zeichen];
        // Pieces of 1 to 9 bytes. With a size of 1 a CR and its LF always arrive in different
        // pieces, so the reader has to hold back its decision on the CR.
        const std::size_t stueck = 1 + zufall() % 9;
        // QBuffer works on this array without taking it over, so the array has to outlive the
        // buffer and the reader.
        QByteArray bytes(text.data(), qsizetype(text.size()));
        QBuffer b(&bytes);
        b.open(QIODevice::ReadOnly);
        Zeilenleser leser(b, stueck);
        std::vector<std::string> gelesen, vorige;
        // Two records of the previous piece: vorige holds copies of the text, vorigeZeilen holds
        // views into the reader's own memory. Comparing them after the next read shows whether
        // that memory was overwritten too early.
        std::vector<std::string_view> vorigeZeilen;
        for (;;) {
            const std::vector<std::string_view>& zeilen = leser.Naechste();
            // Runs before the check for the end, so the last piece is also tested against the call
            // that finds nothing more. In the first round both sides are empty.
            EXPECT_EQ(std::vector<std::string>(vorigeZeilen.begin(), vorigeZeilen.end()), vorige)
                << "the piece before is kept while the next is read";
            // An empty list means the end of the data. An empty line in the text is not mistaken
            // for it, since it comes as a list with one empty entry.
            if (zeilen.empty())
                break;
            gelesen.insert(gelesen.end(), zeilen.begin(), zeilen.end());
            // Copies the list of views, not the text behind them; the text itself stays in the
            // reader's memory.
            vorigeZeilen = zeilen;
            vorige.assign(zeilen.begin(), zeilen.end());
        }
        const std::vector<std::string_view> ganz = TextzeilenZerlegen(text);
        ASSERT_EQ(gelesen, std::vector<std::string>(ganz.begin(), ganz.end()))
            << "pieces of " << stueck << ": " << QByteArray::fromStdString(text).toPercentEncoding().toStdString();
        EXPECT_FALSE(leser.ZuLang());
        // Gelesen counts the bytes taken from the device, line ends included, so at the end it
        // equals the length of the text.
        EXPECT_EQ(leser.Gelesen(), text.size());
    }
}

TEST(Zeilenleser, LineOverTheLimitAndAFailingDevice)
{
    struct Fall {
        const char* text;
        std::size_t laengste;
        bool zuLang;
    };
    // a CR at a piece's end may still be a CR LF: one byte more is no proof
    const Fall faelle[] = {
        {"abcdef\r\nx", 6, false},
        {"abcdefg\r\nx", 6, true},
        {"abcdef", 6, false},
        {"abcdefgh", 6, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        QByteArray bytes(f.text);
        QBuffer b(&bytes);
        b.open(QIODevice::ReadOnly);
        // Pieces of 2 bytes are shorter than every first line here, so the limit has to be
        // measured over the joined pieces and not within one of them.
        Zeilenleser leser(b, 2);
        const std::vector<std::string_view> zeilen = leser.Naechste(f.laengste);
        EXPECT_EQ(leser.ZuLang(), f.zuLang);
        // A line over the limit yields an empty list, just as the end of the data does. A caller
        // has to ask ZuLang to tell the two apart.
        EXPECT_EQ(zeilen.empty(), f.zuLang);
    }
    Bruchstelle kaputt(5);
    Zeilenleser leser(kaputt, 4);
    // The first piece of 4 line feeds gives 4 empty lines. The device has one good byte left and
    // then fails, and the second call must throw and not pass that byte off as the end of the
    // file.
    EXPECT_EQ(leser.Naechste().size(), 4u);
    EXPECT_THROW(leser.Naechste(), Zeilenleser::Lesefehler);
}

TEST(TrennzeichenErkennen, MoreThanOneTabThenMoreThanOneSemicolonElseComma)
{
    // Tabs are counted first. "a\tb;c;d" has one tab, which is not enough, and two semicolons, so
    // it is split at semicolons; "a\tb\tc;d;e" has two tabs and stays with tabs. A single
    // semicolon as in "a;b" falls through to the comma.
    const std::pair<const char*, char> faelle[] = {
        {"a\tb\tc", '\t'}, {"a\tb;c;d", ';'}, {"a\tb\tc;d;e", '\t'}, {"a;b", ','}, {"a;b;c", ';'},
        {"a,b", ','},      {"a", ','},        {"a\tb,c", ','},
    };
    for (const auto& [kopf, t] : faelle)
        EXPECT_EQ(TrennzeichenErkennen(kopf), t) << kopf;
}

TEST(FelderZerlegen, FillsUpAndCapsWithoutQuoting)
{
    // The fields are views into the text passed in. They stay valid here because string literals
    // live as long as the program.
    std::string_view f[4];
    // The return value is the number of fields found, 2 here, and the rest of the array is set to
    // empty. A caller can therefore read all 4 places of a short row.
    EXPECT_EQ(FelderZerlegen("a;b", ';', f, 4), 2);
    EXPECT_EQ(f[0], "a");
    EXPECT_EQ(f[1], "b");
    EXPECT_EQ(f[2], "");
    // Of six fields four are kept. The last place holds "d" alone and not the rest of the line
    // "d;e;f".
    EXPECT_EQ(FelderZerlegen("a;b;c;d;e;f", ';', f, 4), 4);
    EXPECT_EQ(f[3], "d");
    EXPECT_EQ(FelderZerlegen("\"Wagen (rot;blau)\"", ';', f, 4), 2);
    EXPECT_EQ(f[0], "\"Wagen (rot");
    EXPECT_EQ(f[1], "blau)\"");
    // An empty line still has one empty field, and a single separator has two, so the count is
    // always one more than the separators up to the cap.
    EXPECT_EQ(FelderZerlegen("", ';', f, 4), 1);
    EXPECT_EQ(FelderZerlegen(";", ';', f, 4), 2);
}

TEST(ImportspalteZu, UpperCasesAToZOnlyAndDoesNotTrim)
{
    // The result is the column's place in Importspalten, or -1 for an unknown name. The same
    // numbers are used as answers to the column questions, for instance 3 for "Mf." and 104 for
    // "Text".
    EXPECT_EQ(ImportspalteZu("Item No."), 0);
    EXPECT_EQ(ImportspalteZu("mf."), 3);
    EXPECT_EQ(ImportspalteZu("MF."), 3);
    EXPECT_EQ(ImportspalteZu(" Mf."), -1);
    EXPECT_EQ(ImportspalteZu("Mf. "), -1);
    EXPECT_EQ(ImportspalteZu("category as number"), 1);
    EXPECT_EQ(ImportspalteZu("EXTRA 11"), 101);
    EXPECT_EQ(ImportspalteZu("text"), 104);
    EXPECT_EQ(ImportspalteZu("Mf.;Art-Number"), -1);
    // Every name in the table has to find its own place. Two entries that differ in letter case
    // alone would fail here, because one name can lead to one index only.
    for (int i = 0; i < AnzahlTextspalten; ++i)
        EXPECT_EQ(ImportspalteZu(Importspalten[std::size_t(i)]), i);
}

TEST(ZahlLesen, LenientAboutSeparatorsAndTrailingText)
{
    // Where both signs occur, the later one is the decimal sign and the other groups the
    // thousands: "1.234,50" and "1,234.50" both give 1234.5. Reading stops at the first character
    // that no longer fits, so "12 EUR" gives 12. Text without a leading number gives 0, and so do
    // "inf", "nan" and "1e999", which keeps infinite values out of the items.
    const std::pair<const char*, double> faelle[] = {
        {"1.234,50", 1234.5},
        {"1,234.50", 1234.5},
        {"1234.50", 1234.5},
        {"1234,5", 1234.5},
        {"1.234.567,89", 1234567.89},
        {"-3,25", -3.25},
        {"+7", 7},
        {"12 EUR", 12},
        {"12.5 cm", 12.5},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".5", 0.5},
        {"1e3", 1000},
        {"inf", 0},
        {"nan", 0},
        {"1e999", 0},
        {"25.00 %", 25},
        {"---", 0},
    };
    for (const auto& [text, wert] : faelle)
        EXPECT_DOUBLE_EQ(ZahlLesen(text), wert) << text;
    // 201 digits and a comma: the number must not be cut to the size of some small buffer on its
    // way through the conversion.
    EXPECT_DOUBLE_EQ(ZahlLesen(std::string(200, '1') + ",5"), std::stod(std::string(200, '1') + ".5"));
}

TEST(GanzzahlLesen, LeadingIntegerOnly)
{
    // The fraction is cut off and not rounded, so "2.5" gives 2. Numbers beyond 32 bits stop at
    // the nearest limit and do not wrap round to a wrong sign.
    const std::pair<const char*, std::int32_t> faelle[] = {
        {"12", 12},
        {"-4", -4},
        {"+4", 4},
        {"3 pcs.", 3},
        {"2.5", 2},
        {"", 0},
        {"x1", 0},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& [text, wert] : faelle)
        EXPECT_EQ(GanzzahlLesen(text), wert) << text;
}

TEST(Datumsleser, MissingMarkersAndTheShortDateFormat)
{
    // The year is passed in, and it completes dates without one: "9.3" becomes March 9 of this
    // year.
    const Datumsleser deutsch("dd.mm.yyyy", '.', 2026);
    TDateTime t = 0;
    for (const char* fehlt : {"?", "", "-", "00.00.0000", "  ?  "}) {
        // Without the reset the value written in the round before could satisfy the check although
        // the reader wrote nothing.
        t = 0;
        // A missing date counts as read successfully. This return value is what separates "?" from
        // an unreadable entry, and only the latter leads to a complaint after the import.
        EXPECT_TRUE(deutsch.Lesen(fehlt, t)) << fehlt;
        EXPECT_EQ(t, FehlendesDatum);
    }
    EXPECT_TRUE(deutsch.Lesen("09.03.2005", t));
    EXPECT_EQ(t, DateToDays(QDate(2005, 3, 9)));
    EXPECT_TRUE(deutsch.Lesen("9.3", t));
    EXPECT_EQ(t, DateToDays(QDate(2026, 3, 9)));
    // Two-digit years are spread over two centuries: 05 becomes 2005 and 99 becomes 1999.
    EXPECT_TRUE(deutsch.Lesen("9.3.05", t));
    EXPECT_EQ(t, DateToDays(QDate(2005, 3, 9)));
    EXPECT_TRUE(deutsch.Lesen("9.3.99", t));
    EXPECT_EQ(t, DateToDays(QDate(1999, 3, 9)));
    t = 0;
    // A day that does not exist is refused and not moved into March. The output is written all the
    // same, so an item never keeps a half-read date.
    EXPECT_FALSE(deutsch.Lesen("31.02.2005", t));
    EXPECT_EQ(t, FehlendesDatum);
    // The slash is not the separator this reader was made with, so the text is not taken apart
    // there.
    EXPECT_FALSE(deutsch.Lesen("03/09/2005", t));
    EXPECT_FALSE(deutsch.Lesen("1.2.3.4", t));
    EXPECT_FALSE(deutsch.Lesen("morgen", t));
}

TEST(Datumsleser, AgreesWithTheProgramsDateReading)
{
    // The import reads dates itself (today's year asked once); it must read
    // what the entry window reads.
    const int jahr = QDate::currentDate().year();
    // Besides plain dates the list has signs, blanks inside and outside, empty or missing parts,
    // text behind the year, and years of one to five digits: the places where two separate readers
    // most easily disagree.
    const char* const texte[] = {
        "03/09/2005", "3/9/2005", "12/31/1999", "02/29/2024", "02/29/2023", "13/01/2000", "00/10/2000", "1/2",
        "1/2/3",      "1/2/99",   "1/2/0049",   "+1/2/2000",  "-1/2/2000",  "-0/2/2000",  "1 /2/2000",  "1/2/20000",
        "1/2/",       "/1/2",     "a/b/c",      "1//2",       " 7/4/1776 ", "7/4/1776x",  "1-2-2000",   "10/10/10",
    };
    struct Muster {
        const char* muster;
        char trenner;
    };
    // The three patterns differ in the order of the parts: "1/2/3" is read month first, day first
    // and year first in turn.
    for (const Muster m : {Muster{"mm/dd/yyyy", '/'}, Muster{"dd.mm.yy", '/'}, Muster{"yyyy/mm/dd", '/'}}) {
        const Datumsleser leser(m.muster, m.trenner, jahr);
        for (const char* text : texte) {
            SCOPED_TRACE(std::string(m.muster) + " " + text);
            TDateTime erwartet = FehlendesDatum, gelesen = 0;
            const bool ok = TryStrToDate(QString::fromLatin1(text), m.muster, QLatin1Char(m.trenner), erwartet);
            EXPECT_EQ(leser.Lesen(text, gelesen), ok);
            // On failure the output of TryStrToDate is left out of the comparison, and the
            // import's reader is held to its own rule of writing the missing date.
            EXPECT_EQ(gelesen, ok ? erwartet : FehlendesDatum);
        }
    }
}

TEST(Datumsleser, EveryYearsMonthEndsAndLeapDaysAsTheCalendarHasThem)
{
    // Four-digit years of every century and leap rule, day 0 and days past
    // the month's end; year 0 is no year.
    const Datumsleser leser("yyyy/mm/dd", '/', 2026);
    for (int j = 0; j <= 9999; ++j)
        for (int m : {0, 1, 2, 3, 4, 12, 13})
            for (int t : {0, 1, 28, 29, 30, 31, 32}) {
                // The year is padded to four digits, so year 5 is written "0005". As a plain "5"
                // it would be a short year, which the reader moves into a nearby century.
                const std::string text =
                    QStringLiteral("%1/%2/%3").arg(j, 4, 10, QLatin1Char('0')).arg(m).arg(t).toStdString();
                // QDate is the measure for valid dates. It knows no year 0, so all dates of the
                // first round are expected to be refused.
                const QDate d(j, m, t);
                TDateTime gelesen = 0;
                // ASSERT ends the test at the first wrong date; the loops form 490,000 dates, and
                // a broken rule would otherwise flood the log.
                ASSERT_EQ(leser.Lesen(text, gelesen), d.isValid()) << text;
                ASSERT_EQ(gelesen, d.isValid() ? DateToDays(d) : FehlendesDatum) << text;
            }
}

// ---------------------------------------------------------------- the round trip

TEST_F(Import, ExportReimportsIntoAnEmptyDocumentForEverySeparator)
{
    for (char t : {'\t', ',', ';'}) {
        SCOPED_TRACE(int(t));
        for (int i = 0; i < 12; ++i)
            TextArtikelFuellen(*ArtikelAnhaengen(z), i);
        Textexportformat f;
        f.Trenner = t;
        // "Extra 1" to "Extra 11" are names the import finds by itself, which is why no column
        // question is expected below.
        for (int i = 0; i < 11; ++i)
            f.Zusatzfeldnamen[std::size_t(i)] = AnsiString("Extra " + std::to_string(i + 1));
        const QString datei = Pfad("sammlung.txt");
        {
            ScriptedDialogs dialoge;
            ASSERT_EQ(TextExportieren(z, d, datei, f), Exportergebnis::Geschrieben);
        }
        // Copies of the exported items, since the originals are freed before the import and could
        // no longer be compared.
        std::vector<std::unique_ptr<TDaten>> vorher;
        for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger()) {
            vorher.push_back(std::make_unique<TDaten>());
            vorher.back()->Zuweisen(*a);
            vorher.back()->NotizAnlegen()->Text = a->Notiz()->Text;
        }
        z.ArtikelFreigebenAlle();
        // With the highest number back at 0, the 111 expected below can come from nowhere but the
        // numbers in the imported file.
        z.HoechsteArtikelnummer = 0;

        const Importergebnis e = TextImportieren(z, d, datei, antworten);
        EXPECT_EQ(e.Status, Importergebnis::Importiert);
        EXPECT_EQ(e.Artikel, 12);
        EXPECT_FALSE(e.DatumNichtLesbar);
        EXPECT_TRUE(antworten.fragen.isEmpty()) << antworten.fragen.join("; ").toStdString();
        EXPECT_EQ(z.Kategorien.size(), 3u);
        EXPECT_EQ(z.HoechsteArtikelnummer, 111);
        // the rows come in from the last line, so the new items stand reversed
        const std::vector<const TDaten*> nachher = ArtikelDesDokuments(z);
        ASSERT_EQ(nachher.size(), vorher.size());
        EXPECT_EQ(z.Artikelanzahl, 12);
        for (std::size_t i = 0; i < vorher.size(); ++i) {
            SCOPED_TRACE(i);
            // Import turns the order round once: with 12 items, the first one exported is compared
            // with place 11, the second with place 10, and so on.
            ErwarteGleichNachText(*vorher[i], *nachher[nachher.size() - 1 - i]);
        }
        // the display order follows the storage order
        EXPECT_EQ(z.Anzeigeliste, z.Artikelliste);
        std::size_t n = 0;
        // Walks the chain of the view, which is linked separately from the storage chain. The
        // count after the loop catches a chain that ends too early.
        for (ArtikelHandle a = z.Anzeigeliste; a; a = a->AnzeigeNachfolger(), ++n)
            EXPECT_EQ(a, nachher[n]);
        EXPECT_EQ(n, nachher.size());
        // Empties the document, so the next separator starts with 12 new items and not with those
        // of this round as well.
        z.ArtikelFreigebenAlle();
    }
}

TEST_F(Import, NamedExtraFieldsAreAskedFor)
{
    // Only "Extra 1" to "Extra 11" match without a question.
    TextArtikelFuellen(*ArtikelAnhaengen(z), 1);
    Textexportformat f;
    f.Trenner = ';';
    for (int i = 0; i < 11; ++i)
        f.Zusatzfeldnamen[std::size_t(i)] = AnsiString("Extra " + std::to_string(i + 1));
    // "Farbe" is unknown and has to be asked for. "extra 1" in the last place matches Extra 1 in
    // spite of its letter case, so two columns of the file now lead to the same field and none
    // leads to Extra 11.
    f.Zusatzfeldnamen[0] = "Farbe";
    f.Zusatzfeldnamen[10] = "extra 1";
    const QByteArray datei = *TextexportDaten(z, f);
    // 91 is the place of "Extra 1", ten before "Extra 11" at 101.
    antworten.spalten = {91};
    Importieren(datei);
    EXPECT_EQ(antworten.fragen, QStringList{"Spalte Farbe"});
    const auto a = ArtikelDesDokuments(z);
    ASSERT_EQ(a.size(), 2u);
    // The columns are filled from the right, so the text under "extra 1" is written first and then
    // replaced by the one under "Farbe", which holds the original value.
    EXPECT_EQ(a[1]->Zusatz1, a[0]->Zusatz1) << "the leftmost of the two columns taken as Extra 1";
    EXPECT_EQ(a[1]->Zusatz11, "");
}

TEST_F(Import, SpreadsheetFilesOfEverySeparator)
{
    // As a spreadsheet program saves a small table: its own choice and order
    // of columns, CR LF, a last line without line end, letter case of its own.
    const char* const dateien[] = {
        "MF.\tArt-Number\tprice\tpurch. date\tcategory\tCONDITION\tQuantity\tText\r\n"
        "Maehler\t3012\t1.234,50\t03/09/2005\twagen\tgood\t2\tFlohmarkt\r\n"
        "Tix\t22\t12\t\tLoks\tperfect\t\t\r\n"
        "Roco\t\"7\"\"\"\t0,99\t?\tGleise\tnone\t1\t\"a, b\"",
        "Mf.,Art-Number,Price,Purch. date,Category,Condition,Quantity,Text\r\n"
        "Maehler,3012,1234.50,03/09/2005,wagen,good,2,Flohmarkt\r\n"
        "Tix,22,12,,Loks,perfect,,\r\n"
        "Roco,\"7\"\"\",0.99,?,Gleise,none,1,\"a\r\n",
        "Mf.;Art-Number;Price;Purch. date;Category;Condition;Quantity;Text\r\n"
        "Maehler;3012;1.234,50;03/09/2005;wagen;good;2;Flohmarkt\r\n"
        "Tix;22;12;;Loks;perfect;;\r\n"
        "Roco;\"7\"\"\";0,99;?;Gleise;none;1;\"a\r\n",
    };
    for (const char* datei : dateien) {
        SCOPED_TRACE(datei);
        Importieren(datei);
        EXPECT_TRUE(antworten.fragen.isEmpty()) << antworten.fragen.join("; ").toStdString();
        const std::vector<const TDaten*> a = ArtikelDesDokuments(z);
        ASSERT_EQ(a.size(), 3u);
        // reversed: the last line first
        const TDaten& maehler = *a[2];
        EXPECT_EQ(maehler.Firma, "Maehler");
        EXPECT_EQ(maehler.Nummer, "3012");
        EXPECT_EQ(maehler.Katalogwert, 1234.5);
        EXPECT_EQ(maehler.Kaufdatum, DateToDays(QDate(2005, 3, 9)));
        // "wagen" finds the category Wagen regardless of letter case.
        EXPECT_EQ(maehler.Kategorienummer, 2);
        EXPECT_EQ(maehler.Modellzustand, 7);
        EXPECT_EQ(maehler.Stueck, 2);
        // Each text that goes to the notes is closed with CR LF. A Text column that is present but
        // empty therefore leaves a note of one bare line end, as the item from Tix shows.
        EXPECT_EQ(maehler.Notiz()->Text, "Flohmarkt\r\n");
        const TDaten& tix = *a[1];
        EXPECT_EQ(tix.Katalogwert, 12.0);
        // An empty date cell is a missing date, not an unreadable one.
        EXPECT_EQ(tix.Kaufdatum, FehlendesDatum);
        EXPECT_EQ(tix.Kategorienummer, 1);
        EXPECT_EQ(tix.Modellzustand, 9);
        EXPECT_EQ(tix.Stueck, 0);
        EXPECT_EQ(tix.Notiz()->Text, "\r\n");
        const TDaten& roco = *a[0];
        EXPECT_EQ(roco.Nummer, "\"7\"\"\"") << "no quoting: the quotes stay";
        EXPECT_EQ(roco.Katalogwert, 0.99);
        EXPECT_EQ(roco.Kategorienummer, 3);
        EXPECT_EQ(roco.Modellzustand, 0) << "an unknown condition leaves the default";
        z.ArtikelFreigebenAlle();
    }
}

TEST_F(Import, Utf8FileWithByteOrderMarkIsConvertedToTheCodePage)
{
    // The byte order mark must not stay in front of the first name, or "Mf." would not be
    // recognised. In the code page the two bytes of the a umlaut become E4 and the three bytes of
    // the euro sign become 80.
    Importieren("\xEF\xBB\xBFMf.;Description;Category\r\nM\xC3\xA4hler;Geb\xC3\xA4ude \xE2\x82\xAC;Loks\r\n");
    ASSERT_EQ(z.Artikelanzahl, 1);
    EXPECT_EQ(z.Artikelliste->Firma, "M\xE4hler");
    EXPECT_EQ(z.Artikelliste->Kurztext, "Geb\xE4ude \x80");
}

// ---------------------------------------------------------------- values

TEST_F(Import, ColumnTableOfValueKinds)
{
    // One cell and a check of the item it makes. The checks are functions because the columns fill
    // members of different types.
    struct Fall {
        const char* spalte;
        const char* wert;
        std::function<bool(const TDaten&)> pruefen;
    };
    // The kinds of value differ in strictness: "k" counts as K but "KK" does not, Available takes
    // any text but an empty one and "-" as yes, and conditions match in any letter case. "Total
    // price" and "Increase in value" are known names whose cells are dropped: they raise no
    // question and do not land in the notes. Texts lose blanks and control characters at their
    // ends, so "  Reed \x01" becomes "Reed".
    const Fall faelle[] = {
        {"K", "k", [](const TDaten& a) { return a.Kinematik == 1; }},
        {"K", "KK", [](const TDaten& a) { return a.Kinematik == 0; }},
        {"Available", "", [](const TDaten& a) { return a.Lieferbarkeit == 0; }},
        {"Available", "-", [](const TDaten& a) { return a.Lieferbarkeit == 0; }},
        {"Available", "ja", [](const TDaten& a) { return a.Lieferbarkeit == 1; }},
        {"Original packing", "", [](const TDaten& a) { return a.Originalverpackung == 0; }},
        {"Original packing", "original box existing", [](const TDaten& a) { return a.Originalverpackung == 0; }},
        {"Grown old", "Grown old", [](const TDaten& a) { return a.Gealtert == 1; }},
        {"Rear lighting?", "Tail-lights existing", [](const TDaten& a) { return a.IstSB == 1; }},
        {"Condition", "VERY GOOD", [](const TDaten& a) { return a.Modellzustand == 8; }},
        {"Condition", "---", [](const TDaten& a) { return a.Modellzustand == 0; }},
        {"Circulation", "500 Stueck", [](const TDaten& a) { return a.Auflage == 500; }},
        {"Cnt. Outer Cover", "2", [](const TDaten& a) { return a.AnzahlHaftreifen == 2; }},
        {"Total price", "99", [](const TDaten& a) { return a.Katalogwert == 0 && a.Notiz()->Text.empty(); }},
        {"Increase in value", "25 %", [](const TDaten& a) { return a.Notiz()->Text.empty(); }},
        {"Estimate price", "1,5", [](const TDaten& a) { return a.Schaetzwert == 1.5; }},
        {"Weight", "abc", [](const TDaten& a) { return a.Gewicht == 0; }},
        {"Last maintenance", "?", [](const TDaten& a) { return a.Wartung == FehlendesDatum; }},
        {"Created", "12/24/2020", [](const TDaten& a) { return a.Anlagedatum == DateToDays(QDate(2020, 12, 24)); }},
        {"Created", "", [](const TDaten& a) { return a.Anlagedatum == FehlendesDatum; }},
        {"Reed contact", "  Reed \x01", [](const TDaten& a) { return a.Reedkontakt == "Reed"; }},
        {"Interiour light", "IB", [](const TDaten& a) { return a.Innenbeleuchtung == "IB"; }},
        {"Extra 11", "elf", [](const TDaten& a) { return a.Zusatz11 == "elf"; }},
        {"Image 1", "lok.jpg", [](const TDaten& a) { return a.Bild1 == "lok.jpg"; }},
        {"Text", " n ", [](const TDaten& a) { return a.Notiz()->Text == "n\r\n"; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.spalte) + " = " + f.wert);
        // The items pile up in the document from case to case. That does no harm, as EinWert
        // returns the last one.
        EXPECT_TRUE(f.pruefen(EinWert(f.spalte, f.wert)));
    }
    EXPECT_TRUE(antworten.fragen.isEmpty());
}

TEST_F(Import, UnreadableDatesBecomeMissingAndAreReportedOnce)
{
    Datumseinstellung().kurzesDatumsformat = QStringLiteral("dd.mm.yyyy");
    Datumseinstellung().datumstrenner = QLatin1Char('.');
    // Each row has one unreadable date, a day that does not exist and a plain word. "00.00.0000"
    // beside the first is a missing marker. The two bad cells set a single flag, and the user gets
    // one message.
    const Importergebnis e = Importieren("Category\tPurch. date\tLast maintenance\r\n"
                                         "Loks\t31.02.2005\t00.00.0000\r\n"
                                         "Loks\t09.03.2005\tbald\r\n");
    EXPECT_TRUE(e.DatumNichtLesbar);
    const auto a = ArtikelDesDokuments(z);
    ASSERT_EQ(a.size(), 2u);
    // Place 1 is the first row of the file, since the rows come in reversed.
    EXPECT_EQ(a[1]->Kaufdatum, FehlendesDatum);
    EXPECT_EQ(a[1]->Wartung, FehlendesDatum);
    EXPECT_EQ(a[0]->Kaufdatum, DateToDays(QDate(2005, 3, 9)));
    EXPECT_EQ(a[0]->Wartung, FehlendesDatum);
    ScriptedDialogs dialoge;
    ImportergebnisMelden(e);
    EXPECT_EQ(dialoge.texts(), QStringList{TxtDatenNichtLesbar});
    EXPECT_EQ(dialoge.shown()[0].type, MsgDlgType::Error);

    // "?" and "00.00.0000" alone give no complaint
    EXPECT_FALSE(Importieren("Category\tPurch. date\tText\r\nLoks\t?\tx\r\nLoks\t00.00.0000\tx\r\n").DatumNichtLesbar);
}

TEST_F(Import, RowsAndColumnsOrder)
{
    antworten.kategorien = {{0, false}, {0, false}};
    // Description and Text each occur twice, and the row has two fields more than the header. The
    // columns are filled from the right: "rechts" is written first and "links" replaces it, while
    // the notes collect "n2" before "n1". The two surplus fields are dropped.
    Importieren("Description;Kind;Description;Text;Text;Category\r\n"
                "links;art;rechts;n1;n2;Loks;zuviel;mehr\r\n"
                "kurz\r\n"
                "\r\n");
    // the empty last line asks first, then "kurz"
    EXPECT_EQ(antworten.fragen, (QStringList{"Kategorie  (, 3 Eintraege)", "Kategorie  (kurz, 3 Eintraege)"}));
    const auto a = ArtikelDesDokuments(z);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0]->Kurztext, "");
    // An empty line within the file is an item too. Both Text columns add their line end to its
    // note, hence two of them.
    EXPECT_EQ(a[0]->Notiz()->Text, "\r\n\r\n");
    EXPECT_EQ(a[1]->Kurztext, "kurz");
    EXPECT_EQ(a[1]->Art, "");
    const TDaten& voll = *a[2];
    EXPECT_EQ(voll.Kurztext, "links");
    EXPECT_EQ(voll.Art, "art");
    EXPECT_EQ(voll.Notiz()->Text, "n2\r\nn1\r\n");
    EXPECT_EQ(voll.Kategorienummer, 1);
}

// ---------------------------------------------------------------- header questions

TEST_F(Import, UnknownHeaderNamesAreAskedFromTheRight)
{
    // The answers are used up in the order of asking, from the right: Kurz gets 14, " Mf." gets 3
    // and Hersteller gets no choice. " Mf." has to be asked for because names are matched without
    // trimming.
    antworten.spalten = {14, 3, -1};
    antworten.kategorien = {{0, false}};
    Importieren("Hersteller; Mf.;Mf.;Kurz\r\nA;B;C;D\r\n");
    EXPECT_EQ(antworten.fragen,
              (QStringList{"Spalte Kurz", "Spalte  Mf.", "Spalte Hersteller", "Kategorie  (D, 3 Eintraege)"}));
    ASSERT_EQ(z.Artikelanzahl, 1);
    EXPECT_EQ(z.Artikelliste->Kurztext, "D");
    // " Mf." holds "B" and "Mf." holds "C"; filling from the right leaves "B".
    EXPECT_EQ(z.Artikelliste->Firma, "B") << "leftmost of the two columns of the field";
    EXPECT_EQ(z.Artikelliste->Notiz()->Text, "A\r\n") << "no choice: the column goes to the notes";
}

TEST_F(Import, HeaderWithOneSemicolonIsSplitAtCommas)
{
    // One semicolon is too few for that separator and there is no comma, so the whole header is
    // one unknown name and each row is one field. The answer 5 sends it to the article number.
    antworten.spalten = {5};
    antworten.kategorien = {{0, false}};
    Importieren("Mf.;Art-Number\r\nMaehler;3012\r\n");
    EXPECT_EQ(antworten.fragen.first(), "Spalte Mf.;Art-Number");
    ASSERT_EQ(z.Artikelanzahl, 1);
    EXPECT_EQ(z.Artikelliste->Nummer, "Maehler;3012");
}

TEST_F(Import, HeaderKeepsItsFirst105Fields)
{
    QByteArray kopf, zeile;
    // 110 columns, the first 105 named Text. Each cell holds its own column number, so the note
    // shows which columns were taken and in what order. Had the last five been kept, their unknown
    // name would have been a matter for questions.
    for (int i = 0; i < 110; ++i) {
        kopf += (i ? "\t" : "") + QByteArray(i < 105 ? "Text" : "Unbekannt");
        zeile += (i ? "\t" : "") + QByteArray::number(i);
    }
    antworten.kategorien = {{0, false}};
    Importieren(kopf + "\r\n" + zeile);
    ASSERT_EQ(z.Artikelanzahl, 1);
    EXPECT_TRUE(z.Artikelliste->Notiz()->Text.view().starts_with("104\r\n103\r\n"));
    EXPECT_TRUE(z.Artikelliste->Notiz()->Text.view().ends_with("\r\n0\r\n"));
    // The numbers in the note are parted by line ends, so "105" cannot arise from two neighbours.
    // Finding it would mean that column 105 was read.
    EXPECT_EQ(z.Artikelliste->Notiz()->Text.view().find("105"), std::string_view::npos);
}

// ---------------------------------------------------------------- categories

TEST_F(Import, UnknownCategoryIsAskedOnceAndRememberedBesideItsName)
{
    // The list entry keeps its own name: an item naming it later still
    // matches, and the dialog keeps showing it.
    antworten.kategorien = {{0, false}};
    // The last row is met first and asks about "lokomotiven". "Lokomotiven" in the row above
    // differs in letter case alone and takes the remembered answer. "Loks" in the first row still
    // matches the list entry itself.
    Importieren("Category;Description;Railroad\r\n"
                "Loks;explizit;DB\r\n"
                "Lokomotiven;zwei;DB\r\n"
                "lokomotiven;eins;DR\r\n");
    EXPECT_EQ(antworten.fragen, QStringList{"Kategorie lokomotiven (eins, 3 Eintraege)"});
    for (const TDaten* a : ArtikelDesDokuments(z))
        EXPECT_EQ(a->Kategorienummer, 1) << a->Kurztext.toStdString();
    EXPECT_EQ(z.Kategorien[0]->Name, "Loks");
}

TEST_F(Import, AliasesHoldForOneImportOnly)
{
    // One answer for each import. Had the first one been remembered beyond its import, the second
    // item would get category 2 and not 3.
    antworten.kategorien = {{1, false}, {2, false}};
    Importieren("Category\r\nLokomotiven\r\n");
    Importieren("Category\r\nLokomotiven\r\n");
    EXPECT_EQ(antworten.fragen.size(), 2);
    const auto a = ArtikelDesDokuments(z);
    EXPECT_EQ(a[0]->Kategorienummer, 2);
    EXPECT_EQ(a[1]->Kategorienummer, 3);
}

TEST_F(Import, IgnoreBoxSendsOnlyUnknownNamesIntoOneNewCategory)
{
    // No choice, but the ignore box is ticked.
    antworten.kategorien = {{-1, true}};
    // From the last row up: "loks" is known, "Anders" is asked about and its answer makes category
    // 4, then the empty name and "Fantasie" go there without a question, and "Wagen" is still
    // matched by name. In storage order this gives 1, 4, 4, 4, 2.
    Importieren("Category\r\nWagen\r\nFantasie\r\n\r\nAnders\r\nloks\r\n");
    EXPECT_EQ(antworten.fragen, QStringList{"Kategorie Anders (, 3 Eintraege)"}) << "asked once";
    ASSERT_EQ(z.Kategorien.size(), 4u);
    const TKategorie& ohne = *z.Kategorien[3];
    EXPECT_EQ(ohne.Name, TxtOhneKategorie);
    EXPECT_EQ(ohne.Kurzname, "---");
    EXPECT_EQ(ohne.Buttonerz, 1);
    EXPECT_EQ(ohne.Menueaufnahme, 1);
    std::vector<std::int32_t> nummern;
    for (const TDaten* a : ArtikelDesDokuments(z))
        nummern.push_back(a->Kategorienummer);
    EXPECT_EQ(nummern, (std::vector<std::int32_t>{1, 4, 4, 4, 2}));

    // the new category is then asked for by its name like any other
    antworten.kategorien = {{3, false}};
    antworten.fragen.clear();
    Importieren("Category\r\nWithout category\r\nNeu\r\n");
    EXPECT_EQ(antworten.fragen, QStringList{"Kategorie Neu (, 4 Eintraege)"});
}

TEST_F(Import, DialogWithoutChoiceCannotLoseTheItem)
{
    // B is met first and gets no choice; A gets place 7, which the list does not have. Both
    // answers lead to the fourth category, which is made once.
    antworten.kategorien = {{-1, false}, {7, false}};
    Importieren("Category\r\nA\r\nB\r\n");
    ASSERT_EQ(z.Kategorien.size(), 4u);
    for (const TDaten* a : ArtikelDesDokuments(z))
        EXPECT_EQ(a->Kategorienummer, 4);
}

TEST_F(Import, ItemsOfTheDocumentWithoutCategoryAreAskedAfterwards)
{
    // An item already in the document with category number 0, which stands for none. It is asked
    // about in the same import, while gut with a valid number is left alone.
    TDaten* alt = ArtikelAnhaengen(z);
    alt->Kurztext = "alt";
    alt->Kategorienummer = 0;
    TDaten* gut = ArtikelAnhaengen(z);
    gut->Kategorienummer = 2;
    antworten.kategorien = {{2, false}};
    Importieren("Category\r\nLoks\r\n");
    EXPECT_EQ(antworten.fragen, QStringList{"Kategorie  (alt, 3 Eintraege)"});
    EXPECT_EQ(alt->Kategorienummer, 3);
    EXPECT_EQ(gut->Kategorienummer, 2);
    const auto a = ArtikelDesDokuments(z);
    ASSERT_EQ(a.size(), 3u);
    // The addresses are compared, so the document's items have to stay the same objects in their
    // old places.
    EXPECT_EQ(a[0], alt);
    EXPECT_EQ(a[1], gut);
    EXPECT_EQ(a[2]->Kategorienummer, 1) << "appended behind the document's items";
}

// ---------------------------------------------------------------- the command

TEST_F(Import, ImportedNumbersRaiseTheHighestNumber)
{
    z.HoechsteArtikelnummer = 50;
    // The highest number becomes the largest of the old one and those in the file: 50, 120 and 7
    // give 120. "X9" has no leading digits and does not count.
    Importieren("Item No.;Category;Description\r\n120;Loks;a\r\n7;Loks;b\r\nX9;Loks;c\r\n");
    EXPECT_EQ(z.HoechsteArtikelnummer, 120);
    // A file with smaller numbers must not lower it, or later items could be given a number
    // already in use.
    Importieren("Item No.;Category;Description\r\n30;Loks;a\r\n");
    EXPECT_EQ(z.HoechsteArtikelnummer, 120);
}

TEST_F(Import, EmptyFileEndsWithAClearMessage)
{
    TDaten* alt = ArtikelAnhaengen(z);
    // A file that holds nothing but the byte order mark counts as empty too.
    for (const QByteArray& leer : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        const Importergebnis e = Importieren(leer);
        EXPECT_EQ(e.Status, Importergebnis::Leer);
        EXPECT_EQ(e.Artikel, 0);
        EXPECT_EQ(z.Artikelliste, alt);
        EXPECT_EQ(z.Artikelanzahl, 1);
        ScriptedDialogs dialoge;
        ImportergebnisMelden(e);
        EXPECT_EQ(dialoge.texts(), QStringList{TxtImportLeer});
    }
    // a header alone adds nothing and asks nothing
    const Importergebnis e = Importieren("Mf.\tText\tK\r\n");
    EXPECT_EQ(e.Status, Importergebnis::Importiert);
    EXPECT_EQ(e.Artikel, 0);
    EXPECT_TRUE(antworten.fragen.isEmpty());
}

// ---------------------------------------------------------------- all or nothing

// What the user has before an import: the saved file's bytes and what the
// file does not hold (count, highest number, categories, order of view,
// modified mark).
struct Stand {
    QByteArray datei;
    std::int32_t anzahl, hoechste;
    std::size_t kategorien;
    // Addresses in the order of view. An import that replaced an item by an equal copy would be
    // noticed here, though the saved file might not differ.
    std::vector<const TDaten*> anzeige;
    bool geaendert;

    static Stand Von(Dokument& z)
    {
        // The values stand in the order in which the members are declared. The list of the view
        // starts empty and is filled by the loop below.
        Stand s{DateiDaten(z, {}, AktuellesFormat, QByteArray()),
                z.Artikelanzahl,
                z.HoechsteArtikelnummer,
                z.Kategorien.size(),
                {},
                z.Geaendert};
        for (ArtikelHandle a = z.Anzeigeliste; a; a = a->AnzeigeNachfolger())
            s.anzeige.push_back(a);
        return s;
    }
    void Vergleichen(Dokument& z) const
    {
        const Stand n = Von(z);
        EXPECT_EQ(n.anzahl, anzahl);
        EXPECT_EQ(n.hoechste, hoechste);
        EXPECT_EQ(n.kategorien, kategorien);
        EXPECT_EQ(n.anzeige, anzeige);
        EXPECT_EQ(n.geaendert, geaendert);
        // Compared inside EXPECT_TRUE, so a difference does not print two whole files of bytes.
        EXPECT_TRUE(n.datei == datei) << "the saved file differs";
    }
};

// Answers every question; the category question of the given call throws.
class Stoerung : public Importzuordnung {
public:
    // Number of the category question that throws, counted from 0. With -1 none does, because the
    // counter never has that value.
    int werfenBei = -1;
    bool ignorieren = false;
    int fragen = 0;
    // Sends an unknown column to the notes. These questions are not counted, so werfenBei refers
    // to category questions alone.
    int SpalteWaehlen(const AnsiString&) override { return 104; }
    Kategoriewahl KategorieWaehlen(const AnsiString&, const TDaten&, const std::vector<AnsiString>&) override
    {
        // The comparison uses the count before this call, so 0 hits the first question. Throwing
        // bad_alloc from here puts a lack of memory in the middle of building the items.
        if (fragen++ == werfenBei)
            throw std::bad_alloc();
        // Either no choice with the ignore box, which makes a new category, or the first category
        // of the list.
        return {ignorieren ? -1 : 0, ignorieren};
    }
};

class AllesOderNichts : public Import {
protected:
    void SetUp() override
    {
        Import::SetUp();
        for (int i = 0; i < 3; ++i)
            TextArtikelFuellen(*ArtikelAnhaengen(z), i);
        // an item of the document without category: the import would give it one
        ArtikelAnhaengen(z, 0)->Inventarnummer = "7";
        // Lower than all numbers in the file, so a number taken over too early would show in the
        // comparison.
        z.HoechsteArtikelnummer = 105;
        z.Anzeigeliste = z.Artikelliste;
        // The modified mark starts off, so an import that fails but leaves the mark set is
        // noticed.
        z.Geaendert = false;
        // rows of known, unknown and missing categories, numbers above the highest
        datei = "Item No.\tCategory\tDescription\tUnbekannt\r\n";
        // The rows have numbers 1000 to 3999 and take turns: a known category, the unknown "Neu",
        // and none. That makes 1000 rows of each kind.
        for (int i = 0; i < 3000; ++i)
            datei += QByteArray::number(1000 + i)
                + (i % 3 == 0       ? "\tLoks\t"
                       : i % 3 == 1 ? "\tNeu\t"
                                    : "\t\t")
                + "Wagen\tx\r\n";
    }
    QByteArray datei;
};

TEST_F(AllesOderNichts, FailureOrCancelAtAnyPointLeavesDocumentAndFileAsTheyWere)
{
    const Stand vorher = Stand::Von(z);
    ASSERT_FALSE(vorher.datei.isEmpty());
    struct Fall {
        const char* name;
        int werfenBei;            // category question that throws, -1 none
        bool ignorieren;          // the first answer makes "Without category"
        std::int64_t abbruchBei;  // progress call that cancels (-1 none)
        bool werfenStattAbbruch;  // that progress call throws instead
        // Importergebnis has a member and an enumeration that are both called Status, so the word
        // enum is needed to name the type.
        enum Importergebnis::Status status;
    };
    // The failure points are spread over the whole run. Question 700 falls when about 2100 of the
    // 3000 rows have been read, because every third row has no category. Question 1001 is the
    // document's own item: numbers 0 to 1000 are taken by "Neu" and the 1000 rows. The cases with
    // the ignore box also check that the category made on the way is gone again.
    const Fall faelle[] = {
        {"out of memory at the first question", 0, false, -1, false, Importergebnis::Fehlgeschlagen},
        {"out of memory in the middle of an item", 700, false, -1, false, Importergebnis::Fehlgeschlagen},
        {"failure after the new category was made", -1, true, 2, true, Importergebnis::Fehlgeschlagen},
        // one question for "Neu", one for each of the 1000 rows without category, then the document's item
        {"out of memory at the document's item without category", 1001, false, -1, false,
         Importergebnis::Fehlgeschlagen},
        {"cancel before the first item", -1, false, 0, false, Importergebnis::Abgebrochen},
        {"cancel halfway", -1, true, 2, false, Importergebnis::Abgebrochen},
        {"cancel when every row is read", -1, true, 3, false, Importergebnis::Abgebrochen},
        {"failure thrown from the progress", -1, false, 2, true, Importergebnis::Fehlgeschlagen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (bool ausDatei : {false, true}) {
            SCOPED_TRACE(ausDatei ? "file" : "bytes");
            Stoerung stoerung;
            stoerung.werfenBei = f.werfenBei;
            stoerung.ignorieren = f.ignorieren;
            std::int64_t aufrufe = 0;
            // Bytes in memory have no reading stage, so there the progress calls count from the
            // first one.
            bool gelesen = !ausDatei;
            const Importabfrage weiter = [&](std::uint64_t fertig, std::uint64_t gesamt) {
                // the reading stage ends with its whole; the items' stage counts from there
                if (!gelesen) {
                    // Waits for the call that reports the whole file as read. The test for more
                    // than 0 keeps a first call of 0 bytes from being taken for the end. Without
                    // this switch abbruchBei would mean another moment for files than for bytes.
                    gelesen = fertig == gesamt && fertig > 0;
                    return true;
                }
                // With -1 the condition is never met, since the count starts at 0.
                if (aufrufe++ == f.abbruchBei) {
                    if (f.werfenStattAbbruch)
                        throw std::runtime_error("disk gone");
                    return false;
                }
                return true;
            };
            // Cleared for each import, so the last entry checked below stems from this one.
            d.aufrufe.clear();
            Importergebnis e;
            if (ausDatei) {
                QFile q(Pfad("import.txt"));
                ASSERT_TRUE(q.open(QIODevice::WriteOnly));
                q.write(datei);
                // Closing writes out what the file object still buffers; the import then reads the
                // complete file by its path.
                q.close();
                e = TextImportieren(z, d, Pfad("import.txt"), stoerung, weiter);
            } else {
                e = TextImportierenDaten(z, d, datei, stoerung, weiter);
            }
            EXPECT_EQ(e.Status, f.status);
            EXPECT_EQ(e.Artikel, 0);
            // One document goes through all cases, so this check also makes sure that the next
            // case starts from the same state.
            vorher.Vergleichen(z);
            ASSERT_FALSE(d.aufrufe.isEmpty());
            EXPECT_EQ(d.aufrufe.last(), "Einzeltext aus") << "the status bar shows its panels again";
            ScriptedDialogs dialoge;
            ImportergebnisMelden(e);
            // One message and no second one, whether the import was cancelled or failed.
            ASSERT_EQ(dialoge.texts().size(), 1);
            EXPECT_TRUE(dialoge.texts()[0].contains("Nothing has been imported")) << dialoge.texts()[0].toStdString();
            if (f.werfenBei >= 0) {
                EXPECT_TRUE(dialoge.texts()[0].contains(TxtSpeicherVoll));
            }
            if (f.werfenStattAbbruch) {
                EXPECT_TRUE(dialoge.texts()[0].contains("disk gone"));
            }
        }
    }
    // and the same import without a fault takes every row at once
    Stoerung keine;
    // The counter-check: the same document and rows without a fault. The 4 items from before and
    // 3000 new ones make 3004, and the highest number is 1000 + 2999.
    const Importergebnis e = TextImportierenDaten(z, d, datei, keine);
    EXPECT_EQ(e.Status, Importergebnis::Importiert);
    EXPECT_EQ(e.Artikel, 3000);
    EXPECT_EQ(z.Artikelanzahl, 3004);
    EXPECT_EQ(z.HoechsteArtikelnummer, 3999);
    EXPECT_EQ(ArtikelDesDokuments(z)[3]->Kategorienummer, 1) << "the document's item without category";
}

TEST_F(AllesOderNichts, CancelWhileTheFileIsRead)
{
    const Stand vorher = Stand::Von(z);
    // a file of several reading pieces
    QByteArray gross = datei;
    // Grows the file to 20 MiB by adding the rows again and again. The header is left out of the
    // copies, since it would otherwise come in as a row.
    while (gross.size() < (20 << 20))
        gross += datei.mid(datei.indexOf('\n') + 1);
    QFile q(Pfad("gross.txt"));
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write(gross);
    q.close();
    Stoerung stoerung;
    std::vector<std::uint64_t> gesehen;
    const Importergebnis e = TextImportieren(z, d, Pfad("gross.txt"), stoerung,
                                             [&](std::uint64_t fertig, std::uint64_t gesamt) {
                                                 gesehen.push_back(fertig);
                                                 EXPECT_EQ(gesamt, std::uint64_t(gross.size()));
                                                 // Goes on at the first call, which reports 0 bytes,
                                                 // and cancels at the next one, when one piece has
                                                 // been read. That makes the two calls expected
                                                 // below.
                                                 return fertig == 0;
                                             });
    EXPECT_EQ(e.Status, Importergebnis::Abgebrochen);
    EXPECT_EQ(gesehen.size(), 2u) << "asked before each piece";
    // Not even the unknown column of the header has been asked about: the questions wait until the
    // whole file is read.
    EXPECT_EQ(stoerung.fragen, 0);
    vorher.Vergleichen(z);
    ASSERT_FALSE(d.statustexte.isEmpty());
    EXPECT_TRUE(d.statustexte.first().startsWith(TxtDateiLesen)) << "the reading shows its progress";
    EXPECT_EQ(d.aufrufe.last(), "Einzeltext aus");
}

// A file that holds a NUL byte anywhere, or grows or shrinks while it is
// read, is refused whole: nothing is added and the message names the cause.
// The reader's seam reads in small pieces and changes the file between them.
TEST_F(AllesOderNichts, FileThatChangesWhileReadOrHoldsNulIsRefusedWhole)
{
    const Stand vorher = Stand::Von(z);
    // A real picture made in memory, as a user might pick one by mistake after renaming it.
    QByteArray png;
    {
        QBuffer puffer(&png);
        puffer.open(QIODevice::WriteOnly);
        QImage bild(16, 16, QImage::Format_RGB32);
        bild.fill(Qt::red);
        ASSERT_TRUE(bild.save(&puffer, "PNG"));
    }
    ASSERT_TRUE(png.startsWith(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\r", 12)));  // a NUL in its third line
    QByteArray nulSpaet = datei;
    nulSpaet += QByteArray("4000\tLoks\tx") + '\0' + "y\tz\r\n";
    nulSpaet += "4001\tLoks\tWagen\tx\r\n";
    const qint64 gekuerzt = 10000;
    const QByteArray dazu = "5000\tLoks\tWagen\tx\r\n";
    // Cuts the file between two reads. At 10000 bytes it still holds more than the first piece of
    // 4096, so the reader meets the early end later on.
    const auto kuerzen = [&](const QString& pfad, std::uint64_t) { QFile(pfad).resize(gekuerzt); };
    const auto wachsen = [&](const QString& pfad, std::uint64_t gelesen) {
        QFile f(pfad);
        // Adds the row while no more than the first piece has been read. Growing at each later
        // piece as well would make the size in the message differ from the expected one, which has
        // the row added once.
        if (gelesen <= 4096 && f.open(QIODevice::Append))
            f.write(dazu);
    };
    struct Fall {
        const char* name;
        QByteArray inhalt;
        Importlesehaken haken;
        enum Importergebnis::Status status;
        QString meldung;
    };
    const QString geaendert = QString::fromLatin1(TxtDateiGeaendert);
    // For a changed file the message names the size at the start and the size found. The byte
    // order mark counts in the first of them, hence the 3 added bytes in the UTF-8 case.
    const Fall faelle[] = {
        {"a PNG renamed .txt", png, {}, Importergebnis::KeinText, QString::fromLatin1(TxtNulZeile).arg(3)},
        {"a NUL late in a text file",
         nulSpaet,
         {},
         Importergebnis::KeinText,
         QString::fromLatin1(TxtNulZeile).arg(3002)},
        {"a NUL in a later piece",
         nulSpaet,
         {4096, {}},
         Importergebnis::KeinText,
         QString::fromLatin1(TxtNulZeile).arg(3002)},
        {"cut while it is read",
         datei,
         {4096, kuerzen},
         Importergebnis::Geaendert,
         geaendert.arg(Format("%.0n", {double(datei.size())}), Format("%.0n", {double(gekuerzt)}))},
        {"cut while a UTF-8 file is read",
         "\xEF\xBB\xBF" + datei,
         {4096, kuerzen},
         Importergebnis::Geaendert,
         geaendert.arg(Format("%.0n", {double(datei.size() + 3)}), Format("%.0n", {double(gekuerzt)}))},
        {"grows while it is read",
         datei,
         {4096, wachsen},
         Importergebnis::Geaendert,
         geaendert.arg(Format("%.0n", {double(datei.size())}), Format("%.0n", {double(datei.size() + dazu.size())}))},
    };
    // The reading hook is global. This guard removes it even when an ASSERT leaves the test early,
    // so it cannot reach into the tests that follow.
    struct HakenWeg {
        ~HakenWeg() { SetzeImportlesehaken({}); }
    } hakenWeg;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(WriteFileBytes(Pfad("import.txt"), f.inhalt));
        SetzeImportlesehaken(f.haken);
        Stoerung stoerung;
        const Importergebnis e = TextImportieren(z, d, Pfad("import.txt"), stoerung);
        SetzeImportlesehaken({});
        EXPECT_EQ(e.Status, f.status);
        EXPECT_EQ(e.Artikel, 0);
        vorher.Vergleichen(z);
        EXPECT_EQ(d.aufrufe.last(), "Einzeltext aus") << "the status bar shows its panels again";
        ScriptedDialogs dialoge;
        ImportergebnisMelden(e);
        EXPECT_EQ(dialoge.texts(), QStringList{f.meldung});
    }
    // the same bytes read in the same small pieces, left alone, are taken
    SetzeImportlesehaken({4096, {}});
    ASSERT_TRUE(WriteFileBytes(Pfad("import.txt"), datei));
    Stoerung keine;
    EXPECT_EQ(TextImportieren(z, d, Pfad("import.txt"), keine).Status, Importergebnis::Importiert);
    EXPECT_EQ(z.Artikelanzahl, vorher.anzahl + 3000);
}

// A file read in pieces gives the document its bytes give, wherever a line
// end meets the end of the first piece: CR LF across it, a CR or LF as its
// last byte or as the next piece's first.
TEST(ImportInStuecken, FileGivesTheDocumentOfItsBytes)
{
    // 8 MiB. The test reaches its border cases only as long as this equals the size of the pieces
    // in which the import reads a file.
    constexpr qsizetype Stueck = qsizetype(8) << 20;
    // Imports into a new document and returns its saved bytes. A null path takes the bytes
    // directly, any other path goes through the file, so both ways can be compared as a whole.
    const auto dokument = [](const QByteArray& datei, const QString* pfad) {
        Dokument z;
        DokumentZuruecksetzen(z);
        FakeDienste d{z};
        // Both categories used in the rows exist beforehand, so a question would be a sign of a
        // row split in the wrong place.
        for (const char* n : {"Loks", "Wagen"})
            KategorieAnhaengen(z, n);
        Antworten antworten;
        const Importergebnis e = pfad ? TextImportieren(z, d, *pfad, antworten)
                                      : TextImportierenDaten(z, d, datei, antworten);
        EXPECT_EQ(e.Status, Importergebnis::Importiert);
        EXPECT_TRUE(antworten.fragen.isEmpty());
        return DateiDaten(z, {}, AktuellesFormat, QByteArray());
    };
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("stuecke.txt"));
    for (const QByteArray& ende : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n")}) {
        // Position of the first byte of the line end. At Stueck - 1 it is the last byte of the
        // first piece, which parts CR from LF; at Stueck it is the first byte of the second piece.
        for (qsizetype wo : {Stueck - 1, Stueck}) {
            SCOPED_TRACE(ende.toPercentEncoding().toStdString() + " at " + std::to_string(wo));
            QByteArray datei = "Item No.\tCategory\tDescription\r\n";
            // A filler row is a little over 2000 bytes long. Stopping 3000 bytes ahead leaves room
            // for the last of them and the start of the next row without passing the border.
            for (int i = 0; datei.size() < Stueck - 3000; ++i)
                datei += QByteArray::number(i) + (i % 2 ? "\tLoks\t" : "\tWagen\t") + QByteArray(2000, 'x') + ende;
            // the row whose line end begins at wo
            datei += "99999\tLoks\t";
            // Pads the row until the file is exactly wo bytes long, so the line end appended next
            // begins at that position.
            datei += QByteArray(wo - datei.size(), 'y') + ende;
            // Further rows behind the border, where a lost or doubled line end would shift or add
            // an item.
            for (int i = 0; i < 1000; ++i)
                datei += QByteArray::number(100000 + i) + "\tWagen\tz" + ende;
            ASSERT_TRUE(WriteFileBytes(pfad, datei));
            const QByteArray ausBytes = dokument(datei, nullptr);
            EXPECT_TRUE(dokument({}, &pfad) == ausBytes);
        }
    }
}

// ---------------------------------------------------------------- files that are no table

QByteArray Utf16(const QString& text, bool le)
{
    // The encoder writes no byte order mark by default, so the mark is put in front by hand, in
    // the order of bytes that matches the encoding.
    QStringEncoder enc(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return (le ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) + QByteArray(enc.encode(text));
}

TEST_F(Import, UnicodeFilesOfEveryByteOrderAreConvertedToTheCodePage)
{
    // The literal is broken before "enbahn" because "e" is a hexadecimal digit and would be drawn
    // into the escape in front of it.
    const QString text = QString::fromUtf8("Mf.\tDescription\tCategory\r\nM\xC3\xA4rklin\tStra\xC3\x9F"
                                           "enbahn \xE2\x82\xAC\tLoks\r\n");
    struct Fall {
        const char* name;
        QByteArray bytes;
    };
    // The code page variant goes through Latin-1, which has no euro sign and puts a question mark
    // in its place. That is then replaced by 80, the euro of the code page; the text has no other
    // question mark that could be hit.
    const Fall faelle[] = {
        {"UTF-16 little endian", Utf16(text, true)},
        {"UTF-16 big endian", Utf16(text, false)},
        {"UTF-8", "\xEF\xBB\xBF" + text.toUtf8()},
        {"code page", text.toLatin1().replace('?', "\x80")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Frees the item of the case before, so exactly one is expected each time.
        z.ArtikelFreigebenAlle();
        const Importergebnis e = Importieren(f.bytes);
        EXPECT_EQ(e.Status, Importergebnis::Importiert);
        ASSERT_EQ(z.Artikelanzahl, 1);
        EXPECT_TRUE(antworten.fragen.isEmpty()) << antworten.fragen.join("; ").toStdString();
        EXPECT_EQ(z.Artikelliste->Firma, "M\xE4rklin");
        EXPECT_EQ(z.Artikelliste->Kurztext,
                  "Stra\xDF"
                  "enbahn \x80");
        EXPECT_EQ(z.Artikelliste->Kategorienummer, 1);
    }
}

TEST_F(Import, FilesThatAreNoTableAreRefusedWholeAndAskNothing)
{
    TDaten* alt = ArtikelAnhaengen(z);
    // The length of 18 is given since the data holds NUL bytes. They come before the first line
    // end, so they belong to the header line.
    QByteArray binaer("MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0\r\n", 18);
    binaer += QByteArray(100000, '\0') + "\r\nx\ty\tz\r\n";
    // One character more than a header line may have.
    QByteArray langerKopf(GroessteKopfzeile + 1, 'K');
    langerKopf += "\r\nLoks\r\n";
    // UTF-16 takes two bytes a character: a header of the limit's characters still reads
    const QByteArray langerKopf16 = Utf16(QString(int(GroessteKopfzeile) + 1, QLatin1Char('K')) + "\r\nLoks\r\n", true);
    struct Fall {
        const char* name;
        QByteArray bytes;
        enum Importergebnis::Status status;
        const char* meldung;
    };
    // A NUL in the header line leads to the general message without a line number, unlike one in a
    // later row. The header without any line end shows that the limit also stops a file that never
    // ends its first line. The UTF-16 text is given with its length of 16, so it is not cut at the
    // NUL.
    const Fall faelle[] = {
        {"program renamed .txt", binaer, Importergebnis::KeinText, TxtKeinText},
        {"NUL in a UTF-16 header", Utf16(QString::fromUtf16(u"Mf.\0\tText\r\nx\ty\r\n", 16), true),
         Importergebnis::KeinText, TxtKeinText},
        {"header over the limit", langerKopf, Importergebnis::KopfzeileZuLang, TxtKopfzeileZuLang},
        {"header without line end over the limit", QByteArray(3 * int(GroessteKopfzeile), 'K'),
         Importergebnis::KopfzeileZuLang, TxtKopfzeileZuLang},
        {"UTF-16 header over the limit", langerKopf16, Importergebnis::KopfzeileZuLang, TxtKopfzeileZuLang},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (bool ausDatei : {false, true}) {
            SCOPED_TRACE(ausDatei ? "file" : "bytes");
            Importergebnis e;
            if (ausDatei) {
                QFile q(Pfad("f.txt"));
                ASSERT_TRUE(q.open(QIODevice::WriteOnly));
                q.write(f.bytes);
                q.close();
                e = TextImportieren(z, d, Pfad("f.txt"), antworten);
            } else {
                e = Importieren(f.bytes);
            }
            EXPECT_EQ(e.Status, f.status);
            EXPECT_EQ(z.Artikelanzahl, 1);
            EXPECT_EQ(z.Artikelliste, alt);
            // The item still has no successor, so nothing was linked in behind it even if the
            // count were right.
            EXPECT_EQ(alt->Nachfolger(), nullptr);
            EXPECT_TRUE(antworten.fragen.isEmpty()) << antworten.fragen.join("; ").toStdString();
            ScriptedDialogs dialoge;
            ImportergebnisMelden(e);
            EXPECT_EQ(dialoge.texts(), QStringList{f.meldung});
            EXPECT_EQ(dialoge.shown()[0].type, MsgDlgType::Error);
        }
    }
    // a header just at the limit is still a header
    QByteArray grenze(GroessteKopfzeile, 'K');
    grenze += "\r\nLoks\r\n";
    // The header of the limit's length is one unknown name: it is asked about once and sent to the
    // notes, and the single row then needs a category.
    antworten.spalten = {104};
    antworten.kategorien = {{0, false}};
    EXPECT_EQ(Importieren(grenze).Status, Importergebnis::Importiert);
    EXPECT_EQ(z.Artikelanzahl, 2);
}

TEST_F(Import, FileThatCannotBeOpenedChangesNothing)
{
    const Importergebnis e = TextImportieren(z, d, Pfad("fehlt.txt"), antworten);
    EXPECT_EQ(e.Status, Importergebnis::NichtGeoeffnet);
    EXPECT_EQ(z.Artikelanzahl, 0);
    // A path that leads to a directory may fail at opening or at reading, depending on the system,
    // so just a successful import is ruled out.
    const Importergebnis ordner = TextImportieren(z, d, dir.path(), antworten);
    EXPECT_NE(ordner.Status, Importergebnis::Importiert);
    ScriptedDialogs dialoge;
    ImportergebnisMelden(e);
    Importergebnis gelesen;
    // The result is set by hand, without a cause, to see the plain message. With a cause the
    // message has a second line, as checked further down.
    gelesen.Status = Importergebnis::NichtGelesen;
    ImportergebnisMelden(gelesen);
    EXPECT_EQ(dialoge.texts(), (QStringList{TxtQuelleNichtLesbar2, TxtQuelleNichtLesbar1}));

    // A file whose reading fails: the message names the system's cause
    // (reading a process's memory at address 0 is refused).
    if (QFileInfo::exists(QStringLiteral("/proc/self/mem"))) {
        const Importergebnis fehler = TextImportieren(z, d, QStringLiteral("/proc/self/mem"), antworten);
        EXPECT_EQ(fehler.Status, Importergebnis::NichtGelesen);
        EXPECT_EQ(fehler.Ursache, QStringLiteral("Input/output error"));
        EXPECT_EQ(z.Artikelanzahl, 0);
        ImportergebnisMelden(fehler);
        EXPECT_EQ(dialoge.texts().last(), TxtQuelleNichtLesbar1 + QStringLiteral("\nInput/output error"));
    }
}

TEST_F(Import, ConfirmationAndProgress)
{
    {
        ScriptedDialogs dialoge;
        // One answer is queued for each call: the first question is declined, the second accepted,
        // and the same text has to appear both times.
        dialoge.answer(mrNo);
        EXPECT_FALSE(ImportBestaetigen());
        dialoge.answer(mrYes);
        EXPECT_TRUE(ImportBestaetigen());
        EXPECT_EQ(dialoge.texts(), (QStringList{TxtImportFrage, TxtImportFrage}));
        EXPECT_EQ(dialoge.shown()[0].type, MsgDlgType::Confirmation);
        EXPECT_EQ(dialoge.shown()[0].buttons, mbYesNo);
    }
    QByteArray datei = "Category\tDescription\tText\r\n";
    // 200 rows make ten rows for each step of five percent, so about 20 status texts are expected
    // from 5% to 100%. A repaint for every row would give 200 and break the limit below.
    for (int i = 0; i < 200; ++i)
        datei += "Loks\tx\t\r\n";
    Importieren(datei);
    ASSERT_FALSE(d.statustexte.isEmpty());
    EXPECT_EQ(d.statustexte.first(), QString::fromLatin1(TxtDatenLaden) + "5%");
    EXPECT_EQ(d.statustexte.last(), QString::fromLatin1(TxtDatenLaden) + "100%");
    EXPECT_LE(d.statustexte.size(), 22) << "one repaint per five percent";
    EXPECT_EQ(d.aufrufe.last(), "Einzeltext aus");
}

}  // namespace

// ---------------------------------------------------------------- a whole document kept

namespace {

// Answers by the text asked about and logs every question with what it shows.
class Wahl : public Importzuordnung {
public:
    std::map<std::string, int> spalten;
    std::map<std::string, Kategoriewahl> kategorien;
    QByteArray log;

    int SpalteWaehlen(const AnsiString& unbekannt) override
    {
        log += "Spalte " + QByteArray(unbekannt.c_str()) + "\n";
        const auto i = spalten.find(unbekannt.toStdString());
        // A name without an entry goes to the notes, place 104.
        return i == spalten.end() ? 104 : i->second;
    }
    Kategoriewahl KategorieWaehlen(const AnsiString& text, const TDaten& artikel,
                                   const std::vector<AnsiString>& namen) override
    {
        // Writes down the category text, the number of the item shown and the length of the list
        // offered. The length reveals when a new category has joined the list during the import.
        log += "Kategorie [" + QByteArray(text.c_str()) + "] [" + QByteArray(artikel.Inventarnummer.c_str()) + "] "
            + QByteArray::number(qsizetype(namen.size())) + "\n";
        const auto i = kategorien.find(text.toStdString());
        // A text without an entry gets a default-made answer.
        return i == kategorien.end() ? Kategoriewahl{} : i->second;
    }
};

// One file together with the date setting it is read under and the answers to its questions, keyed
// by the exact text asked about.
struct Importfall {
    const char* name;
    const char* muster;
    char trenner;
    QByteArray datei;
    std::map<std::string, int> spalten;
    std::map<std::string, Importzuordnung::Kategoriewahl> kategorien;
};

std::vector<Importfall> Importfaelle()
{
    std::vector<Importfall> f;
    // Tab, mostly CR LF; no quoting, so quoted separators and line ends split
    // as they stand; high code-page bytes, control bytes, short and long
    // rows, every date and number spelling, unknown columns.
    QByteArray tab =
        "Item No.\tCategory\tMf.\tDealer\tDescription\tQuantity\tPrice\tPurch. price\tPurch. date\t"
        "Last maintenance\tCreated\tChanged\tk\tAvailable\tCondition\tOriginal packing\tLength\tCirculation\t"
        "Extra 3\tInteriour light\tImage 1\tBemerkung\tFarbton\tText\tCategory As Number\r\n";
    tab += "7\tLoks\tM\xE4rklin\tH\xE4ndler A\tBR 01 \"Dampf\"\t2\t1.234,50\t1,234.50\t7/4/1999\t12/31/10\t"
           "1/1/2000\t2/29/2000\tK\tyes\tVery good\tOriginal box existing\t30,5\t5000\tx3\tLED\tbild.jpg\t"
           "note a\tgr\xFCn\ttext \x80\t\r\n";
    // The quotes do not hold the cell together: the tab ends the category at "Wagen with its
    // opening quote, and the CR LF ends the row, so the rest starts a row of its own.
    tab += "12\t\"Wagen\tmit Tab\"\tFirma\t\t\"zwei\r\nZeilen\"\t1\r\n";
    tab += "\r\n";
    // This row ends in LF alone and a later one in CR alone, so all three line ends occur in one
    // file.
    tab += "99\n";
    tab += "00042abc\t dampfloks \tm\xE4rklin\th\xC4NDLER A\t\x01kurz\x1F\t-3\t-12,5\t+3\t  3/4/2001 \t?\t-\t00.00.0000"
           "\tk\t-\tPERFECT\toriginal box existing\t.5\t12abc\t\xA0x\xA0\t\t\t\t\t\t\tmehr\tnoch mehr\r\n";
    // 2147483648 is one more than a 32-bit number can hold; the row after it has the largest that
    // fits as its item number.
    tab += "-5\tDAMPFLOKS\tFleischmann\tH\xE4ndler B\tdaten\t\t1.2.3,4\tabc\t13/45/2000\t2/29/2001\t1/2/-0\t"
           "10/10/99\tx\t\tunbekannt\tGrown old\t1e3\t2147483648\r";
    tab += " 2147483647\tgleise\t\x80\x9F\xFF\tDealer\tNUL";
    tab += "a\x02b";
    tab += "\t1\t1,000,000.25\r\n";
    tab += "8\t\tRoco\r\n";
    tab += "9\tBahnhof\tRoco\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t2\r\n";
    tab += "10\tWagen\tRoco\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\tGleise";
    // The keys follow the spelling that is asked about. Rows are taken from the last one up, so
    // the row with "DAMPFLOKS" is met before the one in small letters.
    f.push_back({"tab",
                 "mm/dd/yyyy",
                 '/',
                 tab,
                 {{"Farbton", 18}, {"Bemerkung", 104}},
                 {{"DAMPFLOKS", {0, false}}, {"\"Wagen", {1, false}}, {"Bahnhof", {-1, false}}}});

    // The same rows many times over: a file long enough to be taken in
    // several pieces must give what one piece gives, row for row.
    QByteArray lang = tab.left(tab.indexOf('\n') + 1);
    // The last row of the table has no line end. One is added here, since the "Gleise" at its end
    // would otherwise run into the "7" that begins the next copy.
    const QByteArray zeilen = tab.mid(tab.indexOf('\n') + 1) + "\r\n";
    for (int i = 0; i < 300; ++i)
        lang += zeilen;
    f.push_back({"tab, many rows",
                 "mm/dd/yyyy",
                 '/',
                 lang,
                 {{"Farbton", 18}, {"Bemerkung", 104}},
                 {{"DAMPFLOKS", {0, false}}, {"\"Wagen", {1, false}}, {"Bahnhof", {-1, false}}}});

    // Semicolons with LF alone, day-first dates, an ignore box ticked half-way.
    QByteArray semi = "Item No.;Category;Purch. date;Price;Dealer;Text;Ohne;Created;Changed;Last maintenance\n";
    // Taken from the end, "Neu" in row 5 is asked about before "Sonder" in row 4 ticks the ignore
    // box. Rows 3 and 2 with an empty and an unknown category come after it, so the file has
    // questions on both sides of the tick.
    semi += "1;Loks;24.12.2003;1.234,50;H\xE4ndler;a;x;1.1.2000;02.01.2000;3.1.00\n";
    semi += "2;Neu;31.02.2003;1,5;;b\n";
    semi += "3;;1.1.03;7;\xE9;c;y;z\n";
    semi += "4;Sonder;29.2.2004;;;\n";
    semi += "5;Neu;;-;;\n";
    semi += "6;Wagen;;;;\n";
    f.push_back({"semicolon", "dd.mm.yyyy", '.', semi, {{"Ohne", 29}}, {{"Sonder", {0, true}}}});

    // Columns that fill the same member: the leftmost one wins, whatever
    // the lengths of the texts.
    QByteArray doppelt = "Mf.\tCreated\tChanged\tLast maintenance\tPurch. date\tCategory\tHersteller\tMf.\tText\n";
    const char* laengen[] = {"", "kurz", "ein langer Name"};
    // Three texts in three columns give 27 rows, all leading to the same field: two are named Mf.
    // and Hersteller is answered with 3. The empty and short texts in the left column stand before
    // longer ones, so a leftover of the longer text would show.
    for (const char* a : laengen)
        for (const char* b : laengen)
            for (const char* c : laengen)
                doppelt += QByteArray(a) + "\t\t\t\t\tLoks\t" + b + "\t" + c + "\tt\n";
    f.push_back({"doppelt", "mm/dd/yyyy", '/', doppelt, {{"Hersteller", 3}}, {}});

    // A NUL byte in a late row: the file is refused before any question.
    QByteArray nul = tab.left(tab.indexOf('\n') + 1) + "1\tLoks\tRoco\r\n2\tLoks\tNUL";
    // Given with its length of 3, because the literal would otherwise end at the NUL.
    nul += QByteArray("a\0b", 3);
    nul += "\r\n3\tLoks\tRoco\r\n";
    f.push_back({"NUL in a late row", "mm/dd/yyyy", '/', nul, {{"Farbton", 18}, {"Bemerkung", 104}}, {}});
    return f;
}

// The import of each case into a document holding two items (one without a
// category), under the format locale named: the questions, the outcome, the
// order of view and the saved file's bytes.
QByteArray ImportAbbild(const Importfall& fall, const char* locale)
{
    // Holds the format locale until the function returns, so the import and the writing of the
    // result both run under it.
    ScopedFormatLocale fl(FormatLocaleVon(locale));
    // The date setting is global. It is kept here and put back right after the import, so the next
    // case and other tests do not inherit it.
    const DatumsEinstellung vorher = Datumseinstellung();
    Datumseinstellung().kurzesDatumsformat = QString::fromLatin1(fall.muster);
    Datumseinstellung().datumstrenner = QLatin1Char(fall.trenner);
    Dokument z;
    DokumentZuruecksetzen(z);
    FakeDienste d{z};
    for (const char* n : {"Loks", "Wagen", "Gleise"})
        KategorieAnhaengen(z, n);
    // The first item gets no category, which leads to one more question after the rows. The number
    // is set after the filling, so the filling cannot overwrite it.
    for (std::int32_t k : {0, 2}) {
        TDaten& a = *ArtikelAnhaengen(z);
        ArtikelFuellen(a, k + 1);
        a.Kategorienummer = k;
    }
    z.HoechsteArtikelnummer = 3;
    Wahl wahl;
    wahl.spalten = fall.spalten;
    wahl.kategorien = fall.kategorien;
    const Importergebnis e = TextImportierenDaten(z, d, fall.datei, wahl);
    Datumseinstellung() = vorher;

    // a long log and a long document by their digests, so the expectation stays small
    const auto kurz = [](const QByteArray& t, qsizetype grenze = 4096) {
        // Texts over the limit are replaced by their SHA-256 digest. Any change is still noticed,
        // but no longer where it lies.
        return t.size() > grenze ? QCryptographicHash::hash(t, QCryptographicHash::Sha256).toHex() + "\n" : t;
    };
    QByteArray b = "== " + QByteArray(fall.name) + "\n" + kurz(wahl.log);
    b += "Status " + QByteArray::number(int(e.Status)) + " Artikel " + QByteArray::number(e.Artikel) + " Datum "
        + QByteArray::number(int(e.DatumNichtLesbar)) + " Ursache " + e.Ursache.toUtf8() + "\n";
    b += "Anzahl " + QByteArray::number(z.Artikelanzahl) + " Hoechste " + QByteArray::number(z.HoechsteArtikelnummer)
        + " Kategorien " + QByteArray::number(qsizetype(z.Kategorien.size())) + "\nAnzeige";
    const std::vector<const TDaten*> artikel = ArtikelDesDokuments(z);
    QByteArray anzeige;
    // Writes the place of each item in the storage order and not its address, since addresses
    // differ from run to run.
    for (ArtikelHandle a = z.Anzeigeliste; a; a = a->AnzeigeNachfolger())
        anzeige += " " + QByteArray::number(qsizetype(std::find(artikel.begin(), artikel.end(), a) - artikel.begin()));
    b += kurz(anzeige);
    const QByteArray datei = DateiDaten(z, {}, AktuellesFormat, QByteArray());
    // The size stands beside the content, so even with a digest the expectation shows whether the
    // length of the file has changed.
    b += "\nDatei " + QByteArray::number(datei.size()) + "\n" + kurz(datei, 65536) + "\n";
    return b;
}

}  // namespace

// Files of awkward rows give the very document they gave before, whatever
// the format locale: kept as the saved bytes beside the questions asked.
// RAZU_ERWARTUNG_SCHREIBEN=1 writes the expectation anew.
TEST(TextImportAbbild, AwkwardFilesGiveTheDocumentTheyAlwaysGave)
{
    const QString pfad = SourceDir() + QStringLiteral("/tests/storage/data/textimport-abbild.bin");
    QByteArray abbild;
    for (const Importfall& fall : Importfaelle())
        abbild += ImportAbbild(fall, "C");
    // The variable's presence is enough, its value is not looked at. The result under "C" is
    // written and then read back below, so the same run still compares the other locales with it.
    if (qEnvironmentVariableIsSet("RAZU_ERWARTUNG_SCHREIBEN")) {
        ASSERT_TRUE(WriteFileBytes(pfad, abbild));
    }
    const QByteArray erwartet = ReadFileBytes(pfad);
    // An absent or empty expectation fails here and is not compared.
    ASSERT_FALSE(erwartet.isEmpty()) << pfad.toStdString();
    for (const char* locale : {"C", "en_US", "de_DE", "de_CH", "fr_FR", "sv_SE"}) {
        SCOPED_TRACE(locale);
        QByteArray jetzt;
        for (const Importfall& fall : Importfaelle())
            jetzt += ImportAbbild(fall, locale);
        if (jetzt != erwartet) {
            qsizetype i = 0;
            // Finds the first byte that differs. If one side is merely longer, the loop stops at
            // the end of the shorter one.
            while (i < jetzt.size() && i < erwartet.size() && jetzt[i] == erwartet[i])
                ++i;
            // Shows 120 bytes in hexadecimal, starting 40 before the difference or at the very
            // beginning. The failure does not end the loop, so the remaining locales are compared
            // as well.
            ADD_FAILURE() << "differs from byte " << i << ": "
                          << jetzt.mid(std::max<qsizetype>(i - 40, 0), 120).toHex(' ').toStdString();
        }
    }
}
