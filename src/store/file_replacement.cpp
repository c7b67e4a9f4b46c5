#include "store/file_replacement.h"

#include <QFile>
#include <QRandomGenerator>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

#include "shell/group_sharing.h"
#include "store/file_io.h"
#include "store/file_links.h"

namespace tsubura {

namespace {

ReplacementHook &saveHook() {
    static ReplacementHook hook;
    return hook;
}

int reach(const ReplacementHook &hook, ReplacementStep step) { return hook ? hook(step) : 0; }

SystemError writing(int errnum) { return systemError(errnum, FileAccess::Write); }

QString groupName(gid_t gid) {
    if (const struct group *entry = ::getgrgid(gid)) return QString::fromLocal8Bit(entry->gr_name);
    return QString::number(gid);
}

// The old file's group and mode on the new one, and its owner where the system allows, so every
// account that wrote the old file can write the new one. `injected` fails it as a test asks.
std::optional<SystemError> keepOwnership(int fd, const struct stat &old, int injected) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // The group alone is what the other accounts need; whether it took is checked below.
        [[maybe_unused]] const int groupOnly = ::fchown(fd, uid_t(-1), old.st_gid);
    }
    // Set after the owner, which clears the set-ID bits; checked below, since a share may ignore it.
    (void)::fchmod(fd, old.st_mode & 07777);
    struct stat now {};
    if (::fstat(fd, &now) != 0) return writing(errno);
    if (!injected && now.st_gid == old.st_gid && (now.st_mode & 07777) == (old.st_mode & 07777)) return std::nullopt;
    return SystemError{injected ? injected : EPERM,
                       QStringLiteral("新しいファイルに元のファイルのグループ「%1」とアクセス権 %2 を付けられません"
                                      "（このアカウントがそのグループに入っていないなど）。付けないと、ほかのアカウントが"
                                      "書き込めなくなります。")
                           .arg(groupName(old.st_gid), QString::number(old.st_mode & 07777, 8))};
}

// Whether `path` is still the file `old` (nothing when it is): a removal or a rename by someone
// else, or a link put in its place, stops a replacement.
std::optional<SystemError> stillTheFile(const QString &path, const struct stat &old) {
    if (const std::optional<QString> link = symbolicLinkProblem(path)) return SystemError{ELOOP, *link};
    struct stat now {};
    if (::lstat(QFile::encodeName(path).constData(), &now) != 0) return writing(errno);
    if (now.st_dev == old.st_dev && now.st_ino == old.st_ino) return std::nullopt;
    return SystemError{EAGAIN, QStringLiteral("書き換えている間に、ほかのPCかプログラムがこのファイルを置き換えました。"
                                              "もう一度やり直してください。")};
}

std::optional<SystemError> writeNewFile(const QString &newPath, std::span<const std::span<const char>> parts,
                                        const struct stat *old, const ReplacementHook &hook, mode_t newFileMode) {
    int error = 0;
    FileDescriptor file(openFile(newPath, O_WRONLY | O_CREAT | O_EXCL, &error, newFileMode));
    if (!file.valid()) return writing(error);
    if (const int e = reach(hook, ReplacementStep::NewFileCreated)) return writing(e);
    const int injected = reach(hook, ReplacementStep::NewFileOwned);
    if (old) {
        if (std::optional<SystemError> refusal = keepOwnership(file.get(), *old, injected)) return refusal;
    } else if (injected) {
        return writing(injected);
    } else {
        shareNewFileWithFolderGroup(file.get(), newPath);
    }

    off_t offset = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (const int e = writeAll(file.get(), parts[i].data(), parts[i].size(), offset)) return writing(e);
        offset += off_t(parts[i].size());
        if (i == 0)
            if (const int e = reach(hook, ReplacementStep::NewFileHalfWritten)) return writing(e);
    }
    if (::fsync(file.get()) != 0) return writing(errno);
    if (const int e = file.closeNow()) return writing(e);
    if (const int e = reach(hook, ReplacementStep::NewFileFlushed)) return writing(e);
    return std::nullopt;
}

// Makes the rename itself durable. Best effort: the new file is already whole and on disk,
// and some shares cannot flush a folder.
void flushFolderOf(const QString &path) {
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    int error = 0;
    FileDescriptor dir(openFile(folder.isEmpty() ? QStringLiteral(".") : folder, O_RDONLY | O_DIRECTORY, &error));
    if (dir.valid()) (void)::fsync(dir.get());
}

// Where the new file may go: `path` is still the old file, or a new path is no link.
std::optional<SystemError> targetProblem(const QString &path, const struct stat *old) {
    if (old) return stillTheFile(path, *old);
    if (const std::optional<QString> link = symbolicLinkProblem(path)) return SystemError{ELOOP, *link};
    return std::nullopt;
}

}  // namespace

std::optional<SystemError> replaceFile(const QString &path, const QString &newPath,
                                       std::span<const std::span<const char>> parts, const struct stat *old,
                                       const ReplacementHook &hook, mode_t newFileMode) {
    if (const std::optional<QString> link = symbolicLinkProblem(newPath))
        return SystemError{ELOOP, newPath + QStringLiteral(": ") + *link};
    if (std::optional<SystemError> problem = targetProblem(path, old)) return problem;
    const QByteArray newName = QFile::encodeName(newPath);
    // A leftover of a crash goes first, so one that is read-only or someone else's does not stop us.
    if (::unlink(newName.constData()) != 0 && errno != ENOENT) return writing(errno);
    std::optional<SystemError> failure = writeNewFile(newPath, parts, old, hook, newFileMode);
    if (!failure) failure = targetProblem(path, old);
    if (!failure && ::rename(newName.constData(), QFile::encodeName(path).constData()) != 0) failure = writing(errno);
    if (failure) {
        ::unlink(newName.constData());
        return failure;
    }
    (void)reach(hook, ReplacementStep::Renamed);
    flushFolderOf(path);
    return std::nullopt;
}

std::optional<SystemError> saveFile(const QString &path, const QByteArray &bytes, mode_t newFileMode) {
    struct stat old {};  // a link's own: replaceFile refuses it
    const bool exists = ::lstat(QFile::encodeName(path).constData(), &old) == 0;
    if (!exists && errno != ENOENT) return writing(errno);
    // A name of its own, so two PCs saving at once never write into one new file.
    const QString newPath =
        path + QStringLiteral(".%1.new").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    const std::array<std::span<const char>, 1> parts{std::span<const char>(bytes.constData(), std::size_t(bytes.size()))};
    return replaceFile(path, newPath, parts, exists ? &old : nullptr, saveHook(), newFileMode);
}

void setSaveHookForTests(ReplacementHook hook) { saveHook() = std::move(hook); }

}  // namespace tsubura
