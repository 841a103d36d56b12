/*
 * Asks for a file password in one of two layouts and reports the button pressed as the dialog's
 * result code. The constructor creates the controls for both; Leseform or Befehlsform then hides
 * or shows what differs, and must be called before the dialog runs. Whether Bestaetigung is hidden
 * decides the rules: PasswortChange and OKClick both test it, so no separate mode is stored. The
 * button handlers set SchliessenErlaubt before they end the dialog, and closeEvent refuses to
 * close without it.
 */
#include "mainwindow/dialoge/passwortdialog.h"

#include "platform/ui/dialograhmen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/knoepfe.h"
#include "platform/ui/modaldialog.h"
#include "settings/ui/locale.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPasswort::TPasswort(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Passwort"));
    setWindowTitle(QStringLiteral("Passwort"));
    // setWindowFlags replaces the whole set of flags, so anything that adds a flag has to come
    // after it.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    Dialograhmen(this, Schliessen::Nein);
    setModal(true);

    auto* haupt = new QVBoxLayout(this);
    Label2 = new QLabel(QStringLiteral("Bitte beachten Sie: Wenn Sie die Datei mit einem Passwort schützen, dürfen Sie "
                                       "dieses nicht ver- gessen, da Sie die Datei sonst nicht mehr öffnen können!"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    haupt->addWidget(Label2);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* feld = new QVBoxLayout(Panel1);
    feld->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("Bitte geben Sie das &Paßwort ein:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Passwort = new QLineEdit(Panel1);
    Passwort->setObjectName(QStringLiteral("Passwort"));
    Passwort->setEchoMode(QLineEdit::Password);
    Label1->setBuddy(Passwort);
    BestaetigungT = new QLabel(QStringLiteral("Bitte nochmal bestätigen:"), Panel1);
    BestaetigungT->setObjectName(QStringLiteral("BestaetigungT"));
    Bestaetigung = new QLineEdit(Panel1);
    Bestaetigung->setObjectName(QStringLiteral("Bestaetigung"));
    Bestaetigung->setEchoMode(QLineEdit::Password);
    BestaetigungT->setBuddy(Bestaetigung);
    NurSchreibschutz = new QCheckBox(QStringLiteral("Nur &Schreibschutz"), Panel1);
    NurSchreibschutz->setObjectName(QStringLiteral("NurSchreibschutz"));
    NurSchreibschutz->hide();
    // The casts give the braced list one element type; a range-for cannot deduce it from mixed
    // pointer types.
    for (QWidget* w :
         {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Passwort), static_cast<QWidget*>(BestaetigungT),
          static_cast<QWidget*>(Bestaetigung), static_cast<QWidget*>(NurSchreibschutz)})
        feld->addWidget(w);

    auto* knoepfe = new QHBoxLayout;
    OK = Knopf(Panel1, "OK", QStringLiteral("OK"));
    OK->setDefault(true);
    OK->setEnabled(false);
    Abbruch = Knopf(Panel1, "Abbruch", QStringLiteral("Abbruch"));
    Loeschen = Knopf(Panel1, "Loeschen", QStringLiteral("&Löschen"));
    Loeschen->hide();
    Schreibschutz = Knopf(Panel1, "Schreibschutz", QStringLiteral("Schreib&geschützt"));
    // Enter presses the button with the focus (Cancel stays Cancel), else OK.
    for (QPushButton* b : {OK, Abbruch, Loeschen, Schreibschutz}) {
        b->setAutoDefault(true);
        knoepfe->addWidget(b);
    }
    OK->setDefault(true);
    feld->addLayout(knoepfe);
    haupt->addWidget(Panel1);

    connect(OK, &QPushButton::clicked, this, &TPasswort::OKClick);
    connect(Abbruch, &QPushButton::clicked, this, &TPasswort::AbbruchClick);
    connect(Loeschen, &QPushButton::clicked, this, &TPasswort::LoeschenClick);
    connect(Schreibschutz, &QPushButton::clicked, this, &TPasswort::SchreibschutzClick);
    connect(Passwort, &QLineEdit::textChanged, this, &TPasswort::PasswortChange);
    connect(Bestaetigung, &QLineEdit::textChanged, this, &TPasswort::PasswortChange);
    FormCreate();
}

void TPasswort::FormCreate()
{
    // A missing language file keeps the German texts.
    FormularLokalisieren(this);
}

// Hiding the confirmation changes the condition for OK but sends no text signal, so PasswortChange
// is called by hand at the end. adjustSize comes after the hiding so that the window shrinks to
// the rows left.
void TPasswort::Leseform(bool schreibschutzAnbieten)
{
    Label2->hide();
    BestaetigungT->hide();
    Bestaetigung->hide();
    NurSchreibschutz->hide();
    Loeschen->hide();
    Schreibschutz->setVisible(schreibschutzAnbieten);
    adjustSize();
    PasswortChange();
}

void TPasswort::Befehlsform()
{
    Schreibschutz->hide();
    Loeschen->show();
    PasswortChange();
}

// Compares the two entries only while the confirmation is in use. With "abc" and "abd" the message
// appears, the dialog stays open with both texts kept, and SchliessenErlaubt goes back to false so
// that the window still cannot be closed by its frame.
void TPasswort::OKClick()
{
    SchliessenErlaubt = true;
    if (!Bestaetigung->isHidden() && Bestaetigung->text() != Passwort->text()) {
        MessageDlg(QString::fromLatin1(TxtPasswoerterUngleich), MsgDlgType::Error, mbRetry);
        SchliessenErlaubt = false;
        return;
    }
    done(mrOk);
}

void TPasswort::AbbruchClick()
{
    SchliessenErlaubt = true;
    done(mrCancel);
}

void TPasswort::LoeschenClick()
{
    SchliessenErlaubt = true;
    done(PasswortLoeschen);
}

void TPasswort::SchreibschutzClick()
{
    SchliessenErlaubt = true;
    done(PasswortSchreibschutz);
}

void TPasswort::PasswortChange()
{
    // isHidden, not isVisible: until the dialog is shown none of its children is visible, but only
    // those hidden explicitly are hidden. This keeps the test right when Leseform and Befehlsform
    // call it before the dialog runs.
    const bool mitBestaetigung = !Bestaetigung->isHidden();
    OK->setEnabled(mitBestaetigung ? !Passwort->text().isEmpty() && !Bestaetigung->text().isEmpty()
                                   : !Passwort->text().isEmpty());
}

// QDialog's own handler would turn a close request into reject(), which here means Cancel. This
// one does not call it, so closing by the frame has no effect until a button handler has set the
// flag.
void TPasswort::closeEvent(QCloseEvent* e)
{
    if (SchliessenErlaubt)
        e->accept();
    else
        e->ignore();
}

void TPasswort::reject()
{
    // Escape is the cancel button.
    AbbruchClick();
}

// The text is taken over whatever the result, even after Cancel, so look at Ergebnis before using
// Text. The dialog lives on the stack, hence both are copied out before returning.
Passworteingabe PasswortLesen(QWidget* owner, std::uint16_t modus)
{
    TPasswort dlg(owner);
    dlg.Leseform(modus == 0x00FF);
    Passworteingabe e;
    e.Ergebnis = DialogAusfuehren(dlg);
    e.Text = AnsiString::fromQString(dlg.Passwort->text());
    return e;
}
