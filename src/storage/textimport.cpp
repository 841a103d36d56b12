#include "storage/textimport.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/codepage.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "storage/textexport.h"

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <QDate>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace {
bool IstUtf8Kennung(const QByteArray& b) { return b.startsWith("\xEF\xBB\xBF"); }

std::string_view Getrimmt(std::string_view v)
{
    std::size_t b = 0, e = v.size();
    while (b < e && static_cast<unsigned char>(v[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(v[e - 1]) <= ' ')
        --e;
    return v.substr(b, e - b);
}

bool GleichGross(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    return true;
}
}

std::vector<std::string_view> TextzeilenZerlegen(std::string_view daten)
{
    std::vector<std::string_view> zeilen;
    TextzeilenZerlegen(daten, zeilen);
    return zeilen;
}

void TextzeilenZerlegen(std::string_view daten, std::vector<std::string_view>& zeilen)
{
    zeilen.clear();
    if (daten.empty())
        return;
    zeilen.reserve(daten.size() / 256 + 1);
    std::size_t anfang = 0;
    const std::size_t n = daten.size();
    const char* p = daten.data();
    // The next CR and the next LF are each looked for again only once they
    // lie behind: a file with one kind of line end alone would otherwise be
    // searched to its end for the other kind at every line.
    const auto suchen = [&](std::size_t ab, char c) {
        const void* t = std::memchr(p + ab, c, n - ab);
        return t ? std::size_t(static_cast<const char*>(t) - p) : n;
    };
    std::size_t lf = suchen(0, '\n'), cr = suchen(0, '\r');
    for (std::size_t i = 0; i < n;) {
        if (lf < i)
            lf = suchen(i, '\n');
        if (cr < i)
            cr = suchen(i, '\r');
        const std::size_t ende = std::min(lf, cr);
        if (ende == n)
            break;
        zeilen.push_back(daten.substr(anfang, ende - anfang));
        i = ende + 1;
        if (p[ende] == '\r' && i < n && p[i] == '\n')
            ++i;
        anfang = i;
    }
    if (anfang < n)
        zeilen.push_back(daten.substr(anfang));
}

char TrennzeichenErkennen(std::string_view kopf)
{
    if (std::count(kopf.begin(), kopf.end(), '\t') > 1)
        return '\t';
    if (std::count(kopf.begin(), kopf.end(), ';') > 1)
        return ';';
    return ',';
}

int FelderZerlegen(std::string_view zeile, char trenner, std::string_view* felder, int anzahl)
{
    int k = 0;
    std::size_t anfang = 0;
    while (k < anzahl) {
        const std::size_t t = zeile.find(trenner, anfang);
        if (t == std::string_view::npos) {
            felder[k++] = zeile.substr(anfang);
            break;
        }
        felder[k++] = zeile.substr(anfang, t - anfang);
        anfang = t + 1;
    }
    for (int i = k; i < anzahl; ++i)
        felder[i] = {};
    return k;
}

int ImportspalteZu(std::string_view name)
{
    for (int i = 0; i < AnzahlTextspalten; ++i)
        if (GleichGross(name, Importspalten[std::size_t(i)]))
            return i;
    return -1;
}

double ZahlLesen(std::string_view text)
{
    if (text.empty())
        return 0.0;  // most number cells of a file are empty
    // As ZahlNormieren: every "," a "."; of several dots only the last stays.
    const std::size_t letzter = text.find_last_of(".,");
    char klein[64];
    std::string gross;
    char* b = klein;
    if (text.size() > sizeof klein) {
        gross.resize(text.size());
        b = gross.data();
    }
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' || c == ',') {
            if (i == letzter)
                b[n++] = '.';
        } else {
            b[n++] = c;
        }
    }
    // the leading numeric part
    std::size_t i = 0;
    bool negativ = false;
    if (i < n && (b[i] == '+' || b[i] == '-'))
        negativ = b[i++] == '-';
    if (i >= n || !((b[i] >= '0' && b[i] <= '9') || b[i] == '.'))
        return 0.0;
    double wert = 0.0;
    const auto r = std::from_chars(b + i, b + n, wert, std::chars_format::general);
    if (r.ec != std::errc())
        return 0.0;
    return negativ ? -wert : wert;
}

std::int32_t GanzzahlLesen(std::string_view t) { return GanzzahlAmAnfang(t); }

// ---- dates

namespace {
// Days from 30 Dec 1899 in the proleptic Gregorian calendar.
std::int64_t TageSeitEpoche(int jahr, int monat, int tag)
{
    // counted from 1 March, so that the leap day ends a year
    const std::int64_t j = jahr - (monat <= 2 ? 1 : 0);
    const std::int64_t era = (j >= 0 ? j : j - 399) / 400;
    const std::int64_t jahrDerEra = j - era * 400;
    const std::int64_t tagDesJahres = (153 * (monat + (monat > 2 ? -3 : 9)) + 2) / 5 + tag - 1;
    const std::int64_t tagDerEra = jahrDerEra * 365 + jahrDerEra / 4 - jahrDerEra / 100 + tagDesJahres;
    return era * 146097 + tagDerEra - 693899;  // 693899: 30 Dec 1899 from 1 Mar 0000
}
}  // namespace

Datumsleser::Datumsleser()
{
    const DatumsEinstellung& e = Datumseinstellung();
    const QByteArray m = e.kurzesDatumsformat.toLatin1();
    *this = Datumsleser(std::string_view(m.constData(), std::size_t(m.size())), unicodeToCp1252(e.datumstrenner.unicode()),
                        QDate::currentDate().year());
}

Datumsleser::Datumsleser(std::string_view muster, char trenner, int jahr) : trenner_(trenner), jahr_(jahr)
{
    // order of day, month and year as the pattern names them first
    char r[3] = {0, 0, 0};
    int k = 0;
    for (std::size_t i = 0; i < muster.size() && k < 3; ++i) {
        const char c = asciiLower(muster[i]);
        if ((c == 'd' || c == 'm' || c == 'y') && std::find(r, r + k, c) == r + k)
            r[k++] = c;
    }
    if (k == 3)
        std::copy(r, r + 3, reihenfolge_);
}

bool Datumsleser::Lesen(std::string_view roh, TDateTime& datum) const
{
    datum = FehlendesDatum;
    const std::string_view text = Getrimmt(roh);
    if (text.empty() || text == "?" || text == "-" || text == "00.00.0000")
        return true;
    std::string_view teile[3];
    int anzahl = 0;
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t t = text.find(trenner_, anfang);
        if (anzahl == 3)
            return false;
        teile[anzahl++] = text.substr(anfang, t == std::string_view::npos ? std::string_view::npos : t - anfang);
        if (t == std::string_view::npos)
            break;
        anfang = t + 1;
    }
    if (anzahl < 2)
        return false;
    int werte[3] = {0, 0, 0};
    for (int i = 0; i < anzahl; ++i) {
        const std::string_view s = Getrimmt(teile[i]);
        teile[i] = s;
        if (s.empty() || s.size() > 4)
            return false;
        std::size_t j = 0;
        bool negativ = false;
        if (s[0] == '+' || s[0] == '-')
            negativ = s[j++] == '-';
        if (j == s.size())
            return false;
        int v = 0;
        for (; j < s.size(); ++j) {
            if (s[j] < '0' || s[j] > '9')
                return false;
            v = v * 10 + (s[j] - '0');
        }
        if (negativ && v != 0)
            return false;
        werte[i] = v;
    }
    const bool mitJahr = anzahl == 3;
    int tag = 0, monat = 0, jahr = jahr_;
    int idx = 0;
    for (char c : reihenfolge_) {
        if (c == 'y' && !mitJahr)
            continue;
        const int v = werte[idx];
        const std::size_t laenge = teile[idx].size();
        ++idx;
        if (c == 'd') {
            tag = v;
        } else if (c == 'm') {
            monat = v;
        } else {
            jahr = v;
            if (laenge <= 2) {
                // two digits: the 100 years from 50 years ago
                const int schwelle = jahr_ - 50;
                jahr += (schwelle / 100) * 100;
                if (jahr < schwelle)
                    jahr += 100;
            }
        }
    }
    // The calendar by hand: a QDate per cell is a good part of a large
    // import. Years here run from 0 (no year) to 9999.
    if (jahr < 1 || monat < 1 || monat > 12 || tag < 1)
        return false;
    const bool schalt = jahr % 4 == 0 && (jahr % 100 != 0 || jahr % 400 == 0);
    static constexpr int kMonatstage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (tag > kMonatstage[monat - 1] + (monat == 2 && schalt ? 1 : 0))
        return false;
    datum = double(TageSeitEpoche(jahr, monat, tag));
    return true;
}

// ---- the command

namespace {
constexpr const char* kFlagtexte[5] = {"Original box existing", "Grown old", "Steam generator existing",
                                       "Interiour lights existing", "Tail-lights existing"};

// The category dialog's list with what the user chose for unknown names:
// an entry keeps its name and remembers the texts it stands for.
class Kategoriezuordner {
public:
    Kategoriezuordner(TKategorieArray& kategorien, Importzuordnung& z) : kategorien_(kategorien), zuordnung_(z)
    {
        for (const auto& k : kategorien_) {
            namen_.push_back(k->Name);
            aliase_.emplace_back();
        }
    }

    // Room for the new category, so that Uebernehmen cannot fail.
    void Vorbereiten()
    {
        if (neu_)
            kategorien_.reserve(kategorien_.size() + 1);
    }
    // The new category into the document; never throws after Vorbereiten.
    void Uebernehmen()
    {
        if (neu_)
            kategorien_.push_back(std::move(neu_));
    }

    std::int32_t Zuordnen(std::string_view text, const TDaten& artikel)
    {
        if (!text.empty()) {
            for (std::size_t i = 0; i < namen_.size(); ++i) {
                if (GleichGross(namen_[i].view(), text))
                    return std::int32_t(i + 1);
                for (const AnsiString& a : aliase_[i])
                    if (GleichGross(a.view(), text))
                        return std::int32_t(i + 1);
            }
        }
        if (ignorieren_)
            return ohneKategorie_;
        const Importzuordnung::Kategoriewahl w = zuordnung_.KategorieWaehlen(AnsiString(text), artikel, namen_);
        if (w.Ignorieren || w.Position < 0 || std::size_t(w.Position) >= namen_.size()) {
            // A dialog closed without a choice cannot lose the item: it goes
            // where the ignore box would send it.
            ignorieren_ = w.Ignorieren;
            return OhneKategorie();
        }
        if (!text.empty())
            aliase_[std::size_t(w.Position)].push_back(AnsiString(text));
        return w.Position + 1;
    }

private:
    std::int32_t OhneKategorie()
    {
        if (ohneKategorie_ == 0) {
            // made apart; the document gets it only when the import succeeds
            auto k = std::make_unique<TKategorie>();
            k->Name = TxtOhneKategorie;
            k->Kurzname = "---";
            k->Buttonerz = 1;
            k->Menueaufnahme = 1;
            namen_.push_back(TxtOhneKategorie);
            aliase_.emplace_back();
            neu_ = std::move(k);
            ohneKategorie_ = std::int32_t(namen_.size());
        }
        return ohneKategorie_;
    }

    TKategorieArray& kategorien_;
    Importzuordnung& zuordnung_;
    std::unique_ptr<TKategorie> neu_;
    std::vector<AnsiString> namen_;
    std::vector<std::vector<AnsiString>> aliase_;
    bool ignorieren_ = false;
    std::int32_t ohneKategorie_ = 0;
};

constexpr AnsiString TDaten::* kZusatzfelder[11] = {
    &TDaten::Zusatz1, &TDaten::Zusatz2, &TDaten::Zusatz3, &TDaten::Zusatz4, &TDaten::Zusatz5, &TDaten::Zusatz6,
    &TDaten::Zusatz7, &TDaten::Zusatz8, &TDaten::Zusatz9, &TDaten::Zusatz10, &TDaten::Zusatz11,
};

// The text member an import column fills, null for every other column.
AnsiString TDaten::* Textfeld(int spalte)
{
    switch (spalte) {
    case 0: return &TDaten::Inventarnummer;
    case 3: return &TDaten::Firma;
    case 4: return &TDaten::NummerPraefix;
    case 5: return &TDaten::Nummer;
    case 6: return &TDaten::NummerSuffix;
    case 8: return &TDaten::Kollnummer;
    case 10: return &TDaten::Haendler;
    case 11: return &TDaten::Bahngesell;
    case 12: return &TDaten::Baureihe;
    case 13: return &TDaten::Betriebsnr;
    case 14: return &TDaten::Kurztext;
    case 15: return &TDaten::Art;
    case 16: return &TDaten::Tendertyp;
    case 17: return &TDaten::Pantographentyp;
    case 18: return &TDaten::Farbgebung;
    case 29: return &TDaten::LieferbarAb;
    case 30: return &TDaten::LieferbarBis;
    case 31: return &TDaten::Modellart;
    case 32: return &TDaten::Achsfolge;
    case 33: return &TDaten::AchsfolgeTender;
    case 38: return &TDaten::Epoche;
    case 39: return &TDaten::Zugnummer;
    case 40: return &TDaten::Aufbewahrungsort;
    case 41: return &TDaten::Digitalschnittstelle;
    case 42: return &TDaten::Digitaldecoder;
    case 43: return &TDaten::Digitaladresse;
    case 49: return &TDaten::Lichtwechsel;
    case 51: return &TDaten::Wappen;
    case 52: return &TDaten::Modellname;
    case 54: return &TDaten::Seriennummer;
    case 55: return &TDaten::Verbesserungen;
    case 56: return &TDaten::Katalogjahr;
    case 57: return &TDaten::Katalogseite;
    case 58: return &TDaten::Signalbegriffe;
    case 59: return &TDaten::Vorsignalbegriffe;
    case 60: return &TDaten::Bahngesell_Ur;
    case 61: return &TDaten::Betriebsnr_Ur;
    case 63: return &TDaten::Kupplungsart;
    case 102: return &TDaten::Bild1;
    case 103: return &TDaten::Bild2;
    default:
        if (spalte >= 64 && spalte <= 88)
            return Ersatzteilfelder[std::size_t(spalte - 64)];
        if (spalte >= 91 && spalte <= 101)
            return kZusatzfelder[std::size_t(spalte - 91)];
        return nullptr;
    }
}

class Werteleser {
public:
    bool datumFehler = false;

    // The texts of a row share one allocation, as items read from a data
    // file do; only when no member is the target of two columns, since a
    // short text lands at once and a longer one only at Abgeben.
    Werteleser(bool gemeinsam, const Datumsleser& leser) : leser_(leser), gemeinsam_(gemeinsam) {}
    // Before the item is shown to anyone (the category question).
    void Abgeben() { block_.Abgeben(); }

    // Stores one cell by its import column; text is trimmed. Text members
    // go through Setzen.
    void Speichern(TDaten& a, int spalte, std::string_view text, std::string_view& kategorie)
    {
        switch (spalte) {
        case 1:
        case 2: kategorie = text; break;
        case 7: a.Kinematik = GleichGross(text, "K") ? 1 : 0; break;
        case 9: a.Stueck = GanzzahlLesen(text); break;
        case 19: a.Katalogwert = ZahlLesen(text); break;
        case 20:
        case 22:
        case 24:
        case 25: break;  // computed
        case 21: a.Schaetzwert = ZahlLesen(text); break;
        case 23: a.Kaufpreis = ZahlLesen(text); break;
        case 26: datum(a.Kaufdatum, text); break;
        case 27: datum(a.Wartung, text); break;
        case 28: a.Lieferbarkeit = (!text.empty() && text != "-") ? 1 : 0; break;
        case 34: a.Laenge = ZahlLesen(text); break;
        case 35: a.Breite = ZahlLesen(text); break;
        case 36: a.Hoehe = ZahlLesen(text); break;
        case 37: a.Gewicht = ZahlLesen(text); break;
        case 44: a.Originalverpackung = text == kFlagtexte[0] ? 1 : 0; break;
        case 45: a.Gealtert = text == kFlagtexte[1] ? 1 : 0; break;
        case 46: a.IstRauchgenerator = text == kFlagtexte[2] ? 1 : 0; break;
        case 47: a.IstIB = text == kFlagtexte[3] ? 1 : 0; break;
        case 48: a.IstSB = text == kFlagtexte[4] ? 1 : 0; break;
        case 50:
            for (std::size_t i = 0; i < Zustandstexte.size(); ++i)
                if (GleichGross(text, Zustandstexte[i])) {
                    a.Modellzustand = std::int32_t(i);
                    break;
                }
            break;
        case 53: a.Auflage = GanzzahlLesen(text); break;
        case 62: a.AnzahlHaftreifen = GanzzahlLesen(text); break;
        case 89: datum(a.Anlagedatum, text); break;
        case 90: datum(a.Aenderungsdatum, text); break;
        default:
            if (AnsiString TDaten::* t = Textfeld(spalte)) {
                Setzen(a.*t, text);
            } else {
                // 104 and every column the user sent to the notes
                AnsiString& n = a.NotizAnlegen()->Text;
                n += text;
                n += std::string_view("\r\n", 2);
            }
            break;
        }
    }

    // One text member of the item.
    void Setzen(AnsiString& ziel, std::string_view text)
    {
        if (gemeinsam_ && text.size() <= AnsiString::GemeinsamMax) {
            // a new item's texts are empty, and no other column set this one
            if (!text.empty())
                std::memcpy(block_.Platz(ziel, text.size()), text.data(), text.size());
        } else {
            ziel = AnsiString(text);
        }
    }

private:
    void datum(TDateTime& feld, std::string_view text)
    {
        if (!leser_.Lesen(text, feld))
            datumFehler = true;
    }

    Datumsleser leser_;
    bool gemeinsam_;
    AnsiString::Textblock block_;
};

bool Utf16(const QByteArray& b, bool& le)
{
    if (b.size() < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(b[0]), b1 = static_cast<unsigned char>(b[1]);
    le = b0 == 0xFF && b1 == 0xFE;
    return le || (b0 == 0xFE && b1 == 0xFF);
}

// The new items, kept apart from the document until the import succeeds.
struct Neuartikel {
    ArtikelHandle kopf = nullptr, ende = nullptr;
    std::int32_t anzahl = 0;
    std::int32_t hoechsteNummer = 0;

    Neuartikel() = default;
    Neuartikel(const Neuartikel&) = delete;
    Neuartikel& operator=(const Neuartikel&) = delete;
    ~Neuartikel() { ArtikelFreigeben(kopf); }

    TDaten& Anhaengen()
    {
        ArtikelHandle a = new TDaten();
        // shown in the order they are stored, as after a sort
        a->SetzeAnzeigeVorgaenger(ende);
        if (ende) {
            ArtikelVerketten(ende, a);
            ende->SetzeAnzeigeNachfolger(a);
        } else {
            kopf = a;
        }
        ende = a;
        ++anzahl;
        return *a;
    }
};

// How the rows' cells go into an item: the same for every row.
struct Zeilenplan {
    char trenner = '\t';
    int spaltenzahl = 0;
    std::array<int, AnzahlTextspalten> spalten{};
    // the column to member table, so that a row needs no look-up per cell
    std::array<AnsiString TDaten::*, AnzahlTextspalten> textfelder{};
    bool gemeinsam = true;
    Datumsleser datum;
};

// Fills the new item a from one row; the category text is left for the
// caller, who matches it in the order of the rows.
void ZeileBauen(std::string_view zeile, TDaten& a, const Zeilenplan& plan, Werteleser& leser,
                std::array<std::string_view, AnzahlTextspalten>& felder, std::string_view& kategorie)
{
    FelderZerlegen(zeile, plan.trenner, felder.data(), plan.spaltenzahl);
    a.NotizAnlegen();
    for (int s = plan.spaltenzahl - 1; s >= 0; --s) {
        const std::string_view text = Getrimmt(felder[std::size_t(s)]);
        if (AnsiString TDaten::* t = plan.textfelder[std::size_t(s)])
            leser.Setzen(a.*t, text);
        else
            leser.Speichern(a, plan.spalten[std::size_t(s)], text, kategorie);
    }
    leser.Abgeben();
}

// Consecutive items of the new list, and their place in it.
struct Zeilenstueck {
    ArtikelHandle erster = nullptr;
    std::size_t platz = 0;
    std::size_t anzahl = 0;
};
// Rows of one piece: a piece is handed over under a lock, and the rows
// must wait for their category only as long as a piece takes.
constexpr std::size_t Stueckzeilen = 512;

// The items are filled on a few threads, piece by piece in list order,
// while the calling thread takes the pieces in that order as they are done
// (and fills one itself when no thread has taken it yet). The threads only
// write the items and category texts of their own pieces; the items were
// made and linked before, so the slabs are not touched from here.
class Zeilenbau {
public:
    Zeilenbau(const std::vector<std::string_view>& zeilen, const Zeilenplan& plan,
              const std::vector<Zeilenstueck>& stuecke, std::vector<std::string_view>& kategorien)
        : zeilen_(zeilen), plan_(plan), stuecke_(stuecke), kategorien_(kategorien), zustand_(stuecke.size(), Offen),
          ausnahmen_(stuecke.size()), hier_(plan.gemeinsam, plan.datum)
    {
        // every core but one, the calling thread's, which fills pieces too
        const unsigned kerne = std::max(2u, std::thread::hardware_concurrency());
        const unsigned faeden = stuecke.size() >= 2 ? std::min(7u, kerne - 1) : 0;
        try {
            for (unsigned i = 0; i < faeden && i + 1 < stuecke.size(); ++i)
                faeden_.emplace_back([this] { arbeiten(); });
        } catch (const std::system_error&) {
            // fewer threads, or none: this one fills the rest
        }
    }
    Zeilenbau(const Zeilenbau&) = delete;
    Zeilenbau& operator=(const Zeilenbau&) = delete;
    ~Zeilenbau()
    {
        {
            std::lock_guard l(m_);
            abbrechen_ = true;
        }
        for (std::thread& t : faeden_)
            t.join();
    }

    // Returns once piece i is filled; its failure is thrown here, so that a
    // fault shows where the rows reach it, as when one thread did all.
    void Abwarten(std::size_t i)
    {
        std::unique_lock l(m_);
        while (zustand_[i] == Offen || zustand_[i] == InArbeit) {
            if (naechstes_ < stuecke_.size()) {
                NaechstesFuellen(l, hier_);
            } else {
                fertig_.wait(l);
            }
        }
        if (zustand_[i] == Fehler)
            std::rethrow_exception(ausnahmen_[i]);
    }

    bool DatumFehler()
    {
        std::lock_guard l(m_);
        return datumFehler_ || hier_.datumFehler;
    }

private:
    enum Zustand : std::uint8_t { Offen, InArbeit, Fertig, Fehler };

    std::exception_ptr Fuellen(std::size_t i, Werteleser& leser) noexcept
    {
        try {
            const Zeilenstueck& s = stuecke_[i];
            std::array<std::string_view, AnzahlTextspalten> felder;
            ArtikelHandle a = s.erster;
            // the list holds the last row first
            const std::size_t letzte = zeilen_.size() - 1;
            for (std::size_t k = 0; k < s.anzahl; ++k, a = a->Nachfolger())
                ZeileBauen(zeilen_[letzte - (s.platz + k)], *a, plan_, leser, felder, kategorien_[s.platz + k]);
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    }
    // Takes the next piece and fills it with l released (held on return).
    void NaechstesFuellen(std::unique_lock<std::mutex>& l, Werteleser& leser)
    {
        const std::size_t j = naechstes_++;
        zustand_[j] = InArbeit;
        l.unlock();
        std::exception_ptr e = Fuellen(j, leser);
        l.lock();
        Ablegen(j, std::move(e));
    }
    void Ablegen(std::size_t i, std::exception_ptr e)
    {
        zustand_[i] = e ? Fehler : Fertig;
        ausnahmen_[i] = std::move(e);
        fertig_.notify_all();
    }
    void arbeiten()
    {
        // made on this thread: a reader gathers its texts in this thread's buffer
        Werteleser leser(plan_.gemeinsam, plan_.datum);
        std::unique_lock l(m_);
        while (!abbrechen_ && naechstes_ < stuecke_.size())
            NaechstesFuellen(l, leser);
        datumFehler_ = datumFehler_ || leser.datumFehler;
    }

    const std::vector<std::string_view>& zeilen_;
    const Zeilenplan& plan_;
    const std::vector<Zeilenstueck>& stuecke_;
    std::vector<std::string_view>& kategorien_;
    std::vector<Zustand> zustand_;
    std::vector<std::exception_ptr> ausnahmen_;
    Werteleser hier_;  // the calling thread's
    std::mutex m_;
    std::condition_variable fertig_;
    std::size_t naechstes_ = 0;
    bool abbrechen_ = false;
    bool datumFehler_ = false;
    std::vector<std::thread> faeden_;
};

// The status bar goes back to its panels however the import ends.
struct Fortschrittsende {
    Dokument& z;
    Statusanzeige& d;
    ~Fortschrittsende() { FortschrittStarten(z, d, QString()); }
};

class Abbruch {};

void Fragen(const Importabfrage& weiter, std::uint64_t fertig, std::uint64_t gesamt)
{
    if (weiter && !weiter(fertig, gesamt))
        throw Abbruch();
}

Importergebnis Misslungen(enum Importergebnis::Status s, const QString& ursache = {})
{
    Importergebnis e;
    e.Status = s;
    e.Ursache = ursache;
    return e;
}

Importergebnis Einlesen(Dokument& z, Statusanzeige& d, const QByteArray& roh, Importzuordnung& zuordnung,
                        const Importabfrage& weiter)
{
    Importergebnis ergebnis;
    const QByteArray daten = TextInCodepage(roh);
    const std::vector<std::string_view> zeilen =
        TextzeilenZerlegen(std::string_view(daten.constData(), std::size_t(daten.size())));
    if (zeilen.empty())
        return Misslungen(Importergebnis::Leer);
    if (zeilen[0].size() > GroessteKopfzeile)
        return Misslungen(Importergebnis::KopfzeileZuLang);
    if (zeilen[0].find('\0') != std::string_view::npos)
        return Misslungen(Importergebnis::KeinText);
    if (zeilen.size() - 1 > std::size_t(INT32_MAX - z.Artikelanzahl))
        return Misslungen(Importergebnis::Fehlgeschlagen, QString::fromLatin1(TxtZuVieleArtikel));

    Zeilenplan plan;
    plan.trenner = TrennzeichenErkennen(zeilen[0]);
    std::array<std::string_view, AnzahlTextspalten> felder;
    plan.spaltenzahl = FelderZerlegen(zeilen[0], plan.trenner, felder.data(), AnzahlTextspalten);
    for (int s = plan.spaltenzahl - 1; s >= 0; --s) {
        int nr = ImportspalteZu(felder[std::size_t(s)]);
        if (nr < 0)
            nr = zuordnung.SpalteWaehlen(AnsiString(felder[std::size_t(s)]));
        plan.spalten[std::size_t(s)] = nr;
    }

    Fortschrittsende ende{z, d};
    FortschrittStarten(z, d, QString::fromLatin1(TxtDatenLaden));
    FortschrittGesamtSetzen(z, std::int32_t(zeilen.size() - 1));
    FortschrittZeigen(z, d, 0);

    const std::uint64_t gesamt = zeilen.size() - 1;
    Neuartikel neu;
    Kategoriezuordner kategorien(z.Kategorien, zuordnung);
    std::array<bool, AnzahlTextspalten> belegt{};
    bool doppelt = false;
    for (int s = 0; s < plan.spaltenzahl; ++s) {
        const int nr = plan.spalten[std::size_t(s)];
        if (nr >= 0 && nr < AnzahlTextspalten - 1 && nr != 1 && nr != 2)
            doppelt = doppelt || std::exchange(belegt[std::size_t(nr)], true);
    }
    plan.gemeinsam = !doppelt;
    for (int s = 0; s < plan.spaltenzahl; ++s)
        plan.textfelder[std::size_t(s)] = Textfeld(plan.spalten[std::size_t(s)]);

    // The items are made and linked here, in list order (the last row
    // first), so that they lie in memory as that order; then filled apart.
    std::vector<Zeilenstueck> stuecke;
    stuecke.reserve(std::size_t(gesamt / Stueckzeilen + 1));
    for (std::size_t p = 0; p < gesamt; ++p) {
        TDaten& a = neu.Anhaengen();
        if (p % Stueckzeilen == 0)
            stuecke.push_back({&a, p, 0});
        ++stuecke.back().anzahl;
    }
    std::vector<std::string_view> kategorietexte(gesamt);
    Zeilenbau bau(zeilen, plan, stuecke, kategorietexte);
    // Each row's category in the order the rows were always taken: the
    // questions about unknown names come in that order.
    for (std::size_t i = 0; i < stuecke.size(); ++i) {
        bau.Abwarten(i);
        ArtikelHandle a = stuecke[i].erster;
        for (std::size_t p = stuecke[i].platz; p < stuecke[i].platz + stuecke[i].anzahl; ++p, a = a->Nachfolger()) {
            FortschrittSchritt(z, d);
            if (p % 1024 == 0)
                Fragen(weiter, p, gesamt);
            a->Kategorienummer = kategorien.Zuordnen(kategorietexte[p], *a);
            neu.hoechsteNummer = std::max(neu.hoechsteNummer, GanzzahlAmAnfang(a->Inventarnummer.view()));
        }
    }
    Fragen(weiter, gesamt, gesamt);

    // The document's own items without a category get one too; noted here,
    // set when the import is taken.
    std::vector<std::pair<ArtikelHandle, std::int32_t>> nachtraege;
    ArtikelHandle letzter = nullptr;
    for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger()) {
        letzter = a;
        if (a->Kategorienummer == 0)
            nachtraege.emplace_back(a, kategorien.Zuordnen({}, *a));
    }
    kategorien.Vorbereiten();

    // ---- nothing below can fail: the import joins the document whole
    kategorien.Uebernehmen();
    for (const auto& [a, nr] : nachtraege)
        a->Kategorienummer = nr;
    const ArtikelHandle ersterNeuer = neu.kopf;
    if (neu.kopf) {
        if (letzter)
            ArtikelVerketten(letzter, neu.kopf);
        else
            z.Artikelliste = neu.kopf;
        z.Artikelanzahl += neu.anzahl;
        z.HoechsteArtikelnummer = std::max(z.HoechsteArtikelnummer, neu.hoechsteNummer);
        ergebnis.Artikel = neu.anzahl;
        neu.kopf = neu.ende = nullptr;
    }
    ergebnis.DatumNichtLesbar = bau.DatumFehler();

    // The display order follows the storage order, as after a sort; the
    // new items were linked so while they were made.
    z.Anzeigeliste = z.Artikelliste;
    ArtikelHandle vorher = nullptr;
    for (ArtikelHandle a = z.Artikelliste; a != ersterNeuer; a = a->Nachfolger()) {
        a->SetzeAnzeigeVorgaenger(vorher);
        if (vorher)
            vorher->SetzeAnzeigeNachfolger(a);
        vorher = a;
    }
    if (vorher)
        vorher->SetzeAnzeigeNachfolger(ersterNeuer);
    if (ersterNeuer)
        ersterNeuer->SetzeAnzeigeVorgaenger(vorher);
    return ergebnis;
}

// The pages of the room a large file is read into, taken in one call (in
// huge pages where the system has them): a page fault for every 4 KB as the
// bytes arrive costs more than reading them. Where the system cannot, the
// pages come as they are written, as before.
void Vorbelegen(char* p, std::size_t n)
{
#if defined(__unix__)
    const std::size_t seite = std::size_t(sysconf(_SC_PAGESIZE));
    if (n < (std::size_t(4) << 20) || seite == 0)
        return;
    const std::uintptr_t anfang = (reinterpret_cast<std::uintptr_t>(p) + seite - 1) & ~std::uintptr_t(seite - 1);
    const std::uintptr_t ende = (reinterpret_cast<std::uintptr_t>(p) + n) & ~std::uintptr_t(seite - 1);
    if (ende <= anfang)
        return;
    void* a = reinterpret_cast<void*>(anfang);
#ifdef MADV_HUGEPAGE
    madvise(a, ende - anfang, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    madvise(a, ende - anfang, MADV_POPULATE_WRITE);
#endif
#else
    (void)p;
    (void)n;
#endif
}

// Runs one import and turns a cancel or a failure into its outcome.
template <class F>
Importergebnis Geschuetzt(F&& f)
{
    try {
        return f();
    } catch (const Abbruch&) {
        return Misslungen(Importergebnis::Abgebrochen);
    } catch (const std::bad_alloc&) {
        return Misslungen(Importergebnis::Fehlgeschlagen, QString::fromLatin1(TxtSpeicherVoll));
    } catch (const std::exception& e) {
        return Misslungen(Importergebnis::Fehlgeschlagen, QString::fromLocal8Bit(e.what()));
    }
}
}

QByteArray TextInCodepage(const QByteArray& daten)
{
    bool le = false;
    if (Utf16(daten, le)) {
        QStringDecoder dec(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
        return qStringToCp1252(dec.decode(QByteArrayView(daten).sliced(2))).toByteArray();
    }
    if (!IstUtf8Kennung(daten))
        return daten;
    // A spreadsheet's UTF-8 file: to the code page the document holds.
    return qStringToCp1252(QString::fromUtf8(daten.constData() + 3, daten.size() - 3)).toByteArray();
}

Importergebnis TextImportierenDaten(Dokument& z, Statusanzeige& d, const QByteArray& roh,
                                    Importzuordnung& zuordnung, const Importabfrage& weiter)
{
    return Geschuetzt([&] { return Einlesen(z, d, roh, zuordnung, weiter); });
}

Importergebnis TextImportieren(Dokument& z, Statusanzeige& d, const QString& datei,
                               Importzuordnung& zuordnung, const Importabfrage& weiter)
{
    return Geschuetzt([&]() -> Importergebnis {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return Misslungen(Importergebnis::NichtGeoeffnet);
        // Read in pieces with progress; a first line too long to name columns
        // is refused before the rest is read.
        constexpr qint64 Stueck = qint64(8) << 20;
        const qint64 groesse = f.size();
        QByteArray daten;
        daten.reserve(qsizetype(std::max<qint64>(groesse, 0)) + 1);
        Vorbelegen(daten.data(), std::size_t(daten.capacity()));
        Fortschrittsende ende{z, d};
        FortschrittStarten(z, d, QString::fromLatin1(TxtDateiLesen));
        const std::int32_t stuecke = std::int32_t(std::min<qint64>(groesse / Stueck + 1, INT32_MAX));
        FortschrittGesamtSetzen(z, stuecke);
        FortschrittZeigen(z, d, 0);
        bool kopfGeprueft = false;
        for (;;) {
            Fragen(weiter, std::uint64_t(daten.size()), std::uint64_t(std::max<qint64>(groesse, daten.size())));
            const qsizetype alt = daten.size();
            qint64 n = 0;
            if (alt < groesse) {
                // into the room reserved for the whole file
                daten.resize(alt + qsizetype(std::min(Stueck, groesse - alt)));
                n = f.read(daten.data() + alt, daten.size() - alt);
                daten.resize(alt + qsizetype(std::max<qint64>(n, 0)));
            } else {
                // a file that grew while it was read, or one without a size
                const QByteArray mehr = f.read(Stueck);
                n = mehr.size();
                daten += mehr;
            }
            if (n < 0 || f.error() != QFileDevice::NoError)
                return Misslungen(Importergebnis::NichtGelesen);
            if (!kopfGeprueft) {
                // UTF-16 takes two bytes a character
                const qsizetype grenze = qsizetype(GroessteKopfzeile) * 2 + 4;
                const qsizetype bis = std::min(daten.size(), grenze);
                const std::string_view anfang(daten.constData(), std::size_t(bis));
                if (anfang.find_first_of("\r\n") != std::string_view::npos)
                    kopfGeprueft = true;
                else if (daten.size() >= grenze)
                    return Misslungen(Importergebnis::KopfzeileZuLang);
            }
            FortschrittSchritt(z, d);
            if (n == 0)
                break;
        }
        f.close();
        return Einlesen(z, d, daten, zuordnung, weiter);
    });
}
