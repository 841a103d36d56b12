#pragma once
// The main window's menus, menu items, toolbars and toolbar buttons as typed
// members. They are made from the table in aktionen.cpp, which gives each
// its object name: the language file and the tests address them by it.

#include <array>

class QAction;
class QMenu;
class QToolBar;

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
    QMenu* DatenPopUpMenu = nullptr;
    QMenu* StatuszeilenPopUp = nullptr;
    QMenu* DockMenu = nullptr;

    // ---- Datei
    QAction* MenuDateiNeu = nullptr;
    QAction* MenuDateiOeffnen = nullptr;
    QAction* MenuDateiSpeichern = nullptr;
    QAction* MenuDateiSpeichernunter = nullptr;
    QAction* MenuDateiImportieren = nullptr;
    QAction* MenuDateiExportieren = nullptr;
    QAction* MenuDateiDrucken = nullptr;
    QAction* N4 = nullptr;
    QAction* MenuDateiPasswort = nullptr;
    QAction* MenuDateiBeenden = nullptr;
    // ---- Bearbeiten
    QAction* MenuBearbeitenNeu = nullptr;
    QAction* MenuBearbeitenAendern = nullptr;
    QAction* MenuBearbeitenPreisaendern = nullptr;
    QAction* MenuBearbeitenLoeschen = nullptr;
    QAction* MenuBearbeitenAusschneiden = nullptr;
    QAction* MenuBearbeitenKopieren = nullptr;
    QAction* MenuBearbeitenEinfuegen = nullptr;
    // ---- Kategorie (the category entries follow at run time)
    QAction* MenuKategorieAlleartikel = nullptr;
    QAction* MenuKategorieAlleLoks = nullptr;
    QAction* MenuKategorieAlleWagen = nullptr;
    QAction* MenuKategorieAlleFahrzeuge = nullptr;
    QAction* MenuKategorieAllesZubehoer = nullptr;
    // ---- Ansicht
    QAction* MenuAnsichtArtikelOeffnen = nullptr;
    QAction* MenuAnsichtSortierung = nullptr;
    QAction* MenuAnsichtFelder = nullptr;
    QAction* MenuAnsichtInformationen = nullptr;
    QAction* MenuAnsichtGesamt = nullptr;
    // ---- Extras
    QAction* MenuExtrasSuchen = nullptr;
    QAction* MenuExtrasWeitersuchen = nullptr;
    QAction* MenuExtrasFilter = nullptr;
    QAction* MenuExtrasWartung = nullptr;
    QAction* MenuExtrasOptionen = nullptr;
    QAction* MenuExtrasHilfsDB = nullptr;
    QAction* MenuExtrasKategorien = nullptr;
    QAction* MenuExtrasKategorienUebernahme = nullptr;
    QAction* MenuExtrasDatenstruktur = nullptr;
    QAction* MenuExtrasTipp = nullptr;
    // ---- Online
    QAction* MenuHilfeEmailFeedback = nullptr;
    QAction* MenuHilfeEmailVerbesserung = nullptr;
    QAction* MenuExtrasNewsletter = nullptr;
    QAction* MenuHilfeInternet = nullptr;
    QAction* MenuOnlineFAQ = nullptr;
    QAction* MenuOnlineSupportforum = nullptr;
    QAction* MenuOnlineBildsuche = nullptr;
    // ---- Hilfe
    QAction* MenuHilfeHilfethemen = nullptr;
    QAction* MenuHilfeHandbuch = nullptr;
    QAction* MenuHilfeFaqOnline = nullptr;
    QAction* MenuHilfeSupportforum = nullptr;
    QAction* MenuHilfeUeber = nullptr;
    // ---- item popup of the list
    QAction* DatenPopUpNeu = nullptr;
    QAction* DatenPopUpAendern = nullptr;
    QAction* DatenPopUpOeffnen = nullptr;
    QAction* DatenPopUpLoeschen = nullptr;
    QAction* DatenPopupAusschneiden = nullptr;
    QAction* DatenPopUpKopieren = nullptr;
    QAction* DatenPopupEinfuegen = nullptr;

    // ---- toolbar buttons
    QAction* SpeedNeueDatei = nullptr;
    QAction* SpeedLaden = nullptr;
    QAction* SpeedSpeichern = nullptr;
    QAction* SpeedKey = nullptr;
    QAction* SpeedDruck = nullptr;
    QAction* SpeedNeu = nullptr;
    QAction* SpeedAendern = nullptr;
    QAction* SpeedLoeschen = nullptr;
    QAction* SpeedAusschneiden = nullptr;
    QAction* SpeedKopieren = nullptr;
    QAction* SpeedEinfuegen = nullptr;
    QAction* SpeedSuchen = nullptr;
    QAction* SpeedSuchenWeiter = nullptr;
    QAction* SpeedFilter = nullptr;
    QAction* SpeedWartung = nullptr;
    QAction* SpeedSortieren = nullptr;
    QAction* SpeedInformation = nullptr;
    QAction* SpeedGesamt = nullptr;
    QAction* SpeedAlles = nullptr;
    QAction* SpeedLoks = nullptr;
    QAction* SpeedWagen = nullptr;
    QAction* SpeedFahrzeuge = nullptr;
    QAction* SpeedZubehoer = nullptr;

    // ---- toolbars, in the order of their check items: Datei, Datensatz,
    // Zwischenablage, Kategorie, Pseudokategorien, Extras
    std::array<QToolBar*, 6> Leisten{};
    QToolBar* KategorieLeiste = nullptr;  // objectName "Kategorie"
    // Their check items in MenuAnsichtSymbolleisten ("MenuDock...") and in
    // DockMenu ("DockMenu..."), same order.
    std::array<QAction*, 6> LeistenHakenAnsicht{};
    std::array<QAction*, 6> LeistenHakenDock{};

    // ---- status-bar choices by mode (index 0 unused)
    std::array<QAction*, 3> StatusMenge{};
    std::array<QAction*, 8> StatusPreis{};

    // The four pseudo-categories in the order of Pseudokategorien.
    std::array<QAction*, 4> PseudoMenue() const
    {
        return {MenuKategorieAlleLoks, MenuKategorieAlleWagen, MenuKategorieAlleFahrzeuge, MenuKategorieAllesZubehoer};
    }
    std::array<QAction*, 4> PseudoKnoepfe() const { return {SpeedLoks, SpeedWagen, SpeedFahrzeuge, SpeedZubehoer}; }
};
