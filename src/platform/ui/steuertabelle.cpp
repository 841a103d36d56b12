/*
 * Creates widgets and menu entries from table rows and records widgets and menus by name in
 * teile_, so that later rows can refer to them as container, buddy or parent menu. bauen makes a
 * control, applies its flags and puts it into the container's grid or tab bar; raster creates that
 * grid on first use. partnerSetzen and dehnen look names up in the same hash and skip unknown
 * ones, so they run after the rows they refer to are built.
 */
#include "platform/ui/steuertabelle.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>

namespace steuertabelle {

Bauplan::Bauplan(QWidget* form, bool nurText) : form_(form), nurText_(nurText)
{
    // Registered like a built control, so that rows can name the form as their container; a form
    // without a name cannot be found this way.
    if (!form->objectName().isEmpty())
        teile_.insert(form->objectName(), form);
}

namespace {
void Ausrichten(QLabel* l, unsigned merkmale)
{
    // Mitte wins when both flags are set; with neither, the label keeps Qt's default alignment.
    if (merkmale & Mitte)
        l->setAlignment(Qt::AlignCenter);
    else if (merkmale & Rechts)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
}  // namespace

QWidget* Bauplan::teil(const char* name) const
{
    return name ? teile_.value(QLatin1String(name)) : nullptr;
}

QGridLayout* Bauplan::raster(const char* container)
{
    QWidget* c = teil(container);
    if (!c)
        return nullptr;
    // A reference into the hash: the first call for a container inserts a null entry and fills it
    // with a grid that installs itself on c, later calls return the same grid.
    QGridLayout*& g = raster_[c];
    if (!g)
        g = new QGridLayout(c);
    return g;
}

QWidget* Bauplan::bauen(Art art, const Angaben& a)
{
    // Without a container name the form becomes the parent, but the control enters no layout here.
    QWidget* eltern = a.in ? teil(a.in) : form_;
    Q_ASSERT_X(eltern, "steuertabelle", "a container must come before its controls");
    const QString text = QString::fromUtf8(a.text ? a.text : "");
    const bool an = a.merkmale & An;
    QWidget* w = nullptr;
    switch (art) {
    case Art::Rahmen: w = new QWidget(eltern); break;
    case Art::Register: w = new QTabWidget(eltern); break;
    case Art::Beschriftung: {
        auto* l = new QLabel(text, eltern);
        if (nurText_)
            l->setTextFormat(Qt::PlainText);
        l->setWordWrap(a.merkmale & Umbruch);
        Ausrichten(l, a.merkmale);
        w = l;
        break;
    }
    case Art::Klickbeschriftung: {
        // Looks clickable: a hand over it, its text underlined.
        auto* l = new TKlickLabel(text, eltern);
        if (nurText_)
            l->setTextFormat(Qt::PlainText);
        Ausrichten(l, a.merkmale);
        l->setCursor(Qt::PointingHandCursor);
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        w = l;
        break;
    }
    case Art::Schalter: {
        auto* c = new QCheckBox(text, eltern);
        c->setChecked(an);
        w = c;
        break;
    }
    case Art::Wahlknopf: {
        auto* r = new QRadioButton(text, eltern);
        // Radio buttons with the same parent exclude each other, so of several rows marked An the
        // last one built stays checked.
        r->setChecked(an);
        w = r;
        break;
    }
    case Art::Zeile: {
        auto* e = new QLineEdit(text, eltern);
        e->setReadOnly(a.merkmale & NurLesen);
        if (a.merkmale & Verdeckt)
            e->setEchoMode(QLineEdit::Password);
        if (a.laenge > 0)
            e->setMaxLength(a.laenge);
        w = e;
        break;
    }
    case Art::Auswahl: {
        auto* c = new QComboBox(eltern);
        const bool editierbar = !(a.merkmale & Liste);
        c->setEditable(editierbar);
        // Otherwise pressing Enter in the edit would add the typed text to the list.
        if (editierbar)
            c->setInsertPolicy(QComboBox::NoInsert);
        if (a.eintraege)
            c->addItems(QString::fromUtf8(a.eintraege).split(QLatin1Char('|')));
        // The text is set after the entries, because adding items to an empty box selects the
        // first and would overwrite it: with "A|B" and text "X" the edit shows X. A pure drop-down
        // list has no line edit, so text and laenge are ignored there.
        if (editierbar) {
            c->setEditText(text);
            if (a.laenge > 0)
                c->lineEdit()->setMaxLength(a.laenge);
        }
        w = c;
        break;
    }
    case Art::Gruppe: w = new QGroupBox(text, eltern); break;
    case Art::Knopf: {
        w = new QPushButton(text, eltern);
        break;
    }
    case Art::Werkzeugknopf: {
        w = new QToolButton(eltern);
        w->setToolTip(text);
        break;
    }
    case Art::Listenfeld: w = new QListWidget(eltern); break;
    case Art::Tafel: w = new QFrame(eltern); break;
    case Art::Tabelle: w = new QTableWidget(eltern); break;
    }
    w->setObjectName(QLatin1String(a.name));
    // Must come before the OhneRand step, which finds w by its name. A second control with the
    // same name replaces the first in the lookup.
    teile_.insert(w->objectName(), w);
    if (a.breite > 0)
        w->setMaximumWidth(a.breite);
    if (a.merkmale & Gesperrt)
        w->setEnabled(false);
    // An explicit hide also keeps the control hidden when its parent is shown.
    if (a.merkmale & Versteckt)
        w->setVisible(false);
    if (a.merkmale & OhneRand)
        raster(a.name)->setContentsMargins(0, 0, 0, 0);
    // A child of a tab widget becomes a page with its text as the tab title, and its grid cell is
    // not used.
    if (auto* register_ = qobject_cast<QTabWidget*>(eltern)) {
        register_->addTab(w, text);
    } else if (a.in) {
        raster(a.in)->addWidget(w, a.zeile, a.spalte, a.zeilen, a.spalten);
    }
    return w;
}

void Bauplan::partnerSetzen(const Angaben& a)
{
    // Does nothing for rows that are not labels. It is a separate step because a label usually
    // comes before the control it names.
    auto* l = qobject_cast<QLabel*>(teil(a.name));
    if (l && a.partner)
        if (QWidget* p = teil(a.partner))
            l->setBuddy(p);
}

void Bauplan::dehnen(std::span<const Dehnung> dehnungen)
{
    for (const Dehnung& d : dehnungen) {
        QGridLayout* g = raster(d.in);
        if (!g)
            continue;
        // A row 2 with spalte -1 stretches row 2; zeile -1 with spalte 1 stretches column 1.
        if (d.spalte < 0)
            g->setRowStretch(d.zeile, d.faktor);
        else
            g->setColumnStretch(d.spalte, d.faktor);
    }
}

QAction* Bauplan::menuepunkt(QMenuBar* leiste, const Menueangaben& m)
{
    auto* menue = qobject_cast<QMenu*>(teil(m.in));
    Q_ASSERT_X(menue || !m.in, "steuertabelle", "a menu must come before its items");
    const QString text = QString::fromUtf8(m.text ? m.text : "");
    switch (m.art) {
    case Menueart::Menue: {
        QMenu* neu = menue ? menue->addMenu(text) : leiste->addMenu(text);
        neu->setObjectName(QLatin1String(m.name));
        // Menus share the name table with the controls, which lets later rows name them as parent;
        // a name used by both would hide the earlier one.
        teile_.insert(neu->objectName(), neu);
        return nullptr;
    }
    case Menueart::Trenner:
        if (menue)
            menue->addSeparator();
        return nullptr;
    case Menueart::Punkt: break;
    }
    QAction* a = menue ? menue->addAction(text) : leiste->addAction(text);
    a->setObjectName(QLatin1String(m.name));
    // Only a checkable action displays its state, so An without Haken shows no mark.
    a->setCheckable(m.merkmale & Haken);
    a->setChecked(m.merkmale & An);
    return a;
}

}  // namespace steuertabelle
