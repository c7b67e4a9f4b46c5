#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "platform/system/system_file.h"

namespace tsubura {

// An installation that several accounts share belongs to one group: its folders are
// set-group-ID, so what is created in them takes the folder's group, and its files are
// group-writable.

// A file this program has just created (or written anew to replace another) in a set-group-ID
// folder is made writable by the group, whatever the umask took away; elsewhere it keeps the
// mode it was given. Best effort: a share that keeps modes of its own stays as it is.
void shareNewFileWithFolderGroup(SystemFile &file, const QString &path);
// As above, for a file known by its path only (it is opened without following a link).
void shareNewFileWithFolderGroup(const QString &path);

// The group of that name, or why it cannot own an installation made by this account: an
// unknown group, or one this account is not in (only root may give a file to such a group).
using GroupId = std::uint32_t;  // gid_t
struct GroupLookup {
    std::optional<GroupId> id;
    QString problem;
};
GroupLookup groupForSharing(const QString &name);

// Gives the folders (mode 2775) and files (0664, or 0775 where executable) below `root` (ending
// with "/"), and `root` itself, to the group. An empty text, or the first path it failed on.
QString shareWithGroup(const QString &root, const QStringList &folders, const QStringList &files, GroupId group);

}  // namespace tsubura
