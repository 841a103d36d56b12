/*
 * Looks up picture addresses for one item at the picture service and stores the first usable
 * picture in the picture folder, on a thread of its own. run creates a Lauf, which first fetches
 * the reply lines and then works through them; both steps use holen, which enforces the limits on
 * size, time and redirects. An exception ends the run and leaves its message in fehler_. After the
 * thread has finished, FertigMelden reports the result through zustellen, which runs event
 * handlers strictly one after another.
 */
#include "online/onlinethread.h"

#include "model/texte.h"
#include "online/onlinetext.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {
const QByteArray AgentAnfrage = QByteArray(Produktname) + ' ' + Versionstext;
constexpr const char* AgentDownload =
    "Mozilla/5.0 (Windows; U; Windows NT 5.1; de-DE; rv:1.7.10) Gecko/20050717 Firefox/1.0.6";
constexpr const char* Inhaltstyp = "application/x-www-form-urlencoded";
constexpr const char* Anfrageseite = "/getpicurls.php";
constexpr std::string_view StatusOk = "OK";
constexpr const char* TxtNichtGefunden = "404 - Not found";
constexpr const char* TxtKeineGanzzahl = "'%1' is not a valid integer value";
constexpr int MaxWeiterleitungen = 5;

// Goes through UTF-16, so that names with characters outside the local code page reach the file
// system intact.
fs::path Pfad(const QString& s)
{
    return fs::path(s.toStdU16String());
}

// Applied to the first address and again to each redirect target. A reply line without scheme or
// host fails here as well.
bool Erlaubt(const QUrl& u)
{
    const QString s = u.scheme().toLower();
    return u.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty();
}

// Byte for byte; both files are small (the download is capped).
bool GleicherInhalt(QFile& a, const QString& pfad)
{
    QFile b(pfad);
    // Unequal sizes settle the question without reading. The seek is needed because writing and
    // decoding have moved the position of a.
    if (!b.open(QIODevice::ReadOnly) || b.size() != a.size() || !a.seek(0))
        return false;
    while (!a.atEnd()) {
        const QByteArray x = a.read(64 * 1024);
        // An empty block before the end means a read error and counts as different.
        if (x.isEmpty() || x != b.read(x.size()))
            return false;
    }
    return true;
}

struct Abruf {
    bool ok = false;
    QString fehler;
};
}

// The work of one run; lives on the lookup's thread with its network client.
class TOnlineThread::Lauf {
public:
    // The overall time starts here, so the service request uses up part of it before the first
    // download.
    explicit Lauf(TOnlineThread& t) : t_(t), gesamt_(t.e_.GesamtZeitMs)
    {
        // NoProxy is set explicitly; otherwise the proxy set for the whole application would
        // apply.
        if (t.e_.Proxy.Server.isEmpty())
            nam_.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        else
            nam_.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, t.e_.Proxy.Server, t.proxyPort_, t.e_.Proxy.Benutzer,
                                        t.e_.Proxy.Passwort));
        // With this policy Qt holds each redirect until redirectAllowed is emitted, which lets
        // holen check the target first.
        nam_.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
    }

    void BildadressenAnfragen()
    {
        t_.melde([](TOnlineThread* s) { emit s->OnStart(s); });
        const QByteArray koerper = AnfrageKoerper(t_.Herstellername, t_.Artikelnummer).toByteArray();
        QByteArray antwort;
        QBuffer puffer(&antwort);
        puffer.open(QIODevice::WriteOnly);
        const QUrl adresse(t_.e_.Bilddienstadresse + QLatin1String(Anfrageseite));
        const Abruf a = holen(adresse, AgentAnfrage, &koerper, puffer, t_.e_.MaxAntwortBytes, t_.e_.AnfrageZeitMs);
        // A failed service request ends the run, whereas a failed picture download only moves on
        // to the next address.
        if (!a.ok)
            throw Exception(a.fehler);
        zeilen_ = AntwortZeilen(antwort);
    }

    void BildHerunterladen()
    {
        // An empty reply is reported as an event only and leaves no error text; a list without a
        // usable picture also throws.
        if (zeilen_.empty()) {
            t_.melde([](TOnlineThread* s) { emit s->OnNichtGefunden(s); });
            return;
        }
        t_.melde([](TOnlineThread* s) { emit s->OnLaden(s); });
        const QString ordner = t_.e_.Bilderverzeichnis;
        if (!ordner.isEmpty())
            QDir().mkdir(ordner);
        // The first line is the status and the addresses follow from index 1. A status other than
        // OK is reported, but the addresses are still tried.
        t_.status_ = zeilen_.front();
        if (t_.status_ != StatusOk) {
            const AnsiString status = t_.status_;
            t_.melde([status](TOnlineThread* s) { emit s->OnStatus(s, status); });
        }
        for (std::size_t i = 1; i < zeilen_.size(); ++i) {
            if (t_.isInterruptionRequested())
                throw Exception(QStringLiteral("Lookup stopped"));
            // A long list of slow addresses must not keep the lookup going.
            if (gesamt_.hasExpired())
                break;
            const AnsiString& zeile = zeilen_[i];
            const AnsiString name = Bilddateiname(t_.Herstellername, Dateiteil(zeile));
            // Downloads go to a file of their own; only a good picture is moved
            // into place, so nothing in the folder is ever overwritten.
            QTemporaryFile temp(ordner.isEmpty() ? QString()
                                                 : QDir(ordner).filePath(QStringLiteral(".inet-XXXXXX.part")));
            // The temporary file lies in the picture folder itself, so the later hard link stays
            // within one file system.
            if (ordner.isEmpty() || !temp.open())
                throw Exception(
                    QStringLiteral("Cannot create file \"%1\"").arg(QDir(ordner).filePath(name.toQString())));
            const QUrl adresse(zeile.toQString(), QUrl::TolerantMode);
            const Abruf a = holen(adresse, AgentDownload, nullptr, temp, t_.e_.MaxBildBytes, t_.e_.DownloadZeitMs);
            // The flush puts buffered bytes into the file before it is decoded and linked. On
            // continue, temp goes out of scope and its file is removed.
            if (!a.ok || !temp.flush() || !LesbaresBild(temp))
                continue;
            const std::optional<QString> abgelegt = Ablegen(temp, ordner, name.toQString());
            if (!abgelegt)
                throw Exception(
                    QStringLiteral("Cannot create file \"%1\"").arg(QDir(ordner).filePath(name.toQString())));
            t_.bilddatei_ = AnsiString::fromQString(*abgelegt);
            return;
        }
        t_.melde([](TOnlineThread* s) { emit s->OnNichtGefunden(s); });
        throw EOnlineError(QString::fromLatin1(TxtNichtGefunden));
    }

private:
    // Fetches one address into ziel: http and https only (also after a
    // redirect, never from https down to http), at most maxBytes, within zeitMs.
    Abruf holen(const QUrl& url, const QByteArray& agent, const QByteArray* post, QIODevice& ziel, qint64 maxBytes,
                int zeitMs)
    {
        if (!Erlaubt(url))
            return {false, QStringLiteral("Only http and https addresses are fetched")};
        // The smaller limit counts: with 30000 ms allowed but 4000 ms left overall, the fetch gets
        // 4000 ms.
        zeitMs = int(std::min<qint64>(zeitMs, gesamt_.remainingTime()));
        if (zeitMs <= 0)
            return {false, QStringLiteral("Time limit reached")};
        QNetworkRequest req(url);
        req.setHeader(QNetworkRequest::UserAgentHeader, agent);
        req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        req.setMaximumRedirectsAllowed(MaxWeiterleitungen);
        if (post)
            req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(Inhaltstyp));
        // Declared before the event loop, so destroyed after it. By then the connections bound to
        // the loop are gone, and the dying reply cannot call lambdas whose variables no longer
        // exist.
        std::unique_ptr<QNetworkReply> r(post ? nam_.post(req, *post) : nam_.get(req));

        QEventLoop schleife;
        QString grund;
        qint64 gelesen = 0;
        QUrl aktuell = url;
        // Only the first reason is kept. It is set before abort, because abort can emit signals at
        // once and lesen must then take no more data.
        auto abbrechen = [&](const QString& g) {
            if (grund.isEmpty())
                grund = g;
            r->abort();
        };
        auto lesen = [&] {
            while (grund.isEmpty() && r->bytesAvailable() > 0) {
                const QByteArray b = r->read(64 * 1024);
                if (b.isEmpty())
                    break;
                gelesen += b.size();
                // Checked before writing, so ziel never receives more than maxBytes.
                if (gelesen > maxBytes)
                    return abbrechen(QStringLiteral("Reply too large"));
                if (ziel.write(b) != b.size())
                    return abbrechen(QStringLiteral("Cannot write the download"));
            }
        };
        QObject::connect(r.get(), &QNetworkReply::readyRead, &schleife, lesen);
        // Stops an oversized reply before its body arrives. The header may be absent, so lesen
        // counts the bytes as well.
        QObject::connect(r.get(), &QNetworkReply::metaDataChanged, &schleife, [&] {
            const QVariant laenge = r->header(QNetworkRequest::ContentLengthHeader);
            if (laenge.isValid() && laenge.toLongLong() > maxBytes)
                abbrechen(QStringLiteral("Reply too large"));
        });
        // Inside this lambda ziel is the new address and hides the output device. A relative
        // target is resolved against the latest address, not the first one.
        QObject::connect(r.get(), &QNetworkReply::redirected, &schleife, [&](const QUrl& ziel) {
            const QUrl neu = aktuell.resolved(ziel);
            const bool abwaerts = aktuell.scheme().toLower() == QLatin1String("https")
                && neu.scheme().toLower() != QLatin1String("https");
            if (!Erlaubt(neu) || abwaerts)
                return abbrechen(QStringLiteral("Redirect refused"));
            aktuell = neu;
            emit r->redirectAllowed();
        });
        QObject::connect(r.get(), &QNetworkReply::finished, &schleife, &QEventLoop::quit);
        QTimer frist;
        frist.setSingleShot(true);
        QObject::connect(&frist, &QTimer::timeout, &schleife, [&] { abbrechen(QStringLiteral("Time limit reached")); });
        frist.start(zeitMs);
        QTimer wache;
        // The event loop does not notice an interruption request by itself, so it is polled every
        // 50 ms.
        QObject::connect(&wache, &QTimer::timeout, &schleife, [&] {
            if (t_.isInterruptionRequested())
                abbrechen(QStringLiteral("Lookup stopped"));
        });
        wache.start(50);
        // A reply that is already finished would not emit finished again to end the loop.
        if (!r->isFinished())
            schleife.exec();
        // Collects what is still buffered after the last readyRead. This can exceed a limit too,
        // so grund is tested afterwards, and before error(), which would only show the abort.
        lesen();
        if (!grund.isEmpty())
            return {false, grund};
        if (r->error() != QNetworkReply::NoError)
            return {false, r->errorString()};
        // Without a status code the attribute converts to 0 and the reply is refused.
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 200 || status > 299)
            return {false, QStringLiteral("HTTP status %1").arg(status)};
        return {true, {}};
    }

    static bool LesbaresBild(QFile& datei)
    {
        if (!datei.seek(0))
            return false;
        // Decodes the whole picture, so an error page sent in place of a picture is rejected
        // whatever its address ends in.
        QImageReader leser(&datei);
        return !leser.read().isNull();
    }

    // Moves the finished download into the folder under its name, or under
    // name_2.ext etc. when another picture has it; an equal picture already
    // there is taken as it is. Nothing existing is replaced. Returns the bare
    // name, nullopt when no file can be made.
    static std::optional<QString> Ablegen(QTemporaryFile& temp, const QString& ordner, const QString& name)
    {
        // QTemporaryFile creates its file for the owner only. A hard link shares the permissions
        // of the file, so they are widened before linking.
        temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                            | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        const QDir dir(ordner);
        for (int n = 1; n <= 1000; ++n) {
            const QString kandidat = NterDateiname(name, n);
            const QString pfad = dir.filePath(kandidat);
            if (QFileInfo::exists(pfad)) {
                if (GleicherInhalt(temp, pfad))
                    return kandidat;
                continue;
            }
            // A hard link never replaces a file that appeared meanwhile.
            std::error_code ec;
            // Both names now stand for the same file; removing the temporary name later leaves the
            // picture in place.
            fs::create_hard_link(Pfad(temp.fileName()), Pfad(pfad), ec);
            if (!ec)
                return kandidat;
            if (ec == std::errc::file_exists)
                continue;
            // A file system without hard links: a plain rename, checked first.
            if (!QFileInfo::exists(pfad) && temp.rename(pfad))
                return kandidat;
            return std::nullopt;
        }
        return std::nullopt;
    }

    TOnlineThread& t_;
    const QDeadlineTimer gesamt_;
    QNetworkAccessManager nam_;
    // Filled by BildadressenAnfragen and read by BildHerunterladen, so they have to run in that
    // order.
    std::vector<AnsiString> zeilen_;
};

TOnlineThread::TOnlineThread(const OnlineEinstellungen& einstellungen, ArtikelHandle artikel, QObject* parent)
    : QThread(parent), e_(einstellungen), artikel_(artikel)
{
    // Checked in the constructor, so a bad port throws to the creator before any thread runs.
    // Without a proxy server the port text is ignored.
    if (!e_.Proxy.Server.isEmpty())
        proxyPort_ = ProxyPort(e_.Proxy.Port);
    // After every event of the run: finished is queued behind them.
    connect(this, &QThread::finished, this, &TOnlineThread::FertigMelden, Qt::QueuedConnection);
}

TOnlineThread::~TOnlineThread()
{
    // run works on members of this object, so they must outlive it. The request makes a running
    // fetch stop at its next poll, which keeps the wait short.
    requestInterruption();
    wait();
}

quint16 TOnlineThread::ProxyPort(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    // "8080" passes; "70000", "-1" and an empty text throw.
    if (!ok || port < 0 || port > 65535)
        throw EConvertError(QString::fromLatin1(TxtKeineGanzzahl).arg(text));
    return quint16(port);
}

void TOnlineThread::run()
{
    try {
        // A local object, so its network client is also destroyed on this thread, before finished
        // is emitted.
        Lauf lauf(*this);
        lauf.BildadressenAnfragen();
        lauf.BildHerunterladen();
    } catch (const Exception& e) {
        fehler_ = e.message();
    } catch (const std::exception& e) {
        fehler_ = QString::fromLocal8Bit(e.what());
    }
}

void TOnlineThread::FertigMelden()
{
    // bilddatei_ is set only once a picture has been stored. deleteLater is used because zustellen
    // still accesses its members after this handler returns.
    zustellen([this] {
        emit OnFertig(this, bilddatei_, artikel_);
        if (FreeOnTerminate)
            deleteLater();
    });
}

void TOnlineThread::zustellen(std::function<void()> ereignis)
{
    wartend_.push_back(std::move(ereignis));
    // Reached when a handler runs an event loop of its own and another event arrives meanwhile;
    // the outer call delivers it after that handler returns.
    if (imHandler_)
        return;
    imHandler_ = true;
    while (!wartend_.empty()) {
        // Taken out of the queue before the call, since the handler may append further events.
        const std::function<void()> naechstes = std::move(wartend_.front());
        wartend_.pop_front();
        naechstes();
    }
    imHandler_ = false;
}
