#include "platform/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace tsubura {

SingleInstance::SingleInstance(const QString &lockPath, int waitMs) : lock_(lockPath) {
    // Never stale while its owner lives; a dead owner's lock is removed by tryLock.
    lock_.setStaleLockTime(0);
    acquired_ = lock_.tryLock(waitMs);
}

QString SingleInstance::defaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath() + QStringLiteral("/tsubura-") + qEnvironmentVariable("USER");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/tsubura.lock");
}

}  // namespace tsubura
