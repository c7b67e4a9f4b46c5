#include "platform/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tsubura {

namespace {

QString runtimeFolder() { return qEnvironmentVariable("XDG_RUNTIME_DIR"); }

QString cacheFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/tsubura");
}

}  // namespace

SingleInstance::SingleInstance(const QString &lockPath, int waitMs) : lockPath_(lockPath), lock_(lockPath) {
    if (lockPath.isEmpty()) return;
    acquired_ = takeLock(waitMs);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::raiseServerName() const {
    const QFileInfo lock(lockPath_);
    return lock.path() + QLatin1Char('/') + lock.completeBaseName() + QStringLiteral(".raise");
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
    if (QDir().mkpath(QFileInfo(cache).path())) makePrivateFolder(cache);
    return isPrivateFolder(cache) ? cache + QStringLiteral("/tsubura.lock") : QString();
}

}  // namespace tsubura
