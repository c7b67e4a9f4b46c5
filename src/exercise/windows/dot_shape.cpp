/*
 * Paints one card dot as an antialiased ellipse with no outline, filled with the colour it was
 * given.
 */
#include "exercise/windows/dot_shape.h"

#include <QPainter>

namespace tsubura {

void DotShape::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(rect());
}

}  // namespace tsubura
