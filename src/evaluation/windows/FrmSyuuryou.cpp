/*
 * Shows the judgement after a run and leads on from it. The constructor builds every control, most
 * of them hidden. activate() rebuilds the tallies from the stored results, fills the texts from
 * the shared state, shows the clear label and goal banner, plays the outcome sounds and starts
 * Timer1. Half a second later offerButtons() stops that timer, so it fires once, shows the buttons
 * and decides whether "もう一度" is offered. activate() also writes todayTotalCount and resets both
 * record flags in the shared state.
 */
#include "evaluation/windows/FrmSyuuryou.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

#include "evaluation/today_total.h"
#include "evaluation/aggregation.h"
#include "evaluation/level_status.h"
#include "evaluation/points.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/window_kit.h"
#include "platform/qt_services.h"
#include "platform/services.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"
#include "shell/spaces.h"
#include "shell/value.h"
#include "sound/sound_cues.h"
#include "store/result_record.h"

namespace tsubura {

namespace {

// The clear count that goalLevelCanBeCleared looks for; one level holding it, at any level slot,
// keeps the goal banner hidden.
constexpr int kNoClearCount = 9999;
// Full-width rows start 480 in and are 14400 wide, ending at 14880, which leaves the same 480 free
// on the right of the 15360-wide design.
constexpr int kFullRowLeft = 480;
constexpr int kFullRowWidth = 14400;

// A line as high as its text and 60% more.
int lineHeight(double points) { return int(points * kUnitsPerPoint * 1.6); }

// A soft sky behind the texts; the design leaves the picture open.
class Backdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The gradient runs over height(), so it is rebuilt for the current size on every paint.
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(255, 250, 224));
        sky.setColorAt(1, QColor(200, 232, 255));
        painter.fillRect(rect(), sky);
    }
};

}  // namespace

// Everything is placed in design units of a 15360 by 11520 form; the final resize to 1024 by 768
// sets the shown size.
FrmSyuuryou::FrmSyuuryou(SharedState &state, Platform &platform, Navigator &navigator, SoundCues &sounds,
                         QWidget *parent)
    : ScaledForm(15360, 11520, parent), state_(state), platform_(platform), navigator_(navigator), sounds_(sounds) {
    setObjectName(QStringLiteral("FrmSyuuryou"));
    dropKeysJustAfterShowing(platform_.clock);
    setWindowTitle(state.programTitle);
    setFont(designFont(kGothic));

    auto *image = new Backdrop(this);
    image->setObjectName(QStringLiteral("Image1"));
    placeWhole(image);

    // Each row is centred over the full width and as high as lineHeight of its point size; the
    // tops are fixed, so a larger size needs its top checked against the next row.
    const auto row = [this](const QString &name, int top, double points) {
        return addLabel(*this, this, name, {kFullRowLeft, top, kFullRowWidth, lineHeight(points)},
                        {.points = points, .bold = true, .alignment = Qt::AlignCenter});
    };
    label15_ = row(QStringLiteral("Label15"), 480, 24);
    label16_ = row(QStringLiteral("Label16"), 1560, 28);
    label17_ = row(QStringLiteral("Label17"), 2640, 28);
    label18_ = row(QStringLiteral("Label18"), 3960, 36);
    label19_ = row(QStringLiteral("Label19"), 5280, 26);
    // Label13 is right-aligned and ends at 960 + 6840 = 7800, and Label14 starts at 7920, so the
    // two texts read as one line with a small gap.
    label13_ = addLabel(*this, this, QStringLiteral("Label13"), {960, 6480, 6840, lineHeight(20)},
                        {.points = 20, .alignment = Qt::AlignRight | Qt::AlignVCenter});
    label14_ = addLabel(*this, this, QStringLiteral("Label14"), {7920, 6480, 6480, lineHeight(20)}, {.points = 20});
    label20_ = addLabel(*this, this, QStringLiteral("Label20"), {kFullRowLeft, 7440, kFullRowWidth, lineHeight(36)},
                        {.points = 36, .bold = true, .alignment = Qt::AlignCenter, .text = QColor(220, 0, 0)});
    label2_ = addLabel(*this, this, QStringLiteral("Label2"), {kFullRowLeft, 8640, kFullRowWidth, lineHeight(28)},
                       {.points = 28, .bold = true, .alignment = Qt::AlignCenter, .text = QColor(0, 96, 192)},
                       QStringLiteral("このレベルクリア"));
    // Both messages stay hidden until activate() or playOutcome() decides to show them.
    label20_->hide();
    label2_->hide();

    // The gold banner holds Label1 filling it; it is shown only for a cleared goal level and
    // hidden again by offerButtons().
    picture1_ = addPanel(*this, this, QStringLiteral("Picture1"), {1440, 240, 12480, 3360}, QColor(255, 215, 0));
    addLabel(*this, picture1_, QStringLiteral("Label1"), {0, 0, 12480, 3360},
             {.points = 36, .bold = true, .alignment = Qt::AlignCenter, .text = QColor(192, 0, 0)},
             QStringLiteral("目標レベルクリア。おめでとう！"));
    picture1_->hide();

    // Buttons start hidden, so nothing can be pressed until offerButtons() has run.
    const auto button = [this](const QString &name, const QString &caption, int left) {
        QPushButton *b = addButton(*this, this, name, caption, {left, 9840, 4320, 1200}, {.points = 24, .bold = true});
        b->hide();
        return b;
    };
    command4_ = button(QStringLiteral("Command4"), QStringLiteral("メニューへ"), 2640);
    command5_ = button(QStringLiteral("Command5"), QStringLiteral("もう一度"), 8400);
    connect(command4_, &QPushButton::clicked, this, &FrmSyuuryou::backToMenu);
    connect(command5_, &QPushButton::clicked, this, &FrmSyuuryou::playAgain);

    timer1_.setObjectName(QStringLiteral("Timer1"));
    // offerButtons() stops the timer itself, so this interval is a single half-second delay, not a
    // repeat.
    timer1_.setInterval(500);
    connect(&timer1_, &QTimer::timeout, this, &FrmSyuuryou::offerButtons);
    resize(1024, 768);
}

// Reads the tallies that activate() has just recomputed with aggregateResults.
bool FrmSyuuryou::levelIsCleared() const {
    return levelCleared(state_, state_.currentLevel, state_.currentStudentNo);
}

// A goal level is reachable only when no level is closed off by an unreachable clear count.
bool FrmSyuuryou::goalLevelCanBeCleared() const {
    // Every level slot is checked, not only those up to the goal.
    for (int level = 1; level < kLevelSlots; ++level)
        if (state_.criteriaOf(level).clearCount == kNoClearCount) return false;
    return true;
}

void FrmSyuuryou::activate() {
    const ResultsAccess access{OpenMode::CreateIfMissing, [this](int ms) { platform_.waiter.wait(ms); }};
    // Tallies are rebuilt before any clear test; with CreateIfMissing, a missing results store is
    // retried up to four times, 5 seconds apart, through the platform waiter.
    if (const std::optional<CoreError> error = aggregateResults(state_, platform_.clock.now(), access)) {
        reportAndEnd(platform_, error->message);
    }
    const int level = state_.currentLevel;
    const int student = state_.currentStudentNo;
    // The goal is the level equal to finalLevel read as a number.
    const bool isGoal = level == int(state_.finalLevel.toNumber());
    const bool cleared = levelIsCleared();
    if (cleared) {
        label2_->show();
        // The banner needs all three: the level cleared, it is the goal, and no level carries the
        // unreachable clear count.
        if (isGoal && goalLevelCanBeCleared()) picture1_->show();
    }
    // Lets the clear label and banner paint before the texts are filled; Timer1 starts counting
    // its half second from here.
    letEventsRun();
    timer1_.start();

    const LevelCriteria &criteria = state_.criteriaOf(level);
    const std::int32_t time = state_.recordedTime;
    // The points line reads as points × multiplier → earned, all from judgementPoints on this
    // level's criteria.
    const JudgementPoints points = judgementPoints(criteria, time);
    label19_->setText(QStringLiteral("獲得ポイント：%1点×%2→%3点")
                         .arg(points.points)
                         .arg(numberText(criteria.pointMultiplier))
                         .arg(points.earned));
    // Any time from kNoTimeFrom up shows as no record instead of a number of seconds.
    label18_->setText(time >= kNoTimeFrom ? QStringLiteral("記録なし") : QStringLiteral("今の成績：%1秒").arg(time));

    label17_->setText(trimSpaces(state_.currentStudentName));
    label15_->setText(state_.programTitle);
    label16_->setText(state_.levelNames[std::size_t(level)]);
    // The exercise strip shows todayCount + 1 before the run; here the count comes straight from
    // the tallies aggregateResults just rebuilt.
    label13_->setText(QStringLiteral(" (このレベル　%1回目)").arg(numberText(state_.todayCount(level, student))));
    // Totals every level slot, where the exercise strip counts only levels 1 to 15.
    state_.todayTotalCount = todayTotal(state_, student, kLevelSlots - 1);
    label14_->setText(QStringLiteral("（%1回目)").arg(state_.todayTotalCount));
    letEventsRun();

    playOutcome();
    if (isGoal && cleared) {
        // The clear fanfare is skipped when alreadyCleared is 1.
        if (state_.alreadyCleared != 1) sounds_.playLevelCleared();
    } else {
        picture1_->hide();
    }

    // Reset after playOutcome() has read them, so the next judgement starts with no record flags
    // set.
    state_.personalBestFlag = 0;
    state_.overallBestFlag = 0;
    letEventsRun();
    // Hides the waiting indicator the exercise window showed before asking for this judgement.
    navigator_.hideWaiting();
}

// The first matching case wins: time-out, then a personal best only when it is not also the
// overall best, then the overall best, then the no-record sound when the time is at or under the
// level's minimum (30 s against a minimum of 40 plays it and shows no message).
void FrmSyuuryou::playOutcome() {
    const auto message = [this](const QString &text) {
        label20_->setText(text);
        label20_->show();
    };
    if (state_.timeOutState == 1) {
        message(QStringLiteral("時間切れ"));
    } else if (state_.personalBestFlag == 1 && state_.overallBestFlag != 1) {
        message(QStringLiteral("新記録おめでとう"));
        sounds_.playPersonalBest();
    } else if (state_.overallBestFlag == 1) {
        message(QStringLiteral("！！！最高新記録！！！"));
        sounds_.playOverallBest();
    } else if (state_.recordedTime <= state_.criteriaOf(state_.currentLevel).minTime) {
        sounds_.playNoRecord();
    }
}

// Runs once from Timer1: the banner goes, "メニューへ" appears with focus, and the rest decides on
// "もう一度".
void FrmSyuuryou::offerButtons() {
    picture1_->hide();
    command4_->show();
    letEventsRun();
    command4_->setFocus();
    timer1_.stop();

    const int level = state_.currentLevel;
    // Only a student who has both cleared the level and reached its overuse count loses "もう一度",
    // and only below the final level while finalLevelCleared is 0; in every other case it is
    // shown.
    const bool overused = overuseReached(state_, level, state_.currentStudentNo);
    if (overused && levelIsCleared()) {
        if (level == int(state_.finalLevel.toNumber())) {
            // At the final level the clear label is emptied and hidden, so the buttons stand
            // alone.
            label2_->clear();
            label2_->hide();
            command5_->show();
        } else if (state_.finalLevelCleared == 0) {
            // Cleared and overdone: the student is told to move on instead of repeating.
            label2_->setText(QStringLiteral("次のレベルへ進みましょう"));
        } else {
            command5_->show();
        }
    } else {
        command5_->show();
    }
}

void FrmSyuuryou::backToMenu() {
    // One press, one window: a second press of either button while this one closes does nothing.
    command4_->setEnabled(false);
    command5_->setEnabled(false);
    // The hub is asked for before this window closes; letEventsRun then lets the close take
    // effect.
    navigator_.showHub();
    close();
    letEventsRun();
}

void FrmSyuuryou::playAgain() {
    command4_->setEnabled(false);
    command5_->setEnabled(false);
    // The window may be gone once events have run.
    Navigator &navigator = navigator_;
    navigator.showWaiting();
    close();
    letEventsRun();
    // Started only after the close has run, and through the local reference copied above.
    navigator.startExercise();
}

}  // namespace tsubura
