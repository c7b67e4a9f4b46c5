#pragma once

#include <QString>
#include <functional>
#include <span>
#include <sys/types.h>

namespace tsubura {

// The steps of a replacement, for tests that stop it between them.
enum class ReplacementStep {
    NewFileCreated,      // the new file exists, empty
    NewFileHalfWritten,  // the first part is written
    NewFileFlushed,      // the new file is whole and on disk, the old one still in place
    Renamed,             // the new file is in place
};
using ReplacementHook = std::function<void(ReplacementStep)>;

// Writes `parts` one after another as a new file `newPath` (a leftover one is replaced) with the
// permissions `mode`, flushes it to disk and renames it over `path`, so a crash at any step
// leaves either the whole old file or the whole new one at `path`. The caller holds the lock
// on the old file. Returns 0 or the errno value of the step that failed; the old file then stays.
int replaceFile(const QString &path, const QString &newPath, std::span<const std::span<const char>> parts,
                mode_t mode, const ReplacementHook &hook);

}  // namespace tsubura
