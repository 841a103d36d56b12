#pragma once
// Set-ups shared by the main window's tests: a document built in the globals,
// a window wired over it, or a window started in a program folder of its own.

#include "mainwindow/hauptfenster.h"
#include "model/dokument.h"
#include "settings/optionen.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Empties the document globals: items, categories, template categories.
void DokumentLeeren();

// A category that shows every field, with the given list layout.
std::unique_ptr<TKategorie> Testkategorie(const char* name, const char* kurzname, std::int32_t art,
                                          TZellen spalten);
// Locomotives, wagons and track (kinds only, no names), three columns each.
void DreiKategorienAnlegen();

// A new item (not yet in the document) with the fields every list shows.
TDaten* Testartikel(std::int32_t kategorie, const char* firma, const char* nummer, const char* text, int stueck);
// Puts the item at the end of the document's chain and counts it.
TDaten* ArtikelAnsEnde(TDaten* artikel);

// A window over the document in the globals, as if it had just been read:
// categories in the menu, actions enabled, standard columns.
std::unique_ptr<THauptfenster> FensterUeberDokument();

// A program folder of the test's own in a temporary folder, with the
// standard lookup lists, a settings store and the settings form (tip of the
// day off); the document globals are empty before and after each test.
class Programmordner : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Changes the settings form before its values reach the store.
    virtual void Optionenvorgabe(TOptionen&) {}

    // Starts the window as the program does, with the command line's files.
    THauptfenster& Starten(const QStringList& argumente = {});
    // Writes the document in the globals as a data file in the folder
    // (standard columns, category 1 shown) and empties the globals again.
    QString DokumentSchreiben(const QString& name, int format = 250);

    QTemporaryDir dir_;
    QString ordner_;
    std::unique_ptr<THauptfenster> fenster_;
    std::unique_ptr<TOptionen> optionen_;
};
