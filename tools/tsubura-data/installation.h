#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "command_line.h"
#include "shell/shared_state.h"
#include "store/results_store.h"

namespace tsubura::data_tool {

// Reads what the commands need from an installation as the program's start-up does: folders,
// common settings, program definition and level catalogue, criteria table. Throws DataError.
void loadInstallation(SharedState &state, const QString &programDir);

// The roster as of `now` (school year and grades). Throws DataError.
void loadRosterOrFail(SharedState &state, const QDateTime &now);

// Whether a line of the roster has this number, listed or not: each line leaves its name field.
bool inRoster(const SharedState &state, int student);
// The roster name without the field's padding; empty for a number on no line of the roster.
QString rosterName(const SharedState &state, int student);
// Throws UsageError for a number on no line of the roster.
void requireInRoster(const SharedState &state, int student);

// The --grade-filter option, 全学年 when it is not given. Throws UsageError for a text that is
// none of the hub's grade filters.
QString gradeFilterOption(const Options &options);

// A missing results file is a school without results yet: the program creates it with the first
// run, the tool never does.

// Aggregates the results file as of `now`. Throws DataError.
void aggregateOrFail(SharedState &state, const QDateTime &now);

// The numbers of the newest 20000 records, as the report's bands read them. Throws DataError.
std::vector<LoadedResult> readBandRecordsOrFail(const SharedState &state);

// Every whole record of the results file. Throws DataError.
ResultsSnapshot readAllResultsOrFail(const SharedState &state);

}  // namespace tsubura::data_tool
