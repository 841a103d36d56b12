// The category view: menu and toolbar entries, pseudo-categories, title and
// command states.

#include "mainwindow/hauptfenster.h"

#include "model/dokument.h"
#include "model/texte.h"
#include "platform/format.h"
#include "platform/paths.h"

#include <QAction>
#include <QApplication>
#include "platform/guard.h"
#include <QBitmap>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTableView>
#include <QToolBar>

namespace {

// Shortcut of the category at 0-based position i: digits, then Ctrl+digit,
// then Alt+digit; none from the 31st on.
QKeySequence Kategorietaste(int i)
{
    if (i < 0 || i >= 30)
        return {};
    const int ziffer = (i % 10 == 9) ? 0 : i % 10 + 1;
    const Qt::Key taste = Qt::Key(Qt::Key_0 + ziffer);
    if (i < 10)
        return QKeySequence(taste);
    if (i < 20)
        return QKeySequence(Qt::CTRL | taste);
    return QKeySequence(Qt::ALT | taste);
}

// Toolbar bitmaps mark their background by the colour of the bottom-left pixel.
QPixmap Symbol(const QImage& bild)
{
    QPixmap p = QPixmap::fromImage(bild);
    if (!bild.hasAlphaChannel() && bild.height() > 0)
        p.setMask(QBitmap::fromImage(bild.createMaskFromColor(bild.pixel(0, bild.height() - 1), Qt::MaskInColor)));
    return p;
}

QString Symbolpfad(const TKategorie& k)
{
    const QString name = NativePath(k.Symboldatei.toQString());
    if (name.isEmpty())
        return {};
    return HasDrivePart(name) ? name : ProgrammverzeichnisGross + name;
}

}  // namespace

void THauptfenster::KategorieMenueLeeren()
{
    const QList<QAction*> eintraege = MenuKategorie->actions();
    for (qsizetype i = eintraege.size() - 1; i >= 6; --i) {
        MenuKategorie->removeAction(eintraege[i]);
        delete eintraege[i];
    }
    for (QAction* a : kategorieButtons_) {
        KategorieLeiste->removeAction(a);
        delete a;
    }
    kategorieButtons_.clear();
}

void THauptfenster::KategorieMenueAufbauen()
{
    for (std::size_t i = 0; i < Kategorien.size(); ++i) {
        const TKategorie& k = *Kategorien[i];
        const QString name = k.Name.toQString();
        QImage bild;
        const QString pfad = Symbolpfad(k);
        if (!pfad.isEmpty())
            bild.load(pfad);

        auto* m = new QAction(name, MenuKategorie);
        m->setShortcut(Kategorietaste(int(i)));
        m->setCheckable(true);
        m->setChecked(false);
        m->setProperty("Tag", int(i) + 1);
        if (!bild.isNull()) {
            const QImage quadrat = bild.width() > bild.height() ? bild.copy(0, 0, bild.height(), bild.height()) : bild;
            m->setIcon(Symbol(quadrat));
        }
        m->setVisible(k.Menueaufnahme != 0);
        connect(m, &QAction::triggered, this, &THauptfenster::KategorieKlick);
        MenuKategorie->addAction(m);

        auto* b = new QAction(name, KategorieLeiste);
        b->setObjectName(QStringLiteral("SpeedKategorie%1").arg(i + 1));
        b->setCheckable(true);
        b->setProperty("Tag", int(i) + 1);
        b->setToolTip(name);
        if (!bild.isNull()) {
            // A strip of glyphs: the first one is the button's normal face.
            const int glyphen = bild.height() > 0 ? bild.width() / bild.height() : 0;
            const QImage glyph = glyphen >= 1 && glyphen <= 5 ? bild.copy(0, 0, bild.width() / glyphen, bild.height()) : bild;
            b->setIcon(Symbol(glyph));
            b->setProperty("Glyphen", glyphen >= 1 && glyphen <= 5 ? glyphen : 1);
        } else {
            b->setText(k.Kurzname.toQString());
        }
        b->setVisible(k.Buttonerz != 0);
        connect(b, &QAction::triggered, this, &THauptfenster::KategorieKlick);
        KategorieLeiste->addAction(b);
        kategorieButtons_.push_back(b);
    }
}

void THauptfenster::KategorieKlick()
{
    auto* a = qobject_cast<QAction*>(sender());
    if (!a)
        return;
    const int kategorie = a->property("Tag").toInt();
    Guarded([&] { ZeigeKategorie(kategorie); });
}

void THauptfenster::MenuKategorieAlleartikelClick()
{
    for (const Pseudoansicht& p : Pseudokategorien)
        Aktion(p.buttonName)->setChecked(false);
    Pseudotitel.clear();
    PseudokategorieAus();
    ZeigeKategorie(KategorieAlle);
}

void THauptfenster::PseudokategorieKlick(int index)
{
    const Pseudoansicht& p = Pseudokategorien[std::size_t(index)];
    Pseudotitel = p.titel;
    Pseudokategorie = p.maske;
    ZeigeKategorie(KategorieAlle);
}

void THauptfenster::ZeigeKategorie(std::int32_t c)
{
    if (c != KategorieBehalten && c != KategorieBehalten2)
        AktuelleKategorie = c;

    QString titel = QLatin1String(Produktname) + TitelKategorieteil().toQString() + TitelDateiteil().toQString();
    if (Filtervorlage)
        titel += QStringLiteral(" - ") + Filtertext.toQString();
    if (!Bearbeitbar)
        titel += QStringLiteral(" ") + QLatin1String(TxtSchreibgeschuetzt);
    setWindowTitle(titel);

    for (QAction* a : MenuKategorie->actions())
        a->setChecked(false);
    Aktion("SpeedAlles")->setChecked(false);
    for (QAction* b : kategorieButtons_)
        b->setChecked(false);

    if (AktuelleKategorie == KategorieAlle) {
        Aktion("MenuBearbeitenEinfuegen")->setEnabled(false);
        QAction* alle = Aktion("MenuKategorieAlleartikel");
        alle->setChecked(true);
        if (Pseudokategorie == KeinePseudokategorie) {
            Aktion("SpeedAlles")->setChecked(true);
        } else {
            alle->setChecked(false);
            for (const Pseudoansicht& p : Pseudokategorien) {
                const bool gewaehlt = p.maske == Pseudokategorie;
                Aktion(p.menuName)->setChecked(gewaehlt);
                Aktion(p.buttonName)->setChecked(gewaehlt);
            }
        }
    } else {
        for (const Pseudoansicht& p : Pseudokategorien) {
            Aktion(p.buttonName)->setChecked(false);
            Aktion(p.menuName)->setChecked(false);
        }
        PseudokategorieAus();
        Pseudotitel.clear();
        Aktion("MenuBearbeitenEinfuegen")->setEnabled(true);
        const QList<QAction*> eintraege = MenuKategorie->actions();
        if (AktuelleKategorie > 0 && AktuelleKategorie + 5 < eintraege.size())
            eintraege[AktuelleKategorie + 5]->setChecked(true);
        for (auto it = kategorieButtons_.rbegin(); it != kategorieButtons_.rend(); ++it)
            if ((*it)->property("Tag").toInt() == AktuelleKategorie) {
                (*it)->setChecked(true);
                break;
            }
    }

    SpaltentitelSetzen();
    DatenAnzeigen();
    StatusBreitenSetzen();
}

AnsiString THauptfenster::KategorieTitel() const
{
    if (!Kategorien.empty() && AktuelleKategorie > 0 && AktuelleKategorie < KategorieAlle &&
        KategorienummerGueltig(AktuelleKategorie))
        return Kategorien[std::size_t(AktuelleKategorie - 1)]->Name;
    if (!Pseudotitel.empty())
        return Pseudotitel;
    return TxtAlleArtikel;
}

AnsiString THauptfenster::NeuFreigeben()
{
    const bool an = Bearbeitbar && AktuelleKategorie != KategorieAlle;
    for (const char* n : {"MenuBearbeitenNeu", "DatenPopUpNeu", "SpeedNeu"})
        Aktion(n)->setEnabled(an);
    return KategorieTitel();
}

AnsiString THauptfenster::KategorieTitelVon(std::int32_t kategorie)
{
    const std::int32_t vorher = AktuelleKategorie;
    AktuelleKategorie = kategorie;
    AnsiString t = NeuFreigeben();
    AktuelleKategorie = vorher;
    if (AktuelleKategorie == KategorieAlle)
        for (const char* n : {"MenuBearbeitenNeu", "DatenPopUpNeu", "SpeedNeu"})
            Aktion(n)->setEnabled(false);
    return t;
}

AnsiString THauptfenster::TitelKategorieteil()
{
    if (AktuelleKategorie == 0)
        return {};
    if (QMenu* m = findChild<QMenu*>(QStringLiteral("MenuBearbeiten")))
        m->setEnabled(true);
    return AnsiString(" - ") + TxtGesamtansicht + " " + NeuFreigeben();
}

AnsiString THauptfenster::TitelDateiteil() const
{
    if (AktuelleDatei.isEmpty())
        return {};
    return AnsiString(" - ") + AnsiString::fromQString(Dateibasisname);
}

void THauptfenster::TitelAnzeigen()
{
    // The task bar shows the window's own title, which ZeigeKategorie keeps;
    // no display name is appended to it.
    QApplication::setApplicationDisplayName(QString());
}

void THauptfenster::AktionenFreigeben()
{
    for (const char* n : {"SpeedAlles", "SpeedLoks", "SpeedWagen", "SpeedFahrzeuge", "SpeedZubehoer", "SpeedSuchen",
                          "SpeedInformation", "SpeedGesamt", "SpeedEinfuegen", "SpeedFilter", "SpeedWartung",
                          "SpeedSortieren", "MenuAnsichtGesamt", "MenuAnsichtInformationen", "MenuExtrasSuchen",
                          "MenuDateiImportieren", "MenuDateiExportieren", "MenuExtrasKategorien", "MenuAnsichtFelder",
                          "MenuAnsichtSortierung", "MenuExtrasHilfsDB", "MenuExtrasFilter", "MenuExtrasWartung",
                          "MenuExtrasDatenstruktur"})
        Aktion(n)->setEnabled(true);
}

void THauptfenster::AktionenSperren()
{
    for (const char* n : {"SpeedAlles", "SpeedSuchen", "SpeedGesamt", "SpeedEinfuegen", "SpeedDruck", "SpeedNeu",
                          "SpeedAendern", "SpeedLoeschen", "MenuAnsichtGesamt", "MenuAnsichtInformationen",
                          "MenuExtrasSuchen", "MenuDateiImportieren", "MenuDateiExportieren"})
        Aktion(n)->setEnabled(false);
    MenuKategorie->setEnabled(false);
    Aktion("MenuExtrasHilfsDB")->setEnabled(true);
}

void THauptfenster::ZusatzfeldnamenPruefen()
{
    ZusatzfeldUnterschiedlich.fill(false);
    if (Kategorien.size() < 2)
        return;
    const TKategorie& erste = *Kategorien[0];
    for (std::size_t i = Kategorien.size() - 1; i >= 1; --i)
        for (int k = 1; k <= 11; ++k)
            if (Kategorien[i]->Zusatznamen[std::size_t(k - 1)].trimmed().view() !=
                erste.Zusatznamen[std::size_t(k - 1)].trimmed().view())
                ZusatzfeldUnterschiedlich[std::size_t(k)] = true;
}

AnsiString THauptfenster::ZusatzfeldName(int k) const
{
    if (k < 1 || k > 11)
        return {};
    AnsiString name;
    if (AktuelleKategorie > 0 && AktuelleKategorie < KategorieAlle && KategorienummerGueltig(AktuelleKategorie))
        name = Kategorien[std::size_t(AktuelleKategorie - 1)]->Zusatznamen[std::size_t(k - 1)];
    else if (ZusatzfeldUnterschiedlich[std::size_t(k)])
        name = FormatAnsi("Extra %d", {k});
    else if (!Kategorien.empty())
        name = Kategorien[0]->Zusatznamen[std::size_t(k - 1)];
    if (name.trimmed().empty())
        return FormatAnsi("Extra %d", {k});
    return name.trimmed();
}

void THauptfenster::VorlagekategorienMerken()
{
    FehlendeVorlagekategorien.clear();
    Vorlagekategorien.clear();
    for (const auto& k : Kategorien) {
        auto kopie = std::make_unique<TKategorie>();
        kopie->Zuweisen(*k);
        Vorlagekategorien.push_back(std::move(kopie));
    }
}
