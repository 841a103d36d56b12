/*
 * Runs the file commands on one Dokument: it asks the user, changes the document's state and calls
 * the reading, writing and window services. New and Open first pass DarfSchliessen, which may save
 * through DateiSpeichern, and that goes on to DateiSpeichernUnter while DateiBenannt is not set.
 * Save As settles name, format and pictures before it renames the document and writes. A shared
 * counter, raised by Dateibefehl objects, tells AutoSpeichern to stay away while such a command
 * waits for an answer. The Geaendert flag carries the outcome of a save back to the close
 * question.
 */
#include "mainwindow/dokumentbefehle.h"

#include "mainwindow/dateimeldungen.h"
#include "mainwindow/dialoge/passwortdialog.h"
#include "mainwindow/dialoge/spurwahl.h"
#include "model/dokument.h"
#include "model/texte.h"
#include "pictures/bildladen.h"
#include "platform/ui/dialogs.h"
#include "platform/format.h"
#include "platform/ui/modaldialog.h"
#include "platform/paths.h"
#include "settings/einstellungswerte.h"
#include "storage/datei.h"
#include "settings/programm.h"
#include "settings/sprachdatei.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryFile>

#include <filesystem>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {
fs::path Pfad(const QString& s)
{
    return fs::path(s.toStdU16String());
}

// A count and not a flag, because the commands nest. New holds 1, its DarfSchliessen makes 2, a
// Save As started from there 3 and its BilderKopieren 4; each one takes back only its own step, so
// the count is 0 again only when the outermost command has ended.
int& laufendeDateibefehle()
{
    static int n = 0;
    return n;
}

// Marks a file command as running for its lifetime.
struct Dateibefehl {
    Dateibefehl() { ++laufendeDateibefehle(); }
    ~Dateibefehl() { --laufendeDateibefehle(); }
    // A copy would be destroyed as well and lower the counter twice for one raise.
    Dateibefehl(const Dateibefehl&) = delete;
    Dateibefehl& operator=(const Dateibefehl&) = delete;
};

// Save reattaches the timer handler however it ends.
struct AutoSpeichernPause {
    Hauptfensterdienste& d;
    explicit AutoSpeichernPause(Hauptfensterdienste& dienste) : d(dienste) { d.AutoSpeichernAbhaengen(); }
    ~AutoSpeichernPause() { d.AutoSpeichernAnhaengen(); }
};

// Gives folder names one form for comparing and joining: "/bilder//" becomes "/bilder", while a
// lone "/" stays, because the loop stops at one character.
QString OhneSchraegstrich(QString p)
{
    p = NativePath(p);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p;
}

bool GleicherOrdner(const QString& a, const QString& b)
{
    const QString x = OhneSchraegstrich(a), y = OhneSchraegstrich(b);
    if (SamePathText(x, y))
        return true;
    // The text may differ for one folder, through a link for instance. Canonical paths settle
    // that, but they are empty for a path that does not exist, so without the exists checks two
    // missing folders would count as equal.
    const QFileInfo fx(x), fy(y);
    return fx.exists() && fy.exists() && fx.canonicalFilePath() == fy.canonicalFilePath();
}

QString Kanonisch(const QString& datei)
{
    const QFileInfo i(datei);
    return i.exists() ? i.canonicalFilePath() : i.absoluteFilePath();
}

// A name in the target folder that no other picture of this walk took and
// that overwrites no file but the source itself.
QString FreierBildname(const QString& name, const QSet<QString>& vergeben, const QString& ordner,
                       const QString& kanonQuelle)
{
    // Tries the names NterDateiname gives for 1, 2, 3 and so on until one is free. The comparison
    // with vergeben is in lower case: once "Lok.bmp" is taken, "LOK.BMP" counts as taken too.
    // ordner must end in a slash, as the name is joined to it directly.
    for (int n = 1;; ++n) {
        const QString kandidat = NterDateiname(name, n);
        const QString ziel = ordner + kandidat;
        const bool belegt = vergeben.contains(kandidat.toLower())
            || (QFileInfo::exists(ziel) && Kanonisch(ziel) != kanonQuelle);
        if (!belegt)
            return kandidat;
    }
}
}  // namespace

QString OeffnenFilter()
{
    return QStringLiteral("%1 %2 (*.swd);;Text File (*.txt)")
        .arg(QLatin1String(Produktname), QLatin1String(Versionstext));
}

// The order fixes the index that DateiSpeichernUnter receives: 0 is the current format, 1 the
// previous one, 2 to 4 are text with tab, comma and semicolon. IstTextfilter, SpeichernEndungen,
// the switch and its separator table rely on the same order, so a new entry has to be matched in
// all of them.
QString SpeichernFilter()
{
    return QStringLiteral("%1 %2 (*.swd);;QX-Zugbuch/Zugbuch 99 (*.swd);;Text File (tab separated) (*.txt);;"
                          "Text File (comma separated) (*.txt);;Text File (semicolon separated) (*.txt)")
        .arg(QLatin1String(Produktname), QLatin1String(Versionstext));
}

void KategorienLeeren(Dokument& z)
{
    z.Kategorien.clear();
}

QString NameMitEndung(const QString& name, const QString& endung)
{
    const QFileInfo info(name);
    // "katalog" becomes "katalog.swd" and "katalog." does too, without a second dot. An existing
    // extension is kept, so "katalog.alt" stays as typed, and a path ending in a slash has no file
    // name to extend.
    if (!info.suffix().isEmpty() || info.fileName().isEmpty())
        return name;
    return name.endsWith(QLatin1Char('.')) ? name + endung : name + QLatin1Char('.') + endung;
}

namespace {
bool IstTextfilter(int filter)
{
    return filter >= 2 && filter <= 4;
}
QStringList SpeichernEndungen()
{
    return {QStringLiteral("swd"), QStringLiteral("swd"), QStringLiteral("txt"), QStringLiteral("txt"),
            QStringLiteral("txt")};
}

// The chosen name with its extension; empty when it must not be used (a
// folder, or a file the user chose not to replace).
QString Speichername(const FileDialogResult& f)
{
    const QString name = NameMitEndung(f.fileName,
                                       IstTextfilter(f.filterIndex) ? QStringLiteral("txt") : QStringLiteral("swd"));
    const QFileInfo info(name);
    if (info.isDir()) {
        MessageDlg(Sprachdateitext("Hauptfenster", "TxtOrdnerstattDatei", QString::fromLatin1(TxtOrdnerstattDatei))
                       .arg(QDir::toNativeSeparators(name)),
                   MsgDlgType::Error, mbOK);
        return {};
    }
    // The dialog asked about the name it returned, not about this one.
    if (name != f.fileName && info.exists()
        && MessageDlg(Sprachdateitext("Hauptfenster", "TxtDateiErsetzen", QString::fromLatin1(TxtDateiErsetzen))
                          .arg(QDir::toNativeSeparators(name)),
                      MsgDlgType::Confirmation, mbYesNo)
            != mrYes)
        return {};
    return name;
}
}  // namespace

// ---------------------------------------------------------------- New

void DateiNeu(Dokument& z, Hauptfensterdienste& d, QWidget* fenster)
{
    const Dateibefehl laeuft;
    // If the close question is refused, the old document stays and only the check of the extra
    // field names at the end runs.
    if (DarfSchliessen(z, d, fenster, false)) {
        d.PseudokategorieAus();
        z.Dateiversion = AktuellesFormat;
        SetzeDateiname(z, d, QString::fromLatin1(TxtUnbekannt));
        SetzeGeaendert(z, d, false);
        SetzePasswort(z, d, AnsiString());
        z.AktuelleKategorie = 0;
        d.BildfensterSchliessen();
        try {
            ArtikelLeeren(z, d);
        } catch (...) {
        }
        try {
            KategorienLeeren(z);
        } catch (...) {
        }
        // Until StartErledigt is set, New only resets the data and reads the template; currency,
        // write access, display and the SpurweiteWaehlen dialog are left out.
        if (z.StartErledigt) {
            z.Dateiwaehrung = AnsiString::fromQString(formatLocale().waehrungssymbol);
            z.Bearbeitbar = true;
            d.DokumentFreigeben();
            z.Artikelanzahl = 0;
        }
        // Without a template the document starts empty.
        const QString vorlage = Programmverzeichnis + QLatin1String(Vorlagedateiname);
        if (QFileInfo::exists(vorlage)) {
            // A legacy file would be read into a new document made by New,
            // which reads the template again without end.
            if (DatendateiKennung(vorlage))
                DateiLesen(z, d, vorlage);
            else
                MessageDlg(QString::fromLatin1(TxtVorlageUnbrauchbar).arg(QDir::toNativeSeparators(vorlage)),
                           MsgDlgType::Error, mbOK);
        }
        if (z.StartErledigt) {
            d.ZeigeKategorie(KategorieAlle);
            d.AktionenFreigeben();
            SpurweiteWaehlen(z, d, fenster);
        }
    }
    d.ZusatzfeldnamenPruefen();
}

void SpurweiteWaehlen(Dokument& z, Hauptfensterdienste& d, QWidget* fenster)
{
    SpurweiteWaehlenDialog(z, fenster, Programmeinstellungen.Sammlerkatalog);
    d.ZeigeKategorie(1);
}

// ---------------------------------------------------------------- Open

bool DateiOeffnen(Dokument& z, Hauptfensterdienste& d, QWidget* fenster, int filter)
{
    const Dateibefehl laeuft;
    if (!DarfSchliessen(z, d, fenster, false))
        return false;
    d.PseudokategorieAus();
    FileDialogRequest r;
    r.kind = FileDialogRequest::Open;
    r.folder = Programmverzeichnis;
    r.filter = OeffnenFilter();
    r.filterIndex = filter;
    r.defaultSuffix = QStringLiteral("swd");
    r.readOnlyOption = true;
    const FileDialogResult f = RunFileDialog(fenster, r);
    if (!f.accepted)
        return false;
    // A text file goes to the import and leaves here before ArtikelLeeren, so this command does
    // not empty the open document for it. False then means that no data file was opened.
    if (QFileInfo(f.fileName).suffix().toUpper() == QLatin1String("TXT")) {
        d.TextImportieren(f.fileName);
        return false;
    }
    ArtikelLeeren(z, d);
    d.ZeigeKategorie(z.AktuelleKategorie);
    SetzeGeaendert(z, d, false);
    d.Neuzeichnen();
    z.DateiBenannt = 1;
    d.DokumentFreigeben();
    SetzeDateiname(z, d, f.fileName);
    try {
        DateiLesen(z, d, f.fileName, false);  // the list is filled once, below
    } catch (...) {
        // A file that could not be read must not be the target of the next Save.
        SetzeDateiname(z, d, QString());
        // With DateiBenannt at 0, the next Save asks for a name through DateiSpeichernUnter
        // instead of writing. The exception goes on to the caller.
        z.DateiBenannt = 0;
        throw;
    }
    z.Bearbeitbar = !f.readOnly;
    d.TitelAnzeigen();
    try {
        d.ZeigeKategorie(KategorieBehalten);
    } catch (...) {
        // the commands are enabled all the same
    }
    d.AktionenFreigeben();
    return true;
}

// ---------------------------------------------------------------- Save

void DateiSpeichern(Dokument& z, Hauptfensterdienste& d, QWidget* fenster)
{
    AutoSpeichernPause pause(d);
    if (!z.Geaendert)
        return;
    // A named document takes its flag from the result of writing. If the user cancels Save As, the
    // flag stays set, which is how DarfSchliessen learns that nothing was saved.
    if (z.DateiBenannt)
        SetzeGeaendert(z, d, DateiSchreiben(z, d) == 1);
    else
        DateiSpeichernUnter(z, d, fenster);
}

bool DateibefehlLaeuft()
{
    return laufendeDateibefehle() > 0;
}

void AutoSpeichern(Dokument& z, Hauptfensterdienste& d, QWidget* fenster)
{
    if (DateibefehlLaeuft() || OffeneBoxen() > 0)
        return;  // the next tick saves
    if (z.Geaendert)
        DateiSpeichern(z, d, fenster);
}

bool AltesFormatBestaetigen()
{
    return MessageDlg(QString::fromLatin1(TxtAltesFormatWarnung), MsgDlgType::Warning, mbYesNo) == mrYes;
}

namespace {
// Any item names a picture: only then is there anything to copy.
bool HatBilder(const Dokument& z)
{
    for (ArtikelHandle h = z.Artikelliste; h; h = h->Nachfolger())
        if (!h->Bild1.empty() || !h->Bild2.empty())
            return true;
    return false;
}
}  // namespace

bool BilderKopierenFragen()
{
    return MessageDlg(QString::fromLatin1(TxtBilderKopierenFrage), MsgDlgType::Confirmation, mbYesNo) == mrYes;
}

void DateiSpeichernUnter(Dokument& z, Hauptfensterdienste& d, QWidget* fenster, int filter)
{
    const Dateibefehl laeuft;
    // The bare picture names refer to this folder, and both picture branches below resolve them
    // against it.
    z.VorigesBilderverzeichnis = z.Bilderverzeichnis;
    FileDialogRequest r;
    r.kind = FileDialogRequest::Save;
    r.folder = Programmverzeichnis;
    r.filter = SpeichernFilter();
    r.filterIndex = filter;
    r.filterSuffixes = SpeichernEndungen();
    FileDialogResult f = RunFileDialog(fenster, r);
    if (!f.accepted)
        return;
    f.fileName = Speichername(f);
    if (f.fileName.isEmpty())
        return;

    const std::uint16_t alteVersion = z.Dateiversion;
    switch (f.filterIndex) {
    case 1:
        if (!AltesFormatBestaetigen())
            return;
        z.Dateiversion = VorigesFormat;
        break;
    case 2:
    case 3:
    case 4: {
        // Indexes 2, 3 and 4 map to entries 0, 1 and 2, so the comma filter at 3 gives ','. A text
        // export is no save: this branch leaves name, format and modified flag as they are.
        static constexpr char Trenner[] = {'\t', ',', ';'};
        d.TextExportieren(f.fileName, Trenner[f.filterIndex - 2]);
        return;
    }
    default: z.Dateiversion = AktuellesFormat; break;
    }

    bool kopieren = false;
    switch (Programmeinstellungen.Bilder) {
    case Einstellungswerte::Bildkopieren::Immer: kopieren = true; break;
    case Einstellungswerte::Bildkopieren::Nie: kopieren = false; break;
    default: kopieren = HatBilder(z) && BilderKopierenFragen(); break;
    }

    // The picture folder is named after the file without its last extension and ends in a slash:
    // "/daten/zug.alt.swd" gives "/daten/zug.alt/".
    const QFileInfo info(f.fileName);
    const QString neuesBilderverzeichnis = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('/');
    if (!kopieren) {
        // The document is about to get another picture folder, so bare names would point to the
        // wrong place unless they are made complete here.
        BildpfadeAbsolut(z, d, z.VorigesBilderverzeichnis);
    } else if (!BilderKopieren(z, d, z.VorigesBilderverzeichnis, neuesBilderverzeichnis, IstBilddatei)) {
        // Aborted: the pictures keep their names and the document its name.
        z.Dateiversion = alteVersion;
        return;
    }

    // Only now, with the pictures in place, does the document take the new name.
    SetzeGeaendert(z, d, false);
    z.DateiBenannt = 1;
    SetzeDateiname(z, d, f.fileName);
    d.ZeigeKategorie(KategorieBehalten);
    z.Bilderverzeichnis = neuesBilderverzeichnis;
    // Written last, when name, format, picture names and folder all describe the new file. If
    // writing fails the flag is set again, so the changes still count as unsaved.
    if (DateiSchreiben(z, d) != 0)
        SetzeGeaendert(z, d, true);
}

// ---------------------------------------------------------------- pictures

void BildpfadeAbsolut(Dokument& z, Statusanzeige& d, const QString& vorher)
{
    // An untitled document has no picture folder to name.
    if (vorher.isEmpty())
        return;
    d.StatuszeileEinzeltext(true);
    for (ArtikelHandle h = z.Artikelliste; h; h = h->Nachfolger()) {
        for (AnsiString TDaten::*feld : {&TDaten::Bild1, &TDaten::Bild2}) {
            AnsiString& bild = h->*feld;
            // Names with a slash, backslash or colon already carry a path or drive and stay as
            // they are. With the old folder "/alt/", "lok.bmp" becomes "/alt/lok.bmp" on a system
            // that uses slashes; vorher must end in a separator, because the name is appended
            // directly.
            if (bild.empty() || bild.view().find_first_of("/\\:") != std::string_view::npos)
                continue;
            bild = AnsiString::fromQString(QDir::toNativeSeparators(NativePath(vorher) + bild.toQString()));
        }
    }
    d.StatuszeileEinzeltext(false);
}

bool BilderKopieren(Dokument& z, Statusanzeige& d, const QString& vorher, const QString& neu,
                    const std::function<bool(const QString&)>& istBild)
{
    const Dateibefehl laeuft;
    if (GleicherOrdner(vorher, neu))
        return true;
    const QString ziel = OhneSchraegstrich(neu) + QLatin1Char('/');
    // An empty source folder must stay empty; a slash added to it would turn relative names into
    // paths from the root.
    const QString quellordner = vorher.isEmpty() ? QString() : OhneSchraegstrich(vorher) + QLatin1Char('/');

    struct Aenderung {
        TDaten* artikel;
        AnsiString TDaten::*feld;
        AnsiString alt;
    };
    std::vector<Aenderung> aenderungen;
    std::map<QString, QString> kopiert;  // canonical source -> name in the new folder
    QSet<QString> vergeben;              // lower-cased: the file system may ignore case
    QStringList fehlend, keineBilder;
    bool abgebrochen = false;

    d.StatuszeileEinzeltext(true);
    int zaehler = 1;
    for (ArtikelHandle h = z.Artikelliste; h && !abgebrochen; h = h->Nachfolger(), ++zaehler) {
        d.Statustext(Format(TxtBilderSuchen, {zaehler, z.Artikelanzahl}));
        for (AnsiString TDaten::*feld : {&TDaten::Bild1, &TDaten::Bild2}) {
            AnsiString& bild = h->*feld;
            if (bild.empty())
                continue;
            const QString gespeichert = bild.toQString();
            const QString pfad = NativePath(gespeichert);
            const QString name = BareFileName(pfad);
            QString quelle;
            if (HasDrivePart(pfad))
                quelle = pfad;
            else if (!quellordner.isEmpty() && StaysInsideFolder(pfad))  // else it would name the working folder
                quelle = quellordner + pfad;
            if (quelle.isEmpty() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
                || !QFileInfo(quelle).isFile()) {
                fehlend << gespeichert;
                continue;
            }
            if (istBild && !istBild(quelle)) {
                keineBilder << gespeichert;
                continue;
            }
            d.Statustext(Format(TxtBildKopieren, {zaehler, h->Kurztext, h->Nummer, h->Kurztext}));
            const QString kanon = Kanonisch(quelle);
            QString zielname;
            // The same source met again, even under another spelling, reuses its copy, so several
            // items share one file in the new folder.
            if (const auto it = kopiert.find(kanon); it != kopiert.end()) {
                zielname = it->second;
            } else {
                zielname = FreierBildname(name, vergeben, ziel, kanon);
                vergeben.insert(zielname.toLower());
                if (DateiKopieren(quelle, ziel + zielname))
                    kopiert[kanon] = zielname;
                else
                    abgebrochen = true;
            }
            d.Statustext(Format(TxtVerweisAktualisieren, {zaehler, h->Kurztext, h->Nummer}));
            // Logged before the field is overwritten, and for a failed copy too, so the undo below
            // also restores the item at which the user aborted.
            aenderungen.push_back({h, feld, bild});
            bild = AnsiString::fromQString(zielname);
            if (abgebrochen)
                break;
        }
    }
    d.StatuszeileEinzeltext(false);

    if (abgebrochen) {
        for (auto it = aenderungen.rbegin(); it != aenderungen.rend(); ++it)
            it->artikel->*(it->feld) = it->alt;
        return false;
    }
    // Everything skipped in one note.
    QStringList hinweis;
    if (!fehlend.isEmpty())
        hinweis << QString::fromLatin1(TxtBilderFehlen) << fehlend;
    if (!keineBilder.isEmpty())
        hinweis << QString::fromLatin1(TxtKeineBilderKopiert) << keineBilder;
    if (!hinweis.isEmpty())
        ShowMessage(hinweis.join(QLatin1Char('\n')));
    return true;
}

bool GleicheDatei(const QString& a, const QString& b)
{
    const QFileInfo x(NativePath(a)), y(NativePath(b));
    // Missing files give false here, even when both names are the same text; DateiKopieren
    // therefore compares the text first.
    return x.exists() && y.exists() && x.canonicalFilePath() == y.canonicalFilePath();
}

bool DateiKopieren(const QString& quelleName, const QString& zielName)
{
    const QString s = NativePath(quelleName), t = NativePath(zielName);
    if (SamePathText(s, t) || GleicheDatei(s, t))
        return true;
    // Each round is a complete attempt with the source reopened from the start and a fresh
    // temporary file; Retry begins the next one.
    for (;;) {
        const QFileInfo zielInfo(t);
        QDir().mkpath(zielInfo.absolutePath());
        QFile quelle(s);
        if (!quelle.open(QIODevice::ReadOnly)) {
            MessageDlg(QString::fromLatin1(TxtQuelleNichtGeoeffnet), MsgDlgType::Error, mbAbort);
            return false;
        }
        // The target is replaced only by a complete copy, so a source reached
        // under a second name is never cut short.
        QTemporaryFile temp(zielInfo.absolutePath() + QStringLiteral("/.") + zielInfo.fileName()
                            + QStringLiteral(".XXXXXX"));
        // Takes the partial file away on every way out that has not renamed it, Retry included,
        // since temp ends with each round.
        temp.setAutoRemove(true);
        QString fehler;
        bool schreibfehler = false;
        if (!temp.open()) {
            fehler = temp.errorString();
        } else {
            // the temporary file is owner-only; the copy gets the source's access
            temp.setPermissions(quelle.permissions());
            QByteArray puffer(64 * 1024, Qt::Uninitialized);
            // A file of 150000 bytes goes through in blocks of 65536, 65536 and 18928 when each
            // read fills the buffer; the following read returns 0 and ends the loop. A negative
            // count is a read error.
            for (;;) {
                const qint64 n = quelle.read(puffer.data(), puffer.size());
                if (n < 0) {
                    fehler = quelle.errorString();
                    break;
                }
                if (n == 0)
                    break;
                qint64 geschrieben = 0;
                // A write may take less than was asked, so the rest is offered again until the
                // block is through. A result of 0 or less leaves geschrieben below n, which marks
                // the write error after the loop.
                while (geschrieben < n) {
                    const qint64 w = BlockSchreiben(temp, puffer.constData() + geschrieben, n - geschrieben);
                    if (w <= 0)
                        break;
                    geschrieben += w;
                }
                if (geschrieben < n) {
                    schreibfehler = true;
                    fehler = temp.errorString();
                    break;
                }
            }
            // Data may still sit in the buffer after the last write, so a full disk can first show
            // up at this flush.
            if (fehler.isEmpty() && !schreibfehler && !temp.flush()) {
                schreibfehler = true;
                fehler = temp.errorString();
            }
            if (fehler.isEmpty() && !schreibfehler) {
                const QString tempName = temp.fileName();
                // Closed before the rename, since Windows may refuse to rename a file that is held
                // open. Both names are in one folder, so the rename moves no data and replaces the
                // target in one step.
                temp.close();
                std::error_code ec;
                fs::rename(Pfad(tempName), Pfad(t), ec);
                if (!ec) {
                    temp.setAutoRemove(false);
                    return true;
                }
                fehler = QString::fromStdString(ec.message());
            }
        }
        const QString text = QString::fromLatin1(schreibfehler ? TxtDiskVoll : TxtAllgemeinerKopierfehler)
            + QStringLiteral("\n\r") + fehler;
        switch (MessageDlg(text, MsgDlgType::Error, mbAbortRetryIgnore)) {
        case mrRetry: continue;
        case mrIgnore: return true;
        default: return false;
        }
    }
}

// ---------------------------------------------------------------- close question

bool DarfSchliessen(Dokument& z, Hauptfensterdienste& d, QWidget* fenster, bool beimBeenden)
{
    const Dateibefehl laeuft;
    const Einstellungswerte& e = Programmeinstellungen;
    const bool beendenFragen = e.RueckfrageBeiEnde && beimBeenden;
    if (!z.Geaendert) {
        if (beendenFragen)
            return MessageDlg(QString::fromLatin1(TxtBeendenFrage), MsgDlgType::Confirmation, mbYesNo) != mrNo;
        return true;
    }
    // With AutoSpeichernBeiEnde changes are saved without the save question, for New and Open too.
    // At most one question appears in this function itself, about ending or about saving.
    if (e.AutoSpeichernBeiEnde) {
        if (beendenFragen
            && MessageDlg(QString::fromLatin1(TxtBeendenFrage), MsgDlgType::Confirmation, mbYesNo) != mrYes)
            return false;
    } else {
        switch (MessageDlg(QString::fromLatin1(TxtSpeichernFrage), MsgDlgType::Confirmation, mbYesNoCancel)) {
        case mrYes: break;
        case mrNo: return true;
        default: return false;
        }
    }
    d.AutoSpeichernStoppen();
    DateiSpeichern(z, d, fenster);
    // The timer was stopped only for this save: with auto-save on it runs
    // again, unless the program is about to close.
    if (!beimBeenden || z.Geaendert)
        d.AutoSpeichernAnwenden();
    // The flag decides, not an answer: a cancelled Save As or a failed write leaves it set, so the
    // caller does not discard the document.
    return !z.Geaendert;
}

// ---------------------------------------------------------------- password

void PasswortBefehl(Dokument& z, Hauptfensterdienste& d, QWidget* fenster)
{
    TPasswort dlg(fenster);
    dlg.Befehlsform();
    const int ergebnis = DialogAusfuehren(dlg);
    // OK and PasswortLoeschen both mark the document as modified, since DateiSpeichern would
    // otherwise return without writing the change. Other results leave password and flag alone.
    if (ergebnis == mrOk) {
        SetzePasswort(z, d, AnsiString::fromQString(dlg.Passwort->text()));
        SetzeGeaendert(z, d, true);
    } else if (ergebnis == PasswortLoeschen) {
        SetzePasswort(z, d, AnsiString());
        SetzeGeaendert(z, d, true);
    }
}
