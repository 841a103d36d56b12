#include "storage/altdatei.h"

#include "model/dokument.h"
#include "model/records.h"
#include "model/texte.h"
#include "platform/binstream.h"
#include "platform/dialogs.h"
#include "platform/format.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

Altleseergebnis& LetztesAltleseergebnis()
{
    static Altleseergebnis e;
    return e;
}

std::uint16_t AltformatZu(std::string_view kopf)
{
    if (kopf.size() < 10)
        return 0;
    for (const Altkennung& k : Altkennungen)
        if (kopf.substr(0, 10) == k.text)
            return k.format;
    return 0;
}

QByteArray DateiInhalt(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(name, f.errorString()));
    QByteArray b = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Cannot read file \"%1\". %2").arg(name, f.errorString()));
    return b;
}

namespace {
// Reads up to m notes records onto the items in storage order; false when
// the file ended inside them.
bool NotizenAnhaengen(Dokumentzustand& z, Hauptfensterdienste& d, BinReader& r, std::int32_t m)
{
    std::int32_t i = 0;
    ArtikelHandle a = Artikelliste;
    for (; i < m && a && !r.atEnd(); ++i, a = a->Nachfolger()) {
        FortschrittSchritt(z, d);
        if (!LesenAlt(*a->NotizAnlegen(), r))
            break;
    }
    return i >= m;
}

ArtikelHandle LetzterArtikel()
{
    ArtikelHandle a = Artikelliste;
    while (a && a->Nachfolger())
        a = a->Nachfolger();
    return a;
}
}

int AltdateiLesen(Dokumentzustand& z, Hauptfensterdienste& d, const QString& dateiname)
{
    return AltdateiLesenDaten(z, d, dateiname, DateiInhalt(dateiname));
}

int AltdateiLesenDaten(Dokumentzustand& z, Hauptfensterdienste& d, const QString& dateiname, const QByteArray& daten)
{
    LetztesAltleseergebnis() = {};
    d.Neu();
    SetzeDateiname(z, d, dateiname);
    {
        const QFileInfo info(dateiname);
        Bilderverzeichnis = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('/');
    }
    z.VorigesBilderverzeichnis.clear();

    BinReader r(daten);
    int gelesen = 0;
    try {
        const std::string_view kennung = r.bytes(10);
        const std::uint16_t format = AltformatZu(kennung);
        if (format == 0)
            throw EReadError(QStringLiteral("Invalid signature"));
        Dateiversion = format;
        if (kennung == "SWPRO-V100") {
            Dateiwaehrung = AnsiString::fromQString(formatLocale().waehrungssymbol);
        } else {
            const std::string_view w = r.bytes(4);
            const std::size_t laenge = std::min<std::size_t>(static_cast<unsigned char>(w[0]), 3);
            Dateiwaehrung = AnsiString(w.substr(1, laenge));
        }
        const std::int32_t n = r.i32();
        LetztesAltleseergebnis().angekuendigt = n;
        const std::int64_t fortschrittN = std::clamp<std::int64_t>(n, 0, std::int64_t(r.remaining()));
        FortschrittStarten(z, d, QString::fromLatin1(TxtDatenLaden));
        FortschrittGesamtSetzen(z, std::int32_t(std::min<std::int64_t>(2 * fortschrittN, INT32_MAX)));
        FortschrittZeigen(z, d, 0);

        Artikelanzahl = 0;
        for (ArtikelHandle a = Artikelliste; a; a = a->Nachfolger())
            ++Artikelanzahl;
        ArtikelHandle letzter = LetzterArtikel();
        while (gelesen < n && !r.atEnd()) {
            FortschrittSchritt(z, d);
            ArtikelHandle a = ArtikelAnhaengen(letzter);
            ++gelesen;
            const bool ganz = LesenAlt(*a, r, format);
            if (!KategorienummerGueltig(a->Kategorienummer))
                a->Kategorienummer = 1;
            if (!ganz)
                throw EReadError(QStringLiteral("Item record cut short"));
        }
        // fewer items than the count says: the file ends early
        if (gelesen < n)
            LetztesAltleseergebnis().beschaedigt = true;
    } catch (const EReadError&) {
        LetztesAltleseergebnis().beschaedigt = true;
    }
    if (gelesen > 0)
        d.ZeigeKategorie(KategorieAlle);
    z.Anzeigeliste = Artikelliste;
    return gelesen > 0 ? 0 : 1;
}

QString AltTextdateiName(const QString& dateiname)
{
    const QString stamm = dateiname.left(std::max<qsizetype>(0, dateiname.size() - 3));
    const QString endung = dateiname.right(3);
    const bool gross = endung == endung.toUpper() && endung != endung.toLower();
    const QString erst = stamm + (gross ? QStringLiteral("SWT") : QStringLiteral("swt"));
    const QString zweit = stamm + (gross ? QStringLiteral("swt") : QStringLiteral("SWT"));
    if (!QFileInfo::exists(erst) && QFileInfo::exists(zweit))
        return zweit;
    return erst;
}

int AltTextdateiLesen(Dokumentzustand& z, Hauptfensterdienste& d)
{
    return AltTextdateiLesenDaten(z, d, DateiInhalt(AltTextdateiName(z.AktuelleDatei)));
}

int AltTextdateiLesenDaten(Dokumentzustand& z, Hauptfensterdienste& d, const QByteArray& daten)
{
    LetztesAltleseergebnis() = {};
    BinReader r(daten);
    const std::string_view kopf(daten.constData(), std::size_t(std::min<qsizetype>(daten.size(), 10)));
    if (AltformatZu(kopf) == 0) {
        SetzeDateiname(z, d, QString());
        DateiBenannt = 0;
        ArtikelLeeren(z, d);
        FortschrittStarten(z, d, QString());
        d.Neu();
        MessageDlg(QString::fromLatin1(TxtKeineDatei), MsgDlgType::Error, mbAbort);
        return 0;
    }
    r.skip(10);
    std::int32_t m = 0;
    try {
        m = r.i32();
    } catch (const EReadError&) {
        LetztesAltleseergebnis().beschaedigt = true;
        FortschrittStarten(z, d, QString());
        return 0;
    }
    if (m == Artikelanzahl) {
        if (!NotizenAnhaengen(z, d, r, m))
            LetztesAltleseergebnis().beschaedigt = true;
        FortschrittStarten(z, d, QString());
        return 0;
    }
    FortschrittZeigen(z, d, z.FortschrittGesamt);
    // The items stay without notes: keep the document untitled so that Save
    // cannot replace the old files with them unasked.
    SetzeDateiname(z, d, QString());
    DateiBenannt = 0;
    throw EFileFormatError(QStringLiteral("%1-%2 %3").arg(m).arg(Artikelanzahl).arg(QString::fromLatin1(TxtTextdateiInkompatibel)));
}

void AltNotizenNachSchaden(Dokumentzustand& z, Hauptfensterdienste& d)
{
    QByteArray daten;
    try {
        daten = DateiInhalt(AltTextdateiName(z.AktuelleDatei));
    } catch (const Exception&) {
        return;
    }
    const std::string_view kopf(daten.constData(), std::size_t(std::min<qsizetype>(daten.size(), 10)));
    if (AltformatZu(kopf) == 0)
        return;
    BinReader r(daten);
    try {
        r.skip(10);
        const std::int32_t m = r.i32();
        if (m != Artikelanzahl && m != LetztesAltleseergebnis().angekuendigt)
            return;
        // The items cut off have no notes to take; the notes of those read
        // come first in the file.
        NotizenAnhaengen(z, d, r, std::min(m, Artikelanzahl));
    } catch (const EReadError&) {
    }
    FortschrittStarten(z, d, QString());
}
