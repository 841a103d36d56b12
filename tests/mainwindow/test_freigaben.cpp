// Which commands the main window offers, walked through the states a user
// brings it into: every command (one action, whichever menu item, toolbar
// button and popup entry show it), menu and the list is checked in each
// state, so a command switched on or off in the wrong place shows up here.
// Entries the table hides are left out.

#include "aktionsuche.h"
#include "hauptfensterfixture.h"
#include "mainwindow/dialoge/passwortdialog.h"
#include "mainwindow/dialoge/spurwahl.h"
#include "mainwindow/core/filter.h"
#include "mainwindow/hauptfenster.h"
#include "subsidiary/ui/hilfsdbpflege.h"

#include "model/dokument.h"
#include "storage/datei.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modaldialog.h"
#include "support/testutil.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What is switched off in a state; everything named and not listed is on.
struct Zustand {
    const char* name;
    const char* aus;
};

class Freigaben : public Programmordner {
protected:
    void Optionenvorgabe(TOptionen& o) override
    {
        o.AnfrageProgrammEnde->setChecked(false);
        o.AutoSaveEnd->setChecked(false);
        o.AutoSave->setChecked(false);
    }
    void TearDown() override
    {
        if (fenster_) {
            ScriptedDialogs dialoge;
            dialoge.answer(mrNo);  // a leftover save question
            fenster_->close();
        }
        Programmordner::TearDown();
    }

    // Locomotives with two items, wagons with one, track with none.
    QString SammlungSchreiben(const QString& name, const char* passwort = "")
    {
        Dokument dok;
        DreiKategorienAnlegen(dok);
        ArtikelAnhaengen(dok, 1, "Alba", "43001", "Steam loco");
        ArtikelAnhaengen(dok, 2, "Pela", "54321", "Tank wagon", 2);
        ArtikelAnhaengen(dok, 1, "Falke", "4120", "Diesel loco");
        dok.Dateiwaehrung = "EUR";
        if (!*passwort)
            return DokumentSchreiben(dok, name);
        dok.Dateipasswort = passwort;
        dok.Passwortmodus = 1;
        StandardSpalten(dok.Spaltenliste);
        dok.AktuelleKategorie = 1;
        const QString pfad = ordner_ + name;
        EXPECT_TRUE(WriteFileBytes(pfad, DateiDaten(dok, nullptr, 250, QByteArray(Salzlaenge, 's'))));
        return pfad;
    }

    // The names of every shown command and menu that is switched off, and
    // of the list when it takes no clicks.
    static QStringList Aus(const THauptfenster& w)
    {
        QStringList aus;
        for (const QAction* a : w.findChildren<QAction*>())
            if (!a->objectName().isEmpty() && a->isVisible() && !a->isEnabled())
                aus << a->objectName();
        for (const QMenu* m : w.findChildren<QMenu*>())
            if (!m->objectName().isEmpty() && !m->isEnabled())
                aus << m->objectName();
        if (!w.Datenbereich->isEnabled())
            aus << w.Datenbereich->objectName();
        aus.sort();
        aus.removeDuplicates();
        return aus;
    }

    void Pruefen(const THauptfenster& w, const Zustand& z)
    {
        const QStringList ist = Aus(w);
        QStringList soll = QString::fromLatin1(z.aus).split(' ', Qt::SkipEmptyParts);
        soll.sort();
        QStringList zuviel, fehlt;
        for (const QString& n : ist)
            if (!soll.contains(n))
                zuviel << n;
        for (const QString& n : soll)
            if (!ist.contains(n))
                fehlt << n;
        EXPECT_TRUE(zuviel.isEmpty() && fehlt.isEmpty())
            << z.name << "\n  off but should be on: " << zuviel.join(' ').toStdString()
            << "\n  on but should be off: " << fehlt.join(' ').toStdString();
    }

    ScopedFormatLocale locale_{TestLocale()};
};

// Answers the gauge dialog with its defaults and a password dialog with the text.
Dialogausfuehrung Antworten(const QString& passwort)
{
    return [passwort](QDialog& dlg) {
        if (auto* g = qobject_cast<TSpurwahl*>(&dlg))
            g->Ok->click();
        else if (auto* p = qobject_cast<TPasswort*>(&dlg)) {
            p->Passwort->setText(passwort);
            p->OK->click();
        }
        return dlg.result();
    };
}

// clang-format off
// Without a document the Edit menu's entries are off as well, not only the
// menu; so are the category menu's, whose buttons they share.
const Zustand Gestartet{"started without a document",
    "DatenPopUpOeffnen Datenbereich MenuAnsichtFelder MenuAnsichtGesamt MenuAnsichtInformationen "
    "MenuAnsichtSortierung MenuBearbeiten MenuBearbeitenAendern MenuBearbeitenAusschneiden "
    "MenuBearbeitenEinfuegen MenuBearbeitenKopieren MenuBearbeitenLoeschen MenuBearbeitenNeu "
    "MenuBearbeitenPreisaendern MenuDateiDrucken MenuDateiExportieren MenuDateiImportieren "
    "MenuDateiSpeichern MenuDateiSpeichernunter MenuExtrasDatenstruktur MenuExtrasFilter "
    "MenuExtrasHilfsDB MenuExtrasKategorien MenuExtrasSuchen MenuExtrasWartung MenuExtrasWeitersuchen "
    "MenuKategorie MenuKategorieAlleFahrzeuge MenuKategorieAlleLoks MenuKategorieAlleWagen "
    "MenuKategorieAlleartikel MenuKategorieAllesZubehoer SpeedDruck SpeedEinfuegen"};
// Without a template the new document has no category: New has nowhere to
// put an item and the Paste menu item no category view to paste into.
const Zustand NeuLeer{"new document without categories",
    "DatenPopUpOeffnen MenuBearbeitenAendern MenuBearbeitenAusschneiden MenuBearbeitenEinfuegen "
    "MenuBearbeitenKopieren MenuBearbeitenLoeschen MenuBearbeitenNeu MenuDateiSpeichern "
    "MenuExtrasWeitersuchen"};
const Zustand NeuAlle{"new document, all items",
    "DatenPopUpOeffnen MenuBearbeitenAendern MenuBearbeitenAusschneiden MenuBearbeitenEinfuegen "
    "MenuBearbeitenKopieren MenuBearbeitenLoeschen MenuBearbeitenNeu MenuDateiSpeichern "
    "MenuExtrasWeitersuchen"};
const Zustand Geoeffnet{"opened, category with items", "MenuDateiSpeichern MenuExtrasWeitersuchen"};
// An opened file's empty category: New and Paste have a category to go to.
const Zustand KategorieLeer{"opened, category without items",
    "DatenPopUpOeffnen MenuBearbeitenAendern MenuBearbeitenAusschneiden MenuBearbeitenKopieren "
    "MenuBearbeitenLoeschen MenuDateiSpeichern MenuExtrasWeitersuchen"};
const Zustand Alle{"opened, all items",
    "MenuBearbeitenEinfuegen MenuBearbeitenNeu MenuDateiSpeichern MenuExtrasWeitersuchen"};
// A pseudo-category (all locomotives) offers what all items do.
const Zustand Pseudo{"opened, pseudo-category", Alle.aus};
// A copied item is pasted into all items by the button only, as before a Copy.
const Zustand AlleKopiert{"all items after Copy", Alle.aus};
const Zustand Suche{"search with more to find", "MenuDateiSpeichern"};
const Zustand Geaendert{"changed", ""};
// Read-only right after opening: as in every other view. The field chooser
// changes the view only and stays on.
const Zustand NurLesen{"read-only, category with items",
    "MenuBearbeitenAendern MenuBearbeitenAusschneiden MenuBearbeitenEinfuegen "
    "MenuBearbeitenKopieren MenuBearbeitenLoeschen MenuBearbeitenNeu MenuBearbeitenPreisaendern "
    "MenuDateiSpeichern MenuExtrasDatenstruktur MenuExtrasKategorien MenuExtrasWeitersuchen "
    "SpeedEinfuegen"};
// All items read-only: off as in a category with items.
const Zustand NurLesenAlle{"read-only, all items", NurLesen.aus};
const Zustand NurLesenLeer{"read-only, category without items",
    "DatenPopUpOeffnen MenuBearbeitenAendern MenuBearbeitenAusschneiden "
    "MenuBearbeitenEinfuegen MenuBearbeitenKopieren MenuBearbeitenLoeschen MenuBearbeitenNeu "
    "MenuBearbeitenPreisaendern MenuDateiSpeichern MenuExtrasDatenstruktur MenuExtrasKategorien "
    "MenuExtrasWeitersuchen SpeedEinfuegen"};
// An item copied earlier may still be pasted: it keeps its own category.
const Zustand NeuLeerKopiert{"new document without categories, an item copied before",
    "DatenPopUpOeffnen MenuBearbeitenAendern MenuBearbeitenAusschneiden MenuBearbeitenKopieren "
    "MenuBearbeitenLoeschen MenuBearbeitenNeu MenuDateiSpeichern MenuExtrasWeitersuchen"};
// A refused password leaves nothing of a document to work on; the lookup
// lists, which belong to no document, stay open.
const Zustand FalschesPasswort{"wrong password",
    "DatenPopUpOeffnen Datenbereich MenuAnsichtFelder MenuAnsichtGesamt MenuAnsichtInformationen "
    "MenuAnsichtSortierung MenuBearbeiten MenuBearbeitenAendern MenuBearbeitenAusschneiden "
    "MenuBearbeitenEinfuegen MenuBearbeitenKopieren MenuBearbeitenLoeschen MenuBearbeitenNeu "
    "MenuBearbeitenPreisaendern MenuDateiDrucken MenuDateiExportieren MenuDateiImportieren "
    "MenuDateiSpeichern MenuDateiSpeichernunter MenuExtrasDatenstruktur MenuExtrasFilter "
    "MenuExtrasKategorien MenuExtrasSuchen MenuExtrasWartung MenuExtrasWeitersuchen "
    "MenuKategorie MenuKategorieAlleFahrzeuge MenuKategorieAlleLoks MenuKategorieAlleWagen "
    "MenuKategorieAlleartikel MenuKategorieAllesZubehoer SpeedDruck SpeedEinfuegen"};
// clang-format on

TEST_F(Freigaben, EveryCommandInEveryState)
{
    const QString sammlung = SammlungSchreiben(QStringLiteral("s.swd"));
    const QString geschuetzt = SammlungSchreiben(QStringLiteral("p.swd"), "Gleis");
    THauptfenster& w = Starten();
    Pruefen(w, Gestartet);

    ScopedDialogausfuehrung antworten(Antworten(QStringLiteral("falsch")));
    ScriptedDialogs dialoge;
    Aktion(w, "MenuDateiNeu")->trigger();
    Pruefen(w, NeuLeer);
    Aktion(w, "MenuKategorieAlleartikel")->trigger();
    Pruefen(w, NeuAlle);

    dialoge.answer(mrNo);  // a save question for the new document, if any
    dialoge.file({true, sammlung, 0});
    Aktion(w, "SpeedLaden")->trigger();
    ASSERT_EQ(w.Dok.Artikelanzahl, 3);
    ASSERT_GT(w.Modell->rowCount(), 0);
    Pruefen(w, Geoeffnet);
    Aktion(w, "SpeedKategorie3")->trigger();
    ASSERT_EQ(w.Modell->rowCount(), 0);
    Pruefen(w, KategorieLeer);
    Aktion(w, "MenuKategorieAlleartikel")->trigger();
    Pruefen(w, Alle);
    Aktion(w, "SpeedLoks")->trigger();
    Pruefen(w, Pseudo);
    Aktion(w, "SpeedAlles")->trigger();
    Aktion(w, "MenuBearbeitenKopieren")->trigger();
    Pruefen(w, AlleKopiert);
    // Nor after the view changed and came back.
    Aktion(w, "SpeedKategorie2")->trigger();
    Aktion(w, "MenuKategorieAlleartikel")->trigger();
    Pruefen(w, AlleKopiert);

    w.VorlageEingeben = [](THauptfenster::Formularart, TDaten& v, THauptfenster::Formularoptionen& o) {
        std::unique_ptr<TDaten> leer = LeereVorlage(Vorlagenart::Suche);
        v.Zuweisen(*leer);
        v.Kurztext = "loco";
        o.alleKategorien = true;
        o.vergleich.Ignoriert.fill(1);
        return true;
    };
    Aktion(w, "SpeedKategorie1")->trigger();
    Aktion(w, "MenuExtrasSuchen")->trigger();
    Pruefen(w, Suche);
    w.SetzeGeaendert(true);
    Pruefen(w, Geaendert);

    dialoge.answer(mrNo);  // not saved
    FileDialogResult r{true, sammlung, 0};
    r.readOnly = true;
    dialoge.file(r);
    Aktion(w, "SpeedLaden")->trigger();
    ASSERT_FALSE(w.Dok.Bearbeitbar);
    ASSERT_GT(w.Modell->rowCount(), 0);
    Pruefen(w, NurLesen);
    Aktion(w, "MenuKategorieAlleartikel")->trigger();
    Pruefen(w, NurLesenAlle);
    Aktion(w, "SpeedKategorie3")->trigger();
    Pruefen(w, NurLesenLeer);

    dialoge.file({true, geschuetzt, 0});
    Aktion(w, "SpeedLaden")->trigger();
    ASSERT_EQ(w.Dok.Artikelanzahl, 0);
    Pruefen(w, FalschesPasswort);
    // New brings a document back.
    Aktion(w, "MenuDateiNeu")->trigger();
    Pruefen(w, NeuLeerKopiert);
}

// The lookup lists belong to no document: before the first document they
// wait, but a refused password locks the document's commands, not them.
TEST_F(Freigaben, LookupListsStayOpenAfterARefusedPassword)
{
    const QString geschuetzt = SammlungSchreiben(QStringLiteral("p.swd"), "Gleis");
    THauptfenster& w = Starten();
    QAction* listen = Aktion(w, "MenuExtrasHilfsDB");
    EXPECT_FALSE(listen->isEnabled());

    ScopedDialogausfuehrung antworten(Antworten(QStringLiteral("falsch")));
    ScriptedDialogs dialoge;
    dialoge.file({true, geschuetzt, 0});
    Aktion(w, "SpeedLaden")->trigger();
    ASSERT_EQ(w.Dok.Artikelanzahl, 0);
    ASSERT_FALSE(w.Aktionen.MenuBearbeiten->isEnabled());
    EXPECT_TRUE(listen->isEnabled());
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        auto* pflege = OffenesFenster<THilfsDBPflegeformular>("HilfsDBPflegeformular");
        gezeigt = pflege != nullptr;
        if (pflege)
            QTest::mouseClick(pflege->ButtonAbbruch, Qt::LeftButton);
    });
    listen->trigger();
    EXPECT_TRUE(gezeigt);
    // A new document keeps them open.
    Aktion(w, "MenuDateiNeu")->trigger();
    EXPECT_TRUE(listen->isEnabled());
}

}  // namespace
