#pragma once
// The maintenance window of the lookup lists: any address or value list is
// edited on working copies, which the caller takes back only after OK.

#include "platform/exceptions.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;

class ENoData : public Exception {
    using Exception::Exception;
};

inline constexpr const char* TxtNoData = "No Data";
inline constexpr const char* TxtKeinEintragGewaehlt = "No item selected!";
inline constexpr const char* TxtEintragLoeschen = "Deleting selected item?";
// The help box's text; the language file's TxtHilfe of the window's section
// replaces it.
inline constexpr const char* TxtPflegeHilfe =
    "Choose the lookup list you want to edit; then you can add new entries or change or delete existing ones. "
    "In the menu \"File\" you can save a backup of the lookup lists or open one. IMPORTANT: a backup always holds "
    "all lookup lists together, and opening one deletes the present lookup lists and replaces them by the backup's!";

// The one-record editors the window opens. Each edits `vorhanden` in place
// (nullptr: a new record) and returns true on OK. The window's default is the
// address form and the entry editor; tests put scripted editors here.
struct Pflegeeditoren {
    std::function<bool(QWidget* owner, TAddress& adresse, bool neu)> adresse;
    std::function<bool(QWidget* owner, THilfsDB& eintrag, bool neu, std::uint8_t mitKuerzel)> eintrag;
};
Pflegeeditoren& PflegeeditorenStandard();

class THilfsDBPflegeformular : public QDialog {
    Q_OBJECT
public:
    explicit THilfsDBPflegeformular(QWidget* owner = nullptr);
    ~THilfsDBPflegeformular() override;

    TAddressLists Adresslisten;  // working copies
    THilfsDBLists HilfsDBListen;
    std::int32_t AnzahlAdresslisten = 0;

    void ListenUebernehmen(const TAddressLists& adressen, const THilfsDBLists& werte);
    void ListenZurueckgeben(TAddressLists& adressen, THilfsDBLists& werte) const;
    void AuswahlFuellen();
    void ListeZeigen(int position, int auswahl);
    // Raise ENoData "No Data" when a new record was cancelled.
    std::unique_ptr<TAddress> AdresseBearbeiten(std::unique_ptr<TAddress> adresse);
    std::unique_ptr<THilfsDB> EintragBearbeiten(std::unique_ptr<THilfsDB> eintrag, std::uint8_t mitKuerzel);

    QMenuBar* Menue = nullptr;
    QAction* MenuDateiSicherungLaden = nullptr;
    QAction* MenuDateiSicherungSpeichern = nullptr;
    QAction* AlteHilfsdatenbankenbernehmen1 = nullptr;
    QAction* MenuEinstellungenSicherungvorloeschen = nullptr;
    QGroupBox* Auswahlgruppe = nullptr;
    QLabel* Auswahltext = nullptr;
    QComboBox* Auswahlbox = nullptr;
    QGroupBox* Datengruppe = nullptr;
    QListWidget* Datenbox = nullptr;
    QPushButton *ButtonNeu = nullptr, *ButtonAendern = nullptr, *ButtonLoeschen = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbruch = nullptr, *ButtonHelp = nullptr;

public slots:
    void AuswahlboxSelect(int position);
    void ButtonNeuClick();
    void ButtonAendernClick();
    void ButtonLoeschenClick();
    void ButtonHelpClick();
    void MenuDateiSicherungLadenClick();
    void MenuDateiSicherungSpeichernClick();
    void AlteHilfsdatenbankenbernehmen1Click();

protected:
    void showEvent(QShowEvent* e) override;  // FormShow: translate again

private:
    int gewaehlteZeile() const;
    bool istAdressliste(int position) const { return position < AnzahlAdresslisten; }
    void neuAnzeigenNachLaden();
    bool iniImportiert_ = false;  // the backup dialog then offers no file name
};

// The maintenance command: the window on copies of the given sets; on OK
// they are replaced by the edited copies and true is returned.
bool HilfsDBPflegen(QWidget* owner, TAddressLists& adressen, THilfsDBLists& werte);
