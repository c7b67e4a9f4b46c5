#include "teacher/criteria_rows.h"

namespace tsubura {

CriteriaRows criteriaRows(const CriteriaTable &table, int lastRow) {
    CriteriaRows rows;
    for (int level = 1; level <= lastRow && level < kLevelSlots; ++level) rows.push_back(criteriaCells(table[std::size_t(level)]));
    return rows;
}

std::optional<CriteriaError> saveCriteriaRows(const QString &path, const CriteriaRows &rows) {
    if (int(rows.size()) >= kLevelSlots)
        return CriteriaError{path, QStringLiteral("レベルが多すぎます（%1まで）").arg(kLevelSlots - 1)};
    CriteriaTable table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int level = int(i) + 1;
        for (int column = 0; column < kCriteriaColumns; ++column) {
            const QString cell = column < rows[i].size() ? rows[i][column] : QString();
            if (std::optional<QString> refusal = criteriaCellRefusal(level, column, cell)) return CriteriaError{path, *refusal};
        }
        table[std::size_t(level)] = criteriaFromCells(rows[i]);
    }
    return saveCriteria(path, table, int(rows.size()));
}

}  // namespace tsubura
