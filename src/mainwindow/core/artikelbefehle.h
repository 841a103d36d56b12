#pragma once
// Widget-free parts of the item commands: the two item orders, numbering,
// finding the next item of a view, price texts, the quick price change, the
// currency conversion and the result of an online picture lookup.

#include "model/dokument.h"
#include "platform/ansistring.h"

#include <cstdint>
#include <functional>
#include <memory>

// The item becomes the head of the storage order; the old head follows it in
// both orders. The display head stays: the next sort places the item.
void ArtikelVoranstellen(Dokument& dok, ArtikelHandle a);

// Takes the item out of both orders and clears its four links. When it was a
// head, its successor becomes that head, so no head ever names an item that
// is about to be freed.
void ArtikelAushaengen(Dokument& dok, ArtikelHandle a);

// The number of a new item: one above the highest, held at the largest
// number instead of overflowing.
std::int32_t NaechsteInventarnummer(std::int32_t hoechste);

// From start on (start included), the first item along the display order
// (or backwards) that passt accepts; nullptr when there is none.
ArtikelHandle NaechsterPassender(ArtikelHandle start, bool vorwaerts, const std::function<bool(const TDaten&)>& passt);

// A typed price: apostrophes are separators like points and commas, then
// the last separator is the decimal point. False (wert unchanged) when the
// text is no finite decimal number.
bool PreistextLesen(const AnsiString& text, double& wert);

// A price in the new currency: value x new rate / old rate, kept to two
// decimals (halves to even).
double PreisUmrechnen(double wert, double kursNeu, double kursAlt);
// Only finite positive rates convert.
bool KurseGueltig(double kursNeu, double kursAlt);
// Converts the three prices of every item in storage order; schritt runs once
// per item. False, and nothing changed, when the rates are not valid.
bool PreiseUmrechnen(ArtikelHandle kopf, double kursNeu, double kursAlt, const std::function<void()>& schritt = {});

// ---- New, Change with "Further article", Delete, Cut and Paste

// What the item commands ask of the window: the entry window, one question,
// the list. The main window answers through its widgets; a test answers
// from a script, so the commands run without widgets.
class Artikeldialoge {
public:
    virtual ~Artikeldialoge() = default;
    struct Antwort {
        bool bestaetigt = false;           // OK, or "Further article"
        bool weiterer = false;             // "Further article"
        bool kategorieGewechselt = false;  // the category box moved the item (and the view)
    };
    // New: shows the new item (not yet in the document); on OK its values,
    // category included, are in neu.
    virtual Antwort Neu(TDaten& neu) = 0;
    // Change: shows a with its row current; weiterMoeglich says whether an
    // item of the view follows (asked again after a category switch).
    // On OK the window's values are in a.
    virtual Antwort Aendern(ArtikelHandle a, const std::function<bool()>& weiterMoeglich) = 0;
    // A cancelled round put the item back into its old category: the view
    // follows it back.
    virtual void KategorieZurueck(std::int32_t alteKategorie) = 0;
    // Delete, or the confirmation of Cut: true when confirmed.
    virtual bool Loeschen(ArtikelHandle a, bool ausschneiden) = 0;
    // Every view lets go of an item that is about to be freed.
    virtual void Loslassen(ArtikelHandle a) = 0;
    // Calls f for every item, in any order, from a list of them at hand;
    // false when there is none (the caller walks the links then).
    virtual bool AlleArtikel(const std::function<void(const TDaten&)>& /*f*/) const { return false; }
    // Paste into the shown category although the item came from another?
    virtual bool GezeigteKategorieNehmen() = 0;
    // The pasted item's pictures into the picture folder, before it is
    // sorted in.
    virtual void Einfuegebilder(TDaten& /*neu*/) {}
    // Whether the item is a row of the shown list (category and filter).
    virtual bool ImBlick(const TDaten& a) const = 0;
    virtual void Sortieren() = 0;
    // A new item stands in front of the others: the same order as Sortieren.
    virtual void Einordnen(ArtikelHandle /*neu*/) { Sortieren(); }
    // The list shows the document as it is now, with aktuell as its current
    // row.
    virtual void ListeAuffrischen(ArtikelHandle aktuell) = 0;
    virtual void Geaendert() = 0;
    virtual double Jetzt() const = 0;
};

// ---- Quick price change

// The price dialog as the quick price change sees it; the main window
// answers through its widgets, a test from a script.
class Preisdialoge {
public:
    virtual ~Preisdialoge() = default;
    enum class Knopf { Ok, Naechste, Abbruch };
    struct Antwort {
        Knopf knopf = Knopf::Abbruch;
        AnsiString preis;  // as typed, the locale's grouping marks as apostrophes
    };
    // Shows the item's price; naechste: "Next" is offered.
    virtual Antwort Zeigen(const TDaten& a, bool naechste) = 0;
    // The typed price is no number: the old one is kept.
    virtual void Ungueltig() = 0;
    virtual void Geaendert() = 0;
    // Next went on to a: the list shows the document with a current.
    virtual void Weiter(ArtikelHandle a) = 0;
};

// The item commands over one document. Owns the cut state and keeps the
// document's highest inventory number in step; returns what the window has
// to show.
class TArtikelbefehle {
public:
    explicit TArtikelbefehle(Dokument& dok) : dok_(dok) {}

    // While set, Delete is the second step of Cut.
    bool Ausschneiden = false;

    // The highest number counted again over every item.
    void HoechsteNummerErmitteln();
    // The inventory number a new item gets.
    AnsiString NaechsteNummer() const;

    struct Ausgang {
        ArtikelHandle aktuell = nullptr;  // the item to make current (nullptr: none)
        bool geaendert = false;           // the document changed: sort and refill
        bool ansichtBewegt = false;       // a category switch moved the view
        bool keinWeiterer = false;        // "Further article" found no item after the last: the window says so
    };
    // New items in category, one per round while "Further article" is pressed.
    Ausgang Neu(std::int32_t kategorie, Artikeldialoge& d);
    // Change from a on, along the view while "Further article" is pressed.
    // A changed item becomes the first of its equals (out, in front, sorted).
    Ausgang Aendern(ArtikelHandle a, Artikeldialoge& d);
    // Delete after the confirmation; true when the item went.
    bool Loeschen(ArtikelHandle a, Artikeldialoge& d);
    // The second step of Cut (the copy is the window's): Delete with the
    // cut state set for its confirmation.
    bool Herausnehmen(ArtikelHandle a, Artikeldialoge& d);
    // A complete record from the clipboard into the document: category by
    // the paste rules (angezeigt: the shown category, 0 for none), the next
    // number, sorted in. Returns the item.
    ArtikelHandle Einfuegen(std::unique_ptr<TDaten> neu, std::int32_t angezeigt, Artikeldialoge& d);
    // The quick price change from a on, while Next is pressed: along the
    // display order from the storage successor to the next item of the
    // category ansicht (any item for all items; the filter is not asked).
    // Returns the item shown last, nullptr when there was none.
    ArtikelHandle Preisaendern(ArtikelHandle a, std::int32_t ansicht, Preisdialoge& d);
    // A picture that an online lookup stored in the picture folder, named
    // bare: it goes into the first empty picture field of a (into none when
    // both are filled). False, nothing changed, without an item, a name or
    // such a file; true when the document counts as changed, which it does
    // even when both fields were filled.
    bool OnlineBildUebernehmen(ArtikelHandle a, const QString& datei);

private:
    Dokument& dok_;
};
