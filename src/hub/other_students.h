#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "roster/roster.h"

namespace tsubura {

struct SharedState;

// The other-students list of the report panel: the roster file read anew, in file
// order, one line per entry whose own status is 0 (status 2 is not listed here, whatever
// nameListSwitch): grade label & " /  " & the 20-character name field (trailing spaces kept) &
// "/" & student number. The grade label is the entry's full-width label (fullGradeLabel) from
// state.schoolYear; a grade index without one keeps the label the number had before (empty on a
// fresh start). The read also refreshes state.rosterNames and state.rosterGradeLabels by number,
// from every line, and nothing else. On an error, *lines holds the lines read before it.
std::optional<RosterError> otherStudentLines(SharedState &state, QStringList *lines);

// The student number after a line's last "/", or nothing when there is none.
std::optional<int> studentOfOtherStudentLine(const QString &line);

// A line as the report panel's narrow list shows it: the number first, right-aligned in four
// places, then the grade label and the name without its padding, so that a long name is cut off
// on the right and never the number. A line without a number is shown as it is.
QString shownOtherStudentLine(const QString &line);

}  // namespace tsubura
