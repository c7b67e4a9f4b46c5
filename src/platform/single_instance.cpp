#include "platform/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace tsubura {

namespace {

QString runtimeFolder() { return qEnvironmentVariable("XDG_RUNTIME_DIR"); }

const QByteArray kRaiseRequest = "raise\n";
const QByteArray kRaised = "raised\n";

QString cacheFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/tsubura");
}

}  // namespace

SingleInstance::SingleInstance(const QString &lockPath, int waitMs) : lockPath_(lockPath), lock_(lockPath) {
    if (lockPath.isEmpty()) return;
    // Never stale while its owner lives; a dead owner's lock is removed by tryLock.
    lock_.setStaleLockTime(0);
    acquired_ = lock_.tryLock(waitMs);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::raiseServerName() const {
    const QFileInfo lock(lockPath_);
    return lock.path() + QLatin1Char('/') + lock.completeBaseName() + QStringLiteral(".raise");
}

bool SingleInstance::answerRaiseRequests(std::function<void()> raise) {
    if (!acquired_) return false;
    raiseServer_ = std::make_unique<QLocalServer>();
    QLocalServer *server = raiseServer_.get();
    // A socket left by a copy that died; the lock says no copy uses it now.
    QLocalServer::removeServer(raiseServerName());
    if (!server->listen(raiseServerName())) {
        raiseServer_.reset();
        return false;
    }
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

QStringList SingleInstance::lockFolderCandidates() {
    QStringList folders;
    for (const QString &folder : {runtimeFolder(), cacheFolder()})
        if (!folder.isEmpty()) folders << folder;
    return folders;
}

QString SingleInstance::defaultLockPath() {
    // Without a runtime folder the lock once went to /tmp, where another account could make the
    // folder first and so keep every copy of the program from starting.
    const QString runtime = runtimeFolder();
    if (!runtime.isEmpty() && isPrivateFolder(runtime)) return runtime + QStringLiteral("/tsubura.lock");
    const QString cache = cacheFolder();
    if (cache.isEmpty()) return QString();
    if (QDir().mkpath(QFileInfo(cache).path())) (void)::mkdir(QFile::encodeName(cache).constData(), 0700);
    return isPrivateFolder(cache) ? cache + QStringLiteral("/tsubura.lock") : QString();
}

}  // namespace tsubura
