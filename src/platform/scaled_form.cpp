#include "platform/scaled_form.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QWindow>
#include <QResizeEvent>
#include <cmath>

#include "platform/clock.h"
#include "platform/event_wait.h"

namespace tsubura {

// Sits on the form's window, where the screen's keys arrive before the window hands them to the
// focused control, so that no control of the form sees a key that is dropped.
class KeyHold : public QObject {
public:
    static constexpr std::int64_t kHoldMs = 150;

    KeyHold(const Clock &clock, QObject *parent) : QObject(parent), clock_(clock) {}
    void shown(QWindow *window) {
        shownAtMs_ = clock_.monotonicMs();
        if (window) window->installEventFilter(this);  // installed once however often it is shown
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
        if (key && clock_.monotonicMs() - shownAtMs_ < kHoldMs) return true;
        return QObject::eventFilter(watched, event);
    }

private:
    const Clock &clock_;
    std::int64_t shownAtMs_ = 0;
};

ScaledForm::ScaledForm(int designWidth, int designHeight, QWidget *parent)
    : QWidget(parent), designWidth_(designWidth), designHeight_(designHeight) {
    // 15 design units a pixel: the size the windows were drawn for.
    resize(int(std::lround(designWidth_ / 15.0)), int(std::lround(designHeight_ / 15.0)));
}

DesignCanvas ScaledForm::canvas() const { return DesignCanvas::fitted(designSize(), size()); }

QPoint ScaledForm::origin() const {
    const DesignCanvas c = canvas();
    return {(width() - c.length(designWidth_)) / 2, (height() - c.length(designHeight_)) / 2};
}

QRect ScaledForm::scaled(const QRect &d) const { return canvas().rect(d).translated(origin()); }

void ScaledForm::apply(const Placement &p) const {
    if (p.whole) {
        p.widget->setGeometry(rect());
        return;
    }
    const DesignCanvas c = canvas();
    // Children of panels are placed in their panel, which has been centred already.
    const QPoint shift = p.widget->parentWidget() == this ? origin() : QPoint();
    if (!p.design.isNull()) p.widget->setGeometry(c.rect(p.design).translated(shift));
    if (p.fontPoints > 0) p.widget->setFont(c.font(p.widget->font(), p.fontPoints));
}

void ScaledForm::place(QWidget *child, int left, int top, int width, int height, double fontPoints) {
    placements_.append({child, QRect(left, top, width, height), fontPoints});
    apply(placements_.last());
}

void ScaledForm::placeWhole(QWidget *child) {
    placements_.append({child, QRect(), 0, true});
    apply(placements_.last());
}

void ScaledForm::setDesignWidth(QWidget *child, int width) {
    for (Placement &p : placements_) {
        if (p.widget == child && !p.design.isNull()) {
            p.design.setWidth(width);
            apply(p);
            return;
        }
    }
}

void ScaledForm::setDesignLeft(QWidget *child, int left) {
    for (Placement &p : placements_) {
        if (p.widget == child && !p.design.isNull()) {
            p.design.moveLeft(left);
            apply(p);
            return;
        }
    }
}

void ScaledForm::setFontPoints(QWidget *child, double fontPoints) {
    for (Placement &p : placements_) {
        if (p.widget == child) {
            p.fontPoints = fontPoints;
            apply(p);
            return;
        }
    }
    placements_.append({child, QRect(), fontPoints});
    apply(placements_.last());
}

void ScaledForm::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    for (const Placement &p : placements_) apply(p);
}

void ScaledForm::showWholeScreen() {
    // Where no window manager honours the full-screen request, the window is still screen-sized.
    if (const QScreen *s = screen()) setGeometry(s->geometry());
    showFullScreen();
}

bool ScaledForm::event(QEvent *event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show) {
        closed_ = false;
        if (keyHold_) keyHold_->shown(windowHandle());
    }
    if (event->type() == QEvent::Close && event->isAccepted()) {
        closed_ = true;
        // Qt would delete the form at the next turn of any event loop, a handler's nested wait
        // included, while that handler still runs on it.
        if (testAttribute(Qt::WA_DeleteOnClose)) {
            setAttribute(Qt::WA_DeleteOnClose, false);
            deleteAfterEventWaits(this);
        }
    }
    return handled;
}

void ScaledForm::dropKeysJustAfterShowing(const Clock &clock) {
    if (!keyHold_) keyHold_ = new KeyHold(clock, this);
}

void ScaledForm::keyPressEvent(QKeyEvent *event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        auto *button = qobject_cast<QAbstractButton *>(focusWidget());
        if (button && button->isEnabled() && button->isVisible()) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void ScaledForm::closeEvent(QCloseEvent *event) {
    // Only the window manager's request is spontaneous; the program's own close() goes through.
    if (event->spontaneous()) {
        event->ignore();
        // Later, once this close has been refused: a close() of the way back is refused inside it.
        QMetaObject::invokeMethod(this, [this] { requestClose(); }, Qt::QueuedConnection);
        return;
    }
    QWidget::closeEvent(event);
}

void setColours(QWidget *widget, const QColor &background, const QColor &text) {
    QPalette palette = widget->palette();
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Button, background);
        widget->setAutoFillBackground(true);
    }
    if (text.isValid()) {
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
    }
    widget->setPalette(palette);
}

QColor colourFromValue(unsigned value) { return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff)); }

}  // namespace tsubura
