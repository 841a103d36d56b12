#include "subsidiary/ui/adressformular.h"

#include "platform/ui/dialograhmen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fokus.h"
#include "platform/ui/guard.h"
#include "platform/ui/knoepfe.h"
#include "platform/ui/shell.h"
#include "settings/ui/locale.h"
#include "settings/sprachdatei.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace {
// The edits in tab order: box, row, column pair in the box's grid.
struct Adressfeld {
    const char* name;
    const char* label;  // objectName of the label, nullptr: shares the row's label
    const char* caption;
    int member;  // TAddress::Member index
    int box;     // 0 postal, 1 telecommunication, 2 online
    int zeile;
    int spalte;  // 0 main edit, 1 second edit of the row
};
constexpr Adressfeld kFelder[] = {
    {"Anzeigename", "AnzeigenameText", "Anzeigename", 1, 0, 0, 0},
    {"Kuerzel", "KuerzelText", "Kürzel (maximal 3 Stellen)", 2, 0, 1, 0},
    {"Name", "NameText", "Name / Firma", 0, 0, 2, 0},
    {"Strasse", "StrasseText", "Straße/Hausnummer", 5, 0, 3, 0},
    {"Hausnummer", nullptr, nullptr, 6, 0, 3, 1},
    {"Postfach", "PostfachText", "Postfach/Postleitzahl des Postfachs", 4, 0, 4, 0},
    {"PLZ_Postfach", nullptr, nullptr, 8, 0, 4, 1},
    {"PLZ", "PLZText", "Postleitzahl Hausadresse/Ort", 9, 0, 5, 0},
    {"Ort", nullptr, nullptr, 10, 0, 5, 1},
    {"Land", "LandText", "Land", 7, 0, 6, 0},
    {"Ansprechpartner", "AnsprechpartnerText", "Ansprechpartner", 3, 0, 7, 0},
    {"Telefon", "TelefonText", "Telefon", 11, 1, 0, 0},
    {"Telefon_2", "Telefon_2Text", "Telefon Kundendienst", 12, 1, 1, 0},
    {"Fax", "FaxText", "Fax", 14, 1, 2, 0},
    {"Mobilfunk", "MobilfunkText", "Mobiltelefon", 13, 1, 3, 0},
    {"Email", "EmailText", "Email", 15, 2, 0, 0},
    {"Email_2", "Email_2Text", "Email Kundendienst", 16, 2, 1, 0},
    {"Webseite", "WebseiteText", "Webseite", 17, 2, 2, 0},
};
}

namespace {
// Refuses an edit of the user that makes the text longer than the limit and
// longer than it was. A text set from code leaves the edit unmodified and
// passes whole (a maximum length would cut it).
class Tippgrenze : public QValidator {
public:
    Tippgrenze(QLineEdit* edit, int n) : QValidator(edit), edit_(edit), n_(n), bisher_(edit->text()) {}
    State validate(QString& text, int&) const override
    {
        if (text.size() > n_ && edit_->isModified() && text.size() > bisher_.size())
            return Invalid;
        bisher_ = text;  // every text the edit takes is checked here first
        return Acceptable;
    }

private:
    QLineEdit* edit_;
    int n_;
    mutable QString bisher_;  // the text before the edit being checked
};
}

void TippenBegrenzen(QLineEdit* edit, int n)
{
    edit->setValidator(new Tippgrenze(edit, n));
}

TAddressformular::TAddressformular(QWidget* owner) : QDialog(owner), arbeitsadresse_(std::make_unique<TAddress>())
{
    setObjectName(QStringLiteral("Addressformular"));
    setWindowTitle(QStringLiteral("Adressen pflegen"));
    Dialograhmen(this, Schliessen::Abbrechen);
    setModal(true);

    auto* haupt = new QVBoxLayout(this);
    QGroupBox* boxen[3];
    QGridLayout* raster[3];
    const char* boxnamen[3][2] = {
        {"BoxPostanschrift", "Postanschrift"}, {"BoxTelekommunikation", "Telekommunikation"}, {"BoxOnline", "Online"}};
    for (int b = 0; b < 3; ++b) {
        boxen[b] = new QGroupBox(QString::fromUtf8(boxnamen[b][1]), this);
        boxen[b]->setObjectName(QString::fromLatin1(boxnamen[b][0]));
        raster[b] = new QGridLayout(boxen[b]);
        haupt->addWidget(boxen[b]);
    }
    BoxPostanschrift = boxen[0];
    BoxTelekommunikation = boxen[1];
    BoxOnline = boxen[2];

    QLineEdit** ziele[] = {&Anzeigename,  &Kuerzel, &Name,      &Strasse, &Hausnummer,      &Postfach,
                           &PLZ_Postfach, &PLZ,     &Ort,       &Land,    &Ansprechpartner, &Telefon,
                           &Telefon_2,    &Fax,     &Mobilfunk, &Email,   &Email_2,         &Webseite};
    QWidget* vorher = nullptr;
    for (std::size_t i = 0; i < std::size(kFelder); ++i) {
        const Adressfeld& f = kFelder[i];
        auto* e = new QLineEdit(boxen[f.box]);
        e->setObjectName(QString::fromLatin1(f.name));
        *ziele[i] = e;
        felder_[i] = {e, f.member};
        if (f.label) {
            auto* l = new QLabel(QString::fromUtf8(f.caption), boxen[f.box]);
            l->setObjectName(QString::fromLatin1(f.label));
            l->setBuddy(e);
            raster[f.box]->addWidget(l, f.zeile, 0);
        }
        // A name alone in its row takes the width of the row's pair (the
        // short name stays short).
        const bool allein = f.box == 0 && f.spalte == 0 && std::string_view(f.name) != "Kuerzel"
            && std::none_of(std::begin(kFelder), std::end(kFelder),
                            [&](const Adressfeld& g) { return g.box == f.box && g.zeile == f.zeile && g.spalte == 1; });
        raster[f.box]->addWidget(e, f.zeile, 1 + f.spalte, 1, allein ? 2 : 1);
        BeimBetreten(e, [this] { TextfeldEnter(); });
        BeimVerlassen(e, [this, e] { Verlassen(e); });
        if (vorher)
            QWidget::setTabOrder(vorher, e);
        vorher = e;
    }
    TippenBegrenzen(Kuerzel, 3);
    // Letters typed into the short name become lower case.
    connect(Kuerzel, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString klein = t.toLower();
        if (klein != t) {
            const int pos = Kuerzel->cursorPosition();
            Kuerzel->setText(klein);
            Kuerzel->setCursorPosition(pos);
        }
    });
    connect(Kuerzel, &QLineEdit::textChanged, this, &TAddressformular::KuerzelChange);

    auto knopf = [this](const char* name, const char* hinweis, QStyle::StandardPixmap bild) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hinweis));
        b->setIcon(style()->standardIcon(bild));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    OpenEmail1 = knopf("OpenEmail1", "Email schreiben", QStyle::SP_FileDialogContentsView);
    OpenEmail2 = knopf("OpenEmail2", "Email schreiben", QStyle::SP_FileDialogContentsView);
    OpenWebsite = knopf("OpenWebsite", "Webseite aufrufen", QStyle::SP_DriveNetIcon);
    raster[2]->addWidget(OpenEmail1, 0, 3);
    raster[2]->addWidget(OpenEmail2, 1, 3);
    raster[2]->addWidget(OpenWebsite, 2, 3);
    connect(OpenEmail1, &QToolButton::clicked, this, &TAddressformular::OpenEmail1Click);
    connect(OpenEmail2, &QToolButton::clicked, this, &TAddressformular::OpenEmail2Click);
    connect(OpenWebsite, &QToolButton::clicked, this, &TAddressformular::OpenWebsiteClick);

    ButtonOK = Knopf(this, "ButtonOK", QStringLiteral("OK"));
    ButtonOK->setDefault(true);
    ButtonAbbrechen = Knopf(this, "ButtonAbbrechen", QStringLiteral("Abbrechen"));
    ButtonHilfe = Knopf(this, "ButtonHilfe", QStringLiteral("Hilfe"));
    knoepfe_ = Knopfzeile({ButtonOK, ButtonAbbrechen, ButtonHilfe});
    haupt->addLayout(knoepfe_);
    QWidget::setTabOrder(Webseite, ButtonOK);
    QWidget::setTabOrder(ButtonOK, ButtonAbbrechen);
    QWidget::setTabOrder(ButtonAbbrechen, ButtonHilfe);
    connect(ButtonOK, &QPushButton::clicked, this, &TAddressformular::ButtonOKClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonHilfe, &QPushButton::clicked, this, &TAddressformular::ButtonHilfeClick);

    FormularLokalisieren(this);
}

TAddressformular::~TAddressformular()
{
    FormhandlerLoesen(this);
}

void TAddressformular::AdresseAnzeigen(const TAddress& adresse)
{
    // A stored address may hold an e-mail text the check refuses.
    if (!TAddress::EmailGueltig(adresse.Email().trimmed()) || !TAddress::EmailGueltig(adresse.Email_2().trimmed()))
        throw EAddressException(QString::fromUtf8(TxtKeineGueltigeEmail));
    arbeitsadresse_->Zuweisen(adresse);
    for (const Feld& f : felder_) {
        const QSignalBlocker sperre(f.edit);
        f.edit->setText(arbeitsadresse_->Member(f.member)->toQString());
    }
    KuerzelChange();
}

void TAddressformular::AdresseUebernehmen(TAddress& adresse) const
{
    adresse.Zuweisen(*arbeitsadresse_);
}

void TAddressformular::SetzeModus(std::uint8_t bearbeitbar, const QString& caption)
{
    bearbeitbar_ = bearbeitbar;
    if (bearbeitbar)
        return;
    // Only OK stays, in the help button's place.
    knoepfe_->removeWidget(ButtonOK);
    knoepfe_->insertWidget(knoepfe_->indexOf(ButtonHilfe), ButtonOK);
    ButtonHilfe->hide();
    ButtonAbbrechen->hide();
    setWindowTitle(caption);
}

void TAddressformular::SetzeKuerzellaenge(std::int32_t n)
{
    kuerzellaenge_ = n > 3 ? 3 : n;
    KuerzelChange();
}

void TAddressformular::KuerzelChange()
{
    ButtonOK->setEnabled(kuerzellaenge_ <= 0 || Kuerzel->text().size() >= kuerzellaenge_);
}

void TAddressformular::showEvent(QShowEvent* e)
{
    KuerzelChange();
    QDialog::showEvent(e);
}

void TAddressformular::TextfeldEnter()
{
    if (!bearbeitbar_)
        ButtonOK->setFocus(Qt::OtherFocusReason);
}

bool TAddressformular::Verlassen(QLineEdit* edit)
{
    if (meldet_ || !bearbeitbar_)
        return true;
    const AnsiString text = AnsiString::fromQString(edit->text());
    try {
        if (edit == Email)
            arbeitsadresse_->SetzeEmail(text);
        else if (edit == Email_2)
            arbeitsadresse_->SetzeEmail2(text);
        else if (edit == Webseite)
            arbeitsadresse_->SetzeWebseite(text);
        else
            for (const Feld& f : felder_)
                if (f.edit == edit)
                    *arbeitsadresse_->Member(f.member) = text;
        return true;
    } catch (const EAddressException& e) {
        // The focus goes back to the edit; the same refused text is reported
        // once, so leaving it again (or OK) brings no chain of boxes.
        const bool schonGemeldet = abgelehnt_ == edit && abgelehnterText_ == edit->text();
        abgelehnt_ = edit;
        abgelehnterText_ = edit->text();
        meldet_ = true;
        edit->setFocus(Qt::OtherFocusReason);
        if (!schonGemeldet)
            MessageDlg(e.message(), MsgDlgType::Error, mbOK);
        edit->setFocus(Qt::OtherFocusReason);
        meldet_ = false;
        return false;
    }
}

void TAddressformular::ButtonOKClick()
{
    ButtonOK->setFocus(Qt::OtherFocusReason);
    // Every edit hands over its text, also when the focus could not move
    // (the window is not active); a refused e-mail keeps the form open.
    for (const Feld& f : felder_)
        if (!Verlassen(f.edit))
            return;
    accept();
}

void TAddressformular::ButtonHilfeClick()
{
    MessageDlg(Sprachdateitext("Addressformular", "TxtHilfe", QString::fromLatin1(TxtAdressformularHilfe)),
               MsgDlgType::Information, mbOK);
}

// Whether the desktop started a program is not reported.
void TAddressformular::OpenEmail1Click()
{
    if (Verlassen(Email))
        Guarded([this] { ShellOpen(arbeitsadresse_->EmailZiel()); });
}

void TAddressformular::OpenEmail2Click()
{
    if (Verlassen(Email_2))
        Guarded([this] { ShellOpen(arbeitsadresse_->Email2Ziel()); });
}

void TAddressformular::OpenWebsiteClick()
{
    Verlassen(Webseite);
    const AnsiString& webseite = arbeitsadresse_->Webseite();
    if (!webseite.empty() && SichereWebadresse(webseite).isEmpty()) {
        MessageDlg(Sprachdateitext("Addressformular", "TxtKeineGueltigeWebseite",
                                   QString::fromLatin1(TxtKeineGueltigeWebseite)),
                   MsgDlgType::Error, mbOK);
        return;
    }
    Guarded([this] { ShellOpen(arbeitsadresse_->WebseitenZiel()); });
}

bool AdresseImFormularBearbeiten(QWidget* owner, TAddress& adresse, bool neu)
{
    TAddressformular form(owner);
    if (!neu)
        form.AdresseAnzeigen(adresse);
    if (form.exec() != QDialog::Accepted)
        return false;
    form.AdresseUebernehmen(adresse);
    return true;
}
