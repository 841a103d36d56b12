/*
 * Adds up the collection in a single walk over the items and turns the sums into text tables and
 * labels. SummenBerechnen fills parallel arrays with one row per category plus four summary rows,
 * and for each row keeps tables by maker and by dealer. UebersichtZeigen, GruppenZeigen and
 * LabelsBerechnen only read that result, so it must be computed again after items or categories
 * change. Headings and cells are built in separate places from the same options and have to keep
 * the same column order.
 */
#include "itemwindows/core/statistik.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/format.h"
#include "subsidiary/adressen.h"

#include <algorithm>
#include <numeric>

namespace {

// Numbers the names of one pass, equal but for letter case sharing one:
// each item's name is hashed once where it lies, without a copy, and the
// rows find their entry by that number.
class Namensnummern {
public:
    // Returns dense numbers from 0 in order of first appearance. The table stores pointers into
    // the names passed in, not copies, so those texts must stay in place and unchanged as long as
    // the object is in use.
    std::uint32_t Nummer(std::string_view name)
    {
        // Keeps at least half of the slots free, so the probing loop below always meets an empty
        // one and ends. The first call finds no slots at all and grows to 64; with 32 names held,
        // the next call grows to 128.
        if (2 * (belegt_ + 1) > plaetze_.size())
            Wachsen();
        const std::uint64_t h = Hash(name);
        // The slot count is 64 doubled some number of times, a power of two, so the mask can stand
        // in for a division remainder.
        const std::size_t maske = plaetze_.size() - 1;
        for (std::size_t i = std::size_t(h) & maske;; i = (i + 1) & maske) {
            Platz& p = plaetze_[i];
            if (p.laenge == kFrei) {
                p = {h, name.data(), std::uint32_t(name.size()), belegt_};
                return belegt_++;
            }
            // The hash and length tests spare most text comparisons; the comparison itself is
            // still needed, since different names can share a hash.
            if (p.hash == h && p.laenge == name.size() && equalsAsciiNoCase({p.text, p.laenge}, name))
                return p.nummer;
        }
    }

private:
    // A free slot is marked by its length, not by its text pointer or number, so an empty name
    // with length 0 is an ordinary entry.
    static constexpr std::uint32_t kFrei = 0xFFFFFFFF;
    struct Platz {
        std::uint64_t hash = 0;
        const char* text = nullptr;
        std::uint32_t laenge = kFrei;
        std::uint32_t nummer = 0;
    };
    // Letters are lowered before mixing so that names which equalsAsciiNoCase treats as equal get
    // the same hash; the two must agree on case. The last step folds high bits into the low ones,
    // which are the bits the mask keeps.
    static std::uint64_t Hash(std::string_view s)
    {
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (char c : s)
            h = (h ^ static_cast<unsigned char>(asciiLower(c))) * 0x100000001b3ull;
        return h ^ (h >> 29);
    }
    void Wachsen()
    {
        std::vector<Platz> alt(std::max<std::size_t>(64, plaetze_.size() * 2));
        // After the swap alt holds the old slots and plaetze_ the empty larger ones. Entries move
        // with their stored hash and number, so numbers already handed out stay valid, and no
        // names are compared because they are known to differ.
        alt.swap(plaetze_);
        const std::size_t maske = plaetze_.size() - 1;
        for (const Platz& p : alt) {
            if (p.laenge == kFrei)
                continue;
            std::size_t i = std::size_t(p.hash) & maske;
            while (plaetze_[i].laenge != kFrei)
                i = (i + 1) & maske;
            plaetze_[i] = p;
        }
    }
    std::vector<Platz> plaetze_;
    std::uint32_t belegt_ = 0;
};

// One group table with the entry of each name number (-1: none yet).
struct Gruppe {
    THersteller& tabelle;
    std::vector<std::int32_t>& eintrag;
    void Addieren(std::uint32_t nummer, const AnsiString& name, const TDaten& a)
    {
        // Numbers are shared by all rows, so a row may first meet a high number; the gaps are
        // filled with -1. The reference k is taken only afterwards, because resizing may move the
        // elements.
        if (nummer >= eintrag.size())
            eintrag.resize(std::max<std::size_t>(nummer + 1, 2 * eintrag.size()), -1);
        const std::int32_t q = a.Stueck;
        THersteller& g = tabelle;
        std::int32_t& k = eintrag[nummer];
        // The six vectors of the table grow together, so one index k addresses the same name in
        // each of them. Amounts are per piece and are weighted by quantity: 3 pieces at 20 add 60.
        if (k < 0) {
            // The first spelling met in this table names the entry.
            k = std::int32_t(g.Namen.size());
            g.Namen.push_back(name);
            g.Stueck.push_back(q);
            g.Katalogwert.push_back(q * a.Katalogwert);
            g.Schaetzwert.push_back(q * a.Schaetzwert);
            g.Kaufpreis.push_back(q * a.Kaufpreis);
            g.Laenge.push_back(q * a.Laenge);
            return;
        }
        const auto i = std::size_t(k);
        g.Stueck[i] += q;
        g.Katalogwert[i] += q * a.Katalogwert;
        g.Schaetzwert[i] += q * a.Schaetzwert;
        g.Kaufpreis[i] += q * a.Kaufpreis;
        g.Laenge[i] += q * a.Laenge;
    }
};

}  // namespace

// Category numbers are read as 1-based positions in kategorien, so the array must be the one the
// items' numbers currently refer to.
TStatistik SummenBerechnen(ArtikelHandle erster, const TKategorieArray& kategorien)
{
    TStatistik s;
    s.N = int(kategorien.size());
    // The four extra rows are the ones reached through Gesamt(), Fahrzeuge(), Gleis() and
    // Oberleitung().
    const std::size_t n = std::size_t(s.N) + 4;
    s.Stueckzahlen.assign(n, 0);
    s.Positionen.assign(n, 0);
    s.Katalogsummen.assign(n, 0.0);
    s.Schaetzsummen.assign(n, 0.0);
    s.Kaufsummen.assign(n, 0.0);
    s.Laengensummen.assign(n, 0.0);
    s.Hersteller.resize(n);
    s.Haendler.resize(n);

    auto summen = [&s](int zeile, const TDaten& a, bool mitLaenge) {
        const std::int32_t q = a.Stueck;
        s.Stueckzahlen[std::size_t(zeile)] += q;
        s.Katalogsummen[std::size_t(zeile)] += q * a.Katalogwert;
        s.Kaufsummen[std::size_t(zeile)] += q * a.Kaufpreis;
        s.Schaetzsummen[std::size_t(zeile)] += q * a.Schaetzwert;
        if (mitLaenge)
            s.Laengensummen[std::size_t(zeile)] += q * a.Laenge;
    };
    // Makers and dealers are numbered apart, but each numbering serves all rows, so a name is
    // hashed once per item however many rows it is added to.
    Namensnummern firmen, haendler;
    std::vector<std::vector<std::int32_t>> firmenEintrag(n), haendlerEintrag(n);
    std::uint32_t firma = 0, haendlerNummer = 0;  // of the item at hand
    // Reads firma and haendlerNummer by reference, so both must be set for the current item before
    // this is called.
    auto gruppen = [&](int zeile, const TDaten& a) {
        const auto z = std::size_t(zeile);
        Gruppe{s.Hersteller[z], firmenEintrag[z]}.Addieren(firma, a.Firma, a);
        Gruppe{s.Haendler[z], haendlerEintrag[z]}.Addieren(haendlerNummer, a.Haendler, a);
    };

    for (ArtikelHandle h = erster; h; h = h->Nachfolger()) {
        const TDaten& a = *h;
        firma = firmen.Nummer(a.Firma.view());
        haendlerNummer = haendler.Nummer(a.Haendler.view());
        const std::int32_t nr = a.Kategorienummer;
        if (nr < 1 || nr > s.N) {
            // Never an index: the item still belongs to the collection.
            ++s.FremdeKategorien;
            // Such an item counts in the quantity and money totals and in the overall group
            // tables, but in no category row and not in the total length.
            summen(s.Gesamt(), a, false);
            gruppen(s.Gesamt(), a);
            continue;
        }
        const TKategorie& c = *kategorien[std::size_t(nr - 1)];
        const int g = nr - 1;
        // The switch governs length in the category row and the overall row only. The group
        // tables, the track and overhead line rows and the vehicle row add length whatever it
        // says.
        const bool laengeAn = c.Feldschalter[fsLaenge] != 0;
        ++s.Positionen[std::size_t(g)];
        summen(g, a, laengeAn);
        gruppen(g, a);
        summen(s.Gesamt(), a, laengeAn);
        gruppen(s.Gesamt(), a);
        const double laenge = a.Stueck * a.Laenge;
        // The kind bits are tested independently, so a category with several of them adds to
        // several summary rows.
        if (c.Kategorieart & KatArtOberleitung)
            s.Laengensummen[std::size_t(s.Oberleitung())] += laenge;
        if (c.Kategorieart & KatArtGleis)
            s.Laengensummen[std::size_t(s.Gleis())] += laenge;
        if (c.Kategorieart & 63)
            summen(s.Fahrzeuge(), a, true);
    }
    return s;
}

int Spaltenzahl(const Statistikeinstellung& e)
{
    // One column for the name plus one for each of the first six options that is on: three of them
    // on give 4.
    return 1 + int(std::count(e.Optionen.begin(), e.Optionen.begin() + 6, true));
}

AnsiString StatistikGeld(double betrag, const AnsiString& waehrung)
{
    // Positions 1 and 3 put the currency after the amount, the others before it; a blank separates
    // the two in either case.
    const int pos = formatLocale().waehrungsposition;
    if (pos == 1 || pos == 3)
        return FormatAnsi("%.2n %s", {betrag, waehrung});
    return FormatAnsi("%s %.2n", {waehrung, betrag});
}

AnsiString StatistikMenge(std::int32_t stueck)
{
    return FormatAnsi("%d ", {stueck});
}

AnsiString StatistikLaenge(double summe, bool metrisch)
{
    // A sum of 12500 is shown as 12.5 m, written with three decimals.
    if (metrisch)
        return FormatAnsi("%.3n m", {summe / 1000.0});
    return FormatAnsi("%.3n yards", {summe / 432.0});
}

AnsiString StatistikSteigerung(double katalog, double kauf)
{
    // Without a purchase sum there is nothing to divide by, so dashes appear. Catalogue 150
    // against purchase 100 gives 50 percent; a loss comes out negative.
    if (kauf > 0)
        return FormatAnsi("%.2n %%", {(katalog - kauf) / kauf * 100.0});
    return "---";
}

namespace {

// Values of one row in the option columns. steigerung and laenge give the
// texts of the two columns whose rules differ between the views.
template <class Steigerung, class Laenge>
std::vector<AnsiString> Werte(const AnsiString& name, std::int32_t stueck, double katalog, double schaetz, double kauf,
                              const Statistikeinstellung& e, Steigerung steigerung, Laenge laenge)
{
    // The cells follow the same option order as the headings in SummenZeileFuellen; a change in
    // one needs the same change in the other, or values slip under the wrong heading. The two
    // callables run only when their column is on.
    std::vector<AnsiString> z;
    z.reserve(7);
    z.push_back(name);
    const auto& o = e.Optionen;
    if (o[OptStueck])
        z.push_back(StatistikMenge(stueck));
    if (o[OptPreis])
        z.push_back(StatistikGeld(katalog, e.Waehrung));
    if (o[OptSchaetzwert])
        z.push_back(StatistikGeld(schaetz, e.Waehrung));
    if (o[OptKaufpreis])
        z.push_back(StatistikGeld(kauf, e.Waehrung));
    if (o[OptWertsteig])
        z.push_back(steigerung());
    if (o[OptLaenge])
        z.push_back(laenge());
    return z;
}

std::vector<AnsiString> ZeileVon(const TStatistik& s, int r, const AnsiString& name, const Statistikeinstellung& e,
                                 auto steigerung, auto laenge)
{
    const auto i = std::size_t(r);
    return Werte(name, s.Stueckzahlen[i], s.Katalogsummen[i], s.Schaetzsummen[i], s.Kaufsummen[i], e, steigerung,
                 laenge);
}

// Headings and the entire-collection row.
void SummenZeileFuellen(Statistiktabelle& t, const TStatistik& s, const Statistikeinstellung& e)
{
    // The first heading is empty and stands above the names, so Kopf has at least one entry even
    // with every option off.
    t.Kopf = {AnsiString()};
    const auto& o = e.Optionen;
    if (o[OptStueck])
        t.Kopf.push_back(TxtStueck);
    if (o[OptPreis])
        t.Kopf.push_back(TxtPreis);
    if (o[OptSchaetzwert])
        t.Kopf.push_back(TxtSchaetzwert);
    if (o[OptKaufpreis])
        t.Kopf.push_back(TxtKaufpreis);
    if (o[OptWertsteig])
        t.Kopf.push_back(TxtSteigerung);
    if (o[OptLaenge])
        t.Kopf.push_back(TxtLaenge);
    const int g = s.Gesamt();
    // The length cell is left blank on purpose of the layout: it is still pushed, so this row has
    // as many cells as there are headings.
    t.Summen[0] = ZeileVon(
        s, g, TxtGanzeSammlung, e,
        [&] { return StatistikSteigerung(s.Katalogsummen[std::size_t(g)], s.Kaufsummen[std::size_t(g)]); },
        [] { return AnsiString(); });
}

}  // namespace

Statistiktabelle SummenZeile(const TStatistik& s, const Statistikeinstellung& e)
{
    Statistiktabelle t;
    SummenZeileFuellen(t, s, e);
    return t;
}

Statistiktabelle UebersichtZeigen(const TStatistik& s, const TKategorieArray& kategorien, const Statistikeinstellung& e)
{
    Statistiktabelle t;
    SummenZeileFuellen(t, s, e);
    t.Titel = TxtStatistikTitel;
    t.AllesLabelSichtbar = false;
    if (s.N == 0 || kategorien.empty()) {
        t.Fehler = {"Error 1", "Error 7"};
    } else {
        // The sums may have been taken with a different number of categories than the list passed
        // now; the smaller count keeps both indexes in range.
        const int n = std::min<int>(s.N, int(kategorien.size()));
        for (int i = 0; i < n; ++i) {
            const TKategorie& k = *kategorien[std::size_t(i)];
            const double kat = s.Katalogsummen[std::size_t(i)], kauf = s.Kaufsummen[std::size_t(i)];
            t.Zeilen.push_back(ZeileVon(
                s, i, k.Name, e,
                [&] {
                    const double st = kauf > 0 ? (kat - kauf) / kauf * 100.0 : 0.0;
                    // A category row shows only a gain: catalogue 90 against purchase 100 gives
                    // dashes here, while the vehicle row below would show the minus 10 percent.
                    return kauf > 0 && st > 0 ? FormatAnsi("%n %%", {st}) : AnsiString("---");
                },
                [&] {
                    return (k.Kategorieart & 255) ? StatistikLaenge(s.Laengensummen[std::size_t(i)], e.Metrisch)
                                                  : AnsiString();
                }));
            // Verborgen runs parallel to Zeilen. An empty category keeps its row and is only
            // flagged, so row i still belongs to category i.
            t.Verborgen.push_back(e.Optionen[OptAUK] && s.Positionen[std::size_t(i)] == 0);
        }
    }
    const int f = s.Fahrzeuge();
    t.Summen[1] = ZeileVon(
        s, f, TxtNurFahrzeuge, e,
        [&] {
            const double kat = s.Katalogsummen[std::size_t(f)], kauf = s.Kaufsummen[std::size_t(f)];
            return kauf > 0 ? FormatAnsi("%n %%", {(kat - kauf) / kauf * 100.0}) : AnsiString("---");
        },
        [&] { return StatistikLaenge(s.Laengensummen[std::size_t(f)], e.Metrisch); });
    return t;
}

Statistiktabelle GruppenZeigen(const TStatistik& s, const TKategorieArray& kategorien, const TAddressLists* adressen,
                               const Statistikeinstellung& e, std::int32_t auswahl, int art)
{
    Statistiktabelle t;
    SummenZeileFuellen(t, s, e);
    int zeile = s.Gesamt();
    const bool haendler = art == 1;
    AnsiString summenname = haendler ? TxtAlleHaendler : TxtAlleHersteller;
    t.Titel = TxtStatistikTitel;
    // An auswahl that names no existing category falls back to the whole collection, with the
    // general title and sum caption.
    if (auswahl != GesamtAuswahl && auswahl >= 0 && auswahl < s.N && std::size_t(auswahl) < kategorien.size()) {
        zeile = auswahl;
        const AnsiString& name = kategorien[std::size_t(auswahl)]->Name;
        t.Titel = AnsiString(TxtStatistikTitel) + " - " + name;
        summenname = TxtDavon + name;
    }
    t.AllesLabelSichtbar = true;
    const THersteller& g = haendler ? s.Haendler[std::size_t(zeile)] : s.Hersteller[std::size_t(zeile)];
    const std::size_t m = g.Anzahl();

    // By name, lower-cased, bytes unsigned; equal names keep their order.
    std::vector<AnsiString> schluessel(m);
    // The lower-cased keys are made once per name rather than in each comparison of the sort.
    for (std::size_t k = 0; k < m; ++k)
        schluessel[k] = g.Namen[k].toLowerAscii();
    // Only a list of indexes is sorted; the parallel vectors in g stay as they are and are read
    // through folge.
    std::vector<std::size_t> folge(m);
    std::iota(folge.begin(), folge.end(), std::size_t(0));
    std::stable_sort(folge.begin(), folge.end(),
                     [&](std::size_t a, std::size_t b) { return schluessel[a].view() < schluessel[b].view(); });

    const TAddressList* hersteller = nullptr;
    // Only makers get a display name from an address list; dealers appear under the name stored
    // with the items.
    if (!haendler && adressen && adressen->Anzahl() > 0)
        hersteller = &adressen->Liste(0);
    auto anzeigename = [&](const AnsiString& kuerzel) -> AnsiString {
        if (!hersteller)
            return kuerzel;
        try {
            // A lookup that throws must not stop the table, so the stored name is shown instead.
            // Sorting used the stored names too, so rows may look out of order by display name.
            return hersteller->SucheKuerzel(kuerzel).Anzeigename;
        } catch (const std::exception&) {
            return kuerzel;
        }
    };
    auto laenge = [&](double l) { return l > 0 ? StatistikLaenge(l, e.Metrisch) : AnsiString(); };

    for (std::size_t k : folge) {
        t.Zeilen.push_back(Werte(
            haendler ? g.Namen[k] : anzeigename(g.Namen[k]), g.Stueck[k], g.Katalogwert[k], g.Schaetzwert[k],
            g.Kaufpreis[k], e, [&] { return StatistikSteigerung(g.Katalogwert[k], g.Kaufpreis[k]); },
            [&] { return laenge(g.Laenge[k]); }));
        t.Verborgen.push_back(false);
    }
    if (m > 0) {
        const auto r = std::size_t(zeile);
        t.Summen[1] = ZeileVon(
            s, zeile, summenname, e, [&] { return StatistikSteigerung(s.Katalogsummen[r], s.Kaufsummen[r]); },
            [&] { return laenge(s.Laengensummen[r]); });
    } else {
        // An empty group still gets one visible row with a notice, and both this row and the sum
        // row are filled up with blank cells to the width of the headings.
        std::vector<AnsiString> leer(t.Kopf.size());
        leer[0] = TxtKeineDaten;
        t.Zeilen.push_back(leer);
        t.Verborgen.push_back(false);
        t.Summen[1] = std::vector<AnsiString>(t.Kopf.size());
        t.Summen[1][0] = summenname;
    }
    return t;
}

Statistiklabels LabelsBerechnen(const TStatistik& s, std::int32_t anzahl, const AnsiString& waehrung)
{
    Statistiklabels l;
    const auto g = std::size_t(s.Gesamt());
    // Catalogue minus purchase over the whole collection: 150 against 100 gives 50, and the result
    // is negative when more was paid.
    const double differenz = s.Katalogsummen[g] - s.Kaufsummen[g];
    const int pos = formatLocale().waehrungsposition;
    l.Wertsteigerung = AnsiString(TxtWertsteigerungGesamt)
        + ((pos == 1 || pos == 3) ? FormatAnsi(" %.2n %s", {differenz, waehrung})
                                  : FormatAnsi(" %s %.2n", {waehrung, differenz}));
    // Counts the distinct makers regardless of letter case; items without a maker count together
    // as one. The item count in the next label comes from the caller, not from s.
    const int firmen = int(s.Hersteller[g].Anzahl());
    l.Firmen = firmen == 1 ? AnsiString(TxtHerstellerAnzahlEins) : FormatAnsi(TxtHerstellerAnzahl, {firmen});
    l.Positionen = anzahl == 1 ? AnsiString(TxtArtikelAnzahlEins) : FormatAnsi(TxtArtikelAnzahl, {anzahl});
    const double gleis = s.Laengensummen[std::size_t(s.Gleis())];
    // Both percentages divide by the track length, so without any track they show dashes. Vehicles
    // of 5000 on track of 20000 give 25 percent; values above 100 are possible.
    if (gleis > 0) {
        l.Fahrzeugeinnahme = FormatAnsi(TxtGleisabdeckung,
                                        {s.Laengensummen[std::size_t(s.Fahrzeuge())] / gleis * 100.0});
        l.Elektrifizierung = FormatAnsi(TxtElektrifiziert,
                                        {s.Laengensummen[std::size_t(s.Oberleitung())] / gleis * 100.0});
    } else {
        l.Fahrzeugeinnahme = "---";
        l.Elektrifizierung = "---";
    }
    return l;
}
