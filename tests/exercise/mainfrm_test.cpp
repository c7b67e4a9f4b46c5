/*
 * Tests the exercise window, where cards of dots flash and are covered and the student types each
 * count and presses Space. Ten right answers, or reaching the time limit, end the run with one
 * record stored and the judgement called. Time moves only through tick(), which advances the fake
 * clock and calls tickClock() directly, so elapsed seconds and shown times follow the ticks a test
 * makes. Keys reach the window through QTest, or through keyTyped() directly where the program may
 * end by an exception. The fixture gives level 3 a target of 30 seconds and a minimum of 20 and
 * activates the window before each test.
 */
#include "exercise/windows/MainFrm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPalette>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "exercise/card_layout.h"
#include "platform_fakes.h"
#include "shell/shared_state.h"
#include "sound/sound_configuration.h"
#include "sound/sound_cues.h"
#include "store/results_store.h"
#include "test_support.h"
#include "window_manager.h"

namespace tsubura {
namespace {

using test::TempDir;

constexpr int kLevel = 3;
constexpr int kStudent = 12;

class MainFrmTest : public ::testing::Test {
protected:
    MainFrmTest() {
        state->folders.programDataDir = dir.path();
        state->folders.dataRoot = dir.path();
        state->folders.soundDir = dir.path();
        state->currentLevel = kLevel;
        state->currentStudentNo = kStudent;
        state->currentStudentName = QStringLiteral(" 山田　花子 ");
        state->programTitle = QStringLiteral("ツブラ");
        state->levelNames[kLevel] = QStringLiteral("レベル３");
        state->schoolCode = QStringLiteral("K12");
        state->loginSeconds = 15 * 3600 + 48 * 60;  // twelve minutes before the fake clock's 16:00
        state->bestTime.fill(kNoTime);
        state->levelBestTime.fill(kNoTime);
        state->criteria[kLevel].targetTime = 30;
        state->criteria[kLevel].minTime = 20;  // time limit 100
        // An empty results file, so storedRecords() holds only what the test's run writes.
        dir.writeBytes(kResultsFileName, {});
        form = std::make_unique<MainFrm>(*state, fake.platform, navigator, sounds);
        // Activated in the constructor, so each test starts with the first card flashing and the
        // shown time at zero.
        form->activate();
    }

    QString shown(const char *name) const { return form->findChild<QLabel *>(QLatin1String(name))->text(); }
    bool visible(const char *name) const { return !form->findChild<QWidget *>(QLatin1String(name))->isHidden(); }
    QTimer *timer(const char *name) const { return form->findChild<QTimer *>(QLatin1String(name)); }
    QColor panelColour() const {
        return form->findChild<QWidget *>(QStringLiteral("Picture2"))->palette().color(QPalette::Window);
    }
    void type(const QString &text) { QTest::keyClicks(form.get(), text); }
    void space() { QTest::keyClick(form.get(), Qt::Key_Space); }
    void tick(int ms) {
        fake.clock.advance(ms);
        form->tickClock();
    }
    void answerCorrectly() {
        // The card's own dot count is the right answer to the current card.
        type(QString::number(form->card().dotCount));
        space();
    }
    // The same through the key handler itself, for answers that may end the program: the end
    // leaves by an exception, which must not cross Qt's event dispatch.
    void answerThroughHandler() {
        for (QChar c : QString::number(form->card().dotCount)) form->keyTyped(c.unicode(), QString(c));
        form->keyTyped(Qt::Key_Space, QStringLiteral(" "));
    }

    // The centre of a dot of the card that nothing else covers.
    QPoint freeDotCentre() const {
        for (int cell : form->card().cells) {
            // Arranged cards use the Shape2 dots and the others the Shape1 dots, each named by its
            // cell.
            const QString name = QStringLiteral("%1_%2").arg(form->card().arranged ? "Shape2" : "Shape1").arg(cell);
            const auto *dot = form->findChild<QWidget *>(name);
            const QPoint at = dot->mapTo(form.get(), dot->rect().center());
            // childAt confirms that no label or other widget lies on top, so a pixel read here is
            // the dot's own colour.
            if (form->childAt(at) == dot) return at;
        }
        ADD_FAILURE() << "every dot is covered";
        return {};
    }
    // What the window's backing store holds at a point, without letting events run.
    QColor flushed(const QPoint &at) const {
        // grabWindow reads what has already been flushed without processing events, so a change
        // seen here was painted at once.
        return form->screen()->grabWindow(form->winId(), at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
    }

    std::vector<ResultRecord> storedRecords() const { return test::storedRecords(*state); }

    TempDir dir;
    std::unique_ptr<SharedState> state = std::make_unique<SharedState>();
    test::FakePlatform fake;
    test::NavigatorRecorder navigator;
    SoundCues sounds{*state, fake.platform};
    std::unique_ptr<MainFrm> form;
};

TEST_F(MainFrmTest, ActivationFillsTheStripAndFlashesTheFirstCard) {
    // Opening an exercise closes the hub once. The time limit of 100 comes from the fixture's
    // criteria. sLabel9 shows the ten answers still to give and sLabel10 the elapsed seconds.
    EXPECT_EQ(navigator.count("closeHub"), 1);
    EXPECT_EQ(state->timeLimit, 100);
    EXPECT_EQ(shown("sLabel7"), QStringLiteral("山田　花子"));
    EXPECT_EQ(shown("sLabel9"), "10");
    EXPECT_EQ(shown("sLabel10"), "0");
    // The first card starts uncovered, with Timer1 running to cover it.
    EXPECT_FALSE(form->covered());
    EXPECT_TRUE(timer("Timer1")->isActive());
    EXPECT_GT(form->card().dotCount, 0);
    form->coverCard();
    EXPECT_TRUE(form->covered());
}

TEST_F(MainFrmTest, FlashAndCoverReachTheWindowAtOnceAndTheFlashTimerIsPrecise) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Covering and then seeing again restarts the flash; no events run between these calls and the
    // pixel reads.
    form->coverCard();
    form->seeAgain();
    EXPECT_TRUE(timer("Timer1")->isActive());
    EXPECT_EQ(timer("Timer1")->timerType(), Qt::PreciseTimer);
    const QPoint dot = freeDotCentre();
    // While flashing, the dot reads red; once covered it reads the pale green below.
    EXPECT_EQ(flushed(dot), QColor(Qt::red));
    form->coverCard();
    EXPECT_EQ(flushed(dot), colourFromValue(kPaleGreen));
}

TEST_F(MainFrmTest, AFlashThatCannotPaintYetStartsItsTimeWithTheFirstFrame) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->coverCard();
    form->setUpdatesEnabled(false);  // as a window not yet exposed: the card cannot be seen
    form->seeAgain();
    // Timer1 waits until the card can be painted, so the flash's time starts with the first
    // painted frame.
    EXPECT_FALSE(timer("Timer1")->isActive());
    form->setUpdatesEnabled(true);
    // Processing events lets the first frame paint, and that starts Timer1.
    QCoreApplication::processEvents();
    EXPECT_TRUE(timer("Timer1")->isActive());
}

TEST_F(MainFrmTest, ShownTimeChangesOnlyAtTicksAndSeeAgainCostsFive) {
    tick(2500);
    EXPECT_EQ(shown("sLabel10"), "2");  // 2.5 rounds to even
    // Space with nothing typed shows the card again and moves the start back 5 seconds, but the
    // shown time and elapsedSeconds wait for the next tick.
    space();
    EXPECT_FALSE(form->covered());
    EXPECT_EQ(shown("sLabel10"), "2");
    EXPECT_EQ(state->elapsedSeconds, 2);
    // 3.5 seconds of ticks plus the 5-second cost give 8.5.
    tick(1000);
    EXPECT_EQ(shown("sLabel10"), "8");  // 8.5 rounds to even
}

TEST_F(MainFrmTest, ElapsedTimeRunsOnAcrossMidnight) {
    fake.clock.setNow(QDateTime(QDate(2026, 12, 10), QTime(23, 59, 55)));
    // スタート() restarts timing at the new clock, five seconds before midnight.
    form->スタート();
    tick(10000);
    // Ten seconds past the start across the date change, read from the full date-time.
    EXPECT_EQ(state->elapsedSeconds, 10);
}

TEST_F(MainFrmTest, TheWindowManagersCloseButtonCannotEndAnExercise) {
    form->show();
    navigator.calls.clear();
    // A false result means the close was refused; no navigation may follow it.
    EXPECT_FALSE(test::closeFromWindowManager(*form));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(navigator.calls.isEmpty());
}

TEST_F(MainFrmTest, SpaceTwiceWithNothingTypedAddsTenSeconds) {
    // Each Space with nothing typed is one see-again costing 5 seconds, so one second of ticks
    // reads 11.
    space();
    space();
    tick(1000);
    EXPECT_EQ(state->elapsedSeconds, 11);
}

TEST_F(MainFrmTest, WrongAnswerCostsTenAndNeedsTwoConsecutivePlusesToGoOn) {
    const int firstCount = form->card().dotCount;
    // One more than the dot count is always wrong.
    type(QString::number(firstCount + 1));
    space();
    EXPECT_EQ(state->plusState, 1);
    EXPECT_EQ(state->correctCount, 0);
    // A wrong answer uses up none of the ten.
    EXPECT_EQ(shown("sLabel9"), "10");
    EXPECT_TRUE(visible("Label1"));
    EXPECT_TRUE(visible("Label3"));
    // Label1 shows the card's answer text, and the card stays uncovered so it can be seen.
    EXPECT_EQ(shown("Label1"), form->card().answerText);
    EXPECT_FALSE(form->covered());
    // The panel takes one colour while the wrong answer stands and another once it is confirmed.
    EXPECT_EQ(panelColour(), colourFromValue(12632319));
    // 0.4 seconds plus the 10-second cost round to 10.
    tick(400);
    EXPECT_EQ(state->elapsedSeconds, 10);

    type("+5+");
    EXPECT_EQ(state->plusState, 2);
    EXPECT_TRUE(visible("Label3"));
    // One counted plus is not enough, so the pause timer does not start yet.
    EXPECT_FALSE(timer("Timer2")->isActive());
    // The 5 breaks the pluses, then two pluses in a row confirm: the card is covered, Timer2
    // starts the pause and the typed text is cleared.
    type("5++");
    EXPECT_EQ(state->plusState, 0);
    EXPECT_FALSE(visible("Label3"));
    EXPECT_TRUE(form->covered());
    EXPECT_TRUE(timer("Timer2")->isActive());
    EXPECT_TRUE(form->typedAnswer().isEmpty());
    EXPECT_EQ(panelColour(), colourFromValue(12648384));
    // The old card is still up to be judged until the pause ends: an answer to it never counts.
    type(QString::number(firstCount));
    space();
    EXPECT_EQ(state->correctCount, 0);
    EXPECT_TRUE(form->typedAnswer().isEmpty());
    // endPause() brings up the next card; only from then on are answers counted.
    form->endPause();
    EXPECT_FALSE(form->covered());

    // Nine right answers leave one to give, so the run is not finished.
    for (int i = 0; i < 9; ++i) answerCorrectly();
    EXPECT_EQ(state->correctCount, 9);
    EXPECT_EQ(state->exerciseFinished, 0);
    EXPECT_EQ(shown("sLabel9"), "1");
}

TEST_F(MainFrmTest, TheShiftOfAPlusIsNoKey) {
    type(QString::number(form->card().dotCount + 1));
    space();
    ASSERT_EQ(state->plusState, 1);
    // Shift presses around the pluses neither count nor break them.
    QTest::keyClick(form.get(), Qt::Key_Shift);
    type("+");
    QTest::keyClick(form.get(), Qt::Key_Shift);
    type("+");
    EXPECT_EQ(state->plusState, 0);
    EXPECT_TRUE(timer("Timer2")->isActive());
}

TEST_F(MainFrmTest, KeysTypedBeforeTheNextExerciseIsReadyAreDropped) {
    // A second press of the key that asked for this exercise, still queued as it opens.
    form->show();
    for (int i = 0; i < 2; ++i) {
        // Two Space presses are queued on the window before activate(); taken as see-agains, each
        // would add 5 seconds.
        QCoreApplication::postEvent(form->windowHandle(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")));
    }
    form->activate();
    tick(1000);
    // Only the tick's one second: the queued presses were dropped.
    EXPECT_EQ(state->elapsedSeconds, 1);
    answerCorrectly();
    // Keys typed after activation are taken normally.
    EXPECT_EQ(state->correctCount, 1);
}

TEST_F(MainFrmTest, AHeldKeyActsOnce) {
    const float start = state->startSeconds;
    // 25 auto-repeats of Space act as one press.
    test::holdKey(form.get(), Qt::Key_Space, QStringLiteral(" "), 25);
    EXPECT_EQ(state->startSeconds, start - 5);  // one see-again

    type("123");
    fake.sound.played.clear();
    // With three characters typed, a held 5 plays the warning once and the text stays as it was.
    test::holdKey(form.get(), Qt::Key_5, QStringLiteral("5"), 30);
    EXPECT_EQ(fake.sound.played.size(), 1);  // one warning, none queued behind it
    EXPECT_EQ(shown("inputLabel"), QStringLiteral("123"));
}

TEST_F(MainFrmTest, AnExerciseAfterATimeOutDuringAWrongAnswerStartsCovered) {
    type(QString::number(form->card().dotCount + 1));
    space();
    ASSERT_FALSE(form->covered());
    // 100 seconds of ticks reach the limit while the wrong answer's card is still uncovered.
    tick(100000);
    ASSERT_EQ(state->timeOutState, 1);
    // 初期設定() prepares the next exercise, which must start with the card covered and not keep the
    // uncovered state.
    form->初期設定();
    EXPECT_TRUE(form->covered());
}

TEST_F(MainFrmTest, FourthCharacterIsRefusedWithTheWarningAndBackspaceMakesRoom) {
    type("123");
    fake.sound.played.clear();
    // A fourth character is refused with one warning sound and is not typed.
    type("4");
    EXPECT_EQ(form->typedAnswer(), "123");
    ASSERT_EQ(fake.sound.played.size(), 1);
    EXPECT_TRUE(fake.sound.played.last().endsWith(QStringLiteral("警告1.wav")));
    // Backspace removes the last character, making room for one more.
    QTest::keyClick(form.get(), Qt::Key_Backspace);
    type("4");
    EXPECT_EQ(form->typedAnswer(), "124");
    EXPECT_EQ(shown("inputLabel"), "124");
    type("a");  // refused only by the length while three are typed
    EXPECT_EQ(fake.sound.played.size(), 2);
}

TEST_F(MainFrmTest, OnlyCharactersFromStarToNineAreTyped) {
    type("a*z9/");
    EXPECT_EQ(form->typedAnswer(), "*9/");
}

TEST_F(MainFrmTest, TheNumberAtTheStartOfTheAnswerIsJudged) {
    // The rule itself is answer_entry_test's; here it reaches the judgement.
    type(QString::number(form->card().dotCount) + "+");
    space();
    EXPECT_EQ(state->correctCount, 1);
    type("+" + QString::number(form->card().dotCount));
    space();
    EXPECT_EQ(state->correctCount, 2);
}

TEST_F(MainFrmTest, TenthCorrectAnswerRecordsTheTimeOfTheLastTick) {
    for (int i = 0; i < 9; ++i) answerCorrectly();
    // The last tick is at 42 seconds; the clock then moves 0.8 seconds further without a tick, so
    // the record keeps 42 while its timestamp is the clock at the answer.
    tick(42000);
    fake.clock.advance(800);
    const QDateTime recordedAt = fake.clock.now();
    answerCorrectly();
    const PackedRecord expected = packRecord(makeResultRecord(recordedAt, kStudent, kLevel, 42, QStringLiteral("K12")));
    // The whole file must equal exactly one packed record.
    EXPECT_EQ(dir.readBytes(kResultsFileName), QByteArray(expected.data(), kRecordSize));
    EXPECT_EQ(state->exerciseFinished, 1);
    // sTimer1 stops, sPicture2 and lblsss1 show, and lblsss2, shown on a time-out, stays hidden.
    EXPECT_FALSE(timer("sTimer1")->isActive());
    EXPECT_EQ(state->recordedTime, 42);
    EXPECT_TRUE(visible("sPicture2"));
    EXPECT_TRUE(visible("lblsss1"));
    EXPECT_FALSE(visible("lblsss2"));
    const std::vector<ResultRecord> records = storedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].seconds, 42);
    EXPECT_EQ(navigator.count("judgement"), 1);

    const QString typed = form->typedAnswer();
    type("5");  // keys are ignored once finished
    EXPECT_EQ(form->typedAnswer(), typed);
    // A further endOfExercise() call must not store the run a second time.
    form->endOfExercise();
    EXPECT_EQ(storedRecords().size(), 1u);
}

TEST_F(MainFrmTest, AFailedRecordIsShownAndEndsTheProgram) {
    dir.writeBytes("file-not-folder", "x");
    // A folder path inside a plain file cannot be created, so storing the record fails.
    state->folders.programDataDir = dir.file("file-not-folder") + "/";
    // endStatusOf gives the status the program ended with; the end must bring exactly one message
    // and come before the judgement opens.
    EXPECT_EQ(test::endStatusOf([&] {
                  for (int i = 0; i < 10; ++i) answerThroughHandler();
              }),
              1);
    EXPECT_EQ(fake.messages.shown.size(), 1);
    EXPECT_EQ(navigator.count("judgement"), 0);
}

TEST_F(MainFrmTest, TheFourthFailedAnswerSoundEndsTheProgramBeforeAnythingElse) {
    // Files are given for the correct-answer cue, so each right answer tries to play a sound.
    auto &names = state->soundTable[kCorrectSound];
    names[1] = QStringLiteral("maru1");
    names[21] = QStringLiteral("1");
    // Four failing plays are queued in the fake player, each with an error text.
    for (int i = 0; i < 4; ++i) fake.sound.answers.push_back({false, 263, QStringLiteral("no device")});
    int answered = 0;
    const std::optional<int> status = test::endStatusOf([&] {
        for (int i = 0; i < 10; ++i) {
            answerThroughHandler();
            ++answered;
        }
    });
    EXPECT_EQ(status, 1);
    // The fourth answer never returns: its failed sound ends the program, after three failures
    // that did not.
    EXPECT_EQ(answered, 3);
    // The message adds the player's error text after a CRLF.
    EXPECT_EQ(fake.messages.texts(), QStringList{QStringLiteral("音声がでません。先生を呼びなさい。\r\nno device")});
    EXPECT_EQ(fake.sound.played.size(), 4);  // no fanfare, no further sound
    EXPECT_TRUE(storedRecords().empty());
    EXPECT_EQ(navigator.count("judgement"), 0);
    EXPECT_EQ(navigator.count("showWaiting"), 0);
}

TEST_F(MainFrmTest, TimeOutWaitsForJudgingAndRecordsNoTime) {
    state->judging = 1;
    // At 100 seconds the limit is reached, but no time-out happens while judging is set.
    tick(100000);
    EXPECT_EQ(state->timeOutState, 0);
    state->judging = 0;
    // The first tick after judging ends brings the time-out.
    tick(1000);
    EXPECT_EQ(state->timeOutState, 1);
    EXPECT_EQ(state->recordedTime, kNoTime);
    EXPECT_TRUE(visible("lblsss2"));
    EXPECT_FALSE(visible("lblsss1"));
    ASSERT_EQ(storedRecords().size(), 1u);
    // The timed-out run is stored once, with kNoTime as its seconds.
    EXPECT_EQ(storedRecords()[0].seconds, kNoTime);
}

TEST_F(MainFrmTest, TheTenthCorrectAnswerBeatsATimeOutDueWhileItWasJudged) {
    for (int i = 0; i < 9; ++i) answerCorrectly();
    state->judging = 1;  // the tick comes while the correct sound of the tenth answer plays
    // The tick at the limit comes while judging, so the time-out is held back.
    tick(100000);
    state->judging = 0;
    // The tenth answer comes before the held-back time-out and records 100.
    answerCorrectly();
    EXPECT_EQ(state->timeOutState, 0);
    EXPECT_EQ(state->recordedTime, 100);
    // A later tick neither times out nor stores a second record.
    tick(1000);
    ASSERT_EQ(storedRecords().size(), 1u);
    EXPECT_EQ(storedRecords()[0].seconds, 100);
}

TEST_F(MainFrmTest, PassLampsGoOutBeforeTheTargetAndMinimumTimes) {
    tick(21000);  // nine seconds to the target: lamp 30 out
    EXPECT_FALSE(visible("sPicture3_30"));
    EXPECT_TRUE(visible("sPicture3_31"));
    // At the 30-second target lamps 30 to 39 are all out, while lamps 10 and 29 still show.
    tick(9000);  // at the target all ten are out
    for (int lamp = 30; lamp <= 39; ++lamp) EXPECT_FALSE(visible(qPrintable(QStringLiteral("sPicture3_%1").arg(lamp))));
    EXPECT_TRUE(visible("sPicture3_10"));
    EXPECT_TRUE(visible("sPicture3_29"));
}

TEST_F(MainFrmTest, TheAnswerTextsNeverHideADot) {
    QWidget *panel = form->findChild<QWidget *>(QStringLiteral("Picture2"));
    QList<QRect> texts;
    for (const char *name : {"inputLabel", "Label1", "Label3", "Label4"})
        texts << form->findChild<QWidget *>(QLatin1String(name))->geometry();
    int dots = 0;
    // Dots sit in nested containers, so each is mapped into panel coordinates before the overlap
    // check.
    for (QWidget *dot : panel->findChildren<QWidget *>()) {
        if (!dot->objectName().startsWith(QStringLiteral("Shape"))) continue;
        ++dots;
        const QRect onPanel(dot->parentWidget()->mapTo(panel, dot->pos()), dot->size());
        for (const QRect &text : texts) EXPECT_FALSE(onPanel.intersects(text)) << dot->objectName().toStdString();
    }
    // Every Shape widget of both kinds is counted, so a missing dot also fails here.
    EXPECT_EQ(dots, 109 + 30);
}

TEST_F(MainFrmTest, RendersCoveredAndFlashing) {
    form->resize(1024, 768);
    QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
    EXPECT_TRUE(form->grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/mainfrm_flashing.png"));
    (*form).resize(1920, 1080);  // a wide classroom screen: centred, margins in the window's colour
    EXPECT_TRUE((*form).grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/mainfrm_flashing_1920x1080.png"));
    (*form).resize(1024, 768);
    form->coverCard();
    type("12");
    EXPECT_TRUE(form->grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/mainfrm_covered.png"));
    // Two backspaces clear "12" before the wrong answer is typed.
    QTest::keyClick(form.get(), Qt::Key_Backspace);
    QTest::keyClick(form.get(), Qt::Key_Backspace);
    type(QString::number(form->card().dotCount + 1));
    space();
    EXPECT_TRUE(form->grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/mainfrm_wrong.png"));
}

TEST_F(MainFrmTest, RendersAnArrangedCardOfThirtyAndTheRecordingNotice) {
    state->currentLevel = 7;
    // Level 7 takes level 3's criteria, so its timings match the fixture's.
    state->criteria[7] = state->criteria[kLevel];
    form->問題作成表示();
    // Cards vary, so up to 2000 new cards are drawn until one has 30 dots.
    for (int i = 0; i < 2000 && form->card().dotCount != 30; ++i) form->nextCard();
    ASSERT_EQ(form->card().dotCount, 30);
    EXPECT_TRUE(form->grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/mainfrm_arranged30.png"));
    // Ten right answers end the run and leave the end-of-run pictures on screen.
    for (int i = 0; i < 10; ++i) answerCorrectly();
    EXPECT_TRUE(form->grab().save(QStringLiteral(TSUBURA_RENDER_DIR) + "/mainfrm_recording.png"));
}

}  // namespace
}  // namespace tsubura
