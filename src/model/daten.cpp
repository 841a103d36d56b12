#include "model/daten.h"
#include "model/kategorie.h"

TDaten::TDaten()
{
    const TDateTime heute = Heute();
    Kaufdatum = heute;
    Wartung = heute;
    Anlagedatum = heute;
    Aenderungsdatum = heute;
}

TDaten::~TDaten() = default;

namespace {
AnsiString TDaten::* const kZusatz[11] = {
    &TDaten::Zusatz1, &TDaten::Zusatz2, &TDaten::Zusatz3, &TDaten::Zusatz4,
    &TDaten::Zusatz5, &TDaten::Zusatz6, &TDaten::Zusatz7, &TDaten::Zusatz8,
    &TDaten::Zusatz9, &TDaten::Zusatz10, &TDaten::Zusatz11,
};
}

AnsiString& TDaten::Zusatz(int i) { return this->*kZusatz[i - 1]; }
const AnsiString& TDaten::Zusatz(int i) const { return this->*kZusatz[i - 1]; }

void TDaten::Zuweisen(const TDaten& q)
{
    if (&q == this)
        return;
    Kategorienummer = q.Kategorienummer;
    Inventarnummer = q.Inventarnummer;
    Firma = q.Firma;
    NummerPraefix = q.NummerPraefix;
    Nummer = q.Nummer;
    NummerSuffix = q.NummerSuffix;
    Kinematik = q.Kinematik;
    Kollnummer = q.Kollnummer;
    Stueck = q.Stueck;
    Haendler = q.Haendler;
    Bahngesell = q.Bahngesell;
    Baureihe = q.Baureihe;
    Betriebsnr = q.Betriebsnr;
    Bahngesell_Ur = q.Bahngesell_Ur;
    Betriebsnr_Ur = q.Betriebsnr_Ur;
    Kurztext = q.Kurztext;
    Art = q.Art;
    Tendertyp = q.Tendertyp;
    Pantographentyp = q.Pantographentyp;
    Farbgebung = q.Farbgebung;
    Katalogwert = q.Katalogwert;
    Kaufpreis = q.Kaufpreis;
    Kaufdatum = q.Kaufdatum;
    Wartung = q.Wartung;
    Katalogjahr = q.Katalogjahr;
    Katalogseite = q.Katalogseite;
    Lieferbarkeit = q.Lieferbarkeit;
    LieferbarAb = q.LieferbarAb;
    LieferbarBis = q.LieferbarBis;
    Modellart = q.Modellart;
    Auflage = q.Auflage;
    Achsfolge = q.Achsfolge;
    AchsfolgeTender = q.AchsfolgeTender;
    Laenge = q.Laenge;
    Breite = q.Breite;
    Hoehe = q.Hoehe;
    Gewicht = q.Gewicht;
    Epoche = q.Epoche;
    Zugnummer = q.Zugnummer;
    Aufbewahrungsort = q.Aufbewahrungsort;
    Digitalschnittstelle = q.Digitalschnittstelle;
    Digitaldecoder = q.Digitaldecoder;
    Digitaladresse = q.Digitaladresse;
    Signalbegriffe = q.Signalbegriffe;
    Vorsignalbegriffe = q.Vorsignalbegriffe;
    Bild1 = q.Bild1;
    Bild2 = q.Bild2;
    Originalverpackung = q.Originalverpackung;
    Gealtert = q.Gealtert;
    IstRauchgenerator = q.IstRauchgenerator;
    IstIB = q.IstIB;
    IstSB = q.IstSB;
    Lichtwechsel = q.Lichtwechsel;
    Modellzustand = q.Modellzustand;
    Schaetzwert = q.Schaetzwert;
    Wappen = q.Wappen;
    Modellname = q.Modellname;
    Seriennummer = q.Seriennummer;
    Innenbeleuchtung = q.Innenbeleuchtung;
    ErsatzIB = q.ErsatzIB;
    Schlussbeleuchtung = q.Schlussbeleuchtung;
    ErsatzSB = q.ErsatzSB;
    Mittelschleifer = q.Mittelschleifer;
    Ersatzmotor = q.Ersatzmotor;
    Haftreifen = q.Haftreifen;
    AnzahlHaftreifen = q.AnzahlHaftreifen;
    Kohle = q.Kohle;
    Kupplung = q.Kupplung;
    Kupplungsart = q.Kupplungsart;
    Platine = q.Platine;
    Gehaeuse = q.Gehaeuse;
    Fahrgestell = q.Fahrgestell;
    Bodenplatte = q.Bodenplatte;
    Gewichte = q.Gewichte;
    Fenstereinsatz = q.Fenstereinsatz;
    Kardanwelle = q.Kardanwelle;
    Getriebe = q.Getriebe;
    Schneckensatz = q.Schneckensatz;
    Radsatz = q.Radsatz;
    RadsatzHaftreifen = q.RadsatzHaftreifen;
    Drehgestell = q.Drehgestell;
    Kupplungskammer = q.Kupplungskammer;
    Stromabnehmer = q.Stromabnehmer;
    Rauchgenerator = q.Rauchgenerator;
    Reedkontakt = q.Reedkontakt;
    Verbesserungen = q.Verbesserungen;
    for (int i = 1; i <= 11; ++i)
        Zusatz(i) = q.Zusatz(i);
    Anlagedatum = q.Anlagedatum;
    Aenderungsdatum = q.Aenderungsdatum;
    if (notiz_ && q.notiz_)
        notiz_->Text = q.notiz_->Text;
}

std::uint16_t TDaten::Artikelflags(int format) const
{
    std::uint16_t f = 0;
    if (Originalverpackung) f |= afOriginalverpackung;
    if (Gealtert) f |= afGealtert;
    if (IstRauchgenerator) f |= afIstRauchgenerator;
    if (IstIB) f |= afIstIB;
    if (IstSB) f |= afIstSB;
    if (Kinematik) f |= afKinematik;
    if (Lieferbarkeit) f |= afLieferbarkeit;
    if (format < 250) {
        if (!Modellart.empty() && !equalsAsciiNoCase(Modellart, "Katalogmodell"))
            f |= afSondermodell;
        if (equalsAsciiNoCase(Modellart, "Limited special model"))
            f |= afLimitiertesModell;
    }
    return f;
}

void TDaten::SetzeArtikelflags(std::uint16_t f, int format)
{
    Originalverpackung = (f & afOriginalverpackung) ? 1 : 0;
    Gealtert = (f & afGealtert) ? 1 : 0;
    IstRauchgenerator = (f & afIstRauchgenerator) ? 1 : 0;
    IstIB = (f & afIstIB) ? 1 : 0;
    IstSB = (f & afIstSB) ? 1 : 0;
    Kinematik = (f & afKinematik) ? 1 : 0;
    Lieferbarkeit = (f & afLieferbarkeit) ? 1 : 0;
    if (format < 250) {
        if (f & afSondermodell)
            Modellart = "Special model";
        if (f & afLimitiertesModell)
            Modellart = "Limited special model";
    }
}

TText* TDaten::NotizAnlegen()
{
    if (!notiz_) {
        notiz_ = std::make_unique<TText>();
        notiz_->Artikel = this;
    }
    return notiz_.get();
}

void TDaten::SetzeNotiz(std::unique_ptr<TText> notiz)
{
    notiz_ = std::move(notiz);
    if (notiz_)
        notiz_->Artikel = this;
}

std::unique_ptr<TText> TDaten::NotizAbgeben() { return std::move(notiz_); }

void ArtikelVerketten(ArtikelHandle a, ArtikelHandle b)
{
    a->SetzeNachfolger(b);
    a->SetzeAnzeigeNachfolger(b);
    b->SetzeVorgaenger(a);
    b->SetzeAnzeigeVorgaenger(a);
}

void ArtikelFreigeben(ArtikelHandle head)
{
    while (head) {
        ArtikelHandle next = head->Nachfolger();
        delete head;
        head = next;
    }
}
