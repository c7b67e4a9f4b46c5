#pragma once

#include <QString>

namespace tsubura {

// What this account may do with a path, asked of the system before trying it.

// The account's name, for messages.
QString accountName();
// Whether something (a file, a folder or a link) is at `path`.
bool pathExists(const QString &path);
// Whether this account may write the file at `path`.
bool mayWriteFile(const QString &path);
// Whether this account may create files in `folder`, or rename one over another there.
bool mayCreateFilesIn(const QString &folder);

}  // namespace tsubura
