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
#include "platform/ui/modaldialog.h"
#include "settings/ui/locale.h"
#include "settings/programm.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <numeric>
#include <utility>

namespace {
QString T(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

template <class W>
W* benannt(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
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

QTableWidget* grid(QWidget* parent, const char* name)
{
    auto* g = benannt(new QTableWidget(parent), name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->setWordWrap(false);
    g->setItemDelegate(new Zellenzeichner(g));
    // Only a window held narrower than its columns by the screen scrolls.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return g;
}

int Anteil(int gridbreite, int rand, std::size_t n)
{
    return std::max(10, int(std::lround(double(gridbreite - rand) / double(std::max<std::size_t>(n, 1) + 1))) - 2);
}
}  // namespace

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
    if (summe <= platz || summe == noetig)
        return b;
    // Too narrow for the shares: each column gives up of what it has beyond
    // its texts in the same proportion, down to its texts (then the grid scrolls).
    const std::int64_t bleibt = std::max<std::int64_t>(platz - noetig, 0);
    for (std::size_t c = 0; c < b.size(); ++c)
        b[c] = bedarf[c] + int((b[c] - bedarf[c]) * bleibt / (summe - noetig));
    return b;
}

void TKlickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit geklickt();
}

TGesamtfenster::TGesamtfenster(const Dokument& dok, QWidget* owner) : QDialog(owner), dok_(dok)
{
    setObjectName(QStringLiteral("Gesamtfenster"));
    setWindowTitle(T("Gesamtübersicht"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumSize(640, 448);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);
    GesamtGrid = grid(this, "GesamtGrid");
    GesamtGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SummeGrid = grid(this, "SummeGrid");
    SummeGrid->horizontalHeader()->hide();
    // Not selectable, yet drawn in the normal colours.
    SummeGrid->setSelectionMode(QAbstractItemView::NoSelection);
    SummeGrid->setFocusPolicy(Qt::NoFocus);
    SummeGrid->setAttribute(Qt::WA_TransparentForMouseEvents);
    SummeGrid->setRowCount(2);
    SummeGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    haupt->addWidget(GesamtGrid, 1);
    haupt->addWidget(SummeGrid);

    Panel1 = benannt(new QFrame(this), "Panel1");
    auto* panel = new QGridLayout(Panel1);
    auto label = [this](const char* name, const char* text) {
        auto* l = benannt(new QLabel(T(text), Panel1), name);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    auto klick = [this](const char* name, const char* text) {
        auto* l = benannt(new TKlickLabel(T(text), Panel1), name);
        l->setTextFormat(Qt::PlainText);
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    LabelFahrzeugeinnahme = label("LabelFahrzeugeinnahme", "");
    LabelElektrifizierung = label("LabelElektrifizierung", "");
    LabelFahrzeugeinnahme->setAlignment(Qt::AlignCenter);
    LabelElektrifizierung->setAlignment(Qt::AlignCenter);
    FirmenLabel = klick("FirmenLabel", "");
    FirmenLabel->setAlignment(Qt::AlignCenter);
    LabelPositionen = label("LabelPositionen", "");
    LabelWertstWaehrung = label("LabelWertstWaehrung", "");
    AllesLabel = klick("AllesLabel", "Übersicht");
    Label1 = klick("Label1", "Händler");
    AllesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont unterstrichen = Label1->font();
    unterstrichen.setUnderline(true);
    for (QLabel* l :
         {static_cast<QLabel*>(AllesLabel), static_cast<QLabel*>(Label1), static_cast<QLabel*>(FirmenLabel)})
        l->setFont(unterstrichen);
    panel->addWidget(LabelFahrzeugeinnahme, 0, 0, 1, 3);
    panel->addWidget(LabelElektrifizierung, 1, 0, 1, 3);
    panel->addWidget(LabelWertstWaehrung, 2, 0, 1, 2);
    panel->addWidget(AllesLabel, 2, 2);
    panel->addWidget(LabelPositionen, 3, 0);
    panel->addWidget(FirmenLabel, 3, 1);
    panel->addWidget(Label1, 3, 2);
    panel->setColumnStretch(0, 2);
    panel->setColumnStretch(1, 2);
    panel->setColumnStretch(2, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ButtonOption = benannt(new QPushButton(T("O&ptionen"), Panel1), "ButtonOption");
    ButtonDrucken = benannt(new QPushButton(T("&Drucken"), Panel1), "ButtonDrucken");
    ButtonOk = benannt(new QPushButton(T("&Ok"), Panel1), "ButtonOk");
    ButtonOk->setDefault(true);
    for (QPushButton* b : {ButtonOption, ButtonDrucken, ButtonOk})
        knoepfe->addWidget(b);
    panel->addLayout(knoepfe, 4, 0, 1, 3);
    haupt->addWidget(Panel1);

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
        hoeheNachInhalt_ = p.WdGesamtHoehe <= 0 || (p.WdGesamtBreite <= 0 && p.WdGesamtHoehe == WdGesamtHoeheVorgabe);
        const QRect r = RahmenVon(this);
        RahmenSetzen(this, p.WdGesamtLinks, p.WdGesamtOben, p.WdGesamtBreite > 0 ? p.WdGesamtBreite : r.width(),
                     hoeheNachInhalt_ ? r.height() : p.WdGesamtHoehe);
    }
    Lokalisieren();
    SpaltenbreitenSetzen();
}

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

void TGesamtfenster::FormActivate()
{
    if (Aktiviert)
        return;
    Aktiviert = true;
    try {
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
int Gridrand(const QTableWidget* g)
{
    return g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth();
}
}  // namespace

void TGesamtfenster::SpaltenbreitenSetzen()
{
    std::vector<int> bedarf = bedarf_;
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
    auto nehmen = [this](int c, int breite) {
        if (c >= 0 && c < int(bedarf_.size()))
            bedarf_[std::size_t(c)] = std::max(bedarf_[std::size_t(c)], breite + 2 * Zellrand + 1);
    };
    for (const QTableWidget* g : {GesamtGrid, SummeGrid}) {
        QFont fett = g->font();
        fett.setBold(true);
        const QFontMetrics normal(g->font()), fest(fett);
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
    const int fehlt = std::accumulate(bedarf_.begin(), bedarf_.end(), Gridrand(GesamtGrid)) - GesamtGrid->width();
    const bool hoehe = std::exchange(hoeheNachInhalt_, false);
    if (fehlt <= 0 && !hoehe)
        return;
    const QRect r = RahmenVon(this);
    const int breite = r.width() + std::max(fehlt, 0);
    int hoeheNeu = r.height();
    if (hoehe) {
        const QScreen* s = screen();
        const bool rollt = s && breite > s->availableGeometry().width();
        hoeheNeu += GridHoeheFuerAlleZeilen(rollt) - GesamtGrid->height();
    }
    RahmenSetzen(this, r.x(), r.y(), breite, hoeheNeu);
}

void TGesamtfenster::FormResize()
{
    SpaltenbreitenSetzen();
}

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

void TGesamtfenster::SummenZeileFuellen()
{
    const Statistiktabelle t = SummenZeile(statistik_, Einstellung());
    const int n = int(t.Kopf.size());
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
        GesamtGrid->setRowHidden(r, r < int(t.Verborgen.size()) && t.Verborgen[std::size_t(r)]);
    }
    const auto& summe = t.Summen[1];
    for (int c = 0; c < int(summe.size()) && c < SummeGrid->columnCount(); ++c)
        Zelle(SummeGrid, 1, c, summe[std::size_t(c)]);
    BedarfMessen();
    BreiteAnpassen();
    SpaltenbreitenSetzen();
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
    Auswahl = UebersichtAuswahl;
    SpaltenSetzen();
    SummenZeileFuellen();
    UebersichtZeigen();
}

void TGesamtfenster::ButtonDruckenClick()
{
    QPrinter drucker(QPrinter::HighResolution);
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

TGesamtoption::TGesamtoption(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Gesamtoption"));
    setWindowTitle(T("Einstellungen Statistik"));
    Dialograhmen(this, Schliessen::Nein);
    auto* haupt = new QVBoxLayout(this);
    Label1 = benannt(new QLabel(T("Bitte wählen Sie die anzuzeigenden Statistikwerte aus:"), this), "Label1");
    haupt->addWidget(Label1);
    auto box = [&](const char* name, const char* text) {
        auto* c = benannt(new QCheckBox(T(text), this), name);
        haupt->addWidget(c);
        return c;
    };
    Stueck = box("Stueck", "Stückzahl");
    Preis = box("Preis", "Katalogwert");
    Schaetzwert = box("Schaetzwert", "Schätzwert");
    Kaufpreis = box("Kaufpreis", "Kaufpreis");
    Wertsteigerung = box("Wertsteigerung", "Wertsteigerung");
    Laenge = box("Laenge", "Länge (nur Fahrzeuge/Gleise/Oberleitung)");
    Modellzustand = box("Modellzustand", "Modellzustand");
    Ausblenden_Kategorien_Unbenutzt = box("Ausblenden_Kategorien_Unbenutzt", "Unbenutzte Kategorien ausblenden");
    Modellzustand->hide();
    Ausblenden_Kategorien_Unbenutzt->hide();
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    OK = benannt(new QPushButton(T("&OK"), this), "OK");
    OK->setDefault(true);
    BitBtn2 = benannt(new QPushButton(T("&Abbrechen"), this), "BitBtn2");
    knoepfe->addWidget(OK);
    knoepfe->addWidget(BitBtn2);
    haupt->addLayout(knoepfe);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    for (QCheckBox* c : {Stueck, Preis, Schaetzwert, Kaufpreis, Wertsteigerung, Laenge})
        connect(c, &QCheckBox::toggled, this, &TGesamtoption::StueckClick);
    FormularLokalisieren(this);
}

std::array<QCheckBox*, 8> TGesamtoption::Boxen() const
{
    return {Stueck,         Preis,  Schaetzwert,   Kaufpreis,
            Wertsteigerung, Laenge, Modellzustand, Ausblenden_Kategorien_Unbenutzt};
}

void TGesamtoption::StueckClick()
{
    bool eine = false;
    for (QCheckBox* c : {Stueck, Preis, Schaetzwert, Kaufpreis, Wertsteigerung, Laenge})
        eine = eine || c->isChecked();
    OK->setEnabled(eine);
}
