#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "shell/shared_state.h"

namespace tsubura {

// A file this account cannot write where the program writes it, and why.
struct WriteProblem {
    QString path;
    QString message;
};

// What keeps this account from recording a run: the results file when it cannot be appended
// to, or its folder when the file is missing and cannot be created there.
std::optional<WriteProblem> recordingProblem(const AppFolders &folders);

// Everything this account cannot write of what the program and the teacher tools write: the
// results file and its folder (a removal renames a new file over it), the criteria file and the
// roster and their folders (each is saved as a new file renamed over the old one).
std::vector<WriteProblem> dataWriteProblems(const AppFolders &folders);

}  // namespace tsubura
