// The item sheet as a viewer: next and previous walk the items of the view;
// while it is open the picture windows belong to the sheet.

#include "mainwindow/hauptfenster.h"

#include "itemwindows/ansicht.h"
#include "mainwindow/core/artikelbefehle.h"
#include "model/dokument.h"
#include "pictures/ui/bildfenster.h"
#include "platform/ui/modaldialog.h"
#include "settings/einstellungswerte.h"
#include "settings/programm.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

void THauptfenster::DatenPopUpOeffnenClick()
{
    ArtikelHandle a = AktuellerArtikel();
    if (!a)
        return;
    TAnsicht sheet(Dok, this, AnsichteinstellungenAusProgramm());
    while (a) {
        {
            // Its pictures go to the sheet's windows, not the main window's.
            const Bilderhalt halt(bilderHalten_);
            ZeigeArtikel(a);
        }
        sheet.Kategorienummer = a->Kategorienummer;
        sheet.Next->show();
        sheet.Prev->show();
        sheet.Bildpfad1 = a->Bild1;
        sheet.Bildpfad2 = a->Bild2;
        BildfensterpaarErzeugen(&sheet);
        sheet.AnsichtFuellen(*a, &Adresslisten, &HilfsDBListen);
        sheet.ButtonDruckenMitBild->show();
        sheet.ButtonDruckenOhneBild->show();
        sheet.Abbruch->hide();
        sheet.AnsichtMenuDatei->setEnabled(true);
        sheet.NurAnsicht = true;
        sheet.NaechsterGewuenscht = false;
        sheet.VorherigerGewuenscht = false;
        DialogAusfuehren(sheet);
        BildfensterpaarErzeugen(this);
        if (Programmeinstellungen.Bildanzeigemodus == Einstellungswerte::Bildanzeige::Immer)
            ArtikelbilderZeigen();
        else
            BildfensterSchliessen();
        if (!sheet.NaechsterGewuenscht && !sheet.VorherigerGewuenscht)
            break;
        const bool vor = sheet.NaechsterGewuenscht;
        a = NaechsterPassender(vor ? a->AnzeigeNachfolger() : a->AnzeigeVorgaenger(), vor,
                               [this](const TDaten& x) { return IstZeile(x); });
    }
}
