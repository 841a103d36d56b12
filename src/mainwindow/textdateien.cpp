// The window's side of the text export and import: the extra-field captions
// of the current view go into the header; after an import the document is
// sorted and shown whole, and counts as modified.

#include "mainwindow/hauptfenster.h"

#include "mainwindow/dateimeldungen.h"
#include "mainwindow/dokumentkommandos.h"
#include "mainwindow/dialoge/importzuordnung.h"
#include "storage/textexport.h"
#include "storage/textimport.h"

bool THauptfenster::TextExportieren(const QString& datei, char trenner)
{
    Textexportformat format;
    format.Trenner = trenner;
    for (int k = 1; k <= 11; ++k)
        format.Zusatzfeldnamen[std::size_t(k - 1)] = ZusatzfeldName(k);
    const Exportergebnis e = ::TextExportieren(Dok, Dienste(), datei, format, [this] { return ExportBestaetigen(Dok); });
    ExportergebnisMelden(e);
    return e == Exportergebnis::Geschrieben;
}

bool THauptfenster::TextImportieren(const QString& datei)
{
    if (!ImportBestaetigen())
        return false;
    Importergebnis e;
    {
        // the two matching dialogs live for this import only
        Importdialoge dialoge(this, Dok.Kategorien);
        e = ::TextImportieren(Dok, Dienste(), datei, dialoge);
    }
    if (e.Status == Importergebnis::Importiert) {
        DatenSortieren();
        KategorieMenueLeeren();
        KategorieMenueAufbauen();
        AktionenFreigeben();
        ZeigeKategorie(KategorieAlle);
        SetzeGeaendert(true);
        DatenAnzeigen();
    }
    ImportergebnisMelden(e);
    return e.Status == Importergebnis::Importiert;
}

void THauptfenster::MenuDateiImportierenClick()
{
    // Open with the text files offered first
    ::DateiOeffnen(Dok, Dienste(), this, 1);
}

void THauptfenster::MenuDateiExportierenClick()
{
    // Save As with the tab-separated text offered first
    ::DateiSpeichernUnter(Dok, Dienste(), this, 2);
}
