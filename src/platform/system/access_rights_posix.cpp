#include "platform/system/access_rights.h"

#include <QFile>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tsubura {

namespace {

bool mayAccess(const QString &path, int mode) { return ::access(QFile::encodeName(path).constData(), mode) == 0; }

}  // namespace

QString accountName() {
    const struct passwd *entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(::getuid());
}

bool pathExists(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool mayWriteFile(const QString &path) { return mayAccess(path, W_OK); }

// Creating a file in a folder needs write and search rights on it.
bool mayCreateFilesIn(const QString &folder) { return mayAccess(folder, W_OK | X_OK); }

}  // namespace tsubura
