/*
 * Reads the roster file as groups of eight items, one group per student line, with RosterParser.
 * loadRoster sets the school year first, then fills the shared state. It stores the name, birth
 * year and grade label of every line under the student number. It moves the listed positions
 * forward only for lines whose status lists them, and it calls the step for each of those.
 * readRosterFile parses the same way but leaves the state alone and hands every entry and its
 * status to the caller. The first error stops reading and is returned as a RosterError with path,
 * line, message and error number.
 */
#include "roster/roster.h"

#include <limits>

#include "roster/grades.h"
#include "shell/item_reader.h"
#include "shell/message_text.h"
#include "shell/shared_state.h"

namespace tsubura {

namespace {

// Error numbers as the program has always reported them.
constexpr int kTypeMismatch = 13;
constexpr int kOverflow = 6;
constexpr int kPastEndOfFile = 62;
constexpr int kOutOfRange = 9;

// readEntry reads the items in exactly the order of kItemNames, so the label of an error names the
// item that failed.
constexpr int kItemsPerStudent = 8;

const char *const kItemNames[kItemsPerStudent] = {"番号", "生まれ年", "予備1", "予備2",
                                                  "名前", "状態", "予備文字1", "予備文字2"};

QString itemLabel(int index) {
    // Index 4 gives "名前（5 項目め）".
    return QStringLiteral("%1（%2 項目め）").arg(QString::fromUtf8(kItemNames[index])).arg(index + 1);
}

// Plain decimal integers, the usual roster item, without the general number parser: this runs
// six times per student at every refresh of the name list.
std::optional<long long> plainInteger(const QString &text) {
    qsizetype i = 0;
    // Reads text.at(0), so the text must not be empty. readInt16 handles empty items before
    // calling this.
    const bool negative = text.at(0) == QLatin1Char('-');
    if (negative || text.at(0) == QLatin1Char('+')) ++i;
    // A lone sign is rejected. More than nine digits also gives no value, which keeps value well
    // inside long long. For example, "-120" gives -120 and "+7" gives 7.
    if (i == text.size() || text.size() - i > 9) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

class RosterParser {
public:
    RosterParser(ItemReader &reader, QString path) : reader_(reader), path_(std::move(path)) {}

    // The next item of the current group, or nothing (error_ set) when the file ends.
    const Item *nextItem(int index, int groupLine) {
        std::optional<Item> item = reader_.next();
        if (!item) {
            fail(groupLine, QStringLiteral("項目の途中でファイルが終わっています（8 項目のうち %1 項目しかありません）").arg(index),
                 kPastEndOfFile);
            return nullptr;
        }
        // The item is kept in current_, so the returned pointer stays valid only until the next
        // call.
        current_ = std::move(*item);
        return &current_;
    }

    // An int16 item: empty reads 0; a text or a number out of range is an error.
    bool readInt16(int index, int groupLine, std::int16_t *out) {
        const Item *item = nextItem(index, groupLine);
        if (!item) return false;
        if (item->text.isEmpty()) {
            *out = 0;
            return true;
        }
        std::optional<long long> whole = plainInteger(item->text);
        if (!whole) whole = itemToWhole(item->text);  // fractions, long digit runs
        if (!whole) {
            fail(item->line, QStringLiteral("%1が数値ではありません（\"%2\"）").arg(itemLabel(index), fileExcerpt(item->text)),
                 kTypeMismatch);
            return false;
        }
        // A value such as "40000" passes the parse but fails here with error 6.
        if (*whole < std::numeric_limits<std::int16_t>::min() || *whole > std::numeric_limits<std::int16_t>::max()) {
            fail(item->line, QStringLiteral("%1が -32768～32767 の範囲外です（%2）").arg(itemLabel(index), fileExcerpt(item->text)),
                 kOverflow);
            return false;
        }
        *out = static_cast<std::int16_t>(*whole);
        return true;
    }

    bool readText(int index, int groupLine, QString *out) {
        const Item *item = nextItem(index, groupLine);
        if (!item) return false;
        *out = fixedField(item->text);
        return true;
    }

    // The eight items of one line: the entry and the line's own status.
    bool readEntry(int groupLine, StudentEntry &entry, std::int16_t *status) {
        // && stops at the first item that fails, so error_ holds that first error and the rest of
        // the group stays unread.
        return readInt16(0, groupLine, &entry.number) && readInt16(1, groupLine, &entry.birthYear) &&
               readInt16(2, groupLine, &entry.reserved1) && readInt16(3, groupLine, &entry.reserved2) &&
               readText(4, groupLine, &entry.name) && readInt16(5, groupLine, status) &&
               readText(6, groupLine, &entry.reservedText1) && readText(7, groupLine, &entry.reservedText2);
    }

    // A number indexes the by-number tables.
    bool checkNumber(int groupLine, const StudentEntry &entry) {
        // kStudentSlots bounds every by-number table, so this check must pass before entry.number
        // is used as an index.
        if (entry.number >= 0 && entry.number < kStudentSlots) return true;
        fail(groupLine, QStringLiteral("番号 %1 が 0～%2 の範囲外です").arg(entry.number).arg(kStudentSlots - 1),
             kOutOfRange);
        return false;
    }

    void fail(int line, QString message, int number) { error_ = RosterError{path_, line, std::move(message), number}; }

    std::optional<RosterError> error_;

private:
    ItemReader &reader_;
    QString path_;
    Item current_;
};

}  // namespace

bool isTeacherName(const QString &name) {
    return name.contains(QStringLiteral("★")) || name.contains(QStringLiteral("先生"));
}

bool isListed(std::int16_t status, const Value &nameListSwitch) {
    // Status 0 is always listed. Status 2 is listed only when the switch reads 1. Any other status
    // is never listed.
    return status == 0 || (status == 2 && nameListSwitch.toNumber() == 1);
}

QString RosterError::where() const {
    // A line of 0 or less, as from a failed open, gives the path alone. Otherwise the result reads
    // like "path 12 行目".
    if (line <= 0) return path;
    return QStringLiteral("%1 %2 行目").arg(path).arg(line);
}

QString RosterError::text() const { return where() + QStringLiteral(": ") + message; }

std::optional<RosterError> loadRoster(SharedState &state, const QDate &today, const RosterEntryStep &step) {
    // Must come first: gradeIndexOf(state, …) in the loop reads state.schoolYear.
    state.schoolYear = schoolYearOf(today, state.schoolYearStartMonth);

    const QString path = state.folders.dataRoot + kRosterFileName;
    FileError fileError;
    std::optional<ItemReader> reader = ItemReader::open(path, &fileError);
    if (!reader) return RosterError{path, 0, fileError.message, fileError.errorNumber};

    RosterParser parser(*reader, path);
    int listed = 0;
    // Positions 1..listed always hold students of this file that the step has seen.
    auto failed = [&]() {
        // On an error the count still covers every position listed so far, so a partly read roster
        // keeps its earlier students.
        state.rosterCount = listed;
        return parser.error_;
    };

    while (!reader->atEnd()) {
        const int groupLine = reader->line();
        // Checked before a line is read, so a file exactly at the limit loads without error.
        if (listed == kMaxListedStudents) {
            parser.fail(groupLine,
                        QStringLiteral("名簿に載せられるのは %1 人までです").arg(kMaxListedStudents), kOutOfRange);
            return failed();
        }
        // An unlisted line is read into the next free position and overwritten by the line after it.
        const int position = listed + 1;
        StudentEntry &entry = state.roster[std::size_t(position)];
        std::int16_t status = 0;
        if (!parser.readEntry(groupLine, entry, &status) || !parser.checkNumber(groupLine, entry)) return failed();

        // The by-number tables take every line, listed or not.
        const auto number = std::size_t(entry.number);
        state.rosterNames[number] = entry.name;
        state.rosterBirthYears[number] = entry.birthYear;
        state.rosterNumbers[std::size_t(position)] = entry.number;
        // Only grades 0 to 10 write a label. For any other grade the table keeps whatever it
        // already held for that number.
        if (std::optional<QString> label = fullGradeLabel(gradeIndexOf(state, entry.birthYear)))
            state.rosterGradeLabels[number] = std::move(*label);

        // Skipping here leaves listed unchanged, so the next line reuses this position and its
        // rosterNumbers slot.
        if (!isListed(status, state.nameListSwitch)) continue;
        listed = position;
        if (step) step(entry, position);
    }
    // The count is the last listed position, which is 0 when no line was listed.
    state.rosterCount = listed;
    return std::nullopt;
}

std::optional<RosterError> readRosterFile(const QString &dataRoot, const RosterLineStep &step) {
    const QString path = dataRoot + kRosterFileName;
    FileError fileError;
    std::optional<ItemReader> reader = ItemReader::open(path, &fileError);
    if (!reader) return RosterError{path, 0, fileError.message, fileError.errorNumber};

    RosterParser parser(*reader, path);
    // One entry serves every line; readEntry overwrites its fields for each group.
    StudentEntry entry;
    while (!reader->atEnd()) {
        const int groupLine = reader->line();
        std::int16_t status = 0;
        if (!parser.readEntry(groupLine, entry, &status) || !parser.checkNumber(groupLine, entry)) return parser.error_;
        // The step receives every line, listed or not, with its raw status, so the caller decides
        // what to keep.
        step(entry, status);
    }
    return std::nullopt;
}

}  // namespace tsubura
