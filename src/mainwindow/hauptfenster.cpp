#include "mainwindow/hauptfenster.h"
#include "mainwindow/fensterdienste.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/ui/dialogs.h"
#include "platform/format.h"
#include "platform/ui/guard.h"
#include "platform/paths.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QSessionManager>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <utility>

// ---------------------------------------------------------------- components

THauptfenster::THauptfenster(const QStringList& argumente, QWidget* parent) : QMainWindow(parent), argumente_(argumente)
{
    setObjectName(QStringLiteral("Hauptfenster"));
    dienste_ = std::make_unique<Fensterdienste>(*this);
    VorlageEingeben = EingabefensterAlsFormular(*this);
    KomponentenAnlegen();
    FormCreate();
    // The session's end asks as a close of the window does.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& sitzung) {
        if (!Sitzungsende([&sitzung] { return sitzung.allowsInteraction(); }))
            sitzung.cancel();
    });
}

THauptfenster::~THauptfenster()
{
    // The list's model asks this window for its layout; the view must not
    // reach it once the window is half destroyed.
    delete Modell;
    Modell = nullptr;
    FormDestroy();
}

QString THauptfenster::Panel(int i) const
{
    return i >= 0 && i < 5 && Panels[std::size_t(i)] ? Panels[std::size_t(i)]->text() : QString();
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

    AktionenAnlegen();
    StatuszeileAnlegen();
    DatenbereichVerbinden();
    BefehleFreigeben();  // nothing of a document yet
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
        l->installEventFilter(this);
    }
    s->installEventFilter(this);
    Panels[4]->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1String(TxtGeaendert)) + 12);
    s->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(s, &QWidget::customContextMenuRequested, this,
            [this, s](const QPoint& p) { Aktionen.StatuszeilenPopUp->popup(s->mapToGlobal(p)); });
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
    connect(Datenbereich, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The row under the mouse becomes the current row first.
        const QModelIndex i = Datenbereich->indexAt(p);
        if (i.isValid())
            Datenbereich->setCurrentIndex(i);
        Aktionen.DatenPopUpMenu->popup(Datenbereich->viewport()->mapToGlobal(p));
    });
    connect(Datenbereich, &QAbstractItemView::doubleClicked, this,
            [this] { Guarded([&] { DatenPopUpOeffnenClick(); }); });
    // The picture windows follow the current row however it moves: keys,
    // mouse, commands.
    connect(Datenbereich->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (bilderHalten_)
            return;
        zeileGedrueckt_ = true;
        Guarded([&] { ArtikelbilderZeigen(); });
    });
    Datenbereich->viewport()->installEventFilter(this);
    // A click on the current row shows its pictures again; one that moved
    // the row has shown them.
    connect(Datenbereich, &QAbstractItemView::clicked, this, [this] {
        if (!std::exchange(zeileGedrueckt_, false))
            Guarded([&] { ArtikelbilderZeigen(); });
    });
}

// ---------------------------------------------------------------- events

bool THauptfenster::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && o->isWidgetType()
        && (o == statusBar() || static_cast<QWidget*>(o)->parentWidget() == statusBar())) {
        const QPoint p = static_cast<QWidget*>(o)->mapTo(this, static_cast<QMouseEvent*>(e)->position().toPoint());
        Guarded([&] { StatuszeileDblClick(p.x()); });
        return true;
    }
    if (o == Datenbereich->viewport() && e->type() == QEvent::MouseButtonPress)
        zeileGedrueckt_ = false;
    // A disabled list still passes its mouse events through this filter.
    if (o == Datenbereich->horizontalHeader()->viewport() && Datenbereich->isEnabled()
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            if (e->type() == QEvent::MouseButtonPress)
                SpaltenbreitenGezogen = true;
            else
                QTimer::singleShot(0, this, [this] { Guarded([&] { DatenbereichMouseUp(); }); });
        }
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
        if (int(kategorieEintraege_.size()) >= n)
            AnsichtWechseln(n);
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
        // Menu entries have no hint of their own: a command's hint belongs
        // to its button, though the two share the action.
        const bool menue = qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
        HinweisAnzeigen(menue ? QString() : static_cast<QStatusTipEvent*>(e)->tip());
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
    // Not from inside the progress of a running open or save.
    if (pumpt_ > 0) {
        e->ignore();
        return;
    }
    // A close query that fails on the way must not close over unsaved work.
    // The session's end may have asked it already.
    bool darf = frageBeantwortet_;
    if (!darf)
        Guarded([&] { darf = FormCloseQuery(); });
    if (!darf) {
        e->ignore();
        return;
    }
    Guarded([&] { FormClose(); });
    // Whatever an earlier end without a user kept, this end was the user's.
    WiederherstellungVergessen();
    geschlossen_ = true;
    e->accept();
}
