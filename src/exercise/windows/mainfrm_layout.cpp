// The exercise window's controls: the status strip with its lamps and time bar, the card panel
// with the dots, the cover and the answer texts, the recording notice, the hidden buttons and the
// timers.
#include "exercise/windows/mainfrm_layout.h"

#include <QLabel>
#include <QPushButton>

#include "exercise/card_layout.h"
#include "exercise/windows/MainFrm.h"
#include "exercise/windows/dot_shape.h"
#include "platform/window_kit.h"

namespace tsubura {

using namespace mainfrm;

// Builds the strip's four top labels, then its second row from a table, and then the lamps and the
// time bar. Those last two take sPicture1_ as their parent, so the strip must exist before they
// are built.
void MainFrm::buildStatusStrip() {
    // The strip spans the full design width from the top edge; every strip control below is
    // created with it as parent.
    sPicture1_ = addPanel(*this, this, QStringLiteral("sPicture1"), {0, 0, kWidth, kStripHeight}, QColor(255, 255, 192));
    // The top-row labels share the same top (60) and height (420) and differ only in left, width,
    // size and weight; only the school label is not bold.
    const auto top = [this](const QString &name, const QRect &design, double points, bool bold = true) {
        return addLabel(*this, sPicture1_, name, design, {.points = points, .bold = bold});
    };
    sLabel2_ = top(QStringLiteral("sLabel2"), {120, 60, 3720, 420}, 16.8);
    sLabel7_ = top(QStringLiteral("sLabel7"), {3960, 60, 3000, 420}, 14);
    sLabel14_ = top(QStringLiteral("sLabel14"), {7080, 60, 3000, 420}, 12, false);
    sLabel8_ = top(QStringLiteral("sLabel8"), {10200, 60, 5040, 420}, 14);

    // The second row, left to right: each figure between its captions.
    const struct {
        const char *name;
        // A pointer to member lets the loop store each created label in its field; caption rows
        // leave it null, so their labels are not kept in any field.
        QLabel *MainFrm::*figure;  // none for a caption
        QString caption;
        int left;
        int width;
    } secondRow[] = {
        {"sCaptionRemain1", nullptr, QStringLiteral("残り"), 120, 720},
        {"sLabel9", &MainFrm::sLabel9_, {}, 840, 600},
        {"sCaptionRemain2", nullptr, QStringLiteral("問"), 1440, 480},
        {"sCaptionTime", nullptr, QStringLiteral("タイム"), 2280, 960},
        {"sLabel10", &MainFrm::sLabel10_, {}, 3240, 1080},
        {"sCaptionLevel1", nullptr, QStringLiteral("このレベル"), 4800, 1560},
        {"sLabel11", &MainFrm::sLabel11_, {}, 6360, 720},
        {"sCaptionLevel2", nullptr, QStringLiteral("回目"), 7080, 720},
        {"sCaptionToday1", nullptr, QStringLiteral("本日"), 8280, 720},
        {"sLabel12", &MainFrm::sLabel12_, {}, 9000, 720},
        {"sCaptionToday2", nullptr, QStringLiteral("回目"), 9720, 720},
        {"sCaptionLogin1", nullptr, QStringLiteral("起動後"), 11040, 960},
        {"sLabel13", &MainFrm::sLabel13_, {}, 12000, 720},
        {"sCaptionLogin2", nullptr, QStringLiteral("分"), 12720, 480},
    };
    // Every item sits at top 540 with height 420. A figure gets 14 points bold and empty text,
    // while a caption gets 12 points plain with its caption text.
    for (const auto &item : secondRow) {
        QLabel *label = addLabel(*this, sPicture1_, QLatin1String(item.name), {item.left, 540, item.width, 420},
                                 {.points = item.figure ? 14.0 : 12.0, .bold = item.figure != nullptr}, item.caption);
        // For the "sLabel9" row this assigns the new label to sLabel9_, which the status updates
        // then use.
        if (item.figure) this->*item.figure = label;
    }
    // The lamps and the time bar are children of sPicture1_, so they are built here, after the
    // strip panel.
    buildLamps();
    buildTimeBar();
}

// Three groups of ten, each after its caption.
void MainFrm::buildLamps() {
    const struct {
        const char *caption;
        QColor colour;
        int first;
    } groups[] = {{"Best", QColor(0, 100, 0), 10}, {"YourBest", QColor(128, 128, 0), 20}, {"Pass", QColor(139, 0, 0), 30}};
    // Traced from kBarLeft 180: the Best caption spans 180–1380, and its lamps run from 1440 to
    // 3990. The YourBest caption starts at 4230, with lamps from 5490. The Pass caption starts at
    // 8280, with lamps from 9540 to 12090.
    constexpr int kCaptionWidth = 1200;
    constexpr int kLampPitch = 255;
    int left = kBarLeft;
    for (const auto &g : groups) {
        addLabel(*this, sPicture1_, QStringLiteral("sCaption%1").arg(QLatin1String(g.caption)),
                 {left, 1080, kCaptionWidth, 300}, {.points = 9, .bold = true, .alignment = Qt::AlignRight | Qt::AlignVCenter},
                 QLatin1String(g.caption));
        left += kCaptionWidth + 60;
        for (int i = 0; i < 10; ++i) {
            // Entries run 10..19, 20..29 and 30..39, so sPicture3_ entries 0..9 stay null.
            const int entry = g.first + i;
            // Each lamp is one pitch wide with no gap and sits at 1125–1260, just above the time
            // bar at kBarTop 1440.
            sPicture3_[std::size_t(entry)] = addPanel(*this, sPicture1_, QStringLiteral("sPicture3_%1").arg(entry),
                                                      {left + i * kLampPitch, 1125, kLampPitch, 135}, g.colour);
        }
        left += 10 * kLampPitch + 240;
    }
}

// Bottom to top: the white time limit, then the minimum, the target and the elapsed time.
void MainFrm::buildTimeBar() {
    // All bars share left, top and height, so they overlap. A later-created sibling paints above
    // an earlier one, which is why creation order here is the bottom-to-top order.
    const auto bar = [this](const QString &name, const QColor &colour, int width) {
        return addPanel(*this, sPicture1_, name, {kBarLeft, kBarTop, width, kBarHeight}, colour);
    };
    // Only the limit bar starts at full kBarWidth; the others start at width zero.
    sShape5_ = bar(QStringLiteral("sShape5"), Qt::white, kBarWidth);
    sShape4_ = bar(QStringLiteral("sShape4"), QColor(128, 255, 128), 0);
    sShape3_ = bar(QStringLiteral("sShape3"), QColor(0, 160, 0), 0);
    sShape2_ = bar(QStringLiteral("sShape2"), QColor(0, 0, 255), 0);
    sShape7_ = bar(QStringLiteral("sShape7"), QColor(255, 0, 0), 0);
    // They start hidden because they have no width yet, matching setBar's rule of hiding a bar
    // while it has none.
    for (QWidget *w : {sShape4_, sShape3_, sShape2_, sShape7_}) w->hide();
}

// The card panel with the random dots, the arranged panel, the cover and the answer texts.
void MainFrm::buildCardPanel() {
    const QColor paleGreen = colourFromValue(kPaleGreen);
    // Colouring the window itself makes any area not covered by the panels match the card panel.
    setColours(this, paleGreen);  // the margins of a wider screen
    // The card panel fills everything below the strip, down to the bottom of the design surface.
    picture2_ = addPanel(*this, this, QStringLiteral("Picture2"), {0, kStripHeight, kCardPanelWidth, kHeight - kStripHeight},
                         paleGreen);
    // Every dot starts hidden; dealCard later shows only the cells of the current card.
    const auto dot = [this](QWidget *panel, const QString &name, const QRect &design) {
        auto *shape = new DotShape(panel, Qt::red);
        shape->setObjectName(name);
        place(shape, design.left(), design.top(), design.width(), design.height());
        shape->hide();
        return shape;
    };
    // Entries are 1-based to match the card's cell numbers, so entry 0 of shape1_ stays null.
    for (int entry = 1; entry <= kRandomCellCount; ++entry)
        shape1_[std::size_t(entry)] = dot(picture2_, QStringLiteral("Shape1_%1").arg(entry), randomCellRect(entry));
    // The arranged panel is a child of the card panel and lies over the random dots; dealCard
    // shows it only for an arranged card.
    picture3_ = addPanel(*this, picture2_, QStringLiteral("Picture3"), kArrangedPanelRect, paleGreen);
    picture3_->hide();
    // Arranged dots are children of picture3_, so hiding that panel hides them all at once.
    for (int entry = 1; entry <= kArrangedCellCount; ++entry)
        shape2_[std::size_t(entry)] = dot(picture3_, QStringLiteral("Shape2_%1").arg(entry), arrangedCellRect(entry));

    // The cover is created after both dot layers, so it stacks above them; covered() is true while
    // it is not hidden.
    picture1_ = addPanel(*this, picture2_, QStringLiteral("Picture1"), kCoverRect, paleGreen);
    // The question and the see-again hint are children of the cover, so they show only while the
    // cover is on.
    addLabel(*this, picture1_, QStringLiteral("Label2"), {1200, 1200, 13000, 900},
             {.points = 32, .bold = true, .alignment = Qt::AlignCenter}, QStringLiteral("ドッツ（丸）はいくつありましたか"));
    addLabel(*this, picture1_, QStringLiteral("Label5"), {1200, 6240, 13000, 600}, {.points = 18, .alignment = Qt::AlignCenter},
             QStringLiteral("もう一度みる（５秒追加）＝スペースのみ"));

    // The typed answer sits at kAnswerRowTop, below the lowest dot.
    inputLabel_ = addLabel(*this, picture2_, QStringLiteral("inputLabel"), {6000, kAnswerRowTop, 3360, 960},
                           {.points = 36, .bold = true, .alignment = Qt::AlignCenter, .background = QColor(0, 192, 0)});
    label1_ = addLabel(*this, picture2_, QStringLiteral("Label1"), {5400, 9000, 4560, 780},
                       {.points = 24, .bold = true, .alignment = Qt::AlignCenter, .background = QColor(255, 0, 0)});
    label4_ = addLabel(*this, picture2_, QStringLiteral("Label4"), {10440, 9060, 2880, 660}, {.points = 18, .bold = true},
                       QStringLiteral("１０秒追加"));
    label3_ = addLabel(*this, picture2_, QStringLiteral("Label3"), {720, 9060, 4440, 660}, {.points = 18, .bold = true},
                       QStringLiteral("＋を２回押しなさい"));
    // The answer text, the penalty note and the confirm prompt start hidden.
    for (QWidget *w : {label1_, label4_, label3_}) w->hide();
    // Raising puts the typed answer above the cover and above the answer texts created after it;
    // putCoverOn raises it again each time the cover goes back on.
    inputLabel_->raise();
}

// At the window's top left corner, over everything once shown.
void MainFrm::buildRecordingNotice() {
    const QColor teal(0, 192, 192);
    sPicture2_ = addPanel(*this, this, QStringLiteral("sPicture2"), {0, 0, 9600, 7200}, teal);
    // The two labels overlap vertically. The second one is created later, so it lies above the
    // first, and it carries the panel's teal as its own background.
    lblsss1_ = addLabel(*this, sPicture2_, QStringLiteral("lblsss1"), {1665, 2925, 6270, 960}, {.points = 36},
                        QStringLiteral("成績記録中"));
    lblsss2_ = addLabel(*this, sPicture2_, QStringLiteral("lblsss2"), {1755, 3375, 6270, 960},
                        {.points = 36, .background = teal, .text = Qt::red}, QStringLiteral("時間切れ"));
    sPicture2_->hide();
}

// The actions as hidden buttons: the keys reach them, the student never sees them.
void MainFrm::buildHiddenButtons() {
    // Each button has an empty rect, no focus and no visibility, so keystrokes stay with the
    // window. Its clicked signal runs the given member action.
    const auto hidden = [this](const QString &name, const QString &caption, void (MainFrm::*action)()) {
        QPushButton *button = addButton(*this, this, name, caption, QRect(), {});
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        connect(button, &QPushButton::clicked, this, action);
    };
    hidden(QStringLiteral("Command4"), QStringLiteral("Command4"), &MainFrm::dealCard);
    hidden(QStringLiteral("Command5"), QStringLiteral("Command5"), &MainFrm::nextCard);
    hidden(QStringLiteral("Command6"), QStringLiteral("Command6"), &MainFrm::seeAgain);
    // Only this button's caption differs from its object name.
    hidden(QStringLiteral("Commandkakunin"), QStringLiteral("確認"), &MainFrm::confirmWrongAnswer);
}

// Their handlers are public, so a test fires a timer by calling one.
void MainFrm::buildTimers() {
    timer1_.setObjectName(QStringLiteral("Timer1"));
    // Timer1 is single-shot and has no interval set here, so the flash time must be set before it
    // is started.
    timer1_.setSingleShot(true);
    timer1_.setTimerType(Qt::PreciseTimer);  // a coarse timer may end a 600 ms flash 30 ms early or late
    timer2_.setObjectName(QStringLiteral("Timer2"));
    timer2_.setSingleShot(true);
    // Timer2 is the 800 ms single-shot pause that ends in endPause.
    timer2_.setInterval(800);
    sTimer1_.setObjectName(QStringLiteral("sTimer1"));
    // sTimer1 repeats every second to drive tickClock; sTimer2 repeats every ten seconds to
    // refresh the minutes since login.
    sTimer1_.setInterval(1000);
    sTimer2_.setObjectName(QStringLiteral("sTimer2"));
    sTimer2_.setInterval(10000);
    connect(&timer1_, &QTimer::timeout, this, &MainFrm::coverCard);
    connect(&timer2_, &QTimer::timeout, this, &MainFrm::endPause);
    connect(&sTimer1_, &QTimer::timeout, this, &MainFrm::tickClock);
    connect(&sTimer2_, &QTimer::timeout, this, &MainFrm::refreshLoginMinutes);
}

}  // namespace tsubura
