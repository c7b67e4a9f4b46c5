/*
 * Models the hub's display selectors as pure functions over a HubViewState value: each handler
 * takes a copy, changes it and returns it. The display kind and the sub view interact, because
 * choosing Time or Points reapplies the current sub view, and the sub view then sets listKind and
 * pointsOrder. hubView turns a state plus facts about the screen into captions, the lists to show,
 * a heading and the keyboard tab order.
 */
#include "hub/hub_view.h"

#include <algorithm>

namespace tsubura {

HubViewState openingView(HubViewState state) {
    state.checkedKind = DisplayKind::Points;
    state.listKind = DisplayKind::Points;
    state.personalRuns = false;
    state.subView = SubView::First;
    state.pointsOrder = PointsOrder::Cumulative;
    state.captions = SubViewCaptions::Opening;
    return state;
}

// Time only swaps captions and lets withSubView switch listKind to Time. Points also forces
// listKind to Points. Personal only sets personalRuns and leaves the sub view and list kind as
// they were.
HubViewState withDisplayKind(HubViewState state, DisplayKind kind) {
    state.checkedKind = kind;
    switch (kind) {
    case DisplayKind::Time:
        state.captions = SubViewCaptions::Time;
        return withSubView(state, state.subView);
    case DisplayKind::Points:
        state.captions = SubViewCaptions::Points;
        state.allCaption = true;
        state.listKind = DisplayKind::Points;
        return withSubView(state, state.subView);
    case DisplayKind::Personal:
        state.personalRuns = true;
        return state;
    }
    return state;
}

HubViewState withSubView(HubViewState state, SubView subView) {
    state.subView = subView;
    state.personalRuns = false;
    if (state.checkedKind == DisplayKind::Time) state.listKind = DisplayKind::Time;
    // With listKind Points, First gives Cumulative and Second gives Today; Period leaves
    // pointsOrder unchanged.
    if (state.listKind == DisplayKind::Points && subView != SubView::Period)
        state.pointsOrder = subView == SubView::First ? PointsOrder::Cumulative : PointsOrder::Today;
    return state;
}

// Index 0..4 becomes periodCode 1..5. Any other index, or a sub view other than Period, returns
// false and leaves the state untouched.
bool choosePeriod(HubViewState &state, int index) {
    if (state.subView != SubView::Period || index < 0 || index > 4) return false;
    state.periodCode = index + 1;
    state = withSubView(state, SubView::Period);
    return true;
}

// After a grade filter, Personal falls back to Points, which also clears personalRuns through
// withSubView.
HubViewState afterGradeFilter(HubViewState state) {
    return withDisplayKind(state, state.checkedKind == DisplayKind::Time ? DisplayKind::Time : DisplayKind::Points);
}

namespace {

std::array<QString, 3> captionsOf(const HubViewState &state) {
    // allCaption is set only by choosing Points, so the third caption reads オール表示 until then.
    const QString third = state.allCaption ? QStringLiteral("すべて") : QStringLiteral("オール表示");
    switch (state.captions) {
    case SubViewCaptions::Time: return {QStringLiteral("BEST表示"), QStringLiteral("本日のみ"), third};
    case SubViewCaptions::Points: return {QStringLiteral("合計累計"), QStringLiteral("合計本日"), third};
    case SubViewCaptions::Opening: break;
    }
    return {QStringLiteral("累計順"), QStringLiteral("本日順"), third};
}

HubLists listsOf(const HubViewState &state) {
    // personalRuns overrides every sub view.
    if (state.personalRuns) return HubLists::PersonalRuns;
    const bool points = state.listKind == DisplayKind::Points;
    switch (state.subView) {
    case SubView::First: return points ? HubLists::PointsTotal : HubLists::BestTimes;
    case SubView::Second: return points ? HubLists::PointsToday : HubLists::TodayRuns;
    case SubView::Period: break;
    }
    return points ? HubLists::PeriodPoints : HubLists::PeriodTimes;
}

QString headingOf(HubLists lists) {
    switch (lists) {
    case HubLists::BestTimes: return QStringLiteral("ベスト成績");
    case HubLists::TodayRuns: return QStringLiteral("本日の成績");
    case HubLists::PointsTotal: return QStringLiteral("獲得ポイント（今まで順位）");
    case HubLists::PointsToday: return QStringLiteral("獲得ポイント（今日の順位）");
    case HubLists::PersonalRuns: return QStringLiteral("個人別ﾀｲﾑ");
    case HubLists::PeriodTimes:
    case HubLists::PeriodPoints: break;
    }
    // Period lists get an empty heading.
    return QString();
}

}  // namespace

HubView hubView(const HubViewState &state, const HubScreen &screen) {
    HubView view{.checkedKind = state.checkedKind,
                 .checkedSubView = state.subView,
                 .subViewCaptions = captionsOf(state),
                 .heading = QString(),
                 .lists = listsOf(state),
                 .periodSelectorShown = false,
                 .graphButtonShown = state.checkedKind == DisplayKind::Personal,
                 .tabOrder = {}};
    view.heading = headingOf(view.lists);
    // The period selector follows the lists, not the sub view: with personalRuns set it stays
    // hidden even on the Period sub view.
    view.periodSelectorShown = view.lists == HubLists::PeriodTimes || view.lists == HubLists::PeriodPoints;

    // Row by row as the hub reads: the selectors and buttons of the header, then what lies below it.
    std::vector<HubFocusable> &order = view.tabOrder;
    order.push_back({HubControl::DisplayKind});
    order.push_back({HubControl::GradeFilter});
    if (view.graphButtonShown) order.push_back({HubControl::Graph});
    order.push_back({HubControl::Back});
    order.push_back({HubControl::SubView});
    if (view.periodSelectorShown) order.push_back({HubControl::Period});
    if (screen.teacher) order.push_back({HubControl::DataButton});
    if (screen.dataChangeOpen) {
        for (HubControl c :
             {HubControl::Password, HubControl::DataTool, HubControl::CriteriaTool, HubControl::DataBack})
            order.push_back({c});
    } else if (screen.reportShown) {
        // The report panel covers the columns: their start buttons are out of reach.
        order.push_back({HubControl::ReportLevels});
        // Once the other students are shown, their list takes the place of its button in the
        // order.
        order.push_back({screen.otherStudentsShown ? HubControl::OtherStudents : HubControl::OtherStudentsButton});
        order.push_back({HubControl::ReportShow});
        if (screen.teacher) order.push_back({HubControl::ReportPrint});
        order.push_back({HubControl::ReportBack});
    } else {
        // Start buttons run from firstVisibleColumn (at least 1) across kColumnsInView columns,
        // capped at levelCount. A firstVisibleColumn past levelCount adds none.
        const int last = std::min(screen.levelCount, screen.firstVisibleColumn + kColumnsInView - 1);
        for (int level = std::max(1, screen.firstVisibleColumn); level <= last; ++level)
            order.push_back({HubControl::Start, level});
    }
    return view;
}

}  // namespace tsubura
