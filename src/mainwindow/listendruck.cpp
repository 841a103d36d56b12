#include "mainwindow/listendruck.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "pictures/canvastext.h"
#include "pictures/druckseite.h"
#include "platform/format.h"

#include <QPrinter>
#include <algorithm>
#include <numeric>

std::vector<std::pair<int, int>> Spaltengeometrie(int w, const std::vector<std::int32_t>& breiten)
{
    const std::size_t n = breiten.size();
    std::vector<std::pair<int, int>> g(n);
    if (n == 0)
        return g;
    double summe = 0;
    for (std::int32_t b : breiten)
        summe += std::max(b, 0);
    int b = w;
    for (std::size_t i = n; i-- > 0;) {
        g[i].second = i == n - 1 ? b : b - 10;
        const double breite = std::max(breiten[i], 0);
        if (summe > 0) {
            if (breite > 0)
                b -= RundeGerade(w / (summe / breite));
        } else {
            b -= RundeGerade(double(w) / double(n));
        }
        g[i].first = b + 10;
    }
    g[0].first = 0;
    return g;
}

bool QuerformatFrage(const QPrinter& drucker, std::size_t spalten)
{
    return drucker.pageLayout().orientation() != QPageLayout::Landscape && spalten > 8;
}

namespace {

struct Summen {
    std::int32_t Stueck = 0;
    double Katalog = 0, Kauf = 0, Schaetz = 0;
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
        for (const auto& s : a_.Spalten)
            breiten.push_back(s.Breite);
        spalten_ = Spaltengeometrie(seite_.W(), breiten);
        rechterRand_ = spalten_.empty() ? seite_.W() : spalten_.back().second;

        Kopf(true);
        y_ = L_;
        trennerOben_ = y_;
        seite_.StiftSetzen(1);
        Spaltentitel();

        for (std::size_t k = 0; k < a_.Zeilenzahl; ++k) {
            if (k % 256 == 0 && a_.Fortschritt && !a_.Fortschritt(k, a_.Zeilenzahl)) {
                seite_.Abbrechen();
                bericht.Ergebnis = Druckergebnis::Abgebrochen;
                bericht.Seiten = seite_.Seitennummer();
                return bericht;
            }
            if (y_ > seite_.H() - 4 * L_)
                Seitenumbruch();
            y_ += L_;
            seite_.SchriftSetzen(a_.Schrift, L_, false, false);
            for (int t = 0; t < int(spalten_.size()); ++t)
                Zelle(t, a_.Zelltext(k, t));
            const TDaten& d = a_.Artikel(k);
            summen_.Stueck += d.Stueck;
            summen_.Katalog += d.Stueck * d.Katalogwert;
            summen_.Kauf += d.Stueck * d.Kaufpreis;
            summen_.Schaetz += d.Stueck * d.Schaetzwert;
        }

        Summenblock(false);
        regeln_.push_back(y_ + L_ / 6);

        y_ = seite_.Fusszeile(a_.Schrift, a_.Schriftgroesse, rechterRand_, y_, a_.Dateiname);
        trennerUnten_ = y_;
        RasterZeichnen();
        if (a_.Fortschritt)
            a_.Fortschritt(a_.Zeilenzahl, a_.Zeilenzahl);
        bericht.Seiten = seite_.Seitennummer();
        seite_.Beenden();
        return bericht;
    }

private:
    void Kopf(bool ersteSeite)
    {
        seite_.SchriftSetzen(a_.Schrift, L_, true, true);
        AnsiString links = AnsiString(TxtGesamtansicht) + " " + a_.Ansichtstitel;
        if (ersteSeite && a_.Gefiltert)
            links += TxtGefiltert;
        TextAus(0, 0, seite_.Canvas(), links);
        const AnsiString rechts = AnsiString(TxtSeite) + FormatAnsi("%d  -  ", {seite_.Seitennummer()}) + TxtStand +
                                  " " + a_.Datum;
        TextRechts(seite_.W(), 0, seite_.Canvas(), rechts);
    }

    void Spaltentitel()
    {
        seite_.SchriftSetzen(a_.Schrift, L_, true, false);
        for (std::size_t t = 0; t < spalten_.size(); ++t) {
            const auto [l, r] = spalten_[t];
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
        case 1:
            TextRechts(r, y_, c, s);
            break;
        case 2:
            TextMitte((l + r) / 2, y_, c, s);
            break;
        default:
            TextAus(l, y_, c, s);
        }
    }

    void Summenzeile()
    {
        for (int t = 0; t < int(spalten_.size()); ++t) {
            AnsiString text;
            switch (a_.Spalten[std::size_t(t)].Feldcode) {
            case 7:
                text = FormatAnsi("%d", {summen_.Stueck});
                break;
            case 18:
                text = FormatAnsi("%.2n %s", {summen_.Katalog, Dateiwaehrung.wert()});
                break;
            case 75:
                text = FormatAnsi("%.2n %s", {summen_.Kauf, Dateiwaehrung.wert()});
                break;
            case 76:
                text = FormatAnsi("%.2n %s", {summen_.Schaetz, Dateiwaehrung.wert()});
                break;
            default:
                continue;
            }
            Zelle(t, text);
        }
    }

    // The sums so far on a line of their own between two rules.
    void Summenblock(bool kursiv)
    {
        y_ += L_;
        regeln_.push_back(y_);
        seite_.SchriftSetzen(a_.Schrift, L_, true, kursiv);
        Summenzeile();
        y_ += L_;
        regeln_.push_back(y_);
    }

    void Seitenumbruch()
    {
        Summenblock(true);
        TextRechts(rechterRand_, y_, seite_.Canvas(),
                   AnsiString(TxtFortsetzung) + FormatAnsi(" %d", {seite_.Seitennummer() + 1}));
        trennerUnten_ = y_;
        RasterZeichnen();
        regeln_.clear();
        seite_.NeueSeite();
        seite_.StiftSetzen(1);
        Kopf(false);
        y_ = L_;
        regeln_.push_back(y_);
        Spaltentitel();
        y_ += L_;
        regeln_.push_back(y_);
        seite_.SchriftSetzen(a_.Schrift, L_, true, true);
        Summenzeile();
    }

    const Listendruckauftrag& a_;
    int rechterRand_ = 0;
    Summen summen_;
};

}  // namespace

Druckbericht ListeDrucken(QPrinter& drucker, const Listendruckauftrag& auftrag)
{
    return Listendrucker(drucker, auftrag).Drucken();
}
