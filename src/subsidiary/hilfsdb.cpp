#include "subsidiary/hilfsdb.h"
#include "subsidiary/iniimport.h"
#include "subsidiary/lesehilfe.h"

#include "platform/format.h"

#include <utility>

namespace {
[[noreturn]] void indexFehler(int index)
{
    throw EHilfsDBListError(Format(TxtListenindexFehler, {index}));
}
}

std::unique_ptr<THilfsDB> THilfsDB::CreateAusStrom(BinReader& in)
{
    auto e = std::make_unique<THilfsDB>();
    e->Lesen(in);
    return e;
}

void THilfsDB::Schreiben(BinWriter& out) const
{
    out.str(Name);
    out.str(Kuerzel);
}

void THilfsDB::Lesen(BinReader& in)
{
    Name = in.str();
    Kuerzel = in.str();
}

void THilfsDB::Zuweisen(const THilfsDB& other)
{
    Name = other.Name;
    Kuerzel = other.Kuerzel;
}

AnsiString THilfsDB::Grundkuerzel() const
{
    const std::size_t p = Kuerzel.find(';');
    return p == std::string_view::npos ? Kuerzel : Kuerzel.left(p);
}

std::unique_ptr<THilfsDBList> THilfsDBList::CreateAusStrom(BinReader& in)
{
    auto l = std::make_unique<THilfsDBList>();
    l->Lesen(in);
    return l;
}

void THilfsDBList::pruefeIndex(int index) const
{
    if (index < 0 || index >= Anzahl())
        indexFehler(index);
}

THilfsDB& THilfsDBList::Eintrag(int index) const
{
    pruefeIndex(index);
    return *eintraege_[std::size_t(index)];
}

std::unique_ptr<THilfsDB> THilfsDBList::SetzeEintrag(int index, std::unique_ptr<THilfsDB> entry)
{
    pruefeIndex(index);
    std::swap(eintraege_[std::size_t(index)], entry);
    return entry;
}

THilfsDB& THilfsDBList::NeuerEintrag()
{
    eintraege_.push_back(std::make_unique<THilfsDB>());
    return *eintraege_.back();
}

int THilfsDBList::Hinzufuegen(std::unique_ptr<THilfsDB> entry)
{
    eintraege_.push_back(std::move(entry));
    return Anzahl() - 1;
}

void THilfsDBList::Loeschen(int index)
{
    pruefeIndex(index);
    eintraege_.erase(eintraege_.begin() + index);
}

void THilfsDBList::Tauschen(int a, int b)
{
    pruefeIndex(a);
    pruefeIndex(b);
    std::swap(eintraege_[std::size_t(a)], eintraege_[std::size_t(b)]);
}

void THilfsDBList::Sortieren()
{
    if (eintraege_.size() < 2)
        return;
    bool getauscht = true;
    while (getauscht) {
        getauscht = false;
        for (std::size_t i = 0; i + 1 < eintraege_.size(); ++i)
            if (eintraege_[i]->Groesser(*eintraege_[i + 1])) {
                std::swap(eintraege_[i], eintraege_[i + 1]);
                getauscht = true;
            }
    }
}

void THilfsDBList::Zuweisen(const THilfsDBList& other)
{
    if (&other == this)
        return;
    std::vector<std::unique_ptr<THilfsDB>> kopie;
    kopie.reserve(other.eintraege_.size());
    for (const auto& e : other.eintraege_)
        kopie.push_back(std::make_unique<THilfsDB>(e->Name, e->Kuerzel));
    Listenname = other.Listenname;
    eintraege_.swap(kopie);
}

void THilfsDBList::Schreiben(BinWriter& out) const
{
    out.str(Listenname);
    out.u8(MitKuerzel);
    out.i32(Anzahl());
    for (const auto& e : eintraege_)
        e->Schreiben(out);
}

void THilfsDBList::Lesen(BinReader& in)
{
    Listenname = in.str();
    MitKuerzel = in.u8();
    const std::int32_t n = GespeicherteAnzahl(in, 8);  // two empty strings
    eintraege_.reserve(eintraege_.size() + std::size_t(n));
    for (std::int32_t i = 0; i < n; ++i)
        eintraege_.push_back(THilfsDB::CreateAusStrom(in));
}

bool THilfsDBList::Vorhanden(std::string_view text) const
{
    for (const auto& e : eintraege_)
        if (equalsAsciiNoCase(e->Name, text))
            return true;
    return false;
}

int THilfsDBList::Position(const THilfsDB* entry) const
{
    for (std::size_t i = 0; i < eintraege_.size(); ++i)
        if (eintraege_[i].get() == entry)
            return int(i);
    throw EHilfsDBListError(QString::fromLatin1(TxtDatensatzNichtGefunden));
}

THilfsDB& THilfsDBList::SucheName(std::string_view text) const
{
    for (const auto& e : eintraege_)
        if (equalsAsciiNoCase(e->Name, text))
            return *e;
    throw EHilfsDBListError(QString::fromLatin1(TxtDatensatzNichtGefunden));
}

THilfsDB& THilfsDBList::SucheKuerzel(std::string_view text) const
{
    for (const auto& e : eintraege_)
        if (equalsAsciiNoCase(e->Kuerzel, text))
            return *e;
    throw EHilfsDBListError(QString::fromLatin1(TxtDatensatzNichtGefunden));
}

THilfsDBList& THilfsDBLists::Liste(int index) const
{
    if (index < 0 || index >= Anzahl())
        throw EHilfsDBListsError(Format(TxtListenindexFehler, {index}));
    return *listen_[std::size_t(index)];
}

int THilfsDBLists::Hinzufuegen(std::unique_ptr<THilfsDBList> list)
{
    listen_.push_back(std::move(list));
    return Anzahl() - 1;
}

THilfsDBList& THilfsDBLists::NeueListe(AnsiString name, std::uint8_t mitKuerzel)
{
    listen_.push_back(std::make_unique<THilfsDBList>(std::move(name), mitKuerzel));
    return *listen_.back();
}

void THilfsDBLists::Zuweisen(const THilfsDBLists& other)
{
    if (&other == this)
        return;
    std::vector<std::unique_ptr<THilfsDBList>> kopie;
    kopie.reserve(other.listen_.size());
    for (const auto& l : other.listen_) {
        auto neu = std::make_unique<THilfsDBList>(l->MitKuerzel);
        neu->Zuweisen(*l);
        kopie.push_back(std::move(neu));
    }
    listen_.swap(kopie);
}

void THilfsDBLists::Schreiben(BinWriter& out) const
{
    out.bytes(HilfsDBKennung);
    out.i32(HilfsDBVersion);
    out.i32(Anzahl());
    for (const auto& l : listen_)
        l->Schreiben(out);
}

void THilfsDBLists::Lesen(BinReader& in)
{
    if (in.bytes(HilfsDBKennung.size()) != HilfsDBKennung)  // a shorter stream is a read error
        throw EHilfsDBListsError(QString::fromLatin1(TxtKeineHilfsDBDatei));
    in.i32();  // version: read, not acted upon
    const std::int32_t n = GespeicherteAnzahl(in, 9);  // empty name, byte, count
    std::vector<std::unique_ptr<THilfsDBList>> gelesen;
    gelesen.reserve(std::size_t(n));
    for (std::int32_t i = 0; i < n; ++i)
        gelesen.push_back(THilfsDBList::CreateAusStrom(in));
    listen_.swap(gelesen);
}

AnsiString StandardListenname(int listenindex)
{
    if (listenindex < liSpurweitenlisten)
        return AllgemeineListennamen[std::size_t(listenindex)];
    const int k = listenindex - liSpurweitenlisten;
    return AnsiString(Spurweitenlistenarten[std::size_t(k % SpurweitenlistenJeSpur)]) + " "
        + HilfsDBSpurweitennamen[std::size_t(k / SpurweitenlistenJeSpur)];
}

std::uint8_t StandardMitKuerzel(int listenindex)
{
    return (listenindex == liBahnenEuropa || listenindex == liBahnenAmerika) ? 1 : 0;
}

void StandardWertelisten(THilfsDBLists& lists)
{
    for (int i = 0; i < StandardListenanzahl; ++i)
        lists.NeueListe(StandardListenname(i), StandardMitKuerzel(i));
}

void WertelistenAuffuellen(THilfsDBLists& lists)
{
    for (int i = lists.Anzahl(); i < StandardListenanzahl; ++i)
        lists.NeueListe(StandardListenname(i), StandardMitKuerzel(i));
}

void THilfsDBList::IniImportieren(const IniFile& ini, std::string_view section, bool mitKuerzel)
{
    IniAbschnittRueckwaerts(ini, section, [&](const AnsiString& key, const AnsiString& anzeige) {
        if (!Vorhanden(anzeige))
            eintraege_.push_back(std::make_unique<THilfsDB>(anzeige, mitKuerzel ? key : AnsiString()));
    });
    Sortieren();
}
