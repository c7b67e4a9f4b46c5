#pragma once

#include <QString>
#include <QTimer>
#include <array>

#include "exercise/answer_entry.h"
#include "exercise/card_generator.h"
#include "exercise/card_layout.h"
#include "exercise/card_parameters.h"
#include "platform/scaled_form.h"

class QLabel;

namespace tsubura {

struct SharedState;
struct Platform;
class Navigator;
class SoundCues;

// The exercise window: flashes dot cards, takes the typed counts, keeps the clock and the lamps,
// and hands the finished run to recording. What a key does is the answer entry's rule
// (exercise/answer_entry.h); the controls are built in mainfrm_layout.cpp, and the card panel's
// dots and flash are in mainfrm_card.cpp.
class MainFrm : public ScaledForm {
    Q_OBJECT

public:
    MainFrm(SharedState &state, Platform &platform, Navigator &navigator, SoundCues &sounds,
            QWidget *parent = nullptr);

    // The activation order: settings, cards per exercise, clock, first card.
    void activate();

    void 初期設定();      // initial settings: guards, time bar, status strip
    void レベル別設定();  // cards per exercise
    void スタート();      // start the clock
    void 問題作成表示();  // card range, flash time and layout of the level; the first card
    void 判定();          // judge the typed answer
    void 判定後処理();    // act on the judgement

    // The hidden buttons' actions.
    void dealCard();            // Command4: a card made while the cover is on
    void nextCard();            // Command5: a new card, flashed
    void seeAgain();            // Command6: the same card flashed again, 5 seconds more
    void confirmWrongAnswer();  // Commandkakunin: "+" twice after a wrong answer, then the pause

    // The end: the notice, the record, the judgement screen.
    void endOfExercise();

    // Timer handlers.
    void coverCard();            // Timer1: the flash is over
    void endPause();             // Timer2: the pause is over, the next card
    void tickClock();            // sTimer1: the elapsed time, the lamps, the bar, the time-out
    void refreshLoginMinutes();  // sTimer2

    // One key (a Qt key code and its text) as the answer entry's rule has it.
    void keyTyped(int key, const QString &text);

    const QString &typedAnswer() const { return entry_.typed(); }
    const Card &card() const { return card_; }
    bool covered() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The controls, in mainfrm_layout.cpp.
    void buildStatusStrip();
    void buildLamps();
    void buildTimeBar();
    void buildCardPanel();
    void buildRecordingNotice();
    void buildHiddenButtons();
    void buildTimers();

    // The card panel, in mainfrm_card.cpp.
    void colourPanels(unsigned value);
    void putCoverOn();
    void uncoverAndFlash();
    void cardPanelPainted();  // a paint of the card panel: the flash may start with it
    void startAwaitedFlash();

    // A bar of the time bar at `width` design units, hidden while it has none; barWidth is the
    // width that stands for `seconds`.
    void setBar(QWidget *bar, int width);
    int barWidth(double seconds) const;
    double clockSeconds() const;
    int minutesSinceLogin() const;
    void showTyped();
    void clearLastRun();

    SharedState &state_;
    Platform &platform_;
    Navigator &navigator_;
    SoundCues &sounds_;

    AnswerEntry entry_;
    Card card_;
    CardParameters params_;

    QWidget *sPicture1_ = nullptr;  // the status strip
    QLabel *sLabel2_ = nullptr;     // program title
    QLabel *sLabel7_ = nullptr;     // student
    QLabel *sLabel14_ = nullptr;    // school
    QLabel *sLabel8_ = nullptr;     // level name
    QLabel *sLabel9_ = nullptr;     // cards still to answer
    QLabel *sLabel10_ = nullptr;    // elapsed seconds
    QLabel *sLabel11_ = nullptr;    // today's attempt on this level
    QLabel *sLabel12_ = nullptr;    // today's attempt over all levels
    QLabel *sLabel13_ = nullptr;    // minutes since login
    std::array<QWidget *, 40> sPicture3_{};  // the lamps, entries 10..39
    QWidget *sShape5_ = nullptr;    // the time bar, bottom to top: time limit
    QWidget *sShape4_ = nullptr;    // minimum time
    QWidget *sShape3_ = nullptr;    // target time
    QWidget *sShape2_ = nullptr;    // elapsed
    QWidget *sShape7_ = nullptr;    // never grows
    QWidget *picture2_ = nullptr;   // the card panel
    QWidget *picture3_ = nullptr;   // the arranged-card panel
    QWidget *picture1_ = nullptr;   // the cover
    std::array<QWidget *, kRandomCellCount + 1> shape1_{};    // random dots, entries 1..109
    std::array<QWidget *, kArrangedCellCount + 1> shape2_{};  // arranged dots, entries 1..30
    QLabel *inputLabel_ = nullptr;  // the typed answer
    QLabel *label1_ = nullptr;      // the answer text
    QLabel *label4_ = nullptr;      // penalty note
    QLabel *label3_ = nullptr;      // confirm prompt
    QWidget *sPicture2_ = nullptr;  // the recording notice
    QLabel *lblsss1_ = nullptr;     // 成績記録中
    QLabel *lblsss2_ = nullptr;     // 時間切れ

    QTimer timer1_{this};
    QTimer timer2_{this};
    QTimer sTimer1_{this};
    QTimer sTimer2_{this};

    bool uncoveredPainted_ = false;  // the card panel has painted since the cover came off
    bool flashAwaitsPaint_ = false;  // Timer1 waits for the uncovered frame
};

}  // namespace tsubura
