/*
 * Shows the modal about box, with a logo painted at run time and a web address that acts as a
 * link. The constructor builds and centres the box, and showEvent fills in product and version
 * each time it appears. A click on the address arrives through the event filter and goes on to
 * WebseiteOeffnen. Every way of ending the dialog runs through done, which writes the box's
 * position back to the caller.
 */
#include "mainwindow/dialoge/dialogueber.h"

#include "platform/ui/dialograhmen.h"
#include "mainwindow/dialoge/hilfe.h"
#include "model/texte.h"
#include "platform/ui/fensterrahmen.h"
#include "settings/ui/locale.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// All lengths are fractions of breite and hoehe, so the drawing scales with the picture. Both must
// be positive: a pixmap without area cannot be painted on. The parts are painted from back to
// front, so their order matters.
QPixmap ProgrammLogo(int breite, int hoehe)
{
    QPixmap bild(breite, hoehe);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal b = breite, h = hoehe;
    // Two rails in perspective and a locomotive front above them.
    p.setPen(QPen(QColor(90, 90, 90), h * 0.03));
    p.drawLine(QPointF(b * 0.10, h * 0.95), QPointF(b * 0.42, h * 0.62));
    p.drawLine(QPointF(b * 0.90, h * 0.95), QPointF(b * 0.58, h * 0.62));
    p.setPen(QPen(QColor(120, 80, 40), h * 0.025));
    // The sleepers get longer towards the viewer. At 200 x 160 the first lies at y = 105.6 and
    // reaches 16.5 to each side of the middle, the fourth at y = 146.4 and reaches 54.75.
    for (int i = 0; i < 4; ++i) {
        const qreal t = 0.66 + i * 0.085;
        const qreal halb = (t - 0.55) * b * 0.75;
        p.drawLine(QPointF(b / 2 - halb, h * t), QPointF(b / 2 + halb, h * t));
    }
    QPainterPath lok;
    // The body ends at 0.60 of the height, just above the far end of the rails at 0.62. Window and
    // lamps follow because they lie on top of it.
    lok.addRoundedRect(QRectF(b * 0.30, h * 0.12, b * 0.40, h * 0.48), b * 0.08, b * 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 50));
    p.drawPath(lok);
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(QRectF(b * 0.36, h * 0.18, b * 0.28, h * 0.14));
    p.setBrush(QColor(255, 220, 80));
    p.drawEllipse(QPointF(b * 0.38, h * 0.50), b * 0.035, b * 0.035);
    p.drawEllipse(QPointF(b * 0.62, h * 0.50), b * 0.035, b * 0.035);
    return bild;
}

// Stores oben and links without reading them: the box opens centred, and the pointers only receive
// its place on closing. They must stay valid until then.
TDialogUeber::TDialogUeber(QWidget* owner, const AnsiString& webadresse, std::int32_t* oben, std::int32_t* links)
    : QDialog(owner), webadresse_(webadresse), oben_(oben), links_(links)
{
    setObjectName(QStringLiteral("DialogUeber"));
    setWindowTitle(QStringLiteral("Über das Programm"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    Dialograhmen(this, Schliessen::Nein);
    setModal(true);
    // The white window colour matches the white ground of the logo, so the picture shows no edge.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(379, 360);

    auto* haupt = new QVBoxLayout(this);
    UeberText1 = new QLabel(this);
    UeberText1->setObjectName(QStringLiteral("UeberText1"));
    UeberText1->setAlignment(Qt::AlignCenter);
    QFont gross = UeberText1->font();
    gross.setPixelSize(16);
    UeberText1->setFont(gross);
    UeberText2 = new QLabel(this);
    UeberText2->setObjectName(QStringLiteral("UeberText2"));
    UeberText2->setAlignment(Qt::AlignCenter);
    QFont kursiv = UeberText2->font();
    kursiv.setItalic(true);
    UeberText2->setFont(kursiv);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(ProgrammLogo(200, 160));
    haupt->addWidget(UeberText1);
    haupt->addWidget(UeberText2);
    haupt->addWidget(Image1, 1);

    auto* zeile = new QHBoxLayout;
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Internetadressenanzeige = new QLabel(this);
    Internetadressenanzeige->setObjectName(QStringLiteral("Internetadressenanzeige"));
    // Plain text, so that an address holding markup is shown letter by letter.
    Internetadressenanzeige->setTextFormat(Qt::PlainText);
    QFont unterstrichen = Internetadressenanzeige->font();
    unterstrichen.setUnderline(true);
    Internetadressenanzeige->setFont(unterstrichen);
    Internetadressenanzeige->setStyleSheet(QStringLiteral("color: blue"));
    Internetadressenanzeige->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the box watches the label's mouse events itself.
    Internetadressenanzeige->installEventFilter(this);
    zeile->addWidget(Label4);
    zeile->addWidget(Internetadressenanzeige, 1);
    haupt->addLayout(zeile);

    UeberOk = new QPushButton(QStringLiteral("OK"), this);
    UeberOk->setObjectName(QStringLiteral("UeberOk"));
    UeberOk->setDefault(true);
    haupt->addWidget(UeberOk, 0, Qt::AlignHCenter);
    connect(UeberOk, &QPushButton::clicked, this, &TDialogUeber::UeberOkClick);

    // FormCreate
    Internetadressenanzeige->setText(webadresse_.toQString());
    Label4->setText(QLatin1String(TxtImInternet));
    FormularLokalisieren(this);

    // Centred by its frame, title bar included.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // RahmenSetzen places the outer frame, so the margins are added to the size first. With
        // margins of 8 left, right and below and 31 above, 379 x 360 becomes 395 x 399; on an
        // available area of 1920 x 1040 at the origin the frame goes to 762, 320.
        const QSize rahmen = size().grownBy(RahmenRaender(this));
        RahmenSetzen(this, r.center().x() - rahmen.width() / 2, r.center().y() - rahmen.height() / 2);
    }
}

void TDialogUeber::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Set on showing, after the constructor has localised the form, so these texts win over
    // earlier ones.
    UeberText1->setText(QStringLiteral("%1 %2").arg(QLatin1String(Produktname), QLatin1String(Versionstext)));
    UeberText2->clear();
}

void TDialogUeber::UeberOkClick()
{
    accept();
}

void TDialogUeber::InternetadressenanzeigeClick()
{
    WebseiteOeffnen(webadresse_);
}

bool TDialogUeber::eventFilter(QObject* o, QEvent* e)
{
    // The type is tested before the cast, which is valid only for mouse events. Returning true
    // uses up the click; everything else goes to QDialog.
    if (o == Internetadressenanzeige && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        InternetadressenanzeigeClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// accept and reject both end here, so OK, Escape and the close box all store the position.
void TDialogUeber::done(int r)
{
    // Read while the window is still shown, because QDialog::done hides it.
    const QRect rahmen = RahmenVon(this);
    if (oben_)
        *oben_ = rahmen.y();
    if (links_)
        *links_ = rahmen.x();
    QDialog::done(r);
}

void UeberDialogZeigen(QWidget* owner, const AnsiString& webadresse, std::int32_t* oben, std::int32_t* links)
{
    TDialogUeber dlg(owner, webadresse, oben, links);
    dlg.exec();
}
