/*
 * Builds a level's ranking in two steps. rankingRows turns each roster student into a sort key for
 * the chosen view, passes keys and students to rankingSort, then gives competition ranks and drops
 * filtered students. rankingLine turns one row into fixed-width text from the same state, and
 * rankingLines chains the two.
 */
#include "hub/ranking_lines.h"

#include "hub/list_marks.h"
#include "hub/ranking_sort.h"
#include "roster/grades.h"
#include "shell/shared_state.h"
#include "shell/spaces.h"

namespace tsubura {

namespace {

constexpr std::int32_t kFailedTime = 99998;

// Ascending keys give descending (primary, secondary): both fit side by side in 64 bits, and
// bitwise not turns the order round without overflow.
std::int64_t descendingKey(std::int32_t primary, std::int32_t secondary) {
    // Adding 2^31 moves the secondary into 0..2^32-1, so it never reaches into the primary's bits:
    // primary 5 with secondary 0 outweighs primary 4 with secondary 100, and after the not it
    // sorts first.
    const std::int64_t combined =
        std::int64_t(primary) * (std::int64_t(1) << 32) + (std::int64_t(secondary) + (std::int64_t(1) << 31));
    return ~combined;
}

QString nameField(const QString &name) {
    qsizetype end = name.size();
    while (end > 0 && name[end - 1] == QLatin1Char(' ')) --end;
    // Trailing half-width spaces are removed, then full-width spaces pad the name to five
    // characters: "AB   " becomes "AB" and three full-width spaces, and a longer name is cut to
    // five.
    return (name.left(end) + QStringLiteral("　　　　　　")).left(5);
}

}  // namespace

std::vector<RankingRow> rankingRows(const SharedState &state, int level, RankingView view, const QString &gradeFilter) {
    std::vector<RankingRow> rows;
    if (level < 0 || level >= kLevelSlots) return rows;

    const int n = state.rosterCount;
    // A roster count of zero or less leaves both vectors empty, so no rows are returned.
    std::vector<std::int64_t> keys(std::size_t(n > 0 ? n : 0));
    std::vector<int> students(keys.size());
    for (int i = 0; i < n; ++i) {
        // rosterNumbers is read from index 1, so the i-th student is at i + 1.
        const int s = state.rosterNumbers[std::size_t(i + 1)];
        students[std::size_t(i)] = s;
        switch (view) {
        case RankingView::Time: keys[std::size_t(i)] = state.bestTime(level, s); break;
        case RankingView::PointsTotal:
            keys[std::size_t(i)] = descendingKey(state.totalPoints(level, s), state.todayPoints(level, s));
            break;
        case RankingView::PointsToday:
            keys[std::size_t(i)] = descendingKey(state.todayPoints(level, s), state.totalPoints(level, s));
            break;
        }
    }
    // Keys and students must stay paired by index, because the loop below reads both at the same
    // position.
    rankingSort(keys, students);

    rows.reserve(keys.size());
    int rank = 0;
    std::int32_t previousPrimary = 0;
    for (int i = 1; i <= n; ++i) {
        const int s = students[std::size_t(i - 1)];
        const std::int32_t today = state.todayPoints(level, s);

        // Ranks count every student, listed or filtered out: equal values share the rank above.
        if (view == RankingView::Time) {
            // Times 30, 30 and 35 rank 1, 1 and 3.
            if (i == 1 || keys[std::size_t(i - 1)] != keys[std::size_t(i - 2)]) rank = i;
        } else {
            // Points ranks compare the primary figure only, so two students with 50 points in all
            // and 3 or 1 today are sorted apart but both ranked 1.
            const std::int32_t primary = view == RankingView::PointsTotal ? state.totalPoints(level, s) : today;
            if (i == 1 || primary != previousPrimary) rank = i;
            previousPrimary = primary;
        }

        const int grade = gradeIndexOf(state, state.rosterBirthYears[std::size_t(s)]);
        // Filtering comes after ranking, so a skipped student still takes up a rank.
        if (!matchesGradeFilter(gradeFilter, grade)) continue;
        if (view == RankingView::PointsToday && today == 0) continue;
        rows.push_back({s, rank, grade});
    }
    return rows;
}

QString rankingLine(const SharedState &state, int level, RankingView view, const RankingRow &row, int currentStudent,
                    int rankWidth) {
    const int s = row.student;
    const bool current = s == currentStudent;
    const QString mark = current ? kCurrentMark : gradeMark(row.grade);
    const QString rightMark = current ? kCurrentMark : kBlankMark;
    const QString name = nameField(state.rosterNames[std::size_t(s)]);
    const QString rankText = rightAligned(QString::number(row.rank), rankWidth);

    if (view == RankingView::Time) {
        const std::int32_t time = state.bestTime(level, s);
        if (time == kFailedTime)
            return rankText + mark + name + QStringLiteral("*失敗*") + QLatin1Char(' ') + rightMark;
        // A student without a time shows dashes in place of the rank and the time.
        if (time == kNoTime)
            return QString(rankWidth, QLatin1Char('-')) + mark + name + QStringLiteral("------") + QLatin1Char(' ') +
                   rightMark;
        return rankText + mark + name + rightAligned(QString::number(time), 6) + QLatin1Char(' ') + rightMark;
    }
    // The two figures close the line: points lines carry no right mark.
    return rankText + mark + name + rightAligned(QString::number(state.todayPoints(level, s)), 3) + QLatin1Char('/') +
           rightAligned(QString::number(state.totalPoints(level, s)), 5);
}

QStringList rankingLines(const SharedState &state, int level, RankingView view, int currentStudent,
                         const QString &gradeFilter) {
    QStringList lines;
    const std::vector<RankingRow> rows = rankingRows(state, level, view, gradeFilter);
    lines.reserve(qsizetype(rows.size()));
    for (const RankingRow &row : rows) lines << rankingLine(state, level, view, row, currentStudent);
    return lines;
}

}  // namespace tsubura
