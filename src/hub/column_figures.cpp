/*
 * Builds the four text lines of one level's hub column for one student from the shared state:
 * today's runs and points, all-time runs and points, the recent-days tally, and the target time
 * with the clear requirement. A zero today or all-time count yields a dash placeholder instead of
 * figures.
 */
#include "hub/column_figures.h"

#include "shell/shared_state.h"
#include "shell/value.h"

namespace tsubura {

namespace {

// Clear points of 9999 close the level to clearing; the column then shows no clear target.
constexpr int kNeverCleared = 9999;

QString countAndPoints(const QString &count, std::int32_t points) {
    return count + QStringLiteral("回/") + QString::number(points) + QStringLiteral("点");
}

}  // namespace

ColumnFigures columnFigures(const SharedState &state, int level, int student) {
    const LevelCriteria &criteria = state.criteriaOf(level);
    ColumnFigures f;
    const float today = state.todayCount(level, student);
    // Today's count is a float formatted by numberText, while the total below is a 16-bit integer.
    // A zero count shows five dashes here and six for the total.
    f.today = today != 0 ? countAndPoints(numberText(today), state.todayPoints(level, student)) : QStringLiteral("-----");
    const std::int16_t total = state.totalCount(level, student);
    f.total = total != 0 ? countAndPoints(QString::number(total), state.totalPoints(level, student))
                         : QStringLiteral("------");
    // The recent line is always built, even when its counts are zero, e.g. "最近7日=0回 / 0点".
    f.recent = QStringLiteral("最近") + criteria.recentDays.toText() + QStringLiteral("日=") +
               QString::number(state.recentCount(level, student)) + QStringLiteral("回 / ") +
               QString::number(state.recentPoints(level, student)) + QStringLiteral("点");
    f.target = QStringLiteral("目標=") + QString::number(criteria.targetTime) + QStringLiteral("秒");
    // With clearCount 10, clearPoints 100 and multiplier 1.5, the target line gains "
    // 10回/100点(×1.5)"; clearPoints 9999 shows dashes instead.
    if (criteria.clearPoints == kNeverCleared)
        f.target += QStringLiteral(" --------");
    else
        f.target += QLatin1Char(' ') + QString::number(criteria.clearCount) + QStringLiteral("回/") +
                    QString::number(criteria.clearPoints) + QStringLiteral("点(×") + numberText(criteria.pointMultiplier) +
                    QLatin1Char(')');
    return f;
}

}  // namespace tsubura
