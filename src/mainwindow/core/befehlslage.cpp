#include "mainwindow/core/befehlslage.h"

bool Freigegeben(unsigned b, const Befehlslage& l)
{
    const auto fehlt = [b](unsigned bedingung, bool erfuellt) { return (b & bedingung) && !erfuellt; };
    return !fehlt(BrauchtDokument, l.dokument) && !fehlt(BrauchtZeile, l.zeile)
        && !fehlt(BrauchtSchreibrecht, l.schreibrecht) && !fehlt(BrauchtKategorie, l.kategorie)
        && !fehlt(BrauchtKategorieOderKopie, l.kategorie || l.kopiert) && !fehlt(BrauchtWeitersuchen, l.weitersuchen)
        && !fehlt(BrauchtAenderung, l.geaendert);
}
