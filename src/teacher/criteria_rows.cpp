/*
 * Moves the level criteria between the table and the editor's rows of text. criteriaRows copies
 * each level's cells out and pads blank rows for levels still to be filled in. storedCriteriaCell
 * turns full-width input in the number columns into ASCII. saveCriteriaRows passes every cell
 * through criteriaCellRefusal and, in the number columns, numberCellProblem. It builds a
 * CriteriaTable only from cells that pass and hands it to saveCriteria.
 */
#include "teacher/criteria_rows.h"

#include <cmath>

#include "shell/message_text.h"
#include "shell/value.h"

namespace tsubura {

namespace {

// Columns 0 to 4; only the multiplier column takes fractions.
constexpr int kNumberColumns = 5;  // the target time to the multiplier
constexpr int kMultiplierColumn = 4;
constexpr int kMinTimeColumn = 1;

// What keeps a number column's cell from being stored as the number the teacher means.
std::optional<QString> numberCellProblem(int column, const QString &cell) {
    double number = 0;
    // The checks run from the plainest to the strictest, so the message names the first one a cell
    // fails: "2.5" in column 0 fails as not whole, "1.5" in column 4 goes on to the range check.
    if (cell.isEmpty()) return QStringLiteral("空です。数を入れてください");
    if (!parseNumber(cell, &number)) return QStringLiteral("「%1」は数ではありません").arg(fileExcerpt(cell));
    if (column != kMultiplierColumn && number != std::trunc(number))
        return QStringLiteral("「%1」は整数ではありません（小数は使えません）").arg(fileExcerpt(cell));
    // "0" here is refused, since five times the minimum time is the time limit.
    if (column == kMinTimeColumn && number < 1)
        return QStringLiteral("「%1」: 1秒以上にしてください（この５倍が時間切れです）").arg(fileExcerpt(cell));
    return criteriaRangeProblem(column, cell);
}

}  // namespace

CriteriaRows criteriaRows(const CriteriaTable &table, int lastRow, int levels) {
    CriteriaRows rows;
    // Levels stop below kLevelSlots, so no row ever stands for a table slot that does not exist.
    for (int level = 1; level <= lastRow && level < kLevelSlots; ++level) rows.push_back(criteriaCells(table[std::size_t(level)]));
    // Padding starts after the copied rows: lastRow 5 and levels 7 add rows 6 and 7 of empty
    // cells; with the default levels of 0, none are added.
    for (int level = int(rows.size()) + 1; level <= levels && level < kLevelSlots; ++level)
        rows.push_back(QStringList(kCriteriaColumns));
    return rows;
}

QString storedCriteriaCell(int column, const QString &typed) {
    // Columns outside 0 to 4 keep the text exactly as typed, spaces included.
    if (column < 0 || column >= kNumberColumns) return typed;
    QString cell = typed.trimmed();
    for (QChar &c : cell) {
        const char16_t u = c.unicode();
        // Each full-width digit keeps its offset from the full-width zero: "１２．５" becomes "12.5".
        if (u >= u'０' && u <= u'９')
            c = QChar(u'0' + (u - u'０'));
        else if (u == u'．')
            c = QLatin1Char('.');
        else if (u == u'－')
            c = QLatin1Char('-');
        else if (u == u'＋')
            c = QLatin1Char('+');
    }
    return cell;
}

std::optional<CriteriaError> saveCriteriaRows(const QString &path, const CriteriaRows &rows) {
    // Level n goes into table[n], so the row count must stay below kLevelSlots.
    if (int(rows.size()) >= kLevelSlots)
        return CriteriaError{path, QStringLiteral("レベルが多すぎます（%1まで）").arg(kLevelSlots - 1)};
    CriteriaTable table;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int level = int(i) + 1;
        QStringList cells;
        for (int column = 0; column < kCriteriaColumns; ++column) {
            // A short row is padded with empty cells, which the number columns then refuse as
            // empty.
            const QString cell = storedCriteriaCell(column, column < rows[i].size() ? rows[i][column] : QString());
            if (std::optional<QString> refusal = criteriaCellRefusal(level, column, cell)) return CriteriaError{path, *refusal};
            if (column < kNumberColumns) {
                if (std::optional<QString> problem = numberCellProblem(column, cell))
                    return CriteriaError{path, criteriaCellPlace(level, column) + QStringLiteral(": ") + *problem};
            }
            cells << cell;
        }
        table[std::size_t(level)] = criteriaFromCells(cells);
    }
    // The row count tells saveCriteria how many levels the file holds.
    return saveCriteria(path, table, int(rows.size()));
}

}  // namespace tsubura
