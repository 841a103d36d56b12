/*
 * Stores the value lists and names the standard set they form. Entries and lists are read and
 * written in one fixed field order, and a list owns its entries, so copying makes new ones. A
 * list's index decides its name and its MitKuerzel byte, and both filling functions rely on that
 * when they append in index order.
 */
#include "subsidiary/hilfsdb.h"
#include "subsidiary/iniimport.h"

#include <utility>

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

// "DB;x" gives "DB"; without a semicolon the whole short name is returned, and a leading one gives
// an empty text.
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

void THilfsDBList::Sortieren()
{
    Basis::Sortieren([](const THilfsDB& a, const THilfsDB& b) { return a.Groesser(b); });
}

void THilfsDBList::Zuweisen(const THilfsDBList& other)
{
    if (&other == this)
        return;
    KopieUebernehmen(other, [](const THilfsDB& e) { return std::make_unique<THilfsDB>(e.Name, e.Kuerzel); });
    Listenname = other.Listenname;
}

void THilfsDBList::Schreiben(BinWriter& out) const
{
    out.str(Listenname);
    out.u8(MitKuerzel);
    out.i32(Anzahl());
    AlleSchreiben(out);
}

void THilfsDBList::Lesen(BinReader& in)
{
    Listenname = in.str();
    MitKuerzel = in.u8();
    AusStromAnhaengen(in, GespeicherteAnzahl(in, 8));  // two empty strings
}

std::unique_ptr<THilfsDBList> THilfsDBList::Kopie() const
{
    // Zuweisen leaves MitKuerzel alone, so the constructor has to carry it over.
    auto neu = std::make_unique<THilfsDBList>(MitKuerzel);
    neu->Zuweisen(*this);
    return neu;
}

bool THilfsDBList::Vorhanden(std::string_view text) const
{
    return Finden([&](const THilfsDB& e) { return equalsAsciiNoCase(e.Name, text); }) != nullptr;
}

THilfsDB& THilfsDBList::SucheName(std::string_view text) const
{
    return Suchen([&](const THilfsDB& e) { return equalsAsciiNoCase(e.Name, text); });
}

THilfsDB& THilfsDBList::SucheKuerzel(std::string_view text) const
{
    // Compares the whole short name with its suffix, so "DB" does not find "DB;x".
    return Suchen([&](const THilfsDB& e) { return equalsAsciiNoCase(e.Kuerzel, text); });
}

AnsiString StandardListenname(int listenindex)
{
    if (listenindex < liSpurweitenlisten)
        return AllgemeineListennamen[std::size_t(listenindex)];
    // Behind the general lists come five per gauge. Index 46 gives k = 17: 17 % 5 = 2 is
    // "Substitute bulbs" and 17 / 5 = 3 is "H0". Valid indexes run from 0 to 73.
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
    // A set of 69 lists gets 69 to 73, the five of "Other gauges"; a full one stays as it is.
    for (int i = lists.Anzahl(); i < StandardListenanzahl; ++i)
        lists.NeueListe(StandardListenname(i), StandardMitKuerzel(i));
}

void THilfsDBList::IniImportieren(const IniFile& ini, std::string_view section, bool mitKuerzel)
{
    IniAbschnittRueckwaerts(ini, section, [&](const AnsiString& key, const AnsiString& anzeige) {
        // Names added earlier in the same import count too, so the first one delivered wins.
        if (!Vorhanden(anzeige))
            Neu(anzeige, mitKuerzel ? key : AnsiString());
    });
    Sortieren();
}
