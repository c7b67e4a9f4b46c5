/*
 * Reads PDFs for tests by running poppler's command-line tools through runProgram and parsing what
 * they print. pdfinfo gives the page count and each page's size, pdftotext the text, which is
 * split into pages on form feeds, and pdftoppm draws one page in grey into a QImage.
 * inkNearTheEdge then counts the dark pixels in a border band of such an image. readPdfPages
 * throws std::runtime_error when the two tools disagree on the page count, and renderPdfPage
 * throws it when no image appears.
 */
#include "pdf_reading.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <stdexcept>

#include "program_run.h"

namespace tsubura::test {

std::vector<PdfPage> readPdfPages(const QString &path) {
    // Giving pdfinfo a first and last page makes it print a "Page N size:" line for each page in
    // that range, not just the count.
    const QString info = runProgram(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                QStringLiteral("-l"), QStringLiteral("100000"), path});
    static const QRegularExpression pageCount(QStringLiteral("^Pages: +(\\d+)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression pageSize(QStringLiteral("^Page +(\\d+) size: +(.+)$"),
                                             QRegularExpression::MultilineOption);
    // The count sizes the vector, so size lines can only fill pages that exist. A missing "Pages:"
    // line captures nothing, which toInt turns into zero pages.
    std::vector<PdfPage> pages(pageCount.match(info).captured(1).toInt());
    for (auto it = pageSize.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // pdfinfo numbers pages from 1, and numbers outside 1..count are ignored.
        const qsizetype page = m.captured(1).toInt() - 1;
        if (page >= 0 && page < qsizetype(pages.size())) pages[page].size = m.captured(2).trimmed();
    }
    // pdftotext ends every page with a form feed.
    QStringList texts = runProgram(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).split(QLatin1Char('\f'));
    // "a\fb\f" splits into "a", "b" and "", so dropping the last piece leaves one text per page.
    texts.removeLast();
    if (texts.size() != qsizetype(pages.size()))
        throw std::runtime_error(("pdfinfo and pdftotext count different pages in " + path).toStdString());
    for (qsizetype i = 0; i < texts.size(); ++i) pages[i].text = texts[i];
    return pages;
}

QImage renderPdfPage(const QString &path, int page, int dpi) {
    // The directory and the .pgm in it are removed when dir goes out of scope, after the image has
    // been read into memory.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile pdftoppm adds no page number to the prefix, and -gray makes it write a PGM,
    // so the file name below is known in advance.
    runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                            QString::number(page), QStringLiteral("-r"), QString::number(dpi),
                                            QStringLiteral("-gray"), QStringLiteral("-singlefile"), path, prefix});
    QImage image(prefix + QStringLiteral(".pgm"));
    if (image.isNull())
        throw std::runtime_error(("pdftoppm drew no page " + QString::number(page) + " of " + path).toStdString());
    return image;
}

int inkNearTheEdge(const QImage &page, int dpi, double mm) {
    // The band width in pixels is rounded up: 5 mm at 150 dpi is 29.5 pixels, so 30.
    const int border = int(std::ceil(mm / 25.4 * dpi));
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const bool nearEdge = x < border || y < border || x >= page.width() - border || y >= page.height() - border;
            // A pixel counts as ink when its grey value is below 224 of 255.
            inked += nearEdge && qGray(page.pixel(x, y)) < 224;
        }
    return inked;
}

}  // namespace tsubura::test
