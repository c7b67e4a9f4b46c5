#include <gtest/gtest.h>

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <functional>
#include <memory>

#include "pdf_reading.h"
#include "platform/cups_server_override.h"
#include "platform/private_cups.h"
#include "platform/qt_printing.h"

namespace tsubura {
namespace {

// One private cupsd for the printing tests of this process, started when the first of them runs.
class QtPrintingOnCups : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        try {
            server_ = std::make_unique<test::PrivateCups>();
        } catch (const std::exception &e) {
            startError_ = e.what();
        }
    }
    static void TearDownTestSuite() { server_.reset(); }
    void SetUp() override { ASSERT_NE(server_, nullptr) << startError_; }

    static inline std::unique_ptr<test::PrivateCups> server_;
    static inline std::string startError_;
};

// How dark the rows of a grey page between the fractions `from` and `to` of its height are, 0 to 1.
double darkness(const QImage &page, double from, double to) {
    double sum = 0;
    int pixels = 0;
    for (int y = int(from * page.height()); y < int(to * page.height()); ++y)
        for (int x = 0; x < page.width(); ++x, ++pixels) sum += 1.0 - qGray(page.pixel(x, y)) / 255.0;
    return pixels ? sum / pixels : 0;
}

TEST_F(QtPrintingOnCups, TwoPagesReachTheDefaultPrinterOnA4UnderTheDocumentName) {
    server_->addDefaultPdfPrinter();
    QtPrinting printing;
    QString error;
    std::unique_ptr<QPagedPaintDevice> printer = printing.defaultPrinter(QStringLiteral("ツブラ 成績表"), &error);
    ASSERT_NE(printer, nullptr) << error.toStdString();
    {
        // A band across the top of the first page and across the foot of the second, beside the text.
        QPainter painter;
        ASSERT_TRUE(painter.begin(printer.get()));
        const int width = printer->width(), height = printer->height();
        painter.setFont(QFont(QStringLiteral("IPAGothic"), 24));
        painter.fillRect(0, 0, width, height / 4, Qt::black);
        painter.drawText(QPointF(width / 10, height / 2), QStringLiteral("ツブラ page one"));
        ASSERT_TRUE(printer->newPage());
        painter.fillRect(0, height * 3 / 4, width, height - height * 3 / 4, Qt::black);
        painter.drawText(QPointF(width / 10, height / 2), QStringLiteral("ツブラ page two"));
        ASSERT_TRUE(painter.end());
    }

    const test::PrivateCups::Job job = server_->waitForLastJob();
    EXPECT_EQ(job.name.toStdString(), "ツブラ 成績表");
    const std::vector<test::PdfPage> received = test::readPdfPages(job.received);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[0].text.contains(QStringLiteral("ツブラ page one"))) << received[0].text.toStdString();
    EXPECT_TRUE(received[1].text.contains(QStringLiteral("ツブラ page two"))) << received[1].text.toStdString();
    // The driver's PostScript keeps the glyphs but not their text, so the printed pages are looked at.
    const std::vector<test::PdfPage> printed = test::readPdfPages(job.printed);
    ASSERT_EQ(printed.size(), 2u);
    for (const test::PdfPage &page : printed) EXPECT_EQ(page.size.toStdString(), "595 x 842 pts (A4)");
    const QImage first = test::renderPdfPage(job.printed, 1, 20);
    const QImage second = test::renderPdfPage(job.printed, 2, 20);
    EXPECT_GT(darkness(first, 0.1, 0.2), 0.9);
    EXPECT_LT(darkness(first, 0.8, 0.9), 0.01);
    EXPECT_LT(darkness(second, 0.1, 0.2), 0.01);
    EXPECT_GT(darkness(second, 0.8, 0.9), 0.9);
    for (const QImage *page : {&first, &second}) EXPECT_GT(darkness(*page, 0.44, 0.5), 0.01) << "no text on the page";
}

TEST_F(QtPrintingOnCups, WithoutAPrinterThatTakesJobsThereIsNothingAndAMessage) {
    struct Case {
        const char *what;
        std::function<std::unique_ptr<test::CupsServerOverride>()> arrange;
        std::string message;
    } cases[] = {
        {"no print server",
         [] { return std::make_unique<test::CupsServerOverride>(QStringLiteral("/nonexistent/cups.sock")); },
         "プリンタが設定されていません。通常使うプリンタを設定してください。"},
        {"no printer",
         [] {
             server_->removePrinter();
             return nullptr;
         },
         "プリンタが設定されていません。通常使うプリンタを設定してください。"},
        // Qt would hand the document to the queue and lose it without a word.
        {"a printer refusing jobs",
         [] {
             server_->addDefaultPdfPrinter();
             server_->rejectJobs();
             return nullptr;
         },
         "プリンタ「tsubura-pdf」を使えません。"},
    };
    for (const Case &c : cases) {
        const auto override = c.arrange();
        QtPrinting printing;
        QString error;
        EXPECT_EQ(printing.defaultPrinter(QStringLiteral("report"), &error), nullptr) << c.what;
        EXPECT_EQ(error.toStdString(), c.message) << c.what;
    }
}

}  // namespace
}  // namespace tsubura
