// The main window's menus, menu items and toolbar buttons, made from one
// table. Object names, captions and shortcuts are the design's: the language
// file translates them by object name.

#include "mainwindow/hauptfenster.h"

#include "mainwindow/core/befehlslage.h"

#include "platform/ui/guard.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolBar>

namespace {

using A = THauptfensterAktionen;
using Slot = void (THauptfenster::*)();

// Where an entry goes: a menu or a toolbar.
enum class Ort {
    Datei,
    Bearbeiten,
    Kategorie,
    Ansicht,
    Extras,
    Online,
    Email,
    Hilfe,
    DatenPopUp,
    LeisteDatei,
    LeisteDatensatz,
    LeisteZwischenablage,
    LeisteExtras,
    LeisteKategorie,
    LeistePseudokategorien,
};

// Schreibt: the command changes items or categories, so a document opened
// read-only disables and refuses it.
enum Art : unsigned { Normal = 0, Abhakbar = 1, Versteckt = 2, Trennlinie = 4, Schreibt = 8 };

constexpr QStyle::StandardPixmap KeinBild = QStyle::SP_CustomBase;

struct Eintrag {
    Ort ort;
    QAction* A::*aktion;  // nullptr: a separator
    const char* name;
    const char* text;
    const char* taste;  // portable key text
    QStyle::StandardPixmap bild;
    Slot slot;  // nullptr: the command comes with its feature
    unsigned art;
    unsigned bedingung;  // Bedingung: when it is offered; Immer leaves it on
};

constexpr Eintrag Trenner(Ort o)
{
    return {o, nullptr, nullptr, nullptr, nullptr, KeinBild, nullptr, Normal, 0};
}

// Short names for the condition column.
constexpr unsigned Immer = KeineBedingung;
constexpr unsigned D = BrauchtDokument;
constexpr unsigned Z = BrauchtZeile;
constexpr unsigned S = BrauchtSchreibrecht;
constexpr unsigned K = BrauchtKategorie;
constexpr unsigned KK = BrauchtKategorieOderKopie;
constexpr unsigned W = BrauchtWeitersuchen;
constexpr unsigned G = BrauchtAenderung;

// Every menu item and toolbar button, in the order they appear.
//
// To give a command to an entry, put the window's handler into its slot
// column: a short member of THauptfenster with the design's name (for
// example MenuExtrasSuchenClick) that calls the feature object owned by the
// window. A toolbar button runs the same handler as its menu item. A new
// entry also needs its member in THauptfensterAktionen (aktionen.h). The
// last column says when the entry is offered (D a document, Z a current
// item, S a writable document, K a category view, KK a category view or a
// copied item, W a search to go on, G unsaved changes); BefehleFreigeben
// applies it whenever one of them changes.
const Eintrag Eintraege[] = {
    // clang-format off
    {Ort::Datei, &A::MenuDateiNeu, "MenuDateiNeu", "&Neu", "Ctrl+N", KeinBild, &THauptfenster::MenuDateiNeuClick, Normal, Immer},
    {Ort::Datei, &A::MenuDateiOeffnen, "MenuDateiOeffnen", "&Öffnen...", "Ctrl+O", KeinBild, &THauptfenster::MenuDateiOeffnenClick, Normal, Immer},
    {Ort::Datei, &A::MenuDateiSpeichern, "MenuDateiSpeichern", "&Speichern", "Ctrl+S", KeinBild, &THauptfenster::MenuDateiSpeichernClick, Normal, G},
    {Ort::Datei, &A::MenuDateiSpeichernunter, "MenuDateiSpeichernunter", "Speichern &unter...", "", KeinBild, &THauptfenster::MenuDateiSpeichernunterClick, Normal, D},
    Trenner(Ort::Datei),
    {Ort::Datei, &A::MenuDateiImportieren, "MenuDateiImportieren", "&Importieren...", "", KeinBild, &THauptfenster::MenuDateiImportierenClick, Normal, D},
    {Ort::Datei, &A::MenuDateiExportieren, "MenuDateiExportieren", "&Exportieren...", "", KeinBild, &THauptfenster::MenuDateiExportierenClick, Normal, D},
    Trenner(Ort::Datei),
    {Ort::Datei, &A::MenuDateiDrucken, "MenuDateiDrucken", "&Drucken...", "Ctrl+D", KeinBild, &THauptfenster::MenuDateiDruckenClick, Normal, D},
    {Ort::Datei, &A::N4, "N4", "-", "", KeinBild, nullptr, Trennlinie | Versteckt, Immer},
    {Ort::Datei, &A::MenuDateiPasswort, "MenuDateiPasswort", "&Passwort...", "Ctrl+P", KeinBild, &THauptfenster::SpeedKeyClick, Versteckt, Immer},
    Trenner(Ort::Datei),
    {Ort::Datei, &A::MenuDateiBeenden, "MenuDateiBeenden", "&Beenden", "", KeinBild, &THauptfenster::MenuDateiBeendenClick, Normal, Immer},

    {Ort::Bearbeiten, &A::MenuBearbeitenNeu, "MenuBearbeitenNeu", "&Neuer Artikel...", "Ins", KeinBild, &THauptfenster::MenuBearbeitenNeuClick, Schreibt, D|K|S},
    {Ort::Bearbeiten, &A::MenuBearbeitenAendern, "MenuBearbeitenAendern", "&Ändern...", "F12", KeinBild, &THauptfenster::MenuBearbeitenAendernClick, Schreibt, D|Z|S},
    {Ort::Bearbeiten, &A::MenuBearbeitenPreisaendern, "MenuBearbeitenPreisaendern", "Schnelle &Preisänderung", "F11", KeinBild, &THauptfenster::MenuBearbeitenPreisaendernClick, Schreibt, D|S},
    Trenner(Ort::Bearbeiten),
    {Ort::Bearbeiten, &A::MenuBearbeitenLoeschen, "MenuBearbeitenLoeschen", "&Löschen...", "Del", KeinBild, &THauptfenster::MenuBearbeitenLoeschenClick, Schreibt, D|Z|S},
    Trenner(Ort::Bearbeiten),
    {Ort::Bearbeiten, &A::MenuBearbeitenAusschneiden, "MenuBearbeitenAusschneiden", "&Ausschneiden...", "Ctrl+X", KeinBild, &THauptfenster::MenuBearbeitenAusschneidenClick, Schreibt, D|Z|S},
    {Ort::Bearbeiten, &A::MenuBearbeitenKopieren, "MenuBearbeitenKopieren", "&Kopieren", "Ctrl+C", KeinBild, &THauptfenster::MenuBearbeitenKopierenClick, Normal, D|Z|S},
    {Ort::Bearbeiten, &A::MenuBearbeitenEinfuegen, "MenuBearbeitenEinfuegen", "&Einfügen", "Ctrl+V", KeinBild, &THauptfenster::MenuBearbeitenEinfuegenClick, Schreibt, D|S|KK},

    // The pseudo-category entries and buttons are wired by index below.
    {Ort::Kategorie, &A::MenuKategorieAlleartikel, "MenuKategorieAlleartikel", "&Alle Artikel", "Ctrl+A", KeinBild, &THauptfenster::MenuKategorieAlleartikelClick, Abhakbar, Immer},
    {Ort::Kategorie, &A::MenuKategorieAlleLoks, "MenuKategorieAlleLoks", "Alle &Lokomotiven und Triebwagen", "Ctrl+Alt+L", KeinBild, nullptr, Abhakbar, Immer},
    {Ort::Kategorie, &A::MenuKategorieAlleWagen, "MenuKategorieAlleWagen", "Alle &Wagen", "Ctrl+Alt+W", KeinBild, nullptr, Abhakbar, Immer},
    {Ort::Kategorie, &A::MenuKategorieAlleFahrzeuge, "MenuKategorieAlleFahrzeuge", "Alle &Fahrzeuge", "Ctrl+Alt+F", KeinBild, nullptr, Abhakbar, Immer},
    {Ort::Kategorie, &A::MenuKategorieAllesZubehoer, "MenuKategorieAllesZubehoer", "Alles &Zubehör", "Ctrl+Alt+Z", KeinBild, nullptr, Abhakbar, Immer},
    Trenner(Ort::Kategorie),

    {Ort::Ansicht, &A::MenuAnsichtArtikelOeffnen, "MenuAnsichtArtikelOeffnen", "Artikel öffnen... (&Detailansicht)", "F8", KeinBild, &THauptfenster::DatenPopUpOeffnenClick, Normal, Immer},
    Trenner(Ort::Ansicht),
    {Ort::Ansicht, &A::MenuAnsichtSortierung, "MenuAnsichtSortierung", "&Sortierung...", "Ctrl+T", KeinBild, &THauptfenster::MenuAnsichtSortierungClick, Normal, D},
    {Ort::Ansicht, &A::MenuAnsichtFelder, "MenuAnsichtFelder", "&Angezeigte Felder...", "", KeinBild, &THauptfenster::MenuAnsichtFelderClick, Schreibt, D|S},
    Trenner(Ort::Ansicht),
    {Ort::Ansicht, &A::MenuAnsichtInformationen, "MenuAnsichtInformationen", "&Informationen zur Kategorie", "", KeinBild, &THauptfenster::MenuAnsichtInformationenClick, Normal, D},
    {Ort::Ansicht, &A::MenuAnsichtGesamt, "MenuAnsichtGesamt", "&Gesamtstatistik...", "Ctrl+G", KeinBild, &THauptfenster::MenuAnsichtGesamtClick, Normal, D},
    Trenner(Ort::Ansicht),

    {Ort::Extras, &A::MenuExtrasSuchen, "MenuExtrasSuchen", "Su&chen...", "Ctrl+F", KeinBild, &THauptfenster::MenuExtrasSuchenClick, Normal, D},
    {Ort::Extras, &A::MenuExtrasWeitersuchen, "MenuExtrasWeitersuchen", "&Weitersuchen", "F3", KeinBild, &THauptfenster::MenuExtrasWeitersuchenClick, Normal, D|W},
    {Ort::Extras, &A::MenuExtrasFilter, "MenuExtrasFilter", "&Filter...", "Ctrl+I", KeinBild, &THauptfenster::SpeedFilterClick, Abhakbar, D},
    {Ort::Extras, &A::MenuExtrasWartung, "MenuExtrasWartung", "W&artung überprüfen...", "Ctrl+W", KeinBild, &THauptfenster::MenuExtrasWartungClick, Abhakbar, D},
    Trenner(Ort::Extras),
    {Ort::Extras, &A::MenuExtrasOptionen, "MenuExtrasOptionen", "&Einstellungen...", "", KeinBild, &THauptfenster::MenuExtrasOptionenClick, Normal, Immer},
    {Ort::Extras, &A::MenuExtrasHilfsDB, "MenuExtrasHilfsDB", "&Hilfsdatenbanken bearbeiten...", "Ctrl+H", KeinBild, &THauptfenster::MenuExtrasHilfsDBClick, Normal, D},
    {Ort::Extras, &A::MenuExtrasKategorien, "MenuExtrasKategorien", "&Kategorien definieren...", "Ctrl+K", KeinBild, &THauptfenster::MenuExtrasKategorienClick, Schreibt, D|S},
    {Ort::Extras, &A::MenuExtrasKategorienUebernahme, "MenuExtrasKategorienUebernahme", "&Neue Kategorien übernehmen...", "", KeinBild, &THauptfenster::MenuExtrasKategorienUebernahmeClick, Versteckt | Schreibt, D|S},
    {Ort::Extras, &A::MenuExtrasDatenstruktur, "MenuExtrasDatenstruktur", "Datenstruktur überarbeiten", "", KeinBild, &THauptfenster::MenuExtrasDatenstrukturClick, Schreibt, D|S},
    {Ort::Extras, &A::MenuExtrasTipp, "MenuExtrasTipp", "&Tipp des Tages...", "", KeinBild, &THauptfenster::MenuExtrasTippClick, Normal, Immer},

    {Ort::Email, &A::MenuHilfeEmailFeedback, "MenuHilfeEmailFeedback", "&Frage und Feedback", "", KeinBild, &THauptfenster::MenuHilfeEmailFeedbackClick, Normal, Immer},
    {Ort::Email, &A::MenuHilfeEmailVerbesserung, "MenuHilfeEmailVerbesserung", "&Verbesserungsvorschlag", "", KeinBild, &THauptfenster::MenuHilfeEmailVerbesserungClick, Normal, Immer},
    {Ort::Online, &A::MenuExtrasNewsletter, "MenuExtrasNewsletter", "Newsletter &verwalten", "", KeinBild, &THauptfenster::MenuExtrasNewsletterClick, Normal, Immer},
    Trenner(Ort::Online),
    {Ort::Online, &A::MenuHilfeInternet, "MenuHilfeInternet", "Internet-Serviceseite laden", "", KeinBild, &THauptfenster::MenuHilfeInternetClick, Normal, Immer},
    {Ort::Online, &A::MenuOnlineFAQ, "MenuOnlineFAQ", "Häufig gestellte Fragen", "", KeinBild, &THauptfenster::MenuHilfeFaqOnlineClick, Normal, Immer},
    {Ort::Online, &A::MenuOnlineSupportforum, "MenuOnlineSupportforum", "Supportforum", "", KeinBild, nullptr, Versteckt, Immer},
    Trenner(Ort::Online),
    {Ort::Online, &A::MenuOnlineBildsuche, "MenuOnlineBildsuche", "Bild suchen", "", KeinBild, &THauptfenster::MenuOnlineBildsucheClick, Normal, Immer},

    {Ort::Hilfe, &A::MenuHilfeHilfethemen, "MenuHilfeHilfethemen", "&Hilfethemen", "F1", KeinBild, &THauptfenster::MenuHilfeHilfethemenClick, Normal, Immer},
    {Ort::Hilfe, &A::MenuHilfeHandbuch, "MenuHilfeHandbuch", "&Handbuch", "", KeinBild, nullptr, Versteckt, Immer},
    {Ort::Hilfe, &A::MenuHilfeFaqOnline, "MenuHilfeFaqOnline", "Online-FAQ (Häufig gestellte Fragen)", "", KeinBild, &THauptfenster::MenuHilfeFaqOnlineClick, Normal, Immer},
    {Ort::Hilfe, &A::MenuHilfeSupportforum, "MenuHilfeSupportforum", "Supportforum", "", KeinBild, nullptr, Versteckt, Immer},
    Trenner(Ort::Hilfe),
    {Ort::Hilfe, &A::MenuHilfeUeber, "MenuHilfeUeber", "&Informationen...", "", KeinBild, &THauptfenster::MenuHilfeUeberClick, Normal, Immer},

    {Ort::DatenPopUp, &A::DatenPopUpOeffnen, "DatenPopUpOeffnen", "&Öffnen...", "", KeinBild, &THauptfenster::DatenPopUpOeffnenClick, Normal, D|Z},
    Trenner(Ort::DatenPopUp),
    {Ort::DatenPopUp, &A::DatenPopUpNeu, "DatenPopUpNeu", "&Neu...", "", KeinBild, &THauptfenster::MenuBearbeitenNeuClick, Schreibt, D|K|S},
    {Ort::DatenPopUp, &A::DatenPopUpAendern, "DatenPopUpAendern", "Ä&ndern...", "", KeinBild, &THauptfenster::MenuBearbeitenAendernClick, Schreibt, D|Z|S},
    {Ort::DatenPopUp, &A::DatenPopUpLoeschen, "DatenPopUpLoeschen", "&Löschen...", "", KeinBild, &THauptfenster::MenuBearbeitenLoeschenClick, Schreibt, D|Z|S},
    Trenner(Ort::DatenPopUp),
    {Ort::DatenPopUp, &A::DatenPopupAusschneiden, "DatenPopupAusschneiden", "A&usschneiden...", "", KeinBild, &THauptfenster::MenuBearbeitenAusschneidenClick, Schreibt, D|Z|S},
    {Ort::DatenPopUp, &A::DatenPopUpKopieren, "DatenPopUpKopieren", "&Kopieren", "", KeinBild, &THauptfenster::MenuBearbeitenKopierenClick, Normal, D|Z|S},
    {Ort::DatenPopUp, &A::DatenPopupEinfuegen, "DatenPopupEinfuegen", "Ein&fügen", "", KeinBild, &THauptfenster::MenuBearbeitenEinfuegenClick, Schreibt, D|S|KK},

    {Ort::LeisteDatei, &A::SpeedNeueDatei, "SpeedNeueDatei", "Neu", "", QStyle::SP_FileIcon, &THauptfenster::MenuDateiNeuClick, Normal, Immer},
    {Ort::LeisteDatei, &A::SpeedLaden, "SpeedLaden", "Öffnen", "", QStyle::SP_DialogOpenButton, &THauptfenster::MenuDateiOeffnenClick, Normal, Immer},
    {Ort::LeisteDatei, &A::SpeedSpeichern, "SpeedSpeichern", "Speichern", "", QStyle::SP_DialogSaveButton, &THauptfenster::MenuDateiSpeichernClick, Normal, G},
    {Ort::LeisteDatei, &A::SpeedKey, "SpeedKey", "Passwort", "", KeinBild, &THauptfenster::SpeedKeyClick, Versteckt, Immer},
    {Ort::LeisteDatei, &A::SpeedDruck, "SpeedDruck", "Drucken", "", QStyle::SP_FileDialogDetailedView, &THauptfenster::SpeedDruckClick, Normal, D},
    {Ort::LeisteDatensatz, &A::SpeedNeu, "SpeedNeu", "Neu", "", QStyle::SP_FileDialogNewFolder, &THauptfenster::MenuBearbeitenNeuClick, Schreibt, D|K|S},
    {Ort::LeisteDatensatz, &A::SpeedAendern, "SpeedAendern", "Ändern", "", QStyle::SP_FileDialogContentsView, &THauptfenster::MenuBearbeitenAendernClick, Schreibt, D|Z|S},
    {Ort::LeisteDatensatz, &A::SpeedLoeschen, "SpeedLoeschen", "Löschen", "", QStyle::SP_TrashIcon, &THauptfenster::MenuBearbeitenLoeschenClick, Schreibt, D|Z|S},
    {Ort::LeisteZwischenablage, &A::SpeedAusschneiden, "SpeedAusschneiden", "Ausschneiden", "", KeinBild, &THauptfenster::MenuBearbeitenAusschneidenClick, Schreibt, D|Z|S},
    {Ort::LeisteZwischenablage, &A::SpeedKopieren, "SpeedKopieren", "Kopieren", "", KeinBild, &THauptfenster::MenuBearbeitenKopierenClick, Normal, D|Z|S},
    {Ort::LeisteZwischenablage, &A::SpeedEinfuegen, "SpeedEinfuegen", "Einfügen", "", KeinBild, &THauptfenster::MenuBearbeitenEinfuegenClick, Schreibt, D|S},
    {Ort::LeisteExtras, &A::SpeedSuchen, "SpeedSuchen", "Suchen", "", QStyle::SP_FileDialogStart, &THauptfenster::MenuExtrasSuchenClick, Normal, D},
    {Ort::LeisteExtras, &A::SpeedSuchenWeiter, "SpeedSuchenWeiter", "Weitersuchen", "", QStyle::SP_ArrowForward, &THauptfenster::MenuExtrasWeitersuchenClick, Normal, D|W},
    {Ort::LeisteExtras, &A::SpeedFilter, "SpeedFilter", "Filter", "", QStyle::SP_FileDialogListView, &THauptfenster::SpeedFilterClick, Abhakbar, D},
    {Ort::LeisteExtras, &A::SpeedWartung, "SpeedWartung", "Wartung", "", QStyle::SP_BrowserReload, &THauptfenster::MenuExtrasWartungClick, Abhakbar, D},
    {Ort::LeisteExtras, &A::SpeedSortieren, "SpeedSortieren", "Sortieren", "", QStyle::SP_ArrowDown, &THauptfenster::MenuAnsichtSortierungClick, Normal, D},
    {Ort::LeisteExtras, &A::SpeedInformation, "SpeedInformation", "Information", "", QStyle::SP_MessageBoxInformation, &THauptfenster::MenuAnsichtInformationenClick, Normal, D},
    {Ort::LeisteExtras, &A::SpeedGesamt, "SpeedGesamt", "Gesamt", "", QStyle::SP_FileDialogInfoView, &THauptfenster::MenuAnsichtGesamtClick, Normal, D},
    {Ort::LeisteKategorie, &A::SpeedAlles, "SpeedAlles", "Alle", "", KeinBild, &THauptfenster::MenuKategorieAlleartikelClick, Abhakbar, D},
    {Ort::LeistePseudokategorien, &A::SpeedLoks, "SpeedLoks", "Loks", "", KeinBild, nullptr, Abhakbar, D},
    {Ort::LeistePseudokategorien, &A::SpeedWagen, "SpeedWagen", "Wagen", "", KeinBild, nullptr, Abhakbar, D},
    {Ort::LeistePseudokategorien, &A::SpeedFahrzeuge, "SpeedFahrzeuge", "Fahrzeuge", "", KeinBild, nullptr, Abhakbar, D},
    {Ort::LeistePseudokategorien, &A::SpeedZubehoer, "SpeedZubehoer", "Zubehör", "", KeinBild, nullptr, Abhakbar, D},
    // clang-format on
};

// The menus; a menu without a parent menu goes into the menu bar.
struct Menue {
    QMenu* A::*menue;
    const char* name;
    const char* titel;
    QMenu* A::*in;
};
const Menue Menues[] = {
    {&A::MenuDatei, "MenuDatei", "&Datei", nullptr},
    {&A::MenuBearbeiten, "MenuBearbeiten", "&Bearbeiten", nullptr},
    {&A::MenuKategorie, "MenuKategorie", "&Kategorie", nullptr},
    {&A::MenuAnsicht, "MenuAnsicht", "&Ansicht", nullptr},
    {&A::MenuExtras, "MenuExtras", "&Extras", nullptr},
    {&A::MenuOnline, "MenuOnline", "Online", nullptr},
    {&A::MenuHilfeEmail, "MenuHilfeEmail", "&Email an den Autor", &A::MenuOnline},
    {&A::MenuTools, "MenuTools", "&Tools", nullptr},
    {&A::MenuHilfe, "MenuHilfe", "&Hilfe", nullptr},
};

// Toolbars in the order they are placed; "Kategorie" starts a second row.
struct Leiste {
    Ort ort;
    const char* name;
    const char* titel;
    int haken;  // index of its check items and in Leisten
};
constexpr Leiste Leistenfolge[] = {
    {Ort::LeisteDatei, "Datei", "Datei", 0},
    {Ort::LeisteDatensatz, "Datensatz", "Datensatz", 1},
    {Ort::LeisteZwischenablage, "Zwischenablage", "Zwischenablage", 2},
    {Ort::LeisteExtras, "Extras", "Extras", 5},
    {Ort::LeisteKategorie, "Kategorie", "Kategorie", 3},
    {Ort::LeistePseudokategorien, "Pseudokategorien", "Pseudokategorien", 4},
};

// Status-bar choices. Menu order: quantity 1, 2, separator, money 1, 2, 3, 4, 6, 5, 7.
struct Statuseintrag {
    const char* name;
    const char* text;
    int gruppe;  // 1 quantity, 2 money
    int modus;
};
constexpr Statuseintrag Statuseintraege[] = {
    {"MenuStatusStueckzahl", "Stückzahl", 1, 1},
    {"MenuStatusPositionen", "Positionen", 1, 2},
    {nullptr, nullptr, 0, 0},
    {"MenuStatusKatalogpreis", "Summe Katalogpreise", 2, 1},
    {"MenuStatusKaufpreis", "Summe Kaufpreise", 2, 2},
    {"MenuStatusSchaetzpreis", "Summe Schätzpreise", 2, 3},
    {"MenuStatusWertsteigerung3", "Wertsteigerung (anh. Katalogpreis) absolut", 2, 4},
    {"MenuStatusWertsteigerung1", "Wertsteigerung (anh. Katalogpreise) %", 2, 6},
    {"MenuStatusWertsteigerung4", "Wertsteigerung (anh. Schätzpreise) absolut", 2, 5},
    {"MenuStatusWertsteigerung2", "Wertsteigerung (anh. Schätzpreise) %", 2, 7},
};

QAction* NeueAktion(QObject* besitzer, const char* name, const QString& text)
{
    auto* a = new QAction(text, besitzer);
    a->setObjectName(QLatin1String(name));
    return a;
}

}  // namespace

void THauptfenster::AktionenAnlegen()
{
    const std::array<QToolBar*, 6> leisten = MenuesUndLeistenAnlegen();
    EintraegeAnlegen(leisten);
    LeistenHakenAnlegen();
    StatuszeilenMenueAnlegen();
}

std::array<QToolBar*, 6> THauptfenster::MenuesUndLeistenAnlegen()
{
    THauptfensterAktionen& a = Aktionen;
    QMenuBar* leiste = menuBar();
    leiste->setObjectName(QStringLiteral("Hauptmenu"));

    for (const Menue& m : Menues) {
        QWidget* eltern = m.in ? static_cast<QWidget*>(a.*m.in) : static_cast<QWidget*>(leiste);
        auto* menue = new QMenu(QString::fromUtf8(m.titel), eltern);
        menue->setObjectName(QLatin1String(m.name));
        if (m.in)
            (a.*m.in)->addMenu(menue);
        else
            leiste->addMenu(menue);
        a.*m.menue = menue;
    }
    a.MenuTools->menuAction()->setVisible(false);
    a.DatenPopUpMenu = new QMenu(this);
    a.DatenPopUpMenu->setObjectName(QStringLiteral("DatenPopUpMenu"));

    std::array<QToolBar*, 6> leisten{};
    for (const Leiste& l : Leistenfolge) {
        auto* t = new QToolBar(QString::fromUtf8(l.titel), this);
        t->setObjectName(QLatin1String(l.name));
        t->setIconSize(QSize(16, 16));
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t, &QWidget::customContextMenuRequested, this,
                [this, t](const QPoint& p) { Aktionen.DockMenu->popup(t->mapToGlobal(p)); });
        addToolBar(Qt::TopToolBarArea, t);
        a.Leisten[std::size_t(l.haken)] = t;
        leisten[std::size_t(int(l.ort) - int(Ort::LeisteDatei))] = t;
    }
    a.KategorieLeiste = leisten[std::size_t(int(Ort::LeisteKategorie) - int(Ort::LeisteDatei))];
    insertToolBarBreak(a.KategorieLeiste);
    return leisten;
}

// Every row of the action table becomes a menu item or a toolbar button.
void THauptfenster::EintraegeAnlegen(const std::array<QToolBar*, 6>& leisten)
{
    THauptfensterAktionen& a = Aktionen;
    auto menueVon = [&](Ort o) -> QMenu* {
        switch (o) {
        case Ort::Datei: return a.MenuDatei;
        case Ort::Bearbeiten: return a.MenuBearbeiten;
        case Ort::Kategorie: return a.MenuKategorie;
        case Ort::Ansicht: return a.MenuAnsicht;
        case Ort::Extras: return a.MenuExtras;
        case Ort::Online: return a.MenuOnline;
        case Ort::Email: return a.MenuHilfeEmail;
        case Ort::Hilfe: return a.MenuHilfe;
        case Ort::DatenPopUp: return a.DatenPopUpMenu;
        default: return nullptr;
        }
    };
    for (const Eintrag& e : Eintraege) {
        QMenu* menue = menueVon(e.ort);
        if (!e.aktion) {
            menue->addSeparator();
            continue;
        }
        QToolBar* t = menue ? nullptr : leisten[std::size_t(int(e.ort) - int(Ort::LeisteDatei))];
        QAction* x = NeueAktion(menue ? static_cast<QObject*>(menue) : t, e.name, QString::fromUtf8(e.text));
        if (menue) {
            if (*e.taste && !(e.art & Versteckt))
                x->setShortcut(QKeySequence(QString::fromLatin1(e.taste)));
            menue->addAction(x);
        } else {
            if (e.bild != KeinBild)
                x->setIcon(style()->standardIcon(e.bild));
            x->setToolTip(QString::fromUtf8(e.text));
            t->addAction(x);
        }
        if (e.art & Trennlinie)
            x->setSeparator(true);
        if (e.art & Abhakbar)
            x->setCheckable(true);
        if (e.art & Versteckt) {
            x->setVisible(false);
            // A hidden item's shortcut still works (the password command has
            // no other way in); Qt ignores the shortcut of a hidden action,
            // so the window holds it instead.
            if (menue && *e.taste) {
                auto* taste = new QShortcut(QKeySequence(QString::fromLatin1(e.taste)), this);
                taste->setObjectName(QLatin1String(e.name) + QStringLiteral("Taste"));
                // (trigger() still refuses an action that was disabled)
                connect(taste, &QShortcut::activated, x, &QAction::trigger);
            }
        }
        if (const Slot slot = e.slot) {
            const bool schreibt = e.art & Schreibt;
            // Refused here as well: an item enabled by its own rule (Paste
            // after Copy) must still not change a read-only document.
            connect(x, &QAction::triggered, this, [this, slot, schreibt] {
                if (schreibt && !Dok.Bearbeitbar)
                    return;
                Guarded([&] { (this->*slot)(); });
            });
        }
        a.*e.aktion = x;
    }
    for (int i = 0; i < int(Pseudokategorien.size()); ++i)
        for (QAction* x : {a.PseudoMenue()[std::size_t(i)], a.PseudoKnoepfe()[std::size_t(i)]})
            connect(x, &QAction::triggered, this, [this, i] { Guarded([&] { PseudokategorieKlick(i); }); });
}

void THauptfenster::LeistenHakenAnlegen()
{
    THauptfensterAktionen& a = Aktionen;
    // Check items for the six toolbars: one in the View menu, one in the dock menu.
    a.MenuAnsichtSymbolleisten = new QMenu(QStringLiteral("S&ymbolleisten"), a.MenuAnsicht);
    a.MenuAnsichtSymbolleisten->setObjectName(QStringLiteral("MenuAnsichtSymbolleisten"));
    a.MenuAnsicht->addMenu(a.MenuAnsichtSymbolleisten);
    a.DockMenu = new QMenu(this);
    a.DockMenu->setObjectName(QStringLiteral("DockMenu"));
    for (std::size_t i = 0; i < a.Leisten.size(); ++i) {
        QToolBar* t = a.Leisten[i];
        const QByteArray name = t->objectName().toLatin1();
        QAction* m = NeueAktion(a.MenuAnsichtSymbolleisten, ("MenuDock" + name).constData(), t->windowTitle());
        QAction* d = NeueAktion(a.DockMenu, ("DockMenu" + name).constData(), t->windowTitle());
        for (QAction* x : {m, d}) {
            x->setCheckable(true);
            x->setChecked(true);
            connect(x, &QAction::triggered, t, &QWidget::setVisible);
        }
        a.MenuAnsichtSymbolleisten->addAction(m);
        a.DockMenu->addAction(d);
        a.LeistenHakenAnsicht[i] = m;
        a.LeistenHakenDock[i] = d;
        connect(t, &QToolBar::visibilityChanged, this, [m, d](bool sichtbar) {
            m->setChecked(sichtbar);
            d->setChecked(sichtbar);
        });
    }
}

void THauptfenster::StatuszeilenMenueAnlegen()
{
    THauptfensterAktionen& a = Aktionen;
    // Status-bar choices; FormCreate also hangs them into the View menu.
    a.StatuszeilenPopUp = new QMenu(QString::fromUtf8("Statuszeile"), this);
    a.StatuszeilenPopUp->setObjectName(QStringLiteral("StatuszeilenPopUp"));
    auto* mengen = new QActionGroup(this);
    auto* preise = new QActionGroup(this);
    for (const Statuseintrag& e : Statuseintraege) {
        if (!e.name) {
            a.StatuszeilenPopUp->addSeparator();
            continue;
        }
        QAction* x = NeueAktion(a.StatuszeilenPopUp, e.name, QString::fromUtf8(e.text));
        x->setCheckable(true);
        (e.gruppe == 1 ? mengen : preise)->addAction(x);
        a.StatuszeilenPopUp->addAction(x);
        if (e.gruppe == 1)
            a.StatusMenge[std::size_t(e.modus)] = x;
        else
            a.StatusPreis[std::size_t(e.modus)] = x;
        const int gruppe = e.gruppe, modus = e.modus;
        connect(x, &QAction::triggered, this, [this, gruppe, modus] {
            Guarded([&] {
                if (gruppe == 1)
                    StatusMengeZeigen(modus);
                else
                    StatusPreisZeigen(modus);
            });
        });
    }
}

Befehlslage THauptfenster::Lage() const
{
    Befehlslage l;
    l.dokument = dokumentGezeigt_;
    l.zeile = Modell->rowCount() > 0;  // the list keeps a current row while it has rows
    l.schreibrecht = Dok.Bearbeitbar;
    // only a category the document has: not all items (pseudo categories
    // among them), not the empty view 0, not a number the document lacks
    l.kategorie = Dok.KategorienummerGueltig(Dok.AktuelleKategorie);
    l.kopiert = kopiert_;
    l.weitersuchen = Suche.WeitersuchenAktiv();
    l.geaendert = Dok.Geaendert;
    return l;
}

void THauptfenster::BefehleFreigeben()
{
    const Befehlslage l = Lage();
    for (const Eintrag& e : Eintraege) {
        // A command that changes the document is refused read-only, so it is
        // never offered then either.
        const unsigned b = e.bedingung | ((e.art & Schreibt) ? unsigned(BrauchtSchreibrecht | BrauchtDokument) : 0u);
        if (e.aktion && b != Immer)
            (Aktionen.*e.aktion)->setEnabled(Freigegeben(b, l));
    }
    const bool dokument = Freigegeben(BrauchtDokument, l);
    Aktionen.MenuBearbeiten->setEnabled(dokument);
    Aktionen.MenuKategorie->setEnabled(dokument);
    Datenbereich->setEnabled(dokument);
}
