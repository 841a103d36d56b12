#pragma once
// Byte string in the files' code page (Windows-1252), one byte per character.
// One pointer wide, so an item with ~80 text members stays small: texts of up
// to six bytes live inside that word, longer ones in a shared heap block
// (a block owned alone grows in place with room to spare when appended to).
// The texts of one record read from a file may share a single block
// (Textblock). Convert to QString only at the widget boundary.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <bit>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class AnsiString {
public:
    AnsiString() noexcept = default;
    AnsiString(const char* s) : AnsiString(s ? std::string_view(s) : std::string_view()) {}
    AnsiString(const char* s, std::size_t n) : AnsiString(std::string_view(s, n)) {}
    AnsiString(std::string_view s);
    AnsiString(const std::string& s) : AnsiString(std::string_view(s)) {}
    explicit AnsiString(const QByteArray& b) : AnsiString(std::string_view(b.constData(), std::size_t(b.size()))) {}
    AnsiString(const AnsiString& o) noexcept : v_(o.v_) { retain(); }
    AnsiString(AnsiString&& o) noexcept : v_(o.v_) { o.v_ = 0; }
    ~AnsiString() { release(); }
    AnsiString& operator=(const AnsiString& o) noexcept
    {
        if (v_ != o.v_) {
            o.retain();
            release();
            v_ = o.v_;
        }
        return *this;
    }
    AnsiString& operator=(AnsiString&& o) noexcept
    {
        if (this != &o) {
            release();
            v_ = o.v_;
            o.v_ = 0;
        }
        return *this;
    }

    // A string of n bytes, all zero; fill it through mutableData().
    static AnsiString uninitialized(std::size_t n);

    // Gathers the texts of one record for their targets. Texts of up to six
    // bytes go to their target at once; longer ones, up to GemeinsamMax
    // bytes each, are laid out in a reused buffer and handed out by Abgeben
    // in one heap block that goes with the last of them: one allocation for
    // a whole record instead of one per text. One gathering per thread at a
    // time; each target at most once per gathering.
    class Textblock;
    static constexpr std::size_t GemeinsamMax = 4096;
    // Blocks that the gatherings of a whole reading fill one after another:
    // the texts of many records then share one allocation, without a head
    // and malloc's rounding for each record.
    class Blockvorrat;

    std::size_t size() const noexcept
    {
        return isInline() ? std::size_t((v_ & 0xFF) >> 1)
            : isShared()  ? std::size_t((v_ >> 2) & kTeilLaengeMaske)
            : v_          ? rep()->len
                          : 0;
    }
    int length() const noexcept { return int(size()); }
    bool empty() const noexcept { return v_ == 0; }
    const char* data() const noexcept
    {
        return isInline() ? reinterpret_cast<const char*>(&v_) + 1 : isShared() ? teil() : v_ ? rep()->chars() : "";
    }
    const char* c_str() const noexcept { return data(); }
    std::string_view view() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return view(); }
    unsigned char at(std::size_t i) const noexcept { return static_cast<unsigned char>(data()[i]); }
    char operator[](std::size_t i) const noexcept { return data()[i]; }

    // Detaches a shared string before handing out writable bytes.
    char* mutableData();
    void clear() noexcept
    {
        release();
        v_ = 0;
    }

    AnsiString mid(std::size_t pos, std::size_t n = std::string_view::npos) const;
    AnsiString left(std::size_t n) const { return mid(0, n); }
    AnsiString trimmed() const;  // drops bytes <= ' ' at both ends, like the platform's Trim
    AnsiString toLowerAscii() const;
    AnsiString toUpperAscii() const;
    std::size_t find(std::string_view what, std::size_t from = 0) const noexcept { return view().find(what, from); }
    std::size_t find(char c, std::size_t from = 0) const noexcept { return view().find(c, from); }

    AnsiString& operator+=(std::string_view s);
    AnsiString& operator+=(char c) { return *this += std::string_view(&c, 1); }

    QByteArray toByteArray() const { return QByteArray(data(), qsizetype(size())); }
    std::string toStdString() const { return std::string(view()); }
    // Windows-1252 <-> Unicode; characters the code page lacks become '?'.
    QString toQString() const;
    static AnsiString fromQString(const QString& s);

    // Exact match for two AnsiStrings: otherwise the string_view overload
    // and its reversed form tie. A template, so literals and std::string
    // still take the string_view overload alone.
    template <class T>
    requires std::same_as<T, AnsiString>
    friend bool operator==(const AnsiString& a, const T& b) noexcept { return a.view() == b.view(); }
    template <class T>
    requires std::same_as<T, AnsiString>
    friend std::strong_ordering operator<=>(const AnsiString& a, const T& b) noexcept { return a <=> b.view(); }
    friend bool operator==(const AnsiString& a, std::string_view b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const AnsiString& a, std::string_view b) noexcept
    {
        // char_traits<char> compares as unsigned bytes
        const int c = a.view().compare(b);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

private:
    // Head of a text of its own (refs: the strings sharing it) and of a
    // shared block (refs: the strings on any of its texts; len 0, or
    // kFachMarke for a block of a Blockvorrat).
    struct Rep {
        std::atomic<std::uint32_t> refs;
        std::uint32_t len;
        char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
    };
    static_assert(std::endian::native == std::endian::little, "inline texts need the low byte first");
    static_assert(sizeof(std::uintptr_t) == 8, "a shared text keeps address and length in one word");
    static constexpr std::size_t kInlineMax = sizeof(std::uintptr_t) - 2;  // keeps a NUL
    static constexpr std::uintptr_t kImBlock = 2;                          // tag bits of a text in a shared block
    // A text in a shared block is its bytes and a NUL behind two bytes that
    // give the distance back to the block's head; its word holds the
    // address of the bytes (above bit 16) and the length (bits 2..14), so
    // the many short texts of an item take three bytes each beside their own.
    // A Blockvorrat's blocks are aligned to their size: their texts (bit 15
    // set) find the head from their own address and take one byte, the NUL.
    static constexpr std::uintptr_t kTeilLaengeMaske = 0x1FFF;
    static constexpr std::uintptr_t kImFach = std::uintptr_t(1) << 15;
    static constexpr std::size_t kBlockGrenze = 0xFFFF;  // furthest a text's bytes start from its head
    static constexpr std::size_t kFachgroesse = 32768;   // size and alignment of a Blockvorrat's blocks
    static constexpr std::uint32_t kFachMarke = 0xFFFFFFFF;
    static_assert(GemeinsamMax <= kTeilLaengeMaske);
    static Rep* allocate(std::size_t n);
    static void loslassen(Rep* r) noexcept;
    static void* FachNehmen();
    static void FachGeben(void* fach) noexcept;
    // Sets up storage for n bytes (inline or heap); returns where they go.
    char* reserveFresh(std::size_t n);
    bool isInline() const noexcept { return (v_ & 1) != 0; }
    bool isShared() const noexcept { return (v_ & 3) == kImBlock; }
    Rep* rep() const noexcept { return reinterpret_cast<Rep*>(v_); }                       // own texts only
    const char* teil() const noexcept { return reinterpret_cast<const char*>(v_ >> 16); }  // shared only
    // The allocation whose count this text holds: its own Rep or its block's head.
    Rep* owner() const noexcept
    {
        if (!isShared())
            return rep();
        if (v_ & kImFach)
            return reinterpret_cast<Rep*>((v_ >> 16) & ~std::uintptr_t(kFachgroesse - 1));
        std::uint16_t abstand;
        std::memcpy(&abstand, teil() - 2, 2);
        return reinterpret_cast<Rep*>(const_cast<char*>(teil()) - abstand);
    }
    // True when no other string holds these bytes (never for a shared block).
    bool ownsAlone() const noexcept { return !isShared() && rep()->refs.load(std::memory_order_acquire) == 1; }
    void retain() const noexcept
    {
        if (v_ && !isInline())
            owner()->refs.fetch_add(1, std::memory_order_relaxed);
    }
    // Most texts of an item are empty or inline: those never leave the header.
    void release() noexcept
    {
        if (v_ && !isInline())
            releaseShared();
    }
    void releaseShared() noexcept;
    // 0: empty; low bit 1: inline text (low byte = length * 2 + 1, then the
    // bytes); low bits 10: a text in a shared block (see kTeilLaengeMaske);
    // otherwise a pointer to a Rep of its own.
    std::uintptr_t v_ = 0;
};

class AnsiString::Blockvorrat {
public:
    // Bytes of one shared block.
    static constexpr std::size_t Blockgroesse = kFachgroesse;

    Blockvorrat() = default;
    Blockvorrat(const Blockvorrat&) = delete;
    Blockvorrat& operator=(const Blockvorrat&) = delete;
    // Lets go of the block being filled; it lives on with its texts.
    ~Blockvorrat();

private:
    friend class Textblock;
    Rep* kopf_ = nullptr;     // the block being filled; one count is this hold
    std::size_t belegt_ = 0;  // bytes used from its start, head included
};

class AnsiString::Textblock {
public:
    // Most records have fewer texts; more are handed out in several blocks.
    static constexpr std::size_t Platzzahl = 96;

    // With a store, the gathered texts go to its blocks when they fit.
    explicit Textblock(Blockvorrat* vorrat = nullptr);
    Textblock(const Textblock&) = delete;
    Textblock& operator=(const Textblock&) = delete;
    // Hands out what was gathered, so nothing is lost when a reader fails
    // between Platz and Abgeben.
    ~Textblock();

    // Where the n bytes (1..GemeinsamMax) of ziel's new text go; they must
    // be written there before the next call. A text of up to six bytes
    // replaces ziel's value at once, a longer one at Abgeben. The bytes must
    // not come from a target's own storage.
    char* Platz(AnsiString& ziel, std::size_t n);
    // Gives the gathered longer texts to their targets.
    void Abgeben();

private:
    struct Ablage;
    struct Eintrag {
        AnsiString* ziel;
        std::uint32_t stelle, laenge;
    };
    // Hands the gathered texts out into the store's current block; false
    // when they need a block of their own.
    bool InsFach(std::size_t groesse, std::size_t anzahl);
    Ablage* ablage_;
    Blockvorrat* vorrat_;
    bool eigeneAblage_ = false;
    std::size_t groesse_;
    std::size_t anzahl_ = 0;
    Eintrag eintraege_[Platzzahl];
};

AnsiString operator+(std::string_view a, std::string_view b);
inline AnsiString operator+(const AnsiString& a, std::string_view b)
{
    return operator+(a.view(), b);
}
inline AnsiString operator+(const AnsiString& a, const char* b)
{
    return operator+(a.view(), std::string_view(b));
}
inline AnsiString operator+(const char* a, const AnsiString& b)
{
    return operator+(std::string_view(a), b.view());
}
inline AnsiString operator+(const AnsiString& a, const AnsiString& b)
{
    return operator+(a.view(), b.view());
}
inline AnsiString operator+(const AnsiString& a, char c)
{
    return operator+(a.view(), std::string_view(&c, 1));
}

// Byte rules of the program: only a-z / A-Z change case.
inline char asciiLower(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}
inline char asciiUpper(char c) noexcept
{
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}
// Unsigned byte comparison after lower-casing ASCII letters; a prefix sorts first.
int compareTextAsciiNoCase(std::string_view a, std::string_view b) noexcept;
bool equalsAsciiNoCase(std::string_view a, std::string_view b) noexcept;

// Conversions used for gtest output and qDebug.
void PrintTo(const AnsiString& s, std::ostream* os);
