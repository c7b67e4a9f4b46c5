#include "platform/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace tsubura {

namespace {

const QByteArray kRaiseRequest = "raise\n";
const QByteArray kRaised = "raised\n";

}  // namespace

bool SingleInstance::takeLock(int waitMs) {
    // Never stale while its owner lives; a dead owner's lock is removed by tryLock.
    lock_.setStaleLockTime(0);
    return lock_.tryLock(waitMs);
}

void SingleInstance::makePrivateFolder(const QString &folder) { (void)::mkdir(QFile::encodeName(folder).constData(), 0700); }

bool SingleInstance::answerRaiseRequests(std::function<void()> raise) {
    if (!acquired_) return false;
    auto listener = std::make_unique<QLocalServer>();
    QLocalServer *server = listener.get();
    // A socket left by a copy that died; the lock says no copy uses it now.
    QLocalServer::removeServer(raiseServerName());
    if (!server->listen(raiseServerName())) return false;
    raiseListener_ = std::move(listener);
    QObject::connect(server, &QLocalServer::newConnection, server, [server, raise = std::move(raise)] {
        while (QLocalSocket *socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, raise] {
                if (!socket->canReadLine()) return;
                if (socket->readLine() == kRaiseRequest) {
                    raise();
                    socket->write(kRaised);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

bool SingleInstance::raiseRunningCopy(int waitMs) const {
    if (lockPath_.isEmpty()) return false;
    const QDeadlineTimer deadline(waitMs);
    QLocalSocket socket;
    // A copy that has only just taken the lock may not listen yet.
    for (;;) {
        socket.connectToServer(raiseServerName());
        if (socket.waitForConnected(int(deadline.remainingTime()))) break;
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    socket.write(kRaiseRequest);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(int(deadline.remainingTime()))) answer += socket.readAll();
    return answer == kRaised;
}

bool SingleInstance::isPrivateFolder(const QString &folder) {
    struct stat st {};
    // Without a trailing "/", which would make lstat follow a link.
    if (::lstat(QFile::encodeName(QDir::cleanPath(folder)).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace tsubura
