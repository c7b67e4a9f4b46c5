#pragma once

#include <QString>
#include <optional>

#include "shell/settings_files.h"
#include "shell/shared_state.h"
#include "store/level_criteria.h"

namespace tsubura {

struct SharedState;

// The folder of an executable as the program folder text: its path with a trailing "/".
QString programDirOf(const QString &executableFolder);

// The folders below the data root, from programDir and dataRoot.
void setDataFolders(AppFolders &folders);

// Sets the folders and reads the path file and the common data file.
std::optional<StartUpError> resolveFolders(SharedState &state, const QString &programDir);

// The installation's criteria file.
QString criteriaPath(const AppFolders &folders);
// Loads the criteria file into the shared state (at start-up, and again after the editor saved it).
std::optional<CriteriaError> loadStateCriteria(SharedState &state);

// Fills the shared state from an installation, given its program folder (ending with "/"):
// folders, path file, common settings, program definition, criteria table, sound configuration.
// The first file that is missing or cannot be read stops it with an error naming that file.
std::optional<StartUpError> runStartUp(SharedState &state, const QString &programDir);

}  // namespace tsubura
