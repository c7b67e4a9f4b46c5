/*
 * Shows a student's progress-report bands on an in-memory page and prints them. ReportPicture
 * keeps a white QImage of its own size, which drawOnScreen paints through drawReport. list3_ holds
 * the level numbers and list2_ the other students' lines; both allow several choices. A click, a
 * Space press or the show button redraws through drawSelected. The bands and heading come from the
 * bandsOf_ and headingOf_ callbacks given at construction. printSelected sends one job per chosen
 * student to the platform's default printer through printReport, and printing_ keeps a second run
 * from starting while letEventsRun lets events through.
 */
#include "hub/windows/report_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "hub/other_students.h"
#include "hub/paint/report_painter.h"
#include "platform/design_canvas.h"
#include "platform/printing.h"
#include "platform/qt_services.h"
#include "platform/scaled_form.h"
#include "platform/services.h"
#include "platform/window_kit.h"

namespace tsubura {

namespace {

// Form units: the picture takes the left 11400, and the side column starts 120 further to the
// right.
constexpr int kPanelWidth = 15120;
constexpr int kPanelHeight = 9300;
constexpr int kPictureWidth = 11400;
constexpr int kSideLeft = 11520;
constexpr int kSideWidth = 3480;
// The base font size handed to both drawReport and printReport.
constexpr double kBasePoints = 6;

// The other students' lines end in the number, which a long name pushed out of the narrow list:
// shown number first. The lines themselves stay as they are, number at the end.
class NumberFirst : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the shown text changes; the item keeps its line, so studentOfOtherStudentLine still
    // reads it as stored.
    QString displayText(const QVariant &value, const QLocale &) const override {
        return shownOtherStudentLine(value.toString());
    }
};

}  // namespace

ReportPicture::ReportPicture(QWidget *parent) : QWidget(parent) {}

void ReportPicture::clear() {
    // expandedTo keeps the image at least 1×1 even while the widget has no size yet.
    page_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    page_.fill(Qt::white);
    update();
}

void ReportPicture::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, page_);
}

void ReportPicture::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // A new size replaces the image, so whatever was drawn is lost until the next draw.
    if (page_.size() != size()) clear();
}

ReportPanel::ReportPanel(ScaledForm &form, Platform &platform, BandsOf bandsOf, HeadingOf headingOf)
    : QWidget(&form), form_(form), platform_(platform), bandsOf_(std::move(bandsOf)), headingOf_(std::move(headingOf)) {
    setObjectName(QStringLiteral("Picture11"));
    setColours(this, QColor(255, 255, 224));
    form.place(this, 120, 1740, kPanelWidth, kPanelHeight);

    picture12_ = new ReportPicture(this);
    picture12_->setObjectName(QStringLiteral("Picture12"));
    form.place(picture12_, 0, 0, kPictureWidth, kPanelHeight);

    const TextStyle plain{.family = kPGothic, .points = 10};
    addLabel(form, this, QStringLiteral("Label21"), {kSideLeft, 60, kSideWidth, 300}, plain, QStringLiteral("レベル"));
    list3_ = addList(form, this, QStringLiteral("List3"), {kSideLeft, 360, kSideWidth, 2160}, plain);
    list3_->setSelectionMode(QAbstractItemView::MultiSelection);
    // A click on a level redraws at once with the new choice.
    connect(list3_, &QListWidget::itemClicked, this, [this] { drawSelected(); });

    command25_ = addButton(form, this, QStringLiteral("Command25"), QStringLiteral("他の人のデータを見る"),
                           {kSideLeft, 2640, kSideWidth, 480}, plain);
    connect(command25_, &QPushButton::clicked, this, [this] { showOtherStudents(); });
    // The student list covers the place of command25_ and reaches further down; it stays hidden
    // until that button swaps it in.
    list2_ = addList(form, this, QStringLiteral("List2"), {kSideLeft, 2640, kSideWidth, 5160}, {.points = 9});
    list2_->setSelectionMode(QAbstractItemView::MultiSelection);
    list2_->setItemDelegate(new NumberFirst(list2_));
    list2_->hide();
    connect(list2_, &QListWidget::itemClicked, this, [this] { drawSelected(); });

    command24_[0] = addButton(form, this, QStringLiteral("Command24_0"), QStringLiteral("表示"),
                              {kSideLeft, 7920, kSideWidth / 2 - 60, 480}, plain);
    command24_[1] = addButton(form, this, QStringLiteral("Command24_1"), QStringLiteral("印刷"),
                              {kSideLeft + kSideWidth / 2 + 60, 7920, kSideWidth / 2 - 60, 480}, plain);
    // Hidden until setPrintAllowed(true).
    command24_[1]->hide();
    connect(command24_[0], &QPushButton::clicked, this, [this] { drawSelected(); });
    connect(command24_[1], &QPushButton::clicked, this, [this] { printSelected(); });
    // The filter swallows double clicks on the print button and handles Space on both lists.
    command24_[1]->installEventFilter(this);
    list3_->installEventFilter(this);
    list2_->installEventFilter(this);
    command18_ = addButton(form, this, QStringLiteral("Command18"), QStringLiteral("戻る"),
                           {kSideLeft, 8580, kSideWidth, 480}, plain);
    connect(command18_, &QPushButton::clicked, this, [this] { hide(); });
    label22_ = addLabel(form, this, QStringLiteral("Label22"), {1800, 3900, 7800, 900},
                        {.family = kPGothic, .points = 14, .bold = true, .alignment = Qt::AlignCenter,
                         .background = QColor(192, 255, 255)});
    label22_->hide();
    hide();
}

void ReportPanel::fillLevels(int levelCount) {
    list3_->clear();
    // Row r holds level r+1; selectedLevels and showReport rely on this.
    for (int level = 1; level <= levelCount; ++level) list3_->addItem(QString::number(level));
}

void ReportPanel::fillOtherStudents(const QStringList &lines) {
    list2_->clear();
    list2_->addItems(lines);
}

void ReportPanel::setPrintAllowed(bool allowed) {
    printAllowed_ = allowed;
    command24_[1]->setVisible(allowed);
}

void ReportPanel::showReport(int student, const std::vector<int> &levels) {
    reportStudent_ = student;
    list2_->hide();
    command25_->show();
    list2_->clearSelection();
    // Levels chosen for an earlier report would push these onto a second page, out of sight.
    list3_->clearSelection();
    // A level beyond the list's rows gives a null item and is skipped.
    for (int level : levels)
        if (QListWidgetItem *item = list3_->item(level - 1)) item->setSelected(true);
    show();
    raise();
    // Draws the given student alone, whatever list2_ held before.
    drawOnScreen(student);
}

void ReportPanel::showOtherStudents() {
    command25_->hide();
    list2_->show();
}

std::vector<int> ReportPanel::selectedLevels() const {
    std::vector<int> levels;
    for (int row = 0; row < list3_->count(); ++row)
        if (list3_->item(row)->isSelected()) levels.push_back(row + 1);
    return levels;
}

std::vector<int> ReportPanel::selectedStudents() const {
    std::vector<int> students;
    for (int row = 0; row < list2_->count(); ++row)
        if (list2_->item(row)->isSelected())
            if (const std::optional<int> student = studentOfOtherStudentLine(list2_->item(row)->text()))
                students.push_back(*student);
    // With no valid line chosen, the report's own student is drawn or printed.
    if (students.empty()) students.push_back(reportStudent_);
    return students;
}

void ReportPanel::drawSelected() {
    if (isHidden()) return;
    // Each draw replaces the picture, so with several students chosen only the last remains.
    // reportStudent_ ends on that student.
    for (int student : selectedStudents()) drawOnScreen(student);
}

void ReportPanel::printSelected() {
    // letEventsRun below can deliver another click on the print button; the flag turns it away.
    if (!printAllowed_ || printing_) return;
    printing_ = true;
    const std::vector<int> students = selectedStudents();
    // Many reports take a while: the teacher sees how far it has come.
    for (std::size_t i = 0; i < students.size(); ++i) {
        label22_->setText(QStringLiteral("印刷中です。しばらくお待ちください。（%1 / %2）").arg(i + 1).arg(students.size()));
        label22_->show();
        label22_->raise();
        // Lets the progress label paint before the print call blocks.
        letEventsRun();
        const bool printed = print(students[i]);
        // The first failed job stops the remaining students; print has already shown its message.
        if (!printed) break;
    }
    label22_->hide();
    printing_ = false;
}

bool ReportPanel::eventFilter(QObject *watched, QEvent *event) {
    // The second press of a double click would print everything again once the first print is done.
    if (watched == command24_[1] && event->type() == QEvent::MouseButtonDblClick) return true;
    // Space on a line of either list does what a click does: the line is taken in or out and the
    // report is drawn again.
    if ((watched == list3_ || watched == list2_) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        auto *list = static_cast<QListWidget *>(watched);
        if (QListWidgetItem *line = list->currentItem()) {
            line->setSelected(!line->isSelected());
            drawSelected();
        }
        // Space is consumed even when the list has no current line.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ReportPanel::drawOnScreen(int student) {
    reportStudent_ = student;
    ReportPicture &picture = *picture12_;
    picture.clear();
    // The painter draws on the image, not on the widget; update() after end() shows the result.
    QPainter painter(&picture.page());
    const DesignCanvas canvas = form_.canvas();
    const ReportPage page{painter, QSizeF(picture.page().size()), canvas, ReportMedium::Screen, kBasePoints};
    // On the screen a new page replaces the picture.
    const QRect whole = picture.page().rect();
    // The callback wipes the whole image white for each new page, so a later page covers an
    // earlier one.
    drawReport(page, headingOf_(student).name, bandsOf_(student, selectedLevels()),
               [&] { painter.fillRect(whole, Qt::white); });
    painter.end();
    picture.update();
}

bool ReportPanel::print(int student) {
    reportStudent_ = student;
    const ReportHeading heading = headingOf_(student);
    QString error;
    // The job takes the student's name. A null printer comes back with a message in `error`.
    std::unique_ptr<QPagedPaintDevice> printer = platform_.printing.defaultPrinter(heading.name, &error);
    if (!printer) {
        platform_.messages.show(QStringLiteral("印刷できません。\n") + error);
        return false;
    }
    QPainter painter;
    if (!painter.begin(printer.get())) {
        platform_.messages.show(QStringLiteral("印刷できません。プリンタを確かめてください。"));
        return false;
    }
    printReport(painter, *printer, kBasePoints, heading, bandsOf_(student, selectedLevels()));
    if (!painter.end()) {
        platform_.messages.show(QStringLiteral("印刷できません。プリンタを確かめてください。"));
        return false;
    }
    // Lets pending events run between one student's job and the next.
    letEventsRun();
    return true;
}

}  // namespace tsubura
