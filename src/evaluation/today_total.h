#pragma once

#include <cstdint>

namespace tsubura {

struct SharedState;

// Today's runs of `student` over levels 1 to `lastLevel`, as the windows show the day's total;
// held to what the total's field can hold.
std::int16_t todayTotal(const SharedState &state, int student, int lastLevel);

}  // namespace tsubura
