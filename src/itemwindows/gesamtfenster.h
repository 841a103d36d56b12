#pragma once
// The statistics window: the overview of all categories or the manufacturers
// or dealers of one category or of the whole collection, two sum rows, four
// statements, the options dialog and the printout. The numbers come from
// statistik.h; this window only shows them.

#include "itemwindows/core/statistik.h"
#include "model/dokument.h"
#include "platform/ui/klicklabel.h"

#include <QDialog>
#include <QLabel>

#include <vector>

class QCheckBox;
class QFrame;
class QPushButton;
class QTableWidget;

class TGesamtfenster : public QDialog {
    Q_OBJECT
public:
    // dok: the document whose categories and currency the tables show.
    explicit TGesamtfenster(const Dokument& dok, QWidget* owner = nullptr);
    ~TGesamtfenster() override;

    // Set by the main window before it shows the window.
    const TAddressLists* Adresslisten = nullptr;
    ArtikelHandle ErsterArtikel = nullptr;
    std::int32_t Anzahl = 0;
    AnsiString Dateiname;
    std::int32_t Auswahl = UebersichtAuswahl;
    bool Aktiviert = false;

    void FormActivate();
    void FormResize();
    void SummenBerechnen();
    void SpaltenSetzen();
    void SpaltenbreitenSetzen();
    void SummenZeileFuellen();
    void UebersichtZeigen();
    void GruppenZeigen(int art);
    void Lokalisieren();

    const TStatistik& Statistik() const { return statistik_; }

public slots:
    void GesamtGridClick(int zeile);
    void AllesLabelClick();
    void FirmenLabelClick();
    void Label1Click();
    void ButtonOptionClick();
    void ButtonDruckenClick();
    void ButtonOkClick();

public:
    QTableWidget* GesamtGrid;
    QTableWidget* SummeGrid;
    QFrame* Panel1;
    QLabel *LabelFahrzeugeinnahme, *LabelElektrifizierung, *LabelPositionen, *LabelWertstWaehrung;
    TKlickLabel *FirmenLabel, *AllesLabel, *Label1;
    QPushButton *ButtonOption, *ButtonDrucken, *ButtonOk;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    Statistikeinstellung Einstellung() const;
    void TabelleZeigen(const Statistiktabelle& t);
    void BedarfMessen();
    void BreiteAnpassen();
    int GridHoeheFuerAlleZeilen(bool rollt) const;
    void Zelle(QTableWidget* grid, int zeile, int spalte, const AnsiString& text);
    void Fehler(const AnsiString& text);

    const Dokument& dok_;
    TStatistik statistik_;
    Statistiktabelle tabelle_;
    Statistikeinstellung eigene_;   // used when there is no settings form
    std::vector<int> bedarf_;       // per column: the width its texts take
    bool hoeheNachInhalt_ = false;  // no height kept: the first table sets it
};

// The options dialog: which values the statistics show.
// Column widths of the grids: each column its share of the grid's width
// (the first column two) or the width its texts take, whichever is more;
// where the grid is too narrow for that, what the columns have beyond their
// texts shrinks alike. bedarf: per column the width its texts take; rand:
// what the grid's frame and scroll bar take of its width.
std::vector<int> Spaltenbreiten(int gridbreite, int rand, const std::vector<int>& bedarf);

class TGesamtoption : public QDialog {
    Q_OBJECT
public:
    explicit TGesamtoption(QWidget* owner = nullptr);

    // OK is enabled while one of the six visible boxes is checked.
    void StueckClick();
    std::array<QCheckBox*, 8> Boxen() const;

    QLabel* Label1;
    QCheckBox *Stueck, *Preis, *Schaetzwert, *Kaufpreis, *Wertsteigerung, *Laenge, *Modellzustand,
        *Ausblenden_Kategorien_Unbenutzt;
    QPushButton *OK, *BitBtn2;
};

// The windows while they are shown.
