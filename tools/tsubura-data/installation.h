#pragma once

#include <QDateTime>
#include <QString>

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

// A missing results file is a school without results yet: the program creates it with the first
// run, the tool never does.

// Aggregates the results file as of `now`. Throws DataError.
void aggregateOrFail(SharedState &state, const QDateTime &now);

// Every whole record of the results file. Throws DataError.
ResultsSnapshot readAllResultsOrFail(const SharedState &state);

}  // namespace tsubura::data_tool
