/*
 * Sums a student's counts for today over levels 1 to lastLevel (at most the last level slot) as a
 * double, then clamps the sum to 0..32767.
 */
#include "evaluation/today_total.h"

#include <algorithm>
#include <limits>

#include "shell/shared_state.h"

namespace tsubura {

std::int16_t todayTotal(const SharedState &state, int student, int lastLevel) {
    double total = 0;
    for (int level = 1; level <= std::min(lastLevel, kLevelSlots - 1); ++level) total += double(state.todayCount(level, student));
    // The double cannot overflow while adding, so a sum above 32767 lands on 32767 instead of
    // wrapping negative.
    return std::int16_t(std::clamp<double>(total, 0, std::numeric_limits<std::int16_t>::max()));
}

}  // namespace tsubura
