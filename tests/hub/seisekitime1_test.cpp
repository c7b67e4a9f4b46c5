/*
 * Drives the hub window seisekitime1 through its real widgets, found by object name. The tests
 * check what the hub shows, what it asks the navigator to open, and whether it stays ready for
 * keys. HubTest builds shared state, a roster file and a packed results file in a temporary
 * folder, with a fake platform whose clock, messages and printing the tests read back. Everything
 * the hub loads must be set before hub(), which constructs, shows and activates a new window.
 * Calling hub() again replaces the form, and only what went into the shared state carries over.
 * Tests that go through AppNavigator flush deferred deletes, so closed windows are gone before the
 * next check.
 */
#include "hub/windows/seisekitime1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

#include "pdf_reading.h"
#ifndef _WIN32
#include "platform/private_cups.h"
#endif
#include "platform/qt_printing.h"
#include "platform_fakes.h"
#include "hub/run_lines.h"
#include "shell/program_definition.h"
#include "shell/shared_state.h"
#include "shell/windows/app_navigator.h"
#include "store/result_record.h"
#include "store/level_criteria.h"
#include "store/results_store.h"
#include "teacher/windows/FrmTimeData.h"
#include "test_support.h"
#include "window_manager.h"

namespace tsubura {
namespace {

// Runs are stored relative to this moment, and the fake clock is set to it, so "today" for the hub
// is 2026-12-10.
const QDateTime kNow(QDate(2026, 12, 10), QTime(16, 0));

// One run to store: how many days before kNow it falls, the student number, the level and the
// seconds.
struct StoredRun {
    int daysAgo;
    int student;
    int level;
    std::int32_t seconds;
};

// Seven levels, a small roster (students 1..3 born 2018, 2013, 2012: 小2, 中1, 中2) and a results
// file in a temporary folder; student 1 is working unless a test says otherwise.
class HubTest : public ::testing::Test {
protected:
    HubTest() {
        fake.clock.setNow(kNow);
        // The program data folder and the data root both point at the temporary folder, so the
        // roster, criteria and results files the hub reads are the ones the tests write there.
        state->folders.programDataDir = dir.path();
        state->folders.dataRoot = dir.path();
        state->schoolYear = 2026;
        state->seasonColour = 12648384;
        state->schoolLabel = QStringLiteral("さくら教室");
        defineProgram(*state);
        defineLevelCatalogue(*state);
        test::setPlainCriteria(*state);
        // Every level gets a goal of 10 runs and 100 points; LoadShows reads these back as
        // "10回/100点".
        for (int level = 1; level <= 7; ++level) {
            state->criteria[std::size_t(level)].clearPoints = 100;
            state->criteria[std::size_t(level)].clearCount = 10;
        }
        addStudent(1, QStringLiteral("青木 太郎"), 2018);
        addStudent(2, QStringLiteral("井上 花子"), 2013);
        addStudent(3, QStringLiteral("上田 次郎"), 2012);
        state->currentStudentNo = 1;
        // The name is padded with spaces; the header label shows it trimmed, as "小２ 青木 太郎".
        state->currentStudentName = QStringLiteral("青木 太郎           ");
        state->currentStudentGrade = QStringLiteral("小２");
        state->gradeFilterText = QStringLiteral("全学年");
        // Twenty-five minutes before kNow, which the hub shows as "起動後25分".
        state->loginMoment = kNow.addSecs(-25 * 60);
        // An empty results file, so a hub opened without writeRuns finds the file and counts no
        // runs.
        writeRuns({});
    }

    // A student in the loaded tables and in the roster file, which the report panel reads anew.
    void addStudent(int number, const QString &name, int birthYear) {
        // The roster position counts from 1, while names and birth years are keyed by student
        // number.
        const int position = ++state->rosterCount;
        state->rosterNumbers[std::size_t(position)] = number;
        state->rosterNames[std::size_t(number)] = name;
        state->rosterBirthYears[std::size_t(number)] = std::int16_t(birthYear);
        // The file line holds the number, the birth year and the quoted name among fixed fields.
        // The whole list is rewritten on every call, so the file holds every student added so far.
        rosterLines_ << QStringLiteral("%1,%2,0,0,\"%3\",0,\"\",\"\"").arg(number).arg(birthYear).arg(name);
        dir.writeText(QStringLiteral("新名簿.txt"), rosterLines_);
    }
    QStringList rosterLines_;

    void writeRuns(const std::vector<StoredRun> &runs) const {
        QByteArray bytes;
        for (const StoredRun &r : runs) {
            const PackedRecord p =
                packRecord(makeResultRecord(kNow.addDays(-r.daysAgo).addSecs(-600), r.student, r.level, r.seconds, QString()));
            // Records are joined in the given order, kRecordSize bytes each, and replace the whole
            // results file.
            bytes.append(p.data(), kRecordSize);
        }
        dir.writeBytes(kResultsFileName, bytes);
    }

    // A new hub through its load and activation.
    seisekitime1 &hub() {
        // The previous hub is destroyed only after the new one is built. The scroll position and
        // the other values in the shared state are what tie the two hubs together.
        form = std::make_unique<seisekitime1>(*state, fake.platform, navigator);
        form->show();
        form->activate();
        return *form;
    }

    template <typename T>
    T *control(const QString &name) {
        // A missing name is recorded as a test failure that carries the name, and null is returned
        // to the caller.
        T *found = form->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString text(const QString &name) { return control<QLabel>(name)->text(); }
    QPushButton *start(int level) { return control<QPushButton>(QStringLiteral("Command4_%1").arg(level)); }
    QStringList lines(int level) {
        QStringList out;
        QListWidget *list = control<QListWidget>(QStringLiteral("List5_%1").arg(level));
        for (int i = 0; i < list->count(); ++i) out.append(list->item(i)->text());
        return out;
    }
    // The start button's left edge in form coordinates, used to tell which columns are in view.
    int leftOf(int level) { return start(level)->mapTo(form.get(), QPoint(0, 0)).x(); }

    void render(const QString &name) {
        QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
        // Saves an image of the whole form in the render folder; whether the save worked is not
        // checked here.
        form->grab().save(QStringLiteral(TSUBURA_RENDER_DIR "/") + name);
    }

    test::TempDir dir;
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    test::FakePlatform fake;
    test::NavigatorRecorder navigator;
    std::unique_ptr<seisekitime1> form;
};

// Student 1 with a few weeks of runs on three levels, getting faster; the others a run or two.
std::vector<StoredRun> reportRuns() {
    std::vector<StoredRun> runs;
    // On every second day from 60 down to 2 days ago, student 1 runs levels 1..3, and the seconds
    // fall as the days do. For level 1 that is 20 + 5 + 20 + 4 = 49 at day 60 and 20 + 5 + 0 + 2 =
    // 27 at day 2.
    for (int day = 60; day >= 1; day -= 2)
        for (int level = 1; level <= 3; ++level) runs.push_back({day, 1, level, 20 + level * 5 + day / 3 + (day % 7)});
    // Each of the other two students gets one run, on level 1 and on level 2.
    runs.push_back({5, 2, 1, 22});
    runs.push_back({3, 3, 2, 30});
    return runs;
}

TEST_F(HubTest, LoadShowsTheSelectorsAndTheStaticTexts) {
    // Level 3's 9999 points show as the dashed goal "--------". Level 2 shows its own count, its
    // points and the multiplier 1.5.
    state->criteria[3].clearPoints = 9999;
    state->criteria[2].clearPoints = 200;
    state->criteria[2].clearCount = 12;
    state->criteria[2].pointMultiplier = 1.5f;
    seisekitime1 &w = hub();

    // Period code 3 goes with the month entry that the period selector shows.
    EXPECT_EQ(w.periodCode(), 3);
    QComboBox *filter = control<QComboBox>(QStringLiteral("Combo1"));
    ASSERT_EQ(filter->count(), 12);
    // Twelve grade filters: 中学生全体 second and 小１ last.
    EXPECT_EQ(filter->itemText(1), QStringLiteral("中学生全体"));
    EXPECT_EQ(filter->itemText(11), QStringLiteral("小１"));
    EXPECT_EQ(filter->currentText(), QStringLiteral("全学年"));
    QComboBox *period = control<QComboBox>(QStringLiteral("Combo2"));
    EXPECT_EQ(period->currentText(), QStringLiteral("　　１ヶ月間の全成績"));
    ASSERT_EQ(period->count(), 5);
    EXPECT_EQ(period->itemText(0), QStringLiteral("　　　今週の全成績"));
    EXPECT_EQ(period->itemText(4), QStringLiteral("　　今までの全成績\""));

    EXPECT_EQ(start(7)->text(), QStringLiteral("ｽﾀｰﾄ(&7)"));
    EXPECT_EQ(text(QStringLiteral("Label3_5")), QStringLiteral("せいれつ１"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label3_5"))->toolTip(), QStringLiteral("せいれつ１"));
    EXPECT_EQ(text(QStringLiteral("Label7_1")), QStringLiteral("目標=20秒 10回/100点(×1)"));
    EXPECT_EQ(text(QStringLiteral("Label7_2")), QStringLiteral("目標=20秒 12回/200点(×1.5)"));
    EXPECT_EQ(text(QStringLiteral("Label7_3")), QStringLiteral("目標=20秒 --------"));
    // With no stored runs, the recent-days figure is zero runs and zero points.
    EXPECT_EQ(text(QStringLiteral("Label8_1")), QStringLiteral("最近7日=0回 / 0点"));
    EXPECT_EQ(text(QStringLiteral("Label11")), QStringLiteral("ツブラ"));
    EXPECT_EQ(text(QStringLiteral("Label12")), QStringLiteral("小２ 青木 太郎"));
    EXPECT_EQ(text(QStringLiteral("Label13")), QStringLiteral("さくら教室:1"));
    EXPECT_EQ(text(QStringLiteral("Label17")), QStringLiteral("起動後25分"));
    // Both pictures stay hidden on a plain load.
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture2"))->isHidden());
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture6"))->isHidden());
    // A ready flag of 1 after activation means keys are taken from here on.
    EXPECT_EQ(w.readyFlag(), 1);
}

TEST_F(HubTest, ColumnsAreFourInViewAndScrollToTheRight) {
    seisekitime1 &w = hub();
    ASSERT_EQ(w.width(), 1024);
    QScrollBar *bar = control<QScrollBar>(QStringLiteral("HScroll1"));
    // Seven levels with four columns in view give first-column values 1..4.
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_EQ(bar->value(), 1);
    // 3456 units are 230.4 px; the margin 307 units 20 px.
    EXPECT_EQ(leftOf(1), 20);
    EXPECT_NEAR(start(1)->width(), 230, 1);
    EXPECT_NEAR(leftOf(4), 20 + 3 * 230.4, 1);
    EXPECT_NEAR(leftOf(2) - leftOf(1), 230.4, 1);
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label10_1"))->x(), 115);  // half a column in

    // Moving the bar updates firstVisibleColumn in the shared state, which the next hub reads.
    bar->setValue(4);
    EXPECT_EQ(state->firstVisibleColumn, 4);
    EXPECT_EQ(leftOf(4), 20);
    EXPECT_NEAR(leftOf(7), 20 + 3 * 230.4, 1);
    // Columns to the left of the first visible one are placed at or past the right edge.
    for (int level = 1; level <= 3; ++level) EXPECT_GE(leftOf(level), w.width()) << level;

    // The next hub opens where this one was left.
    hub();
    EXPECT_EQ(control<QScrollBar>(QStringLiteral("HScroll1"))->value(), 4);
    EXPECT_EQ(leftOf(4), 20);
}

TEST_F(HubTest, ArrowKeysScrollTheColumnsAndTabReachesTheSelectorsWithAVisibleMark) {
    seisekitime1 &w = hub();
    QScrollBar *bar = control<QScrollBar>(QStringLiteral("HScroll1"));
    // Left at column 1 stays at 1, and Right stops at 4, the last first column when seven levels
    // show four at a time.
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Left, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 3},
                                             {Qt::Key_Right, 4}, {Qt::Key_Right, 4}, {Qt::Key_Left, 3}};
    for (const auto &[key, first] : steps) {
        // Keys go to start(2), which stays in view through every step here.
        QTest::keyClick(start(2), key);
        EXPECT_EQ(bar->value(), first);
        EXPECT_EQ(state->firstVisibleColumn, first);
    }
    EXPECT_EQ(leftOf(3), 20);

    // Tab from the first start button comes round to both selectors; the mark frames each.
    w.activateWindow();
    start(3)->setFocus();
    QComboBox *filter = control<QComboBox>(QStringLiteral("Combo1"));
    QComboBox *period = control<QComboBox>(QStringLiteral("Combo2"));
    // Choosing the third sub-view shows the period selector, so Tab has both selectors to reach.
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_3")), Qt::LeftButton);
    ASSERT_TRUE(period->isVisible());
    bool filterReached = false, periodReached = false;
    // Sixty presses bound the walk, so a focus chain that never reaches a selector fails instead
    // of looping.
    for (int i = 0; i < 60 && !(filterReached && periodReached); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        filterReached |= QApplication::focusWidget() == filter;
        periodReached |= QApplication::focusWidget() == period;
    }
    EXPECT_TRUE(filterReached);
    EXPECT_TRUE(periodReached);
    QWidget *mark = control<QWidget>(QStringLiteral("FocusMark"));
    EXPECT_TRUE(mark->isVisible());
    // The mark's rectangle must enclose the focused widget's rectangle in form coordinates.
    EXPECT_TRUE(mark->geometry().contains(QRect(QApplication::focusWidget()->mapTo(form.get(), QPoint(0, 0)),
                                                QApplication::focusWidget()->size())));

    // A start button scrolled out of view hands the focus to the nearest one in view, framed.
    bar->setValue(1);
    start(1)->setFocus();
    EXPECT_TRUE(mark->isVisible());
    // Right scrolls to column 2, which takes start(1) out of view, so focus moves on to start(2).
    QTest::keyClick(start(1), Qt::Key_Right);
    EXPECT_EQ(w.focusWidget(), start(2));
    EXPECT_TRUE(mark->isVisible());
}

TEST_F(HubTest, TabGoesThroughTheControlsInViewInReadingOrderFromTheSameFirstOne) {
    // The fixed order of the header controls, from the display kind through the order option.
    const std::string header = "Option2_1 Combo1 Command1 Option1_1 ";
    seisekitime1 &w = hub();
    w.activateWindow();
    // Only the four start buttons in view follow the header.
    EXPECT_EQ(test::tabWalk(w), header + "Command4_1 Command4_2 Command4_3 Command4_4");

    // Scrolled, with a start button focused: the next hub opens on the same first control, and
    // Tab skips the columns out of view.
    control<QScrollBar>(QStringLiteral("HScroll1"))->setValue(3);
    start(4)->setFocus();
    seisekitime1 &next = hub();
    next.activateWindow();
    // The new hub opens on Option2_1, not on the start button that was focused in the old one.
    EXPECT_EQ(next.focusWidget(), control<QRadioButton>(QStringLiteral("Option2_1")));
    EXPECT_EQ(test::tabWalk(next), header + "Command4_3 Command4_4 Command4_5 Command4_6");

    // The period's runs add their selector, and Tab reaches the checked option of each group.
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_0")), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_3")), Qt::LeftButton);
    control<QRadioButton>(QStringLiteral("Option2_0"))->setFocus();
    // Only the checked option of each group is in the chain, and the period selector follows
    // Option1_3.
    EXPECT_EQ(test::tabWalk(next),
              "Option2_0 Combo1 Command1 Option1_3 Combo2 Command4_3 Command4_4 Command4_5 Command4_6");
}

TEST_F(HubTest, ATeacherReachesTheReportAndThePasswordPanelByKeysAlone) {
    writeRuns(reportRuns());
    // A name beginning with ★ counts as a teacher here, so Command8 is there for the last part.
    state->currentStudentName = QStringLiteral("★先生");
    seisekitime1 &w = hub();
    w.activateWindow();
    QRadioButton *kind = control<QRadioButton>(QStringLiteral("Option2_1"));
    // Right moves within the display kinds and chooses "個人ﾀｲﾑ"; Enter on "グラフ" opens the report.
    QTest::keyClick(kind, Qt::Key_Right);
    EXPECT_EQ(text(QStringLiteral("Label5")), QStringLiteral("個人別ﾀｲﾑ"));
    EXPECT_EQ(w.focusWidget(), control<QRadioButton>(QStringLiteral("Option2_2")));
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(w.focusWidget(), control<QPushButton>(QStringLiteral("Command20")));
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(control<QWidget>(QStringLiteral("Picture11"))->isVisible());

    // The start buttons under the report are out of Tab's way.
    EXPECT_EQ(test::tabWalk(w), "Command20 Command1 Option1_1 Command8 List3 Command25 Command24_0 Command24_1 "
                                "Command18 Option2_2 Combo1");
    control<QPushButton>(QStringLiteral("Command25"))->setFocus();
    // Space on Command25 shows the other-students list, List2, which then joins the chain after
    // List3.
    QTest::keyClick(w.focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(control<QListWidget>(QStringLiteral("List2"))->isVisible());
    control<QWidget>(QStringLiteral("List3"))->setFocus();
    EXPECT_EQ(test::tabWalk(w), "List3 List2 Command24_0 Command24_1 Command18 Option2_2 Combo1 Command20 Command1 "
                                "Option1_1 Command8");
    control<QPushButton>(QStringLiteral("Command18"))->setFocus();
    // Enter on Command18 closes the report.
    QTest::keyClick(w.focusWidget(), Qt::Key_Enter);
    EXPECT_FALSE(control<QWidget>(QStringLiteral("Picture11"))->isVisible());

    // "データ処理" by Enter: the password box takes the keys, the panel's buttons follow it.
    control<QPushButton>(QStringLiteral("Command8"))->setFocus();
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), control<QLineEdit>(QStringLiteral("Text2")));
    // The password box has the focus, and the panel's Command9_0, Command9_1 and Command10 come
    // straight after it.
    EXPECT_EQ(test::tabWalk(w), "Text2 Command9_0 Command9_1 Command10 Option2_2 Combo1 Command20 Command1 "
                                "Option1_1 Command8");
}

TEST_F(HubTest, ArrowsOnASelectorChooseWithinItsGroupAndScrollNothing) {
    seisekitime1 &w = hub();
    w.activateWindow();
    QScrollBar *bar = control<QScrollBar>(QStringLiteral("HScroll1"));
    bar->setValue(2);
    // Finds a radio button by its plain name.
    const auto option = [this](const char *name) { return control<QRadioButton>(QLatin1String(name)); };
    // Left on the first option stays there. The third order option shows the period selector with
    // an empty heading, and Right on it changes nothing.
    const struct {
        const char *from;
        Qt::Key key;
        const char *checked;
        QString heading;
    } cases[] = {
        {"Option2_1", Qt::Key_Left, "Option2_0", QStringLiteral("ベスト成績")},
        {"Option2_0", Qt::Key_Left, "Option2_0", QStringLiteral("ベスト成績")},
        {"Option1_1", Qt::Key_Right, "Option1_2", QStringLiteral("本日の成績")},
        {"Option1_2", Qt::Key_Down, "Option1_3", QString()},
        {"Option1_3", Qt::Key_Right, "Option1_3", QString()},
        {"Option1_3", Qt::Key_Up, "Option1_2", QStringLiteral("本日の成績")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.key));
        option(c.from)->setFocus();
        QTest::keyClick(option(c.from), c.key);
        EXPECT_TRUE(option(c.checked)->isChecked());
        EXPECT_EQ(w.focusWidget(), option(c.checked));
        EXPECT_EQ(text(QStringLiteral("Label5")), c.heading);
        // No arrow on a selector moves the columns away from 2.
        EXPECT_EQ(bar->value(), 2);
    }
    // On the period selector Up and Down choose the period; Left and Right leave it as it is.
    option("Option1_2")->setFocus();
    QTest::keyClick(option("Option1_2"), Qt::Key_Right);
    QComboBox *period = control<QComboBox>(QStringLiteral("Combo2"));
    ASSERT_TRUE(period->isVisible());
    period->setFocus();
    // Down moves the period from code 3 to 4, and Right on the selector then leaves it there.
    QTest::keyClick(period, Qt::Key_Down);
    EXPECT_EQ(w.periodCode(), 4);
    QTest::keyClick(period, Qt::Key_Right);
    EXPECT_EQ(w.periodCode(), 4);
    EXPECT_EQ(bar->value(), 2);

    // Enter presses the focused option, as Space does.
    option("Option2_2")->setFocus();
    // Return checks the option and changes the heading, as a click would.
    QTest::keyClick(option("Option2_2"), Qt::Key_Return);
    EXPECT_TRUE(option("Option2_2")->isChecked());
    EXPECT_EQ(text(QStringLiteral("Label5")), QStringLiteral("個人別ﾀｲﾑ"));
}

TEST_F(HubTest, EachSelectorGroupKeepsOneOptionChecked) {
    seisekitime1 &w = hub();
    const auto checked = [this](const QString &group, int first, int last) {
        QStringList names;
        for (int i = first; i <= last; ++i)
            if (control<QRadioButton>(group + QString::number(i))->isChecked()) names << group + QString::number(i);
        return names;
    };
    QRadioButton *points = control<QRadioButton>(QStringLiteral("Option2_1"));
    // Clicking a checked option again leaves it checked, so each group keeps exactly one checked.
    QTest::mouseClick(points, Qt::LeftButton);
    EXPECT_EQ(checked(QStringLiteral("Option2_"), 0, 2), QStringList{"Option2_1"});
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_2")), Qt::LeftButton);
    // The second click on Option1_2 must not uncheck it.
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_2")), Qt::LeftButton);
    EXPECT_EQ(checked(QStringLiteral("Option2_"), 0, 2), QStringList{"Option2_1"});
    EXPECT_EQ(checked(QStringLiteral("Option1_"), 1, 3), QStringList{"Option1_2"});

    // The time view stays the time view through a grade filter change.
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_0")), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_0")), Qt::LeftButton);
    // Called directly, as the combo's handler would be. The kind stays 1, and the heading keeps
    // the today view chosen before.
    w.gradeFilterChosen(QStringLiteral("中１"));
    EXPECT_EQ(w.displayKind(), 1);
    EXPECT_EQ(checked(QStringLiteral("Option2_"), 0, 2), QStringList{"Option2_0"});
    EXPECT_EQ(text(QStringLiteral("Label5")), QStringLiteral("本日の成績"));
}

TEST_F(HubTest, KeysInTheReportRedrawItAndStartNothing) {
    writeRuns(reportRuns());
    seisekitime1 &w = hub();
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_2")), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command20")), Qt::LeftButton);
    QListWidget *levels = control<QListWidget>(QStringLiteral("List3"));
    levels->setFocus();
    // Makes level 1 the current row without touching the selection, so {1, 2, 3} stays selected
    // and Space acts on row 0.
    levels->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    const QImage before = w.report().picture()->page();
    // Space takes level 1 out, as a click does, and the picture is drawn again without it.
    QTest::keyClick(levels, Qt::Key_Space);
    EXPECT_EQ(w.report().selectedLevels(), (std::vector<int>{2, 3}));
    EXPECT_NE(w.report().picture()->page(), before);
    QTest::keyClick(levels, Qt::Key_Space);
    EXPECT_EQ(w.report().selectedLevels(), (std::vector<int>{1, 2, 3}));
    // Selecting level 1 again draws the same image as before, pixel for pixel.
    EXPECT_EQ(w.report().picture()->page(), before);

    // Digits typed in its lists look for a line; they start no level.
    QTest::keyClick(levels, Qt::Key_2);
    QTest::keyClick(control<QPushButton>(QStringLiteral("Command25")), Qt::Key_Space);
    QTest::keyClicks(control<QListWidget>(QStringLiteral("List2")), QStringLiteral("31"));
    // No exercise was asked for, and the hub stays ready.
    EXPECT_EQ(navigator.count(QStringLiteral("exercise")), 0);
    EXPECT_EQ(w.readyFlag(), 1);
}

TEST_F(HubTest, TheWindowManagersCloseButtonIsTheBackButton) {
    seisekitime1 &w = hub();
    // The close is refused: it returns false, the window stays visible and the navigator is asked
    // for nameSelection.
    EXPECT_FALSE(test::closeFromWindowManager(w));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("nameSelection")});

    // Not while the hub is busy; the program's own close still closes it.
    hub();
    // startLevel makes the hub busy; the window manager's close is then refused with no navigator
    // call.
    form->startLevel(1);
    navigator.calls.clear();
    EXPECT_FALSE(test::closeFromWindowManager(*form));
    EXPECT_TRUE(navigator.calls.isEmpty());
    // close() from the program returns true.
    EXPECT_TRUE(form->close());
}

TEST_F(HubTest, KeysStartExistingLevelsAndGoBack) {
    struct Case {
        Qt::Key key;
        QString text;
        QStringList calls;
        int level;
    };
    // 8 is past the seven levels, and both A cases find no level. 7 and 1 start their levels, and
    // 0 goes back to name selection.
    const Case cases[] = {
        {Qt::Key_8, QStringLiteral("8"), {}, 0},
        {Qt::Key_A, QStringLiteral("A"), {}, 0},
        {Qt::Key_A, QStringLiteral("a"), {}, 0},  // level 10 does not exist
        {Qt::Key_7, QStringLiteral("7"), {QStringLiteral("exercise")}, 7},
        {Qt::Key_1, QStringLiteral("1"), {QStringLiteral("exercise")}, 1},
        {Qt::Key_0, QStringLiteral("0"), {QStringLiteral("nameSelection")}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        navigator.calls.clear();
        // Reset for each case. Every case opens a new hub, because starting a level leaves the old
        // one not ready.
        state->currentLevel = 0;
        hub();
        // Shift is added only for the upper-case A, so the two A cases differ in modifier and
        // text.
        QTest::keyClick(start(2), c.key, c.key == Qt::Key_A && c.text == QStringLiteral("A") ? Qt::ShiftModifier
                                                                                             : Qt::NoModifier);
        EXPECT_EQ(navigator.calls, c.calls);
        EXPECT_EQ(state->currentLevel, c.level);
    }
}

TEST_F(HubTest, AKeyPressedDuringActivationIsIgnored) {
    form = std::make_unique<seisekitime1>(*state, fake.platform, navigator);
    form->show();
    // The key is queued before activate, so it is pending while activation runs and must start
    // nothing.
    QCoreApplication::postEvent(form.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, "3"));
    form->activate();
    EXPECT_TRUE(navigator.calls.isEmpty());
    EXPECT_EQ(state->currentLevel, 0);

    // Once activated, a real press of 3 starts an exercise.
    QTest::keyClick(form.get(), Qt::Key_3);
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("exercise")});
    EXPECT_EQ(form->readyFlag(), 0);  // starting a level makes the hub deaf again
}

// A key held down in the window before (the name list's "1") reaches the hub only as repeats: it
// neither starts a level nor goes back; the arrows keep scrolling.
TEST_F(HubTest, ARepeatOfAHeldKeyStartsNothing) {
    hub();
    for (const auto &[key, text] : {std::pair{Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_0, "0"}})
        QTest::simulateEvent(start(2), true, key, Qt::NoModifier, QString::fromLatin1(text), true);
    EXPECT_TRUE(navigator.calls.isEmpty()) << navigator.calls.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(form->readyFlag(), 1);

    // A repeated Right still scrolls, to column 2.
    QTest::simulateEvent(start(2), true, Qt::Key_Right, Qt::NoModifier, QString(), true);
    EXPECT_EQ(state->firstVisibleColumn, 2);
    QTest::keyClick(start(2), Qt::Key_2);
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("exercise")});
}

TEST_F(HubTest, TheTitleLabelStartsTheLevelAndClosesTheHub) {
    hub();
    // A left press and release on level 2's title starts level 2.
    QTest::mouseClick(control<QLabel>(QStringLiteral("Label3_2")), Qt::LeftButton);
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("exercise")});
    EXPECT_EQ(state->currentLevel, 2);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->readyFlag(), 0);  // one start: not ready until activated anew
}

TEST_F(HubTest, OnlyALeftClickPressedAndReleasedOnATitleStartsItsLevel) {
    hub();
    auto *title2 = control<QLabel>(QStringLiteral("Label3_2"));
    // Right and middle clicks start nothing.
    QTest::mouseClick(title2, Qt::RightButton);
    QTest::mouseClick(title2, Qt::MiddleButton);
    // Pressed on the title, released outside it.
    QTest::mousePress(title2, Qt::LeftButton);
    QTest::mouseRelease(title2, Qt::LeftButton, {}, QPoint(title2->width() + 40, title2->height() / 2));
    // Released on a title that the press did not go down on.
    QTest::mouseRelease(control<QLabel>(QStringLiteral("Label3_3")), Qt::LeftButton);
    EXPECT_TRUE(navigator.calls.isEmpty());
    // A full left click on the same title starts level 2, so the earlier presses left nothing
    // pending.
    QTest::mouseClick(title2, Qt::LeftButton);
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("exercise")});
}

TEST_F(HubTest, TwoQuickPressesOfALevelKeyStartOneExercise) {
    hub();
    // The second press waits in the queue and arrives while the first start lets events run.
    QCoreApplication::postEvent(form.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, "2"));
    // This press is delivered at once. The queued one arrives during the start it causes and is
    // ignored.
    QTest::keyClick(form.get(), Qt::Key_2);
    QCoreApplication::processEvents();
    // A later 3 starts nothing either, since the hub is no longer ready.
    QTest::keyClick(form.get(), Qt::Key_3);
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("exercise")});
    EXPECT_EQ(state->currentLevel, 2);
}

TEST_F(HubTest, KeysTypedWhileTheHubOpensReachNoButton) {
    form = std::make_unique<seisekitime1>(*state, fake.platform, navigator);
    form->show();
    // The focus is on a start button, where a stray Space or Return would press it.
    start(1)->setFocus();
    // A second Enter or space of the judgement screen, waiting in the queue.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return})
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(start(1), new QKeyEvent(type, key, Qt::NoModifier));
    // The queued presses and releases are pending when activate runs, and no navigator call
    // results.
    form->activate();
    EXPECT_TRUE(navigator.calls.isEmpty());
}

TEST_F(HubTest, ALevelWithoutAMinimumTimeIsRefusedWithTheCriteriaFile) {
    state->criteria[3].minTime = 0;
    // Opened through AppNavigator, so the real start path with its criteria check runs.
    AppNavigator app(*state, fake.platform);
    app.showHub();
    QPointer<seisekitime1> shown;
    // The hub is found as the visible top-level seisekitime1, since the navigator builds it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *h = qobject_cast<seisekitime1 *>(w); h && h->isVisible()) shown = h;
    ASSERT_NE(shown, nullptr);
    shown->startLevel(3);
    ASSERT_EQ(fake.messages.shown.size(), 1);
    EXPECT_TRUE(fake.messages.shown[0].text.contains(QStringLiteral("レベル3")));
    // The message names level 3 and the criteria file's full path in the data folder.
    EXPECT_TRUE(fake.messages.shown[0].text.contains(dir.file(QStringLiteral("タイム回数データ.txt"))));
    EXPECT_EQ(shown->readyFlag(), 1);
    EXPECT_TRUE(shown->isVisible());
    app.closeHub();
    // Deferred deletes are sent so the hub closed by closeHub is destroyed inside the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(HubTest, FiguresShowDashesWithoutRunsAndCountsWithThem) {
    // Student 1 runs level 1 twice today and once 3 days ago, level 2 two days ago, and level 9
    // today. Student 2 runs level 3 today.
    writeRuns({{0, 1, 1, 10}, {0, 1, 1, 15}, {3, 1, 1, 12}, {2, 1, 2, 10}, {0, 1, 9, 10}, {0, 2, 3, 10}});
    hub();
    EXPECT_EQ(state->todayTotalCount, 3);  // level 9 has no column but counts
    EXPECT_EQ(text(QStringLiteral("Label18")), QStringLiteral("本日総回数＝3回"));
    // The points come from the state's own totals, so these checks cover the labels' counts and
    // layout, not the scoring.
    const QString todayPoints = QString::number(state->todayPoints(1, 1));
    const QString totalPoints = QString::number(state->totalPoints(1, 1));
    // The today column counts today's two level-1 runs; the total column counts all three.
    EXPECT_EQ(text(QStringLiteral("Label14_1")), QStringLiteral("2回/") + todayPoints + QStringLiteral("点"));
    EXPECT_EQ(text(QStringLiteral("Label15_1")), QStringLiteral("3回/") + totalPoints + QStringLiteral("点"));
    // All three level-1 runs fall within the last seven days.
    EXPECT_EQ(text(QStringLiteral("Label8_1")), QStringLiteral("最近7日=3回 / ") + totalPoints + QStringLiteral("点"));
    // No run today on level 2 gives five dashes. No run at all on level 3 gives six in the total
    // too, as student 2's run does not count for student 1.
    EXPECT_EQ(text(QStringLiteral("Label14_2")), QStringLiteral("-----"));
    EXPECT_EQ(text(QStringLiteral("Label15_2")), QStringLiteral("1回/") + QString::number(state->totalPoints(2, 1)) +
                                                     QStringLiteral("点"));
    EXPECT_EQ(text(QStringLiteral("Label14_3")), QStringLiteral("-----"));
    EXPECT_EQ(text(QStringLiteral("Label15_3")), QStringLiteral("------"));
    EXPECT_EQ(text(QStringLiteral("Label9_1")), QStringLiteral("今日"));
    EXPECT_EQ(text(QStringLiteral("Label10_1")), QStringLiteral("今まで"));
}

TEST_F(HubTest, OpensOnTheCumulativePointsRankingWithTheStudentMarked) {
    // Student 2 runs level 1 today; student 1 runs it yesterday and, slower, today.
    writeRuns({{0, 2, 1, 10}, {1, 1, 1, 10}, {0, 1, 1, 18}});
    seisekitime1 &w = hub();
    // The hub opens on points (display kind 2), ordered by total (order 1).
    EXPECT_EQ(w.displayKind(), 2);
    EXPECT_EQ(w.pointsOrder(), 1);
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("Option2_1"))->isChecked());
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("Option1_1"))->isChecked());
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("Option1_1"))->text(), QStringLiteral("累計順"));
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("Option1_2"))->text(), QStringLiteral("本日順"));
    EXPECT_EQ(text(QStringLiteral("Label5")), QStringLiteral("獲得ポイント（今まで順位）"));
    for (int level = 1; level <= 7; ++level) {
        // Every column must equal what rankingLines gives for the same view and filter, so the
        // widget shows those lines unchanged.
        EXPECT_EQ(lines(level), rankingLines(*state, level, RankingView::PointsTotal, 1, QStringLiteral("全学年")));
        EXPECT_TRUE(control<QListWidget>(QStringLiteral("List5_%1").arg(level))->isVisible());
    }
    // Three lines, though only two students ran level 1.
    ASSERT_EQ(lines(1).size(), 3);
    EXPECT_TRUE(lines(1)[0].contains(QStringLiteral("●")));  // 11 + 5 points beat 11
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("Command1"))->isEnabled());
}

TEST_F(HubTest, SelectorsSwitchViewsAndTheGradeFilterReappliesThem) {
    // Student 2, the 中1 student, runs level 1 today; student 1 ran it yesterday; student 3 runs
    // level 2 today.
    writeRuns({{0, 2, 1, 10}, {1, 1, 1, 12}, {0, 3, 2, 30}});
    seisekitime1 &w = hub();

    // Option2_0 switches to the time view (kind 1), which renames the order options.
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_0")), Qt::LeftButton);
    EXPECT_EQ(w.displayKind(), 1);
    EXPECT_EQ(text(QStringLiteral("Label5")), QStringLiteral("ベスト成績"));
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("Option1_1"))->text(), QStringLiteral("BEST表示"));
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("Option1_2"))->text(), QStringLiteral("本日のみ"));
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("Option1_3"))->text(), QStringLiteral("オール表示"));
    EXPECT_EQ(lines(1), rankingLines(*state, 1, RankingView::Time, 1, QStringLiteral("全学年")));

    // The filter re-runs the time view: only the 中1 student is left.
    control<QComboBox>(QStringLiteral("Combo1"))->setCurrentIndex(5);
    w.gradeFilterChosen(QStringLiteral("中１"));
    EXPECT_EQ(lines(1), rankingLines(*state, 1, RankingView::Time, 1, QStringLiteral("中１")));
    ASSERT_EQ(lines(1).size(), 1);
    EXPECT_TRUE(lines(1)[0].contains(QStringLiteral("井上")));

    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_1")), Qt::LeftButton);
    // Option1_2 gives points order 2, today's ranking, with the 中１ filter still applied.
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_2")), Qt::LeftButton);
    EXPECT_EQ(w.pointsOrder(), 2);
    EXPECT_EQ(text(QStringLiteral("Label5")), QStringLiteral("獲得ポイント（今日の順位）"));
    EXPECT_EQ(control<QRadioButton>(QStringLiteral("Option1_3"))->text(), QStringLiteral("すべて"));
    EXPECT_EQ(lines(1), rankingLines(*state, 1, RankingView::PointsToday, 1, QStringLiteral("中１")));

    // The period acts only on sub-view 3, which shows the period selector.
    QComboBox *period = control<QComboBox>(QStringLiteral("Combo2"));
    // While the period selector is hidden, the chosen period is ignored and the code stays 3.
    w.choosePeriod(0);
    EXPECT_EQ(w.periodCode(), 3);
    EXPECT_TRUE(period->isHidden());
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_3")), Qt::LeftButton);
    EXPECT_TRUE(period->isVisible());
    EXPECT_EQ(text(QStringLiteral("Label5")), QString());
    // With the selector shown, index 3 gives code 4.
    w.choosePeriod(3);
    EXPECT_EQ(w.periodCode(), 4);

    // Option2_2 shows the graph button and hides the period selector, while the back and start
    // buttons stay usable.
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_2")), Qt::LeftButton);
    EXPECT_EQ(text(QStringLiteral("Label5")), QStringLiteral("個人別ﾀｲﾑ"));
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("Command20"))->isVisible());
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("Command20"))->isEnabled());
    EXPECT_TRUE(period->isHidden());
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("Command1"))->isEnabled());
    EXPECT_TRUE(start(1)->isEnabled());
}

TEST_F(HubTest, RunListsShowTodaysThePeriodsAndTheStudentsOwnRuns) {
    // Student 1's level-1 runs fall today (kNoTime), 3 days ago and 40 days ago. Student 2 runs
    // level 1 today, and student 3 runs level 8, which has no column.
    writeRuns({{0, 2, 1, 10}, {0, 1, 1, kNoTime}, {3, 1, 1, 12}, {40, 1, 1, 14}, {0, 3, 8, 30}});
    seisekitime1 &w = hub();
    const QDateTime now = fake.clock.now();
    // The records as stored, so the expected lines come from the same input the hub read.
    const std::vector<ResultRecord> runs = test::storedRecords(*state);

    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_0")), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_2")), Qt::LeftButton);
    EXPECT_EQ(text(QStringLiteral("Label5")), QStringLiteral("本日の成績"));
    // Index 1 picks level 1's list from the expected columns.
    EXPECT_EQ(lines(1), todayRunLines(*state, runs, 1, QStringLiteral("全学年"), now.date())[1]);
    ASSERT_EQ(lines(1).size(), 2);
    // The kNoTime run is listed second, with × in place of seconds.
    EXPECT_TRUE(lines(1)[1].startsWith(QStringLiteral("　　× ")));

    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_3")), Qt::LeftButton);
    // Code 3 lists the month's runs, computed here as 30 days.
    EXPECT_EQ(lines(1), periodRunLines(*state, runs, 1, QStringLiteral("全学年"), now, 30, PeriodLineForm::Time)[1]);
    EXPECT_EQ(lines(1).size(), 3);  // the run 40 days ago is outside the month
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_1")), Qt::LeftButton);
    EXPECT_EQ(lines(1), periodRunLines(*state, runs, 1, QStringLiteral("全学年"), now, 30, PeriodLineForm::Points)[1]);
    // Index 4 widens the period, so the run 40 days back appears as a fourth line.
    w.choosePeriod(4);
    EXPECT_EQ(lines(1).size(), 4);

    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_2")), Qt::LeftButton);
    EXPECT_EQ(lines(1), personalRunLines(*state, runs, 1, QStringLiteral("全学年"), now)[1]);
    // Student 1's own three level-1 runs.
    EXPECT_EQ(lines(1).size(), 3);
}

TEST_F(HubTest, ARefusedStartLeavesTheHubReady) {
    // The recorder reports the exercise as not started.
    navigator.exerciseStarts = false;
    hub();
    QTest::keyClick(form.get(), Qt::Key_2);
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("exercise")});
    // The hub is still ready, and Picture2 stays hidden.
    EXPECT_EQ(form->readyFlag(), 1);
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture2"))->isHidden());
}

TEST_F(HubTest, TheStudentsLineIsScrolledIntoView) {
    // Sixty more students born 2018, each with one level-1 run yesterday.
    for (int number = 10; number < 70; ++number) addStudent(number, QStringLiteral("生徒%1").arg(number), 2018);
    std::vector<StoredRun> runs;
    for (int number = 10; number < 70; ++number) runs.push_back({1, number, 1, 10});
    writeRuns(runs);  // student 1 has no run and comes last
    hub();
    QListWidget *list = control<QListWidget>(QStringLiteral("List5_1"));
    // Sixty-three lines, one per roster student, with student 1 last.
    ASSERT_EQ(list->count(), 63);
    QListWidgetItem *own = list->findItems(QStringLiteral("●"), Qt::MatchContains).value(0);
    ASSERT_NE(own, nullptr);
    // The list scrolled down to bring the ● line into view without selecting it.
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualItemRect(own)));
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST_F(HubTest, ListsOfRunsOpenAtTheirTopEvenWhenTheStudentsRunIsLast) {
    for (int number = 10; number < 70; ++number) addStudent(number, QStringLiteral("生徒%1").arg(number), 2018);
    std::vector<StoredRun> runs;
    for (int number = 10; number < 70; ++number) runs.push_back({0, number, 1, 10});
    // Student 1's run comes after all the others today, so it is the last of the 61 lines.
    runs.push_back({0, 1, 1, 12});
    writeRuns(runs);
    hub();
    QListWidget *list = control<QListWidget>(QStringLiteral("List5_1"));
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_0")), Qt::LeftButton);
    for (const QString &view : {QStringLiteral("Option1_2"), QStringLiteral("Option1_3")}) {
        QTest::mouseClick(control<QRadioButton>(view), Qt::LeftButton);
        ASSERT_EQ(list->count(), 61) << view.toStdString();
        EXPECT_TRUE(list->item(60)->text().contains(QStringLiteral("●"))) << view.toStdString();
        // Lists of runs stay at the top even with the ● line out of view.
        EXPECT_EQ(list->verticalScrollBar()->value(), 0) << view.toStdString();
    }
}

TEST_F(HubTest, OnlyTeachersSeeTheDataButton) {
    struct Case {
        QString name;
        bool teacher;
    };
    const Case cases[] = {
        {QStringLiteral("青木 太郎"), false},
        {QStringLiteral("★管理"), true},
        {QStringLiteral("山田先生"), true},
        {QStringLiteral("先 生"), false},
    };
    // A new hub for each name. The button is visible only in the teacher cases and keeps its text
    // in all of them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        state->currentStudentName = c.name;
        hub();
        EXPECT_EQ(control<QPushButton>(QStringLiteral("Command8"))->isVisible(), c.teacher);
        EXPECT_EQ(control<QPushButton>(QStringLiteral("Command8"))->text(), QStringLiteral("データ処理"));
    }
}

TEST_F(HubTest, ThePasswordMustMatchExactly) {
    struct Case {
        Value stored;
        QString typed;
        bool opens;
    };
    // An exact match opens, including an empty stored value with nothing typed. A missing leading
    // zero, full-width digits or a change of case do not.
    const Case cases[] = {
        {Value::fromItem(QStringLiteral("0123")), QStringLiteral("0123"), true},
        {Value::fromItem(QStringLiteral("0123")), QStringLiteral("123"), false},
        {Value::fromItem(QStringLiteral("0123")), QStringLiteral("０１２３"), false},
        {Value::fromItem(QStringLiteral("Key")), QStringLiteral("key"), false},
        {Value(), QString(), true},
        {Value(), QStringLiteral("0"), false},
    };
    state->currentStudentName = QStringLiteral("★先生");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        state->dataChangePassword = c.stored;
        fake.messages.shown.clear();
        seisekitime1 &w = hub();
        QTest::mouseClick(control<QPushButton>(QStringLiteral("Command8")), Qt::LeftButton);
        QLineEdit *box = control<QLineEdit>(QStringLiteral("Text2"));
        ASSERT_TRUE(box->isVisible());
        // Typed digits stay in the box instead of starting levels or leaving the hub.
        const bool ascii = c.typed.toLatin1() == c.typed.toUtf8();
        if (ascii) QTest::keyClicks(box, c.typed);
        else box->setText(c.typed);
        EXPECT_EQ(box->text(), c.typed);
        // Both panel buttons are pressed, Command9_1 first.
        QTest::mouseClick(control<QPushButton>(QStringLiteral("Command9_1")), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("Command9_0")), Qt::LeftButton);
        if (c.opens) {
            EXPECT_TRUE(fake.messages.texts().isEmpty());
            // Opening records the two navigator calls in that order, with no message.
            EXPECT_EQ(navigator.calls, (QStringList{QStringLiteral("criteriaEditor"), QStringLiteral("dataManager")}));
        } else {
            // A refusal shows the same message once for each button.
            EXPECT_EQ(fake.messages.texts(), QStringList(2, QStringLiteral("パスワードを入力して下さい")));
            EXPECT_TRUE(navigator.calls.isEmpty());
        }
        // The recorder opens nothing, so the panel and the hub remain.
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(w.isVisible());
        navigator.calls.clear();

        // Nothing starts while the panel is open; "戻る" closes it.
        w.startLevel(1);
        EXPECT_TRUE(navigator.calls.isEmpty());
        QTest::mouseClick(control<QPushButton>(QStringLiteral("Command10")), Qt::LeftButton);
        // Command10 closes Picture8.
        EXPECT_FALSE(control<QWidget>(QStringLiteral("Picture8"))->isVisible());
    }
}

TEST_F(HubTest, AnOverusedLevelIsStoppedUnlessTheGoalIsCleared) {
    // Level 2 stops after two runs, level 3 after 30 points and level 7 after one run.
    state->criteria[2].overuseCount = Value(2.0);
    state->criteria[3].overusePoints = Value(30.0);
    state->criteria[7].overuseCount = Value(1.0);
    writeRuns({{0, 1, 2, 10}, {0, 1, 2, 10}, {0, 1, 3, 10}, {0, 1, 3, 10}, {0, 1, 7, 10}});  // level 3: 22 points
    hub();
    // Level 2 reached its count today, so its start button is disabled and the warning box shows.
    EXPECT_FALSE(start(2)->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(QStringLiteral("Text1_2"))->isVisible());
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("Text1_2"))->text(), QStringLiteral("やりすぎ禁止"));
    // Level 3's 22 points are below 30, so it stays open.
    EXPECT_TRUE(start(3)->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(QStringLiteral("Text1_3"))->isVisible());
    EXPECT_TRUE(start(7)->isEnabled());  // the last level is never stopped
    EXPECT_FALSE(control<QLineEdit>(QStringLiteral("Text1_7"))->isVisible());
    EXPECT_EQ(state->finalLevelCleared, 0);

    // Neither the key nor a click starts the stopped level.
    QTest::keyClick(form.get(), Qt::Key_2);
    QTest::mouseClick(start(2), Qt::LeftButton);
    EXPECT_TRUE(navigator.calls.isEmpty());

    // Level 7 cleared (one run, any points): nothing is stopped.
    state->criteria[7].clearPoints = 0;
    state->criteria[7].clearCount = 1;
    hub();
    EXPECT_EQ(state->finalLevelCleared, 1);
    EXPECT_TRUE(start(2)->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(QStringLiteral("Text1_2"))->isVisible());
}

TEST_F(HubTest, MinutesSinceLoginKeepCountingAfterMidnight) {
    state->loginMoment = QDateTime(QDate(2026, 12, 9), QTime(23, 50));
    // Login at 23:50 the day before, also given as seconds since midnight.
    state->loginSeconds = 23 * 3600 + 50 * 60;
    // Twenty minutes and thirty seconds later, shown as 20 minutes.
    fake.clock.setNow(QDateTime(QDate(2026, 12, 10), QTime(0, 10, 30)));
    hub();
    EXPECT_EQ(text(QStringLiteral("Label17")), QStringLiteral("起動後20分"));
}

TEST_F(HubTest, AFailedAggregationEndsTheProgram) {
    QFile::remove(dir.file(kResultsFileName));
    QDir().mkpath(dir.file(kResultsFileName));  // a folder where the file should be
    // The hub's load ends the program with status 1, after one message.
    EXPECT_EQ(test::endStatusOf([&] { hub(); }), 1);
    EXPECT_EQ(fake.messages.shown.size(), 1);
}

TEST_F(HubTest, TheProgramOpensTheHubActivatedAndClosesItForAnExercise) {
    AppNavigator app(*state, fake.platform);
    // Running the catalogue opens the hub itself, already activated.
    app.runLevelCatalogue();
    QPointer<seisekitime1> opened;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *h = qobject_cast<seisekitime1 *>(w); h && h->isVisible()) opened = h;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->readyFlag(), 1);
    EXPECT_EQ(opened->findChild<QLabel *>(QStringLiteral("Label12"))->text(), QStringLiteral("小２ 青木 太郎"));
    // closeHub schedules the deletion; once deferred deletes are sent, the pointer is null.
    app.closeHub();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opened, nullptr);
}

TEST_F(HubTest, TheCriteriaEditorTakesTheHubsPlaceAndLeadsBackToANewHub) {
    // A header and one row of criteria. The editor shows that row for level 1 and leaves the other
    // levels empty.
    dir.writeText(kCriteriaFileName, {QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,"),
                                      QStringLiteral("20,30,100,10,1,20,0,7,1,,,")});
    state->currentStudentName = QStringLiteral("★先生");
    AppNavigator app(*state, fake.platform);
    app.showHub();
    const auto shown = [] {
        QList<QWidget *> windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && (qobject_cast<seisekitime1 *>(w) || qobject_cast<FrmTimeData *>(w))) windows << w;
        return windows;
    };
    ASSERT_EQ(shown().size(), 1);
    QPointer<seisekitime1> first = qobject_cast<seisekitime1 *>(shown()[0]);
    // Opening the panel and confirming choice 1 replaces the hub with the criteria editor.
    first->openDataChangePanel();
    first->confirmDataChange(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first hub was deleted, not just hidden.
    EXPECT_EQ(first, nullptr);
    ASSERT_EQ(shown().size(), 1);
    QPointer<FrmTimeData> editor = qobject_cast<FrmTimeData *>(shown()[0]);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isFullScreen());
    EXPECT_EQ(editor->lastRow(), state->levelCount);  // the file's one row, the other levels empty
    EXPECT_EQ(editor->currentRow(), 1);

    // Leaving the editor deletes it and opens a fresh, ready hub.
    editor->leave();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor, nullptr);
    ASSERT_EQ(shown().size(), 1);
    auto *second = qobject_cast<seisekitime1 *>(shown()[0]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->readyFlag(), 1);
    app.closeHub();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(HubTest, Renders) {
    // A name ending in 先生, so the teacher's button is drawn.
    state->currentStudentName = QStringLiteral("青木先生");
    state->criteria[2].overuseCount = Value(2.0);
    state->criteria[3].clearPoints = 9999;
    for (int number = 10; number < 40; ++number)
        addStudent(number, QStringLiteral("生徒%1番").arg(number), 2010 + number % 10);
    std::vector<StoredRun> runs;
    for (int number = 10; number < 40; ++number)
        for (int level = 1; level <= 7; ++level) runs.push_back({number % 5, number, level, 8 + (number * level) % 40});
    // Student 1's own runs: two today on level 2, which reach its overuse count of 2, and one
    // yesterday on level 1.
    runs.push_back({0, 1, 2, 12});
    runs.push_back({0, 1, 2, 14});
    runs.push_back({1, 1, 1, 11});
    writeRuns(runs);
    seisekitime1 &w = hub();
    w.resize(1024, 768);
    render(QStringLiteral("seisekitime1_points.png"));
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_0")), Qt::LeftButton);
    render(QStringLiteral("seisekitime1_time.png"));
    // Rendered scrolled to the last four columns, then scrolled back.
    control<QScrollBar>(QStringLiteral("HScroll1"))->setValue(4);
    render(QStringLiteral("seisekitime1_scrolled.png"));
    control<QScrollBar>(QStringLiteral("HScroll1"))->setValue(1);
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_2")), Qt::LeftButton);
    render(QStringLiteral("seisekitime1_today.png"));
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option1_3")), Qt::LeftButton);
    render(QStringLiteral("seisekitime1_period.png"));
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_2")), Qt::LeftButton);
    render(QStringLiteral("seisekitime1_personal.png"));
    w.openDataChangePanel();
    render(QStringLiteral("seisekitime1_password.png"));
    // A wide classroom screen: the design centred, the margins in the window's colour.
    w.resize(1920, 1080);
    // The design is drawn centred, with a 240 px margin on the left.
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label11"))->x(), 240 + 11);
    render(QStringLiteral("seisekitime1_1920x1080.png"));
    // No message appeared in any of the views.
    EXPECT_TRUE(fake.messages.shown.isEmpty());
}

TEST_F(HubTest, TheGraphShowsTheStudentsFirstThreeLevelsAndTheDisplayKindTakesItAway) {
    writeRuns(reportRuns());
    seisekitime1 &w = hub();
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_2")), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command20")), Qt::LeftButton);
    QWidget *panel = control<QWidget>(QStringLiteral("Picture11"));
    ASSERT_TRUE(panel->isVisible());
    // The report opens on levels 1..3 for the current student.
    EXPECT_EQ(w.report().selectedLevels(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w.report().reportStudent(), 1);
    // Not a teacher: no printing.
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("Command24_1"))->isVisible());
    QListWidget *others = control<QListWidget>(QStringLiteral("List2"));
    // The other-students list holds the three roster students.
    EXPECT_EQ(others->count(), 3);
    render(QStringLiteral("seisekitime1_report.png"));
    // The picture holds red and blue points.
    const QImage page = w.report().picture()->page();
    int red = 0, blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Counts pixels of pure red and pure blue; both colours must appear.
            red += c == QColor(255, 0, 0);
            blue += c == QColor(0, 0, 255);
        }
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, 0);

    // A fourth level starts a new page, which on the screen replaces the picture: one band is left.
    control<QListWidget>(QStringLiteral("List3"))->item(3)->setSelected(true);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command24_0")), Qt::LeftButton);
    const QImage second = w.report().picture()->page();
    int inked = 0;
    for (int y = second.height() / 2; y < second.height(); ++y)
        for (int x = 0; x < second.width(); ++x) inked += second.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_EQ(inked, 0);

    // Switching to the time view hides the report panel.
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_0")), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(fake.messages.shown.isEmpty());
}

TEST_F(HubTest, TheGraphOpensOnTheFirstThreeLevelsTheStudentHasRun) {
    // Student 1 runs levels 6, 2, 5 (timed out) and 4; student 2's level-1 run does not count.
    writeRuns({{9, 1, 6, 40}, {8, 1, 2, 35}, {7, 1, 5, 99999}, {6, 1, 4, 30}, {5, 2, 1, 22}});
    seisekitime1 &w = hub();
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_2")), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command20")), Qt::LeftButton);
    // The three lowest levels student 1 has run, in level order: level 6 is left out, and the
    // timed-out level 5 counts.
    EXPECT_EQ(w.report().selectedLevels(), (std::vector<int>{2, 4, 5}));
    // Levels chosen for another report give way to the student's own on the next press.
    QListWidget *levels = control<QListWidget>(QStringLiteral("List3"));
    levels->item(0)->setSelected(true);
    levels->item(6)->setSelected(true);
    // Rows 0 and 6 add levels 1 and 7 to the selection.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command24_0")), Qt::LeftButton);
    EXPECT_EQ(w.report().selectedLevels(), (std::vector<int>{1, 2, 4, 5, 7}));
    // Pressing Command20 again resets the selection to the student's own levels.
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command20")), Qt::LeftButton);
    EXPECT_EQ(w.report().selectedLevels(), (std::vector<int>{2, 4, 5}));

    // 上田 has not run yet: the first three levels.
    state->currentStudentNo = 3;
    state->currentStudentName = QStringLiteral("上田 次郎");
    seisekitime1 &other = hub();
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_2")), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command20")), Qt::LeftButton);
    // With no runs, the first three levels are chosen.
    EXPECT_EQ(other.report().selectedLevels(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(fake.messages.shown.isEmpty());
}

TEST_F(HubTest, ATeacherPrintsEachSelectedStudentAsADocumentOfItsOwnInListOrder) {
    writeRuns(reportRuns());
    state->currentStudentName = QStringLiteral("★先生");
    test::TempDir printed;
    // The fake printer writes each document into this folder.
    fake.printing.setFolder(printed.path());
    seisekitime1 &w = hub();
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_2")), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command20")), Qt::LeftButton);
    QPushButton *print = control<QPushButton>(QStringLiteral("Command24_1"));
    ASSERT_TRUE(print->isVisible());
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command25")), Qt::LeftButton);
    QListWidget *others = control<QListWidget>(QStringLiteral("List2"));
    // Row 2 is selected before row 0, yet the documents follow list order.
    others->item(2)->setSelected(true);
    others->item(0)->setSelected(true);
    render(QStringLiteral("seisekitime1_teacher_report.png"));
    QStringList progress;
    // Records the progress text as each document is handed over, or an empty string if the text is
    // hidden.
    fake.printing.onDocument = [&](const QString &) {
        progress << (w.report().progress()->isVisible() ? w.report().progress()->text() : QString());
    };
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(progress, (QStringList{QStringLiteral("印刷中です。しばらくお待ちください。（1 / 2）"),
                                     QStringLiteral("印刷中です。しばらくお待ちください。（2 / 2）")}));
    EXPECT_FALSE(w.report().progress()->isVisible());
    EXPECT_EQ(fake.printing.documentNames, (QStringList{QStringLiteral("青木 太郎"), QStringLiteral("上田 次郎")}));
    // Each written file must be larger than 1000 bytes.
    for (const QString &file : fake.printing.files) EXPECT_GT(QFileInfo(file).size(), 1000) << file.toStdString();
    // Kept beside the renders, to be looked at as a page.
    const QString kept = QStringLiteral(TSUBURA_RENDER_DIR) + QStringLiteral("/report_printed.pdf");
    QFile::remove(kept);
    QFile::copy(fake.printing.files.value(0), kept);

    // None selected: one document, for the student printed last.
    fake.printing.onDocument = nullptr;
    // With the selection cleared, a print gives one document, for 上田, the student printed last.
    others->clearSelection();
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(fake.printing.documentNames.value(2), QStringLiteral("上田 次郎"));
    EXPECT_EQ(fake.printing.documentNames.size(), 3);

    // No printer: a message, and the hub and its report as they were.
    fake.printing.hasPrinter = false;
    // With hasPrinter false, the print shows a message starting with 印刷できません, and the report and
    // hub stay.
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_EQ(fake.messages.shown.size(), 1);
    EXPECT_TRUE(fake.messages.shown[0].text.startsWith(QStringLiteral("印刷できません")));
    EXPECT_TRUE(control<QWidget>(QStringLiteral("Picture11"))->isVisible());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(HubTest, ADoubleClickOnPrintPrintsEachStudentOnce) {
    writeRuns(reportRuns());
    state->currentStudentName = QStringLiteral("★先生");
    test::TempDir printed;
    fake.printing.setFolder(printed.path());
    hub();
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_2")), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command20")), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command25")), Qt::LeftButton);
    QListWidget *others = control<QListWidget>(QStringLiteral("List2"));
    others->item(0)->setSelected(true);
    others->item(2)->setSelected(true);
    QPushButton *print = control<QPushButton>(QStringLiteral("Command24_1"));
    // A double click as a button gets it: press, release, double click, release.
    QTest::mouseClick(print, Qt::LeftButton);
    QTest::mouseDClick(print, Qt::LeftButton);
    QTest::mouseRelease(print, Qt::LeftButton);
    // Only two documents: the double click did not print again.
    EXPECT_EQ(fake.printing.documentNames, (QStringList{QStringLiteral("青木 太郎"), QStringLiteral("上田 次郎")}));
}

// The visible top-level windows.
QList<QWidget *> shownWindows() {
    QList<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible()) windows << w;
    return windows;
}

// What a teacher or a child may press while the reports of several students print, each arriving
// while the print lets events run: nothing leaves the hub or starts a level, and the print goes on.
TEST_F(HubTest, WhileSeveralStudentsPrintNothingLeavesTheHubOrStartsALevel) {
    writeRuns(reportRuns());
    state->currentStudentName = QStringLiteral("★先生");
    // The password 1234 lets the teacher-tools case get past the password box.
    state->dataChangePassword = Value::fromItem(QStringLiteral("1234"));
    test::TempDir printed;
    fake.printing.setFolder(printed.path());
    AppNavigator app(*state, fake.platform);
    QPointer<seisekitime1> hub;
    // Looks up a child of the current hub; the QPointer becomes null if that hub is deleted.
    const auto child = [&hub](const QString &name) { return hub->findChild<QWidget *>(name); };
    // Queues a key press and release on the hub, to be delivered when the print lets events run.
    const auto key = [&hub](Qt::Key code, const char *text) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(hub, new QKeyEvent(type, code, Qt::NoModifier, QString::fromLatin1(text)));
    };
    const auto click = [&child](const QString &name) {
        // The button is looked up now and clicked later, from the event queue.
        QMetaObject::invokeMethod(child(name), [button = child(name)] { static_cast<QPushButton *>(button)->click(); },
                                  Qt::QueuedConnection);
    };
    const struct {
        const char *what;
        std::function<void()> press;
    } presses[] = {
        {"0", [&] { key(Qt::Key_0, "0"); }},
        {"a level key", [&] { key(Qt::Key_2, "2"); }},
        {"戻る", [&] { click(QStringLiteral("Command1")); }},
        {"a start button", [&] { click(QStringLiteral("Command4_2")); }},
        {"a level's title",
         [&] {
             QWidget *title = child(QStringLiteral("Label3_2"));
             // Queues a left press and release inside the title.
             for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                 QCoreApplication::postEvent(title, new QMouseEvent(type, QPointF(5, 5), title->mapToGlobal(QPointF(5, 5)),
                                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
         }},
        {"the window's close button",
         [&] { QMetaObject::invokeMethod(hub, [&hub] { test::closeFromWindowManager(*hub); }, Qt::QueuedConnection); }},
        {"the teacher tools",
         [&] {
             // Opens the password panel, types the stored password and queues the confirm button.
             hub->openDataChangePanel();
             static_cast<QLineEdit *>(child(QStringLiteral("Text2")))->setText(QStringLiteral("1234"));
             click(QStringLiteral("Command9_0"));
         }},
        {"印刷 again", [&] { click(QStringLiteral("Command24_1")); }},
    };
    // Each case gets a fresh hub from the navigator with three students selected, and makes its
    // press once, when the first document is handed over.
    for (const auto &p : presses) {
        SCOPED_TRACE(p.what);
        app.showHub();
        hub = qobject_cast<seisekitime1 *>(shownWindows().value(0));
        ASSERT_NE(hub, nullptr);
        QTest::mouseClick(static_cast<QRadioButton *>(child(QStringLiteral("Option2_2"))), Qt::LeftButton);
        QTest::mouseClick(static_cast<QPushButton *>(child(QStringLiteral("Command20"))), Qt::LeftButton);
        QTest::mouseClick(static_cast<QPushButton *>(child(QStringLiteral("Command25"))), Qt::LeftButton);
        auto *others = static_cast<QListWidget *>(child(QStringLiteral("List2")));
        for (int row = 0; row < 3; ++row) others->item(row)->setSelected(true);
        bool pressed = false;
        fake.printing.onDocument = [&](const QString &) {
            // exchange sets the flag and returns the old value, so the press happens for the first
            // document only.
            if (!std::exchange(pressed, true)) p.press();
        };
        const qsizetype before = fake.printing.documentNames.size();

        QTest::mouseClick(static_cast<QPushButton *>(child(QStringLiteral("Command24_1"))), Qt::LeftButton);

        ASSERT_NE(hub, nullptr);
        // All three documents were printed despite the press.
        EXPECT_EQ(fake.printing.documentNames.size() - before, 3);
        // The hub is the only visible window and stays ready.
        EXPECT_EQ(shownWindows(), QList<QWidget *>{hub.data()});
        EXPECT_EQ(hub->readyFlag(), 1);
        EXPECT_TRUE(fake.messages.shown.isEmpty());
        // closeHub and the deferred deletes clear this hub before the next case.
        app.closeHub();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Once the print is over, "0" leaves again.
    app.showHub();
    hub = qobject_cast<seisekitime1 *>(shownWindows().value(0));
    ASSERT_NE(hub, nullptr);
    // With no print running, 0 goes back and hides the hub.
    QTest::keyClick(hub, Qt::Key_0);
    EXPECT_TRUE(hub->isHidden());
    // Closes every window left, then deletes them.
    for (QWidget *w : QApplication::topLevelWidgets()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Through the real print system: a teacher prints two students, and two documents reach the
// default printer, A4, each with its student's name and figures.
TEST_F(HubTest, TwoSelectedStudentsReachTheDefaultPrinterThroughCups) {
#ifdef _WIN32
    GTEST_SKIP() << "prints through a private CUPS server; Windows prints through its own spooler";
#else
    std::unique_ptr<test::PrivateCups> server;
    // A server that fails to start becomes a test failure carrying its message.
    try {
        server = std::make_unique<test::PrivateCups>();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
    // Adds a default PDF printer. The server hands back, for each job, what it received and what
    // it printed.
    server->addDefaultPdfPrinter();
    QtPrinting printing;
    // The fake platform except for real Qt printing, so documents go through the print system.
    Platform platform{fake.clock, fake.random, fake.messages, fake.programEnd, fake.starter, fake.sound, fake.waiter,
                      printing};
    writeRuns(reportRuns());
    state->currentStudentName = QStringLiteral("★先生");
    form = std::make_unique<seisekitime1>(*state, platform, navigator);
    form->show();
    form->activate();
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2_2")), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command20")), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Command25")), Qt::LeftButton);
    QListWidget *others = control<QListWidget>(QStringLiteral("List2"));
    // Rows 0 and 1 are printed one at a time, 青木 first and then 井上.
    for (int row : {0, 1}) {
        others->clearSelection();
        others->item(row)->setSelected(true);
        QTest::mouseClick(control<QPushButton>(QStringLiteral("Command24_1")), Qt::LeftButton);
        // Waits for the server's latest job.
        const test::PrivateCups::Job job = server->waitForLastJob();
        const QString name = row == 0 ? QStringLiteral("青木 太郎") : QStringLiteral("井上 花子");
        EXPECT_EQ(job.name, name);
        // The received PDF has one page, holding the name and the report texts.
        const std::vector<test::PdfPage> received = test::readPdfPages(job.received);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_TRUE(received[0].text.contains(name)) << received[0].text.toStdString();
        EXPECT_TRUE(received[0].text.contains(QStringLiteral("獲得ポイント"))) << received[0].text.toStdString();
        for (const char *part : {"さくら教室", "2026年12月10日 印刷", "赤い点：自己ベスト", "グラフにない回"})
            EXPECT_TRUE(received[0].text.contains(QString::fromUtf8(part))) << part;
        const std::vector<test::PdfPage> printed = test::readPdfPages(job.printed);
        ASSERT_EQ(printed.size(), 1u);
        // The printed page is A4, in points.
        EXPECT_EQ(printed[0].size, QStringLiteral("595 x 842 pts (A4)"));
        // Room to punch and file the page.
        EXPECT_EQ(test::inkNearTheEdge(test::renderPdfPage(job.printed, 1, 60), 60, 10), 0);
        if (row == 0) {
            // Kept beside the renders, to be looked at as the printer's page.
            const QString kept = QStringLiteral(TSUBURA_RENDER_DIR) + QStringLiteral("/report_printed_cups.pdf");
            QFile::remove(kept);
            QFile::copy(job.printed, kept);
        }
    }
    EXPECT_TRUE(fake.messages.shown.isEmpty());
    // Destroys the hub here, while the local platform and printing it was built with still exist.
    form.reset();
#endif
}

}  // namespace
}  // namespace tsubura
