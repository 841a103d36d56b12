/*
 * Runs the modal window in which address lists and value lists are maintained on working copies.
 * HilfsDBPflegen fills the window through ListenUebernehmen, runs it, and copies the sets back
 * through ListenZurueckgeben only when it ends with mrOk. The chooser shows both sets in one row
 * of positions, address lists first, so the commands ask istAdressliste and subtract
 * AnzahlAdresslisten to reach a value list. New, Change and Delete work on the chosen list and
 * then refill the list box through ListeZeigen, which keeps row numbers equal to entry indices.
 * The record editors come from PflegeeditorenStandard, and slot failures end in Guarded.
 */
#include "subsidiary/ui/hilfsdbpflege.h"

#include "platform/ui/dialograhmen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/knoepfe.h"
#include "platform/ui/steuertabelle.h"
#include "settings/ui/locale.h"
#include "settings/sprachdatei.h"
#include "subsidiary/ui/adressformular.h"
#include "subsidiary/ui/hilfsdbdialoge.h"
#include "subsidiary/ui/hilfsdbformular.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {
// Puts the record at the index (appends it at -1), sorts, and gives where it went.
template <class Liste, class T>
int einsortieren(Liste& l, int index, std::unique_ptr<T> neu)
{
    // After the move neu is null, so the address is kept first; it still identifies the record
    // once sorting has changed its index.
    const T* zeiger = neu.get();
    if (index < 0)
        l.Hinzufuegen(std::move(neu));
    else
        l.SetzeEintrag(index, std::move(neu));
    l.Sortieren();
    return l.Position(zeiger);
}
}

Pflegeeditoren& PflegeeditorenStandard()
{
    // One shared instance, built on the first call and handed out by reference, so a replaced
    // editor takes effect from the next record that is edited.
    static Pflegeeditoren editoren{AdresseImFormularBearbeiten, EintragImFormularBearbeiten};
    return editoren;
}

namespace {
using namespace steuertabelle;
using P = THilfsDBPflegeformular;

// The chooser above the chosen list with its buttons, one row per control in
// the order the focus follows; OK, Cancel and Help are the form's foot.
const Zeile<P> Steuerelemente[] = {
    {&P::Auswahlgruppe, {"Auswahlgruppe", "Zu pflegende Hilfsdatenbank", "HilfsDBPflegeformular", 0, 0}},
    {&P::Auswahltext, {"Auswahltext", "Bitte wählen Sie die zu pflegende Hilfsdatenbank aus", "Auswahlgruppe", 0, 0}},
    {&P::Auswahlbox, {"Auswahlbox", "", "Auswahlgruppe", 1, 0, 1, 1, Liste}},
    {&P::Datengruppe, {"Datengruppe", "Daten der ausgewählten Hilfsdatenbank", "HilfsDBPflegeformular", 1, 0}},
    {&P::Datenbox, {"Datenbox", "", "Datengruppe", 0, 0, 4, 1}},
    {&P::ButtonNeu, {"ButtonNeu", "Neu", "Datengruppe", 0, 1}},
    {&P::ButtonAendern, {"ButtonAendern", "Ändern", "Datengruppe", 1, 1}},
    {&P::ButtonLoeschen, {"ButtonLoeschen", "Löschen", "Datengruppe", 2, 1}},
};

// The list takes the room; its buttons stay at its top.
constexpr Dehnung Dehnungen[] = {
    {"HilfsDBPflegeformular", 1, -1},
    {"Datengruppe", 3, -1},
    {"Datengruppe", -1, 0},
};

// A row starting with nullptr stores its menu or separator in no window member; the others fill
// the QAction pointers that the constructor connects. The string after the caption names the
// parent menu, and Datei1 comes before its items.
const Menuezeile<P> Menuepunkte[] = {
    {nullptr, {Menueart::Menue, "Datei1", "&Datei", nullptr}},
    {&P::MenuDateiSicherungLaden, {Menueart::Punkt, "MenuDateiSicherungLaden", "Sicherungskopie ö&ffnen...", "Datei1"}},
    {&P::MenuDateiSicherungSpeichern,
     {Menueart::Punkt, "MenuDateiSicherungSpeichern", "Sicherungskopie &speichern...", "Datei1"}},
    {nullptr, {Menueart::Trenner, nullptr, nullptr, "Datei1"}},
    {&P::AlteHilfsdatenbankenbernehmen1,
     {Menueart::Punkt, "AlteHilfsdatenbankenbernehmen1", "Hilfsdatenbanken aus Versionen < 3.2 importieren...",
      "Datei1"}},
    {nullptr, {Menueart::Menue, "Einstellungen1", "&Einstellungen", nullptr}},
    // Every new window asks before deleting.
    {&P::MenuEinstellungenSicherungvorloeschen,
     {Menueart::Punkt, "MenuEinstellungenSicherungvorloeschen", "&Sicherheitsabfrage vor Löschen", "Einstellungen1",
      Haken | An}},
};
}  // namespace

THilfsDBPflegeformular::THilfsDBPflegeformular(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("HilfsDBPflegeformular"));
    setWindowTitle(QStringLiteral("Pflege Hilfsdatenbanken"));
    setModal(true);
    Dialograhmen(this, Schliessen::Abbrechen);

    Bauplan plan(this, true);
    Menue = new QMenuBar(this);
    Menue->setObjectName(QStringLiteral("MainMenu1"));
    plan.raster("HilfsDBPflegeformular")->setMenuBar(Menue);
    // Both table runs fill the member pointers, so they must come before any use such as
    // Auswahlbox or the connects below.
    MenueBauen<THilfsDBPflegeformular>(*this, plan, Menue, Menuepunkte);
    Bauen<THilfsDBPflegeformular>(*this, plan, Steuerelemente, Dehnungen);
    Auswahlbox->setMaxVisibleItems(20);
    Datenbox->setUniformItemSizes(true);

    ButtonOK = Knopf(this, "ButtonOK", QStringLiteral("OK"));
    ButtonOK->setDefault(true);
    ButtonAbbruch = Knopf(this, "ButtonAbbruch", QStringLiteral("Abbrechen"));
    ButtonHelp = Knopf(this, "ButtonHelp", QStringLiteral("Hilfe"));
    // The two group boxes take grid rows 0 and 1, which leaves row 2 for the buttons.
    plan.raster("HilfsDBPflegeformular")->addLayout(Knopfzeile({ButtonOK, ButtonAbbruch, ButtonHelp}), 2, 0);
    setFixedSize(420, 460);
    // Needs the fixed size set before: on a 1920 x 1080 area at the origin the centre is (959,
    // 539), and the window goes to (749, 309).
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    // Every slot reports a failure in a box and keeps the window open.
    auto geschuetzt = [this](void (THilfsDBPflegeformular::*f)()) {
        // f is captured by value because the inner lambda outlives this call and the constructor.
        return [this, f] { Guarded([&] { (this->*f)(); }); };
    };
    // activated comes from a user's choice only, so setting the index in code does not refill the
    // list.
    connect(Auswahlbox, &QComboBox::activated, this, [this](int p) { Guarded([&] { AuswahlboxSelect(p); }); });
    connect(ButtonNeu, &QPushButton::clicked, this, geschuetzt(&THilfsDBPflegeformular::ButtonNeuClick));
    connect(ButtonAendern, &QPushButton::clicked, this, geschuetzt(&THilfsDBPflegeformular::ButtonAendernClick));
    connect(Datenbox, &QListWidget::itemDoubleClicked, this, geschuetzt(&THilfsDBPflegeformular::ButtonAendernClick));
    connect(ButtonLoeschen, &QPushButton::clicked, this, geschuetzt(&THilfsDBPflegeformular::ButtonLoeschenClick));
    connect(ButtonHelp, &QPushButton::clicked, this, geschuetzt(&THilfsDBPflegeformular::ButtonHelpClick));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(MenuDateiSicherungLaden, &QAction::triggered, this,
            geschuetzt(&THilfsDBPflegeformular::MenuDateiSicherungLadenClick));
    connect(MenuDateiSicherungSpeichern, &QAction::triggered, this,
            geschuetzt(&THilfsDBPflegeformular::MenuDateiSicherungSpeichernClick));
    connect(AlteHilfsdatenbankenbernehmen1, &QAction::triggered, this,
            geschuetzt(&THilfsDBPflegeformular::AlteHilfsdatenbankenbernehmen1Click));
}

THilfsDBPflegeformular::~THilfsDBPflegeformular() = default;

void THilfsDBPflegeformular::showEvent(QShowEvent* e)
{
    FormularLokalisieren(this);
    QDialog::showEvent(e);
}

void THilfsDBPflegeformular::ListenUebernehmen(const TAddressLists& adressen, const THilfsDBLists& werte)
{
    // Both copies are complete before either replaces anything.
    TAddressLists a;
    // Each set is judged on its own: an empty one is replaced by the standard lists, a filled one
    // is copied.
    if (adressen.Anzahl() == 0)
        StandardAdresslisten(a);
    else
        a.Zuweisen(adressen);
    THilfsDBLists w;
    if (werte.Anzahl() == 0)
        StandardWertelisten(w);
    else
        w.Zuweisen(werte);
    Adresslisten.Tauschen(a);
    HilfsDBListen.Tauschen(w);
    AuswahlFuellen();
}

void THilfsDBPflegeformular::ListenZurueckgeben(TAddressLists& adressen, THilfsDBLists& werte) const
{
    // A failure while copying leaves the caller's sets untouched, because the swaps come last.
    TAddressLists a;
    a.Zuweisen(Adresslisten);
    THilfsDBLists w;
    w.Zuweisen(HilfsDBListen);
    adressen.Tauschen(a);
    werte.Tauschen(w);
}

void THilfsDBPflegeformular::AuswahlFuellen()
{
    const QSignalBlocker sperre(Auswahlbox);
    for (int i = 0; i < Adresslisten.Anzahl(); ++i)
        Auswahlbox->addItem(Adresslisten.Liste(i).Listenname.toQString());
    for (int i = 0; i < HilfsDBListen.Anzahl(); ++i)
        Auswahlbox->addItem(HilfsDBListen.Liste(i).Listenname.toQString());
    // Has to be set before ListeZeigen, which tells the kinds apart by it. With 3 address lists,
    // positions 0 to 2 are address lists and position 5 is value list 5 - 3 = 2.
    AnzahlAdresslisten = Adresslisten.Anzahl();
    Auswahlbox->setCurrentIndex(0);
    ListeZeigen(0, 0);
}

void THilfsDBPflegeformular::ListeZeigen(int position, int auswahl)
{
    Datenbox->clear();
    QStringList zeilen;
    if (istAdressliste(position)) {
        const TAddressList& l = Adresslisten.Liste(position);
        for (int i = 0; i < l.Anzahl(); ++i)
            zeilen << l.Eintrag(i).Anzeigename.toQString();
    } else {
        const THilfsDBList& l = HilfsDBListen.Liste(position - AnzahlAdresslisten);
        for (int i = 0; i < l.Anzahl(); ++i)
            zeilen << l.Eintrag(i).Name.toQString();
    }
    Datenbox->addItems(zeilen);
    // A row outside the list clears the selection: on an empty list a wanted row 0 fails 0 < 0 and
    // becomes -1.
    if (auswahl >= 0 && auswahl < Datenbox->count())
        Datenbox->setCurrentRow(auswahl);
    else
        Datenbox->setCurrentRow(-1);
}

int THilfsDBPflegeformular::gewaehlteZeile() const
{
    // Qt keeps the current row apart from the selection, so a row can be current without being
    // selected; that counts as no choice.
    const int i = Datenbox->currentRow();
    if (i < 0 || !Datenbox->item(i) || !Datenbox->item(i)->isSelected())
        return -1;
    return i;
}

std::unique_ptr<TAddress> THilfsDBPflegeformular::AdresseBearbeiten(std::unique_ptr<TAddress> adresse)
{
    const bool neu = !adresse;
    if (neu)
        adresse = std::make_unique<TAddress>();
    const auto& editor = PflegeeditorenStandard().adresse;
    // An empty editor function counts as a cancel. For a changed record a cancel is no error: the
    // copy goes back to the caller, which stores it in place of the entry.
    const bool ok = editor && editor(this, *adresse, neu);
    if (!ok && neu)
        throw ENoData(QString::fromLatin1(TxtNoData));
    return adresse;
}

std::unique_ptr<THilfsDB> THilfsDBPflegeformular::EintragBearbeiten(std::unique_ptr<THilfsDB> eintrag,
                                                                    std::uint8_t mitKuerzel)
{
    const bool neu = !eintrag;
    if (neu)
        eintrag = std::make_unique<THilfsDB>();
    const auto& editor = PflegeeditorenStandard().eintrag;
    const bool ok = editor && editor(this, *eintrag, neu, mitKuerzel);
    if (!ok && neu)
        throw ENoData(QString::fromLatin1(TxtNoData));
    return eintrag;
}

void THilfsDBPflegeformular::AuswahlboxSelect(int position)
{
    // No row is selected after switching, so Change and Delete raise ENoData until the user picks
    // one.
    ListeZeigen(position, -1);
}

void THilfsDBPflegeformular::ButtonNeuClick()
{
    const int p = Auswahlbox->currentIndex();
    int index = -1;
    try {
        if (istAdressliste(p)) {
            TAddressList& l = Adresslisten.Liste(p);
            // The editor runs while the argument is evaluated, before einsortieren touches the
            // list, so a cancel adds nothing.
            index = einsortieren(l, -1, AdresseBearbeiten(nullptr));
        } else {
            THilfsDBList& l = HilfsDBListen.Liste(p - AnzahlAdresslisten);
            index = einsortieren(l, -1, EintragBearbeiten(nullptr, l.MitKuerzel));
        }
    } catch (const std::exception&) {
        return;  // a cancelled new record ends the command silently
    }
    ListeZeigen(p, index);
}

void THilfsDBPflegeformular::ButtonAendernClick()
{
    const int i = gewaehlteZeile();
    if (i < 0)
        throw ENoData(QString::fromLatin1(TxtKeinEintragGewaehlt));
    const int p = Auswahlbox->currentIndex();
    int index;
    if (istAdressliste(p)) {
        TAddressList& l = Adresslisten.Liste(p);
        auto kopie = std::make_unique<TAddress>();
        kopie->Zuweisen(l.Eintrag(i));
        // The copy replaces entry i and may move: an entry from row 4 that now sorts to row 1
        // gives index 1, which is then selected.
        index = einsortieren(l, i, AdresseBearbeiten(std::move(kopie)));
    } else {
        THilfsDBList& l = HilfsDBListen.Liste(p - AnzahlAdresslisten);
        auto kopie = std::make_unique<THilfsDB>();
        kopie->Zuweisen(l.Eintrag(i));
        index = einsortieren(l, i, EintragBearbeiten(std::move(kopie), l.MitKuerzel));
    }
    ListeZeigen(p, index);
}

void THilfsDBPflegeformular::ButtonLoeschenClick()
{
    const int i = gewaehlteZeile();
    if (i < 0)
        throw ENoData(QString::fromLatin1(TxtKeinEintragGewaehlt));
    // The question appears only while the menu item is checked; without the check mark the entry
    // goes at once. An answer other than Yes keeps it.
    if (MenuEinstellungenSicherungvorloeschen->isChecked()
        && MessageDlg(QString::fromLatin1(TxtEintragLoeschen), MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    const int p = Auswahlbox->currentIndex();
    if (istAdressliste(p))
        Adresslisten.Liste(p).Loeschen(i);
    else
        HilfsDBListen.Liste(p - AnzahlAdresslisten).Loeschen(i);
    // Selects the row above: after deleting row 3 it is row 2, after deleting row 0 it is -1, so
    // nothing is selected.
    ListeZeigen(p, i - 1);
}

void THilfsDBPflegeformular::ButtonHelpClick()
{
    MessageDlg(Sprachdateitext("HilfsDBPflegeformular", "TxtHilfe", QString::fromLatin1(TxtPflegeHilfe)),
               MsgDlgType::Information, mbOK);
}

// Whether the file was read or not, the list is shown anew with its second
// entry selected.
void THilfsDBPflegeformular::neuAnzeigenNachLaden()
{
    ListeZeigen(Auswahlbox->currentIndex(), 1);
}

void THilfsDBPflegeformular::MenuDateiSicherungLadenClick()
{
    // Loads into the working copies, so Cancel in the window still discards an opened backup. A
    // failed load redraws the list too; an aborted dialog leaves list and selection alone.
    if (SicherungLaden(this, Adresslisten, HilfsDBListen, iniImportiert_) != Dateischritt::Abgebrochen)
        neuAnzeigenNachLaden();
}

void THilfsDBPflegeformular::MenuDateiSicherungSpeichernClick()
{
    // Writes the working copies, including changes not yet confirmed with OK.
    SicherungSpeichern(this, Adresslisten, HilfsDBListen);
}

void THilfsDBPflegeformular::AlteHilfsdatenbankenbernehmen1Click()
{
    iniImportiert_ = true;
    if (AlteHilfsdatenbankenImportieren(this, Adresslisten, HilfsDBListen) != Dateischritt::Abgebrochen)
        neuAnzeigenNachLaden();
}

bool HilfsDBPflegen(QWidget* owner, TAddressLists& adressen, THilfsDBLists& werte)
{
    THilfsDBPflegeformular form(owner);
    form.ListenUebernehmen(adressen, werte);
    if (form.exec() != mrOk)
        return false;
    form.ListenZurueckgeben(adressen, werte);
    return true;
}
