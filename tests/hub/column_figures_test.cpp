/*
 * Checks that columnFigures turns one level's clear criteria and one pair's today, total and
 * recent counters from SharedState into the four caption strings of a hub column, once for a pair
 * with counters and once for a pair without any.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hub/column_figures.h"
#include "shell/shared_state.h"

namespace tsubura {
namespace {

TEST(ColumnFigures, LinesOfAStudentWithAndWithoutRuns) {
    auto state = std::make_unique<SharedState>();
    LevelCriteria &criteria = state->criteria[2];
    criteria.targetTime = 20;
    criteria.clearCount = 10;
    criteria.clearPoints = 100;
    criteria.pointMultiplier = 1.5f;
    criteria.recentDays = Value(7);
    // Counters are filled only for the pair (2, 4), so the second call, which reads (2, 5), finds
    // them all at zero.
    state->todayCount(2, 4) = 3;
    state->todayPoints(2, 4) = 15;
    state->totalCount(2, 4) = 12;
    state->totalPoints(2, 4) = 60;
    state->recentCount(2, 4) = 5;
    state->recentPoints(2, 4) = 25;

    const ColumnFigures runs = columnFigures(*state, 2, 4);
    EXPECT_EQ(runs.today, QStringLiteral("3回/15点"));
    EXPECT_EQ(runs.total, QStringLiteral("12回/60点"));
    EXPECT_EQ(runs.recent, QStringLiteral("最近7日=5回 / 25点"));
    EXPECT_EQ(runs.target, QStringLiteral("目標=20秒 10回/100点(×1.5)"));

    criteria.clearPoints = 9999;  // never cleared
    // Without counters, today and total turn into dashes of different lengths while the recent
    // line still prints zeros; with clearPoints at 9999 the target keeps its time but its clear
    // figures become dashes.
    const ColumnFigures none = columnFigures(*state, 2, 5);
    EXPECT_EQ(none.today, QStringLiteral("-----"));
    EXPECT_EQ(none.total, QStringLiteral("------"));
    EXPECT_EQ(none.recent, QStringLiteral("最近7日=0回 / 0点"));
    EXPECT_EQ(none.target, QStringLiteral("目標=20秒 --------"));
}

}  // namespace
}  // namespace tsubura
