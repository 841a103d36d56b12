// The item sheet: its texts from a table of items, which pairs the category
// shows, the thumbnail cycle, picture buttons, navigation and notes mode.
#include "itemwindows/ansicht.h"
#include "model/dokument.h"
#include "model/feldcodes.h"
#include "pictures/ui/bildfenster.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fensterrahmen.h"
#include "settings/einstellungswerte.h"
#include "settings/ui/locale.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"
#include "support/dokumentbau.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <climits>

namespace {

// A document with one category (every switch on) and one with every switch off.
struct Blattdokument {
    Dokument dok;
    // The expected texts, such as 1,234.50 g, need fixed decimal and grouping signs, so the format
    // locale is pinned for as long as the fixture lives.
    ScopedFormatLocale locale{TestLocale()};
    QTemporaryDir dir;
    // Copied while the members are being initialised, so before the constructor body overwrites
    // the process-wide date setting; the destructor writes this copy back.
    DatumsEinstellung altesDatum = Datumseinstellung();
    TAddressLists adressen;
    THilfsDBLists werte;

    // Builds the world the expected texts are computed from: two categories, a currency format,
    // default dates, an empty picture directory and short address and railway lists.
    Blattdokument()
    {
        TKategorie& voll = KategorieAnhaengen(dok, "Loks");
        voll.Feldschalter.fill(1);
        // The names are counted from 1 and the array from 0, so AnzZusatz2 takes its caption from
        // Zusatznamen[1], which holds "Extra 2".
        for (int k = 0; k < 11; ++k)
            voll.Zusatznamen[std::size_t(k)] = FormatAnsi("Extra %d", {k + 1});
        // Items number their category from 1: this one is Kategorienummer 2 and Kategorien[1], the
        // full one before it is 1 and Kategorien[0].
        KategorieAnhaengen(dok, "Leer").Feldschalter.fill(0);
        // The currency comes first, then the amount with two decimals: 150 reads "EUR 150.00".
        dok.Waehrungsformat = "%s %.2n";
        dok.Dateiwaehrung = "EUR";
        // These two document-wide flags work on top of the category's switches: with a flag at 0
        // its field stays hidden even where the category shows it.
        dok.Sammlerkatalogunterstuetzung = 1;
        dok.Mittelleiterunterstuetzung = 1;
        Datumseinstellung() = DatumsEinstellung{};
        // Items carry bare file names, so the directory that bild() writes to is also the one the
        // document names for its pictures.
        dok.Bilderverzeichnis = dir.path() + "/";
        // The standard lists have to exist before entries can be added to Liste(0) and Liste(1)
        // below.
        StandardAdresslisten(adressen);
        auto m = std::make_unique<TAddress>();
        m->Anzeigename = "Alpha Modellbahn";
        // Lower case on purpose: the item holds "ALP", so its manufacturer is found only if the
        // comparison ignores case.
        m->Kuerzel = "alp";
        adressen.Liste(0).Hinzufuegen(std::move(m));
        auto h = std::make_unique<TAddress>();
        h->Anzeigename = "Laden Ecke";
        adressen.Liste(1).Hinzufuegen(std::move(h));
        StandardWertelisten(werte);
        // Two railways share the key DB. The plain entry comes first, so an item of epoch III gets
        // "Deutsche Bundesbahn" only if the entry with key and epoch wins over the earlier one;
        // epoch IV falls back to this one.
        werte.Liste(liBahnenEuropa)
            .Hinzufuegen(std::make_unique<THilfsDB>(AnsiString("Deutsche Bahn"), AnsiString("DB")));
        werte.Liste(liBahnenEuropa)
            .Hinzufuegen(std::make_unique<THilfsDB>(AnsiString("Deutsche Bundesbahn"), AnsiString("DB;III")));
    }
    // The date setting outlives the fixture, so without this the next test in the process would
    // start with the values set here.
    ~Blattdokument() { Datumseinstellung() = altesDatum; }
    // Writes a picture of one colour into the document's picture directory and returns the bare
    // name, ready to be put into Bild1 or Bild2. The file format follows from the name's suffix,
    // and a single colour lets a test recognise the picture by one pixel.
    QString bild(const QString& name, QColor farbe, QSize groesse = {400, 100})
    {
        QImage b(groesse, QImage::Format_RGB32);
        b.fill(farbe);
        b.save(dir.filePath(name));
        return name;
    }
};

// Returns a fresh item on each call, so a test may change its own freely. The expected texts below
// are derived from these values; changing one here changes the results of several tests.
std::unique_ptr<TDaten> Artikel()
{
    auto a = std::make_unique<TDaten>();
    a->Kategorienummer = 1;
    a->Firma = "ALP";
    a->Nummer = "3047";
    a->Bahngesell = "DB";
    a->Epoche = "III";
    a->Baureihe = "BR 44";
    a->Kurztext = "Dampflok";
    a->Art = "Lok";
    // With 2 pieces a total differs from its single value: 150 becomes 300.00, the purchase price
    // 100 becomes 200.00 and the length 230.5 becomes 461.00.
    a->Stueck = 2;
    // The increase in value is measured against the purchase price: (150 - 100) / 100 gives 50.00
    // %, and a catalogue value of 50 gives -50.00 %.
    a->Katalogwert = 150;
    a->Kaufpreis = 100;
    a->Schaetzwert = 120;
    a->Kaufdatum = DateToDays(QDate(2021, 5, 7));
    // A missing date is a value of its own and reads "?". It is not 0, which is a real day and
    // reads 12/30/1899.
    a->Wartung = FehlendesDatum;
    a->Laenge = 230.5;
    // The two stamps differ in day and time, so mixing up created and changed would show in the
    // texts.
    a->Anlagedatum = DateTimeToDays(QDateTime(QDate(2021, 5, 7), QTime(14, 30)));
    a->Aenderungsdatum = DateTimeToDays(QDateTime(QDate(2022, 1, 2), QTime(8, 5)));
    a->Modellzustand = 8;
    // The line break is CR LF, and the notes tests expect it back in just this form after it has
    // been through the edit control.
    a->NotizAnlegen()->Text = "Erste Zeile\r\nZweite";
    return a;
}

// Fills the sheet's content for one item without a window. The category is looked up from the
// item's own number, and the options are taken by value, so the list pointers set here do not
// reach the caller's copy.
Ansichtblatt Inhalt(const TDaten& a, const Blattdokument& d, Ansichtoptionen o = {})
{
    o.Adresslisten = &d.adressen;
    o.Hilfslisten = &d.werte;
    return AnsichtBlattFuellen(d.dok, a, d.dok.KategorieVon(a), o);
}

// Returns the text of one value by its name, as a std::string so that a failed comparison prints
// readably.
std::string Text(const Ansichtblatt& b, const char* wert)
{
    // The railway is kept in a field of its own and not among the pairs, so its name has to be
    // caught before Paar() is asked. The string_view compares characters; two char pointers would
    // compare addresses.
    if (std::string_view(wert) == "AnzBahngesellschaft")
        return b.Bahngesellschaft.toQString().toStdString();
    return b.Paar(wert).Wert.toQString().toStdString();
}

}  // namespace

// Runs a table of small changes to the standard item and compares one text per row, so a new
// formatting rule needs only a new row.
TEST(Ansichttexte, TextsFromATableOfItems)
{
    Blattdokument d;
    struct Fall {
        const char* name;
        // May be left empty, which means the standard item and default options are used as they
        // are.
        std::function<void(TDaten&, Ansichtoptionen&)> aendern;
        const char* wert;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"number plain", {}, "AnzNummer", "3047"},
        {"number with prefix, suffix and kinematics",
         [](TDaten& a, Ansichtoptionen&) {
             // The parts are joined by single blanks in the order prefix, number, suffix, and the
             // kinematics flag adds a K at the end: "H0 3047 A K". The plain case gives "3047", so
             // an empty part leaves no blank behind.
             a.NummerPraefix = "H0";
             a.NummerSuffix = "A";
             a.Kinematik = 1;
         },
         "AnzNummer", "H0 3047 A K"},
        {"manufacturer by short name, any case", {}, "AnzFirma", "Alpha Modellbahn"},
        {"unknown manufacturer shows the key", [](TDaten& a, Ansichtoptionen&) { a.Firma = "xyz"; }, "AnzFirma", "xyz"},
        {"railway by key and epoch", {}, "AnzBahngesellschaft", "Deutsche Bundesbahn"},
        {"railway by key alone", [](TDaten& a, Ansichtoptionen&) { a.Epoche = "IV"; }, "AnzBahngesellschaft",
         "Deutsche Bahn"},
        {"unknown railway shows the key", [](TDaten& a, Ansichtoptionen&) { a.Bahngesell = "SBB"; },
         "AnzBahngesellschaft", "SBB"},
        {"american list", [](TDaten&, Ansichtoptionen& o) { o.BahnenEuropa = false; }, "AnzBahngesellschaft", "DB"},
        {"quantity", {}, "AnzStueck", "2"},
        {"money", {}, "AnzPreis", "EUR 150.00"},
        {"total money", {}, "AnzGesamtPreis", "EUR 300.00"},
        {"total purchase", {}, "AnzKaufpreisGes", "EUR 200.00"},
        {"increase in value", {}, "AnzWertsteigerung", "50.00 %"},
        {"no purchase price", [](TDaten& a, Ansichtoptionen&) { a.Kaufpreis = 0; }, "AnzWertsteigerung", "---"},
        {"decrease", [](TDaten& a, Ansichtoptionen&) { a.Katalogwert = 50; }, "AnzWertsteigerung", "-50.00 %"},
        {"date", {}, "AnzKaufdatum", "05/07/2021"},
        {"missing date", {}, "AnzWartung", "?"},
        {"date 0 is its own day, not today", [](TDaten& a, Ansichtoptionen&) { a.Kaufdatum = 0; }, "AnzKaufdatum",
         "12/30/1899"},
        {"length", {}, "AnzLaenge", "230.50 mm"},
        {"total length in lines", [](TDaten&, Ansichtoptionen& o) { o.Metrisch = false; }, "AnzGLaenge",
         "461.00 lines"},
        {"weight", [](TDaten& a, Ansichtoptionen&) { a.Gewicht = 1234.5; }, "AnzGewicht", "1,234.50 g"},
        {"condition", {}, "AModellzustand", "Very good"},
        {"edition 0 is empty", {}, "AAuflage", ""},
        {"edition", [](TDaten& a, Ansichtoptionen&) { a.Auflage = 500; }, "AAuflage", "500"},
        {"tyres 0 is empty", {}, "AAnzHaftreifen", ""},
        {"boxed", {}, "AnzOVP", "Yes"},
        {"not aged", {}, "AnzGealtert", "No"},
        {"both lights",
         [](TDaten& a, Ansichtoptionen&) {
             // With both flags set the text names both lights; the next two rows check the tail
             // light alone and no light, so the flags are seen to be combined and not overwritten
             // by one another.
             a.IstIB = 1;
             a.IstSB = 1;
         },
         "AnzIstBeleuchtung", "With interiour- and taillight"},
        {"tail light", [](TDaten& a, Ansichtoptionen&) { a.IstSB = 1; }, "AnzIstBeleuchtung", "With taillight"},
        {"no lights", {}, "AnzIstBeleuchtung", "No interiour lighting"},
        {"available from and until",
         [](TDaten& a, Ansichtoptionen&) {
             a.LieferbarAb = "1990";
             a.Lieferbarkeit = 0;
         },
         "ALieferbar", "since 1990 until ????"},
        {"still available",
         [](TDaten& a, Ansichtoptionen&) {
             // The end year 2000 does not appear, because Lieferbarkeit keeps its default here and
             // the item counts as available. The expected text ends in a blank, which belongs to
             // the "since" part.
             a.LieferbarAb = "1990";
             a.LieferbarBis = "2000";
         },
         "ALieferbar", "since 1990 "},
        {"catalogue empty", {}, "AKatalog", ""},
        {"catalogue page only", [](TDaten& a, Ansichtoptionen&) { a.Katalogseite = "12"; }, "AKatalog",
         "????, page 12"},
        {"catalogue year only", [](TDaten& a, Ansichtoptionen&) { a.Katalogjahr = " 1999 "; }, "AKatalog",
         "1999, page ???"},
        {"created", {}, "AAngelegt", "05/07/2021 14:30 h"},
        {"extra field", [](TDaten& a, Ansichtoptionen&) { a.Zusatz(3) = "Sound"; }, "AnzZusatz3", "Sound"},
    };
    // Item and options are made anew for each row, so a change from one row cannot leak into the
    // next.
    for (const Fall& f : faelle) {
        auto a = Artikel();
        Ansichtoptionen o;
        // Calling an empty std::function throws std::bad_function_call, hence the check.
        if (f.aendern)
            f.aendern(*a, o);
        EXPECT_EQ(Text(Inhalt(*a, d, o), f.wert), f.erwartet) << f.name;
    }
}

// Checks how the caption is put together and which data captions depend on options, switches or
// the category.
TEST(Ansichttexte, CaptionAndDataCaptions)
{
    Blattdokument d;
    struct Fall {
        std::function<void(TDaten&)> aendern;
        const char* titel;
    };
    // Railway, series and short text are joined by blanks, and empty ones are left out. The kind
    // "Lok" steps in only when those three are empty; with that empty too the caption is an empty
    // text, which the window replaces by the program's name.
    for (const Fall& f : {Fall{{}, "DB BR 44 Dampflok"}, Fall{[](TDaten& a) { a.Bahngesell = ""; }, "BR 44 Dampflok"},
                          Fall{[](TDaten& a) { a.Bahngesell = a.Baureihe = a.Kurztext = ""; }, "Lok"},
                          Fall{[](TDaten& a) { a.Bahngesell = a.Baureihe = a.Kurztext = a.Art = ""; }, ""}}) {
        auto a = Artikel();
        if (f.aendern)
            f.aendern(*a);
        EXPECT_EQ(Inhalt(*a, d).Titel, AnsiString(f.titel));
    }
    auto a = Artikel();
    // the series stays out of the caption when its category hides it
    d.dok.Kategorien[0]->Feldschalter[fsBaureihe] = 0;
    EXPECT_EQ(Inhalt(*a, d).Titel, AnsiString("DB Dampflok"));

    Ansichtoptionen o;
    EXPECT_EQ(Inhalt(*a, d, o).Paar("AnzKollnummer").Titel, AnsiString("Catalogue no.:"));
    // A collector's catalogue named in the options becomes the start of the caption: "Koll" gives
    // "Kollnumber:". Without a name the general "Catalogue no.:" stands there.
    o.Sammlerkatalog = "Koll";
    EXPECT_EQ(Inhalt(*a, d, o).Paar("AnzKollnummer").Titel, AnsiString("Kollnumber:"));
    EXPECT_EQ(Inhalt(*a, d).Paar("AnzTendertyp").Titel, AnsiString("Collector type:"));
    // One field serves two meanings. While the category's fsPantographentyp switch is on it is
    // captioned as collector type, and with the switch off as tender type.
    d.dok.Kategorien[0]->Feldschalter[fsPantographentyp] = 0;
    EXPECT_EQ(Inhalt(*a, d).Paar("AnzTendertyp").Titel, AnsiString("Tender type:"));
    // The category's name for the extra field is taken as it stands, without an added colon.
    EXPECT_EQ(Inhalt(*a, d).Paar("AnzZusatz2").Titel, AnsiString("Extra 2"));
}

// Checks that visibility is decided by the category of the item, by the two document-wide flags,
// and for totals by the quantity as well.
TEST(Ansichttexte, VisibilityFollowsTheItemsOwnCategory)
{
    Blattdokument d;
    auto a = Artikel();
    a->Kategorienummer = 2;  // every switch off
    QStringList sichtbar;
    for (const auto& [name, p] : Inhalt(*a, d).Paare)
        if (p.Sichtbar)
            sichtbar << QString::fromStdString(name);
    // Sorted so that the comparison does not depend on the order in which the pairs are stored.
    sichtbar.sort();
    EXPECT_EQ(sichtbar, (QStringList{"AAngelegt", "AGeaendert"}));
    // The railway has its own visibility flag outside the pairs, so the loop above does not cover
    // it.
    EXPECT_FALSE(Inhalt(*a, d).BahngesellschaftSichtbar);

    a->Kategorienummer = 1;
    // The category is the full one again, so only the document-wide flags can hide the two fields
    // checked next; AnzErsatzmotor shows that an unrelated field is left alone.
    d.dok.Sammlerkatalogunterstuetzung = 0;
    d.dok.Mittelleiterunterstuetzung = 0;
    const Ansichtblatt i = Inhalt(*a, d);
    EXPECT_FALSE(i.Paar("AnzKollnummer").Sichtbar);
    EXPECT_FALSE(i.Paar("AnzMittelschleifer").Sichtbar);
    EXPECT_TRUE(i.Paar("AnzErsatzmotor").Sichtbar);
    // A total makes no sense without a quantity, so hiding the quantity takes the total price with
    // it while the single price stays.
    d.dok.Kategorien[0]->Feldschalter[fsStueck] = 0;
    EXPECT_FALSE(Inhalt(*a, d).Paar("AnzGesamtPreis").Sichtbar);
    EXPECT_TRUE(Inhalt(*a, d).Paar("AnzPreis").Sichtbar);
    // an item whose category does not exist shows nothing but the time stamps
    a->Kategorienummer = 99;
    // A count is enough here, as the names of the two remaining pairs were compared above.
    int n = 0;
    for (const auto& [name, p] : Inhalt(*a, d).Paare)
        n += p.Sichtbar;
    EXPECT_EQ(n, 2);
}

// ---------------------------------------------------------------- the window

// An item with no railway, series, short text or kind: the sheet (and the
// pictures, which take its caption) reads the program's name, where the
// window system would put the internal application name.
TEST(AnsichtFenster, EmptyCaptionReadsTheProgramName)
{
    Blattdokument d;
    auto a = Artikel();
    a->Bahngesell = a->Baureihe = a->Kurztext = a->Art = "";
    TAnsicht s(d.dok, nullptr, Ansichteinstellungen{});
    s.Kategorienummer = 1;
    s.AnsichtFuellen(*a, &d.adressen, &d.werte);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("QX Trenvora"));
}

// Follows one sheet through filling, refilling, two shows and both navigation buttons, because
// state left over from an earlier fill or show is what could go wrong.
TEST(AnsichtFenster, FillShowsLabelsAndCycleSkipsAPictureThatCannotLoad)
{
    Blattdokument d;
    auto a = Artikel();
    // No file of this name is ever written, so loading picture 1 has to fail and the cycle has to
    // move on.
    a->Bild1 = "fehlt.png";
    a->Bild2 = AnsiString::fromQString(d.bild("zwei.bmp", Qt::blue));
    TAnsicht s(d.dok, nullptr, Ansichteinstellungen{});
    // The sheet gets its picture paths separately from the item, before it is filled.
    s.Bildpfad1 = a->Bild1;
    s.Bildpfad2 = a->Bild2;
    s.Kategorienummer = 1;
    s.AnsichtFuellen(*a, &d.adressen, &d.werte);
    EXPECT_EQ(s.windowTitle(), "DB BR 44 Dampflok");
    EXPECT_EQ(s.Wert("AnzFirma")->text(), "Alpha Modellbahn");
    EXPECT_EQ(s.Notiztext(), AnsiString("Erste Zeile\r\nZweite"));
    EXPECT_EQ(s.Anlagedatum->text(), "Created: 05/07/2021 14:30 h  |  Last changings: 01/02/2022 08:05 h");
    {
        // The time stamps follow the program's date format like every other date.
        const DatumsEinstellung vorher = Datumseinstellung();
        // In the pattern the slash stands for the date separator, not for itself: with '-' as
        // separator yyyy/mm/dd reads 2021-05-07.
        Datumseinstellung() = DatumsEinstellung{QStringLiteral("yyyy/mm/dd"), QLatin1Char('-'), QLatin1Char(':')};
        s.AnsichtFuellen(*a, &d.adressen, &d.werte);
        EXPECT_EQ(s.Wert("AnzKaufdatum")->text(), "2021-05-07");
        EXPECT_EQ(s.Anlagedatum->text(), "Created: 2021-05-07 14:30 h  |  Last changings: 2022-01-02 08:05 h");
        // Puts back the fixture's setting; the fixture's destructor later restores the one from
        // before the test.
        Datumseinstellung() = vorher;
    }
    EXPECT_EQ(s.Titel("AnzTendertyp")->text(), "Collector type:");
    EXPECT_EQ(s.Titel("AnzZusatz4")->text(), "Extra 4");
    // Taken before the first decrease, as the colour that a later increase has to bring back.
    const QColor normal = s.Wert("AnzWertsteigerung")->palette().color(QPalette::WindowText);
    a->Katalogwert = 10;  // a decrease shows red, and the next item is normal again
    s.AnsichtFuellen(*a, &d.adressen, &d.werte);
    EXPECT_EQ(s.Wert("AnzWertsteigerung")->palette().color(QPalette::WindowText), QColor(Qt::red));
    a->Katalogwert = 150;
    s.AnsichtFuellen(*a, &d.adressen, &d.werte);
    EXPECT_EQ(s.Wert("AnzWertsteigerung")->palette().color(QPalette::WindowText), normal);
    EXPECT_TRUE(s.ZeigeBild1->isEnabled());
    EXPECT_TRUE(s.ZeigeBildAlle->isEnabled());

    // exec() blocks until the sheet is closed, so the checks are queued beforehand and run inside
    // its event loop, when the sheet is already shown. The last click has to close it, or the test
    // would hang.
    QTimer::singleShot(0, [&] {
        // the show advanced the thumbnail: picture 1 cannot load, so picture 2
        EXPECT_EQ(s.Vorschauposition, 2);
        EXPECT_FALSE(s.AnsichtFirmaBild->pixmap().isNull());
        // The middle of the 239 x 104 preview. The 400 x 100 picture shrinks to about 239 x 60 and
        // is centred, so this point lies within it.
        EXPECT_EQ(s.AnsichtFirmaBild->pixmap().toImage().pixelColor(120, 52), QColor(Qt::blue));
        EXPECT_FALSE(s.ABild2->pixmap().isNull());
        // A click moves the cycle on, but picture 1 still cannot be loaded, so it comes back to 2.
        QTest::mouseClick(s.AnsichtFirmaBild, Qt::LeftButton);
        EXPECT_EQ(s.Vorschauposition, 2);
        // Next closes the sheet with mrOk just as the Ok button does; what was wanted is told
        // apart only by NaechsterGewuenscht.
        QTest::mouseClick(s.Next, Qt::LeftButton);
    });
    EXPECT_EQ(s.exec(), mrOk);
    EXPECT_TRUE(s.NaechsterGewuenscht);
    EXPECT_FALSE(s.VorherigerGewuenscht);

    // The same instance is shown a second time, with the request from the first show still set
    // until then.
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(s.NaechsterGewuenscht);  // every show clears the requests
        QTest::mouseClick(s.Prev, Qt::LeftButton);
    });
    EXPECT_EQ(s.exec(), mrOk);
    EXPECT_TRUE(s.VorherigerGewuenscht);
}

// Checks the scaling of the thumbnail by its pixels and then the state of the picture buttons for
// a file that exists and one that does not.
TEST(AnsichtFenster, ThumbnailShrinksAndCentresAndPictureButtonsFollowTheFiles)
{
    Blattdokument d;
    auto a = Artikel();
    a->Bild1 = AnsiString::fromQString(d.bild("breit.bmp", Qt::red, {956, 104}));
    a->Bild2 = "fehlt.png";
    // The picture buttons work on a global pair of windows, which has to exist before they are
    // clicked and is freed at the end of the test.
    BildfensterpaarErzeugen(nullptr);
    TAnsicht s(d.dok, nullptr, Ansichteinstellungen{});
    s.Bildpfad1 = a->Bild1;
    s.Bildpfad2 = a->Bild2;
    s.AnsichtFuellen(*a, &d.adressen, &d.werte);
    // Called directly because the sheet is never shown here, and it is the show that otherwise
    // brings the first thumbnail.
    s.AnsichtFirmaBildClick();
    const QImage v = s.AnsichtFirmaBild->pixmap().toImage();
    ASSERT_FALSE(v.isNull());
    // 956 x 104 into 239 x 104: factor 4, drawn 239 x 26, centred vertically
    EXPECT_EQ(v.pixelColor(120, 52), QColor(Qt::red));
    // The picture is 26 high in a preview of 104, so it covers the rows from 39 to 64; row 10 lies
    // in the empty band above it.
    EXPECT_NE(v.pixelColor(120, 10), QColor(Qt::red)) << v.width() << "x" << v.height();

    // picture 2's file is missing: its button is released and disabled
    s.ZeigeBild2->setChecked(true);
    // The button is checked first because a real click toggles it before the handler runs; the
    // handler then has to undo that.
    s.ZeigeBild2Click();
    EXPECT_FALSE(s.ZeigeBild2->isChecked());
    EXPECT_FALSE(s.ZeigeBild2->isEnabled());
    QTest::mouseClick(s.ZeigeBild1, Qt::LeftButton);
    EXPECT_TRUE(s.ZeigeBild1->isChecked());
    EXPECT_TRUE(Bildfenster1->isVisible());
    // Hides the picture window that the click before has opened.
    QTest::mouseClick(s.ZeigeBildKeins, Qt::LeftButton);
    EXPECT_FALSE(Bildfenster1->isVisible());
    BildfensterpaarFreigeben();
}

// Types into the notes and clicks two address labels within one show, then leaves by the cancel
// button.
TEST(AnsichtFenster, NotesModeTakesTabsAndAddressLabelsOpenOnlyKnownAddresses)
{
    Blattdokument d;
    auto a = Artikel();
    a->Haendler = "Unbekannt";
    QStringList gezeigt;
    // The function that shows an address is a process-wide setting. It is kept here and put back
    // at the end, since the replacement refers to a local list that ends with this test.
    Adressanzeige vorher = AdressanzeigeStandard();
    // Records the address and the title instead of opening a window, which would wait for input
    // inside the event loop.
    AdressanzeigeStandard() = [&](QWidget*, const TAddress& ad, const QString& titel) {
        gezeigt << ad.Anzeigename.toQString() + "|" + titel;
    };
    TAnsicht s(d.dok, nullptr, Ansichteinstellungen{});
    s.AnsichtFuellen(*a, &d.adressen, &d.werte);
    // Together with the writable text box this is the notes mode, in which a tab key is text and
    // does not move the focus.
    s.NurAnsicht = false;
    s.AnsichtText->setReadOnly(false);
    QTimer::singleShot(0, [&] {
        // Focus and cursor are set first, so the keys go into the notes and are appended after
        // "Zweite".
        s.AnsichtText->setFocus();
        s.AnsichtText->moveCursor(QTextCursor::End);
        QTest::keyClick(s.AnsichtText, Qt::Key_Tab);
        QTest::keyClicks(s.AnsichtText, "neu");
        QTest::mouseClick(s.Wert("AnzFirma"), Qt::LeftButton);
        QTest::mouseClick(s.Wert("AnzHaendler"), Qt::LeftButton);  // no such dealer: nothing
        QTest::mouseClick(s.Abbruch, Qt::LeftButton);
    });
    // Cancelling is reported by the result only; the typed text is still in the sheet, and it is
    // the caller who decides about keeping it.
    EXPECT_EQ(s.exec(), mrAbort);
    EXPECT_EQ(s.Notiztext(), AnsiString("Erste Zeile\r\nZweite\tneu"));
    // One entry proves both halves: the manufacturer's address was shown with its name as title,
    // and the unknown dealer led to no call.
    EXPECT_EQ(gezeigt, QStringList{"Alpha Modellbahn|Alpha Modellbahn"});
    AdressanzeigeStandard() = vorher;
}

// Checks the remembered place in both directions, then compares the sheet's controls with the
// language file, also in both directions.
TEST(AnsichtFenster, ClosingRemembersThePlaceAndEnglishLngCoversTheSheet)
{
    Blattdokument d;
    // The sheet works through pointers to these two, reading them at the show and writing them at
    // the close, so they have to outlive it.
    std::int32_t links = 40, oben = 60;
    Ansichteinstellungen e;
    e.WdLinksAnzeige = &links;
    e.WdObenAnzeige = &oben;
    TAnsicht s(d.dok, nullptr, e);
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(s.pos(), QPoint(40, 60));
        s.move(70, 80);
        // Escape closes the sheet too, and has to remember the place as the buttons do.
        QTest::keyClick(&s, Qt::Key_Escape);
    });
    s.exec();
    EXPECT_EQ(links, 70);
    EXPECT_EQ(oben, 80);

    const auto ini = IniFile::load(SourceDir() + "/resources/english.lng");
    ASSERT_TRUE(ini.has_value());
    // Texts that do not come from the language file and must not be reported as missing.
    QStringList ausgenommen{"Anlagedatum", "AnzBahngesellschaft", "Prev", "Next"};
    for (int k = 1; k <= 11; ++k)
        ausgenommen << QString("AnzZusatz%1T").arg(k);  // the category's captions
    // A caption's object name ends in a capital T and has to be translated; other labels are
    // values. ZeigeBildText ends in a small t, so the case-sensitive test would take it for a
    // value, and it is named explicitly.
    for (QLabel* l : s.findChildren<QLabel*>())
        if (!l->objectName().endsWith('T') && l->objectName() != "ZeigeBildText")
            ausgenommen << l->objectName();  // values, set from the item
    const QStringList fehlend = FehlendeUebersetzungen(&s, *ini, ausgenommen);
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(", ").toStdString();
    const IniFile::Section* sec = ini->section("Ansicht");
    ASSERT_NE(sec, nullptr);
    // The other direction: a key has to name the sheet itself or one of its children, so an entry
    // for a renamed or removed control is found.
    for (const IniFile::Entry& en : sec->entries)
        EXPECT_TRUE(en.key.toQString() == s.objectName() || s.findChild<QObject*>(en.key.toQString()))
            << en.key.toQString().toStdString();
}

// Absurd remembered places bring the sheet's frame onto the screen, and the
// place it then has is remembered.
TEST(AnsichtFenster, AbsurdRememberedPlacesComeOntoTheScreen)
{
    Blattdokument d;
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    // Far off to the lower right, slightly off to the upper left, and one coordinate absurd while
    // the other is good. The extremes also overflow an int as soon as a width is added to or
    // subtracted from them.
    const std::int32_t faelle[][2] = {{INT_MAX, INT_MAX}, {-5, -5}, {INT_MIN, 10}};
    for (const auto& f : faelle) {
        std::int32_t links = f[0], oben = f[1];
        Ansichteinstellungen e;
        e.WdLinksAnzeige = &links;
        e.WdObenAnzeige = &oben;
        TAnsicht s(d.dok, nullptr, e);
        // Filled inside the event loop, because the frame has its final place only while the sheet
        // is shown.
        QRect r;
        QTimer::singleShot(0, [&] {
            r = s.frameGeometry();
            QTest::keyClick(&s, Qt::Key_Escape);
        });
        s.exec();
        // Only the corner is checked: the sheet may be larger than the test screen, and then no
        // place would hold the whole of it.
        EXPECT_TRUE(schirm.contains(r.topLeft())) << f[0] << "," << f[1];
        // What is remembered is the corner of the frame after the correction, not the absurd value
        // that was passed in.
        EXPECT_EQ(QPoint(links, oben), r.topLeft()) << f[0] << "," << f[1];
    }
}

// Captions are never cut: in English from the language file and in the
// German design texts, with long captions from the data, every caption label
// and button is as wide as its text; a long manufacturer's name has its row.
TEST(AnsichtFenster, EveryCaptionHasRoomForItsText)
{
    Blattdokument d;
    // The program directory is global and decides where the language file is sought, so it is kept
    // and restored at the end.
    const QString altesProgramm = Programmverzeichnis;
    // Much longer than the usual captions, so a fixed caption width would cut them.
    for (int k = 0; k < 11; ++k)
        d.dok.Kategorien[0]->Zusatznamen[std::size_t(k)] = FormatAnsi("Herstellerartikelnummer %d:", {k + 1});
    auto m = std::make_unique<TAddress>();
    m->Anzeigename = "Gebr. Beispiel & Cie. Modelleisenbahnen GmbH";
    m->Kuerzel = "geb";
    d.adressen.Liste(0).Hinzufuegen(std::move(m));
    auto a = Artikel();
    a->Firma = "geb";
    for (const bool englisch : {true, false}) {
        SCOPED_TRACE(englisch ? "english.lng" : "design captions");
        // The temporary directory holds no language file, so the second round falls back to the
        // German design captions.
        Programmverzeichnis = englisch ? SourceDir() + "/resources/" : d.dir.path() + "/";
        Ansichteinstellungen e;
        // Has to come after the directory is set, since the language file is read from there.
        e.Texte.Beschriftung = AnsichtBeschriftungAusSprachdatei();
        e.Texte.Sammlerkatalog = "Sammlerkatalog";
        TAnsicht s(d.dok, nullptr, e);
        s.AnsichtFuellen(*a, &d.adressen, &d.werte);
        // Makes sure the intended language is in use; otherwise both rounds could measure the same
        // captions and still pass.
        ASSERT_EQ(s.Titel("AnzFirma")->text(), englisch ? "Manufacturer:" : "Hersteller:");
        // Hidden controls are skipped by the checks below, so these buttons are shown by hand to
        // be measured as well.
        s.Next->show();
        s.Prev->show();
        s.ButtonDruckenMitBild->show();
        s.ButtonDruckenOhneBild->show();
        s.show();
        int geprueft = 0;
        for (int seite = 0; seite < s.PageControl1->count(); ++seite) {
            // Labels on a tab page that is not the current one do not count as visible, so the
            // pages are brought forward one by one, and the events are processed to let the layout
            // settle.
            s.PageControl1->setCurrentIndex(seite);
            QApplication::processEvents();
            for (QLabel* l : s.PageControl1->widget(seite)->findChildren<QLabel*>()) {
                const bool titel = l->objectName().endsWith('T') || l == s.Wert("AnzFirma");
                if (!titel || !l->isVisible())
                    continue;
                ++geprueft;
                EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
                    << l->objectName().toStdString() << " \"" << l->text().toStdString() << "\"";
            }
        }
        // A lower limit, so that the test cannot pass because the loop found nothing to measure.
        EXPECT_GE(geprueft, 90);
        EXPECT_GE(s.ZeigeBildText->width(), s.ZeigeBildText->fontMetrics().horizontalAdvance(s.ZeigeBildText->text()));
        for (QAbstractButton* b : s.findChildren<QAbstractButton*>()) {
            // Only buttons lying directly on the content are compared; those inside other widgets,
            // such as the tab bar's own, are left to their parents.
            if (b->isVisible() && b->parentWidget() == s.AnsichtInhalt) {
                // The size hint includes the button's margins, so this asks for more than the bare
                // width of the text.
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            }
        }
        s.hide();
    }
    Programmverzeichnis = altesProgramm;
}

TEST(AnsichtFenster, ManufacturerHasTheRestOfItsRow)
{
    // Whether or not the pairs right of it are shown, the manufacturer's name
    // is not cut at the width of one value.
    Blattdokument d;
    // Category 2 now shows the manufacturer alone, while category 1 fills the row beside it; the
    // two rounds thus cover a free and a shared row.
    d.dok.Kategorien[1]->Feldschalter[fsFirma] = 1;
    auto a = Artikel();
    // No address has this key, so the key itself is shown, as the check on the text confirms.
    a->Firma = "Rotwald Modellbau GmbH";
    for (const int kategorie : {1, 2}) {
        SCOPED_TRACE(kategorie);
        a->Kategorienummer = kategorie;
        TAnsicht s(d.dok, nullptr, Ansichteinstellungen{});
        s.AnsichtFuellen(*a, &d.adressen, &d.werte);
        s.show();
        QApplication::processEvents();
        QLabel* firma = s.Wert("AnzFirma");
        ASSERT_TRUE(firma->isVisible());
        EXPECT_EQ(firma->text(), "Rotwald Modellbau GmbH");
        EXPECT_GE(firma->width(), firma->fontMetrics().horizontalAdvance(firma->text()));
        // Proves that the neighbouring pair really is there in one round and gone in the other.
        EXPECT_EQ(s.Wert("AnzTendertyp")->isVisible(), kategorie == 1);
        s.hide();
    }
}

// The sheet on screens of several sizes, given through its screen seam.
class AnsichtAufBildschirm : public TAnsicht {
public:
    using TAnsicht::TAnsicht;
    // Has to be set before the sheet is shown, because the fitting asks for it then; a default
    // QRect is empty.
    QRect bereich;

protected:
    // The only thing replaced: the fitting itself runs unchanged, but on the rectangle given here
    // instead of the real screen.
    QRect Bildschirmbereich() const override { return bereich; }
};

// A sheet as wide as the screen is spread over it once per instance, from
// (1, 1), and its content then scrolls to every control; a sheet too tall only
// gives up height of its notes box; a sheet that fits stays as designed.
TEST(AnsichtFenster, ScreenFitSpreadsTheSheetOnceAndItsContentScrollsToEveryControl)
{
    Blattdokument d;
    auto a = Artikel();
    struct Fall {
        QRect bereich;
        bool ausgebreitet, kleinereNotizen;
    };
    // The first screen is too narrow and too low, the second wide enough but too low, the third
    // large enough both ways.
    const Fall faelle[] = {
        {QRect(0, 0, 600, 400), true, true},
        {QRect(0, 0, 2000, 500), false, true},
        {QRect(0, 0, 2000, 1500), false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QString("%1 x %2").arg(f.bereich.width()).arg(f.bereich.height()).toStdString());
        std::int32_t links = 200, oben = 150;
        Ansichteinstellungen e;
        e.WdLinksAnzeige = &links;
        e.WdObenAnzeige = &oben;
        AnsichtAufBildschirm s(d.dok, nullptr, e);
        s.bereich = f.bereich;
        s.AnsichtFuellen(*a, &d.adressen, &d.werte);
        s.Next->show();
        s.Prev->show();
        s.ButtonDruckenMitBild->show();
        s.ButtonDruckenOhneBild->show();
        // Hidden so that a fixed set of buttons remains, which the count of 12 below relies on.
        s.Abbruch->hide();
        // Measured before the show, since fitting to the screen is what may reduce it.
        const int notizhoehe = s.AnsichtText->height();
        QRect erstesMal;
        QTimer::singleShot(0, [&] {
            erstesMal = RahmenVon(&s);
            EXPECT_EQ(s.BildschirmAngepasst, f.ausgebreitet);
            EXPECT_EQ(s.AnsichtText->height() < notizhoehe, f.kleinereNotizen);
            // Scroll bars are allowed only on a spread sheet; a sheet that keeps its width must
            // never show one.
            const auto rollen = f.ausgebreitet ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
            EXPECT_EQ(s.AnsichtFlaeche->horizontalScrollBarPolicy(), rollen);
            EXPECT_EQ(s.AnsichtFlaeche->verticalScrollBarPolicy(), rollen);
            QWidget* port = s.AnsichtFlaeche->viewport();
            if (f.ausgebreitet) {
                // The whole width of 600, and the height of 400 less 30; the same 30 is the limit
                // in the other branch.
                EXPECT_EQ(erstesMal, QRect(1, 1, 600, 370));
                EXPECT_TRUE(s.AnsichtFlaeche->horizontalScrollBar()->isVisible());
            } else {
                // (its place is the frame helper's: the test screen is narrower than the sheet)
                EXPECT_LT(erstesMal.height(), f.bereich.height() - 30);
                EXPECT_EQ(port->size(), s.AnsichtInhalt->size());  // nothing to scroll
            }
            // Each control can be scrolled into view, as much of it as the view holds.
            QList<QWidget*> ziele{s.PageControl1, s.AnsichtText, s.ZeigeBildText};
            for (QAbstractButton* b : s.AnsichtInhalt->findChildren<QAbstractButton*>())
                if (b->parentWidget() == s.AnsichtInhalt && b->isVisible())
                    ziele << b;
            // The three named above and nine visible buttons. A fixed count notices a control that
            // is hidden or moved to another parent and would drop out of the loop.
            EXPECT_EQ(ziele.size(), 12);
            for (QWidget* w : ziele) {
                // ensureVisible() expects coordinates of the scrolled content, not of the view, so
                // the control's place is mapped to the content first.
                const QRect imInhalt(w->mapTo(s.AnsichtInhalt, QPoint(0, 0)), w->size());
                // The margins around the centre are half the control plus 1, so a button 100 wide
                // asks for 51 on either side. They are capped at half the view, as a control
                // larger than the view cannot fit and is centred instead.
                s.AnsichtFlaeche->ensureVisible(imInhalt.center().x(), imInhalt.center().y(),
                                                std::min(imInhalt.width() / 2 + 1, port->width() / 2),
                                                std::min(imInhalt.height() / 2 + 1, port->height() / 2));
                const QRect imBild(w->mapTo(port, QPoint(0, 0)), w->size());
                // The visible part has to be the whole control, or as much as the view's width and
                // height permit where the control is larger.
                EXPECT_EQ((imBild & port->rect()).size(), imBild.size().boundedTo(port->size()))
                    << w->objectName().toStdString();
            }
            QTest::mouseClick(s.Ok, Qt::LeftButton);
        });
        EXPECT_EQ(s.exec(), mrOk);
        // The remembered place is that of the frame while it was shown, here (1, 1) for the spread
        // sheet.
        EXPECT_EQ(QPoint(links, oben), erstesMal.topLeft());

        // Shown again, moved meanwhile: no second spreading; a spread sheet
        // keeps its size and goes to the remembered place.
        links = 30;
        // Changed through the sheet's own pointers between two shows, as if the place had been
        // altered elsewhere.
        oben = 20;
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(s.BildschirmAngepasst, f.ausgebreitet);
            if (f.ausgebreitet) {
                // The size is still 600 x 370 but the corner is (30, 20): spreading again would
                // have put it back to (1, 1).
                EXPECT_EQ(RahmenVon(&s), QRect(30, 20, 600, 370));
            }
            QTest::mouseClick(s.Ok, Qt::LeftButton);
        });
        EXPECT_EQ(s.exec(), mrOk);
    }
}

// Closing the sheet remembers where the picture windows are, by their frames;
// the control timer does the same while both are hidden, and nothing while
// one is shown.
TEST(AnsichtFenster, PictureWindowPlacesAreRememberedAtCloseAndWhileBothAreHidden)
{
    Blattdokument d;
    // A reference into the global settings, so the sheet's writes can be read through it; the copy
    // below restores them at the end.
    TFensterpositionen& p = Programmeinstellungen.Fensterpositionen;
    const TFensterpositionen vorher = p;
    auto a = Artikel();
    a->Bild1 = AnsiString::fromQString(d.bild("eins.bmp", Qt::red));
    a->Bild2 = AnsiString::fromQString(d.bild("zwei.bmp", Qt::blue));
    BildfensterpaarErzeugen(nullptr);
    TAnsicht s(d.dok, nullptr, Ansichteinstellungen{});
    // A tick of the running timer could write the places at a moment the test does not expect, and
    // hide that closing failed to.
    s.KontrollTimer->stop();  // driven by hand below
    s.Bildpfad1 = a->Bild1;
    s.Bildpfad2 = a->Bild2;
    s.AnsichtFuellen(*a, &d.adressen, &d.werte);
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(s.ZeigeBildAlle, Qt::LeftButton);
        ASSERT_TRUE(Bildfenster1->isVisible());
        ASSERT_TRUE(Bildfenster2->isVisible());
        // Moved while the sheet is open, so the settings can match only if the closing reads the
        // windows afresh.
        Bildfenster1->move(33, 44);
        Bildfenster2->move(55, 66);
        QTest::mouseClick(s.Ok, Qt::LeftButton);
    });
    EXPECT_EQ(s.exec(), mrOk);
    EXPECT_EQ(Bildfenster1->pos(), QPoint(33, 44));
    EXPECT_EQ(Bildfenster2->pos(), QPoint(55, 66));
    EXPECT_EQ(QPoint(p.Graphik_Links, p.Graphik_Oben), Bildfenster1->Rahmen().topLeft());
    EXPECT_EQ(QPoint(p.Graphik2_Links, p.Graphik2_Oben), Bildfenster2->Rahmen().topLeft());

    // Closing the sheet is not relied on to hide them; the timer remembers places only while both
    // are hidden.
    Bildfenster1->hide();
    Bildfenster2->hide();
    // New places, different from those remembered at the close, so a timer that did nothing would
    // be noticed.
    Bildfenster1->move(70, 80);
    Bildfenster2->move(90, 100);
    s.KontrollTimerTimer();
    EXPECT_EQ(QPoint(p.Graphik_Links, p.Graphik_Oben), Bildfenster1->Rahmen().topLeft());
    EXPECT_EQ(QPoint(p.Graphik2_Links, p.Graphik2_Oben), Bildfenster2->Rahmen().topLeft());
    const TFensterpositionen gemerkt = p;
    // One visible window is enough to stop the remembering, even for the other one: window 1 is
    // hidden and moved, yet its old place has to stay in the settings.
    Bildfenster2->show();
    Bildfenster1->move(10, 20);
    s.KontrollTimerTimer();
    EXPECT_EQ(p.Graphik_Links, gemerkt.Graphik_Links);
    EXPECT_EQ(p.Graphik_Oben, gemerkt.Graphik_Oben);
    BildfensterpaarFreigeben();
    p = vorher;
}
