#include "pcxschreiber.h"

#include "model/dokument.h"
#include "pictures/ui/bildfenster.h"
#include "pictures/bildladen.h"
#include "platform/exceptions.h"
#include "support/testutil.h"
#include "settings/programm.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

TEST(BildEinpassen, FitCases)
{
    struct Fall {
        QSize bild, bereich;
        QRect ziel;
    };
    const Fall faelle[] = {
        {{40, 30}, {413, 396}, {186, 183, 40, 30}},    // smaller: own size, centred
        {{800, 600}, {400, 400}, {0, 50, 400, 300}},   // wider: shrunk by width
        {{300, 900}, {400, 300}, {150, 0, 100, 300}},  // higher: shrunk by height
        {{400, 300}, {400, 300}, {0, 0, 400, 300}},    // exact
        {{1000, 10}, {333, 100}, {0, 48, 333, 3}},     // truncated to whole pixels
        {{50, 50}, {0, 100}, {}},                      // no area: nothing
        {{50, 50}, {100, 0}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.bild.width() << "x" << f.bild.height() << " in " << f.bereich.width()
                                        << "x" << f.bereich.height());
        EXPECT_EQ(BildEinpassenRechteck(f.bild, f.bereich), f.ziel);
    }
}

TEST(BildfensterPosition, PlacementTable)
{
    Einstellungswerte e;
    e.Fensterpositionen.Graphik_Oben = 11;
    e.Fensterpositionen.Graphik_Links = 12;
    e.Fensterpositionen.Graphik2_Oben = 21;
    e.Fensterpositionen.Graphik2_Links = 22;
    const QRect ref(100, 200, 600, 400);   // left 100, top 200, width 600, height 400
    const QRect eins(700, 200, 150, 120);  // picture 1's window
    const QSize eigen(150, 90);
    struct Fall {
        Bildplatzierung p;
        QPoint bild1, bild2, bild2OhneAnderes;  // (left, top)
    };
    const Fall faelle[] = {
        {Bildplatzierung::Rechts, {700, 200}, {700, 320}, {700, 200}},
        {Bildplatzierung::Unten, {100, 600}, {850, 200}, {100, 600}},
        {Bildplatzierung::ObenLinks, {1, 1}, {1, 121}, {1, 1}},
        {Bildplatzierung::Oben, {100, 110}, {850, 110}, {100, 110}},
        {Bildplatzierung::Links, {-50, 200}, {-50, 320}, {-50, 200}},
        {Bildplatzierung::Frei, {12, 11}, {22, 21}, {22, 21}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.p));
        e.Bildort = f.p;
        EXPECT_EQ(BildfensterPosition(e, true, ref, nullptr, eigen), f.bild1);
        EXPECT_EQ(BildfensterPosition(e, false, ref, &eins, eigen), f.bild2);
        EXPECT_EQ(BildfensterPosition(e, false, ref, nullptr, eigen), f.bild2OhneAnderes);
    }
}

namespace {

class BildfensterTest : public ::testing::Test {
protected:
    QTemporaryDir ordner;
    QString Bilderverzeichnis;  // the document's picture folder
    Einstellungswerte alteOptionen;

    void SetUp() override
    {
        alteOptionen = Programmeinstellungen;
        Bilderverzeichnis = ordner.path() + "/";
        Programmeinstellungen = Einstellungswerte();
    }
    void TearDown() override { Programmeinstellungen = alteOptionen; }
    QString pcx(const QString& name, int w, int h, bool sechzehn)
    {
        PcxVorlage v = Testvorlage(w, h, sechzehn);
        EXPECT_TRUE(WriteFileBytes(Bilderverzeichnis + name, PcxSchreiben(v)));
        return name;
    }
};

}  // namespace

TEST_F(BildfensterTest, AutomaticSizeGrowsSmallPicturesTo100)
{
    TBildfenster f;
    f.Bilderverzeichnis = Bilderverzeichnis;
    ASSERT_TRUE(f.BildZeigen(pcx("klein.pcx", 40, 30, false), "Titel", 200, 100, 400, 600, nullptr));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QString("Titel"));
    EXPECT_EQ(f.Rahmen().size(), QSize(100, 100));
    ASSERT_TRUE(f.BildZeigen(pcx("gross.pcx", 240, 130, true), "Titel", 200, 100, 400, 600, nullptr));
    EXPECT_EQ(f.size(), QSize(240, 130));  // client area = picture
    EXPECT_EQ(f.Bildkopie.size(), QSize(240, 130));
    // Placed by the default setting: top left corner.
    EXPECT_EQ(f.Rahmen().topLeft(), QPoint(1, 1));
}

TEST_F(BildfensterTest, RememberedSizeShrinksThePictureCentred)
{
    Programmeinstellungen.BildAutoGroesse = false;
    Programmeinstellungen.Bildort = Bildplatzierung::Rechts;
    Programmeinstellungen.Fensterpositionen.Graphik_Breite = 200;
    Programmeinstellungen.Fensterpositionen.Graphik_Hoehe = 100;
    Programmeinstellungen.Fensterpositionen.Graphik2_Breite = 120;
    Programmeinstellungen.Fensterpositionen.Graphik2_Hoehe = 80;
    TBildfenster eins, zwei;
    eins.Bilderverzeichnis = zwei.Bilderverzeichnis = Bilderverzeichnis;
    zwei.IstBild1 = false;
    ASSERT_TRUE(eins.BildZeigen(pcx("a.pcx", 400, 100, false), "A", 200, 100, 400, 400, nullptr));
    ASSERT_TRUE(zwei.BildZeigen(pcx("b.pcx", 10, 10, true), "B", 200, 100, 400, 400, &eins));
    EXPECT_EQ(eins.Rahmen(), QRect(500, 200, 200, 100));
    EXPECT_EQ(zwei.Rahmen(), QRect(500, 300, 120, 80));  // directly below picture 1
    // Picture 1 is shrunk to the client width, half as high, centred on the button face.
    const QImage gezeigt = eins.Bild->pixmap().toImage();
    const QSize flaecheEins = eins.size();  // client area: the frame less its border
    ASSERT_EQ(gezeigt.size(), flaecheEins);
    ASSERT_EQ(eins.Bild->geometry(), eins.rect());
    const QRgb flaeche = eins.palette().color(QPalette::Button).rgb();
    const int mitte = flaecheEins.width() / 2;
    EXPECT_EQ(gezeigt.pixel(mitte, 10), flaeche);
    EXPECT_EQ(gezeigt.pixel(mitte, flaecheEins.height() - 10), flaeche);
    EXPECT_NE(gezeigt.pixel(mitte, flaecheEins.height() / 2), flaeche);
    EXPECT_NE(gezeigt.pixel(0, flaecheEins.height() / 2), flaeche);  // full width
    // Picture 2 keeps its size, centred.
    const QImage klein = zwei.Bild->pixmap().toImage();
    const QPoint m2(zwei.width() / 2, zwei.height() / 2);
    EXPECT_EQ(klein.pixel(5, 5), flaeche);
    EXPECT_EQ(klein.pixel(m2.x() - 6, m2.y()), flaeche);
    EXPECT_EQ(klein.pixel(m2.x() - 5, m2.y() - 5), Erwartet(Testvorlage(10, 10, true)).pixel(0, 0));

    // Resizing a shown window remembers its size for its picture number.
    zwei.SetzeRahmengroesse(150, 90);
    EXPECT_EQ(Programmeinstellungen.Fensterpositionen.Graphik2_Breite, 150);
    EXPECT_EQ(Programmeinstellungen.Fensterpositionen.Graphik2_Hoehe, 90);
    EXPECT_EQ(Programmeinstellungen.Fensterpositionen.Graphik_Breite, 200);
    EXPECT_EQ(zwei.Rahmen().size(), QSize(150, 90));
    EXPECT_EQ(zwei.Bild->pixmap().size(), zwei.size());  // drawn again
}

// Remembered places and sizes far off the screen ("as last time") bring the
// window onto the screen, and the size it then has is remembered.
TEST_F(BildfensterTest, AbsurdRememberedFramesComeOntoTheScreen)
{
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    Programmeinstellungen.BildAutoGroesse = false;
    Programmeinstellungen.Bildort = Bildplatzierung::Frei;
    TFensterpositionen& f = Programmeinstellungen.Fensterpositionen;
    f.Graphik_Links = INT_MAX;
    f.Graphik_Oben = -5;
    f.Graphik_Breite = INT_MAX;
    f.Graphik_Hoehe = INT_MAX;
    f.Graphik2_Links = INT_MIN;
    f.Graphik2_Oben = INT_MAX;
    f.Graphik2_Breite = 200;
    f.Graphik2_Hoehe = 100;
    TBildfenster eins, zwei;
    eins.Bilderverzeichnis = zwei.Bilderverzeichnis = Bilderverzeichnis;
    zwei.IstBild1 = false;
    ASSERT_TRUE(eins.BildZeigen(pcx("a.pcx", 40, 30, false), "A", 200, 100, 400, 400, nullptr));
    ASSERT_TRUE(zwei.BildZeigen(pcx("b.pcx", 10, 10, true), "B", 200, 100, 400, 400, &eins));
    QApplication::processEvents();
    EXPECT_TRUE(schirm.contains(eins.Rahmen()));
    EXPECT_TRUE(schirm.contains(zwei.Rahmen()));
    EXPECT_EQ(eins.Rahmen().size(), schirm.size());
    EXPECT_EQ(zwei.Rahmen(), QRect(schirm.left(), schirm.bottom() - 99, 200, 100));
    EXPECT_EQ(QSize(f.Graphik_Breite, f.Graphik_Hoehe), schirm.size());
}

// No size remembered yet (first start, automatic size off): the window keeps
// its design size instead of shrinking to nothing, and the picture shows.
TEST_F(BildfensterTest, WithoutARememberedSizeTheDesignSizeIsKept)
{
    Programmeinstellungen.BildAutoGroesse = false;
    Programmeinstellungen.Fensterpositionen.Graphik_Breite = 0;
    Programmeinstellungen.Fensterpositionen.Graphik_Hoehe = 0;
    TBildfenster f;
    f.Bilderverzeichnis = Bilderverzeichnis;
    const QSize entwurf = f.size();
    ASSERT_TRUE(f.BildZeigen(pcx("a.pcx", 40, 30, false), "A", 200, 100, 400, 600, nullptr));
    EXPECT_EQ(f.size(), entwurf);
    const QImage gezeigt = f.Bild->pixmap().toImage();
    ASSERT_EQ(gezeigt.size(), entwurf);
    EXPECT_EQ(gezeigt.pixel(entwurf.width() / 2 - 20, entwurf.height() / 2 - 15),
              Erwartet(Testvorlage(40, 30, false)).pixel(0, 0));
}

TEST_F(BildfensterTest, EmptyNameClosesAndFailureLeavesTheWindow)
{
    TBildfenster f;
    f.Bilderverzeichnis = Bilderverzeichnis;
    ASSERT_TRUE(f.BildZeigen(pcx("a.pcx", 150, 120, false), "A", 0, 0, 10, 10, nullptr));
    const QRect vorher = f.Rahmen();
    ASSERT_TRUE(WriteFileBytes(Bilderverzeichnis + "kaputt.pcx", QByteArray("no picture")));
    EXPECT_THROW(f.BildZeigen(QStringLiteral("kaputt.pcx"), "B", 0, 0, 10, 10, nullptr), EReadError);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QString("A"));
    EXPECT_EQ(f.Rahmen(), vorher);
    EXPECT_EQ(f.Bildkopie.size(), QSize(150, 120));
    EXPECT_FALSE(f.BildZeigen(QString(), "C", 0, 0, 10, 10, nullptr));
    EXPECT_FALSE(f.isVisible());
}

// Writes a picture of the window for a person to look at (RAZU_SCREENSHOT=path).
TEST_F(BildfensterTest, Screenshot)
{
    const QByteArray ziel = qgetenv("RAZU_SCREENSHOT");
    if (ziel.isEmpty())
        GTEST_SKIP() << "set RAZU_SCREENSHOT to a PNG path to write one";
    Programmeinstellungen.BildAutoGroesse = false;
    Programmeinstellungen.Fensterpositionen.Graphik_Breite = 420;
    Programmeinstellungen.Fensterpositionen.Graphik_Hoehe = 300;
    // A 16-colour picture 630 pixels wide: padded lines that would shear if rows were spaced wrongly.
    QList<QRgb> farben = {qRgb(0, 0, 0),     qRgb(255, 255, 255), qRgb(135, 190, 235), qRgb(40, 140, 40),
                          qRgb(200, 30, 30), qRgb(90, 90, 90),    qRgb(240, 200, 40),  qRgb(120, 70, 30)};
    while (farben.size() < 16)
        farben.append(qRgb(0, 0, 0));
    QImage quelle(630, 300, QImage::Format_RGB32);
    {
        QPainter p(&quelle);
        p.fillRect(0, 0, 630, 200, farben[2]);
        p.fillRect(0, 200, 630, 100, farben[3]);
        p.fillRect(0, 228, 630, 6, farben[5]);
        p.fillRect(120, 110, 380, 100, farben[4]);
        p.fillRect(400, 60, 100, 60, farben[4]);
        p.fillRect(150, 130, 60, 40, farben[1]);
        p.fillRect(240, 130, 60, 40, farben[1]);
        p.fillRect(170, 70, 30, 40, farben[0]);
        p.setBrush(QColor(farben[0]));
        p.setPen(Qt::NoPen);
        for (int x : {170, 250, 370, 450})
            p.drawEllipse(QPoint(x, 215), 22, 22);
        p.setBrush(QColor(farben[6]));
        p.drawEllipse(QPoint(560, 50), 30, 30);
        p.setPen(QColor(farben[0]));
        for (int i = 0; i < 300; i += 20)
            p.drawLine(0, i, 629, i + 10);  // sheared rows would break these lines
    }
    PcxVorlage v;
    v.breite = 630;
    v.hoehe = 300;
    v.sechzehn = true;
    for (int i = 0; i < 16; ++i)
        v.palette[size_t(i)] = farben[i];
    const QImage indiziert = quelle.convertToFormat(QImage::Format_Indexed8, farben, Qt::ThresholdDither);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 630; ++x)
            v.pixel.push_back(uint8_t(indiziert.pixelIndex(x, y)));
    ASSERT_TRUE(WriteFileBytes(Bilderverzeichnis + "lok.pcx", PcxSchreiben(v)));
    TBildfenster f;
    f.Bilderverzeichnis = Bilderverzeichnis;
    ASSERT_TRUE(f.BildZeigen(QStringLiteral("lok.pcx"), "Bild 1", 0, 0, 10, 10, nullptr));
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(QString::fromLocal8Bit(ziel)));
}

TEST(Bildfensterpaar, CreatedReplacedAndClearedWithTheirOwner)
{
    auto* besitzer = new QWidget;
    BildfensterpaarErzeugen(besitzer);
    ASSERT_NE(Bildfenster1, nullptr);
    ASSERT_NE(Bildfenster2, nullptr);
    EXPECT_TRUE(Bildfenster1->IstBild1);
    EXPECT_FALSE(Bildfenster2->IstBild1);
    EXPECT_FALSE(Bildfenster1->isVisible());
    QWidget andererBesitzer;
    BildfensterpaarErzeugen(&andererBesitzer);
    EXPECT_EQ(Bildfenster1->parentWidget(), &andererBesitzer);
    EXPECT_TRUE(besitzer->findChildren<TBildfenster*>().isEmpty());  // the old pair is gone
    delete besitzer;
    BildfensterpaarFreigeben();
    EXPECT_EQ(Bildfenster1, nullptr);
    EXPECT_EQ(Bildfenster2, nullptr);
    // A pair destroyed with its owner leaves no dangling globals.
    {
        QWidget kurz;
        BildfensterpaarErzeugen(&kurz);
    }
    EXPECT_EQ(Bildfenster1, nullptr);
    EXPECT_EQ(Bildfenster2, nullptr);
}
