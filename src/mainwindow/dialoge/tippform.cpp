/*
 * Shows tips from an ini file one at a time and remembers the position in a variable of the
 * caller. FormCreate loads the section and calls NaechsterClick at once, so opening the window
 * already moves on by one tip. letzterTipp_ is a reference: each step writes straight through to
 * the caller's variable, which must outlive the window.
 */
#include "mainwindow/dialoge/tippform.h"

#include "platform/ui/dialograhmen.h"
#include "platform/format.h"
#include "platform/ui/knoepfe.h"
#include "settings/ui/locale.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

std::int32_t NaechsterTipp(std::int32_t letzter, int anzahl)
{
    // A stored index can be anything (a damaged store): wrap whatever it is.
    if (letzter >= 0 && letzter < anzahl - 1)
        return letzter + 1;
    // With 3 tips, 0 gives 1, 1 gives 2, and 2, -1 or 99 give 0. With no tips the result is 0 as
    // well, which is then not a valid index.
    return 0;
}

TTippform::TTippform(QWidget* owner, std::int32_t& letzterTipp, const QString& tippdatei)
    : QDialog(owner), letzterTipp_(letzterTipp)
{
    setObjectName(QStringLiteral("Tippform"));
    setWindowTitle(QStringLiteral("Tipp des Tages"));
    setWindowFlags(Qt::Tool);
    Dialograhmen(this, Schliessen::Nein);
    setModal(true);
    resize(285, 229);

    auto* haupt = new QVBoxLayout(this);
    Tippnummer = new QLabel(this);
    Tippnummer->setObjectName(QStringLiteral("Tippnummer"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(15);
    f.setBold(true);
    f.setItalic(true);
    Tippnummer->setFont(f);
    Tippnummer->setStyleSheet(QStringLiteral("color: #800000"));
    haupt->addWidget(Tippnummer);

    Tipp = new QTextBrowser(this);
    Tipp->setObjectName(QStringLiteral("Tipp"));
    Tipp->setReadOnly(true);
    Tipp->setOpenLinks(false);
    Tipp->setFocusPolicy(Qt::NoFocus);
    Tipp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    haupt->addWidget(Tipp, 1);

    NoMoreTipps = new QCheckBox(QStringLiteral("&Keine weiteren Tipps anzeigen"), this);
    NoMoreTipps->setObjectName(QStringLiteral("NoMoreTipps"));
    haupt->addWidget(NoMoreTipps);

    Naechster = Knopf(this, "Naechster", QStringLiteral("&Nächster Tipp"));
    Ok = Knopf(this, "Ok", QStringLiteral("&OK"));
    Ok->setDefault(true);
    haupt->addLayout(Knopfzeile({Naechster, Ok}));
    setTabOrder(Naechster, Ok);
    setTabOrder(Ok, NoMoreTipps);

    connect(Naechster, &QPushButton::clicked, this, &TTippform::NaechsterClick);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate(tippdatei);
}

// If the file or its section "Tips" cannot be found, tipps_ stays empty and the window still
// opens. NaechsterClick must follow the translation, as it sets the number text itself.
void TTippform::FormCreate(const QString& tippdatei)
{
    const QString pfad = tippdatei.isEmpty() ? QDir(Programmordner()).filePath(QStringLiteral("tips.swb")) : tippdatei;
    if (auto ini = IniFile::load(pfad)) {
        datei_ = std::move(*ini);
        if (const IniFile::Section* s = datei_.section("Tips"))
            tipps_ = s->entries;
    }
    FormularLokalisieren(this);
    NaechsterClick();
}

void TTippform::NaechsterClick()
{
    // A stored 4 among 10 tips becomes 5 and is shown as number 6. The early return below keeps an
    // empty list from being indexed.
    letzterTipp_ = NaechsterTipp(letzterTipp_, Anzahl());
    Tippnummer->setText(Format(TxtTippNummer, {letzterTipp_ + 1, Anzahl()}));
    if (tipps_.empty())
        return;
    // Looked up by key: with two equal keys the first one's text is shown.
    const AnsiString text = datei_.value("Tips", tipps_[std::size_t(letzterTipp_)].key.view());
    Tipp->setPlainText(text.toQString());
}

// Naechster comes first in the tab order, so the focus is put on Ok explicitly.
void TTippform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Ok->setFocus();
}

bool TippDesTagesZeigen(QWidget* owner, std::int32_t& letzterTipp, bool tippdesTages, const QString& tippdatei)
{
    TTippform form(owner, letzterTipp, tippdatei);
    if (owner) {
        // An owner at 100 that is 800 wide and a window 300 wide give 100 + 250 = 350 as the left
        // edge. adjustSize has to come first, since the sum uses the final size.
        const QRect o = owner->frameGeometry();
        form.adjustSize();
        form.move(o.left() + (o.width() - form.frameGeometry().width()) / 2,
                  o.top() + (o.height() - form.frameGeometry().height()) / 2);
    }
    form.NoMoreTipps->setChecked(!tippdesTages);
    form.exec();
    // The box is the inverse of the switch and is read however the window was closed, Escape
    // included.
    return !form.NoMoreTipps->isChecked();
}
