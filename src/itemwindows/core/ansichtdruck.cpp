/*
 * Lays a filled item sheet out on the printer's pages and reports how the job went. One cursor,
 * Y_, runs down the page: the steps draw at it and move it on, so their order in the code is the
 * order on paper, and a continuation page starts when the room left runs short. Drucken opens the
 * job, prints header, pairs and notes with the pictures above or below them, and then ends or
 * drops the job. Picture sizes and line cuts are worked out by free functions that do not touch
 * the printer.
 */
#include "itemwindows/core/ansichtdruck.h"

#include "model/texte.h"
#include "pictures/bildladen.h"
#include "pictures/canvastext.h"
#include "platform/format.h"

#include <QImage>
#include <QPrinter>
#include <cmath>

// Up to a ratio r of 3 the picture fills the column; a steeper one takes its width from the
// budget, which makes it about as tall as the budget. In a column 900 wide, 300 x 300 pixels give
// 900 x 900; a maxHoehe of 700 cuts that to 700 x 700, and links moves in by (900 - 700) / 2 =
// 100.
std::optional<QRect> BildRechteck(int x, int y, int spaltenbreite, int budget, int pixelBreite, int pixelHoehe,
                                  int maxHoehe, int platz)
{
    if (pixelBreite <= 0 || pixelHoehe <= 0)
        return std::nullopt;
    const double r = double(pixelHoehe) / double(pixelBreite);
    int w = r > 3 ? RundeGerade(budget / r) : spaltenbreite;
    int h = RundeGerade(r * w);
    if (h > maxHoehe) {
        h = maxHoehe;
        w = RundeGerade(h / r);
    }
    // Never below the page's foot.
    if (h > platz) {
        // A negative platz counts as 0, so width and height become 0 and the result is nullopt.
        h = std::max(platz, 0);
        w = RundeGerade(h / r);
    }
    if (w <= 0 || h <= 0)
        return std::nullopt;
    const int links = x + (spaltenbreite - w) / 2;
    // Starts one unit below y, so the caller must pass a platz one smaller than its room.
    return QRect(QPoint(links, y + 1), QSize(w, h));
}

QStringList NotizzeileTeilen(const AnsiString& zeile, const std::function<bool(const AnsiString&)>& passt)
{
    QStringList teile;
    AnsiString rest = zeile;
    // Each round takes off at least one character, so the loop ends even if passt refuses every
    // text.
    while (!passt(rest) && rest.size() > 1) {
        // Move characters from the end until the first part fits and ends
        // with a blank or is shorter than 20 characters.
        std::size_t n = rest.size();
        while (n > 1) {
            --n;
            const AnsiString vorn = rest.left(n);
            // The blank stays with the first part. If 30 characters fit and the last blank among
            // them is the 25th, the cut comes after 25; with no blank from the 20th to the 30th it
            // comes after 19, even inside a word.
            if (passt(vorn) && (vorn[n - 1] == ' ' || n < 20))
                break;
        }
        teile << rest.left(n).toQString();
        rest = rest.mid(n);
    }
    // An empty line arrives here as one empty part, so blank lines in the notes keep their height.
    teile << rest.toQString();
    return teile;
}

namespace {

// Keeps references to the sheet and the options, so both must outlive it. One object prints one
// job: abgebrochen_ is not reset.
class Ansichtdrucker {
public:
    Ansichtdrucker(QPrinter& p, const Ansichtblatt& b, const Ansichtdruckoptionen& o) : seite_(p), b_(b), o_(o) {}

    Ansichtdruckbericht Drucken()
    {
        Ansichtdruckbericht bericht;
        if (!seite_.Beginnen(o_.Jobtitel.toQString())) {
            bericht.Ergebnis = Druckergebnis::DruckerFehlt;
            bericht.Grund = seite_.Grund();
            return bericht;
        }
        W_ = seite_.W();
        H_ = seite_.H();
        HALF_ = W_ / 2;
        // G_ is the width of a title column, RX_ where the right value column begins. A page 1900
        // wide gives HALF_ 950, G_ 380 and RX_ 1330.
        G_ = 2 * (HALF_ / 5);
        RX_ = HALF_ + G_;
        L_ = o_.Schriftgroesse * 4;
        schrift_ = o_.Schrift;
        seite_.StiftSetzen(3);

        Schrift(true, false);
        TextAus(0, 0, c(), b_.Titel);
        Y_ = L_;
        Kopfzeile();
        // The rule lies one line below Y_; the extra quarter is the gap under it, 8 units for L_ =
        // 32.
        Y_ += RundeGerade(L_ * 1.25);

        const bool bilder = o_.MitBild && (!b_.Bildpfad1.empty() || !b_.Bildpfad2.empty());
        if (bilder && o_.GraphikOben)
            BilderDrucken(bericht);

        // The header leaves the font italic, so it is set back to plain here.
        Schrift(false, false);
        if (b_.BahngesellschaftSichtbar && !b_.Bahngesellschaft.empty()) {
            TextAus(0, Y_, c(), TextKuerzen(b_.Bahngesellschaft, c(), W_ - G_));
            Y_ += L_;
        }
        Paare();
        Y_ += 2 * L_;
        Schrift(false, false);
        Notizen();
        if (bilder && !o_.GraphikOben)
            BilderDrucken(bericht);
        bericht.Seiten = seite_.Seitennummer();
        // Only Notizen sets this flag, so pictures placed after the notes are still drawn before
        // the job is dropped.
        if (abgebrochen_) {
            seite_.Abbrechen();
            bericht.Ergebnis = Druckergebnis::Abgebrochen;
        } else if (!seite_.Beenden()) {
            bericht.Ergebnis = Druckergebnis::Fehler;
            bericht.Grund = seite_.Grund();
        }
        return bericht;
    }

private:
    QPainter& c() { return seite_.Canvas(); }
    void Schrift(bool fett, bool kursiv) { seite_.SchriftSetzen(schrift_, L_, fett, kursiv); }

    // Category, page and date, and the rule below them.
    void Kopfzeile()
    {
        Schrift(false, true);
        TextAus(0, Y_, c(), b_.Kategoriename);
        TextAus(HALF_, Y_, c(), AnsiString(TxtSeite) + " " + FormatAnsi("%d", {seite_.Seitennummer()}));
        TextRechts(W_, Y_, c(), o_.Datum);
        // Y_ stays on the header line; the callers move it past the rule.
        seite_.Linie(0, Y_ + L_, W_, Y_ + L_);
    }

    // The continuation note must be drawn before NeueSeite, while Y_ still belongs to the old
    // page. Afterwards Y_ is 2 * L_ + 2, 66 for L_ = 32, and the font is plain.
    void Seitenkopf()
    {
        Schrift(true, true);
        TextRechts(W_, Y_, c(), FormatAnsi(TxtFortsetzungAufSeite, {seite_.Seitennummer() + 1}));
        seite_.NeueSeite();
        Y_ = 0;
        // Continuation pages print in "Arial" whatever the settings say.
        schrift_ = Druckschrift(false, o_.Schrift);
        seite_.StiftSetzen(3);
        Schrift(true, false);
        TextAus(0, 0, c(), b_.Titel);
        Y_ += L_;
        Kopfzeile();
        Y_ += L_ + 2;
        Schrift(false, false);
    }

    // Leaves Y_ alone so that two pairs can share a line. With a width of 1900 the left value runs
    // from 390 to 940 and the right one from 1340 to 1900; longer texts are shortened.
    void PaarDrucken(const char* name, bool rechts)
    {
        const Blattpaar& p = b_.Paar(name);
        if (!p.Sichtbar)
            return;
        const int x = rechts ? HALF_ : 0;
        const int wx = rechts ? RX_ + 10 : G_ + 10;
        const int wb = rechts ? W_ - RX_ - 10 : HALF_ - G_ - 20;
        TextAus(x, Y_, c(), TextKuerzen(p.Titel, c(), G_));
        TextAus(wx, Y_, c(), TextKuerzen(p.Wert, c(), wb));
    }

    // Either name may be null. A row with both pairs hidden takes no height, so the list closes
    // up.
    void Vorschub(const char* a, const char* b)
    {
        if ((a && b_.Paar(a).Sichtbar) || (b && b_.Paar(b).Sichtbar))
            Y_ += L_;
        // Four lines stay free because some steps move on without a check: AVerbesserungen, the
        // gap after it and the next row use three, and the continuation note takes the last.
        if (Y_ + 4 * L_ > H_)
            Seitenkopf();
    }

    void Zeile(const char* links, const char* rechts)
    {
        if (links)
            PaarDrucken(links, false);
        if (rechts)
            PaarDrucken(rechts, true);
        Vorschub(links, rechts);
    }

    void Paare()
    {
        PaarDrucken("AnzFirma", false);
        if (b_.Paar("AnzFirma").Sichtbar)
            Y_ += L_;
        static const std::pair<const char*, const char*> oben[] = {
            {"AnzNummer", "AnzTendertyp"},
            {"AnzKollnummer", "AnzAchsfolge"},
            {"AnzBetriebsnr", "AAchsfolgeTender"},
            {"AnzArt", "AnzFarbgebung"},
            {"AnzStueck", "AnzKaufdatum"},
            {"AnzPreis", "AnzWartung"},
            {"AnzGesamtPreis", "AModellart"},
            {"AnzSchaetzwert", "ALieferbar"},
            {"AnzSchaetzwertGes", "AKatalog"},
            {"AnzKaufpreis", "AnzLaenge"},
            {"AnzKaufpreisGes", "AnzGLaenge"},
            {"AnzWertsteigerung", "ABreite"},
            {nullptr, "AHoehe"},
            {"AnzHaendler", "AnzGewicht"},
            {"AnzLagerort", "AnzEpoche"},
            {"AInventarnummer", "AnzZugnummer"},
            {"AnzDigi_NEM", "AnzDigi_Adresse"},
        };
        for (const auto& [l, r] : oben)
            Zeile(l, r);
        Y_ += L_;
        static const std::pair<const char*, const char*> weiter[] = {
            {"AnzOVP", "ASignalbegriffe"},
            {"AnzGealtert", "AVorsignalbegriffe"},
            {"AnzIstRauchgenerator", "AModellzustand"},
            {"AnzIstBeleuchtung", "AnzWappen"},
            {"AAnzHaftreifen", "AnzName"},
            {"AKupplungsart", "ABahngesell_Ur"},
            {"AnzSeriennummer", "ABetriebsnummer_Ur"},
            {"AAuflage", "AnzLichtwechsel"},
        };
        for (const auto& [l, r] : weiter)
            Zeile(l, r);
        PaarDrucken("AVerbesserungen", false);
        if (b_.Paar("AVerbesserungen").Sichtbar)
            Y_ += L_;

        bool zusatz = false;
        // The gap before the extra fields is printed only if at least one of the eleven is
        // visible.
        for (int i = 1; i <= 11; ++i)
            zusatz = zusatz || b_.Paar("AnzZusatz" + std::to_string(i)).Sichtbar;
        if (zusatz) {
            Y_ += L_;
            static const std::pair<const char*, const char*> extra[] = {
                {"AnzZusatz1", "AnzZusatz7"},  {"AnzZusatz2", "AnzZusatz8"},  {"AnzZusatz3", "AnzZusatz9"},
                {"AnzZusatz4", "AnzZusatz10"}, {"AnzZusatz5", "AnzZusatz11"}, {"AnzZusatz6", nullptr},
            };
            for (const auto& [l, r] : extra)
                if (b_.Paar(l).Sichtbar || (r && b_.Paar(r).Sichtbar))
                    Zeile(l, r);
        }
        Y_ += L_;
        static const std::pair<const char*, const char*> teile[] = {
            {"AnzInnenbeleuchtung", "AnzBodenplatte"},
            {"AnzErsatzbirne", "AnzGewichte"},
            {"AnzSchlussbeleuchtung", "AnzFenstereinsatz"},
            {"AnzErsatzbirneSchluss", "AnzKardanwelle"},
            {"AnzMittelschleifer", "AnzGetriebe"},
            {"AnzErsatzmotor", "AnzSchneckensatz"},
            {"AnzHaftreifen", "AnzRadsatz"},
            {"AnzKohle", "AnzRadsatzHaftreifen"},
            {"AnzKupplung", "AnzDrehgestell"},
            {"AnzDigitaldecoder", "AnzKupplungskammer"},
            {"AnzPlatine", "AnzStromabnehmer"},
            {"AnzGehaeuse", "AnzRauchgenerator"},
            {"AnzFahrgestell", "AnzReedkontakt"},
        };
        for (const auto& [l, r] : teile)
            Zeile(l, r);
        // The last two pairs share one line and do not move Y_; the two lines Drucken adds cover
        // that line and a blank one.
        Y_ += L_;
        PaarDrucken("AAngelegt", false);
        PaarDrucken("AGeaendert", true);
    }

    void Notizen()
    {
        // The notes box's lines: CR LF, LF or CR end a line.
        std::vector<AnsiString> zeilen;
        const std::string_view t = b_.Notizen.view();
        std::size_t anfang = 0;
        // Runs one step past the end to catch a last line without a line end. A closing line end
        // adds no empty line: "a" CR LF gives one line, "a" CR LF CR LF "b" gives three.
        for (std::size_t i = 0; i <= t.size(); ++i) {
            if (i == t.size() || t[i] == '\n' || t[i] == '\r') {
                if (i < t.size() || anfang < t.size())
                    zeilen.emplace_back(t.substr(anfang, i - anfang));
                // Steps over the LF of a CR LF pair, which would otherwise count as a second,
                // empty line.
                if (i + 1 < t.size() && t[i] == '\r' && t[i + 1] == '\n')
                    ++i;
                anfang = i + 1;
            }
        }
        auto passt = [this](const AnsiString& s) { return TextBreite(c(), s) <= W_; };
        for (const AnsiString& zeile : zeilen) {
            // Every part of a line too wide for the page is a line of its own.
            for (const QString& teil : NotizzeileTeilen(zeile, passt)) {
                if (o_.Abgebrochen && o_.Abgebrochen()) {
                    abgebrochen_ = true;
                    return;
                }
                // Checked before drawing, unlike in Vorschub, so the last note line does not open
                // a page that stays empty.
                if (Y_ + 4 * L_ >= H_)
                    Seitenkopf();
                TextAus(0, Y_, c(), AnsiString::fromQString(teil));
                Y_ += L_;
            }
        }
    }

    void BilderDrucken(Ansichtdruckbericht& bericht)
    {
        // Pictures need ten free lines, 320 units for L_ = 32, or they go to a new page.
        if (Y_ + 10 * L_ > H_)
            Seitenkopf();
        Y_ += L_;
        int hoechstes = 0;
        const struct {
            const AnsiString& pfad;
            int x, breite;
        } bilder[] = {{b_.Bildpfad1, 0, HALF_}, {b_.Bildpfad2, HALF_, W_ - HALF_}};
        for (const auto& bild : bilder) {
            if (bild.pfad.empty())
                continue;
            QImage image;
            try {
                if (o_.Bildladen)
                    o_.Bildladen(image, bild.pfad);
                else
                    BildLaden(image, bild.pfad, o_.Bilderverzeichnis);
            } catch (const std::exception&) {
                // A failed picture is only noted; the other one is still printed.
                bericht.NichtGeladen << bild.pfad.toQString();
                continue;
            }
            const int platz = H_ - Y_;
            // Matters only for pictures more than three times as tall as wide. With 2000 units
            // left, a height of 600 pixels gives a budget of 900, and 1200 pixels give the full
            // 2000.
            const int budget = image.height() < platz / 2 ? int(image.height() * 1.5) : platz;
            const auto r = BildRechteck(bild.x, Y_, bild.breite, budget, image.width(), image.height(), o_.MaxBildhoehe,
                                        platz - 1);
            if (!r)
                continue;
            c().drawImage(*r, image);
            hoechstes = std::max(hoechstes, r->height());
        }
        // Both pictures start at the same Y_, so the taller one decides where the text goes on.
        Y_ += hoechstes + L_;
    }

    TDruckseite seite_;
    const Ansichtblatt& b_;
    const Ansichtdruckoptionen& o_;
    QFont schrift_;
    int W_ = 0, H_ = 0, HALF_ = 0, G_ = 0, RX_ = 0, L_ = 32, Y_ = 0;
    bool abgebrochen_ = false;
};

}  // namespace

Ansichtdruckbericht AnsichtDrucken(QPrinter& drucker, const Ansichtblatt& blatt, const Ansichtdruckoptionen& o)
{
    // The Ansichtdrucker is built inside the call, so its page is also set up and released under
    // DruckSicher.
    return DruckSicher<Ansichtdruckbericht>([&] { return Ansichtdrucker(drucker, blatt, o).Drucken(); });
}
