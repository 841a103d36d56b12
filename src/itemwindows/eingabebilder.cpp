/*
 * Handles the pictures and the notes of the item being entered: choosing picture files, editing
 * the note in an item sheet, and searching for pictures online. Searches run asynchronously and
 * report back through signals. BildZiel carries the wanted picture field from the start of a
 * search to OnlineBildGeladen, with 0 meaning the first empty one. laufendeSuchen_ counts the
 * searches under way and keeps the window's closing buttons disabled until it is back at zero.
 */
#include "itemwindows/eingabefenster.h"
#include "itemwindows/eingabeintern.h"

#include "itemwindows/bildsuche.h"
#include "itemwindows/datumswahl.h"
#include "itemwindows/core/eingabewerte.h"
#include "itemwindows/ansicht.h"
#include "model/dokument.h"
#include "model/feldcodes.h"
#include "model/texte.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fokus.h"
#include "platform/format.h"
#include "pictures/ui/bildfenster.h"
#include "platform/ui/guard.h"
#include "settings/ui/locale.h"
#include "settings/ui/updown.h"
#include "platform/ui/modaldialog.h"
#include "subsidiary/adressen.h"
#include "subsidiary/ui/adressformular.h"
#include "subsidiary/hilfsdb.h"
#include "subsidiary/ui/hilfsdbformular.h"
#include "settings/programm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace eingabeintern;

// ---------------------------------------------------------------- pictures and notes

void TFensterEingabeFenster::BildOeffnen(int n)
{
    QLineEdit* feld = Edit(n == 1 ? "EingabeBild1" : "EingabeBild2");
    const QString t = feld->text();
    FileDialogRequest r;
    r.kind = FileDialogRequest::Open;
    r.caption = QString::fromLatin1(TxtBildWaehlen);
    r.filter = BilddateifilterAusSprachdatei();
    r.defaultSuffix = QStringLiteral("bmp");
    r.folder = dok_.Bilderverzeichnis;
    // Comes before the path test because a lone "/" would count as an absolute path and be split
    // into folder and name.
    if (t.size() == 1) {
        r.fileName = t;
    } else if (QDir::isAbsolutePath(t)) {
        // An absolute entry replaces the picture folder as the start: "/bilder/lok.bmp" opens
        // "/bilder" with "lok.bmp" preset.
        const QFileInfo fi(t);
        r.folder = fi.absolutePath();
        r.fileName = fi.fileName();
    } else if (!t.isEmpty()) {
        r.fileName = t;
    }
    const FileDialogResult e = RunFileDialog(this, r);
    if (!e.accepted || e.fileName.isEmpty())
        return;
    const QFileInfo gewaehlt(e.fileName);
    const QString ordner = QDir::cleanPath(gewaehlt.absolutePath());
    // Only a file directly in the picture folder of a named document is stored by its bare name;
    // one from a subfolder or elsewhere keeps its full path. cleanPath on both sides lets
    // different spellings such as a trailing slash still match.
    const bool imBilderordner = dok_.DateiBenannt && !dok_.Bilderverzeichnis.isEmpty()
        && ordner == QDir::cleanPath(dok_.Bilderverzeichnis);
    feld->setText(imBilderordner ? gewaehlt.fileName() : QDir::toNativeSeparators(gewaehlt.absoluteFilePath()));
}

// Dereferences Eingabeartikel, so callers must have made sure that an item exists.
void TFensterEingabeFenster::AnsichtBefuellen(TAnsicht& ansicht)
{
    ansicht.AnsichtFuellen(*Eingabeartikel, Adresslisten, HilfsDBListen);
}

void TFensterEingabeFenster::EingabeTextButtonClick()
{
    if (!Eingabeartikel)
        return;
    EingabenUebernehmen();
    // The item sheet in its notes mode, showing what has been typed so far.
    Ansichteinstellungen e = AnsichteinstellungenAusProgramm();
    e.Texte.Metrisch = !Einstellungen.laengenAmerika;
    e.Texte.Sammlerkatalog = Einstellungen.sammlerkatalog;
    e.Texte.BahnenEuropa = Einstellungen.bahnenEuropa;
    TAnsicht blatt(dok_, this, e);
    blatt.Bildpfad1 = AnsiString::fromQString(Edit("EingabeBild1")->text());
    blatt.Bildpfad2 = AnsiString::fromQString(Edit("EingabeBild2")->text());
    blatt.Kategorienummer = GewaehlteKategorie;
    AnsichtBefuellen(blatt);
    blatt.AnsichtText->setReadOnly(false);
    // Set after the sheet has been filled, so that the editor holds the plain note text; an item
    // without a note starts empty.
    blatt.AnsichtText->setPlainText(Eingabeartikel->Notiz() ? Eingabeartikel->Notiz()->Text.toQString() : QString());
    blatt.NurAnsicht = false;
    // Remembered before the dialog runs, since afterwards a window the user already had open could
    // not be told from one the sheet opened.
    const bool bild2WarOffen = Bildfenster2 && Bildfenster2->isVisible();
    const int ergebnis = DialogAusfuehren(blatt);
    // The note is created only on OK, so cancelling leaves an item without a note as it was.
    if (ergebnis == mrOk)
        Eingabeartikel->NotizAnlegen()->Text = blatt.Notiztext();
    // The picture windows the sheet opened go with it.
    if (Bildfenster1)
        Bildfenster1->close();
    if (Bildfenster2 && !bild2WarOffen)
        Bildfenster2->close();
}

// ---------------------------------------------------------------- online lookups

void TFensterEingabeFenster::EingabeBeschreibungEnter()
{
    if (!Edit("EingabeNummer")->text().isEmpty() && !EingabeFirmaLang->currentText().isEmpty())
        OnlineBildsucheAutomatisch();
}

void TFensterEingabeFenster::OnlineBildsucheAutomatisch()
{
    // Set before the checks, so the target is reset even when no search starts.
    BildZiel = 0;
    if (Loeschmodus || Suchmodus || Filtermodus)
        return;
    // Changing an item and entering a new one have separate settings: with Aendermodus on, only
    // bildsucheAendern decides.
    if (Aendermodus ? !Einstellungen.bildsucheAendern : !Einstellungen.bildsucheNeu)
        return;
    // One field that already starts with "inet_" is enough to stop the automatic search; the two
    // search buttons skip this test and the others here.
    if (Edit("EingabeBild1")->text().startsWith(QLatin1String("inet_"))
        || Edit("EingabeBild2")->text().startsWith(QLatin1String("inet_")))
        return;
    if (!Einstellungen.verbindungNichtPruefen && !VerbindungFuerBildsuche())
        return;
    OnlineBildsucheStarten();
}

void TFensterEingabeFenster::BildSuchen1Click()
{
    BildZiel = 1;
    OnlineBildsucheStarten();
}

void TFensterEingabeFenster::BildSuchen2Click()
{
    BildZiel = 2;
    OnlineBildsucheStarten();
}

void TFensterEingabeFenster::OnlineBildsucheStarten()
{
    TBildsuche* suche = nullptr;
    if (!Guarded([&] { suche = BildsucheErzeugen(this, dok_.Bilderverzeichnis); }) || !suche)
        return;
    // Connected before Starten, so that no signal sent during the start is lost.
    connect(suche, &TBildsuche::NichtGefunden, this, &TFensterEingabeFenster::OnlineKeinBild);
    connect(suche, &TBildsuche::Status, this, &TFensterEingabeFenster::OnlineStatus);
    connect(suche, &TBildsuche::Fertig, this, &TFensterEingabeFenster::OnlineBildGeladen);
    const AnsiString nummer = an(Edit("EingabeNummerPraefix")->text() + Edit("EingabeNummer")->text()
                                 + Edit("EingabeNummerSuffix")->text())
                                  .trimmed();
    // Counted before the start because Fertig may arrive while Starten is still running. Counting
    // afterwards would turn the early -1 into 0 and the late +1 into 1, and the buttons would stay
    // disabled.
    onlineZaehlen(+1);
    if (!Guarded([&] { suche->Starten(an(EingabeFirmaLang->currentText()), nummer); })) {
        // A failed start takes back its own count, since no Fertig is expected from it.
        onlineZaehlen(-1);
        suche->deleteLater();
    }
}

// With two searches running, the first to finish lowers the count from 2 to 1 and the buttons stay
// disabled; the second frees them. EingabeNaechster is only disabled here, and KannichOk runs
// after the enabling so that its decision stands.
void TFensterEingabeFenster::onlineZaehlen(int delta)
{
    laufendeSuchen_ = std::max(0, laufendeSuchen_ + delta);
    const bool frei = laufendeSuchen_ == 0;
    EingabeOk->setEnabled(frei);
    EingabeAbbruch->setEnabled(frei);
    if (frei)
        KannichOk();
    else
        EingabeNaechster->setEnabled(false);
    titelSetzen();
}

// Leaves the count alone, as OnlineStatus does; only Fertig ends a search.
void TFensterEingabeFenster::OnlineKeinBild()
{
    TxtNoPicFound->show();
    TxtNoPicFound->raise();
    NoPicTimer->start();
}

void TFensterEingabeFenster::OnlineBildGeladen(const QString& datei)
{
    // An empty name changes no field but still counts the search as finished. With target 0 and
    // both fields filled the picture name is dropped, whereas targets 1 and 2 overwrite what is
    // there.
    if (!datei.isEmpty()) {
        QLineEdit* b1 = Edit("EingabeBild1");
        QLineEdit* b2 = Edit("EingabeBild2");
        if (BildZiel == 1)
            b1->setText(datei);
        else if (BildZiel == 2)
            b2->setText(datei);
        else if (b1->text().isEmpty())
            b1->setText(datei);
        else if (b2->text().isEmpty())
            b2->setText(datei);
    }
    onlineZaehlen(-1);
}

void TFensterEingabeFenster::OnlineStatus(const QString& status)
{
    // Text from the network: shown as plain text by the message box.
    if (status.startsWith(QLatin1String("ERR")))
        MessageDlg(status, MsgDlgType::Error, mbOK);
}
