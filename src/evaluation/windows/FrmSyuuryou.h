#pragma once

#include <QTimer>

#include "platform/scaled_form.h"

class QLabel;
class QPushButton;

namespace tsubura {

struct SharedState;
struct Platform;
class Navigator;
class SoundCues;

// The judgement screen after a recorded run: time, points, records and the level's clear, with
// their fanfares; then "メニューへ" back to the hub or "もう一度" on the same level.
class FrmSyuuryou : public ScaledForm {
    Q_OBJECT

public:
    FrmSyuuryou(SharedState &state, Platform &platform, Navigator &navigator, SoundCues &sounds,
                QWidget *parent = nullptr);

    // Runs once per exercise, after the window is shown.
    void activate();

    // Timer1, half a second after the outcome: the buttons, focus on "メニューへ", and "もう一度"
    // withheld from a student who should move on.
    void offerButtons();
    void backToMenu();  // メニューへ
    void playAgain();   // もう一度

private:
    bool levelIsCleared() const;
    bool goalLevelCanBeCleared() const;
    void playOutcome();

    SharedState &state_;
    Platform &platform_;
    Navigator &navigator_;
    SoundCues &sounds_;

    QLabel *label15_;  // program title
    QLabel *label16_;  // level name
    QLabel *label17_;  // student
    QLabel *label18_;  // the time
    QLabel *label19_;  // the points
    QLabel *label13_;  // today's runs of the level
    QLabel *label14_;  // today's runs in all
    QLabel *label20_;  // the record or time-out message
    QLabel *label2_;   // the level cleared
    QWidget *picture1_;  // the goal level banner
    QPushButton *command4_;
    QPushButton *command5_;
    QTimer timer1_{this};
};

}  // namespace tsubura
