#pragma once
// The entry editor: edits one value-list entry (name and, for lists with
// short names, the short name) on a working copy.

#include "subsidiary/hilfsdb.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

// The help box's text; the language file's TxtHilfe of the form's section
// replaces it.
inline constexpr const char* TxtHilfsDBformularHilfe =
    "Enter the entry here. Some lookup lists also keep a short form (for example the railway companies: "
    "long: Deutsche Razu AG, short: DB).";

class THilfsDBformular : public QDialog {
    Q_OBJECT
public:
    explicit THilfsDBformular(QWidget* owner = nullptr);
    ~THilfsDBformular() override;

    // With an entry the working copy becomes a copy of it; the short name
    // shows exactly when mitKuerzel is set.
    void EintragAnzeigen(const THilfsDB* eintrag, bool mitKuerzel);
    void EintragUebernehmen(THilfsDB& eintrag) const;
    // No way out but OK: the cancel button is disabled, Escape does nothing.
    void OhneAbbruch();

    const THilfsDB& Arbeitseintrag() const { return *arbeitseintrag_; }

    QLabel *NameText, *KuerzelText;
    QLineEdit *Name, *Kuerzel;
    QPushButton *ButtonOk, *ButtonAbbrechen, *ButtonHilfe;

public slots:
    void TestOk();
    void ButtonOkClick();
    void ButtonHilfeClick();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<THilfsDB> arbeitseintrag_;
};

// The maintenance window's way of editing one entry: an existing entry is
// shown and changed in place on OK; a new one starts empty. The short name
// shows for lists with short names. True on OK.
bool EintragImFormularBearbeiten(QWidget* owner, THilfsDB& eintrag, bool neu, std::uint8_t mitKuerzel);
