#pragma once
// The main window's menus, toolbars and commands as typed members. Each
// command is one action, made from its row of the table in aktionen.cpp,
// which places it in a menu, on a toolbar and in a popup menu, each place
// with the object name the language file and the tests address it by.

#include <QMenu>
#include <QString>
#include <array>
#include <vector>

class QAction;
class QToolBar;

// A popup menu whose entries show captions of their own: the action is the
// command's, shared with its menu item and button, but the popup names it
// as the design's popup entry does (and shows no shortcut).
class TKontextmenue : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;

    struct Eintrag {
        QAction* aktion;
        QString name;  // the entry's component name
        QString text;
    };
    void EintragZufuegen(QAction* aktion, const QString& name, const QString& text);
    void TextSetzen(std::size_t i, const QString& text) { eintraege_[i].text = text; }
    const std::vector<Eintrag>& Eintraege() const { return eintraege_; }
    // The caption the popup shows for the action (its own text when it has none).
    QString Text(const QAction* aktion) const;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    // A letter chooses by the captions shown here.
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::vector<Eintrag> eintraege_;
};

struct THauptfensterAktionen {
    // ---- menus
    QMenu* MenuDatei = nullptr;
    QMenu* MenuBearbeiten = nullptr;
    QMenu* MenuKategorie = nullptr;
    QMenu* MenuAnsicht = nullptr;
    QMenu* MenuAnsichtSymbolleisten = nullptr;
    QMenu* MenuExtras = nullptr;
    QMenu* MenuOnline = nullptr;
    QMenu* MenuHilfeEmail = nullptr;
    QMenu* MenuTools = nullptr;
    QMenu* MenuHilfe = nullptr;
    TKontextmenue* DatenPopUpMenu = nullptr;
    QMenu* StatuszeilenPopUp = nullptr;
    TKontextmenue* DockMenu = nullptr;

    // ---- commands, named after their menu item; the buttons and popup
    // entries that share them are listed in their rows.
    // Datei
    QAction* MenuDateiNeu = nullptr;        // button SpeedNeueDatei
    QAction* MenuDateiOeffnen = nullptr;    // button SpeedLaden
    QAction* MenuDateiSpeichern = nullptr;  // button SpeedSpeichern
    QAction* MenuDateiSpeichernunter = nullptr;
    QAction* MenuDateiImportieren = nullptr;
    QAction* MenuDateiExportieren = nullptr;
    QAction* MenuDateiDrucken = nullptr;  // asks for the printer first
    QAction* N4 = nullptr;
    QAction* MenuDateiPasswort = nullptr;  // button SpeedKey
    QAction* MenuDateiBeenden = nullptr;
    QAction* SpeedDruck = nullptr;  // prints at once: a button only
    // Bearbeiten
    QAction* MenuBearbeitenNeu = nullptr;      // button SpeedNeu, popup DatenPopUpNeu
    QAction* MenuBearbeitenAendern = nullptr;  // button SpeedAendern, popup DatenPopUpAendern
    QAction* MenuBearbeitenPreisaendern = nullptr;
    QAction* MenuBearbeitenLoeschen = nullptr;      // button SpeedLoeschen, popup DatenPopUpLoeschen
    QAction* MenuBearbeitenAusschneiden = nullptr;  // button SpeedAusschneiden, popup DatenPopupAusschneiden
    QAction* MenuBearbeitenKopieren = nullptr;      // button SpeedKopieren, popup DatenPopUpKopieren
    QAction* MenuBearbeitenEinfuegen = nullptr;     // popup DatenPopupEinfuegen
    QAction* SpeedEinfuegen = nullptr;              // the Paste button is offered in every view
    // Kategorie (the category entries follow at run time)
    QAction* MenuKategorieAlleartikel = nullptr;    // button SpeedAlles
    QAction* MenuKategorieAlleLoks = nullptr;       // button SpeedLoks
    QAction* MenuKategorieAlleWagen = nullptr;      // button SpeedWagen
    QAction* MenuKategorieAlleFahrzeuge = nullptr;  // button SpeedFahrzeuge
    QAction* MenuKategorieAllesZubehoer = nullptr;  // button SpeedZubehoer
    // Ansicht
    QAction* MenuAnsichtArtikelOeffnen = nullptr;  // offered without a current item
    QAction* MenuAnsichtSortierung = nullptr;      // button SpeedSortieren
    QAction* MenuAnsichtFelder = nullptr;
    QAction* MenuAnsichtInformationen = nullptr;  // button SpeedInformation
    QAction* MenuAnsichtGesamt = nullptr;         // button SpeedGesamt
    // Extras
    QAction* MenuExtrasSuchen = nullptr;        // button SpeedSuchen
    QAction* MenuExtrasWeitersuchen = nullptr;  // button SpeedSuchenWeiter
    QAction* MenuExtrasFilter = nullptr;        // button SpeedFilter
    QAction* MenuExtrasWartung = nullptr;       // button SpeedWartung
    QAction* MenuExtrasOptionen = nullptr;
    QAction* MenuExtrasHilfsDB = nullptr;
    QAction* MenuExtrasKategorien = nullptr;
    QAction* MenuExtrasKategorienUebernahme = nullptr;
    QAction* MenuExtrasDatenstruktur = nullptr;
    QAction* MenuExtrasTipp = nullptr;
    // Online
    QAction* MenuHilfeEmailFeedback = nullptr;
    QAction* MenuHilfeEmailVerbesserung = nullptr;
    QAction* MenuExtrasNewsletter = nullptr;
    QAction* MenuHilfeInternet = nullptr;
    QAction* MenuOnlineFAQ = nullptr;
    QAction* MenuOnlineSupportforum = nullptr;
    QAction* MenuOnlineBildsuche = nullptr;
    // Hilfe
    QAction* MenuHilfeHilfethemen = nullptr;
    QAction* MenuHilfeHandbuch = nullptr;
    QAction* MenuHilfeFaqOnline = nullptr;
    QAction* MenuHilfeSupportforum = nullptr;
    QAction* MenuHilfeUeber = nullptr;
    // the item popup's Open: offered only on a current item
    QAction* DatenPopUpOeffnen = nullptr;

    // ---- toolbars, in the order of their check items: Datei, Datensatz,
    // Zwischenablage, Kategorie, Pseudokategorien, Extras
    std::array<QToolBar*, 6> Leisten{};
    QToolBar* KategorieLeiste = nullptr;  // objectName "Kategorie"
    // One check item per toolbar ("MenuDock..."), in MenuAnsichtSymbolleisten
    // and, as "DockMenu...", in DockMenu; same order.
    std::array<QAction*, 6> LeistenHaken{};

    // ---- status-bar choices by mode (index 0 unused)
    std::array<QAction*, 3> StatusMenge{};
    std::array<QAction*, 8> StatusPreis{};
};
