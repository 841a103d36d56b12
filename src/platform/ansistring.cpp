#include "platform/ansistring.h"
#include "platform/codepage.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

AnsiString::Rep* AnsiString::allocate(std::size_t n)
{
    if (n > 0x7FFFFFFFu)
        throw std::bad_alloc();
    void* mem = std::malloc(sizeof(Rep) + n + 1);
    if (!mem)
        throw std::bad_alloc();
    Rep* r = new (mem) Rep;
    r->refs.store(1, std::memory_order_relaxed);
    r->len = std::uint32_t(n);
    r->chars()[n] = '\0';
    return r;
}

AnsiString::AnsiString(std::string_view s)
{
    if (s.empty())
        return;
    rep_ = allocate(s.size());
    std::memcpy(rep_->chars(), s.data(), s.size());
}

AnsiString AnsiString::uninitialized(std::size_t n)
{
    AnsiString s;
    if (n) {
        s.rep_ = allocate(n);
        std::memset(s.rep_->chars(), 0, n);
    }
    return s;
}

void AnsiString::release() noexcept
{
    if (rep_ && rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        rep_->~Rep();
        std::free(rep_);
    }
}

AnsiString& AnsiString::operator=(const AnsiString& o) noexcept
{
    if (rep_ != o.rep_) {
        o.retain();
        release();
        rep_ = o.rep_;
    }
    return *this;
}

AnsiString& AnsiString::operator=(AnsiString&& o) noexcept
{
    if (this != &o) {
        release();
        rep_ = o.rep_;
        o.rep_ = nullptr;
    }
    return *this;
}

char* AnsiString::mutableData()
{
    if (!rep_)
        return nullptr;
    if (rep_->refs.load(std::memory_order_acquire) != 1) {
        Rep* copy = allocate(rep_->len);
        std::memcpy(copy->chars(), rep_->chars(), rep_->len);
        release();
        rep_ = copy;
    }
    return rep_->chars();
}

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

AnsiString& AnsiString::operator+=(std::string_view s)
{
    if (s.empty())
        return *this;
    const std::size_t old = size();
    Rep* r = allocate(old + s.size());
    std::memcpy(r->chars(), data(), old);
    std::memcpy(r->chars() + old, s.data(), s.size());
    release();
    rep_ = r;
    return *this;
}

AnsiString operator+(std::string_view a, std::string_view b)
{
    AnsiString r = AnsiString::uninitialized(a.size() + b.size());
    if (char* p = r.mutableData()) {
        std::memcpy(p, a.data(), a.size());
        std::memcpy(p + a.size(), b.data(), b.size());
    }
    return r;
}

QString AnsiString::toQString() const { return cp1252ToQString(view()); }
AnsiString AnsiString::fromQString(const QString& s) { return qStringToCp1252(s); }

int compareTextAsciiNoCase(std::string_view a, std::string_view b) noexcept
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(asciiLower(a[i]));
        const auto y = static_cast<unsigned char>(asciiLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equalsAsciiNoCase(std::string_view a, std::string_view b) noexcept
{
    return a.size() == b.size() && compareTextAsciiNoCase(a, b) == 0;
}

void PrintTo(const AnsiString& s, std::ostream* os)
{
    *os << '"' << s.toQString().toStdString() << '"';
}
