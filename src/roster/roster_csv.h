#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "roster/roster.h"

namespace tsubura {

// One student as a spreadsheet keeps it: number, birth year, name, and optionally the name's
// kana (kept in the roster's first spare text) and the status (0 listed, 2 listed when the name
// list switch is 1, anything else not listed).
struct RosterRow {
    int number = 0;
    int birthYear = 0;
    QString name;
    QString kana;
    int status = 0;
};

struct RosterCsvProblem {
    int line = 0;
    QString message;
};

struct RosterCsv {
    std::vector<RosterRow> rows;
    std::vector<RosterCsvProblem> problems;  // every bad line; the rows are usable only without any
    bool lostJapanese = false;               // a name came as "?" alone: the sheet was saved without Japanese
};

// How to save a sheet so the names keep their Japanese characters.
QString rosterCsvSavingHint();

// A spreadsheet's own file (.xlsx, .ods: a ZIP archive) rather than its CSV.
bool isSpreadsheetArchive(const QByteArray &bytes);

// The spreadsheet's heading cells, as the export writes them.
QStringList rosterCsvHeadings();

// Checks every line of a spreadsheet's CSV: a number 0 to 5000 used once, a birth year from 1900
// to `thisYear`, a name of at most 20 characters that Shift-JIS can write, and an optional kana
// and status. A first line whose first two cells are not numbers is a heading and is skipped.
RosterCsv readRosterCsv(const QString &text, int thisYear);

// The roster as the spreadsheet's CSV, heading first.
QString rosterCsvText(const std::vector<RosterRow> &rows);

// The lines of 新名簿.txt for these students, in order.
QStringList rosterFileLines(const std::vector<RosterRow> &rows);

// Every line of dataRoot + "新名簿.txt" as a row (names without their field's padding).
std::optional<RosterError> readRosterRows(const QString &dataRoot, std::vector<RosterRow> *rows);

// A spreadsheet of students alone would lock the teachers out of their tools: when `imported`
// holds no teacher, the teachers of the `old` roster whose numbers it leaves free, to be kept.
std::vector<RosterRow> teachersToKeep(const std::vector<RosterRow> &old, const std::vector<RosterRow> &imported);

// Why a roster of the imported rows and the teachers kept beside them would not load: the
// program refuses a roster of more entries than it can list. Nothing when it fits.
std::optional<QString> rosterSizeProblem(std::size_t imported, std::size_t keptTeachers);

// Replaces dataRoot + "新名簿.txt" with these rows. The old file is first copied beside it as
// "新名簿.txt.<yyyyMMdd-HHmmss>.bak", or "...-2.bak" and on when that name is taken (*backup;
// empty when there was none); the new one is then
// written to a temporary file and renamed over the old, so a reader sees one whole roster.
// An empty text, or what failed: the roster is then as it was.
QString replaceRoster(const QString &dataRoot, const std::vector<RosterRow> &rows, const QDateTime &now, QString *backup);

}  // namespace tsubura
