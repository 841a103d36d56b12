// The window's side of the document: name, modified state, emptying, and the
// File commands as far as start-up needs them.

#include "mainwindow/hauptfenster.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "pictures/bildfenster.h"
#include "storage/datei.h"

#include <QAction>
#include <QApplication>
#include "platform/guard.h"
#include "platform/format.h"
#include <QFileInfo>
#include <QMenu>
#include <QTableView>

namespace {
constexpr const char* Vorlagename = "normally.swv";
}

void THauptfenster::SetzeGeaendert(bool flag)
{
    ::SetzeGeaendert(*this, *this, flag);
}

void THauptfenster::SetzeDateiname(const QString& name)
{
    ::SetzeDateiname(*this, *this, name);
}

void THauptfenster::ArtikelLeeren()
{
    ::ArtikelLeeren(*this, *this);
    // The list must not point at items that are gone.
    Modell->Neufuellen({});
    ZeilenArtikel = nullptr;
}

void THauptfenster::KategorienLeeren()
{
    Kategorien.clear();
}

bool THauptfenster::DateiLesen(const QString& name)
{
    Modell->Neufuellen({});
    return ::DateiLesen(*this, *this, name) == 0;
}

void THauptfenster::MenuDateiNeuClick()
{
    PseudokategorieAus();
    Dateiversion = AktuellesFormat;
    SetzeDateiname(QString::fromLatin1(TxtUnbekannt));
    SetzeGeaendert(false);
    ::SetzePasswort(*this, AnsiString());
    AktuelleKategorie = 0;
    for (TBildfenster* b : {Bildfenster1, Bildfenster2})
        if (b)
            b->close();
    try {
        ArtikelLeeren();
        KategorienLeeren();
    } catch (...) {
    }
    if (StartErledigt) {
        Dateiwaehrung = AnsiString::fromQString(formatLocale().waehrungssymbol);
        Bearbeitbar = true;
        for (const char* n : {"MenuDateiSpeichernunter", "MenuDateiDrucken", "SpeedDruck"})
            Aktion(n)->setEnabled(true);
        MenuKategorie->setEnabled(true);
        Datenbereich->setEnabled(true);
        Datenbereich->setFocus();
        Artikelanzahl = 0;
    }
    // A missing template gives an empty document.
    const QString vorlage = Programmverzeichnis + QLatin1String(Vorlagename);
    if (QFileInfo::exists(vorlage))
        DateiLesen(vorlage);
    if (StartErledigt) {
        ZeigeKategorie(KategorieAlle);
        AktionenFreigeben();
    }
    ZusatzfeldnamenPruefen();
}

void THauptfenster::MenuDateiOeffnenClick()
{
    FileDialogRequest r;
    r.kind = FileDialogRequest::Open;
    r.folder = ProgrammverzeichnisGross;
    r.filter = QStringLiteral("%1 %2 (*.swd);;Text File (*.txt)").arg(QLatin1String(Produktname), QLatin1String(Versionstext));
    const FileDialogResult f = RunFileDialog(this, r);
    if (!f.accepted)
        return;
    // A text file goes to the text import, which comes with the document commands.
    if (QFileInfo(f.fileName).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return;
    PseudokategorieAus();
    ArtikelLeeren();
    SetzeGeaendert(false);
    DateiBenannt = 1;
    MenuKategorie->setEnabled(true);
    for (const char* n : {"MenuDateiSpeichernunter", "MenuDateiDrucken", "SpeedDruck"})
        Aktion(n)->setEnabled(true);
    Datenbereich->setEnabled(true);
    SetzeDateiname(f.fileName);
    DateiLesen(f.fileName);
    Bearbeitbar = true;
    Guarded([&] { ZeigeKategorie(KategorieBehalten); });
    AktionenFreigeben();
}

void THauptfenster::MenuDateiSpeichernClick()
{
    // Saving comes with the document commands.
}

void THauptfenster::MenuDateiSpeichernunterClick()
{
    // Saving comes with the document commands.
}

void THauptfenster::SpeicherIntervallTimer()
{
    // Auto-save comes with the document commands.
}

Passworteingabe THauptfenster::PasswortAbfragen(std::uint16_t)
{
    // The password dialog comes with the document commands: no password given.
    return Passworteingabe{};
}
