/*
 * Builds the tabbed settings dialog and moves its values between the widgets, the stored settings
 * and the program. The widgets hold the values while the dialog exists: the accessors read them
 * directly, and WerteUebernehmen copies them into the global Programmeinstellungen for the rest of
 * the program. Showing the form runs FormShow and then FormActivate, which refresh the lists and
 * the currency page; every way of closing it runs done, which copies the widget values once more.
 * OK checks the picture height first, then writes the settings and may set a currency conversion
 * in WaehrungWechsel, KursNeu and KursAlt; Cancel reads the stored settings back before it closes.
 * The free functions handle window positions, the currency list and the limits for automatic
 * saving.
 */
#include "settings/optionen.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/dialogs.h"
#include "platform/fensterrahmen.h"
#include "platform/knoepfe.h"
#include "platform/paths.h"
#include "settings/locale.h"
#include "settings/passwortschutz.h"
#include "settings/settingsstore.h"
#include "settings/updown.h"
#include "settings/programm.h"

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

// Points to the first dialog built while no other was registered. The constructor fills it only
// when it is null and the destructor clears it only for that same object, so a second dialog
// neither takes over nor wipes the entry.
TOptionen* Optionen = nullptr;

namespace {
// Returns the pointer it was given, with its own type, so that creating, naming and assigning a
// widget fit in one expression. The object names are more than labels: HilfekontextZu finds the
// help number of a widget by them.
template <class W>
W* benannt(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The literals hold umlauts and the euro sign as UTF-8; reading them as Latin-1 would turn each
// such character into several wrong ones.
QString T(const char* utf8) { return QString::fromUtf8(utf8); }

// The initial state is set before aufbauen connects any handler to the box, so a default given
// here triggers nothing. Widgets that depend on the box must therefore get their matching initial
// state by hand.
QCheckBox* check(QWidget* parent, const char* name, const char* text, bool an)
{
    auto* c = benannt(new QCheckBox(T(text), parent), name);
    c->setChecked(an);
    return c;
}
// Qt makes radio buttons with the same parent exclude each other, so the parent passed here
// decides which buttons form one choice.
QRadioButton* radio(QWidget* parent, const char* name, const char* text)
{
    return benannt(new QRadioButton(T(text), parent), name);
}
// Plain text keeps Qt from reading a caption as rich text. A mark such as the & in "&Neue
// Währung:" still works as a shortcut once the label has a buddy.
QLabel* label(QWidget* parent, const char* name, const char* text)
{
    auto* l = benannt(new QLabel(T(text), parent), name);
    l->setTextFormat(Qt::PlainText);
    return l;
}
QGroupBox* gruppe(QWidget* parent, const char* name, const char* text)
{
    return benannt(new QGroupBox(T(text), parent), name);
}
// Makes an editable box whose typed text stays in the edit field and is not added to the list.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, const char* text)
{
    auto* c = benannt(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    // Comes after addItems because the first item added to an empty box becomes current and would
    // overwrite the text.
    c->setEditText(T(text));
    return c;
}

// Leading whole number of a text; 0 when it does not begin with digits.
int fuehrendeZahl(const QString& s)
{
    // Stops at the first character that is not an ASCII digit: "12pt" gives 12, while "abc" and an
    // empty text give 0.
    long long v = 0;
    int i = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give nonsense,
    // hence the extra test for ASCII.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        v = v * 10 + (s[i].unicode() - '0');
        // The cap is applied after every digit, so v * 10 stays near ten million at most and a
        // long row of digits cannot overflow; it ends as 1000000.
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
    // Must outlive v, first and last, which all point into its characters. On failure the function
    // returns false and leaves out untouched.
    AnsiString a = AnsiString::fromQString(text);
    ZahlNormieren(a);
    const std::string_view v = a.view();
    if (v.empty())
        return false;
    const char* first = v.data();
    const char* last = v.data() + v.size();
    // std::from_chars accepts a leading minus but no plus, so the plus is skipped here. A lone "+"
    // leaves an empty range, which from_chars reports as an error.
    if (*first == '+')
        ++first;
    double d = 0;
    const auto r = std::from_chars(first, last, d, std::chars_format::fixed);
    // The whole text must be used up: with the fixed format, "1e3" stops at the e and is refused.
    // from_chars also reads words such as "inf" and "nan", which the isfinite test turns away.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(d))
        return false;
    out = d;
    return true;
}

// Adds the ending only when the name has none: with ".swd", "anlage" becomes "anlage.swd", while
// "anlage.alt" stays as it is.
QString hatEndung(const QString& pfad, const char* endung)
{
    return QFileInfo(pfad).suffix().isEmpty() ? pfad + QLatin1String(endung) : pfad;
}

// DruckschriftMin also limits typed sizes in DruckerSchriftExit; DruckschriftMax applies to the
// up-down alone.
constexpr int DruckschriftMin = 3;
constexpr int DruckschriftMax = 72;
}

// Takes top before left and height before width, whereas RahmenSetzen wants left, top, width,
// height. All four are plain integers, so the compiler would not notice a swap.
void FensterpositionAnwenden(QWidget* fenster, std::int32_t oben, std::int32_t links, std::int32_t hoehe,
                             std::int32_t breite)
{
    RahmenSetzen(fenster, links, oben, breite, hoehe);
}

// Counterpart of FensterpositionAnwenden: writes the frame's top and left through the references,
// in the same top-before-left order, so the same two variables can be passed to both.
void FensterpositionMerken(const QWidget* fenster, std::int32_t& oben, std::int32_t& links)
{
    const QRect r = RahmenVon(fenster);
    oben = r.y();
    links = r.x();
}

// Measures the same frame rectangle as FensterpositionMerken, so a remembered size and position
// belong together.
void FenstergroesseMerken(const QWidget* fenster, std::int32_t& hoehe, std::int32_t& breite)
{
    const QRect r = RahmenVon(fenster);
    hoehe = r.height();
    breite = r.width();
}

// The order matters: aufbauen must have created the widgets before WerteUebernehmen reads them.
// After construction Programmeinstellungen therefore holds the default values given in aufbauen,
// until something changes the widgets and copies them again.
TOptionen::TOptionen(QWidget* parent)
    : QDialog(parent)
{
    Bilddienstadresse = QString::fromLatin1(StandardBilddienstadresse);
    setObjectName(QStringLiteral("Optionen"));
    setWindowTitle(T("Einstellungen"));
    // setWindowFlags replaces the whole set, so each wanted title bar element is named. The
    // context help button is what leads to the WhatsThis events handled in event.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowContextHelpButtonHint);
    aufbauen();
    WerteUebernehmen();
    if (!Optionen)
        Optionen = this;
}

TOptionen::~TOptionen()
{
    if (Optionen == this)
        Optionen = nullptr;
}

// Creates the pages in tab order and stores the widgets in the members that the other methods
// read. Initial values are set before the matching signals are connected, so building the form
// runs no handler on half-built pages. Parents and layouts own the widgets, so nothing is deleted
// by hand.
void TOptionen::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    Seitenregister = benannt(new QTabWidget(this), "Seitenregister");
    // All seven tabs stay in sight; the form widens to hold them.
    Seitenregister->setUsesScrollButtons(false);
    haupt->addWidget(Seitenregister);
    // The page starts without a parent; addTab hands it to the tab widget, which then owns it. The
    // member is filled through the reference and the same pointer is returned for building the
    // page.
    auto seite = [&](QWidget*& page, const char* name, const char* text) {
        page = benannt(new QWidget, name);
        Seitenregister->addTab(page, T(text));
        return page;
    };

    // --- Allgemein
    {
        QWidget* p = seite(Allgemein, "Allgemein", "Allgemein");
        auto* l = new QVBoxLayout(p);
        GruppeSpeichern = gruppe(p, "GruppeSpeichern", "&Datei");
        auto* g = new QGridLayout(GruppeSpeichern);
        AutoSaveEnd = check(GruppeSpeichern, "AutoSaveEnd", "Automatisches Speichern bei Programmende", false);
        AutoSave = check(GruppeSpeichern, "AutoSave", "Automatisches Speichern alle", false);
        AutoSaveTime = benannt(new QLineEdit(QStringLiteral("10"), GruppeSpeichern), "AutoSaveTime");
        // Blocks typing but not changes by code. AutoSpeichernMinuten still checks the text, since
        // code may put anything into the field.
        AutoSaveTime->setReadOnly(true);
        AutoSaveTime->setMaximumWidth(40);
        // The bounds 3 and 100 appear again in AutoSpeichernMinuten and
        // AutoSpeicherMinutenBegrenzt and have to change together with them. The position 10 set
        // below matches the field's initial text.
        AutoSaveTimeUpdown = benannt(new TUpDown(3, 100, true, GruppeSpeichern), "AutoSaveTimeUpdown");
        AutoSaveTimeUpdown->setAssociate(AutoSaveTime);
        AutoSaveTimeUpdown->setPosition(10);
        AutoSaveTextMinute = label(GruppeSpeichern, "AutoSaveTextMinute", "Minuten");
        Sicherungsdatei = check(GruppeSpeichern, "Sicherungsdatei", "Sicherungsdateien anlegen", true);
        g->addWidget(AutoSaveEnd, 0, 0, 1, 4);
        g->addWidget(AutoSave, 1, 0);
        g->addWidget(AutoSaveTime, 1, 1);
        g->addWidget(AutoSaveTimeUpdown, 1, 2);
        g->addWidget(AutoSaveTextMinute, 1, 3);
        g->addWidget(Sicherungsdatei, 2, 0, 1, 4);
        g->setColumnStretch(3, 1);
        l->addWidget(GruppeSpeichern);

        GruppeArtikelEingabe = gruppe(p, "GruppeArtikelEingabe", "Artikeleingabe");
        auto* a = new QVBoxLayout(GruppeArtikelEingabe);
        StueckAlsKannFeld = check(GruppeArtikelEingabe, "StueckAlsKannFeld", "Stückzahl muß eingegeben werden", true);
        PreisAlsKannFeld = check(GruppeArtikelEingabe, "PreisAlsKannFeld", "Preis muß eingegeben werden", true);
        a->addWidget(StueckAlsKannFeld);
        a->addWidget(PreisAlsKannFeld);
        GruppeArtikelEingabe->setVisible(false);
        l->addWidget(GruppeArtikelEingabe);

        GruppeSonstiges = gruppe(p, "GruppeSonstiges", "Sonstiges");
        auto* s = new QVBoxLayout(GruppeSonstiges);
        AnfrageProgrammEnde = check(GruppeSonstiges, "AnfrageProgrammEnde", "&Rückfrage bei Programmende", false);
        KategorienGleich = check(GruppeSonstiges, "KategorienGleich", "Datenansicht in allen Kategorien gleich", true);
        KategorienGleichFrage = check(GruppeSonstiges, "KategorienGleichFrage", "Rückfrage, wenn nicht", true);
        s->addWidget(AnfrageProgrammEnde);
        s->addWidget(KategorienGleich);
        s->addWidget(KategorienGleichFrage);
        l->addWidget(GruppeSonstiges);
        l->addStretch();
    }

    // --- Datensatz
    {
        QWidget* p = seite(Datensatz, "Datensatz", "Datensatz");
        auto* g = new QGridLayout(p);
        StandardherstellerT = label(p, "StandardherstellerT", "Standard-Hersteller:");
        // The empty entry lets the user pick no manufacturer; FormShow rebuilds the list with the
        // same blank entry.
        Standardhersteller = combo(p, "Standardhersteller", {QString()}, "");
        StandardbahngesellschaftT = label(p, "StandardbahngesellschaftT", "Standard-Bahngesellschaft:");
        Standardbahngesellschaft = combo(p, "Standardbahngesellschaft", {}, "DB");
        StandardEpocheT = label(p, "StandardEpocheT", "Standard-Epoche:");
        StandardEpoche = combo(p, "StandardEpoche", {}, "III");
        SammlerkatalogT = label(p, "SammlerkatalogT", "Name des Sammlerkatalogs:");
        Sammlerkatalog = combo(p, "Sammlerkatalog",
                               {QString(), QStringLiteral("Ebel"), QStringLiteral("Koll"), QStringLiteral("Kruschke")}, "");
        int r = 0;
        // Naming the pair type on the first entry is enough for the compiler to deduce the type of
        // the list. Each pass fills one row: r goes up only in the second addWidget, after the
        // label has used the same number.
        for (auto [lab, box] : {std::pair<QLabel*, QComboBox*>{StandardherstellerT, Standardhersteller},
                                {StandardbahngesellschaftT, Standardbahngesellschaft},
                                {StandardEpocheT, StandardEpoche},
                                {SammlerkatalogT, Sammlerkatalog}}) {
            lab->setBuddy(box);
            g->addWidget(lab, r, 0);
            g->addWidget(box, r++, 1);
        }
        // This container exists for the exclusion rule of radio buttons: if both pairs on this
        // page had the page as parent, choosing a length system would clear the choice of
        // railways.
        auto* bahnen = benannt(new QWidget(p), "BahnenRahmen");
        auto* bl = new QVBoxLayout(bahnen);
        bl->setContentsMargins(0, 6, 0, 0);
        Bahnen_Europa = radio(bahnen, "Bahnen_Europa", "Europäische Bahngesellschaften");
        Bahnen_Amerika = radio(bahnen, "Bahnen_Amerika", "Amerikanische Bahngesellschaften");
        Bahnen_Europa->setChecked(true);
        bl->addWidget(Bahnen_Europa);
        bl->addWidget(Bahnen_Amerika);
        g->addWidget(bahnen, r++, 0, 1, 2);
        LaengenT = label(p, "LaengenT", "Längenangaben:");
        g->addWidget(LaengenT, r++, 0, 1, 2);
        // Second container, keeping the two length buttons a choice of their own.
        auto* laengen = benannt(new QWidget(p), "LaengenRahmen");
        auto* ll = new QVBoxLayout(laengen);
        ll->setContentsMargins(0, 0, 0, 0);
        Laengen_Metrisch = radio(laengen, "Laengen_Metrisch", "Metrisches System");
        Laengen_Amerika = radio(laengen, "Laengen_Amerika", "Angelsächsisches System (Yards, Inches, Lines)");
        Laengen_Metrisch->setChecked(true);
        ll->addWidget(Laengen_Metrisch);
        ll->addWidget(Laengen_Amerika);
        g->addWidget(laengen, r++, 0, 1, 2);
        // r has reached 7 here: four boxes in rows 0 to 3, then the railways, the caption and the
        // lengths in rows 4 to 6. The empty row 7 takes up spare height and keeps the rest at the
        // top.
        g->setRowStretch(r, 1);
        g->setColumnStretch(1, 1);
        // Connected after setChecked, so the default choice does not call SetzeBahnen. Changing
        // the choice toggles both buttons, one off and one on, so the slot runs twice for each
        // change.
        connect(Bahnen_Europa, &QRadioButton::toggled, this, &TOptionen::SetzeBahnen);
        connect(Bahnen_Amerika, &QRadioButton::toggled, this, &TOptionen::SetzeBahnen);
    }

    // --- Grafik
    {
        QWidget* p = seite(Grafik, "Grafik", "Grafik");
        auto* g = new QGridLayout(p);
        GraphikAllgemein = gruppe(p, "GraphikAllgemein", "&Anzeige der Bilder (Vollbild)");
        auto* a = new QVBoxLayout(GraphikAllgemein);
        GraphikZeigeManuell = radio(GraphikAllgemein, "GraphikZeigeManuell", "&Nach Aufforderung");
        GraphikZeigeAutomatisch = radio(GraphikAllgemein, "GraphikZeigeAutomatisch", "&Bei Artikeldatenanzeige");
        GraphikZeigeImmer = radio(GraphikAllgemein, "GraphikZeigeImmer", "&Automatisch (immer)");
        GraphikZeigeManuell->setChecked(true);
        for (auto* w : {GraphikZeigeManuell, GraphikZeigeAutomatisch, GraphikZeigeImmer})
            a->addWidget(w);
        g->addWidget(GraphikAllgemein, 0, 0);

        GraphikKopieren = gruppe(p, "GraphikKopieren", "&Graphiken mitspeichern");
        auto* k = new QVBoxLayout(GraphikKopieren);
        GraphikKopierenImmer = radio(GraphikKopieren, "GraphikKopierenImmer", "&Immer");
        GraphikKopierenAufforderung = radio(GraphikKopieren, "GraphikKopierenAufforderung", "Nach&fragen");
        GraphikKopierenNie = radio(GraphikKopieren, "GraphikKopierenNie", "&Nie");
        GraphikKopierenAufforderung->setChecked(true);
        for (auto* w : {GraphikKopierenImmer, GraphikKopierenAufforderung, GraphikKopierenNie})
            k->addWidget(w);
        g->addWidget(GraphikKopieren, 0, 1);

        GraphikOrt = gruppe(p, "GraphikOrt", "&Ort der Anzeige");
        auto* o = new QGridLayout(GraphikOrt);
        GraphikAnzOben = radio(GraphikOrt, "GraphikAnzOben", "Ü&ber dem Datenfenster");
        GraphikAnzUnten = radio(GraphikOrt, "GraphikAnzUnten", "&Unter dem Datenfenster");
        GraphikAnzLinks = radio(GraphikOrt, "GraphikAnzLinks", "&Links des Datenfensters");
        GraphikAnzRechts = radio(GraphikOrt, "GraphikAnzRechts", "&Rechts des Datenfensters");
        GraphikObenLinks = radio(GraphikOrt, "GraphikObenLinks", "Linke, &obere Ecke");
        GraphikAnzFrei = radio(GraphikOrt, "GraphikAnzFrei", "&Wie letztes Mal");
        GraphikObenLinks->setChecked(true);
        o->addWidget(GraphikAnzOben, 0, 0);
        o->addWidget(GraphikAnzUnten, 1, 0);
        o->addWidget(GraphikAnzLinks, 2, 0);
        o->addWidget(GraphikAnzRechts, 0, 1);
        o->addWidget(GraphikObenLinks, 1, 1);
        o->addWidget(GraphikAnzFrei, 2, 1);
        GraphikAnzAutoGroesse = check(GraphikOrt, "GraphikAnzAutoGroesse", "Fenster&größe der Bildgröße anpassen", true);
        GraphikFocusInAnzeige = check(GraphikOrt, "GraphikFocusInAnzeige", "&Fokus auf Datenfenster", false);
        o->addWidget(GraphikAnzAutoGroesse, 3, 0, 1, 2);
        o->addWidget(GraphikFocusInAnzeige, 4, 0, 1, 2);
        g->addWidget(GraphikOrt, 1, 0, 1, 2);

        GraphikBild = gruppe(p, "GraphikBild", "Vorschaubild Detailansicht");
        auto* b = new QVBoxLayout(GraphikBild);
        GraphikSlideshow = check(GraphikBild, "GraphikSlideshow", "Slideshow aktivieren", false);
        b->addWidget(GraphikSlideshow);
        g->addWidget(GraphikBild, 2, 0);

        GruppeMaxHoehe = gruppe(p, "GruppeMaxHoehe", "Max. Höhe beim Ausdrucken");
        auto* m = new QHBoxLayout(GruppeMaxHoehe);
        // The field shows whole millimetres while MaxBildhoehe holds ten times that number. The 70
        // is a starting text; FormShow replaces it with the current value each time the form is
        // shown.
        GrafikMaxHoehe = benannt(new QLineEdit(QStringLiteral("70"), GruppeMaxHoehe), "GrafikMaxHoehe");
        GrafikMaxHoehe->setMaxLength(4);
        GrafikMaxHoehe->setMaximumWidth(50);
        GrafikMaxHoeheMm = label(GruppeMaxHoehe, "GrafikMaxHoeheMm", "mm");
        m->addWidget(GrafikMaxHoehe);
        m->addWidget(GrafikMaxHoeheMm);
        m->addStretch();
        g->addWidget(GruppeMaxHoehe, 2, 1);
        g->setRowStretch(3, 1);
    }

    // --- Extras
    {
        QWidget* p = seite(Extras, "Extras", "Extras");
        auto* l = new QGridLayout(p);
        GruppeStart = gruppe(p, "GruppeStart", "Automatisches Laden einer Datei");
        auto* s = new QHBoxLayout(GruppeStart);
        DateiAutoLaden = check(GruppeStart, "DateiAutoLaden", "Bei Programmstart laden:", false);
        Dateiname = benannt(new QLineEdit(GruppeStart), "Dateiname");
        DateiNameWahl = benannt(new QToolButton(GruppeStart), "DateiNameWahl");
        DateiNameWahl->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
        // Matches the unticked box above. No handler has run yet at this point; later
        // DateiAutoLadenClick keeps both widgets in step with the box.
        Dateiname->setEnabled(false);
        DateiNameWahl->setEnabled(false);
        s->addWidget(DateiAutoLaden);
        s->addWidget(Dateiname, 1);
        s->addWidget(DateiNameWahl);
        l->addWidget(GruppeStart, 0, 0, 1, 2);

        GruppeHilfsdatenbank = gruppe(p, "GruppeHilfsdatenbank", "Speicherort der Hilfsdatenbanken");
        auto* h = new QHBoxLayout(GruppeHilfsdatenbank);
        Hilfsdatenbanken = benannt(new QLineEdit(GruppeHilfsdatenbank), "Hilfsdatenbanken");
        HilfsdatenbankenWahl = benannt(new QToolButton(GruppeHilfsdatenbank), "HilfsdatenbankenWahl");
        HilfsdatenbankenWahl->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        h->addWidget(Hilfsdatenbanken, 1);
        h->addWidget(HilfsdatenbankenWahl);
        l->addWidget(GruppeHilfsdatenbank, 1, 0, 1, 2);

        GruppeDatum = gruppe(p, "GruppeDatum", "Datumsformat");
        auto* d = new QGridLayout(GruppeDatum);
        DatumAusSystemsteuerung = check(GruppeDatum, "DatumAusSystemsteuerung", "Aus Windows-Systemsteuerung", true);
        DatumFormatBox = combo(GruppeDatum, "DatumFormatBox",
                               {QStringLiteral("dd.mm.yyyy"), QStringLiteral("yyyy-mm-dd"), QStringLiteral("dd-mm-yyyy"),
                                QStringLiteral("dd/mm/yyyy"), QStringLiteral("mm/dd/yyyy"), QStringLiteral("yyyy/mm/dd")},
                               "");
        // Adding the patterns made the first one current, and setting an empty edit text does not
        // change that index. Setting it to -1 leaves no pattern selected.
        DatumFormatBox->setCurrentIndex(-1);
        DatumFormatBox->setEditText(QString());
        // Matches the ticked box for the system format; DatumAusSystemsteuerungClick takes over
        // from here.
        DatumFormatBox->setEnabled(false);
        Datum_ErstbeiNeustart = label(GruppeDatum, "Datum_ErstbeiNeustart",
                                      "Änderungen dieser Einstellung werden erst beim nächsten Programmstart wirksam.");
        Datum_ErstbeiNeustart->setWordWrap(true);
        d->addWidget(DatumAusSystemsteuerung, 0, 0);
        d->addWidget(DatumFormatBox, 0, 1);
        d->addWidget(Datum_ErstbeiNeustart, 1, 0, 1, 2);
        l->addWidget(GruppeDatum, 2, 0);

        GruppeAusdruck = gruppe(p, "GruppeAusdruck", "Drucker");
        auto* a = new QGridLayout(GruppeAusdruck);
        DruckerSchriftT = label(GruppeAusdruck, "DruckerSchriftT", "Standard-Schriftgröße:");
        DruckerSchrift = benannt(new QLineEdit(QStringLiteral("9"), GruppeAusdruck), "DruckerSchrift");
        DruckerSchrift->setMaximumWidth(40);
        DruckerSchriftUD = benannt(new TUpDown(DruckschriftMin, DruckschriftMax, false, GruppeAusdruck), "DruckerSchriftUD");
        DruckerSchriftUD->setAssociate(DruckerSchrift);
        DruckerSchriftUD->setPosition(9);
        DruckerSchriftT->setBuddy(DruckerSchrift);
        Bildschrift = check(GruppeAusdruck, "Bildschrift", "Problemdiagnose ausführen", false);
        DruckGraphikOben = check(GruppeAusdruck, "DruckGraphikOben", "Bild auf Ausdruck oben", true);
        // Both boxes are kept off the screen, but WerteUebernehmen still copies their state, so
        // their values go on counting without the user seeing them.
        Bildschrift->setVisible(false);
        DruckGraphikOben->setVisible(false);
        a->addWidget(DruckerSchriftT, 0, 0);
        a->addWidget(DruckerSchrift, 0, 1);
        a->addWidget(DruckerSchriftUD, 0, 2);
        a->addWidget(Bildschrift, 1, 0, 1, 3);
        a->addWidget(DruckGraphikOben, 2, 0, 1, 3);
        a->setColumnStretch(3, 1);
        l->addWidget(GruppeAusdruck, 2, 1);

        TippdesTages = check(p, "TippdesTages", "Tipp des Tages bei Programmstart anzeigen", true);
        l->addWidget(TippdesTages, 3, 0, 1, 2);
        l->setRowStretch(4, 1);
    }

    // --- Kombinationen
    {
        QWidget* p = seite(Kombinationen, "Kombinationen", "Kombinationen");
        auto* l = new QVBoxLayout(p);
        Label1 = label(p, "Label1",
                       "Die auf dieser Seite angewählten Optionen haben nur dann Gültigkeit, wenn für die jeweiligen "
                       "Daten keine separaten Felder angezeigt werden!");
        Label1->setWordWrap(true);
        l->addWidget(Label1);
        GruppeKurzbeschreibung = gruppe(p, "GruppeKurzbeschreibung", "Kurzbeschreibung");
        auto* k = new QVBoxLayout(GruppeKurzbeschreibung);
        RazuInText = check(GruppeKurzbeschreibung, "RazuInText", "Bahngesellschaft in Kurzbeschreibung anzeigen", true);
        BRInText = check(GruppeKurzbeschreibung, "BRInText", "Baureihe in Kurzbeschreibung anzeigen", true);
        TypeInText = check(GruppeKurzbeschreibung, "TypeInText", "Art des Modells in Kurzbeschreibung anzeigen", true);
        FarbeInText = check(GruppeKurzbeschreibung, "FarbeInText", "Farbgebung in Kurzbeschreibung anzeigen", false);
        WappenInText = check(GruppeKurzbeschreibung, "WappenInText", "Wappen in Kurzbeschreibung anzeigen", false);
        NameInText = check(GruppeKurzbeschreibung, "NameInText", "Name des Modells in Kurzbeschreibung anzeigen", false);
        for (auto* c : {RazuInText, BRInText, TypeInText, FarbeInText, WappenInText, NameInText})
            k->addWidget(c);
        l->addWidget(GruppeKurzbeschreibung);
        l->addStretch();
    }

    // --- Währung dieser Datei
    {
        QWidget* p = seite(WaehrungRegister, "WaehrungRegister", "Währung dieser Datei");
        auto* l = new QGridLayout(p);
        AlteWaehrungT = label(p, "AlteWaehrungT", "Alte Währung:");
        AlteWaehrungBox = combo(p, "AlteWaehrungBox", {}, "€");
        // The limit also cuts text set by code. Both currency boxes need the same limit:
        // FormActivate puts the same currency into each, and they must compare equal afterwards
        // for the form to see no change.
        AlteWaehrungBox->lineEdit()->setMaxLength(5);
        // The old currency is for display; the user chooses in WaehrungBox alone.
        AlteWaehrungBox->setEnabled(false);
        WaehrungText = label(p, "WaehrungText", "&Neue Währung:");
        WaehrungBox = combo(p, "WaehrungBox", {}, "€");
        WaehrungBox->lineEdit()->setMaxLength(5);
        WaehrungText->setBuddy(WaehrungBox);
        l->addWidget(AlteWaehrungT, 0, 0);
        l->addWidget(AlteWaehrungBox, 0, 1);
        l->addWidget(WaehrungText, 1, 0);
        l->addWidget(WaehrungBox, 1, 1);
        UmrechnungsGroup = gruppe(p, "UmrechnungsGroup", "&Umrechnung");
        auto* u = new QHBoxLayout(UmrechnungsGroup);
        Kurs = label(UmrechnungsGroup, "Kurs", "Umrechnungskurs:");
        UmrAltBox = benannt(new QLineEdit(QStringLiteral("100"), UmrechnungsGroup), "UmrAltBox");
        UmrAltWaehrung = label(UmrechnungsGroup, "UmrAltWaehrung", "€");
        entsprechen = label(UmrechnungsGroup, "entsprechen", "entsprechen");
        UmrNeuBox = benannt(new QLineEdit(QStringLiteral("100"), UmrechnungsGroup), "UmrNeuBox");
        UmrNeuWaehrung = label(UmrechnungsGroup, "UmrNeuWaehrung", "€");
        for (QLineEdit* e : {UmrAltBox, UmrNeuBox})
            e->setMaximumWidth(80);
        // The list type is spelled out because labels and edit fields are different classes, from
        // which no common element type could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{Kurs, UmrAltBox, UmrAltWaehrung, entsprechen, UmrNeuBox, UmrNeuWaehrung})
            u->addWidget(w);
        u->addStretch();
        // Matches the two equal currencies set above; UmrechnungAnzeigen enables the group once
        // they differ.
        UmrechnungsGroup->setEnabled(false);
        l->addWidget(UmrechnungsGroup, 2, 0, 1, 3);
        l->setColumnStretch(2, 1);
        l->setRowStretch(3, 1);
        // Has to come after the conversion fields, because WaehrungBoxChange writes to
        // UmrNeuWaehrung, UmrAltBox and UmrNeuBox.
        connect(WaehrungBox, &QComboBox::currentTextChanged, this, &TOptionen::WaehrungBoxChange);
    }

    // --- Online
    {
        QWidget* p = seite(OnlineRegister, "OnlineRegister", "Online");
        auto* l = new QVBoxLayout(p);
        GruppeBildersuche = gruppe(p, "GruppeBildersuche", "Automatische Bildersuche");
        auto* b = new QVBoxLayout(GruppeBildersuche);
        OnlineBildsucheNeu = check(GruppeBildersuche, "OnlineBildsucheNeu",
                                   "Automatische Bildersuche beim Neuanlegen eines Artikels", false);
        OnlineBildsucheAendern = check(GruppeBildersuche, "OnlineBildsucheAendern",
                                       "Automatische Bildersuche beim Ändern eines Artikels", false);
        OnlineVerbindungNichtPruefen = check(GruppeBildersuche, "OnlineVerbindungNichtPruefen",
                                             "Nicht auf Internetverbindung prüfen, sondern immer suchen", false);
        OnlineBildsucheHinweis = label(GruppeBildersuche, "OnlineBildsucheHinweis",
                                       "Die Bildersuche benötigt eine Verbindung zum Internet.");
        OnlineBildsucheHinweis->setWordWrap(true);
        for (QWidget* w : std::initializer_list<QWidget*>{OnlineBildsucheNeu, OnlineBildsucheAendern,
                                                          OnlineVerbindungNichtPruefen, OnlineBildsucheHinweis})
            b->addWidget(w);
        l->addWidget(GruppeBildersuche);

        OnlineProxy = gruppe(p, "OnlineProxy",
                             "HTTP-Proxy-Server (Felder bitte leer lassen, falls kein Proxy verwendet wird)");
        auto* g = new QGridLayout(OnlineProxy);
        OnlineProxyServerT = label(OnlineProxy, "OnlineProxyServerT", "Server:");
        OnlineProxyPortT = label(OnlineProxy, "OnlineProxyPortT", "Port:");
        OnlineProxyUserT = label(OnlineProxy, "OnlineProxyUserT", "Benutzer:");
        OnlineProxyPasswortT = label(OnlineProxy, "OnlineProxyPasswortT", "Passwort:");
        OnlineProxyServer = benannt(new QLineEdit(OnlineProxy), "OnlineProxyServer");
        OnlineProxyPort = benannt(new QLineEdit(OnlineProxy), "OnlineProxyPort");
        OnlineProxyPort->setMaxLength(5);
        OnlineProxyPort->setMaximumWidth(60);
        OnlineProxyUser = benannt(new QLineEdit(OnlineProxy), "OnlineProxyUser");
        OnlineProxyPasswort = benannt(new QLineEdit(OnlineProxy), "OnlineProxyPasswort");
        OnlineProxyPasswort->setEchoMode(QLineEdit::Password);
        g->addWidget(OnlineProxyServerT, 0, 0);
        g->addWidget(OnlineProxyServer, 0, 1);
        g->addWidget(OnlineProxyPortT, 0, 2);
        g->addWidget(OnlineProxyPort, 0, 3);
        g->addWidget(OnlineProxyUserT, 1, 0);
        g->addWidget(OnlineProxyUser, 1, 1);
        g->addWidget(OnlineProxyPasswortT, 2, 0);
        g->addWidget(OnlineProxyPasswort, 2, 1);
        for (auto [lab, ed] : {std::pair<QLabel*, QLineEdit*>{OnlineProxyServerT, OnlineProxyServer},
                               {OnlineProxyPortT, OnlineProxyPort},
                               {OnlineProxyUserT, OnlineProxyUser},
                               {OnlineProxyPasswortT, OnlineProxyPasswort}})
            lab->setBuddy(ed);
        l->addWidget(OnlineProxy);
        Label3 = label(p, "Label3", "Die Angaben zum Proxy-Server erhalten Sie von Ihrem Netzwerkverwalter.");
        Label3->setWordWrap(true);
        l->addWidget(Label3);
        l->addStretch();
    }

    // --- buttons
    OkBtn = Knopf(this, "OkBtn", QStringLiteral("OK"));
    // As the default button, OK is also triggered by Enter in fields that do not use the key
    // themselves.
    OkBtn->setDefault(true);
    CancelBtn = Knopf(this, "CancelBtn", T("Abbruch"));
    CancelBtn->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    HelpBtn = Knopf(this, "HelpBtn", T("&Hilfe"));
    HelpBtn->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    OkBtn->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    haupt->addLayout(Knopfzeile({OkBtn, CancelBtn, HelpBtn}));

    // Handlers run on changes made in code too, as a click would.
    connect(OkBtn, &QPushButton::clicked, this, &TOptionen::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOptionen::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TOptionen::HelpBtnClick);
    connect(DateiAutoLaden, &QCheckBox::toggled, this, &TOptionen::DateiAutoLadenClick);
    connect(DateiNameWahl, &QToolButton::clicked, this, &TOptionen::DateinameWahlClick);
    connect(HilfsdatenbankenWahl, &QToolButton::clicked, this, &TOptionen::HilfsdatenbankenWahlClick);
    connect(DatumAusSystemsteuerung, &QCheckBox::toggled, this, &TOptionen::DatumAusSystemsteuerungClick);
    // Only typing changes the pattern box's text; a pick from the list stays.
    connect(DatumFormatBox->lineEdit(), &QLineEdit::textEdited, this, &TOptionen::DatumFormatBoxChange);
    // editingFinished comes with Enter or when the field loses focus, not with each key. A
    // half-typed size such as the 1 of 12 is therefore not raised to the minimum while the user is
    // still typing.
    connect(DruckerSchrift, &QLineEdit::editingFinished, this, &TOptionen::DruckerSchriftExit);
}

namespace {
// Ties the object name of a widget to the number of its help topic.
struct Hilfekontext {
    const char* name;
    int kontext;
};
// The names must match those passed to benannt, check, radio and combo in aufbauen. A misspelt one
// raises no error; the search just moves on to the parent widgets. Several widgets may share a
// number, as AutoSave, its field and its up-down do with 30102.
constexpr Hilfekontext Hilfekontexte[] = {
    {"AutoSaveEnd", 30101}, {"AutoSave", 30102}, {"AutoSaveTime", 30102}, {"AutoSaveTimeUpdown", 30102},
    {"Sicherungsdatei", 30103}, {"StueckAlsKannFeld", 30121}, {"PreisAlsKannFeld", 30122},
    {"AnfrageProgrammEnde", 30111}, {"KategorienGleich", 30112}, {"KategorienGleichFrage", 30113},
    {"Standardhersteller", 30201}, {"Standardbahngesellschaft", 30201}, {"StandardEpoche", 30202},
    {"Sammlerkatalog", 30202}, {"GraphikZeigeManuell", 30311}, {"GraphikZeigeAutomatisch", 30312},
    {"GraphikZeigeImmer", 30313}, {"GraphikAnzOben", 30331}, {"GraphikAnzUnten", 30332}, {"GraphikAnzLinks", 30333},
    {"GraphikAnzRechts", 30334}, {"GraphikObenLinks", 30335}, {"GraphikAnzFrei", 30336},
    {"GraphikAnzAutoGroesse", 30337}, {"GraphikFocusInAnzeige", 30338}, {"GraphikKopierenImmer", 30321},
    {"GraphikKopierenAufforderung", 30322}, {"GraphikKopierenNie", 30323}, {"DateiAutoLaden", 30411},
    {"Dateiname", 30412}, {"Hilfsdatenbanken", 30412}, {"DatumAusSystemsteuerung", 30421}, {"DatumFormatBox", 30422},
    {"DruckerSchrift", 30431}, {"TippdesTages", 30402}, {"RazuInText", 30511}, {"BRInText", 30512},
    {"TypeInText", 30513}, {"FarbeInText", 30514}, {"WappenInText", 30515}, {"NameInText", 30516},
    {"AlteWaehrungBox", 30601}, {"WaehrungBox", 30602}, {"UmrAltBox", 30611}, {"UmrNeuBox", 30612},
};
}

// Looks up the widget itself, then its parents up to the dialog, and takes the first one found in
// the table. A click into WaehrungBox may hit its inner edit field, which has no entry; its
// parent, the box, then gives 30602. With no widget at all, or none listed, the result is the
// general topic 30000.
int TOptionen::HilfekontextZu(const QWidget* w) const
{
    for (; w && w != this; w = w->parentWidget())
        for (const Hilfekontext& h : Hilfekontexte)
            if (w->objectName() == QLatin1String(h.name))
                return h.kontext;
    return 30000;
}

bool TOptionen::event(QEvent* e)
{
    // Accepting the query tells Qt that help exists here, whichever widget is under the pointer.
    if (e->type() == QEvent::QueryWhatsThis) {
        e->accept();
        return true;
    }
    if (e->type() == QEvent::WhatsThis) {
        // Qt passes an unhandled help event up from the child to the dialog and converts the
        // position on the way, so childAt can find the clicked widget from it.
        const auto* he = static_cast<QHelpEvent*>(e);
        // Hilfeaufruf may be unset. The event is accepted in either case, so the click does not
        // travel further.
        if (Hilfeaufruf)
            Hilfeaufruf(HilfekontextZu(childAt(he->pos())));
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

// ---------------------------------------------------------------- handlers

void TOptionen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running the two steps then would put the window back to its stored position and
    // reset the currency the user has just chosen.
    if (!e->spontaneous()) {
        FormShow();
        FormActivate();
    }
}

// accept, reject, Escape and the close box all end here, which makes it the one place for closing
// work.
void TOptionen::done(int r)
{
    // Runs before QDialog::done hides the window, so the position is taken while the form is still
    // on screen.
    FormClose();
    // However the form closes, the program goes on with what it shows: the
    // edits after OK and the close box, the stored settings after Cancel.
    WerteUebernehmen();
    QDialog::done(r);
}

void TOptionen::FormShow()
{
    // Drops the result of an earlier run; otherwise closing the form without OK could leave an old
    // conversion request standing.
    WaehrungWechsel = false;
    FensterpositionAnwenden(this, Fensterpositionen.WdObenOptionen, Fensterpositionen.WdLinksOptionen);
    // Clearing an editable box also empties its edit field, so the text is saved before and put
    // back after.
    const QString epoche = StandardEpoche->currentText();
    StandardEpoche->clear();
    StandardEpoche->setEditText(epoche);
    const QString hersteller = Standardhersteller->currentText();
    Standardhersteller->clear();
    // The first item added to the empty box becomes current and blanks the edit text, so the
    // manufacturer is restored after this line and not before.
    Standardhersteller->addItem(QString());
    Standardhersteller->setEditText(hersteller);
    Lokalisieren();
    // Reverse of BildhoeheUebernehmen: a stored 700 is shown as 70.
    GrafikMaxHoehe->setText(QString::number(MaxBildhoehe / 10));
}

// Sets the currency page back to the currency of the document and loads the rates. Both boxes
// start with the same text, so the conversion stays disabled until the user picks another
// currency.
void TOptionen::FormActivate()
{
    AlteWaehrungBox->setEditText(Dokumentwaehrung.toQString());
    WaehrungBox->setEditText(Dokumentwaehrung.toQString());
    // Both unit labels are set directly: the old box has no handler, and the new one signals only
    // when its text really changes.
    UmrAltWaehrung->setText(AlteWaehrungBox->currentText());
    UmrNeuWaehrung->setText(WaehrungBox->currentText());

    // The name is appended directly, so Programmordner() has to end with a separator. If the file
    // cannot be opened the list stays empty and the rate fields come up blank for a changed
    // currency, to be filled in by hand.
    QFile f(Programmordner() + QStringLiteral("waehrung.umr"));
    // A currency list is a few lines; anything huge is not ours.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024) {
        Waehrungsliste.clear();
        UmrechnungAnzeigen();
        return;
    }
    Waehrungsliste = WaehrungslisteAus(f.readAll());
    // Kept because the clear calls below also empty the edit fields.
    const QString alt = AlteWaehrungBox->currentText();
    const QString neu = WaehrungBox->currentText();
    {
        // Without the blocker, clearing and refilling would run WaehrungBoxChange with passing
        // texts and show rates for them. AlteWaehrungBox needs none, as nothing is connected to
        // it.
        const QSignalBlocker block(WaehrungBox);
        WaehrungBox->clear();
        AlteWaehrungBox->clear();
        for (const QString& z : Waehrungsliste) {
            // "DM=195.583" becomes the entry "DM". A line without an equals sign gives a blank
            // entry rather than none, so box positions and list positions stay the same.
            const int eq = z.indexOf(QLatin1Char('='));
            const QString name = eq < 0 ? QString() : z.left(eq);
            WaehrungBox->addItem(name);
            AlteWaehrungBox->addItem(name);
        }
        AlteWaehrungBox->setEditText(alt);
        WaehrungBox->setEditText(neu);
    }
    // Called explicitly because the signals were blocked while the boxes were refilled.
    UmrechnungAnzeigen();
}

void TOptionen::FormClose()
{
    // The rates are needed only while the form is open; the next FormActivate reads the file
    // again, so changes to it take effect without a restart.
    Waehrungsliste.clear();
    FensterpositionMerken(this, Fensterpositionen.WdObenOptionen, Fensterpositionen.WdLinksOptionen);
}

// Turns the raw file into sorted lines of the form name=value. Lines are not checked for the
// equals sign here; WaehrungswertIn skips those without one.
QStringList WaehrungslisteAus(const QByteArray& inhalt)
{
    QStringList zeilen;
    for (const QByteArray& z : inhalt.split('\n')) {
        const QString s = AnsiString(z).trimmed().toQString();
        if (!s.isEmpty())
            zeilen << s;
    }
    // The whole line is compared, value included, so a name that occurs twice is ordered by its
    // value text: "DM=100" comes before "DM=200", and WaehrungswertIn then returns 100. Lines that
    // differ just in ASCII case keep their order from the file.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QString& a, const QString& b) {
        return compareTextAsciiNoCase(AnsiString::fromQString(a), AnsiString::fromQString(b)) < 0;
    });
    return zeilen;
}

// Goes through the list and returns everything after the first equals sign of the first line whose
// name matches, ignoring case for ASCII letters. The value stays text; kursLesen checks it on OK.
// An unknown name gives an empty string.
QString WaehrungswertIn(const QStringList& liste, const QString& name)
{
    const AnsiString n = AnsiString::fromQString(name);
    for (const QString& z : liste) {
        const int eq = z.indexOf(QLatin1Char('='));
        if (eq >= 0 && equalsAsciiNoCase(AnsiString::fromQString(z.left(eq)), n))
            return z.mid(eq + 1);
    }
    return QString();
}

// Finds something only between FormActivate and FormClose, as the list is empty outside that time.
QString TOptionen::WaehrungswertZu(const QString& name) const
{
    return WaehrungswertIn(Waehrungsliste, name);
}

void TOptionen::UmrechnungAnzeigen()
{
    // Compares exactly, unlike the lookup, so "dm" and "DM" count as different currencies although
    // both find the same rate.
    if (AlteWaehrungBox->currentText() != WaehrungBox->currentText()) {
        // With the lines "DM=195.583" and "€=100", a change from DM to € shows 195.583 DM against
        // 100 €. Each call overwrites what was typed into the two fields; a currency not in the
        // list leaves its field blank.
        UmrAltBox->setText(WaehrungswertZu(AlteWaehrungBox->currentText()));
        UmrNeuBox->setText(WaehrungswertZu(WaehrungBox->currentText()));
        UmrechnungsGroup->setEnabled(true);
    } else {
        UmrAltBox->setText(QStringLiteral("100"));
        UmrNeuBox->setText(QStringLiteral("100"));
        UmrechnungsGroup->setEnabled(false);
    }
}

// Runs on each change of the text, hence also after every key while a name is typed, and looks up
// the rate for what stands there so far.
void TOptionen::WaehrungBoxChange()
{
    UmrNeuWaehrung->setText(WaehrungBox->currentText());
    UmrechnungAnzeigen();
}

void TOptionen::Lokalisieren()
{
    FormularLokalisieren(this);
}

// Returns false when the text is empty, not a whole number or negative, and then leaves
// MaxBildhoehe unchanged. Zero is accepted.
bool TOptionen::BildhoeheUebernehmen()
{
    bool ok = false;
    const QString text = GrafikMaxHoehe->text();
    const int mm = text.trimmed().toInt(&ok, 10);
    if (!ok || mm < 0) {
        // Not taken silently: the form stays open on the wrong value.
        MessageDlg(QString::fromLatin1(TxtKeineGanzzahl).arg(text), MsgDlgType::Error, mbOK);
        // The page is brought to the front first, because the field may be on a hidden tab where
        // the user would not see the focus.
        Seitenregister->setCurrentWidget(Grafik);
        GrafikMaxHoehe->setFocus();
        GrafikMaxHoehe->selectAll();
        return false;
    }
    // Stored as ten times the millimetres: 70 becomes 700. The field takes four characters, so the
    // largest result is 99990.
    MaxBildhoehe = mm * 10;
    return true;
}

// Handles OK in a fixed order: check, tidy the fields, write, then deal with the currency. The
// height check stands first because it is the one step that can keep the form open, and nothing
// has been written by then.
void TOptionen::OKBtnClick()
{
    if (!BildhoeheUebernehmen())
        return;
    // Brings the font size into its final form before it is written, whether or not the field has
    // lost focus.
    DruckerSchriftExit();
    // A password may begin or end with blanks; only the other proxy texts are trimmed.
    for (QLineEdit* e : {OnlineProxyServer, OnlineProxyPort, OnlineProxyUser})
        e->setText(e->text().trimmed());
    // Follows the trimming, so that the tidied texts are what gets written. The settings are
    // stored even if the currency change below is declined or fails.
    EinstellungenSchreiben();
    WerteUebernehmen();

    WaehrungWechsel = false;
    // The question appears only when the currency differs from the document's; any answer but Yes
    // skips the conversion and still closes the form.
    if (AlteWaehrungBox->currentText() != WaehrungBox->currentText()
        && MessageDlg(QString::fromLatin1(TxtWaehrungWarnung), MsgDlgType::Warning, mbYesNo) == mrYes) {
        // Read into local variables first, so KursNeu and KursAlt keep their old values unless
        // both rates are usable.
        double neu = 0, alt = 0;
        // A rate of 0 or below would make the price conversion divide by it.
        if (kursLesen(UmrNeuBox->text(), neu) && kursLesen(UmrAltBox->text(), alt) && neu > 0 && alt > 0) {
            KursNeu = neu;
            KursAlt = alt;
            // Set last, once both rates are in place, so true means KursNeu and KursAlt are
            // positive and finite.
            WaehrungWechsel = true;
        } else {
            MessageDlg(QString::fromLatin1(TxtWaehrungNichtNumerisch), MsgDlgType::Error, mbOK);
        }
    }
    // Reached whether the currency was kept, declined, refused for its rates or accepted. The
    // dialog result therefore does not tell if prices are to be converted; WaehrungWechsel does.
    accept();
}

void TOptionen::CancelBtnClick()
{
    WaehrungWechsel = false;
    // Must run before reject: done copies the widgets into Programmeinstellungen, so they have to
    // show the stored settings again by then.
    EinstellungenLesen();
    reject();
}

void TOptionen::HelpBtnClick()
{
    // Uses 30000, the same topic HilfekontextZu falls back to.
    if (Hilfeaufruf)
        Hilfeaufruf(30000);
}

// Normalises the typed font size: "12pt" becomes 12, "2" and "abc" become 3, and 90 stays 90. It
// writes Druckschriftgroesse itself, because WerteUebernehmen does not copy that setting.
void TOptionen::DruckerSchriftExit()
{
    // Only a lower bound: a size above the up-down's end may be typed.
    const int n = std::max(fuehrendeZahl(DruckerSchrift->text()), DruckschriftMin);
    Programmeinstellungen.Druckschriftgroesse = n;
    // Rewriting an unchanged text would needlessly move the cursor and drop the selection.
    if (DruckerSchrift->text() != QString::number(n))
        DruckerSchrift->setText(QString::number(n));
    DruckerSchriftUD->setPosition(n);
}

// The file name can be edited only while loading at start is ticked. The text itself is kept when
// the box is cleared, and WerteUebernehmen still copies it.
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
    // The dialog starts from the present entry; if the user cancels, the field keeps it.
    req.fileName = Dateiname->text();
    const FileDialogResult r = RunFileDialog(this, req);
    if (r.accepted)
        Dateiname->setText(hatEndung(r.fileName, ".swd"));
}

// Works like DateinameWahlClick, but sets no file filter and adds ".mbh" to a name without an
// ending.
void TOptionen::HilfsdatenbankenWahlClick()
{
    FileDialogRequest req;
    req.kind = FileDialogRequest::Open;
    req.fileName = Hilfsdatenbanken->text();
    const FileDialogResult r = RunFileDialog(this, req);
    if (r.accepted)
        Hilfsdatenbanken->setText(hatEndung(r.fileName, ".mbh"));
}

void TOptionen::DatumAusSystemsteuerungClick()
{
    DatumFormatBox->setEnabled(!DatumAusSystemsteuerung->isChecked());
}

// Empties the box as soon as something is typed, so a pattern can come only from the list or from
// code. Setting the text by code does not emit textEdited, so the handler does not call itself.
void TOptionen::DatumFormatBoxChange()
{
    DatumFormatBox->setEditText(QString());
}

// ---------------------------------------------------------------- accessors

bool TOptionen::AutoSpeichernBeiEnde() const { return AutoSaveEnd->isChecked(); }
bool TOptionen::AutoSpeichernEin() const { return AutoSave->isChecked(); }
// Gives a usable number whatever the field holds: 2 becomes 3, 250 becomes 100, and a text that is
// no number gives 10.
int TOptionen::AutoSpeichernMinuten() const
{
    bool ok = false;
    const int n = AutoSaveTime->text().trimmed().toInt(&ok);
    return ok ? std::clamp(n, 3, 100) : 10;
}
bool TOptionen::RueckfrageBeiEnde() const { return AnfrageProgrammEnde->isChecked(); }
bool TOptionen::KategorienGleichEin() const { return KategorienGleich->isChecked(); }
bool TOptionen::KategorienGleichRueckfrage() const { return KategorienGleichFrage->isChecked(); }
AnsiString TOptionen::StandardherstellerText() const { return AnsiString::fromQString(Standardhersteller->currentText()); }
AnsiString TOptionen::StandardbahngesellschaftText() const
{
    return AnsiString::fromQString(Standardbahngesellschaft->currentText());
}
AnsiString TOptionen::StandardEpocheText() const { return AnsiString::fromQString(StandardEpoche->currentText()); }
AnsiString TOptionen::SammlerkatalogName() const { return AnsiString::fromQString(Sammlerkatalog->currentText()); }
// One button of the pair is enough to read, as its parent makes the two exclude each other.
bool TOptionen::BahnenAmerikanisch() const { return Bahnen_Amerika->isChecked(); }
bool TOptionen::LaengenAmerikanisch() const { return Laengen_Amerika->isChecked(); }
// Manual display is the fallback, so the result is defined even if no button is checked.
TOptionen::Bildanzeige TOptionen::BildanzeigeModus() const
{
    if (GraphikZeigeAutomatisch->isChecked())
        return Bildanzeige::Automatisch;
    if (GraphikZeigeImmer->isChecked())
        return Bildanzeige::Immer;
    return Bildanzeige::Manuell;
}
// Each place has its own power of two. The picture below the data window is not tested but is what
// remains, so 32 also results when no button is checked. WerteUebernehmen translates these codes
// and must know each new one.
int TOptionen::BildortCode() const
{
    if (GraphikObenLinks->isChecked()) return 1;
    if (GraphikAnzFrei->isChecked()) return 2;
    if (GraphikAnzRechts->isChecked()) return 4;
    if (GraphikAnzLinks->isChecked()) return 8;
    if (GraphikAnzOben->isChecked()) return 16;
    return 32;
}
bool TOptionen::BildFenstergroesseAnpassen() const { return GraphikAnzAutoGroesse->isChecked(); }
// Asking is the fallback, so without a checked button pictures are neither copied nor left out
// unasked.
TOptionen::Bildkopieren TOptionen::BildkopierenModus() const
{
    if (GraphikKopierenImmer->isChecked())
        return Bildkopieren::Immer;
    if (GraphikKopierenNie->isChecked())
        return Bildkopieren::Nie;
    return Bildkopieren::Nachfragen;
}
bool TOptionen::Slideshow() const { return GraphikSlideshow->isChecked(); }
bool TOptionen::StartdateiLaden() const { return DateiAutoLaden->isChecked(); }
QString TOptionen::Startdatei() const { return NativePath(Dateiname->text()); }
// A path without a drive is taken relative to the program folder: "hilf.mbh" becomes
// Programmordner() followed by "hilf.mbh". Programmeinstellungen.Hilfsdatenbanken holds the text
// as entered instead.
QString TOptionen::HilfsdatenbankenPfad() const
{
    const QString p = NativePath(Hilfsdatenbanken->text());
    return HasDrivePart(p) ? p : Programmordner() + p;
}
bool TOptionen::DatumAusSystem() const { return DatumAusSystemsteuerung->isChecked(); }
// Empty means the system format applies. WerteUebernehmen stores the box text regardless, so
// whoever reads Programmeinstellungen.Datumsmuster has to look at DatumAusSystem as well.
QString TOptionen::Datumsmuster() const { return DatumAusSystem() ? QString() : DatumFormatBox->currentText(); }
bool TOptionen::BildschriftFuerDruck() const { return Bildschrift->isChecked(); }
bool TOptionen::TippDesTagesZeigen() const { return TippdesTages->isChecked(); }
// The array carries no names, so the order is the contract: railway, class, type, colour, coat of
// arms, name, as on the page. A new option in the middle would shift the meaning of the later
// ones.
std::array<bool, 6> TOptionen::Kurzbeschreibung() const
{
    return {RazuInText->isChecked(), BRInText->isChecked(), TypeInText->isChecked(),
            FarbeInText->isChecked(), WappenInText->isChecked(), NameInText->isChecked()};
}
bool TOptionen::BildsucheBeiNeu() const { return OnlineBildsucheNeu->isChecked(); }
bool TOptionen::BildsucheBeiAendern() const { return OnlineBildsucheAendern->isChecked(); }
bool TOptionen::VerbindungNichtPruefen() const { return OnlineVerbindungNichtPruefen->isChecked(); }
// Trims here too, as the fields may be read without OK having tidied them. The password is passed
// on unchanged, since blanks can belong to it.
TProxyEinstellung TOptionen::Proxy() const
{
    return {OnlineProxyServer->text().trimmed(), OnlineProxyPort->text().trimmed(), OnlineProxyUser->text().trimmed(),
            OnlineProxyPasswort->text()};
}
// Still valid after the form has closed, because FormClose leaves the box alone; the next
// FormActivate resets it to the document's currency.
AnsiString TOptionen::NeueWaehrung() const { return AnsiString::fromQString(WaehrungBox->currentText()); }

// The one-way bridge from the widgets to the rest of the program: it reads widgets and changes
// none. Code that alters widgets must see that this runs afterwards, or the program goes on with
// the old values. Druckschriftgroesse is left out, since DruckerSchriftExit sets it.
void TOptionen::WerteUebernehmen()
{
    Einstellungswerte& w = Programmeinstellungen;
    w.AutoSpeichernBeiEnde = AutoSpeichernBeiEnde();
    w.AutoSpeichern = AutoSpeichernEin();
    // Takes the text as it stands, not the limited number from AutoSpeichernMinuten, so a reader
    // has to convert and check it.
    w.AutoSpeicherzeit = AutoSaveTime->text();
    w.RueckfrageBeiEnde = RueckfrageBeiEnde();
    w.KategorienGleich = KategorienGleichEin();
    w.KategorienGleichFrage = KategorienGleichRueckfrage();

    w.Standardhersteller = StandardherstellerText();
    w.Standardbahngesellschaft = StandardbahngesellschaftText();
    w.StandardEpoche = StandardEpocheText();
    w.Sammlerkatalog = SammlerkatalogName();
    w.BahnenAmerikanisch = BahnenAmerikanisch();
    w.LaengenMetrisch = Laengen_Metrisch->isChecked();

    // The dialog and Einstellungswerte each have their own enumeration, so the values are matched
    // by name; a cast would depend on both keeping the same order.
    switch (BildanzeigeModus()) {
    case Bildanzeige::Automatisch: w.Bildanzeigemodus = Einstellungswerte::Bildanzeige::Automatisch; break;
    case Bildanzeige::Immer: w.Bildanzeigemodus = Einstellungswerte::Bildanzeige::Immer; break;
    default: w.Bildanzeigemodus = Einstellungswerte::Bildanzeige::Manuell; break;
    }
    // Code 1, the upper left corner, has no case of its own and is covered by the default.
    switch (BildortCode()) {
    case 2: w.Bildort = Bildplatzierung::Frei; break;
    case 4: w.Bildort = Bildplatzierung::Rechts; break;
    case 8: w.Bildort = Bildplatzierung::Links; break;
    case 16: w.Bildort = Bildplatzierung::Oben; break;
    case 32: w.Bildort = Bildplatzierung::Unten; break;
    default: w.Bildort = Bildplatzierung::ObenLinks; break;
    }
    w.BildAutoGroesse = BildFenstergroesseAnpassen();
    w.BildFokus = GraphikFocusInAnzeige->isChecked();
    w.Slideshow = Slideshow();
    switch (BildkopierenModus()) {
    case Bildkopieren::Immer: w.Bilder = Einstellungswerte::Bildkopieren::Immer; break;
    case Bildkopieren::Nie: w.Bilder = Einstellungswerte::Bildkopieren::Nie; break;
    default: w.Bilder = Einstellungswerte::Bildkopieren::Nachfragen; break;
    }

    w.DateiAutoLaden = StartdateiLaden();
    w.Startdatei = Dateiname->text();
    w.Hilfsdatenbanken = Hilfsdatenbanken->text();
    w.DatumAusSystem = DatumAusSystem();
    w.Datumsmuster = DatumFormatBox->currentText();
    w.BildschriftFuerDruck = BildschriftFuerDruck();
    w.DruckGraphikOben = DruckGraphikOben->isChecked();
    w.TippdesTages = TippDesTagesZeigen();
    w.Kurzbeschreibung = Kurzbeschreibung();

    w.BildsucheBeiNeu = BildsucheBeiNeu();
    w.BildsucheBeiAendern = BildsucheBeiAendern();
    w.VerbindungNichtPruefen = VerbindungNichtPruefen();
    w.Proxy = Proxy();
}

// Zero and negative values give 0; the others are pulled into 3 to 100, so 1 becomes 3 and 250
// becomes 100. The wide parameter lets huge values be limited before they are narrowed to int.
int AutoSpeicherMinutenBegrenzt(long long minuten)
{
    if (minuten <= 0)
        return 0;
    return int(std::clamp<long long>(minuten, 3, 100));
}

// Converts minutes given as text into milliseconds: "10" gives 600000. A text that is no number,
// or too large for a long long, gives no value, which differs from a valid 0.
std::optional<int> AutoSpeicherIntervall(const QString& minuten)
{
    bool ok = false;
    const long long n = minuten.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // Negative minutes count as 0. The cap of 1000000 minutes keeps the product at 60000000000,
    // well within 64 bits.
    const qint64 ms = qint64(std::max(0LL, std::min<long long>(n, 1000000))) * 60000;
    // The result must fit an int: 35791 minutes still pass as 2147460000, while from 35792 on the
    // largest int is returned instead of an overflowed, possibly negative, interval.
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}
