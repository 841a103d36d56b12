/*
 * Refills the window of a device-backed reader, moves long pieces past it, and grows the record
 * buffer. The window runs from begin_ to end_, with p_ as the next byte and basis_ as the stream
 * position of begin_; whatever moves it must set these together, or position() and remaining() go
 * wrong. Device bytes all come through fuellen(), and a short count from it makes the callers cut
 * size_ to what really came.
 */
#include "platform/binstream.h"

#include <QIODevice>

#include <algorithm>

BinReader::BinReader(QIODevice& quelle, std::size_t puffergroesse)
    : p_(nullptr), end_(nullptr), begin_(nullptr), quelle_(&quelle)
{
    const qint64 rest = quelle.size() - quelle.pos();
    size_ = rest > 0 ? std::size_t(rest) : 0;
    // At least 64 bytes, so a number field fits without enlarging the buffer.
    puffer_.resize(std::max<std::size_t>(puffergroesse, 64));
    begin_ = p_ = end_ = puffer_.data();
}

std::size_t BinReader::fuellen(char* ziel, std::size_t wunsch)
{
    std::size_t da = 0;
    // One read may give less than asked for, so only 0 counts as the end.
    while (da < wunsch) {
        const qint64 n = quelle_->read(ziel + da, qint64(wunsch - da));
        if (n < 0)
            throw EStreamDeviceError(quelle_->errorString());
        if (n == 0)
            break;
        da += std::size_t(n);
    }
    return da;
}

void BinReader::nachladen(std::size_t n)
{
    if (!quelle_ || n > remaining())
        throw EReadError(QStringLiteral("Stream read error"));
    // Taken before the pointers change, since position() is computed from them.
    const std::size_t pos = position();
    const std::size_t rest = std::size_t(end_ - p_);
    if (n > puffer_.size()) {
        // one piece longer than the buffer (bytes() of a long field): room for it alone
        std::vector<char> groesser(n);
        std::memcpy(groesser.data(), p_, rest);
        puffer_.swap(groesser);
    } else {
        // The unread rest may overlap its new place at the front, hence memmove.
        std::memmove(puffer_.data(), p_, rest);
    }
    basis_ = pos;
    begin_ = p_ = puffer_.data();
    // Fills the whole buffer, not just n: with 64 bytes of buffer, 3 unread and 100 left in the
    // stream, it asks for 61.
    const std::size_t wunsch = std::min(puffer_.size(), size_ - pos) - rest;
    const std::size_t da = rest + fuellen(puffer_.data() + rest, wunsch);
    end_ = begin_ + da;
    if (da < rest + wunsch)
        size_ = pos + da;  // the device ended before the size it gave
    if (n > da)
        throw EReadError(QStringLiteral("Stream read error"));
}

void BinReader::skip(std::size_t n)
{
    const std::size_t da = std::size_t(end_ - p_);
    if (n <= da) {
        p_ += n;
        return;
    }
    if (!quelle_ || n > remaining())
        throw EReadError(QStringLiteral("Stream read error"));
    // past the buffer: on through the device without keeping the bytes
    std::size_t rest = n - da;
    basis_ = position() + da;
    begin_ = p_ = end_ = puffer_.data();
    while (rest > 0) {
        const std::size_t stueck = std::min(rest, puffer_.size());
        const std::size_t gelesen = fuellen(puffer_.data(), stueck);
        basis_ += gelesen;
        rest -= gelesen;
        if (gelesen < stueck) {
            size_ = basis_;
            throw EReadError(QStringLiteral("Stream read error"));
        }
    }
}

AnsiString BinReader::langerText(std::size_t n)
{
    if (n > remaining())
        throw EReadError(QStringLiteral("Stream read error"));
    // After need() the text lies in the window, so text() copies it there and does not come back
    // here.
    if (!quelle_ || n <= puffer_.size()) {
        need(n);
        return text(n);
    }
    AnsiString t = AnsiString::uninitialized(n);
    char* ziel = t.mutableData();
    const std::size_t da = std::size_t(end_ - p_);
    std::memcpy(ziel, p_, da);
    basis_ = position() + da;
    begin_ = p_ = end_ = puffer_.data();
    const std::size_t gelesen = fuellen(ziel + da, n - da);
    basis_ += gelesen;
    if (da + gelesen < n) {
        size_ = basis_;
        throw EReadError(QStringLiteral("Stream read error"));
    }
    return t;
}

void Satzpuffer::wachsen(std::size_t n)
{
    // At least doubles, to keep copies rare: 2040 bytes held and 100 wanted give 4280. Pointers
    // handed out by platz() before this are no longer valid.
    const std::size_t da = std::size_t(p_ - anfang_);
    std::vector<char> neu(std::max(2 * (da + n), std::size_t(4096)));
    // Copied before the swap, as anfang_ may point into the old heap block.
    std::memcpy(neu.data(), anfang_, da);
    halde_.swap(neu);
    anfang_ = halde_.data();
    p_ = anfang_ + da;
    end_ = anfang_ + halde_.size();
}
