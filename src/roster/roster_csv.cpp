/*
 * Checks a spreadsheet's CSV export of the roster row by row and turns good rows into the roster
 * file's lines. readRosterCsv parses the text, skips a heading line and hands each record to one
 * RowChecker, which collects every problem in the result and remembers numbers across lines to
 * catch duplicates. The other way, readRosterRows reads the current roster file into rows,
 * teachersToKeep and rosterSizeProblem decide what joins an import, and replaceRoster backs up the
 * old file before writing rosterFileLines. rosterCsvText writes rows back out as a CSV for
 * editing.
 */
#include "roster/roster_csv.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <limits>
#include <map>

#include "roster/student_entry.h"
#include "shell/csv.h"
#include "shell/group_sharing.h"
#include "shell/item_reader.h"
#include "shell/text_file.h"
#include "store/file_links.h"

namespace tsubura {

namespace {

// The highest student number a row may carry; the lowest is 0.
constexpr int kMaxNumber = kStudentSlots - 1;
constexpr int kEarliestBirthYear = 1900;
constexpr int kMaxColumns = 5;

std::optional<int> wholeNumber(const QString &cell) {
    // At most nine digits, so toInt cannot overflow: "+12" gives 12, while "1234567890", "1.5" and
    // "" give nothing.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    if (!digits.match(cell).hasMatch()) return std::nullopt;
    return cell.toInt();
}

// Why a text cannot be a roster text item, or nothing when it can.
std::optional<QString> textProblem(const QString &text) {
    if (text.size() > kNameFieldLength) return QStringLiteral("%1文字あります（20文字まで）").arg(text.size());
    return itemTextProblem(text);
}

// A spreadsheet saved in a code page without Japanese writes "?" for every Japanese character.
bool isQuestionMarksOnly(const QString &text) {
    bool mark = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('?') || c == QChar(0xFF1F)) mark = true;
        else if (c != QLatin1Char(' ') && c != QChar(0x3000)) return false;
    }
    return mark;
}

// Strips only ASCII spaces, the padding the roster's fixed-width fields carry, and keeps any
// ideographic space.
QString rightTrimmed(QString text) {
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

// Checks one record at a time against the same problem list; firstLineOf_ persists across records,
// so one checker must see the whole file for duplicate numbers to be found.
class RowChecker {
public:
    RowChecker(int thisYear, std::vector<RosterCsvProblem> &problems) : thisYear_(thisYear), problems_(problems) {}

    bool lostJapanese() const { return lostJapanese_; }

    std::optional<RosterRow> check(const CsvRecord &record) {
        // Each record starts valid; fail() clears ok_ and adds a problem tagged with this line.
        line_ = record.line;
        ok_ = true;
        QStringList cells;
        for (const QString &cell : record.cells) cells << cell.trimmed();
        // Spreadsheets often carry empty columns after the last one used.
        while (cells.size() > kMaxColumns && cells.last().isEmpty()) cells.removeLast();
        // Too many columns is reported but checking goes on, so the same line can also show its
        // other faults.
        if (cells.size() > kMaxColumns)
            fail(QStringLiteral("列が多すぎます（番号・生まれ年・名前・かな・状態の5列まで）"));
        if (cells.size() < 3) {
            fail(QStringLiteral("番号・生まれ年・名前の3列が必要です"));
            return std::nullopt;
        }
        // Pads a three- or four-column line with empty kana and status cells, so cells[3] and
        // cells[4] always exist.
        cells.resize(kMaxColumns);

        RosterRow row;
        row.number = checkedNumber(cells[0]);
        const std::optional<int> birthYear = wholeNumber(cells[1]);
        if (!birthYear || *birthYear < kEarliestBirthYear || *birthYear > thisYear_)
            fail(QStringLiteral("生まれ年「%1」が %2〜%3 の年ではありません")
                     .arg(cells[1], QString::number(kEarliestBirthYear), QString::number(thisYear_)));
        // A rejected year becomes 0, but the row is then discarded anyway because ok_ is false.
        row.birthYear = birthYear.value_or(0);
        row.name = cells[2];
        if (row.name.isEmpty()) fail(QStringLiteral("名前がありません"));
        if (const std::optional<QString> problem = textProblem(row.name))
            fail(QStringLiteral("名前「%1」: ").arg(row.name) + *problem);
        checkJapaneseKept(QStringLiteral("名前"), row.name);
        row.kana = cells[3];
        if (const std::optional<QString> problem = textProblem(row.kana))
            fail(QStringLiteral("かな「%1」: ").arg(row.kana) + *problem);
        checkJapaneseKept(QStringLiteral("かな"), row.kana);
        // An empty status cell means 0 (listed); any other text must be a whole number that fits
        // in 16 bits.
        const std::optional<int> status = cells[4].isEmpty() ? 0 : wholeNumber(cells[4]);
        if (!status || *status < std::numeric_limits<std::int16_t>::min() || *status > std::numeric_limits<std::int16_t>::max())
            fail(QStringLiteral("状態「%1」が整数ではありません（0: 表示、2: 切り替えで表示、その他: 表示しない）").arg(cells[4]));
        row.status = status.value_or(0);
        if (!ok_) return std::nullopt;
        return row;
    }

    void fail(const QString &message) {
        problems_.push_back({line_, message});
        ok_ = false;
    }

private:
    // Flags the sheet as saved without Japanese as well as failing the line, so the caller can
    // show rosterCsvSavingHint.
    void checkJapaneseKept(const QString &column, const QString &text) {
        if (!isQuestionMarksOnly(text)) return;
        fail(QStringLiteral("%1「%2」が「?」だけです（日本語の文字が失われています）").arg(column, text));
        lostJapanese_ = true;
    }

    int checkedNumber(const QString &cell) {
        const std::optional<int> number = wholeNumber(cell);
        if (!number || *number < 0 || *number > kMaxNumber) {
            fail(QStringLiteral("番号「%1」が 0〜%2 の整数ではありません").arg(cell, QString::number(kMaxNumber)));
            return -1;
        }
        const auto [first, inserted] = firstLineOf_.emplace(*number, line_);
        if (!inserted) fail(QStringLiteral("番号 %1 は %2行目と重なっています").arg(*number).arg(first->second));
        return *number;
    }

    int thisYear_;
    std::vector<RosterCsvProblem> &problems_;
    std::map<int, int> firstLineOf_;
    int line_ = 0;
    bool ok_ = true;
    bool lostJapanese_ = false;
};

// A missing cell counts as not a number, so a one-cell first line such as "名簿" is also taken as a
// heading.
bool isHeading(const CsvRecord &record) {
    const auto cellIsNumber = [&](int i) { return i < record.cells.size() && wholeNumber(record.cells[i].trimmed()); };
    return !cellIsNumber(0) && !cellIsNumber(1);
}

}  // namespace

QString rosterCsvSavingHint() {
    return QStringLiteral("表計算ソフトでは、名簿の表を「CSV」の形式で、文字コードを UTF-8 か Shift-JIS（日本語）にして"
                          "保存してください（LibreOffice では「名前を付けて保存」で CSV を選び、「フィルター設定を編集」で"
                          "文字エンコーディングに Unicode (UTF-8) か日本語 (Shift-JIS) を選びます）。");
}

// Tests the archive's opening bytes, so an .xlsx or .ods picked by mistake can be told apart from
// a CSV.
bool isSpreadsheetArchive(const QByteArray &bytes) { return bytes.startsWith(QByteArrayLiteral("PK\x03\x04")); }

// For example, 4990 imported rows and 12 kept teachers make 5002 entries, which is over
// kMaxListedStudents and yields the message.
std::optional<QString> rosterSizeProblem(std::size_t imported, std::size_t keptTeachers) {
    const std::size_t entries = imported + keptTeachers;
    if (entries <= std::size_t(kMaxListedStudents)) return std::nullopt;
    return QStringLiteral("新しい名簿は %1 行になります（表の %2 人と残す先生 %3 人）。名簿に載せられるのは %4 人までです"
                          "（それより多いとプログラムが起動しません）")
        .arg(entries)
        .arg(imported)
        .arg(keptTeachers)
        .arg(kMaxListedStudents);
}

QStringList rosterCsvHeadings() {
    return {QStringLiteral("番号"), QStringLiteral("生まれ年"), QStringLiteral("名前"), QStringLiteral("かな"),
            QStringLiteral("状態")};
}

RosterCsv readRosterCsv(const QString &text, int thisYear) {
    RosterCsv result;
    const CsvText csv = parseCsv(text);
    RowChecker checker(thisYear, result.problems);
    for (std::size_t i = 0; i < csv.records.size(); ++i) {
        const CsvRecord &record = csv.records[i];
        // Only the first record may be a heading; a later line without numbers is checked as a row
        // and fails.
        if (i == 0 && isHeading(record)) continue;
        if (std::optional<RosterRow> row = checker.check(record)) result.rows.push_back(*row);
        // Counted after the push, so the loop stops at the first row beyond the limit and reports
        // it on that row's line.
        if (int(result.rows.size()) > kMaxListedStudents) {
            checker.fail(QStringLiteral("名簿に載せられるのは %1 人までです").arg(kMaxListedStudents));
            break;
        }
    }
    // An unclosed quote is reported after the row problems, at the line where the quote opened.
    if (csv.unclosedQuoteLine)
        result.problems.push_back({*csv.unclosedQuoteLine, QStringLiteral("「\"」で始まるセルが閉じられていません")});
    result.lostJapanese = checker.lostJapanese();
    return result;
}

QString rosterCsvText(const std::vector<RosterRow> &rows) {
    QString text = csvLine(rosterCsvHeadings());
    for (const RosterRow &row : rows)
        text += csvLine({QString::number(row.number), QString::number(row.birthYear), row.name, row.kana,
                         QString::number(row.status)});
    return text;
}

QStringList rosterFileLines(const std::vector<RosterRow> &rows) {
    QStringList lines;
    for (const RosterRow &row : rows)
        lines << QStringLiteral("%1,%2,0,0,\"%3\",%4,\"%5\",\"\"")
                     .arg(QString::number(row.number), QString::number(row.birthYear), row.name,
                          QString::number(row.status), row.kana);
    return lines;
}

std::optional<RosterError> readRosterRows(const QString &dataRoot, std::vector<RosterRow> *rows) {
    // Takes every line, listed or not, with its own status, and the kana from the entry's first
    // spare text.
    return readRosterFile(dataRoot, [&](const StudentEntry &entry, std::int16_t status) {
        rows->push_back({entry.number, entry.birthYear, rightTrimmed(entry.name), rightTrimmed(entry.reservedText1), status});
    });
}

std::vector<RosterRow> teachersToKeep(const std::vector<RosterRow> &old, const std::vector<RosterRow> &imported) {
    std::vector<RosterRow> kept;
    QSet<int> taken;
    for (const RosterRow &row : imported) {
        // Any teacher in the import means the sheet already covers the teachers, so none are kept;
        // kept is still empty here.
        if (isTeacherName(row.name)) return kept;
        taken.insert(row.number);
    }
    for (const RosterRow &row : old)
        if (isTeacherName(row.name) && !taken.contains(row.number)) kept.push_back(row);
    return kept;
}

QString replaceRoster(const QString &dataRoot, const std::vector<RosterRow> &rows, const QDateTime &now, QString *backup) {
    const QString path = dataRoot + kRosterFileName;
    backup->clear();
    // Refuses to write through a symbolic link before any backup is made.
    if (const std::optional<QString> link = symbolicLinkProblem(path)) return path + QStringLiteral(": ") + *link;
    if (QFile::exists(path)) {
        const QString stem = path + QLatin1Char('.') + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
        // A second import within the same second gets the next free name; a backup is never replaced.
        for (int n = 1; backup->isEmpty(); ++n) {
            const QString copy = stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".bak");
            if (QFile::exists(copy)) continue;
            QFile old(path);
            if (!old.copy(copy)) {
                if (QFile::exists(copy)) continue;  // taken meanwhile by another import
                return copy + QStringLiteral(": 前の名簿の控えを作れません: ") + old.errorString();
            }
            shareNewFileWithFolderGroup(copy);
            *backup = copy;
        }
    }
    FileError error;
    if (!writeTextFile(path, rosterFileLines(rows), &error)) {
        // The roster is as it was, so its copy would only be one more file to wonder about.
        if (!backup->isEmpty() && QFile::remove(*backup)) backup->clear();
        return error.path + QStringLiteral(": ") + error.message;
    }
    return QString();
}

}  // namespace tsubura
