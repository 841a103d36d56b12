#pragma once
// The about box: product and version, the program's logo and its web address.

#include "platform/ansistring.h"

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;

inline constexpr const char* TxtImInternet = "QX Trenvora in the internet:";

class TDialogUeber : public QDialog {
    Q_OBJECT
public:
    // oben/links: where the box's place is remembered when it closes (may be null).
    TDialogUeber(QWidget* owner, const AnsiString& webadresse, std::int32_t* oben = nullptr,
                 std::int32_t* links = nullptr);

    QLabel* UeberText1 = nullptr;
    QLabel* UeberText2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Internetadressenanzeige = nullptr;
    QPushButton* UeberOk = nullptr;

public slots:
    void UeberOkClick();
    void InternetadressenanzeigeClick();

protected:
    void showEvent(QShowEvent* e) override;  // FormActivate
    void done(int r) override;               // FormClose
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    AnsiString webadresse_;
    std::int32_t* oben_;
    std::int32_t* links_;
};

// The program's logo, drawn by the program itself.
QPixmap ProgrammLogo(int breite, int hoehe);

// The about command: shows the box modally.
void UeberDialogZeigen(QWidget* owner, const AnsiString& webadresse, std::int32_t* oben, std::int32_t* links);
