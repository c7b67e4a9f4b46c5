#include "roster/name_rows.h"

#include <algorithm>

#include "roster/grades.h"
#include "roster/student_entry.h"
#include "shell/shared_state.h"
#include "shell/spaces.h"
#include "shell/value.h"

namespace tsubura {

namespace {

const QChar kWideSpace(0x3000);

// A sum of 0 shows as blank columns of the figure's width.
QString todayCountText(double n) {
    return n == 0 ? QString(5, QLatin1Char(' ')) : rightAligned(numberText(n), 3) + QStringLiteral("回");
}
QString todayPointsText(double n) { return n == 0 ? QStringLiteral("  　") : rightAligned(numberText(n), 4); }
QString totalCountText(double n) {
    return n == 0 ? QStringLiteral("     　") : rightAligned(numberText(n), 5) + QStringLiteral("回");
}
QString totalPointsText(double n) { return n == 0 ? QString(7, QLatin1Char(' ')) : rightAligned(numberText(n), 7); }

// Figure A, "/", figure B of a student under a display option.
QString figuresText(const SharedState &state, int student, int displayOption) {
    double todayCount = 0, todayPoints = 0, totalCount = 0, totalPoints = 0;
    for (int level = 1; level < kLevelSlots; ++level) {
        todayCount += double(state.todayCount(level, student));
        todayPoints += state.todayPoints(level, student);
        totalCount += state.totalCount(level, student);
        totalPoints += state.totalPoints(level, student);
    }
    switch (displayOption) {
    case 0: return todayCountText(todayCount) + QLatin1Char('/') + totalCountText(totalCount);
    case 1: return todayPointsText(todayPoints) + QLatin1Char('/') + totalPointsText(totalPoints);
    case 2: return todayPointsText(todayPoints) + QLatin1Char('/') + todayCountText(todayCount);
    default: return totalPointsText(totalPoints) + QLatin1Char('/') + totalCountText(totalCount);
    }
}

}  // namespace

void NameRows::add(const SharedState &state, const StudentEntry &entry, int displayOption) {
    const int grade = gradeIndexOf(state, entry.birthYear);
    const QString name = listGradeLabel(grade) + QLatin1Char(' ') + trimSpaces(entry.name);
    // Kindergarten rows are padded two columns wider except under option 1: the list has always
    // laid them out so.
    const int width = (grade >= 1 || displayOption == 1) ? 9 : 11;
    const QString filler(std::max<qsizetype>(0, width - name.size()), kWideSpace);
    const QString line = name + filler + figuresText(state, entry.number, displayOption);

    // The list cuts the first four characters off the year written before the line and reads the
    // year back from them. A year not written with four digits moves the cut into the line or
    // leaves digits before it, and the filter then sees another grade; kept as the list has
    // always shown such a year, so that a teacher spots it.
    const QString year = QString::number(entry.birthYear);
    const int yearRead = year.size() <= 4 ? entry.birthYear : year.left(4).toInt();
    const QString written = year + line;
    rows_.push_back({written + QLatin1Char('*') + QString::number(entry.number),
                     {gradeIndexOf(state, yearRead), written.mid(4), entry.number}});
}

std::vector<NameRow> NameRows::listed(const QString &gradeFilter) const {
    // The list box kept its rows in the text order of year, line, "*" and number written
    // together, and the list is read from its last row: youngest first, equal lines by their
    // numbers as text ("3" before "12").
    std::vector<const Written *> order;
    order.reserve(rows_.size());
    for (const Written &w : rows_) order.push_back(&w);
    std::sort(order.begin(), order.end(), [](const Written *a, const Written *b) { return b->text < a->text; });

    std::vector<NameRow> rows;
    for (const Written *w : order)
        if (matchesGradeFilter(gradeFilter, w->row.gradeIndex)) rows.push_back(w->row);
    return rows;
}

}  // namespace tsubura
