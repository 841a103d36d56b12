#pragma once
// Window services that do nothing: the base of the stand-ins that tests,
// fuzz targets, benchmarks and tools put where the main window would be.
// The program itself never uses it.

#include "storage/dokumentzustand.h"

class LeereHauptfensterdienste : public Hauptfensterdienste {
public:
    void StatuszeileEinzeltext(bool) override {}
    void Statustext(const QString&) override {}
    void GeaendertAnzeigen(bool) override {}
    void PasswortAnzeigen(bool) override {}
    void TitelAnzeigen() override {}

    void KategorieMenueLeeren() override {}
    void KategorieMenueAufbauen() override {}
    void ZeigeKategorie(std::int32_t) override {}
    void AktionenFreigeben() override {}
    void AktionenSperren() override {}
    void KatMarkenSetzen() override {}
    void NeueKategorienPruefen() override {}
    void ZusatzfeldnamenPruefen() override {}
    void PseudokategorieAus() override {}

    void WeitersuchenLoeschen() override {}
    void ArtikelVerworfen() override {}

    void BildfensterSchliessen() override {}
    void DokumentFreigeben() override {}
    void Neuzeichnen() override {}
    void AutoSpeichernAbhaengen() override {}
    void AutoSpeichernAnhaengen() override {}
    void AutoSpeichernStoppen() override {}
    void AutoSpeichernAnwenden() override {}

    void Neu() override {}
    Passworteingabe PasswortAbfragen(std::uint16_t) override { return {}; }
    void DatenstrukturAngleichen() override {}
    bool TextImportieren(const QString&) override { return false; }
    bool TextExportieren(const QString&, char) override { return false; }
};
