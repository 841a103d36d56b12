// The list printout and the statistics window, as the main window starts
// them: short calls into listendruck and gesamtfenster.

#include "mainwindow/hauptfenster.h"
#include "mainwindow/listendruck.h"

#include "itemwindows/gesamtfenster.h"
#include "model/dokument.h"
#include "pictures/ui/druckdialog.h"
#include "platform/datetime.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modaldialog.h"
#include "settings/programm.h"

#include <QHeaderView>
#include <QPrinter>
#include <QTableView>

// Leaving the dialog without a confirmation prints nothing. The printer object is a member, so
// what the dialog sets on it also holds for later prints through SpeedDruckClick.
void THauptfenster::MenuDateiDruckenClick()
{
    if (!Drucker)
        Drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (DruckdialogAusfuehren(*Drucker, this))
        ListeDrucken();
}

void THauptfenster::SpeedDruckClick()
{
    ListeDrucken();
}

// Gathers columns, titles and callbacks into one job and hands it to the free function of the same
// name. The printer is created here as well, because SpeedDruckClick gets here without passing the
// print dialog.
void THauptfenster::ListeDrucken()
{
    if (!Drucker)
        Drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const TZellen& layout = AngezeigtesLayout();
    // The question appears only when QuerformatFrage asks for it, since && stops before MessageDlg
    // otherwise. A Yes changes the shared printer, so landscape stays set for the next print too.
    if (QuerformatFrage(*Drucker, layout.size())
        && MessageDlg(QString::fromLatin1(TxtAusrichtungFrage), MsgDlgType::Warning, mbYesNo) == mrYes)
        Drucker->setPageOrientation(QPageLayout::Landscape);

    Listendruckauftrag a;
    // Bounded by both counts: the model reports the columns the view was last told, which can
    // differ from the layout read just now. With 8 layout entries and 7 model columns, 7 are
    // printed.
    for (int t = 0; t < int(layout.size()) && t < Modell->columnCount(); ++t)
        a.Spalten.push_back({AnsiString::fromQString(Modell->headerData(t, Qt::Horizontal).toString()),
                             Datenbereich->columnWidth(t), layout[std::size_t(t)].Ausrichtung,
                             layout[std::size_t(t)].Feldcode});
    a.Ansichtstitel = KategorieTitel();
    a.Gefiltert = !Filtertitel.empty();
    a.Dateiname = AnsiString::fromQString(Dok.AktuelleDatei);
    a.Datum = AnsiString::fromQString(FormatDateTime(Datumseinstellung().kurzesDatumsformat.toStdString(), Heute()));
    a.Jobtitel = AnsiString::fromQString(windowTitle());
    a.Waehrung = Dok.Dateiwaehrung;
    a.Schrift = Druckschrift(Programmeinstellungen.Geladen && Programmeinstellungen.BildschriftFuerDruck,
                             Datenbereich->font());
    a.Schriftgroesse = Programmeinstellungen.Druckschriftgroesse;
    // A reference, not a copy: the callbacks below read the model's own rows, so the model must
    // not be refilled before the print call has returned.
    const std::vector<ArtikelHandle>& zeilen = Modell->Zeilen();
    a.Zeilenzahl = zeilen.size();
    a.Artikel = [&zeilen](std::size_t k) -> const TDaten& { return *zeilen[k]; };
    a.Zelltext = [this](std::size_t k, int t) { return Modell->Text(int(k), t); };
    // The callback holds this object by reference, so it has to live until the print call is over.
    TDruckfortschritt fortschritt(this, QStringLiteral("Printing..."));
    a.Fortschritt = [&fortschritt](std::size_t fertig, std::size_t gesamt) { return fortschritt(fertig, gesamt); };
    // The leading :: is needed, because inside this class the plain name finds the member
    // function, which takes no arguments.
    DruckberichtZeigen(::ListeDrucken(*Drucker, a), *Drucker);
    ZeigeKategorie(KategorieBehalten);
}

namespace {
// Window and fields are set up completely before DialogAusfuehren runs it. An exception that
// reaches the catch ends in a message box instead of leaving the menu handler.
void StatistikZeigen(THauptfenster& w, std::int32_t auswahl)
{
    try {
        TGesamtfenster fenster(w.Dok, &w);
        fenster.Adresslisten = &w.Adresslisten;
        fenster.Auswahl = auswahl;
        fenster.Dateiname = AnsiString::fromQString(w.Dok.Dateibasisname);
        fenster.ErsterArtikel = w.Dok.Artikelliste;
        fenster.Anzahl = w.Dok.Artikelanzahl;
        DialogAusfuehren(fenster);
    } catch (const std::exception&) {
        MessageDlg(QStringLiteral("Error: Window \"Statistics\" could not be created"), MsgDlgType::Error, mbOK);
    }
}
}  // namespace

void THauptfenster::MenuAnsichtGesamtClick()
{
    StatistikZeigen(*this, UebersichtAuswahl);
}

void THauptfenster::MenuAnsichtInformationenClick()
{
    // The shown category, unless all items or a group of categories are shown.
    const std::int32_t k = Dok.AktuelleKategorie;
    // AktuelleKategorie counts from 1 while the window's selection counts from 0, so category 3 is
    // passed as 2. A value of 0 or one above the number of categories falls back to the overview.
    const bool kategorie = Pseudokategorie == KeinePseudokategorie && k >= 1
        && k <= std::int32_t(Dok.Kategorien.size());
    StatistikZeigen(*this, kategorie ? k - 1 : UebersichtAuswahl);
}
