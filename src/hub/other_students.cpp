/*
 * Turns the roster file into the report panel's other-students lines and reads them back.
 * otherStudentLines builds each line as label, separator, name, slash and number.
 * studentOfOtherStudentLine takes the number after the last slash, and shownOtherStudentLine
 * rebuilds a narrow form from the same pieces.
 */
#include "hub/other_students.h"

#include "roster/grades.h"
#include "shell/shared_state.h"

namespace tsubura {

std::optional<RosterError> otherStudentLines(SharedState &state, QStringList *lines) {
    lines->clear();
    return readRosterFile(state.folders.dataRoot, [&](const StudentEntry &entry, std::int16_t status) {
        const auto number = std::size_t(entry.number);
        state.rosterNames[number] = entry.name;
        if (std::optional<QString> label = fullGradeLabel(gradeIndexOf(state, entry.birthYear)))
            state.rosterGradeLabels[number] = std::move(*label);
        // Names and labels are stored before this check, so an entry with a nonzero status still
        // updates them without being listed.
        if (status != 0) return;
        *lines << state.rosterGradeLabels[number] + QStringLiteral(" /  ") + entry.name + QLatin1Char('/') +
                      QString::number(entry.number);
    });
}

std::optional<int> studentOfOtherStudentLine(const QString &line) {
    // The last slash is used, so a slash inside the name does not cut it: in "A/B/12" the number
    // is 12.
    const qsizetype slash = line.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return std::nullopt;
    bool ok = false;
    const int number = line.mid(slash + 1).toInt(&ok);
    if (!ok) return std::nullopt;
    return number;
}

QString shownOtherStudentLine(const QString &line) {
    const std::optional<int> student = studentOfOtherStudentLine(line);
    if (!student) return line;
    const QString separator = QStringLiteral(" /  ");
    const qsizetype numberSlash = line.lastIndexOf(QLatin1Char('/'));
    const qsizetype labelEnd = line.indexOf(separator);
    // Without the separator before the number's slash, the whole text before that slash is the
    // name: "X/7" shows as "   7  X".
    const bool labelled = labelEnd >= 0 && labelEnd + separator.size() <= numberSlash;
    const QString label = labelled ? line.left(labelEnd) : QString();
    const QString name = labelled ? line.mid(labelEnd + separator.size(), numberSlash - labelEnd - separator.size())
                                  : line.left(numberSlash);
    return QStringLiteral("%1  ").arg(*student, 4) + (label.isEmpty() ? QString() : label + QLatin1Char(' ')) +
           name.trimmed();
}

}  // namespace tsubura
