/*
 * Tests four things: how stored result records become display lines, how the record list is read
 * from the results file, how the data roster is read, and how a record correction is checked. A
 * small hand-built roster feeds recordLine through lineOf. lineOf packs each ResultRecord into its
 * stored bytes first, so every expected line is built from those bytes plus a RecordLineContext of
 * roster, school code field and school label. readRecordList and readDataRoster read files written
 * into a TempDir and return an optional error, where an empty result means success.
 * checkCorrection returns either a RecordCorrection or a message string.
 */
#include "teacher/record_list.h"

#include <gtest/gtest.h>

#include <variant>

#include "shell/shared_state.h"
#include "store/results_store.h"
#include "teacher/data_roster.h"
#include "teacher/record_edit.h"
#include "test_support.h"

namespace tsubura {
namespace {

using test::TempDir;

// Most records share this moment. It appears in the expected lines as "2024/05/10" and "
// 9:05:30", with the hour padded by a space to two places.
const QDateTime kMorning(QDate(2024, 5, 10), QTime(9, 5, 30));

// Writes straight into the roster's arrays, which are indexed by student number. The known flag is
// what marks a number as present.
DataRoster smallRoster() {
    DataRoster roster;
    const auto add = [&](int number, const QString &name, const QString &grade) {
        roster.names[std::size_t(number)] = name;
        roster.grades[std::size_t(number)] = grade;
        roster.known[std::size_t(number)] = true;
    };
    add(12, QStringLiteral("山田太郎"), QStringLiteral("小３"));
    add(7, QStringLiteral("長谷川こころ美"), QStringLiteral("中１"));
    add(30, QStringLiteral("青木"), QString());  // a grade without a full-width label
    return roster;
}

// Going through packRecord means the line is checked as made from the stored byte form, not from
// the in-memory record.
QString lineOf(std::int64_t number, const ResultRecord &record, const RecordLineContext &context) {
    return recordLine(number, packRecord(record).data(), context);
}

TEST(RecordLine, ShowsTheRecordWithTheRostersNameAndGrade) {
    const DataRoster roster = smallRoster();
    // Records whose stored code equals this five-byte field end in "++" and the label. The third
    // case stores another code and ends in "++他塾" instead.
    const RecordLineContext context{roster, fiveByteField(QStringLiteral("12345")), QStringLiteral("さくら教室")};
    const QString own = QStringLiteral("12345");
    const struct {
        std::int64_t number;
        ResultRecord record;
        QString line;
    } cases[] = {
        {1, makeResultRecord(kMorning, 12, 3, 25, own),
         QStringLiteral("   1 2024/05/10　  9:05:30ﾚﾍﾞﾙ3　   25秒 　  12 山田太郎　　 小３++さくら教室")},
        // A long name is cut to six characters; a timed-out run shows its 99999.
        {123, makeResultRecord(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)), 7, 12, 99999, own),
         QStringLiteral(" 123 2023/12/31　 23:59:59ﾚﾍﾞﾙ12　99999秒 　   7 長谷川こころ 中１++さくら教室")},
        // A number the roster does not name: no name, no grade.
        {20000, makeResultRecord(kMorning, 4999, 1, 8, QStringLiteral("99999")),
         QStringLiteral("20000 2024/05/10　  9:05:30ﾚﾍﾞﾙ1　    8秒 　4999 　　　　　 ++他塾")},
        {5, makeResultRecord(kMorning, 30, 2, 140, own),
         QStringLiteral("   5 2024/05/10　  9:05:30ﾚﾍﾞﾙ2　  140秒 　  30 青木　　　　 ++さくら教室")},
    };
    // Streaming the expected line names the failing case in the output.
    for (const auto &c : cases) EXPECT_EQ(lineOf(c.number, c.record, context), c.line) << c.line.toStdString();
}

TEST(RecordLine, OnlyTheConfiguredSchoolCodeAsStoredShowsTheSchoolLabel) {
    const DataRoster roster = smallRoster();
    const struct {
        QString configured;
        QString stored;
        bool own;
    } cases[] = {
        {QStringLiteral("12345"), QStringLiteral("12345"), true},
        {QStringLiteral("12345"), QStringLiteral("12346"), false},
        {QStringLiteral("12345"), QString(), false},
        // No code configured: records written so hold five spaces and belong to no school.
        {QString(), QString(), false},
        {QString(), QStringLiteral("12345"), false},
    };
    for (const auto &c : cases) {
        SharedState state;
        state.schoolCode = c.configured;
        state.schoolLabel = QStringLiteral("さくら教室");
        // The context is built from SharedState, not by hand, so the table checks how
        // recordLineContext derives the code field. An empty configured code matches no record,
        // not even one stored empty.
        const QString line = lineOf(1, makeResultRecord(kMorning, 12, 1, 20, c.stored), recordLineContext(state, roster));
        EXPECT_TRUE(line.endsWith(c.own ? QStringLiteral("++さくら教室") : QStringLiteral("++他塾")))
            << c.configured.toStdString() << " / " << c.stored.toStdString() << ": " << line.toStdString();
    }
}

// Level-0 records are dropped, but each kept record keeps its position in the file as its number.
// Levels {2,0,3,0,2} give numbers 1, 3 and 5.
TEST(RecordList, ListsEveryRecordButLevelZeroWithItsNumberAndBytes) {
    TempDir dir;
    std::vector<PackedRecord> stored;
    QByteArray file;
    for (int level : {2, 0, 3, 0, 2}) {
        stored.push_back(packRecord(makeResultRecord(kMorning, 12, level, 20 + level, QStringLiteral("12345"))));
        file.append(stored.back().data(), kRecordSize);
    }
    const DataRoster roster = smallRoster();
    // No school code or label is given, so only the number column and the record bytes are checked
    // here.
    const RecordLineContext context{roster, {}, {}};
    const ResultsStore store = ResultsStore::atPath(dir.file(kResultsFileName));

    // Whole records count; the remains of a torn append are named beside the count.
    const struct {
        QByteArray tail;
        QString count;
    } cases[] = {
        {{}, QStringLiteral("総レコード数:5")},
        {QByteArray(10, 'x'), QStringLiteral("総レコード数:5（末尾の半端な 10 バイトは数えていません）")},
    };
    for (const auto &c : cases) {
        // Each case rewrites the whole file, so both cases start from the same five records and
        // differ only in the tail.
        dir.writeBytes(kResultsFileName, file + c.tail);
        RecordList list;
        ASSERT_FALSE(readRecordList(store, context, &list));
        EXPECT_EQ(recordCountText(list), c.count);
        // lines is a string list sized as a signed count, while records is a vector sized
        // unsigned, hence the two literals.
        ASSERT_EQ(list.lines.size(), 3);
        ASSERT_EQ(list.records.size(), 3u);
        const std::int64_t numbers[] = {1, 3, 5};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(list.records[i].number, numbers[i]);
            EXPECT_EQ(list.records[i].bytes, stored[std::size_t(numbers[i] - 1)]);
            // With fewer than 10000 records the number column is four characters wide, so record 1
            // starts with "   1 ".
            EXPECT_TRUE(list.lines[qsizetype(i)].startsWith(QStringLiteral("   %1 ").arg(numbers[i])));
        }
        // rowOf maps a record number to its row: record 3 is the second shown row (index 1), and
        // record 2 was level 0, so it has no row and gives -1.
        EXPECT_EQ(list.rowOf(3), 1);
        EXPECT_EQ(list.rowOf(2), -1);
    }

    // From record 10000 on the numbers take five characters on every line, none cut to four.
    QByteArray many;
    // Ten thousand copies of a level-2 record, all listed. The widest number needs five
    // characters, so even record 1 is padded to five.
    for (int k = 0; k < 10000; ++k) many.append(stored[0].data(), kRecordSize);
    dir.writeBytes(kResultsFileName, many);
    RecordList big;
    ASSERT_FALSE(readRecordList(store, context, &big));
    ASSERT_EQ(big.lines.size(), 10000);
    EXPECT_TRUE(big.lines.first().startsWith(QStringLiteral("    1 2024/05/10")));
    EXPECT_TRUE(big.lines.last().startsWith(QStringLiteral("10000 2024/05/10")));

    // A file that cannot be read says which.
    TempDir other;
    // A folder standing where the results file should be makes the read fail. The error's
    // description must contain that path.
    QDir().mkpath(other.file(kResultsFileName));
    RecordList list;
    const std::optional<SystemError> error =
        readRecordList(ResultsStore::atPath(other.file(kResultsFileName)), context, &list);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->description.contains(other.file(kResultsFileName)));
}

TEST(DataRoster, EveryLineNamesItsNumberAndListedLinesAreOffered) {
    TempDir dir;
    // writeText encodes in windows-31j with CRLF endings, so the roster is read in the same byte
    // form a real one has.
    dir.writeText(kRosterFileName, {
                                       QStringLiteral("12,2016,0,0,\"山田 太郎  \",0,\"\",\"\""),
                                       QStringLiteral("7,2011,0,0,\"休会 中\",1,\"\",\"\""),
                                       QStringLiteral("8,2013,0,0,\"体験 生\",2,\"\",\"\""),
                                       // A later line of the same number wins; index 12 has no label.
                                       QStringLiteral("12,2006,0,0,\"山田 次郎\",0,\"\",\"\""),
                                   });
    const struct {
        double nameListSwitch;
        QStringList offered;
    } cases[] = {
        {0, {QStringLiteral("12 /  山田 太郎"), QStringLiteral("12 /  山田 次郎")}},
        {1, {QStringLiteral("12 /  山田 太郎"), QStringLiteral("8 /  体験 生"), QStringLiteral("12 /  山田 次郎")}},
    };
    for (const auto &c : cases) {
        SharedState state;
        state.folders.dataRoot = dir.path();
        state.schoolYearStartMonth = Value(4);
        state.nameListSwitch = Value(c.nameListSwitch);
        DataRoster roster;
        ASSERT_FALSE(readDataRoster(state, QDate(2025, 3, 31), &roster));  // school year 2024
        EXPECT_EQ(roster.chooserItems, c.offered);
        EXPECT_TRUE(roster.contains(7));
        // Lines left out of the chooser are still known by number, with name and grade.
        EXPECT_EQ(roster.nameOf(7), QStringLiteral("休会 中"));
        EXPECT_EQ(roster.gradeOf(7), QStringLiteral("中１"));
        // For lookups by number, the later line for 12 replaced the earlier one. Its year 2006 and
        // the school year 2024 give 小２, as the expectation pins down.
        EXPECT_EQ(roster.nameOf(12), QStringLiteral("山田 次郎"));
        EXPECT_EQ(roster.gradeOf(12), QStringLiteral("小２"));
        EXPECT_FALSE(roster.contains(9));
        // Numbers outside the roster's range answer false rather than failing.
        EXPECT_FALSE(roster.contains(-1));
        EXPECT_FALSE(roster.contains(5001));
    }

    // With no roster file in the data root, the error text names the full path that was looked
    // for.
    TempDir none;
    SharedState state;
    state.folders.dataRoot = none.path();
    DataRoster roster;
    const std::optional<RosterError> error = readDataRoster(state, QDate(2025, 3, 31), &roster);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->text().contains(none.file(kRosterFileName)));
}

TEST(RecordCorrection, TakesAWholeTimeAndARosterStudentOrSaysWhatIsWrong) {
    const DataRoster roster = smallRoster();
    const struct {
        QString seconds;
        QString student;
        std::optional<RecordCorrection> accepted;
        QString messagePart;
        // The record's current student defaults to 12. Only the last two cases set 9, a number the
        // roster does not hold.
        int recordStudent = 12;  // the student the record holds
    } cases[] = {
        {QStringLiteral("30"), QStringLiteral("12 /  山田太郎"), RecordCorrection{30, 12}, {}},
        {QStringLiteral(" 0 "), QStringLiteral("7"), RecordCorrection{0, 7}, {}},
        {QStringLiteral("99999"), QStringLiteral(" 30 / "), RecordCorrection{99999, 30}, {}},
        // Typed through an IME.
        {QStringLiteral("４５"), QStringLiteral("１２"), RecordCorrection{45, 12}, {}},
        {QStringLiteral("abc"), QStringLiteral("12"), std::nullopt, QStringLiteral("タイム")},
        {QStringLiteral("-1"), QStringLiteral("12"), std::nullopt, QStringLiteral("タイム")},
        {QStringLiteral("100000"), QStringLiteral("12"), std::nullopt, QStringLiteral("タイム")},
        {QStringLiteral("1.5"), QStringLiteral("12"), std::nullopt, QStringLiteral("タイム")},
        {QString(), QStringLiteral("12"), std::nullopt, QStringLiteral("タイム")},
        {QStringLiteral("30"), QStringLiteral("山田太郎"), std::nullopt, QStringLiteral("生徒を一覧から選ぶか")},
        {QStringLiteral("30"), QStringLiteral(" /  山田太郎"), std::nullopt, QStringLiteral("生徒を一覧から選ぶか")},
        {QStringLiteral("30"), QStringLiteral("9 /  山田太郎"), std::nullopt, QStringLiteral("生徒番号 9 は名簿にありません")},
        {QStringLiteral("30"), QStringLiteral("70000"), std::nullopt, QStringLiteral("生徒番号 70000 は名簿にありません")},
        // A student who has left the roster: their own runs stay correctable, but not given to
        // another number the roster lacks.
        {QStringLiteral("30"), QStringLiteral("9 /  "), RecordCorrection{30, 9}, {}, 9},
        {QStringLiteral("30"), QStringLiteral("8"), std::nullopt, QStringLiteral("生徒番号 8 は名簿にありません"), 9},
    };
    // SCOPED_TRACE tags every failure inside the loop with the case's two inputs.
    for (const auto &c : cases) {
        SCOPED_TRACE((c.seconds + QStringLiteral(" | ") + c.student).toStdString());
        // The variant holds either the accepted correction or the message to show. The tests below
        // check which alternative it holds before reading it.
        const std::variant<RecordCorrection, QString> checked = checkCorrection(c.seconds, c.student, roster, c.recordStudent);
        if (c.accepted) {
            ASSERT_TRUE(std::holds_alternative<RecordCorrection>(checked)) << std::get<QString>(checked).toStdString();
            EXPECT_EQ(std::get<RecordCorrection>(checked).seconds, c.accepted->seconds);
            EXPECT_EQ(std::get<RecordCorrection>(checked).studentNo, c.accepted->studentNo);
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(checked));
            EXPECT_TRUE(std::get<QString>(checked).contains(c.messagePart)) << std::get<QString>(checked).toStdString();
            // Every rejection, whichever field caused it, also states that nothing was recorded.
            EXPECT_TRUE(std::get<QString>(checked).contains(QStringLiteral("何も記録していません")));
        }
    }
}

}  // namespace
}  // namespace tsubura
