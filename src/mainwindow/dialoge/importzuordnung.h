#pragma once
// The two matching dialogs of the text import: which import column an
// unknown header name stands for, and which category an item of an unknown
// category belongs to. Neither can be closed but by its OK button, and OK
// waits for a choice.

#include "storage/textimport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class TErsatzfenster : public QDialog {
    Q_OBJECT
public:
    explicit TErsatzfenster(QWidget* owner = nullptr);

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Unbekannt = nullptr, *Label3 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Ok = nullptr;

public slots:
    void ListBox1Click();
    void reject() override {}  // Esc has no say

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

class TKategoriefenster : public QDialog {
    Q_OBJECT
public:
    // kategorien: the document's categories, the list to choose from.
    explicit TKategoriefenster(QWidget* owner, const TKategorieArray& kategorien);

    QLabel *Label1 = nullptr, *Kat = nullptr, *Bahngesellschaft = nullptr, *Kurzbeschreibung = nullptr,
           *Label2 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QCheckBox* Ignoriere_Kategorien = nullptr;
    QPushButton* Ok = nullptr;

public slots:
    void ListBox1Click();
    void Ignoriere_KategorienClick();
    void reject() override {}

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

// Both dialogs for one import, owned by the given window; the answers of the
// import's questions come from them.
class Importdialoge : public Importzuordnung {
public:
    Importdialoge(QWidget* owner, const TKategorieArray& kategorien);
    ~Importdialoge() override;
    Importdialoge(const Importdialoge&) = delete;
    Importdialoge& operator=(const Importdialoge&) = delete;

    int SpalteWaehlen(const AnsiString& unbekannt) override;
    Kategoriewahl KategorieWaehlen(const AnsiString& text, const TDaten& artikel,
                                   const std::vector<AnsiString>& namen) override;

    TErsatzfenster& Ersatz() const { return *ersatz_; }
    TKategoriefenster& Kategorie() const { return *kategorie_; }

private:
    TErsatzfenster* ersatz_;
    TKategoriefenster* kategorie_;
};
