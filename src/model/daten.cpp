#include "model/daten.h"
#include "model/kategorie.h"
#include "platform/speicherwaechter.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace {
// Items are allocated from slabs of 1 MB aligned to their size: malloc
// would add its header and rounding to each of a collection's items, and a
// file's items then lie side by side in reading order. A freed slot finds
// its slab by its address. A slab that empties stays for the next items, as
// malloc keeps its heap: opening the next file then writes to pages already
// at hand instead of fresh ones, which cost far more than the writes.
// Under AddressSanitizer every slot but the live items is poisoned.
constexpr std::size_t kPlatte = std::size_t(1) << 20;

struct Platte {
    Platte* naechste = nullptr;  // list of slabs with a free slot
    Platte* vorige = nullptr;
    void* frei = nullptr;       // freed slots, linked through their first word
    std::uint32_t belegt = 0;   // live items
    std::uint32_t benutzt = 0;  // slots handed out once; the rest were never touched
    bool offen = false;         // in the list
};
constexpr std::size_t kKopf = (sizeof(Platte) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
constexpr std::size_t kSlot = (sizeof(TDaten) + alignof(TDaten) - 1) & ~(alignof(TDaten) - 1);
constexpr std::uint32_t kPlaetze = std::uint32_t((kPlatte - kKopf) / kSlot);
static_assert(alignof(TDaten) <= alignof(std::max_align_t));
static_assert(kKopf % AsanKoernung == 0 && kSlot % AsanKoernung == 0, "slots poisoned whole");

class Plattenspeicher {
public:
    void* Nehmen()
    {
        std::lock_guard<std::mutex> sperre(m_);
        Platte* p = offen_;
        if (!p)
            p = Anlegen();
        void* slot;
        if (p->frei) {
            slot = p->frei;
            AsanFreigeben(slot, kSlot);
            p->frei = *static_cast<void**>(slot);
        } else {
            slot = reinterpret_cast<char*>(p) + kKopf + std::size_t(p->benutzt++) * kSlot;
            AsanFreigeben(slot, kSlot);
        }
        if (++p->belegt == kPlaetze)
            Aushaengen(p);
        return slot;
    }

    void Geben(void* slot) noexcept
    {
        std::lock_guard<std::mutex> sperre(m_);
        Platte* p = reinterpret_cast<Platte*>(reinterpret_cast<std::uintptr_t>(slot) & ~(kPlatte - 1));
        *static_cast<void**>(slot) = p->frei;
        AsanSperren(slot, kSlot);
        p->frei = slot;
        if (!p->offen)
            Einhaengen(p);
        if (--p->belegt > 0)
            return;
        // handed out from the start again: the next file's items in order
        p->frei = nullptr;
        p->benutzt = 0;
    }

private:
    Platte* Anlegen()
    {
        // twice the size mapped, then trimmed to an aligned slab
        void* roh = mmap(nullptr, 2 * kPlatte, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (roh == MAP_FAILED)
            throw std::bad_alloc();
        const std::uintptr_t anfang = reinterpret_cast<std::uintptr_t>(roh);
        const std::uintptr_t ausgerichtet = (anfang + kPlatte - 1) & ~(kPlatte - 1);
        if (ausgerichtet > anfang)
            munmap(roh, ausgerichtet - anfang);
        if (const std::uintptr_t rest = anfang + 2 * kPlatte - (ausgerichtet + kPlatte))
            munmap(reinterpret_cast<void*>(ausgerichtet + kPlatte), rest);
        Platte* p = new (reinterpret_cast<void*>(ausgerichtet)) Platte;
        AsanSperren(reinterpret_cast<char*>(p) + kKopf, kPlatte - kKopf);
        // the live items' texts are on the heap
        LsanDurchsuchen(p, kPlatte);
        Einhaengen(p);
        return p;
    }
    void Einhaengen(Platte* p) noexcept
    {
        p->vorige = nullptr;
        p->naechste = offen_;
        if (offen_)
            offen_->vorige = p;
        offen_ = p;
        p->offen = true;
    }
    void Aushaengen(Platte* p) noexcept
    {
        (p->vorige ? p->vorige->naechste : offen_) = p->naechste;
        if (p->naechste)
            p->naechste->vorige = p->vorige;
        p->naechste = p->vorige = nullptr;
        p->offen = false;
    }

    std::mutex m_;
    Platte* offen_ = nullptr;
};

Plattenspeicher& Artikelspeicher()
{
    // never destroyed: items may still be freed while the program ends
    static Plattenspeicher* speicher = new Plattenspeicher;
    return *speicher;
}
}  // namespace

void* TDaten::operator new(std::size_t n)
{
    if (n != sizeof(TDaten))
        return ::operator new(n);
    return Artikelspeicher().Nehmen();
}

void TDaten::operator delete(void* p, std::size_t n) noexcept
{
    if (!p)
        return;
    if (n != sizeof(TDaten))
        return ::operator delete(p);
    Artikelspeicher().Geben(p);
}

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
    if (Originalverpackung)
        f |= afOriginalverpackung;
    if (Gealtert)
        f |= afGealtert;
    if (IstRauchgenerator)
        f |= afIstRauchgenerator;
    if (IstIB)
        f |= afIstIB;
    if (IstSB)
        f |= afIstSB;
    if (Kinematik)
        f |= afKinematik;
    if (Lieferbarkeit)
        f |= afLieferbarkeit;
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
