/*
 * Builds and runs the modal sheet that shows one item: three tabs of caption/value panels, a notes
 * box and a foot row with picture, print and browsing buttons. The constant tables describe the
 * widgets, and the constructor turns them into labels found again by name. AnsichtFuellen then
 * computes a Blatt from the item and copies its pairs into those labels; it has to run before
 * printing, and it can run again for another item. Each show passes through FormShow, which fits
 * the sheet to the screen, places it and brings up the pictures. Closing goes through done, which
 * writes the window positions back to the settings.
 */
#include "itemwindows/ansicht.h"

#include "itemwindows/ansichtdruckbefehl.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "pictures/ui/bildfenster.h"
#include "pictures/bildladen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fensterrahmen.h"
#include "platform/ui/guard.h"
#include "settings/einstellungswerte.h"
#include "settings/ui/locale.h"
#include "subsidiary/adressen.h"
#include "subsidiary/ui/adressformular.h"
#include "settings/programm.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

namespace {
// AnsichtFuellen joins these two constants with the dates at run time; the separator between the
// dates is part of the second one.
constexpr const char* TxtAngelegt = "Created: ";
constexpr const char* TxtLetzteAenderung = "  |  Last changings: ";
}  // namespace

// Returns a reference to one shared function object, so assigning to it replaces the address
// display for every sheet. AdresseZeigen tests it before the call, so an empty one switches the
// display off.
Adressanzeige& AdressanzeigeStandard()
{
    // The address form, read-only, with the label's text as its caption.
    static Adressanzeige anzeige = [](QWidget* owner, const TAddress& adresse, const QString& titel) {
        TAddressformular form(owner);
        form.SetzeModus(0, titel);
        form.AdresseAnzeigen(adresse);
        form.exec();
    };
    return anzeige;
}

// The options are taken over when this runs, but the two position members are pointers into the
// global settings, so a sheet made from them reads and writes the stored place directly.
Ansichteinstellungen AnsichteinstellungenAusProgramm()
{
    Ansichteinstellungen e;
    const Einstellungswerte& w = Programmeinstellungen;
    e.Texte.Metrisch = w.LaengenMetrisch;
    e.Texte.Sammlerkatalog = w.Sammlerkatalog;
    e.Texte.BahnenEuropa = !w.BahnenAmerikanisch;
    e.Texte.Beschriftung = AnsichtBeschriftungAusSprachdatei();
    // Manuell is the one mode that keeps the pictures closed when the sheet appears; every other
    // mode makes FormShow open them.
    e.BilderBeimAnzeigen = w.Bildanzeigemodus != Einstellungswerte::Bildanzeige::Manuell;
    e.Slideshow = w.Slideshow;
    // Every caller's sheet opens where the user left it and remembers its place.
    e.WdLinksAnzeige = &Programmeinstellungen.Fensterpositionen.WdLinksAnzeige;
    e.WdObenAnzeige = &Programmeinstellungen.Fensterpositionen.WdObenAnzeige;
    return e;
}

namespace {

// One label/value pair of a panel. Two pairs in one row share it (links/rechts).
struct Paarzeile {
    // Has to match a name in Panels: PanelsAufbauen looks up the grid by it and uses the result
    // without a check.
    const char* panel;
    // Serves as the label's object name and as its key in werte_. AnsichtFuellen finds the label
    // through the same name in Blatt.Paare, so a rename has to happen on both sides.
    const char* wert;
    const char* titelName;  // nullptr: value name + "T"; "" : no caption
    const char* titel;      // design caption
    // The column counts pairs, not grid columns: pair column 1 lies in grid columns 2 (caption)
    // and 3 (value). In Panel8 the row is that of the caption and the value goes one row below,
    // which is why its rows run 0, 2, 4.
    int zeile, spalte;
};

// With nullptr the caption's name is derived, so AnzNummer gets AnzNummerT. AnzGesamtPreis spells
// its caption name out because the two differ in the case of one letter. Rows left out, such as 2
// and 3 of Panel7, take no height, since the grids have no vertical spacing.
constexpr Paarzeile Zeilen[] = {
    {"Grunddatenpanel", "AnzBahngesellschaft", "", "", 0, 0},
    {"Grunddatenpanel", "AnzFirma", nullptr, "Hersteller:", 1, 0},
    {"Grunddatenpanel", "AnzNummer", nullptr, "Nummer:", 2, 0},
    {"Grunddatenpanel", "AnzTendertyp", nullptr, "Tendertyp:", 2, 1},
    {"Grunddatenpanel", "AnzKollnummer", nullptr, "Kollnummer:", 3, 0},
    {"Grunddatenpanel", "AnzAchsfolge", nullptr, "Achsfolge:", 3, 1},
    {"Grunddatenpanel", "AnzBetriebsnr", nullptr, "Betriebsnummer:", 4, 0},
    {"Grunddatenpanel", "AAchsfolgeTender", nullptr, "Achsfolge Tender:", 4, 1},
    {"Grunddatenpanel", "AnzArt", nullptr, "Art des Modells:", 5, 0},
    {"Grunddatenpanel", "AnzFarbgebung", nullptr, "Farbgebung:", 5, 1},
    {"Panel3", "AnzStueck", nullptr, "Anzahl:", 0, 0},
    {"Panel3", "AnzPreis", nullptr, "Katalogwert:", 1, 0},
    {"Panel3", "AnzGesamtPreis", "AnzGesamtpreisT", "Gesamtpreis:", 2, 0},
    {"Panel3", "AnzSchaetzwert", nullptr, "Schätzwert:", 3, 0},
    {"Panel3", "AnzSchaetzwertGes", nullptr, "Schätzwert ges.:", 4, 0},
    {"Panel3", "AnzKaufpreis", nullptr, "Kaufpreis:", 5, 0},
    {"Panel3", "AnzKaufpreisGes", nullptr, "Kaufpreis gesamt:", 6, 0},
    {"Panel3", "AnzWertsteigerung", nullptr, "Wertsteigerung:", 7, 0},
    {"Panel5", "AnzKaufdatum", nullptr, "Kaufdatum:", 0, 0},
    {"Panel5", "AnzWartung", nullptr, "Letzte Wartung:", 1, 0},
    {"Panel5", "AModellart", nullptr, "Modellart:", 2, 0},
    {"Panel5", "ALieferbar", nullptr, "Lieferbar:", 3, 0},
    {"Panel5", "AKatalog", nullptr, "Katalog:", 4, 0},
    {"Panel5", "AnzLaenge", nullptr, "Länge:", 5, 0},
    {"Panel5", "AnzGLaenge", nullptr, "Gesamtlänge:", 6, 0},
    {"Panel5", "ABreite", nullptr, "Breite:", 7, 0},
    {"Panel5", "AHoehe", nullptr, "Höhe:", 8, 0},  // beside the width would widen the panel
    {"Panel4", "AnzGewicht", nullptr, "Gewicht:", 0, 0},
    {"Panel4", "AnzEpoche", nullptr, "Epoche:", 1, 0},
    {"Panel4", "AnzZugnummer", nullptr, "Zugnummer:", 2, 0},
    {"Panel4", "AnzDigi_Adresse", nullptr, "Digitaladresse:", 3, 0},
    {"Panel4", "AnzDigi_NEM", nullptr, "Digi-Schnittstelle:", 4, 0},
    {"Panel4", "AnzHaendler", nullptr, "Händler:", 5, 0},
    {"Panel4", "AnzLagerort", nullptr, "Lagerort:", 6, 0},
    {"Panel4", "AInventarnummer", nullptr, "Inventarnummer:", 7, 0},
    {"Panel9", "AnzOVP", nullptr, "Originalverpackung:", 0, 0},
    {"Panel9", "AnzGealtert", nullptr, "Gealtert/Verschmutzt:", 1, 0},
    {"Panel9", "AnzIstRauchgenerator", nullptr, "Rauchgenerator:", 2, 0},
    {"Panel9", "AnzIstBeleuchtung", nullptr, "Beleuchtung:", 3, 0},
    {"Panel9", "AAnzHaftreifen", nullptr, "Anzahl Haftreifen:", 4, 0},
    {"Panel9", "AKupplungsart", nullptr, "Kupplungsart:", 5, 0},
    {"Panel9", "AnzSeriennummer", nullptr, "Seriennummer:", 6, 0},
    {"Panel9", "AAuflage", nullptr, "Auflage:", 7, 0},
    {"Panel9", "AVerbesserungen", nullptr, "Verbesserungen:", 8, 0},
    {"Panel9", "AModellzustand", nullptr, "Modellzustand:", 9, 0},
    {"Panel9", "AnzWappen", nullptr, "Wappen:", 10, 0},
    {"Panel9", "AnzName", nullptr, "Name:", 11, 0},
    {"Panel9", "ABahngesell_Ur", nullptr, "Ursprgl. Razu:", 12, 0},
    {"Panel9", "ABetriebsnummer_Ur", nullptr, "Ursprgl. Betriebsnr.:", 13, 0},
    {"Panel9", "AnzLichtwechsel", nullptr, "Lichtwechsel:", 14, 0},
    {"Panel7", "ASignalbegriffe", nullptr, "Signalbegriffe:", 0, 0},
    {"Panel7", "AVorsignalbegriffe", nullptr, "Vorsignalbegriffe:", 1, 0},
    {"Panel7", "AnzZusatz1", nullptr, "Z1", 4, 0},
    {"Panel7", "AnzZusatz2", nullptr, "Z2", 5, 0},
    {"Panel7", "AnzZusatz3", nullptr, "Z3", 6, 0},
    {"Panel7", "AnzZusatz4", nullptr, "Z4", 7, 0},
    {"Panel7", "AnzZusatz5", nullptr, "Z5", 8, 0},
    {"Panel7", "AnzZusatz6", nullptr, "Z6", 9, 0},
    {"Panel7", "AnzZusatz7", nullptr, "Z7", 10, 0},
    {"Panel7", "AnzZusatz8", nullptr, "Z8", 11, 0},
    {"Panel7", "AnzZusatz9", nullptr, "Z9", 12, 0},
    {"Panel7", "AnzZusatz10", nullptr, "Z10", 13, 0},
    {"Panel7", "AnzZusatz11", nullptr, "Z11", 14, 0},
    {"Panel6", "AnzInnenbeleuchtung", nullptr, "Innenbeleuchtung:", 0, 0},
    {"Panel6", "AnzErsatzbirne", nullptr, "Ersatzbirne:", 1, 0},
    {"Panel6", "AnzSchlussbeleuchtung", nullptr, "Schlussbeleuchtung:", 2, 0},
    {"Panel6", "AnzErsatzbirneSchluss", nullptr, "Ersatzbirne SB:", 3, 0},
    {"Panel6", "AnzMittelschleifer", nullptr, "Mittelschleifer:", 4, 0},
    {"Panel6", "AnzErsatzmotor", nullptr, "Ersatzmotor:", 5, 0},
    {"Panel6", "AnzHaftreifen", nullptr, "Haftreifen:", 6, 0},
    {"Panel6", "AnzKohle", nullptr, "Kohlebürsten:", 7, 0},
    {"Panel6", "AnzKupplung", nullptr, "Kupplung:", 8, 0},
    {"Panel6", "AnzDigitaldecoder", nullptr, "Digitaldecoder:", 9, 0},
    {"Panel6", "AnzPlatine", nullptr, "Platine:", 10, 0},
    {"Panel6", "AnzGehaeuse", nullptr, "Gehäuse:", 11, 0},
    {"Panel6", "AnzFahrgestell", nullptr, "Fahrgestell:", 12, 0},
    {"Panel1", "AnzBodenplatte", nullptr, "Bodenplatte:", 0, 0},
    {"Panel1", "AnzGewichte", nullptr, "Gewichte:", 1, 0},
    {"Panel1", "AnzFenstereinsatz", nullptr, "Fenstereinsatz:", 2, 0},
    {"Panel1", "AnzKardanwelle", nullptr, "Kardanwelle:", 3, 0},
    {"Panel1", "AnzGetriebe", nullptr, "Getriebe (komplett):", 4, 0},
    {"Panel1", "AnzSchneckensatz", nullptr, "Schneckensatz:", 5, 0},
    {"Panel1", "AnzRadsatz", nullptr, "Radsatz:", 6, 0},
    {"Panel1", "AnzRadsatzHaftreifen", nullptr, "Radsatz (m. Haftr.):", 7, 0},
    {"Panel1", "AnzDrehgestell", nullptr, "Drehgestell:", 8, 0},
    {"Panel1", "AnzKupplungskammer", nullptr, "Kupplungskammer:", 9, 0},
    {"Panel1", "AnzStromabnehmer", nullptr, "Stromabnehmer:", 10, 0},
    {"Panel1", "AnzRauchgenerator", nullptr, "Rauchgenerator:", 11, 0},
    {"Panel1", "AnzReedkontakt", nullptr, "Reedkontakt:", 12, 0},
    // captions above their values
    {"Panel8", "AAngelegt", nullptr, "Artikel angelegt:", 0, 0},
    {"Panel8", "AGeaendert", nullptr, "Letzte Änderung:", 2, 0},
    {"Panel8", "AInventarnummer2", nullptr, "Inventarnummer:", 4, 0},
};

// Where a panel sits in its page's grid; the design size is its smallest size.
// Captions take the width their text needs in the sheet's font, so a panel
// grows with a wider font or a longer translation instead of cutting them.
struct Panelplatz {
    const char* name;
    // Also the index into the page arrays of SeitenAufbauen, so it has to follow the order of
    // Seitenangaben.
    int seite;  // 0 general, 1 further, 2 spare parts
    int zeile, spalte, zeilen, spalten;
    int breite, hoehe;
    int wertbreite;  // width of one value label
};
// Column 2 of row 0 is left free on pages 0 and 2, because SeitenAufbauen puts the picture frames
// there. On page 2 the panels Panel6 and Panel1 span two rows, so that Panel8 fits below the
// picture in row 1.
constexpr Panelplatz Panels[] = {
    {"Grunddatenpanel", 0, 0, 0, 1, 2, 433, 107, 110}, {"Panel3", 0, 1, 0, 1, 1, 201, 137, 95},
    {"Panel5", 0, 1, 1, 1, 1, 233, 137, 120},          {"Panel4", 0, 1, 2, 1, 1, 233, 137, 120},
    {"Panel9", 1, 0, 0, 1, 1, 313, 251, 170},          {"Panel7", 1, 0, 1, 1, 1, 353, 251, 210},
    {"Panel6", 2, 0, 0, 2, 1, 201, 251, 90},           {"Panel1", 2, 0, 1, 2, 1, 225, 251, 100},
    {"Panel8", 2, 1, 2, 1, 1, 241, 137, 230},
};

// A panel is never smaller than in the design, and grows with its texts.
class Feldpanel : public QFrame {
public:
    Feldpanel(QWidget* eltern, QSize entwurf) : QFrame(eltern), entwurf_(entwurf) {}
    // expandedTo takes the larger value for width and height separately: a text need of 460 x 100
    // against a design of 433 x 107 gives 460 x 107.
    QSize minimumSizeHint() const override { return QFrame::minimumSizeHint().expandedTo(entwurf_); }
    QSize sizeHint() const override { return QFrame::sizeHint().expandedTo(entwurf_); }

private:
    QSize entwurf_;
};

// Everything below the menu. Until the sheet is spread over the screen it is
// exactly as big as its content and shows no scroll bars, so the sheet sizes
// itself as before; spread, the window may be smaller than its content and the
// scroll bars come as needed.
class Blattflaeche : public QScrollArea {
public:
    explicit Blattflaeche(QWidget* eltern) : QScrollArea(eltern)
    {
        setFrameShape(QFrame::NoFrame);
        // The content is stretched to the visible area, so spare room reaches its layout instead
        // of staying empty beside it.
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Deletes the content while this object is still a complete Blattflaeche, because
    // Inhaltslayout calls updateGeometry on it through a plain pointer. Left to the base class,
    // that call would come when the derived part is already gone. takeWidget returns null when no
    // content was set, and deleting null does nothing.
    ~Blattflaeche() override
    {
        // The content's layout reports to this area while it goes.
        delete takeWidget();
    }
    // Goes one way only: nothing sets the flag back, so a sheet that was once spread keeps
    // scrolling.
    void Rollbar()
    {
        rollbar_ = true;
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The minimum size has just dropped from the content's to the scroll area's own; the
        // window's layout has to be told, or it would go on enforcing the old one.
        updateGeometry();
    }
    // QScrollArea caps its hint to a few lines of text; the sheet wants all of it.
    QSize sizeHint() const override { return widget() ? inhalt()->sizeHint() : QScrollArea::sizeHint(); }
    // Before Rollbar the window cannot become smaller than its content, which makes up for the
    // scroll bars being off. Afterwards the small minimum of the scroll area applies and the
    // window may shrink.
    QSize minimumSizeHint() const override
    {
        return widget() && !rollbar_ ? inhalt()->minimumSizeHint() : QScrollArea::minimumSizeHint();
    }

private:
    // The content with its layout brought up to date: a window's layout
    // updates the layouts nested in it before it asks for sizes, but not the
    // content's, which lies in another widget.
    QWidget* inhalt() const
    {
        // activate recomputes only a layout that was invalidated, so asking for sizes repeatedly
        // costs little.
        if (QLayout* l = widget()->layout())
            l->activate();
        return widget();
    }
    bool rollbar_ = false;
};

// The content's layout tells the area around it when the content's size
// changes, which a scroll area does not pass on by itself.
class Inhaltslayout : public QVBoxLayout {
public:
    // Passing the widget to the base class installs this layout on it. The area is only referenced
    // and has to outlive the layout, which the destructor of Blattflaeche ensures.
    Inhaltslayout(QWidget* inhalt, QWidget* flaeche) : QVBoxLayout(inhalt), flaeche_(flaeche) {}
    void invalidate() override
    {
        QVBoxLayout::invalidate();
        // Comes after the base call, so that the cached sizes are already dropped when the area is
        // asked for its new hint.
        flaeche_->updateGeometry();
    }

private:
    QWidget* flaeche_;
};

// Returns the inner label; callers reach the frame through parentWidget() and put that into the
// grid. The label has no layout and keeps its fixed 239 x 104 pixels, which VorschaubildZeigen
// uses as the size of its canvas.
QLabel* Bildlabel(QWidget* eltern, const char* panelName, const char* name)
{
    auto* panel = new QFrame(eltern);
    panel->setObjectName(QLatin1String(panelName));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFixedSize(241, 107);
    auto* bild = new QLabel(panel);
    bild->setObjectName(QLatin1String(name));
    bild->setGeometry(1, 1, 239, 104);
    bild->setAlignment(Qt::AlignCenter);
    return bild;
}

}  // namespace

namespace {

// The foot row, left to right; three groups with room between them. A button
// keeps its design width unless its (translated) text needs more.
struct Fusselement {
    // The alternative held here decides two things in FusszeileAufbauen: which kind of widget is
    // created and which member of TAnsicht receives it.
    std::variant<QPushButton * TAnsicht::*, QToolButton * TAnsicht::*, QLabel * TAnsicht::*> feld;
    const char* name;
    const char* text;
    // Design width in pixels; 0 marks a plain caption that gets neither a minimum width nor a
    // minimum height.
    int breite;
    // Entries of one group have to stand together, since a stretch is inserted at each change of
    // the number.
    int gruppe;  // 0 print buttons or Abbruch, 1 picture switches, 2 browsing
    // An explicit hide() stays in force when the sheet itself is shown, so such a button appears
    // only after its own show().
    bool versteckt;
};
const Fusselement Fusszeile[] = {
    {&TAnsicht::ButtonDruckenOhneBild, "ButtonDruckenOhneBild", "o&hne Bild", 100, 0, true},
    {&TAnsicht::ButtonDruckenMitBild, "ButtonDruckenMitBild", "&mit Bild", 100, 0, true},
    {&TAnsicht::Abbruch, "Abbruch", "Abbruch", 75, 0, false},
    {&TAnsicht::ZeigeBildText, "ZeigeBildText", "Bilder anzeigen:", 0, 1, false},
    {&TAnsicht::ZeigeBild1, "ZeigeBild1", "Bild 1", 44, 1, false},
    {&TAnsicht::ZeigeBild2, "ZeigeBild2", "Bild 2", 44, 1, false},
    {&TAnsicht::ZeigeBildAlle, "ZeigeBildAlle", "Alle", 40, 1, false},
    {&TAnsicht::ZeigeBildKeins, "ZeigeBildKeins", "Keines", 42, 1, false},
    {&TAnsicht::Prev, "Prev", "<", 25, 2, true},
    {&TAnsicht::Ok, "Ok", "&Ok", 145, 2, false},
    {&TAnsicht::Next, "Next", ">", 25, 2, true},
};

struct Seitenangabe {
    QWidget* TAnsicht::*feld;
    const char* name;
    const char* titel;
};
// The position in this table is the page number used by Panelplatz, and SeitenAufbauen reads
// exactly three entries.
const Seitenangabe Seitenangaben[] = {
    {&TAnsicht::TabAllgemein, "TabAllgemein", "Allgemeine Daten"},
    {&TAnsicht::TabWeiter, "TabWeiter", "Weitere Daten"},
    {&TAnsicht::TabErsatzteilliste, "TabErsatzteilliste", "Ersatzteilliste"},
};

struct Menueeintrag {
    QAction* TAnsicht::*feld;
    const char* name;
    const char* text;
};
const Menueeintrag Dateimenue[] = {
    {&TAnsicht::AnsichtMenuDateiDruckenMitBild, "AnsichtMenuDateiDruckenMitBild", "&Drucken mit Bild"},
    {&TAnsicht::AnsichtMenuDateiDrucken, "AnsichtMenuDateiDrucken", "Drucken o&hne Bild"},
    {&TAnsicht::AnsichtMenuDateiEnde, "AnsichtMenuDateiEnde", "Ende"},
};

}  // namespace

// The order matters: the menu bar exists before the window layout takes it, the content is
// complete before it goes into the scroll area, and the widgets exist before Verbinden connects
// them. Button widths come after Lokalisieren, because they depend on the final texts.
TAnsicht::TAnsicht(const Dokument& dok, QWidget* owner, const Ansichteinstellungen& e)
    : QDialog(owner), dok_(dok), einstellungen_(e)
{
    setObjectName(QStringLiteral("Ansicht"));
    setWindowTitle(QStringLiteral("Übersicht über Artikel"));
    // With CustomizeWindowHint only the listed parts of the frame are requested: a title and a
    // close button, but no minimize, maximize or help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    MenueAufbauen();
    auto* fenster = new QVBoxLayout(this);
    fenster->setContentsMargins(0, 0, 0, 0);
    fenster->setSpacing(0);
    fenster->setMenuBar(AnsichtMenu);
    AnsichtFlaeche = new Blattflaeche(this);
    AnsichtFlaeche->setObjectName(QStringLiteral("AnsichtFlaeche"));
    fenster->addWidget(AnsichtFlaeche);
    // Created without a parent; setWidget further down hands it to the scroll area, which then
    // owns it.
    AnsichtInhalt = new QWidget;
    AnsichtInhalt->setObjectName(QStringLiteral("AnsichtInhalt"));
    auto* haupt = new Inhaltslayout(AnsichtInhalt, AnsichtFlaeche);
    haupt->setContentsMargins(8, 0, 8, 5);
    haupt->setSpacing(4);

    // The parent given here is only temporary: adding the widget to the content's layout moves it
    // under AnsichtInhalt. The same holds for the notes box and the foot row.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    haupt->addWidget(PageControl1);
    SeitenAufbauen();

    AnsichtText = new QPlainTextEdit(this);
    AnsichtText->setObjectName(QStringLiteral("AnsichtText"));
    // This is the starting height; BildschirmAnpassen takes it down in steps when the sheet is too
    // tall for the screen.
    AnsichtText->setFixedHeight(193);
    AnsichtText->setReadOnly(true);
    // Tab moves on to the next control instead of typing a tab character; FormShow turns this off
    // when the notes are to be edited.
    AnsichtText->setTabChangesFocus(true);
    AnsichtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    haupt->addWidget(AnsichtText);
    const auto knopfbreiten = FusszeileAufbauen(haupt);

    // Set last: the content's layout is complete, so the area knows its size.
    AnsichtFlaeche->setWidget(AnsichtInhalt);

    KontrollTimer = new QTimer(this);
    KontrollTimer->setObjectName(QStringLiteral("KontrollTimer"));
    // In milliseconds, so the positions of hidden picture windows are looked at twice a second.
    KontrollTimer->setInterval(500);
    SlideshowTimer = new QTimer(this);
    SlideshowTimer->setObjectName(QStringLiteral("SlideshowTimer"));
    // The preview changes every five seconds while the slideshow is on, through the same handler
    // as a click on the picture.
    SlideshowTimer->setInterval(5000);
    Verbinden();

    // FormCreate
    Lokalisieren();
    // Measured after translation: a button with design width 75 whose text needs 92 gets 92, while
    // one needing 60 stays at 75.
    for (const auto& [w, breite] : knopfbreiten)
        w->setMinimumWidth(std::max(breite, w->sizeHint().width()));
    if (einstellungen_.Slideshow)
        SlideshowTimer->start();
    KontrollTimer->start();
}

void TAnsicht::MenueAufbauen()
{
    AnsichtMenu = new QMenuBar(this);
    AnsichtMenu->setObjectName(QStringLiteral("AnsichtMenu"));
    AnsichtMenuDatei = AnsichtMenu->addMenu(QStringLiteral("Datei"));
    AnsichtMenuDatei->setObjectName(QStringLiteral("AnsichtMenuDatei"));
    // While the menu is disabled its entries cannot be picked from the menu bar.
    AnsichtMenuDatei->setEnabled(false);
    for (const Menueeintrag& m : Dateimenue) {
        QAction* a = AnsichtMenuDatei->addAction(QString::fromUtf8(m.text));
        a->setObjectName(QLatin1String(m.name));
        // Stores the action in the member the table row points to; Verbinden relies on all three
        // being set.
        this->*m.feld = a;
    }
}

// Pages and their members come first, because the panels, picture frames and date label are
// created as children of them. The stretches come last, because they go behind the columns and
// rows in use by then.
void TAnsicht::SeitenAufbauen()
{
    QWidget* seiten[3];
    QGridLayout* seitenraster[3];
    for (int i = 0; i < 3; ++i) {
        // No parent is needed here, since addTab gives the page to the tab widget.
        seiten[i] = new QWidget;
        seiten[i]->setObjectName(QLatin1String(Seitenangaben[i].name));
        PageControl1->addTab(seiten[i], QString::fromUtf8(Seitenangaben[i].titel));
        seitenraster[i] = new QGridLayout(seiten[i]);
        seitenraster[i]->setContentsMargins(0, 6, 0, 0);
        seitenraster[i]->setSpacing(7);
        this->*Seitenangaben[i].feld = seiten[i];
    }
    PanelsAufbauen(seiten, seitenraster);

    AnsichtFirmaBild = Bildlabel(TabAllgemein, "Panel2", "AnsichtFirmaBild");
    seitenraster[0]->addWidget(AnsichtFirmaBild->parentWidget(), 0, 2, Qt::AlignLeft | Qt::AlignTop);
    ABild2 = Bildlabel(TabErsatzteilliste, "Panel10", "ABild2");
    seitenraster[2]->addWidget(ABild2->parentWidget(), 0, 2, Qt::AlignLeft | Qt::AlignTop);
    // Labels and frames both get the filter, so that a click on the border beside the picture
    // counts as well.
    for (QWidget* w : {static_cast<QWidget*>(AnsichtFirmaBild), static_cast<QWidget*>(ABild2),
                       AnsichtFirmaBild->parentWidget(), ABild2->parentWidget()})
        w->installEventFilter(this);

    Anlagedatum = new QLabel(TabAllgemein);
    Anlagedatum->setObjectName(QStringLiteral("Anlagedatum"));
    // Without this QLabel guesses the format, and text that looks like HTML would be rendered
    // instead of shown as typed.
    Anlagedatum->setTextFormat(Qt::PlainText);
    QFont klein(QStringLiteral("Arial"));
    klein.setPixelSize(10);
    Anlagedatum->setFont(klein);
    // Row 2 lies below the panels and the label spans all three columns, so a long text does not
    // widen the first one.
    seitenraster[0]->addWidget(Anlagedatum, 2, 0, 1, 3);
    for (QGridLayout* g : seitenraster) {
        // columnCount() is the index just behind the last column. With three columns in use,
        // column 3 takes all spare width, and the panels stay packed to the left; the rows work
        // the same way towards the top.
        g->setColumnStretch(g->columnCount(), 1);
        g->setRowStretch(g->rowCount(), 1);
    }
}

// Values keep their design width; captions take what their text needs.
void TAnsicht::PanelsAufbauen(QWidget* const* seiten, QGridLayout* const* seitenraster)
{
    QHash<QString, QGridLayout*> raster;
    QHash<QString, int> wertbreite;
    for (const Panelplatz& p : Panels) {
        auto* panel = new Feldpanel(seiten[p.seite], QSize(p.breite, p.hoehe));
        panel->setObjectName(QLatin1String(p.name));
        panel->setFrameShape(QFrame::StyledPanel);
        seitenraster[p.seite]->addWidget(panel, p.zeile, p.spalte, p.zeilen, p.spalten);
        auto* g = new QGridLayout(panel);
        g->setContentsMargins(4, 2, 4, 2);
        g->setVerticalSpacing(0);
        g->setHorizontalSpacing(4);
        raster.insert(QLatin1String(p.name), g);
        wertbreite.insert(QLatin1String(p.name), p.wertbreite);
    }
    for (const Paarzeile& z : Zeilen) {
        QGridLayout* g = raster.value(QLatin1String(z.panel));
        QWidget* panel = g->parentWidget();
        const QLatin1String wertName(z.wert);
        const bool darueber = QLatin1String(z.panel) == QLatin1String("Panel8");
        auto* wert = new QLabel(panel);
        wert->setObjectName(wertName);
        // The values are user data, so a text such as <b> has to appear literally and not as
        // formatting.
        wert->setTextFormat(Qt::PlainText);
        werte_.insert(wertName, wert);
        // Three cases: nullptr appends T to the value's name, an empty string stays empty and
        // means no caption, and other text is taken as it is.
        const QString titelName = z.titelName ? QLatin1String(z.titelName) : wertName + QLatin1Char('T');
        if (titelName.isEmpty()) {
            // the railway line: the whole row, never wider than the panel
            wert->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            g->addWidget(wert, z.zeile, 0, 1, 4);
            continue;
        }
        auto* titel = new QLabel(QString::fromUtf8(z.titel), panel);
        titel->setObjectName(titelName);
        titel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        // The key is the value's name and not the caption's own, so that one name from Blatt.Paare
        // finds both labels.
        titel_.insert(wertName, titel);
        if (wertName == QLatin1String("AnzFirma")) {
            // the manufacturer's name has the rest of its row, to the panel's edge
            wert->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            wert->setMinimumWidth(wertbreite.value(QLatin1String(z.panel)));
            g->addWidget(titel, z.zeile, 0);
            // A column span of -1 reaches to the right edge of the grid, including the stretch
            // column that is added after this loop.
            g->addWidget(wert, z.zeile, 1, 1, -1);
            continue;
        }
        // A fixed width keeps the panel from changing its size with the item's data; a value that
        // is too long is cut off.
        wert->setFixedWidth(wertbreite.value(QLatin1String(z.panel)));
        if (darueber) {
            g->addWidget(titel, z.zeile, 0);
            g->addWidget(wert, z.zeile + 1, 0);
        } else {
            // Pair column 0 gives grid columns 0 and 1, pair column 1 gives 2 and 3.
            g->addWidget(titel, z.zeile, z.spalte * 2);
            g->addWidget(wert, z.zeile, z.spalte * 2 + 1);
        }
    }
    for (QGridLayout* g : raster) {
        g->setColumnStretch(g->columnCount(), 1);
        g->setRowStretch(g->rowCount(), 1);
    }
    Wert("AnzFirma")->setCursor(Qt::PointingHandCursor);
    // Starts from the label's own font so that family and size stay; underline and hand cursor
    // mark the two names as clickable.
    QFont fett = Wert("AnzFirma")->font();
    fett.setBold(true);
    fett.setUnderline(true);
    Wert("AnzFirma")->setFont(fett);
    QFont unterstrichen = Wert("AnzHaendler")->font();
    unterstrichen.setUnderline(true);
    Wert("AnzHaendler")->setFont(unterstrichen);
    Wert("AnzHaendler")->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the clicks are picked up in eventFilter.
    Wert("AnzFirma")->installEventFilter(this);
    Wert("AnzHaendler")->installEventFilter(this);
}

// The print buttons (view mode) and Abbruch (notes mode) share its left end.
std::vector<std::pair<QWidget*, int>> TAnsicht::FusszeileAufbauen(QBoxLayout* haupt)
{
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(4);
    // Has to come before the buttons are added: only a layout that already belongs to the content
    // can move them under that widget.
    haupt->addLayout(knoepfe);
    std::vector<std::pair<QWidget*, int>> knopfbreiten;
    // Starts with the number of the first group, so no stretch is put before the first button.
    int gruppe = 0;
    for (const Fusselement& f : Fusszeile) {
        if (f.gruppe != gruppe) {
            knoepfe->addStretch(1);
            gruppe = f.gruppe;
        }
        const QString text = QString::fromUtf8(f.text);
        QWidget* w = nullptr;
        if (auto* feld = std::get_if<QPushButton * TAnsicht::*>(&f.feld)) {
            // get_if returns a pointer to the stored member pointer, hence the two stars: one
            // reads the member pointer, the other applies it to this object.
            w = this->** feld = new QPushButton(text, this);
        } else if (auto* umschalter = std::get_if<QToolButton * TAnsicht::*>(&f.feld)) {
            auto* b = new QToolButton(this);
            b->setText(text);
            b->setCheckable(true);
            b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
            w = this->** umschalter = b;
        } else {
            auto* l = new QLabel(text, this);
            l->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
            w = this->*std::get<QLabel * TAnsicht::*>(f.feld) = l;
        }
        w->setObjectName(QLatin1String(f.name));
        if (f.breite > 0) {
            w->setMinimumHeight(25);
            knopfbreiten.emplace_back(w, f.breite);
        }
        if (f.versteckt)
            w->hide();
        knoepfe->addWidget(w);
    }
    // Enter presses this button when the focus is on a control that does not use the key itself.
    Ok->setDefault(true);
    return knopfbreiten;
}

void TAnsicht::Verbinden()
{
    // The caller tells the ways out apart by the result: mrOk, mrAbort for Abbruch and mrCancel
    // for the menu entry. All of them pass through the overridden done, so the positions are saved
    // in each case.
    connect(Ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Abbruch, &QPushButton::clicked, this, [this] { done(mrAbort); });
    connect(Next, &QPushButton::clicked, this, &TAnsicht::NextClick);
    connect(Prev, &QPushButton::clicked, this, &TAnsicht::PrevClick);
    connect(AnsichtMenuDateiEnde, &QAction::triggered, this, [this] { done(mrCancel); });
    // clicked reacts to the user only, not to setChecked. That lets AnsichtFuellen reset the
    // buttons without closing windows, and it is why the handlers for all and no pictures call the
    // click methods themselves.
    connect(ZeigeBild1, &QToolButton::clicked, this, &TAnsicht::ZeigeBild1Click);
    connect(ZeigeBild2, &QToolButton::clicked, this, &TAnsicht::ZeigeBild2Click);
    connect(ZeigeBildAlle, &QPushButton::clicked, this, &TAnsicht::ZeigeBildAlleClick);
    connect(ZeigeBildKeins, &QPushButton::clicked, this, &TAnsicht::ZeigeBildKeinsClick);
    connect(KontrollTimer, &QTimer::timeout, this, &TAnsicht::KontrollTimerTimer);
    connect(SlideshowTimer, &QTimer::timeout, this, &TAnsicht::AnsichtFirmaBildClick);
    connect(ButtonDruckenMitBild, &QPushButton::clicked, this,
            [this] { Guarded([&] { ButtonDruckenMitBildClick(); }); });
    connect(AnsichtMenuDateiDruckenMitBild, &QAction::triggered, this,
            [this] { Guarded([&] { ButtonDruckenMitBildClick(); }); });
    connect(ButtonDruckenOhneBild, &QPushButton::clicked, this,
            [this] { Guarded([&] { AnsichtmenuDateiDruckenClick(); }); });
    connect(AnsichtMenuDateiDrucken, &QAction::triggered, this,
            [this] { Guarded([&] { AnsichtmenuDateiDruckenClick(); }); });
}

TAnsicht::~TAnsicht() = default;

// Gives nullptr for an unknown name. Code that goes through data from Blatt.Paare has to test for
// that; the fixed names used elsewhere stand in the table.
QLabel* TAnsicht::Wert(const char* name) const
{
    return werte_.value(QLatin1String(name));
}
// Takes the name of the value, not of the caption, and gives nullptr for a value without one, such
// as AnzBahngesellschaft.
QLabel* TAnsicht::Titel(const char* name) const
{
    return titel_.value(QLatin1String(name));
}

void TAnsicht::Lokalisieren()
{
    FormularLokalisieren(this);
}

// The text box separates lines with a bare line feed, while the returned text uses carriage return
// and line feed: two lines a and b come back as a\r\nb.
AnsiString TAnsicht::Notiztext() const
{
    QString t = AnsichtText->toPlainText();
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return AnsiString::fromQString(t);
}

// Keeps pointers to the item and both lists for printing and for the address display, so they have
// to stay alive as long as the sheet is used. The previews come from Bildpfad1 and Bildpfad2,
// which this method leaves alone.
void TAnsicht::AnsichtFuellen(const TDaten& a, const TAddressLists* adressen, const THilfsDBLists* werte)
{
    Adresslisten = adressen;
    HilfsDBListen = werte;
    artikel_ = &a;
    for (QToolButton* b : {ZeigeBild1, ZeigeBild2})
        b->setChecked(false);
    // Also makes a button usable again that Bildknopf had disabled after a failed picture.
    ZeigeBild1->setEnabled(!a.Bild1.empty());
    ZeigeBild2->setEnabled(!a.Bild2.empty());
    ZeigeBildAlle->setEnabled(ZeigeBild1->isEnabled() || ZeigeBild2->isEnabled());
    ZeigeBildKeins->setEnabled(ZeigeBildAlle->isEnabled());

    // Works on a copy, so the lists of this call do not end up in the stored settings.
    Ansichtoptionen o = einstellungen_.Texte;
    o.Adresslisten = adressen;
    o.Hilfslisten = werte;
    Blatt = AnsichtBlattFuellen(dok_, a, dok_.KategorieVon(a), o);
    // An item with nothing for its caption: the program's name, not the
    // window system's stand-in (the internal application name).
    setWindowTitle(Blatt.Titel.empty() ? QString::fromLatin1(Produktname) : Blatt.Titel.toQString());
    AnsichtFirmaBild->clear();
    Wert("AnzBahngesellschaft")->setText(Blatt.Bahngesellschaft.toQString());
    for (const auto& [name, p] : Blatt.Paare) {
        QLabel* w = Wert(name.c_str());
        if (!w)
            continue;
        w->setText(p.Wert.toQString());
        // A decrease in value stands out in red; the next item may be normal again.
        const bool rot = name == "AnzWertsteigerung" && p.Wert.view().starts_with("-") && p.Wert != AnsiString("---");
        // Set for every value, red or not, because the labels are reused and would otherwise keep
        // the red of the previous item. A value of -5 turns red; the placeholder --- also starts
        // with a minus sign but is excluded.
        QPalette pal = w->palette();
        pal.setColor(QPalette::WindowText, rot ? QColor(Qt::red) : palette().color(QPalette::WindowText));
        w->setPalette(pal);
    }
    // Captions that come from the data rather than the language file.
    for (const char* name :
         {"AnzKollnummer", "AnzTendertyp", "AnzZusatz1", "AnzZusatz2", "AnzZusatz3", "AnzZusatz4", "AnzZusatz5",
          "AnzZusatz6", "AnzZusatz7", "AnzZusatz8", "AnzZusatz9", "AnzZusatz10", "AnzZusatz11"})
        if (QLabel* t = Titel(name))
            t->setText(Blatt.Paar(name).Titel.toQString());
    Anlagedatum->setText(
        (AnsiString(TxtAngelegt) + Blatt.Paar("AAngelegt").Wert + TxtLetzteAenderung + Blatt.Paar("AGeaendert").Wert)
            .toQString());
    AnsichtText->setPlainText(a.Notiz() ? a.Notiz()->Text.toQString() : QString());
    FelderSichtbar(a);
    // Lets the next call of AnsichtFirmaBildClick, which switches to the other picture, begin with
    // picture 1.
    Vorschauposition = 2;
}

// Hides caption and value together. A grid row with nothing visible in it takes no height, so the
// pairs below move up.
void TAnsicht::FelderSichtbar(const TDaten&)
{
    Wert("AnzBahngesellschaft")->setVisible(Blatt.BahngesellschaftSichtbar);
    for (const auto& [name, p] : Blatt.Paare) {
        if (QLabel* w = Wert(name.c_str()))
            w->setVisible(p.Sichtbar);
        if (QLabel* t = Titel(name.c_str()))
            t->setVisible(p.Sichtbar);
    }
}

// Draws the picture centred into the preview and returns whether that worked. A blank path leaves
// the present preview alone, whereas a picture that cannot be loaded clears it, so a caller that
// falls back has to draw the old one again.
bool TAnsicht::VorschaubildZeigen(const AnsiString& pfad)
{
    // Its destructor copies the preview to ABild2 on every way out of the method, early returns
    // included, so both tabs show the same picture.
    struct Spiegel {
        TAnsicht* s;
        ~Spiegel() { s->ABild2->setPixmap(s->AnsichtFirmaBild->pixmap()); }
    } spiegel{this};
    if (pfad.trimmed().empty())
        return false;
    AnsichtFirmaBild->clear();
    QImage bild;
    try {
        BildLaden(bild, pfad, dok_.Bilderverzeichnis);
    } catch (const std::exception&) {
        AnsichtFirmaBild->clear();
        return false;
    }
    if (bild.isNull())
        return false;
    const QSize flaeche = AnsichtFirmaBild->size();
    // A factor below 1 is never used, so small pictures keep their size. On the 239 x 104 canvas a
    // picture of 956 x 208 gives factors 4 and 2; the larger one wins, the result is 239 x 52 and
    // it starts 26 pixels down.
    const double fx = bild.width() > flaeche.width() ? double(bild.width()) / flaeche.width() : 1.0;
    const double fy = bild.height() > flaeche.height() ? double(bild.height()) / flaeche.height() : 1.0;
    const double f = std::max(fx, fy);
    const int b = int(bild.width() / f), h = int(bild.height() / f);
    QPixmap leinwand(flaeche);
    leinwand.fill(palette().color(QPalette::Button));
    {
        // The block ends the painter before the pixmap is handed to the label; a pixmap should not
        // be passed on while it is still being painted.
        QPainter p(&leinwand);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect((flaeche.width() - b) / 2, (flaeche.height() - h) / 2, b, h), bild);
    }
    AnsichtFirmaBild->setPixmap(leinwand);
    return true;
}

// Switches between the two previews, for a click as well as for the slideshow. With only picture 1
// present, position 1 tries 2, fails and returns to 1, so the preview seems to stay as it is.
void TAnsicht::AnsichtFirmaBildClick()
{
    const std::int32_t s = Vorschauposition;
    Vorschauposition = s == 1 ? 2 : 1;
    if (VorschaubildZeigen(Vorschauposition == 1 ? Bildpfad1 : Bildpfad2))
        return;
    // The failed attempt may have cleared the label, so resetting the number alone is not enough
    // and the old picture is drawn again.
    Vorschauposition = s;
    VorschaubildZeigen(s == 1 ? Bildpfad1 : Bildpfad2);
}

// List 0 serves the manufacturer's label and list 1 the dealer's. Without lists, or with an index
// past their end, the click has no effect.
void TAnsicht::AdresseZeigen(int listenindex, const AnsiString& name)
{
    if (!Adresslisten || listenindex >= Adresslisten->Anzahl())
        return;
    const TAddressList& l = Adresslisten->Liste(listenindex);
    if (!l.Vorhanden(name.view()))
        return;  // a label without a matching address does nothing
    const TAddress& adresse = l.SucheAnzeigename(name.view());
    if (const Adressanzeige& anzeige = AdressanzeigeStandard())
        anzeige(this, adresse, name.toQString());
}

void TAnsicht::AnzFirmaClick()
{
    // The label's text is the search key, so an address opens only if its display name matches
    // what the sheet shows.
    AdresseZeigen(0, AnsiString::fromQString(Wert("AnzFirma")->text()));
}
void TAnsicht::AnzHaendlerClick()
{
    AdresseZeigen(1, AnsiString::fromQString(Wert("AnzHaendler")->text()));
}

// Collects the events of widgets that have no signal of their own, plus the expose event of the
// sheet's window that FormShow waits for. Handled clicks return true and go no further; the rest
// goes to the base class.
bool TAnsicht::eventFilter(QObject* o, QEvent* e)
{
    // An expose event also comes when a window gets covered or hidden, hence the check of
    // isExposed. The flag is cleared before the pictures open, so they are opened once per show
    // and not at every later repaint.
    if (e->type() == QEvent::Expose && bilderNachAuftauchen_ && o == windowHandle() && windowHandle()->isExposed()) {
        bilderNachAuftauchen_ = false;
        if (isVisible())
            ZeigeBildAlleClick();
    }
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (o == Wert("AnzFirma")) {
            Guarded([&] { AnzFirmaClick(); });
            return true;
        }
        if (o == Wert("AnzHaendler")) {
            Guarded([&] { AnzHaendlerClick(); });
            return true;
        }
        if (o == AnsichtFirmaBild || o == ABild2 || o == AnsichtFirmaBild->parentWidget()
            || o == ABild2->parentWidget()) {
            AnsichtFirmaBildClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TAnsicht::NextClick()
{
    // The result is mrOk, as for the Ok button, so the caller has to look at this flag to know
    // that browsing is wanted. FormShow clears it at the next show.
    NaechsterGewuenscht = true;
    done(mrOk);
}

void TAnsicht::PrevClick()
{
    VorherigerGewuenscht = true;
    done(mrOk);
}

// The button's checked state is the order: checked opens the window, unchecked closes it. Callers
// therefore set the state first and call afterwards.
void TAnsicht::Bildknopf(QToolButton* knopf, bool istBild1)
{
    TBildfenster* fenster = istBild1 ? Bildfenster1 : Bildfenster2;
    if (knopf->isChecked()) {
        bool gezeigt = false;
        const QRect rahmen = RahmenVon(this);  // pictures go beside the sheet's frame
        try {
            // Without a picture window gezeigt stays false, and the button is treated like one
            // whose picture failed to load.
            if (fenster) {
                fenster->Bilderverzeichnis = dok_.Bilderverzeichnis;
                gezeigt = fenster->BildZeigen(istBild1 ? Bildpfad1 : Bildpfad2, AnsiString::fromQString(windowTitle()),
                                              rahmen.y(), rahmen.x(), rahmen.height(), rahmen.width(),
                                              istBild1 ? nullptr : Bildfenster1);
            }
        } catch (const std::exception&) {
            gezeigt = false;
        }
        if (!gezeigt) {
            // The button is unchecked before the method calls itself, so the inner call takes the
            // closing branch and the recursion ends there. Disabling then stops further attempts
            // until AnsichtFuellen runs again.
            knopf->setChecked(false);
            Bildknopf(knopf, istBild1);
            knopf->setEnabled(false);
        }
    } else if (fenster) {
        fenster->close();
    }
}

void TAnsicht::ZeigeBild1Click()
{
    Bildknopf(ZeigeBild1, true);
    // The second window was opened with the first as its neighbour argument. When the first one
    // opens or closes, the second is shown again so that it is placed from the current state.
    if (Bildfenster2 && Bildfenster2->isVisible()) {
        // An error here is dropped on purpose of this block: the first picture's button has
        // already been dealt with, and the second one's button keeps its state.
        try {
            Bildfenster2->Bilderverzeichnis = dok_.Bilderverzeichnis;
            const QRect rahmen = RahmenVon(this);
            Bildfenster2->BildZeigen(Bildpfad2, AnsiString::fromQString(windowTitle()), rahmen.y(), rahmen.x(),
                                     rahmen.height(), rahmen.width(), Bildfenster1);
        } catch (const std::exception&) {
        }
    }
}

void TAnsicht::ZeigeBild2Click()
{
    Bildknopf(ZeigeBild2, false);
}

void TAnsicht::ZeigeBildAlleClick()
{
    // Pictures shown already come up over the sheet again.
    for (TBildfenster* b : {Bildfenster1, Bildfenster2})
        if (b && b->isVisible())
            b->Heben();
    // Picture 1 goes first, because picture 2 is opened with Bildfenster1 as an argument. Buttons
    // already checked are skipped, so an open picture is not loaded again.
    if (!ZeigeBild1->isChecked() && ZeigeBild1->isEnabled()) {
        ZeigeBild1->setChecked(true);
        ZeigeBild1Click();
    }
    if (!ZeigeBild2->isChecked() && ZeigeBild2->isEnabled()) {
        ZeigeBild2->setChecked(true);
        ZeigeBild2Click();
    }
}

void TAnsicht::ZeigeBildKeinsClick()
{
    if (ZeigeBild1->isChecked()) {
        ZeigeBild1->setChecked(false);
        ZeigeBild1Click();
    }
    if (ZeigeBild2->isChecked()) {
        ZeigeBild2->setChecked(false);
        ZeigeBild2Click();
    }
}

// Stores the positions only while both windows exist and both are hidden; one visible window is
// enough to skip the whole step.
void TAnsicht::KontrollTimerTimer()
{
    if (!Bildfenster1 || !Bildfenster2 || Bildfenster1->isVisible() || Bildfenster2->isVisible())
        return;
    Programmeinstellungen.Fensterpositionen.Graphik_Oben = Bildfenster1->Rahmen().top();
    Programmeinstellungen.Fensterpositionen.Graphik_Links = Bildfenster1->Rahmen().left();
    Programmeinstellungen.Fensterpositionen.Graphik2_Oben = Bildfenster2->Rahmen().top();
    Programmeinstellungen.Fensterpositionen.Graphik2_Links = Bildfenster2->Rahmen().left();
}

void TAnsicht::ButtonDruckenMitBildClick()
{
    MitBild = true;
    // The destructor resets the flag even if printing throws; otherwise a later print without a
    // picture would include it.
    struct Zurueck {
        TAnsicht* s;
        ~Zurueck() { s->MitBild = false; }
    } zurueck{this};
    AnsichtmenuDateiDruckenClick();
}

// Does nothing before an item was filled in. Both print commands end here, and MitBild alone tells
// them apart.
void TAnsicht::AnsichtmenuDateiDruckenClick()
{
    if (!artikel_)
        return;
    // Created at the first print and then kept, so later prints from the same sheet use the same
    // printer object.
    if (!drucker_)
        drucker_ = std::make_unique<QPrinter>();
    AnsichtBlattDrucken(dok_, this, *drucker_, *artikel_, dok_.KategorieVon(*artikel_), MitBild, AnsichtText->font(),
                        Adresslisten, HilfsDBListen);
}

void TAnsicht::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

// An empty rectangle stands for no known screen; BildschirmAnpassen then leaves the sheet as it
// is.
QRect TAnsicht::Bildschirmbereich() const
{
    const QScreen* s = screen();
    return s ? s->availableGeometry() : QRect();
}

// Runs at every show event, so it has to cope with being repeated: flags are reset, the picture
// windows are hidden first, and the fitting to the screen remembers what it has already done.
void TAnsicht::FormShow()
{
    NaechsterGewuenscht = VorherigerGewuenscht = false;
    // The place is set once the size is known, so that bringing the frame
    // onto the screen sees the sheet as it will be shown, and before the
    // picture windows, which are put beside it; a sheet spread over the screen
    // just now keeps that place.
    const bool warAngepasst = BildschirmAngepasst;
    BildschirmAnpassen(Bildschirmbereich());
    // The stored place is skipped in one case only: when the call above has just spread the sheet.
    // A sheet that was never spread, or was spread at an earlier show, goes to the stored place.
    // Both pointers are needed, as one coordinate alone gives no position.
    if ((warAngepasst || !BildschirmAngepasst) && einstellungen_.WdLinksAnzeige && einstellungen_.WdObenAnzeige)
        RahmenSetzen(this, *einstellungen_.WdLinksAnzeige, *einstellungen_.WdObenAnzeige);
    if (einstellungen_.BilderBeimAnzeigen) {
        if (Bildfenster1)
            Bildfenster1->hide();
        if (Bildfenster2)
            Bildfenster2->hide();
        // The pictures go on the screen after the sheet: a window manager
        // keeps a window over its owner only when it knows the owner already.
        if (QWindow* h = windowHandle(); h && !h->isExposed()) {
            // Puts the opening off until eventFilter sees the expose event of this window. Without
            // a window handle, or with the window already on the screen, there is nothing to wait
            // for and the pictures open at once.
            bilderNachAuftauchen_ = true;
            // Removing first keeps the filter installed once, however often the sheet is shown.
            h->removeEventFilter(this);
            h->installEventFilter(this);
        } else {
            ZeigeBildAlleClick();
        }
    }
    // In view mode Enter or Space closes the sheet right away; in notes mode the Tab key has to
    // write into the text box.
    if (NurAnsicht) {
        Ok->setFocus();
    } else {
        AnsichtText->setTabChangesFocus(false);
    }
    // After AnsichtFuellen the position is 2, so this first switch shows picture 1, or picture 2
    // if the first cannot be shown.
    AnsichtFirmaBildClick();
}

void TAnsicht::BildschirmAnpassen(const QRect& r)
{
    if (r.isEmpty())
        return;
    auto* flaeche = static_cast<Blattflaeche*>(AnsichtFlaeche);
    // Too tall: shrink the notes box in steps of 10 pixels, with a floor,
    // so the buttons stay reachable; the buttons follow in the layout. A
    // sheet spread over the screen scrolls instead.
    while (!BildschirmAngepasst && frameGeometry().height() >= r.height() - 30 && AnsichtText->height() > 40) {
        AnsichtText->setFixedHeight(AnsichtText->height() - 10);
        // The layout and the window size have to follow at once, because the loop condition
        // measures the frame; with the old size it would shrink the box down to the limit every
        // time.
        layout()->activate();
        adjustSize();
    }
    // On a screen 1024 wide this applies from a frame width of 999. It happens once per sheet, as
    // the flag is not reset here, and it also ends the shrinking above for later shows.
    if (frameGeometry().width() >= r.width() - 25 && !BildschirmAngepasst) {
        BildschirmAngepasst = true;
        flaeche->Rollbar();
        layout()->activate();  // the window may now be smaller than its content
        // Has to come after Rollbar and the layout pass, since until then the content's minimum
        // size would keep the window from becoming this small.
        RahmenSetzen(this, r.left() + 1, r.top() + 1, r.width(), r.height() - 30);
    }
}

// Buttons, the menu entry and the close button of the frame all end here, as QDialog leads them to
// done. Positions are read before the base call, which hides the window. Unlike the timer, this
// saves each picture window that exists, visible or not.
void TAnsicht::done(int r)
{
    if (Bildfenster1) {
        Programmeinstellungen.Fensterpositionen.Graphik_Links = Bildfenster1->Rahmen().left();
        Programmeinstellungen.Fensterpositionen.Graphik_Oben = Bildfenster1->Rahmen().top();
    }
    if (Bildfenster2) {
        Programmeinstellungen.Fensterpositionen.Graphik2_Links = Bildfenster2->Rahmen().left();
        Programmeinstellungen.Fensterpositionen.Graphik2_Oben = Bildfenster2->Rahmen().top();
    }
    // Each coordinate is written only if the caller gave a target for it, so a sheet without these
    // pointers leaves no trace of its place.
    if (einstellungen_.WdLinksAnzeige)
        *einstellungen_.WdLinksAnzeige = RahmenVon(this).x();
    if (einstellungen_.WdObenAnzeige)
        *einstellungen_.WdObenAnzeige = RahmenVon(this).y();
    QDialog::done(r);
}
