#pragma once

#include <QString>
#include <vector>

#include "hub/report_band.h"

namespace tsubura::data_tool {

// Whether the command line asks for drawing, which needs a GUI application (offscreen).
bool wantsReportPdf(int argc, char **argv);

// Writes the report pages as the printer gets them (A4 portrait) into the PDF file `path`.
// Throws DataError when the file cannot be written.
void writeReportPdf(const QString &path, const QString &studentName, const std::vector<ReportBand> &bands);

}  // namespace tsubura::data_tool
