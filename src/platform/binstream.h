#pragma once
// Little-endian record streams: int8/16/32, doubles, and strings framed as an
// int32 length followed by the bytes (no terminator; NUL allowed inside).
// The reader checks every length against the bytes left before it copies or
// allocates, and throws EReadError on a short or hostile stream.

class QIODevice;

#include "platform/ansistring.h"
#include "platform/exceptions.h"

#include <QByteArray>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class BinWriter {
public:
    explicit BinWriter(QByteArray& out) : out_(out) {}
    void u8(std::uint8_t v) { put(&v, 1); }
    void i16(std::int16_t v) { put(&v, 2); }
    void u16(std::uint16_t v) { put(&v, 2); }
    void i32(std::int32_t v) { put(&v, 4); }
    void u32(std::uint32_t v) { put(&v, 4); }
    void f64(double v) { put(&v, 8); }
    void bytes(std::string_view b) { put(b.data(), b.size()); }
    void str(std::string_view s)
    {
        i32(std::int32_t(s.size()));
        bytes(s);
    }
    QByteArray& buffer() { return out_; }

    // Key of the scrambled texts the stream carries (0: plain).
    std::int32_t Schluessel = 0;

private:
    // Grows the array in place: its general insert costs several times the
    // copy for the few bytes of a field.
    void put(const void* p, std::size_t n)
    {
        static_assert(std::endian::native == std::endian::little, "little-endian host expected");
        if (n == 0)
            return;
        const qsizetype alt = out_.size();
        if (out_.capacity() < alt + qsizetype(n))
            out_.reserve(std::max<qsizetype>(2 * out_.capacity(), alt + qsizetype(n)));
        out_.resize(alt + qsizetype(n));
        std::memcpy(out_.data() + alt, p, n);
    }
    QByteArray& out_;
};

// Builds one record in a buffer of its own (on the stack while it is small),
// so its many small fields cost a copy each rather than a call into the
// array; the whole record then goes to a BinWriter in one piece (bytes()).
class Satzpuffer {
public:
    Satzpuffer() = default;
    Satzpuffer(const Satzpuffer&) = delete;
    Satzpuffer& operator=(const Satzpuffer&) = delete;

    void u8(std::uint8_t v) { put(&v, 1); }
    void i16(std::int16_t v) { put(&v, 2); }
    void u16(std::uint16_t v) { put(&v, 2); }
    void i32(std::int32_t v) { put(&v, 4); }
    void f64(double v) { put(&v, 8); }
    // n bytes appended for the caller to fill.
    char* platz(std::size_t n)
    {
        if (n > std::size_t(end_ - p_)) [[unlikely]]
            wachsen(n);
        char* z = p_;
        p_ += n;
        return z;
    }
    std::string_view bytes() const noexcept { return {anfang_, std::size_t(p_ - anfang_)}; }

private:
    void put(const void* v, std::size_t n)
    {
        static_assert(std::endian::native == std::endian::little, "little-endian host expected");
        std::memcpy(platz(n), v, n);
    }
    void wachsen(std::size_t n);  // out of line: the common path stays small enough to inline
    char stapel_[2048];
    std::vector<char> halde_;
    char* anfang_ = stapel_;
    char* p_ = stapel_;
    char* end_ = stapel_ + sizeof stapel_;
};

// Reads either bytes in memory or a device through a buffer of bounded size,
// so a file of any length is parsed without a copy of it in memory. Views
// from bytes() stay valid until the next read of a device reader (for as
// long as the bytes live with a reader over memory).
class BinReader {
public:
    static constexpr std::size_t StandardPuffer = std::size_t(1) << 18;

    BinReader(const char* data, std::size_t size) : p_(data), end_(data + size), begin_(data), size_(size) {}
    explicit BinReader(const QByteArray& b) : BinReader(b.constData(), std::size_t(b.size())) {}
    BinReader(QByteArray&&) = delete;  // the reader keeps no copy of its bytes
    explicit BinReader(std::string_view b) : BinReader(b.data(), b.size()) {}
    // The device from its current position up to the size it has now; best
    // opened unbuffered, as this reader holds a buffer of its own. A device
    // that ends sooner makes a shorter stream; a read error throws
    // EStreamDeviceError with the device's reason.
    explicit BinReader(QIODevice& quelle, std::size_t puffergroesse = StandardPuffer);
    BinReader(const BinReader&) = delete;
    BinReader& operator=(const BinReader&) = delete;

    std::size_t remaining() const noexcept { return size_ - position(); }
    std::size_t position() const noexcept { return basis_ + std::size_t(p_ - begin_); }
    std::size_t size() const noexcept { return size_; }
    bool atEnd() const noexcept { return position() >= size_; }

    std::uint8_t u8()
    {
        need(1);
        return static_cast<std::uint8_t>(*p_++);
    }
    std::int16_t i16()
    {
        std::int16_t v;
        get(&v, 2);
        return v;
    }
    std::uint16_t u16()
    {
        std::uint16_t v;
        get(&v, 2);
        return v;
    }
    std::int32_t i32()
    {
        std::int32_t v;
        get(&v, 4);
        return v;
    }
    std::uint32_t u32()
    {
        std::uint32_t v;
        get(&v, 4);
        return v;
    }
    double f64()
    {
        double v;
        get(&v, 8);
        return v;
    }
    std::string_view bytes(std::size_t n)
    {
        need(n);
        std::string_view v(p_, n);
        p_ += n;
        return v;
    }
    void skip(std::size_t n);
    // n bytes as a text: a text longer than the buffer goes straight into
    // its own storage, never through a larger buffer.
    AnsiString text(std::size_t n)
    {
        if (n <= std::size_t(end_ - p_)) {
            AnsiString t(std::string_view(p_, n));
            p_ += n;
            return t;
        }
        return langerText(n);
    }
    // int32 length + bytes; a negative length or one past the end is damage.
    AnsiString str()
    {
        const std::int32_t n = i32();
        if (n < 0)
            throw EReadError(QStringLiteral("Invalid string length"));
        return text(std::size_t(n));
    }
    // A count of records that each take at least minBytes: refuses counts the
    // rest of the stream cannot hold, before anything is allocated.
    std::int32_t count(std::size_t minBytesPerRecord)
    {
        const std::int32_t n = i32();
        if (n < 0 || (minBytesPerRecord > 0 && std::size_t(n) > remaining() / minBytesPerRecord))
            throw EReadError(QStringLiteral("Invalid record count"));
        return n;
    }

    // Key of the scrambled texts the stream carries (0: plain).
    std::int32_t Schluessel = 0;

private:
    void need(std::size_t n)
    {
        if (n > std::size_t(end_ - p_)) [[unlikely]]
            nachladen(n);
    }
    void get(void* v, std::size_t n)
    {
        need(n);
        std::memcpy(v, p_, n);
        p_ += n;
    }
    // Makes n bytes lie in the buffer from p_ on, or throws EReadError.
    void nachladen(std::size_t n);
    // Reads into the buffer behind what it holds; the bytes that came.
    std::size_t fuellen(char* ziel, std::size_t wunsch);
    AnsiString langerText(std::size_t n);

    const char* p_;
    const char* end_;
    const char* begin_;
    std::size_t basis_ = 0;  // stream position of begin_
    std::size_t size_;
    QIODevice* quelle_ = nullptr;
    std::vector<char> puffer_;
};
