/*
 * Moves an item's values between a working copy and the controls of the modal entry form, tidies
 * typed quantities, prices and dates when their fields are left, and runs the whole dialog for one
 * item. ArtikelLaden copies the caller's item into Eingabeartikel and fills three pages from it;
 * EingabenUebernehmen reads the pages back into that copy. ArtikelEingeben assigns the copy to the
 * caller's item after a confirmed run. Much of the transfer follows the field table, whose entries
 * link a control name to a TDaten member. The mode flags decide how defaults, empty and zero
 * values are treated, so ModusSetzen has to run before ArtikelLaden.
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
#include "platform/ui/fensterrahmen.h"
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

// Without loaded program settings the struct keeps its defaults: European railways, metric
// lengths, no standard texts and no automatic picture search. Two settings change sense on the
// way: BahnenAmerikanisch = true gives bahnenEuropa = false, and LaengenMetrisch = true gives
// laengenAmerika = false.
TEingabeEinstellungen EingabeEinstellungenAusOptionen()
{
    TEingabeEinstellungen e;
    if (!Programmeinstellungen.Geladen)
        return e;
    const Einstellungswerte& w = Programmeinstellungen;
    e.bahnenEuropa = !w.BahnenAmerikanisch;
    e.laengenAmerika = !w.LaengenMetrisch;
    e.standardhersteller = w.Standardhersteller;
    e.standardbahngesellschaft = w.Standardbahngesellschaft;
    e.standardepoche = w.StandardEpoche;
    e.sammlerkatalog = w.Sammlerkatalog;
    e.bildsucheNeu = w.BildsucheBeiNeu;
    e.bildsucheAendern = w.BildsucheBeiAendern;
    e.verbindungNichtPruefen = w.VerbindungNichtPruefen;
    return e;
}

// ---------------------------------------------------------------- building

TFensterEingabeFenster::TFensterEingabeFenster(const Dokument& dok, QWidget* owner, TAddressLists& adresslisten,
                                               THilfsDBLists& hilfsDBListen, const TEingabeEinstellungen& e)
    : QDialog(owner), Adresslisten(&adresslisten), HilfsDBListen(&hilfsDBListen), Einstellungen(e), dok_(dok)
{
    setObjectName(QStringLiteral("FensterEingabeFenster"));
    setWindowTitle(QStringLiteral("Artikel eingeben"));
    setModal(true);
    // Has to come before the rest: Feld() finds controls through felder_, which is empty until the
    // pages are built, and the layout, buttons and tabs used below do not exist earlier.
    aufbauen();

    // Creation: railway list, translation, unit labels. The units follow the
    // translation, which would otherwise put "mm" back for imperial lengths.
    RazuListe = Einstellungen.bahnenEuropa ? liBahnenEuropa : liBahnenAmerika;
    FormularLokalisieren(this);
    if (Einstellungen.laengenAmerika)
        for (const char* n : {"EingabeLaengeAngabe", "EingabeBreiteAngabe", "EingabeHoeheAngabe"})
            static_cast<QLabel*>(Feld(n))->setText(QString::fromLatin1(TxtZeilen));
    static_cast<QLabel*>(Feld("Gewichtangabe"))->setText(QString::fromLatin1(Gewichtseinheit));
    // Both captions are stored after the translation, so the translated text is what is kept.
    okText_ = EingabeOk->text();
    suchTabText_ = PageControl1->tabText(PageControl1->indexOf(TabSuchoptionen));
    if (const QScreen* s = screen()) {
        const QSize max = s->availableGeometry().size();
        // Leaves 10 pixels of the usable screen width and 25 of its height free. With 600 usable
        // pixels the window can grow to 575, and its pages start to scroll once its preferred
        // height exceeds 570.
        setMaximumSize(max.width() - 10, max.height() - 25);
        // A screen too low for the pages: they scroll.
        if (max.height() - 30 < sizeHint().height()) {
            auto* haupt = static_cast<QVBoxLayout*>(layout());
            auto* rolle = new QScrollArea(this);
            rolle->setObjectName(QStringLiteral("Rollbereich"));
            rolle->setWidgetResizable(true);
            rolle->setFrameShape(QFrame::NoFrame);
            // Measured while the tab widget still sits in the window's own layout. With the scroll
            // bar's width added below, the pages fit without sideways scrolling.
            const int breite = PageControl1->sizeHint().width();
            haupt->removeWidget(PageControl1);
            rolle->setWidget(PageControl1);
            // Takes the top place again. Stretch 1 gives the scroll area the spare height, so what
            // follows in the layout stays visible beneath it.
            haupt->insertWidget(0, rolle, 1);
            rolle->setMinimumWidth(breite + rolle->verticalScrollBar()->sizeHint().width());
            resize(sizeHint().width(), max.height() - 30);
        }
    }
}

// At this point the members and child controls still exist; the base class deletes the controls
// afterwards.
TFensterEingabeFenster::~TFensterEingabeFenster()
{
    FormhandlerLoesen(this);
}

// Gives null for a name that is not registered. Callers here use the result unchecked and often
// cast it statically, so the name and the control type must match what was built.
QWidget* TFensterEingabeFenster::Feld(const char* name) const
{
    return felder_.value(QString::fromLatin1(name));
}
// Null also when the control exists but is of another class, for example a combo box.
QLineEdit* TFensterEingabeFenster::Edit(const char* name) const
{
    return qobject_cast<QLineEdit*>(Feld(name));
}
QCheckBox* TFensterEingabeFenster::Box(const char* name) const
{
    return qobject_cast<QCheckBox*>(Feld(name));
}

// ---------------------------------------------------------------- loading and storing

void TFensterEingabeFenster::ArtikelLaden(const TDaten& artikel)
{
    // Eingabeartikel stays null until the new copy is complete; the show and read methods return
    // at once while it is null.
    Eingabeartikel.reset();
    auto kopie = std::make_unique<TDaten>();
    kopie->NotizAnlegen();
    kopie->Zuweisen(artikel);  // the notes text too, since both have notes
    Eingabeartikel = std::move(kopie);
    // The layout comes before the values, because the tender field shows a different member
    // depending on tenderIstPantograph_.
    KategorieFelderSetzen();
    AllgemeineDatenZeigen();
    WeitereDatenZeigen();
    ErsatzteileZeigen();
    KannichOk();
}

// The window keeps ownership: the pointer is valid until ArtikelFreigeben or the next
// ArtikelLaden, and null when nothing is loaded. A search or filter template gives up its notes
// here, so the assignment in ArtikelEingeben passes none on.
TDaten* TFensterEingabeFenster::HoleArtikel()
{
    if (Eingabeartikel && (Suchmodus || Filtermodus))
        Eingabeartikel->NotizAbgeben();
    return Eingabeartikel.get();
}

void TFensterEingabeFenster::ArtikelFreigeben()
{
    Eingabeartikel.reset();
}

void TFensterEingabeFenster::EingabenUebernehmen()
{
    // First, because an open overlay combo still holds the text of the edit it covers; the read
    // methods below take their text from the edits and would miss it.
    ComboExit();
    AllgemeineDatenLesen();
    WeitereDatenLesen();
    ErsatzteileLesen();
}

void TFensterEingabeFenster::AllgemeineDatenZeigen()
{
    if (!Eingabeartikel)
        return;
    const TDaten& a = *Eingabeartikel;
    const bool vorlageModus = Suchmodus || Filtermodus;
    auto setze = [this](const char* n, const AnsiString& t) { textSetzen(Feld(n), qs(t)); };
    setze("EingabeInventarnummer", a.Inventarnummer);
    setze("EingabeNummerPraefix", a.NummerPraefix);
    setze("EingabeNummer", a.Nummer);
    setze("EingabeNummerSuffix", a.NummerSuffix);
    Box("EingabeKinematik")->setChecked(a.Kinematik != 0);
    setze("EingabeKoll", a.Kollnummer);
    static_cast<QLabel*>(Feld("EingabeKollText"))
        ->setText(Einstellungen.sammlerkatalog.empty() ? QString::fromLatin1(TxtKatalogNr) + QLatin1Char(':')
                                                       : qs(Einstellungen.sammlerkatalog) + QLatin1Char(' ')
                          + QString::fromLatin1(TxtNummer) + QLatin1Char(':'));
    EingabeHaendler->setEditText(qs(a.Haendler));
    // The defaults go in for the first new item. VorgabenGesetzt then sends later loads to the
    // last branch, which shows the item's own values, until the caller resets the flag.
    if (!Aendermodus && !Loeschmodus && !vorlageModus && !VorgabenGesetzt) {
        // The manufacturer key is made from the first three characters, trimmed and in lower case:
        // "Ab Muster" gives "Ab " and then "ab".
        EingabeFirma->setEditText(qs(Einstellungen.standardhersteller.left(3).trimmed().toLowerAscii()));
        setze("EingabeEpoche", Einstellungen.standardepoche);
        EingabeBahngesell->setEditText(qs(Einstellungen.standardbahngesellschaft.trimmed()));
        Box("EingabeLieferbar")->setChecked(a.Lieferbarkeit != 0);
        VorgabenGesetzt = true;
    } else if (vorlageModus) {
        for (const char* n :
             {"EingabeTendertyp", "EingabeStueck", "EingabePreis", "EingabeSchaetzwert", "EingabeKaufpreis",
              "EingabeDatum", "EingabeWartung", "EingabeLaenge", "EingabeBreite", "EingabeHoehe", "EingabeGewicht",
              "EingabeDigitaladresse", "EingabeFirma", "EingabeBahngesell", "EingabeEpoche"})
            textSetzen(Feld(n), QString());
        EingabeTextButton->hide();
        EingabeNaechster->hide();
        Box("EingabeLieferbar")->setChecked(false);
    } else {
        EingabeBahngesell->setEditText(qs(a.Bahngesell));
        setze("EingabeEpoche", a.Epoche);
        Box("EingabeLieferbar")->setChecked(a.Lieferbarkeit != 0);
        EingabeFirma->setEditText(qs(a.Firma));
    }
    // The long names are derived from the keys, and the railway's also from the epoch, so both
    // calls wait until those fields are filled.
    FirmaLangAusKuerzel();
    BahnnameAusKuerzel();
    for (const char* n :
         {"EingabeBaureihe", "EingabeBetriebsnr", "EingabeBeschreibung", "EingabeType", "EingabeFarbe",
          "EingabeModellart", "EingabeLieferbarAb", "EingabeLieferbarBis", "EingabeKatalogseite", "EingabeKatalogJahr",
          "EingabeAchsfolge", "EingabeAchsfolgeTender", "EingabeZugnummer", "EingabeAufbewahrungsort",
          "EingabeDigitalschnittstelle", "EingabeDigitaladresse", "EingabeBild1", "EingabeBild2"})
        setze(n, a.*(EingabefeldZu(n)->textfeld));
    // A template has category 0 and stops here: quantity, prices, dates and measures stay empty
    // instead of showing zeros that would read as criteria. The up-down control is detached as
    // well as hidden, so it no longer acts on the quantity field.
    if (a.Kategorienummer <= 0) {
        EingabeStueckUpDown->hide();
        EingabeStueckUpDown->setAssociate(nullptr);
        return;
    }
    Edit("EingabeStueck")->setText(QString::number(a.Stueck));
    EingabeStueckUpDown->setPosition(a.Stueck);
    // One control serves two members. AllgemeineDatenLesen tests the same flag, so the value
    // returns to the member it came from.
    setze("EingabeTendertyp", tenderIstPantograph_ ? a.Pantographentyp : a.Tendertyp);
    const FormatLocale& l = formatLocale();
    Edit("EingabePreis")->setText(BetragZeigen(a.Katalogwert, l));
    Edit("EingabeSchaetzwert")->setText(BetragZeigen(a.Schaetzwert, l));
    Edit("EingabeKaufpreis")->setText(BetragZeigen(a.Kaufpreis, l));
    Edit("EingabeDatum")->setText(DatumZeigen(a.Kaufdatum));
    Edit("EingabeWartung")->setText(DatumZeigen(a.Wartung));
    Edit("EingabeLaenge")->setText(BetragZeigen(a.Laenge, l));
    Edit("EingabeBreite")->setText(BetragZeigen(a.Breite, l));
    Edit("EingabeHoehe")->setText(BetragZeigen(a.Hoehe, l));
    Edit("EingabeGewicht")->setText(BetragZeigen(a.Gewicht, l));
}

void TFensterEingabeFenster::WeitereDatenZeigen()
{
    if (!Eingabeartikel)
        return;
    const TDaten& a = *Eingabeartikel;
    for (const Eingabefeld& f : Eingabefelder()) {
        if (f.seite != 2)
            continue;
        QWidget* w = Feld(f.name);
        switch (f.art) {
        case Feldart::Flag: static_cast<QCheckBox*>(w)->setChecked(a.*f.flag != 0); break;
        case Feldart::Haftreifen:
            // Zero is shown when an existing item is changed and left blank in the other modes; a
            // value above zero is shown in each mode.
            textSetzen(w, a.*f.ganzzahl > 0 || Aendermodus ? QString::number(a.*f.ganzzahl) : QString());
            break;
        // Values below 1 count as not given and leave the field blank.
        case Feldart::Auflage: textSetzen(w, a.*f.ganzzahl < 1 ? QString() : QString::number(a.*f.ganzzahl)); break;
        case Feldart::Zustand:
            // A value without a button leaves the previous choice.
            for (QRadioButton* r : EingabeZustandbox->findChildren<QRadioButton*>())
                if (r->property("wert").toInt() == a.Modellzustand)
                    r->setChecked(true);
            break;
        default: textSetzen(w, qs(a.*f.textfeld)); break;
        }
    }
}

void TFensterEingabeFenster::ErsatzteileZeigen()
{
    if (!Eingabeartikel)
        return;
    for (const Eingabefeld& f : Eingabefelder())
        if (f.seite == 3)
            textSetzen(Feld(f.name), qs(Eingabeartikel.get()->*f.textfeld));
}

void TFensterEingabeFenster::AllgemeineDatenLesen()
{
    if (!Eingabeartikel)
        return;
    TDaten& a = *Eingabeartikel;
    // The list index starts at 0 and categories at 1, so index 2 stores category 3. A template
    // keeps its category 0.
    if (a.Kategorienummer > 0)
        a.Kategorienummer = Kategoriewahl->currentIndex() + 1;
    const FormatLocale& l = formatLocale();
    for (const Eingabefeld& f : Eingabefelder()) {
        if (f.seite != 1)
            continue;
        QWidget* w = Feld(f.name);
        const QString t = textVon(w);
        switch (f.art) {
        case Feldart::Text: a.*f.textfeld = an(t); break;
        case Feldart::Getrimmt: a.*f.textfeld = an(t).trimmed(); break;
        // The member the field was shown for, also after a category change.
        case Feldart::Tender: (tenderIstPantograph_ ? a.Pantographentyp : a.Tendertyp) = an(t); break;
        case Feldart::Stueck: a.*f.ganzzahl = GanzzahlWert(an(t).view()); break;
        case Feldart::Geld: a.*f.zahl = GeldLesen(t, l); break;
        case Feldart::Datum: a.*f.zahl = DatumLesen(t); break;
        case Feldart::Laenge: a.*f.zahl = LaengeLesen(t, l); break;
        case Feldart::Gewicht: a.*f.zahl = GewichtLesen(t, l); break;
        // Compares with Checked because isChecked() is also true for a grey box, which would then
        // be stored as a yes.
        case Feldart::Flag: a.*f.flag = static_cast<QCheckBox*>(w)->checkState() == Qt::Checked; break;
        default: break;
        }
        // Runs after the normal conversion and overrides it. In a filter an empty field must
        // differ from a typed 0: an empty price is stored as -1.0, a typed 0 as 0. Dates have
        // their own marker, and text members need none because an empty text already shows it.
        if (Filtermodus && t.trimmed().isEmpty()) {
            if (f.ganzzahl)
                a.*f.ganzzahl = -1;
            else if (f.zahl)
                a.*f.zahl = f.art == Feldart::Datum ? FilterLeeresDatum : -1.0;
        }
    }
}

void TFensterEingabeFenster::WeitereDatenLesen()
{
    if (!Eingabeartikel)
        return;
    TDaten& a = *Eingabeartikel;
    for (const Eingabefeld& f : Eingabefelder()) {
        if (f.seite != 2)
            continue;
        QWidget* w = Feld(f.name);
        switch (f.art) {
        case Feldart::Flag: a.*f.flag = static_cast<QCheckBox*>(w)->checkState() == Qt::Checked; break;
        case Feldart::Haftreifen:
        case Feldart::Auflage: {
            const QString t = textVon(w);
            // As on the first page, -1 stands for a blank field in a filter, so that 0 remains
            // usable as a value.
            a.*f.ganzzahl = Filtermodus && t.trimmed().isEmpty() ? -1 : GanzzahlWert(an(t).view());
            break;
        }
        case Feldart::Zustand:
            // With no button chosen the member keeps its value, such as the -1 ArtikelEingeben
            // gives a template.
            for (QRadioButton* r : EingabeZustandbox->findChildren<QRadioButton*>())
                if (r->isChecked())
                    a.Modellzustand = r->property("wert").toInt();
            break;
        default: a.*f.textfeld = an(textVon(w)); break;
        }
    }
}

void TFensterEingabeFenster::ErsatzteileLesen()
{
    if (!Eingabeartikel)
        return;
    for (const Eingabefeld& f : Eingabefelder())
        if (f.seite == 3)
            Eingabeartikel.get()->*f.textfeld = an(textVon(Feld(f.name)));
}

// ---------------------------------------------------------------- typed values

void TFensterEingabeFenster::EingabeStueckEnter()
{
    OnlineBildsucheAutomatisch();
    // Remembers the quantity on entry as the base for a relative entry, which EingabeStueckExit
    // resolves when the field is left.
    StueckVorher = GanzzahlWert(an(Edit("EingabeStueck")->text()).view());
}

void TFensterEingabeFenster::EingabeStueckExit()
{
    // The message box takes the focus and can trigger this handler again; imVerlassen_ stops that
    // second run from warning once more.
    if (imVerlassen_)
        return;
    QLineEdit* feld = Edit("EingabeStueck");
    const Mengenschritt m = RelativeMenge(an(feld->text()), StueckVorher);
    // An absolute quantity stays exactly as typed; a relative one is replaced by its computed
    // result, also after the warning.
    if (!m.relativ)
        return;
    if (m.warnung) {
        imVerlassen_ = true;
        MessageDlg(QString::fromLatin1(TxtStueckPositiv), MsgDlgType::Warning, mbOK);
        imVerlassen_ = false;
    }
    feld->setText(QString::number(m.wert));
}

void TFensterEingabeFenster::EingabePreisExit()
{
    QLineEdit* preis = Edit("EingabePreis");
    const QString t = PreisBereinigen(preis->text());
    if (t != preis->text())
        preis->setText(t);
    // Only a new item takes the price as its purchase price and estimate: in
    // a search or filter it would add criteria the user never typed.
    if (Aendermodus || Suchmodus || Filtermodus)
        return;
    // Fills empty fields only, so a purchase price or estimate already typed survives a later
    // change of the price.
    for (const char* n : {"EingabeKaufpreis", "EingabeSchaetzwert"})
        if (Edit(n)->text().isEmpty())
            Edit(n)->setText(t);
}

void TFensterEingabeFenster::EingabeKaufpreisExit()
{
    QLineEdit* e = Edit("EingabeKaufpreis");
    const QString t = PreisBereinigen(e->text());
    if (t != e->text())
        e->setText(t);
}

void TFensterEingabeFenster::EingabeDatumAltExit(QLineEdit* feld)
{
    // Same guard as for the quantity: the warning moves the focus while the field is still being
    // left.
    if (imVerlassen_)
        return;
    const Datumsreparatur r = DatumNormieren(feld->text(), Datumseinstellung().kurzesDatumsformat);
    if (r.warnung) {
        imVerlassen_ = true;
        MessageDlg(QString::fromLatin1(TxtUngueltigesDatum), MsgDlgType::Warning, mbOK);
        imVerlassen_ = false;
    }
    // The normalised text replaces the typed one in each case, including after a warning.
    feld->setText(r.text);
}

// ---------------------------------------------------------------- dates

void TFensterEingabeFenster::datumWaehlen(QLineEdit* feld)
{
    TDateform form(this);
    // The picker starts from the date in the field. Cancelling it leaves the field's text
    // untouched.
    form.DatumSetzen(feld->text());
    const bool ok = form.exec() == QDialog::Accepted;
    if (ok)
        feld->setText(DatumZeigen(form.Datum()));
}

void TFensterEingabeFenster::SelectKaufdatumClick()
{
    datumWaehlen(Edit("EingabeDatum"));
}
void TFensterEingabeFenster::SelectWartungClick()
{
    datumWaehlen(Edit("EingabeWartung"));
}

// ---------------------------------------------------------------- one call

Eingabeergebnis ArtikelEingeben(const Dokument& dok, QWidget* owner, Eingabemodus modus, TDaten& artikel,
                                TAddressLists& adresslisten, THilfsDBLists& hilfsDBListen, Suchoptionen* optionen,
                                const std::array<AnsiString, 11>* zusatznamen)
{
    TFensterEingabeFenster f(dok, owner, adresslisten, hilfsDBListen);
    const bool vorlageModus = modus == Eingabemodus::Suchen || modus == Eingabemodus::Filtern;
    if (vorlageModus) {
        // Written into the caller's item before the window opens, so both values stay there even
        // after Cancel. Category 0 keeps the number fields empty, and -1 remains as the condition
        // unless a button is chosen.
        artikel.Kategorienummer = 0;
        artikel.Modellzustand = -1;
    }
    f.ModusSetzen(modus, artikel.Kategorienummer);
    f.ArtikelLaden(artikel);
    if (vorlageModus) {
        f.Box("EingabeOriginalverpackung")->setChecked(false);
        if (zusatznamen)
            f.ZusatzfeldnamenSetzen(*zusatznamen);
    }
    // Each pass is one modal showing. After a category change ModusSetzen sets the window up for
    // the new category and the working copy stays loaded; calling ArtikelLaden here would replace
    // it with the caller's unchanged item.
    for (;;) {
        f.Zeigen();
        if (!f.KategorieGewechselt)
            break;
        f.ModusSetzen(modus, f.GewaehlteKategorie);
    }
    Eingabeergebnis r;
    r.bestaetigt = f.Bestaetigt;
    r.weiterer = f.Weiterer;
    r.kategorie = f.GewaehlteKategorie;
    if (f.Bestaetigt) {
        TDaten* ergebnis = f.HoleArtikel();
        // Notes are carried over when both sides have them, so an item without notes gets them
        // before the assignment.
        if (!vorlageModus && !artikel.Notiz())
            artikel.NotizAnlegen();
        artikel.Zuweisen(*ergebnis);
        if (optionen && vorlageModus)
            *optionen = f.SuchoptionenLesen();
    }
    // The working copy may go now, since its values have been assigned to the caller's item.
    f.ArtikelFreigeben();
    return r;
}
