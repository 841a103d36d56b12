// The File commands over the document: close question, Save, Save As with
// the pictures, file copy, New with the gauge dialog, Open, password.

#include "storagetest.h"

#include "mainwindow/dateimeldungen.h"
#include "mainwindow/dialoge/passwortdialog.h"
#include "mainwindow/dialoge/spurwahl.h"
#include "mainwindow/dokumentbefehle.h"
#include "model/texte.h"
#include "pictures/bildladen.h"
#include "platform/inifile.h"
#include "platform/ui/modaldialog.h"
#include "platform/paths.h"
#include "settings/einstellungswerte.h"
#include "settings/ui/locale.h"
#include "storage/datei.h"
#include "support/sprachpruefung.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The settings the document commands follow, as the tests set them.
struct Dokumenteinstellungen {
    // Tests fill this struct by position, as in {false, false, Bildkopieren::Nie, {}}, so the
    // order of the fields must stay. The defaults stand for a program that neither saves by itself
    // at the end nor asks before quitting.
    bool AutoSpeichernBeiEnde = false;
    // Takes effect just when the program closes; for New or Open the quit question does not
    // appear.
    bool RueckfrageBeiEnde = false;
    using Bildkopieren = Einstellungswerte::Bildkopieren;
    // Nachfragen asks whether Save As copies the pictures, Immer copies without asking, and Nie
    // neither asks nor copies.
    Bildkopieren Bilder = Bildkopieren::Nachfragen;
    AnsiString Sammlerkatalog;
};

// Writes four fields of the global Programmeinstellungen and leaves the rest alone. The values
// outlive the test object, so the fixture has to reset them.
void SetzeDokumenteinstellungen(const Dokumenteinstellungen& e)
{
    Programmeinstellungen.AutoSpeichernBeiEnde = e.AutoSpeichernBeiEnde;
    Programmeinstellungen.RueckfrageBeiEnde = e.RueckfrageBeiEnde;
    Programmeinstellungen.Bilder = e.Bilder;
    Programmeinstellungen.Sammlerkatalog = e.Sammlerkatalog;
}

// Stands in for the main window. The hooks of the document commands go into one common list, so a
// test can compare not just which were called but also in what order.
class BefehlsDienste : public FakeDienste {
public:
    using FakeDienste::FakeDienste;
    QStringList befehle;  // the hooks of the document commands
    int importe = 0, exporte = 0;
    // The separator of the latest export; it stays 0 until an export has been asked for.
    char exportTrenner = 0;
    void PseudokategorieAus() override { befehle << "PseudokategorieAus"; }
    void BildfensterSchliessen() override { befehle << "BildfensterSchliessen"; }
    void DokumentFreigeben() override { befehle << "DokumentFreigeben"; }
    void AutoSpeichernAbhaengen() override { befehle << "Abhaengen"; }
    void AutoSpeichernAnhaengen() override { befehle << "Anhaengen"; }
    void AutoSpeichernStoppen() override { befehle << "Stoppen"; }
    void AutoSpeichernAnwenden() override { befehle << "Anwenden"; }
    // Counts the request and reads nothing. The false it returns says that no import took place,
    // so the document stays as it was.
    bool TextImportieren(const QString&) override
    {
        ++importe;
        return false;
    }
    bool TextExportieren(const QString&, char t) override
    {
        ++exporte;
        exportTrenner = t;
        return false;
    }
};

// Sets the least a document needs here: currency, gauge, standard columns and one category. The
// category is appended, so a second call on the same document without clearing the list would give
// two.
void EinfachesDokument(Dokument& z)
{
    z.Dateiwaehrung = "EUR";
    z.Spurweitenname = "H0";
    StandardSpalten(z.Spaltenliste);
    KategorieAnhaengen(z, "Loks").Kurzname = "L";
}

// Appends an item in category 1, the one EinfachesDokument creates. The pointer leads to the item
// within the document, so a test can set further fields on it afterwards.
TDaten* Artikel(Dokument& z, const char* nummer, const char* bild1 = "", const char* bild2 = "")
{
    TDaten* a = ArtikelAnhaengen(z);
    a->Kategorienummer = 1;
    a->Nummer = nummer;
    a->Kurztext = "Lok";
    a->Bild1 = bild1;
    a->Bild2 = bild2;
    return a;
}

// Gives a test a simple document, a temporary folder that also serves as program folder, and
// recording services. Settings, write function and program folder are global, so what SetUp or a
// test changes there has to be undone in TearDown.
class Befehle : public DokumentTest {
protected:
    // The folder is checked before it is used as program folder. The slash at the end is part of
    // the value.
    void SetUp() override
    {
        DokumentTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Programmverzeichnis = dir.path() + "/";
        SetzeDokumenteinstellungen(einstellungen);
        EinfachesDokument(z);
    }
    // Puts back the global state: default settings, the normal write function and no program
    // folder. If a failing write function stayed in place, saving would also fail in the tests
    // that follow.
    void TearDown() override
    {
        Programmeinstellungen = Einstellungswerte{};
        SetzeSchreibfunktion({});
        Programmverzeichnis.clear();
        DokumentTest::TearDown();
    }
    // Keeps the fixture's copy and the global settings the same.
    void Einstellen(const Dokumenteinstellungen& e)
    {
        einstellungen = e;
        SetzeDokumenteinstellungen(e);
    }
    QString Pfad(const QString& n) const { return dir.filePath(n); }
    // A named document at the given file, modified.
    void Benannt(const QString& datei)
    {
        // Only names the document; no file is created, so a test can take the file's existence as
        // proof of a save. For "alt.swd" the picture folder becomes "alt/" beside the file. The
        // document is marked as modified last, and a test that needs a clean one clears the flag
        // afterwards.
        SetzeDateiname(z, d, datei);
        z.DateiBenannt = 1;
        const QFileInfo i(datei);
        z.Bilderverzeichnis = i.path() + "/" + i.completeBaseName() + "/";
        SetzeGeaendert(z, d, true);
    }
    QTemporaryDir dir;
    Dokumenteinstellungen einstellungen;
    BefehlsDienste d{z};
};

// ---------------------------------------------------------------- close question

TEST_F(Befehle, CloseQuestionTable)
{
    // One row holds the state before closing, the answers in the order the questions come, the
    // texts expected in that order, and the outcome: whether closing may go on and whether a file
    // was written.
    struct Fall {
        const char* name;
        bool geaendert, autoBeiEnde, rueckfrage, beimBeenden;
        std::vector<int> antworten;
        QStringList texte;
        bool ergebnis, gespeichert;
    };
    const QString quit = TxtBeendenFrage, save = TxtSpeichernFrage;
    const std::vector<Fall> faelle = {
        {"clean, no quit question", false, false, false, true, {}, {}, true, false},
        {"clean, quit question yes", false, false, true, true, {mrYes}, {quit}, true, false},
        {"clean, quit question no", false, false, true, true, {mrNo}, {quit}, false, false},
        {"clean, quit question only when closing", false, false, true, false, {}, {}, true, false},
        {"modified, save question cancel", true, false, false, false, {mrCancel}, {save}, false, false},
        {"modified, save question no", true, false, false, false, {mrNo}, {save}, true, false},
        {"modified, save question yes", true, false, false, false, {mrYes}, {save}, true, true},
        {"modified, auto-save at end", true, true, false, true, {}, {}, true, true},
        {"modified, auto-save at end, quit no", true, true, true, true, {mrNo}, {quit}, false, false},
        {"modified, auto-save at end, quit yes", true, true, true, true, {mrYes}, {quit}, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // An earlier row may have saved under this name. Without removing the file, the existence
        // check below would see that old one.
        QFile::remove(Pfad("a.swd"));
        Benannt(Pfad("a.swd"));
        // Benannt leaves the document modified, so the row's own state has to be set after it.
        SetzeGeaendert(z, d, f.geaendert);
        Dokumenteinstellungen e;
        e.AutoSpeichernBeiEnde = f.autoBeiEnde;
        e.RueckfrageBeiEnde = f.rueckfrage;
        Einstellen(e);
        d.befehle.clear();
        ScriptedDialogs dialoge;
        for (int a : f.antworten)
            dialoge.answer(a);
        // Example "modified, auto-save at end, quit yes": the quit question is answered with yes,
        // then the document is saved without a save question, so the result is true and the file
        // exists. With quit no, the function returns false before anything is written.
        EXPECT_EQ(DarfSchliessen(z, d, nullptr, f.beimBeenden), f.ergebnis);
        EXPECT_EQ(dialoge.texts(), f.texte);
        EXPECT_EQ(QFileInfo::exists(Pfad("a.swd")), f.gespeichert);
        if (f.gespeichert) {
            EXPECT_FALSE(z.Geaendert);
            // stopped for the save, then the setting applies again unless the program closes
            QStringList erwartet{"Stoppen", "Abhaengen", "Anhaengen"};
            // "modified, save question yes" does not end the program and expects four entries with
            // "Anwenden" last; "modified, auto-save at end" closes it and expects three.
            if (!f.beimBeenden)
                erwartet << "Anwenden";
            EXPECT_EQ(d.befehle, erwartet);
        }
    }
}

TEST_F(Befehle, CloseQuestionKeepsDocumentWhenSaveFailsOrSaveAsIsCancelled)
{
    // untitled: Yes opens Save As, which the user cancels
    SetzeGeaendert(z, d, true);
    {
        // The inner block ends this script before the second one starts, so answers and recorded
        // texts of the two cases do not mix.
        ScriptedDialogs dialoge;
        dialoge.answer(mrYes);
        dialoge.fileCancelled();
        // Yes to the save question is not enough: with Save As cancelled nothing is on disk, so
        // closing must be refused or the changes would be lost.
        EXPECT_FALSE(DarfSchliessen(z, d, nullptr, true));
        EXPECT_TRUE(z.Geaendert);
        EXPECT_EQ(dialoge.fileRequests().size(), 1u);
    }
    // named, the disk fails: the program stays, and so does auto-save
    Benannt(Pfad("b.swd"));
    // A write function that returns -1 acts as a disk that refuses every write.
    SetzeSchreibfunktion([](QFile&, const char*, qint64) -> qint64 { return -1; });
    ScriptedDialogs dialoge;
    dialoge.answer(mrYes);
    d.befehle.clear();
    EXPECT_FALSE(DarfSchliessen(z, d, nullptr, true));
    // Closing was requested, so a successful save would leave out "Anwenden". As the save failed
    // and the program keeps running, the auto-save setting has to apply again.
    EXPECT_TRUE(d.befehle.contains("Anwenden"));
    EXPECT_TRUE(z.Geaendert);
    // Two messages in this order: the question whether to save, then the error naming the file.
    EXPECT_EQ(dialoge.texts(), (QStringList{TxtSpeichernFrage, Speicherfehlertext(Pfad("b.swd"), QString())}));
    EXPECT_FALSE(QFileInfo::exists(Pfad("b.swd")));
}

// ---------------------------------------------------------------- Save

TEST_F(Befehle, SaveWritesOnlyAModifiedDocument)
{
    ScriptedDialogs dialoge;
    Benannt(Pfad("c.swd"));
    SetzeGeaendert(z, d, false);
    // Nothing is written for an unmodified document, yet the handler is still detached and
    // attached again, so the pair is complete on this path too.
    DateiSpeichern(z, d, nullptr);
    EXPECT_FALSE(QFileInfo::exists(Pfad("c.swd")));
    EXPECT_EQ(d.befehle, (QStringList{"Abhaengen", "Anhaengen"}));

    SetzeGeaendert(z, d, true);
    // The automatic save takes the same document, now modified, and has to write the file and
    // clear the flag.
    AutoSpeichern(z, d, nullptr);
    EXPECT_TRUE(QFileInfo::exists(Pfad("c.swd")));
    EXPECT_FALSE(z.Geaendert);

    // a failing disk keeps it modified, and the handler is attached again
    SetzeSchreibfunktion([](QFile&, const char*, qint64) -> qint64 { return -1; });
    SetzeGeaendert(z, d, true);
    d.befehle.clear();
    DateiSpeichern(z, d, nullptr);
    // The flag may be cleared only after a successful write. Otherwise the close question would
    // take the unsaved changes for saved.
    EXPECT_TRUE(z.Geaendert);
    EXPECT_EQ(d.befehle, (QStringList{"Abhaengen", "Anhaengen"}));
    // The document has a name throughout, so neither the clean nor the failed save may fall back
    // to Save As.
    EXPECT_TRUE(dialoge.fileRequests().empty());
}

TEST_F(Befehle, ReadOnlyDocumentIsNeverSaved)
{
    Benannt(Pfad("r.swd"));
    // The flag is cleared while the document can still be edited. Once Bearbeitbar is false,
    // setting it to true has no effect, so both save commands find an unmodified document and
    // write nothing.
    SetzeGeaendert(z, d, false);
    z.Bearbeitbar = false;
    SetzeGeaendert(z, d, true);
    ScriptedDialogs dialoge;
    DateiSpeichern(z, d, nullptr);
    AutoSpeichern(z, d, nullptr);
    EXPECT_FALSE(z.Geaendert);
    EXPECT_FALSE(QFileInfo::exists(Pfad("r.swd")));
}

TEST_F(Befehle, SaveOfUntitledDocumentOpensSaveAs)
{
    SetzeGeaendert(z, d, true);
    ScriptedDialogs dialoge;
    // The scripted answer of the file dialog: accepted, the chosen path, and the index of the
    // chosen filter. Index 0 is the current format.
    dialoge.file({true, Pfad("neu.swd"), 0});
    DateiSpeichern(z, d, nullptr);
    ASSERT_EQ(dialoge.fileRequests().size(), 1u);
    EXPECT_EQ(dialoge.fileRequests()[0].kind, FileDialogRequest::Save);
    // The five filters are the current format at index 0, the previous format at 1 and three text
    // formats at 2 to 4. The tests below pass these indexes, so the order must not change.
    EXPECT_EQ(dialoge.fileRequests()[0].filter.split(";;").size(), 5);
    EXPECT_TRUE(QFileInfo::exists(Pfad("neu.swd")));
    EXPECT_EQ(z.AktuelleDatei, Pfad("neu.swd"));
    EXPECT_EQ(z.Bilderverzeichnis, dir.path() + "/neu/");
    EXPECT_TRUE(z.DateiBenannt);
    EXPECT_FALSE(z.Geaendert);
}

// ---------------------------------------------------------------- Save As

TEST_F(Befehle, SaveAsPreviousFormatAsksFirst)
{
    // With Nie the picture question stays away, so the texts below come from the format alone.
    Einstellen({false, false, Dokumenteinstellungen::Bildkopieren::Nie, {}});
    Benannt(Pfad("alt.swd"));
    {
        ScriptedDialogs dialoge;
        dialoge.file({true, Pfad("z99.swd"), 1});
        // No to the warning ends the command before anything is written: no new file, and name and
        // version of the document are unchanged.
        dialoge.answer(mrNo);
        DateiSpeichernUnter(z, d, nullptr);
        EXPECT_EQ(dialoge.texts(), QStringList{TxtAltesFormatWarnung});
        EXPECT_FALSE(QFileInfo::exists(Pfad("z99.swd")));
        EXPECT_EQ(z.AktuelleDatei, Pfad("alt.swd"));
        EXPECT_EQ(z.Dateiversion, 250);
    }
    ScriptedDialogs dialoge;
    dialoge.file({true, Pfad("z99.swd"), 1});
    dialoge.answer(mrYes);
    dialoge.answer(mrNo);  // the writer's own question: stay in the old format
    DateiSpeichernUnter(z, d, nullptr);
    EXPECT_EQ(dialoge.texts(), (QStringList{TxtAltesFormatWarnung, TxtAltesFormatFrage}));
    // The signature at the start of the file shows which format was really written. The name alone
    // would not, since both formats use the same suffix.
    EXPECT_EQ(ReadFileBytes(Pfad("z99.swd")).left(12), QByteArray(Kennung170));
    EXPECT_EQ(z.AktuelleDatei, Pfad("z99.swd"));
}

TEST_F(Befehle, SaveAsTextFiltersGoToTheTextExportAndWriteNothingElse)
{
    Benannt(Pfad("t.swd"));
    for (int filter : {2, 3, 4}) {
        SCOPED_TRACE(filter);
        ScriptedDialogs dialoge;
        dialoge.file({true, Pfad("t.txt"), filter});
        DateiSpeichernUnter(z, d, nullptr);
        // The filter picks the separator by position: 2 gives a tab, 3 a comma and 4 a semicolon.
        EXPECT_EQ(d.exportTrenner, "\t,;"[filter - 2]);
        EXPECT_TRUE(dialoge.texts().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Pfad("t.txt")));
        // A text export is no save: the document keeps its old name and stays modified, so the
        // close question still comes later.
        EXPECT_EQ(z.AktuelleDatei, Pfad("t.swd"));
        EXPECT_TRUE(z.Geaendert);
    }
    EXPECT_EQ(d.exporte, 3);
}

// The question whether to copy the pictures comes only when an item names one.
TEST_F(Befehle, SaveAsAsksAboutPicturesOnlyWhenThereAreAny)
{
    const struct {
        const char* was;
        std::vector<std::pair<const char*, const char*>> bilder;  // per item: picture 1, picture 2
        bool frage;
    } faelle[] = {
        {"no items", {}, false},
        {"items without pictures", {{"", ""}, {"", ""}}, false},
        {"the last item's second picture", {{"", ""}, {"", "wagen.jpg"}}, true},
        {"the first item's first picture", {{"lok.jpg", ""}}, true},
    };
    int n = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Einstellen({false, false, Dokumenteinstellungen::Bildkopieren::Nachfragen, {}});
        // The round before has saved under a new name and cleared the flag, so name, picture
        // folder and modified state are set again.
        Benannt(Pfad("alt.swd"));
        ArtikelLeeren(z, d);
        for (const auto& [b1, b2] : f.bilder)
            Artikel(z, "1", b1, b2);
        ScriptedDialogs dialoge;
        // A new name per round, neu1.swd to neu4.swd, so that a file from an earlier round cannot
        // satisfy the existence check.
        const QString neu = Pfad(QStringLiteral("neu%1.swd").arg(++n));
        dialoge.file({true, neu, 0});
        // Queued for every row, but used only where the question comes. In the rows without
        // pictures the answer stays in the queue.
        dialoge.answer(mrNo);
        DateiSpeichernUnter(z, d, nullptr);
        EXPECT_EQ(dialoge.texts(), f.frage ? QStringList{TxtBilderKopierenFrage} : QStringList{});
        EXPECT_TRUE(QFileInfo::exists(neu));
        EXPECT_EQ(z.AktuelleDatei, neu);
    }
}

TEST_F(Befehle, SaveAsWithoutCopyingMakesBarePictureNamesAbsolute)
{
    Einstellen({false, false, Dokumenteinstellungen::Bildkopieren::Nachfragen, {}});
    Benannt(Pfad("alt.swd"));
    Artikel(z, "1", "lok.jpg", "C:\\Bilder\\x.jpg");
    ScriptedDialogs dialoge;
    dialoge.file({true, Pfad("neu.swd"), 0});
    dialoge.answer(mrNo);
    DateiSpeichernUnter(z, d, nullptr);
    EXPECT_EQ(dialoge.texts(), QStringList{TxtBilderKopierenFrage});
    // The bare name "lok.jpg" was meant relative to the old picture folder. The document now has
    // the folder "neu/", so the name is written out as a path into "alt/" or the link would break.
    // The second picture already has a full path and stays as it is.
    EXPECT_EQ(z.Artikelliste->Bild1.toQString(), QDir::toNativeSeparators(dir.path() + "/alt/lok.jpg"));
    EXPECT_EQ(z.Artikelliste->Bild2, std::string_view("C:\\Bilder\\x.jpg"));
    EXPECT_TRUE(QFileInfo::exists(Pfad("neu.swd")));
}

// A small JPEG picture of one colour: Save As copies only pictures.
QByteArray Jpeg(QRgb farbe)
{
    QImage bild(8, 6, QImage::Format_RGB32);
    bild.fill(farbe);
    QByteArray b;
    QBuffer puffer(&b);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPEG");
    return b;
}

// Adds picture files to the document fixture: lok.jpg in the document's own folder "alt", and in
// "anderswo" another lok.jpg with other contents beside wagen.jpg. Pictures are copied without a
// question here, so a message box in these tests reports a problem.
class Bilder : public Befehle {
protected:
    void SetUp() override
    {
        Befehle::SetUp();
        Einstellen({false, false, Dokumenteinstellungen::Bildkopieren::Immer, {}});
        QDir(dir.path()).mkpath("alt");
        QDir(dir.path()).mkpath("anderswo");
        // The tests tell the two files named lok.jpg apart by their bytes. If both colours gave
        // the same JPEG data, a wrong or overwritten copy would go unnoticed.
        ASSERT_NE(LOK, ANDERE);
        WriteFileBytes(Pfad("alt/lok.jpg"), LOK);
        WriteFileBytes(Pfad("anderswo/lok.jpg"), ANDERE);
        WriteFileBytes(Pfad("anderswo/wagen.jpg"), WAGEN);
        Benannt(Pfad("alt.swd"));
    }
    // One colour per file makes the contents distinct. SCHON_DA is for a file that lies in the new
    // folder before the copying starts.
    const QByteArray LOK = Jpeg(qRgb(200, 0, 0)), ANDERE = Jpeg(qRgb(0, 200, 0)), WAGEN = Jpeg(qRgb(0, 0, 200)),
                     SCHON_DA = Jpeg(qRgb(200, 200, 0));
};

TEST_F(Bilder, SameFileNameFromTwoFoldersGetsTwoNames)
{
    Artikel(z, "1", "lok.jpg", "");
    const QString anderswo = Pfad("anderswo/lok.jpg");
    Artikel(z, "2", anderswo.toLatin1().constData(), "lok.jpg");  // the first picture again
    ScriptedDialogs dialoge;
    dialoge.file({true, Pfad("neu.swd"), 0});
    DateiSpeichernUnter(z, d, nullptr);
    EXPECT_TRUE(dialoge.texts().isEmpty()) << dialoge.texts().join('|').toStdString();
    const auto artikel = ArtikelDesDokuments(z);
    EXPECT_EQ(artikel[0]->Bild1, std::string_view("lok.jpg"));
    // The first item takes "lok.jpg" in the new folder. The file from "anderswo" has the same name
    // but another source, so it becomes "lok_2.jpg". The second picture of item 2 has the same
    // source as item 1, so it shares that copy and gets no third name.
    EXPECT_EQ(artikel[1]->Bild1, std::string_view("lok_2.jpg"));
    EXPECT_EQ(artikel[1]->Bild2, std::string_view("lok.jpg"));
    EXPECT_EQ(ReadFileBytes(Pfad("neu/lok.jpg")), LOK);
    EXPECT_EQ(ReadFileBytes(Pfad("neu/lok_2.jpg")), ANDERE);
    // The source is copied, not moved; the old document must still find its picture.
    EXPECT_EQ(ReadFileBytes(Pfad("alt/lok.jpg")), LOK);
    EXPECT_EQ(z.AktuelleDatei, Pfad("neu.swd"));
    EXPECT_EQ(z.Bilderverzeichnis, dir.path() + "/neu/");
    EXPECT_TRUE(QFileInfo::exists(Pfad("neu.swd")));
    // The status texts show three stages: searching the items, copying a picture, and entering the
    // new name in the item.
    EXPECT_EQ(d.statustexte.first(), "Searching pictures. Item 1 of 2. Please wait");
    EXPECT_TRUE(d.statustexte.contains("Copy picture of item 2 (Lok 2 Lok)"));
    EXPECT_TRUE(d.statustexte.contains("Making topical the link in item 2 (Lok 2)"));
}

TEST_F(Bilder, AFileAlreadyInTheNewFolderIsNeverOverwritten)
{
    // an item points straight into the new folder, another brings the same name
    QDir(dir.path()).mkpath("neu");
    WriteFileBytes(Pfad("neu/lok.jpg"), SCHON_DA);
    Artikel(z, "1", "lok.jpg");
    Artikel(z, "2", Pfad("neu/lok.jpg").toLatin1().constData());
    ScriptedDialogs dialoge;
    dialoge.file({true, Pfad("neu.swd"), 0});
    DateiSpeichernUnter(z, d, nullptr);
    const auto artikel = ArtikelDesDokuments(z);
    // Read through whatever name the item ended up with, so the test does not depend on which of
    // the two was renamed. What counts is that each item still shows its own picture.
    EXPECT_EQ(ReadFileBytes(Pfad("neu/") + artikel[0]->Bild1.toQString()), LOK);
    EXPECT_EQ(ReadFileBytes(Pfad("neu/") + artikel[1]->Bild1.toQString()), SCHON_DA);
    EXPECT_NE(artikel[0]->Bild1, artikel[1]->Bild1);
}

TEST_F(Bilder, MissingAndEscapingPicturesAreSkippedWithOneNote)
{
    Artikel(z, "1", "fehlt.jpg", "lok.jpg");
    Artikel(z, "2", "..\\..\\geheim.jpg", "../lok.jpg");
    Artikel(z, "3", "..", "unter/../../x.jpg");
    ScriptedDialogs dialoge;
    dialoge.file({true, Pfad("neu.swd"), 0});
    DateiSpeichernUnter(z, d, nullptr);
    // Several pictures are missing or lead out of the folder, but the user gets one box for them
    // and not one each.
    ASSERT_EQ(dialoge.texts().size(), 1);
    const QString hinweis = dialoge.texts()[0];
    EXPECT_TRUE(hinweis.startsWith(TxtBilderFehlen));
    for (const char* n : {"fehlt.jpg", "..\\..\\geheim.jpg", "../lok.jpg", "unter/../../x.jpg"})
        EXPECT_TRUE(hinweis.contains(n)) << n;
    const auto artikel = ArtikelDesDokuments(z);
    // Skipped pictures keep their names in the items, so the link is not lost and can be put right
    // later.
    EXPECT_EQ(artikel[0]->Bild1, std::string_view("fehlt.jpg"));
    EXPECT_EQ(artikel[0]->Bild2, std::string_view("lok.jpg"));
    EXPECT_EQ(artikel[1]->Bild1, std::string_view("..\\..\\geheim.jpg"));
    // Only the second picture of item 1 was there and inside the folder. The rest neither stops
    // the copying nor the save.
    EXPECT_EQ(QDir(Pfad("neu")).entryList(QDir::Files), QStringList{"lok.jpg"});
    EXPECT_TRUE(QFileInfo::exists(Pfad("neu.swd")));
}

TEST_F(Bilder, BareNamesWithoutAPreviousFolderAreMissing)
{
    // no picture folder: a bare name must not be looked up in the working folder
    const QString vorher = QDir::currentPath();
    // Makes "alt" the working folder, where a lok.jpg does exist. A lookup relative to the working
    // folder would find it, and the test would notice.
    ASSERT_TRUE(QDir::setCurrent(Pfad("alt")));
    Artikel(z, "1", "lok.jpg");
    ScriptedDialogs dialoge;
    const bool ergebnis = BilderKopieren(z, d, QString(), Pfad("neu/"));
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before the temporary folder is removed.
    QDir::setCurrent(vorher);
    // Missing pictures are reported but do not count as a failure; the caller may go on saving.
    EXPECT_TRUE(ergebnis);
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_TRUE(dialoge.texts()[0].startsWith(TxtBilderFehlen));
    EXPECT_EQ(z.Artikelliste->Bild1, std::string_view("lok.jpg"));
    EXPECT_FALSE(QFileInfo::exists(Pfad("neu/lok.jpg")));
}

TEST_F(Bilder, AbortKeepsNamesPictureFolderAndFile)
{
    Artikel(z, "1", "lok.jpg");
    Artikel(z, "2", Pfad("anderswo/wagen.jpg").toLatin1().constData());
    // the disk is full at the second copy, and the user aborts
    int kopien = 0;
    // The first write goes through and the later ones fail, so the abort comes when one picture
    // has already been copied.
    SetzeSchreibfunktion(
        [&](QFile& f, const char* p, qint64 n) -> qint64 { return ++kopien > 1 ? -1 : f.write(p, n); });
    ScriptedDialogs dialoge;
    dialoge.file({true, Pfad("neu.swd"), 0});
    dialoge.answer(mrAbort);
    DateiSpeichernUnter(z, d, nullptr);
    ASSERT_EQ(dialoge.texts().size(), 1);
    EXPECT_TRUE(dialoge.texts()[0].startsWith(TxtDiskVoll));
    const auto artikel = ArtikelDesDokuments(z);
    EXPECT_EQ(artikel[0]->Bild1, std::string_view("lok.jpg"));
    // Item 2 shows that the new names are not entered before the copying has succeeded: its full
    // path has not turned into "wagen.jpg". Otherwise the old document would point to files in a
    // folder it does not use.
    EXPECT_EQ(artikel[1]->Bild1.toQString(), Pfad("anderswo/wagen.jpg"));
    EXPECT_EQ(z.AktuelleDatei, Pfad("alt.swd"));
    EXPECT_EQ(z.Bilderverzeichnis, dir.path() + "/alt/");
    EXPECT_TRUE(z.Geaendert);
    // The abort also stops the save itself, so no document appears that refers to pictures which
    // were not copied.
    EXPECT_FALSE(QFileInfo::exists(Pfad("neu.swd")));
}

TEST_F(Bilder, SameFolderCopiesNothing)
{
    Artikel(z, "1", "lok.jpg");
    SetzeGeaendert(z, d, true);
    // The two calls spell the same folder differently, once without the last slash and once with
    // "/./". Comparing the plain strings would take them for two folders and copy the pictures
    // onto themselves.
    EXPECT_TRUE(BilderKopieren(z, d, dir.path() + "/alt/", dir.path() + "/alt"));
    EXPECT_TRUE(BilderKopieren(z, d, dir.path() + "/alt/", dir.path() + "/./alt/"));
    // No status text means that not even the search through the items was started.
    EXPECT_TRUE(d.statustexte.isEmpty());
    EXPECT_EQ(z.Artikelliste->Bild1, std::string_view("lok.jpg"));
}

// ---------------------------------------------------------------- file copy

TEST_F(Befehle, FileCopyThroughATemporaryFile)
{
    WriteFileBytes(Pfad("q.bin"), QByteArray(200000, 'q'));
    ScriptedDialogs dialoge;
    // The folders "ziel/unter" do not exist yet and are created by the copy.
    EXPECT_TRUE(DateiKopieren(Pfad("q.bin"), Pfad("ziel/unter/q.bin")));
    EXPECT_EQ(ReadFileBytes(Pfad("ziel/unter/q.bin")), QByteArray(200000, 'q'));
    // Hidden files are listed too, so a temporary file left behind under any name would show up
    // here.
    EXPECT_EQ(QDir(Pfad("ziel/unter")).entryList(QDir::Files | QDir::Hidden), QStringList{"q.bin"});
    EXPECT_EQ(QFileInfo(Pfad("ziel/unter/q.bin")).permissions(), QFileInfo(Pfad("q.bin")).permissions())
        << "a copied picture stays readable as its source was";

    // the same file under a second name is left alone, never cut short
    ASSERT_TRUE(QFile::link(Pfad("q.bin"), Pfad("verweis.bin")));
    // Source and target are one file here. Opening the target for writing would empty the source,
    // so the copy must notice this and report success without writing. The next call does the same
    // with "./q.bin".
    EXPECT_TRUE(DateiKopieren(Pfad("q.bin"), Pfad("verweis.bin")));
    EXPECT_TRUE(DateiKopieren(Pfad("./q.bin"), Pfad("q.bin")));
    EXPECT_EQ(ReadFileBytes(Pfad("q.bin")).size(), 200000);
    EXPECT_TRUE(dialoge.texts().isEmpty());
}

TEST_F(Befehle, FileCopyFailures)
{
    WriteFileBytes(Pfad("q.bin"), "QUELLE");
    // An ordinary file used below as if it were a folder: "datei/q.bin" can never be created, on a
    // retry either.
    WriteFileBytes(Pfad("datei"), "x");
    {
        // missing source: one message, failure
        ScriptedDialogs dialoge;
        // A missing source is reported before the target is touched, and the box offers Abort
        // alone.
        EXPECT_FALSE(DateiKopieren(Pfad("fehlt.bin"), Pfad("z.bin")));
        EXPECT_EQ(dialoge.texts(), QStringList{TxtQuelleNichtGeoeffnet});
        EXPECT_EQ(dialoge.shown()[0].buttons, int(mbAbort));
    }
    struct Fall {
        const char* name;
        bool platteVoll;  // else the target folder is a file
        std::vector<int> antworten;
        bool ergebnis;
    };
    for (const Fall& f : std::vector<Fall>{{"general, abort", false, {mrAbort}, false},
                                           {"general, retry then ignore", false, {mrRetry, mrIgnore}, true},
                                           {"disk full, abort", true, {mrAbort}, false},
                                           {"disk full, retry succeeds", true, {mrRetry}, true}}) {
        SCOPED_TRACE(f.name);
        int versuche = 0;
        // The first write fails and the following ones work, so one retry is enough. In "disk
        // full, retry succeeds" the single box is answered with Retry and the copy is then
        // complete.
        if (f.platteVoll)
            SetzeSchreibfunktion(
                [&](QFile& d, const char* p, qint64 n) -> qint64 { return ++versuche == 1 ? -1 : d.write(p, n); });
        const QString ziel = f.platteVoll ? Pfad("voll/q.bin") : Pfad("datei/q.bin");
        ScriptedDialogs dialoge;
        for (int a : f.antworten)
            dialoge.answer(a);
        EXPECT_EQ(DateiKopieren(Pfad("q.bin"), ziel), f.ergebnis);
        // One box per failed attempt: "general, retry then ignore" fails twice and shows two.
        // Ignore then gives true although nothing was copied, which lets the caller carry on with
        // the next picture.
        ASSERT_EQ(dialoge.shown().size(), f.antworten.size());
        EXPECT_TRUE(dialoge.texts()[0].startsWith(f.platteVoll ? TxtDiskVoll : TxtAllgemeinerKopierfehler));
        EXPECT_TRUE(dialoge.texts()[0].contains("\n\r"));
        EXPECT_EQ(dialoge.shown()[0].buttons, int(mbAbortRetryIgnore));
        if (f.platteVoll && f.ergebnis) {
            EXPECT_EQ(ReadFileBytes(ziel), "QUELLE");
        }
        if (f.platteVoll && !f.ergebnis) {
            // After an abort the target folder must hold neither a partial file nor a temporary
            // one.
            EXPECT_EQ(QDir(Pfad("voll")).entryList(QDir::Files | QDir::Hidden), QStringList{});
        }
        // The write function refers to the local counter of this round, so it must be taken out
        // before the counter goes away.
        SetzeSchreibfunktion({});
    }
}

// ---------------------------------------------------------------- pictures from a file

TEST(Bildnamen, NamesFromAFileStayInsideThePictureFolder)
{
    struct Fall {
        const char* name;
        bool drinnen;
    };
    // Both slashes count as separators on every platform, since the names may come from a file
    // written on Windows. "a\..\..\lok.jpg" goes down one folder and up two, so it ends outside.
    // "..lok.jpg" merely begins with two dots and is an ordinary name, so a test for leading dots
    // would be wrong. An empty name and absolute paths are refused.
    for (const Fall& f : std::vector<Fall>{{"lok.jpg", true},
                                           {"unter\\lok.jpg", true},
                                           {"unter/lok.jpg", true},
                                           {"..", false},
                                           {"..\\lok.jpg", false},
                                           {"../lok.jpg", false},
                                           {"a\\..\\..\\lok.jpg", false},
                                           {"a/../../lok.jpg", false},
                                           {"/etc/passwd", false},
                                           {"C:\\x.jpg", false},
                                           {"", false},
                                           {"..lok.jpg", true}}) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(StaysInsideFolder(f.name), f.drinnen);
    }
    EXPECT_EQ(BareFileName("C:\\a\\b.jpg"), "b.jpg");
    // The name begins after the last separator of either kind, also when both are mixed.
    EXPECT_EQ(BareFileName("a/b\\c.jpg"), "c.jpg");

    // loading refuses a name that climbs out, even when the file is there
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("bilder");
    QImage bild(2, 2, QImage::Format_RGB32);
    bild.fill(Qt::red);
    // The file outside really exists, so the exceptions below come from the check of the name and
    // not from a missing file.
    ASSERT_TRUE(bild.save(dir.filePath("draussen.bmp"), "BMP"));
    const QString bilder = dir.filePath("bilder") + "/";
    QImage gelesen;
    EXPECT_THROW(BildLaden(gelesen, QString("..\\draussen.bmp"), bilder), EReadError);
    EXPECT_THROW(BildLaden(gelesen, QString("../draussen.bmp"), bilder), EReadError);
    EXPECT_TRUE(gelesen.isNull());
    ASSERT_TRUE(bild.save(dir.filePath("bilder/drinnen.bmp"), "BMP"));
    // The counterpart: a plain name in the same folder loads, so the refusals above are not due to
    // the folder or the format.
    BildLaden(gelesen, QString("drinnen.bmp"), bilder);
    EXPECT_FALSE(gelesen.isNull());
}

// ---------------------------------------------------------------- password

TEST_F(Befehle, PasswordCommand)
{
    // two different texts keep the dialog open after the message
    {
        ScriptedDialogs dialoge;
        int runden = 0;
        // Takes the place of the modal run: the function works the dialog's controls, and what it
        // returns is the result the command sees.
        ScopedDialogausfuehrung s([&](QDialog& dlg) {
            auto& p = static_cast<TPasswort&>(dlg);
            // The dialog is never shown here, so isVisible would be false for every control.
            // isHidden tells whether the control itself was hidden. Setting a password offers
            // Delete and the confirmation field, but not the read-only button.
            EXPECT_FALSE(p.Loeschen->isHidden());
            EXPECT_TRUE(p.Schreibschutz->isHidden());
            EXPECT_FALSE(p.Label2->isHidden());
            EXPECT_FALSE(p.OK->isEnabled());
            p.Passwort->setText("Geheim");
            EXPECT_FALSE(p.OK->isEnabled());
            p.Bestaetigung->setText("geheim");
            // OK is enabled once both fields have text, even though they differ in case. They are
            // compared only when OK is pressed.
            EXPECT_TRUE(p.OK->isEnabled());
            p.OK->click();
            // A result of 0 means that the first click did not close the dialog. The message came,
            // and the user can correct the field and press OK again.
            runden += p.result() == 0;
            p.Bestaetigung->setText("Geheim");
            p.OK->click();
            return p.result();
        });
        SetzeGeaendert(z, d, false);
        PasswortBefehl(z, d, nullptr);
        EXPECT_EQ(runden, 1);
        EXPECT_EQ(dialoge.texts(), QStringList{TxtPasswoerterUngleich});
        EXPECT_EQ(dialoge.shown()[0].buttons, int(mbRetry));
        EXPECT_EQ(z.Dateipasswort, std::string_view("Geheim"));
        EXPECT_EQ(z.Passwortmodus, -1);
        EXPECT_TRUE(z.Geaendert);
    }
    // cancel changes nothing
    {
        // The flag is cleared so that a change made by the cancelled dialog would be seen.
        SetzeGeaendert(z, d, false);
        ScopedDialogausfuehrung s([](QDialog& dlg) {
            static_cast<TPasswort&>(dlg).Abbruch->click();
            return dlg.result();
        });
        PasswortBefehl(z, d, nullptr);
        EXPECT_EQ(z.Dateipasswort, std::string_view("Geheim"));
        EXPECT_FALSE(z.Geaendert);
    }
    // delete removes it and marks the document modified
    ScopedDialogausfuehrung s([](QDialog& dlg) {
        static_cast<TPasswort&>(dlg).Loeschen->click();
        return dlg.result();
    });
    PasswortBefehl(z, d, nullptr);
    EXPECT_TRUE(z.Dateipasswort.empty());
    // Setting a password left the mode at -1; deleting has to reset it to 0 along with the text,
    // as the two belong together.
    EXPECT_EQ(z.Passwortmodus, 0);
    EXPECT_TRUE(z.Geaendert);
}

// Enter presses the button that has the focus: Cancel keeps the password,
// Delete removes it, Enter in a field is OK.
TEST_F(Befehle, PasswordEnterPressesTheFocusedButton)
{
    const struct {
        const char* knopf;  // focused before Enter; null: the confirmation field
        const char* danach;
    } faelle[] = {{"Abbruch", "Alt"}, {"Loeschen", ""}, {nullptr, "Neu"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.knopf ? fall.knopf : "field");
        z.Dateipasswort = "Alt";
        ScopedDialogausfuehrung s([&](QDialog& dlg) {
            auto& p = static_cast<TPasswort&>(dlg);
            p.show();
            QApplication::setActiveWindow(&p);
            p.Passwort->setText("Neu");
            p.Bestaetigung->setText("Neu");
            // The table names the button by its object name; without one, the confirmation field
            // gets the key.
            QWidget* w = fall.knopf ? p.findChild<QPushButton*>(fall.knopf) : static_cast<QWidget*>(p.Bestaetigung);
            w->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QTest::keyClick(w, Qt::Key_Return);
            // If Enter did not close the dialog it is still visible, and 0 is returned, so the
            // password stays "Alt" and the check after it fails for the rows that expect a change.
            const int r = p.isVisible() ? 0 : p.result();
            p.hide();
            return r;
        });
        PasswortBefehl(z, d, nullptr);
        EXPECT_EQ(z.Dateipasswort, std::string_view(fall.danach));
    }
}

TEST_F(Befehle, PasswordReadingForm)
{
    for (std::uint16_t modus : {std::uint16_t(0x0001), std::uint16_t(0xFFFF), std::uint16_t(0x00FF)}) {
        SCOPED_TRACE(modus);
        ScopedDialogausfuehrung s([&](QDialog& dlg) {
            auto& p = static_cast<TPasswort&>(dlg);
            EXPECT_TRUE(p.Label2->isHidden());
            EXPECT_TRUE(p.Bestaetigung->isHidden());
            EXPECT_TRUE(p.Loeschen->isHidden());
            // Of the three modes just 0x00FF offers to open the document read-only; 0x0001 and
            // 0xFFFF require the password.
            EXPECT_EQ(p.Schreibschutz->isHidden(), modus != 0x00FF);
            p.Passwort->setText("abc");
            EXPECT_TRUE(p.OK->isEnabled());  // no confirmation needed
            (modus == 0x00FF ? p.Schreibschutz : p.OK)->click();
            return p.result();
        });
        const Passworteingabe e = PasswortLesen(nullptr, modus);
        // The read-only button has a result of its own, which keeps it apart from OK. The text
        // typed is handed back in both cases.
        EXPECT_EQ(e.Ergebnis, modus == 0x00FF ? PasswortSchreibschutz : int(mrOk));
        EXPECT_EQ(e.Text, std::string_view("abc"));
    }
}

// ---------------------------------------------------------------- New and Open

class NeuUndOeffnen : public Befehle {
protected:
    // Writes the template file that New reads from the program folder. Both signatures are 12
    // bytes long, so replacing the first leaves the rest of the data in its place. The categories
    // are then cleared, so a "Loks" found later must have come from the template.
    void SetUp() override
    {
        Befehle::SetUp();
        // the template: the simple document under the template signature
        QByteArray daten = DateiDaten(z, nullptr, 250, {});
        daten.replace(0, 12, "QX-Razu_300V");
        WriteFileBytes(Pfad(Vorlagedateiname), daten);
        z.Kategorien.clear();
    }
};

TEST_F(NeuUndOeffnen, NewReadsTheTemplateAndAsksForTheGauge)
{
    struct Fall {
        const char* name;
        int spur;
        const char* waehrung;  // radio button to select, or none
        AnsiString erwartet;
        bool puko;
    };
    // With -1 and no radio button the dialog's defaults stand: gauge index 3, the currency "\x80",
    // which is the euro sign in Windows-1252, and Mittelleiterunterstuetzung switched on.
    // "Wae_Windows" stands for the template's own currency, so its result is "EUR" as well.
    for (const Fall& f : std::vector<Fall>{{"defaults", -1, nullptr, AnsiString("\x80"), true},
                                           {"N with EUR", 5, "Wae_Euro_ISO", AnsiString("EUR"), false},
                                           {"other with own", 8, "Wae_Windows", AnsiString("EUR"), false}}) {
        SCOPED_TRACE(f.name);
        Einstellen({false, false, Dokumenteinstellungen::Bildkopieren::Nachfragen, AnsiString("Katalog X")});
        Artikel(z, "alt");
        // An unmodified document with one item: New has something to discard, but no save question
        // gets in the way.
        SetzeGeaendert(z, d, false);
        d.aufrufe.clear();
        d.befehle.clear();
        QString kollnummer;
        ScopedDialogausfuehrung s([&](QDialog& dlg) {
            auto& w = static_cast<TSpurwahl&>(dlg);
            EXPECT_EQ(w.Spurweite->count(), 9);
            EXPECT_EQ(w.Spurweite->currentText(), "H0/00");
            EXPECT_EQ(w.Wae_Windows->text(), "EUR");  // the template's currency
            // Kept for the check after the command, because the dialog no longer exists then.
            kollnummer = w.Kollnummer->text();
            if (f.spur >= 0)
                w.Spurweite->setCurrentIndex(f.spur);
            if (f.waehrung)
                w.findChild<QRadioButton*>(f.waehrung)->setChecked(true);
            w.Ok->click();
            return w.result();
        });
        ScriptedDialogs dialoge;
        DateiNeu(z, d, nullptr);
        EXPECT_TRUE(dialoge.texts().isEmpty());
        EXPECT_EQ(z.Artikelanzahl, 0);
        EXPECT_EQ(z.Artikelliste, nullptr);
        ASSERT_EQ(z.Kategorien.size(), 1u);
        EXPECT_EQ(z.Kategorien[0]->Name, std::string_view("Loks"));
        EXPECT_FALSE(z.DateiBenannt);
        EXPECT_TRUE(z.AktuelleDatei.isEmpty());
        EXPECT_EQ(z.Dateiwaehrung.wert(), f.erwartet);
        EXPECT_EQ(z.Spurweitenindex, f.spur >= 0 ? f.spur : 3);
        EXPECT_EQ(z.Mittelleiterunterstuetzung, f.puko ? 1 : 0);
        EXPECT_EQ(kollnummer, "Activating support of the collector's catalogue Katalog X");
        EXPECT_TRUE(d.aufrufe.contains("ZeigeKategorie 1"));
        // The check of the extra field names comes last, after the category has been shown.
        EXPECT_EQ(d.aufrufe.last(), "ZusatzfeldnamenPruefen");
        EXPECT_TRUE(d.befehle.contains("BildfensterSchliessen"));
        EXPECT_TRUE(d.befehle.contains("DokumentFreigeben"));
    }
}

// New started again from inside New, as the main window's own New does.
class NeuRekursiv : public BefehlsDienste {
public:
    explicit NeuRekursiv(Dokument& dok) : BefehlsDienste(dok), z(&dok) {}
    Dokument* z;
    int tiefe = 0, hoechsteTiefe = 0;
    // Counts the call and starts New again, as the main window would. If DateiNeu called back here
    // for an unusable template, the two would call each other without end.
    void Neu() override
    {
        ++neuAufrufe;
        ++tiefe;
        hoechsteTiefe = std::max(hoechsteTiefe, tiefe);
        if (tiefe < 5)  // a few rounds show the loop without overflowing the stack
            DateiNeu(*z, *this, nullptr);
        --tiefe;
    }
};

TEST_F(NeuUndOeffnen, ATemplateThatCannotServeGivesAMessageAndAnEmptyDocument)
{
    struct Fall {
        const char* name;
        QByteArray vorlage;
    };
    const Fall faelle[] = {
        {"legacy format", Bytes().raw("SW98-V1.10").u8(2).raw("DMx").i32(0).b},
        {"legacy with an item count", Bytes().raw("SWZB-V1.50").u8(2).raw("DMx").i32(7).b},
        {"no data file", QByteArray("[Passwort]\r\n")},
        {"shorter than a signature", QByteArray("QX-Razu")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        WriteFileBytes(Pfad(Vorlagedateiname), f.vorlage);
        z.Kategorien.clear();
        NeuRekursiv dienste(z);
        // Unmodified, so the close question does not come and the one text expected below is the
        // message about the template.
        SetzeGeaendert(z, dienste, false);
        ScopedDialogausfuehrung s([](QDialog& dlg) {
            static_cast<TSpurwahl&>(dlg).Ok->click();
            return dlg.result();
        });
        ScriptedDialogs dialoge;
        DateiNeu(z, dienste, nullptr);
        // The command has to end with its message and must not start New again through the
        // services.
        EXPECT_EQ(dienste.neuAufrufe, 0);
        ASSERT_EQ(
            dialoge.texts(),
            QStringList{
                QString::fromLatin1(TxtVorlageUnbrauchbar).arg(QDir::toNativeSeparators(Pfad(Vorlagedateiname)))});
        EXPECT_EQ(dialoge.shown()[0].type, MsgDlgType::Error);
        EXPECT_EQ(z.Artikelanzahl, 0);
        EXPECT_TRUE(z.Kategorien.empty());
        EXPECT_FALSE(z.DateiBenannt);
        EXPECT_FALSE(z.Geaendert);
    }
}

TEST_F(NeuUndOeffnen, NewRefusedByTheCloseQuestionChangesNothing)
{
    Artikel(z, "1");
    SetzeGeaendert(z, d, true);
    ScriptedDialogs dialoge;
    dialoge.answer(mrCancel);
    DateiNeu(z, d, nullptr);
    EXPECT_EQ(z.Artikelanzahl, 1);
    EXPECT_TRUE(z.Geaendert);
    // Even when the user cancels, the extra field names are checked once. No other call is
    // recorded, so neither the list nor the document was touched.
    EXPECT_EQ(d.aufrufe, QStringList{"ZusatzfeldnamenPruefen"});
}

TEST_F(NeuUndOeffnen, DocumentSurvivesNewEditSaveAndOpenWithPassword)
{
    // One function serves both dialogs of this test, the gauge choice of New and the password
    // entry, and tells them apart by type.
    ScopedDialogausfuehrung spur([](QDialog& dlg) {
        if (auto* w = qobject_cast<TSpurwahl*>(&dlg)) {
            w->Ok->click();
        } else if (auto* p = qobject_cast<TPasswort*>(&dlg)) {
            p->Passwort->setText("Gleis");
            p->Bestaetigung->setText("Gleis");
            p->OK->click();
        }
        return dlg.result();
    });
    ScriptedDialogs dialoge;
    DateiNeu(z, d, nullptr);
    TDaten* a = Artikel(z, "3000");
    a->Firma = "Hersteller";
    SetzeGeaendert(z, d, true);
    PasswortBefehl(z, d, nullptr);
    // The new document has no name, so Save goes through Save As and takes this path.
    dialoge.file({true, Pfad("sammlung.swd"), 0});
    DateiSpeichern(z, d, nullptr);
    ASSERT_TRUE(QFileInfo::exists(Pfad("sammlung.swd")));
    EXPECT_FALSE(z.Geaendert);

    for (bool richtig : {false, true}) {
        SCOPED_TRACE(richtig);
        // The services hand this over when the reader asks for the password. The wrong one differs
        // in its first letter's case alone, so the comparison must heed case.
        d.passwort = {int(mrOk), AnsiString(richtig ? "Gleis" : "gleis")};
        dialoge.file({true, Pfad("sammlung.swd"), 0});
        // The result is true with the wrong password too, because the previous document has
        // already been given up. What is left is an empty, untitled one.
        EXPECT_TRUE(DateiOeffnen(z, d, nullptr));
        if (!richtig) {
            EXPECT_EQ(z.Artikelanzahl, 0);
            EXPECT_FALSE(z.DateiBenannt);
            continue;
        }
        ASSERT_EQ(z.Artikelanzahl, 1);
        EXPECT_EQ(z.Artikelliste->Nummer, std::string_view("3000"));
        EXPECT_EQ(z.Artikelliste->Firma, std::string_view("Hersteller"));
        EXPECT_EQ(z.Dateipasswort, std::string_view("Gleis"));
        EXPECT_EQ(z.AktuelleDatei, Pfad("sammlung.swd"));
        EXPECT_TRUE(z.Bearbeitbar);
    }
    EXPECT_TRUE(dialoge.texts().contains(TxtFalschesPasswort));
}

// Open fills the list once with the items read (the reader only takes the
// stored view, or all items after damage), not once inside the reader and
// again after it.
TEST_F(NeuUndOeffnen, OpenFillsTheListOnce)
{
    // SetUp has cleared the categories after writing the template, so the document is filled
    // again.
    EinfachesDokument(z);
    for (const char* n : {"1", "2", "3"})
        Artikel(z, n);
    // The view is stored in the file, and the undamaged file must bring it back.
    z.AktuelleKategorie = 1;
    z.StartErledigt = true;
    ScriptedDialogs dialoge;
    Benannt(Pfad("einmal.swd"));
    ASSERT_EQ(DateiSchreiben(z, d), 0);
    const QByteArray ganz = ReadFileBytes(Pfad("einmal.swd"));
    // Cutting off the last three bytes makes a damaged file whose items can still be read. For it
    // the view changes to all items.
    WriteFileBytes(Pfad("kaputt.swd"), ganz.left(ganz.size() - 3));

    const struct {
        const char* datei;
        std::int32_t ansicht;
    } faelle[] = {{"einmal.swd", 1}, {"kaputt.swd", KategorieAlle}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        // Neither expected view is left over from before: 0 is set first, so the value checked
        // below comes from opening.
        z.AktuelleKategorie = 0;
        dialoge.file({true, Pfad(f.datei), 0});
        d.aufrufe.clear();
        EXPECT_TRUE(DateiOeffnen(z, d, nullptr));
        EXPECT_EQ(z.Artikelanzahl, 3);
        const QStringList gezeigt = d.aufrufe.filter(QStringLiteral("ZeigeKategorie"));
        // twice the emptied list before reading, then once the items read
        const QString behalten = QStringLiteral("ZeigeKategorie %1").arg(KategorieBehalten);
        EXPECT_EQ(gezeigt, (QStringList{behalten, QStringLiteral("ZeigeKategorie 0"), behalten}));
        EXPECT_EQ(z.AktuelleKategorie, f.ansicht);
    }
}

TEST_F(NeuUndOeffnen, OpenReadOnlyTextFileAndCancel)
{
    EinfachesDokument(z);
    Artikel(z, "9");
    ScriptedDialogs dialoge;
    Benannt(Pfad("r.swd"));
    ASSERT_EQ(DateiSchreiben(z, d), 0);

    // cancelled: nothing changes
    dialoge.fileCancelled();
    // False means that no document was opened; the item of the old one is still there.
    EXPECT_FALSE(DateiOeffnen(z, d, nullptr));
    EXPECT_EQ(z.Artikelanzahl, 1);
    ASSERT_EQ(dialoge.fileRequests().size(), 1u);
    EXPECT_TRUE(dialoge.fileRequests()[0].readOnlyOption);
    EXPECT_EQ(dialoge.fileRequests()[0].defaultSuffix, "swd");

    // a text file goes to the text import; the document stays as it was
    dialoge.file({true, Pfad("liste.TXT"), 1});
    EXPECT_FALSE(DateiOeffnen(z, d, nullptr));
    EXPECT_EQ(d.importe, 1);
    EXPECT_EQ(z.Artikelanzahl, 1);
    EXPECT_TRUE(dialoge.texts().isEmpty());

    // a file that cannot be read leaves an untitled document, so no Save
    // goes to that name
    dialoge.file({true, Pfad("weg.swd"), 0});
    // The old document is given up before the file is read, so after the exception the name must
    // be empty. Otherwise a later Save could write the empty document under a name the user
    // expects to hold data.
    EXPECT_THROW(DateiOeffnen(z, d, nullptr), Exception);
    EXPECT_FALSE(z.DateiBenannt);
    EXPECT_TRUE(z.AktuelleDatei.isEmpty());

    // read-only: the modified state never reaches it
    FileDialogResult r{true, Pfad("r.swd"), 0};
    r.readOnly = true;
    dialoge.file(r);
    EXPECT_TRUE(DateiOeffnen(z, d, nullptr));
    EXPECT_FALSE(z.Bearbeitbar);
    EXPECT_EQ(z.Artikelanzahl, 1);
    // A read-only document ignores this, so it never asks to be saved.
    SetzeGeaendert(z, d, true);
    EXPECT_FALSE(z.Geaendert);
}

// ---------------------------------------------------------------- language file

TEST_F(Befehle, DialogsTranslateFromTheLanguageFile)
{
    const auto ini = IniFile::load(SourceDir() + "/resources/english.lng");
    ASSERT_TRUE(ini.has_value());
    // These two dialogs are built while the program folder holds no language file, so they carry
    // their built-in texts. They must be created before the file is copied there.
    TPasswort passwort;
    TSpurwahl spurwahl(z, nullptr, AnsiString("Katalog X"));
    // Set by the program, never translated: the currencies.
    for (QWidget* form : {static_cast<QWidget*>(&passwort), static_cast<QWidget*>(&spurwahl)})
        ErwarteSprachabschnittPasst(form, *ini, {"Wae_Windows", "Wae_Euro_Sym", "Wae_Euro_ISO"});

    // translated when the language file lies in the program folder; the
    // catalogue's name survives the translation
    ASSERT_TRUE(QFile::copy(SourceDir() + "/resources/english.lng", Pfad("english.lng")));
    // The language file is looked up when a dialog is built, so a new one is needed to see the
    // translation.
    TSpurwahl uebersetzt(z, nullptr, AnsiString("Katalog X"));
    EXPECT_EQ(uebersetzt.windowTitle(), "Please choose the gauge");
    EXPECT_EQ(uebersetzt.SpurweiteT->text(), "&Gauge:");
    EXPECT_EQ(uebersetzt.Kollnummer->text(), "Activating support of the collector's catalogue Katalog X");
    TPasswort p;
    EXPECT_EQ(p.Abbruch->text(), "Cancel");
}

// ---------------------------------------------------------------- progress

TEST_F(Befehle, ProgressPercentages)
{
    struct Fall {
        int gesamt;
        std::vector<int> positionen;
        QStringList texte;
    };
    for (const Fall& f : std::vector<Fall>{
             {3, {0, 1, 2, 3}, {"P33%", "P67%", "P100%"}},
             // a half goes to the even neighbour: 12.5 -> 12, 37.5 -> 38
             {8, {0, 1, 2, 3}, {"P12%", "P25%", "P38%"}},
             // below 5 more than the last one shown: nothing new
             {100, {0, 4, 5, 9, 10, 99, 100}, {"P5%", "P10%", "P99%", "P100%"}},
             // 100 % once, however many steps land on it or go past the total
             {1000, {0, 995, 996, 999, 1000, 1001, 1040, 1050}, {"P100%", "P105%"}},
             // no total: 0 percent, never a division by zero
             {0, {0, 1, 7}, {}},
         }) {
        SCOPED_TRACE(f.gesamt);
        d.statustexte.clear();
        FortschrittStarten(z, d, "P");
        // A total of 3 gives 33.3, 66.7 and 100, shown as 33, 67 and 100. With 1000, position 995
        // is 99.5 and rounds to 100; 1040 gives 104, less than 5 above that, and 1050 gives 105.
        // With 100, the step from 99 to 100 is shown although it is just 1 more, so the end always
        // appears.
        FortschrittGesamtSetzen(z, f.gesamt);
        for (int p : f.positionen)
            FortschrittZeigen(z, d, p);
        EXPECT_EQ(d.statustexte, f.texte);
    }
    // a step moves one position on
    d.statustexte.clear();
    FortschrittGesamtSetzen(z, 2);
    // Puts the position back to 0, from where the steps count: with a total of 2 they give 50 and
    // 100.
    FortschrittZeigen(z, d, 0);
    FortschrittSchritt(z, d);
    FortschrittSchritt(z, d);
    EXPECT_EQ(d.statustexte, (QStringList{"P50%", "P100%"}));

    // a long count in single steps: one text every 5 %, whatever its length
    for (int gesamt : {7, 1000, 2000003}) {
        SCOPED_TRACE(gesamt);
        d.statustexte.clear();
        FortschrittGesamtSetzen(z, gesamt);
        // The last percentage shown has to start over as well. After the "P100%" of the round
        // before, nothing would appear until 105 otherwise.
        FortschrittZeigen(z, d, 0);
        for (int i = 0; i < gesamt; ++i)
            FortschrittSchritt(z, d);
        // With texts at least 5 apart there can be at most 100 / 5 = 20. A total of 7 moves by
        // about 14 a step and gives seven.
        EXPECT_LE(d.statustexte.size(), 20);
        EXPECT_EQ(d.statustexte.back(), "P100%");
    }
}

}  // namespace
