/*
 * Checks that todayTotal sums one student's counts for today over levels 1 up to the given level,
 * inclusive, and caps the sum at the largest 16-bit value.
 */
#include <gtest/gtest.h>

#include <memory>

#include "evaluation/today_total.h"
#include "shell/shared_state.h"

namespace tsubura {
namespace {

TEST(TodayTotal, SumsTheStudentsRunsOverTheLevelsAskedForAndStaysInItsField) {
    auto state = std::make_unique<SharedState>();
    state->todayCount(1, 7) = 3;
    state->todayCount(7, 7) = 2;
    state->todayCount(16, 7) = 5;
    state->todayCount(35, 7) = 1;
    state->todayCount(1, 8) = 9;  // another student
    EXPECT_EQ(todayTotal(*state, 7, 15), 5);
    EXPECT_EQ(todayTotal(*state, 7, 35), 11);
    EXPECT_EQ(todayTotal(*state, 9, 35), 0);
    // 3+2+5+1+40000 passes 32767, so the total stops there.
    state->todayCount(2, 7) = 40000;
    EXPECT_EQ(todayTotal(*state, 7, 35), 32767);
}

}  // namespace
}  // namespace tsubura
