// The item list: layout, refill, row mapping, column changes and totals.

#include "mainwindow/hauptfenster.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/ui/dialogs.h"
#include "settings/programm.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace {
constexpr const char* TxtAnzeigefehler = "An error occurred while the data were shown. Code: RazuP2720";
constexpr const char* TxtAngleichenFrage =
    "The categories have a different appearance. Should I equalize the categories appearance to this one?";
}

// Forwards to the overload below so that the choice of layout exists once. The cast is harmless as
// that overload only looks up and writes nothing.
const TZellen& THauptfenster::AngezeigtesLayout() const
{
    return const_cast<THauptfenster*>(this)->AngezeigtesLayout();
}

// Returns a reference into the document, so a change to the result changes the stored layout. The
// common column list serves the view of all items and any number that names no existing category.
TZellen& THauptfenster::AngezeigtesLayout()
{
    if (!Dok.Kategorien.empty() && Dok.AktuelleKategorie != KategorieAlle
        && Dok.KategorienummerGueltig(Dok.AktuelleKategorie))
        return Dok.Kategorien[std::size_t(Dok.AktuelleKategorie - 1)]->Spalten;
    return Dok.Spaltenliste;
}

// Makes the same choice as AngezeigtesLayout. The two conditions have to stay alike, or the mark
// would belong to a different layout than the one shown.
const TKatMarke& THauptfenster::AngezeigteMarke() const
{
    if (!Dok.Kategorien.empty() && Dok.AktuelleKategorie != KategorieAlle
        && Dok.KategorienummerGueltig(Dok.AktuelleKategorie))
        return Dok.Kategorien[std::size_t(Dok.AktuelleKategorie - 1)]->Marke;
    return Marken;
}

// Decides whether an item is a row of the current view; category 0 shows none.
// ZeilenAusListenstand answers the same question from the copy, so a change to the rule belongs in
// both.
bool THauptfenster::IstZeile(const TDaten& a) const
{
    if (Dok.AktuelleKategorie == 0)
        return false;
    return (Dok.AktuelleKategorie == KategorieAlle || a.Kategorienummer == Dok.AktuelleKategorie) && FilterPasst(a);
}

void THauptfenster::ZeilenAusListenstand(std::vector<ArtikelHandle>& zeilen, Listensummen& summen) const
{
    // IstZeile on the copy: the item itself is read only when a filter
    // decides.
    const std::int32_t ansicht = Dok.AktuelleKategorie;
    if (ansicht == 0)
        return;
    const bool alle = !EinzelneKategorie();
    const bool pseudo = !Filter.Aktiv() && alle && Pseudokategorie != KeinePseudomaske;
    // Per category number (0: numbers outside the categories): whether a
    // pseudo-category lists its items. Taken as signed, as the filter does.
    std::vector<std::uint8_t> artPasst;
    if (pseudo) {
        artPasst.assign(Dok.Kategorien.size() + 1, 0);
        // An AND result with the sign bit set is negative and so counts as no match, as does zero.
        artPasst[0] = std::int32_t(LeereKategorie().Kategorieart & Pseudokategorie) > 0;
        for (std::size_t i = 0; i < Dok.Kategorien.size(); ++i)
            artPasst[i + 1] = std::int32_t(Dok.Kategorien[i]->Kategorieart & Pseudokategorie) > 0;
    }
    // The view of all items may need every entry, so space is reserved at once. For a single
    // category the count is unknown and the vector grows as needed.
    zeilen.reserve(ansicht == KategorieAlle ? listenstand_.size() : 0);
    for (const Listeneintrag& e : listenstand_) {
        if (ansicht != KategorieAlle && e.kategorie != ansicht)
            continue;
        bool passt = true;
        // An active filter decides alone through FilterPasst; the prepared table is used only
        // without one. With neither, each entry of the view is a row.
        if (Filter.Aktiv())
            passt = FilterPasst(*e.artikel);
        else if (pseudo)
            passt = artPasst[Dok.KategorienummerGueltig(e.kategorie) ? std::size_t(e.kategorie) : 0];
        if (!passt)
            continue;
        zeilen.push_back(e.artikel);
        // The sums are built from the copied figures, so the item need not be read for them.
        summen.Hinzu(e.stueck, e.katalogwert, e.kaufpreis, e.schaetzwert);
    }
}

// Compares the copy with the display list at three points: same head, same number of items, and no
// successor after the last entry. The emptiness test comes first because front and back need an
// element. The copied figures themselves are not compared.
bool THauptfenster::ListenstandGilt(const std::vector<Listeneintrag>& stand) const
{
    return !stand.empty() && stand.front().artikel == Dok.Anzeigeliste && stand.size() == std::size_t(Dok.Artikelanzahl)
        && !stand.back().artikel->AnzeigeNachfolger();
}

// Takes one item out of the copy and keeps the rest in ohneGeloeschten_. It has to run while the
// item is still linked and counted, as otherwise ListenstandGilt fails and nothing is kept.
void THauptfenster::ListenstandOhne(ArtikelHandle a)
{
    ohneGeloeschten_.clear();
    if (ListenstandGilt(listenstand_)) {
        const auto it = std::find_if(listenstand_.begin(), listenstand_.end(),
                                     [a](const Listeneintrag& e) { return e.artikel == a; });
        if (it != listenstand_.end()) {
            listenstand_.erase(it);
            ohneGeloeschten_ = std::move(listenstand_);
        }
    }
    // Leaves the main copy empty in every case, including after the move, so the next refill walks
    // the items again.
    listenstand_.clear();
}

// Recomputes the marks of the common list and of each category from their layouts; needed after
// any change to these, since AngezeigteMarke returns the stored values.
void THauptfenster::KatMarkenSetzen()
{
    MarkeSetzen(Marken, Dok.Spaltenliste);
    for (auto& k : Dok.Kategorien)
        MarkeSetzen(k->Marke, k->Spalten);
}

// Refreshes the option snapshot, headings and widths for the current view. The extra field names
// are put into the snapshot before the model's headings are set, as they depend on the category
// shown.
void THauptfenster::SpaltentitelSetzen()
{
    Optionenstand = ListenoptionenAusEinstellungen();
    for (int k = 1; k <= 11; ++k)
        Optionenstand.Zusatzfeldnamen[std::size_t(k - 1)] = ZusatzfeldName(k);
    const TZellen& layout = AngezeigtesLayout();
    Modell->TitelSetzen();
    // The flag is raised while the program itself resizes sections, to tell this apart from the
    // user dragging a column.
    ueberKopf_ = true;
    QHeaderView* kopf = Datenbereich->horizontalHeader();
    // A negative stored width becomes 0, which the header accepts as a section size.
    for (std::size_t i = 0; i < layout.size(); ++i)
        kopf->resizeSection(int(i), std::max(0, int(layout[i].Breite)));
    ueberKopf_ = false;
}

// Collects rows and totals for the current view, hands the rows to the model and then updates
// commands, headings, status bar and pictures. Rows come from the copied list after a view switch,
// otherwise from the items' display chain, which also renews the copy.
void THauptfenster::DatenAnzeigen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Listensummen summen;
    // Sorting comes before the copy is checked, because a new order can change the head and the
    // end of the display chain.
    if (NeuSortieren) {
        DatenSortieren();
        NeuSortieren = false;
    }

    std::vector<ArtikelHandle> zeilen;
    const int alteZeile = Datenbereich->currentIndex().row();
    // The copy serves only a view switch, and only while it still holds the
    // display order from its head to its end and counts every item.
    const bool ausKopie = ansichtWechsel_ && ListenstandGilt(listenstand_);
    try {
        if (ausKopie) {
            ZeilenAusListenstand(zeilen, summen);
        } else {
            listenstand_.clear();
            listenstand_.reserve(std::size_t(std::max(0, Dok.Artikelanzahl)));
            for (ArtikelHandle a = Dok.Anzeigeliste; a; a = a->AnzeigeNachfolger()) {
                listenstand_.push_back(
                    {a, a->Kategorienummer, a->Stueck, a->Katalogwert, a->Kaufpreis, a->Schaetzwert});
                if (IstZeile(*a)) {
                    zeilen.push_back(a);
                    summen.Hinzu(*a);
                }
            }
            // A list that does not hold every item is no copy to switch on.
            if (listenstand_.size() != std::size_t(Dok.Artikelanzahl))
                listenstand_.clear();
        }
    } catch (const std::exception&) {
        // A half-built copy must not serve a later switch. The rows and sums gathered before the
        // failure are still shown.
        listenstand_.clear();
        MessageDlg(QString::fromUtf8(TxtAnzeigefehler), MsgDlgType::Error, mbOK);
    }
    SummePositionen = summen.Positionen;
    SummeStueck = summen.Stueck;
    SummeKatalogwert = summen.Katalogwert;
    SummeKaufpreis = summen.Kaufpreis;
    SummeSchaetzwert = summen.Schaetzwert;

    // The count is taken now because the vector is moved into the model on the next line.
    const std::size_t anzahl = zeilen.size();
    Modell->Neufuellen(std::move(zeilen));
    BefehleFreigeben();  // rows, view and write protection may all have changed
    SpaltentitelSetzen();
    // With 12 rows left, former row 40 becomes row 11; with no current row before (-1), row 0 is
    // chosen. An empty list is skipped, as the clamp would have an upper bound of -1.
    if (anzahl > 0) {
        // The current row stays where it was, as far as the rows reach; its
        // pictures come below.
        const int zeile = std::clamp(alteZeile, 0, int(anzahl) - 1);
        const Bilderhalt halt(bilderHalten_);
        Datenbereich->setCurrentIndex(Modell->index(zeile, 0));
    }

    StatusPreisZeigen(Programmeinstellungen.StatusPreisModus);
    StatusMengeZeigen(Programmeinstellungen.StatusMengenModus);
    ArtikelbilderZeigen();
    // The sort's busy mark ends with the refill ("Picture not found!" stays).
    if (Panels[0]->text().startsWith(Sortiertext()))
        Panels[0]->clear();
    QApplication::restoreOverrideCursor();
}

// Builds the text from the stored totals, so the user can change the mode without a refill. A mode
// that yields no text leaves both the panel and the saved setting untouched.
void THauptfenster::StatusPreisZeigen(int modus)
{
    Listensummen s;
    s.Katalogwert = SummeKatalogwert;
    s.Kaufpreis = SummeKaufpreis;
    s.Schaetzwert = SummeSchaetzwert;
    s.Stueck = SummeStueck;
    s.Positionen = SummePositionen;
    const std::optional<QString> text = StatusPreisText(Dok, modus, s);
    if (!text)
        return;
    Panels[2]->setText(*text);
    Programmeinstellungen.StatusPreisModus = modus;
    StatushakenSetzen();
    StatusBreitenSetzen();
}

// Works like StatusPreisZeigen but passes only the piece and row counts.
void THauptfenster::StatusMengeZeigen(int modus)
{
    Listensummen s;
    s.Stueck = SummeStueck;
    s.Positionen = SummePositionen;
    const std::optional<QString> text = StatusMengenText(modus, s);
    if (!text)
        return;
    Panels[1]->setText(*text);
    Programmeinstellungen.StatusMengenModus = modus;
    StatushakenSetzen();
    StatusBreitenSetzen();
}

// Also stores the result in ZeilenArtikel, so the call updates that member as well as returning
// the item.
ArtikelHandle THauptfenster::AktuellerArtikel()
{
    ZeilenArtikel = Modell->Artikel(Datenbereich->currentIndex().row());
    return ZeilenArtikel;
}

void THauptfenster::ZeigeArtikel(ArtikelHandle a)
{
    if (!a)
        return;
    // Mostly the item of the current row (after a command on it): found
    // without asking the model to index every row.
    const QModelIndex jetzt = Datenbereich->currentIndex();
    if (jetzt.isValid() && Modell->Artikel(jetzt.row()) == a) {
        Datenbereich->scrollTo(jetzt);
        return;
    }
    const int zeile = Modell->ZeileVon(a);
    // An item outside the current view has no row; selection and scroll position then stay as they
    // are.
    if (zeile < 0)
        return;
    const QModelIndex i = Modell->index(zeile, 0);
    Datenbereich->setCurrentIndex(i);
    Datenbereich->scrollTo(i);
}

// Without the setting, layouts are never equalized. The question appears only while LayoutsGleich
// is 0: agreeing leads to SpaltenAngleichen, which sets it to 1, while refusing keeps it at 0 and
// so the question returns at the next change of width.
bool THauptfenster::AngleichenErlaubt()
{
    if (!Programmeinstellungen.KategorienGleich)
        return false;
    if (Programmeinstellungen.KategorienGleichFrage && !Dok.LayoutsGleich)
        return MessageDlg(QString::fromLatin1(TxtAngleichenFrage), MsgDlgType::Confirmation, mbYesNo) == mrYes;
    return true;
}

void THauptfenster::SpaltenAngleichen(std::int32_t ansicht)
{
    // The source is copied because it is itself one of the layouts overwritten below.
    TZellen quelle = (ansicht != KategorieAlle && Dok.KategorienummerGueltig(ansicht))
        ? Dok.Kategorien[std::size_t(ansicht - 1)]->Spalten
        : Dok.Spaltenliste;
    Dok.Spaltenliste = quelle;
    for (auto& k : Dok.Kategorien)
        k->Spalten = quelle;
    KatMarkenSetzen();
    Dok.LayoutsGleich = 1;
    SetzeGeaendert(true);
}

// Acts only after a column was dragged. It stores the widths of all columns, since the header
// holds the current sizes, and then spreads the layout to all categories or notes that the layouts
// now differ.
void THauptfenster::DatenbereichMouseUp()
{
    if (!SpaltenbreitenGezogen)
        return;
    TZellen& layout = AngezeigtesLayout();
    QHeaderView* kopf = Datenbereich->horizontalHeader();
    for (int i = int(layout.size()) - 1; i >= 0; --i)
        layout[std::size_t(i)].Breite = kopf->sectionSize(i);
    SpaltenbreitenGezogen = false;
    if (AngleichenErlaubt())
        SpaltenAngleichen(Dok.AktuelleKategorie);
    else
        Dok.LayoutsGleich = 0;
}

// First undoes the header's own move, with ueberKopf_ raised because moveSection reports a move
// again. Then it moves the column within the layout, so that header section i always stands for
// layout entry i.
void THauptfenster::DatenbereichColumnMoved(int von, int nach)
{
    // The heading keeps its logical order: the layout itself moves.
    QHeaderView* kopf = Datenbereich->horizontalHeader();
    ueberKopf_ = true;
    kopf->moveSection(nach, von);
    ueberKopf_ = false;
    TZellen& layout = AngezeigtesLayout();
    if (von < 0 || nach < 0 || std::size_t(von) >= layout.size() || std::size_t(nach) >= layout.size() || von == nach)
        return;
    // Copied before the erase, which would invalidate a reference. Moving 1 to 3 turns A B C D
    // into A C D and then A C D B; the target index needs no correction in either direction.
    const TZelle z = layout[std::size_t(von)];
    layout.erase(layout.begin() + von);
    layout.insert(layout.begin() + nach, z);
    SpaltentitelSetzen();
    Modell->ZellenGeaendert();
    SetzeGeaendert(true);
}
