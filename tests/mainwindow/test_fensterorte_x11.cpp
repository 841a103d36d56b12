// Window places under a real X server with a window manager (Xvfb and
// openbox): the program itself is started with settings of the test's own,
// its windows are opened, dragged by their title bars, maximised and closed
// with the mouse and keys as a user does it, and where each frame lands is
// asked of the X server, not of the program.

#include "hauptfensterfixture.h"

#include "settings/settingsstore.h"
#include "subsidiary/hilfsdbdatei.h"
#include "support/xsitzung.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

static std::ostream& operator<<(std::ostream& os, const QRect& r)
{
    return os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

constexpr QSize Bildschirm(1280, 1024);
constexpr int Toleranz = 2;  // pixels a frame may come back off

// A window's frame as the X server knows it: the client area's place and
// size, and the margins the window manager announces for its frame.
struct XRahmen {
    QRect innen;
    QMargins raender;
    bool gueltig = false;
    QRect rahmen() const { return innen.marginsAdded(raender); }
    QRect titelleiste() const { return QRect(rahmen().left(), rahmen().top(), rahmen().width(), raender.top()); }
    bool operator==(const XRahmen& o) const { return gueltig == o.gueltig && innen == o.innen && raender == o.raender; }
};

bool Nahe(const QRect& a, const QRect& b)
{
    return std::abs(a.left() - b.left()) <= Toleranz && std::abs(a.top() - b.top()) <= Toleranz
        && std::abs(a.right() - b.right()) <= Toleranz && std::abs(a.bottom() - b.bottom()) <= Toleranz;
}

// The title bar lies wholly on the screen, so the window can be taken by it.
bool TitelAufDemSchirm(const XRahmen& r)
{
    const QRect t = r.titelleiste();
    return r.gueltig && t.height() > 0 && QRect(QPoint(0, 0), Bildschirm).contains(t);
}

// The window manager's view of the windows, and a hand on keys and mouse.
class XFenster : public XSitzung {
public:
    XRahmen Rahmen(quint64 fenster) const
    {
        XRahmen r;
        const QString info = Aufruf("xwininfo", {QStringLiteral("-id"), QString::number(fenster)});
        auto zahl = [&info](const char* name) {
            const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s*(-?\\d+)"));
            const auto m = re.match(info);
            return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
        };
        const auto x = zahl("Absolute upper-left X"), y = zahl("Absolute upper-left Y"), b = zahl("Width"),
                   h = zahl("Height");
        const QString ext = Aufruf(
            "xprop", {QStringLiteral("-id"), QString::number(fenster), QStringLiteral("_NET_FRAME_EXTENTS")});
        const auto m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(ext);
        if (!x || !y || !b || !h || !m.hasMatch())
            return r;
        r.innen = QRect(*x, *y, *b, *h);
        // left, right, top, bottom
        r.raender = QMargins(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(2).toInt(),
                             m.captured(4).toInt());
        r.gueltig = true;
        return r;
    }

    // The frame once the window manager has done with it.
    XRahmen StabilerRahmen(quint64 fenster) const
    {
        XRahmen zuletzt;
        int gleich = 0;
        Warten([&] {
            const XRahmen r = Rahmen(fenster);
            gleich = (r.gueltig && r == zuletzt) ? gleich + 1 : 0;
            zuletzt = r;
            return gleich >= 4;
        });
        return zuletzt;
    }
    // The frame once it has come near the expected one, or the deadline has
    // passed: a loaded machine moves a window late, and may show it first
    // elsewhere before it is put back.
    XRahmen RahmenNahe(quint64 fenster, const QRect& erwartet, int ms = 20000) const
    {
        Warten([&] { return Nahe(Rahmen(fenster).rahmen(), erwartet); }, ms);
        return StabilerRahmen(fenster);
    }

    bool Maximiert(quint64 fenster) const
    {
        const QString s = Aufruf("xprop",
                                 {QStringLiteral("-id"), QString::number(fenster), QStringLiteral("_NET_WM_STATE")});
        return s.contains(QStringLiteral("MAXIMIZED_VERT")) && s.contains(QStringLiteral("MAXIMIZED_HORZ"));
    }
    quint64 Aktiv() const
    {
        const auto m = QRegularExpression(QStringLiteral("# (0x[0-9a-f]+)"))
                           .match(Aufruf("xprop", {"-root", "_NET_ACTIVE_WINDOW"}));
        return m.hasMatch() ? m.captured(1).toULongLong(nullptr, 16) : 0;
    }
    // Bottom to top.
    QList<quint64> Stapel() const
    {
        QList<quint64> ids;
        auto it = QRegularExpression(QStringLiteral("0x[0-9a-f]+"))
                      .globalMatch(Aufruf("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}));
        while (it.hasNext())
            ids << it.next().captured(0).toULongLong(nullptr, 16);
        return ids;
    }

    // Keys to the window, once the window manager has given it the focus.
    void Tasten(quint64 fenster, const QStringList& tasten) const
    {
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(fenster)});
        QStringList a{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")};
        Xdotool(a + tasten);
    }
    // Drags with the left button in small steps, as a hand does.
    void Ziehen(QPoint von, QPoint nach) const
    {
        QStringList a{QStringLiteral("mousemove"), QString::number(von.x()), QString::number(von.y()),
                      QStringLiteral("sleep"),     QStringLiteral("0.1"),    QStringLiteral("mousedown"),
                      QStringLiteral("1")};
        for (int i = 1; i <= 8; ++i) {
            const QPoint p = von + (nach - von) * i / 8;
            a << QStringLiteral("sleep") << QStringLiteral("0.03") << QStringLiteral("mousemove")
              << QString::number(p.x()) << QString::number(p.y());
        }
        a << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mouseup") << QStringLiteral("1");
        Xdotool(a);
    }
    void Doppelklick(QPoint p) const
    {
        Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
                 QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                 QStringLiteral("1")});
    }
};

// A point of the title bar away from its buttons and icon.
QPoint Griff(const XRahmen& r)
{
    const QRect t = r.titelleiste();
    return QPoint(t.left() + t.width() / 3, t.top() + t.height() / 2);
}

class FensterorteX11 : public Programmordner {
protected:
    void SetUp() override
    {
        Programmordner::SetUp();
        const QString warum = x_.Starten(ordner_ + QStringLiteral("heim"), Bildschirm);
        if (!warum.isEmpty())
            RAZU_OHNE_XSITZUNG(warum);
        programm_ = QString::fromLocal8Bit(qgetenv("RAZU_BIN_DIR")) + QStringLiteral("/Razu");
        ASSERT_TRUE(QFileInfo(programm_).isExecutable()) << programm_.toStdString();

        // The program's settings store, where it looks for it in this home.
        Einstellungsspeicher::SetzeDatei(x_.Heim("XDG_CONFIG_HOME") + QStringLiteral("/Razu/settings.ini"));
        Einstellungsform().Hilfsdatenbanken->setText(HilfsDBStandarddatei());  // not the one beside the program
        Einstellungsform().AnfrageProgrammEnde->setChecked(false);
        Einstellungsform().GraphikZeigeManuell->setChecked(true);
        Bildeinstellung(Einstellungsform());
        Einstellungsform().EinstellungenSchreiben();

        // A collection of one locomotive with two pictures and a price of five digits.
        Dokument dok;
        DreiKategorienAnlegen(dok);
        TDaten* a = ArtikelAnsEnde(dok, Testartikel(1, "MAE", "3000", "Dampflok", 1));
        for (const auto& [name, farbe, groesse] :
             {std::tuple{"eins.png", Qt::red, QSize(300, 200)}, std::tuple{"zwei.png", Qt::blue, QSize(250, 180)}}) {
            QImage bild(groesse, QImage::Format_RGB32);
            bild.fill(farbe);
            ASSERT_TRUE(bild.save(ordner_ + QLatin1String(name)));
        }
        a->Bild1 = AnsiString::fromQString(ordner_ + QStringLiteral("eins.png"));
        a->Bild2 = AnsiString::fromQString(ordner_ + QStringLiteral("zwei.png"));
        a->Katalogwert = 12345;
        Dokumentzusatz(dok);
        dokument_ = DokumentSchreiben(dok, QStringLiteral("sammlung.swd"));
    }

    void TearDown() override
    {
        Beenden(razu_);
        Programmordner::TearDown();
    }

    virtual void Bildeinstellung(TOptionen&) {}
    virtual void Dokumentzusatz(Dokument&) {}

    // Starts the program with the collection; its main window's frame.
    XRahmen Starten()
    {
        EXPECT_EQ(razu_.state(), QProcess::NotRunning);
        MitDemTestBeenden(razu_);
        razu_.setProcessEnvironment(x_.Umgebung());
        razu_.setProcessChannelMode(QProcess::ForwardedChannels);
        razu_.start(programm_, {dokument_});
        EXPECT_TRUE(Warten([this] {
            for (quint64 w : x_.Fenster(razu_.processId()))
                if (x_.Titel(w).contains(QStringLiteral("sammlung"))) {
                    haupt_ = w;
                    return true;
                }
            return false;
        })) << "no main window";
        return x_.StabilerRahmen(haupt_);
    }

    // Closes the main window as the user does; the program ends.
    void Schliessen()
    {
        // A picture of the screen before, for a person to look at.
        const QString schirmbild = QString::fromLocal8Bit(qgetenv("RAZU_SCREENSHOT_DIR"));
        if (!schirmbild.isEmpty())
            x_.Aufruf("import",
                      {QStringLiteral("-window"), QStringLiteral("root"),
                       QStringLiteral("%1/%2-%3.png")
                           .arg(schirmbild,
                                QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()))
                           .arg(++schirmbilder_)});
        // A close that comes while the program is still reading its file at
        // start is refused; the user then presses Alt+F4 again.
        for (int mal = 0; mal < 3 && razu_.state() != QProcess::NotRunning; ++mal) {
            x_.Tasten(haupt_, {QStringLiteral("alt+F4")});
            razu_.waitForFinished(20000);
        }
        EXPECT_EQ(razu_.state(), QProcess::NotRunning) << "the program does not end";
        EXPECT_EQ(razu_.exitStatus(), QProcess::NormalExit);
    }

    // The window that the keys open over the main window.
    quint64 Oeffnen(const QStringList& tasten)
    {
        const QList<quint64> vorher = x_.Fenster(razu_.processId());
        x_.Tasten(haupt_, tasten);
        quint64 neu = 0;
        EXPECT_TRUE(Warten([&] {
            for (quint64 w : x_.Fenster(razu_.processId()))
                if (!vorher.contains(w))
                    return (neu = w) != 0;
            return false;
        })) << "no window after "
            << tasten.join(' ').toStdString();
        return neu;
    }
    void Zu(quint64 fenster)
    {
        x_.Tasten(fenster, {QStringLiteral("alt+F4")});
        EXPECT_TRUE(Warten([&] { return !x_.Fenster(razu_.processId()).contains(fenster); })) << "not closed";
    }

    QRect Gespeichert(const char* links, const char* oben, const char* breite = nullptr, const char* hoehe = nullptr)
    {
        Einstellungsspeicher s;
        auto z = [&s](const char* n) { return n ? s.zahl(QString::fromLatin1(n)).value_or(-9999) : 0; };
        return QRect(z(links), z(oben), z(breite), z(hoehe));
    }

    // The key of a menu command's letter, from the language file the program reads.
    static QString Buchstabe(const char* name)
    {
        QSettings sprache(QFileInfo(QString::fromLocal8Bit(qgetenv("RAZU_BIN_DIR")) + QStringLiteral("/english.lng"))
                              .absoluteFilePath(),
                          QSettings::IniFormat);
        const QString text = sprache.value(QStringLiteral("Hauptfenster/") + QLatin1String(name)).toString();
        const int i = text.indexOf(QLatin1Char('&'));
        return i >= 0 && i + 1 < text.size() ? text.mid(i + 1, 1).toLower() : QString();
    }

    // Opens a window five times: it is dragged elsewhere the first time and
    // comes back there, title bar on the screen, every time after.
    void FuenfMal(const char* was, const QStringList& tasten, QPoint schieben)
    {
        SCOPED_TRACE(was);
        Starten();
        QRect erwartet;
        for (int mal = 1; mal <= 5; ++mal) {
            SCOPED_TRACE(mal);
            const quint64 w = Oeffnen(tasten);
            const XRahmen r = x_.StabilerRahmen(w);
            EXPECT_TRUE(TitelAufDemSchirm(r)) << r.rahmen();
            if (mal > 1) {
                EXPECT_TRUE(Nahe(r.rahmen(), erwartet)) << r.rahmen() << " instead of " << erwartet;
            } else {
                x_.Ziehen(Griff(r), Griff(r) + schieben);
                erwartet = r.rahmen().translated(schieben);
                EXPECT_TRUE(Nahe(x_.StabilerRahmen(w).rahmen(), erwartet)) << "not dragged";
            }
            Zu(w);
        }
        Schliessen();
    }

    XFenster x_;
    QString programm_, dokument_;
    QProcess razu_;
    quint64 haupt_ = 0;
    int schirmbilder_ = 0;
};

}  // namespace

// Started five times without moving it: the main window comes up where it
// was, and what is stored does not creep.
TEST_F(FensterorteX11, MainWindowNormal)
{
    QRect erwartet;
    for (int mal = 1; mal <= 5; ++mal) {
        SCOPED_TRACE(mal);
        const XRahmen r = Starten();
        EXPECT_TRUE(TitelAufDemSchirm(r)) << r.rahmen();
        if (mal == 1)
            erwartet = r.rahmen();
        EXPECT_TRUE(Nahe(r.rahmen(), erwartet)) << r.rahmen() << " instead of " << erwartet;
        Schliessen();
        EXPECT_TRUE(Nahe(Gespeichert("WdLinks", "WdOben", "WdBreite", "WdHoehe"), erwartet));
    }
}

TEST_F(FensterorteX11, MainWindowMoved)
{
    const XRahmen start = Starten();
    x_.Ziehen(Griff(start), Griff(start) + QPoint(143, 87));
    const QRect erwartet = start.rahmen().translated(143, 87);
    EXPECT_TRUE(Nahe(x_.StabilerRahmen(haupt_).rahmen(), erwartet)) << "not dragged";
    Schliessen();
    for (int mal = 1; mal <= 5; ++mal) {
        SCOPED_TRACE(mal);
        EXPECT_TRUE(Nahe(Gespeichert("WdLinks", "WdOben", "WdBreite", "WdHoehe"), erwartet));
        const XRahmen r = Starten();
        EXPECT_TRUE(TitelAufDemSchirm(r)) << r.rahmen();
        EXPECT_TRUE(Nahe(r.rahmen(), erwartet)) << r.rahmen() << " instead of " << erwartet;
        Schliessen();
    }
}

// Maximised when it was closed: it starts maximised, stores the frame it
// had before, and goes back to that frame when restored, also when it was
// never shown in it during the run.
TEST_F(FensterorteX11, MainWindowMaximised)
{
    const XRahmen start = Starten();
    x_.Ziehen(Griff(start), Griff(start) + QPoint(97, 61));
    const QRect erwartet = start.rahmen().translated(97, 61);
    const XRahmen verschoben = x_.StabilerRahmen(haupt_);
    x_.Doppelklick(Griff(verschoben));
    EXPECT_TRUE(Warten([this] { return x_.Maximiert(haupt_); })) << "not maximised";
    Schliessen();
    for (int mal = 1; mal <= 5; ++mal) {
        SCOPED_TRACE(mal);
        EXPECT_TRUE(Nahe(Gespeichert("WdLinks", "WdOben", "WdBreite", "WdHoehe"), erwartet))
            << Gespeichert("WdLinks", "WdOben", "WdBreite", "WdHoehe");
        const XRahmen r = Starten();
        EXPECT_TRUE(x_.Maximiert(haupt_));
        EXPECT_TRUE(TitelAufDemSchirm(r)) << r.rahmen();
        if (mal == 3 || mal == 5) {
            // Restored: the frame it was maximised from.
            x_.Doppelklick(Griff(r));
            EXPECT_TRUE(Warten([this] { return !x_.Maximiert(haupt_); })) << "not restored";
            Warten([&] { return Nahe(x_.Rahmen(haupt_).rahmen(), erwartet); }, 3000);
            const XRahmen wieder = x_.StabilerRahmen(haupt_);
            EXPECT_TRUE(Nahe(wieder.rahmen(), erwartet)) << wieder.rahmen() << " instead of " << erwartet;
            EXPECT_TRUE(TitelAufDemSchirm(wieder)) << wieder.rahmen();
            if (mal == 3) {
                x_.Doppelklick(Griff(wieder));
                EXPECT_TRUE(Warten([this] { return x_.Maximiert(haupt_); })) << "not maximised again";
            }
        }
        Schliessen();
    }
    EXPECT_TRUE(Nahe(Gespeichert("WdLinks", "WdOben", "WdBreite", "WdHoehe"), erwartet));
}

TEST_F(FensterorteX11, ItemSheet)
{
    FuenfMal("item sheet", {QStringLiteral("F8")}, QPoint(120, 75));
}

namespace {
// Two items, to step between in the item sheet.
class BlattX11 : public FensterorteX11 {
protected:
    void Dokumentzusatz(Dokument& dok) override { ArtikelAnsEnde(dok, Testartikel(1, "MAE", "3001", "E-Lok", 1)); }

    // The sheet of the item, once shown.
    quint64 Blatt(const char* titel)
    {
        quint64 blatt = 0;
        EXPECT_TRUE(Warten([&] {
            for (quint64 w : x_.Fenster(razu_.processId()))
                if (w != haupt_ && x_.Titel(w).contains(QLatin1String(titel)))
                    return (blatt = w) != 0;
            return false;
        })) << "no sheet of "
            << titel;
        return blatt;
    }
};
}  // namespace

// The sheet shown again for the next and the previous item, after the user
// has read it a while, comes back where it was each time.
TEST_F(BlattX11, ShownAgainForTheNextItem)
{
    Starten();
    QRect erwartet;
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        Oeffnen({QStringLiteral("F8")});
        quint64 blatt = Blatt("Dampflok");
        XRahmen r = x_.StabilerRahmen(blatt);
        if (mal == 1) {
            x_.Ziehen(Griff(r), Griff(r) + QPoint(70, 90));
            erwartet = r.rahmen().translated(70, 90);
            r = x_.StabilerRahmen(blatt);
        }
        EXPECT_TRUE(Nahe(r.rahmen(), erwartet)) << r.rahmen() << " instead of " << erwartet;
        // ">" after OK, "<" before it, each after the sheet was read a while.
        for (const auto& [tasten, titel] : {std::pair{QStringList{"Tab", "space"}, "E-Lok"},
                                            std::pair{QStringList{"shift+Tab", "space"}, "Dampflok"}}) {
            QTest::qWait(2500);
            x_.Tasten(blatt, tasten);
            blatt = Blatt(titel);
            r = x_.StabilerRahmen(blatt);
            EXPECT_TRUE(TitelAufDemSchirm(r)) << r.rahmen();
            EXPECT_TRUE(Nahe(r.rahmen(), erwartet)) << titel << ": " << r.rahmen() << " instead of " << erwartet;
        }
        Zu(blatt);
    }
    Schliessen();
}

TEST_F(FensterorteX11, Statistics)
{
    FuenfMal("statistics", {QStringLiteral("ctrl+g")}, QPoint(131, 93));
}

TEST_F(FensterorteX11, EntryWindow)
{
    FuenfMal("entry window", {QStringLiteral("Insert")}, QPoint(90, 110));
}

TEST_F(FensterorteX11, SettingsForm)
{
    FuenfMal("settings form", {QStringLiteral("alt+") + Buchstabe("MenuExtras"), Buchstabe("MenuExtrasOptionen")},
             QPoint(77, 133));
}

// The about box is centred each time (it only remembers where it was).
TEST_F(FensterorteX11, AboutBox)
{
    Starten();
    QRect zuletzt;
    for (int mal = 1; mal <= 5; ++mal) {
        SCOPED_TRACE(mal);
        const quint64 w = Oeffnen({QStringLiteral("alt+") + Buchstabe("MenuHilfe"), Buchstabe("MenuHilfeUeber")});
        XRahmen r = x_.StabilerRahmen(w);
        EXPECT_TRUE(TitelAufDemSchirm(r)) << r.rahmen();
        EXPECT_LE(std::abs(r.rahmen().center().x() - Bildschirm.width() / 2), Toleranz + 1) << r.rahmen();
        EXPECT_LE(std::abs(r.rahmen().center().y() - Bildschirm.height() / 2), Toleranz + 1) << r.rahmen();
        x_.Ziehen(Griff(r), Griff(r) + QPoint(-60 - 10 * mal, -45));
        zuletzt = x_.StabilerRahmen(w).rahmen();
        Zu(w);
    }
    Schliessen();
    EXPECT_TRUE(Nahe(Gespeichert("WdLinksUeber", "WdObenUeber"), QRect(zuletzt.topLeft(), QSize(0, 0))));
}

namespace {

// Pictures shown with the item data, at their own size.
class BilderX11 : public FensterorteX11 {
protected:
    void Bildeinstellung(TOptionen& o) override
    {
        o.GraphikZeigeAutomatisch->setChecked(true);
        o.GraphikAnzAutoGroesse->setChecked(true);
        o.GraphikAnzRechts->setChecked(true);
    }

    // The two picture windows once both are shown beside the given windows;
    // they are told by their client areas, which take their pictures' sizes.
    std::pair<quint64, quint64> Bilder(const QList<quint64>& ausser)
    {
        quint64 eins = 0, zwei = 0;
        EXPECT_TRUE(Warten([&] {
            eins = zwei = 0;
            for (quint64 w : x_.Fenster(razu_.processId()))
                if (!ausser.contains(w)) {
                    const QSize s = x_.Rahmen(w).innen.size();
                    (s == QSize(300, 200) ? eins : s == QSize(250, 180) ? zwei : w) = w;
                }
            return eins && zwei;
        })) << "pictures not shown: "
            << [&] {
                   QStringList s;
                   for (quint64 w : x_.Fenster(razu_.processId()))
                       s << QStringLiteral("%1 %2x%3")
                                .arg(w)
                                .arg(x_.Rahmen(w).innen.width())
                                .arg(x_.Rahmen(w).innen.height());
                   return s.join(QStringLiteral(", ")).toStdString();
               }();
        return {eins, zwei};
    }

    // The item sheet, opened with F8, with its pictures.
    std::tuple<quint64, quint64, quint64> BlattMitBildern()
    {
        const QList<quint64> vorher = x_.Fenster(razu_.processId());
        x_.Tasten(haupt_, {QStringLiteral("F8")});
        quint64 blatt = 0;
        std::pair<quint64, quint64> bilder;
        EXPECT_TRUE(Warten([&] {
            for (quint64 w : x_.Fenster(razu_.processId()))
                if (!vorher.contains(w) && x_.Rahmen(w).innen.width() > 400)
                    blatt = w;
            return blatt != 0;
        })) << "no item sheet";
        bilder = Bilder(vorher + QList<quint64>{blatt});
        return {blatt, bilder.first, bilder.second};
    }

    // Both pictures lie over the given windows, which keep the focus.
    void ObenOhneFokus(std::pair<quint64, quint64> bilder, const QList<quint64>& darunter, quint64 fokus)
    {
        // The stacking settles once the window manager has mapped everything,
        // late on a loaded machine.
        Warten(
            [&] {
                const QList<quint64> s = x_.Stapel();
                for (quint64 d : darunter)
                    if (s.indexOf(bilder.first) < s.indexOf(d) || s.indexOf(bilder.second) < s.indexOf(d))
                        return false;
                return true;
            },
            20000);
        const QList<quint64> stapel = x_.Stapel();
        for (quint64 d : darunter) {
            EXPECT_GT(stapel.indexOf(bilder.first), stapel.indexOf(d)) << x_.Titel(d).toStdString();
            EXPECT_GT(stapel.indexOf(bilder.second), stapel.indexOf(d)) << x_.Titel(d).toStdString();
        }
        EXPECT_EQ(x_.Aktiv(), fokus);
    }
};

class BilderImmerX11 : public BilderX11 {
protected:
    void Bildeinstellung(TOptionen& o) override
    {
        BilderX11::Bildeinstellung(o);
        o.GraphikZeigeImmer->setChecked(true);
    }
};

// "As last time": the pictures come back where the user put them.
class BilderFreiX11 : public BilderX11 {
protected:
    void Bildeinstellung(TOptionen& o) override
    {
        BilderX11::Bildeinstellung(o);
        o.GraphikAnzFrei->setChecked(true);
    }
};

}  // namespace

// Shown with the item sheet: over the sheet and the main window, and the
// sheet keeps the keyboard (a key goes on to close it).
TEST_F(BilderX11, OverTheSheetWithoutTakingTheFocus)
{
    Starten();
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        const auto [blatt, eins, zwei] = BlattMitBildern();
        ObenOhneFokus({eins, zwei}, {haupt_, blatt}, blatt);
        const XRahmen b = x_.StabilerRahmen(eins), s = x_.StabilerRahmen(blatt);
        EXPECT_TRUE(TitelAufDemSchirm(b)) << b.rahmen();
        // Right of the sheet's frame, as far as the screen lets it.
        EXPECT_EQ(b.rahmen().left(), std::min(s.rahmen().right() + 1, Bildschirm.width() - b.rahmen().width()));
        x_.Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        EXPECT_TRUE(Warten([&] { return x_.Fenster(razu_.processId()) == QList<quint64>{haupt_}; }))
            << "the sheet had not the focus";
    }
    Schliessen();
}

// Shown for the current row of the main window: over it, which keeps the focus.
TEST_F(BilderImmerX11, OverTheMainWindowWithoutTakingTheFocus)
{
    Starten();
    ObenOhneFokus(Bilder({haupt_}), {haupt_}, haupt_);
    Schliessen();
}

TEST_F(BilderFreiX11, ComeBackWhereTheyWereMoved)
{
    Starten();
    QRect eins, zwei;
    for (int mal = 1; mal <= 5; ++mal) {
        SCOPED_TRACE(mal);
        const auto [blatt, bild1, bild2] = BlattMitBildern();
        ObenOhneFokus({bild1, bild2}, {haupt_, blatt}, blatt);
        if (mal > 1) {
            const XRahmen a = x_.RahmenNahe(bild1, eins), b = x_.RahmenNahe(bild2, zwei);
            EXPECT_TRUE(TitelAufDemSchirm(a)) << a.rahmen();
            EXPECT_TRUE(TitelAufDemSchirm(b)) << b.rahmen();
            EXPECT_TRUE(Nahe(a.rahmen(), eins)) << a.rahmen() << " instead of " << eins;
            EXPECT_TRUE(Nahe(b.rahmen(), zwei)) << b.rahmen() << " instead of " << zwei;
        } else {
            const XRahmen a = x_.StabilerRahmen(bild1), b = x_.StabilerRahmen(bild2);
            EXPECT_TRUE(TitelAufDemSchirm(a)) << a.rahmen();
            EXPECT_TRUE(TitelAufDemSchirm(b)) << b.rahmen();
            eins = QRect(QPoint(820, 480), a.rahmen().size());
            zwei = QRect(QPoint(700, 760), b.rahmen().size());
            x_.Ziehen(Griff(a), Griff(a) + eins.topLeft() - a.rahmen().topLeft());
            EXPECT_TRUE(Nahe(x_.RahmenNahe(bild1, eins).rahmen(), eins)) << "not dragged";
            x_.Ziehen(Griff(b), Griff(b) + zwei.topLeft() - b.rahmen().topLeft());
            EXPECT_TRUE(Nahe(x_.RahmenNahe(bild2, zwei).rahmen(), zwei)) << "not dragged";
        }
        Zu(blatt);
    }
    Schliessen();
}
