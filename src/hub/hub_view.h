#pragma once

#include <QString>
#include <array>
#include <vector>

namespace tsubura {

// The display-kind options, in their order on the hub.
enum class DisplayKind { Time, Points, Personal };
// The sub-view options 1..3: a ranking, today's runs or (points view) today's ranking, the period's runs.
enum class SubView { First = 1, Second = 2, Period = 3 };
enum class PointsOrder { Cumulative = 1, Today = 2 };
// Which captions the sub-view options carry: the opening ones until a display kind is chosen.
enum class SubViewCaptions { Opening, Time, Points };

// What the hub's result views stand at. The personal view leaves the time or points choice as it
// was, so a sub-view chosen from there fills the lists of that choice again.
struct HubViewState {
    DisplayKind checkedKind = DisplayKind::Points;
    DisplayKind listKind = DisplayKind::Points;  // Time or Points
    bool personalRuns = false;                   // the lists hold the student's own runs
    SubView subView = SubView::First;
    PointsOrder pointsOrder = PointsOrder::Cumulative;
    int periodCode = 3;  // 1..5
    SubViewCaptions captions = SubViewCaptions::Opening;
    bool allCaption = false;  // the points view has renamed the third sub-view

    bool operator==(const HubViewState &) const = default;
};

// The state a new or re-activated hub opens in: the cumulative points ranking.
HubViewState openingView(HubViewState state);
HubViewState withDisplayKind(HubViewState state, DisplayKind kind);
HubViewState withSubView(HubViewState state, SubView subView);
// The period selector acts only while the period's runs are chosen; false leaves `state` as it is.
bool choosePeriod(HubViewState &state, int index);
// A grade filter change runs the time view again when it is chosen, the points view otherwise.
HubViewState afterGradeFilter(HubViewState state);

enum class HubLists { BestTimes, TodayRuns, PeriodTimes, PeriodPoints, PointsTotal, PointsToday, PersonalRuns };

// The controls that can take the keys. Start names a level's start button; a group stands for
// all its options.
enum class HubControl {
    DisplayKind, GradeFilter, Graph, Back, SubView, Period, DataButton, Start,
    Password, DataTool, CriteriaTool, DataBack,
    ReportLevels, OtherStudentsButton, OtherStudents, ReportShow, ReportPrint, ReportBack,
};
struct HubFocusable {
    HubControl control;
    int level = 0;  // of a start button
    bool operator==(const HubFocusable &) const = default;
};

// What besides the view decides which controls are in sight.
struct HubScreen {
    int levelCount = 7;
    int firstVisibleColumn = 1;
    bool teacher = false;
    bool reportShown = false;
    bool otherStudentsShown = false;  // the report's list instead of its button
    bool dataChangeOpen = false;
};

inline constexpr int kColumnsInView = 4;

struct HubView {
    DisplayKind checkedKind;
    SubView checkedSubView;
    std::array<QString, 3> subViewCaptions;
    QString heading;
    HubLists lists;
    bool periodSelectorShown;
    bool graphButtonShown;
    // Tab's way through the controls in sight, in reading order; the first takes the focus of a new hub.
    std::vector<HubFocusable> tabOrder;
};

HubView hubView(const HubViewState &state, const HubScreen &screen);

}  // namespace tsubura
