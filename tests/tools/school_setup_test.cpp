// A new school set up with tsubura-data alone: init, the program starting on it, check, the
// roster from a spreadsheet and back, and the installation chosen for this PC.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QThread>
#ifndef _WIN32
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "hub/windows/seisekitime1.h"
#include "roster/roster.h"
#include "store/result_record.h"
#include "store/results_store.h"
#include "platform_fakes.h"
#include "roster/windows/namesel.h"
#include "shell/installation_folder.h"
#include "shell/shared_state.h"
#include "shell/text_file.h"
#include "shell/windows/Firstfrm.h"
#include "shell/windows/app_navigator.h"
#include "test_support.h"
#include "tools/tool_run.h"

namespace tsubura {
namespace {

using test::ToolRun;

// Returns the first visible top-level window of type Window, or null. Tests use it to reach
// windows the program opened by itself.
template <typename Window>
Window *shownWindow() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(w); window && window->isVisible()) return window;
    return nullptr;
}

// Saves a picture of the window into the render folder given by the build, creating that folder
// first.
void render(QWidget *window, const QString &name) {
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    window->grab().save(QStringLiteral(TSUBURA_RENDER_DIR "/") + name);
}

using test::filesBelow;

// The bytes a file written in windows-31j is expected to hold.
QByteArray cp932(const QString &text) { return *encodeWindows31j(text); }

// Returns an empty array for a file that is missing or cannot be opened, so "no roster written"
// compares equal to QByteArray().
QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// dir holds the school's installation and the spreadsheets fed to the tool. home is the HOME of
// every child run, with the null ALSA device written in SetUp so that sound output works without a
// sound card.
class SchoolSetupTest : public ::testing::Test {
protected:
    void SetUp() override { test::writeNullAlsaConfiguration(home); }
    ToolRun tool(const QStringList &arguments) const { return test::runDataTool(arguments, home.path()); }
    // A command on the school's installation.
    ToolRun onSchool(const QStringList &arguments) const {
        // The installation option goes before the command, as in every onSchool call.
        return tool(QStringList{QStringLiteral("--installation"), school()} + arguments);
    }
    QString school() const { return dir.file(QStringLiteral("school")); }
    QString schoolFile(const QString &name) const { return school() + QLatin1Char('/') + name; }
    // The school item's first five characters, "12345", are the code, and the rest is the label
    // that the program later shows. A failed init is reported here without stopping the calling
    // test.
    ToolRun init() const {
        const ToolRun run = tool({QStringLiteral("init"), school(), QStringLiteral("--school"),
                                  QStringLiteral("12345さくら教室"), QStringLiteral("--password"), QStringLiteral("0420")});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run;
    }

    test::TempDir dir;
    test::TempDir home;
};

// Runs init, starts the program on the new installation as far as the teacher's menu, then checks
// the installation with the tool.
TEST_F(SchoolSetupTest, TheProgramStartsOnANewInstallationAtOnce) {
    const ToolRun made = init();
    // The next steps it names can be typed as they are into this system's command line.
#ifdef _WIN32
    const QString typed = QLatin1Char('"') + QDir::toNativeSeparators(school()) + QLatin1Char('"');
#else
    // Single quotes on Linux and double quotes with native separators on Windows, so the path can
    // be pasted into this system's shell even with spaces in it.
    const QString typed = QLatin1Char('\'') + school() + QLatin1Char('\'');
#endif
    EXPECT_TRUE(made.out.contains(QStringLiteral("tsubura-data use ") + typed + QLatin1Char('\n'))) << made.out.toStdString();
    // The common data row is expected byte for byte in windows-31j with CR LF, carrying the school
    // item and the password.
    EXPECT_EQ(readFile(schoolFile(QStringLiteral("data/共通データ.txt"))), cp932(QStringLiteral("4,12345さくら教室,0,0,0,0420,0,0,0,0\r\n")));
    // The program's data folder must hold exactly one file, the criteria table, right after init.
    EXPECT_EQ(QDir(schoolFile(QStringLiteral("data/ツブラ"))).entryList(QDir::Files), QStringList{QStringLiteral("タイム回数データ.txt")});
#ifndef _WIN32  // the starters are shell scripts, written on Linux only
    EXPECT_TRUE(QFileInfo(schoolFile(QStringLiteral("起動/ランチャーc"))).isExecutable());
    EXPECT_TRUE(QFileInfo(schoolFile(QStringLiteral("ツブラ/tsubura"))).isExecutable());
#endif

    // Started as an installed program is, on the installation named to it.
    const ProgramFolder folder = findProgramFolder({dir.file(QStringLiteral("bin")), school(), {}});
    ASSERT_EQ(folder.programDir, schoolFile(QStringLiteral("ツブラ/"))) << folder.problem.toStdString();
    // FakePlatform records every message box in fake.messages.shown, so an empty list means
    // start-up showed no error.
    test::FakePlatform fake;
    SharedState state;
    AppNavigator app(state, fake.platform);
    // load comes before startUp; after startUp the name list is expected to be open.
    auto *splash = new Firstfrm(state, fake.platform, app, folder.programDir);
    splash->load();
    splash->startUp();
    EXPECT_TRUE(fake.messages.shown.isEmpty()) << fake.messages.shown.value(0).text.toStdString();
    EXPECT_EQ(state.folders.programDataDir, schoolFile(QStringLiteral("data/ツブラ/")));
    EXPECT_EQ(state.schoolLabel, QStringLiteral("さくら教室"));
    // 55 is the target time that init writes for level 7.
    EXPECT_EQ(state.criteria[7].targetTime, 55);

    // The teacher is on the name list and gets the teacher tools.
    auto *names = shownWindow<namesel>();
    ASSERT_NE(names, nullptr);
    QListWidget *list = names->findChild<QListWidget *>(QStringLiteral("List1"));
    // Row 0 is a separator and row 1 the teacher, who is the only person on a new roster.
    ASSERT_EQ(list->count(), 2);  // the separator row, then the teacher
    EXPECT_TRUE(list->item(1)->text().contains(QStringLiteral("先生"))) << list->item(1)->text().toStdString();
    render(names, QStringLiteral("namesel_new_school.png"));
    // Down moves to the teacher's row and Return picks it, which opens the hub with the teacher's
    // Command8 button visible.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    auto *hub = shownWindow<seisekitime1>();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->findChild<QPushButton *>(QStringLiteral("Command8"))->isVisible());
    render(hub, QStringLiteral("seisekitime1_new_school.png"));
    // Closes every window and runs the deferred deletes, so no window of this run is still open
    // when the tool checks the installation.
    for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // check must succeed on the fresh installation, and its output must end with the line saying
    // no problem was found.
    const ToolRun check = onSchool({QStringLiteral("check")});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.endsWith(QStringLiteral("問題は見つかりませんでした。\n")));
}

// A second init on the same folder fails with exit code 1, names the existing roster, and changes
// no file.
TEST_F(SchoolSetupTest, InitWritesNothingWhereAnyFileExists) {
    init();
    const auto before = filesBelow(school());
    const ToolRun again = tool({QStringLiteral("init"), school()});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(schoolFile(QStringLiteral("data/新名簿.txt")))) << again.err.toStdString();
    EXPECT_EQ(filesBelow(school()), before);

    // One file of the plan is enough, and it is left as it was.
    const QString other = dir.file(QStringLiteral("other"));
    // A single sound file from the plan is enough to refuse. The error names the file that exists
    // and not maru1.wav, which does not.
    dir.writeText(QStringLiteral("other/data/音フォルダ/maru2.wav"), {QStringLiteral("a school's own sound")});
    const auto lone = filesBelow(other);
    const ToolRun refused = tool({QStringLiteral("init"), other});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("maru2.wav")));
    EXPECT_FALSE(refused.err.contains(QStringLiteral("maru1.wav")));
    EXPECT_EQ(filesBelow(other), lone);

    // A school item whose code the results could not store is wrong usage, before anything is written.
    const ToolRun badCode = tool({QStringLiteral("init"), dir.file(QStringLiteral("third")), QStringLiteral("--school"),
                                  QStringLiteral("1組さくら教室")});
    EXPECT_EQ(badCode.exitCode, 2);
    EXPECT_TRUE(badCode.err.contains(QStringLiteral("半角英数字5文字"))) << badCode.err.toStdString();
    EXPECT_FALSE(QDir(dir.file(QStringLiteral("third"))).exists());
}

// The spreadsheet has a byte order mark, a heading line, a quoted name with a comma, a blank line,
// an empty kana, and extra empty columns. The heading and the blank line are dropped. Each row
// becomes number, birth year, 0, 0, the quoted name, the state, the quoted kana and an empty
// quoted field.
TEST_F(SchoolSetupTest, ARosterFromASpreadsheetRoundTrips) {
    init();
    const QByteArray teacherRoster = readFile(schoolFile(QStringLiteral("data/新名簿.txt")));
    // UTF-8 with a byte order mark, as spreadsheets save it: heading, quotes, a blank line.
    dir.writeBytes(QStringLiteral("class.csv"),
                   "\xEF\xBB\xBF" + QStringLiteral("番号,生まれ年,名前,ふりがな,状態\r\n"
                                                   "1,2017,\"青木, 太郎\",あおき たろう,0\r\n"
                                                   "\r\n"
                                                   "2,2015,井上 花子,,2\r\n"
                                                   "5000,1980,岡田先生,おかだ,0,,\r\n")
                                        .toUtf8());
    const ToolRun imported = onSchool({QStringLiteral("roster"), QStringLiteral("import"), dir.file(QStringLiteral("class.csv"))});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    const QByteArray roster = cp932(QStringLiteral("1,2017,0,0,\"青木, 太郎\",0,\"あおき たろう\",\"\"\r\n"
                                                   "2,2015,0,0,\"井上 花子\",2,\"\",\"\"\r\n"
                                                   "5000,1980,0,0,\"岡田先生\",0,\"おかだ\",\"\"\r\n"));
    EXPECT_EQ(readFile(schoolFile(QStringLiteral("data/新名簿.txt"))), roster);
    // The import keeps the previous roster as one backup beside it, whose bytes are init's teacher
    // roster.
    const QStringList backups = QDir(schoolFile(QStringLiteral("data"))).entryList({QStringLiteral("新名簿.txt.*.bak")});
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(readFile(schoolFile(QStringLiteral("data/") + backups[0])), teacherRoster);
    // The import reports how many people the new roster holds: 3.
    EXPECT_TRUE(imported.out.contains(QStringLiteral("3人")));

    // What export writes, import reads back to the same roster, in either encoding.
    for (const QString &encoding : {QStringLiteral("utf-8"), QStringLiteral("cp932")}) {
        // Export writes the roster to standard output in the named encoding; the test saves those
        // bytes as the next import's file.
        const ToolRun exported = onSchool({QStringLiteral("roster"), QStringLiteral("export"), QStringLiteral("--encoding"), encoding});
        ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        dir.writeBytes(QStringLiteral("exported.csv"), exported.outBytes);
        // Waits over a second so this import's backup does not get the same name as the one
        // before.
        QThread::msleep(1100);  // a backup of its own second
        const ToolRun back = onSchool({QStringLiteral("roster"), QStringLiteral("import"), dir.file(QStringLiteral("exported.csv"))});
        ASSERT_EQ(back.exitCode, 0) << encoding.toStdString() << ": " << back.err.toStdString();
        EXPECT_EQ(readFile(schoolFile(QStringLiteral("data/新名簿.txt"))), roster) << encoding.toStdString();
    }
}

// A spreadsheet without number 5000 keeps init's teacher line at the end and says so on standard
// output.
TEST_F(SchoolSetupTest, ASpreadsheetOfStudentsAloneKeepsTheTeachersWayIn) {
    init();
    dir.writeBytes(QStringLiteral("class.csv"), QStringLiteral("1,2017,青木 太郎\r\n2,2015,井上 花子\r\n").toUtf8());
    const ToolRun imported = onSchool({QStringLiteral("roster"), QStringLiteral("import"), dir.file(QStringLiteral("class.csv"))});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(QStringLiteral("先生の行を残しました: 5000 先生"))) << imported.out.toStdString();
    EXPECT_EQ(readFile(schoolFile(QStringLiteral("data/新名簿.txt"))),
              cp932(QStringLiteral("1,2017,0,0,\"青木 太郎\",0,\"\",\"\"\r\n"
                                   "2,2015,0,0,\"井上 花子\",0,\"\",\"\"\r\n"
                                   "5000,1980,0,0,\"先生\",0,\"せんせい\",\"\"\r\n")));

    // A spreadsheet with a teacher of its own is the roster as it stands; so is one that gives
    // the teacher's number to a student.
    QThread::msleep(1100);  // a backup of its own second
    // Here number 5000 belongs to a student, so no teacher line is added and 先生 appears nowhere in
    // the roster.
    dir.writeBytes(QStringLiteral("class.csv"), QStringLiteral("1,2017,青木 太郎\r\n5000,2015,井上 花子\r\n").toUtf8());
    ASSERT_EQ(onSchool({QStringLiteral("roster"), QStringLiteral("import"), dir.file(QStringLiteral("class.csv"))}).exitCode, 0);
    EXPECT_FALSE(readFile(schoolFile(QStringLiteral("data/新名簿.txt"))).contains(cp932(QStringLiteral("先生"))));
}

TEST_F(SchoolSetupTest, ARosterWithBadLinesIsReportedWholeAndNothingIsWritten) {
    init();
    const auto before = filesBelow(dir.file(QStringLiteral("school/data")));
    dir.writeBytes(QStringLiteral("bad.csv"), QStringLiteral("1,2017,青木 太郎\n"
                                                             "x,2015,井上 花子\n"
                                                             "1,2015,井上 花子\n"
                                                             "3,15,上田\n"
                                                             "4,2016,\n"
                                                             "5,2016,寿限無寿限無五劫の擦り切れ海砂利水魚の水行末\n"
                                                             "6,2016,\"名前\"\"あだ名\"\"\"\n"
                                                             "7,2016,김민준\n"
                                                             "8,2016,上田 陽子,うえだ,休み\n"
                                                             "9,2016\n")
                                                  .toUtf8());
    const ToolRun run = onSchool({QStringLiteral("roster"), QStringLiteral("import"), dir.file(QStringLiteral("bad.csv"))});
    EXPECT_EQ(run.exitCode, 1);
    const QString csv = dir.file(QStringLiteral("bad.csv"));
    for (const char *expected : {":2: 番号「x」", ":3: 番号 1 は 1行目と重なっています", ":4: 生まれ年「15」", ":5: 名前がありません",
                                 ":6: 名前「寿限無", ":7: 名前「名前\"あだ名\"」: 「\"」は使えません", ":8: 名前「김민준」: Shift-JIS で書けない",
                                 ":9: 状態「休み」", ":10: 番号・生まれ年・名前の3列が必要です"})
        EXPECT_TRUE(run.err.contains(csv + QString::fromUtf8(expected))) << expected << "\n" << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(csv + QStringLiteral(":1:")));
    EXPECT_TRUE(run.err.contains(QStringLiteral("名簿は変えていません")));
    EXPECT_EQ(filesBelow(dir.file(QStringLiteral("school/data"))), before);  // no roster, no backup

    // A file with only a heading and no rows also fails with 1 and leaves the data folder as it
    // was.
    dir.writeBytes(QStringLiteral("empty.csv"), "number,birth year,name\r\n");
    EXPECT_EQ(onSchool({QStringLiteral("roster"), QStringLiteral("import"), dir.file(QStringLiteral("empty.csv"))}).exitCode, 1);
    EXPECT_EQ(filesBelow(dir.file(QStringLiteral("school/data"))), before);
}

// The roster holds two kept teacher lines, 4999 and 5000. students(n) writes rows numbered 0 to
// n-1, none of which takes those numbers, so both stay: 4999 students plus 2 make 5001 rows, over
// the 5000 limit.
TEST_F(SchoolSetupTest, TheTeachersKeptCountAgainstTheRostersLimit) {
    init();
    dir.writeText(QStringLiteral("school/data/新名簿.txt"), {QStringLiteral("4999,1980,0,0,\"副先生\",0,\"\",\"\""),
                                                           QStringLiteral("5000,1980,0,0,\"先生\",0,\"\",\"\"")});
    const auto before = filesBelow(schoolFile(QStringLiteral("data")));
    const auto students = [&](int count) {
        QByteArray csv;
        for (int number = 0; number < count; ++number) csv += QByteArray::number(number) + ",2016,生徒\r\n";
        dir.writeBytes(QStringLiteral("class.csv"), csv);
        return onSchool({QStringLiteral("roster"), QStringLiteral("import"), dir.file(QStringLiteral("class.csv"))});
    };

    // The refusal names the roster file, the 5001 rows and the 5000 limit, and the data folder is
    // left unchanged.
    const ToolRun tooMany = students(4999);
    EXPECT_EQ(tooMany.exitCode, 1);
    EXPECT_TRUE(tooMany.err.contains(schoolFile(QStringLiteral("data/新名簿.txt")))) << tooMany.err.toStdString();
    EXPECT_TRUE(tooMany.err.contains(QStringLiteral("5001 行"))) << tooMany.err.toStdString();
    EXPECT_TRUE(tooMany.err.contains(QStringLiteral("5000 人まで")));
    EXPECT_EQ(filesBelow(schoolFile(QStringLiteral("data"))), before);

    // Exactly the limit is a roster the program starts on.
    const ToolRun full = students(4998);
    ASSERT_EQ(full.exitCode, 0) << full.err.toStdString();
    SharedState state;
    state.folders.dataRoot = schoolFile(QStringLiteral("data/"));
    // An empty result means the roster loaded without a problem; all 5000 rows count.
    EXPECT_FALSE(loadRoster(state, QDate(2026, 12, 1)).has_value());
    EXPECT_EQ(state.rosterCount, 5000);
}

TEST_F(SchoolSetupTest, ASheetSavedWithoutJapaneseIsRefusedWithHowToSaveIt) {
    init();
    const auto before = filesBelow(schoolFile(QStringLiteral("data")));
    const QString hint = QStringLiteral("UTF-8 か Shift-JIS");
    struct Case {
        const char *what;
        QString file;
        QByteArray bytes;
        QStringList lines;  // the lines named
    } cases[] = {
        {"a CSV saved in a code page without Japanese", QStringLiteral("class.csv"),
         QByteArray("number,birth year,name,kana\r\n1,2017,?? ??,??? ???\r\n2,2015,Tom?,\r\n3,2015,\xEF\xBC\x9F\xE3\x80\x80?\r\n"),
         {QStringLiteral(":2: 名前「?? ??」"), QStringLiteral(":2: かな「??? ???」"), QStringLiteral(":4: 名前「？　?」")}},
        {"an .xlsx", QStringLiteral("class.xlsx"), QByteArrayLiteral("PK\x03\x04\x14\x00\x06\x00[Content_Types].xml"), {}},
        {"an .ods named as CSV", QStringLiteral("class.csv"), QByteArrayLiteral("PK\x03\x04\x0a\x00\x00\x00mimetype"), {}},
    };
    for (const Case &c : cases) {
        dir.writeBytes(c.file, c.bytes);
        const ToolRun run = onSchool({QStringLiteral("roster"), QStringLiteral("import"), dir.file(c.file)});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        EXPECT_TRUE(run.err.contains(dir.file(c.file))) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(hint)) << c.what << ": " << run.err.toStdString();
        for (const QString &line : c.lines)
            EXPECT_TRUE(run.err.contains(dir.file(c.file) + line)) << c.what << ": " << line.toStdString() << "\n" << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral(":3:"))) << c.what;  // a name with letters besides "?" is a name
        EXPECT_EQ(filesBelow(schoolFile(QStringLiteral("data"))), before) << c.what;
    }
}

// The same line, whose name uses 髙 and ①, is imported from different bytes. UTF-8 and cp932 are
// told apart without a byte order mark. An --encoding that does not match the bytes fails with 3,
// names the file and writes no roster.
TEST_F(SchoolSetupTest, ARosterIsReadInItsOwnEncoding) {
    init();
    const QString line = QStringLiteral("7,2016,髙橋 ①子,たかはし\r\n");
    const QByteArray expected = cp932(QStringLiteral("7,2016,0,0,\"髙橋 ①子\",0,\"たかはし\",\"\"\r\n"));
    struct Case {
        const char *what;
        QByteArray bytes;
        QStringList options;
        int exitCode;
    } cases[] = {
        {"UTF-8 without a byte order mark", line.toUtf8(), {}, 0},
        {"cp932", cp932(line), {}, 0},
        {"cp932 named", cp932(line), {QStringLiteral("--encoding"), QStringLiteral("cp932")}, 0},
        {"cp932 named as UTF-8", cp932(line), {QStringLiteral("--encoding"), QStringLiteral("utf-8")}, 3},
        {"UTF-8 named as cp932", line.toUtf8(), {QStringLiteral("--encoding"), QStringLiteral("cp932")}, 3},
    };
    for (const Case &c : cases) {
        dir.writeBytes(QStringLiteral("class.csv"), c.bytes);
        // Each case starts without a roster, so after a failure readFile gives empty bytes.
        QFile::remove(schoolFile(QStringLiteral("data/新名簿.txt")));
        const ToolRun run = onSchool(QStringList{QStringLiteral("roster"), QStringLiteral("import"), dir.file(QStringLiteral("class.csv"))} + c.options);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err.toStdString();
        EXPECT_EQ(readFile(schoolFile(QStringLiteral("data/新名簿.txt"))), c.exitCode == 0 ? expected : QByteArray()) << c.what;
        if (c.exitCode) {
            EXPECT_TRUE(run.err.contains(dir.file(QStringLiteral("class.csv")))) << c.what;
        }
    }
}

#ifndef _WIN32
// The file's permission bits and group.
std::pair<mode_t, gid_t> modeAndGroup(const QString &path) {
    // lstat, so a symbolic link is reported as itself. Masking with 07777 keeps the setgid bit
    // along with the permission bits.
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return {st.st_mode & 07777, st.st_gid};
}
#endif

// init --group makes an installation that logins in that group can all use. The test checks the
// modes and group of every path, appends results as two logins with different umasks, imports a
// roster as one login, and then has a login outside the group run check.
TEST_F(SchoolSetupTest, AGroupOfAccountsSharesAnInstallationMadeForIt) {
#ifdef _WIN32
    // No owning group there: the rights of the shared folder decide who may write.
    const ToolRun refused = tool({QStringLiteral("init"), school(), QStringLiteral("--group"), QStringLiteral("users")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Windows ではグループ「users」を指定できません"))) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(school()));
    GTEST_SKIP() << "Windows has no owning group, modes or accounts to switch to; init --group is refused there";
#else
    // Root is needed to run the tool and the appends as other accounts.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as other accounts";
    const struct group *users = ::getgrnam("users");
    if (!users) GTEST_SKIP() << "no group \"users\"";
    const gid_t shared = users->gr_gid;
    // Two classroom logins in the group, and one outside it.
    const test::Account pc1{65534, 65534, {shared}};
    const test::Account pc2{65533, 65533, {shared}};
    const test::Account stranger{65532, 65532, {}};
    // Opens the two temporary folders to other accounts, so they can reach the school and the HOME
    // below them.
    for (const QString &folder : {dir.path(), home.path()}) ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    // With umask 077 the modes checked below can only come from init setting them itself. The
    // umask is restored as soon as init returns.
    const mode_t oldMask = ::umask(077);  // the teacher's umask takes nothing from the installation

    // An unknown group is a usage error (2), found before anything is created.
    const ToolRun unknown = tool({QStringLiteral("init"), school(), QStringLiteral("--group"), QStringLiteral("no-such-group")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("no-such-group"))) << unknown.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(school()));

    const ToolRun made = tool({QStringLiteral("init"), school(), QStringLiteral("--group"), QStringLiteral("users")});
    ::umask(oldMask);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    QDirIterator it(school(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList paths{school()};
    while (it.hasNext()) paths << it.next();
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // Folders get 02775, where setgid passes the group on to new files; executables get 0775
        // and all other files 0664. Every path, the root included, must belong to the shared
        // group.
        const mode_t expected = info.isDir() ? 02775 : info.isExecutable() ? 0775 : 0664;
        EXPECT_EQ(modeAndGroup(path), std::make_pair(expected, shared)) << path.toStdString();
    }

    const auto check = [&](const test::Account &account) {
        return test::runDataToolAs(account, {QStringLiteral("--installation"), school(), QStringLiteral("check")}, home.path());
    };
    const ToolRun quiet = check(pc1);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.out.toStdString() << quiet.err.toStdString();

    // The first run creates the results file; the next PC, with another login and umask, appends to it.
    const QString results = schoolFile(QStringLiteral("data/ツブラ/") + kResultsFileName);
    // Runs in a child process as the account with the given umask. The child returns 0 when
    // ResultsStore::append succeeds, so 0 is success here.
    const auto append = [&](const test::Account &account, mode_t mask, int student) {
        return test::runAs(account, mask, [&] {
            const ResultRecord run = makeResultRecord(QDateTime(QDate(2026, 12, 13), QTime(10, 0)), student, 1, 42, QString());
            return ResultsStore::atPath(results).append(run) ? 1 : 0;
        });
    };
    // pc1 creates the results file under umask 022, yet it must come out 0664 in the shared group
    // so that pc2 can write to it.
    ASSERT_EQ(append(pc1, 022, 1), 0);
    EXPECT_EQ(modeAndGroup(results), std::make_pair(mode_t(0664), shared));
    // pc2 under umask 077 appends a second record, so the file holds exactly two records.
    ASSERT_EQ(append(pc2, 077, 2), 0);
    EXPECT_EQ(QFileInfo(results).size(), 2 * kRecordSize);

    // A roster import from one login leaves a roster and a backup the others may replace.
    dir.writeBytes(QStringLiteral("class.csv"), QStringLiteral("1,2017,青木 太郎\r\n").toUtf8());
    // 0644 lets pc1 read a spreadsheet that root wrote.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.file(QStringLiteral("class.csv"))).constData(), 0644), 0);
    const ToolRun imported = test::runDataToolAs(
        pc1, {QStringLiteral("--installation"), school(), QStringLiteral("roster"), QStringLiteral("import"), dir.file(QStringLiteral("class.csv"))},
        home.path());
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // The new roster and its backup must both have group read and write (0060), so that other
    // logins may replace them.
    for (const QString &name : QDir(schoolFile(QStringLiteral("data"))).entryList({QStringLiteral("新名簿.txt*")}, QDir::Files))
        EXPECT_EQ(modeAndGroup(schoolFile(QStringLiteral("data/") + name)).first & 0060, 0060u) << name.toStdString();
    EXPECT_EQ(check(pc2).exitCode, 0);

    // A login outside the group is told everything it could not write.
    const ToolRun refused = check(stranger);
    EXPECT_EQ(refused.exitCode, 1);
    for (const char *named : {"data/ツブラ/: ", "data/ツブラ/成績累積データ.dat: ", "data/ツブラ/タイム回数データ.txt: ",
                              "data/新名簿.txt: ", "data/: "})
        EXPECT_TRUE(refused.out.contains(schoolFile(QString::fromUtf8(named)) + QStringLiteral("アカウント「"))) << named << "\n"
                                                                                                            << refused.out.toStdString();
#endif
}

// use writes the installation path and a newline to tsubura/installation under XDG_CONFIG_HOME,
// which the test moves into dir.
TEST_F(SchoolSetupTest, UseMakesTheInstallationThisPcsOwn) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows's configuration folder cannot be moved for a test (XDG_CONFIG_HOME is not read there), and a "
                    "test must not change this account's own";
#endif
    init();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral("config")));
    const ToolRun used = test::runDataTool({QStringLiteral("use"), school()}, home.path(), environment);
    ASSERT_EQ(used.exitCode, 0) << used.err.toStdString();
    EXPECT_EQ(readFile(dir.file(QStringLiteral("config/tsubura/installation"))), school().toUtf8() + '\n');

    // dir itself is not an installation: use fails with 3, names the missing パスデータ.txt, and keeps
    // the configuration it wrote before.
    const ToolRun refused = test::runDataTool({QStringLiteral("use"), dir.path()}, home.path(), environment);
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("パスデータ.txt"))) << refused.err.toStdString();
    EXPECT_EQ(readFile(dir.file(QStringLiteral("config/tsubura/installation"))), school().toUtf8() + '\n');
}

#ifndef _WIN32
// The saves of init, roster import, use and report --pdf, each on a disk that takes no more than
// `limit` bytes of a file; `before` prepares what the command would replace.
struct SaveCase {
    // The name of the case in failure messages.
    const char *what;
    QStringList arguments;
    // The largest file size in bytes that the child may write.
    rlim_t limit;
    QString replaced;  // a folder whose files must stay as they were
};
#endif

// Each command runs with a limit on the size of the files it may write. It must fail with 3 and
// the "file too large" message, print no "書きました" (written) line, and leave the named folder as it
// was.
TEST_F(SchoolSetupTest, EverySaveThatCannotBeWrittenWholeLeavesTheOldFilesAndFails) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no limit on the size of a process's files (RLIMIT_FSIZE) to stand for a full disk";
#else
    init();
    dir.writeBytes(QStringLiteral("out/report.pdf"), "%PDF-1.4 last week's report");
    dir.writeBytes(QStringLiteral("config/tsubura/installation"), "/srv/another-school\n");
    dir.writeBytes(QStringLiteral("class.csv"),
                   QStringLiteral("1,2017,青木 太郎\r\n2,2015,井上 花子\r\n3,2014,上田 陽子\r\n").toUtf8());
    const QString roster = schoolFile(QStringLiteral("data/新名簿.txt"));
    // The roster import's limit is the old roster's size plus 10 bytes. That is room for the
    // backup copy but not for the new roster, which holds three students and the kept teacher
    // line.
    const rlim_t rosterSize = rlim_t(readFile(roster).size());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.file(QStringLiteral("config")));
    const QString fresh = dir.file(QStringLiteral("fresh/school"));

    // A 4-byte limit is shorter than the path that use writes. 4096 bytes is enough for init's
    // settings but not for its sounds.
    const SaveCase cases[] = {
        // Room for the old roster's backup, not for the new roster.
        {"roster import", {QStringLiteral("--installation"), school(), QStringLiteral("roster"), QStringLiteral("import"),
                           dir.file(QStringLiteral("class.csv"))}, rosterSize + 10, schoolFile(QStringLiteral("data"))},
        {"report --pdf", {QStringLiteral("--installation"), school(), QStringLiteral("report"), QStringLiteral("--student"),
                          QStringLiteral("5000"), QStringLiteral("--levels"), QStringLiteral("1"), QStringLiteral("--pdf"),
                          dir.file(QStringLiteral("out/report.pdf"))}, 1000, dir.file(QStringLiteral("out"))},
        {"use", {QStringLiteral("use"), school()}, 4, dir.file(QStringLiteral("config"))},
        // The settings fit, the sounds do not: init stops half-way.
        {"init", {QStringLiteral("init"), fresh}, 4096, dir.file(QStringLiteral("fresh"))},
    };
    for (const SaveCase &c : cases) {
        const auto before = filesBelow(c.replaced);
        const ToolRun run = test::runDataToolWithFileSizeLimit(c.arguments, home.path(), c.limit, environment);
        EXPECT_EQ(run.exitCode, 3) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("ファイルが大きすぎます"))) << c.what << ": " << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("書きました"))) << c.what;
        EXPECT_EQ(filesBelow(c.replaced), before) << c.what;
    }
    // init must remove what it had made of the new installation, leaving nothing in fresh.
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_TRUE(QDir(dir.file(QStringLiteral("fresh"))).isEmpty());
#endif
}

#ifndef _WIN32
// Keeps a small tmpfs mounted at a folder while it lives.
class SmallDisk {
public:
    // Mounts a 64 KiB tmpfs. A failed mount leaves mounted_ false, so the test can skip instead of
    // filling the real disk.
    explicit SmallDisk(const QString &folder) : folder_(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        // MNT_DETACH unmounts even while files on the disk are still open.
        if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Writes `name` until the disk is full.
    void fill(const QString &name) const {
        QFile filler(QFile::decodeName(folder_) + QLatin1Char('/') + name);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QByteArray folder_;
    bool mounted_ = false;
};
#endif

// Puts a small installation, a report, a configuration and a spare page on a tmpfs and fills the
// rest. Then every save, in the program and in the tool, must fail with the disk-full message and
// leave the files on the disk as they were.
TEST_F(SchoolSetupTest, ASaveOnAFullDiskLeavesTheOldFilesAndFails) {
#ifdef _WIN32
    GTEST_SKIP() << "mounts a small tmpfs, which Windows has not";
#else
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    init();
    const QString full = dir.file(QStringLiteral("full"));
    const SmallDisk disk(full);
    if (!disk.mounted()) GTEST_SKIP() << "this machine does not let root mount a tmpfs";
    // A data folder on the small disk, with the installation's settings and roster.
    dir.writeBytes(QStringLiteral("full/inst/パスデータ.txt"), cp932(full + QStringLiteral("/data/\r\n0,0,0,0,0,0,0,0,0\r\n")));
    QDir().mkpath(full + QStringLiteral("/inst/ツブラ"));
    for (const QString &file : {QStringLiteral("共通データ.txt"), QStringLiteral("新名簿.txt"), QStringLiteral("ツブラ/タイム回数データ.txt")})
        dir.writeBytes(QStringLiteral("full/data/") + file, readFile(schoolFile(QStringLiteral("data/") + file)));
    dir.writeBytes(QStringLiteral("full/out/report.pdf"), "%PDF-1.4 last week's report");
    dir.writeBytes(QStringLiteral("full/config/tsubura/installation"), "/srv/another-school\n");
    // Removed just before the roster import, so that the import has room for the backup and
    // nothing more.
    dir.writeBytes(QStringLiteral("full/spare"), "x");  // one page, given back for the roster's backup
    dir.writeBytes(QStringLiteral("class.csv"), QStringLiteral("1,2017,青木 太郎\r\n2,2015,井上 花子\r\n").toUtf8());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), full + QStringLiteral("/config"));
    // The disk is filled only after every file is in place; the snapshot taken next is what each
    // save must leave behind.
    disk.fill(QStringLiteral("filler"));
    const auto before = filesBelow(full);

    // The criteria editor's save, in the program.
    FileError error;
    const QString criteria = full + QStringLiteral("/data/ツブラ/タイム回数データ.txt");
    // The same save the program's criteria editor makes, with the file's own lines, must fail and
    // report that the disk has too little free space.
    EXPECT_FALSE(writeTextFile(criteria, decodeWindows31j(readFile(criteria)).split(QStringLiteral("\r\n")), &error));
    EXPECT_TRUE(error.message.contains(QStringLiteral("ディスクの空き容量が足りません"))) << error.message.toStdString();
    EXPECT_EQ(filesBelow(full), before);

    // The report reads the school's installation but writes its PDF on the small disk. use writes
    // to the configuration on the small disk, and init targets a new folder there.
    const QList<QStringList> commands{
        {QStringLiteral("--installation"), school(), QStringLiteral("report"), QStringLiteral("--student"),
         QStringLiteral("5000"), QStringLiteral("--levels"), QStringLiteral("1"), QStringLiteral("--pdf"),
         full + QStringLiteral("/out/report.pdf")},
        {QStringLiteral("use"), school()},
        {QStringLiteral("init"), full + QStringLiteral("/new")},
        {QStringLiteral("--installation"), full + QStringLiteral("/inst"), QStringLiteral("roster"), QStringLiteral("import"),
         dir.file(QStringLiteral("class.csv"))},
    };
    for (const QStringList &arguments : commands) {
        // For the roster import the spare page is freed first, and the expected files drop it too.
        const bool roster = arguments.contains(QStringLiteral("roster"));
        if (roster) {
            ASSERT_TRUE(QFile::remove(full + QStringLiteral("/spare")));
        }
        const ToolRun run = test::runDataTool(arguments, home.path(), environment);
        const std::string what = arguments.join(QLatin1Char(' ')).toStdString();
        // Exit code 3 and the disk-full message are expected from every command.
        EXPECT_EQ(run.exitCode, 3) << what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("ディスクの空き容量が足りません"))) << what << ": " << run.err.toStdString();
        auto expected = before;
        if (roster) expected.erase(full + QStringLiteral("/spare"));
        EXPECT_EQ(filesBelow(full), expected) << what;
    }
    // init must leave no trace of the new installation on the full disk.
    EXPECT_FALSE(QFileInfo::exists(full + QStringLiteral("/new")));
#endif
}

}  // namespace
}  // namespace tsubura
