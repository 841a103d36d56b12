#include "storage/textimport.h"

#include "model/dokument.h"
#include "model/feldtabelle.h"
#include "model/texte.h"
#include "platform/codepage.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "storage/textexport.h"

#include <QDate>
#include <QFile>
#include <QIODevice>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace {
bool IstUtf8Kennung(const QByteArray& b)
{
    return b.startsWith("\xEF\xBB\xBF");
}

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
    GanzeZeilenZerlegen(daten, true, zeilen);
}

std::size_t GanzeZeilenZerlegen(std::string_view daten, bool ende, std::vector<std::string_view>& zeilen)
{
    zeilen.clear();
    if (daten.empty())
        return 0;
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
        const std::size_t zeilenende = std::min(lf, cr);
        if (zeilenende == n)
            break;
        if (!ende && zeilenende + 1 == n && p[zeilenende] == '\r')
            break;  // the LF of a CR LF may come with the next piece
        zeilen.push_back(daten.substr(anfang, zeilenende - anfang));
        i = zeilenende + 1;
        if (p[zeilenende] == '\r' && i < n && p[i] == '\n')
            ++i;
        anfang = i;
    }
    if (ende && anfang < n) {
        zeilen.push_back(daten.substr(anfang));
        anfang = n;
    }
    return anfang;
}

Zeilenleser::Zeilenleser(QIODevice& quelle, std::size_t stueck)
    : quelle_(quelle), stueck_(std::max<std::size_t>(stueck, 1))
{
}

const std::vector<std::string_view>& Zeilenleser::Naechste(std::size_t laengste)
{
    const Puffer& vorher = puffer_[k_ % 2];
    Puffer& p = puffer_[(k_ + 1) % 2];
    ++k_;
    p.zeilen.clear();
    // the unfinished line of the piece before comes first
    const std::size_t rest = vorher.laenge - vorher.restAb;
    Platz(p, std::max(stueck_, 2 * rest), 0);
    if (rest > 0)
        std::memcpy(p.daten.get(), vorher.daten.get() + vorher.restAb, rest);
    p.laenge = rest;
    p.restAb = 0;
    for (;;) {
        while (!ende_ && p.laenge < p.groesse) {
            const qint64 n = quelle_.read(p.daten.get() + p.laenge, qint64(p.groesse - p.laenge));
            if (n < 0)
                throw Lesefehler{quelle_.errorString()};
            if (n == 0)
                ende_ = true;
            p.laenge += std::size_t(n);
            gelesen_ += std::uint64_t(n);
        }
        p.restAb = GanzeZeilenZerlegen(std::string_view(p.daten.get(), p.laenge), ende_, p.zeilen);
        if (!p.zeilen.empty() || ende_)
            break;
        // A line longer than the piece: one byte may be the CR of a CR LF.
        if (p.laenge - 1 > laengste) {
            zuLang_ = true;
            break;
        }
        Platz(p, 2 * p.groesse, p.laenge);
    }
    return p.zeilen;
}

void Zeilenleser::Platz(Puffer& p, std::size_t groesse, std::size_t behalten)
{
    if (p.groesse >= groesse)
        return;
    // no zeroed room: every byte is read into before it is looked at
    std::unique_ptr<char[]> neu(new char[groesse]);
    if (behalten > 0)
        std::memcpy(neu.get(), p.daten.get(), behalten);
    p.daten = std::move(neu);
    p.groesse = groesse;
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

std::int32_t GanzzahlLesen(std::string_view t)
{
    return GanzzahlAmAnfang(t);
}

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
    *this = Datumsleser(std::string_view(m.constData(), std::size_t(m.size())),
                        unicodeToCp1252(e.datumstrenner.unicode()), QDate::currentDate().year());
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

// The text member an import column fills, null for every other column.
AnsiString TDaten::*Textfeld(int spalte)
{
    if (spalte < 0 || spalte >= AnzahlTextspalten)
        return nullptr;
    const feldtabelle::Textspalte& t = feldtabelle::Textspalten[std::size_t(spalte)];
    return t.art == Textart::Text || t.art == Textart::Bild ? t.feld->text : nullptr;
}

bool FlagGelesen(const FeldInfo& f, std::string_view text)
{
    switch (f.flaglesen) {
    case Flaglesen::Gleich: return text == f.flagJa;
    case Flaglesen::Gross: return GleichGross(text, f.flagJa);
    case Flaglesen::NichtNein: return !text.empty() && text != f.flagNein;
    }
    return false;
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
        // every column the user sent to the notes, also one without a number
        const Textart art = spalte >= 0 && spalte < AnzahlTextspalten
            ? feldtabelle::Textspalten[std::size_t(spalte)].art
            : Textart::Notiz;
        const FeldInfo* f = art == Textart::Notiz ? nullptr : feldtabelle::Textspalten[std::size_t(spalte)].feld;
        switch (art) {
        case Textart::Kategorie:
        case Textart::Kategorienummer: kategorie = text; break;
        case Textart::Text:
        case Textart::Bild: Setzen(a.*(f->text), text); break;
        case Textart::Ganzzahl:
        case Textart::Auflage: a.*(f->ganzzahl) = GanzzahlLesen(text); break;
        case Textart::Betrag: a.*(f->zahl) = ZahlLesen(text); break;
        case Textart::Datum:
        case Textart::Tag: datum(a.*(f->zahl), text); break;
        case Textart::Flag: a.*(f->flag) = FlagGelesen(*f, text) ? 1 : 0; break;
        case Textart::Zustand:
            for (std::size_t i = 0; i < Zustandstexte.size(); ++i)
                if (GleichGross(text, Zustandstexte[i])) {
                    a.*(f->ganzzahl) = std::int32_t(i);
                    break;
                }
            break;
        case Textart::Gesamt:
        case Textart::Wertsteigerung: break;  // computed
        case Textart::Notiz: {
            AnsiString& n = a.NotizAnlegen()->Text;
            n += text;
            n += std::string_view("\r\n", 2);
            break;
        }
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
    ArtikelHandle kopf = nullptr;  // the last row's item
    std::int32_t anzahl = 0;
    std::int32_t hoechsteNummer = 0;

    Neuartikel() = default;
    Neuartikel(const Neuartikel&) = delete;
    Neuartikel& operator=(const Neuartikel&) = delete;
    ~Neuartikel() { ArtikelFreigeben(kopf); }

    // The list holds the last row first: each row's item goes in front.
    TDaten& Voranstellen()
    {
        ArtikelHandle a = new TDaten();
        // shown in the order they are stored, as after a sort
        a->SetzeAnzeigeNachfolger(kopf);
        if (kopf) {
            ArtikelVerketten(a, kopf);
            kopf->SetzeAnzeigeVorgaenger(a);
        }
        kopf = a;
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
        if (AnsiString TDaten::*t = plan.textfelder[std::size_t(s)])
            leser.Setzen(a.*t, text);
        else
            leser.Speichern(a, plan.spalten[std::size_t(s)], text, kategorie);
    }
    leser.Abgeben();
}

// Rows of the file in file order and their items, filled on one thread.
struct Zeilenstueck {
    const std::string_view* zeilen = nullptr;
    std::vector<ArtikelHandle> artikel;
    // filled with the items:
    struct Offen {
        std::size_t zeile;  // in the piece
        ArtikelHandle artikel;
        std::string kategorie;
    };
    std::vector<Offen> offen;  // rows whose category text names no category
    std::int32_t hoechsteNummer = 0;
};
// Rows of one piece: a piece is handed over under a lock.
constexpr std::size_t Stueckzeilen = 512;

// The items are filled on a few threads, piece by piece as the calling
// thread hands them over while it reads on; it fills a piece itself while
// it waits. A row whose category text is one of the document's names gets
// that category at once (no answer of the user can change that); the
// others are kept for the calling thread, which asks about them in the
// order the rows were always taken. The threads only write the items of
// their own pieces; the items were made and linked before.
class Zeilenbau {
public:
    Zeilenbau(const Zeilenplan& plan, const TKategorieArray& kategorien)
        : plan_(plan), hier_(plan.gemeinsam, plan.datum)
    {
        for (const auto& k : kategorien)
            namen_.push_back(k->Name);
    }
    Zeilenbau(const Zeilenbau&) = delete;
    Zeilenbau& operator=(const Zeilenbau&) = delete;
    ~Zeilenbau()
    {
        {
            std::lock_guard l(m_);
            abbrechen_ = true;
        }
        arbeit_.notify_all();
        for (std::thread& t : faeden_)
            t.join();
    }

    void Hinzu(Zeilenstueck s)
    {
        {
            std::lock_guard l(m_);
            stuecke_.push_back(std::move(s));
            zustand_.push_back(Offen);
            ausnahmen_.emplace_back();
        }
        arbeit_.notify_one();
        // every core but one, the calling thread's, which fills pieces too
        const unsigned kerne = std::max(2u, std::thread::hardware_concurrency());
        if (faeden_.size() < std::min<std::size_t>(7, kerne - 1) && faeden_.size() + 1 < Anzahl()) {
            try {
                faeden_.emplace_back([this] { arbeiten(); });
            } catch (const std::system_error&) {
                // fewer threads: this one fills the rest
            }
        }
    }
    std::size_t Anzahl()
    {
        std::lock_guard l(m_);
        return stuecke_.size();
    }

    // Returns once every piece before bis is filled; a failure is thrown
    // here, in the order of the pieces.
    void AbwartenBis(std::size_t bis)
    {
        std::unique_lock l(m_);
        for (; fertigBis_ < bis; ++fertigBis_) {
            while (zustand_[fertigBis_] == Offen || zustand_[fertigBis_] == InArbeit) {
                if (naechstes_ < stuecke_.size())
                    NaechstesFuellen(l, hier_);
                else
                    fertig_.wait(l);
            }
            if (zustand_[fertigBis_] == Fehler)
                std::rethrow_exception(ausnahmen_[fertigBis_]);
        }
    }

    // Once every piece is filled.
    const std::deque<Zeilenstueck>& Stuecke() const { return stuecke_; }
    bool DatumFehler()
    {
        std::lock_guard l(m_);
        return datumFehler_;
    }

private:
    enum Zustand : std::uint8_t { Offen, InArbeit, Fertig, Fehler };

    std::exception_ptr Fuellen(Zeilenstueck& s, Werteleser& leser) noexcept
    {
        try {
            std::array<std::string_view, AnzahlTextspalten> felder;
            for (std::size_t k = 0; k < s.artikel.size(); ++k) {
                TDaten& a = *s.artikel[k];
                std::string_view kategorie;
                ZeileBauen(s.zeilen[k], a, plan_, leser, felder, kategorie);
                a.Kategorienummer = Bekannt(kategorie);
                if (a.Kategorienummer == 0)
                    s.offen.push_back({k, &a, std::string(kategorie)});
                s.hoechsteNummer = std::max(s.hoechsteNummer, GanzzahlAmAnfang(a.Inventarnummer.view()));
            }
            return nullptr;
        } catch (...) {
            return std::current_exception();
        }
    }
    // The category a text names among the document's, as the matching
    // would give it; 0 for an empty or unknown text.
    std::int32_t Bekannt(std::string_view text) const
    {
        if (!text.empty())
            for (std::size_t i = 0; i < namen_.size(); ++i)
                if (GleichGross(namen_[i].view(), text))
                    return std::int32_t(i + 1);
        return 0;
    }
    // Takes the next piece and fills it with l released (held on return).
    void NaechstesFuellen(std::unique_lock<std::mutex>& l, Werteleser& leser)
    {
        const std::size_t j = naechstes_++;
        zustand_[j] = InArbeit;
        Zeilenstueck& s = stuecke_[j];  // a deque keeps its elements in place
        l.unlock();
        std::exception_ptr e = Fuellen(s, leser);
        l.lock();
        zustand_[j] = e ? Fehler : Fertig;
        ausnahmen_[j] = std::move(e);
        datumFehler_ = datumFehler_ || leser.datumFehler;
        fertig_.notify_all();
    }
    void arbeiten()
    {
        // made on this thread: a reader gathers its texts in this thread's buffer
        Werteleser leser(plan_.gemeinsam, plan_.datum);
        std::unique_lock l(m_);
        while (!abbrechen_) {
            if (naechstes_ < stuecke_.size())
                NaechstesFuellen(l, leser);
            else
                arbeit_.wait(l);
        }
    }

    const Zeilenplan& plan_;
    std::vector<AnsiString> namen_;
    std::deque<Zeilenstueck> stuecke_;
    std::vector<Zustand> zustand_;
    std::vector<std::exception_ptr> ausnahmen_;
    Werteleser hier_;  // the calling thread's
    std::mutex m_;
    std::condition_variable arbeit_, fertig_;
    std::size_t naechstes_ = 0, fertigBis_ = 0;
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

// A file that grew or shrank while it was read.
struct Dateigeaendert {
    std::uint64_t vorher, nachher;
};

// A NUL byte in line zeile (from 1) of the file.
struct Nulzeile {
    std::uint64_t zeile;
};

Importlesehaken& Lesehaken()
{
    static Importlesehaken h;
    return h;
}

// The number (from 1) of the first line of a piece that holds a NUL byte,
// 0 when none does. The lines lie one after the other in one buffer.
std::size_t ZeileMitNul(const std::vector<std::string_view>& zeilen)
{
    if (zeilen.empty())
        return 0;
    const char* anfang = zeilen.front().data();
    const char* ende = zeilen.back().data() + zeilen.back().size();
    const void* nul = std::memchr(anfang, '\0', std::size_t(ende - anfang));
    if (!nul)
        return 0;
    const auto danach = std::upper_bound(zeilen.begin(), zeilen.end(), static_cast<const char*>(nul),
                                         [](const char* p, std::string_view z) { return p < z.data(); });
    return std::size_t(danach - zeilen.begin());
}

// The file as it stands once every byte was read: the bytes read must be
// those it held at the start, and it must still hold as many. A pipe has
// no size to hold to.
void UnveraendertPruefen(const QFileDevice& f, std::uint64_t vorher, std::uint64_t gelesen)
{
    if (f.isSequential())
        return;
    const std::uint64_t jetzt = std::uint64_t(std::max<qint64>(f.size(), 0));
    if (gelesen != vorher || jetzt != vorher)
        throw Dateigeaendert{vorher, jetzt != vorher ? jetzt : gelesen};
}

void NachStueck(const QFileDevice& f, std::uint64_t gelesen)
{
    if (Lesehaken().nachStueck)
        Lesehaken().nachStueck(f.fileName(), gelesen);
}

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

// The lines of text in memory, all in one piece.
class Ganzzeilen {
public:
    explicit Ganzzeilen(std::string_view daten) : daten_(daten) {}
    // The lines stay as they are while their rows are filled.
    const std::vector<std::string_view>& Naechste(std::size_t = SIZE_MAX)
    {
        if (!std::exchange(gegeben_, true)) {
            TextzeilenZerlegen(daten_, zeilen_);
            return zeilen_;
        }
        return keine_;
    }
    bool ZuLang() const { return false; }
    void VorDemLesen() {}
    // The lines of the pieces before the one given last.
    std::uint64_t ZeilenVorher() const { return 0; }

private:
    std::string_view daten_;
    std::vector<std::string_view> zeilen_;
    const std::vector<std::string_view> keine_;
    bool gegeben_ = false;
};

// The progress of reading a file, in pieces of Lesestueck bytes; asked
// before every piece whether to go on.
constexpr std::size_t Lesestueck = std::size_t(8) << 20;
std::size_t Stueckgroesse()
{
    return Lesehaken().stueck > 0 ? Lesehaken().stueck : Lesestueck;
}
class Leseanzeige {
public:
    Leseanzeige(const QFileDevice& f, Dokument& z, Statusanzeige& d, const Importabfrage& weiter)
        : z_(z), d_(d), weiter_(weiter), groesse_(std::uint64_t(std::max<qint64>(f.size(), 0)))
    {
        FortschrittStarten(z, d, QString::fromLatin1(TxtDateiLesen));
        FortschrittGesamtSetzen(z, std::int32_t(std::min<std::uint64_t>(groesse_ / Stueckgroesse() + 1, INT32_MAX)));
        FortschrittZeigen(z, d, 0);
    }
    // a file that grew while it was read counts to what was read
    void Vor(std::uint64_t gelesen) { Fragen(weiter_, gelesen, std::max(groesse_, gelesen)); }
    void Nach() { FortschrittSchritt(z_, d_); }
    // The file's size when the reading began.
    std::uint64_t Groesse() const { return groesse_; }

private:
    Dokument& z_;
    Statusanzeige& d_;
    const Importabfrage& weiter_;
    std::uint64_t groesse_;
};

// A file's lines as they are read. The end is taken only from a file that
// held as many bytes throughout as were read.
class Dateizeilen {
public:
    Dateizeilen(QFileDevice& f, Dokument& z, Statusanzeige& d, const Importabfrage& weiter)
        : leser_(f, Stueckgroesse()), f_(f), anzeige_(f, z, d, weiter)
    {
    }
    const std::vector<std::string_view>& Naechste(std::size_t laengste = SIZE_MAX)
    {
        zeilenVorher_ += letzte_;
        const std::vector<std::string_view>& zeilen = leser_.Naechste(laengste);
        if (f_.error() != QFileDevice::NoError)
            throw Zeilenleser::Lesefehler{f_.errorString()};
        anzeige_.Nach();
        letzte_ = zeilen.size();
        if (zeilen.empty())
            UnveraendertPruefen(f_, anzeige_.Groesse(), leser_.Gelesen());
        else
            NachStueck(f_, leser_.Gelesen());
        return zeilen;
    }
    bool ZuLang() const { return leser_.ZuLang(); }
    void VorDemLesen() { anzeige_.Vor(leser_.Gelesen()); }
    std::uint64_t ZeilenVorher() const { return zeilenVorher_; }

private:
    Zeilenleser leser_;
    QFileDevice& f_;
    Leseanzeige anzeige_;
    std::uint64_t zeilenVorher_ = 0;
    std::size_t letzte_ = 0;
};

// How the cells go into the items, by the names of the first line; the
// user is asked about each name that is no column.
Zeilenplan Planen(std::string_view kopf, Importzuordnung& zuordnung)
{
    Zeilenplan plan;
    plan.trenner = TrennzeichenErkennen(kopf);
    std::array<std::string_view, AnzahlTextspalten> felder;
    plan.spaltenzahl = FelderZerlegen(kopf, plan.trenner, felder.data(), AnzahlTextspalten);
    for (int s = plan.spaltenzahl - 1; s >= 0; --s) {
        int nr = ImportspalteZu(felder[std::size_t(s)]);
        if (nr < 0)
            nr = zuordnung.SpalteWaehlen(AnsiString(felder[std::size_t(s)]));
        plan.spalten[std::size_t(s)] = nr;
    }
    std::array<bool, AnzahlTextspalten> belegt{};
    bool doppelt = false;
    for (int s = 0; s < plan.spaltenzahl; ++s) {
        const int nr = plan.spalten[std::size_t(s)];
        if (nr >= 0 && nr < AnzahlTextspalten && feldtabelle::Textspalten[std::size_t(nr)].feld)
            doppelt = doppelt || std::exchange(belegt[std::size_t(nr)], true);
    }
    plan.gemeinsam = !doppelt;
    for (int s = 0; s < plan.spaltenzahl; ++s)
        plan.textfelder[std::size_t(s)] = Textfeld(plan.spalten[std::size_t(s)]);
    return plan;
}

// Reads the rows piece by piece: the items of a piece are made here, in the
// order of the rows, and filled on the threads while the next piece is read
// into the other buffer.
template <class Quelle>
Importergebnis Einlesen(Dokument& z, Statusanzeige& d, Quelle& quelle, Importzuordnung& zuordnung,
                        const Importabfrage& weiter)
{
    Importergebnis ergebnis;
    quelle.VorDemLesen();
    const std::vector<std::string_view>* zeilen = &quelle.Naechste(GroessteKopfzeile);
    if (quelle.ZuLang())
        return Misslungen(Importergebnis::KopfzeileZuLang);
    if (zeilen->empty())
        return Misslungen(Importergebnis::Leer);
    const std::string_view kopf = (*zeilen)[0];
    if (kopf.size() > GroessteKopfzeile)
        return Misslungen(Importergebnis::KopfzeileZuLang);
    // A file that is no text says so before any question is asked; a NUL
    // further on refuses it once that piece is read.
    const auto nulPruefen = [&] {
        if (const std::size_t n = ZeileMitNul(*zeilen))
            throw Nulzeile{quelle.ZeilenVorher() + n};
    };
    nulPruefen();

    const Zeilenplan plan = Planen(kopf, zuordnung);

    // The items are made here in the order of the rows, each in front of
    // the one before: the list holds the last row first.
    Neuartikel neu;
    Zeilenbau bau(plan, z.Kategorien);
    for (std::size_t erste = 1;; erste = 0) {
        const std::size_t bisher = bau.Anzahl();
        const std::size_t zeilenzahl = zeilen->size() - std::min(erste, zeilen->size());
        if (zeilenzahl > std::size_t(INT32_MAX - z.Artikelanzahl - neu.anzahl))
            return Misslungen(Importergebnis::Fehlgeschlagen, QString::fromLatin1(TxtZuVieleArtikel));
        for (std::size_t i = erste; i < zeilen->size(); i += Stueckzeilen) {
            Zeilenstueck s;
            s.zeilen = zeilen->data() + i;
            s.artikel.resize(std::min(Stueckzeilen, zeilen->size() - i));
            for (ArtikelHandle& a : s.artikel)
                a = &neu.Voranstellen();
            bau.Hinzu(std::move(s));
        }
        // the next piece is read into the buffer of the one before this
        bau.AbwartenBis(bisher);
        quelle.VorDemLesen();
        zeilen = &quelle.Naechste();
        if (zeilen->empty())
            break;
        nulPruefen();
    }
    bau.AbwartenBis(bau.Anzahl());

    const std::uint64_t gesamt = std::uint64_t(neu.anzahl);
    Fortschrittsende ende{z, d};
    FortschrittStarten(z, d, QString::fromLatin1(TxtDatenLaden));
    FortschrittGesamtSetzen(z, neu.anzahl);
    FortschrittZeigen(z, d, 0);
    Kategoriezuordner kategorien(z.Kategorien, zuordnung);
    // Each row's category in the order the rows were always taken, the last
    // row first: the questions about unknown names come in that order.
    std::uint64_t p = 0;
    const std::deque<Zeilenstueck>& stuecke = bau.Stuecke();
    for (auto s = stuecke.rbegin(); s != stuecke.rend(); ++s) {
        neu.hoechsteNummer = std::max(neu.hoechsteNummer, s->hoechsteNummer);
        auto offen = s->offen.rbegin();
        for (std::size_t k = s->artikel.size(); k-- > 0; ++p) {
            FortschrittSchritt(z, d);
            if (p % 1024 == 0)
                Fragen(weiter, p, gesamt);
            if (offen != s->offen.rend() && offen->zeile == k) {
                offen->artikel->Kategorienummer = kategorien.Zuordnen(offen->kategorie, *offen->artikel);
                ++offen;
            }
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
        neu.kopf = nullptr;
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

// Runs one import and turns a cancel or a failure into its outcome.
template <class F>
Importergebnis Geschuetzt(F&& f)
{
    try {
        return f();
    } catch (const Abbruch&) {
        return Misslungen(Importergebnis::Abgebrochen);
    } catch (const Zeilenleser::Lesefehler& e) {
        return Misslungen(Importergebnis::NichtGelesen, e.grund);
    } catch (const Nulzeile& n) {
        Importergebnis e = Misslungen(Importergebnis::KeinText);
        e.Zeile = n.zeile;
        return e;
    } catch (const Dateigeaendert& g) {
        Importergebnis e = Misslungen(Importergebnis::Geaendert);
        e.Vorher = g.vorher;
        e.Nachher = g.nachher;
        return e;
    } catch (const std::bad_alloc&) {
        return Misslungen(Importergebnis::Fehlgeschlagen, QString::fromLatin1(TxtSpeicherVoll));
    } catch (const std::exception& e) {
        return Misslungen(Importergebnis::Fehlgeschlagen, QString::fromLocal8Bit(e.what()));
    }
}

// A file whose byte order mark asks for a conversion, read whole with the
// progress of the reading. A first line too long to name columns is
// refused before the rest is read (false).
bool GanzLesen(QFileDevice& f, Dokument& z, Statusanzeige& d, const Importabfrage& weiter, QByteArray& daten)
{
    Leseanzeige anzeige(f, z, d, weiter);
    bool kopfGeprueft = false;
    for (;;) {
        anzeige.Vor(std::uint64_t(daten.size()));
        const QByteArray mehr = f.read(qint64(Stueckgroesse()));
        if (f.error() != QFileDevice::NoError)
            throw Zeilenleser::Lesefehler{f.errorString()};
        anzeige.Nach();
        if (mehr.isEmpty()) {
            UnveraendertPruefen(f, anzeige.Groesse(), std::uint64_t(daten.size()));
            return true;
        }
        daten += mehr;
        NachStueck(f, std::uint64_t(daten.size()));
        if (!kopfGeprueft) {
            // UTF-16 takes two bytes a character
            const qsizetype grenze = qsizetype(GroessteKopfzeile) * 2 + 4;
            const std::string_view anfang(daten.constData(), std::size_t(std::min(daten.size(), grenze)));
            if (anfang.find_first_of("\r\n") != std::string_view::npos)
                kopfGeprueft = true;
            else if (daten.size() >= grenze)
                return false;
        }
    }
}
}  // namespace

void SetzeImportlesehaken(Importlesehaken h)
{
    Lesehaken() = std::move(h);
}

QByteArray TextInCodepage(const QByteArray& daten)
{
    bool le = false;
    if (Utf16(daten, le)) {
        QStringDecoder dec(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
        return qStringToCp1252(dec.decode(QByteArrayView(daten).sliced(2))).toByteArray();
    }
    if (!IstUtf8Kennung(daten))
        return daten;
    // A spreadsheet's UTF-8 file: to the code page the document holds.
    return qStringToCp1252(QString::fromUtf8(daten.constData() + 3, daten.size() - 3)).toByteArray();
}

Importergebnis TextImportierenDaten(Dokument& z, Statusanzeige& d, const QByteArray& roh, Importzuordnung& zuordnung,
                                    const Importabfrage& weiter)
{
    return Geschuetzt([&] {
        const QByteArray daten = TextInCodepage(roh);
        Ganzzeilen zeilen(std::string_view(daten.constData(), std::size_t(daten.size())));
        return Einlesen(z, d, zeilen, zuordnung, weiter);
    });
}

Importergebnis TextImportieren(Dokument& z, Statusanzeige& d, const QString& datei, Importzuordnung& zuordnung,
                               const Importabfrage& weiter)
{
    return Geschuetzt([&]() -> Importergebnis {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return Misslungen(Importergebnis::NichtGeoeffnet);
        Fortschrittsende ende{z, d};
        bool le = false;
        const QByteArray anfang = f.peek(3);
        if (Utf16(anfang, le) || IstUtf8Kennung(anfang)) {
            QByteArray roh;
            if (!GanzLesen(f, z, d, weiter, roh))
                return Misslungen(Importergebnis::KopfzeileZuLang);
            f.close();
            const QByteArray daten = TextInCodepage(roh);
            roh.clear();
            Ganzzeilen zeilen(std::string_view(daten.constData(), std::size_t(daten.size())));
            return Einlesen(z, d, zeilen, zuordnung, weiter);
        }
        // Read in pieces while the rows are taken: a first line too long to
        // name columns is refused before the rest is read.
        Dateizeilen zeilen(f, z, d, weiter);
        return Einlesen(z, d, zeilen, zuordnung, weiter);
    });
}
