/*
 * Turns the outcomes of the storage core into what the user sees: message boxes, a rebuilt
 * category view and the progress display in the status bar. Reading goes through DateiLesen or
 * DateiLesenDaten, which hand the reader the callbacks of FensterLeseumgebung and pass its result
 * to LeseergebnisMelden. That one brings name, password, menu and list into line with the outcome.
 * Writing, export and import have their own questions and reports. The state lives in the
 * Dokument, while the window is reached through the service interface alone.
 */
#include "mainwindow/dateimeldungen.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/ui/dialogs.h"
#include "platform/exceptions.h"
#include "platform/format.h"
#include "settings/sprachdatei.h"
#include "storage/altdatei.h"

#include <QDir>

namespace {
// Cuts the link between the document and the file it was read from. The name goes through
// SetzeDateiname so that the services hear of it; DateiBenannt is reset alongside.
void Unbenannt(Dokument& z, Hauptfensterdienste& d)
{
    SetzeDateiname(z, d, QString());
    z.DateiBenannt = 0;
}

// Without listeFuellen the view only takes the category: the caller fills
// the list once after reading (a million items are not walked twice).
void Zeigen(Dokument& z, Hauptfensterdienste& d, std::int32_t kategorie, bool listeFuellen)
{
    // The two KategorieBehalten values ask for the present category to stay and are no category
    // numbers, so they must not end up in AktuelleKategorie.
    if (listeFuellen)
        d.ZeigeKategorie(kategorie);
    else if (kategorie != KategorieBehalten && kategorie != KategorieBehalten2)
        z.AktuelleKategorie = kategorie;
}

void KategorienZeigen(Dokument& z, Hauptfensterdienste& d, std::int32_t kategorie, bool neuePruefen, bool listeFuellen)
{
    // Nothing is rebuilt until start-up has finished.
    if (!z.StartErledigt)
        return;
    // Emptied before it is built again, or the former document's entries would stay beside the new
    // ones. The marks come last because they belong to the new entries.
    d.KategorieMenueLeeren();
    d.KategorieMenueAufbauen();
    d.KatMarkenSetzen();
    if (neuePruefen)
        d.NeueKategorienPruefen();
    // Without an item list the menu is still renewed, but the actions are not released and no
    // category is shown.
    if (z.Artikelliste) {
        d.AktionenFreigeben();
        Zeigen(z, d, kategorie, listeFuellen);
    }
}
}  // namespace

// The callbacks hold z and d by reference, so both must outlive the returned Leseumgebung.
Leseumgebung FensterLeseumgebung(Dokument& z, Hauptfensterdienste& d)
{
    Leseumgebung u;
    u.Passwort = [&d](std::uint16_t modus) { return d.PasswortAbfragen(modus); };
    u.Vorlage = [&d] { d.Neu(); };
    u.Anzeige = StatusFortschritt(z, d);
    return u;
}

int DateiLesen(Dokument& z, Hauptfensterdienste& d, const QString& dateiname, bool listeFuellen)
{
    // Switched on for the whole read. LeseergebnisMelden switches it off after a reported outcome,
    // the handler below when the reader throws.
    d.StatuszeileEinzeltext(true);
    Leseergebnis e;
    try {
        e = DateiEinlesen(z, dateiname, FensterLeseumgebung(z, d));
    } catch (...) {
        d.StatuszeileEinzeltext(false);
        throw;
    }
    LeseergebnisMelden(z, d, e, listeFuellen);
    return 0;
}

int DateiLesenDaten(Dokument& z, Hauptfensterdienste& d, const QString& dateiname, const QByteArray& daten)
{
    d.StatuszeileEinzeltext(true);
    LeseergebnisMelden(z, d, DateiEinlesenDaten(z, dateiname, daten, FensterLeseumgebung(z, d)));
    return 0;
}

// Works in three stages: title or password display, then the steps for the outcome, then the
// standardising question and the status bar.
void LeseergebnisMelden(Dokument& z, Hauptfensterdienste& d, const Leseergebnis& e, bool listeFuellen)
{
    if (e.Alt) {
        d.TitelAnzeigen();  // the legacy reader named the document
        // A legacy file shows its items here, and only if some were read; the Gelesen case below
        // therefore leaves it out.
        if (e.AltGelesen > 0)
            Zeigen(z, d, KategorieAlle, listeFuellen);
    } else if (e.Ausgang == Leseausgang::Gelesen || e.Ausgang == Leseausgang::Beschaedigt) {
        d.PasswortAnzeigen(!z.Dateipasswort.empty());
    }
    switch (e.Ausgang) {
    case Leseausgang::Gelesen:
        if (!e.Alt) {
            KategorienZeigen(z, d, z.AktuelleKategorie, true, listeFuellen);
            z.Anzeigeliste = z.Artikelliste;
            // A document read from a template must not stay tied to the template's file.
            if (e.Vorlage)
                Unbenannt(z, d);
        }
        break;
    case Leseausgang::Beschaedigt:
        // No check for new categories here, unlike after a full read.
        KategorienZeigen(z, d, KategorieAlle, false, listeFuellen);
        Unbenannt(z, d);
        MessageDlg(QString::fromLatin1(TxtDateiBeschaedigt), MsgDlgType::Error, mbOK);
        break;
    case Leseausgang::FalschesPasswort:
        MessageDlg(QString::fromLatin1(TxtFalschesPasswort), MsgDlgType::Error, mbOK);
        Unbenannt(z, d);
        // The rejected password is dropped together with the name. The actions are locked and the
        // category menu emptied, as there is no readable document to work on.
        SetzePasswort(z, d, AnsiString());
        d.ZeigeKategorie(KategorieBehalten);
        d.AktionenSperren();
        d.KategorieMenueLeeren();
        break;
    case Leseausgang::KeineDatei:
        MessageDlg(QString::fromLatin1(TxtKeineDatei), MsgDlgType::Error, mbAbort);
        Unbenannt(z, d);
        break;
    case Leseausgang::NotizenKeineDatei:
        Unbenannt(z, d);
        // Items may already have been read when the notes file turns out to be missing. They are
        // discarded and a new document is started before the box appears.
        ArtikelLeeren(z, d);
        FortschrittStarten(z, d, QString());
        d.Neu();
        MessageDlg(QString::fromLatin1(TxtKeineDatei), MsgDlgType::Error, mbAbort);
        break;
    case Leseausgang::NotizenUnpassend:
    case Leseausgang::NotizenNichtLesbar:
        // Name and progress are reset before the throw, since nothing after it runs. The exception
        // type lets a caller tell unsuitable notes from unreadable ones.
        Unbenannt(z, d);
        FortschrittStarten(z, d, QString());
        if (e.Ausgang == Leseausgang::NotizenUnpassend)
            throw EFileFormatError(e.Meldung);
        throw Exception(e.Meldung);
    }
    // Asked only if the reader reported an old format and the document's version is still below
    // the current one; otherwise the short circuit keeps the box away.
    if (e.AltesFormat && z.Dateiversion < AktuellesFormat
        && MessageDlg(QString::fromLatin1(TxtAlteVersionFrage), MsgDlgType::Confirmation, mbYesNo) == mrYes)
        d.DatenstrukturAngleichen();
    d.StatuszeileEinzeltext(false);
    d.ZusatzfeldnamenPruefen();
}

QString Speicherfehlertext(const QString& datei, const QString& grund)
{
    // Both values go into one arg call, which fills the places in a single pass: a file name
    // containing "%2" stays as it is instead of taking in the reason.
    return Sprachdateitext("Hauptfenster", "TxtSpeicherfehlerUrsache", QString::fromLatin1(TxtSpeicherfehlerUrsache))
        .arg(QDir::toNativeSeparators(datei),
             grund.isEmpty() ? Sprachdateitext("Hauptfenster", "TxtKeinGrund", QString::fromLatin1(TxtKeinGrund))
                             : grund);
}

int DateiSchreiben(Dokument& z, Statusanzeige& d)
{
    FortschrittStarten(z, d, QString::fromLatin1(TxtDatenSpeichern));
    // Twice the items plus one: 100 items give a total of 201. DateiAblegen moves the bar through
    // the callback below.
    FortschrittGesamtSetzen(z, 2 * z.Artikelanzahl + 1);
    FortschrittZeigen(z, d, 0);
    // Asked before anything touches the disk.
    if (z.Dateiversion < AktuellesFormat
        && MessageDlg(QString::fromLatin1(TxtAltesFormatFrage), MsgDlgType::Confirmation, mbYesNo) == mrYes)
        z.Dateiversion = AktuellesFormat;
    QString grund;
    if (!DateiAblegen(
            z, [&z, &d] { FortschrittSchritt(z, d); }, &grund)) {
        // Returns before SetzeGeaendert, so the document still counts as modified after a failed
        // save.
        MessageDlg(Speicherfehlertext(z.AktuelleDatei, grund), MsgDlgType::Error, mbAbort);
        FortschrittStarten(z, d, QString());
        return 1;
    }
    SetzeGeaendert(z, d, false);
    FortschrittStarten(z, d, QString());
    return 0;
}

bool ExportBestaetigen(const Dokument& z)
{
    // Passwortmodus 0 means no password, so there is nothing to warn about.
    if (z.Passwortmodus == 0)
        return true;
    return MessageDlg(QString::fromLatin1(TxtExportUnverschluesselt), MsgDlgType::Warning, mbYesNo) == mrYes;
}

void ExportergebnisMelden(Exportergebnis e, const QString& datei, const QString& grund)
{
    if (e != Exportergebnis::Fehler)
        return;
    // The general sentence always appears; file and reason are added only when the system gave
    // one.
    QString text = QString::fromLatin1(TxtExportFehler);
    if (!grund.isEmpty())
        text += QLatin1Char(' ')
            + Sprachdateitext("Hauptfenster", "TxtExportFehlerUrsache", QString::fromLatin1(TxtExportFehlerUrsache))
                  .arg(QDir::toNativeSeparators(datei), grund);
    MessageDlg(text, MsgDlgType::Error, mbOK);
}

bool ImportBestaetigen()
{
    return MessageDlg(QString::fromLatin1(TxtImportFrage), MsgDlgType::Confirmation, mbYesNo) == mrYes;
}

void ImportergebnisMelden(const Importergebnis& e)
{
    switch (e.Status) {
    case Importergebnis::NichtGeoeffnet:
        MessageDlg(QString::fromLatin1(TxtQuelleNichtLesbar2), MsgDlgType::Error, mbOK);
        break;
    case Importergebnis::NichtGelesen:
        MessageDlg(QString::fromLatin1(TxtQuelleNichtLesbar1) + (e.Ursache.isEmpty() ? QString() : '\n' + e.Ursache),
                   MsgDlgType::Error, mbOK);
        break;
    case Importergebnis::Leer: MessageDlg(QString::fromLatin1(TxtImportLeer), MsgDlgType::Error, mbOK); break;
    case Importergebnis::KopfzeileZuLang:
        MessageDlg(QString::fromLatin1(TxtKopfzeileZuLang), MsgDlgType::Error, mbOK);
        break;
    case Importergebnis::KeinText:
        MessageDlg(e.Zeile > 1 ? QString::fromLatin1(TxtNulZeile).arg(e.Zeile) : QString::fromLatin1(TxtKeinText),
                   MsgDlgType::Error, mbOK);
        break;
    case Importergebnis::Geaendert:
        MessageDlg(QString::fromLatin1(TxtDateiGeaendert)
                       .arg(Format("%.0n", {double(e.Vorher)}), Format("%.0n", {double(e.Nachher)})),
                   MsgDlgType::Error, mbOK);
        break;
    case Importergebnis::Abgebrochen:
        MessageDlg(QString::fromLatin1(TxtImportAbgebrochen), MsgDlgType::Information, mbOK);
        break;
    case Importergebnis::Fehlgeschlagen:
        MessageDlg(QString::fromLatin1(TxtImportFehler).arg(e.Ursache), MsgDlgType::Error, mbOK);
        break;
    // A successful import stays silent unless some dates could not be read.
    case Importergebnis::Importiert:
        if (e.DatumNichtLesbar)
            MessageDlg(QString::fromLatin1(TxtDatenNichtLesbar), MsgDlgType::Error, mbOK);
        break;
    }
}
