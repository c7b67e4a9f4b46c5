#pragma once

#include <QString>

namespace tsubura {

struct SharedState;

// The figure lines of one level's column in the hub, for one student.
struct ColumnFigures {
    QString today;   // "3回/15点", or "-----" without a run today
    QString total;   // all-time, or "------" without any run
    QString recent;  // "最近7日=2回 / 10点"
    QString target;  // "目標=20秒 10回/100点(×1.5)", or "目標=20秒 --------" when the level is never cleared
};

ColumnFigures columnFigures(const SharedState &state, int level, int student);

}  // namespace tsubura
