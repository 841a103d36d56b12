/*
 * Builds documents by hand and puts a main window over them, or prepares a temporary program
 * folder and starts a window in it. In the first way a test fills the window's document and then
 * calls DokumentZeigen, which makes the item chain the display list and enables the commands. In
 * the second, SetUp writes the lookup lists and settings before Starten builds the window, and
 * TearDown resets the global folder, store and settings flag afterwards.
 */
#include "hauptfensterfixture.h"

#include "platform/paths.h"
#include "settings/settingsstore.h"
#include "storage/datei.h"
#include "subsidiary/hilfsdbdatei.h"
#include "support/dokumentbau.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QCheckBox>
#include <QDir>

void DreiKategorienAnlegen(Dokument& dok)
{
    for (std::int32_t art : {KatArtLok, KatArtGueterwagen, KatArtGleis}) {
        TKategorie& k = KategorieAnhaengen(dok, {}, art);
        k.Feldschalter.fill(1);
        k.Spalten = {{1, 40, 2}, {3, 70, 1}, {12, 200, 0}};
    }
}

TDaten* Testartikel(std::int32_t kategorie, const char* firma, const char* nummer, const char* text, int stueck)
{
    return Listenfelder(new TDaten, kategorie, firma, nummer, text, stueck);
}

// In an empty document the item becomes the head; otherwise the chain is walked to its end and the
// item linked there. Anzeigeliste is not set here, DokumentZeigen does that.
TDaten* ArtikelAnsEnde(Dokument& dok, TDaten* a)
{
    if (!dok.Artikelliste) {
        dok.Artikelliste = a;
    } else {
        TDaten* letzter = dok.Artikelliste;
        while (letzter->Nachfolger())
            letzter = letzter->Nachfolger();
        ArtikelVerketten(letzter, a);
    }
    ++dok.Artikelanzahl;
    return a;
}

std::unique_ptr<THauptfenster> FensterOhneStart()
{
    auto w = std::make_unique<THauptfenster>();
    w->Gestartet = true;  // the document is built by the test
    return w;
}

void DokumentZeigen(THauptfenster& w)
{
    w.Dok.Anzeigeliste = w.Dok.Artikelliste;
    StandardSpalten(w.Dok.Spaltenliste);
    w.DokumentFreigeben();
    w.KategorieMenueAufbauen();
    w.AktionenFreigeben();
}

void Programmordner::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    ordner_ = dir_.path() + QLatin1Char('/');
    SetProgramFolder(ordner_);
    QDir(ordner_).mkpath(QStringLiteral("shared"));
    // A good lookup-list file, so start-up reads it at the first attempt.
    TAddressLists adressen;
    THilfsDBLists werte;
    StandardAdresslisten(adressen);
    StandardWertelisten(werte);
    HilfsDBDateiSchreiben(HilfsDBStandarddatei(), adressen, werte);
    // A settings store of this test only, and the settings form over it.
    Einstellungsspeicher::SetzeDatei(ordner_ + QStringLiteral("settings.ini"));
    Programmeinstellungen = Einstellungswerte{};
    optionen_ = std::make_unique<TOptionen>();
    optionen_->TippdesTages->setChecked(false);  // no tip window in front of the tests
    // Runs after the tip box is cleared and before the values are written, so an override can
    // change that box as well.
    Optionenvorgabe(*optionen_);
    // Every value in the store, so single ones can be changed by a test.
    optionen_->EinstellungenSchreiben();
}

TOptionen& Programmordner::Einstellungsform()
{
    if (fenster_ && fenster_->Einstellungsformular())
        return *fenster_->Einstellungsformular();
    return *optionen_;
}

void Programmordner::TearDown()
{
    // The window goes first, while the settings form, the store and the program folder it was
    // started with are still in place.
    fenster_.reset();
    optionen_.reset();
    Programmeinstellungen.Geladen = false;  // later windows as without settings
    Einstellungsspeicher::SetzeDatei(QString());
    SetProgramFolder(QString());
}

THauptfenster& Programmordner::Starten(const QStringList& argumente)
{
    fenster_ = std::make_unique<THauptfenster>(argumente);
    // An empty wait, so retries on the lookup-list file cost no time. It has to be set before
    // FormActivate, which runs the start.
    fenster_->HilfsDBWartezeit = [](int) {};
    fenster_->FormActivate();
    return *fenster_;
}

QString Programmordner::DokumentSchreiben(Dokument& dok, const QString& name, int format)
{
    StandardSpalten(dok.Spaltenliste);
    dok.AktuelleKategorie = 1;
    const QByteArray bytes = DateiDaten(dok, nullptr, format, {});
    const QString pfad = ordner_ + name;
    EXPECT_TRUE(WriteFileBytes(pfad, bytes));
    return pfad;
}
