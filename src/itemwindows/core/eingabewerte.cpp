/*
 * Turns the texts typed into the entry window's edits into numbers and dates, and back again. The
 * money, length and weight readers first rewrite grouping characters on the QString, then share
 * zahlAus, which normalises the text and hands it to DezimalWert. Quantity and date repair return
 * a small struct with a warning flag instead of showing anything, so the caller must look at that
 * flag. Dates go through TryStrToDate, and a text it rejects ends as the missing date. The picture
 * dialog's filter is also put together here, from a fixed set of suffixes and those Qt reports.
 */
#include "itemwindows/core/eingabewerte.h"

#include "model/texte.h"
#include "platform/format.h"
#include "platform/inifile.h"
#include "settings/sprachdatei.h"

#include <QImageReader>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace {
bool istZiffer(char c)
{
    return c >= '0' && c <= '9';
}

std::int32_t begrenzt(long long v)
{
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(v);
}

bool istLeerzeichen(QChar c)
{
    return c == QChar(0x20) || c == QChar(0xA0) || c == QChar(0x2009) || c == QChar(0x202F);
}
bool istApostroph(QChar c)
{
    return c == QChar(0x27) || c == QChar(0x2019);
}

// Whether c groups digits in the locale: its own separator, or any blank or
// apostrophe where it groups with one of those.
bool gruppiert(QChar c, const FormatLocale& locale)
{
    const QChar t = locale.tausendertrenner;
    // A locale without grouping has a null separator; it must match nothing, so that no character
    // is rewritten or dropped on its account.
    if (t.isNull())
        return false;
    if (istLeerzeichen(t))
        return istLeerzeichen(c);
    if (istApostroph(t))
        return istApostroph(c);
    return c == t;
}

// The prepared text as the decimal reader takes it.
double zahlAus(const QString& text)
{
    // The conversion to AnsiString comes after the callers have replaced the grouping characters:
    // one such as U+202F has no Windows-1252 byte and could no longer be recognised afterwards.
    AnsiString s = AnsiString::fromQString(text);
    ZahlNormieren(s);
    return DezimalWert(s.view());
}
}

std::int32_t GanzzahlWert(std::string_view t)
{
    return GanzzahlAmAnfang(t, true);
}

double DezimalWert(std::string_view t)
{
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    std::string zahl;
    std::size_t start = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    bool ziffern = false, punkt = false;
    for (; i < t.size(); ++i) {
        if (istZiffer(t[i]))
            ziffern = true;
        else if (t[i] == '.' && !punkt)
            punkt = true;
        else
            break;
    }
    // A sign or a point alone is no number: "-" and "." give 0, while "-.5" and "5." go on to the
    // conversion.
    if (!ziffern)
        return 0.0;
    std::size_t ende = i;
    // An exponent counts only when digits follow it.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        // j looks ahead while ende stays put, so an incomplete exponent is cut off: "3e+" gives 3,
        // "3e+2" gives 300.
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        if (j < t.size() && istZiffer(t[j])) {
            while (j < t.size() && istZiffer(t[j]))
                ++j;
            ende = j;
        }
    }
    zahl.assign(t.substr(start, ende - start));
    const double v = std::strtod(zahl.c_str(), nullptr);
    // A text such as "1e999" overflows to infinity in strtod; the caller gets 0 for it.
    return std::isfinite(v) ? v : 0.0;
}

double GeldLesen(const QString& text, const FormatLocale& locale)
{
    QString s = text;
    // With "." for thousands and "," for decimals, "1.234,56" becomes "1.234.56" here; normalising
    // then keeps only the last point, which gives 1234.56.
    for (QChar& c : s)
        if (istApostroph(c) || c == locale.dezimaltrenner || gruppiert(c, locale))
            c = QLatin1Char('.');
    return zahlAus(s);
}

double LaengeLesen(const QString& text, const FormatLocale& locale)
{
    // Trimming has to come before the replacement: a trailing blank would turn into the last point
    // and be taken for the decimal one, so "12,5 " would read as 125.
    QString s = text.trimmed();
    for (QChar& c : s)
        if (istApostroph(c) || istLeerzeichen(c) || gruppiert(c, locale))
            c = QLatin1Char('.');
    return zahlAus(s);
}

double GewichtLesen(const QString& text, const FormatLocale& locale)
{
    QString s = text.trimmed();
    const QChar t = locale.tausendertrenner;
    // A "." or "," stays in the text even when it is the thousands separator, because normalising
    // sorts those two out. With blank grouping "1 234,5" becomes "1234,5" here.
    if (t != QLatin1Char('.') && t != QLatin1Char(','))
        s.removeIf([&](QChar c) { return gruppiert(c, locale); });
    return zahlAus(s);
}

QString GruppierungAlsApostroph(const QString& text, const FormatLocale& locale)
{
    QString s = text;
    for (QChar& c : s)
        if (gruppiert(c, locale))
            c = QLatin1Char('\'');
    return s;
}

QString BetragZeigen(double wert, const FormatLocale& locale)
{
    return wert > 0 ? FormatZahl(wert, 2, locale) : QString();
}

QString DatumZeigen(TDateTime wert)
{
    if (IstFehlendesDatum(wert))
        return QString::fromLatin1(TxtFehlendesDatum);
    // The view passed on points into muster, so the byte array needs a name that outlives the
    // call.
    const QByteArray muster = Datumseinstellung().kurzesDatumsformat.toLatin1();
    return FormatDateTime(std::string_view(muster.constData(), std::size_t(muster.size())), wert);
}

TDateTime DatumLesen(const QString& text)
{
    TDateTime d = FehlendesDatum;
    return TryStrToDate(text, d) ? d : FehlendesDatum;
}

QString Bilddateifilter(const QString& alleBilder, const QString& alleDateien)
{
    // Suffixes that name one format, and formats the loader never hands to
    // Qt's readers (an icon goes to the bitmap and PCX readers only).
    static const std::map<QString, QString> gleich = {{QStringLiteral("jpg"), QStringLiteral("jpeg")},
                                                      {QStringLiteral("tif"), QStringLiteral("tiff")}};
    static const QStringList nie = {QStringLiteral("ico"), QStringLiteral("wmf")};
    std::map<QString, QStringList> formate;  // format name -> its suffixes, sorted by name
    // Files a suffix under its format name, so "jpg" and "jpeg" share one entry. The contains
    // check matters because Qt may report suffixes that the fixed list has already added.
    auto aufnehmen = [&](const QString& endung) {
        if (nie.contains(endung))
            return;
        const auto g = gleich.find(endung);
        QStringList& endungen = formate[g == gleich.end() ? endung : g->second];
        if (!endungen.contains(endung))
            endungen << endung;
    };
    for (const char* e : {"bmp", "jpg", "jpeg", "pcx"})
        aufnehmen(QString::fromLatin1(e));
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        aufnehmen(QString::fromLatin1(f).toLower());
    QStringList alle, einzeln;
    for (auto& [name, endungen] : formate) {
        // Sorting makes the filter text independent of the order in which suffixes arrived: the
        // JPEG entry reads "JPEG (*.jpeg *.jpg)".
        endungen.sort();
        QStringList muster;
        for (const QString& e : endungen)
            muster << QStringLiteral("*.") + e;
        alle << muster;
        einzeln << name.toUpper() + QStringLiteral(" (") + muster.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return alleBilder + QStringLiteral(" (") + alle.join(QLatin1Char(' ')) + QStringLiteral(");;")
        + einzeln.join(QStringLiteral(";;")) + QStringLiteral(";;") + alleDateien + QStringLiteral(" (*)");
}

QString BilddateifilterAusSprachdatei()
{
    // These English captions remain when the language file cannot be loaded or a key yields no
    // text; each caption falls back on its own.
    QString alleBilder = QStringLiteral("All pictures"), alleDateien = QStringLiteral("All files");
    if (const std::optional<IniFile> ini = IniFile::load(Sprachdateipfad())) {
        const IniFile::Section* abschnitt = ini->section("FensterEingabeFenster");
        if (const AnsiString* t = Sprachtext(abschnitt, "BildfilterAlleBilder"))
            alleBilder = t->toQString();
        if (const AnsiString* t = Sprachtext(abschnitt, "BildfilterAlleDateien"))
            alleDateien = t->toQString();
    }
    return Bilddateifilter(alleBilder, alleDateien);
}

Mengenschritt RelativeMenge(const AnsiString& text, std::int32_t vorher)
{
    Mengenschritt m;
    // A text without a leading sign returns here with relativ false and wert still the old
    // quantity, not the typed number; the caller has to read an absolute entry itself.
    m.wert = vorher;
    if (text.empty() || (text[0] != '+' && text[0] != '-'))
        return m;
    m.relativ = true;
    // Added in 64 bits so that the sum cannot overflow before it is judged. From 5, "-3" gives 2;
    // from 2, "-3" gives -1, so the 2 stays and warnung is set. A sum above the 32-bit range is
    // cut to its maximum.
    const long long q = (long long)vorher + GanzzahlWert(text.view());
    if (q < 0) {
        m.warnung = true;
        m.wert = vorher;
    } else {
        m.wert = begrenzt(q);
    }
    return m;
}

QString PreisBereinigen(const QString& text)
{
    QString s = text;
    // Covers prices written with dashes for the cents: "12,--" becomes "12,00".
    s.replace(QLatin1Char('-'), QLatin1Char('0'));
    return s;
}

Datumsreparatur DatumNormieren(const QString& text, const QString& datumsformat)
{
    Datumsreparatur r;
    TDateTime d = 0;
    // A date as shown ("3/2/2005" in a pattern "m/d/yyyy") needs no repair,
    // which would read its single digits against the pattern's letters.
    if (TryStrToDate(text, d)) {
        // DatumZeigen takes its pattern from Datumseinstellung(), not from the datumsformat
        // parameter, which serves only as the map of positions below.
        r.text = DatumZeigen(d);
        return r;
    }
    // The repair counts positions: day and month take two places in it.
    QString f;
    const QString klein = datumsformat.toLower();
    for (int i = 0; i < klein.size(); ++i) {
        const QChar c = klein.at(i);
        f += c;
        const bool zweistellig = c == QLatin1Char('d') || c == QLatin1Char('m');
        // Only a letter standing alone is doubled: "d.m.yyyy" becomes "dd.mm.yyyy", while "dd" or
        // "mmm" stays as it is.
        const bool einzeln = (i == 0 || klein.at(i - 1) != c) && (i + 1 == klein.size() || klein.at(i + 1) != c);
        if (zweistellig && einzeln)
            f += c;
    }
    QString s = text;
    auto ziffer = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // 1. A single-digit run before a separator gets a leading 0, unless the
    //    pattern has a year there (positions count from 1 as the pattern's).
    int lauf = 0;
    for (int pos = 1; pos <= s.size(); ++pos) {
        const QChar c = s.at(pos - 1);
        if (ziffer(c)) {
            ++lauf;
            continue;
        }
        if (pos != 1) {
            // The pattern letter under the digit just passed decides; "j" counts as a year letter
            // like "y". Beyond the pattern's end there is no letter, and a single digit is still
            // padded.
            const QChar vorher = pos - 2 < f.size() ? f.at(pos - 2) : QChar();
            if (vorher != QLatin1Char('y') && vorher != QLatin1Char('j') && lauf == 1) {
                // From the second run on, the 0 lands before the previous separator, not after it:
                // "03.2.2005" becomes "030.2.2005". That does no harm, because step 2 drops the
                // separators and leaves 03022005 either way.
                s.insert(pos <= 2 ? 0 : pos - 3, QLatin1Char('0'));
                ++pos;  // the current character moved one place on
            }
        }
        lauf = 0;
    }
    // 2. Only the digits stay.
    QString z;
    for (QChar c : s)
        if (ziffer(c))
            z += c;
    s = z;
    // 3. The pattern's separators go back in.
    if (s.size() <= f.size()) {
        // Each insertion lengthens s, so the loop reads its size afresh. With "dd.mm.yyyy",
        // 03022005 becomes "03.022005" at position 3 and "03.02.2005" at position 6.
        for (int pos = 1; pos <= s.size() && pos <= f.size(); ++pos) {
            const QChar fc = f.at(pos - 1);
            if (fc == QLatin1Char('d') || fc == QLatin1Char('m') || fc == QLatin1Char('y') || fc == QLatin1Char('j'))
                continue;
            if (s.at(pos - 1) == fc)
                continue;
            if (ziffer(s.at(pos - 1)))
                s.insert(pos - 1, fc);
            else
                s[pos - 1] = fc;
        }
    }
    // 4. Written in the pattern when it is a date, else "?".
    if (TryStrToDate(s, d)) {
        r.text = DatumZeigen(d);
        return r;
    }
    // s has held nothing but digits and pattern separators since step 2, so a text typed without
    // digits is empty by now and gives "?" without a warning.
    r.warnung = !s.isEmpty() && s != QLatin1String(TxtFehlendesDatum);
    r.text = QString::fromLatin1(TxtFehlendesDatum);
    return r;
}
