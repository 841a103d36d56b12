#pragma once
// The category editor: order, short names, icons, menu and toolbar switches
// and the field switches of the document's categories, and the gauge and the
// two support switches of the document. It works on copies and hands them to
// the document on OK; only the collector-catalogue switch acts at once.

#include "itemwindows/core/kategoriekopien.h"
#include "model/dokument.h"
#include "model/feldcodes.h"
#include "model/texte.h"
#include "platform/ansistring.h"

#include <QDialog>
#include <QImage>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

inline constexpr const char* TxtNichtLoeschbar = "This category contains data and could not be deleted!";
inline constexpr const char* TxtZusatzUeberschreiben =
    "This extra field will be used in some other categories. Do you want to overwrite this field in those categories?";
inline constexpr const char* TxtZusatzAktivieren = "Should this extra field be activated in all categories?";
inline constexpr const char* TxtZusatzDefiniert =
    "The extra field was defined in all categories. Now you can select this field as \"to ask\" in the other "
    "categories, if you want to use it in them.";
inline constexpr const char* TxtZusatzAktiviert = "The extra field was defined and activated in all categories.";
inline constexpr const char* TxtKollnummerAktivieren = "Activating support of the collector's catalogue %s";
inline constexpr int HilfekontextKategorien = 40000;

class TDefKat : public QDialog {
    Q_OBJECT
public:
    // sammlerkatalog: the collector's catalogue named in the settings (empty: none).
    // dok: the document whose categories, gauge and switches are edited.
    explicit TDefKat(Dokument& dok, QWidget* owner = nullptr, const AnsiString& sammlerkatalog = {});
    ~TDefKat() override;

    TKategorieCacheArray Kopien;
    bool NeuUnbenannt = false;
    bool KategorienVorhanden = false;

    // Index of the current copy (the selected list entry), or -1.
    int Aktuell() const;
    // The field box of a switch (the 85 field boxes and Zusatz1..Zusatz11).
    QCheckBox* Feldbox(int schalter) const { return feldboxen_[std::size_t(schalter)]; }
    // Whether Piktogramm shows a picture.
    bool HatSymbol() const { return !symbol_.isNull(); }
    const QImage& symbolBild() const { return symbol_; }

    // Controls, named as their objectName.
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabNamen = nullptr, *TabAllgemein = nullptr, *TabWeitere = nullptr, *TabErsatzteile = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* KategorieListe = nullptr;
    QPushButton *KatAuf = nullptr, *KatAb = nullptr, *KatNeu = nullptr, *KatLoesch = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* KatName = nullptr;
    QLabel* Nichtloeschtext = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* KatKurz = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Piktogramm = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    QCheckBox *Menueaufnahme = nullptr, *Buttonerz = nullptr;
    QFrame* Panel1 = nullptr;
    std::array<QCheckBox*, 13> Artboxen{};
    QLabel *SpurweiteT = nullptr, *Label5 = nullptr, *Label6 = nullptr;
    QComboBox* SpurweitenWahl = nullptr;
    QCheckBox *Mittelleiter_Aktiv = nullptr, *Kollnummer_Aktiv = nullptr;
    QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    std::array<QLineEdit*, 11> ZusatzB{};
    std::array<QPushButton*, 11> Alle{};
    QPushButton *ButtonOK = nullptr, *ButtonHilfe = nullptr;

public slots:
    void FormShow();
    void KategorieListeClick();
    void KatAufClick();
    void KatAbClick();
    void KatNeuClick();
    void KatLoeschClick();
    void KatNameChange();
    void KatNameExit();
    void ButtonOKClick();
    void ButtonHilfeClick();

    void KategorieAnzeigen(int index);
    void ZusatzfelderLeeren();
    // The one handler of the 96 field boxes.
    void FeldClick(int schalter);
    void ZusatzBChange(int k);
    void AlleClick(int k);
    void MenueaufnahmeClick();
    void ButtonerzClick();
    void KatArtLokClick();
    void KatKurzExit();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Mittelleiter_AktivClick();
    void Kollnummer_AktivClick();
    // Leaving without OK (close box, Escape); refused while the document had
    // no categories.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void FeldseitenAufbauen();
    void ZusatzfelderAufbauen();
    void verbinden();
    void FormCreate(const AnsiString& sammlerkatalog);
    void KategorieVerschieben(int richtung);
    void LoeschenPruefen();
    void SpurweitenFuellen();
    void Schaltflaechenregel();
    void ListeFuellen();
    TKategorie* aktuelleKategorie() const;

    Dokument& dok_;
    std::array<QCheckBox*, AnzahlFeldschalter> feldboxen_{};
    QImage symbol_;
    bool ohneSchliessen_ = false;
    bool gezeigt_ = false;
};

// The command "Kategorien definieren...": shows the editor for the document
// and returns true when it was left with OK (the document then has new
// categories and renumbered items; the caller rebuilds its view).
bool KategorienDefinieren(Dokument& dok, QWidget* owner, const AnsiString& sammlerkatalog);
