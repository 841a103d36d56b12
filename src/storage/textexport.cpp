#include "storage/textexport.h"

#include "model/dokument.h"
#include "model/feldtabelle.h"
#include "model/texte.h"
#include "platform/codepage.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "storage/datei.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

const std::array<const char*, AnzahlTextspalten> Importspalten = [] {
    std::array<const char*, AnzahlTextspalten> namen{};
    for (std::size_t s = 0; s < namen.size(); ++s)
        namen[s] = feldtabelle::Textspalten[s].kopf;
    std::swap(namen[1], namen[2]);
    return namen;
}();

const std::array<AnsiString TDaten::*, 25> Ersatzteilfelder = [] {
    std::array<AnsiString TDaten::*, 25> felder{};
    for (std::size_t i = 0; i < felder.size(); ++i)
        felder[i] = feldtabelle::Textspalten[64 + i].feld->text;
    return felder;
}();

std::string_view ExportspaltenName(int spalte)
{
    if (spalte < 0 || spalte >= AnzahlTextspalten)
        return {};
    const feldtabelle::Textspalte& t = feldtabelle::Textspalten[std::size_t(spalte)];
    if (t.feld && IstZusatzfeld(t.feld->code))
        return {};
    return t.kopf;
}

namespace {
char Ersatzzeichen(char trenner)
{
    switch (trenner) {
    case '\t': return ' ';
    case ';': return ',';
    case ',': return '.';
    default: return trenner;
    }
}

void Bereinigen(char* p, std::size_t n, char trenner, char ersatz)
{
    for (std::size_t i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == trenner)
            p[i] = ersatz;
        else if (c == '\r' || c == '\n')
            p[i] = ' ';
    }
}

// Bytes of a piece of the file; not cleared when made, only written to.
struct Puffer {
    std::unique_ptr<char[]> daten;
    std::size_t groesse = 0;
};

// Texts of the dates formatted so far, shared by the threads of one export:
// formatting a day costs microseconds, so each is formatted about once.
// Whole days of the usual range are found without a lock, in a table by day
// number that each text enters once; other values in a map under the lock.
class Datumsablage {
public:
    static constexpr int Tage = 1 << 17;  // 1899-12-30 up to the 23rd century

    Datumsablage() : tage_(std::make_unique<std::atomic<const std::string*>[]>(Tage)) {}
    ~Datumsablage()
    {
        for (int i = 0; i < Tage; ++i)
            delete tage_[std::size_t(i)].load(std::memory_order_relaxed);
    }
    Datumsablage(const Datumsablage&) = delete;
    Datumsablage& operator=(const Datumsablage&) = delete;

    static bool GanzerTag(TDateTime v) { return v >= 0 && v < Tage && v == std::floor(v); }

    // The text of a whole day (GanzerTag); valid as long as the store.
    std::string_view tag(TDateTime v, const QByteArray& format)
    {
        std::atomic<const std::string*>& platz = tage_[std::size_t(v)];
        if (const std::string* t = platz.load(std::memory_order_acquire))
            return *t;
        auto neu = std::make_unique<const std::string>(
            qStringToCp1252(FormatDateTime(std::string_view(format.constData(), std::size_t(format.size())), v))
                .view());
        const std::string* vorhanden = nullptr;
        if (platz.compare_exchange_strong(vorhanden, neu.get(), std::memory_order_acq_rel))
            return *neu.release();
        return *vorhanden;  // another thread was first
    }

    AnsiString text(TDateTime v, const QByteArray& format)
    {
        {
            std::lock_guard l(m_);
            const auto i = texte_.find(Schluessel(v));
            if (i != texte_.end())
                return AnsiString(i->second.view());  // a copy of its own for this thread
        }
        AnsiString text = qStringToCp1252(
            FormatDateTime(std::string_view(format.constData(), std::size_t(format.size())), v));
        std::lock_guard l(m_);
        texte_.try_emplace(Schluessel(v), text.view());
        return text;
    }

private:
    static std::uint64_t Schluessel(TDateTime v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    std::unique_ptr<std::atomic<const std::string*>[]> tage_;
    std::mutex m_;
    std::unordered_map<std::uint64_t, AnsiString> texte_;
};

// Builds the lines in a reused buffer; every value is cleaned as it is
// appended.
class Exporter {
public:
    Exporter(const Dokument& dok, const Textexportformat& f, Datumsablage& ablage)
        : dok_(dok), trenner_(f.Trenner), ersatz_(Ersatzzeichen(f.Trenner)), format_(f), ablage_(ablage)
    {
        const FormatLocale& l = formatLocale();
        dezimal_ = unicodeToCp1252(l.dezimaltrenner.unicode());
        tausender_ = l.tausendertrenner.isNull() ? '\0' : unicodeToCp1252(l.tausendertrenner.unicode());
        datumsformat_ = Datumseinstellung().kurzesDatumsformat.toLatin1();
        if (!dok.Bilderverzeichnis.isEmpty())
            bildordner_ = qStringToCp1252(QDir::toNativeSeparators(NativePath(dok.Bilderverzeichnis)));
    }

    // The bytes built since the last leeren().
    std::string_view inhalt() const { return {out_.daten.get(), laenge_}; }
    void leeren() { laenge_ = 0; }
    // Hands the bytes built over in puffer (its length returned) and goes on
    // in the buffer given.
    std::size_t abnehmen(Puffer& puffer)
    {
        std::swap(out_, puffer);
        return std::exchange(laenge_, 0);
    }

    void kopf()
    {
        for (int s = 0; s < AnzahlTextspalten; ++s) {
            const feldtabelle::Textspalte& t = feldtabelle::Textspalten[std::size_t(s)];
            if (t.feld && IstZusatzfeld(t.feld->code))
                wert(format_.Zusatzfeldnamen[std::size_t(t.feld->code - 101)].view());
            else
                wert(t.kopf);
            ende(s);
        }
    }

    // False for a category or condition out of range.
    bool zeile(const TDaten& a)
    {
        if (!dok_.KategorienummerGueltig(a.Kategorienummer) || a.Modellzustand < 0
            || a.Modellzustand >= std::int32_t(Zustandstexte.size()))
            return false;
        spalten(a, std::make_integer_sequence<int, AnzahlTextspalten>());
        return true;
    }

private:
    // Appends raw bytes and returns where they went.
    char* anhaengen(const char* p, std::size_t n)
    {
        if (laenge_ + n > out_.groesse) [[unlikely]]
            wachsen(n);
        char* ziel = out_.daten.get() + laenge_;
        std::memcpy(ziel, p, n);
        laenge_ += n;
        return ziel;
    }

    [[gnu::noinline]] void wachsen(std::size_t n)
    {
        Puffer neu;
        neu.groesse = std::max({out_.groesse * 2, laenge_ + n, std::size_t(1) << 20});
        neu.daten = std::make_unique_for_overwrite<char[]>(neu.groesse);
        if (laenge_)
            std::memcpy(neu.daten.get(), out_.daten.get(), laenge_);
        out_ = std::move(neu);
    }

    void ende(int s)
    {
        if (s < AnzahlTextspalten - 1)
            anhaengen(&trenner_, 1);
        else
            anhaengen("\r\n", 2);
    }

    // Most text members are empty: skip them before asking for a view.
    void wert(const AnsiString& v)
    {
        if (!v.empty())
            wert(v.view());
    }
    void wert(const char* v) { wert(std::string_view(v)); }
    void wert(std::string_view v)
    {
        if (v.empty())
            return;
        char* ziel = anhaengen(v.data(), v.size());
        Bereinigen(ziel, v.size(), trenner_, ersatz_);
    }

    void ganzzahl(std::int64_t v)
    {
        char b[24];
        const auto r = std::to_chars(b, b + sizeof b, v);
        anhaengen(b, std::size_t(r.ptr - b));
    }

    // "%.2n": grouped digits, two decimals, the system's separators; a value
    // exactly between two cents rounds away from zero, as the program's
    // number format does.
    void geld(double v)
    {
        if (!std::isfinite(v)) {
            wert(qStringToCp1252(FormatZahl(v, 2, formatLocale())).view());
            return;
        }
        // Amounts of a collection: whole cents from the product, when it lies
        // far enough from a half cent that the product's rounding cannot
        // change the decision (|v| < 1e9 keeps its error below 1e-4 cent).
        const double c = std::fabs(v) * 100.0;
        if (c < 1e11) {
            const double unten = std::floor(c);
            const double rest = c - unten;
            if (std::fabs(rest - 0.5) > 1e-3) {
                geldAusCent(v, std::uint64_t(unten) + (rest > 0.5 ? 1 : 0));
                return;
            }
        }
        char b[400];
        auto r = std::to_chars(b, b + sizeof b, std::fabs(v), std::chars_format::fixed, 3);
        if (r.ptr[-1] == '5')  // close to a half cent: decide on the exact digits
            r = std::to_chars(b, b + sizeof b, std::fabs(v), std::chars_format::fixed, 40);
        const std::size_t punkt = std::size_t(std::find(b, r.ptr, '.') - b);
        // integer digits and two decimals, then rounded by the third
        char ziffern[400];
        std::size_t n = 0;
        ziffern[n++] = '0';  // room for a carry
        for (std::size_t i = 0; i < punkt; ++i)
            ziffern[n++] = b[i];
        ziffern[n++] = b[punkt + 1];
        ziffern[n++] = b[punkt + 2];
        if (b[punkt + 3] >= '5')
            for (std::size_t i = n; i-- > 0;) {
                if (ziffern[i] == '9') {
                    ziffern[i] = '0';
                    continue;
                }
                ++ziffern[i];
                break;
            }
        std::size_t start = ziffern[0] == '0' ? 1 : 0;
        const std::size_t ganz = n - 2 - start;
        bool nurNullen = true;
        for (std::size_t i = start; i < n; ++i)
            nurNullen &= ziffern[i] == '0';
        char z[600];
        std::size_t k = 0;
        if (v < 0 && !nurNullen)
            z[k++] = '-';
        for (std::size_t i = 0; i < ganz; ++i) {
            z[k++] = ziffern[start + i];
            const std::size_t rest = ganz - 1 - i;
            if (rest > 0 && rest % 3 == 0 && tausender_)
                z[k++] = tausender_;
        }
        z[k++] = dezimal_;
        z[k++] = ziffern[n - 2];
        z[k++] = ziffern[n - 1];
        wert(std::string_view(z, k));
    }

    // "%.2n" of whole cents, the sign of v.
    void geldAusCent(double v, std::uint64_t cent)
    {
        char ziffern[24];
        const auto r = std::to_chars(ziffern, ziffern + sizeof ziffern, cent / 100);
        const std::size_t ganz = std::size_t(r.ptr - ziffern);
        char z[48];
        std::size_t k = 0;
        if (v < 0 && cent != 0)
            z[k++] = '-';
        for (std::size_t i = 0; i < ganz; ++i) {
            z[k++] = ziffern[i];
            const std::size_t rest = ganz - 1 - i;
            if (rest > 0 && rest % 3 == 0 && tausender_)
                z[k++] = tausender_;
        }
        z[k++] = dezimal_;
        z[k++] = char('0' + cent % 100 / 10);
        z[k++] = char('0' + cent % 10);
        wert(std::string_view(z, k));
    }
    // Short date format; a whole day comes from the shared table, another
    // value (rare: a date with a time) from the shared map.
    void datum(TDateTime v)
    {
        if (Datumsablage::GanzerTag(v))
            wert(ablage_.tag(v, datumsformat_));
        else
            wert(ablage_.text(v, datumsformat_).view());
    }

    void bild(const AnsiString& b)
    {
        if (!b.empty() && b.view().find_first_of("/\\:") == std::string_view::npos)
            wert(bildordner_.view());
        wert(b.view());
    }

    // One column of an item's line, as the field table says; each column
    // gets code of its own, so no table is read while a line is built.
    template <int S>
    void spalte(const TDaten& a)
    {
        constexpr feldtabelle::Textspalte t = feldtabelle::Textspalten[S];
        if constexpr (t.art == Textart::Text)
            wert(a.*(t.feld->text));
        else if constexpr (t.art == Textart::Bild)
            bild(a.*(t.feld->text));
        else if constexpr (t.art == Textart::Ganzzahl)
            ganzzahl(a.*(t.feld->ganzzahl));
        else if constexpr (t.art == Textart::Auflage) {
            if (a.*(t.feld->ganzzahl) >= 1)
                ganzzahl(a.*(t.feld->ganzzahl));
        } else if constexpr (t.art == Textart::Betrag)
            geld(a.*(t.feld->zahl));
        else if constexpr (t.art == Textart::Datum) {
            const TDateTime d = a.*(t.feld->zahl);
            if (IstFehlendesDatum(d))
                wert("?");
            else
                datum(d);
        } else if constexpr (t.art == Textart::Tag)
            datum(std::trunc(a.*(t.feld->zahl)));
        else if constexpr (t.art == Textart::Flag)
            wert(a.*(t.feld->flag) ? t.feld->flagJa : t.feld->flagNein);
        else if constexpr (t.art == Textart::Zustand)
            wert(Zustandstexte[std::size_t(a.*(t.feld->ganzzahl))]);
        else if constexpr (t.art == Textart::Gesamt)
            geld(a.*(t.feld->einzelwert) * a.Stueck);
        else if constexpr (t.art == Textart::Wertsteigerung) {
            if (a.Kaufpreis > 0) {
                geld((a.Katalogwert - a.Kaufpreis) * 100 / a.Kaufpreis);
                wert(" %");
            } else {
                wert("---");
            }
        } else if constexpr (t.art == Textart::Kategorie)
            wert(dok_.Kategorien[std::size_t(a.Kategorienummer - 1)]->Name);
        else if constexpr (t.art == Textart::Kategorienummer)
            ganzzahl(a.Kategorienummer);
        else if constexpr (t.art == Textart::Notiz) {
            if (const TText* n = a.Notiz())
                wert(n->Text);
        }
    }

    template <int... S>
    void spalten(const TDaten& a, std::integer_sequence<int, S...>)
    {
        ((spalte<S>(a), ende(S)), ...);
    }

    const Dokument& dok_;
    char trenner_, ersatz_;
    const Textexportformat& format_;
    char dezimal_ = '.', tausender_ = ',';
    QByteArray datumsformat_;
    AnsiString bildordner_;
    Datumsablage& ablage_;
    Puffer out_;
    std::size_t laenge_ = 0;
};
}

void WertBereinigen(AnsiString& wert, char trenner)
{
    if (wert.empty())
        return;
    const std::string_view v = wert.view();
    if (v.find_first_of(std::string_view("\r\n", 2)) == std::string_view::npos
        && v.find(trenner) == std::string_view::npos)
        return;
    Bereinigen(wert.mutableData(), wert.size(), trenner, Ersatzzeichen(trenner));
}

namespace {
// Items of one piece: big enough that handing a piece over costs little,
// small enough that every thread gets work and the progress moves.
constexpr int Stueckgroesse = 1024;

struct Stueck {
    ArtikelHandle erster = nullptr;
    int anzahl = 0;
};

// The progress after n more items; anhalten stops the building threads
// until the call returns (the window may run its events while it shows the
// progress, and they may change items).
using Exportschritt = std::function<void(int n, const std::function<void()>& anhalten)>;

// vorItem runs before each item is read; false stops the piece.
template <class VorItem>
bool StueckBauen(Exporter& e, const Stueck& s, VorItem vorItem)
{
    ArtikelHandle a = s.erster;
    for (int i = 0; i < s.anzahl; ++i, a = a->Nachfolger())
        if (!vorItem() || !e.zeile(*a))
            return false;
    return true;
}

// The pieces are built on a few threads while this one writes the finished
// ones in storage order; at most a few pieces wait, so a big document never
// needs the whole file in memory. The items and settings are only read.
class Parallelbau {
public:
    Parallelbau(const Dokument& z, const Textexportformat& f, Datumsablage& ablage, const std::vector<Stueck>& stuecke,
                unsigned faeden)
        : stuecke_(stuecke), ergebnisse_(stuecke.size()), fenster_(2 * std::size_t(faeden))
    {
        // one more for this thread, which builds while it would wait
        exporter_.reserve(faeden + 1);
        for (unsigned i = 0; i <= faeden; ++i)
            exporter_.push_back(std::make_unique<Exporter>(z, f, ablage));
        faeden_.reserve(faeden);
        try {
            for (unsigned i = 0; i < faeden; ++i)
                faeden_.emplace_back([this, i] { arbeiten(*exporter_[i]); });
        } catch (const std::system_error&) {
            // fewer threads, or none: the caller then builds alone
        }
    }
    bool laeuft() const { return !faeden_.empty(); }
    ~Parallelbau()
    {
        {
            std::lock_guard l(m_);
            abbrechen_ = true;
        }
        platz_.notify_all();
        for (std::thread& t : faeden_)
            t.join();
    }

    // Each piece's bytes in order, handed to abgeben; false at the first
    // piece that could not be built or written.
    bool schreiben(const std::function<bool(std::string_view)>& abgeben, const Exportschritt& schritt)
    {
        bool angehalten = false;
        const std::function<void()> anhalten = [this, &angehalten] {
            if (!angehalten)
                halten();
            angehalten = true;
        };
        for (std::size_t i = 0; i < stuecke_.size(); ++i) {
            Ergebnis r;
            {
                std::unique_lock l(m_);
                while (ergebnisse_[i].zustand == Ergebnis::Offen) {
                    if (startbar(naechstes_))
                        bauen(l, *exporter_.back(), false);
                    else
                        fertig_.wait(l);
                }
                if (ausnahme_)
                    std::rethrow_exception(ausnahme_);
                if (ergebnisse_[i].zustand == Ergebnis::Fehler)
                    return false;
                r = std::move(ergebnisse_[i]);
            }
            const bool ok = abgeben(std::string_view(r.bytes.daten.get(), r.laenge));
            {
                std::lock_guard l(m_);
                frei_.push_back(std::move(r.bytes));
                geschrieben_ = i + 1;
            }
            platz_.notify_all();
            if (!ok)
                return false;
            if (schritt) {
                struct Fortsetzen {
                    Parallelbau& p;
                    bool& angehalten;
                    ~Fortsetzen()
                    {
                        if (std::exchange(angehalten, false))
                            p.fortsetzen();
                    }
                } fortsetzen{*this, angehalten};
                schritt(stuecke_[i].anzahl, anhalten);
            }
        }
        return true;
    }

private:
    // Returns once no thread reads an item; they wait until fortsetzen().
    void halten()
    {
        std::unique_lock l(m_);
        halt_.store(true, std::memory_order_relaxed);
        ruhig_.wait(l, [&] { return lesend_ == 0; });
    }
    void fortsetzen()
    {
        {
            std::lock_guard l(m_);
            halt_.store(false, std::memory_order_relaxed);
        }
        platz_.notify_all();
    }
    // Between two items of a piece: waits out a halt; false when the export
    // ends meanwhile.
    bool vorItem()
    {
        if (!halt_.load(std::memory_order_relaxed)) [[likely]]
            return true;
        std::unique_lock l(m_);
        --lesend_;
        ruhig_.notify_all();
        platz_.wait(l, [&] { return abbrechen_ || !halt_.load(std::memory_order_relaxed); });
        ++lesend_;
        return !abbrechen_;
    }

    struct Ergebnis {
        enum Zustand { Offen, Fertig, Fehler } zustand = Offen;
        Puffer bytes;
        std::size_t laenge = 0;
    };

    // Whether piece i may be started now (under m_).
    bool startbar(std::size_t i) const
    {
        return i < stuecke_.size() && i < geschrieben_ + fenster_ && !halt_.load(std::memory_order_relaxed);
    }

    void arbeiten(Exporter& e)
    {
        std::unique_lock l(m_);
        for (;;) {
            platz_.wait(l, [&] { return abbrechen_ || naechstes_ >= stuecke_.size() || startbar(naechstes_); });
            if (abbrechen_ || naechstes_ >= stuecke_.size())
                return;
            bauen(l, e, true);
        }
    }

    // Builds the next piece with l released; a building thread can be halted
    // between items, the writing one never is (it is the one that halts).
    void bauen(std::unique_lock<std::mutex>& l, Exporter& e, bool faden)
    {
        const std::size_t i = naechstes_++;
        Puffer puffer;
        if (!frei_.empty()) {
            puffer = std::move(frei_.back());
            frei_.pop_back();
        }
        if (faden)
            ++lesend_;
        l.unlock();
        Ergebnis r;
        std::exception_ptr ausnahme;
        try {
            const bool ok = faden ? StueckBauen(e, stuecke_[i], [this] { return vorItem(); })
                                  : StueckBauen(e, stuecke_[i], [] { return true; });
            r.zustand = ok ? Ergebnis::Fertig : Ergebnis::Fehler;
        } catch (...) {
            ausnahme = std::current_exception();
            r.zustand = Ergebnis::Fehler;
        }
        r.laenge = e.abnehmen(puffer);
        r.bytes = std::move(puffer);
        l.lock();
        if (faden && --lesend_ == 0)
            ruhig_.notify_all();
        if (ausnahme && !ausnahme_)
            ausnahme_ = ausnahme;
        ergebnisse_[i] = std::move(r);
        fertig_.notify_all();
    }

    const std::vector<Stueck>& stuecke_;
    std::vector<Ergebnis> ergebnisse_;
    std::vector<std::unique_ptr<Exporter>> exporter_;
    std::vector<std::thread> faeden_;
    std::vector<Puffer> frei_;
    std::mutex m_;
    std::condition_variable fertig_, platz_, ruhig_;
    std::size_t fenster_, naechstes_ = 0, geschrieben_ = 0;
    int lesend_ = 0;  // threads between the first and the last item of a piece
    // set under m_; also read between items without it
    std::atomic<bool> halt_ = false;
    bool abbrechen_ = false;
    std::exception_ptr ausnahme_;
};

// The header, then the items' lines in storage order, handed on in blocks.
// schritt gets the number of items whose lines went out.
bool Exportieren(const Dokument& z, const Textexportformat& format, const Exportschritt& schritt,
                 const std::function<bool(std::string_view)>& abgeben)
{
    std::vector<Stueck> stuecke;
    // The first pieces are small, so that writing starts early.
    int groesse = Stueckgroesse / 16;
    for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger()) {
        if (stuecke.empty() || stuecke.back().anzahl == groesse) {
            if (!stuecke.empty())
                groesse = std::min(2 * groesse, Stueckgroesse);
            stuecke.push_back({a, 0});
        }
        ++stuecke.back().anzahl;
    }
    Datumsablage ablage;
    Exporter e(z, format, ablage);
    e.kopf();
    const unsigned faeden = std::min(4u, std::thread::hardware_concurrency());
    if (stuecke.size() >= 2 && faeden >= 2) {
        Parallelbau bau(z, format, ablage, stuecke, faeden);
        if (bau.laeuft())
            return abgeben(e.inhalt()) && bau.schreiben(abgeben, schritt);
    }
    constexpr std::size_t Blockgroesse = 1 << 20;
    for (const Stueck& s : stuecke) {
        if (!StueckBauen(e, s, [] { return true; }))
            return false;
        if (e.inhalt().size() >= Blockgroesse) {
            if (!abgeben(e.inhalt()))
                return false;
            e.leeren();
        }
        if (schritt)
            schritt(s.anzahl, [] {});
    }
    return abgeben(e.inhalt());
}
}

namespace {
// The status bar for the export's progress: shown without handling events
// where the display can promise it, else with the building threads halted.
class Anhaltende : public Statusanzeige {
public:
    explicit Anhaltende(Statusanzeige& d) : d_(d) {}
    const std::function<void()>* vorher = nullptr;
    void StatuszeileEinzeltext(bool ein) override { d_.StatuszeileEinzeltext(ein); }
    void Statustext(const QString& text) override
    {
        if (d_.StatustextOhneEreignisse(text))
            return;
        if (vorher)
            (*vorher)();
        d_.Statustext(text);
    }
    bool StatustextOhneEreignisse(const QString& text) override { return d_.StatustextOhneEreignisse(text); }
    void GeaendertAnzeigen(bool geaendert) override { d_.GeaendertAnzeigen(geaendert); }
    void PasswortAnzeigen(bool geschuetzt) override { d_.PasswortAnzeigen(geschuetzt); }
    void TitelAnzeigen() override { d_.TitelAnzeigen(); }

private:
    Statusanzeige& d_;
};
}

std::optional<QByteArray> TextexportDaten(const Dokument& z, const Textexportformat& format,
                                          const std::function<void()>& schritt)
{
    QByteArray alles;
    const auto schritte = [&schritt](int n, const std::function<void()>& anhalten) {
        if (!schritt)
            return;
        anhalten();
        for (int i = 0; i < n; ++i)
            schritt();
    };
    if (!Exportieren(z, format, schritte, [&alles](std::string_view b) {
            alles.append(b.data(), qsizetype(b.size()));
            return true;
        }))
        return std::nullopt;
    return alles;
}

Exportergebnis TextExportieren(Dokument& z, Statusanzeige& d, const QString& datei, const Textexportformat& format,
                               const std::function<bool()>& unverschluesselt, QString* fehler)
{
    if (z.Passwortmodus != 0 && !(unverschluesselt && unverschluesselt()))
        return Exportergebnis::Abgelehnt;
    FortschrittStarten(z, d, QString::fromLatin1(TxtDatenSpeichern));
    FortschrittGesamtSetzen(z, z.Artikelanzahl);
    FortschrittZeigen(z, d, 0);
    Anhaltende anzeige(d);
    const bool ok = SicherSpeichern(
        datei,
        [&](const Datenziel& schreiben) {
            return Exportieren(
                z, format,
                [&](int n, const std::function<void()>& anhalten) {
                    anzeige.vorher = &anhalten;
                    for (int i = 0; i < n; ++i)
                        FortschrittSchritt(z, anzeige);
                    anzeige.vorher = nullptr;
                },
                [&](std::string_view b) { return schreiben(b.data(), qint64(b.size())); });
        },
        false, fehler);
    FortschrittStarten(z, d, QString());
    return ok ? Exportergebnis::Geschrieben : Exportergebnis::Fehler;
}
