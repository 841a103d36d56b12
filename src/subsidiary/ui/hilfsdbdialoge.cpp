/*
 * Adds file dialogs and message boxes to the file steps of the subsidiary database. Backup and
 * import share one path: dateiWaehlen yields a name, the step runs on the caller's sets, and
 * gemeldet shows the text of a failure. Start-up instead asks for another file from within the
 * reading loop, and the plain save is given its name and reports a fixed text.
 */
#include "subsidiary/ui/hilfsdbdialoge.h"

#include "model/texte.h"
#include "platform/ui/dialogs.h"
#include "platform/paths.h"

#include <QStringList>

namespace {
// The text of a failed step in the box the window's guard would show.
bool gemeldet(const HilfsDBErgebnis& e)
{
    if (!e.ok())
        MessageDlg(e.meldung, MsgDlgType::Error, mbOK);
    return e.ok();
}

// The chosen file, or an empty text when the dialog was cancelled.
QString dateiWaehlen(QWidget* parent, FileDialogRequest::Kind art, const char* titel, const QString& ordner,
                     const QString& name, const char* filter)
{
    FileDialogRequest req;
    req.kind = art;
    req.caption = QString::fromUtf8(titel);
    req.folder = ordner;
    req.fileName = name;
    req.filter = QtDateifilter(QString::fromLatin1(filter));
    const FileDialogResult wahl = RunFileDialog(parent, req);
    return wahl.accepted ? wahl.fileName : QString();
}
}

HilfsDBStartergebnis HilfsDBBeimStartLesen(QWidget* parent, const QString& datei, TAddressLists& adressen,
                                           THilfsDBLists& werte, const HilfsDBWarten& warten)
{
    const auto andereDatei = [parent](const HilfsDBErgebnis& fehlschlag) {
        MessageDlg(QString::fromLatin1(TxtHilfsDBLesefehler) + fehlschlag.meldung + QStringLiteral(" ")
                       + QString::fromLatin1(Versionstext),
                   MsgDlgType::Error, mbOK);
        // A cancelled dialog gives an empty text, which ends the search and leaves the sets to the
        // standard lists. A chosen file gets its own round of attempts before this is asked again.
        return dateiWaehlen(parent, FileDialogRequest::Open, TxtHDBLadenTitel, ProgramFolder(), QString(),
                            HDBLadenFilter);
    };
    return HilfsDBStartLesen(datei, adressen, werte, andereDatei, warten);
}

bool HilfsDBSpeichern(const QString& datei, const TAddressLists& adressen, const THilfsDBLists& werte)
{
    // true keeps a copy of a previous file that cannot be read completely. After a start that fell
    // back to the standard lists, this write would otherwise replace the damaged file for good.
    if (HilfsDBSchreiben(datei, adressen, werte, true).ok())
        return true;
    MessageDlg(QString::fromLatin1(TxtHilfsDBSchreibfehler), MsgDlgType::Error, mbOK);
    return false;
}

bool SicherungSpeichern(QWidget* parent, const TAddressLists& adressen, const THilfsDBLists& werte)
{
    const QString datei = dateiWaehlen(parent, FileDialogRequest::Save, TxtSicherungSpeichernTitel, QString(),
                                       QString::fromLatin1(SicherungDateiname), SicherungFilter);
    // Cancelling and failing both give false, but only the failure brings a box.
    return !datei.isEmpty() && gemeldet(HilfsDBSchreiben(datei, adressen, werte));
}

Dateischritt SicherungLaden(QWidget* parent, TAddressLists& adressen, THilfsDBLists& werte, bool nachIniImport)
{
    const QString datei = dateiWaehlen(parent, FileDialogRequest::Open, TxtSicherungLadenTitel, QString(),
                                       nachIniImport ? QString() : QString::fromLatin1(SicherungDateiname),
                                       SicherungFilter);
    if (datei.isEmpty())
        return Dateischritt::Abgebrochen;
    return gemeldet(HilfsDBLesen(datei, adressen, werte)) ? Dateischritt::Erledigt : Dateischritt::Fehlgeschlagen;
}

Dateischritt AlteHilfsdatenbankenImportieren(QWidget* parent, TAddressLists& adressen, THilfsDBLists& werte)
{
    const QString datei = dateiWaehlen(parent, FileDialogRequest::Open, TxtAlteHilfsDBTitel, ProgramFolder(),
                                       ProgramFolder() + QString::fromLatin1(AlteHilfsDBDateiname), AlteHilfsDBFilter);
    if (datei.isEmpty())
        return Dateischritt::Abgebrochen;
    // An index error raised midway through the import is not caught here; it reaches the caller
    // with the earlier lists already imported.
    return gemeldet(AlteHilfsDBLesen(datei, adressen, werte)) ? Dateischritt::Erledigt : Dateischritt::Fehlgeschlagen;
}

QString QtDateifilter(const QString& filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList qt;
    // Takes text and pattern in pairs; a last part without a partner is dropped. "Backup
    // (*.mbh)|*.mbh|All|*.*" becomes "Backup (*.mbh);;All (*.*)": Qt reads the patterns from the
    // brackets, so a text that has one stays as it is.
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        const QString& text = teile[i];
        const QString& muster = teile[i + 1];
        qt << (text.contains(QLatin1Char('(')) ? text : text + QStringLiteral(" (") + muster + QLatin1Char(')'));
    }
    return qt.join(QStringLiteral(";;"));
}
