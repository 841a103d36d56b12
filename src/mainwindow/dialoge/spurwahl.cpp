/*
 * Asks for gauge, options and currency symbol and writes the answers into the document. The work
 * is split: OkClick stores only Spurweitenindex, while SpurweiteWaehlenDialog copies the rest from
 * the controls once the dialog has ended. There is no way to cancel, since reject() runs OkClick
 * too, and so the result code is not looked at. The document is held by reference and must outlive
 * the dialog.
 */
#include "mainwindow/dialoge/spurwahl.h"

#include "platform/ui/dialograhmen.h"
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "platform/format.h"
#include "platform/ui/modaldialog.h"
#include "settings/ui/locale.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TSpurwahl::TSpurwahl(Dokument& dok, QWidget* owner, const AnsiString& sammlerkatalog) : QDialog(owner), dok_(dok)
{
    setObjectName(QStringLiteral("Spurwahl"));
    setWindowTitle(QStringLiteral("Bitte wählen Sie die Spurweite"));
    Dialograhmen(this, Schliessen::Nein);
    setModal(true);

    auto* haupt = new QVBoxLayout(this);
    BitteWaehlen = new QLabel(QStringLiteral("Bitte wählen Sie die Spurweite Ihrer Sammlung."), this);
    BitteWaehlen->setObjectName(QStringLiteral("BitteWaehlen"));
    Hinweis = new QLabel(QStringLiteral("Die Spurweite bestimmt die Vorgaben der Gleislängen und der Statistik."),
                         this);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Label2 = new QLabel(QStringLiteral("Diese Angaben gelten nur für die neue Datei."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {BitteWaehlen, Hinweis, Label2}) {
        l->setWordWrap(true);
        haupt->addWidget(l);
    }

    auto* raster = new QGridLayout;
    SpurweiteT = new QLabel(QStringLiteral("&Spurweite:"), this);
    SpurweiteT->setObjectName(QStringLiteral("SpurweiteT"));
    Spurweite = new QComboBox(this);
    Spurweite->setObjectName(QStringLiteral("Spurweite"));
    Spurweite->setEditable(false);
    SpurweiteT->setBuddy(Spurweite);
    raster->addWidget(SpurweiteT, 0, 0);
    raster->addWidget(Spurweite, 0, 1);
    haupt->addLayout(raster);

    Puko = new QCheckBox(
        QStringLiteral("Unterstützung für &Mittelleitersysteme (z. B. Märklin® oder Trix® Express) aktivieren"), this);
    Puko->setObjectName(QStringLiteral("Puko"));
    Puko->setChecked(true);
    Kollnummer = new QCheckBox(QStringLiteral("Unterstützung für Sammlerkataloge aktivieren"), this);
    Kollnummer->setObjectName(QStringLiteral("Kollnummer"));
    haupt->addWidget(Puko);
    haupt->addWidget(Kollnummer);

    Label1 = new QLabel(QStringLiteral("Währungssymbol:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    haupt->addWidget(Label1);
    // The three radio buttons exclude each other only because they share this dialog as parent.
    // Another radio button with the same parent would join the group.
    Wae_Windows = new QRadioButton(this);
    Wae_Windows->setObjectName(QStringLiteral("Wae_Windows"));
    Wae_Euro_Sym = new QRadioButton(QStringLiteral("€"), this);
    Wae_Euro_Sym->setObjectName(QStringLiteral("Wae_Euro_Sym"));
    Wae_Euro_Sym->setChecked(true);
    Wae_Euro_ISO = new QRadioButton(QStringLiteral("EUR"), this);
    Wae_Euro_ISO->setObjectName(QStringLiteral("Wae_Euro_ISO"));
    for (QRadioButton* r : {Wae_Windows, Wae_Euro_Sym, Wae_Euro_ISO})
        haupt->addWidget(r);

    Ok = new QPushButton(QStringLiteral("&Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setDefault(true);
    haupt->addWidget(Ok, 0, Qt::AlignHCenter);

    // Connected before FormCreate, so that filling the list and selecting the gauge there already
    // run SpurweiteChange. The initial tick of Puko therefore comes from the preset gauge, not
    // from the setChecked(true) above.
    connect(Spurweite, &QComboBox::currentIndexChanged, this, &TSpurwahl::SpurweiteChange);
    connect(Ok, &QPushButton::clicked, this, &TSpurwahl::OkClick);
    FormCreate(sammlerkatalog);
}

void TSpurwahl::FormCreate(const AnsiString& sammlerkatalog)
{
    // The order fixes the meaning of Spurweitenindex: it is the position in Spurweitennamen, and
    // the entry for other gauges comes one past the last name.
    for (const char* n : Spurweitennamen)
        Spurweite->addItem(QString::fromLatin1(n));
    Spurweite->addItem(QString::fromLatin1(TxtAndereSpurweiten));
    FormularLokalisieren(this);
    // After the translation, which would otherwise replace the catalogue's name.
    if (!sammlerkatalog.empty())
        Kollnummer->setText(Format(TxtSammlerkatalogAktivieren, {sammlerkatalog}));
    // Selects the fourth entry, which works only once the list is filled.
    Spurweite->setCurrentIndex(3);
    Wae_Windows->setText(dok_.Dateiwaehrung.toQString());
    // The document's currency is a choice of its own only when it is none of
    // the two euro texts (a second "EUR" or "€" would be the same choice).
    const QString eigene = Wae_Windows->text();
    // A document currency such as "DM" gets its own button; with "EUR" or an empty text only the
    // two euro buttons remain.
    Wae_Windows->setVisible(!eigene.isEmpty() && eigene != Wae_Euro_Sym->text() && eigene != Wae_Euro_ISO->text());
}

// Each change of gauge sets the box anew, on for "H0/00" and off for others, and so discards a
// tick the user made before. To keep a different setting, choose the gauge first.
void TSpurwahl::SpurweiteChange()
{
    Puko->setChecked(Spurweite->currentText() == QLatin1String("H0/00"));
}

void TSpurwahl::OkClick()
{
    dok_.Spurweitenindex = Spurweite->currentIndex();
    done(mrOk);
}

// done() does not call reject(), so passing Escape on to OkClick cannot loop.
void TSpurwahl::reject()
{
    OkClick();
}

void SpurweiteWaehlenDialog(Dokument& dok, QWidget* owner, const AnsiString& sammlerkatalog)
{
    TSpurwahl dlg(dok, owner, sammlerkatalog);
    QApplication::beep();
    DialogAusfuehren(dlg);
    dok.Mittelleiterunterstuetzung = dlg.Puko->isChecked() ? 1 : 0;
    dok.Sammlerkatalogunterstuetzung = dlg.Kollnummer->isChecked() ? 1 : 0;
    dok.Spurweitenname = AnsiString::fromQString(dlg.Spurweite->currentText());
    // With Wae_Windows chosen neither branch applies and Dateiwaehrung stays as it was. The euro
    // sign is preselected, so it replaces the document's currency unless another button is chosen.
    // It is stored as the single byte 0x80, its code in Windows-1252.
    if (dlg.Wae_Euro_ISO->isChecked())
        dok.Dateiwaehrung = "EUR";
    else if (dlg.Wae_Euro_Sym->isChecked())
        dok.Dateiwaehrung = AnsiString("\x80");
}
