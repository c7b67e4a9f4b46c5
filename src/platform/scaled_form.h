#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/design_canvas.h"

namespace tsubura {

class Clock;
class KeyHold;

// The windows are laid out in 1/1440-inch units on a design surface (15360 × 11520 for the main
// windows: 1024 × 768 pixels at 15 units a pixel). A ScaledForm places each child at its design
// rectangle and font size through the canvas fitted to its size, so a window made for
// 1024 × 768 fills a 1920 × 1080 classroom screen proportionally. On a screen of another shape
// the design is centred, and the margins show the form's own background.
//
// A close request from the window manager (its close button, Alt+F4) comes to requestClose();
// the program's own close() does not. A form takes its own way back there or refuses.
class ScaledForm : public QWidget {
public:
    explicit ScaledForm(int designWidth = 15360, int designHeight = 11520, QWidget *parent = nullptr);

    // Places `child` (a descendant of this form) at a rectangle in design units, relative to its
    // parent; with fontPoints > 0 its font size follows the scale too.
    void place(QWidget *child, int left, int top, int width, int height, double fontPoints = 0);
    // Makes `child` cover the whole form, margins included: a backdrop.
    void placeWhole(QWidget *child);
    void setFontPoints(QWidget *child, double fontPoints);
    // Changes the design width of a placed child (a growing bar) without adding a placement.
    void setDesignWidth(QWidget *child, int width);
    // Moves a placed child to another design left edge (a column that scrolls).
    void setDesignLeft(QWidget *child, int left);

    // The design turned into this window's pixels at its current size.
    DesignCanvas canvas() const;
    // Pixels per design unit.
    double scale() const { return canvas().scale(); }
    QSize designSize() const { return {designWidth_, designHeight_}; }
    // A design rectangle in this form's pixels, the centring included.
    QRect scaled(const QRect &design) const;
    // Where the design's top left corner lies in the form.
    QPoint origin() const;

    // Shows the form over the whole screen, without a frame.
    void showWholeScreen();

    // The window manager asks the form to close. Refused unless a form has a way back.
    virtual void requestClose() {}

    // From now on, a key that reaches this window within 150 ms of its being shown is dropped: it
    // was meant for the window before (a double press of the button that opened this one).
    void dropKeysJustAfterShowing(const Clock &clock);

    // Closed and not shown again since: a handler that let events run stops when this became true
    // meanwhile. A form deleted on close is deleted only once every event wait has returned.
    bool isClosed() const { return closed_; }

protected:
    bool event(QEvent *event) override;
    // Enter presses the focused option as Space does; push buttons take it themselves (window_kit).
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Placement {
        QWidget *widget;
        QRect design;
        double fontPoints;
        bool whole = false;
    };
    void apply(const Placement &placement) const;

    int designWidth_;
    int designHeight_;
    bool closed_ = false;
    QList<Placement> placements_;
    KeyHold *keyHold_ = nullptr;
};

// Sets a widget's background and text colours; an invalid colour leaves that one as it is.
void setColours(QWidget *widget, const QColor &background, const QColor &text = QColor());

// A colour from the 32-bit window colour value with red in the low byte.
QColor colourFromValue(unsigned value);

}  // namespace tsubura
