#pragma once

#include <QLockFile>
#include <QString>

namespace tsubura {

// The per-user lock that keeps a second copy of the program from starting on the same PC: two
// copies would share one student's screen and keyboard. The lock is let go when the process
// ends, however it ends (a stale lock of a dead process is taken over).
class SingleInstance {
public:
    // Waits up to `waitMs` for a copy that is ending: one that has just started the launcher may
    // still hold the lock for a moment.
    explicit SingleInstance(const QString &lockPath = defaultLockPath(), int waitMs = 2000);

    bool acquired() const { return acquired_; }

    // A file in the user's runtime folder.
    static QString defaultLockPath();

private:
    QLockFile lock_;
    bool acquired_ = false;
};

}  // namespace tsubura
