#include "subsidiary/hilfsdbdatei.h"

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace {
// Little-endian pieces, written out by hand so the fixture does not lean on
// the writer under test.
void i32(QByteArray& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
void str(QByteArray& b, const std::string& s)
{
    i32(b, std::uint32_t(s.size()));
    b.append(s.data(), qsizetype(s.size()));
}

QByteArray leereStandarddatei(std::uint32_t version = 320)
{
    QByteArray b("HDB");
    i32(b, version);
    i32(b, 2);
    str(b, "Manufacturers");
    i32(b, 0);
    str(b, "Dealers");
    i32(b, 0);
    b.append("HDB");
    i32(b, version);
    i32(b, 74);
    const char* allgemein[] = {
        "Epochs", "European Railroads", "American Railroads", "Model kinds", "Kinds of locos",
        "Kinds of railcars", "Kinds of coaches", "Kinds of freight cars", "Kinds of special cars",
        "Kinds of tracks", "Kinds of overhead contact lines", "Kinds of accessories",
        "Kinds of electronics", "Kinds of lanterns", "Kinds of signals", "Kinds of cars",
        "Signal lights", "Pre-Signal lights", "Axial successions", "Axial succ. of tender",
        "Kinds of tender", "Kinds of pantographs", "Colors", "Storage places", "Kinds of couplings",
        "Fittings", "Digital interfaces", "Digital decoders", "Light rotation",
    };
    for (int i = 0; i < 29; ++i) {
        str(b, allgemein[i]);
        b.append(char(i == 1 || i == 2 ? 1 : 0));
        i32(b, 0);
    }
    const char* spuren[] = {"2m (LGB)", "1", "0", "H0", "TT", "N", "Z", "S", "Other gauges"};
    const char* arten[] = {"Interiour lights", "Tail-lights", "Substitute bulbs", "Middle wipers", "Couplings"};
    for (const char* s : spuren)
        for (const char* a : arten) {
            str(b, std::string(a) + " " + s);
            b.append(char(0));
            i32(b, 0);
        }
    return b;
}

void standardSets(TAddressLists& a, THilfsDBLists& w)
{
    StandardAdresslisten(a);
    StandardWertelisten(w);
}

// Filled sets with every member set, bytes above 0x7F and a NUL inside.
void gefuellteSets(TAddressLists& a, THilfsDBLists& w)
{
    standardSets(a, w);
    for (int l = 0; l < 2; ++l)
        for (int n = 0; n < 3; ++n) {
            QByteArray bytes;
            BinWriter bw(bytes);
            for (int i = 0; i < TAddress::Stringanzahl; ++i)
                bw.str("L" + std::to_string(l) + "A" + std::to_string(n) + "M" + std::to_string(i) + "\xE4\xFC");
            BinReader r(bytes);
            a.Liste(l).Hinzufuegen(TAddress::CreateAusStrom(r));
        }
    a.Liste(0).Eintrag(1).Anzeigename = AnsiString(std::string_view("mit\0null", 8));
    w.Liste(liEpochen).Hinzufuegen(std::make_unique<THilfsDB>("III", ""));
    w.Liste(liBahnenEuropa).Hinzufuegen(std::make_unique<THilfsDB>("Deutsche Bundesbahn", "DB;III"));
    w.Liste(liBahnenEuropa).Hinzufuegen(std::make_unique<THilfsDB>("\xD6sterreich", "\xD6" "BB"));
    w.Liste(SpurweitenListenindex(8, slKupplungen)).Hinzufuegen(std::make_unique<THilfsDB>("Klaue", ""));
}

template <typename E, typename F>
QString meldungVon(F f)
{
    try {
        f();
    } catch (const E& e) {
        return e.message();
    }
    return QStringLiteral("<no exception>");
}

const QString KeineDatei = QStringLiteral("Error while reading: No subsidiary database file");
}

TEST(HilfsDBDatei, EmptyStandardSetsWriteExactly1970Bytes)
{
    TAddressLists a;
    THilfsDBLists w;
    standardSets(a, w);
    const QByteArray bytes = HilfsDBDateiinhalt(a, w);
    const QByteArray fixture = leereStandarddatei();
    ASSERT_EQ(fixture.size(), 1970);
    EXPECT_EQ(bytes, fixture);
    EXPECT_EQ(bytes.indexOf("HDB", 3), 47);  // block A is 47 bytes

    TAddressLists a2;
    THilfsDBLists w2;
    HilfsDBDateiinhaltLesen(fixture, a2, w2);
    EXPECT_EQ(a2.Anzahl(), 2);
    EXPECT_EQ(w2.Anzahl(), 74);
    EXPECT_EQ(w2.Liste(2).MitKuerzel, 1);
}

TEST(HilfsDBDatei, FilledSetsRoundTrip)
{
    TAddressLists a;
    THilfsDBLists w;
    gefuellteSets(a, w);
    const QByteArray bytes = HilfsDBDateiinhalt(a, w);

    TAddressLists a2;
    THilfsDBLists w2;
    HilfsDBDateiinhaltLesen(bytes, a2, w2);
    EXPECT_EQ(HilfsDBDateiinhalt(a2, w2), bytes);
    EXPECT_EQ(a2.Liste(1).Eintrag(2).Reserve, "L1A2M18\xE4\xFC");
    EXPECT_EQ(a2.Liste(0).Eintrag(1).Anzeigename.size(), 8u);
    EXPECT_EQ(w2.Liste(liBahnenEuropa).Eintrag(0).Kuerzel, "DB;III");
    EXPECT_EQ(w2.Liste(73).Eintrag(0).Name, "Klaue");
}

TEST(HilfsDBDatei, OtherVersionIsReadAndRewrittenAs320)
{
    TAddressLists a;
    THilfsDBLists w;
    HilfsDBDateiinhaltLesen(leereStandarddatei(317), a, w);
    EXPECT_EQ(HilfsDBDateiinhalt(a, w), leereStandarddatei());
}

TEST(HilfsDBDatei, AFileReadOnlyPartlyReplacesNothing)
{
    TAddressLists quelleA;
    THilfsDBLists quelleW;
    gefuellteSets(quelleA, quelleW);
    const QByteArray datei = HilfsDBDateiinhalt(quelleA, quelleW);

    TAddressLists a;
    THilfsDBLists w;
    a.NeueListe("vorher").NeueAdresse().Anzeigename = "bleibt";
    w.NeueListe("vorher", 1).NeuerEintrag().Name = "bleibt";
    const QByteArray vorher = HilfsDBDateiinhalt(a, w);
    // Every shorter file is damage: a read error, and the sets stay as they were.
    for (qsizetype n = 0; n < datei.size(); ++n) {
        EXPECT_THROW(HilfsDBDateiinhaltLesen(datei.left(n), a, w), Exception) << n;
        ASSERT_EQ(HilfsDBDateiinhalt(a, w), vorher) << n;
    }
    // A file of block A alone fails at block B's magic and keeps the address lists too.
    const qsizetype blockB = datei.indexOf("HDB", 3);
    ASSERT_GT(blockB, 0);
    EXPECT_THROW(HilfsDBDateiinhaltLesen(datei.left(blockB), a, w), EReadError);
    EXPECT_EQ(HilfsDBDateiinhalt(a, w), vorher);
}

TEST(HilfsDBDatei, WrongMagicAndHostileCountsFailCleanly)
{
    const QByteArray gut = leereStandarddatei();
    QByteArray ohneA = gut;
    ohneA[1] = 'd';  // compared with case
    QByteArray ohneB = gut;
    ohneB[47] = 'X';
    EXPECT_EQ(meldungVon<EAddressListsError>([&] { TAddressLists a; THilfsDBLists w; HilfsDBDateiinhaltLesen(ohneA, a, w); }), KeineDatei);
    EXPECT_EQ(meldungVon<EHilfsDBListsError>([&] { TAddressLists a; THilfsDBLists w; HilfsDBDateiinhaltLesen(ohneB, a, w); }), KeineDatei);

    auto mitInt = [&](qsizetype pos, std::uint32_t v) {
        QByteArray b = gut;
        QByteArray x;
        i32(x, v);
        b.replace(pos, 4, x);
        return b;
    };
    const struct { const char* was; QByteArray bytes; } faelle[] = {
        {"address list count", mitInt(7, 0x7FFFFFFF)},
        {"address count", mitInt(11 + 17, 0x7FFFFFFF)},
        {"list name length", mitInt(11, 0x7FFFFFF0)},
        {"negative name length", mitInt(11, 0xFFFFFFFF)},
        {"value list count", mitInt(47 + 7, 0x10000000)},
        {"entry count", mitInt(47 + 11 + 4 + 6 + 1, 0x7FFFFFFF)},
    };
    for (const auto& f : faelle) {
        TAddressLists a;
        THilfsDBLists w;
        EXPECT_THROW(HilfsDBDateiinhaltLesen(f.bytes, a, w), EReadError) << f.was;
        EXPECT_EQ(a.Anzahl(), 0) << f.was;
        EXPECT_EQ(w.Anzahl(), 0) << f.was;
    }
    // A count of 0 or less means no lists; the set then gets the standard lists.
    TAddressLists a;
    THilfsDBLists w;
    HilfsDBDateiinhaltLesen(mitInt(7, 0xFFFFFFFE).left(11) + gut.mid(47), a, w);
    EXPECT_EQ(a.Anzahl(), 2);
    EXPECT_EQ(a.Liste(1).Listenname, "Dealers");
}

TEST(HilfsDBDatei, AShortValueSetIsFilledUpWithTheStandardLists)
{
    TAddressLists a;
    THilfsDBLists w;
    StandardAdresslisten(a);
    w.NeueListe("Meine Epochen", 0).NeuerEintrag().Name = "IV";
    w.NeueListe("Bahnen", 1);
    const QByteArray datei = HilfsDBDateiinhalt(a, w);

    TAddressLists a2;
    THilfsDBLists w2;
    HilfsDBDateiinhaltLesen(datei, a2, w2);
    ASSERT_EQ(w2.Anzahl(), 74);
    EXPECT_EQ(w2.Liste(0).Listenname, "Meine Epochen");
    EXPECT_EQ(w2.Liste(0).Eintrag(0).Name, "IV");
    EXPECT_EQ(w2.Liste(1).Listenname, "Bahnen");
    EXPECT_EQ(w2.Liste(2).Listenname, "American Railroads");
    EXPECT_EQ(w2.Liste(2).MitKuerzel, 1);
    EXPECT_EQ(w2.Liste(73).Listenname, "Couplings Other gauges");
}

TEST(HilfsDBDatei, WritesReplaceTheFileOnlyWhenComplete)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("shared/subsidiarydata.mbh"));
    TAddressLists a;
    THilfsDBLists w;
    standardSets(a, w);
    HilfsDBDateiSchreiben(datei, a, w);  // creates the missing folder
    ASSERT_EQ(ReadFileBytes(datei), leereStandarddatei());

    // A disk that takes only 1000 bytes: the write fails, the old file stays.
    TAddressLists ga;
    THilfsDBLists gw;
    gefuellteSets(ga, gw);
    struct rlimit alt;
    getrlimit(RLIMIT_FSIZE, &alt);
    const auto altesSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit eng = alt;
    eng.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &eng);
    QString meldung;
    try {
        HilfsDBDateiSchreiben(datei, ga, gw);
    } catch (const EWriteError& e) {
        meldung = e.message();
    }
    ScriptedDialogs dlg;
    const bool speichernOk = HilfsDBSpeichern(datei, ga, gw);
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, altesSignal);
    EXPECT_FALSE(meldung.isEmpty());
    EXPECT_FALSE(speichernOk);
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral(
        "Error while writing subsidiary database file. Please check your writing priveleges and free disc space.")});
    EXPECT_EQ(ReadFileBytes(datei), leereStandarddatei());
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("shared"))).entryList(QDir::Files),
              QStringList{QStringLiteral("subsidiarydata.mbh")});  // no temporary left behind
}

TEST(HilfsDBDatei, SavingAtCloseKeepsAnUnreadableFile)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("subsidiarydata.mbh"));
    const QString bak = datei + QStringLiteral(".bak");
    TAddressLists a;
    THilfsDBLists w;
    gefuellteSets(a, w);
    const QByteArray voll = HilfsDBDateiinhalt(a, w);
    const QByteArray beschaedigt = voll.left(voll.size() - 5);
    ASSERT_TRUE(WriteFileBytes(datei, beschaedigt));

    // Start: the file cannot be read; the user cancels the file dialog.
    ScriptedDialogs dlg;
    TAddressLists da;
    THilfsDBLists dw;
    const HilfsDBStartergebnis start = HilfsDBBeimStartLesen(nullptr, datei, da, dw, [](int) {});
    EXPECT_FALSE(start.gelesen);
    EXPECT_EQ(dw.Anzahl(), 74);
    EXPECT_EQ(dw.Liste(0).Anzahl(), 0);  // nothing of the damaged file reached memory

    // Close: the standard lists are written, the damaged file is kept beside.
    EXPECT_TRUE(HilfsDBSpeichern(datei, da, dw));
    EXPECT_EQ(ReadFileBytes(datei), leereStandarddatei());
    EXPECT_EQ(ReadFileBytes(bak), beschaedigt);

    // A readable file is simply replaced.
    QFile::remove(bak);
    EXPECT_TRUE(HilfsDBSpeichern(datei, a, w));
    EXPECT_EQ(ReadFileBytes(datei), voll);
    EXPECT_FALSE(QFile::exists(bak));
}

TEST(HilfsDBDatei, StartTriesTenTimesThenAsksForAnotherFile)
{
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    const QString fehlt = dir.filePath(QStringLiteral("fehlt.mbh"));
    const QString andere = dir.filePath(QStringLiteral("andere.mbh"));
    TAddressLists qa;
    THilfsDBLists qw;
    gefuellteSets(qa, qw);
    HilfsDBDateiSchreiben(andere, qa, qw);

    ScriptedDialogs dlg;
    dlg.file({true, andere, 0});
    std::vector<int> pausen;
    TAddressLists a;
    THilfsDBLists w;
    const HilfsDBStartergebnis e = HilfsDBBeimStartLesen(nullptr, fehlt, a, w, [&](int ms) { pausen.push_back(ms); });
    SetProgramFolder(QString());

    EXPECT_TRUE(e.gelesen);
    EXPECT_EQ(e.datei, andere);
    EXPECT_EQ(pausen, std::vector<int>(9, 200));  // ten attempts, a pause between each
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_TRUE(dlg.shown()[0].text.startsWith(
        QStringLiteral("Error while reading subsidiary database. Creating an empty one.Cannot open file")));
    EXPECT_TRUE(dlg.shown()[0].text.endsWith(QStringLiteral(" 3.8.6")));
    EXPECT_EQ(dlg.shown()[0].type, MsgDlgType::Error);
    EXPECT_EQ(dlg.shown()[0].buttons, mbOK);
    ASSERT_EQ(dlg.fileRequests().size(), 1u);
    EXPECT_EQ(dlg.fileRequests()[0].caption, QString::fromUtf8("Hilfsdatenbankdatei auswählen"));
    EXPECT_EQ(dlg.fileRequests()[0].filter, QStringLiteral("Hilfsdatenbanken (*.mbh)"));
    EXPECT_EQ(HilfsDBDateiinhalt(a, w), HilfsDBDateiinhalt(qa, qw));
}

TEST(HilfsDBDatei, BackupSaveAndLoadGoThroughTheFileDialog)
{
    QTemporaryDir dir;
    const QString sicherung = dir.filePath(QStringLiteral("sicher.mbh"));
    TAddressLists a;
    THilfsDBLists w;
    gefuellteSets(a, w);

    ScriptedDialogs dlg;
    dlg.fileCancelled();
    EXPECT_FALSE(SicherungSpeichern(nullptr, a, w));
    EXPECT_FALSE(QFile::exists(sicherung));
    dlg.file({true, sicherung, 0});
    EXPECT_TRUE(SicherungSpeichern(nullptr, a, w));
    EXPECT_EQ(ReadFileBytes(sicherung), HilfsDBDateiinhalt(a, w));
    const FileDialogRequest& s = dlg.fileRequests().back();
    EXPECT_EQ(s.kind, FileDialogRequest::Save);
    EXPECT_EQ(s.caption, QStringLiteral("Save backup"));
    EXPECT_EQ(s.fileName, QStringLiteral("Sicherungskopie Hilfsdatenbanken.mbh"));
    EXPECT_EQ(s.filter, QStringLiteral("Hilfsdatenbanken (*.mbh);;Alle Dateien (*.*)"));

    TAddressLists wa;
    THilfsDBLists ww;
    standardSets(wa, ww);
    dlg.file({true, sicherung, 0});
    EXPECT_TRUE(SicherungLaden(nullptr, wa, ww));
    EXPECT_EQ(HilfsDBDateiinhalt(wa, ww), HilfsDBDateiinhalt(a, w));
    EXPECT_EQ(dlg.fileRequests().back().caption, QStringLiteral("Open backup"));
    EXPECT_EQ(dlg.fileRequests().back().fileName, QStringLiteral("Sicherungskopie Hilfsdatenbanken.mbh"));

    // Not a subsidiary file: the message, and the working copies stay.
    const QString fremd = dir.filePath(QStringLiteral("fremd.mbh"));
    WriteFileBytes(fremd, QByteArray("[Hersteller]\r\nM=Maker\r\n"));
    TAddressLists leerA;
    THilfsDBLists leerW;
    standardSets(leerA, leerW);
    dlg.file({true, fremd, 0});
    EXPECT_EQ(meldungVon<EAddressListsError>([&] { SicherungLaden(nullptr, leerA, leerW, true); }), KeineDatei);
    EXPECT_EQ(dlg.fileRequests().back().fileName, QString());  // after an ini import
    EXPECT_EQ(HilfsDBDateiinhalt(leerA, leerW), leereStandarddatei());
}

TEST(HilfsDBDatei, OldIniImport)
{
    const QByteArray ini =
        "; old lookup lists\r\n"
        "[Hersteller]\r\n"
        "ma=M\xE4hler\r\n"
        "FL=Falkenstein\r\n"
        "ma=Other value\r\n"       // second line of a key: the first value counts
        "RO=Rota\r\n"
        "RX=rota\r\n"              // same text regardless of case: only the later line
        "[HAENDLER]\r\n"
        "1=Shop B\r\n"
        "2=Shop A\r\n"
        "[Bahngesellschaften]\r\n"
        "DB=Deutsche Bundesbahn\r\n"
        "[Epochen]\r\n"
        "e1=III\r\n"
        "e2=IV\r\n"
        "[Kupplungen H0]\r\n"
        "k=Kurzkupplung\r\n"
        "[Kupplungen 2m (LGB)]\r\n"
        "k=Hakenkupplung\r\n"
        "[Kupplungen 2m]\r\n"
        "k=Klauenkupplung\r\n"
        "[Birnen Sonstige]\r\n"
        "b=Birne 19V\r\n"
        "[Birnen S]\r\n"
        "b=never read\r\n";
    TAddressLists a;
    THilfsDBLists w;
    standardSets(a, w);
    w.Liste(liEpochen).NeuerEintrag().Name = "iii";  // present already (ASCII case)
    const IniFile datei = IniFile::parse(ini);
    IniImportieren(datei, a, w);

    const TAddressList& hersteller = a.Liste(0);
    ASSERT_EQ(hersteller.Anzahl(), 3);
    EXPECT_EQ(hersteller.Eintrag(0).Anzeigename, "Falkenstein");
    EXPECT_EQ(hersteller.Eintrag(0).Kuerzel, "FL");
    EXPECT_EQ(hersteller.Eintrag(1).Anzeigename, "M\xE4hler");
    EXPECT_EQ(hersteller.Eintrag(1).Kuerzel, "ma");
    EXPECT_EQ(hersteller.Eintrag(2).Anzeigename, "rota");
    EXPECT_EQ(hersteller.Eintrag(2).Kuerzel, "RX");
    EXPECT_EQ(hersteller.Eintrag(1).Name, "");
    ASSERT_EQ(a.Liste(1).Anzahl(), 2);
    EXPECT_EQ(a.Liste(1).Eintrag(0).Anzeigename, "Shop A");
    EXPECT_EQ(a.Liste(1).Eintrag(0).Kuerzel, "");  // dealers without short names
    EXPECT_EQ(w.Liste(liBahnenEuropa).SucheKuerzel("DB").Name, "Deutsche Bundesbahn");
    ASSERT_EQ(w.Liste(liEpochen).Anzahl(), 2);
    EXPECT_EQ(w.Liste(liEpochen).Eintrag(0).Name, "iii");
    EXPECT_EQ(w.Liste(liEpochen).Eintrag(1).Name, "IV");
    EXPECT_EQ(w.Liste(liEpochen).Eintrag(1).Kuerzel, "");
    // the H0 couplings reach their own list
    ASSERT_EQ(w.Liste(SpurweitenListenindex(3, slKupplungen)).Anzahl(), 1);
    EXPECT_EQ(w.Liste(48).Eintrag(0).Name, "Kurzkupplung");
    ASSERT_EQ(w.Liste(33).Anzahl(), 2);
    EXPECT_EQ(w.Liste(33).Eintrag(0).Name, "Hakenkupplung");
    EXPECT_EQ(w.Liste(33).Eintrag(1).Name, "Klauenkupplung");
    EXPECT_EQ(w.Liste(SpurweitenListenindex(8, slBirnen)).Eintrag(0).Name, "Birne 19V");
    EXPECT_EQ(w.Liste(SpurweitenListenindex(7, slBirnen)).Anzahl(), 0);

    // A second import adds nothing.
    const QByteArray vorher = HilfsDBDateiinhalt(a, w);
    IniImportieren(datei, a, w);
    EXPECT_EQ(HilfsDBDateiinhalt(a, w), vorher);

    // A working set that is too short ends the import with the index error.
    TAddressLists kurzA;
    THilfsDBLists kurzW;
    StandardAdresslisten(kurzA);
    kurzW.NeueListe("Epochs", 0);
    EXPECT_EQ(meldungVon<EHilfsDBListsError>([&] { IniImportieren(datei, kurzA, kurzW); }),
              QStringLiteral("List index out of bounds (1)"));
    EXPECT_EQ(kurzA.Liste(0).Anzahl(), 3);  // what was imported stays
}

TEST(HilfsDBDatei, IniImportThroughTheDialog)
{
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    const QString swb = dir.filePath(QStringLiteral("db.swb"));
    WriteFileBytes(swb, "[Farbgebungen]\nf=gr\xFCn\n");
    TAddressLists a;
    THilfsDBLists w;
    standardSets(a, w);
    ScriptedDialogs dlg;
    dlg.fileCancelled();
    EXPECT_FALSE(AlteHilfsdatenbankenImportieren(nullptr, a, w));
    dlg.file({true, swb, 0});
    EXPECT_TRUE(AlteHilfsdatenbankenImportieren(nullptr, a, w));
    SetProgramFolder(QString());
    EXPECT_EQ(w.Liste(liFarben).Eintrag(0).Name, "gr\xFCn");
    const FileDialogRequest& r = dlg.fileRequests().back();
    EXPECT_EQ(r.caption, QStringLiteral("Import of old subsidiary database"));
    EXPECT_EQ(r.fileName, swb);
    EXPECT_EQ(r.filter, QStringLiteral("Alte Hilfsdatenbankendateien(*.swb)"));
}

TEST(HilfsDBDatei, DefaultPath)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    const QString prog = ProgramFolder();
    EXPECT_EQ(HilfsDBStandarddatei(), prog + QStringLiteral("shared/subsidiarydata.mbh"));
    EXPECT_EQ(HilfsDBDateiname(QString()), HilfsDBStandarddatei());
    EXPECT_EQ(HilfsDBDateiname(QStringLiteral("daten\\meine.mbh")), prog + QStringLiteral("daten/meine.mbh"));
    EXPECT_EQ(HilfsDBDateiname(QStringLiteral("/srv/x.mbh")), QStringLiteral("/srv/x.mbh"));
    EXPECT_EQ(HilfsDBLesedatei(QString()), HilfsDBStandarddatei());

    // A program folder nobody can write to (not even root): the user's data folder.
    SetProgramFolder(QStringLiteral("/proc/razu-test"));
    EXPECT_EQ(HilfsDBStandarddatei(), UserDataFolder() + QStringLiteral("shared/subsidiarydata.mbh"));
    SetProgramFolder(QString());
}
