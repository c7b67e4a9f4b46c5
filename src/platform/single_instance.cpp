#include "platform/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace tsubura {

SingleInstance::SingleInstance(const QString &lockPath) : lock_(lockPath) {
    // Never stale while its owner lives; a dead owner's lock is removed by tryLock.
    lock_.setStaleLockTime(0);
    // A copy that has just started the launcher and is ending may still hold it for a moment.
    acquired_ = lock_.tryLock(2000);
}

QString SingleInstance::defaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath() + QStringLiteral("/tsubura-") + qEnvironmentVariable("USER");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/tsubura.lock");
}

}  // namespace tsubura
