// The request encoder, the reply splitter and the local picture names.
#include "online/onlinetext.h"
#include "online/verbindung.h"

#include <gtest/gtest.h>

TEST(OnlineText, FeldKodieren)
{
    // Letters and *-.@_ pass unchanged, a space becomes a plus, and every other byte becomes %
    // with two upper-case hex digits. That includes digits, so "42" turns into "%34%32". Encoding
    // goes byte by byte: \xe4 gives one %E4, not a UTF-8 pair. The explicit length 3 keeps the
    // zero byte inside the view, which would otherwise end at "a".
    const std::vector<std::pair<std::string_view, std::string_view>> faelle = {
        {"Abc Modell", "Abc+Modell"},
        {"12345", "%31%32%33%34%35"},
        {"386", "%33%38%36"},
        {"TQ", "TQ"},
        {"42", "%34%32"},
        {"1 2", "%31+%32"},
        {"*-.@_AZaz", "*-.@_AZaz"},
        {"~/&=+%?#", "%7E%2F%26%3D%2B%25%3F%23"},
        {"M\xe4hler", "M%E4hler"},
        {"\x80\xff", "%80%FF"},
        {std::string_view("a\0b", 3), "a%00b"},
        {"\t\r\n", "%09%0D%0A"},
        {"", ""},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(FeldKodieren(ein), aus) << ein;
}

TEST(OnlineText, AnfrageKoerper)
{
    // Each field ends with &, the last one too. The version goes through the same digit encoding,
    // so 386 appears as %33%38%36.
    EXPECT_EQ(AnfrageKoerper("Abc Modell", "12345"),
              "id=Abc+Modell&item=%31%32%33%34%35&version=%33%38%36&program=TQ&");
    // Characters that would split the form are encoded, not passed.
    EXPECT_EQ(AnfrageKoerper("A&item=1", ""), "id=A%26item%3D%31&item=&version=%33%38%36&program=TQ&");
}

TEST(OnlineText, AntwortZeilen)
{
    using Z = std::vector<AnsiString>;
    // CR LF counts as one line end, while a lone CR or LF is one by itself. In "OK\n\rx" the LF
    // ends "OK" and the CR ends an empty line, whereas "OK\r\r\n" has a CR followed by one CR LF
    // pair. A line end at the very end adds no further empty line, but empty lines in between are
    // kept.
    const std::vector<std::pair<QByteArray, Z>> faelle = {
        {"", {}},
        {"OK", {"OK"}},
        {"OK\r\n", {"OK"}},
        {"\r\n", {""}},
        {"OK\r\nhttp://a/1.jpg\r\nhttp://a/2.jpg", {"OK", "http://a/1.jpg", "http://a/2.jpg"}},
        {"OK\nx\ry\r\nz\n", {"OK", "x", "y", "z"}},
        {"OK\n\nx", {"OK", "", "x"}},
        {"OK\n\rx", {"OK", "", "x"}},
        {"OK\r\r\n", {"OK", ""}},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(AntwortZeilen(ein), aus) << ein.toStdString();
}

TEST(OnlineText, Dateiteil)
{
    // The part after the last slash, backslash or colon is taken, which is why a bare host with a
    // port yields "8080". A question mark does not separate, so the query stays in the result.
    const std::vector<std::pair<std::string_view, std::string_view>> faelle = {
        {"http://bilder.example.org/pics/12345.jpg", "12345.jpg"},
        {"http://bilder.example.org/pics/", ""},
        {"http://h/a\\b\\c.png", "c.png"},
        {"http://h:8080", "8080"},
        {"name.gif", "name.gif"},
        {"http://h/x.jpg?groesse=2", "x.jpg?groesse=2"},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(Dateiteil(ein), aus) << ein;
}

// Whatever the manufacturer and the service send, the name is one plain name
// in the picture folder.
TEST(OnlineText, BilddateinameBleibtImOrdner)
{
    struct Fall {
        std::string_view hersteller, teil, name;
    };
    // The name is "inet_", the manufacturer, "_" and the file part, with each forbidden character
    // replaced by one underscore. A single dot is kept but a pair is not: in "a...b" the first two
    // dots become underscores and the third stays, giving "a__.b". Spaces, & and \xe4 pass
    // unchanged. The five high bytes in the "<>|*" case have no character in Windows code page
    // 1252 and are replaced as well.
    const std::vector<Fall> faelle = {
        {"Abc", "12345.jpg", "inet_Abc_12345.jpg"},
        {"Abc", "", "inet_Abc_"},
        {"M\xe4hler & S\xf6hne", "a b.png", "inet_M\xe4hler & S\xf6hne_a b.png"},
        {"A/B", "1.jpg", "inet_A_B_1.jpg"},
        {"..", "..", "inet______"},
        {"../../etc", "x.png", "inet_______etc_x.png"},
        {"..\\..\\x", "y.png", "inet_______x_y.png"},
        {"C:", "z.png", "inet_C__z.png"},
        {"a\tb\x01", "c\x7f.png", "inet_a_b__c_.png"},
        {"x", "x.jpg?groesse=2&a=\"1\"", "inet_x_x.jpg_groesse=2&a=_1_"},
        {"<>|*", "\x81\x8d\x8f\x90\x9d", "inet___________"},
        {"a...b", "c", "inet_a__.b_c"},
    };
    for (const Fall& f : faelle) {
        const AnsiString n = Bilddateiname(f.hersteller, f.teil);
        EXPECT_EQ(n, f.name) << f.hersteller << " / " << f.teil;
        EXPECT_EQ(n.find('/'), std::string_view::npos);
        EXPECT_EQ(n.find('\\'), std::string_view::npos);
        EXPECT_EQ(n.find(".."), std::string_view::npos);
    }
}

TEST(OnlineVerbindung, NurGetrenntHaeltAuf)
{
    // Unknown counts as connected, so a system that cannot tell does not block a lookup.
    EXPECT_TRUE(VerbindungAngenommen(Erreichbarkeit::Unbekannt));
    EXPECT_FALSE(VerbindungAngenommen(Erreichbarkeit::Getrennt));
    EXPECT_TRUE(VerbindungAngenommen(Erreichbarkeit::Lokal));
    EXPECT_TRUE(VerbindungAngenommen(Erreichbarkeit::Netz));
    EXPECT_TRUE(VerbindungAngenommen(Erreichbarkeit::Online));
    // The system's answer, whatever it is, maps the same way.
    EXPECT_EQ(InternetVerbunden(), VerbindungAngenommen(SystemErreichbarkeit()));
}
