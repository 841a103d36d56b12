// Record streams and the scrambler.

#include "storagetest.h"

#include "platform/binstream.h"

#include <QBuffer>
#include <memory>
#include <vector>

namespace {

// Builds byte streams in memory and checks them against hand-written bytes or reads them back.
// Schreibe lets a callback fill a BinWriter over a fresh QByteArray; most record tests pass the
// result to a BinReader and compare the objects. The key sits on the writer and the reader as
// Schluessel, not in the record, so both sides must be given the same one. Texts pass through the
// byte shift that the Scrambler tests pin down, while numbers and text lengths stay plain. The
// format number, 170 or 250, selects the layout and must also match on both sides.
QByteArray Schreibe(auto&& f)
{
    QByteArray b;
    BinWriter w(b);
    f(w);
    return b;
}

// The key is a running sum from the last character to the first. Each character adds its code
// minus its 1-based position, and 255 is taken off a sum that passes 255 or added to a negative
// one. For "zz" that is 122 - 2 = 120, then 122 - 1 = 121, giving 241 with no correction.
TEST(Scrambler, KeyDerivation)
{
    struct Fall {
        std::string passwort;
        std::int32_t schluessel;
    };
    const Fall faelle[] = {
        {"", 0},
        {"A", 0x41 - 1},  // one char: its code - 1
        {"ab", 96 + 96},  // the last char first: 'b' - 2, then 'a' - 1
        {"zz", 120 + 121},
        {"\xFF\xFF", 253 + 254 - 255},
        {"\xFF\xFF\xFF", 249},         // 252, 505 - 255, 504 - 255
        {"\x01\x01\x01", 252},         // -2 + 255, -1 -> 252, +0
        {"\x01", StandardSchluessel},  // sums to 0: the default key
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.passwort);
        EXPECT_EQ(SchluesselBilden(f.passwort), f.schluessel);
    }
    // Key 0 leaves a text unshifted, so the fallback for a password whose sum comes to 0 has to be
    // some other number.
    EXPECT_NE(StandardSchluessel, 0);
}

// The direction flips at every byte, starting from the last one, and the flag says which way that
// last byte moves. Passing false with the same key therefore undoes true, apart from the 0x00 and
// 0xFF cases further down.
TEST(Scrambler, Directions)
{
    // two bytes: the last moves up, the first down
    EXPECT_EQ(Verschieben("\x10\x20", 5, true), AnsiString("\x0B\x25"));
    // 0x25 - 5 = 0x20 for the last byte, then 0x0B + 5 = 0x10 for the first.
    EXPECT_EQ(Verschieben("\x0B\x25", 5, false), AnsiString("\x10\x20"));
    EXPECT_EQ(Verschieben("\x10", 7, true), AnsiString("\x17"));
    EXPECT_EQ(Verschieben("\x17", 7, false), AnsiString("\x10"));
    EXPECT_EQ(Verschieben("", 7, true), AnsiString(""));
    // correction by 255: 0xFF moving up comes back as 0x00
    const AnsiString hoch = Verschieben("\xFF", 3, true);
    EXPECT_EQ(hoch, AnsiString("\x03"));
    // 0xFF and 0x00 fall together because the correction is 255, not 256: 255 + 3 - 255 = 3, and 3
    // - 3 = 0 is not negative, so nothing is added back. The explicit length 1 is needed because
    // the literal would otherwise end at its NUL.
    EXPECT_EQ(Verschieben(hoch, 3, false), AnsiString("\x00", 1));
    // key 0 changes nothing; embedded NUL survives
    const AnsiString mitNull("a\0b", 3);
    EXPECT_EQ(Verschieben(mitNull, 0, true), mitNull);
    // under a key a NUL at a downward position comes back as 0xFF (the format's rule)
    EXPECT_EQ(Entschluesseln(Verschluesseln(mitNull, 77), 77),
              AnsiString("a\xFF"
                         "b"));
    // With key 77 the last byte goes 255 + 77 - 255 = 77 and back to 0. The first goes 0 - 77 +
    // 255 = 178 and back to 255, which is not above 255 and so stays. The two values end up
    // exchanged.
    EXPECT_EQ(Entschluesseln(Verschluesseln(AnsiString("\x00\xFF", 2), 77), 77), AnsiString("\xFF\x00", 2));
}

// Every byte under keys old files may hold (any int32), against the byte rule
// written out; the stream reader and writer must agree with it too.
TEST(Scrambler, EveryByteUnderAnyKeyFollowsTheRule)
{
    std::string alle;
    for (int b = 0; b < 256; ++b)
        alle += char(b);
    alle += alle;  // each byte in both directions
    // Reference version of the shift, kept apart from the tested code. The key is taken as 64 bits
    // because v - k with k = INT32_MIN would overflow an int32.
    auto regel = [](const std::string& t, std::int64_t k, bool hoch) {
        std::string e = t;
        for (std::size_t i = e.size(); i-- > 0;) {
            std::int64_t v = static_cast<unsigned char>(e[i]);
            // The correction by 255 is applied once, however large the key is; what remains is cut
            // to its low byte. Byte 10 moving up under key 1000 gives 1010 - 255 = 755, and 755 &
            // 0xFF = 243.
            v = hoch ? (v + k > 255 ? v + k - 255 : v + k) : (v - k < 0 ? v - k + 255 : v - k);
            e[i] = char(std::uint8_t(v & 0xFF));
            hoch = !hoch;
        }
        return e;
    };
    // Besides the ordinary keys 1 to 255 added below, these cover no shift, keys above 255,
    // negative keys and both ends of int32.
    std::vector<std::int32_t> schluessel{0, 256, 1000, -1, -300, INT32_MAX, INT32_MIN};
    for (std::int32_t k = 1; k <= 255; ++k)
        schluessel.push_back(k);
    for (std::int32_t k : schluessel) {
        SCOPED_TRACE(k);
        // Dropping the last byte moves the start of the walk, so the remaining bytes change
        // direction compared with the full text. Lengths 1 to 3 cover the short ends of the loop.
        for (bool hoch : {true, false})
            for (std::size_t laenge : {alle.size(), alle.size() - 1, std::size_t(1), std::size_t(2), std::size_t(3)})
                EXPECT_EQ(Verschieben(AnsiString(alle.substr(0, laenge)), k, hoch).view(),
                          k == 0 ? alle.substr(0, laenge) : regel(alle.substr(0, laenge), k, hoch));
        const QByteArray b = Schreibe([&](BinWriter& w) {
            w.Schluessel = k;
            SchreibeText(w, AnsiString(alle));
        });
        // The first four bytes are the text length, which the key does not touch, so the
        // comparison starts behind them.
        EXPECT_EQ(b.mid(4).toStdString(), regel(alle, k, true));
        BinReader r(b);
        r.Schluessel = k;
        // The expected value is the rule applied forth and back, not the original text, because
        // bytes at the 0x00 and 0xFF edge do not return to what they were.
        EXPECT_EQ(LiesText(r).view(), regel(regel(alle, k, true), k, false));
    }
}

// Format 170 stores a column code less one and adds the one again when reading. The tested codes
// 77, 80 and 100 are stored as 0 and so come back as 1, while 101 keeps its place as 100. Format
// 250 stores the code as it is.
TEST(Records, ColumnCodesBelow250)
{
    struct Fall {
        std::int32_t code;
        std::int32_t gespeichert;
        std::int32_t zurueck;
    };
    const Fall faelle[] = {{1, 0, 1}, {3, 2, 3}, {76, 75, 76}, {77, 0, 1}, {80, 0, 1}, {100, 0, 1}, {101, 100, 101}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        const TZelle z{f.code, 55, 2};
        const QByteArray b = Schreibe([&](BinWriter& w) { Schreiben(z, w, 170); });
        EXPECT_EQ(b, Bytes().i32(f.gespeichert).i32(55).i32(2).b);
        BinReader r(b);
        TZelle g;
        Lesen(g, r, 170);
        // Only the code may change on the way through format 170; the other two numbers of the
        // cell must return exactly.
        EXPECT_EQ(g, (TZelle{f.zurueck, 55, 2}));
        const QByteArray b250 = Schreibe([&](BinWriter& w) { Schreiben(z, w, 250); });
        EXPECT_EQ(b250, Bytes().i32(f.code).i32(55).i32(2).b);
    }
}

// Pins the byte order of a whole category record, then reads it back. The switches are packed as
// bits into 16-bit words, so each switch set here shows up as one bit in the expected words.
TEST(Records, CategoryEmptyLayoutAndSwitchWords)
{
    TKategorie k;
    // The record starts with the column count less one, so a category without columns begins with
    // -1.
    k.Spalten.clear();
    k.Feldschalter.fill(0);
    k.Feldschalter[fsFirma] = 1;
    k.Feldschalter[fsNummer] = 1;
    k.Feldschalter[fsFarbgebung] = 1;
    k.Feldschalter[fsKatalogwert] = 1;
    k.Feldschalter[fsReedkontakt] = 1;
    k.Feldschalter[fsAchsfolgeTender] = 1;
    k.Feldschalter[fsAnzahlHaftreifen] = 1;
    k.Feldschalter[fsVorsignalbegriffe] = 1;
    k.Reserve1 = 0;
    k.Reserve2 = 1;
    k.Nummer = 4;
    k.Name = "Wagen";
    k.Buttonerz = 7;  // any non-zero byte counts as set
    k.Menueaufnahme = 0;
    k.Kategorieart = KatArtGueterwagen;
    // Index 10 is the eleventh name. The ten unset ones before it are still written, which is what
    // leer(10) stands for in the expected bytes.
    k.Zusatznamen[10] = "Elf";

    const QByteArray b = Schreibe([&](BinWriter& w) { Schreiben(k, w, 250); });
    // The seven words hold nine set bits: 3 + 1 + 0 + 0 + 0 + 4 + 1. That is the eight switches
    // set above plus Reserve2, which shares the words with them.
    const Bytes erwartet = Bytes()
                               .i32(-1)
                               .i32(4)
                               .s("Wagen")
                               .s("")
                               .s("")
                               .u8(1)
                               .u8(0)
                               .i32(8)
                               .i16(0x8005)
                               .i16(0x0001)
                               .i16(0)
                               .i16(0)
                               .i16(0)
                               .i16(0x8000 | 0x0100 | 0x0008 | 0x0004)
                               .i16(0x0004)
                               .leer(10)
                               .s("Elf");
    EXPECT_EQ(b, erwartet.b);

    BinReader r(b);
    TKategorie g;
    EXPECT_EQ(Lesen(g, r, 250), 1);
    // Nothing may be left over: a reader that took one word too few would leave the next record
    // starting in the wrong place.
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(g.Spalten.empty());
    EXPECT_EQ(g.Feldschalter, k.Feldschalter);
    EXPECT_EQ(g.Reserve1, 0);
    EXPECT_EQ(g.Reserve2, 1);
    // The 7 was written as 1, so the original number is gone after a round trip and only set or
    // not set survives.
    EXPECT_EQ(g.Buttonerz, 1);
    EXPECT_EQ(g.Zusatznamen[10], AnsiString("Elf"));

    // format 170: W6 keeps only its low three bits, no W7
    const QByteArray b170 = Schreibe([&](BinWriter& w) { Schreiben(k, w, 170); });
    // Six words instead of seven. The sixth was 0x810C in format 250, and 0x810C & 7 leaves
    // 0x0004.
    const Bytes erwartet170 = Bytes()
                                  .i32(-1)
                                  .i32(4)
                                  .s("Wagen")
                                  .s("")
                                  .s("")
                                  .u8(1)
                                  .u8(0)
                                  .i32(8)
                                  .i16(0x8005)
                                  .i16(0x0001)
                                  .i16(0)
                                  .i16(0)
                                  .i16(0)
                                  .i16(0x0004)
                                  .leer(10)
                                  .s("Elf");
    EXPECT_EQ(b170, erwartet170.b);
}

TEST(Records, Category170LeavesNewerSwitchesSet)
{
    TKategorie k;
    // With every switch and both reserves at 0 in the source, a 1 found after reading cannot come
    // from the stored bytes.
    k.Feldschalter.fill(0);
    k.Reserve1 = k.Reserve2 = 0;
    k.Spalten = {{3, 100, 0}, {80, 50, 1}, {101, 70, 2}};
    const QByteArray b = Schreibe([&](BinWriter& w) { Schreiben(k, w, 170); });
    // the last column first
    EXPECT_EQ(b.left(40), Bytes().i32(2).i32(100).i32(70).i32(2).i32(0).i32(50).i32(1).i32(2).i32(100).i32(0).b);
    BinReader r(b);
    TKategorie g;
    Lesen(g, r, 170);
    // The order is restored although the columns are stored from the last to the first. Code 80
    // was stored as 0 and returns as 1; 3 and 101 travel as 2 and 100 and come back unchanged.
    EXPECT_EQ(g.Spalten, (TZellen{{3, 100, 0}, {1, 50, 1}, {101, 70, 2}}));
    for (int s : {fsAchsfolgeTender, fsAuflage, fsBreite, fsHoehe, fsKupplungsart, fsVerbesserungen, fsInventarnummer,
                  fsKatalogjahr, fsKatalogseite, fsSignalbegriffe, fsAnzahlHaftreifen, fsBahngesell_Ur, fsBetriebsnr_Ur,
                  fsVorsignalbegriffe})
        EXPECT_EQ(g.Feldschalter[std::size_t(s)], 1) << FeldschalterName(s);
    EXPECT_EQ(g.Reserve1, 1);
    EXPECT_EQ(g.Reserve2, 1);
    // These two do have a bit in the format 170 words, so the stored 0 must replace whatever the
    // new category held.
    EXPECT_EQ(g.Feldschalter[fsFirma], 0);
    EXPECT_EQ(g.Feldschalter[fsReedkontakt], 0);
}

// The stored number is the count less one, so 0x7FFFFFFF stands for 2^31 columns, one more than an
// int32 can count, with just four bytes behind it. The read has to end in EReadError.
TEST(Records, CategoryHostileColumnCountThrows)
{
    const QByteArray b = Bytes().i32(0x7FFFFFFF).i32(1).b;
    BinReader r(b);
    TKategorie g;
    EXPECT_THROW(Lesen(g, r, 250), EReadError);
}

// Adds nothing to DokumentTest but a name for the item tests; the clipboard test uses the document
// z it provides.
class ItemRecord : public DokumentTest {};

TEST_F(ItemRecord, RoundTripEveryMemberUnderAKey)
{
    for (int format : {250, 170}) {
        for (std::int32_t key : {0, 1, 200, 255}) {
            SCOPED_TRACE(testing::Message() << format << " key " << key);
            TDaten a;
            ArtikelFuellen(a, 3);
            const QByteArray b = Schreibe([&](BinWriter& w) {
                w.Schluessel = key;
                Schreiben(a, w, format);
                // The note is a record of its own behind the item. Both must be read in the order
                // they were written, since nothing in between marks where the item ends.
                Schreiben(*a.Notiz(), w);
            });
            BinReader r(b);
            r.Schluessel = key;
            TDaten g;
            ASSERT_TRUE(Lesen(g, r, format));
            ASSERT_TRUE(Lesen(*g.NotizAnlegen(), r));
            EXPECT_TRUE(r.atEnd());
            // 0xFF bytes at upward positions do not survive a key; the filler has none
            ErwarteGleicheArtikel(a, g, format);
        }
    }
}

// Texts of every length class (empty, inline, shared, too long to share,
// longer than the reader's buffer) read back through a device in small
// pieces, and each stays an independent text once read.
TEST_F(ItemRecord, TextsOfEveryLengthReadBackThroughADevice)
{
    // Far longer than the 64 given to the reader below, so this text cannot arrive in one piece.
    const std::string riesig(300000, 'R');
    for (std::int32_t key : {0, 77}) {
        SCOPED_TRACE(key);
        TDaten a;
        ArtikelFuellen(a, 5);
        a.Firma = "";
        a.NummerPraefix = "ab";
        a.Nummer = "123456";
        a.NummerSuffix = "1234567";
        a.Kurztext = AnsiString(std::string(AnsiString::GemeinsamMax, 'k'));
        a.Art = AnsiString(std::string(AnsiString::GemeinsamMax + 1, 'l'));
        a.Verbesserungen = AnsiString(riesig);
        a.Zusatz11 = "letzter Zusatz";
        const QByteArray b = Schreibe([&](BinWriter& w) {
            w.Schluessel = key;
            Schreiben(a, w, 250);
        });
        QBuffer geraet;
        geraet.setData(b);
        ASSERT_TRUE(geraet.open(QIODevice::ReadOnly));
        BinReader r(geraet, 64);
        r.Schluessel = key;
        auto g = std::make_unique<TDaten>();
        // The item record does not carry the note, so its text is set by hand before the two items
        // are compared.
        g->NotizAnlegen()->Text = a.Notiz()->Text;
        ASSERT_TRUE(Lesen(*g, r, 250));
        EXPECT_TRUE(r.atEnd());
        ErwarteGleicheArtikel(a, *g, 250);

        // a copy outlives the item it came from; edits touch one text only
        TDaten kopie;
        kopie.NotizAnlegen();
        kopie.Zuweisen(*g);
        // One edit appends and the next writes into the character data directly. Neither may show
        // in the copy, nor in Betriebsnr, a text of the same item that was not edited.
        g->Baureihe += " umgebaut";
        g->Haendler.mutableData()[0] = '#';
        EXPECT_EQ(kopie.Baureihe, a.Baureihe);
        EXPECT_EQ(kopie.Haendler, a.Haendler);
        EXPECT_EQ(g->Betriebsnr, a.Betriebsnr);
        // Destroying the source first proves that the copy does not lean on memory owned by the
        // item it was made from.
        g.reset();
        ErwarteGleicheArtikel(a, kopie, 250);
    }
}

// Reading under the wrong key still succeeds, because lengths and numbers are stored plain and
// nothing in the record tells which key was used. The caller sees garbled texts and no error.
TEST_F(ItemRecord, OtherKeyGivesScrambledTextsSameNumbers)
{
    TDaten a;
    ArtikelFuellen(a, 1);
    const QByteArray b = Schreibe([&](BinWriter& w) {
        w.Schluessel = 10;
        Schreiben(a, w, 250);
    });
    BinReader r(b);
    r.Schluessel = 20;
    TDaten g;
    ASSERT_TRUE(Lesen(g, r, 250));
    EXPECT_NE(g.Nummer, a.Nummer);
    EXPECT_EQ(g.Stueck, a.Stueck);
    EXPECT_EQ(g.Katalogwert, a.Katalogwert);
    EXPECT_EQ(g.Kaufdatum, a.Kaufdatum);
    EXPECT_EQ(g.IstIB, a.IstIB);
}

TEST_F(ItemRecord, ClipboardCarriesPictureFolder)
{
    z.Bilderverzeichnis = QStringLiteral("/home/u/Samm lung/");
    struct Fall {
        const char* bild;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"lok.jpg", "/home/u/Samm lung/lok.jpg"},
        {"C:\\bilder\\lok.jpg", "C:\\bilder\\lok.jpg"},
        {"/abs/lok.jpg", "/abs/lok.jpg"},
        {"", ""},
    };
    for (const Fall& f : faelle) {
        TDaten a;
        a.Bild1 = f.bild;
        a.Bild2 = f.bild;
        // The negative format writes the 250 layout, with the folder put in front of a bare
        // picture name. Names that are absolute in Windows or Unix form go out unchanged, and the
        // result is read back as a plain 250 record.
        const QByteArray b = Schreibe([&](BinWriter& w) { Schreiben(a, w, -250, z.Bilderverzeichnis); });
        BinReader r(b);
        TDaten g;
        ASSERT_TRUE(Lesen(g, r, 250));
        EXPECT_EQ(g.Bild1, AnsiString(f.erwartet));
        EXPECT_EQ(g.Bild2, AnsiString(f.erwartet));
        // a plain 250 record keeps the bare name
        const QByteArray b2 = Schreibe([&](BinWriter& w) { Schreiben(a, w, 250); });
        BinReader r2(b2);
        TDaten g2;
        ASSERT_TRUE(Lesen(g2, r2, 250));
        EXPECT_EQ(g2.Bild1, AnsiString(f.bild));
    }
}

TEST_F(ItemRecord, NegativeStringLengthIsEmptyAndConsumesNothing)
{
    // Only the four bytes of the -5 are used up, so the length 3 right behind it starts the next
    // text.
    const QByteArray b = Bytes().i32(-5).i32(3).raw("abc").b;
    BinReader r(b);
    EXPECT_EQ(LiesText(r), AnsiString());
    EXPECT_EQ(LiesText(r), AnsiString("abc"));
    EXPECT_TRUE(r.atEnd());
}

TEST_F(ItemRecord, CutRecordStopsKeepingWhatWasRead)
{
    TDaten a;
    ArtikelFuellen(a, 2);
    const QByteArray b = Schreibe([&](BinWriter& w) { Schreiben(a, w, 250); });
    // cut inside the Nummer string: Kategorienummer, Firma, NummerPraefix read
    const qsizetype schnitt = 4 + 4 + a.Firma.length() + 4 + a.NummerPraefix.length() + 6;
    // The final 6 in the cut is the four-byte length of Nummer plus two of its characters, so the
    // reader knows how long the text should be but runs out of bytes.
    BinReader r(b.constData(), std::size_t(schnitt));
    TDaten g;
    g.Nummer = "alt";
    EXPECT_FALSE(Lesen(g, r, 250));
    EXPECT_EQ(g.Firma, a.Firma);
    EXPECT_EQ(g.NummerPraefix, a.NummerPraefix);
    // A text is replaced only once it has been read whole, so the value from before the read
    // stays.
    EXPECT_EQ(g.Nummer, AnsiString("alt"));
    // a hostile length fails without allocating
    const QByteArray boese = Bytes().i32(1).i32(0x7FFFFFF0).b;
    BinReader r2(boese);
    EXPECT_FALSE(Lesen(g, r2, 250));
    TText t;
    t.Text = "bleibt";
    // Dropping the category number leaves the huge length alone, which is how a note record
    // starts.
    const QByteArray nurLaenge = boese.mid(4);
    BinReader r3(nurLaenge);
    EXPECT_FALSE(Lesen(t, r3));
    EXPECT_EQ(t.Text, AnsiString("bleibt"));
}

// Byte 0 is the exponent with a bias of 129, and 0 there means 0.0 whatever the other bytes hold.
// The top bit of byte 5 is the sign, and the remaining bits are a fraction behind an implied 1.
// For 12.5 the exponent is 0x84 - 129 = 3 and the fraction 0x48 / 128 = 0.5625, so 1.5625 * 8.
TEST(Records, Real48)
{
    struct Fall {
        unsigned char b[6];
        double wert;
    };
    const Fall faelle[] = {
        {{0x00, 0x11, 0x22, 0x33, 0x44, 0x55}, 0.0},
        {{0x81, 0, 0, 0, 0, 0x00}, 1.0},
        {{0x82, 0, 0, 0, 0, 0x80}, -2.0},
        {{0x84, 0, 0, 0, 0, 0x48}, 12.5},
        {{0x80, 0, 0, 0, 0, 0x00}, 0.5},
        {{0x8A, 0, 0, 0, 0x80, 0x7A}, 1002.0},  // 1.95703125 * 2^9
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(Real48ZuDouble(f.b), f.wert);
}

}  // namespace
