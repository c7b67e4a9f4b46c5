#include "store/whole_file_lock.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

#include "shell/group_sharing.h"
#include "store/file_io.h"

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

// How often a waiter for the lock lets its window events run and looks whether its turn came.
constexpr int kLockPollMs = 1;

// Outcomes besides 0 and errno values.
constexpr int kBusy = -1;      // another holder has the lock
constexpr int kReplaced = -2;  // the path names another file now

struct flock wholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // to the end, however far the file grows
    return lock;
}

short lockTypeOf(LockType type) { return type == LockType::Shared ? F_RDLCK : F_WRLCK; }

int setLock(int fd, short type, bool wait) {
    struct flock lock = wholeFile(type);
    for (;;) {
        if (::fcntl(fd, wait ? kWaitLock : kSetLock, &lock) == 0) return 0;
        if (errno == EINTR) continue;
        if (!wait && (errno == EAGAIN || errno == EACCES)) return kBusy;
        return errno;
    }
}

// 0 while `fd` is the file at `path`, kReplaced when a rename or a deletion took its place.
int stillAtPath(int fd, const QByteArray &path) {
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0) return errno;
    if (::stat(path.constData(), &named) != 0) return errno == ENOENT ? kReplaced : errno;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino ? 0 : kReplaced;
}

// Runs `work` on a helper thread while the caller's events keep running. A blocking request
// gets the lock the moment it is free and in turn: a waiter that only looked now and then was
// overtaken again and again (with eight PCs appending, one append waited most of a second).
int whileEventsRun(const std::function<int()> &work, const Pause &pause) {
    std::atomic<bool> done{false};
    int result = 0;
    std::thread helper([&] {
        result = work();
        done.store(true, std::memory_order_release);
    });
    while (!done.load(std::memory_order_acquire)) pause(kLockPollMs);
    helper.join();
    return result;
}

// Never through a symbolic link (ELOOP): every PC must write the one file in the shared folder.
int openForLock(const QString &path, const LockRequest &request, int *error) {
    const int flags = (request.type == LockType::Shared ? O_RDONLY : O_RDWR) | O_NOFOLLOW;
    const int fd = openFile(path, flags, error);
    if (fd >= 0 || *error != ENOENT || !request.createIfMissing) return fd;
    const int created = openFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, error);
    shareNewFileWithFolderGroup(created, path);
    return created;
}

}  // namespace

int withWholeFileLock(const QString &path, const LockRequest &request, const Pause &pause,
                      const std::function<int(int fd)> &work) {
    const QByteArray name = QFile::encodeName(path);
    const bool writer = request.type == LockType::Exclusive;
    for (;;) {
        int error = 0;
        FileDescriptor file(openForLock(path, request, &error));
        if (!file.valid()) return error;
        const int fd = file.get();

        const auto locked = [&](bool wait) {
            if (const int e = setLock(fd, lockTypeOf(request.type), wait)) return e;
            if (const int e = stillAtPath(fd, name)) return e;
            if (!writer) return 0;
            if (const int e = work(fd)) return e;
            return setLock(fd, F_UNLCK, false);
        };
        int result = locked(false);
        if (result == kBusy) result = whileEventsRun([&] { return locked(true); }, pause);
        if (result == kReplaced) continue;  // closing the old file drops its lock
        if (result != 0) return result;
        if (!writer) return work(fd);
        return file.closeNow();
    }
}

}  // namespace tsubura
