/*
 * Turns design units and point sizes into device units with one scale factor, taken either from
 * fitting a design size into a device size or from the device's logical resolution.
 */
#include "platform/design_canvas.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace tsubura {

DesignCanvas DesignCanvas::fitted(QSize designSize, QSize deviceSize) {
    // An empty design gives factor 0: every length is then 0, every rectangle 1 × 1 and every font
    // 1 pixel.
    if (designSize.isEmpty()) return DesignCanvas(0);
    // Example: a 1000 × 800 design in a 1500 × 1000 device gives min(1.5, 1.25) = 1.25, so the
    // height fills and the width leaves a margin.
    return DesignCanvas(std::min(double(deviceSize.width()) / designSize.width(),
                                 double(deviceSize.height()) / designSize.height()));
}

DesignCanvas DesignCanvas::trueSize(const QPaintDevice &device) { return DesignCanvas(device.logicalDpiX() / kDesignUnitsPerInch); }

int DesignCanvas::length(int units) const { return int(std::lround(units * scale_)); }

QPoint DesignCanvas::point(int x, int y) const { return {length(x), length(y)}; }

QRect DesignCanvas::rect(const QRect &d) const {
    // Edges are rounded, not sizes, so neighbouring rectangles stay flush.
    const int left = length(d.left()), top = length(d.top());
    // Example at scale 0.5: left 3, width 3 gives left lround(1.5) = 2 and width lround(3) − 2 =
    // 1, so the next rectangle, starting at 6, begins at 3 with no gap.
    return {left, top, std::max(1, length(d.left() + d.width()) - left), std::max(1, length(d.top() + d.height()) - top)};
}

// Points become units by ×20, then device units by the scale: 12 points at scale 0.05 is 12 × 20 ×
// 0.05 = 12 pixels.
int DesignCanvas::pixelSize(double points) const { return std::max(1, int(std::lround(points * kUnitsPerPoint * scale_))); }

QFont DesignCanvas::font(QFont base, double points) const {
    base.setPixelSize(pixelSize(points));
    return base;
}

}  // namespace tsubura
