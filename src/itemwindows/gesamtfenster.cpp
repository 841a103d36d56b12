/*
 * Shows the statistics of a collection in a dialog: an upper grid for either the overview or the
 * groups of a selection, a two-row grid of sums below it, a few statements, and printing. The
 * first show computes statistik_; after that, clicks and the option dialog change Auswahl or the
 * options and build a new table from it. TabelleZeigen puts that table on screen and keeps it in
 * tabelle_, which printing uses. Both grids must have the same columns, as widths are measured
 * over both and set on both. Options and window place live in Programmeinstellungen when that is
 * loaded.
 */
#include "itemwindows/gesamtfenster.h"

#include "platform/ui/dialograhmen.h"
#include "itemwindows/core/statistikdruck.h"
#include "model/dokument.h"
#include "model/texte.h"
#include "pictures/ui/druckdialog.h"
#include "pictures/druckseite.h"
#include "platform/datetime.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fensterrahmen.h"
#include "platform/format.h"
#include "platform/ui/knoepfe.h"
#include "platform/ui/modaldialog.h"
#include "platform/ui/steuertabelle.h"
#include "settings/ui/locale.h"
#include "settings/programm.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <numeric>
#include <utility>

namespace {
QString T(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Between a cell's text and the cell's edge.
constexpr int Zellrand = 4;

// Cells as the grids draw them: the fixed column bold on the button face
// from its left, the values in black on white ending at their right; a
// column is made wide enough for its texts, so none is cut short.
class Zellenzeichner : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool fest = index.column() == 0;
        // The painter is shared with the cells drawn after this one, so its font and pen are put
        // back at the end.
        p->save();
        p->fillRect(option.rect, fest ? option.palette.button() : option.palette.base());
        QFont f = option.font;
        f.setBold(fest);
        p->setFont(f);
        p->setPen(option.palette.color(QPalette::Text));
        p->drawText(option.rect.adjusted(Zellrand, 0, -Zellrand, 0),
                    int(fest ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data().toString());
        p->restore();
    }
};

// Both grids: read-only, whole rows, cells drawn as above.
void GridEinrichten(QTableWidget* g)
{
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->setWordWrap(false);
    // A view doesn't own its delegate; with the grid as parent it is deleted along with the grid.
    g->setItemDelegate(new Zellenzeichner(g));
    // Only a window held narrower than its columns by the screen scrolls.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// One share of the usable width. The divisor is n + 1 because the first column counts as two
// shares: 700 wide with 20 of rand and 4 columns gives 680 / 5 = 136, less 2, so 134. A grid
// without columns counts as having one, and no share falls below 10.
int Anteil(int gridbreite, int rand, std::size_t n)
{
    return std::max(10, int(std::lround(double(gridbreite - rand) / double(std::max<std::size_t>(n, 1) + 1))) - 2);
}
}  // namespace

// Gives each column the larger of its share and its need, with a double share for column 0, and
// shrinks them when the sum doesn't fit. bedarf has one entry per column and the result has the
// same length.
std::vector<int> Spaltenbreiten(int gridbreite, int rand, const std::vector<int>& bedarf)
{
    const int anteil = Anteil(gridbreite, rand, bedarf.size());
    const int platz = gridbreite - rand;
    std::vector<int> b(bedarf.size());
    std::int64_t summe = 0, noetig = 0;
    for (std::size_t c = 0; c < b.size(); ++c) {
        b[c] = std::max(c == 0 ? 2 * anteil : anteil, bedarf[c]);
        summe += b[c];
        noetig += bedarf[c];
    }
    // Equal sums mean no column has anything to give up; returning here also keeps the division
    // below from dividing by zero.
    if (summe <= platz || summe == noetig)
        return b;
    // Too narrow for the shares: each column gives up of what it has beyond
    // its texts in the same proportion, down to its texts (then the grid scrolls).
    const std::int64_t bleibt = std::max<std::int64_t>(platz - noetig, 0);
    // With 500 to fill and needs of 100, 200, 50 and 50, the columns start at 196, 200, 98 and 98,
    // or 592. The needs take 400, so 100 is left for the 192 of excess, giving 150, 200, 75 and
    // 75. Rounding down keeps the sum from passing the space.
    for (std::size_t c = 0; c < b.size(); ++c)
        b[c] = bedarf[c] + int((b[c] - bedarf[c]) * bleibt / (summe - noetig));
    return b;
}

namespace {
using namespace steuertabelle;
using G = TGesamtfenster;

// The grids above the statements and buttons, one row per control in the
// order the focus follows; the buttons are the panel's foot.
const Zeile<G> Steuerelemente[] = {
    {&G::GesamtGrid, {"GesamtGrid", "", "Gesamtfenster", 0, 0}},
    {&G::SummeGrid, {"SummeGrid", "", "Gesamtfenster", 1, 0}},
    {&G::Panel1, {"Panel1", "", "Gesamtfenster", 2, 0}},
    {&G::LabelFahrzeugeinnahme, {"LabelFahrzeugeinnahme", "", "Panel1", 0, 0, 1, 3, Mitte}},
    {&G::LabelElektrifizierung, {"LabelElektrifizierung", "", "Panel1", 1, 0, 1, 3, Mitte}},
    {&G::FirmenLabel, {"FirmenLabel", "", "Panel1", 3, 1, 1, 1, Mitte}},
    {&G::LabelPositionen, {"LabelPositionen", "", "Panel1", 3, 0}},
    {&G::LabelWertstWaehrung, {"LabelWertstWaehrung", "", "Panel1", 2, 0, 1, 2}},
    {&G::AllesLabel, {"AllesLabel", "Übersicht", "Panel1", 2, 2, 1, 1, Rechts}},
    {&G::Label1, {"Label1", "Händler", "Panel1", 3, 2, 1, 1, Rechts}},
};

// The upper grid takes the height; the statements share the width 2:2:1.
constexpr Dehnung Dehnungen[] = {
    {"Gesamtfenster", 0, -1},
    {"Panel1", -1, 0, 2},
    {"Panel1", -1, 1, 2},
    {"Panel1", -1, 2},
};
}  // namespace

// Builds the controls first, then sizes and places the window; the figures themselves wait for the
// first show. The grids have to exist before anything that sets column widths.
TGesamtfenster::TGesamtfenster(const Dokument& dok, QWidget* owner) : QDialog(owner), dok_(dok)
{
    setObjectName(QStringLiteral("Gesamtfenster"));
    setWindowTitle(T("Gesamtübersicht"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumSize(640, 448);

    Bauplan plan(this, true);
    Bauen<TGesamtfenster>(*this, plan, Steuerelemente, Dehnungen);
    plan.raster("Gesamtfenster")->setContentsMargins(4, 4, 4, 4);
    GridEinrichten(GesamtGrid);
    GridEinrichten(SummeGrid);
    // The bar is kept visible so that the width left for columns doesn't depend on the number of
    // rows; Gridrand counts on it.
    GesamtGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the grid: its rows are walked with the arrow keys.
    GesamtGrid->setTabKeyNavigation(false);
    SummeGrid->horizontalHeader()->hide();
    // Not selectable, yet drawn in the normal colours.
    SummeGrid->setSelectionMode(QAbstractItemView::NoSelection);
    SummeGrid->setFocusPolicy(Qt::NoFocus);
    SummeGrid->setAttribute(Qt::WA_TransparentForMouseEvents);
    SummeGrid->setRowCount(2);
    SummeGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    ButtonOption = Knopf(Panel1, "ButtonOption", T("O&ptionen"));
    ButtonDrucken = Knopf(Panel1, "ButtonDrucken", T("&Drucken"));
    ButtonOk = Knopf(Panel1, "ButtonOk", T("&Ok"));
    ButtonOk->setDefault(true);
    // Row 4 lies just below the rows 0 to 3 that Steuerelemente fills in Panel1, so a further row
    // there means moving the buttons.
    plan.raster("Panel1")->addLayout(Knopfzeile({ButtonOption, ButtonDrucken, ButtonOk}), 4, 0, 1, 3);

    connect(GesamtGrid, &QTableWidget::cellClicked, this, [this](int zeile, int) { GesamtGridClick(zeile); });
    connect(AllesLabel, &TKlickLabel::geklickt, this, &TGesamtfenster::AllesLabelClick);
    connect(FirmenLabel, &TKlickLabel::geklickt, this, &TGesamtfenster::FirmenLabelClick);
    connect(Label1, &TKlickLabel::geklickt, this, &TGesamtfenster::Label1Click);
    connect(ButtonOption, &QPushButton::clicked, this, &TGesamtfenster::ButtonOptionClick);
    connect(ButtonDrucken, &QPushButton::clicked, this, &TGesamtfenster::ButtonDruckenClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TGesamtfenster::ButtonOkClick);

    // Creation: the remembered place and height, 16 rows of the grid.
    const int zeile = GesamtGrid->fontMetrics().height() + 8;
    GesamtGrid->verticalHeader()->setDefaultSectionSize(zeile);
    SummeGrid->verticalHeader()->setDefaultSectionSize(zeile);
    // Exactly the two sum rows and the frame, as this grid has no heading and no scroll bars.
    SummeGrid->setFixedHeight(2 * zeile + 2 * SummeGrid->frameWidth());
    GesamtGrid->setMinimumHeight(4 * zeile);
    resize(700, 16 * zeile + 20 + SummeGrid->height() + 160);
    // The headings are fixed cells: bold, from their left.
    QFont fett = GesamtGrid->horizontalHeader()->font();
    fett.setBold(true);
    GesamtGrid->horizontalHeader()->setFont(fett);
    GesamtGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The sums scroll with the grid above them.
    connect(GesamtGrid->horizontalScrollBar(), &QScrollBar::valueChanged, SummeGrid->horizontalScrollBar(),
            &QScrollBar::setValue);
    SummeGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hoeheNachInhalt_ = true;
    if (Programmeinstellungen.Geladen) {
        // The remembered place, width and height are the frame's.
        const TFensterpositionen& p = Programmeinstellungen.Fensterpositionen;
        // A kept height counts as none when it isn't positive, or when it is just the default and
        // no width was kept either. The first table then sets the height by its rows.
        hoeheNachInhalt_ = p.WdGesamtHoehe <= 0 || (p.WdGesamtBreite <= 0 && p.WdGesamtHoehe == WdGesamtHoeheVorgabe);
        const QRect r = RahmenVon(this);
        RahmenSetzen(this, p.WdGesamtLinks, p.WdGesamtOben, p.WdGesamtBreite > 0 ? p.WdGesamtBreite : r.width(),
                     hoeheNachInhalt_ ? r.height() : p.WdGesamtHoehe);
    }
    Lokalisieren();
    SpaltenbreitenSetzen();
}

// Stores the frame's measures, the same ones the constructor puts back. Storing the inner size
// instead would change the window by its frame at each opening. Without loaded settings nothing is
// kept.
TGesamtfenster::~TGesamtfenster()
{
    if (Programmeinstellungen.Geladen) {
        TFensterpositionen& p = Programmeinstellungen.Fensterpositionen;
        const QRect r = RahmenVon(this);
        p.WdGesamtBreite = r.width();
        p.WdGesamtHoehe = r.height();
        p.WdGesamtLinks = r.x();
        p.WdGesamtOben = r.y();
    }
}

void TGesamtfenster::Lokalisieren()
{
    FormularLokalisieren(this);
}

// The options in force now: the program's when they are loaded, otherwise those held in eigene_.
// ButtonOptionClick writes to the same place by the same test, so a change shows up here at once.
// The currency comes from the document in both cases.
Statistikeinstellung TGesamtfenster::Einstellung() const
{
    Statistikeinstellung e = eigene_;
    if (Programmeinstellungen.Geladen) {
        e.Optionen = Programmeinstellungen.Statistikoptionen;
        e.Metrisch = Programmeinstellungen.LaengenMetrisch;
    }
    e.Waehrung = dok_.Dateiwaehrung;
    return e;
}

void TGesamtfenster::Fehler(const AnsiString& text)
{
    MessageDlg(text.toQString(), MsgDlgType::Error, mbOK);
}

void TGesamtfenster::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TGesamtfenster::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    FormResize();
}

// Runs once per window, on the first show. The flag is set before the work, so a failure isn't
// tried again and a further show event can't start it a second time.
void TGesamtfenster::FormActivate()
{
    if (Aktiviert)
        return;
    Aktiviert = true;
    try {
        // The order matters: statistik_ feeds everything after it, and the columns must exist
        // before the tables are filled, since TabelleZeigen drops cells beyond the column count.
        SummenBerechnen();
        SpaltenSetzen();
        SummenZeileFuellen();
        if (Auswahl == UebersichtAuswahl)
            UebersichtZeigen();
        else
            GruppenZeigen(0);
        const Statistiklabels l = LabelsBerechnen(statistik_, Anzahl, dok_.Dateiwaehrung);
        LabelWertstWaehrung->setText(l.Wertsteigerung.toQString());
        FirmenLabel->setText(l.Firmen.toQString());
        LabelPositionen->setText(l.Positionen.toQString());
        LabelFahrzeugeinnahme->setText(l.Fahrzeugeinnahme.toQString());
        LabelElektrifizierung->setText(l.Elektrifizierung.toQString());
    } catch (const std::exception&) {
        Fehler("Fehler in der Aktivierungsroutine");
    }
    if (statistik_.FremdeKategorien > 0)
        Fehler(FormatAnsi(TxtFremdeKategorie, {statistik_.FremdeKategorien}));
}

void TGesamtfenster::SummenBerechnen()
{
    // The :: picks the free function; without it the method of the same name would be found and
    // the call wouldn't compile.
    statistik_ = ::SummenBerechnen(ErsterArtikel, dok_.Kategorien);
}

void TGesamtfenster::SpaltenSetzen()
{
    const int n = Spaltenzahl(Einstellung());
    GesamtGrid->setColumnCount(n);
    SummeGrid->setColumnCount(n);
    FormResize();
}

namespace {
// The part of the grid's width that columns can't use: the vertical scroll bar and the frame on
// both sides.
int Gridrand(const QTableWidget* g)
{
    return g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth();
}
}  // namespace

// Sets the same widths on both grids, worked out from the upper one, so the sums stand under their
// columns. SummeGrid must not have more columns than GesamtGrid here, as breiten is sized by the
// latter.
void TGesamtfenster::SpaltenbreitenSetzen()
{
    std::vector<int> bedarf = bedarf_;
    // The column count may have changed since the last measuring; new columns count as needing 0
    // until BedarfMessen has run.
    bedarf.resize(std::size_t(std::max(GesamtGrid->columnCount(), 0)), 0);
    const std::vector<int> breiten = Spaltenbreiten(GesamtGrid->width(), Gridrand(GesamtGrid), bedarf);
    for (QTableWidget* g : {GesamtGrid, SummeGrid}) {
        g->horizontalHeader()->setDefaultSectionSize(Anteil(GesamtGrid->width(), Gridrand(GesamtGrid), bedarf.size()));
        for (int c = 0; c < g->columnCount(); ++c)
            g->setColumnWidth(c, breiten[std::size_t(c)]);
    }
}

// The width each column's texts take: headings bold, the first column bold,
// values plain, each with its margins and the grid line.
void TGesamtfenster::BedarfMessen()
{
    const int n = GesamtGrid->columnCount();
    bedarf_.assign(std::size_t(std::max(n, 0)), 0);
    // Keeps the widest text seen per column: 50 pixels of text need 50 + 2 * 4 + 1 = 59.
    auto nehmen = [this](int c, int breite) {
        if (c >= 0 && c < int(bedarf_.size()))
            bedarf_[std::size_t(c)] = std::max(bedarf_[std::size_t(c)], breite + 2 * Zellrand + 1);
    };
    for (const QTableWidget* g : {GesamtGrid, SummeGrid}) {
        QFont fett = g->font();
        fett.setBold(true);
        const QFontMetrics normal(g->font()), fest(fett);
        // Hidden rows are measured too, so they can widen a column.
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < std::min(n, g->columnCount()); ++c)
                if (const QTableWidgetItem* i = g->item(r, c))
                    nehmen(c, (c == 0 ? fest : normal).horizontalAdvance(i->text()));
    }
    const QHeaderView* kopf = GesamtGrid->horizontalHeader();
    const QFontMetrics kopfschrift(kopf->font());
    for (int c = 0; c < n; ++c)
        if (const QTableWidgetItem* i = GesamtGrid->horizontalHeaderItem(c)) {
            nehmen(c, kopfschrift.horizontalAdvance(i->text()));
            // The header's own size hint already has its margins, so what nehmen adds is taken off
            // first: a hint of 70 goes in as 61 and comes out as 70.
            nehmen(c, kopf->sectionSizeHint(c) - 2 * Zellrand - 1);
        }
}

// The grid's height with every row of the table in full view.
int TGesamtfenster::GridHoeheFuerAlleZeilen(bool rollt) const
{
    const QHeaderView* kopf = GesamtGrid->horizontalHeader();
    const int kopfhoehe = std::max(kopf->minimumHeight(), kopf->sizeHint().height());
    return kopfhoehe + GesamtGrid->verticalHeader()->length() + 2 * GesamtGrid->frameWidth()
        + (rollt ? GesamtGrid->horizontalScrollBar()->sizeHint().height() : 0);
}

// A window narrower than its columns need grows, as far as its screen lets it.
// On its first open without a kept height it also takes the height of all its
// rows, as far as the screen lets it.
void TGesamtfenster::BreiteAnpassen()
{
    // What the columns lack: needs of 680 plus 20 of edge in a grid 650 wide gives 50. A negative
    // result means there is room to spare, and the window is not made narrower for it.
    const int fehlt = std::accumulate(bedarf_.begin(), bedarf_.end(), Gridrand(GesamtGrid)) - GesamtGrid->width();
    // Reads the flag and clears it in one go, so the height follows the rows for the first table
    // only and later ones leave the user's height alone.
    const bool hoehe = std::exchange(hoeheNachInhalt_, false);
    if (fehlt <= 0 && !hoehe)
        return;
    const QRect r = RahmenVon(this);
    const int breite = r.width() + std::max(fehlt, 0);
    int hoeheNeu = r.height();
    if (hoehe) {
        const QScreen* s = screen();
        const bool rollt = s && breite > s->availableGeometry().width();
        // The grid's missing height is added to the frame, as the rest of the window keeps its
        // own. With few rows the difference is negative and the window gets lower.
        hoeheNeu += GridHoeheFuerAlleZeilen(rollt) - GesamtGrid->height();
    }
    RahmenSetzen(this, r.x(), r.y(), breite, hoeheNeu);
}

void TGesamtfenster::FormResize()
{
    SpaltenbreitenSetzen();
}

// The grid takes ownership of the new item and deletes the one it replaces. The row and column
// must already exist.
void TGesamtfenster::Zelle(QTableWidget* grid, int zeile, int spalte, const AnsiString& text)
{
    auto* item = new QTableWidgetItem(text.toQString());
    if (spalte == 0) {
        // The fixed column: bold on the button face.
        QFont f = grid->font();
        f.setBold(true);
        item->setFont(f);
        item->setBackground(grid->palette().button());
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid->setItem(zeile, spalte, item);
}

// Fills the headings and the first row of sums, which depend on the options but not on Auswahl, so
// it runs at the first show and after an option change. The second row belongs to TabelleZeigen.
void TGesamtfenster::SummenZeileFuellen()
{
    const Statistiktabelle t = SummenZeile(statistik_, Einstellung());
    const int n = int(t.Kopf.size());
    // The columns come before the labels, as headings can be set only for columns that exist.
    GesamtGrid->setColumnCount(n);
    SummeGrid->setColumnCount(n);
    QStringList kopf;
    for (const AnsiString& k : t.Kopf)
        kopf << k.toQString();
    GesamtGrid->setHorizontalHeaderLabels(kopf);
    for (int c = 0; c < n; ++c)
        Zelle(SummeGrid, 0, c, t.Summen[0][std::size_t(c)]);
    tabelle_.Kopf = t.Kopf;
    tabelle_.Summen[0] = t.Summen[0];
    BedarfMessen();
    SpaltenbreitenSetzen();
}

// Shows one table in full and keeps it for printing. Measuring comes after the cells are filled,
// then the window grows, then the widths are set; the last step is needed because the window may
// keep its size and send no resize event.
void TGesamtfenster::TabelleZeigen(const Statistiktabelle& t)
{
    tabelle_ = t;
    setWindowTitle(t.Titel.toQString());
    AllesLabel->setVisible(t.AllesLabelSichtbar);
    GesamtGrid->clearContents();
    GesamtGrid->setRowCount(int(t.Zeilen.size()));
    for (int r = 0; r < int(t.Zeilen.size()); ++r) {
        const auto& z = t.Zeilen[std::size_t(r)];
        for (int c = 0; c < int(z.size()) && c < GesamtGrid->columnCount(); ++c)
            Zelle(GesamtGrid, r, c, z[std::size_t(c)]);
        // Set for every row, since the grid remembers the hidden state from the table before.
        // Hiding a row instead of leaving it out keeps the row numbers, which GesamtGridClick uses
        // as Auswahl.
        GesamtGrid->setRowHidden(r, r < int(t.Verborgen.size()) && t.Verborgen[std::size_t(r)]);
    }
    const auto& summe = t.Summen[1];
    for (int c = 0; c < int(summe.size()) && c < SummeGrid->columnCount(); ++c)
        Zelle(SummeGrid, 1, c, summe[std::size_t(c)]);
    BedarfMessen();
    BreiteAnpassen();
    SpaltenbreitenSetzen();
    // Messages come last, when the table behind them is complete.
    for (const AnsiString& f : t.Fehler)
        Fehler(f);
}

void TGesamtfenster::UebersichtZeigen()
{
    TabelleZeigen(::UebersichtZeigen(statistik_, dok_.Kategorien, Einstellung()));
}

void TGesamtfenster::GruppenZeigen(int art)
{
    TabelleZeigen(::GruppenZeigen(statistik_, dok_.Kategorien, Adresslisten, Einstellung(), Auswahl, art));
}

// Switches between the two views: in the overview, a click on row 3 selects 3 and shows its
// groups; in a group view, a click on any row leads back. Rows from statistik_.N on stand for no
// category and do nothing.
void TGesamtfenster::GesamtGridClick(int zeile)
{
    if (Auswahl == UebersichtAuswahl) {
        if (zeile < 0 || zeile >= statistik_.N)
            return;
        Auswahl = zeile;
        GruppenZeigen(0);
    } else {
        Auswahl = UebersichtAuswahl;
        UebersichtZeigen();
    }
}

void TGesamtfenster::AllesLabelClick()
{
    Auswahl = UebersichtAuswahl;
    UebersichtZeigen();
}

void TGesamtfenster::FirmenLabelClick()
{
    Auswahl = GesamtAuswahl;
    GruppenZeigen(0);
}

// Keeps a category that is already chosen and changes just the kind of grouping; from the overview
// it takes the whole collection.
void TGesamtfenster::Label1Click()
{
    if (Auswahl == UebersichtAuswahl)
        Auswahl = GesamtAuswahl;
    GruppenZeigen(1);
}

void TGesamtfenster::ButtonOkClick()
{
    accept();
}

// Boxes and options are matched by index, in the order of Boxen. The hidden boxes are filled and
// read back like the others, so their values survive. Cancelling changes nothing.
void TGesamtfenster::ButtonOptionClick()
{
    TGesamtoption dialog(this);
    const auto boxen = dialog.Boxen();
    Statistikeinstellung e = Einstellung();
    for (std::size_t i = 0; i < boxen.size(); ++i)
        boxen[i]->setChecked(e.Optionen[i]);
    const int ergebnis = DialogAusfuehren(dialog);
    if (ergebnis != QDialog::Accepted)
        return;
    for (std::size_t i = 0; i < boxen.size(); ++i)
        e.Optionen[i] = boxen[i]->isChecked();
    if (Programmeinstellungen.Geladen)
        Programmeinstellungen.Statistikoptionen = e.Optionen;
    else
        eigene_.Optionen = e.Optionen;
    // The options decide which columns there are, so headings and sums are rebuilt before the
    // overview. statistik_ doesn't depend on them and is kept.
    Auswahl = UebersichtAuswahl;
    SpaltenSetzen();
    SummenZeileFuellen();
    UebersichtZeigen();
}

// Prints what is on screen: the table last shown, with its hidden rows marked, and the statements
// read back from their labels.
void TGesamtfenster::ButtonDruckenClick()
{
    QPrinter drucker(QPrinter::HighResolution);
    // Set before the dialog so that it opens with portrait as the starting choice.
    drucker.setPageOrientation(QPageLayout::Portrait);
    if (!DruckdialogAusfuehren(drucker, this))
        return;
    Statistikdruckauftrag a;
    a.Kopf = tabelle_.Kopf;
    a.Zeilen = tabelle_.Zeilen;
    a.Verborgen = tabelle_.Verborgen;
    a.Summen = tabelle_.Summen;
    a.Labels = {AnsiString::fromQString(LabelFahrzeugeinnahme->text()),
                AnsiString::fromQString(LabelElektrifizierung->text()),
                AnsiString::fromQString(LabelPositionen->text()), AnsiString::fromQString(LabelWertstWaehrung->text())};
    a.Dateiname = Dateiname;
    a.Datum = AnsiString::fromQString(FormatDateTime(Datumseinstellung().kurzesDatumsformat.toStdString(), Heute()));
    a.Jobtitel = dok_.Titelpraefix + TxtStatistik;
    a.Schrift = Druckschrift(Programmeinstellungen.Geladen && Programmeinstellungen.BildschriftFuerDruck,
                             GesamtGrid->font());
    a.Schriftgroesse = Programmeinstellungen.Druckschriftgroesse;
    DruckberichtZeigen(StatistikDrucken(drucker, a), drucker);
}

// ---------------------------------------------------------------- options

namespace {
using O = TGesamtoption;

// The two boxes after Laenge are hidden: their values are kept, not offered.
const Zeile<O> Optionselemente[] = {
    {&O::Label1, {"Label1", "Bitte wählen Sie die anzuzeigenden Statistikwerte aus:", "Gesamtoption", 0, 0}},
    {&O::Stueck, {"Stueck", "Stückzahl", "Gesamtoption", 1, 0}},
    {&O::Preis, {"Preis", "Katalogwert", "Gesamtoption", 2, 0}},
    {&O::Schaetzwert, {"Schaetzwert", "Schätzwert", "Gesamtoption", 3, 0}},
    {&O::Kaufpreis, {"Kaufpreis", "Kaufpreis", "Gesamtoption", 4, 0}},
    {&O::Wertsteigerung, {"Wertsteigerung", "Wertsteigerung", "Gesamtoption", 5, 0}},
    {&O::Laenge, {"Laenge", "Länge (nur Fahrzeuge/Gleise/Oberleitung)", "Gesamtoption", 6, 0}},
    {&O::Modellzustand, {"Modellzustand", "Modellzustand", "Gesamtoption", 7, 0, 1, 1, Versteckt}},
    {&O::Ausblenden_Kategorien_Unbenutzt,
     {"Ausblenden_Kategorien_Unbenutzt", "Unbenutzte Kategorien ausblenden", "Gesamtoption", 8, 0, 1, 1, Versteckt}},
};
}  // namespace

TGesamtoption::TGesamtoption(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Gesamtoption"));
    setWindowTitle(T("Einstellungen Statistik"));
    Dialograhmen(this, Schliessen::Nein);
    Bauplan plan(this, false);
    Bauen<TGesamtoption>(*this, plan, Optionselemente);
    OK = Knopf(this, "OK", T("&OK"));
    OK->setDefault(true);
    BitBtn2 = Knopf(this, "BitBtn2", T("&Abbrechen"));
    // Row 9 follows the rows 0 to 8 of Optionselemente, the last two of which are hidden.
    plan.raster("Gesamtoption")->addLayout(Knopfzeile({OK, BitBtn2}), 9, 0);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    for (QCheckBox* c : {Stueck, Preis, Schaetzwert, Kaufpreis, Wertsteigerung, Laenge})
        connect(c, &QCheckBox::toggled, this, &TGesamtoption::StueckClick);
    FormularLokalisieren(this);
}

// This order is the index into Optionen, both when loading and when storing. Moving a box here
// would attach stored values to the wrong option.
std::array<QCheckBox*, 8> TGesamtoption::Boxen() const
{
    return {Stueck,         Preis,  Schaetzwert,   Kaufpreis,
            Wertsteigerung, Laenge, Modellzustand, Ausblenden_Kategorien_Unbenutzt};
}

// Keeps OK available while at least one of the six visible boxes is checked. The two hidden ones
// don't count, so clearing the last visible box disables OK even if a hidden one is set.
void TGesamtoption::StueckClick()
{
    bool eine = false;
    for (QCheckBox* c : {Stueck, Preis, Schaetzwert, Kaufpreis, Wertsteigerung, Laenge})
        eine = eine || c->isChecked();
    OK->setEnabled(eine);
}
