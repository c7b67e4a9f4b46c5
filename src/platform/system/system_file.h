#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

// The operating system's side of the data files: one implementation for POSIX systems and one
// for Windows, chosen by the build. Failures are errno values on both (Windows codes are mapped),
// so the messages stay the same.

namespace tsubura {

// Which file an open file or a path is: equal identities are the same file.
struct FileIdentity {
    std::uint64_t volume = 0;  // st_dev / volume serial number
    std::uint64_t file = 0;    // st_ino / file index
    bool operator==(const FileIdentity &) const = default;
};

// What a replacement keeps of the file it replaces.
struct FileStatus {
    FileIdentity identity;
    std::int64_t size = 0;
    // POSIX only: the owner, group and permission bits. Windows gives a new file the folder's rights.
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t mode = 0;
};

enum class FileOpen {
    Read,             // existing file, reading
    ReadWrite,        // existing file, reading and writing
    ReadWriteCreate,  // as ReadWrite; a missing file is created empty
    CreateNew,        // a new file for writing; an existing one is an error (EEXIST)
};

// A lock request that found the file locked by another holder (lockWhole without waiting).
constexpr int kLockBusy = -1;

#ifdef _WIN32
using NativeFile = void *;  // HANDLE
#else
using NativeFile = int;
#endif

// One open file, never through a symbolic link (ELOOP): every PC must write the one file in the
// shared folder. Closed when it goes unless closeNow() did it. Each call returns 0 or an errno value.
class SystemFile {
public:
    SystemFile() = default;
    ~SystemFile();
    SystemFile(SystemFile &&other) noexcept;
    SystemFile &operator=(SystemFile &&other) noexcept;
    SystemFile(const SystemFile &) = delete;
    SystemFile &operator=(const SystemFile &) = delete;

    // A created file gets `newFileMode` less the umask on POSIX systems.
    static SystemFile open(const QString &path, FileOpen how, int *error, unsigned newFileMode = 0666);

    bool valid() const;
    NativeFile native() const { return native_; }

    int status(FileStatus *out) const;
    int readAt(char *data, std::size_t size, std::int64_t offset, std::size_t *got) const;
    // Every byte is written or an error is returned.
    int writeAt(const char *data, std::size_t size, std::int64_t offset);
    // To disk (fsync / FlushFileBuffers).
    int flush();
    // A lock over the whole file, however far it grows; without `wait`, kLockBusy when held elsewhere.
    // Locks belong to this open file, so two opens in one process exclude each other too.
    int lockWhole(bool exclusive, bool wait);
    int unlockWhole();
    // Closes now and reports what the system said (a network share may report a late write error).
    int closeNow();

private:
    explicit SystemFile(NativeFile native) : native_(native) {}
#ifdef _WIN32
    NativeFile native_ = nullptr;
#else
    NativeFile native_ = -1;
#endif
};

// The status of what is at `path`, a link's own (not its target's): ENOENT when nothing is there.
int statusAt(const QString &path, FileStatus *out);
bool isSymbolicLink(const QString &path);
// 0, or the errno value (ENOENT when there was nothing to remove).
int removeFile(const QString &path);
// Puts `from` in the place of `to` in one step, replacing it (rename / MoveFileExW with write-through).
int renameOver(const QString &from, const QString &to);
// Whether renameOver failed with `error` only because someone holds the target open (Windows
// without the rename of POSIX semantics); renaming the open file away still works there.
bool renameRefusedForOpenTarget(int error);
// Makes a rename in `folder` durable where the system can; best effort.
void flushFolder(const QString &folder);
// Flushes the file at `path` to disk.
int flushFileAt(const QString &path);
// Gives `file`, just created to replace `old`, the old file's owner (where allowed), group and
// mode. What could not be kept, for the message; nothing when all holds. `refused` makes it
// fail as a test asks. Windows: nothing to keep.
std::optional<QString> keepOwnership(SystemFile &file, const FileStatus &old, bool refused);

}  // namespace tsubura
