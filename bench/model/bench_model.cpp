// Builds 100,000 typical items (about 20 filled texts each, with notes), then
// copies and frees them; prints times and heap bytes per item.
#include "model/daten.h"
#include "model/kategorie.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Sums the bytes malloc has handed out from its arenas (uordblks) and those in blocks mapped on
// their own (hblkhd). Without the second, large allocations that glibc serves through mmap would
// be missed.
std::size_t heapInUse()
{
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

double ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Every value follows from i alone, so each run builds the same data. Remainders such as i % 250
// give texts shared by many items, while inventory number, short text and picture name differ for
// each one. Item 300 gets category 1, "BR 50" and "Regal 20".
void fill(TDaten& d, int i)
{
    const std::string n = std::to_string(i);
    d.Kategorienummer = 1 + i % 12;
    d.Inventarnummer = AnsiString(n);
    d.Firma = "Velmar";
    d.Nummer = AnsiString(std::to_string(30000 + i));
    d.Haendler = "Modellbahn Schmidt";
    d.Bahngesell = "DB";
    d.Baureihe = AnsiString("BR " + std::to_string(i % 250));
    d.Betriebsnr = AnsiString("50 " + std::to_string(1000 + i % 9000));
    d.Kurztext = AnsiString("Gueterzuglok mit Wannentender " + n);
    d.Art = "Dampflok";
    d.Farbgebung = "schwarz/rot";
    d.Epoche = "III";
    d.Aufbewahrungsort = AnsiString("Regal " + std::to_string(i % 40));
    d.Digitalschnittstelle = "NEM 652";
    d.Digitaldecoder = "mfx";
    d.Digitaladresse = AnsiString(std::to_string(i % 255));
    d.Achsfolge = "1'E h2";
    d.Bild1 = AnsiString("lok" + n + ".jpg");
    d.Lichtwechsel = "weiss/rot";
    d.Kupplung = "Kurzkupplung";
    d.Modellname = "Rheingold";
    d.Katalogwert = 249.0;
    d.Kaufpreis = 199.0;
    d.Laenge = 263.5;
    d.NotizAnlegen()->Text = "Digital umgebaut";
}

// Returns the first item of the chain, or null when count is 0; the caller releases it through
// ArtikelFreigeben. Keeping last spares a walk from the head for each append.
ArtikelHandle build(int count)
{
    ArtikelHandle head = nullptr, last = nullptr;
    for (int i = 0; i < count; ++i) {
        ArtikelHandle h = new TDaten;
        fill(*h, i);
        if (last)
            ArtikelVerketten(last, h);
        else
            head = h;
        last = h;
    }
    return head;
}
}

int main()
{
    constexpr int kCount = 100000;
    const std::size_t before = heapInUse();
    auto t0 = Clock::now();
    ArtikelHandle head = build(kCount);
    auto t1 = Clock::now();
    // Read while only the first list exists, so the per-item figure leaves out the copies made
    // below.
    const std::size_t after = heapInUse();

    // Copy every item into a second list, as the entry window and paste do.
    ArtikelHandle copyHead = nullptr, copyLast = nullptr;
    for (ArtikelHandle h = head; h; h = h->Nachfolger()) {
        ArtikelHandle c = new TDaten;
        c->NotizAnlegen();
        c->Zuweisen(*h);
        if (copyLast)
            ArtikelVerketten(copyLast, c);
        else
            copyHead = c;
        copyLast = c;
    }
    auto t2 = Clock::now();
    // Both lists are released between t2 and t3, so this time covers 200,000 items, against
    // 100,000 for build and for copy.
    ArtikelFreigeben(copyHead);
    ArtikelFreigeben(head);
    auto t3 = Clock::now();

    std::printf("items: %d\n", kCount);
    std::printf("sizeof(TDaten): %zu bytes\n", sizeof(TDaten));
    std::printf("build: %.1f ms\n", ms(t0, t1));
    std::printf("copy:  %.1f ms\n", ms(t1, t2));
    std::printf("free:  %.1f ms (both lists)\n", ms(t2, t3));
    // The growth holds texts and notes as well as the TDaten objects; 150,000,000 bytes more would
    // print as 1500.
    std::printf("heap per typical item: %.0f bytes\n", double(after - before) / kCount);
    return 0;
}
