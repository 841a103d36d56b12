/*
 * Prints the statistics as one grid that flows over as many pages as its rows need.
 * StatistikDrucken builds a printer object for a single job; Drucken fixes the column edges first,
 * then moves y_ down the page while the heading and row methods draw at that height. Rules and
 * separators are only collected on the way, so RasterZeichnen has to run before each page change
 * and once more before Abschliessen.
 */
#include "itemwindows/core/statistikdruck.h"

#include "model/texte.h"
#include "pictures/canvastext.h"
#include "platform/format.h"

#include <QPrinter>

// Works from the right edge leftwards, so what the integer division leaves over falls to column 0.
// With w = 1000 and n = 4 the step is 200: column 3 spans 810 to 1000, column 2 610 to 790, column
// 1 410 to 590 and column 0 0 to 390. Zero or negative n gives an empty list.
std::vector<std::pair<int, int>> StatistikSpalten(int w, int n)
{
    std::vector<std::pair<int, int>> g(std::size_t(std::max(n, 0)));
    int b = w;
    for (int t = n - 1; t >= 0; --t) {
        g[std::size_t(t)].second = t == n - 1 ? b : b - 10;
        b -= w / (n + 1);
        g[std::size_t(t)].first = b + 10;
    }
    if (n > 0)
        g[0].first = 0;
    return g;
}

namespace {

class Statistikdrucker : TTabellendruck {
public:
    Statistikdrucker(QPrinter& p, const Statistikdruckauftrag& a) : TTabellendruck(p), a_(a) {}

    Druckbericht Drucken()
    {
        Druckbericht bericht;
        if (!Beginnen(a_.Jobtitel, a_.Schriftgroesse, bericht))
            return bericht;
        spalten_ = StatistikSpalten(seite_.W(), int(a_.Kopf.size()));
        Kopf();
        y_ = L_;
        trennerOben_ = y_;
        Spaltentitel();

        // The grid's rows, then one empty line where the first sum row goes.
        for (std::size_t r = 0; r <= a_.Zeilen.size(); ++r) {
            // Even a break before trailing hidden rows leaves no empty page, because the pass
            // after the last row still follows with the sums.
            if (y_ > seite_.H() - 6 * L_)
                Seitenumbruch();
            // Rows beyond the end of Verborgen count as visible.
            if (r < a_.Zeilen.size() && r < a_.Verborgen.size() && a_.Verborgen[r])
                continue;
            y_ += L_;
            if (r < a_.Zeilen.size()) {
                Schrift(false, false);
                Zeile(a_.Zeilen[r]);
            }
        }
        regeln_.push_back(y_);
        Schrift(false, false);
        Zeile(a_.Summen[0]);
        // Stays set for the label lines below as well, so they print bold like the second sum row.
        Schrift(true, false);
        y_ += L_;
        Zeile(a_.Summen[1]);
        y_ += L_;
        regeln_.push_back(y_);
        regeln_.push_back(y_ + L_ / 6);
        trennerUnten_ = y_;
        y_ += L_ / 2;
        for (const AnsiString& label : a_.Labels) {
            TextAus(0, y_, seite_.Canvas(), label);
            y_ += L_;
        }
        regeln_.push_back(y_);

        const int rechts = spalten_.empty() ? seite_.W() : spalten_.back().second;
        y_ = seite_.Fusszeile(a_.Schrift, a_.Schriftgroesse, rechts, y_, a_.Dateiname);
        RasterZeichnen();
        Abschliessen(bericht);
        return bericht;
    }

private:
    void Schrift(bool fett, bool kursiv) { seite_.SchriftSetzen(a_.Schrift, L_, fett, kursiv); }

    void Kopf()
    {
        Schrift(true, true);
        TextAus(0, 0, seite_.Canvas(),
                AnsiString(Produktname) + " " + Versionstext + " " + TxtStatistik + "      -      " + TxtSeite
                    + FormatAnsi("%d", {seite_.Seitennummer()}));
        TextRechts(seite_.W(), 0, seite_.Canvas(), AnsiString(TxtStand) + " " + a_.Datum);
    }

    void Spaltentitel()
    {
        Schrift(true, false);
        for (int t = int(spalten_.size()) - 1; t >= 1; --t)
            TextRechts(spalten_[std::size_t(t)].second, y_, seite_.Canvas(), a_.Kopf[std::size_t(t)]);
        if (!a_.Kopf.empty())
            TextAus(0, y_, seite_.Canvas(), a_.Kopf[0]);
        regeln_.push_back(y_);
        Schrift(false, false);
    }

    // Values right-aligned and never cut; the name cut to its column.
    void Zeile(const std::vector<AnsiString>& z)
    {
        QPainter& c = seite_.Canvas();
        for (int t = int(spalten_.size()) - 1; t >= 1; --t)
            if (std::size_t(t) < z.size())
                TextRechts(spalten_[std::size_t(t)].second, y_, c, z[std::size_t(t)]);
        if (!z.empty() && !spalten_.empty())
            TextAus(0, y_, c, TextKuerzen(z[0], c, spalten_[0].second - spalten_[0].first));
    }

    void Seitenumbruch()
    {
        regeln_.push_back(y_ + L_);
        trennerUnten_ = y_ + L_;
        RasterZeichnen();
        seite_.NeueSeite();
        y_ = 0;
        // The first entry is the heading's height, L_ on every page, so it is kept while the
        // finished page's other rules go; trennerOben_ stays valid for the same reason.
        regeln_.resize(std::min<std::size_t>(regeln_.size(), 1));
        Kopf();
        y_ = L_;
        Spaltentitel();
    }

    const Statistikdruckauftrag& a_;
};

}  // namespace

Druckbericht StatistikDrucken(QPrinter& drucker, const Statistikdruckauftrag& auftrag)
{
    return DruckSicher([&] { return Statistikdrucker(drucker, auftrag).Drucken(); });
}
