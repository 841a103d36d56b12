// The category view: menu and toolbar entries, pseudo-categories, title and
// command states.

#include "mainwindow/hauptfenster.h"
#include "mainwindow/dialoge/vorlagekategorien.h"
#include "itemwindows/kategorieeditor.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/ui/dialogs.h"
#include "platform/format.h"
#include "platform/paths.h"

#include <QAction>
#include <QApplication>
#include "platform/ui/guard.h"
#include "settings/programm.h"
#include <QBitmap>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTableView>
#include <QToolBar>

namespace {

// Shortcut of the category at 0-based position i: digits, then Ctrl+digit,
// then Alt+digit; none from the 31st on.
QKeySequence Kategorietaste(int i)
{
    // A position outside 0 to 29 gets an empty key sequence, so the action simply has no shortcut.
    if (i < 0 || i >= 30)
        return {};
    // The digits follow the keyboard row: positions 0 to 8 give 1 to 9, the tenth gives 0.
    // Position 9 is therefore plain 0, position 10 is Ctrl+1 and position 25 is Alt+6.
    const int ziffer = (i % 10 == 9) ? 0 : i % 10 + 1;
    const Qt::Key taste = Qt::Key(Qt::Key_0 + ziffer);
    if (i < 10)
        return QKeySequence(taste);
    if (i < 20)
        return QKeySequence(Qt::CTRL | taste);
    return QKeySequence(Qt::ALT | taste);
}

// Toolbar bitmaps mark their background by the colour of the bottom-left pixel.
QPixmap Symbol(const QImage& bild)
{
    QPixmap p = QPixmap::fromImage(bild);
    // An image with an alpha channel keeps its own transparency. The height test keeps the
    // bottom-left pixel from being read at row -1 of an empty image.
    if (!bild.hasAlphaChannel() && bild.height() > 0)
        p.setMask(QBitmap::fromImage(bild.createMaskFromColor(bild.pixel(0, bild.height() - 1), Qt::MaskInColor)));
    return p;
}

// Returns an empty path when the category names no symbol file, which the menu build takes as "do
// not load". A name without a drive part is appended directly to Programmverzeichnis, with no
// separator added here.
QString Symbolpfad(const TKategorie& k)
{
    const QString name = NativePath(k.Symboldatei.toQString());
    if (name.isEmpty())
        return {};
    return HasDrivePart(name) ? name : Programmverzeichnis + name;
}

}  // namespace

// Each action is taken out of its menu or toolbar before it is deleted, and both vectors are
// emptied so that no pointer to a deleted action remains. KategorieMenueAufbauen only appends, so
// this has to run before every rebuild.
void THauptfenster::KategorieMenueLeeren()
{
    for (auto it = kategorieEintraege_.rbegin(); it != kategorieEintraege_.rend(); ++it) {
        Aktionen.MenuKategorie->removeAction(*it);
        delete *it;
    }
    kategorieEintraege_.clear();
    for (QAction* a : kategorieButtons_) {
        Aktionen.KategorieLeiste->removeAction(a);
        delete a;
    }
    kategorieButtons_.clear();
}

// Creates one menu action and one toolbar action per category, in the order of Dok.Kategorien.
// Both carry the category number (index + 1) in their "Tag" property, which KategorieKlick reads
// back.
void THauptfenster::KategorieMenueAufbauen()
{
    for (std::size_t i = 0; i < Dok.Kategorien.size(); ++i) {
        const TKategorie& k = *Dok.Kategorien[i];
        const QString name = k.Name.toQString();
        QImage bild;
        const QString pfad = Symbolpfad(k);
        // A file that cannot be loaded leaves the image null. The menu entry then has no icon, and
        // the button shows the short name instead.
        if (!pfad.isEmpty())
            bild.load(pfad);

        auto* m = new QAction(name, Aktionen.MenuKategorie);
        m->setShortcut(Kategorietaste(int(i)));
        m->setCheckable(true);
        m->setChecked(false);
        m->setProperty("Tag", int(i) + 1);
        if (!bild.isNull()) {
            // The menu shows only the leftmost square of a strip: from a 64x16 image it takes the
            // first 16x16 pixels.
            const QImage quadrat = bild.width() > bild.height() ? bild.copy(0, 0, bild.height(), bild.height()) : bild;
            m->setIcon(Symbol(quadrat));
        }
        // An unwanted entry is hidden, not skipped, so position i in both action lists remains
        // category i + 1.
        m->setVisible(k.Menueaufnahme != 0);
        connect(m, &QAction::triggered, this, &THauptfenster::KategorieKlick);
        Aktionen.MenuKategorie->addAction(m);
        kategorieEintraege_.push_back(m);

        auto* b = new QAction(name, Aktionen.KategorieLeiste);
        b->setObjectName(QStringLiteral("SpeedKategorie%1").arg(i + 1));
        b->setCheckable(true);
        b->setProperty("Tag", int(i) + 1);
        b->setToolTip(name);
        if (!bild.isNull()) {
            // A strip of glyphs: the first one is the button's normal face.
            const int glyphen = bild.height() > 0 ? bild.width() / bild.height() : 0;
            // The number of glyphs is width divided by height. An 80x16 image has five faces of 16
            // pixels and the first is cut out; a 96x16 image would give six, so it is used whole
            // and counts as one.
            const QImage glyph = glyphen >= 1 && glyphen <= 5 ? bild.copy(0, 0, bild.width() / glyphen, bild.height())
                                                              : bild;
            b->setIcon(Symbol(glyph));
            b->setProperty("Glyphen", glyphen >= 1 && glyphen <= 5 ? glyphen : 1);
        } else {
            b->setText(k.Kurzname.toQString());
        }
        b->setVisible(k.Buttonerz != 0);
        connect(b, &QAction::triggered, this, &THauptfenster::KategorieKlick);
        Aktionen.KategorieLeiste->addAction(b);
        kategorieButtons_.push_back(b);
    }
}

// Shared slot of the menu entries and the buttons. It finds the clicked action through sender(),
// so a direct call outside a signal does nothing.
void THauptfenster::KategorieKlick()
{
    auto* a = qobject_cast<QAction*>(sender());
    if (!a)
        return;
    const int kategorie = a->property("Tag").toInt();
    Guarded([&] { AnsichtWechseln(kategorie); });
}

// Marks the refill as a mere change of view, which lets DatenAnzeigen reuse the copied list
// instead of walking all items. Code that has changed items must call ZeigeKategorie directly.
void THauptfenster::AnsichtWechseln(std::int32_t kategorie)
{
    // The destructor resets the flag even when ZeigeKategorie throws; a flag left set would make
    // later refills take the copy.
    struct Zuruecksetzen {
        bool& flag;
        ~Zuruecksetzen() { flag = false; }
    } zurueck{ansichtWechsel_};
    ansichtWechsel_ = true;
    ZeigeKategorie(kategorie);
}

void THauptfenster::MenuKategorieAlleartikelClick()
{
    // Title and mask are cleared here because ZeigeKategorie drops them only for views other than
    // KategorieAlle.
    Pseudotitel.clear();
    PseudokategorieAus();
    AnsichtWechseln(KategorieAlle);
}

// A pseudo-category is the view of all items narrowed by a mask. Title and mask must be set before
// the switch, since the window title and the refill read them. The index is used unchecked and has
// to lie within Pseudokategorien.
void THauptfenster::PseudokategorieKlick(int index)
{
    const Pseudoansicht& p = Pseudokategorien[std::size_t(index)];
    Pseudotitel = p.titel;
    Pseudokategorie = p.maske;
    AnsichtWechseln(KategorieAlle);
}

// Sets the view and refreshes everything that depends on it. The two "Behalten" values leave the
// current category as it is, so callers can refresh title and rows without knowing the view.
void THauptfenster::ZeigeKategorie(std::int32_t c)
{
    if (c != KategorieBehalten && c != KategorieBehalten2)
        Dok.AktuelleKategorie = c;

    QString titel = QLatin1String(Produktname) + TitelKategorieteil().toQString() + TitelDateiteil().toQString();
    if (!Filtertitel.empty())
        titel += QStringLiteral(" - ") + Filtertitel.toQString();
    if (!Dok.Bearbeitbar)
        titel += QStringLiteral(" ") + QLatin1String(TxtSchreibgeschuetzt);
    setWindowTitle(titel);

    // The marks of the view's menu items and buttons follow with the refill.
    if (Dok.AktuelleKategorie != KategorieAlle) {
        // A pseudo-category applies only within the view of all items, so its mask goes before the
        // rows are refilled.
        PseudokategorieAus();
        Pseudotitel.clear();
    }

    SpaltentitelSetzen();
    DatenAnzeigen();
    StatusBreitenSetzen();
}

// A valid category number gives that category's name. Otherwise the title of a pseudo-category is
// used, if one is set, and last the general text for all items.
AnsiString THauptfenster::KategorieTitel() const
{
    if (!Dok.Kategorien.empty() && Dok.AktuelleKategorie > 0 && Dok.AktuelleKategorie < KategorieAlle
        && Dok.KategorienummerGueltig(Dok.AktuelleKategorie))
        return Dok.Kategorien[std::size_t(Dok.AktuelleKategorie - 1)]->Name;
    if (!Pseudotitel.empty())
        return Pseudotitel;
    return TxtAlleArtikel;
}

// KategorieTitel reads the current category from the document, so the number is swapped in for the
// call and then put back. No view is refreshed in between.
AnsiString THauptfenster::KategorieTitelVon(std::int32_t kategorie)
{
    const std::int32_t vorher = Dok.AktuelleKategorie;
    Dok.AktuelleKategorie = kategorie;
    AnsiString t = KategorieTitel();
    Dok.AktuelleKategorie = vorher;
    return t;
}

// Category 0 means that no view is shown, so the window title gets no category part.
AnsiString THauptfenster::TitelKategorieteil()
{
    if (Dok.AktuelleKategorie == 0)
        return {};
    return AnsiString(" - ") + TxtGesamtansicht + " " + KategorieTitel();
}

AnsiString THauptfenster::TitelDateiteil() const
{
    if (Dok.AktuelleDatei.isEmpty())
        return {};
    return AnsiString(" - ") + AnsiString::fromQString(Dok.Dateibasisname);
}

void THauptfenster::TitelAnzeigen()
{
    // The task bar shows the window's own title, which ZeigeKategorie keeps;
    // no display name is appended to it.
    QApplication::setApplicationDisplayName(QString());
}

// While gesperrt_ is set, dokumentGezeigt_ is left unchanged; the commands are still evaluated
// anew.
void THauptfenster::AktionenFreigeben()
{
    if (!gesperrt_)
        dokumentGezeigt_ = true;
    listenpflege_ = true;
    BefehleFreigeben();
}

void THauptfenster::AktionenSperren()
{
    dokumentGezeigt_ = false;
    gesperrt_ = true;
    // The lookup lists belong to no document: they stay open to editing.
    listenpflege_ = true;
    BefehleFreigeben();
}

// Marks each extra field whose trimmed name differs between the first category and any other one.
// The flags are indexed 1 to 11 like the field numbers, while the names are stored from 0.
void THauptfenster::ZusatzfeldnamenPruefen()
{
    ZusatzfeldUnterschiedlich.fill(false);
    if (Dok.Kategorien.size() < 2)
        return;
    const TKategorie& erste = *Dok.Kategorien[0];
    // The unsigned index can count down here because at least two categories exist and the loop
    // stops at 1.
    for (std::size_t i = Dok.Kategorien.size() - 1; i >= 1; --i)
        for (int k = 1; k <= 11; ++k)
            if (Dok.Kategorien[i]->Zusatznamen[std::size_t(k - 1)].trimmed().view()
                != erste.Zusatznamen[std::size_t(k - 1)].trimmed().view())
                ZusatzfeldUnterschiedlich[std::size_t(k)] = true;
}

// A single category supplies its own name. In the view of all items a name is used only if all
// categories agree on it: if field 3 is named differently in two of them, the heading is "Extra
// 3". A blank name gives the same fallback.
AnsiString THauptfenster::ZusatzfeldName(int k) const
{
    if (k < 1 || k > 11)
        return {};
    AnsiString name;
    if (Dok.AktuelleKategorie > 0 && Dok.AktuelleKategorie < KategorieAlle
        && Dok.KategorienummerGueltig(Dok.AktuelleKategorie))
        name = Dok.Kategorien[std::size_t(Dok.AktuelleKategorie - 1)]->Zusatznamen[std::size_t(k - 1)];
    else if (ZusatzfeldUnterschiedlich[std::size_t(k)])
        name = FormatAnsi("Extra %d", {k});
    else if (!Dok.Kategorien.empty())
        name = Dok.Kategorien[0]->Zusatznamen[std::size_t(k - 1)];
    if (name.trimmed().empty())
        return FormatAnsi("Extra %d", {k});
    return name.trimmed();
}

// The templates are separate objects filled from the present categories, so replacing or removing
// an entry of Dok.Kategorien leaves the list of templates intact.
void THauptfenster::VorlagekategorienMerken()
{
    Dok.FehlendeVorlagekategorien.clear();
    Dok.Vorlagekategorien.clear();
    for (const auto& k : Dok.Kategorien) {
        auto kopie = std::make_unique<TKategorie>();
        kopie->Zuweisen(*k);
        Dok.Vorlagekategorien.push_back(std::move(kopie));
    }
}

void THauptfenster::MenuExtrasDatenstrukturClick()
{
    if (MessageDlg(QString::fromLatin1(TxtDatenstrukturFrage), MsgDlgType::Warning, mbYesNo) != mrYes)
        return;
    DatenstrukturAngleichen();
    // The categories and the sort keys changed: closing must ask to save.
    SetzeGeaendert(true);
}

void THauptfenster::MenuExtrasKategorienClick()
{
    if (!KategorienDefinieren(Dok, this, Programmeinstellungen.Sammlerkatalog))
        return;
    // New categories and renumbered items: menu, buttons, headings and marks
    // follow them, and all items are shown.
    KategorieMenueLeeren();
    KategorieMenueAufbauen();
    AktionenFreigeben();
    ZeigeKategorie(KategorieAlle);
    SetzeGeaendert(true);
    KatMarkenSetzen();
    ZusatzfeldnamenPruefen();
}

// The categories are aligned first, because menu, marks and view are all built from them. If there
// are still fewer categories than templates, the command for taking over categories runs before
// the items are sorted.
void THauptfenster::DatenstrukturAngleichen()
{
    KategorienAngleichen(Dok.Kategorien, Dok.Vorlagekategorien);
    // Names, icons, switches and layouts may have changed: menu, buttons and
    // marks follow them.
    KategorieMenueLeeren();
    KategorieMenueAufbauen();
    KatMarkenSetzen();
    ZeigeKategorie(1);
    if (Dok.Kategorien.size() < Dok.Vorlagekategorien.size())
        MenuExtrasKategorienUebernahmeClick();
    Dok.StandardsortierungAktiv = true;
    // All three sort keys return to the default before sorting.
    Dok.Sortierfelder = {StandardSortierung, StandardSortierung, StandardSortierung};
    DatenSortieren();
    MessageDlg(QString::fromLatin1(TxtAngleichenFertig), MsgDlgType::Information, mbOK);
    // DatenAnzeigen removes the sort's busy text after a refill; here the panel is emptied once
    // the closing message is confirmed.
    Panels[0]->clear();
}
