/*
 * Builds the heading of a printed report. The trimmed school label and the print date are always
 * filled; the roster name and grade are filled only for a student number inside
 * 0..kStudentSlots-1, and stay empty otherwise.
 */
#include "hub/report_heading.h"

#include "roster/grades.h"
#include "shell/shared_state.h"

namespace tsubura {

ReportHeading reportHeading(const SharedState &state, int student, const QDate &printedOn) {
    ReportHeading heading;
    heading.school = state.schoolLabel.trimmed();
    heading.printedOn = printedOn.toString(QStringLiteral("yyyy年M月d日"));
    if (student < 0 || student >= kStudentSlots) return heading;
    heading.name = state.rosterNames[std::size_t(student)].trimmed();
    heading.grade = fullGradeLabel(gradeIndexOf(state, state.rosterBirthYears[std::size_t(student)])).value_or(QString());
    return heading;
}

}  // namespace tsubura
