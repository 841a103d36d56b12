// The item commands of the main window: New, Change, Delete, the quick price
// change, the currency conversion, the lookup for the current item, and Copy,
// Cut and Paste through the private clipboard. The work without widgets is
// in artikelbefehle and zwischenablage.

#include "mainwindow/hauptfenster.h"

#include "itemwindows/bildsuche.h"
#include "itemwindows/eingabefenster.h"
#include "itemwindows/core/eingabewerte.h"
#include "mainwindow/core/artikelbefehle.h"
#include "mainwindow/dialoge/preisfenster.h"
#include "mainwindow/dokumentbefehle.h"
#include "mainwindow/core/zwischenablage.h"
#include "model/dokument.h"
#include "model/kategorie.h"
#include "model/texte.h"
#include "platform/datetime.h"
#include "platform/ui/dialogs.h"
#include "platform/format.h"
#include "platform/ui/modaldialog.h"
#include "platform/paths.h"
#include "settings/einstellungswerte.h"
#include "subsidiary/adressen.h"
#include "settings/programm.h"
#include "settings/sprachdatei.h"
#include "pictures/bildladen.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace {
inline constexpr const char* TxtPreisUngueltig = "The price is not a number. The old price is kept.";
inline constexpr const char* TxtOnlineSuchen = "Online - searching image";
inline constexpr const char* TxtOnlineLaden = "Online - loading image";
inline constexpr const char* TxtOffline = "Offline";
inline constexpr const char* TxtKeineBilder =
    "These files named by the pasted article could not be read as pictures and were not copied into the "
    "picture folder; the article keeps their names:";
inline constexpr const char* TxtKeineBilderEingabe =
    "These files could not be read as pictures and were not copied into the picture folder; the article keeps "
    "their names:";

// The entry window, shown through the test seam.
void EingabeZeigen(TFensterEingabeFenster& f)
{
    // Both flags are cleared before each showing because the callers loop on KategorieGewechselt:
    // a true left from the last pass would open the window again after a plain OK.
    f.Weiterer = false;
    f.KategorieGewechselt = false;
    DialogAusfuehren(f);
}
}  // namespace

Bildkopie THauptfenster::BildkopieEinstellungen()
{
    Bildkopie k;
    k.Bilderverzeichnis = Dok.Bilderverzeichnis;
    // At most one of Immer and Nachfragen is true; with any other setting both are false. The
    // question, the copying and the picture test go in as callbacks, so the code that receives k
    // needs no dialog of its own.
    k.Immer = Programmeinstellungen.Bilder == Einstellungswerte::Bildkopieren::Immer;
    k.Nachfragen = Programmeinstellungen.Bilder == Einstellungswerte::Bildkopieren::Nachfragen;
    k.Fragen = [] {
        return MessageDlg(QString::fromLatin1(TxtBildKopierenFrage), MsgDlgType::Confirmation, mbYesNo) == mrYes;
    };
    k.Kopieren = [](const QString& quelle, const QString& ziel) { return DateiKopieren(quelle, ziel); };
    // What the picture windows can show: the program's own picture loading.
    k.IstBild = [](const QString& datei) { return IstBilddatei(datei); };
    return k;
}

void THauptfenster::HoechsteNummerErmitteln()
{
    ArtikelBefehle.HoechsteNummerErmitteln();
}

// The entry window and the boxes as the item commands' dialogs.
class THauptfenster::Eingabedialoge final : public Artikeldialoge {
public:
    Eingabedialoge(THauptfenster& w, TFensterEingabeFenster* f) : w_(w), f_(f) {}

    Antwort Neu(TDaten& neu) override
    {
        TFensterEingabeFenster& f = *f_;
        f.ModusSetzen(Eingabemodus::Neu, neu.Kategorienummer);
        f.VorgabenGesetzt = false;
        // Loaded once, before the loop: a change of category sets the mode again and reopens the
        // window, but does not load the item over what was entered.
        f.ArtikelLaden(neu);
        for (;;) {
            EingabeZeigen(f);
            if (!f.KategorieGewechselt)
                break;
            // The main window keeps showing its category.
            neu.Kategorienummer = f.GewaehlteKategorie;
            f.ModusSetzen(Eingabemodus::Neu, f.GewaehlteKategorie);
        }
        // A change of category inside the loop is not reported: kategorieGewechselt is false in
        // each answer for a new item.
        return Uebernehmen(&neu, false);
    }
    Antwort Aendern(ArtikelHandle a, const std::function<bool()>& weiterMoeglich) override
    {
        TFensterEingabeFenster& f = *f_;
        f.ModusSetzen(Eingabemodus::Aendern, a->Kategorienummer);
        f.VorgabenGesetzt = false;
        f.ArtikelLaden(*a);
        // The main window moves to the item before the entry window opens, so both show the same
        // one when the command goes on to a further item.
        w_.ZeigeArtikel(a);
        bool gewechselt = false;
        // The entry window enables "Further article" with OK as the user
        // types; after the last item of the view the command says so.
        (void)weiterMoeglich;
        f.EingabeNaechster->setEnabled(true);
        for (;;) {
            EingabeZeigen(f);
            if (!f.KategorieGewechselt)
                break;
            gewechselt = true;
            // Written into the item at once, before the user has confirmed, so that the view
            // opened below contains it. Cancel does not take it back in this method; the answer
            // only reports gewechselt, and KategorieZurueck restores the view.
            a->Kategorienummer = f.GewaehlteKategorie;
            // The main window follows the item into its new category.
            if (w_.Dok.AktuelleKategorie != KategorieAlle)
                w_.Dok.AktuelleKategorie = f.GewaehlteKategorie;
            w_.ZeigeKategorie(a->Kategorienummer);
            f.ModusSetzen(Eingabemodus::Aendern, f.GewaehlteKategorie);
        }
        return Uebernehmen(a, gewechselt);
    }
    void KategorieZurueck(std::int32_t alteKategorie) override
    {
        // With all categories shown the view does not depend on the item's category, so there is
        // nothing to switch back.
        if (w_.Dok.AktuelleKategorie != KategorieAlle && w_.Dok.AktuelleKategorie != alteKategorie)
            w_.ZeigeKategorie(alteKategorie);
    }
    bool Loeschen(ArtikelHandle a, bool ausschneiden) override
    {
        TFensterEingabeFenster& f = *f_;
        f.ModusSetzen(ausschneiden ? Eingabemodus::Ausschneiden : Eingabemodus::Loeschen, a->Kategorienummer);
        f.ArtikelLaden(*a);
        EingabeZeigen(f);
        // The window's copy is dropped whatever the user chose; the item itself is not touched
        // here. Only Bestaetigt carries the decision out.
        f.ArtikelFreigeben();
        return f.Bestaetigt;
    }
    void Loslassen(ArtikelHandle a) override
    {
        // First the model gives up all its rows, so that no repaint can reach the item once it is
        // freed. Then the other holders let go: the list copy, the start of the continued search,
        // and in ArtikelGeht the running lookups and the row item. A new member that keeps an
        // ArtikelHandle has to be cleared here as well.
        w_.Modell->Neufuellen({});
        w_.ListenstandOhne(a);
        if (w_.Suche.WeitersuchenStart() == a)
            w_.WeitersuchenSetzen(nullptr);
        w_.ArtikelGeht(a);
    }
    bool AlleArtikel(const std::function<void(const TDaten&)>& f) const override
    {
        // False means that f has not run for a single item, so the caller can still do the whole
        // walk in another way without counting anything twice.
        if (!w_.ListenstandGilt(w_.ohneGeloeschten_))
            return false;
        // The items lie anywhere in memory: each is asked for a few steps
        // ahead, so their loads overlap instead of waiting one by one.
        const auto& stand = w_.ohneGeloeschten_;
        // Item i asks for item i + 16. With 100 items the steps 0 to 83 prefetch and the last 16
        // do not, which keeps the index inside the list. Only the address of Inventarnummer is
        // formed, so the item is not read early.
        constexpr std::size_t Vorlauf = 16;
        for (std::size_t i = 0; i < stand.size(); ++i) {
            if (i + Vorlauf < stand.size())
                __builtin_prefetch(&stand[i + Vorlauf].artikel->Inventarnummer);
            f(*stand[i].artikel);
        }
        return true;
    }
    bool GezeigteKategorieNehmen() override
    {
        return MessageDlg(QString::fromLatin1(TxtFalscheKategorie), MsgDlgType::Confirmation, mbYesNo) == mrYes;
    }
    void Einfuegebilder(TDaten& neu) override
    {
        // Kept in the member instead of shown now, because the item is not in the list yet; the
        // Paste command reads it after the item is on view.
        KeineBilder = EinfuegebilderUebernehmen(neu, w_.BildkopieEinstellungen());
    }
    bool ImBlick(const TDaten& a) const override { return w_.IstZeile(a); }
    void Sortieren() override { w_.DatenSortieren(); }
    void Einordnen(ArtikelHandle neu) override { w_.DatenEinordnen(neu); }
    void ListeAuffrischen(ArtikelHandle aktuell) override
    {
        // All categories together are no category that ZeigeKategorie could be given here, so that
        // view is refilled in place. The item is selected last, since both ways rebuild the rows.
        if (w_.Dok.AktuelleKategorie == KategorieAlle)
            w_.DatenAnzeigen();
        else
            w_.ZeigeKategorie(w_.Dok.AktuelleKategorie);
        w_.ZeigeArtikel(aktuell);
    }
    void Geaendert() override { w_.SetzeGeaendert(true); }
    double Jetzt() const override { return ::Jetzt(); }

    // Pasted pictures that could not be read (named to the user afterwards).
    QStringList KeineBilder;

private:
    // OK: the window's values into the item (its pictures copied as the
    // settings say), the chosen category last; Cancel: the copy is dropped.
    Antwort Uebernehmen(TDaten* a, bool gewechselt)
    {
        TFensterEingabeFenster& f = *f_;
        Antwort r;
        r.bestaetigt = f.Bestaetigt;
        r.weiterer = f.Weiterer;
        r.kategorieGewechselt = gewechselt;
        if (!r.bestaetigt) {
            f.ArtikelFreigeben();
            return r;
        }
        // Read before ArtikelUebernehmen, which releases the window's item, and written after it,
        // because Zuweisen fills the item from the window's copy and could put another category
        // over the choice.
        const std::int32_t kategorie = f.GewaehlteKategorie;
        w_.ArtikelUebernehmen(f, a);
        a->Kategorienummer = kategorie;
        return r;
    }

    THauptfenster& w_;
    TFensterEingabeFenster* f_;
};

void THauptfenster::ArtikelUebernehmen(TFensterEingabeFenster& f, ArtikelHandle a)
{
    // The item gets its note before the assignment, and the note is linked back to its item.
    if (!a->Notiz())
        a->NotizAnlegen()->Artikel = a;
    a->Zuweisen(*f.HoleArtikel());
    // Only now, since HoleArtikel is the source of the assignment above.
    f.ArtikelFreigeben();
    // As long as the document has no file name no picture is copied, and the item keeps the names
    // as entered.
    if (!Dok.DateiBenannt)
        return;
    const QStringList keineBilder = BilderUebernehmen(*a, BildkopieEinstellungen(), false);
    // A warning only: the values are already in the item and stay there.
    if (!keineBilder.isEmpty())
        MessageDlg(Sprachdateitext("Hauptfenster", "TxtKeineBilderEingabe", QString::fromLatin1(TxtKeineBilderEingabe))
                       + QLatin1Char('\n') + keineBilder.join(QLatin1Char('\n')),
                   MsgDlgType::Warning, mbOK);
}

// ---------------------------------------------------------------- New

void THauptfenster::MenuBearbeitenNeuClick()
{
    // A new item needs a real category to go into, so in a view without a valid category number
    // the command ends without a message.
    if (!Dok.KategorienummerGueltig(Dok.AktuelleKategorie))
        return;
    TFensterEingabeFenster f(Dok, this, Adresslisten, HilfsDBListen);
    // Declared after the window it points to, so it is destroyed first.
    Eingabedialoge d(*this, &f);
    const TArtikelbefehle::Ausgang aus = ArtikelBefehle.Neu(Dok.AktuelleKategorie, d);
    // Cancelled at once: nothing to sort or show again.
    if (!aus.geaendert)
        return;
    NeuSortieren = true;
    DatenAnzeigen();
    if (aus.aktuell)
        ZeigeArtikel(aus.aktuell);
}

// ---------------------------------------------------------------- Change

void THauptfenster::MenuBearbeitenAendernClick()
{
    ArtikelHandle a = AktuellerArtikel();
    if (!a)
        return;
    TFensterEingabeFenster f(Dok, this, Adresslisten, HilfsDBListen);
    Eingabedialoge d(*this, &f);
    const TArtikelbefehle::Ausgang aus = ArtikelBefehle.Aendern(a, d);
    // "Further article" may have led on to other items, so from here on a is the item the command
    // ended with, not the one it began with.
    a = aus.aktuell;
    if (aus.keinWeiterer)
        MessageDlg(
            Sprachdateitext("Hauptfenster", "TxtArtikelNichtGefunden", QString::fromLatin1(TxtArtikelNichtGefunden)),
            MsgDlgType::Warning, mbOK);
    // A Cancel that changed nothing leaves the list as it is: no sort, no refill.
    if (!aus.geaendert && !aus.ansichtBewegt) {
        ZeigeArtikel(a);
        return;
    }
    NeuSortieren = true;
    DatenAnzeigen();
    // ZeigeArtikel needs a view that contains the item. If the item now lies in category 7 while 3
    // is shown, the view changes to 7 first; with all categories shown it is there anyway.
    if (Dok.AktuelleKategorie != KategorieAlle && a->Kategorienummer != Dok.AktuelleKategorie)
        ZeigeKategorie(a->Kategorienummer);
    ZeigeArtikel(a);
}

// ---------------------------------------------------------------- Delete

void THauptfenster::DatenAnzeigenOhneGeloeschten()
{
    // Nothing but the removal changed: the list's copy, without the item,
    // serves the refill as it serves a view switch.
    struct Zuruecksetzen {
        bool& flag;
        // The destructor clears the flag on every way out, an exception from DatenAnzeigen
        // included. Left set, it would make later refills pass for view switches.
        ~Zuruecksetzen() { flag = false; }
    } zurueck{ansichtWechsel_};
    ansichtWechsel_ = true;
    listenstand_ = std::move(ohneGeloeschten_);
    // A moved-from container may hold anything; clearing it makes sure that no old handles stay
    // behind.
    ohneGeloeschten_.clear();
    DatenAnzeigen();
}

void THauptfenster::ArtikelGeht(ArtikelHandle a)
{
    // The entry is kept and only its item set to null: when the lookup ends it still finds its
    // entry and resets the status text, but its picture is dropped. Comparing addresses later
    // would not do, as a new item can get the address of a freed one.
    for (auto& [suche, eintrag] : onlineSuchen_)
        if (eintrag.artikel == a)
            eintrag.artikel = nullptr;
    if (ZeilenArtikel == a)
        ZeilenArtikel = nullptr;
}

void THauptfenster::MenuBearbeitenLoeschenClick()
{
    ArtikelHandle a = AktuellerArtikel();
    if (!a)
        return;
    TFensterEingabeFenster f(Dok, this, Adresslisten, HilfsDBListen);
    Eingabedialoge d(*this, &f);
    // After a true result a must not be used again; the refill works from the list without it.
    if (ArtikelBefehle.Loeschen(a, d))
        DatenAnzeigenOhneGeloeschten();
}

// ---------------------------------------------------------------- prices

namespace {
// The price dialog as the quick price change's dialogs.
class Preisfensterdialoge final : public Preisdialoge {
public:
    Preisfensterdialoge(THauptfenster& w, TPreisfenster& f) : w_(w), f_(f) {}

    Antwort Zeigen(const TDaten& a, bool naechste) override
    {
        f_.Kurzbeschreibung->setText(a.Kurztext.toQString());
        f_.Art->setText((a.Art + " " + a.Baureihe).toQString());
        f_.Hersteller->setText(a.Firma.toQString());
        f_.Preis->setText(Format("%.2n", {a.Katalogwert}));
        f_.PreisC->setText(w_.Dok.Dateiwaehrung.toQString());
        // Naechste is enabled only if the command knows of a further item.
        f_.Naechste->setEnabled(naechste);
        const int r = DialogAusfuehren(f_);
        Antwort antwort;
        // Anything but mrOk and mrRetry, closing the window included, counts as Abbruch. The price
        // text is filled in each case, so knopf has to be looked at first.
        antwort.knopf = r == mrOk ? Knopf::Ok : r == mrRetry ? Knopf::Naechste : Knopf::Abbruch;
        // The field was filled with grouping by "%.2n", so the grouping signs come back with the
        // text; as apostrophes they are separators that PreistextLesen knows.
        antwort.preis = AnsiString::fromQString(GruppierungAlsApostroph(f_.Preis->text(), formatLocale()));
        return antwort;
    }
    void Ungueltig() override { MessageDlg(QString::fromLatin1(TxtPreisUngueltig), MsgDlgType::Warning, mbOK); }
    void Geaendert() override { w_.SetzeGeaendert(true); }
    void Weiter(ArtikelHandle a) override
    {
        // Refilled first, so that the row just left shows its new price, then the next item is
        // selected in the fresh rows.
        w_.DatenAnzeigen();
        w_.ZeigeArtikel(a);
    }

private:
    THauptfenster& w_;
    TPreisfenster& f_;
};
}  // namespace

void THauptfenster::MenuBearbeitenPreisaendernClick()
{
    TPreisfenster f(this);
    Preisfensterdialoge d(*this, f);
    ArtikelHandle a = ArtikelBefehle.Preisaendern(AktuellerArtikel(), Dok.AktuelleKategorie, d);
    DatenAnzeigen();
    // Without an item to return to, the list is refilled but no row is selected.
    if (a) {
        if (a->Kategorienummer != Dok.AktuelleKategorie && Dok.AktuelleKategorie != KategorieAlle)
            ZeigeKategorie(a->Kategorienummer);
        ZeigeArtikel(a);
    }
    NeuSortieren = true;
}

bool THauptfenster::WaehrungUmrechnen(double kursNeu, double kursAlt)
{
    if (!Dok.Bearbeitbar)
        return false;
    // Tested before the progress display starts and before any price is touched, so a refused rate
    // leaves document and status line as they were. The return value alone does not tell this case
    // from a document that cannot be edited; only this one shows a message.
    if (!KurseGueltig(kursNeu, kursAlt)) {
        MessageDlg(QString::fromLatin1(TxtWaehrungNichtNumerisch), MsgDlgType::Error, mbOK);
        return false;
    }
    FortschrittStarten(Dok, Dienste(), QString::fromLatin1(TxtWaehrungFortschritt));
    FortschrittGesamtSetzen(Dok, Dok.Artikelanzahl);
    // From 0: an earlier count (a file read) must not carry over past 100 %.
    FortschrittZeigen(Dok, Dienste(), 0);
    // The three prices are overwritten in place and rounded, so converting back with the rates
    // exchanged need not give the old amounts.
    PreiseUmrechnen(Dok.Artikelliste, kursNeu, kursAlt, [this] { FortschrittSchritt(Dok, Dienste()); });
    Statustext(QString::fromLatin1(TxtWaehrungFertig));
    DatenAnzeigen();
    FortschrittStarten(Dok, Dienste(), QString());
    SetzeGeaendert(true);
    return true;
}

// ---------------------------------------------------------------- online lookup

void THauptfenster::OnlineStatusZeigen(const QString& text)
{
    Panels[3]->setText(text);
}

void THauptfenster::MenuOnlineBildsucheClick()
{
    ArtikelHandle a = AktuellerArtikel();
    if (!a)
        return;
    OnlineStatusZeigen(QString::fromLatin1(TxtOnlineSuchen));
    TBildsuche* suche = BildsucheErzeugen(this, Dok.Bilderverzeichnis);
    // The lookup holds no item: the window keeps it and forgets it when the
    // item or the document goes.
    onlineSuchen_[suche] = Onlinesuche{a, Dokumentgeneration};
    connect(suche, &TBildsuche::Status, this, [this](const QString& s) { OnlineStatusZeigen(s); });
    connect(suche, &TBildsuche::Fertig, this, [this, suche](const QString& datei) {
        const auto i = onlineSuchen_.find(suche);
        // The entry is erased with the first result; a second Fertig of the same lookup ends here.
        if (i == onlineSuchen_.end())
            return;
        // Copied, because erase makes the iterator invalid.
        const Onlinesuche e = i->second;
        onlineSuchen_.erase(i);
        OnlineStatusZeigen(QString::fromLatin1(TxtOffline));
        // Two guards: artikel is null when the item has been deleted meanwhile, and the generation
        // differs when the document has changed, in which case the handle belongs to items that
        // are gone.
        if (e.artikel && e.generation == Dokumentgeneration)
            OnlineBildErhalten(datei, e.artikel);
    });
    const AnsiString hersteller = HerstellernameZuKuerzel(Adresslisten, a->Firma);
    // The parts are joined without a gap and only the ends trimmed: an empty prefix, "42" and "a"
    // give "42a".
    const AnsiString nummer = (a->NummerPraefix + a->Nummer + a->NummerSuffix).trimmed();
    suche->Starten(hersteller, nummer);
    OnlineStatusZeigen(QString::fromLatin1(TxtOnlineLaden));
}

void THauptfenster::OnlineBildErhalten(const QString& datei, ArtikelHandle a)
{
    if (!ArtikelBefehle.OnlineBildUebernehmen(a, datei))
        return;
    SetzeGeaendert(true);
    // The user may have moved on while the lookup ran, so the item selected now, not the one that
    // got the picture, is remembered before the refill and selected again after it.
    ArtikelHandle aktuell = AktuellerArtikel();
    DatenAnzeigen();
    ZeigeArtikel(aktuell);
}

// ---------------------------------------------------------------- clipboard

void THauptfenster::MenuBearbeitenKopierenClick()
{
    ArtikelHandle a = AktuellerArtikel();
    if (!a)
        return;
    const QByteArray daten = ZwischenablageSchreiben(*a, Dok.Bilderverzeichnis);
    // No record, no change: what the clipboard held before stays there.
    if (daten.isEmpty())
        return;
    auto* m = new QMimeData;
    m->setData(Zwischenablageformat, daten);
    // The clipboard takes ownership of m, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(m);
    // Set before BefehleFreigeben, which brings the commands up to date with the new state.
    kopiert_ = true;
    BefehleFreigeben();
}

void THauptfenster::MenuBearbeitenAusschneidenClick()
{
    // Copied first, while the item still exists. If the user then cancels the removal, the record
    // stays on the clipboard and the command has worked like Copy.
    MenuBearbeitenKopierenClick();
    ArtikelHandle a = AktuellerArtikel();
    if (!a)
        return;
    TFensterEingabeFenster f(Dok, this, Adresslisten, HilfsDBListen);
    Eingabedialoge d(*this, &f);
    if (ArtikelBefehle.Herausnehmen(a, d))
        DatenAnzeigenOhneGeloeschten();
}

void THauptfenster::MenuBearbeitenEinfuegenClick()
{
    // The data belongs to the clipboard and is only read.
    const QMimeData* m = QApplication::clipboard()->mimeData();
    if (!m || !m->hasFormat(Zwischenablageformat))
        return;
    std::unique_ptr<TDaten> neu = ZwischenablageLesen(m->data(Zwischenablageformat));
    if (!neu)
        return;  // not a complete record: nothing is added
    // The category on view counts only if its number is valid and no pseudo category is shown;
    // with category 5 open angezeigt is 5, in a search result or the like it is 0.
    const std::int32_t angezeigt = Dok.KategorienummerGueltig(Dok.AktuelleKategorie)
            && Pseudokategorie == KeinePseudokategorie
        ? Dok.AktuelleKategorie
        : 0;
    // Paste opens no entry window, so f_ is null: Neu, Aendern and Loeschen of this object must
    // not be called.
    Eingabedialoge d(*this, nullptr);
    // Ownership of the record passes to the command; neu is empty afterwards and a is the handle
    // to go on with.
    ArtikelHandle a = ArtikelBefehle.Einfuegen(std::move(neu), angezeigt, d);
    // The category's view is rebuilt only when it changes; else a refill.
    if (a->Kategorienummer == Dok.AktuelleKategorie)
        DatenAnzeigen();
    else
        ZeigeKategorie(a->Kategorienummer);
    ZeigeArtikel(a);
    // Shown last, when the item it speaks of is already on view.
    if (!d.KeineBilder.isEmpty())
        MessageDlg(Sprachdateitext("Hauptfenster", "TxtKeineBilder", QString::fromLatin1(TxtKeineBilder))
                       + QLatin1Char('\n') + d.KeineBilder.join(QLatin1Char('\n')),
                   MsgDlgType::Warning, mbOK);
}
