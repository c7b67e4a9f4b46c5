/*
 * Reads, checks and writes the level criteria file: a heading line, then one line of twelve
 * comma-separated cells for each level, up to 35. loadCriteria pulls items through ItemReader into
 * a copy of the table, range-checks every row after the heading and converts cells with
 * criteriaFromCells. The copy replaces the table only when the whole file is good. saveCriteria
 * turns rows back into text with criteriaCells and refuses the save if any cell fails
 * criteriaCellRefusal, before anything is written.
 */
#include "store/level_criteria.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/item_reader.h"
#include "shell/message_text.h"
#include "shell/text_file.h"

namespace tsubura {

QStringList criteriaHeadings() {
    return {QStringLiteral("目標Time"), QStringLiteral("最低Time"), QStringLiteral("ｸﾘｱﾎﾟｲﾝﾄ"),
            QStringLiteral("ｸﾘｱ回数"),  QStringLiteral("ﾎﾟｲﾝﾄ倍率"), QStringLiteral("禁回"),
            QStringLiteral("禁点"),     QStringLiteral("判期間"),   QStringLiteral("禁期間"),
            QString(),                  QString(),                  QString()};
}

namespace {

// A numeric column: a non-number reads 0, a decimal is rounded to the column's type.
template <typename Int>
std::optional<Int> wholeCell(const QString &text) {
    // A cell that is no number reads 0; a whole number outside Int yields nothing, which every
    // caller here turns into 0 with value_or.
    const std::optional<long long> whole = itemToWhole(text);
    if (!whole) return Int(0);
    if (*whole < std::numeric_limits<Int>::min() || *whole > std::numeric_limits<Int>::max()) return std::nullopt;
    return Int(*whole);
}

// These names are for messages; unlike the file's headings, they give the three spare columns a
// name too.
const char *const kColumnNames[kCriteriaColumns] = {"目標Time", "最低Time", "ｸﾘｱﾎﾟｲﾝﾄ", "ｸﾘｱ回数", "ﾎﾟｲﾝﾄ倍率", "禁回",
                                                   "禁点",     "判期間",   "禁期間",   "10列目",  "11列目",   "12列目"};

struct ColumnRange {
    int column;
    double lowest;
    double highest;
};

// Times stay below the timed-out runs' 90000 seconds, so five times the minimum (the time limit)
// fits the clock; the multiplier must fit single precision.
const ColumnRange kColumnRanges[] = {
    {0, 0, 89999},
    {1, 0, 89999},
    {2, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
    {3, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()},
    {4, -double(std::numeric_limits<float>::max()), double(std::numeric_limits<float>::max())},
};

const ColumnRange *rangeOf(int column) {
    for (const ColumnRange &range : kColumnRanges)
        if (range.column == column) return &range;
    return nullptr;
}

// Checks that a row's numeric cells fit their columns: what is wrong with the first that does not.
std::optional<QString> outOfRangeColumn(const QStringList &cells) {
    for (const ColumnRange &range : kColumnRanges)
        if (std::optional<QString> problem = criteriaRangeProblem(range.column, cells[range.column])) return problem;
    return std::nullopt;
}

bool unwritableCharacter(QChar c) {
    // Commas and quotes would split or quote the cell when the line is read back; control
    // characters include line breaks.
    return c == QLatin1Char(',') || c == QLatin1Char('"') || c.unicode() < 0x20 || c.unicode() == 0x7f;
}

}  // namespace

std::optional<QString> criteriaRangeProblem(int column, const QString &cell) {
    const ColumnRange *range = rangeOf(column);
    double number = 0;
    if (!range || !parseNumber(cell, &number)) return std::nullopt;  // not a number: reads 0
    // Every column except the multiplier is rounded before the check: "89999.6" in column 0
    // becomes 90000 and is out of range.
    if (column != 4) number = std::nearbyint(number);
    if (number >= range->lowest && number <= range->highest) return std::nullopt;
    // For column 3 and the cell "40000", the message reads "ｸﾘｱ回数の値 40000 が範囲外です（-32768 から 32767
    // まで）".
    const QString limits = column == 4 ? QStringLiteral("単精度の数の範囲")
                                       : QStringLiteral("%1 から %2 まで").arg(range->lowest, 0, 'f', 0).arg(range->highest, 0, 'f', 0);
    return QStringLiteral("%1の値 %2 が範囲外です（%3）")
        .arg(QString::fromUtf8(kColumnNames[column]), QString::number(number, 'g', 10), limits);
}

std::optional<QString> criteriaCellProblem(int column, const QString &cell) {
    // The checks run in order: forbidden characters first, then whether Windows-31J can encode the
    // cell, then the range. Only the first problem found is reported.
    if (std::any_of(cell.begin(), cell.end(), unwritableCharacter))
        return QStringLiteral("「%1」にはカンマ・引用符・改行・制御文字を使えません").arg(fileExcerpt(cell));
    if (!encodeWindows31j(cell)) return QStringLiteral("「%1」にはShift-JISで書けない文字があります").arg(fileExcerpt(cell));
    return criteriaRangeProblem(column, cell);
}

QString criteriaCellPlace(int level, int column) {
    QString where = QStringLiteral("%1列目").arg(column + 1);
    // The spare columns 9 to 11 have empty headings, and a column outside 0 to 11 gets none, so
    // either gives just "レベル2 11列目".
    const QString name = column >= 0 && column < kCriteriaColumns ? criteriaHeadings()[column] : QString();
    if (!name.isEmpty()) where += QStringLiteral("（") + name + QStringLiteral("）");
    return QStringLiteral("レベル%1 %2").arg(level).arg(where);
}

std::optional<QString> criteriaCellRefusal(int level, int column, const QString &cell) {
    std::optional<QString> problem = criteriaCellProblem(column, cell);
    if (!problem) return std::nullopt;
    return criteriaCellPlace(level, column) + QStringLiteral(": ") + *problem;
}

LevelCriteria criteriaFromCells(const QStringList &cells, const QList<bool> &quoted) {
    // A row with fewer than twelve cells reads the missing ones as empty text, and a missing
    // quoted flag counts as unquoted.
    auto cell = [&](int i) { return i < cells.size() ? cells[i] : QString(); };
    auto value = [&](int i) { return Value::fromItem(cell(i), i < quoted.size() && quoted[i]); };
    LevelCriteria row;
    row.targetTime = wholeCell<std::int32_t>(cell(0)).value_or(0);
    row.minTime = wholeCell<std::int32_t>(cell(1)).value_or(0);
    row.clearPoints = wholeCell<std::int32_t>(cell(2)).value_or(0);
    row.clearCount = wholeCell<std::int16_t>(cell(3)).value_or(0);
    double multiplier = 0;
    // A multiplier that is no number reads 0; the double is narrowed to float, which the range
    // check keeps finite for loaded rows.
    row.pointMultiplier = parseNumber(cell(4), &multiplier) ? float(multiplier) : 0.0f;
    row.overuseCount = value(5);
    row.overusePoints = value(6);
    row.recentDays = value(7);
    row.overuseDays = value(8);
    row.spareColumn10 = value(9);
    row.spareColumn11 = value(10);
    row.spareColumn12 = value(11);
    return row;
}

std::optional<CriteriaError> loadCriteria(const QString &path, CriteriaTable &table, int *lastRow) {
    FileError fileError;
    std::optional<ItemReader> reader = ItemReader::open(path, &fileError);
    if (!reader) return CriteriaError{path, fileError.message};

    // Read everything first, so a bad file leaves the table as it was.
    CriteriaTable loaded = table;
    // The counter starts at -1, so a file with no items leaves the table as it was and reports -1
    // through lastRow.
    int row = -1;
    while (!reader->atEnd()) {
        ++row;
        // The line is taken before reading the row's items, so every message about the row names
        // the line where it starts.
        const int line = reader->line();
        // The 37th row (index 36) is refused, because the table has only 36 slots.
        if (row >= kMaxCriteriaLines)
            return CriteriaError{path, QStringLiteral("%1行目: 行が多すぎます（見出しとレベル35までの36行まで）").arg(line)};
        QStringList cells;
        QList<bool> quoted;
        for (int column = 0; column < kCriteriaColumns; ++column) {
            std::optional<Item> item = reader->next();
            if (!item)
                return CriteriaError{path, QStringLiteral("%1行目: 項目が足りません（12項目のうち%2項目で終わっています）")
                                               .arg(line)
                                               .arg(column)};
            cells << item->text;
            quoted << item->quoted;
        }
        // Row 0 is the heading: its text cells read as 0 and are not range-checked.
        if (row > 0) {
            if (std::optional<QString> problem = outOfRangeColumn(cells))
                return CriteriaError{path, QStringLiteral("%1行目: ").arg(line) + *problem};
        }
        loaded[std::size_t(row)] = criteriaFromCells(cells, quoted);
    }
    table = loaded;
    if (lastRow) *lastRow = row;
    return std::nullopt;
}

QStringList criteriaCells(const LevelCriteria &row) {
    return {QString::number(row.targetTime), QString::number(row.minTime), QString::number(row.clearPoints),
            QString::number(row.clearCount), numberText(row.pointMultiplier), row.overuseCount.toText(),
            row.overusePoints.toText(),      row.recentDays.toText(),          row.overuseDays.toText(),
            row.spareColumn10.toText(),      row.spareColumn11.toText(),       row.spareColumn12.toText()};
}

QStringList criteriaFileLines(const CriteriaTable &table, int lastRow) {
    // The first line is always the fixed headings, whatever row 0 of the table holds.
    QStringList lines{criteriaHeadings().join(QLatin1Char(','))};
    // Rows beyond index 35 are never written: a lastRow of 0 writes the heading alone, and a
    // lastRow of 50 writes rows 1 to 35.
    for (int row = 1; row <= lastRow && row < kLevelSlots; ++row)
        lines << criteriaCells(table[std::size_t(row)]).join(QLatin1Char(','));
    return lines;
}

std::optional<CriteriaError> saveCriteria(const QString &path, const CriteriaTable &table, int lastRow) {
    // Every cell is checked before the file is written, so a refused save leaves the file
    // untouched.
    for (int row = 1; row <= lastRow && row < kLevelSlots; ++row) {
        const QStringList cells = criteriaCells(table[std::size_t(row)]);
        for (int column = 0; column < kCriteriaColumns; ++column) {
            if (std::optional<QString> refusal = criteriaCellRefusal(row, column, cells[column]))
                return CriteriaError{path, *refusal};
        }
    }
    FileError error;
    if (!writeTextFile(path, criteriaFileLines(table, lastRow), &error)) return CriteriaError{path, error.message};
    return std::nullopt;
}

}  // namespace tsubura
