#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "platform/qt_services.h"
#include "platform/translations.h"
#include "platform_fakes.h"
#include "shell/shared_state.h"
#include "shell/windows/app_navigator.h"
#include "test_support.h"

namespace tsubura {
namespace {

// A monotonic clock that moves 3 ms at every reading.
class SteppingClock : public Clock {
public:
    QDateTime now() const override { return {}; }
    std::int64_t monotonicMs() const override { return ms_ += 3; }

private:
    mutable std::int64_t ms_ = 0;
};

TEST(EventPumpWaiter, CountsTenMillisecondStepsAndKeepsEventsRunning) {
    SteppingClock clock;
    EventPumpWaiter waiter(clock);
    bool timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    const std::int64_t start = clock.monotonicMs();
    waiter.wait(1000);
    const std::int64_t waited = clock.monotonicMs() - start;
    EXPECT_TRUE(timerFired);
    EXPECT_GE(waited, 1000);
    EXPECT_LT(waited, 1020);  // the excess of each step carries over instead of adding up
}

// The real end leaves at once with its status: the caller's next line never runs.
TEST(QtProgramEndDeathTest, EndsTheProcessAtOnceWithTheStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QtProgramEnd end;
            end.end(1);
            std::_Exit(0);  // reached only if the end returned
        },
        ::testing::ExitedWithCode(1), "");
}

// Answers the next modal box with `key` once it is up.
void answerNextBox(Qt::Key key) {
    QTimer::singleShot(0, [key] {
        if (QWidget *box = QApplication::activeModalWidget())
            QTest::keyClick(box, key);
    });
}

TEST(QtMessageSink, AQuestionIsAnsweredByItsButtonsAndAStrayEnterSaysNo) {
    QtMessageSink messages;
    struct Case {
        MessageSink::Buttons buttons;
        Qt::Key key;
        bool answer;
    } cases[] = {
        {MessageSink::Buttons::OkCancel, Qt::Key_Return, false},
        {MessageSink::Buttons::OkCancel, Qt::Key_Escape, false},
        {MessageSink::Buttons::YesNo, Qt::Key_Return, false},
        {MessageSink::Buttons::YesNo, Qt::Key_Y, true},
    };
    for (const Case &c : cases) {
        answerNextBox(c.key);
        EXPECT_EQ(messages.ask(QStringLiteral("本当に消去しますか"), QStringLiteral("注意"), c.buttons), c.answer)
            << int(c.buttons) << " " << c.key;
    }
}

// The visible buttons of the next modal box, read once it is up (and the box rendered to
// `renderTo`, when given), then the box answered with `answer` (a key, or closed by the window
// manager when Key_unknown).
void readAndAnswerNextBox(QStringList *buttons, Qt::Key answer, const QString &renderTo = {}) {
    QTimer::singleShot(0, [buttons, answer, renderTo] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box) return;
        if (!renderTo.isEmpty()) {
            QDir().mkpath(QStringLiteral(TSUBURA_RENDER_DIR));
            box->grab().save(QStringLiteral(TSUBURA_RENDER_DIR "/") + renderTo);
        }
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            if (button->isVisible()) buttons->append(button->text());
        if (answer == Qt::Key_unknown)
            box->close();
        else
            QTest::keyClick(box, answer);
    });
}

TEST(QtMessageSink, EveryBoxSpeaksJapanese) {
    QtMessageSink messages;
    QStringList buttons;
    readAndAnswerNextBox(&buttons, Qt::Key_Return);
    messages.show(QStringLiteral("記録しました"), QString());
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    buttons.clear();
    readAndAnswerNextBox(&buttons, Qt::Key_Escape);
    messages.ask(QStringLiteral("本当に消去しますか"), QStringLiteral("注意"), MessageSink::Buttons::OkCancel);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
    buttons.clear();
    readAndAnswerNextBox(&buttons, Qt::Key_Escape);
    messages.ask(QStringLiteral("続けますか"), QStringLiteral("注意"), MessageSink::Buttons::YesNo);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)")}));

    // Qt's own dialogs too: the print dialog's texts come from Qt's Japanese translation.
    ASSERT_TRUE(installJapaneseQtTranslation());
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("印刷"));
}

// Enter keeps the work, Esc and the close button put the question off, N says no.
TEST(QtMessageSink, AYesNoQuestionThatCanBePutOffHasThreeAnswers) {
    QtMessageSink messages;
    const struct {
        Qt::Key key;  // Key_unknown: the box's close button
        MessageSink::Answer answer;
    } cases[] = {
        {Qt::Key_Return, MessageSink::Answer::Yes},
        {Qt::Key_Y, MessageSink::Answer::Yes},
        {Qt::Key_N, MessageSink::Answer::No},
        {Qt::Key_Escape, MessageSink::Answer::Cancel},
        {Qt::Key_unknown, MessageSink::Answer::Cancel},
    };
    for (const auto &c : cases) {
        QStringList buttons;
        readAndAnswerNextBox(&buttons, c.key, QStringLiteral("QtMessageSink-leaving.png"));
        EXPECT_EQ(messages.askYesNoOrCancel(QStringLiteral("データが変更されています。記録しますか？"), QStringLiteral("注意")),
                  c.answer)
            << c.key;
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)")})) << c.key;
    }
}

TEST(AppNavigator, ALauncherThatCannotStartIsReportedAndTheProgramGoesOn) {
    test::FakePlatform fake;
    fake.starter.succeed = false;
    SharedState state;
    state.folders.programDir = QStringLiteral("/school/ツブラ/");
    AppNavigator navigator(state, fake.platform);
    EXPECT_FALSE(navigator.startLauncher());
    ASSERT_EQ(fake.starter.started.size(), 1);
#ifdef _WIN32
    const QString launcher = QStringLiteral("/school/起動/ランチャーc.exe");
#else
    const QString launcher = QStringLiteral("/school/起動/ランチャーc");
#endif
    EXPECT_EQ(fake.starter.started[0], (QStringList{launcher, QStringLiteral("001")}));
    ASSERT_EQ(fake.messages.shown.size(), 1);
    EXPECT_TRUE(fake.messages.shown[0].text.contains(QStringLiteral("ランチャー")));
    EXPECT_FALSE(fake.programEnd.ended());
}

TEST(AppNavigator, ALevelWithoutCardsIsRefusedAndTheHubStays) {
    test::TempDir dir;
    test::FakePlatform fake;
    SharedState state;
    state.folders.programDataDir = dir.path();
    state.folders.dataRoot = dir.path();
    state.levelCount = 7;
    state.currentLevel = 9;
    AppNavigator navigator(state, fake.platform);
    EXPECT_FALSE(navigator.startExercise());
    ASSERT_EQ(fake.messages.shown.size(), 1);
    EXPECT_TRUE(fake.messages.shown[0].text.contains(QStringLiteral("レベル9")));
    QWidget *hub = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        EXPECT_NE(window->objectName(), QStringLiteral("MainFrm"));
        if (window->objectName() == QStringLiteral("seisekitime1") && window->isVisible()) hub = window;
    }
    ASSERT_NE(hub, nullptr);
    hub->close();
}

}  // namespace
}  // namespace tsubura
