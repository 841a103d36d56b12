#include "platform/binstream.h"

#include <gtest/gtest.h>

TEST(BinStream, LittleEndianRoundTrip)
{
    QByteArray buf;
    BinWriter w(buf);
    w.i16(-2);
    w.i32(0x01020304);
    w.f64(1.5);
    w.str(std::string_view("a\0b", 3));
    w.u8(7);
    EXPECT_EQ(buf.left(6), QByteArray::fromHex("feff04030201"));
    BinReader r(buf);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.i32(), 0x01020304);
    EXPECT_EQ(r.f64(), 1.5);
    EXPECT_EQ(r.str(), std::string_view("a\0b", 3));
    EXPECT_EQ(r.u8(), 7);
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.u8(), EReadError);
}

TEST(BinStream, HostileLengthsAndCountsAreRefused)
{
    struct { QByteArray bytes; } cases[] = {
        {QByteArray::fromHex("ffffff7f")},       // 2 GB string
        {QByteArray::fromHex("ffffffff")},       // negative length
        {QByteArray::fromHex("05000000616263")}, // 5 announced, 3 present
        {QByteArray::fromHex("0100")},           // length cut short
    };
    for (const auto& c : cases) {
        BinReader r(c.bytes);
        EXPECT_THROW(r.str(), EReadError) << c.bytes.toHex().constData();
    }
    QByteArray tenRecords = QByteArray::fromHex("0a000000") + QByteArray(30, 'x');
    BinReader r(tenRecords);
    EXPECT_THROW(r.count(4), EReadError);  // 10 records of >= 4 bytes need 40
    BinReader r2(tenRecords);
    EXPECT_EQ(r2.count(3), 10);
}
