/*
 * Draws a coloured frame round the focused control of one window. The mark is a child of that
 * window and follows the application's focus changes; it watches the focused control through an
 * event filter and is placed again whenever that control moves, resizes, shows or hides. The frame
 * is the control's rectangle clipped by each of its ancestors up to the window, widened by three
 * pixels, with its inside masked out so the control itself stays visible.
 */
#include "platform/focus_mark.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace tsubura {

namespace {
constexpr int kWidth = 3;
const QColor kColour(0, 64, 255);
}  // namespace

FocusMark::FocusMark(QWidget *window) : QWidget(window), window_(window) {
    setObjectName(QStringLiteral("FocusMark"));
    // The mark lies over the control, so it must let clicks through to it and never take the focus
    // itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusMark::follow(QWidget *focused) {
    // The old control stops being watched before the new one is taken, so at most one control
    // carries this filter.
    if (target_) target_->removeEventFilter(this);
    target_ = nullptr;
    // Focus on the window itself, outside it, or nowhere hides the mark and leaves no control
    // watched.
    if (!focused || focused == window_ || !window_->isAncestorOf(focused)) {
        hide();
        return;
    }
    target_ = focused;
    target_->installEventFilter(this);
    placeOver();
}

void FocusMark::placeOver() {
    if (!target_ || !target_->isVisible()) {
        hide();
        return;
    }
    // The mark lives in the window itself, so a small control's own edge does not clip it; what
    // an ancestor cuts off (a column scrolled out of view) is not framed.
    QRect r(target_->mapTo(window_, QPoint(0, 0)), target_->size());
    // Example: a control at y 500 inside a column whose visible part ends at y 400 is cut to
    // nothing and the mark hides.
    for (QWidget *p = target_->parentWidget(); p && p != window_; p = p->parentWidget())
        r &= QRect(p->mapTo(window_, QPoint(0, 0)), p->size());
    if (r.isEmpty()) {
        hide();
        return;
    }
    setGeometry(r.adjusted(-kWidth, -kWidth, kWidth, kWidth));
    // Only a ring kWidth wide stays drawn; the inner area is masked off and shows the control
    // beneath.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(kWidth, kWidth, -kWidth, -kWidth))));
    raise();
    show();
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event) {
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            placeOver();
            break;
        default:
            break;
        }
    }
    // Events are only observed, never swallowed: the control gets every event as before.
    return QWidget::eventFilter(watched, event);
}

void FocusMark::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), kColour);
}

}  // namespace tsubura
