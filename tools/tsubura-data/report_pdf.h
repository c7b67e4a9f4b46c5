#pragma once

#include <QString>
#include <vector>

#include "hub/report_band.h"
#include "hub/report_heading.h"
#include "shell/shared_state.h"

namespace tsubura::data_tool {

// Whether the command line asks for drawing, which needs a GUI application (offscreen).
bool wantsReportPdf(int argc, char **argv);

// Throws UsageError when `path` must not receive a report: it lies inside one of the
// installation's folders (data root, program data folder, program folder, installation folder,
// however the path is written or linked), where it could replace a data file, or it is an
// existing file that is not a PDF.
void requirePdfDestination(const QString &path, const AppFolders &folders);

// Writes the report pages as the printer gets them (A4 portrait) into the PDF file `path`,
// replacing it only once the whole document is on disk. Throws DataError when it cannot.
void writeReportPdf(const QString &path, const ReportHeading &heading, const std::vector<ReportBand> &bands);

}  // namespace tsubura::data_tool
