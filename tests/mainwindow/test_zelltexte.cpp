// Cell texts, headings and status totals of the item list, without a window.

#include "mainwindow/zelltexte.h"
#include "mainwindow/artikelmodell.h"

#include "model/dokument.h"
#include "support/dokumentbau.h"
#include "platform/datetime.h"
#include "support/testutil.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Gives each test a document with two categories: number 1 shows every field, number 2 hides the
// purchase price and the railway company. Tests pick one through the item's Kategorienummer to see
// whether a switch empties a cell.
class Zelltexte : public ::testing::Test {
protected:
    void SetUp() override
    {
        KategorieAnhaengen(dok, "Locomotives").Feldschalter.fill(1);
        TKategorie& ohneKauf = KategorieAnhaengen(dok, "Track");
        ohneKauf.Feldschalter.fill(1);
        ohneKauf.Feldschalter[fsKaufpreis] = 0;
        ohneKauf.Feldschalter[fsBahngesell] = 0;
        // The %s takes the currency and %.2n the amount with two decimals and thousands
        // separators, so 1234.5 reads EUR 1,234.50.
        dok.Waehrungsformat = "%s %.2n";
        dok.Dateiwaehrung = "EUR";
        // The date setting is shared by the whole process and some tests overwrite it, so it is
        // saved here and put back in TearDown. Without that, the result of a later test would
        // depend on the order of the run.
        altesMuster_ = Datumseinstellung();
    }
    void TearDown() override { Datumseinstellung() = altesMuster_; }
    Dokument dok;
    // As a member it lasts for the whole test body, so the expected separators do not depend on
    // the machine's own locale.
    ScopedFormatLocale locale_{TestLocale()};
    DatumsEinstellung altesMuster_;
};

// One row of the table below. setzen changes a fresh item, and it is a std::function because some
// rows capture the date, which a plain function pointer could not hold.
struct Fall {
    const char* name;
    std::int32_t code;
    std::function<void(TDaten&)> setzen;
    const char* erwartet;
};

TEST_F(Zelltexte, EveryKindOfCellInItsOwnFormat)
{
    // Set before any cell is built: the purchase date, code 20, follows this pattern and reads
    // 24.12.2020, while the creation stamp, code 81, keeps the locale's 12/24/2020.
    Datumseinstellung().kurzesDatumsformat = QStringLiteral("dd.mm.yyyy");
    Datumseinstellung().datumstrenner = QLatin1Char('.');
    // Whole days stand for midnight and the fraction for the time, so adding 13/24 and 5/1440 in
    // the stamp row gives 13:05.
    const TDateTime weihnachten = DateToDays(QDate(2020, 12, 24));
    const Fall faelle[] = {
        {"text", 1, [](TDaten& a) { a.Firma = "Alba"; }, "Alba"},
        {"flag set", 5, [](TDaten& a) { a.Kinematik = 1; }, "K"},
        {"flag clear", 5, [](TDaten& a) { a.Kinematik = 0; }, ""},
        {"available", 22, [](TDaten& a) { a.Lieferbarkeit = 1; }, "Lieferbar"},
        {"packing", 38, [](TDaten& a) { a.Originalverpackung = 1; }, "OVP"},
        {"rear light", 42, [](TDaten& a) { a.IstSB = 1; }, "Schlussbeleuchtet"},
        {"quantity", 7, [](TDaten& a) { a.Stueck = 1234; }, "1234"},
        {"money", 17, [](TDaten& a) { a.Katalogwert = 1234.5; }, "EUR 1,234.50"},
        {"total price", 18,
         [](TDaten& a) {
             // The total is computed from quantity and single price, not stored: 3 times 10.1
             // gives 30.30.
             a.Stueck = 3;
             a.Katalogwert = 10.1;
         },
         "EUR 30.30"},
        {"total purchase", 75,
         [](TDaten& a) {
             a.Stueck = 2;
             a.Kaufpreis = 50;
         },
         "EUR 100.00"},
        {"total estimate", 76,
         [](TDaten& a) {
             a.Stueck = 2;
             a.Schaetzwert = 0.5;
         },
         "EUR 1.00"},
        {"increase negative", 74,
         [](TDaten& a) {
             // The increase is measured against the purchase price: (80 - 100) / 100 is -20
             // percent, and 150 against 100 in the next row is 50 percent.
             a.Katalogwert = 80;
             a.Kaufpreis = 100;
         },
         "-20.00 %"},
        {"increase positive", 74,
         [](TDaten& a) {
             a.Katalogwert = 150;
             a.Kaufpreis = 100;
         },
         "50.00 %"},
        {"increase without price", 74,
         [](TDaten& a) {
             // A purchase price of 0 would be the divisor, so the cell stays empty instead of
             // showing a percentage.
             a.Katalogwert = 80;
             a.Kaufpreis = 0;
         },
         ""},
        {"length", 28, [](TDaten& a) { a.Laenge = 120.5; }, "120.50 mm"},
        {"width", 79, [](TDaten& a) { a.Breite = 1234; }, "1,234.00 mm"},
        {"weight", 29, [](TDaten& a) { a.Gewicht = 250; }, "250.00 g"},
        {"date", 20, [&](TDaten& a) { a.Kaufdatum = weihnachten; }, "24.12.2020"},
        {"missing date", 21, [](TDaten& a) { a.Wartung = FehlendesDatum; }, ""},
        {"created stamp ignores the date pattern", 81,
         [&](TDaten& a) { a.Anlagedatum = weihnachten + 13.0 / 24 + 5.0 / 1440; }, "12/24/2020 13:05"},
        {"condition none", 44, [](TDaten& a) { a.Modellzustand = 0; }, "---"},
        {"condition best", 44, [](TDaten& a) { a.Modellzustand = 10; }, "Practically new"},
        {"edition zero", 78, [](TDaten& a) { a.Auflage = 0; }, "0"},
        {"edition large", 78, [](TDaten& a) { a.Auflage = 1234567; }, "1,234,567"},
        {"outer covers", 91, [](TDaten& a) { a.AnzahlHaftreifen = 4; }, "4"},
        {"extra field", 103, [](TDaten& a) { a.Zusatz3 = "red box"; }, "red box"},
        {"unassigned code", 26, [](TDaten& a) { a.Firma = "x"; }, ""},
        {"code out of range", 150, [](TDaten& a) { a.Firma = "x"; }, ""},
    };
    const Listenoptionen o;
    const TKatMarke keine;
    // Each row gets a new item, so no value leaks from one row to the next. Category 1 has every
    // switch on, so an empty result comes from the value or the code and not from a hidden field.
    for (const Fall& f : faelle) {
        TDaten a;
        a.Kategorienummer = 1;
        f.setzen(a);
        EXPECT_EQ(ZellText(dok, TZelle{f.code, 50, 0}, a, keine, o).toQString(), QString::fromUtf8(f.erwartet))
            << f.name;
    }
}

TEST_F(Zelltexte, MoneyFollowsThePatternAndLengthsTheMeasuringSystem)
{
    TDaten a;
    a.Katalogwert = 5;
    a.Laenge = 12;
    Listenoptionen o;
    const struct {
        const char* muster;
        const char* erwartet;
    } muster[] = {{"%s%.2n", "EUR5.00"}, {"%.2n%s", "5.00EUR"}, {"%s %.2n", "EUR 5.00"}, {"%.2n %s", "5.00 EUR"}};
    for (const auto& m : muster) {
        // The pattern is read from the document at each call, so changing it between calls is
        // enough. It alone decides the side of the currency and whether a space stands between.
        dok.Waehrungsformat = m.muster;
        EXPECT_EQ(ZellText(dok, {17, 50, 1}, a, {}, o).toQString(), QLatin1String(m.erwartet)) << m.muster;
    }
    // Only the unit word changes: the stored 12 is printed as it is, without conversion.
    o.metrisch = false;
    EXPECT_EQ(ZellText(dok, {28, 50, 1}, a, {}, o).toQString(), QStringLiteral("12.00 lines"));
}

TEST_F(Zelltexte, ArticleNumberFoldsInPrefixAndSuffixWithoutOwnColumns)
{
    TDaten a;
    a.NummerPraefix = "A";
    a.Nummer = "1234";
    a.NummerSuffix = "B";
    const Listenoptionen o;
    // Marks which field codes have a column of their own. Codes 2 and 4 are the prefix and the
    // suffix; once marked, each drops out of the number's cell so that it does not appear twice.
    TKatMarke m;
    EXPECT_EQ(ZellText(dok, {3, 50, 1}, a, m, o).toQString(), QStringLiteral("A 1234 B"));
    m.Setze(2, true);
    EXPECT_EQ(ZellText(dok, {3, 50, 1}, a, m, o).toQString(), QStringLiteral("1234 B"));
    m.Setze(4, true);
    EXPECT_EQ(ZellText(dok, {3, 50, 1}, a, m, o).toQString(), QStringLiteral("1234"));
    m.Zuruecksetzen();
    // An empty part takes its space with it, so the text does not begin with a blank.
    a.NummerPraefix = "";
    EXPECT_EQ(ZellText(dok, {3, 50, 1}, a, m, o).toQString(), QStringLiteral("1234 B"));
    // Only the number's switch decides; prefix and suffix switches are not asked.
    dok.Kategorien[0]->Feldschalter[fsNummerSuffix] = 0;
    EXPECT_EQ(ZellText(dok, {3, 50, 1}, a, m, o).toQString(), QStringLiteral("1234 B"));
    // With the number's own switch off the whole cell is empty, although the suffix still has
    // text.
    dok.Kategorien[0]->Feldschalter[fsNummer] = 0;
    EXPECT_EQ(ZellText(dok, {3, 50, 1}, a, m, o).toQString(), QString());
}

TEST_F(Zelltexte, DescriptionTakesThePartsWithoutOwnColumns)
{
    TDaten a;
    a.Bahngesell = "DB";
    a.Baureihe = "BR 01";
    a.Kurztext = "Steam loco";
    a.Farbgebung = "black";
    a.Wappen = "Berlin";
    a.Modellname = "Adler";
    Listenoptionen o;
    // A part needs its option on, no column of its own, and its switch on in the item's category.
    // The crest and the model name are filled but not yet opted in, so the first text ends with
    // the colour in brackets.
    o.RazuInText = o.BRInText = o.FarbeInText = true;
    TKatMarke m;
    EXPECT_EQ(ZellText(dok, {12, 50, 0}, a, m, o).toQString(), QStringLiteral("DB BR 01 Steam loco (black)"));
    o.TypeInText = o.WappenInText = o.NameInText = true;
    a.Art = "Tender loco";
    EXPECT_EQ(ZellText(dok, {12, 50, 0}, a, m, o).toQString(),
              QStringLiteral("DB BR 01 Tender loco Steam loco (black) Berlin \"Adler\""));
    // An own column for the kind keeps it out of the description.
    TZellen layout = {{12, 100, 0}, {13, 50, 0}, {9, 50, 0}};
    // The marks come from the layout's codes: 13 takes out the kind and 9 the railway company, so
    // both DB and Tender loco vanish. Code 12 is the description itself and removes nothing.
    MarkeSetzen(m, layout);
    EXPECT_EQ(ZellText(dok, {12, 50, 0}, a, m, o).toQString(),
              QStringLiteral("BR 01 Steam loco (black) Berlin \"Adler\""));
    // The item's own category must show the part.
    m.Zuruecksetzen();
    // Category 2 hides the railway company, so DB stays out even with no marks set, while Tender
    // loco returns because its column mark is gone.
    a.Kategorienummer = 2;
    EXPECT_EQ(ZellText(dok, {12, 50, 0}, a, m, o).toQString(),
              QStringLiteral("BR 01 Tender loco Steam loco (black) Berlin \"Adler\""));
    // All six with own columns: the short text alone.
    for (std::int32_t code : {9, 10, 13, 16, 46, 47})
        m.Setze(code, true);
    // The short text has no option and no mark of its own here, so it remains when the six other
    // parts are taken out.
    EXPECT_EQ(ZellText(dok, {12, 50, 0}, a, m, o).toQString(), QStringLiteral("Steam loco"));
}

TEST_F(Zelltexte, TheItemsOwnCategoryDecidesWhetherACellIsFilled)
{
    TDaten a;
    a.Kaufpreis = 100;
    a.Katalogwert = 120;
    a.Schaetzwert = 130;
    a.Firma = "Alba";
    a.Anlagedatum = DateToDays(QDate(2021, 1, 2));
    const Listenoptionen o;
    // All three codes hang on the purchase price switch: 74 and 75 are computed from that price,
    // so hiding it must empty them too, or the hidden price could be worked out from them.
    for (std::int32_t code : {19, 74, 75}) {
        a.Kategorienummer = 1;
        EXPECT_FALSE(ZellText(dok, {code, 50, 1}, a, {}, o).empty()) << code;
        a.Kategorienummer = 2;  // purchase price switched off there
        EXPECT_TRUE(ZellText(dok, {code, 50, 1}, a, {}, o).empty()) << code;
    }
    a.Kategorienummer = 2;
    // The total estimate hangs on the estimate's switch, which is still on in category 2. A new
    // item has quantity 1, so the total equals the single value of 130.
    EXPECT_EQ(ZellText(dok, {76, 50, 1}, a, {}, o).toQString(), QStringLiteral("EUR 130.00"));

    // A category number outside the array reads as a category with every
    // switch off: nothing but the time stamps.
    for (std::int32_t nummer : {0, 3, -1, 99999}) {
        // There are two categories and numbers start at 1, so 0 and 3 are the nearest numbers
        // outside. The lookup must check both ends before it reaches into the array.
        a.Kategorienummer = nummer;
        for (const FeldInfo& f : Feldcodes()) {
            const AnsiString t = ZellText(dok, {f.code, 50, 0}, a, {}, o);
            if (f.code == 81 || f.code == 82)
                EXPECT_FALSE(t.empty()) << nummer << " " << f.code;
            else
                EXPECT_TRUE(t.empty()) << nummer << " " << f.code;
        }
    }
}

TEST_F(Zelltexte, HeadingsByFieldCode)
{
    Listenoptionen o;
    // The extra fields take their headings from the options: index 0 belongs to code 101.
    o.Zusatzfeldnamen[0] = "Box";
    const struct {
        std::int32_t code;
        const char* erwartet;
    } faelle[] = {{1, "Mf."},          {3, "Art-Number"},        {6, "Catalogue no."},
                  {12, "Description"}, {49, "Interiour light"},  {74, "Increase in value"},
                  {81, "Created"},     {92, "Type Of Coupling"}, {101, "Box"}};
    for (const auto& f : faelle)
        EXPECT_EQ(Spaltentitel(f.code, o).value_or("?").toQString(), QString::fromUtf8(f.erwartet)) << f.code;
    // A catalogue name replaces the general heading and is joined to the word without a space.
    o.Sammlerkatalog = "MIBA";
    EXPECT_EQ(Spaltentitel(6, o)->toQString(), QStringLiteral("MIBAnumber"));
    // These codes are gaps in the field table or lie outside it. They give no value at all, which
    // callers can tell from an empty heading.
    for (std::int32_t ohne : {0, 26, 93, 100, 112, -5})
        EXPECT_FALSE(Spaltentitel(ohne, o).has_value()) << ohne;
    // Every assigned field code has a heading.
    for (const FeldInfo& f : Feldcodes())
        EXPECT_TRUE(Spaltentitel(f.code, o).has_value()) << f.code;
}

TEST_F(Zelltexte, StatusTotalsInEveryMode)
{
    Listensummen s;
    s.Katalogwert = 1234.565;  // half a cent is cut, not rounded up
    s.Kaufpreis = 1000;
    s.Schaetzwert = 800;
    s.Stueck = 1234;
    s.Positionen = 12;
    // Modes 4 and 5 subtract the purchase total: 1234.565 - 1000 is 234.565, cut to 234.56, and
    // 800 - 1000 is -200. Modes 6 and 7 divide that difference by the purchase total. The
    // percentage is rounded where money is cut: 23.4565 becomes 23.46.
    const struct {
        int modus;
        const char* erwartet;
    } preis[] = {{1, "EUR 1,234.56"},       {2, "PP: EUR 1,000.00"}, {3, "EV: EUR 800.00"}, {4, "D(PP): EUR 234.56"},
                 {5, "D(EV): EUR -200.00"}, {6, "W(K): 23.46 %"},    {7, "W(S): -20.00 %"}};
    for (const auto& f : preis)
        EXPECT_EQ(StatusPreisText(dok, f.modus, s).value_or("?"), QString::fromUtf8(f.erwartet)) << f.modus;
    // Modes run from 1 to 7; the numbers on either side give no text rather than a default one.
    EXPECT_FALSE(StatusPreisText(dok, 0, s).has_value());
    EXPECT_FALSE(StatusPreisText(dok, 8, s).has_value());
    // Mode 1 counts pieces and mode 2 list entries, so one entry with a quantity of 5 adds 5 to
    // the first and 1 to the second.
    EXPECT_EQ(StatusMengenText(1, s).value_or("?"), QStringLiteral("1,234 pcs."));
    EXPECT_EQ(StatusMengenText(2, s).value_or("?"), QStringLiteral("12 items"));
    EXPECT_FALSE(StatusMengenText(3, s).has_value());

    // Empty view and percentages without a purchase total.
    const Listensummen leer;
    // An empty list still has a sum of 0 to show, but a percentage would divide by a purchase
    // total of 0, so modes 6 and 7 show dashes.
    EXPECT_EQ(StatusPreisText(dok, 1, leer).value_or("?"), QStringLiteral("EUR 0.00"));
    EXPECT_EQ(StatusPreisText(dok, 6, leer).value_or("?"), QStringLiteral("---"));
    EXPECT_EQ(StatusPreisText(dok, 7, leer).value_or("?"), QStringLiteral("---"));
    EXPECT_EQ(StatusMengenText(1, leer).value_or("?"), QStringLiteral("0 pcs."));
}

TEST(Startregeln, CommandLineFileName)
{
    const QString prog = QStringLiteral("/opt/razu/");
    // The arguments are joined with spaces, so an unquoted name with blanks survives. Backslashes
    // become slashes, and a name without a folder is put into the program's folder. The endings
    // swd and swv are kept in any case of letters; another ending is replaced, and a missing one
    // is added. Only a dot after the last slash starts an ending, so /data.d/coll becomes
    // /data.d/coll.swd.
    const struct {
        QStringList argumente;
        const char* erwartet;
    } faelle[] = {
        {{"a", "b", "c.swd"}, "/opt/razu/a b c.swd"},
        {{"coll"}, "/opt/razu/coll.swd"},
        {{"coll.txt"}, "/opt/razu/coll.swd"},
        {{"Coll.SWV"}, "/opt/razu/Coll.SWV"},
        {{"Coll.SwD"}, "/opt/razu/Coll.SwD"},
        {{"sub/coll.swd"}, "sub/coll.swd"},
        {{"sub\\coll"}, "sub/coll.swd"},
        {{"/data/my.coll"}, "/data/my.swd"},
        {{"/data.d/coll"}, "/data.d/coll.swd"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(KommandozeilenDatei(f.argumente, prog), QString::fromLatin1(f.erwartet))
            << f.argumente.join('|').toStdString();
}

TEST(Startregeln, DatePatternFromTheSystem)
{
    // A two-digit year is widened to four digits and outer blanks are trimmed; order and
    // separators stay as the system gives them.
    EXPECT_EQ(DatumsformatAusSystem(QStringLiteral("M/d/yy")), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(DatumsformatAusSystem(QStringLiteral("dd.MM.yy")), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(DatumsformatAusSystem(QStringLiteral("yyyy-MM-dd")), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(DatumsformatAusSystem(QStringLiteral(" d/M/yy ")), QStringLiteral("d/M/yyyy"));
    // names of months or days become numbers with a separator; C/POSIX gets
    // year-month-day whatever its format says
    struct Fall {
        const char* system;
        bool c;
        const char* muster;
        const char* datum;  // 7 May 2021
    };
    // This test has no fixture to restore the shared date setting, so it keeps its own copy and
    // puts it back after the loop.
    const DatumsEinstellung gemerkt = Datumseinstellung();
    for (const Fall& f :
         {Fall{"d MMM yyyy", true, "yyyy-mm-dd", "2021-05-07"}, Fall{"d MMM yyyy", false, "dd-mm-yyyy", "07-05-2021"},
          Fall{"dd. MMMM yyyy", false, "dd.mm.yyyy", "07.05.2021"},
          Fall{"MMM d, yy", false, "mm-dd-yyyy", "05-07-2021"}, Fall{"ddd, M/d/yy", false, "dd/mm/yyyy", "07/05/2021"},
          Fall{"dd/MM/yyyy", true, "yyyy-mm-dd", "2021-05-07"}}) {
        SCOPED_TRACE(f.system);
        const QString muster = DatumsformatAusSystem(QString::fromLatin1(f.system), f.c);
        EXPECT_EQ(muster, QString::fromLatin1(f.muster));
        Datumseinstellung().kurzesDatumsformat = muster;
        // The separator is taken from the new pattern before formatting, so the setting never
        // pairs one row's pattern with the separator of the row before.
        Datumseinstellung().datumstrenner = DatumstrennerVon(muster);
        EXPECT_EQ(FormatDateTime(muster.toStdString(), 44323.0), QString::fromLatin1(f.datum));
    }
    Datumseinstellung() = gemerkt;
    const DatumsEinstellung vorher = Datumseinstellung();
    EXPECT_EQ(DatumstrennerVon(QStringLiteral("M/d/yyyy")), QLatin1Char('/'));
    EXPECT_EQ(DatumstrennerVon(QStringLiteral("dd.MM.yyyy")), QLatin1Char('.'));
    EXPECT_EQ(DatumstrennerVon(QStringLiteral("yyyy-mm-dd")), QLatin1Char('-'));
    Datumseinstellung() = vorher;
}

TEST(Startregeln, RoundingHalvesToEven)
{
    // Only exact halves go to the even neighbour: 2.5 falls to 2 and 3.5 rises to 4. 101.59 is no
    // half and goes to the nearest number, 102.
    EXPECT_EQ(RundenGerade(2.5), 2);
    EXPECT_EQ(RundenGerade(3.5), 4);
    EXPECT_EQ(RundenGerade(101.59), 102);
    EXPECT_EQ(RundenGerade(-0.5), 0);
}

}  // namespace

namespace {
TEST(Zellfarben, NegativeIncreaseIsRedOrMagentaWhenSelected)
{
    // The palette is set by hand so that the expected colours do not depend on the desktop theme.
    // Light is the background of an unselected cell and Highlight that of a selected one.
    QPalette p;
    p.setColor(QPalette::Highlight, Qt::blue);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::black);
    // The warning colour needs both code 74 and a negative text: -5.00 under code 17 stays black,
    // and an empty increase keeps the normal selection colour. A selected cell changes from red to
    // magenta on the blue background.
    const struct {
        bool ausgewaehlt;
        std::int32_t code;
        const char* text;
        QColor grund, schrift;
    } faelle[] = {
        {false, 74, "-20.00 %", Qt::white, Qt::red},  {true, 74, "-20.00 %", Qt::blue, QColor(0xFF, 0x00, 0xFF)},
        {false, 74, "20.00 %", Qt::white, Qt::black}, {true, 74, "", Qt::blue, Qt::white},
        {false, 17, "-5.00", Qt::white, Qt::black},
    };
    for (const auto& f : faelle) {
        const Zellfarben z = ZellfarbenFuer(p, f.ausgewaehlt, f.code, f.text);
        EXPECT_EQ(z.hintergrund, f.grund) << f.text;
        EXPECT_EQ(z.text, f.schrift) << f.text << " " << f.ausgewaehlt;
    }
}
}  // namespace
