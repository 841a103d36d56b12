/*
 * Exercises the owning list with a record of two ints, a key and the position at which it was
 * added. Most checks reduce the list to those positions, so one comparison covers length, order
 * and content. The tests expect refused calls to raise the error type given as template argument,
 * sorting to be stable, and a copy or read that fails midway to keep the old records.
 */
#include "platform/besitzliste.h"
#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {
class ESatzlisteFehler : public Exception {
    using Exception::Exception;
};

struct Satz {
    Satz(int s, int n) : schluessel(s), nummer(n) {}
    int schluessel;
    int nummer;  // where it was added, to see the order of equal keys
    static std::unique_ptr<Satz> CreateAusStrom(BinReader& in)
    {
        // The key is read in its own statement because C++ leaves the evaluation order of
        // arguments open: two reads inside one call could swap key and number.
        const int s = in.i32();
        return std::make_unique<Satz>(s, in.i32());
    }
    void Schreiben(BinWriter& out) const
    {
        out.i32(schluessel);
        out.i32(nummer);
    }
};
using Satzliste = TBesitzliste<Satz, ESatzlisteFehler>;

std::vector<int> nummern(const Satzliste& l)
{
    std::vector<int> n;
    for (int i = 0; i < l.Anzahl(); ++i)
        n.push_back(l.Eintrag(i).nummer);
    return n;
}

// Catches the list's own error type only; another exception escapes and fails the test, and no
// exception gives a text that matches no expected message.
template <typename F>
QString meldungVon(F f)
{
    try {
        f();
    } catch (const ESatzlisteFehler& e) {
        return e.message();
    }
    return QStringLiteral("<no exception>");
}
}

TEST(Besitzliste, IndexRulesRaiseTheListsOwnError)
{
    Satzliste l;
    l.Neu(1, 0);
    l.Neu(2, 1);
    // Two entries make 0 and 1 valid, so 2 is the first index past the end.
    for (int falsch : {-1, 2, 100})
        EXPECT_EQ(meldungVon([&] { l.Eintrag(falsch); }), QStringLiteral("List index out of bounds (%1)").arg(falsch));
    EXPECT_EQ(meldungVon([&] { l.Tauschen(0, 2); }), QStringLiteral("List index out of bounds (2)"));
    EXPECT_EQ(meldungVon([&] { l.Loeschen(2); }), QStringLiteral("List index out of bounds (2)"));
    Satz fremd(9, 9);
    EXPECT_EQ(meldungVon([&] { l.Position(&fremd); }), QStringLiteral("Datensatz nicht gefunden"));
    EXPECT_EQ(meldungVon([&] { l.Suchen([](const Satz& s) { return s.schluessel == 7; }); }),
              QStringLiteral("Datensatz nicht gefunden"));
    EXPECT_EQ(nummern(l), (std::vector<int>{0, 1}));  // nothing changed by the refused calls
}

TEST(Besitzliste, SortingKeepsTheOrderOfEqualKeys)
{
    Satzliste l;
    const int schluessel[] = {3, 1, 3, 2, 1, 3};
    for (int i = 0; i < 6; ++i)
        l.Neu(schluessel[i], i);
    // The comparison answers whether a belongs after b, the reverse of std::sort's less-than: the
    // keys come out as 1, 1, 2, 3, 3, 3.
    l.Sortieren([](const Satz& a, const Satz& b) { return a.schluessel > b.schluessel; });
    EXPECT_EQ(nummern(l), (std::vector<int>{1, 4, 3, 0, 2, 5}));
}

TEST(Besitzliste, AFailedCopyOrReadLeavesTheListAsItWas)
{
    Satzliste quelle;
    for (int i = 0; i < 4; ++i)
        quelle.Neu(i, 10 + i);
    Satzliste l;
    l.Neu(5, 0);

    int kopiert = 0;
    EXPECT_THROW(l.KopieUebernehmen(quelle,
                                    [&](const Satz& s) {
                                        // Fails on the third of four records, when two copies
                                        // already exist.
                                        if (++kopiert == 3)
                                            throw std::bad_alloc();
                                        return std::make_unique<Satz>(s);
                                    }),
                 std::bad_alloc);
    EXPECT_EQ(nummern(l), (std::vector<int>{0}));

    QByteArray bytes;
    BinWriter out(bytes);
    quelle.AlleSchreiben(out);
    // Four records of 8 bytes make 32; with 31, three read whole and the fourth breaks off inside
    // its number.
    const QByteArray gekuerzt = bytes.left(bytes.size() - 1);  // the reader does not own its bytes
    BinReader kurz(gekuerzt);
    EXPECT_THROW(l.AusStromErsetzen(kurz, 4), EReadError);
    EXPECT_EQ(nummern(l), (std::vector<int>{0}));
    BinReader ganz(bytes);
    l.AusStromErsetzen(ganz, 4);
    EXPECT_EQ(nummern(l), (std::vector<int>{10, 11, 12, 13}));
}
