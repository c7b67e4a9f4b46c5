#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "store/level_criteria.h"

namespace tsubura {

// The criteria editor's rows as the teacher typed them: entry n - 1 holds the twelve cells of
// level n.
using CriteriaRows = std::vector<QStringList>;

// The rows of levels 1 to lastRow as the editor shows them, then empty rows up to `levels` (the
// program's levels that the file has no row for), to be filled in.
CriteriaRows criteriaRows(const CriteriaTable &table, int lastRow, int levels = 0);

// A cell as it is stored: in the number columns (0 to 4), the digits, point and signs an input
// method types full-width become ASCII; other cells stay as typed.
QString storedCriteriaCell(int column, const QString &typed);

// Writes the rows through saveCriteria. The typed text is checked first, since a cell of a
// numeric column would otherwise be turned into a number (a typed "1,5" or "abc" into 0) before
// the writer could see it: each of the number columns must hold a number of its column's range,
// a whole one except for the multiplier, and the minimum time at least 1 second (five times it is
// the exercise's time limit). The first cell that cannot be stored is refused, naming its level
// and column, and the file stays as it was.
std::optional<CriteriaError> saveCriteriaRows(const QString &path, const CriteriaRows &rows);

}  // namespace tsubura
