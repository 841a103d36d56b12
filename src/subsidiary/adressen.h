#pragma once
// Manufacturer (list 0) and dealer (list 1) addresses. Items refer to them by
// text: the manufacturer's short name, the dealer's display name.

#include "platform/ansistring.h"
#include "platform/besitzliste.h"
#include "platform/binstream.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"
#include "subsidiary/listenblock.h"

#include <QString>
#include <memory>
#include <vector>

class EAddressException : public Exception {
    using Exception::Exception;
};
class EAddressListError : public Exception {
    using Exception::Exception;
};
class EAddressListsError : public Exception {
    using Exception::Exception;
};

inline constexpr const char* TxtKeineGueltigeEmail = "Keine gültige Emailadresse!";
inline constexpr const char* TxtKeineWebseite = "Keine Webseite vorhanden!";
inline constexpr const char* TxtKeineEmail = "Keine Emailadresse vorhanden!";
// Our own: a stored web site that is no http, https or ftp address is not handed to the desktop.
inline constexpr const char* TxtKeineGueltigeWebseite =
    "This web site cannot be opened: only http, https and ftp addresses are handed to the browser. Nothing was opened.";

inline constexpr int AdresslisteHersteller = 0;
inline constexpr int AdresslisteHaendler = 1;
inline constexpr const char* StandardAdresslistennamen[2] = {"Manufacturers", "Dealers"};

class TAddress {
public:
    TAddress() = default;
    static std::unique_ptr<TAddress> CreateAusStrom(BinReader& in);

    AnsiString Name;
    AnsiString Anzeigename;
    AnsiString Kuerzel;
    AnsiString Ansprechpartner;
    AnsiString Postfach;
    AnsiString Strasse;
    AnsiString Hausnummer;
    AnsiString Land;
    AnsiString PLZ_Postfach;
    AnsiString PLZ;
    AnsiString Ort;
    AnsiString Telefon;
    AnsiString Telefon_2;
    AnsiString Mobilfunk;
    AnsiString Fax;
    const AnsiString& Email() const { return email_; }
    const AnsiString& Email_2() const { return email2_; }
    const AnsiString& Webseite() const { return webseite_; }
    AnsiString Reserve;

    // What the user types: trimmed and checked; an invalid address raises
    // EAddressException and the member keeps its value.
    void SetzeEmail(const AnsiString& text);
    void SetzeEmail2(const AnsiString& text);
    // Trimmed; "http://" in front unless it starts with http://, https:// or ftp://.
    void SetzeWebseite(const AnsiString& text);
    static bool EmailGueltig(std::string_view text);

    // Copies all nineteen members as they are (a stored address may hold an
    // e-mail text the check would refuse).
    void Zuweisen(const TAddress& other);

    void Schreiben(BinWriter& out) const;
    // Takes the nineteen strings as stored, without check or prefix.
    void Lesen(BinReader& in);

    // What the address form hands to the desktop: the web site, or a mailto
    // link of an e-mail address; empty or unsafe targets raise EAddressException.
    QString WebseitenZiel() const;
    QString EmailZiel() const;
    QString Email2Ziel() const;

    // Members in file order, for the reader, writer and copy.
    static constexpr int Stringanzahl = 19;
    AnsiString* Member(int i);
    const AnsiString* Member(int i) const { return const_cast<TAddress*>(this)->Member(i); }

private:
    AnsiString email_;
    AnsiString email2_;
    AnsiString webseite_;
};

// a's display name sorts strictly after b's.
bool AnzeigenameGroesser(const TAddress& a, const TAddress& b);

class TAddressList : private TBesitzliste<TAddress, EAddressListError> {
    using Basis = TBesitzliste<TAddress, EAddressListError>;

public:
    TAddressList() = default;
    explicit TAddressList(AnsiString name) : Listenname(std::move(name)) {}
    static std::unique_ptr<TAddressList> CreateAusStrom(BinReader& in);

    AnsiString Listenname;

    using Basis::Anzahl;
    using Basis::Eintrag;
    using Basis::Hinzufuegen;
    using Basis::Leeren;
    using Basis::Loeschen;
    using Basis::Position;
    using Basis::SetzeEintrag;
    using Basis::Tauschen;
    TAddress& NeueAdresse() { return Neu(); }
    // By display name, as THilfsDBList::Sortieren.
    void Sortieren();
    void Zuweisen(const TAddressList& other);
    std::unique_ptr<TAddressList> Kopie() const;

    void Schreiben(BinWriter& out) const;
    // Appends the stored addresses to those already there.
    void Lesen(BinReader& in);

    // As THilfsDBList::IniImportieren, into display name and short name.
    void IniImportieren(const IniFile& ini, std::string_view section, bool mitKuerzel);

    TAddress& SucheAnzeigename(std::string_view text) const;
    TAddress& SucheKuerzel(std::string_view text) const;
    bool Vorhanden(std::string_view text) const;
};

// Block A of the subsidiary-database file.
class TAddressLists : public THilfsDBBlock<TAddressList, EAddressListsError, 8> {};  // empty name, count

// The display name of the manufacturer whose short name is the key, found as
// every lookup finds it (letters a-z without regard to case); the key itself
// when no manufacturer has it.
AnsiString HerstellernameZuKuerzel(const TAddressLists& lists, std::string_view kuerzel);

// Appends the two empty standard lists "Manufacturers" and "Dealers".
void StandardAdresslisten(TAddressLists& lists);
// Appends the standard lists missing after the last one there.
void AdresslistenAuffuellen(TAddressLists& lists);

// The desktop target for a stored web site, or an empty string when it is no
// http, https or ftp address.
QString SichereWebadresse(const AnsiString& webseite);
