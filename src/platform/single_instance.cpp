#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace tsubura {

namespace {

QString runtimeFolder() { return qEnvironmentVariable("XDG_RUNTIME_DIR"); }

QString cacheFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/tsubura");
}

}  // namespace

SingleInstance::SingleInstance(const QString &lockPath, int waitMs) : lock_(lockPath) {
    if (lockPath.isEmpty()) return;
    // Never stale while its owner lives; a dead owner's lock is removed by tryLock.
    lock_.setStaleLockTime(0);
    acquired_ = lock_.tryLock(waitMs);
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
