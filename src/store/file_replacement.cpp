#include "store/file_replacement.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/group_sharing.h"
#include "store/file_io.h"

namespace tsubura {

namespace {

void reach(const ReplacementHook &hook, ReplacementStep step) {
    if (hook) hook(step);
}

int writeNewFile(const QString &newPath, std::span<const std::span<const char>> parts, mode_t mode,
                 const ReplacementHook &hook) {
    // Removed first, so a leftover that is read-only or someone else's does not stop us.
    if (::unlink(QFile::encodeName(newPath).constData()) != 0 && errno != ENOENT) return errno;
    int error = 0;
    FileDescriptor file(openFile(newPath, O_WRONLY | O_CREAT | O_EXCL, &error));
    if (!file.valid()) return error;
    reach(hook, ReplacementStep::NewFileCreated);
    // The old file's permissions, so every PC may go on writing; a share that cannot set them
    // keeps its own.
    (void)::fchmod(file.get(), mode);
    shareNewFileWithFolderGroup(file.get(), newPath);

    off_t offset = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (const int e = writeAll(file.get(), parts[i].data(), parts[i].size(), offset)) return e;
        offset += off_t(parts[i].size());
        if (i == 0) reach(hook, ReplacementStep::NewFileHalfWritten);
    }
    if (::fsync(file.get()) != 0) return errno;
    return file.closeNow();
}

// Makes the rename itself durable. Best effort: the new file is already whole and on disk,
// and some shares cannot flush a folder.
void flushFolderOf(const QString &path) {
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    int error = 0;
    FileDescriptor dir(openFile(folder.isEmpty() ? QStringLiteral(".") : folder, O_RDONLY | O_DIRECTORY, &error));
    if (dir.valid()) (void)::fsync(dir.get());
}

}  // namespace

int replaceFile(const QString &path, const QString &newPath, std::span<const std::span<const char>> parts,
                mode_t mode, const ReplacementHook &hook) {
    const QByteArray newName = QFile::encodeName(newPath);
    if (const int e = writeNewFile(newPath, parts, mode, hook)) {
        ::unlink(newName.constData());
        return e;
    }
    reach(hook, ReplacementStep::NewFileFlushed);
    if (::rename(newName.constData(), QFile::encodeName(path).constData()) != 0) {
        const int e = errno;
        ::unlink(newName.constData());
        return e;
    }
    reach(hook, ReplacementStep::Renamed);
    flushFolderOf(path);
    return 0;
}

}  // namespace tsubura
