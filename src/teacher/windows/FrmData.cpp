/*
 * The teacher's results window. buildList reads the roster and the results file into roster_ and
 * list_, then fills the list widget, whose rows match list_.records index for index. A
 * double-click, or Enter on a row, opens the edit panel and copies that record into selected_.
 * writeCorrection and deleteRecord then act through a fresh ResultsStore on selected_.number and
 * its bytes as read, and rebuild the list afterwards. editing_ and selectedRow_ say whether the
 * panel is open and for which row; hideEditor clears both.
 */
#include "teacher/windows/FrmData.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <variant>

#include "platform/clock.h"
#include "platform/printing.h"
#include "platform/qt_services.h"
#include "platform/services.h"
#include "shell/navigator.h"
#include "shell/shared_state.h"
#include "store/results_store.h"
#include "teacher/paint/record_list_print.h"
#include "teacher/record_edit.h"

namespace tsubura {

FrmData::FrmData(SharedState &state, Platform &platform, Navigator &navigator, QWidget *parent)
    : ScaledForm(15360, 11520, parent), state_(state), platform_(platform), navigator_(navigator) {
    setObjectName(QStringLiteral("FrmData"));
    dropKeysJustAfterShowing(platform_.clock);
    setWindowTitle(QStringLiteral("成績データ処理"));
    buildControls();

    connect(list1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { openEditor(list1_->row(item)); });
    connect(list1_, &QListWidget::itemClicked, this, &FrmData::hideEditor);
    // Moving to another line with the keys leaves the record of the panel, as a click does.
    connect(list1_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row != selectedRow_) hideEditor();
    });
    // The filter sees Enter on the list before QListWidget does, so Enter opens the panel.
    list1_->installEventFilter(this);

    connect(combo1_, &QComboBox::activated, this, [this](int index) { showStudentGrade(combo1_->itemText(index)); });
    connect(combo1_, &QComboBox::editTextChanged, this, &FrmData::showStudentGrade);
    // Moving the bar rewrites the time box. setText does not emit textEdited, so this never feeds
    // back into the handler below.
    connect(vScroll1_, &QScrollBar::valueChanged, this, [this](int value) { text1_1_->setText(QString::number(value)); });
    // The scroll bar goes on from a typed time.
    connect(text1_1_, &QLineEdit::textEdited, this, [this](const QString &text) {
        bool ok = false;
        const int value = text.toInt(&ok);
        // Text that is not a number, or lies outside the bar's range (such as 99999), leaves the
        // bar where it is.
        if (!ok || value < vScroll1_->minimum() || value > vScroll1_->maximum()) return;
        // The blocker keeps valueChanged from rewriting the box while it is typed in; otherwise
        // "007" would turn into "7".
        const QSignalBlocker quiet(vScroll1_);
        vScroll1_->setValue(value);
    });
    connect(command2_, &QPushButton::clicked, this, &FrmData::writeCorrection);
    connect(command3_, &QPushButton::clicked, this, &FrmData::deleteRecord);
    connect(command17_, &QPushButton::clicked, this, &FrmData::printList);
    connect(command4_, &QPushButton::clicked, this, &FrmData::leave);
}

void FrmData::open() {
    buildList();
    if (list1_->count() > 0) list1_->setCurrentRow(0);
    list1_->setFocus();
}

ResultsStore FrmData::store() const {
    // Each call builds a new store on the configured folders, creating the file if it is missing;
    // the store waits through the platform's waiter.
    return ResultsStore(state_.folders, {OpenMode::CreateIfMissing, [this](int ms) { platform_.waiter.wait(ms); }});
}

void FrmData::buildList() {
    // The panel is hidden first, because after the rebuild its row index may point at a different
    // record.
    hideEditor();
    // A roster error is only reported; the list is still built, with whatever names the roster
    // gave.
    if (const std::optional<RosterError> error = readDataRoster(state_, platform_.clock.now().date(), &roster_))
        platform_.messages.show(QStringLiteral("名簿を読めません。名前と学年のない行があります。\n") + error->text());
    combo1_->clear();
    for (const QString &item : roster_.chooserItems) combo1_->addItem(fittedChooserText(item));

    const std::optional<SystemError> error = readRecordList(store(), recordLineContext(state_, roster_), &list_);
    // A count of a file that could not be read would be a wrong one.
    countLabel_->setText(error ? QStringLiteral("総レコード数:？") : recordCountText(list_));
    list1_->clear();
    list1_->addItems(list_.lines);
    if (error) platform_.messages.show(QStringLiteral("成績累積データを読めません。\n") + error->description);
}

void FrmData::openEditor(int row) {
    // Enter on an empty list gives a current row of -1, which this check rejects.
    if (row < 0 || row >= int(list_.records.size())) return;
    // A copy is kept, so a later rebuild of list_ does not change the record the panel edits.
    selected_ = list_.records[std::size_t(row)];
    selectedRow_ = row;
    editing_ = true;
    const ResultRecord record = unpackRecord(selected_.bytes.data());
    label1_->setText(QString::number(selected_.number));
    label2_[1]->setText(QStringLiteral("ﾚﾍﾞﾙ") + QString::number(record.level));
    label2_[2]->setText(recordDateText(record.recordDate));
    combo1_->setEditText(fittedChooserText(chooserText(record.studentNo, roster_)));
    showStudentGrade(combo1_->currentText());
    text1_1_->setText(QString::number(record.seconds));
    {
        // A time past the bar's end (a timed-out 99999) stays in the box as it is.
        const QSignalBlocker quiet(vScroll1_);
        // The blocker stops the clamped value from being written back into the box.
        vScroll1_->setValue(std::clamp<int>(record.seconds, vScroll1_->minimum(), vScroll1_->maximum()));
    }
    command2_->setEnabled(true);
    command3_->setEnabled(true);
    picture3_->show();
    picture3_->raise();
    text1_1_->setFocus();
    text1_1_->selectAll();
}

QString FrmData::fittedChooserText(const QString &text) const {
    // A long name is cut at its end: the number at the start is what chooses the student.
    const QLineEdit *edit = combo1_->lineEdit();
    constexpr int kMargins = 8;  // the edit's own margins and the caret
    // The text is elided to the edit's width minus its margins, but never to a width below 1.
    const QString fitted = edit->fontMetrics().elidedText(text, Qt::ElideRight, std::max(1, edit->width() - kMargins));
    // Never so short that the number itself goes (a chooser not laid out yet).
    return fitted.startsWith(text.left(text.indexOf(QLatin1Char('/')) + 1)) ? fitted : text;
}

void FrmData::hideEditor() {
    // Focus is checked before hiding, because once the panel is hidden focus is no longer inside
    // it and the check could not tell.
    const bool focusInPanel = picture3_->isAncestorOf(QApplication::focusWidget());
    editing_ = false;
    selectedRow_ = -1;
    picture3_->hide();
    if (focusInPanel) list1_->setFocus();
}

void FrmData::showStudentGrade(const QString &chooserText) {
    const std::optional<int> student = studentOfChooserText(chooserText);
    // The grade is blank when the text names no whole number.
    label2_[4]->setText(student ? roster_.gradeOf(*student) : QString());
}

void FrmData::writeCorrection() {
    if (!editing_) return;
    const std::variant<RecordCorrection, QString> checked =
        checkCorrection(text1_1_->text(), combo1_->currentText(), roster_, unpackRecord(selected_.bytes.data()).studentNo);
    if (const QString *message = std::get_if<QString>(&checked)) {
        platform_.messages.show(*message);
        return;
    }
    const std::int64_t number = selected_.number;
    const ResultRecord replacement = correctedRecord(selected_.bytes, std::get<RecordCorrection>(checked));
    // The store is given the bytes as read, so it can refuse the rewrite when the file no longer
    // holds them.
    if (const std::optional<EditError> error = store().rewrite(number, selected_.bytes, replacement)) {
        reportEditError(*error);
        return;
    }
    buildList();
    // The corrected record's line is found again by number, since the rebuild resets the
    // selection.
    list1_->setCurrentRow(list_.rowOf(number));
    list1_->setFocus();
}

void FrmData::deleteRecord() {
    if (!editing_) return;
    if (!platform_.messages.ask(QStringLiteral("本当に消去しますか"), QStringLiteral("注意"), MessageSink::Buttons::OkCancel))
        return;
    // The row is saved before the remove, because rebuildAt calls buildList, whose hideEditor sets
    // selectedRow_ to -1.
    const int row = selectedRow_;
    if (const std::optional<EditError> error = store().remove(selected_.number, selected_.bytes)) {
        reportEditError(*error);
        return;
    }
    rebuildAt(row);
}

void FrmData::rebuildAt(int row) {
    buildList();
    // For example, deleting row 9, the last of 10, leaves 9 lines, so row 8 is selected.
    if (list1_->count() > 0) list1_->setCurrentRow(std::clamp(row, 0, list1_->count() - 1));
    list1_->setFocus();
}

void FrmData::reportEditError(const EditError &error) {
    if (error.reason == EditError::Reason::RecordChanged) {
        // Another classroom PC changed the file: the teacher sees it as it is now.
        platform_.messages.show(error.message + QStringLiteral("\n一覧を読み直します。"));
        // The rebuild also hides the panel, since buildList calls hideEditor.
        rebuildAt(selectedRow_);
        return;
    }
    // The panel keeps what was typed, to try again.
    platform_.messages.show(error.message);
}

void FrmData::printList() {
    bool selectionOnly = false;
    std::unique_ptr<QPagedPaintDevice> printer =
        platform_.printing.choosePrinter(this, QStringLiteral("成績累積データ一覧"), false, &selectionOnly);
    if (!printer) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The heading is the count label's text, so a file that could not be read prints its count as
    // "？".
    const bool printed = printRecordList(*printer, countLabel_->text(), list_.lines);
    QApplication::restoreOverrideCursor();
    if (!printed) platform_.messages.show(QStringLiteral("印刷できません。プリンタを確かめてください。"));
}

void FrmData::leave() {
    picture1_->show();
    picture1_->raise();
    // The waiting panel is shown and events run so it paints before the hub appears.
    letEventsRun();
    // A second press, run during the wait, has left already.
    if (isClosed()) return;
    navigator_.showHub();
    close();
}

bool FrmData::eventFilter(QObject *watched, QEvent *event) {
    if (watched == list1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openEditor(list1_->currentRow());
            // Returning true keeps Enter from reaching QListWidget itself.
            return true;
        }
    }
    return ScaledForm::eventFilter(watched, event);
}

void FrmData::keyPressEvent(QKeyEvent *event) {
    // Escape closes the panel only while editing; otherwise ScaledForm handles it.
    if (event->key() == Qt::Key_Escape && editing_) {
        hideEditor();
        list1_->setFocus();
        return;
    }
    ScaledForm::keyPressEvent(event);
}

}  // namespace tsubura
