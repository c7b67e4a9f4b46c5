#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QPaintDevice;

namespace tsubura {

constexpr double kDesignUnitsPerInch = 1440.0;
constexpr double kUnitsPerPoint = 20.0;

// The windows and reports are designed in 1/1440-inch units with font sizes in points (a point
// is 20 units). A canvas turns both into the units of one paint device with a single factor, so
// a window made for 1024 × 768 fills a 1920 × 1080 screen and a report fills an A4 page alike.
class DesignCanvas {
public:
    // A design surface fitted into `deviceSize`: the factor is min(width / design width,
    // height / design height), so nothing is cut off and nothing is stretched.
    static DesignCanvas fitted(QSize designSize, QSize deviceSize);
    // A device at its true size, as on paper: one design unit is 1/1440 inch at its resolution.
    static DesignCanvas trueSize(const QPaintDevice &device);

    // Device units per design unit.
    double scale() const { return scale_; }
    int length(int units) const;
    // A design rectangle in device units; never narrower or lower than one unit.
    QRect rect(const QRect &design) const;
    QPoint point(int x, int y) const;
    // The pixel size of a font of `points` design points, at least 1.
    int pixelSize(double points) const;
    QFont font(QFont base, double points) const;

private:
    explicit DesignCanvas(double scale) : scale_(scale) {}
    double scale_;
};

}  // namespace tsubura
