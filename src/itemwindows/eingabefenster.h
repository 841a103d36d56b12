#pragma once
// The entry window: enters a new item, changes one, confirms deleting or
// cutting one, and serves as the search form and the filter form. It works
// on a copy of the item it is given (Eingabeartikel); the caller takes the
// values back after OK. Typed values unknown to the lookup lists are added to
// the document's lists at once.
//
// Usage, one item (delete, search, filter, or a simple change):
//
//     TDaten artikel = *aktuellerArtikel;              // or a template
//     Suchoptionen optionen;                           // search and filter only
//     Eingabeergebnis r = ArtikelEingeben(dok, owner, Eingabemodus::Aendern, artikel,
//                                         adresslisten, hilfsDBListen, &optionen);
//     if (r.bestaetigt) ...                            // artikel holds the values
//
// ArtikelEingeben follows a category change in the window itself. Item
// commands that keep the window over several items (Next) drive the class:
//
//     TFensterEingabeFenster f(dok, owner, adresslisten, hilfsDBListen);
//     f.ModusSetzen(Eingabemodus::Neu, kategorie);     // caption, help, pages
//     f.ArtikelLaden(neuerArtikel);                    // not again after a category change
//     f.Zeigen();                                      // modal
//     f.KategorieGewechselt -> f.ModusSetzen(modus, f.GewaehlteKategorie); f.Zeigen();
//     f.Bestaetigt -> ziel.Zuweisen(*f.HoleArtikel()); f.ArtikelFreigeben();
//     f.Weiterer   -> next item: f.VorgabenGesetzt = false; f.ArtikelLaden(...); ...

#include "itemwindows/core/eingabefelder.h"
#include "model/daten.h"
#include "model/dokument.h"
#include "platform/ansistring.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TAddressLists;
class THilfsDBLists;
class TAnsicht;
class TBildsuche;
class TUpDown;

enum class Eingabemodus { Neu, Aendern, Loeschen, Ausschneiden, Suchen, Filtern };

// The settings the window reads; taken from the settings form when there is one.
struct TEingabeEinstellungen {
    bool bahnenEuropa = true;
    bool laengenAmerika = false;
    AnsiString standardhersteller;
    AnsiString standardbahngesellschaft;
    AnsiString standardepoche;
    AnsiString sammlerkatalog;  // name of the collector's catalogue, empty: none
    bool bildsucheNeu = false;
    bool bildsucheAendern = false;
    bool verbindungNichtPruefen = false;
};
TEingabeEinstellungen EingabeEinstellungenAusOptionen();

// The search options page and the state of the seven yes/no boxes, which a
// search or filter reads after OK (grey: the attribute takes no part).
struct Suchoptionen {
    bool kategoriefrei = true;
    bool istGleich = false;
    bool istGross = false;
    bool istUND = true;
    AnsiString begleittext;
    std::array<Qt::CheckState, 7> jaNein{};  // in the order of JaNeinFelder
};

struct Eingabeergebnis {
    bool bestaetigt = false;
    bool weiterer = false;
    std::int32_t kategorie = 0;  // category chosen in the window
};

// Shows the window once for the item (search and filter: the template, whose
// category becomes 0 and its condition -1); after OK the item holds the
// values (notes too, but not for search and filter) and optionen the search
// options. zusatznamen: the document's extra-field names for the templates.
Eingabeergebnis ArtikelEingeben(const Dokument& dok, QWidget* owner, Eingabemodus modus, TDaten& artikel,
                                TAddressLists& adresslisten, THilfsDBLists& hilfsDBListen,
                                Suchoptionen* optionen = nullptr,
                                const std::array<AnsiString, 11>* zusatznamen = nullptr);

inline constexpr const char* TxtBildWaehlen = "Select picture";
inline constexpr const char* TxtOnline = " - Online";
inline constexpr const char* TxtLoeschen = "Delete";
inline constexpr const char* TxtAusschneiden = "Cut";
inline constexpr const char* TxtFilteroptionen = "Filter Options";
inline constexpr const char* TxtHerstellerFehler =
    "Error while generating content of the box manufacturer - Please contact the author. Please let him know what you "
    "have done before. Thank you! Error: InsertLists ";
inline constexpr const char* TxtZeilen = "lines";

class TFensterEingabeFenster : public QDialog {
    Q_OBJECT
public:
    // dok: the document whose categories, currency and folders the window shows.
    TFensterEingabeFenster(const Dokument& dok, QWidget* owner, TAddressLists& adresslisten,
                           THilfsDBLists& hilfsDBListen,
                           const TEingabeEinstellungen& einstellungen = EingabeEinstellungenAusOptionen());
    ~TFensterEingabeFenster() override;

    // Mode flags, caption, help context and pages for one command; for new,
    // change and delete also the chosen category (1-based).
    void ModusSetzen(Eingabemodus modus, std::int32_t kategorie = 0);
    // Labels of the extra fields of a template ("name:").
    void ZusatzfeldnamenSetzen(const std::array<AnsiString, 11>& namen);
    // Shows the window modally; Bestaetigt tells OK or Next.
    void Zeigen();

    void ArtikelLaden(const TDaten& artikel);
    TDaten* HoleArtikel();
    void ArtikelFreigeben();
    void EingabenUebernehmen();
    void AllgemeineDatenZeigen();
    void WeitereDatenZeigen();
    void ErsatzteileZeigen();
    void AllgemeineDatenLesen();
    void WeitereDatenLesen();
    void ErsatzteileLesen();
    void ErmoeglicheOk(bool freigeben);
    void KannichOk();
    void KategorieFelderSetzen();
    void TypListeLaden(bool beimZeigen = false);
    void SuchfelderGrauSetzen();
    // Fills the item sheet from the working copy with the window's lists.
    void AnsichtBefuellen(TAnsicht& ansicht);
    Suchoptionen SuchoptionenLesen() const;

    // Running online lookups started by this window.
    int LaufendeSuchen() const { return laufendeSuchen_; }

    // Fields of the design.
    QLineEdit* Comboziel = nullptr;
    std::unique_ptr<TDaten> Eingabeartikel;
    std::int32_t TypListe = 11;
    std::int32_t RazuListe = 1;
    std::int32_t BildZiel = 0;
    bool VorgabenGesetzt = false;
    bool Ausschneiden = false;
    bool KategorieGewechselt = false;
    std::int32_t GewaehlteKategorie = 0;
    std::int32_t StueckVorher = 0;
    bool Suchmodus = false;
    bool Filtermodus = false;
    bool Aendermodus = false;
    bool Loeschmodus = false;
    bool Bestaetigt = false;
    bool Weiterer = false;
    TAddressLists* Adresslisten;
    THilfsDBLists* HilfsDBListen;
    TEingabeEinstellungen Einstellungen;

    // Controls outside the table (the table's are found by name: Feld()).
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabDaten = nullptr, *TabWeitereDaten = nullptr, *TabErsatzteile = nullptr, *TabSuchoptionen = nullptr;
    QCheckBox *Kategoriefrei = nullptr, *IstGleich = nullptr, *IstGross = nullptr;
    QRadioButton *IstODER = nullptr, *IstUND = nullptr;
    QLineEdit* SuchBegleittext = nullptr;
    QPushButton *EingabeHilfe = nullptr, *EingabeTextButton = nullptr, *EingabeNaechster = nullptr,
                *EingabeOk = nullptr, *EingabeAbbruch = nullptr, *NextTab = nullptr;
    QLabel *HinweisGrau = nullptr, *TxtNoPicFound = nullptr;
    QComboBox* Combo = nullptr;
    QComboBox *Kategoriewahl = nullptr, *EingabeFirma = nullptr, *EingabeFirmaLang = nullptr,
              *EingabeHaendler = nullptr, *EingabeBahngesell = nullptr, *EingabeRazuGesellLang = nullptr;
    QGroupBox *EingabeZustandbox = nullptr, *EingabeZusatzBox = nullptr;
    TUpDown* EingabeStueckUpDown = nullptr;
    QTimer* NoPicTimer = nullptr;

    // A control of the window by its name (table controls, labels, buttons).
    QWidget* Feld(const char* name) const;
    QLineEdit* Edit(const char* name) const;
    QCheckBox* Box(const char* name) const;

public slots:
    void EingabeOkClick();
    void EingabeNaechsterClick();
    void EingabeAbbruchClick();
    void EingabeTextButtonClick();
    void EingabeHilfeClick();
    void KategoriewahlChange();
    void EingabeLieferbarClick();
    void EingabeFirmaChange();
    void EingabeFirmaLangChange();
    void EingabeFirmaExit();
    void EingabeFirmaLangExit();
    void EingabeHaendlerExit();
    void EingabeBahngesellChange();
    void EingabeRazuGesellLangChange();
    void EingabeBahngesellExit();
    void EingabeStueckEnter();
    void EingabeStueckExit();
    void EingabePreisExit();
    void EingabeKaufpreisExit();
    void EingabeDatumAltExit(QLineEdit* feld);
    void EingabeBeschreibungEnter();
    void EditToComboEnter(QLineEdit* edit);
    void ComboExit();
    void BildOeffnen(int n);
    void BildSuchen1Click();
    void BildSuchen2Click();
    void SelectKaufdatumClick();
    void SelectWartungClick();
    void OnlineBildsucheAutomatisch();
    void OnlineBildsucheStarten();
    void reject() override;
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    const Dokument& dok_;
    // Building (eingabeseiten.cpp), each part from its table.
    void aufbauen();
    void seiteAufbauen(int seite, QWidget* page);
    QWidget* steuerErzeugen(const Eingabefeld& feld, QWidget* eltern);
    void beisteuerAnhaengen(const Eingabefeld& feld, QWidget* eltern, QHBoxLayout* zelle);
    void ersteSeiteEinrichten();
    void suchoptionenAufbauen();
    void knoepfeAufbauen(QVBoxLayout* haupt);
    void handlerVerbinden();
    void FormShow();
    void ErstesFeldFokussieren();
    void FormActivate();
    void FormClose();
    void PageControl1Change(int neu);
    void BitBtn1Enter();
    void tabfolgeSetzen();
    void HilfsDBListeEinfuegen(int liste, QComboBox* combo);
    void HilfsDBListeLaden(int liste, QComboBox* combo);
    void TypListeSetzen(int liste, QComboBox* combo);
    void AdresslisteLaden(int liste, QComboBox* kuerzel, QComboBox* namen);
    void HilfsDBPaarLaden(int liste, QComboBox* kuerzel, QComboBox* namen);
    void HaendlerListeLaden(int liste, QComboBox* combo);
    void HilfsDBEintragErgaenzen(int liste);
    void HerstellerErgaenzen();
    void HaendlerErgaenzen();
    void BahngesellschaftErgaenzen();
    void FirmaLangAusKuerzel();
    void BahnnameAusKuerzel();
    void OnlineKeinBild();
    void OnlineBildGeladen(const QString& datei);
    void OnlineStatus(const QString& status);
    void onlineZaehlen(int delta);
    void titelSetzen();
    void datumWaehlen(QLineEdit* feld);
    int overlayListe(const Eingabefeld& feld) const;
    const TKategorie* kategorie() const;
    bool vorlage() const;

    QHash<QString, QWidget*> felder_;
    QHash<QWidget*, const Eingabefeld*> tabelle_;
    QHash<QWidget*, int> hilfe_;
    std::vector<QWidget*> kette_;  // data controls in tab order, all pages
    int aktuelleSeite_ = 0;
    int laufendeSuchen_ = 0;
    QString titel_;                     // caption without the lookup suffix
    bool tenderIstPantograph_ = false;  // what the tender field edits in the current layout
    bool imVerlassen_ = false;
    bool erstesZeigen_ = true;
    int hilfekontext_ = 1001;
    QString okText_;
    QString suchTabText_;
};

// The window while a command shows it.
