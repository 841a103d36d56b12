#include "platform/ui/steuertabelle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace steuertabelle {

Bauplan::Bauplan(QWidget* form, bool nurText) : form_(form), nurText_(nurText) {}

QWidget* Bauplan::teil(const char* name) const
{
    return name ? teile_.value(QLatin1String(name)) : nullptr;
}

QGridLayout* Bauplan::raster(const char* container)
{
    QWidget* c = teil(container);
    if (!c)
        return nullptr;
    QGridLayout*& g = raster_[c];
    if (!g)
        g = new QGridLayout(c);
    return g;
}

QWidget* Bauplan::bauen(Art art, const Angaben& a)
{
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
        if (editierbar)
            c->setInsertPolicy(QComboBox::NoInsert);
        if (a.eintraege)
            c->addItems(QString::fromUtf8(a.eintraege).split(QLatin1Char('|')));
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
    case Art::Werkzeugknopf: w = new QToolButton(eltern); break;
    case Art::Listenfeld: w = new QListWidget(eltern); break;
    case Art::Tafel: w = new QFrame(eltern); break;
    }
    w->setObjectName(QLatin1String(a.name));
    teile_.insert(w->objectName(), w);
    if (a.breite > 0)
        w->setMaximumWidth(a.breite);
    if (a.merkmale & Gesperrt)
        w->setEnabled(false);
    if (a.merkmale & Versteckt)
        w->setVisible(false);
    if (a.merkmale & OhneRand)
        raster(a.name)->setContentsMargins(0, 0, 0, 0);
    if (auto* register_ = qobject_cast<QTabWidget*>(eltern)) {
        register_->addTab(w, text);
    } else if (a.in) {
        raster(a.in)->addWidget(w, a.zeile, a.spalte, a.zeilen, a.spalten);
    }
    return w;
}

void Bauplan::partnerSetzen(const Angaben& a)
{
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
        if (d.spalte < 0)
            g->setRowStretch(d.zeile, 1);
        else
            g->setColumnStretch(d.spalte, 1);
    }
}

}  // namespace steuertabelle
