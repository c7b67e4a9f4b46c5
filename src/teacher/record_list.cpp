/*
 * Turns the results file into the teacher's list. readRecordList scans the store and keeps a copy
 * of each record whose level is not 0, with its number, then formats one line per kept record
 * through recordLine. Lines and records stay index-aligned, so a row of the list widget leads back
 * to its bytes, and rowOf finds a row again after a rebuild. recordLineContext supplies the roster
 * for names and grades, plus the school field that decides how a line ends. recordCountText builds
 * the heading from the totals the scan reported.
 */
#include "teacher/record_list.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "shell/shared_state.h"
#include "shell/spaces.h"
#include "store/results_store.h"
#include "teacher/data_roster.h"

namespace tsubura {

namespace {

const QString kOtherSchool = QStringLiteral("他塾");
const QString kNameFiller = QStringLiteral("　　　　　");

// Right-aligned in `width` characters, or wider: record 12345 must not read as 2345.
QString numberField(std::int64_t number, int width) {
    const QString digits = QString::number(number);
    // For example, numberField(7, 4) gives "   7", while numberField(12345, 4) widens to 5 and
    // gives "12345".
    return rightAligned(digits, std::max(width, int(digits.size())));
}

}  // namespace

RecordLineContext recordLineContext(const SharedState &state, const DataRoster &roster) {
    // Records written without a school code hold five spaces; they belong to no school.
    return {roster, state.schoolCode.isEmpty() ? QByteArray() : fiveByteField(state.schoolCode), state.schoolLabel};
}

QString recordLine(std::int64_t number, const char *packed, const RecordLineContext &context, int numberWidth) {
    const ResultNumbers r = unpackNumbers(packed);
    // Compares the five bytes at offset 24 of the record with the configured school field. When no
    // school is configured the field is empty, so no record counts as the own school's.
    const bool ownSchool = !context.ownSchoolField.isEmpty() &&
                           std::memcmp(packed + 24, context.ownSchoolField.constData(), 5) == 0;
    const DataRoster &roster = context.roster;
    QString line;
    line.reserve(80);
    line += numberField(number, numberWidth);
    line += QLatin1Char(' ');
    line += rightAligned(recordDateText(r.recordDate), 10);
    line += QStringLiteral("　");
    line += rightAligned(recordTimeText(r.recordClock), 9);
    line += QStringLiteral("ﾚﾍﾞﾙ");
    line += QString::number(r.level);
    line += QStringLiteral("　");
    line += numberField(r.seconds, 5);
    line += QStringLiteral("秒 　");
    line += numberField(r.studentNo, 4);
    line += QLatin1Char(' ');
    // Names are padded with full-width filler and cut to six characters. A four-character name
    // gains two fillers; an eight-character name loses its last two.
    line += (roster.nameOf(r.studentNo) + kNameFiller).left(6);
    line += QLatin1Char(' ');
    line += roster.gradeOf(r.studentNo);
    line += QStringLiteral("++");
    line += ownSchool ? context.schoolLabel : kOtherSchool;
    return line;
}

int RecordList::rowOf(std::int64_t number) const {
    // This is a linear search by record number, because row positions shift when a rebuild drops
    // or adds records.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].number == number) return int(i);
    return -1;
}

std::optional<SystemError> readRecordList(const ResultsStore &store, const RecordLineContext &context, RecordList *list) {
    *list = RecordList();
    ResultsExtent extent;
    const std::optional<SystemError> error = store.scanNewest(
        std::numeric_limits<std::int64_t>::max(),
        [&](const char *records, int count, std::int64_t firstNumber) {
            for (int i = 0; i < count; ++i) {
                const char *packed = records + std::ptrdiff_t(i) * kRecordSize;
                // Level-0 records are skipped here but still counted in totalRecords, so the count
                // can exceed the number of lines.
                if (unpackNumbers(packed).level == 0) continue;
                ListedRecord &listed = list->records.emplace_back();
                listed.number = firstNumber + i;
                // The bytes are copied whole, so the edit panel later hands the store exactly what
                // was read.
                std::memcpy(listed.bytes.data(), packed, kRecordSize);
            }
            return true;
        },
        &extent);
    list->totalRecords = extent.totalRecords;
    list->trailingBytes = extent.trailingBytes;
    // The width comes from the total's digit count, with a minimum of 4. With 12000 records every
    // number is right-aligned in five characters, and no listed number can exceed the total.
    const int numberWidth = int(QString::number(extent.totalRecords).size());
    list->lines.reserve(qsizetype(list->records.size()));
    for (const ListedRecord &listed : list->records)
        list->lines << recordLine(listed.number, listed.bytes.data(), context, std::max(4, numberWidth));
    // The error is returned only after the lines are built, so the caller can still show whatever
    // the scan reached.
    return error;
}

QString recordCountText(const RecordList &list) {
    QString text = QStringLiteral("総レコード数:") + QString::number(list.totalRecords);
    // The trailing bytes are mentioned only when there are some; otherwise the text is just the
    // count.
    if (list.trailingBytes > 0) text += QStringLiteral("（末尾の半端な %1 バイトは数えていません）").arg(list.trailingBytes);
    return text;
}

}  // namespace tsubura
