#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "store/level_criteria.h"

namespace tsubura {

// The criteria editor's rows as the teacher typed them: entry n - 1 holds the twelve cells of
// level n.
using CriteriaRows = std::vector<QStringList>;

// The rows of levels 1 to lastRow as the editor shows them.
CriteriaRows criteriaRows(const CriteriaTable &table, int lastRow);

// Writes the rows through saveCriteria. The typed text is checked first, since a cell of a
// numeric column would otherwise be turned into a number (a typed "1,5" into 0) before the
// writer could see it. The first cell that cannot be stored is refused, naming its level and
// column, and the file stays as it was.
std::optional<CriteriaError> saveCriteriaRows(const QString &path, const CriteriaRows &rows);

}  // namespace tsubura
