#pragma once
// Set-ups shared by the main window's tests: a window whose document the test
// builds, or a window started in a program folder of its own.

#include "mainwindow/hauptfenster.h"
#include "model/dokument.h"
#include "settings/ui/optionen.h"
#include "support/dokumentbau.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Locomotives, wagons and track (kinds only, no names), three columns each.
void DreiKategorienAnlegen(Dokument& dok);

// A new item (not yet in the document) with the fields every list shows;
// the X11 tests still hand their items over this way, others use
// ArtikelAnhaengen.
TDaten* Testartikel(std::int32_t kategorie, const char* firma, const char* nummer, const char* text, int stueck);
// Puts the item at the end of the document's chain and counts it.
TDaten* ArtikelAnsEnde(Dokument& dok, TDaten* artikel);

// A window not started from a folder: the test builds its document (Dok),
// then shows it with DokumentZeigen.
std::unique_ptr<THauptfenster> FensterOhneStart();
// The window over its document as if it had just been read: categories in
// the menu, actions enabled, standard columns.
void DokumentZeigen(THauptfenster& w);

// A program folder of the test's own in a temporary folder, with the
// standard lookup lists, a settings store and the settings form (tip of the
// day off).
class Programmordner : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Changes the settings form before its values reach the store.
    virtual void Optionenvorgabe(TOptionen&) {}
    // The started window's settings form, before the start the one that
    // wrote the store.
    TOptionen& Einstellungsform();

    // Starts the window as the program does, with the command line's files.
    THauptfenster& Starten(const QStringList& argumente = {});
    // Writes the document as a data file in the folder (standard columns,
    // category 1 shown).
    QString DokumentSchreiben(Dokument& dok, const QString& name, int format = 250);

    QTemporaryDir dir_;
    QString ordner_;
    std::unique_ptr<THauptfenster> fenster_;
    std::unique_ptr<TOptionen> optionen_;
};
