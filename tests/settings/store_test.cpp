// The settings store and the four store operations of the settings form.
#include "settingsfixture.h"
#include "model/texte.h"
#include "settings/ui/updown.h"
#include "settings/programm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <cstring>
#include <sys/stat.h>

namespace {
// Every stored control and field as "name=value", to compare forms.
QStringList Zustand(const TOptionen& o)
{
    // The passes run in a fixed order and append to one list, so the lists of two forms can be
    // compared index by index.
    QStringList z;
    for (auto* c : o.findChildren<QCheckBox*>())
        z << c->objectName() + "=" + (c->isChecked() ? "1" : "0");
    for (auto* r : o.findChildren<QRadioButton*>())
        z << r->objectName() + "=" + (r->isChecked() ? "1" : "0");
    // Line edits without a name, or with Qt's internal qt_ prefix, belong to composite widgets and
    // are left out. The text of an editable combo box is picked up by the next pass instead.
    for (auto* e : o.findChildren<QLineEdit*>())
        if (!e->objectName().isEmpty() && !e->objectName().startsWith("qt_"))
            z << e->objectName() + "=" + e->text();
    for (auto* c : o.findChildren<QComboBox*>())
        z << c->objectName() + "=" + c->currentText();
    z << "MaxBildhoehe=" + QString::number(o.MaxBildhoehe);
    // These entries share the name Statistik, so only their position tells one flag from another.
    for (bool b : o.Statistikoptionen)
        z << QString("Statistik=%1").arg(b);
    // The two Programmeinstellungen entries come from the global settings, not from the form
    // passed in. A snapshot therefore has to be taken before the globals are reset or changed for
    // another form.
    z << "Wartungsintervall=" + o.Wartungsintervall << QString("WartungNurFahrzeuge=%1").arg(o.WartungNurFahrzeuge)
      << QString("Status=%1/%2").arg(o.StatusPreisModus).arg(o.StatusMengenModus)
      << QString("Programmeinstellungen.Druckschriftgroesse=%1").arg(Programmeinstellungen.Druckschriftgroesse)
      << QString("Programmeinstellungen.LetzterTipp=%1").arg(Programmeinstellungen.LetzterTipp);
    // Not stored: the backup box, the currency page and the shown picture height.
    const QStringList nichtGespeichert = {"Sicherungsdatei",   "AlteWaehrungBox", "WaehrungBox",
                                          "UmrAltBox",         "UmrNeuBox",       "GrafikMaxHoehe",
                                          "StueckAlsKannFeld", "PreisAlsKannFeld"};
    QStringList r;
    // The name before the first equals sign is compared as a whole, so WaehrungBox in the list
    // does not also drop AlteWaehrungBox by accident, and an equals sign inside a value does no
    // harm.
    for (const QString& s : z)
        if (!nichtGespeichert.contains(s.section('=', 0, 0)))
            r << s;
    return r;
}

// Every setting away from its design state.
void AllesAendern(TOptionen& o)
{
    for (auto* c : o.findChildren<QCheckBox*>())
        c->setChecked(!c->isChecked());
    // Checking a radio button clears the others of its group, so one button per group is enough to
    // leave the design choice. Toggling them one by one, as with the check boxes, would depend on
    // their order.
    for (auto* r :
         {o.Bahnen_Amerika, o.Laengen_Amerika, o.GraphikZeigeAutomatisch, o.GraphikAnzRechts, o.GraphikKopierenNie})
        r->setChecked(true);
    // The value must lie inside the range that reading enforces: a 1 would come back as 3 and a
    // 200 as 100, and the comparison after the round trip would fail.
    o.AutoSaveTime->setText("25");
    // The escapes are the UTF-8 bytes of one umlaut. A hex escape runs on as long as hex digits
    // follow, so it ends here only because h is not one; a letter from a to f in that place would
    // be swallowed.
    o.Standardhersteller->setEditText("M\xc3\xa4hler");
    o.Standardbahngesellschaft->setEditText("SBB");
    o.StandardEpoche->setEditText("IV");
    o.Sammlerkatalog->setEditText("Koll");
    o.Dateiname->setText("/data/sammlung.swd");
    o.Hilfsdatenbanken->setText("/data/hilfs.mbh");
    o.DatumFormatBox->setEditText("yyyy-mm-dd");
    // The snapshot lists the field's text and the global font size separately, so both are set to
    // the same 14.
    o.DruckerSchrift->setText("14");
    Programmeinstellungen.Druckschriftgroesse = 14;
    o.OnlineProxyServer->setText("proxy.example.org");
    o.OnlineProxyPort->setText("3128");
    o.OnlineProxyUser->setText("anna");
    // The outer spaces and the accented letter show that the password comes back exactly, without
    // trimming or loss of encoding.
    o.OnlineProxyPasswort->setText(" s3cr\xc3\xa9t ");
    // The store holds this height divided by ten, 55 for 550, so keep a multiple of ten here or
    // the value cannot survive the round trip.
    o.MaxBildhoehe = 550;
    for (bool& b : o.Statistikoptionen)
        b = !b;
    o.Wartungsintervall = "30";
    o.WartungNurFahrzeuge = true;
    // The two modes differ from each other and from the failure default 1, so swapped entries and
    // a failed read both show up.
    o.StatusPreisModus = 3;
    o.StatusMengenModus = 2;
    Programmeinstellungen.LetzterTipp = 7;
}

// Brings one store entry into the state a case needs: a number if zahl is set, else a text, and
// with neither the entry is removed. An empty text is not a null pointer, so it is stored as an
// empty entry. A failed ASSERT leaves only this helper; the calling test runs on, marked as
// failed.
void Setze(const char* name, std::optional<int> zahl, const char* text = nullptr)
{
    Einstellungsspeicher s;
    ASSERT_TRUE(s.offen());
    if (zahl)
        s.schreibeZahl(name, *zahl);
    else if (text)
        s.schreibeText(name, text);
    else
        s.entferne(name);
    s.sichern();
}
}

class StoreTest : public SettingsFixture {};

TEST_F(StoreTest, ValuesKeepTheirKind)
{
    {
        Einstellungsspeicher s;
        ASSERT_TRUE(s.offen());
        // Numbers stand in the file as dword: followed by digits, as the hand-written section
        // further down shows with Measure, so this text must be kept apart from that notation.
        s.schreibeText("T", "dword:5");  // a text that looks like a number stays text
        s.schreibeZahl("N", -42);
        // The length is given because the data starts with a zero byte; without it the array would
        // end there and be empty.
        s.schreibeBytes("B", QByteArray("\0\1\xff", 3));
        ASSERT_TRUE(s.sichern());
    }
    // A second object, opened after the first has gone out of scope, has to get the values from
    // what was saved.
    Einstellungsspeicher s;
    EXPECT_EQ(s.text("T"), "dword:5");
    EXPECT_EQ(s.zahl("T"), std::nullopt);
    EXPECT_EQ(s.zahl("N"), -42);
    // A number read as a switch is on for a non-zero value, here -42.
    EXPECT_EQ(s.schalter("N"), true);
    EXPECT_EQ(s.text("N"), std::nullopt);
    EXPECT_EQ(s.bytes("B"), QByteArray("\0\1\xff", 3));
    // A missing text counts as read and empty, whereas a value of another kind gives nullopt, as
    // text("N") does above. A missing number gives nullopt too. The form's reading shows the same
    // difference: a missing number can fail its group, a missing text merely empties its field.
    EXPECT_EQ(s.text("Fehlt"), QString());
    EXPECT_EQ(s.zahl("Fehlt"), std::nullopt);
    // Nothing has been written to the Tools group yet, and with false as the second argument the
    // store then reports that it is not open.
    EXPECT_EQ(Einstellungsspeicher(QStringLiteral("Tools"), false).offen(), false);
}

TEST_F(StoreTest, EverySettingSurvivesAWriteAndARead)
{
    // The design state, before anything is changed: the settings without a
    // control are the run's values, shared by every form.
    QStringList design;
    {
        TOptionen frisch;
        design = Zustand(frisch);
    }
    TOptionen a;
    AllesAendern(a);
    const QStringList vorher = Zustand(a);
    {
        // Every compared entry really differs from the design state.
        ASSERT_EQ(design.size(), vorher.size());
        // The groups of radio buttons are left out because not each button changes: when the
        // choice moves among GraphikZeigeImmer, GraphikZeigeAutomatisch and GraphikZeigeManuell,
        // two entries flip and the third is 0 in both lists.
        for (int i = 0; i < design.size(); ++i)
            if (!design[i].startsWith("Statistik") && !design[i].startsWith("Bahnen_")
                && !design[i].startsWith("Laengen_") && !design[i].startsWith("Graphik")
                && !design[i].startsWith("Standardhersteller") && !design[i].startsWith("Sammlerkatalog")
                && !design[i].startsWith("Programmeinstellungen.Druckschriftgroesse")
                && !design[i].startsWith("Programmeinstellungen.LetzterTipp")) {
                EXPECT_NE(design[i], vorher[i]);
            }
    }
    a.EinstellungenSchreiben();
    EXPECT_EQ(Programmeinstellungen.LetzterTipp, 7);

    // The changed values 7 and 14 are still in the globals. Unless they are wiped before the
    // second form reads, the final comparison would match on leftover memory and say nothing about
    // the store.
    Programmeinstellungen.LetzterTipp = 0;
    Programmeinstellungen.Druckschriftgroesse = 8;
    Programmeinstellungen = Einstellungswerte{};
    TOptionen b;
    b.EinstellungenLesen();
    EXPECT_EQ(Zustand(b), vorher);

    // Written only: the two entry switches.
    Einstellungsspeicher s;
    EXPECT_EQ(s.schalter("Preispflicht"), false);
    EXPECT_EQ(s.schalter("Stueckpflicht"), false);
    // The two addresses are read but not written by the form. An entry put there by other means is
    // used, as the EncodedValues cases show; otherwise the built-in default applies.
    EXPECT_FALSE(s.namen().contains("URL"));
    EXPECT_FALSE(s.namen().contains("Bilddienstadresse"));
}

TEST_F(StoreTest, FirstStartWithNoKey)
{
    TOptionen o;
    // The form is first moved away from the expected results, so the 1, the 700 and the European
    // choice checked below can come only from the reading.
    o.MaxBildhoehe = 123;
    o.StatusPreisModus = o.StatusMengenModus = 5;
    o.Statistikoptionen.fill(false);
    o.Bahnen_Amerika->setChecked(true);
    o.OnlineBildsucheNeu->setChecked(true);
    o.EinstellungenLesen();
    EXPECT_EQ(o.StatusPreisModus, 1);
    EXPECT_EQ(o.StatusMengenModus, 1);
    EXPECT_EQ(o.Hilfsdatenbanken->text(), "shared\\subsidiarydata.mbh");
    // Three of the eight flags are off by default, the third and the last two. All were filled
    // with false above, so the five that are on prove that the defaults were applied.
    EXPECT_EQ(o.Statistikoptionen, (std::array<bool, 8>{true, true, false, true, true, true, false, false}));
    EXPECT_EQ(o.MaxBildhoehe, 700);
    EXPECT_TRUE(o.Bahnen_Europa->isChecked());
    EXPECT_TRUE(o.Laengen_Metrisch->isChecked());
    EXPECT_FALSE(o.OnlineBildsucheNeu->isChecked());
    EXPECT_EQ(o.Wartungsintervall, "180");
    EXPECT_EQ(Programmeinstellungen.Druckschriftgroesse, 8);
    EXPECT_EQ(o.DruckerSchrift->text(), "8");
    EXPECT_EQ(Programmeinstellungen.LetzterTipp, 9999);
    EXPECT_EQ(Programmeinstellungen.Webadresse, StandardWebadresse);
    EXPECT_EQ(o.Bilddienstadresse, StandardBilddienstadresse);
    // Missing texts read as empty: the design texts of the defaults go.
    for (QComboBox* c : {o.Standardhersteller, o.Standardbahngesellschaft, o.StandardEpoche, o.Sammlerkatalog})
        EXPECT_EQ(c->currentText(), "") << c->objectName().toStdString();
    // The tail stopped at its first switch: later controls keep the design.
    EXPECT_TRUE(o.RazuInText->isChecked());
    EXPECT_TRUE(o.TippdesTages->isChecked());
    EXPECT_TRUE(o.GraphikObenLinks->isChecked());
    EXPECT_TRUE(o.Werkzeugliste.isEmpty());

    o.FensterpositionenLesen();
    const TFensterpositionen& f = o.Fensterpositionen;
    // The picture heights and widths have no default of their own and stay at 0, while the
    // statistics window gets a height of 480. Its width is not in this list; WindowPositions
    // covers it.
    EXPECT_EQ(std::vector<int>({f.Graphik_Oben, f.Graphik_Links, f.Graphik_Hoehe, f.Graphik_Breite, f.Graphik2_Oben,
                                f.Graphik2_Links, f.Graphik2_Hoehe, f.Graphik2_Breite, f.WdObenAnzeige,
                                f.WdLinksAnzeige, f.WdObenEingabe, f.WdLinksEingabe, f.WdObenUeber, f.WdLinksUeber,
                                f.WdObenOptionen, f.WdLinksOptionen, f.WdGesamtOben, f.WdGesamtLinks, f.WdGesamtHoehe}),
              std::vector<int>({22, 1, 0, 0, 22, 300, 0, 0, 22, 1, 22, 1, 70, 200, 22, 1, 1, 35, 480}));
}

// Each read group's failure action, started from a full store of changed
// settings: one value is missing or of the wrong kind.
TEST_F(StoreTest, FailureDefaultsOfEachReadGroup)
{
    // One case spoils the entry named by wert in an otherwise complete store, and pruefe then
    // inspects a new form that has read it.
    struct Fall {
        const char* wert;
        bool falscheArt;  // a text where a number is wanted, else missing
        std::function<void(const TOptionen&)> pruefe;
    };
    const std::vector<Fall> faelle = {
        {"Online_Bild_Aendern", false,
         [](const TOptionen& o) {
             // Groups differ in what a failure does to values already read. Here the earlier
             // switch keeps its stored state, whereas the missing Opt_CheckIfOnline below also
             // takes the picture height from 550 back to 700 and empties the proxy fields.
             EXPECT_TRUE(o.OnlineBildsucheNeu->isChecked());  // read before the failure
             EXPECT_FALSE(o.OnlineBildsucheAendern->isChecked());
         }},
        {"Status_Count", true,
         [](const TOptionen& o) {
             // AllesAendern stored 3 and 2; one entry of the wrong kind sends both modes back to
             // 1, not just its own.
             EXPECT_EQ(o.StatusPreisModus, 1);
             EXPECT_EQ(o.StatusMengenModus, 1);
         }},
        {"Opt_Zustand", false,
         [](const TOptionen& o) {
             EXPECT_EQ(o.Statistikoptionen, (std::array<bool, 8>{true, true, false, true, true, true, false, false}));
         }},
        {"Opt_CheckIfOnline", false,
         [](const TOptionen& o) {
             EXPECT_EQ(o.MaxBildhoehe, 700);
             EXPECT_FALSE(o.OnlineVerbindungNichtPruefen->isChecked());
             EXPECT_EQ(o.OnlineProxyServer->text(), "");
             EXPECT_EQ(o.OnlineProxyPasswort->text(), "");
         }},
        {"Kontinent", true, [](const TOptionen& o) { EXPECT_TRUE(o.Bahnen_Europa->isChecked()); }},
        {"Measure", false, [](const TOptionen& o) { EXPECT_TRUE(o.Laengen_Metrisch->isChecked()); }},
        {"ChkFzg", false,
         [](const TOptionen& o) {
             EXPECT_EQ(o.Wartungsintervall, "180");
             EXPECT_FALSE(o.WartungNurFahrzeuge);
         }},
        {"KatGlFrage", false,
         [](const TOptionen& o) {
             EXPECT_FALSE(o.KategorienGleich->isChecked());      // read: stored off
             EXPECT_TRUE(o.KategorienGleichFrage->isChecked());  // keeps the design state
         }},
        {"Printer_Font", false, [](const TOptionen& o) { EXPECT_FALSE(o.Bildschrift->isChecked()); }},
        {"AutoDatei", true,
         [](const TOptionen& o) {
             EXPECT_FALSE(o.DateiAutoLaden->isChecked());
             EXPECT_EQ(o.Dateiname->text(), "");
             EXPECT_TRUE(o.DatumAusSystemsteuerung->isChecked());
         }},
        {"Printer_Pic_Top", false, [](const TOptionen& o) { EXPECT_TRUE(o.DruckGraphikOben->isChecked()); }},
        {"Printer_Font_Size", false, [](const TOptionen&) { EXPECT_EQ(Programmeinstellungen.Druckschriftgroesse, 8); }},
        {"Graphik_Slideshow", false,
         [](const TOptionen& o) {
             EXPECT_FALSE(o.GraphikSlideshow->isChecked());
             EXPECT_TRUE(o.GraphikAnzRechts->isChecked());  // the tail goes on after group 16
             EXPECT_EQ(Programmeinstellungen.LetzterTipp, 7);
         }},
        {"BahninText", false,
         [](const TOptionen& o) {
             // 9999 marks a tail that ended early. In the Graphik_Slideshow case above the tail
             // runs to its end and the stored 7 arrives.
             EXPECT_EQ(Programmeinstellungen.LetzterTipp, 9999);
             EXPECT_EQ(o.Sammlerkatalog->currentText(), "Koll");  // read before the end
             EXPECT_TRUE(o.RazuInText->isChecked());
             EXPECT_TRUE(o.GraphikObenLinks->isChecked());
         }},
        {"Graphik_Focus", true,
         [](const TOptionen& o) {
             EXPECT_EQ(Programmeinstellungen.LetzterTipp, 9999);
             EXPECT_FALSE(o.GraphikAnzAutoGroesse->isChecked());  // read before the end
             EXPECT_TRUE(o.GraphikZeigeManuell->isChecked());
         }},
        {"Graphik_Auto", false, [](const TOptionen& o) { EXPECT_TRUE(o.GraphikZeigeImmer->isChecked()); }},
        {"Graphik_Autoformat", false, [](const TOptionen& o) { EXPECT_TRUE(o.GraphikAnzAutoGroesse->isChecked()); }},
        {"Hilfsdatenbanken", true,
         [](const TOptionen& o) { EXPECT_EQ(o.Hilfsdatenbanken->text(), "shared\\subsidiarydata.mbh"); }},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.wert);
        // Starting without a file keeps the damage of one case from reaching the next.
        QFile::remove(dir.filePath("settings.ini"));
        {
            TOptionen a;
            AllesAendern(a);
            // Two cases rely on this being stored as off: Graphik_Focus expects the off state to
            // have been read, and Graphik_Autoformat expects the failure to switch it on.
            a.GraphikAnzAutoGroesse->setChecked(false);
            a.EinstellungenSchreiben();
        }
        if (c.falscheArt) {
            Einstellungsspeicher s;
            // The entry is replaced by one of the opposite kind. The text written is "1", which
            // would pass as a number if it were converted, so the reading has to reject it by kind
            // and not by content.
            if (s.art(c.wert) == Einstellungsspeicher::Art::Text)
                s.schreibeZahl(c.wert, 1);
            else
                s.schreibeText(c.wert, "1");
            s.sichern();
        } else {
            Setze(c.wert, std::nullopt);
        }
        // AllesAendern left 7 and 14 in the globals, and the fixture started the font size at 8,
        // which is also its failure default. Zeroing both means that an expected 7, 8 or 9999 must
        // have been set by this reading.
        Programmeinstellungen.LetzterTipp = 0;
        Programmeinstellungen.Druckschriftgroesse = 0;
        TOptionen b;
        b.EinstellungenLesen();
        c.pruefe(b);
    }
}

TEST_F(StoreTest, EncodedValues)
{
    TOptionen o;
    // A complete store comes first, since a missing number would fail its group or end the tail
    // before the entry under test is reached.
    o.EinstellungenSchreiben();
    struct Fall {
        const char* wert;
        std::optional<int> zahl;
        const char* text;
        std::function<void(const TOptionen&)> pruefe;
    };
    // A case gives either a number or a text. The store is not rebuilt between cases, so an entry
    // keeps its last value while later ones run: Graphik_Auto still holds "7" when Graphik_Pos is
    // tried.
    const std::vector<Fall> faelle = {
        {"Graphik_Auto", {}, "002", [](const TOptionen& o) { EXPECT_TRUE(o.GraphikZeigeImmer->isChecked()); }},
        {"Graphik_Auto", {}, "001", [](const TOptionen& o) { EXPECT_TRUE(o.GraphikZeigeAutomatisch->isChecked()); }},
        {"Graphik_Auto", {}, "7", [](const TOptionen& o) { EXPECT_TRUE(o.GraphikZeigeImmer->isChecked()); }},
        {"Graphik_Pos", 64, nullptr, [](const TOptionen& o) { EXPECT_TRUE(o.GraphikAnzFrei->isChecked()); }},
        {"Graphik_Pos", 8, nullptr, [](const TOptionen& o) { EXPECT_TRUE(o.GraphikAnzLinks->isChecked()); }},
        {"Graphik_Copy", 3, nullptr, [](const TOptionen& o) { EXPECT_TRUE(o.GraphikKopierenNie->isChecked()); }},
        {"Graphik_Copy", 1, nullptr, [](const TOptionen& o) { EXPECT_TRUE(o.GraphikKopierenImmer->isChecked()); }},
        {"Kontinent", 2, nullptr, [](const TOptionen& o) { EXPECT_TRUE(o.Bahnen_Europa->isChecked()); }},
        {"Hilfsdatenbanken",
         {},
         "",
         [](const TOptionen& o) {
             EXPECT_EQ(o.Hilfsdatenbanken->text(), "shared\\subsidiarydata.mbh");
             // The field keeps the relative name with its backslash; only the path method places
             // it under the program folder and turns the separator into a slash.
             EXPECT_TRUE(o.HilfsdatenbankenPfad().endsWith("/prog/shared/subsidiarydata.mbh"));
         }},
        {"Opt_MaxGrafikHoehe", 55, nullptr, [](const TOptionen& o) { EXPECT_EQ(o.MaxBildhoehe, 550); }},
        // A stored printer font size has no upper limit; only the up-down
        // stops at 72.
        {"Printer_Font_Size", 200, nullptr,
         [](const TOptionen& o) {
             EXPECT_EQ(Programmeinstellungen.Druckschriftgroesse, 200);
             EXPECT_EQ(o.DruckerSchrift->text(), "200");
             EXPECT_EQ(o.DruckerSchriftUD->Position(), 72);
         }},
        {"Printer_Font_Size", -4, nullptr,
         [](const TOptionen& o) {
             // The lower limit, unlike the upper one, applies to the stored value itself: -4
             // becomes 3 in the global setting and in the field.
             EXPECT_EQ(Programmeinstellungen.Druckschriftgroesse, 3);
             EXPECT_EQ(o.DruckerSchrift->text(), "3");
         }},
        {"Printer_Font_Size", 11, nullptr, [](const TOptionen& o) { EXPECT_EQ(o.DruckerSchrift->text(), "11"); }},
        // A stored auto-save interval is held to the form's range.
        {"AutoSaveTime",
         {},
         "71583",
         [](const TOptionen& o) {
             // Together with the next three cases this gives the rule: 71583 is lowered to 100 and
             // " 1 " raised to 3, but "0" stays 0 instead of being raised, and "bald", which is no
             // number, is left as it is.
             EXPECT_EQ(o.AutoSaveTime->text(), "100");
             EXPECT_EQ(o.AutoSaveTimeUpdown->Position(), 100);
             EXPECT_EQ(o.AutoSpeichernMinuten(), 100);
         }},
        {"AutoSaveTime", {}, " 1 ", [](const TOptionen& o) { EXPECT_EQ(o.AutoSaveTime->text(), "3"); }},
        {"AutoSaveTime", {}, "0", [](const TOptionen& o) { EXPECT_EQ(o.AutoSaveTime->text(), "0"); }},
        {"AutoSaveTime", {}, "bald", [](const TOptionen& o) { EXPECT_EQ(o.AutoSaveTime->text(), "bald"); }},
        {"URL",
         {},
         "https://example.net/x",
         [](const TOptionen&) { EXPECT_EQ(Programmeinstellungen.Webadresse, "https://example.net/x"); }},
        {"Bilddienstadresse",
         {},
         " http://bilder.example.net ",
         [](const TOptionen& o) { EXPECT_EQ(o.Bilddienstadresse, "http://bilder.example.net"); }},
        {"Bilddienstadresse",
         {},
         "",
         [](const TOptionen& o) { EXPECT_EQ(o.Bilddienstadresse, StandardBilddienstadresse); }},
        {"Bilddienstadresse", 5, nullptr,
         [](const TOptionen& o) { EXPECT_EQ(o.Bilddienstadresse, StandardBilddienstadresse); }},
    };
    for (const Fall& c : faelle) {
        // The number is dereferenced only when there is no text, so a new case must supply at
        // least one of the two.
        SCOPED_TRACE(std::string(c.wert) + " " + (c.text ? c.text : std::to_string(*c.zahl)));
        Setze(c.wert, c.zahl, c.text);
        TOptionen b;
        // With these two buttons chosen beforehand, the cases that expect GraphikAnzLinks or
        // GraphikKopierenImmer need the reading to move the choice.
        b.GraphikAnzFrei->setChecked(true);
        b.GraphikKopierenNie->setChecked(true);
        b.EinstellungenLesen();
        c.pruefe(b);
    }
    // Writing the height back gives the stored millimetres again.
    Setze("Opt_MaxGrafikHoehe", 55);
    TOptionen b;
    b.EinstellungenLesen();
    b.EinstellungenSchreiben();
    // Stored 55 is shown as 550 and written as 55. Scaling on only one side would leave 550 or 5
    // here.
    EXPECT_EQ(Einstellungsspeicher().zahl("Opt_MaxGrafikHoehe"), 55);
}

TEST_F(StoreTest, ToolsAreReadSortedAndNeverWritten)
{
    {
        Einstellungsspeicher t(QStringLiteral("Tools"));
        t.schreibeText("zeichnen", "/usr/bin/draw --new");
        t.schreibeText("Abrechnung", "calc");
        t.schreibeZahl("Kaputt", 3);  // not text: left out
        t.schreibeText("mail", "");
        t.sichern();
    }
    TOptionen o;
    o.EinstellungenLesen();
    // The entries were written in another order and come back sorted by name. An empty command is
    // kept as "mail=", while the number is dropped from the list.
    EXPECT_EQ(o.Werkzeugliste, QStringList({"Abrechnung=calc", "mail=", "zeichnen=/usr/bin/draw --new"}));
    const QByteArray vorher = storeBytes();
    o.Werkzeugliste << "neu=x";
    o.EinstellungenSchreiben();
    Einstellungsspeicher t(QStringLiteral("Tools"), false);
    // All four entries are still there, including the number that the list leaves out, so writing
    // the form neither adds to this group nor tidies it.
    EXPECT_EQ(t.namen().size(), 4);
    EXPECT_FALSE(t.namen().contains("neu"));
    // Cancel's reading rebuilds the list.
    o.EinstellungenLesen();
    // The list had grown to four with the added tool. Reading that appended instead of starting
    // afresh would give seven.
    EXPECT_EQ(o.Werkzeugliste.size(), 3);
    (void)vorher;
}

// Tools are entered by hand into the settings file's [Tools] section.
TEST_F(StoreTest, HandWrittenToolsSection)
{
    // Only one form setting is present, so the tools must be read even though other groups fall
    // back to defaults. The comma in the first command must not split it.
    ASSERT_TRUE(WriteFileBytes(dir.filePath("settings.ini"),
                               "[General]\nMeasure=dword:1\n[Tools]\nRechner=calc, x\nEditor=/usr/bin/kate\n"));
    TOptionen o;
    o.EinstellungenLesen();
    EXPECT_EQ(o.Werkzeugliste, QStringList({"Editor=/usr/bin/kate", "Rechner=calc, x"}));
    EXPECT_TRUE(o.LaengenAmerikanisch());
}

TEST_F(StoreTest, WindowPositions)
{
    TOptionen a;
    // The fields get 101 to 120 in list order, so two swapped entries cannot go unnoticed. Later
    // checks rely on the places: Graphik_Hoehe is third and holds 103, WdGesamtHoehe is nineteenth
    // and holds 119.
    int i = 1;
    TFensterpositionen& f = a.Fensterpositionen;
    for (std::int32_t* p :
         {&f.Graphik_Oben,    &f.Graphik_Links,  &f.Graphik_Hoehe,   &f.Graphik_Breite, &f.Graphik2_Oben,
          &f.Graphik2_Links,  &f.Graphik2_Hoehe, &f.Graphik2_Breite, &f.WdObenAnzeige,  &f.WdLinksAnzeige,
          &f.WdObenEingabe,   &f.WdLinksEingabe, &f.WdObenUeber,     &f.WdLinksUeber,   &f.WdObenOptionen,
          &f.WdLinksOptionen, &f.WdGesamtOben,   &f.WdGesamtLinks,   &f.WdGesamtHoehe,  &f.WdGesamtBreite})
        *p = 100 + i++;
    a.FensterpositionenSchreiben();
    // The positions are the run's values: start the reading form from the defaults.
    const TFensterpositionen geschrieben = a.Fensterpositionen;
    // The written values were copied first because this reset reaches the first form's positions
    // as well.
    Programmeinstellungen = Einstellungswerte{};
    TOptionen b;
    b.FensterpositionenLesen();
    // Comparing bytes suits a struct of 32-bit integers. A new member that brings padding could
    // make equal values compare as different.
    EXPECT_EQ(std::memcmp(&geschrieben, &b.Fensterpositionen, sizeof(TFensterpositionen)), 0);
    // Reading the positions also moves the options form itself, here to x 116 and y 115.
    EXPECT_EQ(b.pos(), QPoint(b.Fensterpositionen.WdLinksOptionen, b.Fensterpositionen.WdObenOptionen));

    // The statistics window's width, kept beside the group: a store from
    // before it was kept reads the others as stored and no width.
    Setze("WdGesamtBreite", std::nullopt);
    Programmeinstellungen = Einstellungswerte{};
    TOptionen ohneBreite;
    ohneBreite.FensterpositionenLesen();
    EXPECT_EQ(ohneBreite.Fensterpositionen.WdGesamtHoehe, 119);
    EXPECT_EQ(ohneBreite.Fensterpositionen.WdGesamtBreite, 0);

    // Any missing value: the fixed defaults, also over values read; sizes stay.
    Setze("Graphik2_Oben", std::nullopt);
    Programmeinstellungen = Einstellungswerte{};
    TOptionen c;
    // The 5 is neither the stored 103 nor a default, so the check below can tell a height that was
    // read from one left untouched.
    c.Fensterpositionen.Graphik_Hoehe = 5;
    c.FensterpositionenLesen();
    EXPECT_EQ(c.Fensterpositionen.Graphik_Oben, 22);
    EXPECT_EQ(c.Fensterpositionen.Graphik_Links, 1);
    EXPECT_EQ(c.Fensterpositionen.Graphik2_Links, 300);
    EXPECT_EQ(c.Fensterpositionen.WdGesamtHoehe, 480);
    EXPECT_EQ(c.Fensterpositionen.Graphik_Hoehe, 103);  // read before the failure, no default
    // This height comes after the missing Graphik2_Oben, so it is not read and stays at the 0 from
    // the reset, not the stored 107.
    EXPECT_EQ(c.Fensterpositionen.Graphik2_Hoehe, 0);

    QWidget w;
    // The arguments run top, left, height, width, the reverse of Qt's x, y and width, height: 40
    // and 30 give the point (30, 40), 200 and 300 the size 300 by 200.
    FensterpositionAnwenden(&w, 40, 30, 200, 300);
    EXPECT_EQ(w.pos(), QPoint(30, 40));
    EXPECT_EQ(w.size(), QSize(300, 200));
}

TEST_F(StoreTest, ProxyPasswordIsNeverStoredInClear)
{
    const QString pw = QString::fromUtf8(" geheim\xc3\xa9 ");
    TOptionen a;
    a.OnlineProxyServer->setText("p");
    a.OnlineProxyPasswort->setText(pw);
    a.EinstellungenSchreiben();
    EXPECT_FALSE(storeBytes().contains("geheim"));
    // Bytes may stand in the file as hex digits, so the password is also searched for in that
    // form.
    EXPECT_FALSE(storeBytes().contains(pw.toUtf8().toHex()));
    EXPECT_EQ(Einstellungsspeicher().art("Online_Proxy_Password"), Einstellungsspeicher::Art::Bytes);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(Schluesseldatei()).constData(), &st), 0);
    // The mask keeps the permission bits; 0600 lets only the owner read and write the key file,
    // which the writing above created along with its folder.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    TOptionen b;
    b.EinstellungenLesen();
    EXPECT_EQ(b.OnlineProxyPasswort->text(), pw);

    // A legacy clear value is read and replaced at the next writing.
    Setze("Online_Proxy_Password", std::nullopt, "alt");
    TOptionen c;
    c.EinstellungenLesen();
    EXPECT_EQ(c.OnlineProxyPasswort->text(), "alt");
    c.EinstellungenSchreiben();
    EXPECT_EQ(Einstellungsspeicher().art("Online_Proxy_Password"), Einstellungsspeicher::Art::Bytes);

    // Another user's key (or damage) gives the empty password; group 5 stands.
    QFile::remove(Schluesseldatei());
    TOptionen d;
    d.EinstellungenLesen();
    EXPECT_EQ(d.OnlineProxyPasswort->text(), "");
    EXPECT_EQ(d.OnlineProxyServer->text(), "p");
    // A value that is too short, arbitrary or empty must cost only the password. If it failed the
    // whole group, the server name would be emptied too.
    for (const QByteArray& kaputt : {QByteArray("RZP1"), QByteArray(60, 'x'), QByteArray()}) {
        Einstellungsspeicher s;
        s.schreibeBytes("Online_Proxy_Password", kaputt);
        s.sichern();
        TOptionen e;
        e.EinstellungenLesen();
        EXPECT_EQ(e.OnlineProxyPasswort->text(), "");
        EXPECT_EQ(e.OnlineProxyServer->text(), "p");
    }
    // An unreadable password is dropped silently; the message tested next belongs to writing
    // without protection.
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StoreTest, WithoutProtectionNothingIsStoredAndTheUserIsTold)
{
    // The fixture only names the key path, so the folder has to exist before a key can be placed
    // there.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("keys")));
    ASSERT_TRUE(WriteFileBytes(Schluesseldatei(), QByteArray(32, 'k')));
    ::chmod(QFile::encodeName(Schluesseldatei()).constData(), 0644);  // readable by others: not trusted
    Setze("Online_Proxy_Password", std::nullopt, "alt im Klartext");
    TOptionen a;
    a.EinstellungenLesen();
    a.OnlineProxyPasswort->setText("neu");
    a.EinstellungenSchreiben();
    // The second writing is there to show that the message is not repeated.
    a.EinstellungenSchreiben();
    // The old clear entry is removed, not left standing, when the new password cannot be
    // protected.
    EXPECT_EQ(Einstellungsspeicher().art("Online_Proxy_Password"), Einstellungsspeicher::Art::Fehlt);
    EXPECT_FALSE(storeBytes().contains("Klartext"));
    EXPECT_FALSE(storeBytes().contains("neu"));
    // This has to be an ASSERT, since the next line indexes the first dialog.
    ASSERT_EQ(dialogs.shown().size(), 1u);  // once per run
    EXPECT_EQ(dialogs.shown()[0].text, TxtProxyPasswortUngeschuetzt);
    // The rest of the settings was written.
    EXPECT_EQ(Einstellungsspeicher().text("Online_Proxy"), "");
    // A number is checked because a missing one gives nullopt, while a missing text also reads as
    // empty.
    EXPECT_TRUE(Einstellungsspeicher().zahl("Measure").has_value());
}

// A store that cannot be opened: the settings in memory stay as they are.
TEST_F(StoreTest, UnopenableStoreChangesNothing)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("settings.ini")));  // a folder where the file should be
    TOptionen o;
    o.MaxBildhoehe = 123;
    o.AutoSave->setChecked(true);
    o.Fensterpositionen.WdGesamtHoehe = 9;
    o.EinstellungenLesen();
    o.FensterpositionenLesen();
    // This differs from an empty store, where the same reading would set 700 here, 480 for the
    // window height and 9999 for the tip.
    EXPECT_EQ(o.MaxBildhoehe, 123);
    EXPECT_TRUE(o.AutoSave->isChecked());
    EXPECT_EQ(o.Fensterpositionen.WdGesamtHoehe, 9);
    EXPECT_EQ(Programmeinstellungen.LetzterTipp, 0);
    o.EinstellungenSchreiben();
    o.FensterpositionenSchreiben();
    // Writing must also leave the path alone and not put a file in place of the folder.
    EXPECT_TRUE(QFileInfo(dir.filePath("settings.ini")).isDir());
}
