#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "roster/student_entry.h"
#include "shell/value.h"

namespace tsubura {

struct SharedState;

inline const QString kRosterFileName = QStringLiteral("新名簿.txt");

struct RosterError {
    QString path;
    int line = 0;          // 0 when the failure is not tied to a line
    QString message;       // what is wrong, for a person
    int errorNumber = 0;

    // "path N 行目", or the path alone without a line.
    QString where() const;
    // where(): message
    QString text() const;
};

constexpr int kMaxListedStudents = 5000;  // roster positions 1..5000

// Runs for every listed entry as soon as it has been read; `position` is its roster position.
using RosterEntryStep = std::function<void(const StudentEntry &entry, int position)>;

// Reads dataRoot + "新名簿.txt" into the student tables (school year from `today`).
// Stops with an error on a missing file, an item of the wrong type, a group of 8 cut short,
// a number outside 0..5000, or a line read while 5000 students are already listed; tables
// written before the failure keep what was written, and rosterCount counts the students
// listed up to the failure.
std::optional<RosterError> loadRoster(SharedState &state, const QDate &today, const RosterEntryStep &step = {});

// A teacher's entry: the name holds "★" or "先生". It opens the teacher's buttons in the hub.
bool isTeacherName(const QString &name);

// Whether a line of `status` is listed: 0 always, 2 when nameListSwitch is 1.
bool isListed(std::int16_t status, const Value &nameListSwitch);

// Runs for every line of the roster file, listed or not, with the line's own status (0 listed,
// 2 listed when nameListSwitch is 1, anything else never).
using RosterLineStep = std::function<void(const StudentEntry &entry, std::int16_t status)>;

// Reads dataRoot + "新名簿.txt" line by line in file order, touching no table. Stops with the
// errors of loadRoster but the cap of 5000 listed students, which belongs to the tables.
std::optional<RosterError> readRosterFile(const QString &dataRoot, const RosterLineStep &step);

}  // namespace tsubura
