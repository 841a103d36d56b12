/*
 * Turns items, totals and date patterns into the texts of the list and the status display.
 * MarkeSetzen first notes which fields have a column of their own; ZellText needs that mark to
 * leave those parts out of the composed number and description cells. Listensummen adds up the
 * rows, and StatusPreisText and StatusMengenText format its sums for the chosen mode. The
 * remaining functions derive a date pattern and its separator and complete a file name from the
 * command line. Apart from the date settings, which DatumstrennerVon changes for a moment, the
 * functions work on their arguments.
 */
#include "mainwindow/zelltexte.h"

#include "model/dokument.h"
#include "model/feldcodes.h"
#include "model/texte.h"
#include "platform/datetime.h"
#include "platform/format.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

// The time-stamp pattern "mm/dd/yyyy hh:MM" with its separators as literals.
constexpr const char* Zeitstempelmuster = "mm'/'dd'/'yyyy hh':'nn";

// The option picks the unit text and nothing else: v is printed as it comes, without conversion.
AnsiString Laengentext(double v, const Listenoptionen& o)
{
    if (o.metrisch)
        return FormatAnsi("%.2n %s", {v, Laengeneinheit});
    return FormatAnsi("%.2n lines", {v});
}

bool Schalter(const TKategorie& k, Feldschalter s)
{
    return k.Feldschalter[std::size_t(s)] != 0;
}

// Joins prefix, number and suffix with blanks, leaving out a part that has its own column (2 or 4)
// or is empty. "A", "12" and "b" give "A 12 b" without these columns, and "12 b" when column 2 is
// shown.
AnsiString Artikelnummer(const TDaten& a, const TKatMarke& m)
{
    const bool praefixSpalte = m.Hat(2), suffixSpalte = m.Hat(4);
    if (praefixSpalte && suffixSpalte)
        return a.Nummer;
    AnsiString t;
    if (!praefixSpalte && !a.NummerPraefix.empty())
        t = a.NummerPraefix + " ";
    t += a.Nummer.view();
    if (!suffixSpalte && !a.NummerSuffix.empty()) {
        t += ' ';
        t += a.NummerSuffix.view();
    }
    return t;
}

AnsiString Beschreibung(const TDaten& a, const TKategorie& k, const TKatMarke& m, const Listenoptionen& o)
{
    // A part joins the description under four conditions: no column of its own, its option on, a
    // value present, and its switch on in the item's category.
    auto teil = [&](std::int32_t code, bool option, const AnsiString& wert, Feldschalter s) {
        return !m.Hat(code) && option && !wert.empty() && Schalter(k, s);
    };
    AnsiString t;
    if (teil(9, o.RazuInText, a.Bahngesell, fsBahngesell))
        t += (a.Bahngesell + " ").view();
    if (teil(10, o.BRInText, a.Baureihe, fsBaureihe))
        t += (a.Baureihe + " ").view();
    if (teil(13, o.TypeInText, a.Art, fsArt))
        t += (a.Art + " ").view();
    // Parts before the short text bring a trailing blank and parts after it a leading one, so a
    // missing part leaves no double gap: "AB", "103", "Express" and colour "red" give "AB 103
    // Express (red)".
    t += a.Kurztext.view();
    if (teil(16, o.FarbeInText, a.Farbgebung, fsFarbgebung))
        t += (" (" + a.Farbgebung + ")").view();
    if (teil(46, o.WappenInText, a.Wappen, fsWappen))
        t += (" " + a.Wappen).view();
    if (teil(47, o.NameInText, a.Modellname, fsModellname))
        t += (" \"" + a.Modellname + "\"").view();
    return t;
}

}  // namespace

std::optional<AnsiString> Spaltentitel(std::int32_t code, const Listenoptionen& o)
{
    if (code == 6) {
        if (o.Sammlerkatalog.empty())
            return AnsiString(TxtKatalogNr);
        return o.Sammlerkatalog + TxtNummer;
    }
    // Code 101 reads name 0, so IstZusatzfeld must let through no code beyond the end of the name
    // array. An empty name is returned as an empty title, not as nullopt.
    if (IstZusatzfeld(code))
        return o.Zusatzfeldnamen[std::size_t(code - 101)];
    if (const FeldInfo* f = FeldInfoZu(code); f && f->titel)
        return AnsiString(f->titel);
    return std::nullopt;
}

AnsiString ZellText(const Dokument& dok, const TZelle& spalte, const TDaten& a, const TKatMarke& marke,
                    const Listenoptionen& o)
{
    const std::int32_t code = spalte.Feldcode;
    const FeldInfo* info = FeldInfoZu(code);
    if (!info)
        return {};
    // An item whose category number lies outside the array reads as a
    // category with every switch off.
    const TKategorie& kat = dok.KategorieVon(a);
    if (!kat.ZeigtFeld(code))
        return {};

    // The cases read the item through the member pointers in info without testing them, so the
    // field table must set the matching pointer for each code listed here. The text pointer is
    // tested after the switch.
    switch (code) {
    case 3: return Artikelnummer(a, marke);
    case 12: return Beschreibung(a, kat, marke, o);
    case 17:
    case 19:
    case 45: return dok.Geldtext(a.*(info->zahl));
    // The same product that Listensummen::Hinzu adds, so a row and the total rest on equal
    // amounts: 3 pieces at 12.50 make 37.50.
    case 18: return dok.Geldtext(static_cast<double>(static_cast<long double>(a.Stueck) * a.Katalogwert));
    case 75: return dok.Geldtext(static_cast<double>(static_cast<long double>(a.Stueck) * a.Kaufpreis));
    case 76: return dok.Geldtext(static_cast<double>(static_cast<long double>(a.Stueck) * a.Schaetzwert));
    case 74:
        // Change of the catalogue value against the purchase price: 80 paid and 100 now give 25.00
        // %. Without a positive price the cell stays empty, which also avoids a division by zero.
        if (a.Kaufpreis > 0)
            return FormatAnsi("%.2n %%", {double((a.Katalogwert - a.Kaufpreis) * 100 / a.Kaufpreis)});
        return {};
    case 28:
    case 79:
    case 80: return Laengentext(a.*(info->zahl), o);
    case 29: return FormatAnsi("%.2n %s", {a.Gewicht, Gewichtseinheit});
    case 20:
    case 21: {
        const TDateTime d = a.*(info->zahl);
        if (IstFehlendesDatum(d))
            return {};
        return AnsiString::fromQString(FormatDateTime(Datumseinstellung().kurzesDatumsformat.toStdString(), d));
    }
    case 81:
    case 82:
        // Always month/day/year with slashes, whatever the date separator.
        return AnsiString::fromQString(FormatDateTime(Zeitstempelmuster, a.*(info->zahl)));
    case 44: return Zustandstext(a.Modellzustand);
    // The n format expects a floating-point value, hence the cast of the count.
    case 78: return FormatAnsi("%.0n", {double(a.Auflage)});
    case 7:
    case 91: return FormatAnsi("%d", {a.*(info->ganzzahl)});
    case 5:
    case 22:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42: return a.*(info->flag) ? AnsiString(info->listenflag) : AnsiString();
    default: break;
    }
    if (info->text)
        return a.*(info->text);
    return {};
}

bool SpalteVorhanden(const TZellen& spalten, std::int32_t code)
{
    for (const TZelle& z : spalten)
        if (z.Feldcode == code)
            return true;
    return false;
}

// Must run again whenever the columns change; with a stale mark the number and description cells
// would repeat a part shown elsewhere or drop one shown nowhere.
void MarkeSetzen(TKatMarke& marke, const TZellen& spalten)
{
    marke.Zuruecksetzen();
    for (std::int32_t code : TKatMarke::Feldcodes)
        marke.Setze(code, SpalteVorhanden(spalten, code));
}

// Called once per row: an item with 3 pieces at 10.00 raises Positionen by 1, Stueck by 3 and the
// value by 30.00. An item with 0 pieces still counts as a position.
void Listensummen::Hinzu(std::int32_t stueck, double katalogwert, double kaufpreis, double schaetzwert)
{
    ++Positionen;
    Stueck += stueck;
    Katalogwert += double(static_cast<long double>(stueck) * katalogwert);
    Kaufpreis += double(static_cast<long double>(stueck) * kaufpreis);
    Schaetzwert += double(static_cast<long double>(stueck) * schaetzwert);
}

namespace {
// Totals are cut rather than rounded up at half a cent.
QString Summentext(const AnsiString& waehrung, double betrag)
{
    // 12.345 becomes 12.34499 and shows as 12.34 with two decimals. A sum of exactly 0 becomes
    // -0.00001, which the next step sets back to 0.
    double v = betrag - 0.00001;
    // An amount that shows as zero shows without a sign.
    if (std::fabs(v) < 0.005)
        v = 0;
    return Format(TxtGeldsumme, {waehrung, v});
}
}

// Modes 4 and 5 are differences from the purchase total and can be negative. Modes 6 and 7 are
// percentages of it: 200 paid and 250 catalogue value give 25.00 % in mode 6, while a total that
// is not positive gives "---". For an unknown mode nullopt tells the caller that there is no text.
std::optional<QString> StatusPreisText(const Dokument& dok, int modus, const Listensummen& s)
{
    switch (modus) {
    case 1: return Summentext(dok.Dateiwaehrung, s.Katalogwert);
    case 2: return QStringLiteral("PP: ") + Summentext(dok.Dateiwaehrung, s.Kaufpreis);
    case 3: return QStringLiteral("EV: ") + Summentext(dok.Dateiwaehrung, s.Schaetzwert);
    case 4: return QStringLiteral("D(PP): ") + Summentext(dok.Dateiwaehrung, s.Katalogwert - s.Kaufpreis);
    case 5: return QStringLiteral("D(EV): ") + Summentext(dok.Dateiwaehrung, s.Schaetzwert - s.Kaufpreis);
    case 6:
        if (s.Kaufpreis > 0)
            return Format("W(K): %.2n %%", {(s.Katalogwert - s.Kaufpreis) * 100 / s.Kaufpreis});
        return QStringLiteral("---");
    case 7:
        if (s.Kaufpreis > 0)
            return Format("W(S): %.2n %%", {(s.Schaetzwert - s.Kaufpreis) * 100 / s.Kaufpreis});
        return QStringLiteral("---");
    default: return std::nullopt;
    }
}

std::optional<QString> StatusMengenText(int modus, const Listensummen& s)
{
    switch (modus) {
    case 1: return Format("%1.0n ", {double(s.Stueck)}) + QLatin1String(TxtStueck);
    case 2: return Format("%1.0n ", {double(s.Positionen)}) + QLatin1String(TxtPositionen);
    default: return std::nullopt;
    }
}

// 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and 4. The value must fit into an
// int.
int RundenGerade(double v)
{
    return int(std::nearbyint(v));  // the default rounding mode rounds halves to even
}

namespace {
// True when the pattern holds a run of three or more of the letter (either
// case): a name instead of a number.
bool NenntNamen(const QString& muster, QChar buchstabe)
{
    // Another character restarts the count, so "mm" passes as a number and "MMM" as a name. The
    // letter must be given in lower case, since the pattern's characters are lowered before
    // comparing.
    int lauf = 0;
    for (QChar c : muster) {
        lauf = c.toLower() == buchstabe ? lauf + 1 : 0;
        if (lauf >= 3)
            return true;
    }
    return false;
}

// Day, month and year as numbers, in the order the pattern has them.
QString NumerischesMuster(const QString& muster)
{
    // Collects each letter once, at its first appearance: "dddd, d. MMMM yyyy" gives "dmy", and
    // with the dot as first separator the result is "dd.mm.yyyy".
    QString reihe;
    for (QChar c : muster) {
        const QChar k = c.toLower();
        if ((k == QLatin1Char('d') || k == QLatin1Char('m') || k == QLatin1Char('y')) && !reihe.contains(k))
            reihe += k;
    }
    // A part the pattern lacks is appended, so the result has day, month and year in any case:
    // "MMM yyyy" becomes "mm-yyyy-dd".
    for (QChar k : {QLatin1Char('y'), QLatin1Char('m'), QLatin1Char('d')})
        if (!reihe.contains(k))
            reihe += k;
    QChar trenner = QLatin1Char('-');
    for (QChar c : muster)
        if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-')) {
            trenner = c;
            break;
        }
    QStringList teile;
    for (QChar k : reihe)
        teile << (k == QLatin1Char('y') ? QStringLiteral("yyyy") : QString(2, k));
    return teile.join(trenner);
}
}  // namespace

QString DatumsformatAusSystem(const QString& kurzformat, bool cLocale)
{
    // Names of months read badly in a list of dates ("7 05 2021" once the
    // name became a number): numbers with a separator instead.
    if (cLocale)
        return QStringLiteral("yyyy-mm-dd");
    if (NenntNamen(kurzformat, QLatin1Char('m')) || NenntNamen(kurzformat, QLatin1Char('d')))
        return NumerischesMuster(kurzformat);
    QString p = kurzformat;
    // Widens a two-digit year to four digits: in "dd.mm.yy" the year is found at index 6 and two
    // letters are inserted there. The loop stops at the first year found, so "yyyy" stays as it
    // is.
    for (int i = 0; i + 1 < p.size(); ++i) {
        if (p.mid(i, 2) == QLatin1String("yy")) {
            if (p.mid(i, 4) != QLatin1String("yyyy"))
                p.insert(i, QLatin1String("yy"));
            break;
        }
    }
    return p.trimmed();
}

QString KommandozeilenDatei(const QStringList& argumente, const QString& programmverzeichnis)
{
    // A path with blanks that arrived split into several arguments becomes one name again.
    QString name = NativePath(argumente.join(QLatin1Char(' ')));
    // Extension: from the last dot of the file-name part.
    const int schnitt = int(name.lastIndexOf(QLatin1Char('/')));
    const int punkt = int(name.lastIndexOf(QLatin1Char('.')));
    // A dot before the last slash belongs to a folder: "/a.b/list" has no extension and becomes
    // "/a.b/list.swd". Another extension is replaced, so "list.txt" becomes "list.swd".
    const QString endung = punkt > schnitt ? name.mid(punkt).toLower() : QString();
    if (endung != QLatin1String(".swd") && endung != QLatin1String(".swv"))
        name = (punkt > schnitt ? name.left(punkt) : name) + QStringLiteral(".swd");
    // A bare file name is looked for in the program's folder. The folder is put in front without a
    // separator, so it must already end with one.
    if (name.size() > 2 && !name.contains(QLatin1Char('/')) && !HasDrivePart(name))
        name.prepend(programmverzeichnis);
    return name;
}

QChar DatumstrennerVon(const QString& muster)
{
    // Starts from the current separator, which remains the answer for a pattern made of nothing
    // but day, month and year letters.
    QChar trenner = Datumseinstellung().datumstrenner;
    for (QChar c : muster) {
        const QChar k = c.toLower();
        if (k != QLatin1Char('d') && k != QLatin1Char('m') && k != QLatin1Char('y'))
            trenner = c;
    }
    // "/" in a pattern writes the current separator: use the one just found.
    const QChar vorher = Datumseinstellung().datumstrenner;
    // The setting is shared, so it is changed just for this one call and put back before another
    // date is formatted.
    Datumseinstellung().datumstrenner = trenner;
    const QString text = FormatDateTime(muster.toStdString(), 1.0);
    Datumseinstellung().datumstrenner = vorher;
    // The formatted text has the last word, because the pattern may quote its separators: in
    // "yyyy'-'mm'-'dd" the first loop ends on the quote mark, while the text holds the hyphen.
    for (QChar c : text)
        if (!c.isDigit())
            trenner = c;
    return trenner;
}
