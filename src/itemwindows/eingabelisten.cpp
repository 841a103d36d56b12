/*
 * Fills the entry window's drop-down lists from the address and auxiliary lists, and adds names
 * the user types that those lists lack. Key and name combos are filled in the same order, so a row
 * index in one selects its partner in the other, with signals blocked to stop them from answering
 * each other. A single combo box, Combo, is laid over the line edit being entered:
 * EditToComboEnter opens it with the matching list, and ComboExit writes the text back and extends
 * the list. Comboziel points to the covered edit and is null while the overlay is closed.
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

namespace {
// Set on the overlay while it hands its text over.
bool abgeben(const QComboBox* combo)
{
    // A property that was never set reads as false, so no initialisation is needed before the
    // first handover.
    return combo->property("abgeben").toBool();
}
}

// ---------------------------------------------------------------- lists

void TFensterEingabeFenster::HilfsDBListeEinfuegen(int liste, QComboBox* combo)
{
    // An index outside the lists leaves the combo as it is, so the field simply offers no
    // suggestions.
    if (liste < 0 || liste >= HilfsDBListen->Anzahl())
        return;
    const THilfsDBList& l = HilfsDBListen->Liste(liste);
    QStringList namen;
    namen.reserve(l.Anzahl());
    for (int i = 0; i < l.Anzahl(); ++i)
        namen << qs(l.Eintrag(i).Name);
    // Inserting into an empty combo makes Qt select the first row and overwrite the edit text, so
    // the text is saved and put back.
    const QString text = combo->currentText();
    combo->insertItems(0, namen);
    combo->setEditText(text);
}

void TFensterEingabeFenster::HilfsDBListeLaden(int liste, QComboBox* combo)
{
    const QString text = combo->currentText();
    combo->clear();
    // clear() wipes the typed text too. It is put back before the insertion, which saves and
    // restores it itself; with an invalid list index it still survives.
    combo->setEditText(text);
    HilfsDBListeEinfuegen(liste, combo);
}

void TFensterEingabeFenster::TypListeSetzen(int liste, QComboBox* combo)
{
    // Remembered so that ComboExit adds an unknown type to the list that was on offer.
    TypListe = liste;
    HilfsDBListeLaden(liste, combo);
}

void TFensterEingabeFenster::TypListeLaden(bool beimZeigen)
{
    const QSignalBlocker sperre(Combo);
    const QString text = Combo->currentText();
    Combo->clear();
    // A template belongs to no single category, so it offers the types of several lists merged
    // into one. TypListe is not changed in this case.
    if (Suchmodus || Filtermodus) {
        static_cast<QLabel*>(Feld("EingabeTendertypText"))->setText(QString::fromLatin1(TxtTenderSammler));
        QStringList alle;
        for (int liste : SuchTyplisten) {
            if (liste >= HilfsDBListen->Anzahl())
                continue;
            const THilfsDBList& l = HilfsDBListen->Liste(liste);
            QStringList namen;
            for (int i = 0; i < l.Anzahl(); ++i)
                namen << qs(l.Eintrag(i).Name);
            // Later lists go in front, and the sort is stable: if two lists hold names that
            // compare equal, the one from the later list comes first.
            alle = namen + alle;
        }
        listeSortieren(alle);
        Combo->addItems(alle);
        // Done when the window is shown, not each time the overlay opens; otherwise entering the
        // type field would reset yes/no boxes the user has already set.
        if (beimZeigen)
            SuchfelderGrauSetzen();
    } else {
        const TKategorie* k = kategorie();
        // Without a category the list for kind 0 is used.
        TypListeSetzen(TypListeZu(k ? k->Kategorieart : 0), Combo);
    }
    Combo->setEditText(text);
}

void TFensterEingabeFenster::SuchfelderGrauSetzen()
{
    for (const char* n : JaNeinFelder) {
        QCheckBox* b = Box(n);
        // The third state stays available to clicks, so the user can return a box to grey after
        // choosing yes or no.
        b->setTristate(true);
        b->setCheckState(Qt::PartiallyChecked);
    }
    HinweisGrau->show();
}

void TFensterEingabeFenster::AdresslisteLaden(int liste, QComboBox* kuerzel, QComboBox* namen)
{
    const QSignalBlocker s1(kuerzel), s2(namen);
    // Both typed texts are kept across the reload and restored even if reading the list fails.
    const QString k = kuerzel->currentText(), n = namen->currentText();
    kuerzel->clear();
    namen->clear();
    try {
        const TAddressList& l = Adresslisten->Liste(liste);
        // The rows are collected first, so an exception while reading leaves both combos empty
        // instead of filled to different lengths, which would break the pairing by index.
        QStringList ks, ns;
        for (int i = 0; i < l.Anzahl(); ++i) {
            ks << qs(l.Eintrag(i).Kuerzel);
            ns << qs(l.Eintrag(i).Anzeigename);
        }
        kuerzel->addItems(ks);
        namen->addItems(ns);
    } catch (const Exception&) {
        MessageDlg(QString::fromLatin1(TxtHerstellerFehler) + kuerzel->objectName() + QStringLiteral("/0"),
                   MsgDlgType::Error, mbOK);
    }
    kuerzel->setEditText(k);
    namen->setEditText(n);
}

void TFensterEingabeFenster::HilfsDBPaarLaden(int liste, QComboBox* kuerzel, QComboBox* namen)
{
    const QSignalBlocker s1(kuerzel), s2(namen);
    const QString k = kuerzel->currentText(), n = namen->currentText();
    kuerzel->clear();
    namen->clear();
    // With an index out of range both combos end up without rows but keep their typed texts.
    if (liste >= 0 && liste < HilfsDBListen->Anzahl()) {
        const THilfsDBList& l = HilfsDBListen->Liste(liste);
        QStringList ks, ns;
        for (int i = 0; i < l.Anzahl(); ++i) {
            // BahnnameAusKuerzel uses the text shown here as the first part of its lookup key and
            // adds the epoch itself.
            ks << qs(l.Eintrag(i).Grundkuerzel());
            ns << qs(l.Eintrag(i).Name);
        }
        kuerzel->addItems(ks);
        namen->addItems(ns);
    }
    kuerzel->setEditText(k);
    namen->setEditText(n);
}

void TFensterEingabeFenster::HaendlerListeLaden(int liste, QComboBox* combo)
{
    const QSignalBlocker s(combo);
    const QString t = combo->currentText();
    combo->clear();
    if (liste < Adresslisten->Anzahl()) {
        const TAddressList& l = Adresslisten->Liste(liste);
        QStringList ns;
        for (int i = 0; i < l.Anzahl(); ++i)
            ns << qs(l.Eintrag(i).Anzeigename);
        combo->addItems(ns);
    }
    combo->setEditText(t);
}

void TFensterEingabeFenster::HilfsDBEintragErgaenzen(int liste)
{
    // Reads the overlay directly, so ComboExit has to call this before it clears the combo. Empty
    // texts and names already in the list add nothing.
    const AnsiString text = an(Combo->currentText());
    if (text.empty() || liste < 0 || liste >= HilfsDBListen->Anzahl())
        return;
    THilfsDBList& l = HilfsDBListen->Liste(liste);
    if (l.Vorhanden(text))
        return;
    l.NeuerEintrag().Name = text;
    l.Sortieren();
}

// The manufacturer's name follows its key (no signal: the pair must not chase itself).
void TFensterEingabeFenster::FirmaLangAusKuerzel()
{
    const QSignalBlocker s(EingabeFirmaLang);
    const AnsiString key = an(EingabeFirma->currentText());
    try {
        const TAddressList& l = Adresslisten->Liste(AdresslisteHersteller);
        const TAddress& a = l.SucheKuerzel(key);
        // The row is selected before the text is set, because selecting writes the row's own text
        // into the edit. An unknown key raises an exception, and the handler then clears both row
        // and text.
        EingabeFirmaLang->setCurrentIndex(l.Position(&a));
        EingabeFirmaLang->setEditText(qs(a.Anzeigename));
    } catch (const Exception&) {
        EingabeFirmaLang->setCurrentIndex(-1);
        EingabeFirmaLang->setEditText(QString());
    }
}

void TFensterEingabeFenster::BahnnameAusKuerzel()
{
    const QSignalBlocker s(EingabeRazuGesellLang);
    const AnsiString kurz = an(EingabeBahngesell->currentText());
    const AnsiString epoche = an(textVon(Feld("EingabeEpoche")));
    QString name;
    if (RazuListe < HilfsDBListen->Anzahl()) {
        const THilfsDBList& l = HilfsDBListen->Liste(RazuListe);
        try {
            // Tries the key for the epoch first, then the plain key. With "xy" and epoch "3" it
            // looks for "xy;3" and then "xy"; if both fail, the name becomes empty.
            name = qs(l.SucheKuerzel((kurz + ";" + epoche).view()).Name);
        } catch (const Exception&) {
            try {
                name = qs(l.SucheKuerzel(kurz.view()).Name);
            } catch (const Exception&) {
            }
        }
    }
    EingabeRazuGesellLang->setEditText(name);
}

void TFensterEingabeFenster::EingabeFirmaChange()
{
    const int i = EingabeFirma->currentIndex();
    // Typing changes the text but not the current row, so the row counts only while its text still
    // matches. It then names the exact partner even when two rows share a key; otherwise the name
    // is looked up by the typed key.
    if (i >= 0 && EingabeFirma->itemText(i) == EingabeFirma->currentText() && i < EingabeFirmaLang->count()) {
        const QSignalBlocker s(EingabeFirmaLang);
        EingabeFirmaLang->setCurrentIndex(i);
    } else {
        FirmaLangAusKuerzel();
    }
}

void TFensterEingabeFenster::EingabeFirmaLangChange()
{
    const QString t = EingabeFirmaLang->currentText();
    // Compares whole names without regard to case. While a name is incomplete or unknown, the key
    // stays as it is.
    const int i = EingabeFirmaLang->findText(t, Qt::MatchFixedString);
    if (i >= 0 && i < EingabeFirma->count()) {
        const QSignalBlocker s(EingabeFirma);
        EingabeFirma->setCurrentIndex(i);
    }
}

void TFensterEingabeFenster::EingabeFirmaExit()
{
    const QString t = EingabeFirma->currentText();
    // Lower-cased before HerstellerErgaenzen runs, so a new address also gets the key in that
    // form.
    if (t != t.toLower()) {
        const QSignalBlocker s(EingabeFirma);
        EingabeFirma->setEditText(t.toLower());
    }
    HerstellerErgaenzen();
}

void TFensterEingabeFenster::EingabeFirmaLangExit()
{
    HerstellerErgaenzen();
}

namespace {
// A typed name the list lacks, offered as a new address in the address form.
// Returns the kept address, or null when the form was cancelled (the address
// is gone again); the list is sorted either way.
const TAddress* NeueAdresseErfassen(QWidget* eltern, TAddressList& l, const AnsiString& name, const AnsiString& kuerzel,
                                    int kuerzellaenge)
{
    // The address joins the list before the form opens and is removed again on cancel. Callers
    // look it up by pointer after the sort, so sorting must not relocate the address objects.
    TAddress& neu = l.NeueAdresse();
    neu.Kuerzel = kuerzel;
    neu.Anzeigename = name;
    TAddressformular form(eltern);
    // 0 means that no key length is passed to the form, as for dealers.
    if (kuerzellaenge > 0)
        form.SetzeKuerzellaenge(kuerzellaenge);
    form.AdresseAnzeigen(neu);
    const TAddress* gemerkt = nullptr;
    if (form.exec() == QDialog::Accepted) {
        form.AdresseUebernehmen(neu);
        gemerkt = &neu;
    } else {
        l.Loeschen(l.Position(&neu));
    }
    l.Sortieren();
    return gemerkt;
}
}  // namespace

void TFensterEingabeFenster::HerstellerErgaenzen()
{
    const AnsiString name = an(EingabeFirmaLang->currentText());
    TAddressList& l = Adresslisten->Liste(AdresslisteHersteller);
    // The check goes by name, not by key. An unknown key typed alone clears the name through
    // FirmaLangAusKuerzel, so the name is empty and no form opens.
    if (name.empty() || l.Vorhanden(name))
        return;
    const TAddress* gemerkt = NeueAdresseErfassen(this, l, name, an(EingabeFirma->currentText()), 2);
    // Cleared before the reload, because AdresslisteLaden puts back whatever text it finds and
    // would restore the rejected name.
    if (!gemerkt) {
        const QSignalBlocker s1(EingabeFirma), s2(EingabeFirmaLang);
        EingabeFirma->setEditText(QString());
        EingabeFirmaLang->setEditText(QString());
    }
    AdresslisteLaden(AdresslisteHersteller, EingabeFirma, EingabeFirmaLang);
    if (gemerkt) {
        const QSignalBlocker s1(EingabeFirma), s2(EingabeFirmaLang);
        // The sort may have moved the rows, so the position is determined only now. The texts come
        // from the address, since the user may have changed key or name in the form.
        const int i = l.Position(gemerkt);
        EingabeFirma->setCurrentIndex(i);
        EingabeFirmaLang->setCurrentIndex(i);
        EingabeFirma->setEditText(qs(gemerkt->Kuerzel));
        EingabeFirmaLang->setEditText(qs(gemerkt->Anzeigename));
    }
}

void TFensterEingabeFenster::EingabeHaendlerExit()
{
    HaendlerErgaenzen();
}

void TFensterEingabeFenster::HaendlerErgaenzen()
{
    const AnsiString name = an(EingabeHaendler->currentText());
    TAddressList& l = Adresslisten->Liste(AdresslisteHaendler);
    if (name.empty() || l.Vorhanden(name))
        return;
    // Dealers have no key field here, so key and length are passed empty. After a cancel the new
    // address is gone again, so clearing the field is enough and the combo needs no reload.
    if (NeueAdresseErfassen(this, l, name, AnsiString(), 0)) {
        HaendlerListeLaden(AdresslisteHaendler, EingabeHaendler);
    } else {
        const QSignalBlocker s(EingabeHaendler);
        EingabeHaendler->setEditText(QString());
    }
}

void TFensterEingabeFenster::EingabeBahngesellChange()
{
    const int i = EingabeBahngesell->currentIndex();
    // Reacts to a row chosen from the list. A freely typed key does not match the current row and
    // leaves the long name alone.
    if (i >= 0 && EingabeBahngesell->itemText(i) == EingabeBahngesell->currentText()
        && i < EingabeRazuGesellLang->count()) {
        const QSignalBlocker s(EingabeRazuGesellLang);
        EingabeRazuGesellLang->setCurrentIndex(i);
    }
}

void TFensterEingabeFenster::EingabeRazuGesellLangChange()
{
    if (RazuListe >= HilfsDBListen->Anzahl())
        return;
    const THilfsDBList& l = HilfsDBListen->Liste(RazuListe);
    try {
        // The position comes from the list, not from the combo, which works because
        // HilfsDBPaarLaden adds the rows in list order. An unknown name raises an exception before
        // anything is changed.
        const int i = l.Position(&l.SucheName(an(EingabeRazuGesellLang->currentText()).view()));
        const QSignalBlocker s1(EingabeRazuGesellLang), s2(EingabeBahngesell);
        // Selecting the row replaces the edit text, so the user's own spelling is saved and
        // written back.
        const QString t = EingabeRazuGesellLang->currentText();
        EingabeRazuGesellLang->setCurrentIndex(i);
        EingabeRazuGesellLang->setEditText(t);
        if (i < EingabeBahngesell->count())
            EingabeBahngesell->setCurrentIndex(i);
    } catch (const Exception&) {
    }
}

void TFensterEingabeFenster::EingabeBahngesellExit()
{
    BahngesellschaftErgaenzen();
}

void TFensterEingabeFenster::BahngesellschaftErgaenzen()
{
    const int liste = Einstellungen.bahnenEuropa ? liBahnenEuropa : liBahnenAmerika;
    const AnsiString name = an(EingabeRazuGesellLang->currentText());
    if (name.empty() || liste >= HilfsDBListen->Anzahl())
        return;
    THilfsDBList& l = HilfsDBListen->Liste(liste);
    if (l.Vorhanden(name))
        return;
    THilfsDB& neu = l.NeuerEintrag();
    neu.Kuerzel = an(EingabeBahngesell->currentText());
    neu.Name = name;
    THilfsDBformular form(this);
    form.EintragAnzeigen(&neu, true);
    // Without a cancel button the new entry is kept in any case, so the result of exec() is not
    // needed.
    form.OhneAbbruch();
    form.exec();
    form.EintragUebernehmen(neu);
    l.Sortieren();
    HilfsDBPaarLaden(liste, EingabeBahngesell, EingabeRazuGesellLang);
    const QSignalBlocker s1(EingabeBahngesell), s2(EingabeRazuGesellLang);
    // Looked up after sorting and reloading, when list and combos agree on the row again.
    const int i = l.Position(&neu);
    EingabeBahngesell->setCurrentIndex(i);
    EingabeRazuGesellLang->setCurrentIndex(i);
    EingabeBahngesell->setEditText(qs(neu.Grundkuerzel()));
    EingabeRazuGesellLang->setEditText(qs(neu.Name));
}

// ---------------------------------------------------------------- the overlay combo

int TFensterEingabeFenster::overlayListe(const Eingabefeld& f) const
{
    Listenumfeld u;
    u.typListe = TypListe;
    // The type field of a template stands for several categories, so the pantograph layout does
    // not apply there.
    u.pantograph = !vorlage() && tenderIstPantograph_;
    u.bahnenEuropa = Einstellungen.bahnenEuropa;
    u.spurweitenindex = dok_.Spurweitenindex;
    return OverlayListenindex(f, u);
}

void TFensterEingabeFenster::EditToComboEnter(QLineEdit* edit)
{
    const Eingabefeld* f = tabelle_.value(edit);
    // While the overlay hands over, the focus it leaves must not open it again.
    if (!f || abgeben(Combo))
        return;
    // Delivers the text of the previous edit first; clearing the combo below would lose it.
    if (Comboziel)
        ComboExit();
    const QSignalBlocker sperre(Combo);
    Combo->clear();
    Comboziel = edit;
    // Sharing the edit's parent lets its geometry be copied unchanged. setParent() hides a widget,
    // so show() is needed further down.
    Combo->setParent(edit->parentWidget());
    Combo->setGeometry(edit->geometry());
    Combo->setEditText(edit->text());
    if (f->liste == ListeTyp)
        TypListeLaden();
    else
        HilfsDBListeEinfuegen(overlayListe(*f), Combo);
    Combo->setEditText(edit->text());
    // Puts the overlay directly behind the covered edit, so Tab continues from the same place.
    // ComboExit restores the regular order.
    QWidget::setTabOrder(edit, Combo);
    Combo->show();
    Combo->raise();
    Combo->setFocus(Qt::OtherFocusReason);
    Combo->lineEdit()->selectAll();
    // The edit hides once its own focus event is over: hidden while it still
    // counts as the focused control, it would hand the focus on along the
    // tab order. The combo covers it meanwhile.
    QTimer::singleShot(0, edit, [this, edit] {
        // The overlay may have closed or moved on before the timer fires. ComboExit has then shown
        // the edit again, and hiding it now would make the field vanish.
        if (Comboziel == edit && Combo->isVisible())
            edit->hide();
    });
}

// Hands the overlay's text to its edit and adds an unknown value to the
// list. Runs however the overlay is left: focus moved, page turned while it
// was open (it is hidden with its page then), OK, Next, Cancel or close.
void TFensterEingabeFenster::ComboExit()
{
    // With no edit covered this does nothing, so it can be called on every way out. The second
    // test stops a nested call caused by the focus moving during the handover.
    if (!Comboziel || abgeben(Combo))
        return;
    QLineEdit* ziel = Comboziel;
    Combo->setProperty("abgeben", true);
    const Eingabefeld* f = tabelle_.value(ziel);
    // The merged type list of a search or filter has no single list to extend, so a new type is
    // not added there. Unknown values of other fields are added in those modes too.
    if (f && !(f->liste == ListeTyp && (Suchmodus || Filtermodus)))
        HilfsDBEintragErgaenzen(f->liste == ListeTyp ? TypListe : overlayListe(*f));
    const QSignalBlocker sperre(Combo);
    // Taken before clear(), which also empties the edit text.
    const QString text = Combo->currentText();
    Combo->clear();
    ziel->setText(text);
    Combo->setEditText(QString());
    Combo->hide();
    // Back to the window itself, so the overlay no longer belongs to a page.
    Combo->setParent(this);
    ziel->show();
    // Reset while the handover mark is still set: once the mark is off, a focus event finds no old
    // target.
    Comboziel = nullptr;
    Combo->setProperty("abgeben", false);
    tabfolgeSetzen();
}
