// The readers' outcomes without a window: every kind of input gives its
// outcome, and the document is left as that outcome promises. No box, no
// widget: the password comes from a callback, progress goes to counters.

#include "altfixtur.h"
#include "storagetest.h"

#include "platform/modalresult.h"
#include "storage/altdatei.h"
#include "storage/datei.h"
#include "storage/textexport.h"
#include "support/testutil.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives the outcome as a word, so that EXPECT_STREQ prints two readable names when a row fails. A
// value outside the listed cases falls through to "?".
const char* Name(Leseausgang a)
{
    switch (a) {
    case Leseausgang::Gelesen: return "Gelesen";
    case Leseausgang::Beschaedigt: return "Beschaedigt";
    case Leseausgang::FalschesPasswort: return "FalschesPasswort";
    case Leseausgang::KeineDatei: return "KeineDatei";
    case Leseausgang::NotizenKeineDatei: return "NotizenKeineDatei";
    case Leseausgang::NotizenUnpassend: return "NotizenUnpassend";
    case Leseausgang::NotizenNichtLesbar: return "NotizenNichtLesbar";
    }
    return "?";
}

// Fixture for the reader tests. Dokumentbytes writes a small document to bytes and Lesen puts
// those bytes through the reader; Umgebung supplies callbacks that count their calls in the fields
// below. The tests then compare the document z and these counters with the promised outcome.
class Einlesen : public DokumentTest {
protected:
    QTemporaryDir dir;
    QString Datei(const QString& n = QStringLiteral("s.swd")) const { return dir.filePath(n); }

    // Lesen sets these counters to zero before every read. A test that calls a reader directly
    // gets whatever has been added up so far.
    int passwortFragen = 0;
    int vorlagen = 0;
    int schritte = 0;
    int begonnen = 0;
    int beendet = 0;

    // The password typed (empty: the prompt was cancelled).
    Leseumgebung Umgebung(const char* passwort)
    {
        // The callbacks capture the fixture and the bare password pointer, so the returned
        // environment must not be used after either is gone. The tests pass string literals or
        // null.
        Leseumgebung u;
        u.Passwort = [this, passwort](std::uint16_t) {
            ++passwortFragen;
            // Only a null pointer cancels the prompt. An empty string would be confirmed with mrOk
            // as an empty password.
            return passwort ? Passworteingabe{mrOk, passwort} : Passworteingabe{mrCancel, {}};
        };
        u.Vorlage = [this] {
            ++vorlagen;
            d.Neu();
        };
        u.Anzeige.Beginnen = [this](const QString&, std::int32_t, std::int32_t) { ++begonnen; };
        u.Anzeige.Schritt = [this] { ++schritte; };
        u.Anzeige.Beenden = [this] { ++beendet; };
        return u;
    }

    // Two categories, three items with notes, in the given format.
    QByteArray Dokumentbytes(int format, const char* passwort)
    {
        // The document is reset before and after writing. The second reset matters to the tests:
        // items found after a read can then only come from the bytes.
        DokumentZuruecksetzen(z);
        for (int i = 1; i <= 2; ++i)
            KategorieAnhaengen(z);
        for (int i = 0; i < 3; ++i)
            ArtikelFuellen(*ArtikelAnhaengen(z), i);
        z.PasswortUebernehmen(passwort);
        // The salt is a constant run of 'S', handed in by the caller instead of being left to
        // chance.
        const QByteArray b = DateiDaten(z, nullptr, format, QByteArray(Salzlaenge, 'S'));
        DokumentZuruecksetzen(z);
        return b;
    }

    // Reads as the program does: the document named first, then read.
    Leseergebnis Lesen(const QByteArray& b, const char* passwort)
    {
        // The document gets its name before the read, so a failed read has a name to take away.
        // Without this step the checks for an empty AktuelleDatei could pass although the reader
        // did nothing.
        DokumentZuruecksetzen(z);
        z.DateinameUebernehmen(Datei());
        z.DateiBenannt = 1;
        passwortFragen = vorlagen = schritte = begonnen = beendet = 0;
        return DateiEinlesenDaten(z, Datei(), b, Umgebung(passwort));
    }
};

TEST_F(Einlesen, DataFileOutcomes)
{
    // Must stay ahead of the Dokumentbytes calls, while the document is still as the fixture
    // delivers it.
    const QByteArray ganz = DateiDaten(z, nullptr, 250, {});  // an empty document: only the frame
    const QByteArray mit = Dokumentbytes(250, "");
    const QByteArray alt = Dokumentbytes(170, "");
    const QByteArray geschuetzt = Dokumentbytes(250, "pw");
    QByteArray vorlage = mit;
    // The replacement is exactly 12 bytes long, so everything behind the signature keeps its
    // offset and only the signature differs from the "three items" row.
    vorlage.replace(0, 12, "QX-Razu_300V");
    QByteArray iterationen = geschuetzt;
    // Puts a zero into the four bytes from offset 30 without moving the rest. The reader has to
    // report this as damage, not as a wrong password, although the right one is typed.
    iterationen.replace(30, 4, Bytes().i32(0).b);
    // One input with everything expected afterwards. For artikel, -1 means that some but not all
    // items survive: the loop then accepts 1 or 2 of the 3.
    struct Fall {
        const char* name;
        QByteArray bytes;
        const char* passwort;
        Leseausgang ausgang;
        int artikel;   // items in the document afterwards, -1: some
        bool benannt;  // the document keeps its name
        bool altesFormat;
        std::int16_t passwortmodus;
        bool gefragt;  // the password was asked for
    };
    // The cuts are chosen by where they land: 40 bytes off the end hits the notes, so all 3 items
    // remain; half the file ends among the items; 20 bytes end before the first item. "PW" differs
    // from "pw" only in case and must fail. The template is read whole and still loses the name,
    // so that saving cannot go to the template file. A cut behind a correct password keeps the
    // password mode at -1, because the password had already been accepted.
    const Fall faelle[] = {
        {"empty document", ganz, nullptr, Leseausgang::Gelesen, 0, true, false, 0, false},
        {"three items", mit, nullptr, Leseausgang::Gelesen, 3, true, false, 0, false},
        {"previous format", alt, nullptr, Leseausgang::Gelesen, 3, true, true, 0, false},
        {"template", vorlage, nullptr, Leseausgang::Gelesen, 3, false, false, 0, false},
        {"right password", geschuetzt, "pw", Leseausgang::Gelesen, 3, true, false, -1, true},
        {"wrong password", geschuetzt, "PW", Leseausgang::FalschesPasswort, 0, false, false, 0, true},
        {"prompt cancelled", geschuetzt, nullptr, Leseausgang::FalschesPasswort, 0, false, false, 0, true},
        {"cut in the notes", mit.left(mit.size() - 40), nullptr, Leseausgang::Beschaedigt, 3, false, false, 0, false},
        {"cut in the items", mit.left(mit.size() / 2), nullptr, Leseausgang::Beschaedigt, -1, false, false, 0, false},
        {"cut in the header", mit.left(20), nullptr, Leseausgang::Beschaedigt, 0, false, false, 0, false},
        {"cut after the password", geschuetzt.left(geschuetzt.size() - 40), "pw", Leseausgang::Beschaedigt, 3, false,
         false, -1, true},
        {"damaged password block", iterationen, "pw", Leseausgang::Beschaedigt, 0, false, false, 0, true},
        {"no signature", QByteArray("Hello, world, this is text"), nullptr, Leseausgang::KeineDatei, 0, false, false, 0,
         false},
        {"nothing at all", QByteArray(), nullptr, Leseausgang::KeineDatei, 0, false, false, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Leseergebnis e = Lesen(f.bytes, f.passwort);
        EXPECT_STREQ(Name(e.Ausgang), Name(f.ausgang));
        if (f.artikel >= 0) {
            EXPECT_EQ(z.Artikelanzahl, f.artikel);
        } else {
            EXPECT_GT(z.Artikelanzahl, 0);
            EXPECT_LT(z.Artikelanzahl, 3);
        }
        EXPECT_EQ(z.AktuelleDatei.isEmpty(), !f.benannt) << "Save must not overwrite a file that was not read whole";
        EXPECT_EQ(z.DateiBenannt, f.benannt ? 1 : 0);
        EXPECT_EQ(e.AltesFormat, f.altesFormat);
        // The template row is recognised by its text, so renaming it in the table means changing
        // it here too. The string_view makes this a comparison of contents, not of pointers.
        EXPECT_EQ(e.Vorlage, std::string_view(f.name) == "template");
        EXPECT_FALSE(e.Alt);
        EXPECT_EQ(z.Passwortmodus, f.passwortmodus);
        EXPECT_EQ(z.Dateipasswort.empty(), f.passwortmodus == 0) << "an unchecked password is never kept";
        EXPECT_EQ(passwortFragen, f.gefragt ? 1 : 0);
        // Holds after failed reads as well: with no items both list heads are null.
        EXPECT_EQ(z.Anzeigeliste, z.Artikelliste);
        // Every item must have a note object, even where the file was cut before its note.
        for (ArtikelHandle a = z.Artikelliste; a; a = a->Nachfolger())
            EXPECT_NE(a->Notiz(), nullptr);
        // the core never ends the progress it began: the window does
        EXPECT_EQ(beendet, 0);
    }
    // progress: one step for the categories, one per item and per note
    Lesen(mit, nullptr);
    EXPECT_EQ(begonnen, 1);
    EXPECT_EQ(schritte, 1 + 3 + 3);
    EXPECT_EQ(vorlagen, 0);
}

TEST_F(Einlesen, WithoutAPasswordCallbackAProtectedFileIsNotRead)
{
    const QByteArray b = Dokumentbytes(250, "pw");
    // This test does not go through Lesen, so it names the document itself; the last check needs a
    // name that the read can remove.
    z.DateinameUebernehmen(Datei());
    const Leseergebnis e = DateiEinlesenDaten(z, Datei(), b, Leseumgebung{});
    EXPECT_EQ(e.Ausgang, Leseausgang::FalschesPasswort);
    EXPECT_EQ(z.Artikelanzahl, 0);
    EXPECT_TRUE(z.AktuelleDatei.isEmpty());
}

TEST_F(Einlesen, LegacyOutcomes)
{
    const Signatur& s = kSignaturen[1];
    const QByteArray daten = AltDatei(s);
    struct Fall {
        const char* name;
        QByteArray daten;
        QByteArray notizen;  // empty: no notes file
        Leseausgang ausgang;
        int artikel;
        bool mitNotizen;  // the first item carries its note
        bool benannt;
        bool altesFormat;
    };
    // Cutting the notes to 34 bytes still leaves the first note complete, hence mitNotizen is true
    // there. The foreign signature is given with its length of 17, 13 letters and 4 zero bytes,
    // because a constructor without a length would stop at the first zero. Foreign notes leave the
    // name in place, while notes with the wrong count or no notes file take it away.
    const Fall faelle[] = {
        {"whole", daten, AltNotizen(s.kennung, 2), Leseausgang::Gelesen, 2, true, true, true},
        {"cut data file", daten.left(daten.size() - 5), AltNotizen(s.kennung, 2), Leseausgang::Beschaedigt, 2, true,
         false, false},
        {"cut notes file", daten, AltNotizen(s.kennung, 2).left(34), Leseausgang::Beschaedigt, 2, true, false, false},
        {"notes of another signature", daten, QByteArray("NOTANOTESFILE\0\0\0\0", 17), Leseausgang::NotizenKeineDatei,
         2, false, false, true},
        {"notes of three items", daten, AltNotizen(s.kennung, 3), Leseausgang::NotizenUnpassend, 2, false, false,
         false},
        {"no notes file", daten, QByteArray(), Leseausgang::NotizenNichtLesbar, 2, false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // All rows share one directory. Without the removal, "no notes file" would find the notes
        // written for the row before it.
        QFile::remove(Datei(QStringLiteral("s.swt")));
        if (!f.notizen.isEmpty()) {
            ASSERT_TRUE(WriteFileBytes(Datei(QStringLiteral("s.swt")), f.notizen));
        }
        const Leseergebnis e = Lesen(f.daten, nullptr);
        EXPECT_STREQ(Name(e.Ausgang), Name(f.ausgang));
        EXPECT_TRUE(e.Alt);
        EXPECT_EQ(e.AltGelesen, 2);
        EXPECT_EQ(vorlagen, 1) << "a legacy document starts from the template";
        EXPECT_EQ(z.Kategorien.size(), 10u);
        EXPECT_EQ(z.Artikelanzahl, f.artikel);
        ASSERT_NE(z.Artikelliste, nullptr);
        // The null test comes first because an item may have no note here. The whole expression is
        // then compared with mitNotizen, so a missing note and a wrong text count alike.
        EXPECT_EQ(z.Artikelliste->Notiz() && z.Artikelliste->Notiz()->Text == AnsiString("Notiz 1\r\nmehr"),
                  f.mitNotizen);
        EXPECT_EQ(z.AktuelleDatei.isEmpty(), !f.benannt);
        EXPECT_EQ(e.AltesFormat, f.altesFormat);
        EXPECT_EQ(passwortFragen, 0);
        if (f.ausgang == Leseausgang::NotizenUnpassend) {
            // The numbers are the notes' count first, then the items' count: 3 notes against 2
            // items.
            EXPECT_EQ(e.Meldung, QStringLiteral("3-2 The text file is incompatible to the data file"));
        }
        if (f.ausgang == Leseausgang::NotizenNichtLesbar) {
            EXPECT_TRUE(e.Meldung.startsWith(QStringLiteral("Cannot open file"))) << e.Meldung.toStdString();
        }
    }
}

TEST_F(Einlesen, LegacyNotesAloneFromMemory)
{
    const Signatur& s = kSignaturen[0];
    struct Fall {
        QByteArray notizen;
        Altnotizausgang ausgang;
    };
    // Here the notes are one too few (1 against 2), where the test above has one too many. Five
    // bytes are not recognised as a notes file at all, while 12 or 20 bytes of a real one count as
    // damaged.
    const Fall faelle[] = {
        {AltNotizen(s.kennung, 2), Altnotizausgang::Gelesen},
        {AltNotizen(s.kennung, 2).left(12), Altnotizausgang::Beschaedigt},
        {AltNotizen(s.kennung, 2).left(20), Altnotizausgang::Beschaedigt},
        {QByteArray("short"), Altnotizausgang::KeineDatei},
        {AltNotizen(s.kennung, 1), Altnotizausgang::Unpassend},
    };
    for (const Fall& f : faelle) {
        // Notes are matched against the items already in the document, so each row reads the data
        // file afresh first. The ASSERTs stop the test if that fails, since the notes' outcome
        // would then say nothing.
        DokumentZuruecksetzen(z);
        const Leseumgebung u = Umgebung(nullptr);
        const Altdatenergebnis a = AltdateiEinlesenDaten(z, Datei(), AltDatei(s), u);
        ASSERT_EQ(a.Gelesen, 2);
        ASSERT_FALSE(a.Beschaedigt);
        EXPECT_EQ(a.Angekuendigt, 2);
        const Altnotizergebnis n = AltTextdateiEinlesenDaten(z, f.notizen, u);
        EXPECT_EQ(n.Ausgang, f.ausgang) << f.notizen.size();
    }
}

TEST_F(Einlesen, ExportOfAProtectedDocumentNeedsAnExplicitYes)
{
    ArtikelAnhaengen(z)->Kurztext = "geheim";
    KategorieAnhaengen(z);
    // The mode alone marks the document as protected; no password is set.
    z.Passwortmodus = -1;
    Textexportformat format;
    const QString datei = Datei(QStringLiteral("export.txt"));
    // A missing callback counts as a no, just like one that returns false. Neither may leave a
    // file behind, which is checked before the confirmed export creates it.
    EXPECT_EQ(TextExportieren(z, d, datei, format), Exportergebnis::Abgelehnt);
    EXPECT_EQ(TextExportieren(z, d, datei, format, [] { return false; }), Exportergebnis::Abgelehnt);
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(TextExportieren(z, d, datei, format, [] { return true; }), Exportergebnis::Geschrieben);
    EXPECT_TRUE(ReadFileBytes(datei).contains("geheim"));
}

}  // namespace
