#include "subsidiary/hilfsdbdatei.h"

#include "model/texte.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>

namespace {
QString aus(const char* utf8) { return QString::fromUtf8(utf8); }

// The nearest folder that exists on the way up, and whether a file can be made there.
bool ordnerSchreibbar(const QString& ordner)
{
    QString d = QDir::cleanPath(ordner);
    while (!QFileInfo(d).isDir()) {
        const QString oben = QFileInfo(d).path();
        if (oben == d)
            return false;
        d = oben;
    }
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
        throw EReadError(QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(datei), f.errorString()));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EReadError(QStringLiteral("Error while reading \"%1\". %2").arg(QDir::toNativeSeparators(datei), f.errorString()));
    return bytes;
}

bool vollstaendigLesbar(const QString& datei)
{
    try {
        TAddressLists a;
        THilfsDBLists w;
        HilfsDBDateiLesen(datei, a, w);
        return true;
    } catch (const Exception&) {
        return false;
    }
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
    if (HasDrivePart(rel))
        return rel;
    const QString imProgramm = ProgramFolder() + rel;
    if (ordnerSchreibbar(QFileInfo(imProgramm).path()))
        return imProgramm;
    return UserDataFolder() + rel;
}

QString HilfsDBStandarddatei() { return HilfsDBDateiname(QString()); }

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
    adressen.Schreiben(out);
    werte.Schreiben(out);
    return bytes;
}

void HilfsDBDateiinhaltLesen(const QByteArray& bytes, TAddressLists& adressen, THilfsDBLists& werte)
{
    BinReader in(bytes);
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
    const QByteArray bytes = HilfsDBDateiinhalt(adressen, werte);
    const QString ordner = QFileInfo(datei).absolutePath();
    if (!QDir().mkpath(ordner))
        throw EWriteError(QStringLiteral("Cannot create folder \"%1\"").arg(QDir::toNativeSeparators(ordner)));
    // A file we could not read may still hold the user's lists: keep a copy
    // rather than replace it with what is in memory.
    if (unlesbareBehalten && QFileInfo::exists(datei) && !vollstaendigLesbar(datei)) {
        const QString kopie = datei + QStringLiteral(".bak");
        QFile::remove(kopie);
        if (!QFile::copy(datei, kopie))
            throw EWriteError(QStringLiteral("Cannot keep a copy of \"%1\"").arg(QDir::toNativeSeparators(datei)));
    }
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(datei), f.errorString()));
    // commit() alone has been seen to report success on a file cut short by
    // a full disk; flush first and check what reached the file.
    if (f.write(bytes) != bytes.size() || !f.flush() || f.size() != bytes.size()) {
        const QString grund = f.errorString();
        f.cancelWriting();
        throw EWriteError(QStringLiteral("Error while writing \"%1\". %2").arg(QDir::toNativeSeparators(datei), grund));
    }
    if (!f.commit())
        throw EWriteError(QStringLiteral("Error while writing \"%1\". %2").arg(QDir::toNativeSeparators(datei), f.errorString()));
}

HilfsDBLeseergebnis HilfsDBMitWiederholungLesen(const QString& datei, TAddressLists& adressen, THilfsDBLists& werte,
                                                int versuche, int pauseMs, const HilfsDBWarten& warten)
{
    HilfsDBLeseergebnis e;
    for (int i = 0; i < versuche; ++i) {
        if (i > 0) {
            if (warten)
                warten(pauseMs);
            else
                QThread::msleep(unsigned(pauseMs));
        }
        try {
            HilfsDBDateiLesen(datei, adressen, werte);
            e.gelesen = true;
            e.meldung.clear();
            return e;
        } catch (const Exception& x) {
            e.meldung = x.message();
        }
    }
    return e;
}

HilfsDBStartergebnis HilfsDBBeimStartLesen(QWidget* parent, const QString& datei, TAddressLists& adressen,
                                           THilfsDBLists& werte, const HilfsDBWarten& warten)
{
    HilfsDBStartergebnis e;
    e.datei = datei;
    for (;;) {
        const HilfsDBLeseergebnis r = HilfsDBMitWiederholungLesen(e.datei, adressen, werte, HilfsDBLeseversuche,
                                                                  HilfsDBLesepauseMs, warten);
        if (r.gelesen) {
            e.gelesen = true;
            return e;
        }
        MessageDlg(QString::fromLatin1(TxtHilfsDBLesefehler) + r.meldung + QStringLiteral(" ") + QString::fromLatin1(Versionstext),
                   MsgDlgType::Error, mbOK);
        FileDialogRequest req;
        req.kind = FileDialogRequest::Open;
        req.caption = aus(TxtHDBLadenTitel);
        req.folder = ProgramFolder();
        req.filter = QtDateifilter(QString::fromLatin1(HDBLadenFilter));
        const FileDialogResult wahl = RunFileDialog(parent, req);
        if (!wahl.accepted || wahl.fileName.isEmpty())
            break;
        e.datei = wahl.fileName;
    }
    // Nothing readable: the standard lists (sets that hold lists keep them).
    beideAuffuellen(adressen, werte);
    return e;
}

bool HilfsDBSpeichern(const QString& datei, const TAddressLists& adressen, const THilfsDBLists& werte)
{
    try {
        HilfsDBDateiSchreiben(datei, adressen, werte, true);
        return true;
    } catch (const Exception&) {
        MessageDlg(QString::fromLatin1(TxtHilfsDBSchreibfehler), MsgDlgType::Error, mbOK);
        return false;
    }
}

bool SicherungSpeichern(QWidget* parent, const TAddressLists& adressen, const THilfsDBLists& werte)
{
    FileDialogRequest req;
    req.kind = FileDialogRequest::Save;
    req.caption = QString::fromLatin1(TxtSicherungSpeichernTitel);
    req.fileName = QString::fromLatin1(SicherungDateiname);
    req.filter = QtDateifilter(QString::fromLatin1(SicherungFilter));
    const FileDialogResult wahl = RunFileDialog(parent, req);
    if (!wahl.accepted || wahl.fileName.isEmpty())
        return false;
    HilfsDBDateiSchreiben(wahl.fileName, adressen, werte);
    return true;
}

bool SicherungLaden(QWidget* parent, TAddressLists& adressen, THilfsDBLists& werte, bool nachIniImport)
{
    FileDialogRequest req;
    req.kind = FileDialogRequest::Open;
    req.caption = QString::fromLatin1(TxtSicherungLadenTitel);
    req.fileName = nachIniImport ? QString() : QString::fromLatin1(SicherungDateiname);
    req.filter = QtDateifilter(QString::fromLatin1(SicherungFilter));
    const FileDialogResult wahl = RunFileDialog(parent, req);
    if (!wahl.accepted || wahl.fileName.isEmpty())
        return false;
    HilfsDBDateiLesen(wahl.fileName, adressen, werte);
    return true;
}

bool AlteHilfsdatenbankenImportieren(QWidget* parent, TAddressLists& adressen, THilfsDBLists& werte)
{
    FileDialogRequest req;
    req.kind = FileDialogRequest::Open;
    req.caption = QString::fromLatin1(TxtAlteHilfsDBTitel);
    req.folder = ProgramFolder();
    req.fileName = ProgramFolder() + QString::fromLatin1(AlteHilfsDBDateiname);
    req.filter = QtDateifilter(QString::fromLatin1(AlteHilfsDBFilter));
    const FileDialogResult wahl = RunFileDialog(parent, req);
    if (!wahl.accepted || wahl.fileName.isEmpty())
        return false;
    const std::optional<IniFile> ini = IniFile::load(wahl.fileName);
    if (!ini)
        throw EReadError(QStringLiteral("Cannot open file \"%1\"").arg(QDir::toNativeSeparators(wahl.fileName)));
    IniImportieren(*ini, adressen, werte);
    return true;
}

namespace {
struct AlterAbschnitt {
    const char* name;
    int liste;
    bool mitKuerzel;
};
constexpr AlterAbschnitt AlteWertelisten[] = {
    {"Epochen", liEpochen, false}, {"Bahngesellschaften", liBahnenEuropa, true},
    {"Railroads", liBahnenAmerika, true}, {"Modellarten", liModellarten, false},
    {"Arten Loks", liArtenLoks, false}, {"Arten Triebwagen", liArtenTriebwagen, false},
    {"Arten Personenwagen", liArtenPersonenwagen, false}, {"Arten Gueterwagen", liArtenGueterwagen, false},
    {"Arten Sonderfahrzeuge", liArtenSonderfzg, false}, {"Arten Gleise", liArtenGleise, false},
    {"Arten Oberleitung", liArtenOberleitung, false}, {"Arten Zubehoer", liArtenZubehoer, false},
    {"Arten Elektronik", liArtenElektronik, false}, {"Arten Laternen", liArtenLaternen, false},
    {"Arten Signale", liArtenSignale, false}, {"Arten Autos", liArtenAutos, false},
    {"Begriffe Signale", liSignalbegriffe, false}, {"Begriffe Vorsignale", liVorsignalbegriffe, false},
    {"Achsfolgen", liAchsfolgen, false}, {"Achsfolgen Tender", liAchsfolgenTender, false},
    {"Tenderarten", liTenderarten, false}, {"Stromabnehmertypen", liStromabnehmer, false},
    {"Farbgebungen", liFarben, false}, {"Aufbewahrungsorte", liAufbewahrungsorte, false},
    {"Kupplungsarten", liKupplungsarten, false}, {"Verbesserungen", liVerbesserungen, false},
    {"Schnittstellen", liSchnittstellen, false}, {"Digitaldecoder", liDecoder, false},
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
constexpr const char* AlteSpurweitenarten[SpurweitenlistenJeSpur] = {
    "Innenbeleuchtungen ", "Schlussbeleuchtungen ", "Birnen ", "Mittelschleifer ", "Kupplungen ",
};
}

void IniImportieren(const IniFile& ini, TAddressLists& adressen, THilfsDBLists& werte)
{
    adressen.Liste(AdresslisteHersteller).IniImportieren(ini, "Hersteller", true);
    adressen.Liste(AdresslisteHaendler).IniImportieren(ini, "Haendler", false);
    for (const AlterAbschnitt& a : AlteWertelisten)
        werte.Liste(a.liste).IniImportieren(ini, a.name, a.mitKuerzel);
    for (const AlteSpur& s : AlteSpurweiten)
        for (int k = 0; k < SpurweitenlistenJeSpur; ++k) {
            const AnsiString abschnitt = AnsiString(AlteSpurweitenarten[k]) + s.name;
            werte.Liste(SpurweitenListenindex(s.index, k)).IniImportieren(ini, abschnitt, false);
            // Earlier versions also read a section "Kupplungen 2m" into the 2m couplings.
            if (s.index == 0 && k == slKupplungen)
                werte.Liste(SpurweitenListenindex(0, slKupplungen)).IniImportieren(ini, "Kupplungen 2m", false);
        }
}

QString QtDateifilter(const QString& filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList qt;
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        const QString& text = teile[i];
        const QString& muster = teile[i + 1];
        qt << (text.contains(QLatin1Char('(')) ? text : text + QStringLiteral(" (") + muster + QLatin1Char(')'));
    }
    return qt.join(QStringLiteral(";;"));
}
