// The main window's menus, toolbars and commands, made from one table. Object
// names, captions and shortcuts are the design's: the language file
// translates them by object name.

#include "mainwindow/hauptfenster.h"

#include "mainwindow/core/befehlslage.h"

#include "platform/ui/guard.h"
#include "settings/programm.h"
#include "settings/sprachdatei.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

using A = THauptfensterAktionen;
using Slot = void (THauptfenster::*)();

enum class Menue : unsigned char { Keins, Datei, Bearbeiten, Kategorie, Ansicht, Extras, Online, Email, Hilfe };
enum class Leiste : unsigned char { Keine, Datei, Datensatz, Zwischenablage, Extras, Kategorie, Pseudokategorien };

// Schreibt: the command changes items or categories, so a document opened
// read-only disables and refuses it.
enum Art : unsigned { Normal = 0, Trennlinie = 1, Schreibt = 2 };

constexpr QStyle::StandardPixmap KeinBild = QStyle::SP_CustomBase;

// A command's button: its toolbar and place there (from 1), name, caption, icon.
struct Knopf {
    Leiste leiste = Leiste::Keine;
    int stelle = 0;
    const char* name = nullptr;
    const char* text = nullptr;
    QStyle::StandardPixmap bild = KeinBild;
};
// A command's entry in the list's popup menu: name and caption ("" alone: a separator).
struct Popup {
    const char* name = nullptr;
    const char* text = nullptr;
};

struct Befehl {
    QAction* A::*aktion;  // nullptr: a separator
    Menue menue;          // Keins: no menu item
    const char* name;     // the action's object name: its menu item's, else its button's or popup entry's
    const char* text;     // caption of the menu item (or of the only place it has)
    const char* taste;    // portable key text
    Knopf knopf;
    Popup popup;
    Slot slot;  // nullptr: the command comes with its feature
    unsigned art;
    unsigned bedingung;  // Bedingung: when it is offered; Immer leaves it on
    Haken haken;
    Sichtbarkeit sichtbar;
};

constexpr Befehl Trenner(Menue m)
{
    return {nullptr, m, nullptr, nullptr, nullptr, {}, {}, nullptr, Normal, 0, Haken::Keiner, Sichtbarkeit::Immer};
}
constexpr Befehl PopupTrenner()
{
    return {nullptr,       Menue::Keins, nullptr, nullptr, nullptr,       {},
            {"", nullptr}, nullptr,      Normal,  0,       Haken::Keiner, Sichtbarkeit::Immer};
}

// Short names for the condition, check and visibility columns.
constexpr unsigned Immer = KeineBedingung;
constexpr unsigned D = BrauchtDokument;
constexpr unsigned Z = BrauchtZeile;
constexpr unsigned S = BrauchtSchreibrecht;
constexpr unsigned K = BrauchtKategorie;
constexpr unsigned KK = BrauchtKategorieOderKopie;
constexpr unsigned E = BrauchtEinzelansicht;
constexpr unsigned W = BrauchtWeitersuchen;
constexpr unsigned G = BrauchtAenderung;
constexpr unsigned L = BrauchtListenpflege;
constexpr Haken Ohne = Haken::Keiner;
constexpr Sichtbarkeit Da = Sichtbarkeit::Immer;
constexpr Sichtbarkeit Nie = Sichtbarkeit::Nie;

// Every command, one row each, in the order of the menus; a button takes its
// place on its toolbar from its column, popup entries follow the rows.
//
// To add a command, put the window's handler into its slot column: a short
// member of THauptfenster with the design's name (for example
// MenuExtrasSuchenClick) that calls the feature object owned by the window.
// The row places the one action in a menu, on a toolbar (with the button's
// name, caption and icon) and in the list's popup (with the entry's name and
// caption); a new row also needs its member in THauptfensterAktionen
// (aktionen.h) and the captions in resources/english.lng. The condition
// column says when it is offered (D a document, Z a current item, S a
// writable document, K a category view, KK a category view or a copied
// item, E not the view of all items, W a search to go on, G unsaved
// changes, L the lookup lists editable), the check column where its check
// mark comes from; BefehleFreigeben applies them whenever the state changes.
const Befehl Befehle[] = {
    // clang-format off
    {&A::MenuDateiNeu, Menue::Datei, "MenuDateiNeu", "&Neu", "Ctrl+N", {Leiste::Datei, 1, "SpeedNeueDatei", "Neu", QStyle::SP_FileIcon}, {}, &THauptfenster::MenuDateiNeuClick, Normal, Immer, Ohne, Da},
    {&A::MenuDateiOeffnen, Menue::Datei, "MenuDateiOeffnen", "&Öffnen...", "Ctrl+O", {Leiste::Datei, 2, "SpeedLaden", "Öffnen", QStyle::SP_DialogOpenButton}, {}, &THauptfenster::MenuDateiOeffnenClick, Normal, Immer, Ohne, Da},
    {&A::MenuDateiSpeichern, Menue::Datei, "MenuDateiSpeichern", "&Speichern", "Ctrl+S", {Leiste::Datei, 3, "SpeedSpeichern", "Speichern", QStyle::SP_DialogSaveButton}, {}, &THauptfenster::MenuDateiSpeichernClick, Normal, G, Ohne, Da},
    {&A::MenuDateiSpeichernunter, Menue::Datei, "MenuDateiSpeichernunter", "Speichern &unter...", "", {}, {}, &THauptfenster::MenuDateiSpeichernunterClick, Normal, D, Ohne, Da},
    Trenner(Menue::Datei),
    {&A::MenuDateiImportieren, Menue::Datei, "MenuDateiImportieren", "&Importieren...", "", {}, {}, &THauptfenster::MenuDateiImportierenClick, Normal, D, Ohne, Da},
    {&A::MenuDateiExportieren, Menue::Datei, "MenuDateiExportieren", "&Exportieren...", "", {}, {}, &THauptfenster::MenuDateiExportierenClick, Normal, D, Ohne, Da},
    Trenner(Menue::Datei),
    {&A::MenuDateiDrucken, Menue::Datei, "MenuDateiDrucken", "&Drucken...", "Ctrl+D", {}, {}, &THauptfenster::MenuDateiDruckenClick, Normal, D, Ohne, Da},
    {&A::N4, Menue::Datei, "N4", "-", "", {}, {}, nullptr, Trennlinie, Immer, Ohne, Nie},
    {&A::MenuDateiPasswort, Menue::Datei, "MenuDateiPasswort", "&Passwort...", "Ctrl+P", {Leiste::Datei, 4, "SpeedKey", "Passwort", KeinBild}, {}, &THauptfenster::SpeedKeyClick, Normal, Immer, Ohne, Nie},
    Trenner(Menue::Datei),
    {&A::MenuDateiBeenden, Menue::Datei, "MenuDateiBeenden", "&Beenden", "", {}, {}, &THauptfenster::MenuDateiBeendenClick, Normal, Immer, Ohne, Da},
    {&A::SpeedDruck, Menue::Keins, "SpeedDruck", "Drucken", "", {Leiste::Datei, 5, "SpeedDruck", "Drucken", QStyle::SP_FileDialogDetailedView}, {}, &THauptfenster::SpeedDruckClick, Normal, D, Ohne, Da},

    {&A::DatenPopUpOeffnen, Menue::Keins, "DatenPopUpOeffnen", "&Öffnen...", "", {}, {"DatenPopUpOeffnen", "&Öffnen..."}, &THauptfenster::DatenPopUpOeffnenClick, Normal, D|Z, Ohne, Da},
    PopupTrenner(),
    {&A::MenuBearbeitenNeu, Menue::Bearbeiten, "MenuBearbeitenNeu", "&Neuer Artikel...", "Ins", {Leiste::Datensatz, 1, "SpeedNeu", "Neu", QStyle::SP_FileDialogNewFolder}, {"DatenPopUpNeu", "&Neu..."}, &THauptfenster::MenuBearbeitenNeuClick, Schreibt, D|K|S, Ohne, Da},
    {&A::MenuBearbeitenAendern, Menue::Bearbeiten, "MenuBearbeitenAendern", "&Ändern...", "F12", {Leiste::Datensatz, 2, "SpeedAendern", "Ändern", QStyle::SP_FileDialogContentsView}, {"DatenPopUpAendern", "Ä&ndern..."}, &THauptfenster::MenuBearbeitenAendernClick, Schreibt, D|Z|S, Ohne, Da},
    {&A::MenuBearbeitenPreisaendern, Menue::Bearbeiten, "MenuBearbeitenPreisaendern", "Schnelle &Preisänderung", "F11", {}, {}, &THauptfenster::MenuBearbeitenPreisaendernClick, Schreibt, D|S, Ohne, Da},
    Trenner(Menue::Bearbeiten),
    {&A::MenuBearbeitenLoeschen, Menue::Bearbeiten, "MenuBearbeitenLoeschen", "&Löschen...", "Del", {Leiste::Datensatz, 3, "SpeedLoeschen", "Löschen", QStyle::SP_TrashIcon}, {"DatenPopUpLoeschen", "&Löschen..."}, &THauptfenster::MenuBearbeitenLoeschenClick, Schreibt, D|Z|S, Ohne, Da},
    Trenner(Menue::Bearbeiten),
    PopupTrenner(),
    {&A::MenuBearbeitenAusschneiden, Menue::Bearbeiten, "MenuBearbeitenAusschneiden", "&Ausschneiden...", "Ctrl+X", {Leiste::Zwischenablage, 1, "SpeedAusschneiden", "Ausschneiden", KeinBild}, {"DatenPopupAusschneiden", "A&usschneiden..."}, &THauptfenster::MenuBearbeitenAusschneidenClick, Schreibt, D|Z|S, Ohne, Da},
    {&A::MenuBearbeitenKopieren, Menue::Bearbeiten, "MenuBearbeitenKopieren", "&Kopieren", "Ctrl+C", {Leiste::Zwischenablage, 2, "SpeedKopieren", "Kopieren", KeinBild}, {"DatenPopUpKopieren", "&Kopieren"}, &THauptfenster::MenuBearbeitenKopierenClick, Normal, D|Z|S, Ohne, Da},
    // The menu and popup entry paste into a single view only, the button in every view.
    {&A::MenuBearbeitenEinfuegen, Menue::Bearbeiten, "MenuBearbeitenEinfuegen", "&Einfügen", "Ctrl+V", {}, {"DatenPopupEinfuegen", "Ein&fügen"}, &THauptfenster::MenuBearbeitenEinfuegenClick, Schreibt, D|S|KK|E, Ohne, Da},
    {&A::SpeedEinfuegen, Menue::Keins, "SpeedEinfuegen", "Einfügen", "", {Leiste::Zwischenablage, 3, "SpeedEinfuegen", "Einfügen", KeinBild}, {}, &THauptfenster::MenuBearbeitenEinfuegenClick, Schreibt, D|S, Ohne, Da},

    {&A::MenuKategorieAlleartikel, Menue::Kategorie, "MenuKategorieAlleartikel", "&Alle Artikel", "Ctrl+A", {Leiste::Kategorie, 1, "SpeedAlles", "Alle", KeinBild}, {}, &THauptfenster::MenuKategorieAlleartikelClick, Normal, D, Haken::AlleArtikel, Da},
    {&A::MenuKategorieAlleLoks, Menue::Kategorie, "MenuKategorieAlleLoks", "Alle &Lokomotiven und Triebwagen", "Ctrl+Alt+L", {Leiste::Pseudokategorien, 1, "SpeedLoks", "Loks", KeinBild}, {}, &THauptfenster::SpeedLoksClick, Normal, D, Haken::Pseudo1, Da},
    {&A::MenuKategorieAlleWagen, Menue::Kategorie, "MenuKategorieAlleWagen", "Alle &Wagen", "Ctrl+Alt+W", {Leiste::Pseudokategorien, 2, "SpeedWagen", "Wagen", KeinBild}, {}, &THauptfenster::SpeedWagenClick, Normal, D, Haken::Pseudo2, Da},
    {&A::MenuKategorieAlleFahrzeuge, Menue::Kategorie, "MenuKategorieAlleFahrzeuge", "Alle &Fahrzeuge", "Ctrl+Alt+F", {Leiste::Pseudokategorien, 3, "SpeedFahrzeuge", "Fahrzeuge", KeinBild}, {}, &THauptfenster::SpeedFahrzeugeClick, Normal, D, Haken::Pseudo3, Da},
    {&A::MenuKategorieAllesZubehoer, Menue::Kategorie, "MenuKategorieAllesZubehoer", "Alles &Zubehör", "Ctrl+Alt+Z", {Leiste::Pseudokategorien, 4, "SpeedZubehoer", "Zubehör", KeinBild}, {}, &THauptfenster::SpeedZubehoerClick, Normal, D, Haken::Pseudo4, Da},
    Trenner(Menue::Kategorie),

    {&A::MenuAnsichtArtikelOeffnen, Menue::Ansicht, "MenuAnsichtArtikelOeffnen", "Artikel öffnen... (&Detailansicht)", "F8", {}, {}, &THauptfenster::DatenPopUpOeffnenClick, Normal, Immer, Ohne, Da},
    Trenner(Menue::Ansicht),
    {&A::MenuAnsichtSortierung, Menue::Ansicht, "MenuAnsichtSortierung", "&Sortierung...", "Ctrl+T", {Leiste::Extras, 5, "SpeedSortieren", "Sortieren", QStyle::SP_ArrowDown}, {}, &THauptfenster::MenuAnsichtSortierungClick, Normal, D, Ohne, Da},
    // Changes the view only (a read-only document is never marked changed): offered read-only too.
    {&A::MenuAnsichtFelder, Menue::Ansicht, "MenuAnsichtFelder", "&Angezeigte Felder...", "", {}, {}, &THauptfenster::MenuAnsichtFelderClick, Normal, D, Ohne, Da},
    Trenner(Menue::Ansicht),
    {&A::MenuAnsichtInformationen, Menue::Ansicht, "MenuAnsichtInformationen", "&Informationen zur Kategorie", "", {Leiste::Extras, 6, "SpeedInformation", "Information", QStyle::SP_MessageBoxInformation}, {}, &THauptfenster::MenuAnsichtInformationenClick, Normal, D, Ohne, Da},
    {&A::MenuAnsichtGesamt, Menue::Ansicht, "MenuAnsichtGesamt", "&Gesamtstatistik...", "Ctrl+G", {Leiste::Extras, 7, "SpeedGesamt", "Gesamt", QStyle::SP_FileDialogInfoView}, {}, &THauptfenster::MenuAnsichtGesamtClick, Normal, D, Ohne, Da},
    Trenner(Menue::Ansicht),

    {&A::MenuExtrasSuchen, Menue::Extras, "MenuExtrasSuchen", "Su&chen...", "Ctrl+F", {Leiste::Extras, 1, "SpeedSuchen", "Suchen", QStyle::SP_FileDialogStart}, {}, &THauptfenster::MenuExtrasSuchenClick, Normal, D, Ohne, Da},
    {&A::MenuExtrasWeitersuchen, Menue::Extras, "MenuExtrasWeitersuchen", "&Weitersuchen", "F3", {Leiste::Extras, 2, "SpeedSuchenWeiter", "Weitersuchen", QStyle::SP_ArrowForward}, {}, &THauptfenster::MenuExtrasWeitersuchenClick, Normal, D|W, Ohne, Da},
    {&A::MenuExtrasFilter, Menue::Extras, "MenuExtrasFilter", "&Filter...", "Ctrl+I", {Leiste::Extras, 3, "SpeedFilter", "Filter", QStyle::SP_FileDialogListView}, {}, &THauptfenster::SpeedFilterClick, Normal, D, Haken::Filter, Da},
    {&A::MenuExtrasWartung, Menue::Extras, "MenuExtrasWartung", "W&artung überprüfen...", "Ctrl+W", {Leiste::Extras, 4, "SpeedWartung", "Wartung", QStyle::SP_BrowserReload}, {}, &THauptfenster::MenuExtrasWartungClick, Normal, D, Haken::Wartung, Da},
    Trenner(Menue::Extras),
    {&A::MenuExtrasOptionen, Menue::Extras, "MenuExtrasOptionen", "&Einstellungen...", "", {}, {}, &THauptfenster::MenuExtrasOptionenClick, Normal, Immer, Ohne, Da},
    // The lists are shared by all documents: offered while the commands are locked too.
    {&A::MenuExtrasHilfsDB, Menue::Extras, "MenuExtrasHilfsDB", "&Hilfsdatenbanken bearbeiten...", "Ctrl+H", {}, {}, &THauptfenster::MenuExtrasHilfsDBClick, Normal, L, Ohne, Da},
    {&A::MenuExtrasKategorien, Menue::Extras, "MenuExtrasKategorien", "&Kategorien definieren...", "Ctrl+K", {}, {}, &THauptfenster::MenuExtrasKategorienClick, Schreibt, D|S, Ohne, Da},
    {&A::MenuExtrasKategorienUebernahme, Menue::Extras, "MenuExtrasKategorienUebernahme", "&Neue Kategorien übernehmen...", "", {}, {}, &THauptfenster::MenuExtrasKategorienUebernahmeClick, Schreibt, D|S, Ohne, Sichtbarkeit::VorlagenFehlen},
    {&A::MenuExtrasDatenstruktur, Menue::Extras, "MenuExtrasDatenstruktur", "Datenstruktur überarbeiten", "", {}, {}, &THauptfenster::MenuExtrasDatenstrukturClick, Schreibt, D|S, Ohne, Da},
    {&A::MenuExtrasTipp, Menue::Extras, "MenuExtrasTipp", "&Tipp des Tages...", "", {}, {}, &THauptfenster::MenuExtrasTippClick, Normal, Immer, Ohne, Da},

    {&A::MenuHilfeEmailFeedback, Menue::Email, "MenuHilfeEmailFeedback", "&Frage und Feedback", "", {}, {}, &THauptfenster::MenuHilfeEmailFeedbackClick, Normal, Immer, Ohne, Da},
    {&A::MenuHilfeEmailVerbesserung, Menue::Email, "MenuHilfeEmailVerbesserung", "&Verbesserungsvorschlag", "", {}, {}, &THauptfenster::MenuHilfeEmailVerbesserungClick, Normal, Immer, Ohne, Da},
    {&A::MenuExtrasNewsletter, Menue::Online, "MenuExtrasNewsletter", "Newsletter &verwalten", "", {}, {}, &THauptfenster::MenuExtrasNewsletterClick, Normal, Immer, Ohne, Da},
    Trenner(Menue::Online),
    {&A::MenuHilfeInternet, Menue::Online, "MenuHilfeInternet", "Internet-Serviceseite laden", "", {}, {}, &THauptfenster::MenuHilfeInternetClick, Normal, Immer, Ohne, Da},
    {&A::MenuOnlineFAQ, Menue::Online, "MenuOnlineFAQ", "Häufig gestellte Fragen", "", {}, {}, &THauptfenster::MenuHilfeFaqOnlineClick, Normal, Immer, Ohne, Da},
    {&A::MenuOnlineSupportforum, Menue::Online, "MenuOnlineSupportforum", "Supportforum", "", {}, {}, nullptr, Normal, Immer, Ohne, Nie},
    Trenner(Menue::Online),
    {&A::MenuOnlineBildsuche, Menue::Online, "MenuOnlineBildsuche", "Bild suchen", "", {}, {}, &THauptfenster::MenuOnlineBildsucheClick, Normal, Immer, Ohne, Da},

    {&A::MenuHilfeHilfethemen, Menue::Hilfe, "MenuHilfeHilfethemen", "&Hilfethemen", "F1", {}, {}, &THauptfenster::MenuHilfeHilfethemenClick, Normal, Immer, Ohne, Da},
    {&A::MenuHilfeHandbuch, Menue::Hilfe, "MenuHilfeHandbuch", "&Handbuch", "", {}, {}, nullptr, Normal, Immer, Ohne, Nie},
    {&A::MenuHilfeFaqOnline, Menue::Hilfe, "MenuHilfeFaqOnline", "Online-FAQ (Häufig gestellte Fragen)", "", {}, {}, &THauptfenster::MenuHilfeFaqOnlineClick, Normal, Immer, Ohne, Da},
    {&A::MenuHilfeSupportforum, Menue::Hilfe, "MenuHilfeSupportforum", "Supportforum", "", {}, {}, nullptr, Normal, Immer, Ohne, Nie},
    Trenner(Menue::Hilfe),
    {&A::MenuHilfeUeber, Menue::Hilfe, "MenuHilfeUeber", "&Informationen...", "", {}, {}, &THauptfenster::MenuHilfeUeberClick, Normal, Immer, Ohne, Da},
    // clang-format on
};

// The menus; a menu without a parent menu goes into the menu bar. The
// condition switches the whole menu.
struct Menueeintrag {
    Menue ort;
    QMenu* A::*menue;
    const char* name;
    const char* titel;
    QMenu* A::*in;
    unsigned bedingung;
};
const Menueeintrag Menues[] = {
    {Menue::Datei, &A::MenuDatei, "MenuDatei", "&Datei", nullptr, Immer},
    {Menue::Bearbeiten, &A::MenuBearbeiten, "MenuBearbeiten", "&Bearbeiten", nullptr, D},
    {Menue::Kategorie, &A::MenuKategorie, "MenuKategorie", "&Kategorie", nullptr, D},
    {Menue::Ansicht, &A::MenuAnsicht, "MenuAnsicht", "&Ansicht", nullptr, Immer},
    {Menue::Extras, &A::MenuExtras, "MenuExtras", "&Extras", nullptr, Immer},
    {Menue::Online, &A::MenuOnline, "MenuOnline", "Online", nullptr, Immer},
    {Menue::Email, &A::MenuHilfeEmail, "MenuHilfeEmail", "&Email an den Autor", &A::MenuOnline, Immer},
    {Menue::Keins, &A::MenuTools, "MenuTools", "&Tools", nullptr, Immer},
    {Menue::Hilfe, &A::MenuHilfe, "MenuHilfe", "&Hilfe", nullptr, Immer},
};

// Toolbars in the order they are placed; "Kategorie" starts a second row.
struct Leisteneintrag {
    Leiste ort;
    const char* name;
    const char* titel;
    int haken;  // index of its check item and in Leisten
};
constexpr Leisteneintrag Leistenfolge[] = {
    {Leiste::Datei, "Datei", "Datei", 0},
    {Leiste::Datensatz, "Datensatz", "Datensatz", 1},
    {Leiste::Zwischenablage, "Zwischenablage", "Zwischenablage", 2},
    {Leiste::Extras, "Extras", "Extras", 5},
    {Leiste::Kategorie, "Kategorie", "Kategorie", 3},
    {Leiste::Pseudokategorien, "Pseudokategorien", "Pseudokategorien", 4},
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

// The hint "short|long": the tool tip shows the short part, the status bar the long one.
void HinweisSetzen(QAction* a, const QString& hinweis)
{
    const qsizetype strich = hinweis.indexOf(QLatin1Char('|'));
    a->setToolTip(strich < 0 ? hinweis : hinweis.left(strich));
    if (strich >= 0)
        a->setStatusTip(hinweis.mid(strich + 1));
}

}  // namespace

// ---------------------------------------------------------------- popup with its own captions

void TKontextmenue::EintragZufuegen(QAction* aktion, const QString& name, const QString& text)
{
    addAction(aktion);
    eintraege_.push_back({aktion, name, text});
}

QString TKontextmenue::Text(const QAction* aktion) const
{
    for (const Eintrag& e : eintraege_)
        if (e.aktion == aktion)
            return e.text;
    return aktion->text();
}

void TKontextmenue::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    if (!action->isSeparator())
        option->text = Text(action);
}

void TKontextmenue::keyPressEvent(QKeyEvent* e)
{
    const QString taste = e->text();
    if (taste.size() != 1 || !taste.at(0).isLetterOrNumber()
        || (e->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier)) != Qt::NoModifier) {
        QMenu::keyPressEvent(e);
        return;
    }
    const int gesucht = taste.at(0).toUpper().unicode();
    std::vector<QAction*> treffer;
    for (QAction* a : actions())
        if (!a->isSeparator() && a->isVisible()
            && (QKeySequence::mnemonic(Text(a))[0].toCombined() & 0xffff) == gesucht)
            treffer.push_back(a);
    if (treffer.size() == 1) {
        if (treffer[0]->isEnabled()) {
            setActiveAction(treffer[0]);
            QKeyEvent eingabe(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QMenu::keyPressEvent(&eingabe);
        }
    } else if (!treffer.empty()) {
        // Several entries share the letter: it walks through them.
        auto nach = std::find(treffer.begin(), treffer.end(), activeAction());
        setActiveAction(nach == treffer.end() || nach + 1 == treffer.end() ? treffer[0] : *(nach + 1));
    }
    e->accept();
}

// ---------------------------------------------------------------- the window's actions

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

    for (const Menueeintrag& m : Menues) {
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
    a.DatenPopUpMenu = new TKontextmenue(this);
    a.DatenPopUpMenu->setObjectName(QStringLiteral("DatenPopUpMenu"));

    std::array<QToolBar*, 6> leisten{};
    for (const Leisteneintrag& l : Leistenfolge) {
        auto* t = new QToolBar(QString::fromUtf8(l.titel), this);
        t->setObjectName(QLatin1String(l.name));
        t->setIconSize(QSize(16, 16));
        t->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(t, &QWidget::customContextMenuRequested, this,
                [this, t](const QPoint& p) { Aktionen.DockMenu->popup(t->mapToGlobal(p)); });
        addToolBar(Qt::TopToolBarArea, t);
        a.Leisten[std::size_t(l.haken)] = t;
        leisten[std::size_t(int(l.ort) - int(Leiste::Datei))] = t;
    }
    a.KategorieLeiste = leisten[std::size_t(int(Leiste::Kategorie) - int(Leiste::Datei))];
    insertToolBarBreak(a.KategorieLeiste);
    return leisten;
}

// Every row of the table becomes one action in its places.
void THauptfenster::EintraegeAnlegen(const std::array<QToolBar*, 6>& leisten)
{
    THauptfensterAktionen& a = Aktionen;
    auto menueVon = [&](Menue m) -> QMenu* {
        for (const Menueeintrag& e : Menues)
            if (e.ort == m && m != Menue::Keins)
                return a.*e.menue;
        return nullptr;
    };
    std::vector<const Befehl*> knoepfe;
    for (const Befehl& e : Befehle) {
        QMenu* menue = menueVon(e.menue);
        if (!e.aktion) {
            if (menue)
                menue->addSeparator();
            if (e.popup.name)
                a.DatenPopUpMenu->addSeparator();
            continue;
        }
        QAction* x = NeueAktion(this, e.name, QString::fromUtf8(e.text));
        if (*e.taste && e.sichtbar != Sichtbarkeit::Nie)
            x->setShortcut(QKeySequence(QString::fromLatin1(e.taste)));
        if (menue)
            menue->addAction(x);
        if (e.popup.name)
            a.DatenPopUpMenu->EintragZufuegen(x, QLatin1String(e.popup.name), QString::fromUtf8(e.popup.text));
        if (e.knopf.name) {
            if (e.knopf.bild != KeinBild)
                x->setIcon(style()->standardIcon(e.knopf.bild));
            // The icon is the button's; menu items show none.
            x->setIconVisibleInMenu(false);
            x->setIconText(QString::fromUtf8(e.knopf.text));
            x->setToolTip(QString::fromUtf8(e.knopf.text));
            knoepfe.push_back(&e);
        }
        if (e.art & Trennlinie)
            x->setSeparator(true);
        x->setCheckable(e.haken != Haken::Keiner);
        if (e.sichtbar == Sichtbarkeit::Nie)
            VersteckteTasteAnlegen(x, e.taste);
        if (const Slot slot = e.slot) {
            const bool schreibt = e.art & Schreibt;
            const bool abhakbar = e.haken != Haken::Keiner;
            // Refused here as well: an item enabled by its own rule must
            // still not change a read-only document.
            connect(x, &QAction::triggered, this, [this, slot, schreibt, abhakbar] {
                if (!(schreibt && !Dok.Bearbeitbar))
                    Guarded([&] { (this->*slot)(); });
                // The click toggled the mark; it shows the state, whatever came of the command.
                if (abhakbar)
                    BefehleFreigeben();
            });
        }
        a.*e.aktion = x;
    }
    // Buttons in their places on their toolbars.
    std::stable_sort(knoepfe.begin(), knoepfe.end(), [](const Befehl* l, const Befehl* r) {
        return std::pair(l->knopf.leiste, l->knopf.stelle) < std::pair(r->knopf.leiste, r->knopf.stelle);
    });
    for (const Befehl* e : knoepfe) {
        QToolBar* t = leisten[std::size_t(int(e->knopf.leiste) - int(Leiste::Datei))];
        QAction* x = a.*(e->aktion);
        t->addAction(x);
        t->widgetForAction(x)->setObjectName(QLatin1String(e->knopf.name));
    }
}

// A hidden item's shortcut still works (the password command has no other way
// in); Qt ignores the shortcut of a hidden action, so the window holds it.
void THauptfenster::VersteckteTasteAnlegen(QAction* x, const char* taste)
{
    if (!*taste)
        return;
    auto* t = new QShortcut(QKeySequence(QString::fromLatin1(taste)), this);
    t->setObjectName(x->objectName() + QStringLiteral("Taste"));
    // (trigger() still refuses an action that was disabled)
    connect(t, &QShortcut::activated, x, &QAction::trigger);
}

void THauptfenster::LeistenHakenAnlegen()
{
    THauptfensterAktionen& a = Aktionen;
    // One check item per toolbar, in the View menu and in the dock menu.
    a.MenuAnsichtSymbolleisten = new QMenu(QStringLiteral("S&ymbolleisten"), a.MenuAnsicht);
    a.MenuAnsichtSymbolleisten->setObjectName(QStringLiteral("MenuAnsichtSymbolleisten"));
    a.MenuAnsicht->addMenu(a.MenuAnsichtSymbolleisten);
    a.DockMenu = new TKontextmenue(this);
    a.DockMenu->setObjectName(QStringLiteral("DockMenu"));
    for (std::size_t i = 0; i < a.Leisten.size(); ++i) {
        QToolBar* t = a.Leisten[i];
        const QString name = t->objectName();
        QAction* x = NeueAktion(this, ("MenuDock" + name.toLatin1()).constData(), t->windowTitle());
        x->setCheckable(true);
        connect(x, &QAction::triggered, t, &QWidget::setVisible);
        a.MenuAnsichtSymbolleisten->addAction(x);
        a.DockMenu->EintragZufuegen(x, QStringLiteral("DockMenu") + name, t->windowTitle());
        a.LeistenHaken[i] = x;
        connect(t, &QToolBar::visibilityChanged, this, [this] { LeistenHakenSetzen(); });
    }
    LeistenHakenSetzen();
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
            StatushakenSetzen();
        });
    }
}

// The captions of the buttons and popup entries: the language file names
// them by the button's and the entry's own name.
void THauptfenster::PlaetzeLokalisieren()
{
    const std::optional<IniFile> ini = IniFile::load(Sprachdateipfad());
    const IniFile::Section* abschnitt = ini ? ini->section("Hauptfenster") : nullptr;
    if (!abschnitt)
        return;
    auto text = [abschnitt](const QString& name, const QString& standard) {
        const AnsiString* t = Sprachtext(abschnitt, AnsiString::fromQString(name).view());
        return t ? t->toQString() : standard;
    };
    for (const Befehl& e : Befehle) {
        if (!e.aktion || !e.knopf.name)
            continue;
        QAction* x = Aktionen.*e.aktion;
        const QString knopf = QLatin1String(e.knopf.name);
        x->setIconText(text(knopf, x->iconText()));
        HinweisSetzen(x, text(knopf + QStringLiteral("_HINTENTRY"), x->toolTip()));
    }
    for (TKontextmenue* m : {Aktionen.DatenPopUpMenu, Aktionen.DockMenu})
        for (std::size_t i = 0; i < m->Eintraege().size(); ++i)
            m->TextSetzen(i, text(m->Eintraege()[i].name, m->Eintraege()[i].text));
    // The general step gave the buttons the key's texts as their own; they
    // show their action's again.
    for (QToolBar* t : Aktionen.Leisten)
        for (QAction* x : t->actions())
            if (auto* b = qobject_cast<QToolButton*>(t->widgetForAction(x)))
                b->setDefaultAction(x);
}

// ---------------------------------------------------------------- state

Befehlslage THauptfenster::Lage() const
{
    Befehlslage l;
    l.dokument = dokumentGezeigt_;
    l.zeile = Modell->rowCount() > 0;  // the list keeps a current row while it has rows
    l.schreibrecht = Dok.Bearbeitbar;
    // only a category the document has: not all items (pseudo categories
    // among them), not the empty view 0, not a number the document lacks
    l.kategorie = Dok.KategorienummerGueltig(Dok.AktuelleKategorie);
    l.alleArtikel = Dok.AktuelleKategorie == KategorieAlle;
    if (Pseudokategorie != KeinePseudokategorie) {
        l.pseudo = int(Pseudokategorien.size());  // a mask of none of them
        for (std::size_t i = 0; i < Pseudokategorien.size(); ++i)
            if (Pseudokategorien[i].maske == Pseudokategorie)
                l.pseudo = int(i);
    }
    l.kopiert = kopiert_;
    l.weitersuchen = Suche.WeitersuchenAktiv();
    l.geaendert = Dok.Geaendert;
    l.listenpflege = listenpflege_;
    l.filter = Filter.Aktiv() && !Filter.Wartungsmodus();
    l.wartung = Filter.Aktiv() && Filter.Wartungsmodus();
    l.vorlagenFehlen = !Dok.FehlendeVorlagekategorien.empty();
    return l;
}

void THauptfenster::BefehleFreigeben()
{
    const Befehlslage l = Lage();
    for (const Befehl& e : Befehle) {
        if (!e.aktion)
            continue;
        QAction* x = Aktionen.*e.aktion;
        x->setVisible(Sichtbar(e.sichtbar, l));
        // A command that changes the document is refused read-only, so it is
        // never offered then either.
        const unsigned b = e.bedingung | ((e.art & Schreibt) ? unsigned(BrauchtSchreibrecht | BrauchtDokument) : 0u);
        if (b != Immer)
            x->setEnabled(Freigegeben(b, l));
        if (e.haken != Haken::Keiner)
            x->setChecked(Abgehakt(e.haken, l));
    }
    for (const Menueeintrag& m : Menues)
        if (m.bedingung != Immer)
            (Aktionen.*m.menue)->setEnabled(Freigegeben(m.bedingung, l));
    Datenbereich->setEnabled(Freigegeben(BrauchtDokument, l));
    // The shown category's menu entry and button.
    for (std::size_t i = 0; i < kategorieEintraege_.size(); ++i) {
        const bool gezeigt = Dok.AktuelleKategorie == std::int32_t(i + 1);
        kategorieEintraege_[i]->setChecked(gezeigt);
        kategorieButtons_[i]->setChecked(gezeigt);
    }
    LeistenHakenSetzen();
    StatushakenSetzen();
}

void THauptfenster::LeistenHakenSetzen()
{
    for (std::size_t i = 0; i < Aktionen.Leisten.size(); ++i)
        Aktionen.LeistenHaken[i]->setChecked(!Aktionen.Leisten[i]->isHidden());
}

void THauptfenster::StatushakenSetzen()
{
    for (int m = 1; m < int(Aktionen.StatusMenge.size()); ++m)
        Aktionen.StatusMenge[std::size_t(m)]->setChecked(Programmeinstellungen.StatusMengenModus == m);
    for (int m = 1; m < int(Aktionen.StatusPreis.size()); ++m)
        Aktionen.StatusPreis[std::size_t(m)]->setChecked(Programmeinstellungen.StatusPreisModus == m);
}
