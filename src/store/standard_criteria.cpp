#include "store/standard_criteria.h"

namespace tsubura {

namespace {

// 目標Time, 最低Time, ｸﾘｱﾎﾟｲﾝﾄ, ｸﾘｱ回数, ﾎﾟｲﾝﾄ倍率, 禁回, 禁点, 判期間, 禁期間 and three spare cells.
// The harder levels weigh their points more and stop over-practice sooner.
const char *const kRows[kStandardCriteriaLevels] = {
    "30,45,100,10,1,15,0,14,1,,,",    "30,45,100,10,1,15,0,14,1,,,", "40,60,120,10,1.2,15,0,14,1,,,",
    "50,75,150,10,1.5,12,300,14,1,,,", "35,50,120,10,1.2,15,0,14,1,,,", "45,65,150,10,1.5,12,0,14,1,,,",
    "55,80,200,15,2,10,400,30,1,,,",
};

}  // namespace

CriteriaTable standardCriteria() {
    CriteriaTable table;
    table[0] = criteriaFromCells(criteriaHeadings());
    for (int level = 1; level <= kStandardCriteriaLevels; ++level)
        table[std::size_t(level)] = criteriaFromCells(QString::fromUtf8(kRows[level - 1]).split(QLatin1Char(',')));
    return table;
}

}  // namespace tsubura
