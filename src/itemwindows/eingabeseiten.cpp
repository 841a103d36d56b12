/*
 * Builds the input window's controls from tables and keeps their layout in step with the category.
 * aufbauen() creates pages, search options and buttons, entering controls by name in felder_, help
 * numbers in hilfe_ and tab stops in kette_; only then does handlerVerbinden look the names up and
 * attach the handlers. KategorieFelderSetzen later shows or hides what was built, for a category
 * or for a template without one. Turning a page runs PageControl1Change, which reads the page
 * being left, notes the new one in aktuelleSeite_ and renews the tab order.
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
using T = TFensterEingabeFenster;

// The pages: where the window keeps it, object name, design caption, help context.
struct Seitenzeile {
    // Pointer to the window's member that receives the new page, so one loop can fill them all
    // through this->*ziel.
    QWidget* T::*ziel;
    const char* name;
    const char* text;
    int hilfe;
};
// The first three rows must keep this order: row i becomes page i + 1, the number the field table
// uses in seite. The last page is filled by suchoptionenAufbauen.
const Seitenzeile kSeiten[] = {
    {&T::TabDaten, "TabDaten", "Allgemeine Daten", 1100},
    {&T::TabWeitereDaten, "TabWeitereDaten", "Weitere Daten", 1200},
    {&T::TabErsatzteile, "TabErsatzteile", "Ersatzteilliste", 1300},
    {&T::TabSuchoptionen, "TabSuchoptionen", "Suchoptionen", 1400},
};

// The search options page, top to bottom; a label names the control below it.
enum class Suchart { Box, Radio, Label, Edit };
struct Suchzeile {
    const char* name;
    Suchart art;
    const char* text;
    int hilfe;
    bool an;  // checked when the window opens
};
// A label must stand directly before its control, because it becomes the buddy of the next row.
// The radio buttons exclude each other as children of one page, so only one of them may start with
// true.
const Suchzeile kSuchoptionen[] = {
    {"Kategoriefrei", Suchart::Box, "In allen &Kategorien suchen", 1401, true},
    {"IstGleich", Suchart::Box, "Nur exakte Übereinstimmungen", 1402, false},
    {"IstGross", Suchart::Box, "Groß- und Kleinschreibung beachten", 1403, false},
    {"IstODER", Suchart::Radio, "ODER: Eine Eigenschaft muß übereinstimmen", 1404, false},
    {"IstUND", Suchart::Radio, "UND: Alle Eigenschaften müssen übereinstimmen", 1405, true},
    {"SuchBegleittextT", Suchart::Label, "Im Begleittext suchen:", 0, false},
    {"SuchBegleittext", Suchart::Edit, nullptr, 1406, false},
};

// The buttons below the pages, left to right; luecke: the stretch and the
// page-turning NextTab stand before it.
struct Knopfzeile {
    QPushButton* T::*ziel;
    const char* name;
    const char* text;
    const char* hinweis;
    int hilfe;
    void (T::*klick)();
    bool luecke;
};
// The help numbers lie below 1100, so F1 on a button leads to the help for the window's mode. Only
// one row may set luecke, because NextTab exists once and enters the layout there.
const Knopfzeile kKnoepfe[] = {
    {&T::EingabeHilfe, "EingabeHilfe", "&Hilfe", nullptr, 1001, &T::EingabeHilfeClick, false},
    {&T::EingabeTextButton, "EingabeTextButton", "Te&xt eingeben", "Einen begleitenden Text eingeben (Bemerkungen)",
     1002, &T::EingabeTextButtonClick, false},
    {&T::EingabeNaechster, "EingabeNaechster", "Weiterer Artikel",
     "Eingaben übernehmen und ein weiteres Modell eingeben", 1003, &T::EingabeNaechsterClick, true},
    {&T::EingabeOk, "EingabeOk", "&Ok", "Eingaben übernehmen", 1004, &T::EingabeOkClick, false},
    {&T::EingabeAbbruch, "EingabeAbbruch", "Abbruch", "Eingaben verwerfen", 1005, &T::EingabeAbbruchClick, false},
};

// What runs when the focus enters or leaves a control.
struct Fokuszeile {
    const char* name;
    // true runs the handler on entering, false on leaving.
    bool betreten;
    void (T::*handler)();
};
// A control may stand here once for each direction, and controls may share a handler, as
// EingabeBahngesell and EingabeRazuGesellLang do. Each name must be in felder_ when
// handlerVerbinden runs.
const Fokuszeile kFokus[] = {
    {"EingabeFirma", false, &T::EingabeFirmaExit},
    {"EingabeFirmaLang", false, &T::EingabeFirmaLangExit},
    {"EingabeHaendler", false, &T::EingabeHaendlerExit},
    {"EingabeBahngesell", false, &T::EingabeBahngesellExit},
    {"EingabeRazuGesellLang", false, &T::EingabeBahngesellExit},
    {"EingabeStueck", true, &T::EingabeStueckEnter},
    {"EingabeStueck", false, &T::EingabeStueckExit},
    {"EingabeDigitaladresse", true, &T::EingabeStueckEnter},
    {"EingabeDigitaladresse", false, &T::EingabeStueckExit},
    {"EingabeBeschreibung", true, &T::EingabeBeschreibungEnter},
    {"EingabePreis", false, &T::EingabePreisExit},
    {"EingabeKaufpreis", false, &T::EingabeKaufpreisExit},
};

// The small buttons beside the fields.
struct Klickzeile {
    const char* name;
    void (T::*klick)();
};
// The BildOeffnen buttons are not listed because their handler takes a picture number;
// handlerVerbinden connects them with lambdas.
const Klickzeile kKlicks[] = {
    {"BildSuchen1", &T::BildSuchen1Click},
    {"BildSuchen2", &T::BildSuchen2Click},
    {"SelectKaufdatum", &T::SelectKaufdatumClick},
    {"SelectWartung", &T::SelectWartungClick},
};

// The combo boxes of the general page the window keeps by name.
struct Combozeile {
    QComboBox* T::*ziel;
    const char* name;
    int hoechstbreite;  // 0: as wide as the cell
};
// Each name must belong to a field built as a combo box, since ersteSeiteEinrichten fetches it by
// static_cast.
const Combozeile kCombos[] = {
    {&T::Kategoriewahl, "Kategoriewahl", 0},          {&T::EingabeFirma, "EingabeFirma", 60},
    {&T::EingabeFirmaLang, "EingabeFirmaLang", 0},    {&T::EingabeHaendler, "EingabeHaendler", 0},
    {&T::EingabeBahngesell, "EingabeBahngesell", 80}, {&T::EingabeRazuGesellLang, "EingabeRazuGesellLang", 0},
};

// Entering an edit with a list hands the focus on to the overlay list box at
// once. The edit is not told it was entered: it would start its blinking text
// cursor after the focus had gone and keep it while the overlay is open and
// after.
class Listenfeldeintritt : public Fokushandler {
public:
    // The base class calls EditToComboEnter on FocusIn; edit and window are also kept for the
    // check in eventFilter.
    Listenfeldeintritt(QLineEdit* edit, T* fenster)
        : Fokushandler(edit, QEvent::FocusIn, [fenster, edit] { fenster->EditToComboEnter(edit); }), edit_(edit),
          fenster_(fenster)
    {
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The base handler has to run first, because it opens the overlay. The event is then
        // withheld only if the overlay serves this very edit and the focus has gone. If it did not
        // open, the edit receives its FocusIn and works as a plain field.
        Fokushandler::eventFilter(o, e);
        return o == edit_ && e->type() == QEvent::FocusIn && fenster_->Comboziel == edit_ && !edit_->hasFocus();
    }

private:
    QLineEdit* edit_;
    T* fenster_;
};

// Edits of the general page narrower than their cell: fixed or at most this wide.
struct Breitezeile {
    const char* name;
    int breite;
    bool fest;
};
// The fixed edits keep 25 pixels, while EingabeStueck may be narrower than its 60. Only rows that
// are not fixed get a stretch behind them in seiteAufbauen.
const Breitezeile kBreiten[] = {
    {"EingabeNummerPraefix", 25, true},
    {"EingabeNummerSuffix", 25, true},
    {"EingabeStueck", 60, false},
};
}  // namespace

void TFensterEingabeFenster::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    haupt->addWidget(PageControl1);
    for (const Seitenzeile& s : kSeiten) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(s.name));
        PageControl1->addTab(w, qs(s.text));
        this->*s.ziel = w;
        hilfe_.insert(w, s.hilfe);
        felder_.insert(w->objectName(), w);
    }
    // Page numbers in the field table start at 1, tab indexes at 0. kette_ grows in the order of
    // these calls, so building from left to right also fixes the tab order across the pages.
    for (int i = 1; i <= 3; ++i)
        seiteAufbauen(i, PageControl1->widget(i - 1));
    suchoptionenAufbauen();

    HinweisGrau = new QLabel(qs("Grau markierte Auswahlfelder werden bei der Suche nicht berücksichtigt."), this);
    HinweisGrau->setObjectName(QStringLiteral("HinweisGrau"));
    HinweisGrau->hide();
    haupt->addWidget(HinweisGrau);
    knoepfeAufbauen(haupt);

    // The overlay combo, hidden until an edit of a list is entered.
    Combo = new QComboBox(this);
    Combo->setObjectName(QStringLiteral("Combo"));
    Combo->setEditable(true);
    // Text may be typed, but Enter does not add it to the list.
    Combo->setInsertPolicy(QComboBox::NoInsert);
    Combo->hide();
    // Leaving the overlay writes its text back through ComboExit. OK, done() and the page change
    // call it as well, because there the focus may not have moved yet.
    BeimVerlassen(Combo, [this] { ComboExit(); });

    NoPicTimer = new QTimer(this);
    NoPicTimer->setObjectName(QStringLiteral("NoPicTimer"));
    // Ten seconds after its start the timer takes the red notice off the first page; it does not
    // repeat.
    NoPicTimer->setInterval(10000);
    NoPicTimer->setSingleShot(true);
    connect(NoPicTimer, &QTimer::timeout, this, [this] { TxtNoPicFound->hide(); });

    // Connected only now: addTab already changes the current page, and PageControl1Change must not
    // run while fields, overlay and buttons do not exist yet.
    handlerVerbinden();
    tabfolgeSetzen();
}

void TFensterEingabeFenster::suchoptionenAufbauen()
{
    auto* such = new QVBoxLayout(TabSuchoptionen);
    // Holds a label until the control of the next row exists and the two can be made buddies.
    QLabel* beschriftung = nullptr;
    for (const Suchzeile& z : kSuchoptionen) {
        QWidget* w = nullptr;
        switch (z.art) {
        case Suchart::Box: {
            auto* b = new QCheckBox(qs(z.text), TabSuchoptionen);
            b->setChecked(z.an);
            w = b;
            break;
        }
        case Suchart::Radio: {
            auto* r = new QRadioButton(qs(z.text), TabSuchoptionen);
            r->setChecked(z.an);
            w = r;
            break;
        }
        case Suchart::Label: w = new QLabel(qs(z.text), TabSuchoptionen); break;
        case Suchart::Edit: w = new QLineEdit(TabSuchoptionen); break;
        }
        w->setObjectName(QString::fromLatin1(z.name));
        felder_.insert(w->objectName(), w);
        such->addWidget(w);
        // A label takes no focus and has no help number, so it goes into neither kette_ nor
        // hilfe_.
        if (z.art == Suchart::Label) {
            beschriftung = static_cast<QLabel*>(w);
            continue;
        }
        if (beschriftung)
            beschriftung->setBuddy(w);
        beschriftung = nullptr;
        hilfe_.insert(w, z.hilfe);
        kette_.push_back(w);
    }
    such->addStretch();
    // Shortcuts to controls just entered in felder_; the names must match those in kSuchoptionen.
    Kategoriefrei = Box("Kategoriefrei");
    IstGleich = Box("IstGleich");
    IstGross = Box("IstGross");
    IstODER = static_cast<QRadioButton*>(Feld("IstODER"));
    IstUND = static_cast<QRadioButton*>(Feld("IstUND"));
    SuchBegleittext = Edit("SuchBegleittext");
}

void TFensterEingabeFenster::knoepfeAufbauen(QVBoxLayout* haupt)
{
    // The 1-pixel button that turns the page when tabbing leaves a page.
    NextTab = new QPushButton(this);
    NextTab->setObjectName(QStringLiteral("NextTab"));
    NextTab->setFixedSize(1, 1);
    NextTab->setFlat(true);
    // Otherwise the button would become the dialog's default on getting the focus, and Enter would
    // press it instead of OK.
    NextTab->setAutoDefault(false);
    // Hiding a page hands the focus on along the tab order and may pass it
    // through NextTab on the way: only a NextTab still focused once the
    // event is done turns the page.
    BeimBetreten(NextTab, [this] {
        QTimer::singleShot(0, this, [this] {
            if (NextTab->hasFocus())
                BitBtn1Enter();
        });
    });

    auto* knoepfe = new QHBoxLayout;
    for (const Knopfzeile& z : kKnoepfe) {
        if (z.luecke) {
            // The stretch pushes the buttons from here on to the right edge.
            knoepfe->addStretch();
            knoepfe->addWidget(NextTab);
        }
        auto* k = new QPushButton(qs(z.text), this);
        k->setObjectName(QString::fromLatin1(z.name));
        if (z.hinweis)
            k->setToolTip(qs(z.hinweis));
        // Enter presses the button that has the focus (Cancel when deleting),
        // elsewhere OK, the default.
        k->setAutoDefault(true);
        hilfe_.insert(k, z.hilfe);
        felder_.insert(k->objectName(), k);
        knoepfe->addWidget(k);
        connect(k, &QPushButton::clicked, this, z.klick);
        this->*z.ziel = k;
    }
    EingabeOk->setDefault(true);
    haupt->addLayout(knoepfe);
}

void TFensterEingabeFenster::handlerVerbinden()
{
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFensterEingabeFenster::PageControl1Change);
    // Only fields with a list get the overlay, and such a field has to be built as an edit for the
    // cast to hold.
    for (const Eingabefeld& f : Eingabefelder()) {
        if (f.liste == KeineListe)
            continue;
        new Listenfeldeintritt(static_cast<QLineEdit*>(Feld(f.name)), this);
    }
    for (const Fokuszeile& z : kFokus) {
        auto handler = [this, h = z.handler] { (this->*h)(); };
        if (z.betreten)
            BeimBetreten(Feld(z.name), handler);
        else
            BeimVerlassen(Feld(z.name), handler);
    }
    for (const Klickzeile& z : kKlicks)
        connect(static_cast<QToolButton*>(Feld(z.name)), &QToolButton::clicked, this, z.klick);
    connect(static_cast<QToolButton*>(Feld("BildOeffnen1")), &QToolButton::clicked, this, [this] { BildOeffnen(1); });
    connect(static_cast<QToolButton*>(Feld("BildOeffnen2")), &QToolButton::clicked, this, [this] { BildOeffnen(2); });
    // Both dates share one handler, so each connection passes its own edit along.
    for (const char* n : {"EingabeDatum", "EingabeWartung"}) {
        QLineEdit* e = Edit(n);
        BeimVerlassen(e, [this, e] { EingabeDatumAltExit(e); });
    }
    // Delayed, because a mouse click first gives the focus and then sets the cursor, which would
    // undo the selection.
    BeimBetreten(Feld("EingabeNummer"),
                 [this] { QTimer::singleShot(0, Edit("EingabeNummer"), &QLineEdit::selectAll); });
    for (const char* n :
         {"EingabeNummer", "EingabeStueck", "EingabeDigitaladresse", "EingabePreis", "EingabeKaufpreis"})
        connect(Edit(n), &QLineEdit::textChanged, this, &TFensterEingabeFenster::KannichOk);

    // activated comes only from a choice by the user, so setCurrentIndex in ModusSetzen or
    // KategorieFelderSetzen sets off no category switch.
    connect(Kategoriewahl, &QComboBox::activated, this, &TFensterEingabeFenster::KategoriewahlChange);
    connect(Box("EingabeLieferbar"), &QCheckBox::stateChanged, this, &TFensterEingabeFenster::EingabeLieferbarClick);
    // Unlike activated, editTextChanged also comes when the program changes the text, so filling a
    // combo can run these handlers too.
    connect(EingabeFirma, &QComboBox::editTextChanged, this, &TFensterEingabeFenster::EingabeFirmaChange);
    connect(EingabeFirmaLang, &QComboBox::editTextChanged, this, &TFensterEingabeFenster::EingabeFirmaLangChange);
    connect(EingabeBahngesell, &QComboBox::editTextChanged, this, &TFensterEingabeFenster::EingabeBahngesellChange);
    connect(EingabeRazuGesellLang, &QComboBox::editTextChanged, this,
            &TFensterEingabeFenster::EingabeRazuGesellLangChange);
    // Three characters can be typed into the key, shown in lower case; a
    // longer stored key is shown and kept whole.
    TippenBegrenzen(EingabeFirma->lineEdit(), 3);
    // textEdited is sent for typing only, so setEditText below does not call this lambda again. It
    // does move the cursor to the end: with A typed before bc the position is 1, and it is put
    // back to 1 once the text is abc.
    connect(EingabeFirma->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toLower()) {
            const int pos = EingabeFirma->lineEdit()->cursorPosition();
            EingabeFirma->setEditText(t.toLower());
            EingabeFirma->lineEdit()->setCursorPosition(pos);
        }
    });
    // The edit remains the place where the number is kept: the arrows write their position into it
    // as text, which also runs KannichOk through textChanged.
    EingabeStueckUpDown->setAssociate(Edit("EingabeStueck"));
    connect(EingabeStueckUpDown, &TUpDown::positionChanged, this,
            [this](int p) { Edit("EingabeStueck")->setText(QString::number(p)); });
}

// One data control of the table, without its label.
QWidget* TFensterEingabeFenster::steuerErzeugen(const Eingabefeld& f, QWidget* eltern)
{
    // Simple controls are returned from inside the switch; the condition group leaves it and is
    // built below.
    switch (f.steuer) {
    case Steuerart::Edit: return new QLineEdit(eltern);
    case Steuerart::Combo:
    case Steuerart::Kategoriewahl: {
        auto* c = new QComboBox(eltern);
        // The category can only be picked from its list, while the other combos accept typing.
        c->setEditable(f.steuer == Steuerart::Combo);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(20);
        // Qt gives an editable combo a completer by default; without it, typed text stays as
        // typed.
        if (c->isEditable())
            c->setCompleter(nullptr);
        return c;
    }
    case Steuerart::Check: return new QCheckBox(qs(f.text), eltern);
    case Steuerart::Zustandsgruppe: break;
    }
    auto* g = new QGroupBox(qs(f.text), eltern);
    auto* l = new QVBoxLayout(g);
    l->setSpacing(1);
    // The buttons exclude each other as children of the box. Each carries its value in the
    // property wert; 10 is the choice at the start, and the button with -1 begins hidden.
    for (const Zustandsknopf& z : Zustandsknoepfe()) {
        auto* r = new QRadioButton(qs(z.text), g);
        r->setObjectName(QString::fromLatin1(z.name));
        r->setProperty("wert", z.wert);
        // seiteAufbauen enters only the box itself in felder_, so the buttons are entered here.
        felder_.insert(r->objectName(), r);
        l->addWidget(r);
        if (z.wert == 10)
            r->setChecked(true);
        if (z.wert == -1)
            r->hide();
    }
    EingabeZustandbox = g;
    return g;
}

// The unit labels, buttons and up-down that stand beside a data control.
void TFensterEingabeFenster::beisteuerAnhaengen(const Eingabefeld& f, QWidget* eltern, QHBoxLayout* zelle)
{
    for (const Beisteuerelement& b : Beisteuerelemente()) {
        // string_view compares the characters, not the pointers. The list is walked in full, so
        // several elements of one field stand from left to right in the order of the list.
        if (std::string_view(b.zu) != f.name)
            continue;
        QWidget* bw = nullptr;
        switch (b.art) {
        case Beiart::Label: bw = new QLabel(qs(b.text), eltern); break;
        case Beiart::Knopf: {
            auto* k = new QToolButton(eltern);
            k->setText(qs(b.text));
            bw = k;
            break;
        }
        case Beiart::UpDown:
            EingabeStueckUpDown = new TUpDown(0, 9999, false, eltern);
            bw = EingabeStueckUpDown;
            break;
        }
        bw->setObjectName(QString::fromLatin1(b.name));
        if (b.hinweis)
            bw->setToolTip(qs(b.hinweis));
        // Without a number of its own an element gets no entry, and F1 climbs to that of an
        // ancestor.
        if (b.hilfe)
            hilfe_.insert(bw, b.hilfe);
        felder_.insert(bw->objectName(), bw);
        zelle->addWidget(bw);
    }
}

// Lays out one page from the field table. A table column takes two grid columns, the label in
// spalte * 2 and a horizontal cell in spalte * 2 + 1; fields with the same column and row share
// the cell. Tab stops are collected on the way and appended to kette_ once sorted, so the table
// need not follow the order on screen.
void TFensterEingabeFenster::seiteAufbauen(int seite, QWidget* page)
{
    auto* raster = new QGridLayout(page);
    raster->setVerticalSpacing(3);
    QGridLayout* zusatzRaster = nullptr;
    QHash<int, QHBoxLayout*> zellen;
    // Tab goes down the left column, then down the right one (the condition
    // box, then the extra-field box below it), as the page shows them.
    struct Tabplatz {
        int spalte, zeile;
        QWidget* w;
    };
    std::vector<Tabplatz> tabplaetze;

    // The box must exist before the loop, as the fields of its group take it for their parent. It
    // enters the grid only when the loop meets the condition group, so this page needs that row in
    // the table.
    if (seite == 2) {
        EingabeZusatzBox = new QGroupBox(qs("Zusatzfelder"), page);
        EingabeZusatzBox->setObjectName(QStringLiteral("EingabeZusatzBox"));
        felder_.insert(EingabeZusatzBox->objectName(), EingabeZusatzBox);
        hilfe_.insert(EingabeZusatzBox, 1219);
        zusatzRaster = new QGridLayout(EingabeZusatzBox);
        zusatzRaster->setVerticalSpacing(2);
        zusatzRaster->setColumnStretch(1, 1);
    }
    if (seite == 1) {
        TxtNoPicFound = new QLabel(qs("Kein Bild gefunden!"), page);
        TxtNoPicFound->setObjectName(QStringLiteral("TxtNoPicFound"));
        TxtNoPicFound->setAlignment(Qt::AlignCenter);
        TxtNoPicFound->setWordWrap(true);
        TxtNoPicFound->setStyleSheet(QStringLiteral("QLabel { background: red; color: white; font-weight: bold; }"));
        TxtNoPicFound->hide();
        raster->addWidget(TxtNoPicFound, 19, 0, 1, 2);
    }

    for (const Eingabefeld& f : Eingabefelder()) {
        if (f.seite != seite)
            continue;
        const bool zusatz = f.spalte == SpalteZusatzgruppe;
        QWidget* eltern = zusatz ? static_cast<QWidget*>(EingabeZusatzBox) : page;
        QWidget* w = steuerErzeugen(f, eltern);
        w->setObjectName(QString::fromLatin1(f.name));
        felder_.insert(w->objectName(), w);
        // The address of the row is stored, so the field table has to outlive the window.
        tabelle_.insert(w, &f);
        hilfe_.insert(w, f.hilfe);
        // Extra fields sort behind the rest of the right column: row 3 of the box counts as column
        // 1, row 103. This needs the page's own rows to stay below 100.
        const int tabspalte = zusatz ? 1 : f.spalte;
        const int tabzeile = zusatz ? 100 + f.zeile : f.zeile;
        // The radio buttons are the tab stops, not their box, so they are listed singly, all with
        // the same place.
        if (f.steuer != Steuerart::Zustandsgruppe)
            tabplaetze.push_back({tabspalte, tabzeile, w});
        else
            for (QRadioButton* r : w->findChildren<QRadioButton*>())
                tabplaetze.push_back({tabspalte, tabzeile, r});
        if (f.liste != KeineListe)
            w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The overlay combo takes an edit's place while it is hidden.
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(f.liste != KeineListe);
        w->setSizePolicy(sp);

        QLabel* label = nullptr;
        if (f.beschriftung) {
            label = new QLabel(qs(f.text), eltern);
            label->setObjectName(QString::fromLatin1(f.beschriftung));
            label->setBuddy(w);
            felder_.insert(label->objectName(), label);
        }
        if (f.steuer == Steuerart::Zustandsgruppe) {
            // The condition box takes grid rows 0 to 8 and the extra-field box rows 9 to 18 below
            // it. Neither uses a cell, hence the continue.
            raster->addWidget(w, 0, 2, 9, 1, Qt::AlignTop);
            raster->addWidget(EingabeZusatzBox, 9, 2, 10, 1, Qt::AlignTop);
            continue;
        }
        QGridLayout* ziel = zusatz ? zusatzRaster : raster;
        // Table column 1 gives 2, so its label goes to grid column 2 and its cell to 3. The
        // extra-field box has its own grid and starts at 0.
        const int spalte = zusatz ? 0 : f.spalte * 2;
        // The extra-field box has cells of its own; the page's cells must not take its fields.
        const int schluessel = (zusatz ? 100000 : 0) + spalte * 1000 + f.zeile;
        QHBoxLayout* zelle = zellen.value(schluessel);
        if (!zelle) {
            zelle = new QHBoxLayout;
            zelle->setSpacing(4);
            ziel->addLayout(zelle, f.zeile, spalte + 1);
            zellen.insert(schluessel, zelle);
        }
        if (label)
            ziel->addWidget(label, f.zeile, spalte);
        // A check box gets no stretch, so the spare width goes to other controls.
        zelle->addWidget(w, f.steuer == Steuerart::Check ? 0 : 1);
        beisteuerAnhaengen(f, eltern, zelle);
        // beisteuerAnhaengen has just entered these elements, so Feld finds them. They get the
        // place of their field and, being pushed after it, stay behind it in the sort.
        for (const Beisteuerelement& b : Beisteuerelemente())
            if (std::string_view(b.zu) == f.name && (Feld(b.name)->focusPolicy() & Qt::TabFocus))
                tabplaetze.push_back({tabspalte, tabzeile, Feld(b.name)});
    }
    // Stable, because radio buttons, fields of one cell and their companions have equal places and
    // must keep the order in which they were collected.
    std::stable_sort(tabplaetze.begin(), tabplaetze.end(), [](const Tabplatz& a, const Tabplatz& b) {
        return a.spalte != b.spalte ? a.spalte < b.spalte : a.zeile < b.zeile;
    });
    for (const Tabplatz& t : tabplaetze)
        kette_.push_back(t.w);
    if (seite == 1) {
        // The number's edits, and fields held narrower than their cell, sit
        // from the cell's left; alone in a cell (the up-down hidden when
        // searching) a box layout would centre them.
        std::vector<const char*> links{"EingabeNummer"};
        for (const Breitezeile& b : kBreiten)
            if (!b.fest)
                links.push_back(b.name);
        for (const char* n : links) {
            // The key is formed as above but without the 100000, so each name in links must be a
            // field of the page itself, not of the extra-field box.
            const Eingabefeld* e = EingabefeldZu(n);
            if (QHBoxLayout* zelle = zellen.value(e->spalte * 2 * 1000 + e->zeile))
                zelle->addStretch(1);
        }
        // Comes after the loop, because it looks the finished fields up by name.
        ersteSeiteEinrichten();
        raster->setColumnMinimumWidth(1, 260);  // room for the manufacturer's and the railway's names
    }
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    // Row 20 lies below the notice in row 19 and takes the spare height, so the rows above are not
    // pulled apart.
    raster->setRowStretch(20, 1);
}

void TFensterEingabeFenster::ersteSeiteEinrichten()
{
    for (const Breitezeile& b : kBreiten) {
        if (b.fest)
            Feld(b.name)->setFixedWidth(b.breite);
        else
            Feld(b.name)->setMaximumWidth(b.breite);
    }
    for (const Combozeile& c : kCombos) {
        // Until here the combos are known by name only; handlerVerbinden already uses the members.
        this->*c.ziel = static_cast<QComboBox*>(Feld(c.name));
        if (c.hoechstbreite > 0)
            (this->*c.ziel)->setMaximumWidth(c.hoechstbreite);
    }
    // Row i has to stand for dok_.Kategorien[i], because kategorie() and KategoriewahlChange work
    // out the category from the row.
    for (const auto& k : dok_.Kategorien)
        Kategoriewahl->addItem(qs(k->Name));
}

// Tab order: each page column by column (kette_), then NextTab and the buttons;
// on the last page the buttons come before NextTab.
void TFensterEingabeFenster::tabfolgeSetzen()
{
    // The chain holds the controls of all pages, and Tab passes over those on hidden ones. It has
    // to be set again when the page or the number of tabs changes.
    QWidget* vorher = nullptr;
    for (QWidget* w : kette_) {
        if (vorher)
            QWidget::setTabOrder(vorher, w);
        vorher = w;
    }
    // On earlier pages Tab goes from the last field to NextTab and so to the next page before it
    // reaches the buttons. On the last page the buttons come first, and NextTab behind them leads
    // back to the start.
    const bool letzte = PageControl1->currentIndex() == PageControl1->count() - 1;
    QWidget* knoepfe[] = {EingabeHilfe, EingabeTextButton, EingabeNaechster, EingabeOk, EingabeAbbruch};
    if (!letzte) {
        QWidget::setTabOrder(vorher, NextTab);
        vorher = NextTab;
    }
    for (QWidget* k : knoepfe) {
        QWidget::setTabOrder(vorher, k);
        vorher = k;
    }
    if (letzte)
        QWidget::setTabOrder(vorher, NextTab);
}

// ---------------------------------------------------------------- layout

void TFensterEingabeFenster::KategorieFelderSetzen()
{
    // Painting is held back until all fields are switched; each way out has to turn it on again.
    setUpdatesEnabled(false);
    // A template has no category to decide, so the document's two support settings alone control
    // the fields below, and the availability fields are shown in full.
    if (vorlage()) {
        tenderIstPantograph_ = false;
        Kategoriewahl->hide();
        Feld("KategorieWahlText")->hide();
        for (const char* n : {"EingabeLieferbar", "EingabeLieferbarBis", "EingabeLieferbarBisText"})
            Feld(n)->show();
        Box("EingabeOriginalverpackung")->setChecked(false);
        Feld("Zust_Ignorieren")->show();
        // The buttons exclude each other, so this also takes back the choice made when the group
        // was built.
        static_cast<QRadioButton*>(Feld("Zust_Ignorieren"))->setChecked(true);
        const bool mittel = dok_.Mittelleiterunterstuetzung != 0, sammler = dok_.Sammlerkatalogunterstuetzung != 0;
        for (const char* n : {"EingabeMittelschleifer", "EingabeMittelschleiferText"})
            Feld(n)->setVisible(mittel);
        for (const char* n : {"EingabeKoll", "EingabeKollText"})
            Feld(n)->setVisible(sammler);
        setUpdatesEnabled(true);
        return;
    }
    // The layout needs a category, so the first is taken if none is selected. With an empty list
    // kategorie() gives the empty category, and the reference below stays valid.
    if (Kategoriewahl->currentIndex() < 0 && Kategoriewahl->count() > 0)
        Kategoriewahl->setCurrentIndex(0);
    const TKategorie& k = *kategorie();
    Layoutumfeld u;
    u.mittelleiter = dok_.Mittelleiterunterstuetzung != 0;
    u.sammlerkatalog = dok_.Sammlerkatalogunterstuetzung != 0;
    u.lieferbarAngehakt = Box("EingabeLieferbar")->isChecked();
    // A name that Feld does not find is passed over.
    for (const auto& [name, sichtbar] : Sichtbarkeit(k, u))
        if (QWidget* w = Feld(name))
            w->setVisible(sichtbar);
    // The page does not see its box shrink by itself, and the window would
    // open as tall as with every extra field.
    for (QWidget* w = EingabeZusatzBox; w && w != this; w = w->parentWidget())
        w->updateGeometry();
    EingabeStueckUpDown->setAssociate(Edit("EingabeStueck"));
    // isHidden tells the field's own state. isVisible would be false for both while the page or
    // the window is not on screen, and the number would get the wrong width.
    const bool praefix = !Feld("EingabeNummerPraefix")->isHidden();
    const bool suffix = !Feld("EingabeNummerSuffix")->isHidden();
    Edit("EingabeNummer")->setFixedWidth(Nummernbreite(praefix, suffix));
    // One edit serves tender and pantograph; the flag tells which of them it holds now, and the
    // caption follows it.
    tenderIstPantograph_ = ZeigtPantograph(&k);
    static_cast<QLabel*>(Feld("EingabeTendertypText"))
        ->setText(QString::fromLatin1(tenderIstPantograph_ ? TxtSammler : TxtTender));
    // Replaces what ZusatzfeldnamenSetzen may have written; the template branch above leaves these
    // labels alone.
    for (int i = 0; i < 11; ++i) {
        const QByteArray n = "EingabeZusatz" + QByteArray::number(i + 1) + "Text";
        static_cast<QLabel*>(Feld(n.constData()))->setText(qs(k.Zusatznamen[std::size_t(i)]) + QLatin1Char(':'));
    }
    setUpdatesEnabled(true);
}

void TFensterEingabeFenster::EingabeLieferbarClick()
{
    // For templates KategorieFelderSetzen shows the until field whatever the box says. The test of
    // vorlage() also keeps the null from kategorie() out of the lines below.
    if (Suchmodus || Filtermodus || vorlage())
        return;
    const TKategorie& k = *kategorie();
    // With both switches on, unticking the box shows the until field and ticking it hides it; with
    // either switch off it stays hidden.
    const bool zeigen = k.Feldschalter[fsLieferbarkeit] && k.Feldschalter[fsLieferbarBis]
        && !Box("EingabeLieferbar")->isChecked();
    Feld("EingabeLieferbarBis")->setVisible(zeigen);
    Feld("EingabeLieferbarBisText")->setVisible(zeigen);
}

void TFensterEingabeFenster::PageControl1Change(int neu)
{
    // The page left goes into the copy, with what its overlay held.
    ComboExit();
    // The signal comes after the switch, so the page left is known only from aktuelleSeite_. If
    // the search tab was current and has been removed, widget() returns null and nothing is read.
    QWidget* alt = PageControl1->widget(aktuelleSeite_);
    if (alt == TabDaten)
        AllgemeineDatenLesen();
    else if (alt == TabWeitereDaten)
        WeitereDatenLesen();
    else if (alt == TabErsatzteile)
        ErsatzteileLesen();
    aktuelleSeite_ = neu;
    // Renewed because the last page puts the buttons before NextTab.
    tabfolgeSetzen();
    if (QWidget* seite = PageControl1->widget(neu)) {
        // Moves the focus to the first usable control of the new page, so that tabbing goes on
        // there and not on NextTab.
        for (QWidget* w : kette_)
            if (seite->isAncestorOf(w) && w->isVisibleTo(seite) && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
    }
}

void TFensterEingabeFenster::BitBtn1Enter()
{
    const int n = PageControl1->count();
    // Tries the pages after the current one and wraps round: on index 3 of 4 the first try is (3 +
    // 1) % 4 = 0. Tabs that are not visible are skipped, and k = n comes back to the current page,
    // where setCurrentIndex changes nothing.
    for (int k = 1; k <= n; ++k) {
        const int i = (PageControl1->currentIndex() + k) % n;
        if (PageControl1->isTabVisible(i)) {
            PageControl1->setCurrentIndex(i);
            return;
        }
    }
}
