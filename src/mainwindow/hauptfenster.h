#pragma once
// The main window: start-up and shutdown, the category view, the item list
// with its status totals. Lives for the whole run. It holds the document
// state and one object per feature; its handlers keep the design's names and
// call into them.

#include "mainwindow/aktionen.h"
#include "mainwindow/artikelmodell.h"
#include "mainwindow/zelltexte.h"
#include "mainwindow/anbindung.h"
#include "mainwindow/core/artikelbefehle.h"
#include "mainwindow/core/filter.h"
#include "mainwindow/core/suche.h"
#include "mainwindow/core/zwischenablage.h"
#include "storage/dokumentzustand.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <unordered_map>

class QLabel;
class QMenu;
class QTableView;
class QTimer;
class QToolBar;
class QAction;
class QPrintDialog;
class QPrinter;
class TFensterEingabeFenster;
class TOptionen;
struct Befehlslage;

class THauptfenster : public QMainWindow, public Listenquelle {
    Q_OBJECT
public:
    // argumente: the command line without the program name.
    explicit THauptfenster(const QStringList& argumente = {}, QWidget* parent = nullptr);
    ~THauptfenster() override;

    // ---- the document
    Dokument Dok;
    // What the readers and the document commands call back into.
    Hauptfensterdienste& Dienste();
    // The settings form of the run, opened only by the settings command;
    // made (and filled from the settings values) when first asked for.
    TOptionen* Einstellungsformular();

    // ---- own fields
    std::unique_ptr<QLockFile> Mutex;
    TAddressLists Adresslisten;   // manufacturers (0) and dealers (1), for the whole run
    THilfsDBLists HilfsDBListen;  // the value lists, for the whole run
    double SummeSchaetzwert = 0, SummeKatalogwert = 0, SummeKaufpreis = 0;
    std::int32_t SummeStueck = 0, SummePositionen = 0;
    bool SpaltenbreitenGezogen = false;
    bool Gestartet = false;
    bool BeimBeenden = false;
    ArtikelHandle ZeilenArtikel = nullptr;
    TKatMarke Marken;
    std::int32_t Pseudokategorie = KeinePseudokategorie;
    AnsiString Pseudotitel;
    // Shown after the title while a filter is on (empty: none).
    AnsiString Filtertitel;
    std::array<bool, 12> ZusatzfeldUnterschiedlich{};  // index 1..11
    Listenoptionen Optionenstand;
    // Pause between the attempts to read the subsidiary file (tests shorten it).
    std::function<void(int)> HilfsDBWartezeit;
    // The lookup-list file the lists in memory were read from (empty: none).
    QString HilfsDBQuelle;

    // ---- feature objects: one member per feature, made in
    // KomponentenAnlegen; the window's handlers call into them.
    TArtikelModell* Modell = nullptr;  // the item list
    TFilter Filter;                    // filter template and switches (none at start)
    TSuche Suche;                      // search template and switches, continued search
    // Set by the item commands that may move an item; the next refill sorts.
    bool NeuSortieren = false;

    // The search and the filter form (the entry window in its search or
    // filter mode): fills the template and the options; true when confirmed.
    // Tests put a scripted form here.
    enum class Formularart { Suchen, Filtern };
    struct Formularoptionen {
        bool alleKategorien = true;  // "Kategoriefrei"
        Vergleichsoptionen vergleich;
    };
    using Vorlagenformular = std::function<bool(Formularart art, TDaten& vorlage, Formularoptionen& optionen)>;
    Vorlagenformular VorlageEingeben;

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

    // ---- ends without a close of the window (programmende.cpp)
    // A termination signal: the event loops end, every box answers itself;
    // main() then calls Ausklang.
    void Beendigungssignal();
    // After the event loop has ended: unless the window was closed as usual,
    // the close runs without a user (the changed document saved with "save
    // at end", else written to a recovery copy), then FormClose.
    void Ausklang();
    // The display went away and the program is made to exit from inside Qt:
    // the document as in Ausklang and the lock, no widget touched.
    void Notausgang();
    // The session is ending (the commit-data request): the close question,
    // when the user may be asked (fragenErlaubt asks the session for it);
    // false cancels the session's end.
    bool Sitzungsende(const std::function<bool()>& fragenErlaubt);
    // At start: a recovery copy left by an earlier run is named and offered.
    void WiederherstellungAnbieten();
    void WiederherstellungVergessen();

    // ---- categories
    void ZeigeKategorie(std::int32_t kategorie);
    void KategorieMenueLeeren();
    void KategorieMenueAufbauen();
    void AktionenFreigeben();
    void AktionenSperren();
    // Every command of the action table on or off, checked and shown by its
    // row (aktionen.cpp); called wherever the state they follow changes.
    void BefehleFreigeben();
    Befehlslage Lage() const;
    void KatMarkenSetzen();
    void ZusatzfeldnamenPruefen();
    void PseudokategorieAus() { Pseudokategorie = KeinePseudokategorie; }
    AnsiString KategorieTitel() const;
    AnsiString KategorieTitelVon(std::int32_t kategorie);
    AnsiString TitelKategorieteil();
    AnsiString TitelDateiteil() const;
    AnsiString ZusatzfeldName(int k) const;
    void VorlagekategorienMerken();
    void NeueKategorienPruefen();
    void DatenstrukturAngleichen();
    void ToolsMenueAufbauen();
    void ToolsMenueKlick(const QString& werkzeug);

    // ---- the list
    const TZellen& AngezeigtesLayout() const;
    TZellen& AngezeigtesLayout();
    const TKatMarke& AngezeigteMarke() const;
    const TZellen& ListenLayout() const override { return AngezeigtesLayout(); }
    const TKatMarke& ListenMarke() const override { return AngezeigteMarke(); }
    const Listenoptionen& ListenOptionen() const override { return Optionenstand; }
    const Dokument& ListenDokument() const override { return Dok; }
    bool IstZeile(const TDaten& a) const;
    // The list's compact copy of what the row test and the totals read no
    // longer matches the items: the next refill walks the items again.
    void ListenstandVerwerfen() { listenstand_.clear(); }
    bool FilterPasst(const TDaten& a) const;
    void SpaltentitelSetzen();
    void DatenAnzeigen();
    ArtikelHandle AktuellerArtikel();
    void ZeigeArtikel(ArtikelHandle a);
    bool AngleichenErlaubt();
    void SpaltenAngleichen(std::int32_t ansicht);
    void ArtikelbilderZeigen();
    // vorgeordnet: the items are likely in order or in reverse (see Sortierung)
    void DatenSortieren(bool vorgeordnet = false);
    // The item just put at the head of the storage order goes to its sorted
    // place; a full sort only where the order around it needs one.
    void DatenEinordnen(ArtikelHandle neu);
    // The busy mark's text before its turning sign, from the language file.
    static QString Sortiertext();
    // Search and continued search.
    void ArtikelSuchen(ArtikelHandle start);
    void WeitersuchenSetzen(ArtikelHandle start);
    void WeitersuchenSchalten(bool an);
    void DatenbereichColumnMoved(int von, int nach);
    void DatenbereichMouseUp();
    void StatusPreisZeigen(int modus);
    void StatusMengeZeigen(int modus);

    // ---- item commands (artikelbedienung.cpp): the work and the cut state
    // are in the feature object; the window shows its dialogs.
    TArtikelbefehle ArtikelBefehle{Dok};
    // Counts the documents this window held; a lookup started in an earlier
    // one drops its result.
    std::uint64_t Dokumentgeneration = 0;
    void HoechsteNummerErmitteln();
    // The entry window's working copy into the list item, pictures copied
    // into the picture folder as the settings say.
    void ArtikelUebernehmen(TFensterEingabeFenster& f, ArtikelHandle a);
    // Converts every price; false (nothing changed) for rates that are not
    // finite and positive.
    bool WaehrungUmrechnen(double kursNeu, double kursAlt);
    // The end of a lookup for an item (bare file name in the picture folder).
    void OnlineBildErhalten(const QString& datei, ArtikelHandle a);
    void OnlineStatusZeigen(const QString& text);
    // Running lookups started here (tests wait for them).
    int LaufendeOnlinesuchen() const { return int(onlineSuchen_.size()); }

    // ---- document (thin; the document commands in storage do the work)
    void SetzeGeaendert(bool flag);
    bool IstGeaendert() const { return Dok.Geaendert; }
    void SetzeDateiname(const QString& name);
    void ArtikelLeeren();
    void KategorienLeeren();
    void DateiLesen(const QString& name);  // the reader reports every outcome itself
    // The close question of the document commands.
    bool DarfSchliessen();
    // Save As to a text file, and Open of one: false when nothing was
    // written or added.
    bool TextExportieren(const QString& datei, char trenner);
    bool TextImportieren(const QString& datei);

    // ---- status bar and title
    void StatuszeileEinzeltext(bool ein);
    void Statustext(const QString& text, bool ereignisse = true);
    void GeaendertAnzeigen(bool geaendert);
    void PasswortAnzeigen(bool geschuetzt);
    void TitelAnzeigen();

    // ---- document window
    void ArtikelVerworfen();
    void BildfensterSchliessen();
    void DokumentFreigeben();
    virtual void AutoSpeichernStoppen();  // virtual: tests make it fail
    void AutoSpeichernAnwenden();
    Passworteingabe PasswortAbfragen(std::uint16_t modus);

    // ---- components
    THauptfensterAktionen Aktionen;  // menus, items, toolbars: see aktionen.cpp
    QTableView* Datenbereich = nullptr;
    QTimer* SpeicherIntervall = nullptr;
    std::unique_ptr<QPrinter> Drucker;
    QPrintDialog* Druckdialog = nullptr;  // none when it could not be made
    std::array<QLabel*, 5> Panels{};
    QString Panel(int i) const;

public slots:
    void MenuDateiNeuClick();
    void MenuDateiOeffnenClick();
    void MenuDateiSpeichernClick();
    void MenuDateiSpeichernunterClick();
    void MenuDateiImportierenClick();
    void MenuDateiExportierenClick();
    void MenuDateiBeendenClick();
    void MenuExtrasDatenstrukturClick();
    void MenuExtrasKategorienClick();
    void MenuExtrasTippClick();
    // Small dialogs, lookup lists, help, web and mail (befehle.cpp).
    void MenuExtrasHilfsDBClick();
    void MenuExtrasOptionenClick();
    void MenuExtrasKategorienUebernahmeClick();
    void MenuHilfeUeberClick();
    void MenuHilfeHilfethemenClick();
    void MenuHilfeInternetClick();
    void MenuHilfeFaqOnlineClick();
    void MenuExtrasNewsletterClick();
    void MenuHilfeEmailFeedbackClick();
    void MenuHilfeEmailVerbesserungClick();
    // A double click at the status bar's x position.
    void StatuszeileDblClick(int x);
    // Printing the list and the statistics (auswertung.cpp).
    void MenuDateiDruckenClick();
    void SpeedDruckClick();
    void ListeDrucken();
    void MenuAnsichtGesamtClick();
    void MenuAnsichtInformationenClick();
    void SpeicherIntervallTimer();
    void SpeedKeyClick();
    void KategorieKlick();
    void MenuKategorieAlleartikelClick();
    void PseudokategorieKlick(int index);
    void SpeedLoksClick() { PseudokategorieKlick(0); }
    void SpeedWagenClick() { PseudokategorieKlick(1); }
    void SpeedFahrzeugeClick() { PseudokategorieKlick(2); }
    void SpeedZubehoerClick() { PseudokategorieKlick(3); }
    void DatenPopUpOeffnenClick();
    // Sorting, fields, filter and search (suchbefehle.cpp).
    void MenuAnsichtSortierungClick();
    void MenuAnsichtFelderClick();
    void SpeedFilterClick();
    void MenuExtrasWartungClick();
    void MenuExtrasSuchenClick();
    void MenuExtrasWeitersuchenClick();
    // Item commands and the private clipboard (artikelbedienung.cpp).
    void MenuBearbeitenNeuClick();
    void MenuBearbeitenAendernClick();
    void MenuBearbeitenLoeschenClick();
    void MenuBearbeitenPreisaendernClick();
    void MenuBearbeitenKopierenClick();
    void MenuBearbeitenAusschneidenClick();
    void MenuBearbeitenEinfuegenClick();
    void MenuOnlineBildsucheClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    // A document is shown (New, Open, a start file); a refused password
    // takes it away until the next New or Open.
    bool dokumentGezeigt_ = false;
    bool gesperrt_ = false;
    bool kopiert_ = false;  // an item was copied: Paste is offered without a category view too
    // The lookup lists may be edited: not at the start before the first
    // document, but once a document was shown or the commands were locked.
    bool listenpflege_ = false;

    class Fensterdienste;
    friend class Fensterdienste;
    class Eingabedialoge;
    friend class Eingabedialoge;

    void KomponentenAnlegen();
    void AktionenAnlegen();  // aktionen.cpp
    std::array<QToolBar*, 6> MenuesUndLeistenAnlegen();
    void EintraegeAnlegen(const std::array<QToolBar*, 6>& leisten);
    void VersteckteTasteAnlegen(QAction* aktion, const char* taste);
    void LeistenHakenAnlegen();
    void StatuszeilenMenueAnlegen();
    void PlaetzeLokalisieren();
    // Check marks of the toolbars shown and of the status-bar choices.
    void LeistenHakenSetzen();
    void StatushakenSetzen();
    void StatuszeileAnlegen();
    void DatenbereichVerbinden();
    bool FormKeyPress(QKeyEvent* k);
    void SymbolleistenLesen();
    void SymbolleistenSchreiben();
    void Einrichten();
    // The caption's filter label and the filter commands' marks from the filter's state.
    void FilterzustandZeigen();
    bool EinzelneKategorie() const;
    std::array<AnsiString, 11> Zusatzfeldnamen() const;

    // Lookups of the lookup command: their item, nulled when the item goes.
    struct Onlinesuche {
        ArtikelHandle artikel = nullptr;
        std::uint64_t generation = 0;
    };
    std::unordered_map<QObject*, Onlinesuche> onlineSuchen_;
    void ArtikelGeht(ArtikelHandle a);
    Bildkopie BildkopieEinstellungen();

    std::unique_ptr<Fensterdienste> dienste_;
    struct FormFreigabe {
        void operator()(TOptionen* form) const;
    };
    std::unique_ptr<TOptionen, FormFreigabe> einstellungsform_;
    QStringList argumente_;
    QString gemerkterTitel_;
    bool geschlossen_ = false;
    // Long work pumps the events in its progress reports (Statustext).
    int pumpt_ = 0;
    QElapsedTimer letztesPumpen_;
    bool ueberKopf_ = false;
    // While set, the picture windows do not follow the current row: a refill
    // shows them once at its end, and the viewer's sheet has a pair of its own.
    int bilderHalten_ = 0;
    struct Bilderhalt {
        int& n;
        explicit Bilderhalt(int& z) : n(++z) {}
        ~Bilderhalt() { --n; }
    };
    bool zeileGedrueckt_ = false;               // the last mouse press moved the current row
    std::vector<QAction*> kategorieEintraege_;  // the category entries of MenuKategorie
    std::vector<QAction*> kategorieButtons_;
    bool autoSpeichernAngehaengt_ = true;  // Save detaches the timer's handler

    // What the row test and the totals read of every item, in display order,
    // taken by the last refill that walked the items. Switching the view
    // (category, all items, pseudo-category) walks this array instead of the
    // items' memory. Any other refill takes it anew; a change of the
    // document, a sort and releasing the items drop it.
    struct Listeneintrag {
        ArtikelHandle artikel;
        std::int32_t kategorie, stueck;
        double katalogwert, kaufpreis, schaetzwert;
    };
    std::vector<Listeneintrag> listenstand_;
    bool ansichtWechsel_ = false;  // the refill under way may take listenstand_
    // Whether a copy holds the display order from its head to its end and
    // counts every item.
    bool ListenstandGilt(const std::vector<Listeneintrag>& stand) const;
    // An item is about to be deleted: the copy without it is put aside, as
    // marking the document changed drops listenstand_ (dropped too when it
    // no longer holds the whole list).
    void ListenstandOhne(ArtikelHandle a);
    std::vector<Listeneintrag> ohneGeloeschten_;
    // The refill after Delete or Cut, from the copy.
    void DatenAnzeigenOhneGeloeschten();
    // ZeigeKategorie for the commands that only switch the view.
    void AnsichtWechseln(std::int32_t kategorie);
    // The rows of the shown view and their totals from the copy.
    void ZeilenAusListenstand(std::vector<ArtikelHandle>& zeilen, Listensummen& summen) const;
    // The session's end asked the close question and it allowed the end; a
    // later change asks again.
    bool frageBeantwortet_ = false;
    void DokumentOhneBenutzerSichern(bool anzeigen);
};

// The entry window in its search or filter mode, as the window's form.
THauptfenster::Vorlagenformular EingabefensterAlsFormular(THauptfenster& w);

// The lock the window holds while it exists.
QString Sperrdatei();

// Where an untitled document's recovery copy goes (the program's folder, then
// the user's data folder); a named one's goes beside its file first.
QStringList Notkopieordner();

// Our own: the start after an end without a user.
inline constexpr const char* TxtWiederherstellung =
    "When the program was last ended by the system, the unsaved changes to \"%2\" were written to the recovery "
    "copy \"%1\". Do you want to open them now? They open under the name \"%2\" and reach that file only when "
    "you save; the copy stays where it is.";
inline constexpr const char* TxtWiederherstellungUnbenannt =
    "When the program was last ended by the system, the unsaved untitled document was written to the recovery "
    "copy \"%1\". Do you want to open it now? The copy stays where it is.";
