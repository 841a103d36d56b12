// The main window's commands that open the small dialogs, the lookup-list
// maintenance, the template categories, help, web pages and mail.

#include "mainwindow/hauptfenster.h"

#include "mainwindow/dialoge/dialogueber.h"
#include "mainwindow/dialoge/hilfe.h"
#include "mainwindow/dialoge/katzuf.h"
#include "mainwindow/dialoge/tippform.h"
#include "mainwindow/dialoge/vorlagekategorien.h"
#include "model/dokument.h"
#include "model/texte.h"
#include "platform/dialogs.h"
#include "settings/einstellungswerte.h"
#include "settings/optionen.h"
#include "subsidiary/hilfsdbpflege.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QStatusBar>

void THauptfenster::NeueKategorienPruefen()
{
    FehlendeVorlagekategorien = FehlendeKategorienErmitteln(Vorlagekategorien, Kategorien);
    Aktionen.MenuExtrasKategorienUebernahme->setVisible(!FehlendeVorlagekategorien.empty());
}

void THauptfenster::MenuExtrasKategorienUebernahmeClick()
{
    // The document may have changed since the last check.
    NeueKategorienPruefen();
    TKatZuf dlg(this);
    KatZuf = &dlg;
    struct Zurueck { ~Zurueck() { KatZuf = nullptr; } } zurueck;
    for (const AnsiString& name : ZufuegenZeilen(FehlendeVorlagekategorien)) {
        auto* z = new QListWidgetItem(name.toQString(), dlg.Liste);
        z->setFlags(z->flags() | Qt::ItemIsUserCheckable);
        z->setCheckState(Qt::Unchecked);
    }
    if (dlg.exec() != QDialog::Accepted)
        return;
    std::vector<bool> haken;
    for (int i = 0; i < dlg.Liste->count(); ++i)
        haken.push_back(dlg.Angehakt(i));
    KategorienZufuegen(FehlendeVorlagekategorien, haken, Kategorien);
    KategorieMenueLeeren();
    KategorieMenueAufbauen();
    AktionenFreigeben();
    SpaltenAngleichen(KategorieAlle);
    ZeigeKategorie(KategorieAlle);
    SetzeGeaendert(true);
    NeueKategorienPruefen();
}

void THauptfenster::MenuExtrasHilfsDBClick()
{
    if (HilfsDBPflegen(this, Adresslisten, HilfsDBListen))
        HilfsDBSpeichern();
}

void THauptfenster::MenuExtrasTippClick()
{
    const bool an = TippDesTagesZeigen(this, LetzterTipp, Programmeinstellungen.TippdesTages);
    Programmeinstellungen.TippdesTages = an;
    if (Optionen)
        Optionen->TippdesTages->setChecked(an);
}

void THauptfenster::MenuHilfeUeberClick()
{
    UeberDialogZeigen(this, Webadresse, &Programmeinstellungen.Fensterpositionen.WdObenUeber,
                      &Programmeinstellungen.Fensterpositionen.WdLinksUeber);
}

void THauptfenster::MenuHilfeHilfethemenClick() { HilfeOeffnen(0); }
void THauptfenster::MenuHilfeInternetClick() { WebseiteOeffnen(Webadresse); }
void THauptfenster::MenuHilfeFaqOnlineClick() { WebseiteOeffnen(Webadresse + "/faq-hilfemenu.htm"); }
void THauptfenster::MenuExtrasNewsletterClick() { WebseiteOeffnen(Webadresse + "/newsletter.php?version=386"); }
void THauptfenster::MenuHilfeEmailFeedbackClick() { MailOeffnen(TxtBetreffFeedback); }
void THauptfenster::MenuHilfeEmailVerbesserungClick() { MailOeffnen(TxtBetreffVerbesserung); }

void THauptfenster::StatuszeileDblClick(int x)
{
    // Only the right end, where panel 4 says "Changed".
    if (x + 73 >= width() && IstGeaendert())
        MenuDateiSpeichernClick();
}
