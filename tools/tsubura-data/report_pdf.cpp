#include "report_pdf.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstring>

#include "command_line.h"
#include "hub/paint/report_painter.h"
#include "platform/design_canvas.h"

namespace tsubura::data_tool {

namespace {
constexpr int kPdfResolution = 600;  // as a printer page
constexpr double kBasePoints = 6;
}  // namespace

bool wantsReportPdf(int argc, char **argv) {
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "report") == 0) report = true;
        if (report && std::strcmp(argv[i], "--pdf") == 0) return true;
    }
    return false;
}

void writeReportPdf(const QString &path, const QString &studentName, const std::vector<ReportBand> &bands) {
    {
        // QPdfWriter says nothing of a file it cannot create.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw DataError((path + QStringLiteral(": ") + probe.errorString()).toStdString());
    }
    QPdfWriter pdf(path);
    pdf.setTitle(studentName);
    pdf.setCreator(QStringLiteral("ツブラ"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(kPdfResolution);
    QPainter painter;
    if (!painter.begin(&pdf)) throw DataError((path + QStringLiteral(": cannot write the PDF")).toStdString());
    const DesignCanvas canvas = DesignCanvas::trueSize(pdf);
    const ReportPage page{painter, QSizeF(pdf.width(), pdf.height()), canvas, ReportMedium::Printer, kBasePoints};
    drawReport(page, studentName, bands, [&] { pdf.newPage(); });
    if (!painter.end()) throw DataError((path + QStringLiteral(": cannot write the PDF")).toStdString());
}

}  // namespace tsubura::data_tool
