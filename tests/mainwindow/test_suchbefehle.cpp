// The main window's sort, field, filter, maintenance and search commands,
// with the dialogs answered through their widgets and the search and filter
// forms scripted.

#include "aktionsuche.h"
#include "itemwindows/eingabefenster.h"
#include "mainwindow/feldwahldialog.h"
#include "mainwindow/hauptfenster.h"
#include "hauptfensterfixture.h"
#include "mainwindow/sortierdialog.h"
#include "mainwindow/core/sortierung.h"
#include "mainwindow/wartungsdialog.h"

#include "model/dokument.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modaldialog.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class Befehle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 1 locomotives, 2 wagons, 3 track without the maintenance field.
        w = FensterOhneStart();
        DreiKategorienAnlegen(w->Dok);
        w->Dok.Kategorien[2]->Feldschalter[fsWartung] = 0;
        Neu(1, "Pela", "2", "Lok BR 01", 41000);
        Neu(2, "Alba", "10", "Wagen Gbs", 45900);
        Neu(1, "Alba", "9", "Lok V 100", 45990);
        Neu(3, "Bremo", "1", "Gleis", 40000);
        Neu(2, "Pela", "7", "Lok-Transportwagen", FehlendesDatum);

        DokumentZeigen(*w);
        w->ZeigeKategorie(KategorieAlle);
    }
    void TearDown() override { w.reset(); }
    TDaten* Neu(std::int32_t kategorie, const char* firma, const char* nummer, const char* text, TDateTime wartung)
    {
        TDaten* a = ArtikelAnhaengen(w->Dok, kategorie, firma, nummer, text);
        a->Wartung = wartung;
        return a;
    }
    // Descriptions of the listed rows, and of the current one.
    QStringList Texte() const
    {
        QStringList t;
        for (int r = 0; r < w->Modell->rowCount(); ++r)
            t << w->Modell->Artikel(r)->Kurztext.toQString();
        return t;
    }
    QString Aktuell() const
    {
        const ArtikelHandle a = w->Modell->Artikel(w->Datenbereich->currentIndex().row());
        return a ? a->Kurztext.toQString() : QString();
    }
    // A filter or search form that fills the template with a description.
    void FormularMit(const char* kurztext, bool alleKategorien = true, bool bestaetigt = true)
    {
        w->VorlageEingeben = [=, this](THauptfenster::Formularart art, TDaten& v, THauptfenster::Formularoptionen& o) {
            ++formulare;
            // What the entry window leaves in an untouched template.
            std::unique_ptr<TDaten> leer = LeereVorlage(
                art == THauptfenster::Formularart::Filtern ? Vorlagenart::Filter : Vorlagenart::Suche);
            v.Zuweisen(*leer);
            v.Kurztext = kurztext;
            o.alleKategorien = alleKategorien;
            o.vergleich.Ignoriert.fill(1);
            return bestaetigt;
        };
    }

    // The sort dialog set to the description, descending, left through the button.
    static Dialogausfuehrung AbsteigendNachBeschreibung(QPushButton* TSortFenster::*knopf)
    {
        return [knopf](QDialog& d) {
            auto& dlg = static_cast<TSortFenster&>(d);
            dlg.FreieSort->click();
            dlg.Sortierung[0]->setCurrentIndex(FeldcodeZuIndex(12));
            dlg.Ab[0]->click();
            (dlg.*knopf)->click();
            return dlg.result();
        };
    }

    ScriptedDialogs dialoge;
    std::unique_ptr<THauptfenster> w;
    int formulare = 0;
};

TEST_F(Befehle, SortCommandSortsMarksModifiedAndCancelChangesNothing)
{
    ASSERT_EQ(Texte(), (QStringList{"Lok BR 01", "Wagen Gbs", "Lok V 100", "Gleis", "Lok-Transportwagen"}));
    {
        ScopedDialogausfuehrung s(AbsteigendNachBeschreibung(&TSortFenster::Abbruch));
        w->Aktionen.MenuAnsichtSortierung->trigger();
    }
    EXPECT_FALSE(w->Dok.Geaendert);
    EXPECT_EQ(Texte()[0], QStringLiteral("Lok BR 01"));
    {
        ScopedDialogausfuehrung s(AbsteigendNachBeschreibung(&TSortFenster::OK));
        Knopf(*w, "SpeedSortieren")->click();
    }
    EXPECT_TRUE(dialoge.shown().empty()) << dialoge.texts().join('\n').toStdString();
    EXPECT_EQ(Texte(), (QStringList{"Wagen Gbs", "Lok-Transportwagen", "Lok V 100", "Lok BR 01", "Gleis"}));
    EXPECT_EQ(w->Dok.Sortierfelder, (std::array<std::int32_t, 3>{-12, KeinSortierfeld, KeinSortierfeld}));
    EXPECT_FALSE(w->Dok.StandardsortierungAktiv);
    EXPECT_TRUE(w->Dok.Geaendert);
    EXPECT_EQ(w->Dok.Anzeigeliste, w->Dok.Artikelliste);
    // The busy mark is gone once the list is shown again.
    EXPECT_TRUE(w->Panel(0).isEmpty()) << w->Panel(0).toStdString();
}

// A first key that names no field (INT32_MIN and the like, read from a file)
// is "no key" for every sort, not only once the dialog has been opened.
TEST_F(Befehle, AStoredFirstKeyOutsideTheFieldCodesSortsInTheStandardOrder)
{
    auto sortiert = [this](std::array<std::int32_t, 3> schluessel) {
        w->Dok.Sortierfelder = schluessel;
        w->NeuSortieren = true;
        w->DatenAnzeigen();
        return Texte();
    };
    const QStringList standard = sortiert({KeinSortierfeld, 12, KeinSortierfeld});
    const QStringList nachText = sortiert({12, KeinSortierfeld, KeinSortierfeld});
    ASSERT_NE(standard, nachText);
    for (std::int32_t erster : {INT32_MIN, 0, 9999, -0xFFFF, 112, INT32_MAX}) {
        SCOPED_TRACE(erster);
        sortiert({12, KeinSortierfeld, KeinSortierfeld});
        EXPECT_EQ(sortiert({erster, 12, KeinSortierfeld}), standard);
        EXPECT_TRUE(w->Panel(0).isEmpty()) << w->Panel(0).toStdString();
    }
}

TEST_F(Befehle, RefillSortsWhenAnItemCommandAskedForIt)
{
    w->Dok.Sortierfelder = {12, KeinSortierfeld, KeinSortierfeld};
    w->DatenAnzeigen();
    EXPECT_EQ(Texte()[0], QStringLiteral("Lok BR 01"));  // not asked: as it was
    w->NeuSortieren = true;
    w->DatenAnzeigen();
    EXPECT_FALSE(w->NeuSortieren);
    EXPECT_EQ(Texte(), (QStringList{"Gleis", "Lok BR 01", "Lok V 100", "Lok-Transportwagen", "Wagen Gbs"}));
}

TEST_F(Befehle, FieldChooserMarksTheDocumentModifiedWhenTheLayoutChanged)
{
    w->ZeigeKategorie(1);
    // "Equalise every category's layout?" No: that alone would mark it modified.
    dialoge.answer(mrNo);
    dialoge.answer(mrNo);
    {
        // OK without a change: nothing to save.
        ScopedDialogausfuehrung s([](QDialog& d) {
            static_cast<TDatAnz&>(d).OK->click();
            return d.result();
        });
        w->Aktionen.MenuAnsichtFelder->trigger();
    }
    EXPECT_FALSE(w->Dok.Geaendert);
    {
        ScopedDialogausfuehrung s([](QDialog& d) {
            auto& dlg = static_cast<TDatAnz&>(d);
            dlg.findChild<QCheckBox*>(QStringLiteral("CheckBox5"))->click();  // quantity
            dlg.OK->click();
            return dlg.result();
        });
        w->Aktionen.MenuAnsichtFelder->trigger();
    }
    EXPECT_EQ(w->Dok.Kategorien[0]->Spalten.back().Feldcode, 7);
    EXPECT_EQ(w->Dok.Kategorien[1]->Spalten.size(), 3u);
    EXPECT_EQ(w->Modell->columnCount(), 4);
    EXPECT_TRUE(w->Dok.Geaendert);

    // Equalising answered Yes: every category gets the new layout.
    dialoge.answer(mrYes);
    {
        ScopedDialogausfuehrung s([](QDialog& d) {
            auto& dlg = static_cast<TDatAnz&>(d);
            dlg.findChild<QCheckBox*>(QStringLiteral("CheckBox10"))->click();  // description off
            dlg.OK->click();
            return dlg.result();
        });
        w->Aktionen.MenuAnsichtFelder->trigger();
    }
    const TZellen erwartet = {
        {1, 40, SpaltenAusrichtung(1)}, {3, 70, SpaltenAusrichtung(3)}, {7, 100, SpaltenAusrichtung(7)}};
    for (const auto& k : w->Dok.Kategorien)
        EXPECT_EQ(k->Spalten, erwartet);
    EXPECT_EQ(w->Dok.Spaltenliste, erwartet);
    EXPECT_FALSE(dialoge.unusedAnswers());
}

TEST_F(Befehle, FilterFromTheFormOnAndOff)
{
    FormularMit("lok");
    w->Aktionen.MenuExtrasFilter->trigger();
    EXPECT_EQ(Texte(), (QStringList{"Lok BR 01", "Lok V 100", "Lok-Transportwagen"}));
    EXPECT_TRUE(w->Aktionen.MenuExtrasFilter->isChecked());
    EXPECT_TRUE(Knopf(*w, "SpeedFilter")->isChecked());
    EXPECT_FALSE(Knopf(*w, "SpeedWartung")->isChecked());
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("[filtered]")));
    // In a pseudo-category view the filter lists items of every kind.
    w->PseudokategorieKlick(0);  // locomotives and railcars
    EXPECT_EQ(Texte().size(), 3);

    // Pressed again: off, without asking.
    Knopf(*w, "SpeedFilter")->click();
    EXPECT_EQ(formulare, 1);
    EXPECT_FALSE(w->Filter.Aktiv());
    EXPECT_FALSE(w->Aktionen.MenuExtrasFilter->isChecked());
    EXPECT_FALSE(w->windowTitle().contains(QStringLiteral("[filtered]")));

    // A cancelled form leaves no filter.
    FormularMit("lok", true, false);
    w->Aktionen.MenuExtrasFilter->trigger();
    EXPECT_FALSE(w->Filter.Aktiv());
    EXPECT_FALSE(Knopf(*w, "SpeedFilter")->isChecked());
}

TEST_F(Befehle, MaintenanceFilterAndItsDialog)
{
    const TDateTime heute = Heute();
    for (ArtikelHandle a = w->Dok.Artikelliste; a; a = a->Nachfolger())
        if (!IstFehlendesDatum(a->Wartung))
            a->Wartung = heute - (46000 - a->Wartung);  // days back as built above
    {
        ScopedDialogausfuehrung s([](QDialog& d) {
            auto& dlg = static_cast<TWartungForm&>(d);
            EXPECT_EQ(dlg.AnzahlTage->text(), QStringLiteral("180"));
            dlg.AnzahlTage->setText(QStringLiteral("30"));
            dlg.NurFahrzeuge->setChecked(true);
            dlg.BitBtn2->click();
            return dlg.result();
        });
        w->Aktionen.MenuExtrasWartung->trigger();
    }
    // Serviced 100 and 5000 days ago, never; not the track (no maintenance field).
    EXPECT_EQ(Texte(), (QStringList{"Lok BR 01", "Wagen Gbs", "Lok-Transportwagen"}));
    EXPECT_TRUE(Knopf(*w, "SpeedWartung")->isChecked());
    EXPECT_FALSE(Knopf(*w, "SpeedFilter")->isChecked());
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("[to be serviced]")));

    // The filter form replaces it.
    FormularMit("lok");
    Knopf(*w, "SpeedFilter")->click();
    EXPECT_FALSE(w->Filter.Wartungsmodus());
    EXPECT_FALSE(Knopf(*w, "SpeedWartung")->isChecked());
    EXPECT_TRUE(Knopf(*w, "SpeedFilter")->isChecked());

    // Cancel in the dialog releases the button and leaves the filter as it is.
    {
        ScopedDialogausfuehrung s([](QDialog& d) {
            static_cast<TWartungForm&>(d).BitBtn1->click();
            return d.result();
        });
        Knopf(*w, "SpeedWartung")->click();
    }
    EXPECT_FALSE(Knopf(*w, "SpeedWartung")->isChecked());
    EXPECT_TRUE(Knopf(*w, "SpeedFilter")->isChecked());
}

TEST_F(Befehle, SearchAndContinuedSearch)
{
    EXPECT_FALSE(w->Aktionen.MenuExtrasWeitersuchen->isEnabled());
    FormularMit("lok");
    w->Aktionen.MenuExtrasSuchen->trigger();
    EXPECT_EQ(Aktuell(), QStringLiteral("Lok BR 01"));
    EXPECT_TRUE(w->Aktionen.MenuExtrasWeitersuchen->isEnabled());
    EXPECT_TRUE(Knopf(*w, "SpeedSuchenWeiter")->isEnabled());
    w->Aktionen.MenuExtrasWeitersuchen->trigger();
    EXPECT_EQ(Aktuell(), QStringLiteral("Lok V 100"));

    // A cancelled form keeps the criteria: F3 goes on with "lok".
    FormularMit("gleis", true, false);
    Knopf(*w, "SpeedSuchen")->click();
    EXPECT_TRUE(w->Aktionen.MenuExtrasWeitersuchen->isEnabled());
    Knopf(*w, "SpeedSuchenWeiter")->click();
    EXPECT_EQ(Aktuell(), QStringLiteral("Lok-Transportwagen"));
    // A hit on the last item: nothing to continue from.
    EXPECT_FALSE(w->Aktionen.MenuExtrasWeitersuchen->isEnabled());
    EXPECT_TRUE(dialoge.shown().empty());

    // Reaching the end without a hit says so and switches F3 off.
    FormularMit("BR 01");
    w->Aktionen.MenuExtrasSuchen->trigger();
    EXPECT_TRUE(w->Aktionen.MenuExtrasWeitersuchen->isEnabled());
    w->Aktionen.MenuExtrasWeitersuchen->trigger();
    EXPECT_EQ(dialoge.texts(), QStringList{QStringLiteral("Item not found")});
    EXPECT_FALSE(w->Aktionen.MenuExtrasWeitersuchen->isEnabled());

    // Emptying the items (or deleting the start item) clears it as well.
    w->MenuExtrasSuchenClick();
    EXPECT_TRUE(w->Aktionen.MenuExtrasWeitersuchen->isEnabled());
    w->Dienste().WeitersuchenLoeschen();
    EXPECT_FALSE(w->Aktionen.MenuExtrasWeitersuchen->isEnabled());
    EXPECT_EQ(w->Suche.WeitersuchenStart(), nullptr);
}

TEST_F(Befehle, SearchAcrossCategoriesAndViews)
{
    // In all categories while one category is shown: the view follows the hit.
    w->ZeigeKategorie(3);
    FormularMit("wagen");
    w->Aktionen.MenuExtrasSuchen->trigger();
    EXPECT_EQ(w->Dok.AktuelleKategorie, 2);
    EXPECT_EQ(Aktuell(), QStringLiteral("Wagen Gbs"));

    // Limited to the shown category: other categories are passed over.
    w->ZeigeKategorie(1);
    FormularMit("wagen", false);
    w->Aktionen.MenuExtrasSuchen->trigger();
    EXPECT_EQ(dialoge.texts(), QStringList{QStringLiteral("Item not found")});
    EXPECT_EQ(w->Dok.AktuelleKategorie, 1);

    // Limited, but from the all-items view: every category is searched.
    w->ZeigeKategorie(KategorieAlle);
    w->Aktionen.MenuExtrasSuchen->trigger();
    EXPECT_EQ(w->Dok.AktuelleKategorie, KategorieAlle);
    EXPECT_EQ(Aktuell(), QStringLiteral("Wagen Gbs"));

    // A hit the active filter hides is passed over.
    FormularMit("transport");
    w->Aktionen.MenuExtrasFilter->trigger();
    FormularMit("wagen");
    w->Aktionen.MenuExtrasSuchen->trigger();
    EXPECT_EQ(Aktuell(), QStringLiteral("Lok-Transportwagen"));
}

// The entry window as the search form: its text, its yes/no boxes (grey
// takes no part) and its options reach the search.
TEST_F(Befehle, EntryWindowAsTheSearchForm)
{
    w->Dok.Artikelliste->Nachfolger()->Nachfolger()->Gealtert = 1;  // "Lok V 100"
    StandardAdresslisten(w->Adresslisten);
    StandardWertelisten(w->HilfsDBListen);
    ASSERT_TRUE(w->VorlageEingeben);
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TFensterEingabeFenster*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Search article"));
        QTest::keyClicks(f->Edit("EingabeBeschreibung"), QStringLiteral("LOK"));
        // Aged: yes. Every other yes/no box stays grey.
        f->Box("EingabeAlterung")->setCheckState(Qt::Checked);
        EXPECT_EQ(f->Box("EingabeIBVorhanden")->checkState(), Qt::PartiallyChecked);
        f->EingabeOk->click();
    });
    w->Aktionen.MenuExtrasSuchen->trigger();
    EXPECT_TRUE(dialoge.shown().empty()) << dialoge.texts().join('\n').toStdString();
    EXPECT_EQ(Aktuell(), QStringLiteral("Lok V 100"));
    EXPECT_FALSE(w->Suche.Optionen().Gross);
    EXPECT_EQ(w->Suche.Optionen().Ignoriert, (std::array<std::uint8_t, 7>{1, 1, 1, 0, 1, 1, 1}));
}

}  // namespace
