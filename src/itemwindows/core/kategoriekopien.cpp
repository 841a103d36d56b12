/*
 * Keeps the category editor's list as independent copies and writes it back to the document in one
 * step. KopienAnlegen makes the copies, ArtikelMarkieren flags those in use, and the list
 * functions move, add and remove entries while the document stays untouched. AlteNummer travels
 * with each entry and is the only link from a copy back to the items, which KategorienUebernehmen
 * uses to renumber them. The two path functions at the end convert icon file names between stored
 * and loadable form.
 */
#include "itemwindows/core/kategoriekopien.h"

#include "model/dokument.h"
#include "platform/paths.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

TKategorieCacheArray KopienAnlegen(const TKategorieArray& kategorien)
{
    TKategorieCacheArray kopien;
    if (kategorien.empty()) {
        // AlteNummer stays 0 in this entry, so the takeover hands it no items.
        kopien.emplace_back();  // a default category "Standard", new
        return kopien;
    }
    kopien.reserve(kategorien.size());
    for (std::size_t i = 0; i < kategorien.size(); ++i) {
        TKategorieCache c;
        c.Kategorie->Zuweisen(*kategorien[i]);
        // Items name their category by position, whatever number the file
        // stored with it.
        c.AlteNummer = std::int32_t(i + 1);
        kopien.push_back(std::move(c));
    }
    return kopien;
}

// Finds a copy by position, not by AlteNummer, so it must run straight after KopienAnlegen, before
// entries are moved, added or removed.
void ArtikelMarkieren(TKategorieCacheArray& kopien, ArtikelHandle erster, const Fortschrittsschritt& schritt)
{
    const auto anzahl = std::int64_t(kopien.size());
    for (ArtikelHandle a = erster; a; a = a->Nachfolger()) {
        const std::int64_t n = a->Kategorienummer;
        if (n >= 1 && n <= anzahl)
            kopien[std::size_t(n - 1)].HatArtikel = 1;
        if (schritt)
            schritt();
    }
}

int KopieVerschieben(TKategorieCacheArray& kopien, int index, int richtung)
{
    const int ziel = index + richtung;
    if (index < 0 || index >= int(kopien.size()) || ziel < 0 || ziel >= int(kopien.size()) || richtung == 0)
        return index;
    // Whole entries change places, so AlteNummer and HatArtikel stay with their category and the
    // later renumbering still finds its items.
    std::swap(kopien[std::size_t(index)], kopien[std::size_t(ziel)]);
    return ziel;
}

bool KopieLoeschbar(const TKategorieCacheArray& kopien, int index)
{
    return index >= 0 && index < int(kopien.size()) && kopien.size() > 1 && !kopien[std::size_t(index)].HatArtikel;
}

int KopieAnhaengen(TKategorieCacheArray& kopien)
{
    TKategorieCache c;
    c.Kategorie->Name = TxtNeueKategorie;
    kopien.push_back(std::move(c));
    return int(kopien.size()) - 1;
}

int KopieEntfernen(TKategorieCacheArray& kopien, int index)
{
    if (!KopieLoeschbar(kopien, index))
        return -1;
    kopien.erase(kopien.begin() + index);
    // After the erase the next entry sits at index, so the selection stays there; of three copies,
    // removing index 2 selects 1.
    return std::min(index, int(kopien.size()) - 1);
}

// Tells the caller whether ZusatznameFuerAlle would overwrite a caption in another copy. k counts
// from 1 while the array counts from 0, and a k outside 1 to 11 answers false.
bool ZusatznameAnderswo(const TKategorieCacheArray& kopien, int aktuell, int k)
{
    if (k < 1 || k > 11)
        return false;
    for (std::size_t i = 0; i < kopien.size(); ++i)
        if (int(i) != aktuell && !kopien[i].Kategorie->Zusatznamen[std::size_t(k - 1)].trimmed().empty())
            return true;
    return false;
}

void ZusatznameFuerAlle(TKategorieCacheArray& kopien, int aktuell, int k, bool aktivieren)
{
    if (k < 1 || k > 11 || aktuell < 0 || aktuell >= int(kopien.size()))
        return;
    const AnsiString name = kopien[std::size_t(aktuell)].Kategorie->Zusatznamen[std::size_t(k - 1)];
    for (std::size_t i = 0; i < kopien.size(); ++i) {
        if (int(i) == aktuell)
            continue;
        TKategorie& kat = *kopien[i].Kategorie;
        kat.Zusatznamen[std::size_t(k - 1)] = name;
        // The switch is only ever turned on here; without aktivieren the other copies keep their
        // own setting. An empty caption is copied like any other.
        if (aktivieren)
            kat.Feldschalter[std::size_t(fsZusatz1 + k - 1)] = 1;
    }
}

void DokumentvorgabenSetzen(Dokument& dok, const Dokumentvorgaben& v)
{
    dok.Spurweitenindex = v.Spurweitenindex;
    dok.Mittelleiterunterstuetzung = v.Mittelleiter;
    dok.Sammlerkatalogunterstuetzung = v.Sammlerkatalog;
    dok.Spurweitenname = v.Spurweitenname;
}

// The copies are only read and keep their old AlteNummer. A second call with the same copies would
// therefore map the already renumbered items again; fresh copies are needed after a takeover.
Uebernahmeergebnis KategorienUebernehmen(const TKategorieCacheArray& kopien, TKategorieArray& kategorien,
                                         ArtikelHandle erster, const Fortschrittsschritt& schritt)
{
    Uebernahmeergebnis e;
    TKategorieArray neu;
    neu.reserve(kopien.size());
    for (std::size_t i = 0; i < kopien.size(); ++i) {
        auto k = std::make_unique<TKategorie>();
        k->Zuweisen(*kopien[i].Kategorie);
        k->Nummer = std::int32_t(i + 1);
        neu.push_back(std::move(k));
        if (schritt)
            schritt();
    }
    // The new array is complete before it replaces the old one, so the document never holds a
    // half-built list.
    kategorien = std::move(neu);
    e.Kategorien = int(kategorien.size());

    // Old number -> new number; the first copy with that number wins. A new
    // copy (0) takes over no items.
    std::unordered_map<std::int32_t, std::int32_t> neueNummer;
    neueNummer.reserve(kopien.size());
    for (std::size_t i = 0; i < kopien.size(); ++i)
        if (kopien[i].AlteNummer != 0)
            neueNummer.try_emplace(kopien[i].AlteNummer, std::int32_t(i + 1));

    // Each item is looked up once, by the number it had before, so exchanges cannot collide: with
    // copies whose AlteNummer is 2 and 1, items numbered 1 become 2 and items numbered 2 become 1.
    // If category 2 of three was removed, 3 becomes 2.
    for (ArtikelHandle a = erster; a; a = a->Nachfolger()) {
        const auto it = neueNummer.find(a->Kategorienummer);
        if (it == neueNummer.end()) {
            ++e.Unbekannt;
            continue;
        }
        if (a->Kategorienummer != it->second) {
            a->Kategorienummer = it->second;
            ++e.Umnummeriert;
        }
    }
    return e;
}

QString Symbolpfad(const AnsiString& symboldatei, const QString& programmordner)
{
    const QString name = NativePath(symboldatei.toQString());
    if (name.isEmpty())
        return {};
    // The two parts are joined as they stand, so programmordner has to end with a separator.
    return HasDrivePart(name) ? name : programmordner + name;
}

AnsiString ProgrammpfadEntfernen(const QString& pfad, const QString& programmordner)
{
    const QString p = NativePath(pfad);
    QString ordner = NativePath(programmordner);
    // The closing slash makes the prefix end at a folder boundary; without it "/app" would also
    // match "/apple/x.ico".
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity fall = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity fall = Qt::CaseSensitive;
#endif
    // The size test also rules out the folder itself, which would leave an empty name. The path
    // goes back as it was passed in, not in its NativePath form.
    if (ordner.isEmpty() || p.size() <= ordner.size() || !p.startsWith(ordner, fall))
        return AnsiString::fromQString(pfad);
    QString rest = p.mid(ordner.size());
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return AnsiString::fromQString(rest);
}
