#include "teacher/windows/FrmTimeData.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <algorithm>

#include "platform/qt_services.h"
#include "platform/services.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"
#include "shell/start_up.h"
#include "teacher/column_explanation.h"
#include "teacher/criteria_rows.h"
#include "teacher/windows/frmtimedata_layout.h"

namespace tsubura {

using namespace frmtimedata;

FrmTimeData::FrmTimeData(SharedState &state, Platform &platform, Navigator &navigator, QWidget *parent)
    : ScaledForm(kWidth, kHeight, parent),
      state_(state),
      platform_(platform),
      navigator_(navigator),
      distribution_(ResultsStore(state.folders, {OpenMode::MustExist, [this](int ms) { platform_.waiter.wait(ms); }})) {
    setObjectName(QStringLiteral("FrmTimeData"));
    dropKeysJustAfterShowing(platform_.clock);
    setWindowTitle(state.programTitle);
    setColours(this, kBackground);
    buildTexts();
    buildGrid();
    buildButtons();
    buildDistributionPanel();
    buildWaitingPanel();
}

QString FrmTimeData::criteriaFile() const { return criteriaPath(state_.folders); }

void FrmTimeData::activate() {
    TextToGrid転送();
    moveTo(lastRow_ > 0 ? 1 : 0, 1);
    refreshDistribution();
}

bool FrmTimeData::TextToGrid転送() {
    CriteriaTable table;
    int last = 0;
    if (const std::optional<CriteriaError> error = loadCriteria(criteriaFile(), table, &last)) {
        platform_.messages.show(QStringLiteral("%1 を読み込めません。\n%2").arg(error->path, error->message));
        return false;
    }
    // A level of the program that the file has no row for gets an empty one, to be filled in.
    const CriteriaRows rows = criteriaRows(table, last, state_.levelCount);
    mSFlexGrid1_->clearContents();
    mSFlexGrid1_->setRowCount(1 + int(rows.size()));
    const QStringList headings = QStringList{QStringLiteral("レベル")} + criteriaHeadings();
    for (int column = 0; column < kGridColumns; ++column) mSFlexGrid1_->setItem(0, column, headingCell(headings[column]));
    for (int level = 1; level <= int(rows.size()); ++level) {
        mSFlexGrid1_->setItem(level, 0, headingCell(QString::number(level), Qt::AlignCenter));
        for (int column = 1; column < kGridColumns; ++column)
            mSFlexGrid1_->setItem(level, column, new QTableWidgetItem(rows[std::size_t(level - 1)].value(column - 1)));
    }
    lastRow_ = int(rows.size());
    loaded_ = true;
    fitGrid();
    // The current cell stays where it was, as far as the rows read reach.
    moveTo(std::clamp(row_, std::min(1, lastRow_), lastRow_), column_);
    return true;
}

bool FrmTimeData::GridToText転送() {
    if (!loaded_) {
        platform_.messages.show(QStringLiteral("%1 を読み込めていないので、記録しません。").arg(criteriaFile()));
        return false;
    }
    picture6_->show();
    picture6_->raise();
    letEventsRun();
    CriteriaRows rows;
    for (int row = 1; row <= lastRow_; ++row) {
        QStringList cells;
        for (int column = 1; column < kGridColumns; ++column) cells << mSFlexGrid1_->item(row, column)->text();
        rows.push_back(cells);
    }
    const std::optional<CriteriaError> error = saveCriteriaRows(criteriaFile(), rows);
    picture6_->hide();
    if (error) {
        platform_.messages.show(QStringLiteral("%1 を記録できません。\n%2").arg(error->path, error->message));
        return false;
    }
    gridChanged_ = 0;
    // The grid shows what the file now holds where the typing differed only in width.
    for (int row = 1; row <= lastRow_; ++row)
        for (int column = 1; column < kGridColumns; ++column) {
            QTableWidgetItem *cell = mSFlexGrid1_->item(row, column);
            cell->setText(storedCriteriaCell(column - 1, cell->text()));
        }
    fillEditBox();
    if (const std::optional<CriteriaError> reload = loadStateCriteria(state_))
        platform_.messages.show(QStringLiteral("%1 を読み込めません。\n%2").arg(reload->path, reload->message));
    return true;
}

void FrmTimeData::leave() {
    if (gridChanged_ == 1) {
        switch (platform_.messages.askYesNoOrCancel(QStringLiteral("データが変更されています。記録しますか？"),
                                                    QStringLiteral("注意"))) {
        case MessageSink::Answer::Cancel: return;  // Esc or the box's close button: back to the editing
        case MessageSink::Answer::No: break;
        case MessageSink::Answer::Yes:
            // A save that did not go through keeps the editor open with what was typed.
            if (!GridToText転送()) return;
            break;
        }
    }
    picture6_->show();
    picture6_->raise();
    letEventsRun();
    // A second press, run during the wait, has left already.
    if (isClosed()) return;
    navigator_.showHub();
    close();
}

void FrmTimeData::showDistribution() {
    distributionShown_ = true;
    picture3_->show();
    listedLevel_ = -1;
    refreshDistribution();
}

void FrmTimeData::clickCell(int row, int column) {
    if (row >= 1 && row <= lastRow_ && column >= 1 && column < kGridColumns)
        moveTo(row, column);
    else
        moveTo(row_, column_);  // a heading cell: the current cell stays
    refreshDistribution();
}

bool FrmTimeData::eventFilter(QObject *watched, QEvent *event) {
    if (watched == gridinputtext_ && event->type() == QEvent::KeyPress) return editKey(static_cast<QKeyEvent *>(event));
    if (watched == mSFlexGrid1_ && event->type() == QEvent::Resize) {
        fitGrid();
        placeEditBox();
    }
    return ScaledForm::eventFilter(watched, event);
}

bool FrmTimeData::editKey(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) return true;
    bool moving = true;
    switch (event->key()) {
    case Qt::Key_Up:
        if (row_ > 1) moveTo(row_ - 1, column_);
        break;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::ShiftModifier)
            copyDown();
        else if (row_ < lastRow_)
            moveTo(row_ + 1, column_);
        break;
    case Qt::Key_Left:
        if (column_ > 1) moveTo(row_, column_ - 1);
        break;
    case Qt::Key_Right:
        if (column_ < kGridColumns - 1) moveTo(row_, column_ + 1);
        break;
    case Qt::Key_Space: gridinputtext_->clear(); break;
    default: moving = false;  // typed characters go on to the box, after the caret is put at its end
    }
    refreshDistribution();
    fillEditBox();
    return moving;
}

void FrmTimeData::moveTo(int row, int column) {
    row_ = row;
    column_ = column;
    selectionEnd_ = row;
    mSFlexGrid1_->clearSelection();
    if (row_ >= 1) mSFlexGrid1_->setCurrentCell(row_, column_);
    placeEditBox();
    showExplanation();
    fillEditBox();
}

void FrmTimeData::copyDown() {
    if (row_ < 1 || selectionEnd_ >= lastRow_) return;
    ++selectionEnd_;
    mSFlexGrid1_->setRangeSelected(QTableWidgetSelectionRange(row_, column_, selectionEnd_, column_), true);
    const QString text = gridinputtext_->text();
    for (int row = row_; row <= selectionEnd_; ++row) {
        QTableWidgetItem *cell = mSFlexGrid1_->item(row, column_);
        if (cell->text() == text) continue;
        cell->setText(text);
        // Not marked yellow, but a copy is a change all the same: leaving must not drop it unasked.
        gridChanged_ = 1;
    }
}

void FrmTimeData::editTextChanged(const QString &text) {
    if (row_ < 1) return;
    QTableWidgetItem *cell = mSFlexGrid1_->item(row_, column_);
    if (cell->text() == text) return;
    cell->setText(text);
    cell->setBackground(kChangedCell);
    gridChanged_ = 1;
}

void FrmTimeData::fillEditBox() {
    if (row_ < 1) return;
    gridinputtext_->setText(mSFlexGrid1_->item(row_, column_)->text());
    gridinputtext_->setCursorPosition(int(gridinputtext_->text().size()));
}

void FrmTimeData::placeEditBox() {
    if (row_ < 1) {
        gridinputtext_->hide();
        return;
    }
    gridinputtext_->setGeometry(mSFlexGrid1_->visualItemRect(mSFlexGrid1_->item(row_, column_)));
    gridinputtext_->show();
    gridinputtext_->setFocus();
    gridinputtext_->setCursorPosition(int(gridinputtext_->text().size()));
}

void FrmTimeData::showExplanation() { explanation_->setText(columnExplanation(column_)); }

void FrmTimeData::refreshDistribution() {
    if (!distributionShown_) return;  // nobody looks: the file is read when the panel is shown
    // While the read waits for another machine's lock, keys still arrive: they wait for this read.
    if (refreshing_) return;
    const QScopedValueRollback<bool> guard(refreshing_, true);
    SystemError error;
    const ResultsDistribution *distribution = distribution_.current(&error);
    // Taken after the read: keys that arrived while it waited for the lock may have moved on.
    shownLevel_ = row_;
    if (!distribution) {
        list3_->clear();
        list4_->clear();
        listedLevel_ = -1;
        if (error.description != lastResultsError_) {
            lastResultsError_ = error.description;
            platform_.messages.show(QStringLiteral("成績の度数分布を読めません。\n") + error.description);
        }
        return;
    }
    lastResultsError_.clear();
    if (shownLevel_ == listedLevel_ && distribution_.reads() == listedRead_) return;
    list3_->clear();
    list3_->addItems(allRunsLines(*distribution, shownLevel_));
    list4_->clear();
    list4_->addItems(bestRunsLines(*distribution, shownLevel_));
    listedLevel_ = shownLevel_;
    listedRead_ = distribution_.reads();
}

}  // namespace tsubura
