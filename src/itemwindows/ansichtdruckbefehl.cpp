/*
 * Prints one item sheet at the user's command: the dialog settles the printer, the program's
 * settings become text and layout options, AnsichtBlattFuellen makes the sheet from the item, and
 * AnsichtDrucken puts it on paper. The report that comes back decides the result: only a printed
 * job gives true, and pictures that had to be skipped are named in a warning without making it a
 * failure.
 */
#include "itemwindows/ansichtdruckbefehl.h"

#include "model/dokument.h"
#include "pictures/ui/druckdialog.h"
#include "platform/datetime.h"
#include "platform/ui/dialogs.h"
#include "settings/programm.h"

#include <QCheckBox>
#include <QPrinter>
#include <QRadioButton>

AnsiString AnsichtJobtitel(const Dokument& dok, const Ansichtblatt& blatt)
{
    return dok.Titelpraefix + blatt.Titel + "." + blatt.Paar("AnzNummer").Wert;
}

bool AnsichtBlattDrucken(const Dokument& dok, QWidget* parent, QPrinter& drucker, const TDaten& artikel,
                         const TKategorie& kategorie, bool mitBild, const QFont& bildschirmschrift,
                         const TAddressLists* adressen, const THilfsDBLists* hilfslisten)
{
    // Set before the dialog opens, so that a choice made there is not overwritten.
    drucker.setPageOrientation(QPageLayout::Portrait);
    if (!DruckdialogAusfuehren(drucker, parent))
        return false;

    Ansichtoptionen o;
    o.Adresslisten = adressen;
    o.Hilfslisten = hilfslisten;
    o.Beschriftung = AnsichtBeschriftungAusSprachdatei();
    Ansichtdruckoptionen d;
    d.MitBild = mitBild;
    d.Abgebrochen = [&drucker] { return drucker.printerState() == QPrinter::Aborted; };
    d.Schriftgroesse = Programmeinstellungen.Druckschriftgroesse;
    // Without loaded settings these options keep their structs' defaults, such as 700 for
    // MaxBildhoehe.
    if (Programmeinstellungen.Geladen) {
        const Einstellungswerte& w = Programmeinstellungen;
        o.Metrisch = w.LaengenMetrisch;
        o.Sammlerkatalog = w.Sammlerkatalog;
        o.BahnenEuropa = !w.BahnenAmerikanisch;
        d.GraphikOben = w.DruckGraphikOben;
        d.MaxBildhoehe = w.MaxBildhoehe;
    }
    d.Schrift = Druckschrift(Programmeinstellungen.Geladen && Programmeinstellungen.BildschriftFuerDruck,
                             bildschirmschrift);
    d.Datum = AnsiString::fromQString(FormatDateTime(Datumseinstellung().kurzesDatumsformat.toStdString(), Heute()));
    const Ansichtblatt blatt = AnsichtBlattFuellen(dok, artikel, kategorie, o);
    // Needs the filled sheet, since caption and number are taken from it.
    d.Jobtitel = AnsichtJobtitel(dok, blatt);
    d.Bilderverzeichnis = dok.Bilderverzeichnis;
    const Ansichtdruckbericht b = AnsichtDrucken(drucker, blatt, d);
    if (b.Ergebnis != Druckergebnis::Gedruckt) {
        DruckberichtZeigen(b, drucker);
        return false;
    }
    if (!b.NichtGeladen.isEmpty())
        MessageDlg(QString::fromLatin1(TxtBilderNichtGedruckt) + QLatin1Char('\n')
                       + b.NichtGeladen.join(QLatin1Char('\n')),
                   MsgDlgType::Warning, mbOK);
    return true;
}
