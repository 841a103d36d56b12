/*
 * Builds a constant table of the fields of TDaten at compile time and derives from it the ordered
 * lists other code reads. Feld starts a row, each chained call on Zeile returns a copy with one
 * more part, and storing the result in Zeilen keeps only its FeldInfo base. The derived arrays
 * hold pointers into Zeilen, and Zu searches it by code. Columns count from 0, list places from 1
 * with 0 for absent. Stimmig checks codes, columns, places and switches in the closing
 * static_assert, so a table that breaks these rules does not compile.
 */
#pragma once
// The field table: one row per field code with everything the program shows
// and writes of the field. The lists of the other parts (switch names, the
// sort dialog's list, the field chooser's boxes, the text export's columns,
// the category editor's boxes) are derived from it here. The data file's
// record order is the file format and stays written out on its own
// (model/records.cpp), as does the order of the category switches
// (Feldschalter).

#include "model/feldcodes.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace feldtabelle {

// Values for Ausrichtung. A row that names neither keeps the default of FeldInfo::ausrichtung.
inline constexpr std::int8_t Rechts = 1;
inline constexpr std::int8_t Mitte = 2;
using enum Editorseite;

// A row as it is written below: the field, then each part it has.
struct Zeile : FeldInfo {
    // Column of the text export; the header is also the list heading unless
    // Titel names another. The kind follows the field's type unless given.
    constexpr Zeile Textspalte(int spalte, const char* name) const { return Textspalte(spalte, name, TextartVon(typ)); }
    // Sets export header and list heading together, so it has to stand before Titel or
    // TitelAusEinstellungen in a chain; called after them it would overwrite their heading. The
    // short form above takes the kind from TextartVon, which has no answer for computed fields, so
    // those rows call this form and name the kind themselves, as GesamtKatalogwert does with
    // Textart::Gesamt.
    constexpr Zeile Textspalte(int spalte, const char* name, Textart art) const
    {
        // Works on a copy because the methods are const and mostly run on temporaries. The
        // receiver stays as it was, so a call whose result is not used has no effect. The other
        // setters follow the same pattern.
        Zeile z = *this;
        // Columns count from 0 and must fit a signed byte; the highest one a row uses is 103. A
        // number such as 130 would wrap to -126, which Stimmig refuses.
        z.textspalte = std::int8_t(spalte);
        z.kopf = name;
        z.textart = art;
        // The heading starts out equal to the header. For Modellart the chain first sets both to
        // "Special model", then Titel changes only this one to "Kind of model", so the export
        // keeps its own wording.
        z.titel = name;
        return z;
    }
    // Stores the words for a set and an unset flag, and how a text is read back into the flag. The
    // seven rows of type Flag each call it; Stimmig does not look at these parts, so a new flag
    // row has to bring them without help from the compiler.
    constexpr Zeile Flagtexte(const char* ja, const char* nein, Flaglesen lesen) const
    {
        Zeile z = *this;
        z.flagJa = ja;
        z.flagNein = nein;
        z.flaglesen = lesen;
        return z;
    }
    // Replaces only the list heading and leaves kopf, the export header, alone. It must follow
    // Textspalte, which sets titel itself.
    constexpr Zeile Titel(const char* t) const
    {
        Zeile z = *this;
        z.titel = t;
        return z;
    }
    // Stores a null heading as the mark that the table has no fixed text for it. Kollnummer and
    // the extra fields 101 to 111 use this, so code that reads titel has to expect null, while
    // kopf still holds a usable header such as "Extra 1".
    constexpr Zeile TitelAusEinstellungen() const { return Titel(nullptr); }
    // Takes Rechts or Mitte. It touches nothing that Textspalte sets, so its position in the chain
    // does not matter.
    constexpr Zeile Ausrichtung(std::int8_t a) const
    {
        Zeile z = *this;
        z.ausrichtung = a;
        return z;
    }
    // The short word for a flag in the list, kept apart from the export words of Flagtexte.
    // Originalverpackung, for example, has "OVP" here but "Original box existing" as its export
    // text.
    constexpr Zeile Listenflag(const char* wort) const
    {
        Zeile z = *this;
        z.listenflag = wort;
        return z;
    }
    // Names the member that holds the value of a single piece, for a computed total. The rows
    // GesamtKatalogwert, GesamtKaufpreis and GesamtSchaetzwert use it. They have no member of
    // their own, so their zahl pointer is not set and the source is found only through einzelwert.
    constexpr Zeile Einzelwert(double TDaten::*m) const
    {
        Zeile z = *this;
        z.einzelwert = m;
        return z;
    }
    // Marks a text field whose content is to be treated like a number; the rows that call it are
    // all of type Text. The type itself does not change, so TextartVon still gives them a text
    // column.
    constexpr Zeile Nummernartig() const
    {
        Zeile z = *this;
        z.nummernartig = true;
        return z;
    }
    // Places count from 1. A row without this call keeps 0 and is left out of Sortierliste, as the
    // two image fields are. The extra fields must take the last eleven places, 90 to 100, which
    // Stimmig enforces.
    constexpr Zeile Sortliste(int platz) const
    {
        Zeile z = *this;
        z.sortplatz = std::int8_t(platz);
        return z;
    }
    // The place decides the order in the dialog, and the number inside the box name does not have
    // to match it: NummerSuffix has place 29 but the name CheckBox31. In the texts, a \x escape
    // swallows every hex digit that follows, so "St\xFC" and "ckzahl" are separate literals;
    // joined, the c would become part of the escape.
    constexpr Zeile Wahlbox(int platz, const char* text, const char* name) const
    {
        Zeile z = *this;
        z.wahlplatz = std::int8_t(platz);
        z.wahltext = text;
        z.wahlname = name;
        return z;
    }
    // Places run on across the pages instead of starting again on each: Allgemein has 1 to 41,
    // Weitere 42 to 59 and Ersatzteile 60 to 85. Stimmig checks that each place is taken once but
    // not that it lies in the range of its page, so page and place have to be changed together.
    constexpr Zeile Editor(Editorseite seite, int platz, const char* text) const
    {
        Zeile z = *this;
        z.editorseite = seite;
        z.editorplatz = std::int8_t(platz);
        z.editortext = text;
        return z;
    }
    // Stores the name of the input that belongs to the field. The computed fields and the two
    // timestamps have none and keep the default. Unlike codes and places, these names are not
    // checked for being unique.
    constexpr Zeile Eingabe(const char* name) const
    {
        Zeile z = *this;
        z.eingabe = name;
        return z;
    }

    // Gives the kind of export column that follows from the field's type, for the short form of
    // Textspalte. Katalogwert is a Zahl and so becomes a Betrag column. Where the content needs
    // another form, the row names the kind itself: Modellzustand is a Ganzzahl but asks for
    // Textart::Zustand.
    static constexpr Textart TextartVon(FeldTyp t)
    {
        // There is no default branch, so a type added to FeldTyp without a case here ends at the
        // throw below instead of silently getting a wrong kind.
        switch (t) {
        case FeldTyp::Text: return Textart::Text;
        case FeldTyp::Ganzzahl: return Textart::Ganzzahl;
        case FeldTyp::Zahl: return Textart::Betrag;
        case FeldTyp::Datum: return Textart::Datum;
        case FeldTyp::Zeitstempel: return Textart::Tag;
        case FeldTyp::Flag: return Textart::Flag;
        case FeldTyp::Berechnet: break;
        }
        // Zeilen is evaluated at compile time, and a throw reached there is not a constant
        // expression. A computed row that forgets its kind therefore stops the build; nothing is
        // thrown while the program runs.
        throw "a computed field names its kind of column";
    }
};

// Starts a row with the parts every field has. Used directly, it makes the rows without a member,
// that is the computed ones; the overloads below call it and add a member pointer. The switch
// comes in as int so that KeinSchalter can be passed in the same place as an fs value.
constexpr Zeile Feld(std::int32_t code, const char* name, FeldTyp typ, int schalter)
{
    // Parts that no chained call sets keep the defaults of FeldInfo. A member added to FeldInfo
    // therefore needs an initialiser of its own, because an indeterminate value would keep the
    // constexpr table from compiling.
    Zeile z;
    z.code = code;
    z.name = name;
    z.typ = typ;
    z.schalter = std::int16_t(schalter);
    return z;
}
// The type of the member picks the overload, and with it which of the pointers text, ganzzahl,
// zahl or flag is set; the others keep their defaults. A member of a type with no overload does
// not compile. The typ argument is given separately and is not compared with the member, so the
// two have to be kept in step by hand.
constexpr Zeile Feld(std::int32_t code, const char* name, FeldTyp typ, int schalter, AnsiString TDaten::*m)
{
    Zeile z = Feld(code, name, typ, schalter);
    z.text = m;
    return z;
}
// The overload for 32-bit integer members; the row reaches its value through ganzzahl.
constexpr Zeile Feld(std::int32_t code, const char* name, FeldTyp typ, int schalter, std::int32_t TDaten::*m)
{
    Zeile z = Feld(code, name, typ, schalter);
    z.ganzzahl = m;
    return z;
}
// The overload for double members. Katalogwert is stored here as zahl of row 17, and the same
// member appears again as einzelwert of the computed row 18, so changing its type in TDaten
// affects both rows.
constexpr Zeile Feld(std::int32_t code, const char* name, FeldTyp typ, int schalter, double TDaten::*m)
{
    Zeile z = Feld(code, name, typ, schalter);
    z.zahl = m;
    return z;
}
// The overload for one-byte members, which the row reaches through flag.
constexpr Zeile Feld(std::int32_t code, const char* name, FeldTyp typ, int schalter, std::uint8_t TDaten::*m)
{
    Zeile z = Feld(code, name, typ, schalter);
    z.flag = m;
    return z;
}

// For fields that no category switch governs, here Anlagedatum and Aenderungsdatum. It has to stay
// negative, because Schalternamen and Stimmig recognise such rows by the test schalter >= 0.
inline constexpr int KeinSchalter = -1;

// Every assigned code, ascending: 1..92 without 26, then the extra fields
// 101..111.
inline constexpr FeldInfo Zeilen[] = {
    Feld(1, "Firma", FeldTyp::Text, fsFirma, &TDaten::Firma)
        .Textspalte(3, "Mf.")
        .Ausrichtung(Mitte)
        .Sortliste(1)
        .Wahlbox(1, "Firma", "CheckBox1")
        .Editor(Allgemein, 1, "Firma")
        .Eingabe("EingabeFirma"),
    Feld(2, "NummerPraefix", FeldTyp::Text, fsNummerPraefix, &TDaten::NummerPraefix)
        .Nummernartig()
        .Textspalte(4, "Pre-No.")
        .Ausrichtung(Rechts)
        .Sortliste(2)
        .Wahlbox(2, "Vor-Nummer", "CheckBox2")
        .Editor(Allgemein, 4, "Nummer Praefix")
        .Eingabe("EingabeNummerPraefix"),
    Feld(3, "Nummer", FeldTyp::Text, fsNummer, &TDaten::Nummer)
        .Nummernartig()
        .Textspalte(5, "Art-Number")
        .Ausrichtung(Rechts)
        .Sortliste(3)
        .Wahlbox(3, "Nummer", "CheckBox3")
        .Editor(Allgemein, 2, "Nummer")
        .Eingabe("EingabeNummer"),
    Feld(4, "NummerSuffix", FeldTyp::Text, fsNummerSuffix, &TDaten::NummerSuffix)
        .Nummernartig()
        .Textspalte(6, "Suffix")
        .Sortliste(4)
        .Wahlbox(29, "Nach-Nummer", "CheckBox31")
        .Editor(Allgemein, 3, "Nummer Suffix")
        .Eingabe("EingabeNummerSuffix"),
    Feld(5, "Kinematik", FeldTyp::Flag, fsKinematik, &TDaten::Kinematik)
        .Textspalte(7, "K")
        .Flagtexte("K", "", Flaglesen::Gross)
        .Ausrichtung(Mitte)
        .Listenflag("K")
        .Sortliste(5)
        .Wahlbox(4, "Kinematik", "CheckBox4")
        .Editor(Allgemein, 5, "Kinematik")
        .Eingabe("EingabeKinematik"),
    Feld(6, "Kollnummer", FeldTyp::Text, fsKollnummer, &TDaten::Kollnummer)
        .Textspalte(8, "Coll. Number")
        .TitelAusEinstellungen()
        .Ausrichtung(Rechts)
        .Sortliste(6)
        .Wahlbox(30, "Kollnummer", "CheckBox32")
        .Editor(Allgemein, 6, "Sammlerkatalognummer")
        .Eingabe("EingabeKoll"),
    Feld(7, "Stueck", FeldTyp::Ganzzahl, fsStueck, &TDaten::Stueck)
        .Textspalte(9, "Quantity")
        .Ausrichtung(Rechts)
        .Sortliste(7)
        .Wahlbox(5,
                 "St\xFC"
                 "ckzahl",
                 "CheckBox5")
        .Editor(Allgemein, 7,
                "St\xFC"
                "ckzahl")
        .Eingabe("EingabeStueck"),
    Feld(8, "Haendler", FeldTyp::Text, fsHaendler, &TDaten::Haendler)
        .Textspalte(10, "Dealer")
        .Sortliste(8)
        .Wahlbox(6, "H\xE4ndler", "CheckBox6")
        .Editor(Allgemein, 8, "H\xE4ndler")
        .Eingabe("EingabeHaendler"),
    Feld(9, "Bahngesell", FeldTyp::Text, fsBahngesell, &TDaten::Bahngesell)
        .Textspalte(11, "Railroad")
        .Sortliste(9)
        .Wahlbox(7, "Bahngesellschaft", "CheckBox7")
        .Editor(Allgemein, 9, "Bahngesellschaft")
        .Eingabe("EingabeBahngesell"),
    Feld(10, "Baureihe", FeldTyp::Text, fsBaureihe, &TDaten::Baureihe)
        .Textspalte(12, "Type")
        .Sortliste(10)
        .Wahlbox(8, "Baureihe", "CheckBox8")
        .Editor(Allgemein, 10, "Baureihe")
        .Eingabe("EingabeBaureihe"),
    Feld(11, "Betriebsnr", FeldTyp::Text, fsBetriebsnr, &TDaten::Betriebsnr)
        .Textspalte(13, "Operat. no.")
        .Sortliste(11)
        .Wahlbox(9, "Betriebsnummer", "CheckBox9")
        .Editor(Allgemein, 11, "Betriebsnummer")
        .Eingabe("EingabeBetriebsnr"),
    Feld(12, "Kurztext", FeldTyp::Text, fsKurztext, &TDaten::Kurztext)
        .Textspalte(14, "Description")
        .Sortliste(14)
        .Wahlbox(10, "Kurzbeschreibung", "CheckBox10")
        .Editor(Allgemein, 12, "Kurzbeschreibung")
        .Eingabe("EingabeBeschreibung"),
    Feld(13, "Art", FeldTyp::Text, fsArt, &TDaten::Art)
        .Textspalte(15, "Kind")
        .Sortliste(15)
        .Wahlbox(19, "Art", "CheckBox21")
        .Editor(Allgemein, 13, "Art")
        .Eingabe("EingabeType"),
    Feld(14, "Tendertyp", FeldTyp::Text, fsTendertyp, &TDaten::Tendertyp)
        .Textspalte(16, "Tender type")
        .Sortliste(16)
        .Wahlbox(20, "Tendertyp", "CheckBox22")
        .Editor(Allgemein, 33, "Tendertyp*")
        .Eingabe("EingabeTendertyp"),
    Feld(15, "Pantographentyp", FeldTyp::Text, fsPantographentyp, &TDaten::Pantographentyp)
        .Textspalte(17, "Collector type")
        .Sortliste(17)
        .Wahlbox(21, "Stromabnehmertyp", "CheckBox23")
        .Editor(Allgemein, 34, "Pantographentyp*")
        .Eingabe("EingabeTendertyp"),
    Feld(16, "Farbgebung", FeldTyp::Text, fsFarbgebung, &TDaten::Farbgebung)
        .Textspalte(18, "Color")
        .Sortliste(18)
        .Wahlbox(22, "Farbgebung", "CheckBox24")
        .Editor(Allgemein, 14, "Farbgebung")
        .Eingabe("EingabeFarbe"),
    Feld(17, "Katalogwert", FeldTyp::Zahl, fsKatalogwert, &TDaten::Katalogwert)
        .Textspalte(19, "Price")
        .Ausrichtung(Rechts)
        .Sortliste(19)
        .Wahlbox(28, "Katalogwert (Einzelpreis)", "CheckBox30")
        .Editor(Allgemein, 15, "Preis")
        .Eingabe("EingabePreis"),
    Feld(18, "GesamtKatalogwert", FeldTyp::Berechnet, fsKatalogwert)
        .Einzelwert(&TDaten::Katalogwert)
        .Textspalte(20, "Total price", Textart::Gesamt)
        .Ausrichtung(Rechts)
        .Sortliste(20)
        .Wahlbox(11, "Gesamtpreis", "CheckBox11"),
    Feld(19, "Kaufpreis", FeldTyp::Zahl, fsKaufpreis, &TDaten::Kaufpreis)
        .Textspalte(23, "Purch. price")
        .Ausrichtung(Rechts)
        .Sortliste(23)
        .Wahlbox(12, "Kaufpreis", "CheckBox12")
        .Editor(Allgemein, 16, "Kaufpreis")
        .Eingabe("EingabeKaufpreis"),
    Feld(20, "Kaufdatum", FeldTyp::Datum, fsKaufdatum, &TDaten::Kaufdatum)
        .Textspalte(26, "Purch. date")
        .Ausrichtung(Mitte)
        .Sortliste(26)
        .Wahlbox(13, "Kaufdatum", "CheckBox13")
        .Editor(Allgemein, 17, "Kaufdatum")
        .Eingabe("EingabeDatum"),
    Feld(21, "Wartung", FeldTyp::Datum, fsWartung, &TDaten::Wartung)
        .Textspalte(27, "Last maintenance")
        .Ausrichtung(Mitte)
        .Sortliste(27)
        .Wahlbox(14, "Letzte Wartung", "CheckBox14")
        .Editor(Allgemein, 18, "Letzte Wartung")
        .Eingabe("EingabeWartung"),
    Feld(22, "Lieferbarkeit", FeldTyp::Flag, fsLieferbarkeit, &TDaten::Lieferbarkeit)
        .Textspalte(28, "Available")
        .Flagtexte("Lieferbar", "-", Flaglesen::NichtNein)
        .Ausrichtung(Mitte)
        .Listenflag("Lieferbar")
        .Sortliste(30)
        .Wahlbox(15, "Lieferbarkeit", "CheckBox15")
        .Editor(Allgemein, 19, "Lieferbarkeit")
        .Eingabe("EingabeLieferbar"),
    Feld(23, "LieferbarAb", FeldTyp::Text, fsLieferbarAb, &TDaten::LieferbarAb)
        .Textspalte(29, "Available since")
        .Sortliste(31)
        .Wahlbox(16, "Lieferbar seit", "CheckBox16")
        .Editor(Allgemein, 20, "Lieferbar seit")
        .Eingabe("EingabeLieferbarAb"),
    Feld(24, "LieferbarBis", FeldTyp::Text, fsLieferbarBis, &TDaten::LieferbarBis)
        .Textspalte(30, "Available til")
        .Sortliste(32)
        .Wahlbox(17, "Lieferbar bis", "CheckBox17")
        .Editor(Allgemein, 21, "Lieferbar bis")
        .Eingabe("EingabeLieferbarBis"),
    Feld(25, "Modellart", FeldTyp::Text, fsModellart, &TDaten::Modellart)
        .Textspalte(31, "Special model")
        .Titel("Kind of model")
        .Ausrichtung(Mitte)
        .Sortliste(33)
        .Wahlbox(18, "Modellart", "CheckBox18")
        .Editor(Allgemein, 22, "Modellart")
        .Eingabe("EingabeModellart"),
    Feld(27, "Achsfolge", FeldTyp::Text, fsAchsfolge, &TDaten::Achsfolge)
        .Textspalte(32, "Axis order")
        .Sortliste(36)
        .Wahlbox(24, "Achsfolge", "CheckBox26")
        .Editor(Allgemein, 23, "Achsfolge")
        .Eingabe("EingabeAchsfolge"),
    Feld(28, "Laenge", FeldTyp::Zahl, fsLaenge, &TDaten::Laenge)
        .Textspalte(34, "Length")
        .Ausrichtung(Rechts)
        .Sortliste(38)
        .Wahlbox(25, "L\xE4nge", "CheckBox27")
        .Editor(Allgemein, 24, "L\xE4nge")
        .Eingabe("EingabeLaenge"),
    Feld(29, "Gewicht", FeldTyp::Zahl, fsGewicht, &TDaten::Gewicht)
        .Textspalte(37, "Weight")
        .Ausrichtung(Rechts)
        .Sortliste(41)
        .Wahlbox(26, "Gewicht", "CheckBox28")
        .Editor(Allgemein, 25, "Gewicht")
        .Eingabe("EingabeGewicht"),
    Feld(30, "Epoche", FeldTyp::Text, fsEpoche, &TDaten::Epoche)
        .Textspalte(38, "Epoch")
        .Sortliste(42)
        .Wahlbox(27, "Epoche", "CheckBox29")
        .Editor(Allgemein, 26, "Epoche")
        .Eingabe("EingabeEpoche"),
    Feld(31, "Zugnummer", FeldTyp::Text, fsZugnummer, &TDaten::Zugnummer)
        .Textspalte(39, "Train number")
        .Sortliste(43)
        .Wahlbox(31, "Zugnummer", "CheckBox19")
        .Editor(Allgemein, 27, "Zugnummer")
        .Eingabe("EingabeZugnummer"),
    Feld(32, "Aufbewahrungsort", FeldTyp::Text, fsAufbewahrungsort, &TDaten::Aufbewahrungsort)
        .Textspalte(40, "Storage place")
        .Sortliste(44)
        .Wahlbox(32, "Aufbewahrungsort", "CheckBox20")
        .Editor(Allgemein, 28, "Lagerort")
        .Eingabe("EingabeAufbewahrungsort"),
    Feld(33, "Digitalschnittstelle", FeldTyp::Text, fsDigitalschnittstelle, &TDaten::Digitalschnittstelle)
        .Textspalte(41, "Interface")
        .Sortliste(45)
        .Wahlbox(33, "Digitalschnittstelle", "CheckBox33")
        .Editor(Allgemein, 29, "Digitalschnittstelle")
        .Eingabe("EingabeDigitalschnittstelle"),
    Feld(34, "Digitaldecoder", FeldTyp::Text, fsDigitaldecoder, &TDaten::Digitaldecoder)
        .Textspalte(42, "Decoder")
        .Sortliste(46)
        .Wahlbox(34, "Digitaldecoder", "CheckBox34")
        .Editor(Ersatzteile, 85, "Digitaldecoder")
        .Eingabe("EingabeDecoder"),
    Feld(35, "Digitaladresse", FeldTyp::Text, fsDigitaladresse, &TDaten::Digitaladresse)
        .Textspalte(43, "Address")
        .Ausrichtung(Rechts)
        .Sortliste(47)
        .Wahlbox(35, "Digitaladresse", "CheckBox35")
        .Editor(Allgemein, 30, "Digitaladresse")
        .Eingabe("EingabeDigitaladresse"),
    Feld(36, "Bild1", FeldTyp::Text, fsBild1, &TDaten::Bild1)
        .Textspalte(102, "Image 1", Textart::Bild)
        .Titel("Image (model)")
        .Editor(Allgemein, 31, "Bild 1")
        .Eingabe("EingabeBild1"),
    Feld(37, "Bild2", FeldTyp::Text, fsBild2, &TDaten::Bild2)
        .Textspalte(103, "Image 2", Textart::Bild)
        .Titel("Image (original)")
        .Editor(Allgemein, 32, "Bild 2")
        .Eingabe("EingabeBild2"),
    Feld(38, "Originalverpackung", FeldTyp::Flag, fsOriginalverpackung, &TDaten::Originalverpackung)
        .Textspalte(44, "Original packing")
        .Flagtexte("Original box existing", "", Flaglesen::Gleich)
        .Ausrichtung(Mitte)
        .Listenflag("OVP")
        .Sortliste(48)
        .Wahlbox(36, "Originalverpackung", "CheckBox36")
        .Editor(Weitere, 42, "Originalverpackung vorhanden")
        .Eingabe("EingabeOriginalverpackung"),
    Feld(39, "Gealtert", FeldTyp::Flag, fsGealtert, &TDaten::Gealtert)
        .Textspalte(45, "Grown old")
        .Flagtexte("Grown old", "", Flaglesen::Gleich)
        .Ausrichtung(Mitte)
        .Listenflag("Gealtert")
        .Sortliste(49)
        .Wahlbox(37, "Gealtert", "CheckBox37")
        .Editor(Weitere, 43, "Gealtert / Betriebsverschmutzt")
        .Eingabe("EingabeAlterung"),
    Feld(40, "IstRauchgenerator", FeldTyp::Flag, fsIstRauchgenerator, &TDaten::IstRauchgenerator)
        .Textspalte(46, "Steam generator?")
        .Flagtexte("Steam generator existing", "", Flaglesen::Gleich)
        .Ausrichtung(Mitte)
        .Listenflag("Rauchgenerator")
        .Sortliste(52)
        .Wahlbox(38, "Rauchgenerator vorh.", "CheckBox38")
        .Editor(Weitere, 44, "Rauchgenerator vorhanden")
        .Eingabe("EingabeIstRauchgenerator"),
    Feld(41, "IstIB", FeldTyp::Flag, fsIstIB, &TDaten::IstIB)
        .Textspalte(47, "Internal lighting?")
        .Flagtexte("Interiour lights existing", "", Flaglesen::Gleich)
        .Ausrichtung(Mitte)
        .Listenflag("Beleuchtet")
        .Sortliste(53)
        .Wahlbox(39, "Innenbeleuchtung vorh.", "CheckBox39")
        .Editor(Weitere, 45, "Innenbeleuchtung vorhanden")
        .Eingabe("EingabeIBVorhanden"),
    Feld(42, "IstSB", FeldTyp::Flag, fsIstSB, &TDaten::IstSB)
        .Textspalte(48, "Rear lighting?")
        .Flagtexte("Tail-lights existing", "", Flaglesen::Gleich)
        .Ausrichtung(Mitte)
        .Listenflag("Schlussbeleuchtet")
        .Sortliste(54)
        .Wahlbox(40, "Schlusslicht vorh.", "CheckBox40")
        .Editor(Weitere, 46, "Schlussbeleuchtung vorhanden")
        .Eingabe("EingabeSBVorhanden"),
    Feld(43, "Lichtwechsel", FeldTyp::Text, fsLichtwechsel, &TDaten::Lichtwechsel)
        .Textspalte(49, "Headlight change")
        .Sortliste(55)
        .Wahlbox(41, "Lichtwechsel", "CheckBox41")
        .Editor(Weitere, 47, "Lichtwechsel")
        .Eingabe("EingabeLichtwechsel"),
    Feld(44, "Modellzustand", FeldTyp::Ganzzahl, fsModellzustand, &TDaten::Modellzustand)
        .Textspalte(50, "Condition", Textart::Zustand)
        .Ausrichtung(Mitte)
        .Sortliste(58)
        .Wahlbox(42, "Modellzustand", "CheckBox42")
        .Editor(Weitere, 48, "Modellzustand")
        .Eingabe("EingabeZustandbox"),
    Feld(45, "Schaetzwert", FeldTyp::Zahl, fsSchaetzwert, &TDaten::Schaetzwert)
        .Textspalte(21, "Estimate price")
        .Ausrichtung(Rechts)
        .Sortliste(21)
        .Wahlbox(43, "Sch\xE4tzwert", "CheckBox43")
        .Editor(Allgemein, 35, "Sch\xE4tzwert")
        .Eingabe("EingabeSchaetzwert"),
    Feld(46, "Wappen", FeldTyp::Text, fsWappen, &TDaten::Wappen)
        .Textspalte(51, "Coat of arms")
        .Sortliste(60)
        .Wahlbox(44, "Wappen", "CheckBox44")
        .Editor(Weitere, 49, "Wappen")
        .Eingabe("EingabeWappen"),
    Feld(47, "Modellname", FeldTyp::Text, fsModellname, &TDaten::Modellname)
        .Textspalte(52, "Name")
        .Sortliste(61)
        .Wahlbox(45, "Name", "CheckBox45")
        .Editor(Weitere, 50, "Modellname")
        .Eingabe("EingabeName"),
    Feld(48, "Seriennummer", FeldTyp::Text, fsSeriennummer, &TDaten::Seriennummer)
        .Textspalte(54, "S/N")
        .Ausrichtung(Rechts)
        .Sortliste(35)
        .Wahlbox(46, "Seriennummer", "CheckBox46")
        .Editor(Weitere, 51, "Seriennummer")
        .Eingabe("EingabeSeriennummer"),
    Feld(49, "Innenbeleuchtung", FeldTyp::Text, fsInnenbeleuchtung, &TDaten::Innenbeleuchtung)
        .Textspalte(64, "Interiour light")
        .Sortliste(62)
        .Wahlbox(47, "Innenbeleuchtung", "CheckBox47")
        .Editor(Ersatzteile, 60, "Innenbeleuchtung")
        .Eingabe("EingabeIB"),
    Feld(50, "ErsatzIB", FeldTyp::Text, fsErsatzIB, &TDaten::ErsatzIB)
        .Textspalte(65, "Substitute bulb")
        .Sortliste(63)
        .Wahlbox(48, "Ersatzbirne", "CheckBox48")
        .Editor(Ersatzteile, 61, "Ersatzbirne")
        .Eingabe("EingabeIBErs"),
    Feld(51, "Schlussbeleuchtung", FeldTyp::Text, fsSchlussbeleuchtung, &TDaten::Schlussbeleuchtung)
        .Textspalte(66, "Taillight")
        .Sortliste(64)
        .Wahlbox(49, "Schlussbeleuchtung", "CheckBox49")
        .Editor(Ersatzteile, 62, "Schlussbeleuchtung")
        .Eingabe("EingabeSB"),
    Feld(52, "ErsatzSB", FeldTyp::Text, fsErsatzSB, &TDaten::ErsatzSB)
        .Textspalte(67, "Subst. bulb for tl")
        .Sortliste(65)
        .Wahlbox(50, "Ersatzbirne f\xFCr Schlussb.", "CheckBox50")
        .Editor(Ersatzteile, 63, "Ersatzbirne f\xFCr Schlussbeleuchtung")
        .Eingabe("EingabeSBErs"),
    Feld(53, "Mittelschleifer", FeldTyp::Text, fsMittelschleifer, &TDaten::Mittelschleifer)
        .Textspalte(68, "Middle wiper")
        .Sortliste(66)
        .Wahlbox(51, "Mittelschleifer", "CheckBox51")
        .Editor(Ersatzteile, 64, "Mittelschleifer")
        .Eingabe("EingabeMittelschleifer"),
    Feld(54, "Ersatzmotor", FeldTyp::Text, fsErsatzmotor, &TDaten::Ersatzmotor)
        .Textspalte(69, "Motor")
        .Sortliste(67)
        .Wahlbox(52, "Ersatzmotor", "CheckBox52")
        .Editor(Ersatzteile, 65, "Ersatzmotor")
        .Eingabe("EingabeMotor"),
    Feld(55, "Haftreifen", FeldTyp::Text, fsHaftreifen, &TDaten::Haftreifen)
        .Textspalte(70, "Outer cover")
        .Sortliste(68)
        .Wahlbox(53, "Haftreifen", "CheckBox53")
        .Editor(Ersatzteile, 66, "Haftreifen")
        .Eingabe("EingabeHaftreifen"),
    Feld(56, "Kohle", FeldTyp::Text, fsKohle, &TDaten::Kohle)
        .Textspalte(71, "Carbon brush")
        .Sortliste(69)
        .Wahlbox(54, "Kohleb\xFCrsten", "CheckBox54")
        .Editor(Ersatzteile, 67, "Kohleb\xFCrsten")
        .Eingabe("EingabeKohle"),
    Feld(57, "Kupplung", FeldTyp::Text, fsKupplung, &TDaten::Kupplung)
        .Textspalte(72, "Coupling")
        .Sortliste(70)
        .Wahlbox(55, "Kupplung", "CheckBox55")
        .Editor(Ersatzteile, 68, "Kupplung")
        .Eingabe("EingabeKupplung"),
    Feld(58, "Platine", FeldTyp::Text, fsPlatine, &TDaten::Platine)
        .Textspalte(73, "Board")
        .Sortliste(71)
        .Wahlbox(56, "Platine", "CheckBox56")
        .Editor(Ersatzteile, 69, "Platine")
        .Eingabe("EingabePlatine"),
    Feld(59, "Gehaeuse", FeldTyp::Text, fsGehaeuse, &TDaten::Gehaeuse)
        .Textspalte(74, "Cabinet")
        .Sortliste(72)
        .Wahlbox(57, "Geh\xE4use", "CheckBox57")
        .Editor(Ersatzteile, 70, "Geh\xE4use")
        .Eingabe("EingabeGehaeuse"),
    Feld(60, "Fahrgestell", FeldTyp::Text, fsFahrgestell, &TDaten::Fahrgestell)
        .Textspalte(75, "Chassis")
        .Sortliste(73)
        .Wahlbox(58, "Fahrgestell", "CheckBox58")
        .Editor(Ersatzteile, 71, "Fahrgestell")
        .Eingabe("EingabeFahrgestell"),
    Feld(61, "Bodenplatte", FeldTyp::Text, fsBodenplatte, &TDaten::Bodenplatte)
        .Textspalte(76, "Base-plate")
        .Sortliste(74)
        .Wahlbox(59, "Bodenplatte", "CheckBox59")
        .Editor(Ersatzteile, 72, "Bodenplatte")
        .Eingabe("EingabeBodenplatte"),
    Feld(62, "Gewichte", FeldTyp::Text, fsGewichte, &TDaten::Gewichte)
        .Textspalte(77, "Weights")
        .Sortliste(75)
        .Wahlbox(60, "Gewichte", "CheckBox60")
        .Editor(Ersatzteile, 73, "Gewichte")
        .Eingabe("EingabeGewichte"),
    Feld(63, "Fenstereinsatz", FeldTyp::Text, fsFenstereinsatz, &TDaten::Fenstereinsatz)
        .Textspalte(78, "Window-inset")
        .Sortliste(76)
        .Wahlbox(61, "Fenstereinsatz", "CheckBox61")
        .Editor(Ersatzteile, 74, "Fenstereinsatz")
        .Eingabe("EingabeFenstereinsatz"),
    Feld(64, "Kardanwelle", FeldTyp::Text, fsKardanwelle, &TDaten::Kardanwelle)
        .Textspalte(79, "Cardan shaft")
        .Sortliste(77)
        .Wahlbox(62, "Kardanwelle", "CheckBox62")
        .Editor(Ersatzteile, 75, "Kardanwelle")
        .Eingabe("EingabeKardanwelle"),
    Feld(65, "Getriebe", FeldTyp::Text, fsGetriebe, &TDaten::Getriebe)
        .Textspalte(80, "Gearing")
        .Sortliste(78)
        .Wahlbox(63, "Getriebe", "CheckBox63")
        .Editor(Ersatzteile, 76, "Getriebe")
        .Eingabe("EingabeGetriebe"),
    Feld(66, "Schneckensatz", FeldTyp::Text, fsSchneckensatz, &TDaten::Schneckensatz)
        .Textspalte(81, "Screws")
        .Sortliste(79)
        .Wahlbox(64, "Schnecken", "CheckBox64")
        .Editor(Ersatzteile, 77, "Schneckensatz")
        .Eingabe("EingabeSchneckensatz"),
    Feld(67, "Radsatz", FeldTyp::Text, fsRadsatz, &TDaten::Radsatz)
        .Textspalte(82, "Wheel set")
        .Sortliste(80)
        .Wahlbox(65, "Radsatz", "CheckBox65")
        .Editor(Ersatzteile, 78, "Radsatz")
        .Eingabe("EingabeRadsatz"),
    Feld(68, "RadsatzHaftreifen", FeldTyp::Text, fsRadsatzHaftreifen, &TDaten::RadsatzHaftreifen)
        .Textspalte(83, "Covered wheel set")
        .Sortliste(81)
        .Wahlbox(66, "Radsatz mit Haftreifen", "CheckBox66")
        .Editor(Ersatzteile, 79, "Radsatz mit  Haftreifen")
        .Eingabe("EingabeRadsatzHaftreifen"),
    Feld(69, "Drehgestell", FeldTyp::Text, fsDrehgestell, &TDaten::Drehgestell)
        .Textspalte(84, "Bogie")
        .Sortliste(82)
        .Wahlbox(67, "Drehgestell", "CheckBox67")
        .Editor(Ersatzteile, 80, "Drehgestell")
        .Eingabe("EingabeDrehgestell"),
    Feld(70, "Kupplungskammer", FeldTyp::Text, fsKupplungskammer, &TDaten::Kupplungskammer)
        .Textspalte(85, "Coupling chamber")
        .Sortliste(83)
        .Wahlbox(68, "Kupplungskammer", "CheckBox68")
        .Editor(Ersatzteile, 81, "Kupplungskammer")
        .Eingabe("EingabeKupplungskammer"),
    Feld(71, "Stromabnehmer", FeldTyp::Text, fsStromabnehmer, &TDaten::Stromabnehmer)
        .Textspalte(86, "Collector")
        .Sortliste(84)
        .Wahlbox(69, "Stromabnehmer", "CheckBox69")
        .Editor(Ersatzteile, 82, "Stromabnehmer")
        .Eingabe("EingabePantographen"),
    Feld(72, "Rauchgenerator", FeldTyp::Text, fsRauchgenerator, &TDaten::Rauchgenerator)
        .Textspalte(87, "Steam generator")
        .Sortliste(85)
        .Wahlbox(70, "Rauchgenerator", "CheckBox70")
        .Editor(Ersatzteile, 83, "Rauchgenerator")
        .Eingabe("EingabeRauchgenerator"),
    Feld(73, "Reedkontakt", FeldTyp::Text, fsReedkontakt, &TDaten::Reedkontakt)
        .Textspalte(88, "Reed contact")
        .Sortliste(86)
        .Wahlbox(71, "Reedkontakt", "CheckBox71")
        .Editor(Ersatzteile, 84, "Reedkontakt")
        .Eingabe("EingabeReedkontakt"),
    Feld(74, "Wertsteigerung", FeldTyp::Berechnet, fsKaufpreis)
        .Textspalte(25, "Increase in value", Textart::Wertsteigerung)
        .Ausrichtung(Rechts)
        .Sortliste(25)
        .Wahlbox(85, "Wertsteigerung", "CheckBox81"),
    Feld(75, "GesamtKaufpreis", FeldTyp::Berechnet, fsKaufpreis)
        .Einzelwert(&TDaten::Kaufpreis)
        .Textspalte(24, "Total purch. price", Textart::Gesamt)
        .Ausrichtung(Rechts)
        .Sortliste(24)
        .Wahlbox(83, "Kaufpreis gesamt", "CheckBox79"),
    Feld(76, "GesamtSchaetzwert", FeldTyp::Berechnet, fsSchaetzwert)
        .Einzelwert(&TDaten::Schaetzwert)
        .Textspalte(22, "Total est. price", Textart::Gesamt)
        .Ausrichtung(Rechts)
        .Sortliste(22)
        .Wahlbox(84, "Sch\xE4tzwert gesamt", "CheckBox80"),
    Feld(77, "AchsfolgeTender", FeldTyp::Text, fsAchsfolgeTender, &TDaten::AchsfolgeTender)
        .Textspalte(33, "Axis Order Engine Tender")
        .Sortliste(37)
        .Wahlbox(86, "Achsfolge Tender", "CheckBox82")
        .Editor(Allgemein, 38, "Achsfolge Tender")
        .Eingabe("EingabeAchsfolgeTender"),
    Feld(78, "Auflage", FeldTyp::Ganzzahl, fsAuflage, &TDaten::Auflage)
        .Textspalte(53, "Circulation", Textart::Auflage)
        .Sortliste(34)
        .Wahlbox(23, "Auflage", "CheckBox25")
        .Editor(Weitere, 54, "Auflage")
        .Eingabe("EingabeAuflage"),
    Feld(79, "Breite", FeldTyp::Zahl, fsBreite, &TDaten::Breite)
        .Textspalte(35, "Width")
        .Sortliste(39)
        .Wahlbox(87, "Breite", "CheckBox83")
        .Editor(Allgemein, 39, "Breite")
        .Eingabe("EingabeBreite"),
    Feld(80, "Hoehe", FeldTyp::Zahl, fsHoehe, &TDaten::Hoehe)
        .Textspalte(36, "Height")
        .Sortliste(40)
        .Wahlbox(88, "H\xF6he", "CheckBox84")
        .Editor(Allgemein, 40, "H\xF6he")
        .Eingabe("EingabeHoehe"),
    Feld(81, "Anlagedatum", FeldTyp::Zeitstempel, KeinSchalter, &TDaten::Anlagedatum)
        .Textspalte(89, "Created")
        .Sortliste(87)
        .Wahlbox(98, "Anlagedatum", "CheckBox93"),
    Feld(82, "Aenderungsdatum", FeldTyp::Zeitstempel, KeinSchalter, &TDaten::Aenderungsdatum)
        .Textspalte(90, "Changed")
        .Sortliste(88)
        .Wahlbox(99, "\xC4nderungsdatum", "CheckBox94"),
    Feld(83, "Verbesserungen", FeldTyp::Text, fsVerbesserungen, &TDaten::Verbesserungen)
        .Textspalte(55, "Revised")
        .Sortliste(51)
        .Wahlbox(89, "Modellverbesserungen", "Modellverbesserung")
        .Editor(Weitere, 55, "Verbesserungen")
        .Eingabe("EingabeVerbesserung"),
    Feld(84, "Inventarnummer", FeldTyp::Text, fsInventarnummer, &TDaten::Inventarnummer)
        .Nummernartig()
        .Textspalte(0, "Item No.")
        .Sortliste(89)
        .Wahlbox(100, "Inventarnummer", "CheckBox95")
        .Editor(Allgemein, 41, "Inventarnummer")
        .Eingabe("EingabeInventarnummer"),
    Feld(85, "Katalogjahr", FeldTyp::Text, fsKatalogjahr, &TDaten::Katalogjahr)
        .Textspalte(56, "Catalogue")
        .Sortliste(28)
        .Wahlbox(90, "Katalogjahr", "CheckBox85")
        .Editor(Allgemein, 36, "Katalogjahr")
        .Eingabe("EingabeKatalogJahr"),
    Feld(86, "Katalogseite", FeldTyp::Text, fsKatalogseite, &TDaten::Katalogseite)
        .Nummernartig()
        .Textspalte(57, "Page")
        .Sortliste(29)
        .Wahlbox(91, "Katalogseite", "CheckBox86")
        .Editor(Allgemein, 37, "Katalogseite")
        .Eingabe("EingabeKatalogseite"),
    Feld(87, "Signalbegriffe", FeldTyp::Text, fsSignalbegriffe, &TDaten::Signalbegriffe)
        .Textspalte(58, "Signal Concepts")
        .Sortliste(56)
        .Wahlbox(96, "Signalbegriffe", "CheckBox91")
        .Editor(Weitere, 58, "Signalbegriffe")
        .Eingabe("EingabeSignalbegriffe"),
    Feld(88, "Vorsignalbegriffe", FeldTyp::Text, fsVorsignalbegriffe, &TDaten::Vorsignalbegriffe)
        .Textspalte(59, "Distant Signal Concepts")
        .Sortliste(57)
        .Wahlbox(97, "Vorsignalbegriffe", "CheckBox92")
        .Editor(Weitere, 59, "Vorsignalbegriffe")
        .Eingabe("EingabeVorsignalbegriffe"),
    Feld(89, "Bahngesell_Ur", FeldTyp::Text, fsBahngesell_Ur, &TDaten::Bahngesell_Ur)
        .Textspalte(60, "First railroad")
        .Sortliste(12)
        .Wahlbox(92, "Ursprgl. Bahngesellsch.", "CheckBox87")
        .Editor(Weitere, 56, "Ursprgl. Bahngesellschaft")
        .Eingabe("EingabeBahngesellschaft_Ur"),
    Feld(90, "Betriebsnr_Ur", FeldTyp::Text, fsBetriebsnr_Ur, &TDaten::Betriebsnr_Ur)
        .Textspalte(61, "First Operat. No.")
        .Sortliste(13)
        .Wahlbox(93, "Ursprgl. Betriebsnummer", "CheckBox88")
        .Editor(Weitere, 57, "Ursprgl. Betriebsnummer")
        .Eingabe("EingabeBetriebsnummer_Ur"),
    Feld(91, "AnzahlHaftreifen", FeldTyp::Ganzzahl, fsAnzahlHaftreifen, &TDaten::AnzahlHaftreifen)
        .Textspalte(62, "Cnt. Outer Cover")
        .Sortliste(50)
        .Wahlbox(94, "Anzahl Haftreifen", "CheckBox89")
        .Editor(Weitere, 52, "Anzahl Haftreifen")
        .Eingabe("EingabeAnzHaftreifen"),
    Feld(92, "Kupplungsart", FeldTyp::Text, fsKupplungsart, &TDaten::Kupplungsart)
        .Textspalte(63, "Type Of Coupling")
        .Sortliste(59)
        .Wahlbox(95, "Kupplungsart", "CheckBox90")
        .Editor(Weitere, 53, "Kupplungsart")
        .Eingabe("EingabeKupplungsart"),
    Feld(101, "Zusatz1", FeldTyp::Text, fsZusatz1, &TDaten::Zusatz1)
        .Textspalte(91, "Extra 1")
        .TitelAusEinstellungen()
        .Sortliste(90)
        .Wahlbox(72, "Zusatzfeld 1", "Z1")
        .Eingabe("EingabeZusatz1"),
    Feld(102, "Zusatz2", FeldTyp::Text, fsZusatz2, &TDaten::Zusatz2)
        .Textspalte(92, "Extra 2")
        .TitelAusEinstellungen()
        .Sortliste(91)
        .Wahlbox(73, "Zusatzfeld 2", "Z2")
        .Eingabe("EingabeZusatz2"),
    Feld(103, "Zusatz3", FeldTyp::Text, fsZusatz3, &TDaten::Zusatz3)
        .Textspalte(93, "Extra 3")
        .TitelAusEinstellungen()
        .Sortliste(92)
        .Wahlbox(74, "Zusatzfeld 3", "Z3")
        .Eingabe("EingabeZusatz3"),
    Feld(104, "Zusatz4", FeldTyp::Text, fsZusatz4, &TDaten::Zusatz4)
        .Textspalte(94, "Extra 4")
        .TitelAusEinstellungen()
        .Sortliste(93)
        .Wahlbox(75, "Zusatzfeld 4", "Z4")
        .Eingabe("EingabeZusatz4"),
    Feld(105, "Zusatz5", FeldTyp::Text, fsZusatz5, &TDaten::Zusatz5)
        .Textspalte(95, "Extra 5")
        .TitelAusEinstellungen()
        .Sortliste(94)
        .Wahlbox(76, "Zusatzfeld 5", "Z5")
        .Eingabe("EingabeZusatz5"),
    Feld(106, "Zusatz6", FeldTyp::Text, fsZusatz6, &TDaten::Zusatz6)
        .Textspalte(96, "Extra 6")
        .TitelAusEinstellungen()
        .Sortliste(95)
        .Wahlbox(77, "Zusatzfeld 6", "Z6")
        .Eingabe("EingabeZusatz6"),
    Feld(107, "Zusatz7", FeldTyp::Text, fsZusatz7, &TDaten::Zusatz7)
        .Textspalte(97, "Extra 7")
        .TitelAusEinstellungen()
        .Sortliste(96)
        .Wahlbox(78, "Zusatzfeld 7", "Z7")
        .Eingabe("EingabeZusatz7"),
    Feld(108, "Zusatz8", FeldTyp::Text, fsZusatz8, &TDaten::Zusatz8)
        .Textspalte(98, "Extra 8")
        .TitelAusEinstellungen()
        .Sortliste(97)
        .Wahlbox(79, "Zusatzfeld 8", "Z8")
        .Eingabe("EingabeZusatz8"),
    Feld(109, "Zusatz9", FeldTyp::Text, fsZusatz9, &TDaten::Zusatz9)
        .Textspalte(99, "Extra 9")
        .TitelAusEinstellungen()
        .Sortliste(98)
        .Wahlbox(80, "Zusatzfeld 9", "Z9")
        .Eingabe("EingabeZusatz9"),
    Feld(110, "Zusatz10", FeldTyp::Text, fsZusatz10, &TDaten::Zusatz10)
        .Textspalte(100, "Extra 10")
        .TitelAusEinstellungen()
        .Sortliste(99)
        .Wahlbox(81, "Zusatzfeld 10", "Z10")
        .Eingabe("EingabeZusatz10"),
    Feld(111, "Zusatz11", FeldTyp::Text, fsZusatz11, &TDaten::Zusatz11)
        .Textspalte(101, "Extra 11")
        .TitelAusEinstellungen()
        .Sortliste(100)
        .Wahlbox(82, "Zusatzfeld 11", "Z11")
        .Eingabe("EingabeZusatz11"),
};

// Finds the row of a code by binary search and returns null if there is none, so the caller has to
// check. It relies on the ascending order that Stimmig proves. The pointer leads into the constant
// table, stays valid for the whole run and is not to be freed.
constexpr const FeldInfo* Zu(std::int32_t code)
{
    // The search range is half open. Rows before von have smaller codes, rows from bis on have
    // codes equal or greater, and the loop ends when the two meet at the first row that is not
    // smaller.
    std::size_t von = 0, bis = std::size(Zeilen);
    while (von < bis) {
        // Rounds down, so mitte is below bis and each pass shrinks the range. For code 26 with 102
        // rows the steps look at indexes 51, 25, 12, 19, 22 and 24 and end at index 25.
        const std::size_t mitte = (von + bis) / 2;
        if (Zeilen[mitte].code < code)
            von = mitte + 1;
        else
            bis = mitte;
    }
    // The search only finds where the code would stand, so the row there has to be compared. For
    // 26 that is the row of code 27, and the result is null. The range test comes first because a
    // code above 111 ends at index 102, one past the last row.
    return von < std::size(Zeilen) && Zeilen[von].code == code ? &Zeilen[von] : nullptr;
}

// The columns of the text export in their order; the three that name no
// field carry no row.
struct Textspalte {
    // These defaults apply to a column until Textspalten fills it; Stimmig makes sure that none is
    // left unfilled.
    Textart art = Textart::Notiz;
    // Null for the category, the category number and the note text, so readers must look at art or
    // test this pointer before using it.
    const FeldInfo* feld = nullptr;
    // A copy of the row's kopf, held here so that the columns without a row have a header too.
    const char* kopf = "";
};
// The index is the column number itself, from 0, unlike the lists from NachPlatz, whose index is
// one less than the place. The array has 105 entries: 102 rows and three columns without a field.
inline constexpr std::array<Textspalte, AnzahlTextspalten> Textspalten = [] {
    std::array<Textspalte, AnzahlTextspalten> a{};
    // Columns 1 and 2 belong to the category, between the item number in column 0 and the first
    // field in column 3. The loop below runs afterwards and would overwrite them if a row claimed
    // one of these numbers, which Stimmig rules out.
    a[1] = {Textart::Kategorie, nullptr, "Category"};
    a[2] = {Textart::Kategorienummer, nullptr, "Category As Number"};
    // The note text follows the size of the array, so when columns are added and AnzahlTextspalten
    // is raised it moves to the end by itself.
    a[AnzahlTextspalten - 1] = {Textart::Notiz, nullptr, "Text"};
    // Puts each row at its own column number, whatever its place in the table: Firma, the first
    // row, fills entry 3 with the header "Mf.". The reference matters, since &f has to be the
    // address of the row in Zeilen and not of a loop copy.
    for (const FeldInfo& f : Zeilen)
        a[std::size_t(f.textspalte)] = {f.textart, &f, f.kopf};
    return a;
}();

// Name of each category switch: the member of the field it governs.
inline constexpr std::array<const char*, AnzahlFeldschalter> Schalternamen = [] {
    // The entries start as null. Stimmig requires exactly one field with a member for each switch,
    // so all of them have a name in the finished array.
    std::array<const char*, AnzahlFeldschalter> a{};
    // Computed rows are passed over because they borrow the switch of the field they build on.
    // GesamtKatalogwert shares fsKatalogwert with Katalogwert and comes later in the table, so
    // without the test its name would replace the right one.
    for (const FeldInfo& f : Zeilen)
        if (f.schalter >= 0 && f.typ != FeldTyp::Berechnet)
            a[std::size_t(f.schalter)] = f.name;
    return a;
}();

// Rows by their place in a list (place 1 first).
template <std::size_t N, class Platz>
constexpr std::array<const FeldInfo*, N> NachPlatz(Platz platz)
{
    // A place that no row takes would stay null here, and when two rows name the same place the
    // later one would win. Neither case is noticed in this function; it depends on Stimmig for
    // that.
    std::array<const FeldInfo*, N> a{};
    // Place p goes to index p - 1, so Digitaldecoder with editor place 85 stands at index 84 of
    // Editorboxen. Place 0 means the row is not in the list and must be skipped, because the
    // subtraction would otherwise leave the array. A place above N is an access out of range,
    // which ends constant evaluation with a compile error.
    for (const FeldInfo& f : Zeilen)
        if (const int p = platz(f); p > 0)
            a[std::size_t(p - 1)] = &f;
    // The result holds pointers to rows of Zeilen, so the lists share the table's data and a
    // change to a row shows in each of them.
    return a;
}
// The sort dialog's lists after their empty entry: the fixed fields, then
// the extra fields 1 to 11.
inline constexpr auto Sortierliste = NachPlatz<AnzahlSortierfelder + 11>(
    [](const FeldInfo& f) { return int(f.sortplatz); });
// The field chooser's boxes in the dialog's order.
inline constexpr auto Wahlboxen = NachPlatz<AnzahlWahlboxen>([](const FeldInfo& f) { return int(f.wahlplatz); });
// The category editor's field boxes in the order of its pages.
inline constexpr auto Editorboxen = NachPlatz<AnzahlEditorboxen>([](const FeldInfo& f) { return int(f.editorplatz); });

// Each list has every place once, every code stands once and in order, and
// every switch has the one field it is named after.
constexpr bool Stimmig()
{
    // Compares neighbours only, which is enough for the whole order. Equal codes fail as well, so
    // this one loop shows both that codes are unique and that Zu may use binary search.
    for (std::size_t i = 1; i < std::size(Zeilen); ++i)
        if (Zeilen[i - 1].code >= Zeilen[i].code)
            return false;
    // One counter for each column, starting at zero; the arrays after it do the same for sort
    // places, boxes, editor places and switches. They have the sizes of the lists they stand for,
    // so changing one of the Anzahl constants changes the check with it.
    std::array<int, AnzahlTextspalten> spalten{};
    std::array<int, AnzahlSortierfelder + 11> sortiert{};
    std::array<int, AnzahlWahlboxen> gewaehlt{};
    std::array<int, AnzahlEditorboxen> editor{};
    std::array<int, AnzahlFeldschalter> schalter{};
    for (const FeldInfo& f : Zeilen) {
        // The range is tested before the counter is used as || stops at the first true part.
        // Columns 1, 2 and the last are refused because Textspalten fills them without a row. The
        // increment gives back the old count: 0 for the first row with this column, and 1 for a
        // second one, which makes the condition true and fails the check.
        if (f.textspalte < 0 || f.textspalte >= AnzahlTextspalten || f.textspalte == 1 || f.textspalte == 2
            || f.textspalte == AnzahlTextspalten - 1 || spalten[std::size_t(f.textspalte)]++)
            return false;
        // Here the size itself is still allowed, since places count from 1, and 0 is allowed as
        // the mark for absent. This test has to come before the next one, which uses the places as
        // indexes without looking at their upper end.
        if (f.sortplatz < 0 || std::size_t(f.sortplatz) > sortiert.size() || f.wahlplatz < 0
            || std::size_t(f.wahlplatz) > gewaehlt.size() || f.editorplatz < 0
            || std::size_t(f.editorplatz) > editor.size())
            return false;
        // Counts each place at index place - 1 and fails on the second use. The test for > 0 keeps
        // absent rows away from index -1, and any number of rows may be absent from a list.
        if ((f.sortplatz > 0 && sortiert[std::size_t(f.sortplatz - 1)]++)
            || (f.wahlplatz > 0 && gewaehlt[std::size_t(f.wahlplatz - 1)]++)
            || (f.editorplatz > 0 && editor[std::size_t(f.editorplatz - 1)]++))
            return false;
        // the extra fields close the sort list
        if (f.sortplatz > 0 && (std::size_t(f.sortplatz) > AnzahlSortierfelder) != IstZusatzfeld(f.code))
            return false;
        // Leaves out the same rows as Schalternamen, so fsKaufpreis counts once although
        // Kaufpreis, Wertsteigerung and GesamtKaufpreis name it. The upper end needs no test of
        // its own: a switch beyond the array would be an access out of range, and constant
        // evaluation does not accept that.
        if (f.schalter >= 0 && f.typ != FeldTyp::Berechnet && schalter[std::size_t(f.schalter)]++)
            return false;
    }
    // Shows that no entry is left free except the number given in ohne. It is only valid after the
    // loop, which has already refused repeats: each counter is then 0 or 1, and a sum equal to the
    // number of entries means that every one of them is 1.
    const auto voll = [](const auto& a, int ohne) {
        int n = 0;
        for (int x : a)
            n += x;
        // The size is turned into int before the subtraction so that the comparison stays signed.
        return n == int(a.size()) - ohne;
    };
    // Only the columns may have gaps, the three without a field: 105 - 3 = 102, one for each row.
    // The sort list and the chooser reach 100, as the two image fields are in neither. The editor
    // has 85 places, which is 102 rows less 11 extra fields, 4 computed fields and 2 timestamps.
    return voll(spalten, 3) && voll(sortiert, 0) && voll(gewaehlt, 0) && voll(editor, 0) && voll(schalter, 0);
}
// Checked wherever this header is compiled. A new field needs a row at the position of its code, a
// free number in each list it joins and the matching Anzahl constants raised; a new switch also
// needs its field. If one of these steps is left out, the build stops here or already at one of
// the arrays above.
static_assert(Stimmig(), "every code once, every column and list place once, one field per switch");

}  // namespace feldtabelle
