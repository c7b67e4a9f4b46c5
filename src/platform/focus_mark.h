#pragma once

#include <QPointer>
#include <QWidget>

namespace tsubura {

// A plain frame around the control that has the keyboard focus in one window, drawn over it,
// so that a teacher or a child using Tab sees where the keys go whatever the style draws.
class FocusMark : public QWidget {
public:
    // Follows the focus among the descendants of `window`.
    explicit FocusMark(QWidget *window);

    // Places the frame again after the control's parent moved.
    void refresh() { placeOver(); }
    // The control framed now, if any.
    QWidget *marked() const { return target_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QWidget *focused);
    void placeOver();

    QWidget *window_;
    QPointer<QWidget> target_;
};

}  // namespace tsubura
