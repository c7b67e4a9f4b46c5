#pragma once

#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

#include "hub/report_band.h"
#include "hub/report_heading.h"

class QPagedPaintDevice;
class QPainter;

namespace tsubura {

class DesignCanvas;

// Where a report is drawn: the screen's picture or a printed page. Line widths are counted in the
// pixels of each medium's reference device (the 1024 × 768 design screen, a 600 dpi printer),
// so the dots and lines keep their size on any screen and any paper.
enum class ReportMedium { Screen, Printer };

struct ReportPage {
    QPainter &painter;
    QSizeF size;                  // the page (or picture) in device units
    const DesignCanvas &canvas;   // design units and points to this device
    ReportMedium medium = ReportMedium::Screen;
    double basePoints = 6;        // the report's base font size
};

// Draws the report of one student: three bands to a page, the student's name at the top of
// each page. `newPage` is called before every page but the first (a printer's next page, or a
// cleared picture on the screen).
void drawReport(const ReportPage &page, const QString &studentName, const std::vector<ReportBand> &bands,
                const std::function<void()> &newPage);

// The report of one student printed on `device`, on which `painter` has begun: the pages of
// drawReport inside margins of 12 mm (so a page can be filed), with the heading in place of the
// name at the top of every page, a legend below its last band, and in each band how many runs its
// graph leaves out.
void printReport(QPainter &painter, QPagedPaintDevice &device, double basePoints, const ReportHeading &heading,
                 const std::vector<ReportBand> &bands);

}  // namespace tsubura
