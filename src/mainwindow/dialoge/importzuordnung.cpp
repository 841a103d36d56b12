/*
 * Asks the user during an import what an unknown column or category should count as. Importdialoge
 * owns one dialog for each question and reuses it, filling in the texts, clearing the old choice
 * and running it modally for every call. The answer is the row number in the list, so the rows
 * must keep the order of the column names or categories they stand for. OK is released by a choice
 * and locked again on showing when there is none.
 */
#include "mainwindow/dialoge/importzuordnung.h"

#include "model/daten.h"
#include "model/dokument.h"
#include "platform/ui/aussentext.h"
#include "platform/ui/modaldialog.h"
#include "settings/ui/locale.h"
#include "storage/textexport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The form becomes the label's parent and deletes it; the returned pointer is only for access.
QLabel* NeuesLabel(QWidget* form, QVBoxLayout* l, const char* name, const QString& text, bool umbruch = false)
{
    auto* label = new QLabel(text, form);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(umbruch);
    l->addWidget(label);
    return label;
}

QPushButton* NeuesOk(QWidget* form, QVBoxLayout* l)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), form);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setDefault(true);
    l->addWidget(ok, 0, Qt::AlignHCenter);
    return ok;
}

// No close box: the title bar only.
void OhneSchliessfeld(QDialog* d)
{
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    d->setModal(true);
}

// A current row is not enough: Qt can make a row current, for instance when the list gets the
// focus, without the user having selected it.
bool HatAuswahl(const QListWidget* l)
{
    const QListWidgetItem* i = l->currentItem();
    return i && i->isSelected();
}

// The row number, or -1 when nothing is selected.
int Auswahl(const QListWidget* l)
{
    return HatAuswahl(l) ? l->currentRow() : -1;
}

// Every question starts without a choice, so that Enter cannot give the
// previous answer to a name the user has not looked at.
void OhneAuswahl(QListWidget* l)
{
    l->clearSelection();
    l->setCurrentItem(nullptr);
    l->scrollToTop();
}
}

// ---------------------------------------------------------------- columns

TErsatzfenster::TErsatzfenster(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Ersatzfenster"));
    setWindowTitle(QStringLiteral("Unbekanntes Element"));
    OhneSchliessfeld(this);
    auto* l = new QVBoxLayout(this);
    Label1 = NeuesLabel(this, l, "Label1",
                        QStringLiteral("Unbekanntes Element entdeckt! Bitte wählen Sie aus, als welches Element der "
                                       "Eintrag angesehen werden soll. Falls der Eintrag nicht zu den vorgeschlagenen "
                                       "Elementen paßt, wählen Sie bitte \"Text\"."),
                        true);
    Label2 = NeuesLabel(this, l, "Label2", QStringLiteral("Unbekannter Eintrag:"));
    Unbekannt = NeuesLabel(this, l, "Unbekannt", QString());
    // Holds text from the imported file, which must not be taken for markup.
    Unbekannt->setTextFormat(Qt::PlainText);
    Label3 = NeuesLabel(this, l, "Label3",
                        QStringLiteral("Bitte wählen Sie das entsprechende Element aus (Hinweis: Gesamtpreis wird "
                                       "ignoriert)"),
                        true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    l->addWidget(ListBox1);
    Ok = NeuesOk(this, l);

    // One row for each entry of Importspalten in the same order, so that the row returned by
    // SpalteWaehlen is the index of the column.
    for (const char* name : Importspalten)
        ListBox1->addItem(QString::fromLatin1(name));
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TErsatzfenster::ListBox1Click);
    connect(ListBox1, &QListWidget::itemClicked, this, &TErsatzfenster::ListBox1Click);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    FormularLokalisieren(this);
}

// Only ever releases OK. It also runs when OhneAuswahl clears the list and then does nothing;
// locking is left to showEvent.
void TErsatzfenster::ListBox1Click()
{
    if (HatAuswahl(ListBox1))
        Ok->setEnabled(true);
}

// The dialog is shown again for each unknown column, so OK is locked anew whenever the previous
// choice has been cleared.
void TErsatzfenster::showEvent(QShowEvent* e)
{
    if (!HatAuswahl(ListBox1))
        Ok->setEnabled(false);
    QDialog::showEvent(e);
}

// Refuses requests to close the window from outside, such as from the window manager, which
// QDialog would otherwise treat as a rejection.
void TErsatzfenster::closeEvent(QCloseEvent* e)
{
    e->ignore();
}

// ---------------------------------------------------------------- categories

TKategoriefenster::TKategoriefenster(QWidget* owner, const TKategorieArray& kategorien) : QDialog(owner)
{
    setObjectName(QStringLiteral("Kategoriefenster"));
    setWindowTitle(QStringLiteral("Unbekannte Kategorie"));
    OhneSchliessfeld(this);
    auto* l = new QVBoxLayout(this);
    Label1 = NeuesLabel(this, l, "Label1",
                        QStringLiteral("Zu folgendem Artikel ist die Kategorie nicht angegeben oder unbekannt:"), true);
    Kat = NeuesLabel(this, l, "Kat", QString());
    Bahngesellschaft = NeuesLabel(this, l, "Bahngesellschaft", QString());
    Kurzbeschreibung = NeuesLabel(this, l, "Kurzbeschreibung", QString());
    // All three show contents of the imported item and must not be read as markup.
    for (QLabel* x : {Kat, Bahngesellschaft, Kurzbeschreibung})
        x->setTextFormat(Qt::PlainText);
    Label2 = NeuesLabel(this, l, "Label2", QStringLiteral("Bitte wählen Sie aus der Liste die Kategorie aus:"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    l->addWidget(ListBox1);
    Ignoriere_Kategorien = new QCheckBox(QStringLiteral("Kategorien ignorieren (alles in eine Kategorie)"), this);
    Ignoriere_Kategorien->setObjectName(QStringLiteral("Ignoriere_Kategorien"));
    l->addWidget(Ignoriere_Kategorien);
    Ok = NeuesOk(this, l);

    // Rows follow the order of the categories, as the row number is the answer.
    for (const auto& k : kategorien)
        ListBox1->addItem(k->Name.toQString());
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TKategoriefenster::ListBox1Click);
    connect(ListBox1, &QListWidget::itemClicked, this, &TKategoriefenster::ListBox1Click);
    connect(Ignoriere_Kategorien, &QCheckBox::toggled, this, &TKategoriefenster::Ignoriere_KategorienClick);
    connect(Ok, &QPushButton::clicked, this, &QDialog::accept);
    FormularLokalisieren(this);
}

void TKategoriefenster::ListBox1Click()
{
    if (HatAuswahl(ListBox1))
        Ok->setEnabled(true);
}

// A tick is an answer by itself, so it releases OK without a selected row.
void TKategoriefenster::Ignoriere_KategorienClick()
{
    Ok->setEnabled(Ignoriere_Kategorien->isChecked());
}

void TKategoriefenster::showEvent(QShowEvent* e)
{
    // A tick left from the previous question keeps OK released, even though the row was cleared.
    if (!HatAuswahl(ListBox1) && !Ignoriere_Kategorien->isChecked())
        Ok->setEnabled(false);
    QDialog::showEvent(e);
}

void TKategoriefenster::closeEvent(QCloseEvent* e)
{
    e->ignore();
}

// ---------------------------------------------------------------- the import's questions

Importdialoge::Importdialoge(QWidget* owner, const TKategorieArray& kategorien)
    : ersatz_(new TErsatzfenster(owner)), kategorie_(new TKategoriefenster(owner, kategorien))
{
}

// Both dialogs are deleted here and not left to the owner, so they go with the import. Deleting a
// child also removes it from its parent.
Importdialoge::~Importdialoge()
{
    delete ersatz_;
    delete kategorie_;
}

// Gives the index in Importspalten, or -1 without a selection. The answer is read from the list
// alone, not from the way the dialog ended.
int Importdialoge::SpalteWaehlen(const AnsiString& unbekannt)
{
    AussentextSetzen(ersatz_->Unbekannt, unbekannt.toQString());
    OhneAuswahl(ersatz_->ListBox1);
    // The new text may be longer or shorter than the last one, so the size is worked out again
    // before showing.
    ersatz_->adjustSize();
    DialogAusfuehren(*ersatz_);
    return Auswahl(ersatz_->ListBox1);
}

// Gives the chosen row together with the state of the tick. The tick is not reset between
// questions, unlike the row.
Importzuordnung::Kategoriewahl Importdialoge::KategorieWaehlen(const AnsiString& text, const TDaten& artikel,
                                                               const std::vector<AnsiString>& namen)
{
    // The import may have added "Without category" since the last question.
    QListWidget* liste = kategorie_->ListBox1;
    // Only the missing tail is added: with 3 rows and 4 names just namen[3] is appended as row 3.
    // Row numbers therefore stay equal to the indices in namen, provided earlier names keep their
    // places.
    for (int i = liste->count(); i < int(namen.size()); ++i)
        liste->addItem(namen[std::size_t(i)].toQString());
    // The language file keeps no trailing blank; the prefix is followed by one.
    const QString vor = Sprachdateitext("Kategoriefenster", "TxtUnbekannteKategorie",
                                        QString::fromLatin1(TxtUnbekannteKategorie))
                            .trimmed();
    // The prefix was trimmed, so exactly one blank stands before the text, whether it came from
    // the language file or from the built-in constant.
    AussentextSetzen(kategorie_->Kat, vor + QLatin1Char(' ') + text.toQString());
    AussentextSetzen(kategorie_->Bahngesellschaft, artikel.Bahngesell.toQString());
    AussentextSetzen(kategorie_->Kurzbeschreibung, artikel.Kurztext.toQString());
    OhneAuswahl(liste);
    kategorie_->adjustSize();
    DialogAusfuehren(*kategorie_);
    // The row is -1 if the user only set the tick, so the caller has to look at both values.
    return {Auswahl(liste), kategorie_->Ignoriere_Kategorien->isChecked()};
}
