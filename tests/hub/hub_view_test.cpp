/*
 * Checks the hub's view logic without any widgets. after replays a sequence of choices on a
 * HubViewState that starts from openingView. hubView then turns that state, plus a HubScreen
 * describing what is on screen, into the checked kind and sub-view, the sub-view captions, the
 * heading, the lists to fill, the selectors shown and the tab order. A table test walks through
 * choice sequences, a second test checks that reopening resets the view, and a third checks the
 * tab order on different screens.
 */
#include "hub/hub_view.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>
#include <string>

namespace tsubura {
namespace {

// One choice a person makes on the hub: a display kind (k), a sub-view (s), a period (p) or the
// grade filter (f).
struct Step {
    // One of 'k', 's', 'p' or 'f'. value is cast to DisplayKind or SubView, or passed on as the
    // period, and 'f' ignores it.
    char what;
    int value = 0;
};

// Every sequence starts from openingView of a default state, so an empty list gives the cumulative
// points ranking. choosePeriod changes the state in place, while the other calls return a new
// state. An unknown letter fails the current test.
HubViewState after(std::initializer_list<Step> steps) {
    HubViewState state = openingView(HubViewState{});
    for (const Step &step : steps) {
        switch (step.what) {
        case 'k': state = withDisplayKind(state, DisplayKind(step.value)); break;
        case 's': state = withSubView(state, SubView(step.value)); break;
        case 'p': choosePeriod(state, step.value); break;
        case 'f': state = afterGradeFilter(state); break;
        default: ADD_FAILURE() << step.what;
        }
    }
    return state;
}

// Builds a trace such as "k0 s2 " so that a failing table row can be told apart; an 'f' step
// prints as "f0".
std::string described(std::initializer_list<Step> steps) {
    std::string out;
    for (const Step &step : steps) {
        out += step.what;
        out += std::to_string(step.value);
        out += ' ';
    }
    return out;
}

// In these rows, kind 0 checks Time, 1 checks Points and 2 checks Personal. The 合計 captions appear
// only after a 'k' step to Points or an 'f' step that reruns the points view, and the time view
// keeps すべて afterwards. periodCode starts at 3, becomes 1 for period 0 chosen on sub-view 3, and
// stays 3 for period 4 on sub-view 1 or period 7 on sub-view 3.
TEST(HubView, EachChoiceShowsItsCaptionsHeadingListsAndSelectors) {
    const struct {
        std::initializer_list<Step> steps;
        DisplayKind checked;
        int subView;
        QStringList captions;
        QString heading;
        HubLists lists;
        PointsOrder order;
        int periodCode;
        bool period;
        bool graph;
    } cases[] = {
        {{}, DisplayKind::Points, 1, {"累計順", "本日順", "オール表示"}, "獲得ポイント（今まで順位）", HubLists::PointsTotal,
         PointsOrder::Cumulative, 3, false, false},
        {{{'k', 0}}, DisplayKind::Time, 1, {"BEST表示", "本日のみ", "オール表示"}, "ベスト成績", HubLists::BestTimes,
         PointsOrder::Cumulative, 3, false, false},
        {{{'k', 0}, {'s', 2}}, DisplayKind::Time, 2, {"BEST表示", "本日のみ", "オール表示"}, "本日の成績",
         HubLists::TodayRuns, PointsOrder::Cumulative, 3, false, false},
        // Today's ranking is chosen by the sub-view and kept by the display kind.
        {{{'s', 2}}, DisplayKind::Points, 2, {"累計順", "本日順", "オール表示"}, "獲得ポイント（今日の順位）",
         HubLists::PointsToday, PointsOrder::Today, 3, false, false},
        {{{'k', 0}, {'s', 2}, {'k', 1}}, DisplayKind::Points, 2, {"合計累計", "合計本日", "すべて"},
         "獲得ポイント（今日の順位）", HubLists::PointsToday, PointsOrder::Today, 3, false, false},
        // The time view keeps the third caption the points view gave it.
        {{{'k', 1}, {'k', 0}, {'s', 3}}, DisplayKind::Time, 3, {"BEST表示", "本日のみ", "すべて"}, "",
         HubLists::PeriodTimes, PointsOrder::Cumulative, 3, true, false},
        {{{'s', 3}, {'p', 0}}, DisplayKind::Points, 3, {"累計順", "本日順", "オール表示"}, "", HubLists::PeriodPoints,
         PointsOrder::Cumulative, 1, true, false},
        // The period acts only on the period's runs.
        {{{'p', 4}}, DisplayKind::Points, 1, {"累計順", "本日順", "オール表示"}, "獲得ポイント（今まで順位）",
         HubLists::PointsTotal, PointsOrder::Cumulative, 3, false, false},
        {{{'s', 3}, {'p', 7}}, DisplayKind::Points, 3, {"累計順", "本日順", "オール表示"}, "", HubLists::PeriodPoints,
         PointsOrder::Cumulative, 3, true, false},
        {{{'k', 0}, {'k', 2}}, DisplayKind::Personal, 1, {"BEST表示", "本日のみ", "オール表示"}, "個人別ﾀｲﾑ",
         HubLists::PersonalRuns, PointsOrder::Cumulative, 3, false, true},
        // A sub-view chosen from the personal runs fills the lists of the time view again.
        {{{'k', 0}, {'k', 2}, {'s', 2}}, DisplayKind::Personal, 2, {"BEST表示", "本日のみ", "オール表示"}, "本日の成績",
         HubLists::TodayRuns, PointsOrder::Cumulative, 3, false, true},
        // The grade filter runs the time view again when it is chosen, the points view otherwise.
        {{{'k', 0}, {'s', 2}, {'f'}}, DisplayKind::Time, 2, {"BEST表示", "本日のみ", "オール表示"}, "本日の成績",
         HubLists::TodayRuns, PointsOrder::Cumulative, 3, false, false},
        {{{'k', 2}, {'f'}}, DisplayKind::Points, 1, {"合計累計", "合計本日", "すべて"}, "獲得ポイント（今まで順位）",
         HubLists::PointsTotal, PointsOrder::Cumulative, 3, false, false},
        // Choosing the checked kind again keeps it chosen.
        {{{'k', 1}, {'k', 1}}, DisplayKind::Points, 1, {"合計累計", "合計本日", "すべて"}, "獲得ポイント（今まで順位）",
         HubLists::PointsTotal, PointsOrder::Cumulative, 3, false, false},
    };
    // pointsOrder and periodCode are read from the state and everything else from the derived
    // view; HubScreen{} is the default screen.
    for (const auto &c : cases) {
        SCOPED_TRACE(described(c.steps));
        const HubViewState state = after(c.steps);
        const HubView view = hubView(state, HubScreen{});
        EXPECT_EQ(view.checkedKind, c.checked);
        EXPECT_EQ(int(view.checkedSubView), c.subView);
        EXPECT_EQ(QStringList(view.subViewCaptions.begin(), view.subViewCaptions.end()), c.captions);
        EXPECT_EQ(view.heading, c.heading);
        EXPECT_EQ(view.lists, c.lists);
        EXPECT_EQ(state.pointsOrder, c.order);
        EXPECT_EQ(state.periodCode, c.periodCode);
        EXPECT_EQ(view.periodSelectorShown, c.period);
        EXPECT_EQ(view.graphButtonShown, c.graph);
    }
}

// Reopening after the personal kind, sub-view 3 and period 3 resets the kind and the lists, but
// not the period code that the 'p' step set.
TEST(HubView, ANewHubOpensOnTheCumulativePointsRankingWhateverTheLastOneShowed) {
    HubViewState state = after({{'k', 2}, {'s', 3}, {'p', 3}});
    state = openingView(state);
    EXPECT_EQ(hubView(state, HubScreen{}).lists, HubLists::PointsTotal);
    EXPECT_EQ(state.checkedKind, DisplayKind::Points);
    EXPECT_EQ(state.periodCode, 4);  // kept for the period's runs
}

// Start entries for levels first through last inclusive, in ascending order.
std::vector<HubFocusable> starts(int first, int last) {
    std::vector<HubFocusable> out;
    for (int level = first; level <= last; ++level) out.push_back({HubControl::Start, level});
    return out;
}

// Takes head by value, appends tail to it and returns the result.
std::vector<HubFocusable> joined(std::vector<HubFocusable> head, const std::vector<HubFocusable> &tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The shared header is DisplayKind, GradeFilter, Back and SubView; a teacher screen adds
// DataButton, and the personal kind puts Graph before Back. The default screen shows the start
// buttons of levels 1 to 4. firstVisibleColumn = 4 shifts them to levels 4 to 7, and levelCount =
// 2 cuts them to levels 1 and 2. Sub-view 3 adds Period, while an open report or data-change panel
// replaces the start buttons with its own controls, which include print only for a teacher.
TEST(HubView, TabGoesThroughTheControlsInSightInReadingOrder) {
    using C = HubControl;
    const std::vector<HubFocusable> header = {{C::DisplayKind}, {C::GradeFilter}, {C::Back}, {C::SubView}};
    const std::vector<HubFocusable> teacherHeader = {{C::DisplayKind}, {C::GradeFilter}, {C::Back}, {C::SubView},
                                                     {C::DataButton}};
    const std::vector<HubFocusable> personalHeader = {{C::DisplayKind}, {C::GradeFilter}, {C::Graph}, {C::Back},
                                                      {C::SubView}};
    const struct {
        const char *name;
        HubViewState state;
        HubScreen screen;
        std::vector<HubFocusable> order;
    } cases[] = {
        {"opening", after({}), {}, joined(header, starts(1, 4))},
        {"scrolled to the last four", after({}), {.firstVisibleColumn = 4}, joined(header, starts(4, 7))},
        {"fewer levels than columns", after({}), {.levelCount = 2}, joined(header, starts(1, 2))},
        {"period runs", after({{'s', 3}}), {},
         joined({{C::DisplayKind}, {C::GradeFilter}, {C::Back}, {C::SubView}, {C::Period}}, starts(1, 4))},
        {"teacher", after({}), {.firstVisibleColumn = 2, .teacher = true}, joined(teacherHeader, starts(2, 5))},
        {"personal runs", after({{'k', 2}}), {}, joined(personalHeader, starts(1, 4))},
        {"report over the columns", after({{'k', 2}}), {.reportShown = true},
         joined(personalHeader, {{C::ReportLevels}, {C::OtherStudentsButton}, {C::ReportShow}, {C::ReportBack}})},
        {"teacher's report with the other students", after({{'k', 2}}),
         {.teacher = true, .reportShown = true, .otherStudentsShown = true},
         {{C::DisplayKind}, {C::GradeFilter}, {C::Graph}, {C::Back}, {C::SubView}, {C::DataButton}, {C::ReportLevels},
          {C::OtherStudents}, {C::ReportShow}, {C::ReportPrint}, {C::ReportBack}}},
        {"password panel", after({}), {.teacher = true, .dataChangeOpen = true},
         joined(teacherHeader, {{C::Password}, {C::DataTool}, {C::CriteriaTool}, {C::DataBack}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only tabOrder is compared here; the rest of the view is covered by the table test above.
        EXPECT_EQ(hubView(c.state, c.screen).tabOrder, c.order);
    }
}

}  // namespace
}  // namespace tsubura
