/*
 * Runs the data tool as a separate process against a temporary installation built by writeSchool,
 * and checks its commands: summary, export, ranking, report, check and results remove. It also
 * checks refusals of bad arguments, of data files that are links and of PDF paths inside the
 * installation. DataToolTest writes a fresh school in SetUp and keeps a HOME whose ALSA
 * configuration gives a null sound device; tests that need several installations build their own.
 * The asserted exit codes are 0 for success, 1 for check findings or a refused removal, 2 for
 * argument errors and 3 for unusable files. kNow fixes the tool's clock, so today and period
 * figures stay the same.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <random>

#include "platform/sound_output_device.h"
#include "shell/text_file.h"
#include "store/result_record.h"
#include "pdf_reading.h"
#include "test_support.h"
#include "tools/tool_run.h"

namespace tsubura {
namespace {

using test::ToolRun;

// `home` is the tool's HOME, where PortAudio's ALSA backend looks for its configuration.
ToolRun runTool(const QString &programDir, const QStringList &arguments, const QString &home) {
    // --program-dir goes ahead of the command, so the tool reads the installation written by
    // writeSchool.
    return test::runDataTool(QStringList{QStringLiteral("--program-dir"), programDir} + arguments, home);
}

// Takes exactly kRecordSize bytes from each packed record, so n records give n * kRecordSize
// bytes, and an empty list gives an empty file.
QByteArray records(const QList<ResultRecord> &list) {
    QByteArray bytes;
    for (const ResultRecord &r : list) bytes.append(packRecord(r).data(), kRecordSize);
    return bytes;
}

// All runs fall in December 2026. kNow is the 10th, so day 10 counts as today, and days 3, 4, 9
// and 11 lie before or after it.
QDateTime at(int day, int hour, int minute) { return QDateTime(QDate(2026, 12, day), QTime(hour, minute)); }

const QString kNow = QStringLiteral("2026-12-10T16:00:00");  // a Thursday
const QString kResultsFile = QStringLiteral("data/ツブラ/成績累積データ.dat");
const QString kCriteriaFile = QStringLiteral("data/ツブラ/タイム回数データ.txt");
const QString kCriteriaHeadings = QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,");

// tail goes after the whole records, so a test can leave a partial record at the end of the file.
void writeResults(const test::TempDir &dir, const QList<ResultRecord> &list, const QByteArray &tail = {}) {
    dir.writeBytes(kResultsFile, records(list) + tail);
}

// The criteria of seven levels.
QStringList criteriaLines() {
    // Levels 1 and 2 have rows of their own, and levels 3 to 7 share one row. The second field is
    // the one the no-minimum case below sets to 0.
    QStringList lines{kCriteriaHeadings, QStringLiteral("20,30,100,10,1,20,0,7,1,,,"), QStringLiteral("30,45,200,10,1.5,0,300,14,1,,,")};
    for (int level = 3; level <= 7; ++level) lines << QStringLiteral("40,60,300,10,2,0,0,30,7,,,");
    return lines;
}

// Arguments are time, student, level, seconds and school code, as the export rows show. Student 2
// ran level 2 in 15 s on day 3, and student 1 ran level 1 in 30 s on day 4. Today student 1 ran
// level 1 in 10 s, student 2 ran level 1 in 20 s, and student 1 timed out on level 2 (99999, no
// school code).
QList<ResultRecord> schoolRuns() {
    return {makeResultRecord(at(3, 17, 0), 2, 2, 15, QStringLiteral("12345")),
            makeResultRecord(at(4, 10, 0), 1, 1, 30, QStringLiteral("12345")),
            makeResultRecord(at(10, 15, 0), 1, 1, 10, QStringLiteral("12345")),
            makeResultRecord(at(10, 15, 10), 2, 1, 20, QStringLiteral("12345")),
            makeResultRecord(at(10, 15, 20), 1, 2, 99999, QString())};
}

// Seven levels, three students (小３, 小５, a teacher), five runs and every sound.
// Returns the program folder.
QString writeSchool(const test::TempDir &dir) {
    // writeInstallation lays out the folders; the writes below fill in this fixture's roster,
    // criteria, sounds and results.
    const QString programDir = test::writeInstallation(dir);
    dir.writeText(kCriteriaFile, criteriaLines());
    // Each roster line starts with the student number and birth year. Students 1 and 2 appear
    // later as 小３ and 小５, and student 3 has no run.
    dir.writeText(QStringLiteral("data/新名簿.txt"),
                  {QStringLiteral("1,2017,0,0,\"青木 太郎\",0,\"\",\"\""),
                   QStringLiteral("2,2015,0,0,\"井上 花子\",0,\"\",\"\""),
                   QStringLiteral("3,1980,0,0,\"岡田先生\",0,\"\",\"\"")});
    // Each stub holds only a RIFF tag. CheckNamesEveryProblem removes 合格.wav to get a finding, so
    // presence is what matters here.
    for (const char *wave : {"maru1", "maru2", "batu1", "jiko1", "fugo1", "警告1", "最高1", "合格"})
        dir.writeBytes(QStringLiteral("data/音フォルダ/%1.wav").arg(QString::fromUtf8(wave)), "RIFF");
    dir.writeText(QStringLiteral("data/音フォルダ/新音ファイル.txt"),
                  {QStringLiteral("正解音2,maru1,maru2,*"), QStringLiteral("間違い音2,batu1,*"),
                   QStringLiteral("自己最高音2,jiko1,*"), QStringLiteral("不合格音1,fugo1,*")});
    writeResults(dir, schoolRuns());
    return programDir;
}

// A HOME whose ALSA configuration gives PortAudio a null output device.
class SoundHome {
public:
    // The null ALSA configuration is written once, when the object is built, and the folder lives
    // as long as the object, so one SoundHome can serve many runs.
    SoundHome() { test::writeNullAlsaConfiguration(dir_); }
    QString path() const { return dir_.path(); }

private:
    test::TempDir dir_;
};

class DataToolTest : public ::testing::Test {
protected:
    // Each test gets its own TempDir and installation, so tests that rewrite or delete data files
    // cannot affect one another.
    void SetUp() override { programDir = writeSchool(dir); }
    // Every run of a DataToolTest uses the same null-device HOME.
    ToolRun tool(const QStringList &arguments) const { return runTool(programDir, arguments, home.path()); }
    // Shadows the free writeResults and always writes into this test's dir.
    void writeResults(const QList<ResultRecord> &list, const QByteArray &tail = {}) const {
        tsubura::writeResults(dir, list, tail);
    }

    test::TempDir dir;
    SoundHome home;
    QString programDir;
};

TEST_F(DataToolTest, SummaryPrintsEveryPairWithARun) {
    dir.writeText(QStringLiteral("data/新名簿.txt"),
                  {QStringLiteral("1,2017,0,0,\"青木 太郎\",0,\"\",\"\""), QStringLiteral("2,2015,0,0,\"井上 花子\",0,\"\",\"\""),
                   QStringLiteral("4,2015,0,0,\"田中\t一郎\",0,\"\",\"\"")});
    // Adds two level-3 runs on day 9. Student 4 is in the roster, but student 9 is not, so that
    // row's name column stays empty.
    writeResults(schoolRuns() + QList{makeResultRecord(at(9, 10, 0), 4, 3, 40, QString()),
                                      makeResultRecord(at(9, 10, 0), 9, 3, 50, QString())});
    const ToolRun run = tool({QStringLiteral("summary"), QStringLiteral("--now"), kNow});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The header, six level and student rows, and the best-time line of the levels.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("レベル\t生徒番号\t名前\t今日の回数\t今日のポイント\t累計回数\t累計ポイント\t判定期間の回数\t"
                                       "判定期間のポイント\tやりすぎ期間の回数\tやりすぎ期間のポイント\tベストタイム"));
    // Student 1 on level 1: today 1 run for 11 points, and 2 runs (30 s and 10 s) for 15 points in
    // all. The judging period still counts the day-4 run, but the overuse period counts only
    // today's. The best time is 10 s.
    EXPECT_EQ(lines[1], QStringLiteral("1\t1\t青木 太郎\t1\t11\t2\t15\t2\t15\t1\t11\t10"));
    EXPECT_EQ(lines[2], QStringLiteral("1\t2\t井上 花子\t1\t5\t1\t5\t1\t5\t1\t5\t20"));
    EXPECT_EQ(lines[3], QStringLiteral("2\t1\t青木 太郎\t0\t0\t0\t0\t0\t0\t0\t0\t99999"));  // a time-out only
    // Student 2's day-3 run on level 2 falls in the judging period but not in the overuse period.
    EXPECT_EQ(lines[4], QStringLiteral("2\t2\t井上 花子\t0\t0\t1\t16\t1\t16\t0\t0\t15"));
    EXPECT_EQ(lines[5], QStringLiteral("3\t4\t田中 一郎\t0\t0\t1\t10\t1\t10\t1\t10\t40"));  // the tab would split the row
    EXPECT_EQ(lines[6], QStringLiteral("3\t9\t\t0\t0\t1\t8\t1\t8\t1\t8\t50"));  // not in the roster
    // Rows are sorted by level, then by student. This line starts with the best time of levels 1
    // to 3: 10, 15 and 40 s.
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("レベルのベストタイム\t10\t15\t40\t")));
    EXPECT_EQ(lines[7].split(QLatin1Char('\t')).size(), 36);
}

TEST_F(DataToolTest, ExportWritesEveryRecordAsCsv) {
    writeResults(schoolRuns() + QList{makeResultRecord(at(10, 15, 30), 2, 1, 99998, QString()),
                                      makeResultRecord(at(10, 15, 40), 2, 1, 123456, QString())});
    const ToolRun run = tool({QStringLiteral("export")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(run.outBytes.startsWith("\xEF\xBB\xBF"));  // spreadsheets read the names as UTF-8
    const QString text = QString::fromUtf8(run.outBytes.mid(3));
    // Each row ends in CRLF: a header plus seven records.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("記録番号,日付,時刻,生徒番号,名前,レベル,秒数,結果,ポイント,教室コード"));
    // Record numbers count from 1 in file order. The result column stays empty for a timed run,
    // and the school code appears only where the record has one.
    EXPECT_EQ(lines[1], QStringLiteral("1,2026-12-03,17:00:00,2,井上 花子,2,15,,16,12345"));
    EXPECT_EQ(lines[3], QStringLiteral("3,2026-12-10,15:00:00,1,青木 太郎,1,10,,11,12345"));
    // No seconds where there is no time, so a spreadsheet's average of the column is right.
    EXPECT_EQ(lines[5], QStringLiteral("5,2026-12-10,15:20:00,1,青木 太郎,2,,時間切れ,0,"));
    // Both 99998 and 123456 read as 記録なし, while 99999 reads as 時間切れ, and each of them scores 0
    // points.
    EXPECT_EQ(lines[6], QStringLiteral("6,2026-12-10,15:30:00,2,井上 花子,1,,記録なし,0,"));
    EXPECT_EQ(lines[7], QStringLiteral("7,2026-12-10,15:40:00,2,井上 花子,1,,記録なし,0,"));

    // With --encoding cp932 the tool writes the same table in Windows-31J, and decoding it must
    // give back exactly the UTF-8 text without its first three bytes.
    const ToolRun cp932 = tool({QStringLiteral("export"), QStringLiteral("--encoding"), QStringLiteral("cp932")});
    ASSERT_EQ(cp932.exitCode, 0) << cp932.err.toStdString();
    EXPECT_EQ(decodeWindows31j(cp932.outBytes), text);  // the same table, without a byte order mark
}

// Scripts and sheets made for the English headings keep reading them with --headings en: the same
// bytes as before, the headings included.
TEST_F(DataToolTest, HeadingsEnGivesTheEnglishHeadingsAndTheSameRows) {
    const QString summaryEnglish =
        QStringLiteral("level\tstudent\tname\ttodayCount\ttodayPoints\ttotalCount\ttotalPoints\trecentCount\trecentPoints\t"
                       "overusePeriodCount\toverusePeriodPoints\tbestTime\n");
    const QByteArray exportEnglish = "\xEF\xBB\xBFrecord,date,time,student,name,level,seconds,result,points,schoolCode\r\n";
    // The cp932 output has no byte order mark, so its English start is the UTF-8 one minus its
    // first three bytes.
    const QByteArray exportEnglishCp932 = exportEnglish.mid(3);
    struct Case {
        QStringList arguments;
        QByteArray englishStart;  // what the output starts with under --headings en
        QByteArray japaneseHeadings;  // the line it replaces by default
    } cases[] = {
        {{QStringLiteral("summary"), QStringLiteral("--now"), kNow}, summaryEnglish.toUtf8(),
         QStringLiteral("レベル\t生徒番号\t名前\t今日の回数\t今日のポイント\t累計回数\t累計ポイント\t判定期間の回数\t判定期間のポイント\t"
                        "やりすぎ期間の回数\tやりすぎ期間のポイント\tベストタイム\n").toUtf8()},
        {{QStringLiteral("export")}, exportEnglish,
         "\xEF\xBB\xBF" + QStringLiteral("記録番号,日付,時刻,生徒番号,名前,レベル,秒数,結果,ポイント,教室コード\r\n").toUtf8()},
        {{QStringLiteral("export"), QStringLiteral("--encoding"), QStringLiteral("cp932")}, exportEnglishCp932,
         *encodeWindows31j(QStringLiteral("記録番号,日付,時刻,生徒番号,名前,レベル,秒数,結果,ポイント,教室コード\r\n"))},
    };
    // Runs each case three ways: no --headings, --headings ja and --headings en. The ja run must
    // match the default byte for byte.
    for (const Case &c : cases) {
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        const ToolRun japanese = tool(c.arguments);
        const ToolRun ja = tool(c.arguments + QStringList{QStringLiteral("--headings"), QStringLiteral("ja")});
        const ToolRun english = tool(c.arguments + QStringList{QStringLiteral("--headings"), QStringLiteral("en")});
        ASSERT_EQ(english.exitCode, 0) << what << ": " << english.err.toStdString();
        ASSERT_TRUE(japanese.outBytes.startsWith(c.japaneseHeadings)) << what << ": " << japanese.out.toStdString();
        EXPECT_EQ(ja.outBytes, japanese.outBytes) << what;
        ASSERT_TRUE(english.outBytes.startsWith(c.englishStart)) << what << ": " << english.out.toStdString();
        // Only the headings differ; the rows are byte for byte the same.
        QByteArray rows = japanese.outBytes.mid(c.japaneseHeadings.size());
        // The summary's last line also starts with a heading field, so it is swapped before the
        // rows are compared.
        if (c.arguments[0] == QStringLiteral("summary"))
            rows.replace(QStringLiteral("レベルのベストタイム\t").toUtf8(), "levelBestTime\t");
        EXPECT_EQ(english.outBytes.mid(c.englishStart.size()), rows) << what;
    }
    // An unknown --headings value is an argument error: status 2, and nothing on stdout.
    const ToolRun wrong = tool({QStringLiteral("export"), QStringLiteral("--headings"), QStringLiteral("fr")});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.out.isEmpty());
    EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("tsubura-data: --headings must be ja or en\n"))) << wrong.err.toStdString();
}

// Runs the same two mistakes under four locales. ja_JP gives Japanese in both UTF-8 and EUC-JP,
// and en_GB and C give English. err is decoded as UTF-8 in every case.
TEST_F(DataToolTest, MistakesAreToldInTheLocalesLanguage) {
    const QStringList ranking{QStringLiteral("--program-dir"), programDir, QStringLiteral("ranking"), QStringLiteral("--level"),
                              QStringLiteral("8"), QStringLiteral("--view"), QStringLiteral("time"), QStringLiteral("--student"),
                              QStringLiteral("1")};
    const QStringList encoding{QStringLiteral("--program-dir"), programDir, QStringLiteral("export"), QStringLiteral("--encoding"),
                               QStringLiteral("latin1")};
    const struct {
        QStringList arguments;
        QString lang;
        QString message;
    } cases[] = {
        {ranking, QStringLiteral("ja_JP.UTF-8"), QStringLiteral("--level 8: このプログラムのレベルは 1 から 7 までです")},
        {ranking, QStringLiteral("en_GB.UTF-8"), QStringLiteral("--level 8: the program has levels 1 to 7")},
        {encoding, QStringLiteral("ja_JP.eucJP"), QStringLiteral("--encoding には utf-8 か cp932 を指定してください")},
        {encoding, QStringLiteral("C"), QStringLiteral("--encoding must be utf-8 or cp932")},
    };
    for (const auto &c : cases) {
        // Calls runDataTool directly, because each case needs its own locale and the arguments
        // already carry --program-dir.
        const ToolRun run = test::runDataTool(c.arguments, home.path(), test::environmentInLocale(c.lang));
        EXPECT_EQ(run.exitCode, 2) << c.lang.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tsubura-data: ") + c.message + QLatin1Char('\n')))
            << c.lang.toStdString() << ": " << run.err.toStdString();
    }
}

// With --view time, the order follows best times: student 1's 10 s comes before student 2's 20 s.
// The third line is student 3, who has no level-1 run and shows no rank.
TEST_F(DataToolTest, RankingListsTheLevelAsTheHubDoes) {
    const ToolRun run = tool({QStringLiteral("ranking"), QStringLiteral("--level"), QStringLiteral("1"),
                                         QStringLiteral("--view"), QStringLiteral("time"), QStringLiteral("--student"),
                                         QStringLiteral("2"), QStringLiteral("--now"), kNow});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral(" 1③青木 太郎")));
    // Student 2 is the one --student names, and that line is marked ● at both ends.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(" 2●井上 花子")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("●")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("--　岡田先生")));

    // --view today with --grade-filter 小５ prints only student 2, but the rank still counts student
    // 1, who is filtered out.
    const ToolRun filtered = tool({QStringLiteral("ranking"), QStringLiteral("--level"), QStringLiteral("1"),
                                              QStringLiteral("--view"), QStringLiteral("today"), QStringLiteral("--student"),
                                              QStringLiteral("2"), QStringLiteral("--grade-filter"), QStringLiteral("小５"),
                                              QStringLiteral("--now"), kNow});
    ASSERT_EQ(filtered.exitCode, 0) << filtered.err.toStdString();
    EXPECT_EQ(filtered.out.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(filtered.out.startsWith(QStringLiteral(" 2●井上 花子")));  // rank 2 after 青木's 11 points
}

// An empty complaint means the run succeeds. Level 7, student 3 and 中学生全体 are accepted even though
// student 3 has no runs. Level 8 is past the seven levels, student 4 is not in the roster, student
// 0 is no student, and 高１ and 小3 (an ASCII digit, unlike 小５ above) are refused as filters.
TEST_F(DataToolTest, RankingRefusesWhatTheHubNeverShows) {
    struct Case {
        QString level;
        QString student;
        QString gradeFilter;
        QString complaint;  // empty: a list, status 0
    } cases[] = {
        {QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("中学生全体"), QString()},
        {QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("全学年"), QStringLiteral("--level 8")},
        {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("全学年"), QStringLiteral("--student 4")},
        {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("全学年"), QStringLiteral("--student 0")},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("高１"), QStringLiteral("--grade-filter 高１")},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("小3"), QStringLiteral("--grade-filter 小3")},
    };
    for (const Case &c : cases) {
        const ToolRun run = tool({QStringLiteral("ranking"), QStringLiteral("--level"), c.level, QStringLiteral("--view"),
                                  QStringLiteral("time"), QStringLiteral("--student"), c.student, QStringLiteral("--grade-filter"),
                                  c.gradeFilter, QStringLiteral("--now"), kNow});
        const std::string what = (c.level + QLatin1Char(' ') + c.student + QLatin1Char(' ') + c.gradeFilter).toStdString();
        if (c.complaint.isEmpty()) {
            EXPECT_EQ(run.exitCode, 0) << what << ": " << run.err.toStdString();
            continue;
        }
        // A refusal gives status 2, an empty stdout, and stderr starting with the option and its
        // value.
        EXPECT_EQ(run.exitCode, 2) << what;
        EXPECT_TRUE(run.out.isEmpty()) << what;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tsubura-data: ") + c.complaint)) << what << ": " << run.err.toStdString();
    }
}

// The school of writeSchool: 青木 (1) has runs of 30 and 10 s on level 1 and a time-out on
// level 2, 井上 (2) 20 s on level 1 and 15 s on level 2.
TEST_F(DataToolTest, ReportPrintsTheFiguresBlockOfEachLevelInOrder) {
    // Levels print in the given order: 2, 1, 3. On level 1 student 1 averages (30 + 10) / 2 = 20
    // s, and the school's points average is (15 + 5) / 2 = 10. On level 2 student 1 has only a
    // time-out, so just the school's 15 s and 16 points show. Level 3 has no runs and prints
    // blanks.
    const ToolRun run = tool({QStringLiteral("report"), QStringLiteral("--student"), QStringLiteral("1"),
                              QStringLiteral("--levels"), QStringLiteral("2,1,3"), QStringLiteral("--now"), kNow});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("level 2\n"
                                      "回数　　　　　　　   回\n"
                                      "タイム  　　 　    本人 / 塾全体\n"
                                      "　　順位　　　　  ---位\n"
                                      "　　最高　　　　       /   15秒\n"
                                      "ポイント  　　　\n"
                                      "　　順位　　　　    2位\n"
                                      "　　獲得ポイント     点\n"
                                      "　　　　　　　　　　　　/   16点\n"
                                      "　　　　　　　　　　　　 (塾平均)\n"
                                      "level 1\n"
                                      "回数　　　　　　　  2回\n"
                                      "タイム  　　 　    本人 / 塾全体\n"
                                      "　　順位　　　　    1位\n"
                                      "　　最高　　　　   10秒 /   10秒\n"
                                      "　　平均　　　　   20秒 /   20秒\n"
                                      "ポイント  　　　\n"
                                      "　　順位　　　　    1位\n"
                                      "　　獲得ポイント   15点\n"
                                      "　　　　　　　　　　　　/   10点\n"
                                      "　　　　　　　　　　　　 (塾平均)\n"
                                      "level 3\n"
                                      "回数　　　　　　　   回\n"
                                      "タイム  　　 　    本人 / 塾全体\n"
                                      "　　順位　　　　  ---位\n"
                                      "　　最高　　　　       /     秒\n"
                                      "ポイント  　　　\n"
                                      "　　順位　　　　    1位\n"
                                      "　　獲得ポイント     点\n"
                                      "　　　　　　　　　　　　 (塾平均)\n"));

    // In today's order 青木 is first on level 1 with 11 points today against 井上's 5.
    const ToolRun today = tool({QStringLiteral("report"), QStringLiteral("--student"), QStringLiteral("2"),
                                QStringLiteral("--levels"), QStringLiteral("1"), QStringLiteral("--points-order"),
                                QStringLiteral("today"), QStringLiteral("--now"), kNow});
    ASSERT_EQ(today.exitCode, 0) << today.err.toStdString();
    EXPECT_TRUE(today.out.contains(QStringLiteral("\n　　順位　　　　    2位\n　　獲得ポイント    5点\n")))
        << today.out.toStdString();
}

// The first case also names --pdf, and the check after the loop shows that no refused run writes
// the file.
TEST_F(DataToolTest, ReportRefusesWhatTheReportNeverShows) {
    const struct {
        QStringList arguments;
        QString complaint;
    } cases[] = {
        {{QStringLiteral("--student"), QStringLiteral("1"), QStringLiteral("--levels"), QStringLiteral("1,8"),
          QStringLiteral("--pdf"), QStringLiteral("report.pdf")},
         QStringLiteral("--levels 1,8")},
        {{QStringLiteral("--student"), QStringLiteral("1"), QStringLiteral("--levels"), QStringLiteral("")},
         QStringLiteral("--levels")},
        {{QStringLiteral("--student"), QStringLiteral("1")}, QStringLiteral("--levels is required")},
        {{QStringLiteral("--student"), QStringLiteral("4"), QStringLiteral("--levels"), QStringLiteral("1")},
         QStringLiteral("--student 4")},
        {{QStringLiteral("--student"), QStringLiteral("1"), QStringLiteral("--levels"), QStringLiteral("1"),
          QStringLiteral("--points-order"), QStringLiteral("week")},
         QStringLiteral("--points-order")},
    };
    for (const auto &c : cases) {
        // --now is added after each case's arguments, so only the listed options differ between
        // cases.
        const ToolRun run = tool(QStringList{QStringLiteral("report")} + c.arguments + QStringList{QStringLiteral("--now"), kNow});
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.exitCode, 2) << what;
        EXPECT_TRUE(run.out.isEmpty()) << what;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tsubura-data: ") + c.complaint)) << what << ": " << run.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("report.pdf"))));
}

TEST_F(DataToolTest, ReportWritesThePrintedPagesToAPdf) {
    const test::TempDir mail;
    const QString pdf = mail.file(QStringLiteral("青木.pdf"));
    const ToolRun run = tool({QStringLiteral("report"), QStringLiteral("--student"), QStringLiteral("1"),
                              QStringLiteral("--levels"), QStringLiteral("1,2,3,4"), QStringLiteral("--now"), kNow,
                              QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("level 1\n")));
#ifdef _WIN32  // poppler's tools, which read a PDF back, are Linux programs that Wine does not start
    // Under Wine only the PDF signature can be checked.
    EXPECT_TRUE(mail.readBytes(QStringLiteral("青木.pdf")).startsWith("%PDF-"));
#else
    // Four bands: three on the first page, one on the second, the name on both.
    const std::vector<test::PdfPage> pages = test::readPdfPages(pdf);
    // Four bands fit on two A4 pages.
    ASSERT_EQ(pages.size(), 2u);
    for (const test::PdfPage &page : pages) {
        EXPECT_EQ(page.size, QStringLiteral("595 x 842 pts (A4)"));
        EXPECT_TRUE(page.text.contains(QStringLiteral("青木 太郎"))) << page.text.toStdString();
    }
    EXPECT_TRUE(pages[0].text.contains(QStringLiteral("獲得ポイント")));
#endif

    // A PDF inside a folder that does not exist is a file failure, status 3, and the error names
    // the path.
    const ToolRun unwritable = tool({QStringLiteral("report"), QStringLiteral("--student"), QStringLiteral("1"),
                                     QStringLiteral("--levels"), QStringLiteral("1"), QStringLiteral("--now"), kNow,
                                     QStringLiteral("--pdf"), mail.file(QStringLiteral("no-such-folder/r.pdf"))});
    EXPECT_EQ(unwritable.exitCode, 3);
    EXPECT_TRUE(unwritable.err.contains(QStringLiteral("no-such-folder/r.pdf"))) << unwritable.err.toStdString();

    // Last week's report is replaced.
    const ToolRun again = tool({QStringLiteral("report"), QStringLiteral("--student"), QStringLiteral("2"),
                                QStringLiteral("--levels"), QStringLiteral("1"), QStringLiteral("--now"), kNow,
                                QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
#ifndef _WIN32
    // The first page now names student 2, so the earlier file was overwritten, not kept.
    EXPECT_TRUE(test::readPdfPages(pdf).at(0).text.contains(QStringLiteral("井上 花子")));
#endif
}

// What a parent gets on paper: whose report it is and from when above the bands, what the marks
// mean below them, in each band the runs its graph leaves out, and nothing within 10 mm of the
// paper's edge, where a page is punched to be filed.
TEST_F(DataToolTest, AReportPdfSaysWhoseItIsWhatItsMarksMeanAndWhatItLeavesOut) {
#ifdef _WIN32
    GTEST_SKIP() << "reads the PDF back with poppler's tools, Linux programs that Wine does not start";
#endif
    const test::TempDir mail;
    const QString pdf = mail.file(QStringLiteral("青木.pdf"));
    const ToolRun run = tool({QStringLiteral("report"), QStringLiteral("--student"), QStringLiteral("1"),
                              QStringLiteral("--levels"), QStringLiteral("1,2,3,4"), QStringLiteral("--now"), kNow,
                              QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::vector<test::PdfPage> pages = test::readPdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    for (const test::PdfPage &page : pages)
        for (const char *part : {"青木 太郎", "小３", "さくら教室", "2026年12月10日 印刷", "赤い点：自己ベスト",
                                 "青い点：そのほかの回", "線：自己ベストの伸び", "縦軸：タイム（秒）", "横軸：回数（古い順）"})
            EXPECT_TRUE(page.text.contains(QString::fromUtf8(part))) << part << " in\n" << page.text.toStdString();
    // Levels 1 to 3, then 4; 青木's time-out is on level 2.
    EXPECT_EQ(pages[0].text.count(QStringLiteral("グラフにない回：時間切れ 0回、目盛りの外 0回")), 2) << pages[0].text.toStdString();
    // Of the three bands on the first page, only level 2 counts student 1's time-out; levels 1 and
    // 3 count none.
    EXPECT_EQ(pages[0].text.count(QStringLiteral("グラフにない回：時間切れ 1回、目盛りの外 0回")), 1) << pages[0].text.toStdString();
    EXPECT_EQ(pages[1].text.count(QStringLiteral("グラフにない回")), 1) << pages[1].text.toStdString();
    // Pages are numbered from 1 here, and neither page may have ink within 10 mm of its edge.
    for (int page : {1, 2}) EXPECT_EQ(test::inkNearTheEdge(test::renderPdfPage(pdf, page, 60), 60, 10), 0) << "page " << page;
}

// Every target below is refused with status 2 before anything is written. They are the results
// file, a roster reached through '..', PDFs in the installation's folders or the installation
// folder itself, and an existing non-PDF file outside.
TEST_F(DataToolTest, ReportWritesNoPdfIntoTheInstallationNorOverAFileThatIsNoPdf) {
    const test::TempDir outside;
    outside.writeBytes(QStringLiteral("notes.txt"), "not a report");
    QStringList cases{
        dir.file(kResultsFile),
        dir.file(QStringLiteral("ツブラ/../data/新名簿.txt")),
        dir.file(QStringLiteral("data/ツブラ/report.pdf")),
        dir.file(QStringLiteral("ツブラ/report.pdf")),
        dir.file(QStringLiteral("report.pdf")),  // the installation folder itself
        outside.file(QStringLiteral("notes.txt")),
    };
#ifndef _WIN32  // QFile::link makes a shortcut on Windows, not a link
    // A link outside points at the data folder, so paths through it reach installation files under
    // another name, and these must be refused too.
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("data")), outside.file(QStringLiteral("data-link"))));
    cases << outside.file(QStringLiteral("data-link/ツブラ/タイム回数データ.txt")) << outside.file(QStringLiteral("data-link/new.pdf"));
#endif
    // The listings are taken once, before the loop. A refused run that added or removed a file
    // would make them differ.
    const auto installation = test::filesBelow(dir.path());
    const auto others = test::filesBelow(outside.path());
    for (const QString &pdf : cases) {
        const ToolRun run = tool({QStringLiteral("report"), QStringLiteral("--student"), QStringLiteral("1"),
                                  QStringLiteral("--levels"), QStringLiteral("1"), QStringLiteral("--now"), kNow,
                                  QStringLiteral("--pdf"), pdf});
        EXPECT_EQ(run.exitCode, 2) << pdf.toStdString();
        // The refusal names the path exactly as it was given, link or '..' included.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tsubura-data: --pdf ") + pdf)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << pdf.toStdString();
        EXPECT_EQ(test::filesBelow(dir.path()), installation) << pdf.toStdString();
        EXPECT_EQ(test::filesBelow(outside.path()), others) << pdf.toStdString();
    }
}

// Replaces each data file in turn, in a fresh installation, with a symbolic link to a file
// elsewhere. Every command must then stop with status 3, naming the link and its target. check
// must report the link once with status 1, and neither side may change.
TEST(DataToolLinks, EveryCommandRefusesADataFileThatIsALinkAndCheckNamesIt) {
#ifdef _WIN32
    GTEST_SKIP() << "QFile::link makes a shortcut on Windows, not a link; a symbolic link needs a privilege there";
#endif
    const QStringList commands[] = {
        {QStringLiteral("summary"), QStringLiteral("--now"), kNow},
        {QStringLiteral("ranking"), QStringLiteral("--level"), QStringLiteral("1"), QStringLiteral("--view"),
         QStringLiteral("time"), QStringLiteral("--student"), QStringLiteral("1")},
        {QStringLiteral("report"), QStringLiteral("--student"), QStringLiteral("1"), QStringLiteral("--levels"), QStringLiteral("1")},
        {QStringLiteral("export")},
        {QStringLiteral("roster"), QStringLiteral("export")},
        {QStringLiteral("roster"), QStringLiteral("import"), QStringLiteral("class.csv")},
    };
    const SoundHome home;
    for (const char *file : {"パスデータ.txt", "data/共通データ.txt", "data/新名簿.txt", "data/ツブラ/タイム回数データ.txt",
                             "data/ツブラ/成績累積データ.dat", "data/ツブラ/成績累積データtemp.dat"}) {
        const test::TempDir dir;
        const test::TempDir elsewhere;
        const QString programDir = writeSchool(dir);
        const QString link = dir.file(QString::fromUtf8(file));
        const QString target = elsewhere.file(QStringLiteral("target"));
        // Files the school lacks, such as the temp results file, still get a link, pointing to a
        // target that holds some text.
        if (QFile::exists(link))
            ASSERT_TRUE(QFile::rename(link, target));
        else
            elsewhere.writeBytes(QStringLiteral("target"), "left by a removal");
        ASSERT_TRUE(QFile::link(target, link));
        // roster import reads class.csv from outside the installation. It is rewritten for each
        // file.
        elsewhere.writeBytes(QStringLiteral("class.csv"), QStringLiteral("1,2017,青木 太郎\r\n").toUtf8());
        const auto before = test::filesBelow(dir.path());
        const QByteArray targetBytes = elsewhere.readBytes(QStringLiteral("target"));
        const QString refusal = link + QStringLiteral(": シンボリックリンクです（リンク先: ") + target;

        // arguments is a copy, so the path swap for class.csv does not change commands.
        for (QStringList arguments : commands) {
            arguments.replaceInStrings(QStringLiteral("class.csv"), elsewhere.file(QStringLiteral("class.csv")));
            const ToolRun run = runTool(programDir, arguments, home.path());
            EXPECT_EQ(run.exitCode, 3) << file << " " << arguments[0].toStdString();
            EXPECT_TRUE(run.err.contains(refusal)) << file << ": " << run.err.toStdString();
        }
        const ToolRun check = runTool(programDir, {QStringLiteral("check"), QStringLiteral("--now"), kNow}, home.path());
        EXPECT_EQ(check.exitCode, 1) << file;
        EXPECT_TRUE(check.out.contains(refusal)) << file << ": " << check.out.toStdString();
        // Exactly one finding begins with the link's path.
        EXPECT_EQ(check.out.count(link + QStringLiteral(": ")), 1) << file << ": " << check.out.toStdString();

        EXPECT_EQ(test::filesBelow(dir.path()), before) << file;
        EXPECT_EQ(elsewhere.readBytes(QStringLiteral("target")), targetBytes) << file;
        // The link itself is left in place, still pointing at the same target.
        EXPECT_EQ(QFile::symLinkTarget(link), target) << file;
    }
}

// A temp results file beside the results file is named as a removal's leftover. With the results
// file gone, check instead points to the temp file as holding the results.
TEST_F(DataToolTest, CheckNamesWhatAStoppedRemovalLeft) {
    dir.writeBytes(QStringLiteral("data/ツブラ/成績累積データtemp.dat"), records(schoolRuns()));
    const ToolRun beside = tool({QStringLiteral("check"), QStringLiteral("--now"), kNow});
    EXPECT_EQ(beside.exitCode, 1);
    EXPECT_TRUE(beside.out.contains(dir.file(QStringLiteral("data/ツブラ/成績累積データtemp.dat: 成績の消去の途中で残ったファイルです"))))
        << beside.out.toStdString();

    QFile::remove(dir.file(kResultsFile));
    const ToolRun alone = tool({QStringLiteral("check"), QStringLiteral("--now"), kNow});
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_TRUE(alone.out.contains(dir.file(kResultsFile) + QStringLiteral(": ありません。成績の消去が途中で止まったようです。成績は ") +
                                   dir.file(QStringLiteral("data/ツブラ/成績累積データtemp.dat"))))
        << alone.out.toStdString();
    // check does not bring the results file back from the temp file.
    EXPECT_FALSE(QFile::exists(dir.file(kResultsFile)));
}

TEST_F(DataToolTest, CheckIsQuietOnACleanInstallation) {
    const ToolRun run = tool({QStringLiteral("check"), QStringLiteral("--now"), kNow});
    EXPECT_EQ(run.exitCode, 0);
    // On a clean school the output is the data folder line and the no-problems line, nothing else.
    EXPECT_EQ(run.out, QStringLiteral("データフォルダ: %1\n問題は見つかりませんでした。\n").arg(dir.file(QStringLiteral("data/"))));
    EXPECT_EQ(run.err, QString());  // nothing of PortAudio's chatter
}

// Whether PortAudio finds an output device with this HOME, as a machine with a sound card does.
bool outputDeviceWithHome(const QString &home) {
    // HOME is changed in this process only for the PortAudio probe and is restored afterwards,
    // even to an empty value.
    const QByteArray saved = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home));
    // A problem value that converts to false means a device was found.
    const bool found = !soundOutputDeviceProblem();
    qputenv("HOME", saved);
    return found;
}

TEST_F(DataToolTest, CheckFindsNoSoundOutputDevice) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows's sound devices do not depend on HOME; under Wine they come from Wine's own HOME";
#endif
    const test::TempDir bareHome;  // no ALSA configuration
    // If a device is found even without the null configuration, the finding cannot appear, so the
    // test is skipped.
    if (outputDeviceWithHome(bareHome.path())) GTEST_SKIP() << "this machine has a sound output device of its own";
    const ToolRun run = runTool(programDir, {QStringLiteral("check"), QStringLiteral("--now"), kNow}, bareHome.path());
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The data folder line and the single sound finding.
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("音の出力: 音を出す装置が見つかりません"))) << run.out.toStdString();
    EXPECT_EQ(run.err, QString());
}

// Each case spoils one thing of a clean school; its findings are the lines after the data folder's.
TEST(DataToolCheck, FindsWhatTheProgramCannotUse) {
    auto asUtf8 = [](const QStringList &lines) { return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); };
    // A fixed seed makes the bytes the same on every run, so the finding stays reproducible.
    std::mt19937 random(19);
    QByteArray noise;
    // 4096 bytes from the seeded generator, which check must report as not Shift-JIS.
    for (int i = 0; i < 4096; ++i) noise.append(char(random() & 0xFF));
    QStringList tooLarge = criteriaLines();
    tooLarge[3] = QStringLiteral("40,60,300,40000,2,0,0,30,7,,,");
    QStringList noMinimum = criteriaLines();
    noMinimum[2] = QStringLiteral("30,0,200,10,1.5,0,300,14,1,,,");
    noMinimum[5] = QStringLiteral("40,0,300,10,2,0,0,30,7,,,");

    // criteriaLines().mid(0, 6) keeps the headings and levels 1 to 5, so levels 6 and 7 each give
    // a finding.
    struct Case {
        const char *what;
        QString file;
        QByteArray bytes;
        QStringList findings;
    } cases[] = {
        {"UTF-8 roster", QStringLiteral("data/新名簿.txt"),
         asUtf8({QStringLiteral("1,2017,0,0,\"青木 太郎\",0,\"\",\"\"")}),
         {QStringLiteral("新名簿.txt: Shift-JIS ではありません（UTF-8 のようです）")}},
        {"UTF-8 criteria", kCriteriaFile, asUtf8(criteriaLines()),
         {QStringLiteral("タイム回数データ.txt: Shift-JIS ではありません（UTF-8 のようです）")}},
        {"random bytes as common data", QStringLiteral("data/共通データ.txt"), noise,
         {QStringLiteral("共通データ.txt: Shift-JIS ではありません（")}},
        {"a number its column cannot hold", kCriteriaFile, *encodeWindows31j(tooLarge.join(QStringLiteral("\r\n"))),
         {QStringLiteral("タイム回数データ.txt: 4行目: ｸﾘｱ回数の値 40000 が範囲外です")}},
        {"fewer level rows than levels", kCriteriaFile, *encodeWindows31j(criteriaLines().mid(0, 6).join(QStringLiteral("\r\n"))),
         {QStringLiteral("レベル6の行がありません"), QStringLiteral("レベル7の行がありません")}},
        {"levels without a minimum time", kCriteriaFile, *encodeWindows31j(noMinimum.join(QStringLiteral("\r\n"))),
         {QStringLiteral("タイム回数データ.txt: 3行目: レベル2は始められません"),
          QStringLiteral("タイム回数データ.txt: 6行目: レベル5は始められません")}},
    };
    const SoundHome home;
    for (const Case &c : cases) {
        const test::TempDir dir;
        const QString programDir = writeSchool(dir);
        // Overwrites one file of an otherwise clean school, so each case's findings come from that
        // file alone.
        dir.writeBytes(c.file, c.bytes);
        const ToolRun run = runTool(programDir, {QStringLiteral("check"), QStringLiteral("--now"), kNow}, home.path());
        EXPECT_EQ(run.exitCode, 1) << c.what;
        // The first line names the data folder and is dropped before the findings are compared.
        const QStringList findings = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
        ASSERT_EQ(findings.size(), c.findings.size()) << c.what << "\n" << run.out.toStdString();
        for (qsizetype i = 0; i < findings.size(); ++i)
            EXPECT_TRUE(findings[i].contains(c.findings[i])) << c.what << ": " << findings[i].toStdString();
    }
}

// Four records broken one way each, 10 stray bytes after them, a roster line numbered x and a
// missing sound make seven findings in all.
TEST_F(DataToolTest, CheckNamesEveryProblem) {
    // Student 6000 is out of range, student 0 is a dropped record, day 11 lies after kNow, and
    // level 12 has no criteria row.
    ResultRecord stopper = makeResultRecord(at(9, 10, 0), 6000, 1, 20, QString());
    ResultRecord dropped = makeResultRecord(at(9, 10, 0), 0, 1, 20, QString());
    ResultRecord future = makeResultRecord(at(11, 10, 0), 1, 1, 20, QString());
    ResultRecord noCriteria = makeResultRecord(at(9, 10, 0), 1, 12, 20, QString());
    // 10 bytes is less than one record, so the file ends in a partial record.
    writeResults({stopper, dropped, future, noCriteria}, QByteArray(10, 'x'));
    dir.writeText(QStringLiteral("data/新名簿.txt"), {QStringLiteral("1,2017,0,0,\"青木\",0,\"\",\"\""),
                                                      QStringLiteral("x,2015,0,0,\"井上\",0,\"\",\"\"")});
    QFile::remove(dir.file(QStringLiteral("data/音フォルダ/合格.wav")));

    const ToolRun run = tool({QStringLiteral("check"), QStringLiteral("--now"), kNow});
    EXPECT_EQ(run.exitCode, 1);
    const QStringList findings = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);  // after the data folder
    auto has = [&](const QString &fragment) {
        return std::any_of(findings.begin(), findings.end(), [&](const QString &f) { return f.contains(fragment); });
    };
    EXPECT_TRUE(has(QStringLiteral("新名簿.txt:2: ")));
    EXPECT_TRUE(has(QStringLiteral("合格.wav")));
    EXPECT_TRUE(has(QStringLiteral("レコード1: 生徒番号6000")));
    EXPECT_TRUE(has(QStringLiteral("レコード2: ")));
    EXPECT_TRUE(has(QStringLiteral("レコード3: 日付 2026-12-11 が未来です")));
    EXPECT_TRUE(has(QStringLiteral("レコード4: レベル12は基準表にありません")));
    EXPECT_TRUE(has(QStringLiteral("不完全なレコードがあります（10バイト"))) << run.out.toStdString();
    // Exactly seven findings: one for each fault set up above, and no more.
    EXPECT_EQ(findings.size(), 7) << run.out.toStdString();
}

// The backups of the results file beside it.
QStringList resultsBackups(const test::TempDir &dir) {
    // Backups sit beside the results file under the pattern 成績累積データ.dat.*.bak, and only files are
    // listed.
    return QDir(dir.file(QStringLiteral("data/ツブラ"))).entryList({QStringLiteral("成績累積データ.dat.*.bak")}, QDir::Files);
}

// A record for student 6000 is placed sixth, after the school's five runs and before one valid
// run. check names it, summary passes over it, and results remove deletes it only when the number,
// student and level all match.
TEST_F(DataToolTest, ARecordOutOfRangeIsNamedPassedOverAndRemovedByNumber) {
    const QList<ResultRecord> before = schoolRuns();
    const ResultRecord after = makeResultRecord(at(10, 15, 30), 2, 3, 25, QStringLiteral("12345"));
    writeResults(before + QList{makeResultRecord(at(9, 10, 0), 6000, 1, 20, QString()), after});
    const QByteArray damaged = dir.readBytes(kResultsFile);
    const QString resultsPath = dir.file(kResultsFile);

    const ToolRun check = tool({QStringLiteral("check"), QStringLiteral("--now"), kNow});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.out.contains(resultsPath + QStringLiteral(": レコード6: 生徒番号6000・レベル1は範囲外です"))) << check.out.toStdString();
    // check's finding gives the full removal command for that record.
    EXPECT_TRUE(check.out.contains(QStringLiteral("results remove 6 --student 6000 --level 1"))) << check.out.toStdString();
    // Read as the hub reads it: the other runs count, the damaged one is passed over.
    const ToolRun summary = tool({QStringLiteral("summary"), QStringLiteral("--now"), kNow});
    EXPECT_EQ(summary.exitCode, 0) << summary.err.toStdString();

    const auto remove = [this](const QStringList &rest) { return tool(QStringList{QStringLiteral("results"), QStringLiteral("remove")} + rest); };
    const struct {
        const char *what;
        QStringList arguments;
        int exitCode;
    } refusals[] = {
        {"another student", {"6", "--student", "600", "--level", "1"}, 1},
        {"another level", {"6", "--student", "6000", "--level", "2"}, 1},
        {"no such record", {"8", "--student", "6000", "--level", "1"}, 2},
        {"record 0", {"0", "--student", "6000", "--level", "1"}, 2},
        {"not a number", {"x", "--student", "6000", "--level", "1"}, 2},
        {"no student named", {"6", "--level", "1"}, 2},
        {"no number", {"--student", "6000", "--level", "1"}, 2},
    };
    for (const auto &r : refusals) {
        const ToolRun run = remove(r.arguments);
        EXPECT_EQ(run.exitCode, r.exitCode) << r.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << r.what;
        // No refusal touches the results file or leaves a backup.
        EXPECT_EQ(dir.readBytes(kResultsFile), damaged) << r.what;
        EXPECT_TRUE(resultsBackups(dir).isEmpty()) << r.what;
    }
    // A refusal for a mismatch describes the record that is really sixth, so the user sees what is
    // there.
    EXPECT_TRUE(remove({"6", "--student", "600", "--level", "1"}).err.contains(resultsPath + QStringLiteral(": レコード6（2026-12-09 10:00:00 生徒番号6000 レベル1 20秒）")));

    const ToolRun removed = remove({"6", "--student", "6000", "--level", "1"});
    ASSERT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    // The file is rewritten without the sixth record, and the later run becomes sixth.
    EXPECT_EQ(dir.readBytes(kResultsFile), records(before + QList{after}));
    const QStringList backups = resultsBackups(dir);
    ASSERT_EQ(backups.size(), 1);
    // The single backup holds the file's bytes from before the removal.
    EXPECT_EQ(dir.readBytes(QStringLiteral("data/ツブラ/") + backups[0]), damaged);
    EXPECT_EQ(removed.out, resultsPath + QStringLiteral(": レコード6（2026-12-09 10:00:00 生徒番号6000 レベル1 20秒）を消しました\n控え: ") +
                               dir.file(QStringLiteral("data/ツブラ/")) + backups[0] + QStringLiteral("\n"));
    // With the record gone, check finds nothing.
    EXPECT_EQ(tool({QStringLiteral("check"), QStringLiteral("--now"), kNow}).exitCode, 0);

    QFile::remove(dir.file(kResultsFile));
    // With no results file, a removal is a file error, status 3, and no file is created.
    const ToolRun missing = remove({"1", "--student", "2", "--level", "2"});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_TRUE(missing.err.contains(resultsPath)) << missing.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file(kResultsFile)));
}

TEST_F(DataToolTest, MissingFilesGiveOneLineAndNoTable) {
    QFile::remove(dir.file(QStringLiteral("data/共通データ.txt")));
    const QStringList ranking{QStringLiteral("ranking"), QStringLiteral("--level"), QStringLiteral("1"),
                              QStringLiteral("--view"), QStringLiteral("time"), QStringLiteral("--student"), QStringLiteral("1")};
    for (const QStringList &arguments : {QStringList{QStringLiteral("summary")}, ranking}) {
        const ToolRun run = tool(arguments);
        EXPECT_EQ(run.exitCode, 3) << arguments[0].toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        // A single line on stderr, and no partial table on stdout.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("共通データ.txt"))) << run.err.toStdString();
    }

    // --level x and an unknown command are both argument errors.
    EXPECT_EQ(tool({QStringLiteral("ranking"), QStringLiteral("--level"), QStringLiteral("x")}).exitCode, 2);
    EXPECT_EQ(tool({QStringLiteral("frobnicate")}).exitCode, 2);
}

// First records each command's output on an empty results file. With the file then deleted, every
// command must succeed with exactly that output and must not create the file.
TEST_F(DataToolTest, AMissingResultsFileIsASchoolWithoutResults) {
    const QList<QStringList> commands{
        {QStringLiteral("summary"), QStringLiteral("--now"), kNow},
        {QStringLiteral("export")},
        {QStringLiteral("ranking"), QStringLiteral("--level"), QStringLiteral("1"), QStringLiteral("--view"),
         QStringLiteral("total"), QStringLiteral("--student"), QStringLiteral("1"), QStringLiteral("--now"), kNow},
        {QStringLiteral("report"), QStringLiteral("--student"), QStringLiteral("1"), QStringLiteral("--levels"),
         QStringLiteral("1,2"), QStringLiteral("--now"), kNow}};
    writeResults({});
    QList<ToolRun> empty;
    for (const QStringList &arguments : commands) empty << tool(arguments);
    EXPECT_EQ(empty[1].out.count(QStringLiteral("\r\n")), 1);  // the export's header line alone

    QFile::remove(dir.file(kResultsFile));
    for (qsizetype i = 0; i < commands.size(); ++i) {
        const ToolRun missing = tool(commands[i]);
        EXPECT_EQ(missing.exitCode, 0) << commands[i][0].toStdString() << ": " << missing.err.toStdString();
        // Outputs are compared by index, so each command is matched with its own empty-file run.
        EXPECT_EQ(missing.out, empty[i].out) << commands[i][0].toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.file(kResultsFile)));  // not created
}

}  // namespace
}  // namespace tsubura
