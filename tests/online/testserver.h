#pragma once
// A small HTTP server (optionally over TLS) and an HTTP proxy, both on
// 127.0.0.1, for the lookup tests. They run on the test's thread, which waits
// in an event loop while a lookup runs.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <memory>

class QTcpServer;
class QTcpSocket;

struct TestAntwort {
    int status = 200;
    QByteArray koerper;
    QList<QPair<QByteArray, QByteArray>> kopf;  // further header lines
    bool stocken = false;                       // never answers
    bool ohneLaenge = false;                    // no Content-Length: the body ends with the connection
};

struct TestAnfrage {
    QByteArray methode, ziel;
    QMap<QByteArray, QByteArray> kopf;  // names in lower case
    QByteArray koerper;
};

class TestHttpServer : public QObject {
    Q_OBJECT
public:
    // With a TLS configuration the server speaks https.
    explicit TestHttpServer(const QSslConfiguration* tls = nullptr);
    ~TestHttpServer() override;

    quint16 port() const;
    QString basis() const;  // "http://127.0.0.1:port" (https with TLS)
    void setze(const QByteArray& pfad, const TestAntwort& a) { antworten_[pfad] = a; }
    // Forgets every answer and request.
    void leeren()
    {
        antworten_.clear();
        anfragen.clear();
    }
    QList<TestAnfrage> anfragen;
    QList<QByteArray> ziele() const;

private:
    void annehmen();
    void bearbeiten(QTcpSocket* s);
    std::unique_ptr<QTcpServer> server_;
    QMap<QByteArray, TestAntwort> antworten_;
    bool tls_ = false;
};

// Forwards every request to one HTTP server, whatever host it names, and
// wants Basic credentials when they are set.
class TestProxy : public QObject {
    Q_OBJECT
public:
    TestProxy(quint16 zielPort, QByteArray benutzer = {}, QByteArray passwort = {});
    ~TestProxy() override;

    quint16 port() const;
    QList<QByteArray> ziele;  // request targets as the client sent them
    int abgewiesen = 0;       // requests answered with 407

private:
    void annehmen();
    void bearbeiten(QTcpSocket* s);
    std::unique_ptr<QTcpServer> server_;
    quint16 zielPort_;
    QByteArray erwartet_;  // expected Proxy-Authorization value, empty for none
};

// A self-signed certificate for 127.0.0.1 with its key.
QSslConfiguration TestTlsKonfiguration();
