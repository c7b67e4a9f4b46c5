#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace tsubura::test {

struct PdfPage {
    QString text;  // as pdftotext reads it
    QString size;  // as pdfinfo gives it, e.g. "595 x 842 pts (A4)"
};

// The pages of a PDF file as poppler's tools read them. Throws std::runtime_error when they cannot.
std::vector<PdfPage> readPdfPages(const QString &path);

// Page `page` (from 1) of a PDF file in grey, as pdftoppm draws it at `dpi`.
QImage renderPdfPage(const QString &path, int page, int dpi);

// The inked pixels of a grey page drawn at `dpi` that lie within `mm` of the paper's edge.
int inkNearTheEdge(const QImage &page, int dpi, double mm);

}  // namespace tsubura::test
