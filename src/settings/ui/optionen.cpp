/*
 * Builds the settings form from a table of controls and handles it while it is open. The
 * constructor creates the controls, then connects the handlers. Each show by the program runs
 * FormShow and then FormActivate, which loads the currency rates. OK checks the picture height,
 * stores the settings and records a wanted currency change in WaehrungWechsel, KursNeu and
 * KursAlt; Cancel brings back the stored settings. Both end in done(), which drops the rates,
 * notes the window position and takes over the form's values. The accessors at the end read the
 * controls directly.
 */
#include "settings/ui/optionen.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fensterrahmen.h"
#include "platform/ui/knoepfe.h"
#include "platform/paths.h"
#include "settings/ui/locale.h"
#include "settings/ui/updown.h"
#include "settings/programm.h"
#include "platform/ui/steuertabelle.h"

#include <limits>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHelpEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// For literals with umlauts or the euro sign, which fromLatin1 would turn into wrong characters.
QString T(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Leading whole number of a text; 0 when it does not begin with digits.
int fuehrendeZahl(const QString& s)
{
    // Reads up to the first character that is no digit: "12pt" gives 12, while "pt", "-5" and "
    // 12" give 0.
    long long v = 0;
    int i = 0;
    // isDigit also accepts digits of other scripts; the limit to codes below 128 keeps the
    // subtraction of '0' valid.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        v = v * 10 + (s[i].unicode() - '0');
        // Capped inside the loop, so a digit string of any length cannot overflow: "99999999"
        // reaches 9999999 at the seventh digit, is cut to 1000000, and is cut again after the
        // eighth.
        if (v > 1000000)
            v = 1000000;
        ++i;
    }
    return int(v);
}

// A typed conversion value: normalised as the program does, then a plain
// decimal number.
bool kursLesen(const QString& text, double& out)
{
    AnsiString a = AnsiString::fromQString(text);
    ZahlNormieren(a);
    // The view points into a, so a must stay unchanged and alive until parsing is done.
    const std::string_view v = a.view();
    if (v.empty())
        return false;
    const char* first = v.data();
    const char* last = v.data() + v.size();
    // from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over. The
    // check for an empty text above makes reading *first possible.
    if (*first == '+')
        ++first;
    double d = 0;
    // from_chars ignores the locale, and the fixed format takes no exponent: with "1e3" it stops
    // at the "e", and the comparison with last then refuses the text.
    const auto r = std::from_chars(first, last, d, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(d))
        return false;
    // Written only on success, so a refused text leaves the caller's value as it was.
    out = d;
    return true;
}

// Adds the ending only when the file name has none: "daten" becomes "daten.swd", "daten.txt"
// stays. Only the last part of the path counts, not a dot in a folder name.
QString hatEndung(const QString& pfad, const char* endung)
{
    return QFileInfo(pfad).suffix().isEmpty() ? pfad + QLatin1String(endung) : pfad;
}

constexpr int DruckschriftMax = 72;  // the up-down's end; a larger size may be typed
}

TOptionen::TOptionen(QWidget* parent) : QDialog(parent)
{
    // Also the name of the form's section in the language file, so renaming it loses the
    // translation.
    setObjectName(QStringLiteral("Optionen"));
    setWindowTitle(T("Einstellungen"));
    // This replaces the complete set of flags, so every wanted button must be listed. The context
    // help button is what leads to the WhatsThis events handled in event().
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowContextHelpButtonHint);
    aufbauen();
}

TOptionen::~TOptionen() = default;

namespace {
using namespace steuertabelle;
using O = TOptionen;

// The seven pages, one row per control in the order the focus follows.
const Zeile<O> Steuerelemente[] = {
    {&O::Seitenregister, {"Seitenregister", "", nullptr}},

    {&O::Allgemein, {"Allgemein", "Allgemein", "Seitenregister"}},
    {&O::GruppeSpeichern, {"GruppeSpeichern", "&Datei", "Allgemein", 0, 0}},
    {&O::AutoSaveEnd, {"AutoSaveEnd", "Automatisches Speichern bei Programmende", "GruppeSpeichern", 0, 0, 1, 4}},
    {&O::AutoSave, {"AutoSave", "Automatisches Speichern alle", "GruppeSpeichern", 1, 0}},
    {&O::AutoSaveTime, {"AutoSaveTime", "10", "GruppeSpeichern", 1, 1, 1, 1, NurLesen, 40}},
    // AutoSaveTimeUpdown sits in column 2 (built in code: it is ours, not Qt's)
    {&O::AutoSaveTextMinute, {"AutoSaveTextMinute", "Minuten", "GruppeSpeichern", 1, 3}},
    {&O::Sicherungsdatei, {"Sicherungsdatei", "Sicherungsdateien anlegen", "GruppeSpeichern", 2, 0, 1, 4, An}},
    {&O::GruppeArtikelEingabe, {"GruppeArtikelEingabe", "Artikeleingabe", "Allgemein", 1, 0, 1, 1, Versteckt}},
    {&O::StueckAlsKannFeld,
     {"StueckAlsKannFeld", "Stückzahl muß eingegeben werden", "GruppeArtikelEingabe", 0, 0, 1, 1, An}},
    {&O::PreisAlsKannFeld, {"PreisAlsKannFeld", "Preis muß eingegeben werden", "GruppeArtikelEingabe", 1, 0, 1, 1, An}},
    {&O::GruppeSonstiges, {"GruppeSonstiges", "Sonstiges", "Allgemein", 2, 0}},
    {&O::AnfrageProgrammEnde, {"AnfrageProgrammEnde", "&Rückfrage bei Programmende", "GruppeSonstiges", 0, 0}},
    {&O::KategorienGleich,
     {"KategorienGleich", "Datenansicht in allen Kategorien gleich", "GruppeSonstiges", 1, 0, 1, 1, An}},
    {&O::KategorienGleichFrage, {"KategorienGleichFrage", "Rückfrage, wenn nicht", "GruppeSonstiges", 2, 0, 1, 1, An}},

    {&O::Datensatz, {"Datensatz", "Datensatz", "Seitenregister"}},
    {&O::StandardherstellerT,
     {"StandardherstellerT", "Standard-Hersteller:", "Datensatz", 0, 0, 1, 1, 0, 0, "Standardhersteller"}},
    {&O::Standardhersteller, {"Standardhersteller", "", "Datensatz", 0, 1, 1, 1, 0, 0, nullptr, ""}},
    {&O::StandardbahngesellschaftT,
     {"StandardbahngesellschaftT", "Standard-Bahngesellschaft:", "Datensatz", 1, 0, 1, 1, 0, 0,
      "Standardbahngesellschaft"}},
    {&O::Standardbahngesellschaft, {"Standardbahngesellschaft", "DB", "Datensatz", 1, 1}},
    {&O::StandardEpocheT, {"StandardEpocheT", "Standard-Epoche:", "Datensatz", 2, 0, 1, 1, 0, 0, "StandardEpoche"}},
    {&O::StandardEpoche, {"StandardEpoche", "III", "Datensatz", 2, 1}},
    {&O::SammlerkatalogT,
     {"SammlerkatalogT", "Name des Sammlerkatalogs:", "Datensatz", 3, 0, 1, 1, 0, 0, "Sammlerkatalog"}},
    {&O::Sammlerkatalog, {"Sammlerkatalog", "", "Datensatz", 3, 1, 1, 1, 0, 0, nullptr, "|Ebel|Koll|Kruschke"}},
    {std::monostate{}, {"BahnenRahmen", "", "Datensatz", 4, 0, 1, 2, OhneRand}},
    {&O::Bahnen_Europa, {"Bahnen_Europa", "Europäische Bahngesellschaften", "BahnenRahmen", 0, 0, 1, 1, An}},
    {&O::Bahnen_Amerika, {"Bahnen_Amerika", "Amerikanische Bahngesellschaften", "BahnenRahmen", 1, 0}},
    {&O::LaengenT, {"LaengenT", "Längenangaben:", "Datensatz", 5, 0, 1, 2}},
    {std::monostate{}, {"LaengenRahmen", "", "Datensatz", 6, 0, 1, 2, OhneRand}},
    {&O::Laengen_Metrisch, {"Laengen_Metrisch", "Metrisches System", "LaengenRahmen", 0, 0, 1, 1, An}},
    {&O::Laengen_Amerika, {"Laengen_Amerika", "Angelsächsisches System (Yards, Inches, Lines)", "LaengenRahmen", 1, 0}},

    {&O::Grafik, {"Grafik", "Grafik", "Seitenregister"}},
    {&O::GraphikAllgemein, {"GraphikAllgemein", "&Anzeige der Bilder (Vollbild)", "Grafik", 0, 0}},
    {&O::GraphikZeigeManuell, {"GraphikZeigeManuell", "&Nach Aufforderung", "GraphikAllgemein", 0, 0, 1, 1, An}},
    {&O::GraphikZeigeAutomatisch, {"GraphikZeigeAutomatisch", "&Bei Artikeldatenanzeige", "GraphikAllgemein", 1, 0}},
    {&O::GraphikZeigeImmer, {"GraphikZeigeImmer", "&Automatisch (immer)", "GraphikAllgemein", 2, 0}},
    {&O::GraphikKopieren, {"GraphikKopieren", "&Graphiken mitspeichern", "Grafik", 0, 1}},
    {&O::GraphikKopierenImmer, {"GraphikKopierenImmer", "&Immer", "GraphikKopieren", 0, 0}},
    {&O::GraphikKopierenAufforderung,
     {"GraphikKopierenAufforderung", "Nach&fragen", "GraphikKopieren", 1, 0, 1, 1, An}},
    {&O::GraphikKopierenNie, {"GraphikKopierenNie", "&Nie", "GraphikKopieren", 2, 0}},
    {&O::GraphikOrt, {"GraphikOrt", "&Ort der Anzeige", "Grafik", 1, 0, 1, 2}},
    {&O::GraphikAnzOben, {"GraphikAnzOben", "Ü&ber dem Datenfenster", "GraphikOrt", 0, 0}},
    {&O::GraphikAnzUnten, {"GraphikAnzUnten", "&Unter dem Datenfenster", "GraphikOrt", 1, 0}},
    {&O::GraphikAnzLinks, {"GraphikAnzLinks", "&Links des Datenfensters", "GraphikOrt", 2, 0}},
    {&O::GraphikAnzRechts, {"GraphikAnzRechts", "&Rechts des Datenfensters", "GraphikOrt", 0, 1}},
    {&O::GraphikObenLinks, {"GraphikObenLinks", "Linke, &obere Ecke", "GraphikOrt", 1, 1, 1, 1, An}},
    {&O::GraphikAnzFrei, {"GraphikAnzFrei", "&Wie letztes Mal", "GraphikOrt", 2, 1}},
    {&O::GraphikAnzAutoGroesse,
     {"GraphikAnzAutoGroesse", "Fenster&größe der Bildgröße anpassen", "GraphikOrt", 3, 0, 1, 2, An}},
    {&O::GraphikFocusInAnzeige, {"GraphikFocusInAnzeige", "&Fokus auf Datenfenster", "GraphikOrt", 4, 0, 1, 2}},
    {&O::GraphikBild, {"GraphikBild", "Vorschaubild Detailansicht", "Grafik", 2, 0}},
    {&O::GraphikSlideshow, {"GraphikSlideshow", "Slideshow aktivieren", "GraphikBild", 0, 0}},
    {&O::GruppeMaxHoehe, {"GruppeMaxHoehe", "Max. Höhe beim Ausdrucken", "Grafik", 2, 1}},
    {&O::GrafikMaxHoehe, {"GrafikMaxHoehe", "70", "GruppeMaxHoehe", 0, 0, 1, 1, 0, 50, nullptr, nullptr, 4}},
    {&O::GrafikMaxHoeheMm, {"GrafikMaxHoeheMm", "mm", "GruppeMaxHoehe", 0, 1}},

    {&O::Extras, {"Extras", "Extras", "Seitenregister"}},
    {&O::GruppeStart, {"GruppeStart", "Automatisches Laden einer Datei", "Extras", 0, 0, 1, 2}},
    {&O::DateiAutoLaden, {"DateiAutoLaden", "Bei Programmstart laden:", "GruppeStart", 0, 0}},
    {&O::Dateiname, {"Dateiname", "", "GruppeStart", 0, 1, 1, 1, Gesperrt}},
    {&O::DateiNameWahl, {"DateiNameWahl", "", "GruppeStart", 0, 2, 1, 1, Gesperrt}},
    {&O::GruppeHilfsdatenbank, {"GruppeHilfsdatenbank", "Speicherort der Hilfsdatenbanken", "Extras", 1, 0, 1, 2}},
    {&O::Hilfsdatenbanken, {"Hilfsdatenbanken", "", "GruppeHilfsdatenbank", 0, 0}},
    {&O::HilfsdatenbankenWahl, {"HilfsdatenbankenWahl", "", "GruppeHilfsdatenbank", 0, 1}},
    {&O::GruppeDatum, {"GruppeDatum", "Datumsformat", "Extras", 2, 0}},
    {&O::DatumAusSystemsteuerung,
     {"DatumAusSystemsteuerung", "Aus Windows-Systemsteuerung", "GruppeDatum", 0, 0, 1, 1, An}},
    {&O::DatumFormatBox,
     {"DatumFormatBox", "", "GruppeDatum", 0, 1, 1, 1, Gesperrt, 0, nullptr,
      "dd.mm.yyyy|yyyy-mm-dd|dd-mm-yyyy|dd/mm/yyyy|mm/dd/yyyy|yyyy/mm/dd"}},
    {&O::Datum_ErstbeiNeustart,
     {"Datum_ErstbeiNeustart", "Änderungen dieser Einstellung werden erst beim nächsten Programmstart wirksam.",
      "GruppeDatum", 1, 0, 1, 2, Umbruch}},
    {&O::GruppeAusdruck, {"GruppeAusdruck", "Drucker", "Extras", 2, 1}},
    {&O::DruckerSchriftT,
     {"DruckerSchriftT", "Standard-Schriftgröße:", "GruppeAusdruck", 0, 0, 1, 1, 0, 0, "DruckerSchrift"}},
    {&O::DruckerSchrift, {"DruckerSchrift", "9", "GruppeAusdruck", 0, 1, 1, 1, 0, 40}},
    // DruckerSchriftUD sits in column 2 (built in code)
    {&O::Bildschrift, {"Bildschrift", "Problemdiagnose ausführen", "GruppeAusdruck", 1, 0, 1, 3, Versteckt}},
    {&O::DruckGraphikOben,
     {"DruckGraphikOben", "Bild auf Ausdruck oben", "GruppeAusdruck", 2, 0, 1, 3, An | Versteckt}},
    {&O::TippdesTages, {"TippdesTages", "Tipp des Tages bei Programmstart anzeigen", "Extras", 3, 0, 1, 2, An}},

    {&O::Kombinationen, {"Kombinationen", "Kombinationen", "Seitenregister"}},
    {&O::Label1,
     {"Label1",
      "Die auf dieser Seite angewählten Optionen haben nur dann Gültigkeit, wenn für die jeweiligen "
      "Daten keine separaten Felder angezeigt werden!",
      "Kombinationen", 0, 0, 1, 1, Umbruch}},
    {&O::GruppeKurzbeschreibung, {"GruppeKurzbeschreibung", "Kurzbeschreibung", "Kombinationen", 1, 0}},
    {&O::RazuInText,
     {"RazuInText", "Bahngesellschaft in Kurzbeschreibung anzeigen", "GruppeKurzbeschreibung", 0, 0, 1, 1, An}},
    {&O::BRInText, {"BRInText", "Baureihe in Kurzbeschreibung anzeigen", "GruppeKurzbeschreibung", 1, 0, 1, 1, An}},
    {&O::TypeInText,
     {"TypeInText", "Art des Modells in Kurzbeschreibung anzeigen", "GruppeKurzbeschreibung", 2, 0, 1, 1, An}},
    {&O::FarbeInText, {"FarbeInText", "Farbgebung in Kurzbeschreibung anzeigen", "GruppeKurzbeschreibung", 3, 0}},
    {&O::WappenInText, {"WappenInText", "Wappen in Kurzbeschreibung anzeigen", "GruppeKurzbeschreibung", 4, 0}},
    {&O::NameInText, {"NameInText", "Name des Modells in Kurzbeschreibung anzeigen", "GruppeKurzbeschreibung", 5, 0}},

    {&O::WaehrungRegister, {"WaehrungRegister", "Währung dieser Datei", "Seitenregister"}},
    {&O::AlteWaehrungT, {"AlteWaehrungT", "Alte Währung:", "WaehrungRegister", 0, 0}},
    {&O::AlteWaehrungBox, {"AlteWaehrungBox", "€", "WaehrungRegister", 0, 1, 1, 1, Gesperrt, 0, nullptr, nullptr, 5}},
    {&O::WaehrungText, {"WaehrungText", "&Neue Währung:", "WaehrungRegister", 1, 0, 1, 1, 0, 0, "WaehrungBox"}},
    {&O::WaehrungBox, {"WaehrungBox", "€", "WaehrungRegister", 1, 1, 1, 1, 0, 0, nullptr, nullptr, 5}},
    {&O::UmrechnungsGroup, {"UmrechnungsGroup", "&Umrechnung", "WaehrungRegister", 2, 0, 1, 3}},
    {&O::Kurs, {"Kurs", "Umrechnungskurs:", "UmrechnungsGroup", 0, 0}},
    {&O::UmrAltBox, {"UmrAltBox", "100", "UmrechnungsGroup", 0, 1, 1, 1, 0, 80}},
    {&O::UmrAltWaehrung, {"UmrAltWaehrung", "€", "UmrechnungsGroup", 0, 2}},
    {&O::entsprechen, {"entsprechen", "entsprechen", "UmrechnungsGroup", 0, 3}},
    {&O::UmrNeuBox, {"UmrNeuBox", "100", "UmrechnungsGroup", 0, 4, 1, 1, 0, 80}},
    {&O::UmrNeuWaehrung, {"UmrNeuWaehrung", "€", "UmrechnungsGroup", 0, 5}},

    {&O::OnlineRegister, {"OnlineRegister", "Online", "Seitenregister"}},
    {&O::GruppeBildersuche, {"GruppeBildersuche", "Automatische Bildersuche", "OnlineRegister", 0, 0}},
    {&O::OnlineBildsucheNeu,
     {"OnlineBildsucheNeu", "Automatische Bildersuche beim Neuanlegen eines Artikels", "GruppeBildersuche", 0, 0}},
    {&O::OnlineBildsucheAendern,
     {"OnlineBildsucheAendern", "Automatische Bildersuche beim Ändern eines Artikels", "GruppeBildersuche", 1, 0}},
    {&O::OnlineVerbindungNichtPruefen,
     {"OnlineVerbindungNichtPruefen", "Nicht auf Internetverbindung prüfen, sondern immer suchen", "GruppeBildersuche",
      2, 0}},
    {&O::OnlineBildsucheHinweis,
     {"OnlineBildsucheHinweis", "Die Bildersuche benötigt eine Verbindung zum Internet.", "GruppeBildersuche", 3, 0, 1,
      1, Umbruch}},
    {&O::OnlineProxy,
     {"OnlineProxy", "HTTP-Proxy-Server (Felder bitte leer lassen, falls kein Proxy verwendet wird)", "OnlineRegister",
      1, 0}},
    {&O::OnlineProxyServerT, {"OnlineProxyServerT", "Server:", "OnlineProxy", 0, 0, 1, 1, 0, 0, "OnlineProxyServer"}},
    {&O::OnlineProxyServer, {"OnlineProxyServer", "", "OnlineProxy", 0, 1}},
    {&O::OnlineProxyPortT, {"OnlineProxyPortT", "Port:", "OnlineProxy", 0, 2, 1, 1, 0, 0, "OnlineProxyPort"}},
    {&O::OnlineProxyPort, {"OnlineProxyPort", "", "OnlineProxy", 0, 3, 1, 1, 0, 60, nullptr, nullptr, 5}},
    {&O::OnlineProxyUserT, {"OnlineProxyUserT", "Benutzer:", "OnlineProxy", 1, 0, 1, 1, 0, 0, "OnlineProxyUser"}},
    {&O::OnlineProxyUser, {"OnlineProxyUser", "", "OnlineProxy", 1, 1}},
    {&O::OnlineProxyPasswortT,
     {"OnlineProxyPasswortT", "Passwort:", "OnlineProxy", 2, 0, 1, 1, 0, 0, "OnlineProxyPasswort"}},
    {&O::OnlineProxyPasswort, {"OnlineProxyPasswort", "", "OnlineProxy", 2, 1, 1, 1, Verdeckt}},
    {&O::Label3,
     {"Label3", "Die Angaben zum Proxy-Server erhalten Sie von Ihrem Netzwerkverwalter.", "OnlineRegister", 2, 0, 1, 1,
      Umbruch}},
};

// What takes up the room left over: a row (column -1) or a column (row -1).
constexpr Dehnung Dehnungen[] = {
    {"GruppeSpeichern", -1, 3},  {"Allgemein", 3, -1},
    {"Datensatz", 7, -1},        {"Datensatz", -1, 1},
    {"GruppeMaxHoehe", -1, 2},   {"Grafik", 3, -1},
    {"GruppeStart", -1, 1},      {"GruppeHilfsdatenbank", -1, 0},
    {"GruppeAusdruck", -1, 3},   {"Extras", 4, -1},
    {"Kombinationen", 2, -1},    {"UmrechnungsGroup", -1, 6},
    {"WaehrungRegister", -1, 2}, {"WaehrungRegister", 3, -1},
    {"OnlineRegister", 3, -1},
};
}  // namespace

// Creates all controls, then connects them. The control members are set by Bauen through the
// table, so nothing may use them before that call.
void TOptionen::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    Bauplan plan(this, true);
    Bauen<TOptionen>(*this, plan, Steuerelemente, Dehnungen);
    // All seven tabs stay in sight; the form widens to hold them.
    Seitenregister->setUsesScrollButtons(false);
    haupt->addWidget(Seitenregister);

    // The same range of 3 to 100 and the same start value of 10 appear in AutoSpeichernMinuten;
    // change them together.
    AutoSaveTimeUpdown = new TUpDown(3, 100, true, GruppeSpeichern);
    AutoSaveTimeUpdown->setObjectName(QStringLiteral("AutoSaveTimeUpdown"));
    AutoSaveTimeUpdown->setAssociate(AutoSaveTime);
    AutoSaveTimeUpdown->setPosition(10);
    // Row 1, column 2 is the gap the table leaves between the edit in column 1 and the label
    // "Minuten" in column 3.
    plan.raster("GruppeSpeichern")->addWidget(AutoSaveTimeUpdown, 1, 2);
    // The lower end is the bound that DruckerSchriftExit enforces as well.
    DruckerSchriftUD = new TUpDown(DruckschriftMindestwert, DruckschriftMax, false, GruppeAusdruck);
    DruckerSchriftUD->setObjectName(QStringLiteral("DruckerSchriftUD"));
    DruckerSchriftUD->setAssociate(DruckerSchrift);
    DruckerSchriftUD->setPosition(9);
    plan.raster("GruppeAusdruck")->addWidget(DruckerSchriftUD, 0, 2);
    DateiNameWahl->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    HilfsdatenbankenWahl->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    // Filling an empty combo box makes its first entry current. Both steps take that back, so no
    // date pattern appears chosen until one is shown or picked.
    DatumFormatBox->setCurrentIndex(-1);
    DatumFormatBox->setEditText(QString());
    // Matches two equal currencies; UmrechnungAnzeigen enables the group once they differ.
    UmrechnungsGroup->setEnabled(false);

    // --- buttons
    OkBtn = Knopf(this, "OkBtn", QStringLiteral("OK"));
    // Makes the Enter key press OK.
    OkBtn->setDefault(true);
    CancelBtn = Knopf(this, "CancelBtn", T("Abbruch"));
    CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    HelpBtn = Knopf(this, "HelpBtn", T("&Hilfe"));
    HelpBtn->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    OkBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    haupt->addLayout(Knopfzeile({OkBtn, CancelBtn, HelpBtn}));

    // Handlers run on changes made in code too, as a click would.
    connect(Bahnen_Europa, &QRadioButton::toggled, this, &TOptionen::SetzeBahnen);
    // Both buttons are connected, so one switch between them, which toggles each, calls
    // SetzeBahnen twice.
    connect(Bahnen_Amerika, &QRadioButton::toggled, this, &TOptionen::SetzeBahnen);
    // Also fires while the user is typing and while the list is being filled, which is why
    // FormActivate blocks the box's signals.
    connect(WaehrungBox, &QComboBox::currentTextChanged, this, &TOptionen::WaehrungBoxChange);
    connect(OkBtn, &QPushButton::clicked, this, &TOptionen::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOptionen::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TOptionen::HelpBtnClick);
    connect(DateiAutoLaden, &QCheckBox::toggled, this, &TOptionen::DateiAutoLadenClick);
    connect(DateiNameWahl, &QToolButton::clicked, this, &TOptionen::DateinameWahlClick);
    connect(HilfsdatenbankenWahl, &QToolButton::clicked, this, &TOptionen::HilfsdatenbankenWahlClick);
    connect(DatumAusSystemsteuerung, &QCheckBox::toggled, this, &TOptionen::DatumAusSystemsteuerungClick);
    // Only typing changes the pattern box's text; a pick from the list stays.
    connect(DatumFormatBox->lineEdit(), &QLineEdit::textEdited, this, &TOptionen::DatumFormatBoxChange);
    // Fires on Enter and when the edit loses the focus, so the size is corrected before the form
    // is closed.
    connect(DruckerSchrift, &QLineEdit::editingFinished, this, &TOptionen::DruckerSchriftExit);
}

namespace {
// Links the object name of a control to the number of its help topic.
struct Hilfekontext {
    const char* name;
    int kontext;
};
// The names must equal those given in Steuerelemente or in aufbauen. Several controls may share a
// topic, as AutoSave, its edit and its up-down share 30102.
constexpr Hilfekontext Hilfekontexte[] = {
    {"AutoSaveEnd", 30101},
    {"AutoSave", 30102},
    {"AutoSaveTime", 30102},
    {"AutoSaveTimeUpdown", 30102},
    {"Sicherungsdatei", 30103},
    {"StueckAlsKannFeld", 30121},
    {"PreisAlsKannFeld", 30122},
    {"AnfrageProgrammEnde", 30111},
    {"KategorienGleich", 30112},
    {"KategorienGleichFrage", 30113},
    {"Standardhersteller", 30201},
    {"Standardbahngesellschaft", 30201},
    {"StandardEpoche", 30202},
    {"Sammlerkatalog", 30202},
    {"GraphikZeigeManuell", 30311},
    {"GraphikZeigeAutomatisch", 30312},
    {"GraphikZeigeImmer", 30313},
    {"GraphikAnzOben", 30331},
    {"GraphikAnzUnten", 30332},
    {"GraphikAnzLinks", 30333},
    {"GraphikAnzRechts", 30334},
    {"GraphikObenLinks", 30335},
    {"GraphikAnzFrei", 30336},
    {"GraphikAnzAutoGroesse", 30337},
    {"GraphikFocusInAnzeige", 30338},
    {"GraphikKopierenImmer", 30321},
    {"GraphikKopierenAufforderung", 30322},
    {"GraphikKopierenNie", 30323},
    {"DateiAutoLaden", 30411},
    {"Dateiname", 30412},
    {"Hilfsdatenbanken", 30412},
    {"DatumAusSystemsteuerung", 30421},
    {"DatumFormatBox", 30422},
    {"DruckerSchrift", 30431},
    {"TippdesTages", 30402},
    {"RazuInText", 30511},
    {"BRInText", 30512},
    {"TypeInText", 30513},
    {"FarbeInText", 30514},
    {"WappenInText", 30515},
    {"NameInText", 30516},
    {"AlteWaehrungBox", 30601},
    {"WaehrungBox", 30602},
    {"UmrAltBox", 30611},
    {"UmrNeuBox", 30612},
};
}

// Looks for the nearest control with a topic, from w outwards. A click on the inner edit of
// WaehrungBox finds nothing there, goes up to the box and gives 30602.
int TOptionen::HilfekontextZu(const QWidget* w) const
{
    // Stops before the form itself. A null pointer ends the loop at once and gets the general
    // topic below.
    for (; w && w != this; w = w->parentWidget())
        for (const Hilfekontext& h : Hilfekontexte)
            if (w->objectName() == QLatin1String(h.name))
                return h.kontext;
    return 30000;
}

bool TOptionen::event(QEvent* e)
{
    // Qt asks here whether there is help at this spot. Accepting it everywhere is right because
    // HilfekontextZu has a number for every place.
    if (e->type() == QEvent::QueryWhatsThis) {
        e->accept();
        return true;
    }
    if (e->type() == QEvent::WhatsThis) {
        const auto* he = static_cast<QHelpEvent*>(e);
        // The handler may be unset, and then the event is merely used up. childAt gives nullptr
        // where no child lies, which leads to the general topic 30000.
        if (Hilfeaufruf)
            Hilfeaufruf(HilfekontextZu(childAt(he->pos())));
        e->accept();
        return true;
    }
    // All other events must reach QDialog, or showing, closing and key handling would stop
    // working.
    return QDialog::event(e);
}

// ---------------------------------------------------------------- handlers

void TOptionen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Preparing the form again then would put the currency boxes back to the document's
    // currency and lose the user's choice.
    if (!e->spontaneous()) {
        FormShow();
        FormActivate();
    }
}

void TOptionen::done(int r)
{
    // Runs before QDialog::done hides the form, so the position is taken while the window is still
    // in place.
    FormClose();
    // However the form closes, the program goes on with what it shows: the
    // edits after OK and the close box, the stored settings after Cancel.
    WerteUebernehmen();
    QDialog::done(r);
}

// Prepares the form for each opening: position, lists, translation and picture height.
// FormActivate follows and takes care of the currencies.
void TOptionen::FormShow()
{
    // Clears the result of an earlier opening, so that an old currency change is not carried out
    // again.
    WaehrungWechsel = false;
    FensterpositionAnwenden(this, Fensterpositionen.WdObenOptionen, Fensterpositionen.WdLinksOptionen);
    // clear() empties the edit text along with the list, so the text is kept aside and put back.
    const QString epoche = StandardEpoche->currentText();
    StandardEpoche->clear();
    StandardEpoche->setEditText(epoche);
    const QString hersteller = Standardhersteller->currentText();
    Standardhersteller->clear();
    // The blank entry lets the user choose no manufacturer. Adding it to the empty list makes it
    // current and blanks the edit, so the saved text must be set after it.
    Standardhersteller->addItem(QString());
    Standardhersteller->setEditText(hersteller);
    Lokalisieren();
    // Comes after the translation, which can set the text of ordinary line edits. The value is
    // kept in tenths of a millimetre: 700 shows as "70".
    GrafikMaxHoehe->setText(QString::number(MaxBildhoehe / 10));
}

// Starts both currency boxes at the document's currency and fills their lists from the rate file.
void TOptionen::FormActivate()
{
    AlteWaehrungBox->setEditText(Dokumentwaehrung.toQString());
    WaehrungBox->setEditText(Dokumentwaehrung.toQString());
    UmrAltWaehrung->setText(AlteWaehrungBox->currentText());
    UmrNeuWaehrung->setText(WaehrungBox->currentText());

    QFile f(Programmordner() + QStringLiteral("waehrung.umr"));
    // A currency list is a few lines; anything huge is not ours.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024) {
        Waehrungsliste.clear();
        UmrechnungAnzeigen();
        return;
    }
    Waehrungsliste = WaehrungslisteAus(f.readAll());
    // Clearing the boxes below wipes their texts, so both are saved here and set again afterwards.
    const QString alt = AlteWaehrungBox->currentText();
    const QString neu = WaehrungBox->currentText();
    {
        // Otherwise clearing and refilling would call WaehrungBoxChange with half-filled lists.
        // The inner block ends the blocking as soon as both texts are back. AlteWaehrungBox has no
        // handler connected and needs no blocker.
        const QSignalBlocker block(WaehrungBox);
        WaehrungBox->clear();
        AlteWaehrungBox->clear();
        for (const QString& z : Waehrungsliste) {
            const int eq = z.indexOf(QLatin1Char('='));
            // "Krone=7,5" gives the entry "Krone". A line without "=" still adds an entry, but a
            // blank one.
            const QString name = eq < 0 ? QString() : z.left(eq);
            WaehrungBox->addItem(name);
            AlteWaehrungBox->addItem(name);
        }
        AlteWaehrungBox->setEditText(alt);
        WaehrungBox->setEditText(neu);
    }
    // Called by hand because the blocked signals did not do it.
    UmrechnungAnzeigen();
}

void TOptionen::FormClose()
{
    // The rates exist only while the form is open. OKBtnClick therefore reads the rate edits
    // before it calls accept(), which leads here.
    Waehrungsliste.clear();
    FensterpositionMerken(this, Fensterpositionen.WdObenOptionen, Fensterpositionen.WdLinksOptionen);
}

// Turns the content of the rate file into sorted lines, leaving out those that are empty after
// trimming. Lines without "=" are kept.
QStringList WaehrungslisteAus(const QByteArray& inhalt)
{
    QStringList zeilen;
    for (const QByteArray& z : inhalt.split('\n')) {
        const QString s = AnsiString(z).trimmed().toQString();
        if (!s.isEmpty())
            zeilen << s;
    }
    // Whole lines are compared, name and rate together, ignoring ASCII case. Lines that compare
    // equal keep their order in the file.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QString& a, const QString& b) {
        return compareTextAsciiNoCase(AnsiString::fromQString(a), AnsiString::fromQString(b)) < 0;
    });
    return zeilen;
}

// Returns what follows the first "=" of the first line with this name, ignoring ASCII case. Blanks
// around "=" are not removed, so "Krone =7" is not found under "Krone".
QString WaehrungswertIn(const QStringList& liste, const QString& name)
{
    const AnsiString n = AnsiString::fromQString(name);
    for (const QString& z : liste) {
        const int eq = z.indexOf(QLatin1Char('='));
        if (eq >= 0 && equalsAsciiNoCase(AnsiString::fromQString(z.left(eq)), n))
            return z.mid(eq + 1);
    }
    // An unknown currency gives an empty rate edit, left for the user to fill in.
    return QString();
}

QString TOptionen::WaehrungswertZu(const QString& name) const
{
    return WaehrungswertIn(Waehrungsliste, name);
}

// Brings the rate edits in line with the two chosen currencies. Whatever the user typed into them
// is overwritten.
void TOptionen::UmrechnungAnzeigen()
{
    // This comparison is case-sensitive, unlike the rate lookup: "krone" and "Krone" count as two
    // currencies but find the same rate.
    if (AlteWaehrungBox->currentText() != WaehrungBox->currentText()) {
        UmrAltBox->setText(WaehrungswertZu(AlteWaehrungBox->currentText()));
        UmrNeuBox->setText(WaehrungswertZu(WaehrungBox->currentText()));
        UmrechnungsGroup->setEnabled(true);
    } else {
        // Equal currencies convert one to one, and there is nothing to enter.
        UmrAltBox->setText(QStringLiteral("100"));
        UmrNeuBox->setText(QStringLiteral("100"));
        UmrechnungsGroup->setEnabled(false);
    }
}

// Runs on every change of the text, each typed letter included, so rates entered by hand last only
// until the new currency is changed again.
void TOptionen::WaehrungBoxChange()
{
    UmrNeuWaehrung->setText(WaehrungBox->currentText());
    UmrechnungAnzeigen();
}

void TOptionen::Lokalisieren()
{
    // The result is not needed: without a usable language file the German texts from the table
    // remain.
    FormularLokalisieren(this);
}

// Checks and takes the picture height. On false, OKBtnClick stops, so nothing has been stored and
// the form stays open.
bool TOptionen::BildhoeheUebernehmen()
{
    bool ok = false;
    const QString text = GrafikMaxHoehe->text();
    const int mm = text.trimmed().toInt(&ok, 10);
    // Text, an empty edit and negative numbers are refused; 0 is accepted.
    if (!ok || mm < 0) {
        // Not taken silently: the form stays open on the wrong value.
        MessageDlg(QString::fromLatin1(TxtKeineGanzzahl).arg(text), MsgDlgType::Error, mbOK);
        // The page must come to the front first, otherwise the focus would go to an edit the user
        // cannot see.
        Seitenregister->setCurrentWidget(Grafik);
        GrafikMaxHoehe->setFocus();
        GrafikMaxHoehe->selectAll();
        return false;
    }
    // Back to tenths of a millimetre, the reverse of FormShow: "70" is kept as 700.
    MaxBildhoehe = mm * 10;
    return true;
}

void TOptionen::OKBtnClick()
{
    // Must stay first, so that a wrong height stops OK before anything is stored.
    if (!BildhoeheUebernehmen())
        return;
    // Puts the print size into Programmeinstellungen before the store is written, since the
    // bindings do not take it.
    DruckerSchriftExit();
    // A password may begin or end with blanks; only the other proxy texts are trimmed.
    for (QLineEdit* e : {OnlineProxyServer, OnlineProxyPort, OnlineProxyUser})
        e->setText(e->text().trimmed());
    EinstellungenSchreiben();
    WerteUebernehmen();

    // Stays false unless the currencies differ, the user agrees and both rates are usable.
    WaehrungWechsel = false;
    if (AlteWaehrungBox->currentText() != WaehrungBox->currentText()
        && MessageDlg(QString::fromLatin1(TxtWaehrungWarnung), MsgDlgType::Warning, mbYesNo) == mrYes) {
        double neu = 0, alt = 0;
        // A rate of 0 or below would make the price conversion divide by it.
        if (kursLesen(UmrNeuBox->text(), neu) && kursLesen(UmrAltBox->text(), alt) && neu > 0 && alt > 0) {
            // Only the rates and the wish are recorded here; no price is changed in this method.
            KursNeu = neu;
            KursAlt = alt;
            WaehrungWechsel = true;
        } else {
            // The form closes all the same: the settings are already stored, and only the currency
            // change is dropped.
            MessageDlg(QString::fromLatin1(TxtWaehrungNichtNumerisch), MsgDlgType::Error, mbOK);
        }
    }
    accept();
}

void TOptionen::CancelBtnClick()
{
    WaehrungWechsel = false;
    // Must come before reject(): done() takes over whatever the form shows, and that has to be the
    // stored settings by then.
    EinstellungenLesen();
    reject();
}

void TOptionen::HelpBtnClick()
{
    if (Hilfeaufruf)
        Hilfeaufruf(30000);
}

void TOptionen::DruckerSchriftExit()
{
    // Only a lower bound: a size above the up-down's end may be typed.
    const int n = std::max(fuehrendeZahl(DruckerSchrift->text()), DruckschriftMindestwert);
    // Takes the size straight from the edit: "12pt" becomes 12, and "abc", read as 0, is raised to
    // the minimum.
    Programmeinstellungen.Druckschriftgroesse = n;
    if (DruckerSchrift->text() != QString::number(n))
        DruckerSchrift->setText(QString::number(n));
    DruckerSchriftUD->setPosition(n);
}

// The name and its button can be used only while automatic loading is on. The name itself stays in
// the edit when it is switched off.
void TOptionen::DateiAutoLadenClick()
{
    Dateiname->setEnabled(DateiAutoLaden->isChecked());
    DateiNameWahl->setEnabled(DateiAutoLaden->isChecked());
}

void TOptionen::DateinameWahlClick()
{
    FileDialogRequest req;
    req.kind = FileDialogRequest::Open;
    req.filter = QStringLiteral("Schienwerk 98 (*.swd)");
    // Opens the dialog with the present name; cancelling it leaves the edit unchanged.
    req.fileName = Dateiname->text();
    const FileDialogResult r = RunFileDialog(this, req);
    if (r.accepted)
        Dateiname->setText(hatEndung(r.fileName, ".swd"));
}

void TOptionen::HilfsdatenbankenWahlClick()
{
    FileDialogRequest req;
    req.kind = FileDialogRequest::Open;
    req.fileName = Hilfsdatenbanken->text();
    const FileDialogResult r = RunFileDialog(this, req);
    // A name without an ending gets ".mbh" here, where the start file gets ".swd".
    if (r.accepted)
        Hilfsdatenbanken->setText(hatEndung(r.fileName, ".mbh"));
}

void TOptionen::DatumAusSystemsteuerungClick()
{
    // Only enables or disables the box. The chosen pattern stays in it, and Datumsmuster() decides
    // whether it counts.
    DatumFormatBox->setEnabled(!DatumAusSystemsteuerung->isChecked());
}

void TOptionen::DatumFormatBoxChange()
{
    // A single typed character clears the whole text, so only patterns from the list can remain.
    // setEditText does not emit textEdited, so the handler does not call itself.
    DatumFormatBox->setEditText(QString());
}

// ---------------------------------------------------------------- accessors

bool TOptionen::AutoSpeichernEin() const
{
    return AutoSave->isChecked();
}
int TOptionen::AutoSpeichernMinuten() const
{
    bool ok = false;
    const int n = AutoSaveTime->text().trimmed().toInt(&ok);
    // Keeps the interval usable whatever the edit holds: "1" gives 3, "500" gives 100, and an
    // empty or non-numeric text gives 10.
    return ok ? std::clamp(n, 3, 100) : 10;
}
bool TOptionen::LaengenAmerikanisch() const
{
    return Laengen_Amerika->isChecked();
}
QString TOptionen::HilfsdatenbankenPfad() const
{
    const QString p = NativePath(Hilfsdatenbanken->text());
    // A path without a drive is taken relative to the program folder. The two are joined without a
    // separator, so Programmordner() has to end with one.
    return HasDrivePart(p) ? p : Programmordner() + p;
}
QString TOptionen::Datumsmuster() const
{
    // An empty result stands for the system's date format. It also arises when the box is in use
    // but holds no text.
    return DatumAusSystemsteuerung->isChecked() ? QString() : DatumFormatBox->currentText();
}
TProxyEinstellung TOptionen::Proxy() const
{
    // Reads the edits and not Programmeinstellungen, so it applies the same rule again: everything
    // trimmed but the password.
    return {OnlineProxyServer->text().trimmed(), OnlineProxyPort->text().trimmed(), OnlineProxyUser->text().trimmed(),
            OnlineProxyPasswort->text()};
}
AnsiString TOptionen::NeueWaehrung() const
{
    // The box keeps its text after closing, even after Cancel, until FormActivate resets it. Check
    // WaehrungWechsel before using this value.
    return AnsiString::fromQString(WaehrungBox->currentText());
}
