/*
 * Checks the rules an address applies to e-mail and web texts, and how lists of addresses sort,
 * search and report errors. Texts reach an address in two ways: the setters trim, check and
 * prefix, while CreateAusStrom takes what the stream holds. The functions that build a link target
 * therefore check again, and they throw before anything reaches the collecting shell object.
 * Expected errors are compared by their message through meldungVon.
 */
#include "hilfsdbfixtures.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {
using hilfsdbtest::meldungVon;

// Collects what the address form would hand to the desktop.
struct Aufgerufen {
    // Targets in call order; later checks pick them by index, so an added call shifts those
    // indexes.
    QStringList ziele;
    void operator()(const QString& z) { ziele << z; }
};

const QString KeineGueltigeEmail = QString::fromUtf8("Keine gültige Emailadresse!");
}

TEST(TAddress, EmailGueltigTable)
{
    // What counts is the part after the last dot: two bytes of any kind, or a longer run of ASCII
    // letters, or a name starting with xn--. The text is cut at "?subject=" first, so "?subj=x"
    // stays attached to the ending and makes it invalid.
    const struct {
        const char* text;
        bool gueltig;
    } faelle[] = {
        {"", true},
        {"hans", false},
        {"hans@example.de", true},
        {"hans@mail.example.co", true},
        {"hans@example.x1", true},  // any two characters
        {"hans@example.com", true},
        {"hans@example.COM", true},      // domain names have no case
        {"info@rotwald.example", true},  // any label of letters, old or new
        {"hans@example.shop", true},
        {"hans@example.museum", true},
        {"hans@example.Photography", true},
        {"hans@example.xn--p1ai", true},  // an internationalised name
        {"hans@example.XN--80ASEHDB", true},
        {"hans@example.xn--", false},
        {"hans@example.xn-p1ai", false},
        {"hans@example.c", false},    // one letter
        {"hans@example.c0m", false},  // a digit in a longer label
        {"hans@example.co-m", false},
        {"hans@example.123", false},
        {"hans@example.\xe4\xf6\xfc", false},  // letters beyond ASCII
        {"hans@example.\xe4\xf6", true},       // any two characters
        {"hans@example", false},               // no dot
        {"hans@example..de", false},           // two dots in a row
        {"hans@example.de.", false},           // ends in a dot
        {"hans@exa@mple.de", false},           // second "@"
        {"hans@example.de?subject=Hello there", true},
        {"hans@example.de?subject=a@b", true},  // the subject is not checked
        {"hans@example.de?subj=x", false},
        {"?subject=x@example.de", true},  // "?subject=" before "@" does not cut
        {"@example.de", true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TAddress::EmailGueltig(f.text), f.gueltig) << f.text;
}

TEST(TAddress, SettersTrimCheckAndPrefix)
{
    TAddress a;
    // Trimming comes before the check, so the blanks and the tab do not make the address invalid.
    a.SetzeEmail("  hans@example.de\t");
    EXPECT_EQ(a.Email(), "hans@example.de");
    // The check runs before the member is written; the old address therefore survives the refused
    // one.
    EXPECT_EQ(meldungVon<EAddressException>([&] { a.SetzeEmail("kaputt"); }), KeineGueltigeEmail);
    EXPECT_EQ(a.Email(), "hans@example.de");  // unchanged
    EXPECT_EQ(meldungVon<EAddressException>([&] { a.SetzeEmail2("x@y"); }), KeineGueltigeEmail);
    // Blanks alone are no error: they trim away, and this is how an address is cleared.
    a.SetzeEmail2(" ");
    EXPECT_EQ(a.Email_2(), "");

    const struct {
        const char* eingabe;
        const char* gespeichert;
    } web[] = {
        {"", ""},
        {"   ", ""},
        {" www.example.org ", "http://www.example.org"},
        {"http://example.org", "http://example.org"},
        {"HTTP://EXAMPLE.ORG", "HTTP://EXAMPLE.ORG"},
        {"FTP://files.example.org", "FTP://files.example.org"},
        {"https://example.org/a", "https://example.org/a"},  // not http://https://
        {"gopher://example.org", "http://gopher://example.org"},
    };
    // One object takes all the rows in turn, so each setter call must fully replace the text of
    // the row before.
    for (const auto& w : web) {
        // The prefix is left out for http, https and ftp in either case. Another scheme counts as
        // a bare name, which is why the gopher row ends up with two schemes.
        a.SetzeWebseite(w.eingabe);
        EXPECT_EQ(a.Webseite(), w.gespeichert) << w.eingabe;
    }
}

TEST(TAddress, CopyTakesEveryMemberAsStored)
{
    // An address read from a file may hold an e-mail text the setter refuses;
    // copying it must neither fail nor stop half-way.
    QByteArray bytes;
    // The stream holds the strings in member order without any names, so the index decides the
    // meaning: 15 is the e-mail, 17 the web page and 18 Reserve.
    BinWriter w(bytes);
    for (int i = 0; i < TAddress::Stringanzahl; ++i)
        w.str(i == 15       ? std::string("not-an-address")
                  : i == 17 ? std::string("www.bare.example")
                            : "m" + std::to_string(i));
    BinReader r(bytes);
    auto gelesen = TAddress::CreateAusStrom(r);
    EXPECT_EQ(gelesen->Email(), "not-an-address");
    EXPECT_EQ(gelesen->Webseite(), "www.bare.example");  // stored without prefix

    TAddress kopie;
    kopie.Zuweisen(*gelesen);
    for (int i = 0; i < TAddress::Stringanzahl; ++i)
        EXPECT_EQ(*kopie.Member(i), *gelesen->Member(i)) << i;
    EXPECT_EQ(kopie.Reserve, "m18");

    TAddressList l("Manufacturers");
    // The list takes ownership and gelesen is null from here on, so the comparisons with it have
    // to come first.
    l.Hinzufuegen(std::move(gelesen));
    TAddressList l2;
    // Copying a list copies its addresses by the same rule, again without the e-mail check.
    l2.Zuweisen(l);
    EXPECT_EQ(l2.Eintrag(0).Email(), "not-an-address");
}

TEST(TAddress, OpeningGoesOnlyToWebAndMailAddresses)
{
    Aufgerufen shell;
    TAddress a;
    // The target is computed before shell is called; when it throws, nothing is recorded.
    EXPECT_EQ(meldungVon<EAddressException>([&] { shell(a.WebseitenZiel()); }), "Keine Webseite vorhanden!");
    EXPECT_EQ(meldungVon<EAddressException>([&] { shell(a.EmailZiel()); }), "Keine Emailadresse vorhanden!");
    EXPECT_EQ(meldungVon<EAddressException>([&] { shell(a.Email2Ziel()); }), "Keine Emailadresse vorhanden!");

    a.SetzeWebseite("www.example.org/shop");
    shell(a.WebseitenZiel());
    a.SetzeWebseite("https://example.org");
    shell(a.WebseitenZiel());
    a.SetzeEmail("hans@example.de?subject=Order");
    shell(a.EmailZiel());
    EXPECT_EQ(
        shell.ziele,
        (QStringList{"http://www.example.org/shop", "https://example.org", "mailto:hans@example.de?subject=Order"}));

    // Stored texts (read from a file) that are no web or mail address are refused.
    const char* boeseWebseiten[] = {
        "file:///etc/passwd",  "javascript:alert(1)", "http://",
        "http://exa mple.org", "smb://host/share",    "http://example.org\n--flag",
    };
    for (const char* b : boeseWebseiten) {
        QByteArray bytes;
        BinWriter w(bytes);
        // Both texts are wrong in each round: the page comes from the table, and the e-mail holds
        // a line feed. The stream is needed to get them into an address, since SetzeEmail checks
        // its text.
        for (int i = 0; i < TAddress::Stringanzahl; ++i)
            w.str(i == 17 ? std::string_view(b) : std::string_view(i == 15 ? "x\n@example.de" : ""));
        BinReader r(bytes);
        auto g = TAddress::CreateAusStrom(r);
        EXPECT_EQ(meldungVon<EAddressException>([&] { shell(g->WebseitenZiel()); }),
                  QString::fromLatin1(TxtKeineGueltigeWebseite))
            << b;
        EXPECT_EQ(meldungVon<EAddressException>([&] { shell(g->EmailZiel()); }), KeineGueltigeEmail);
    }
    // Three targets were accepted above; the twelve refused calls of the loop added none.
    EXPECT_EQ(shell.ziele.size(), 3);

    // A stored address cannot smuggle further mailto fields past the check.
    const char* listig[] = {
        "x?attach=/etc/passwd&y@example.de",
        "hans@example.de?subject=Hi&attach=/etc/passwd",
        "hans@example.de?subject=Hi#&cc=evil@example.org",
    };
    for (const char* l : listig) {
        // These texts pass the check, so what is tested from here on is how EmailZiel escapes
        // them.
        ASSERT_TRUE(TAddress::EmailGueltig(l)) << l;
        a.SetzeEmail(l);
        shell(a.EmailZiel());
        const QUrl url(shell.ziele.last());
        EXPECT_EQ(url.scheme(), "mailto") << l;
        // The query is split at "&" before the values are decoded. An escaped "&" therefore stays
        // inside the subject, while a bare one would show up as a second field.
        const QList<std::pair<QString, QString>> felder = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        // The first text has no subject and gives no field at all; the other two give one.
        EXPECT_LE(felder.size(), 1) << l;
        for (const auto& f : felder)
            EXPECT_EQ(f.first, "subject") << l;
        // A bare "#" would start a fragment and cut the subject short.
        EXPECT_TRUE(url.fragment().isEmpty()) << l;
    }
    // Indexes 3 and 4 are the first two texts of listig, after the three accepted targets. In the
    // first one the "?" belongs to the name before the "@" and must come back as part of the path.
    EXPECT_EQ(QUrl(shell.ziele[3]).path(), "x?attach=/etc/passwd&y@example.de");
    EXPECT_EQ(QUrlQuery(QUrl(shell.ziele[4])).queryItemValue("subject", QUrl::FullyDecoded), "Hi&attach=/etc/passwd");
}

TEST(TAddressList, SortLookupsAndErrors)
{
    TAddressList l("Manufacturers");
    const char* namen[][2] = {{"zug", "z1"}, {"\xC4hre", "ae"}, {"Bahnhof", "bh"}, {"Zug", "z2"}, {"Razu", "RZ"}};
    for (auto& n : namen) {
        TAddress& a = l.NeueAdresse();
        a.Anzeigename = n[0];
        a.Kuerzel = n[1];
    }
    l.Sortieren();
    QStringList reihe;
    // The short names identify the entries, since "zug" and "Zug" count as equal in the sort.
    for (int i = 0; i < l.Anzahl(); ++i)
        reihe << QString::fromLatin1(l.Eintrag(i).Kuerzel.toByteArray());
    // z1 stays before z2 because equal names keep their order, and the umlaut byte 0xC4 sorts
    // above the ASCII letters.
    EXPECT_EQ(reihe, (QStringList{"bh", "RZ", "z1", "z2", "ae"}));

    EXPECT_EQ(l.SucheKuerzel("rz").Anzeigename, "Razu");
    // Both "zug" and "Zug" match; the one with the lower index is returned.
    EXPECT_EQ(l.SucheAnzeigename("ZUG").Kuerzel, "z1");
    EXPECT_TRUE(l.Vorhanden("bahnhof"));
    // Only ASCII letters fold, so 0xE4 does not find the stored 0xC4.
    EXPECT_FALSE(l.Vorhanden("\xE4hre"));
    EXPECT_FALSE(TAddressList().Vorhanden(""));
    TAddress fremd;
    EXPECT_EQ(meldungVon<EAddressListError>([&] { l.SucheKuerzel("xx"); }), "Datensatz nicht gefunden");
    EXPECT_EQ(meldungVon<EAddressListError>([&] { l.Position(&fremd); }), "Datensatz nicht gefunden");
    EXPECT_EQ(meldungVon<EAddressListError>([&] { l.Eintrag(5); }), "List index out of bounds (5)");
    // Both indexes are out of range, and the first one is reported.
    EXPECT_EQ(meldungVon<EAddressListError>([&] { l.Tauschen(-1, 9); }), "List index out of bounds (-1)");
    EXPECT_EQ(meldungVon<EAddressListError>([&] { l.Loeschen(5); }), "List index out of bounds (5)");
    // None of the refused calls removed or added an entry.
    EXPECT_EQ(l.Anzahl(), 5);

    TAddressLists s;
    StandardAdresslisten(s);
    ASSERT_EQ(s.Anzahl(), 2);
    EXPECT_EQ(s.Liste(0).Listenname, "Manufacturers");
    EXPECT_EQ(s.Liste(1).Listenname, "Dealers");
    EXPECT_EQ(meldungVon<EAddressListsError>([&] { s.Liste(2); }), "List index out of bounds (2)");
}
