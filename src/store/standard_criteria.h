#pragma once

#include "store/level_criteria.h"

namespace tsubura {

constexpr int kStandardCriteriaLevels = 7;

// The criteria a new installation starts with, levels 1 to 7 (row 0 is the heading row).
// Teachers tune them later in the criteria editor.
CriteriaTable standardCriteria();

}  // namespace tsubura
