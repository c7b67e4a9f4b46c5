/*
 * Handles the PDF side of the report command. wantsReportPdf lets main choose a GUI application
 * before any parsing. requirePdfDestination refuses a path that resolves into the installation's
 * folders, or that names an existing file not starting like a PDF. writeReportPdf paints the pages
 * with printReport into an in-memory buffer and hands the finished bytes to saveFile. runReport
 * calls the check right after loading the installation and calls the writer only after all bands
 * exist.
 */
#include "report_pdf.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstring>

#include "command_line.h"
#include "hub/paint/report_painter.h"
#include "store/file_replacement.h"

namespace tsubura::data_tool {

namespace {
constexpr int kPdfResolution = 600;  // as a printer page
constexpr double kBasePoints = 6;
}  // namespace

// Only a "--pdf" after a "report" word counts: "report --student 3 --pdf a.pdf" is true, while
// "--pdf a.pdf report" is false because report is not yet seen when --pdf comes.
bool wantsReportPdf(int argc, char **argv) {
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "report") == 0) report = true;
        if (report && std::strcmp(argv[i], "--pdf") == 0) return true;
    }
    return false;
}

namespace {

// The file a path reaches, links and "../" resolved; for a file still to be made, its folder's.
QString canonicalDestination(const QString &path) {
    // An existing path gives its fully resolved name. Otherwise the parent folder is resolved and
    // the file name is appended; if the folder does not exist either, the plain absolute path is
    // used.
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

bool startsAsPdf(const QString &path) {
    QFile file(path);
    // True only when the file opens and its first five bytes are "%PDF-"; an unreadable or shorter
    // file counts as not a PDF.
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

}  // namespace

void requirePdfDestination(const QString &path, const AppFolders &folders) {
    const QString destination = canonicalDestination(path);
    const QString installationFolder = folders.programDir + QStringLiteral("..");
    for (const QString &folder : {folders.dataRoot, folders.programDataDir, folders.programDir, installationFolder}) {
        // canonicalFilePath resolves links and the "..", so each folder is compared as the
        // destination is.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        // A folder that does not exist resolves to empty and is skipped; kept, its empty name plus
        // "/" would be a prefix of every absolute path.
        if (canonical.isEmpty()) continue;
        // The "/" boundary keeps a sibling such as ".../data2" from matching a folder ".../data".
        if (destination == canonical || destination.startsWith(canonical + QLatin1Char('/')))
            throw UsageError(QStringLiteral("--pdf %1: ツブラのフォルダ %2 の中には書きません（データのファイルを"
                                            "書き換えないためです）。ほかのフォルダを指定してください")
                                 .arg(path, canonical)
                                 .toStdString());
    }
    const QFileInfo existing(path);
    // A path that does not exist is allowed, as is an existing PDF, which is then overwritten. A
    // folder or any other file is refused.
    if (existing.exists() && (!existing.isFile() || !startsAsPdf(path)))
        throw UsageError(QStringLiteral("--pdf %1: PDF ではないファイルがあるので書きません。ほかの名前を指定してください")
                             .arg(path)
                             .toStdString());
}

void writeReportPdf(const QString &path, const ReportHeading &heading, const std::vector<ReportBand> &bands) {
    // Drawn into memory, so the file is replaced only by a whole document.
    QBuffer document;
    // The buffer collects the whole document, so a failure while drawing leaves the file at `path`
    // untouched.
    document.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&document);
    pdf.setTitle(heading.name);
    pdf.setCreator(QStringLiteral("ツブラ"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(kPdfResolution);
    QPainter painter;
    if (!painter.begin(&pdf)) throw DataError(DataTool::tr("%1: cannot write the PDF").arg(path));
    printReport(painter, pdf, kBasePoints, heading, bands);
    if (!painter.end()) throw DataError(DataTool::tr("%1: cannot write the PDF").arg(path));
    // saveFile gets the complete bytes only after painting has ended; a SystemError it returns
    // becomes a DataError, status 3.
    if (const std::optional<SystemError> failure = saveFile(path, document.data()))
        throw DataError((path + QStringLiteral(": 書き込めません: ") + failure->description).toStdString());
}

}  // namespace tsubura::data_tool
