// The data file: byte-exact fixtures, round trips, passwords, damage, safe save.

#include "storagetest.h"

#include "mainwindow/dateimeldungen.h"
#include "model/texte.h"
#include "platform/binstream.h"
#include "platform/paths.h"
#include "storage/datei.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// ---- the fixture document, and its bytes written out by hand ---------------

void KategorieA(TKategorie& k)
{
    // The column list is emptied, so this category is stored with no columns of its own. Its
    // switches are set by hand, while KategorieB relies on what a new category starts with, so the
    // two cover both sources of switch values.
    k.Spalten.clear();
    k.Nummer = 1;
    k.Name = "Loks";
    k.Kurzname = "L";
    k.Symboldatei = "";
    k.Buttonerz = 1;
    k.Menueaufnahme = 0;
    k.Kategorieart = KatArtLok;
    k.Feldschalter.fill(0);
    // Six single switches are turned on against a cleared array. In format 250 they end up in
    // several different 16-bit words of the stored category, so a word written in the wrong place
    // or a shifted bit changes the expected bytes in KategorieABytes.
    k.Feldschalter[fsFirma] = 1;
    k.Feldschalter[fsNummer] = 1;
    k.Feldschalter[fsKatalogwert] = 1;
    k.Feldschalter[fsReedkontakt] = 1;
    k.Feldschalter[fsAchsfolgeTender] = 1;
    k.Feldschalter[fsVorsignalbegriffe] = 1;
    k.Reserve1 = 0;
    k.Reserve2 = 1;
    k.Zusatznamen[0] = "Extra";
}

// The switches are left untouched here, so the nearly full words in KategorieBBytes pin down the
// values a fresh TKategorie brings along. Changing those defaults changes the fixture bytes.
void KategorieB(TKategorie& k)  // constructor switches
{
    k.Spalten = {{1, 80, 0}};
    k.Nummer = 2;
    k.Name = "Wagen";
    k.Kurzname = "W";
    k.Symboldatei = "w.bmp";
    k.Buttonerz = 0;
    k.Menueaufnahme = 1;
    k.Kategorieart = KatArtPersonenwagen;
}

// Builds the document that ErwarteteDatei describes byte for byte; a value changed here must be
// changed there too. The unfilled form has one category and no items, the filled form two
// categories and two items. It appends to the document, so callers reset the document first when
// it may already hold something.
void Fixturdokument(Dokument& z, bool gefuellt)
{
    z.Dateiwaehrung = "EUR";
    z.Spurweitenname = "H0";
    z.Mittelleiterunterstuetzung = 1;
    z.Sammlerkatalogunterstuetzung = 0;
    z.Spaltenliste = {{3, 120, 0}, {80, 60, 1}};
    KategorieA(KategorieAnhaengen(z));
    z.AktuelleKategorie = 1;
    z.LayoutsGleich = 1;
    if (!gefuellt)
        return;
    KategorieB(KategorieAnhaengen(z));
    z.AktuelleKategorie = 2;
    // One real sort field followed by two unused slots. 0xFFFF marks a slot as unused in memory
    // and in format 250, while format 170 stores the same slot as 0xFFFE.
    z.Sortierfelder = {3, 0xFFFF, 0xFFFF};
    z.HoechsteArtikelnummer = 7;
    TDaten& x = *ArtikelAnhaengen(z);
    x.Kategorienummer = 2;
    x.Firma = "Mk";
    x.Nummer = "4711";
    x.Stueck = 2;
    // The text ends in a single byte above 0x7F, so a conversion to UTF-8 on the way to the file
    // would change both the length field and the bytes.
    x.Kurztext = "Lok \xE4";
    x.Katalogwert = 12.5;
    x.Kaufpreis = 10.0;
    x.Kaufdatum = 36526.0;
    // A missing date is a value of its own, stored as -999999999.0 and distinct from the 0.0 that
    // the second item uses.
    x.Wartung = FehlendesDatum;
    x.Laenge = 185.0;
    x.Modellzustand = 8;
    x.Schaetzwert = 20.0;
    x.Inventarnummer = "7";
    x.Anlagedatum = 40000.5;
    x.Aenderungsdatum = 40001.25;
    x.AnzahlHaftreifen = 2;
    x.Zusatz3 = "z3";
    x.NotizAnlegen()->Text = "Hallo";
    // The second item stays close to a new item's values, which ArtikelYBytes then shows as
    // category 1 and a quantity of 1. It gets no notes object, and SaveLeavesTheItemsAsTheyWere
    // depends on that.
    TDaten& y = *ArtikelAnhaengen(z);
    // The four dates are set explicitly so that the expected bytes hold plain zeros and do not
    // depend on the dates a new item starts with.
    y.Kaufdatum = y.Wartung = y.Anlagedatum = y.Aenderungsdatum = 0.0;
    y.Inventarnummer = "3";
}

// A stored column takes 12 bytes: code, width and alignment as 32-bit values.
// HostileCountsFailCleanly uses this size to find the category's column count behind two columns.
Bytes& Spalte(Bytes& b, std::int32_t code, std::int32_t breite, std::int32_t ausr)
{
    return b.i32(code).i32(breite).i32(ausr);
}

void KategorieABytes(Bytes& b, int format)
{
    // A column count is stored as the index of the last column. No columns give -1, the one column
    // of category B gives 0, and the two columns of the document give 1.
    b.i32(-1).i32(1).s("Loks").s("L").s("").u8(1).u8(0).i32(1);
    // The switches are packed as bits into 16-bit words, seven of them in format 250 and six in
    // format 170. The older format therefore cannot carry the full set, which is why the reading
    // test compares Feldschalter for 250 alone.
    b.i16(0x0005).i16(0x0001).i16(0).i16(0).i16(0);
    if (format == 250)
        b.i16(0x010C).i16(0x0004);
    else
        b.i16(0x0004);
    // The extra names form a group of eleven strings: here one filled and ten empty, in category B
    // eleven empty ones.
    b.s("Extra").leer(10);
}

void KategorieBBytes(Bytes& b, int format)
{
    b.i32(0);
    // Format 170 stores this column code one lower, so code 1 becomes 0. Width and alignment are
    // the same in both formats.
    Spalte(b, format == 250 ? 1 : 0, 80, 0);
    b.i32(2).s("Wagen").s("W").s("w.bmp").u8(0).u8(1).i32(4);
    b.i16(0xBFFF).i16(0xFEFF).i16(0xFFFF).i16(0xFFFF).i16(0x007F);
    if (format == 250)
        b.i16(0xFFFC).i16(0x0007);
    else
        b.i16(0x0004);
    b.leer(11);
}

// The expected record of the first item. Runs of unset fields are written as empty strings or
// zeros, so the position of each filled value proves the field order. The note is not part of the
// record; ErwarteteDatei puts the notes behind the last item.
void ArtikelXBytes(Bytes& b, int format)
{
    b.i32(2).s("Mk").s("").s("4711").s("").s("").i32(2);
    b.leer(4).s("Lok \xE4").leer(4);
    b.f64(12.5).f64(10.0).f64(36526.0).f64(-999999999.0);
    b.leer(3).f64(185.0).f64(0.0).leer(8);
    b.i16(0x0101).leer(1).i32(8).f64(20.0).leer(28);
    // This block exists in format 250 alone. It holds the creation and change dates, the inventory
    // number and the number of traction tyres, so a document saved as 170 loses them and the
    // reader has to number the items afresh.
    if (format == 250) {
        b.leer(1).i32(0).f64(0).f64(0).f64(40000.5).f64(40001.25);
        b.leer(2).s("7").leer(4).i32(2).leer(3);
    }
    b.leer(2).s("z3").leer(8);
}

void ArtikelYBytes(Bytes& b, int format)
{
    b.i32(1).leer(5).i32(1).leer(9);
    b.f64(0).f64(0).f64(0).f64(0);
    b.leer(3).f64(0).f64(0).leer(8);
    b.i16(0x0101).leer(1).i32(0).f64(0).leer(28);
    if (format == 250) {
        b.leer(1).i32(0).f64(0).f64(0).f64(0).f64(0);
        b.leer(2).s("3").leer(4).i32(0).leer(3);
    }
    b.leer(11);
}

// Assembles the whole expected file: signature, password mode, header, categories, view settings,
// items, then notes. The first category follows the header directly; each further record is
// announced by a 16-bit 0, and -1 ends the list. Items use the same markers, but the first item
// has one as well, so an empty item list is just -1.
QByteArray ErwarteteDatei(int format, bool gefuellt)
{
    Bytes b;
    // Both signatures are 12 bytes long and alone tell the formats apart. The 16-bit 0 behind them
    // says that no password block follows, so the header starts at offset 14.
    b.raw(format == 250 ? "QX-Razu__300" : "QXRazu98D170").i16(0);
    // A string is a 32-bit length and its bytes, so "EUR" takes 7 bytes and "H0" takes 6. The
    // offsets that later tests patch are sums of these sizes. The two values after them are the
    // switches and the item count.
    b.s("EUR").s("H0").i32(1).i32(gefuellt ? 2 : 0);
    if (format == 250)
        b.i32(gefuellt ? 7 : 0);
    b.i32(1);
    Spalte(b, format == 250 ? 3 : 2, 120, 0);
    // Column code 80 has no counterpart in format 170 and is stored as 0. Since 170 codes are one
    // lower than those in memory, it comes back as 1, and the reading test expects just that.
    Spalte(b, format == 250 ? 80 : 0, 60, 1);
    KategorieABytes(b, format);
    if (gefuellt) {
        b.i16(0);
        KategorieBBytes(b, format);
    }
    b.i16(-1);
    b.i32(gefuellt ? 2 : 1).u8(1);
    // Sort fields follow the same shift by one: 3 becomes 2 and the unused marker 0xFFFF becomes
    // 0xFFFE in format 170.
    const std::int64_t std = format == 250 ? 0xFFFF : 0xFFFE;
    b.i32(gefuellt ? (format == 250 ? 3 : 2) : std).i32(std).i32(std);
    if (!gefuellt)
        return b.i16(-1).b;
    b.i16(0);
    ArtikelXBytes(b, format);
    b.i16(0);
    ArtikelYBytes(b, format);
    b.i16(-1);
    // One note per item, in item order. The second item has no notes object and still gets an
    // empty string, otherwise the notes of later items would be assigned to the wrong ones.
    b.s("Hallo").s("");
    return b.b;
}

// Shared base of the file tests: a temporary directory removed with the fixture, and helpers that
// save the document z under a name and read it back into an emptied one. The services in d record
// the calls made and supply the scripted password.
class DataFile : public DokumentTest {
protected:
    QTemporaryDir dir;
    QString Datei(const QString& name = QStringLiteral("Sammlung.swd")) const { return dir.filePath(name); }

    // Writes the document to the file; 0 on success.
    int Speichern(const QString& name)
    {
        SetzeDateiname(z, d, name);
        return DateiSchreiben(z, d);
    }
    // Empties the document and reads the file into a fresh state.
    void NeuLesen(const QString& name)
    {
        DokumentZuruecksetzen(z);
        SetzeDateiname(z, d, name);
        // The document counts as named before the read, so the tests that expect DateiBenannt to
        // be 0 after a failed read or a template prove that the reader took it back.
        z.DateiBenannt = 1;
        DateiLesen(z, d, name);
    }
};

TEST_F(DataFile, ByteExactFixtures)
{
    // Each format is checked with and without content, and in both directions against the
    // hand-written bytes. Comparing with fixed bytes catches an error that writer and reader
    // share, which a round trip alone would let pass.
    for (int format : {250, 170}) {
        for (bool gefuellt : {false, true}) {
            SCOPED_TRACE(testing::Message() << format << (gefuellt ? " filled" : " empty"));
            DokumentZuruecksetzen(z);
            Fixturdokument(z, gefuellt);
            z.Dateiversion = std::uint16_t(format);
            ScriptedDialogs dialoge;
            if (format == 170)
                dialoge.answer(mrNo);  // keep the old format
            ASSERT_EQ(Speichern(Datei()), 0);
            EXPECT_EQ(ReadFileBytes(Datei()), ErwarteteDatei(format, gefuellt));
            if (format == 170)
                EXPECT_EQ(dialoge.texts(), QStringList{TxtAltesFormatFrage});
            else
                EXPECT_TRUE(dialoge.texts().isEmpty());

            // and the hand-made bytes read back into the same document
            WriteFileBytes(Datei(), ErwarteteDatei(format, gefuellt));
            // The answer is needed for format 170 alone. For 250 the check further down verifies
            // that the old-version question was not asked.
            ScriptedDialogs lesen;
            lesen.answer(mrNo);
            NeuLesen(Datei());
            EXPECT_EQ(z.Dateiversion, format);
            EXPECT_EQ(z.Dateiwaehrung, "EUR");
            EXPECT_EQ(z.Spurweitenindex, 3);
            EXPECT_EQ(z.Mittelleiterunterstuetzung, 1);
            EXPECT_EQ(z.Sammlerkatalogunterstuetzung, 0);
            // Code 80 survives in format 250; through 170 it goes 80, 0, 1.
            EXPECT_EQ(z.Spaltenliste, (TZellen{{3, 120, 0}, {format == 250 ? 80 : 1, 60, 1}}));
            ASSERT_EQ(z.Kategorien.size(), gefuellt ? 2u : 1u);
            TKategorie a;
            KategorieA(a);
            EXPECT_EQ(z.Kategorien[0]->Name, a.Name);
            EXPECT_EQ(z.Kategorien[0]->Zusatznamen[0], AnsiString("Extra"));
            if (format == 250) {
                EXPECT_EQ(z.Kategorien[0]->Feldschalter, a.Feldschalter);
                EXPECT_EQ(z.Kategorien[0]->Reserve1, 0);
            }
            EXPECT_EQ(z.AktuelleKategorie, gefuellt ? 2 : 1);
            EXPECT_EQ(z.LayoutsGleich, 1);
            EXPECT_EQ(z.Sortierfelder[0], gefuellt ? 3 : 0xFFFF);
            EXPECT_EQ(z.Sortierfelder[2], 0xFFFF);
            // With no sort field stored, the reader falls back to the standard sort order; one
            // field in the first slot turns that off.
            EXPECT_EQ(z.StandardsortierungAktiv, !gefuellt);
            EXPECT_EQ(z.AktuelleDatei, Datei());
            EXPECT_EQ(z.Artikelanzahl, gefuellt ? 2 : 0);
            if (gefuellt) {
                const auto artikel = ArtikelDesDokuments(z);
                ASSERT_EQ(artikel.size(), 2u);
                EXPECT_EQ(artikel[0]->Kurztext, AnsiString("Lok \xE4"));
                EXPECT_EQ(artikel[0]->Notiz()->Text, AnsiString("Hallo"));
                EXPECT_EQ(artikel[1]->Notiz()->Text, AnsiString());
                EXPECT_EQ(artikel[0]->Wartung, FehlendesDatum);
                // 170 numbers the items from 1, 250 keeps them
                EXPECT_EQ(artikel[0]->Inventarnummer, AnsiString(format == 250 ? "7" : "1"));
                EXPECT_EQ(artikel[1]->Inventarnummer, AnsiString(format == 250 ? "3" : "2"));
                // In format 170 the highest number results from the renumbering, so two items give
                // 2. Format 250 restores the stored 7.
                EXPECT_EQ(z.HoechsteArtikelnummer, format == 250 ? 7 : 2);
                EXPECT_EQ(z.Anzeigeliste, z.Artikelliste);
                EXPECT_TRUE(d.aufrufe.contains("ZeigeKategorie 2"));
            } else {
                // no items: the stored category is not shown
                EXPECT_FALSE(d.aufrufe.contains("ZeigeKategorie 1"));
            }
            EXPECT_EQ(lesen.texts().contains(QString::fromLatin1(TxtAlteVersionFrage)), format == 170);
        }
    }
}

// Saving writes the document and changes nothing in it: an item without a
// notes object keeps having none, and its empty notes are written all the same.
TEST_F(DataFile, SaveLeavesTheItemsAsTheyWere)
{
    for (int format : {250, 170}) {
        SCOPED_TRACE(format);
        DokumentZuruecksetzen(z);
        Fixturdokument(z, true);
        z.Dateiversion = std::uint16_t(format);
        std::vector<const TText*> notizen;
        for (const TDaten* a : ArtikelDesDokuments(z))
            notizen.push_back(a->Notiz());
        ASSERT_EQ(notizen.size(), 2u);
        // A precondition of the test: without an item lacking a notes object, a save that creates
        // one would go unnoticed.
        ASSERT_EQ(notizen[1], nullptr);
        ScriptedDialogs dialoge;
        // The second save would show anything the first one had changed in the document, such as a
        // format raised in spite of the answer No.
        for (int mal = 0; mal < 2; ++mal) {
            if (format == 170)
                dialoge.answer(mrNo);  // keep the old format
            ASSERT_EQ(Speichern(Datei()), 0);
            EXPECT_EQ(ReadFileBytes(Datei()), ErwarteteDatei(format, true));
            std::vector<const TText*> nachher;
            for (const TDaten* a : ArtikelDesDokuments(z))
                nachher.push_back(a->Notiz());
            // The pointers themselves are compared, so replacing a notes object by an equal one
            // counts as a change too.
            EXPECT_EQ(nachher, notizen);
        }
    }
}

TEST_F(DataFile, OldFormatQuestionYesRaisesTheFormat)
{
    Fixturdokument(z, true);
    // Any version below the current one brings up the question. Yes raises the document itself to
    // 250, and the bytes written are those of a document that had been 250 from the start.
    z.Dateiversion = 150;
    ScriptedDialogs dialoge;
    dialoge.answer(mrYes);
    ASSERT_EQ(Speichern(Datei()), 0);
    EXPECT_EQ(z.Dateiversion, 250);
    EXPECT_EQ(ReadFileBytes(Datei()), ErwarteteDatei(250, true));

    // a 170 file read: Yes runs the standardisation
    z.Dateiversion = 170;
    dialoge.answer(mrNo);
    ASSERT_EQ(Speichern(Datei()), 0);
    dialoge.answer(mrYes);
    NeuLesen(Datei());
    EXPECT_TRUE(d.aufrufe.contains("DatenstrukturAngleichen"));
}

TEST_F(DataFile, RoundTripEveryMemberWithAndWithoutPassword)
{
    // No password, one with a space and a byte above 0x7F, and a single control character. The
    // last two would not survive trimming or a text conversion.
    for (const char* passwort : {"", "Geheim \xE4!", "\x01"}) {
        SCOPED_TRACE(passwort);
        DokumentZuruecksetzen(z);
        Fixturdokument(z, true);
        std::vector<std::unique_ptr<TDaten>> vorher;
        // The fixture's own items are dropped so that the list holds just the five filled ones and
        // matches the reference list index by index.
        z.ArtikelFreigebenAlle();
        for (int i = 0; i < 5; ++i) {
            ArtikelFuellen(*ArtikelAnhaengen(z), i);
            vorher.push_back(std::make_unique<TDaten>());
            // The reference items are filled separately, because NeuLesen empties the document and
            // with it the items that were saved.
            ArtikelFuellen(*vorher.back(), i);
        }
        SetzePasswort(z, d, passwort);
        ScriptedDialogs dialoge;
        ASSERT_EQ(Speichern(Datei()), 0);
        EXPECT_FALSE(z.Geaendert);
        d.passwort = {mrOk, passwort};
        NeuLesen(Datei());
        EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join("|").toStdString();
        EXPECT_EQ(d.passwortAbfragen, passwort[0] ? 1 : 0);
        // A protected document has mode -1 in memory, whatever kind of block the file held;
        // OlderPasswordModes expects the same for the older ones. An unprotected document has 0.
        EXPECT_EQ(z.Passwortmodus, passwort[0] ? -1 : 0);
        EXPECT_EQ(z.Dateipasswort, AnsiString(passwort));
        const auto artikel = ArtikelDesDokuments(z);
        ASSERT_EQ(artikel.size(), vorher.size());
        for (std::size_t i = 0; i < artikel.size(); ++i)
            ErwarteGleicheArtikel(*vorher[i], *artikel[i], 250);
        EXPECT_EQ(z.Kategorien[1]->Symboldatei, AnsiString("w.bmp"));
        EXPECT_EQ(z.Dateiwaehrung, "EUR");
        // The fixture set this to 7 and ArtikelFuellen touches nothing but the item, so 104 can
        // only stem from the inventory numbers of the items.
        EXPECT_EQ(z.HoechsteArtikelnummer, 104);
        d.passwortAbfragen = 0;
    }
}

TEST_F(DataFile, PasswordBlockHoldsSaltedVerifierAndScrambledTexts)
{
    Fixturdokument(z, false);
    SetzePasswort(z, d, "pw");
    ScriptedDialogs dialoge;
    ASSERT_EQ(Speichern(Datei()), 0);
    const QByteArray erste = ReadFileBytes(Datei());
    ASSERT_EQ(Speichern(Datei()), 0);
    const QByteArray zweite = ReadFileBytes(Datei());
    BinReader r(erste);
    // The block behind the signature is a 16-bit mode, 16 bytes of salt, a 32-bit iteration count
    // and a 32-byte verifier. The salt thus starts at offset 14, the iteration count at 30 and the
    // body at 66; other tests patch and cut the file at these offsets.
    r.skip(12);
    EXPECT_EQ(r.u16(), 0x0001);
    const QByteArray salz(r.bytes(16).data(), 16);
    EXPECT_EQ(r.i32(), 100000);
    const QByteArray pruefwert(r.bytes(32).data(), 32);
    EXPECT_EQ(pruefwert, Pruefwert("pw", salz, 100000));
    EXPECT_NE(erste.mid(14, 16), zweite.mid(14, 16)) << "a fresh salt for every save";
    // the currency is scrambled with the key of "pw"
    EXPECT_EQ(r.i32(), 3);
    // The length in front of the text is stored as it is, so 3 can be read directly; just the
    // characters are scrambled. The key is formed from the password without the salt.
    EXPECT_EQ(AnsiString(r.bytes(3)), Verschieben("EUR", SchluesselBilden("pw"), true));
    EXPECT_FALSE(erste.contains("pw"));
}

TEST(Pbkdf2, PublishedVectors)
{
    EXPECT_EQ(Pruefwert("password", "salt", 1).toHex(),
              QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    EXPECT_EQ(Pruefwert("password", "salt", 2).toHex(),
              QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"));
    EXPECT_TRUE(GleichInKonstanterZeit("abc", "abc"));
    EXPECT_FALSE(GleichInKonstanterZeit("abc", "abd"));
    // The comparison must also reject a shorter text that agrees in each byte it has.
    EXPECT_FALSE(GleichInKonstanterZeit("abc", "ab"));
}

TEST_F(DataFile, WrongPassword)
{
    struct Fall {
        int ergebnis;
        const char* text;
    };
    // Near misses of "Geheim": different case, a trailing blank and an empty text. The last case
    // types the right password but cancels, so the result of the prompt counts before its text.
    const Fall faelle[] = {{mrOk, "geheim"}, {mrOk, "Geheim "}, {mrOk, ""}, {mrCancel, "Geheim"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        DokumentZuruecksetzen(z);
        Fixturdokument(z, true);
        // An old format is used on purpose: a correct read would ask about the old version, so the
        // missing question shows that the reader stopped at the password. The one format question
        // in the list comes from saving.
        z.Dateiversion = 170;
        SetzePasswort(z, d, "Geheim");
        ScriptedDialogs dialoge;
        dialoge.answer(mrNo);
        ASSERT_EQ(Speichern(Datei()), 0);
        d.aufrufe.clear();
        d.passwort = {f.ergebnis, f.text};
        NeuLesen(Datei());
        // the wrong-password message, and no old-format question
        EXPECT_EQ(dialoge.texts(), (QStringList{TxtAltesFormatFrage, TxtFalschesPasswort}));
        EXPECT_TRUE(z.AktuelleDatei.isEmpty());
        EXPECT_EQ(z.DateiBenannt, 0);
        EXPECT_EQ(z.Passwortmodus, 0);
        EXPECT_EQ(z.Schluessel, 0);
        EXPECT_EQ(z.Artikelliste, nullptr);
        EXPECT_TRUE(d.aufrufe.contains("AktionenSperren"));
        EXPECT_TRUE(d.aufrufe.contains("KategorieMenueLeeren"));
        EXPECT_EQ(z.Dateiversion, 170);
    }
}

TEST_F(DataFile, TemplateSignatureLeavesDocumentUntitled)
{
    for (bool richtig : {true, false}) {
        DokumentZuruecksetzen(z);
        Fixturdokument(z, true);
        SetzePasswort(z, d, "x");
        ScriptedDialogs dialoge;
        ASSERT_EQ(Speichern(Datei()), 0);
        QByteArray b = ReadFileBytes(Datei());
        // The replacement has the same 12 bytes as the normal signature, so the password block and
        // the body stay where they are. With the right password the content is loaded, but the
        // document keeps no name and a later save cannot silently go to the template.
        b.replace(0, 12, "QX-Razu_300V");
        WriteFileBytes(Datei(), b);
        d.passwort = {mrOk, richtig ? "x" : "y"};
        NeuLesen(Datei());
        EXPECT_TRUE(z.AktuelleDatei.isEmpty());
        EXPECT_EQ(z.DateiBenannt, 0);
        EXPECT_EQ(z.Artikelanzahl, richtig ? 2 : 0);
        EXPECT_EQ(z.Passwortmodus, richtig ? -1 : 0);
    }
}

TEST_F(DataFile, NotADataFile)
{
    // An empty file, a file one byte shorter than a signature, and one long enough but with
    // unknown text. These count as foreign files, not as damaged ones.
    for (const QByteArray& inhalt :
         {QByteArray(), QByteArray("QX-Razu__30"), QByteArray("Hello, world, this is text")}) {
        WriteFileBytes(Datei(), inhalt);
        ScriptedDialogs dialoge;
        NeuLesen(Datei());
        EXPECT_EQ(dialoge.texts(), QStringList{TxtKeineDatei});
        EXPECT_EQ(dialoge.shown()[0].buttons, mbAbort);
        EXPECT_TRUE(z.AktuelleDatei.isEmpty());
    }
}

TEST_F(DataFile, EveryTruncationIsReportedAsDamaged)
{
    for (const char* passwort : {"", "pw"}) {
        DokumentZuruecksetzen(z);
        Fixturdokument(z, true);
        SetzePasswort(z, d, passwort);
        ScriptedDialogs schreiben;
        ASSERT_EQ(Speichern(Datei()), 0);
        const QByteArray ganz = ReadFileBytes(Datei());
        d.passwort = {mrOk, passwort};
        // with a password every cut past the block costs a PBKDF2 run: sample those
        const qsizetype dicht = passwort[0] ? 12 + 2 + 52 + 40 : ganz.size();
        // Cuts start at 12 because anything shorter has no complete signature and is reported as a
        // foreign file instead. Past the dense part the step is 61.
        for (qsizetype n = 12; n < ganz.size(); n += n < dicht ? 1 : 61) {
            SCOPED_TRACE(n);
            WriteFileBytes(Datei(), ganz.left(n));
            ScriptedDialogs dialoge;
            NeuLesen(Datei());
            ASSERT_EQ(dialoge.texts(), QStringList{TxtDateiBeschaedigt});
            EXPECT_TRUE(z.AktuelleDatei.isEmpty()) << "Save must not overwrite the intact file";
            EXPECT_EQ(z.DateiBenannt, 0);
            // The notes come last in the file, so after a cut the items already read may not have
            // reached theirs. They must have a notes object all the same.
            for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger())
                EXPECT_NE(a->Notiz(), nullptr);
        }
    }
}

// A file several times the reader's buffer, with a note longer than the
// buffer, reads from disk exactly as its bytes do from memory: whole, and
// cut inside the long note or just past a buffer's end.
TEST_F(DataFile, LargeFileStreamsFromDiskAsFromMemory)
{
    for (const char* passwort : {"", "pw"}) {
        SCOPED_TRACE(passwort);
        DokumentZuruecksetzen(z);
        Fixturdokument(z, true);
        TDaten* letzter = nullptr;
        for (int i = 0; i < 3000; ++i) {
            letzter = ArtikelAnhaengen(z);
            // Text lengths run from 0 to 299 and repeat, which puts the ends of the reader's
            // buffer at varying places inside records, length fields and texts.
            letzter->Kurztext = AnsiString(std::string(std::size_t(i % 300), char('a' + i % 26)));
            letzter->Inventarnummer = AnsiString(std::to_string(i));
        }
        letzter->NotizAnlegen()->Text = AnsiString(std::string(700000, 'n'));
        SetzePasswort(z, d, passwort);
        ScriptedDialogs schreiben;
        ASSERT_EQ(Speichern(Datei()), 0);
        const QByteArray ganz = ReadFileBytes(Datei());
        // Guards the test itself: should the standard buffer grow, the file might fit into it and
        // the reloading would no longer be exercised.
        ASSERT_GT(std::size_t(ganz.size()), 4 * BinReader::StandardPuffer);
        // Saving draws a fresh salt, so the one from the file is passed to DateiDaten below.
        // Otherwise two equal documents would give different bytes.
        const QByteArray salz = passwort[0] ? ganz.mid(14, Salzlaenge) : QByteArray();

        d.passwort = {mrOk, passwort};
        ScriptedDialogs dialoge;
        NeuLesen(Datei());
        EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join('\n').toStdString();
        // The 3000 items added here plus the two of the fixture.
        EXPECT_EQ(z.Artikelanzahl, 3002);
        const QByteArray vonDisk = DateiDaten(z, {}, 250, salz);

        Leseumgebung u;
        u.Passwort = [&](std::uint16_t) { return Passworteingabe{mrOk, passwort}; };
        DokumentZuruecksetzen(z);
        // The same bytes are read from memory with the password supplied by a callback. Writing
        // both documents out again with the same salt compares them as a whole.
        EXPECT_EQ(DateiEinlesenDaten(z, Datei(), ganz, u).Ausgang, Leseausgang::Gelesen);
        EXPECT_TRUE(DateiDaten(z, {}, 250, salz) == vonDisk) << "disk and memory read different documents";
        // The long note is the last thing in the file, so cutting 1000 bytes off ends inside it.
        // The other cut leaves three bytes beyond the first buffer, so the reader has to refill
        // before it meets the end.
        for (qsizetype schnitt : {ganz.size() - 1000, qsizetype(BinReader::StandardPuffer) + 3}) {
            SCOPED_TRACE(schnitt);
            WriteFileBytes(Datei(), ganz.left(schnitt));
            ScriptedDialogs beschaedigt;
            NeuLesen(Datei());
            EXPECT_EQ(beschaedigt.texts(), QStringList{TxtDateiBeschaedigt});
            const std::int32_t vonDisk = z.Artikelanzahl;
            DokumentZuruecksetzen(z);
            EXPECT_EQ(DateiEinlesenDaten(z, Datei(), ganz.left(schnitt), u).Ausgang, Leseausgang::Beschaedigt);
            // Both ways of reading must stop at the same place, shown by the number of items taken
            // in before the damage was noticed.
            EXPECT_EQ(z.Artikelanzahl, vonDisk);
        }
    }
}

TEST_F(DataFile, HostileCountsFailCleanly)
{
    Fixturdokument(z, true);
    ScriptedDialogs schreiben;
    ASSERT_EQ(Speichern(Datei()), 0);
    const QByteArray ganz = ReadFileBytes(Datei());
    // Returns a copy of the intact file with four bytes overwritten. The length stays the same, so
    // the fields around the patched one keep their offsets.
    auto mit = [&](qsizetype pos, std::int64_t wert) {
        QByteArray b = ganz;
        b.replace(pos, 4, Bytes().i32(wert).b);
        return b;
    };
    // Offset 41 of the column count: signature, mode, currency, gauge name, switches, item count
    // and highest number. The last of these exists in format 250 alone, so the sum does not fit a
    // 170 file.
    const qsizetype spalten = 12 + 2 + 7 + 6 + 4 + 4 + 4;
    const QByteArray faelle[] = {
        mit(14, 0x7FFFFFF0),       // currency length
        mit(14, -1),               // negative: empty, then the rest misparses
        mit(spalten, 0x7FFFFFFF),  // column count
        mit(spalten, -2),
        mit(spalten + 4 + 24, 0x10000000),  // category column count
    };
    for (const QByteArray& b : faelle) {
        WriteFileBytes(Datei(), b);
        ScriptedDialogs dialoge;
        NeuLesen(Datei());
        EXPECT_EQ(dialoge.texts(), QStringList{TxtDateiBeschaedigt});
    }
    // an iteration count no file of ours holds is refused before PBKDF2 runs
    SetzePasswort(z, d, "pw");
    ASSERT_EQ(Speichern(Datei()), 0);
    for (std::int64_t n : {std::int64_t(0x7FFFFFFF), std::int64_t(0), std::int64_t(-5)}) {
        QByteArray b = ReadFileBytes(Datei());
        // Offset 30 is the iteration count: 12 for the signature, 2 for the mode and 16 for the
        // salt. The right password is supplied, so the refusal is due to the count alone.
        b.replace(30, 4, Bytes().i32(n).b);
        const QString name = Datei(QStringLiteral("iter.swd"));
        WriteFileBytes(name, b);
        d.passwort = {mrOk, "pw"};
        ScriptedDialogs dialoge;
        NeuLesen(name);
        EXPECT_EQ(dialoge.texts(), QStringList{TxtDateiBeschaedigt});
    }
}

TEST_F(DataFile, DamagedPasswordBlockLeavesNoPassword)
{
    // The prompt's text was never checked against the file: a later Save As
    // must not protect the document with it (an empty one could never be
    // typed in again).
    Fixturdokument(z, true);
    SetzePasswort(z, d, "pw");
    ScriptedDialogs schreiben;
    ASSERT_EQ(Speichern(Datei()), 0);
    const QByteArray ganz = ReadFileBytes(Datei());
    QByteArray iterationen = ganz;
    iterationen.replace(30, 4, Bytes().i32(0).b);
    const QByteArray faelle[] = {
        iterationen,
        ganz.left(20),                                                         // salt cut short
        Bytes().raw("QX-Razu__300").i16(0x00FF).i32(1000).i32(7).raw("ab").b,  // L past the end
    };
    for (const QByteArray& b : faelle) {
        // Each damaged block is read with the right password and with a cancelled prompt. Both
        // must report damage and not a wrong password, since nothing could be compared.
        for (const Passworteingabe& eingabe : {Passworteingabe{mrOk, "pw"}, Passworteingabe{mrCancel, {}}}) {
            SCOPED_TRACE(std::string(eingabe.Text.view()));
            const QString name = Datei(QStringLiteral("kaputt.swd"));
            WriteFileBytes(name, b);
            d.passwort = eingabe;
            ScriptedDialogs dialoge;
            NeuLesen(name);
            EXPECT_EQ(dialoge.texts(), QStringList{TxtDateiBeschaedigt});
            EXPECT_EQ(z.Passwortmodus, 0);
            EXPECT_TRUE(z.Dateipasswort.empty());
            // The key has to go together with the password and the mode; a key left behind would
            // belong to a document that counts as unprotected.
            EXPECT_EQ(z.Schluessel, 0);
        }
    }
}

TEST_F(DataFile, CategoryNumbersOutsideTheCategoriesAreMapped)
{
    // Each row gives the shown category and the category of the first item as saved, then what
    // both must be after reading.
    struct Fall {
        std::int32_t gezeigt;
        std::int32_t artikelKat;
        std::int32_t erwartetGezeigt;
        std::int32_t erwartetKat;
    };
    // The fixture has categories 1 and 2. An item outside that range, such as 0, 3 or 99, goes to
    // category 1. A shown category such as 99 or -5 falls back to KategorieAlle, while 0 is
    // accepted as it is.
    const Fall faelle[] = {
        {99, 99, KategorieAlle, 1},
        {-5, -1, KategorieAlle, 1},
        {0, 2, 0, 2},
        {KategorieAlle, 0, KategorieAlle, 1},
        {2, 3, 2, 1},
    };
    for (const Fall& f : faelle) {
        DokumentZuruecksetzen(z);
        Fixturdokument(z, true);
        z.AktuelleKategorie = f.gezeigt;
        z.Artikelliste->Kategorienummer = f.artikelKat;
        ScriptedDialogs dialoge;
        ASSERT_EQ(Speichern(Datei()), 0);
        NeuLesen(Datei());
        EXPECT_TRUE(dialoge.texts().isEmpty());
        EXPECT_EQ(z.AktuelleKategorie, f.erwartetGezeigt);
        EXPECT_EQ(z.Artikelliste->Kategorienummer, f.erwartetKat);
    }
}

// The older password blocks are read only: spliced in front of a body
// scrambled with the password's key.
QByteArray AlterPasswortblock(Dokument& z, FakeDienste& d, std::uint16_t modus, const char* passwort)
{
    // The password is set first so that DateiDaten scrambles the body with its key.
    SetzePasswort(z, d, passwort);
    const QByteArray neu = DateiDaten(z, nullptr, 250, QByteArray(16, 'S'));
    // Cuts off the new header of 66 bytes and leaves the body. The fixed salt of 16 characters
    // goes with it, so its content does not matter, but its length does.
    const QByteArray koerper = neu.mid(12 + 2 + 16 + 4 + 32);
    const std::int32_t k = SchluesselBilden(passwort);
    const AnsiString verschoben = Verschieben(passwort, k, true);
    Bytes b;
    b.raw("QX-Razu__300").i16(modus);
    // Mode 0x00FF stores the length and the key ahead of the scrambled password. Mode 0xFFFF
    // stores neither, so the reader has to take the length from the text typed in.
    if (modus == 0x00FF)
        b.i32(std::int64_t(verschoben.size())).i32(k);
    b.raw(verschoben.view());
    b.b.append(koerper);
    return b.b;
}

TEST_F(DataFile, OlderPasswordModes)
{
    struct Fall {
        std::uint16_t modus;
        int ergebnis;
        const char* getippt;
        bool richtig;
    };
    const Fall faelle[] = {
        {0xFFFF, mrOk, "abc", true},   {0xFFFF, mrOk, "abd", false},
        {0xFFFF, mrOk, "ABC", false},  {0xFFFF, mrCancel, "abc", false},
        {0xFFFF, mrOk, "", false},                                   // an empty text would "match" zero stored bytes
        {0x00FF, mrOk, "abc", true},   {0x00FF, mrOk, "ab", false},  // must have the stored length
        {0x00FF, mrOk, "abcd", false}, {0x00FF, PasswortSchreibschutz, "abc", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << std::hex << f.modus << " " << f.getippt);
        DokumentZuruecksetzen(z);
        Fixturdokument(z, true);
        WriteFileBytes(Datei(), AlterPasswortblock(z, d, f.modus, "abc"));
        d.passwort = {f.ergebnis, f.getippt};
        ScriptedDialogs dialoge;
        NeuLesen(Datei());
        // The prompt is told the mode found in the file, not a fixed one.
        EXPECT_EQ(d.abgefragterModus, f.modus);
        if (f.richtig) {
            EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join("|").toStdString();
            EXPECT_EQ(z.Artikelanzahl, 2);
            // The readable text shows that the body was unscrambled with the right key, which the
            // item count alone would not prove.
            EXPECT_EQ(z.Artikelliste->Kurztext, AnsiString("Lok \xE4"));
            EXPECT_EQ(z.Passwortmodus, -1);
        } else {
            EXPECT_EQ(dialoge.texts(), QStringList{TxtFalschesPasswort});
            EXPECT_EQ(z.Artikelanzahl, 0);
        }
    }
}

TEST_F(DataFile, EarliestVariantAndHeaderValues)
{
    // "QXRazu98_170": one switch byte, "Häuser" becomes "Gebäude"
    Fixturdokument(z, true);
    z.Kategorien[1]->Name = "H\xE4user";
    z.Dateiversion = 170;
    ScriptedDialogs dialoge;
    dialoge.answer(mrNo);
    ASSERT_EQ(Speichern(Datei()), 0);
    QByteArray b = ReadFileBytes(Datei());
    b.replace(0, 12, "QXRazu98_170");
    const qsizetype schalter = 12 + 2 + 7 + 6;
    // The four bytes of switches at offset 27 shrink to one, which moves the rest of the file
    // forward by three. A reader that still took four bytes would misread the item count and what
    // follows.
    b.replace(schalter, 4, QByteArray(1, '\0'));
    WriteFileBytes(Datei(), b);
    dialoge.answer(mrNo);
    NeuLesen(Datei());
    EXPECT_EQ(z.Artikelanzahl, 2);
    EXPECT_EQ(z.Kategorien[1]->Name, AnsiString("Geb\xE4ude"));
    // The short name is replaced along with the name: the fixture had "W".
    EXPECT_EQ(z.Kategorien[1]->Kurzname, AnsiString("Geb"));
    EXPECT_EQ(z.Mittelleiterunterstuetzung, 0);
    // The single byte of this variant was 0, yet this switch is on afterwards, so it gets a
    // default here and is not simply taken as zero.
    EXPECT_EQ(z.Sammlerkatalogunterstuetzung, 1);

    struct Fall {
        const char* waehrung;
        const char* spur;
        std::int32_t index;
    };
    const Fall faelle[] = {
        {"EURO5", "H0/00", 3}, {"$", "H0", 3}, {"?", "N", 5}, {"DM", "Gartenbahn", 8}, {"", "2m (LGB)", 0}};
    // "?" takes the symbol of the locale the program formats with
    FormatLocale ort = TestLocale();
    ort.waehrungssymbol = QStringLiteral("Fr.SFR");
    ScopedFormatLocale ortsangabe(ort);
    for (const Fall& f : faelle) {
        // The empty document suffices, since just the header strings differ. Currency and gauge
        // name take 13 bytes from offset 14; their replacements may be longer or shorter because
        // strings carry their length.
        QByteArray k = ErwarteteDatei(250, false);
        k.replace(14, 7 + 6, Bytes().s(f.waehrung).s(f.spur).b);
        WriteFileBytes(Datei(), k);
        NeuLesen(Datei());
        // The currency is limited to four characters, whether from the file or from the locale:
        // "EURO5" becomes "EURO" and "Fr.SFR" becomes "Fr.S".
        const AnsiString erwartet = std::string_view(f.waehrung) == "?" ? AnsiString("Fr.S")
                                                                        : AnsiString(f.waehrung).left(4);
        EXPECT_EQ(z.Dateiwaehrung.wert(), erwartet);
        EXPECT_EQ(z.Spurweitenindex, f.index) << f.spur;
    }
}

TEST_F(DataFile, PictureFolderKeepsCase)
{
    Fixturdokument(z, false);
    ScriptedDialogs dialoge;
    const QString name = Datei(QStringLiteral("Meine.Sammlung.swd"));
    ASSERT_EQ(Speichern(name), 0);
    NeuLesen(name);
    // The folder is named after the file without its last extension. The dot inside the name and
    // the capital letters stay, which matters on file systems that tell case apart.
    EXPECT_EQ(z.Bilderverzeichnis, dir.path() + QStringLiteral("/Meine.Sammlung/"));
}

TEST_F(DataFile, ProgressTexts)
{
    Fixturdokument(z, false);
    for (int i = 0; i < 40; ++i)
        ArtikelAnhaengen(z);
    ScriptedDialogs dialoge;
    ASSERT_EQ(Speichern(Datei()), 0);
    ASSERT_FALSE(d.statustexte.isEmpty());
    // 0 is never shown: the first text comes at 5 percent
    EXPECT_EQ(d.statustexte.first(), QStringLiteral("Save data. Done:5%"));
    EXPECT_EQ(d.statustexte.last(), QStringLiteral("Save data. Done:100%"));
    // 81 steps, a new text only every 5 percent
    EXPECT_LE(d.statustexte.size(), 22);
    d.statustexte.clear();
    NeuLesen(Datei());
    ASSERT_FALSE(d.statustexte.isEmpty());
    EXPECT_EQ(d.statustexte.first(), QStringLiteral("Load data. Done:5%"));
    // the reader ends at 82 of 83 steps
    EXPECT_EQ(d.statustexte.last(), QStringLiteral("Load data. Done:98%"));
    EXPECT_EQ(d.aufrufe.last(), QStringLiteral("ZusatzfeldnamenPruefen"));
}

// ---- saving never loses the previous copy ----------------------------------

TEST(Backup, Names)
{
    struct Fall {
        const char* name;
        const char* sicherung;
    };
    // The "~" takes the place of the first letter of the extension, which is also cut to three
    // characters: "html" gives "~tm". A name without an extension gets "~2" appended. A dot in a
    // folder name does not count as an extension, and upper case is kept.
    const Fall faelle[] = {
        {"/a/Sammlung.swd", "/a/Sammlung.~wd"},
        {"/a/Sammlung", "/a/Sammlung~2"},
        {"/a.b/Sammlung", "/a.b/Sammlung~2"},
        {"/a/x.html", "/a/x.~tm"},
        {"/a/x.c", "/a/x.~"},
        {"C:\\Daten\\x.SWD", "C:\\Daten\\x.~WD"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(SicherungsName(QString::fromLatin1(f.name)), QString::fromLatin1(f.sicherung));
}

class SafeSave : public DataFile {
protected:
    void TearDown() override
    {
        // The write function is set for the whole program, not for one document. Resetting it here
        // keeps a test that ends early from passing its failing disk on to the next one.
        SetzeSchreibfunktion({});
        DataFile::TearDown();
    }
    // Hidden files are listed too, so a temporary file left behind cannot escape the comparisons.
    // Folders are not listed.
    QStringList Dateien() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(SafeSave, FirstSaveHasNoBackupSecondKeepsThePrevious)
{
    Fixturdokument(z, false);
    ScriptedDialogs dialoge;
    ASSERT_EQ(Speichern(Datei()), 0);
    EXPECT_EQ(Dateien(), QStringList{"Sammlung.swd"});
    const QByteArray erste = ReadFileBytes(Datei());
    z.Dateiwaehrung = "CHF";
    ASSERT_EQ(Speichern(Datei()), 0);
    EXPECT_EQ(Dateien(), (QStringList{"Sammlung.swd", "Sammlung.~wd"}));
    // The backup is the previous file byte for byte, which the comparison with the bytes taken
    // before the second save shows.
    EXPECT_EQ(ReadFileBytes(Datei("Sammlung.~wd")), erste);
    EXPECT_NE(ReadFileBytes(Datei()), erste);
}

TEST_F(SafeSave, FailingDiskLeavesFileAndBackupAsTheyWere)
{
    Fixturdokument(z, true);
    ScriptedDialogs dialoge;
    ASSERT_EQ(Speichern(Datei()), 0);
    z.Dateiwaehrung = "CHF";
    // Two good saves are needed, so that both the file and its backup exist and each can be
    // checked for changes.
    ASSERT_EQ(Speichern(Datei()), 0);
    const QByteArray datei = ReadFileBytes(Datei());
    const QByteArray sicherung = ReadFileBytes(Datei("Sammlung.~wd"));
    ASSERT_FALSE(sicherung.isEmpty());

    // The limits stop the save at the very first byte, after one byte, in the middle and one byte
    // before the end. "USD" is as long as "CHF", so the new file has the size of the old one and
    // the last limit is really one byte short.
    for (qint64 grenze : {qint64(0), qint64(1), qint64(100), qint64(datei.size() - 1)}) {
        SCOPED_TRACE(grenze);
        // a device that takes `grenze` bytes and then reports itself full
        qint64 geschrieben = 0;
        SetzeSchreibfunktion([&](QFile& f, const char* p, qint64 n) -> qint64 {
            const qint64 platz = grenze - geschrieben;
            if (platz <= 0)
                return -1;
            // A request that does not fit is written in part and answered with the smaller count,
            // as a full device does; the next request then gets -1. The writer has to cope with
            // both.
            const qint64 w = f.write(p, std::min(n, platz));
            geschrieben += w;
            return w;
        });
        // A successful save clears the flag, so it is set first to make sure that the failure
        // leaves it alone and the user is still asked to save.
        SetzeGeaendert(z, d, true);
        z.Dateiwaehrung = "USD";
        ScriptedDialogs fehler;
        EXPECT_EQ(DateiSchreiben(z, d), 1);
        // the injected failure gives no reason, and none is made up
        EXPECT_EQ(fehler.texts(), QStringList{Speicherfehlertext(Datei(), QString())});
        EXPECT_EQ(fehler.shown()[0].buttons, mbAbort);
        EXPECT_TRUE(z.Geaendert);
        EXPECT_EQ(ReadFileBytes(Datei()), datei);
        EXPECT_EQ(ReadFileBytes(Datei("Sammlung.~wd")), sicherung);
        EXPECT_EQ(Dateien(), (QStringList{"Sammlung.swd", "Sammlung.~wd"})) << "no temporary file left";
        // The function refers to the local counter of this pass, so it has to be removed before
        // the counter goes out of scope.
        SetzeSchreibfunktion({});
    }
    // a second failed save does not cost the last good copy either
    SetzeSchreibfunktion([](QFile&, const char*, qint64) -> qint64 { return -1; });
    ScriptedDialogs fehler;
    // Two failures in a row would reveal a save that moves the old file to the backup name before
    // the new one is complete: the second run would then overwrite the last good copy.
    EXPECT_EQ(DateiSchreiben(z, d), 1);
    EXPECT_EQ(DateiSchreiben(z, d), 1);
    EXPECT_EQ(ReadFileBytes(Datei()), datei);
    EXPECT_EQ(ReadFileBytes(Datei("Sammlung.~wd")), sicherung);
}

TEST_F(SafeSave, NameThatIsItsOwnBackupNameKeepsTheNewVersion)
{
    // "x.~wd" and "x.~" map to themselves: a backup there would undo the save
    Fixturdokument(z, false);
    ScriptedDialogs dialoge;
    for (const char* name : {"Sammlung.~wd", "Sammlung.~"}) {
        SCOPED_TRACE(name);
        const QString datei = Datei(QString::fromLatin1(name));
        // The premise of the test; with a different naming rule the two saves would be ordinary
        // ones.
        ASSERT_EQ(SicherungsName(datei), datei);
        z.Dateiwaehrung = "CHF";
        ASSERT_EQ(Speichern(datei), 0);
        z.Dateiwaehrung = "USD";
        ASSERT_EQ(Speichern(datei), 0);
        // The file must hold the second version, with "USD". Without a password no salt is
        // involved, so the bytes can be produced again and compared directly.
        EXPECT_EQ(ReadFileBytes(datei), DateiDaten(z, nullptr, AktuellesFormat, QByteArray()));
        EXPECT_TRUE(dialoge.texts().isEmpty());
    }
    EXPECT_EQ(Dateien(), (QStringList{"Sammlung.~", "Sammlung.~wd"})) << "no stray copies";
}

TEST_F(SafeSave, SavedFileKeepsThePreviousPermissions)
{
    Fixturdokument(z, false);
    ScriptedDialogs dialoge;
    ASSERT_EQ(Speichern(Datei()), 0);
    // Read and write for owner and group plus read for others, which is 0664 in Unix terms. Under
    // the common mask 022 a new file would get 0644, so rights merely taken over from a new file
    // would show.
    const QFileDevice::Permissions rechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::WriteGroup | QFileDevice::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(Datei(), rechte));
    // The rights are read back instead of using the constant, because Qt also reports the flags
    // for the current user and the system may not take over each bit.
    const QFileDevice::Permissions vorher = QFileInfo(Datei()).permissions();
    z.Dateiwaehrung = "CHF";
    ASSERT_EQ(Speichern(Datei()), 0);
    EXPECT_EQ(QFileInfo(Datei()).permissions(), vorher);
}

TEST_F(SafeSave, ANewFileGetsTheUsualPermissions)
{
    Fixturdokument(z, false);
    ScriptedDialogs dialoge;
    // what a new file of this process gets, as a plain create shows
    QFile probe(Datei("probe"));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    probe.close();
    const QFileDevice::Permissions ueblich = QFileInfo(Datei("probe")).permissions();
    ASSERT_TRUE(ueblich & QFileDevice::ReadOwner);
    // The function must agree with a plain create, since the file is saved by way of a temporary
    // one whose rights may be narrower.
    EXPECT_EQ(NewFilePermissions(), ueblich);
    ASSERT_EQ(Speichern(Datei()), 0);
    EXPECT_EQ(QFileInfo(Datei()).permissions(), ueblich);
#ifdef Q_OS_UNIX
    // under another mask too
    const mode_t vorher = ::umask(077);
    // The mask 077 leaves 0600. Qt reports the rights of the current user in addition to those of
    // the owner, so both pairs are expected.
    const QFileDevice::Permissions nurIch = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser;
    EXPECT_EQ(NewFilePermissions(), nurIch);
    ASSERT_EQ(Speichern(Datei("zweite.swd")), 0);
    ::umask(002);
    // The mask 002 takes just the write right from others, which leaves 0664. The result has to
    // follow a mask changed while the program runs and not one remembered from the start.
    EXPECT_EQ(NewFilePermissions(), nurIch | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther);
    ::umask(vorher);
    EXPECT_EQ(QFileInfo(Datei("zweite.swd")).permissions(), nurIch);
#endif
}

TEST_F(SafeSave, ALinkIsSavedThroughToItsTarget)
{
    Fixturdokument(z, false);
    ScriptedDialogs dialoge;
    QDir(dir.path()).mkpath("echt");
    const QString echt = Datei("echt/Sammlung.swd");
    ASSERT_EQ(Speichern(echt), 0);
    const QByteArray erste = ReadFileBytes(echt);
    // a relative link, and a link to that link
    ASSERT_TRUE(QFile::link("echt/Sammlung.swd", Datei("verweis.swd")));
    ASSERT_TRUE(QFile::link(Datei("verweis.swd"), Datei("kette.swd")));
    z.Dateiwaehrung = "CHF";
    ASSERT_EQ(Speichern(Datei("verweis.swd")), 0);
    EXPECT_TRUE(QFileInfo(Datei("verweis.swd")).isSymLink()) << "the link stays a link";
    const QByteArray zweite = ReadFileBytes(echt);
    EXPECT_NE(zweite, erste);
    EXPECT_EQ(ReadFileBytes(Datei("verweis.swd")), zweite);
    EXPECT_EQ(ReadFileBytes(Datei("echt/Sammlung.~wd")), erste) << "the backup beside the target";
    // No backup under the link's name: the backup name is formed from the resolved target.
    EXPECT_FALSE(QFileInfo::exists(Datei("verweis.~wd")));
    z.Dateiwaehrung = "USD";
    ASSERT_EQ(Speichern(Datei("kette.swd")), 0);
    EXPECT_TRUE(QFileInfo(Datei("kette.swd")).isSymLink());
    // After the save through the chain the backup holds the version saved through the single link,
    // so both paths share one history.
    EXPECT_EQ(ReadFileBytes(Datei("echt/Sammlung.~wd")), zweite);
    EXPECT_EQ(ReadFileBytes(Datei("kette.swd")), ReadFileBytes(echt));
    EXPECT_EQ(QDir(Datei("echt")).entryList(QDir::Files | QDir::Hidden), (QStringList{"Sammlung.swd", "Sammlung.~wd"}))
        << "no temporary file left";
    // a loop of links is refused with the message, nothing replaced
    ASSERT_TRUE(QFile::link(Datei("schleife2.swd"), Datei("schleife1.swd")));
    ASSERT_TRUE(QFile::link(Datei("schleife1.swd"), Datei("schleife2.swd")));
    ScriptedDialogs fehler;
    EXPECT_EQ(Speichern(Datei("schleife1.swd")), 1);
    EXPECT_EQ(fehler.texts(),
              QStringList{Speicherfehlertext(Datei("schleife1.swd"), "Too many levels of symbolic links")});
    EXPECT_TRUE(QFileInfo(Datei("schleife1.swd")).isSymLink());
}

// A save that fails for a reason of the file system names that reason, never
// a full disk; the file system is left as it was.
TEST_F(SafeSave, FailuresNameTheSystemsReason)
{
    Fixturdokument(z, false);
    // The target folder has a folder inside it, so it would be noticed if the save moved or
    // emptied it in order to put a file there.
    ASSERT_TRUE(QDir(dir.path()).mkpath("ordner.swd/drin"));
    ASSERT_TRUE(WriteFileBytes(Datei("datei"), "x"));
    struct Fall {
        const char* ziel;
        const char* grund;
    };
    // A missing folder, a target that is itself a folder, and a path that leads through an
    // ordinary file. Each has a different system message, so a common fixed text would fail.
    for (const Fall& f : {Fall{"fehlt/x.swd", "No such file or directory"}, Fall{"ordner.swd", "Is a directory"},
                          Fall{"datei/x.swd", "Not a directory"}}) {
        SCOPED_TRACE(f.ziel);
        ScriptedDialogs dialoge;
        EXPECT_EQ(Speichern(Datei(f.ziel)), 1);
        EXPECT_EQ(dialoge.texts(), QStringList{Speicherfehlertext(Datei(f.ziel), f.grund)});
        EXPECT_FALSE(dialoge.texts().join(' ').contains("full"));
        EXPECT_TRUE(QDir(Datei("ordner.swd/drin")).exists());
        EXPECT_EQ(ReadFileBytes(Datei("datei")), "x");
        // Of the files just "datei" may be there, so neither a temporary file nor a backup was
        // left by the failed saves.
        EXPECT_EQ(Dateien(), (QStringList{"datei"}));
    }
}

}  // namespace
