// The window's side of the text export and import: the extra-field captions
// of the current view go into the header; after an import the document is
// sorted and shown whole, and counts as modified.

#include "mainwindow/hauptfenster.h"

#include "mainwindow/dateimeldungen.h"
#include "mainwindow/dokumentbefehle.h"
#include "mainwindow/dialoge/importzuordnung.h"
#include "model/texte.h"
#include "storage/textexport.h"
#include "storage/textimport.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <functional>

bool THauptfenster::TextExportieren(const QString& datei, char trenner)
{
    Textexportformat format;
    format.Trenner = trenner;
    for (int k = 1; k <= 11; ++k)
        format.Zusatzfeldnamen[std::size_t(k - 1)] = ZusatzfeldName(k);
    QString grund;
    const Exportergebnis e = ::TextExportieren(
        Dok, Dienste(), datei, format, [this] { return ExportBestaetigen(Dok); }, &grund);
    ExportergebnisMelden(e, datei, grund);
    return e == Exportergebnis::Geschrieben;
}

namespace {
// Progress of a long import with a cancel button; shown only when a stage
// takes longer than a moment, and hidden between the stages and while a
// matching question is asked.
class Importfortschritt {
public:
    explicit Importfortschritt(QWidget* owner)
        : dialog_(QString::fromLatin1(TxtImportLaeuft), QObject::tr("Cancel"), 0, 1000, owner)
    {
        dialog_.setObjectName(QStringLiteral("Importfortschritt"));
        dialog_.setWindowTitle(QString::fromLatin1(Produktname));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
    }
    bool operator()(std::uint64_t fertig, std::uint64_t gesamt)
    {
        if (dialog_.wasCanceled())
            return false;
        if (gesamt == 0 || fertig >= gesamt) {
            Verbergen();
            return true;
        }
        // A window-modal dialog handles the event queue at every value: the
        // first of a stage starts its clock, then a tenth of a second apart.
        if (fertig != 0 && uhr_.isValid() && uhr_.elapsed() < 100)
            return true;
        uhr_.start();
        dialog_.setValue(int(fertig * 1000 / gesamt));
        return !dialog_.wasCanceled();
    }
    // Also stops the clock that would show the dialog over a question.
    void Verbergen()
    {
        dialog_.reset();
        dialog_.hide();
        uhr_.invalidate();
    }

private:
    QProgressDialog dialog_;
    QElapsedTimer uhr_;
};

// The matching questions with the progress out of their way: a question
// waits for the user as long as it takes, and the progress dialog would
// show itself over it once its delay ran out.
class OhneFortschritt : public Importzuordnung {
public:
    OhneFortschritt(Importzuordnung& fragen, Importfortschritt& fortschritt)
        : fragen_(fragen), fortschritt_(fortschritt)
    {
    }
    int SpalteWaehlen(const AnsiString& unbekannt) override
    {
        fortschritt_.Verbergen();
        return fragen_.SpalteWaehlen(unbekannt);
    }
    Kategoriewahl KategorieWaehlen(const AnsiString& text, const TDaten& artikel,
                                   const std::vector<AnsiString>& namen) override
    {
        fortschritt_.Verbergen();
        return fragen_.KategorieWaehlen(text, artikel, namen);
    }

private:
    Importzuordnung& fragen_;
    Importfortschritt& fortschritt_;
};
}

bool THauptfenster::TextImportieren(const QString& datei)
{
    if (!ImportBestaetigen())
        return false;
    Importergebnis e;
    {
        // the two matching dialogs live for this import only
        Importdialoge dialoge(this, Dok.Kategorien);
        Importfortschritt fortschritt(this);
        OhneFortschritt fragen(dialoge, fortschritt);
        e = ::TextImportieren(Dok, Dienste(), datei, fragen, std::ref(fortschritt));
    }
    if (e.Status == Importergebnis::Importiert) {
        // a file written in the document's order comes in reverse
        DatenSortieren(true);
        KategorieMenueLeeren();
        KategorieMenueAufbauen();
        DokumentFreigeben();  // also when the import came before any document
        // The sort has just copied every item's list values in their new
        // order: the list is filled from that copy, not by a second walk
        // over a million freshly made items. Marking the document changes
        // no row, so the list is not filled a second time.
        AnsichtWechseln(KategorieAlle);
        SetzeGeaendert(true);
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
