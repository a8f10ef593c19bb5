// A small HTTP server on 127.0.0.1 for tests that run curl: it answers every
// GET with what the test's handler returns, optionally in two parts with a
// pause between them, and remembers the request targets it saw. It runs on
// the test's thread, so the test must keep its event loop turning (QTRY_*).
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QTcpServer>

#include <functional>

class LocalHttpServer
{
public:
    struct Reply {
        QByteArray body;
        int status = 200;
        int splitAt = -1;   // body bytes sent before the pause; -1 sends it whole
        int pauseMs = 0;    // before the rest (or before the whole reply)
        bool drop = false;  // close the connection without answering
    };
    using Handler = std::function<Reply(const QByteArray &target)>;

    LocalHttpServer();
    bool listen();
    // "http://127.0.0.1:<port>": the weather endpoint setting for this server.
    QString endpoint() const;
    void setHandler(Handler handler);
    // Answers every request with body.
    void setBody(const QByteArray &body);
    // Raw request targets, oldest first (path and query as curl sent them).
    QList<QByteArray> targets() const;
    // Targets whose path segment decodes to city.
    int countFor(const QString &city) const;
    void clearTargets();

private:
    void serve(QTcpSocket *socket);

    QTcpServer server;
    Handler handler;
    mutable QMutex lock;
    QList<QByteArray> seen;
};
