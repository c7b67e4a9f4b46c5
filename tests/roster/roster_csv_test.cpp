/*
 * Tests for the CSV layer and the roster import built on it. parseCsv splits text into records
 * that keep their starting line; decodeCsv turns bytes into text, either detecting UTF-8 or
 * Windows-31J or obeying a named encoding. readRosterCsv checks each record against the given year
 * and collects rows and per-line problems. rosterFileLines and readRosterRows must round-trip
 * those rows through the roster file, and replaceRoster must back up the file before every
 * replacement.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "roster/roster_csv.h"
#include "shell/csv.h"
#include "shell/shared_state.h"
#include "shell/text_file.h"
#include "test_support.h"

namespace tsubura {
namespace {

TEST(Csv, KeepsQuotedCommasQuotesAndLineBreaksAndCountsLines) {
    const CsvText csv = parseCsv(QStringLiteral("a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
                                                "\r\n"
                                                "\"two\nlines\",x\r"
                                                "last,\"\"\n"));
    ASSERT_EQ(csv.records.size(), 3u);
    EXPECT_EQ(csv.records[0].cells, (QStringList{QStringLiteral("a"), QStringLiteral("b,c"), QStringLiteral("say \"hi\"")}));
    EXPECT_EQ(csv.records[1].line, 3);
    EXPECT_EQ(csv.records[1].cells, (QStringList{QStringLiteral("two\nlines"), QStringLiteral("x")}));
    EXPECT_EQ(csv.records[2].line, 5);
    EXPECT_EQ(csv.records[2].cells, (QStringList{QStringLiteral("last"), QString()}));
    // A trailing "" gives an empty last cell rather than dropping it.
    EXPECT_FALSE(csv.unclosedQuoteLine.has_value());

    const CsvText open = parseCsv(QStringLiteral("1,2\n3,\"four\n5,6\n"));
    EXPECT_EQ(open.unclosedQuoteLine, 2);
}

TEST(Csv, DetectsTheEncoding) {
    const QString text = QStringLiteral("1,2016,髙橋 ①子");
    const QByteArray utf8 = text.toUtf8();
    // Dereferenced without a check because every character of the sample is one the Windows-31J
    // encoder accepts.
    const QByteArray sjis = *encodeWindows31j(text);
    // Each case pairs bytes with the encoding asked for; ok is whether decodeCsv must leave
    // problem empty.
    struct Case {
        const char *what;
        QByteArray bytes;
        CsvEncoding encoding;
        bool ok;
    } cases[] = {
        {"UTF-8", utf8, CsvEncoding::Detect, true},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8, CsvEncoding::Detect, true},
        {"cp932", sjis, CsvEncoding::Detect, true},
        {"cp932 named", sjis, CsvEncoding::Cp932, true},
        {"cp932 named UTF-8", sjis, CsvEncoding::Utf8, false},
        {"UTF-8 named cp932", utf8, CsvEncoding::Cp932, false},
        {"neither", "1,2016,\xFF\xFE\x80", CsvEncoding::Detect, false},
    };
    // A mismatch between named and actual encoding must be reported rather than decoded into wrong
    // text.
    for (const Case &c : cases) {
        const DecodedCsv decoded = decodeCsv(c.bytes, c.encoding);
        EXPECT_EQ(decoded.problem.isEmpty(), c.ok) << c.what << ": " << decoded.problem.toStdString();
        if (c.ok) {
            EXPECT_EQ(decoded.text, text) << c.what;
        }
    }
}

TEST(RosterCsv, TellsAHeadingFromABadFirstLine) {
    // The first line here is not numeric yet raises no problem, because it is taken as a heading.
    const RosterCsv heading = readRosterCsv(QStringLiteral("number,birth year,name\n1,2017,青木\n"), 2026);
    EXPECT_TRUE(heading.problems.empty());
    ASSERT_EQ(heading.rows.size(), 1u);

    const RosterCsv bad = readRosterCsv(QStringLiteral("一,2017,青木\n2,2017,井上\n"), 2026);
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_EQ(bad.problems[0].line, 1);

    const RosterCsv edges = readRosterCsv(QStringLiteral("0,1900,あ\n5000,2026,い\n5001,2026,う\n-1,2026,え\n4,1899,お\n5,2027,か\n"), 2026);
    ASSERT_EQ(edges.problems.size(), 4u);
    EXPECT_EQ(edges.rows.size(), 2u);
    for (std::size_t i = 0; i < edges.problems.size(); ++i) EXPECT_EQ(edges.problems[i].line, int(i) + 3);
}

TEST(RosterCsv, TwentyCharactersFitAndTheRosterReadsBackWhatWasWritten) {
    const QString twenty(20, QChar(0x3042));  // あ × 20
    const RosterCsv csv = readRosterCsv(QStringLiteral("1,2017,%1,,1\n2,2016,\"%1い\"\n3,2015,\"井上, 花子\",いのうえ,2\n").arg(twenty), 2026);
    ASSERT_EQ(csv.problems.size(), 1u);
    EXPECT_EQ(csv.problems[0].line, 2);
    EXPECT_TRUE(csv.problems[0].message.contains(QStringLiteral("21文字")));

    test::TempDir dir;
    // The kept rows are written in roster-file form, then read back from the folder to prove the
    // writer and reader agree.
    dir.writeText(QStringLiteral("新名簿.txt"), rosterFileLines(csv.rows));
    std::vector<RosterRow> back;
    ASSERT_FALSE(readRosterRows(dir.path(), &back).has_value());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].name, twenty);
    EXPECT_EQ(back[0].status, 1);
    EXPECT_EQ(back[1].name, QStringLiteral("井上, 花子"));
    EXPECT_EQ(back[1].kana, QStringLiteral("いのうえ"));
    EXPECT_EQ(back[1].status, 2);
    EXPECT_EQ(back[1].birthYear, 2015);
}

// Three replacements at the same second must not overwrite one another's backup.
TEST(RosterCsv, ImportsWithinOneSecondEachKeepABackupOfTheirOwn) {
    test::TempDir dir;
    dir.writeText(kRosterFileName, {QStringLiteral("1,2017,0,0,\"青木\",0,\"\",\"\"")});
    const QDateTime now(QDate(2026, 12, 13), QTime(2, 30, 5));
    QStringList backups;
    QList<QByteArray> replaced;
    for (const char *name : {"井上", "上田", "岡田"}) {
        replaced << dir.readBytes(kRosterFileName);
        QString backup;
        // An empty string means success; backup receives the path of the copy taken before this
        // replacement.
        ASSERT_EQ(replaceRoster(dir.path(), {{2, 2016, QString::fromUtf8(name), {}, 0}}, now, &backup), QString()) << name;
        backups << backup;
    }
    const QString stem = dir.file(kRosterFileName) + QStringLiteral(".20261213-023005");
    // The first backup uses the timestamp alone; later ones in the same second add -2 and -3.
    EXPECT_EQ(backups, (QStringList{stem + QStringLiteral(".bak"), stem + QStringLiteral("-2.bak"), stem + QStringLiteral("-3.bak")}));
    // Each backup must hold exactly the bytes the roster had just before its own replacement.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dir.readBytes(QFileInfo(backups[i]).fileName()), replaced[i]) << i;
}

}  // namespace
}  // namespace tsubura
