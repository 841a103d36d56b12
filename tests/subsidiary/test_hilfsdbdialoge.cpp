/*
 * Tests the start, close, backup, restore and import steps of the subsidiary database together
 * with the message boxes and file dialogs they raise, then the address form and the entry editor.
 * The file tests work in a temporary folder and compare whole file contents, so one check covers
 * the addresses and the other lists together. Where a dialog has to be answered, the answer is
 * queued in ScriptedDialogs before the step that opens it, and the recorded boxes and requests are
 * read afterwards. Forms run with exec() are driven by a callback handed to Waehrend beforehand.
 * Tests that change the program folder put it back themselves, because it outlives the single
 * test.
 */
#include "subsidiary/ui/adressformular.h"
#include "subsidiary/ui/hilfsdbformular.h"
#include "subsidiary/ui/hilfsdbdialoge.h"

#include "hilfsdbfixtures.h"
#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "platform/paths.h"
#include "platform/ui/shell.h"
#include "settings/programm.h"
#include "support/formansicht.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

using namespace hilfsdbtest;

TEST(HilfsDBDialoge, AFailedSaveAtCloseShowsTheWriteErrorBox)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("subsidiarydata.mbh"));
    TAddressLists a;
    THilfsDBLists w;
    standardSets(a, w);
    // A complete standard file has to be on disk first, so that the failed save further down has
    // something it could destroy.
    ASSERT_TRUE(HilfsDBSpeichern(datei, a, w));
    TAddressLists ga;
    THilfsDBLists gw;
    gefuellteSets(ga, gw);
    ScriptedDialogs dlg;
    bool speichernOk = true;
    {
        // The object lives only inside this block, where the save is expected to fail. The result
        // is carried out in speichernOk, so everything after the block is checked once the limit
        // is gone.
        EngeDisk disk(1000);
        speichernOk = HilfsDBSpeichern(datei, ga, gw);
    }
    EXPECT_FALSE(speichernOk);
    EXPECT_EQ(dlg.texts(),
              QStringList{QStringLiteral("Error while writing subsidiary database file. Please check your writing "
                                         "priveleges and free disc space.")});
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_EQ(dlg.shown()[0].type, MsgDlgType::Error);
    EXPECT_EQ(dlg.shown()[0].buttons, mbOK);
    // The failed save must leave the earlier file byte for byte as it was, neither cut short nor
    // holding part of the new lists.
    EXPECT_EQ(ReadFileBytes(datei), leereStandarddatei());
}

// Runs start and close one after the other, because the lists that the failed start leaves in
// memory are the ones the close then writes over the damaged file.
TEST(HilfsDBDialoge, SavingAtCloseKeepsAnUnreadableFile)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("subsidiarydata.mbh"));
    const QString bak = datei + QStringLiteral(".bak");
    TAddressLists a;
    THilfsDBLists w;
    gefuellteSets(a, w);
    const QByteArray voll = HilfsDBDateiinhalt(a, w);
    // Dropping the last five bytes makes the file incomplete while the rest stays genuine. The
    // bytes are kept to compare with the backup later.
    const QByteArray beschaedigt = voll.left(voll.size() - 5);
    ASSERT_TRUE(WriteFileBytes(datei, beschaedigt));

    // Start: the file cannot be read; the user cancels the file dialog.
    ScriptedDialogs dlg;
    TAddressLists da;
    THilfsDBLists dw;
    // The empty lambda stands in for the pause between attempts, so the retries cost no time.
    const HilfsDBStartergebnis start = HilfsDBBeimStartLesen(nullptr, datei, da, dw, [](int) {});
    EXPECT_FALSE(start.gelesen);
    // A failed start still hands back a full set of 74 lists, the first of them empty, so the
    // program can go on and the later save has something valid to write.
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

TEST(HilfsDBDialoge, StartTriesTenTimesThenAsksForAnotherFile)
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
    // The queued answer accepts the dialog with the second file, which exists and is readable,
    // while the path given to the start call was never written.
    dlg.file({true, andere, 0});
    std::vector<int> pausen;
    TAddressLists a;
    THilfsDBLists w;
    // The lambda records each pause instead of waiting. Ten attempts have nine gaps, so nine
    // entries of 200 are expected, 1800 ms that the test does not spend.
    const HilfsDBStartergebnis e = HilfsDBBeimStartLesen(nullptr, fehlt, a, w, [&](int ms) { pausen.push_back(ms); });
    // Reset before the first ASSERT, since a failing ASSERT returns from the test at once and
    // would leave the temporary folder set for the tests that follow.
    SetProgramFolder(QString());

    EXPECT_TRUE(e.gelesen);
    EXPECT_EQ(e.datei, andere);
    EXPECT_EQ(pausen, std::vector<int>(9, 200));  // ten attempts, a pause between each
    ASSERT_EQ(dlg.shown().size(), 1u);
    // The reason follows the first sentence without a space, and the check holds the text to
    // exactly that. Only the start and the end are compared, not what stands between them.
    EXPECT_TRUE(dlg.shown()[0].text.startsWith(
        QStringLiteral("Error while reading subsidiary database. Creating an empty one.Cannot open file")));
    EXPECT_TRUE(dlg.shown()[0].text.endsWith(QStringLiteral(" 3.8.6")));
    EXPECT_EQ(dlg.shown()[0].type, MsgDlgType::Error);
    EXPECT_EQ(dlg.shown()[0].buttons, mbOK);
    ASSERT_EQ(dlg.fileRequests().size(), 1u);
    EXPECT_EQ(dlg.fileRequests()[0].caption, QString::fromUtf8("Hilfsdatenbankdatei auswählen"));
    EXPECT_EQ(dlg.fileRequests()[0].filter, QStringLiteral("Hilfsdatenbanken (*.mbh)"));
    // Comparing the serialised form of both sets shows that everything a file can hold came over
    // from the chosen file.
    EXPECT_EQ(HilfsDBDateiinhalt(a, w), HilfsDBDateiinhalt(qa, qw));
}

TEST(HilfsDBDialoge, BackupSaveAndLoadGoThroughTheFileDialog)
{
    QTemporaryDir dir;
    const QString sicherung = dir.filePath(QStringLiteral("sicher.mbh"));
    TAddressLists a;
    THilfsDBLists w;
    gefuellteSets(a, w);

    ScriptedDialogs dlg;
    // The cancelled dialog comes first: the save must return false and leave no file behind. The
    // accepted one follows, so back() below picks the second request.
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
    // The target starts with the standard lists, so the match with the saved content can only come
    // from loading the backup.
    standardSets(wa, ww);
    dlg.file({true, sicherung, 0});
    EXPECT_EQ(SicherungLaden(nullptr, wa, ww), Dateischritt::Erledigt);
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
    dlg.answer(mrOk);
    // The last argument changes the suggestion in the dialog: with true the file name stays empty,
    // while the call above without it proposed the usual backup name.
    EXPECT_EQ(SicherungLaden(nullptr, leerA, leerW, true), Dateischritt::Fehlgeschlagen);
    // The same ScriptedDialogs serves the whole test, so a count of one also shows that the
    // cancelled save, the good save and the good load raised no box.
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_EQ(dlg.shown()[0].text, KeineDatei);
    EXPECT_EQ(dlg.shown()[0].type, MsgDlgType::Error);
    EXPECT_EQ(dlg.shown()[0].buttons, mbOK);
    EXPECT_EQ(dlg.fileRequests().back().fileName, QString());  // after an ini import
    EXPECT_EQ(HilfsDBDateiinhalt(leerA, leerW), leereStandarddatei());
}

TEST(HilfsDBDialoge, IniImportThroughTheDialog)
{
    QTemporaryDir dir;
    // The import dialog proposes db.swb in the program folder, so the folder has to be set before
    // the call for the request to name the file written below.
    SetProgramFolder(dir.path());
    const QString swb = dir.filePath(QStringLiteral("db.swb"));
    WriteFileBytes(swb, "[Farbgebungen]\nf=gr\xFCn\n");
    TAddressLists a;
    THilfsDBLists w;
    standardSets(a, w);
    ScriptedDialogs dlg;
    dlg.fileCancelled();
    // Cancelling has a result of its own, apart from failure, so a caller can stay silent when the
    // user simply changed his mind.
    EXPECT_EQ(AlteHilfsdatenbankenImportieren(nullptr, a, w), Dateischritt::Abgebrochen);
    dlg.file({true, swb, 0});
    EXPECT_EQ(AlteHilfsdatenbankenImportieren(nullptr, a, w), Dateischritt::Erledigt);
    SetProgramFolder(QString());
    // The umlaut is the single byte FC in the old file and must be the same single byte in the
    // list, not a two-byte UTF-8 sequence.
    EXPECT_EQ(w.Liste(liFarben).Eintrag(0).Name, "gr\xFCn");
    const FileDialogRequest& r = dlg.fileRequests().back();
    EXPECT_EQ(r.caption, QStringLiteral("Import of old subsidiary database"));
    EXPECT_EQ(r.fileName, swb);
    EXPECT_EQ(r.filter, QStringLiteral("Alte Hilfsdatenbankendateien(*.swb)"));
}

// Three steps fail one after the other on the same lists. Their boxes are recorded in that order,
// so index 0 is the load, 1 the save and 2 the import.
TEST(HilfsDBDialoge, FailedBackupAndImportStepsShowTheirOwnMessage)
{
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    TAddressLists a;
    THilfsDBLists w;
    standardSets(a, w);
    const QString fehlt = dir.filePath(QStringLiteral("fehlt.mbh"));
    const QString unschreibbar = dir.filePath(QStringLiteral("datei"));
    WriteFileBytes(unschreibbar, "x");
    ScriptedDialogs dlg;
    dlg.file({true, fehlt, 0});
    EXPECT_EQ(SicherungLaden(nullptr, a, w), Dateischritt::Fehlgeschlagen);
    // The path runs through "datei", which is an ordinary file. No folder can be created beneath a
    // file, so the save fails before it gets to writing.
    dlg.file({true, unschreibbar + QStringLiteral("/unter/x.mbh"), 0});
    EXPECT_FALSE(SicherungSpeichern(nullptr, a, w));
    dlg.file({true, dir.filePath(QStringLiteral("db.swb")), 0});
    EXPECT_EQ(AlteHilfsdatenbankenImportieren(nullptr, a, w), Dateischritt::Fehlgeschlagen);
    SetProgramFolder(QString());
    ASSERT_EQ(dlg.shown().size(), 3u);
    EXPECT_TRUE(dlg.shown()[0].text.startsWith(QStringLiteral("Cannot open file \"%1\"").arg(fehlt)));
    EXPECT_TRUE(dlg.shown()[1].text.startsWith(QStringLiteral("Cannot create folder")))
        << dlg.shown()[1].text.toStdString();
    // The import's message is compared whole, while the message of the load is checked only by its
    // beginning.
    EXPECT_EQ(dlg.shown()[2].text,
              QStringLiteral("Cannot open file \"%1\"").arg(dir.filePath(QStringLiteral("db.swb"))));
    for (const auto& box : dlg.shown()) {
        EXPECT_EQ(box.type, MsgDlgType::Error);
        EXPECT_EQ(box.buttons, mbOK);
    }
    // None of the three failures may have touched the lists, not even the load and the import,
    // whose job is to replace or fill them.
    EXPECT_EQ(HilfsDBDateiinhalt(a, w), leereStandarddatei());
}

TEST(HilfsDBDialoge, AddressFormButtonsHandTheSafeTargetsToTheDesktop)
{
    QStringList geoeffnet;
    // The lambda collects the targets in click order, so the test can compare exactly what would
    // be opened.
    ScopedShellOpener opener([&](const QString& z) {
        geoeffnet << z;
        return true;
    });
    ScriptedDialogs dlg;
    TAddressformular f;
    QTest::keyClicks(f.Webseite, QStringLiteral("www.example.org/shop"));
    QTest::mouseClick(f.OpenWebsite, Qt::LeftButton);
    QTest::keyClicks(f.Email, QStringLiteral("hans@example.de?subject=Order"));
    QTest::mouseClick(f.OpenEmail1, Qt::LeftButton);
    QTest::mouseClick(f.OpenEmail2, Qt::LeftButton);  // no second address: the message, nothing opened
    EXPECT_EQ(geoeffnet, (QStringList{"http://www.example.org/shop", "mailto:hans@example.de?subject=Order"}));
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Keine Emailadresse vorhanden!")});
}

TEST(HilfsDBDialoge, AWebSiteThatIsNoWebAddressIsRefusedInEnglish)
{
    QStringList geoeffnet;
    ScopedShellOpener opener([&](const QString& z) {
        geoeffnet << z;
        return true;
    });
    ScriptedDialogs dlg;
    TAddressformular f;
    QTest::keyClicks(f.Webseite, QStringLiteral("javascript:alert(1)"));
    QTest::mouseClick(f.OpenWebsite, Qt::LeftButton);
    // The refusal has to come before the target is handed over; a message shown after opening
    // would not be enough.
    EXPECT_TRUE(geoeffnet.isEmpty());
    ASSERT_EQ(dlg.texts().size(), 1);
    EXPECT_TRUE(dlg.texts()[0].startsWith(QStringLiteral("This web site cannot be opened")))
        << dlg.texts()[0].toStdString();
}

// Tab walks the address form in the order of its rows, each pair left to
// right, and every edit stores what was typed into it.
TEST(HilfsDBDialoge, AddressFormTabOrderFollowsTheRowsAndEachEditKeepsItsValue)
{
    // The order of the entries is itself the expectation: each Tab must lead to the next name in
    // the table. The texts all differ, so values that land in the wrong edit show up in the checks
    // at the end.
    const struct {
        const char* edit;
        const char* text;
    } reihe[] = {
        {"Anzeigename", "Rotwald"},
        {"Kuerzel", "rot"},
        {"Name", "Rotwald Modellbau GmbH"},
        {"Strasse", "Hauptstr."},
        {"Hausnummer", "7a"},
        {"Postfach", "12 34"},
        {"PLZ_Postfach", "10001"},
        {"PLZ", "12345"},
        {"Ort", "Musterstadt"},
        {"Land", "Deutschland"},
        {"Ansprechpartner", "Frau Roth"},
        {"Telefon", "0123 1"},
        {"Telefon_2", "0123 2"},
        {"Fax", "0123 3"},
        {"Mobilfunk", "0171 4"},
        {"Email", "info@rotwald.example"},
        {"Email_2", "service@rotwald.example"},
        {"Webseite", "rotwald.example"},
    };
    ScriptedDialogs dlg;
    TAddressformular form;
    // Has to stand before exec(), which does not return until the dialog closes; the click on OK
    // at the end of the callback is what closes it.
    Waehrend([&] {
        QWidget* erstes = form.findChild<QLineEdit*>(QString::fromLatin1(reihe[0].edit));
        ASSERT_NE(erstes, nullptr);
        erstes->setFocus(Qt::TabFocusReason);
        for (const auto& r : reihe) {
            QWidget* fokus = QApplication::focusWidget();
            ASSERT_NE(fokus, nullptr);
            // The text goes to whatever widget has the focus, so its name is checked before
            // typing. One wrong step would otherwise shift all later values by one edit.
            ASSERT_EQ(fokus->objectName(), QString::fromLatin1(r.edit));
            QTest::keyClicks(fokus, QString::fromUtf8(r.text));
            QTest::keyClick(fokus, Qt::Key_Tab);
        }
        // Tab from the last edit lands directly on OK. The picture buttons beside the mail and web
        // edits must not take the focus on the way.
        EXPECT_EQ(QApplication::focusWidget(), form.ButtonOK);
        QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_TRUE(dlg.shown().empty()) << dlg.texts().join('|').toStdString();
    // The postcode is the left box of its row, as the label "Postcode/Town" reads.
    EXPECT_LT(form.PLZ->x(), form.Ort->x());
    EXPECT_LT(form.Strasse->x(), form.Hausnummer->x());
    EXPECT_LT(form.Postfach->x(), form.PLZ_Postfach->x());
    TAddress a;
    form.AdresseUebernehmen(a);
    EXPECT_EQ(a.PLZ, "12345");
    EXPECT_EQ(a.Ort, "Musterstadt");
    EXPECT_EQ(a.PLZ_Postfach, "10001");
    EXPECT_EQ(a.Hausnummer, "7a");
    EXPECT_EQ(a.Email(), "info@rotwald.example");
    // The scheme was not typed; it is added on the way from the form to the address.
    EXPECT_EQ(a.Webseite(), "http://rotwald.example");
}

// A short name longer than three characters (from a file or an import) is
// shown and handed back whole; the user can shorten it but not lengthen it,
// and a short one takes no fourth character, typed or pasted.
TEST(HilfsDBDialoge, AddressFormKeepsALongStoredShortNameAndLimitsOnlyTyping)
{
    TAddress gespeichert;
    // The stored text has one byte per character, with E4 for the umlaut, while the edit holds
    // Unicode. The checks therefore use the byte form for the address and the UTF-8 form for the
    // edit.
    gespeichert.Anzeigename = "M\xe4rklin";
    gespeichert.Kuerzel = "M\xe4rklin";
    {
        // Shown and OK without touching it: stored back whole.
        TAddressformular form;
        form.AdresseAnzeigen(gespeichert);
        EXPECT_EQ(form.Kuerzel->text(), QString::fromUtf8("M\u00e4rklin"));
        Waehrend([&] {
            // Entering and leaving the edit runs whatever it does on a change of focus, and that
            // alone must neither shorten the text nor change its case.
            form.Kuerzel->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form.Kuerzel, Qt::Key_Tab);
            QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
        });
        ASSERT_EQ(form.exec(), QDialog::Accepted);
        TAddress a;
        form.AdresseUebernehmen(a);
        EXPECT_EQ(a.Kuerzel, "M\xe4rklin");
    }
    TAddressformular form;
    form.AdresseAnzeigen(gespeichert);
    Waehrend([&] {
        form.Kuerzel->setFocus(Qt::TabFocusReason);
        // Focus gained by Tab selects the whole text of a line edit, so the next key would replace
        // it. Moving the cursor to the end without marking drops the selection.
        form.Kuerzel->end(false);
        // The stored name has seven characters. An eighth is refused, and a refused key leaves the
        // case alone too.
        QTest::keyClicks(form.Kuerzel, QStringLiteral("x"));  // no longer than it was
        EXPECT_EQ(form.Kuerzel->text(), QString::fromUtf8("M\u00e4rklin"));
        QTest::keyClick(form.Kuerzel, Qt::Key_Backspace);  // an edit makes it lower case
        EXPECT_EQ(form.Kuerzel->text(), QString::fromUtf8("m\u00e4rkli"));
        // Six characters are left after the first Backspace; four more bring it down to two, below
        // the limit of three.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(form.Kuerzel, Qt::Key_Backspace);
        EXPECT_EQ(form.Kuerzel->text(), QString::fromUtf8("m\u00e4"));
        // The "R" becomes the third character and is turned to lower case; the "K" would be the
        // fourth and is dropped.
        QTest::keyClicks(form.Kuerzel, QStringLiteral("RK"));  // one more fits
        EXPECT_EQ(form.Kuerzel->text(), QString::fromUtf8("m\u00e4r"));
        form.Kuerzel->clear();
        // Four characters pasted into the empty edit are refused as a whole, not cut down to the
        // first three. The two-character paste after it shows that pasting as such works.
        QApplication::clipboard()->setText(QStringLiteral("wxyz"));
        QTest::keyClick(form.Kuerzel, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form.Kuerzel->text(), QString());
        QApplication::clipboard()->setText(QStringLiteral("wx"));
        QTest::keyClick(form.Kuerzel, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form.Kuerzel->text(), QStringLiteral("wx"));
        QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    TAddress a;
    form.AdresseUebernehmen(a);
    EXPECT_EQ(a.Kuerzel, "wx");
}

// The two forms in English, as shipped: the entry editor's caption and the
// address form's names are shown whole.
TEST(HilfsDBDialoge, CaptionsAndNamesAreNotClipped)
{
    const QString vorher = Programmverzeichnis;
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(SourceDir() + "/resources/english.lng", dir.filePath("english.lng")));
    // This variable is global and the forms take their texts from the folder it names, so it is
    // set before they are built and restored on the last line. An ASSERT between the two would
    // return without restoring it.
    Programmverzeichnis = dir.path() + "/";

    THilfsDBformular eintrag;
    eintrag.EintragAnzeigen(nullptr, false);
    EXPECT_EQ(eintrag.windowTitle(), QStringLiteral("Edit entry of the subsidiary database"));
    QFont fett = eintrag.font();
    fett.setBold(true);
    // The title bar belongs to the window system and cannot be measured through the form, so its
    // need is estimated: the caption in bold plus three title bar heights for the buttons. With a
    // height of 24 that reserves 72 pixels beside the text.
    const int knopf = eintrag.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &eintrag);
    int breite = 0;
    Waehrend([&] {
        // The width is read while the dialog is open, when its layout has been applied, and kept
        // for the check after exec().
        breite = eintrag.width();
        eintrag.reject();
    });
    eintrag.exec();
    EXPECT_GE(breite, QFontMetrics(fett).horizontalAdvance(eintrag.windowTitle()) + 3 * knopf);

    TAddressformular adresse;
    const QString langerName = QStringLiteral("Rotwald Modellbau GmbH & Co. KG");
    Waehrend([&] {
        for (QLineEdit* e : {adresse.Anzeigename, adresse.Name, adresse.Land, adresse.Ansprechpartner}) {
            const int platz = e->width() - 12;  // frame and text margins
            EXPECT_GE(platz, e->fontMetrics().horizontalAdvance(langerName)) << e->objectName().toStdString();
        }
        adresse.reject();
    });
    adresse.exec();
    Programmverzeichnis = vorher;
}

// What the user sees of the address form in English: each label with its
// caption left of the edit it names, in that edit's row; the three boxes one
// below the other; in the postal box an edit alone in its row as wide as a
// row's pair, the short name as narrow as a pair's first edit; the mail and
// web buttons beside their edits; OK, Cancel and Help right-aligned at the
// foot, and read-only only OK, in Help's place.
TEST(HilfsDBDialoge, AddressFormCaptionsAndLayout)
{
    // Declared before both forms, so the English texts are in place when they are built and while
    // they are shown.
    EnglischeSprachdatei englisch;
    TAddressformular form;
    form.show();
    // The layout has to be carried out before positions mean anything, so pending events are
    // handled first.
    QApplication::processEvents();
    EXPECT_EQ(form.windowTitle(), "Maintain addresses");
    const struct {
        const char* label;
        const char* text;
        const char* edit;
        QGroupBox* box;
    } zeilen[] = {
        {"AnzeigenameText", "Display name", "Anzeigename", form.BoxPostanschrift},
        {"KuerzelText", "Short name (3 characters at most)", "Kuerzel", form.BoxPostanschrift},
        {"NameText", "Name / Company", "Name", form.BoxPostanschrift},
        {"StrasseText", "Street/House number", "Strasse", form.BoxPostanschrift},
        {"PostfachText", "P.O. box/Postcode of the P.O. box", "Postfach", form.BoxPostanschrift},
        {"PLZText", "Postcode/Town", "PLZ", form.BoxPostanschrift},
        {"LandText", "Country", "Land", form.BoxPostanschrift},
        {"AnsprechpartnerText", "Contact person", "Ansprechpartner", form.BoxPostanschrift},
        {"TelefonText", "Telephone", "Telefon", form.BoxTelekommunikation},
        {"Telefon_2Text", "Telephone customer service", "Telefon_2", form.BoxTelekommunikation},
        {"FaxText", "Fax", "Fax", form.BoxTelekommunikation},
        {"MobilfunkText", "Mobile phone", "Mobilfunk", form.BoxTelekommunikation},
        {"EmailText", "Email", "Email", form.BoxOnline},
        {"Email_2Text", "Email customer service", "Email_2", form.BoxOnline},
        {"WebseiteText", "Web site", "Webseite", form.BoxOnline},
    };
    const QLabel* vorher = nullptr;
    for (const auto& z : zeilen) {
        const auto* l = form.findChild<QLabel*>(QString::fromLatin1(z.label));
        const auto* e = form.findChild<QLineEdit*>(QString::fromLatin1(z.edit));
        // Both pointers are used in every check that follows, so a widget that was renamed or is
        // missing ends the test here with the label's name.
        ASSERT_TRUE(l && e) << z.label;
        EXPECT_EQ(l->text(), QString::fromUtf8(z.text)) << z.label;
        EXPECT_EQ(l->buddy(), e) << z.label;
        EXPECT_TRUE(z.box->isAncestorOf(l) && z.box->isAncestorOf(e)) << z.label;
        // QRect::right() is left plus width minus one. A label at 0 that is 100 wide ends at 99,
        // so an edit starting at 100 passes: touching is allowed, overlapping is not.
        EXPECT_LT(Lage(l).right(), Lage(e).left()) << z.label;
        // Centres are whole pixels, hence the tolerance. An edit 23 high at 0 has its centre at
        // 11, a label 20 high placed at 1 in the same row has it at 10.
        EXPECT_NEAR(Lage(l).center().y(), Lage(e).center().y(), 1) << z.label;
        // Only neighbours within one box are compared. The first label of a box has no predecessor
        // there, so "Telephone" is not measured against "Contact person".
        if (vorher && vorher->parentWidget() == l->parentWidget()) {
            EXPECT_LT(Lage(vorher).bottom(), Lage(l).top()) << z.label;
            EXPECT_EQ(Lage(vorher).left(), Lage(l).left()) << z.label;
        }
        vorher = l;
    }
    const QGroupBox* boxen[] = {form.BoxPostanschrift, form.BoxTelekommunikation, form.BoxOnline};
    const char* titel[] = {"Postal address", "Telecommunication", "Online"};
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(boxen[b]->title(), titel[b]);
        EXPECT_EQ(Lage(boxen[b]).left(), Lage(boxen[0]).left());
        EXPECT_EQ(Lage(boxen[b]).width(), Lage(boxen[0]).width());
        if (b > 0)
            EXPECT_LT(Lage(boxen[b - 1]).bottom(), Lage(boxen[b]).top());
    }
    // The postal box's pairs and its edits alone in their rows.
    const std::pair<QLineEdit*, QLineEdit*> paare[] = {
        {form.Strasse, form.Hausnummer}, {form.Postfach, form.PLZ_Postfach}, {form.PLZ, form.Ort}};
    for (const auto& [erstes, zweites] : paare) {
        EXPECT_EQ(Lage(erstes).top(), Lage(zweites).top()) << erstes->objectName().toStdString();
        EXPECT_LT(Lage(erstes).right(), Lage(zweites).left()) << erstes->objectName().toStdString();
        EXPECT_EQ(Lage(erstes).left(), Lage(form.Anzeigename).left()) << erstes->objectName().toStdString();
        // The second edit ends where the display name ends and the first begins where it begins,
        // so a pair together fills exactly the width of a single edit.
        EXPECT_EQ(Lage(zweites).right(), Lage(form.Anzeigename).right()) << erstes->objectName().toStdString();
    }
    // The display name's rectangle is moved down to the row of the edit and must then match it
    // entirely. With tops at 30 and 90 it moves by 60, which leaves left edge, width and height to
    // be compared.
    for (QLineEdit* allein : {form.Name, form.Land, form.Ansprechpartner})
        EXPECT_EQ(Lage(allein), Lage(form.Anzeigename).translated(0, Lage(allein).top() - Lage(form.Anzeigename).top()))
            << allein->objectName().toStdString();
    EXPECT_EQ(Lage(form.Kuerzel).left(), Lage(form.Strasse).left());
    EXPECT_EQ(Lage(form.Kuerzel).width(), Lage(form.Strasse).width());
    // The picture buttons: right of their edits, in their rows, by the mouse only.
    const std::tuple<QToolButton*, QLineEdit*, const char*> knoepfe[] = {
        {form.OpenEmail1, form.Email, "Write an email"},
        {form.OpenEmail2, form.Email_2, "Write an email"},
        {form.OpenWebsite, form.Webseite, "Open the web site"}};
    for (const auto& [knopf, edit, hinweis] : knoepfe) {
        EXPECT_EQ(knopf->toolTip(), hinweis) << knopf->objectName().toStdString();
        EXPECT_FALSE(knopf->icon().isNull()) << knopf->objectName().toStdString();
        // A button that took the focus would break the Tab walk from edit to edit.
        EXPECT_EQ(knopf->focusPolicy(), Qt::NoFocus) << knopf->objectName().toStdString();
        EXPECT_LT(Lage(edit).right(), Lage(knopf).left()) << knopf->objectName().toStdString();
        EXPECT_NEAR(Lage(edit).center().y(), Lage(knopf).center().y(), 2) << knopf->objectName().toStdString();
    }
    // The foot.
    const QRect ok = Lage(form.ButtonOK), abbrechen = Lage(form.ButtonAbbrechen), hilfe = Lage(form.ButtonHilfe);
    EXPECT_EQ(form.ButtonOK->text(), "OK");
    EXPECT_EQ(form.ButtonAbbrechen->text(), "Cancel");
    EXPECT_EQ(form.ButtonHilfe->text(), "Help");
    EXPECT_TRUE(form.ButtonOK->isDefault());
    EXPECT_LT(Lage(form.BoxOnline).bottom(), ok.top());
    EXPECT_EQ(ok.top(), abbrechen.top());
    EXPECT_EQ(ok.top(), hilfe.top());
    EXPECT_LT(ok.right(), abbrechen.left());
    EXPECT_LT(abbrechen.right(), hilfe.left());
    EXPECT_EQ(hilfe.right(), Lage(form.BoxOnline).right());
    form.hide();

    TAddressformular lesen;
    // Mode 0 is the read-only view, and the second argument becomes the window title. It is set
    // before show(), so the layout is made without Cancel and Help.
    lesen.SetzeModus(0, QStringLiteral("Rotwald"));
    lesen.show();
    QApplication::processEvents();
    EXPECT_EQ(lesen.windowTitle(), "Rotwald");
    EXPECT_TRUE(lesen.ButtonOK->isVisible());
    EXPECT_FALSE(lesen.ButtonAbbrechen->isVisible());
    EXPECT_FALSE(lesen.ButtonHilfe->isVisible());
    // The place is compared with the first form, so this also needs both forms to have the same
    // size: OK must take over Help's rectangle exactly.
    EXPECT_EQ(Lage(lesen.ButtonOK), hilfe);
}
