/*
 * Checks how DesignCanvas maps the 15360×11520 design space onto a screen or a printed page. One
 * factor scales both axes, so nothing is stretched. Rectangles that touch in the design still
 * touch in pixels, and a page at its true size maps 1440 design units to an inch.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "platform/design_canvas.h"

namespace tsubura {
namespace {

const QSize kDesign(15360, 11520);

// With 1024×768 the factor is 1/15, so x 1440 becomes 96 and a 12-point font (240 units) is 16
// pixels. With 1920×1080 the factor is 1080/11520 = 0.09375, and 240 units is 22.5, which rounds
// to 23. A one-unit rectangle and a 0.1-point font still get one pixel.
TEST(DesignCanvas, OneFactorFitsTheDesignIntoAnyScreen) {
    struct Case {
        QSize screen;
        QRect design;
        QRect pixels;
        double points;
        int fontPixels;
    } cases[] = {
        {{1024, 768}, {1440, 240, 12480, 3360}, {96, 16, 832, 224}, 12, 16},
        // Wider than 4:3: the height sets the factor and nothing is stretched.
        {{1920, 1080}, {1440, 240, 12480, 3360}, {135, 23, 1170, 315}, 12, 23},
        {{1024, 768}, {0, 0, 1, 1}, {0, 0, 1, 1}, 0.1, 1},
    };
    for (const Case &c : cases) {
        const DesignCanvas canvas = DesignCanvas::fitted(kDesign, c.screen);
        EXPECT_EQ(canvas.rect(c.design), c.pixels) << c.screen.width();
        EXPECT_EQ(canvas.pixelSize(c.points), c.fontPixels) << c.screen.width();
    }
}

TEST(DesignCanvas, NeighbouringRectanglesStayFlush) {
    // Here the factor is 700/11520, so 1007 units is about 61.2 pixels. Rounding that width on its
    // own could leave a gap or an overlap between the two rectangles.
    const DesignCanvas canvas = DesignCanvas::fitted(kDesign, {1000, 700});
    const QRect left = canvas.rect({0, 0, 1007, 100});
    const QRect right = canvas.rect({1007, 0, 1007, 100});
    EXPECT_EQ(left.right() + 1, right.left());
}

TEST(DesignCanvas, APageAtItsTrueSizeMeasuresInches) {
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("page.pdf")));
    pdf.setResolution(600);
    const DesignCanvas page = DesignCanvas::trueSize(pdf);
    // Six points are 120 units, which is 1/12 inch at 600 dpi.
    EXPECT_EQ(page.length(1440), 600);  // one inch
    EXPECT_EQ(page.pixelSize(6), 50);    // six points: 1/12 inch
}

}  // namespace
}  // namespace tsubura
