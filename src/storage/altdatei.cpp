/*
 * Reads a legacy collection in two passes: the data file appends items to the document, then the
 * notes file hangs its records on them. Notes are matched by position alone, so the item list and
 * Artikelanzahl must not change between the passes. Both passes check the signature before
 * anything else. Data that ends early is reported in the result and what was read stays, while a
 * failing device reaches the caller as an exception, except in the pass after damage.
 */
#include "storage/altdatei.h"

#include "model/dokument.h"
#include "model/records.h"
#include "model/texte.h"
#include "platform/binstream.h"
#include "platform/format.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

std::uint16_t AltformatZu(std::string_view kopf)
{
    if (kopf.size() < 10)
        return 0;
    // Just the first 10 bytes count, so a longer head matches too.
    for (const Altkennung& k : Altkennungen)
        if (kopf.substr(0, 10) == k.text)
            return k.format;
    return 0;
}

Exception Lesefehler(const QString& datei, const QString& grund)
{
    return Exception(QStringLiteral("Cannot read file \"%1\". %2")
                         .arg(datei, grund.isEmpty() ? QStringLiteral("Input/output error") : grund));
}

namespace {
// Opened for a reader of its own: the file is never held whole.
void Oeffnen(QFile& f)
{
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(f.fileName(), f.errorString()));
}

Altnotizergebnis AltTextdateiLesen(Dokument& z, BinReader& r, const Leseumgebung& u);

// Reads up to m notes records onto the items in storage order; false when
// the file ended inside them.
bool NotizenAnhaengen(Dokument& z, const Leseumgebung& u, BinReader& r, std::int32_t m)
{
    // A record cut short leaves the loop before i is raised: with m = 5 and the third record
    // broken, i stays 2 and the result is false. A count of 0 or less succeeds without reading.
    std::int32_t i = 0;
    ArtikelHandle a = z.Artikelliste;
    for (; i < m && a && !r.atEnd(); ++i, a = a->Nachfolger()) {
        u.Anzeige.schritt();
        if (!LesenAlt(*a->NotizAnlegen(), r))
            break;
    }
    return i >= m;
}

ArtikelHandle LetzterArtikel(const Dokument& z)
{
    ArtikelHandle a = z.Artikelliste;
    while (a && a->Nachfolger())
        a = a->Nachfolger();
    return a;
}
}

Altdatenergebnis AltdateiEinlesenDaten(Dokument& z, const QString& dateiname, const QByteArray& daten,
                                       const Leseumgebung& u)
{
    BinReader r(daten);
    return AltdateiLesen(z, dateiname, r, u);
}

Altdatenergebnis AltdateiLesen(Dokument& z, const QString& dateiname, BinReader& r, const Leseumgebung& u)
{
    Altdatenergebnis e;
    if (u.Vorlage)
        u.Vorlage();
    z.DateinameUebernehmen(dateiname);
    {
        const QFileInfo info(dateiname);
        // Only the last extension is dropped: "x/my.old.dat" gives "x/my.old/".
        z.Bilderverzeichnis = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('/');
    }
    z.VorigesBilderverzeichnis.clear();

    try {
        const std::string_view kennung = r.bytes(10);
        const std::uint16_t format = AltformatZu(kennung);
        if (format == 0)
            throw EReadError(QStringLiteral("Invalid signature"));
        z.Dateiversion = format;
        // This signature is followed directly by the item count, so the currency comes from the
        // locale. The others carry a four-byte field first, a length and up to three characters; a
        // length of 200 is cut to 3.
        if (kennung == "SWPRO-V100") {
            z.Dateiwaehrung = AnsiString::fromQString(formatLocale().waehrungssymbol);
        } else {
            const std::string_view w = r.bytes(4);
            const std::size_t laenge = std::min<std::size_t>(static_cast<unsigned char>(w[0]), 3);
            z.Dateiwaehrung = AnsiString(w.substr(1, laenge));
        }
        const std::int32_t n = r.i32();
        e.Angekuendigt = n;
        // The count is held to the bytes left, so a damaged one cannot inflate the progress range:
        // 1000000 with 500 bytes left gives 500. It is doubled because the notes pass takes one
        // step per record as well.
        const std::int64_t fortschrittN = std::clamp<std::int64_t>(n, 0, std::int64_t(r.remaining()));
        u.Anzeige.beginnen(QString::fromLatin1(TxtDatenLaden),
                           std::int32_t(std::min<std::int64_t>(2 * fortschrittN, INT32_MAX)), 0);

        z.Artikelanzahl = 0;
        for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger())
            ++z.Artikelanzahl;
        ArtikelHandle letzter = LetzterArtikel(z);
        while (e.Gelesen < n && !r.atEnd()) {
            u.Anzeige.schritt();
            ArtikelHandle a = z.ArtikelAnhaengen(letzter);
            // The item is in the list and counted before its record is read. If the fourth of ten
            // breaks off, Gelesen is 4 and the partly filled item stays, with its category number
            // checked before the throw.
            ++e.Gelesen;
            const bool ganz = LesenAlt(*a, r, format);
            if (!z.KategorienummerGueltig(a->Kategorienummer))
                a->Kategorienummer = 1;
            if (!ganz)
                throw EReadError(QStringLiteral("Item record cut short"));
        }
        // fewer items than the count says: the file ends early
        if (e.Gelesen < n)
            e.Beschaedigt = true;
    } catch (const EReadError&) {
        // A bad signature, a short header and a broken record all end here; Angekuendigt is still
        // -1 if the count was never reached.
        e.Beschaedigt = true;
    }
    z.Anzeigeliste = z.Artikelliste;
    return e;
}

QString AltTextdateiName(const QString& dateiname)
{
    const QString stamm = dateiname.left(std::max<qsizetype>(0, dateiname.size() - 3));
    const QString endung = dateiname.right(3);
    // "Bahn.SWD" looks for "Bahn.SWT" first, then "Bahn.swt"; lower or mixed case starts with
    // "swt". If neither exists the first is returned, and the open error names it.
    const bool gross = endung == endung.toUpper() && endung != endung.toLower();
    const QString erst = stamm + (gross ? QStringLiteral("SWT") : QStringLiteral("swt"));
    const QString zweit = stamm + (gross ? QStringLiteral("swt") : QStringLiteral("SWT"));
    if (!QFileInfo::exists(erst) && QFileInfo::exists(zweit))
        return zweit;
    return erst;
}

Altnotizergebnis AltTextdateiEinlesen(Dokument& z, const Leseumgebung& u)
{
    QFile f(AltTextdateiName(z.AktuelleDatei));
    Oeffnen(f);
    BinReader r(f);
    try {
        return AltTextdateiLesen(z, r, u);
    } catch (const EStreamDeviceError& fehler) {
        throw Lesefehler(f.fileName(), fehler.message());
    }
}

Altnotizergebnis AltTextdateiEinlesenDaten(Dokument& z, const QByteArray& daten, const Leseumgebung& u)
{
    BinReader r(daten);
    return AltTextdateiLesen(z, r, u);
}

namespace {
Altnotizergebnis AltTextdateiLesen(Dokument& z, BinReader& r, const Leseumgebung& u)
{
    Altnotizergebnis e;
    // The size is tested first, so a file under 10 bytes counts as no notes file instead of
    // raising a read error.
    if (r.remaining() < 10 || AltformatZu(r.bytes(10)) == 0) {
        e.Ausgang = Altnotizausgang::KeineDatei;
        return e;
    }
    std::int32_t m = 0;
    try {
        m = r.i32();
    } catch (const EReadError&) {
        e.Ausgang = Altnotizausgang::Beschaedigt;
        u.Anzeige.beenden();
        return e;
    }
    // Equal counts are the one check that the two files belong together.
    if (m == z.Artikelanzahl) {
        if (!NotizenAnhaengen(z, u, r, m))
            e.Ausgang = Altnotizausgang::Beschaedigt;
        u.Anzeige.beenden();
        return e;
    }
    u.Anzeige.vollenden();
    // The items stay without notes: keep the document untitled so that Save
    // cannot replace the old files with them unasked.
    z.DateinameUebernehmen(QString());
    z.DateiBenannt = 0;
    e.Ausgang = Altnotizausgang::Unpassend;
    e.Meldung =
        QStringLiteral("%1-%2 %3").arg(m).arg(z.Artikelanzahl).arg(QString::fromLatin1(TxtTextdateiInkompatibel));
    return e;
}
}  // namespace

void AltNotizenNachSchaden(Dokument& z, const Leseumgebung& u, std::int64_t angekuendigt)
{
    try {
        QFile f(AltTextdateiName(z.AktuelleDatei));
        Oeffnen(f);
        BinReader r(f);
        if (r.remaining() < 10 || AltformatZu(r.bytes(10)) == 0)
            return;
        const std::int32_t m = r.i32();
        // If the data file announced 100 items and 40 were read, a notes file counting 100 or 40
        // is accepted, and the first 40 records are taken either way.
        if (m != z.Artikelanzahl && m != angekuendigt)
            return;
        // The items cut off have no notes to take; the notes of those read
        // come first in the file.
        NotizenAnhaengen(z, u, r, std::min(m, z.Artikelanzahl));
    } catch (const EReadError&) {
    } catch (const Exception&) {
        return;  // the notes file cannot be opened or read: the items stay as they are
    }
    u.Anzeige.beenden();
}
