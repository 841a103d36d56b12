/*
 * Stores, shares and releases the bytes behind the one-word string. Single texts get their storage
 * from reserveFresh, inline or as a counted Rep; the texts of a record pass through Textblock's
 * buffer, and Abgeben copies them into a block of the Blockvorrat or, failing that, into one
 * malloc block. Every counted form ends in loslassen, which gives the memory back the way it was
 * obtained. Bytes are changed only after mutableData or operator+= has made sure that no other
 * string sees them.
 */
#include "platform/ansistring.h"
#include "platform/codepage.h"
#include "platform/speicherwaechter.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <ostream>
#include <stdexcept>
#include <utility>

// Returns a block with count 1 and the final NUL set; the n text bytes are still undefined and the
// caller must fill them. The limit keeps every length within the int that length() returns.
AnsiString::Rep* AnsiString::allocate(std::size_t n)
{
    if (n > 0x7FFFFFFFu)
        throw std::bad_alloc();
    // 8 bytes of head, the text and a NUL: 19 bytes for a text of 10. It has to be malloc, since
    // loslassen calls free and operator+= asks malloc_usable_size.
    void* mem = std::malloc(sizeof(Rep) + n + 1);
    if (!mem)
        throw std::bad_alloc();
    Rep* r = new (mem) Rep;
    r->refs.store(1, std::memory_order_relaxed);
    r->len = std::uint32_t(n);
    r->chars()[n] = '\0';
    return r;
}

// Overwrites v_ without releasing it, so it may only be called on a string that holds no storage
// yet. Null means there is nothing to write.
char* AnsiString::reserveFresh(std::size_t n)
{
    if (n == 0) {
        v_ = 0;
        return nullptr;
    }
    if (n <= kInlineMax) {
        // For n = 5 the low byte becomes 11 and the text starts at the byte after it. The other
        // bytes become 0, which supplies the NUL.
        v_ = std::uintptr_t(n * 2 + 1);
        return reinterpret_cast<char*>(&v_) + 1;
    }
    Rep* r = allocate(n);
    v_ = reinterpret_cast<std::uintptr_t>(r);
    return r->chars();
}

AnsiString::AnsiString(std::string_view s)
{
    if (char* p = reserveFresh(s.size()))
        std::memcpy(p, s.data(), s.size());
}

AnsiString AnsiString::uninitialized(std::size_t n)
{
    AnsiString s;
    // The bytes really are zeroed here, as allocate leaves them undefined.
    if (char* p = s.reserveFresh(n))
        std::memset(p, 0, n);
    return s;
}

namespace {
// Blocks of a Blockvorrat, aligned to their size, cut from regions of
// 1 MB that are mapped as needed. Freed blocks wait for the next reading,
// as malloc keeps its heap; malloc itself would leave a hole beside each
// aligned block. A block is handed out poisoned for AddressSanitizer: its
// filler unpoisons the head and each text as it is laid down, so a read
// past the last text or into a freed block is reported.
class Faecher {
public:
    static constexpr std::size_t kGroesse = 32768;
    static constexpr std::size_t kBereich = std::size_t(1) << 20;

    // Takes the block freed last, otherwise the next one of the current region, and maps a new
    // region only when that is used up. The contents are not cleared.
    void* Nehmen()
    {
        std::lock_guard<std::mutex> sperre(m_);
        if (frei_) {
            void* f = frei_;
            // The link to the next free block lies in the poisoned block itself, so its word is
            // opened just for this read.
            AsanFreigeben(f, sizeof(void*));
            frei_ = *static_cast<void**>(f);
            AsanSperren(f, sizeof(void*));
            return f;
        }
        if (naechster_ == ende_) {
            // mmap aligns only to pages, so one block more is mapped to leave room for rounding
            // up. A start of 0x11000 becomes 0x18000: 0x7000 bytes are skipped in front, 0x1000
            // remain behind, and 32 aligned blocks lie between.
            void* roh = mmap(nullptr, kBereich + kGroesse, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (roh == MAP_FAILED)
                throw std::bad_alloc();
            const std::uintptr_t anfang = reinterpret_cast<std::uintptr_t>(roh);
            const std::uintptr_t ausgerichtet = (anfang + kGroesse - 1) & ~std::uintptr_t(kGroesse - 1);
            naechster_ = reinterpret_cast<char*>(ausgerichtet);
            ende_ = naechster_ + kBereich;
            AsanSperren(naechster_, kBereich);
        }
        void* f = naechster_;
        naechster_ += kGroesse;
        return f;
    }
    // The block stays mapped and becomes the first one Nehmen hands out again.
    void Geben(void* f) noexcept
    {
        std::lock_guard<std::mutex> sperre(m_);
        AsanFreigeben(f, sizeof(void*));
        *static_cast<void**>(f) = frei_;
        AsanSperren(f, kGroesse);
        frei_ = f;
    }

private:
    std::mutex m_;
    void* frei_ = nullptr;  // freed blocks, linked through their first word
    char* naechster_ = nullptr;
    char* ende_ = nullptr;
};

Faecher& AlleFaecher()
{
    // never destroyed: texts may still be released while the program ends
    static Faecher* f = new Faecher;
    return *f;
}
}  // namespace

void* AnsiString::FachNehmen()
{
    // owner() finds the head by masking the address with kFachgroesse, so the blocks must have
    // exactly this size and alignment.
    static_assert(Faecher::kGroesse == kFachgroesse);
    return AlleFaecher().Nehmen();
}

void AnsiString::FachGeben(void* fach) noexcept
{
    AlleFaecher().Geben(fach);
}

// Gives up one count and frees the allocation with the last one. The acquire-release order makes
// what other threads did with the block visible before it is freed.
void AnsiString::loslassen(Rep* r) noexcept
{
    if (r->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        // Read before the head is destroyed. No text of its own can carry this mark, because
        // lengths end at 0x7FFFFFFF; a malloc block of gathered texts has 0 here.
        const bool fach = r->len == kFachMarke;
        r->~Rep();
        if (fach)
            FachGeben(r);
        else
            std::free(r);
    }
}

// v_ still names the old storage afterwards; the caller must overwrite it or be at its end.
void AnsiString::releaseShared() noexcept
{
    loslassen(owner());
}

AnsiString::Blockvorrat::~Blockvorrat()
{
    if (kopf_)
        loslassen(kopf_);
}

// The layout buffer of a gathering, reused by the gatherings of one thread.
struct AnsiString::Textblock::Ablage {
    std::unique_ptr<char[]> daten;
    std::size_t kapazitaet = 0;
    // Set while a gathering uses this buffer
    bool belegt = false;

    // Room for n bytes, the first behalten of them kept.
    char* Mindestens(std::size_t n, std::size_t behalten)
    {
        if (n > kapazitaet) {
            // At least doubling keeps repeated growth cheap: from 1000 bytes, a need of 1200 gives
            // 2000. The old buffer goes, so pointers returned earlier become invalid.
            const std::size_t neu = std::max(n, 2 * kapazitaet);
            std::unique_ptr<char[]> d(new char[neu]);
            if (kapazitaet)
                std::memcpy(d.get(), daten.get(), std::min(behalten, kapazitaet));
            daten = std::move(d);
            kapazitaet = neu;
        }
        return daten.get();
    }
};

// The size starts behind the room for a head, so a position in the buffer is also the position in
// the malloc block that Abgeben copies it to.
AnsiString::Textblock::Textblock(Blockvorrat* vorrat) : vorrat_(vorrat), groesse_(sizeof(Rep))
{
    // the thread's buffer, unless an outer gathering holds it
    static thread_local Ablage ablage;
    if (ablage.belegt) {
        ablage_ = new Ablage;
        eigeneAblage_ = true;
    } else {
        ablage_ = &ablage;
    }
    ablage_->belegt = true;
}

AnsiString::Textblock::~Textblock()
{
    // An exception leaving a destructor would end the program.
    try {
        Abgeben();
    } catch (const std::bad_alloc&) {
        // out of memory while unwinding: the longer texts keep their old values
    }
    if (eigeneAblage_)
        delete ablage_;
    else
        ablage_->belegt = false;
}

namespace {
// Bytes a text takes in a block: the distance to the head, the bytes, a NUL.
constexpr std::size_t Blockplatz(std::size_t laenge)
{
    // A text of 10 bytes takes 13.
    return 2 + laenge + 1;
}
}

// Short and empty texts change the target at once; for a longer one only an entry is noted. Its
// pointer leads into the buffer, which the next call may move.
char* AnsiString::Textblock::Platz(AnsiString& ziel, std::size_t n)
{
    if (n == 0) {
        ziel.clear();
        return reinterpret_cast<char*>(&ziel.v_);  // nothing to write
    }
    if (n > GemeinsamMax)
        throw std::length_error("text too long for a shared block");
    if (n <= kInlineMax) {
        ziel.release();
        ziel.v_ = std::uintptr_t(n * 2 + 1);
        return reinterpret_cast<char*>(&ziel.v_) + 1;
    }
    // The distance to the head is kept in 16 bits, so no text may start beyond 0xFFFF. Abgeben
    // resets groesse_, hence the position is computed only after it.
    if (anzahl_ == Platzzahl || groesse_ + 2 > kBlockGrenze)
        Abgeben();
    const std::size_t stelle = groesse_ + 2;
    // Size and entry are updated only once the buffer has grown, so a failed allocation leaves the
    // gathering as it was.
    char* p = ablage_->Mindestens(groesse_ + Blockplatz(n), groesse_);
    groesse_ += Blockplatz(n);
    eintraege_[anzahl_++] = {&ziel, std::uint32_t(stelle), std::uint32_t(n)};
    return p + stelle;
}

void AnsiString::Textblock::Abgeben()
{
    if (anzahl_ == 0)
        return;
    // Reset before anything can throw: after a failure the destructor finds nothing to hand out
    // and does not try again.
    const std::size_t groesse = std::exchange(groesse_, sizeof(Rep));
    const std::size_t anzahl = std::exchange(anzahl_, 0);
    const char* gesammelt = ablage_->daten.get();
    if (InsFach(groesse, anzahl))
        return;
    char* block = static_cast<char*>(std::malloc(groesse));
    if (!block)
        throw std::bad_alloc();  // the targets keep their old values
    // The word keeps the address shifted left by 16, so only 48 bits of it survive.
    if ((reinterpret_cast<std::uintptr_t>(block) + groesse) >> 48) {
        // an address the word cannot hold: each text gets storage of its own
        std::free(block);
        for (std::size_t i = 0; i < anzahl; ++i) {
            const Eintrag& e = eintraege_[i];
            *e.ziel = AnsiString(std::string_view(gesammelt + e.stelle, e.laenge));
        }
        return;
    }
    std::memcpy(block, gesammelt, groesse);
    Rep* kopf = new (block) Rep;
    // One count for each target, set before the first of them points here.
    kopf->refs.store(std::uint32_t(anzahl), std::memory_order_relaxed);
    kopf->len = 0;
    for (std::size_t i = 0; i < anzahl; ++i) {
        const Eintrag& e = eintraege_[i];
        const std::uint16_t abstand = std::uint16_t(e.stelle);
        // owner() subtracts this distance from the text's address. The first text starts at 10,
        // behind 8 bytes of head and these two.
        std::memcpy(block + e.stelle - 2, &abstand, 2);
        block[e.stelle + e.laenge] = '\0';
        e.ziel->release();
        // A length of 10 gives 10 * 4 + 2 = 42 in the low 16 bits; the address stands above them.
        e.ziel->v_ = (reinterpret_cast<std::uintptr_t>(block + e.stelle) << 16) | (std::uintptr_t(e.laenge) << 2)
            | kImBlock;
    }
}

// All texts of one call go into the same block. On false no target has been touched, and Abgeben
// goes on with malloc.
bool AnsiString::Textblock::InsFach(std::size_t groesse, std::size_t anzahl)
{
    if (!vorrat_)
        return false;
    // each text with its NUL, without the distance bytes of the gathering
    const std::size_t texte = groesse - sizeof(Rep) - 2 * anzahl;
    // Too much even for an empty block. Two texts of 10 bytes come to 34 gathered bytes, but need
    // only 22 here besides the head.
    if (sizeof(Rep) + texte > kFachgroesse)
        return false;
    Blockvorrat& v = *vorrat_;
    // What is left of the old block stays unused.
    if (!v.kopf_ || v.belegt_ + texte > kFachgroesse) {
        void* fach = FachNehmen();
        if ((reinterpret_cast<std::uintptr_t>(fach) + kFachgroesse) >> 48) {
            FachGeben(fach);
            return false;
        }
        AsanFreigeben(fach, sizeof(Rep));
        Rep* kopf = new (fach) Rep;
        // This count belongs to the store and keeps the block alive while it is being filled, even
        // if all its texts are dropped meanwhile.
        kopf->refs.store(1, std::memory_order_relaxed);
        kopf->len = kFachMarke;
        // Frees the old block at once if none of its texts is left, otherwise with the last of
        // them.
        if (v.kopf_)
            loslassen(v.kopf_);
        v.kopf_ = kopf;
        v.belegt_ = sizeof(Rep);
    }
    char* block = reinterpret_cast<char*>(v.kopf_);
    const char* gesammelt = ablage_->daten.get();
    v.kopf_->refs.fetch_add(std::uint32_t(anzahl), std::memory_order_relaxed);
    for (std::size_t i = 0; i < anzahl; ++i) {
        const Eintrag& e = eintraege_[i];
        char* ziel = block + v.belegt_;
        AsanFreigeben(ziel, e.laenge + 1);
        std::memcpy(ziel, gesammelt + e.stelle, e.laenge);
        ziel[e.laenge] = '\0';
        v.belegt_ += e.laenge + 1;
        e.ziel->release();
        // Bit 15 tells owner() to clear the low 15 bits of the address instead of reading a
        // distance.
        e.ziel->v_ = (reinterpret_cast<std::uintptr_t>(ziel) << 16) | (std::uintptr_t(e.laenge) << 2) | kImFach
            | kImBlock;
    }
    return true;
}

// Null for an empty string. For a short text the pointer leads into this object, so it does not
// survive a move.
char* AnsiString::mutableData()
{
    if (!v_)
        return nullptr;
    if (isInline())
        return reinterpret_cast<char*>(&v_) + 1;
    // A text in a block is copied even when it is the last one there. The old storage is released
    // only after the copy, since alt still points into it.
    if (!ownsAlone()) {
        const std::string_view alt = view();
        Rep* copy = allocate(alt.size());
        std::memcpy(copy->chars(), alt.data(), alt.size());
        release();
        v_ = reinterpret_cast<std::uintptr_t>(copy);
    }
    return rep()->chars();
}

// A start at or past the end gives an empty string, where substr would throw beyond it. The whole
// text is shared, not copied; a length that is too large is cut: "abcdef" from 4 with 10 gives
// "ef".
AnsiString AnsiString::mid(std::size_t pos, std::size_t n) const
{
    const std::string_view v = view();
    if (pos >= v.size())
        return {};
    if (pos == 0 && n >= v.size())
        return *this;
    return AnsiString(v.substr(pos, n));
}

AnsiString AnsiString::trimmed() const
{
    std::string_view v = view();
    std::size_t b = 0, e = v.size();
    // Without the cast, bytes from 0x80 up, such as umlauts, would be negative where char is
    // signed and be dropped as blanks.
    while (b < e && static_cast<unsigned char>(v[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(v[e - 1]) <= ' ')
        --e;
    if (b == 0 && e == v.size())
        return *this;
    return AnsiString(v.substr(b, e - b));
}

AnsiString AnsiString::toLowerAscii() const
{
    // Shares the bytes at first; mutableData then detaches the copy, so this string keeps its
    // case.
    AnsiString r = *this;
    if (char* p = r.mutableData())
        for (std::size_t i = 0; i < r.size(); ++i)
            p[i] = asciiLower(p[i]);
    return r;
}

AnsiString AnsiString::toUpperAscii() const
{
    AnsiString r = *this;
    if (char* p = r.mutableData())
        for (std::size_t i = 0; i < r.size(); ++i)
            p[i] = asciiUpper(p[i]);
    return r;
}

// s may be a part of this very string: the old storage is released only after s has been read.
AnsiString& AnsiString::operator+=(std::string_view s)
{
    if (s.empty())
        return *this;
    const std::size_t alt = size();
    const std::size_t neu = alt + s.size();
    // Texts built by appending: grow a block we own alone in place, with
    // room to spare, so a long text costs linear time, not a copy per append.
    if (isInline() || !v_ || neu <= kInlineMax || !ownsAlone()) {
        *this = view() + s;
        return *this;
    }
    Rep* r = rep();
    // Room for text in what malloc really granted, which may exceed what was asked for.
    const std::size_t platz = malloc_usable_size(r) - sizeof(Rep) - 1;
    if (neu > platz) {
        if (neu > 0x7FFFFFFFu)
            throw std::bad_alloc();
        // Half as much again plus 16: one byte added to 100 asks for 166, so the next 65 such
        // appends need no new block.
        const std::size_t wunsch = std::min<std::size_t>(0x7FFFFFFFu, std::max(neu, alt + alt / 2 + 16));
        void* mem = std::malloc(sizeof(Rep) + wunsch + 1);
        if (!mem)
            throw std::bad_alloc();
        Rep* n = new (mem) Rep;
        n->refs.store(1, std::memory_order_relaxed);
        n->len = std::uint32_t(alt);
        std::memcpy(n->chars(), r->chars(), alt);
        // s may point into the old block
        const char* quelle = s.data();
        if (quelle >= r->chars() && quelle < r->chars() + alt)
            quelle = n->chars() + (quelle - r->chars());
        std::memcpy(n->chars() + alt, quelle, s.size());
        n->len = std::uint32_t(neu);
        n->chars()[neu] = '\0';
        release();
        v_ = reinterpret_cast<std::uintptr_t>(n);
        return *this;
    }
    std::memmove(r->chars() + alt, s.data(), s.size());
    r->len = std::uint32_t(neu);
    r->chars()[neu] = '\0';
    return *this;
}

// One allocation for both parts. The new string is owned alone, so mutableData copies nothing; it
// gives null when both parts are empty.
AnsiString operator+(std::string_view a, std::string_view b)
{
    AnsiString r = AnsiString::uninitialized(a.size() + b.size());
    if (char* p = r.mutableData()) {
        std::memcpy(p, a.data(), a.size());
        std::memcpy(p + a.size(), b.data(), b.size());
    }
    return r;
}

QString AnsiString::toQString() const
{
    return cp1252ToQString(view());
}
AnsiString AnsiString::fromQString(const QString& s)
{
    return qStringToCp1252(s);
}

int compareTextAsciiNoCase(std::string_view a, std::string_view b) noexcept
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned, so bytes from 0x80 up sort after all ASCII. Folding to lower case puts "_"
        // (0x5F) before "B", which counts as 0x62.
        const auto x = static_cast<unsigned char>(asciiLower(a[i]));
        const auto y = static_cast<unsigned char>(asciiLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Reached when the common part is equal: "ab" against "ABC" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equalsAsciiNoCase(std::string_view a, std::string_view b) noexcept
{
    return a.size() == b.size() && compareTextAsciiNoCase(a, b) == 0;
}

// Goes out as UTF-8, not as the raw bytes of the code page.
void PrintTo(const AnsiString& s, std::ostream* os)
{
    *os << '"' << s.toQString().toStdString() << '"';
}
