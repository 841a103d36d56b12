/*
 * Builds the expected bytes of a standard file piece by piece, fills address and value lists with
 * awkward texts, and lets tests read an exception's message and make writes fail. The byte helpers
 * append to one buffer, so their call order is the file layout: a block of address lists, then a
 * block of value lists, each opened by the same magic and version. The filled sets start from the
 * standard ones, because entries are added to lists by fixed index.
 */
#pragma once
// Sets and file bytes shared by the tests of the subsidiary-database file and
// of its dialogs.

#include "subsidiary/hilfsdbdatei.h"

#include <QByteArray>
#include <QString>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace hilfsdbtest {
// Little-endian pieces, written out by hand so the fixture does not lean on
// the writer under test.
inline void i32(QByteArray& b, std::uint32_t v)
{
    // Lowest byte first: 320 is 0x140 and becomes 40 01 00 00.
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
inline void str(QByteArray& b, const std::string& s)
{
    i32(b, std::uint32_t(s.size()));
    b.append(s.data(), qsizetype(s.size()));
}

inline QByteArray leereStandarddatei(std::uint32_t version = 320)
{
    QByteArray b("HDB");
    i32(b, version);
    i32(b, 2);
    str(b, "Manufacturers");
    i32(b, 0);
    str(b, "Dealers");
    i32(b, 0);
    b.append("HDB");
    i32(b, version);
    i32(b, 74);
    const char* allgemein[] = {
        "Epochs",
        "European Railroads",
        "American Railroads",
        "Model kinds",
        "Kinds of locos",
        "Kinds of railcars",
        "Kinds of coaches",
        "Kinds of freight cars",
        "Kinds of special cars",
        "Kinds of tracks",
        "Kinds of overhead contact lines",
        "Kinds of accessories",
        "Kinds of electronics",
        "Kinds of lanterns",
        "Kinds of signals",
        "Kinds of cars",
        "Signal lights",
        "Pre-Signal lights",
        "Axial successions",
        "Axial succ. of tender",
        "Kinds of tender",
        "Kinds of pantographs",
        "Colors",
        "Storage places",
        "Kinds of couplings",
        "Fittings",
        "Digital interfaces",
        "Digital decoders",
        "Light rotation",
    };
    for (int i = 0; i < 29; ++i) {
        str(b, allgemein[i]);
        // This byte is the list's MitKuerzel flag, set for the two railroad lists.
        b.append(char(i == 1 || i == 2 ? 1 : 0));
        i32(b, 0);
    }
    const char* spuren[] = {"2m (LGB)", "1", "0", "H0", "TT", "N", "Z", "S", "Other gauges"};
    const char* arten[] = {"Interiour lights", "Tail-lights", "Substitute bulbs", "Middle wipers", "Couplings"};
    // Gauge outside, kind inside: a list's index is 29 + 5 * gauge + kind, so the H0 bulbs are at
    // 29 + 15 + 2 = 46.
    for (const char* s : spuren)
        for (const char* a : arten) {
            str(b, std::string(a) + " " + s);
            b.append(char(0));
            i32(b, 0);
        }
    return b;
}

inline void standardSets(TAddressLists& a, THilfsDBLists& w)
{
    StandardAdresslisten(a);
    StandardWertelisten(w);
}

// Filled sets with every member set, bytes above 0x7F and a NUL inside.
inline void gefuellteSets(TAddressLists& a, THilfsDBLists& w)
{
    standardSets(a, w);
    for (int l = 0; l < 2; ++l)
        for (int n = 0; n < 3; ++n) {
            // The entries go through the stream because the e-mail setters would refuse these
            // texts.
            QByteArray bytes;
            BinWriter bw(bytes);
            for (int i = 0; i < TAddress::Stringanzahl; ++i)
                bw.str("L" + std::to_string(l) + "A" + std::to_string(n) + "M" + std::to_string(i) + "\xE4\xFC");
            BinReader r(bytes);
            a.Liste(l).Hinzufuegen(TAddress::CreateAusStrom(r));
        }
    // The explicit length keeps the part after the NUL.
    a.Liste(0).Eintrag(1).Anzeigename = AnsiString(std::string_view("mit\0null", 8));
    w.Liste(liEpochen).Hinzufuegen(std::make_unique<THilfsDB>("III", ""));
    w.Liste(liBahnenEuropa).Hinzufuegen(std::make_unique<THilfsDB>("Deutsche Bundesbahn", "DB;III"));
    // The short name is written as two literals because B is a hex digit and would be taken into
    // the escape before it.
    w.Liste(liBahnenEuropa)
        .Hinzufuegen(std::make_unique<THilfsDB>("\xD6sterreich",
                                                "\xD6"
                                                "BB"));
    w.Liste(SpurweitenListenindex(8, slKupplungen)).Hinzufuegen(std::make_unique<THilfsDB>("Klaue", ""));
}

template <typename E, typename F>
QString meldungVon(F f)
{
    // Exceptions of another type pass through and fail the calling test.
    try {
        f();
    } catch (const E& e) {
        return e.message();
    }
    return QStringLiteral("<no exception>");
}

// A disk that takes only `bytes` bytes per file while it lives.
class EngeDisk {
public:
    explicit EngeDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &alt_);
        // Without this the signal would end the process; ignored, the write fails with an error
        // instead.
        altesSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit eng = alt_;
        // Only the soft limit drops, since an unprivileged process could not raise a lowered hard
        // limit again.
        eng.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &eng);
    }
    ~EngeDisk()
    {
        setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, altesSignal_);
    }
    // A copy would put the limit and the signal handler back a second time.
    EngeDisk(const EngeDisk&) = delete;
    EngeDisk& operator=(const EngeDisk&) = delete;

private:
    struct rlimit alt_;
    void (*altesSignal_)(int);
};

inline const QString KeineDatei = QStringLiteral("Error while reading: No subsidiary database file");
}  // namespace hilfsdbtest
