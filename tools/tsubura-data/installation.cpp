#include "installation.h"

#include <QFileInfo>
#include <limits>

#include "command_line.h"
#include "evaluation/aggregation.h"
#include "roster/roster.h"
#include "shell/program_definition.h"
#include "shell/start_up.h"
#include "store/level_criteria.h"

namespace tsubura::data_tool {

namespace {
[[noreturn]] void fail(const QString &message) { throw DataError(message.toStdString()); }
bool resultsFileMissing(const SharedState &state) { return !QFileInfo::exists(resultsFilePath(state.folders)); }
}  // namespace

void loadInstallation(SharedState &state, const QString &programDir) {
    if (auto error = resolveFolders(state, programDir)) fail(error->text());
    defineProgram(state);
    defineLevelCatalogue(state);
    const QString criteriaPath = state.folders.programDataDir + kCriteriaFileName;
    if (auto error = loadCriteria(criteriaPath, state.criteria)) fail(error->path + QStringLiteral(": ") + error->message);
}

void loadRosterOrFail(SharedState &state, const QDateTime &now) {
    if (auto error = loadRoster(state, now.date())) {
        QString where = error->path;
        if (error->line > 0) where += QStringLiteral(":%1").arg(error->line);
        fail(where + QStringLiteral(": ") + error->message);
    }
}

bool inRoster(const SharedState &state, int student) {
    return student >= 0 && student < kStudentSlots && !state.rosterNames[std::size_t(student)].isEmpty();
}

QString rosterName(const SharedState &state, int student) {
    return inRoster(state, student) ? state.rosterNames[std::size_t(student)].trimmed() : QString();
}

void aggregateOrFail(SharedState &state, const QDateTime &now) {
    if (resultsFileMissing(state)) {
        // What the aggregation of an empty file leaves.
        state.loadedResults.clear();
        clearTallies(state);
        state.bestTime.fill(kNoTime);
        state.levelBestTime.fill(kNoTime);
        return;
    }
    const ResultsAccess access{OpenMode::MustExist, sleepingPause()};
    if (auto error = aggregateResults(state, now, access))
        fail(resultsFilePath(state.folders) + QStringLiteral(": ") + error->message);
}

ResultsSnapshot readAllResultsOrFail(const SharedState &state) {
    ResultsSnapshot snapshot;
    if (resultsFileMissing(state)) return snapshot;
    const QString path = resultsFilePath(state.folders);
    if (auto error = readResults(path, std::numeric_limits<std::int64_t>::max(), OpenMode::MustExist, sleepingPause(),
                                 &snapshot))
        fail(path + QStringLiteral(": ") + error->description);
    return snapshot;
}

}  // namespace tsubura::data_tool
