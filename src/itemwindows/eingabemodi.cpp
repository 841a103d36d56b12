/*
 * Takes the input window through one showing, from setting the mode to handing back the result.
 * ModusSetzen fixes title, help context and visible controls; showEvent then lets FormShow load
 * the lists and reset flags, and the button handlers end in done(). The outcome stands in
 * Bestaetigt, Weiterer and KategorieGewechselt; FormShow clears the last two, so they must be read
 * before the next showing. While laufendeSuchen_ is above 0, OK, Next, Cancel and closing do
 * nothing. A change of category closes regardless: it stores the input, rejects the dialog and
 * lays the fields out anew.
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

namespace {
// Help contexts from here on belong to the pages and their fields; below it
// are the window's modes and its buttons.
constexpr int HilfeErsteSeite = 1100;
}

// ---------------------------------------------------------------- modes

void TFensterEingabeFenster::ModusSetzen(Eingabemodus modus, std::int32_t nummer)
{
    Suchmodus = modus == Eingabemodus::Suchen;
    Filtermodus = modus == Eingabemodus::Filtern;
    Aendermodus = modus == Eingabemodus::Aendern;
    // Cutting sets Loeschmodus too and so gets the same locked controls as deleting; Ausschneiden
    // only picks other wording for title and OK button.
    Loeschmodus = modus == Eingabemodus::Loeschen || modus == Eingabemodus::Ausschneiden;
    Ausschneiden = modus == Eingabemodus::Ausschneiden;
    // Category numbers start at 1, the vector at 0: number 3 reads Kategorien[2]. An invalid
    // number leaves the name empty instead of reading outside the vector.
    const AnsiString name = dok_.KategorienummerGueltig(nummer) ? dok_.Kategorien[std::size_t(nummer - 1)]->Name
                                                                : AnsiString();
    auto mitName = [&](const char* t) { return QString::fromLatin1(t) + QStringLiteral(" - ") + qs(name); };
    switch (modus) {
    case Eingabemodus::Neu:
        titel_ = mitName(TxtNeuerArtikel);
        hilfekontext_ = 1001;
        break;
    case Eingabemodus::Aendern:
        titel_ = mitName(TxtArtikelAendern);
        hilfekontext_ = 1002;
        break;
    case Eingabemodus::Loeschen:
        titel_ = mitName(TxtArtikelLoeschen);
        hilfekontext_ = 1002;
        break;
    case Eingabemodus::Ausschneiden:
        titel_ = mitName(TxtArtikelAusschneiden);
        hilfekontext_ = 1002;
        break;
    case Eingabemodus::Suchen:
        titel_ = QString::fromLatin1(TxtArtikelSuchen);
        hilfekontext_ = 1003;
        break;
    case Eingabemodus::Filtern:
        titel_ = QString::fromLatin1(TxtFilterDefinieren);
        hilfekontext_ = 1004;
        break;
    }
    // Replaces the number the Help button was built with.
    hilfe_.insert(EingabeHilfe, hilfekontext_);
    titelSetzen();
    const bool vorlageModus = Suchmodus || Filtermodus;
    // The tab is added or removed only if its state differs, so the same mode can be set twice.
    // removeTab does not delete the page; its controls live on for the next search.
    const int such = PageControl1->indexOf(TabSuchoptionen);
    if (!vorlageModus && such >= 0) {
        PageControl1->removeTab(such);
        TabSuchoptionen->hide();
    } else if (vorlageModus && such < 0) {
        PageControl1->addTab(TabSuchoptionen, suchTabText_);
    }
    if (Filtermodus) {
        PageControl1->setTabText(PageControl1->indexOf(TabSuchoptionen), QString::fromLatin1(TxtFilteroptionen));
        Kategoriefrei->hide();
    }
    Kategoriewahl->setVisible(!vorlageModus);
    Feld("KategorieWahlText")->setVisible(!vorlageModus);
    EingabeNaechster->setVisible(!vorlageModus);
    EingabeTextButton->setVisible(!vorlageModus);
    if (!vorlageModus) {
        // Setting the combo by program does not send activated, so KategoriewahlChange does not
        // start here. A number outside the list leaves the selection as it was.
        GewaehlteKategorie = nummer;
        if (nummer >= 1 && nummer <= Kategoriewahl->count())
            Kategoriewahl->setCurrentIndex(nummer - 1);
        Bestaetigt = false;
    }
    // The number of tabs may have changed, and the place of NextTab depends on whether the current
    // page is the last.
    tabfolgeSetzen();
}

void TFensterEingabeFenster::ZusatzfeldnamenSetzen(const std::array<AnsiString, 11>& namen)
{
    for (int i = 0; i < 11; ++i) {
        const QByteArray n = "EingabeZusatz" + QByteArray::number(i + 1) + "Text";
        static_cast<QLabel*>(Feld(n.constData()))->setText(qs(namen[std::size_t(i)]) + QLatin1Char(':'));
    }
}

void TFensterEingabeFenster::titelSetzen()
{
    setWindowTitle(laufendeSuchen_ > 0 ? titel_ + QString::fromLatin1(TxtOnline) : titel_);
}

void TFensterEingabeFenster::Zeigen()
{
    exec();
}

bool TFensterEingabeFenster::vorlage() const
{
    // True without an article or with a category number of 0 or below. kategorie() then returns
    // null, so this is checked before its result is dereferenced.
    return !Eingabeartikel || Eingabeartikel->Kategorienummer <= 0;
}

const TKategorie* TFensterEingabeFenster::kategorie() const
{
    if (vorlage())
        return nullptr;
    // The combo decides, not the article's number, so a category just picked counts at once.
    // Without a valid selection the empty category stands in; outside a template the result is
    // never null.
    const int i = Kategoriewahl->currentIndex();
    return (i >= 0 && std::size_t(i) < dok_.Kategorien.size()) ? dok_.Kategorien[std::size_t(i)].get()
                                                               : &LeereKategorie();
}

// ---------------------------------------------------------------- OK, Next, Cancel

void TFensterEingabeFenster::ErmoeglicheOk(bool freigeben)
{
    // Switches the Next button; the state of OK is only read. In Loeschmodus Next stays off
    // whatever is passed.
    EingabeNaechster->setEnabled(freigeben && !Loeschmodus && EingabeOk->isEnabled());
}

void TFensterEingabeFenster::KannichOk()
{
    ErmoeglicheOk(true);
}

void TFensterEingabeFenster::EingabeOkClick()
{
    if (laufendeSuchen_ > 0)
        return;
    // An overlay still open hands its text to its edit first.
    ComboExit();
    // These run when the focus leaves their fields. Enter presses the default button without
    // moving the focus, so they are called here before the values are read.
    EingabeStueckExit();
    EingabeFirmaExit();
    Bestaetigt = true;
    EingabenUebernehmen();
    done(QDialog::Accepted);
}

void TFensterEingabeFenster::EingabeNaechsterClick()
{
    if (laufendeSuchen_ > 0)
        return;
    EingabeFirmaExit();
    // Set before EingabeOkClick closes the dialog, so that the code waiting for exec() can tell
    // Next from a plain OK.
    Weiterer = true;
    EingabeOkClick();
    KannichOk();
}

void TFensterEingabeFenster::EingabeAbbruchClick()
{
    if (laufendeSuchen_ > 0)
        return;
    Bestaetigt = false;
    done(QDialog::Rejected);
}

void TFensterEingabeFenster::reject()
{
    // Escape is Cancel, but not while a lookup runs (Cancel is disabled then).
    if (EingabeAbbruch->isEnabled() && laufendeSuchen_ == 0)
        EingabeAbbruchClick();
}

void TFensterEingabeFenster::done(int r)
{
    if (laufendeSuchen_ > 0)
        return;
    // Cancel and close too: the list keeps the new value, and no stale text
    // waits in the overlay for the next item.
    ComboExit();
    // Reached by OK, Cancel and Escape alike; KategoriewahlChange goes past this method and calls
    // FormClose itself.
    FormClose();
    QDialog::done(r);
}

void TFensterEingabeFenster::closeEvent(QCloseEvent* e)
{
    // The window must outlive every lookup it started.
    if (laufendeSuchen_ > 0) {
        e->ignore();
        return;
    }
    // QDialog::closeEvent goes on to reject(), which leads to done() if Cancel is enabled.
    Bestaetigt = false;
    QDialog::closeEvent(e);
}

void TFensterEingabeFenster::FormClose()
{
    // The delete mode lasts for one showing; ModusSetzen has to set it again before the next
    // deletion.
    Loeschmodus = false;
    if (Programmeinstellungen.Geladen)
        FensterpositionMerken(this, Programmeinstellungen.Fensterpositionen.WdObenEingabe,
                              Programmeinstellungen.Fensterpositionen.WdLinksEingabe);
}

void TFensterEingabeFenster::EingabeHilfeClick()
{
    if (Hilfeaufruf)
        Hilfeaufruf(hilfekontext_);
}

void TFensterEingabeFenster::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && Hilfeaufruf) {
        // Climbs to the nearest ancestor with a help number, so a control without its own gets
        // that of its page. With the focus on OK, entered as 1004, the call uses hilfekontext_,
        // for example 1001 for a new article.
        for (QWidget* w = focusWidget(); w; w = w->parentWidget())
            if (hilfe_.contains(w)) {
                // The buttons below the pages lead to the page of the window's mode.
                const int kontext = hilfe_.value(w);
                Hilfeaufruf(kontext >= HilfeErsteSeite ? kontext : hilfekontext_);
                return;
            }
    }
    QDialog::keyPressEvent(e);
}

// ---------------------------------------------------------------- showing

void TFensterEingabeFenster::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
    FormActivate();
}

void TFensterEingabeFenster::changeEvent(QEvent* e)
{
    // The event also comes when activation is lost; only gaining it counts.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QDialog::changeEvent(e);
}

void TFensterEingabeFenster::FormShow()
{
    TypListeLaden(true);
    // The order matters: the setting picks the railway list, and only then can RazuListe be loaded
    // into the two combos.
    if (Programmeinstellungen.Geladen)
        Einstellungen.bahnenEuropa = !Programmeinstellungen.BahnenAmerikanisch;
    RazuListe = Einstellungen.bahnenEuropa ? liBahnenEuropa : liBahnenAmerika;
    HilfsDBPaarLaden(RazuListe, EingabeBahngesell, EingabeRazuGesellLang);
    AdresslisteLaden(AdresslisteHersteller, EingabeFirma, EingabeFirmaLang);
    HaendlerListeLaden(AdresslisteHaendler, EingabeHaendler);
    KategorieGewechselt = false;
    // The stored position is applied at the first showing only; later ones leave the window where
    // it is.
    if (Programmeinstellungen.Geladen && erstesZeigen_)
        FensterpositionAnwenden(this, Programmeinstellungen.Fensterpositionen.WdObenEingabe,
                                Programmeinstellungen.Fensterpositionen.WdLinksEingabe);
    erstesZeigen_ = false;
    KannichOk();
    Weiterer = false;
    if (Loeschmodus) {
        EingabeOk->setText(QString::fromLatin1(Ausschneiden ? TxtAusschneiden : TxtLoeschen));
        Kategoriewahl->setEnabled(false);
        EingabeTextButton->setEnabled(false);
        EingabeOk->setEnabled(true);
        EingabeNaechster->setEnabled(false);
        // Delayed until the event loop runs again, so that the rest of the showing cannot take the
        // focus from Cancel.
        QTimer::singleShot(0, EingabeAbbruch, [this] { EingabeAbbruch->setFocus(Qt::OtherFocusReason); });
    } else {
        EingabeOk->setText(okText_);
    }
    // Called by hand, because loading a list without altering the text sends no change signal.
    EingabeFirmaChange();
    EingabeBahngesellChange();
    BahnnameAusKuerzel();
    // If another page was open, this runs PageControl1Change, which reads that page and moves the
    // focus. So it comes before the fields are filled and the first one is focused.
    PageControl1->setCurrentWidget(TabDaten);
    if (Aendermodus || Loeschmodus)
        AllgemeineDatenZeigen();
    if (!Loeschmodus)
        ErstesFeldFokussieren();
}

// Typing goes into the first field at once, also after Further article, when
// the focus would otherwise stay on the button pressed last time.
void TFensterEingabeFenster::ErstesFeldFokussieren()
{
    // isVisibleTo asks whether the control shows once its page does, so the answer does not depend
    // on the window being on screen.
    for (QWidget* w : kette_)
        if (w != Kategoriewahl && TabDaten->isAncestorOf(w) && w->isVisibleTo(TabDaten) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void TFensterEingabeFenster::FormActivate()
{
    // Read at each activation, since the currency may have changed while another window was in
    // front.
    for (const char* n : {"Currency1Text", "Currency2Text", "EingabeSchaetzwertCurrency"})
        static_cast<QLabel*>(Feld(n))->setText(qs(dok_.Dateiwaehrung.wert()));
    KannichOk();
}

void TFensterEingabeFenster::KategoriewahlChange()
{
    const QString text = Kategoriewahl->currentText();
    int treffer = -1;
    for (int i = 0; i < Kategoriewahl->count(); ++i)
        if (QString::compare(Kategoriewahl->itemText(i), text, Qt::CaseInsensitive) == 0)
            treffer = i;
    // The category shown chosen again: nothing to switch.
    if (treffer < 0 || !Eingabeartikel || treffer + 1 == GewaehlteKategorie)
        return;
    // Combo rows count from 0, categories from 1: row 2 gives category 3.
    GewaehlteKategorie = treffer + 1;
    KategorieGewechselt = true;
    // Stored while the layout is still that of the category shown. Where
    // the page is not loaded again (New), the tender field keeps its text
    // and OK stores it by the new category's layout: the member the old
    // layout showed must not keep a copy of it.
    const AnsiString tender = Eingabeartikel->Tendertyp, pantograph = Eingabeartikel->Pantographentyp;
    EingabenUebernehmen();
    if (!(Aendermodus || Loeschmodus)) {
        Eingabeartikel->Tendertyp = tender;
        Eingabeartikel->Pantographentyp = pantograph;
    }
    // Closes even while a lookup runs: the window is shown again, not freed.
    FormClose();
    QDialog::done(QDialog::Rejected);
    // An article without a category keeps its number, so a template stays a template.
    if (Eingabeartikel->Kategorienummer > 0)
        Eingabeartikel->Kategorienummer = treffer + 1;
    KategorieFelderSetzen();
}

Suchoptionen TFensterEingabeFenster::SuchoptionenLesen() const
{
    Suchoptionen o;
    o.kategoriefrei = Kategoriefrei->isChecked();
    o.istGleich = IstGleich->isChecked();
    o.istGross = IstGross->isChecked();
    // IstODER is not read: the two radio buttons exclude each other, so an unchecked IstUND means
    // OR.
    o.istUND = IstUND->isChecked();
    o.begleittext = an(SuchBegleittext->text());
    // checkState, unlike isChecked, keeps the partly checked state apart from yes and no. Entry i
    // belongs to JaNeinFelder[i].
    for (std::size_t i = 0; i < JaNeinFelder.size(); ++i)
        o.jaNein[i] = Box(JaNeinFelder[i])->checkState();
    return o;
}
