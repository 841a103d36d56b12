/*
 * Keeps address records, checks the e-mail and web texts typed into them, and turns stored ones
 * into targets the desktop can open. Typed texts pass through the setters, while reading and
 * copying take strings as they are, so the functions that build a target test the text again
 * before handing it out. Reading and writing share the one member order in Member(). The list code
 * wraps an owning base list with sorting, lookup, deep copies and import from old ini files.
 */
#include "subsidiary/adressen.h"
#include "subsidiary/iniimport.h"

#include <QUrl>
#include <QUrlQuery>
#include <utility>

namespace {
bool istBuchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A top-level domain as the name system hands them out: two or more letters,
// or an internationalised name in its "xn--" form. Any two characters stay
// valid, as addresses stored before may end so.
bool TopLevelDomainGueltig(std::string_view label)
{
    // Tested by length alone, so "d1" passes here although the letter loop below would refuse it.
    if (label.size() == 2)
        return true;
    // The length must exceed 4, so a bare "xn--" drops to the letter loop and fails there on its
    // hyphen.
    if (label.size() > 4 && equalsAsciiNoCase(label.substr(0, 4), "xn--")) {
        for (char c : label.substr(4))
            if (!istBuchstabe(c) && !(c >= '0' && c <= '9') && c != '-')
                return false;
        return true;
    }
    if (label.size() < 2)
        return false;
    for (char c : label)
        if (!istBuchstabe(c))
            return false;
    return true;
}

bool beginntMitOhneFall(std::string_view text, std::string_view anfang)
{
    // The length test comes first: a text shorter than the prefix can never match.
    return text.size() >= anfang.size() && equalsAsciiNoCase(text.substr(0, anfang.size()), anfang);
}

// Web sites the setter and the opener accept as they are.
bool hatWebschema(std::string_view text)
{
    return beginntMitOhneFall(text, "http://") || beginntMitOhneFall(text, "https://")
        || beginntMitOhneFall(text, "ftp://");
}

AnsiString mitWebschema(const AnsiString& text)
{
    if (text.empty() || hatWebschema(text))
        return text;
    return "http://" + text;
}

QString aus(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
}

std::unique_ptr<TAddress> TAddress::CreateAusStrom(BinReader& in)
{
    auto a = std::make_unique<TAddress>();
    a->Lesen(in);
    return a;
}

// The case numbers are the file format: Schreiben and Lesen walk 0 to 18 in this order, so moving
// or inserting a case shifts every later string in existing files. Both dereference the result
// without a test, so Stringanzahl must not exceed the number of cases. An index outside the range
// gives nullptr.
AnsiString* TAddress::Member(int i)
{
    switch (i) {
    case 0: return &Name;
    case 1: return &Anzeigename;
    case 2: return &Kuerzel;
    case 3: return &Ansprechpartner;
    case 4: return &Postfach;
    case 5: return &Strasse;
    case 6: return &Hausnummer;
    case 7: return &Land;
    case 8: return &PLZ_Postfach;
    case 9: return &PLZ;
    case 10: return &Ort;
    case 11: return &Telefon;
    case 12: return &Telefon_2;
    case 13: return &Mobilfunk;
    case 14: return &Fax;
    case 15: return &email_;
    case 16: return &email2_;
    case 17: return &webseite_;
    case 18: return &Reserve;
    default: return nullptr;
    }
}

bool TAddress::EmailGueltig(std::string_view text)
{
    const std::size_t at = text.find('@');
    // Without an "@" only the empty text is valid, which lets a user clear the field.
    if (at == std::string_view::npos)
        return text.empty();
    const std::size_t betreff = text.find("?subject=");
    std::string_view domain = text.substr(at + 1);
    // A subject counts only behind the "@"; it is cut off so that dots or "@" signs in it do not
    // disturb the domain check.
    if (betreff != std::string_view::npos && betreff > at)
        domain = text.substr(at + 1, betreff - at - 1);
    if (domain.find('.') == std::string_view::npos || domain.find('@') != std::string_view::npos)
        return false;
    std::size_t punkt;
    // Drops one label per round until the last remains: "a.co.uk" becomes "co.uk", then "uk". A
    // dot right after the removed one means an empty label, as in "a..de". A trailing dot leaves
    // an empty rest, which the top-level check refuses.
    while ((punkt = domain.find('.')) != std::string_view::npos) {
        domain = domain.substr(punkt + 1);
        if (!domain.empty() && domain.front() == '.')
            return false;
    }
    return TopLevelDomainGueltig(domain);
}

namespace {
AnsiString gepruefteEmail(const AnsiString& text)
{
    AnsiString t = text.trimmed();
    if (!TAddress::EmailGueltig(t))
        throw EAddressException(aus(TxtKeineGueltigeEmail));
    return t;
}
}

void TAddress::SetzeEmail(const AnsiString& text)
{
    // The check throws before the assignment starts, which is what keeps the old value.
    email_ = gepruefteEmail(text);
}
void TAddress::SetzeEmail2(const AnsiString& text)
{
    email2_ = gepruefteEmail(text);
}

void TAddress::SetzeWebseite(const AnsiString& text)
{
    webseite_ = mitWebschema(text.trimmed());
}

void TAddress::Zuweisen(const TAddress& other)
{
    if (&other != this)
        *this = other;
}

void TAddress::Schreiben(BinWriter& out) const
{
    for (int i = 0; i < Stringanzahl; ++i)
        out.str(*Member(i));
}

void TAddress::Lesen(BinReader& in)
{
    for (int i = 0; i < Stringanzahl; ++i)
        *Member(i) = in.str();
}

namespace {
// "scheme://" at the start (RFC 3986 scheme characters).
bool hatFremdesSchema(std::string_view text)
{
    const std::size_t p = text.find("://");
    if (p == std::string_view::npos || p == 0)
        return false;
    // Every character before "://" must fit a scheme name, so a "://" further inside, say behind a
    // path or a query, does not count: the "/" or "?" before it ends the test.
    for (std::size_t i = 0; i < p; ++i) {
        const char c = text[i];
        const bool buchstabe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!(buchstabe || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))))
            return false;
    }
    return !hatWebschema(text);
}
}

QString SichereWebadresse(const AnsiString& webseite)
{
    if (hatFremdesSchema(webseite.trimmed()))
        return {};
    const AnsiString t = mitWebschema(webseite.trimmed());
    if (t.empty())
        return {};
    const QUrl url(t.toQString(), QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    // The scheme is tested again on the parsed URL, and a host is required, so a prefix with
    // nothing behind it yields an empty string.
    if (!url.isValid() || url.host().isEmpty()
        || (schema != QLatin1String("http") && schema != QLatin1String("https") && schema != QLatin1String("ftp")))
        return {};
    return QString::fromLatin1(url.toEncoded());
}

QString TAddress::WebseitenZiel() const
{
    if (webseite_.empty())
        throw EAddressException(aus(TxtKeineWebseite));
    const QString ziel = SichereWebadresse(webseite_);
    if (ziel.isEmpty())
        throw EAddressException(aus(TxtKeineGueltigeWebseite));
    return ziel;
}

namespace {
QString mailZiel(const AnsiString& email)
{
    if (email.empty())
        throw EAddressException(aus(TxtKeineEmail));
    const AnsiString t = email.trimmed();
    // Control characters, such as a line break inside the text, are refused here because
    // EmailGueltig does not look for them.
    bool steuerzeichen = false;
    for (char c : t.view())
        steuerzeichen = steuerzeichen || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    if (t.empty() || steuerzeichen || !TAddress::EmailGueltig(t))
        throw EAddressException(aus(TxtKeineGueltigeEmail));
    // Only the address and its subject reach the mail program: a stored text
    // must not add fields of its own ("?attach=...", "&cc=...").
    const QString text = t.toQString();
    // Positions are searched anew in the QString, since its indexes need not match those of the
    // byte text. The "@" is certain to exist after the check above; a missing subject gives -1 and
    // so is never greater.
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    const qsizetype betreff = text.indexOf(QLatin1String("?subject="));
    const bool mitBetreff = betreff > at;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the address literally, so a "?" or "%" in it is encoded instead of
    // starting a query.
    url.setPath(mitBetreff ? text.left(betreff) : text, QUrl::DecodedMode);
    if (mitBetreff) {
        QUrlQuery q;
        // Skips the 9 characters of "?subject=". Encoding the rest turns "&" into "%26", so
        // "A&cc=b" stays one subject.
        q.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(QUrl::toPercentEncoding(text.mid(betreff + 9))));
        url.setQuery(q);
    }
    return url.toString(QUrl::FullyEncoded);
}
}

QString TAddress::EmailZiel() const
{
    return mailZiel(email_);
}
QString TAddress::Email2Ziel() const
{
    return mailZiel(email2_);
}

bool AnzeigenameGroesser(const TAddress& a, const TAddress& b)
{
    // Strictly greater, so entries with equal names do not count as out of order and are not
    // swapped.
    return compareTextAsciiNoCase(a.Anzeigename, b.Anzeigename) > 0;
}

std::unique_ptr<TAddressList> TAddressList::CreateAusStrom(BinReader& in)
{
    auto l = std::make_unique<TAddressList>();
    l->Lesen(in);
    return l;
}

void TAddressList::Sortieren()
{
    Basis::Sortieren(AnzeigenameGroesser);
}

void TAddressList::Zuweisen(const TAddressList& other)
{
    if (&other == this)
        return;
    // Each entry is copied into a new object, as both lists own theirs. The name follows last, so
    // it stays unchanged if copying throws.
    KopieUebernehmen(other, [](const TAddress& a) { return std::make_unique<TAddress>(a); });
    Listenname = other.Listenname;
}

void TAddressList::Schreiben(BinWriter& out) const
{
    out.str(Listenname);
    out.i32(Anzahl());
    AlleSchreiben(out);
}

void TAddressList::Lesen(BinReader& in)
{
    Listenname = in.str();
    // 76 bytes is the least one address can take: 19 empty strings of 4 bytes each.
    AusStromAnhaengen(in, GespeicherteAnzahl(in, 4 * TAddress::Stringanzahl));
}

std::unique_ptr<TAddressList> TAddressList::Kopie() const
{
    auto neu = std::make_unique<TAddressList>();
    neu->Zuweisen(*this);
    return neu;
}

TAddress& TAddressList::SucheAnzeigename(std::string_view text) const
{
    return Suchen([&](const TAddress& a) { return equalsAsciiNoCase(a.Anzeigename, text); });
}

TAddress& TAddressList::SucheKuerzel(std::string_view text) const
{
    return Suchen([&](const TAddress& a) { return equalsAsciiNoCase(a.Kuerzel, text); });
}

bool TAddressList::Vorhanden(std::string_view text) const
{
    // Finden gives a null pointer when nothing matches, so absence is an ordinary answer here.
    return Finden([&](const TAddress& a) { return equalsAsciiNoCase(a.Anzeigename, text); }) != nullptr;
}

AnsiString HerstellernameZuKuerzel(const TAddressLists& lists, std::string_view kuerzel)
{
    // A set without any list skips the search and returns the key. The first match wins, and an
    // empty key matches the first manufacturer without a short name.
    if (lists.Anzahl() > AdresslisteHersteller) {
        const TAddressList& l = lists.Liste(AdresslisteHersteller);
        for (int i = 0; i < l.Anzahl(); ++i)
            if (equalsAsciiNoCase(l.Eintrag(i).Kuerzel, kuerzel))
                return l.Eintrag(i).Anzeigename;
    }
    return AnsiString(kuerzel);
}

void StandardAdresslisten(TAddressLists& lists)
{
    for (const char* name : StandardAdresslistennamen)
        lists.NeueListe(name);
}

void AdresslistenAuffuellen(TAddressLists& lists)
{
    // Starts at the present count: one list there adds only "Dealers", two or more add nothing.
    for (int i = lists.Anzahl(); i < 2; ++i)
        lists.NeueListe(StandardAdresslistennamen[i]);
}

void TAddressList::IniImportieren(const IniFile& ini, std::string_view section, bool mitKuerzel)
{
    IniAbschnittRueckwaerts(ini, section, [&](const AnsiString& key, const AnsiString& anzeige) {
        // Tested before Neu() and against entries added moments ago, so a name repeated within the
        // section, even in other case, enters once.
        if (Vorhanden(anzeige))
            return;
        TAddress& a = Neu();
        a.Anzeigename = anzeige;
        if (mitKuerzel)
            a.Kuerzel = key;
    });
    Sortieren();
}
