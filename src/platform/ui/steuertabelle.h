#pragma once
// Forms built from tables of controls. One row names a control, binds it to
// the form's member, gives its design caption, the container and grid cell it
// sits in and its design state; a caption, an order or a size changes in one
// row. Rows come in creation order (the order the focus follows); a container
// comes before its children and lays them out in a grid of its own. The form
// itself is a container under its own name. A form's menu bar is built from
// a table of its own.

#include "platform/ui/klicklabel.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <iterator>
#include <span>
#include <type_traits>
#include <variant>

// Complete types: the table's members are filled by a cast from QWidget.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

class QAction;
class QMenu;
class QMenuBar;

namespace steuertabelle {

enum class Art {
    Rahmen,
    Register,
    Beschriftung,
    Schalter,
    Wahlknopf,
    Zeile,
    Auswahl,
    Gruppe,
    Knopf,
    Werkzeugknopf,
    Listenfeld,
    Tafel,
    Tabelle,
    Klickbeschriftung
};

enum Merkmal : unsigned {
    An = 1u,          // check box or radio button checked
    Versteckt = 2u,   // hidden in the design
    Gesperrt = 4u,    // disabled in the design
    Umbruch = 8u,     // label wraps its words
    NurLesen = 16u,   // read-only edit
    Verdeckt = 32u,   // edit that shows its characters as dots
    Liste = 64u,      // combo box without its own edit (a drop-down list)
    OhneRand = 128u,  // container without margins
    Mitte = 256u,     // label centred
    Rechts = 512u,    // label right-aligned
    Haken = 1024u,    // menu item with a check mark (An: set)
};

// Everything a row says but the member it fills.
struct Angaben {
    const char* name;  // the component name (objectName)
    const char* text;  // design caption or content, UTF-8; a tool button's hint (it shows a picture)
    const char* in;    // the container's name; nullptr: the caller places it
    int zeile = 0, spalte = 0, zeilen = 1, spalten = 1;
    unsigned merkmale = 0;
    int breite = 0;                   // largest width in pixels, 0: free
    const char* partner = nullptr;    // a label's buddy
    const char* eintraege = nullptr;  // a combo box's entries, separated by '|'
    int laenge = 0;                   // most characters an edit takes, 0: no limit
};

// Grid stretch of a container: a row (spalte < 0) or a column (zeile < 0).
struct Dehnung {
    const char* in;
    int zeile, spalte;
    int faktor = 1;
};

// One entry of a menu bar: a menu (in the bar, or in the menu named by in),
// an item or a separator.
enum class Menueart { Menue, Punkt, Trenner };
struct Menueangaben {
    Menueart art;
    const char* name;  // nullptr for a separator
    const char* text;  // design caption, UTF-8
    const char* in;    // the menu it sits in; nullptr: the bar
    unsigned merkmale = 0;
};

class Bauplan {
public:
    // nurText: labels show their text as it is (no rich text).
    Bauplan(QWidget* form, bool nurText);
    QWidget* bauen(Art art, const Angaben& a);
    void dehnen(std::span<const Dehnung> dehnungen);
    // A label's buddy, once both are built.
    void partnerSetzen(const Angaben& a);
    // A menu or separator gives nullptr, an item its action.
    QAction* menuepunkt(QMenuBar* leiste, const Menueangaben& m);
    // The control or container built under that name (nullptr: none).
    QWidget* teil(const char* name) const;
    QGridLayout* raster(const char* container);

private:
    QWidget* form_;
    bool nurText_;
    QHash<QString, QWidget*> teile_;
    QHash<QWidget*, QGridLayout*> raster_;
};

template <class Form>
using Feld = std::variant<std::monostate, QWidget * Form::*, QTabWidget * Form::*, QLabel * Form::*,
                          QCheckBox * Form::*, QRadioButton * Form::*, QLineEdit * Form::*, QComboBox * Form::*,
                          QGroupBox * Form::*, QPushButton * Form::*, QToolButton * Form::*, QListWidget * Form::*,
                          QFrame * Form::*, QTableWidget * Form::*, TKlickLabel * Form::*>;

template <class Form>
struct Zeile {
    Feld<Form> feld;  // the member that holds the control; monostate: a frame of the layout only
    Angaben angaben;
};

// The kind of control follows from the member's type.
template <class Form>
Art ArtVon(const Feld<Form>& f)
{
    constexpr Art arten[] = {
        Art::Rahmen,        Art::Rahmen,     Art::Register, Art::Beschriftung, Art::Schalter,
        Art::Wahlknopf,     Art::Zeile,      Art::Auswahl,  Art::Gruppe,       Art::Knopf,
        Art::Werkzeugknopf, Art::Listenfeld, Art::Tafel,    Art::Tabelle,      Art::Klickbeschriftung};
    static_assert(std::size(arten) == std::variant_size_v<Feld<Form>>, "one kind per member type");
    return arten[f.index()];
}

// Builds every row under form, fills the members and applies the stretches.
template <class Form>
void Bauen(Form& form, Bauplan& plan, std::span<const Zeile<Form>> zeilen, std::span<const Dehnung> dehnungen = {})
{
    for (const Zeile<Form>& z : zeilen) {
        QWidget* w = plan.bauen(ArtVon<Form>(z.feld), z.angaben);
        std::visit(
            [&](auto glied) {
                if constexpr (!std::is_same_v<decltype(glied), std::monostate>) {
                    using Zeiger = std::remove_reference_t<decltype(form.*glied)>;
                    form.*glied = static_cast<Zeiger>(w);
                }
            },
            z.feld);
    }
    for (const Zeile<Form>& z : zeilen)
        plan.partnerSetzen(z.angaben);
    plan.dehnen(dehnungen);
}

template <class Form>
struct Menuezeile {
    QAction* Form::*aktion;  // the member that holds an item; nullptr: none
    Menueangaben angaben;
};

// Builds the menus and items of the rows into the bar, in order, and fills
// the members.
template <class Form>
void MenueBauen(Form& form, Bauplan& plan, QMenuBar* leiste, std::span<const Menuezeile<Form>> zeilen)
{
    for (const Menuezeile<Form>& z : zeilen) {
        QAction* a = plan.menuepunkt(leiste, z.angaben);
        if (z.aktion)
            form.*z.aktion = a;
    }
}

}  // namespace steuertabelle
