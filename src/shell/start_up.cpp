/*
 * Builds the shared state from an installation in a fixed order. The path file gives the data
 * root. The folders below it follow from the root and the program folder's name. Then come a check
 * that no shared data file is a symbolic link, the common data file, the program definition, the
 * criteria and the sound configuration. Each step returns the first error and ends the chain, so
 * each later step can rely on the fields the earlier ones set.
 */
#include "shell/start_up.h"

#include "roster/roster.h"
#include "shell/program_definition.h"
#include "shell/shared_state.h"
#include "sound/sound_configuration.h"
#include "store/file_links.h"
#include "store/level_criteria.h"
#include "store/results_store.h"

namespace tsubura {

QString programDirOf(const QString &executableFolder) {
    QString dir = executableFolder;
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}

void setDataFolders(AppFolders &folders) {
    QString programFolder = folders.programDir;
    while (programFolder.endsWith(QLatin1Char('/'))) programFolder.chop(1);
    // The last path segment: programDir "/inst/さんすう/" loses its trailing slashes and gives the
    // name "さんすう", so programDataDir is dataRoot + "さんすう/".
    folders.programFolderName = programFolder.mid(programFolder.lastIndexOf(QLatin1Char('/')) + 1);
    folders.programDataDir = folders.dataRoot + folders.programFolderName + QLatin1Char('/');
    folders.soundDir = folders.dataRoot + kSoundFolderName + QLatin1Char('/');
}

QStringList dataFilePaths(const AppFolders &folders) {
    return {pathFilePath(folders.programDir),
            folders.dataRoot + kCommonDataFileName,
            folders.dataRoot + kRosterFileName,
            criteriaPath(folders),
            folders.programDataDir + kResultsFileName,
            folders.programDataDir + kResultsTempFileName};
}

std::vector<StartUpError> linkedDataFiles(const AppFolders &folders) {
    std::vector<StartUpError> linked;
    for (const QString &path : dataFilePaths(folders))
        if (const std::optional<QString> problem = symbolicLinkProblem(path)) linked.push_back({path, *problem});
    return linked;
}

std::optional<StartUpError> resolveFolders(SharedState &state, const QString &programDir) {
    state.folders.programDir = programDir;
    if (auto error = readPathFile(state)) return error;
    setDataFolders(state.folders);
    // Only the first linked file is reported. The common data file is read only after this check,
    // because its path is among those checked.
    if (const std::vector<StartUpError> linked = linkedDataFiles(state.folders); !linked.empty()) return linked.front();
    return readCommonDataFile(state);
}

QString criteriaPath(const AppFolders &folders) { return folders.programDataDir + kCriteriaFileName; }

std::optional<CriteriaError> loadStateCriteria(SharedState &state) {
    return loadCriteria(criteriaPath(state.folders), state.criteria);
}

std::optional<StartUpError> runStartUp(SharedState &state, const QString &programDir) {
    if (auto error = resolveFolders(state, programDir)) return error;
    defineProgram(state);
    // A criteria error's path and message are carried over unchanged into a start-up error.
    if (auto error = loadStateCriteria(state)) return StartUpError{error->path, error->message};
    return loadSoundConfiguration(state);
}

}  // namespace tsubura
