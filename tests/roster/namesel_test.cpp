/*
 * Drives the name-selection window through a temporary data folder. Tests write roster lines and
 * packed result records, let the fixture build a namesel over a SharedState, fake platform
 * services and a recording navigator, then click, type or call its public slots. The outcome is
 * read back from the listed rows, the selection label, the shared current-student fields, the
 * navigator's recorded calls and a wrong-input counter. The window is built only on first use, so
 * files and state can be set before it loads. A roster failure ends the program by a throw that
 * endStatusOf catches, and every wait only moves the fake clock.
 */
#include "roster/windows/namesel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/clock.h"
#include "platform_fakes.h"
#include "platform/random_source.h"
#include "platform/sound_player.h"
#include "roster/roster.h"
#include "shell/shared_state.h"
#include "store/result_record.h"
#include "store/results_store.h"
#include "test_support.h"
#include "window_manager.h"

namespace tsubura {
namespace {

using test::TempDir;

// School year 2026: born 2019 is 小1, 2013 中1, 2020 幼3, 2010 高1.
const QDateTime kNow(QDate(2026, 12, 10), QTime(16, 0, 7, 600));
const QString W = QStringLiteral("　");  // full-width space

// Rows are compared as exact text, so these build the precise runs of half-width and full-width
// padding that the name and figure columns are filled with.
QString sp(int n) { return QString(n, QLatin1Char(' ')); }
QString ws(int n) { return QString(n, QChar(0x3000)); }

// One stored result: how many days before kNow it was made, the student's number, the level and
// the seconds taken.
struct StoredRun {
    int daysAgo;
    int student;
    int level;
    std::int32_t seconds;
};

class NameselTest : public ::testing::Test {
protected:
    // Roster, results and the program's own data all live in the one temporary folder.
    NameselTest() {
        state->folders.dataRoot = dir.path();
        state->folders.programDataDir = dir.path();
        // With the school year starting in April, 10 December 2026 lies in school year 2026, the
        // year the grade labels in these tests are counted from.
        state->schoolYearStartMonth = Value(4);
        state->nameListSwitch = Value(0);
        state->seasonColour = 12648384;
        state->programTitle = QStringLiteral("ツブラ　ドットカード");
        starter.succeed = false;  // starting other programs is not for these tests
        test::setPlainCriteria(*state);
        // The window reads a results file on load, so an empty one is written here for tests that
        // store no runs.
        writeRuns({});
    }

    void writeRoster(const QStringList &lines) const { dir.writeText(kRosterFileName, lines); }

    // Each record is stamped an hour before kNow, moved back by daysAgo days, so a run with
    // daysAgo 0 still counts as today (15:00:07.6). The file is rewritten whole from the packed
    // records, kRecordSize bytes each.
    void writeRuns(const std::vector<StoredRun> &runs) const {
        QByteArray bytes;
        for (const StoredRun &r : runs) {
            const ResultRecord record =
                makeResultRecord(kNow.addDays(-r.daysAgo).addSecs(-3600), r.student, r.level, r.seconds, QString());
            const PackedRecord p = packRecord(record);
            bytes.append(p.data(), kRecordSize);
        }
        dir.writeBytes(kResultsFileName, bytes);
    }

    // The window is built lazily, so a test can write files or change state first, and
    // form.reset() followed by window() gives a fresh window with nothing carried over. The
    // callback counts the wrong-input sounds.
    namesel &window() {
        if (!form) {
            form = std::make_unique<namesel>(*state, platform, navigator, [this] { ++wrongSounds; });
        }
        return *form;
    }

    // A new window through its load and first activation.
    namesel &started() {
        window().start();
        return *form;
    }

    // A missing control records a non-fatal failure that names it, and the null is still handed
    // back to the caller.
    template <typename T>
    T *control(const QString &name) {
        T *found = window().findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QListWidget *list() { return control<QListWidget>(QStringLiteral("List1")); }
    QString selectionLine() { return control<QLabel>(QStringLiteral("Label1"))->text(); }

    // Row 0 is the separator line, and it is included here.
    QStringList rows() {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) out.append(list()->item(i)->text());
        return out;
    }

    // Scrolling first puts the row's rectangle on the viewport, which clicks on late rows of a
    // long list (row 25 below) depend on.
    void clickRow(int row) {
        QListWidget *l = list();
        l->scrollToItem(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }

    TempDir dir;
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    // The clock starts at kNow, so "today", the login time and the retry waits are all counted
    // from it.
    FakeClock clock{kNow};
    RandomSource random;
    test::MessageRecorder messages;
    test::ProgramEndRecorder programEnd;
    test::StarterRecorder starter;
    RecordingSoundPlayer sound;
    test::ClockWaiter waiter{clock};
    PdfPrinting printing;
    // Platform is built from the services declared above it, and member order guarantees they
    // already exist.
    Platform platform{clock, random, messages, programEnd, starter, sound, waiter, printing};
    test::NavigatorRecorder navigator;
    int wrongSounds = 0;
    // Declared last, so the window is destroyed first, before the state and services it was given.
    std::unique_ptr<namesel> form;
};

TEST_F(NameselTest, AFreshWindowEndsOnOptionOneWithTheFilterFilled) {
    // From the roster lines used here: the first field is the number, the second the birth year,
    // the fifth the quoted name, and a 1 in the sixth keeps the student out of the list (student 7
    // below).
    writeRoster({QStringLiteral("3,2019,0,0,\"佐藤\",0,,")});
    namesel &w = started();

    EXPECT_EQ(w.displayOption(), 1);
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("Option1_1"))->isChecked());
    QComboBox *combo = control<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_EQ(combo->count(), 12);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("全学年"));
    EXPECT_EQ(combo->itemText(11), QStringLiteral("小１"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("全学年"));
    EXPECT_EQ(state->gradeFilterText, QStringLiteral("全学年"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label4"))->text(), state->programTitle);
    EXPECT_EQ(selectionLine(), QStringLiteral("名前を選びなさい"));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture5"))->isHidden());
    // Option 1 with no results leaves both figure columns blank: two spaces and a full-width
    // filler, the slash, then seven spaces.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("－－－－－－"), QStringLiteral("小1 佐藤") + ws(4) + sp(2) + W + "/" + sp(7)}));
}

TEST_F(NameselTest, RowsShowTheFiguresOfEachOptionYoungestFirst) {
    writeRoster({
        QStringLiteral("3,2019,0,0,\"佐藤\",0,,"),
        QStringLiteral("4,2019,0,0,\"山田花子\",0,,"),   // no results
        QStringLiteral("5,2020,0,0,\"木村\",0,,"),       // kindergarten, no results
        QStringLiteral("6,2013,0,0,\"長い名前の生徒です\",0,,"),  // longer than the width: no filler
        QStringLiteral("7,2019,0,0,\"非表示\",1,,"),     // not listed
    });
    writeRuns({{0, 3, 1, 10}, {0, 3, 2, 10}, {5, 3, 1, 20}, {1, 6, 3, 10}});  // 11, 11, 5; 11 points

    struct Case {
        int option;
        QStringList rows;
    };
    // Option 0 shows today's runs over all runs, 1 today's points over all points, 2 today's
    // points over today's runs, and 3 all points over all runs. 佐藤's two runs today and one five
    // days ago give 2回/3回 and 22/27. Student 6's only run, a day ago, leaves the today side blank.
    const Case cases[] = {
        {0,
         {QStringLiteral("幼3 木村") + ws(6) + sp(5) + "/" + sp(5) + W,
          QStringLiteral("小1 山田花子") + ws(2) + sp(5) + "/" + sp(5) + W,
          QStringLiteral("小1 佐藤") + ws(4) + "  2回/    3回",
          QStringLiteral("中1 長い名前の生徒です") + sp(5) + "/    1回"}},
        {1,
         {QStringLiteral("幼3 木村") + ws(4) + sp(2) + W + "/" + sp(7),
          QStringLiteral("小1 山田花子") + ws(2) + sp(2) + W + "/" + sp(7),
          QStringLiteral("小1 佐藤") + ws(4) + "  22/     27",
          QStringLiteral("中1 長い名前の生徒です") + sp(2) + W + "/     11"}},
        {2,
         {QStringLiteral("幼3 木村") + ws(6) + sp(2) + W + "/" + sp(5),
          QStringLiteral("小1 山田花子") + ws(2) + sp(2) + W + "/" + sp(5),
          QStringLiteral("小1 佐藤") + ws(4) + "  22/  2回",
          QStringLiteral("中1 長い名前の生徒です") + sp(2) + W + "/" + sp(5)}},
        {3,
         {QStringLiteral("幼3 木村") + ws(6) + sp(7) + "/" + sp(5) + W,
          QStringLiteral("小1 山田花子") + ws(2) + sp(7) + "/" + sp(5) + W,
          QStringLiteral("小1 佐藤") + ws(4) + "     27/    3回",
          QStringLiteral("中1 長い名前の生徒です") + "     11/    1回"}},
    };
    started();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        // The buttons are named Option1_0 to Option1_3, one per option; each click rebuilds the
        // rows and resets the selection line.
        QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_%1").arg(c.option)), Qt::LeftButton);
        EXPECT_EQ(form->displayOption(), c.option);
        EXPECT_EQ(rows().mid(1), c.rows);
        // The order does not follow the option: the youngest come first, and descending text order
        // puts 山田花子 before 佐藤. The hidden student 7 never appears.
        EXPECT_EQ(form->numberList(), (QStringList{"5", "4", "3", "6"}));
        EXPECT_EQ(selectionLine(), QStringLiteral("名前を選びなさい"));
    }
}

TEST_F(NameselTest, ATodaysCountAboveNineHundredNinetyNineKeepsItsLastThreeDigits) {
    writeRoster({QStringLiteral("3,2019,0,0,\"佐藤\",0,,")});
    // 1234 runs today give the today column only "234回", while the all-time column has room for
    // all four digits.
    writeRuns(std::vector<StoredRun>(1234, StoredRun{0, 3, 1, 10}));
    started();
    // Switches the figures without a click, the same rebuild the radio button drives.
    form->showFigures(0);
    EXPECT_EQ(rows().value(1), QStringLiteral("小1 佐藤") + ws(4) + "234回/ 1234回");
}

TEST_F(NameselTest, GradeFiltersNarrowTheList) {
    writeRoster({
        QStringLiteral("1,2019,0,0,\"小一\",0,,"),
        QStringLiteral("2,2018,0,0,\"小二\",0,,"),
        QStringLiteral("3,2013,0,0,\"中一\",0,,"),
        QStringLiteral("4,2011,0,0,\"中三\",0,,"),
        QStringLiteral("5,2010,0,0,\"高一\",0,,"),
        QStringLiteral("6,2020,0,0,\"年長\",0,,"),
        // A short birth year moves the cut: listed under 全学年 only, without its label in front.
        QStringLiteral("7,0,0,0,\"ゼロ\",0,,"),
    });
    started();
    struct Case {
        QString filter;
        QStringList numbers;
    };
    // 高一 (born 2010) is 高1 and falls outside 中学生全体. 全学年 puts 年長 first as the youngest. Student 7
    // comes last, because as text "0" falls below every four-digit year.
    const Case cases[] = {
        {QStringLiteral("中学生全体"), {"3", "4"}},
        {QStringLiteral("小１"), {"1"}},
        {QStringLiteral("小学生全体"), {"1", "2"}},
        {QStringLiteral("中３"), {"4"}},
        {QStringLiteral("全学年"), {"6", "1", "2", "3", "4", "5", "7"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter.toStdString());
        form->filterByGrade(c.filter);
        EXPECT_EQ(state->gradeFilterText, c.filter);
        EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo1"))->currentText(), c.filter);
        EXPECT_EQ(form->numberList(), c.numbers);
        // One row more than the numbers: the separator.
        EXPECT_EQ(list()->count(), c.numbers.size() + 1);
    }
    // The combo itself drives the same rebuild: one step down from 全学年 is 中学生全体.
    QComboBox *combo = control<QComboBox>(QStringLiteral("Combo1"));
    combo->setCurrentIndex(0);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(state->gradeFilterText, QStringLiteral("中学生全体"));
    EXPECT_EQ(form->numberList(), (QStringList{"3", "4"}));
    form->filterByGrade(QStringLiteral("全学年"));
    // Student 7's row begins with the name itself: with a one-digit year, the four characters cut
    // from the front take the grade label as well.
    EXPECT_EQ(rows().last(), QStringLiteral("ゼロ") + ws(4) + sp(2) + W + "/" + sp(7));
}

TEST_F(NameselTest, SelectingAndConfirmingANameSetsTheCurrentStudent) {
    writeRoster({
        QStringLiteral("12,2019,0,0,\"山田 太郎\",0,,"),
        QStringLiteral("40,2013,0,0,\"とても長い名前の生徒\",0,,"),
    });
    started();
    ASSERT_EQ(list()->count(), 3);

    // Row 2 is the older student, 40: youngest first puts 12 (小1) in row 1.
    clickRow(2);
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("40"));
    EXPECT_EQ(selectionLine(), QStringLiteral("中1 とても長い名前"));  // the first 10 characters
    clickRow(0);
    EXPECT_EQ(selectionLine(), QStringLiteral("名前を選びなさい"));
    clickRow(1);
    // Only half-width spaces are trimmed: the full-width filler stays.
    EXPECT_EQ(selectionLine(), QStringLiteral("小1 山田 太郎") + W);

    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command14")), Qt::LeftButton);
    EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 1);
    EXPECT_EQ(wrongSounds, 0);
    EXPECT_EQ(state->currentStudentNo, 12);
    // The shared name keeps the field's padding: five characters plus fifteen spaces, twenty in
    // all.
    EXPECT_EQ(state->currentStudentName, QStringLiteral("山田 太郎") + sp(15));
    // The shared grade is written with a full-width digit, 小１, while the rows use 小1.
    EXPECT_EQ(state->currentStudentGrade, QStringLiteral("小１"));
    // 16:00:07.6 is 57607.6 seconds, which rounds to 57608.
    EXPECT_EQ(state->loginSeconds, 16 * 3600 + 8);  // 16:00:07.6 rounded
    // Confirming hides O.K. and shows the wait panel; later tests rely on this hidden O.K. to stop
    // a second confirmation.
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("Command14"))->isHidden());
    EXPECT_FALSE(control<QWidget>(QStringLiteral("Picture5"))->isHidden());
}

TEST_F(NameselTest, DoubleClickShowsTheRowUpToTheSlashAndConfirms) {
    writeRoster({QStringLiteral("40,2013,0,0,\"とても長い名前の生徒\",0,,")});
    started();
    QListWidget *l = list();
    clickRow(1);
    // A double click shows the row up to the slash, with its padding and not cut to ten
    // characters, unlike the single click above.
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
    EXPECT_EQ(selectionLine(), QStringLiteral("中1 とても長い名前の生徒") + sp(2) + W);
    EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 1);
    EXPECT_EQ(state->currentStudentNo, 40);

    // On the separator a double click only resets the line.
    form->confirmRow(0);
    EXPECT_EQ(selectionLine(), QStringLiteral("名前を選びなさい"));
    EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 1);
}

// An empty roster file is written rather than none; a missing file sends the window into its
// retry-and-end path instead.
TEST_F(NameselTest, TheSeparatorCannotBeConfirmed) {
    writeRoster({});  // an empty roster leaves only the separator
    started();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("－－－－－－")});
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command14")), Qt::LeftButton);
    QTest::keyClick(list(), Qt::Key_Return);
    // One wrong sound for the O.K. click and one for Return; neither confirms row 0.
    EXPECT_EQ(wrongSounds, 2);
    EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 0);
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("Command14"))->isHidden());
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture5"))->isHidden());
}

TEST_F(NameselTest, KeysOneZeroEnterAndSpace) {
    writeRoster({QStringLiteral("12,2019,0,0,\"山田\",0,,"), QStringLiteral("13,2019,0,0,\"川田\",0,,")});
    started();

    // Keys other than 1, 0, Enter and Space do nothing, whether sent to the list or to the window.
    QTest::keyClick(list(), '7');
    QTest::keyClick(&window(), '7');
    EXPECT_EQ(wrongSounds, 0);
    // Row 0 is still current, so "1" has no name to confirm and only sounds.
    QTest::keyClick(list(), '1');  // no name chosen
    EXPECT_EQ(wrongSounds, 1);
    EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 0);

    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(selectionLine(), QStringLiteral("小1 川田") + ws(4));  // 川 sorts after 山: listed first
    QTest::keyClick(list(), Qt::Key_Space);
    EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 1);
    EXPECT_EQ(state->currentStudentNo, 13);

    // With the O.K. button hidden, neither "1" nor a repeated Enter confirms again.
    QTest::keyClick(control<QComboBox>(QStringLiteral("Combo1")), '1');
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 1);
    EXPECT_EQ(wrongSounds, 1);

    // When the launcher cannot start, "0" tries it once and the program does not end.
    navigator.launcherStarts = false;
    QTest::keyClick(list(), '0');
    EXPECT_EQ(navigator.count(QStringLiteral("launcher")), 1);
    EXPECT_TRUE(programEnd.statuses.empty());
    navigator.launcherStarts = true;
    // Called directly rather than through a key, so that the ProgramEnded throw never crosses Qt's
    // event frames; the launcher now starts and the status is 0.
    EXPECT_EQ(test::endStatusOf([&] { form->leaveForLauncher(); }), 0);
    EXPECT_EQ(navigator.count(QStringLiteral("launcher")), 2);
}

// A key held down at the hub ("0", or Space on "戻る") reaches the name list only as repeats: it
// neither leaves for the launcher nor confirms a name.
TEST_F(NameselTest, ARepeatOfAHeldKeyLeavesAndConfirmsNothing) {
    writeRoster({QStringLiteral("12,2019,0,0,\"山田\",0,,"), QStringLiteral("13,2019,0,0,\"川田\",0,,")});
    started();
    QTest::keyClick(list(), Qt::Key_Down);
    // The last argument marks each press as an auto-repeat, which the list must ignore.
    const std::pair<Qt::Key, const char *> keys[] = {
        {Qt::Key_0, "0"}, {Qt::Key_1, "1"}, {Qt::Key_Space, " "}, {Qt::Key_Return, "\r"}};
    for (const auto &[key, text] : keys) QTest::simulateEvent(list(), true, key, Qt::NoModifier, QString::fromLatin1(text), true);
    EXPECT_TRUE(navigator.calls.isEmpty()) << navigator.calls.join(QLatin1Char(' ')).toStdString();

    // A fresh press still works afterwards: row 1 (川田, 13) was kept current through the repeats.
    QTest::keyClick(list(), '1');
    EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 1);
    EXPECT_EQ(state->currentStudentNo, 13);
}

TEST_F(NameselTest, TheWindowManagersCloseButtonLeavesForTheLauncher) {
    // A launcher that cannot start keeps the name list, so the program's end never runs
    // inside the window system's event.
    navigator.launcherStarts = false;
    writeRoster({QStringLiteral("12,2019,0,0,\"山田\",0,,")});
    namesel &w = started();
    w.show();
    // No close is reported: the window tries the launcher instead and, as the launcher fails,
    // stays shown.
    EXPECT_FALSE(test::closeFromWindowManager(w));
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("launcher"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(NameselTest, ANameWithAStarSignsInItsOwnStudent) {
    writeRoster({QStringLiteral("12,2019,0,0,\"体験*山田\",0,,")});
    started();
    EXPECT_EQ(form->numberList(), QStringList{"12"});
    // The star is kept in the row as written, and confirming gives the row's own number.
    EXPECT_TRUE(rows().value(1).startsWith(QStringLiteral("小1 体験*山田"))) << rows().value(1).toStdString();
    list()->setCurrentRow(1);
    QTest::keyClick(list(), Qt::Key_Enter);
    EXPECT_EQ(state->currentStudentNo, 12);
}

TEST_F(NameselTest, EnterInTheListConfirmsTheChosenName) {
    writeRoster({QStringLiteral("12,2019,0,0,\"山田\",0,,")});
    started();
    list()->setCurrentRow(1);
    QTest::keyClick(list(), Qt::Key_Enter);
    EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 1);
    EXPECT_EQ(state->currentStudentNo, 12);
}

TEST_F(NameselTest, AnAccountThatCannotRecordIsToldBeforeAnExerciseStarts) {
#ifdef _WIN32
    GTEST_SKIP() << "acts as another account with POSIX folder modes; Windows has neither";
#else
    // Acting as another account means changing the effective user, which only root may do.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another account";
    writeRoster({QStringLiteral("12,2019,0,0,\"山田\",0,,")});
    started();  // as the account that made the installation
    const QByteArray folder = QFile::encodeName(dir.path());
    const QString results = dir.file(kResultsFileName);
    // The folder is set to its starting mode before the first try; each case then sets its own.
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
    list()->setCurrentRow(1);
    // Messages are cleared for each try, so each case sees only its own. The other account is held
    // only across the key press, so the chmod calls that follow run as root again.
    const auto confirmAsAnotherAccount = [&] {
        messages.shown.clear();
        const test::AsUser other(65534);
        QTest::keyClick(list(), Qt::Key_Enter);
    };

    struct Case {
        const char *what;
        bool resultsFile;
        mode_t folderMode;
        QString named;  // empty: the name is taken
    } cases[] = {
        {"a results file of another account", true, 0755, results},
        {"no results file, a folder of another account", false, 0755, dir.path()},
        {"no results file, a folder everyone may write in", false, 0777, QString()},
    };
    for (const Case &c : cases) {
        if (!c.resultsFile) QFile::remove(results);
        ASSERT_EQ(::chmod(folder.constData(), c.folderMode), 0);
        confirmAsAnotherAccount();
        if (c.named.isEmpty()) {
            EXPECT_TRUE(messages.shown.isEmpty()) << c.what;
            EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 1) << c.what;
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1) << c.what;
        // The message starts with the path it cannot write, the results file or the folder,
        // followed by ": ".
        EXPECT_TRUE(messages.shown[0].text.startsWith(c.named + QStringLiteral(": "))) << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("成績を記録できない"))) << c.what;
        EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 0) << c.what;
        EXPECT_FALSE(control<QPushButton>(QStringLiteral("Command14"))->isHidden()) << c.what;  // another name may be chosen
    }
#endif
}

TEST_F(NameselTest, ClosingTheVersionWindowRebuildsOnOptionOne) {
    writeRoster({QStringLiteral("12,2019,0,0,\"山田\",0,,"), QStringLiteral("13,2013,0,0,\"川田\",0,,")});
    started();
    form->showFigures(3);
    form->filterByGrade(QStringLiteral("中学生全体"));
    clickRow(1);
    ASSERT_EQ(selectionLine(), QStringLiteral("中1 川田") + ws(4));

    // The title label opens the version window over this window. The recording navigator returns
    // at once, so what the window does after that call is checked straight after the click.
    QTest::mouseClick(control<QLabel>(QStringLiteral("Label4")), Qt::LeftButton);

    ASSERT_EQ(navigator.versionOver.size(), 1);
    EXPECT_EQ(navigator.versionOver[0], form.get());
    EXPECT_EQ(form->displayOption(), 1);
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("Option1_1"))->isChecked());
    EXPECT_FALSE(control<QRadioButton>(QStringLiteral("Option1_3"))->isChecked());
    EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo1"))->count(), 12);
    // The shared filter is reset, the combo keeps the chosen one and the list follows the combo.
    EXPECT_EQ(state->gradeFilterText, QStringLiteral("全学年"));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo1"))->currentText(), QStringLiteral("中学生全体"));
    EXPECT_EQ(form->numberList(), QStringList{"13"});
    EXPECT_EQ(selectionLine(), QStringLiteral("名前を選びなさい"));
}

TEST_F(NameselTest, ComingBackFromAnotherProgramKeepsTheListAndTheChosenName) {
    writeRoster({QStringLiteral("12,2019,0,0,\"山田\",0,,"), QStringLiteral("13,2013,0,0,\"川田\",0,,")});
    started();
    form->show();
    // The window must be active first, so that the activation below is a return and not a first
    // activation.
    QApplication::setActiveWindow(form.get());
    clickRow(1);
    const QString chosen = selectionLine();
    const int builds = form->listBuilds();

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(form.get());

    // Coming back neither rebuilds the list nor clears the chosen name.
    EXPECT_EQ(form->listBuilds(), builds);
    EXPECT_EQ(selectionLine(), chosen);
    EXPECT_TRUE(form->isActiveWindow());  // it did come back
    // Return confirms the name kept from before the switch.
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(navigator.count(QStringLiteral("levelCatalogue")), 1);
}

TEST_F(NameselTest, TheSixthFailureShowsTheMarkAndEnds) {
    struct Case {
        const char *what;
        QStringList roster;  // empty: no roster file
        QString mark;
        QString start;  // the mark stays apart from the description, and the file is named
    };
    const Case cases[] = {
        {"missing file", {}, QStringLiteral("3"),
         QStringLiteral("名簿表示3ファイルがありません53\n") + dir.file(kRosterFileName)},
        {"bad number after a listed student",
         {QStringLiteral("12,2019,0,0,\"山田\",0,,"), QStringLiteral("6000,2019,0,0,\"川田\",0,,")},
         QStringLiteral("4"), QStringLiteral("名簿表示4番号 6000 が")},
        {"a word for a number", {QStringLiteral("x,2019,0,0,\"山田\",0,,")}, QStringLiteral("3"),
         QStringLiteral("名簿表示3番号（1 項目め）が数値ではありません")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dir.file(kRosterFileName));
        if (!c.roster.isEmpty()) writeRoster(c.roster);
        SharedState probe;
        probe.folders.dataRoot = dir.path();
        probe.schoolYearStartMonth = Value(4);
        // The expected error comes from loadRoster itself, on a separate state, so the window has
        // to report the loader's message, number and place unchanged.
        const std::optional<RosterError> expected = loadRoster(probe, kNow.date());
        ASSERT_TRUE(expected);

        messages.shown.clear();
        programEnd.statuses.clear();
        waiter.waits.clear();
        // A fresh window for each case, so the retry count and the message start from nothing.
        form.reset();
        // The loader is called directly, so the throw from the program's end stays out of Qt's
        // frames.
        EXPECT_EQ(test::endStatusOf([&] { window().名簿表示(); }), 1);
        // Six waits of five seconds, on the fake clock, before the message and the end.
        EXPECT_EQ(waiter.waits, QList<int>(6, 5000));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("名簿表示") + c.mark + expected->message +
                                              QString::number(expected->errorNumber) + "\n" +
                                              expected->where()});
        EXPECT_TRUE(messages.texts().value(0).startsWith(c.start)) << messages.texts().value(0).toStdString();
    }
}

TEST_F(NameselTest, AnAggregationFailureIsShownOnceAndEnds) {
    writeRoster({QStringLiteral("12,2019,0,0,\"山田\",0,,")});
    // A program data folder that does not exist, with a good roster, makes the failure come after
    // the roster load. Its message therefore lacks the 名簿表示 prefix.
    state->folders.programDataDir = dir.file(QStringLiteral("missing/"));
    EXPECT_EQ(test::endStatusOf([&] { window().名簿表示(); }), 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_FALSE(messages.shown[0].text.startsWith(QStringLiteral("名簿表示")));
    EXPECT_EQ(form->progressMark(), 1.5);
}

TEST_F(NameselTest, ARosterThatAppearsDuringTheWaitIsListed) {
    QFile::remove(dir.file(kRosterFileName));
    // The roster appears after the second wait, so the third attempt loads it without any message.
    waiter.onWait = [this](int count) {
        if (count == 2) writeRoster({QStringLiteral("12,2019,0,0,\"山田\",0,,")});
    };
    window().名簿表示();
    EXPECT_EQ(waiter.waits.size(), 2);
    EXPECT_EQ(form->attemptCounter(), 2);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(form->numberList(), QStringList{"12"});
}

TEST_F(NameselTest, AnOptionChosenDuringTheWaitRebuildsOnceWithoutDuplicates) {
    QFile::remove(dir.file(kRosterFileName));
    // The roster appears during the first wait, and the option is switched from inside it. That
    // inner rebuild runs while the outer load is still waiting.
    waiter.onWait = [this](int count) {
        if (count != 1) return;
        writeRoster({QStringLiteral("12,2019,0,0,\"山田\",0,,")});
        form->showFigures(2);  // nested rebuild: succeeds and resets the counter
    };
    window().名簿表示();
    EXPECT_EQ(form->displayOption(), 2);
    EXPECT_EQ(form->attemptCounter(), 1);
    // The outer load adds nothing on top of the inner rebuild: a single row for 山田 after the
    // separator, in option 2's blank layout.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("－－－－－－"), QStringLiteral("小1 山田") + ws(4) + sp(2) + W + "/" + sp(5)}));
    EXPECT_EQ(form->numberList(), QStringList{"12"});
}

TEST_F(NameselTest, ShowingTheWindowLoadsAndActivatesIt) {
    writeRoster({QStringLiteral("12,2019,0,0,\"山田\",0,,")});
    window().show();
    // Showing the window puts up the wait panel at once; the load itself comes later from the
    // event loop.
    EXPECT_FALSE(control<QWidget>(QStringLiteral("Picture5"))->isHidden());  // the wait panel first
    // QTRY_COMPARE keeps the event loop turning until the load has finished.
    QTRY_COMPARE(form->displayOption(), 1);
    EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo1"))->count(), 12);
    EXPECT_EQ(form->numberList(), QStringList{"12"});
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture5"))->isHidden());
    form->start();  // runs once only
    EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo1"))->count(), 12);
    // Lets any pending activation run before the builds are counted.
    QTest::qWait(50);
    EXPECT_EQ(form->listBuilds(), 2);  // the load's and the activation's
}

TEST_F(NameselTest, TwentyFiveNamesAreAllListedAndSelectable) {
    QStringList lines;
    // Numbers 101 to 125, with birth years cycling through 2011 to 2019 and 2010.
    for (int i = 1; i <= 25; ++i) lines.append(QStringLiteral("%1,%2,0,0,\"生徒%1\",0,,").arg(100 + i).arg(2010 + i % 10));
    writeRoster(lines);
    started();
    ASSERT_EQ(list()->count(), 26);
    QStringList numbers = form->numberList();
    EXPECT_EQ(numbers.size(), 25);
    numbers.sort();
    EXPECT_EQ(numbers.first(), QStringLiteral("101"));
    EXPECT_EQ(numbers.last(), QStringLiteral("125"));
    // Youngest first: the birth years never rise down the list.
    for (int row = 2; row < list()->count(); ++row) {
        // Row r shows numberList()[r - 1], because row 0 is the separator; rosterBirthYears is
        // indexed by student number.
        EXPECT_GE(state->rosterBirthYears[form->numberList()[row - 2].toInt()],
                  state->rosterBirthYears[form->numberList()[row - 1].toInt()]);
    }
    // Row 25 is the last row; clickRow scrolls it into view, and Label2 shows that row's number.
    clickRow(25);
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label2"))->text(), form->numberList().last());
}

// On a wide screen the design is centred: the wait panel covers the design, not the left edge.
TEST_F(NameselTest, TheWaitPanelCoversTheDesignOnAWideScreen) {
    writeRoster({QStringLiteral("12,2019,0,0,\"山田 太郎\",0,,")});
    window().resize(1920, 1080);
    window().show();
    started();  // at once, as the program does
    clickRow(1);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command14")), Qt::LeftButton);
    QWidget *panel = control<QWidget>(QStringLiteral("Picture5"));
    ASSERT_FALSE(panel->isHidden());
    // scaled() maps design units to this window's pixels, centring offset included. Equality means
    // the panel lies over the design and not against the window's left edge.
    EXPECT_EQ(panel->geometry(), window().scaled({0, 0, 15375, 11235}));
    // The pictures are for looking at; only whether the save succeeded is checked.
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    EXPECT_TRUE(window().grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/namesel_waiting_1920x1080.png"));
}

TEST_F(NameselTest, RendersToAPicture) {
    writeRoster({
        QStringLiteral("3,2019,0,0,\"佐藤 一郎\",0,,"),
        QStringLiteral("4,2017,0,0,\"山田花子\",0,,"),
        QStringLiteral("5,2020,0,0,\"木村\",0,,"),
        QStringLiteral("6,2013,0,0,\"長い名前の生徒です\",0,,"),
        QStringLiteral("8,2010,0,0,\"高橋\",0,,"),
    });
    // Runs today, yesterday, five days ago and forty days ago fill both figure columns for most
    // rows.
    writeRuns({{0, 3, 1, 10}, {0, 3, 2, 12}, {5, 3, 1, 20}, {1, 6, 3, 10}, {0, 4, 1, 15}, {40, 8, 2, 9}});
    started();
    window().resize(1024, 768);
    // A chosen row, so that the selection line in the picture shows a name.
    clickRow(2);
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    EXPECT_TRUE(window().grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/namesel.png"));
    window().resize(1920, 1080);  // a wide classroom screen: centred, margins in the window's colour
    EXPECT_TRUE(window().grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/namesel_1920x1080.png"));
    window().resize(1024, 768);
}

}  // namespace
}  // namespace tsubura
