/*
 * Prints the item list as a ruled table, with running sums at each page break and totals at the
 * end. ListeDrucken creates a Listendrucker for one job; its Drucken fixes the columns through
 * Spaltengeometrie, then draws row after row downwards. The positions of the rules collect in
 * regeln_ while text is drawn, and RasterZeichnen draws them once the lower end of the grid is
 * known, so it has to run before a new page starts. Each item is added to the sums after its row
 * is drawn, so a page break shows just the rows already printed.
 */
#include "mainwindow/listendruck.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "pictures/canvastext.h"
#include "pictures/druckseite.h"
#include "platform/codepage.h"
#include "platform/format.h"

#include <QFontMetrics>
#include <QPrinter>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Splits the width w among the columns by weight and returns the left and right edge of each.
// Where possible, a column is widened until its heading fits.
std::vector<std::pair<int, int>> Spaltengeometrie(int w, const std::vector<std::int32_t>& breiten,
                                                  const std::vector<int>& mindest)
{
    const std::size_t n = breiten.size();
    std::vector<std::pair<int, int>> g(n);
    if (n == 0)
        return g;
    double summe = 0;
    for (std::int32_t b : breiten)
        summe += std::max(b, 0);
    // Each column's weight and share of w.
    std::vector<double> gewicht(n), anteil(n);
    for (std::size_t i = 0; i < n; ++i) {
        // If no column has a positive width, all get equal shares. Otherwise a width of 0 or less
        // yields a share of 0.
        gewicht[i] = summe > 0 ? std::max(breiten[i], 0) : 1;
        anteil[i] = summe > 0 ? (gewicht[i] > 0 ? w / (summe / gewicht[i]) : 0) : double(w) / double(n);
    }

    // The share a column needs for its heading: the heading, the gaps at its
    // sides and half a unit of rounding; the first column takes what the
    // others' rounding leaves, so it keeps a little more.
    std::vector<double> bedarf(n, 0);
    double bedarfSumme = 0;
    for (std::size_t i = 0; i < mindest.size() && i < n; ++i) {
        if (gewicht[i] <= 0 || mindest[i] <= 0)
            continue;
        // These margins match the gaps cut off at the end: 10 units on each side that faces a
        // neighbour, so 20 for an inner column and none for a single one.
        const int rand = n == 1 ? 0 : (i == 0 || i == n - 1) ? 10 : 20;
        // A heading 80 units wide needs 101 in an inner column. As the first of six columns it
        // needs 80 + 10 + 1 + 3 = 94.
        bedarf[i] = mindest[i] + rand + 1 + (i == 0 ? double(n) / 2 : 0);
        bedarfSumme += bedarf[i];
    }
    // If the headings together need more than the page offers, the plain shares stay and
    // Spaltentitel shortens the texts.
    if (bedarfSumme > 0 && bedarfSumme <= w) {
        // Too narrow columns get what they need; the others share the rest
        // by their weights, until no share is below its need.
        std::vector<bool> fest(n, false);
        // Each pass fixes at least one more column or ends the loop. With w = 1000, weights 10 and
        // 90 and needs 150 and 100, the first share of 100 is too small and is fixed at 150; the
        // second pass gives the other column 850.
        for (bool weiter = true; weiter;) {
            weiter = false;
            double rest = w, frei = 0;
            for (std::size_t i = 0; i < n; ++i) {
                if (fest[i])
                    rest -= bedarf[i];
                else
                    frei += gewicht[i];
            }
            for (std::size_t i = 0; i < n; ++i) {
                if (fest[i])
                    continue;
                const double a = frei > 0 && gewicht[i] > 0 ? rest / (frei / gewicht[i]) : 0;
                if (a < bedarf[i]) {
                    fest[i] = true;
                    weiter = true;
                }
            }
            // Shares are replaced only in the last pass, and only if some column was fixed.
            if (!weiter && std::find(fest.begin(), fest.end(), true) != fest.end())
                for (std::size_t i = 0; i < n; ++i)
                    anteil[i] = fest[i] ? bedarf[i] : frei > 0 && gewicht[i] > 0 ? rest / (frei / gewicht[i]) : 0;
        }
    }

    // The edges are set from right to left, with 20 units between neighbours. For w = 1000 and
    // shares 250 and 750 the last column runs from 260 to 1000 and the first from 0 to 240.
    int b = w;
    for (std::size_t i = n; i-- > 0;) {
        g[i].second = i == n - 1 ? b : b - 10;
        b -= RundeGerade(anteil[i]);
        g[i].first = b + 10;
    }
    // The first column has no neighbour on its left and starts at 0, so it absorbs the rounding of
    // the others.
    g[0].first = 0;
    return g;
}

// Landscape is suggested from nine columns on, unless it is already set.
bool QuerformatFrage(const QPrinter& drucker, std::size_t spalten)
{
    return drucker.pageLayout().orientation() != QPageLayout::Landscape && spalten > 8;
}

namespace {

struct Summen {
    std::int32_t Stueck = 0;
    double Katalog = 0, Kauf = 0, Schaetz = 0;
};

// Lookup by the bytes of a text without making a string of them.
struct TextHash {
    using is_transparent = void;
    // Stored strings and searched views both pass through this operator, so equal bytes give equal
    // hashes and the lookup without a copy works.
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

class Listendrucker : TTabellendruck {
public:
    Listendrucker(QPrinter& p, const Listendruckauftrag& a) : TTabellendruck(p), a_(a) {}

    Druckbericht Drucken()
    {
        Druckbericht bericht;
        if (!Beginnen(a_.Jobtitel, a_.Schriftgroesse, bericht))
            return bericht;
        std::vector<std::int32_t> breiten;
        std::vector<int> titelbreiten;
        // The headings are printed bold, so the bold font has to be set before their widths are
        // measured.
        seite_.SchriftSetzen(a_.Schrift, L_, true, false);
        for (const auto& s : a_.Spalten) {
            breiten.push_back(s.Breite);
            titelbreiten.push_back(TextBreite(seite_.Canvas(), s.Titel));
        }
        spalten_ = Spaltengeometrie(seite_.W(), breiten, titelbreiten);
        rechterRand_ = spalten_.empty() ? seite_.W() : spalten_.back().second;
        gemessen_.resize(spalten_.size());

        Kopf(true);
        y_ = L_;
        trennerOben_ = y_;
        seite_.StiftSetzen(1);
        Spaltentitel();

        for (std::size_t k = 0; k < a_.Zeilenzahl; ++k) {
            // Progress is reported before the first row and then every 256 rows. If the callback
            // returns false, the job is aborted and the report gives the page reached.
            if (k % 256 == 0 && a_.Fortschritt && !a_.Fortschritt(k, a_.Zeilenzahl)) {
                seite_.Abbrechen();
                bericht.Ergebnis = Druckergebnis::Abgebrochen;
                bericht.Seiten = seite_.Seitennummer();
                return bericht;
            }
            if (y_ > seite_.H() - 4 * L_)
                Seitenumbruch();
            y_ += L_;
            Zeilenschrift();
            for (std::size_t t = 0; t < spalten_.size(); ++t)
                Zeilenzelle(t, a_.Zelltext(k, int(t)));
            const TDaten& d = a_.Artikel(k);
            summen_.Stueck += d.Stueck;
            // The values are per piece, so each is multiplied by the quantity before it is added.
            summen_.Katalog += d.Stueck * d.Katalogwert;
            summen_.Kauf += d.Stueck * d.Kaufpreis;
            summen_.Schaetz += d.Stueck * d.Schaetzwert;
        }

        Summenblock(false);
        // The grid ends at the totals; the double rule closes it below.
        trennerUnten_ = y_;
        regeln_.push_back(y_ + L_ / 6);

        seite_.Fusszeile(a_.Schrift, a_.Schriftgroesse, rechterRand_, y_, a_.Dateiname);
        RasterZeichnen();
        // The closing call reports the full count; its answer is ignored, as all rows are already
        // drawn.
        if (a_.Fortschritt)
            a_.Fortschritt(a_.Zeilenzahl, a_.Zeilenzahl);
        Abschliessen(bericht);
        return bericht;
    }

private:
    void Schrift(bool fett, bool kursiv)
    {
        // Font changes other than for rows go through here, because clearing the flag makes
        // Zeilenschrift set the row font again.
        seite_.SchriftSetzen(a_.Schrift, L_, fett, kursiv);
        zeilenschrift_ = false;
    }

    // The rows' font, set again only after another one was used; its
    // metrics are taken once.
    void Zeilenschrift()
    {
        if (zeilenschrift_)
            return;
        seite_.SchriftSetzen(a_.Schrift, L_, false, false);
        zeilenschrift_ = true;
        if (!metrik_) {
            // The metrics can be kept for the whole job, since the row font always uses the same
            // face and size.
            metrik_.emplace(seite_.Canvas().fontMetrics());
            oberlaenge_ = metrik_->ascent();
        }
    }

    void Kopf(bool ersteSeite)
    {
        Schrift(true, true);
        AnsiString links = AnsiString(TxtGesamtansicht) + " " + a_.Ansichtstitel;
        // The note about the filter appears on the first page only.
        if (ersteSeite && a_.Gefiltert)
            links += TxtGefiltert;
        TextAus(0, 0, seite_.Canvas(), links);
        const AnsiString rechts = AnsiString(TxtSeite) + FormatAnsi("%d  -  ", {seite_.Seitennummer()}) + TxtStand + " "
            + a_.Datum;
        TextRechts(seite_.W(), 0, seite_.Canvas(), rechts);
    }

    void Spaltentitel()
    {
        Schrift(true, false);
        for (std::size_t t = 0; t < spalten_.size(); ++t) {
            const auto [l, r] = spalten_[t];
            // A column without room gets no heading, just as its cells are skipped.
            if (r > l)
                TextAus(l, y_, seite_.Canvas(), TextKuerzen(a_.Spalten[t].Titel, seite_.Canvas(), r - l));
        }
        regeln_.push_back(y_);
        regeln_.push_back(y_ + L_);
    }

    // A text in column t, cut to its width and placed by its alignment.
    void Zelle(int t, const AnsiString& text)
    {
        const auto [l, r] = spalten_[std::size_t(t)];
        if (r <= l)
            return;  // a column without room: its whole text would run over its neighbours
        QPainter& c = seite_.Canvas();
        const AnsiString s = TextKuerzen(text, c, r - l);
        switch (a_.Spalten[std::size_t(t)].Ausrichtung) {
        case 1: TextRechts(r, y_, c, s); break;
        case 2: TextMitte((l + r) / 2, y_, c, s); break;
        default: TextAus(l, y_, c, s);
        }
    }

    // The same for a row's cell in the rows' font. Cut and width are
    // measured once per text of a column: a column's texts repeat (makers,
    // prices, flags, dates), and measuring is most of a printed row's work.
    void Zeilenzelle(std::size_t t, const AnsiString& text)
    {
        const auto [l, r] = spalten_[t];
        if (r <= l || text.empty())
            return;
        auto& gemessen = gemessen_[t];
        Kuerzung k;
        QString s;
        // The kept length applies to the bytes as well as to the converted text, because cp1252
        // has one byte per character. Results are held per column since the available width
        // differs.
        if (const auto it = gemessen.find(text.view()); it != gemessen.end()) {
            k = it->second;
            s = cp1252ToQString(text.view().substr(0, k.Laenge));
        } else {
            s = text.toQString();
            k = KuerzungMessen(s, *metrik_, r - l);
            s.truncate(qsizetype(k.Laenge));
            // Limits the memory used per column. The current result is held in k, so emptying the
            // map does not affect it.
            if (gemessen.size() >= 4096)
                gemessen.clear();  // a column of texts that seldom repeat
            gemessen.emplace(std::string(text.view()), k);
        }
        // In a column from 260 to 1000, a text 100 wide starts at 900 when right-aligned and at
        // 580 when centred.
        int x = l;
        switch (a_.Spalten[t].Ausrichtung) {
        case 1: x = r - k.Breite; break;
        case 2: x = (l + r) / 2 - k.Breite / 2; break;
        default: break;
        }
        // drawText expects the baseline, so the ascent is added to the top of the line.
        seite_.Canvas().drawText(QPoint(x, y_ + oberlaenge_), s);
    }

    // Writes a sum only under the columns for quantity, catalogue value, purchase price and
    // estimate, recognised by their field codes; the others stay empty. A column that is not
    // printed therefore shows no sum.
    void Summenzeile()
    {
        for (int t = 0; t < int(spalten_.size()); ++t) {
            AnsiString text;
            switch (a_.Spalten[std::size_t(t)].Feldcode) {
            case 7: text = FormatAnsi("%d", {summen_.Stueck}); break;
            case 18: text = FormatAnsi("%.2n %s", {summen_.Katalog, a_.Waehrung}); break;
            case 75: text = FormatAnsi("%.2n %s", {summen_.Kauf, a_.Waehrung}); break;
            case 76: text = FormatAnsi("%.2n %s", {summen_.Schaetz, a_.Waehrung}); break;
            default: continue;
            }
            Zelle(t, text);
        }
    }

    // The sums so far on a line of their own between two rules.
    void Summenblock(bool kursiv)
    {
        // Moves down two lines in total and ends on the lower rule, where the continuation note or
        // the footer is placed.
        y_ += L_;
        regeln_.push_back(y_);
        Schrift(true, kursiv);
        Summenzeile();
        y_ += L_;
        regeln_.push_back(y_);
    }

    void Seitenumbruch()
    {
        // The old page is finished first: sums, continuation note, then the grid from the
        // collected rules. Only then are the rules cleared and the next page begun.
        Summenblock(true);
        TextRechts(rechterRand_, y_, seite_.Canvas(),
                   AnsiString(TxtFortsetzung) + FormatAnsi(" %d", {seite_.Seitennummer() + 1}));
        trennerUnten_ = y_;
        RasterZeichnen();
        regeln_.clear();
        seite_.NeueSeite();
        // A new page needs its font and pen set again, so the row font no longer counts as active.
        zeilenschrift_ = false;
        seite_.StiftSetzen(1);
        Kopf(false);
        y_ = L_;
        regeln_.push_back(y_);
        Spaltentitel();
        y_ += L_;
        regeln_.push_back(y_);
        Schrift(true, true);
        // The sums so far are repeated below the headings as the amount carried forward, and the
        // next row follows one line lower.
        Summenzeile();
    }

    // Held by reference, so the job must outlive the printer object; ListeDrucken ensures this by
    // running it within a single expression.
    const Listendruckauftrag& a_;
    int rechterRand_ = 0;
    Summen summen_;
    bool zeilenschrift_ = false;
    std::optional<QFontMetrics> metrik_;
    int oberlaenge_ = 0;
    std::vector<std::unordered_map<std::string, Kuerzung, TextHash, std::equal_to<>>> gemessen_;
};

}  // namespace

Druckbericht ListeDrucken(QPrinter& drucker, const Listendruckauftrag& auftrag)
{
    return DruckSicher([&] { return Listendrucker(drucker, auftrag).Drucken(); });
}
