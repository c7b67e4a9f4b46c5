#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/result_record.h"
#include "store/system_error.h"

namespace tsubura {

struct DataRoster;
struct SharedState;
class ResultsStore;

// What a line shows besides its record.
struct RecordLineContext {
    const DataRoster &roster;
    QByteArray ownSchoolField;  // the school code as the program stores it; empty when none is configured
    QString schoolLabel;
};
RecordLineContext recordLineContext(const SharedState &state, const DataRoster &roster);

// The list line of record `number` (its 44 bytes at `packed`):
// "   1 2024/05/10　  15:30:00ﾚﾍﾞﾙ3　   25秒 　  12 山田太郎　　 小３++さくら教室",
// ending in "他塾" for a record of another school or of no school code. The record number is
// right-aligned in `numberWidth` characters; no number is ever cut to fit its column.
QString recordLine(std::int64_t number, const char *packed, const RecordLineContext &context, int numberWidth = 4);

// A line of the list and the record it shows.
struct ListedRecord {
    std::int64_t number = 0;  // in the file, from 1
    PackedRecord bytes{};     // as read: an edit is refused unless the file still holds them
};

struct RecordList {
    std::int64_t totalRecords = 0;  // whole records in the file
    int trailingBytes = 0;          // the remains of a torn append after them
    QStringList lines;
    std::vector<ListedRecord> records;  // records[i] is shown by lines[i]

    // The line of record `number`, or -1 when it has none.
    int rowOf(std::int64_t number) const;
};

// Every record of the file whose level is not 0, in file order; the record numbers take four
// characters, or as many as the largest needs.
std::optional<SystemError> readRecordList(const ResultsStore &store, const RecordLineContext &context, RecordList *list);

// "総レコード数:3". Only whole records count; the remains of a torn append are mentioned beside.
QString recordCountText(const RecordList &list);

}  // namespace tsubura
