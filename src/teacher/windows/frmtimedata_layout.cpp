// The criteria editor's controls: the title texts, the grid with its edit box, the column
// explanation, the buttons, the distribution panel and the waiting panel.
#include "teacher/windows/frmtimedata_layout.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "platform/window_kit.h"
#include "teacher/windows/FrmTimeData.h"

namespace tsubura {

using namespace frmtimedata;

namespace {

constexpr int kGridLeft = 240;
constexpr int kGridTop = 1440;
constexpr int kGridWidth = 9840;
constexpr int kCellHeight = 240;
// The grid's foot: 1440 + 33 × 240 = 9360. The explanation, the hint line and the buttons are all
// placed from it, so a change to the row count or cell height moves them together.
constexpr int kGridBottom = kGridTop + kGridCellHeights * kCellHeight;
constexpr int kPanelLeft = 10440;
constexpr int kPanelWidth = 4680;
constexpr double kGridPoints = 8.25;  // the headings in half-width kana fit their thirteenth

}  // namespace

// Only ItemIsEnabled: the cell can be neither selected nor edited, so a selection dragged across
// the grid leaves the headings unmarked.
QTableWidgetItem *frmtimedata::headingCell(const QString &text, Qt::Alignment alignment) {
    auto *cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setBackground(kHeadingCell);
    cell->setTextAlignment(alignment);
    return cell;
}

void FrmTimeData::buildTexts() {
    label5_ = addLabel(*this, this, QStringLiteral("Label5"), {kGridLeft, 120, kGridWidth, 480},
                       {.family = kPGothic, .points = 16, .bold = true, .text = QColor(0, 64, 128)},
                       QStringLiteral("成績の基準となるデータを変更できます"));
    label2_ = addLabel(*this, this, QStringLiteral("Label2"), {kGridLeft, 660, kGridWidth, 660},
                       {.family = kPGothic, .points = 10.5});
    label2_->setText(QStringLiteral("成績の基準となるデータを変更できます。\nプログラムを選んでください。"));

    label6_ = addLabel(*this, this, QStringLiteral("Label6"), {kGridLeft, kGridBottom + 120, 1800, 300},
                       {.family = kPGothic, .points = 10, .bold = true}, QStringLiteral("列の説明"));
    // Aligned top-left so that a text of several lines reads from the top of its 1200-high box.
    explanation_ = addLabel(*this, this, QStringLiteral("ColumnExplanation"), {kGridLeft, kGridBottom + 420, 6600, 1200},
                            {.family = kGothic, .points = 10, .alignment = Qt::AlignLeft | Qt::AlignTop,
                             .background = Qt::white});
    explanation_->setMargin(4);
    // Below the explanation box: 420 + 1200 of it, then a gap of 120, gives kGridBottom + 1740.
    label1_ = addLabel(*this, this, QStringLiteral("Label1"), {kGridLeft, kGridBottom + 1740, 6600, 300},
                       {.family = kPGothic, .points = 10},
                       QStringLiteral("スペース：セルクリア　　Shift + ↓：セルコピー"));
}

void FrmTimeData::buildGrid() {
    // Built with a single row of 13 columns. fitGrid sizes only the rows that exist when it runs.
    mSFlexGrid1_ = new QTableWidget(1, kGridColumns, this);
    mSFlexGrid1_->setObjectName(QStringLiteral("MSFlexGrid1"));
    mSFlexGrid1_->setFont(designFont(kPGothic));
    place(mSFlexGrid1_, kGridLeft, kGridTop, kGridWidth, kGridCellHeights * kCellHeight, kGridPoints);
    mSFlexGrid1_->horizontalHeader()->hide();
    mSFlexGrid1_->verticalHeader()->hide();
    // A minimum of one pixel lets fitGrid make columns and rows smaller than the style's default
    // when the form is scaled down.
    mSFlexGrid1_->horizontalHeader()->setMinimumSectionSize(1);
    mSFlexGrid1_->verticalHeader()->setMinimumSectionSize(1);
    // The columns are fitted to the width, so a horizontal bar would only take room from the rows.
    mSFlexGrid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mSFlexGrid1_->setTextElideMode(Qt::ElideNone);
    mSFlexGrid1_->setWordWrap(false);
    // The built-in editors stay off: all typing goes through gridinputtext_, which lies over the
    // current cell.
    mSFlexGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mSFlexGrid1_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The keys belong to the edit box; the grid only shows and takes clicks.
    mSFlexGrid1_->setFocusPolicy(Qt::NoFocus);
    // Tab leaves the edit box for the buttons; the arrows move between the cells.
    mSFlexGrid1_->setTabKeyNavigation(false);
    // The grid's events pass through eventFilter before the grid handles them.
    mSFlexGrid1_->installEventFilter(this);
    connect(mSFlexGrid1_, &QTableWidget::cellClicked, this, [this](int row, int column) { clickCell(row, column); });

    // A child of the viewport, so it is placed in the same coordinates as the cell rectangles and
    // is clipped with them.
    gridinputtext_ = new QLineEdit(mSFlexGrid1_->viewport());
    gridinputtext_->setObjectName(QStringLiteral("Gridinputtext"));
    gridinputtext_->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #0040c0; padding: 0; }"));
    // Its keys reach eventFilter first, so editKey can take the moving keys before the box sees
    // them.
    gridinputtext_->installEventFilter(this);
    gridinputtext_->hide();
    // textChanged also fires when the text is set in code, as fillEditBox does, so editTextChanged
    // runs for those changes too.
    connect(gridinputtext_, &QLineEdit::textChanged, this, [this](const QString &text) { editTextChanged(text); });
}

void FrmTimeData::fitGrid() {
    // Every column a thirteenth of the grid, the first criteria column narrower than the second.
    const int width = mSFlexGrid1_->width() / kGridColumns;
    for (int column = 0; column < kGridColumns; ++column) mSFlexGrid1_->setColumnWidth(column, width);
    mSFlexGrid1_->setColumnWidth(1, int(0.8 * width));
    // With 330 pixels each of the 33 rows is 10 high. std::max keeps the height at one pixel or
    // more when the grid is squeezed very small.
    const int height = std::max(1, mSFlexGrid1_->height() / kGridCellHeights);
    for (int row = 0; row < mSFlexGrid1_->rowCount(); ++row) mSFlexGrid1_->setRowHeight(row, height);
    // Rows inserted later get this height without another call.
    mSFlexGrid1_->verticalHeader()->setDefaultSectionSize(height);
}

void FrmTimeData::buildButtons() {
    const TextStyle style{.family = kPGothic, .points = 11, .bold = true};
    // 240 + 6840 = 7080: 240 to the right of the explanation box, which ends at 6840. The top
    // matches the box's top.
    const int left = kGridLeft + 6840;
    const int top = kGridBottom + 420;
    command2_ = addButton(*this, this, QStringLiteral("Command2"), QStringLiteral("元に戻す"), {left, top, 1440, 600}, style);
    command3_ = addButton(*this, this, QStringLiteral("Command3"), QStringLiteral("更新記録"), {left + 1560, top, 1440, 600},
                          style);
    command4_ = addButton(*this, this, QStringLiteral("Command4"), QStringLiteral("戻る"), {left + 1560, top + 840, 1440, 600},
                          style);
    connect(command2_, &QPushButton::clicked, this, [this] { TextToGrid転送(); });
    connect(command3_, &QPushButton::clicked, this, [this] { GridToText転送(); });
    connect(command4_, &QPushButton::clicked, this, [this] { leave(); });
    // Buttons without an action: kept out of sight, so no dead "戻る" stands beside the real one.
    command1_ = addButton(*this, this, QStringLiteral("Command1"), QString(), {left, top + 840, 1440, 600}, style);
    command6_ = addButton(*this, this, QStringLiteral("Command6"), QStringLiteral("戻る"), {left, top + 840, 1440, 600}, style);
    command1_->hide();
    command6_->hide();
    // Tab reaches them; a click leaves the keys in the edit box.
    for (QPushButton *button : {command1_, command2_, command3_, command4_, command6_})
        button->setFocusPolicy(Qt::TabFocus);
}

void FrmTimeData::buildDistributionPanel() {
    const TextStyle optionStyle{.family = kPGothic, .points = 10.5};
    const QString captions[2] = {QStringLiteral("度数非表示"), QStringLiteral("度数表示")};
    // The two radio buttons share this parent, so checking one unchecks the other.
    QWidget *group = addPanel(*this, this, QStringLiteral("Option1Group"), {kPanelLeft, 240, kPanelWidth, 360});
    for (int i = 0; i < 2; ++i) {
        option1_[i] = new QRadioButton(captions[i], group);
        option1_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option1_[i]->setFont(designFont(optionStyle.family));
        option1_[i]->setFocusPolicy(Qt::TabFocus);
        // The second option starts at 2400 inside the 4680-wide group, leaving 120 between the two
        // 2280-wide buttons.
        place(option1_[i], i * 2400, 0, 2280, 360, optionStyle.points);
        // Both show the panel: the numbers are there to help choose the times.
        connect(option1_[i], &QRadioButton::clicked, this, [this] { showDistribution(); });
    }

    // Spans 720 to 11400, under the option row (240 to 600).
    picture3_ = addPanel(*this, this, QStringLiteral("Picture3"), {kPanelLeft, 720, kPanelWidth, 10680}, QColor(255, 255, 240));
    const TextStyle caption{.family = kPGothic, .points = 10.5, .bold = true};
    // 4440 wide: a margin of 120 on each side of the panel.
    const int inner = kPanelWidth - 240;
    addLabel(*this, picture3_, QStringLiteral("DistributionTitle"), {120, 60, inner, 360},
             {.family = kPGothic, .points = 12, .bold = true}, QStringLiteral("現在までの成績度数分布"));
    addLabel(*this, picture3_, QStringLiteral("AllRunsCaption"), {120, 480, inner, 300}, caption, QStringLiteral("全成績"));
    // The all-runs list fills 780 to 6180. The best-times list below fills 6600 to 10500, inside
    // the panel's 10680.
    list3_ = addList(*this, picture3_, QStringLiteral("List3"), {120, 780, inner, 5400}, {.family = kGothic, .points = 9});
    addLabel(*this, picture3_, QStringLiteral("BestRunsCaption"), {120, 6300, inner, 300}, caption, QStringLiteral("最高タイム"));
    list4_ = addList(*this, picture3_, QStringLiteral("List4"), {120, 6600, inner, 3900}, {.family = kGothic, .points = 9});
    for (QListWidget *list : {list3_, list4_}) list->setFocusPolicy(Qt::TabFocus);
    // Hidden until showDistribution.
    picture3_->hide();
}

void FrmTimeData::buildWaitingPanel() {
    // Centred: 4680 + 6000 / 2 = 7680 is half of 15360, and 4920 + 1680 / 2 = 5760 is half of
    // 11520.
    picture6_ = addPanel(*this, this, QStringLiteral("Picture6"), {4680, 4920, 6000, 1680}, QColor(0, 64, 64));
    addLabel(*this, picture6_, QStringLiteral("WaitingText"), {0, 0, 6000, 1680},
             {.family = kPGothic, .points = 20, .bold = true, .alignment = Qt::AlignCenter, .text = Qt::white},
             QStringLiteral("Just a moment,please."));
    picture6_->hide();
}

}  // namespace tsubura
