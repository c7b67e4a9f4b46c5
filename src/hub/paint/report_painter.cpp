#include "hub/paint/report_painter.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/design_canvas.h"
#include "platform/fonts.h"

namespace tsubura {

namespace {

// Design units per pixel of each medium's reference device.
double unitsPerReferencePixel(ReportMedium medium) { return medium == ReportMedium::Screen ? 15.0 : 1440.0 / 600.0; }

class BandPainter {
public:
    BandPainter(const ReportPage &page, double top) : page_(page), p_(page.painter), top_(top) {
        f_ = page.size.width() / 2;
        c_ = page.size.height() / 3;
    }

    void drawName(const QString &name) {
        setFontPoints(3 * page_.basePoints);
        // At the page's top, not the band's.
        textAt(QPointF(0.01 * f_, 0.02 * c_), name);
    }

    void draw(const ReportBand &band) {
        const bool printer = page_.medium == ReportMedium::Printer;
        line(QPointF(0, top_), QPointF(page_.size.width(), top_), 2);
        line(QPointF(0, top_ + 0.09 * c_), QPointF(page_.size.width(), top_ + 0.09 * c_), 2);
        setFontPoints((printer ? 3 : 2) * page_.basePoints);
        p_.setPen(Qt::black);
        text({0.7, 0.01}, band.title);

        const QPointF origin = at({0.2, 0.8});
        line(origin, at({0.9, 0.8}), 1);
        line(origin, at({0.2, 0.1}), 1);

        // Everything of the band stays inside it, however slow a run was.
        p_.save();
        p_.setClipRect(QRectF(0, top_, page_.size.width(), c_ * 0.9));
        QPolygonF bests;
        for (const BandPoint &point : band.bestLine) bests << at(point);
        p_.setPen(QPen(Qt::black, width(3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.drawPolyline(bests);
        const double dot = width(printer ? 30 : 5);
        p_.setPen(Qt::NoPen);
        for (const PlottedRun &run : band.runs) {
            p_.setBrush(run.personalBest ? QColor(255, 0, 0) : QColor(0, 0, 255));
            p_.drawEllipse(at(run.at), dot / 2, dot / 2);
        }
        p_.setPen(Qt::black);
        setFontPoints(page_.basePoints);
        for (const BandLabel &label : band.labels) text(label.at, label.text);
        p_.restore();

        setFontPoints(1.5 * page_.basePoints);
        const double step = (printer ? 0.06 : 0.08) * c_;
        for (const FigureLine &figure : band.figures)
            textAt(QPointF(1.05 * f_, top_ + 0.05 * c_ + figure.step * step), figure.text);
        setFontPoints(page_.basePoints);
    }

private:
    QPointF at(const BandPoint &point) const { return {point.x * f_, top_ + point.y * c_}; }

    // A line width in the medium's reference pixels, in device units.
    double width(double referencePixels) const {
        return std::max(1.0, page_.canvas.scale() * referencePixels * unitsPerReferencePixel(page_.medium));
    }

    void line(const QPointF &from, const QPointF &to, double referencePixels) {
        p_.setPen(QPen(Qt::black, width(referencePixels), Qt::SolidLine, Qt::FlatCap));
        p_.drawLine(from, to);
    }

    void setFontPoints(double points) { p_.setFont(page_.canvas.font(designFont(kGothic), points)); }

    // Text with its top-left corner at a band position, as a picture box writes it.
    void text(const BandPoint &point, const QString &s) { textAt(at(point), s); }
    void textAt(const QPointF &topLeft, const QString &s) {
        p_.drawText(topLeft + QPointF(0, p_.fontMetrics().ascent()), s);
    }

    const ReportPage &page_;
    QPainter &p_;
    double top_;
    double f_ = 0;
    double c_ = 0;
};

}  // namespace

void drawReport(const ReportPage &page, const QString &studentName, const std::vector<ReportBand> &bands,
                const std::function<void()> &newPage) {
    const double h = page.size.height();
    page.painter.setRenderHint(QPainter::Antialiasing);
    double top = 0.05 * h - 0.3 * h;
    for (const ReportBand &band : bands) {
        top += 0.3 * h;
        if (top > 0.9 * h) {
            newPage();
            top = 0.05 * h;
        }
        BandPainter painter(page, top);
        if (top < 0.08 * h) painter.drawName(studentName);
        painter.draw(band);
    }
}

}  // namespace tsubura
