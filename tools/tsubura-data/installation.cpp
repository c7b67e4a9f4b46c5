/*
 * Loads the parts of an installation that the reporting commands need and turns each failure into
 * a DataError of the form "path: message". loadInstallation must run first, since it resolves the
 * folders the other functions read from SharedState. The results file is opened with the same
 * must-exist access everywhere. When the file is absent, each reader returns the empty result an
 * empty file would give instead of failing.
 */
#include "installation.h"

#include <QFileInfo>
#include <limits>

#include "command_line.h"
#include "evaluation/aggregation.h"
#include "hub/report_band.h"
#include "roster/grades.h"
#include "roster/roster.h"
#include "shell/program_definition.h"
#include "shell/start_up.h"

namespace tsubura::data_tool {

namespace {
[[noreturn]] void fail(const QString &message) { throw DataError(message.toStdString()); }
// The tool never creates the file; a school without results yet has none.
const ResultsAccess kToolAccess{OpenMode::MustExist, sleepingPause()};
ResultsStore storeOf(const SharedState &state) { return ResultsStore(state.folders, kToolAccess); }
// Builds a store only to learn its path; a missing file is not an error for the tool, only a
// signal to return empty results.
bool resultsFileMissing(const SharedState &state) { return !QFileInfo::exists(storeOf(state).path()); }
}  // namespace

void loadInstallation(SharedState &state, const QString &programDir) {
    // Folders are resolved first because the criteria file and every later path depend on them;
    // the program and level definitions are set up before loadStateCriteria runs.
    if (auto error = resolveFolders(state, programDir)) fail(error->text());
    defineProgram(state);
    defineLevelCatalogue(state);
    if (auto error = loadStateCriteria(state)) fail(error->path + QStringLiteral(": ") + error->message);
}

void loadRosterOrFail(SharedState &state, const QDateTime &now) {
    if (auto error = loadRoster(state, now.date())) {
        QString where = error->path;
        if (error->line > 0) where += QStringLiteral(":%1").arg(error->line);
        fail(where + QStringLiteral(": ") + error->message);
    }
}

bool inRoster(const SharedState &state, int student) {
    // A number counts only inside 0..kStudentSlots-1 and with a non-empty name slot; out-of-range
    // numbers return false before any indexing.
    return student >= 0 && student < kStudentSlots && !state.rosterNames[std::size_t(student)].isEmpty();
}

QString rosterName(const SharedState &state, int student) {
    return inRoster(state, student) ? state.rosterNames[std::size_t(student)].trimmed() : QString();
}

void requireInRoster(const SharedState &state, int student) {
    if (!inRoster(state, student))
        throw UsageError(DataTool::tr("--student %1: no student with this number in %2")
                             .arg(student)
                             .arg(state.folders.dataRoot + kRosterFileName));
}

QString gradeFilterOption(const Options &options) {
    // Defaults to the all-grades choice when --grade-filter is absent; any given value must equal
    // one of gradeFilterChoices exactly.
    const QString gradeFilter = options.valueOr(QStringLiteral("--grade-filter"), QStringLiteral("全学年"));
    if (!gradeFilterChoices().contains(gradeFilter))
        throw UsageError(DataTool::tr("--grade-filter %1 is no grade filter; the filters are %2")
                             .arg(gradeFilter, gradeFilterChoices().join(QStringLiteral(", "))));
    return gradeFilter;
}

void aggregateOrFail(SharedState &state, const QDateTime &now) {
    if (resultsFileMissing(state)) {
        // What the aggregation of an empty file leaves.
        state.loadedResults.clear();
        clearTallies(state);
        // Every best time is set to kNoTime, so no student or level shows a best.
        state.bestTime.fill(kNoTime);
        state.levelBestTime.fill(kNoTime);
        return;
    }
    if (auto error = aggregateResults(state, now, kToolAccess)) fail(storeOf(state).path() + QStringLiteral(": ") + error->message);
}

std::vector<LoadedResult> readBandRecordsOrFail(const SharedState &state) {
    std::vector<LoadedResult> records;
    if (resultsFileMissing(state)) return records;
    if (auto error = readBandRecords(storeOf(state), &records)) fail(storeOf(state).path() + QStringLiteral(": ") + error->message);
    return records;
}

ResultsSnapshot readAllResultsOrFail(const SharedState &state) {
    ResultsSnapshot snapshot;
    if (resultsFileMissing(state)) return snapshot;
    const ResultsStore store = storeOf(state);
    // The largest int64 as the limit leaves no record out of the snapshot.
    if (auto error = store.readNewest(std::numeric_limits<std::int64_t>::max(), &snapshot))
        fail(store.path() + QStringLiteral(": ") + error->description);
    return snapshot;
}

}  // namespace tsubura::data_tool
