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

// Beside the data an item holds only its notes and the four links; a member
// added to TDaten itself instead of Artikeldaten would not be copied.
static_assert(sizeof(TDaten) == sizeof(Artikeldaten) + sizeof(TText) + 4 * sizeof(ArtikelHandle),
              "item data belongs in Artikeldaten");

void TDaten::Zuweisen(const TDaten& q)
{
    if (&q == this)
        return;
    Artikeldaten::operator=(q);
    if (hatNotiz_ && q.hatNotiz_)
        notiz_.Text = q.notiz_.Text;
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
    if (!hatNotiz_) {
        notiz_ = TText{AnsiString(), this};
        hatNotiz_ = true;
    }
    return &notiz_;
}

void TDaten::SetzeNotiz(std::unique_ptr<TText> notiz)
{
    hatNotiz_ = notiz != nullptr;
    notiz_ = TText{notiz ? std::move(notiz->Text) : AnsiString(), notiz ? this : nullptr};
}

std::unique_ptr<TText> TDaten::NotizAbgeben()
{
    if (!hatNotiz_)
        return nullptr;
    auto notiz = std::make_unique<TText>(std::move(notiz_));
    notiz_ = TText{};
    hatNotiz_ = false;
    return notiz;
}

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
