/*
 * Builds a modal grid of check boxes from the table Feldwahlboxen() and turns the user's choice
 * into a new column layout. Position i means the same field in that table, in Boxen and in the
 * array from Angehakt(), so the three must keep one order. FeldwahlAusfuehren runs the whole
 * course: build, tick, rename, show, then read the boxes while the dialog still exists.
 */
#include "mainwindow/feldwahldialog.h"

#include "platform/ui/dialograhmen.h"
#include "mainwindow/core/feldwahl.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/knoepfe.h"
#include "platform/ui/modaldialog.h"
#include "settings/ui/locale.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int Spalten = 4;
constexpr std::int32_t FeldKollnummer = 6;
}  // namespace

TDatAnz::TDatAnz(QWidget* owner, const AnsiString& sammlerkatalog) : QDialog(owner)
{
    setObjectName(QStringLiteral("DatAnz"));
    setWindowTitle(QStringLiteral("Bitte wählen Sie die anzuzeigenden Felder aus"));
    Dialograhmen(this, Schliessen::Nein);
    setModal(true);

    auto* haupt = new QVBoxLayout(this);
    auto* raster = new QGridLayout;
    const auto& boxen = Feldwahlboxen();
    // Rounds up so that a partly filled last column still fits: 10 boxes give (10 + 3) / 4 = 3
    // rows, and box 4 lands in row 1, column 1.
    const int zeilen = int((boxen.size() + Spalten - 1) / Spalten);
    for (std::size_t i = 0; i < boxen.size(); ++i) {
        auto* box = new QCheckBox(AnsiString(boxen[i].titel).toQString(), this);
        box->setObjectName(QString::fromLatin1(boxen[i].name));
        box->setProperty("Tag", boxen[i].feldcode);
        // Column by column, in the dialog's order.
        raster->addWidget(box, int(i) % zeilen, int(i) / zeilen);
        connect(box, &QCheckBox::toggled, this, &TDatAnz::CheckBox1Click);
        Boxen[i] = box;
    }
    haupt->addLayout(raster);
    OK = Knopf(this, "OK", QStringLiteral("OK"));
    OK->setDefault(true);
    Abbruch = Knopf(this, "Abbruch", QStringLiteral("Abbruch"));
    haupt->addLayout(Knopfzeile({OK, Abbruch}));
    connect(OK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Abbruch, &QPushButton::clicked, this, [this] { done(mrAbort); });

    // FormCreate
    FormularLokalisieren(this);
    // Runs after FormularLokalisieren so that this caption is the one that stays.
    for (std::size_t i = 0; i < boxen.size(); ++i)
        if (boxen[i].feldcode == FeldKollnummer)
            Boxen[i]->setText(sammlerkatalog.empty() ? QStringLiteral("Catalogue no.")
                                                     : sammlerkatalog.toQString() + QStringLiteral("number"));
    // No box is ticked yet, so this disables OK until a toggle enables it.
    CheckBox1Click();
}

void TDatAnz::LayoutAnhaken(const TZellen& layout)
{
    const auto& boxen = Feldwahlboxen();
    for (std::size_t i = 0; i < boxen.size(); ++i) {
        bool an = false;
        for (const TZelle& z : layout)
            an |= z.Feldcode == boxen[i].feldcode;
        // Also unticks boxes whose code is absent; a layout code without a box is ignored. Each
        // real change fires toggled and so updates OK.
        Boxen[i]->setChecked(an);
    }
}

void TDatAnz::ZusatzfeldnamenSetzen(const std::array<AnsiString, 11>& namen)
{
    const auto& boxen = Feldwahlboxen();
    // Codes 101 to 111 map to indexes 0 to 10, the full range of namen.
    for (std::size_t i = 0; i < boxen.size(); ++i)
        if (boxen[i].feldcode >= 101 && boxen[i].feldcode <= 111)
            Boxen[i]->setText(namen[std::size_t(boxen[i].feldcode - 101)].toQString());
}

std::array<bool, AnzahlWahlboxen> TDatAnz::Angehakt() const
{
    std::array<bool, AnzahlWahlboxen> a{};
    for (std::size_t i = 0; i < Boxen.size(); ++i)
        a[i] = Boxen[i]->isChecked();
    return a;
}

void TDatAnz::CheckBox1Click()
{
    bool eine = false;
    // Slots are null until the constructor fills them, hence the test of b.
    for (QCheckBox* b : Boxen)
        eine |= b && b->isChecked();
    OK->setEnabled(eine);
}

bool FeldwahlAusfuehren(QWidget* owner, TZellen& layout, const std::array<AnsiString, 11>& zusatznamen,
                        const AnsiString& sammlerkatalog)
{
    TDatAnz dlg(owner, sammlerkatalog);
    dlg.LayoutAnhaken(layout);
    dlg.ZusatzfeldnamenSetzen(zusatznamen);
    const int ergebnis = DialogAusfuehren(dlg);
    // Any result but mrOk leaves the caller's layout untouched.
    if (ergebnis != mrOk)
        return false;
    layout = FeldwahlLayout(layout, dlg.Angehakt());
    return true;
}
