// Stand-ins for the neighbouring areas until they are part of the build; each
// block is replaced by calls into the real area once it has landed.

#include "mainwindow/anbindung.h"

#include "model/dokument.h"


namespace {
struct Standwerte {
    int preisModus = 1;
    int mengenModus = 1;
};
Standwerte& stand()
{
    static Standwerte s;
    return s;
}
}  // namespace

namespace Einstellungen {
void Lesen() {}
void Schreiben() {}
void FensterpositionenLesen() {}
void FensterpositionenSchreiben() {}
Listenoptionen Listen() { return Listenoptionen{}; }
int StatusPreisModus() { return stand().preisModus; }
void SetzeStatusPreisModus(int modus) { stand().preisModus = modus; }
int StatusMengenModus() { return stand().mengenModus; }
void SetzeStatusMengenModus(int modus) { stand().mengenModus = modus; }
bool KategorienGleich() { return true; }
bool KategorienGleichFrage() { return true; }
QString Hilfsdatenbanken() { return QStringLiteral("shared/subsidiarydata.mbh"); }
bool AutoSave() { return false; }
QString AutoSaveTime() { return QStringLiteral("10"); }
bool DatumAusSystemsteuerung() { return false; }
QString DatumFormatBox() { return QStringLiteral("mm/dd/yyyy"); }
bool TippdesTages() { return false; }
bool DateiAutoLaden() { return false; }
QString Dateiname() { return {}; }
QStringList Werkzeuge() { return {}; }
}  // namespace Einstellungen

void SprachdateiAnwenden(QWidget*) {}


std::optional<Fensterposition> FensterpositionAusSpeicher() { return std::nullopt; }
void FensterpositionInSpeicher(const Fensterposition&) {}
QByteArray SymbolleistenAusSpeicher() { return {}; }
void SymbolleistenInSpeicher(const QByteArray&) {}
