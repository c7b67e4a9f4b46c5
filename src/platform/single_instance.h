#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

namespace tsubura {

// The per-user lock that keeps a second copy of the program from starting on the same PC: two
// copies would share one student's screen and keyboard. The lock is let go when the process
// ends, however it ends (a stale lock of a dead process is taken over).
class SingleInstance {
public:
    // Waits up to `waitMs` for a copy that is ending: one that has just started the launcher may
    // still hold the lock for a moment. An empty path (no private folder) holds no lock.
    explicit SingleInstance(const QString &lockPath = defaultLockPath(), int waitMs = 2000);

    bool acquired() const { return acquired_; }

    // A file in a folder only this user can write in: the runtime folder, or one in the user's
    // cache folder (created 0700) when there is no safe runtime folder. Empty when neither is safe.
    static QString defaultLockPath();
    // The folders defaultLockPath tries, in order, for a message when neither will do.
    static QStringList lockFolderCandidates();

    // Whether `folder` is this user's own: a real folder (not a link), owned by this user, that
    // no one else may write in. Anyone else could plant a lock there, or take its place.
    static bool isPrivateFolder(const QString &folder);

private:
    QLockFile lock_;
    bool acquired_ = false;
};

}  // namespace tsubura
