#pragma once
// Tip of the day: one entry of section "Tips" of "tips.swb" at a time,
// continuing after the tip shown last (also across runs).

#include "platform/inifile.h"

#include <QDialog>
#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;

inline constexpr const char* TxtTippNummer = "Tip No. %d (of %d)";

class TTippform : public QDialog {
    Q_OBJECT
public:
    // letzterTipp: index of the tip shown last; it follows the tips shown.
    // tippdatei: the tips file (empty: "tips.swb" in the program folder).
    TTippform(QWidget* owner, std::int32_t& letzterTipp, const QString& tippdatei = {});

    QLabel* Tippnummer = nullptr;
    QTextBrowser* Tipp = nullptr;
    QCheckBox* NoMoreTipps = nullptr;
    QPushButton* Naechster = nullptr;
    QPushButton* Ok = nullptr;

    int Anzahl() const { return int(tipps_.size()); }

public slots:
    void NaechsterClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate(const QString& tippdatei);

    std::int32_t& letzterTipp_;
    IniFile datei_;
    std::vector<IniFile::Entry> tipps_;  // section "Tips" in file order
};

// The next tip index after `letzter` among `anzahl` tips; any index outside
// the list starts again at the first tip.
std::int32_t NaechsterTipp(std::int32_t letzter, int anzahl);

// The tip-of-the-day command: the window centred over owner, its box "no more
// tips" preset from the start-up switch. Returns the start-up switch as the
// user left it.
bool TippDesTagesZeigen(QWidget* owner, std::int32_t& letzterTipp, bool tippdesTages, const QString& tippdatei = {});
