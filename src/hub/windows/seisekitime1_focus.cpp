// The hub's keyboard way: which controls take the focus, in what order, and the arrow keys of
// the selector groups.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "hub/windows/seisekitime1.h"
#include "platform/focus_mark.h"
#include "shell/shared_state.h"

namespace tsubura {

// A snapshot of what is in sight, which hubView turns into the Tab order. The teacher flag comes
// from the data button's visibility. The other-students list is found by name inside the report
// and counts as hidden when it is not found.
HubScreen seisekitime1::screen() const {
    const QWidget *otherStudents = report_->findChild<QWidget *>(QStringLiteral("List2"));
    return {.levelCount = int(columns_.size()) - 1,
            .firstVisibleColumn = state_.firstVisibleColumn,
            .teacher = !command8_->isHidden(),
            .reportShown = !report_->isHidden(),
            .otherStudentsShown = otherStudents && !otherStudents->isHidden(),
            .dataChangeOpen = !dataChange_.panel->isHidden()};
}

// Maps a focusable entry to its widgets. A start entry outside 1 to the column count gives none,
// and a report control missing by name gives a null pointer, which the callers skip.
std::vector<QWidget *> seisekitime1::widgetsOf(const HubFocusable &c) const {
    const auto reportControl = [this](const char *name) { return report_->findChild<QWidget *>(QLatin1String(name)); };
    switch (c.control) {
    case HubControl::DisplayKind: return {option2_[0], option2_[1], option2_[2]};
    case HubControl::SubView: return {option1_[1], option1_[2], option1_[3]};
    case HubControl::GradeFilter: return {combo1_};
    case HubControl::Graph: return {graphButton_};
    case HubControl::Back: return {command1_};
    case HubControl::Period: return {combo2_};
    case HubControl::DataButton: return {command8_};
    case HubControl::Start:
        if (c.level >= 1 && c.level < int(columns_.size())) return {columns_[std::size_t(c.level)].start};
        return {};
    case HubControl::Password: return {dataChange_.password};
    case HubControl::DataTool: return {dataChange_.tools[0]};
    case HubControl::CriteriaTool: return {dataChange_.tools[1]};
    case HubControl::DataBack: return {dataChange_.back};
    case HubControl::ReportLevels: return {reportControl("List3")};
    case HubControl::OtherStudentsButton: return {reportControl("Command25")};
    case HubControl::OtherStudents: return {reportControl("List2")};
    case HubControl::ReportShow: return {reportControl("Command24_0")};
    case HubControl::ReportPrint: return {reportControl("Command24_1")};
    case HubControl::ReportBack: return {reportControl("Command18")};
    }
    return {};
}

// Builds the Tab chain from the view's order, dropping null widgets, then links each consecutive
// pair with setTabOrder.
void seisekitime1::applyFocusOrder() {
    const std::vector<HubFocusable> order = hubView(view_, screen()).tabOrder;
    std::vector<QWidget *> chain;
    for (const HubFocusable &c : order)
        for (QWidget *w : widgetsOf(c))
            if (w) chain.push_back(w);
    // Start buttons and the panels' controls take the focus only while they are in sight; the
    // options' own group decides which one of them Tab stops at.
    const auto inChain = [&chain](QWidget *w) { return std::find(chain.begin(), chain.end(), w) != chain.end(); };
    std::vector<QWidget *> switchable;
    for (int level = 1; level < int(columns_.size()); ++level) switchable.push_back(columns_[std::size_t(level)].start);
    for (HubControl c : {HubControl::Password, HubControl::DataTool, HubControl::CriteriaTool, HubControl::DataBack,
                         HubControl::ReportLevels, HubControl::OtherStudentsButton, HubControl::OtherStudents,
                         HubControl::ReportShow, HubControl::ReportPrint, HubControl::ReportBack})
        for (QWidget *w : widgetsOf({c})) switchable.push_back(w);
    // Each start button and each panel or report control gets StrongFocus only while it is in the
    // chain, and NoFocus otherwise.
    for (QWidget *w : switchable)
        if (w) w->setFocusPolicy(inChain(w) ? Qt::StrongFocus : Qt::NoFocus);
    for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

    // A focused start button scrolled out of sight hands the keys to the nearest one in sight;
    // any other control gone out of sight to the first control.
    QWidget *focused = focusWidget();
    // Only a switchable widget that left the chain is moved, by default to firstFocus. A start
    // button goes to the level clamped between the first start entry's level and the last entry's
    // level: with 3 and 6, level 1 goes to 3. With no start entry in the order, it goes to
    // firstFocus.
    if (focused && std::find(switchable.begin(), switchable.end(), focused) != switchable.end() && !inChain(focused)) {
        QWidget *target = firstFocus();
        const auto starts = std::find_if(order.begin(), order.end(),
                                         [](const HubFocusable &c) { return c.control == HubControl::Start; });
        for (int level = 1; level < int(columns_.size()) && starts != order.end(); ++level) {
            if (columns_[std::size_t(level)].start != focused) continue;
            const int nearest = std::clamp(level, starts->level, order.back().level);
            target = columns_[std::size_t(nearest)].start;
        }
        target->setFocus(Qt::OtherFocusReason);
    }
    if (focusMark_) focusMark_->refresh();
}

QWidget *seisekitime1::firstFocus() const {
    // The display kind's checked option: always in sight, always enabled once the hub is ready.
    return kindGroup_->checkedButton() ? kindGroup_->checkedButton() : option2_[0];
}

// The order is the group's insertion order, so in the sub-view group index 0 is option1_[1]. Left
// and Up step back, Right and Down forward. At either end, or onto a disabled option, nothing
// moves, yet the key is still consumed. click() emits clicked, so the group's choose method runs.
bool seisekitime1::moveWithinGroup(QObject *watched, int key) {
    auto *option = qobject_cast<QRadioButton *>(watched);
    QButtonGroup *group = option ? option->group() : nullptr;
    if (!group) return false;
    const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
    const QList<QAbstractButton *> options = group->buttons();
    const qsizetype next = options.indexOf(option) + step;
    if (next >= 0 && next < options.size() && options[next]->isEnabled()) {
        options[next]->setFocus(Qt::TabFocusReason);
        options[next]->click();
    }
    return true;
}

}  // namespace tsubura
