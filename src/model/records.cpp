/*
 * Writes and reads the binary records of columns, categories, items and texts, and shifts text
 * bytes by a key to scramble them. The records carry no field names, so each reader must take the
 * fields in exactly the order its writer put them. The format number decides which fields and
 * switch bits are present, with 250 as the dividing line. Writers also accept a negative format
 * for the clipboard variant, which changes nothing but the picture paths of items. The key travels
 * in the writer or reader, and key 0 leaves texts plain. LesenAlt handles separate older layouts,
 * whose texts are taken without unscrambling.
 */
#include "model/records.h"

#include "model/dokument.h"

#include <QString>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

// Adds each byte minus its 1-based position, going from the last byte to the first, and folds the
// sum by 255 after each step. "AB" gives 66 - 2 = 64, then 64 + 65 - 1 = 128. Up to a length of
// 255 bytes the result stays within 0..255.
std::int32_t SchluesselBilden(std::string_view passwort)
{
    std::int32_t summe = 0;
    for (std::size_t i = passwort.size(); i >= 1; --i) {
        summe += std::int32_t(static_cast<unsigned char>(passwort[i - 1])) - std::int32_t(i);
        if (summe > 255)
            summe -= 255;
        else if (summe < 0)
            summe += 255;
    }
    // Key 0 means no scrambling, so a non-empty password whose sum ends at 0, such as the single
    // byte 1, gets StandardSchluessel instead. An empty password keeps 0.
    if (summe == 0 && !passwort.empty())
        summe = StandardSchluessel;
    return summe;
}

namespace {
// The scrambler on bytes in place; the tables hold both directions for the
// key last used, so a text costs a lookup per byte.
struct Verschiebetabelle {
    std::int32_t schluessel = 0;
    // Needed because schluessel starts at 0: without this flag a first request for key 0 would
    // match and return tables that were never filled.
    bool gueltig = false;
    unsigned char hoch[256], runter[256];
};

// Gives the calling thread's own table, rebuilt when the key differs from the last one. There is
// one object per thread, so a call with another key also changes what an earlier reference shows.
const Verschiebetabelle& TabelleFuer(std::int32_t schluessel)
{
    thread_local Verschiebetabelle t;
    if (!t.gueltig || t.schluessel != schluessel) {
        for (int b = 0; b < 256; ++b) {
            // Worked out in 64 bits, since byte plus key can leave the int32 range. One step of
            // 255 folds the result: with key 10, byte 250 goes up to 260 and becomes 5, and byte 5
            // goes down to -5 and becomes 250.
            std::int64_t h = b + std::int64_t(schluessel);  // keys of old files are any int32
            if (h > 255)
                h -= 255;
            std::int64_t r = b - std::int64_t(schluessel);
            if (r < 0)
                r += 255;
            // With a key beyond one byte a single fold does not reach 0..255, so the low eight
            // bits are kept. Key 1000 takes byte 0 up to 745, stored as 233.
            t.hoch[b] = static_cast<unsigned char>(std::uint8_t(h & 0xFF));
            t.runter[b] = static_cast<unsigned char>(std::uint8_t(r & 0xFF));
        }
        t.schluessel = schluessel;
        t.gueltig = true;
    }
    return t;
}

// From the last byte to the first, alternating directions.
void VerschiebenAuf(char* p, std::size_t n, std::int32_t schluessel, bool hoch)
{
    const Verschiebetabelle& t = TabelleFuer(schluessel);
    // Swapping the two tables is what undoes a scrambled text. With key 3 and hoch set, "AB"
    // becomes ">E": B goes up to E, then A goes down to >. The directions count from the end, so
    // the text must be unscrambled at its full length.
    const unsigned char* erste = hoch ? t.hoch : t.runter;
    const unsigned char* zweite = hoch ? t.runter : t.hoch;
    for (std::size_t k = 0; k < n; ++k) {
        char& c = p[n - 1 - k];
        c = char((k % 2 == 0 ? erste : zweite)[static_cast<unsigned char>(c)]);
    }
}
}  // namespace

// Returns a changed copy of the same length; the argument keeps its bytes. An empty text or key 0
// comes back unchanged.
AnsiString Verschieben(const AnsiString& text, std::int32_t schluessel, bool hoch)
{
    if (text.empty() || schluessel == 0)
        return text;
    AnsiString ergebnis(text.view());  // own bytes: no copy-then-detach
    VerschiebenAuf(ergebnis.mutableData(), ergebnis.size(), schluessel, hoch);
    return ergebnis;
}

// Starts upwards at the last byte where Entschluesseln starts downwards, so the two belong
// together under the same key.
AnsiString Verschluesseln(const AnsiString& text, std::int32_t schluessel)
{
    return Verschieben(text, schluessel, true);
}
AnsiString Entschluesseln(const AnsiString& text, std::int32_t schluessel)
{
    return Verschieben(text, schluessel, false);
}

void SchreibeText(BinWriter& w, const AnsiString& text)
{
    if (w.Schluessel == 0 || text.empty()) {
        w.str(text.view());
        return;
    }
    // scrambled in a reused buffer, not a new string per field
    thread_local std::string puffer;
    // The copy keeps the caller's text readable, as VerschiebenAuf works in place.
    puffer.assign(text.data(), text.size());
    VerschiebenAuf(puffer.data(), puffer.size(), w.Schluessel, true);
    w.str(puffer);
}

// A length of 0 or below gives an empty text, and just the four length bytes are used up.
AnsiString LiesKlartext(BinReader& r)
{
    const std::int32_t n = r.i32();
    if (n <= 0)
        return AnsiString();
    return r.text(std::size_t(n));
}

// Counterpart of SchreibeText: the key must be the one the text was written with.
AnsiString LiesText(BinReader& r)
{
    AnsiString t = LiesKlartext(r);
    if (r.Schluessel != 0 && !t.empty())
        VerschiebenAuf(t.mutableData(), t.size(), r.Schluessel, false);  // t owns its bytes alone
    return t;
}

namespace {
// Reads the texts of one record as LiesText does, straight into the layout
// of one shared block (AnsiString::Textblock): an item's texts then take one
// allocation, not one each. Abgeben hands them to their members; after a
// failure too, as the members read so far keep what was read.
class Textsammler {
public:
    explicit Textsammler(BinReader& r, AnsiString::Blockvorrat* vorrat = nullptr) : r_(r), block_(vorrat) {}

    // inline: an item has ~85 texts, most of them empty
    [[gnu::always_inline]] void operator()(AnsiString& ziel)
    {
        const std::int32_t n = r_.i32();
        if (n <= 0)
            ziel.clear();  // most fields of an item are empty
        else
            nehmen(ziel, std::size_t(n));
    }

    void Abgeben() { block_.Abgeben(); }

private:
    // Takes n above 0, as the caller has already dealt with empty fields. Short texts go into the
    // shared block, and either way the bytes are unscrambled where they finally lie.
    [[gnu::noinline]] void nehmen(AnsiString& ziel, std::size_t n)
    {
        if (n > AnsiString::GemeinsamMax) {
            // long texts keep storage of their own
            ziel = r_.text(n);
            if (r_.Schluessel != 0)
                VerschiebenAuf(ziel.mutableData(), ziel.size(), r_.Schluessel, false);
            return;
        }
        // Fetched before Platz, so a read that throws has not yet reserved room for bytes that
        // never came.
        const std::string_view b = r_.bytes(n);
        char* p = block_.Platz(ziel, n);
        std::memcpy(p, b.data(), n);
        if (r_.Schluessel != 0)
            VerschiebenAuf(p, n, r_.Schluessel, false);
    }

    BinReader& r_;
    AnsiString::Textblock block_;
};
}  // namespace

// ---- columns ---------------------------------------------------------------

void Schreiben(const TZelle& zelle, BinWriter& w, int format)
{
    // The sign just marks the clipboard variant, so the layout is chosen by the absolute value.
    const int f = format < 0 ? -format : format;
    std::int32_t code = zelle.Feldcode;
    // Below format 250 field codes are stored one lower, so 5 goes out as 4. Codes 77 to 100 go
    // out as 0, which reads back as 1. The unsigned subtraction avoids signed overflow at the
    // lowest int32.
    if (f < 250)
        code = (code >= 77 && code <= 100) ? 0 : std::int32_t(std::uint32_t(code) - 1u);
    w.i32(code);
    w.i32(zelle.Breite);
    w.i32(zelle.Ausrichtung);
}

// The readers compare format as it comes, without dropping a sign as the writers do. Callers must
// pass the positive number, since -250 would be read as a layout below 250.
void Lesen(TZelle& zelle, BinReader& r, int format)
{
    std::int32_t code = r.i32();
    if (format < 250)
        code = std::int32_t(std::uint32_t(code) + 1u);
    zelle.Feldcode = code;
    zelle.Breite = r.i32();
    zelle.Ausrichtung = r.i32();
}

// ---- categories ------------------------------------------------------------

namespace {
// Marks a bit without a switch: the writer leaves it 0 and the reader passes over it. An entry's
// place in the table below is its place in the record, so moving one changes the meaning of
// existing records.
constexpr int F = SchalterFrei;
// Switch words W1..W7, bit 0x0001 first.
constexpr int kSchalterwoerter[7][16] = {
    {fsFirma, fsNummerPraefix, fsNummer, fsNummerSuffix, fsKinematik, fsKollnummer, fsStueck, fsHaendler, fsBahngesell,
     fsBaureihe, fsBetriebsnr, fsKurztext, fsArt, fsTendertyp, fsPantographentyp, fsFarbgebung},
    {fsKatalogwert, fsKaufpreis, fsKaufdatum, fsWartung, fsLieferbarkeit, fsLieferbarAb, fsLieferbarBis, fsModellart, F,
     fsAchsfolge, fsLaenge, fsGewicht, fsEpoche, fsZugnummer, fsAufbewahrungsort, fsDigitalschnittstelle},
    {fsDigitaldecoder, fsDigitaladresse, fsBild1, fsBild2, fsOriginalverpackung, fsGealtert, fsIstRauchgenerator,
     fsIstIB, fsIstSB, fsLichtwechsel, fsModellzustand, fsSchaetzwert, fsWappen, fsModellname, fsSeriennummer,
     fsInnenbeleuchtung},
    {fsErsatzIB, fsSchlussbeleuchtung, fsErsatzSB, fsMittelschleifer, fsErsatzmotor, fsHaftreifen, fsKohle, fsKupplung,
     fsPlatine, fsGehaeuse, fsFahrgestell, fsBodenplatte, fsGewichte, fsFenstereinsatz, fsKardanwelle, fsGetriebe},
    {fsSchneckensatz, fsRadsatz, fsRadsatzHaftreifen, fsDrehgestell, fsKupplungskammer, fsStromabnehmer,
     fsRauchgenerator, fsZusatz1, fsZusatz2, fsZusatz3, fsZusatz4, fsZusatz5, fsZusatz6, fsZusatz7, fsZusatz8,
     fsZusatz9},
    {fsZusatz10, fsZusatz11, fsReedkontakt, fsAchsfolgeTender, fsAuflage, fsBreite, fsHoehe, SchalterReserve1,
     SchalterReserve2, fsKupplungsart, fsVerbesserungen, fsInventarnummer, fsKatalogjahr, fsKatalogseite,
     fsSignalbegriffe, fsAnzahlHaftreifen},
    {fsBahngesell_Ur, fsBetriebsnr_Ur, fsVorsignalbegriffe, F, F, F, F, F, F, F, F, F, F, F, F, F},
};

// The two reserve switches are members of their own and must be caught before s is used as an
// index. SchalterFrei has no storage at all; callers skip it first.
std::uint8_t* SchalterZeiger(TKategorie& k, int s)
{
    if (s == SchalterReserve1)
        return &k.Reserve1;
    if (s == SchalterReserve2)
        return &k.Reserve2;
    return &k.Feldschalter[std::size_t(s)];
}
// Bits a record of a format below 250 carries in each word.
std::uint16_t AlteBits(int wort)
{
    // The sixth word then holds just its three lowest bits, fsZusatz10, fsZusatz11 and
    // fsReedkontakt; the other words are full.
    return wort == 5 ? 0x0007 : 0xFFFF;
}
}

// Expects wort 0 to 6 and bit 0 to 15, without a check. Unassigned bits give SchalterFrei.
int KategorieflagSchalter(int wort, int bit)
{
    return kSchalterwoerter[wort][bit];
}

void Schreiben(const TKategorie& kat, BinWriter& w, int format)
{
    const int f = format < 0 ? -format : format;
    // The record starts with the highest column index, not the count: seven columns give 6, an
    // empty layout gives -1. The columns follow from last to first, and the reader fills them in
    // the same direction.
    const std::int32_t h = std::int32_t(kat.Spalten.size()) - 1;
    w.i32(h);
    for (std::int32_t i = h; i >= 0; --i)
        Schreiben(kat.Spalten[std::size_t(i)], w, f);
    w.i32(kat.Nummer);
    SchreibeText(w, kat.Name);
    SchreibeText(w, kat.Kurzname);
    SchreibeText(w, kat.Symboldatei);
    w.u8(kat.Buttonerz ? 1 : 0);
    w.u8(kat.Menueaufnahme ? 1 : 0);
    w.i32(kat.Kategorieart);
    const int woerter = f >= 250 ? 7 : 6;
    TKategorie& k = const_cast<TKategorie&>(kat);  // read access only
    for (int wort = 0; wort < woerter; ++wort) {
        std::uint16_t bits = 0;
        for (int b = 0; b < 16; ++b) {
            // Switches the format does not carry leave their bit at 0. With fsFirma and fsNummer
            // alone switched on, the first word becomes 0x0005.
            const int s = kSchalterwoerter[wort][b];
            if (s == SchalterFrei || !(f >= 250 || (AlteBits(wort) >> b & 1)))
                continue;
            if (*SchalterZeiger(k, s))
                bits |= std::uint16_t(1u << b);
        }
        w.u16(bits);
    }
    for (const AnsiString& z : kat.Zusatznamen)
        SchreibeText(w, z);
}

// An EReadError passes on to the caller here, unlike in the readers of items and texts. The
// category then keeps whatever had been read up to that point.
int Lesen(TKategorie& kat, BinReader& r, int format)
{
    const std::int32_t h = r.i32();
    // A column takes 12 bytes, three 32-bit numbers, so a count the remaining data cannot hold is
    // refused before any memory is set aside: 100 bytes left allow 8 columns, h up to 7. For h =
    // -1 the unsigned sum wraps to 0 and passes as an empty layout.
    if (h < -1 || std::size_t(h) + 1 > r.remaining() / 12)
        throw EReadError(QStringLiteral("Invalid column count"));
    kat.Spalten.assign(std::size_t(h + 1), TZelle{});
    for (std::int32_t i = h; i >= 0; --i)
        Lesen(kat.Spalten[std::size_t(i)], r, format);
    kat.Nummer = r.i32();
    kat.Name = LiesText(r);
    kat.Kurzname = LiesText(r);
    kat.Symboldatei = LiesText(r);
    kat.Buttonerz = r.u8() ? 1 : 0;
    kat.Menueaufnahme = r.u8() ? 1 : 0;
    kat.Kategorieart = r.i32();
    const int woerter = format >= 250 ? 7 : 6;
    for (int wort = 0; wort < woerter; ++wort) {
        const std::uint16_t bits = r.u16();
        for (int b = 0; b < 16; ++b) {
            // A switch that an older format does not carry keeps the value it had in kat before
            // the call, so the caller's starting state matters.
            const int s = kSchalterwoerter[wort][b];
            if (s == SchalterFrei || !(format >= 250 || (AlteBits(wort) >> b & 1)))
                continue;
            *SchalterZeiger(kat, s) = (bits >> b & 1) ? 1 : 0;
        }
    }
    for (AnsiString& z : kat.Zusatznamen)
        z = LiesText(r);
    return 1;
}

// ---- items -----------------------------------------------------------------

namespace {
bool HatOrdnerteil(std::string_view name)
{
    // A colon counts too, so a name with just a drive letter is taken as a path.
    return name.find_first_of("/\\:") != std::string_view::npos;
}

// Clipboard variant: a bare picture name travels with the document's picture folder.
AnsiString Bildpfad(const AnsiString& bild, bool zwischenablage, const QString& bilderverzeichnis)
{
    if (!zwischenablage || bild.empty() || HatOrdnerteil(bild.view()))
        return bild;
    // Nothing is put between folder and name, so bilderverzeichnis has to end with its separator:
    // "Bilder/" and "lok.jpg" give "Bilder/lok.jpg".
    return AnsiString::fromQString(bilderverzeichnis) + bild;
}
}

namespace {
// The 28 texts after the estimated value, in record order; reader and writer
// share this one list.
constexpr AnsiString TDaten::*kTextblock[] = {
    &TDaten::Wappen,
    &TDaten::Modellname,
    &TDaten::Seriennummer,
    &TDaten::Innenbeleuchtung,
    &TDaten::ErsatzIB,
    &TDaten::Schlussbeleuchtung,
    &TDaten::ErsatzSB,
    &TDaten::Mittelschleifer,
    &TDaten::Ersatzmotor,
    &TDaten::Haftreifen,
    &TDaten::Kohle,
    &TDaten::Kupplung,
    &TDaten::Platine,
    &TDaten::Gehaeuse,
    &TDaten::Fahrgestell,
    &TDaten::Bodenplatte,
    &TDaten::Gewichte,
    &TDaten::Fenstereinsatz,
    &TDaten::Kardanwelle,
    &TDaten::Getriebe,
    &TDaten::Schneckensatz,
    &TDaten::Radsatz,
    &TDaten::RadsatzHaftreifen,
    &TDaten::Drehgestell,
    &TDaten::Kupplungskammer,
    &TDaten::Stromabnehmer,
    &TDaten::Rauchgenerator,
    &TDaten::Reedkontakt,
};
// One entry more or less would shift every later field of the record, in old formats as well.
static_assert(std::size(kTextblock) == 28);
}

// The field order here must match Lesen for TDaten line by line, and both must test for format 250
// at the same place. Any change belongs in both functions.
void Schreiben(const TDaten& a, BinWriter& ziel, int format, const QString& bilderverzeichnis)
{
    const bool zwischenablage = format < 0;
    const int f = zwischenablage ? -format : format;
    // the record built whole first: its ~100 fields are small
    Satzpuffer w;
    // Taken from ziel, because the fields go into the local buffer w first and are scrambled
    // there.
    const std::int32_t schluessel = ziel.Schluessel;
    auto s = [&](const AnsiString& t) {
        const std::size_t n = t.size();
        const std::int32_t laenge = std::int32_t(n);
        char* z = w.platz(4 + n);
        // The length goes out plain in front of the bytes, so a reader can find the next field
        // whatever the key. An empty text is just these four bytes.
        std::memcpy(z, &laenge, 4);
        if (n == 0)
            return;  // most fields of an item are empty
        std::memcpy(z + 4, t.data(), n);
        if (schluessel != 0)
            VerschiebenAuf(z + 4, n, schluessel, true);
    };
    w.i32(a.Kategorienummer);
    s(a.Firma);
    s(a.NummerPraefix);
    s(a.Nummer);
    s(a.NummerSuffix);
    s(a.Kollnummer);
    w.i32(a.Stueck);
    s(a.Haendler);
    s(a.Bahngesell);
    s(a.Baureihe);
    s(a.Betriebsnr);
    s(a.Kurztext);
    s(a.Art);
    s(a.Tendertyp);
    s(a.Pantographentyp);
    s(a.Farbgebung);
    w.f64(a.Katalogwert);
    w.f64(a.Kaufpreis);
    w.f64(a.Kaufdatum);
    w.f64(a.Wartung);
    s(a.LieferbarAb);
    s(a.LieferbarBis);
    s(a.Achsfolge);
    w.f64(a.Laenge);
    w.f64(a.Gewicht);
    s(a.Epoche);
    s(a.Zugnummer);
    s(a.Aufbewahrungsort);
    s(a.Digitalschnittstelle);
    s(a.Digitaldecoder);
    s(a.Digitaladresse);
    s(Bildpfad(a.Bild1, zwischenablage, bilderverzeichnis));
    s(Bildpfad(a.Bild2, zwischenablage, bilderverzeichnis));
    // One 16-bit word holds the item's flags. Its content depends on the format, so the reader
    // passes its own format to SetzeArtikelflags.
    w.u16(a.Artikelflags(f));
    s(a.Lichtwechsel);
    w.i32(a.Modellzustand);
    w.f64(a.Schaetzwert);
    for (AnsiString TDaten::*t : kTextblock)
        s(a.*t);
    // Older formats leave these fields out altogether, so their values are lost when an item is
    // written that way.
    if (f >= 250) {
        s(a.AchsfolgeTender);
        w.i32(a.Auflage);
        w.f64(a.Breite);
        w.f64(a.Hoehe);
        w.f64(a.Anlagedatum);
        w.f64(a.Aenderungsdatum);
        s(a.Kupplungsart);
        s(a.Verbesserungen);
        s(a.Inventarnummer);
        s(a.Katalogjahr);
        s(a.Katalogseite);
        s(a.Signalbegriffe);
        s(a.Vorsignalbegriffe);
        w.i32(a.AnzahlHaftreifen);
        s(a.Bahngesell_Ur);
        s(a.Betriebsnr_Ur);
        s(a.Modellart);
    }
    for (int i = 1; i <= 11; ++i)
        s(a.Zusatz(i));
    // The finished record is handed over in one call, so ziel receives nothing until every field
    // has been gathered.
    ziel.bytes(w.bytes());
}

// Reads a single text the way an item's texts are read, scrambling included, with the block
// drawing on vorrat.
void LiesTextIn(BinReader& r, AnsiString& ziel, AnsiString::Blockvorrat& vorrat)
{
    Textsammler s(r, &vorrat);
    s(ziel);
    s.Abgeben();
}

// Returns false when the data ends early. Fields before the break hold the new values and those
// after it keep their old ones, so a reused item can end up mixed. Other exceptions pass through.
bool Lesen(TDaten& a, BinReader& r, int format, AnsiString::Blockvorrat* vorrat)
{
    Textsammler s(r, vorrat);
    try {
        a.Kategorienummer = r.i32();
        s(a.Firma);
        s(a.NummerPraefix);
        s(a.Nummer);
        s(a.NummerSuffix);
        s(a.Kollnummer);
        a.Stueck = r.i32();
        s(a.Haendler);
        s(a.Bahngesell);
        s(a.Baureihe);
        s(a.Betriebsnr);
        s(a.Kurztext);
        s(a.Art);
        s(a.Tendertyp);
        s(a.Pantographentyp);
        s(a.Farbgebung);
        a.Katalogwert = r.f64();
        a.Kaufpreis = r.f64();
        a.Kaufdatum = r.f64();
        a.Wartung = r.f64();
        s(a.LieferbarAb);
        s(a.LieferbarBis);
        s(a.Achsfolge);
        a.Laenge = r.f64();
        a.Gewicht = r.f64();
        s(a.Epoche);
        s(a.Zugnummer);
        s(a.Aufbewahrungsort);
        s(a.Digitalschnittstelle);
        s(a.Digitaldecoder);
        s(a.Digitaladresse);
        s(a.Bild1);
        s(a.Bild2);
        a.SetzeArtikelflags(r.u16(), format);
        s(a.Lichtwechsel);
        a.Modellzustand = r.i32();
        a.Schaetzwert = r.f64();
        for (AnsiString TDaten::*t : kTextblock)
            s(a.*t);
        // Below 250 these members are not touched and keep what the item held before the call.
        if (format >= 250) {
            s(a.AchsfolgeTender);
            a.Auflage = r.i32();
            a.Breite = r.f64();
            a.Hoehe = r.f64();
            a.Anlagedatum = r.f64();
            a.Aenderungsdatum = r.f64();
            s(a.Kupplungsart);
            s(a.Verbesserungen);
            s(a.Inventarnummer);
            s(a.Katalogjahr);
            s(a.Katalogseite);
            s(a.Signalbegriffe);
            s(a.Vorsignalbegriffe);
            a.AnzahlHaftreifen = r.i32();
            s(a.Bahngesell_Ur);
            s(a.Betriebsnr_Ur);
            s(a.Modellart);
        }
        // The eleven extra texts close the record in every format, after the optional part.
        for (int i = 1; i <= 11; ++i)
            s(a.Zusatz(i));
        s.Abgeben();
        return true;
    } catch (const EReadError&) {
        return false;  // the gathering still hands out what was read as it ends
    }
}

void Schreiben(const TText& text, BinWriter& w)
{
    SchreibeText(w, text.Text);
}

// On false the text keeps its former content, since the assignment comes after the whole read.
bool Lesen(TText& text, BinReader& r)
{
    try {
        text.Text = LiesText(r);
        return true;
    } catch (const EReadError&) {
        return false;
    }
}

// ---- legacy records --------------------------------------------------------

double Real48ZuDouble(const unsigned char b[6])
{
    // byte 0: exponent (bias 129, 0 = zero); bytes 1..5: 39-bit mantissa,
    // little-endian, sign in the top bit of byte 5.
    if (b[0] == 0)
        return 0.0;
    // Going from byte 5 down to byte 1 puts byte 5 into bits 32 to 39, which leaves the sign at
    // bit 39.
    std::uint64_t mantisse = 0;
    for (int i = 5; i >= 1; --i)
        mantisse = (mantisse << 8) | b[i];
    const bool negativ = (mantisse >> 39) & 1;
    mantisse &= (std::uint64_t(1) << 39) - 1;
    // The leading 1 is not stored and is added here. Exponent byte 130 with 0x20 in byte 5 gives
    // 1.25 * 2 = 2.5. All 39 mantissa bits fit a double exactly.
    const double wert = std::ldexp(1.0 + double(mantisse) / double(std::uint64_t(1) << 39), int(b[0]) - 129);
    return negativ ? -wert : wert;
}

namespace {
double LiesReal48(BinReader& r)
{
    const std::string_view b = r.bytes(6);
    return Real48ZuDouble(reinterpret_cast<const unsigned char*>(b.data()));
}
}

// Reads one item in the older layouts, where some numbers are six-byte reals and others doubles,
// so each call must stay with its field. Returns false when the data ends early, keeping the
// fields read so far.
bool LesenAlt(TDaten& a, BinReader& r, int format)
{
    try {
        auto s = [&](AnsiString& t) { t = LiesKlartext(r); };
        a.Kategorienummer = r.i32();
        // Two bytes of fixed width, without a length in front, unlike the other texts here.
        a.Firma = AnsiString(r.bytes(2));
        s(a.Nummer);
        if (format == 150) {
            s(a.NummerPraefix);
            s(a.NummerSuffix);
            r.skip(1);
        }
        // Passed over without being stored, but it must be consumed or every later field would be
        // misread.
        r.skip(1);
        s(a.Betriebsnr);
        a.Kinematik = r.u8() ? 1 : 0;
        a.Stueck = r.i32();
        s(a.Bahngesell);
        s(a.Kurztext);
        a.Katalogwert = LiesReal48(r);
        a.Kaufpreis = LiesReal48(r);
        // Up to format 121 the purchase date is a text, above that a double. A text that does not
        // parse, an empty one included, ends as FehlendesDatum; d is set again so that nothing
        // left by the failed attempt counts.
        if (format > 121) {
            a.Kaufdatum = r.f64();
        } else {
            const AnsiString text = LiesKlartext(r);
            TDateTime d = FehlendesDatum;
            if (!TryStrToDate(text.toQString(), d))
                d = FehlendesDatum;
            a.Kaufdatum = d;
        }
        a.Laenge = LiesReal48(r);
        for (AnsiString* t : {&a.Innenbeleuchtung, &a.ErsatzIB, &a.Schlussbeleuchtung, &a.ErsatzSB, &a.Mittelschleifer,
                              &a.Kupplung, &a.Kohle, &a.Haftreifen})
            s(*t);
        // The same place in the record serves two members. The category number, read at the start,
        // decides: 8 puts the text into Reedkontakt, any other number into Ersatzmotor.
        AnsiString vierzehn = LiesKlartext(r);
        (a.Kategorienummer == 8 ? a.Reedkontakt : a.Ersatzmotor) = vierzehn;
        s(a.Epoche);
        // The tail grows with the format: 120 adds the first picture, 121 the two digital texts
        // and 150 the delivery, maintenance and further fields. Format 119 ends before all of
        // these.
        if (format >= 120)
            s(a.Bild1);
        if (format >= 121) {
            s(a.Digitaldecoder);
            s(a.Digitaladresse);
        }
        if (format == 150) {
            a.Lieferbarkeit = r.u8() ? 1 : 0;
            s(a.LieferbarAb);
            s(a.LieferbarBis);
            a.Wartung = r.f64();
            // Read and dropped, to move the reader on to Zusatz1.
            LiesKlartext(r);
            s(a.Zusatz1);
            a.Gewicht = r.f64();
            s(a.Baureihe);
            s(a.Tendertyp);
            s(a.Zugnummer);
        } else {
            // These layouts have no maintenance date, so it is set explicitly and no former value
            // stays behind.
            a.Wartung = FehlendesDatum;
        }
        return true;
    } catch (const EReadError&) {
        return false;
    }
}

// Keeps a cut-off text where Lesen for TText would drop it: with a length of 500 and 120 bytes
// left, those 120 are stored and the result is false. A length of 0 or below is a valid empty
// text. If even the length cannot be read, the text stays as it was.
bool LesenAlt(TText& text, BinReader& r)
{
    try {
        const std::int32_t n = r.i32();
        if (n <= 0) {
            text.Text = AnsiString();
            return true;
        }
        if (std::size_t(n) > r.remaining()) {
            // as far as it was read
            text.Text = r.text(r.remaining());
            return false;
        }
        text.Text = r.text(std::size_t(n));
        return true;
    } catch (const EReadError&) {
        return false;
    }
}
