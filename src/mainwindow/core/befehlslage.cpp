/*
 * Each function weighs one condition, check mark or visibility against a snapshot of the window's
 * state; they keep nothing between calls and do not consult each other.
 */
#include "mainwindow/core/befehlslage.h"

bool Freigegeben(unsigned b, const Befehlslage& l)
{
    // A condition is missing only when its bit is set in b and the state does not meet it, so 0
    // passes in any state. With b = 3, a shown document and no item, BrauchtZeile fails.
    const auto fehlt = [b](unsigned bedingung, bool erfuellt) { return (b & bedingung) && !erfuellt; };
    return !fehlt(BrauchtDokument, l.dokument) && !fehlt(BrauchtZeile, l.zeile)
        && !fehlt(BrauchtSchreibrecht, l.schreibrecht) && !fehlt(BrauchtKategorie, l.kategorie)
        && !fehlt(BrauchtKategorieOderKopie, l.kategorie || l.kopiert) && !fehlt(BrauchtWeitersuchen, l.weitersuchen)
        && !fehlt(BrauchtAenderung, l.geaendert) && !fehlt(BrauchtEinzelansicht, !l.alleArtikel)
        && !fehlt(BrauchtListenpflege, l.listenpflege);
}

bool Abgehakt(Haken h, const Befehlslage& l)
{
    switch (h) {
    case Haken::Keiner: return false;
    // alleArtikel is also true for a pseudo-category, so pseudo has to tell them apart: -1 checks
    // this entry, 0 checks Pseudo1, 7 checks none.
    case Haken::AlleArtikel: return l.alleArtikel && l.pseudo == -1;
    case Haken::Pseudo1: return l.alleArtikel && l.pseudo == 0;
    case Haken::Pseudo2: return l.alleArtikel && l.pseudo == 1;
    case Haken::Pseudo3: return l.alleArtikel && l.pseudo == 2;
    case Haken::Pseudo4: return l.alleArtikel && l.pseudo == 3;
    case Haken::Filter: return l.filter;
    case Haken::Wartung: return l.wartung;
    }
    return false;
}

bool Sichtbar(Sichtbarkeit s, const Befehlslage& l)
{
    switch (s) {
    case Sichtbarkeit::Immer: return true;
    case Sichtbarkeit::Nie: return false;
    case Sichtbarkeit::VorlagenFehlen: return l.vorlagenFehlen;
    }
    return true;
}
