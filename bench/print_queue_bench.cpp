// A teacher prints the reports of 30 students, three levels each, on the default printer: the
// time until every document is in the print queue, and until the queue has printed them all,
// against writing the same 30 reports to PDF files in the same run. The printer is a private
// cupsd with a PDF printer (as in the tests), so the figure holds on any machine. A plain
// timing table: one print of 30 documents is one measurement.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <memory>
#include <vector>

#include "classroom.h"
#include "hub/paint/report_painter.h"
#include "hub/report_band.h"
#include "platform/design_canvas.h"
#include "platform/fonts.h"
#include "platform/private_cups.h"
#include "platform/qt_printing.h"
#include "store/results_store.h"

namespace {

using namespace tsubura;

const QDateTime kNow(QDate(2024, 6, 10), QTime(14, 0));
constexpr int kStudents = 30;

std::vector<ReportBand> bandsOf(const SharedState &state, const std::vector<LoadedResult> &records, int student) {
    std::vector<ReportBand> bands;
    for (int level = 1; level <= 3; ++level) bands.push_back(reportBand(state, records, level, student, kNow));
    return bands;
}

void draw(QPagedPaintDevice &device, const std::vector<ReportBand> &bands) {
    QPainter painter(&device);
    const DesignCanvas canvas = DesignCanvas::trueSize(device);
    const ReportPage page{painter, QSizeF(device.width(), device.height()), canvas, ReportMedium::Printer, 6};
    drawReport(page, bands.front().studentName, bands, [&] { device.newPage(); });
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutions();
    bench::AggregatedClassroom school(kNow);
    test::PrivateCups server;
    server.addDefaultPdfPrinter();

    std::vector<LoadedResult> records;
    if (readBandRecords(ResultsStore(school.state->folders), &records)) return 1;

    QElapsedTimer timer;
    timer.start();
    for (int student = 1; student <= kStudents; ++student) {
        QPdfWriter pdf(school.dir.filePath(QStringLiteral("%1.pdf").arg(student)));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(600);
        draw(pdf, bandsOf(*school.state, records, student));
    }
    const qint64 pdfMs = timer.restart();

    QtPrinting printing;
    for (int student = 1; student <= kStudents; ++student) {
        const std::vector<ReportBand> bands = bandsOf(*school.state, records, student);
        QString error;
        std::unique_ptr<QPagedPaintDevice> printer = printing.defaultPrinter(bands.front().studentName, &error);
        if (!printer) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        draw(*printer, bands);
    }
    const qint64 queuedMs = timer.elapsed();
    server.waitForLastJob(120000);
    const qint64 printedMs = timer.elapsed();

    std::printf("%d reports of three levels each, from 20000 stored records\n", kStudents);
    std::printf("to PDF files (baseline)          %6lld ms\n", static_cast<long long>(pdfMs));
    std::printf("handed to the print queue        %6lld ms  (%.1f x baseline)\n", static_cast<long long>(queuedMs),
                double(queuedMs) / double(std::max<qint64>(1, pdfMs)));
    std::printf("printed by the queue (cups-pdf)  %6lld ms\n", static_cast<long long>(printedMs));
    return 0;
}
