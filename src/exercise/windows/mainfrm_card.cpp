// The exercise window's card panel at work: the dots of a new card, and the flash: the cover
// taken off, timed from the frame the student sees, and put back at once when Timer1 ends it.
#include <QLabel>

#include "exercise/windows/MainFrm.h"
#include "platform/random_source.h"
#include "platform/services.h"

namespace tsubura {

bool MainFrm::covered() const { return !picture1_->isHidden(); }

void MainFrm::dealCard() {
    card_ = tsubura::makeCard(params_, platform_.random);
    for (int entry = 1; entry <= kRandomCellCount; ++entry) shape1_[std::size_t(entry)]->hide();
    for (int entry = 1; entry <= kArrangedCellCount; ++entry) shape2_[std::size_t(entry)]->hide();
    picture3_->setVisible(card_.arranged);
    const int cells = card_.arranged ? kArrangedCellCount : kRandomCellCount;
    for (int entry : card_.cells) {
        if (entry < 1 || entry > cells) continue;
        (card_.arranged ? shape2_[std::size_t(entry)] : shape1_[std::size_t(entry)])->show();
    }
    label1_->setText(card_.answerText);
}

void MainFrm::colourPanels(unsigned value) {
    setColours(picture2_, colourFromValue(value));
    setColours(picture3_, colourFromValue(value));
}

void MainFrm::putCoverOn() {
    picture1_->show();
    inputLabel_->raise();
}

void MainFrm::uncoverAndFlash() {
    picture1_->hide();
    // The flash time counts from the frame the student sees: paint it now and start Timer1 once
    // it has reached the window. A window not yet exposed paints later, and that paint starts it.
    flashAwaitsPaint_ = false;
    uncoveredPainted_ = false;
    picture2_->repaint();
    flashAwaitsPaint_ = true;
    if (uncoveredPainted_ || !isVisible()) startAwaitedFlash();
}

void MainFrm::cardPanelPainted() {
    if (covered()) return;
    uncoveredPainted_ = true;
    // A flash still waiting (the window was not exposed) starts here: the frame is flushed in
    // this same pass, before any timer can fire.
    startAwaitedFlash();
}

void MainFrm::startAwaitedFlash() {
    if (!flashAwaitsPaint_) return;
    flashAwaitsPaint_ = false;
    timer1_.start();
}

void MainFrm::coverCard() {
    timer1_.stop();
    flashAwaitsPaint_ = false;
    putCoverOn();
    // At once, not at the next pass of the event loop, or the card stays up longer than its time.
    picture1_->repaint();
}

}  // namespace tsubura
