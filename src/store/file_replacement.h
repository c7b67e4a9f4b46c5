#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <span>

#include "platform/system/system_file.h"
#include "store/system_error.h"

namespace tsubura {

// The steps of a replacement, for tests that stop it between them or make one fail.
enum class ReplacementStep {
    NewFileCreated,      // the new file exists, empty
    NewFileOwned,        // it has the old file's group, mode and, where allowed, owner
    NewFileHalfWritten,  // the first part is written
    NewFileFlushed,      // the new file is whole and on disk, the old one still in place
    OldFileSetAside,     // Windows, old file held open: renamed away, nothing at the path yet
    Renamed,             // the new file is in place
};
// Called as each step is reached; a non-zero errno value fails the replacement at that step, as
// if the system had refused it.
using ReplacementHook = std::function<int(ReplacementStep)>;

// Writes `parts` one after another as a new file `newPath` and renames it over `path`, so a crash
// at any step leaves either the whole old file or the whole new one at `path`. Where the system
// cannot rename over a file someone holds open (Windows without the rename of POSIX semantics),
// the old file is renamed away first and deleted last: a crash in between leaves the whole new
// file at `newPath` and nothing at `path`, which the results store waits for and then refuses to
// pass. Every write and
// the flush to disk are checked before the rename; on any failure the new file is removed and the
// old one stays as it was.
// `old` is the file being replaced (its status), or nothing when `path` is new. The new file then
// gets its group and mode, and its owner where the system allows (only root gives a file away),
// or the replacement is refused; and `path` must still be that file, not a link, when a leftover
// `newPath` is removed and when the new file is renamed over it.
// A new file is created with `newFileMode` less the umask. A `newPath` that is a symbolic link is
// refused, never followed or removed. The description of a failure says what went wrong; the
// caller names `path`.
std::optional<SystemError> replaceFile(const QString &path, const QString &newPath,
                                       std::span<const std::span<const char>> parts, const FileStatus *old,
                                       const ReplacementHook &hook, unsigned newFileMode = 0666);

// Saves a small file (settings, roster, criteria, a report): written beside `path` under a name
// of its own and renamed over it as replaceFile does, keeping an existing file's group and mode.
// A new file gets `newFileMode` less the umask. A `path` that is a symbolic link is refused: a
// rename would put a local file in its place.
std::optional<SystemError> saveFile(const QString &path, const QByteArray &bytes, unsigned newFileMode = 0666);

// For tests: the hook every saveFile passes to replaceFile (empty: none).
void setSaveHookForTests(ReplacementHook hook);

}  // namespace tsubura
