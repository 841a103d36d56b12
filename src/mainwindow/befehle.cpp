// The main window's commands that open the small dialogs, the lookup-list
// maintenance, the template categories, help, web pages and mail.

#include "mainwindow/hauptfenster.h"

#include "mainwindow/anbindung.h"
#include "mainwindow/dialoge/dialogueber.h"
#include "mainwindow/dialoge/hilfe.h"
#include "mainwindow/dialoge/katzuf.h"
#include "mainwindow/dialoge/tippform.h"
#include "mainwindow/dialoge/vorlagekategorien.h"
#include "model/dokument.h"
#include "model/texte.h"
#include "pictures/ui/bildfenster.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modaldialog.h"
#include "settings/einstellungswerte.h"
#include "subsidiary/ui/hilfsdbpflege.h"
#include "settings/programm.h"
#include "settings/sprachdatei.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

// The missing categories are stored in the document first, so that BefehleFreigeben runs with the
// new list already in place.
void THauptfenster::NeueKategorienPruefen()
{
    Dok.FehlendeVorlagekategorien = FehlendeKategorienErmitteln(Dok.Vorlagekategorien, Dok.Kategorien);
    BefehleFreigeben();
}

void THauptfenster::MenuExtrasKategorienUebernahmeClick()
{
    // The document may have changed since the last check.
    NeueKategorienPruefen();
    TKatZuf dlg(this);
    // Row i of the list box stands for entry i that ZufuegenZeilen returned, and the ticks are
    // read back by the same index. The rows must therefore keep their order while the dialog is
    // open.
    for (const AnsiString& name : ZufuegenZeilen(Dok.FehlendeVorlagekategorien)) {
        auto* z = new QListWidgetItem(name.toQString(), dlg.Liste);
        z->setFlags(z->flags() | Qt::ItemIsUserCheckable);
        z->setCheckState(Qt::Unchecked);
    }
    // Up to here no category has been added, so a cancel leaves the categories and the changed
    // mark alone.
    if (dlg.exec() != QDialog::Accepted)
        return;
    // One flag per row, unticked rows included: with three rows and only the last ticked it holds
    // false, false, true.
    std::vector<bool> haken;
    for (int i = 0; i < dlg.Liste->count(); ++i)
        haken.push_back(dlg.Angehakt(i));
    // The categories have to be in the document before the menu, the columns and the view are
    // built from them.
    KategorienZufuegen(Dok.FehlendeVorlagekategorien, haken, Dok.Kategorien);
    KategorieMenueLeeren();
    KategorieMenueAufbauen();
    AktionenFreigeben();
    SpaltenAngleichen(KategorieAlle);
    ZeigeKategorie(KategorieAlle);
    SetzeGeaendert(true);
    // Checked once more, so that the categories just added drop out of the missing ones.
    NeueKategorienPruefen();
}

// The lookup lists are written to disk only when the maintenance dialog reports true.
void THauptfenster::MenuExtrasHilfsDBClick()
{
    if (HilfsDBPflegen(this, Adresslisten, HilfsDBListen))
        HilfsDBSpeichern();
}

void THauptfenster::MenuExtrasTippClick()
{
    // The returned choice goes to two places, the stored setting and the settings form, so that
    // both show the same state.
    const bool an = TippDesTagesZeigen(this, Programmeinstellungen.LetzterTipp, Programmeinstellungen.TippdesTages);
    Programmeinstellungen.TippdesTages = an;
    Einstellungsform::TippZeigen(einstellungsform_.get(), an);
}

// The two position fields are passed by address, which lets the dialog write its last place
// straight into the settings.
void THauptfenster::MenuHilfeUeberClick()
{
    UeberDialogZeigen(this, Programmeinstellungen.Webadresse, &Programmeinstellungen.Fensterpositionen.WdObenUeber,
                      &Programmeinstellungen.Fensterpositionen.WdLinksUeber);
}

void THauptfenster::MenuHilfeHilfethemenClick()
{
    HilfeOeffnen(0);
}
void THauptfenster::MenuHilfeInternetClick()
{
    WebseiteOeffnen(Programmeinstellungen.Webadresse);
}
// The page name brings its own slash, so the configured address is expected without one at its
// end.
void THauptfenster::MenuHilfeFaqOnlineClick()
{
    WebseiteOeffnen(Programmeinstellungen.Webadresse + "/faq-hilfemenu.htm");
}
void THauptfenster::MenuExtrasNewsletterClick()
{
    WebseiteOeffnen(Programmeinstellungen.Webadresse + "/newsletter.php?version=386");
}
void THauptfenster::MenuHilfeEmailFeedbackClick()
{
    MailOeffnen(TxtBetreffFeedback);
}
void THauptfenster::MenuHilfeEmailVerbesserungClick()
{
    MailOeffnen(TxtBetreffVerbesserung);
}

// In a window 800 wide a double click counts from x = 727 on. Without unsaved changes it does
// nothing.
void THauptfenster::StatuszeileDblClick(int x)
{
    // Only the right end, where panel 4 says "Changed".
    if (x + 73 >= width() && IstGeaendert())
        MenuDateiSpeichernClick();
}

// Brings both picture windows in line with the current row: they show its pictures, or they are
// closed when there is no item, the display mode is another one or the filter excludes the item.
void THauptfenster::ArtikelbilderZeigen()
{
    // Set outside the try, so the remembered item matches the row even when showing its pictures
    // fails.
    ZeilenArtikel = AktuellerArtikel();
    try {
        // The item is tested first because FilterPasst dereferences it at the end of the chain,
        // and both windows are tested because the branch below uses them unchecked.
        const bool zeigen = ZeilenArtikel && Bildfenster1 && Bildfenster2
            && Programmeinstellungen.Bildanzeigemodus == Einstellungswerte::Bildanzeige::Immer
            && FilterPasst(*ZeilenArtikel);
        if (zeigen) {
            const TDaten& a = *ZeilenArtikel;
            const AnsiString titel = a.Bahngesell + " " + a.Baureihe + " " + a.Kurztext;
            const QRect r = frameGeometry();
            // Both windows get the folder before BildZeigen, as the item is shown with its bare
            // picture fields.
            Bildfenster1->Bilderverzeichnis = Dok.Bilderverzeichnis;
            Bildfenster2->Bilderverzeichnis = Dok.Bilderverzeichnis;
            Bildfenster1->BildZeigen(a.Bild1, titel, r.top(), r.left(), r.height(), r.width(), nullptr);
            // The second window is handed the first one as its last argument, so the first has to
            // be shown before it.
            Bildfenster2->BildZeigen(a.Bild2, titel, r.top(), r.left(), r.height(), r.width(), Bildfenster1);
        } else {
            BildfensterSchliessen();
        }
        // The picture windows leave the focus where it was; taken back from
        // elsewhere, this window comes up over them, so they go up again.
        if (!isActiveWindow()) {
            activateWindow();
            for (TBildfenster* b : {Bildfenster1, Bildfenster2})
                if (b && b->isVisible())
                    b->Heben();
        }
        // Only an earlier picture message goes; the sort's mark stays.
        if (Panels[0]->text() == QLatin1String(TxtBildNichtGefunden))
            Panels[0]->clear();
    } catch (const std::exception&) {
        // A failure with either picture closes both windows, so no picture of an earlier item
        // stays beside the message.
        BildfensterSchliessen();
        Panels[0]->setText(QLatin1String(TxtBildNichtGefunden));
    }
}
