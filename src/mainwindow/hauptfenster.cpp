#include "mainwindow/hauptfenster.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/guard.h"
#include "platform/paths.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

namespace {

struct Menueintrag {
    const char* name;     // objectName; nullptr = separator
    const char* text;
    const char* taste;    // portable key text
};

constexpr Menueintrag DateiEintraege[] = {
    {"MenuDateiNeu", "&Neu", "Ctrl+N"},
    {"MenuDateiOeffnen", "&Öffnen...", "Ctrl+O"},
    {"MenuDateiSpeichern", "&Speichern", "Ctrl+S"},
    {"MenuDateiSpeichernunter", "Speichern &unter...", ""},
    {nullptr, nullptr, nullptr},
    {"MenuDateiImportieren", "&Importieren...", ""},
    {"MenuDateiExportieren", "&Exportieren...", ""},
    {nullptr, nullptr, nullptr},
    {"MenuDateiDrucken", "&Drucken...", "Ctrl+D"},
    {"N4", "-", ""},
    {"MenuDateiPasswort", "&Passwort...", "Ctrl+P"},
    {nullptr, nullptr, nullptr},
    {"MenuDateiBeenden", "&Beenden", ""},
};
constexpr Menueintrag BearbeitenEintraege[] = {
    {"MenuBearbeitenNeu", "&Neuer Artikel...", "Ins"},
    {"MenuBearbeitenAendern", "&Ändern...", "F12"},
    {"MenuBearbeitenPreisaendern", "Schnelle &Preisänderung", "F11"},
    {nullptr, nullptr, nullptr},
    {"MenuBearbeitenLoeschen", "&Löschen...", "Del"},
    {nullptr, nullptr, nullptr},
    {"MenuBearbeitenAusschneiden", "&Ausschneiden...", "Ctrl+X"},
    {"MenuBearbeitenKopieren", "&Kopieren", "Ctrl+C"},
    {"MenuBearbeitenEinfuegen", "&Einfügen", "Ctrl+V"},
};
constexpr Menueintrag KategorieEintraege[] = {
    {"MenuKategorieAlleartikel", "&Alle Artikel", "Ctrl+A"},
    {"MenuKategorieAlleLoks", "Alle &Lokomotiven und Triebwagen", "Ctrl+Alt+L"},
    {"MenuKategorieAlleWagen", "Alle &Wagen", "Ctrl+Alt+W"},
    {"MenuKategorieAlleFahrzeuge", "Alle &Fahrzeuge", "Ctrl+Alt+F"},
    {"MenuKategorieAllesZubehoer", "Alles &Zubehör", "Ctrl+Alt+Z"},
    {nullptr, nullptr, nullptr},
};
constexpr Menueintrag AnsichtEintraege[] = {
    {"MenuAnsichtArtikelOeffnen", "Artikel öffnen... (&Detailansicht)", "F8"},
    {nullptr, nullptr, nullptr},
    {"MenuAnsichtSortierung", "&Sortierung...", "Ctrl+T"},
    {"MenuAnsichtFelder", "&Angezeigte Felder...", ""},
    {nullptr, nullptr, nullptr},
    {"MenuAnsichtInformationen", "&Informationen zur Kategorie", ""},
    {"MenuAnsichtGesamt", "&Gesamtstatistik...", "Ctrl+G"},
    {nullptr, nullptr, nullptr},
};
constexpr Menueintrag ExtrasEintraege[] = {
    {"MenuExtrasSuchen", "Su&chen...", "Ctrl+F"},
    {"MenuExtrasWeitersuchen", "&Weitersuchen", "F3"},
    {"MenuExtrasFilter", "&Filter...", "Ctrl+I"},
    {"MenuExtrasWartung", "W&artung überprüfen...", "Ctrl+W"},
    {nullptr, nullptr, nullptr},
    {"MenuExtrasOptionen", "&Einstellungen...", ""},
    {"MenuExtrasHilfsDB", "&Hilfsdatenbanken bearbeiten...", "Ctrl+H"},
    {"MenuExtrasKategorien", "&Kategorien definieren...", "Ctrl+K"},
    {"MenuExtrasKategorienUebernahme", "&Neue Kategorien übernehmen...", ""},
    {"MenuExtrasDatenstruktur", "Datenstruktur überarbeiten", ""},
    {"MenuExtrasTipp", "&Tipp des Tages...", ""},
};
constexpr Menueintrag OnlineEintraege[] = {
    {"MenuExtrasNewsletter", "Newsletter &verwalten", ""},
    {nullptr, nullptr, nullptr},
    {"MenuHilfeInternet", "Internet-Serviceseite laden", ""},
    {"MenuOnlineFAQ", "Häufig gestellte Fragen", ""},
    {"MenuOnlineSupportforum", "Supportforum", ""},
    {nullptr, nullptr, nullptr},
    {"MenuOnlineBildsuche", "Bild suchen", ""},
};
constexpr Menueintrag HilfeEintraege[] = {
    {"MenuHilfeHilfethemen", "&Hilfethemen", "F1"},
    {"MenuHilfeHandbuch", "&Handbuch", ""},
    {"MenuHilfeFaqOnline", "Online-FAQ (Häufig gestellte Fragen)", ""},
    {"MenuHilfeSupportforum", "Supportforum", ""},
    {nullptr, nullptr, nullptr},
    {"MenuHilfeUeber", "&Informationen...", ""},
};

struct Knopf {
    const char* name;
    const char* text;
    QStyle::StandardPixmap bild;  // SP_CustomBase = text only
};
struct Leiste {
    const char* name;
    const char* titel;
    std::initializer_list<Knopf> knoepfe;
};

// Toolbars and their check items in the View menu and the dock menu.
constexpr const char* Leistennamen[6] = {"Datei", "Datensatz", "Zwischenablage", "Kategorie", "Pseudokategorien", "Extras"};
constexpr const char* Leistentitel[6] = {"Datei", "Datensatz", "Zwischenablage", "Kategorie", "Pseudokategorien", "Extras"};

struct Statuseintrag {
    const char* name;
    const char* text;
    int gruppe;  // 1 quantity, 2 money
    int modus;
};
// Menu order: quantity 1, 2, separator, money 1, 2, 3, 4, 6, 5, 7.
constexpr Statuseintrag Statuseintraege[] = {
    {"MenuStatusStueckzahl", "Stückzahl", 1, 1},
    {"MenuStatusPositionen", "Positionen", 1, 2},
    {nullptr, nullptr, 0, 0},
    {"MenuStatusKatalogpreis", "Summe Katalogpreise", 2, 1},
    {"MenuStatusKaufpreis", "Summe Kaufpreise", 2, 2},
    {"MenuStatusSchaetzpreis", "Summe Schätzpreise", 2, 3},
    {"MenuStatusWertsteigerung3", "Wertsteigerung (anh. Katalogpreis) absolut", 2, 4},
    {"MenuStatusWertsteigerung1", "Wertsteigerung (anh. Katalogpreise) %", 2, 6},
    {"MenuStatusWertsteigerung4", "Wertsteigerung (anh. Schätzpreise) absolut", 2, 5},
    {"MenuStatusWertsteigerung2", "Wertsteigerung (anh. Schätzpreise) %", 2, 7},
};

}  // namespace

// ---------------------------------------------------------------- components

THauptfenster* Hauptfenster = nullptr;

THauptfenster::THauptfenster(const QStringList& argumente, QWidget* parent)
    : QMainWindow(parent), argumente_(argumente)
{
    setObjectName(QStringLiteral("Hauptfenster"));
    Hauptfenster = this;
    KomponentenAnlegen();
    FormCreate();
}

THauptfenster::~THauptfenster()
{
    FormDestroy();
    if (Hauptfenster == this)
        Hauptfenster = nullptr;
}

QAction* THauptfenster::NeueAktion(QObject* besitzer, const char* name, const QString& text, const QKeySequence& taste)
{
    auto* a = new QAction(text, besitzer);
    a->setObjectName(QLatin1String(name));
    if (!taste.isEmpty())
        a->setShortcut(taste);
    return a;
}

QAction* THauptfenster::Aktion(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

QString THauptfenster::Panel(int i) const
{
    return i >= 0 && i < 5 && Panels[std::size_t(i)] ? Panels[std::size_t(i)]->text() : QString();
}

void THauptfenster::Befehl(const char* name, void (THauptfenster::*handler)())
{
    if (QAction* a = Aktion(name))
        connect(a, &QAction::triggered, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
}

void THauptfenster::KomponentenAnlegen()
{
    setMinimumSize(630, 150);
    resize(640, 491);

    Modell = new TArtikelModell(*this, this);
    Datenbereich = new QTableView(this);
    Datenbereich->setObjectName(QStringLiteral("Datenbereich"));
    Datenbereich->setModel(Modell);
    Datenbereich->setItemDelegate(new TZellMaler(Datenbereich));
    Datenbereich->setSelectionBehavior(QAbstractItemView::SelectRows);
    Datenbereich->setSelectionMode(QAbstractItemView::SingleSelection);
    Datenbereich->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Datenbereich->setWordWrap(false);
    Datenbereich->setShowGrid(false);
    // A compact list font, as the column widths of stored layouts expect.
    QFont listenschrift = Datenbereich->font();
    listenschrift.setPointSize(8);
    Datenbereich->setFont(listenschrift);
    Datenbereich->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Datenbereich->setContextMenuPolicy(Qt::CustomContextMenu);
    Datenbereich->verticalHeader()->hide();
    Datenbereich->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* kopf = Datenbereich->horizontalHeader();
    kopf->setSectionsMovable(true);
    kopf->setHighlightSections(false);
    kopf->setStretchLastSection(false);
    kopf->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kopf->setMinimumSectionSize(4);
    QFont fett = kopf->font();
    fett.setPointSize(8);
    fett.setBold(true);
    kopf->setFont(fett);
    setCentralWidget(Datenbereich);

    SpeicherIntervall = new QTimer(this);
    SpeicherIntervall->setObjectName(QStringLiteral("SpeicherIntervall"));
    SpeicherIntervall->setInterval(600000);
    connect(SpeicherIntervall, &QTimer::timeout, this, [this] { Guarded([&] { SpeicherIntervallTimer(); }); });

    MenuesAnlegen();
    SymbolleistenAnlegen();
    StatuszeileAnlegen();
    DatenbereichVerbinden();
    AnfangszustandSetzen();
}

void THauptfenster::MenuesAnlegen()
{
    QMenuBar* leiste = menuBar();
    leiste->setObjectName(QStringLiteral("Hauptmenu"));
    auto menue = [&](QWidget* eltern, const char* name, const char* titel, const std::vector<Menueintrag>& eintraege) {
        auto* m = new QMenu(QString::fromUtf8(titel), eltern);
        m->setObjectName(QLatin1String(name));
        for (const Menueintrag& e : eintraege) {
            if (!e.name) {
                m->addSeparator();
                continue;
            }
            QAction* a = NeueAktion(m, e.name, QString::fromUtf8(e.text), QKeySequence(QString::fromLatin1(e.taste)));
            if (QString::fromLatin1(e.text) == QLatin1String("-"))
                a->setSeparator(true);
            m->addAction(a);
        }
        return m;
    };
    auto liste = [](const auto& feld) { return std::vector<Menueintrag>(std::begin(feld), std::end(feld)); };

    leiste->addMenu(menue(leiste, "MenuDatei", "&Datei", liste(DateiEintraege)));
    leiste->addMenu(menue(leiste, "MenuBearbeiten", "&Bearbeiten", liste(BearbeitenEintraege)));
    MenuKategorie = menue(leiste, "MenuKategorie", "&Kategorie", liste(KategorieEintraege));
    leiste->addMenu(MenuKategorie);
    QMenu* ansicht = menue(leiste, "MenuAnsicht", "&Ansicht", liste(AnsichtEintraege));
    leiste->addMenu(ansicht);
    QMenu* leisten = new QMenu(QStringLiteral("S&ymbolleisten"), ansicht);
    leisten->setObjectName(QStringLiteral("MenuAnsichtSymbolleisten"));
    ansicht->addMenu(leisten);
    leiste->addMenu(menue(leiste, "MenuExtras", "&Extras", liste(ExtrasEintraege)));
    QMenu* online = menue(leiste, "MenuOnline", "Online", liste(OnlineEintraege));
    QMenu* email = menue(online, "MenuHilfeEmail", "&Email an den Autor",
                         {{"MenuHilfeEmailFeedback", "&Frage und Feedback", ""},
                          {"MenuHilfeEmailVerbesserung", "&Verbesserungsvorschlag", ""}});
    online->insertMenu(online->actions().value(0), email);
    leiste->addMenu(online);
    QMenu* tools = menue(leiste, "MenuTools", "&Tools", std::vector<Menueintrag>{});
    leiste->addMenu(tools)->setVisible(false);
    leiste->addMenu(menue(leiste, "MenuHilfe", "&Hilfe", liste(HilfeEintraege)));

    for (const char* n : {"N4", "MenuDateiPasswort", "MenuExtrasKategorienUebernahme"})
        Aktion(n)->setVisible(false);
    for (QAction* a : MenuKategorie->actions())
        a->setCheckable(!a->isSeparator());

    // Item popup of the list.
    DatenPopUpMenu = menue(this, "DatenPopUpMenu", "",
                           {{"DatenPopUpNeu", "&Neu...", ""},
                            {"DatenPopUpAendern", "Ä&ndern...", ""},
                            {"DatenPopUpOeffnen", "Ö&ffnen...", ""},
                            {nullptr, nullptr, nullptr},
                            {"DatenPopUpLoeschen", "&Löschen...", ""}});

    // Status-bar choices; FormCreate also hangs them into the View menu.
    StatuszeilenPopUp = new QMenu(QString::fromUtf8("Statuszeile"), this);
    StatuszeilenPopUp->setObjectName(QStringLiteral("StatuszeilenPopUp"));
    auto* mengen = new QActionGroup(this);
    auto* preise = new QActionGroup(this);
    for (const Statuseintrag& e : Statuseintraege) {
        if (!e.name) {
            StatuszeilenPopUp->addSeparator();
            continue;
        }
        QAction* a = NeueAktion(StatuszeilenPopUp, e.name, QString::fromUtf8(e.text));
        a->setCheckable(true);
        (e.gruppe == 1 ? mengen : preise)->addAction(a);
        StatuszeilenPopUp->addAction(a);
        const int gruppe = e.gruppe, modus = e.modus;
        connect(a, &QAction::triggered, this, [this, gruppe, modus] {
            Guarded([&] {
                if (gruppe == 1)
                    StatusMengeZeigen(modus);
                else
                    StatusPreisZeigen(modus);
            });
        });
    }

    DockMenu = new QMenu(this);
    DockMenu->setObjectName(QStringLiteral("DockMenu"));

    Befehl("MenuDateiNeu", &THauptfenster::MenuDateiNeuClick);
    Befehl("MenuDateiOeffnen", &THauptfenster::MenuDateiOeffnenClick);
    Befehl("MenuDateiSpeichern", &THauptfenster::MenuDateiSpeichernClick);
    Befehl("MenuDateiSpeichernunter", &THauptfenster::MenuDateiSpeichernunterClick);
    Befehl("MenuDateiBeenden", &THauptfenster::MenuDateiBeendenClick);
    Befehl("MenuDateiPasswort", &THauptfenster::SpeedKeyClick);
    Befehl("MenuKategorieAlleartikel", &THauptfenster::MenuKategorieAlleartikelClick);
    Befehl("MenuAnsichtArtikelOeffnen", &THauptfenster::DatenPopUpOeffnenClick);
    Befehl("DatenPopUpOeffnen", &THauptfenster::DatenPopUpOeffnenClick);
    for (int i = 0; i < int(Pseudokategorien.size()); ++i)
        connect(Aktion(Pseudokategorien[std::size_t(i)].menuName), &QAction::triggered, this,
                [this, i] { Guarded([&] { PseudokategorieKlick(i); }); });
}

void THauptfenster::SymbolleistenAnlegen()
{
    const Leiste leisten[] = {
        {"Datei", "Datei",
         {{"SpeedNeueDatei", "Neu", QStyle::SP_FileIcon},
          {"SpeedLaden", "Öffnen", QStyle::SP_DialogOpenButton},
          {"SpeedSpeichern", "Speichern", QStyle::SP_DialogSaveButton},
          {"SpeedKey", "Passwort", QStyle::SP_CustomBase},
          {"SpeedDruck", "Drucken", QStyle::SP_FileDialogDetailedView}}},
        {"Datensatz", "Datensatz",
         {{"SpeedNeu", "Neu", QStyle::SP_FileDialogNewFolder},
          {"SpeedAendern", "Ändern", QStyle::SP_FileDialogContentsView},
          {"SpeedLoeschen", "Löschen", QStyle::SP_TrashIcon}}},
        {"Zwischenablage", "Zwischenablage",
         {{"SpeedAusschneiden", "Ausschneiden", QStyle::SP_CustomBase},
          {"SpeedKopieren", "Kopieren", QStyle::SP_CustomBase},
          {"SpeedEinfuegen", "Einfügen", QStyle::SP_CustomBase}}},
        {"Extras", "Extras",
         {{"SpeedSuchen", "Suchen", QStyle::SP_FileDialogStart},
          {"SpeedSuchenWeiter", "Weitersuchen", QStyle::SP_ArrowForward},
          {"SpeedFilter", "Filter", QStyle::SP_FileDialogListView},
          {"SpeedWartung", "Wartung", QStyle::SP_BrowserReload},
          {"SpeedSortieren", "Sortieren", QStyle::SP_ArrowDown},
          {"SpeedInformation", "Information", QStyle::SP_MessageBoxInformation},
          {"SpeedGesamt", "Gesamt", QStyle::SP_FileDialogInfoView}}},
        {"Kategorie", "Kategorie", {{"SpeedAlles", "Alle", QStyle::SP_CustomBase}}},
        {"Pseudokategorien", "Pseudokategorien",
         {{"SpeedLoks", "Loks", QStyle::SP_CustomBase},
          {"SpeedWagen", "Wagen", QStyle::SP_CustomBase},
          {"SpeedFahrzeuge", "Fahrzeuge", QStyle::SP_CustomBase},
          {"SpeedZubehoer", "Zubehör", QStyle::SP_CustomBase}}},
    };
    QMenu* ansichtLeisten = findChild<QMenu*>(QStringLiteral("MenuAnsichtSymbolleisten"));
    for (const Leiste& l : leisten) {
        auto* t = new QToolBar(QString::fromUtf8(l.titel), this);
        t->setObjectName(QLatin1String(l.name));
        t->setIconSize(QSize(16, 16));
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t, &QWidget::customContextMenuRequested, this, [this, t](const QPoint& p) { DockMenu->popup(t->mapToGlobal(p)); });
        addToolBar(Qt::TopToolBarArea, t);
        for (const Knopf& k : l.knoepfe) {
            QAction* a = NeueAktion(t, k.name, QString::fromUtf8(k.text));
            if (k.bild != QStyle::SP_CustomBase)
                a->setIcon(style()->standardIcon(k.bild));
            a->setToolTip(QString::fromUtf8(k.text));
            t->addAction(a);
        }
        if (QLatin1String(l.name) == QLatin1String("Kategorie"))
            KategorieLeiste = t;
    }
    Aktion("SpeedKey")->setVisible(false);
    for (const char* n : {"SpeedAlles", "SpeedLoks", "SpeedWagen", "SpeedFahrzeuge", "SpeedZubehoer"})
        Aktion(n)->setCheckable(true);
    insertToolBarBreak(findChild<QToolBar*>(QStringLiteral("Kategorie")));

    // Check items for the six toolbars: one in the View menu, one in the dock menu.
    for (int i = 0; i < 6; ++i) {
        auto* t = findChild<QToolBar*>(QLatin1String(Leistennamen[i]));
        const QByteArray menuName = QByteArray("MenuDock") + Leistennamen[i];
        const QByteArray dockName = QByteArray("DockMenu") + Leistennamen[i];
        QAction* m = NeueAktion(ansichtLeisten, menuName.constData(), QString::fromUtf8(Leistentitel[i]));
        QAction* d = NeueAktion(DockMenu, dockName.constData(), QString::fromUtf8(Leistentitel[i]));
        for (QAction* a : {m, d}) {
            a->setCheckable(true);
            a->setChecked(true);
            connect(a, &QAction::triggered, t, &QWidget::setVisible);
        }
        ansichtLeisten->addAction(m);
        DockMenu->addAction(d);
        connect(t, &QToolBar::visibilityChanged, this, [m, d](bool sichtbar) {
            m->setChecked(sichtbar);
            d->setChecked(sichtbar);
        });
    }

    Befehl("SpeedNeueDatei", &THauptfenster::MenuDateiNeuClick);
    Befehl("SpeedLaden", &THauptfenster::MenuDateiOeffnenClick);
    Befehl("SpeedSpeichern", &THauptfenster::MenuDateiSpeichernClick);
    Befehl("SpeedKey", &THauptfenster::SpeedKeyClick);
    Befehl("SpeedAlles", &THauptfenster::MenuKategorieAlleartikelClick);
    for (int i = 0; i < int(Pseudokategorien.size()); ++i)
        connect(Aktion(Pseudokategorien[std::size_t(i)].buttonName), &QAction::triggered, this,
                [this, i] { Guarded([&] { PseudokategorieKlick(i); }); });
}

// Commands of a shown document start disabled; a document enables them.
void THauptfenster::AnfangszustandSetzen()
{
    for (const char* n : {"SpeedAlles", "SpeedLoks", "SpeedWagen", "SpeedFahrzeuge", "SpeedZubehoer", "SpeedSuchen",
                          "SpeedInformation", "SpeedGesamt", "SpeedEinfuegen", "SpeedFilter", "SpeedWartung",
                          "SpeedSortieren", "SpeedDruck", "SpeedNeu", "SpeedAendern", "SpeedLoeschen",
                          "MenuAnsichtGesamt", "MenuAnsichtInformationen", "MenuExtrasSuchen", "MenuDateiImportieren",
                          "MenuDateiExportieren", "MenuExtrasKategorien", "MenuAnsichtFelder", "MenuAnsichtSortierung",
                          "MenuExtrasHilfsDB", "MenuExtrasFilter", "MenuExtrasWartung", "MenuExtrasDatenstruktur",
                          "MenuDateiSpeichern", "MenuDateiSpeichernunter", "MenuDateiDrucken"})
        Aktion(n)->setEnabled(false);
    MenuKategorie->setEnabled(false);
    findChild<QMenu*>(QStringLiteral("MenuBearbeiten"))->setEnabled(false);
    // The list takes clicks once a document is there (New, Open, start file).
    Datenbereich->setEnabled(false);
}

void THauptfenster::StatuszeileAnlegen()
{
    QStatusBar* s = statusBar();
    s->setObjectName(QStringLiteral("Statuszeile"));
    s->setSizeGripEnabled(false);
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(s);
        l->setObjectName(QStringLiteral("StatuszeilePanel%1").arg(i));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setTextFormat(Qt::PlainText);
        l->setContentsMargins(2, 0, 2, 0);
        Panels[std::size_t(i)] = l;
        s->addWidget(l);
    }
    Panels[4]->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1String(TxtGeaendert)) + 12);
    s->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(s, &QWidget::customContextMenuRequested, this,
            [this, s](const QPoint& p) { StatuszeilenPopUp->popup(s->mapToGlobal(p)); });
}

void THauptfenster::DatenbereichVerbinden()
{
    QHeaderView* kopf = Datenbereich->horizontalHeader();
    // A width dragged in the heading is kept in the shown layout.
    connect(kopf, &QHeaderView::sectionResized, this, [this](int spalte, int, int breite) {
        if (ueberKopf_)
            return;
        TZellen& l = AngezeigtesLayout();
        if (spalte >= 0 && std::size_t(spalte) < l.size())
            l[std::size_t(spalte)].Breite = breite;
    });
    connect(kopf, &QHeaderView::sectionMoved, this, [this](int, int von, int nach) {
        if (ueberKopf_)
            return;
        Guarded([&] { DatenbereichColumnMoved(von, nach); });
    });
    kopf->viewport()->installEventFilter(this);
    Datenbereich->installEventFilter(this);
    Datenbereich->viewport()->installEventFilter(this);
    connect(Datenbereich, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The row under the mouse becomes the current row first.
        const QModelIndex i = Datenbereich->indexAt(p);
        if (i.isValid())
            Datenbereich->setCurrentIndex(i);
        DatenPopUpMenu->popup(Datenbereich->viewport()->mapToGlobal(p));
    });
    connect(Datenbereich, &QAbstractItemView::doubleClicked, this, [this] { Guarded([&] { DatenPopUpOeffnenClick(); }); });
    connect(Datenbereich, &QAbstractItemView::clicked, this, [this] { Guarded([&] { ArtikelbilderZeigen(); }); });
}

// ---------------------------------------------------------------- events

bool THauptfenster::eventFilter(QObject* o, QEvent* e)
{
    // A disabled list still passes its mouse events through this filter.
    if (o == Datenbereich->horizontalHeader()->viewport() && Datenbereich->isEnabled() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            if (e->type() == QEvent::MouseButtonPress)
                SpaltenbreitenGezogen = true;
            else
                QTimer::singleShot(0, this, [this] { Guarded([&] { DatenbereichMouseUp(); }); });
        }
    } else if (o == Datenbereich->viewport() && e->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        MausX = p.x();
        MausY = p.y();
    } else if (o == Datenbereich && e->type() == QEvent::KeyPress) {
        bool erledigt = false;
        Guarded([&] { erledigt = FormKeyPress(static_cast<QKeyEvent*>(e)); });
        if (erledigt)
            return true;
    }
    return QMainWindow::eventFilter(o, e);
}

bool THauptfenster::FormKeyPress(QKeyEvent* k)
{
    if (k->modifiers() & Qt::ControlModifier)
        return false;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        DatenPopUpOeffnenClick();
        return true;
    }
    if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9) {
        const int n = k->key() == Qt::Key_0 ? 10 : k->key() - Qt::Key_0;
        if (MenuKategorie->actions().size() >= 6 + n)
            ZeigeKategorie(n);
        return true;
    }
    return false;
}

void THauptfenster::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    StatusBreitenSetzen();
}

void THauptfenster::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!Gestartet)
        QTimer::singleShot(0, this, [this] { Guarded([&] { FormActivate(); }); });
}

void THauptfenster::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !Gestartet)
        Guarded([&] { FormActivate(); });
}

bool THauptfenster::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        HinweisAnzeigen(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

void THauptfenster::closeEvent(QCloseEvent* e)
{
    if (geschlossen_) {
        e->accept();
        return;
    }
    // A close query that fails on the way must not close over unsaved work.
    bool darf = false;
    Guarded([&] { darf = FormCloseQuery(); });
    if (!darf) {
        e->ignore();
        return;
    }
    Guarded([&] { FormClose(); });
    geschlossen_ = true;
    e->accept();
}
