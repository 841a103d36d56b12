// The ways the program ends other than by closing its window: a termination
// signal, the end of the desktop session, the display going away. None of
// them may lose a changed document: with "save at end" it is saved,
// otherwise (or when saving fails) it goes to a recovery copy that the next
// start offers to open.

#include "mainwindow/hauptfenster.h"

#include "mainwindow/dateimeldungen.h"
#include "mainwindow/dokumentbefehle.h"
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "settings/einstellungswerte.h"
#include "settings/programm.h"
#include "settings/settingsstore.h"
#include "settings/sprachdatei.h"
#include "storage/datei.h"
#include "storage/notkopie.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace {
const QString Merkschluessel = QStringLiteral("Wiederherstellung");
const QString MerkKopie = QStringLiteral("Kopie");
const QString MerkDokument = QStringLiteral("Dokument");

void Merken(const QString& kopie, const QString& dokument)
{
    Einstellungsspeicher s(Merkschluessel);
    s.schreibeText(MerkKopie, kopie);
    s.schreibeText(MerkDokument, dokument);
    s.sichern();
}

void Vergessen()
{
    Einstellungsspeicher s(Merkschluessel, false);
    if (!s.offen())
        return;
    s.entferne(MerkKopie);
    s.entferne(MerkDokument);
    s.sichern();
}
}  // namespace

QStringList Notkopieordner()
{
    return {Programmverzeichnis, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

void THauptfenster::DokumentOhneBenutzerSichern(bool anzeigen)
{
    if (!Dok.Geaendert)
        return;
    const QString name = Dok.DateiBenannt ? Dok.AktuelleDatei : QString();
    if (Programmeinstellungen.AutoSpeichernBeiEnde && !name.isEmpty()) {
        QString grund;
        if (DateiAblegen(Dok, {}, &grund)) {
            if (anzeigen)
                SetzeGeaendert(false);
            else
                Dok.Geaendert = false;
            return;
        }
        qWarning("%s", qPrintable(Speicherfehlertext(name, grund)));
    }
    const Notkopie k = NotkopieSchreiben(Dok, Notkopieordner());
    if (k.datei.isEmpty()) {
        qWarning("%s", qPrintable(Speicherfehlertext(NotkopieName(QFileInfo(name).absolutePath(), name), k.grund)));
        return;
    }
    qWarning("The changed document was written to \"%s\".", qPrintable(QDir::toNativeSeparators(k.datei)));
    Merken(k.datei, name);
}

void THauptfenster::Beendigungssignal()
{
    if (geschlossen_)
        return;
    // Every box and modal form still open, or opened while the commands
    // unwind, answers at once with its careful answer; the event loops end,
    // and main() finishes the close without a user (Ausklang).
    SetzeUnbeaufsichtigt(true);
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    else  // during start-up, before the main loop runs: its first turn ends it
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void THauptfenster::Ausklang()
{
    if (geschlossen_)
        return;  // closed as usual
    SetzeUnbeaufsichtigt(true);
    if (!frageBeantwortet_)
        Guarded([&] { DokumentOhneBenutzerSichern(true); });
    if (Gestartet)
        Guarded([&] { FormClose(); });
    geschlossen_ = true;
}

void THauptfenster::Notausgang()
{
    if (geschlossen_)
        return;
    geschlossen_ = true;
    // The display is gone: no widget may be touched, only the document and
    // the lock.
    SetzeUnbeaufsichtigt(true);
    if (!frageBeantwortet_) {
        try {
            DokumentOhneBenutzerSichern(false);
        } catch (...) {
        }
    }
    if (Mutex)
        Mutex->unlock();
}

bool THauptfenster::Sitzungsende(const std::function<bool()>& fragenErlaubt)
{
    if (geschlossen_)
        return true;
    const bool beschaeftigt = pumpt_ > 0 || DateibefehlLaeuft() || QApplication::activeModalWidget();
    if ((Dok.Geaendert || Programmeinstellungen.RueckfrageBeiEnde) && fragenErlaubt()) {
        // As a close of the window: not while other work waits for its end.
        if (beschaeftigt)
            return false;
        bool darf = false;
        Guarded([&] { darf = FormCloseQuery(); });
        frageBeantwortet_ = darf;
        return darf;
    }
    // No user may be asked: keep the document safe now, the session may end
    // the program at any moment after this.
    if (!beschaeftigt) {
        Guarded([&] { DokumentOhneBenutzerSichern(true); });
        frageBeantwortet_ = true;
    }
    return true;
}

void THauptfenster::WiederherstellungAnbieten()
{
    QString kopie, dokument;
    {
        Einstellungsspeicher s(Merkschluessel, false);
        if (!s.offen())
            return;
        kopie = s.text(MerkKopie).value_or(QString());
        dokument = s.text(MerkDokument).value_or(QString());
    }
    Vergessen();
    if (kopie.isEmpty() || !QFileInfo(kopie).isFile())
        return;
    const QString text = dokument.isEmpty()
        ? Sprachdateitext("Hauptfenster", "TxtWiederherstellungUnbenannt",
                          QString::fromLatin1(TxtWiederherstellungUnbenannt))
              .arg(QDir::toNativeSeparators(kopie))
        : Sprachdateitext("Hauptfenster", "TxtWiederherstellung", QString::fromLatin1(TxtWiederherstellung))
              .arg(QDir::toNativeSeparators(kopie), QDir::toNativeSeparators(dokument));
    if (MessageDlg(text, MsgDlgType::Confirmation, mbYesNo) != mrYes || !DarfSchliessen())
        return;
    ArtikelLeeren();
    SetzeDateiname(kopie);
    DateiLesen(kopie);
    Einrichten();
    if (!Dok.DateiBenannt)
        return;  // the reader said what was wrong with the copy
    // The document goes on under its own name, with its own picture folder,
    // and counts as changed until it is saved there.
    if (dokument.isEmpty()) {
        SetzeDateiname(QString());
        Dok.DateiBenannt = 0;
    } else {
        SetzeDateiname(dokument);
        const QFileInfo info(dokument);
        Dok.Bilderverzeichnis = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('/');
    }
    ZeigeKategorie(KategorieBehalten);
    TitelAnzeigen();
    SetzeGeaendert(true);
}

void THauptfenster::WiederherstellungVergessen()
{
    Vergessen();
}
