#pragma once
// The sort dialog: the standard order or up to three keys, each a field and
// a direction.

#include "platform/ansistring.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TSortFenster : public QDialog {
    Q_OBJECT
public:
    explicit TSortFenster(QWidget* owner = nullptr);

    // Three keys as the main window keeps them (negative: descending,
    // 0xFFFF: none).
    std::array<std::int32_t, 3> Sortierfelder{};

    QRadioButton *Standardsort = nullptr, *FreieSort = nullptr;
    std::array<QGroupBox*, 3> GroupBox{};
    std::array<QComboBox*, 3> Sortierung{};
    std::array<QRadioButton*, 3> Auf{}, Ab{};
    QPushButton *OK = nullptr, *Abbruch = nullptr;

    // Appends the names of the extra fields 1 to 11 to the three lists.
    void ZusatzfelderAnhaengen(const std::array<AnsiString, 11>& namen);
    void SortierungFreigeben(bool an);
    // Shows the keys: the free mode for a set first key, each list at its
    // field, each direction.
    void FormShow();

public slots:
    void FreieSortClick();
    void StandardsortClick();
    void OKClick();

private:
    void Lokalisieren();
};

// The dialog part of the sort command: true on OK, with the chosen keys and
// whether the standard order was chosen.
bool SortierdialogAusfuehren(QWidget* owner, std::array<std::int32_t, 3>& schluessel, bool& standardAktiv,
                             const std::array<AnsiString, 11>& zusatznamen);
