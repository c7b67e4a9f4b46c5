#include "store/whole_file_lock.h"

#include <atomic>
#include <cerrno>
#include <thread>

#include "shell/group_sharing.h"

namespace tsubura {

namespace {

// How often a waiter for the lock lets its window events run and looks whether its turn came.
constexpr int kLockPollMs = 1;

// How long an open waits for a replacement to put its new file in place: two renames, which take
// far less even on a slow share.
constexpr int kPendingPollMs = 20;
constexpr int kPendingPolls = 50;

// Outcome besides 0, errno values and kLockBusy: the path names another file now.
constexpr int kReplaced = -2;

// 0 while `file` is the file at `path`, kReplaced when a rename or a deletion took its place.
int stillAtPath(const SystemFile &file, const QString &path) {
    FileStatus held;
    FileStatus named;
    if (const int e = file.status(&held)) return e;
    if (const int e = statusAt(path, &named)) return e == ENOENT ? kReplaced : e;
    return held.identity == named.identity ? 0 : kReplaced;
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

bool exists(const QString &path) {
    FileStatus st;
    return statusAt(path, &st) == 0;
}

SystemFile openForLock(const QString &path, const LockRequest &request, const Pause &pause, int *error) {
    const FileOpen how = request.type == LockType::Shared ? FileOpen::Read : FileOpen::ReadWrite;
    SystemFile file = SystemFile::open(path, how, error);
    const bool pending = !request.pendingNewFile.isEmpty();
    for (int polls = 0; !file.valid() && *error == ENOENT && pending && exists(request.pendingNewFile); ++polls) {
        if (polls == kPendingPolls) return file;
        pause(kPendingPollMs);
        file = SystemFile::open(path, how, error);
    }
    if (file.valid() || *error != ENOENT || !request.createIfMissing) return file;
    SystemFile created = SystemFile::open(path, FileOpen::ReadWriteCreate, error);
    if (created.valid()) shareNewFileWithFolderGroup(created, path);
    return created;
}

}  // namespace

int withWholeFileLock(const QString &path, const LockRequest &request, const Pause &pause,
                      const std::function<int(SystemFile &file)> &work) {
    const bool writer = request.type == LockType::Exclusive;
    for (;;) {
        int error = 0;
        SystemFile file = openForLock(path, request, pause, &error);
        if (!file.valid()) return error;

        const auto locked = [&](bool wait) {
            if (const int e = file.lockWhole(writer, wait)) return e;
            if (const int e = stillAtPath(file, path)) return e;
            if (!writer) return 0;
            if (const int e = work(file)) return e;
            return file.unlockWhole();
        };
        int result = locked(false);
        if (result == kLockBusy) result = whileEventsRun([&] { return locked(true); }, pause);
        if (result == kReplaced) continue;  // closing the old file drops its lock
        if (result != 0) return result;
        if (!writer) return work(file);
        return file.closeNow();
    }
}

}  // namespace tsubura
