#pragma once
// The settings form. It shows the settings values (Programmeinstellungen,
// einstellungswerte.h) when the settings command opens it and takes its
// controls back into them on OK; the store is moved by the widget-free
// table in einstellungsspeicherung.h. The main window owns the one of the
// run, made when the settings command first needs it.

#include "platform/ansistring.h"
#include "platform/ui/fensterrahmen.h"
#include "settings/einstellungsspeicherung.h"
#include "settings/programm.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TUpDown;

class TOptionen : public QDialog {
    Q_OBJECT
public:
    explicit TOptionen(QWidget* parent = nullptr);
    ~TOptionen() override;

    // The store read over what the form shows (Cancel), and the form's
    // settings written to it; both go through Programmeinstellungen.
    void EinstellungenLesen();
    void EinstellungenSchreiben();
    void FensterpositionenLesen();
    void FensterpositionenSchreiben();

    // Takes the controls into Programmeinstellungen (OK and closing do it; a
    // test that sets controls does it too).
    void WerteUebernehmen();
    // Shows Programmeinstellungen in the controls (the settings command
    // does it before it opens the form).
    void WerteZeigen();

    // The currency change of the last OK, for the main window.
    // The open document's currency, which the conversion page starts from.
    AnsiString Dokumentwaehrung;
    bool WaehrungWechsel = false;
    double KursNeu = 0.0;
    double KursAlt = 0.0;
    // Settings without a control: they live in Programmeinstellungen.
    TFensterpositionen& Fensterpositionen = Programmeinstellungen.Fensterpositionen;
    std::int32_t& MaxBildhoehe = Programmeinstellungen.MaxBildhoehe;  // 0.1 mm
    std::array<bool, 8>& Statistikoptionen = Programmeinstellungen.Statistikoptionen;
    QStringList& Werkzeugliste = Programmeinstellungen.Werkzeuge;
    QString& Wartungsintervall = Programmeinstellungen.Wartungsintervall;
    bool& WartungNurFahrzeuge = Programmeinstellungen.WartungNurFahrzeuge;
    std::int32_t& StatusPreisModus = Programmeinstellungen.StatusPreisModus;
    std::int32_t& StatusMengenModus = Programmeinstellungen.StatusMengenModus;
    // Base address of the picture service: the built-in one unless the store
    // names another.
    QString& Bilddienstadresse = Programmeinstellungen.Bilddienstadresse;
    QStringList Waehrungsliste;  // lines of "waehrung.umr" while the form is open

    // Typed views of the controls.
    bool AutoSpeichernEin() const;
    int AutoSpeichernMinuten() const;
    bool LaengenAmerikanisch() const;  // lines of 1/12 inch instead of mm
    // Subsidiary-database file: relative names lie in the program folder.
    QString HilfsdatenbankenPfad() const;
    QString Datumsmuster() const;  // empty when the system's format is wanted
    TProxyEinstellung Proxy() const;
    AnsiString NeueWaehrung() const;

    // Help context of a control (or of the nearest parent that has one; the
    // form's own is 30000).
    int HilfekontextZu(const QWidget* w) const;

public slots:
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void WaehrungBoxChange();
    void DateiAutoLadenClick();
    void DateinameWahlClick();
    void DatumAusSystemsteuerungClick();
    void DatumFormatBoxChange();
    void DruckerSchriftExit();
    void HilfsdatenbankenWahlClick();
    void SetzeBahnen() {}

    void FormShow();
    void FormActivate();
    void FormClose();

public:
    // Controls, named as their objectName.
    QTabWidget* Seitenregister;
    QWidget *Allgemein, *Datensatz, *Grafik, *Extras, *Kombinationen, *WaehrungRegister, *OnlineRegister;
    QPushButton *OkBtn, *CancelBtn, *HelpBtn;
    // Allgemein
    QGroupBox *GruppeSpeichern, *GruppeArtikelEingabe, *GruppeSonstiges;
    QCheckBox *AutoSaveEnd, *AutoSave, *Sicherungsdatei, *StueckAlsKannFeld, *PreisAlsKannFeld;
    QLineEdit* AutoSaveTime;
    TUpDown* AutoSaveTimeUpdown;
    QLabel* AutoSaveTextMinute;
    QCheckBox *AnfrageProgrammEnde, *KategorienGleich, *KategorienGleichFrage;
    // Datensatz
    QLabel *StandardherstellerT, *StandardbahngesellschaftT, *StandardEpocheT, *SammlerkatalogT, *LaengenT;
    QComboBox *Standardhersteller, *Standardbahngesellschaft, *StandardEpoche, *Sammlerkatalog;
    QRadioButton *Bahnen_Europa, *Bahnen_Amerika, *Laengen_Metrisch, *Laengen_Amerika;
    // Grafik
    QGroupBox *GraphikAllgemein, *GraphikOrt, *GraphikKopieren, *GraphikBild, *GruppeMaxHoehe;
    QRadioButton *GraphikZeigeManuell, *GraphikZeigeAutomatisch, *GraphikZeigeImmer;
    QRadioButton *GraphikAnzOben, *GraphikAnzUnten, *GraphikAnzLinks, *GraphikAnzRechts, *GraphikObenLinks,
        *GraphikAnzFrei;
    QCheckBox *GraphikAnzAutoGroesse, *GraphikFocusInAnzeige, *GraphikSlideshow;
    QRadioButton *GraphikKopierenImmer, *GraphikKopierenAufforderung, *GraphikKopierenNie;
    QLineEdit* GrafikMaxHoehe;
    QLabel* GrafikMaxHoeheMm;
    // Extras
    QGroupBox *GruppeStart, *GruppeHilfsdatenbank, *GruppeDatum, *GruppeAusdruck;
    QCheckBox* DateiAutoLaden;
    QLineEdit* Dateiname;
    QToolButton* DateiNameWahl;
    QLineEdit* Hilfsdatenbanken;
    QToolButton* HilfsdatenbankenWahl;
    QCheckBox* DatumAusSystemsteuerung;
    QComboBox* DatumFormatBox;
    QLabel* Datum_ErstbeiNeustart;
    QLabel* DruckerSchriftT;
    QLineEdit* DruckerSchrift;
    TUpDown* DruckerSchriftUD;
    QCheckBox *Bildschrift, *DruckGraphikOben, *TippdesTages;
    // Kombinationen
    QLabel* Label1;
    QGroupBox* GruppeKurzbeschreibung;
    QCheckBox *RazuInText, *BRInText, *TypeInText, *FarbeInText, *WappenInText, *NameInText;
    // WaehrungRegister
    QLabel *AlteWaehrungT, *WaehrungText;
    QComboBox *AlteWaehrungBox, *WaehrungBox;
    QGroupBox* UmrechnungsGroup;
    QLabel *Kurs, *UmrAltWaehrung, *entsprechen, *UmrNeuWaehrung;
    QLineEdit *UmrAltBox, *UmrNeuBox;
    // OnlineRegister
    QGroupBox *GruppeBildersuche, *OnlineProxy;
    QCheckBox *OnlineBildsucheNeu, *OnlineBildsucheAendern, *OnlineVerbindungNichtPruefen;
    QLabel *OnlineBildsucheHinweis, *Label3;
    QLabel *OnlineProxyServerT, *OnlineProxyPortT, *OnlineProxyUserT, *OnlineProxyPasswortT;
    QLineEdit *OnlineProxyServer, *OnlineProxyPort, *OnlineProxyUser, *OnlineProxyPasswort;

protected:
    void showEvent(QShowEvent* e) override;
    // The caption's help button: a click on a control opens its help context.
    bool event(QEvent* e) override;
    void done(int r) override;

private:
    void UmrechnungAnzeigen();
    void Lokalisieren();
    bool BildhoeheUebernehmen();
    QString WaehrungswertZu(const QString& name) const;
    void aufbauen();
};

// The store moved for the program, reported as the user notices it: a store
// that cannot be opened beeps and leaves the values as they are; a proxy
// password that cannot be stored protected is told once a run.
void EinstellungenEinlesen(Einstellungswerte& w);
void EinstellungenSichern(const Einstellungswerte& w);

// Lines of the currency list "waehrung.umr" (name=value), trimmed, blank lines
// left out, sorted without regard to case.
QStringList WaehrungslisteAus(const QByteArray& inhalt);
// Value of a currency in such a list (name without regard to case), or empty.
QString WaehrungswertIn(const QStringList& liste, const QString& name);

// Message for a picture height that is not a whole number of 0 or more.
inline constexpr const char* TxtKeineGanzzahl = "'%1' is not a valid integer value";
