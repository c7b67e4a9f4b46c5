#pragma once

#include <QStringList>
#include <vector>

#include "hub/hub_view.h"
#include "hub/ranking_lines.h"
#include "store/result_record.h"
#include "hub/windows/data_change_panel.h"
#include "hub/windows/level_column.h"
#include "hub/windows/report_panel.h"
#include "platform/scaled_form.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace tsubura {

struct SharedState;
struct Platform;
class Navigator;
class FocusMark;

// The results hub: a column per level with the student's figures and a result list, the start
// of every level by button, title or key, the result view selectors and the teacher's way in.
// The constructor is the load step; the navigator calls activate() every time it shows the hub.
class seisekitime1 : public ScaledForm {
    Q_OBJECT

public:
    seisekitime1(SharedState &state, Platform &platform, Navigator &navigator, QWidget *parent = nullptr);

    void activate();

    void startLevel(int level);           // the start button of `level`
    void startLevelFromTitle(int level);  // the title label: starts without the wait panel, then closes
    // A typed character as the window sees it; true when it was one of the hub's keys.
    bool keyTyped(const QString &text);
    // A key as the window sees it, arrows included; true when the hub used it.
    bool keyPressed(const QKeyEvent &event);
    void backToNames();
    // The window manager's close button: "戻る(0)" when it may be pressed.
    void requestClose() override;
    void scrollColumns(int value);  // the scroll bar's value is the first level in view
    // Left and Right: one column further, as the scroll bar's arrows.
    void scrollColumnsBy(int step);

    void openDataChangePanel();
    void confirmDataChange(int index);
    void closeDataChange();

    // Result views.
    void chooseDisplayKind(int kind);  // 0 time, 1 points, 2 personal runs
    void chooseSubView(int subView);   // 1..3
    void choosePeriod(int index);      // 0..4
    void gradeFilterChosen(const QString &text);
    void fillBestTimes();
    void fillTodayRuns();
    void fillPeriodRuns();
    void fillPersonalRuns();
    // "グラフ": the current student's report on the first three levels.
    void showGraph();
    ReportPanel &report() { return *report_; }
    // Headers back to "今日" and "今まで", every list cleared.
    void 回数など表示();
    // Scrolls the list of `level` to the current student's line, leaving nothing selected.
    void 成績リスト色表示単独(int level);

    int readyFlag() const { return readyFlag_; }
    // 1 time view, 2 points view.
    int displayKind() const { return view_.listKind == DisplayKind::Time ? 1 : 2; }
    int pointsOrder() const { return int(view_.pointsOrder); }
    int periodCode() const { return view_.periodCode; }
    const HubViewState &viewState() const { return view_; }
    const LevelColumn &column(int level) const { return columns_[std::size_t(level)]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Whether the hub may be left now: not while it refreshes, starts a level or prints.
    bool mayLeave() const;
    // Whether a level may be started now: the hub may be left, no password panel, the level's button on.
    bool canStart(int level) const;
    // The level whose title label `watched` is, or 0.
    int titleLevel(QObject *watched) const;
    void buildHeader();
    void buildSelectors();
    void buildWaitPanels();
    void buildReport();
    // The report panel's lists, filled with the personal runs.
    void fillReportChoices();
    std::vector<ReportBand> reportBands(int student, const std::vector<int> &levels);
    void placeColumns();
    void refreshAvailability();
    void fillRanking(int level, RankingView view);
    void showColumnLines(const std::vector<QStringList> &linesByLevel);
    // The newest `count` runs of the results file; false (the failure shown, the program ended)
    // when it cannot be read.
    bool readNewestRuns(int count, std::vector<ResultRecord> *runs);
    void beginViewChange();
    void endViewChange();
    void setStartButtonsEnabled(bool enabled);
    void setListsVisible(bool visible);
    void checkRadio(QRadioButton *button);
    // Captions, options, heading and lists as the view state has them.
    void showView();
    HubScreen screen() const;
    // Only the controls in sight take the focus, Tab going through them in reading order.
    void applyFocusOrder();
    std::vector<QWidget *> widgetsOf(const HubFocusable &control) const;
    QWidget *firstFocus() const;
    // An arrow key on an option of a selector group: the next option in its direction is chosen.
    bool moveWithinGroup(QObject *watched, int key);
    void advanceProgress();

    SharedState &state_;
    Platform &platform_;
    Navigator &navigator_;

    int readyFlag_ = 0;
    int pressedTitle_ = 0;  // the level whose title the left button went down on
    HubViewState view_;
    bool suppress_ = false;
    bool listsAreRankings_ = false;  // rankings follow the student's line; lists of runs do not
    QString gradeFilter_;

    std::vector<LevelColumn> columns_;  // index = level; entry 0 unused

    QLabel *label11_;
    QLabel *label12_;
    QLabel *label13_;
    QLabel *label17_;
    QLabel *label18_;
    QLabel *label5_;
    QPushButton *command1_;
    QPushButton *command8_;
    QPushButton *graphButton_;
    QComboBox *combo1_;
    QComboBox *combo2_;
    QRadioButton *option2_[3];
    QRadioButton *option1_[4];  // entry 0 unused
    QButtonGroup *kindGroup_;
    QButtonGroup *subViewGroup_;
    QScrollBar *hScroll1_;
    QWidget *picture2_;
    QProgressBar *progress2_;
    QWidget *picture6_;
    QProgressBar *progress6_;
    DataChangePanel dataChange_;
    FocusMark *focusMark_ = nullptr;
    ReportPanel *report_ = nullptr;
};

}  // namespace tsubura
