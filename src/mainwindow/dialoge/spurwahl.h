#pragma once
// The gauge and currency dialog of a new document.

#include "model/texte.h"
#include "platform/ansistring.h"

class Dokument;

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

inline constexpr const char* TxtSammlerkatalogAktivieren = "Activating support of the collector's catalogue %s";

class TSpurwahl : public QDialog {
    Q_OBJECT
public:
    // sammlerkatalog: the settings' catalogue choice (empty: none). OK takes
    // the gauge's index into the document.
    explicit TSpurwahl(Dokument& dok, QWidget* owner = nullptr, const AnsiString& sammlerkatalog = {});

    QLabel *BitteWaehlen = nullptr, *Hinweis = nullptr, *Label2 = nullptr;
    QLabel* SpurweiteT = nullptr;
    QComboBox* Spurweite = nullptr;
    QCheckBox *Puko = nullptr, *Kollnummer = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton *Wae_Windows = nullptr, *Wae_Euro_Sym = nullptr, *Wae_Euro_ISO = nullptr;
    QPushButton* Ok = nullptr;

public slots:
    void SpurweiteChange();
    void OkClick();

protected:
    // Only OK leaves it: Escape and the frame's close take the choices shown,
    // as the caller takes them anyway.
    void reject() override;

private:
    void FormCreate(const AnsiString& sammlerkatalog);
    Dokument& dok_;
};

// Shows the dialog and takes its choices into the document: Spurweitenindex,
// Spurweitenname, the two switches and the currency.
void SpurweiteWaehlenDialog(Dokument& dok, QWidget* owner, const AnsiString& sammlerkatalog);
