/*
 * Converts single characters and whole strings between Windows-1252 and Unicode. Only 0x80 to 0x9F
 * needs the table, read by index for decoding and searched for encoding; other bytes equal their
 * code point.
 */
#include "platform/codepage.h"
#include "platform/ansistring.h"

#include <QList>

namespace {
// 0x80..0x9F; the unassigned bytes keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}

char32_t cp1252ToUnicode(unsigned char b) noexcept
{
    return (b >= 0x80 && b <= 0x9F) ? char32_t(kHigh[b - 0x80]) : char32_t(b);
}

char unicodeToCp1252(char32_t c) noexcept
{
    // U+0080 to U+009F must go through the table: U+0081 is found at index 1 and gives 0x81, while
    // U+0080 has no entry and becomes '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return char(0x80 + i);
    return '?';
}

QString cp1252ToQString(std::string_view bytes)
{
    QString out;
    out.resize(qsizetype(bytes.size()));
    QChar* p = out.data();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        p[i] = QChar(char16_t(cp1252ToUnicode(static_cast<unsigned char>(bytes[i]))));
    return out;
}

AnsiString qStringToCp1252(const QString& text)
{
    // By code point, so a surrogate pair becomes one '?' and not two.
    const QList<uint> ucs4 = text.toUcs4();
    AnsiString out = AnsiString::uninitialized(std::size_t(ucs4.size()));
    if (char* p = out.mutableData())
        for (qsizetype i = 0; i < ucs4.size(); ++i)
            p[i] = unicodeToCp1252(char32_t(ucs4[i]));
    return out;
}
