#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "roster/roster.h"

namespace tsubura {

struct SharedState;

// The roster as the data manager shows it beside each record, read afresh for every list.
struct DataRoster {
    std::vector<QString> names = std::vector<QString>(kStudentSlots);   // trimmed, by number
    std::vector<QString> grades = std::vector<QString>(kStudentSlots);  // full-width grade label, by number
    std::vector<bool> known = std::vector<bool>(kStudentSlots);         // some line of the file names the number
    QStringList chooserItems;  // chooserText of every listed line, in file order

    bool contains(int number) const { return inRange(number) && known[std::size_t(number)]; }
    QString nameOf(int number) const { return inRange(number) ? names[std::size_t(number)] : QString(); }
    QString gradeOf(int number) const { return inRange(number) ? grades[std::size_t(number)] : QString(); }

private:
    static bool inRange(int number) { return number >= 0 && number < kStudentSlots; }
};

// Reads dataRoot + "新名簿.txt" without touching the shared tables: every line gives its number a
// name and the grade of `today`'s school year (a later line of the same number wins); listed lines
// are offered in the student chooser. On an error, *roster holds what was read before it.
std::optional<RosterError> readDataRoster(const SharedState &state, const QDate &today, DataRoster *roster);

// "12 /  山田 太郎": how the student chooser names a student.
QString chooserText(int number, const DataRoster &roster);

}  // namespace tsubura
