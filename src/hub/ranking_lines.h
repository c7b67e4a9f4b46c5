#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tsubura {

struct SharedState;

enum class RankingView {
    Time,         // best times, ascending
    PointsTotal,  // all-time points, then today's
    PointsToday,  // today's points, then all-time; students without points today left out
};

// One listed line of a ranking before it becomes text.
struct RankingRow {
    int student = 0;
    int rank = 0;   // competition rank among every roster student, listed or not
    int grade = 0;  // grade index
};

// The rows of one level's ranking list in the order the hub lists them, over the listed roster
// students (state.rosterNumbers 1..rosterCount) sorted and ranked in roster order, with students
// outside `gradeFilter` skipped (they keep their rank positions) and, in today's points order,
// students without points today left out.
std::vector<RankingRow> rankingRows(const SharedState &state, int level, RankingView view, const QString &gradeFilter);

// A row's line, with `currentStudent` marked "●". The rank is right-aligned in `rankWidth`
// characters: 2 in the hub's lists, 3 in the report's band rankings, where a student
// without a run shows as many "-" as the rank has characters.
QString rankingLine(const SharedState &state, int level, RankingView view, const RankingRow &row, int currentStudent,
                    int rankWidth = 2);

// The lines of one level's ranking list as the hub shows them: rankingRows, each as rankingLine.
QStringList rankingLines(const SharedState &state, int level, RankingView view, int currentStudent,
                         const QString &gradeFilter);

}  // namespace tsubura
