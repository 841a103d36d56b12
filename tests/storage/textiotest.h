#pragma once
// Shared pieces of the text export and import tests: a document fixture with
// named categories, scripted answers for the matching dialogs, and a filled
// item whose every value survives a text file.

#include "storagetest.h"

#include "mainwindow/dateimeldungen.h"
#include "platform/datetime.h"
#include "storage/datei.h"
#include "storage/textexport.h"
#include "storage/textimport.h"
#include "support/testutil.h"

#include <QTemporaryDir>
#include <deque>

// Answers for the matching dialogs, in order; every question is logged.
class Antworten : public Importzuordnung {
public:
    std::deque<int> spalten;
    std::deque<Kategoriewahl> kategorien;
    QStringList fragen;

    int SpalteWaehlen(const AnsiString& unbekannt) override
    {
        fragen << "Spalte " + unbekannt.toQString();
        if (spalten.empty()) {
            ADD_FAILURE() << "unexpected column question: " << unbekannt.toStdString();
            return 104;
        }
        const int s = spalten.front();
        spalten.pop_front();
        return s;
    }
    Kategoriewahl KategorieWaehlen(const AnsiString& text, const TDaten& artikel,
                                   const std::vector<AnsiString>& namen) override
    {
        fragen << QStringLiteral("Kategorie %1 (%2, %3 Eintraege)")
                      .arg(text.toQString(), artikel.Kurztext.toQString())
                      .arg(namen.size());
        if (kategorien.empty()) {
            ADD_FAILURE() << "unexpected category question: " << text.toStdString();
            return {0, false};
        }
        const Kategoriewahl w = kategorien.front();
        kategorien.pop_front();
        return w;
    }
};

class TextTest : public DokumentTest {
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        for (const char* n : {"Loks", "Wagen", "Gleise"})
            KategorieAnhaengen(z, n);
        datum_ = Datumseinstellung();
        Datumseinstellung() = DatumsEinstellung{};
    }
    void TearDown() override
    {
        Datumseinstellung() = datum_;
        SetzeSchreibfunktion({});
        DokumentTest::TearDown();
    }
    QString Pfad(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    ScopedFormatLocale locale{TestLocale()};

private:
    DatumsEinstellung datum_;
};

// Every exported member set from n; texts keep no blank or control byte at
// either end and no separator, amounts have two decimals, dates are whole days.
void TextArtikelFuellen(TDaten& a, int n);
// Every member the text file carries compares equal; the notes of b carry
// the CR LF the import appends.
void ErwarteGleichNachText(const TDaten& a, const TDaten& b);
// The fields of one line, split at the separator.
QList<QByteArray> Felder(const QByteArray& zeile, char trenner);
// Lines of a file without their CR LF.
QList<QByteArray> Zeilen(const QByteArray& datei);
