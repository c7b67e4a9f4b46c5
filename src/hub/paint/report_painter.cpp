#include "hub/paint/report_painter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include "platform/design_canvas.h"
#include "platform/fonts.h"

namespace tsubura {

namespace {

constexpr double kPrintMarginMm = 12;
constexpr double kMmPerInch = 25.4;
constexpr double kUndrawnStep = 12;  // the figures block's line steps: below its last line, 10.5
constexpr double kBandsTop = 0.05;  // of the page height: above it the name or the heading
constexpr double kBandStep = 0.3;
constexpr double kLegendGap = 0.005;  // of the page height, below the last band's end

// Design units per pixel of each medium's reference device.
double unitsPerReferencePixel(ReportMedium medium) { return medium == ReportMedium::Screen ? 15.0 : 1440.0 / 600.0; }

// A line width in the medium's reference pixels, in device units.
double lineWidth(const ReportPage &page, double referencePixels) {
    return std::max(1.0, page.canvas.scale() * referencePixels * unitsPerReferencePixel(page.medium));
}

void setFontPoints(const ReportPage &page, double points) {
    page.painter.setFont(page.canvas.font(designFont(kGothic), points));
}

// Text with its top-left corner at `topLeft`, as a picture box writes it.
void textAt(QPainter &p, const QPointF &topLeft, const QString &s) {
    p.drawText(topLeft + QPointF(0, p.fontMetrics().ascent()), s);
}

class BandPainter {
public:
    BandPainter(const ReportPage &page, double top) : page_(page), p_(page.painter), top_(top) {
        f_ = page.size.width() / 2;
        c_ = page.size.height() / 3;
    }

    void drawName(const QString &name) {
        setFontPoints(page_, 3 * page_.basePoints);
        // At the page's top, not the band's.
        textAt(p_, QPointF(0.01 * f_, 0.02 * c_), name);
    }

    void draw(const ReportBand &band) {
        const bool printer = page_.medium == ReportMedium::Printer;
        line(QPointF(0, top_), QPointF(page_.size.width(), top_), 2);
        line(QPointF(0, top_ + 0.09 * c_), QPointF(page_.size.width(), top_ + 0.09 * c_), 2);
        setFontPoints(page_, (printer ? 3 : 2) * page_.basePoints);
        p_.setPen(Qt::black);
        text({0.7, 0.01}, band.title);

        const QPointF origin = at({0.2, 0.8});
        line(origin, at({0.9, 0.8}), 1);
        line(origin, at({0.2, 0.1}), 1);

        // Everything of the band stays inside it, however slow a run was.
        p_.save();
        p_.setClipRect(QRectF(0, top_, page_.size.width(), c_ * kBandDepth));
        QPolygonF bests;
        for (const BandPoint &point : band.bestLine) bests << at(point);
        p_.setPen(QPen(Qt::black, lineWidth(page_, 3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.drawPolyline(bests);
        const double dot = lineWidth(page_, printer ? 30 : 5);
        p_.setPen(Qt::NoPen);
        for (const PlottedRun &run : band.runs) {
            p_.setBrush(run.personalBest ? QColor(255, 0, 0) : QColor(0, 0, 255));
            p_.drawEllipse(at(run.at), dot / 2, dot / 2);
        }
        p_.setPen(Qt::black);
        setFontPoints(page_, page_.basePoints);
        for (const BandLabel &label : band.labels) text(label.at, label.text);
        p_.restore();

        setFontPoints(page_, 1.5 * page_.basePoints);
        const double step = (printer ? 0.06 : 0.08) * c_;
        for (const FigureLine &figure : band.figures)
            textAt(p_, QPointF(1.05 * f_, top_ + 0.05 * c_ + figure.step * step), figure.text);
        // A parent reading the paper learns what the graph does not show.
        if (printer) textAt(p_, QPointF(1.05 * f_, top_ + 0.05 * c_ + kUndrawnStep * step), undrawnRunsText(band));
        setFontPoints(page_, page_.basePoints);
    }

private:
    QPointF at(const BandPoint &point) const { return {point.x * f_, top_ + point.y * c_}; }

    void line(const QPointF &from, const QPointF &to, double referencePixels) {
        p_.setPen(QPen(Qt::black, lineWidth(page_, referencePixels), Qt::SolidLine, Qt::FlatCap));
        p_.drawLine(from, to);
    }

    void text(const BandPoint &point, const QString &s) { textAt(p_, at(point), s); }

    const ReportPage &page_;
    QPainter &p_;
    double top_;
    double f_ = 0;
    double c_ = 0;
};

// Three bands to a page: `startPage` before the first band of every page, `endPage` with the
// bottom of its last band, `newPage` between pages.
void layBands(const ReportPage &page, const std::vector<ReportBand> &bands, const std::function<void()> &newPage,
              const std::function<void()> &startPage, const std::function<void(double bottom)> &endPage = {}) {
    const double h = page.size.height();
    page.painter.setRenderHint(QPainter::Antialiasing);
    double top = kBandsTop * h - kBandStep * h;
    for (const ReportBand &band : bands) {
        top += kBandStep * h;
        if (top > 0.9 * h) {
            if (endPage) endPage(top);
            newPage();
            top = kBandsTop * h;
        }
        if (top < 0.08 * h) startPage();
        BandPainter(page, top).draw(band);
    }
    if (endPage && !bands.empty()) endPage(top + kBandStep * h);
}

// Above the first band: the name and grade on the left, the school and the day on the right.
void drawHeading(const ReportPage &page, const ReportHeading &heading) {
    QPainter &p = page.painter;
    p.setPen(Qt::black);
    setFontPoints(page, 3 * page.basePoints);
    const double baseline = p.fontMetrics().ascent();
    p.drawText(QPointF(0, baseline), (heading.name + QStringLiteral("　") + heading.grade).trimmed());
    setFontPoints(page, 1.5 * page.basePoints);
    const QString right = (heading.school + QStringLiteral("　") + heading.printedOn + QStringLiteral(" 印刷")).trimmed();
    p.drawText(QPointF(page.size.width() - p.fontMetrics().horizontalAdvance(right), baseline), right);
}

// Below the last band, whose bottom is at `bandsEnd`: what the points and the line mean, and the
// units of the axes.
void drawLegend(const ReportPage &page, double bandsEnd) {
    QPainter &p = page.painter;
    setFontPoints(page, 1.5 * page.basePoints);
    const QFontMetricsF metrics(p.font());
    const double rowHeight = metrics.height();
    const double top = bandsEnd + kLegendGap * page.size.height();
    const double middle = top + rowHeight / 2;
    const double dot = lineWidth(page, 30);
    const double gap = metrics.horizontalAdvance(QStringLiteral("　"));
    double x = 0;
    const auto entry = [&](const std::function<double()> &sample, const QString &text) {
        x += sample() + gap / 2;
        p.setPen(Qt::black);
        textAt(p, QPointF(x, top), text);
        x += metrics.horizontalAdvance(text) + 2 * gap;
    };
    const auto point = [&](const QColor &colour) {
        return [&, colour] {
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(QPointF(x + dot, middle), dot, dot);
            return 2 * dot;
        };
    };
    entry(point(QColor(255, 0, 0)), QStringLiteral("赤い点：自己ベスト"));
    entry(point(QColor(0, 0, 255)), QStringLiteral("青い点：そのほかの回"));
    entry(
        [&] {
            p.setPen(QPen(Qt::black, lineWidth(page, 6), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, middle), QPointF(x + 2 * gap, middle));
            return 2 * gap;
        },
        QStringLiteral("線：自己ベストの伸び"));
    textAt(p, QPointF(0, top + rowHeight * 1.2), QStringLiteral("縦軸：タイム（秒）　横軸：回数（古い順）"));
}

// The part of the page at least kPrintMarginMm from every edge of the paper, in the painter's
// units (whose origin is the corner of the device's own printable area).
QRectF printableArea(const QPagedPaintDevice &device) {
    const QPageLayout layout = device.pageLayout();
    const int dpi = device.logicalDpiX();
    const QRectF paper = layout.fullRectPixels(dpi);
    const QRectF paintable = layout.paintRectPixels(dpi);
    const double margin = kPrintMarginMm / kMmPerInch * dpi;
    return paper.adjusted(margin, margin, -margin, -margin).intersected(paintable).translated(-paintable.topLeft());
}

}  // namespace

void drawReport(const ReportPage &page, const QString &studentName, const std::vector<ReportBand> &bands,
                const std::function<void()> &newPage) {
    layBands(page, bands, newPage, [&] { BandPainter(page, 0).drawName(studentName); });
}

void printReport(QPainter &painter, QPagedPaintDevice &device, double basePoints, const ReportHeading &heading,
                 const std::vector<ReportBand> &bands) {
    const QRectF area = printableArea(device);
    painter.translate(area.topLeft());
    const DesignCanvas canvas = DesignCanvas::trueSize(device);
    const ReportPage page{painter, area.size(), canvas, ReportMedium::Printer, basePoints};
    const auto legend = [&](double bandsEnd) { drawLegend(page, bandsEnd); };
    if (bands.empty()) {
        drawHeading(page, heading);
        legend(kBandsTop * page.size.height());
    }
    layBands(page, bands, [&] { device.newPage(); }, [&] { drawHeading(page, heading); }, legend);
}

}  // namespace tsubura
