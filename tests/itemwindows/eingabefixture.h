/*
 * Builds the state the input-window tests start from: SetUp sets the global date settings and
 * program folder, then fills the document, both sets of lists and the defaults. googletest makes a
 * new fixture object for each test, so the members holding the old globals take their values
 * before SetUp changes them, and TearDown writes them back.
 */
#pragma once
// A document with two categories, full standard lookup lists and a few
// entries, the short date pattern dd.mm.yyyy and fixed separators; the date
// pattern and the program folder are put back after the test.
#include "itemwindows/eingabefenster.h"
#include "model/dokument.h"
#include "support/dokumentbau.h"
#include "platform/ui/dialogs.h"
#include "subsidiary/adressen.h"
#include "subsidiary/hilfsdb.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

class EingabeFixture : public ::testing::Test {
protected:
    Dokument dok;
    TAddressLists adressen;
    THilfsDBLists listen;
    ScopedFormatLocale locale{TestLocale()};
    DatumsEinstellung altesDatum = Datumseinstellung();
    QString altesProgramm = Programmverzeichnis;
    TEingabeEinstellungen einstellungen;

    void SetUp() override
    {
        Datumseinstellung().kurzesDatumsformat = QStringLiteral("dd.mm.yyyy");
        Datumseinstellung().datumstrenner = QLatin1Char('.');
        const QByteArray bin = qgetenv("RAZU_BIN_DIR");
        // Unset or empty gives an empty folder; a value such as /opt/bin becomes /opt/bin/.
        Programmverzeichnis = bin.isEmpty() ? QString() : QString::fromLocal8Bit(bin) + QLatin1Char('/');
        TKategorie& lok = KategorieAnhaengen(dok, "Lokomotiven", KatArtLok);
        lok.Feldschalter[fsZusatz2] = 1;
        lok.Zusatznamen[1] = "Hersteller-Nr";
        KategorieAnhaengen(dok, "Triebwagen", KatArtTriebwagen).Feldschalter[fsPantographentyp] = 1;
        dok.Dateiwaehrung = "EUR";
        dok.Mittelleiterunterstuetzung = 1;
        dok.Sammlerkatalogunterstuetzung = 1;
        dok.Spurweitenindex = 3;
        // The standard lists have to exist first, since the entries below go into lists reached by
        // index.
        StandardWertelisten(listen);
        StandardAdresslisten(adressen);
        TAddress& abc = adressen.Liste(AdresslisteHersteller).NeueAdresse();
        abc.Kuerzel = "abc";
        abc.Anzeigename = "Abc Modell";
        adressen.Liste(AdresslisteHaendler).NeueAdresse().Anzeigename = "Spielwaren Meier";
        THilfsDB& db = listen.Liste(liBahnenEuropa).NeuerEintrag();
        db.Kuerzel = "DB";
        db.Name = "Deutsche Bahn";
        listen.Liste(liFarben).NeuerEintrag().Name = "Blau";
        listen.Liste(liArtenLoks).NeuerEintrag().Name = "Dampflok";
        einstellungen.standardhersteller = "Abcdef";
        einstellungen.standardepoche = "III";
        // The blanks make this differ from the short name DB entered above unless they are
        // trimmed.
        einstellungen.standardbahngesellschaft = " DB ";
    }
    void TearDown() override
    {
        // googletest calls this even after a fatal assertion in the test body, so the globals do
        // not leak into the next test.
        Datumseinstellung() = altesDatum;
        Programmverzeichnis = altesProgramm;
    }
};
