/*
 * Carries an item's notes through a dialog: the caller fills it with NotizAnzeigen, runs it and
 * reads Notiz after OK. Line ends are LF inside the editor and CR LF outside, converted once in
 * each direction.
 */
#include "itemwindows/notizeditor.h"

#include "model/kategorie.h"
#include "settings/locale.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNotizeditor::TNotizeditor(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Notizeditor"));
    setWindowTitle(QStringLiteral("Begleittext"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    AnsichtText = new QPlainTextEdit(this);
    AnsichtText->setObjectName(QStringLiteral("AnsichtText"));
    haupt->addWidget(AnsichtText);
    auto* knoepfe = new QHBoxLayout;
    NotizOk = new QPushButton(QStringLiteral("&Ok"), this);
    NotizOk->setObjectName(QStringLiteral("NotizOk"));
    NotizAbbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    NotizAbbruch->setObjectName(QStringLiteral("NotizAbbruch"));
    knoepfe->addStretch();
    knoepfe->addWidget(NotizOk);
    knoepfe->addWidget(NotizAbbruch);
    haupt->addLayout(knoepfe);
    connect(NotizOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(NotizAbbruch, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 320);
    // Comes last because the texts are looked up by object name, so the controls must exist and be
    // named by now.
    FormularLokalisieren(this);
}

// An item without notes gives an empty editor, which also clears text shown earlier.
void TNotizeditor::NotizAnzeigen(const TDaten& artikel)
{
    // Line breaks as the files keep them (CR LF) become the editor's own.
    QString t = artikel.Notiz() ? artikel.Notiz()->Text.toQString() : QString();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    AnsichtText->setPlainText(t);
}

AnsiString TNotizeditor::Notiz() const
{
    QString t = AnsichtText->toPlainText();
    // The editor's text has LF alone between lines, so no CR gets doubled.
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return AnsiString::fromQString(t);
}
