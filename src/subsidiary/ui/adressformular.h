#pragma once
// The address form: shows and edits one address on a working copy, or shows
// it read-only with working mail and web buttons. It never touches a list:
// the caller hands the address in and takes the copy back after OK.

#include "subsidiary/adressen.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The help box's text; the language file's TxtHilfe of the form's section
// replaces it.
inline constexpr const char* TxtAdressformularHilfe =
    "Here you find the contact details of a manufacturer or dealer. A click on the envelope beside an email address "
    "starts an email to that address; a click on the globe beside the web site opens it.";

class TAddressformular : public QDialog {
    Q_OBJECT
public:
    explicit TAddressformular(QWidget* owner = nullptr);
    ~TAddressformular() override;

    // The working copy becomes a copy of the address and the edits show it.
    // An address whose e-mail the check refuses raises EAddressException
    // and fills nothing.
    void AdresseAnzeigen(const TAddress& adresse);
    void AdresseUebernehmen(TAddress& adresse) const;
    // Editable (1) or read-only (0) with the given caption.
    void SetzeModus(std::uint8_t bearbeitbar, const QString& caption);
    // Characters the short name needs before OK is enabled; at most 3.
    void SetzeKuerzellaenge(std::int32_t n);

    const TAddress& Arbeitsadresse() const { return *arbeitsadresse_; }
    std::uint8_t Bearbeitbar() const { return bearbeitbar_; }
    std::int32_t Kuerzellaenge() const { return kuerzellaenge_; }

    QGroupBox *BoxPostanschrift, *BoxTelekommunikation, *BoxOnline;
    QLabel *AnzeigenameText, *KuerzelText, *NameText, *StrasseText, *PostfachText, *PLZText, *LandText,
        *AnsprechpartnerText, *TelefonText, *Telefon_2Text, *FaxText, *MobilfunkText, *EmailText, *Email_2Text,
        *WebseiteText;
    QLineEdit *Anzeigename, *Kuerzel, *Name, *Strasse, *Hausnummer, *Postfach, *PLZ_Postfach, *PLZ, *Ort, *Land,
        *Ansprechpartner, *Telefon, *Telefon_2, *Fax, *Mobilfunk, *Email, *Email_2, *Webseite;
    QToolButton *OpenEmail1, *OpenEmail2, *OpenWebsite;
    QPushButton *ButtonOK, *ButtonAbbrechen, *ButtonHilfe;

public slots:
    void KuerzelChange();
    void ButtonOKClick();
    void ButtonHilfeClick();
    void OpenEmail1Click();
    void OpenEmail2Click();
    void OpenWebsiteClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Leaving an edit: its text goes into the working copy. False when an
    // e-mail address was refused (the focus went back to its edit).
    bool Verlassen(QLineEdit* edit);
    void TextfeldEnter();

    std::unique_ptr<TAddress> arbeitsadresse_;
    std::uint8_t bearbeitbar_ = 1;
    std::int32_t kuerzellaenge_ = 0;
    bool meldet_ = false;  // an e-mail message is up: no second one from the focus moving back
    struct Feld {
        QLineEdit* edit;
        int member;  // index into TAddress::Member, -1 for e-mail, web site
    };
    std::array<Feld, 18> felder_{};
    QHBoxLayout* knoepfe_ = nullptr;
    QLineEdit* abgelehnt_ = nullptr;  // the edit whose text was last refused, and that text
    QString abgelehnterText_;
};

// Limits what the user types or pastes into the edit to n characters; a text
// set from code stays whole (a short name read from a file or an import may
// be longer), and the user may shorten it but not lengthen it.
void TippenBegrenzen(QLineEdit* edit, int n);

// The maintenance window's way of editing one address in the form: an
// existing address is shown and changed in place on OK; a new one starts
// empty. True on OK.
bool AdresseImFormularBearbeiten(QWidget* owner, TAddress& adresse, bool neu);
