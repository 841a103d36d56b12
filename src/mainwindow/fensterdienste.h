/*
 * Adapts the window to the Hauptfensterdienste interface, so that callers holding only the
 * interface can drive it. The adapter keeps no state but a reference to the window, and results
 * come back unchanged from the window. A few calls are translated on the way: into a fixed
 * argument, a differently named method or a private flag.
 */
#pragma once
// The main window's side of Hauptfensterdienste: every call goes to the
// window's method of the same name. Only the window's own files include it.

#include "mainwindow/hauptfenster.h"
#include "platform/ui/dialogs.h"

// Hands the readers' and commands' calls to the window.
class THauptfenster::Fensterdienste final : public Hauptfensterdienste {
public:
    // The window creates this object early in its own constructor, before its components exist, so
    // only the reference may be stored here.
    explicit Fensterdienste(THauptfenster& fenster) : w(fenster) {}

    void StatuszeileEinzeltext(bool ein) override { w.StatuszeileEinzeltext(ein); }
    void Statustext(const QString& text) override { w.Statustext(text); }
    bool StatustextOhneEreignisse(const QString& text) override
    {
        // The false switches off event handling during the report; the result is true whatever the
        // window does with the text.
        w.Statustext(text, false);
        return true;
    }
    void GeaendertAnzeigen(bool geaendert) override { w.GeaendertAnzeigen(geaendert); }
    void PasswortAnzeigen(bool geschuetzt) override { w.PasswortAnzeigen(geschuetzt); }
    void TitelAnzeigen() override { w.TitelAnzeigen(); }

    void KategorieMenueLeeren() override { w.KategorieMenueLeeren(); }
    void KategorieMenueAufbauen() override { w.KategorieMenueAufbauen(); }
    void ZeigeKategorie(std::int32_t kategorie) override { w.ZeigeKategorie(kategorie); }
    void AktionenFreigeben() override { w.AktionenFreigeben(); }
    void AktionenSperren() override { w.AktionenSperren(); }
    void KatMarkenSetzen() override { w.KatMarkenSetzen(); }
    void NeueKategorienPruefen() override { w.NeueKategorienPruefen(); }
    void ZusatzfeldnamenPruefen() override { w.ZusatzfeldnamenPruefen(); }
    void PseudokategorieAus() override { w.PseudokategorieAus(); }

    // A null start item stands for no search to continue.
    void WeitersuchenLoeschen() override { w.WeitersuchenSetzen(nullptr); }
    void ArtikelVerworfen() override { w.ArtikelVerworfen(); }

    void BildfensterSchliessen() override { w.BildfensterSchliessen(); }
    void DokumentFreigeben() override { w.DokumentFreigeben(); }
    // repaint() draws at once, where update() would wait for the event loop.
    void Neuzeichnen() override { w.repaint(); }
    // Only flips the window's private flag, reachable because the window declares this class a
    // friend; the timer itself keeps its state.
    void AutoSpeichernAbhaengen() override { w.autoSpeichernAngehaengt_ = false; }
    void AutoSpeichernAnhaengen() override { w.autoSpeichernAngehaengt_ = true; }
    void AutoSpeichernStoppen() override { w.AutoSpeichernStoppen(); }
    void AutoSpeichernAnwenden() override { w.AutoSpeichernAnwenden(); }

    // Takes the same path as the window's New command.
    void Neu() override { w.MenuDateiNeuClick(); }
    Passworteingabe PasswortAbfragen(std::uint16_t modus) override { return w.PasswortAbfragen(modus); }
    void DatenstrukturAngleichen() override { w.DatenstrukturAngleichen(); }
    bool TextImportieren(const QString& datei) override { return w.TextImportieren(datei); }
    bool TextExportieren(const QString& datei, char trenner) override { return w.TextExportieren(datei, trenner); }

private:
    THauptfenster& w;
};
