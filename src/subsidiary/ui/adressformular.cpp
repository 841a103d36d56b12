/*
 * Runs a modal dialog that edits one address on a working copy, so the caller's object changes
 * only after OK. The constructor builds the controls from one table and turns a second, which
 * pairs edits with TAddress members, into felder_. AdresseAnzeigen fills the copy and then the
 * edits, Verlassen brings an edit's text back into the copy, and AdresseUebernehmen hands the copy
 * out. Text still sitting in an edit is not part of the copy, so OK and the mail and web buttons
 * run Verlassen first.
 */
#include "subsidiary/ui/adressformular.h"

#include "platform/ui/dialograhmen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fokus.h"
#include "platform/ui/guard.h"
#include "platform/ui/knoepfe.h"
#include "platform/ui/shell.h"
#include "platform/ui/steuertabelle.h"
#include "settings/ui/locale.h"
#include "settings/sprachdatei.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QValidator>

namespace {
// Refuses an edit of the user that makes the text longer than the limit and
// longer than it was. A text set from code leaves the edit unmodified and
// passes whole (a maximum length would cut it).
class Tippgrenze : public QValidator {
public:
    Tippgrenze(QLineEdit* edit, int n) : QValidator(edit), edit_(edit), n_(n), bisher_(edit->text()) {}
    State validate(QString& text, int&) const override
    {
        // With a limit of 3, a loaded "abcde" may shrink to "abcd": 4 is over the limit but less
        // than 5. Typing a letter after that makes 5 against 4 and is refused. A paste is one
        // edit, so one that is too long is refused whole, not cut.
        if (text.size() > n_ && edit_->isModified() && text.size() > bisher_.size())
            return Invalid;
        bisher_ = text;  // every text the edit takes is checked here first
        return Acceptable;
    }

private:
    QLineEdit* edit_;
    int n_;
    // Mutable because validate is const; a refused text is not stored, so the next edit is
    // measured against the text still shown.
    mutable QString bisher_;  // the text before the edit being checked
};
}

void TippenBegrenzen(QLineEdit* edit, int n)
{
    // setValidator does not take ownership; the edit passed as parent deletes the validator.
    edit->setValidator(new Tippgrenze(edit, n));
}

namespace {
using namespace steuertabelle;
using A = TAddressformular;

// Three boxes of labelled edits, one row per control in the order the focus
// follows; a row's second edit sits right of its first, and an edit alone in
// a postal row takes the width of a pair (the short name stays short).
const Zeile<A> Steuerelemente[] = {
    {&A::BoxPostanschrift, {"BoxPostanschrift", "Postanschrift", "Addressformular", 0, 0}},
    {&A::AnzeigenameText, {"AnzeigenameText", "Anzeigename", "BoxPostanschrift", 0, 0, 1, 1, 0, 0, "Anzeigename"}},
    {&A::Anzeigename, {"Anzeigename", "", "BoxPostanschrift", 0, 1, 1, 2}},
    {&A::KuerzelText, {"KuerzelText", "Kürzel (maximal 3 Stellen)", "BoxPostanschrift", 1, 0, 1, 1, 0, 0, "Kuerzel"}},
    {&A::Kuerzel, {"Kuerzel", "", "BoxPostanschrift", 1, 1}},
    {&A::NameText, {"NameText", "Name / Firma", "BoxPostanschrift", 2, 0, 1, 1, 0, 0, "Name"}},
    {&A::Name, {"Name", "", "BoxPostanschrift", 2, 1, 1, 2}},
    {&A::StrasseText, {"StrasseText", "Straße/Hausnummer", "BoxPostanschrift", 3, 0, 1, 1, 0, 0, "Strasse"}},
    {&A::Strasse, {"Strasse", "", "BoxPostanschrift", 3, 1}},
    {&A::Hausnummer, {"Hausnummer", "", "BoxPostanschrift", 3, 2}},
    {&A::PostfachText,
     {"PostfachText", "Postfach/Postleitzahl des Postfachs", "BoxPostanschrift", 4, 0, 1, 1, 0, 0, "Postfach"}},
    {&A::Postfach, {"Postfach", "", "BoxPostanschrift", 4, 1}},
    {&A::PLZ_Postfach, {"PLZ_Postfach", "", "BoxPostanschrift", 4, 2}},
    {&A::PLZText, {"PLZText", "Postleitzahl Hausadresse/Ort", "BoxPostanschrift", 5, 0, 1, 1, 0, 0, "PLZ"}},
    {&A::PLZ, {"PLZ", "", "BoxPostanschrift", 5, 1}},
    {&A::Ort, {"Ort", "", "BoxPostanschrift", 5, 2}},
    {&A::LandText, {"LandText", "Land", "BoxPostanschrift", 6, 0, 1, 1, 0, 0, "Land"}},
    {&A::Land, {"Land", "", "BoxPostanschrift", 6, 1, 1, 2}},
    {&A::AnsprechpartnerText,
     {"AnsprechpartnerText", "Ansprechpartner", "BoxPostanschrift", 7, 0, 1, 1, 0, 0, "Ansprechpartner"}},
    {&A::Ansprechpartner, {"Ansprechpartner", "", "BoxPostanschrift", 7, 1, 1, 2}},

    {&A::BoxTelekommunikation, {"BoxTelekommunikation", "Telekommunikation", "Addressformular", 1, 0}},
    {&A::TelefonText, {"TelefonText", "Telefon", "BoxTelekommunikation", 0, 0, 1, 1, 0, 0, "Telefon"}},
    {&A::Telefon, {"Telefon", "", "BoxTelekommunikation", 0, 1}},
    {&A::Telefon_2Text,
     {"Telefon_2Text", "Telefon Kundendienst", "BoxTelekommunikation", 1, 0, 1, 1, 0, 0, "Telefon_2"}},
    {&A::Telefon_2, {"Telefon_2", "", "BoxTelekommunikation", 1, 1}},
    {&A::FaxText, {"FaxText", "Fax", "BoxTelekommunikation", 2, 0, 1, 1, 0, 0, "Fax"}},
    {&A::Fax, {"Fax", "", "BoxTelekommunikation", 2, 1}},
    {&A::MobilfunkText, {"MobilfunkText", "Mobiltelefon", "BoxTelekommunikation", 3, 0, 1, 1, 0, 0, "Mobilfunk"}},
    {&A::Mobilfunk, {"Mobilfunk", "", "BoxTelekommunikation", 3, 1}},

    {&A::BoxOnline, {"BoxOnline", "Online", "Addressformular", 2, 0}},
    {&A::EmailText, {"EmailText", "Email", "BoxOnline", 0, 0, 1, 1, 0, 0, "Email"}},
    {&A::Email, {"Email", "", "BoxOnline", 0, 1}},
    {&A::Email_2Text, {"Email_2Text", "Email Kundendienst", "BoxOnline", 1, 0, 1, 1, 0, 0, "Email_2"}},
    {&A::Email_2, {"Email_2", "", "BoxOnline", 1, 1}},
    {&A::WebseiteText, {"WebseiteText", "Webseite", "BoxOnline", 2, 0, 1, 1, 0, 0, "Webseite"}},
    {&A::Webseite, {"Webseite", "", "BoxOnline", 2, 1}},
    // Their pictures: an envelope and a globe; the mouse only.
    {&A::OpenEmail1, {"OpenEmail1", "Email schreiben", "BoxOnline", 0, 3}},
    {&A::OpenEmail2, {"OpenEmail2", "Email schreiben", "BoxOnline", 1, 3}},
    {&A::OpenWebsite, {"OpenWebsite", "Webseite aufrufen", "BoxOnline", 2, 3}},
};

// What each edit shows and takes: its TAddress member (by Member's index).
struct Adressfeld {
    QLineEdit* A::*edit;
    int member;
};
// Each index from 0 to 17 occurs once. ButtonOKClick walks the rows in this order and stops at the
// first refusal, so Email comes before Email_2.
constexpr Adressfeld kFelder[] = {
    {&A::Anzeigename, 1},     {&A::Kuerzel, 2},      {&A::Name, 0},       {&A::Strasse, 5}, {&A::Hausnummer, 6},
    {&A::Postfach, 4},        {&A::PLZ_Postfach, 8}, {&A::PLZ, 9},        {&A::Ort, 10},    {&A::Land, 7},
    {&A::Ansprechpartner, 3}, {&A::Telefon, 11},     {&A::Telefon_2, 12}, {&A::Fax, 14},    {&A::Mobilfunk, 13},
    {&A::Email, 15},          {&A::Email_2, 16},     {&A::Webseite, 17},
};
}  // namespace

TAddressformular::TAddressformular(QWidget* owner) : QDialog(owner), arbeitsadresse_(std::make_unique<TAddress>())
{
    setObjectName(QStringLiteral("Addressformular"));
    setWindowTitle(QStringLiteral("Adressen pflegen"));
    Dialograhmen(this, Schliessen::Abbrechen);
    setModal(true);

    Bauplan plan(this, false);
    Bauen<TAddressformular>(*this, plan, Steuerelemente);
    // A longer table would write past felder_, a shorter one would leave entries with a null edit
    // that AdresseAnzeigen dereferences.
    static_assert(std::size(kFelder) == std::tuple_size_v<decltype(felder_)>);
    for (std::size_t i = 0; i < std::size(kFelder); ++i) {
        QLineEdit* e = this->*kFelder[i].edit;
        felder_[i] = {e, kFelder[i].member};
        BeimBetreten(e, [this] { TextfeldEnter(); });
        BeimVerlassen(e, [this, e] { Verlassen(e); });
    }
    TippenBegrenzen(Kuerzel, 3);
    // Letters typed into the short name become lower case.
    connect(Kuerzel, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited reports the user's edits only, so the setText below does not run this again,
        // and a loaded short name keeps its capitals until it is edited. setText puts the cursor
        // at the end: typing B between a and c must give "abc" with the cursor still at 2.
        const QString klein = t.toLower();
        if (klein != t) {
            const int pos = Kuerzel->cursorPosition();
            Kuerzel->setText(klein);
            Kuerzel->setCursorPosition(pos);
        }
    });
    connect(Kuerzel, &QLineEdit::textChanged, this, &TAddressformular::KuerzelChange);

    const std::pair<QToolButton*, QStyle::StandardPixmap> bilder[] = {
        {OpenEmail1, QStyle::SP_FileDialogContentsView},
        {OpenEmail2, QStyle::SP_FileDialogContentsView},
        {OpenWebsite, QStyle::SP_DriveNetIcon},
    };
    for (const auto& [knopf, bild] : bilder) {
        knopf->setIcon(style()->standardIcon(bild));
        knopf->setFocusPolicy(Qt::NoFocus);
    }
    connect(OpenEmail1, &QToolButton::clicked, this, &TAddressformular::OpenEmail1Click);
    connect(OpenEmail2, &QToolButton::clicked, this, &TAddressformular::OpenEmail2Click);
    connect(OpenWebsite, &QToolButton::clicked, this, &TAddressformular::OpenWebsiteClick);

    ButtonOK = Knopf(this, "ButtonOK", QStringLiteral("OK"));
    ButtonOK->setDefault(true);
    ButtonAbbrechen = Knopf(this, "ButtonAbbrechen", QStringLiteral("Abbrechen"));
    ButtonHilfe = Knopf(this, "ButtonHilfe", QStringLiteral("Hilfe"));
    knoepfe_ = Knopfzeile({ButtonOK, ButtonAbbrechen, ButtonHilfe});
    plan.raster("Addressformular")->addLayout(knoepfe_, 3, 0);
    connect(ButtonOK, &QPushButton::clicked, this, &TAddressformular::ButtonOKClick);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonHilfe, &QPushButton::clicked, this, &TAddressformular::ButtonHilfeClick);

    FormularLokalisieren(this);
}

TAddressformular::~TAddressformular()
{
    // The edits are children, deleted by the base class after arbeitsadresse_ and felder_ are
    // gone. A leave handler still running then would work on destroyed members, so this comes
    // while the form is whole.
    FormhandlerLoesen(this);
}

void TAddressformular::AdresseAnzeigen(const TAddress& adresse)
{
    // A stored address may hold an e-mail text the check refuses.
    if (!TAddress::EmailGueltig(adresse.Email().trimmed()) || !TAddress::EmailGueltig(adresse.Email_2().trimmed()))
        throw EAddressException(QString::fromUtf8(TxtKeineGueltigeEmail));
    arbeitsadresse_->Zuweisen(adresse);
    for (const Feld& f : felder_) {
        // Holds back the short name's textChanged, so KuerzelChange has to be called after the
        // loop; without that call OK would keep the state of the previous text.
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
    // For an editable form the flag is all that changes, and the caption is not used.
    bearbeitbar_ = bearbeitbar;
    if (bearbeitbar)
        return;
    // Only OK stays, in the help button's place.
    knoepfe_->removeWidget(ButtonOK);
    // The position is looked up after OK was taken out, because the removal moves the buttons
    // behind it one place forward.
    knoepfe_->insertWidget(knoepfe_->indexOf(ButtonHilfe), ButtonOK);
    ButtonHilfe->hide();
    ButtonAbbrechen->hide();
    setWindowTitle(caption);
}

void TAddressformular::SetzeKuerzellaenge(std::int32_t n)
{
    // The user can type at most 3 characters into the short name, so a higher demand could not be
    // met by typing: 5 becomes 3. Zero and negative values pass unchanged and mean no minimum.
    kuerzellaenge_ = n > 3 ? 3 : n;
    KuerzelChange();
}

void TAddressformular::KuerzelChange()
{
    // With a minimum of 2, "a" disables OK and "ab" enables it. Characters are only counted, so
    // blanks count too.
    ButtonOK->setEnabled(kuerzellaenge_ <= 0 || Kuerzel->text().size() >= kuerzellaenge_);
}

void TAddressformular::showEvent(QShowEvent* e)
{
    KuerzelChange();
    QDialog::showEvent(e);
}

void TAddressformular::TextfeldEnter()
{
    // The edits are not disabled in read-only mode; one that gets the focus passes it on to OK.
    if (!bearbeitbar_)
        ButtonOK->setFocus(Qt::OtherFocusReason);
}

bool TAddressformular::Verlassen(QLineEdit* edit)
{
    // While a refusal is being reported, the focus moves below can call this again for other
    // edits; those calls must neither store nor report. Read-only mode returns true as well, so
    // the mail and web buttons work on the address as loaded.
    if (meldet_ || !bearbeitbar_)
        return true;
    const AnsiString text = AnsiString::fromQString(edit->text());
    try {
        // The e-mail setters check the text and may throw. Both edits also have an index in
        // felder_, so without these branches the loop would store their texts unchecked.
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
        // Stored after the comparison above, which needs the previous refusal. A refused text left
        // unchanged only pulls the focus back; a different refused text gets its own box.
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
    // Takes the focus from the current edit, whose leave handler may already report a refusal. The
    // loop then meets the same text, gets false without a second box and keeps the form open.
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
    // The button takes no focus, so a click does not make the edit hand over its text; it is
    // stored here before EmailZiel reads the copy. A refused text opens nothing.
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
    // An empty text skips this message and goes on to WebseitenZiel; any other text for which
    // SichereWebadresse yields nothing ends here.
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
    // An address with a refused e-mail throws here, before the form is shown; the exception goes
    // to the caller and the address is unchanged.
    if (!neu)
        form.AdresseAnzeigen(adresse);
    if (form.exec() != QDialog::Accepted)
        return false;
    form.AdresseUebernehmen(adresse);
    return true;
}
