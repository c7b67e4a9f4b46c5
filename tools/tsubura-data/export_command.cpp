/*
 * Writes every results record of an installation as CSV to standard output, one row per record in
 * file order. It loads the installation and roster and reads the whole results file. Each row is
 * built from the record, the roster name, points from the level's criteria and the decoded school
 * code. Headings come in Japanese or English, and the text goes out as UTF-8 by default or as
 * cp932 when asked.
 */
#include "command_line.h"
#include "commands.h"
#include "evaluation/points.h"
#include "installation.h"
#include "shell/csv.h"
#include "shell/text_file.h"
#include "store/results_store.h"

namespace tsubura::data_tool {

namespace {

// A run without a time keeps its seconds cell empty, so a spreadsheet's average counts only
// times, and says why in the result cell.
struct SecondsCells {
    QString seconds;
    QString result;
};
SecondsCells secondsCells(std::int32_t seconds) {
    // The exact kNoTime value is tested first, so it gets its own label even if it lies at or
    // above kNoTimeFrom.
    if (seconds == kNoTime) return {QString(), QStringLiteral("時間切れ")};
    if (seconds >= kNoTimeFrom) return {QString(), QStringLiteral("記録なし")};
    return {QString::number(seconds), QString()};
}

}  // namespace

int runExport(const QString &programDir, const QStringList &arguments) {
    const Options options(arguments, {QStringLiteral("--encoding"), QStringLiteral("--headings")});
    const CsvEncoding encoding = csvEncodingOption(options, CsvEncoding::Utf8);
    const Headings headings = headingsOption(options);

    SharedState state;
    loadInstallation(state, programDir);
    // The roster is needed only for the name column; the current time decides which roster date
    // applies.
    loadRosterOrFail(state, QDateTime::currentDateTime());

    const ResultsSnapshot snapshot = readAllResultsOrFail(state);

    QString out = csvLine(headings == Headings::English
                              ? QStringList{QStringLiteral("record"), QStringLiteral("date"), QStringLiteral("time"),
                                            QStringLiteral("student"), QStringLiteral("name"), QStringLiteral("level"),
                                            QStringLiteral("seconds"), QStringLiteral("result"), QStringLiteral("points"),
                                            QStringLiteral("schoolCode")}
                              : QStringList{QStringLiteral("記録番号"), QStringLiteral("日付"), QStringLiteral("時刻"),
                                            QStringLiteral("生徒番号"), QStringLiteral("名前"), QStringLiteral("レベル"),
                                            QStringLiteral("秒数"), QStringLiteral("結果"), QStringLiteral("ポイント"),
                                            QStringLiteral("教室コード")});
    // Row numbers count up from firstRecordNumber, the same numbering the check command uses.
    std::int64_t number = snapshot.firstRecordNumber;
    for (const ResultRecord &record : snapshot.records) {
        const int student = record.studentNo;
        const QString name = rosterName(state, student);
        QString points;
        // criteriaOf is consulted only for levels inside 0..kLevelSlots-1. Other records, and runs
        // that runPoints marks not ok, keep an empty points cell.
        if (record.level >= 0 && record.level < kLevelSlots) {
            const RunPoints run = runPoints(state.criteriaOf(record.level), record.seconds);
            if (run.ok) points = QString::number(run.points);
        }
        const QDate date = dateFromSerialDay(record.recordDate);
        const SecondsCells cells = secondsCells(record.seconds);
        // The school code is stored as bytes; it is decoded from windows-31j and trimmed of
        // surrounding whitespace.
        out += csvLine({QString::number(number++), date.toString(QStringLiteral("yyyy-MM-dd")),
                        timeFromDayFraction(record.recordClock).toString(QStringLiteral("HH:mm:ss")),
                        QString::number(student), name, QString::number(record.level), cells.seconds, cells.result,
                        points, decodeWindows31j(record.schoolCode).trimmed()});
    }

    printCsv(out, encoding);
    return 0;
}

}  // namespace tsubura::data_tool
