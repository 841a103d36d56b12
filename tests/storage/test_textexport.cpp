// The text export: header, value formats, cleaning, the password question
// and the safe write.

#include "textiotest.h"

#include "model/texte.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cmath>
#include <iostream>
#include <limits>
#include <thread>

namespace {

// Exports the fixture's document z as separated text and checks header, values and the written
// file. Format builds the settings, Daten exports into memory and ErsteZeile splits the first item
// line, so value tests can address a field by its column number. The file tests call
// TextExportieren with a service object that records the progress, and mostly compare the file
// with its earlier content or with the output of TextexportDaten. Dialogs are scripted, so a test
// can state which questions may appear. The column numbers used throughout follow the 105-field
// header.
class Export : public TextTest {
protected:
    // Fills the eleven extra captions by putting 1 to 11 in place of %1. The pattern is read as
    // Latin-1 so that a byte above 0x7F in it remains one character.
    Textexportformat Format(char trenner, const char* zusatz = "Extra %1")
    {
        Textexportformat f;
        f.Trenner = trenner;
        for (int i = 0; i < 11; ++i)
            f.Zusatzfeldnamen[std::size_t(i)] = AnsiString::fromQString(QString::fromLatin1(zusatz).arg(i + 1));
        return f;
    }
    // A failed export is recorded as a test failure and yields an empty array, so the helper does
    // not read an optional without a value.
    QByteArray Daten(char trenner = '\t')
    {
        const auto d = TextexportDaten(z, Format(trenner));
        EXPECT_TRUE(d.has_value());
        return d.value_or(QByteArray());
    }
    // Fields of the first item line.
    QList<QByteArray> ErsteZeile(char trenner = '\t')
    {
        const QList<QByteArray> z = Zeilen(Daten(trenner));
        EXPECT_GE(z.size(), 2);
        return z.size() >= 2 ? Felder(z[1], trenner) : QList<QByteArray>();
    }
};

// The header is fixed by literal captions at its ends and by the import list in between, so export
// and import cannot drift apart in their column order.
TEST_F(Export, EmptyDocumentWritesTheHeaderOnly)
{
    for (char t : {'\t', ',', ';'}) {
        SCOPED_TRACE(int(t));
        const QByteArray d = Daten(t);
        const QList<QByteArray> z = Zeilen(d);
        ASSERT_EQ(z.size(), 1);
        const QList<QByteArray> kopf = Felder(z[0], t);
        // Columns 0 to 90 are fixed, 91 to 101 are the eleven extra captions, 102 and 103 the
        // pictures and 104 the note: 91 + 11 + 2 + 1 = 105.
        ASSERT_EQ(kopf.size(), 105);
        EXPECT_EQ(kopf[0], "Item No.");
        EXPECT_EQ(kopf[1], "Category");
        EXPECT_EQ(kopf[2], "Category As Number");
        EXPECT_EQ(kopf[25], "Increase in value");
        EXPECT_EQ(kopf[90], "Changed");
        EXPECT_EQ(kopf[91], "Extra 1");
        EXPECT_EQ(kopf[101], "Extra 11");
        EXPECT_EQ(kopf[102], "Image 1");
        EXPECT_EQ(kopf[104], "Text");
        // the rest in the order of the import list
        for (int s = 3; s <= 90; ++s)
            EXPECT_EQ(kopf[s], Importspalten[std::size_t(s)]) << s;
    }
}

// Entry i has to be the text member that FeldInfoZu gives for code 49 + i, so the 25 entries end
// at code 73.
TEST(Ersatzteilfelder, FollowTheFieldCodes49To73)
{
    // Both directions use the table, so a swap would survive a round trip.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(Ersatzteilfelder[std::size_t(i)], FeldInfoZu(49 + i)->text) << 49 + i;
}

TEST_F(Export, ExtraCaptionsAreCleanedSoTheHeaderKeeps105Fields)
{
    // A caption holding the separator or a line break must not add a field
    // or a line to the header.
    Textexportformat f = Format(';');
    // A semicolon inside a value turns into a comma when the semicolon separates the fields. CR
    // and LF become one blank each, which is why the second caption ends up with two.
    f.Zusatzfeldnamen[0] = "Farbe; Ton";
    f.Zusatzfeldnamen[1] = "zwei\r\nZeilen";
    const QList<QByteArray> zeilen = Zeilen(*TextexportDaten(z, f));
    ASSERT_EQ(zeilen.size(), 1);
    const QList<QByteArray> kopf = Felder(zeilen[0], ';');
    ASSERT_EQ(kopf.size(), 105);
    EXPECT_EQ(kopf[91], "Farbe, Ton");
    EXPECT_EQ(kopf[92], "zwei  Zeilen");
}

// Sets one item so that each kind of value meets its special case, then changes the same item to
// the opposite case. The pairs below give the column and its expected text.
TEST_F(Export, ValueFormatsOfEveryKind)
{
    TDaten* a = ArtikelAnhaengen(z);
    a->Kategorienummer = 2;
    a->Inventarnummer = "17";
    a->Kinematik = 1;
    // Amounts are written twice, once per piece and once times this number: 100.00 and 300.00,
    // 10.25 and 30.75, 80.00 and 240.00.
    a->Stueck = 3;
    a->Katalogwert = 1234.5;
    a->Schaetzwert = 10.25;
    // The increase in column 25 compares the catalogue value with this price: 100 / 80 - 1 = 25.00
    // %.
    a->Kaufpreis = 80.0;
    a->Katalogwert = 100.0;
    // The marker for an unknown date is written as a question mark, not as a calendar day.
    a->Kaufdatum = FehlendesDatum;
    a->Wartung = DateToDays(QDate(2005, 3, 9));
    // The fraction is the time of day. The column shows the date alone, so 0.75 must not move it
    // to the next day.
    a->Anlagedatum = DateToDays(QDate(2020, 12, 24)) + 0.75;
    a->Aenderungsdatum = DateToDays(QDate(2021, 1, 2)) + 0.25;
    a->Lieferbarkeit = 0;
    a->Laenge = 1234567.891;
    // Rounds to zero at two decimals and must then lose its minus sign: 0.00, not -0.00.
    a->Gewicht = -0.001;
    a->Originalverpackung = 1;
    a->Gealtert = 1;
    a->IstRauchgenerator = 1;
    a->IstIB = 1;
    a->IstSB = 1;
    // The last valid condition. The valid values run from 0 to 10; the failure test shows that -1
    // and 11 stop the export.
    a->Modellzustand = 10;
    a->Auflage = 0;
    a->AnzahlHaftreifen = 0;
    a->Innenbeleuchtung = "IB";
    a->Reedkontakt = "Reed";
    a->Zusatz3 = "drei";
    // A bare name gets the picture folder in front, while the absolute path in Bild2 is written as
    // it stands.
    a->Bild1 = "lok.jpg";
    a->Bild2 = "C:\\Fotos\\lok.jpg";
    a->NotizAnlegen()->Text = "a\r\nb";
    z.Bilderverzeichnis = QStringLiteral("/home/anna/Sammlung/");

    const QList<QByteArray> f = ErsteZeile();
    ASSERT_EQ(f.size(), 105);
    const std::pair<int, QByteArray> erwartet[] = {
        {0, "17"},
        {1, "Wagen"},
        {2, "2"},
        {7, "K"},
        {9, "3"},
        {19, "100.00"},
        {20, "300.00"},
        {21, "10.25"},
        {22, "30.75"},
        {23, "80.00"},
        {24, "240.00"},
        {25, "25.00 %"},
        {26, "?"},
        {27, "03/09/2005"},
        {28, "-"},
        {34, "1,234,567.89"},
        {37, "0.00"},
        {44, "Original box existing"},
        {45, "Grown old"},
        {46, "Steam generator existing"},
        {47, "Interiour lights existing"},
        {48, "Tail-lights existing"},
        {50, "Practically new"},
        {53, ""},
        {62, "0"},
        {64, "IB"},
        {88, "Reed"},
        {89, "12/24/2020"},
        {90, "01/02/2021"},
        {93, "drei"},
        {102, QDir::toNativeSeparators("/home/anna/Sammlung/lok.jpg").toLatin1()},
        {103, "C:\\Fotos\\lok.jpg"},
        {104, "a  b"},
    };
    for (const auto& [s, w] : erwartet)
        EXPECT_EQ(f[s], w) << "column " << s;

    // the other side of each switch
    a->Kinematik = 0;
    // Without a purchase price there is nothing to divide by, so the increase is written as three
    // dashes.
    a->Kaufpreis = 0;
    // Zero pieces turn the total of the catalogue value into 0.00, although the value per piece is
    // still 100.
    a->Stueck = 0;
    a->Lieferbarkeit = 1;
    a->Originalverpackung = a->Gealtert = a->IstRauchgenerator = a->IstIB = a->IstSB = 0;
    a->Modellzustand = 0;
    a->Auflage = 1;
    a->Bild1 = AnsiString();
    // The line has to be exported again, since f still holds the fields from before the changes.
    const QList<QByteArray> g = ErsteZeile();
    const std::pair<int, QByteArray> anders[] = {
        {7, ""},  {9, "0"}, {20, "0.00"}, {25, "---"}, {28, "Lieferbar"}, {44, ""},  {45, ""},
        {46, ""}, {47, ""}, {48, ""},     {50, "---"}, {53, "1"},         {102, ""},
    };
    for (const auto& [s, w] : anders)
        EXPECT_EQ(g[s], w) << "column " << s;
}

// Amounts use the separators of the active locale and then pass through the same cleaning as
// texts.
TEST_F(Export, NumbersFollowTheSystemSeparatorsAndTheCommaSeparatorCleansThem)
{
    FormatLocale deutsch = TestLocale();
    deutsch.dezimaltrenner = QLatin1Char(',');
    deutsch.tausendertrenner = QLatin1Char('.');
    // Puts the locale in force for the rest of this test and gives the former one back at the end
    // of the scope.
    ScopedFormatLocale l(deutsch);
    TDaten* a = ArtikelAnhaengen(z);
    a->Katalogwert = 1234.5;
    EXPECT_EQ(ErsteZeile('\t')[19], "1.234,50");
    EXPECT_EQ(ErsteZeile(';')[19], "1.234,50");
    // With the comma as field separator the decimal comma would split the amount in two, so
    // cleaning turns it into a point. The result then has two points.
    EXPECT_EQ(ErsteZeile(',')[19], "1.234.50");
}

// Values such as 1.005 and 2.675 have no exact binary form and lie next to a rounding border,
// where two formatters differ most easily. 999.995 may also gain a fourth digit, and with it a
// thousands separator, through rounding.
TEST_F(Export, MoneyFormatMatchesTheProgramsNumberFormat)
{
    // The export formats amounts itself for speed; it must agree with the
    // one formatter the list and the sheet use.
    std::vector<double> werte = {0.0,         -0.0,      0.005,     0.015,         -0.004,       1.005,        2.675,
                                 999.995,     1000,      -1000.5,   123456789.125, 1e15,         -1e-9,        0.125,
                                 1e300,       0.995,     -0.995,    199.995,       99999999.995, 999999999.99, 1e9,
                                 1e9 + 0.005, 0.0049999, 0.0050001, 12.34,         -12.345};
    // The fixed seed gives the same 2000 numbers in each run, so a mismatch can be repeated. The
    // exponent runs from 0 to 11 and the factor from -0.5 to 0.5.
    QRandomGenerator zufall(17);
    for (int i = 0; i < 2000; ++i)
        werte.push_back((zufall.generateDouble() - 0.5) * std::pow(10.0, zufall.bounded(12)));
    // One item per value, so one export covers them all.
    ArtikelHandle letzter = nullptr;
    for (double v : werte)
        z.ArtikelAnhaengen(letzter)->Katalogwert = v;
    // The list and the export must agree under both separator sets, the second of which has a null
    // character in place of one separator.
    for (const FormatLocale& l : {TestLocale(), FormatLocale{QLatin1Char(','), QChar(), {}, 0}}) {
        ScopedFormatLocale s(l);
        const QList<QByteArray> zeilen = Zeilen(Daten());
        ASSERT_GE(zeilen.size(), qsizetype(werte.size()) + 1);
        for (std::size_t i = 0; i < werte.size(); ++i)
            EXPECT_EQ(QString::fromLatin1(Felder(zeilen[qsizetype(i) + 1], '\t')[19]), FormatZahl(werte[i], 2, l))
                << werte[i];
    }
}

TEST_F(Export, CleaningKeepsEveryLineAt105Fields)
{
    struct Fall {
        char trenner;
        const char* wert;
        const char* geschrieben;
    };
    // Only the separator in use is replaced: tab by a blank, semicolon by a comma, comma by a
    // point. The other two stay, as in "a;b\tc" under the comma. CR and LF are replaced under any
    // separator, one blank for each.
    const Fall faelle[] = {
        {';', "Wagen; rot", "Wagen, rot"},
        {'\t', "Wagen; rot", "Wagen; rot"},
        {'\t', "a\tb", "a b"},
        {',', "1,5 kg, rot", "1.5 kg. rot"},
        {',', "a;b\tc", "a;b\tc"},
        {';', "Zeile\r\nzwei\rdrei\nvier", "Zeile  zwei drei vier"},
        {'\t', "\n", " "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        AnsiString w = f.wert;
        // Cleans the text in place, hence the copy in w.
        WertBereinigen(w, f.trenner);
        EXPECT_EQ(w, f.geschrieben);
    }

    // Whatever the values hold, every line has 104 separators and one CR LF.
    TDaten* a = ArtikelAnhaengen(z);
    // Goes through the field table, so a text field added there later is covered without a change
    // here. Entries without a text member are skipped.
    for (const FeldInfo& fi : Feldcodes())
        if (fi.text)
            a->*(fi.text) = "x\t;,\r\n\r;,\ty";
    a->NotizAnlegen()->Text = "\r\n;\t,";
    // Category names are typed by the user too and land in every item line of that category, so
    // they need the same cleaning.
    z.Kategorien[0]->Name = "Loks; Dampf,\tund\r\nmehr";
    for (char t : {'\t', ',', ';'}) {
        const QList<QByteArray> z = Zeilen(Daten(t));
        ASSERT_EQ(z.size(), 2);
        // 105 fields take 104 separators; one more would mean that a value had let its own
        // through.
        EXPECT_EQ(z[1].count(t), 104);
        // The CR LF CR in the middle of the value becomes three blanks under every separator, and
        // only the characters around it differ.
        EXPECT_EQ(Felder(z[1], t)[3], t == '\t' ? "x ;,   ;, y" : t == ';' ? "x\t,,   ,,\ty" : "x\t;.   ;.\ty");
    }
}

// The question is asked through a callback handed to TextExportieren. A No has to come back as
// Abgelehnt before anything is created on disk.
TEST_F(Export, PasswordQuestionNoLeavesNoFile)
{
    ArtikelAnhaengen(z)->Kurztext = "geheim";
    // A value other than 0 makes ExportBestaetigen ask; with 0, tried at the end, it agrees
    // without a dialog.
    z.Passwortmodus = -1;
    const QString datei = Pfad("export.txt");
    {
        ScriptedDialogs dialoge;
        dialoge.answer(mrNo);
        EXPECT_EQ(TextExportieren(z, d, datei, Format('\t'), [this] { return ExportBestaetigen(z); }),
                  Exportergebnis::Abgelehnt);
        ASSERT_EQ(dialoge.shown().size(), 1u);
        EXPECT_EQ(dialoge.shown()[0].text, QString::fromLatin1(TxtExportUnverschluesselt));
        EXPECT_EQ(dialoge.shown()[0].text,
                  "If you save the data into a text file, they can be read without the "
                  "password. Do you want to continue?");  // English, as every message
        EXPECT_EQ(dialoge.shown()[0].type, MsgDlgType::Warning);
        EXPECT_EQ(dialoge.shown()[0].buttons, mbYesNo);
        EXPECT_FALSE(QFile::exists(datei));
        // Checks the whole folder, so a temporary file left behind by the refused export would be
        // noticed as well.
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
    {
        ScriptedDialogs dialoge;
        dialoge.answer(mrYes);
        EXPECT_EQ(TextExportieren(z, d, datei, Format('\t'), [this] { return ExportBestaetigen(z); }),
                  Exportergebnis::Geschrieben);
        EXPECT_TRUE(ReadFileBytes(datei).contains("geheim"));
    }
    // without a password nothing is asked
    z.Passwortmodus = 0;
    // No answer is scripted here, and the empty list afterwards shows that none was needed.
    ScriptedDialogs dialoge;
    EXPECT_EQ(TextExportieren(z, d, datei, Format('\t'), [this] { return ExportBestaetigen(z); }),
              Exportergebnis::Geschrieben);
    EXPECT_TRUE(dialoge.shown().empty());
}

// An export is not a save: the document keeps its own file name and its changed flag. The file
// must equal what TextexportDaten returns for the same settings.
TEST_F(Export, WritesTheFileWithProgressAndTouchesNothingElse)
{
    for (int i = 0; i < 40; ++i)
        TextArtikelFuellen(*ArtikelAnhaengen(z), i);
    // Set to known values so that the export would be seen changing them.
    z.AktuelleDatei = Pfad("sammlung.swd");
    z.Geaendert = false;
    const QString datei = Pfad("export.txt");
    ScriptedDialogs dialoge;
    EXPECT_EQ(TextExportieren(z, d, datei, Format(';')), Exportergebnis::Geschrieben);
    EXPECT_EQ(ReadFileBytes(datei), *TextexportDaten(z, Format(';')));
    // Forty items and the header.
    EXPECT_EQ(Zeilen(ReadFileBytes(datei)).size(), 41);
    // no backup, no temporary file
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"export.txt"});
    EXPECT_EQ(z.AktuelleDatei, Pfad("sammlung.swd"));
    EXPECT_FALSE(z.Geaendert);
    ASSERT_FALSE(d.statustexte.isEmpty());
    EXPECT_EQ(d.statustexte.first(), QString::fromLatin1(TxtDatenSpeichern) + "5%");
    EXPECT_EQ(d.statustexte.last(), QString::fromLatin1(TxtDatenSpeichern) + "100%");
    // The single-text display is switched on before the first progress message and off after the
    // last, so the window is left as it was found.
    EXPECT_EQ(d.aufrufe.first(), "Einzeltext an");
    EXPECT_EQ(d.aufrufe.last(), "Einzeltext aus");
}

// Each failure must return Fehler, leave the old bytes under the target name and remove its own
// temporary file. The cases run from a bad item to a full disk and a missing folder.
TEST_F(Export, FailureLeavesThePreviousFileIntact)
{
    const QString datei = Pfad("export.txt");
    ASSERT_TRUE(WriteFileBytes(datei, "previous export\r\n"));
    TDaten* a = ArtikelAnhaengen(z);
    ScriptedDialogs dialoge;

    // an item of a category that does not exist, a condition out of range
    for (auto kaputt : {+[](TDaten& x) { x.Kategorienummer = 9; }, +[](TDaten& x) { x.Modellzustand = 11; },
                        +[](TDaten& x) { x.Modellzustand = -1; }}) {
        // Back to a valid item before each round, so that exactly one fault is present at a time.
        a->Kategorienummer = 1;
        a->Modellzustand = 0;
        // The unary plus turned the three lambdas into plain function pointers. Without it each
        // has its own type and the braced list would not compile.
        kaputt(*a);
        EXPECT_EQ(TextExportieren(z, d, datei, Format('\t')), Exportergebnis::Fehler);
        EXPECT_EQ(ReadFileBytes(datei), "previous export\r\n");
    }
    // The first item has to be valid again, or the export below would fail at it and never reach
    // the fault at the end.
    a->Kategorienummer = 1;
    a->Modellzustand = 0;

    // a fault deep in a big document, after megabytes went to the disk
    TDaten* letzter = nullptr;
    for (int i = 0; i < 4000; ++i)
        TextArtikelFuellen(*(letzter = ArtikelAnhaengen(z)), i);
    // Category numbers start at 1, so 0 belongs to no category.
    letzter->Kategorienummer = 0;
    EXPECT_EQ(TextExportieren(z, d, datei, Format('\t')), Exportergebnis::Fehler);
    EXPECT_EQ(ReadFileBytes(datei), "previous export\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"export.txt"});
    letzter->Kategorienummer = 1;
    // Measured after the repair, since a faulty document gives no data. More than 3 << 20 =
    // 3145728 bytes shows how much came before the last item.
    EXPECT_GT(TextexportDaten(z, Format('\t'))->size(), 3 << 20) << "the fault came after several blocks";

    // a disk that fills up while writing
    bool voll = false;
    // The first call writes at most 100 bytes and reports that short count; each later call
    // returns -1. The export has to cope with a partial write followed by an error.
    SetzeSchreibfunktion([&](QFile& f, const char* p, qint64 n) -> qint64 {
        if (voll)
            return -1;
        voll = true;
        return f.write(p, std::min<qint64>(n, 100));
    });
    EXPECT_EQ(TextExportieren(z, d, datei, Format('\t')), Exportergebnis::Fehler);
    EXPECT_EQ(ReadFileBytes(datei), "previous export\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"export.txt"});
    // Takes the replacement out again. It holds a reference to the local voll and would otherwise
    // be called by later exports after this test has ended.
    SetzeSchreibfunktion({});

    // a target that cannot be created
    EXPECT_EQ(TextExportieren(z, d, Pfad("fehlt/export.txt"), Format('\t')), Exportergebnis::Fehler);

    EXPECT_TRUE(dialoge.shown().empty()) << "the core only reports";
    // Reporting is a separate step left to the caller. Of the three results only Fehler opens a
    // dialog, so the list below holds a single text.
    ExportergebnisMelden(Exportergebnis::Fehler);
    ExportergebnisMelden(Exportergebnis::Abgelehnt);
    ExportergebnisMelden(Exportergebnis::Geschrieben);
    EXPECT_EQ(dialoge.texts(), QStringList{TxtExportFehler});
    EXPECT_EQ(dialoge.shown()[0].type, MsgDlgType::Error);
    EXPECT_EQ(dialoge.shown()[0].buttons, mbOK);
}

// Awkward items whose every exported byte is kept in a reference file: a
// faster writer must produce exactly these bytes.
void UnbequemeArtikel(Dokument& z)
{
    // Quotes, all three separators, every kind of line break, bytes above 0x7F, outer blanks and a
    // text that looks like a number. The loop below deals them out to the text fields in turn, so
    // their order and number affect the reference bytes.
    const char* texte[] = {"\"in Anf\xFChrung\"",
                           "a;b,c\td",
                           "Zeile\r\nzwei\rdrei\nvier",
                           "\x80\x8A\x9F\xA0\xE4\xFF",
                           "",
                           " rund ",
                           "\"\"",
                           "1.234,5"};
    z.Kategorien[1]->Name = "G\xFC;ter,wagen\tneu";
    z.Bilderverzeichnis = QString::fromUtf8("/home/j\u00FCrgen/Meine Bilder/");

    TDaten* a = ArtikelAnhaengen(z);
    TextArtikelFuellen(*a, 7);
    int i = 0;
    for (const FeldInfo& f : Feldcodes())
        if (f.text)
            a->*(f.text) = texte[i++ % std::size(texte)];
    a->Kategorienummer = 2;
    a->NotizAnlegen()->Text = "erste\r\nzweite;\tdritte,\"x\"\r\n";
    a->Bild1 = "lok \xE4.jpg";
    // A relative path with a folder in it, unlike the bare name in Bild1.
    a->Bild2 = "unter/ordner.jpg";

    struct Zahlen {
        double katalog, schaetz, kauf, laenge, breite, hoehe, gewicht;
        std::int32_t stueck, auflage, haftreifen, zustand;
        TDateTime kauf_d, wartung, anlage, aenderung;
    };
    const double unendlich = std::numeric_limits<double>::infinity();
    // Each row follows the member order of Zahlen: seven doubles, four integers, four dates. The
    // conditions 0, 10, 5 and 3 stay in the valid range, because one bad item would make the whole
    // export fail. Infinity, NaN and the largest int32 are there to be formatted, not refused.
    const Zahlen zahlen[] = {
        {-1234567.891, 1e12 + 0.005, 0.005, -0.004, 999.995, -999.995, 123456789.125, -3, 0, -2, 0, FehlendesDatum, 0.0,
         45000.75, FehlendesDatum},
        {0.0, -0.0, 100.0, 1e15, -1e-9, 0.125, 2.675, 2147483647, 2147483647, 2147483647, 10, -1.0, 2958465.0,
         -693593.0, 36526.999},
        {unendlich, -unendlich, std::nan(""), 1e300, -12.345, 0.015, 1000, 0, 1, 0, 5, 1e9, -1e9, FehlendesDatum + 0.5,
         73050.5},
        {50.0, 10.25, -80.0, 1234567.891, 0.0049999, 0.0050001, -1000.5, 4, -5, -1, 3, DateToDays(QDate(2000, 2, 29)),
         DateToDays(QDate(1999, 12, 31)), 0.0, 2.0},
    };
    for (const Zahlen& n : zahlen) {
        TDaten* b = ArtikelAnhaengen(z);
        // n refers into the array, so the pointer difference is the row index, 0 to 3, and picks
        // the filler's variant.
        TextArtikelFuellen(*b, int(&n - zahlen));
        b->Katalogwert = n.katalog;
        b->Schaetzwert = n.schaetz;
        b->Kaufpreis = n.kauf;
        b->Laenge = n.laenge;
        b->Breite = n.breite;
        b->Hoehe = n.hoehe;
        b->Gewicht = n.gewicht;
        b->Stueck = n.stueck;
        b->Auflage = n.auflage;
        b->AnzahlHaftreifen = n.haftreifen;
        b->Modellzustand = n.zustand;
        b->Kaufdatum = n.kauf_d;
        b->Wartung = n.wartung;
        b->Anlagedatum = n.anlage;
        b->Aenderungsdatum = n.aenderung;
    }
    TDaten* leer = ArtikelAnhaengen(z);  // nothing set at all
    // Even an otherwise unset item needs an existing category, or the export stops at it.
    leer->Kategorienummer = 3;
}

TEST_F(Export, BytesStayAsTheyWereForEveryLocaleAndSeparator)
{
    UnbequemeArtikel(z);
    // The program's own separators and date pattern as it takes them from
    // each system locale; the process locale plays no part.
    struct Fall {
        const char* locale;
        const char* muster;
        char datumstrenner;
    };
    const Fall faelle[] = {
        {"C", "mm/dd/yyyy", '/'},   {"en_US", "m/d/yy", '/'},     {"de_DE", "dd/mm/yyyy", '.'},
        {"de_CH", "dd.mm.yy", '.'}, {"fr_FR", "dd/mm/yyyy", '/'}, {"sv_SE", "yyyy/mm/dd", '-'},
    };
    // The date settings are shared by the whole program, so they are kept here and put back after
    // the loop. The number format needs no such step, because ScopedFormatLocale restores it.
    const DatumsEinstellung vorher = Datumseinstellung();
    QByteArray alles;
    for (const Fall& f : faelle) {
        ScopedFormatLocale l(FormatLocaleVon(f.locale));
        Datumseinstellung().kurzesDatumsformat = QString::fromLatin1(f.muster);
        Datumseinstellung().datumstrenner = QLatin1Char(f.datumstrenner);
        for (char t : {'\t', ',', ';'}) {
            // The caption pattern contains a semicolon and a comma, so the header is cleaned
            // differently under each separator.
            Textexportformat format = Format(t, "Zusatz %1 \xB0;,");
            // A heading line before each of the 6 * 3 = 18 exports tells which locale and
            // separator a differing line belongs to. It is part of the reference file, so changing
            // its form changes the expected bytes.
            alles += "### " + QByteArray(f.locale) + " " + QByteArray::number(int(t)) + "\n";
            const auto d = TextexportDaten(z, format);
            ASSERT_TRUE(d.has_value());
            alles += *d;
        }
    }
    Datumseinstellung() = vorher;

    const QString referenz = SourceDir() + QStringLiteral("/tests/storage/data/textexport-referenz.txt");
    const QByteArray soll = ReadFileBytes(referenz);
    // Compared by hand instead of with EXPECT_EQ, which would print both texts in full.
    if (alles != soll) {
        // the first differing line, and the whole output beside the build for a look
        const QList<QByteArray> ist = alles.split('\n'), war = soll.split('\n');
        qsizetype n = 0;
        // Stops at the first difference or at the end of the shorter text; in the second case the
        // message shows <end> for that side.
        while (n < ist.size() && n < war.size() && ist[n] == war[n])
            ++n;
        const QString ablage = dir.filePath(QStringLiteral("textexport-ist.txt"));
        WriteFileBytes(ablage, alles);
        ADD_FAILURE() << "line " << n + 1 << " differs from " << referenz.toStdString()
                      << "\nnow: " << (n < ist.size() ? ist[n].toStdString() : "<end>")
                      << "\nwas: " << (n < war.size() ? war[n].toStdString() : "<end>");
        // The output lies in the temporary folder, which would be deleted with the fixture unless
        // this is switched off.
        dir.setAutoRemove(false);
        std::cerr << "output kept in " << ablage.toStdString() << "\n";
    }
}

TEST_F(Export, BigDocumentsKeepEveryLineInStorageOrder)
{
    // A big document is built in pieces on several threads: each line must
    // still be the one a document holding that item alone gives, in storage
    // order, across the pieces' borders.
    const auto fuellen = [](TDaten& a, int i) {
        TextArtikelFuellen(a, i);
        // 7 and 9000 share no factor, so i * 7 % 9000 gives a different day for each of the 5000
        // items.
        a.Kaufdatum = 30000.0 + i * 7 % 9000;  // many distinct days
        a.Katalogwert = (i % 2 ? -1 : 1) * (i * 1234.567);
        // Every fifth item has a separator and a line break to be cleaned, so lines needing
        // correction are spread over the whole document.
        if (i % 5 == 0)
            a.Kurztext = "mit;Trenner,\tund\r\nZeile \xE9";
    };
    constexpr int n = 5000;
    for (int i = 0; i < n; ++i)
        fuellen(*ArtikelAnhaengen(z), i);
    const QString datei = Pfad("gross.txt");
    ScriptedDialogs dialoge;
    ASSERT_EQ(TextExportieren(z, d, datei, Format(';')), Exportergebnis::Geschrieben);
    const QByteArray bytes = ReadFileBytes(datei);
    EXPECT_EQ(bytes, *TextexportDaten(z, Format(';')));
    const QList<QByteArray> zeilen = Zeilen(bytes);
    ASSERT_EQ(zeilen.size(), n + 1);
    // Both ends of the list and the items around the multiples of 1024, where a line could be
    // lost, doubled or swapped.
    for (int k : {0, 1, 1023, 1024, 1025, 2047, 2048, 3071, 3072, 4095, 4096, n - 1}) {
        Dokument einzeln;
        DokumentZuruecksetzen(einzeln);
        // The line contains the category name, so the one-item document needs the same categories
        // in the same order.
        for (const auto& kat : z.Kategorien) {
            einzeln.Kategorien.push_back(std::make_unique<TKategorie>());
            einzeln.Kategorien.back()->Name = kat->Name;
        }
        fuellen(*ArtikelAnhaengen(einzeln), k);
        const QList<QByteArray> allein = Zeilen(*TextexportDaten(einzeln, Format(';')));
        ASSERT_EQ(allein.size(), 2);
        EXPECT_EQ(zeilen[k + 1], allein[1]) << "item " << k;
    }
    EXPECT_EQ(d.statustexte.last(), QString::fromLatin1(TxtDatenSpeichern) + "100%");

    // a fault in a middle piece while later ones are being built
    TDaten* a = z.Artikelliste;
    // 1500 steps from the first item lead to index 1500, between the tested borders 1024 and 2048
    // and with thousands of items still to come.
    for (int i = 0; i < 1500; ++i)
        a = a->Nachfolger();
    a->Modellzustand = 11;
    EXPECT_EQ(TextExportieren(z, d, datei, Format(';')), Exportergebnis::Fehler);
    EXPECT_FALSE(TextexportDaten(z, Format(';')).has_value());
    EXPECT_EQ(ReadFileBytes(datei), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"gross.txt"});
    // With the fault repaired the same target must be writable again, so a failed export may leave
    // nothing behind that blocks the next one.
    a->Modellzustand = 0;
    EXPECT_EQ(TextExportieren(z, d, datei, Format(';')), Exportergebnis::Geschrieben);
}

TEST_F(Export, ItemsChangedWhileTheProgressShowsAreNotReadHalfWay)
{
    // The window handles its events while it shows the progress (a timed
    // save may run there and touch items): no thread may read items then.
    class Ereignisse : public FakeDienste {
    public:
        using FakeDienste::FakeDienste;
        // Spoils Stueck in every item while the progress text is shown and restores it before
        // returning. An export that reads items only between these calls never sees 98765.
        void Statustext(const QString& t) override
        {
            FakeDienste::Statustext(t);
            for (TDaten* a = dok->Artikelliste; a; a = a->Nachfolger())
                a->Stueck = 98765;
            // Keeps the wrong values in place long enough for a thread still reading to pick them
            // up.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            for (TDaten* a = dok->Artikelliste; a; a = a->Nachfolger())
                a->Stueck = 1;
        }
    };
    TDaten* letzter = nullptr;
    for (int i = 0; i < 20000; ++i) {
        letzter = z.ArtikelAnhaengen(letzter);
        TextArtikelFuellen(*letzter, i);
        // Has to be the value that Statustext puts back, or the file would differ from soll even
        // without an early read.
        letzter->Stueck = 1;
    }
    // Built before the export to disk and without a service object, so no progress call can
    // disturb the items while it is made.
    const QByteArray soll = *TextexportDaten(z, Format('\t'));
    Ereignisse e(z);
    const QString datei = Pfad("export.txt");
    ASSERT_EQ(TextExportieren(z, e, datei, Format('\t')), Exportergebnis::Geschrieben);
    // Steps of 5% make twenty calls. With fewer, the items would have been changed too seldom for
    // the comparison to prove much.
    EXPECT_GE(e.statustexte.size(), 20);
    const QByteArray ist = ReadFileBytes(datei);
    // EXPECT_TRUE on the comparison keeps a failure from printing two texts of 20000 lines.
    EXPECT_TRUE(ist == soll) << "an item was read while the progress showed";
    // The tabs on both sides match a whole field, so the digits inside a longer number do not
    // count.
    EXPECT_FALSE(ist.contains("\t98765\t"));
}

}  // namespace
