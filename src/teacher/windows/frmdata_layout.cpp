// The data manager's controls on its 15360 × 11520 surface: the list on the left, the edit panel
// and the buttons on the right, the waiting panel over everything.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "platform/window_kit.h"
#include "teacher/windows/FrmData.h"

namespace tsubura {

namespace {

constexpr int kRightLeft = 10560;  // the right-hand column
constexpr int kButtonWidth = 2220;
constexpr int kSecondButtonLeft = kRightLeft + kButtonWidth + 120;

const TextStyle kCaption{.family = kPGothic, .points = 11};
const TextStyle kButton{.family = kPGothic, .points = 11};

}  // namespace

void FrmData::buildControls() {
    // Two lines high: the note on a partial record at the file's end goes on to a second one.
    countLabel_ = addLabel(*this, this, QStringLiteral("RecordCount"), {240, 30, 4560, 690}, {.points = 12, .bold = true});
    countLabel_->setWordWrap(true);
    label5_ = addLabel(*this, this, QStringLiteral("Label5"), {5040, 180, 5280, 480},
                       {.family = kPGothic, .points = 11, .text = QColor(0, 0, 160)},
                       QStringLiteral("ダブルクリックすると変更、消去できます"));
    list1_ = addList(*this, this, QStringLiteral("List1"), {240, 720, 10080, 10200}, {.points = 11});
    // 20000 lines of one height: the list need not measure each.
    list1_->setUniformItemSizes(true);

    buildEditPanel();
    buildIdleButtons();

    command17_ = addButton(*this, this, QStringLiteral("Command17"), QStringLiteral("印刷"),
                           {kRightLeft, 10200, kButtonWidth, 720}, kButton);
    command4_ = addButton(*this, this, QStringLiteral("Command4"), QStringLiteral("戻る"),
                          {kSecondButtonLeft, 10200, kButtonWidth, 720}, kButton);

    picture1_ = addPanel(*this, this, QStringLiteral("Picture1"), {0, 0, 15360, 11520}, QColor(0, 64, 64));
    addLabel(*this, picture1_, QStringLiteral("Picture1Text"), {3780, 5130, 7800, 690},
             {.family = kPGothic, .points = 26.25, .alignment = Qt::AlignCenter, .text = Qt::white},
             QStringLiteral("Just a moment,please."));
    picture1_->hide();

    // Tab moves through the window without the mouse.
    setTabOrder(list1_, combo1_);
    setTabOrder(combo1_, text1_1_);
    setTabOrder(text1_1_, vScroll1_);
    setTabOrder(vScroll1_, command2_);
    setTabOrder(command2_, command3_);
    setTabOrder(command3_, command17_);
    setTabOrder(command17_, command4_);
}

void FrmData::buildEditPanel() {
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    frame->setObjectName(QStringLiteral("Picture3"));
    setColours(frame, QColor(255, 255, 224));
    place(frame, kRightLeft, 720, 4560, 4320);
    picture3_ = frame;

    const TextStyle figure{.points = 12, .bold = true};
    addLabel(*this, picture3_, QStringLiteral("Picture3Record"), {120, 120, 1920, 420}, kCaption,
             QStringLiteral("レコード番号"));
    label1_ = addLabel(*this, picture3_, QStringLiteral("Label1"), {2160, 120, 2280, 420}, figure);
    label2_[1] = addLabel(*this, picture3_, QStringLiteral("Label2_1"), {120, 600, 1920, 420}, figure);
    label2_[2] = addLabel(*this, picture3_, QStringLiteral("Label2_2"), {2160, 600, 2280, 420}, figure);

    addLabel(*this, picture3_, QStringLiteral("Picture3Student"), {120, 1140, 1200, 360}, kCaption, QStringLiteral("生徒"));
    label2_[4] = addLabel(*this, picture3_, QStringLiteral("Label2_4"), {1320, 1140, 1800, 360}, figure);
    combo1_ = new QComboBox(picture3_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    combo1_->setInsertPolicy(QComboBox::NoInsert);  // a typed number is checked, not added
    combo1_->setMaxVisibleItems(20);
    combo1_->setFont(designFont(kGothic));
    place(combo1_, 120, 1500, 4320, 480, 11);

    addLabel(*this, picture3_, QStringLiteral("Picture3Time"), {120, 2160, 1800, 360}, kCaption, QStringLiteral("タイム"));
    text1_1_ = new QLineEdit(picture3_);
    text1_1_->setObjectName(QStringLiteral("Text1_1"));
    text1_1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text1_1_->setFont(designFont(kGothic));
    place(text1_1_, 120, 2520, 1800, 540, 14);
    vScroll1_ = new QScrollBar(Qt::Vertical, picture3_);
    vScroll1_->setObjectName(QStringLiteral("VScroll1"));
    vScroll1_->setRange(0, 9999);
    vScroll1_->setPageStep(10);
    // The larger number at the top, as on a spin box. A scroll bar's steps towards the top (the up
    // arrow, the Up key, a click above the handle) lower its value: they are turned round, so
    // that every step up counts the time up.
    vScroll1_->setInvertedAppearance(true);
    connect(vScroll1_, &QAbstractSlider::actionTriggered, this, [this](int action) {
        const int single = vScroll1_->singleStep();
        const int page = vScroll1_->pageStep();
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: vScroll1_->setSliderPosition(vScroll1_->value() + single); break;
        case QAbstractSlider::SliderSingleStepAdd: vScroll1_->setSliderPosition(vScroll1_->value() - single); break;
        case QAbstractSlider::SliderPageStepSub: vScroll1_->setSliderPosition(vScroll1_->value() + page); break;
        case QAbstractSlider::SliderPageStepAdd: vScroll1_->setSliderPosition(vScroll1_->value() - page); break;
        default: break;
        }
    });
    vScroll1_->setFocusPolicy(Qt::StrongFocus);
    place(vScroll1_, 1920, 2520, 420, 540);
    addLabel(*this, picture3_, QStringLiteral("Picture3Seconds"), {2400, 2520, 600, 540}, kCaption, QStringLiteral("秒"));

    command2_ = addButton(*this, picture3_, QStringLiteral("Command2"), QStringLiteral("変更して記録"),
                          {120, 3360, 2100, 720}, kButton);
    command3_ = addButton(*this, picture3_, QStringLiteral("Command3"), QStringLiteral("消去"), {2340, 3360, 2100, 720},
                          kButton);
    picture3_->hide();
}

// Buttons of the window that have never had an action; they stay in their place, greyed.
void FrmData::buildIdleButtons() {
    const QString captions[] = {
        QStringLiteral("データ変更"),     QStringLiteral("最高タイム順位"),   QStringLiteral("全成績順位"),
        QStringLiteral("生徒別最高タイム"), QStringLiteral("生徒別全成績"),     QStringLiteral("全員最高タイム順位"),
        QStringLiteral("全員全データ順位"), QStringLiteral("生徒別全データ"),   QStringLiteral("個人別"),
        QStringLiteral("ポイント順"),       QStringLiteral("タイム順"),         QStringLiteral("全員選択"),
        QStringLiteral("全科目選択"),       QStringLiteral("ファイル化"),       QStringLiteral("キャンセル"),
        QStringLiteral("戻る"),
    };
    constexpr int kTop = 5280;
    constexpr int kRowStep = 570;
    for (int i = 0; i < int(std::size(captions)); ++i) {
        const QRect design(i % 2 == 0 ? kRightLeft : kSecondButtonLeft, kTop + (i / 2) * kRowStep, kButtonWidth, 480);
        QPushButton *button = addButton(*this, this, QStringLiteral("NoAction_%1").arg(i), captions[i], design,
                                        {.family = kPGothic, .points = 10});
        button->setEnabled(false);
        idleButtons_ << button;
    }
}

}  // namespace tsubura
