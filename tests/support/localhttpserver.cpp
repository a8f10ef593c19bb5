/*
 * Serves each accepted socket on the test's thread. Bytes are buffered until the request head
 * ends, the target is recorded under the mutex, and the current handler picks the Reply. That
 * reply is written whole, split around a timed pause, or replaced by an abort.
 */
#include "tests/support/localhttpserver.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

LocalHttpServer::LocalHttpServer()
{
    // Installs a 200 reply with an empty body, so a request that arrives before any setBody or
    // setHandler still gets an answer.
    setBody(QByteArray());
    QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
        while (QTcpSocket *socket = server.nextPendingConnection())
            serve(socket);
    });
}

bool LocalHttpServer::listen()
{
    // Port 0 lets the system choose a free port; endpoint reads that port back, so call listen
    // first.
    return server.listen(QHostAddress::LocalHost, 0);
}

QString LocalHttpServer::endpoint() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
}

void LocalHttpServer::setHandler(Handler h)
{
    handler = std::move(h);
}

void LocalHttpServer::setBody(const QByteArray &body)
{
    handler = [body](const QByteArray &) {
        Reply reply;
        reply.body = body;
        return reply;
    };
}

QList<QByteArray> LocalHttpServer::targets() const
{
    QMutexLocker locker(&lock);
    return seen;
}

int LocalHttpServer::countFor(const QString &city) const
{
    int count = 0;
    for (const QByteArray &target : targets()) {
        // With no '?', indexOf gives -1 and left keeps the whole target; mid(1) drops the leading
        // slash, so "/New%20York?q=1" counts for "New York".
        const QByteArray path = target.left(target.indexOf('?'));
        if (QUrl::fromPercentEncoding(path.mid(1)) == city)
            ++count;
    }
    return count;
}

void LocalHttpServer::clearTargets()
{
    QMutexLocker locker(&lock);
    seen.clear();
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto request = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
        request->append(socket->readAll());
        if (!request->contains("\r\n\r\n"))
            return;
        const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
        const QByteArray target = line.size() >= 2 ? line.at(1) : QByteArray();
        {
            QMutexLocker locker(&lock);
            seen.append(target);
        }
        request->clear();
        const Reply reply = handler(target);
        if (reply.drop) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        const QByteArray head = QByteArray("HTTP/1.1 ") + QByteArray::number(reply.status)
            + (reply.status == 200 ? " OK" : " Error") + "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
            + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        // Split: the head and the first part now, the rest after the pause.
        // Whole: everything after the pause.
        const QByteArray all = head + reply.body;
        // Example: with a 40-byte head, a 12-byte body and splitAt 5, 45 bytes go now and 7 after
        // the pause; a splitAt above 12 sends everything now, and -1 sends nothing now.
        const int now = reply.splitAt < 0 ? 0 : head.size() + qMin(reply.splitAt, reply.body.size());
        socket->write(all.left(now));
        socket->flush();
        // The socket can be deleted once the client disconnects, so the delayed write first checks
        // that it still exists.
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(qMax(0, reply.pauseMs), socket, [guarded, later = all.mid(now)] {
            if (!guarded)
                return;
            guarded->write(later);
            guarded->disconnectFromHost();
        });
    });
}
