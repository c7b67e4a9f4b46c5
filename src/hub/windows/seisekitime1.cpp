/*
 * Builds and runs the results hub window. The constructor lays out one column per level, the
 * header, the view selectors, a horizontal scroll bar, the data-change panel, the report and two
 * wait panels, then installs the form as event filter on its children. activate() refreshes every
 * figure each time the hub is shown; picture2_ covers the form and readyFlag_ stays 0 until it
 * finishes. readyFlag_ gates keys, starts and leaving: startLevel, startLevelFromTitle and
 * backToNames clear it before calling the navigator, and only a refused start sets it back here.
 * Keys arrive through eventFilter from a child, or through keyPressEvent on the form, and both end
 * in keyPressed.
 */
#include "hub/windows/seisekitime1.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cmath>

#include "evaluation/today_total.h"
#include "evaluation/aggregation.h"
#include "hub/availability.h"
#include "hub/column_figures.h"
#include "platform/clock.h"
#include "platform/focus_mark.h"
#include "platform/fonts.h"
#include "platform/qt_services.h"
#include "platform/services.h"
#include "platform/window_kit.h"
#include "roster/grades.h"
#include "roster/roster.h"
#include "shell/calendar.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"
#include "shell/spaces.h"
#include "shell/value.h"

namespace tsubura {
namespace {

// The form's design space is 15360 by 11520 units, and every place() call uses these units;
// kMargin comes to lround(307.2) = 307.
constexpr int kDesignWidth = 15360;
const int kMargin = int(std::lround(0.02 * kDesignWidth));
// The grey that activate gives each column's recent and target lines.
const QColor kLightGrey(224, 224, 224);

// The choices of combo2_; the chosen index goes to choosePeriod, and the box starts on index 2.
const QStringList kPeriods = {
    QStringLiteral("　　　今週の全成績"), QStringLiteral("　　先週からの全成績"), QStringLiteral("　　１ヶ月間の全成績"),
    QStringLiteral("　　１年間の全成績"), QStringLiteral("　　今までの全成績\""),
};

}  // namespace

// Only builds the widgets; the figures, the texts and which buttons may be used are set by
// activate().
seisekitime1::seisekitime1(SharedState &state, Platform &platform, Navigator &navigator, QWidget *parent)
    : ScaledForm(kDesignWidth, 11520, parent), state_(state), platform_(platform), navigator_(navigator) {
    setObjectName(QStringLiteral("seisekitime1"));
    dropKeysJustAfterShowing(platform_.clock);
    setWindowTitle(state.programTitle);

    // activate() passes view_ through openingView, so this period code is what that first call
    // receives.
    view_.periodCode = 3;
    const QColor season = colourFromValue(state.seasonColour);
    setColours(this, season);

    // A negative level count counts as none. Entry 0 of columns_ stays unused so the index is the
    // level: 6 levels give 7 entries.
    const int levelCount = std::max<int>(0, state.levelCount);
    columns_.resize(std::size_t(levelCount) + 1);
    // Four columns in view; the area cuts off the next one instead of showing a sliver of it.
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("ColumnArea"));
    place(area, 0, kColumnTop, kMargin + 4 * kColumnWidth, kColumnHeight);
    for (int level = 1; level <= levelCount; ++level) {
        LevelColumn &c = columns_[std::size_t(level)];
        // Level 1 starts at the margin and each later level one column width further right;
        // placeColumns moves them later by the first visible column.
        c = buildLevelColumn(*this, area, level, state.levelNames[std::size_t(level)], kMargin + (level - 1) * kColumnWidth);
        const ColumnFigures figures = columnFigures(state, level, state.currentStudentNo);
        c.targetLine->setText(figures.target);
        c.recentLine->setText(figures.recent);
        // The level is captured by value, so each button starts its own level, still subject to
        // canStart.
        connect(c.start, &QPushButton::clicked, this, [this, level] { startLevel(level); });
    }

    buildHeader();
    buildSelectors();

    hScroll1_ = new QScrollBar(Qt::Horizontal, this);
    hScroll1_->setObjectName(QStringLiteral("HScroll1"));
    // The value is the first level in view with four shown: 6 levels give 1..3 (3 shows levels 3
    // to 6), and 4 or fewer levels give 1..1.
    hScroll1_->setRange(1, std::max(1, levelCount - 3));
    hScroll1_->setPageStep(1);
    // Tab skips the bar; Left and Right reach it through keyPressed instead.
    hScroll1_->setFocusPolicy(Qt::NoFocus);
    place(hScroll1_, kMargin, 11040, 4 * kColumnWidth, 360);
    connect(hScroll1_, &QScrollBar::valueChanged, this, [this](int value) { scrollColumns(value); });

    dataChange_ = buildDataChangePanel(*this);
    connect(dataChange_.tools[0], &QPushButton::clicked, this, [this] { confirmDataChange(0); });
    connect(dataChange_.tools[1], &QPushButton::clicked, this, [this] { confirmDataChange(1); });
    connect(dataChange_.back, &QPushButton::clicked, this, [this] { closeDataChange(); });

    // picture2_ is created in buildWaitPanels, so it must come after the report to be raised above
    // everything built so far.
    buildReport();
    buildWaitPanels();
    setColours(picture2_, season);
    picture2_->show();
    picture2_->raise();

    // Only children that exist at this point are filtered, so the focus mark created next is not.
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
    focusMark_ = new FocusMark(this);
}

void seisekitime1::buildHeader() {
    const TextStyle plain{.family = kPGothic, .points = 10};
    label11_ = addLabel(*this, this, QStringLiteral("Label11"), {120, 60, 4800, 720},
                        {.family = kPGothic, .points = 24, .bold = true, .alignment = Qt::AlignCenter,
                         .background = QColor(0, 96, 96), .text = QColor(255, 255, 0)});
    label12_ = addLabel(*this, this, QStringLiteral("Label12"), {120, 840, 4800, 420},
                        {.family = kPGothic, .points = 15, .bold = true});
    label13_ = addLabel(*this, this, QStringLiteral("Label13"), {120, 1290, 2400, 330}, plain);
    label17_ = addLabel(*this, this, QStringLiteral("Label17"), {2580, 1290, 1200, 330}, plain);
    label18_ = addLabel(*this, this, QStringLiteral("Label18"), {3840, 1290, 2400, 330}, plain);

    command1_ = addButton(*this, this, QStringLiteral("Command1"), QStringLiteral("戻る(0)"), {13560, 60, 1680, 720},
                          {.family = kPGothic, .points = 16, .bold = true});
    connect(command1_, &QPushButton::clicked, this, [this] { backToNames(); });
    command8_ = addButton(*this, this, QStringLiteral("Command8"), QStringLiteral("データ処理"), {13560, 900, 1680, 420},
                          plain);
    // Hidden until activate() shows it for a teacher's name.
    command8_->hide();
    connect(command8_, &QPushButton::clicked, this, [this] { openDataChangePanel(); });
}

void seisekitime1::buildSelectors() {
    const TextStyle plain{.family = kPGothic, .points = 10};
    // Places a radio button in design units relative to its parent, at the plain style's point
    // size.
    const auto radio = [this, &plain](QWidget *parent, const QString &name, const QString &caption, const QRect &design) {
        auto *button = new QRadioButton(caption, parent);
        button->setObjectName(name);
        button->setFont(designFont(plain.family));
        place(button, design.left(), design.top(), design.width(), design.height(), plain.points);
        return button;
    };
    const QString kinds[3] = {QStringLiteral("ﾀｲﾑ表示"), QStringLiteral("ﾎﾟｲﾝﾄ表示"), QStringLiteral("個人ﾀｲﾑ")};
    // Two groups: an option is left only for another of its own group.
    kindGroup_ = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        option2_[k] = radio(this, QStringLiteral("Option2_%1").arg(k), kinds[k], {5160 + k * 1320, 120, 1320, 330});
        kindGroup_->addButton(option2_[k], k);
        connect(option2_[k], &QRadioButton::clicked, this, [this, k] { chooseDisplayKind(k); });
    }
    // Left null so indices 1..3 match the sub-view numbers that chooseSubView takes.
    option1_[0] = nullptr;
    const QString subViews[4] = {QString(), QStringLiteral("BEST表示"), QStringLiteral("本日のみ"),
                                 QStringLiteral("オール表示")};
    QWidget *group = addPanel(*this, this, QStringLiteral("Option1Group"), {5160, 540, 3960, 330});
    subViewGroup_ = new QButtonGroup(this);
    for (int j = 1; j <= 3; ++j) {
        // Positions are relative to the group panel: 0, 1320 and 2640.
        option1_[j] = radio(group, QStringLiteral("Option1_%1").arg(j), subViews[j], {(j - 1) * 1320, 0, 1320, 330});
        subViewGroup_->addButton(option1_[j], j);
        connect(option1_[j], &QRadioButton::clicked, this, [this, j] { chooseSubView(j); });
    }

    const auto combo = [this, &plain](const QString &name, const QStringList &items, const QRect &design) {
        auto *box = new QComboBox(this);
        box->setObjectName(name);
        box->setFont(designFont(plain.family));
        box->addItems(items);
        // Tab reaches the selectors too, so the views can be chosen without a mouse.
        box->setFocusPolicy(Qt::StrongFocus);
        place(box, design.left(), design.top(), design.width(), design.height(), plain.points);
        return box;
    };
    combo1_ = combo(QStringLiteral("Combo1"), gradeFilterChoices(), {9240, 90, 1680, 390});
    gradeFilter_ = state_.gradeFilterText;
    // A saved filter that is not one of the choices gives index -1, so the box shows nothing
    // selected and the saved text appears as placeholder.
    const int filterIndex = int(gradeFilterChoices().indexOf(gradeFilter_));
    combo1_->setCurrentIndex(filterIndex);
    if (filterIndex < 0) combo1_->setPlaceholderText(gradeFilter_);
    // activated fires only on a user's choice, so the setCurrentIndex above starts no filtering.
    connect(combo1_, &QComboBox::activated, this, [this](int index) { gradeFilterChosen(combo1_->itemText(index)); });

    graphButton_ = addButton(*this, this, QStringLiteral("Command20"), QStringLiteral("グラフ"), {11040, 90, 1440, 390},
                             plain);
    graphButton_->hide();
    connect(graphButton_, &QPushButton::clicked, this, [this] { showGraph(); });

    combo2_ = combo(QStringLiteral("Combo2"), kPeriods, {9240, 510, 3240, 390});
    combo2_->setCurrentIndex(2);
    combo2_->hide();
    connect(combo2_, &QComboBox::activated, this, [this](int index) { choosePeriod(index); });

    label5_ = addLabel(*this, this, QStringLiteral("Label5"), {kMargin, 1740, 4 * kColumnWidth, 360},
                       {.family = kPGothic, .points = 11, .bold = true, .alignment = Qt::AlignCenter,
                        .background = QColor(0, 128, 128), .text = Qt::white});
}

void seisekitime1::buildWaitPanels() {
    const auto waitPanel = [this](const QString &name, const QString &text, const QRect &panel, int textTop,
                                  const QColor &background) {
        QWidget *p = addPanel(*this, this, name, panel, background);
        addLabel(*this, p, name + QStringLiteral("Text"), {4080, textTop, 7200, 690},
                 {.family = kPGothic, .points = 26.25, .alignment = Qt::AlignCenter}, text);
        auto *bar = new QProgressBar(p);
        bar->setObjectName(name + QStringLiteral("Progress"));
        bar->setTextVisible(false);
        bar->setRange(0, std::max<int>(1, state_.levelCount));
        bar->setValue(0);
        place(bar, 4080, textTop + 840, 7200, 300);
        return std::pair{p, bar};
    };
    // picture6_ covers the band from 1740 down to the scroll bar at 11040; picture2_ covers the
    // whole form.
    std::tie(picture6_, progress6_) = waitPanel(QStringLiteral("Picture6"), QStringLiteral("Just a momento, please."),
                                                {0, 1740, kDesignWidth, 11040 - 1740}, 3600, QColor(192, 255, 255));
    picture6_->hide();
    std::tie(picture2_, progress2_) = waitPanel(QStringLiteral("Picture2"), QStringLiteral("Just a moment, please."),
                                                {0, 0, kDesignWidth, 11520}, 5130, QColor());
}

void seisekitime1::activate() {
    const QString &name = state_.currentStudentName;
    const bool teacher = isTeacherName(name);
    command8_->setVisible(teacher);
    report_->setPrintAllowed(teacher);
    const int minutes = minutesSinceLogin(state_.loginMoment, state_.loginSeconds, platform_.clock.now());
    label17_->setText(QStringLiteral("起動後%1分").arg(minutes));

    // Keys are dropped and leaving is refused from here on, and letEventsRun paints the cover
    // before the long aggregation starts.
    readyFlag_ = 0;
    picture2_->show();
    picture2_->raise();
    progress2_->show();
    letEventsRun();

    const ResultsAccess access{OpenMode::CreateIfMissing, [this](int ms) { platform_.waiter.wait(ms); }};
    if (const std::optional<CoreError> error = aggregateResults(state_, platform_.clock.now(), access)) {
        reportAndEnd(platform_, error->message);
    }

    const int s = state_.currentStudentNo;
    state_.todayTotalCount = todayTotal(state_, s, kLevelSlots - 1);
    label18_->setText(QStringLiteral("本日総回数＝") + QString::number(state_.todayTotalCount) + QStringLiteral("回"));
    // Reset from the current level count, which may differ from the count at construction.
    progress2_->setRange(0, std::max<int>(1, state_.levelCount));

    // suppress_ is true only while showView and the forced points kind run; each activation opens
    // on the points view.
    view_ = openingView(view_);
    suppress_ = true;
    showView();
    chooseDisplayKind(int(DisplayKind::Points));
    command1_->setEnabled(true);
    suppress_ = false;

    setListsVisible(true);

    picture6_->hide();
    label12_->setText(state_.currentStudentGrade + QLatin1Char(' ') + trimSpaces(name));
    label13_->setText(state_.schoolLabel + QLatin1Char(':') + QString::number(s));
    label11_->setText(state_.programTitle);
    // A title longer than 9 characters is drawn at 20 points, any other at 24.
    setFontPoints(label11_, state_.programTitle.size() > 9 ? 20 : 24);

    // A stored first column of 0, or one beyond the bar's maximum, starts at 1: a stored 5 with
    // maximum 3 becomes 1. The signal blocker keeps setValue from calling scrollColumns, so
    // placeColumns is called directly.
    if (state_.firstVisibleColumn == 0 || state_.firstVisibleColumn > hScroll1_->maximum())
        state_.firstVisibleColumn = 1;
    {
        const QSignalBlocker blocker(hScroll1_);
        hScroll1_->setValue(state_.firstVisibleColumn);
    }
    placeColumns();

    for (int level = 1; level < int(columns_.size()); ++level) {
        LevelColumn &c = columns_[std::size_t(level)];
        setColours(c.recentLine, kLightGrey);
        setColours(c.targetLine, kLightGrey);
        c.start->setEnabled(true);
        const ColumnFigures figures = columnFigures(state_, level, s);
        c.recentLine->setText(figures.recent);
        c.todayLine->setText(figures.today);
        c.totalLine->setText(figures.total);
    }

    // refreshAvailability then sets every start button's enabled state from the availability
    // rules.
    setStartButtonsEnabled(false);
    refreshAvailability();

    picture2_->hide();
    progress2_->hide();
    // The focus order is rebuilt only after the covers are hidden. readyFlag_ becomes 1 after the
    // last letEventsRun, so keys queued during the refresh are dropped by eventFilter.
    applyFocusOrder();
    // Every hub opens with the keys on the same control: the first one Tab reaches.
    firstFocus()->setFocus(Qt::OtherFocusReason);
    letEventsRun();
    readyFlag_ = 1;
}

// Availability is indexed by level. A level past its end stays enabled with no notice: with 4
// entries and 6 levels, levels 4 to 6 are enabled.
void seisekitime1::refreshAvailability() {
    const std::vector<LevelAvailability> availability = tsubura::refreshAvailability(state_);
    for (int level = 1; level < int(columns_.size()); ++level) {
        LevelColumn &c = columns_[std::size_t(level)];
        const bool known = level < int(availability.size());
        c.start->setEnabled(!known || availability[std::size_t(level)].enabled);
        if (known && availability[std::size_t(level)].overuseNotice) {
            c.overuse->setText(QStringLiteral("やりすぎ禁止"));
            c.overuse->raise();
            c.overuse->show();
        } else {
            c.overuse->hide();
        }
    }
    // Keeps picture6_ above the overuse notices just raised.
    picture6_->raise();
}

bool seisekitime1::mayLeave() const { return readyFlag_ != 0 && !report_->isPrinting(); }

bool seisekitime1::canStart(int level) const {
    if (!mayLeave() || !dataChange_.panel->isHidden()) return false;
    // Valid levels are 1 to the column count; anything else, including any level when there are no
    // levels, is refused.
    if (level < 1 || level >= int(columns_.size())) return false;
    return columns_[std::size_t(level)].start->isEnabled();
}

// The wait cover is shown and the level stored in the shared state before the navigator is asked.
// letEventsRun paints the cover first. After an accepted start readyFlag_ stays 0 here.
void seisekitime1::startLevel(int level) {
    if (!canStart(level)) return;
    // Not ready again until the next activation: a second key press is no second start.
    readyFlag_ = 0;
    picture2_->raise();
    picture2_->show();
    state_.currentLevel = std::int16_t(level);
    letEventsRun();
    if (!navigator_.startExercise()) {
        // Refused: the hub stays and takes keys again.
        picture2_->hide();
        readyFlag_ = 1;
    }
}

void seisekitime1::startLevelFromTitle(int level) {
    if (!canStart(level)) return;
    readyFlag_ = 0;
    state_.currentLevel = std::int16_t(level);
    // The exercise window closes the hub as it opens, and the hub may be gone by now.
    const QPointer<seisekitime1> self(this);
    const bool started = navigator_.startExercise();
    // If the hub was destroyed during startExercise, no member may be touched.
    if (!self) return;
    if (started)
        close();
    else
        readyFlag_ = 1;
}

namespace {

// The level a key starts ("1".."9", "a".."d"), 0 for "0", which goes back to the names, and -1
// for any other text.
int keyLevel(const QString &text) {
    // Only lower-case letters count: "7" gives 7, "b" gives 11, "A" and "12" give -1.
    if (text.size() != 1) return -1;
    const QChar key = text[0];
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9')) return key.unicode() - '0';
    if (key >= QLatin1Char('a') && key <= QLatin1Char('d')) return 10 + (key.unicode() - 'a');
    return -1;
}

}  // namespace

bool seisekitime1::keyTyped(const QString &text) {
    // Nothing is taken before activate() finishes or after a start or leave has begun.
    if (readyFlag_ == 0) return false;
    const int level = keyLevel(text);
    if (level < 0) return false;
    if (level == 0) {
        if (command1_->isEnabled()) backToNames();
        return true;
    }
    // Level 1 is always tried; a higher level only while levelCount is at least that level. With 9
    // levels, "a" (10) starts nothing, yet the key is still reported as used.
    if (level == 1 || state_.levelCount > level - 1) startLevel(level);
    return true;
}

void seisekitime1::backToNames() {
    if (!mayLeave()) return;
    // Nothing in this method sets readyFlag_ back.
    readyFlag_ = 0;
    picture2_->raise();
    picture2_->show();
    navigator_.showNameSelection();
}

void seisekitime1::requestClose() {
    if (command1_->isEnabled()) backToNames();
}

// QScrollBar clamps the value, so at the last column a further step changes nothing and emits no
// signal.
void seisekitime1::scrollColumnsBy(int step) { hScroll1_->setValue(hScroll1_->value() + step); }

void seisekitime1::scrollColumns(int value) {
    // A value past the level count falls back to 1.
    state_.firstVisibleColumn = std::int16_t(value > state_.levelCount ? 1 : value);
    placeColumns();
}

void seisekitime1::placeColumns() {
    const int first = state_.firstVisibleColumn;
    for (int level = 1; level < int(columns_.size()); ++level) {
        // With first = 3, level 3 sits at the margin and level 4 one column width right. A column
        // whose left edge would be negative is moved to the form's right edge.
        int x = kMargin + (level - first) * kColumnWidth;
        if (x < 0) x = kDesignWidth;  // out of sight at the right edge
        setDesignLeft(columns_[std::size_t(level)].carrier, x);
    }
    // Start buttons may have left sight, and applyFocusOrder decides which of them may hold the
    // focus.
    applyFocusOrder();
}

void seisekitime1::openDataChangePanel() {
    dataChange_.panel->show();
    dataChange_.panel->raise();
    // Must come before setFocus: the password box has NoFocus until applyFocusOrder puts it in the
    // chain while the panel is shown.
    applyFocusOrder();
    dataChange_.password->setFocus();
}

void seisekitime1::confirmDataChange(int index) {
    if (!mayLeave()) return;
    // A wrong password shows the message and leaves the panel open; index 0 opens the data
    // manager, 1 the criteria editor.
    if (dataChange_.password->text() != state_.dataChangePassword.toText()) {
        platform_.messages.show(QStringLiteral("パスワードを入力して下さい"));
        return;
    }
    if (index == 0)
        navigator_.showDataManager();
    else
        navigator_.showCriteriaEditor();
}

void seisekitime1::closeDataChange() {
    dataChange_.panel->hide();
    // Takes the panel's controls out of the Tab chain and moves the focus off them if one held it.
    applyFocusOrder();
}

// A linear scan over the columns; 0 means `watched` is no title.
int seisekitime1::titleLevel(QObject *watched) const {
    for (int level = 1; level < int(columns_.size()); ++level)
        if (watched == columns_[std::size_t(level)].title) return level;
    return 0;
}

bool seisekitime1::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Keys typed while the hub refreshes (a second Enter of the judgement screen, say) are
        // dropped, so that a focused button does not take them either.
        if (readyFlag_ == 0) return true;
        // Releases pass on to the base filter once the hub is ready; only presses are handled
        // here.
        if (event->type() == QEvent::KeyRelease) break;
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
        // On a selector the arrows choose within it; Left and Right scroll the columns elsewhere.
        if (arrow && moveWithinGroup(watched, key)) return true;
        // Left and Right on a combo box are swallowed: they neither change its item nor scroll the
        // columns. Up and Down still reach the box.
        if ((key == Qt::Key_Left || key == Qt::Key_Right) && qobject_cast<QComboBox *>(watched)) return true;
        // Typing into the password box must not start a level or leave the hub, nor typing into
        // the report's lists, which search their lines.
        const bool typing = watched == dataChange_.password || qobject_cast<QAbstractItemView *>(watched);
        if (!typing && keyPressed(*static_cast<QKeyEvent *>(event))) return true;
        break;
    }
    case QEvent::Show:
    case QEvent::Hide:
        // The panels and the report's own lists and buttons change what Tab can reach.
        if (watched == report_ || watched == dataChange_.panel || watched->parent() == report_) applyFocusOrder();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        // Every mouse press or release on a title stops here. Buttons other than the left one are
        // swallowed without effect. A press records the level; a release inside the same title
        // starts it.
        if (const int level = titleLevel(watched)) {
            // A left click on the title: pressed and released on the same one.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton) return true;
            if (event->type() == QEvent::MouseButtonPress) {
                pressedTitle_ = level;
            } else {
                // The position is in the title's own coordinates, so a release dragged off the
                // label starts nothing.
                const bool onTitle = static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint());
                const bool clicked = pressedTitle_ == level && onTitle;
                pressedTitle_ = 0;
                if (clicked) startLevelFromTitle(level);
            }
            return true;
        }
        break;
    default:
        break;
    }
    return ScaledForm::eventFilter(watched, event);
}

bool seisekitime1::keyPressed(const QKeyEvent &event) {
    // Left and Right scroll even while they repeat and even on a button.
    if (event.key() == Qt::Key_Left || event.key() == Qt::Key_Right) {
        scrollColumnsBy(event.key() == Qt::Key_Left ? -1 : 1);
        return true;
    }
    // A held level key or "0" acts once: its repeats would act again in the window it opened.
    if (event.isAutoRepeat()) return keyLevel(event.text()) >= 0;
    return keyTyped(event.text());
}

void seisekitime1::keyPressEvent(QKeyEvent *event) {
    // The form's own key presses are dropped entirely while the hub is not ready.
    if (readyFlag_ == 0 || keyPressed(*event)) return;
    ScaledForm::keyPressEvent(event);
}

}  // namespace tsubura
