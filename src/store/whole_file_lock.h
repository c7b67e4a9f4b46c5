#pragma once

#include <QString>
#include <functional>

#include "platform/system/system_file.h"
#include "shell/core_error.h"

namespace tsubura {

enum class LockType {
    Shared,     // readers: opened read-only, so a file on a read-only share can still be read
    Exclusive,  // writers: opened for reading and writing
};

struct LockRequest {
    LockType type = LockType::Shared;
    bool createIfMissing = false;  // a missing file is created empty
    // A replacement's new file: while it stands beside a missing `path`, a replacement is between
    // setting the old file aside and renaming the new one into place (see replaceFile), so the
    // open waits a moment for it instead of finding nothing or creating the file. Still so after
    // the wait (a replacement that stopped there): ENOENT, and nothing is created.
    QString pendingNewFile;
};

// Opens `path`, takes a lock over the whole file and runs `work` on the open file, then
// releases the lock and closes the file. The work runs only once the locked file is known
// to be still the file at `path`: a removal renames a new file over the old one, and whoever
// waited on the old one starts again on the new one.
// Contention is waited for with `pause` (a few milliseconds at a time). After a wait, a writer's
// work runs on the thread that got the lock, which also releases it, so the next waiter goes on
// as soon as the work is on disk; a reader's work runs on the caller's thread.
// Returns 0 or the errno value of the step that failed (for a writer, the unlock and close too).
int withWholeFileLock(const QString &path, const LockRequest &request, const Pause &pause,
                      const std::function<int(SystemFile &file)> &work);

}  // namespace tsubura
