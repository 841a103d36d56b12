#include "itemwindows/eingabefenster.h"

#include "itemwindows/bildsuche.h"
#include "itemwindows/datumswahl.h"
#include "itemwindows/eingabewerte.h"
#include "itemwindows/ansicht.h"
#include "model/dokument.h"
#include "model/feldcodes.h"
#include "model/texte.h"
#include "platform/dialogs.h"
#include "platform/fokus.h"
#include "platform/format.h"
#include "pictures/bildfenster.h"
#include "platform/guard.h"
#include "settings/locale.h"
#include "settings/optionen.h"
#include "settings/updown.h"
#include "platform/modaldialog.h"
#include "subsidiary/adressen.h"
#include "subsidiary/adressformular.h"
#include "subsidiary/hilfsdb.h"
#include "subsidiary/hilfsdbformular.h"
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


namespace {
QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
QString qs(const AnsiString& a) { return a.toQString(); }
AnsiString an(const QString& s) { return AnsiString::fromQString(s); }

QString textVon(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    return {};
}

// Sets a control's text so that its change handler runs, as typing would.
void textSetzen(QWidget* w, const QString& t)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(t);
}

// Sorted as the lists sort: ASCII letters without regard to case, bytes unsigned.
void listeSortieren(QStringList& l)
{
    std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
        return compareTextAsciiNoCase(an(a).view(), an(b).view()) < 0;
    });
}
}

TEingabeEinstellungen EingabeEinstellungenAusOptionen()
{
    TEingabeEinstellungen e;
    if (!Optionen)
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
    aufbauen();

    // Creation: railway list, translation, unit labels. The units follow the
    // translation, which would otherwise put "mm" back for imperial lengths.
    RazuListe = Einstellungen.bahnenEuropa ? liBahnenEuropa : liBahnenAmerika;
    FormularLokalisieren(this);
    if (Einstellungen.laengenAmerika)
        for (const char* n : {"EingabeLaengeAngabe", "EingabeBreiteAngabe", "EingabeHoeheAngabe"})
            static_cast<QLabel*>(Feld(n))->setText(QString::fromLatin1(TxtZeilen));
    static_cast<QLabel*>(Feld("Gewichtangabe"))->setText(QString::fromLatin1(Gewichtseinheit));
    okText_ = EingabeOk->text();
    suchTabText_ = PageControl1->tabText(PageControl1->indexOf(TabSuchoptionen));
    if (const QScreen* s = screen()) {
        const QSize max = s->availableGeometry().size();
        setMaximumSize(max.width() - 10, max.height() - 25);
        // A screen too low for the pages: they scroll.
        if (max.height() - 30 < sizeHint().height()) {
            auto* haupt = static_cast<QVBoxLayout*>(layout());
            auto* rolle = new QScrollArea(this);
            rolle->setObjectName(QStringLiteral("Rollbereich"));
            rolle->setWidgetResizable(true);
            rolle->setFrameShape(QFrame::NoFrame);
            const int breite = PageControl1->sizeHint().width();
            haupt->removeWidget(PageControl1);
            rolle->setWidget(PageControl1);
            haupt->insertWidget(0, rolle, 1);
            rolle->setMinimumWidth(breite + rolle->verticalScrollBar()->sizeHint().width());
            resize(sizeHint().width(), max.height() - 30);
        }
    }
}

TFensterEingabeFenster::~TFensterEingabeFenster()
{
    FormhandlerLoesen(this);
}

QWidget* TFensterEingabeFenster::Feld(const char* name) const { return felder_.value(QString::fromLatin1(name)); }
QLineEdit* TFensterEingabeFenster::Edit(const char* name) const { return qobject_cast<QLineEdit*>(Feld(name)); }
QCheckBox* TFensterEingabeFenster::Box(const char* name) const { return qobject_cast<QCheckBox*>(Feld(name)); }

void TFensterEingabeFenster::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    haupt->addWidget(PageControl1);

    struct Seite {
        QWidget** ziel;
        const char* name;
        const char* text;
        int hilfe;
    } seiten[] = {
        {&TabDaten, "TabDaten", "Allgemeine Daten", 1100},
        {&TabWeitereDaten, "TabWeitereDaten", "Weitere Daten", 1200},
        {&TabErsatzteile, "TabErsatzteile", "Ersatzteilliste", 1300},
        {&TabSuchoptionen, "TabSuchoptionen", "Suchoptionen", 1400},
    };
    for (const Seite& s : seiten) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(s.name));
        PageControl1->addTab(w, qs(s.text));
        *s.ziel = w;
        hilfe_.insert(w, s.hilfe);
        felder_.insert(w->objectName(), w);
    }
    for (int i = 1; i <= 3; ++i)
        seiteAufbauen(i, PageControl1->widget(i - 1));

    // Search options.
    auto* such = new QVBoxLayout(TabSuchoptionen);
    auto box = [&](QCheckBox*& ziel, const char* name, const char* text, int hilfe) {
        ziel = new QCheckBox(qs(text), TabSuchoptionen);
        ziel->setObjectName(QString::fromLatin1(name));
        hilfe_.insert(ziel, hilfe);
        such->addWidget(ziel);
        kette_.push_back(ziel);
    };
    box(Kategoriefrei, "Kategoriefrei", "In allen &Kategorien suchen", 1401);
    Kategoriefrei->setChecked(true);
    box(IstGleich, "IstGleich", "Nur exakte Übereinstimmungen", 1402);
    box(IstGross, "IstGross", "Groß- und Kleinschreibung beachten", 1403);
    IstODER = new QRadioButton(qs("ODER: Eine Eigenschaft muß übereinstimmen"), TabSuchoptionen);
    IstODER->setObjectName(QStringLiteral("IstODER"));
    IstUND = new QRadioButton(qs("UND: Alle Eigenschaften müssen übereinstimmen"), TabSuchoptionen);
    IstUND->setObjectName(QStringLiteral("IstUND"));
    IstUND->setChecked(true);
    hilfe_.insert(IstODER, 1404);
    hilfe_.insert(IstUND, 1405);
    such->addWidget(IstODER);
    such->addWidget(IstUND);
    kette_.push_back(IstODER);
    kette_.push_back(IstUND);
    auto* begleitT = new QLabel(qs("Im Begleittext suchen:"), TabSuchoptionen);
    begleitT->setObjectName(QStringLiteral("SuchBegleittextT"));
    SuchBegleittext = new QLineEdit(TabSuchoptionen);
    SuchBegleittext->setObjectName(QStringLiteral("SuchBegleittext"));
    begleitT->setBuddy(SuchBegleittext);
    hilfe_.insert(SuchBegleittext, 1406);
    such->addWidget(begleitT);
    such->addWidget(SuchBegleittext);
    such->addStretch();
    kette_.push_back(SuchBegleittext);
    for (QWidget* w : std::initializer_list<QWidget*>{Kategoriefrei, IstGleich, IstGross, IstODER, IstUND, SuchBegleittext, begleitT})
        felder_.insert(w->objectName(), w);

    HinweisGrau = new QLabel(qs("Grau markierte Auswahlfelder werden bei der Suche nicht berücksichtigt."), this);
    HinweisGrau->setObjectName(QStringLiteral("HinweisGrau"));
    HinweisGrau->hide();
    haupt->addWidget(HinweisGrau);

    // The 1-pixel button that turns the page when tabbing leaves a page.
    NextTab = new QPushButton(this);
    NextTab->setObjectName(QStringLiteral("NextTab"));
    NextTab->setFixedSize(1, 1);
    NextTab->setFlat(true);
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
    auto knopf = [&](QPushButton*& ziel, const char* name, const char* text, const char* hinweis, int hilfe) {
        ziel = new QPushButton(qs(text), this);
        ziel->setObjectName(QString::fromLatin1(name));
        if (hinweis)
            ziel->setToolTip(qs(hinweis));
        ziel->setAutoDefault(false);
        hilfe_.insert(ziel, hilfe);
        felder_.insert(ziel->objectName(), ziel);
        knoepfe->addWidget(ziel);
    };
    knopf(EingabeHilfe, "EingabeHilfe", "&Hilfe", nullptr, 1001);
    knopf(EingabeTextButton, "EingabeTextButton", "Te&xt eingeben", "Einen begleitenden Text eingeben (Bemerkungen)", 1002);
    knoepfe->addStretch();
    knoepfe->addWidget(NextTab);
    knopf(EingabeNaechster, "EingabeNaechster", "Weiterer Artikel", "Eingaben übernehmen und ein weiteres Modell eingeben", 1003);
    knopf(EingabeOk, "EingabeOk", "&Ok", "Eingaben übernehmen", 1004);
    knopf(EingabeAbbruch, "EingabeAbbruch", "Abbruch", "Eingaben verwerfen", 1005);
    EingabeOk->setDefault(true);
    haupt->addLayout(knoepfe);

    connect(EingabeOk, &QPushButton::clicked, this, &TFensterEingabeFenster::EingabeOkClick);
    connect(EingabeNaechster, &QPushButton::clicked, this, &TFensterEingabeFenster::EingabeNaechsterClick);
    connect(EingabeAbbruch, &QPushButton::clicked, this, &TFensterEingabeFenster::EingabeAbbruchClick);
    connect(EingabeTextButton, &QPushButton::clicked, this, &TFensterEingabeFenster::EingabeTextButtonClick);
    connect(EingabeHilfe, &QPushButton::clicked, this, &TFensterEingabeFenster::EingabeHilfeClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFensterEingabeFenster::PageControl1Change);

    // The overlay combo, hidden until an edit of a list is entered.
    Combo = new QComboBox(this);
    Combo->setObjectName(QStringLiteral("Combo"));
    Combo->setEditable(true);
    Combo->setInsertPolicy(QComboBox::NoInsert);
    Combo->hide();
    BeimVerlassen(Combo, [this] { ComboExit(); });

    NoPicTimer = new QTimer(this);
    NoPicTimer->setObjectName(QStringLiteral("NoPicTimer"));
    NoPicTimer->setInterval(10000);
    NoPicTimer->setSingleShot(true);
    connect(NoPicTimer, &QTimer::timeout, this, [this] { TxtNoPicFound->hide(); });

    // Handlers of the table controls.
    for (const Eingabefeld& f : Eingabefelder()) {
        QWidget* w = Feld(f.name);
        if (f.liste != KeineListe) {
            auto* e = static_cast<QLineEdit*>(w);
            BeimBetreten(e, [this, e] { EditToComboEnter(e); });
        }
    }
    connect(Kategoriewahl, &QComboBox::activated, this, &TFensterEingabeFenster::KategoriewahlChange);
    connect(Box("EingabeLieferbar"), &QCheckBox::stateChanged, this, &TFensterEingabeFenster::EingabeLieferbarClick);
    connect(EingabeFirma, &QComboBox::editTextChanged, this, &TFensterEingabeFenster::EingabeFirmaChange);
    connect(EingabeFirmaLang, &QComboBox::editTextChanged, this, &TFensterEingabeFenster::EingabeFirmaLangChange);
    connect(EingabeBahngesell, &QComboBox::editTextChanged, this, &TFensterEingabeFenster::EingabeBahngesellChange);
    connect(EingabeRazuGesellLang, &QComboBox::editTextChanged, this, &TFensterEingabeFenster::EingabeRazuGesellLangChange);
    BeimVerlassen(EingabeFirma, [this] { EingabeFirmaExit(); });
    BeimVerlassen(EingabeFirmaLang, [this] { EingabeFirmaLangExit(); });
    BeimVerlassen(EingabeHaendler, [this] { EingabeHaendlerExit(); });
    BeimVerlassen(EingabeBahngesell, [this] { EingabeBahngesellExit(); });
    BeimVerlassen(EingabeRazuGesellLang, [this] { EingabeBahngesellExit(); });
    // Three characters can be typed into the key, shown in lower case; a
    // longer stored key is shown and kept whole.
    TippenBegrenzen(EingabeFirma->lineEdit(), 3);
    connect(EingabeFirma->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toLower()) {
            const int pos = EingabeFirma->lineEdit()->cursorPosition();
            EingabeFirma->setEditText(t.toLower());
            EingabeFirma->lineEdit()->setCursorPosition(pos);
        }
    });
    for (const char* n : {"EingabeStueck", "EingabeDigitaladresse"}) {
        QWidget* w = Feld(n);
        BeimBetreten(w, [this] { EingabeStueckEnter(); });
        BeimVerlassen(w, [this] { EingabeStueckExit(); });
    }
    BeimBetreten(Feld("EingabeBeschreibung"), [this] { EingabeBeschreibungEnter(); });
    BeimBetreten(Feld("EingabeNummer"), [this] { QTimer::singleShot(0, Edit("EingabeNummer"), &QLineEdit::selectAll); });
    BeimVerlassen(Feld("EingabePreis"), [this] { EingabePreisExit(); });
    BeimVerlassen(Feld("EingabeKaufpreis"), [this] { EingabeKaufpreisExit(); });
    for (const char* n : {"EingabeDatum", "EingabeWartung"}) {
        QLineEdit* e = Edit(n);
        BeimVerlassen(e, [this, e] { EingabeDatumAltExit(e); });
    }
    for (const char* n : {"EingabeNummer", "EingabeStueck", "EingabeDigitaladresse", "EingabePreis", "EingabeKaufpreis"})
        connect(Edit(n), &QLineEdit::textChanged, this, &TFensterEingabeFenster::KannichOk);
    connect(static_cast<QToolButton*>(Feld("BildOeffnen1")), &QToolButton::clicked, this, [this] { BildOeffnen(1); });
    connect(static_cast<QToolButton*>(Feld("BildOeffnen2")), &QToolButton::clicked, this, [this] { BildOeffnen(2); });
    connect(static_cast<QToolButton*>(Feld("BildSuchen1")), &QToolButton::clicked, this, &TFensterEingabeFenster::BildSuchen1Click);
    connect(static_cast<QToolButton*>(Feld("BildSuchen2")), &QToolButton::clicked, this, &TFensterEingabeFenster::BildSuchen2Click);
    connect(static_cast<QToolButton*>(Feld("SelectKaufdatum")), &QToolButton::clicked, this, &TFensterEingabeFenster::SelectKaufdatumClick);
    connect(static_cast<QToolButton*>(Feld("SelectWartung")), &QToolButton::clicked, this, &TFensterEingabeFenster::SelectWartungClick);
    EingabeStueckUpDown->setAssociate(Edit("EingabeStueck"));
    connect(EingabeStueckUpDown, &TUpDown::positionChanged, this,
            [this](int p) { Edit("EingabeStueck")->setText(QString::number(p)); });

    tabfolgeSetzen();
}

void TFensterEingabeFenster::seiteAufbauen(int seite, QWidget* page)
{
    auto* raster = new QGridLayout(page);
    raster->setVerticalSpacing(3);
    QGridLayout* zusatzRaster = nullptr;
    QHash<int, QHBoxLayout*> zellen;

    if (seite == 2) {
        EingabeZusatzBox = new QGroupBox(qs("Zusatzfelder"), page);
        EingabeZusatzBox->setObjectName(QStringLiteral("EingabeZusatzBox"));
        felder_.insert(EingabeZusatzBox->objectName(), EingabeZusatzBox);
        hilfe_.insert(EingabeZusatzBox, 1219);
        zusatzRaster = new QGridLayout(EingabeZusatzBox);
        zusatzRaster->setVerticalSpacing(2);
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
        QWidget* w = nullptr;
        switch (f.steuer) {
        case Steuerart::Edit: w = new QLineEdit(eltern); break;
        case Steuerart::Combo:
        case Steuerart::Kategoriewahl: {
            auto* c = new QComboBox(eltern);
            c->setEditable(f.steuer == Steuerart::Combo);
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setMaxVisibleItems(20);
            if (c->isEditable())
                c->setCompleter(nullptr);
            w = c;
            break;
        }
        case Steuerart::Check: {
            auto* b = new QCheckBox(qs(f.text), eltern);
            w = b;
            break;
        }
        case Steuerart::Zustandsgruppe: {
            auto* g = new QGroupBox(qs(f.text), eltern);
            auto* l = new QVBoxLayout(g);
            l->setSpacing(1);
            for (const Zustandsknopf& z : Zustandsknoepfe()) {
                auto* r = new QRadioButton(qs(z.text), g);
                r->setObjectName(QString::fromLatin1(z.name));
                r->setProperty("wert", z.wert);
                felder_.insert(r->objectName(), r);
                l->addWidget(r);
                if (z.wert == 10)
                    r->setChecked(true);
                if (z.wert == -1)
                    r->hide();
            }
            EingabeZustandbox = g;
            w = g;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(f.name));
        felder_.insert(w->objectName(), w);
        tabelle_.insert(w, &f);
        hilfe_.insert(w, f.hilfe);
        if (f.steuer != Steuerart::Zustandsgruppe)
            kette_.push_back(w);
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
            raster->addWidget(w, 0, 2, 9, 1, Qt::AlignTop);
            raster->addWidget(EingabeZusatzBox, 9, 2, 10, 1, Qt::AlignTop);
            continue;
        }
        QGridLayout* ziel = zusatz ? zusatzRaster : raster;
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
        zelle->addWidget(w, f.steuer == Steuerart::Check ? 0 : 1);
        for (const Beisteuerelement& b : Beisteuerelemente()) {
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
            case Beiart::UpDown: EingabeStueckUpDown = new TUpDown(0, 9999, false, eltern); bw = EingabeStueckUpDown; break;
            }
            bw->setObjectName(QString::fromLatin1(b.name));
            if (b.hinweis)
                bw->setToolTip(qs(b.hinweis));
            if (b.hilfe)
                hilfe_.insert(bw, b.hilfe);
            felder_.insert(bw->objectName(), bw);
            zelle->addWidget(bw);
        }
    }
    // The article number's edits keep the design's widths; the prefix and
    // suffix edits are narrow.
    if (seite == 1) {
        // The number's edits sit side by side from the left.
        if (QHBoxLayout* zelle = zellen.value(0 * 1000 + EingabefeldZu("EingabeNummer")->zeile))
            zelle->addStretch(1);
        Edit("EingabeNummerPraefix")->setFixedWidth(25);
        Edit("EingabeNummerSuffix")->setFixedWidth(25);
        Edit("EingabeStueck")->setMaximumWidth(60);
        Kategoriewahl = static_cast<QComboBox*>(Feld("Kategoriewahl"));
        EingabeFirma = static_cast<QComboBox*>(Feld("EingabeFirma"));
        EingabeFirmaLang = static_cast<QComboBox*>(Feld("EingabeFirmaLang"));
        EingabeHaendler = static_cast<QComboBox*>(Feld("EingabeHaendler"));
        EingabeBahngesell = static_cast<QComboBox*>(Feld("EingabeBahngesell"));
        EingabeRazuGesellLang = static_cast<QComboBox*>(Feld("EingabeRazuGesellLang"));
        EingabeFirma->setMaximumWidth(60);
        EingabeBahngesell->setMaximumWidth(80);
        for (const auto& k : dok_.Kategorien)
            Kategoriewahl->addItem(qs(k->Name));
    }
    if (zusatzRaster)
        zusatzRaster->setColumnStretch(1, 1);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    if (seite == 1)
        raster->setColumnMinimumWidth(1, 260);  // room for the manufacturer's and the railway's names
    raster->setRowStretch(20, 1);
}

// Tab order: the table's order page by page, then NextTab and the buttons;
// on the last page the buttons come before NextTab.
void TFensterEingabeFenster::tabfolgeSetzen()
{
    QWidget* vorher = nullptr;
    for (QWidget* w : kette_) {
        if (vorher)
            QWidget::setTabOrder(vorher, w);
        vorher = w;
    }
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

// ---------------------------------------------------------------- modes

void TFensterEingabeFenster::ModusSetzen(Eingabemodus modus, std::int32_t nummer)
{
    Suchmodus = modus == Eingabemodus::Suchen;
    Filtermodus = modus == Eingabemodus::Filtern;
    Aendermodus = modus == Eingabemodus::Aendern;
    Loeschmodus = modus == Eingabemodus::Loeschen || modus == Eingabemodus::Ausschneiden;
    Ausschneiden = modus == Eingabemodus::Ausschneiden;
    const AnsiString name = dok_.KategorienummerGueltig(nummer) ? dok_.Kategorien[std::size_t(nummer - 1)]->Name : AnsiString();
    auto mitName = [&](const char* t) { return QString::fromLatin1(t) + QStringLiteral(" - ") + qs(name); };
    switch (modus) {
    case Eingabemodus::Neu: titel_ = mitName(TxtNeuerArtikel); hilfekontext_ = 1001; break;
    case Eingabemodus::Aendern: titel_ = mitName(TxtArtikelAendern); hilfekontext_ = 1002; break;
    case Eingabemodus::Loeschen: titel_ = mitName(TxtArtikelLoeschen); hilfekontext_ = 1002; break;
    case Eingabemodus::Ausschneiden: titel_ = mitName(TxtArtikelAusschneiden); hilfekontext_ = 1002; break;
    case Eingabemodus::Suchen: titel_ = QString::fromLatin1(TxtArtikelSuchen); hilfekontext_ = 1003; break;
    case Eingabemodus::Filtern: titel_ = QString::fromLatin1(TxtFilterDefinieren); hilfekontext_ = 1004; break;
    }
    hilfe_.insert(EingabeHilfe, hilfekontext_);
    titelSetzen();
    const bool vorlageModus = Suchmodus || Filtermodus;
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
        GewaehlteKategorie = nummer;
        if (nummer >= 1 && nummer <= Kategoriewahl->count())
            Kategoriewahl->setCurrentIndex(nummer - 1);
        Bestaetigt = false;
    }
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

bool TFensterEingabeFenster::vorlage() const { return !Eingabeartikel || Eingabeartikel->Kategorienummer <= 0; }

const TKategorie* TFensterEingabeFenster::kategorie() const
{
    if (vorlage())
        return nullptr;
    const int i = Kategoriewahl->currentIndex();
    return (i >= 0 && std::size_t(i) < dok_.Kategorien.size()) ? dok_.Kategorien[std::size_t(i)].get() : &LeereKategorie();
}

// ---------------------------------------------------------------- loading and storing

void TFensterEingabeFenster::ArtikelLaden(const TDaten& artikel)
{
    Eingabeartikel.reset();
    auto kopie = std::make_unique<TDaten>();
    kopie->NotizAnlegen();
    kopie->Zuweisen(artikel);  // the notes text too, since both have notes
    Eingabeartikel = std::move(kopie);
    KategorieFelderSetzen();
    AllgemeineDatenZeigen();
    WeitereDatenZeigen();
    ErsatzteileZeigen();
    KannichOk();
}

TDaten* TFensterEingabeFenster::HoleArtikel()
{
    if (Eingabeartikel && (Suchmodus || Filtermodus))
        Eingabeartikel->NotizAbgeben();
    return Eingabeartikel.get();
}

void TFensterEingabeFenster::ArtikelFreigeben() { Eingabeartikel.reset(); }

void TFensterEingabeFenster::EingabenUebernehmen()
{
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
        ->setText(Einstellungen.sammlerkatalog.empty()
                      ? QString::fromLatin1(TxtKatalogNr) + QLatin1Char(':')
                      : qs(Einstellungen.sammlerkatalog) + QLatin1Char(' ') + QString::fromLatin1(TxtNummer) + QLatin1Char(':'));
    EingabeHaendler->setEditText(qs(a.Haendler));
    if (!Aendermodus && !Loeschmodus && !vorlageModus && !VorgabenGesetzt) {
        EingabeFirma->setEditText(qs(Einstellungen.standardhersteller.left(3).trimmed().toLowerAscii()));
        setze("EingabeEpoche", Einstellungen.standardepoche);
        EingabeBahngesell->setEditText(qs(Einstellungen.standardbahngesellschaft.trimmed()));
        Box("EingabeLieferbar")->setChecked(a.Lieferbarkeit != 0);
        VorgabenGesetzt = true;
    } else if (vorlageModus) {
        for (const char* n : {"EingabeTendertyp", "EingabeStueck", "EingabePreis", "EingabeSchaetzwert", "EingabeKaufpreis",
                              "EingabeDatum", "EingabeWartung", "EingabeLaenge", "EingabeBreite", "EingabeHoehe",
                              "EingabeGewicht", "EingabeDigitaladresse", "EingabeFirma", "EingabeBahngesell", "EingabeEpoche"})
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
    FirmaLangAusKuerzel();
    BahnnameAusKuerzel();
    for (const char* n : {"EingabeBaureihe", "EingabeBetriebsnr", "EingabeBeschreibung", "EingabeType", "EingabeFarbe",
                          "EingabeModellart", "EingabeLieferbarAb", "EingabeLieferbarBis", "EingabeKatalogseite",
                          "EingabeKatalogJahr", "EingabeAchsfolge", "EingabeAchsfolgeTender", "EingabeZugnummer",
                          "EingabeAufbewahrungsort", "EingabeDigitalschnittstelle", "EingabeDigitaladresse",
                          "EingabeBild1", "EingabeBild2"})
        setze(n, a.*(EingabefeldZu(n)->textfeld));
    if (a.Kategorienummer <= 0) {
        EingabeStueckUpDown->hide();
        EingabeStueckUpDown->setAssociate(nullptr);
        return;
    }
    Edit("EingabeStueck")->setText(QString::number(a.Stueck));
    EingabeStueckUpDown->setPosition(a.Stueck);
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
            textSetzen(w, a.*f.ganzzahl > 0 || Aendermodus ? QString::number(a.*f.ganzzahl) : QString());
            break;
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
        case Feldart::Flag: a.*f.flag = static_cast<QCheckBox*>(w)->checkState() == Qt::Checked; break;
        default: break;
        }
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
            a.*f.ganzzahl = Filtermodus && t.trimmed().isEmpty() ? -1 : GanzzahlWert(an(t).view());
            break;
        }
        case Feldart::Zustand:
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

// ---------------------------------------------------------------- layout

void TFensterEingabeFenster::KategorieFelderSetzen()
{
    setUpdatesEnabled(false);
    if (vorlage()) {
        tenderIstPantograph_ = false;
        Kategoriewahl->hide();
        Feld("KategorieWahlText")->hide();
        for (const char* n : {"EingabeLieferbar", "EingabeLieferbarBis", "EingabeLieferbarBisText"})
            Feld(n)->show();
        Box("EingabeOriginalverpackung")->setChecked(false);
        Feld("Zust_Ignorieren")->show();
        static_cast<QRadioButton*>(Feld("Zust_Ignorieren"))->setChecked(true);
        const bool mittel = dok_.Mittelleiterunterstuetzung != 0, sammler = dok_.Sammlerkatalogunterstuetzung != 0;
        for (const char* n : {"EingabeMittelschleifer", "EingabeMittelschleiferText"})
            Feld(n)->setVisible(mittel);
        for (const char* n : {"EingabeKoll", "EingabeKollText"})
            Feld(n)->setVisible(sammler);
        setUpdatesEnabled(true);
        return;
    }
    if (Kategoriewahl->currentIndex() < 0 && Kategoriewahl->count() > 0)
        Kategoriewahl->setCurrentIndex(0);
    const TKategorie& k = *kategorie();
    Layoutumfeld u;
    u.mittelleiter = dok_.Mittelleiterunterstuetzung != 0;
    u.sammlerkatalog = dok_.Sammlerkatalogunterstuetzung != 0;
    u.lieferbarAngehakt = Box("EingabeLieferbar")->isChecked();
    for (const auto& [name, sichtbar] : Sichtbarkeit(k, u))
        if (QWidget* w = Feld(name))
            w->setVisible(sichtbar);
    // The page does not see its box shrink by itself, and the window would
    // open as tall as with every extra field.
    for (QWidget* w = EingabeZusatzBox; w && w != this; w = w->parentWidget())
        w->updateGeometry();
    EingabeStueckUpDown->setAssociate(Edit("EingabeStueck"));
    const bool praefix = !Feld("EingabeNummerPraefix")->isHidden();
    const bool suffix = !Feld("EingabeNummerSuffix")->isHidden();
    Edit("EingabeNummer")->setFixedWidth(Nummernbreite(praefix, suffix));
    tenderIstPantograph_ = ZeigtPantograph(&k);
    static_cast<QLabel*>(Feld("EingabeTendertypText"))
        ->setText(QString::fromLatin1(tenderIstPantograph_ ? TxtSammler : TxtTender));
    for (int i = 0; i < 11; ++i) {
        const QByteArray n = "EingabeZusatz" + QByteArray::number(i + 1) + "Text";
        static_cast<QLabel*>(Feld(n.constData()))->setText(qs(k.Zusatznamen[std::size_t(i)]) + QLatin1Char(':'));
    }
    setUpdatesEnabled(true);
}

void TFensterEingabeFenster::EingabeLieferbarClick()
{
    if (Suchmodus || Filtermodus || vorlage())
        return;
    const TKategorie& k = *kategorie();
    const bool zeigen = k.Feldschalter[fsLieferbarkeit] && k.Feldschalter[fsLieferbarBis] &&
                        !Box("EingabeLieferbar")->isChecked();
    Feld("EingabeLieferbarBis")->setVisible(zeigen);
    Feld("EingabeLieferbarBisText")->setVisible(zeigen);
}

// ---------------------------------------------------------------- lists

void TFensterEingabeFenster::HilfsDBListeEinfuegen(int liste, QComboBox* combo)
{
    if (liste < 0 || liste >= HilfsDBListen->Anzahl())
        return;
    const THilfsDBList& l = HilfsDBListen->Liste(liste);
    QStringList namen;
    namen.reserve(l.Anzahl());
    for (int i = 0; i < l.Anzahl(); ++i)
        namen << qs(l.Eintrag(i).Name);
    const QString text = combo->currentText();
    combo->insertItems(0, namen);
    combo->setEditText(text);
}

void TFensterEingabeFenster::HilfsDBListeLaden(int liste, QComboBox* combo)
{
    const QString text = combo->currentText();
    combo->clear();
    combo->setEditText(text);
    HilfsDBListeEinfuegen(liste, combo);
}

void TFensterEingabeFenster::TypListeSetzen(int liste, QComboBox* combo)
{
    TypListe = liste;
    HilfsDBListeLaden(liste, combo);
}

void TFensterEingabeFenster::TypListeLaden(bool beimZeigen)
{
    const QSignalBlocker sperre(Combo);
    const QString text = Combo->currentText();
    Combo->clear();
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
            alle = namen + alle;
        }
        listeSortieren(alle);
        Combo->addItems(alle);
        if (beimZeigen)
            SuchfelderGrauSetzen();
    } else {
        const TKategorie* k = kategorie();
        TypListeSetzen(TypListeZu(k ? k->Kategorieart : 0), Combo);
    }
    Combo->setEditText(text);
}

void TFensterEingabeFenster::SuchfelderGrauSetzen()
{
    for (const char* n : JaNeinFelder) {
        QCheckBox* b = Box(n);
        b->setTristate(true);
        b->setCheckState(Qt::PartiallyChecked);
    }
    HinweisGrau->show();
}

void TFensterEingabeFenster::AdresslisteLaden(int liste, QComboBox* kuerzel, QComboBox* namen)
{
    const QSignalBlocker s1(kuerzel), s2(namen);
    const QString k = kuerzel->currentText(), n = namen->currentText();
    kuerzel->clear();
    namen->clear();
    try {
        const TAddressList& l = Adresslisten->Liste(liste);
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
    if (liste >= 0 && liste < HilfsDBListen->Anzahl()) {
        const THilfsDBList& l = HilfsDBListen->Liste(liste);
        QStringList ks, ns;
        for (int i = 0; i < l.Anzahl(); ++i) {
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
    const int i = EingabeFirmaLang->findText(t, Qt::MatchFixedString);
    if (i >= 0 && i < EingabeFirma->count()) {
        const QSignalBlocker s(EingabeFirma);
        EingabeFirma->setCurrentIndex(i);
    }
}

void TFensterEingabeFenster::EingabeFirmaExit()
{
    const QString t = EingabeFirma->currentText();
    if (t != t.toLower()) {
        const QSignalBlocker s(EingabeFirma);
        EingabeFirma->setEditText(t.toLower());
    }
    HerstellerErgaenzen();
}

void TFensterEingabeFenster::EingabeFirmaLangExit() { HerstellerErgaenzen(); }

namespace {
// A typed name the list lacks, offered as a new address in the address form.
// Returns the kept address, or null when the form was cancelled (the address
// is gone again); the list is sorted either way.
const TAddress* NeueAdresseErfassen(QWidget* eltern, TAddressList& l, const AnsiString& name,
                                    const AnsiString& kuerzel, int kuerzellaenge)
{
    TAddress& neu = l.NeueAdresse();
    neu.Kuerzel = kuerzel;
    neu.Anzeigename = name;
    TAddressformular form(eltern);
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
    if (name.empty() || l.Vorhanden(name))
        return;
    const TAddress* gemerkt = NeueAdresseErfassen(this, l, name, an(EingabeFirma->currentText()), 2);
    if (!gemerkt) {
        const QSignalBlocker s1(EingabeFirma), s2(EingabeFirmaLang);
        EingabeFirma->setEditText(QString());
        EingabeFirmaLang->setEditText(QString());
    }
    AdresslisteLaden(AdresslisteHersteller, EingabeFirma, EingabeFirmaLang);
    if (gemerkt) {
        const QSignalBlocker s1(EingabeFirma), s2(EingabeFirmaLang);
        const int i = l.Position(gemerkt);
        EingabeFirma->setCurrentIndex(i);
        EingabeFirmaLang->setCurrentIndex(i);
        EingabeFirma->setEditText(qs(gemerkt->Kuerzel));
        EingabeFirmaLang->setEditText(qs(gemerkt->Anzeigename));
    }
}

void TFensterEingabeFenster::EingabeHaendlerExit() { HaendlerErgaenzen(); }

void TFensterEingabeFenster::HaendlerErgaenzen()
{
    const AnsiString name = an(EingabeHaendler->currentText());
    TAddressList& l = Adresslisten->Liste(AdresslisteHaendler);
    if (name.empty() || l.Vorhanden(name))
        return;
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
    if (i >= 0 && EingabeBahngesell->itemText(i) == EingabeBahngesell->currentText() && i < EingabeRazuGesellLang->count()) {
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
        const int i = l.Position(&l.SucheName(an(EingabeRazuGesellLang->currentText()).view()));
        const QSignalBlocker s1(EingabeRazuGesellLang), s2(EingabeBahngesell);
        const QString t = EingabeRazuGesellLang->currentText();
        EingabeRazuGesellLang->setCurrentIndex(i);
        EingabeRazuGesellLang->setEditText(t);
        if (i < EingabeBahngesell->count())
            EingabeBahngesell->setCurrentIndex(i);
    } catch (const Exception&) {
    }
}

void TFensterEingabeFenster::EingabeBahngesellExit() { BahngesellschaftErgaenzen(); }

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
    form.OhneAbbruch();
    form.exec();
    form.EintragUebernehmen(neu);
    l.Sortieren();
    HilfsDBPaarLaden(liste, EingabeBahngesell, EingabeRazuGesellLang);
    const QSignalBlocker s1(EingabeBahngesell), s2(EingabeRazuGesellLang);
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
    u.pantograph = !vorlage() && tenderIstPantograph_;
    u.bahnenEuropa = Einstellungen.bahnenEuropa;
    u.spurweitenindex = dok_.Spurweitenindex;
    return OverlayListenindex(f, u);
}

void TFensterEingabeFenster::EditToComboEnter(QLineEdit* edit)
{
    const Eingabefeld* f = tabelle_.value(edit);
    if (!f || Combo->isVisible())
        return;
    const QSignalBlocker sperre(Combo);
    Combo->clear();
    Comboziel = edit;
    Combo->setParent(edit->parentWidget());
    Combo->setGeometry(edit->geometry());
    Combo->setEditText(edit->text());
    if (f->liste == ListeTyp)
        TypListeLaden();
    else
        HilfsDBListeEinfuegen(overlayListe(*f), Combo);
    Combo->setEditText(edit->text());
    QWidget::setTabOrder(edit, Combo);
    Combo->show();
    Combo->raise();
    Combo->setFocus(Qt::OtherFocusReason);
    Combo->lineEdit()->selectAll();
    // The edit hides once its own focus event is over: hidden while it still
    // counts as the focused control, it would hand the focus on along the
    // tab order. The combo covers it meanwhile.
    QTimer::singleShot(0, edit, [this, edit] {
        if (Comboziel == edit && Combo->isVisible())
            edit->hide();
    });
}

void TFensterEingabeFenster::ComboExit()
{
    if (!Comboziel || !Combo->isVisible())
        return;
    const Eingabefeld* f = tabelle_.value(Comboziel);
    if (f && !(f->liste == ListeTyp && (Suchmodus || Filtermodus)))
        HilfsDBEintragErgaenzen(f->liste == ListeTyp ? TypListe : overlayListe(*f));
    const QSignalBlocker sperre(Combo);
    const QString text = Combo->currentText();
    Combo->clear();
    Comboziel->setText(text);
    Combo->setEditText(QString());
    Combo->hide();
    Combo->setParent(this);
    Comboziel->show();
    tabfolgeSetzen();
}

// ---------------------------------------------------------------- typed values

void TFensterEingabeFenster::EingabeStueckEnter()
{
    OnlineBildsucheAutomatisch();
    StueckVorher = GanzzahlWert(an(Edit("EingabeStueck")->text()).view());
}

void TFensterEingabeFenster::EingabeStueckExit()
{
    if (imVerlassen_)
        return;
    QLineEdit* feld = Edit("EingabeStueck");
    const Mengenschritt m = RelativeMenge(an(feld->text()), StueckVorher);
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
    if (imVerlassen_)
        return;
    const Datumsreparatur r = DatumNormieren(feld->text(), Datumseinstellung().kurzesDatumsformat);
    if (r.warnung) {
        imVerlassen_ = true;
        MessageDlg(QString::fromLatin1(TxtUngueltigesDatum), MsgDlgType::Warning, mbOK);
        imVerlassen_ = false;
    }
    feld->setText(r.text);
}

// ---------------------------------------------------------------- OK, Next, Cancel

void TFensterEingabeFenster::ErmoeglicheOk(bool freigeben)
{
    EingabeNaechster->setEnabled(freigeben && !Loeschmodus && EingabeOk->isEnabled());
}

void TFensterEingabeFenster::KannichOk() { ErmoeglicheOk(true); }

void TFensterEingabeFenster::EingabeOkClick()
{
    if (laufendeSuchen_ > 0)
        return;
    // An overlay still open hands its text to its edit first.
    if (Combo->isVisible())
        ComboExit();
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
    Bestaetigt = false;
    QDialog::closeEvent(e);
}

void TFensterEingabeFenster::FormClose()
{
    Loeschmodus = false;
    if (Optionen)
        FensterpositionMerken(this, Programmeinstellungen.Fensterpositionen.WdObenEingabe,
                              Programmeinstellungen.Fensterpositionen.WdLinksEingabe);
}

void TFensterEingabeFenster::EingabeHilfeClick()
{
    if (TOptionen::Hilfeaufruf)
        TOptionen::Hilfeaufruf(hilfekontext_);
}

void TFensterEingabeFenster::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && TOptionen::Hilfeaufruf) {
        for (QWidget* w = focusWidget(); w; w = w->parentWidget())
            if (hilfe_.contains(w)) {
                TOptionen::Hilfeaufruf(hilfe_.value(w));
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
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QDialog::changeEvent(e);
}

void TFensterEingabeFenster::FormShow()
{
    TypListeLaden(true);
    if (Optionen)
        Einstellungen.bahnenEuropa = !Programmeinstellungen.BahnenAmerikanisch;
    RazuListe = Einstellungen.bahnenEuropa ? liBahnenEuropa : liBahnenAmerika;
    HilfsDBPaarLaden(RazuListe, EingabeBahngesell, EingabeRazuGesellLang);
    AdresslisteLaden(AdresslisteHersteller, EingabeFirma, EingabeFirmaLang);
    HaendlerListeLaden(AdresslisteHaendler, EingabeHaendler);
    KategorieGewechselt = false;
    if (Optionen && erstesZeigen_)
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
        QTimer::singleShot(0, EingabeAbbruch, [this] { EingabeAbbruch->setFocus(Qt::OtherFocusReason); });
    } else {
        EingabeOk->setText(okText_);
    }
    EingabeFirmaChange();
    EingabeBahngesellChange();
    BahnnameAusKuerzel();
    PageControl1->setCurrentWidget(TabDaten);
    if (Aendermodus || Loeschmodus)
        AllgemeineDatenZeigen();
}

void TFensterEingabeFenster::FormActivate()
{
    for (const char* n : {"Currency1Text", "Currency2Text", "EingabeSchaetzwertCurrency"})
        static_cast<QLabel*>(Feld(n))->setText(qs(dok_.Dateiwaehrung.wert()));
    KannichOk();
}

void TFensterEingabeFenster::PageControl1Change(int neu)
{
    // The page left goes into the copy.
    QWidget* alt = PageControl1->widget(aktuelleSeite_);
    if (alt == TabDaten)
        AllgemeineDatenLesen();
    else if (alt == TabWeitereDaten)
        WeitereDatenLesen();
    else if (alt == TabErsatzteile)
        ErsatzteileLesen();
    aktuelleSeite_ = neu;
    tabfolgeSetzen();
    if (QWidget* seite = PageControl1->widget(neu)) {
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
    for (int k = 1; k <= n; ++k) {
        const int i = (PageControl1->currentIndex() + k) % n;
        if (PageControl1->isTabVisible(i)) {
            PageControl1->setCurrentIndex(i);
            return;
        }
    }
}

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
    if (t.size() == 1) {
        r.fileName = t;
    } else if (QDir::isAbsolutePath(t)) {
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
    const bool imBilderordner = dok_.DateiBenannt && !dok_.Bilderverzeichnis.isEmpty() &&
                                ordner == QDir::cleanPath(dok_.Bilderverzeichnis);
    feld->setText(imBilderordner ? gewaehlt.fileName() : QDir::toNativeSeparators(gewaehlt.absoluteFilePath()));
}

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
    blatt.AnsichtText->setPlainText(Eingabeartikel->Notiz() ? Eingabeartikel->Notiz()->Text.toQString() : QString());
    blatt.NurAnsicht = false;
    const bool bild2WarOffen = Bildfenster2 && Bildfenster2->isVisible();
    const int ergebnis = DialogAusfuehren(blatt);
    if (ergebnis == mrOk)
        Eingabeartikel->NotizAnlegen()->Text = blatt.Notiztext();
    // The picture windows the sheet opened go with it.
    if (Bildfenster1)
        Bildfenster1->close();
    if (Bildfenster2 && !bild2WarOffen)
        Bildfenster2->close();
}

void TFensterEingabeFenster::KategoriewahlChange()
{
    const QString text = Kategoriewahl->currentText();
    int treffer = -1;
    for (int i = 0; i < Kategoriewahl->count(); ++i)
        if (QString::compare(Kategoriewahl->itemText(i), text, Qt::CaseInsensitive) == 0)
            treffer = i;
    if (treffer < 0 || !Eingabeartikel)
        return;
    GewaehlteKategorie = treffer + 1;
    KategorieGewechselt = true;
    // Stored while the layout is still that of the category shown.
    EingabenUebernehmen();
    // Closes even while a lookup runs: the window is shown again, not freed.
    FormClose();
    QDialog::done(QDialog::Rejected);
    if (Eingabeartikel->Kategorienummer > 0)
        Eingabeartikel->Kategorienummer = treffer + 1;
    KategorieFelderSetzen();
}

// ---------------------------------------------------------------- dates

void TFensterEingabeFenster::datumWaehlen(QLineEdit* feld)
{
    TDateform form(this);
    Dateform = &form;
    form.DatumSetzen(feld->text());
    const bool ok = form.exec() == QDialog::Accepted;
    Dateform = nullptr;
    if (ok)
        feld->setText(DatumZeigen(form.Datum()));
}

void TFensterEingabeFenster::SelectKaufdatumClick() { datumWaehlen(Edit("EingabeDatum")); }
void TFensterEingabeFenster::SelectWartungClick() { datumWaehlen(Edit("EingabeWartung")); }

// ---------------------------------------------------------------- online lookups

void TFensterEingabeFenster::EingabeBeschreibungEnter()
{
    if (!Edit("EingabeNummer")->text().isEmpty() && !EingabeFirmaLang->currentText().isEmpty())
        OnlineBildsucheAutomatisch();
}

void TFensterEingabeFenster::OnlineBildsucheAutomatisch()
{
    BildZiel = 0;
    if (Loeschmodus || Suchmodus || Filtermodus)
        return;
    if (Aendermodus ? !Einstellungen.bildsucheAendern : !Einstellungen.bildsucheNeu)
        return;
    if (Edit("EingabeBild1")->text().startsWith(QLatin1String("inet_")) ||
        Edit("EingabeBild2")->text().startsWith(QLatin1String("inet_")))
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
    connect(suche, &TBildsuche::NichtGefunden, this, &TFensterEingabeFenster::OnlineKeinBild);
    connect(suche, &TBildsuche::Status, this, &TFensterEingabeFenster::OnlineStatus);
    connect(suche, &TBildsuche::Fertig, this, &TFensterEingabeFenster::OnlineBildGeladen);
    const AnsiString nummer =
        an(Edit("EingabeNummerPraefix")->text() + Edit("EingabeNummer")->text() + Edit("EingabeNummerSuffix")->text()).trimmed();
    onlineZaehlen(+1);
    if (!Guarded([&] { suche->Starten(an(EingabeFirmaLang->currentText()), nummer); })) {
        onlineZaehlen(-1);
        suche->deleteLater();
    }
}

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

void TFensterEingabeFenster::OnlineKeinBild()
{
    TxtNoPicFound->show();
    TxtNoPicFound->raise();
    NoPicTimer->start();
}

void TFensterEingabeFenster::OnlineBildGeladen(const QString& datei)
{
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

Suchoptionen TFensterEingabeFenster::SuchoptionenLesen() const
{
    Suchoptionen o;
    o.kategoriefrei = Kategoriefrei->isChecked();
    o.istGleich = IstGleich->isChecked();
    o.istGross = IstGross->isChecked();
    o.istUND = IstUND->isChecked();
    o.begleittext = an(SuchBegleittext->text());
    for (std::size_t i = 0; i < JaNeinFelder.size(); ++i)
        o.jaNein[i] = Box(JaNeinFelder[i])->checkState();
    return o;
}

// ---------------------------------------------------------------- one call

Eingabeergebnis ArtikelEingeben(const Dokument& dok, QWidget* owner, Eingabemodus modus, TDaten& artikel, TAddressLists& adresslisten,
                                THilfsDBLists& hilfsDBListen, Suchoptionen* optionen,
                                const std::array<AnsiString, 11>* zusatznamen)
{
    TFensterEingabeFenster f(dok, owner, adresslisten, hilfsDBListen);
    const bool vorlageModus = modus == Eingabemodus::Suchen || modus == Eingabemodus::Filtern;
    if (vorlageModus) {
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
        if (!vorlageModus && !artikel.Notiz())
            artikel.NotizAnlegen();
        artikel.Zuweisen(*ergebnis);
        if (optionen && vorlageModus)
            *optionen = f.SuchoptionenLesen();
    }
    f.ArtikelFreigeben();
    return r;
}
