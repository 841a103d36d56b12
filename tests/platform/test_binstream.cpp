#include "platform/binstream.h"
#include "support/stueckgeraet.h"

#include <QBuffer>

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
    struct {
        QByteArray bytes;
    } cases[] = {
        {QByteArray::fromHex("ffffff7f")},        // 2 GB string
        {QByteArray::fromHex("ffffffff")},        // negative length
        {QByteArray::fromHex("05000000616263")},  // 5 announced, 3 present
        {QByteArray::fromHex("0100")},            // length cut short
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

namespace {

QByteArray Gemischt()
{
    QByteArray buf;
    BinWriter w(buf);
    for (int i = 0; i < 40; ++i) {
        w.i16(std::int16_t(-i));
        w.str(std::string(std::size_t(i * 7 % 150), char('a' + i % 26)));
        w.f64(i / 4.0);
        w.u8(std::uint8_t(i));
        w.i32(i * 1000);
    }
    return buf;
}

void GemischtLesen(BinReader& r)
{
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(r.i16(), -i);
        const AnsiString t = r.str();
        ASSERT_EQ(t.view(), std::string(std::size_t(i * 7 % 150), char('a' + i % 26)));
        ASSERT_EQ(r.f64(), i / 4.0);
        ASSERT_EQ(r.u8(), i);
        ASSERT_EQ(r.i32(), i * 1000);
    }
}
}  // namespace

// The device reader gives the same values as the one over memory, whatever
// the buffer size: fields and texts across buffer ends, texts longer than
// the buffer, skips past it.
TEST(BinStream, DeviceReaderMatchesMemoryAcrossBufferSizes)
{
    const QByteArray daten = Gemischt();
    for (std::size_t puffer :
         {std::size_t(64), std::size_t(65), std::size_t(100), std::size_t(4096), BinReader::StandardPuffer}) {
        SCOPED_TRACE(puffer);
        Stueckgeraet g(daten, daten.size());
        BinReader r(g, puffer);
        EXPECT_EQ(r.size(), std::size_t(daten.size()));
        GemischtLesen(r);
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(r.remaining(), 0u);
        EXPECT_THROW(r.u8(), EReadError);
        // never more than the buffer asked of the device, but for a text
        // read straight into its own storage
        EXPECT_LE(g.groessteAnfrage, qint64(std::max<std::size_t>(puffer, 150)));

        Stueckgeraet g2(daten, daten.size());
        BinReader s(g2, puffer);
        s.skip(std::size_t(daten.size()) - 5);
        EXPECT_EQ(s.position(), std::size_t(daten.size()) - 5);
        EXPECT_EQ(s.bytes(5), std::string_view(daten.constData() + daten.size() - 5, 5));
        EXPECT_TRUE(s.atEnd());
    }
    // from where the device stands, as the data file reads on after its head
    QBuffer b;
    b.setData(QByteArray("HEAD") + daten);
    b.open(QIODevice::ReadOnly);
    b.read(4);
    BinReader r(b, 64);
    EXPECT_EQ(r.size(), std::size_t(daten.size()));
    GemischtLesen(r);
}

// A stream cut anywhere fails as the same bytes in memory do: EReadError at
// the same field, never a value read from beyond the end.
TEST(BinStream, DeviceReaderCutAnywhereFailsLikeMemory)
{
    const QByteArray daten = Gemischt();
    for (qsizetype schnitt = 0; schnitt < daten.size(); schnitt += 13) {
        SCOPED_TRACE(schnitt);
        const QByteArray kurz = daten.left(schnitt);
        auto felder = [](BinReader& r) {
            int n = 0;
            try {
                for (;;) {
                    r.i16();
                    ++n;
                    r.str();
                    ++n;
                    r.f64();
                    ++n;
                    r.u8();
                    ++n;
                    r.i32();
                    ++n;
                }
            } catch (const EReadError&) {
            }
            return n;
        };
        BinReader m(kurz);
        Stueckgeraet g(kurz, kurz.size());
        BinReader r(g, 64);
        EXPECT_EQ(felder(r), felder(m));
        EXPECT_EQ(r.remaining(), m.remaining());
        // a device that claims the full size but delivers less
        Stueckgeraet luegt(kurz, daten.size());
        BinReader l(luegt, 64);
        BinReader m2(kurz);
        EXPECT_EQ(felder(l), felder(m2));
    }
}

TEST(BinStream, DeviceErrorIsNotDamage)
{
    const QByteArray daten = Gemischt();
    Stueckgeraet g(daten, daten.size(), 300);
    BinReader r(g, 64);
    try {
        GemischtLesen(r);
        FAIL() << "the failing device went unnoticed";
    } catch (const EReadError&) {
        FAIL() << "a device error reported as damage";
    } catch (const EStreamDeviceError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Input/output error"));
    }
}
