// The result views of the hub: the two selector groups, the period and the grade filter, and the
// lists they fill.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "hub/hub_view.h"
#include "hub/periods.h"
#include "hub/run_lines.h"
#include "hub/windows/seisekitime1.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "shell/shared_state.h"
#include "store/results_store.h"

namespace tsubura {

// The lists are covered and every start button disabled before the checks, so a suppressed or
// out-of-range kind leaves the hub covered; only showView's endViewChange brings the lists back.
void seisekitime1::chooseDisplayKind(int kind) {
    graphButton_->hide();
    report_->hide();
    command1_->setEnabled(false);
    setStartButtonsEnabled(false);
    setListsVisible(false);
    picture6_->show();
    picture6_->raise();
    // Only kinds 0, 1 and 2 reach showView, and only while suppress_ is unset.
    if (suppress_ || kind < 0 || kind > 2) return;
    view_ = withDisplayKind(view_, DisplayKind(kind));
    showView();
}

void seisekitime1::chooseSubView(int subView) {
    // Sub-views are numbered 1 to 3, like option1_[1] to option1_[3]; any other value changes
    // nothing.
    if (subView < 1 || subView > 3) return;
    view_ = withSubView(view_, SubView(subView));
    showView();
}

void seisekitime1::choosePeriod(int index) {
    // The free function updates view_ and tells whether the lists must be built again.
    if (tsubura::choosePeriod(view_, index)) showView();
}

void seisekitime1::gradeFilterChosen(const QString &text) {
    gradeFilter_ = text;
    // The whole hide-and-rebuild path runs again, so every list is filled under the new filter.
    chooseDisplayKind(int(afterGradeFilter(view_).checkedKind));
    // The level-1 start button gets the focus only when it exists, is enabled and can take focus;
    // the level loops here never use columns_[0].
    if (columns_.size() > 1 && columns_[1].start->isEnabled() && columns_[1].start->focusPolicy() != Qt::NoFocus)
        columns_[1].start->setFocus();
}

void seisekitime1::showView() {
    // hubView decides captions, checked buttons and which lists to fill from view_ and the screen;
    // this method only applies its answer.
    const HubView view = hubView(view_, screen());
    beginViewChange();
    graphButton_->setVisible(view.graphButtonShown);
    option1_[1]->setText(view.subViewCaptions[0]);
    option1_[2]->setText(view.subViewCaptions[1]);
    option1_[3]->setText(view.subViewCaptions[2]);
    // checkRadio blocks the button's signals, so checking it here does not start another view
    // change.
    checkRadio(option2_[int(view.checkedKind)]);
    checkRadio(option1_[int(view.checkedSubView)]);
    switch (view.lists) {
    case HubLists::BestTimes: fillBestTimes(); break;
    case HubLists::TodayRuns: fillTodayRuns(); break;
    case HubLists::PeriodTimes:
    case HubLists::PeriodPoints: fillPeriodRuns(); break;
    case HubLists::PointsTotal:
    case HubLists::PointsToday: {
        label5_->setText(view.heading);
        const RankingView ranking =
            view.lists == HubLists::PointsTotal ? RankingView::PointsTotal : RankingView::PointsToday;
        // One progress step per level column, as on every other fill path.
        for (int level = 1; level < int(columns_.size()); ++level) {
            fillRanking(level, ranking);
            advanceProgress();
        }
        break;
    }
    case HubLists::PersonalRuns: fillPersonalRuns(); break;
    }
    endViewChange();
}

void seisekitime1::fillBestTimes() {
    label5_->setText(QStringLiteral("ベスト成績"));
    回数など表示();
    for (int level = 1; level < int(columns_.size()); ++level) {
        fillRanking(level, RankingView::Time);
        advanceProgress();
    }
}

void seisekitime1::fillTodayRuns() {
    label5_->setText(QStringLiteral("本日の成績"));
    回数など表示();
    std::vector<ResultRecord> runs;
    // Only the kTodayRunsRead newest records are read; when the read reports failure the lists
    // stay cleared.
    if (!readNewestRuns(kTodayRunsRead, &runs)) return;
    showColumnLines(todayRunLines(state_, runs, state_.currentStudentNo, gradeFilter_, platform_.clock.now().date()));
}

void seisekitime1::fillPeriodRuns() {
    label5_->clear();
    回数など表示();
    std::vector<ResultRecord> runs;
    if (!readNewestRuns(kPeriodRunsRead, &runs)) return;
    const QDateTime now = platform_.clock.now();
    // Points lists are drawn in the Points form; every other kind uses the Time form.
    const PeriodLineForm form = view_.listKind == DisplayKind::Points ? PeriodLineForm::Points : PeriodLineForm::Time;
    showColumnLines(periodRunLines(state_, runs, state_.currentStudentNo, gradeFilter_, now,
                                   periodDays(view_.periodCode, now.date()), form));
    // combo2_, hidden by beginViewChange, comes back only for period lists.
    combo2_->show();
}

void seisekitime1::fillPersonalRuns() {
    label5_->setText(QStringLiteral("個人別ﾀｲﾑ"));
    回数など表示();
    std::vector<ResultRecord> runs;
    if (!readNewestRuns(kPeriodRunsRead, &runs)) return;
    showColumnLines(personalRunLines(state_, runs, state_.currentStudentNo, gradeFilter_, platform_.clock.now()));
    // Of the list views, only the personal one fills the report's levels and other students.
    fillReportChoices();
}

bool seisekitime1::readNewestRuns(int count, std::vector<ResultRecord> *runs) {
    const Pause pause = [this](int ms) { platform_.waiter.wait(ms); };
    if (const std::optional<CoreError> error =
            tsubura::readNewestRuns(ResultsStore(state_.folders, {OpenMode::CreateIfMissing, pause}), count, runs)) {
        reportAndEnd(platform_, error->message);
    }
    return true;
}

void seisekitime1::回数など表示() {
    for (int level = 1; level < int(columns_.size()); ++level) {
        LevelColumn &c = columns_[std::size_t(level)];
        c.todayHeader->setText(QStringLiteral("今日"));
        c.totalHeader->setText(QStringLiteral("今まで"));
        c.list->clear();
    }
}

void seisekitime1::fillRanking(int level, RankingView view) {
    LevelColumn &c = columns_[std::size_t(level)];
    c.todayHeader->setText(QStringLiteral("今日"));
    c.totalHeader->setText(QStringLiteral("今まで"));
    c.list->clear();
    c.list->addItems(rankingLines(state_, level, view, state_.currentStudentNo, gradeFilter_));
    // Set before 成績リスト色表示単独 so that it centres the marked line instead of scrolling to the top.
    listsAreRankings_ = true;
    成績リスト色表示単独(level);
}

void seisekitime1::showColumnLines(const std::vector<QStringList> &linesByLevel) {
    // Cleared first so each run list is scrolled to its top by 成績リスト色表示単独.
    listsAreRankings_ = false;
    for (int level = 1; level < int(columns_.size()); ++level) {
        QListWidget *list = columns_[std::size_t(level)].list;
        list->clear();
        // linesByLevel is indexed by level; a column past its end stays empty. Example: three
        // entries (levels 0 to 2) with four columns leave level 3 empty.
        if (level < int(linesByLevel.size())) list->addItems(linesByLevel[std::size_t(level)]);
        成績リスト色表示単独(level);
        advanceProgress();
    }
}

void seisekitime1::成績リスト色表示単独(int level) {
    QListWidget *list = columns_[std::size_t(level)].list;
    // A ranking shows where the student stands; a list of runs reads from its top.
    const QList<QListWidgetItem *> marked = list->findItems(QStringLiteral("●"), Qt::MatchContains);
    // When several lines carry the mark, the last one is centred.
    if (listsAreRankings_ && !marked.isEmpty()) {
        list->scrollToItem(marked.last(), QAbstractItemView::PositionAtCenter);
    } else {
        list->scrollToTop();
    }
    list->clearSelection();
    // No line is left selected or current, so nothing is highlighted in the lists.
    list->setCurrentRow(-1);
}

void seisekitime1::beginViewChange() {
    command1_->setEnabled(false);
    setStartButtonsEnabled(false);
    setListsVisible(false);
    picture6_->show();
    picture6_->raise();
    combo2_->hide();
    progress6_->setValue(0);
    // Both bars restart from 0; each later advanceProgress moves them one step.
    progress2_->setValue(0);
}

void seisekitime1::endViewChange() {
    command1_->setEnabled(true);
    // Start buttons are not turned back on here; refreshAvailability decides which ones are.
    refreshAvailability();
    setListsVisible(true);
    picture6_->hide();
    applyFocusOrder();
}

void seisekitime1::advanceProgress() {
    // Each step adds 1 but stops at the maximum: with maximum 5, six steps leave the bar at 5.
    for (QProgressBar *bar : {progress2_, progress6_}) bar->setValue(std::min(bar->maximum(), bar->value() + 1));
}

void seisekitime1::setStartButtonsEnabled(bool enabled) {
    for (int level = 1; level < int(columns_.size()); ++level) columns_[std::size_t(level)].start->setEnabled(enabled);
}

void seisekitime1::setListsVisible(bool visible) {
    for (int level = 1; level < int(columns_.size()); ++level) {
        QListWidget *list = columns_[std::size_t(level)].list;
        list->setVisible(visible);
        // A hidden list has no viewport to scroll yet; bring the student's line into view again.
        if (visible) 成績リスト色表示単独(level);
    }
}

void seisekitime1::checkRadio(QRadioButton *button) {
    const QSignalBlocker blocker(button);
    button->setChecked(true);
}

}  // namespace tsubura
