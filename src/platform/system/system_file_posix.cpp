/*
 * Implements SystemFile and its path helpers with POSIX calls, returning errno values and retrying
 * opens, reads, writes and locks that EINTR interrupts. SystemFile owns one descriptor, -1 when
 * empty, that moves between objects and is closed by the destructor unless closeNow took it. Locks
 * are fcntl locks over the whole file; keepOwnership copies owner, group and mode onto a
 * replacement and checks the result with fstat.
 */
#include "platform/system/system_file.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tsubura {

namespace {

// Open-file-description locks belong to the descriptor, not the process, so two opens of the
// file in one process exclude each other too; plain record locks are the fallback elsewhere.
#ifdef F_OFD_SETLK
constexpr int kSetLock = F_OFD_SETLK;
constexpr int kWaitLock = F_OFD_SETLKW;
#else
constexpr int kSetLock = F_SETLK;
constexpr int kWaitLock = F_SETLKW;
#endif

int openFlags(FileOpen how) {
    switch (how) {
    case FileOpen::Read: return O_RDONLY;
    case FileOpen::ReadWrite: return O_RDWR;
    case FileOpen::ReadWriteCreate: return O_RDWR | O_CREAT;
    case FileOpen::CreateNew: return O_WRONLY | O_CREAT | O_EXCL;
    }
    return O_RDONLY;
}

// Only the permission, set-ID and sticky bits (07777) are kept, not the file type, so the mode
// compares with what fchmod sets.
FileStatus statusOf(const struct stat &st) {
    return {{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)}, std::int64_t(st.st_size),
            std::uint32_t(st.st_uid), std::uint32_t(st.st_gid), std::uint32_t(st.st_mode & 07777)};
}

QString groupName(gid_t gid) {
    if (const struct group *entry = ::getgrgid(gid)) return QString::fromLocal8Bit(entry->gr_name);
    return QString::number(gid);
}

}  // namespace

SystemFile::~SystemFile() {
    if (native_ >= 0) ::close(native_);
}

SystemFile::SystemFile(SystemFile &&other) noexcept : native_(other.native_) { other.native_ = -1; }

SystemFile &SystemFile::operator=(SystemFile &&other) noexcept {
    if (this != &other) {
        // The own descriptor closes before the other's is taken; the self-check keeps a self-move
        // from closing it.
        if (native_ >= 0) ::close(native_);
        native_ = other.native_;
        other.native_ = -1;
    }
    return *this;
}

SystemFile SystemFile::open(const QString &path, FileOpen how, int *error, unsigned newFileMode) {
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        // O_NOFOLLOW makes a symbolic link as the last component fail with ELOOP; newFileMode
        // counts only when O_CREAT creates the file.
        const int fd = ::open(name.constData(), openFlags(how) | O_NOFOLLOW | O_CLOEXEC, mode_t(newFileMode));
        if (fd >= 0) return SystemFile(fd);
        // Any other failure gives an invalid file and its errno in *error, which success leaves
        // untouched.
        if (errno != EINTR) {
            *error = errno;
            return SystemFile();
        }
    }
}

bool SystemFile::valid() const { return native_ >= 0; }

int SystemFile::status(FileStatus *out) const {
    struct stat st {};
    if (::fstat(native_, &st) != 0) return errno;
    *out = statusOf(st);
    return 0;
}

int SystemFile::readAt(char *data, std::size_t size, std::int64_t offset, std::size_t *got) const {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(native_, data + done, size - done, off_t(offset) + off_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Zero is end of file: asking 100 bytes at offset 0 of a 60-byte file returns 0 with *got
        // 60.
        if (n == 0) break;
        done += std::size_t(n);
    }
    *got = done;
    return 0;
}

int SystemFile::writeAt(const char *data, std::size_t size, std::int64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(native_, data + done, size - done, off_t(offset) + off_t(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write of zero bytes would loop forever, so it is reported as EIO.
        if (n == 0) return EIO;
        done += std::size_t(n);
    }
    return 0;
}

int SystemFile::flush() { return ::fsync(native_) == 0 ? 0 : errno; }

int SystemFile::lockWhole(bool exclusive, bool wait) {
    struct flock lock {};
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // to the end, however far the file grows
    for (;;) {
        // The waiting command blocks until granted; the other fails at once on a conflict.
        if (::fcntl(native_, wait ? kWaitLock : kSetLock, &lock) == 0) return 0;
        if (errno == EINTR) continue;
        // Systems report a held lock as EAGAIN or EACCES; both mean kLockBusy, but only when not
        // waiting.
        if (!wait && (errno == EAGAIN || errno == EACCES)) return kLockBusy;
        return errno;
    }
}

int SystemFile::unlockWhole() {
    struct flock lock {};
    lock.l_type = F_UNLCK;
    // l_start and l_len stay zero from the value-initialisation, so the unlock covers the whole
    // file as the lock did.
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(native_, kSetLock, &lock) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

int SystemFile::closeNow() {
    const int fd = native_;
    // The descriptor is dropped before close, so even a failed close leaves the object invalid and
    // the destructor never closes it again.
    native_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

int statusAt(const QString &path, FileStatus *out) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return errno;
    *out = statusOf(st);
    return 0;
}

bool isSymbolicLink(const QString &path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

int removeFile(const QString &path) { return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : errno; }

int renameOver(const QString &from, const QString &to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

// POSIX rename replaces an open target, so no failure is ever put down to it.
bool renameRefusedForOpenTarget(int) { return false; }

void flushFolder(const QString &folder) {
    // An empty folder name stands for the current directory; an open failure returns silently.
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

int flushFileAt(const QString &path) {
    int error = 0;
    // Read access is enough for fsync; the close result is returned so a late write error is not
    // lost.
    SystemFile file = SystemFile::open(path, FileOpen::Read, &error);
    if (!file.valid()) return error;
    if (const int e = file.flush()) return e;
    return file.closeNow();
}

std::optional<QString> keepOwnership(SystemFile &file, const FileStatus &old, bool refused) {
    const int fd = file.native();
    // When the owner cannot change, as for an ordinary account, uid -1 keeps it and changes the
    // group alone.
    if (::fchown(fd, uid_t(old.owner), gid_t(old.group)) != 0) {
        // The group alone is what the other accounts need; whether it took is checked below.
        [[maybe_unused]] const int groupOnly = ::fchown(fd, uid_t(-1), gid_t(old.group));
    }
    // Set after the owner, which clears the set-ID bits; checked below, since a share may ignore it.
    (void)::fchmod(fd, mode_t(old.mode));
    struct stat now {};
    // Success needs the group and mode bits to read back as asked; the owner is not compared.
    const bool kept = ::fstat(fd, &now) == 0 && now.st_gid == gid_t(old.group) && (now.st_mode & 07777) == old.mode;
    // refused forces the message even when all held; the mode shows in octal, e.g. 0664 as 664.
    if (kept && !refused) return std::nullopt;
    return QStringLiteral("新しいファイルに元のファイルのグループ「%1」とアクセス権 %2 を付けられません"
                          "（このアカウントがそのグループに入っていないなど）。付けないと、ほかのアカウントが"
                          "書き込めなくなります。")
        .arg(groupName(gid_t(old.group)), QString::number(old.mode, 8));
}

}  // namespace tsubura
