// Legacy data and notes files: one hand-made fixture per signature.

#include "altfixtur.h"
#include "storagetest.h"

#include "mainwindow/dateimeldungen.h"
#include "model/texte.h"
#include "platform/binstream.h"
#include "storage/altdatei.h"
#include "storage/datei.h"
#include "support/stueckgeraet.h"
#include "support/testutil.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

namespace {

// Starts from the reset document of DocumentTest and adds a folder for the files. Oeffnen stands
// for the open command: name first, then the reading.
class Legacy : public DokumentTest {
protected:
    QTemporaryDir dir;
    QString Datei(const QString& n = QStringLiteral("alt.swd")) const { return dir.filePath(n); }
    void Oeffnen(const QString& name)
    {
        SetzeDateiname(z, d, name);
        // Set before the reading on purpose: tests of a failed read check that the name is emptied
        // and this flag is back at 0.
        z.DateiBenannt = 1;
        DateiLesen(z, d, name);
    }
};

TEST_F(Legacy, EverySignature)
{
    FormatLocale ort = TestLocale();
    // The SWPRO-V100 file carries no currency, so the reader has to take one from the locale. The
    // six characters of this symbol show that it is cut to four, "Fr.S".
    ort.waehrungssymbol = QStringLiteral("Fr.SFR");
    ScopedFormatLocale ortsangabe(ort);
    for (const Signatur& s : kSignaturen) {
        SCOPED_TRACE(s.kennung);
        DokumentZuruecksetzen(z);
        // A new recorder for each signature, so that the call count checked below starts at 0
        // again.
        d = FakeDienste{z};
        WriteFileBytes(Datei(), AltDatei(s));
        WriteFileBytes(Datei("alt.swt"), AltNotizen(s.kennung, 2));
        ScriptedDialogs dialoge;
        // Queued before opening, since the question is asked while the file is being read. After
        // No the document keeps the old format number.
        dialoge.answer(mrNo);
        Oeffnen(Datei());
        EXPECT_EQ(dialoge.texts(), QStringList{TxtAlteVersionFrage});
        EXPECT_EQ(d.neuAufrufe, 1);
        EXPECT_EQ(z.Dateiversion, s.format);
        EXPECT_EQ(z.AktuelleDatei, Datei());
        // The old data file holds no categories of its own, so the ten that Neu() made must still
        // be there after the load.
        EXPECT_EQ(z.Kategorien.size(), 10u) << "the template's categories";
        if (std::string_view(s.kennung) == "SWPRO-V100")
            EXPECT_EQ(z.Dateiwaehrung.wert(), AnsiString("Fr.S"))
                << "the symbol of the locale the program formats with";
        else
            EXPECT_EQ(z.Dateiwaehrung, "DM");
        ASSERT_EQ(z.Artikelanzahl, 2);
        const auto artikel = ArtikelDesDokuments(z);
        ASSERT_EQ(artikel.size(), 2u);
        const TDaten& a = *artikel[0];
        const TDaten& b = *artikel[1];
        EXPECT_EQ(a.Kategorienummer, 8);
        EXPECT_EQ(a.Firma, AnsiString("Mk"));
        EXPECT_EQ(a.Nummer, AnsiString("4711"));
        EXPECT_EQ(a.Betriebsnr, AnsiString("E 94"));
        EXPECT_EQ(a.Kinematik, 1);
        EXPECT_EQ(a.Stueck, 3);
        EXPECT_EQ(a.Kurztext, AnsiString("Krokodil"));
        EXPECT_DOUBLE_EQ(a.Katalogwert, 12.5);
        EXPECT_DOUBLE_EQ(a.Kaufpreis, 1.0);
        EXPECT_DOUBLE_EQ(a.Laenge, 185.0);
        EXPECT_EQ(a.Haftreifen, AnsiString("Haft"));
        // the fourteenth string: reed contact in category 8, else spare motor
        EXPECT_EQ(a.Reedkontakt, AnsiString("Vierzehn"));
        // Both records carry the same fourteenth string; only the category, 8 or 3, decides which
        // member receives it and which stays empty.
        EXPECT_EQ(a.Ersatzmotor, AnsiString());
        EXPECT_EQ(b.Ersatzmotor, AnsiString("Vierzehn"));
        EXPECT_EQ(b.Reedkontakt, AnsiString());
        EXPECT_EQ(a.Epoche, AnsiString("III"));
        // The fields grow with the format: 110 has neither picture nor decoder, 120 has the
        // picture, 121 and 150 have both.
        EXPECT_EQ(a.Bild1, AnsiString(s.format >= 120 ? "bild.bmp" : ""));
        EXPECT_EQ(a.Digitaldecoder, AnsiString(s.format >= 121 ? "Decoder" : ""));
        if (s.format > 121) {
            EXPECT_EQ(a.Kaufdatum, 36518.0);
            EXPECT_EQ(b.Kaufdatum, 36519.0);
        } else {
            EXPECT_EQ(a.Kaufdatum, DateToDays(QDate(1999, 12, 24)));
            EXPECT_EQ(b.Kaufdatum, FehlendesDatum);
        }
        if (s.format == 150) {
            EXPECT_EQ(a.NummerPraefix, AnsiString("A"));
            EXPECT_EQ(a.NummerSuffix, AnsiString("b"));
            EXPECT_EQ(a.Wartung, 36000.0);
            EXPECT_EQ(a.Lieferbarkeit, 0);
            EXPECT_EQ(a.Zusatz1, AnsiString("Z1"));
            EXPECT_EQ(a.Zugnummer, AnsiString("Zug 1"));
            EXPECT_DOUBLE_EQ(a.Gewicht, 750.0);
        } else {
            // The older records end before these fields, so the reader must supply values. The
            // expected 1 for Lieferbarkeit differs from the 0 written in the 150 record, which
            // keeps the two cases apart.
            EXPECT_EQ(a.Wartung, FehlendesDatum);
            EXPECT_EQ(a.Lieferbarkeit, 1);
        }
        ASSERT_NE(a.Notiz(), nullptr);
        EXPECT_EQ(a.Notiz()->Text, AnsiString("Notiz 1\r\nmehr"));
        // The second note is empty but exists: each item gets a note object even when there is no
        // text.
        EXPECT_EQ(b.Notiz()->Text, AnsiString());
        EXPECT_EQ(d.gezeigteKategorie, KategorieAlle);
        EXPECT_EQ(z.Anzeigeliste, z.Artikelliste);
        EXPECT_EQ(z.Bilderverzeichnis, dir.path() + QStringLiteral("/alt/"));
    }
}

TEST_F(Legacy, SavingALegacyDocumentAsksForTheFormat)
{
    WriteFileBytes(Datei(), AltDatei(kSignaturen[0]));
    WriteFileBytes(Datei("alt.swt"), AltNotizen("SWZB-V1.50", 2));
    ScriptedDialogs dialoge;
    dialoge.answer(mrNo);
    Oeffnen(Datei());
    // Read before saving, because the save puts a new file under the same name. The old bytes must
    // turn up unchanged in the .~wd file.
    const QByteArray alt = ReadFileBytes(Datei());
    dialoge.answer(mrNo);  // keep the old format: 170 is written
    ASSERT_EQ(DateiSchreiben(z, d), 0);
    EXPECT_EQ(ReadFileBytes(Datei()).left(12), QByteArray("QXRazu98D170"));
    EXPECT_EQ(ReadFileBytes(Datei("alt.~wd")), alt);
}

TEST_F(Legacy, NotesCountMismatch)
{
    WriteFileBytes(Datei(), AltDatei(kSignaturen[1]));
    // The data file has two items and the notes file announces three. The message names the notes
    // count first, hence "3-2".
    WriteFileBytes(Datei("alt.swt"), AltNotizen("SW98-V1.21", 3));
    ScriptedDialogs dialoge;
    // Caught by hand rather than with EXPECT_THROW, so that the message can be checked as well.
    try {
        Oeffnen(Datei());
        FAIL() << "EFileFormatError expected";
    } catch (const EFileFormatError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("3-2 The text file is incompatible to the data file"));
    }
    EXPECT_EQ(z.Artikelanzahl, 2);
    for (const TDaten* a : ArtikelDesDokuments(z))
        EXPECT_EQ(a->Notiz(), nullptr);
    EXPECT_TRUE(z.AktuelleDatei.isEmpty()) << "Save must not replace the old files unasked";
}

TEST_F(Legacy, NotesWithWrongSignatureEmptyTheDocument)
{
    WriteFileBytes(Datei(), AltDatei(kSignaturen[2]));
    // The length is given because the text contains zero bytes: 13 letters and 4 zeros make 17.
    // Without it the array would end at the first zero.
    WriteFileBytes(Datei("alt.swt"), QByteArray("NOTANOTESFILE\0\0\0\0", 17));
    ScriptedDialogs dialoge;
    Oeffnen(Datei());
    EXPECT_EQ(dialoge.texts(), QStringList{TxtKeineDatei});
    // Neu() runs once for the load, as for a good file, and a second time to empty the document
    // after the notes are refused.
    EXPECT_EQ(d.neuAufrufe, 2);
    EXPECT_EQ(z.Artikelliste, nullptr);
    EXPECT_TRUE(z.AktuelleDatei.isEmpty());
}

TEST_F(Legacy, NotesFileNameAndLetterCase)
{
    struct Fall {
        const char* daten;
        const char* notizen;
    };
    // The first two pairs use one letter case throughout; the last two mix it, so the name can't
    // be found just by copying the case of the data file's ending.
    const Fall faelle[] = {{"a.swd", "a.swt"}, {"B.SWD", "B.SWT"}, {"c.swd", "c.SWT"}, {"D.SWD", "D.swt"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.daten);
        DokumentZuruecksetzen(z);
        WriteFileBytes(Datei(f.daten), AltDatei(kSignaturen[3]));
        WriteFileBytes(Datei(f.notizen), AltNotizen("SW98-V1.10", 2));
        // The notes file has to be on disk before this call, since the name expected is that of
        // the existing file.
        EXPECT_EQ(AltTextdateiName(Datei(f.daten)), Datei(f.notizen));
        ScriptedDialogs dialoge;
        dialoge.answer(mrNo);
        Oeffnen(Datei(f.daten));
        ASSERT_NE(z.Artikelliste, nullptr);
        EXPECT_EQ(z.Artikelliste->Notiz()->Text, AnsiString("Notiz 1\r\nmehr"));
    }
    // no notes file: the failure reaches the command
    WriteFileBytes(Datei("ohne.swd"), AltDatei(kSignaturen[3]));
    ScriptedDialogs dialoge;
    // Cleared so that the last entry checked below comes from this open and not from the four
    // before it.
    d.aufrufe.clear();
    EXPECT_THROW(Oeffnen(Datei("ohne.swd")), Exception);
    EXPECT_EQ(z.Artikelanzahl, 2) << "the items read stay";
    EXPECT_TRUE(z.AktuelleDatei.isEmpty()) << "Save must not replace the old files with items without notes";
    EXPECT_EQ(z.DateiBenannt, 0);
    ASSERT_FALSE(d.aufrufe.isEmpty());
    EXPECT_EQ(d.aufrufe.last(), QStringLiteral("Einzeltext aus")) << "the status bar returns to its panels";
}

TEST_F(Legacy, EveryTruncationIsReportedAsDamaged)
{
    for (const Signatur& s : kSignaturen) {
        const QByteArray ganz = AltDatei(s);
        WriteFileBytes(Datei("alt.swt"), AltNotizen(s.kennung, 2));
        // Every signature is ten characters long, so the shortest cut leaves it whole and the file
        // is still known as a legacy one. The longest cut lacks a single byte.
        for (qsizetype n = 10; n < ganz.size(); ++n) {
            SCOPED_TRACE(testing::Message() << s.kennung << " " << n);
            WriteFileBytes(Datei(), ganz.left(n));
            DokumentZuruecksetzen(z);
            ScriptedDialogs dialoge;
            Oeffnen(Datei());
            // No answer is queued: a damaged file gives this one message and the question about
            // the old version is not asked. ASSERT stops at the first bad length instead of
            // reporting hundreds.
            ASSERT_EQ(dialoge.texts(), QStringList{TxtDateiBeschaedigt});
            EXPECT_TRUE(z.AktuelleDatei.isEmpty());
            // the items read keep their notes
            for (const TDaten* a : ArtikelDesDokuments(z)) {
                ASSERT_NE(a->Notiz(), nullptr);
            }
            if (z.Artikelliste) {
                EXPECT_EQ(z.Artikelliste->Notiz()->Text, AnsiString("Notiz 1\r\nmehr"));
            }
        }
        // a cut notes file too
        WriteFileBytes(Datei(), ganz);
        const QByteArray notizen = AltNotizen(s.kennung, 2);
        // From 10 again: the first cut has the signature but no count, later ones end inside the
        // count or a note.
        for (qsizetype n = 10; n < notizen.size(); ++n) {
            WriteFileBytes(Datei("alt.swt"), notizen.left(n));
            DokumentZuruecksetzen(z);
            ScriptedDialogs dialoge;
            Oeffnen(Datei());
            ASSERT_EQ(dialoge.texts(), QStringList{TxtDateiBeschaedigt}) << n;
        }
    }
    // a count no file can hold: ends at the end of the file, damaged
    WriteFileBytes(Datei(), AltDatei(kSignaturen[0], 0x7FFFFFFF));
    WriteFileBytes(Datei("alt.swt"), AltNotizen("SWZB-V1.50", 2));
    ScriptedDialogs dialoge;
    Oeffnen(Datei());
    EXPECT_EQ(dialoge.texts(), QStringList{TxtDateiBeschaedigt});
    // The header announces over two thousand million items; the reading must stop after the two
    // that are there and keep them.
    EXPECT_EQ(z.Artikelanzahl, 2);
    ASSERT_NE(z.Artikelliste, nullptr);
    ASSERT_NE(z.Artikelliste->Notiz(), nullptr);
    EXPECT_EQ(z.Artikelliste->Notiz()->Text, AnsiString("Notiz 1\r\nmehr"));
}

// Data and notes files larger than the reader's buffer read the same from
// disk, streamed, as from memory; a cut past the first buffer is damage
// there too.
TEST_F(Legacy, LargeFilesStreamFromDiskAsFromMemory)
{
    constexpr int anzahl = 4000;
    Bytes b;
    b.raw("SWZB-V1.50").u8(2).raw("DMx").i32(anzahl);
    for (int i = 0; i < anzahl; ++i)
        AltArtikel(b, 150, 1 + i % 10, "", 36000.0 + i);
    Bytes n;
    n.raw("SWZB-V1.50").i32(anzahl);
    // Every 500th note from number 7 on has 70000 letters, eight in all. The number at the end
    // shows whether bytes were lost or doubled inside such a long text.
    for (int i = 0; i < anzahl; ++i)
        n.s(i % 500 == 7 ? std::string(70000, 'x') + std::to_string(i) : "Notiz " + std::to_string(i));
    // Guards the test itself: if the buffer grew or the files shrank, the data would fit into it
    // and streaming would no longer be tested.
    ASSERT_GT(std::size_t(b.b.size()), 2 * BinReader::StandardPuffer);
    ASSERT_GT(std::size_t(n.b.size()), 2 * BinReader::StandardPuffer);
    WriteFileBytes(Datei(), b.b);
    WriteFileBytes(Datei("alt.swt"), n.b);
    {
        ScriptedDialogs dialoge;
        dialoge.answer(mrNo);
        Oeffnen(Datei());
        EXPECT_EQ(dialoge.texts(), QStringList{TxtAlteVersionFrage});
    }
    ASSERT_EQ(z.Artikelanzahl, anzahl);
    // Copies are needed because the second reading uses the same document, and its items are freed
    // before that.
    std::vector<std::unique_ptr<TDaten>> vonDisk;
    for (const TDaten* a : ArtikelDesDokuments(z)) {
        vonDisk.push_back(std::make_unique<TDaten>());
        // The note is made before the assignment, and the comparison below reads its text through
        // the pointer.
        vonDisk.back()->NotizAnlegen();
        vonDisk.back()->Zuweisen(*a);
    }

    // the same categories (the template's), no items
    auto ohneArtikel = [&] {
        z.ArtikelFreigebenAlle();
        AnsichtZuruecksetzen(z);
    };
    ohneArtikel();
    Leseumgebung u;
    EXPECT_FALSE(AltdateiEinlesenDaten(z, Datei(), b.b, u).Beschaedigt);
    // Data first, then notes with the same Leseumgebung: the notes are handed to items that must
    // already be in the document.
    EXPECT_EQ(AltTextdateiEinlesenDaten(z, n.b, u).Ausgang, Altnotizausgang::Gelesen);
    const auto artikel = ArtikelDesDokuments(z);
    ASSERT_EQ(artikel.size(), vonDisk.size());
    for (std::size_t i = 0; i < artikel.size(); ++i) {
        SCOPED_TRACE(i);
        ErwarteGleicheFelder(*vonDisk[i], *artikel[i]);
        ASSERT_TRUE(artikel[i]->Notiz());
        EXPECT_EQ(vonDisk[i]->Notiz()->Text, artikel[i]->Notiz()->Text);
        // Ends after the first differing item, as one shift in the reading would make thousands of
        // others differ too.
        if (HasFailure())
            break;
    }

    // Three bytes past the first buffer, so the end of the file is met after a refill and not
    // within the first one.
    const qsizetype schnitt = qsizetype(BinReader::StandardPuffer) + 3;
    WriteFileBytes(Datei(), b.b.left(schnitt));
    DokumentZuruecksetzen(z);
    ScriptedDialogs beschaedigt;
    Oeffnen(Datei());
    EXPECT_EQ(beschaedigt.texts(), QStringList{TxtDateiBeschaedigt});
    const std::int32_t gelesenVonDisk = z.Artikelanzahl;
    ohneArtikel();
    EXPECT_TRUE(AltdateiEinlesenDaten(z, Datei(), b.b.left(schnitt), u).Beschaedigt);
    // Where the cut falls in a record must not depend on the buffer: disk and memory have to stop
    // at the same item.
    EXPECT_EQ(z.Artikelanzahl, gelesenVonDisk);
    EXPECT_GT(gelesenVonDisk, 0);
}

// A disk failing in the middle of a legacy file is the device's failure,
// never taken for damage; the items read so far stay.
TEST_F(Legacy, AFailingDiskIsNotTakenForDamage)
{
    Bytes b;
    b.raw("SWZB-V1.50").u8(2).raw("DMx").i32(300);
    for (int i = 0; i < 300; ++i)
        AltArtikel(b, 150, 1, "", 36000.0 + i);
    Stueckgeraet g(b.b, b.b.size(), b.b.size() / 2);
    // The small buffer keeps the reader close behind the device. With one larger than the file the
    // failure would come in the first fill, before any item was read.
    BinReader r(g, 64);
    Leseumgebung u;
    EXPECT_THROW(AltdateiLesen(z, Datei(), r, u), EStreamDeviceError);
    // The 300 records are of equal length and the device fails half way, so about 150 items are
    // expected; the bounds leave room for the header and the buffer.
    EXPECT_GT(z.Artikelanzahl, 100);
    EXPECT_LT(z.Artikelanzahl, 200);
}

TEST_F(Legacy, ACutDataFileKeepsTheNotesOfTheItemsRead)
{
    // three items announced, the file cut inside the third; the notes file
    // holds the three notes, as the old program wrote it
    Bytes b;
    b.raw("SW98-V1.21").u8(2).raw("DMx").i32(3);
    AltArtikel(b, 121, 8, "12/24/1999", 0);
    AltArtikel(b, 121, 3, "12/25/1999", 0);
    const qsizetype zwei = b.b.size();
    AltArtikel(b, 121, 4, "12/26/1999", 0);
    // Twenty bytes of the third record: 4 for the category, 2 for "Mk", 8 for "4711", 1 more, 4
    // for the next length and then the "E" of "E 94". The item begun still counts and gets its
    // note.
    WriteFileBytes(Datei(), b.b.left(zwei + 20));
    Bytes n;
    n.raw("SW98-V1.21").i32(3).s("Erste").s("Zweite").s("Dritte");
    struct Fall {
        const char* name;
        QByteArray notizen;
        QStringList erwartet;  // notes of the items, empty entry: none
    };
    Bytes vier;
    // Four notes match neither the three items announced nor those read, so none is handed out, as
    // they might go to the wrong items.
    vier.raw("SW98-V1.21").i32(4).s("a").s("b").s("c").s("d");
    const Fall faelle[] = {
        {"announced count", n.b, {"Erste", "Zweite", "Dritte"}},
        // a record cut short keeps what was read of it
        {"cut notes file", n.b.left(n.b.size() - 3), {"Erste", "Zweite", "Dri"}},
        {"count of neither", vier.b, {"", "", ""}},
        {"no notes file", QByteArray(), {"", "", ""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DokumentZuruecksetzen(z);
        // The file of the case before would otherwise still be there, and the last case needs a
        // folder without one.
        QFile::remove(Datei("alt.swt"));
        if (!f.notizen.isEmpty())
            WriteFileBytes(Datei("alt.swt"), f.notizen);
        ScriptedDialogs dialoge;
        Oeffnen(Datei());
        // The same single message in all four cases. A missing or unfitting notes file throws for
        // a whole data file, but here the damage already found is what gets reported.
        EXPECT_EQ(dialoge.texts(), QStringList{TxtDateiBeschaedigt});
        EXPECT_TRUE(z.AktuelleDatei.isEmpty());
        QStringList notizen;
        // A missing note and an empty one both become an empty entry, so the expected lists do not
        // tell them apart.
        for (const TDaten* a : ArtikelDesDokuments(z))
            notizen << (a->Notiz() ? a->Notiz()->Text.toQString() : QString());
        EXPECT_EQ(notizen, f.erwartet);
    }
}

}  // namespace
