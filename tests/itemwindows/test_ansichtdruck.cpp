// The item sheet's texts and its printout, printed to PDF and read back.

#include "itemwindows/core/ansichtdruck.h"

#include "model/dokument.h"
#include "platform/datetime.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"
#include "support/druckziel.h"
#include "support/pdftext.h"
#include "support/testutil.h"

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Blatt {
    Dokument dok;
    ScopedFormatLocale locale{TestLocale()};
    QTemporaryDir dir;
    // Stands on its own and is not part of the document; the tests hand it to AnsichtBlattFuellen
    // directly, so changing its switches is enough.
    TKategorie kategorie;
    TDaten artikel;
    Ansichtoptionen optionen;
    Ansichtdruckoptionen druck;

    // Sets up an item whose derived texts are easy to work out by hand; the tests below change
    // single members before filling or printing.
    Blatt()
    {
        dok.Dateiwaehrung = "EUR";
        dok.Waehrungsformat = "%s %.2n";
        kategorie.Name = "Locomotives";
        kategorie.Feldschalter.fill(1);
        // With this switch off the shared field is captioned "Tender type:" instead of as a
        // collector type.
        kategorie.Feldschalter[fsPantographentyp] = 0;
        kategorie.Zusatznamen[0] = "Decoder year";
        // Serves as the name as long as no address lists are given, and as the key once a test
        // supplies them.
        artikel.Firma = "Alba";
        artikel.Nummer = "3047";
        artikel.NummerPraefix = "A";
        artikel.Kinematik = 1;
        artikel.Bahngesell = "DB";
        artikel.Baureihe = "BR 01";
        artikel.Kurztext = "Express locomotive";
        artikel.Stueck = 2;
        // The purchase price is the base: (100 - 125) / 125 gives -20.00 %. With 2 pieces the
        // total price is 200.00 and the total length 2 x 280 = 560.00.
        artikel.Katalogwert = 100;
        artikel.Kaufpreis = 125;
        artikel.Laenge = 280;
        artikel.Zusatz1 = "1998";
        artikel.Auflage = 0;
        artikel.Kaufdatum = FehlendesDatum;
        artikel.Anlagedatum = DateTimeToDays(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
        artikel.Aenderungsdatum = DateTimeToDays(QDateTime(QDate(2025, 1, 2), QTime(8, 5)));
        artikel.NotizAnlegen()->Text = "First line of notes\r\nSecond line";
        druck.Schrift = QFont(QStringLiteral("Arial"));
        druck.Datum = "12/17/2026";
        // The print date is handed over as text, so the printed page does not depend on the day
        // the test runs.
        druck.Jobtitel = "Sheet";
    }
    // One fixed name per fixture: printing again replaces the earlier file, so read a result
    // before the next drucken().
    QString pdf() const { return dir.filePath(QStringLiteral("blatt.pdf")); }
    // Prints a filled sheet to PDF on A4. The page margins are 0, so the 15 mm border that the
    // tests measure has to come from the printing itself. The printer is gone on return, and the
    // file can be read back.
    Ansichtdruckbericht drucken(const Ansichtblatt& b)
    {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf());
        p.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        return AnsichtDrucken(p, b, druck);
    }
    // Fills the sheet from the current members first, so changes made after construction are
    // printed.
    Ansichtdruckbericht drucken() { return drucken(AnsichtBlattFuellen(dok, artikel, kategorie, optionen)); }
};

}  // namespace

TEST(Ansichttexte, ValuesAndVisibility)
{
    Blatt t;
    TAddressLists adressen;
    adressen.NeueListe("Manufacturers").NeueAdresse();
    adressen.Liste(0).Eintrag(0).Kuerzel = "Alba";
    adressen.Liste(0).Eintrag(0).Anzeigename = "Alba Modellbau";
    // Only a pointer is handed over, so the lists have to live until the last fill in this test.
    t.optionen.Adresslisten = &adressen;
    Ansichtblatt b = AnsichtBlattFuellen(t.dok, t.artikel, t.kategorie, t.optionen);
    EXPECT_EQ(b.Titel, "DB BR 01 Express locomotive");
    struct Fall {
        const char* name;
        const char* titel;
        const char* wert;
    };
    // The rows cover derived values, a caption that depends on a switch, a missing date as "?",
    // and an edition of 0 as an empty text. The manufacturer's name here comes from the address
    // list and not from the item.
    const Fall faelle[] = {
        {"AnzFirma", "Hersteller:", "Alba Modellbau"},
        {"AnzNummer", "Nummer:", "A 3047 K"},
        {"AnzTendertyp", "Tender type:", ""},
        {"AnzKollnummer", "Catalogue no.:", ""},
        {"AnzGesamtPreis", "Gesamtpreis:", "EUR 200.00"},
        {"AnzWertsteigerung", "Wertsteigerung:", "-20.00 %"},
        {"AnzKaufdatum", "Kaufdatum:", "?"},
        {"AnzGLaenge", "Gesamtlänge:", "560.00 mm"},
        {"AAuflage", "Auflage:", ""},
        {"AnzOVP", "Originalverpackung:", "Yes"},
        {"AnzIstBeleuchtung", "Beleuchtung:", "No interiour lighting"},
        {"AnzZusatz1", "Decoder year", "1998"},
        {"AAngelegt", "Artikel angelegt:", "03/05/2024 14:30 h"},
        {"AGeaendert", "Letzte Änderung:", "01/02/2025 08:05 h"},
    };
    for (const auto& f : faelle) {
        const Blattpaar& p = b.Paar(f.name);
        EXPECT_TRUE(p.Sichtbar) << f.name;
        // The expected captions hold umlauts in UTF-8, so they are converted by way of QString
        // before they are compared.
        EXPECT_EQ(p.Titel, AnsiString::fromQString(QString::fromUtf8(f.titel))) << f.name;
        EXPECT_EQ(p.Wert, AnsiString::fromQString(QString::fromUtf8(f.wert))) << f.name;
    }

    // Every switch off: only the two time stamps remain.
    t.kategorie.Feldschalter.fill(0);
    t.optionen.Metrisch = false;
    t.artikel.Kurztext = "";
    // The kind becomes the caption although the item still has a railway and a series: their
    // switches are off now, and the short text is empty.
    t.artikel.Art = "Steam engine";
    b = AnsichtBlattFuellen(t.dok, t.artikel, t.kategorie, t.optionen);
    EXPECT_EQ(b.Titel, "Steam engine");
    int sichtbar = 0;
    for (const auto& [name, p] : b.Paare)
        sichtbar += p.Sichtbar;
    EXPECT_EQ(sichtbar, 2);
    EXPECT_FALSE(b.BahngesellschaftSichtbar);
    // A hidden pair is still filled. Without metric units only the unit's name changes, the number
    // stays 560.00.
    EXPECT_EQ(b.Paar("AnzGLaenge").Wert, "560.00 lines");
}

// Checks the splitting alone, with a simple rule for what fits in place of a measured text width.
TEST(Ansichtdruck, NotesLinesAreSplitUntilTheyFit)
{
    // Up to 30 characters fit, so the expected parts can be counted by hand.
    auto passt = [](const AnsiString& s) { return s.size() <= 30; };
    struct Fall {
        const char* zeile;
        QStringList teile;
    };
    // A split falls after a blank, which stays with the first part, so the parts joined together
    // give the line again: "one two three four five six " has 28 characters, and "seven" would
    // exceed 30. A word without a blank is cut inside. An empty line gives one empty part, so
    // blank lines keep their place.
    const Fall faelle[] = {
        {"short", {"short"}},
        {"one two three four five six seven eight nine ten", {"one two three four five six ", "seven eight nine ten"}},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
         {"aaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaaaaaaaaa", "aaaaaaaaaaaa"}},
        {"words words words words words words words words words words words words words",
         {"words words words words words ", "words words words words words ", "words words words"}},
        {"", {""}},
    };
    for (const auto& f : faelle) {
        const QStringList teile = NotizzeileTeilen(f.zeile, passt);
        EXPECT_EQ(teile, f.teile) << f.zeile;
        for (const QString& t : teile)
            EXPECT_LE(t.size(), 30);
    }
}

TEST(Ansichtdruck, PictureRectangles)
{
    struct Fall {
        const char* name;
        // Column position and width, the height wanted, the picture's width and height, then two
        // upper limits for the height.
        int x, y, spalte, budget, pb, ph, max, platz;
        std::optional<QRect> erwartet;
    };
    // The height is the smallest of budget, maximum and room, and the width follows the picture's
    // proportions. First row: height 300 and 300 * 50 / 200 = 75 wide, centred at (900 - 75) / 2 =
    // 412, one unit below y. Second row: capped at 700, so 350 wide at 900 + 275 = 1175. A zero
    // width, height or room gives no rectangle.
    const Fall faelle[] = {
        {"very tall: width from the budget", 0, 100, 900, 300, 50, 200, 700, 1000, QRect(412, 101, 75, 300)},
        {"column width, capped at the maximum height", 900, 0, 900, 1000, 100, 200, 700, 2000,
         QRect(1175, 1, 350, 700)},
        {"never below the page's foot", 0, 0, 900, 1000, 100, 200, 99990, 500, QRect(325, 1, 250, 500)},
        {"no width", 0, 0, 900, 300, 0, 200, 700, 1000, std::nullopt},
        {"no height", 0, 0, 900, 300, 200, 0, 700, 1000, std::nullopt},
        {"no room", 0, 0, 900, 300, 200, 100, 700, 0, std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(BildRechteck(f.x, f.y, f.spalte, f.budget, f.pb, f.ph, f.max, f.platz), f.erwartet) << f.name;
}

TEST(Ansichtdruck, PrintsTheVisiblePairsInTwoColumns)
{
    Blatt t;
    const Ansichtdruckbericht b = t.drucken();
    EXPECT_EQ(b.Ergebnis, Druckergebnis::Gedruckt);
    EXPECT_EQ(b.Seiten, 1);
    PdfAufheben(t.pdf(), QStringLiteral("blatt.pdf"));
    const QStringList seiten = PdfSeiten(t.pdf());
    ASSERT_EQ(seiten.size(), 1);
    const QString& s = seiten[0];
    // Regular expressions, since the number of blanks between two columns is not fixed. A pattern
    // with two captions, such as the one from "Nummer:" to "Tender type:", shows that both pairs
    // stand on the same line.
    for (const char* muster : {"DB BR 01 Express locomotive", "Locomotives +Page: 1 +12/17/2026", "Hersteller: +Alba",
                               "Nummer: +A 3047 K +Tender type:", "Decoder year +1998",
                               "Artikel angelegt: +03/05/2024 14:30 h +Letzte Änderung: +01/02/2025 08:05 h",
                               "First line of notes", "Second line"})
        EXPECT_TRUE(s.contains(QRegularExpression(QString::fromUtf8(muster)))) << muster << "\n" << s.toStdString();
    EXPECT_FALSE(s.contains(QStringLiteral("Fortsetzung")));

    // The first pair starts 4.0 mm below the category line (font size 8).
    const auto woerter = PdfWoerter(t.pdf());
    // -1 means not found; positions on the page are not negative.
    double kategorie = -1, firma = -1;
    for (const auto& w : woerter) {
        if (w.text == QLatin1String("Locomotives"))
            kategorie = w.y0;
        if (w.text == QLatin1String("Hersteller:"))
            firma = w.y0;
    }
    // Without this a missing category line would only show up as a puzzling distance below.
    ASSERT_GE(kategorie, 0);
    // The railway line stands between them.
    EXPECT_NEAR(firma - kategorie, 4.0 + 3.2, 0.05);
}

// The short text has no switch in the caption and stays, while the railway has to leave the
// caption too, which the search for "DB " checks.
TEST(Ansichtdruck, EverySwitchOffPrintsHeaderTimeStampsAndNotes)
{
    Blatt t;
    t.kategorie.Feldschalter.fill(0);
    t.drucken();
    const QString s = PdfSeiten(t.pdf()).value(0);
    EXPECT_TRUE(s.contains(QStringLiteral("Express locomotive")));
    EXPECT_TRUE(s.contains(QStringLiteral("Artikel angelegt:")));
    EXPECT_TRUE(s.contains(QStringLiteral("Second line")));
    for (const char* weg : {"Hersteller", "Nummer", "DB ", "Decoder year", "Anzahl"})
        EXPECT_FALSE(s.contains(QString::fromLatin1(weg))) << weg;
}

// Prints notes that need at least three pages and checks that no line is lost, repeated or printed
// beyond the border.
TEST(Ansichtdruck, LongNotesContinueOnNewPagesAndNeverRunOff)
{
    Blatt t;
    AnsiString notizen;
    for (int i = 1; i <= 150; ++i)
        notizen += AnsiString("Note " + std::to_string(i) + "\r\n");
    // A line far wider than the page, without a blank.
    notizen += AnsiString(std::string(400, 'x'));
    // Notiz() can be used directly because the fixture has already created the note.
    t.artikel.Notiz()->Text = notizen;
    const Ansichtdruckbericht b = t.drucken();
    const QStringList seiten = PdfSeiten(t.pdf(), false);
    // The page count in the report has to agree with the pages really in the file.
    ASSERT_EQ(int(seiten.size()), b.Seiten);
    ASSERT_GE(b.Seiten, 3);
    // The number of the next note awaited. It advances only when that very line is met, so
    // reaching 151 proves that 1 to 150 came in order across the page breaks.
    int erwartet = 1;
    for (int s = 0; s < seiten.size(); ++s) {
        // The index counts from 0, so page s + 1 refers to page s + 2; the last page must not
        // announce a continuation.
        EXPECT_EQ(seiten[s].contains(QStringLiteral("Fortsetzung auf Seite %1").arg(s + 2)), s + 1 < seiten.size())
            << s;
        EXPECT_TRUE(seiten[s].contains(QRegularExpression(QStringLiteral("Page: +%1").arg(s + 1))));
        // Every line once, in order, over the pages.
        for (const QString& zeile : seiten[s].split(QLatin1Char('\n')))
            if (zeile.trimmed() == QStringLiteral("Note %1").arg(erwartet))
                ++erwartet;
    }
    EXPECT_EQ(erwartet, 151);
    // The long line is split into parts that fit: 400 x in all.
    int x = 0;
    for (const auto& w : PdfWoerter(t.pdf())) {
        if (w.text.startsWith(QLatin1Char('x'))) {
            x += int(w.text.size());
            // In millimetres: A4 is 210 wide and the right border 15, with a little room for
            // rounding.
            EXPECT_LE(w.x1, 210 - 15 + 0.1);
        }
        // The same for the foot of the page, 297 less 15, checked for every word and so for the
        // continuation line too.
        EXPECT_LE(w.y1, 297 - 15 + 0.5) << w.text.toStdString();
    }
    EXPECT_EQ(x, 400);
}

TEST(Ansichtdruck, PicturesAboveOrBelowAndMissingOnesSkipped)
{
    Blatt t;
    // One picture far taller than wide and one wider than tall, so both ways of limiting the size
    // come up.
    QImage hoch(50, 200, QImage::Format_RGB32);
    hoch.fill(Qt::darkBlue);
    QImage breit(400, 300, QImage::Format_RGB32);
    breit.fill(Qt::darkRed);
    ASSERT_TRUE(hoch.save(t.dir.filePath("hoch.png")));
    ASSERT_TRUE(breit.save(t.dir.filePath("breit.png")));
    t.druck.MitBild = true;
    // Reports a failure by throwing, so the printing has to catch it, note the name and carry on
    // with the rest of the sheet.
    t.druck.Bildladen = [](QImage& bild, const AnsiString& name) {
        if (!bild.load(name.toQString()))
            throw std::runtime_error("Picture not found");
    };
    struct Fall {
        bool oben;
        const char* bild1;
        const char* bild2;
        int fehlend;
    };
    // The third case has no pictures at all: an empty path is not a failed one, so nothing is
    // counted as missing.
    for (const Fall& f :
         {Fall{true, "hoch.png", "breit.png", 0}, Fall{false, "hoch.png", "fehlt.png", 1}, Fall{true, "", "", 0}}) {
        SCOPED_TRACE(f.bild2);
        t.druck.GraphikOben = f.oben;
        Ansichtblatt b = AnsichtBlattFuellen(t.dok, t.artikel, t.kategorie, t.optionen);
        // An empty name must leave the path empty; joined with the directory it would become the
        // directory's own path and count as a picture that failed to load.
        b.Bildpfad1 = *f.bild1 ? AnsiString::fromQString(t.dir.filePath(f.bild1)) : AnsiString();
        b.Bildpfad2 = *f.bild2 ? AnsiString::fromQString(t.dir.filePath(f.bild2)) : AnsiString();
        const Ansichtdruckbericht r = t.drucken(b);
        // A picture that cannot be loaded is only reported; the job still counts as printed.
        EXPECT_EQ(r.Ergebnis, Druckergebnis::Gedruckt);
        EXPECT_EQ(r.NichtGeladen.size(), f.fehlend);
        for (const auto& w : PdfWoerter(t.pdf()))
            EXPECT_LE(w.y1, 297 - 15 + 0.5);
        if (f.oben && *f.bild1)
            PdfAufheben(t.pdf(), QStringLiteral("blatt_bilder.pdf"));
    }
}

// A target file may change only when the whole job succeeds, so a refusal and an abort are tried
// against a successful run.
TEST(Ansichtdruck, ToAFileOnlyWhenComplete)
{
    struct Fall {
        const char* name;
        int streikAb;         // the page the printer refuses; 0: never
        int abbruchBeiZeile;  // the notes line at which the job is aborted; 0: never
        Druckergebnis ergebnis;
    };
    const Fall faelle[] = {
        {"complete", 0, 0, Druckergebnis::Gedruckt},
        {"the printer refuses page 2", 2, 0, Druckergebnis::Fehler},
        {"aborted in the notes", 0, 100, Druckergebnis::Abgebrochen},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Blatt t;
        AnsiString notizen;
        for (int i = 1; i <= 150; ++i)
            notizen += AnsiString("Note " + std::to_string(i) + "\r\n");
        t.artikel.Notiz()->Text = notizen;
        int zeilen = 0;
        // Counts how often the printing asks and says yes at the given time. The counter is raised
        // before the comparison, so it is never 0 and a 0 in the table never aborts.
        t.druck.Abgebrochen = [&] { return ++zeilen == f.abbruchBeiZeile; };
        Druckziel ziel;
        // Page 1000 is far beyond what 150 notes need, so this printer does not refuse.
        Streikdrucker p(f.streikAb > 0 ? f.streikAb : 1000);
        ziel.einrichten(p);
        const Ansichtdruckbericht b = AnsichtDrucken(p, AnsichtBlattFuellen(t.dok, t.artikel, t.kategorie, t.optionen),
                                                     t.druck);
        EXPECT_EQ(b.Ergebnis, f.ergebnis);
        // Holds after failures as well: no partial or temporary file may be left beside the
        // target.
        EXPECT_TRUE(ziel.daneben().isEmpty()) << ziel.daneben().join(QLatin1Char(' ')).toStdString();
        // The printer has to name the caller's file again afterwards, even if the job was written
        // elsewhere in between.
        EXPECT_EQ(p.outputFileName(), ziel.datei());
        if (f.ergebnis == Druckergebnis::Gedruckt) {
            const QStringList seiten = PdfSeiten(ziel.datei(), false);
            ASSERT_EQ(int(seiten.size()), b.Seiten);
            // The last note on the last page shows that the finished file is not cut short.
            EXPECT_TRUE(seiten.last().contains(QStringLiteral("Note 150")));
        } else {
            // After a failure or an abort the target has to be as it was before the job.
            EXPECT_TRUE(ziel.unveraendert());
        }
    }
}
