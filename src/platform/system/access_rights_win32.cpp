#include "platform/system/access_rights.h"

#include <QDir>
#include <windows.h>

namespace tsubura {

namespace {

DWORD attributesOf(const QString &path) { return ::GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str()); }

}  // namespace

QString accountName() {
    wchar_t name[257] = {};
    DWORD size = 257;
    return ::GetUserNameW(name, &size) ? QString::fromWCharArray(name) : QString();
}

bool pathExists(const QString &path) { return attributesOf(path) != INVALID_FILE_ATTRIBUTES; }

// The read-only attribute only: the rights of a share are known when the file is opened.
bool mayWriteFile(const QString &path) {
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY);
}

bool mayCreateFilesIn(const QString &folder) {
    const DWORD attributes = attributesOf(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace tsubura
