/*
 * Tests the window that judges a finished run. The fixture stores runs of one student in an empty
 * results file inside a temporary folder and builds the window on fake platform services. Each
 * test then reads back the window's labels, the sounds the fake player recorded and the calls the
 * navigator received. judge() must follow any storeRun() for earlier runs, because the window
 * reads its counts from the store when activated. offerButtons() is called by hand to reach the
 * buttons the window shows after the judgement. Sounds are compared by file name only.
 */
#include "evaluation/windows/FrmSyuuryou.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform_fakes.h"
#include "shell/shared_state.h"
#include "sound/sound_cues.h"
#include "store/results_store.h"
#include "test_support.h"
#include "window_manager.h"

namespace tsubura {
namespace {

constexpr int kStudent = 12;
constexpr int kGoal = 7;
// The expected cue files are the names put in soundTable rows 8 and 10 in the constructor, with
// ".wav" added.
const QString kPersonalBestFile = QStringLiteral("jiko1.wav");
const QString kNoRecordFile = QStringLiteral("oshii1.wav");

class FrmSyuuryouTest : public ::testing::Test {
protected:
    FrmSyuuryouTest() {
        state->folders.programDataDir = dir.path();
        state->folders.dataRoot = dir.path();
        state->folders.soundDir = dir.path();
        test::setPlainCriteria(*state);
        state->finalLevel = Value(kGoal);
        state->currentStudentNo = kStudent;
        // The ASCII spaces around the name are expected to be trimmed from the shown name, while
        // the full-width space inside it stays.
        state->currentStudentName = QStringLiteral(" 山田　花子 ");
        state->programTitle = QStringLiteral("ツブラ");
        // Every level up to the goal gets a name, so Label16 can show the judged level's name.
        for (int level = 1; level <= 7; ++level) state->levelNames[std::size_t(level)] = QStringLiteral("レベル%1").arg(level);
        // Row 8 names the file played for a personal best; row 10 names the file played when a run
        // sets no record at the minimum time.
        state->soundTable[8][1] = QStringLiteral("jiko1");
        state->soundTable[8][21] = QStringLiteral("1");
        state->soundTable[10][1] = QStringLiteral("oshii1");
        state->soundTable[10][21] = QStringLiteral("1");
        // An empty results file makes each test start with no stored runs; storeRun appends to it.
        dir.writeBytes(kResultsFileName, {});
    }

    // A run of the current student stored earlier today.
    void storeRun(int level, int seconds) {
        // The run is dated 600 seconds before the fake clock's now and carries the fixture's
        // student, so the window counts it among this student's runs.
        const ResultRecord record = makeResultRecord(fake.clock.now().addSecs(-600), kStudent, level, seconds,
                                                     QStringLiteral("K12"));
        // ASSERT inside a void helper only leaves the helper, so a failed append is reported but
        // the calling test carries on; append must return a false value for the run to count as
        // written.
        ASSERT_FALSE(ResultsStore(state->folders, {OpenMode::CreateIfMissing, sleepingPause()}).append(record));
    }

    // The run just finished: stored, as recording has done, then judged.
    void judge(int level, int recordedTime) {
        state->currentLevel = std::int16_t(level);
        state->recordedTime = recordedTime;
        // On a time-out nothing is stored here, so the window judges with only the runs stored
        // before.
        if (state->timeOutState != 1) storeRun(level, recordedTime);
        // Each call builds a new window in place of the last, so one test can judge several runs
        // in turn while the stored runs pile up.
        form = std::make_unique<FrmSyuuryou>(*state, fake.platform, navigator, sounds);
        form->show();
        // activate() does the judging: the labels, flags and sounds the tests check are all set by
        // the time it returns.
        form->activate();
    }

    QLabel *labelNamed(const char *name) const { return form->findChild<QLabel *>(QLatin1String(name)); }
    QString shown(const char *name) const { return labelNamed(name)->text(); }
    // isHidden reads the widget's own show/hide state, whether or not its parents are shown.
    bool visible(const char *name) const { return !form->findChild<QWidget *>(QLatin1String(name))->isHidden(); }
    QStringList soundsPlayed() const {
        QStringList names;
        // Paths are cut to their last segment so the temporary sound folder does not enter the
        // comparison.
        for (const QString &path : fake.sound.played) names << path.section(QLatin1Char('/'), -1);
        return names;
    }

    test::TempDir dir;
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    test::FakePlatform fake;
    test::NavigatorRecorder navigator;
    SoundCues sounds{*state, fake.platform};
    std::unique_ptr<FrmSyuuryou> form;
};

TEST_F(FrmSyuuryouTest, PointsAndResultLines) {
    state->criteria[3].targetTime = 60;
    state->criteria[3].pointMultiplier = 1.5f;
    storeRun(2, 15);
    judge(3, 30);
    // 11 points times 1.5 give 16.5, which is shown as 16.
    EXPECT_EQ(shown("Label19"), QStringLiteral("獲得ポイント：11点×1.5→16点"));
    EXPECT_EQ(shown("Label18"), QStringLiteral("今の成績：30秒"));
    EXPECT_EQ(shown("Label17"), QStringLiteral("山田　花子"));
    EXPECT_EQ(shown("Label16"), QStringLiteral("レベル3"));
    // The count for this level is 1 because the earlier run was at level 2, while the second
    // count, 2, takes in both stored runs, as todayTotalCount does.
    EXPECT_EQ(shown("Label13"), QStringLiteral(" (このレベル　1回目)"));
    EXPECT_EQ(shown("Label14"), QStringLiteral("（2回目)"));
    EXPECT_EQ(state->todayTotalCount, 2);
    // The waiting window is hidden last, once the judgement is up.
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("hideWaiting"));
}

TEST_F(FrmSyuuryouTest, TimeOutShowsNoRecordAndPlaysNothing) {
    state->timeOutState = 1;
    state->personalBestFlag = 1;
    // With timeOutState set, judge() stores nothing and kNoTime stands for the missing time, so
    // the points read 0 times 1.
    judge(3, kNoTime);
    EXPECT_EQ(shown("Label18"), QStringLiteral("記録なし"));
    EXPECT_EQ(shown("Label19"), QStringLiteral("獲得ポイント：0点×1→0点"));
    EXPECT_EQ(shown("Label20"), QStringLiteral("時間切れ"));
    EXPECT_TRUE(fake.sound.played.isEmpty());
    // The personal-best flag is cleared even though no sound plays, so it cannot carry into a
    // later judgement.
    EXPECT_EQ(state->personalBestFlag, 0);
}

TEST_F(FrmSyuuryouTest, MessageAndFanfareOfEachOutcome) {
    const struct {
        const char *name;
        int personalBest, overallBest, seconds;
        const char *message;  // nullptr: no message
        QStringList sounds;
    } cases[] = {
        {"personal best", 1, 0, 12, "新記録おめでとう", {kPersonalBestFile}},
        {"overall best beats personal", 1, 1, 9, "！！！最高新記録！！！", {QStringLiteral("最高1.wav")}},
        {"no record, at the minimum time", 0, 0, 10, nullptr, {kNoRecordFile}},
        {"no record, slower", 0, 0, 11, nullptr, {}},
    };
    // The same fixture runs every case, so each judge() adds one more stored run of level 3.
    for (const auto &c : cases) {
        // A minimum time of 10 splits the two no-record cases: 10 seconds plays the no-record file
        // and 11 plays nothing.
        state->criteria[3].minTime = 10;
        state->personalBestFlag = std::int16_t(c.personalBest);
        state->overallBestFlag = std::int16_t(c.overallBest);
        fake.sound.played.clear();
        judge(3, c.seconds);
        EXPECT_EQ(visible("Label20"), c.message != nullptr) << c.name;
        if (c.message) {
            EXPECT_EQ(shown("Label20"), QString::fromUtf8(c.message)) << c.name;
        }
        EXPECT_EQ(soundsPlayed(), c.sounds) << c.name;
        // Both flags must be back at zero after every outcome, whichever of them was set.
        EXPECT_EQ(state->personalBestFlag + state->overallBestFlag, 0) << c.name;
    }
}

TEST_F(FrmSyuuryouTest, GoalLevelClearedFirstTimeFanfaresAfterTheRecord) {
    state->criteria[kGoal].clearPoints = 5;
    state->criteria[kGoal].clearCount = 1;
    state->overallBestFlag = 1;
    // This single stored run clears the goal level with clearCount 1, and the overall-best flag
    // makes its fanfare play before the pass sound.
    judge(kGoal, 10);
    EXPECT_TRUE(visible("Label2"));
    EXPECT_TRUE(visible("Picture1"));
    EXPECT_EQ(soundsPlayed(), (QStringList{QStringLiteral("最高1.wav"), QStringLiteral("合格.wav")}));
    // offerButtons() swaps the picture for the buttons and stops Timer1.
    form->offerButtons();
    EXPECT_FALSE(visible("Picture1"));
    EXPECT_TRUE(visible("Command4"));
    EXPECT_FALSE(form->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());

    // Already cleared: the label still shows but no pass sound plays, and the first judgement
    // reset the overall-best flag, so no record sound plays either.
    state->alreadyCleared = 1;
    fake.sound.played.clear();
    judge(kGoal, 15);
    EXPECT_TRUE(visible("Label2"));
    EXPECT_TRUE(soundsPlayed().isEmpty());
}

TEST_F(FrmSyuuryouTest, NoBannerWhileSomeLevelCannotBeCleared) {
    state->criteria[kGoal].clearPoints = 5;
    state->criteria[kGoal].clearCount = 1;
    // No run here reaches this clearCount, so level 2 stays uncleared; the banner picture stays
    // hidden although the goal itself passes and its sound plays.
    state->criteria[2].clearCount = 9999;
    judge(kGoal, 10);
    EXPECT_TRUE(visible("Label2"));
    EXPECT_FALSE(visible("Picture1"));
    EXPECT_EQ(soundsPlayed(), QStringList{QStringLiteral("合格.wav")});
}

TEST_F(FrmSyuuryouTest, OnceMoreIsWithheldOnlyFromAClearedOverdoneLevelBeforeTheGoal) {
    const struct {
        const char *name;
        int level;
        int overuseCount;
        int finalLevelCleared;
        bool onceMore;
        const char *label2;  // nullptr: hidden
    } cases[] = {
        {"cleared and overdone before the goal", 3, 1, 0, false, "次のレベルへ進みましょう"},
        {"goal already cleared", 3, 1, 1, true, "このレベルクリア"},
        {"the goal level itself", kGoal, 1, 0, true, nullptr},
        {"no limits", 3, 0, 0, true, "このレベルクリア"},
        {"below the limit", 3, 3, 0, true, "このレベルクリア"},
    };
    for (const auto &c : cases) {
        // Criteria are reset for each case, so only this case's level carries limits.
        test::setPlainCriteria(*state);
        state->criteria[std::size_t(c.level)].clearPoints = 5;
        state->criteria[std::size_t(c.level)].clearCount = 1;
        // An overuseCount of 0 sets no limit; 1 is reached by the single stored run and 3 is not.
        state->criteria[std::size_t(c.level)].overuseCount = Value(double(c.overuseCount));
        state->finalLevelCleared = c.finalLevelCleared;
        judge(c.level, 10);  // one more stored run of the level each case
        form->offerButtons();
        EXPECT_EQ(visible("Command5"), c.onceMore) << c.name;
        EXPECT_EQ(visible("Label2"), c.label2 != nullptr) << c.name;
        if (c.label2) {
            EXPECT_EQ(shown("Label2"), QString::fromUtf8(c.label2)) << c.name;
        }
        // Emptying the results file keeps the next case at one stored run.
        dir.writeBytes(kResultsFileName, {});
    }
}

TEST_F(FrmSyuuryouTest, ButtonsLeadToTheHubOrAnotherRun) {
    judge(3, 25);
    EXPECT_TRUE(form->isVisible());
    form->offerButtons();
    // offerButtons() puts the focus on Command4, so a Space press activates it.
    EXPECT_EQ(QApplication::focusWidget(), form->findChild<QWidget *>(QStringLiteral("Command4")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("hub"));
    EXPECT_FALSE(form->isVisible());

    judge(3, 25);
    form->offerButtons();
    auto *again = form->findChild<QPushButton *>(QStringLiteral("Command5"));
    // Command5 shows the waiting window and then starts the exercise, in that order, and Command4
    // is disabled afterwards.
    QTest::mouseClick(again, Qt::LeftButton);
    EXPECT_EQ(navigator.calls.mid(navigator.calls.size() - 2),
              (QStringList{QStringLiteral("showWaiting"), QStringLiteral("exercise")}));
    EXPECT_FALSE(form->findChild<QPushButton *>(QStringLiteral("Command4"))->isEnabled());
}

TEST_F(FrmSyuuryouTest, TheWindowManagersCloseButtonDoesNotSkipTheJudgement) {
    judge(3, 25);
    form->offerButtons();
    navigator.calls.clear();
    // A false result means the close event was refused; no navigation may follow it.
    EXPECT_FALSE(test::closeFromWindowManager(*form));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(navigator.calls.isEmpty());
}

TEST_F(FrmSyuuryouTest, ASpacePressedTwiceOnOnceMoreStartsOneRun) {
    judge(3, 25);
    form->offerButtons();
    auto *again = form->findChild<QPushButton *>(QStringLiteral("Command5"));
    again->setFocus();
    for (int i = 0; i < 2; ++i) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // All four events are queued before any is handled, so the second press arrives after
            // the first has already started a run.
            QCoreApplication::postEvent(again, new QKeyEvent(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
        }
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(navigator.count("exercise"), 1);
    EXPECT_EQ(navigator.count("showWaiting"), 1);
}

// A quick child: the buttons come up and "メニューへ" is pressed while the judgement still lets
// events run. The window, deleted on close as the program opens it, stays whole until it is done.
TEST_F(FrmSyuuryouTest, MenuPressedWhileTheJudgementRunsClosesItOnlyAfterwards) {
    state->currentLevel = 3;
    state->recordedTime = 25;
    storeRun(3, 25);
    // The window is created with new and WA_DeleteOnClose, as the program opens it; the QPointer
    // turns null once Qt deletes it.
    QPointer<FrmSyuuryou> judgement = new FrmSyuuryou(*state, fake.platform, navigator, sounds);
    judgement->setAttribute(Qt::WA_DeleteOnClose);
    judgement->show();
    // The queued call can run only while activate() lets events be handled, so the menu button is
    // pressed in the middle of the judgement.
    QMetaObject::invokeMethod(
        judgement,
        [&judgement] {
            judgement->offerButtons();
            judgement->findChild<QPushButton *>(QStringLiteral("Command4"))->click();
        },
        Qt::QueuedConnection);

    judgement->activate();

    // The window is still alive when activate() returns: closing it during the judgement only hid
    // it.
    ASSERT_NE(judgement, nullptr);
    EXPECT_TRUE(judgement->isHidden());
    EXPECT_EQ(navigator.count(QStringLiteral("hub")), 1);
    EXPECT_EQ(navigator.calls.last(), QStringLiteral("hideWaiting"));
    // Deletion on close is deferred, so it happens only once DeferredDelete events are delivered
    // here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(judgement, nullptr);
}

TEST_F(FrmSyuuryouTest, RendersARecordAndTheGoalLevelCleared) {
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    state->overallBestFlag = 1;
    judge(3, 14);
    form->offerButtons();
    EXPECT_TRUE(form->grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/frmsyuuryou_overall_best.png"));

    // The first judgement reset the overall-best flag, so the second image shows the goal cleared
    // without a record.
    state->criteria[kGoal].clearPoints = 5;
    state->criteria[kGoal].clearCount = 1;
    judge(kGoal, 10);
    EXPECT_TRUE(form->grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/frmsyuuryou_goal_cleared.png"));
    (*form).resize(1920, 1080);  // a wide classroom screen: centred, margins in the window's colour
    EXPECT_TRUE((*form).grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/frmsyuuryou_goal_cleared_1920x1080.png"));
    (*form).resize(1024, 768);
}

}  // namespace
}  // namespace tsubura
