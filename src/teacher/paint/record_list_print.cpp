/*
 * Lays out a list of text lines over as many pages of a paged device as they need, in one font
 * size inside a margin. Each page starts with the heading at the left and "page / pages" at the
 * right of its first line, then a blank line, then its share of the lines. The painter is begun
 * once and ended once; a failed page break ends it early and returns false.
 */
#include "teacher/paint/record_list_print.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "platform/design_canvas.h"
#include "platform/fonts.h"

namespace tsubura {

namespace {

constexpr int kMargin = 720;  // half an inch inside what the printer can print
constexpr double kPoints = 10;

}  // namespace

bool printRecordList(QPagedPaintDevice &device, const QString &heading, const QStringList &lines) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const DesignCanvas canvas = DesignCanvas::trueSize(device);
    // The margin constant is in design units; the canvas converts it to the device's own units.
    const int margin = canvas.length(kMargin);
    const QRect area = QRect(0, 0, device.width(), device.height()).adjusted(margin, margin, -margin, -margin);
    painter.setFont(canvas.font(designFont(kGothic), kPoints));
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    const int step = metrics.lineSpacing();
    // The heading and a blank line above the lines of every page.
    const int perPage = std::max(1, area.height() / step - 2);
    // This is a ceiling division: 95 lines at 40 a page give (95 + 39) / 40 = 3 pages. An empty
    // list still prints one page holding only the heading.
    const int pages = std::max<int>(1, int((lines.size() + perPage - 1) / perPage));

    for (int page = 0; page < pages; ++page) {
        // The painter is ended before returning, so the device is not left mid-job.
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        int baseline = area.top() + metrics.ascent();
        painter.drawText(area.left(), baseline, heading);
        const QString pageText = QStringLiteral("%1 / %2").arg(page + 1).arg(pages);
        painter.drawText(area.right() - metrics.horizontalAdvance(pageText), baseline, pageText);
        // Two steps skip the blank line that perPage reserved along with the heading.
        baseline += 2 * step;
        const qsizetype first = qsizetype(page) * perPage;
        const qsizetype end = std::min<qsizetype>(lines.size(), first + perPage);
        for (qsizetype i = first; i < end; ++i, baseline += step) painter.drawText(area.left(), baseline, lines[i]);
    }
    return painter.end();
}

}  // namespace tsubura
