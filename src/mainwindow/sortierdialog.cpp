/*
 * Lets the user pick the standard order or up to three sort fields with a direction each, and
 * turns that choice into signed field codes. SortierdialogAusfuehren drives a run: it builds the
 * dialog, appends the extra field names, hands in the current keys, lets FormShow set the controls
 * and then waits for the user. The OK button writes the controls back into Sortierfelder before
 * the dialog closes, and the caller's variables change after that.
 */
#include "mainwindow/sortierdialog.h"

#include "platform/ui/dialograhmen.h"
#include "mainwindow/core/sortierung.h"
#include "model/feldcodes.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/knoepfe.h"
#include "platform/ui/modaldialog.h"
#include "settings/ui/locale.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString Name(const char* n, int k)
{
    return QString::fromLatin1(n) + QString::number(k);
}
}  // namespace

TSortFenster::TSortFenster(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SortFenster"));
    setWindowTitle(QStringLiteral("Sortierung der Artikel"));
    setModal(true);
    Dialograhmen(this, Schliessen::Abbrechen);
    Sortierfelder.fill(KeinSortierfeld);

    auto* haupt = new QVBoxLayout(this);
    Standardsort = new QRadioButton(QStringLiteral("Standardsortierung verwenden"), this);
    Standardsort->setObjectName(QStringLiteral("Standardsort"));
    FreieSort = new QRadioButton(QStringLiteral("Sortierung frei definieren"), this);
    FreieSort->setObjectName(QStringLiteral("FreieSort"));
    haupt->addWidget(Standardsort);
    haupt->addWidget(FreieSort);

    for (int k = 0; k < 3; ++k) {
        auto* box = new QGroupBox(
            k == 0 ? QStringLiteral("Zuerst sortieren nach") : QStringLiteral("Anschließend nach"), this);
        box->setObjectName(Name("GroupBox", k + 1));
        auto* zeile = new QHBoxLayout(box);
        auto* liste = new QComboBox(box);
        liste->setObjectName(Name("Sortierung", k + 1));
        liste->setEditable(false);
        liste->setMinimumContentsLength(22);
        // The box as parent keeps this pair of radio buttons exclusive among themselves, so the
        // three directions and the mode choice above don't switch each other off.
        auto* auf = new QRadioButton(QStringLiteral("Aufsteigend"), box);
        auf->setObjectName(QStringLiteral("Sort%1Auf").arg(k + 1));
        auf->setChecked(true);
        auto* ab = new QRadioButton(QStringLiteral("Absteigend"), box);
        ab->setObjectName(QStringLiteral("Sort%1Ab").arg(k + 1));
        zeile->addWidget(liste, 1);
        zeile->addWidget(auf);
        zeile->addWidget(ab);
        haupt->addWidget(box);
        GroupBox[std::size_t(k)] = box;
        Sortierung[std::size_t(k)] = liste;
        Auf[std::size_t(k)] = auf;
        Ab[std::size_t(k)] = ab;
    }

    OK = Knopf(this, "OK", QStringLiteral("OK"));
    OK->setDefault(true);
    Abbruch = Knopf(this, "Abbruch", QStringLiteral("Abbruch"));
    haupt->addLayout(Knopfzeile({OK, Abbruch}));

    // Switching modes fires toggled on both buttons, once with false for the one going off; the
    // test lets just the newly chosen mode act.
    connect(Standardsort, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            StandardsortClick();
    });
    connect(FreieSort, &QRadioButton::toggled, this, [this](bool an) {
        if (an)
            FreieSortClick();
    });
    connect(OK, &QPushButton::clicked, this, [this] {
        OKClick();
        done(mrOk);
    });
    connect(Abbruch, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // FormCreate
    Lokalisieren();
    // The blank entry at index 0 stands for no sort field. It must stay first, because resets and
    // out-of-range positions fall back to index 0.
    Sortierung[0]->addItem(QString());
    for (const Sortierlisteneintrag& e : Sortierfeldliste())
        Sortierung[0]->addItem(QString::fromLatin1(e.text));
    for (int k = 1; k < 3; ++k)
        for (int i = 0; i < Sortierung[0]->count(); ++i)
            Sortierung[std::size_t(k)]->addItem(Sortierung[0]->itemText(i));
    Standardsort->setChecked(true);
    SortierungFreigeben(false);
}

void TSortFenster::Lokalisieren()
{
    FormularLokalisieren(this);
}

// Must run before FormShow, which resets a key to the blank entry if its index lies beyond the end
// of the list. A second call would add the names twice.
void TSortFenster::ZusatzfelderAnhaengen(const std::array<AnsiString, 11>& namen)
{
    for (QComboBox* liste : Sortierung)
        for (const AnsiString& n : namen)
            liste->addItem(n.toQString());
}

void TSortFenster::SortierungFreigeben(bool an)
{
    for (int k = 0; k < 3; ++k) {
        GroupBox[std::size_t(k)]->setEnabled(an);
        Sortierung[std::size_t(k)]->setEnabled(an);
        Auf[std::size_t(k)]->setEnabled(an);
        Ab[std::size_t(k)]->setEnabled(an);
    }
}

void TSortFenster::FreieSortClick()
{
    SortierungFreigeben(true);
}

// Clears the chosen fields as well as disabling them, so returning to the free mode starts from
// blank lists; the directions stay as they were.
void TSortFenster::StandardsortClick()
{
    SortierungFreigeben(false);
    for (QComboBox* liste : Sortierung)
        liste->setCurrentIndex(0);
}

void TSortFenster::FormShow()
{
    if (SortfeldGesetzt(Sortierfelder[0])) {
        FreieSortClick();
        FreieSort->setChecked(true);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const int index = FeldcodeZuIndex(Sortierfelder[k]);
        Sortierung[k]->setCurrentIndex(index < Sortierung[k]->count() ? index : 0);
        // The sign carries the direction: 3 checks ascending, -3 descending. KeinSortierfeld is
        // positive, so an empty key shows as ascending.
        if (Sortierfelder[k] >= 0)
            Auf[k]->setChecked(true);
        else
            Ab[k]->setChecked(true);
    }
}

void TSortFenster::OKClick()
{
    for (std::size_t k = 0; k < 3; ++k) {
        const std::int32_t code = IndexZuFeldcode(Sortierung[k]->currentIndex());
        // No field is tested first, so KeinSortierfeld is never negated and still compares equal
        // later. Code 4 with descending chosen becomes -4.
        Sortierfelder[k] = code == 0 ? KeinSortierfeld : Auf[k]->isChecked() ? code : -code;
    }
}

bool SortierdialogAusfuehren(QWidget* owner, std::array<std::int32_t, 3>& schluessel, bool& standardAktiv,
                             const std::array<AnsiString, 11>& zusatznamen)
{
    TSortFenster dlg(owner);
    dlg.ZusatzfelderAnhaengen(zusatznamen);
    dlg.Sortierfelder = schluessel;
    if (standardAktiv) {
        dlg.Standardsort->setChecked(true);
        dlg.StandardsortClick();
    } else {
        dlg.FreieSort->setChecked(true);
        dlg.FreieSortClick();
    }
    dlg.FormShow();
    const int ergebnis = DialogAusfuehren(dlg);
    // Any result but OK leaves both of the caller's values as they were.
    if (ergebnis != mrOk)
        return false;
    schluessel = dlg.Sortierfelder;
    // The free mode with three empty keys also counts as the standard order. The test reads the
    // new keys, so they have to be copied first.
    standardAktiv = dlg.Standardsort->isChecked()
        || (schluessel[0] == KeinSortierfeld && schluessel[1] == KeinSortierfeld && schluessel[2] == KeinSortierfeld);
    return true;
}
