// Start-up and shutdown of the main window.

#include "mainwindow/hauptfenster.h"

#include "mainwindow/dialoge/hilfe.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/datetime.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fensterrahmen.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/ui/shell.h"
#include "platform/ui/guard.h"
#include "pictures/ui/bildfenster.h"
#include "pictures/bildladen.h"
#include "subsidiary/hilfsdbdatei.h"
#include "subsidiary/ui/hilfsdbdialoge.h"
#include "settings/programm.h"
#include "settings/ui/locale.h"
#include "settings/sprachdatei.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QProcess>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTableView>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QToolBar>

namespace {
constexpr const char* TxtHilfsDBSpeichern = "Speichere Hilfsdatenbanken, bitte warten...";
}

QString Sperrdatei()
{
    // The user's own runtime folder, not a folder every user can write to.
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    return ordner + QStringLiteral("/QX-Zugbuch.lock");
}

void THauptfenster::FormCreate()
{
    // The help buttons of the settings, entry and category windows.
    Hilfeaufruf = [](int kontext) { HilfeOeffnen(kontext); };
    // One lock per user session; a second copy starts all the same.
    Mutex = std::make_unique<QLockFile>(Sperrdatei());
    Mutex->setStaleLockTime(0);
    Mutex->tryLock(0);

    Programmverzeichnis = ProgramFolder();

    Adresslisten.Leeren();
    HilfsDBListen.Leeren();
    Pseudotitel.clear();
    PseudokategorieAus();

    setWindowTitle(QStringLiteral("%1 %2").arg(QLatin1String(Produktname), QLatin1String(Versionstext)));
    Gestartet = false;

    const int zeilenhoehe = std::max(20, Datenbereich->fontMetrics().height() + 8);
    Datenbereich->verticalHeader()->setDefaultSectionSize(zeilenhoehe);
    Datenbereich->verticalHeader()->setMinimumSectionSize(zeilenhoehe);

    StandardSpalten(Dok.Spaltenliste);
    Lokalisieren();

    Aktionen.StatuszeilenPopUp->setTitle(
        Sprachdateitext("Hauptfenster", "StatuszeilenPopUp", QString::fromLatin1(TxtStatuszeile)));
    Aktionen.MenuAnsicht->addMenu(Aktionen.StatuszeilenPopUp);
}

void THauptfenster::Lokalisieren()
{
    SprachdateiAnwenden(this);
    PlaetzeLokalisieren();
    BoxtitelLokalisieren();
    // Hints read "short|long": the tool tip shows the short part, the status
    // bar the long one.
    for (QAction* a : findChildren<QAction*>()) {
        const QString hinweis = a->toolTip();
        const qsizetype strich = hinweis.indexOf(QLatin1Char('|'));
        if (strich < 0)
            continue;
        a->setToolTip(hinweis.left(strich));
        a->setStatusTip(hinweis.mid(strich + 1));
    }
}

void THauptfenster::FormActivate()
{
    if (Gestartet)
        return;
    Gestartet = true;

    switch (formatLocale().waehrungsposition) {
    case 0: Dok.Waehrungsformat = "%s%.2n"; break;
    case 1: Dok.Waehrungsformat = "%.2n%s"; break;
    case 2: Dok.Waehrungsformat = "%s %.2n"; break;
    case 3: Dok.Waehrungsformat = "%.2n %s"; break;
    default: break;
    }
    Marken = TKatMarke{};
    Dok.Mittelleiterunterstuetzung = 1;
    Dok.Sammlerkatalogunterstuetzung = 1;
    Dok.Sortierfelder = {1, 3, 4};
    Dok.StandardsortierungAktiv = false;
    SpaltenbreitenGezogen = false;
    Dok.LayoutsGleich = 1;
    Dok.Passwortmodus = 0;
    Dok.Dateipasswort.clear();
    Dok.Schluessel = 0;
    try {
        Drucker = std::make_unique<QPrinter>();
        Druckdialog = new QPrintDialog(Drucker.get(), this);
        Druckdialog->setObjectName(QStringLiteral("Druckdialog"));
    } catch (...) {
        Druckdialog = nullptr;
    }
    Einstellungsform::FensterpositionenLesen();
    BildfensterpaarErzeugen(this);
    Dok.Dateiversion = 100;
    Dok.Dateiwaehrung = AnsiString::fromQString(formatLocale().waehrungssymbol);
    BeimBeenden = false;
    FensterpositionLesen();
    Einstellungsform::Lesen();
    HilfsDBLaden();
    SymbolleistenLesen();

    Dok.Artikelliste = nullptr;
    Dok.Anzeigeliste = nullptr;
    Dok.AktuelleKategorie = 0;
    SetzeDateiname(QString());
    SetzeGeaendert(false);
    Dok.DateiBenannt = 0;

    StatusBreitenSetzen();
    SpaltentitelSetzen();
    NViewLibBinden();

    LeistenHakenSetzen();

    if (const std::optional<int> ms = AutoSpeicherIntervall(Programmeinstellungen.AutoSpeicherzeit)) {
        SpeicherIntervall->setInterval(*ms);
        // An interval of 0 never fires.
        if (Programmeinstellungen.AutoSpeichern && *ms > 0)
            SpeicherIntervall->start();
        else
            SpeicherIntervall->stop();
    } else {
        SpeicherIntervall->setInterval(600000);
    }

    // Template read without display, only to keep its categories.
    repaint();
    gemerkterTitel_ = windowTitle();
    Dok.StartErledigt = false;
    MenuDateiNeuClick();
    VorlagekategorienMerken();
    Dok.StartErledigt = true;

    ArtikelLeeren();
    KategorienLeeren();
    KategorieMenueLeeren();
    AktionenSperren();
    // Not the lookup lists yet: they wait for the first document.
    listenpflege_ = false;
    BefehleFreigeben();
    setWindowTitle(gemerkterTitel_);
    // The template's stored view must not outlive its categories, and without
    // a template the New command's "[unknown]" must not stay as the name.
    Dok.AktuelleKategorie = 0;
    SetzeDateiname(QString());

    ToolsMenueAufbauen();
    DatumsformatSetzen();
    Datenbereich->setFocus();
    if (Programmeinstellungen.TippdesTages)
        MenuExtrasTippClick();

    Kommandozeile();
    if (!Dok.DateiBenannt)
        DatenAnzeigen();
    WiederherstellungAnbieten();
}

void THauptfenster::Kommandozeile()
{
    if (!argumente_.isEmpty()) {
        const QString name = KommandozeilenDatei(argumente_, Programmverzeichnis);
        SetzeDateiname(name);
        DateiLesen(name);
        Einrichten();
        return;  // even when it read as untitled: no second file on top of it
    }
    if (Programmeinstellungen.DateiAutoLaden && !Programmeinstellungen.Startdatei.isEmpty()) {
        const QString name = Programmeinstellungen.Startdatei;
        SetzeDateiname(name);
        DateiLesen(name);
        Einrichten();
    }
}

// What every file loaded at start gets after reading.
void THauptfenster::Einrichten()
{
    SpaltentitelSetzen();
    Dok.Bearbeitbar = true;
    // Shown even when its password was refused: the document stays, untitled.
    gesperrt_ = false;
    dokumentGezeigt_ = true;
    ZeigeKategorie(Dok.AktuelleKategorie);
    // A template, a damaged file or a wrong password leaves the reader's
    // document untitled: Save must not write to a name it no longer has.
    Dok.DateiBenannt = Dok.AktuelleDatei.isEmpty() ? 0 : 1;
    AktionenFreigeben();
}

void THauptfenster::HilfsDBLaden()
{
    const HilfsDBStartergebnis e = HilfsDBBeimStartLesen(this, HilfsDBLesedatei(Programmeinstellungen.Hilfsdatenbanken),
                                                         Adresslisten, HilfsDBListen, HilfsDBWartezeit);
    HilfsDBQuelle = e.gelesen ? QFileInfo(e.datei).absoluteFilePath() : QString();
}

void THauptfenster::HilfsDBSpeichern()
{
    const QString ziel = HilfsDBDateiname(Programmeinstellungen.Hilfsdatenbanken);
    // Lists that did not come from this file (it was away at start, the
    // standard lists stood in) must not silently replace what it holds now.
    if (QFileInfo::exists(ziel) && !SamePathText(QFileInfo(ziel).absoluteFilePath(), HilfsDBQuelle)) {
        const QString kopie = ziel + QStringLiteral(".bak");
        QFile::remove(kopie);
        if (!QFile::copy(ziel, kopie)) {
            MessageDlg(QStringLiteral("The subsidiary database file \"%1\" was not read at start and could not be "
                                      "copied aside, so it is left as it is.")
                           .arg(QDir::toNativeSeparators(ziel)),
                       MsgDlgType::Error, mbOK);
            return;
        }
    }
    // Shows its own message; a failure keeps the previous file.
    if (::HilfsDBSpeichern(ziel, Adresslisten, HilfsDBListen))
        HilfsDBQuelle = QFileInfo(ziel).absoluteFilePath();
}

bool THauptfenster::FormCloseQuery()
{
    BeimBeenden = true;
    bool darf = false;
    try {
        darf = DarfSchliessen();
    } catch (...) {
        BeimBeenden = false;
        throw;
    }
    BeimBeenden = false;
    return darf;
}

void THauptfenster::FormClose()
{
    // Past the close question nothing is saved any more: "No" discards.
    AutoSpeichernStoppen();
    StatuszeileEinzeltext(true);
    Statustext(Sprachdateitext("Hauptfenster", "TxtHilfsDBSpeichern", QString::fromLatin1(TxtHilfsDBSpeichern)));
    HilfsDBSpeichern();
    FensterpositionSchreiben();
    Einstellungsform::Schreiben();
    SymbolleistenSchreiben();
    try {
        Modell->Neufuellen({});
        ArtikelFreigeben(Dok.Artikelliste);
    } catch (...) {
    }
    Dok.Artikelliste = nullptr;
    Dok.Anzeigeliste = nullptr;
    Dok.Artikelanzahl = 0;
    try {
        NViewLibFreigeben();
    } catch (...) {
    }
    StatuszeileEinzeltext(false);
}

void THauptfenster::FormDestroy()
{
    BildfensterpaarFreigeben();
    if (Mutex) {
        Mutex->unlock();
        Mutex.reset();
    }
}

void THauptfenster::MenuDateiBeendenClick()
{
    close();
}

// ---------------------------------------------------------------- window position

// Places and sizes are the frame's, title bar included.
void THauptfenster::FensterpositionStandard()
{
    setWindowState(Qt::WindowNoState);
    RahmenSetzen(this, 1, 1, 640, 491);
}

void THauptfenster::FensterpositionLesen()
{
    const std::optional<Fensterposition> p = FensterpositionAusSpeicher();
    if (!p) {
        FensterpositionStandard();
        return;
    }
    // A stored size that is no size gets the first start's.
    const bool groesse = p->breite > 0 && p->hoehe > 0;
    RahmenSetzen(this, p->links, p->oben, groesse ? p->breite : 640, groesse ? p->hoehe : 491);
    if (p->status == QLatin1String("001"))
        setWindowState(Qt::WindowNoState);
    else if (p->status == QLatin1String("002"))
        setWindowState(Qt::WindowMaximized);
    else if (p->status == QLatin1String("003"))
        setWindowState(Qt::WindowMinimized);
}

void THauptfenster::FensterpositionSchreiben()
{
    Einstellungsform::FensterpositionenSchreiben();
    Fensterposition p;
    const QRect r = RahmenVon(this);
    p.links = r.x();
    p.oben = r.y();
    p.breite = r.width();
    p.hoehe = r.height();
    p.status = isMinimized() ? QStringLiteral("003") : isMaximized() ? QStringLiteral("002") : QStringLiteral("001");
    FensterpositionInSpeicher(p);
}

void THauptfenster::SymbolleistenLesen()
{
    const QByteArray zustand = SymbolleistenAusSpeicher();
    if (!zustand.isEmpty())
        restoreState(zustand);
}

void THauptfenster::ToolsMenueAufbauen()
{
    QMenu* tools = Aktionen.MenuTools;
    const QStringList werkzeuge = Programmeinstellungen.Werkzeuge;
    for (const QString& zeile : werkzeuge) {
        const QString name = zeile.section(QLatin1Char('='), 0, 0);
        // The caption is taken as it is: no "&" becomes a mnemonic.
        QString text = name;
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = tools->addAction(text);
        connect(a, &QAction::triggered, this, [this, name] { Guarded([&] { ToolsMenueKlick(name); }); });
    }
    tools->menuAction()->setVisible(!werkzeuge.isEmpty());
}

void THauptfenster::ToolsMenueKlick(const QString& werkzeug)
{
    QString befehl;
    for (const QString& zeile : Programmeinstellungen.Werkzeuge)
        if (zeile.section(QLatin1Char('='), 0, 0) == werkzeug)
            befehl = zeile.section(QLatin1Char('='), 1);
    if (befehl.isEmpty())
        return;
    // A program starts with its own arguments, never through a shell; a
    // document is handed to the desktop as a file.
    const QFileInfo f(NativePath(befehl));
    if (f.isFile()) {
        if (f.isExecutable())
            StartProgram(f.absoluteFilePath(), {});
        else
            ShellOpen(QUrl::fromLocalFile(f.absoluteFilePath()).toString());
        return;
    }
    const QUrl url(befehl.trimmed(), QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (url.isValid()
        && (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto"))) {
        ShellOpen(url.toString());
        return;
    }
    QStringList teile = QProcess::splitCommand(befehl);
    if (teile.isEmpty())
        return;
    const QString programm = QStandardPaths::findExecutable(teile.takeFirst());
    if (!programm.isEmpty())
        StartProgram(programm, teile);
}

void THauptfenster::SymbolleistenSchreiben()
{
    SymbolleistenInSpeicher(saveState());
}

// ---------------------------------------------------------------- date pattern

void THauptfenster::DatumsformatSetzen()
{
    QString muster;
    if (!Programmeinstellungen.DatumAusSystem && !Programmeinstellungen.Datumsmuster.isEmpty())
        muster = Programmeinstellungen.Datumsmuster.trimmed();
    else {
        const QLocale system = QLocale::system();
        muster = DatumsformatAusSystem(system.dateFormat(QLocale::ShortFormat), system.language() == QLocale::C);
    }
    DatumsEinstellung& e = Datumseinstellung();
    e.kurzesDatumsformat = muster;
    e.datumstrenner = DatumstrennerVon(muster);
}

// ---------------------------------------------------------------- status bar

void THauptfenster::StatusBreitenSetzen()
{
    if (!Panels[0])
        return;
    const QFontMetrics fm = statusBar()->fontMetrics();
    const int p2 = RundenGerade(width() * 10 / 63.0);
    std::array<int, 4> b{0, RundenGerade(p2 * 3 / 4.0), p2, p2};
    for (int i : {2, 3, 1}) {
        const int noetig = fm.horizontalAdvance(Panels[std::size_t(i)]->text()) + 7;
        if (b[std::size_t(i)] < noetig)
            b[std::size_t(i)] = noetig;
    }
    b[0] = statusBar()->width() - b[1] - b[2] - b[3]
        - RundenGerade(1.5 * fm.horizontalAdvance(QLatin1String(TxtGeaendert)));
    for (int i = 0; i < 4; ++i)
        Panels[std::size_t(i)]->setFixedWidth(std::max(0, b[std::size_t(i)]));
}

void THauptfenster::HinweisAnzeigen(const QString& hinweis)
{
    // Hints carry "short|long"; the status bar shows the long part.
    const int strich = int(hinweis.indexOf(QLatin1Char('|')));
    Panels[0]->setText(strich >= 0 ? hinweis.mid(strich + 1) : hinweis);
}

void THauptfenster::StatuszeileEinzeltext(bool ein)
{
    if (ein)
        statusBar()->showMessage(QString());
    else
        statusBar()->clearMessage();
}

void THauptfenster::Statustext(const QString& text, bool ereignisse)
{
    statusBar()->showMessage(text);
    statusBar()->repaint();
    // Long work (open, save, import) reports here: the window repaints and
    // answers the desktop at most every tenth of a second; the user's input
    // waits until the work is done. Not while other threads read the items.
    if (ereignisse && pumpt_ == 0 && (!letztesPumpen_.isValid() || letztesPumpen_.elapsed() >= 100)) {
        ++pumpt_;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        --pumpt_;
        letztesPumpen_.start();
    }
}

void THauptfenster::GeaendertAnzeigen(bool geaendert)
{
    // Whatever changed, the list's copy of the items' values may be old.
    ListenstandVerwerfen();
    if (geaendert)
        frageBeantwortet_ = false;
    Panels[4]->setText(geaendert ? QString::fromLatin1(TxtGeaendert) : QString());
    BefehleFreigeben();
}

void THauptfenster::PasswortAnzeigen(bool geschuetzt)
{
    Panels[3]->setText(geschuetzt ? QStringLiteral("protected by password") : QString());
}
