/*
 * Builds and runs the dialog that edits a document's categories: their order, names, icons, kinds
 * and field switches, with the document's gauge and system settings below. The editing works on
 * the copies in Kopien, where list row i always stands for Kopien[i]. Showing a category fills the
 * controls, their signals run the same handlers as the user's input, and the handlers write to the
 * copy of the current row; many steps therefore depend on which signals are blocked and in what
 * order values are set. OK passes the settings to the document and hands the copies over to its
 * categories and articles.
 */
#include "itemwindows/kategorieeditor.h"

#include "itemwindows/wartefenster.h"
#include "model/dokument.h"
#include "model/feldtabelle.h"
#include "pictures/pcx.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fokus.h"
#include "platform/format.h"
#include "platform/ui/guard.h"
#include "platform/ui/modaldialog.h"
#include "settings/ui/locale.h"
#include "platform/ui/steuertabelle.h"
#include "settings/programm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct Feldeintrag {
    int schalter;
    const char* text;  // design caption (Windows-1252)
    Editorseite seite;
};

// The field boxes in the order their pages show them, as the field table
// gives them; each box is named like its switch. The extra fields have rows
// of their own on "Weitere".
constexpr auto Feldboxen = [] {
    // The table is built at compile time from feldtabelle::Editorboxen, so a box's switch, caption
    // and page are maintained in the field table and not here.
    std::array<Feldeintrag, AnzahlEditorboxen> boxen{};
    for (std::size_t i = 0; i < boxen.size(); ++i) {
        const FeldInfo& f = *feldtabelle::Editorboxen[i];
        boxen[i] = {f.schalter, f.editortext, f.editorseite};
    }
    return boxen;
}();
// The 11 are the extra fields made by ZusatzfelderAufbauen. A switch without a box would leave its
// entry in feldboxen_ unset, and verbinden connects every entry.
static_assert(std::size(Feldboxen) + 11 == AnzahlFeldschalter, "one box per field switch");

// Ties a kind box to its bits in Kategorieart. The bits travel in the box's "Tag" property, from
// which KategorieAnzeigen and KatArtLokClick read them back.
struct Artbox {
    const char* name;
    std::int32_t bit;
};
constexpr Artbox Artboxtabelle[] = {
    {"KatArtLok", KatArtLok},
    {"KatArtTriebwagen", KatArtTriebwagen},
    {"KatArtPersonenwagen", KatArtPersonenwagen},
    {"KatArtGueterwagen", KatArtGueterwagen},
    {"KatArtSonderfzg", KatArtSonderfzg},
    {"KatArtSchmalspur", KatArtSchmalspur},
    {"KatArtGleis", KatArtGleis},
    {"KatArtOberleitung", KatArtOberleitung},
    {"KatArtZubehoer", KatArtZubehoer},
    {"KatArtElektronik", KatArtElektronik},
    {"KatArtAutos", KatArtAutos},
    {"KatSignale", KatSignale},
    {"KatLaternen", KatLaternen},
};

// For captions written in this source as UTF-8. The field table's captions are Windows-1252 and go
// through AnsiString instead.
QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

using namespace steuertabelle;
using D = TDefKat;

// The pages and the first page's controls, one row each in the order the
// focus follows; the field boxes come from Feldboxen.
const Zeile<D> Steuerelemente[] = {
    {&D::PageControl1, {"PageControl1", "", nullptr}},
    {&D::TabNamen, {"TabNamen", "Kategorie-Infos", "PageControl1"}},
    {&D::TabAllgemein, {"TabAllgemein", "Allgemeine Daten", "PageControl1"}},
    {&D::TabWeitere, {"TabWeitere", "Weitere Daten", "PageControl1"}},
    {&D::TabErsatzteile, {"TabErsatzteile", "Ersatzteilliste", "PageControl1"}},

    // the list on the left
    {std::monostate{}, {"KategorieRahmen", "", "TabNamen", 0, 0, 1, 1, OhneRand}},
    {&D::Label1, {"Label1", "Bitte wählen Sie die &Kategorie:", "KategorieRahmen", 0, 0, 1, 4, 0, 0, "KategorieListe"}},
    {&D::KategorieListe, {"KategorieListe", "", "KategorieRahmen", 1, 0, 1, 4}},
    {&D::KatAuf, {"KatAuf", "&Aufwaerts", "KategorieRahmen", 2, 0}},
    {&D::KatAb, {"KatAb", "Ab&waerts", "KategorieRahmen", 2, 1}},
    {&D::KatNeu, {"KatNeu", "&Neu", "KategorieRahmen", 2, 2, 1, 1, Versteckt}},
    {&D::KatLoesch, {"KatLoesch", "&Löschen", "KategorieRahmen", 2, 3, 1, 1, Versteckt | Gesperrt}},

    // the current category on the right
    {std::monostate{}, {"EintragRahmen", "", "TabNamen", 0, 1, 1, 1, OhneRand}},
    {&D::Label2, {"Label2", "Na&me:", "EintragRahmen", 0, 0, 1, 1, 0, 0, "KatName"}},
    {&D::KatName, {"KatName", "", "EintragRahmen", 0, 1, 1, 3, Gesperrt}},
    {&D::Nichtloeschtext, {"Nichtloeschtext", "", "EintragRahmen", 1, 1, 1, 3, Versteckt}},
    {&D::Label3, {"Label3", "Kü&rzel:", "EintragRahmen", 2, 0, 1, 1, 0, 0, "KatKurz"}},
    {&D::KatKurz, {"KatKurz", "", "EintragRahmen", 2, 1, 1, 1, 0, 60}},
    {&D::Label4, {"Label4", "Icon:", "EintragRahmen", 3, 0}},
    {std::monostate{}, {"SymbolRahmen", "", "EintragRahmen", 3, 1, 1, 3, OhneRand}},
    {&D::Piktogramm, {"Piktogramm", "", "SymbolRahmen", 0, 0}},
    {&D::SpeedButton1, {"SpeedButton1", "", "SymbolRahmen", 0, 1}},
    {&D::SpeedButton2, {"SpeedButton2", "", "SymbolRahmen", 0, 2, 1, 1, Gesperrt}},
    {&D::Menueaufnahme, {"Menueaufnahme", "Ins Kategoriemenü aufnehmen", "EintragRahmen", 4, 0, 1, 4, An}},
    {&D::Buttonerz, {"Buttonerz", "&Zugriffsbutton erzeugen", "EintragRahmen", 5, 0, 1, 4, Gesperrt}},
    {&D::Panel1, {"Panel1", "", "EintragRahmen", 6, 0, 1, 4, Versteckt}},

    // the document's settings below
    {std::monostate{}, {"DokumentRahmen", "", "TabNamen", 1, 0, 1, 2, OhneRand}},
    {&D::Label5,
     {"Label5",
      "Bitte wählen Sie aus, für welche Spurweite diese Datei angelegt ist. "
      "Diese Einstellung kann jederzeit wieder geändert werden.",
      "DokumentRahmen", 0, 0, 1, 3, Umbruch}},
    {&D::SpurweiteT, {"SpurweiteT", "Spurweite:", "DokumentRahmen", 1, 0, 1, 1, 0, 0, "SpurweitenWahl"}},
    {&D::SpurweitenWahl, {"SpurweitenWahl", "", "DokumentRahmen", 1, 1, 1, 1, Liste}},
    {&D::Label6,
     {"Label6",
      "Hinweis: Für Schmalspurbahnen (außer LGB) wählen Sie bitte die jeweilige "
      "Normalspur aus (also z. B. H0 statt H0m oder H0e)",
      "DokumentRahmen", 2, 0, 1, 3, Umbruch}},
    {&D::Mittelleiter_Aktiv,
     {"Mittelleiter_Aktiv",
      "Unterstützung für Mittelleiter-Gleissysteme (z. B. Märklin® oder "
      "Trix® Express) aktivieren",
      "DokumentRahmen", 3, 0, 1, 3}},
    {&D::Kollnummer_Aktiv,
     {"Kollnummer_Aktiv", "Unterstützung für Sammlerkataloge aktivieren", "DokumentRahmen", 4, 0, 1, 3}},
};

// Row 1 of KategorieRahmen holds the list, so the list takes the spare height. Row 7 of
// EintragRahmen and column 3 of SymbolRahmen lie behind the last control placed there and keep the
// controls together.
constexpr Dehnung Dehnungen[] = {
    {"KategorieRahmen", 1, -1},
    {"EintragRahmen", 7, -1},
    {"SymbolRahmen", -1, 3},
    {"DokumentRahmen", -1, 2},
};

// The pages of field boxes: how many columns each spreads its boxes over,
// its heading and the box the heading's key moves to.
struct Feldseite {
    QLabel* D::*kopf;
    const char* kopfname;
    int spalten;
    int erstesFeld;
};
// One row per page, in the order of the seiten array in FeldseitenAufbauen; a box's Editorseite
// value is used as the index into both, so the orders must agree.
const Feldseite Feldseiten[] = {
    {&D::Label7, "Label7", 3, fsFirma},
    {&D::Label8, "Label8", 2, fsOriginalverpackung},
    {&D::Label10, "Label10", 2, fsInnenbeleuchtung},
};

}  // namespace

// The controls must exist before FormCreate fills them. They are also connected by then, so the
// values FormCreate sets already run the handlers.
TDefKat::TDefKat(Dokument& dok, QWidget* owner, const AnsiString& sammlerkatalog) : QDialog(owner), dok_(dok)
{
    aufbauen();
    FormCreate(sammlerkatalog);
}

TDefKat::~TDefKat()
{
    FormhandlerLoesen(this);
}

void TDefKat::aufbauen()
{
    setObjectName(QStringLiteral("DefKat"));
    setWindowTitle(QStringLiteral("Kategorien definieren"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);

    // The plan makes the controls of the table; only what the table does not express is added by
    // hand below.
    Bauplan plan(this, false);
    Bauen<TDefKat>(*this, plan, Steuerelemente, Dehnungen);
    // Typing stops at three characters; a longer short name from a file is
    // shown and kept as it is (a length limit would cut it when shown).
    KatKurz->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{0,3}$")), KatKurz));
    // A label has no clicked signal, so eventFilter watches it and treats a mouse release on it
    // like SpeedButton1.
    Label4->installEventFilter(this);
    Piktogramm->setAlignment(Qt::AlignCenter);
    Piktogramm->setFixedSize(64, 40);
    Piktogramm->setFrameShape(QFrame::StyledPanel);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    for (std::size_t i = 0; i < std::size(Artboxtabelle); ++i) {
        auto* b = new QCheckBox(QString::fromLatin1(Artboxtabelle[i].name), Panel1);
        b->setObjectName(QString::fromLatin1(Artboxtabelle[i].name));
        b->setProperty("Tag", Artboxtabelle[i].bit);
        // Three boxes to a row: box 4 lands in row 1, column 1, and the thirteenth, index 12,
        // alone in row 4.
        plan.raster("Panel1")->addWidget(b, int(i / 3), int(i % 3));
        Artboxen[i] = b;
    }

    // This order is fixed: ZusatzfelderAufbauen adds its rows to the layout that
    // FeldseitenAufbauen gives the page TabWeitere.
    FeldseitenAufbauen();
    ZusatzfelderAufbauen();

    ButtonOK = new QPushButton(QStringLiteral("&OK"));
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonHilfe = new QPushButton(QStringLiteral("&Hilfe"));
    ButtonHilfe->setObjectName(QStringLiteral("ButtonHilfe"));
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(ButtonOK);
    unten->addWidget(ButtonHilfe);

    // A window taller than the screen scrolls its content.
    auto* rolle = new QScrollArea;
    rolle->setObjectName(QStringLiteral("Rollbereich"));
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    rolle->setWidget(PageControl1);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(rolle, 1);
    haupt->addLayout(unten);
    // Comes last because it connects the controls made above through their pointers, the buttons
    // at the bottom included.
    verbinden();
}

// Spreads the field boxes over the three pages. The boxes are counted per page first, because the
// number of rows must be known before the first box can be placed.
void TDefKat::FeldseitenAufbauen()
{
    const char* abfrage = "&Bitte wählen Sie, welche Abfragen in dieser Kategorie durchgeführt werden sollen:";
    const std::array<QWidget*, 3> seiten{TabAllgemein, TabWeitere, TabErsatzteile};
    std::array<QGridLayout*, 3> raster{};
    std::array<int, 3> anzahl{}, platz{};
    for (const Feldeintrag& f : Feldboxen)
        ++anzahl[std::size_t(f.seite)];
    for (std::size_t s = 0; s < 3; ++s) {
        auto* v = new QVBoxLayout(seiten[s]);
        QLabel* kopf = new QLabel(utf8(abfrage));
        kopf->setObjectName(QLatin1String(Feldseiten[s].kopfname));
        this->*Feldseiten[s].kopf = kopf;
        v->addWidget(kopf);
        raster[s] = new QGridLayout;
        v->addLayout(raster[s]);
        // Page 1 gets its stretch from ZusatzfelderAufbauen, after the extra fields; a stretch
        // here would push those rows away from the boxes above them.
        if (s != 1)
            v->addStretch();
    }
    for (const Feldeintrag& f : Feldboxen) {
        const auto s = std::size_t(f.seite);
        auto* b = new QCheckBox(AnsiString(f.text).toQString());
        b->setObjectName(QString::fromLatin1(FeldschalterName(f.schalter)));
        // Rounds up, and the boxes run down a column before the next one starts. With 10 boxes in
        // 3 columns there are (10 + 2) / 3 = 4 rows, so the fifth box (place 4) goes to row 0,
        // column 1. A page without boxes never gets here, so zeilen is at least 1.
        const int zeilen = (anzahl[s] + Feldseiten[s].spalten - 1) / Feldseiten[s].spalten;
        raster[s]->addWidget(b, platz[s] % zeilen, platz[s] / zeilen);
        ++platz[s];
        feldboxen_[std::size_t(f.schalter)] = b;
    }
    // Only now do all boxes exist that the headings' keys can move to.
    for (std::size_t s = 0; s < 3; ++s)
        (this->*Feldseiten[s].kopf)->setBuddy(Feldbox(Feldseiten[s].erstesFeld));
    Label9 = new QLabel(utf8("* Hinweis: Tendertyp und Pantographentyp schließen sich gegenseitig aus."));
    Label9->setObjectName(QStringLiteral("Label9"));
    // Item 0 is the heading, 1 the grid and 2 the stretch, so the note goes directly below the
    // boxes and the stretch stays last.
    static_cast<QVBoxLayout*>(TabAllgemein->layout())->insertWidget(2, Label9);
}

// Each row has a switch box, an edit for the caption and a button. k counts from 1 as in the
// control names, while ZusatzB and Alle count from 0; the box of k = 3 is feldboxen_[fsZusatz1 +
// 2], its edit ZusatzB[2].
void TDefKat::ZusatzfelderAufbauen()
{
    auto* zusatz = new QGridLayout;
    for (int k = 1; k <= 11; ++k) {
        auto* b = new QCheckBox(QStringLiteral("Zusatzfeld:"));
        b->setObjectName(QStringLiteral("Zusatz%1").arg(k));
        auto* e = new QLineEdit(QStringLiteral("Frei definierbar"));
        e->setObjectName(QStringLiteral("Zusatz%1B").arg(k));
        // The edit is usable only while its box is checked; FeldClick and KategorieAnzeigen keep
        // the two in step.
        e->setEnabled(false);
        auto* a = new QPushButton(utf8("Für Alle"));
        a->setObjectName(QStringLiteral("Alle%1").arg(k));
        a->setProperty("Tag", k);
        zusatz->addWidget(b, k - 1, 0);
        zusatz->addWidget(e, k - 1, 1);
        zusatz->addWidget(a, k - 1, 2);
        feldboxen_[std::size_t(fsZusatz1 + k - 1)] = b;
        ZusatzB[std::size_t(k - 1)] = e;
        Alle[std::size_t(k - 1)] = a;
    }
    static_cast<QVBoxLayout*>(TabWeitere->layout())->addLayout(zusatz);
    static_cast<QVBoxLayout*>(TabWeitere->layout())->addStretch();
}

// The boxes are connected by toggled and the edits by textChanged, which also report changes made
// by code. KategorieAnzeigen and ZusatzfelderLeeren rely on this to reach the copy; where it would
// do harm, a QSignalBlocker holds the signal back.
void TDefKat::verbinden()
{
    for (QCheckBox* b : Artboxen)
        connect(b, &QCheckBox::toggled, this, [this] { Guarded([&] { KatArtLokClick(); }); });
    for (int k = 1; k <= 11; ++k) {
        connect(ZusatzB[std::size_t(k - 1)], &QLineEdit::textChanged, this,
                [this, k] { Guarded([&] { ZusatzBChange(k); }); });
        connect(Alle[std::size_t(k - 1)], &QPushButton::clicked, this, [this, k] { Guarded([&] { AlleClick(k); }); });
    }
    for (int s = 0; s < AnzahlFeldschalter; ++s)
        connect(feldboxen_[std::size_t(s)], &QCheckBox::toggled, this, [this, s] { Guarded([&] { FeldClick(s); }); });
    // Fires for row changes made by code too, so code that rebuilds or reorders the list blocks it
    // and calls KategorieListeClick or KategorieAnzeigen itself once list and copies agree again.
    connect(KategorieListe, &QListWidget::currentRowChanged, this, [this] { Guarded([&] { KategorieListeClick(); }); });
    connect(KatAuf, &QPushButton::clicked, this, [this] { Guarded([&] { KatAufClick(); }); });
    connect(KatAb, &QPushButton::clicked, this, [this] { Guarded([&] { KatAbClick(); }); });
    connect(KatNeu, &QPushButton::clicked, this, [this] { Guarded([&] { KatNeuClick(); }); });
    connect(KatLoesch, &QPushButton::clicked, this, [this] { Guarded([&] { KatLoeschClick(); }); });
    connect(KatName, &QLineEdit::textChanged, this, [this] { Guarded([&] { KatNameChange(); }); });
    connect(KatName, &QLineEdit::editingFinished, this, [this] { Guarded([&] { KatNameExit(); }); });
    // Storing at each change, not just on leaving the edit, lets Buttonerz become available as
    // soon as the first character is typed.
    connect(KatKurz, &QLineEdit::textChanged, this, [this] { Guarded([&] { KatKurzExit(); }); });
    connect(KatKurz, &QLineEdit::editingFinished, this, [this] { Guarded([&] { KatKurzExit(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Guarded([&] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Guarded([&] { SpeedButton2Click(); }); });
    connect(Menueaufnahme, &QCheckBox::toggled, this, [this] { Guarded([&] { MenueaufnahmeClick(); }); });
    connect(Buttonerz, &QCheckBox::toggled, this, [this] { Guarded([&] { ButtonerzClick(); }); });
    connect(Mittelleiter_Aktiv, &QCheckBox::toggled, this, [this] { Guarded([&] { Mittelleiter_AktivClick(); }); });
    connect(Kollnummer_Aktiv, &QCheckBox::toggled, this, [this] { Guarded([&] { Kollnummer_AktivClick(); }); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { Guarded([&] { ButtonOKClick(); }); });
    connect(ButtonHilfe, &QPushButton::clicked, this, [this] { Guarded([&] { ButtonHilfeClick(); }); });
}

// Sizes the window, makes the copies and shows the first category. The gauge list is filled only
// at the end, so the gauge is not selected here but when FormShow shows the category again.
void TDefKat::FormCreate(const AnsiString& sammlerkatalog)
{
    PCXAnmelden();  // icons may be PCX files
    KategorienVorhanden = !dok_.Kategorien.empty();
    NeuUnbenannt = false;
    // Kept apart from KategorienVorhanden, which FormShow sets to true: the window must stay
    // without a way out other than OK for as long as it is open.
    ohneSchliessen_ = !KategorienVorhanden;
    if (ohneSchliessen_)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Two positions for the preparation and the rest for the articles: 200 articles make 202.
    Warteanzeige warten(this, dok_.Artikelanzahl + 2);

    // The whole content when the screen has room, else it scrolls.
    const QSize inhalt = PageControl1->sizeHint();
    QSize groesse(inhalt.width() + 60, inhalt.height() + ButtonOK->sizeHint().height() + 60);
    if (const QScreen* bildschirm = screen()) {
        const QRect platz = bildschirm->availableGeometry();
        // Leaves 30 pixels of the available height free but allows at least 200: of 768 pixels the
        // window takes 738 at most.
        groesse = groesse.boundedTo(QSize(platz.width(), std::max(platz.height() - 30, 200)));
    }
    resize(groesse);

    Kopien = KopienAnlegen(dok_.Kategorien);
    warten->Position(1);

    ListeFuellen();
    {
        // Held back so that the first category is shown once, by the direct call below.
        const QSignalBlocker still(KategorieListe);
        KategorieListe->setCurrentRow(0);
    }
    KategorieListeClick();
    warten->Position(2);

    ArtikelMarkieren(Kopien, dok_.Artikelliste, [&] { warten->Schritt(); });
    // KategorieListeClick has checked this already, but before ArtikelMarkieren had gone through
    // the articles, so the answer may have changed.
    LoeschenPruefen();
    // Before the translation: the language file's captions, where it has
    // them, take the catalogue's place.
    if (!sammlerkatalog.empty()) {
        Kollnummer_Aktiv->setText(Format(TxtKollnummerAktivieren, {sammlerkatalog}));
        Feldbox(fsKollnummer)->setText(sammlerkatalog.toQString() + QStringLiteral("nummer"));
    }
    SpurweitenFuellen();
}

// Fills the list in the order of Kopien, which makes the row number the index of the copy. No row
// is chosen here; the callers set one and then show it.
void TDefKat::ListeFuellen()
{
    const QSignalBlocker still(KategorieListe);
    KategorieListe->clear();
    for (const TKategorieCache& k : Kopien)
        KategorieListe->addItem(k.Kategorie->Name.toQString());
}

// The index of the current copy, or -1 when no row is chosen or the row has no copy. Callers must
// check for -1 before they index Kopien.
int TDefKat::Aktuell() const
{
    const int i = KategorieListe->currentRow();
    return (i >= 0 && i < int(Kopien.size())) ? i : -1;
}

// Null when no category is current; the handlers then drop the change. The pointer leads into
// Kopien, so fetch it anew after copies are added, moved or removed.
TKategorie* TDefKat::aktuelleKategorie() const
{
    const int i = Aktuell();
    return i < 0 ? nullptr : Kopien[std::size_t(i)].Kategorie.get();
}

void TDefKat::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once, for example after it was minimised or hidden. FormShow
    // must run only the first time, or it would load the controls again in the middle of the
    // editing.
    if (!gezeigt_) {
        gezeigt_ = true;
        Guarded([&] { FormShow(); });
    }
}

void TDefKat::FormShow()
{
    KategorieAnzeigen(Aktuell());
    // Without categories the first entry counts as new, so leaving its name edit fills in the
    // short name as after KatNeuClick.
    if (!KategorienVorhanden) {
        KategorienVorhanden = true;
        NeuUnbenannt = true;
    }
    // A box reports toggled only when its state changes. If it was already right, no handler has
    // run, so the dependent field boxes are set here directly.
    Mittelleiter_AktivClick();
    Feldbox(fsKollnummer)->setEnabled(Kollnummer_Aktiv->isChecked());
}

void TDefKat::closeEvent(QCloseEvent* e)
{
    // Without categories the window has no close box: only OK leaves it.
    if (ohneSchliessen_ && result() != Accepted) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Escape ends a QDialog through reject and not through closeEvent, so it needs a check of its own.
void TDefKat::reject()
{
    if (ohneSchliessen_)
        return;
    QDialog::reject();
}

bool TDefKat::eventFilter(QObject* o, QEvent* e)
{
    if (o == Label4 && e->type() == QEvent::MouseButtonRelease) {
        Guarded([&] { SpeedButton1Click(); });
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Brings title, move buttons, controls and delete state into line with the current row. With three
// categories, row 0 can only move down and row 2 only up; without a row both buttons are disabled.
void TDefKat::KategorieListeClick()
{
    const int i = Aktuell();
    const QString text = i >= 0 ? KategorieListe->item(i)->text() : QString();
    setWindowTitle(Format(TxtKategorienDefinieren, {AnsiString::fromQString(text)}));
    KatAuf->setEnabled(i > 0);
    KatAb->setEnabled(i >= 0 && i < KategorieListe->count() - 1);
    KategorieAnzeigen(i);
    LoeschenPruefen();
}

// Moves the copy first and then its list entry to the same place. An unchanged index means that
// nothing moved, and the list is left alone.
void TDefKat::KategorieVerschieben(int richtung)
{
    const int alt = Aktuell();
    const int neu = KopieVerschieben(Kopien, alt, richtung);
    if (neu != alt) {
        // takeItem changes the current row while list and copies are out of step. Unblocked,
        // KategorieListeClick would show, and write to, the wrong category.
        const QSignalBlocker still(KategorieListe);
        QListWidgetItem* eintrag = KategorieListe->takeItem(alt);
        KategorieListe->insertItem(neu, eintrag);
        KategorieListe->setCurrentRow(neu);
    }
    KategorieListeClick();
}

void TDefKat::KatAufClick()
{
    KategorieVerschieben(-1);
}
void TDefKat::KatAbClick()
{
    KategorieVerschieben(+1);
}

// Sets the delete button by KopieLoeschbar, and shows the hint when articles use the category.
void TDefKat::LoeschenPruefen()
{
    const int i = Aktuell();
    KatLoesch->setEnabled(KopieLoeschbar(Kopien, i));
    const bool hatArtikel = i >= 0 && Kopien[std::size_t(i)].HatArtikel;
    Nichtloeschtext->setText(hatArtikel ? QString::fromLatin1(TxtNichtLoeschbar) : QString());
}

// Keeps list entry and copy equal to the edit. KategorieAnzeigen takes the name from the list
// entry, so an entry left behind would bring the old name back.
void TDefKat::KatNameChange()
{
    const int i = Aktuell();
    if (i < 0)
        return;
    KategorieListe->item(i)->setText(KatName->text());
    Kopien[std::size_t(i)].Kategorie->Name = AnsiString::fromQString(KatName->text());
}

// Completes a new category once its name is entered: an empty short name gets the first three
// characters, "Wagen" giving "Wag", and the toolbar button is switched on. NeuUnbenannt limits
// this to the first time, so later changes by the user stay.
void TDefKat::KatNameExit()
{
    KatNameChange();
    if (!NeuUnbenannt)
        return;
    NeuUnbenannt = false;
    if (KatKurz->text().isEmpty())
        KatKurz->setText(KatName->text().left(3));
    Buttonerz->setChecked(true);
}

void TDefKat::KatNeuClick()
{
    // Completes the previous new category while it is still the current one; after the row
    // changes, its short name would go to the wrong copy.
    KatNameExit();
    const int i = KopieAnhaengen(Kopien);
    {
        const QSignalBlocker still(KategorieListe);
        KategorieListe->addItem(Kopien[std::size_t(i)].Kategorie->Name.toQString());
        KategorieListe->setCurrentRow(i);
    }
    // The controls follow the new copy, so that what they show is what it holds.
    KategorieAnzeigen(i);
    // Works through the signals, so it empties the extra fields of the new copy and not just the
    // display. The new row must therefore be current already.
    ZusatzfelderLeeren();
    KatAuf->setEnabled(i > 0);
    // The new entry is the last one and cannot move down.
    KatAb->setEnabled(false);
    KatName->setFocus();
    KatName->selectAll();
    LoeschenPruefen();
    // Set after the call of KatNameExit above, which clears it.
    NeuUnbenannt = true;
}

void TDefKat::KatLoeschClick()
{
    const int neu = KopieEntfernen(Kopien, Aktuell());
    // A negative result means that nothing was removed, and the list stays as it is.
    if (neu < 0)
        return;
    // The rows behind the removed one have moved up, so the list is built again from the copies.
    ListeFuellen();
    {
        const QSignalBlocker still(KategorieListe);
        KategorieListe->setCurrentRow(neu);
    }
    KategorieListeClick();
}

void TDefKat::SpurweitenFuellen()
{
    SpurweitenWahl->clear();
    for (const char* n : Spurweitennamen)
        SpurweitenWahl->addItem(QString::fromLatin1(n));
    // Stands behind the named gauges, so its index is the number of names. The indexes match
    // Spurweitenindex, and a change of order would change what stored indexes select.
    SpurweitenWahl->addItem(QString::fromLatin1(TxtAndereSpurweiten));
    FormularLokalisieren(this);
}

// Loads the controls from a copy. Since their handlers write back to the current row, index must
// be that row; otherwise the values of one category would be stored in another.
void TDefKat::KategorieAnzeigen(int index)
{
    if (index < 0 || index >= int(Kopien.size()))
        return;
    const TKategorie& k = *Kopien[std::size_t(index)].Kategorie;

    KatName->setText(KategorieListe->item(index)->text());

    // Emptied first, so that a missing or unreadable file leaves no icon of the previous category.
    // The icon comes before the short name because the short name's handler applies the toolbar
    // rule, which depends on both.
    symbol_ = QImage();
    const QString pfad = Symbolpfad(k.Symboldatei, Programmordner());
    if (!pfad.isEmpty()) {
        QImageReader leser(pfad);
        symbol_ = leser.read();
    }
    if (symbol_.isNull())
        Piktogramm->clear();
    else
        Piktogramm->setPixmap(QPixmap::fromImage(symbol_));

    Menueaufnahme->setChecked(k.Menueaufnahme != 0);
    Buttonerz->setChecked(k.Buttonerz != 0);

    for (QCheckBox* b : Artboxen) {
        // KatArtLokClick rebuilds Kategorieart from all boxes, and k is the live copy. If
        // KatArtLok was showing and the new category has only KatArtGleis, clearing the first box
        // would store 0, and KatArtGleis would then be read as unset.
        const QSignalBlocker still(b);
        const std::int32_t bit = b->property("Tag").toInt();
        b->setChecked((k.Kategorieart & bit) == bit);
    }

    Mittelleiter_Aktiv->setChecked(dok_.Mittelleiterunterstuetzung != 0);
    Kollnummer_Aktiv->setChecked(dok_.Sammlerkatalogunterstuetzung != 0);
    // The name decides. Only if the list does not have it does the index count, and only within
    // the list; -1 leaves no gauge selected, and ButtonOKClick then keeps the document's values.
    int eintrag = SpurweitenWahl->findText(dok_.Spurweitenname.toQString(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (eintrag < 0)
        eintrag = (dok_.Spurweitenindex >= 0 && dok_.Spurweitenindex < SpurweitenWahl->count()) ? dok_.Spurweitenindex
                                                                                                : -1;
    SpurweitenWahl->setCurrentIndex(eintrag);

    // Each box reads the copy as it is when its turn comes: a box's handling
    // may change another switch (tender and pantograph exclude each other).
    auto schalter = [&](int s) { return Kopien[std::size_t(index)].Kategorie->Feldschalter[std::size_t(s)] != 0; };
    Feldbox(fsInventarnummer)->setChecked(schalter(fsInventarnummer));
    KatKurz->setText(k.Kurzname.toQString());
    for (int s = 0; s < fsZusatz1; ++s)
        if (s != fsInventarnummer)
            Feldbox(s)->setChecked(schalter(s));
    // Set directly because FeldClick runs only for boxes whose state changed. When two categories
    // in a row have the same switch, no signal comes.
    const bool lieferbar = schalter(fsLieferbarkeit), nummer = schalter(fsNummer);
    Feldbox(fsLieferbarAb)->setEnabled(lieferbar);
    Feldbox(fsLieferbarBis)->setEnabled(lieferbar);
    Feldbox(fsNummerPraefix)->setEnabled(nummer);
    Feldbox(fsNummerSuffix)->setEnabled(nummer);

    for (int z = 0; z < 11; ++z) {
        Feldbox(fsZusatz1 + z)->setChecked(schalter(fsZusatz1 + z));
        ZusatzB[std::size_t(z)]->setEnabled(schalter(fsZusatz1 + z));
    }
    // ZusatzBChange stores each text back in the same copy. An empty caption stays empty there,
    // though the edit shows a blank.
    for (int z = 0; z < 11; ++z)
        ZusatzB[std::size_t(z)]->setText(Kopien[std::size_t(index)].Kategorie->Zusatznamen[std::size_t(z)].toQString());

    // The toolbar rule depends on the icon as well as on the short name, and
    // the short name's text need not have changed.
    Schaltflaechenregel();
}

// Clearing a box runs FeldClick, which sets the switch to 0 and disables the edit; the empty text
// reaches the copy through ZusatzBChange.
void TDefKat::ZusatzfelderLeeren()
{
    for (int z = 0; z < 11; ++z) {
        Feldbox(fsZusatz1 + z)->setChecked(false);
        ZusatzB[std::size_t(z)]->setText(QString());
    }
}

// Takes a change of switch s, by the user or by code, to the boxes that depend on it and then to
// the copy. Dependent boxes are only disabled; their own check marks and switches stay.
void TDefKat::FeldClick(int s)
{
    const bool an = Feldbox(s)->isChecked();
    switch (s) {
    case fsNummer:
        Feldbox(fsNummerPraefix)->setEnabled(an);
        Feldbox(fsNummerSuffix)->setEnabled(an);
        break;
    case fsLieferbarkeit:
        Feldbox(fsLieferbarAb)->setEnabled(an);
        Feldbox(fsLieferbarBis)->setEnabled(an);
        break;
    // Clearing the other box calls FeldClick again for that switch with an = false. That call
    // stores its 0 and clears nothing further, so the two cases cannot call each other without
    // end.
    case fsTendertyp:
        if (an)
            Feldbox(fsPantographentyp)->setChecked(false);
        break;
    case fsPantographentyp:
        if (an)
            Feldbox(fsTendertyp)->setChecked(false);
        break;
    default:
        if (s >= fsZusatz1 && s <= fsZusatz11)
            ZusatzB[std::size_t(s - fsZusatz1)]->setEnabled(an);
        break;
    }
    if (TKategorie* k = aktuelleKategorie())
        k->Feldschalter[std::size_t(s)] = an ? 1 : 0;
}

void TDefKat::ZusatzBChange(int k)
{
    QLineEdit* e = ZusatzB[std::size_t(k - 1)];
    const QString text = e->text();
    // A single blank is the display of an empty caption and is not stored. Clearing the edit
    // stores "" and then sets the blank, which calls this method a second time; this check keeps
    // the "" in the copy.
    if (text != QLatin1String(" "))
        if (TKategorie* kat = aktuelleKategorie())
            kat->Zusatznamen[std::size_t(k - 1)] = AnsiString::fromQString(text);
    if (text.isEmpty()) {
        e->setText(QStringLiteral(" "));
        // Only where the user types: a selection in an edit that is merely
        // shown (or disabled) draws as a dark bar.
        if (e->hasFocus())
            e->selectAll();
        else
            e->deselect();
    }
}

// Spreads caption k of the current category to the others. The first question can still stop it;
// the second comes after the captions are spread and decides only whether the activating pass
// follows.
void TDefKat::AlleClick(int k)
{
    const int i = Aktuell();
    if (i < 0)
        return;
    if (ZusatznameAnderswo(Kopien, i, k)
        && MessageDlg(QString::fromLatin1(TxtZusatzUeberschreiben), MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    // The stored caption, not the edit's text: an empty caption shows as one blank.
    ZusatznameFuerAlle(Kopien, i, k, false);
    if (MessageDlg(QString::fromLatin1(TxtZusatzAktivieren), MsgDlgType::Confirmation, mbYesNo) == mrYes) {
        ZusatznameFuerAlle(Kopien, i, k, true);
        MessageDlg(QString::fromLatin1(TxtZusatzAktiviert), MsgDlgType::Confirmation, mbOK);
    } else {
        MessageDlg(QString::fromLatin1(TxtZusatzDefiniert), MsgDlgType::Confirmation, mbOK);
    }
}

void TDefKat::MenueaufnahmeClick()
{
    if (TKategorie* k = aktuelleKategorie())
        k->Menueaufnahme = Menueaufnahme->isChecked() ? 1 : 0;
}

void TDefKat::ButtonerzClick()
{
    if (TKategorie* k = aktuelleKategorie())
        k->Buttonerz = Buttonerz->isChecked() ? 1 : 0;
}

// Builds the mask anew from the boxes, so that it holds just the bits of checked boxes. A further
// kind needs a row in Artboxtabelle.
void TDefKat::KatArtLokClick()
{
    std::int32_t art = 0;
    for (QCheckBox* b : Artboxen)
        if (b->isChecked())
            art |= b->property("Tag").toInt();
    if (TKategorie* k = aktuelleKategorie())
        k->Kategorieart = art;
}

// Also called after an icon is chosen, where the short name is unchanged and only the toolbar rule
// has to be applied again.
void TDefKat::KatKurzExit()
{
    if (TKategorie* k = aktuelleKategorie())
        k->Kurzname = AnsiString::fromQString(KatKurz->text());
    Schaltflaechenregel();
}

// A toolbar button needs an icon or a short name to show. Without either, the box is disabled and
// cleared, and clearing it stores 0 in the copy through ButtonerzClick.
void TDefKat::Schaltflaechenregel()
{
    const bool erlaubt = HatSymbol() || !KatKurz->text().isEmpty();
    Buttonerz->setEnabled(erlaubt);
    if (!erlaubt)
        Buttonerz->setChecked(false);
}

void TDefKat::SpeedButton1Click()
{
    const int i = Aktuell();
    if (i < 0)
        return;
    FileDialogRequest r;
    r.kind = FileDialogRequest::Open;
    r.folder = Programmordner() + QStringLiteral("ICO");
    r.filter = QStringLiteral("Bitmaps (*.bmp)");
    r.defaultSuffix = QStringLiteral("bmp");
    const FileDialogResult ergebnis = RunFileDialog(this, r);
    if (!ergebnis.accepted || ergebnis.fileName.isEmpty())
        return;
    TKategorie& k = *Kopien[std::size_t(i)].Kategorie;
    // The full path serves to show the chosen file; afterwards the copy keeps the path that
    // ProgrammpfadEntfernen returns for the program's folder.
    k.Symboldatei = AnsiString::fromQString(ergebnis.fileName);
    KategorieAnzeigen(i);
    k.Symboldatei = ProgrammpfadEntfernen(ergebnis.fileName, Programmordner());
    SpeedButton2->setEnabled(true);
    KatKurzExit();
}

void TDefKat::SpeedButton2Click()
{
    symbol_ = QImage();
    Piktogramm->clear();
    SpeedButton2->setEnabled(false);
}

void TDefKat::Mittelleiter_AktivClick()
{
    Feldbox(fsMittelschleifer)->setEnabled(Mittelleiter_Aktiv->isChecked());
}

void TDefKat::Kollnummer_AktivClick()
{
    Feldbox(fsKollnummer)->setEnabled(Kollnummer_Aktiv->isChecked());
    dok_.Sammlerkatalogunterstuetzung = Kollnummer_Aktiv->isChecked() ? 1 : 0;
}

void TDefKat::ButtonOKClick()
{
    Dokumentvorgaben v;
    v.Spurweitenindex = dok_.Spurweitenindex;
    v.Spurweitenname = dok_.Spurweitenname;
    // With no gauge selected the document keeps its own.
    if (SpurweitenWahl->currentIndex() >= 0) {
        v.Spurweitenindex = SpurweitenWahl->currentIndex();
        v.Spurweitenname = AnsiString::fromQString(SpurweitenWahl->currentText());
    }
    v.Mittelleiter = Mittelleiter_Aktiv->isChecked() ? 1 : 0;
    v.Sammlerkatalog = Kollnummer_Aktiv->isChecked() ? 1 : 0;
    DokumentvorgabenSetzen(dok_, v);
    // Must come before the copies are handed over: it stores the name and completes a new category
    // whose name edit was never left.
    KatNameExit();

    {
        // One position for the start and the rest for copies and articles: 5 copies and 200
        // articles make 206. The block ends the progress display before the dialog closes.
        Warteanzeige warten(this, int(Kopien.size()) + dok_.Artikelanzahl + 1);
        warten->Position(1);
        KategorienUebernehmen(Kopien, dok_.Kategorien, dok_.Artikelliste, [&] { warten->Schritt(); });
    }
    done(mrOk);
}

void TDefKat::ButtonHilfeClick()
{
    // Without a help function set, the button does nothing.
    if (Hilfeaufruf)
        Hilfeaufruf(HilfekontextKategorien);
}

// Runs the editor until it is closed. True means that OK ended it, and by then the copies have
// been handed over to the document.
bool KategorienDefinieren(Dokument& dok, QWidget* owner, const AnsiString& sammlerkatalog)
{
    TDefKat editor(dok, owner, sammlerkatalog);
    return DialogAusfuehren(editor) == mrOk;
}
