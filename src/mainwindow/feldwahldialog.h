#pragma once
// The field chooser: one check box per field code; the checked ones become
// the columns of the shown layout.

#include "model/feldcodes.h"
#include "model/kategorie.h"
#include "platform/ansistring.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

class TDatAnz : public QDialog {
    Q_OBJECT
public:
    // sammlerkatalog: the settings' collector-catalogue name (empty: none).
    explicit TDatAnz(QWidget* owner = nullptr, const AnsiString& sammlerkatalog = {});

    // In the order of Feldwahlboxen(); each box's "Tag" property is its code.
    std::array<QCheckBox*, AnzahlWahlboxen> Boxen{};
    QPushButton *OK = nullptr, *Abbruch = nullptr;

    // Checks the boxes of the layout's codes.
    void LayoutAnhaken(const TZellen& layout);
    void ZusatzfeldnamenSetzen(const std::array<AnsiString, 11>& namen);
    std::array<bool, AnzahlWahlboxen> Angehakt() const;

public slots:
    void CheckBox1Click();
};

// The dialog part of the command: on OK the layout is replaced by the
// chosen one; true when it was (whether or not it differs).
bool FeldwahlAusfuehren(QWidget* owner, TZellen& layout, const std::array<AnsiString, 11>& zusatznamen,
                        const AnsiString& sammlerkatalog);
