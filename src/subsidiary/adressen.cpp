#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"
#include "subsidiary/iniimport.h"
#include "subsidiary/lesehilfe.h"

#include "platform/format.h"
#include "platform/shell.h"

#include <QUrl>
#include <QUrlQuery>
#include <array>
#include <utility>

namespace {
constexpr std::array<std::string_view, 12> TopLevelDomainBekannt = {
    "com", "net", "mil", "edu", "org", "biz", "name", "museum", "info", "aero", "coop", "pro",
};

bool beginntMitOhneFall(std::string_view text, std::string_view anfang)
{
    return text.size() >= anfang.size() && equalsAsciiNoCase(text.substr(0, anfang.size()), anfang);
}

// Web sites the setter and the opener accept as they are.
bool hatWebschema(std::string_view text)
{
    return beginntMitOhneFall(text, "http://") || beginntMitOhneFall(text, "https://") || beginntMitOhneFall(text, "ftp://");
}

AnsiString mitWebschema(const AnsiString& text)
{
    if (text.empty() || hatWebschema(text))
        return text;
    return "http://" + text;
}

QString aus(const char* utf8) { return QString::fromUtf8(utf8); }

[[noreturn]] void indexFehler(int index)
{
    throw EAddressListError(Format(TxtListenindexFehler, {index}));
}
}

std::unique_ptr<TAddress> TAddress::CreateAusStrom(BinReader& in)
{
    auto a = std::make_unique<TAddress>();
    a->Lesen(in);
    return a;
}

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
    if (at == std::string_view::npos)
        return text.empty();
    const std::size_t betreff = text.find("?subject=");
    std::string_view domain = text.substr(at + 1);
    if (betreff != std::string_view::npos && betreff > at)
        domain = text.substr(at + 1, betreff - at - 1);
    if (domain.find('.') == std::string_view::npos || domain.find('@') != std::string_view::npos)
        return false;
    std::size_t punkt;
    while ((punkt = domain.find('.')) != std::string_view::npos) {
        domain = domain.substr(punkt + 1);
        if (!domain.empty() && domain.front() == '.')
            return false;
    }
    if (domain.size() == 2)
        return true;
    for (std::string_view tld : TopLevelDomainBekannt)
        if (domain == tld)
            return true;
    return false;
}

void TAddress::SetzeEmail(const AnsiString& text)
{
    const AnsiString t = text.trimmed();
    if (!EmailGueltig(t))
        throw EAddressException(aus(TxtKeineGueltigeEmail));
    email_ = t;
}

void TAddress::SetzeEmail2(const AnsiString& text)
{
    const AnsiString t = text.trimmed();
    if (!EmailGueltig(t))
        throw EAddressException(aus(TxtKeineGueltigeEmail));
    email2_ = t;
}

void TAddress::SetzeWebseite(const AnsiString& text) { webseite_ = mitWebschema(text.trimmed()); }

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
    if (!url.isValid() || url.host().isEmpty()
        || (schema != QLatin1String("http") && schema != QLatin1String("https") && schema != QLatin1String("ftp")))
        return {};
    return QString::fromLatin1(url.toEncoded());
}

void TAddress::WebseiteOeffnen() const
{
    if (webseite_.empty())
        throw EAddressException(aus(TxtKeineWebseite));
    const QString ziel = SichereWebadresse(webseite_);
    if (ziel.isEmpty())
        throw EAddressException(aus(TxtKeineGueltigeWebseite));
    ShellOpen(ziel);  // a failure to start is not reported
}

namespace {
void mailSchreiben(const AnsiString& email)
{
    if (email.empty())
        throw EAddressException(aus(TxtKeineEmail));
    const AnsiString t = email.trimmed();
    bool steuerzeichen = false;
    for (char c : t.view())
        steuerzeichen = steuerzeichen || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    if (t.empty() || steuerzeichen || !TAddress::EmailGueltig(t))
        throw EAddressException(aus(TxtKeineGueltigeEmail));
    // Only the address and its subject reach the mail program: a stored text
    // must not add fields of its own ("?attach=...", "&cc=...").
    const QString text = t.toQString();
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    const qsizetype betreff = text.indexOf(QLatin1String("?subject="));
    const bool mitBetreff = betreff > at;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(mitBetreff ? text.left(betreff) : text, QUrl::DecodedMode);
    if (mitBetreff) {
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("subject"),
                       QString::fromLatin1(QUrl::toPercentEncoding(text.mid(betreff + 9))));
        url.setQuery(q);
    }
    ShellOpen(url.toString(QUrl::FullyEncoded));
}
}

void TAddress::EmailSchreiben() const { mailSchreiben(email_); }
void TAddress::Email2Schreiben() const { mailSchreiben(email2_); }

bool AnzeigenameGroesser(const TAddress& a, const TAddress& b)
{
    return compareTextAsciiNoCase(a.Anzeigename, b.Anzeigename) > 0;
}

std::unique_ptr<TAddressList> TAddressList::CreateAusStrom(BinReader& in)
{
    auto l = std::make_unique<TAddressList>();
    l->Lesen(in);
    return l;
}

void TAddressList::pruefeIndex(int index) const
{
    if (index < 0 || index >= Anzahl())
        indexFehler(index);
}

TAddress& TAddressList::Eintrag(int index) const
{
    pruefeIndex(index);
    return *adressen_[std::size_t(index)];
}

std::unique_ptr<TAddress> TAddressList::SetzeEintrag(int index, std::unique_ptr<TAddress> address)
{
    pruefeIndex(index);
    std::swap(adressen_[std::size_t(index)], address);
    return address;
}

TAddress& TAddressList::NeueAdresse()
{
    adressen_.push_back(std::make_unique<TAddress>());
    return *adressen_.back();
}

int TAddressList::Hinzufuegen(std::unique_ptr<TAddress> address)
{
    adressen_.push_back(std::move(address));
    return Anzahl() - 1;
}

void TAddressList::Loeschen(int index)
{
    pruefeIndex(index);
    adressen_.erase(adressen_.begin() + index);
}

void TAddressList::Tauschen(int a, int b)
{
    pruefeIndex(a);
    pruefeIndex(b);
    std::swap(adressen_[std::size_t(a)], adressen_[std::size_t(b)]);
}

void TAddressList::Sortieren()
{
    if (adressen_.size() < 2)
        return;
    bool getauscht = true;
    while (getauscht) {
        getauscht = false;
        for (std::size_t i = 0; i + 1 < adressen_.size(); ++i)
            if (AnzeigenameGroesser(*adressen_[i], *adressen_[i + 1])) {
                std::swap(adressen_[i], adressen_[i + 1]);
                getauscht = true;
            }
    }
}

void TAddressList::Zuweisen(const TAddressList& other)
{
    if (&other == this)
        return;
    std::vector<std::unique_ptr<TAddress>> kopie;
    kopie.reserve(other.adressen_.size());
    for (const auto& a : other.adressen_)
        kopie.push_back(std::make_unique<TAddress>(*a));
    Listenname = other.Listenname;
    adressen_.swap(kopie);
}

void TAddressList::Schreiben(BinWriter& out) const
{
    out.str(Listenname);
    out.i32(Anzahl());
    for (const auto& a : adressen_)
        a->Schreiben(out);
}

void TAddressList::Lesen(BinReader& in)
{
    Listenname = in.str();
    const std::int32_t n = GespeicherteAnzahl(in, 4 * TAddress::Stringanzahl);
    adressen_.reserve(adressen_.size() + std::size_t(n));
    for (std::int32_t i = 0; i < n; ++i)
        adressen_.push_back(TAddress::CreateAusStrom(in));
}

TAddress& TAddressList::SucheAnzeigename(std::string_view text) const
{
    for (const auto& a : adressen_)
        if (equalsAsciiNoCase(a->Anzeigename, text))
            return *a;
    throw EAddressListError(QString::fromLatin1(TxtDatensatzNichtGefunden));
}

TAddress& TAddressList::SucheKuerzel(std::string_view text) const
{
    for (const auto& a : adressen_)
        if (equalsAsciiNoCase(a->Kuerzel, text))
            return *a;
    throw EAddressListError(QString::fromLatin1(TxtDatensatzNichtGefunden));
}

bool TAddressList::Vorhanden(std::string_view text) const
{
    for (const auto& a : adressen_)
        if (equalsAsciiNoCase(a->Anzeigename, text))
            return true;
    return false;
}

int TAddressList::Position(const TAddress* address) const
{
    for (std::size_t i = 0; i < adressen_.size(); ++i)
        if (adressen_[i].get() == address)
            return int(i);
    throw EAddressListError(QString::fromLatin1(TxtDatensatzNichtGefunden));
}

TAddressList& TAddressLists::Liste(int index) const
{
    if (index < 0 || index >= Anzahl())
        throw EAddressListsError(Format(TxtListenindexFehler, {index}));
    return *listen_[std::size_t(index)];
}

int TAddressLists::Hinzufuegen(std::unique_ptr<TAddressList> list)
{
    listen_.push_back(std::move(list));
    return Anzahl() - 1;
}

TAddressList& TAddressLists::NeueListe(AnsiString name)
{
    listen_.push_back(std::make_unique<TAddressList>(std::move(name)));
    return *listen_.back();
}

void TAddressLists::Zuweisen(const TAddressLists& other)
{
    if (&other == this)
        return;
    std::vector<std::unique_ptr<TAddressList>> kopie;
    kopie.reserve(other.listen_.size());
    for (const auto& l : other.listen_) {
        auto neu = std::make_unique<TAddressList>();
        neu->Zuweisen(*l);
        kopie.push_back(std::move(neu));
    }
    listen_.swap(kopie);
}

void TAddressLists::Schreiben(BinWriter& out) const
{
    out.bytes(HilfsDBKennung);
    out.i32(HilfsDBVersion);
    out.i32(Anzahl());
    for (const auto& l : listen_)
        l->Schreiben(out);
}

void TAddressLists::Lesen(BinReader& in)
{
    if (in.bytes(HilfsDBKennung.size()) != HilfsDBKennung)  // a shorter stream is a read error
        throw EAddressListsError(QString::fromLatin1(TxtKeineHilfsDBDatei));
    in.i32();  // version: read, not acted upon
    const std::int32_t n = GespeicherteAnzahl(in, 8);  // empty name, count
    std::vector<std::unique_ptr<TAddressList>> gelesen;
    gelesen.reserve(std::size_t(n));
    for (std::int32_t i = 0; i < n; ++i)
        gelesen.push_back(TAddressList::CreateAusStrom(in));
    listen_.swap(gelesen);
}

void StandardAdresslisten(TAddressLists& lists)
{
    for (const char* name : StandardAdresslistennamen)
        lists.NeueListe(name);
}

void AdresslistenAuffuellen(TAddressLists& lists)
{
    for (int i = lists.Anzahl(); i < 2; ++i)
        lists.NeueListe(StandardAdresslistennamen[i]);
}

void TAddressList::IniImportieren(const IniFile& ini, std::string_view section, bool mitKuerzel)
{
    IniAbschnittRueckwaerts(ini, section, [&](const AnsiString& key, const AnsiString& anzeige) {
        if (Vorhanden(anzeige))
            return;
        auto a = std::make_unique<TAddress>();
        a->Anzeigename = anzeige;
        if (mitKuerzel)
            a->Kuerzel = key;
        adressen_.push_back(std::move(a));
    });
    Sortieren();
}
