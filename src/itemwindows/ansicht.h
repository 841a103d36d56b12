#pragma once
// The item sheet: one item read-only on three pages, its thumbnail and notes.
// View mode walks through items for the main window (next/previous); notes
// mode lets the entry window edit the notes of its working copy.

#include "itemwindows/core/ansichttexte.h"

#include <QDialog>
#include <QHash>
#include <cstdint>
#include <utility>
#include <vector>
#include <functional>
#include <memory>

class QAction;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolButton;
class TAddress;

// The settings the sheet follows, taken when it is created.
struct Ansichteinstellungen {
    Ansichtoptionen Texte;
    bool BilderBeimAnzeigen = false;  // pictures on display or always
    bool Slideshow = false;
    std::int32_t* WdLinksAnzeige = nullptr;  // remembered place of the sheet's frame
    std::int32_t* WdObenAnzeige = nullptr;
};
// From the program's settings values, the remembered place included; lists
// are given at the fill.
Ansichteinstellungen AnsichteinstellungenAusProgramm();

// Shows an address read-only (the address form); set by the program, tests
// replace it.
using Adressanzeige = std::function<void(QWidget* owner, const TAddress& adresse, const QString& titel)>;
Adressanzeige& AdressanzeigeStandard();

class TAnsicht : public QDialog {
    Q_OBJECT
public:
    // dok: the document the items belong to (categories, currency, folders).
    TAnsicht(const Dokument& dok, QWidget* owner, const Ansichteinstellungen& e);
    ~TAnsicht() override;

    // ---- fields
    bool MitBild = false;
    const TAddressLists* Adresslisten = nullptr;
    const THilfsDBLists* HilfsDBListen = nullptr;
    std::int32_t Kategorienummer = 0;
    AnsiString Bildpfad1, Bildpfad2;
    bool NurAnsicht = true;
    bool NaechsterGewuenscht = false, VorherigerGewuenscht = false;
    std::int32_t Vorschauposition = 2;
    bool BildschirmAngepasst = false;
    Ansichtblatt Blatt;  // what the labels hold, for the printout

    void AnsichtFuellen(const TDaten& artikel, const TAddressLists* adressen, const THilfsDBLists* werte);
    void FelderSichtbar(const TDaten& artikel);
    bool VorschaubildZeigen(const AnsiString& pfad);
    void AdresseZeigen(int listenindex, const AnsiString& name);
    void Lokalisieren();
    // The notes box as the files keep notes: lines end in CR LF.
    AnsiString Notiztext() const;

    // Fits the sheet into the available area bereich of its screen: the
    // notes box shrinks until the sheet is less tall than the area; a sheet
    // as wide as the area is spread over it once, its content scrolling.
    void BildschirmAnpassen(const QRect& bereich);

    // Value label (or any other component) by its name.
    QLabel* Wert(const char* name) const;
    QLabel* Titel(const char* name) const;

    // ---- components
    QMenuBar* AnsichtMenu = nullptr;
    QMenu* AnsichtMenuDatei = nullptr;
    QScrollArea* AnsichtFlaeche = nullptr;  // everything below the menu
    QWidget* AnsichtInhalt = nullptr;
    QAction *AnsichtMenuDateiDruckenMitBild = nullptr, *AnsichtMenuDateiDrucken = nullptr,
            *AnsichtMenuDateiEnde = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabAllgemein = nullptr, *TabWeiter = nullptr, *TabErsatzteilliste = nullptr;
    QLabel* AnsichtFirmaBild = nullptr;
    QLabel* ABild2 = nullptr;
    QLabel* Anlagedatum = nullptr;
    QPlainTextEdit* AnsichtText = nullptr;
    QPushButton *ButtonDruckenOhneBild = nullptr, *ButtonDruckenMitBild = nullptr, *Abbruch = nullptr;
    QLabel* ZeigeBildText = nullptr;
    QToolButton *ZeigeBild1 = nullptr, *ZeigeBild2 = nullptr;
    QPushButton *ZeigeBildAlle = nullptr, *ZeigeBildKeins = nullptr;
    QPushButton *Prev = nullptr, *Ok = nullptr, *Next = nullptr;
    QTimer* KontrollTimer = nullptr;
    QTimer* SlideshowTimer = nullptr;

public slots:
    void AnsichtFirmaBildClick();
    void AnzFirmaClick();
    void AnzHaendlerClick();
    void NextClick();
    void PrevClick();
    void ZeigeBild1Click();
    void ZeigeBild2Click();
    void ZeigeBildAlleClick();
    void ZeigeBildKeinsClick();
    void KontrollTimerTimer();
    void ButtonDruckenMitBildClick();
    void AnsichtmenuDateiDruckenClick();

protected:
    // The available area of the screen the sheet is on.
    virtual QRect Bildschirmbereich() const;
    void showEvent(QShowEvent* e) override;  // FormShow
    void done(int r) override;               // FormClose
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool bilderNachAuftauchen_ = false;  // the pictures wait for the sheet to be on the screen
    void MenueAufbauen();
    void SeitenAufbauen();
    void PanelsAufbauen(QWidget* const* seiten, QGridLayout* const* seitenraster);
    std::vector<std::pair<QWidget*, int>> FusszeileAufbauen(QBoxLayout* haupt);
    void Verbinden();
    void FormShow();
    void Bildknopf(QToolButton* knopf, bool istBild1);
    const Dokument& dok_;
    Ansichteinstellungen einstellungen_;
    QHash<QString, QLabel*> werte_, titel_;
    const TDaten* artikel_ = nullptr;  // the item filled in last
    std::unique_ptr<QPrinter> drucker_;
};
