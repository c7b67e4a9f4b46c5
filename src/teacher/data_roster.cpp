/*
 * Fills a DataRoster from the roster file through readRosterFile's per-line callback. Each line
 * sets its number's name, the grade for the school year containing `today`, and its known flag,
 * and a listed line also adds its chooser text. chooserText reads the name already stored, so
 * names must be filled first.
 */
#include "teacher/data_roster.h"

#include "roster/grades.h"
#include "shell/shared_state.h"
#include "shell/spaces.h"

namespace tsubura {

std::optional<RosterError> readDataRoster(const SharedState &state, const QDate &today, DataRoster *roster) {
    *roster = DataRoster();
    const int schoolYear = schoolYearOf(today, state.schoolYearStartMonth);
    return readRosterFile(state.folders.dataRoot, [&](const StudentEntry &entry, std::int16_t status) {
        const auto number = std::size_t(entry.number);
        roster->names[number] = trimSpaces(entry.name);
        // Where no grade label comes back, the grade is left as it was.
        if (std::optional<QString> label = fullGradeLabel(gradeIndexOf(schoolYear, entry.birthYear)))
            roster->grades[number] = std::move(*label);
        roster->known[number] = true;
        // Called after the name is stored, so the chooser shows this line's name.
        if (isListed(status, state.nameListSwitch)) roster->chooserItems << chooserText(entry.number, *roster);
    });
}

QString chooserText(int number, const DataRoster &roster) {
    return QString::number(number) + QStringLiteral(" /  ") + roster.nameOf(number);
}

}  // namespace tsubura
