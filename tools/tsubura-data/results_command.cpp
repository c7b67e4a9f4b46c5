// results remove N: takes one record out of the results file, as the data manager does, for a
// record the program passes over and the data manager therefore never lists.
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "command_line.h"
#include "commands.h"
#include "platform/system/console_text.h"
#include "platform/system/system_file.h"
#include "shell/shared_state.h"
#include "shell/start_up.h"
#include "store/results_store.h"

namespace tsubura::data_tool {

namespace {

// Any whole number from 1 passes; "0", "-3" or "abc" are UsageErrors. Whether the file holds that
// many records is checked by readRecord.
std::int64_t recordNumberArgument(const QString &text) {
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok || number < 1) throw UsageError(DataTool::tr("results remove needs a record number from 1, not %1").arg(text));
    return number;
}

// Record `number` as the file holds it now.
PackedRecord readRecord(const ResultsStore &store, std::int64_t number) {
    // scanNewest passes chunks of records with the number of the chunk's first record; keep copies
    // the wanted one and returns false to stop the scan. Example: a chunk with first record 101
    // and 50 records holds 120 at offset 19 × kRecordSize.
    PackedRecord bytes{};
    bool found = false;
    ResultsExtent extent;
    const auto keep = [&](const char *records, int count, std::int64_t firstNumber) {
        if (number >= firstNumber && number < firstNumber + count) {
            std::copy_n(records + (number - firstNumber) * kRecordSize, kRecordSize, bytes.begin());
            found = true;
        }
        return !found;
    };
    if (const std::optional<SystemError> error = store.scanNewest(std::numeric_limits<std::int64_t>::max(), keep, &extent))
        throw DataError((store.path() + QStringLiteral(": ") + error->description).toStdString());
    // A number beyond the file is wrong usage (status 2); the message gives the file's total from
    // the scan's extent.
    if (!found)
        throw UsageError(DataTool::tr("record %1: %2 holds %3 records").arg(number).arg(store.path()).arg(extent.totalRecords));
    return bytes;
}

QString recordText(std::int64_t number, const ResultRecord &r) {
    // A record date that is no calendar serial is shown as 日付なし instead of a converted date.
    const QString when = isCalendarSerial(r.recordDate)
                             ? dateFromSerialDay(r.recordDate).toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
                                   timeFromDayFraction(r.recordClock).toString(QStringLiteral("HH:mm:ss"))
                             : QStringLiteral("日付なし");
    return QStringLiteral("レコード%1（%2 生徒番号%3 レベル%4 %5秒）").arg(number).arg(when).arg(r.studentNo).arg(r.level).arg(r.seconds);
}

// A copy of the results file beside it, "成績累積データ.dat.<yyyyMMdd-HHmmss>.bak" (with "-2", "-3"
// ... before ".bak" when that name is taken), on disk before it is named. Never writes over a file.
QString backUp(const QString &path, const QDateTime &now) {
    // The first attempt is "<stem>.bak", then "<stem>-2.bak" up to "<stem>-100.bak".
    const QString stem = path + QLatin1Char('.') + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString copy = stem + (attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt)) + QStringLiteral(".bak");
        // Names already taken are skipped, so an older copy is never written over.
        if (QFile::exists(copy)) continue;
        QFile original(path);
        if (!original.copy(copy)) {
            if (QFile::exists(copy)) continue;  // taken meanwhile
            throw DataError((copy + QStringLiteral(": 成績ファイルの控えを作れません: ") + original.errorString() +
                             QStringLiteral("。何も消していません"))
                                .toStdString());
        }
        // A copy not flushed to disk is removed and the command ends before anything is deleted.
        if (flushFileAt(copy) != 0) {
            QFile::remove(copy);
            throw DataError((copy + QStringLiteral(": 成績ファイルの控えをディスクに書けません。何も消していません")).toStdString());
        }
        return copy;
    }
    throw DataError((stem + QStringLiteral(".bak: 控えの名前がすべて使われています。何も消していません")).toStdString());
}

int removeRecord(const QString &programDir, const QStringList &arguments) {
    // The record number must come first, before any option.
    if (arguments.isEmpty() || arguments[0].startsWith(QStringLiteral("--")))
        throw UsageError(DataTool::tr("results remove needs the record number"));
    const std::int64_t number = recordNumberArgument(arguments[0]);
    // The student and level the record must hold: a slip of the number removes nothing.
    const Options options(arguments.mid(1), {QStringLiteral("--student"), QStringLiteral("--level")});
    // The range is that of a 16-bit signed value; the real check is the match against the record
    // at 507.
    const int student = options.integer(QStringLiteral("--student"), std::numeric_limits<std::int16_t>::min(),
                                        std::numeric_limits<std::int16_t>::max());
    const int level = options.integer(QStringLiteral("--level"), std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max());

    SharedState state;
    if (auto error = resolveFolders(state, programDir)) throw DataError(error->text().toStdString());
    const ResultsStore store(state.folders, {OpenMode::MustExist, sleepingPause()});
    // The explicit check gives its own message for a missing results file.
    if (!QFile::exists(store.path()))
        throw DataError((store.path() + QStringLiteral(": 成績ファイルがありません")).toStdString());

    // The bytes read here are also handed to remove. A RecordChanged failure from it gives status
    // 1, and any other failure gives status 3.
    const PackedRecord bytes = readRecord(store, number);
    const ResultRecord record = unpackRecord(bytes.data());
    // A mismatch ends with status 1 before any backup is made.
    if (record.studentNo != student || record.level != level) {
        writeText(stderr, store.path() + QStringLiteral(": ") + recordText(number, record) +
                              QStringLiteral("は --student %1 --level %2 の記録ではありません。何も消していません。\n")
                                  .arg(student)
                                  .arg(level));
        return 1;
    }

    // The backup comes first; if it cannot be made, backUp throws and the record stays.
    const QString backup = backUp(store.path(), QDateTime::currentDateTime());
    if (const std::optional<EditError> error = store.remove(number, bytes)) {
        // Nothing was removed, so the copy is no backup of anything.
        QFile::remove(backup);
        writeText(stderr, store.path() + QStringLiteral(": ") + error->message + QLatin1Char('\n'));
        return error->reason == EditError::Reason::RecordChanged ? 1 : 3;
    }
    // On success, stdout names the removed record and the backup's path.
    print(store.path() + QStringLiteral(": ") + recordText(number, record) + QStringLiteral("を消しました\n控え: ") +
          backup + QLatin1Char('\n'));
    return 0;
}

}  // namespace

int runResults(const QString &programDir, const QStringList &arguments) {
    // remove is the only subcommand; the words after it go to removeRecord.
    if (arguments.isEmpty() || arguments[0] != QStringLiteral("remove")) throw UsageError(DataTool::tr("results needs remove"));
    return removeRecord(programDir, arguments.mid(1));
}

}  // namespace tsubura::data_tool
