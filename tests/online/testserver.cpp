#include "testserver.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
constexpr const char* Zertifikat = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUXxNJC5CZSwrFnQ0MXaNiXlpw3HQwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNzA5MDczNFoYDzIxMjYxMTIz
MDkwNzM0WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARj8wrSIm/7dJ88aetuqnRxPdFVliQSnbKqEeXj+EZ7hrWkiFOx+Pu1
mkbVlUMsnBOEI+ruD5q/e27neCkBuF+1o2QwYjAdBgNVHQ4EFgQUxG+o6LLSEsPY
sO5dtFrYuiwBKl4wHwYDVR0jBBgwFoAUxG+o6LLSEsPYsO5dtFrYuiwBKl4wDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC
IQD5aiRWq3iJMbTqDxeRqL/iklzV1bjj0R+gChtnoA3OrwIhAMXVOJsqbTfW4yYG
KF8Ar7C7VZstAZ+eA51RWZ2zadOo
-----END CERTIFICATE-----
)";
// Test key of the certificate above; it protects nothing.
constexpr const char* Schluessel = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQge2TdOb4dGUcvEwi1
TVjazT182o1U2JsPFiNhNlAypc+hRANCAARj8wrSIm/7dJ88aetuqnRxPdFVliQS
nbKqEeXj+EZ7hrWkiFOx+Pu1mkbVlUMsnBOEI+ruD5q/e27neCkBuF+1
-----END PRIVATE KEY-----
)";

// Head and body of one request once it is complete in buf; false while
// bytes are missing.
bool Zerlegen(const QByteArray& buf, TestAnfrage& a, QByteArray& rohkopf)
{
    const int ende = buf.indexOf("\r\n\r\n");
    if (ende < 0)
        return false;
    rohkopf = buf.left(ende + 4);
    const QList<QByteArray> zeilen = buf.left(ende).split('\n');
    const QList<QByteArray> erste = zeilen.value(0).trimmed().split(' ');
    a.methode = erste.value(0);
    a.ziel = erste.value(1);
    a.kopf.clear();
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const int p = zeilen[i].indexOf(':');
        if (p > 0)
            a.kopf[zeilen[i].left(p).trimmed().toLower()] = zeilen[i].mid(p + 1).trimmed();
    }
    const qsizetype laenge = a.kopf.value("content-length", "0").toLongLong();
    if (buf.size() < ende + 4 + laenge)
        return false;
    a.koerper = buf.mid(ende + 4, laenge);
    return true;
}

// Adds what arrived on s to its bytes so far; true once, when they hold a
// whole request.
bool AnfrageFertig(QTcpSocket* s, TestAnfrage& a, QByteArray& rohkopf)
{
    const QByteArray buf = s->property("puffer").toByteArray() + s->readAll();
    s->setProperty("puffer", buf);
    if (s->property("fertig").toBool() || !Zerlegen(buf, a, rohkopf))
        return false;
    s->setProperty("fertig", true);
    return true;
}

QByteArray Statustext(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    default: return "Status";
    }
}
}

QSslConfiguration TestTlsKonfiguration()
{
    QSslConfiguration c;
    c.setLocalCertificate(QSslCertificate(QByteArray(Zertifikat)));
    c.setPrivateKey(QSslKey(QByteArray(Schluessel), QSsl::Ec));
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    return c;
}

TestHttpServer::TestHttpServer(const QSslConfiguration* tls) : tls_(tls != nullptr)
{
    if (tls) {
        auto* s = new QSslServer;
        s->setSslConfiguration(*tls);
        server_.reset(s);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &TestHttpServer::annehmen);
    server_->listen(QHostAddress::LocalHost, 0);
}

TestHttpServer::~TestHttpServer() = default;

quint16 TestHttpServer::port() const
{
    return server_->serverPort();
}

QString TestHttpServer::basis() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? "https" : "http").arg(port());
}

QList<QByteArray> TestHttpServer::ziele() const
{
    QList<QByteArray> r;
    for (const TestAnfrage& a : anfragen)
        r << a.ziel;
    return r;
}

void TestHttpServer::annehmen()
{
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { bearbeiten(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        if (s->bytesAvailable() > 0)
            bearbeiten(s);
    }
}

void TestHttpServer::bearbeiten(QTcpSocket* s)
{
    TestAnfrage a;
    QByteArray rohkopf;
    if (!AnfrageFertig(s, a, rohkopf))
        return;
    anfragen << a;
    const TestAntwort antwort = antworten_.value(a.ziel, TestAntwort{404, "not here", {}, false, false});
    if (antwort.stocken)
        return;
    QByteArray r = "HTTP/1.1 " + QByteArray::number(antwort.status) + ' ' + Statustext(antwort.status) + "\r\n";
    for (const auto& [name, wert] : antwort.kopf)
        r += name + ": " + wert + "\r\n";
    if (!antwort.ohneLaenge)
        r += "Content-Length: " + QByteArray::number(antwort.koerper.size()) + "\r\n";
    r += "Connection: close\r\n\r\n" + antwort.koerper;
    s->write(r);
    s->disconnectFromHost();
}

TestProxy::TestProxy(quint16 zielPort, QByteArray benutzer, QByteArray passwort)
    : server_(std::make_unique<QTcpServer>()), zielPort_(zielPort)
{
    if (!benutzer.isEmpty())
        erwartet_ = "Basic " + (benutzer + ':' + passwort).toBase64();
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &TestProxy::annehmen);
    server_->listen(QHostAddress::LocalHost, 0);
}

TestProxy::~TestProxy() = default;

quint16 TestProxy::port() const
{
    return server_->serverPort();
}

void TestProxy::annehmen()
{
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        s->setParent(this);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { bearbeiten(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

void TestProxy::bearbeiten(QTcpSocket* s)
{
    TestAnfrage a;
    QByteArray rohkopf;
    if (!AnfrageFertig(s, a, rohkopf))
        return;
    if (!erwartet_.isEmpty() && a.kopf.value("proxy-authorization") != erwartet_) {
        ++abgewiesen;
        s->write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"test\"\r\n"
                 "Content-Length: 0\r\nConnection: close\r\n\r\n");
        s->disconnectFromHost();
        return;
    }
    ziele << a.ziel;
    // Absolute form to origin form; the proxy's own headers stay here.
    QByteArray pfad = a.ziel;
    if (const int p = pfad.indexOf("://"); p >= 0) {
        const int q = pfad.indexOf('/', p + 3);
        pfad = q < 0 ? QByteArray("/") : pfad.mid(q);
    }
    QByteArray anfrage = a.methode + ' ' + pfad + " HTTP/1.1\r\n";
    const QList<QByteArray> zeilen = rohkopf.trimmed().split('\n');
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QByteArray z = zeilen[i].trimmed();
        const QByteArray name = z.left(z.indexOf(':')).toLower();
        if (!name.startsWith("proxy-") && name != "connection")
            anfrage += z + "\r\n";
    }
    anfrage += "Connection: close\r\n\r\n" + a.koerper;
    auto* ziel = new QTcpSocket(s);
    connect(ziel, &QTcpSocket::connected, ziel, [ziel, anfrage] { ziel->write(anfrage); });
    connect(ziel, &QTcpSocket::readyRead, s, [ziel, s] { s->write(ziel->readAll()); });
    connect(ziel, &QTcpSocket::disconnected, s, [ziel, s] {
        s->write(ziel->readAll());
        s->disconnectFromHost();
    });
    ziel->connectToHost(QHostAddress::LocalHost, zielPort_);
}
