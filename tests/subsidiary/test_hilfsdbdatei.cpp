/*
 * Checks the subsidiary-database file from its exact bytes up to the program start.
 * HilfsDBDateiinhalt turns both sets into bytes and HilfsDBDateiinhaltLesen turns them back; the
 * functions working on files add a status and a message, and the start adds repeated attempts and
 * a question for another file. One rule runs through the file tests: a failed read leaves both
 * sets as they were, and a failed write leaves the old file. The old ini import is different, as
 * it adds to the sets step by step. Sets are mostly compared by writing them out again.
 */
#include "subsidiary/hilfsdbdatei.h"

#include "hilfsdbfixtures.h"
#include "platform/paths.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string>
#include <vector>

using namespace hilfsdbtest;

TEST(HilfsDBDatei, EmptyStandardSetsWriteExactly1970Bytes)
{
    TAddressLists a;
    THilfsDBLists w;
    standardSets(a, w);
    const QByteArray bytes = HilfsDBDateiinhalt(a, w);
    const QByteArray fixture = leereStandarddatei();
    // Checks the handmade fixture itself first; a slip in it would otherwise look like a fault of
    // the writer.
    ASSERT_EQ(fixture.size(), 1970);
    EXPECT_EQ(bytes, fixture);
    // The search starts at 3 to skip the magic of block A. The 47 bytes are 11 for magic, version
    // and count, 21 for the first empty list and 15 for the second.
    EXPECT_EQ(bytes.indexOf("HDB", 3), 47);  // block A is 47 bytes

    TAddressLists a2;
    THilfsDBLists w2;
    HilfsDBDateiinhaltLesen(fixture, a2, w2);
    EXPECT_EQ(a2.Anzahl(), 2);
    EXPECT_EQ(w2.Anzahl(), 74);
    // The flag byte has to come from the file into the list, not just be skipped.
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
    // Equal bytes after a second write cover every value the format carries, without naming each
    // member.
    EXPECT_EQ(HilfsDBDateiinhalt(a2, w2), bytes);
    // Spot checks on the values themselves, since bytes alone would also agree if a text were read
    // into the wrong member and written from there.
    EXPECT_EQ(a2.Liste(1).Eintrag(2).Reserve, "L1A2M18\xE4\xFC");
    // Eight characters, so the text did not end at the NUL.
    EXPECT_EQ(a2.Liste(0).Eintrag(1).Anzeigename.size(), 8u);
    EXPECT_EQ(w2.Liste(liBahnenEuropa).Eintrag(0).Kuerzel, "DB;III");
    // List 73 is the one gefuellteSets reaches as gauge 8 with slKupplungen.
    EXPECT_EQ(w2.Liste(73).Eintrag(0).Name, "Klaue");
}

TEST(HilfsDBDatei, OtherVersionIsReadAndRewrittenAs320)
{
    TAddressLists a;
    THilfsDBLists w;
    // The fixture puts 317 into both blocks. The reader accepts it, and the number is not kept:
    // writing uses 320 again.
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
    // The targets hold something beforehand, so that a reader which clears them before it fails is
    // noticed.
    a.NeueListe("vorher").NeueAdresse().Anzeigename = "bleibt";
    w.NeueListe("vorher", 1).NeuerEintrag().Name = "bleibt";
    const QByteArray vorher = HilfsDBDateiinhalt(a, w);
    // Every shorter file is damage: a read error, and the sets stay as they were.
    for (qsizetype n = 0; n < datei.size(); ++n) {
        // The base class is expected here, because the type depends on the place where the data
        // ends.
        EXPECT_THROW(HilfsDBDateiinhaltLesen(datei.left(n), a, w), Exception) << n;
        // Stops at the first change, since the later rounds would only repeat it.
        ASSERT_EQ(HilfsDBDateiinhalt(a, w), vorher) << n;
    }
    // A file of block A alone fails at block B's magic and keeps the address lists too.
    const qsizetype blockB = datei.indexOf("HDB", 3);
    ASSERT_GT(blockB, 0);
    // Block A is complete here and has been parsed. Its lists may still not reach the caller
    // before block B has been read too.
    EXPECT_THROW(HilfsDBDateiinhaltLesen(datei.left(blockB), a, w), EReadError);
    EXPECT_EQ(HilfsDBDateiinhalt(a, w), vorher);
}

TEST(HilfsDBDatei, WrongMagicAndHostileCountsFailCleanly)
{
    const QByteArray gut = leereStandarddatei();
    QByteArray ohneA = gut;
    ohneA[1] = 'd';  // compared with case
    QByteArray ohneB = gut;
    // Offset 47 is the first byte of block B.
    ohneB[47] = 'X';
    // The message is the same for both blocks; the exception type tells which one was refused.
    // Each call gets its own empty sets.
    EXPECT_EQ(meldungVon<EAddressListsError>([&] {
                  TAddressLists a;
                  THilfsDBLists w;
                  HilfsDBDateiinhaltLesen(ohneA, a, w);
              }),
              KeineDatei);
    EXPECT_EQ(meldungVon<EHilfsDBListsError>([&] {
                  TAddressLists a;
                  THilfsDBLists w;
                  HilfsDBDateiinhaltLesen(ohneB, a, w);
              }),
              KeineDatei);

    // Overwrites the four bytes of one number in a copy of the standard file; length and all other
    // bytes stay the same.
    auto mitInt = [&](qsizetype pos, std::uint32_t v) {
        QByteArray b = gut;
        QByteArray x;
        i32(x, v);
        b.replace(pos, 4, x);
        return b;
    };
    // The offsets follow the layout. The list count is at 7, after 3 bytes of magic and 4 of
    // version, and the first name length at 11. With 4 + 13 bytes for "Manufacturers" the address
    // count is at 28. In block B the entry count of "Epochs" follows its length, 6 letters and the
    // flag byte, so it is at 47 + 11 + 4 + 6 + 1 = 69.
    const struct {
        const char* was;
        QByteArray bytes;
    } faelle[] = {
        {"address list count", mitInt(7, 0x7FFFFFFF)},    {"address count", mitInt(11 + 17, 0x7FFFFFFF)},
        {"list name length", mitInt(11, 0x7FFFFFF0)},     {"negative name length", mitInt(11, 0xFFFFFFFF)},
        {"value list count", mitInt(47 + 7, 0x10000000)}, {"entry count", mitInt(47 + 11 + 4 + 6 + 1, 0x7FFFFFFF)},
    };
    for (const auto& f : faelle) {
        TAddressLists a;
        THilfsDBLists w;
        // EReadError is required, so a reader that reserved memory for the claimed count and ran
        // out of it would fail here.
        EXPECT_THROW(HilfsDBDateiinhaltLesen(f.bytes, a, w), EReadError) << f.was;
        EXPECT_EQ(a.Anzahl(), 0) << f.was;
        EXPECT_EQ(w.Anzahl(), 0) << f.was;
    }
    // A count of 0 or less means no lists; the set then gets the standard lists.
    TAddressLists a;
    THilfsDBLists w;
    // 0xFFFFFFFE reads as -2. The first 11 bytes end right after this count, and block B follows
    // at once, because a block without lists has nothing more to store.
    HilfsDBDateiinhaltLesen(mitInt(7, 0xFFFFFFFE).left(11) + gut.mid(47), a, w);
    EXPECT_EQ(a.Anzahl(), 2);
    EXPECT_EQ(a.Liste(1).Listenname, "Dealers");
}

TEST(HilfsDBDatei, AShortValueSetIsFilledUpWithTheStandardLists)
{
    TAddressLists a;
    THilfsDBLists w;
    StandardAdresslisten(a);
    // Two lists with names of their own stand in for positions 0 and 1; the file then holds 2
    // value lists instead of 74.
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
    // Filling up goes by position: index 2 gets the standard list for 2, and the standard names
    // for 0 and 1 are not added anywhere.
    EXPECT_EQ(w2.Liste(2).Listenname, "American Railroads");
    EXPECT_EQ(w2.Liste(2).MitKuerzel, 1);
    // The last position is checked too, so the filling runs to the end.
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
    // The following failure is judged against this content, so the test ends here if the first
    // write went wrong.
    ASSERT_EQ(ReadFileBytes(datei), leereStandarddatei());

    // A disk that takes only 1000 bytes: the write fails, the old file stays.
    TAddressLists ga;
    // The filled sets need well over 1000 bytes, as the empty standard sets alone take 1970.
    THilfsDBLists gw;
    gefuellteSets(ga, gw);
    QString meldung;
    HilfsDBErgebnis schritt;
    {
        // The limit applies to the whole process, so it lives just for this block. It is gone
        // before the file is read back and before anything else is written.
        EngeDisk disk(1000);
        try {
            // The plain function throws; HilfsDBSchreiben below meets the same failure and returns
            // it as a status with the same message.
            HilfsDBDateiSchreiben(datei, ga, gw);
        } catch (const EWriteError& e) {
            meldung = e.message();
        }
        schritt = HilfsDBSchreiben(datei, ga, gw, true);
    }
    EXPECT_FALSE(meldung.isEmpty());
    EXPECT_EQ(schritt.status, HilfsDBStatus::Schreibfehler);
    EXPECT_EQ(schritt.meldung, meldung);
    // The old content is complete, so the new bytes were not written over it directly.
    EXPECT_EQ(ReadFileBytes(datei), leereStandarddatei());
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("shared"))).entryList(QDir::Files),
              QStringList{QStringLiteral("subsidiarydata.mbh")});  // no temporary left behind
}

TEST(HilfsDBDatei, EachStepSaysWhatHappenedAndTakesNothingFromAFailedRead)
{
    QTemporaryDir dir;
    TAddressLists qa;
    THilfsDBLists qw;
    gefuellteSets(qa, qw);
    const QByteArray voll = HilfsDBDateiinhalt(qa, qw);
    // Creates the file and returns its path, so the table below can make its files while it is
    // being filled.
    const auto datei = [&](const char* name, const QByteArray& bytes) {
        const QString pfad = dir.filePath(QString::fromLatin1(name));
        WriteFileBytes(pfad, bytes);
        return pfad;
    };
    QByteArray fremdeKennung = voll;
    // The first byte belongs to block A, and the rest of the file is intact, so only the magic can
    // be the reason for the refusal.
    fremdeKennung[0] = 'X';
    // Rows with QString() for meldungBeginnt leave the wording open; that there is a message at
    // all is checked separately in the loop.
    const struct {
        const char* was;
        QString datei;
        HilfsDBStatus status;
        QString meldungBeginnt;
    } faelle[] = {
        {"missing", dir.filePath(QStringLiteral("fehlt.mbh")), HilfsDBStatus::Fehlt,
         QStringLiteral("Cannot open file \"")},
        {"a folder", dir.path(), HilfsDBStatus::Fehlt, QString()},
        {"empty", datei("leer.mbh", QByteArray()), HilfsDBStatus::Beschaedigt, QString()},
        {"magic only", datei("hdb.mbh", "HDB"), HilfsDBStatus::Beschaedigt, QString()},
        {"other magic", datei("fremd.mbh", fremdeKennung), HilfsDBStatus::Beschaedigt, KeineDatei},
        {"cut short", datei("kurz.mbh", voll.left(voll.size() - 1)), HilfsDBStatus::Beschaedigt, QString()},
        {"an old ini file", datei("db.mbh", "[Hersteller]\r\nM=Maker\r\n"), HilfsDBStatus::Beschaedigt, KeineDatei},
        {"complete", datei("gut.mbh", voll), HilfsDBStatus::Ok, QString()},
    };
    for (const auto& f : faelle) {
        TAddressLists a;
        THilfsDBLists w;
        // One address list and no value list: neither the empty nor the standard sets look like
        // this, so a change after a failed read shows.
        a.NeueListe("vorher");
        const HilfsDBErgebnis e = HilfsDBLesen(f.datei, a, w);
        EXPECT_EQ(e.status, f.status) << f.was;
        EXPECT_EQ(e.ok(), f.status == HilfsDBStatus::Ok) << f.was;
        EXPECT_TRUE(e.meldung.startsWith(f.meldungBeginnt)) << f.was << ": " << e.meldung.toStdString();
        // A message is present exactly when the step failed.
        EXPECT_EQ(e.meldung.isEmpty(), e.ok()) << f.was;
        if (e.ok())
            EXPECT_EQ(HilfsDBDateiinhalt(a, w), voll) << f.was;
        else
            EXPECT_TRUE(a.Anzahl() == 1 && w.Anzahl() == 0) << f.was;  // the sets stay as they were
    }

    // Writing where no folder can be made; the old ini import from a missing file.
    TAddressLists a;
    THilfsDBLists w;
    standardSets(a, w);
    // The parent is an ordinary file, so no folder can be created below it, whatever rights the
    // user has.
    const HilfsDBErgebnis s = HilfsDBSchreiben(datei("datei", "x") + QStringLiteral("/unter/x.mbh"), a, w);
    EXPECT_EQ(s.status, HilfsDBStatus::Schreibfehler);
    EXPECT_TRUE(s.meldung.startsWith(QStringLiteral("Cannot create folder"))) << s.meldung.toStdString();
    const HilfsDBErgebnis ini = AlteHilfsDBLesen(dir.filePath(QStringLiteral("db.swb")), a, w);
    EXPECT_EQ(ini.status, HilfsDBStatus::Fehlt);
    EXPECT_EQ(ini.meldung, QStringLiteral("Cannot open file \"%1\"").arg(dir.filePath(QStringLiteral("db.swb"))));
    // Neither the failed write nor the missing ini file changed the sets.
    EXPECT_EQ(HilfsDBDateiinhalt(a, w), leereStandarddatei());
    // Here the import starts from standard sets, which gives it the list for the epochs to add to.
    EXPECT_TRUE(AlteHilfsDBLesen(datei("db.swb", "[Epochen]\r\ne=IV\r\n"), a, w).ok());
    EXPECT_EQ(w.Liste(liEpochen).Eintrag(0).Name, "IV");
}

TEST(HilfsDBDatei, StartAsksForAnotherFileAfterTheAttemptsAndFallsBackToTheStandardLists)
{
    QTemporaryDir dir;
    const QString fehlt = dir.filePath(QStringLiteral("fehlt.mbh"));
    const QString kaputt = dir.filePath(QStringLiteral("kaputt.mbh"));
    const QString gut = dir.filePath(QStringLiteral("gut.mbh"));
    TAddressLists qa;
    THilfsDBLists qw;
    gefuellteSets(qa, qw);
    // Just the magic: the file can be opened but ends too early, so it counts as damaged and not
    // as missing.
    WriteFileBytes(kaputt, QByteArray("HDB"));
    HilfsDBDateiSchreiben(gut, qa, qw);

    struct Fall {
        const char* was;
        QStringList antworten;  // what the user picks after each failed file ("" = cancel)
        std::vector<HilfsDBStatus> gemeldet;
        bool gelesen;
        QString datei;
    };
    // The first file follows from the expected reports: with none the good file is used, otherwise
    // the missing one. The file in the last column is the last one tried, so after a cancel it is
    // the damaged one.
    const Fall faelle[] = {
        {"read at once", {}, {}, true, gut},
        {"missing, then another file", {gut}, {HilfsDBStatus::Fehlt}, true, gut},
        {"missing, damaged, then cancel",
         {kaputt, QString()},
         {HilfsDBStatus::Fehlt, HilfsDBStatus::Beschaedigt},
         false,
         kaputt},
    };
    for (const Fall& f : faelle) {
        std::vector<HilfsDBStatus> gemeldet;
        int pausen = 0;
        int antwort = 0;
        TAddressLists a;
        THilfsDBLists w;
        // The first callback is asked once for each file given up on and names the next one; the
        // second is called between attempts on the same file.
        const HilfsDBStartergebnis e = HilfsDBStartLesen(
            f.gemeldet.empty() ? gut : fehlt, a, w,
            [&](const HilfsDBErgebnis& r) {
                gemeldet.push_back(r.status);
                EXPECT_FALSE(r.meldung.isEmpty()) << f.was;
                // value() gives a null string beyond the end of the list, so an unexpected extra
                // question is a cancel and not an access out of range.
                return f.antworten.value(antwort++);
            },
            [&](int) { ++pausen; });
        EXPECT_EQ(e.gelesen, f.gelesen) << f.was;
        EXPECT_EQ(e.datei, f.datei) << f.was;
        // The order counts too: first the missing file, then the damaged one.
        EXPECT_EQ(gemeldet, f.gemeldet) << f.was;
        // Ten attempts have nine pauses between them, so one failed file gives 9 and two give 18.
        EXPECT_EQ(pausen, 9 * int(f.gemeldet.size())) << f.was;  // ten attempts per failed file
        if (f.gelesen)
            EXPECT_EQ(HilfsDBDateiinhalt(a, w), HilfsDBDateiinhalt(qa, qw)) << f.was;
        else
            EXPECT_EQ(HilfsDBDateiinhalt(a, w), leereStandarddatei()) << f.was;
    }
}

TEST(HilfsDBDatei, OldIniImport)
{
    const QByteArray ini = "; old lookup lists\r\n"
                           "[Hersteller]\r\n"
                           "ma=M\xE4hler\r\n"
                           "FL=Falkenstein\r\n"
                           "ma=Other value\r\n"  // second line of a key: the first value counts
                           "RO=Rota\r\n"
                           "RX=rota\r\n"  // same text regardless of case: only the later line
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
    // The ini file brings "III" for the same list. It must not be added, and the spelling already
    // there stays.
    w.Liste(liEpochen).NeuerEintrag().Name = "iii";  // present already (ASCII case)
    const IniFile datei = IniFile::parse(ini);
    IniImportieren(datei, a, w);

    const TAddressList& hersteller = a.Liste(0);
    // Five lines leave three entries: the second "ma" is dropped, and RO and RX have the same
    // text.
    ASSERT_EQ(hersteller.Anzahl(), 3);
    EXPECT_EQ(hersteller.Eintrag(0).Anzeigename, "Falkenstein");
    EXPECT_EQ(hersteller.Eintrag(0).Kuerzel, "FL");
    EXPECT_EQ(hersteller.Eintrag(1).Anzeigename, "M\xE4hler");
    EXPECT_EQ(hersteller.Eintrag(1).Kuerzel, "ma");
    // Text and short name both come from the later line, so the two lines are not mixed.
    EXPECT_EQ(hersteller.Eintrag(2).Anzeigename, "rota");
    EXPECT_EQ(hersteller.Eintrag(2).Kuerzel, "RX");
    EXPECT_EQ(hersteller.Eintrag(1).Name, "");
    ASSERT_EQ(a.Liste(1).Anzahl(), 2);
    // Shop B comes first in the ini file; the import leaves the list sorted.
    EXPECT_EQ(a.Liste(1).Eintrag(0).Anzeigename, "Shop A");
    EXPECT_EQ(a.Liste(1).Eintrag(0).Kuerzel, "");  // dealers without short names
    // Railroads have MitKuerzel set, so the ini key is kept as the short name.
    EXPECT_EQ(w.Liste(liBahnenEuropa).SucheKuerzel("DB").Name, "Deutsche Bundesbahn");
    ASSERT_EQ(w.Liste(liEpochen).Anzahl(), 2);
    EXPECT_EQ(w.Liste(liEpochen).Eintrag(0).Name, "iii");
    EXPECT_EQ(w.Liste(liEpochen).Eintrag(1).Name, "IV");
    // The key e2 is dropped, because the epochs list has no short names.
    EXPECT_EQ(w.Liste(liEpochen).Eintrag(1).Kuerzel, "");
    // the H0 couplings reach their own list
    ASSERT_EQ(w.Liste(SpurweitenListenindex(3, slKupplungen)).Anzahl(), 1);
    // The same list by its plain number, 29 + 5 * 3 + 4.
    EXPECT_EQ(w.Liste(48).Eintrag(0).Name, "Kurzkupplung");
    // Both section names for the 2m gauge lead to this one list, 29 + 0 + 4, and their entries are
    // joined.
    ASSERT_EQ(w.Liste(33).Anzahl(), 2);
    EXPECT_EQ(w.Liste(33).Eintrag(0).Name, "Hakenkupplung");
    EXPECT_EQ(w.Liste(33).Eintrag(1).Name, "Klauenkupplung");
    // "Sonstige" belongs to gauge 8, the last one.
    EXPECT_EQ(w.Liste(SpurweitenListenindex(8, slBirnen)).Eintrag(0).Name, "Birne 19V");
    // The section for gauge S was in the file, but its entry must not arrive.
    EXPECT_EQ(w.Liste(SpurweitenListenindex(7, slBirnen)).Anzahl(), 0);

    // A second import adds nothing.
    const QByteArray vorher = HilfsDBDateiinhalt(a, w);
    IniImportieren(datei, a, w);
    // Comparing the written bytes also shows a changed order or short name, which the entry counts
    // would miss.
    EXPECT_EQ(HilfsDBDateiinhalt(a, w), vorher);

    // A working set that is too short ends the import with the index error.
    TAddressLists kurzA;
    THilfsDBLists kurzW;
    StandardAdresslisten(kurzA);
    // With one value list the epochs at index 0 are still found; the European railroads at index 1
    // are not.
    kurzW.NeueListe("Epochs", 0);
    EXPECT_EQ(meldungVon<EHilfsDBListsError>([&] { IniImportieren(datei, kurzA, kurzW); }),
              QStringLiteral("List index out of bounds (1)"));
    // The address lists are imported before the missing value list is reached, and nothing is
    // taken back. A caller that wants all or nothing has to work on a copy.
    EXPECT_EQ(kurzA.Liste(0).Anzahl(), 3);  // what was imported stays
}

TEST(HilfsDBDatei, DefaultPath)
{
    // Sends the user's data folder to Qt's test location, so the real one plays no part.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    // Read back rather than taken from dir, because the expected paths are joined without a
    // separator and need the form ProgramFolder returns.
    const QString prog = ProgramFolder();
    EXPECT_EQ(HilfsDBStandarddatei(), prog + QStringLiteral("shared/subsidiarydata.mbh"));
    EXPECT_EQ(HilfsDBDateiname(QString()), HilfsDBStandarddatei());
    // Backslashes become slashes, and a relative name is taken from the program folder; the
    // absolute name in the next check stays as it is.
    EXPECT_EQ(HilfsDBDateiname(QStringLiteral("daten\\meine.mbh")), prog + QStringLiteral("daten/meine.mbh"));
    EXPECT_EQ(HilfsDBDateiname(QStringLiteral("/srv/x.mbh")), QStringLiteral("/srv/x.mbh"));
    EXPECT_EQ(HilfsDBLesedatei(QString()), HilfsDBStandarddatei());

    // A program folder nobody can write to (not even root): the user's data folder.
    SetProgramFolder(QStringLiteral("/proc/razu-test"));
    EXPECT_EQ(HilfsDBStandarddatei(), UserDataFolder() + QStringLiteral("shared/subsidiarydata.mbh"));
    // The folder is a setting of the whole process, so tests that run later would still see the
    // /proc path.
    SetProgramFolder(QString());
}
