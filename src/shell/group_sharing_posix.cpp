/*
 * Implements group sharing on POSIX systems. It makes new files in set-group-ID folders
 * group-writable, checks that a named group exists and this account may give files to it, and
 * hands an installation's folders and files to that group. Folder checks stat the parent path, and
 * membership compares the effective and supplementary group lists. shareWithGroup handles root
 * first, then the listed folders, then the files, and stops at the first failure.
 */
#include "shell/group_sharing.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tsubura {

namespace {

// A file counts as already shared only when both bits are set.
constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;

QString folderOf(const QString &path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "a/b.txt" gives "a/", and a bare name with no slash is taken to be in the current folder
    // ".".
    return slash < 0 ? QStringLiteral(".") : path.left(slash + 1);
}

bool isSetGroupIdFolder(const QString &folder) {
    struct stat st {};
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISGID);
}

bool isMember(gid_t group) {
    // The effective group is checked separately because the list from getgroups need not contain
    // it.
    if (::getegid() == group) return true;
    // The first call, with size 0, only returns the count; a failed or empty list means not a
    // member.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(std::size_t(count), 0);
    // If the list grew between the two calls, the second returns -1 and the loop reads nothing.
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[std::size_t(i)] == group) return true;
    return false;
}

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Group first: giving a file to another group clears its set-group-ID bit.
QString giveToGroup(const QString &path, GroupId group, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    // A uid of -1 leaves the owner unchanged, and lchown changes a link itself rather than its
    // target.
    if (::lchown(name.constData(), uid_t(-1), group) != 0)
        return path + QStringLiteral(": グループを変えられません: ") + systemText(errno);
    if (::chmod(name.constData(), mode) != 0) return path + QStringLiteral(": 許可を変えられません: ") + systemText(errno);
    return QString();
}

}  // namespace

void shareNewFileWithFolderGroup(SystemFile &file, const QString &path) {
    const int fd = file.native();
    // Nothing happens for an invalid file or a folder without set-group-ID, so files elsewhere
    // keep the mode the umask left.
    if (!file.valid() || !isSetGroupIdFolder(folderOf(path))) return;
    struct stat st {};
    // The fchmod result is ignored (best effort). Masking with 07777 keeps permission and special
    // bits and drops the file-type bits of st_mode.
    if (::fstat(fd, &st) != 0 || (st.st_mode & kGroupReadWrite) == kGroupReadWrite) return;
    (void)::fchmod(fd, (st.st_mode & 07777) | kGroupReadWrite);
}

void shareNewFileWithFolderGroup(const QString &path) {
    int error = 0;
    // Opening for reading is enough: fchmod needs ownership of the file, not write access.
    SystemFile file = SystemFile::open(path, FileOpen::Read, &error);
    shareNewFileWithFolderGroup(file, path);
}

GroupLookup groupForSharing(const QString &name) {
    const struct group *entry = ::getgrnam(name.toLocal8Bit().constData());
    if (!entry) return {std::nullopt, QStringLiteral("グループ「%1」がありません（groupadd で作ってください）").arg(name)};
    // Root skips the membership test, since root may give a file to any group.
    if (::geteuid() != 0 && !isMember(entry->gr_gid))
        return {std::nullopt, QStringLiteral("このアカウントはグループ「%1」に入っていません（usermod -aG %1 で加えて、"
                                             "ログインし直してください）")
                                  .arg(name)};
    return {entry->gr_gid, QString()};
}

QString shareWithGroup(const QString &root, const QStringList &folders, const QStringList &files, GroupId group) {
    // An empty name is put first so root itself gets 2775 before the folders, which are named
    // relative to root.
    for (const QString &folder : QStringList{QString()} + folders)
        if (QString error = giveToGroup(root + folder, group, S_ISGID | 0775); !error.isEmpty()) return error;
    for (const QString &file : files) {
        const QString path = root + file;
        // The current execute permission decides between 0775 and 0664, so any other mode bits are
        // replaced.
        const bool executable = QFileInfo(path).isExecutable();
        if (QString error = giveToGroup(path, group, executable ? 0775 : 0664); !error.isEmpty()) return error;
    }
    return QString();
}

}  // namespace tsubura
