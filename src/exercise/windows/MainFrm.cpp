/*
 * Runs one timed exercise of cards and records it. activate() runs 初期設定, レベル別設定, スタート and 問題作成表示
 * in that order: reset the window, set the card count, start the clock, deal the first card. Key
 * presses on the window or any child reach keyTyped, which asks AnswerEntry what each one does; a
 * judged answer goes through 判定 and then 判定後処理. The exercise ends when correctCount reaches
 * cardsPerExercise or when tickClock reaches timeLimit, and both paths lead to endOfExercise. The
 * shared flags judging, exerciseFinished, timeOutState and endHandled keep these paths from
 * overlapping.
 */
#include "exercise/windows/MainFrm.h"

#include <QKeyEvent>
#include <QLabel>
#include <cmath>

#include "evaluation/today_total.h"
#include "exercise/windows/mainfrm_layout.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/qt_services.h"
#include "platform/random_source.h"
#include "platform/services.h"
#include "shell/calendar.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"
#include "shell/spaces.h"
#include "sound/sound_cues.h"
#include "store/record_result.h"

namespace tsubura {

MainFrm::MainFrm(SharedState &state, Platform &platform, Navigator &navigator, SoundCues &sounds, QWidget *parent)
    : ScaledForm(mainfrm::kWidth, mainfrm::kHeight, parent),
      state_(state),
      platform_(platform),
      navigator_(navigator),
      sounds_(sounds),
      entry_(state) {
    setObjectName(QStringLiteral("MainFrm"));
    setFocusPolicy(Qt::StrongFocus);
    setFont(designFont(kGothic));
    buildStatusStrip();
    buildCardPanel();
    buildRecordingNotice();
    buildHiddenButtons();
    buildTimers();
    sTimer2_.start();  // the only timer running from the start

    // The seed is the current time in milliseconds cut to 32 bits, so two windows opened at
    // different moments deal different cards.
    platform_.random.seed(std::uint32_t(platform_.clock.now().toMSecsSinceEpoch()));
    // Installed after every build step, so only children that exist now are filtered; a child
    // added later would keep its own keys.
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
    // A second press of the key that opened the exercise ("もう一度", a level key) would be taken
    // here as its first: a see-again, or a digit typed.
    dropKeysJustAfterShowing(platform_.clock);
    resize(1024, 768);
}

// Monotonic milliseconds as seconds, e.g. 123456 ms gives 123.456.
double MainFrm::clockSeconds() const { return double(platform_.clock.monotonicMs()) / 1000.0; }

int MainFrm::minutesSinceLogin() const {
    return tsubura::minutesSinceLogin(state_.loginMoment, state_.loginSeconds, platform_.clock.now());
}

void MainFrm::showTyped() { inputLabel_->setText(entry_.typed()); }

// barScale maps timeLimit seconds to the full bar: with a minimum of 20 s the limit is 100 s, so
// 50 s gives half of kBarWidth.
int MainFrm::barWidth(double seconds) const { return int(std::lround(seconds * state_.barScale)); }

// A zero width hides the bar instead of leaving a sliver.
void MainFrm::setBar(QWidget *bar, int width) {
    setDesignWidth(bar, width);
    bar->setVisible(width > 0);
}

void MainFrm::activate() {
    初期設定();
    レベル別設定();
    スタート();
    問題作成表示();
    letEventsRun();
}

// timeLimit is five times the minimum time, e.g. 30 s gives 150 s; a limit of 0 leaves barScale at
// 0 instead of dividing by zero.
void MainFrm::初期設定() {
    navigator_.hideWaiting();
    state_.exerciseFinished = 0;
    state_.endHandled = 0;
    state_.judgeResult = 0;
    entry_.clear();
    showTyped();
    clearLastRun();
    const int level = state_.currentLevel;
    const LevelCriteria &criteria = state_.criteriaOf(level);
    state_.timeLimit = 5 * criteria.minTime;
    sLabel10_->setText(QStringLiteral("0"));
    state_.barScale = state_.timeLimit > 0 ? double(mainfrm::kBarWidth) / state_.timeLimit : 0;
    setBar(sShape2_, 0);
    setBar(sShape7_, 0);
    setBar(sShape3_, barWidth(criteria.targetTime));
    setBar(sShape4_, barWidth(criteria.minTime));
    // Raised in this order, so the elapsed bars end up on top of the target and minimum marks.
    for (QWidget *bar : {sShape4_, sShape3_, sShape2_, sShape7_}) bar->raise();

    sLabel2_->setText(state_.programTitle);
    // Titles longer than 9 characters drop from 16.8 to 14 points to fit.
    setFontPoints(sLabel2_, state_.programTitle.size() > 9 ? 14 : 16.8);
    sLabel7_->setText(trimSpaces(state_.currentStudentName));
    sLabel8_->setText(state_.levelNames[std::size_t(level)]);
    const int student = state_.currentStudentNo;
    // Numbers the run about to start, one past the runs already counted today.
    sLabel11_->setText(QString::number(int(state_.todayCount(level, student)) + 1));
    // Levels 1 to 15, not all 35: the strip has always counted these, and the levels offered are 1 to 7.
    state_.todayTotalCount = todayTotal(state_, student, 15);
    sLabel14_->setText(state_.schoolLabel);
    sLabel13_->setText(QString::number(minutesSinceLogin()));
    sLabel12_->setText(QString::number(state_.todayTotalCount + 1));
    // The hub goes only once this window, reset, covers the screen: closed first, it left the bare
    // screen behind for a frame or two.
    paintOnScreen(*this);
    navigator_.closeHub();
}

// The window serves one exercise after another: nothing of the last one may show.
void MainFrm::clearLastRun() {
    // Stops the flash and pause timers so neither fires into the new exercise.
    timer1_.stop();
    timer2_.stop();
    flashAwaitsPaint_ = false;
    putCoverOn();  // a time-out may have come while a wrong answer uncovered the card
    // Lamps 10 to 39 all return; tickClock hides lamps from 30 up as the target and minimum times
    // near.
    for (int lamp = 10; lamp <= 39; ++lamp) sPicture3_[std::size_t(lamp)]->show();
    sPicture2_->hide();
    colourPanels(kPaleGreen);
    for (QWidget *w : {label1_, label4_, label3_}) w->hide();
}

// Every level gets 10 cards; sLabel9 then counts down the cards still to answer.
void MainFrm::レベル別設定() {
    state_.cardsPerExercise = 10;
    sLabel9_->setText(QStringLiteral("10"));
}

void MainFrm::スタート() {
    // Monotonic, so an exercise across midnight keeps its true time.
    state_.startSeconds = float(clockSeconds());
    sTimer1_.start();
}

void MainFrm::問題作成表示() {
    // No card is dealt once the exercise has ended, timed out, or while an answer is being judged.
    if (state_.timeOutState == 1 || state_.exerciseFinished == 1 || state_.judging == 1) return;
    const std::optional<CardParameters> params = cardParametersFor(state_.currentLevel);
    // A level without parameters deals nothing; startRefusal keeps such a level from being
    // started.
    if (!params) return;
    params_ = *params;
    // The flash length comes from the level; picture3 is shown only from level 5 up.
    timer1_.setInterval(params_.flashMs);
    picture3_->setVisible(state_.currentLevel >= 5);
    endPause();
}

void MainFrm::nextCard() {
    label1_->hide();
    label4_->hide();
    inputLabel_->setText(QString());
    dealCard();
    letEventsRun();
    uncoverAndFlash();
}

// The same card comes back, since no new one is dealt; moving the start back 5 s makes the clock
// read 5 s more, e.g. a start of 100.0 becomes 95.0.
void MainFrm::seeAgain() {
    state_.startSeconds -= AnswerEntry::kSeeAgainSeconds;
    label1_->hide();
    label4_->hide();
    inputLabel_->setText(QString());
    letEventsRun();
    uncoverAndFlash();
}

// Runs on the second "+": the typed answer is emptied, the card covered and the panels turned
// green again, and timer2 starts the pause during which keys are dropped.
void MainFrm::confirmWrongAnswer() {
    entry_.confirmed();
    showTyped();
    letEventsRun();
    putCoverOn();
    colourPanels(kPaleGreen);
    label3_->hide();
    timer2_.start();
}

void MainFrm::endPause() {
    timer2_.stop();
    nextCard();
}

void MainFrm::判定() {
    if (state_.timeOutState == 1 || state_.exerciseFinished == 1) {
        state_.judging = 0;
        return;
    }
    // Compares the number at the start of the typed answer, so "12+" counts as 12; 1 means right
    // and 2 means wrong.
    state_.judgeResult = entry_.matches(card_.dotCount) ? 1 : 2;
}

void MainFrm::判定後処理() {
    if (state_.timeOutState == 1 || state_.exerciseFinished == 1) return;
    if (state_.judgeResult == 1) {
        state_.judgeResult = 0;
        sounds_.playCorrect();
        ++state_.correctCount;
        // Shows the cards left, e.g. 7 right of 10 shows 3.
        sLabel9_->setText(QString::number(state_.cardsPerExercise - state_.correctCount));
        if (state_.correctCount < state_.cardsPerExercise) {
            state_.judging = 0;
            entry_.clear();
            showTyped();
            nextCard();
        } else {
            sTimer1_.stop();
            // exerciseFinished is set before endOfExercise, so a later tick cannot also declare a
            // time-out.
            state_.exerciseFinished = 1;
            endOfExercise();
        }
        return;
    }
    // A wrong answer turns the panels red, shows the hints and waits for "+" twice; moving the
    // start back adds a 10 s penalty to the clock.
    entry_.answeredWrong();
    flashAwaitsPaint_ = false;  // the card stays up until confirmed, not for a flash
    colourPanels(kPaleRed);
    label3_->show();
    picture1_->hide();
    label1_->show();
    label4_->show();
    letEventsRun();
    sounds_.playWrong();
    state_.judging = 0;
    state_.startSeconds -= AnswerEntry::kWrongAnswerSeconds;
}

void MainFrm::keyTyped(int key, const QString &text) {
    // While timer2 runs, AnswerEntry drops every key with a character, space and backspace.
    switch (entry_.press(key, text, {.pausing = timer2_.isActive()})) {
    case KeyEffect::Typed:
    case KeyEffect::Erased:
        showTyped();
        break;
    case KeyEffect::Refused:
        sounds_.playWarning();
        break;
    case KeyEffect::Judge:
        // judging stays 1 through both steps, so tickClock cannot time the exercise out in the
        // middle of a judgement.
        state_.judging = 1;
        判定();
        判定後処理();
        state_.judging = 0;
        break;
    case KeyEffect::SeeAgain:
        seeAgain();
        break;
    case KeyEffect::Confirm:
        confirmWrongAnswer();
        break;
    case KeyEffect::Dropped:
    case KeyEffect::Ignored:
    case KeyEffect::PlusCounted:
    case KeyEffect::PlusesBroken:
        break;
    }
}

void MainFrm::tickClock() {
    // Rounded to whole seconds from the monotonic clock, with the see-again and wrong-answer
    // penalties already in startSeconds.
    state_.elapsedSeconds = std::int32_t(std::nearbyint(clockSeconds() - double(state_.startSeconds)));
    const LevelCriteria &criteria = state_.criteriaOf(state_.currentLevel);
    const int toTarget = criteria.targetTime - state_.elapsedSeconds;
    // In the last 10 s before the target, lamps from 30 up to 39 - toTarget go out, e.g. a target
    // of 60 at 55 s hides lamps 30 to 34.
    if (toTarget >= 0 && toTarget <= 9)
        for (int lamp = 30; lamp <= 39 - toTarget; ++lamp) sPicture3_[std::size_t(lamp)]->hide();
    const int toMin = criteria.minTime - state_.elapsedSeconds;
    // One lamp per second before the minimum: a minimum of 40 at 37 s hides lamp 36.
    if (toMin >= 0 && toMin <= 9) sPicture3_[std::size_t(39 - toMin)]->hide();
    sLabel10_->setText(QString::number(state_.elapsedSeconds));
    letEventsRun();
    if (state_.elapsedSeconds < state_.timeLimit) {
        setBar(sShape2_, barWidth(state_.elapsedSeconds));
        return;
    }
    setBar(sShape2_, mainfrm::kBarWidth);
    // At or past the limit the bar stays full; the time-out is declared once, and not while an
    // answer is being judged or after the exercise has finished.
    if (state_.endHandled == 0 && state_.exerciseFinished == 0 && state_.judging == 0) {
        state_.timeOutState = 1;
        sTimer1_.stop();
        endOfExercise();
    }
    letEventsRun();
}

void MainFrm::refreshLoginMinutes() { sLabel13_->setText(QString::number(minutesSinceLogin())); }

// Reached from both the last correct answer and the time-out; endHandled lets only the first call
// record the run.
void MainFrm::endOfExercise() {
    letEventsRun();
    if (state_.endHandled == 1) return;
    state_.endHandled = 1;
    sPicture2_->show();
    sPicture2_->raise();
    lblsss1_->setVisible(state_.timeOutState != 1);
    lblsss2_->setVisible(state_.timeOutState == 1);
    letEventsRun();
    sTimer1_.stop();
    // A time-out is stored as kNoTime instead of the elapsed seconds.
    state_.recordedTime = state_.timeOutState == 1 ? kNoTime : state_.elapsedSeconds;
    const Pause pause = [this](int ms) { platform_.waiter.wait(ms); };
    if (const std::optional<CoreError> error =
            recordResult(state_, state_.currentLevel, platform_.clock.now(), pause)) {
        reportAndEnd(platform_, error->message);
    }
    navigator_.showWaiting();
    letEventsRun();
    // Waits 1 s with the waiting indicator up before asking for the judgement window.
    platform_.waiter.wait(1000);
    navigator_.showJudgement();  // which closes this window once the judgement is painted
}

bool MainFrm::eventFilter(QObject *watched, QEvent *event) {
    // A paint of picture2 is passed on to cardPanelPainted before the event goes on as usual.
    if (event->type() == QEvent::Paint && watched == picture2_) cardPanelPainted();
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        // Every key press in a child goes to this window's handler and stops there, so no child
        // control acts on it.
        return true;
    }
    return ScaledForm::eventFilter(watched, event);
}

void MainFrm::keyPressEvent(QKeyEvent *event) {
    // A held key is one press: its repeats would add see-agains, or queue warning sounds that
    // play on long after it is let go.
    if (!event->isAutoRepeat()) keyTyped(event->key(), event->text());
    // Accepted even when it is a repeat and ignored, so the press goes no further.
    event->accept();
}

}  // namespace tsubura
