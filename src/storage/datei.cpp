#include "storage/datei.h"

#include "model/dokument.h"
#include "model/records.h"
#include "model/texte.h"
#include "platform/binstream.h"
#include "platform/format.h"
#include "platform/modalresult.h"
#include "platform/paths.h"
#include "storage/altdatei.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

// ---- backup name and safe save ---------------------------------------------

QString SicherungsName(const QString& datei)
{
    const qsizetype schnitt = std::max(datei.lastIndexOf(QLatin1Char('/')), datei.lastIndexOf(QLatin1Char('\\')));
    const qsizetype punkt = datei.lastIndexOf(QLatin1Char('.'));
    if (punkt < 0 || punkt < schnitt)
        return datei + QStringLiteral("~2");
    // extension "." + 3 letters at most, the first of them replaced by "~"
    return datei.left(punkt + 1) + QLatin1Char('~') + datei.mid(punkt + 2, 2);
}

namespace {
Schreibfunktion& schreibfunktion()
{
    static Schreibfunktion f;
    return f;
}

fs::path Pfad(const QString& s)
{
    return fs::path(s.toStdU16String());
}

bool Festschreiben(QFile& f)
{
    if (!f.flush())
        return false;
#ifdef Q_OS_WIN
    return _commit(f.handle()) == 0;
#else
    return ::fsync(f.handle()) == 0;
#endif
}

void OrdnerFestschreiben(const QString& ordner)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(ordner);
#endif
}

QString FreierName(const QString& basis)
{
    for (;;) {
        const QString name = basis + QStringLiteral(".razu-alt-")
            + QString::number(QRandomGenerator::global()->generate(), 16);
        if (!QFileInfo::exists(name))
            return name;
    }
}
}

void SetzeSchreibfunktion(Schreibfunktion f)
{
    schreibfunktion() = std::move(f);
}

qint64 BlockSchreiben(QFile& datei, const char* daten, qint64 laenge)
{
    return schreibfunktion() ? schreibfunktion()(datei, daten, laenge) : datei.write(daten, laenge);
}

bool SicherSpeichern(const QString& ziel, const QByteArray& daten, bool sicherung, QString* fehler)
{
    return SicherSpeichern(
        ziel, [&daten](const Datenziel& schreiben) { return schreiben(daten.constData(), daten.size()); }, sicherung,
        fehler);
}

namespace {
QString Systemfehler(int nummer)
{
    return QString::fromStdString(std::generic_category().message(nummer));
}
}

bool SicherSpeichern(const QString& angegeben, const Datenquelle& quelle, bool sicherung, QString* fehlerAus)
{
    QString ungenutzt;
    QString& fehler = fehlerAus ? *fehlerAus : ungenutzt;
    fehler.clear();
    // A link is saved through: the file it leads to gets the new version, and
    // the backup and the temporary file lie beside that file. Replacing the
    // link itself would leave its target behind with the old version.
    const QString ziel = FinalLinkTarget(angegeben);
    if (ziel.isEmpty()) {
        fehler = Systemfehler(ELOOP);
        return false;
    }
    const QFileInfo info(ziel);
    // A folder is never replaced by a file (the rename below would refuse it
    // only on some systems, and only after the whole file was written).
    if (info.isDir()) {
        fehler = Systemfehler(EISDIR);
        return false;
    }
    const QString ordner = info.absolutePath();
    if (!QFileInfo(ordner).isDir()) {
        fehler = Systemfehler(QFileInfo::exists(ordner) ? ENOTDIR : ENOENT);
        return false;
    }
    QTemporaryFile temp(ordner + QLatin1Char('/') + QLatin1Char('.') + info.fileName() + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(true);
    if (!temp.open()) {
        fehler = temp.errorString();
        return false;
    }
    // The temporary file is owner-only; the saved file keeps the access the
    // previous version had, and a new file gets what new files normally get.
    // (A file system without access rights refuses this; the save goes on.)
    temp.setPermissions(info.exists() ? info.permissions() : NewFilePermissions());
    static constexpr qint64 Block = 1 << 20;
    const auto schreiben = [&temp, &fehler](const char* p, qint64 rest) {
        while (rest > 0) {
            const qint64 n = std::min(rest, Block);
            const qint64 w = BlockSchreiben(temp, p, n);
            if (w <= 0) {
                if (temp.error() != QFileDevice::NoError)
                    fehler = temp.errorString();
                return false;
            }
            p += w;
            rest -= w;
        }
        return true;
    };
    if (!quelle(schreiben))
        return false;
    errno = 0;
    if (!Festschreiben(temp)) {
        fehler = temp.error() != QFileDevice::NoError ? temp.errorString() : errno ? Systemfehler(errno) : QString();
        return false;
    }
    const QString tempName = temp.fileName();
    temp.close();
    if (temp.error() != QFileDevice::NoError) {
        fehler = temp.errorString();
        return false;
    }

    std::error_code ec;
    const fs::path zielPfad = Pfad(ziel);
    // The previous version stays reachable under a second name until the new
    // file is in place; only then does it become the backup.
    QString alt;
    // A name whose extension already starts with "~" is its own backup name:
    // moving the previous version there would replace the new file.
    const bool sicherungMoeglich = sicherung && !SamePathText(SicherungsName(ziel), ziel);
    if (sicherungMoeglich && fs::exists(zielPfad, ec)) {
        alt = FreierName(info.absoluteFilePath());
        fs::create_hard_link(zielPfad, Pfad(alt), ec);
        if (ec) {
            ec.clear();
            fs::copy_file(zielPfad, Pfad(alt), ec);
            if (ec) {
                fehler = QString::fromStdString(ec.message());
                fs::remove(Pfad(alt), ec);
                return false;
            }
        }
    }
    fs::rename(Pfad(tempName), zielPfad, ec);
    if (ec) {
        fehler = QString::fromStdString(ec.message());
        if (!alt.isEmpty())
            fs::remove(Pfad(alt), ec);
        return false;
    }
    temp.setAutoRemove(false);
    if (!alt.isEmpty()) {
        fs::rename(Pfad(alt), Pfad(SicherungsName(ziel)), ec);
        if (ec)
            fs::remove(Pfad(alt), ec);
    }
    OrdnerFestschreiben(ordner);
    return true;
}

// ---- password verifier -----------------------------------------------------

QByteArray Pruefwert(std::string_view passwort, const QByteArray& salz, int iterationen)
{
    QByteArray aus(Pruefwertlaenge, '\0');
    if (iterationen < 1
        || PKCS5_PBKDF2_HMAC(passwort.data(), int(passwort.size()),
                             reinterpret_cast<const unsigned char*>(salz.constData()), int(salz.size()), iterationen,
                             EVP_sha256(), Pruefwertlaenge, reinterpret_cast<unsigned char*>(aus.data()))
            != 1)
        return QByteArray();  // never equal to a stored verifier
    return aus;
}

bool GleichInKonstanterZeit(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    volatile unsigned char unterschied = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        unterschied = unterschied | static_cast<unsigned char>(a[i] ^ b[i]);
    return unterschied == 0;
}

// ---- writing ---------------------------------------------------------------

QByteArray DateiDaten(Dokument& z, const std::function<void()>& schritt, int format, const QByteArray& salz)
{
    QByteArray alles;
    DateiDatenSchreiben(z, schritt, format, salz, [&alles](const char* p, qint64 n) {
        alles.append(p, qsizetype(n));
        return true;
    });
    return alles;
}

bool DateiDatenSchreiben(Dokument& z, const std::function<void()>& weiter, int format, const QByteArray& salz,
                         const Datenziel& ziel)
{
    // Goes to the target a block at a time: memory stays bounded however
    // large the collection is.
    static constexpr qsizetype Blockgroesse = 1 << 20;
    QByteArray out;
    out.reserve(Blockgroesse + (1 << 16));
    BinWriter w(out);
    bool gut = true;
    auto abgeben = [&](qsizetype ab) {
        if (gut && out.size() >= ab) {
            gut = ziel(out.constData(), out.size());
            out.resize(0);  // keeps the capacity
        }
    };
    auto schritt = [&] {
        abgeben(Blockgroesse);
        if (weiter)
            weiter();
    };

    w.bytes(format >= 250 ? Kennung250 : Kennung170);
    if (z.Passwortmodus == 0) {
        w.u16(0x0000);
    } else {
        w.u16(Pruefwertmodus);
        w.bytes(std::string_view(salz.constData(), std::size_t(salz.size())));
        w.i32(Pruefwertiterationen);
        const QByteArray pw = Pruefwert(z.Dateipasswort.view(), salz, Pruefwertiterationen);
        w.bytes(std::string_view(pw.constData(), std::size_t(pw.size())));
        w.Schluessel = SchluesselBilden(z.Dateipasswort.view());
    }
    z.Schluessel = w.Schluessel;
    SchreibeText(w, z.Dateiwaehrung.wert());
    SchreibeText(w, z.Spurweitenname);
    w.i32((z.Mittelleiterunterstuetzung ? 0x1 : 0) | (z.Sammlerkatalogunterstuetzung ? 0x2 : 0));
    w.i32(z.Artikelanzahl);
    if (format >= 250)
        w.i32(z.HoechsteArtikelnummer);
    w.i32(std::int32_t(z.Spaltenliste.size()) - 1);
    for (const TZelle& s : z.Spaltenliste)
        Schreiben(s, w, format);

    if (z.Kategorien.empty()) {
        Schreiben(TKategorie(), w, format);  // the format always holds one category
    } else {
        for (std::size_t i = 0; i < z.Kategorien.size(); ++i) {
            if (i > 0)
                w.i16(Fortsetzungsmarke);
            Schreiben(*z.Kategorien[i], w, format);
        }
    }
    w.i16(Endmarke);
    schritt();

    w.i32(z.AktuelleKategorie);
    w.u8(z.LayoutsGleich ? 1 : 0);
    for (std::int32_t k : z.Sortierfelder)
        w.i32(format >= 250 ? k : std::int32_t(std::uint32_t(k) - 1u));

    if (!z.Artikelliste) {
        w.i16(Endmarke);
    } else {
        w.i16(Fortsetzungsmarke);
        for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger()) {
            schritt();
            Schreiben(*a, w, format);
            w.i16(a->Nachfolger() ? Fortsetzungsmarke : Endmarke);
        }
    }
    // An item without notes writes empty ones: the save leaves the
    // document as it found it.
    const TText keineNotiz;
    for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger()) {
        schritt();
        Schreiben(a->Notiz() ? *a->Notiz() : keineNotiz, w);
    }
    abgeben(1);
    return gut;
}

bool DateiAblegen(Dokument& z, const std::function<void()>& schritt, QString* fehler)
{
    const int format = z.Dateiversion >= AktuellesFormat ? AktuellesFormat : VorigesFormat;
    QByteArray salz(Salzlaenge, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(salz.data()),
                                         reinterpret_cast<quint32*>(salz.data() + Salzlaenge));
    return SicherSpeichern(
        z.AktuelleDatei, [&](const Datenziel& ziel) { return DateiDatenSchreiben(z, schritt, format, salz, ziel); },
        true, fehler);
}

// ---- reading ---------------------------------------------------------------

namespace {
struct Beschaedigt {};

const Datenkennung* KennungZu(std::string_view kopf)
{
    if (kopf.size() < 12)
        return nullptr;
    for (const Datenkennung& k : Datenkennungen)
        if (kopf.substr(0, 12) == k.text)
            return &k;
    return nullptr;
}

std::int32_t GueltigeKategorie(const Dokument& z, std::int32_t k)
{
    if (k < 0)
        return KategorieAlle;
    if (k == 0 || k == KategorieAlle || z.KategorienummerGueltig(k))
        return k;
    return KategorieAlle;
}

enum class Passwortpruefung { Richtig, Falsch };

Passwortpruefung PasswortLesen(Dokument& z, BinReader& r, const Leseumgebung& u)
{
    const std::uint16_t modus = r.u16();
    z.Passwortmodus = std::int16_t(modus);
    if (modus == 0x0000)
        return Passwortpruefung::Richtig;
    const Passworteingabe eingabe = u.Passwort ? u.Passwort(modus) : Passworteingabe{};
    z.Dateipasswort = eingabe.Text;
    const bool ok = eingabe.Ergebnis == mrOk && !eingabe.Text.empty();
    if (modus == 0x00FF) {
        const std::int32_t l = r.i32();
        r.i32();  // the stored key: the texts are read with the typed password's
        if (l < 0 || std::size_t(l) > r.remaining())
            throw Beschaedigt{};
        if (!ok || eingabe.Text.size() != std::size_t(l)) {
            r.skip(std::size_t(l));  // always consumed, never held whole
            return Passwortpruefung::Falsch;
        }
        const std::string_view gespeichert = r.bytes(std::size_t(l));
        const std::int32_t k = SchluesselBilden(eingabe.Text.view());
        return GleichInKonstanterZeit(Verschieben(eingabe.Text, k, true).view(), gespeichert)
            ? Passwortpruefung::Richtig
            : Passwortpruefung::Falsch;
    }
    if (modus == Pruefwertmodus) {
        const std::string_view salz = r.bytes(Salzlaenge);
        const std::int32_t n = r.i32();
        const std::string_view pruefwert = r.bytes(Pruefwertlaenge);
        if (n < 1 || n > HoechstePruefwertiterationen)
            throw Beschaedigt{};
        if (!ok)
            return Passwortpruefung::Falsch;
        const QByteArray berechnet = Pruefwert(eingabe.Text.view(), QByteArray(salz.data(), Salzlaenge), n);
        if (!GleichInKonstanterZeit(std::string_view(berechnet.constData(), std::size_t(berechnet.size())), pruefwert))
            return Passwortpruefung::Falsch;
        return Passwortpruefung::Richtig;
    }
    // 0xFFFF and any other mode: the password scrambled with its own key, no length
    if (!ok)
        return Passwortpruefung::Falsch;
    const AnsiString erwartet = Verschluesseln(eingabe.Text, SchluesselBilden(eingabe.Text.view()));
    if (erwartet.size() > r.remaining())
        return Passwortpruefung::Falsch;
    return GleichInKonstanterZeit(erwartet.view(), r.bytes(erwartet.size())) ? Passwortpruefung::Richtig
                                                                             : Passwortpruefung::Falsch;
}

void Unbenannt(Dokument& z)
{
    z.DateinameUebernehmen(QString());
    z.DateiBenannt = 0;
}

// Items and categories read so far stay; the file keeps its name off the
// document so the next Save cannot overwrite the intact file with them.
void BeschaedigtUebernehmen(Dokument& z)
{
    for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger())
        a->NotizAnlegen();
    z.Anzeigeliste = z.Artikelliste;
    Unbenannt(z);
}

// A legacy data file and its notes file.
void AltLesen(Dokument& z, const QString& dateiname, BinReader& r, const Leseumgebung& u, Leseergebnis& e)
{
    e.Alt = true;
    Altdatenergebnis alt;
    try {
        alt = AltdateiLesen(z, dateiname, r, u);
    } catch (const EStreamDeviceError& f) {
        // the disk failed: what was read stays as after damage, the reason goes to the caller
        BeschaedigtUebernehmen(z);
        throw Lesefehler(dateiname, f.message());
    }
    e.AltGelesen = alt.Gelesen;
    if (alt.Beschaedigt) {
        AltNotizenNachSchaden(z, u, alt.Angekuendigt);
        BeschaedigtUebernehmen(z);
        e.Ausgang = Leseausgang::Beschaedigt;
        return;
    }
    Altnotizergebnis notizen;
    try {
        notizen = AltTextdateiEinlesen(z, u);
    } catch (const Exception& f) {
        notizen.Ausgang = Altnotizausgang::NichtLesbar;
        notizen.Meldung = f.message();
    }
    switch (notizen.Ausgang) {
    case Altnotizausgang::Gelesen: e.AltesFormat = true; break;
    case Altnotizausgang::Beschaedigt:
        BeschaedigtUebernehmen(z);
        e.Ausgang = Leseausgang::Beschaedigt;
        break;
    case Altnotizausgang::KeineDatei:
        // the caller empties the document and starts a new one
        Unbenannt(z);
        e.AltesFormat = true;
        e.Ausgang = Leseausgang::NotizenKeineDatei;
        break;
    case Altnotizausgang::Unpassend:
    case Altnotizausgang::NichtLesbar:
        // The items stand without their notes: like a count mismatch, they
        // must not replace the old files on Save.
        Unbenannt(z);
        e.Ausgang = notizen.Ausgang == Altnotizausgang::Unpassend ? Leseausgang::NotizenUnpassend
                                                                  : Leseausgang::NotizenNichtLesbar;
        e.Meldung = notizen.Meldung;
        break;
    }
}

const AnsiString kHaeuser("H\xE4user");
const AnsiString kGebaeude("Geb\xE4ude");
}

bool DatendateiKennung(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kopf = f.read(12);
    return KennungZu(std::string_view(kopf.constData(), std::size_t(kopf.size()))) != nullptr;
}

namespace {
// The items of one load mostly lie one after another in their slab. Asking
// now, for writing, for the memory the next item will take hides the wait
// for it: building an item is mostly waiting for memory.
inline void SpeicherVorbereiten(const TDaten* a)
{
#if defined(__GNUC__)
    const std::uintptr_t naechster = reinterpret_cast<std::uintptr_t>(a) + sizeof(TDaten);
    for (std::size_t k = 0; k < sizeof(TDaten); k += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(naechster + k), 1, 3);
#else
    (void)a;
#endif
}

// The file's currency, gauge and switches.
void DateikopfLesen(Dokument& z, BinReader& r, bool frueh)
{
    const AnsiString waehrung = LiesText(r);
    if (waehrung == "?")
        z.Dateiwaehrung = AnsiString::fromQString(formatLocale().waehrungssymbol).left(4);
    else
        z.Dateiwaehrung = waehrung;
    z.Spurweitenname = LiesText(r);
    z.Spurweitenindex = z.Spurweitenname == "H0" ? 3 : SpurweitenindexZu(z.Spurweitenname.view());
    if (frueh) {
        z.Mittelleiterunterstuetzung = r.u8() ? 1 : 0;
        z.Sammlerkatalogunterstuetzung = 1;
    } else {
        const std::int32_t schalter = r.i32();
        z.Mittelleiterunterstuetzung = (schalter & 0x1) ? 1 : 0;
        z.Sammlerkatalogunterstuetzung = (schalter & 0x2) ? 1 : 0;
    }
}

// The list columns, the categories and the view stored with them.
void SpaltenUndKategorienLesen(Dokument& z, BinReader& r, int format, bool frueh, const Leseumgebung& u)
{
    const std::int32_t h = r.i32();
    if (h < -1 || std::size_t(h) + 1 > r.remaining() / 12)
        throw Beschaedigt{};
    z.Spaltenliste.assign(std::size_t(h + 1), TZelle{});
    for (TZelle& s : z.Spaltenliste)
        Lesen(s, r, format);

    z.Kategorien.clear();
    std::int16_t marke;
    do {
        z.Kategorien.push_back(std::make_unique<TKategorie>());
        TKategorie& k = *z.Kategorien.back();
        Lesen(k, r, format);
        if (frueh && k.Name.view() == kHaeuser.view()) {
            k.Name = kGebaeude;
            k.Kurzname = "Geb";
        }
        marke = r.i16();
    } while (marke == Fortsetzungsmarke);
    u.Anzeige.schritt();

    z.AktuelleKategorie = GueltigeKategorie(z, r.i32());
    z.LayoutsGleich = r.u8() ? 1 : 0;
    for (std::int32_t& k : z.Sortierfelder) {
        const std::int32_t gespeichert = r.i32();
        k = format >= 250 ? gespeichert : std::int32_t(std::uint32_t(gespeichert) + 1u);
    }
    z.StandardsortierungAktiv = z.Sortierfelder[0] == StandardSortierung && z.Sortierfelder[1] == StandardSortierung
        && z.Sortierfelder[2] == StandardSortierung;
}

// The items, then their notes, which follow all items.
void ArtikelUndNotizenLesen(Dokument& z, BinReader& r, int format, const Leseumgebung& u)
{
    z.Artikelanzahl = 0;
    z.HoechsteArtikelnummer = 0;
    ArtikelHandle letzter = nullptr, erster = nullptr;
    AnsiString::Blockvorrat vorrat;
    std::int16_t marke = r.i16();
    while (marke == Fortsetzungsmarke) {
        u.Anzeige.schritt();
        ArtikelHandle a = z.ArtikelAnhaengen(letzter);
        SpeicherVorbereiten(a);
        if (!erster)
            erster = a;
        a->NotizAnlegen();
        const bool ganz = Lesen(*a, r, format, &vorrat);
        if (!z.KategorienummerGueltig(a->Kategorienummer))
            a->Kategorienummer = 1;
        if (!ganz)
            throw Beschaedigt{};
        if (format >= 250) {
            z.HoechsteNummerMerken(a->Inventarnummer);
        } else if (z.HoechsteArtikelnummer < INT32_MAX) {
            ++z.HoechsteArtikelnummer;
            a->Inventarnummer = AnsiString(std::to_string(z.HoechsteArtikelnummer));
        }
        marke = r.i16();
    }
    // The notes follow all items, in the same order. Each item got its
    // notes while it was at hand; an empty note then leaves it untouched.
    // The list itself leads through them: a list of the notes on the side
    // would leave its grown and freed copies resident.
    for (ArtikelHandle a = erster; a; a = a->Nachfolger()) {
        u.Anzeige.schritt();
        AnsiString text;
        LiesTextIn(r, text, vorrat);
        if (!text.empty())
            a->Notiz()->Text = std::move(text);
    }
}

// The reading itself, over either reader (from the file's first byte).
Leseergebnis Einlesen(Dokument& z, const QString& dateiname, std::string_view kopf, BinReader& r, const Leseumgebung& u)
{
    Leseergebnis e;
    {
        const QFileInfo info(dateiname);
        // keeps the case of folder and name: the file system may care
        z.Bilderverzeichnis = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('/');
    }
    z.VorigesBilderverzeichnis.clear();
    z.Dateipasswort = AnsiString();

    const Datenkennung* kennung = KennungZu(kopf);
    if (!kennung) {
        if (AltformatZu(kopf) != 0) {
            AltLesen(z, dateiname, r, u, e);
        } else {
            Unbenannt(z);
            e.Ausgang = Leseausgang::KeineDatei;
        }
        return e;
    }

    const bool frueh = std::string_view(kennung->text) == KennungFrueh170;
    const int format = kennung->format;
    z.Dateiversion = kennung->format;
    e.Vorlage = kennung->vorlage;
    bool passwortGeprueft = false;
    std::optional<QString> geraetefehler;
    try {
        r.skip(12);
        if (PasswortLesen(z, r, u) == Passwortpruefung::Falsch) {
            Unbenannt(z);
            z.PasswortUebernehmen(AnsiString());
            e.Ausgang = Leseausgang::FalschesPasswort;
            return e;
        }
        passwortGeprueft = true;
        z.PasswortUebernehmen(z.Dateipasswort);
        // the texts are scrambled with the password's key; a mode-0 file has none
        r.Schluessel = z.Schluessel;
        DateikopfLesen(z, r, frueh);
        const std::int32_t n = r.i32();
        // progress only: never more items than bytes left
        const std::int64_t fortschrittN = std::clamp<std::int64_t>(n, 0, std::int64_t(r.remaining() / 4));
        u.Anzeige.beginnen(QString::fromLatin1(TxtDatenLaden),
                           std::int32_t(std::min<std::int64_t>(2 * fortschrittN + 3, INT32_MAX)), 1);
        if (format >= 250)
            r.i32();  // highest inventory number: recomputed below

        SpaltenUndKategorienLesen(z, r, format, frueh, u);

        ArtikelUndNotizenLesen(z, r, format, u);
        z.Anzeigeliste = z.Artikelliste;
        e.AltesFormat = format < 250;
        if (kennung->vorlage)
            Unbenannt(z);
    } catch (const Beschaedigt&) {
        e.Ausgang = Leseausgang::Beschaedigt;
    } catch (const EReadError&) {
        e.Ausgang = Leseausgang::Beschaedigt;
    } catch (const EStreamDeviceError& f) {
        // the disk failed: what was read stays as after damage, the reason goes to the caller
        e.Ausgang = Leseausgang::Beschaedigt;
        geraetefehler = f.message();
    }
    if (e.Ausgang == Leseausgang::Beschaedigt) {
        e.AltesFormat = false;
        // Damage inside the password block: the typed text was never
        // checked, so it must not become the password of the next save.
        if (!passwortGeprueft)
            z.PasswortUebernehmen(AnsiString());
        BeschaedigtUebernehmen(z);
    }
    if (geraetefehler)
        throw Lesefehler(dateiname, *geraetefehler);
    return e;
}
}  // namespace

Leseergebnis DateiEinlesen(Dokument& z, const QString& dateiname, const Leseumgebung& u)
{
    // Streamed through a buffer of bounded size: a collection of any size
    // is read without a copy of its file in memory.
    QFile f(dateiname);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(dateiname, f.errorString()));
    const QByteArray kopf = f.read(12);
    if (f.error() != QFileDevice::NoError || !f.seek(0))
        throw Exception(QStringLiteral("Cannot read file \"%1\". %2").arg(dateiname, f.errorString()));
    BinReader r(f);
    return Einlesen(z, dateiname, std::string_view(kopf.constData(), std::size_t(kopf.size())), r, u);
}

Leseergebnis DateiEinlesenDaten(Dokument& z, const QString& dateiname, const QByteArray& daten, const Leseumgebung& u)
{
    BinReader r(daten);
    const std::string_view kopf(daten.constData(), std::size_t(std::min<qsizetype>(daten.size(), 12)));
    return Einlesen(z, dateiname, kopf, r, u);
}
