// Lookups against an HTTP server (and a proxy) on 127.0.0.1 started by the test.
#include "online/onlinethread.h"
#include "testserver.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <mutex>

// Googletest finds this by argument-dependent lookup, so it must stand in the global namespace,
// where QString is declared. Inside the anonymous namespace below it would not be found.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// Only the first 200 bytes are printed, so a failed comparison of pictures does not flood the
// output.
void PrintTo(const QByteArray& s, std::ostream* os)
{
    *os << '"' << s.left(200).toStdString() << '"';
}

namespace {
// Without noise the same arguments give the same bytes, so a test may call this again to get the
// expected file contents. With rauschen the pixels are random and hardly compress: 64 by 64 pixels
// at three bytes each are about 12 KB, well above the 2000-byte limit tested below.
QByteArray Png(QColor farbe, int seite = 4, bool rauschen = false)
{
    QImage bild(seite, seite, QImage::Format_RGB32);
    bild.fill(farbe);
    if (rauschen)
        for (int y = 0; y < seite; ++y)
            for (int x = 0; x < seite; ++x)
                bild.setPixel(x, y, QRandomGenerator::global()->generate());
    QByteArray b;
    QBuffer puffer(&b);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return b;
}

TestAntwort Bild(const QByteArray& b)
{
    // The two flags at the end are used further down: true in the first makes the server stall,
    // and true in the second sends the body without its length.
    return {200, b, {{"Content-Type", "image/png"}}, false, false};
}
TestAntwort Text(const QByteArray& b)
{
    return {200, b, {}, false, false};
}
TestAntwort Fehler(int status)
{
    return {status, "no", {}, false, false};
}
// The target may be a full address or just a path, which is then resolved against the address that
// was requested.
TestAntwort Weiter(const QByteArray& ziel)
{
    return {302, {}, {{"Location", ziel}}, false, false};
}

// Collects what one lookup reports. The connections made in Aufzeichnen keep a reference to it, so
// it has to outlive them and must not move.
struct Ergebnis {
    QStringList ereignisse;
    // This and the two fields after it are filled in by OnFertig; until then they keep their
    // initial values.
    AnsiString datei;
    ArtikelHandle artikel = nullptr;
    QString fehler;
    // Once a single event has arrived outside the application's thread this stays false, because
    // each event combines it with the old value.
    bool immerUiThread = true;
};

// Records a lookup's events in their order, each as it arrives.
void Aufzeichnen(TOnlineThread* t, Ergebnis& e, QObject* empfaenger)
{
    auto merke = [&e](const QString& s) {
        e.ereignisse << s;
        e.immerUiThread = e.immerUiThread && QThread::currentThread() == qApp->thread();
    };
    // With empfaenger as context Qt runs the lambdas in that object's thread and drops the
    // connections when it is destroyed.
    QObject::connect(t, &TOnlineThread::OnStart, empfaenger, [merke](TOnlineThread*) { merke("Start"); });
    QObject::connect(t, &TOnlineThread::OnLaden, empfaenger, [merke](TOnlineThread*) { merke("Laden"); });
    QObject::connect(t, &TOnlineThread::OnNichtGefunden, empfaenger,
                     [merke](TOnlineThread*) { merke("NichtGefunden"); });
    QObject::connect(t, &TOnlineThread::OnStatus, empfaenger,
                     [merke](TOnlineThread*, const AnsiString& s) { merke("Status:" + s.toQString()); });
    QObject::connect(t, &TOnlineThread::OnFertig, empfaenger,
                     [merke, &e](TOnlineThread* s, const AnsiString& datei, ArtikelHandle artikel) {
                         merke("Fertig:" + datei.toQString());
                         e.datei = datei;
                         e.artikel = artikel;
                         // Read while the sender still exists; a lookup that frees itself may be
                         // gone by the time the test looks at the result.
                         e.fehler = s->Fehler();
                     });
}

// Waits until every lookup has sent OnFertig (or 20 s have passed).
void Abwarten(const QList<Ergebnis*>& ergebnisse)
{
    QEventLoop schleife;
    QTimer wache;
    // Checks every 5 ms whether each list ends in a "Fertig:" entry, so an event after OnFertig
    // would keep the wait going. The empty check must come first, since last() needs an element.
    // Running an event loop also lets queued events reach the recorder.
    QObject::connect(&wache, &QTimer::timeout, &schleife, [&] {
        for (const Ergebnis* e : ergebnisse)
            if (e->ereignisse.isEmpty() || !e->ereignisse.last().startsWith("Fertig:"))
                return;
        schleife.quit();
    });
    wache.start(5);
    // Ends a wait that would otherwise hang; the missing "Fertig:" then fails the caller's
    // comparison of events.
    QTimer::singleShot(20000, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// Googletest builds this anew for each test, so every test has its own directory, server and
// settings. Tests change e first and then start a lookup with it.
class OnlineTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TestHttpServer server;
    QString ordner;
    OnlineEinstellungen e;
    QObject empfaenger;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The picture folder is named but not created, so storing a picture also tests that the
        // lookup makes it. The closing slash is needed because file names are appended directly.
        ordner = dir.filePath("bilder") + "/";
        e.Bilddienstadresse = server.basis();
        e.Bilderverzeichnis = ordner;
        e.AnfrageZeitMs = 2000;
        e.DownloadZeitMs = 2000;
    }

    // The reply of the service; "{b}" stands for the server's address.
    void Antwort(QByteArray text)
    {
        server.setze("/getpicurls.php", Text(text.replace("{b}", server.basis().toLatin1())));
    }

    // Runs one lookup from start to end and returns its record. It can be called repeatedly in a
    // test, each time with the current settings in e.
    Ergebnis Lauf(const AnsiString& hersteller = "Abc", const AnsiString& nummer = "12345",
                  ArtikelHandle artikel = nullptr)
    {
        Ergebnis r;
        auto* t = new TOnlineThread(e, artikel);
        // Without this the object would free itself after OnFertig and the delete below would hit
        // it a second time.
        t->FreeOnTerminate = false;
        t->Herstellername = hersteller;
        t->Artikelnummer = nummer;
        Aufzeichnen(t, r, &empfaenger);
        // Fields and connections must be in place before this call, or the first events could be
        // missed.
        t->Resume();
        Abwarten({&r});
        delete t;
        return r;
    }

    // Names in the picture folder, hidden ones too.
    QStringList Dateien() const
    {
        // A folder that does not exist gives an empty list, so tests can use this for "nothing was
        // stored" as well.
        return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QByteArray Inhalt(const QString& name) const { return ReadFileBytes(ordner + name); }
};

struct Ablauf {
    const char* fall;
    QByteArray antwort;
    // Paths without an entry are still asked for: in "no address works" /p/1.png has none, yet it
    // is expected among the fetched ones and counts as failed.
    QList<QPair<QByteArray, TestAntwort>> wege;
    QStringList ereignisse;
    QList<QByteArray> abgerufen;  // after the request
    // Empty after a stored picture, but also for an empty reply, which reports NichtGefunden
    // without having reached Laden.
    QString fehler;
};

TEST_F(OnlineTest, Ablaeufe)
{
    const QByteArray rot = Png(Qt::red), gruen = Png(Qt::green);
    // A first line other than exactly "OK" is reported through OnStatus but does not stop the
    // downloads. Addresses are tried in order until one works, and the empty line between two
    // addresses is passed over without a request.
    const std::vector<Ablauf> faelle = {
        {"first fails, second works, third untouched",
         "OK\r\n{b}/p/12345.jpg\r\n{b}/q/12345.png\r\n{b}/r/3.png",
         {{"/p/12345.jpg", Fehler(404)}, {"/q/12345.png", Bild(gruen)}, {"/r/3.png", Bild(rot)}},
         {"Start", "Laden", "Fertig:inet_Abc_12345.png"},
         {"/p/12345.jpg", "/q/12345.png"},
         ""},
        {"lower-case ok is another status",
         "ok\n{b}/p/1.png",
         {{"/p/1.png", Bild(rot)}},
         {"Start", "Laden", "Status:ok", "Fertig:inet_Abc_1.png"},
         {"/p/1.png"},
         ""},
        {"ERR status, downloads go on",
         "ERR Zugang gesperrt\r\n{b}/p/1.png",
         {{"/p/1.png", Bild(rot)}},
         {"Start", "Laden", "Status:ERR Zugang gesperrt", "Fertig:inet_Abc_1.png"},
         {"/p/1.png"},
         ""},
        {"ERR status alone",
         "ERR",
         {},
         {"Start", "Laden", "Status:ERR", "NichtGefunden", "Fertig:"},
         {},
         "404 - Not found"},
        {"status line alone", "OK\r\n", {}, {"Start", "Laden", "NichtGefunden", "Fertig:"}, {}, "404 - Not found"},
        {"empty reply", "", {}, {"Start", "NichtGefunden", "Fertig:"}, {}, ""},
        {"no address works",
         "OK\r\n{b}/p/1.png\r\n\r\n{b}/p/2.png",
         {{"/p/2.png", Fehler(500)}},
         {"Start", "Laden", "NichtGefunden", "Fertig:"},
         {"/p/1.png", "/p/2.png"},
         "404 - Not found"},
        {"address ending in a slash",
         "OK\r\n{b}/p/",
         {{"/p/", Bild(rot)}},
         {"Start", "Laden", "Fertig:inet_Abc_"},
         {"/p/"},
         ""},
    };
    for (const Ablauf& f : faelle) {
        SCOPED_TRACE(f.fall);
        // Each row needs a clean start. The first row's inet_Abc_12345.png would otherwise still
        // be in the folder during the second, which expects exactly one file there.
        QDir(ordner).removeRecursively();
        server.leeren();
        Antwort(f.antwort);
        for (const auto& [weg, a] : f.wege)
            server.setze(weg, a);
        const Ergebnis r = Lauf();
        EXPECT_EQ(r.ereignisse, f.ereignisse);
        EXPECT_TRUE(r.immerUiThread);
        EXPECT_EQ(r.fehler, f.fehler);
        QList<QByteArray> abgerufen = server.ziele();
        // takeFirst must not be called on an empty list, so the test stops here if not even the
        // service was asked.
        ASSERT_FALSE(abgerufen.isEmpty());
        EXPECT_EQ(abgerufen.takeFirst(), "/getpicurls.php");
        EXPECT_EQ(abgerufen, f.abgerufen);
        // Only the picture stays: no partial or temporary file.
        const QString datei = r.datei.toQString();
        EXPECT_EQ(Dateien(), datei.isEmpty() ? QStringList() : QStringList{datei});
        if (!datei.isEmpty()) {
            EXPECT_FALSE(QImage(ordner + datei).isNull());
        }
    }
}

TEST_F(OnlineTest, AnfrageUndDownloadWieVerabredet)
{
    Antwort("OK\r\n{b}/bilder/12345.png");
    server.setze("/bilder/12345.png", Bild(Png(Qt::blue)));
    // Its contents play no part; the lookup only has to hand the same pointer back with OnFertig.
    TDaten artikel;
    const Ergebnis r = Lauf("Abc Modell", "12345", &artikel);
    EXPECT_EQ(r.ereignisse, QStringList({"Start", "Laden", "Fertig:inet_Abc Modell_12345.png"}));
    EXPECT_EQ(r.artikel, &artikel);
    // Both entries are read by index below, so anything but two requests ends the test here.
    ASSERT_EQ(server.anfragen.size(), 2);
    const TestAnfrage& a = server.anfragen[0];
    EXPECT_EQ(a.methode, "POST");
    EXPECT_EQ(a.ziel, "/getpicurls.php");
    EXPECT_EQ(a.koerper, "id=Abc+Modell&item=%31%32%33%34%35&version=%33%38%36&program=TQ&");
    EXPECT_EQ(a.kopf.value("user-agent"), "QX Trenvora 3.8.6");
    EXPECT_EQ(a.kopf.value("content-type"), "application/x-www-form-urlencoded");
    // The download is a GET that names a browser as its user agent, unlike the POST to the
    // service, which names the program.
    const TestAnfrage& d = server.anfragen[1];
    EXPECT_EQ(d.methode, "GET");
    EXPECT_EQ(d.kopf.value("user-agent"),
              "Mozilla/5.0 (Windows; U; Windows NT 5.1; de-DE; rv:1.7.10) Gecko/20050717 Firefox/1.0.6");
    // The picture folder was made for the download.
    EXPECT_EQ(Inhalt("inet_Abc Modell_12345.png"), Png(Qt::blue));
}

TEST_F(OnlineTest, FehlschlagendeAnfrage)
{
    // A closed port: take one, then give it back.
    quint16 frei = 0;
    {
        QTcpServer s;
        // Port 0 lets the system pick a free one. The socket must be closed by the end of this
        // block, or the lookup would get a connection instead of a refusal.
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        frei = s.serverPort();
    }
    e.Bilddienstadresse = QStringLiteral("http://127.0.0.1:%1").arg(frei);
    // A request that fails ends with OnFertig alone. An empty but successful reply differs, as it
    // also sends NichtGefunden.
    EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Fertig:"}));

    e.Bilddienstadresse = server.basis();
    server.setze("/getpicurls.php", Fehler(500));
    EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Fertig:"}));
    // Not a web address: nothing is asked at all.
    server.anfragen.clear();
    for (const char* basis : {"file:///tmp", "ftp://127.0.0.1", ""}) {
        e.Bilddienstadresse = basis;
        EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Fertig:"})) << basis;
    }
    // The list was emptied after the 500 case, whose request would otherwise be counted here.
    EXPECT_TRUE(server.anfragen.isEmpty());
    EXPECT_TRUE(Dateien().isEmpty());
}

TEST_F(OnlineTest, DateiNichtAnlegbarBeendetSofort)
{
    // Here the parent folder is missing too, while in the other tests only the last level is. The
    // lookup does not create the whole path.
    e.Bilderverzeichnis = dir.filePath("fehlt/bilder/");
    Antwort("OK\r\n{b}/p/1.png\r\n{b}/p/2.png");
    server.setze("/p/1.png", Bild(Png(Qt::red)));
    const Ergebnis r = Lauf();
    EXPECT_EQ(r.ereignisse, QStringList({"Start", "Laden", "Fertig:"}));
    // Not even the first picture is requested, so the file is tried before the download starts,
    // and its failure ends the lookup without moving on to the second address.
    EXPECT_EQ(server.ziele(), QList<QByteArray>({"/getpicurls.php"}));
    EXPECT_FALSE(QDir(dir.filePath("fehlt")).exists());
}

TEST_F(OnlineTest, GibtSichNachFertigFrei)
{
    Antwort("OK");
    // FreeOnTerminate is left as it is, so the lookup owns itself from here on and the test must
    // not delete it.
    auto* t = new TOnlineThread(e, nullptr);
    QPointer<TOnlineThread> zeiger(t);
    Ergebnis r;
    Aufzeichnen(t, r, &empfaenger);
    t->Herstellername = "Abc";
    t->Resume();
    Abwarten({&r});
    EXPECT_EQ(r.ereignisse.last(), "Fertig:");
    // A deletion posted with deleteLater may still be queued when the wait ends. Running it here
    // makes the null check below independent of that timing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(zeiger.isNull());
}

// A handler that shows a box (a nested event loop) holds back the lookup's
// later events until it returns, and the object outlives it.
TEST_F(OnlineTest, EinEreignisNachDemAnderen)
{
    Antwort("ERR Gesperrt\r\n{b}/p/1.png");
    auto* t = new TOnlineThread(e, nullptr);
    QPointer<TOnlineThread> zeiger(t);
    Ergebnis r;
    Aufzeichnen(t, r, &empfaenger);
    // Connected after Aufzeichnen, and Qt calls slots in the order of connection, so the status is
    // recorded before the box opens.
    QObject::connect(t, &TOnlineThread::OnStatus, &empfaenger, [&](TOnlineThread* s, const AnsiString&) {
        QEventLoop kasten;
        // For 300 ms the nested loop handles events while the lookup can try the address, which
        // has no page. NichtGefunden must still be recorded after "Kasten zu".
        QTimer::singleShot(300, &kasten, &QEventLoop::quit);
        kasten.exec();
        // Carries out deletions that are due, so an object released too early would show as a null
        // pointer just below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        r.ereignisse << "Kasten zu";
        EXPECT_FALSE(zeiger.isNull());
        EXPECT_EQ(s->Status(), "ERR Gesperrt");
    });
    t->Herstellername = "Abc";
    t->Resume();
    Abwarten({&r});
    EXPECT_EQ(r.ereignisse,
              QStringList({"Start", "Laden", "Status:ERR Gesperrt", "Kasten zu", "NichtGefunden", "Fertig:"}));
}

// Only http and https are fetched, also where a redirect points.
TEST_F(OnlineTest, NurHttpUndHttps)
{
    const QByteArray fremd = Png(Qt::yellow), gut = Png(Qt::green);
    const QString lokal = dir.filePath("lokal.png");
    // The local file really exists, so if its picture is not stored, the reason is the kind of
    // address and not a missing file.
    ASSERT_TRUE(WriteFileBytes(lokal, fremd));
    const QByteArray lokalUrl = QUrl::fromLocalFile(lokal).toEncoded();
    // The first three addresses use other schemes and must cause no request. /zu-datei is
    // requested but its redirect to the local file is not followed, and only /weiter leads to a
    // picture over http.
    Antwort("OK\r\n" + lokalUrl + "\r\nqrc:/x.png\r\ndata:image/png;base64," + fremd.toBase64()
            + "\r\n{b}/zu-datei\r\n{b}/weiter");
    server.setze("/zu-datei", Weiter(lokalUrl));
    server.setze("/weiter", Weiter("/bilder/gut.png"));
    server.setze("/bilder/gut.png", Bild(gut));
    const Ergebnis r = Lauf();
    // The name comes from the address in the reply, "weiter", and not from the redirect's target
    // gut.png.
    EXPECT_EQ(r.ereignisse, QStringList({"Start", "Laden", "Fertig:inet_Abc_weiter"}));
    EXPECT_EQ(server.ziele(), QList<QByteArray>({"/getpicurls.php", "/zu-datei", "/weiter", "/bilder/gut.png"}));
    EXPECT_EQ(Dateien(), QStringList({"inet_Abc_weiter"}));
    EXPECT_EQ(Inhalt("inet_Abc_weiter"), gut);
}

TEST_F(OnlineTest, GroessenGrenzen)
{
    e.MaxAntwortBytes = 1000;
    e.MaxBildBytes = 2000;
    const QByteArray gross = Png(Qt::red, 64, true), klein = Png(Qt::green);
    // The noise picture has to exceed MaxBildBytes, or the cases below would test nothing.
    ASSERT_GT(gross.size(), 2000);
    // 4 + 1200 = 1204 bytes, just above the limit of 1000.
    const QByteArray lang = "OK\r\n" + QByteArray(1200, 'x');
    // With a length the excess is known from the header; without one it shows only while the bytes
    // are counted as they arrive.
    for (bool ohneLaenge : {false, true}) {
        SCOPED_TRACE(ohneLaenge ? "without length" : "with length");
        server.setze("/getpicurls.php", {200, lang, {}, false, ohneLaenge});
        // A reply that is too long ends like a failed request, without Laden. A picture that is
        // too big only costs its own address, and the next one is tried.
        EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Fertig:"}));

        QDir(ordner).removeRecursively();
        Antwort("OK\r\n{b}/gross.png\r\n{b}/klein.png");
        server.setze("/gross.png", {200, gross, {}, false, ohneLaenge});
        server.setze("/klein.png", Bild(klein));
        EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Laden", "Fertig:inet_Abc_klein.png"}));
        EXPECT_EQ(Dateien(), QStringList({"inet_Abc_klein.png"}));
    }
}

TEST_F(OnlineTest, NurLesbareBilderBleiben)
{
    const QByteArray gut = Png(Qt::green, 32);
    Antwort("OK\r\n{b}/seite.jpg\r\n{b}/halb.png\r\n{b}/leer.png\r\n{b}/gut.png");
    // Status 200 and a .jpg ending are not enough; the content has to be readable as a picture.
    server.setze("/seite.jpg", Text("<html><body>Not here</body></html>"));
    // Half a PNG still begins with a valid signature, so a look at the first bytes alone would
    // accept it.
    server.setze("/halb.png", Bild(gut.left(gut.size() / 2)));
    server.setze("/leer.png", Bild({}));
    server.setze("/gut.png", Bild(gut));
    EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Laden", "Fertig:inet_Abc_gut.png"}));
    EXPECT_EQ(Dateien(), QStringList({"inet_Abc_gut.png"}));

    // The pages set above stay in place and only the service's reply changes, so the same bad
    // files are tried again, now with no good one after them.
    QDir(ordner).removeRecursively();
    Antwort("OK\r\n{b}/seite.jpg\r\n{b}/halb.png");
    EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Laden", "NichtGefunden", "Fertig:"}));
    EXPECT_TRUE(Dateien().isEmpty());
}

TEST_F(OnlineTest, NameBleibtImBilderordner)
{
    // %2F is an encoded slash. It is not decoded for the name, so the file part is all of
    // "..%2F..%2Fboese.png", and only its dot pairs turn into underscores.
    Antwort("OK\r\n{b}/p/..%2F..%2Fboese.png\r\n");
    server.setze("/p/..%2F..%2Fboese.png", Bild(Png(Qt::red)));
    // Listed before the run, so that anything created beside the picture folder shows up as an
    // extra entry in the last check.
    const QStringList vorher = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const Ergebnis r = Lauf("../../x/..\\y:z");
    EXPECT_EQ(r.ereignisse, QStringList({"Start", "Laden", "Fertig:inet_______x____y_z___%2F__%2Fboese.png"}));
    EXPECT_EQ(Dateien(), QStringList({r.datei.toQString()}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), vorher + QStringList{"bilder"});
}

// A picture already in the folder is never replaced or removed.
TEST_F(OnlineTest, VorhandenesBildBleibt)
{
    const QByteArray alt = Png(Qt::red), neu = Png(Qt::blue);
    // The folder must be made by hand here, since the old picture is put into it before any lookup
    // has run.
    ASSERT_TRUE(QDir().mkpath(ordner));
    ASSERT_TRUE(WriteFileBytes(ordner + "inet_Abc_1.png", alt));

    // Every download of that name fails.
    Antwort("OK\r\n{b}/a/1.png\r\n{b}/b/1.png");
    // This address fails in all three runs, so what /b/1.png sends decides each of them.
    server.setze("/a/1.png", Fehler(404));
    server.setze("/b/1.png", Text("kein Bild"));
    EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Laden", "NichtGefunden", "Fertig:"}));
    EXPECT_EQ(Inhalt("inet_Abc_1.png"), alt);

    // Another picture of the same name goes beside it.
    server.setze("/b/1.png", Bild(neu));
    // The number goes in front of the ending, and counting starts at 2 because the existing file
    // is the first of that name.
    EXPECT_EQ(Lauf().ereignisse.last(), "Fertig:inet_Abc_1_2.png");
    EXPECT_EQ(Inhalt("inet_Abc_1.png"), alt);
    EXPECT_EQ(Inhalt("inet_Abc_1_2.png"), neu);

    // The same picture again: the file that holds it is named, none is added.
    server.setze("/b/1.png", Bild(alt));
    EXPECT_EQ(Lauf().ereignisse.last(), "Fertig:inet_Abc_1.png");
    EXPECT_EQ(Dateien(), QStringList({"inet_Abc_1.png", "inet_Abc_1_2.png"}));
}

TEST_F(OnlineTest, GleichzeitigeSuchenUeberschreibenNichts)
{
    QList<QByteArray> bilder;
    for (QColor c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::cyan)}) {
        const QByteArray b = Png(c);
        // The size is read before the picture is appended, so it is this picture's index: the
        // first gets /0/x.png and the last /3/x.png. All end in x.png, so the four lookups want
        // the same file name.
        const QByteArray weg = "/" + QByteArray::number(bilder.size()) + "/x.png";
        server.setze("/" + QByteArray::number(bilder.size()) + "/getpicurls.php",
                     Text("OK\r\n" + server.basis().toLatin1() + weg));
        server.setze(weg, Bild(b));
        bilder << b;
    }
    QList<TOnlineThread*> laeufe;
    QList<Ergebnis*> ergebnisse;
    for (int i = 0; i < bilder.size(); ++i) {
        OnlineEinstellungen ei = e;
        // Each lookup asks its own page of the server for its own picture.
        ei.Bilddienstadresse = server.basis() + "/" + QString::number(i);
        auto* t = new TOnlineThread(ei, nullptr);
        t->FreeOnTerminate = false;
        t->Herstellername = "Abc";
        // Allocated singly because the recorder keeps a reference to it; each is deleted below
        // together with its lookup.
        ergebnisse << new Ergebnis;
        Aufzeichnen(t, *ergebnisse.last(), &empfaenger);
        laeufe << t;
    }
    // Started only once all are set up, so that their downloads can overlap.
    for (TOnlineThread* t : laeufe)
        t->Resume();
    Abwarten(ergebnisse);
    QList<QByteArray> gefunden;
    for (int i = 0; i < laeufe.size(); ++i) {
        const QString datei = ergebnisse[i]->datei.toQString();
        EXPECT_FALSE(datei.isEmpty());
        gefunden << Inhalt(datei);
        delete laeufe[i];
        delete ergebnisse[i];
    }
    // Which lookup gets which name depends on timing, so the names are not checked. Each file is
    // read under the name its own lookup reported, and the sorted contents must match the four
    // pictures: one overwritten file would show up as a duplicate and a gap.
    std::sort(gefunden.begin(), gefunden.end());
    std::sort(bilder.begin(), bilder.end());
    EXPECT_EQ(gefunden, bilder);
    EXPECT_EQ(Dateien().size(), 4);
}

TEST_F(OnlineTest, ZeitgrenzenGegenStockendeServer)
{
    e.AnfrageZeitMs = 300;
    e.DownloadZeitMs = 300;
    // The service stalls, and after 300 ms this counts as a failed request, so NichtGefunden is
    // not sent.
    server.setze("/getpicurls.php", {200, {}, {}, true, false});
    EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Fertig:"}));

    Antwort("OK\r\n{b}/steht.png\r\n{b}/geht.png");
    // A stalled download uses up only its own 300 ms, and the next address is tried.
    server.setze("/steht.png", {200, {}, {}, true, false});
    server.setze("/geht.png", Bild(Png(Qt::green)));
    EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Laden", "Fertig:inet_Abc_geht.png"}));
}

TEST_F(OnlineTest, ZeitgrenzeDerGanzenSuche)
{
    e.DownloadZeitMs = 200;
    // At 200 ms for each address, the total of 500 ms runs out during the third. That makes about
    // four requests with the one to the service, while all ten stalled ones would take 2 s.
    e.GesamtZeitMs = 500;
    QByteArray antwort = "OK";
    for (int i = 0; i < 10; ++i) {
        const QByteArray weg = "/steht" + QByteArray::number(i) + ".png";
        antwort += "\r\n{b}" + weg;
        server.setze(weg, {200, {}, {}, true, false});
    }
    Antwort(antwort + "\r\n{b}/geht.png");
    server.setze("/geht.png", Bild(Png(Qt::green)));
    // Unlike a timeout of the service, running out of time among the addresses is reported as
    // NichtGefunden.
    EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Laden", "NichtGefunden", "Fertig:"}));
    // The budget ran out after a few addresses; the last was never tried.
    EXPECT_LE(server.anfragen.size(), 5);
    EXPECT_FALSE(server.ziele().contains("/geht.png"));
}

TEST_F(OnlineTest, ZertifikateWerdenGeprueft)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    const QSslConfiguration tls = TestTlsKonfiguration();
    TestHttpServer https(&tls);
    https.setze("/getpicurls.php",
                Text("OK\r\n" + https.basis().toLatin1() + "/p/1.png\r\n" + https.basis().toLatin1() + "/runter\r\n"));
    https.setze("/p/1.png", Weiter(server.basis().toLatin1() + "/p/1.png"));
    https.setze("/runter", Weiter(server.basis().toLatin1() + "/p/1.png"));
    server.setze("/p/1.png", Bild(Png(Qt::red)));
    e.Bilddienstadresse = https.basis();
    // A certificate nobody vouches for: nothing is asked.
    EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Fertig:"}));
    // The handshake fails before any HTTP is sent, so the server records no request.
    EXPECT_TRUE(https.anfragen.isEmpty());

    // Once trusted the same server answers, and a redirect from https down to
    // http is still refused.
    const QSslConfiguration vorher = QSslConfiguration::defaultConfiguration();
    QSslConfiguration vertraut = vorher;
    vertraut.addCaCertificate(tls.localCertificate());
    // The default configuration applies to the whole process. It is put back right after the run
    // and before the checks, so later tests start from the old one.
    QSslConfiguration::setDefaultConfiguration(vertraut);
    const Ergebnis r = Lauf();
    QSslConfiguration::setDefaultConfiguration(vorher);
    EXPECT_EQ(r.ereignisse, QStringList({"Start", "Laden", "NichtGefunden", "Fertig:"}));
    // The two https addresses were requested, but neither redirect target was, as the empty list
    // of the http server confirms.
    EXPECT_EQ(https.ziele(), QList<QByteArray>({"/getpicurls.php", "/p/1.png", "/runter"}));
    EXPECT_TRUE(server.anfragen.isEmpty());
}

// Messages of the whole program while a proxy lookup runs.
QStringList& Meldungen()
{
    static QStringList m;
    return m;
}
// Qt calls the message handler in whatever thread logs, so a lookup's thread and the main thread
// may append at the same time.
std::mutex meldungenSperre;
void Mitschreiben(QtMsgType, const QMessageLogContext&, const QString& text)
{
    std::lock_guard l(meldungenSperre);
    Meldungen() << text;
}

TEST_F(OnlineTest, UeberDenProxy)
{
    const QByteArray bild = Png(Qt::magenta);
    TestProxy proxy(server.port(), "anna", "Geh3im!Wort");
    // The service's host exists only behind the proxy.
    e.Bilddienstadresse = "http://pictures.example.org";
    e.Proxy = {"127.0.0.1", QString::number(proxy.port()), "anna", "Geh3im!Wort"};
    server.setze("/getpicurls.php", Text("OK\r\nhttp://pictures.example.org/p/12345.png"));
    server.setze("/p/12345.png", Bild(bild));

    Meldungen().clear();
    const QtMessageHandler alt = qInstallMessageHandler(Mitschreiben);
    // Guarantees at least one recorded message. Without it, a handler that was never called would
    // make the password check below pass on an empty list.
    qDebug() << "lookup through the proxy";
    const Ergebnis r = Lauf();
    // The old handler returns before the checks, so the list no longer grows while it is read.
    qInstallMessageHandler(alt);
    EXPECT_EQ(r.ereignisse, QStringList({"Start", "Laden", "Fertig:inet_Abc_12345.png"}));
    EXPECT_EQ(Inhalt("inet_Abc_12345.png"), bild);
    // The proxy receives complete addresses, while the server behind it sees only their paths.
    EXPECT_EQ(
        proxy.ziele,
        QList<QByteArray>({"http://pictures.example.org/getpicurls.php", "http://pictures.example.org/p/12345.png"}));
    EXPECT_EQ(server.ziele(), QList<QByteArray>({"/getpicurls.php", "/p/12345.png"}));
    EXPECT_EQ(server.anfragen[0].koerper, "id=Abc&item=%31%32%33%34%35&version=%33%38%36&program=TQ&");
    ASSERT_FALSE(Meldungen().isEmpty());
    // Only the beginning of the password is searched for, so a message that cut it short would be
    // found too.
    for (const QString& m : Meldungen())
        EXPECT_FALSE(m.contains("Geh3im")) << m.toStdString();

    // A wrong password gets nowhere.
    server.anfragen.clear();
    e.Proxy.Passwort = "falsch";
    EXPECT_EQ(Lauf().ereignisse, QStringList({"Start", "Fertig:"}));
    EXPECT_TRUE(server.anfragen.isEmpty());
    // Shows that the proxy itself turned the lookup away, and that it did not fail somewhere
    // earlier.
    EXPECT_GT(proxy.abgewiesen, 0);
}

TEST_F(OnlineTest, ProxyPortMussGanzzahlSein)
{
    e.Proxy.Server = "127.0.0.1";
    // The whole text must be a number: "12a" is refused although it starts with digits. The range
    // counts too, as 70000 is above 65535, the highest port, and -1 is below 0.
    for (const char* port : {"abc", "", "70000", "-1", "12a"}) {
        e.Proxy.Port = port;
        try {
            // The constructor itself throws, before anything is started, so the line after it is
            // reached only if the port was accepted.
            TOnlineThread t(e, nullptr);
            ADD_FAILURE() << "accepted " << port;
        } catch (const EConvertError& f) {
            EXPECT_EQ(f.message(), QStringLiteral("'%1' is not a valid integer value").arg(port));
        }
    }
    e.Proxy.Port = "3128";
    // The temporary is destroyed without ever being resumed, so a lookup that never ran must also
    // be able to go away.
    EXPECT_NO_THROW(TOnlineThread(e, nullptr));
    // Without a proxy server the port is not read.
    e.Proxy = {"", "abc", "", ""};
    EXPECT_NO_THROW(TOnlineThread(e, nullptr));
}
}
