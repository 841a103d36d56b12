/*
 * Finds, loads and saves the file that holds the address lists followed by the value lists, and
 * imports the older ini form. The inner functions throw; HilfsDBLesen and HilfsDBSchreiben turn
 * that into a status with a message. Loading fills temporary sets and swaps them in at the end, so
 * a failed attempt leaves the caller's lists alone and can be repeated. At start-up, reading is
 * retried, then another file may be chosen, and finally the standard lists are filled in.
 */
#include "subsidiary/hilfsdbdatei.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>
#include <optional>

namespace {
// The nearest folder that exists on the way up, and whether a file can be made there.
bool ordnerSchreibbar(const QString& ordner)
{
    QString d = QDir::cleanPath(ordner);
    while (!QFileInfo(d).isDir()) {
        const QString oben = QFileInfo(d).path();
        // A root folder is its own parent; without this test the loop would never end when even
        // the root is absent.
        if (oben == d)
            return false;
        d = oben;
    }
    // Really creates a file, since permission flags alone do not tell whether that works. The
    // object removes it when it goes out of scope.
    QTemporaryFile probe(d + QStringLiteral("/.razu-probe-XXXXXX"));
    return probe.open();
}

QString relativerName(const QString& einstellung)
{
    return NativePath(einstellung.isEmpty() ? QString::fromLatin1(HilfsDBStandardname) : einstellung);
}

QByteArray dateiLesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        throw EReadError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(datei), f.errorString()));
    const QByteArray bytes = f.readAll();
    // readAll() returns what it got even after an error, so a partial read shows only here.
    if (f.error() != QFileDevice::NoError)
        throw EReadError(
            QStringLiteral("Error while reading \"%1\". %2").arg(QDir::toNativeSeparators(datei), f.errorString()));
    return bytes;
}

// Reads into throwaway sets, so the test does not touch the lists about to be saved.
bool vollstaendigLesbar(const QString& datei)
{
    TAddressLists a;
    THilfsDBLists w;
    return HilfsDBLesen(datei, a, w).ok();
}

void beideAuffuellen(TAddressLists& adressen, THilfsDBLists& werte)
{
    AdresslistenAuffuellen(adressen);
    WertelistenAuffuellen(werte);
}
}

QString HilfsDBDateiname(const QString& einstellung)
{
    const QString rel = relativerName(einstellung);
    // A setting with a drive part is taken as a complete path; other settings are placed below the
    // program folder, or below the user's data folder when the first cannot be written.
    if (HasDrivePart(rel))
        return rel;
    const QString imProgramm = ProgramFolder() + rel;
    if (ordnerSchreibbar(QFileInfo(imProgramm).path()))
        return imProgramm;
    return UserDataFolder() + rel;
}

QString HilfsDBStandarddatei()
{
    return HilfsDBDateiname(QString());
}

// Differs from the save target in one case: when that file does not exist yet, a file of the same
// name in the program folder is read instead. If neither exists, the save target is returned, so
// error messages name it.
QString HilfsDBLesedatei(const QString& einstellung)
{
    const QString ziel = HilfsDBDateiname(einstellung);
    const QString rel = relativerName(einstellung);
    if (HasDrivePart(rel) || QFileInfo::exists(ziel))
        return ziel;
    const QString mitgeliefert = ProgramFolder() + rel;
    return QFileInfo::exists(mitgeliefert) ? mitgeliefert : ziel;
}

QByteArray HilfsDBDateiinhalt(const TAddressLists& adressen, const THilfsDBLists& werte)
{
    QByteArray bytes;
    BinWriter out(bytes);
    // The reader expects this order, addresses first, with nothing between the blocks to tell them
    // apart.
    adressen.Schreiben(out);
    werte.Schreiben(out);
    return bytes;
}

void HilfsDBDateiinhaltLesen(const QByteArray& bytes, TAddressLists& adressen, THilfsDBLists& werte)
{
    BinReader in(bytes);
    // An exception in either block leaves before the swaps, so the caller never gets new addresses
    // beside old values. Short sets are filled up before the swap, so every standard index exists
    // afterwards.
    TAddressLists neueAdressen;
    THilfsDBLists neueWerte;
    neueAdressen.Lesen(in);
    neueWerte.Lesen(in);
    beideAuffuellen(neueAdressen, neueWerte);
    adressen.Tauschen(neueAdressen);
    werte.Tauschen(neueWerte);
}

void HilfsDBDateiLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte)
{
    HilfsDBDateiinhaltLesen(dateiLesen(datei), adressen, werte);
}

void HilfsDBDateiSchreiben(const QString& datei, const TAddressLists& adressen, const THilfsDBLists& werte,
                           bool unlesbareBehalten)
{
    // The contents are built before the disk is touched, so a failure here leaves the file as it
    // was.
    const QByteArray bytes = HilfsDBDateiinhalt(adressen, werte);
    const QString ordner = QFileInfo(datei).absolutePath();
    if (!QDir().mkpath(ordner))
        throw EWriteError(QStringLiteral("Cannot create folder \"%1\"").arg(QDir::toNativeSeparators(ordner)));
    // A file we could not read may still hold the user's lists: keep a copy
    // rather than replace it with what is in memory.
    if (unlesbareBehalten && QFileInfo::exists(datei) && !vollstaendigLesbar(datei)) {
        const QString kopie = datei + QStringLiteral(".bak");
        // QFile::copy() does not overwrite, so an earlier copy has to go first. If the new copy
        // fails, the save stops and the unreadable file stays in place.
        QFile::remove(kopie);
        if (!QFile::copy(datei, kopie))
            throw EWriteError(QStringLiteral("Cannot keep a copy of \"%1\"").arg(QDir::toNativeSeparators(datei)));
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so the old
    // contents survive any error before that.
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        throw EWriteError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(datei), f.errorString()));
    // commit() alone has been seen to report success on a file cut short by
    // a full disk; flush first and check what reached the file.
    if (f.write(bytes) != bytes.size() || !f.flush() || f.size() != bytes.size()) {
        // Fetched first, because cancelWriting() sets an error of its own.
        const QString grund = f.errorString();
        f.cancelWriting();
        throw EWriteError(QStringLiteral("Error while writing \"%1\". %2").arg(QDir::toNativeSeparators(datei), grund));
    }
    if (!f.commit())
        throw EWriteError(
            QStringLiteral("Error while writing \"%1\". %2").arg(QDir::toNativeSeparators(datei), f.errorString()));
}

HilfsDBErgebnis HilfsDBLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte)
{
    QByteArray bytes;
    // Two separate blocks tell the causes apart: failing to open or read the file gives Fehlt,
    // while bytes that cannot be interpreted give Beschaedigt.
    try {
        bytes = dateiLesen(datei);
    } catch (const Exception& x) {
        return {HilfsDBStatus::Fehlt, x.message()};
    }
    try {
        HilfsDBDateiinhaltLesen(bytes, adressen, werte);
    } catch (const Exception& x) {
        return {HilfsDBStatus::Beschaedigt, x.message()};
    }
    return {};
}

HilfsDBErgebnis HilfsDBSchreiben(const QString& datei, const TAddressLists& adressen, const THilfsDBLists& werte,
                                 bool unlesbareBehalten)
{
    try {
        HilfsDBDateiSchreiben(datei, adressen, werte, unlesbareBehalten);
    } catch (const Exception& x) {
        return {HilfsDBStatus::Schreibfehler, x.message()};
    }
    return {};
}

HilfsDBErgebnis AlteHilfsDBLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte)
{
    const std::optional<IniFile> ini = IniFile::load(datei);
    if (!ini)
        return {HilfsDBStatus::Fehlt, QStringLiteral("Cannot open file \"%1\"").arg(QDir::toNativeSeparators(datei))};
    // Adds to the lists by index, so the caller's sets must already hold the standard lists.
    IniImportieren(*ini, adressen, werte);
    return {};
}

HilfsDBErgebnis HilfsDBMitWiederholungLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte,
                                            int versuche, int pauseMs, const HilfsDBWarten& warten)
{
    // This value is returned only when versuche is 0 or less; otherwise the result of the last
    // attempt is.
    HilfsDBErgebnis e{HilfsDBStatus::Fehlt, {}};
    for (int i = 0; i < versuche; ++i) {
        // Pauses lie between attempts: three attempts make two pauses, and success at the first
        // makes none. Without a callback the calling thread sleeps.
        if (i > 0) {
            if (warten)
                warten(pauseMs);
            else
                QThread::msleep(unsigned(pauseMs));
        }
        e = HilfsDBLesen(datei, adressen, werte);
        if (e.ok())
            return e;
    }
    return e;
}

HilfsDBStartergebnis HilfsDBStartLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte,
                                       const HilfsDBAndereDatei& andereDatei, const HilfsDBWarten& warten)
{
    HilfsDBStartergebnis e;
    e.datei = datei;
    for (;;) {
        const HilfsDBErgebnis r = HilfsDBMitWiederholungLesen(e.datei, adressen, werte, HilfsDBLeseversuche,
                                                              HilfsDBLesepauseMs, warten);
        if (r.ok()) {
            e.gelesen = true;
            return e;
        }
        // The callback sees why the last file failed and names the next one. An empty answer, or
        // no callback, ends the search; e.datei then still names the file tried last.
        const QString naechste = andereDatei ? andereDatei(r) : QString();
        if (naechste.isEmpty())
            break;
        e.datei = naechste;
    }
    // Nothing readable: the standard lists (sets that hold lists keep them).
    beideAuffuellen(adressen, werte);
    return e;
}

namespace {
struct AlterAbschnitt {
    const char* name;
    int liste;
    bool mitKuerzel;
};
// Section names of the old ini file and the list each one fills. Only the two railway lists take
// the key as short name, matching StandardMitKuerzel.
constexpr AlterAbschnitt AlteWertelisten[] = {
    {"Epochen", liEpochen, false},
    {"Bahngesellschaften", liBahnenEuropa, true},
    {"Railroads", liBahnenAmerika, true},
    {"Modellarten", liModellarten, false},
    {"Arten Loks", liArtenLoks, false},
    {"Arten Triebwagen", liArtenTriebwagen, false},
    {"Arten Personenwagen", liArtenPersonenwagen, false},
    {"Arten Gueterwagen", liArtenGueterwagen, false},
    {"Arten Sonderfahrzeuge", liArtenSonderfzg, false},
    {"Arten Gleise", liArtenGleise, false},
    {"Arten Oberleitung", liArtenOberleitung, false},
    {"Arten Zubehoer", liArtenZubehoer, false},
    {"Arten Elektronik", liArtenElektronik, false},
    {"Arten Laternen", liArtenLaternen, false},
    {"Arten Signale", liArtenSignale, false},
    {"Arten Autos", liArtenAutos, false},
    {"Begriffe Signale", liSignalbegriffe, false},
    {"Begriffe Vorsignale", liVorsignalbegriffe, false},
    {"Achsfolgen", liAchsfolgen, false},
    {"Achsfolgen Tender", liAchsfolgenTender, false},
    {"Tenderarten", liTenderarten, false},
    {"Stromabnehmertypen", liStromabnehmer, false},
    {"Farbgebungen", liFarben, false},
    {"Aufbewahrungsorte", liAufbewahrungsorte, false},
    {"Kupplungsarten", liKupplungsarten, false},
    {"Verbesserungen", liVerbesserungen, false},
    {"Schnittstellen", liSchnittstellen, false},
    {"Digitaldecoder", liDecoder, false},
    {"Lichtwechsel", liLichtwechsel, false},
};
struct AlteSpur {
    const char* name;
    int index;
};
// Old files know no gauge "S" (index 7).
constexpr AlteSpur AlteSpurweiten[] = {
    {"2m (LGB)", 0}, {"1", 1}, {"0", 2}, {"H0", 3}, {"TT", 4}, {"N", 5}, {"Z", 6}, {"Sonstige", 8},
};
// Ordered as the Spurweitenliste values, since the position serves as the kind. The trailing space
// separates the kind from the gauge name appended to it.
constexpr const char* AlteSpurweitenarten[SpurweitenlistenJeSpur] = {
    "Innenbeleuchtungen ", "Schlussbeleuchtungen ", "Birnen ", "Mittelschleifer ", "Kupplungen ",
};
}

void IniImportieren(const IniFile& ini, TAddressLists& adressen, THilfsDBLists& werte)
{
    // Manufacturers keep the ini key as short name because items refer to them by it; dealers are
    // referred to by display name and need none.
    adressen.Liste(AdresslisteHersteller).IniImportieren(ini, "Hersteller", true);
    adressen.Liste(AdresslisteHaendler).IniImportieren(ini, "Haendler", false);
    for (const AlterAbschnitt& a : AlteWertelisten)
        werte.Liste(a.liste).IniImportieren(ini, a.name, a.mitKuerzel);
    for (const AlteSpur& s : AlteSpurweiten)
        for (int k = 0; k < SpurweitenlistenJeSpur; ++k) {
            // For "H0" and k = 2 this gives the section "Birnen H0", which goes to list 29 + 5 * 3
            // + 2 = 46. The gauge index comes from the table, not from the loop position, as the
            // table skips 7.
            const AnsiString abschnitt = AnsiString(AlteSpurweitenarten[k]) + s.name;
            werte.Liste(SpurweitenListenindex(s.index, k)).IniImportieren(ini, abschnitt, false);
            // Earlier versions also read a section "Kupplungen 2m" into the 2m couplings.
            if (s.index == 0 && k == slKupplungen)
                werte.Liste(SpurweitenListenindex(0, slKupplungen)).IniImportieren(ini, "Kupplungen 2m", false);
        }
}
