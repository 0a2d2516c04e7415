#pragma once
// A small HTTP server on 127.0.0.1 for the update tests: each path answers as
// the test says (status, body, announced length, a slow answer, or none). It
// talks to nobody else, and the program's HTTPS rule is relaxed for this
// address only through the update check's test switch.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMap>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "update/UpdateAddress.h"

struct ServedAnswer {
  int status = 200;
  QByteArray body;
  bool announceLength = true;  // send Content-Length (else the body ends with the connection)
  int delayMs = 0;             // wait this long before answering
  bool never = false;          // never answer
  QByteArray headers;          // more header lines, each ending "\r\n"
};

class LoopbackServer {
 public:
  LoopbackServer() {
    UpdateAddress::LoopbackHttpForTests = true;
    // A proxy set in the environment must not stand between the test and
    // its own server.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    EXPECT_TRUE(server_.listen(QHostAddress(QHostAddress::LocalHost), 0));
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
      }
    });
  }
  ~LoopbackServer() { UpdateAddress::LoopbackHttpForTests = false; }

  QUrl Url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
  }
  void Serve(const QString& path, const ServedAnswer& answer) { answers_[path] = answer; }
  // Paths asked for, in order.
  QStringList requests;

 private:
  void Read(QTcpSocket* socket) {
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n")) return;
    const QList<QByteArray> line = buffer.left(buffer.indexOf("\r\n")).split(' ');
    pending_.remove(socket);
    const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
    requests.append(path);
    const ServedAnswer answer = answers_.value(path, ServedAnswer{404, "Not Found", true, 0, false});
    if (answer.never) return;
    QPointer<QTcpSocket> guarded(socket);
    auto reply = [guarded, answer] {
      if (!guarded) return;
      QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nConnection: close\r\n";
      if (answer.announceLength) head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
      head += answer.headers;
      guarded->write(head + "\r\n");
      guarded->write(answer.body);
      guarded->disconnectFromHost();
    };
    if (answer.delayMs > 0)
      QTimer::singleShot(answer.delayMs, socket, reply);
    else
      reply();
  }

  QTcpServer server_;
  QMap<QString, ServedAnswer> answers_;
  QMap<QTcpSocket*, QByteArray> pending_;
};

// Runs the event loop until `done` or the time is up; false when it is.
inline bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}
