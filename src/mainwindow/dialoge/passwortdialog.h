#pragma once
// The file password dialog: setting a password (with confirmation and a
// delete button) and asking for it when a protected file is read.

#include "storage/dokumentzustand.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

inline constexpr const char* TxtPasswoerterUngleich = "The two passwords are not the same, please retry!";
// Result of the delete button.
inline constexpr int PasswortLoeschen = 7;

class TPasswort : public QDialog {
    Q_OBJECT
public:
    explicit TPasswort(QWidget* owner = nullptr);

    // The reading form: no warning, no confirmation; the read-only button
    // only for files of the 0x00FF mode.
    void Leseform(bool schreibschutzAnbieten);
    // The command form: the delete button instead of the read-only one.
    void Befehlsform();

    bool SchliessenErlaubt = false;

    QLabel* Label2 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Passwort = nullptr;
    QLabel* BestaetigungT = nullptr;
    QLineEdit* Bestaetigung = nullptr;
    QCheckBox* NurSchreibschutz = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Abbruch = nullptr;
    QPushButton* Loeschen = nullptr;
    QPushButton* Schreibschutz = nullptr;

public slots:
    void OKClick();
    void AbbruchClick();
    void LoeschenClick();
    void SchreibschutzClick();
    void PasswortChange();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void FormCreate();
};

// The reading form, shown once; the result and the typed text.
Passworteingabe PasswortLesen(QWidget* owner, std::uint16_t modus);
