#pragma once
// One item of the collection, its field codes and the two linked orders.

#include "platform/ansistring.h"
#include "platform/datetime.h"

#include <cstdint>
#include <memory>

class TDaten;

// An item handle identifies one item for its lifetime and compares for
// identity; here it is the item's own address.
using ArtikelHandle = TDaten*;

// Item flag word of the record format.
enum Artikelflag : std::uint16_t {
    afOriginalverpackung = 0x0001,
    afGealtert = 0x0002,
    afIstRauchgenerator = 0x0004,
    afIstIB = 0x0008,
    afIstSB = 0x0010,
    afSondermodell = 0x0020,       // formats below 250 only
    afLimitiertesModell = 0x0040,  // formats below 250 only
    afKinematik = 0x0080,
    afLieferbarkeit = 0x0100,
};

// The free notes of one item.
class TText {
public:
    AnsiString Text;
    ArtikelHandle Artikel = nullptr;  // the item that owns these notes
};

// Everything an item holds as data: what a copy of an item carries. Kept as
// one aggregate so that copying takes a new member along by itself.
struct Artikeldaten {
    AnsiString Inventarnummer;
    AnsiString Firma;
    AnsiString NummerPraefix;
    AnsiString Nummer;
    AnsiString NummerSuffix;
    AnsiString Kollnummer;
    AnsiString Haendler;
    AnsiString Bahngesell;
    AnsiString Baureihe;
    AnsiString Betriebsnr;
    AnsiString Bahngesell_Ur;
    AnsiString Betriebsnr_Ur;
    AnsiString Kurztext;
    AnsiString Art;
    AnsiString Tendertyp;
    AnsiString Pantographentyp;
    AnsiString Farbgebung;
    double Katalogwert = 0.0;
    double Kaufpreis = 0.0;
    TDateTime Kaufdatum{};
    TDateTime Wartung{};
    AnsiString Katalogjahr;
    AnsiString Katalogseite;
    AnsiString LieferbarAb;
    AnsiString LieferbarBis;
    AnsiString Modellart;
    AnsiString Achsfolge;
    AnsiString AchsfolgeTender;
    double Laenge = 0.0;
    double Breite = 0.0;
    double Hoehe = 0.0;
    double Gewicht = 0.0;
    AnsiString Epoche;
    AnsiString Zugnummer;
    AnsiString Aufbewahrungsort;
    AnsiString Digitalschnittstelle;
    AnsiString Digitaldecoder;
    AnsiString Digitaladresse;
    AnsiString Signalbegriffe;
    AnsiString Vorsignalbegriffe;
    AnsiString Bild1;
    AnsiString Bild2;
    AnsiString Lichtwechsel;
    double Schaetzwert = 0.0;
    AnsiString Wappen;
    AnsiString Modellname;
    AnsiString Seriennummer;
    AnsiString Innenbeleuchtung;
    AnsiString ErsatzIB;
    AnsiString Schlussbeleuchtung;
    AnsiString ErsatzSB;
    AnsiString Mittelschleifer;
    AnsiString Ersatzmotor;
    AnsiString Haftreifen;
    AnsiString Kohle;
    AnsiString Kupplung;
    AnsiString Kupplungsart;
    AnsiString Platine;
    AnsiString Gehaeuse;
    AnsiString Fahrgestell;
    AnsiString Bodenplatte;
    AnsiString Gewichte;
    AnsiString Fenstereinsatz;
    AnsiString Kardanwelle;
    AnsiString Getriebe;
    AnsiString Schneckensatz;
    AnsiString Radsatz;
    AnsiString RadsatzHaftreifen;
    AnsiString Drehgestell;
    AnsiString Kupplungskammer;
    AnsiString Stromabnehmer;
    AnsiString Rauchgenerator;
    AnsiString Reedkontakt;
    AnsiString Verbesserungen;
    AnsiString Zusatz1, Zusatz2, Zusatz3, Zusatz4, Zusatz5, Zusatz6, Zusatz7, Zusatz8, Zusatz9, Zusatz10, Zusatz11;
    TDateTime Anlagedatum{};
    TDateTime Aenderungsdatum{};
    // The small members last and together: spread between the texts each
    // would take eight bytes of every item.
    std::int32_t Kategorienummer = 1;
    std::int32_t Stueck = 1;
    std::int32_t Auflage = 0;
    std::int32_t Modellzustand = 0;
    std::int32_t AnzahlHaftreifen = 0;
    std::uint8_t Kinematik = 0;
    std::uint8_t Lieferbarkeit = 1;
    std::uint8_t Originalverpackung = 1;
    std::uint8_t Gealtert = 0;
    std::uint8_t IstRauchgenerator = 0;
    std::uint8_t IstIB = 0;
    std::uint8_t IstSB = 0;

    friend bool operator==(const Artikeldaten&, const Artikeldaten&) = default;
};

class TDaten : public Artikeldaten {
public:
    TDaten();
    ~TDaten();
    TDaten(const TDaten&) = delete;
    TDaten& operator=(const TDaten&) = delete;

    // Items come from slabs of their own (see daten.cpp); every new and
    // delete of an item, make_unique and unique_ptr included, goes there.
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n) noexcept;

    // Copies the data (both time stamps included); no links, not the notes
    // handle. Notes text is copied only when both items have notes.
    void Zuweisen(const TDaten& quelle);

    // Flag word for the given format number (model kind bits only below 250).
    std::uint16_t Artikelflags(int format) const;
    void SetzeArtikelflags(std::uint16_t flags, int format);

    ArtikelHandle Nachfolger() const { return nachfolger_; }
    ArtikelHandle Vorgaenger() const { return vorgaenger_; }
    ArtikelHandle AnzeigeNachfolger() const { return anzeigeNachfolger_; }
    ArtikelHandle AnzeigeVorgaenger() const { return anzeigeVorgaenger_; }
    void SetzeNachfolger(ArtikelHandle h) { nachfolger_ = h; }
    void SetzeVorgaenger(ArtikelHandle h) { vorgaenger_ = h; }
    void SetzeAnzeigeNachfolger(ArtikelHandle h) { anzeigeNachfolger_ = h; }
    void SetzeAnzeigeVorgaenger(ArtikelHandle h) { anzeigeVorgaenger_ = h; }

    // Notes of the item, or null. The item owns them.
    TText* Notiz() const { return hatNotiz_ ? &notiz_ : nullptr; }
    // Gives the item a notes object (empty, owned by this item) unless it has one.
    TText* NotizAnlegen();
    void SetzeNotiz(std::unique_ptr<TText> notiz);
    std::unique_ptr<TText> NotizAbgeben();

    AnsiString& Zusatz(int i) { return this->*kZusatz[i - 1]; }  // 1..11
    const AnsiString& Zusatz(int i) const { return this->*kZusatz[i - 1]; }

private:
    static constexpr AnsiString Artikeldaten::*kZusatz[11] = {
        &Artikeldaten::Zusatz1, &Artikeldaten::Zusatz2,  &Artikeldaten::Zusatz3,  &Artikeldaten::Zusatz4,
        &Artikeldaten::Zusatz5, &Artikeldaten::Zusatz6,  &Artikeldaten::Zusatz7,  &Artikeldaten::Zusatz8,
        &Artikeldaten::Zusatz9, &Artikeldaten::Zusatz10, &Artikeldaten::Zusatz11,
    };
    // The notes live inside the item: most have none or a short text, and a
    // separate object would cost each item an allocation. The flag sits in
    // the padding behind the data.
    bool hatNotiz_ = false;
    mutable TText notiz_;
    ArtikelHandle nachfolger_ = nullptr;
    ArtikelHandle vorgaenger_ = nullptr;
    ArtikelHandle anzeigeNachfolger_ = nullptr;
    ArtikelHandle anzeigeVorgaenger_ = nullptr;
};

// Appends B behind A in both orders: A's successors := B, B's predecessors := A.
void ArtikelVerketten(ArtikelHandle a, ArtikelHandle b);

// Releases every item reachable from head along the storage order, with notes.
void ArtikelFreigeben(ArtikelHandle head);
