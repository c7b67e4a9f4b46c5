#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "shell/settings_files.h"
#include "shell/shared_state.h"
#include "store/level_criteria.h"

namespace tsubura {

struct SharedState;

// The folder of an executable as the program folder text: its path with a trailing "/".
QString programDirOf(const QString &executableFolder);

// The folders below the data root, from programDir and dataRoot.
void setDataFolders(AppFolders &folders);

// The data files that every PC must read and write as the same file: the path file, the common
// data file, the roster, the criteria, the results file and a removal's new results file.
QStringList dataFilePaths(const AppFolders &folders);
// Each of them that is a symbolic link, named with its target.
std::vector<StartUpError> linkedDataFiles(const AppFolders &folders);

// Sets the folders and reads the path file and the common data file. A data file that is a
// symbolic link stops it.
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
