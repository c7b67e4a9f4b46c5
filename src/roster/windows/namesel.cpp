/*
 * Runs the name selection window: the constructor lays out the controls and filters every child's
 * keys, and the first non-spontaneous show defers start(), which runs load() and then activate().
 * Both call 名簿表示, which sets the school year, aggregates results, reads the roster through
 * loadRoster into sortedRows_, retrying on failure until it gives up and ends the program, and
 * fills list1_ through the grade filter. Row 0 of the list is always a separator, so
 * numberList_[i] holds the number of list row i + 1. Choosing a row puts its name in label1_ and
 * its number in the hidden label2_; confirmName copies both into the shared login state and hands
 * over to the navigator.
 */
#include "roster/windows/namesel.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <cmath>

#include "evaluation/aggregation.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/qt_services.h"
#include "platform/random_source.h"
#include "platform/services.h"
#include "platform/window_kit.h"
#include "roster/grades.h"
#include "roster/roster.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"
#include "shell/spaces.h"
#include "shell/value.h"
#include "store/write_access.h"

namespace tsubura {
namespace {

const QString kChooseName = QStringLiteral("名前を選びなさい");
const QString kSeparatorRow = QStringLiteral("－－－－－－");

}  // namespace

namesel::namesel(SharedState &state, Platform &platform, Navigator &navigator, std::function<void()> playWrongSound,
                 QWidget *parent)
    : ScaledForm(15360, 11520, parent),
      state_(state),
      platform_(platform),
      navigator_(navigator),
      playWrongSound_(std::move(playWrongSound)) {
    setObjectName(QStringLiteral("namesel"));
    dropKeysJustAfterShowing(platform_.clock);
    setWindowTitle(QStringLiteral("名前選択"));
    // The buttons keep the system's face, as they always had.
    const TextStyle buttonStyle{.family = QString()};

    QWidget *picture4 = addPanel(*this, this, QStringLiteral("Picture4"), {60, 45, 13170, 1275});
    addLabel(*this, picture4, QStringLiteral("Label6"), {30, 0, 13140, 1290}, {.background = QColor(0, 64, 64)});
    addPanel(*this, picture4, QStringLiteral("Picture3"), {75, 75, 945, 990}, QColor(192, 255, 255));
    label4_ = addLabel(*this, picture4, QStringLiteral("Label4"), {1140, 90, 11940, 1020},
                       {.points = 48, .background = QColor(0, 128, 128), .text = QColor(255, 255, 0)});
    label4_->setCursor(Qt::PointingHandCursor);
    command7_ = addButton(*this, this, QStringLiteral("Command7"), QStringLiteral("ランチャーへ(0)"),
                          {13320, 45, 1860, 1245}, buttonStyle);

    label1_ = addLabel(*this, this, QStringLiteral("Label1"), {90, 1410, 13830, 990},
                       {.family = kMincho, .points = 39.75, .background = QColor(0, 255, 255)}, kChooseName);
    label2_ = addLabel(*this, this, QStringLiteral("Label2"), {}, {});
    label2_->hide();
    command14_ = addButton(*this, this, QStringLiteral("Command14"), QStringLiteral("O.K."), {13950, 1395, 1140, 1005},
                           buttonStyle);

    const QColor barColour(0, 192, 192);
    QWidget *picture7 = addPanel(*this, this, QStringLiteral("Picture7"), {90, 2430, 15060, 375}, barColour);
    const QString captions[4] = {QStringLiteral("回数(今日／今まで）"), QStringLiteral("ポイント（今日／今まで）"),
                                 QStringLiteral("本日（ポイント／回数）"), QStringLiteral("今まで（ポイント／回数）")};
    const int lefts[4] = {15, 3740, 7675, 11520};
    const int tops[4] = {20, 20, 20, 30};
    const int widths[4] = {1935, 2145, 2055, 2295};
    for (int i = 0; i < 4; ++i) {
        option1_[i] = new QRadioButton(captions[i], picture7);
        option1_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        setColours(option1_[i], barColour);
        // A proportional face keeps the longest caption inside its narrow design width.
        option1_[i]->setFont(designFont(kPGothic));
        place(option1_[i], lefts[i], tops[i], widths[i], 255, 9);
        // Choosing an option rebuilds the whole list with that option's figures.
        connect(option1_[i], &QRadioButton::clicked, this, [this, i] { showFigures(i); });
    }

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setPlaceholderText(gradeFilterChoices().first());  // shown until the entries are filled
    combo1_->setToolTip(QStringLiteral("表示する学年を選びなさい"));
    place(combo1_, 14070, 2460, 1005, 300);
    // activated fires only on a user choice, so the setCurrentIndex calls in activate() and
    // filterByGrade() cause no extra rebuild.
    connect(combo1_, &QComboBox::activated, this, [this](int index) { filterByGrade(combo1_->itemText(index)); });

    list1_ = addList(*this, this, QStringLiteral("List1"), {90, 2790, 15090, 8295},
                     {.points = 14.25, .background = QColor(192, 255, 255)});
    // The list's signals are blocked while it is rebuilt, so this runs for user moves, not for
    // each row added.
    connect(list1_, &QListWidget::currentRowChanged, this, &namesel::showSelectedRow);
    connect(list1_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { confirmRow(list1_->row(item)); });

    picture5_ = addPanel(*this, this, QStringLiteral("Picture5"), {0, 0, 15375, 11235});
    addLabel(*this, picture5_, QStringLiteral("Picture5Text"), {4080, 5130, 7005, 690},
             {.family = kPGothic, .points = 26.25}, QStringLiteral("Just a moment, please."));

    // The combo sits over the option bar; the wait panel covers everything.
    combo1_->raise();
    picture5_->raise();

    connect(command14_, &QPushButton::clicked, this, &namesel::confirmName);
    connect(command7_, &QPushButton::clicked, this, &namesel::leaveForLauncher);
    // Filters the children that exist at this point, so the window's keys work whichever of them
    // has the focus.
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
}

void namesel::start() {
    if (started_) return;
    started_ = true;
    load();
    activate();
}

void namesel::load() {
    const QColor season = colourFromValue(state_.seasonColour);
    setColours(this, season);
    setColours(picture5_, season);
    picture5_->show();
    picture5_->raise();
    // Seeded from the clock's milliseconds, cut to 32 bits.
    platform_.random.seed(std::uint32_t(platform_.clock.now().toMSecsSinceEpoch()));
    // displayOption_ is still 0 here; activate() switches to option 1 and rebuilds.
    名簿表示();
    setFontPoints(label4_, 48);
    label4_->setText(state_.programTitle);
    selectFirstRow();
    letEventsRun();
    picture5_->hide();
}

void namesel::activate() {
    // letEventsRun can deliver a title click, whose showVersion() calls activate() again; the flag
    // keeps that inner call out.
    if (inActivation_) return;
    inActivation_ = true;
    letEventsRun();
    displayOption_ = 1;
    setOptionChecked(1);
    名簿表示();
    // The grade choices are added once, so later activations keep whatever grade the student
    // chose.
    if (!filterFilled_) {
        filterFilled_ = true;
        combo1_->clear();
        combo1_->addItems(gradeFilterChoices());
        combo1_->setCurrentIndex(0);
    }
    // Only the shared field is reset; the combo keeps the filter the list was built with.
    state_.gradeFilterText = gradeFilterChoices().first();
    letEventsRun();
    label1_->setText(kChooseName);
    // Hiding and showing the line forces it to repaint with the prompt.
    label1_->hide();
    label1_->show();
    letEventsRun();
    picture5_->hide();
    inActivation_ = false;
    // A name confirmed meanwhile has opened the hub, which keeps the focus.
    if (isClosed()) return;
    // The arrow keys move through the names from the start, without a click first.
    activateWindow();
    list1_->setFocus();
}

void namesel::名簿表示() {
    // listBuilds_, attemptCounter_ and progressMark_ are read through the public getters;
    // progressMark_ also ends up in the error text when the roster cannot be read.
    ++listBuilds_;
    attemptCounter_ = 0;
    progressMark_ = 1;
    const QDateTime now = platform_.clock.now();
    state_.schoolYear = schoolYearOf(now.date(), state_.schoolYearStartMonth);

    progressMark_ = 1.5;
    const ResultsAccess access{OpenMode::CreateIfMissing, [this](int ms) { platform_.waiter.wait(ms); }};
    // reportAndEnd is passed the aggregation error; the roster is still read below.
    if (const std::optional<CoreError> error = aggregateResults(state_, now, access)) {
        reportAndEnd(platform_, error->message);
    }

    progressMark_ = 2;
    letEventsRun();
    restartList();
    sortedRows_.clear();
    numberList_.clear();

    // The mark 5 between the day's figures and the all-time ones is never seen: nothing fails there.
    const auto step = [this](const StudentEntry &entry, int) {
        sortedRows_.add(state_, entry, displayOption_);
        progressMark_ = 4;
    };
    for (;;) {
        progressMark_ = 3;
        // Cleared on each attempt, so rows from a read that failed halfway are not kept.
        sortedRows_.clear();
        const std::optional<RosterError> error = loadRoster(state_, now.date(), step);
        if (!error) break;
        platform_.waiter.wait(5000);
        ++attemptCounter_;
        // Six failed reads, each followed by a 5000 ms wait, lead to the report; progressMark_ is
        // then 3 when no entry was read and 4 otherwise.
        if (attemptCounter_ >= 6) {
            // The mark, what is wrong and its number as the program has always shown them, then
            // the file (and line) so that a teacher knows what to mend.
            reportAndEnd(platform_, QStringLiteral("名簿表示") + numberText(progressMark_) + error->message +
                                        QString::number(error->errorNumber) + QStringLiteral("\n") + error->where());
        }
    }

    progressMark_ = 10;
    // A rebuild nested in the failure wait has filled the list already; start it afresh.
    restartList();
    numberList_.clear();
    // Before the combo is filled on the first load its text is empty, so the first grade choice is
    // used.
    const QString filter = combo1_->currentText().isEmpty() ? gradeFilterChoices().first() : combo1_->currentText();
    {
        const QSignalBlocker blocker(list1_);
        for (const NameRow &row : sortedRows_.listed(filter)) {
            list1_->addItem(row.shown);
            // Kept parallel to the list: row r > 0 shows the student whose number is numberList_[r
            // - 1].
            numberList_.append(QString::number(row.number));
        }
    }
    selectFirstRow();
}

void namesel::restartList() {
    const QSignalBlocker blocker(list1_);
    list1_->clear();
    list1_->addItem(kSeparatorRow);
}

void namesel::selectFirstRow() {
    {
        const QSignalBlocker blocker(list1_);
        list1_->setCurrentRow(0);
    }
    // Called directly because the signals were blocked; row 0 resets the selection line to the
    // prompt.
    showSelectedRow(0);
}

void namesel::setOptionChecked(int index) {
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker blocker(option1_[i]);
        option1_[i]->setChecked(i == index);
    }
}

bool namesel::takeRowNumber(int row) {
    // -1 comes from a list with no current row.
    if (row < 0) return false;
    if (row == 0) {
        label1_->setText(kChooseName);
        return false;
    }
    if (row - 1 >= numberList_.size()) return false;
    // For row 3 this takes numberList_[2].
    label2_->setText(numberList_[row - 1]);
    return true;
}

void namesel::showSelectedRow(int row) {
    if (!takeRowNumber(row)) return;
    // Keeps at most the first 10 characters of the trimmed row text, trimmed again, as the name
    // shown in the selection line.
    label1_->setText(trimSpaces(trimSpaces(list1_->item(row)->text()).left(10)));
}

void namesel::confirmRow(int row) {
    if (!takeRowNumber(row)) return;
    const QString text = list1_->item(row)->text();
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    // The text before the first "/", or the whole row when it has none.
    label1_->setText(trimSpaces(slash < 0 ? text : text.left(slash)));
    confirmName();
}

void namesel::confirmName() {
    // Already confirmed: a repeated Enter must not open a second hub.
    if (command14_->isHidden()) return;
    if (label1_->text() == kChooseName || label1_->text().isEmpty()) {
        if (playWrongSound_) playWrongSound_();
        return;
    }
    // Said now, not after a whole exercise whose run could not be kept; the name is not taken.
    if (const std::optional<WriteProblem> problem = recordingProblem(state_.folders)) {
        platform_.messages.show(problem->path + QStringLiteral(": ") + problem->message +
                                QStringLiteral("\nこのパソコンのこのアカウントでは成績を記録できないので、練習を始められません。"
                                               "先生に知らせてください。"));
        return;
    }
    const QDateTime now = platform_.clock.now();
    state_.loginMoment = now;
    // Seconds since midnight, rounded: 09:15:30.600 gives 33330.6 and so 33331.
    state_.loginSeconds = std::int32_t(std::lround(now.time().msecsSinceStartOfDay() / 1000.0));
    const int number = label2_->text().toInt();
    state_.currentStudentNo = std::int16_t(number);
    // The name and grade are filled only for a number inside the roster tables; the number itself
    // is stored regardless.
    if (number >= 0 && number < int(state_.rosterNames.size())) {
        state_.currentStudentName = state_.rosterNames[std::size_t(number)];
        state_.currentStudentGrade = state_.rosterGradeLabels[std::size_t(number)];
    }
    // The wait panel covers the window while the navigator opens the level catalogue.
    command14_->hide();
    picture5_->show();
    picture5_->raise();
    letEventsRun();
    navigator_.runLevelCatalogue();
}

void namesel::showFigures(int option) {
    displayOption_ = option;
    setOptionChecked(option);
    名簿表示();
}

void namesel::filterByGrade(const QString &filter) {
    const int index = combo1_->findText(filter);
    // Keeps the combo showing the filter when it is set from code rather than by the user.
    if (index >= 0 && combo1_->currentIndex() != index) combo1_->setCurrentIndex(index);
    state_.gradeFilterText = filter;
    名簿表示();
    list1_->setFocus();
}

void namesel::showVersion() {
    navigator_.showVersionWindow(this);
    // Closing the version window makes this window active again: the one activation besides the
    // first. Coming back from another program is none.
    activate();
}

void namesel::leaveForLauncher() {
    // The program ends only when the launcher started; otherwise the window stays open.
    if (navigator_.startLauncher()) platform_.programEnd.end(0);
}

void namesel::requestClose() {
    // Once a name is confirmed the launcher button is hidden, and closing the window does nothing.
    if (!command7_->isHidden()) leaveForLauncher();
}

bool namesel::handleKey(QObject *target, const QKeyEvent &event) {
    // A held key acts once: its repeats would act again in the window it opened (a "0" held at
    // the hub would leave the program here).
    const bool once = !event.isAutoRepeat();
    const int key = event.key();
    const QString text = event.text();
    if (text == QStringLiteral("1")) {
        // Returning false lets a "1" typed after confirmation pass on to the focused control.
        if (command14_->isHidden()) return false;
        if (once) confirmName();
        return true;
    }
    if (text == QStringLiteral("0")) {
        if (command7_->isHidden()) return false;
        if (once) leaveForLauncher();
        return true;
    }
    // Enter and space confirm only from the list, so they keep their usual effect on the buttons
    // and the combo.
    if (target == list1_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        if (once) confirmName();
        return true;
    }
    return false;
}

bool namesel::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys seen at the list's viewport are treated as the list's, so the Enter and space rule
        // matches either way.
        QObject *target = watched == list1_->viewport() ? list1_ : watched;
        if (handleKey(target, *key)) return true;
    } else if (watched == label4_ && event->type() == QEvent::MouseButtonRelease) {
        showVersion();
        return true;
    }
    return ScaledForm::eventFilter(watched, event);
}

void namesel::keyPressEvent(QKeyEvent *event) {
    // Keys that reached the window itself without being taken by a child's filter.
    if (handleKey(this, *event)) return;
    ScaledForm::keyPressEvent(event);
}

void namesel::showEvent(QShowEvent *event) {
    ScaledForm::showEvent(event);
    // Let the window paint with its wait panel before the first rebuild.
    if (!started_ && !event->spontaneous()) QTimer::singleShot(0, this, [this] { start(); });
}

}  // namespace tsubura
