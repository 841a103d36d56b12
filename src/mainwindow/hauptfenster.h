#pragma once
// The main window: start-up and shutdown, the category view, the item list
// with its status totals. Lives for the whole run.

#include "mainwindow/artikelmodell.h"
#include "mainwindow/zelltexte.h"
#include "mainwindow/anbindung.h"

#include <QLockFile>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QTableView;
class QTimer;
class QToolBar;
class QAction;
class QPrintDialog;
class QPrinter;

class THauptfenster : public QMainWindow, public Dokumentzustand, public Hauptfensterdienste, public Listenquelle {
    Q_OBJECT
public:
    // argumente: the command line without the program name.
    explicit THauptfenster(const QStringList& argumente = {}, QWidget* parent = nullptr);
    ~THauptfenster() override;

    // ---- own fields (the document fields come from Dokumentzustand)
    std::unique_ptr<QLockFile> Mutex;
    TAddressLists Adresslisten;   // manufacturers (0) and dealers (1), for the whole run
    THilfsDBLists HilfsDBListen;  // the value lists, for the whole run
    double SummeSchaetzwert = 0, SummeKatalogwert = 0, SummeKaufpreis = 0;
    std::int32_t SummeStueck = 0, SummePositionen = 0;
    bool SpaltenbreitenGezogen = false;
    bool Gestartet = false;
    bool WeitersuchenAktiv = false;
    ArtikelHandle WeitersuchenStart = nullptr;
    bool SucheAlleKategorien = false;
    bool SucheUnd = true, SucheGross = false, SucheGleich = false;
    std::array<std::uint8_t, 7> SucheIgnoriert{};
    AnsiString SucheBegleittext;
    bool BeimBeenden = false;
    int MausX = 0, MausY = 0;
    ArtikelHandle ZeilenArtikel = nullptr;
    std::unique_ptr<TDaten> Suchvorlage;
    TKatMarke Marken;
    bool Wartungsmodus = false;
    bool NeuSortieren = false;
    AnsiString Filtertext;
    bool FilterNurFahrzeuge = false, FilterUnd = true, FilterGross = false, FilterGleich = false,
         FilterWartungsdatum = false;
    std::array<std::uint8_t, 7> FilterIgnoriert{};
    AnsiString FilterBegleittext;
    std::unique_ptr<TDaten> Filtervorlage;
    bool Ausschneiden = false;
    std::int32_t Pseudokategorie = KeinePseudokategorie;
    AnsiString Pseudotitel;
    std::array<bool, 12> ZusatzfeldUnterschiedlich{};  // index 1..11
    Listenoptionen Optionenstand;
    // Pause between the attempts to read the subsidiary file (tests shorten it).
    std::function<void(int)> HilfsDBWartezeit;
    // The lookup-list file the lists in memory were read from (empty: none).
    QString HilfsDBQuelle;

    // ---- start-up and shutdown
    void FormCreate();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    void FensterpositionLesen();
    void FensterpositionSchreiben();
    void FensterpositionStandard();
    void HilfsDBLaden();
    void HilfsDBSpeichern();
    void Lokalisieren();
    void DatumsformatSetzen();
    void StatusBreitenSetzen();
    void HinweisAnzeigen(const QString& hinweis);
    void Kommandozeile();

    // ---- categories
    void ZeigeKategorie(std::int32_t kategorie) override;
    void KategorieMenueLeeren() override;
    void KategorieMenueAufbauen() override;
    void AktionenFreigeben() override;
    void AktionenSperren() override;
    void KatMarkenSetzen() override;
    void ZusatzfeldnamenPruefen() override;
    void PseudokategorieAus() override { Pseudokategorie = KeinePseudokategorie; }
    AnsiString NeuFreigeben();
    AnsiString KategorieTitel() const;
    AnsiString KategorieTitelVon(std::int32_t kategorie);
    AnsiString TitelKategorieteil();
    AnsiString TitelDateiteil() const;
    AnsiString ZusatzfeldName(int k) const;
    void VorlagekategorienMerken();
    void ToolsMenueAufbauen();
    void ToolsMenueKlick(const QString& werkzeug);
    void MenuExtrasTippClick();

    // ---- the list
    const TZellen& AngezeigtesLayout() const;
    TZellen& AngezeigtesLayout();
    const TKatMarke& AngezeigteMarke() const;
    const TZellen& ListenLayout() const override { return AngezeigtesLayout(); }
    const TKatMarke& ListenMarke() const override { return AngezeigteMarke(); }
    const Listenoptionen& ListenOptionen() const override { return Optionenstand; }
    bool IstZeile(const TDaten& a) const;
    bool FilterPasst(const TDaten& a) const;
    void SpaltentitelSetzen();
    void DatenAnzeigen();
    ArtikelHandle AktuellerArtikel();
    void ZeigeArtikel(ArtikelHandle a);
    bool AngleichenErlaubt();
    void SpaltenAngleichen(std::int32_t ansicht);
    void ArtikelbilderZeigen();
    void DatenSortieren();
    void DatenbereichColumnMoved(int von, int nach);
    void DatenbereichMouseUp();
    void StatusPreisZeigen(int modus);
    void StatusMengeZeigen(int modus);

    // ---- document (thin; the document commands fill these)
    void SetzeGeaendert(bool flag);
    bool IstGeaendert() const { return Geaendert; }
    void SetzeDateiname(const QString& name);
    void ArtikelLeeren();
    void KategorienLeeren();
    void DateiLesen(const QString& name);  // the reader reports every outcome itself

    // ---- Hauptfensterdienste
    void StatuszeileEinzeltext(bool ein) override;
    void Statustext(const QString& text) override;
    void GeaendertAnzeigen(bool geaendert) override;
    void PasswortAnzeigen(bool geschuetzt) override;
    void TitelAnzeigen() override;
    void WeitersuchenLoeschen() override { WeitersuchenAktiv = false; WeitersuchenStart = nullptr; }
    void Neu() override { MenuDateiNeuClick(); }
    Passworteingabe PasswortAbfragen(std::uint16_t modus) override;
    void ArtikelVerworfen() override;
    void BildfensterSchliessen() override;
    void DokumentFreigeben() override;
    void Neuzeichnen() override { repaint(); }
    void AutoSpeichernAbhaengen() override { autoSpeichernAngehaengt_ = false; }
    void AutoSpeichernAnhaengen() override { autoSpeichernAngehaengt_ = true; }
    void AutoSpeichernStoppen() override;
    void AutoSpeichernAnwenden() override;
    // The close question of the document commands.
    bool DarfSchliessen();

    // ---- components
    QTableView* Datenbereich = nullptr;
    TArtikelModell* Modell = nullptr;
    QTimer* SpeicherIntervall = nullptr;
    QMenu* MenuKategorie = nullptr;
    QMenu* DatenPopUpMenu = nullptr;
    QMenu* StatuszeilenPopUp = nullptr;
    QMenu* DockMenu = nullptr;
    QToolBar* KategorieLeiste = nullptr;  // objectName "Kategorie"
    std::unique_ptr<QPrinter> Drucker;
    QPrintDialog* Druckdialog = nullptr;  // none when it could not be made
    std::array<QLabel*, 5> Panels{};
    QAction* Aktion(const char* name) const;
    QString Panel(int i) const;

public slots:
    void MenuDateiNeuClick();
    void MenuDateiOeffnenClick();
    void MenuDateiSpeichernClick();
    void MenuDateiSpeichernunterClick();
    void MenuDateiBeendenClick();
    void SpeicherIntervallTimer();
    void SpeedKeyClick();
    void KategorieKlick();
    void MenuKategorieAlleartikelClick();
    void PseudokategorieKlick(int index);
    void DatenPopUpOeffnenClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void KomponentenAnlegen();
    void MenuesAnlegen();
    void SymbolleistenAnlegen();
    void StatuszeileAnlegen();
    QAction* NeueAktion(QObject* besitzer, const char* name, const QString& text, const QKeySequence& taste = {});
    void Befehl(const char* name, void (THauptfenster::*handler)());
    void DatenbereichVerbinden();
    bool FormKeyPress(QKeyEvent* k);
    void SymbolleistenLesen();
    void SymbolleistenHaken();
    void AnfangszustandSetzen();
    void SymbolleistenSchreiben();
    void Einrichten();

    QStringList argumente_;
    QString gemerkterTitel_;
    bool geschlossen_ = false;
    bool ueberKopf_ = false;
    std::vector<QAction*> kategorieButtons_;
    bool autoSpeichernAngehaengt_ = true;  // Save detaches the timer's handler
};

// The lock the window holds while it exists.
QString Sperrdatei();

// The main window of the run.
extern THauptfenster* Hauptfenster;
