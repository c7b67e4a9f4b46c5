#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/system/system_file.h"

class QObject;

namespace tsubura {

// The per-user lock that keeps a second copy of the program from starting on the same PC: two
// copies would share one student's screen and keyboard. The lock is let go when the process
// ends, however it ends (a stale lock of a dead process is taken over).
class SingleInstance {
public:
    // Waits up to `waitMs` for a copy that is ending: one that has just started the launcher may
    // still hold the lock for a moment. An empty path (no private folder) holds no lock.
    explicit SingleInstance(const QString &lockPath = defaultLockPath(), int waitMs = 2000);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool acquired() const { return acquired_; }

    // The copy holding the lock: a second copy's request runs `raise` and is answered. The
    // requests come through a socket beside the lock, in the same private folder (on Windows,
    // through a pair of named events of this user's session). False when there is no lock or
    // the socket cannot be opened (a second copy then gets no answer).
    bool answerRaiseRequests(std::function<void()> raise);
    // A copy without the lock: asks the one holding it to raise its window. True once it has
    // answered within `waitMs`; false when it does not (it is hung, or has just ended).
    bool raiseRunningCopy(int waitMs = 3000) const;

    // A file in a folder only this user can write in: the runtime folder, or one in the user's
    // cache folder (created 0700) when there is no safe runtime folder. Empty when neither is safe.
    static QString defaultLockPath();
    // The folders defaultLockPath tries, in order, for a message when neither will do.
    static QStringList lockFolderCandidates();

    // Whether `folder` is this user's own: a real folder (not a link), owned by this user, that
    // no one else may write in. Anyone else could plant a lock there, or take its place.
    static bool isPrivateFolder(const QString &folder);

private:
    // The system's side of the lock: a QLockFile on POSIX systems. On Windows the lock file is
    // held open under a whole-file lock, which Windows lets go when the process ends: a
    // QLockFile there takes a dead copy's lock for held when a new copy gets the dead one's
    // process number, as under Wine, which hands out the same numbers in each new session.
    bool takeLock(int waitMs);
    QString raiseServerName() const;
    // Creates `folder` for this user alone (0700 on POSIX systems).
    static void makePrivateFolder(const QString &folder);

    QString lockPath_;
    QLockFile lock_;
    SystemFile lockFile_;  // Windows
    bool acquired_ = false;
    std::unique_ptr<QObject> raiseListener_;  // after the lock: closed before the lock is let go
};

}  // namespace tsubura
